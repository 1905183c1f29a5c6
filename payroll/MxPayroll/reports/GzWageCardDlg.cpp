// The wage card and its person choice.
#include "GzWageCardDlg.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzRights.h"
#include "GzWageReportHooks.h"
#include "MqGzDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "OleDateTime.h"
#include "UiResource.h"

namespace {

// Turns a person choice into yearly wage cards. The choice dialog keeps its tree, department combo
// and two edits in step, checks on OK that number, name or department leads to a person, and runs
// a modal card with those values. The card fills its person combo once in BuildReport and rebuilds
// the grid through FillCard on each new selection. FillCard takes the month range from
// GzCardFirstMonth and the cell texts from GzWageCardRows, which adds exact currency values and
// formats afterwards.
constexpr char kAllDepts[] = "全体部门";
constexpr UINT kTreeImages = 1123;
// Item data ranges of the department tree: below 100000 a department id, from 100000 a person
// type, from 200000 a person. OnTreeSelChanged tells the levels apart by these limits alone, so a
// department id has to stay below 100000.
constexpr LONG kTypeData = 100000, kPersonData = 200000;

// The card's 15 captions and the bits that show them (bit 31 - n for
// month n, bits 18 and 17 for the average and the total).
const CString kCardCaptions[15] = {"项目", "一月", "二月", "三月", "四月", "五月", "六月", "七月",
                                   "八月", "九月", "十月", "十一月", "十二月", "月均", "年合计"};

// Both dialog constructors call this, since either dialog may be made first; the templates have to
// exist before DoModal looks them up by id.
void EnsureTemplates()
{
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_CARDSELECT;
        t.cx = 260;
        t.cy = 190;
        t.lpszCaption = "工资卡";
        t.items = {
            DlgLText("员工编号(&M)：", -1, 8, 10, 50, 10),
            DlgEditText(IDC_GZ_CARDSELECT_NUMBER, 60, 8, 70, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
            DlgLText("员工姓名(&N)：", -1, 8, 28, 50, 10),
            DlgEditText(IDC_GZ_CARDSELECT_NAME, 60, 26, 70, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
            DlgLText("部门名称(&D)：", -1, 8, 46, 50, 10),
            DlgComboBox(IDC_GZ_CARDSELECT_DEPT, 60, 44, 70, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgControl("", IDC_GZ_CARDSELECT_TREE, WC_TREEVIEW,
                       TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_VISIBLE |
                           WS_TABSTOP,
                       140, 8, 112, 174),
            DlgDefPushButton("确定(&Y)", IDOK, 16, 150, 50, 14),
            DlgPushButton("取消(&N)", IDCANCEL, 76, 150, 50, 14),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
        AddGzReportTemplate(IDD_GZ_WAGECARD, "工资卡",
                            {DlgLText("姓名(&N)：", -1, 120, 26, 36, 10),
                             DlgComboBox(IDC_GZ_WAGECARD_PERSON, 156, 24, 100, 160,
                                         CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)});
    });
}

// The average of a sum over n months, in cents half away from zero.
CString Average(const COleCurrency& sum, int n)
{
    // The sum counts ten-thousandths, so dividing by 100 n gives cents; half the divisor is added
    // to the magnitude, as integer division cuts toward zero. A sum of 0.05 over 2 months has q =
    // 500 and d = 200, (500 + 100) / 200 = 3, so 0.03, and -0.05 gives -0.03. n must not be 0,
    // which the caller ensures by count > 0.
    const long long q = sum.m_cur.int64, d = 100LL * n;
    const long long cents = q >= 0 ? (q + d / 2) / d : -((-q + d / 2) / d);
    COleCurrency c;
    c.m_cur.int64 = cents * 100;
    return gzrep::AmountText(c);
}

}  // namespace

int GzCardFirstMonth()
{
    const _GzAccountInfo* set = GetCurrentWageSet();
    if (!set)
        return 1;
    const COleDateTime created(set->dCreateTime);
    // 0 is no month but a signal: FillCard then shows the item names without month columns.
    if (created.GetYear() > g_nYear)
        return 0;
    return created.GetYear() == g_nYear ? created.GetMonth() : 1;
}

// Two reads make the card: the item list gives the rows and their column names, then one query
// gives all months of the person at once.
BOOL GzWageCardRows(LONG lPersonId, int nFirst, int nLast, std::vector<GzCardRow>& rows, BOOL& bValues)
{
    rows.clear();
    bValues = FALSE;
    _GzSetItemInfo** items = nullptr;
    LONG n = 0;
    if (!g_pGzDB || g_pGzDB->GzSetItem_GetInfo("", items, n) != 0)
        return FALSE;
    CString columns;
    for (LONG i = 0; i < n; ++i) {
        if (items[i]->iStyle == 0)
            continue;
        GzCardRow r;
        r.lItemId = items[i]->lItemId;
        r.sName = items[i]->sName;
        rows.push_back(r);
        CString c;
        // The column is appended in the same step as the row, so item i of rows is column i + 2 of
        // the query, after iMonth and bStop. Skipping an item for only one of the two would shift
        // the amounts.
        c.Format(",F_%d", static_cast<int>(r.lItemId));
        columns += c;
    }
    g_pGzDB->GzReleaseBuffer(items);
    // An nLast below nFirst is a valid call for no months: the rows come back with names only and
    // bValues stays FALSE.
    const int months = nLast >= nFirst ? nLast - nFirst + 1 : 0;
    for (GzCardRow& r : rows)
        r.months.assign(static_cast<std::size_t>(months), CString());
    if (months == 0 || rows.empty())
        return TRUE;
    CString sql;
    sql.Format("SELECT iMonth,bStop %s  FROM GzData WHERE iMonth >= %d AND iMonth <= %d AND lPersonId=%d ORDER by iMonth ",
               columns.GetString(), nFirst, nLast, static_cast<int>(lPersonId));
    gzrep::CReportCells c;
    if (!c.Read(sql))
        return TRUE;
    bValues = TRUE;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        GzCardRow& row = rows[i];
        COleCurrency sum;
        int count = 0;
        // next walks the result while m walks the calendar, which relies on the sort by iMonth and
        // on one row per month. With months 1 to 4 and rows for 1 and 3, month 2 finds the row of
        // month 3 waiting and leaves its cell empty, and month 3 then takes it.
        int next = 0;
        for (int m = nFirst; m <= nLast; ++m) {
            if (next >= c.Rows() || std::atoi(c.Text(next, 0)) != m)
                continue;  // no row of that month
            const int at = next++;
            if (std::atoi(c.Text(at, 1)) != 0)
                continue;  // stopped: nothing written
            const char* v = c.At(at, static_cast<int>(i) + 2);
            // NULL or empty is no value and not counted, while a stored 0 is written as 0.00 and
            // does count toward the average.
            if (!v || !*v)
                continue;
            const COleCurrency value(gzrep::Amount(v));
            row.months[static_cast<std::size_t>(m - nFirst)] = gzrep::AmountText(value);
            sum += value;
            ++count;
        }
        // A person with values in 2 of 12 months is averaged over 2. Without any value both texts
        // stay empty instead of showing 0.00.
        if (count > 0) {
            row.sTotal = gzrep::AmountText(sum);
            row.sAverage = Average(sum, count);
        }
    }
    return TRUE;
}

// ---- the person choice --------------------------------------------------------

CGzWageCardSelectDlg::CGzWageCardSelectDlg(CWnd* pParent) : CGzDialog(IDD_GZ_CARDSELECT, pParent)
{
    EnsureTemplates();
}

CGzWageCardSelectDlg::~CGzWageCardSelectDlg() = default;

void CGzWageCardSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_CARDSELECT_NUMBER, m_edNumber);
    DDX_Control(pDX, IDC_GZ_CARDSELECT_NAME, m_edName);
    DDX_Control(pDX, IDC_GZ_CARDSELECT_TREE, m_tree);
    DDX_Control(pDX, IDC_GZ_CARDSELECT_DEPT, m_cbDept);
    DDX_Text(pDX, IDC_GZ_CARDSELECT_NAME, m_strName);
    DDX_Text(pDX, IDC_GZ_CARDSELECT_NUMBER, m_strNumber);
}

