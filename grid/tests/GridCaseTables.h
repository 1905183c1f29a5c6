// The grid's behaviour as tables of cases named by member, so that the C++
// tests and the tests through the dispatch table (by DISPID and by name)
// drive the same rows: setter rules, cell values by type, shape operations
// and sorts with their descriptions.
#pragma once

#include <string>
#include <vector>

#include "QuadrilleCtrl.h"

namespace gridtest {

// Each row: grid size, the property set, the value given, the value stored.
struct FixedCase
{
    LONG rows, cols;
    const char* property;
    LONG fixedRows;  // set before the value
    LONG value, stored;
};

inline const FixedCase kFixedCases[] = {
    {5, 5, "FixedColCount", 0, 5, 3},
    {5, 5, "FixedRowCount", 0, 5, 5},
    {5, 1, "FixedColCount", 0, 1, 0},
    {5, 5, "FixedRowCount", 0, 9, 5},
    {5, 5, "FixedColCount", 0, -3, 0},
    {5, 5, "CurrentMinRow", 2, 0, 2},
    {5, 5, "CurrentMinRow", 2, 4, 4},
};

// One column of a type (and decimal places, -1 keeps the type's), a text
// stored, the text kept and the text shown.
struct ValueCase
{
    SHORT type;
    int places;
    const char* input;
    const char* stored;
    const char* shown;
};

inline const ValueCase kValueCases[] = {
    {DATATYPE_INT, -1, "  42abc", "42", "42"},
    {DATATYPE_INT, -1, "", "0", "0"},
    {DATATYPE_INT, -1, "abc", "0", "0"},
    {DATATYPE_INT, -1, "+5", "5", "5"},
    {DATATYPE_INT, -1, "-1234567", "-1234567", "-1,234,567"},
    {DATATYPE_INT, -1, "123", "123", "123"},
    {DATATYPE_FLOAT, 2, "3.14159", "3.14", "3.14"},
    {DATATYPE_FLOAT, 2, "-0.5", "-0.50", "-0.50"},
    {DATATYPE_FLOAT, 2, "0.05", "0.05", "0.05"},
    {DATATYPE_FLOAT, 2, "-0.001", "0.00", "0.00"},
    {DATATYPE_FLOAT, 1, "-1234567.5", "-1234567.5", "-1,234,567.5"},
    {DATATYPE_FLOAT, 0, "-3", "-3", "-3"},
    {DATATYPE_FLOAT, -1, "1.5", "1.500000", "1.500000"},
    {DATATYPE_FLOAT, 2, "1234567.891", "1234567.89", "1,234,567.89"},
    {DATATYPE_CURRENCY, -1, "1234.567", "1234.57", "￥1,234.57"},
    {DATATYPE_CURRENCY, -1, "-100", "-100.00", "￥-100.00"},
    {DATATYPE_BOOL, -1, "0", "0", "否"},
    {DATATYPE_BOOL, -1, "1", "1", "是"},
    {DATATYPE_BOOL, -1, "x", "x", "是"},
    {DATATYPE_BOOL, -1, "", "", ""},
    {DATATYPE_DATE, -1, "2003-08-19", "2003-08-19", "2003年08月19日"},
    {DATATYPE_DATE, -1, "not a date", "not a date", ""},
    {DATATYPE_MEMO, -1, "long text", "long text", "(长文本)"},
    {DATATYPE_STR, -1, "abc,1234", "abc,1234", "abc,1234"},
    {DATATYPE_ENUM, -1, "甲", "甲", "甲"},
};

// Each row: a shape member called with two arguments on a 3 x 2 grid whose
// cell (r, c) holds "rc", whether it succeeds, the rows afterwards.
struct ShapeCase
{
    const char* member;
    LONG arg1, arg2;
    BOOL ok;
    std::vector<std::string> after;
};

inline const std::vector<std::string> kShapeBefore = {"00|01", "10|11", "20|21"};

inline const ShapeCase kShapeCases[] = {
    {"InsertRow", 0, 1, TRUE, {"00|01", "|", "10|11", "20|21"}},
    {"InsertRow", -1, 2, TRUE, {"00|01", "10|11", "20|21", "|", "|"}},
    {"InsertRow", 3, 1, FALSE, kShapeBefore},
    {"InsertRow", 0, 0, FALSE, kShapeBefore},
    {"InsertRow", -2, 1, FALSE, kShapeBefore},
    {"DeleteRow", 1, 100, TRUE, {"00|01"}},
    {"DeleteRow", 1, 1, TRUE, {"00|01", "20|21"}},
    {"DeleteRow", 0, -1, TRUE, {}},
    {"DeleteRow", 1, 0, FALSE, kShapeBefore},
    {"DeleteRow", 3, 1, FALSE, kShapeBefore},
    {"SwapRow", 0, 2, TRUE, {"20|21", "10|11", "00|01"}},
    {"SwapRow", 1, 1, FALSE, kShapeBefore},
    {"CopyRowToRow", 2, 0, TRUE, {"00|01", "10|11", "00|01"}},
    {"CopyRowToRow", 3, 0, FALSE, kShapeBefore},
    {"InsertColumn", 0, 1, TRUE, {"|00|01", "|10|11", "|20|21"}},
    {"InsertColumn", -1, 1, TRUE, {"00||01", "10||11", "20||21"}},
    {"InsertColumn", 2, 1, FALSE, kShapeBefore},
    {"DeleteColumn", 0, 1, TRUE, {"01", "11", "21"}},
    {"DeleteColumn", 1, -1, TRUE, {"00", "10", "20"}},
    {"DeleteColumn", 0, -2, FALSE, kShapeBefore},
    {"SwapColumn", 0, 1, TRUE, {"01|00", "11|10", "21|20"}},
    {"CopyColToCol", 0, 1, TRUE, {"01|01", "11|11", "21|21"}},
    {"CopyColToCol", 1, 1, FALSE, kShapeBefore},
};

// A one-column grid of a type holding the texts; the order after a sort.
struct SortCase
{
    const char* name;
    SHORT type;
    std::vector<std::string> texts;
    int how;  // 0 OrderByCol, 1 OrderByColumn as string, 2 OrderByColumn as number
    BOOL inc;
    std::vector<std::string> sorted;
};

inline const SortCase kSortCases[] = {
    {"INT by type", DATATYPE_INT, {"10", "9", "", "100"}, 0, TRUE, {"", "9", "10", "100"}},
    {"STR by type", DATATYPE_STR, {"10", "9", "", "100"}, 0, TRUE, {"", "10", "100", "9"}},
    {"STR descending", DATATYPE_STR, {"10", "9", "", "100"}, 0, FALSE, {"9", "100", "10", ""}},
    {"bytes unsigned", DATATYPE_STR, {"乙", "b", "A", "甲"}, 1, TRUE, {"A", "b", "甲", "乙"}},
    {"FLOAT numbers", DATATYPE_FLOAT, {"2.5", "-1", "2.25"}, 2, TRUE, {"-1.000000", "2.250000", "2.500000"}},
    {"DATE as dates", DATATYPE_DATE, {"2003-08-19", "2003-01-05", "bad", "2002-12-31"}, 0, TRUE, {"bad", "2002-12-31", "2003-01-05", "2003-08-19"}},
    {"DATE descending", DATATYPE_DATE, {"2003-08-19", "", "2003-01-05"}, 2, FALSE, {"2003-08-19", "2003-01-05", ""}},
    {"INT mixed text", DATATYPE_INT, {"5", "-3", "0"}, 2, FALSE, {"5", "0", "-3"}},
};

// Each row: a description, the mode, and the ids (column 3) in the order
// the sort gives.
struct DescCase
{
    const char* desc;
    BOOL asString, inc;
    const char* order;
};

inline const DescCase kDescCases[] = {
    {"2,0", TRUE, TRUE, "DACB"},
    {"2,2", TRUE, TRUE, "ACDB"},
    {"", TRUE, TRUE, "BDAC"},
    {"1,", TRUE, TRUE, "CBAD"},
    {"9,1", TRUE, TRUE, "CBAD"},
    {"2,,1", TRUE, TRUE, "DACB"},
    {" 1", TRUE, TRUE, "CBAD"},
    {"3,1", TRUE, TRUE, "CBAD"},
    {"1", FALSE, TRUE, "CADB"},
    {"1", FALSE, FALSE, "BDAC"},
    {"x", TRUE, TRUE, "BDAC"},
};

}  // namespace gridtest
