// Property sheets: a dialog window made for the pages' largest template, a
// tab control (or the wizard's buttons), pages created as child dialogs on
// first use, and the page protocol (activate, validate, apply, wizard steps).
#include "PropertySheet.h"

#include "MxResource.h"
#include "ModalFrameInt.h"
#include "UiInt.h"
#include "UiResource.h"

using namespace mx::ui;

// ---- CPropertyPage ----

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() = default;
CPropertyPage::CPropertyPage(UINT id, UINT cap) { Construct(id, cap); }

CPropertyPage::CPropertyPage(LPCSTR name, UINT cap)
{
    // IS_INTRESOURCE also holds for a null pointer, so null is tested first. MAKEINTRESOURCE(130)
    // arrives here as a pointer whose low word is 130, and that word becomes the template number.
    if (name && IS_INTRESOURCE(name))
        Construct(LOWORD(reinterpret_cast<ULONG_PTR>(name)), cap);
}

void CPropertyPage::Construct(UINT id, UINT cap)
{
    m_nIDTemplate = m_nIDHelp = id;
    m_psp.dwSize = sizeof(m_psp);
    m_psp.nTemplateId = id;
    // With no caption number the caption stays empty, and BuildWindow later fills it from the page
    // template's own caption.
    if (cap)
        m_strCaption.LoadString(cap);
}

BOOL CPropertyPage::OnSetActive() { return TRUE; }
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply()
{
    // OnOK runs while the page still counts as modified, so an override can ask IsModified() and
    // write only what changed.
    OnOK();
    m_bModified = FALSE;
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }
// Empty on purpose of the protocol: OnApply and OnReset call this pair, and ending the dialog is
// the sheet's work, not the page's.
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

// The flag is stored before the pages are searched. Clearing it on one page therefore greys the
// Apply button only when no other page of the sheet is still modified.
void CPropertyPage::SetModified(BOOL b)
{
    m_bModified = b;
    if (m_pSheet && m_pSheet->m_hWnd)
        ::EnableWindow(::GetDlgItem(m_pSheet->m_hWnd, ID_APPLY_NOW), b || std::any_of(m_pSheet->m_pages.begin(), m_pSheet->m_pages.end(), [](CPropertyPage* p) { return p->m_bModified; }));
}

// For a page whose changes can no longer be undone: OK disappears and the cancel button is
// relabelled. Its command stays IDCANCEL, so pressing it still runs OnQueryCancel and OnReset.
void CPropertyPage::CancelToClose()
{
    if (!m_pSheet || !m_pSheet->m_hWnd)
        return;
    ::ShowWindow(::GetDlgItem(m_pSheet->m_hWnd, IDOK), SW_HIDE);
    ::SetDlgItemText(m_pSheet->m_hWnd, IDCANCEL, "关闭");
}

// ---- CPropertySheet ----

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

CPropertySheet::CPropertySheet() { m_psh.dwSize = sizeof(m_psh); }

CPropertySheet::CPropertySheet(UINT cap, CWnd* parent, UINT sel) : m_pParentWnd(parent)
{
    m_psh.dwSize = sizeof(m_psh);
    m_psh.nStartPage = sel;
    m_strCaption.LoadString(cap);
}

CPropertySheet::CPropertySheet(LPCSTR cap, CWnd* parent, UINT sel) : m_pParentWnd(parent), m_strCaption(cap)
{
    m_psh.dwSize = sizeof(m_psh);
    m_psh.nStartPage = sel;
}

// The page objects are not deleted here. The sheet holds plain pointers, so whoever made the pages
// must keep them alive as long as the sheet uses them.
CPropertySheet::~CPropertySheet()
{
    if (m_hWnd && IsWindow())
        DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* p)
{
    p->m_pSheet = this;
    m_pages.push_back(p);
    // Tabs keep the order of m_pages, so one index serves both. Without a window nothing is
    // inserted; BuildWindow makes the tabs for pages added earlier.
    if (m_hWnd) {
        if (CTabCtrl* t = GetTabControl())
            t->InsertItem(static_cast<int>(m_pages.size()) - 1, p->m_strCaption);
    }
}

