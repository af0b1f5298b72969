// The modeler's document reader on any bytes: a document edited by hand, written by another
// version or cut short must either be refused with a code, leaving the document as it was, or read
// into a model that the writer writes again and the reader takes back as the same model. A value of
// a material or a condition that is read is a number as a whole (or empty): never a number with
// characters after it, which the model would take as the number alone. The input is read into a
// new document's lists (the presets), as the modeler's open does.
#include "foundation/BCondition.h"
#include "foundation/Material.h"
#include "fuzz/FuzzScratch.h"
#include "model/DocumentFile.h"
#include "model/ElementOrder.h"
#include "model/ModelData.h"

#include <string>

namespace
{

// A new document of one cell, as the modeler reads a file into after its presets.
void NewDocument(CModelData& model)
{
    model.NewModel({1, 1, 1}, {1000, 1000, 1000});
}

std::string DocumentText(const CModelData& model)
{
    std::string text;
    FuzzCheck(BuildDocumentFileText(model, text) == 0, "the document can be written");
    return text;
}

bool IsValue(const CTextString& text)
{
    return text.IsBlank() || text.IsWholeNumber();
}

void CheckValues(const CModelData& model)
{
    ForEachInOrder<const CMaterial>(model.materials.list, [](const CMaterial& m) {
        FuzzCheck(IsValue(m.conductivity) && IsValue(m.density) && IsValue(m.specificHeat),
                  "a material's values are numbers as a whole");
    });
    for (const CObList* list : {&model.conditions.ambiances, &model.conditions.outputs}) {
        ForEachInOrder<const CBCondition>(*list, [](const CBCondition& c) {
            FuzzCheck(IsValue(CTextString(c.F)) && IsValue(CTextString(c.R)) && IsValue(CTextString(c.T)),
                      "a condition's values are numbers as a whole");
        });
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceStandardOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = PutFuzzFile("fuzz.pvx", data, size);
    // Every new document is the same: its text is made once.
    static const std::string before = [] {
        CModelData fresh;
        NewDocument(fresh);
        return DocumentText(fresh);
    }();
    CModelData model;
    NewDocument(model);
    const CCellBox* box = model.FirstCellBox();
    if (ReadDocumentFile(path, model) != 0) {
        FuzzCheck(model.FirstCellBox() == box && DocumentText(model) == before,
                  "a refused document leaves the model as it was");
        return 0;
    }
    FuzzCheck(model.cellBoxes.GetCount() == 1 && model.cellBoxes.current == model.FirstCellBox(),
              "a document reads into one cell box, the current one");
    for (int i = 0; i < model.materials.list.GetCount(); ++i)
        FuzzCheck(model.materials.FindById(MATERIAL_ID_BASE + i) != nullptr, "every material id is dense");
    CheckValues(model);

    // The round trip: what was read, written and read again into another new document, is the
    // same model, which writes the same text.
    const std::string first = DocumentText(model);
    const std::string again = PutFuzzFile("again.pvx", reinterpret_cast<const uint8_t*>(first.data()), first.size());
    CModelData second;
    NewDocument(second);
    FuzzCheck(ReadDocumentFile(again, second) == 0, "a document the reader accepted reads back once written");
    FuzzCheck(DocumentText(second) == first, "a document written and read back gives the same model");
    return 0;
}
