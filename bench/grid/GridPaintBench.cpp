// Prints the time to paint one screen of a 10,000-row grid through the
// grid's own painter (layout, lines, cells, scroll bars, one block copy)
// beside drawing the same visible texts with plain CDC::TextOut on the same
// surface in the same run, best of several runs, and their ratio. A figure
// printer, not a test: nothing here fails on time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DC.h"
#include "GridLayout.h"
#include "QuadrilleCtrl.h"
#include "UiApp.h"

namespace {

constexpr LONG kRows = 10000, kCols = 12;
constexpr int kWidth = 1000, kHeight = 700, kRuns = 7, kPaints = 20;

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void Fill(CQuadrilleCtrl& grid)
{
    grid.SetColCount(kCols);
    grid.SetRowCount(kRows);
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    grid.SetFieldType(2, DATATYPE_INT);
    grid.SetFieldType(3, DATATYPE_CURRENCY);
    grid.SetFieldType(4, DATATYPE_BOOL);
    for (LONG r = 0; r < kRows; ++r)
        for (LONG c = 0; c < kCols; ++c) {
            std::string s = c == 2 ? std::to_string((r * 37) % 2000 - 1000) : c == 4 ? std::to_string(r % 2)
                                                                                     : std::to_string(r) + "-" + std::to_string(c);
            grid.SetCellText(r, c, s.c_str());
        }
    grid.SetCurrentMinRow(kRows / 2);
}

}  // namespace

int main()
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    mx::ui::InitApplication();

    CQuadrilleCtrl grid;
    Fill(grid);
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, kWidth, kHeight);
    screen.SelectObject(&bitmap);
    const CRect client(0, 0, kWidth, kHeight);
    grid.OnDraw(&screen, client);  // lays out, builds the surfaces once

    // The texts the paint shows, with the positions of their cells.
    struct Text
    {
        int x, y;
        CString s;
    };
    std::vector<Text> texts;
    const GridLayout& lay = grid.m_layout;
    for (LONG r = grid.GetCurrentMinRow(); r <= lay.nLastVisibleRow; ++r)
        for (LONG c = grid.GetCurrentMinCol(); c <= lay.nLastVisibleCol; ++c) {
            const CRect rc = CGridLayout::DataCellRect(grid, r, c);
            texts.push_back({int(rc.left) + 2, int(rc.top) + 2, grid.FormatCellText(r, c)});
        }

    double best = 1e300, bestPlain = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kPaints; ++i)
            grid.OnDraw(&screen, client);
        auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < kPaints; ++i) {
            CFont* pOld = grid.SelectStockFont(&screen);
            screen.FillSolidRect(client, RGB(255, 255, 255));
            for (const Text& t : texts)
                screen.TextOut(t.x, t.y, t.s);
            if (pOld)
                screen.SelectObject(pOld);
        }
        auto t2 = std::chrono::steady_clock::now();
        best = std::min(best, Ms(t0, t1) / kPaints);
        bestPlain = std::min(bestPlain, Ms(t1, t2) / kPaints);
    }
    std::printf("GridPaintBench: one %d x %d screen of a %d-row grid, %zu cells visible, best of %d x %d paints\n", kWidth, kHeight,
                int(kRows), texts.size(), kRuns, kPaints);
    std::printf("  grid paint          %8.3f ms\n", best);
    std::printf("  plain TextOut       %8.3f ms\n", bestPlain);
    std::printf("  ratio               %8.2f\n", bestPlain > 0 ? best / bestPlain : 0.0);
    return 0;
}