void CPropertySheet::RemovePage(int n)
{
    // This also catches the -1 that GetPageIndex gives for a page not in the sheet, so removing
    // such a page does nothing.
    if (n < 0 || n >= GetPageCount())
        return;
    CPropertyPage* p = m_pages[static_cast<size_t>(n)];
    // Only a page that has been shown or tried has a window. The page object itself survives its
    // removal.
    if (p->m_hWnd)
        p->DestroyWindow();
    m_pages.erase(m_pages.begin() + n);
    if (CTabCtrl* t = GetTabControl())
        t->DeleteItem(n);
    if (m_nActive >= GetPageCount())
        m_nActive = -1;
    if (m_hWnd && m_nActive < 0 && !m_pages.empty())
        Turn(0);
}

void CPropertySheet::RemovePage(CPropertyPage* p) { RemovePage(GetPageIndex(p)); }

CPropertyPage* CPropertySheet::GetPage(int n) const { return n >= 0 && n < GetPageCount() ? m_pages[static_cast<size_t>(n)] : nullptr; }
CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_nActive); }

int CPropertySheet::GetPageIndex(CPropertyPage* p) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), p);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

// Null before the window exists and in a wizard, whose template has no tab control; callers must
// test the result.
CTabCtrl* CPropertySheet::GetTabControl() const
{
    HWND t = m_hWnd ? ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL) : nullptr;
    return t ? static_cast<CTabCtrl*>(CWnd::FromHandle(t)) : nullptr;
}

void CPropertySheet::SetTitle(LPCSTR t, UINT)
{
    m_strCaption = t;
    if (m_hWnd)
        SetWindowText(t);
}

// Has to be called before DoModal or Create, since BuildWindow chooses between the tab control and
// the wizard buttons once, when it lays out the window.
void CPropertySheet::SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }

// Works on the live buttons only and remembers nothing: a call before the window exists is lost. A
// page's OnSetActive is a good place for it, as the window is there by then.
void CPropertySheet::SetWizardButtons(DWORD f)
{
    if (!m_hWnd)
        return;
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_WIZBACK), (f & PSWIZB_BACK) != 0);
    // Finish and Next occupy the same spot, so exactly one is shown. PSWIZB_BACK | PSWIZB_FINISH
    // (5) shows Finish enabled and makes it the default; PSWIZB_DISABLEDFINISH (8) shows it
    // greyed.
    bool finish = f & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
    ::ShowWindow(::GetDlgItem(m_hWnd, ID_WIZNEXT), finish ? SW_HIDE : SW_SHOW);
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_WIZNEXT), (f & PSWIZB_NEXT) != 0);
    ::ShowWindow(::GetDlgItem(m_hWnd, ID_WIZFINISH), finish ? SW_SHOW : SW_HIDE);
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_WIZFINISH), (f & PSWIZB_FINISH) != 0);
    ::SendMessage(m_hWnd, DM_SETDEFID, finish ? ID_WIZFINISH : ID_WIZNEXT, 0);
}

// The text is kept as well as set, so a call before the window exists still takes effect when
// BuildWindow makes the button.
void CPropertySheet::SetFinishText(LPCSTR t)
{
    m_strFinish = t;
    if (m_hWnd)
        ::SetDlgItemText(m_hWnd, ID_WIZFINISH, t);
}

// A page's own template when it holds one, else its number's along the
// resource chain.
static const DLGTEMPLATEDATA* PageTemplate(const CPropertyPage* p)
{
    return p->m_lpDialogTemplate ? p->m_lpDialogTemplate : FindDialogTemplate(p->m_nIDTemplate);
}

