// Guards against a picture launcher that scales its design wrongly, misses or
// over-reaches in its hit tests, or commands the wrong image.
#include "ImgDlg.h"
#include "LauncherImages.h"
#include "MxCtrlsTestSupport.h"
#include "MxOnce.h"

namespace {

// Runs a picture launcher in a real dialog and checks where its images land, which one the pointer
// hits and which command goes out. CDesk paints a background and logs each WM_COMMAND it receives;
// Open gives it an exact client size, and Image builds the 64 by 64 entries the tests insert.
// Input is sent with SendMessage, which returns after the message is handled, so the results can
// be checked on the next line. Kind 0 entries are scaled from design positions, and kind 6 entries
// are inserted at client coordinates.
enum : UINT {
    IDD_LAUNCH = 7401,
};

// A desktop: painted background, images, and a log of the commands.
class CDesk : public CImgDlg
{
public:
    CDesk() : CImgDlg(IDD_LAUNCH, nullptr) {}
    std::vector<UINT> m_commands;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The command is only logged here and still goes on to the base class.
        if (message == WM_COMMAND)
            m_commands.push_back(LOWORD(wParam));
        if (message == WM_ERASEBKGND) {
            PaintBackground(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
            return TRUE;
        }
        return CImgDlg::WindowProc(message, wParam, lParam);
    }
    void PaintBackground(CDC* pDC)
    {
        CRect rc;
        GetClientRect(&rc);
        for (int y = 0; y < rc.bottom; y += 4) {
            // k rises from 0 at the top to 59 at the bottom of a 740-pixel client area (736 * 60 /
            // 740), so each colour channel brightens by that much.
            const int k = y * 60 / std::max<LONG>(rc.bottom, 1);
            pDC->FillSolidRect(0, y, rc.right, 4, RGB(40 + k, 80 + k, 150 + k));
        }
        LOGFONT lf{};
        lf.lfHeight = -32;
        lf.lfWeight = 700;
        lf.lfCharSet = DEFAULT_CHARSET;
        // copy adds no terminator; the zeroed LOGFONT supplies it.
        std::string_view("黑体").copy(lf.lfFaceName, 4);
        CFont f;
        f.CreateFontIndirect(&lf);
        CFont* old = pDC->SelectObject(&f);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(255, 255, 255));
        pDC->TextOut(40, 30, "财务管理系统", -1);
        // The font must be out of the device context before f is destroyed at the end of the
        // function.
        pDC->SelectObject(old);
        pDC->FillSolidRect(40, 80, rc.right - 80, 2, RGB(250, 200, 80));
    }
};

class Launcher : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        // SetUp runs before each test, while the template needs adding just once.
        if (mx::FirstCall([] {})) {
            DLGTEMPLATEDATA t;
            t.nID = IDD_LAUNCH;
            t.dwStyle = WS_POPUP;
            t.cx = 200, t.cy = 100;
            mx::ui::AddDialogTemplate(nullptr, t);
        }
    }
    void Open(CDesk& d, int cx, int cy)
    {
        // A failed ASSERT here leaves Open alone; the calling test carries on.
        ASSERT_TRUE(d.Create(IDD_LAUNCH));
        d.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER);
        CRect rc;
        d.GetClientRect(&rc);
        // Holds because the template's style is a bare WS_POPUP, with no frame or caption to take
        // space from the client area.
        ASSERT_EQ(rc.Size(), CSize(cx, cy));
    }
};

_RCII Image(UINT cmd, int x, int y, int kind = 0, const char* text = nullptr, WORD bmp = IDB_MXIMG_VOUCHER)
{
    return _RCII{cmd, x, y, 64, 64, 1, const_cast<char*>(text), bmp, kind};
}

TEST_F(Launcher, DesignPositionsScaleWithTheClientArea)
{
    // The expected positions below are worked out for a 1024 by 768 screen and mean nothing on
    // another.
    ASSERT_EQ(::GetSystemMetrics(SM_CXSCREEN), 1024);
    ASSERT_EQ(::GetSystemMetrics(SM_CYSCREEN), 768);
    struct Case
    {
        // At 800 by 600, x is 800 * 100 / 1024 = 78 plus 224, or 302, and y is 600 * 100 / 768 =
        // 78 plus 168, or 246. Both divisions drop the remainder.
        int cx, cy, kind;
        CPoint want;
    } cases[] = {
        {1024, 740, 0, {324, 264}},  // (1024*100)/1024 + 224, (740*100)/768 + 168
        {800, 600, 0, {302, 246}},
        {1024, 768, 0, {324, 268}},
        {1024, 740, 6, {100, 100}},  // client coordinates stay
    };
    for (const Case& c : cases) {
        CDesk d;
        Open(d, c.cx, c.cy);
        _RCII r = Image(5000, 100, 100, c.kind);
        const UINT i = d.InsertCmdImage(&r);
        EXPECT_EQ(i, 0u);
        // Inserting writes the scaled position back into the caller's entry.
        EXPECT_EQ(CPoint(r.x, r.y), c.want) << c.cx << 'x' << c.cy;
        // Hits are strict on every side.
        const CPoint p = c.want;
        EXPECT_EQ(d.MxGetImageIndex(p + CPoint(1, 1)), 0u);
        EXPECT_EQ(d.MxGetImageIndex(p + CPoint(63, 63)), 0u);
        EXPECT_EQ(d.MxGetImageIndex(p), static_cast<UINT>(-1));
        EXPECT_EQ(d.MxGetImageIndex(p + CPoint(64, 10)), static_cast<UINT>(-1));
        d.DestroyWindow();
    }
}

