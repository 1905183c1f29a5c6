// The shared rules of the column-definition grid of the project pages.
#include "ProjectColumns.h"

#include <cstdlib>
#include <cstring>

namespace project {

namespace {

// The only type whose length can be edited in this grid.
bool IsText(const CColumnDef& d) { return d.sTypeName == "字符"; }

}  // namespace

CProjectColumns::CProjectColumns() { Load({}); }

void CProjectColumns::Load(const std::vector<CColumnDef>& stored)
{
    // A class without definitions starts from the fixed rows, so the row rules below apply to it
    // as well.
    const std::vector<CColumnDef> defs = stored.empty() ? FixedColumns() : stored;
    m_rows.clear();
    for (std::size_t k = 0; k < defs.size(); ++k)
        m_rows.push_back({static_cast<int>(k) + 1, defs[k]});
    m_bPending = false;
}

std::vector<CColumnDef> CProjectColumns::Definitions() const
{
    std::vector<CColumnDef> out;
    for (const CRow& r : m_rows)
        out.push_back(r.def);
    return out;
}

// Rows count from 0 here, while the number shown to the user starts at 1.
bool CProjectColumns::Editable(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || column < 1 || column > 3 || row == 0 || row == 2)
        return false;
    if (row == 1)
        return column == 1;
    return column != 3 || IsText(m_rows[static_cast<std::size_t>(row)].def);
}

CString CProjectColumns::SetCell(int row, int column, const CString& text)
{
    // An edit of a fixed cell changes nothing and answers like an accepted one.
    if (!Editable(row, column))
        return CString();
    CColumnDef& d = m_rows[static_cast<std::size_t>(row)].def;
    if (column == 1)
        d.sTitle = text;
    else if (column == 2) {
        d.sTypeName = text;
        // A length of 8 becomes 0 as soon as the type is no text, and going back to text does not
        // bring it back.
        if (!IsText(d))
            d.nLength = 0;
    } else
        d.nLength = std::atoi(text);
    // The value is already in the row when it is checked, so a refusal reports the problem but
    // does not undo the edit.
    const CRefusal r = CheckRow(row);
    // Only the cell just edited refuses; an incomplete neighbour waits.
    if (r.sText.IsEmpty() || r.nColumn != column) {
        // Once the whole row passes, DropPending no longer removes it.
        if (r.sText.IsEmpty())
            m_bPending = false;
        return CString();
    }
    return r.sText;
}

CProjectColumns::CRefusal CProjectColumns::CheckRow(int row) const
{
    CRefusal r;
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return r;
    const CColumnDef& d = m_rows[static_cast<std::size_t>(row)].def;
    // CheckColumn gives only the message. The column is worked out afterwards by testing title,
    // then type; whatever is left must be the length.
    r.sText = CheckColumn(d);
    r.nRow = row;
    if (r.sText.IsEmpty())
        r.nRow = -1;
    else if (d.sTitle.IsEmpty() || d.sTitle.GetLength() > kTitleMax)
        r.nColumn = 1;
    else if (!FieldTypeByName(d.sTypeName))
        r.nColumn = 2;
    else
        r.nColumn = 3;
    // The name column has a tighter title limit, tested only when the general checks found
    // nothing.
    if (r.sText.IsEmpty() && row == 1 && d.sTitle.GetLength() > kNameTitleMax) {
        r.sText = "名称栏标题不能超过10个字节，请重新填入。";
        r.nRow = 1;
        r.nColumn = 1;
    }
    return r;
}

// Stops at the topmost refused row; an empty text with row -1 means all rows passed.
CProjectColumns::CRefusal CProjectColumns::CheckAll() const
{
    for (int k = 0; k < static_cast<int>(m_rows.size()); ++k) {
        CRefusal r = CheckRow(k);
        if (!r.sText.IsEmpty())
            return r;
    }
    return CRefusal();
}

CProjectColumns::CRefusal CProjectColumns::AddRow()
{
    CRefusal r = CheckRow(static_cast<int>(m_rows.size()) - 1);
    if (!r.sText.IsEmpty())
        return r;
    const int n = static_cast<int>(m_rows.size());
    CColumnDef d;
    // n is the count before the new row: after the three fixed rows the first title is "标题1" and
    // the running number 4.
    d.sTitle.Format("标题%d", n - 2);
    m_rows.push_back({n + 1, d});
    m_bPending = true;
    return r;
}

bool CProjectColumns::DeleteRow(int row)
{
    if (row < 3 || row >= static_cast<int>(m_rows.size()))
        return false;
    m_rows.erase(m_rows.begin() + row);
    m_bPending = false;
    return true;
}

void CProjectColumns::DropPending()
{
    // AddRow appends, so the pending row is the last one; the size test keeps the three fixed
    // rows.
    if (m_bPending && m_rows.size() > 3)
        m_rows.pop_back();
    m_bPending = false;
}

}  // namespace project
