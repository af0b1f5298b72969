#include "foundation/Material.h"

#ifndef DRAVON_SOLVER_BUILD

#include <memory>

const COLORREF MATERIAL_COLORS[MATERIAL_COLOR_COUNT] = {
    RGB(168, 168, 168), RGB(144, 144, 144), RGB(127, 127, 127), RGB(110, 110, 110), RGB(227, 122, 91),
    RGB(208, 73, 34),   RGB(183, 64, 30),   RGB(243, 243, 243), RGB(230, 230, 230), RGB(210, 210, 210),
    RGB(242, 240, 145), RGB(232, 227, 57),  RGB(209, 205, 24),  RGB(177, 173, 20),  RGB(232, 188, 106),
    RGB(209, 205, 24),  RGB(232, 227, 57),  RGB(242, 240, 145), RGB(0, 240, 240),   RGB(0, 0, 0),
};

COLORREF MaterialColor(int index)
{
    if (index < 0 || index >= MATERIAL_COLOR_COUNT)
        return RGB(0, 0, 0);
    return MATERIAL_COLORS[index];
}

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
    int colourIndex;
    const char* name;
    const char* conductivity;
    const char* density;
    const char* specificHeat;
};

// Names are Windows-1252 bytes: 0xE9 e acute, 0xE2 a circumflex.
const MaterialPreset MATERIAL_PRESETS[] = {
    {3001, 0, "B\xe9ton1", "1.75", "2000", "1000"},     {3002, 1, "B\xe9ton2", "1.75", "2000", "1000"},
    {3003, 2, "B\xe9ton3", "1.75", "2000", "1000"},     {3004, 4, "Brique1", "1.1", "2000", "1000"},
    {3005, 5, "Brique2", "1.1", "2000", "1000"},        {3006, 6, "Brique3", "1.1", "2000", "1000"},
    {3007, 7, "Pl\xe2tre1", "0.35", "900", "1000"},     {3008, 8, "Pl\xe2tre2", "0.35", "900", "1000"},
    {3009, 9, "Pl\xe2tre3", "0.35", "900", "1000"},     {3010, 10, "Isolant1", "0.04", "30", "1400"},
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
    list.AddHead(material.get());
    return material.release();
}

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
    const int count = list.GetCount();
    m_index.SetSize(count);
    // A shorter list leaves old entries in the storage: clear them so no lookup meets a stale one.
    for (int k = 0; k < count; ++k)
        m_index[k] = nullptr;
    for (POSITION pos = list.GetTailPosition(); pos;) {
        CMaterial* m = static_cast<CMaterial*>(list.GetPrev(pos));
        const long long slot = static_cast<long long>(m->id) - m->idBase;
        if (slot >= 0 && slot < count)
            m_index[static_cast<int>(slot)] = m;
    }
}

void CMaterialList::DeleteAll()
{
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        std::unique_ptr<CMaterial> doomed(static_cast<CMaterial*>(list.GetNext(pos)));
    }
    list.RemoveAll();
    m_index.SetSize(0);
    current = nullptr;
    cursor = nullptr;
}

CMaterial* CMaterialList::FindById(int id) const
{
    if (id < MATERIAL_ID_BASE || id - MATERIAL_ID_BASE >= m_index.GetSize())
        return nullptr;
    CMaterial* m = m_index[id - MATERIAL_ID_BASE];
    return m && m->id == id ? m : nullptr;
}

#endif
