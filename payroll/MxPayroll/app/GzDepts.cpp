// The wage set's departments read once.
#include "GzDepts.h"

#include <algorithm>
#include <cstring>

#include "GzGlobals.h"
#include "MqGzDB.h"
#include "MxCodePage.h"

namespace {

// What SUBSTR(code,1,n)=prefix gives on the engines: the first n characters
// of the code equal to the prefix without ASCII case.
bool SubstrEquals(std::string_view code, std::size_t n, std::string_view prefix)
{
    // Steps over n whole characters, or to the end of a shorter code. For prefix "01" and n = 2,
    // "0102" is cut to "01" and matches, while "0" stays "0" and does not.
    std::size_t at = 0;
    for (std::size_t k = 0; k < n && at < code.size(); ++k)
        at = mx::NextChar(code, at);
    return mx::CompareNoCase(code.substr(0, at), prefix) == 0;
}

}  // namespace

std::size_t CGzDepts::CharCount(std::string_view s)
{
    std::size_t n = 0;
    for (std::size_t at = 0; at < s.size(); at = mx::NextChar(s, at))
        ++n;
    return n;
}

BOOL CGzDepts::Read()
{
    // Everything is emptied before the query, so a failed read leaves no rows of an earlier one.
    // Pointers handed out before are invalid from here on.
    m_rows.clear();
    m_byCode.clear();
    m_children.clear();
    _GzDept** p = nullptr;
    LONG n = 0;
    if (!g_pGzDB || g_pGzDB->GzDept_GetInfo("", p, n) != 0)
        return FALSE;
    CMqGzDBRelease release(g_pGzDB, p);
    for (LONG i = 0; i < n; ++i) {
        m_rows.push_back(*p[i]);
        // Children are kept as indexes because m_rows may move its elements while it grows.
        m_children[p[i]->lLinkId].push_back(m_rows.size() - 1);
    }
    // Pointers are taken only now that m_rows is complete; a later push_back could leave them
    // dangling.
    for (const _GzDept& d : m_rows)
        m_byCode.push_back(&d);
    // The stable sort is what keeps equal codes in reading order.
    std::stable_sort(m_byCode.begin(), m_byCode.end(), [](const _GzDept* a, const _GzDept* b) {
        return mx::CompareNoCase(a->sDeptId, b->sDeptId) < 0;
    });
    return TRUE;
}

const _GzDept* CGzDepts::ById(LONG lDeptId) const
{
    for (const _GzDept& d : m_rows)
        if (d.lDeptId == lDeptId)
            return &d;
    return nullptr;
}

const _GzDept* CGzDepts::ByName(const char* lpszName) const
{
    if (!lpszName)
        return nullptr;
    for (const _GzDept& d : m_rows)
        if (std::strcmp(d.sDeptName, lpszName) == 0)
            return &d;
    return nullptr;
}

std::vector<const _GzDept*> CGzDepts::Children(LONG lDeptId) const
{
    std::vector<const _GzDept*> out;
    if (auto it = m_children.find(lDeptId); it != m_children.end())
        for (std::size_t i : it->second)
            out.push_back(&m_rows[i]);
    return out;
}

std::vector<const _GzDept*> CGzDepts::ChildrenInCodeOrder(LONG lDeptId) const
{
    std::vector<const _GzDept*> out;
    // Spares the walk over all the rows for a department that has no children.
    if (!HasChildren(lDeptId))
        return out;
    for (const _GzDept* d : m_byCode)
        if (d->lLinkId == lDeptId)
            out.push_back(d);
    return out;
}

void CGzDepts::Leaves(LONG lDeptId, bool bCodeOrder, std::vector<const _GzDept*>& out, int depth) const
{
    // In a loop of links every department has children, so none is ever added as a leaf and only
    // this limit stops the recursion.
    if (depth > 64)  // a loop of links ends here
        return;
    for (const _GzDept* d : bCodeOrder ? ChildrenInCodeOrder(lDeptId) : Children(lDeptId)) {
        if (HasChildren(d->lDeptId))
            Leaves(d->lDeptId, bCodeOrder, out, depth + 1);
        else
            out.push_back(d);
    }
}

std::vector<const _GzDept*> CGzDepts::Leaves(LONG lDeptId, bool bCodeOrder) const
{
    // The department asked about is not itself a candidate: one without children gives an empty
    // list.
    std::vector<const _GzDept*> out;
    Leaves(lDeptId, bCodeOrder, out, 0);
    return out;
}

std::vector<_GzDept> CGzDepts::Range(LONG lDeptId, int nMode) const
{
    std::vector<_GzDept> out;
    // Id 0 stands for the whole wage set and ignores nMode.
    if (lDeptId == 0)
        return m_rows;
    const _GzDept* self = ById(lDeptId);
    if (!self)
        return out;
    const std::string_view code(self->sDeptId);
    for (const _GzDept* d : m_byCode) {
        bool in = false;
        // With codes 01, 0101, 0102 and 02, asking for 01 gives 01, 0101 and 0102 in mode 0, and
        // 0101 and 0102 in mode 1. Mode 2 takes the range from the codes but decides what is a
        // leaf by lLinkId, so codes and links both matter.
        switch (nMode) {
        case 0: in = SubstrEquals(d->sDeptId, code.size(), code); break;
        case 1: in = SubstrEquals(d->sDeptId, code.size(), code) && mx::CompareNoCase(d->sDeptId, code) != 0; break;
        case 2: in = SubstrEquals(d->sDeptId, code.size(), code) && !HasChildren(d->lDeptId); break;
        default: in = d->lDeptId == lDeptId; break;
        }
        if (in)
            out.push_back(*d);
    }
    return out;
}

std::vector<_GzDept> CGzDepts::AtLength(int nLength, const _GzDept* pUnder) const
{
    std::vector<_GzDept> out;
    const std::string_view prefix = pUnder ? std::string_view(pUnder->sDeptId) : std::string_view();
    for (const _GzDept* d : m_byCode) {
        const std::string_view code(d->sDeptId);
        // A negative nLength switches this test off; 0 lets only empty codes through.
        if (nLength >= 0 && CharCount(code) != static_cast<std::size_t>(nLength))
            continue;
        // The size test comes first so that a code shorter than the prefix is dropped at once.
        // Under 01 with length 4, 0101 passes and 0201 fails; 01 itself is refused by the last
        // comparison even when any length is allowed.
        if (pUnder && (code.size() < prefix.size() || mx::CompareNoCase(code.substr(0, prefix.size()), prefix) != 0 ||
                       mx::CompareNoCase(code, prefix) == 0))
            continue;
        out.push_back(*d);
    }
    return out;
}
