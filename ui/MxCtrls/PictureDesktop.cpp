// The picture desktop shared by the launcher and the programs: its template,
// pictures, command images, sizing commands and painting.
#include "PictureDesktop.h"

#include "UiResource.h"

namespace {

// The height of the task bar the restored desktop leaves free.
constexpr int kTaskBarHeight = 26;

}  // namespace

// Builds and runs a full-screen picture desktop on top of CImgDlg. The template registered here
// gives the window its two corner controls; once the window exists, the icon and background are
// loaded, the corner pictures placed and the command images inserted. Erasing stretches the
// background over the client area, and the base class then paints the images over it. The hover
// and click handling is inherited from the base class.
void AddPictureDesktopTemplate(HINSTANCE h, UINT nIDTemplate, UINT nIDClose, UINT nIDMin, BOOL bVisible)
{
    DLGTEMPLATEDATA t;
    t.nID = nIDTemplate;
    t.dwStyle = WS_POPUP | DS_SETFONT | (bVisible ? WS_VISIBLE : 0);
    t.dwExStyle = WS_EX_APPWINDOW;
    t.cx = 427;
    t.cy = 294;
    // SS_NOTIFY makes the static controls report clicks to the dialog. Their positions are
    // provisional, as PlaceCornerPictures moves them.
    t.items = {
        DlgControl("", static_cast<int>(nIDClose), "STATIC", SS_BITMAP | SS_NOTIFY | WS_VISIBLE, 400, 4, 10, 10),
        DlgControl("", static_cast<int>(nIDMin), "STATIC", SS_BITMAP | SS_NOTIFY | WS_VISIBLE, 388, 4, 10, 10),
    };
    mx::ui::AddDialogTemplate(h, t);
}

BEGIN_MESSAGE_MAP(CPictureDesktop, CImgDlg)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

CPictureDesktop::CPictureDesktop(UINT nIDTemplate, CWnd* pParent) : CImgDlg(nIDTemplate, pParent) {}

CPictureDesktop::~CPictureDesktop()
{
    if (m_hBackground)
        ::DeleteObject(m_hBackground);
    m_hBackground = nullptr;
    // Icons are pictures of the resource chain on this platform.
    if (m_hIcon)
        ::DeleteObject(reinterpret_cast<HBITMAP>(m_hIcon));
    m_hIcon = nullptr;
}

LRESULT CPictureDesktop::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QUERYDRAGICON)
        return reinterpret_cast<LRESULT>(m_hIcon);
    return CImgDlg::WindowProc(message, wParam, lParam);
}

void CPictureDesktop::LoadDesktopPictures(UINT nIcon, UINT nBackground)
{
    m_hIcon = reinterpret_cast<HICON>(mx::ui::LoadBitmapResource(nIcon));
    // The large and the small icon share one handle, which the destructor deletes once.
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    m_hBackground = mx::ui::LoadBitmapResource(nBackground);
}

void CPictureDesktop::PlaceCornerPictures(UINT nIDClose, UINT nClose, UINT nIDMin, UINT nMin)
{
    CRect rc;
    GetClientRect(&rc);
    struct Corner
    {
        UINT nID, nBitmap;
        // Distance from the right edge: in a client area 800 wide the close picture starts at 772
        // and the minimise picture at 755, which leaves 2 pixels between them.
        int dx;
    } const corners[] = {{nIDClose, nClose, 28}, {nIDMin, nMin, 45}};
    for (const Corner& c : corners)
        if (CWnd* w = GetDlgItem(static_cast<int>(c.nID))) {
            w->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(mx::ui::LoadBitmapResource(c.nBitmap)));
            w->MoveWindow(rc.Width() - c.dx, 8, 15, 14);
        }
}

void CPictureDesktop::InsertDesktopImages(const DesktopImage* pImages, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        const DesktopImage& im = pImages[i];
        // State 1 is the normal frame, and kind 0 means the position gets scaled. The insertion
        // copies the text, so the cast does not lead to a write into the literal.
        _RCII r{im.nCommand, im.x, im.y, im.cx, im.cy, 1, const_cast<char*>(""), im.nBitmap, 0};
        InsertCmdImage(&r);
    }
}

BOOL CPictureDesktop::OnDesktopSysCommand(UINT nID)
{
    // The id is compared exactly, so the caller must have masked off the low four bits that
    // Windows uses itself.
    switch (nID) {
    case SC_RESTORE:
        ShowWindow(SW_SHOWNORMAL);
        // On a screen 600 high the desktop becomes 574 high.
        MoveWindow(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) - kTaskBarHeight);
        return TRUE;
    case SC_MAXIMIZE:
        // Without frame or caption the maximised desktop covers the screen.
        ModifyStyle(GetStyle() & ~WS_VISIBLE, 0);
        // Default handles the message now being processed, so this case works only from within the
        // WM_SYSCOMMAND handler.
        Default();
        ModifyStyle(0, WS_SYSMENU | WS_MINIMIZEBOX);
        return TRUE;
    case SC_CLOSE: EndDialog(IDCANCEL); return FALSE;
    default: return FALSE;
    }
}

BOOL CPictureDesktop::OnEraseBkgnd(CDC* pDC)
{
    // TRUE reports the background as erased even without a picture, so the system does not fill
    // it.
    if (!m_hBackground)
        return TRUE;
    CRect rc;
    GetClientRect(&rc);
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    HGDIOBJ old = mem.SelectObject(static_cast<HGDIOBJ>(m_hBackground));
    BITMAP bm{};
    ::GetObject(m_hBackground, sizeof bm, &bm);
    // The whole picture is stretched to the client size, whatever its proportions. Hover repaints
    // invalidate without erasing and do not come through here.
    pDC->StretchBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    mem.SelectObject(old);
    return TRUE;
}

void CPictureDesktop::OnPaint()
{
    if (IsIconic()) {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        // Centres the icon, rounding up: a client width of 36 and an icon of 32 give (4 + 1) / 2 =
        // 2.
        dc.DrawIcon((rc.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2,
                    (rc.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2, m_hIcon);
        // The base class opens its own CPaintDC, and one message may have only one, so the
        // minimised case ends here.
        return;
    }
    CImgDlg::OnPaint();
}
