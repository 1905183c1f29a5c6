// 个人往来催款单 and its conditions: the person account's lines up to the
// cut-off date from the clearing lines, the totals and the balance from the
// lines, the subject chosen by its code and the person by id.
#include "PersonUrge.h"

#include "AssistantWindows.h"
#include "AuxLists.h"
#include "BaseCommands.h"
#include "BookWindows.h"
#include "GetData.h"
#include "InitComboFun.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"

using namespace mx::assistant;

namespace {

using W = AssistantWindow;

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

const CAuxLabel kLabels[] = {{1006}, {1009}, {CPersonUrgeResultDlg::IDC_DEPT_TEXT}, {1001}, {1011}, {CPersonUrgeResultDlg::IDC_DATE_TEXT}};

const CAuxLedgerRow kRow{CBookRow{"个人往来催款单", 525, kPersonParty.statement, kBar, 8, nullptr, 0, 0, 8001, 0, false,
                                  nullptr, 0},
                         192,
                         kLabels,
                         6,
                         1010,
                         "个人往来催帐单",
                         3,
                         false,
                         nullptr,
                         nullptr,
                         0,
                         nullptr,
                         0,
                         W::PersonUrge,
                         ERight::None};

const CPersonLineQueryRow kUrgeQuery{524,
                                     "个人往来催帐单条件",
                                     true,
                                     {"没有查到符合要求的科目。", nullptr},
                                     "部门不能为空",
                                     "非法的部门",
                                     "姓名不能为空，请重新输入。",
                                     "非法的人员",
                                     "该个人不属于这个部门"};

void RegisterTemplates()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const CAuxTemplateCombo combos[] = {{CPersonUrgeResultDlg::IDC_SUBJECT, 60, 46, 150},
                                        {CPersonUrgeResultDlg::IDC_PERSON, 60, 74, 100}};
    const CAuxTemplateLabel labels[] = {{1006, "科目：", 24, 48},
                                        {1009, "部门：", 24, 62},
                                        {CPersonUrgeResultDlg::IDC_DEPT_TEXT, "", 60, 62},
                                        {1001, "人员：", 24, 76},
                                        {1011, "截止日期：", 250, 76},
                                        {CPersonUrgeResultDlg::IDC_DATE_TEXT, "", 300, 76},
                                        {1010, "个人往来催款单", 220, 30}};
    RegisterLedgerTemplate(525, "个人往来催款单", combos, 2, labels, 7);
}

CString CodeInside(const CString& entry)
{
    CString code;
    CGetData::GetCode_Include(entry, code);
    return code;
}

}  // namespace

CPersonUrgeQueryDlg::CPersonUrgeQueryDlg(CWnd* pParent) : CPersonLineQueryDlg(kUrgeQuery, pParent) {}

CPersonUrgeResultDlg::CPersonUrgeResultDlg(CWnd* pParent) : CAuxLedgerWindow(kRow, pParent) { RegisterTemplates(); }

CPersonUrgeResultDlg::~CPersonUrgeResultDlg() = default;

void CPersonUrgeResultDlg::DoDataExchange(CDataExchange* pDX)
{
    CAuxLedgerWindow::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SUBJECT, m_comboSubject);
    DDX_Control(pDX, IDC_PERSON, m_comboPerson);
}

BOOL CPersonUrgeResultDlg::OnCommandQuery()
{
    if (!m_pQuery)
        m_pQuery = std::make_unique<CPersonUrgeQueryDlg>(nullptr);
    return m_pQuery->DoModal() == IDOK ? TRUE : FALSE;
}

void CPersonUrgeResultDlg::OnLedgerInit()
{
    // The one subject list of the conditions.
    if (!FillPersonLineSubjects(m_comboSubject.m_hWnd)) {
        BookMessage(this, "没有查到符合要求的科目。");
        BookMessage(this, "没有相关数据,不能查");
        EndDialog(IDCANCEL);
    }
}

void CPersonUrgeResultDlg::Refresh()
{
    if (!m_pQuery)
        return;
    const CPersonUrgeQueryDlg& q = *m_pQuery;
    // The subject by its code.
    const int n = m_comboSubject.GetCount();
    for (int i = 0; i < n; ++i) {
        CString entry;
        m_comboSubject.GetLBText(i, entry);
        if (CodeInside(entry) == q.m_strCode) {
            m_comboSubject.SetCurSel(i);
            break;
        }
    }
    // The department's persons; the one of the conditions by its id.
    CString name = q.m_strPerson;
    LONG shown = 0;
    CInitComboFun::InitNameCombox(g_lpszMqZwDBName, q.m_lDeptId, name, m_hWnd, IDC_PERSON, shown);
    m_lPersonId = q.m_lPersonId;
    for (int i = 0; i < m_comboPerson.GetCount(); ++i)
        if (m_comboPerson.GetItemData(i) == m_lPersonId)
            m_comboPerson.SetCurSel(i);
    Fill();
    Invalidate();
}

