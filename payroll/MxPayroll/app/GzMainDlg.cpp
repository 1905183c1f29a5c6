// The main window: template 102 sized to the screen, the hot areas of the
// command table, the key legend, the clock, the status bar and the wage set
// question at start.
#include "GzMainDlg.h"

#include <cstdio>
#include <mutex>

#include "Controls.h"
#include "GzCommands.h"
#include "GzGlobals.h"
#include "GzRights.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "OleDateTime.h"
#include "SkinPaint.h"
#include "Splash.h"
#include "UiResource.h"
#include "WinApp.h"

IMPLEMENT_DYNAMIC(CGzMainDlg, CNDialog)

namespace {

// Set by the constructor and cleared by the destructor, so GzMainDlg() can be null outside the
// window's lifetime.
CGzMainDlg* g_pMain = nullptr;

constexpr UINT kClockTimer = 1;
// Messages the window layer does not name.
constexpr UINT kNcMButtonDown = 0x00A7;
constexpr UINT kInputLangChangeRequest = 0x0050;
constexpr int kStatusPanes = 5;
constexpr int kTaskBarHeight = 26;

void EnsureTemplate()
{
    // The constructor calls this for each window object, but the template is registered with the
    // module only once. It has to be there before the dialog is created from IDD_GZ_MAIN.
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_MAIN;
        // The style has no caption, so the minimise and close buttons are the two static controls
        // below, filled later by MakeGlyph and PlacePicture.
        t.dwStyle = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN | DS_SETFONT;
        t.cx = 533;
        t.cy = 400;
        t.items = {
            DlgControl("", IDC_GZ_MAIN_MIN, "STATIC", SS_BITMAP | SS_NOTIFY | SS_CENTERIMAGE, 0, 0, 10, 9),
            DlgControl("", IDC_GZ_MAIN_CLOSE, "STATIC", SS_BITMAP | SS_NOTIFY | SS_CENTERIMAGE, 0, 0, 10, 9),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

// A 15 x 14 glyph of the caption corner: a bar (minimise) or a cross (close).
void MakeGlyph(CWnd* pWnd, CBitmap& bmp, bool bClose)
{
    CClientDC screen(pWnd);
    bmp.DeleteObject();
    // Made compatible with the window's DC and not with mem: a fresh memory DC holds a monochrome
    // bitmap, and a bitmap made from it would lose the colours.
    bmp.CreateCompatibleBitmap(&screen, 15, 14);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap* old = mem.SelectObject(&bmp);
    CBrush face(RGB(36, 84, 150));
    CRect rc(0, 0, 15, 14);
    mem.FillRect(&rc, &face);
    CPen pen(PS_SOLID, 2, RGB(255, 255, 255));
    CPen* oldPen = mem.SelectObject(&pen);
    if (bClose) {
        mem.MoveTo(4, 3), mem.LineTo(11, 10);
        mem.MoveTo(11, 3), mem.LineTo(4, 10);
    } else {
        mem.MoveTo(4, 10), mem.LineTo(11, 10);
    }
    // The pen and the bitmap are taken out of the DC before the pen is destroyed and the caller
    // uses the bitmap; GDI does not delete a selected pen, and a bitmap can be selected into only
    // one DC at a time.
    mem.SelectObject(oldPen);
    mem.SelectObject(old);
}

// The picture of a command whose window is not there yet: hatched over.
void GreyOut(CWnd* pWnd, CBitmap& bmp)
{
    BITMAP bm{};
    if (!bmp.GetSafeHandle() || !bmp.GetBitmap(&bm))
        return;
    CClientDC screen(pWnd);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap* old = mem.SelectObject(&bmp);
    CBrush hatch(HS_DIAGCROSS, RGB(150, 150, 150));
    // With a transparent background only the hatch lines are drawn and the picture stays visible
    // between them; an opaque one would fill the gaps and hide it.
    mem.SetBkMode(TRANSPARENT);
    CRect rc(0, 0, bm.bmWidth, bm.bmHeight);
    mem.FillRect(&rc, &hatch);
    mem.SelectObject(old);
}

}  // namespace

CGzMainDlg* GzMainDlg() { return g_pMain; }

INT_PTR RunMainCommand(CGzMainDlg* pMain, UINT nIndex)
{
    const GzMainCommand* c = FindGzMainCommand(nIndex);
    if (!c || !c->action || !pMain)
        return 0;
    // A negative right marks an unguarded command: it runs directly, with neither a right check
    // nor a usage-log row.
    if (c->nRight < 0)
        return c->action(*pMain);
    return GzRunChecked(c->nRight, [&] { return c->action(*pMain); });
}

CGzMainDlg::CGzMainDlg(CWnd* pParent) : CNDialog(IDD_GZ_MAIN, pParent)
{
    EnsureTemplate();
    g_pMain = this;
}

CGzMainDlg::~CGzMainDlg()
{
    DestroyHotAreas();
    // Cleared only when it still points here, so the end of one object does not wipe the pointer
    // of another created after it.
    if (g_pMain == this)
        g_pMain = nullptr;
}

CPoint CGzMainDlg::HotAreaShift(int cxScreen, int cyScreen)
{
    // Eight tenths of the growth over the design, rounded as MulDiv does.
    auto share = [](int grow) { return static_cast<int>((grow * 8LL + (grow >= 0 ? 5 : -5)) / 10); };
    // A 1024 x 768 screen grows by 224 and 168, which gives a shift of (179, 134). At 800 x 600
    // the shift is 0, and a 640 wide screen gives -128, since the rounding term follows the sign.
    return CPoint(share(cxScreen - 800), share(cyScreen - 600));
}

BOOL CGzMainDlg::OnInitDialog()
{
    CNDialog::OnInitDialog();
    // The splash stays until a key or click dismisses it.
    EnableSplash(TRUE);
    SetSplashDelay(88888888);
    ShowSplash(nullptr);
    // Created before anything below writes a pane or resizes the window: ShowClock and
    // OnStatusText fill its panes, and LayOut places it.
    m_wndStatusBar.Create(this, kStatusPanes);
    g_hMainWnd = m_hWnd;
    if (CWinApp* app = AfxGetApp())
        SetWindowText(app->m_pszAppName);
    CSkin::GetBmp("APP_BK640", &m_bk640);
    CSkin::GetBmp("APP_BK800", &m_bk800);
    CSkin::GetBmp("APP_BK1024", &m_bk1024);
    CSkin::GetBmp("FFFX_BK", &m_bkShared);
    // The areas must exist before the SC_RESTORE below, whose WM_SIZE runs LayOut and moves them
    // to their shifted places. If one cannot be made, the dialog ends here with IDCANCEL.
    if (!CreateHotAreas()) {
        AfxMessageBox("界面初试化错误！", MB_OK | MB_ICONSTOP);
        EndDialog(IDCANCEL);
        return FALSE;
    }
    // Posted and not sent, so the question waits in the queue until initialisation is over and a
    // message loop runs.
    PostMessage(WM_GZ_ASKWAGESET, 0, 0);
    // Sent, so WindowProc has already sized the window to the screen when GetClientRect below
    // measures the width for the two corner glyphs.
    SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    SetTimer(kClockTimer, 1000, nullptr);
    // The first timer tick comes a second later; this fills the clock panes at once.
    ShowClock(COleDateTime::GetCurrentTime());
    OnStatusText(2, 0);
    OnStatusText(3, 0);
    CRect rc;
    GetClientRect(&rc);
    MakeGlyph(this, m_picMin, false);
    MakeGlyph(this, m_picClose, true);
    m_stMin.SubclassDlgItem(IDC_GZ_MAIN_MIN, this);
    m_stClose.SubclassDlgItem(IDC_GZ_MAIN_CLOSE, this);
    // Both glyphs are placed from the right edge: in a client 1024 wide they start at 979 and 996,
    // each 15 wide with 2 pixels between them. LayOut does not move them.
    PlacePicture(IDC_GZ_MAIN_MIN, m_picMin, rc.Width() - 45);
    PlacePicture(IDC_GZ_MAIN_CLOSE, m_picClose, rc.Width() - 28);
    return TRUE;
}

void CGzMainDlg::PlacePicture(UINT nID, CBitmap& picture, int x)
{
    CWnd* w = GetDlgItem(static_cast<int>(nID));
    if (!w)
        return;
    // The low five bits hold a static control's type; they are cleared first so that SS_BITMAP
    // replaces the type instead of mixing with it. STM_SETIMAGE needs a bitmap type.
    w->ModifyStyle(0x1F, SS_BITMAP | SS_NOTIFY | SS_CENTERIMAGE);
    // The control does not take over the bitmap, so the picture must outlive it; that is why both
    // glyphs are members of the window.
    w->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture.GetSafeHandle()));
    w->MoveWindow(x, 8, 15, 14);
}

