// Prints the time to fill and recalculate a 10,000 x 20 sheet whose last row
// sums every column and whose last column sums every row, and the memory the
// process holds afterwards; then a window's fill through the control's
// dispatch with repainting on, beside the same cells written to the model,
// at two sizes, so that a cost growing with the rows shows in the ratio.
// A figure printer, not a test.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "OleDispatchDriver.h"
#include "SheetBook.h"
#include "SheetControl.h"
#include "SheetView.h"
#include "UiApp.h"
#include "Wnd.h"

namespace {
long RssKb()
{
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// A book window's row: a date, a voucher number and a summary as text, six
// amounts as numbers.
constexpr int kWindowCols = 9;

template <class PutText, class PutNumber>
void FillRows(int rows, PutText text, PutNumber number)
{
    for (int r = 1; r <= rows; ++r) {
        text(r, 1, "2026-03-31");
        text(r, 2, "记-0012");
        text(r, 3, "收到货款");
        for (int c = 4; c <= kWindowCols; ++c)
            number(r, c, r * 0.01 + c);
    }
}

// The window's fill of `rows` rows against the model's, in ms.
void WindowFill(int rows, double& windowMs, double& modelMs)
{
    const auto t0 = std::chrono::steady_clock::now();
    CSheetBook model;
    FillRows(
        rows, [&](int r, int c, const char* s) { model.SetText(r, c, s); },
        [&](int r, int c, double v) { model.SetNumber(r, c, v); });
    const auto t1 = std::chrono::steady_clock::now();
    modelMs = Ms(t0, t1);

    CWnd parent;
    parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 640, 480), nullptr, 0);
    CWnd ctl;
    if (!ctl.CreateControl(SHEET_CLSID_TABLE, "", WS_VISIBLE, CRect(0, 0, 600, 400), &parent, 7)) {
        windowMs = 0;
        return;
    }
    static const BYTE textParams[] = VTS_I4 VTS_I4 VTS_BSTR;
    static const BYTE numberParams[] = VTS_I4 VTS_I4 VTS_R8;
    const auto t2 = std::chrono::steady_clock::now();
    FillRows(
        rows,
        [&](int r, int c, const char* s) {
            ctl.InvokeHelper(kSheetDispTextRC, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, textParams, LONG(r), LONG(c), s);
        },
        [&](int r, int c, double v) {
            ctl.InvokeHelper(kSheetDispNumberRC, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, numberParams, LONG(r), LONG(c), v);
        });
    windowMs = Ms(t2, std::chrono::steady_clock::now());
    parent.DestroyWindow();
}
}  // namespace

int main()
{
    constexpr int kRows = 10000, kCols = 20;
    const long before = RssKb();
    const auto t0 = std::chrono::steady_clock::now();
    CSheetBook book;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c < kCols; ++c)
            book.SetNumber(r, c, r * 0.01 + c);
    for (int r = 1; r <= kRows; ++r)
        book.SetFormula(r, kCols, "SUM(A" + std::to_string(r) + ":S" + std::to_string(r) + ")");
    for (int c = 1; c <= kCols; ++c) {
        const std::string col = SheetColumnName(c);
        book.SetFormula(kRows + 1, c, "SUM(" + col + "1:" + col + std::to_string(kRows) + ")");
    }
    const auto t1 = std::chrono::steady_clock::now();
    book.Recalc();
    const auto t2 = std::chrono::steady_clock::now();
    book.SetNumber(1, 1, 5);
    book.Recalc();
    const auto t3 = std::chrono::steady_clock::now();
    std::string text;
    for (int r = 1; r <= kRows + 1; ++r)
        for (int c = 1; c <= kCols; ++c)
            text = book.GetFormattedText(r, c);
    const auto t4 = std::chrono::steady_clock::now();
    // Book windows write a cell and read one back, row after row, on sheets
    // without formulas.
    CSheetBook plain;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) {
            plain.SetNumber(r, c, r + c);
            text = plain.GetText(r, c);
        }
    const auto t5 = std::chrono::steady_clock::now();
    std::printf("sheet %d x %d with SUM row and column\n", kRows, kCols);
    std::printf("fill:            %8.1f ms\n", Ms(t0, t1));
    std::printf("recalc:          %8.1f ms\n", Ms(t1, t2));
    std::printf("recalc again:    %8.1f ms\n", Ms(t2, t3));
    std::printf("format all cells:%8.1f ms\n", Ms(t3, t4));
    std::printf("write+read plain:%8.1f ms\n", Ms(t4, t5));
    std::printf("total of totals: %s\n", book.GetText(kRows + 1, kCols).c_str());
    std::printf("memory:          %8ld KB resident (%ld KB before)\n", RssKb(), before);

    mx::ui::InitApplication();
    SheetRegisterControlWindows();
    for (const int rows : {5000, 20000}) {
        double windowMs = 0, modelMs = 0;
        WindowFill(rows, windowMs, modelMs);
        std::printf("window fill, %5d x %d, repainting on: %8.1f ms, the model alone %6.1f ms, ratio %.1f\n", rows,
                    kWindowCols, windowMs, modelMs, modelMs > 0 ? windowMs / modelMs : 0.0);
    }
    return 0;
}
