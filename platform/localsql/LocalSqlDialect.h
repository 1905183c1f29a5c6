// The common SQL dialect of the two engines: the quoting helper, the date
// literal, date arithmetic, catalog look-ups in place of engine catalogs,
// the column types a table description turns into, and backup/restore.
#pragma once

#include <string>
#include <string_view>

#include "MxExport.h"

class COleDateTime;

namespace localsql {

class CSQLDB;

enum class EngineKind : int { None = 0, Sqlite = 1, Postgres = 2 };

// The text as an SQL string literal: enclosed in ' with every ' doubled.
// GB18030 is safe to quote byte-wise: every byte of a multi-byte character
// is >= 0x30 after a lead byte >= 0x81, and 0x27 (') is never a trail byte,
// so a quote found is always a real quote. A NUL ends the text (what follows
// a NUL never reaches the statement); backslashes need nothing, both engines
// read them literally in standard strings.
MX_API std::string QuoteText(std::string_view text);

// 'YYYY-MM-DD HH:MM:SS' with the quotes, the one form dates take in SQL;
// NULL for a date that is not valid.
MX_API std::string SqlDate(const COleDateTime& dt);

// An expression for the date expression plus a number of days, as a date
// text on SQLite and a timestamp on PostgreSQL.
MX_API std::string SqlAddDays(EngineKind engine, std::string_view dateExpr, int days);

// Table and column look-ups, matched without letter case; false when the
// database is not open.
MX_API bool TableExists(CSQLDB& db, const char* table);
MX_API bool ColumnExists(CSQLDB& db, const char* table, const char* column);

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
enum class ColKind : int { Integer, SmallInt, Flag, Text, Money, Double, Date, Binary, Identity };
struct ColumnDesc {
    const char* name;
    ColKind kind;
    int length;  // Text only
};
MX_API std::string ColumnDDL(EngineKind engine, const ColumnDesc& col);
// "CREATE TABLE name (col, col, ...)" with the columns in the given order.
MX_API std::string CreateTableSQL(EngineKind engine, const char* table, const ColumnDesc* cols, int count);

// Copies the open database into file (SQLite: an SQLite file through the
// online backup API; PostgreSQL: a pg_dump custom-format archive), or
// replaces its contents from such a file. 0 or a negative LSQL_E_ code.
MX_API int BackupDatabase(CSQLDB& db, const char* file);
MX_API int RestoreDatabase(CSQLDB& db, const char* file);

}  // namespace localsql
