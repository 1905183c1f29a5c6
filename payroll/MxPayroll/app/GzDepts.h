// The open wage set's departments read once: a fill that asks about many
// departments (names, children, leaves, the range below one, a level) makes
// one CGzDepts and answers from its rows, not a query of GzDept each. The
// rows are as they stood when read; the fill writes no department meanwhile.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "CString.h"
#include "MqGzRecords.h"

class CGzDepts
{
public:
    // Reads GzDept of the wage set through g_pGzDB; FALSE (no rows) on a
    // read error.
    BOOL Read();

    // The rows in the order the table gives them (as a read without ORDER
    // BY), and in code order (as ORDER BY sDeptId: the codes without ASCII
    // case, equal codes in reading order).
    const std::vector<_GzDept>& Rows() const { return m_rows; }
    const std::vector<const _GzDept*>& InCodeOrder() const { return m_byCode; }

    // The first row of the id, or of the name, in reading order; null for none.
    const _GzDept* ById(LONG lDeptId) const;
    const _GzDept* ByName(const char* lpszName) const;
    // TRUE when some department's lLinkId names the id.
    bool HasChildren(LONG lDeptId) const { return m_children.count(lDeptId) != 0; }
    // The departments whose lLinkId is the id, in reading order or in code order.
    std::vector<const _GzDept*> Children(LONG lDeptId) const;
    std::vector<const _GzDept*> ChildrenInCodeOrder(LONG lDeptId) const;
    // The leaves below a department by lLinkId, depth first, children in
    // reading order (bCodeOrder: in code order). A loop of links ends at
    // depth 64.
    std::vector<const _GzDept*> Leaves(LONG lDeptId, bool bCodeOrder = false) const;

    // What GetDeptRange answers: 0 every department in reading order; else
    // the department's code range (SUBSTR(sDeptId,1,<bytes of its code>)
    // equal to its code) in code order: mode 0 it and all below, 1 only
    // below, 2 the leaves (no department links to them) at or below, other
    // the department alone. None for an unknown id.
    std::vector<_GzDept> Range(LONG lDeptId, int nMode) const;
    // The departments whose codes have that many characters (-1: any), in
    // code order; with under, those whose codes begin with its code, itself
    // excepted.
    std::vector<_GzDept> AtLength(int nLength, const _GzDept* pUnder = nullptr) const;

    // Characters of a text in the system code page.
    static std::size_t CharCount(std::string_view s);

private:
    void Leaves(LONG lDeptId, bool bCodeOrder, std::vector<const _GzDept*>& out, int depth) const;

    std::vector<_GzDept> m_rows;
    std::vector<const _GzDept*> m_byCode;
    std::map<LONG, std::vector<std::size_t>> m_children;  // lLinkId -> rows, reading order
};
