// Prints a detail ledger of 10,000 entries to the virtual PDF printer and
// reports the pages, the time, pages per second and the peak memory.
#include "MxCodePage.h"
#include "MxFormat.h"
#include "Report.h"
#include "UiApp.h"
#include "qp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// Builds the ledger as one flat list of eight strings per row, in column order, and main passes
// only the total count, so an empty column still needs its empty string or later cells would
// shift. The balance runs on: row 1 has amount 10000 + 7919 = 17919, shown as 179.19, and row 2
// has 258.38 with balance 437.57.
std::vector<std::string> LedgerCells(int nRows)
{
    std::vector<std::string> cells;
    long long balance = 0;
    for (int i = 1; i <= nRows; ++i) {
        long long amount = 10000 + (i * 7919) % 900000;
        balance += amount;
        for (const std::string& c :
             {std::string("12"), mx::Format("%02d", 1 + i % 28), mx::Format("记-%05d", i), std::string("收到货款"),
              mx::Format("%lld.%02lld", amount / 100, amount % 100), std::string(), std::string("借"),
              mx::Format("%lld.%02lld", balance / 100, balance % 100)})
            cells.push_back(c);
    }
    return cells;
}

// ru_maxrss is a high-water mark, in KiB on Linux, and does not fall when memory is freed, so main
// takes one reading before the report to compare with the last.
long PeakKb()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv)
{
    int nRows = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string folder = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/report-bench";
    std::system(("mkdir -p '" + folder + "'").c_str());
    setenv("MX_PRINT_FOLDER", folder.c_str(), 1);
    mx::ui::InitApplication();

    std::vector<std::string> cells = LedgerCells(nRows);
    // These pointers lead into the strings of cells, so cells must neither change nor go away
    // while they are in use.
    std::vector<char*> ptrs;
    for (std::string& s : cells)
        ptrs.push_back(s.data());
    long before = PeakKb();
    // Building the cells is left out of the time; loading the template, binding the cells and
    // printing are in it.
    auto t0 = std::chrono::steady_clock::now();
    CReport report;
    std::string tmpl = std::string(MX_REPORT_TEMPLATES) + "/Ledger.rpn";
    if (!report.StructRpt(tmpl.c_str(), ptrs.data(), static_cast<int>(ptrs.size()))) {
        std::fprintf(stderr, "template refused: %s\n", tmpl.c_str());
        return 1;
    }
    IsShowPrintDlg(0);
    int ok = report.PrintDirect(nullptr, 0);
    auto t1 = std::chrono::steady_clock::now();
    int pages = GetTottalPage();
    double secs = std::chrono::duration<double>(t1 - t0).count();
    std::printf("rows %d, printed %s, pages %d\n", nRows, ok ? "yes" : "no", pages);
    std::printf("time %.2f s, %.1f pages/s\n", secs, secs > 0 ? pages / secs : 0.0);
    std::printf("peak memory %ld KiB (%ld KiB before the report)\n", PeakKb(), before);
    std::printf("file %s\n", mx::ToUtf8(mx::qp::LastPrintFile()).c_str());
    report.DeStructRpt();
    return ok ? 0 : 1;
}
