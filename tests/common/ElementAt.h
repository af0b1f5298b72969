// Positions in the model's element lists for tests: the element at a position, and a row moved as
// a list window moves it.
//
// The element at a position of one of the model's element lists, counted in creation order (from
// the tail, as the list windows show them); null beyond the list.
#pragma once

#include "platform/core/ObList.h"

#include <vector>

template <class T>
T* ElementAt(const CObList& list, int position)
{
    int i = 0;
    for (POSITION pos = list.GetTailPosition(); pos; ++i) {
        CObject* element = list.GetPrev(pos);
        if (i == position)
            return static_cast<T*>(element);
    }
    return nullptr;
}

// Moves the element at position `from` to position `to`, as a list window's row commands do: the
// elements and their ids stay, only the order changes.
inline void MoveInList(CObList& list, int from, int to)
{
    std::vector<CObject*> order;
    for (POSITION pos = list.GetTailPosition(); pos;)
        order.push_back(list.GetPrev(pos));
    CObject* moved = order[static_cast<size_t>(from)];
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, moved);
    list.RemoveAll();
    for (CObject* element : order)
        list.AddHead(element);
}
