// Guards against drawing that lands in the wrong place or size on a surface, unstable text metrics, and wrong raster operations.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DC.h"
#include "UiPrint.h"
#include "UiTestSupport.h"
#include "Wnd.h"

namespace {

// One test page in 0.1 mm units: a 100 mm rule at 30 mm from the top, from
// 20 mm to 120 mm, a title, a framed table and a hatched cell.
void DrawPage(CDC& dc)
{
    dc.SetMapMode(MM_LOMETRIC);
    CPen pen(PS_SOLID, 3, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    dc.MoveTo(200, -300);
    dc.LineTo(1200, -300);
    CFont font;
    font.CreateFont(-60, 0, 0, 0, FW_BOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "黑体");
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
    dc.TextOut(200, -320, "资产负债表");
    CFont body;
    body.CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
    dc.SelectObject(&body);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    const char* heads[] = {"科目", "期初余额", "期末余额"};
    for (int c = 0; c < 3; ++c) {
        CRect cell(200 + c * 333, -400, 200 + (c + 1) * 333, -480);
        dc.Rectangle(cell);
        dc.DrawText(heads[c], -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    CBrush hatch(HS_DIAGCROSS, RGB(0, 0, 160));
    CRect shaded(200, -480, 533, -560);
    dc.FillRect(&shaded, &hatch);
    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
}

// Reads a binary PGM (P5) as pdftoppm writes it.
bool ReadPgm(const std::string& path, int& w, int& h, std::vector<unsigned char>& pix)
{
    std::ifstream f(path, std::ios::binary);
    std::string magic;
    int maxv = 0;
    f >> magic >> w >> h >> maxv;
    f.get();
    if (magic != "P5" || w <= 0 || h <= 0 || maxv != 255)
        return false;
    pix.resize(static_cast<size_t>(w) * h);
    f.read(reinterpret_cast<char*>(pix.data()), static_cast<std::streamsize>(pix.size()));
    return static_cast<size_t>(f.gcount()) == pix.size();
}

class Drawing : public ::testing::Test
{
protected:
    void SetUp() override { EnsureUiApp(); }
};

LRESULT PageProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_PAINT) {
        CPaintDC dc(CWnd::FromHandle(h));
        DrawPage(dc);
        return 0;
    }
    return DefWindowProc(h, m, w, l);
}

}  // namespace

TEST_F(Drawing, LometricRuleIsOneHundredMillimetresOnThePdf)
{
    std::filesystem::create_directories(TmpPath("pdf"));
    std::string pdf = TmpPath("pdf/page.pdf");
    DEVMODE dm;
    mx::ui::DefaultDevMode(&dm);
    CDC dc;
    ASSERT_TRUE(dc.CreatePdfDC(pdf.c_str(), &dm, 600));
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 210);
    EXPECT_EQ(dc.GetDeviceCaps(VERTSIZE), 297);
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    ASSERT_GT(dc.StartDoc("测试页"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    DrawPage(dc);
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);
    ASSERT_TRUE(std::filesystem::exists(pdf));

    // At 254 dots per inch one pixel is 0.1 mm, the unit of the page.
    std::string base = TmpPath("pdf/page");
    std::string cmd = "pdftoppm -r 254 -gray -singlefile '" + pdf + "' '" + base + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    ASSERT_TRUE(ReadPgm(base + ".pgm", w, h, px));
    EXPECT_NEAR(w, 2100, 2);
    EXPECT_NEAR(h, 2970, 2);
    auto dark = [&](int x, int y) { return px[static_cast<size_t>(y) * w + x] < 128; };
    int row = -1;
    for (int y = 290; y <= 310 && row < 0; ++y)
        if (dark(700, y))
            row = y;
    ASSERT_GE(row, 0) << "no rule near 30 mm";
    EXPECT_NEAR(row, 300, 3);
    int left = 700, right = 700;
    while (left > 0 && dark(left - 1, row))
        --left;
    while (right < w - 1 && dark(right + 1, row))
        ++right;
    EXPECT_NEAR(left, 200, 3);
    EXPECT_NEAR(right - left + 1, 1000, 4);  // 100 mm

    // The text really is on the page, in the system's characters.
    std::string txt = base + ".txt";
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + txt + "'").c_str()), 0);
    std::ifstream t(txt);
    std::string all((std::istreambuf_iterator<char>(t)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("\xe8\xb5\x84\xe4\xba\xa7\xe8\xb4\x9f\xe5\x80\xba\xe8\xa1\xa8"), std::string::npos);  // 资产负债表 in UTF-8

    // Kept for a person to look at.
    std::system(("pdftoppm -r 60 -png -singlefile '" + pdf + "' '" + OutPath("printed-page") + "'").c_str());
    EXPECT_TRUE(std::filesystem::exists(OutPath("printed-page.png")));
}

