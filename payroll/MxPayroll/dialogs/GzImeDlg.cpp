// The input-method chooser over InputMethodService().
#include "GzImeDlg.h"

#include <mutex>

#include "DC.h"
#include "GzSkinValues.h"
#include "MxImeService.h"
#include "MxLibrary.h"
#include "UiResource.h"

// Shows the active input method's name in a small popup and lets the user switch methods from an
// owner-drawn menu. A click on the window or on the name leads to OpenMenu, which rebuilds
// m_entries and gives menu item i the id ID_GZ_IME_FIRST + i. The measure, draw and command
// messages turn that id back into an index of m_entries, so the vector must stay unchanged while
// the menu is in use. WindowProc also notes the last other active window, which gets the
// activation back after the menu.
IMPLEMENT_DYNAMIC(CGzImeDlg, CGzDialog)

namespace {

constexpr char kNoMethod[] = "英文(美国)";

void EnsureTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_IME;
        t.dwStyle = WS_POPUP | DS_SETFONT;
        t.cx = 120;
        t.cy = 12;
        // SS_NOTIFY makes the name static report its clicks; without it no STN_CLICKED would reach
        // OnCommand.
        t.items = {
            DlgLText("输入法:", -1, 2, 2, 30, 9),
            DlgLText("", IDC_GZ_IME_NAME, 32, 2, 86, 9, SS_NOTIFY),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

}  // namespace

CGzImeDlg::CGzImeDlg(CWnd* pParent) : CGzDialog(IDD_GZ_IME, pParent) { EnsureTemplate(); }

CGzImeDlg::~CGzImeDlg()
{
    // The window goes while this is still a CGzImeDlg, so messages sent during its destruction
    // still reach the WindowProc below and live members.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CGzImeDlg::CreateChooser(CWnd* pParent) { return Create(IDD_GZ_IME, pParent); }

CString CGzImeDlg::NameOf(int nIndex)
{
    const std::vector<mx::ui::CInputMethodInfo> list = mx::ui::InputMethodService().List();
    // A negative index, one past the end and an empty description all give the fallback name, so
    // the result of ActiveIndex can be passed in unchecked.
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= list.size() || list[static_cast<std::size_t>(nIndex)].sDescription.IsEmpty())
        return kNoMethod;
    return list[static_cast<std::size_t>(nIndex)].sDescription;
}

BOOL CGzImeDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    ShowCurrent();
    return TRUE;
}

void CGzImeDlg::ShowCurrent() { SetDlgItemText(IDC_GZ_IME_NAME, NameOf(mx::ui::InputMethodService().ActiveIndex())); }

COLORREF CGzImeDlg::BackColor() const
{
    return IsHighColorDisplay() ? GzColors().STATUS_ID_COLOR : RGB(255, 255, 255);
}

void CGzImeDlg::OpenMenu()
{
    mx::ui::CInputMethodService& service = mx::ui::InputMethodService();
    const std::size_t count = service.List().size();
    const int active = service.ActiveIndex();
    m_entries.clear();
    // CreatePopupMenu needs a CMenu with no handle attached, and the early return for an empty
    // list leaves one behind.
    m_menu.DestroyMenu();
    m_menu.CreatePopupMenu();
    CClientDC dc(this);
    CFont* old = dc.SelectObject(GetFont());
    int height = 0, widest = 0;
    for (std::size_t i = 0; i < count && i < kMaxEntries; ++i) {
        Entry e{static_cast<int>(i), NameOf(static_cast<int>(i)), static_cast<int>(i) == active, CSize()};
        // Every name is measured with the ">" that OnDraw puts before the active one, so the width
        // fits whichever entry is marked.
        e.size = dc.GetTextExtent(CString(">") + e.sName);
        e.size.cy += 4;
        height += e.size.cy;
        widest = e.size.cx > widest ? e.size.cx : widest;
        m_entries.push_back(e);
        const UINT id = ID_GZ_IME_FIRST + static_cast<UINT>(i);
        m_menu.AppendMenu(MF_OWNERDRAW | (e.bCurrent ? MF_CHECKED : 0), id, nullptr);
    }
    dc.SelectObject(old);
    if (m_entries.empty())
        return;
    // The menu's bottom 7 above the chooser, its names inside the chooser's
    // right edge.
    CRect rc;
    GetWindowRect(&rc);
    int x = rc.left;
    // With the chooser from 900 to 1024 and a widest name of 150, 1050 is past the edge and x
    // becomes 874.
    if (x + widest > rc.right)
        x = rc.right - widest;
    // Copied first, because messages handled while the menu is open can change m_hActive. The
    // window may also be destroyed in that time, hence the IsWindow test.
    const HWND before = m_hActive;
    m_menu.TrackPopupMenu(TPM_LEFTBUTTON, x, rc.top - height - 7, this);
    m_menu.DestroyMenu();
    if (before && ::IsWindow(before))
        ::SetActiveWindow(before);
}

