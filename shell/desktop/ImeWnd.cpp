// The input-method selector over the platform's input-method service: its
// window, the icon of the active method, the owner-drawn menu of the
// installed methods and the activation of a chosen one.
#include "ImeWnd.h"

#include <cstdio>

#include "ErpResource.h"
#include "Menu.h"
#include "MxImeService.h"
#include "UiResource.h"

namespace {

// Lets the user see and switch the active input method from one tiny topmost window. OnPaint asks
// the input-method service afresh, so an Invalidate is enough to show a change. A click rebuilds
// m_menu with its parallel lists m_icons and m_saDescriptions, which the measure and draw handlers
// read by index. The choice arrives in OnLayoutCommand, which activates the method and returns
// activation to m_hPrevious.
constexpr UINT kFirstCommand = 1024;
// Command ids count up from 1024, one per entry. OnLButtonDown stops at 1280 - 1024 = 256 entries,
// ids 1024 to 1279, so each stays within the range in the message map.
constexpr UINT kLastCommand = 1280;
constexpr int kRowHeight = 18;
constexpr int kSize = 16;

// The menu's two brushes live for the process, as the selector's menus come
// and go.
CBrush& HighlightBrush()
{
    static CBrush* b = new CBrush(::GetSysColor(COLOR_HIGHLIGHT));
    return *b;
}

CBrush& MenuBrush()
{
    static CBrush* b = new CBrush(::GetSysColor(COLOR_MENU));
    return *b;
}

// Stretches the whole bitmap to 16 x 16; a null handle draws nothing. The old bitmap goes back
// into mem because callers may delete theirs next, and GDI does not delete a bitmap that is still
// selected.
void DrawPicture(CDC& dc, HBITMAP h, int x, int y)
{
    if (!h)
        return;
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    HGDIOBJ old = mem.SelectObject(static_cast<HGDIOBJ>(h));
    BITMAP bm{};
    ::GetObject(h, sizeof bm, &bm);
    dc.StretchBlt(x, y, kSize, kSize, &mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    mem.SelectObject(old);
}

}  // namespace

BEGIN_MESSAGE_MAP(CImeWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
ON_WM_ACTIVATE()
ON_COMMAND_RANGE(kFirstCommand, kLastCommand, OnLayoutCommand)
END_MESSAGE_MAP()

CImeWnd::CImeWnd() = default;

CImeWnd::~CImeWnd()
{
    FreeIcons();
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CImeWnd::Create(COLORREF crBack, COLORREF crText)
{
    // A second call starts over: the earlier window, font and brush go before new ones take their
    // members.
    if (GetSafeHwnd())
        DestroyWindow();
    m_font.DeleteObject();
    m_brush.DeleteObject();
    m_crBack = crBack;
    m_crText = crText;
    m_brush.CreateSolidBrush(crBack);
    LOGFONT lf{};
    lf.lfHeight = 14;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "宋体");
    m_font.CreateFontIndirect(&lf);

    // On a 1024 x 768 screen the window sits at 1006, 731, which leaves 2 pixels to its right and
    // 21 below.
    const int x = ::GetSystemMetrics(SM_CXSCREEN) - 18;
    const int y = ::GetSystemMetrics(SM_CYSCREEN) - 37;
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, nullptr, "ImeWnd",
                  WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x, y, kSize, kSize, nullptr,
                  nullptr))
        return FALSE;
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Invalidate();
    return TRUE;
}

HBITMAP CImeWnd::IconOf(int nIndex) const
{
    return nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_icons.size() ? m_icons[static_cast<std::size_t>(nIndex)]
                                                                            : nullptr;
}

// m_icons owns its bitmaps. The menu draws from them while it is open, so they are freed only when
// the next click rebuilds it or the selector is destroyed.
void CImeWnd::FreeIcons()
{
    for (HBITMAP h : m_icons)
        if (h)
            ::DeleteObject(h);
    m_icons.clear();
}

BOOL CImeWnd::OnEraseBkgnd(CDC*) { return TRUE; }

// The active method's icon, or the shell's own input-method icon.
void CImeWnd::OnPaint()
{
    CPaintDC dc(this);
    mx::ui::CInputMethodService& service = mx::ui::InputMethodService();
    const std::vector<mx::ui::CInputMethodInfo> list = service.List();
    const int active = service.ActiveIndex();
    // The index may be negative or beyond the list, hence both tests. The bitmap, from either
    // source, belongs to this paint and is deleted at its end.
    HBITMAP icon = active >= 0 && static_cast<std::size_t>(active) < list.size()
                       ? service.LoadIcon(list[static_cast<std::size_t>(active)])
                       : nullptr;
    if (!icon)
        icon = mx::ui::LoadBitmapResource(IDI_ERP_IME);
    CFont* oldFont = dc.SelectObject(&m_font);
    CBrush* oldBrush = dc.SelectObject(&m_brush);
    dc.SetTextColor(m_crText);
    dc.SetBkColor(m_crBack);
    DrawPicture(dc, icon, 0, 0);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldFont);
    if (icon)
        ::DeleteObject(icon);
}

