/*
 * Builds the materials a model refers to, with conductivity, density and specific heat held as
 * text, and keeps them in a list that owns them. The list is filled one element at a time or from
 * a preset table, and lookups by id go through a separate index. Adding leaves that index alone,
 * so it has to be rebuilt after additions and before the next lookup. A solver build compiles just
 * the default material, its destructor and the property copy.
 */
#include "foundation/Material.h"

#ifndef DRAVON_SOLVER_BUILD

#include <memory>

// Presets refer to these rows by position, so reordering them recolours the presets.
const COLORREF MATERIAL_COLORS[MATERIAL_COLOR_COUNT] = {
    RGB(168, 168, 168), RGB(144, 144, 144), RGB(127, 127, 127), RGB(110, 110, 110), RGB(227, 122, 91),
    RGB(208, 73, 34),   RGB(183, 64, 30),   RGB(243, 243, 243), RGB(230, 230, 230), RGB(210, 210, 210),
    RGB(242, 240, 145), RGB(232, 227, 57),  RGB(209, 205, 24),  RGB(177, 173, 20),  RGB(232, 188, 106),
    RGB(209, 205, 24),  RGB(232, 227, 57),  RGB(242, 240, 145), RGB(0, 240, 240),   RGB(0, 0, 0),
};

COLORREF MaterialColor(int index)
{
    return TableColor(MATERIAL_COLORS, index);
}

// MFC creates objects through the default constructor when it reads an archive, then checks the
// stored schema number against this one.
IMPLEMENT_SERIAL(CMaterial, GElement, 1)
IMPLEMENT_SERIAL(CMaterialList, CObject, 1)

#endif

CMaterial::CMaterial() : conductivity("1.75"), density("2000"), specificHeat("1000")
{
    name = "Defaut";
    idBase = MATERIAL_ID_BASE;
#ifndef DRAVON_SOLVER_BUILD
    SetColor(MATERIAL_COLORS[0]);
#endif
}

#ifndef DRAVON_SOLVER_BUILD
CMaterial::CMaterial(int id, int colourIndex, const CTextString& name, const CTextString& conductivity,
                     const CTextString& density, const CTextString& specificHeat)
    : conductivity(conductivity), density(density), specificHeat(specificHeat)
{
    this->name = name;
    this->id = id;
    idBase = MATERIAL_ID_BASE;
    SetColor(MaterialColor(colourIndex));
}
#endif

CMaterial::~CMaterial() = default;

// Copies name, properties and colour but not id or idBase, so a listed material keeps its identity
// and its index entry stays right.
void CMaterial::Assign(const CMaterial& m)
{
    if (&m == this)
        return;
    name = m.name;
    conductivity = m.conductivity;
    density = m.density;
    specificHeat = m.specificHeat;
#ifndef DRAVON_SOLVER_BUILD
    SetColor(m.GetColor());
#endif
}

#ifndef DRAVON_SOLVER_BUILD

namespace {

struct MaterialPreset {
    int id;
    // Row of MATERIAL_COLORS, not derived from the id: row 3 is skipped, so 3003 takes row 2 and
    // 3004 row 4, RGB(227, 122, 91).
    int colourIndex;
    const char* name;
    const char* conductivity;
    const char* density;
    const char* specificHeat;
};

// Names are Windows-1252 bytes, written as octal escapes: \351 e acute, \342 a circumflex.
const MaterialPreset MATERIAL_PRESETS[] = {
    {3001, 0, "B\351ton1", "1.75", "2000", "1000"},     {3002, 1, "B\351ton2", "1.75", "2000", "1000"},
    {3003, 2, "B\351ton3", "1.75", "2000", "1000"},     {3004, 4, "Brique1", "1.1", "2000", "1000"},
    {3005, 5, "Brique2", "1.1", "2000", "1000"},        {3006, 6, "Brique3", "1.1", "2000", "1000"},
    {3007, 7, "Pl\342tre1", "0.35", "900", "1000"},     {3008, 8, "Pl\342tre2", "0.35", "900", "1000"},
    {3009, 9, "Pl\342tre3", "0.35", "900", "1000"},     {3010, 10, "Isolant1", "0.04", "30", "1400"},
    {3011, 11, "Isolant2", "0.04", "30", "1400"},       {3012, 12, "Isolant3", "0.04", "30", "1400"},
};

} // namespace

CMaterialList::CMaterialList() = default;

CMaterialList::~CMaterialList()
{
    DeleteAll();
}

CMaterial* CMaterialList::Add(int id, int colourIndex, const CString& name, const CString& conductivity,
                              const CString& density, const CString& specificHeat)
{
    auto material = std::make_unique<CMaterial>(id, colourIndex, CTextString(name), CTextString(conductivity),
                                                CTextString(density), CTextString(specificHeat));
    // The unique_ptr still owns the material here, so it is freed if AddHead throws; release
    // follows once the list holds it.
    list.AddHead(material.get());
    return material.release();
}

// Each preset goes in at the head, so they end up from 3012 down to 3001, while current points to
// 3001, the first one added. One rebuild after the loop serves all twelve.
void CMaterialList::SetDefaults()
{
    CMaterial* first = nullptr;
    for (const MaterialPreset& p : MATERIAL_PRESETS) {
        CMaterial* m = Add(p.id, p.colourIndex, p.name, p.conductivity, p.density, p.specificHeat);
        if (!first)
            first = m;
    }
    current = first;
    RebuildIndex();
}

void CMaterialList::RebuildIndex()
{
    m_index.Rebuild(list, [](const CMaterial&) { return true; });
}

void CMaterialList::DeleteAll()
{
    DeleteListedElements<CMaterial>(list);
    // The index and both pointers would otherwise still refer to deleted materials.
    m_index.Clear();
    current = nullptr;
    cursor = nullptr;
}

CMaterial* CMaterialList::FindById(int id) const
{
    return m_index.Find(id, MATERIAL_ID_BASE);
}

#endif