void CGzImeDlg::Choose(int nEntry)
{
    if (nEntry < 0 || static_cast<std::size_t>(nEntry) >= m_entries.size())
        return;
    mx::ui::InputMethodService().Activate(m_entries[static_cast<std::size_t>(nEntry)].nIndex);
    SetDlgItemText(IDC_GZ_IME_NAME, m_entries[static_cast<std::size_t>(nEntry)].sName);
}

BOOL CGzImeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // Ids 20000 to 20024 belong to the menu, so 20003 chooses entry 3. m_entries outlives the menu
    // for this lookup.
    if (id >= ID_GZ_IME_FIRST && id < ID_GZ_IME_FIRST + static_cast<UINT>(kMaxEntries)) {
        Choose(static_cast<int>(id - ID_GZ_IME_FIRST));
        return TRUE;
    }
    // A click on the name is a click on the chooser.
    if (id == IDC_GZ_IME_NAME && HIWORD(wParam) == STN_CLICKED) {
        OpenMenu();
        return TRUE;
    }
    return CGzDialog::OnCommand(wParam, lParam);
}

void CGzImeDlg::OnMeasure(LPMEASUREITEMSTRUCT mis)
{
    const UINT i = mis->itemID - ID_GZ_IME_FIRST;
    // The subtraction is unsigned: an id below the first wraps to a huge index, so both tests turn
    // it away.
    if (mis->itemID < ID_GZ_IME_FIRST || i >= m_entries.size())
        return;
    mis->itemWidth = static_cast<UINT>(m_entries[i].size.cx);
    mis->itemHeight = static_cast<UINT>(m_entries[i].size.cy);
}

void CGzImeDlg::OnDraw(LPDRAWITEMSTRUCT dis)
{
    const UINT i = dis->itemID - ID_GZ_IME_FIRST;
    if (dis->itemID < ID_GZ_IME_FIRST || i >= m_entries.size())
        return;
    const Entry& e = m_entries[i];
    CDC* dc = CDC::FromHandle(dis->hDC);
    CBrush back(BackColor());
    dc->FillRect(&dis->rcItem, &back);
    dc->SetBkMode(TRANSPARENT);
    COLORREF text = RGB(0, 0, 0);
    if (e.bCurrent)
        text = RGB(255, 0, 255);
    // Tested after bCurrent, so the entry under the cursor is blue even when it is the active one.
    if (dis->itemState & ODS_SELECTED)
        text = RGB(0, 0, 255);
    dc->SetTextColor(text);
    CFont* old = dc->SelectObject(GetFont());
    CRect rc(dis->rcItem);
    dc->DrawText(e.bCurrent ? CString(">") + e.sName : e.sName, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS);
    dc->SelectObject(old);
}

LRESULT CGzImeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN: OpenMenu(); return 0;
    case WM_RBUTTONDOWN: return 0;
    case WM_MOUSEMOVE:
        if (HWND active = ::GetActiveWindow(); active && active != m_hWnd)
            m_hActive = active;
        break;
    case WM_MEASUREITEM:
        if (auto* mis = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam); mis && mis->CtlType == ODT_MENU) {
            OnMeasure(mis);
            return TRUE;
        }
        break;
    case WM_DRAWITEM:
        if (auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam); dis && dis->CtlType == ODT_MENU) {
            OnDraw(dis);
            return TRUE;
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG: {
        // Windows paints with the returned brush after this call, so it is a member, made on first
        // use and kept.
        if (!m_brBack.GetSafeHandle())
            m_brBack.CreateSolidBrush(BackColor());
        ::SetBkColor(reinterpret_cast<HDC>(wParam), BackColor());
        return reinterpret_cast<LRESULT>(m_brBack.GetSafeHandle());
    }
    default: break;
    }
    return CGzDialog::WindowProc(message, wParam, lParam);
}
