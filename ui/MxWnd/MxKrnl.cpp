// Window-class helpers, the plain base window and the library start-up: the
// caption-button bitmaps are our own drawings, registered as the library's
// picture resources and loaded once per process.
#include "MxKrnl.h"

#include "MxLibrary.h"
#include "MxResource.h"
#include "MxResourceScope.h"
#include "UiResource.h"

const char* CMxWnd::m_lpszClassName = nullptr;

const char* CMxKrnl::RegisterMxNewClass(const char* lpszName)
{
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW;
    wc.lpfnWndProc = &CMxKrnl::MxKnrlWndProc;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = lpszName;
    return ::RegisterClass(&wc) ? lpszName : nullptr;
}

const char* CMxKrnl::RegisterMxKnrlClass(const char* lpszSource, const char* lpszName)
{
    WNDCLASS wc{};
    if (!lpszSource || !lpszName || !::GetClassInfo(nullptr, lpszSource, &wc))
        return nullptr;
    wc.lpszClassName = lpszName;
    return ::RegisterClass(&wc) ? lpszName : nullptr;
}

const char* CMxKrnl::RegisterMxKnrlClass(const char* lpszName)
{
    if (!lpszName)
        return nullptr;
    const CString name(lpszName);
    const CString source = name.GetLength() > 2 ? name.Mid(2) : CString();
    return RegisterMxKnrlClass(source, lpszName);
}

LRESULT CMxKrnl::MxKnrlWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

BOOL CMxWnd::CreateMxWnd(const RECT& rect, const char* lpszWindowName, DWORD dwExStyle, DWORD dwStyle, CWnd* pParent,
                         void* lpCreateParam)
{
    if (!m_lpszClassName)
        m_lpszClassName = CMxKrnl::RegisterMxNewClass("MxWnd");
    if (pParent)
        dwStyle = (dwStyle & ~(WS_POPUP | WS_CHILD)) | WS_CHILD;
    return CreateEx(dwExStyle, "MxWnd", lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParent ? pParent->m_hWnd : nullptr, nullptr, lpCreateParam);
}

namespace {

const COLORREF kFace = RGB(236, 236, 212);
const COLORREF kInk = RGB(64, 64, 96);

// A rounded button face; the white corners stay transparent.
void PaintButtonFace(CDC& dc)
{
    CPen edge(PS_SOLID, 1, RGB(120, 120, 150));
    CBrush face(kFace);
    CPen* op = dc.SelectObject(&edge);
    CBrush* ob = dc.SelectObject(&face);
    dc.RoundRect(0, 0, 16, 16, 4, 4);
    dc.SelectObject(ob);
    dc.SelectObject(op);
}

void PaintClose(CDC& dc, int, int)
{
    PaintButtonFace(dc);
    CPen pen(PS_SOLID, 2, RGB(176, 32, 32));
    CPen* op = dc.SelectObject(&pen);
    dc.MoveTo(4, 4);
    dc.LineTo(12, 12);
    dc.MoveTo(12, 4);
    dc.LineTo(4, 12);
    dc.SelectObject(op);
}

void PaintMinimize(CDC& dc, int, int)
{
    PaintButtonFace(dc);
    dc.FillSolidRect(4, 10, 8, 2, kInk);
}

void PaintMaximize(CDC& dc, int, int)
{
    PaintButtonFace(dc);
    CBrush ink(kInk);
    CRect box(4, 4, 12, 12);
    dc.FrameRect(&box, &ink);
    dc.FillSolidRect(4, 4, 8, 2, kInk);
}

void PaintSpare(CDC& dc, int w, int h)
{
    dc.FillSolidRect(0, 0, w, h, kFace);
    dc.FillSolidRect(3, 6, w - 6, 3, kInk);
}

// A small account book: the icon of a strip whose dialog has none.
void PaintDefaultIcon(CDC& dc, int, int)
{
    dc.FillSolidRect(2, 1, 12, 14, RGB(32, 80, 160));
    dc.FillSolidRect(2, 1, 2, 14, RGB(20, 50, 110));
    dc.FillSolidRect(6, 4, 6, 8, RGB(255, 255, 240));
    for (int y = 5; y < 12; y += 2)
        dc.FillSolidRect(7, y, 4, 1, RGB(200, 64, 64));
}

struct Startup
{
    Startup()
    {
        HINSTANCE h = MX_THIS_MODULE();
        mx::ui::AddBitmapPainter(h, IDB_MXCLOSE, 16, 16, &PaintClose);
        mx::ui::AddBitmapPainter(h, IDB_MXMINIMIZE, 16, 16, &PaintMinimize);
        mx::ui::AddBitmapPainter(h, IDB_MXMAXIMIZE, 16, 16, &PaintMaximize);
        mx::ui::AddBitmapPainter(h, IDB_MXSPARE, 16, 15, &PaintSpare);
        mx::ui::AddBitmapPainter(h, IDI_MXDEFAULT, 16, 16, &PaintDefaultIcon);
    }
};
const Startup g_startup;

// Loads the three bitmaps once, with the library as the current resource
// module while they load.
CBitmap* Bitmaps()
{
    // Kept for the life of the process; the process end frees them.
    static CBitmap* const bm = new CBitmap[3];
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        // Only a current resource module is switched to the library and back;
        // without one the pictures are found along the chain all the same.
        const mx::CResourceScope scope(AfxGetResourceHandle() ? mx::wnd::ModuleHandle() : nullptr);
        bm[0].LoadBitmap(IDB_MXCLOSE);
        bm[1].LoadBitmap(IDB_MXMINIMIZE);
        bm[2].LoadBitmap(IDB_MXMAXIMIZE);
    }
    return bm;
}

}  // namespace

namespace mx::wnd {

HINSTANCE ModuleHandle() { return MX_THIS_MODULE(); }
CBitmap& CloseBitmap() { return Bitmaps()[0]; }
CBitmap& MinimizeBitmap() { return Bitmaps()[1]; }
CBitmap& MaximizeBitmap() { return Bitmaps()[2]; }

}  // namespace mx::wnd
