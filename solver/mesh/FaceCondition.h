// CFaceCondition: the solver's record of one boundary condition of a face. An input (an ambiance:
// exchange with an ambient temperature, imposed temperature, imposed flux, no flux, contact with
// another block) or an output (an average over the faces that carry it); which of the two a record
// is follows from the array or the face slot that holds it, since the type numbers 0, 1 and 2 mean
// one thing for an input and another for an output. The type is named by the two-letter keys of
// the data file.
//
// The element base's id is the condition number: the record's index in the problem's input or
// output array, or in a face's records the number of the condition the face carries (-1 none).
// The class compiles in both builds of the element base (with and without colour).
#pragma once

#include "foundation/Element.h"
#include "foundation/TextString.h"

// Types of the keys "PT", "DI", "NN", "NH", "CN" (inputs), "MF", "MV", "CV" (outputs), "UN".
constexpr int FACE_TYPE_PT = 0;  // input: exchange with the ambient temperature
constexpr int FACE_TYPE_DI = 1;  // input: imposed temperature
constexpr int FACE_TYPE_NN = 2;  // input: imposed flux density
constexpr int FACE_TYPE_NH = 3;  // input: no flux
constexpr int FACE_TYPE_CN = 99; // input: the face touches another block
constexpr int FACE_TYPE_MF = 0;  // output: mean flux
constexpr int FACE_TYPE_MV = 1;  // output: area-weighted mean temperature
constexpr int FACE_TYPE_CV = 2;  // output: an average without a computed value
constexpr int FACE_TYPE_UN = 57; // undefined

class CFaceCondition : public GElement {
public:
    // Values and area 0, id -1, type "UN".
    CFaceCondition();
    // A copy carries what assignment carries; its name is empty.
    CFaceCondition(const CFaceCondition& c);
    ~CFaceCondition() override;

    // Copies the id, the type, the ambiance type, the area and the three values; the name and the
    // rest of the element base stay.
    CFaceCondition& operator=(const CFaceCondition& c);

    // Area and values 0, type "NH" and no ambiance type of a contact mark; the id and the name
    // stay.
    void Reset();
    // The type of the key when the whole key is one of the table's; any other text (one or three
    // letters, "NO", ...) leaves the type as it was.
    void SetTypeFromKey(const CTextString& key);
    // Type "CN": the face touches another block. The type it replaces is kept as the ambiance
    // type: the part of the face that touches no block still exchanges with its ambiance.
    void MarkContact();
    // The type of the ambiance: the type, or for a record marked as a contact the type that the
    // mark replaced ("CN" when there was none, as for a record read with the key "CN").
    int AmbianceType() const { return type == FACE_TYPE_CN ? ambianceType : type; }

    float flux = 0;        // W/m2: an input NN's imposed flux density; an output's computed flux
    float exchange = 0;    // W/m2.C: an input PT's exchange coefficient
    float temperature = 0; // C: an input PT's ambient or DI's imposed temperature; an output's mean
    int type = FACE_TYPE_UN;
    float area = 0; // m2: total area of the block faces that carry the condition
    // The type that the last contact mark replaced; "CN" for none.
    int ambianceType = FACE_TYPE_CN;
};
