// The own doubly linked list for lists that are built by appending at the end, read many times by
// position and shrunk from the end. It owns its items: they are created by the list (default
// construction, so plain items start at zero) and destroyed by it, except those that a removal is
// told to keep, which are handed to the caller.
//
// The nodes form a ring (head.prev is the tail, tail.next the head). For cheap access by position
// on long lists a skip index of (node, position) pairs, spread evenly from the head, is rebuilt
// after every change: none below 100 items, else count / 100 + 1 entries.
//
// Positions and counts outside the list are not an error the callers should rely on, but they are
// handled safely: GetAt answers null, removals stop at the head, negative counts do nothing.
#pragma once

#include "foundation/BaseObject.h"

#include <deque>
#include <memory>
#include <vector>

template <class T>
class CIndexedList : public CBaseObject {
public:
    struct Node {
        std::unique_ptr<T> item;
        Node* next = nullptr;
        Node* prev = nullptr;
    };
    struct IndexEntry {
        const Node* node = nullptr;
        int position = 0;
    };

    CIndexedList() = default;
    CIndexedList(const CIndexedList&) = delete;
    CIndexedList& operator=(const CIndexedList&) = delete;
    // Destroys every item, from the tail end.
    ~CIndexedList() override { RemoveLast(m_count, false); }

    int GetCount() const { return m_count; }

    // Appends n new default-constructed items after the tail.
    void AppendNew(const int& n)
    {
        for (int k = 0; k < n; ++k) {
            // The item first: should either allocation fail, the list stays a closed ring.
            auto item = std::make_unique<T>();
            Node& node = m_nodes.emplace_back();
            node.item = std::move(item);
            if (!m_head) {
                m_head = &node;
            } else {
                m_tail->next = &node;
                node.prev = m_tail;
            }
            m_tail = &node;
            ++m_count;
            CloseRing();
        }
        RebuildIndex();
    }

    // Removes n nodes from the tail end. Their items are destroyed, unless keep is set: then they
    // are handed to the caller, in list order (the first of them was at position count - n).
    std::vector<std::unique_ptr<T>> RemoveLast(const int& n, const bool& keep)
    {
        std::vector<std::unique_ptr<T>> kept;
        for (int k = 0; k < n && m_count > 0; ++k) {
            Node& node = m_nodes.back();
            if (keep)
                kept.push_back(std::move(node.item));
            else
                node.item.reset();
            m_tail = node.prev;
            m_nodes.pop_back();
            --m_count;
        }
        if (m_count == 0)
            m_head = m_tail = nullptr;
        CloseRing();
        RebuildIndex();
        return std::vector<std::unique_ptr<T>>(std::make_move_iterator(kept.rbegin()),
                                               std::make_move_iterator(kept.rend()));
    }

    // Grows by AppendNew or shrinks from the tail, destroying the removed items.
    void SetCount(const int& n)
    {
        if (n > m_count)
            AppendNew(n - m_count);
        else
            RemoveLast(m_count - (n < 0 ? 0 : n), false);
    }

    // The item at 0-based position i; null outside the list.
    T* GetAt(const int& i)
    {
        const Node* node = FindNode(i);
        return node ? node->item.get() : nullptr;
    }
    const T* GetAt(const int& i) const
    {
        const Node* node = FindNode(i);
        return node ? node->item.get() : nullptr;
    }

    // The node at position i, found through the skip index (from the last entry at or before i,
    // forward) or, on short lists, by walking from the nearer end. When steps is given it receives
    // the number of links followed.
    const Node* FindNode(const int& i, int* steps = nullptr) const
    {
        if (i < 0 || i >= m_count)
            return nullptr;
        const Node* node;
        int walked = 0;
        if (!m_index.empty()) {
            int e = static_cast<int>(m_index.size()) - 1;
            while (e > 0 && m_index[e].position > i)
                --e;
            node = m_index[e].node;
            for (int p = m_index[e].position; p < i; ++p, ++walked)
                node = node->next;
        } else if (i < m_count / 2) {
            node = m_head;
            for (; walked < i; ++walked)
                node = node->next;
        } else {
            node = m_tail;
            for (; walked < m_count - 1 - i; ++walked)
                node = node->prev;
        }
        if (steps)
            *steps = walked;
        return node;
    }

    // Recomputes the skip index: index size = count / 100 + 1, step = ceil(count / index size);
    // entry j holds the node at j step, and entries beyond the last sample repeat it.
    void RebuildIndex()
    {
        m_index.clear();
        if (m_count < 100)
            return;
        const int size = m_count / 100 + 1;
        const int step = (m_count + size - 1) / size;
        m_index.resize(static_cast<size_t>(size));
        int k = 0;
        int nextSample = 0;
        const Node* node = m_head;
        for (int p = 0; p < m_count && k < size; ++p, node = node->next) {
            if (p != nextSample)
                continue;
            for (int e = k; e < size; ++e)
                m_index[static_cast<size_t>(e)] = {node, p};
            ++k;
            nextSample += step;
        }
    }

    const Node* GetHead() const { return m_head; }
    const Node* GetTail() const { return m_tail; }
    // The skip index; empty below 100 items.
    const std::vector<IndexEntry>& GetIndex() const { return m_index; }

private:
    void CloseRing()
    {
        if (!m_head)
            return;
        m_head->prev = m_tail;
        m_tail->next = m_head;
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    std::vector<IndexEntry> m_index;
    int m_count = 0;
    // The nodes in list order: only the tail end grows and shrinks, so a node never moves.
    std::deque<Node> m_nodes;
};
