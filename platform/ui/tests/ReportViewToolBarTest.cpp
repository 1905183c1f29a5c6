// Guards against report-view rows shorter than their font, cells that ignore their column's alignment, and tool bars
// that lose their pictures or their painted background.
#include <QtGui/QImage>

#include <functional>

#include "Controls.h"
#include "DC.h"
#include "MxResource.h"
#include "UiResource.h"
#include "UiTestSupport.h"

namespace {

enum : UINT {
    IDB_BAR_STRIP = 3601,  // three 16 x 16 pictures: red, green and blue squares on grey
    ID_BAR_FIRST = 40101,
};

// Unlike the other colours the tests paint or expect, so a pixel of it can be put down to the host
// showing through.
const COLORREF kHostBack = RGB(255, 255, 224);
const COLORREF kSkin = 0xD0D8D8;
const COLORREF kSquares[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};

LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    return DefWindowProc(h, m, w, l);
}

// A plain top-level window without frame (client = window) in a colour of its own.
HWND MakeHost(int cx, int cy)
{
    // The window class and the bitmap painter are process-wide, so they are set up on the first
    // call only and every later host reuses them.
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{0, &HostProc, 0, 0, nullptr, nullptr, nullptr, CreateSolidBrush(kHostBack),
                    nullptr, "MxTestBarHost"};
        registered = RegisterClass(&wc) != 0;
        mx::ui::AddBitmapPainter(nullptr, IDB_BAR_STRIP, 48, 16, [](CDC& dc, int, int) {
            dc.FillSolidRect(0, 0, 48, 16, RGB(192, 192, 192));
            // Each square leaves a 2 pixel grey margin in its 16 pixel cell: the squares start at
            // x = 2, 18 and 34. A picture cut from the wrong place in the strip would therefore
            // bring in grey or a neighbour's colour.
            for (int i = 0; i < 3; ++i)
                dc.FillSolidRect(16 * i + 2, 2, 12, 12, kSquares[i]);
        });
    }
    return CreateWindowEx(0, "MxTestBarHost", "", WS_POPUP | WS_VISIBLE, 20, 20, cx, cy, nullptr, nullptr, nullptr,
                          nullptr);
}

// Draws the window to a PNG and reads it back for pixel checks. A name containing a slash is used
// as a full path, as with OutPath; a bare name goes into the temporary folder. The conversion
// gives every image the same pixel format.
QImage Render(HWND h, const std::string& name)
{
    std::string path = name.find('/') == std::string::npos ? TmpPath("ReportViewToolBar/" + name) : name;
    EXPECT_TRUE(mx::ui::test::RenderToPng(h, path.c_str()));
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
}

// Compares channel by channel, so each may be off by tol. With the default 24, the green square
// (0, 160, 0) still matches (10, 145, 5), while red against blue fails at once.
bool Near(QRgb p, COLORREF c, int tol = 24)
{
    return std::abs(qRed(p) - GetRValue(c)) <= tol && std::abs(qGreen(p) - GetGValue(c)) <= tol &&
           std::abs(qBlue(p) - GetBValue(c)) <= tol;
}

// Counts the matching pixels. Right and bottom are exclusive, and the rectangle is clipped to the
// image, so one lying wholly outside gives 0.
int CountNear(const QImage& img, const RECT& r, COLORREF c, int tol = 24)
{
    int n = 0;
    for (int y = std::max<LONG>(0, r.top); y < std::min<LONG>(img.height(), r.bottom); ++y)
        for (int x = std::max<LONG>(0, r.left); x < std::min<LONG>(img.width(), r.right); ++x)
            n += Near(img.pixel(x, y), c, tol);
    return n;
}

