// The vector file reader on any bytes: a vector file cut short, edited by hand or written by an
// older version must read as a vector or be refused with a code, never crash; what it reads is
// written back and must read again unchanged.
#include "fuzz/FuzzScratch.h"
#include "solver/matrices/FloatVector.h"
#include "solver/files/MatrixFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = PutFuzzFile("fuzz.mtX", data, size);
    CFloatVector v;
    const int code = v.Read(path.c_str());
    FuzzCheck(code == 0 || code == MATRIX_FILE_MALFORMED, "a vector file reads or is malformed");
    if (code != 0) {
        FuzzCheck(v.GetSize() == 0, "a refused file leaves the vector as it was");
        return 0;
    }

    float difference = -1;
    FuzzCheck(v.MaxRelativeDifference(v, difference) == 0 && difference == 0, "a vector does not differ from itself");
    CFloatVector sum(v);
    FuzzCheck(sum.Add(v) == 0, "a vector adds to its own size");

    const std::string again = FuzzFolder() + "/again.mtX";
    FuzzCheck(v.Write(again.c_str()) == 0, "a vector that was read can be written");
    CFloatVector back;
    FuzzCheck(back.Read(again.c_str()) == 0 && back.GetSize() == v.GetSize(), "a written vector reads back");
    for (int i = 0; i < v.GetSize(); ++i)
        FuzzCheck(back[i] == v[i], "the elements read back unchanged");
    return 0;
}
