/*
 * Keeps a document's ambiances and output averages, together with the tables of their types,
 * colours and presets. New conditions go to the head of one of two lists, and Find and GetCount
 * walk from the tail, so they meet the oldest first. FindById goes through an index per list
 * instead, which RebuildIndex fills, so that must run again after conditions are added or
 * renumbered. The lists hold plain pointers to conditions they own, and DeleteAll frees them.
 */
#include "foundation/BCondition.h"

#ifndef DRAVON_SOLVER_BUILD

#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(CBCondition, GElement, 1)
IMPLEMENT_SERIAL(CBConditionList, CObject, 1)

namespace {

// Texts are Windows-1252 bytes, written as octal escapes (which end after three digits, whatever
// follows): \351 e acute, \350 e grave, \260 the degree sign.
struct ConditionType {
    const char* name;
    const char* key;
};

// The position in the table is the type number, so the rows must stay in the order of the
// AMBIANCE_TYPE constants: type 1 is the row with key DI.
const ConditionType AMBIANCE_TYPES[AMBIANCE_TYPE_COUNT] = {
    {"Perte thermique", "PT"}, {"Temp\351rature impos\351e", "DI"}, {"Flux constant", "NN"}, {"Flux nul", "NH"},
    {"Ind\351fini", "CN"},
};

// Indexed by the OUTPUT_TYPE constants in the same way, so type 3 is the row with key NO.
const ConditionType OUTPUT_TYPES[OUTPUT_TYPE_COUNT] = {
    {"Flux moyen", "MF"},
    {"Temp\351rature moyenne", "MV"},
    {"Ind\351fini", "CV"},
    {"Aucune sortie", "NO"},
};

// Checks the range against the table of the given list, since the two differ in length: type 4 is
// valid for an ambiance but gives null for an output.
const ConditionType* TypeOf(int listFlag, int type)
{
    if (listFlag == CONDITION_LIST_AMBIANCES && type >= 0 && type < AMBIANCE_TYPE_COUNT)
        return &AMBIANCE_TYPES[type];
    if (listFlag == CONDITION_LIST_OUTPUTS && type >= 0 && type < OUTPUT_TYPE_COUNT)
        return &OUTPUT_TYPES[type];
    return nullptr;
}

// One row of a preset table. T, R and F are texts because the condition itself holds them as
// texts.
struct ConditionPreset {
    int id;
    int type;
    int colourIndex;
    const char* name;
    const char* T;
    const char* R;
    const char* F;
};

// The ids run without a gap from CONDITION_ID_BASE. RebuildIndex makes as many entries as there
// are conditions, so with twelve rows an id of 4013 would get no entry and FindById would miss it.
const ConditionPreset AMBIANCE_PRESETS[] = {
    {4001, AMBIANCE_TYPE_NO_FLUX, 0, "Flux Nul", "0", "0", "0"},
    {4002, AMBIANCE_TYPE_TEMPERATURE, 1, "Temp\351rature = 50", "50", "0", "0"},
    {4003, AMBIANCE_TYPE_TEMPERATURE, 2, "Temp\351rature = 20", "20", "0", "0"},
    {4004, AMBIANCE_TYPE_TEMPERATURE, 3, "Temp\351rature =  0", "0", "0", "0"},
    {4005, AMBIANCE_TYPE_TEMPERATURE, 5, "Temp\351rature = -20", "-20", "0", "0"},
    {4006, AMBIANCE_TYPE_EXCHANGE, 6, "Interieur standard (20\260C)", "20", "0.11", "0"},
    {4007, AMBIANCE_TYPE_EXCHANGE, 7, "Interieur froid (5\260C)", "5", "0.11", "0"},
    {4008, AMBIANCE_TYPE_EXCHANGE, 8, "Exterieur standard (10\260C)", "10", "0.06", "0"},
    {4009, AMBIANCE_TYPE_EXCHANGE, 9, "Exterieur froid (-10\260C)", "-10", "0.06", "0"},
    {4010, AMBIANCE_TYPE_EXCHANGE, 10, "Exterieur tr\350s froid (-20\260C)", "-20", "0.06", "0"},
    {4011, AMBIANCE_TYPE_FLUX, 12, "Flux (F=-1000)", "0", "0", "-1000"},
    {4012, AMBIANCE_TYPE_FLUX, 14, "Flux (F=1000)", "0", "0", "1000"},
};

const ConditionPreset OUTPUT_PRESETS[] = {
    {4001, OUTPUT_TYPE_NONE, 0, "Aucune sortie", "0", "0", "0"},
    {4002, OUTPUT_TYPE_MEAN_TEMPERATURE, 2, "Temp\351rature Moyenne 1", "0", "0", "0"},
    {4003, OUTPUT_TYPE_MEAN_TEMPERATURE, 3, "Temp\351rature Moyenne 3", "0", "0", "0"},
    {4004, OUTPUT_TYPE_MEAN_TEMPERATURE, 5, "Temp\351rature Moyenne 5", "0", "0", "0"},
    {4005, OUTPUT_TYPE_MEAN_FLUX, 6, "Flux Moyen 1", "0", "0", "0"},
    {4006, OUTPUT_TYPE_MEAN_FLUX, 7, "Flux Moyen 2", "0", "0", "0"},
    {4007, OUTPUT_TYPE_MEAN_FLUX, 8, "Flux Moyen 3", "0", "0", "0"},
    {4008, OUTPUT_TYPE_MEAN_FLUX, 9, "Flux Moyen 4", "0", "0", "0"},
    {4009, OUTPUT_TYPE_MEAN_FLUX, 10, "Flux Moyen 5", "0", "0", "0"},
    // The same name as 4009, as new documents have always had it.
    {4010, OUTPUT_TYPE_MEAN_FLUX, 11, "Flux Moyen 5", "0", "0", "0"},
};

CBCondition* AddCondition(CObList& list, int listFlag, int id, int type, int colourIndex, const CString& name,
                          const CString& T, const CString& R, const CString& F)
{
    // The unique_ptr keeps the condition until AddHead has returned, so it is freed if that
    // throws. After the release the list owns it, and the caller must not delete the returned
    // pointer.
    auto condition = std::make_unique<CBCondition>(id, listFlag, type, colourIndex, name, T, R, F);
    list.AddHead(condition.get());
    return condition.release();
}

bool HasFlag(const CBCondition& c, int list)
{
    return c.listFlag == list;
}

} // namespace