void CPersonUrgeResultDlg::Fill()
{
    m_lines.clear();
    m_grid.SetRowCount(0);
    if (!m_pQuery || !mx::books::SelectAccountSet())
        return;
    const CPersonUrgeQueryDlg& q = *m_pQuery;
    CMqCwRows rows;
    if (!ClearQuery(g_pDB, "SELECT lId, sMeasure, byExchId FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(q.m_strCode),
                    rows) ||
        rows.empty() || rows[0].size() < 3)
        return;
    m_lCodeId = static_cast<LONG>(std::atol(rows[0][0].c_str()));
    const int kind = ClearAmountKind(!CString(rows[0][1].c_str()).Trim().IsEmpty(), std::atol(rows[0][2].c_str()) != 0);
    m_cols = LayoutClearGrid(m_grid, kind, {80, 70, 110, 0, 90, 30}, false);
    m_grid.SetRowSelectFlag(TRUE);
    CClearAccount account;
    account.lCodeId = m_lCodeId;
    account.keys[0] = q.m_lDeptId;
    account.keys[1] = m_lPersonId;
    std::vector<CClearLine> lines;
    const COleDateTime next = q.m_dtEnd + COleDateTimeSpan(1, 0, 0, 0);
    if (!ReadClearLines(g_pDB, kPersonParty, account, COleDateTime(next.GetYear(), next.GetMonth(), next.GetDay(), 0, 0, 0),
                        lines))
        return;
    for (const CClearLine& l : lines)
        if (q.m_bIncludeCleared || l.nFlag == 0)
            m_lines.push_back(l);
    m_grid.SetRowCount(static_cast<LONG>(m_lines.size()));
    for (size_t i = 0; i < m_lines.size(); ++i) {
        m_grid.SetRowData(static_cast<LONG>(i), 0);
        CClearLine shown = m_lines[i];
        // The letter marks every cleared line alike.
        if (shown.nFlag)
            shown.nFlag = 1;
        WriteClearLine(m_grid, static_cast<LONG>(i), m_cols, shown);
    }
    if (m_lines.empty())
        return;
    m_grid.SetFocusToCell(0, 0);
    // The totals and the balance from the lines, each measure in its column.
    const CClearTotals t = ClearLineTotals(m_lines);
    const LONG total = static_cast<LONG>(m_lines.size());
    m_grid.SetRowCount(total + 2);
    WriteClearTotals(m_grid, total, m_cols, t);
    const LONG balance = total + 1;
    m_grid.SetRowBackColor(balance, static_cast<LONG>(kUnpostedRow));
    m_grid.SetCellText(balance, 2, "余额");
    mx::books::CBookAmounts d = t.debit;
    d.Sub(t.credit);
    CURRENCY money{}, fgn{};
    money.int64 = d.mMoney.int64 < 0 ? -d.mMoney.int64 : d.mMoney.int64;
    fgn.int64 = d.mFgn.int64 < 0 ? -d.mFgn.int64 : d.mFgn.int64;
    if (money.int64 > 1)
        SetMoneyCell(m_grid, balance, d.mMoney.int64 >= 0 ? m_cols.nDebitMoney : m_cols.nCreditMoney, money);
    if (m_cols.nDebitForeign >= 0 && fgn.int64 > 1)
        SetMoneyCell(m_grid, balance, d.mFgn.int64 >= 0 ? m_cols.nDebitForeign : m_cols.nCreditForeign, fgn);
}

BOOL CPersonUrgeResultDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == CBN_SELCHANGE && m_pQuery) {
        CPersonUrgeQueryDlg& q = *m_pQuery;
        if (LOWORD(wParam) == IDC_SUBJECT) {
            const int sel = m_comboSubject.GetCurSel();
            if (sel >= 0) {
                m_comboSubject.GetLBText(sel, q.m_strSubject);
                q.m_strCode = CodeInside(q.m_strSubject);
                Fill();
            }
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_PERSON) {
            const int sel = m_comboPerson.GetCurSel();
            if (sel >= 0) {
                m_comboPerson.GetLBText(sel, q.m_strPerson);
                q.m_lPersonId = m_lPersonId = static_cast<LONG>(m_comboPerson.GetItemData(sel));
                Fill();
            }
            return TRUE;
        }
    }
    return CAuxLedgerWindow::OnCommand(wParam, lParam);
}

void CPersonUrgeResultDlg::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    const CString subject = m_pQuery ? m_pQuery->m_strSubject : CString();
    const CString dept = m_pQuery ? m_pQuery->m_strDept : CString();
    const CString person = m_pQuery ? m_pQuery->m_strPerson : CString();
    const CString date = m_pQuery ? m_pQuery->m_strEndDate : CString();
    strSub = "截止日期:" + date + "\n\n姓名：" + person;
    strLeft = "科  目：" + subject + "\n部  门：" + dept;
    strRight.Empty();
}

CString CPersonUrgeResultDlg::LabelText(UINT nID)
{
    if (!m_pQuery)
        return CString();
    return nID == IDC_DEPT_TEXT ? m_pQuery->m_strDept : nID == IDC_DATE_TEXT ? m_pQuery->m_strEndDate
                                                                             : CString();
}

namespace {

int RunUrge(const CAssistantWindowCall& call)
{
    CPersonUrgeResultDlg* p = nullptr;
    return OpenBookWindow<CPersonUrgeResultDlg>(CPersonUrgeResultDlg::IDD, call.pParent, g_pDlgWnd, &p);
}

const CAssistantWindowRegistrar g_urge(W::PersonUrge, &RunUrge);

}  // namespace
