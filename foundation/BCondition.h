// CBCondition: one condition that the user puts on visible faces of the model, either an ambiance
// (an input: exchange with an ambient temperature through a surface resistance, an imposed
// temperature, an imposed flux or no flux) or an output average (a face group over which the
// solver reports a mean flux or a mean temperature). T (C), R (m2.C/W) and F (W/m2) are held as
// typed. CBConditionList holds the document's two lists with an id index each and the presets of
// a new document. Ids count from CONDITION_ID_BASE in each list.
//
// The modeler's conditions exist only in the window programs' build: the solver reads them from
// the data file as face condition records.
#pragma once

#ifndef DRAVON_SOLVER_BUILD

#include "foundation/Element.h"
#include "foundation/ElementIndex.h"
#include "foundation/TextString.h"
#include "platform/core/ObList.h"
#include "platform/core/String.h"

constexpr int CONDITION_ID_BASE = 4001;

// The list numbers, equal to the list flag of the conditions they hold.
constexpr int CONDITION_LIST_OUTPUTS = 0;
constexpr int CONDITION_LIST_AMBIANCES = 1;

// Ambiance types 0 .. 4 and output types 0 .. 3.
constexpr int AMBIANCE_TYPE_EXCHANGE = 0;    // "Perte thermique", key "PT"
constexpr int AMBIANCE_TYPE_TEMPERATURE = 1; // "Température imposée", key "DI"
constexpr int AMBIANCE_TYPE_FLUX = 2;        // "Flux constant", key "NN"
constexpr int AMBIANCE_TYPE_NO_FLUX = 3;     // "Flux nul", key "NH"
constexpr int AMBIANCE_TYPE_CONTACT = 4;     // "Indéfini", key "CN"; no preset uses it
constexpr int AMBIANCE_TYPE_COUNT = 5;
constexpr int OUTPUT_TYPE_MEAN_FLUX = 0;        // "Flux moyen", key "MF"
constexpr int OUTPUT_TYPE_MEAN_TEMPERATURE = 1; // "Température moyenne", key "MV"
constexpr int OUTPUT_TYPE_UNDEFINED = 2;        // "Indéfini", key "CV"; no preset uses it
constexpr int OUTPUT_TYPE_NONE = 3;             // "Aucune sortie", key "NO"
constexpr int OUTPUT_TYPE_COUNT = 4;

// The name that the list windows show for a type of the list `listFlag` (Windows-1252), and the
// key of the data file; null for a type the list does not have.
const char* ConditionTypeName(int listFlag, int type);
const char* ConditionTypeKey(int listFlag, int type);
// The type of a key of either list (the inverse of ConditionTypeKey); -1 for any other text.
int ConditionTypeFromKey(const char* key);

constexpr int CONDITION_COLOR_COUNT = 16;
extern const COLORREF CONDITION_COLORS[CONDITION_COLOR_COUNT];
// Entry index of the table; black for an index outside it.
COLORREF ConditionColor(int index);

class CBCondition : public GElement {
    DECLARE_SERIAL(CBCondition)
public:
    // Empty name and texts, no colour, shown 1; id, id base and colour index -1, type and list flag 0.
    CBCondition();
    // Those values, id base 4001, colour by SetColorIndex(colourIndex).
    CBCondition(int id, int listFlag, int type, int colourIndex, const CString& name, const CString& T,
                const CString& R, const CString& F);
    // Id base 4001, then Assign(c): the copy keeps c's identity (id and list flag).
    CBCondition(const CBCondition& c);
    ~CBCondition() override;

    // Copies the name, T, R, F, the type, the id, the list flag and the colour index (colour, brush
    // and pen made anew); the shown flag stays.
    void Assign(const CBCondition& c);
    CBCondition& operator=(const CBCondition& c)
    {
        Assign(c);
        return *this;
    }

    // colour index := i, colour := entry i of the condition colour table, new brush and pen.
    void SetColorIndex(int i);

    // The exchange coefficient h = 1 / (R + 1e-10) W/m2.C in single precision; a resistance that
    // is 0 or no number gives 1e10, a negative one a negative or infinite coefficient.
    float GetExchangeCoefficient() const;
    // The same as FromFloat writes it.
    CTextString GetExchangeCoefficientText() const;

    CString T;
    CString R;
    CString F;
    int type = 0;
    int listFlag = 0;
};

// The document's ambiances and output averages. The list owns its conditions: DeleteAll deletes
// them, and so does the destructor for those still listed. New conditions go to the head of their
// list, so a walk from the tail visits them in the order of their creation. Lists are numbered like
// the list flag: CONDITION_LIST_OUTPUTS (0) and CONDITION_LIST_AMBIANCES (1); any other number
// names an empty list.
class CBConditionList : public CObject {
    DECLARE_SERIAL(CBConditionList)
public:
    CBConditionList();
    ~CBConditionList() override;
    CBConditionList(const CBConditionList&) = delete;
    CBConditionList& operator=(const CBConditionList&) = delete;

    // A new condition with list flag 1 (0), added at the head of the ambiances (outputs); the
    // indexes are not touched.
    CBCondition* AddAmbiance(int id, int type, int colourIndex, const CString& name, const CString& T, const CString& R,
                             const CString& F);
    CBCondition* AddOutput(int id, int type, int colourIndex, const CString& name, const CString& T, const CString& R,
                           const CString& F);

    // The number of conditions of list `list` whose list flag equals `list`.
    int GetCount(int list) const;
    // Walking list `list` from the tail, the first condition whose list flag equals `list` and whose
    // id - id base equals index; null when none. It does not use the id index.
    CBCondition* Find(int list, int index) const;

    // Adds the twelve preset ambiances and then the ten preset outputs, and rebuilds the indexes.
    // Meant for empty lists.
    void SetDefaults();
    // Remakes both id indexes: per list one entry per condition that GetCount counts, entry k for
    // id 4001 + k; entries no condition fills are null, and a condition whose id lies outside
    // 4001 .. 4000 + count gets none.
    void RebuildIndex();
    // Deletes every condition of both lists and empties the lists, the indexes and the cursors.
    void DeleteAll();

    // The condition of list `list` with that id as the last RebuildIndex saw it; null for an id
    // without an entry, for a condition whose id has changed since, and for any other list number.
    CBCondition* FindById(int list, int id) const;
    // Number of entries of the id index of list `list`.
    int GetIndexSize(int list) const;

    // Positions free for callers walking the lists.
    POSITION outputCursor = nullptr;
    POSITION ambianceCursor = nullptr;
    // The conditions (CBCondition pointers), newest at the head.
    CObList outputs{10};
    CObList ambiances{10};

private:
    const CObList* ListOf(int list) const;
    const CElementIndex<CBCondition>* IndexOf(int list) const;

    CElementIndex<CBCondition> m_ambianceIndex;
    CElementIndex<CBCondition> m_outputIndex;
};

#endif
