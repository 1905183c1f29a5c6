// The framework's growable arrays that the system's code passes between
// modules: CStringArray of texts and CPtrArray of untyped pointers, with
// zero-based indexes. An index outside the array is a caller's fault; it is
// caught by an assertion, never read or written.
#pragma once

#include <cassert>
#include <vector>

#include "CString.h"
#include "MxWinTypes.h"

template <class T>
class CMxArray
{
public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_items.empty(); }
    // New elements are empty texts or null pointers.
    void SetSize(INT_PTR nNewSize)
    {
        assert(nNewSize >= 0);
        m_items.resize(static_cast<size_t>(nNewSize));
    }

    const T& GetAt(INT_PTR i) const { return m_items[Index(i)]; }
    T& ElementAt(INT_PTR i) { return m_items[Index(i)]; }
    void SetAt(INT_PTR i, const T& v) { m_items[Index(i)] = v; }
    const T& operator[](INT_PTR i) const { return GetAt(i); }
    T& operator[](INT_PTR i) { return ElementAt(i); }

    // The index of the new element.
    INT_PTR Add(const T& v)
    {
        m_items.push_back(v);
        return GetUpperBound();
    }
    // A position past the end grows the array to it first.
    void SetAtGrow(INT_PTR i, const T& v)
    {
        assert(i >= 0);
        if (i >= GetSize())
            SetSize(i + 1);
        m_items[static_cast<size_t>(i)] = v;
    }
    void InsertAt(INT_PTR i, const T& v, INT_PTR nCount = 1)
    {
        assert(i >= 0 && nCount >= 0);
        if (i > GetSize())
            SetSize(i);
        m_items.insert(m_items.begin() + i, static_cast<size_t>(nCount), v);
    }
    void RemoveAt(INT_PTR i, INT_PTR nCount = 1)
    {
        assert(i >= 0 && nCount >= 0 && i + nCount <= GetSize());
        m_items.erase(m_items.begin() + i, m_items.begin() + i + nCount);
    }
    void RemoveAll() { m_items.clear(); }
    // The index of the first appended element.
    INT_PTR Append(const CMxArray& other)
    {
        const INT_PTR first = GetSize();
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
        return first;
    }
    void Copy(const CMxArray& other) { m_items = other.m_items; }

    const T* GetData() const { return m_items.data(); }
    T* GetData() { return m_items.data(); }

private:
    size_t Index(INT_PTR i) const
    {
        assert(i >= 0 && i < GetSize());
        return static_cast<size_t>(i);
    }

    std::vector<T> m_items;
};

class CStringArray : public CMxArray<CString>
{
};

class CPtrArray : public CMxArray<void*>
{
};
