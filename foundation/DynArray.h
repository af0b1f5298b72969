// The own dynamic array: a contiguous block with a size and a capacity that grows to exactly the
// size asked and never shrinks. Elements are read and written through the data pointer by index;
// the index is the caller's responsibility. Storage is owned; an array of pointers does not own
// what they point to. Elements never constructed by the caller are value-initialised (zero).
#pragma once

#include "foundation/BaseObject.h"

#include <cassert>
#include <memory>

template <class T>
class CDynArray : public CBaseObject {
public:
    CDynArray() = default;
    CDynArray(const CDynArray& source) : CBaseObject() { *this = source; }
    ~CDynArray() override = default;

    T* GetData() { return m_data.get(); }
    const T* GetData() const { return m_data.get(); }
    int GetSize() const { return m_size; }
    int GetCapacity() const { return m_capacity; }

    T& operator[](int i)
    {
        assert(i >= 0 && i < m_capacity);
        return m_data[static_cast<size_t>(i)];
    }
    const T& operator[](int i) const
    {
        assert(i >= 0 && i < m_capacity);
        return m_data[static_cast<size_t>(i)];
    }

    // size := n; storage grows to exactly n (copying the old elements) only when n > capacity.
    void SetSize(int n)
    {
        if (n < 0)
            n = 0;
        if (n <= m_capacity) {
            m_size = n;
            return;
        }
        Install(GrowBuffer(n), n);
    }

    // A new block of max(n, capacity) elements holding copies of the old ones; the array is
    // unchanged until the caller installs the block.
    std::unique_ptr<T[]> GrowBuffer(int n) const
    {
        int count = n > m_capacity ? n : m_capacity;
        auto block = Allocate(count);
        for (int i = 0; i < m_capacity; ++i)
            block[static_cast<size_t>(i)] = m_data[static_cast<size_t>(i)];
        return block;
    }

    // Takes a block of at least n elements made by GrowBuffer or Allocate: size := capacity := n
    // (0 without a block or for a negative n).
    void Install(std::unique_ptr<T[]> block, int n)
    {
        m_data = std::move(block);
        m_size = m_capacity = m_data && n > 0 ? n : 0;
    }

    CDynArray& operator=(const CDynArray& source)
    {
        if (this == &source)
            return *this;
        if (m_size < source.m_size) {
            m_data = Allocate(source.m_size);
            m_capacity = m_data ? source.m_size : 0;
        }
        if (m_data) {
            for (int i = 0; i < source.m_size; ++i)
                m_data[static_cast<size_t>(i)] = source.m_data[static_cast<size_t>(i)];
            m_size = source.m_size;
        } else {
            m_size = 0;
        }
        return *this;
    }

    void RemoveAll()
    {
        m_data.reset();
        m_size = m_capacity = 0;
    }

    // A block of n value-initialised elements; none for n <= 0.
    static std::unique_ptr<T[]> Allocate(int n)
    {
        if (n <= 0)
            return nullptr;
        return std::unique_ptr<T[]>(new T[static_cast<size_t>(n)]());
    }

private:
    std::unique_ptr<T[]> m_data;
    int m_size = 0;
    int m_capacity = 0;
};
