// CMaterial: the material of a cell, its conductivity (W/m.K), density (kg/m3) and specific heat
// (J/kg.K) held as the texts the user typed and converted with ToFloat where they are used; ids
// count from MATERIAL_ID_BASE.
//
// The window programs' build adds the material colour table, the colour of each material and
// CMaterialList, the document's list of materials with its id index and its twelve presets. The
// solver's build has the bare material that its data-file reader fills.
#pragma once

#include "foundation/Element.h"
#include "foundation/TextString.h"

#ifndef DRAVON_SOLVER_BUILD
#include "foundation/ElementIndex.h"
#include "platform/core/ObList.h"
#include "platform/core/String.h"
#endif

constexpr int MATERIAL_ID_BASE = 3001;

class CMaterial : public GElement {
#ifndef DRAVON_SOLVER_BUILD
    DECLARE_SERIAL(CMaterial)
#endif
public:
    // The default material: "Defaut", 1.75 W/m.K, 2000 kg/m3, 1000 J/kg.K, id -1, id base 3001;
    // in the window programs coloured with entry 0 of the colour table.
    CMaterial();
#ifndef DRAVON_SOLVER_BUILD
    // A material coloured with entry colourIndex of the colour table (black outside the table).
    // The colour index of the element is not set: only the colour is kept.
    CMaterial(int id, int colourIndex, const CTextString& name, const CTextString& conductivity,
              const CTextString& density, const CTextString& specificHeat);
#endif
    ~CMaterial() override;
    CMaterial(const CMaterial&) = delete;

    // Copies the name, the three properties and (in the window programs) the colour, with a brush
    // and pen of its own; the id, the id base and the shown flag stay. Assigning a material to
    // itself does nothing.
    void Assign(const CMaterial& m);
    CMaterial& operator=(const CMaterial& m)
    {
        Assign(m);
        return *this;
    }

    CTextString conductivity;
    CTextString density;
    CTextString specificHeat;
};

#ifndef DRAVON_SOLVER_BUILD

constexpr int MATERIAL_COLOR_COUNT = 20;
// The colours offered to materials; entries 15, 16 and 17 repeat 12, 11 and 10.
extern const COLORREF MATERIAL_COLORS[MATERIAL_COLOR_COUNT];
// Entry index of the table; black for an index outside it.
COLORREF MaterialColor(int index);

// The document's materials. The list owns them: DeleteAll deletes them, and so does the destructor
// for those still listed (a caller that wants a material to outlive the list takes it out of
// `list` first). New materials go to the head of `list`, so a walk from the tail visits them in
// the order of their creation.
class CMaterialList : public CObject {
    DECLARE_SERIAL(CMaterialList)
public:
    CMaterialList();
    ~CMaterialList() override;
    CMaterialList(const CMaterialList&) = delete;
    CMaterialList& operator=(const CMaterialList&) = delete;

    // A new material with those values, added at the head of the list; the index is not touched.
    CMaterial* Add(int id, int colourIndex, const CString& name, const CString& conductivity, const CString& density,
                   const CString& specificHeat);
    // Adds the twelve presets (ids 3001 .. 3012), makes the first one current and rebuilds the
    // index. Meant for an empty list.
    void SetDefaults();
    // Remakes the id index from the list: one entry per listed material, entry k for id 3001 + k.
    // Entries no material fills are null; a material whose id lies outside 3001 .. 3000 + count
    // gets no entry; of two materials with one id, the newer one holds the entry.
    void RebuildIndex();
    // Deletes every material and empties the list, the index, the current material and the cursor.
    void DeleteAll();

    // The material of that id as the last RebuildIndex saw it; null for an id without an entry and
    // for a material whose id has changed since.
    CMaterial* FindById(int id) const;
    // Number of entries of the id index.
    int GetIndexSize() const { return m_index.GetSize(); }

    // The material that the cells of a new cell box receive; null until the presets are made.
    CMaterial* current = nullptr;
    // A position free for callers walking the list.
    POSITION cursor = nullptr;
    // The materials (CMaterial pointers), newest at the head.
    CObList list{10};

private:
    CElementIndex<CMaterial> m_index;
};

#endif
