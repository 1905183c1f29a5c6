// 个人往来两清 and its conditions: the listing of one person account's lines
// from the clearing lines, the checked hand writes, the matching run, 放弃,
// the check, the voucher drill-down and the jump to 部门余额表.
#include "PersonClear.h"

#include "AssistantWindows.h"
#include "AuxFindDlg.h"
#include "AgingWindow.h"
#include "DatePick.h"
#include "AuxLists.h"
#include "AuxWindowRegistrar.h"
#include "BaseCommands.h"
#include "BooksShared.h"
#include "BookWindows.h"
#include "ClearDialogs.h"
#include "ClearGrid.h"
#include "Dialog.h"
#include "GetData.h"
#include "InitComboFun.h"
#include "MqCwDB.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ReferenceDlgs.h"
#include "UiResource.h"

#include <set>

using namespace mx::assistant;

namespace {

using W = AssistantWindow;

// The entry count is repeated by hand in kLedger as 16, gaps {0, 0} included, so adding or
// removing a button means changing both places.
const CToolBarInfo kBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {272, 50061},
    {311, 50029},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {273, 50063},
    {0, 0},
    {318, ID_MXCMD_VOUCHER},
    {317, ID_MXCMD_LEDGER},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

// Holds five entries, the count given in kLedger. The two named ids are the ones LabelText answers
// with the subject and the department. The title label 1010 is not listed here because kLedger
// names it in a field of its own.
const CAuxLabel kLabels[] = {{1006}, {CPersonClearResultDlg::IDC_SUBJECT_TEXT}, {1009}, {CPersonClearResultDlg::IDC_DEPT_TEXT}, {1012}};

// The fields are filled by position, so a field added to CBookRow or CAuxLedgerRow shifts the
// values here. The closing three belong together: the ledger command, the by-department balance
// window it opens, and the right for those balances.
const CAuxLedgerRow kLedger{CBookRow{"个人往来_个人往来两清", 523, kPersonParty.reconcile, kBar, 16, nullptr, 0, 0, 8001, 0,
                                     false, nullptr, 0},
                            191,
                            kLabels,
                            5,
                            1010,
                            "个人往来两清",
                            4,
                            false,
                            nullptr,
                            nullptr,
                            0,
                            nullptr,
                            ID_MXCMD_LEDGER,
                            W::PersonRemainBranch,
                            ERight::PersonBalances};

const CClearWindowRow kRow{kPersonParty, kLedger, {80, 80, 90, 60, 90, 90}, "无法联查凭证"};

// Handed to the window's base as a function pointer, so the base decides when it runs and it has
// to bear repeated calls.
void RegisterTemplates()
{
    // The empty lambda has a closure type that no other call shares. Once FirstCall answers false
    // the template is already registered and the rest is skipped.
    if (!mx::FirstCall([] {}))
        return;
    const CAuxTemplateCombo combos[] = {{CPersonClearResultDlg::IDC_PERSON_COMBO, 60, 74, 100}};
    // Six labels against the five of kLabels: the sixth is the title 1010. The two empty ones get
    // their text from LabelText.
    const CAuxTemplateLabel labels[] = {{1006, "科目:", 24, 46},
                                        {CPersonClearResultDlg::IDC_SUBJECT_TEXT, "", 60, 46},
                                        {1009, "部门:", 24, 60},
                                        {CPersonClearResultDlg::IDC_DEPT_TEXT, "", 60, 60},
                                        {1012, "姓名:", 24, 76},
                                        {1010, "个人往来两清", 220, 30}};
    RegisterLedgerTemplate(523, "个人往来_个人往来两清", combos, 1, labels, 6);
}

// Builds the condition dialog in memory from its row. The subject, department and person lines are
// common; bCutOff then chooses between a cut-off date with a check box and a month combo.
// OnInitDialog, DoDataExchange and OnOK test the same flag, so a control moved from one branch to
// the other must move there too.
void RegisterQueryTemplate(const CPersonLineQueryRow& row)
{
    // Keyed by template number: insert().second is false for a number seen before. Two rows
    // sharing an nTemplate would therefore both get the layout of the first one constructed.
    static std::set<UINT> done;
    if (!done.insert(row.nTemplate).second)
        return;
    DLGTEMPLATEDATA d;
    d.nID = row.nTemplate;
    d.cx = 220;
    d.lpszCaption = row.pszCaption;
    using Q = CPersonLineQueryDlg;
    d.items = {DlgLText("科  目", -1, 12, 16, 30, 10),
               DlgComboBox(Q::IDC_SUBJECT, 46, 14, 160, 140, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
               DlgLText("部  门", -1, 12, 38, 30, 10),
               DlgEditText(Q::IDC_DEPT, 46, 36, 140, 13),
               DlgPushButton("VIEW", Q::IDC_DEPT_PICK, 190, 36, 16, 13),
               DlgLText("姓  名", -1, 12, 60, 30, 10),
               DlgEditText(Q::IDC_PERSON, 46, 58, 140, 13),
               DlgPushButton("VIEW", Q::IDC_PERSON_PICK, 190, 58, 16, 13)};
    // y runs down the dialog and ends as the top of the buttons. With a cut-off it goes 80, 100,
    // 118 and the height becomes 142; with a month it goes 80, 106 and the height becomes 130.
    short y = 80;
    if (row.bCutOff) {
        d.items.push_back(DlgLText("截止日期", -1, 8, y + 2, 36, 10));
        d.items.push_back(DlgEditText(Q::IDC_DATE, 46, y, 140, 13));
        d.items.push_back(DlgPushButton("DATE", Q::IDC_DATE_PICK, 190, y, 16, 13));
        y += 20;
        d.items.push_back(DlgCheckBox("包含已两清部分", Q::IDC_CLEARED, 46, y, 100, 10));
        y += 18;
    } else {
        d.items.push_back(DlgLText("月  份", -1, 12, y + 2, 30, 10));
        d.items.push_back(DlgComboBox(Q::IDC_MONTH, 46, y, 80, 140, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
        y += 26;
    }
    d.items.push_back(DlgDefPushButton("确定", IDOK, 60, y, 44, 14));
    d.items.push_back(DlgPushButton("取消", IDCANCEL, 118, y, 44, 14));
    d.cy = static_cast<short>(y + 24);
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// bCutOff is false, so this dialog asks for a month. The nullptr stands in the pszPersonEmpty
// place and makes an empty person name acceptable to OnOK.
const CPersonLineQueryRow kClearQuery{522,
                                      "个人往来_两清条件",
                                      false,
                                      {"没有查到符合要求的科目。", "没有个人两清数据,不能查"},
                                      "部门不能为空,请重新输入。",
                                      "非法的部门，请重新输入。",
                                      nullptr,
                                      "非法的人员,请重新输入。",
                                      "该用户不属于该部门，请重新输入其他名字。"};

}  // namespace

// ---- the conditions ----

bool FillPersonLineSubjects(HWND hCombo, std::vector<LONG>* pIds)
{
    // The ids collected in pIds are what OnInitDialog passes on to MatchParties; a caller that
    // needs just the combo leaves it null.
    return FillPartySubjects(hCombo, kPersonParty, pIds);
}

// m_row is a reference, so the row must outlive the dialog; a row built on the stack of a helper
// would dangle. The template is registered here because it has to exist before DoModal creates the
// window from nTemplate.
CPersonLineQueryDlg::CPersonLineQueryDlg(const CPersonLineQueryRow& row, CWnd* pParent)
    : CBookQueryDialog(row.nTemplate, pParent), m_row(row)
{
    RegisterQueryTemplate(row);
}

CPersonClearQueryDlg::CPersonClearQueryDlg(CWnd* pParent) : CPersonLineQueryDlg(kClearQuery, pParent) {}

void CPersonLineQueryDlg::Say(const char* pszText) { MessageBox(pszText, m_row.pszCaption, MB_OK | MB_ICONINFORMATION); }

// Fills the controls from the members, so the caller's values, or those of the last accepted run,
// appear again. The base call comes first because it runs the data exchange that attaches m_month,
// which is used further down.
BOOL CPersonLineQueryDlg::OnInitDialog()
{
    CBookQueryDialog::OnInitDialog();
    std::vector<LONG> subjects;
    if (!FillPersonLineSubjects(GetDlgItem(IDC_SUBJECT)->m_hWnd, &subjects)) {
        // Null entries are skipped, so a row may give one message or two. Ending with IDCANCEL
        // makes OnCommandQuery return FALSE, as if the user had cancelled.
        for (const char* text : m_row.pszNoSubject)
            if (text)
                Say(text);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Needs the ids just listed. The result is tied to those subjects and not to the person typed
    // in, and it is filled at opening, before OK is pressed.
    if (!m_row.bCutOff)
        MatchParties(g_pDB, kPersonParty, subjects, m_persons);
    // A start index of -1 searches the whole list. A subject that is not listed gives CB_ERR,
    // which is -1, and the first entry is selected instead.
    const LRESULT at = SendDlgItemMessage(IDC_SUBJECT, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(m_strSubject.GetString()));
    SendDlgItemMessage(IDC_SUBJECT, CB_SETCURSEL, static_cast<WPARAM>(at >= 0 ? at : 0));
    if (m_row.bCutOff) {
        // The local date at every opening.
        m_strEndDate = COleDateTime::GetCurrentTime().Format("%Y.%m.%d");
        SetDlgItemText(IDC_DATE, m_strEndDate);
        // Unlike the date, the check box keeps the state last accepted by OnOK.
        CheckDlgButton(IDC_CLEARED, m_bIncludeCleared ? BST_CHECKED : BST_UNCHECKED);
    } else {
        CString period;
        // Month 0 means none chosen yet and falls back to the logon month: year 2024, m_nMonth 0
        // and logon month 3 give "2024.03".
        period.Format("%04d.%02d", g_tmLogonTime.wYear, m_nMonth ? m_nMonth : g_tmLogonTime.wMonth);
        CGetData::InitMonthCombox(&m_month, &m_month, g_tmLogonTime.wYear, period);
    }
    SetDlgItemText(IDC_DEPT, m_strDept);
    SetDlgItemText(IDC_PERSON, m_strPerson);
    return TRUE;
}

void CPersonLineQueryDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookQueryDialog::DoDataExchange(pDX);
    // IDC_MONTH is created only in the month layout; in the cut-off layout there is no control to
    // attach.
    if (!m_row.bCutOff)
        DDX_Control(pDX, IDC_MONTH, m_month);
}

// The pickers write into the edit controls and leave the members alone, so a pick followed by
// Cancel changes no condition. Whatever is not handled here, OK and Cancel included, goes to the
// base.
BOOL CPersonLineQueryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id == IDC_DEPT_PICK) {
        CDeptReferenceDlg dlg(nullptr);
        if (dlg.DoModal() == IDOK)
            SetDlgItemText(IDC_DEPT, dlg.m_strDeptName);
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && id == IDC_PERSON_PICK) {
        CPersonReferenceDlg dlg(nullptr);
        if (dlg.DoModal() == IDOK) {
            SetDlgItemText(IDC_PERSON, dlg.m_strPersonName);
            // The department is written along with the person, so the pair passes the PersonInDept
            // test in OnOK even if another department was typed before.
            SetDlgItemText(IDC_DEPT, dlg.m_strDeptName);
        }
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && id == IDC_DATE_PICK && m_row.bCutOff) {
        // The picker writes dashes while OnInitDialog writes dots, so ParseBookDate has to accept
        // both forms.
        PickDateIntoEdit(*this, IDC_DATE_PICK, IDC_DATE, "%Y-%m-%d");
        return TRUE;
    }
    return CBookQueryDialog::OnCommand(wParam, lParam);
}

// Checks everything into locals first and assigns the members after the last check. A failed check
// leaves the dialog open with the previous conditions intact.
void CPersonLineQueryDlg::OnOK()
{
    const LRESULT sel = SendDlgItemMessage(IDC_SUBJECT, CB_GETCURSEL);
    if (sel < 0)
        return;
    const CString text = ComboEntryText(GetDlgItem(IDC_SUBJECT)->m_hWnd, sel);
    CString dept, person;
    GetDlgItemText(IDC_DEPT, dept);
    GetDlgItemText(IDC_PERSON, person);
    dept.Trim();
    person.Trim();
    if (dept.IsEmpty()) {
        Say(m_row.pszDeptEmpty);
        return;
    }
    const LONG lDept = DeptIdOfName(dept);
    if (lDept <= 0) {
        Say(m_row.pszDeptUnknown);
        return;
    }
    LONG lPerson = 0;
    // A row with a message here demands a name. With null the empty name goes through and lPerson
    // stays 0.
    if (person.IsEmpty() && m_row.pszPersonEmpty) {
        Say(m_row.pszPersonEmpty);
        return;
    }
    if (!person.IsEmpty()) {
        // The name is looked up among all persons before the department is considered, so that an
        // unknown name and a person of another department get different messages.
        if (QueryLong("SELECT COUNT(*) FROM Person WHERE sName = " + CMqCwDB::SQLQuote(person)) <= 0) {
            Say(m_row.pszPersonUnknown);
            return;
        }
        // The first person of that name in the department.
        if (!PersonInDept(g_pDB, lDept, person, lPerson)) {
            Say(m_row.pszPersonElsewhere);
            return;
        }
    }
    COleDateTime end;
    CString date;
    if (m_row.bCutOff) {
        GetDlgItemText(IDC_DATE, date);
        date.Trim();
        if (!ParseBookDate(date, end)) {
            Say("请输入合法的日期");
            return;
        }
    }
    m_strSubject = text;
    // The code is taken from the entry text "name(code)", so the text format of the combo entries
    // matters here.
    m_strCode = CodeInside(m_strSubject);
    m_strDept = dept;
    m_lDeptId = lDept;
    m_strPerson = person;
    m_lPersonId = lPerson;
    if (m_row.bCutOff) {
        m_strEndDate = date;
        m_dtEnd = end;
        m_bIncludeCleared = IsDlgButtonChecked(IDC_CLEARED) == BST_CHECKED ? TRUE : FALSE;
    } else {
        m_nMonth = static_cast<int>(m_month.GetCurSelItemID());
        // An item id outside 1 to 12, such as that of an empty selection, is replaced by the logon
        // month, so m_nMonth is a real month whenever the dialog ends with IDOK.
        if (m_nMonth < 1 || m_nMonth > 12)
            m_nMonth = g_tmLogonTime.wMonth;
    }
    EndDialog(IDOK);
}

// ---- 个人往来_个人往来两清 ----

CPersonClearResultDlg::CPersonClearResultDlg(CWnd* pParent)
    : CClearKindWindow(kRow, RegisterTemplates, IDC_PERSON_COMBO, pParent)
{
}

CPersonClearResultDlg::~CPersonClearResultDlg() = default;

// Hands the window's present values to the dialog, so a person picked in the window's combo shows
// up there too, and takes them back after IDOK. On FALSE the window's conditions are untouched.
BOOL CPersonClearResultDlg::OnCommandQuery()
{
    CPersonClearQueryDlg& q = Query();
    q.m_strSubject = m_strSubject;
    q.m_strDept = m_strDept;
    q.m_strPerson = m_strPerson;
    q.m_nMonth = m_nMonth;
    if (q.DoModal() != IDOK)
        return FALSE;
    m_strSubject = q.m_strSubject;
    m_strCode = q.m_strCode;
    m_strDept = q.m_strDept;
    m_lDeptId = q.m_lDeptId;
    m_nMonth = q.m_nMonth;
    // An empty name keeps the person shown before.
    if (!q.m_strPerson.IsEmpty()) {
        m_strPerson = q.m_strPerson;
        m_lPersonId = q.m_lPersonId;
    }
    return TRUE;
}

// Resolves the names to ids again before listing, because the combo handler changes the name
// alone. The department comes first, since the person is searched within it and the combo is
// filled from it.
void CPersonClearResultDlg::Refresh()
{
    if (!mx::books::SelectAccountSet()) {
        // Without an account set the old rows are removed, so no stale lines stand behind the
        // message.
        m_grid.SetRowCount(0);
        BookMessage(this, kNoDatabase);
        return;
    }
    const LONG dept = DeptIdOfName(m_strDept);
    if (dept > 0)
        m_lDeptId = dept;
    LONG person = 0;
    if (!m_strPerson.IsEmpty() && PersonInDept(g_pDB, m_lDeptId, m_strPerson, person))
        m_lPersonId = person;
    // The call gets a copy of the name, so m_strPerson still holds the wanted person when the
    // refilled combo is set to it below.
    CString name = m_strPerson;
    LONG shown = 0;
    CInitComboFun::InitNameCombox(g_lpszMqZwDBName, m_lDeptId, name, m_hWnd, IDC_PERSON_COMBO, shown);
    SelectComboText(m_comboParty.GetSafeHwnd(), m_strPerson, false);
    // The order is department, then person, and ListMonthLines receives both with the subject code
    // and the month.
    const LONG keys[2] = {m_lDeptId, m_lPersonId};
    ListMonthLines(m_strCode, keys, m_nMonth, nullptr, "合计");
}

// Returns the persons gathered when the condition dialog opened, not just the one on display.
// Before any dialog exists the list is empty.
std::vector<LONG> CPersonClearResultDlg::MatchParties()
{
    return m_pQuery ? m_pQuery->m_persons : std::vector<LONG>();
}

void CPersonClearResultDlg::CheckTexts(CClearCheckFacts& facts)
{
    facts.strSubject = m_strSubject;
    facts.strParty = m_strPerson;
    facts.strDept = m_strDept;
}

BOOL CPersonClearResultDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == CBN_SELCHANGE && id == IDC_PERSON_COMBO) {
        const int sel = m_comboParty.GetCurSel();
        // GetCurSel gives a negative value when nothing is selected, and the shown person then
        // stays.
        if (sel >= 0) {
            m_comboParty.GetLBText(sel, m_strPerson);
            Refresh();
        }
        return TRUE;
    }
    return CClearKindWindow::OnCommand(wParam, lParam);
}

void CPersonClearResultDlg::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    // The two leading line breaks push the name down to the third line of the subtitle.
    strSub = "\n\n姓名:" + m_strPerson;
    strLeft = "科  目：" + m_strSubject + "\n部  门：" + m_strDept;
    strRight.Empty();
}

// JumpToSubject decides first, with an empty listing passed to it as false. The department is
// added and the person is not, since the target table lists by department.
bool CPersonClearResultDlg::JumpConditions(CAssistantJumpConditions& c)
{
    if (!JumpToSubject(!m_lines.empty(), m_strCode, m_nMonth, c))
        return false;
    c.strDept = m_strDept;
    c.lDeptId = m_lDeptId;
    return true;
}

// The caption labels 1006, 1009 and 1012 get an empty string here; their wording stands in
// RegisterTemplates.
CString CPersonClearResultDlg::LabelText(UINT nID)
{
    return nID == IDC_SUBJECT_TEXT ? m_strSubject : nID == IDC_DEPT_TEXT ? m_strDept
                                                                         : CString();
}

namespace {

// No instance pointer: every command opens a window of its own.
const CAuxWindowRegistrar<CPersonClearResultDlg> g_clear(W::PersonClear, EAuxJump::None);

}  // namespace
