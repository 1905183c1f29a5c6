// 单位往来对帐单 and its conditions: the unit's lines of the scope's subjects
// from the statement windows, the unit by its lEnterId, the cut-off date
// parsed (the local date by default).
#include "UnitUrge.h"

#include <cstdlib>

#include "AuxToolBars.h"
#include "AssistantWindows.h"
#include "DatePick.h"
#include "AuxLists.h"
#include "AuxWindowRegistrar.h"
#include "BaseCommands.h"
#include "BookWindows.h"
#include "Dialog.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ReferenceDlgs.h"
#include "UiResource.h"

using namespace mx::assistant;

namespace {

using W = AssistantWindow;

const char kCaption[] = "单位往来对帐单";
const char kQueryCaption[] = "单位往来对帐单条件";

constexpr const auto& kBar = kAuxQueryBar;

// The 4 beside kLabels in kLedger is this array's length, so a label added here needs that count
// raised too. The last entry is the date text, which LabelText supplies from the conditions.
const CAuxLabel kLabels[] = {{1006}, {1009}, {1011}, {CUnitUrgeResultDlg::IDC_DATE_TEXT}};

const CAuxLedgerRow kLedger{CBookRow{kCaption, 888, kUnitParty.statement, kBar, 8, nullptr, 0, 0, 8001, 0, false,
                                     nullptr, 0},
                            192,
                            kLabels,
                            4,
                            1010,
                            kCaption,
                            0,
                            true,
                            nullptr,
                            nullptr,
                            0,
                            nullptr,
                            0,
                            W::UnitUrge,
                            ERight::None};

// Money only; equal totals show 0 on the credit side.
const CStatementRow kRow{kUnitParty, kLedger, true, true};

void RegisterTemplates()
{
    // Both dialog constructors call RegisterTemplates; whichever is built first does the work and
    // later calls leave here.
    if (!mx::FirstCall([] {}))
        return;
    const CAuxTemplateCombo combos[] = {{CUnitUrgeResultDlg::IDC_SUBJECT, 60, 46, 150},
                                        {CUnitUrgeResultDlg::IDC_UNIT, 60, 62, 150}};
    // IDC_DATE_TEXT starts out empty because its text depends on the query. The 2 and 5 handed to
    // RegisterLedgerTemplate below are the lengths of these two arrays and must follow them.
    const CAuxTemplateLabel labels[] = {{1006, "科  目:", 24, 48},
                                        {1009, "单  位:", 24, 64},
                                        {1011, "截止日期:", 300, 64},
                                        {CUnitUrgeResultDlg::IDC_DATE_TEXT, "", 340, 64},
                                        {1010, kCaption, 220, 30}};
    RegisterLedgerTemplate(888, kCaption, combos, 2, labels, 5);
    DLGTEMPLATEDATA d;
    d.nID = CUnitUrgeQueryDlg::IDD;
    d.cx = 240;
    d.cy = 150;
    d.lpszCaption = kQueryCaption;
    using Q = CUnitUrgeQueryDlg;
    d.items = {DlgLText("单位名称:", -1, 10, 12, 40, 10),
               DlgEditText(Q::IDC_UNIT, 52, 10, 150, 13),
               DlgPushButton("VIEW", Q::IDC_UNIT_PICK, 206, 10, 18, 13),
               DlgLText("截止日期:", -1, 10, 32, 40, 10),
               DlgEditText(Q::IDC_DATE, 52, 30, 150, 13),
               DlgPushButton("DATE", Q::IDC_DATE_PICK, 206, 30, 18, 13)};
    // Each button is 70 wide at a step of 72, so scopes 0, 1 and 2 start at x 10, 82 and 154. Only
    // the first opens a group, which lets the auto radio buttons clear one another.
    for (int i = 0; i < kUnitScopeCount; ++i)
        d.items.push_back(DlgAutoRadio(kUnitScopes[i].pszLabel, kUnitScopes[i].nID, static_cast<short>(10 + 72 * i), 52,
                                       70, 10, i == 0 ? WS_GROUP : 0));
    d.items.push_back(DlgLText("科    目:", -1, 10, 72, 40, 10));
    d.items.push_back(DlgComboBox(Q::IDC_SUBJECT, 52, 70, 172, 140, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    d.items.push_back(DlgCheckBox("包含已两清部分", Q::IDC_CLEARED, 52, 92, 100, 10));
    d.items.push_back(DlgDefPushButton("确定", IDOK, 70, 122, 44, 14));
    d.items.push_back(DlgPushButton("取消", IDCANCEL, 130, 122, 44, 14));
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

// ---- 单位往来对帐单条件 ----

CUnitUrgeQueryDlg::CUnitUrgeQueryDlg(CWnd* pParent) : CBookQueryDialog(IDD, pParent) { RegisterTemplates(); }

void CUnitUrgeQueryDlg::Say(const char* pszText) { MessageBox(pszText, kQueryCaption, MB_OK | MB_ICONINFORMATION); }

// A scope with its own pszSubjects list fixes the subjects, so the combo is disabled; without one
// the user picks a single subject there.
void CUnitUrgeQueryDlg::TakeScope(int nScope)
{
    m_nScope = nScope;
    GetDlgItem(IDC_SUBJECT)->EnableWindow(kUnitScopes[m_nScope].pszSubjects ? FALSE : TRUE);
}

BOOL CUnitUrgeQueryDlg::OnInitDialog()
{
    CBookQueryDialog::OnInitDialog();
    // With no subject to offer the dialog closes itself as cancelled, so OnCommandQuery reports
    // FALSE and no statement is asked for.
    if (!FillPartySubjects(GetDlgItem(IDC_SUBJECT)->m_hWnd, kUnitParty)) {
        Say("没有查到符合要求的科目。");
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Searches the whole list for the subject of the last accepted query, since the dialog object
    // outlives each showing. CB_ERR is negative, so a subject no longer listed falls back to the
    // first entry.
    const LRESULT at = SendDlgItemMessage(IDC_SUBJECT, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(m_strSubject.GetString()));
    SendDlgItemMessage(IDC_SUBJECT, CB_SETCURSEL, static_cast<WPARAM>(at >= 0 ? at : 0));
    // The local date when none was given before.
    if (m_strEndDate.IsEmpty())
        m_strEndDate = COleDateTime::GetCurrentTime().Format("%Y.%m.%d");
    SetDlgItemText(IDC_DATE, m_strEndDate);
    SetDlgItemText(IDC_UNIT, m_strUnit);
    // CheckRadioButton clears every id between the first and the last, so the ids in kUnitScopes
    // must run consecutively in array order.
    CheckRadioButton(kUnitScopes[0].nID, kUnitScopes[kUnitScopeCount - 1].nID, kUnitScopes[m_nScope].nID);
    CheckDlgButton(IDC_CLEARED, m_bIncludeCleared ? BST_CHECKED : BST_UNCHECKED);
    // Checking a radio button from code raises no BN_CLICKED, so the combo's enabled state has to
    // be set here explicitly.
    TakeScope(m_nScope);
    return TRUE;
}

BOOL CUnitUrgeQueryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        for (int i = 0; i < kUnitScopeCount; ++i)
            if (id == kUnitScopes[i].nID) {
                TakeScope(i);
                return TRUE;
            }
        if (id == IDC_UNIT_PICK) {
            // The picker only writes a name into the edit; the unit's id is looked up from that
            // text in OnOK, the same way as for a typed unit.
            CItemReference dlg(nullptr);
            if (dlg.DoModal() == IDOK)
                SetDlgItemText(IDC_UNIT, dlg.m_strUnitName);
            return TRUE;
        }
        if (id == IDC_DATE_PICK) {
            // The format matches the default date set in OnInitDialog, so picked and preset dates
            // look alike.
            PickDateIntoEdit(*this, IDC_DATE_PICK, IDC_DATE, "%Y.%m.%d");
            return TRUE;
        }
    }
    return CBookQueryDialog::OnCommand(wParam, lParam);
}

// Works on local copies and stores unit, date, subject and codes only after the last check. A
// refused input therefore leaves those members as the previous accepted query set them, and the
// dialog stays open.
void CUnitUrgeQueryDlg::OnOK()
{
    CString unit, date;
    GetDlgItemText(IDC_UNIT, unit);
    GetDlgItemText(IDC_DATE, date);
    unit.Trim();
    date.Trim();
    if (unit.IsEmpty()) {
        Say("单位不能为空");
        return;
    }
    const LONG lEnter = UnitIdOfName(unit, &unit);  // a code or a name; the window names the unit
    if (lEnter <= 0) {
        Say("非法的单位");
        SetDlgItemText(IDC_UNIT, "");
        GetDlgItem(IDC_UNIT)->SetFocus();
        return;
    }
    COleDateTime end;
    // Both forms are kept on success: the typed text is what the window and the print show, the
    // parsed value is the cut-off that Fill passes on.
    if (!ParseBookDate(date, end)) {
        Say("请输入合法的日期");
        return;
    }
    const LRESULT sel = SendDlgItemMessage(IDC_SUBJECT, CB_GETCURSEL);
    // The item data of a combo entry is the subject's id, the same value
    // CUnitUrgeResultDlg::OnCommand puts into m_codes. It is 0 when nothing is selected.
    const LONG chosen =
        sel >= 0 ? static_cast<LONG>(SendDlgItemMessage(IDC_SUBJECT, CB_GETITEMDATA, static_cast<WPARAM>(sel))) : 0;
    std::vector<LONG> codes;
    // A false return means the read failed; a successful read may still give an empty list, which
    // gets its own message below, worded by the scope if it has one.
    if (!ScopeSubjectIds(g_pDB, kUnitParty, &kUnitScopes[m_nScope], chosen, codes)) {
        Say("读取数据失败");
        return;
    }
    if (codes.empty()) {
        Say(kUnitScopes[m_nScope].pszNone ? kUnitScopes[m_nScope].pszNone : "没有查到符合要求的科目。");
        return;
    }
    // The subject is remembered under a fixed scope too, so the combo can preselect it when the
    // dialog is shown again.
    if (sel >= 0) {
        m_strSubject = ComboEntryText(GetDlgItem(IDC_SUBJECT)->m_hWnd, sel);
        m_strCode = CodeInside(m_strSubject);
    }
    m_strUnit = unit;
    m_lEnterId = lEnter;
    m_strEndDate = date;
    m_dtEnd = end;
    m_codes = codes;
    m_bIncludeCleared = IsDlgButtonChecked(IDC_CLEARED) == BST_CHECKED ? TRUE : FALSE;
    EndDialog(IDOK);
}

// ---- 单位往来对帐单 ----

CUnitUrgeResultDlg::CUnitUrgeResultDlg(CWnd* pParent) : CStatementWindow(kRow, pParent) { RegisterTemplates(); }

CUnitUrgeResultDlg::~CUnitUrgeResultDlg() = default;

void CUnitUrgeResultDlg::DoDataExchange(CDataExchange* pDX)
{
    CStatementWindow::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SUBJECT, m_comboSubject);
    DDX_Control(pDX, IDC_UNIT, m_comboUnit);
}

// The dialog is created on the first query and then kept, so its members serve as the window's
// current conditions and fill the controls at the next showing. Refresh, Fill, PrintTexts and
// LabelText all read them from here.
BOOL CUnitUrgeResultDlg::OnCommandQuery()
{
    if (!m_pQuery)
        m_pQuery = std::make_unique<CUnitUrgeQueryDlg>(nullptr);
    return m_pQuery->DoModal() == IDOK ? TRUE : FALSE;
}

// Brings the combos in line with the accepted conditions and then reloads the lines. Setting a
// combo's selection by message sends no CBN_SELCHANGE, so this does not run OnCommand's reload as
// well.
void CUnitUrgeResultDlg::Refresh()
{
    if (!m_pQuery)
        return;
    const CUnitUrgeQueryDlg& q = *m_pQuery;
    // The subject combo: the unit subjects with the chosen one, or the
    // scope's one entry.
    const CSubjectScope& scope = kUnitScopes[q.m_nScope];
    if (scope.pszSubjects) {
        // A fixed scope leaves a single entry naming the whole scope. It carries no subject id,
        // which is why OnCommand must not treat it as a choice.
        m_comboSubject.ResetContent();
        const CString entry = CString(scope.pszSubjectLine).Mid(3);  // after "科目:"
        m_comboSubject.SetCurSel(m_comboSubject.AddString(entry));
    } else if (FillPartySubjects(m_comboSubject.m_hWnd, kUnitParty)) {
        SelectComboText(m_comboSubject.m_hWnd, q.m_strSubject, false);
    }
    FillUnitCombo(g_lpszMqZwDBName, m_hWnd, IDC_UNIT, q.m_strUnit);
    Fill();
    Invalidate();
}

void CUnitUrgeResultDlg::Fill()
{
    if (!m_pQuery)
        return;
    const CUnitUrgeQueryDlg& q = *m_pQuery;
    // The unit's id goes into the first key; the second is unused for this party and stays 0.
    const LONG keys[2] = {q.m_lEnterId, 0};
    // On failure the grid is emptied, so lines of the previous unit or subject can't remain under
    // the new headings.
    if (!FillStatement(q.m_codes, keys, q.m_dtEnd, q.m_bIncludeCleared != FALSE))
        m_grid.SetRowCount(0);
}

// A choice in the window is written back into the query dialog's members before Fill reads them.
// The print texts and the next showing of the conditions therefore follow the window, not the last
// OK.
BOOL CUnitUrgeResultDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == CBN_SELCHANGE && m_pQuery) {
        CUnitUrgeQueryDlg& q = *m_pQuery;
        if (LOWORD(wParam) == IDC_UNIT) {
            const int sel = m_comboUnit.GetCurSel();
            if (sel >= 0) {
                m_comboUnit.GetLBText(sel, q.m_strUnit);
                q.m_lEnterId = static_cast<LONG>(m_comboUnit.GetItemData(sel));
                Fill();
            }
            return TRUE;
        }
        // Under a fixed scope the message goes on to the base class and m_codes keeps all the
        // scope's subjects.
        if (LOWORD(wParam) == IDC_SUBJECT && !kUnitScopes[q.m_nScope].pszSubjects) {
            const int sel = m_comboSubject.GetCurSel();
            if (sel >= 0) {
                m_comboSubject.GetLBText(sel, q.m_strSubject);
                q.m_strCode = CodeInside(q.m_strSubject);
                // Replaces the whole list: an entry whose item data is 57 leaves m_codes as {57}.
                q.m_codes = {static_cast<LONG>(m_comboSubject.GetItemData(sel))};
                Fill();
            }
            return TRUE;
        }
    }
    return CStatementWindow::OnCommand(wParam, lParam);
}

// Before the first query the three strings are left as the caller passed them. The subject line
// names the scope when it is fixed, otherwise the subject chosen.
void CUnitUrgeResultDlg::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    if (!m_pQuery)
        return;
    const CUnitUrgeQueryDlg& q = *m_pQuery;
    const CSubjectScope& scope = kUnitScopes[q.m_nScope];
    const CString subject = scope.pszSubjects ? CString(scope.pszSubjectLine).Mid(3) : q.m_strSubject;
    strSub = "截止日期:" + q.m_strEndDate;
    strLeft = "科  目：" + subject + "\n单  位：" + q.m_strUnit;
    strRight.Empty();
}

// Gives text for the date label alone; the other ids, and the date before the first query, get an
// empty string.
CString CUnitUrgeResultDlg::LabelText(UINT nID)
{
    return m_pQuery && nID == IDC_DATE_TEXT ? m_pQuery->m_strEndDate : CString();
}

namespace {

// Constructed during static initialization, tying the window class to its AssistantWindow value.
// EAuxJump::None agrees with the class, whose TakeJump is empty and whose JumpConditions returns
// false.
const CAuxWindowRegistrar<CUnitUrgeResultDlg> g_urge(W::UnitUrge, EAuxJump::None);

}  // namespace
