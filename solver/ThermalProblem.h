// The solver's whole problem: the run's settings, the calculation parameters, the materials, the
// input and output conditions and the blocks with their meshes.
#pragma once

#include "foundation/BaseObject.h"
#include "foundation/FilePath.h"
#include "foundation/TextString.h"

class CThermalProblem : public CBaseObject {
public:
    CThermalProblem();
    ~CThermalProblem() override;

    int ReadInputs();
    int Compute();
    // Mode 6: reads back the state-space matrices of the run and checks them.
    int TestStateMatrices();

    int option = 0;
    int mode = 0;
    bool writeMatrices = false;
    CTextString pathText;
    CTextString baseName;
    CFilePath path;
};
