// Values held and computed by the workbook model, and the A1 reference texts
// of cells and ranges. Rows and columns count from 1, as the callers do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "MxExport.h"
#include "MxWinTypes.h"

// Workbook limits: 1,048,576 rows (a large account's book fits) and 256
// columns (A..IV). Data that would not fit is refused, never cut.
constexpr int kSheetMaxRow = 1048576;
constexpr int kSheetMaxCol = 256;
// Lengths in bytes that the workbook file keeps; longer values are refused
// (font faces are cut to a face name's 31 bytes).
constexpr std::size_t kSheetMaxTextLen = 1u << 20;
constexpr std::size_t kSheetMaxFormulaLen = 1u << 16;
constexpr std::size_t kSheetMaxFormatLen = 1024;
constexpr std::size_t kSheetMaxNoteLen = 4096;  // headers, footers, object texts, rule messages
constexpr std::size_t kSheetMaxFaceLen = 31;

// Error values a cell can hold; their texts are the usual spreadsheet ones.
enum class SheetError : std::uint8_t { None,
                                       Div0,
                                       Value,
                                       Ref,
                                       Name,
                                       Num,
                                       NA,
                                       Null };

// One computed or stored value: empty, number, text, logical or error.
struct MX_API CSheetValue
{
    enum Kind : std::uint8_t { Empty,
                               Number,
                               Text,
                               Logical,
                               Error };
    Kind kind = Empty;
    SheetError err = SheetError::None;
    double num = 0;
    std::string text;
    // The answer of an add-in that stands for the whole cell (a design-time
    // add-in's fixed text): a formula that reads one, by a call or through a
    // cell, shows that answer whatever else it computes.
    bool bForCell = false;

    static CSheetValue MakeNumber(double v)
    {
        CSheetValue r;
        r.kind = Number;
        r.num = v;
        return r;
    }
    static CSheetValue MakeText(std::string s)
    {
        CSheetValue r;
        r.kind = Text;
        r.text = std::move(s);
        return r;
    }
    static CSheetValue MakeBool(bool b)
    {
        CSheetValue r;
        r.kind = Logical;
        r.num = b ? 1 : 0;
        return r;
    }
    static CSheetValue MakeError(SheetError e)
    {
        CSheetValue r;
        r.kind = Error;
        r.err = e;
        return r;
    }
    bool IsEmpty() const { return kind == Empty; }
    bool operator==(const CSheetValue& o) const
    {
        return kind == o.kind && err == o.err && num == o.num && text == o.text && bForCell == o.bForCell;
    }
};

MX_API const char* SheetErrorText(SheetError e);
// The error whose text is s ("#DIV/0!" ...), or None.
MX_API SheetError SheetErrorFromText(std::string_view s);

// A rectangle of cells; row2/col2 inclusive.
struct CSheetRange
{
    int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
    bool Contains(int r, int c) const { return r >= row1 && r <= row2 && c >= col1 && c <= col2; }
    bool Intersects(const CSheetRange& o) const
    {
        return row1 <= o.row2 && o.row1 <= row2 && col1 <= o.col2 && o.col1 <= col2;
    }
    bool operator==(const CSheetRange& o) const
    {
        return row1 == o.row1 && col1 == o.col1 && row2 == o.row2 && col2 == o.col2;
    }
    int Rows() const { return row2 - row1 + 1; }
    int Cols() const { return col2 - col1 + 1; }
};

// Column letters: 1 -> "A", 27 -> "AA", 256 -> "IV".
MX_API std::string SheetColumnName(int col);
// Reference text of a cell: "B3", or "$B$3" when absolute.
MX_API std::string SheetCellRef(int row, int col, bool absolute = false);
// Parses "B3", "$B$3" or "B3:C7" (whole text); false when it is none of them.
MX_API bool SheetParseRange(std::string_view text, CSheetRange& out);
// Parses the print titles of a sheet: rows repeated at the top of every
// printed page and columns repeated at the left of every page across, as
// "1:2" (rows), "A:B" (columns) or both joined by a comma ("A:A,1:2"); a
// part of one row or column ("3", "A") and '$' signs are allowed, the empty
// text gives none. Rows and columns come in order; false when a part is
// neither (out then empty).
MX_API bool SheetParsePrintTitles(std::string_view text, std::vector<int>& rows, std::vector<int>& cols);

// Number written as General does: up to 11 characters, scientific beyond.
MX_API std::string SheetGeneralNumber(double v);
// Parses a whole text as a number in the C locale (leading/trailing blanks
// allowed); false when anything else is in it.
MX_API bool SheetParseNumber(std::string_view text, double& out);