BOOL CPropertySheet::BuildWindow(HWND owner, bool modal)
{
    // The page area holds the largest page template (dialog units).
    short cx = 212, cy = 114;
    for (CPropertyPage* p : m_pages)
        if (const DLGTEMPLATEDATA* t = PageTemplate(p)) {
            cx = std::max(cx, t->cx);
            cy = std::max(cy, t->cy);
            // Done before the tabs are inserted below, which take their text from m_strCaption.
            if (p->m_strCaption.IsEmpty())
                p->m_strCaption = t->lpszCaption;
        }
    bool wiz = IsWizard();
    short top = wiz ? 0 : 18;
    // The template is a member and its items are appended, so it is emptied first; otherwise a
    // second DoModal would add the buttons again.
    m_tmpl = DLGTEMPLATEDATA{};
    // A modal sheet is built hidden and shown by DoModal's show hook once its first page is in
    // place. A modeless one is visible from the start.
    m_tmpl.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER | (modal ? 0u : WS_VISIBLE);
    m_tmpl.cx = static_cast<short>(cx + 14);
    m_tmpl.cy = static_cast<short>(top + cy + (wiz ? 34 : 30));
    m_tmpl.lpszCaption = m_strCaption;
    short by = static_cast<short>(m_tmpl.cy - 21);
    // Buttons are laid from the right edge leftwards, each 50 wide with a gap of 4. At the
    // smallest width cx is 226, so bx starts at 219 and the tabbed sheet's buttons land at 165,
    // 111 and 57.
    short bx = static_cast<short>(m_tmpl.cx - 7);
    auto button = [&](LPCSTR text, int id, bool def) {
        bx = static_cast<short>(bx - 54);
        m_tmpl.items.push_back(def ? DlgDefPushButton(text, id, bx, by, 50, 14) : DlgPushButton(text, id, bx, by, 50, 14));
    };
    if (wiz) {
        button("取消", IDCANCEL, false);
        bx = static_cast<short>(bx - 4);
        button(m_strFinish.IsEmpty() ? "完成" : m_strFinish.GetString(), ID_WIZFINISH, false);
        // Steps back over Finish so that Next lands on the same place. With bx starting at 219:
        // Cancel 165, Finish 107, then 107 + 54 = 161, Next 107, Back 53.
        bx = static_cast<short>(bx + 54);
        button("下一步(&N) >", ID_WIZNEXT, true);
        button("< 上一步(&B)", ID_WIZBACK, false);
        m_tmpl.items.push_back(DlgControl("", IDC_STATIC, "STATIC", WS_VISIBLE | SS_ETCHEDHORZ, 7, static_cast<short>(by - 6),
                                          static_cast<short>(m_tmpl.cx - 14), 1));
    } else {
        if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
            button("应用(&A)", ID_APPLY_NOW, false);
        button("取消", IDCANCEL, false);
        button("确定", IDOK, true);
        m_tmpl.items.push_back(DlgControl("", AFX_IDC_TAB_CONTROL, WC_TABCONTROL, WS_VISIBLE | WS_TABSTOP, 7, 7,
                                          static_cast<short>(cx), static_cast<short>(cy + 14)));
    }
    if (!CreateDialogIndirectData(nullptr, m_tmpl, owner, this, 0))
        return FALSE;
    RECT r{7, top + 7, 7 + cx, top + 7 + cy};
    // The page lies inside the tab control, below its strip of tabs. At the smallest size the
    // control spans 7..219 by 7..135 units and the page 10..216 by 23..132.
    if (!wiz)
        r = {10, 7 + 16, 7 + cx - 3, 7 + cy + 11};
    ::MapDialogRect(m_hWnd, &r);
    // Kept in pixels, after MapDialogRect, because Turn places pages long after this function has
    // returned.
    m_rcPage = r;
    if (CTabCtrl* t = GetTabControl())
        for (int i = 0; i < GetPageCount(); ++i)
            t->InsertItem(i, m_pages[static_cast<size_t>(i)]->m_strCaption);
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), FALSE);
    // A wizard starts with Next alone, before its first page is activated:
    // what that page's OnSetActive chooses (Next disabled, say) stands.
    if (wiz)
        SetWizardButtons(PSWIZB_NEXT);
    // Clears what an earlier run left, so that Turn finds no current page to hide.
    m_nActive = -1;
    // A start page out of range is pulled in: with three pages 9 becomes 2, and a -1 stored
    // through SetActivePage becomes 0. The inner max keeps the upper bound from falling below the
    // lower one when there are no pages.
    int start = std::clamp<int>(static_cast<int>(m_psh.nStartPage), 0, std::max(0, GetPageCount() - 1));
    if (!m_pages.empty())
        Turn(start);
    return TRUE;
}

