// The id index of an element list, and the deletion of the elements a list owns.
//
// The id index: entry k holds the listed element whose id is the id base + k, so that a lookup by
// id costs one step. It does not own the elements. The index is a picture of the list at its last
// Rebuild; Clear it whenever the listed elements are deleted.
#pragma once

#include "foundation/DynArray.h"
#include "platform/core/ObList.h"

#include <memory>

template <class T>
class CElementIndex {
public:
    // One entry per element of `list` (CObject pointers to T) that `belongs` accepts. Entries no
    // such element fills are null; an element whose id - id base lies outside the entries gets
    // none, and of two elements with one id the newer (nearer the head) holds the entry. The
    // storage grows to exactly the count when it is too small and is kept otherwise.
    template <class Belongs>
    void Rebuild(const CObList& list, Belongs belongs)
    {
        int count = 0;
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            if (belongs(*static_cast<const T*>(list.GetNext(pos))))
                ++count;
        }
        m_entries.SetSize(count);
        // Storage kept from a longer list still holds its old entries: clear them first.
        for (int k = 0; k < count; ++k)
            m_entries[k] = nullptr;
        for (POSITION pos = list.GetTailPosition(); pos;) {
            T* element = static_cast<T*>(list.GetPrev(pos));
            if (!belongs(*element))
                continue;
            const long long slot = static_cast<long long>(element->id) - element->idBase;
            if (slot >= 0 && slot < count)
                m_entries[static_cast<int>(slot)] = element;
        }
    }

    // The element of that id (ids of this list start at idBase); null for an id without an entry
    // and for an element whose id has changed since the last Rebuild.
    T* Find(int id, int idBase) const
    {
        const long long slot = static_cast<long long>(id) - idBase;
        if (slot < 0 || slot >= m_entries.GetSize())
            return nullptr;
        T* element = m_entries[static_cast<int>(slot)];
        return element && element->id == id ? element : nullptr;
    }

    void Clear() { m_entries.SetSize(0); }
    int GetSize() const { return m_entries.GetSize(); }

private:
    CDynArray<T*> m_entries;
};

// Deletes every element of an owning list (CObject pointers to T), from the head, and empties it.
template <class T>
void DeleteListedElements(CObList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        std::unique_ptr<T> doomed(static_cast<T*>(list.GetNext(pos)));
    }
    list.RemoveAll();
}