void CImeWnd::OnLButtonDown(UINT, CPoint point)
{
    mx::ui::CInputMethodService& service = mx::ui::InputMethodService();
    const std::vector<mx::ui::CInputMethodInfo> list = service.List();
    const int active = service.ActiveIndex();
    FreeIcons();
    m_saDescriptions.clear();
    m_nActive = -1;
    m_menu.DestroyMenu();
    m_menu.CreatePopupMenu();
    const std::size_t n = list.size() < kLastCommand - kFirstCommand ? list.size() : kLastCommand - kFirstCommand;
    // Entry i has id 1024 + i and place i in both lists: the third is id 1026, index 2. An icon is
    // pushed even when null, which keeps the lists equally long.
    for (std::size_t i = 0; i < n; ++i) {
        HBITMAP icon = service.LoadIcon(list[i]);
        m_icons.push_back(icon ? icon : mx::ui::LoadBitmapResource(IDI_ERP_IME));
        m_saDescriptions.push_back(list[i].sDescription.IsEmpty() ? CString("中文") : list[i].sDescription);
        m_menu.AppendMenu(MF_OWNERDRAW, kFirstCommand + static_cast<UINT>(i), nullptr);
        if (static_cast<int>(i) == active)
            m_nActive = static_cast<int>(i);
    }
    // TrackPopupMenu wants screen coordinates. Right alignment opens the menu to the left of the
    // click, as the window sits at the screen's right edge.
    ClientToScreen(&point);
    m_menu.TrackPopupMenu(TPM_RIGHTALIGN, point.x, point.y, this);
}

void CImeWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT mis)
{
    if (!mis || mis->CtlType != ODT_MENU)
        return;
    // Unsigned: an id below 1024 wraps to a huge index, which the next test turns away.
    const UINT index = mis->itemID - kFirstCommand;
    if (mis->itemID < kFirstCommand || index >= m_saDescriptions.size())
        return;
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&m_font);
    mis->itemHeight = kRowHeight;
    // 32 is where OnDrawItem starts the text, after mark and icon: a text 48 pixels wide asks for
    // 80.
    mis->itemWidth = static_cast<UINT>(dc.GetTextExtent(m_saDescriptions[index]).cx + 32);
    dc.SelectObject(old);
}

void CImeWnd::OnDrawItem(int, LPDRAWITEMSTRUCT dis)
{
    if (!dis || dis->CtlType != ODT_MENU || dis->itemID < kFirstCommand)
        return;
    const UINT index = dis->itemID - kFirstCommand;
    if (index >= m_saDescriptions.size())
        return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    dc->SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    dc->SetBkColor(::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    CBrush* oldBrush = dc->SelectObject(selected ? &HighlightBrush() : &MenuBrush());
    CPen* oldPen = static_cast<CPen*>(dc->SelectStockObject(NULL_PEN));
    dc->Rectangle(&dis->rcItem);
    // Rows are equally high, so the index gives the top: entry 2 is drawn at 2 * 18 + 1 = 37.
    // OnMeasureItem must therefore report the same kRowHeight.
    const int y = static_cast<int>(index) * kRowHeight + 1;
    if (static_cast<int>(index) == m_nActive) {
        HBITMAP mark = mx::ui::LoadBitmapResource(IDI_ERP_ACTIVE);
        DrawPicture(*dc, mark, 0, y);
        if (mark)
            ::DeleteObject(mark);
    }
    DrawPicture(*dc, IconOf(static_cast<int>(index)), 12, y);
    CFont* oldFont = dc->SelectObject(&m_font);
    dc->TextOut(32, y, m_saDescriptions[index]);
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void CImeWnd::OnLayoutCommand(UINT nID)
{
    mx::ui::CInputMethodService& service = mx::ui::InputMethodService();
    const int index = static_cast<int>(nID) - static_cast<int>(kFirstCommand);
    if (index >= 0 && static_cast<std::size_t>(index) < service.List().size())
        service.Activate(index);
    // The remembered window may have been destroyed while the menu was open.
    if (m_hPrevious && ::IsWindow(m_hPrevious))
        ::SetActiveWindow(m_hPrevious);
    Invalidate();
}

void CImeWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL)
{
    // Deactivation clears the handle, so it is held only while the selector is active.
    m_hPrevious = nState != WA_INACTIVE && pWndOther ? pWndOther->m_hWnd : nullptr;
}

// Shown while the application is active, hidden while another is.
void CImeWnd::OnActivateApp(BOOL bActive, DWORD)
{
    Default();
    ShowWindow(bActive ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// WM_ACTIVATEAPP has no entry in the message map above, so it is passed to OnActivateApp here.
LRESULT CImeWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ACTIVATEAPP) {
        OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
