// The department wage summary.
#include "GzDeptSumDlg.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "GzDeptLevelDlg.h"
#include "GzDepts.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzWageReportHooks.h"
#include "GzRights.h"
#include "MqGzDB.h"
#include "MxMessageBox.h"

namespace {

// The month's paid persons summed per department name.
struct NameSums
{
    LONG lCount = 0;
    std::vector<COleCurrency> sums;
    std::vector<BOOL> has;
};

// The wage set's departments read once, with what the summary asks of them.
class CDeptTree
{
public:
    CDeptTree() { m_depts.Read(); }
    bool HasChildren(LONG lDeptId) const { return lDeptId != 0 && m_depts.HasChildren(lDeptId); }
    // The name of a department of the wage set; nullptr for none.
    const char* NameOf(LONG lDeptId) const
    {
        const _GzDept* d = m_depts.ById(lDeptId);
        return d ? d->sDeptName : nullptr;
    }
    // The departments whose codes have `length` characters (any length for
    // -1), below `under` when given (its code begins theirs, itself
    // excepted), in code order: what "LENGTH(sDeptId)=n AND sDeptId LIKE
    // 'code%' AND sDeptId<>'code' ORDER BY sDeptId" reads.
    std::vector<_GzDept> AtLength(int length, const _GzDept* under) const { return m_depts.AtLength(length, under); }
    // The names a department's row counts: its leaves, or itself.
    std::set<CString> Counted(const _GzDept& d) const
    {
        std::set<CString> names;
        if (!HasChildren(d.lDeptId))
            names.insert(CString(d.sDeptName));
        else
            for (const _GzDept* leaf : m_depts.Leaves(d.lDeptId, true))
                names.insert(CString(leaf->sDeptName));
        return names;
    }

private:
    CGzDepts m_depts;
};

class CDeptSums
{
public:
    CDeptSums(const std::vector<gzrep::ReportItem>& items, int nMonth, const CDeptTree& tree) : m_nItems(items.size())
    {
        // One grouped read of the month: per department name the paid
        // persons, and per item the sum of its values exactly, as a whole
        // number of ten-thousandths (the currency's unit); a sum is NULL when
        // the item has no value there.
        CString columns;
        for (const gzrep::ReportItem& item : items) {
            CString c;
            c.Format("GzData.F_%d", static_cast<int>(item.lItemId));
            columns += "," + gzrep::ExactSum(c);
        }
        CString sql;
        // Grouped by department id, the persons of the wage set as a set (a
        // join of the month's rows with the staff table has no index to
        // use); the ids then count under their departments' names.
        sql.Format("SELECT GzData.lDeptId,COUNT(*)%s FROM GzData WHERE GzData.lAccountId=%d AND GzData.iMonth=%d AND "
                   "GzData.bStop=0 AND GzData.lPersonId IN(SELECT lPersonId FROM GzPerson WHERE lAccountId=%d) GROUP "
                   "BY GzData.lDeptId",
                   columns.GetString(), static_cast<int>(g_lWageSetId), nMonth, static_cast<int>(g_lWageSetId));
        gzrep::CReportCells c;
        m_bRead = c.Read(sql, TRUE);
        for (int r = 0; m_bRead && r < c.Rows(); ++r) {
            const char* name = tree.NameOf(std::atol(c.Text(r, 0)));
            if (!name)
                continue;  // a department of no row of the wage set
            NameSums& s = Of(name);
            s.lCount += std::atol(c.Text(r, 1));
            for (std::size_t i = 0; i < m_nItems; ++i) {
                const char* sum = c.At(r, 2 + static_cast<int>(i));
                if (!sum || !*sum)
                    continue;
                COleCurrency v;
                v.m_cur.int64 = std::strtoll(sum, nullptr, 10);
                s.sums[i] += v;
                s.has[i] = TRUE;
            }
        }
    }
    BOOL Read() const { return m_bRead; }
    // The persons of the named departments, each name once.
    void Add(const std::set<CString>& names, GzDeptSumLine& line) const
    {
        line.bRead = m_bRead;
        if (line.sums.size() != m_nItems) {
            line.sums.assign(m_nItems, COleCurrency());
            line.has.assign(m_nItems, FALSE);
        }
        if (!m_bRead)
            return;
        for (const CString& n : names) {
            auto it = m_byName.find(n);
            if (it == m_byName.end())
                continue;
            line.lCount += it->second.lCount;
            for (std::size_t i = 0; i < m_nItems; ++i) {
                line.sums[i] += it->second.sums[i];
                line.has[i] = line.has[i] || it->second.has[i];
            }
        }
    }

private:
    NameSums& Of(const CString& name)
    {
        NameSums& s = m_byName[name];
        if (s.sums.size() != m_nItems) {
            s.sums.assign(m_nItems, COleCurrency());
            s.has.assign(m_nItems, FALSE);
        }
        return s;
    }
    std::size_t m_nItems;
    BOOL m_bRead = FALSE;
    std::map<CString, NameSums> m_byName;
};

struct CBuild
{
    const CDeptSums& sums;
    const CDeptTree& tree;
    const std::vector<int>& lengths;  // code length of levels 1 to 5 (0: none)
    const bool* chosen;               // levels 1 to 5
    std::vector<GzDeptSumLine>& lines;

