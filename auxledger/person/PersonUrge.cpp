// 个人往来催款单 and its conditions: the person account's lines up to the
// cut-off date from the clearing lines, the totals and the balance from the
// lines, the subject chosen by its code and the person by id.
#include "PersonUrge.h"

#include "AuxToolBars.h"
#include "AssistantWindows.h"
#include "AuxLists.h"
#include "AuxWindowRegistrar.h"
#include "BaseCommands.h"
#include "BookWindows.h"
#include "GetData.h"
#include "InitComboFun.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"

using namespace mx::assistant;

namespace {

using W = AssistantWindow;

// Shows the statement of one person account and lets the user switch subject or person in place.
// The condition dialog is held in m_pQuery and doubles as the window's state: OnCommandQuery runs
// it, Refresh carries its choices into the combos, and OnCommand writes combo changes back into
// it. Both ways end in Fill, which looks up the subject's id by code and passes the keys to the
// base's FillStatement. The print texts and labels read the same dialog object, so a change has to
// reach it before anything is redrawn or printed.
constexpr const auto& kBar = kAuxQueryBar;

const CAuxLabel kLabels[] = {{1006}, {1009}, {CPersonUrgeResultDlg::IDC_DEPT_TEXT}, {1001}, {1011}, {CPersonUrgeResultDlg::IDC_DATE_TEXT}};

// The 6 is the length of kLabels, and 1010 is the title label of the template below. Screen and
// paper differ on purpose of the data: the caption says 催款单, the print title 催帐单.
const CAuxLedgerRow kLedger{CBookRow{"个人往来催款单", 525, kPersonParty.statement, kBar, 8, nullptr, 0, 0, 8001, 0, false,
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

const CStatementRow kRow{kPersonParty, kLedger, false, false};

const CPersonLineQueryRow kUrgeQuery{524,
                                     "个人往来催帐单条件",
                                     true,
                                     {"没有查到符合要求的科目。", nullptr},
                                     "部门不能为空",
                                     "非法的部门",
                                     "姓名不能为空，请重新输入。",
                                     "非法的人员",
                                     "该个人不属于这个部门"};

// Runs for each window constructed, but registers the layout on the first call only.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    // There is no department combo: the department comes from the conditions and appears as plain
    // text, and the person combo offers only its members.
    const CAuxTemplateCombo combos[] = {{CPersonUrgeResultDlg::IDC_SUBJECT, 60, 46, 150},
                                        {CPersonUrgeResultDlg::IDC_PERSON, 60, 74, 100}};
    // The two labels with empty captions are filled through LabelText. The counts 2 and 7 in the
    // call below must match these arrays.
    const CAuxTemplateLabel labels[] = {{1006, "科目：", 24, 48},
                                        {1009, "部门：", 24, 62},
                                        {CPersonUrgeResultDlg::IDC_DEPT_TEXT, "", 60, 62},
                                        {1001, "人员：", 24, 76},
                                        {1011, "截止日期：", 250, 76},
                                        {CPersonUrgeResultDlg::IDC_DATE_TEXT, "", 300, 76},
                                        {1010, "个人往来催款单", 220, 30}};
    RegisterLedgerTemplate(525, "个人往来催款单", combos, 2, labels, 7);
}

}  // namespace

CPersonUrgeQueryDlg::CPersonUrgeQueryDlg(CWnd* pParent) : CPersonLineQueryDlg(kUrgeQuery, pParent) {}

// The layout is registered here so that template 525 exists before the dialog is created.
CPersonUrgeResultDlg::CPersonUrgeResultDlg(CWnd* pParent) : CStatementWindow(kRow, pParent) { RegisterTemplates(); }

CPersonUrgeResultDlg::~CPersonUrgeResultDlg() = default;

void CPersonUrgeResultDlg::DoDataExchange(CDataExchange* pDX)
{
    CStatementWindow::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SUBJECT, m_comboSubject);
    DDX_Control(pDX, IDC_PERSON, m_comboPerson);
}

BOOL CPersonUrgeResultDlg::OnCommandQuery()
{
    // The dialog is made once and kept, even after a cancel. A non-null m_pQuery therefore means
    // that it has been opened, not that its conditions were accepted.
    if (!m_pQuery)
        m_pQuery = std::make_unique<CPersonUrgeQueryDlg>(nullptr);
    return m_pQuery->DoModal() == IDOK ? TRUE : FALSE;
}

void CPersonUrgeResultDlg::OnLedgerInit()
{
    // The one subject list of the conditions.
    if (!FillPersonLineSubjects(m_comboSubject.m_hWnd)) {
        // Without a subject there is nothing to query, so the window closes as cancelled after
        // both messages.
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
    // Compares the code inside each entry, not the whole text, so the entry's wording does not
    // matter. Without a match the selection stays as it was.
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
    // Receives what the combo fill reports and is not used further; the id from the conditions
    // decides below.
    LONG shown = 0;
    CInitComboFun::InitNameCombox(g_lpszMqZwDBName, q.m_lDeptId, name, m_hWnd, IDC_PERSON, shown);
    // Two persons may share a name, so the selection is settled by the id kept as item data,
    // overriding whatever the fill selected by name.
    m_lPersonId = q.m_lPersonId;
    for (int i = 0; i < m_comboPerson.GetCount(); ++i)
        if (m_comboPerson.GetItemData(i) == m_lPersonId)
            m_comboPerson.SetCurSel(i);
    // Setting a combo's selection from code sends no CBN_SELCHANGE, so OnCommand does not run and
    // the lines must be loaded here.
    Fill();
    Invalidate();
}

void CPersonUrgeResultDlg::Fill()
{
    if (!m_pQuery || !mx::books::SelectAccountSet())
        return;
    const CPersonUrgeQueryDlg& q = *m_pQuery;
    CMqCwRows rows;
    // A failed query, an unknown code and an empty row are treated alike: the grid is emptied, so
    // lines of the previous subject do not stay under the new one.
    if (!ClearQuery(g_pDB, "SELECT lId FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(q.m_strCode), rows) ||
        rows.empty() || rows[0].empty()) {
        m_grid.SetRowCount(0);
        return;
    }
    // Department first, then person.
    const LONG keys[2] = {q.m_lDeptId, m_lPersonId};
    FillStatement({static_cast<LONG>(std::atol(rows[0][0].c_str()))}, keys, q.m_dtEnd, q.m_bIncludeCleared != FALSE);
}

BOOL CPersonUrgeResultDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Before the conditions exist there is nothing to update, so such messages go to the base.
    if (HIWORD(wParam) == CBN_SELCHANGE && m_pQuery) {
        CPersonUrgeQueryDlg& q = *m_pQuery;
        if (LOWORD(wParam) == IDC_SUBJECT) {
            const int sel = m_comboSubject.GetCurSel();
            if (sel >= 0) {
                // Text and code are both stored: printing uses the text, while Fill looks up the
                // code.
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
                // The window's id and the one in the conditions must stay equal, since Fill reads
                // the first and Refresh restores it from the second.
                q.m_lPersonId = m_lPersonId = static_cast<LONG>(m_comboPerson.GetItemData(sel));
                Fill();
            }
            return TRUE;
        }
    }
    return CStatementWindow::OnCommand(wParam, lParam);
}

void CPersonUrgeResultDlg::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    // Without conditions each value is empty and only the captions are printed.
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

// Registered without a global pointer and without jumps, in line with the empty TakeJump and the
// JumpConditions that returns false.
const CAuxWindowRegistrar<CPersonUrgeResultDlg> g_urge(W::PersonUrge, EAuxJump::None);

}  // namespace
