// MX_MONEYSUM(expr), the exact money sum both engines give under one name: a
// whole number of ten-thousandths. SQLite gets it as an aggregate of the
// connection; on PostgreSQL, whose NUMERIC sums are exact, the call is
// rewritten to its built-in SUM scaled once per group, which costs the server
// no more than a plain SUM.
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "LocalSqlInt.h"
#include "LocalSqlLexInt.h"

namespace localsql {

namespace {

constexpr char kName[] = "MX_MONEYSUM";

// Whether the text holds the name in any letter case (a quick test before
// the statement is lexed).
bool MayHoldName(const std::string& sql)
{
    const std::size_t n = sizeof kName - 1;
    for (std::size_t i = 0; i + n <= sql.size(); ++i) {
        std::size_t k = 0;
        while (k < n && std::toupper(static_cast<unsigned char>(sql[i + k])) == kName[k])
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

// sql[from, to) with every call of the name rewritten.
std::string Rewrite(const std::string& sql, std::size_t from, std::size_t to)
{
    std::string out;
    std::size_t copied = from;
    CLexer lx{sql, from};
    std::size_t b, e;
    char prev = 0;
    while (lx.pos < to && lx.Next(b, e) && e <= to) {
        const bool call = prev != '.' && lx.Upper(b, e) == kName;
        prev = sql[b];
        if (!call)
            continue;
        CLexer peek = lx;
        std::size_t ob, oe;
        if (!peek.Next(ob, oe) || sql[ob] != '(')
            continue;
        // The argument runs to the parenthesis that closes the call.
        int depth = 1;
        std::size_t cb = 0, ce = 0;
        while (depth > 0 && peek.Next(cb, ce)) {
            if (sql[cb] == '(')
                ++depth;
            else if (sql[cb] == ')')
                --depth;
        }
        if (depth != 0 || ce > to)
            break;  // unbalanced: the engine reports the text as it stands
        out += sql.substr(copied, b - copied) + "CAST(SUM(" + Rewrite(sql, oe, cb) + ")*10000 AS BIGINT)";
        copied = ce;
        lx.pos = ce;
        prev = ')';
    }
    return out + sql.substr(copied, to - copied);
}

// The aggregate's state: the sum so far, whether a value came, and whether
// the sum left the 64-bit range.
struct MoneySum
{
    sqlite3_int64 sum;
    int seen;
    int overflow;
};

void MoneySumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* s = static_cast<MoneySum*>(sqlite3_aggregate_context(ctx, sizeof(MoneySum)));
    if (!s) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    sqlite3_int64 v = 0;
    switch (sqlite3_value_numeric_type(argv[0])) {
    case SQLITE_NULL: return;
    case SQLITE_INTEGER:
        if (__builtin_mul_overflow(sqlite3_value_int64(argv[0]), sqlite3_int64{10000}, &v))
            s->overflow = 1;
        break;
    case SQLITE_FLOAT: {
        // A money value is kept rounded to four places: times 10000 it lies
        // within far less than a half of its whole number.
        const double d = std::round(sqlite3_value_double(argv[0]) * 10000.0);
        if (std::fabs(d) < 9.2e18)
            v = static_cast<sqlite3_int64>(d);
        else
            s->overflow = 1;
        break;
    }
    default: break;  // a text that is no number adds nothing, as in SUM
    }
    s->seen = 1;
    if (__builtin_add_overflow(s->sum, v, &s->sum))
        s->overflow = 1;
}

void MoneySumFinal(sqlite3_context* ctx)
{
    const auto* s = static_cast<MoneySum*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->seen)
        sqlite3_result_null(ctx);
    else if (s->overflow)
        sqlite3_result_error(ctx, "integer overflow", -1);
    else
        sqlite3_result_int64(ctx, s->sum);
}

}  // namespace

bool MapMoneySum(const std::string& sql, std::string& out)
{
    if (!MayHoldName(sql))
        return false;
    out = Rewrite(sql, 0, sql.size());
    return out != sql;
}

int AddMoneySum(sqlite3* db)
{
    return sqlite3_create_function_v2(db, kName, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                                      MoneySumStep, MoneySumFinal, nullptr);
}

}  // namespace localsql
