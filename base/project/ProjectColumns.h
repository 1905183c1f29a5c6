// The rows of the column-definition grid that the wizard and the class
// modification sheet share: the fixed rows, which cells may be edited, the
// checks of "增加" and Finish, and adding and deleting rows. The pages hold
// one of these and mirror it into their grids.
#pragma once

#include <vector>

#include "MxExport.h"
#include "ProjectTables.h"

namespace project {

class MX_API CProjectColumns
{
public:
    // Starts with the three fixed rows.
    CProjectColumns();
    // The stored definitions of a class (modification sheet); the fixed rows
    // stay when the class has none.
    void Load(const std::vector<CColumnDef>& stored);

    struct CRow
    {
        int nNumber;  // running number shown in column 0
        CColumnDef def;
    };
    const std::vector<CRow>& Rows() const { return m_rows; }
    std::vector<CColumnDef> Definitions() const;
    bool Pending() const { return m_bPending; }

    // Rows 0 and 2 are fixed; of row 1 only the title changes; the length
    // cell (column 3) only in a "字符" row.
    bool Editable(int row, int column) const;
    // A finished edit of title (1), type (2) or length (3); a type other than
    // "字符" empties the length. Answers the refusal ("" when accepted).
    CString SetCell(int row, int column, const CString& text);

    // The first refusal of a row: message and the column to focus.
    struct CRefusal
    {
        CString sText;
        int nRow = -1, nColumn = -1;
    };
    CRefusal CheckRow(int row) const;
    CRefusal CheckAll() const;

    // "增加": refused while the last row is incomplete; else a row titled
    // "标题<n-2>" is appended and pending.
    CRefusal AddRow();
    // "删除" of a user row (3 on); fixed rows answer false. Running numbers
    // of the other rows stay as they are.
    bool DeleteRow(int row);
    // A pending row given up.
    void DropPending();

private:
    std::vector<CRow> m_rows;
    bool m_bPending = false;
};

}  // namespace project
