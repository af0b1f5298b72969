/*
 * Implements the list as a chain of heap nodes whose addresses serve as positions. Nodes are
 * relinked but never moved, so a position stays valid until its own node is removed. Removals all
 * end in RemoveAt, while insertions end in AddHead, AddTail or the middle case of InsertAfter;
 * these keep the head, tail and count in step. In an empty list both ends are null.
 */
#include "platform/core/ObList.h"

#include <cassert>

// Each node is owned by its predecessor's next pointer (the head by the list); prev is the
// non-owning back link.
struct CObList::Node : __POSITION {
    CObject* element = nullptr;
    std::unique_ptr<Node> next;
    Node* prev = nullptr;
};


// The cast is unchecked: a position must come from such a list and its node must still exist. Null
// stays null.
CObList::Node* CObList::AsNode(POSITION p)
{
    return static_cast<Node*>(p);
}

POSITION CObList::AsPosition(Node* n)
{
    return n;
}

CObList::CObList(int) {}

CObList::~CObList()
{
    // Left to the member's destructor, the chain would be freed recursively, one nested call per
    // node.
    RemoveAll();
}

// Returns a reference into the node, so the caller can replace the stored pointer. The list must
// not be empty; the assert is gone when NDEBUG is defined.
CObject*& CObList::GetHead()
{
    assert(m_head);
    return m_head->element;
}

CObject* CObList::GetHead() const
{
    assert(m_head);
    return m_head->element;
}

CObject*& CObList::GetTail()
{
    assert(m_tail);
    return m_tail->element;
}

CObject* CObList::GetTail() const
{
    assert(m_tail);
    return m_tail->element;
}

POSITION CObList::AddHead(CObject* newElement)
{
    auto node = std::make_unique<Node>();
    node->element = newElement;
    Node* raw = node.get();
    // The old head gets its back link before m_head is moved from. In an empty list the new node
    // is the tail as well.
    if (m_head)
        m_head->prev = raw;
    else
        m_tail = raw;
    node->next = std::move(m_head);
    m_head = std::move(node);
    ++m_count;
    return AsPosition(raw);
}

POSITION CObList::AddTail(CObject* newElement)
{
    // AddHead sets both ends for the first element.
    if (!m_tail)
        return AddHead(newElement);
    auto node = std::make_unique<Node>();
    node->element = newElement;
    node->prev = m_tail;
    Node* raw = node.get();
    // The old tail takes ownership before m_tail moves on to the new node.
    m_tail->next = std::move(node);
    m_tail = raw;
    ++m_count;
    return AsPosition(raw);
}

CObject* CObList::RemoveHead()
{
    assert(m_head);
    // Read first, because RemoveAt destroys the node.
    CObject* element = m_head->element;
    RemoveAt(AsPosition(m_head.get()));
    return element;
}

CObject* CObList::RemoveTail()
{
    assert(m_tail);
    CObject* element = m_tail->element;
    RemoveAt(AsPosition(m_tail));
    return element;
}

void CObList::RemoveAll()
{
    // Unlink from the tail so that no long chain of owned nodes is destroyed recursively.
    while (m_tail)
        RemoveAt(AsPosition(m_tail));
}

POSITION CObList::GetHeadPosition() const
{
    return AsPosition(m_head.get());
}

POSITION CObList::GetTailPosition() const
{
    return AsPosition(m_tail);
}

// The position must not be null. It has already moved on when the element is returned, so the
// caller may remove the node just visited, using a saved copy of its position, and continue the
// walk.
CObject*& CObList::GetNext(POSITION& rPosition)
{
    Node* n = AsNode(rPosition);
    rPosition = AsPosition(n->next.get());
    return n->element;
}

CObject* CObList::GetNext(POSITION& rPosition) const
{
    Node* n = AsNode(rPosition);
    rPosition = AsPosition(n->next.get());
    return n->element;
}

CObject*& CObList::GetPrev(POSITION& rPosition)
{
    Node* n = AsNode(rPosition);
    // The head has no predecessor, so a backward walk ends with null here.
    rPosition = AsPosition(n->prev);
    return n->element;
}

CObject* CObList::GetPrev(POSITION& rPosition) const
{
    Node* n = AsNode(rPosition);
    rPosition = AsPosition(n->prev);
    return n->element;
}

CObject*& CObList::GetAt(POSITION position)
{
    return AsNode(position)->element;
}

CObject* CObList::GetAt(POSITION position) const
{
    return AsNode(position)->element;
}

void CObList::SetAt(POSITION pos, CObject* newElement)
{
    AsNode(pos)->element = newElement;
}

void CObList::RemoveAt(POSITION position)
{
    Node* n = AsNode(position);
    assert(n);
    Node* prev = n->prev;
    // Taking the successor out first keeps the rest of the chain alive when n dies. Removing B
    // from A, B, C sets C's back link to A, then A's next to C, which frees B; n must not be used
    // after that.
    std::unique_ptr<Node> next = std::move(n->next);
    if (next)
        next->prev = prev;
    else
        m_tail = prev;
    // The owner of n takes n's successor, which destroys n.
    if (prev)
        prev->next = std::move(next);
    else
        m_head = std::move(next);
    --m_count;
}

// A null position inserts at the head.
POSITION CObList::InsertBefore(POSITION position, CObject* newElement)
{
    Node* n = AsNode(position);
    if (!n || n == m_head.get())
        return AddHead(newElement);
    // Since n is not the head, its predecessor exists.
    return InsertAfter(AsPosition(n->prev), newElement);
}

// A null position appends at the tail.
POSITION CObList::InsertAfter(POSITION position, CObject* newElement)
{
    Node* n = AsNode(position);
    if (!n || n == m_tail)
        return AddTail(newElement);
    auto node = std::make_unique<Node>();
    node->element = newElement;
    node->prev = n;
    node->next = std::move(n->next);
    // The tail case has returned above, so there is a successor to link back.
    node->next->prev = node.get();
    Node* raw = node.get();
    n->next = std::move(node);
    ++m_count;
    return AsPosition(raw);
}

// The search leaves out startAfter itself, so passing each result back in finds all duplicates in
// turn. Starting after the tail gives null.
POSITION CObList::Find(CObject* searchValue, POSITION startAfter) const
{
    Node* n = startAfter ? AsNode(startAfter)->next.get() : m_head.get();
    for (; n; n = n->next.get()) {
        if (n->element == searchValue)
            return AsPosition(n);
    }
    return nullptr;
}

// Walks from the head, so the cost grows with the index; the range check keeps the walk from
// running off the end.
POSITION CObList::FindIndex(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_count)
        return nullptr;
    Node* n = m_head.get();
    while (nIndex-- > 0)
        n = n->next.get();
    return AsPosition(n);
}
