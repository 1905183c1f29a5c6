// The general ledger's query conditions and its custom selection.
#include "SumupDQueryDlg.h"

#include <cstdlib>

#include "BooksShared.h"
#include "MqCwDB.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "OleDateTime.h"
#include "SumupDSumupDlg.h"
#include "UiResource.h"

namespace {

// Builds the templates of both dialogs in memory. Each constructor calls it, so the templates
// exist before either dialog is shown, and the guard keeps them from being added again.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    {
        DLGTEMPLATEDATA d;
        d.nID = CSumupDQueryDlg::IDD;
        d.dwStyle |= DS_CENTER;
        d.cx = 220, d.cy = 238;
        d.lpszCaption = "总帐查询条件";
        // LBS_SORT keeps both lists in text order, and the text begins with the account code. An
        // entry moved back therefore returns to its place without any position being remembered.
        const DWORD list = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
        using D = CSumupDQueryDlg;
        d.items = {
            DlgGroupBox("选择科目", IDC_STATIC, 7, 6, 206, 190),
            DlgListBox(D::IDC_CANDIDATES, 14, 18, 192, 74, list),
            DlgPushButton("↓", D::IDC_ALL_DOWN, 30, 96, 24, 14, WS_TABSTOP),
            DlgPushButton("∨", D::IDC_ONE_DOWN, 60, 96, 24, 14, WS_TABSTOP),
            DlgPushButton("∧", D::IDC_ONE_UP, 90, 96, 24, 14, WS_TABSTOP),
            DlgPushButton("↑", D::IDC_ALL_UP, 120, 96, 24, 14, WS_TABSTOP),
            DlgPushButton("自定义>>", D::IDC_CUSTOM, 152, 96, 54, 14, WS_TABSTOP),
            DlgListBox(D::IDC_CHOSEN, 14, 114, 192, 76, list),
            DlgCheckBox("包含未记帐凭证", D::IDC_UNREG, 14, 202, 100, 10, WS_TABSTOP),
            DlgDefPushButton("确定", IDOK, 100, 218, 52, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 160, 218, 52, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
    {
        DLGTEMPLATEDATA d;
        d.nID = CSumupDCustomDlg::IDD;
        d.dwStyle |= DS_CENTER;
        d.cx = 180, d.cy = 92;
        d.lpszCaption = "自定义选择";
        using D = CSumupDCustomDlg;
        // Read-only boxes mean the levels change only through the spin buttons, whose handlers
        // pass the limits that keep the first level from exceeding the last.
        const DWORD level = ES_NUMBER | ES_READONLY | WS_BORDER;
        // Neither UDS_AUTOBUDDY nor UDS_SETBUDDYINT is set, so a spin button does not write into
        // an edit box itself. OnDeltaFrom and OnDeltaTo do that.
        const DWORD spin = UDS_ALIGNRIGHT | UDS_ARROWKEYS | WS_VISIBLE;
        d.items = {
            DlgGroupBox("按级次选择", IDC_STATIC, 7, 6, 166, 34),
            DlgLText("从", IDC_STATIC, 14, 20, 10, 10),
            DlgEditText(D::IDC_FROM, 26, 18, 30, 12, level),
            DlgControl("", D::IDC_SPIN_FROM, UPDOWN_CLASS, spin, 56, 18, 10, 12),
            DlgLText("级", IDC_STATIC, 68, 20, 10, 10),
            DlgLText("到", IDC_STATIC, 88, 20, 10, 10),
            DlgEditText(D::IDC_TO, 100, 18, 30, 12, level),
            DlgControl("", D::IDC_SPIN_TO, UPDOWN_CLASS, spin, 130, 18, 10, 12),
            DlgLText("级", IDC_STATIC, 142, 20, 10, 10),
            DlgCheckBox("所有末级", D::IDC_ALL_END, 14, 48, 80, 10, WS_TABSTOP),
            DlgDefPushButton("确定", IDOK, 60, 70, 52, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 120, 70, 52, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
}

// The code comes first so that the sorted lists follow it. OnOK passes this whole text on, so a
// change of layout here also changes what m_arrCode holds.
CString AccountText(const _CodeInfo& c) { return CString(c.sCode) + "   " + c.sCodeName; }

}  // namespace

// A double click shares the handlers of the single-move buttons: it sends an entry down from the
// upper list and up from the lower one.
BEGIN_MESSAGE_MAP(CSumupDQueryDlg, CBookQueryDialog)
ON_BN_CLICKED(CSumupDQueryDlg::IDC_ALL_DOWN, OnAllDown)
ON_BN_CLICKED(CSumupDQueryDlg::IDC_ALL_UP, OnAllUp)
ON_BN_CLICKED(CSumupDQueryDlg::IDC_ONE_DOWN, OnOneDown)
ON_BN_CLICKED(CSumupDQueryDlg::IDC_ONE_UP, OnOneUp)
ON_BN_CLICKED(CSumupDQueryDlg::IDC_CUSTOM, OnCustom)
ON_LBN_DBLCLK(CSumupDQueryDlg::IDC_CANDIDATES, OnOneDown)
ON_LBN_DBLCLK(CSumupDQueryDlg::IDC_CHOSEN, OnOneUp)
END_MESSAGE_MAP()

CSumupDQueryDlg::CSumupDQueryDlg(CWnd* pParent) : CBookQueryDialog(IDD, pParent) { RegisterTemplates(); }

// The list members are tied to their controls here, so they can be used only after the first
// exchange.
void CSumupDQueryDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CANDIDATES, m_listCandidates);
    DDX_Control(pDX, IDC_CHOSEN, m_listChosen);
    DDX_Check(pDX, IDC_UNREG, m_bUnReg);
}

BOOL CSumupDQueryDlg::OnInitDialog()
{
    CBookQueryDialog::OnInitDialog();
    if (mx::books::SelectAccountSet()) {
        _CodeInfo** rows = nullptr;
        LONG n = 0;
        // A result of 0 means success. The list box keeps its own copy of each text, so the rows
        // may be released straight after the loop.
        if (g_pDB->Code_GetInfo(rows, n, "lId>0 ORDER BY sCode") == 0)
            for (LONG i = 0; rows && i < n; ++i)
                m_listCandidates.AddString(AccountText(*rows[i]));
        g_pDB->Code_ReleaseAllBuffer();
    }
    if (m_listCandidates.GetCount() > 0) {
        m_listCandidates.SetCurSel(0);
    }
    UpdateButtons();
    return TRUE;
}

// Has to run after each change to either list, since the buttons are enabled purely by whether
// their source list has entries.
void CSumupDQueryDlg::UpdateButtons()
{
    const BOOL candidates = m_listCandidates.GetCount() > 0;
    const BOOL chosen = m_listChosen.GetCount() > 0;
    GetDlgItem(IDC_ALL_DOWN)->EnableWindow(candidates);
    GetDlgItem(IDC_ONE_DOWN)->EnableWindow(candidates);
    GetDlgItem(IDC_ALL_UP)->EnableWindow(chosen);
    GetDlgItem(IDC_ONE_UP)->EnableWindow(chosen);
}

// Copies each entry with its item data and clears the source only afterwards, so the loop index
// stays valid. The target then selects its first entry, whatever was selected before.
void CSumupDQueryDlg::MoveAll(CListBox& from, CListBox& to)
{
    from.SetRedraw(FALSE);
    to.SetRedraw(FALSE);
    for (int i = 0; i < from.GetCount(); ++i) {
        CString text;
        from.GetText(i, text);
        // In a sorted list the new entry can land anywhere, so the index AddString returns is the
        // one that must receive the item data.
        const int at = to.AddString(text);
        to.SetItemData(at, from.GetItemData(i));
    }
    from.ResetContent();
    if (to.GetCount() > 0)
        to.SetCurSel(0);
    from.SetRedraw(TRUE);
    to.SetRedraw(TRUE);
    // Turning redraw back on does not repaint what changed meanwhile, so both lists are
    // invalidated explicitly.
    from.Invalidate();
    to.Invalidate();
    UpdateButtons();
}

void CSumupDQueryDlg::MoveOne(CListBox& from, CListBox& to)
{
    // GetCurSel gives -1 without a selection; the first entry is then moved. With an empty source
    // nothing moves.
    int i = from.GetCurSel();
    if (i < 0 && from.GetCount() > 0)
        i = 0;
    if (i >= 0 && i < from.GetCount()) {
        CString text;
        from.GetText(i, text);
        // Read before DeleteString, after which index i belongs to the following entry or to none.
        const DWORD_PTR data = from.GetItemData(i);
        from.DeleteString(i);
        const int at = to.AddString(text);
        to.SetItemData(at, data);
        if (from.GetCount() > 0) {
            // Selects the entry that slid into the gap, or the new last one. Moving index 4 of
            // five leaves four entries and selects 3; moving index 1 selects 1 again. Repeated
            // clicks thus walk through the list.
            const int next = i < from.GetCount() ? i : from.GetCount() - 1;
            from.SetCurSel(next);
        }
    }
    if (to.GetCount() > 0)
        to.SetCurSel(0);
    UpdateButtons();
}

void CSumupDQueryDlg::OnAllDown() { MoveAll(m_listCandidates, m_listChosen); }
void CSumupDQueryDlg::OnAllUp() { MoveAll(m_listChosen, m_listCandidates); }
void CSumupDQueryDlg::OnOneDown() { MoveOne(m_listCandidates, m_listChosen); }
void CSumupDQueryDlg::OnOneUp() { MoveOne(m_listChosen, m_listCandidates); }

// Deals the whole chart out again between the two lists by the rule chosen in the custom dialog.
// Whatever was moved by hand before is dropped.
void CSumupDQueryDlg::OnCustom()
{
    CSumupDCustomDlg custom(nullptr);
    if (custom.DoModal() != IDOK)
        return;
    _CodeInfo** rows = nullptr;
    LONG n = 0;
    // The lists are cleared only after this check, so a failed or empty read leaves the present
    // selection as it was.
    if (g_pDB->Code_GetInfo(rows, n, "") != 0 || !rows || n == 0) {
        g_pDB->Code_ReleaseAllBuffer();
        return;
    }
    m_listCandidates.ResetContent();
    m_listChosen.ResetContent();
    m_listCandidates.SetRedraw(FALSE);
    m_listChosen.SetRedraw(FALSE);
    for (LONG i = 0; i < n; ++i) {
        const _CodeInfo& c = *rows[i];
        // The end-account flag overrides the levels. Otherwise both limits are included: with 1 to
        // 2, accounts of grade 1 and 2 are chosen and grade 3 stays a candidate.
        const bool chosen = custom.m_bAllEnd ? c.bEnd != 0
                                             : c.byGrade >= custom.m_nBeginGrade && c.byGrade <= custom.m_nEndGrade;
        (chosen ? m_listChosen : m_listCandidates).AddString(AccountText(c));
    }
    // Not before the loop ends, because c refers directly into the rows.
    g_pDB->Code_ReleaseAllBuffer();
    m_listCandidates.SetRedraw(TRUE);
    m_listChosen.SetRedraw(TRUE);
    m_listCandidates.Invalidate();
    m_listChosen.Invalidate();
    for (CListBox* l : {&m_listCandidates, &m_listChosen})
        if (l->GetCount() > 0)
            l->SetCurSel(0);
    UpdateButtons();
}

void CSumupDQueryDlg::OnOK()
{
    UpdateData(TRUE);
    // An empty choice keeps the dialog open and leaves m_arrCode and the window's settings
    // untouched.
    if (m_listChosen.GetCount() == 0) {
        BookMessage(this, "请选择科目");
        return;
    }
    // Refilled in list order, so an index into the chosen list is also an index into m_arrCode.
    m_arrCode.RemoveAll();
    for (int i = 0; i < m_listChosen.GetCount(); ++i) {
        CString text;
        m_listChosen.GetText(i, text);
        m_arrCode.Add(text);
    }
    // January stands in when the account set's row cannot be read.
    int nStart = 1;
    _zAccountMInfo set{};
    if (mx::books::ReadAccountSetRow(set))
        nStart = COleDateTime(set.dtBegin).GetMonth();
    if (m_pWindow) {
        m_pWindow->m_bAllCodes = FALSE;
        // Depends on that shared order. Moves reset the selection to the top, so this is 0 unless
        // the user picked another entry afterwards.
        m_pWindow->m_nFirstCode = m_listChosen.GetCurSel();
        m_pWindow->m_nStartMonth = nStart;
        // The year comes from the logon time, not from the account set's start date.
        m_pWindow->m_nYear = g_tmLogonTime.wYear;
        m_pWindow->m_bUnReg = m_bUnReg;
    }
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CSumupDCustomDlg, CBookQueryDialog)
ON_BN_CLICKED(CSumupDCustomDlg::IDC_ALL_END, OnAllEnd)
ON_NOTIFY(UDN_DELTAPOS, CSumupDCustomDlg::IDC_SPIN_FROM, OnDeltaFrom)
ON_NOTIFY(UDN_DELTAPOS, CSumupDCustomDlg::IDC_SPIN_TO, OnDeltaTo)
END_MESSAGE_MAP()

CSumupDCustomDlg::CSumupDCustomDlg(CWnd* pParent) : CBookQueryDialog(IDD, pParent) { RegisterTemplates(); }

// The levels are exchanged as text; OnOK turns them into numbers.
void CSumupDCustomDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SPIN_FROM, m_spinFrom);
    DDX_Control(pDX, IDC_SPIN_TO, m_spinTo);
    DDX_Check(pDX, IDC_ALL_END, m_bAllEnd);
    DDX_Text(pDX, IDC_FROM, m_strBeginGrade);
    DDX_Text(pDX, IDC_TO, m_strEndGrade);
}