CRgnStatic* CreateGzHotArea(CWnd* pParent, const char* lpszBitmap, const char* lpszPlace, bool bEnabled, UINT nMessage,
                            int nIndex, int& x, int& y)
{
    CBitmap both;
    BITMAP bm{};
    if (!CSkin::GetBmp(lpszBitmap, &both) || !both.GetBitmap(&bm))
        return nullptr;
    // The left half is the normal picture, the right half the highlighted.
    const int half = bm.bmWidth / 2;
    CBitmap normal, hot;
    normal.Attach(mx::skin::CutBitmap(static_cast<HBITMAP>(both.GetSafeHandle()), 0, 0, half, bm.bmHeight));
    hot.Attach(mx::skin::CutBitmap(static_cast<HBITMAP>(both.GetSafeHandle()), half, 0, half, bm.bmHeight));
    CString kx, ky;
    kx.Format("%s_X", lpszPlace);
    ky.Format("%s_Y", lpszPlace);
    // -1 stands for a size the skin does not have, so it cannot serve as a real coordinate.
    y = CSkin::GetSize(ky, -1);
    x = CSkin::GetSize(kx, -1);
    if (x == -1 || y == -1)
        return nullptr;
    // Both halves are hatched, and this happens before the area is created from them.
    if (!bEnabled) {
        GreyOut(pParent, normal);
        GreyOut(pParent, hot);
    }
    auto* area = new CRgnStatic;
    // Until Create succeeds the object belongs to this function and is deleted here; afterwards it
    // goes with its window.
    if (!area->Create(&normal, pParent, x, y, &hot, nMessage, nIndex)) {
        delete area;
        return nullptr;
    }
    area->SetTraslFocus(CSkin::GetSize("TRASL_FOCUS", 0));
    // A disabled window gets no mouse input, so a click on a greyed area does not start its
    // command.
    if (!bEnabled)
        area->EnableWindow(FALSE);
    return area;
}

