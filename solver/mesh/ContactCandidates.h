// The pairs of blocks that may touch, found through a grid of buckets over the model so that the
// contact search costs in proportion to the blocks and not to their square.
//
// Every pair (k, l), k < l, whose boxes come within the separation tolerance of the contact
// search (5e-5 of the smallest extent of the two) on every axis is listed; a few pairs that are
// farther apart may be listed too, and the search judges them as it judges every pair. The list
// is sorted by k, then l: the order in which the search must judge the pairs.
#pragma once

#include "foundation/DynArray.h"
#include "solver/mesh/MeshBlock.h"

#include <utility>
#include <vector>

std::vector<std::pair<int, int>> ContactCandidates(const CDynArray<CMeshBlock>& blocks);