BOOL CSumupDCustomDlg::OnInitDialog()
{
    CBookQueryDialog::OnInitDialog();
    // The level count comes from the settings database, where the set's row
    // lives; the account-set database is current again afterwards.
    if (const int levels = mx::books::AccountLevels(); levels > 0)
        m_nMaxGrade = levels;
    // Starts with the widest range, level 1 to the deepest. m_nMaxGrade keeps its earlier value
    // when AccountLevels returns nothing above 0.
    m_strBeginGrade.Format("%d", 1);
    m_strEndGrade.Format("%d", m_nMaxGrade);
    m_spinFrom.SetRange32(1, m_nMaxGrade);
    m_spinFrom.SetPos32(1);
    m_spinTo.SetRange32(1, m_nMaxGrade);
    m_spinTo.SetPos32(m_nMaxGrade);
    // Needed to show the two level texts, which so far exist only in the members.
    UpdateData(FALSE);
    return TRUE;
}

// Reads the box rather than the member, so the spin handlers work from what is on screen. An empty
// box counts as 0.
int CSumupDCustomDlg::Level(UINT nEdit)
{
    CString text;
    GetDlgItemText(static_cast<int>(nEdit), text);
    return std::atoi(text.GetString());
}

// Updates box and member together, so a later exchange in either direction finds them equal.
void CSumupDCustomDlg::SetLevel(UINT nEdit, int n)
{
    CString text;
    text.Format("%d", n);
    SetDlgItemText(static_cast<int>(nEdit), text);
    (nEdit == IDC_FROM ? m_strBeginGrade : m_strEndGrade) = text;
}