TEST_F(Launcher, DisplayChangeMovesEveryCommandImage)
{
    CDesk d;
    Open(d, 1024, 740);
    // Kind 6 is left alone on insertion, yet the display change scales it like kind 0, from 100,
    // 100 to 324, 264.
    _RCII r = Image(5000, 100, 100, 6);
    d.InsertCmdImage(&r);
    d.OnDisplaySizeChanged();
    EXPECT_EQ(CPoint(d.m_ppCmdImage[0]->x, d.m_ppCmdImage[0]->y), CPoint(324, 264));
    d.DestroyWindow();
}

TEST_F(Launcher, SubImageSetsAndHotImages)
{
    CDesk d;
    Open(d, 800, 600);
    _RCII cmd = Image(5001, 100, 100, 6, "凭证");
    d.InsertCmdImage(&cmd);
    for (UINT c : {5101u, 5102u, 5103u}) {
        _RCII s = Image(c, 300 + 70 * static_cast<int>(c - 5101), 300, 6);
        d.InsertSubImage(&s);
    }
    EXPECT_EQ(d.m_nSubCount, 3);
    // Covers 130 to 194 both ways and so overlaps the command image, which covers 100 to 164. The
    // steps below rely on that overlap.
    _RCII fresh = Image(0, 130, 130, 6);  // command 0 starts a new set
    EXPECT_EQ(d.InsertSubImage(&fresh), 0u);
    EXPECT_EQ(d.m_nSubCount, 1);

    // The image owns a copy of the text.
    EXPECT_NE(d.m_ppCmdImage[0]->pszText, static_cast<char*>(nullptr));
    EXPECT_STREQ(d.m_ppCmdImage[0]->pszText, "凭证");

    // On the command image alone: it becomes hot.
    d.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(110, 110));
    EXPECT_EQ(d.m_nHotCmd, 0);
    EXPECT_EQ(d.m_ppCmdImage[0]->nState, 2);
    // Where both overlap the sub-image decides; the command image keeps its look.
    d.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(150, 150));
    EXPECT_TRUE(d.m_bHotIsSub);
    EXPECT_EQ(d.m_nHotSub, 0);
    EXPECT_EQ(d.m_ppCmdImage[0]->nState, 2);
    // A hot sub-image is not commanded by the keyboard; the hot command image is.
    d.MxProcessKeyUp(13);
    EXPECT_EQ(d.m_commands, std::vector<UINT>{5001});
    d.m_commands.clear();
    // A click commands the hot image of the set under the pointer.
    d.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 150));
    // The single 0 is the sub-image's own command; the command image under the same point sends
    // nothing.
    EXPECT_EQ(d.m_commands, std::vector<UINT>{0});
    EXPECT_EQ(d.m_ppSubImage[0]->nState, 1);
    d.DestroyWindow();
}

TEST_F(Launcher, KeysWithoutHotImageDoNothing)
{
    CDesk d;
    Open(d, 800, 600);
    _RCII cmd = Image(5001, 100, 100, 6);
    d.InsertCmdImage(&cmd);
    // The message travels as a pointer in wParam. A local is enough, since SendMessage returns
    // only after it has been handled.
    MSG up{d.m_hWnd, WM_KEYUP, VK_SPACE, 0, 0, {0, 0}};
    d.SendMessage(WM_MXIMGKEYBOARD, reinterpret_cast<WPARAM>(&up), 0);
    EXPECT_TRUE(d.m_commands.empty());
    d.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(120, 120));
    d.SendMessage(WM_MXIMGKEYBOARD, reinterpret_cast<WPARAM>(&up), 0);
    EXPECT_EQ(d.m_commands, std::vector<UINT>{5001});
    // Point 5, 5 is outside the image, so the hot index falls back to -1 and the state to 1.
    d.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(d.m_nHotCmd, -1);
    EXPECT_EQ(d.m_ppCmdImage[0]->nState, 1);
    d.DestroyWindow();
}

TEST_F(Launcher, RenderedDesktop)
{
    CDesk d;
    Open(d, 1024, 740);
    struct Tile
    {
        const char* text;
        WORD bmp;
    } tiles[] = {{"凭证处理", IDB_MXIMG_VOUCHER}, {"账簿查询", IDB_MXIMG_LEDGER}, {"财务报表", IDB_MXIMG_REPORT}, {"出纳管理", IDB_MXIMG_CASHIER}, {"工资管理", IDB_MXIMG_PAYROLL}, {"固定资产", IDB_MXIMG_ASSETS}, {"期末处理", IDB_MXIMG_PERIOD}, {"系统设置", IDB_MXIMG_SYSTEM}};
    for (int i = 0; i < 8; ++i) {
        // Four columns and two rows, 170 design units apart. Tile 5 is designed at 250, 320 and
        // lands at 474, 476 in this window.
        _RCII r = Image(5200 + i, 80 + (i % 4) * 170, 150 + (i / 4) * 170, 0, tiles[i].text, tiles[i].bmp);
        d.InsertCmdImage(&r);
    }
    d.ShowWindow(SW_SHOW);
    // The pointer position is taken from the stored, already scaled entry, so the second tile is
    // drawn hot in the picture.
    d.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(d.m_ppCmdImage[1]->x + 20, d.m_ppCmdImage[1]->y + 20));
    // Lets pending paint messages run before the window is captured.
    mx::ui::PumpMessages();
    EXPECT_TRUE(mx::ui::test::RenderToPng(d.m_hWnd, OutPath("PictureLauncher.png").c_str()));
    d.DestroyWindow();
}

}  // namespace