const COLORREF CONDITION_COLORS[CONDITION_COLOR_COUNT] = {
    RGB(190, 190, 190), RGB(211, 253, 87),  RGB(133, 255, 115), RGB(0, 210, 0),   RGB(84, 176, 69), RGB(0, 138, 0),
    RGB(0, 255, 255),   RGB(0, 235, 255),   RGB(0, 205, 255),   RGB(0, 160, 255), RGB(0, 120, 255), RGB(0, 0, 255),
    RGB(200, 140, 218), RGB(232, 108, 218), RGB(255, 85, 218),  RGB(0, 0, 0),
};

COLORREF ConditionColor(int index)
{
    return TableColor(CONDITION_COLORS, index);
}

const char* ConditionTypeName(int listFlag, int type)
{
    const ConditionType* t = TypeOf(listFlag, type);
    return t ? t->name : nullptr;
}

const char* ConditionTypeKey(int listFlag, int type)
{
    const ConditionType* t = TypeOf(listFlag, type);
    return t ? t->key : nullptr;
}

// The answer does not tell which list the key belongs to: PT and MF both give 0, so the caller
// must know that already. No key stands in both tables, so the order of the two searches does not
// matter. The comparison is case-sensitive.
int ConditionTypeFromKey(const char* key)
{
    if (!key)
        return -1;
    for (int type = 0; type < AMBIANCE_TYPE_COUNT; ++type) {
        if (std::strcmp(key, AMBIANCE_TYPES[type].key) == 0)
            return type;
    }
    for (int type = 0; type < OUTPUT_TYPE_COUNT; ++type) {
        if (std::strcmp(key, OUTPUT_TYPES[type].key) == 0)
            return type;
    }
    return -1;
}

CBCondition::CBCondition() = default;

CBCondition::CBCondition(int id, int listFlag, int type, int colourIndex, const CString& name, const CString& T,
                         const CString& R, const CString& F)
    : T(T), R(R), F(F), type(type), listFlag(listFlag)
{
    // The parameters name and id hide the inherited members, which are therefore reached through
    // this. Being members of the base class, they cannot stand in the initializer list.
    this->name = name;
    this->id = id;
    idBase = CONDITION_ID_BASE;
    SetColorIndex(colourIndex);
}

// The base is default-constructed, not copied, so what Assign leaves out starts at its default:
// the copy of a hidden condition is shown.
CBCondition::CBCondition(const CBCondition& c) : GElement()
{
    idBase = CONDITION_ID_BASE;
    Assign(c);
}

CBCondition::~CBCondition() = default;

// The id base is not copied either; the target keeps its own.
void CBCondition::Assign(const CBCondition& c)
{
    if (&c == this)
        return;
    name = c.name;
    T = c.T;
    R = c.R;
    F = c.F;
    type = c.type;
    id = c.id;
    listFlag = c.listFlag;
    SetColorIndex(c.colorIndex);
}

void CBCondition::SetColorIndex(int i)
{
    colorIndex = i;
    SetColor(ConditionColor(i));
}

float CBCondition::GetExchangeCoefficient() const
{
    const float r = CTextString(R).ToFloat(nullptr);
    // The small term matters only for a resistance at or very near 0, where it prevents a division
    // by zero. Beside 0.11 it is lost in single precision, and the result is about 9.09.
    return 1.0f / (r + 1e-10f);
}

