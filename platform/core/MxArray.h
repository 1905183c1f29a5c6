// The framework's growable arrays that the system's code keeps records and
// texts in: CPtrArray (untyped pointers, owned by the caller) and
// CStringArray. Indexes are int as the system uses them; SetSize's grow step
// only reserves room ahead.
#pragma once

#include <cstddef>
#include <vector>

#include "CString.h"
#include "MxWinTypes.h"

template <class T>
class CMxArray
{
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_items.empty(); }
    // nGrowBy > 0 reserves that many entries past the new size.
    void SetSize(int nNewSize, int nGrowBy = -1)
    {
        if (nNewSize < 0)
            nNewSize = 0;
        if (nGrowBy > 0)
            m_items.reserve(static_cast<std::size_t>(nNewSize) + static_cast<std::size_t>(nGrowBy));
        m_items.resize(static_cast<std::size_t>(nNewSize));
    }
    const T& GetAt(int i) const { return m_items[static_cast<std::size_t>(i)]; }
    T& ElementAt(int i) { return m_items[static_cast<std::size_t>(i)]; }
    void SetAt(int i, const T& v) { m_items[static_cast<std::size_t>(i)] = v; }
    const T& operator[](int i) const { return GetAt(i); }
    T& operator[](int i) { return ElementAt(i); }
    // The index of the new entry.
    int Add(const T& v)
    {
        m_items.push_back(v);
        return GetUpperBound();
    }
    void InsertAt(int i, const T& v, int nCount = 1)
    {
        if (i < 0)
            i = 0;
        if (i > GetSize())
            m_items.resize(static_cast<std::size_t>(i));
        m_items.insert(m_items.begin() + i, static_cast<std::size_t>(nCount > 0 ? nCount : 0), v);
    }
    void RemoveAt(int i, int nCount = 1)
    {
        if (i < 0 || i >= GetSize() || nCount <= 0)
            return;
        const int end = i + nCount > GetSize() ? GetSize() : i + nCount;
        m_items.erase(m_items.begin() + i, m_items.begin() + end);
    }
    void RemoveAll() { m_items.clear(); }
    void FreeExtra() { m_items.shrink_to_fit(); }

private:
    std::vector<T> m_items;
};

class CPtrArray : public CMxArray<void*>
{
};

class CStringArray : public CMxArray<CString>
{
};
