// Prints the time to export a 10,000 x 20 grid to an Excel workbook and to a
// FoxPro table through CGridToFile's writers, beside writing the same values
// straight with libxlsxwriter and with plain file writes in the same run, and
// their ratio. A figure printer, not a test: nothing here fails on time.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GridToFile.h"
#include "MxCodePage.h"
#include "MxGrid.h"
#include "MxLibrary.h"
#include "UiApp.h"
#include "Wnd.h"

namespace {

// Both writers of a format must cover the same 200,000 cells, so the straight versions and the
// grid share these sizes.
constexpr LONG kRows = 10000, kCols = 20;
constexpr int kRuns = 3;

// Columns 0-9 texts, 10-13 integers, 14-16 doubles, 17-18 money, 19 dates.
short TypeOf(LONG c)
{
    // The limits are tested in rising order, so each test needs only its upper bound: column 13
    // fails the first and passes the second, and 19 falls through to dates.
    if (c < 10)
        return DATATYPE_STR;
    if (c < 14)
        return DATATYPE_INT;
    if (c < 17)
        return DATATYPE_FLOAT;
    return c < 19 ? DATATYPE_CURRENCY : DATATYPE_DATE;
}

// The text depends on r and c alone, so calling it twice for one cell gives the same value to the
// grid and to the plain table.
std::string CellText(LONG r, LONG c)
{
    switch (TypeOf(c)) {
    case DATATYPE_STR: return "摘要" + std::to_string(r) + "-" + std::to_string(c);
    case DATATYPE_INT: return std::to_string((r * 7919 + c) % 100000);
    case DATATYPE_FLOAT: return std::to_string(r) + ".25";
    case DATATYPE_CURRENCY: return std::to_string(r * 3) + ".50";
    // The month is padded to two digits: r % 12 = 8 gives 2003-09-15 and 9 gives 2003-10-15. The
    // straight writers rely on this when they read month and day at offsets 5 and 8.
    default: return "2003-" + std::string(r % 12 < 9 ? "0" : "") + std::to_string(r % 12 + 1) + "-15";
    }
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Calls f kRuns times and keeps the shortest time, so f has to be repeatable; whatever f builds or
// destroys is timed with it.
template <class F>
double Best(F&& f)
{
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, Ms(t0, std::chrono::steady_clock::now()));
    }
    return best;
}

// The same values straight into libxlsxwriter: texts as UTF-8, numbers and
// money as numbers, dates as dates.
void StraightXlsx(const std::vector<std::string>& cells, const std::string& path)
{
    lxw_workbook* wb = workbook_new(path.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Sheet1");
    lxw_format* money = workbook_add_format(wb);
    format_set_num_format(money, "#,##0.00");
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy-m-d");
    for (LONG c = 0; c < kCols; ++c)
        worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), ("c" + std::to_string(c)).c_str(), nullptr);
    for (LONG r = 0; r < kRows; ++r)
        for (LONG c = 0; c < kCols; ++c) {
            const std::string& t = cells[static_cast<size_t>(r * kCols + c)];
            // Row 0 holds the column names, so record r goes to sheet row r + 1.
            const lxw_row_t row = static_cast<lxw_row_t>(r + 1);
            const lxw_col_t col = static_cast<lxw_col_t>(c);
            switch (TypeOf(c)) {
            case DATATYPE_STR: worksheet_write_string(ws, row, col, mx::ToUtf8(t).c_str(), nullptr); break;
            case DATATYPE_DATE: {
                // atoi stops at the dash, so 2003-09-15 yields 2003, 9 and 15; the zeros are the
                // time of day.
                lxw_datetime dt = {std::atoi(t.c_str()), std::atoi(t.c_str() + 5), std::atoi(t.c_str() + 8), 0, 0, 0};
                worksheet_write_datetime(ws, row, col, &dt, date);
                break;
            }
            case DATATYPE_CURRENCY: worksheet_write_number(ws, row, col, std::strtod(t.c_str(), nullptr), money); break;
            default: worksheet_write_number(ws, row, col, std::strtod(t.c_str(), nullptr), nullptr);
            }
        }
    // Closing is what assembles and writes the file and frees the workbook with its sheet and
    // formats, so it belongs inside the timed call.
    workbook_close(wb);
}

