// The engine rules of a confined SQLite connection (see
// LocalSqlSqliteRulesInt.h): each rule is a row of a table below.
#include "LocalSqlSqliteRulesInt.h"

#include <sqlite3.h>

namespace localsql {
namespace {

bool Same(const char* a, const char* b) { return a && b && sqlite3_stricmp(a, b) == 0; }

// The functions a client statement may call: SQLite's own scalar, date,
// aggregate, window and mathematical functions that compute from their
// arguments, and the system's MX_MONEYSUM. Left out are those that reach the
// engine's internals or the machine (fts3_tokenizer hands out and takes
// native pointers; load_extension; the full-text, R-tree and JSON helpers
// the system never uses; the compile-option and source probes).
const char* const kFunctions[] = {
    // scalar
    "abs",
    "changes",
    "char",
    "coalesce",
    "format",
    "glob",
    "hex",
    "ifnull",
    "iif",
    "instr",
    "last_insert_rowid",
    "length",
    "like",
    "likelihood",
    "likely",
    "lower",
    "ltrim",
    "max",
    "min",
    "nullif",
    "printf",
    "quote",
    "random",
    "randomblob",
    "replace",
    "round",
    "rtrim",
    "sign",
    "soundex",
    "sqlite_version",
    "substr",
    "substring",
    "total_changes",
    "trim",
    "typeof",
    "unicode",
    "unlikely",
    "upper",
    "zeroblob",
    // date and time
    "date",
    "time",
    "datetime",
    "julianday",
    "strftime",
    "unixepoch",
    "current_date",
    "current_time",
    "current_timestamp",
    // aggregate
    "avg",
    "count",
    "group_concat",
    "sum",
    "total",
    // window
    "row_number",
    "rank",
    "dense_rank",
    "percent_rank",
    "cume_dist",
    "ntile",
    "lag",
    "lead",
    "first_value",
    "last_value",
    "nth_value",
    // mathematical
    "acos",
    "acosh",
    "asin",
    "asinh",
    "atan",
    "atan2",
    "atanh",
    "ceil",
    "ceiling",
    "cos",
    "cosh",
    "degrees",
    "exp",
    "floor",
    "ln",
    "log",
    "log10",
    "log2",
    "mod",
    "pi",
    "pow",
    "power",
    "radians",
    "sin",
    "sinh",
    "sqrt",
    "tan",
    "tanh",
    "trunc",
    // the system's own
    "mx_moneysum",
};

// The PRAGMAs a client statement may run: reading only. withArgument: the
// PRAGMA's argument names what to read (a table, an index, a row count),
// never a new value; without it any argument is a write and refused.
struct PragmaRule
{
    const char* name;
    bool withArgument;
};
const PragmaRule kPragmas[] = {
    {"table_info", true},
    {"table_xinfo", true},
    {"table_list", true},
    {"index_list", true},
    {"index_info", true},
    {"index_xinfo", true},
    {"foreign_key_list", true},
    {"integrity_check", true},
    {"quick_check", true},
    {"foreign_key_check", true},
    {"schema_version", false},
    {"user_version", false},
    {"application_id", false},
    {"data_version", false},
    {"journal_mode", false},
    {"locking_mode", false},
    {"page_size", false},
    {"page_count", false},
    {"freelist_count", false},
    {"encoding", false},
    {"foreign_keys", false},
    {"collation_list", false},
};

bool FunctionAllowed(const char* name)
{
    for (const char* f : kFunctions)
        if (Same(name, f))
            return true;
    return false;
}

bool PragmaAllowed(const char* name, const char* argument)
{
    for (const PragmaRule& p : kPragmas)
        if (Same(name, p.name))
            return p.withArgument || !argument;
    return false;
}

bool Guarded(const char* table, const SqliteRuleState& s)
{
    if (s.guarded)
        for (const auto& [t, column] : *s.guarded)
            if (Same(table, t.c_str()))
                return true;
    return false;
}

}  // namespace

int SqliteEngineRule(int action, const char* a1, const char* a2, const SqliteRuleState& state)
{
    switch (action) {
    case SQLITE_FUNCTION: return FunctionAllowed(a2) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_PRAGMA: return PragmaAllowed(a1, a2) ? SQLITE_OK : SQLITE_DENY;
    // Whatever the file argument is (a text, an expression, NULL), only the
    // temporary database of a plain VACUUM the engine itself attaches.
    case SQLITE_ATTACH: return state.stepping && a1 && !*a1 ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_DETACH: return SQLITE_DENY;
    // An index reads its table's columns as the statement sees them: on a
    // guarded table that is the blinded value, and the index would no longer
    // match the table once the real value is written.
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TEMP_INDEX: return Guarded(a2, state) ? SQLITE_DENY : SQLITE_OK;
    default: return SQLITE_OK;
    }
}

}  // namespace localsql
