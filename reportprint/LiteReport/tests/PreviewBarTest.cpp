// Guards the preview's tool bar against buttons that show no picture or
// another command's, tips that name the wrong command, a state icon that
// does not tell showing from printing, and a zoom that arms no cursor.
#include "Preview.h"
#include "PreviewPictures.h"
#include "ReportTestSupport.h"
#include "UiTest.h"

using namespace rpttest;
namespace uit = mx::ui::test;

namespace {

// The pixels of a bitmap, row by row.
class CPixels
{
public:
    // A null handle, or one GetBitmap cannot describe, leaves a picture of 0 by 0 with no pixels.
    // Two such pictures compare equal, and At has nothing to index in them.
    explicit CPixels(HBITMAP h)
    {
        BITMAP bm{};
        if (!h || !CBitmap::FromHandle(h)->GetBitmap(&bm))
            return;
        m_w = bm.bmWidth;
        m_h = bm.bmHeight;
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        // GetPixel reads through a device context, so the bitmap is selected into a memory one
        // first. The old bitmap goes back before dc is destroyed, because a bitmap can be selected
        // into only one context at a time.
        HGDIOBJ old = ::SelectObject(dc.m_hDC, h);
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                m_px.push_back(dc.GetPixel(x, y));
        ::SelectObject(dc.m_hDC, old);
    }
    int Width() const { return m_w; }
    int Height() const { return m_h; }
    // Pixels lie row by row: in a picture 20 wide, x 3 and y 2 give index 2 * 20 + 3 = 43. There
    // is no range check, so callers stay within Width and Height.
    COLORREF At(int x, int y) const { return m_px[static_cast<size_t>(y * m_w + x)]; }
    bool operator==(const CPixels& o) const { return m_w == o.m_w && m_h == o.m_h && m_px == o.m_px; }

private:
    int m_w = 0, m_h = 0;
    std::vector<COLORREF> m_px;
};

// The picture's pixels; a copy is kept in the test output for a look.
CPixels Picture(UINT nID)
{
    CBitmap bm;
    bm.Attach(mx::lite::LoadPreviewBitmap(nID));
    bm.SaveToPng(mx::Format("%s/picture-%u.png", OutDir("preview").c_str(), nID).c_str());
    return CPixels(bm);
}

CPixels StateIcon(CWnd* pDlg)
{
    // With no further arguments the message asks for the IMAGE_BITMAP kind. The handle still
    // belongs to the control; only its colours are copied here.
    return CPixels(reinterpret_cast<HBITMAP>(pDlg->GetDlgItem(IDC_RPT_STATE)->SendMessage(STM_GETIMAGE)));
}

// Whether picture i of the strip shows somewhere inside rect of the
// rendered bar: every pixel that is not the strip's transparent corner
// colour must be there as drawn.
bool ShowsPicture(const CPixels& bar, const CRect& rect, const CPixels& strip, int i)
{
    // The strip's pictures are squares laid side by side, so picture i starts at column i * n. Its
    // own top left pixel gives the colour taken as transparent.
    const int n = RPT_BAR_IMAGE, x0 = i * n;
    const COLORREF clear = strip.At(x0, 0);
    // Every offset at which a whole n by n square still fits is tried, so the test need not know
    // the button's border width. The search also stops at the edges of the rendered bar, which
    // keeps At in range.
    for (int oy = rect.top; oy + n <= std::min<int>(rect.bottom, bar.Height()); ++oy)
        for (int ox = rect.left; ox + n <= std::min<int>(rect.right, bar.Width()); ++ox) {
            bool same = true;
            for (int y = 0; y < n && same; ++y)
                for (int x = 0; x < n && same; ++x) {
                    COLORREF c = strip.At(x0 + x, y);
                    same = c == clear || c == bar.At(ox + x, oy + y);
                }
            if (same)
                return true;
        }
    return false;
}

// The cursor set last, left as it was.
HCURSOR CurrentCursor()
{
    // Win32's SetCursor returns the cursor it replaces, so setting null reads the current one.
    HCURSOR h = ::SetCursor(nullptr);
    ::SetCursor(h);
    return h;
}

// The cursor is cleared before the view is asked, so a cross found afterwards cannot be left over
// from an earlier check.
HCURSOR CursorOverView(CWnd* pView)
{
    ::SetCursor(nullptr);
    pView->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(pView->m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return CurrentCursor();
}

// Sends the dialog the same notification a tool tip control sends when it needs its text, so no
// mouse has to hover over the bar.
CString Tip(CWnd* pDlg, UINT nID)
{
    NMTTDISPINFO tip{};
    tip.hdr.hwndFrom = pDlg->GetDlgItem(IDC_RPT_BAR)->m_hWnd;
    tip.hdr.idFrom = nID;
    tip.hdr.code = TTN_NEEDTEXT;
    pDlg->SendMessage(WM_NOTIFY, nID, reinterpret_cast<LPARAM>(&tip));
    // A handler may answer by pointing lpszText at a text or by filling szText. The result is a
    // CString because tip ends with this function.
    return tip.lpszText ? tip.lpszText : tip.szText;
}

}  // namespace

class PreviewBarTest : public ReportTest
{
protected:
    // The script and the print dialog switch are set outside the fixture object, and the script's
    // lambda refers to the test's locals, so both are reset before the next test.
    void TearDown() override
    {
        uit::ClearDialogScripts();
        IsShowPrintDlg(0);
        ReportTest::TearDown();
    }
};

TEST_F(PreviewBarTest, StripHoldsThirteenDistinctPictures)
{
    CPixels strip = Picture(IDB_RPT_BAR);
    ASSERT_EQ(RPT_BAR_IMAGE * RPT_BAR_COUNT, strip.Width());
    ASSERT_EQ(RPT_BAR_IMAGE, strip.Height());
    // One list of colours per picture, in reading order, so that two pictures can be compared as a
    // whole.
    std::vector<std::vector<COLORREF>> cells(RPT_BAR_COUNT);
    for (int i = 0; i < RPT_BAR_COUNT; ++i) {
        int drawn = 0;
        for (int y = 0; y < RPT_BAR_IMAGE; ++y)
            for (int x = 0; x < RPT_BAR_IMAGE; ++x) {
                COLORREF c = strip.At(i * RPT_BAR_IMAGE + x, y);
                cells[static_cast<size_t>(i)].push_back(c);
                drawn += c != strip.At(i * RPT_BAR_IMAGE, 0);
            }
        // The count covers pixels that differ from the picture's corner colour, so a blank or
        // nearly blank picture fails here.
        EXPECT_GT(drawn, 60) << "picture " << i;
        // Comparing only with earlier pictures meets each pair once: picture 2 is held against 0
        // and 1.
        for (int k = 0; k < i; ++k)
            EXPECT_NE(cells[static_cast<size_t>(k)], cells[static_cast<size_t>(i)]) << k << " and " << i;
    }
    EXPECT_EQ(RPT_BAR_IMAGE, Picture(IDB_RPT_SHOWING).Width());
    EXPECT_FALSE(Picture(IDB_RPT_SHOWING) == Picture(IDB_RPT_PRINTING));
}

TEST_F(PreviewBarTest, ButtonsShowTheirPicturesTipsAndState)
{
    CLedgerData data(60);
    ASSERT_TRUE(m_report.StructRpt(Template("Ledger.rpn").c_str(), data.Cells(), data.Count()));
    // The order matters: a tip's index is also the button's position, its picture in the strip and
    // its command's offset from ID_RPT_OPEN.
    const char* const kTips[RPT_BAR_COUNT] = {"打开 ", "保存文件", "打印", "打印设置", "版面设置", "放大", "缩小",
                                              "第一页", "前一页", "下一页", "最后一页", "指定页 ", "退出预览"};
    CPixels strip = Picture(IDB_RPT_BAR), showing = Picture(IDB_RPT_SHOWING), printing = Picture(IDB_RPT_PRINTING);
    // The icon and the wait cursor are looked at while the print dialog is being answered; if it
    // does not come up, both flags stay false and the test fails.
    IsShowPrintDlg(1);
    bool printIcon = false, printWait = false;
    CWnd* pPreview = nullptr;
    mx::ui::test::SetCommonDialogAnswer([&](CCommonDialog* pDlg) -> INT_PTR {
        // The print dialog is asked inside the print command.
        if (dynamic_cast<CPrintDialog*>(pDlg) && pPreview) {
            printIcon = StateIcon(pPreview) == printing;
            printWait = CurrentCursor() == ::LoadCursor(nullptr, IDC_WAIT);
        }
        return IDOK;
    });
    uit::SetDialogScript(IDD_RPT_PREVIEW, [&](CWnd* pDlg) {
        auto* dlg = static_cast<CRptPreviewDlg*>(pDlg);
        CRptPreviewBar& bar = dlg->Bar();
        ASSERT_EQ(RPT_BAR_COUNT + 2, bar.GetButtonCount());
        std::string path = OutDir("preview") + "/toolbar.png";
        ASSERT_TRUE(uit::RenderToPng(bar.m_hWnd, path.c_str()));
        CBitmap shot;
        ASSERT_TRUE(shot.LoadFromFile(path.c_str()));
        CPixels rendered(shot);
        for (int i = 0; i < RPT_BAR_COUNT; ++i) {
            SCOPED_TRACE(kTips[i]);
            TBBUTTON b{};
            ASSERT_TRUE(bar.GetButton(i, &b));
            EXPECT_EQ(ID_RPT_OPEN + i, b.idCommand);
            EXPECT_EQ(i, b.iBitmap);
            // InitData below is given ID_RPT_SAVE as the disabled command, so Save alone must be
            // off and every other button on.
            EXPECT_EQ(b.idCommand != ID_RPT_SAVE, bar.IsButtonEnabled(b.idCommand) != FALSE);
            EXPECT_STREQ(kTips[i], Tip(pDlg, static_cast<UINT>(b.idCommand)));
            CRect r;
            bar.GetItemRect(i, &r);
            // A disabled button shows its picture greyed.
            if (b.idCommand != ID_RPT_SAVE) {
                EXPECT_TRUE(ShowsPicture(rendered, r, strip, i));
            }
        }
        for (int i = RPT_BAR_COUNT; i < RPT_BAR_COUNT + 2; ++i) {
            TBBUTTON b{};
            ASSERT_TRUE(bar.GetButton(i, &b));
            EXPECT_TRUE(b.fsStyle & TBSTYLE_SEP);
        }
        uit::RenderToPng(pDlg->m_hWnd, (OutDir("preview") + "/preview-bar.png").c_str());
        // The state icon sits between the buttons and the status text.
        CRect icon, status, last;
        pDlg->GetDlgItem(IDC_RPT_STATE)->GetWindowRect(&icon);
        pDlg->GetDlgItem(IDC_RPT_STATUS)->GetWindowRect(&status);
        bar.GetItemRect(RPT_BAR_COUNT - 1, &last);
        // GetItemRect answers in the bar's client coordinates, GetWindowRect in screen
        // coordinates; they must be brought together before the edges are compared.
        bar.ClientToScreen(&last);
        EXPECT_LE(last.right, icon.left);
        EXPECT_LE(icon.right, status.left);
        EXPECT_TRUE(StateIcon(pDlg) == showing);

        CWnd* pView = pDlg->GetDlgItem(IDC_RPT_VIEW);
        HCURSOR cross = ::LoadCursor(nullptr, IDC_CROSS);
        EXPECT_EQ(cross, CursorOverView(pView));  // zoom out is armed after the load
        // Paging disarms the zoom, so the cross seen after the next command comes from that
        // command and not from the earlier arming.
        pDlg->SendMessage(WM_COMMAND, ID_RPT_NEXT);
        EXPECT_NE(cross, CursorOverView(pView));
        pDlg->SendMessage(WM_COMMAND, ID_RPT_ZOOMIN);
        EXPECT_EQ(cross, CursorOverView(pView));

        // Set just before printing, so the dialog callback looks at the icon only during this
        // command.
        pPreview = pDlg;
        pDlg->SendMessage(WM_COMMAND, ID_RPT_PRINT);
        // SendMessage returns when the print command is done; by then the icon must have changed
        // back.
        EXPECT_TRUE(StateIcon(pDlg) == showing);
        pDlg->SendMessage(WM_COMMAND, ID_RPT_CLOSE);
    });
    EXPECT_EQ(1, m_report.InitData(ID_RPT_SAVE));
    EXPECT_TRUE(printIcon);
    EXPECT_TRUE(printWait);
}