// The horizontal extent of the text ink (dark pixels) inside a rectangle; {-1, -1} when there is none.
std::pair<int, int> InkSpan(const QImage& img, const RECT& r)
{
    // Both ends stay -1 until the first dark pixel, so a negative first value means that there was
    // no ink. The second value is the last inked column itself, not one past it. The rectangle is
    // not clipped here, so callers pass one that lies inside the image.
    int lo = -1, hi = -1;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (qGray(img.pixel(x, y)) < 110) {
                // Rows are scanned one after another, so a later row may begin further left than
                // an earlier one; hence the minimum instead of the first hit.
                lo = lo < 0 ? x : std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

class Controls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        m_host = MakeHost(460, 300);
        ASSERT_TRUE(m_host);
        // m_hostWnd only wraps the handle, so that controls can be created with a CWnd parent.
        m_hostWnd.Attach(m_host);
    }
    void TearDown() override
    {
        // The wrapper lets go of the handle before the window is destroyed, so it is never left
        // holding a dead one.
        m_hostWnd.Detach();
        DestroyWindow(m_host);
    }
    HWND m_host = nullptr;
    CWnd m_hostWnd;
};

}  // namespace

TEST_F(Controls, ReportRowsFitTheirFontAndCellsFollowTheirColumnFormat)
{
    struct Case
    {
        // Negative heights ask for a character height; the cell height, tmHeight, can be larger,
        // and that is what a row has to hold.
        const char* face;
        LONG height;
    } const cases[] = {{"宋体", -12}, {"宋体", -16}, {"黑体", -20}};
    const int widths[] = {140, 140, 140};
    const int formats[] = {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
        CListCtrl lv;
        ASSERT_TRUE(lv.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(4, 4, 450, 290), &m_hostWnd, 100));
        CFont font;
        font.CreateFont(c.height, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, c.face);
        lv.SetFont(&font);
        lv.InsertColumn(0, "科目", formats[0], widths[0]);
        lv.InsertColumn(1, "借方", formats[1], widths[1]);
        lv.InsertColumn(2, "方向", formats[2], widths[2]);
        for (int i = 0; i < 6; ++i) {
            lv.InsertItem(i, "库存现金");
            lv.SetItemText(i, 1, "1,200.00");
            lv.SetItemText(i, 2, "借");
        }
        TEXTMETRIC tm{};
        {
            CClientDC dc(&lv);
            // The metrics are measured with the very font the list was given. The old font goes
            // back before the DC is released, so the DC does not keep hold of font.
            CFont* old = dc.SelectObject(&font);
            dc.GetTextMetrics(&tm);
            dc.SelectObject(old);
        }
        CRect rows[6];
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(lv.GetItemRect(i, &rows[i], LVIR_BOUNDS));
            EXPECT_GE(rows[i].Height(), tm.tmHeight) << "row " << i;
            EXPECT_GE(rows[i].top, i ? rows[i - 1].bottom : 1) << "row " << i;  // below the header and the row above
        }
        // Six rows have the indexes 0 to 5, so index 6 is the first one that must be refused.
        EXPECT_FALSE(lv.GetItemRect(6, &rows[0], LVIR_BOUNDS));

        // The picture of the middle case is kept in the output folder; the others are only needed
        // for the checks below.
        QImage img = Render(lv.m_hWnd, c.height == -16 ? OutPath("report-view.png") : "report-view.png");
        for (int i = 1; i < 6; ++i)  // row 0 carries the focus frame
        {
            // The text stays inside its own row.
            RECT edge{rows[i].left, rows[i].top, rows[i].right, rows[i].top + 1};
            // A single pixel line at the row's upper edge: ink there would mean that the text
            // reaches the border with the row above.
            EXPECT_EQ(InkSpan(img, edge).first, -1) << "ink on the top line of row " << i;
            edge = {rows[i].left, rows[i].bottom - 1, rows[i].right, rows[i].bottom};
            EXPECT_EQ(InkSpan(img, edge).first, -1) << "ink on the bottom line of row " << i;
            int left = rows[i].left;
            for (int col = 0; col < 3; ++col) {
                // One pixel is left out on either side, so a line or a neighbour's glyph touching
                // the column's border is not taken for text.
                RECT cell{left + 1, rows[i].top, left + widths[col] - 1, rows[i].bottom};
                auto [lo, hi] = InkSpan(img, cell);
                ASSERT_GE(lo, 0) << "no text in row " << i << " column " << col;
                // The free space on both sides of the text. In a 140 pixel column with ink from
                // left + 5 to left + 60, before is 5 and after is 140 - 1 - 60 = 79, which fits a
                // left-aligned cell.
                int before = lo - left, after = left + widths[col] - 1 - hi;
                if (formats[col] == LVCFMT_LEFT) {
                    EXPECT_LE(before, 8) << "column " << col;
                    // The small gap alone would also hold for text that fills the cell; the wide
                    // gap on the other side shows that the text really is pushed to one edge.
                    EXPECT_GE(after, 30) << "column " << col;
                } else if (formats[col] == LVCFMT_RIGHT) {
                    EXPECT_LE(after, 8) << "column " << col;
                    EXPECT_GE(before, 30) << "column " << col;
                } else
                    EXPECT_LE(std::abs(before - after), 4) << "column " << col;
                // Columns lie side by side, so the next one starts where this one ends: offsets 0,
                // 140 and 280 from the row's left edge.
                left += widths[col];
            }
        }
        lv.DestroyWindow();
    }
}