// The current last level is the upper limit for the first one. After a change the other spin
// button's range follows: with four levels, raising the first from 1 to 2 gives the last a range
// of 2 to 4.
void CSumupDCustomDlg::OnDeltaFrom(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* ud = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    const int from = Level(IDC_FROM), to = Level(IDC_TO);
    const int now = mx::books::StepLevel(from, ud->iDelta, 1, to);
    if (now != from) {
        SetLevel(IDC_FROM, now);
        m_spinTo.SetRange32(now, m_nMaxGrade);
    }
    *pResult = 0;
}

// Mirror of OnDeltaFrom: the first level is the lower limit here, and lowering the last from 4 to
// 3 narrows the first's range to 1 to 3.
void CSumupDCustomDlg::OnDeltaTo(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* ud = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    const int from = Level(IDC_FROM), to = Level(IDC_TO);
    const int now = mx::books::StepLevel(to, ud->iDelta, from, m_nMaxGrade);
    if (now != to) {
        SetLevel(IDC_TO, now);
        m_spinFrom.SetRange32(1, now);
    }
    *pResult = 0;
}

void CSumupDCustomDlg::OnAllEnd()
{
    // Fetches the new state of the check box; without it m_bAllEnd would still hold the old one.
    UpdateData(TRUE);
    GetDlgItem(IDC_FROM)->EnableWindow(!m_bAllEnd);
    GetDlgItem(IDC_TO)->EnableWindow(!m_bAllEnd);
}

// Leaves the levels as numbers in the members, where OnCustom reads them after DoModal returns.
void CSumupDCustomDlg::OnOK()
{
    UpdateData(TRUE);
    m_nBeginGrade = std::atoi(m_strBeginGrade.GetString());
    m_nEndGrade = std::atoi(m_strEndGrade.GetString());
    EndDialog(IDOK);
}
