// The column-title rule over the header's named title cells, cell values as
// the writers read them, date and money texts, and files replaced whole.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

#include "GridToFileInt.h"
#include "MxGrid.h"
#include "MxOs.h"
#include "MxPath.h"
#include "OleCurrency.h"
#include "OleDateTime.h"

namespace mx::gridfile {

namespace {

// Turns grid contents into what the file writers need, from column titles and typed cell values to
// date parts and scaled amounts, and puts finished files in place. Output goes to a temporary file
// beside its target and is then renamed over it, so a failed write leaves the old file intact.
CString TitleCaption(CMxGrid& grid, int index) { return grid.GetGridTitleCellCaption(grid.GetGridTitleCellName(index)); }

// An empty string is not a number here, so callers can pass accepted text to std::stoi.
bool AllDigits(const std::string& s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

// For each column: the next title index; a group title that opens there (no
// group current) is skipped; the column's own index closes a group it lies
// in. The caption of the index reached is the column's title.
std::vector<ColumnTitle> ReadColumnTitles(CGridToFile& x)
{
    CMxGrid& grid = *x.m_pGrid;
    const LONG nCols = grid.GetColCount();
    std::vector<ColumnTitle> titles;
    // A negative count cast to size_t would ask for an enormous reserve.
    titles.reserve(nCols > 0 ? static_cast<size_t>(nCols) : 0);
    grid.SetOpFocus(TRUE);
    int t = -1;
    for (LONG c = 0; c < nCols; ++c) {
        ColumnTitle ct;
        ++t;
        // The group takes caption t and the column the next one, so t runs further ahead of c with
        // each group. If title 2 opens a group, column 2 gets title 3 and column 3 gets title 4.
        if (!x.m_bInGroup && x.IsUnderChildHead(t))
            ct.strGroup = TitleCaption(grid, t++);
        // This test uses the column index, not t, and clears the group state kept in x for the
        // following columns.
        if (x.IsUnderChildHead(static_cast<int>(c)))
            x.m_nGroupLeft = x.m_nGroupRight = 0, x.m_bInGroup = false;
        ct.strTitle = TitleCaption(grid, t);
        titles.push_back(ct);
    }
    grid.SetOpFocus(FALSE);
    return titles;
}

CString TitleOrUndefined(const CString& title) { return title.IsEmpty() ? CString("undefined") : title; }

// Truncates toward zero and clamps to the int range: -3.7 gives -3, 3e9 gives 2147483647 and NaN
// gives 0.
int CellInt(CMxGrid& grid, LONG row, LONG col)
{
    const double v = std::trunc(grid.GetCellNumber(row, col));
    if (!(v >= -2147483648.0))  // also NaN
        return v > 0 ? 2147483647 : (v < 0 ? INT32_MIN : 0);
    if (v > 2147483647.0)
        return 2147483647;
    return static_cast<int>(v);
}

// The value is truncated first, so 0.5 counts as false.
bool CellBool(CMxGrid& grid, LONG row, LONG col) { return CellInt(grid, row, col) != 0; }

double CellDouble(CMxGrid& grid, LONG row, LONG col) { return grid.GetCellNumber(row, col); }

CString CellText(CMxGrid& grid, LONG row, LONG col) { return grid.GetCellText(row, col); }

DateParts SplitDate(const std::string& text)
{
    // Up to 10 bytes the separators are one byte wide, so 2024-12-31 is cut at 0, 5 and 8; longer
    // text is cut at 0, 6 and 10.
    const size_t w = text.size() > 10 ? 2 : 1;
    // substr throws when it starts past the end, so a missing part becomes an empty string.
    auto part = [&](size_t from, size_t n) { return from < text.size() ? text.substr(from, n) : std::string(); };
    return {part(0, 4), part(4 + w, 2), part(4 + w + 2 + w, 2)};
}

// The outputs are written only on success. The month is checked before DaysInMonth is asked about
// it.
bool DateValue(const DateParts& d, int* pYear, int* pMonth, int* pDay)
{
    if (d.year.size() != 4 || d.month.size() != 2 || d.day.size() != 2 || !AllDigits(d.year) || !AllDigits(d.month) ||
        !AllDigits(d.day))
        return false;
    const int y = std::stoi(d.year), m = std::stoi(d.month), day = std::stoi(d.day);
    if (y < 100 || m < 1 || m > 12 || day < 1 || day > mx::DaysInMonth(y, m))
        return false;
    *pYear = y, *pMonth = m, *pDay = day;
    return true;
}

// The result is in ten-thousandths, so 12.5 gives 125000. Empty text counts as zero, and
// unreadable text gives 0 and false.
bool ParseAmount(const CString& text, std::int64_t* pScaled)
{
    COleCurrency cy;
    if (!cy.ParseCurrency(text.IsEmpty() ? "0.00" : text.GetString())) {
        *pScaled = 0;
        return false;
    }
    *pScaled = static_cast<CURRENCY>(cy).int64;
    return true;
}

CString SiblingFile(const CString& path, const char* ext)
{
    const std::string& p = path.str();
    const size_t slash = p.find_last_of("/\\");
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Only a dot followed by three characters counts as an extension, so a.xls loses its ending
    // but a.xlsx keeps it. The length test keeps a dot in a folder name, as in d.1/a, from
    // matching.
    if (p.size() >= nameStart + 4 && p[p.size() - 4] == '.')
        return CString(p.substr(0, p.size() - 4) + ext);
    return CString(p + ext);
}

namespace {

// Writes data to a new file at osPath through the OS seam, synced.
bool WriteNew(const std::string& osPath, const std::string& data)
{
    const int fd = Os().open(osPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, data.data(), data.size()) && Os().fsync(fd) == 0;
    const int e = errno;
    // close comes first in the expression so that it runs even after a failed write.
    ok = Os().close(fd) == 0 && ok;
    if (!ok)
        errno = e;
    return ok;
}

}  // namespace

// All temporaries are written before the first rename, so a write error leaves every target
// untouched. After a failed rename the remaining temporaries are deleted, but targets already
// replaced stay replaced.
bool ReplaceFiles(const std::vector<std::pair<CString, std::string>>& files)
{
    std::vector<std::pair<std::string, std::string>> done;  // (temporary, target)
    bool ok = true;
    for (const auto& [target, data] : files) {
        const std::string os = mx::OsPath(target.str());
        const std::string tmp = TempNameBeside(os);
        if (!WriteNew(tmp, data)) {
            // The failed file is not yet in done, so the loop below would not remove it.
            Os().unlink(tmp.c_str());
            ok = false;
            break;
        }
        done.emplace_back(tmp, os);
    }
    for (auto& [tmp, os] : done) {
        if (ok && Os().rename(tmp.c_str(), os.c_str()) == 0)
            continue;
        ok = false;
        Os().unlink(tmp.c_str());
    }
    return ok;
}

// Only the names are set here. The second is built from the first, so m_strTarget must be declared
// before m_strTemp.
CFileBeside::CFileBeside(const CString& target) : m_strTarget(mx::OsPath(target.str())), m_strTemp(TempNameBeside(m_strTarget))
{
}

CFileBeside::~CFileBeside()
{
    if (!m_bDone)
        Os().unlink(m_strTemp.c_str());
}

// If the rename fails m_bDone stays false and the destructor deletes the temporary.
bool CFileBeside::Commit()
{
    m_bDone = Os().rename(m_strTemp.c_str(), m_strTarget.c_str()) == 0;
    return m_bDone;
}

}  // namespace mx::gridfile
