// The model's element lists (CObList of element pointers) receive new elements at the head; the
// order of creation, which is also the order of the list windows' rows and of the files' lines,
// is the walk from the tail.
#pragma once

#include "platform/core/ObList.h"

// Calls visit(T&) for every element of the list, in that order; T may be const.
template <class T, class Visit>
void ForEachInOrder(const CObList& list, Visit visit)
{
    for (POSITION pos = list.GetTailPosition(); pos;)
        visit(*static_cast<T*>(list.GetPrev(pos)));
}
