// Small helpers of the grid tests: fill a grid from rows of texts (an empty
// text leaves the cell empty), read its cells back as one "a|b|c" text per row, make a column of a type.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "QuadrilleCtrl.h"

namespace gridtest {

inline void Fill(CQuadrilleCtrl& grid, std::initializer_list<std::vector<std::string>> rows)
{
    LONG r = 0;
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c)
            if (!row[c].empty())
                grid.SetCellText(r, static_cast<LONG>(c), row[c].c_str());
        ++r;
    }
}

inline std::string RowText(const CQuadrilleCtrl& grid, LONG r)
{
    std::string s;
    for (LONG c = 0; c < grid.GetColCount(); ++c) {
        if (c)
            s += '|';
        s += grid.GetCellText(r, c).str();
    }
    return s;
}

inline std::vector<std::string> Texts(const CQuadrilleCtrl& grid)
{
    std::vector<std::string> out;
    for (LONG r = 0; r < grid.GetRowCount(); ++r)
        out.push_back(RowText(grid, r));
    return out;
}

// A grid of one column of the given type and rows.
inline void Column(CQuadrilleCtrl& grid, SHORT nType, LONG nRows)
{
    grid.SetColCount(1);
    grid.SetRowCount(nRows);
    grid.SetFieldType(0, nType);
}

}  // namespace gridtest