// A program may give a tool bar its pictures before or after its buttons, from a bitmap or from an
// image list. Each case is one such order, run on a new bar, and all have to end in the same three
// squares.
TEST_F(Controls, ToolBarButtonsShowTheirPicturesWhicheverWayTheyArrive)
{
    struct Case
    {
        const char* name;
        std::function<void(CToolBarCtrl&, CImageList&, TBBUTTON*)> setUp;
    } const cases[] = {
        {"bitmap, then buttons",
         [](CToolBarCtrl& tb, CImageList&, TBBUTTON* bs) {
             tb.AddBitmap(3, IDB_BAR_STRIP);
             tb.AddButtons(3, bs);
         }},
        {"buttons, then bitmap",
         [](CToolBarCtrl& tb, CImageList&, TBBUTTON* bs) {
             tb.AddButtons(3, bs);
             tb.AddBitmap(3, IDB_BAR_STRIP);
         }},
        {"bitmap resource of a module",
         [](CToolBarCtrl& tb, CImageList&, TBBUTTON* bs) {
             TBADDBITMAP ab{AfxGetInstanceHandle(), IDB_BAR_STRIP};
             // The message returns the index of the first picture added, which is 0 on a bar that
             // had none.
             EXPECT_EQ(tb.SendMessage(TB_ADDBITMAP, 3, reinterpret_cast<LPARAM>(&ab)), 0);
             tb.AddButtons(3, bs);
         }},
        {"image list, then buttons",
         [](CToolBarCtrl& tb, CImageList& il, TBBUTTON* bs) {
             // Cuts the strip into pictures 16 pixels wide; the grey given as the mask colour
             // becomes transparent.
             il.Create(IDB_BAR_STRIP, 16, 0, RGB(192, 192, 192));
             tb.SetImageList(&il);
             tb.AddButtons(3, bs);
         }},
        {"image list filled after the buttons",
         [](CToolBarCtrl& tb, CImageList& il, TBBUTTON* bs) {
             // The list is still empty when the bar receives it and the buttons are added. The bar
             // must therefore look into the list when it paints; anything it worked out from the
             // list at SetImageList would be missing the pictures added at the end.
             il.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 4);
             tb.SetImageList(&il);
             tb.AddButtons(3, bs);
             CBitmap strip;
             ASSERT_TRUE(strip.LoadBitmap(IDB_BAR_STRIP));
             il.Add(&strip, RGB(192, 192, 192));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CToolBarCtrl tb;
        ASSERT_TRUE(tb.Create(WS_CHILD | WS_VISIBLE | CCS_TOP | TBSTYLE_FLAT, CRect(0, 0, 0, 0), &m_hostWnd, 200));
        // Declared outside setUp because the bar goes on using the list while it is rendered
        // below; a list local to the case would be gone by then.
        CImageList il;
        TBBUTTON bs[3];
        // Button i takes picture i, so its place in the bar tells which colour it must show.
        for (int i = 0; i < 3; ++i)
            bs[i] = {i, static_cast<int>(ID_BAR_FIRST) + i, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1};
        c.setUp(tb, il, bs);
        tb.AutoSize();
        QImage img = Render(m_host, "tool-bar.png");
        for (int i = 0; i < 3; ++i) {
            RECT r;
            ASSERT_TRUE(tb.GetItemRect(i, &r));
            // A whole square has 12 x 12 = 144 pixels, so 80 leaves room for edges and blending
            // but not for a missing picture.
            EXPECT_GE(CountNear(img, r, kSquares[i]), 80) << "button " << i;  // most of its 12 x 12 square
            // The colour of the next button, wrapping round from the last to the first, must not
            // appear at all; it would mean a shifted or wrongly cut picture.
            EXPECT_EQ(CountNear(img, r, kSquares[(i + 1) % 3]), 0) << "button " << i;
        }
        tb.DestroyWindow();
    }
}

namespace {
// The procedure that SkinnedBarProc stands in front of. There is one slot for all bars, so only
// one skinned bar may exist at a time; each case destroys its bar before the next one is made.
WNDPROC g_barProc = nullptr;
// Stands where a skinned tool bar stands: the default background first, then its own colour.
LRESULT SkinnedBarProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m != WM_ERASEBKGND)
        return CallWindowProc(g_barProc, h, m, w, l);
    // The default erase has to run before the fill, since run afterwards it would cover the skin.
    // Its result is passed on as the answer to the message.
    LRESULT r = CallWindowProc(g_barProc, h, m, w, l);
    RECT rc;
    GetClientRect(h, &rc);
    // The fill reaches a caption's height below the client area, more than the bar itself needs.
    rc.bottom += GetSystemMetrics(SM_CYCAPTION);
    // For this message the WPARAM carries the device context to paint on.
    CDC::FromHandle(reinterpret_cast<HDC>(w))->FillSolidRect(&rc, kSkin);
    return r;
}
}  // namespace

