// Prints the time to fill and recalculate a 10,000 x 20 sheet whose last row
// sums every column and whose last column sums every row, and the memory the
// process holds afterwards. A figure printer, not a test.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "SheetBook.h"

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
    return 0;
}
