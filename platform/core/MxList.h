// CPtrList: a doubly linked list of pointers walked by POSITION, for callers
// that hand lists of records to one another. The list does not own what its
// entries point to.
#pragma once

#include "MxWinTypes.h"

// Keeps a doubly linked chain of heap nodes, each holding one untyped pointer, and hands out node
// addresses cast to POSITION as cursors. Insertions go through Link and removals through RemoveAt,
// so these two keep head, tail and count in step. A POSITION stays valid while other entries come
// and go, but dangles once its own entry is removed. A position passed in must be non-null and
// belong to this list.
struct __POSITION;
typedef __POSITION* POSITION;

class CPtrList
{
    struct Node
    {
        Node* pNext;
        Node* pPrev;
        void* data;
    };

public:
    explicit CPtrList(int /*nBlockSize*/ = 10) {}
    ~CPtrList() { RemoveAll(); }
    CPtrList(const CPtrList&) = delete;
    CPtrList& operator=(const CPtrList&) = delete;

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    void* GetHead() const { return m_pHead->data; }
    void* GetTail() const { return m_pTail->data; }
    POSITION AddHead(void* p) { return Link(nullptr, m_pHead, p); }
    POSITION AddTail(void* p) { return Link(m_pTail, nullptr, p); }
    void* RemoveHead()
    {
        void* p = m_pHead->data;
        RemoveAt(Pos(m_pHead));
        return p;
    }
    void* RemoveTail()
    {
        void* p = m_pTail->data;
        RemoveAt(Pos(m_pTail));
        return p;
    }
    void RemoveAll()
    {
        while (m_pHead)
            RemoveAt(Pos(m_pHead));
    }

    POSITION GetHeadPosition() const { return Pos(m_pHead); }
    POSITION GetTailPosition() const { return Pos(m_pTail); }
    // The entry at pos; pos moves to the next entry (null after the last).
    void*& GetNext(POSITION& pos) const
    {
        // The cursor moves on before the data is returned, so a caller that saved the old position
        // may then remove that entry without losing its place.
        Node* n = At(pos);
        pos = Pos(n->pNext);
        return n->data;
    }
    void*& GetPrev(POSITION& pos) const
    {
        Node* n = At(pos);
        pos = Pos(n->pPrev);
        return n->data;
    }
    void*& GetAt(POSITION pos) const { return At(pos)->data; }
    void SetAt(POSITION pos, void* p) { At(pos)->data = p; }
    // A missing neighbour means the list end itself is updated; removing the sole entry leaves
    // both ends null, which is what stops RemoveAll.
    void RemoveAt(POSITION pos)
    {
        Node* n = At(pos);
        (n->pPrev ? n->pPrev->pNext : m_pHead) = n->pNext;
        (n->pNext ? n->pNext->pPrev : m_pTail) = n->pPrev;
        delete n;
        --m_nCount;
    }
    POSITION InsertAfter(POSITION pos, void* p)
    {
        Node* n = At(pos);
        return Link(n, n->pNext, p);
    }
    POSITION InsertBefore(POSITION pos, void* p)
    {
        Node* n = At(pos);
        return Link(n->pPrev, n, p);
    }
    POSITION Find(void* p) const
    {
        for (Node* n = m_pHead; n; n = n->pNext)
            if (n->data == p)
                return Pos(n);
        return nullptr;
    }

private:
    static POSITION Pos(Node* n) { return reinterpret_cast<POSITION>(n); }
    static Node* At(POSITION pos) { return reinterpret_cast<Node*>(pos); }
    // pPrev and pNext must be adjacent, null standing for an end: on an empty list both are null
    // and the node becomes head and tail.
    POSITION Link(Node* pPrev, Node* pNext, void* p)
    {
        Node* n = new Node{pNext, pPrev, p};
        (pPrev ? pPrev->pNext : m_pHead) = n;
        (pNext ? pNext->pPrev : m_pTail) = n;
        ++m_nCount;
        return Pos(n);
    }

    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    int m_nCount = 0;
};
