// The caption strips of the skinned dialogs. One implementation serves the
// five kinds; the table below holds what differs (class name, strip height,
// colours, icon place, layout offset). The parent's messages reach the strip
// through the parent's replacement window procedure as WM_MXTITLEPARENT.
#include "MxTitleWnd.h"

#include <map>
#include <vector>

#include "Menu.h"
#include "MxCodePage.h"
#include "MxResource.h"
#include "UiResource.h"

namespace {

struct KindRow
{
    const char* lpszClass;
    int nExtra;         // strip height = SM_CYCAPTION + nExtra
    COLORREF crStrip;   // strip colour
    COLORREF crText;    // caption text colour
    POINT ptIcon;       // where the 16 x 16 icon is drawn
};

const KindRow kKinds[5] = {
    {"MxLTitleWnd", 0, RGB(192, 128, 192), RGB(0, 248, 0), {2, 1}},
    {"MxMTitleWnd", 1, RGB(128, 192, 192), RGB(255, 255, 255), {3, 2}},
    {"MxRTitleWnd", 2, RGB(128, 128, 160), RGB(255, 255, 255), {4, 3}},
    {"MxSTitleWnd", 1, RGB(128, 192, 192), RGB(0, 248, 0), {3, 2}},
    {"MxTitleWnd", 6, RGB(255, 224, 200), RGB(0, 0, 255), {6, 4}},
};

// Per class: the registered name, the live objects in construction order,
// the forwarding record, and the procedures replaced in each parent (so that
// a parent message no live object claims still reaches its own procedure).
struct KindState
{
    const char* lpszClassName = nullptr;
    std::vector<CMxCaptionWnd*> live;
    MSG record{};
    std::map<HWND, WNDPROC> replaced;
    BOOL bMenuToggle = FALSE;
};

KindState& State(MxCaptionKind k)
{
    static KindState all[5];
    return all[static_cast<int>(k)];
}

const KindRow& Row(MxCaptionKind k) { return kKinds[static_cast<int>(k)]; }

// Copies a text into a fixed buffer without splitting a character.
void CopyText(char* dst, std::size_t size, const char* src)
{
    std::string_view s(src);
    const std::size_t n = mx::CutLength(s, size - 1);
    s.copy(dst, n);
    dst[n] = 0;
}

int Caption() { return ::GetSystemMetrics(SM_CYCAPTION); }

int MulDivInt(int a, int b, int c) { return c ? static_cast<int>((static_cast<long long>(a) * b + c / 2) / c) : -1; }

bool Is(MxCaptionKind k, std::initializer_list<MxCaptionKind> ks)
{
    for (MxCaptionKind x : ks)
        if (x == k)
            return true;
    return false;
}

// Children of a window in z-order, read before any of them is moved.
std::vector<HWND> Children(HWND hParent)
{
    std::vector<HWND> v;
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        v.push_back(h);
    return v;
}

CRect ChildRect(HWND hChild, HWND hParent)
{
    CRect rc;
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<LPPOINT>(&rc), 2);
    return rc;
}

