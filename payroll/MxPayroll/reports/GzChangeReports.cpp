// The wage change summary and detail.
#include "GzChangeReports.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzItemSelectDlg.h"
#include "GzTableListDlg.h"
#include "GzWageReportHooks.h"
#include "MqGzDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace {

// The item columns of the chosen names: id and field type (0, 1, 8 as the
// item's iStyle, else 255; -1 and 255 for a name that is no item).
struct ChangeItem
{
    LONG lItemId;
    int iType;
};

std::vector<ChangeItem> ItemsOf(const std::vector<CString>& names)
{
    std::vector<ChangeItem> out;
    for (const CString& n : names) {
        const int style = GetItemStyleByName(n);
        out.push_back({GetItemIdByName(n), style == 0 || style == 1 || style == 8 ? style : 255});
    }
    return out;
}

CString SelectList(const std::vector<ChangeItem>& items, BOOL bLead)
{
    CString out;
    for (const ChangeItem& i : items) {
        CString c;
        c.Format(",GzData.F_%d", static_cast<int>(i.lItemId));
        out += c;
    }
    if (!bLead && !out.IsEmpty())
        out = CString(out.str().substr(1).c_str());
    return out;
}

GzChangeValue ValueOf(const char* text)
{
    GzChangeValue v;
    if (text && *text) {
        v.has = TRUE;
        v.text = text;
        v.value = gzrep::Amount(text);
    }
    return v;
}

// The summary: each department with paid persons in the previous month,
// the sums of its persons in each month.
int SummaryGroups(int m, const std::vector<ChangeItem>& items, std::vector<GzChangeGroup>& groups)
{
    CString sql;
    // Whether anyone was paid: a count, not the month's every row.
    sql.Format("SELECT COUNT(*) FROM GzData WHERE GzData.iMonth=%d and GzData.bStop=0", m - 1);
    {
        gzrep::CReportCells c;
        if (!c.Read(sql) || c.Rows() == 0 || std::atoi(c.Text(0, 0)) == 0)
            return 0;
    }
    sql.Format("SELECT GzDept.sDeptName,GzDept.lDeptId  FROM  GzDept WHERE GzDept.lDeptId IN( SELECT lDeptId FROM "
               "GzData WHERE iMonth=%d and bStop=0) ORDER by GzDept.lDeptId",
               m - 1);
    gzrep::CReportCells depts;
    if (!depts.Read(sql))
        return -1;
    if (items.empty() && depts.Rows() > 0)
        return -1;  // no item columns: nothing to read per department
    // Both months' rows of every department in one read (not two a
    // department), in person order within a department and month; the
    // items' cells follow the department and the month.
    sql.Format("SELECT GzData.lDeptId,GzData.iMonth%s FROM GzPerson,GzData WHERE GzPerson.lPersonId = "
               "GzData.lPersonId and GzData.iMonth>=%d and GzData.iMonth<=%d and GzData.bStop=0 ORDER by "
               "GzData.lDeptId,GzData.iMonth,GzPerson.lPersonId",
               SelectList(items, TRUE).GetString(), m - 1, m);
    gzrep::CReportCells cells;
    if (!cells.Read(sql))
        return -1;
    std::map<int, std::vector<int>> monthRows[2];  // department id -> its rows of the month
    for (int r = 0; r < cells.Rows(); ++r) {
        const int k = std::atoi(cells.Text(r, 1)) - (m - 1);
        if (k == 0 || k == 1)
            monthRows[k][std::atoi(cells.Text(r, 0))].push_back(r);
    }
    static const std::vector<int> kNone;
    const std::size_t n = items.size();
    for (int d = 0; d < depts.Rows(); ++d) {
        const int id = std::atoi(depts.Text(d, 1));
        const std::vector<int>* month[2];
        for (int k = 0; k < 2; ++k) {
            const auto it = monthRows[k].find(id);
            month[k] = it == monthRows[k].end() ? &kNone : &it->second;
        }
        // The item cells of a department's r-th row of a month; null past its rows.
        auto at = [&](int k, std::size_t r, std::size_t i) -> const char* {
            return r < month[k]->size() ? cells.At((*month[k])[r], static_cast<int>(i) + 2) : nullptr;
        };
        GzChangeGroup g;
        g.sName = depts.Text(d, 0);
        g.prev.assign(n, GzChangeValue());
        g.cur.assign(n, GzChangeValue());
        g.diffShown.assign(n, FALSE);
        for (std::size_t i = 0; i < n; ++i) {
            for (int k = 0; k < 2; ++k) {
                GzChangeValue& v = k ? g.cur[i] : g.prev[i];
                for (std::size_t r = 0; r < month[k]->size(); ++r)
                    if (const char* t = at(k, r, i); t && *t) {
                        gzrep::AddAmount(v.value, t);
                        v.has = TRUE;
                    }
            }
            // A difference where one of the months has a value among the
            // first rows, as many as the department has persons this month.
            for (std::size_t r = 0; r < month[1]->size() && !g.diffShown[i]; ++r) {
                const char* a = at(0, r, i);
                const char* b = at(1, r, i);
                g.diffShown[i] = (a && *a) || (b && *b);
            }
        }
        groups.push_back(std::move(g));
    }
    return 1;
}