BOOL CGzMainDlg::CreateHotAreas()
{
    DestroyHotAreas();
    for (UINT i = 0; i < kGzCmdCount; ++i) {
        const GzMainCommand* c = FindGzMainCommand(i);
        CString key;
        // One stem names everything in the skin: a stem S means the picture BK_S and the sizes S_X
        // and S_Y.
        key.Format("BK_%s", c->lpszStem);
        int x = 0, y = 0;
        // A row without an action is greyed, the same test by which RunMainCommand refuses it. The
        // table index i is what WindowProc later reads back from WM_GZ_HOTAREA.
        CRgnStatic* area = CreateGzHotArea(this, key, c->lpszStem, static_cast<bool>(c->action), WM_GZ_HOTAREA,
                                           static_cast<int>(i), x, y);
        // All or nothing: one missing picture or size removes the areas already made.
        if (!area) {
            DestroyHotAreas();
            return FALSE;
        }
        m_areas.push_back({area, x, y});
    }
    return TRUE;
}

void CGzMainDlg::DestroyHotAreas()
{
    // An area deletes itself with its window.
    for (HotArea& a : m_areas)
        if (a.pArea && a.pArea->GetSafeHwnd())
            a.pArea->DestroyWindow();
    m_areas.clear();
}

void CGzMainDlg::LayOut()
{
    CRect rc;
    GetClientRect(&rc);
    // The shift follows the whole screen, not the client, which is lower by the height kept for
    // the task bar.
    const CPoint d = HotAreaShift(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    for (HotArea& a : m_areas) {
        CRect r;
        a.pArea->GetWindowRect(&r);
        // Each pass starts from the stored design position, so repeated WM_SIZE messages do not
        // add up their shifts.
        a.pArea->MoveWindow(a.x + d.x, a.y + d.y, r.Width(), r.Height());
    }
    m_wndStatusBar.Layout();
    // The legend moves by the same shift as the areas: from (190, 540) to (369, 674) on a 1024 x
    // 768 screen.
    DrawKeyLegend(CPoint(190 + d.x, 540 + d.y));
}

void CGzMainDlg::DrawKeyLegend(CPoint at)
{
    // LayOut comes here on each WM_SIZE, so the strings of the previous pass are released before
    // they are set again at the new place.
    ReleaseBmpStr(this);
    LOGFONT lf{};
    lf.lfHeight = 16;
    lf.lfWeight = 800;
    lf.lfCharSet = GB2312_CHARSET;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "宋体");
    for (const char* text : {"F1 帮助", "F2 参数信息", "F3 计算器", "F4 日历", "F5 更改业务时间"}) {
        const CRect r = SetBkString(this, at, text, RGB(138, 150, 255), RGB(0, 0, 0), &lf, SKIN_TEXT_TRANSPARENT);
        // Each text starts 26 pixels after the right edge of the one before, so the spacing
        // follows the measured widths.
        at.x = r.right + 26;
    }
}