CTextString CBCondition::GetExchangeCoefficientText() const
{
    CTextString text;
    text.FromFloat(GetExchangeCoefficient());
    return text;
}

CBConditionList::CBConditionList() = default;

CBConditionList::~CBConditionList()
{
    DeleteAll();
}

CBCondition* CBConditionList::AddAmbiance(int id, int type, int colourIndex, const CString& name, const CString& T,
                                          const CString& R, const CString& F)
{
    return AddCondition(ambiances, CONDITION_LIST_AMBIANCES, id, type, colourIndex, name, T, R, F);
}

CBCondition* CBConditionList::AddOutput(int id, int type, int colourIndex, const CString& name, const CString& T,
                                        const CString& R, const CString& F)
{
    return AddCondition(outputs, CONDITION_LIST_OUTPUTS, id, type, colourIndex, name, T, R, F);
}

const CObList* CBConditionList::ListOf(int list) const
{
    if (list == CONDITION_LIST_AMBIANCES)
        return &ambiances;
    if (list == CONDITION_LIST_OUTPUTS)
        return &outputs;
    return nullptr;
}

const CElementIndex<CBCondition>* CBConditionList::IndexOf(int list) const
{
    if (list == CONDITION_LIST_AMBIANCES)
        return &m_ambianceIndex;
    if (list == CONDITION_LIST_OUTPUTS)
        return &m_outputIndex;
    return nullptr;
}

// Counts by flag instead of taking the list's length, because the lists are public and a
// condition's flag can be changed after it was added.
int CBConditionList::GetCount(int list) const
{
    const CObList* conditions = ListOf(list);
    if (!conditions)
        return 0;
    int count = 0;
    // GetPrev returns the element at pos and moves pos one step towards the head; it becomes null
    // after the head, which ends the walk.
    for (POSITION pos = conditions->GetTailPosition(); pos;) {
        if (HasFlag(*static_cast<const CBCondition*>(conditions->GetPrev(pos)), list))
            ++count;
    }
    return count;
}

CBCondition* CBConditionList::Find(int list, int index) const
{
    const CObList* conditions = ListOf(list);
    if (!conditions)
        return nullptr;
    for (POSITION pos = conditions->GetTailPosition(); pos;) {
        auto* c = static_cast<CBCondition*>(conditions->GetPrev(pos));
        // Index 2 matches id 4003 with base 4001. The difference is taken in long long because it
        // could overflow an int for an id near the lower limit. Of two conditions with the same
        // id, the older one is found.
        if (HasFlag(*c, list) && static_cast<long long>(c->id) - c->idBase == index)
            return c;
    }
    return nullptr;
}

// Adding in table order leaves the first row at the tail, so a walk from there follows the tables.
// A second call without DeleteAll would list each preset id twice.
void CBConditionList::SetDefaults()
{
    for (const ConditionPreset& p : AMBIANCE_PRESETS)
        AddAmbiance(p.id, p.type, p.colourIndex, p.name, p.T, p.R, p.F);
    for (const ConditionPreset& p : OUTPUT_PRESETS)
        AddOutput(p.id, p.type, p.colourIndex, p.name, p.T, p.R, p.F);
    // Comes last because the Add functions leave the indexes as they were.
    RebuildIndex();
}

void CBConditionList::RebuildIndex()
{
    m_ambianceIndex.Rebuild(ambiances, [](const CBCondition& c) { return HasFlag(c, CONDITION_LIST_AMBIANCES); });
    m_outputIndex.Rebuild(outputs, [](const CBCondition& c) { return HasFlag(c, CONDITION_LIST_OUTPUTS); });
}

void CBConditionList::DeleteAll()
{
    DeleteListedElements<CBCondition>(ambiances);
    DeleteListedElements<CBCondition>(outputs);
    // The indexes and cursors refer to the conditions and list positions just removed, so they are
    // reset in the same call.
    m_ambianceIndex.Clear();
    m_outputIndex.Clear();
    ambianceCursor = nullptr;
    outputCursor = nullptr;
}

CBCondition* CBConditionList::FindById(int list, int id) const
{
    const CElementIndex<CBCondition>* index = IndexOf(list);
    // An unknown list number has no index and gives null. Otherwise the id is looked up relative
    // to the base, so 4003 is entry 2.
    return index ? index->Find(id, CONDITION_ID_BASE) : nullptr;
}

// Reflects the last rebuild, not the current list: after SetDefaults and one more AddAmbiance, the
// ambiances give 12 here and 13 from GetCount.
int CBConditionList::GetIndexSize(int list) const
{
    const CElementIndex<CBCondition>* index = IndexOf(list);
    return index ? index->GetSize() : 0;
}

#endif