void MoveChild(HWND h, const CRect& rc)
{
    ::SetWindowPos(h, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

HBITMAP DefaultIcon()
{
    static HBITMAP h = nullptr;
    if (!h)
    {
        HINSTANCE old = AfxGetResourceHandle();
        AfxSetResourceHandle(mx::wnd::ModuleHandle());
        h = mx::ui::LoadBitmapResource(IDI_MXDEFAULT);
        AfxSetResourceHandle(old);
    }
    return h;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMxCaptionWnd, CMxWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONUP()
ON_MESSAGE(WM_MXTITLEPARENT, OnParentMessage)
END_MESSAGE_MAP()

CMxCaptionWnd::CMxCaptionWnd(MxCaptionKind kind) : m_kind(kind) { State(kind).live.push_back(this); }

CMxCaptionWnd::~CMxCaptionWnd()
{
    // A parent that outlives its caption object gets its own procedure back.
    if (m_pParent && ::IsWindow(m_pParent->m_hWnd) && m_pfnParentProc)
    {
        HWND hp = m_pParent->m_hWnd;
        if (reinterpret_cast<WNDPROC>(::GetWindowLongPtr(hp, GWLP_WNDPROC)) != m_pfnParentProc)
            ::SetWindowLongPtr(hp, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnParentProc));
    }
    DeleteSourceDC();
    auto& live = State(m_kind).live;
    std::erase(live, this);
}

BOOL& CMxCaptionWnd::MenuToggle(MxCaptionKind kind) { return State(kind).bMenuToggle; }

int CMxCaptionWnd::StripHeight() const { return Caption() + Row(m_kind).nExtra; }

MxSkinVariant CMxCaptionWnd::Variant() const
{
    switch (m_kind)
    {
    case MxCaptionKind::Query: return MxSkinVariant::Condition;
    case MxCaptionKind::Middle: return MxSkinVariant::Middle;
    case MxCaptionKind::Result: return MxSkinVariant::Result;
    default: return MxSkinVariant::Sheet;
    }
}

template <int K>
LRESULT CMxCaptionWnd::PreTransParentWndProcT(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto kind = static_cast<MxCaptionKind>(K);
    KindState& st = State(kind);
    LRESULT result = 0;
    bool matched = false;
    for (std::size_t i = 0; i < st.live.size(); ++i)
    {
        CMxCaptionWnd* p = st.live[i];
        if (!::IsWindow(p->m_hWnd) || !p->m_pParent || p->m_pParent->m_hWnd != hWnd)
            continue;
        st.record = MSG{hWnd, message, wParam, lParam, 0, {0, 0}};
        if (message == WM_SYSCOMMAND && Is(kind, {MxCaptionKind::Query, MxCaptionKind::Middle, MxCaptionKind::Result}))
            p->m_nLastSysCmd = static_cast<UINT>(wParam);
        result = ::SendMessage(p->m_hWnd, WM_MXTITLEPARENT, 0, reinterpret_cast<LPARAM>(&st.record));
        matched = true;
    }
    if (!matched)
    {
        auto it = st.replaced.find(hWnd);
        if (it != st.replaced.end() && it->second)
        {
            WNDPROC prev = it->second;
            if (message == WM_NCDESTROY)
                st.replaced.erase(it);
            return ::CallWindowProc(prev, hWnd, message, wParam, lParam);
        }
    }
    return result;
}

BOOL CMxCaptionWnd::Attach(CWnd* pParent)
{
    if (!pParent || !pParent->GetSafeHwnd())
        return FALSE;
    m_pParent = pParent;
    const DWORD style = pParent->GetStyle();
    const DWORD three = WS_SYSMENU | WS_MAXIMIZEBOX | WS_MINIMIZEBOX;
    KindState& st = State(m_kind);
    const KindRow& row = Row(m_kind);
    HWND hp = pParent->m_hWnd;

    WNDPROC proc = nullptr;
    switch (m_kind)
    {
    case MxCaptionKind::Query: proc = &PreTransParentWndProcT<0>; break;
    case MxCaptionKind::Middle: proc = &PreTransParentWndProcT<1>; break;
    case MxCaptionKind::Result: proc = &PreTransParentWndProcT<2>; break;
    case MxCaptionKind::Sheet: proc = &PreTransParentWndProcT<3>; break;
    case MxCaptionKind::Plain: proc = &PreTransParentWndProcT<4>; break;
    }
    auto subclass = [&] {
        m_pfnParentProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hp, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
        st.replaced[hp] = m_pfnParentProc;
    };

    if (m_kind == MxCaptionKind::Plain)
    {
        subclass();
        pParent->PostMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
        const DWORD before = pParent->GetStyle();
        pParent->ModifyStyle(0, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
        if (HMENU hMenu = ::GetSystemMenu(hp, FALSE))
        {
            ::RemoveMenu(hMenu, 4, MF_BYPOSITION);
            ::RemoveMenu(hMenu, 2, MF_BYPOSITION);
            ::RemoveMenu(hMenu, 1, MF_BYPOSITION);
        }
        ::SetWindowLong(hp, GWL_STYLE, static_cast<LONG>((before & ~(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX)) | WS_MAXIMIZEBOX));
    }
    else
    {
        if (m_kind == MxCaptionKind::Query)
            m_dwButtonStyle = ((style & ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) | WS_SYSMENU) & three;
        else if (m_kind == MxCaptionKind::Middle || m_kind == MxCaptionKind::Result)
            m_dwButtonStyle = ((style & ~WS_MAXIMIZEBOX) | WS_SYSMENU | WS_MINIMIZEBOX) & three;
        if (m_kind == MxCaptionKind::Middle)
        {
            pParent->ModifyStyle(WS_MAXIMIZEBOX, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
            ::GetSystemMenu(hp, FALSE);
        }
        else if (m_kind == MxCaptionKind::Result)
        {
            pParent->ModifyStyle(0, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
            ::GetSystemMenu(hp, FALSE);
        }
        pParent->ModifyStyleEx(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE, 0);
        if (m_kind == MxCaptionKind::Query || m_kind == MxCaptionKind::Sheet)
        {
            pParent->ModifyStyle(WS_OVERLAPPEDWINDOW, WS_BORDER);
            pParent->UpdateWindow();
        }
        else
            pParent->ModifyStyle(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_BORDER);
    }

    if (!st.lpszClassName)
        st.lpszClassName = CMxKrnl::RegisterMxNewClass(row.lpszClass);
    if (m_kind != MxCaptionKind::Plain)
        subclass();

    CRect rc;
    pParent->GetWindowRect(&rc);
    int x = 0, y = 0, cx = ::GetSystemMetrics(SM_CXFULLSCREEN);
    DWORD exStyle = 0;
    if (m_kind == MxCaptionKind::Query || m_kind == MxCaptionKind::Sheet)
        x = rc.left, y = rc.top, cx = rc.Width();
    else if (m_kind == MxCaptionKind::Plain)
        cx = ::GetSystemMetrics(SM_CXSCREEN), exStyle = WS_EX_TOOLWINDOW;
    const BOOL ok = CreateEx(exStyle, row.lpszClass, row.lpszClass, WS_CHILD | WS_VISIBLE, x, y, cx, StripHeight(), hp,
                             nullptr, nullptr);
    if (ok && m_kind == MxCaptionKind::Plain)
    {
        UpdateWindow();
        Invalidate();
    }
    return ok;
}

LRESULT CMxCaptionWnd::OnMxTitleParentMessage(WPARAM, MSG* pMsg)
{
    if (!pMsg)
        return 0;
    // The message is handled from a copy: messages sent to the parent while
    // its procedure runs reuse the forwarding record.
    const MSG m = *pMsg;
    BOOL bDone = FALSE;
    LRESULT r = BeforePass(m, bDone);
    if (bDone)
        return r;
    r = m_pfnParentProc ? ::CallWindowProc(m_pfnParentProc, m.hwnd, m.message, m.wParam, m.lParam)
                        : ::DefWindowProc(m.hwnd, m.message, m.wParam, m.lParam);
    if (m_kind == MxCaptionKind::Plain || !::IsWindow(m_hWnd))
        return r;
    return AfterPass(m, r);
}

LRESULT CMxCaptionWnd::BeforePass(const MSG& m, BOOL& bDone)
{
    const bool plain = m_kind == MxCaptionKind::Plain;
    switch (m.message)
    {
    case WM_CLOSE:
        if (!plain)
            break;
        [[fallthrough]];
    case WM_DESTROY:
    case WM_NCDESTROY:
        if (m_pfnParentProc && ::IsWindow(m.hwnd))
            ::SetWindowLongPtr(m.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnParentProc));
        if (!plain)
            m_bMovePending = TRUE;
        break;
    case WM_USER:
    case WM_USER + 1:
        if (!plain)
        {
            bDone = TRUE;
            return 0;
        }
        break;
    case WM_SHOWWINDOW:
        if (m_kind != MxCaptionKind::Result)
            break;
        if (m.wParam == 24)
        {
            PutFullScreen();
            bDone = TRUE;
            return 0;
        }
        if (m.lParam == SW_PARENTOPENING)
        {
            if (m_pParent->IsIconic())
                m_pParent->ShowWindow(SW_MINIMIZE), bDone = TRUE;
            else if (m.wParam == 1)
                m_pParent->ShowWindow(SW_RESTORE), bDone = TRUE;
        }
        return 0;
    case WM_SIZE:
        if (plain)
            SetWindowPos(nullptr, 0, 0, LOWORD(m.lParam), StripHeight(), SWP_NOMOVE | SWP_NOZORDER);
        break;
    case WM_SETTEXT:
        if (plain && m_pMemDC)
            PrepareMxPaintText(m_pMemDC, reinterpret_cast<const char*>(m.lParam));
        break;
    case WM_SETICON:
        if (plain && m_pMemDC)
            PrepareMxPaintIcon(m_pMemDC, reinterpret_cast<HICON>(m.lParam));
        break;
    case WM_SYSCOMMAND:
        if (plain && (m.wParam & 0xFFF0) == SC_RESTORE)
        {
            const DWORD four = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
            m_pParent->ModifyStyle(four, 0);
            m_pParent->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
            m_pParent->ModifyStyle(0, four);
            bDone = TRUE;
            return 0;
        }
        break;
    default: break;
    }
    return 0;
}

LRESULT CMxCaptionWnd::AfterPass(const MSG& m, LRESULT r)
{
    const bool lmr = Is(m_kind, {MxCaptionKind::Query, MxCaptionKind::Middle, MxCaptionKind::Result});
    const bool mr = Is(m_kind, {MxCaptionKind::Middle, MxCaptionKind::Result});
    switch (m.message)
    {
    case WM_SIZE:
        SetWindowPos(nullptr, 0, 0, LOWORD(m.lParam), StripHeight(), SWP_SHOWWINDOW | SWP_NOZORDER);
        if (mr)
            MxSizeSiblingWnd(m_pParent);
        if (lmr)
            SetSourceDC();
        if (m_pMemDC)
            PrepareMxPaintTitle(m_pMemDC, nullptr, nullptr, 0);
        Invalidate(FALSE);
        return r;
    case WM_SETTEXT:
        if (m_pMemDC)
            PrepareMxPaintTitle(m_pMemDC, reinterpret_cast<const char*>(m.lParam), nullptr, 0);
        Invalidate(FALSE);
        return r;
    case WM_SETICON:
        if (m_pMemDC)
            PrepareMxPaintIcon(m_pMemDC, reinterpret_cast<HICON>(m.lParam));
        Invalidate(FALSE);
        return r;
    case WM_CTLCOLOR:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        if (m_kind == MxCaptionKind::Query && (!m.wParam || !m.lParam))
            return r;
        return reinterpret_cast<LRESULT>(OnParentCtlColor(m.message, reinterpret_cast<HDC>(m.wParam), reinterpret_cast<HWND>(m.lParam)));
    case WM_DRAWITEM:
        OnParentDrawItem(static_cast<int>(m.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(m.lParam));
        return r;
    case WM_WINDOWPOSCHANGED:
        MxMoveParentWnd(m_pParent);
        return r;
    case WM_SHOWWINDOW:
        // This window layer shows a window without a position change, so a
        // first showing also lays the dialog out.
        if (m.wParam)
            MxMoveParentWnd(m_pParent);
        return r;
    case WM_NCHITTEST:
        if (m_kind == MxCaptionKind::Query || m_kind == MxCaptionKind::Sheet)
        {
            LRESULT hit = ::DefWindowProc(m.hwnd, WM_NCHITTEST, m.wParam, m.lParam);
            return hit == HTNOWHERE ? HTCAPTION : hit;
        }
        return r;
    case WM_SYSCOMMAND:
        if (mr && (m.wParam & 0xFFF0) == SC_KEYMENU)
        {
            if (m_kind == MxCaptionKind::Result && m_pParent->IsIconic())
                m_pParent->PostMessage(WM_SHOWWINDOW, 24, 3);
            else
                OnLButtonDown(static_cast<UINT>(-1), CPoint(8, 8));
        }
        return r;
    case WM_STYLECHANGING:
        if (m_kind == MxCaptionKind::Sheet)
            MxChangeButtonStyle(m_pParent);
        return r;
    case WM_STYLECHANGED:
        if (m_kind == MxCaptionKind::Sheet && !m_bMovePending)
        {
            HWND top = ::GetWindow(m.hwnd, GW_CHILD);
            if (top == m_hWnd)
                top = ::GetWindow(top, GW_HWNDNEXT);
            if (top)
            {
                CRect rc = ChildRect(top, m.hwnd);
                if (rc.top <= StripHeight())
                {
                    rc.OffsetRect(0, StripHeight());
                    MoveChild(top, rc);
                }
            }
        }
        return r;
    case WM_PARENTNOTIFY:
        if (m_kind == MxCaptionKind::Sheet && LOWORD(m.wParam) == WM_CREATE)
            MxChangeButtonStyle(CWnd::FromHandle(reinterpret_cast<HWND>(m.lParam)));
        return r;
    default: return r;
    }
}

void CMxCaptionWnd::PutFullScreen()
{
    m_pParent->SetWindowPos(&CWnd::wndTop, -1, -1, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) - 20,
                            SWP_SHOWWINDOW);
}

BOOL CMxCaptionWnd::MxMoveParentWnd(CWnd* pParent)
{
    if (!m_bMovePending || !pParent || m_kind == MxCaptionKind::Plain)
        return FALSE;
    m_bMovePending = FALSE;
    CRect rc;
    pParent->GetWindowRect(&rc);
    m_nParentCX = rc.Width();
    m_nParentCY = rc.Height() + 1;
    pParent->MoveWindow(rc.left, rc.top - 1, rc.Width(), rc.Height() + 1, TRUE);
    const int offset = StripHeight();
    for (HWND h : Children(pParent->m_hWnd))
    {
        if (h == m_hWnd || !::IsWindow(h))
            continue;
        MxChangeSiblingStyle(CWnd::FromHandle(h));
        CRect c = ChildRect(h, pParent->m_hWnd);
        c.OffsetRect(0, offset);
        MoveChild(h, c);
    }
    switch (m_kind)
    {
    case MxCaptionKind::Middle: pParent->ShowWindow(SW_SHOW); break;
    case MxCaptionKind::Result: PutFullScreen(); break;
    default: pParent->UpdateWindow(); break;
    }
    return FALSE;
}

void CMxCaptionWnd::MxSizeSiblingWnd(CWnd* pParent)
{
    if (!pParent || m_nParentCX <= 0 || m_nParentCY <= 0)
        return;
    CRect wr;
    pParent->GetWindowRect(&wr);
    const bool result = m_kind == MxCaptionKind::Result;
    if (result && wr.left >= 0)
        return;
    const int cx = wr.Width(), cy = wr.Height();
    const double ratio = static_cast<double>(cx) / m_nParentCX;
    const int line = 3 * (Caption() + 2);
    for (HWND h : Children(pParent->m_hWnd))
    {
        if (h == m_hWnd || MxIsClass(h, "TOOLBAR", 6))
            continue;
        CRect c = ChildRect(h, pParent->m_hWnd);
        const bool groupBox = MxIsClass(h, "BUTTON") && (::GetWindowLong(h, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
        if (result && (groupBox || MxIsClass(h, "AFXOLE", 6) || MxIsClass(h, "TTF16.", 6) || MxIsClass(h, "AFXWND", 6)))
        {
            CRect n(c.left, std::max<LONG>(c.top, line), c.right + (cx - m_nParentCX), c.bottom + (cy - m_nParentCY));
            MoveChild(h, n);
            continue;
        }
        const int left = static_cast<int>(ratio * (c.left * 1000) * 0.001);
        CRect n(left, c.top, left + c.Width(), c.bottom);
        if (result && n.top < line)
            n.OffsetRect(0, line - n.top);
        MoveChild(h, n);
    }
    m_nParentCX = cx;
    m_nParentCY = cy;
}

void CMxCaptionWnd::MxChangeSiblingStyle(CWnd* pChild) { MxRestyleChild(Variant(), pChild); }

void CMxCaptionWnd::MxChangeButtonStyle(CWnd* pWnd) { MxRestyleButtons(pWnd, m_hWnd, FALSE); }

HBRUSH CMxCaptionWnd::OnParentCtlColor(UINT message, HDC hDC, HWND hCtl)
{
    if (message == WM_CTLCOLORDLG || message == WM_CTLCOLOR)
        hCtl = m_pParent->m_hWnd;
    return MxSkinCtlColor(Variant(), hDC, hCtl, MxCtlColorKind(message), m_pParent->m_hWnd);
}

void CMxCaptionWnd::OnParentDrawItem(int, LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS && lpDIS->CtlType == ODT_BUTTON)
        PaintParentButton(lpDIS);
}

void CMxCaptionWnd::PaintComboBoxCtrl(CDC* pDC, CWnd* pCombo)
{
    MxPaintComboBox(pDC, pCombo, m_kind == MxCaptionKind::Middle || m_kind == MxCaptionKind::Result);
}

void CMxCaptionWnd::DeleteSourceDC()
{
    if (m_pMemDC)
    {
        if (m_pOldBitmap)
            m_pMemDC->SelectObject(m_pOldBitmap);
        delete m_pMemDC;
        m_pMemDC = nullptr;
    }
    delete m_pBitmap;
    m_pBitmap = nullptr;
    m_pOldBitmap = nullptr;
}

void CMxCaptionWnd::SetSourceDC()
{
    DeleteSourceDC();
    CClientDC screen(this);
    CRect rc;
    GetClientRect(&rc);
    // The buffer covers the whole strip height, so that the taller strips of
    // the middle and result kinds show the strip colour in their bottom rows.
    int cx = rc.Width() + 4, cy = StripHeight();
    if (m_kind == MxCaptionKind::Sheet || m_kind == MxCaptionKind::Plain)
        cx = ::GetSystemMetrics(SM_CXFULLSCREEN);
    m_pMemDC = new CDC;
    m_pMemDC->CreateCompatibleDC(&screen);
    m_pBitmap = new CBitmap;
    m_pBitmap->CreateCompatibleBitmap(&screen, cx, cy);
    m_pOldBitmap = m_pMemDC->SelectObject(m_pBitmap);
}

int CMxCaptionWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetSourceDC();
    PrepareMxPaintTitle(m_pMemDC, nullptr, nullptr, 0);
    return 0;
}

void CMxCaptionWnd::OnPaint()
{
    CPaintDC dc(this);
    if (m_pMemDC)
        dc.BitBlt(0, 0, ::GetSystemMetrics(SM_CXFULLSCREEN), StripHeight(), m_pMemDC, 0, 0, SRCCOPY);
}

void CMxCaptionWnd::PrepareMxPaintTitle(CDC* pDC, const char* lpszText, HICON hIcon, UINT nBitmapID)
{
    if (!pDC)
        return;
    PrepareMxPaintRect(pDC, nBitmapID);
    PrepareMxPaintIcon(pDC, hIcon);
    PrepareMxPaintText(pDC, lpszText);
    if (m_kind != MxCaptionKind::Sheet && m_kind != MxCaptionKind::Plain)
        PrepareMxPaintTitBut(pDC);
}

void CMxCaptionWnd::PrepareMxPaintRect(CDC* pDC, UINT nBitmapID)
{
    CRect rc;
    GetClientRect(&rc);
    rc.bottom = std::max<LONG>(rc.bottom, StripHeight());
    if (nBitmapID)
    {
        CBitmap bm;
        CBrush br;
        if (bm.LoadBitmap(LOWORD(nBitmapID)) && br.CreatePatternBrush(&bm))
            pDC->FillRect(&rc, &br);
        return;
    }
    pDC->FillSolidRect(&rc, Row(m_kind).crStrip);
}

void CMxCaptionWnd::PrepareMxPaintIcon(CDC* pDC, HICON hIcon)
{
    if (!hIcon && m_pParent)
        hIcon = reinterpret_cast<HICON>(m_pParent->SendMessage(WM_GETICON, ICON_SMALL, 0));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(DefaultIcon());
    if (!hIcon)
        return;
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawIcon(Row(m_kind).ptIcon, hIcon);
}

void CMxCaptionWnd::PrepareMxPaintText(CDC* pDC, const char* lpszText)
{
    char buf[261] = {};
    if (lpszText)
        CopyText(buf, sizeof buf, lpszText);
    else if (m_pParent)
        m_pParent->GetWindowText(buf, sizeof buf);
    pDC->SetBkMode(TRANSPARENT);
    if (m_kind == MxCaptionKind::Plain)
    {
        pDC->SetTextColor(RGB(0, 0, 255));
        pDC->TextOut(32, 4, buf, -1);
        return;
    }
    LOGFONT lf{};
    lf.lfHeight = -MulDivInt(10, pDC->GetDeviceCaps(LOGPIXELSY), 72);
    lf.lfCharSet = DEFAULT_CHARSET;
    CopyText(lf.lfFaceName, sizeof lf.lfFaceName, "宋体");
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOld = pDC->SelectObject(&font);
    // A dark shadow one pixel down and right keeps the light caption text
    // readable on the strip colour.
    pDC->SetTextColor(MxDarken(Row(m_kind).crStrip, 96));
    pDC->TextOut(25, 4, buf, -1);
    pDC->SetTextColor(Row(m_kind).crText);
    pDC->TextOut(24, 3, buf, -1);
    pDC->SelectObject(pOld);
}

void CMxCaptionWnd::PrepareMxPaintTitBut(CDC* pDC)
{
    m_rcClose.SetRectEmpty();
    m_rcMin.SetRectEmpty();
    m_rcMax.SetRectEmpty();
    CRect rc;
    GetClientRect(&rc);
    const CRect base(rc.right - 18, 0, rc.right - 2, 16);
    if (m_dwButtonStyle & WS_MINIMIZEBOX)
        m_rcMin = base;
    if (m_dwButtonStyle & WS_MAXIMIZEBOX)
    {
        m_rcMax = base;
        if (!m_rcMin.IsRectEmpty())
            m_rcMin.OffsetRect(-17, 0);
    }
    if (m_dwButtonStyle & WS_SYSMENU)
    {
        m_rcClose = base;
        if (!m_rcMin.IsRectEmpty())
            m_rcMin.OffsetRect(-17, 0);
        if (!m_rcMax.IsRectEmpty())
            m_rcMax.OffsetRect(-17, 0);
    }
    auto blit = [pDC](const CRect& r, CBitmap& bm) {
        if (r.IsRectEmpty() || !bm.GetSafeHandle())
            return;
        CDC mem;
        mem.CreateCompatibleDC(pDC);
        CBitmap* pOld = mem.SelectObject(&bm);
        pDC->TransparentBlt(r.left, r.top, 16, 16, &mem, 0, 0, 16, 16, RGB(255, 255, 255));
        mem.SelectObject(pOld);
    };
    blit(m_rcMin, mx::wnd::MinimizeBitmap());
    blit(m_rcMax, mx::wnd::MaximizeBitmap());
    blit(m_rcClose, mx::wnd::CloseBitmap());
}

void CMxCaptionWnd::PostToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pParent && m_pParent->GetSafeHwnd())
        m_pParent->PostMessage(message, wParam, lParam);
}

void CMxCaptionWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    const bool fromKey = nFlags == static_cast<UINT>(-1);
    if (m_kind == MxCaptionKind::Plain)
        return;
    const bool defaultFirst = m_kind == MxCaptionKind::Middle || m_kind == MxCaptionKind::Result;
    if (defaultFirst && !fromKey)
        Default();
    const LPARAM lp = MAKELPARAM(point.x, point.y);
    if (m_kind == MxCaptionKind::Sheet)
        PostToParent(WM_NCLBUTTONDOWN, HTCAPTION, lp);
    else if (m_rcClose.PtInRect(point))
        PostToParent(WM_SYSCOMMAND, SC_CLOSE, lp);
    else if (m_rcMin.PtInRect(point))
        PostToParent(WM_SYSCOMMAND, SC_MINIMIZE, lp);
    else if (m_rcMax.PtInRect(point))
        PostToParent(WM_SYSCOMMAND, m_nLastSysCmd == SC_MAXIMIZE ? SC_RESTORE : SC_MAXIMIZE, lp);
    else if (point.x > 24 || m_kind == MxCaptionKind::Query)
    {
        if (m_kind != MxCaptionKind::Result)
            PostToParent(WM_NCLBUTTONDOWN, HTCAPTION, lp);
    }
    else
        ShowSystemMenu(nFlags);
    if (!defaultFirst && !fromKey && ::IsWindow(m_hWnd))
        Default();
}

void CMxCaptionWnd::OnLButtonDblClk(UINT, CPoint point)
{
    Default();
    if (m_kind == MxCaptionKind::Middle && point.x <= 24)
        PostToParent(WM_SYSCOMMAND, SC_CLOSE, 0);
    else if (m_kind == MxCaptionKind::Result)
        PostToParent(WM_SYSCOMMAND, point.x < 25 ? SC_CLOSE : SC_MINIMIZE, 0);
}

void CMxCaptionWnd::OnRButtonUp(UINT, CPoint point)
{
    Default();
    if (m_kind != MxCaptionKind::Middle && m_kind != MxCaptionKind::Result)
        return;
    HMENU hMenu = m_pParent ? ::GetSystemMenu(m_pParent->m_hWnd, FALSE) : nullptr;
    if (!hMenu)
        return;
    if (m_kind == MxCaptionKind::Result)
        for (UINT cmd : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MAXIMIZE})
            ::RemoveMenu(hMenu, cmd, MF_BYCOMMAND);
    ClientToScreen(&point);
    ::TrackPopupMenu(hMenu, TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
}

void CMxCaptionWnd::ShowSystemMenu(UINT nFlags)
{
    // Raw menu calls: the system menu needs no framework object here.
    HMENU hMenu = m_pParent ? ::GetSystemMenu(m_pParent->m_hWnd, FALSE) : nullptr;
    if (!hMenu)
        return;
    if (m_kind == MxCaptionKind::Middle)
        ::RemoveMenu(hMenu, SC_MAXIMIZE, MF_BYCOMMAND);
    else
        for (UINT cmd : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MAXIMIZE})
            ::RemoveMenu(hMenu, cmd, MF_BYCOMMAND);
    BOOL& toggle = MenuToggle(m_kind);
    if (nFlags != static_cast<UINT>(-1) && toggle)
    {
        toggle = FALSE;
        SendMessage(WM_MENUSELECT, 0xFFFF, reinterpret_cast<LPARAM>(hMenu));
        return;
    }
    toggle = TRUE;
    CPoint pt(0, StripHeight());
    ClientToScreen(&pt);
    ::TrackPopupMenu(hMenu, TPM_LEFTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr);
}

BOOL CMxCaptionWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_kind != MxCaptionKind::Middle && m_kind != MxCaptionKind::Result)
        return CMxWnd::OnCommand(wParam, lParam);
    PostToParent(WM_SYSCOMMAND, wParam, lParam);
    return TRUE;
}
