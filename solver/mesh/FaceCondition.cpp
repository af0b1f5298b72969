/*
 * Stores one boundary condition and changes its type, either from a data file key or by a contact
 * mark. A mark overwrites the type but saves the old one in ambianceType, so the two fields have
 * to be copied and reset together.
 */
#include "solver/mesh/FaceCondition.h"

#include <cstring>

namespace {

struct FaceConditionKey {
    const char* key;
    int type;
};

const FaceConditionKey FACE_CONDITION_KEYS[] = {
    {"UN", FACE_TYPE_UN}, {"PT", FACE_TYPE_PT}, {"DI", FACE_TYPE_DI}, {"NN", FACE_TYPE_NN}, {"NH", FACE_TYPE_NH},
    {"CN", FACE_TYPE_CN}, {"MF", FACE_TYPE_MF}, {"MV", FACE_TYPE_MV}, {"CV", FACE_TYPE_CV},
};

} // namespace

CFaceCondition::CFaceCondition() = default;

CFaceCondition::CFaceCondition(const CFaceCondition& c) : GElement()
{
    *this = c;
}

CFaceCondition::~CFaceCondition() = default;

CFaceCondition& CFaceCondition::operator=(const CFaceCondition& c)
{
    id = c.id;
    type = c.type;
    ambianceType = c.ambianceType;
    area = c.area;
    flux = c.flux;
    exchange = c.exchange;
    temperature = c.temperature;
    return *this;
}

void CFaceCondition::Reset()
{
    area = 0;
    flux = 0;
    exchange = 0;
    temperature = 0;
    type = FACE_TYPE_NH;
    ambianceType = FACE_TYPE_CN;
}

void CFaceCondition::SetTypeFromKey(const CTextString& key)
{
    // The comparison is exact and case-sensitive, so "pt" matches nothing.
    for (const FaceConditionKey& k : FACE_CONDITION_KEYS) {
        if (std::strcmp(key.GetText(), k.key) == 0) {
            type = k.type;
            return;
        }
    }
}

void CFaceCondition::MarkContact()
{
    // The contact search marks the faces again in every pass: the first mark keeps the type.
    if (type != FACE_TYPE_CN)
        ambianceType = type;
    // Overwritten only after the save above: a PT record ends with type 99 and ambianceType 0, and
    // a second mark changes neither.
    type = FACE_TYPE_CN;
}