TEST_F(Drawing, SamePageOnWindowPreviewAndBitmap)
{
    // A preview page draws with the printer's capabilities scaled down.
    CDC printer;
    DEVMODE dm;
    mx::ui::DefaultDevMode(&dm);
    ASSERT_TRUE(printer.CreatePdfDC(TmpPath("unused.pdf").c_str(), &dm, 600));
    CDC preview;
    ASSERT_TRUE(preview.CreatePreviewDC(printer, 100));
    EXPECT_EQ(preview.GetDeviceCaps(LOGPIXELSX), 100);
    EXPECT_EQ(preview.GetDeviceCaps(HORZSIZE), 210);
    DrawPage(preview);
    // The rule at 30 mm from 20 mm: (79, 118) at 100 dpi is on it, (79, 130) is not.
    EXPECT_EQ(preview.GetPixel(500, -300) & 0xFFFFFF, RGB(0, 0, 0));
    EXPECT_EQ(preview.GetPixel(500, -250) & 0xFFFFFF, RGB(255, 255, 255));
    EXPECT_TRUE(preview.SaveImage(OutPath("preview-page.png").c_str()));

    // A window that paints the page; rendered as a person would see it.
    WNDCLASS wc{0, &PageProc, 0, 0, nullptr, nullptr, nullptr, GetSysColorBrush(COLOR_WINDOW), nullptr, "MxTestPage"};
    RegisterClass(&wc);
    HWND h = CreateWindowEx(0, "MxTestPage", "打印预览", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_TRUE(IsWindow(h));
    EXPECT_TRUE(mx::ui::test::RenderToPng(h, OutPath("window-page.png").c_str()));
    DestroyWindow(h);

    // A memory bitmap at 96 dpi.
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&mem, 794, 400);
    CBitmap* old = mem.SelectObject(&bmp);
    mem.PatBlt(0, 0, 794, 400, WHITENESS);
    DrawPage(mem);
    mem.SelectObject(old);
    EXPECT_TRUE(bmp.SaveToPng(OutPath("bitmap-page.png").c_str()));
}

TEST_F(Drawing, TextMetricsOfSystemFacesAreStable)
{
    // Figures of the free faces that stand for the system's ones at 96 dpi; a
    // change here means reports would lay out differently.
    struct Case
    {
        const char* face;
        int height;
        const char* text;
        int cx, cy;
    } const cases[] = {
        {"宋体", -12, "资产负债表", 60, 12},
        {"宋体", -12, "ABC123", 36, 12},
        {"楷体_GB2312", -16, "会计", 32, 18},
        {"华文行楷", -16, "会计", 32, 18},  // the payroll reports' title face
        {"黑体", -14, "合计", 28, 16},
    };
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(100, 100));
    for (const Case& c : cases) {
        CFont f;
        f.CreateFont(c.height, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, c.face);
        CFont* old = dc.SelectObject(&f);
        CSize a = dc.GetTextExtent(c.text, -1);
        CSize b = dc.GetTextExtent(c.text, -1);
        EXPECT_EQ(a, b);
        EXPECT_EQ(a.cx, c.cx) << c.face << " " << c.text;
        EXPECT_EQ(a.cy, c.cy) << c.face << " " << c.text;
        TEXTMETRIC tm;
        ASSERT_TRUE(dc.GetTextMetrics(&tm));
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        EXPECT_EQ(tm.tmHeight, a.cy);
        dc.SelectObject(old);
    }
    // Counts are bytes of the system code page: two of four bytes are one character.
    CFont f;
    f.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
    dc.SelectObject(&f);
    EXPECT_EQ(dc.GetTextExtent("资产", 2).cx * 2, dc.GetTextExtent("资产", 4).cx);
    int fit = 0;
    dc.GetTextExtentExPoint("资产负债表", -1, 25, &fit, nullptr, nullptr);
    EXPECT_EQ(fit, 4);  // two characters fit in 25 pixels, never half of one
}

