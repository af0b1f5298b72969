/*
 * Defines the cell address's destructor, which has nothing to release.
 */
#include "foundation/CellIndex.h"

CCellIndex::~CCellIndex() = default;
