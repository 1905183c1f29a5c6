// What the carry-forward into a new year works with inside the base module:
// query results as texts, the statement pieces it writes (money in the C
// locale with four places, dates through the one date literal, texts through
// the quoting helper), dates moved into the next year, and the fixed-asset
// records it copies column by column.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "MxWinTypes.h"

class CMqCwDB;

namespace newyear {

// The result of one query on the current database of the finance object.
struct CRows
{
    int cols = 0, rows = 0;
    std::vector<std::string> cells;
    std::vector<char> nulls;

    const std::string& At(int r, int c) const { return cells[static_cast<size_t>(r * cols + c)]; }
    bool IsNull(int r, int c) const { return nulls[static_cast<size_t>(r * cols + c)] != 0; }
    // A number cell; 0 for NULL or a text that is no number.
    double Num(int r, int c) const;
    LONG Long(int r, int c) const;
};

// Runs a query on the database's query connection; false when it fails.
bool Query(CMqCwDB& db, const std::string& sql, CRows& out);
// Runs a statement or a batch of statements separated by line breaks.
bool Execute(CMqCwDB& db, const std::string& sql);
// Names of the tables of the current database in lower case; false on failure.
bool TableNames(CMqCwDB& db, std::vector<std::string>& names);

// A number text as the engines read it: locale-free, whole or decimal.
double ParseNumber(const std::string& text);
// Money with four places, quantities with their significant digits, always
// in the C locale.
std::string MoneyText(double v);
std::string QuantityText(double v);
// A quoted text literal (CMqCwDB::SQLQuote).
std::string Quote(const std::string& text);
// The quoted literal of a day at midnight.
std::string DayLiteral(int year, int month, int day);
// The quoted literal of a date cell as it stands, time kept; empty for a
// cell that is no date.
std::string DateCellLiteral(const std::string& cell);
// The date of a date cell moved to the next year, time kept; the last day of
// a month stays its last day (28 February <-> 29 February). Empty for a cell
// that is no date.
std::string NextYearLiteral(const std::string& cell);

// A numeric column kind of the engines' ODBC numbering.
bool IsNumericType(int odbcType);

// One row of a table, held by column name in table order: what is read is
// written back, every column by its name. NULL cells are held as empty text
// or 0, as the base module's records hold them; a NULL date stays NULL.
class CRowImage
{
public:
    // Reads the column list of the table; false when it has none.
    bool Describe(CMqCwDB& db, const std::string& table);
    // The first row of "SELECT * FROM <table> WHERE <where>"; false when the
    // query fails or finds none.
    bool Load(CMqCwDB& db, const std::string& where);
    // The INSERT of the row with every column but skip.
    std::string InsertSql(const std::string& skip = std::string()) const;

    bool Has(const std::string& column) const { return Index(column) >= 0; }
    const std::vector<std::string>& Names() const { return m_names; }
    double GetNum(const std::string& column) const;
    std::string GetText(const std::string& column) const;
    void SetNum(const std::string& column, double v);
    void SetLong(const std::string& column, LONG v);

private:
    int Index(const std::string& column) const;

    std::string m_table;
    std::vector<std::string> m_names;
    std::vector<char> m_numeric;  // 1 a number, 2 a date (held as its literal), 0 a text
    std::vector<std::string> m_values;
};

// One version of a fixed-asset card (a row of AS_Cards), as the carry-forward
// copies it.
class CAssetsCard
{
public:
    // Loads the newest version of the card number; false when it has none.
    bool LoadByCardNum(CMqCwDB& db, const std::string& cardNum);
    // Writes the card into AS_Cards of the current database (a new version:
    // every column but sCardID, which the engine gives).
    bool Insert(CMqCwDB& db) const;

    LONG iOptType() const { return static_cast<LONG>(m_row.GetNum("iOptType")); }
    void Set(const char* column, LONG v) { m_row.SetLong(column, v); }

private:
    CRowImage m_row;
};

// The depreciation row of one asset (a row of AS_DeprTransactions), with its
// month slots 0 to 12.
class CDepreInfo
{
public:
    // The first row meeting the condition; false when there is none.
    bool Load(CMqCwDB& db, const std::string& where);
    bool Insert(CMqCwDB& db) const;

    // The value of a slot column ("dblDeprT", 5 -> dblDeprT5).
    double Get(const char* stem, int month) const;
    void Set(const char* stem, int month, double v);

private:
    CRowImage m_row;
};

}  // namespace newyear
