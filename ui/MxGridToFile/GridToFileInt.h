// What the writers share: the column titles of the grid's header, a column's
// cell values by type, date texts taken apart, and files replaced whole.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "CString.h"
#include "GridToFile.h"

class CMxGrid;

namespace mx::gridfile {

// The title of one column by the column-title rule; strGroup is the group
// title the rule skipped before this column (empty when none was).
struct ColumnTitle
{
    CString strTitle;
    CString strGroup;
};

// The titles of every column, read with the grid's focus on its header.
// Captions come as they are (empty ones stay empty); the group state of
// exporter is left as the rule leaves it.
std::vector<ColumnTitle> ReadColumnTitles(CGridToFile& exporter);
// The title, or "undefined" when it is empty.
CString TitleOrUndefined(const CString& title);

// Cell values as the writers read them.
int CellInt(CMxGrid& grid, LONG row, LONG col);  // the number truncated, kept in range
bool CellBool(CMxGrid& grid, LONG row, LONG col);
double CellDouble(CMxGrid& grid, LONG row, LONG col);
CString CellText(CMxGrid& grid, LONG row, LONG col);

// A date text taken apart: year (first four bytes), then after a separator
// of one byte (two when the text is longer than 10 bytes) two month bytes,
// then after another separator two day bytes. Parts missing in a short text
// are empty.
struct DateParts
{
    std::string year, month, day;
};
DateParts SplitDate(const std::string& text);
// The date as a calendar date when its parts are digits of a valid day.
bool DateValue(const DateParts& d, int* pYear, int* pMonth, int* pDay);

// A money text in 1/10000 units: empty reads as 0.00; false when the text
// is no amount.
bool ParseAmount(const CString& text, std::int64_t* pScaled);

// The memo file beside a table: the table's name with its extension (the
// last four characters when they start with '.') replaced by ext.
CString SiblingFile(const CString& path, const char* ext);

// Writes each (system path, contents) to a temporary file beside its target
// and, when all were written, renames them over their targets. On failure
// the targets are left as they were and the temporaries removed.
bool ReplaceFiles(const std::vector<std::pair<CString, std::string>>& files);

// A file that a library writes by OS path: created beside the target,
// renamed over it by Commit, removed when not committed.
class CFileBeside
{
public:
    explicit CFileBeside(const CString& target);
    ~CFileBeside();
    CFileBeside(const CFileBeside&) = delete;
    CFileBeside& operator=(const CFileBeside&) = delete;
    const std::string& OsPath() const { return m_strTemp; }
    bool Commit();

private:
    std::string m_strTarget, m_strTemp;
    bool m_bDone = false;
};

}  // namespace mx::gridfile