// Shows page nTo (creating it on first use) after the current page agrees.
BOOL CPropertySheet::Turn(int nTo)
{
    // The current page is not asked here. Callers that leave a page run its OnKillActive first;
    // BuildWindow has none to ask.
    CPropertyPage* to = GetPage(nTo);
    if (!to)
        return FALSE;
    if (!to->m_hWnd) {
        const DLGTEMPLATEDATA* t = PageTemplate(to);
        if (!t)
            return FALSE;
        DLGTEMPLATEDATA child = *t;
        // The page must be a child of the sheet, without a frame of its own, and hidden until its
        // OnSetActive agrees. DS_CONTROL lets the Tab key pass between the page's controls and the
        // sheet's buttons. The changes go into a copy, leaving the shared template as it was.
        child.dwStyle = (child.dwStyle & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE | DS_CENTER)) |
                        WS_CHILD | DS_CONTROL;
        child.x = child.y = 0;
        if (!CreateDialogIndirectData(nullptr, child, m_hWnd, to, 0))
            return FALSE;
        // A page made later goes where the pages already made are: the sheet's
        // children may have moved since it was built (a caption strip above them).
        RECT rc = m_rcPage;
        for (CPropertyPage* p : m_pages)
            if (p != to && p->m_hWnd) {
                ::GetWindowRect(p->m_hWnd, &rc);
                ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
                // One existing page is enough, since they all lie in the same place.
                break;
            }
        ::SetWindowPos(to->m_hWnd, HWND_TOP, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOACTIVATE);
    }
    // Asked once the page has its window, so an override can work with its controls, and before
    // the old page is hidden, so a refusal leaves the display and m_nActive alone.
    if (!to->OnSetActive())
        return FALSE;
    CPropertyPage* from = GetActivePage();
    if (from && from != to && from->m_hWnd)
        from->ShowWindow(SW_HIDE);
    // Set before the tab control is touched: a selection notice for this same tab then matches
    // m_nActive and OnNotify ignores it.
    m_nActive = nTo;
    to->ShowWindow(SW_SHOW);
    // A wizard's title bar shows its current page's caption, as the window
    // system's wizards do; the sheet's own caption only for a page without.
    if (IsWizard())
        SetWindowText(to->m_strCaption.IsEmpty() ? m_strCaption : to->m_strCaption);
    if (CTabCtrl* t = GetTabControl(); t && t->GetCurSel() != nTo)
        t->SetCurSel(nTo);
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(int n)
{
    // Without a window the index is only stored as the start page, unchecked; BuildWindow brings
    // it into range.
    if (!m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(n);
        return TRUE;
    }
    CPropertyPage* cur = GetActivePage();
    if (cur && cur->m_hWnd && !cur->OnKillActive())
        return FALSE;
    return Turn(n);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* p) { return SetActivePage(GetPageIndex(p)); }

void CPropertySheet::PressButton(int b)
{
    // Ordered by the PSBTN_ constants, 0 (back) to 5 (cancel). The command is posted, so
    // PressButton returns before it is handled.
    static const int ids[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL};
    if (b >= 0 && b <= 5 && m_hWnd)
        ::PostMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(ids[b], BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, ids[b])));
}

