// The message file lookup on any bytes as "message.err": a message file edited by hand, cut short,
// with lines of any length or none, must give a text of at most the limit and never read outside
// what it holds.
#include "fuzz/FuzzScratch.h"
#include "solver/SolverProgram.h"

#include <cstdio>
#include <unistd.h>

namespace {

// Codes of every family the solver returns, one looked up as it stands, one divided by ten, and
// codes that are not looked up at all.
const int CODES[] = {20, 131, 212, 405, 999, 2139, 4101, 9999, 99990, 0, -4};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The lookup reads "message.err" in the current folder.
    if (chdir(FuzzFolder().c_str()) != 0) {
        std::perror("pavelto fuzz: cannot enter the scratch folder");
        return 1;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PutFuzzFile("message.err", data, size);
    for (int code : CODES) {
        CTextString text;
        FuzzCheck(LookupErrorMessage(code, DRAVON_MESSAGE_LIMIT, text) == 0, "an open message file gives 0");
        FuzzCheck(text.GetCharCount() <= DRAVON_MESSAGE_LIMIT, "a message stays within its limit");
    }
    // A small limit stops at the first line that would pass it.
    CTextString text;
    LookupErrorMessage(212, 8, text);
    const bool unknown = text.Equals("Le code d'erreur 212 n'est pas reference dans le fichier de messages");
    FuzzCheck(text.GetCharCount() <= 8 || unknown, "a message stays within a small limit");
    return 0;
}