TEST_F(Drawing, RecordingKeepsCallsAndDrawTextMeasuresWrappedLines)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(200, 100));
    CFont f;
    f.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
    dc.SelectObject(&f);
    dc.TextOut(5, 6, "合计");
    dc.MoveTo(0, 0);
    dc.LineTo(10, 0);
    ASSERT_EQ(dc.GetRecord().size(), 2u);
    EXPECT_EQ(dc.GetRecord()[0], "TextOut 5,6 \"合计\"");
    EXPECT_EQ(dc.GetRecord()[1], "LineTo 0,0 10,0");

    CRect r(0, 0, 50, 0);
    int h = dc.DrawText("本期发生额合计借方贷方", -1, &r, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GE(h, 3 * 12);  // 10 characters of 12 pixels in 50 pixels: three lines
    EXPECT_EQ(r.Height(), h);
    EXPECT_LE(r.Width(), 50);
    CRect one(0, 0, 500, 0);
    dc.DrawText("本期", -1, &one, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(one.Width(), 24);
    EXPECT_EQ(dc.GetRecord().size(), 2u);  // measuring draws nothing
}

// The DC keeps the font it made for its selected font: the font, its size
// on the device (the mapping) and a font selected in its place each give
// their own measures.
TEST_F(Drawing, TextMeasuresFollowTheSelectedFontAndTheMapping)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(400, 100));
    CFont small, large;
    small.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
    large.CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
    dc.SelectObject(&small);
    const CSize a = dc.GetTextExtent("期末余额", -1);
    EXPECT_EQ(a.cx, 80);
    dc.SelectObject(&large);
    EXPECT_EQ(dc.GetTextExtent("期末余额", -1).cx, 160);
    dc.SelectObject(&small);
    EXPECT_EQ(dc.GetTextExtent("期末余额", -1).cx, 80);
    // Twice the device's pixels for a logical unit: the same logical extent.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(200, 200);
    EXPECT_EQ(dc.GetTextExtent("期末余额", -1).cx, 80);
    TEXTMETRIC tm{};
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_NEAR(tm.tmHeight, 20, 2);
}

// A single line, its opaque box with it, stays inside its rectangle, whether
// it fits there or is cut at its edges; DT_NOCLIP lets it out.
TEST_F(Drawing, DrawTextStaysInsideItsRectangleUnlessToldNotTo)
{
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&mem, 400, 60);
    CBitmap* old = mem.SelectObject(&bmp);
    CFont font;
    font.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
    mem.SelectObject(&font);
    mem.SetBkMode(OPAQUE);
    mem.SetBkColor(RGB(255, 255, 160));  // the opaque box shows too
    mem.SetTextColor(RGB(0, 0, 0));
    // Marked pixels inside and outside [l, r) in the band of rows [t, b).
    const auto marks = [&](int l, int r, int t, int b, int& inside, int& outside) {
        inside = outside = 0;
        for (int y = t; y < b; ++y)
            for (int x = 0; x < 400; ++x)
                if ((mem.GetPixel(x, y) & 0xFFFFFF) != RGB(255, 255, 255))
                    ++(x >= l && x < r ? inside : outside);
    };
    struct Case
    {
        CRect rect;
        UINT fmt;
        int bkMode;
        bool spills;
    } const cases[] = {
        {CRect(10, 0, 390, 30), DT_LEFT, OPAQUE, false},     // fits
        {CRect(150, 0, 250, 30), DT_CENTER, OPAQUE, false},  // cut at both edges
        {CRect(10, 0, 60, 30), DT_RIGHT, OPAQUE, false},     // cut at the left
        {CRect(150, 0, 250, 30), DT_CENTER, TRANSPARENT, false},
        {CRect(10, 0, 390, 12), DT_LEFT, TRANSPARENT, false},  // cut at the top and the bottom
        {CRect(150, 0, 200, 30), DT_LEFT | DT_NOCLIP, OPAQUE, true},
        {CRect(150, 0, 200, 30), DT_LEFT | DT_NOCLIP, TRANSPARENT, true},
    };
    for (const Case& c : cases) {
        mem.PatBlt(0, 0, 400, 60, WHITENESS);
        mem.SetBkMode(c.bkMode);
        CRect r = c.rect;
        mem.DrawText("本期发生额合计借方贷方", -1, &r, c.fmt | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        int inside = 0, outside = 0;
        marks(c.rect.left, c.rect.right, c.rect.top, c.rect.bottom, inside, outside);
        if (!c.spills) {
            int above = 0, below = 0, none = 0;
            marks(0, 400, 0, c.rect.top, above, none);
            marks(0, 400, c.rect.bottom, 60, below, none);
            EXPECT_EQ(above + below, 0) << c.rect.left << " " << c.fmt;
        }
        EXPECT_GT(inside, 20) << c.rect.left << " " << c.fmt;
        EXPECT_EQ(outside > 0, c.spills) << c.rect.left << " " << c.fmt << ": " << outside << " outside";
    }
    mem.SelectObject(old);
}