namespace {
int IndexOfTemplate(const std::vector<CPropertyPage*>& pages, LRESULT id)
{
    for (size_t i = 0; i < pages.size(); ++i)
        if (static_cast<LRESULT>(pages[i]->m_nIDTemplate) == id)
            return static_cast<int>(i);
    // OnCommand finds -1 out of range and stays on the page, so an unknown template number from
    // OnWizardNext or OnWizardBack turns nothing.
    return -1;
}
}  // namespace

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    CPropertyPage* cur = GetActivePage();
    // Enter in a wizard presses its default button: Finish where it shows,
    // else Next.
    if (id == IDOK && IsWizard()) {
        HWND finish = ::GetDlgItem(m_hWnd, ID_WIZFINISH);
        const UINT press = finish && ::IsWindowVisible(finish) ? ID_WIZFINISH : ID_WIZNEXT;
        HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(press));
        // A greyed default button swallows Enter, so the key cannot get past a page that has
        // disabled Next or Finish.
        if (button && !::IsWindowEnabled(button))
            return TRUE;
        return OnCommand(MAKEWPARAM(press, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    }
    switch (id) {
    case IDOK:
    case ID_APPLY_NOW:
        // Only the active page needs validating now; the others passed OnKillActive when they were
        // left. OnApply then goes to the pages that have a window, as one never opened holds no
        // edits.
        if (cur && !cur->OnKillActive())
            return TRUE;
        for (CPropertyPage* p : m_pages)
            if (p->m_hWnd)
                p->OnApply();
        ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), FALSE);
        if (id == IDOK)
            EndDialog(IDOK);
        return TRUE;
    case IDCANCEL:
        // Only the active page can veto closing; after that each page with a window gets OnReset.
        if (cur && !cur->OnQueryCancel())
            return TRUE;
        for (CPropertyPage* p : m_pages)
            if (p->m_hWnd)
                p->OnReset();
        EndDialog(IDCANCEL);
        return TRUE;
    case ID_WIZNEXT:
    case ID_WIZBACK: {
        if (!cur)
            return TRUE;
        LRESULT r = id == ID_WIZNEXT ? cur->OnWizardNext() : cur->OnWizardBack();
        if (r == -1)
            return TRUE;
        // Zero means the neighbour: Back on page 0 gives -1 and Next on the last page gives the
        // page count, and both fail the range test. That test comes first, so OnKillActive does
        // not run for a step that leads nowhere.
        int to = r == 0 ? m_nActive + (id == ID_WIZNEXT ? 1 : -1) : IndexOfTemplate(m_pages, r);
        if (to >= 0 && to < GetPageCount() && cur->OnKillActive())
            Turn(to);
        return TRUE;
    }
    case ID_WIZFINISH:
        // Finish asks OnWizardFinish alone. OnKillActive and OnApply are not called, so an
        // override that needs the last page's values must fetch them itself.
        if (cur && cur->OnWizardFinish())
            EndDialog(ID_WIZFINISH);
        return TRUE;
    default: return CWnd::OnCommand(wParam, lParam);
    }
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && hdr->idFrom == AFX_IDC_TAB_CONTROL) {
        CTabCtrl* t = GetTabControl();
        // By the time this notice arrives the control has already moved its selection, while
        // m_nActive still names the page on show. A refusal is therefore answered by putting the
        // old tab back.
        if (hdr->code == TCN_SELCHANGE && t && t->GetCurSel() != m_nActive) {
            CPropertyPage* cur = GetActivePage();
            if (cur && !cur->OnKillActive())
                t->SetCurSel(m_nActive);  // the page refused to let go
            else
                Turn(t->GetCurSel());
        }
        *pResult = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

void CPropertySheet::EndDialog(int n)
{
    // Set before the loop is told to end, as ContinueModal and the ended hook both read it. In a
    // modal run the window stays until the destroy hook; a modeless sheet is destroyed right here.
    m_bEnded = TRUE;
    m_nModalResult = n;
    if (m_bInModalLoop)
        EndModalLoop(n);
    else if (m_hWnd)
        DestroyWindow();
}

BOOL CPropertySheet::ContinueModal() { return m_bInModalLoop && !m_bEnded; }

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    // Key messages go through IsDialogMessage, which gives the sheet Tab, arrow, Enter and Esc
    // handling; everything else is dispatched as usual.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return ::IsDialogMessage(m_hWnd, pMsg);
    return FALSE;
}

INT_PTR CPropertySheet::DoModal()
{
    m_bEnded = FALSE;
    CModalFrame::Hooks hooks;
    hooks.create = [&](HWND owner) { return BuildWindow(owner, true) ? m_hWnd : nullptr; };
    hooks.show = [&] {
        ShowWindow(SW_SHOWNORMAL);
        // m_bEnded is tested again because the script may have closed the sheet itself, and that
        // result must not be replaced by IDCANCEL.
        if (RunDialogScript(this, 0) && !m_bEnded && IsWindow())
            EndDialog(IDCANCEL);
    };
    hooks.ended = [&] { return m_bEnded != FALSE; };
    // The pages' windows go before the sheet's, each through its own object. The page objects
    // remain with their owner.
    hooks.destroy = [&](HWND h) {
        for (CPropertyPage* p : m_pages)
            if (p->m_hWnd)
                p->DestroyWindow();
        if (::IsWindow(h))
            ::DestroyWindow(h);
    };
    return CModalFrame::Run(this, m_pParentWnd, hooks);
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD, DWORD)
{
    m_bEnded = FALSE;
    // Makes EndDialog destroy the window instead of ending a loop. The two style arguments are
    // ignored; the owner is the given parent, else the main window, else none.
    m_bInModalLoop = FALSE;
    return BuildWindow(parent ? parent->m_hWnd : (AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr), false);
}