BOOL CGzWageCardSelectDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    const int at = m_cbDept.AddString(kAllDepts);
    m_cbDept.SetItemData(at, 0);
    if (!FillDeptCombo(&m_cbDept))
        AfxMessageBox("装入部门信息到组合框失败！");
    if (!FillDeptTree(&m_tree, kAllDepts, 0, kTreeImages, TRUE, TRUE))
        AfxMessageBox("部门信息装入失败！");
    m_tree.SelectItem(m_tree.GetRootItem());
    return TRUE;
}

BOOL CGzWageCardSelectDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->idFrom == IDC_GZ_CARDSELECT_TREE && h->code == TVN_SELCHANGED) {
        OnTreeSelChanged(reinterpret_cast<const NMTREEVIEW*>(lParam)->itemNew.hItem);
        return TRUE;
    }
    return CGzDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CGzWageCardSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_GZ_CARDSELECT_DEPT && HIWORD(wParam) == CBN_SELCHANGE) {
        OnDeptChange();
        return TRUE;
    }
    return CGzDialog::OnCommand(wParam, lParam);
}

// Selects the first combo entry with that data; without a match the selection stays as it was.
// SetCurSel sends no CBN_SELCHANGE, so OnTreeSelChanged can call this without starting a loop
// between combo and tree.
void CGzWageCardSelectDlg::SelectDeptData(LONG lData)
{
    for (int i = 0; i < m_cbDept.GetCount(); ++i)
        if (static_cast<LONG>(m_cbDept.GetItemData(i)) == lData) {
            m_cbDept.SetCurSel(i);
            return;
        }
}