TEST_F(Drawing, BlitsApplyTheirRasterOperations)
{
    CDC src, dst;
    src.CreateCompatibleDC(nullptr);
    dst.CreateCompatibleDC(nullptr);
    CBitmap sb, db;
    sb.CreateCompatibleBitmap(&src, 4, 1);
    db.CreateCompatibleBitmap(&dst, 4, 1);
    src.SelectObject(&sb);
    dst.SelectObject(&db);
    const COLORREF s[4] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 255, 0)};
    struct Case
    {
        DWORD rop;
        COLORREF d;  // destination before, all four pixels
        COLORREF expect[4];
    } const cases[] = {
        {SRCCOPY, RGB(9, 9, 9), {s[0], s[1], s[2], s[3]}},
        {SRCAND, RGB(255, 0, 255), {RGB(0, 0, 0), RGB(255, 0, 255), RGB(255, 0, 0), RGB(0, 0, 0)}},
        {SRCPAINT, RGB(0, 0, 255), {RGB(0, 0, 255), RGB(255, 255, 255), RGB(255, 0, 255), RGB(0, 255, 255)}},
        {SRCINVERT, RGB(255, 255, 0), {RGB(255, 255, 0), RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 0, 0)}},
        {NOTSRCCOPY, RGB(1, 2, 3), {RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 255, 255), RGB(255, 0, 255)}},
        {BLACKNESS, RGB(7, 7, 7), {RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0)}},
        {DSTINVERT, RGB(0, 255, 0), {RGB(255, 0, 255), RGB(255, 0, 255), RGB(255, 0, 255), RGB(255, 0, 255)}},
    };
    for (int i = 0; i < 4; ++i)
        src.SetPixel(i, 0, s[i]);
    for (const Case& c : cases) {
        dst.FillSolidRect(0, 0, 4, 1, c.d);
        dst.BitBlt(0, 0, 4, 1, &src, 0, 0, c.rop);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dst.GetPixel(i, 0) & 0xFFFFFF, c.expect[i]) << std::hex << c.rop << " pixel " << i;
    }
    // A transparent blit leaves the key colour's pixels alone.
    dst.FillSolidRect(0, 0, 4, 1, RGB(1, 1, 1));
    dst.TransparentBlt(0, 0, 4, 1, &src, 0, 0, 4, 1, RGB(255, 255, 255));
    EXPECT_EQ(dst.GetPixel(0, 0) & 0xFFFFFF, RGB(0, 0, 0));
    EXPECT_EQ(dst.GetPixel(1, 0) & 0xFFFFFF, RGB(1, 1, 1));
}

TEST_F(Drawing, MappingModesConvertBothWays)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(100, 100));
    struct Case
    {
        int mode;
        POINT logical;
        POINT device;  // at 96 dpi
    } const cases[] = {
        {MM_TEXT, {10, 20}, {10, 20}},
        {MM_LOMETRIC, {254, -254}, {96, 96}},
        {MM_HIMETRIC, {2540, -5080}, {96, 192}},
        {MM_LOENGLISH, {100, -50}, {96, 48}},
        {MM_TWIPS, {1440, -720}, {96, 48}},
    };
    for (const Case& c : cases) {
        dc.SetMapMode(c.mode);
        POINT p = c.logical;
        dc.LPtoDP(&p);
        EXPECT_EQ(p.x, c.device.x) << c.mode;
        EXPECT_EQ(p.y, c.device.y) << c.mode;
        dc.DPtoLP(&p);
        EXPECT_EQ(p.x, c.logical.x) << c.mode;
        EXPECT_EQ(p.y, c.logical.y) << c.mode;
    }
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(100, -50);
    dc.SetViewportOrg(0, 50);
    POINT p{500, 500};
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 25);
}