    void Line(const _GzDept& d)
    {
        GzDeptSumLine line;
        line.sName = d.sDeptName;
        sums.Add(tree.Counted(d), line);
        lines.push_back(std::move(line));
    }
    int NextLevel(int after) const
    {
        for (int n = after + 1; n <= 5; ++n)
            if (chosen[n - 1])
                return n;
        return 0;
    }
    // The departments of level n under p, each with the chosen levels
    // below it.
    void Expand(const _GzDept& p, int n)
    {
        if (n < 2 || !tree.HasChildren(p.lDeptId))
            return;
        const std::vector<_GzDept> below = tree.AtLength(lengths[n - 1], &p);
        for (const _GzDept& e : below) {
            Line(e);
            Expand(e, NextLevel(n));
        }
    }
};

}  // namespace

BOOL GzDeptSumLines(BYTE byLevelMask, int nMonth, std::vector<gzrep::ReportItem>& items,
                    std::vector<GzDeptSumLine>& lines)
{
    lines.clear();
    if (!g_pGzDB || !gzrep::ReadReportItems(gzrep::ItemKinds::MoneyAndInteger, items))
        return FALSE;
    bool chosen[5];
    for (int n = 1; n <= 5; ++n)
        chosen[n - 1] = (byLevelMask & GzDeptLevelBit(n)) != 0;
    const _GzAccountInfo* set = GetCurrentWageSet();
    const std::vector<int> digits = DeptLevels(set ? set->lDeptOrder : 0);
    std::vector<int> lengths(5, 0);
    for (int n = 0, sum = 0; n < 5 && n < static_cast<int>(digits.size()); ++n)
        lengths[static_cast<std::size_t>(n)] = sum += digits[static_cast<std::size_t>(n)];
    const CDeptTree tree;
    const CDeptSums sums(items, nMonth, tree);
    CBuild b{sums, tree, lengths, chosen, lines};
    const int top = b.NextLevel(0);
    // The top level's code length as GetDeptsAtLevel has it: the levels up
    // to it that the layout has; every department when it has none.
    std::vector<_GzDept> tops;
    if (top) {
        int length = 0;
        for (int n = 0; n < top && n < static_cast<int>(digits.size()); ++n)
            length += digits[static_cast<std::size_t>(n)];
        tops = tree.AtLength(length == 0 ? -1 : length, nullptr);
    }
    GzDeptSumLine total;
    total.sName = "合计";
    for (const _GzDept& d : tops) {
        b.Line(d);
        GzDeptSumLine part = lines.back();
        b.Expand(d, b.NextLevel(top));
        if (total.sums.empty()) {
            total.sums.assign(items.size(), COleCurrency());
            total.has.assign(items.size(), TRUE);
        }
        total.lCount += part.lCount;
        for (std::size_t i = 0; i < items.size(); ++i)
            total.sums[i] += part.sums[i];
    }
    if (total.sums.empty()) {
        total.sums.assign(items.size(), COleCurrency());
        total.has.assign(items.size(), TRUE);
    }
    total.bRead = sums.Read();
    lines.push_back(std::move(total));
    return TRUE;
}

namespace {

void EnsureTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] { AddGzReportTemplate(IDD_GZ_DEPTSUM, "部门工资汇总表"); });
}

}  // namespace

CGzDeptSumDlg::CGzDeptSumDlg(CWnd* pParent) : CGzReportDlg(IDD_GZ_DEPTSUM, pParent) { EnsureTemplate(); }

CGzDeptSumDlg::~CGzDeptSumDlg() = default;

BOOL CGzDeptSumDlg::OnInitDialog()
{
    BeginWaitCursor();
    const BOOL ok = CGzReportDlg::OnInitDialog();
    EndWaitCursor();
    return ok;
}

void CGzDeptSumDlg::BuildReport()
{
    BeginWaitCursor();
    Build();
    EndWaitCursor();
}

void CGzDeptSumDlg::Build()
{
    for (int n = 1; n <= 5; ++n)
        m_bLevel[n - 1] = (m_byLevelMask & GzDeptLevelBit(n)) != 0;
    std::vector<gzrep::ReportItem> items;
    std::vector<GzDeptSumLine> lines;
    if (!GzDeptSumLines(m_byLevelMask, GetMonth(), items, lines))
        return;  // the grid keeps what it showed
    std::vector<GzReportColumn> columns = {{"部门", 80, 0}, {"人数", 80, 1, 38}};
    for (const gzrep::ReportItem& item : items)
        columns.push_back({item.sName, GzItemColumnWidth(item.sName, item.lLength), item.iStyle});
    PrepareReportGrid(columns, TRUE);
    m_grid.SetRowCount(static_cast<LONG>(lines.size()));
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const GzDeptSumLine& line = lines[r];
        const LONG row = static_cast<LONG>(r);
        m_grid.SetCellText(row, 0, line.sName);
        if (!line.bRead)
            continue;
        m_grid.SetCellNumber(row, 1, static_cast<double>(line.lCount));
        for (std::size_t i = 0; i < items.size(); ++i)
            if (line.has[i])
                m_grid.SetCellNumber(row, static_cast<LONG>(i) + 2, line.sums[i].GetDouble());
    }
}

BOOL GzDeptSumFirst(CGzTableListDlg&, GzTableHandOver& handOver)
{
    CGzDeptLevelDlg dlg;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    handOver.byLevelMask = dlg.m_byLevelMask;
    return TRUE;
}

INT_PTR GzDeptSumReport(CGzTableListDlg&, const GzTableHandOver& handOver)
{
    CGzDeptSumDlg w;
    w.m_byLevelMask = handOver.byLevelMask;
    return w.DoModal();
}
