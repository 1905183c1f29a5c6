// The common SQL dialect of SQLite and PostgreSQL as texts: the quoting
// helper, the date literal, date arithmetic, the column types a table
// description turns into, and the rule for lock names. No engine is linked.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "MxExport.h"

class COleDateTime;

namespace sqldialect {

enum class EngineKind : int { None = 0,
                              Sqlite = 1,
                              Postgres = 2 };

// The text as an SQL string literal: enclosed in ' with every ' doubled.
// GB18030 is safe to quote byte-wise: every byte of a multi-byte character
// is >= 0x30 after a lead byte >= 0x81, and 0x27 (') is never a trail byte,
// so a quote found is always a real quote. A NUL ends the text (what follows
// a NUL never reaches the statement); backslashes need nothing, both engines
// read them literally in standard strings.
MX_API std::string QuoteText(std::string_view text);
// The name as a quoted SQL identifier: enclosed in " with every " doubled,
// cut at a NUL, by the same byte-wise reasoning (0x22 is never a trail byte).
MX_API std::string QuoteIdentifier(std::string_view name);

// The length in characters of a text expression: LENGTH on both engines
// (SQL Server's LEN is no function of either). Codes are ASCII, so for them
// it is their byte count.
MX_API std::string TextLength(std::string_view expr);

// The exact sum of a money expression as a whole number of ten-thousandths
// (BIGINT), NULL when no value is there: MX_MONEYSUM(expr), an aggregate
// LocalSql gives both engines (SQLite adds each value rounded to four places
// as an integer; PostgreSQL adds its NUMERIC values, which are exact). A sum
// beyond the range of a 64-bit integer is an error, never a wrong figure.
MX_API std::string MoneySum(std::string_view expr);

// 'YYYY-MM-DD HH:MM:SS' with the quotes, the one form dates take in SQL;
// NULL for a date that is not valid.
MX_API std::string SqlDate(const COleDateTime& dt);

// An expression for the date expression plus a number of days, as a date
// text on SQLite and a timestamp on PostgreSQL.
MX_API std::string SqlAddDays(EngineKind engine, std::string_view dateExpr, int days);

// Order: ORDER BY on both engines sorts codes (ASCII digits and letters) in
// byte order: SQLite compares UTF-8 bytes, and databases created on
// PostgreSQL use the C collation. Chinese texts sort by Unicode code point on
// both, not in GB18030 (pinyin) order; where the system's text order matters
// for Chinese, sort in memory with mx::CompareNoCase.
//
// Column kinds of a table description, and the engine's column definition
// for one of them. Texts of length n hold at most n-1 bytes of the system
// code page (the layer enforces it) and compare without ASCII case: SQLite
// uses VARCHAR(n) COLLATE NOCASE, PostgreSQL citext with a length check.
// Money is NUMERIC(19,4) (SQLite values are rounded to 4 places by LocalSql);
// dates are TIMESTAMP on PostgreSQL and 'YYYY-MM-DD HH:MM:SS' texts on SQLite.
enum class ColKind : int { Integer,
                           SmallInt,
                           Flag,
                           Text,
                           Money,
                           Double,
                           Date,
                           Binary,
                           Identity };
struct ColumnDesc
{
    const char* name;
    ColKind kind;
    int length;  // Text only
};
MX_API std::string ColumnDDL(EngineKind engine, const ColumnDesc& col);
// "CREATE TABLE name (col, col, ...)" with the columns in the given order;
// cols may be NULL only when count is 0.
MX_API std::string CreateTableSQL(EngineKind engine, const char* table, const ColumnDesc* cols, int count);

// Longest lock name in bytes; the gateway's shared lock table holds names in
// fields of kLockNameMax + 1 bytes.
inline constexpr std::size_t kLockNameMax = 127;

// A table lock's name as every lock table keeps it: table names are
// identifiers, matched without letter case, so ASCII letters are folded to
// upper case (never a trail byte of a character), and the name is cut to
// kLockNameMax bytes without splitting a character. "Code" and "CODE" are
// one lock.
MX_API std::string LockName(std::string_view name);

// The names of a space-separated list, each as LockName gives it; runs of
// spaces are skipped. NULL is the empty list.
MX_API std::vector<std::string> LockNames(const char* list);

}  // namespace sqldialect