// The detail: each person paid in the previous month, with the month's
// department and values; a stopped person or one without a row this month
// has no values this month.
int DetailGroups(int m, const std::vector<ChangeItem>& items, std::vector<GzChangeGroup>& groups)
{
    const CString select = SelectList(items, TRUE);
    CString sql;
    sql.Format("SELECT GzPerson.lPersonId,GzPerson.sPersonName,GzDept.sDeptName%s FROM GzPerson,GzData,GzDept WHERE "
               "GzPerson.lPersonId=GzData.lPersonId and GzData.lDeptId=GzDept.lDeptId and GzData.iMonth=%d and "
               "GzData.bStop=0 ORDER by GzPerson.lPersonId ",
               select.GetString(), m - 1);
    gzrep::CReportCells persons;
    if (!persons.Read(sql))
        return -1;
    if (persons.Rows() == 0)
        return 0;
    // The month's rows of every person in one read (not one a person), the
    // first of each person's rows as its own query found it.
    sql.Format("SELECT GzData.lPersonId,GzDept.sDeptName,GzData.bStop %s FROM GzData,GzDept WHERE GzData.iMonth=%d and "
               "GzDept.lDeptId=GzData.lDeptId",
               select.GetString(), m);
    gzrep::CReportCells now;
    if (!now.Read(sql))
        return -1;
    std::map<int, int> nowRow;  // person id -> its row in now
    for (int r = 0; r < now.Rows(); ++r)
        nowRow.emplace(std::atoi(now.Text(r, 0)), r);
    const std::size_t n = items.size();
    for (int p = 0; p < persons.Rows(); ++p) {
        GzChangeGroup g;
        g.sName = persons.Text(p, 1);
        g.sPrevDept = persons.Text(p, 2);
        g.diffShown.assign(n, TRUE);
        for (std::size_t i = 0; i < n; ++i)
            g.prev.push_back(ValueOf(persons.At(p, static_cast<int>(i) + 3)));
        g.cur.assign(n, GzChangeValue());
        const auto row = nowRow.find(std::atoi(persons.Text(p, 0)));
        if (row != nowRow.end()) {
            const int r = row->second;
            g.sCurDept = now.Text(r, 1);
            if (std::atoi(now.Text(r, 2)) == 0)
                for (std::size_t i = 0; i < n; ++i)
                    g.cur[i] = ValueOf(now.At(r, static_cast<int>(i) + 3));
        }
        groups.push_back(std::move(g));
    }
    return 1;
}

}  // namespace

// What the summary and the detail differ in.
struct GzChangeKind
{
    UINT nIDTemplate;
    const char* lpszCaption;
    std::vector<const char*> fixed;  // the fixed columns' captions
    BOOL bDeptColumn;                // a department column after the name
    int (*groups)(int m, const std::vector<ChangeItem>& items, std::vector<GzChangeGroup>& groups);
    const char* lpszCount;  // the count text
    int nCountX;
};

namespace {

const GzChangeKind kChangeSum = {IDD_GZ_CHANGESUM, "工资变动汇总表", {"部门", "月份"}, FALSE, SummaryGroups, "部门数:", 400};
const GzChangeKind kChangeDetail = {
    IDD_GZ_CHANGEDETAIL, "工资变动明细表", {"姓名", "部门", "月份"}, TRUE, DetailGroups, "人数:", 445};

// The rows of a group per mode: the previous month, this month, the
// difference.
enum ERowKind { kPrev,
                kCur,
                kDiff };
const std::vector<ERowKind> kModeRows[3] = {{kPrev, kCur, kDiff}, {kPrev, kCur}, {kDiff}};
const char* const kModes[3] = {"比较差额式", "比较式", "差额式"};

void EnsureTemplate(const GzChangeKind& k)
{
    static std::once_flag once[2];
    std::call_once(once[&k == &kChangeSum ? 0 : 1], [&k] {
        AddGzReportTemplate(k.nIDTemplate, k.lpszCaption,
                            {DlgLText("显示方式(&S):", -1, 120, 26, 50, 10),
                             DlgComboBox(IDC_GZ_CHANGE_MODE, 170, 24, 80, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)});
    });
}

}  // namespace

CGzChangeReportDlg::CGzChangeReportDlg(const GzChangeKind& kind, CWnd* pParent)
    : CGzReportDlg(kind.nIDTemplate, pParent), m_kind(kind)
{
    EnsureTemplate(kind);
}

CGzChangeReportDlg::~CGzChangeReportDlg() = default;

CGzChangeSumDlg::CGzChangeSumDlg(CWnd* pParent) : CGzChangeReportDlg(kChangeSum, pParent) {}

CGzChangeDetailDlg::CGzChangeDetailDlg(CWnd* pParent) : CGzChangeReportDlg(kChangeDetail, pParent) {}

void CGzChangeReportDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzReportDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_CHANGE_MODE, m_cbMode);
    DDX_CBString(pDX, IDC_GZ_CHANGE_MODE, m_strMode);
}

std::vector<CString> CGzChangeReportDlg::ChosenNames()
{
    if (CGzTableListDlg* list = OwningTableList(this)) {
        std::vector<CString> names;
        for (int i = 0; i < list->m_csaItemNames.GetSize(); ++i)
            names.push_back(list->m_csaItemNames[i]);
        return names;
    }
    return m_names;
}

BOOL CGzChangeReportDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_GZ_CHANGE_MODE && HIWORD(wParam) == CBN_SELCHANGE) {
        Build(m_cbMode.GetCurSel());
        return TRUE;
    }
    return CGzReportDlg::OnCommand(wParam, lParam);
}

void CGzChangeReportDlg::BuildReport()
{
    if (!m_bModesFilled) {
        m_bModesFilled = TRUE;
        for (const char* m : kModes)
            m_cbMode.AddString(m);
        m_cbMode.SetCurSel(1);
        m_pParentList = OwningTableList(this);
    }
    Build(m_cbMode.GetCurSel());
}

BOOL CGzChangeReportDlg::Build(int nMode)
{
    if (nMode < 0 || nMode > 2)
        nMode = 1;
    const std::vector<CString> names = ChosenNames();
    const std::vector<ChangeItem> items = ItemsOf(names);
    std::vector<GzReportColumn> columns;
    for (const char* f : m_kind.fixed)
        columns.push_back({f, 80, 0});
    const std::size_t fixed = columns.size();
    for (std::size_t i = 0; i < names.size(); ++i)
        columns.push_back({names[i], 80, items[i].iType, 38});
    PrepareReportGrid(columns, TRUE);
    std::vector<GzChangeGroup> groups;
    const int done = m_kind.groups(GetMonth(), items, groups);
    if (done == 0) {
        AfxMessageBox("无上月的数据!", MB_OK | MB_ICONINFORMATION);
        EndDialog(IDOK);
        return FALSE;
    }
    const std::vector<ERowKind>& rows = kModeRows[nMode];
    m_grid.SetRowCount(static_cast<LONG>(groups.size() * rows.size()));
    LONG r = 0;
    const LONG monthCol = static_cast<LONG>(fixed) - 1;
    for (const GzChangeGroup& g : groups) {
        for (std::size_t k = 0; k < rows.size(); ++k, ++r) {
            if (k == 0)
                m_grid.SetCellText(r, 0, g.sName);
            if (m_kind.bDeptColumn)
                m_grid.SetCellText(r, 1, rows[k] == kPrev ? g.sPrevDept : g.sCurDept);
            if (rows[k] == kDiff)
                m_grid.SetCellText(r, monthCol, "差额");
            else
                m_grid.SetCellNumber(r, monthCol, rows[k] == kPrev ? GetMonth() - 1 : GetMonth());
            for (std::size_t i = 0; i < items.size(); ++i) {
                const LONG col = static_cast<LONG>(fixed + i);
                if (rows[k] == kDiff) {
                    if (g.diffShown[i])
                        m_grid.SetCellNumber(r, col, (g.cur[i].value - g.prev[i].value).GetDouble());
                    continue;
                }
                const GzChangeValue& v = rows[k] == kPrev ? g.prev[i] : g.cur[i];
                if (!v.has)
                    continue;
                if (m_kind.bDeptColumn)
                    m_grid.SetCellText(r, col, v.text);  // the detail's values as read
                else
                    m_grid.SetCellNumber(r, col, v.value.GetDouble());
            }
        }
    }
    if (done < 0)
        return FALSE;  // the rows so far stay, the count text as it was
    m_lGroups = static_cast<LONG>(groups.size());
    CString count = m_kind.lpszCount;
    if (m_lGroups > 0)
        count.Format("%s %d", m_kind.lpszCount, static_cast<int>(m_lGroups));
    PaintLabel(m_kind.nCountX, count);
    return TRUE;
}

namespace {

template <class Choice>
BOOL ChooseItems(CGzTableListDlg& list)
{
    Choice dlg;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    list.TakeItemNames(dlg.GetItemNames());
    return TRUE;
}

}  // namespace

BOOL GzChangeSumFirst(CGzTableListDlg& list, GzTableHandOver&) { return ChooseItems<CGzChangeItemSelectDlg>(list); }

INT_PTR GzChangeSumReport(CGzTableListDlg&, const GzTableHandOver&)
{
    CGzChangeSumDlg w;
    return w.DoModal();
}

BOOL GzChangeDetailFirst(CGzTableListDlg& list, GzTableHandOver&)
{
    return ChooseItems<CGzChangeDetailItemSelectDlg>(list);
}

INT_PTR GzChangeDetailReport(CGzTableListDlg&, const GzTableHandOver&)
{
    CGzChangeDetailDlg w;
    return w.DoModal();
}