void CGzMainDlg::ShowClock(const COleDateTime& now)
{
    static const char* const kDays[] = {"日", "一", "二", "三", "四", "五", "六"};
    const int day = now.GetDayOfWeek();
    char date[64], time[16];
    // GetDayOfWeek counts from 1 for Sunday, so Saturday, 7, takes index 6. A value outside 1 to 7
    // falls back to index 0 and the lookup stays inside the table.
    std::snprintf(date, sizeof date, "%04d年%02d月%02d日 星期%s", now.GetYear(), now.GetMonth(), now.GetDay(),
                  kDays[day >= 1 && day <= 7 ? day - 1 : 0]);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.GetHour(), now.GetMinute(), now.GetSecond());
    m_wndStatusBar.SetPaneText(0, date);
    m_wndStatusBar.SetPaneText(1, time);
}

LRESULT CGzMainDlg::OnStatusText(WPARAM wParam, LPARAM)
{
    CString text;
    switch (wParam) {
    case 2: {
        // The record is read from the database on each call, so the pane shows the present name;
        // when there is none the pane keeps its former text.
        const _GzAccountInfo* a = GetCurrentWageSet();
        if (!a)
            return -1;
        text.Format("工资套：%s", a->sName);
        m_wndStatusBar.SetPaneText(2, text);
        return 0;
    }
    case 3:
        text.Format("登录时间：%d年%d月", g_nYear, g_nMonth);
        m_wndStatusBar.SetPaneText(3, text);
        return 0;
    default: return 1;
    }
}

void CGzMainDlg::AskWageSet()
{
    // Set before the command runs, so it is already TRUE while the question is open.
    m_bStarted = TRUE;
    // Cancelling the question closes the program's window; any other answer leaves it open.
    if (RunMainCommand(this, kGzCmdWageSet) == IDCANCEL)
        CloseMain();
}

// Every way out ends the splash and the clock with the window.
void CGzMainDlg::CloseMain()
{
    CloseSplash();
    if (GetSafeHwnd()) {
        KillTimer(kClockTimer);
        EndDialog(IDCANCEL);
    }
}

void CGzMainDlg::OnCancel() { CloseMain(); }

