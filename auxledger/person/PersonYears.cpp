// 个人往来帐龄分析 and its conditions: the aging engine's rows and summary in
// the grid, the periods' editor and their write on OK.
#include "PersonYears.h"

#include <cstdlib>

#include "AssistantWindows.h"
#include "AuxLists.h"
#include "BaseCommands.h"
#include "BookWindows.h"
#include "ClearLines.h"
#include "Dialog.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "PersonClear.h"
#include "SmallPickers.h"
#include "UiResource.h"

using namespace mx::assistant;

namespace {

using W = AssistantWindow;

constexpr int kGridEventEdited = 1;
constexpr int kGridEventSelectCell = 7;
const char kCaption[] = "个人往来帐龄分析";

const CToolBarInfo kBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};
const CAuxLabel kLabels[] = {{1006}, {1007}, {1008}};

const CAuxLedgerRow kRow{CBookRow{kCaption, 527, kPersonParty.aging, kBar, 8, nullptr, 0, 0, 8001, 0, false, nullptr, 0},
                         192,
                         kLabels,
                         3,
                         1010,
                         kCaption,
                         2,
                         false,
                         nullptr,
                         nullptr,
                         0,
                         nullptr,
                         0,
                         W::PersonYears,
                         ERight::None};

void RegisterTemplates()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const CAuxTemplateLabel labels[] = {
        {1006, "", 20, 70}, {1007, "", 230, 70}, {1008, "", 380, 70}, {1010, kCaption, 200, 34}};
    RegisterLedgerTemplate(527, kCaption, nullptr, 0, labels, 4);
    DLGTEMPLATEDATA d;
    d.nID = CPersonYearsQueryDlg::IDD;
    d.cx = 300;
    d.cy = 170;
    d.lpszCaption = "个人往来帐龄分析条件";
    using Q = CPersonYearsQueryDlg;
    d.items = {DlgLText("指定科目", -1, 10, 12, 36, 10),
               DlgComboBox(Q::IDC_SUBJECT, 50, 10, 110, 140, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
               DlgLText("截止月份", -1, 10, 32, 36, 10),
               DlgEditText(Q::IDC_DATE, 50, 30, 90, 13),
               DlgPushButton("DATE", Q::IDC_DATE_PICK, 142, 30, 18, 13),
               DlgCheckBox("外币帐龄分析", Q::IDC_FOREIGN, 10, 52, 70, 10),
               DlgLText("外币币种", -1, 10, 70, 36, 10),
               DlgComboBox(Q::IDC_CURRENCY, 50, 68, 110, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
               DlgAutoRadio("按所有往来明细分析", Q::IDC_ALL, 10, 92, 100, 10, WS_GROUP),
               DlgAutoRadio("按未两清往来明细分析", Q::IDC_UNCLEARED, 10, 108, 110, 10),
               DlgGroupBox("", 8001, 170, 6, 124, 130),
               DlgControl("", Q::IDC_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 174, 14, 116, 118),
               DlgDefPushButton("确定", IDOK, 90, 146, 44, 14),
               DlgPushButton("取消", IDCANCEL, 160, 146, 44, 14)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

CString CodeInside(const CString& entry)
{
    CString code;
    CGetData::GetCode_Include(entry, code);
    return code;
}

}  // namespace

// ---- 个人往来帐龄分析条件 ----

BEGIN_EVENTSINK_MAP(CPersonYearsQueryDlg, CBookQueryDialog)
ON_EVENT(CPersonYearsQueryDlg, 8310, kGridEventEdited, OnAgeCellEdited, VTS_I4 VTS_I4 VTS_BSTR)
ON_EVENT(CPersonYearsQueryDlg, 8310, kGridEventSelectCell, OnAgeCellSelected, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CPersonYearsQueryDlg::CPersonYearsQueryDlg(CWnd* pParent) : CBookQueryDialog(IDD, pParent) { RegisterTemplates(); }

void CPersonYearsQueryDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRID, m_grid);
}

void CPersonYearsQueryDlg::FillPeriods()
{
    m_labels = AgeLabels(m_edited);
    m_grid.SetRowCount(kAgeBuckets);
    for (int i = 0; i < kAgeBuckets; ++i) {
        m_grid.SetCellText(i, 0, m_labels[static_cast<size_t>(i)]);
        CString days;
        if (i < kAgePeriods)
            days.Format("%ld", static_cast<long>(m_edited[static_cast<size_t>(i)]));
        m_grid.SetCellText(i, 1, days);
    }
}

void CPersonYearsQueryDlg::FillCurrency()
{
    SendDlgItemMessage(IDC_CURRENCY, CB_RESETCONTENT);
    const LRESULT sel = SendDlgItemMessage(IDC_SUBJECT, CB_GETCURSEL);
    m_lCodeId = sel >= 0 ? static_cast<LONG>(SendDlgItemMessage(IDC_SUBJECT, CB_GETITEMDATA, static_cast<WPARAM>(sel)))
                         : 0;
    CString sql;
    sql.Format("SELECT y.sExchName FROM Code c JOIN Cyrency y ON y.byExchId = c.byExchId WHERE c.lId = %ld",
               static_cast<long>(m_lCodeId));
    CMqCwRows rows;
    const bool currency = ClearQuery(g_pDB, sql, rows) && !rows.empty() && !rows[0].empty();
    SendDlgItemMessage(IDC_CURRENCY, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(currency ? CString(rows[0][0].c_str()).Trim().GetString() : "无"));
    SendDlgItemMessage(IDC_CURRENCY, CB_SETCURSEL, 0);
    if (!currency)
        CheckDlgButton(IDC_FOREIGN, BST_UNCHECKED);
    GetDlgItem(IDC_FOREIGN)->EnableWindow(currency ? TRUE : FALSE);
    GetDlgItem(IDC_CURRENCY)->EnableWindow(currency && IsDlgButtonChecked(IDC_FOREIGN) == BST_CHECKED ? TRUE : FALSE);
}

BOOL CPersonYearsQueryDlg::OnInitDialog()
{
    CBookQueryDialog::OnInitDialog();
    if (!FillPersonLineSubjects(GetDlgItem(IDC_SUBJECT)->m_hWnd)) {
        MessageBox("没有查到符合要求的科目。", "个人往来帐龄分析条件", MB_OK | MB_ICONINFORMATION);
        MessageBox("没有数据,不能查", "个人往来帐龄分析条件", MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    const LRESULT at = SendDlgItemMessage(IDC_SUBJECT, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(m_strSubject.GetString()));
    SendDlgItemMessage(IDC_SUBJECT, CB_SETCURSEL, static_cast<WPARAM>(at >= 0 ? at : 0));
    // The local date at every opening.
    SetDlgItemText(IDC_DATE, COleDateTime::GetCurrentTime().Format("%Y.%m.%d"));
    CheckDlgButton(IDC_FOREIGN, m_bForeignAging ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(IDC_ALL, IDC_UNCLEARED, m_nAgingScope ? IDC_UNCLEARED : IDC_ALL);
    // The periods as stored (repaired when they are not five), edited here
    // and written on OK.
    CString error;
    if (ReadAgePeriods(g_pDB, kPersonParty, m_lengths, &error))
        m_edited = m_lengths;
    else
        MessageBox(error, "个人往来帐龄分析条件", MB_OK | MB_ICONINFORMATION);
    m_grid.Operate(1);
    m_grid.SetColCount(0);
    m_grid.SetRowCount(0);
    m_grid.SetOpFocus(TRUE);
    m_grid.SetColCount(2);
    LONG col = -1, x = 0;
    CMxGridControl::AddCol(&m_grid, "帐龄区间", col, x, 97, -1);
    CMxGridControl::AddCol(&m_grid, "天数", col, x, 57, -1);
    m_grid.SetOpFocus(FALSE);
    m_grid.SetFixedColCount(1);
    m_grid.SetColWidthFixed(TRUE);
    m_grid.SetReadOnly(TRUE);
    FillPeriods();
    FillCurrency();
    return TRUE;
}

void CPersonYearsQueryDlg::OnAgeCellSelected(LONG nRow, LONG nCol)
{
    m_grid.SetReadOnly(nCol == 1 && nRow >= 0 && nRow < kAgePeriods ? FALSE : TRUE);
}

void CPersonYearsQueryDlg::OnAgeCellEdited(LONG nRow, LONG nCol, LPCSTR lpszText)
{
    if (m_bRefusing)
        return;
    if (nCol != 1 || nRow < 0 || nRow >= kAgePeriods) {
        FillPeriods();
        return;
    }
    // Whole days; any other text counts as none.
    CString text(lpszText ? lpszText : "");
    text.Trim();
    char* end = nullptr;
    const double d = std::strtod(text.GetString(), &end);
    const bool whole = !text.IsEmpty() && end && *end == 0 && d == static_cast<double>(static_cast<long>(d));
    const long v = whole ? static_cast<long>(d) : 0;
    const CString error = AgeEntryError(m_edited, static_cast<int>(nRow), v);
    if (!error.IsEmpty()) {
        // The cell shows its stored days again before the message, whose
        // focus change may commit the cell's editor once more.
        m_bRefusing = true;
        m_grid.SetReadOnly(TRUE);
        FillPeriods();
        MessageBox(error, "个人往来帐龄分析条件", MB_OK | MB_ICONINFORMATION);
        m_grid.SetFocusToCell(nRow, 1);
        m_bRefusing = false;
        return;
    }
    m_edited[static_cast<size_t>(nRow)] = v;
    FillPeriods();
}

BOOL CPersonYearsQueryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == CBN_SELCHANGE && id == IDC_SUBJECT) {
        FillCurrency();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && id == IDC_FOREIGN) {
        GetDlgItem(IDC_CURRENCY)->EnableWindow(IsDlgButtonChecked(IDC_FOREIGN) == BST_CHECKED ? TRUE : FALSE);
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && id == IDC_DATE_PICK) {
        CRect rc;
        GetDlgItem(IDC_DATE_PICK)->GetWindowRect(&rc);
        CDlgMscal dlg(rc, this);
        CString text;
        GetDlgItemText(IDC_DATE, text);
        if (!ParseBookDate(text, dlg.m_dtDate))
            dlg.m_dtDate = COleDateTime::GetCurrentTime();
        if (dlg.DoModal() == IDOK)
            SetDlgItemText(IDC_DATE, dlg.m_dtDate.Format("%Y.%m.%d"));
        return TRUE;
    }
    return CBookQueryDialog::OnCommand(wParam, lParam);
}

void CPersonYearsQueryDlg::OnOK()
{
    const LRESULT sel = SendDlgItemMessage(IDC_SUBJECT, CB_GETCURSEL);
    if (sel < 0)
        return;
    CString date;
    GetDlgItemText(IDC_DATE, date);
    date.Trim();
    COleDateTime end;
    if (!ParseBookDate(date, end)) {
        MessageBox("请输入合法的日期", "个人往来帐龄分析条件", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_edited != m_lengths) {
        CString error;
        if (!WriteAgePeriods(g_pDB, kPersonParty, m_edited, &error)) {
            MessageBox(error, "个人往来帐龄分析条件", MB_OK | MB_ICONINFORMATION);
            return;
        }
        m_lengths = m_edited;
    }
    char text[256] = {};
    SendDlgItemMessage(IDC_SUBJECT, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text));
    m_strSubject = text;
    m_strCode = CodeInside(m_strSubject);
    m_lCodeId = static_cast<LONG>(SendDlgItemMessage(IDC_SUBJECT, CB_GETITEMDATA, static_cast<WPARAM>(sel)));
    m_strEndDate = date;
    m_dtEnd = end;
    m_bForeignAging = IsDlgButtonChecked(IDC_FOREIGN) == BST_CHECKED ? TRUE : FALSE;
    GetDlgItemText(IDC_CURRENCY, m_strCurrency);
    m_nAgingScope = IsDlgButtonChecked(IDC_UNCLEARED) == BST_CHECKED ? 1 : 0;
    m_labels = AgeLabels(m_lengths);
    EndDialog(IDOK);
}

// ---- 个人往来帐龄分析 ----

CPersonYearsResultDlg::CPersonYearsResultDlg(CWnd* pParent) : CAuxLedgerWindow(kRow, pParent) { RegisterTemplates(); }

CPersonYearsResultDlg::~CPersonYearsResultDlg() = default;

BOOL CPersonYearsResultDlg::OnCommandQuery()
{
    if (!m_pQuery)
        m_pQuery = std::make_unique<CPersonYearsQueryDlg>(nullptr);
    return m_pQuery->DoModal() == IDOK ? TRUE : FALSE;
}

void CPersonYearsResultDlg::Refresh()
{
    m_result = CAgingResult();
    if (!m_pQuery)
        return;
    const CPersonYearsQueryDlg& q = *m_pQuery;
    const bool foreign = q.m_bForeignAging != FALSE;
    // The header: 部门, 姓名, the balance (and the foreign one), six buckets.
    m_grid.Operate(0);
    m_grid.SetColCount(0);
    m_grid.SetRowCount(0);
    m_grid.SetReadOnly(TRUE);
    m_grid.SetRowSelectFlag(TRUE);
    m_grid.SetOpFocus(TRUE);
    m_grid.SetColCount(foreign ? 10 : 9);
    LONG col = -1, x = 0;
    CMxGridControl::AddCol(&m_grid, "部门", col, x, 120, -1);
    CMxGridControl::AddCol(&m_grid, "姓名", col, x, 70, -1);
    CMxGridControl::AddCol(&m_grid, foreign ? "折合本位币余额" : "余额", col, x, 100, 0);
    if (foreign)
        CMxGridControl::AddCol(&m_grid, "外币余额", col, x, 100, 0);
    for (const CString& label : q.m_labels)
        CMxGridControl::AddCol(&m_grid, label, col, x, 120, 0);
    m_grid.SetOpFocus(FALSE);
    if (!mx::books::SelectAccountSet())
        return;
    CAgingQuery a;
    a.lCodeId = q.m_lCodeId;
    a.cutoff = q.m_dtEnd;
    a.lengths = q.m_lengths;
    a.bForeign = foreign;
    a.bUnclearedOnly = q.m_nAgingScope == 1;
    if (!RunAging(g_pDB, kPersonParty, a, m_result)) {
        BookMessage(this, "读取数据失败");
        return;
    }
    const LONG first = foreign ? 4 : 3;
    LONG r = 0;
    for (const CAgingRow& row : m_result.rows) {
        m_grid.SetRowCount(r + 1);
        CString dept, person;
        CGetData::GetDeptName(g_lpszMqZwDBName, row.keys[0], dept);
        CGetData::GetPersonName(g_lpszMqZwDBName, row.keys[1], person);
        m_grid.SetCellText(r, 0, dept);
        m_grid.SetCellText(r, 1, person);
        if (foreign) {
            if (row.mHome)
                SetMoneyCell(m_grid, r, 2, *row.mHome);
            SetMoneyCell(m_grid, r, 3, row.mBalance);
        } else {
            SetMoneyCell(m_grid, r, 2, row.mBalance);
        }
        for (int b = 0; b < kAgeBuckets; ++b)
            SetMoneyCell(m_grid, r, first + b, row.buckets[static_cast<size_t>(b)]);
        ++r;
    }
    // 人数, 合计, 百分比(%).
    const LONG persons = r, totals = r + 1, shares = r + 2;
    m_grid.SetRowCount(r + 3);
    for (LONG s : {persons, totals, shares})
        m_grid.SetRowBackColor(s, static_cast<LONG>(kUnpostedRow));
    m_grid.SetCellText(persons, 1, "人数");
    m_grid.SetCellText(totals, 1, "合计");
    m_grid.SetCellText(shares, 1, "百分比(%)");
    if (m_result.rows.empty())
        return;
    CString n;
    n.Format("%d", static_cast<int>(m_result.rows.size()));
    m_grid.SetCellText(persons, 2, n);
    if (foreign && m_result.mHome)
        SetMoneyCell(m_grid, totals, 2, *m_result.mHome);
    SetMoneyCell(m_grid, totals, first - 1, m_result.mBalance);
    for (int b = 0; b < kAgeBuckets; ++b) {
        const size_t i = static_cast<size_t>(b);
        if (m_result.counts[i]) {
            n.Format("%d", m_result.counts[i]);
            m_grid.SetCellText(persons, first + b, n);
        }
        SetMoneyCell(m_grid, totals, first + b, m_result.totals[i]);
        if (m_result.shares[i]) {
            n.Format("%.2f", *m_result.shares[i]);
            m_grid.SetCellText(shares, first + b, n);
        }
    }
}

void CPersonYearsResultDlg::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    strSub = LabelText(1007);
    strLeft = LabelText(1006);
    strRight.Empty();
}

CString CPersonYearsResultDlg::LabelText(UINT nID)
{
    if (!m_pQuery)
        return CString();
    const CPersonYearsQueryDlg& q = *m_pQuery;
    switch (nID) {
    case 1006: {
        // The subject under its parents' names.
        CString line = q.m_strSubject;
        CMqCwRows rows;
        if (ClearQuery(g_pDB, "SELECT sCode, sCodeName FROM Code ORDER BY sCode", rows))
            for (auto it = rows.rbegin(); it != rows.rend(); ++it)
                if (it->size() > 1 && q.m_strCode.GetLength() > static_cast<int>((*it)[0].size()) &&
                    std::string(q.m_strCode.GetString()).rfind((*it)[0], 0) == 0)
                    line = CString((*it)[1].c_str()) + "/" + line;
        return "科目：" + line;
    }
    case 1007:
        return "截止日期:" + q.m_strEndDate;
    case 1008:
        return q.m_bForeignAging ? "  外币币种:" + q.m_strCurrency : CString();
    default:
        return CString();
    }
}

namespace {

int RunYears(const CAssistantWindowCall& call)
{
    CPersonYearsResultDlg* p = nullptr;
    return OpenBookWindow<CPersonYearsResultDlg>(CPersonYearsResultDlg::IDD, call.pParent, g_pDlgWnd, &p);
}

const CAssistantWindowRegistrar g_years(W::PersonYears, &RunYears);

}  // namespace