void CGzWageCardSelectDlg::OnTreeSelChanged(HTREEITEM h)
{
    if (!h)
        return;
    // Emptied for every node and refilled only for a person: OnOK looks at number and name before
    // the department, so a leftover name would win over a newly picked department.
    m_strName.Empty();
    m_strNumber.Empty();
    const LONG data = static_cast<LONG>(m_tree.GetItemData(h));
    if (data < kTypeData) {
        SelectDeptData(data);
    } else if (data < kPersonData) {
        if (HTREEITEM p = m_tree.GetParentItem(h))
            SelectDeptData(static_cast<LONG>(m_tree.GetItemData(p)));
    } else {
        // A person hangs below a type and the type below its department, so the department is two
        // levels up.
        HTREEITEM p = m_tree.GetParentItem(h);
        if (HTREEITEM g = p ? m_tree.GetParentItem(p) : nullptr)
            SelectDeptData(static_cast<LONG>(m_tree.GetItemData(g)));
        const CString label = m_tree.GetItemText(h);
        m_strName = GetLabelName(label);
        m_strNumber = GetLabelCode(label);
    }
    UpdateData(FALSE);
}

// Carries a combo choice to the tree. Selecting another tree item raises TVN_SELCHANGED, and
// OnTreeSelChanged then clears number and name, so the next OK works on the department.
void CGzWageCardSelectDlg::OnDeptChange()
{
    const int sel = m_cbDept.GetCurSel();
    if (sel < 0)
        return;
    m_lDeptId = static_cast<LONG>(m_cbDept.GetItemData(sel));
    // A department item first, then any item of that data.
    HTREEITEM h = nullptr;
    for (HTREEITEM i = m_tree.GetRootItem(); i && !h; i = m_tree.GetNextTreeItem(i))
        if (static_cast<LONG>(m_tree.GetItemData(i)) == m_lDeptId && m_lDeptId < kTypeData)
            h = i;
    if (!h)
        h = m_tree.GetRootItem() && static_cast<LONG>(m_tree.GetItemData(m_tree.GetRootItem())) == m_lDeptId
                ? m_tree.GetRootItem()
                : m_tree.FindItemData(static_cast<DWORD_PTR>(m_lDeptId));
    if (h)
        m_tree.SelectItem(h);
    m_tree.SetFocus();
}

