// Guards the preview's picture against drifting from the printed page at a
// zoom: right-aligned amounts must end at their cell's right edge and the row
// lines of the grid must stay whole under the cell texts.
#include "Preview.h"
#include "ReportTestSupport.h"
#include "UiTest.h"

#include <cstdint>
#include <cstdio>

using namespace rpttest;
namespace uit = mx::ui::test;

namespace {

struct Box
{
    int l = 0, t = 0, r = 0, b = 0;
};

// The logical rectangle the page gave to DrawText for a text.
bool TextBox(const std::vector<std::string>& record, const std::string& text, Box* pBox)
{
    for (const std::string& r : record) {
        unsigned fmt = 0;
        if (r.rfind("DrawText", 0) == 0 && r.size() > text.size() + 2 &&
            r.compare(r.size() - text.size() - 2, std::string::npos, "\"" + text + "\"") == 0 &&
            std::sscanf(r.c_str(), "DrawText %d,%d %d,%d %X", &pBox->l, &pBox->t, &pBox->r, &pBox->b, &fmt) == 5)
            return true;
    }
    return false;
}

// The page's horizontal lines (logical) that are at least nMinWidth long.
std::vector<Box> RowLines(const std::vector<std::string>& record, int nMinWidth)
{
    std::vector<Box> lines;
    for (const std::string& r : record) {
        Box b;
        if (std::sscanf(r.c_str(), "LineTo %d,%d %d,%d", &b.l, &b.t, &b.r, &b.b) == 4 && b.t == b.b &&
            b.r - b.l >= nMinWidth)
            lines.push_back(b);
    }
    return lines;
}

bool Dark(COLORREF c)
{
    return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3 < 160;
}

// The page as the preview holds it, read in device pixels through the
// preview's own mapping.
class CPagePixels
{
public:
    explicit CPagePixels(CDC& dc) : m_dc(dc) {}

    Box ToDev(const Box& b) const
    {
        POINT p[2] = {{b.l, b.t}, {b.r, b.b}};
        int mode = m_dc.SetMapMode(MM_LOMETRIC);
        m_dc.LPtoDP(p, 2);
        m_dc.SetMapMode(mode);
        return {std::min(p[0].x, p[1].x), std::min(p[0].y, p[1].y), std::max(p[0].x, p[1].x), std::max(p[0].y, p[1].y)};
    }

    // The first and last columns with ink in the middle half of a device
    // box (clear of the grid lines at its top and bottom); false when blank.
    bool InkSpan(const Box& d, int* pFirst, int* pLast) const
    {
        *pFirst = INT32_MAX;
        *pLast = -1;
        int quarter = (d.b - d.t) / 4;
        for (int y = d.t + quarter; y < d.b - quarter; ++y)
            for (int x = d.l; x < d.r; ++x)
                if (Dark(m_dc.GetPixel(x, y))) {
                    *pFirst = std::min(*pFirst, x);
                    *pLast = std::max(*pLast, x);
                }
        return *pLast >= 0;
    }

    // Columns between l and r where none of the rows y - 1 .. y + 1 has ink.
    int Gaps(int l, int r, int y) const
    {
        int gaps = 0;
        for (int x = l; x < r; ++x)
            if (!Dark(m_dc.GetPixel(x, y - 1)) && !Dark(m_dc.GetPixel(x, y)) && !Dark(m_dc.GetPixel(x, y + 1)))
                ++gaps;
        return gaps;
    }

private:
    CDC& m_dc;
};

}  // namespace

class PreviewZoomTest : public ReportTest
{
protected:
    void TearDown() override
    {
        uit::ClearDialogScripts();
        ReportTest::TearDown();
    }

    // Checks the page the preview shows now against the calls the page
    // makes at the same zoom.
    void CheckPage(CRptPreviewView& view, const CLedgerData& data, const char* zoom)
    {
        CDC rec;
        ASSERT_TRUE(rec.CreateRecordingDC(800, 1130));
        ASSERT_EQ(1, QPScreenDisplay(rec.m_hDC));
        const std::vector<std::string>& record = rec.GetRecord();
        CPagePixels page(view.PageDC());
        SCOPED_TRACE(std::string("zoom ") + zoom + ", scale " + std::to_string(GetWinScale()));
        int rows = std::min(GetRowCountPerPage(), data.Rows());
        ASSERT_GT(rows, 20);
        for (int r = 0; r < rows; ++r)
            for (int c : {4, 5, 7}) {
                const std::string& amount = data.Cell(r, c);
                if (amount.empty())
                    continue;
                Box cell;
                ASSERT_TRUE(TextBox(record, amount, &cell)) << amount;
                Box d = page.ToDev(cell);
                int first = 0, last = 0;
                ASSERT_TRUE(page.InkSpan(d, &first, &last)) << amount;
                // Right-aligned: it ends at the right edge, not at the left.
                EXPECT_GE(last, d.r - 3) << "row " << r << " col " << c << " " << amount;
                EXPECT_GT(first, d.l + (d.r - d.l) / 4) << "row " << r << " col " << c << " " << amount;
            }
        Box left, right;
        ASSERT_TRUE(TextBox(record, data.Cell(0, 0), &left));
        ASSERT_TRUE(TextBox(record, data.Cell(0, 7), &right));
        std::vector<Box> lines = RowLines(record, (right.r - left.l) * 9 / 10);
        ASSERT_GT(lines.size(), static_cast<size_t>(rows / 2));
        for (const Box& line : lines) {
            Box d = page.ToDev(line);
            // Whole from the first column's text to the last one's.
            Box span = page.ToDev({left.l, line.t, right.r, line.t});
            EXPECT_EQ(0, page.Gaps(span.l, span.r, d.t)) << "row line at " << line.t;
        }
    }
};

TEST_F(PreviewZoomTest, AmountsEndAtTheirCellEdgeAndRowLinesStayWholeAtEveryZoom)
{
    CLedgerData data(100);
    ASSERT_TRUE(m_report.StructRpt(Template("Ledger.rpn").c_str(), data.Cells(), data.Count()));
    AlignLedgerColumns();
    int scales[2] = {0, 0};
    uit::SetDialogScript(IDD_RPT_PREVIEW, [&](CWnd* pDlg) {
        CRptPreviewView& view = static_cast<CRptPreviewDlg*>(pDlg)->View();
        scales[0] = GetWinScale();
        CheckPage(view, data, "actual size");
        pDlg->SendMessage(WM_COMMAND, ID_RPT_ZOOMOUT, 0);
        view.Click();  // fits the page in the view
        scales[1] = GetWinScale();
        CheckPage(view, data, "fitted");
        pDlg->SendMessage(WM_COMMAND, ID_RPT_CLOSE, 0);
    });
    EXPECT_EQ(1, m_report.InitData(0));
    EXPECT_EQ(100, scales[0]);
    EXPECT_LT(scales[1], 100);
}
