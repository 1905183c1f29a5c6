// Prints the time to fill a 10,000 x 20 grid and sort it by two text keys,
// by C++ call, by DISPID and grown a row at a time, beside the same work on a plain
// std::vector<std::string> table in the same run, and their ratio. A figure
// printer, not a test: nothing here fails on time.
#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "MxDispatch.h"
#include "QuadrilleCtrl.h"

namespace {

constexpr LONG kRows = 10000, kCols = 20, kRuns = 5;

// The text of cell (r, c): column 0 repeats 100 keys, column 1 holds
// numbers as text, the others short texts.
std::string CellText(LONG r, LONG c)
{
    if (c == 0)
        return "K" + std::to_string((r * 7919) % 100);
    if (c == 1)
        return std::to_string((r * 104729) % 100000);
    return std::to_string(r) + "-" + std::to_string(c);
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Figures
{
    double fill = 1e300, sort = 1e300;
};

// The grid through its C++ members: texts stored by SetCellText, rows
// sorted by OrderByColumnEx over two keys in text order. Sized once, or
// grown a row at a time as a window appends the rows it reads (SetRowCount
// of one more row before each row's texts).
Figures GridByCall(bool bRowByRow)
{
    Figures f;
    for (int run = 0; run < kRuns; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        CQuadrilleCtrl grid;
        grid.SetColCount(kCols);
        if (!bRowByRow)
            grid.SetRowCount(kRows);
        for (LONG r = 0; r < kRows; ++r) {
            if (bRowByRow)
                grid.SetRowCount(r + 1);
            for (LONG c = 0; c < kCols; ++c)
                grid.SetCellText(r, c, CellText(r, c).c_str());
        }
        const auto t1 = std::chrono::steady_clock::now();
        grid.OrderByColumnEx("0,1", TRUE, TRUE);
        const auto t2 = std::chrono::steady_clock::now();
        f.fill = std::min(f.fill, Ms(t0, t1));
        f.sort = std::min(f.sort, Ms(t1, t2));
    }
    return f;
}

// The same table as one vector of strings, row-major, sorted by a stable
// sort of row indexes on the two keys and moved into place.
Figures PlainTable()
{
    Figures f;
    for (int run = 0; run < kRuns; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<std::string> cells(static_cast<size_t>(kRows * kCols));
        for (LONG r = 0; r < kRows; ++r)
            for (LONG c = 0; c < kCols; ++c)
                cells[static_cast<size_t>(r * kCols + c)] = CellText(r, c);
        const auto t1 = std::chrono::steady_clock::now();
        std::vector<size_t> order(static_cast<size_t>(kRows));
        std::iota(order.begin(), order.end(), size_t{0});
        auto key = [&](size_t r, LONG c) -> const std::string& { return cells[r * kCols + static_cast<size_t>(c)]; };
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const int n = key(a, 0).compare(key(b, 0));
            return n != 0 ? n < 0 : key(a, 1) < key(b, 1);
        });
        std::vector<std::string> sorted(cells.size());
        for (size_t i = 0; i < order.size(); ++i)
            for (LONG c = 0; c < kCols; ++c)
                sorted[i * kCols + static_cast<size_t>(c)] = std::move(cells[order[i] * kCols + static_cast<size_t>(c)]);
        cells.swap(sorted);
        const auto t2 = std::chrono::steady_clock::now();
        f.fill = std::min(f.fill, Ms(t0, t1));
        f.sort = std::min(f.sort, Ms(t1, t2));
    }
    return f;
}

// The grid as hosts drive it: a component from the factory, every call by
// DISPID with VARIANT arguments (SetCellText 56, OrderByColumnEx 125).
Figures GridByDispid()
{
    Figures f;
    // The arguments on the stack, last first as the protocol passes them (a
    // host builds its DISPPARAMS so; a vector per call would time the heap).
    auto invoke = [](IDispatch* d, DISPID id, std::initializer_list<VARIANT> given) {
        VARIANT args[4];
        UINT n = 0;
        for (auto it = given.end(); it != given.begin() && n < 4;)
            args[n++] = *--it;
        DISPPARAMS p{args, nullptr, n, 0};
        VARIANT result;
        VariantInit(&result);
        d->Invoke(id, DISPATCH_METHOD, &p, &result, nullptr, nullptr);
        VariantClear(&result);
    };
    auto num = [](LONG n) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = n;
        return v;
    };
    for (int run = 0; run < kRuns; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        IDispatch* d = nullptr;
        if (FAILED(mx::CreateComponent("MxGrid.MxGridCtrl.5", &d)))
            return f;
        VARIANT count = num(kCols);
        DISPID put = DISPID_PROPERTYPUT;
        DISPPARAMS p{&count, &put, 1, 1};
        d->Invoke(28, DISPATCH_PROPERTYPUT, &p, nullptr, nullptr, nullptr);
        count = num(kRows);
        d->Invoke(27, DISPATCH_PROPERTYPUT, &p, nullptr, nullptr, nullptr);
        for (LONG r = 0; r < kRows; ++r)
            for (LONG c = 0; c < kCols; ++c) {
                VARIANT text;
                VariantInit(&text);
                text.vt = VT_BSTR;
                text.bstrVal = SysAllocString(CellText(r, c).c_str());
                invoke(d, 56, {num(r), num(c), text});
                SysFreeString(text.bstrVal);
            }
        const auto t1 = std::chrono::steady_clock::now();
        VARIANT desc, yes;
        VariantInit(&desc);
        desc.vt = VT_BSTR;
        desc.bstrVal = SysAllocString("0,1");
        VariantInit(&yes);
        yes.vt = VT_BOOL;
        yes.boolVal = VARIANT_TRUE;
        invoke(d, 125, {desc, yes, yes});
        SysFreeString(desc.bstrVal);
        const auto t2 = std::chrono::steady_clock::now();
        d->Release();
        f.fill = std::min(f.fill, Ms(t0, t1));
        f.sort = std::min(f.sort, Ms(t1, t2));
    }
    return f;
}

// The ways the grid is driven, each measured against the plain table.
struct Road
{
    const char* name;
    Figures (*run)();
};

const Road kRoads[] = {
    {"grid by C++ call", [] { return GridByCall(false); }},
    {"grid by DISPID", GridByDispid},
    {"grid a row at a time", [] { return GridByCall(true); }},
};

}  // namespace

int main()
{
    const Figures base = PlainTable();
    std::printf("grid %d x %d, sort by two text keys (best of %d)\n", static_cast<int>(kRows), static_cast<int>(kCols),
                static_cast<int>(kRuns));
    std::printf("%-24s %10s %10s %8s %8s\n", "", "fill ms", "sort ms", "fill x", "sort x");
    std::printf("%-24s %10.1f %10.1f %8s %8s\n", "std::vector<std::string>", base.fill, base.sort, "1.00", "1.00");
    std::vector<Figures> roads;
    for (const Road& road : kRoads) {
        const Figures f = roads.emplace_back(road.run());
        std::printf("%-24s %10.1f %10.1f %8.2f %8.2f\n", road.name, f.fill, f.sort, f.fill / base.fill, f.sort / base.sort);
    }
    std::printf("fill by DISPID / fill by C++ call: %.2f (target at most 2)\n", roads[1].fill / roads[0].fill);
    std::printf("fill a row at a time / sized once: %.2f (target at most 1.5)\n", roads[2].fill / roads[0].fill);
    return 0;
}