// Leaves out the base OnOK, which would end the dialog. Number goes before name and name before
// department, the same precedence FillPersons uses, so the check here and the card agree on the
// person. deptId stays -1 when a number or name is used, which the card reads as no department.
void CGzWageCardSelectDlg::OnOK()
{
    UpdateData(TRUE);
    LONG deptId = -1;
    auto find = [](const char* column, const CString& value) -> int {
        _GzPerson** rows = nullptr;
        LONG n = 0;
        if (g_pGzDB->GzPerson_GetInfo(CString(column) + "=" + gzrep::Quoted(value), rows, n) != 0) {
            AfxMessageBox("DB_ERR!");
            return -1;
        }
        g_pGzDB->GzReleaseBuffer(rows);
        if (n < 1) {
            AfxMessageBox("不存在这个人!");
            return -1;
        }
        return 0;
    };
    if (!m_strNumber.IsEmpty()) {
        if (find("sPersonId", m_strNumber) != 0)
            return;
    } else if (!m_strName.IsEmpty()) {
        if (find("sPersonName", m_strName) != 0)
            return;
    } else {
        const int sel = m_cbDept.GetCurSel();
        deptId = sel >= 0 ? static_cast<LONG>(m_cbDept.GetItemData(sel)) : 0;
        _GzPerson* persons = nullptr;
        LONG count = 0;
        if (GetDeptPersons(deptId, persons, count) != 0)
            return;
        // The list only proves that the department has persons; the card reads it again in
        // FillPersons.
        delete[] persons;
        if (count < 1) {
            AfxMessageBox("本部门没有员工");
            return;
        }
    }
    CGzWageCardDlg card;
    card.m_strPersonName = m_strName;
    card.m_strPersonId = m_strNumber;
    card.m_lDeptId = deptId;
    card.DoModal();
}

// ---- the card ----------------------------------------------------------------------

CGzWageCardDlg::CGzWageCardDlg(CWnd* pParent) : CGzReportDlg(IDD_GZ_WAGECARD, pParent) { EnsureTemplates(); }

CGzWageCardDlg::~CGzWageCardDlg() = default;

void CGzWageCardDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzReportDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_WAGECARD_PERSON, m_cbPerson);
}

BOOL CGzWageCardDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_GZ_WAGECARD_PERSON && HIWORD(wParam) == CBN_SELCHANGE) {
        FillCard();
        return TRUE;
    }
    return CGzReportDlg::OnCommand(wParam, lParam);
}

void CGzWageCardDlg::BuildReport()
{
    // A second run would move the grid down another 18 units and reset the chosen person, so this
    // work is done once; later changes go through FillCard.
    if (m_bStarted)
        return;
    m_bStarted = TRUE;
    // The card paints two label lines: the grid starts below the second.
    CRect rc;
    m_grid.GetWindowRect(&rc);
    ScreenToClient(&rc);
    rc.top += 18;
    m_grid.MoveWindow(&rc);
    PaintText(270, 115, "年度:");
    PaintText(100, 130, "部门编号:");
    PaintText(400, 130, "姓名:");
    PaintText(100, 145, "部门:");
    PaintText(400, 145, "人员类别:");
    FillPersons();
    FillCard();
}

void CGzWageCardDlg::FillPersons()
{
    m_cbPerson.ResetContent();
    auto add = [this](LPCSTR name, LONG id) {
        const int at = m_cbPerson.AddString(name);
        m_cbPerson.SetItemData(at, static_cast<DWORD_PTR>(static_cast<ULONG>(id)));
    };
    if (m_strPersonId.IsEmpty() && m_strPersonName.IsEmpty() && m_lDeptId == -1) {
        AfxMessageBox("员工姓名,编号或部门，请至少填入一项。", MB_OK | MB_ICONERROR);
        return;
    }
    if (!m_strPersonId.IsEmpty() || !m_strPersonName.IsEmpty()) {
        // sPersonId is the number typed in the choice, while lPersonId is the key kept as item
        // data. If several persons share the name, the first row is the one offered.
        const CString where = m_strPersonId.IsEmpty() ? "sPersonName=" + gzrep::Quoted(m_strPersonName)
                                                      : "sPersonId=" + gzrep::Quoted(m_strPersonId);
        _GzPerson** rows = nullptr;
        LONG n = 0;
        if (g_pGzDB->GzPerson_GetInfo(where, rows, n) != 0) {
            AfxMessageBox("DB_ERR!");
            return;
        }
        if (n < 1)
            AfxMessageBox("不存在这个人或工资停发!");
        else
            add(rows[0]->sPersonName, rows[0]->lPersonId);
        g_pGzDB->GzReleaseBuffer(rows);
    } else {
        _GzPerson* persons = nullptr;
        LONG count = 0;
        if (GetDeptPersons(m_lDeptId, persons, count) == 0) {
            for (LONG i = 0; i < count; ++i)
                add(persons[i].sPersonName, persons[i].lPersonId);
            if (count < 1)
                AfxMessageBox("本部门没有员工或员工工资停发");
        }
        delete[] persons;
    }
    if (m_cbPerson.GetCount() > 0)
        m_cbPerson.SetCurSel(0);
}