// The scaled modes start from the extents the window system gives them:
// MM_ISOTROPIC from the device's size in 0.1 mm against its pixels (y up),
// whatever mode came before; MM_ANISOTROPIC keeps the previous mode's.
TEST_F(Drawing, ScaledModesStartFromTheWindowSystemsExtents)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(800, 1100));  // 96 dpi: 212 x 291 mm
    ASSERT_EQ(dc.GetDeviceCaps(HORZSIZE), 212);
    ASSERT_EQ(dc.GetDeviceCaps(VERTSIZE), 291);
    struct Case
    {
        int before, mode;
        SIZE winExt, vpExt;
        POINT logical, device;
    } const cases[] = {
        {MM_TEXT, MM_ISOTROPIC, {2120, 2910}, {800, -1100}, {2120, -2910}, {800, 1100}},
        {MM_LOMETRIC, MM_ISOTROPIC, {2120, 2910}, {800, -1100}, {1060, -1455}, {400, 550}},
        {MM_ANISOTROPIC, MM_ISOTROPIC, {2120, 2910}, {800, -1100}, {2120, 0}, {800, 0}},
        {MM_TEXT, MM_ANISOTROPIC, {1, 1}, {1, 1}, {30, 40}, {30, 40}},
        {MM_LOMETRIC, MM_ANISOTROPIC, {254, 254}, {96, -96}, {254, -508}, {96, 192}},
        {MM_HIMETRIC, MM_ANISOTROPIC, {2540, 2540}, {96, -96}, {2540, -2540}, {96, 96}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " -> " << c.mode);
        dc.SetMapMode(MM_TEXT);
        dc.SetMapMode(c.before);
        if (c.before == MM_ANISOTROPIC) {
            dc.SetWindowExt(10, 10);
            dc.SetViewportExt(10, 10);
        }
        dc.SetMapMode(c.mode);
        EXPECT_EQ(dc.GetWindowExt(), CSize(c.winExt));
        EXPECT_EQ(dc.GetViewportExt(), CSize(c.vpExt));
        POINT p = c.logical;
        dc.LPtoDP(&p);
        EXPECT_EQ(p.x, c.device.x);
        EXPECT_EQ(p.y, c.device.y);
    }

    // A program's own extents: isotropic keeps equal units on both axes and
    // setting the mode again keeps them.
    dc.SetMapMode(MM_TEXT);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(400, -200);
    dc.SetMapMode(MM_ISOTROPIC);
    EXPECT_EQ(dc.GetViewportExt(), CSize(200, -200));
    POINT p{500, 500};
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, -100);
}

TEST_F(Drawing, PretendedPaletteDisplayAndPointerClip)
{
    HDC screen = ::GetDC(nullptr);
    EXPECT_EQ(-1, ::GetDeviceCaps(screen, NUMCOLORS)) << "true colour";
    mx::ui::test::SetScreenColorBits(8);
    EXPECT_EQ(256, ::GetDeviceCaps(screen, NUMCOLORS));
    EXPECT_EQ(8, ::GetDeviceCaps(screen, BITSPIXEL));
    mx::ui::test::SetScreenColorBits(0);
    EXPECT_EQ(-1, ::GetDeviceCaps(screen, NUMCOLORS));
    ::ReleaseDC(nullptr, screen);

    RECT rc{};
    ASSERT_TRUE(::GetClipCursor(&rc));
    EXPECT_EQ(CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)), CRect(rc))
        << "no clip: the screen";
    const RECT clip{100, 50, 300, 250};
    ::ClipCursor(&clip);
    ::GetClipCursor(&rc);
    EXPECT_EQ(CRect(clip), CRect(rc));
    ::ClipCursor(nullptr);
    ::GetClipCursor(&rc);
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN), rc.right);
}