TEST_F(Controls, ToolBarBackgroundIsItsEraseBackground)
{
    struct Case
    {
        DWORD style;
        bool skinned;
        COLORREF expect;
    } const cases[] = {
        {CCS_TOP | CCS_NODIVIDER, true, kSkin},
        {CCS_TOP | TBSTYLE_FLAT, true, kSkin},
        {CCS_TOP | CCS_NODIVIDER, false, GetSysColor(COLOR_BTNFACE)},
        {CCS_TOP | TBSTYLE_FLAT, false, kHostBack},  // a flat bar shows its parent
    };
    // The four cases cross flat and non-flat bars with skinned and plain ones. A skin has to win
    // over both styles; without it, only the flat bar lets the host's colour through.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + (c.skinned ? " skinned" : ""));
        CToolBarCtrl tb;
        ASSERT_TRUE(tb.Create(WS_CHILD | WS_VISIBLE | c.style, CRect(0, 0, 0, 0), &m_hostWnd, 201));
        // SetWindowLongPtr returns the procedure it replaces, which SkinnedBarProc needs for
        // everything it does not paint itself.
        if (c.skinned)
            g_barProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtr(tb.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SkinnedBarProc)));
        tb.AddBitmap(3, IDB_BAR_STRIP);
        TBBUTTON b{0, static_cast<int>(ID_BAR_FIRST), TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1};
        tb.AddButtons(1, &b);
        tb.AutoSize();
        CRect bar, button;
        tb.GetWindowRect(&bar);
        // Turns screen coordinates into the host's client coordinates. The host has no frame, so
        // these are also pixel positions in the rendered image.
        m_hostWnd.ScreenToClient(&bar);
        // This rectangle is relative to the bar, yet it is used on the host's image; that works
        // because the bar sits at the host's top left corner.
        tb.GetItemRect(0, &button);
        QImage img = c.skinned && (c.style & TBSTYLE_FLAT) ? Render(m_host, OutPath("skinned-tool-bar.png"))
                                                           : Render(m_host, "tool-bar-back.png");
        // Right of the button, inside the bar: background only.
        RECT back{button.right + 10, bar.top + 2, bar.right - 2, bar.bottom - 2};
        int area = (back.right - back.left) * (back.bottom - back.top);
        // With an empty strip the comparison below would be 0 against 0 and pass without looking
        // at a single pixel.
        ASSERT_GT(area, 0);
        // Every pixel has to match, within 2 per channel, so a divider line or a part left
        // unpainted fails the case.
        EXPECT_EQ(CountNear(img, back, c.expect, 2), area);
        EXPECT_GE(CountNear(img, button, kSquares[0]), 80);  // the button still shows over it
        tb.DestroyWindow();
    }
}

// LoadImage's kinds have the window system's numbers.
static_assert(IMAGE_BITMAP == 0 && IMAGE_ICON == 1 && IMAGE_CURSOR == 2);