void CGzWageCardDlg::FillCard()
{
    const int first = GzCardFirstMonth();
    DWORD mask = 0x80060000;
    // Month m sets bit 31 - m; the start mask holds the bits of the item name, the average and the
    // total. With first = 3 and g_nMonth = 5 that adds bits 28, 27 and 26, giving months = 3 and 6
    // grid columns. With first = 0 the loop begins past g_nMonth and adds none.
    for (int m = first > 0 ? first : g_nMonth + 1; m <= g_nMonth; ++m)
        mask |= 1u << (31 - m);
    SetGridTitleCellsMasked(&m_grid, kCardCaptions, 15, mask);
    const int months = first > 0 ? g_nMonth - first + 1 : 0;
    m_grid.SetOpFocus(TRUE);
    m_grid.SetColCount(months + 3);
    for (int c = 1; c < months + 3; ++c)
        m_grid.SetFieldType(c, 8);
    m_grid.SetOpFocus(FALSE);
    const int sel = m_cbPerson.GetCurSel();
    const LONG person = sel >= 0 ? static_cast<LONG>(m_cbPerson.GetItemData(sel)) : -1;
    std::vector<GzCardRow> rows;
    BOOL values = FALSE;
    // Without a first month the range is 1 to 0, which still returns the item names; without a
    // selected person the id -1 is asked for and the amounts are skipped below.
    GzWageCardRows(first > 0 && sel >= 0 ? person : -1, first > 0 ? first : 1, first > 0 ? g_nMonth : 0, rows, values);
    m_grid.SetRowCount(static_cast<LONG>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LONG r = static_cast<LONG>(i);
        m_grid.SetCellText(r, 0, rows[i].sName);
        m_grid.SetRowData(r, rows[i].lItemId);
        if (first <= 0 || sel < 0 || !values)
            continue;
        // Empty stays unwritten: an amount cell given "" would read 0.00.
        auto put = [&](int col, const CString& text) {
            if (!text.IsEmpty())
                m_grid.SetCellText(r, col, text);
        };
        for (int k = 0; k < months; ++k)
            put(k + 1, rows[i].months[static_cast<std::size_t>(k)]);
        put(months + 1, rows[i].sAverage);
        put(months + 2, rows[i].sTotal);
    }
    if (first <= 0 || sel < 0 || !values)
        return;
    CString text;
    text.Format("年度: %d", g_nYear);
    PaintText(270, 115, text);
    _GzPerson** p = nullptr;
    LONG n = 0;
    CString where;
    where.Format("lPersonId=%d", static_cast<int>(person));
    if (g_pGzDB->GzPerson_GetInfo(where, p, n) != 0 || n < 1) {
        g_pGzDB->GzReleaseBuffer(p);
        return;
    }
    // Copied because p[0] ends with the release, while the queries below still need its department
    // and type ids.
    const _GzPerson who = *p[0];
    g_pGzDB->GzReleaseBuffer(p);
    _GzDept** d = nullptr;
    _GzPersonTypeInfo** t = nullptr;
    LONG nd = 0, nt = 0;
    where.Format("lDeptId=%d", static_cast<int>(who.lDeptId));
    const BOOL deptRead = g_pGzDB->GzDept_GetInfo(where, d, nd) == 0 && nd > 0;
    where.Format("lTypeId=%d", static_cast<int>(who.lTypeId));
    const BOOL typeRead = g_pGzDB->GzPersonType_GetInfo(where, t, nt) == 0 && nt > 0;
    // None of the four texts is painted unless both reads found a row, so d[0] and t[0] exist
    // here.
    if (deptRead && typeRead) {
        text.Format("部门编号: %s", d[0]->sDeptId);
        PaintText(100, 130, text);
        text.Format("姓名: %s", who.sPersonName);
        PaintText(400, 130, text);
        text.Format("部门: %s", d[0]->sDeptName);
        PaintText(100, 145, text);
        text.Format("人员类别: %s", t[0]->sType);
        PaintText(400, 145, text);
    }
    g_pGzDB->GzReleaseBuffer(d);
    g_pGzDB->GzReleaseBuffer(t);
}

// Leaves the hand-over untouched and does not look at how the choice ended, since each card has
// already run inside it.
BOOL GzWageCardFirst(CGzTableListDlg&, GzTableHandOver&)
{
    CGzWageCardSelectDlg dlg;
    dlg.DoModal();
    return FALSE;  // the choice opens the cards itself
}