// The same records with plain writes: fields formatted into one buffer.
void StraightDbf(const std::vector<std::string>& cells, const std::string& path)
{
    // Room for the header, left zero: 32 bytes, 32 for each of 20 fields and one more, 673 in all.
    std::string out(32 + 32 * kCols + 1, '\0');
    for (LONG r = 0; r < kRows; ++r) {
        // A space in the first byte of a record marks it as not deleted.
        out += ' ';
        for (LONG c = 0; c < kCols; ++c) {
            const std::string& t = cells[static_cast<size_t>(r * kCols + c)];
            char buf[32];
            switch (TypeOf(c)) {
            // Pads or cuts to exactly 20, counted in bytes and not in characters.
            case DATATYPE_STR: std::snprintf(buf, sizeof buf, "%-20.20s", t.c_str()); break;
            case DATATYPE_INT: std::snprintf(buf, sizeof buf, "%11d", std::atoi(t.c_str())); break;
            case DATATYPE_FLOAT: std::snprintf(buf, sizeof buf, "%20.5f", std::strtod(t.c_str(), nullptr)); break;
            case DATATYPE_CURRENCY: {
                // Money is a 64-bit integer in ten-thousandths: 3.50 becomes 35000. Adding 0.5
                // rounds to nearest, which holds for the non-negative amounts made here.
                const std::int64_t v = static_cast<std::int64_t>(std::strtod(t.c_str(), nullptr) * 10000 + 0.5);
                out.append(reinterpret_cast<const char*>(&v), 8);
                // The eight raw bytes may include zeros, so they are appended by length, and this
                // moves on to the next column past the string append below.
                continue;
            }
            default: std::snprintf(buf, sizeof buf, "%.4s%.2s%.2s", t.c_str(), t.c_str() + 5, t.c_str() + 8);
            }
            // Each formatted field has a fixed width, so every record is 329 bytes: 1 + 10 * 20 +
            // 4 * 11 + 3 * 20 + 2 * 8 + 8.
            out += buf;
        }
    }
    out += '\x1A';
    // Truncating lets each repeated run rewrite the same path from empty.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        if (::write(fd, out.data(), out.size()) < 0)
            std::perror("write");
        ::close(fd);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Set before the application starts, because Qt chooses its platform then; the final 0 keeps a
    // value the caller already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    mx::ui::InitApplication(&argc, argv);
    if (!LoadLibrary("MxGrid.ocx")) {
        std::fprintf(stderr, "MxGrid.ocx not found\n");
        return 1;
    }
    CWnd host;
    CMxGrid grid;
    if (!host.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 800, 400), nullptr, 0) ||
        !grid.Create("", WS_CHILD, CRect(0, 0, 780, 380), &host, 1001)) {
        std::fprintf(stderr, "no grid\n");
        return 1;
    }
    grid.SetOpFocus(TRUE);
    for (LONG c = 0; c < kCols; ++c) {
        const std::string name = "c" + std::to_string(c);
        // Cells stand side by side, 60 wide: column 2 spans 120 to 180. The name is both the
        // cell's key and its caption, matching the headings StraightXlsx writes.
        grid.AddGridTitleCell(name.c_str(), 60 * c, 0, 60 * c + 60, 20);
        grid.SetGridTitleCellCaption(name.c_str(), name.c_str());
    }
    grid.SetOpFocus(FALSE);
    grid.SetColCount(kCols);
    grid.SetRowCount(kRows);
    std::vector<std::string> cells(static_cast<size_t>(kRows * kCols));
    for (LONG c = 0; c < kCols; ++c)
        grid.SetFieldType(c, TypeOf(c));
    for (LONG r = 0; r < kRows; ++r)
        for (LONG c = 0; c < kCols; ++c) {
            // Row-major order, as the straight writers index it: cell (2, 3) is at 43.
            cells[static_cast<size_t>(r * kCols + c)] = CellText(r, c);
            grid.SetCellText(r, c, CellText(r, c).c_str());
        }

    const std::string dir = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/GridExportBench-" +
                            std::to_string(getpid());
    ::mkdir(dir.c_str(), 0700);
    // The writer borrows the grid by pointer and gets its grid and path before CreateFileA runs.
    auto through = [&](CGridToFile& w, const std::string& path) {
        w.m_pGrid = &grid;
        w.m_strPathName = path.c_str();
        w.m_strFileName = "bench";
        w.CreateFileA();
    };
    const double xlsxStraight = Best([&] { StraightXlsx(cells, dir + "/straight.xlsx"); });
    // A new writer is built for each run, so no state carries over; filling the grid is already
    // done and not counted.
    const double xlsxWriter = Best([&] {
        CGridToExcel w;
        through(w, dir + "/writer.xlsx");
    });
    const double dbfStraight = Best([&] { StraightDbf(cells, dir + "/straight.dbf"); });
    const double dbfWriter = Best([&] {
        CGridToFoxPro w;
        through(w, dir + "/writer.dbf");
    });
    std::printf("grid export %d x %d cells (best of %d)\n", static_cast<int>(kRows), static_cast<int>(kCols), kRuns);
    std::printf("%-8s %14s %14s %8s\n", "", "straight ms", "writer ms", "ratio");
    std::printf("%-8s %14.1f %14.1f %8.2f\n", "xlsx", xlsxStraight, xlsxWriter, xlsxWriter / xlsxStraight);
    std::printf("%-8s %14.1f %14.1f %8.2f\n", "dbf", dbfStraight, dbfWriter, dbfWriter / dbfStraight);
    // The files go first, since rmdir removes only an empty folder.
    for (const char* f : {"straight.xlsx", "writer.xlsx", "straight.dbf", "writer.dbf", "writer.FPT"})
        ::unlink((dir + "/" + f).c_str());
    ::rmdir(dir.c_str());
    // The child window is destroyed before its parent.
    grid.DestroyWindow();
    host.DestroyWindow();
    return 0;
}