BOOL CGzMainDlg::PreTranslateMessage(MSG* pMsg)
{
    // The splash goes with the first key, click or activation.
    if (mx::skin::SplashWindow()) {
        switch (pMsg->message) {
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
        case WM_NCHITTEST:
        case WM_NCACTIVATE:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case kNcMButtonDown:
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        // The message is consumed, so the key or click that dismisses the splash does nothing
        // else: F1 pressed then only closes it.
        case WM_MBUTTONDOWN: CloseSplash(); return TRUE;
        default: break;
        }
    }
    if (pMsg->message == WM_KEYDOWN) {
        const UINT key = static_cast<UINT>(pMsg->wParam);
        if (const GzMainCommand* c = FindGzMainCommandByKey(key)) {
            // The key is consumed even when the command is greyed and nothing runs.
            RunMainCommand(this, c->nIndex);
            return TRUE;
        }
        // F5 is not taken while Ctrl is held; that combination goes on to the base class. The high
        // bit of GetKeyState means the key is down.
        if (key == VK_F5 && !(::GetKeyState(VK_CONTROL) & 0x8000)) {
            RunBusinessDate();
            return TRUE;
        }
    }
    // The chooser is refreshed only once its window exists, and the message still goes on to the
    // base class.
    if (pMsg->message == kInputLangChangeRequest && m_wndStatusBar.Chooser().GetSafeHwnd())
        m_wndStatusBar.Chooser().ShowCurrent();
    return CNDialog::PreTranslateMessage(pMsg);
}

BOOL CGzMainDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_GZ_MAIN_MIN: SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); return TRUE;
    case IDC_GZ_MAIN_CLOSE: OnCancel(); return TRUE;
    case ID_HELP:
        if (CWinApp* app = AfxGetApp())
            app->WinHelp(0, HELP_KEY);
        return TRUE;
    default: return CNDialog::OnCommand(wParam, lParam);
    }
}

BOOL CGzMainDlg::EraseBackground(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    // A client wider than the largest picture (a 1280 x 1024 screen) gets
    // that picture stretched over it instead of a 640 x 480 corner.
    const bool wider = rc.Width() > 1024;
    // Only exact widths of 800 and 1024 have their own picture; 1280 takes the 1024 one stretched,
    // and any other width up to 1024 takes the 640 one at its own size.
    CBitmap* bk = rc.Width() == 800 ? &m_bk800 : (rc.Width() == 1024 || wider) ? &m_bk1024
                                                                               : &m_bk640;
    BITMAP bm{};
    if (!bk->GetSafeHandle() || !bk->GetBitmap(&bm))
        return CNDialog::OnEraseBkgnd(pDC);
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* old = mem.SelectObject(bk);
    if (wider)
        pDC->StretchBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    else
        pDC->BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
    return TRUE;
}

LRESULT CGzMainDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GZ_CLOSEMAIN: CloseMain(); return 0;
    case WM_GZ_ASKWAGESET: AskWageSet(); return 0;
    case WM_GZ_STATUSTEXT: return OnStatusText(wParam, lParam);
    case WM_GZ_HOTAREA: return RunMainCommand(this, static_cast<UINT>(wParam));
    case WM_TIMER:
        if (wParam == kClockTimer) {
            ShowClock(COleDateTime::GetCurrentTime());
            return 0;
        }
        break;
    case WM_ERASEBKGND: return EraseBackground(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    case WM_SIZE: {
        // The base class handles the new size first and its result is what the sender gets; LayOut
        // then works on the final client.
        const LRESULT r = CNDialog::WindowProc(message, wParam, lParam);
        LayOut();
        return r;
    }
    case WM_DESTROY: ReleaseBmpStr(this); break;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of a WM_SYSCOMMAND value itself, so they are masked
        // off before comparing.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: OnCancel(); return 0;
        case SC_RESTORE:
            ShowWindow(SW_SHOWNORMAL);
            // On a 1024 x 768 screen the window becomes 1024 x 742. The resize brings WM_SIZE and
            // with it LayOut; the base class does not see SC_RESTORE.
            MoveWindow(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) - kTaskBarHeight);
            return 0;
        default: break;
        }
        break;
    default: break;
    }
    return CNDialog::WindowProc(message, wParam, lParam);
}
