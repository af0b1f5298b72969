// A doubly linked list of CObject pointers, walked by POSITION. It does not own the objects.
#pragma once

#include "platform/core/Object.h"

#include <memory>

class CObList : public CObject {
public:
    // The block size of the class library only tuned its allocations; it is accepted and unused.
    explicit CObList(int nBlockSize = 10);
    ~CObList() override;
    CObList(const CObList&) = delete;
    CObList& operator=(const CObList&) = delete;

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    CObject*& GetHead();
    CObject* GetHead() const;
    CObject*& GetTail();
    CObject* GetTail() const;

    POSITION AddHead(CObject* newElement);
    POSITION AddTail(CObject* newElement);
    CObject* RemoveHead();
    CObject* RemoveTail();
    void RemoveAll();

    POSITION GetHeadPosition() const;
    POSITION GetTailPosition() const;
    // Return the element at rPosition and move rPosition on (null past the end).
    CObject*& GetNext(POSITION& rPosition);
    CObject* GetNext(POSITION& rPosition) const;
    CObject*& GetPrev(POSITION& rPosition);
    CObject* GetPrev(POSITION& rPosition) const;

    CObject*& GetAt(POSITION position);
    CObject* GetAt(POSITION position) const;
    void SetAt(POSITION pos, CObject* newElement);
    void RemoveAt(POSITION position);

    POSITION InsertBefore(POSITION position, CObject* newElement);
    POSITION InsertAfter(POSITION position, CObject* newElement);

    // The first position at or after startAfter's successor holding searchValue; null if none.
    POSITION Find(CObject* searchValue, POSITION startAfter = nullptr) const;
    // The position of the index-th element from the head; null when out of range.
    POSITION FindIndex(int nIndex) const;

private:
    struct Node;
    static Node* AsNode(POSITION p);
    static POSITION AsPosition(Node* n);

    std::unique_ptr<Node> m_head;
    Node* m_tail = nullptr;
    int m_count = 0;
};
