// Prints what posting a book costs: an account set whose chart comes from the
// book's 8-digit account codes (levels 4-2-2, parents made), its vouchers
// entered unposted and audited, then posted period by period through the
// posting run in runs of at most 500 vouchers as the wizard takes them,
// against raw SQLite inserting the same header and line rows in one
// transaction, in the same run. The ratio is the figure; the same inserts
// into tables with the set's keys, in one transaction and committed every
// 500 headers, tell what of it the keys and the runs' commits take. Then the balance
// table's load over the same book (all accounts, months 1 to 12): with the
// last month still unposted and unposted vouchers included, then with
// everything posted, in this process and over HTTP to RelayServer, beside
// raw SQLite summing the same RegSub lines by account. Last the detail
// ledger of one account with about 100,000 posted lines (--detail-lines N):
// the window's fill, offscreen, through CMqCwDB with the gateway in this
// process, beside raw SQLite reading the same lines ordered by date, and its
// reads through the book data layer beside the reads it sent before that
// layer; each the best of three runs. With CORVENDA_TEST_PG set the detail
// ledger is measured again on PostgreSQL (its raw read the same select on the
// set's own connection) and the book is posted again there, beside plain
// INSERTs of the same rows on the same server. Never fails on time.
//
//   LedgerBench [BOOK.csv | --vouchers N] [--keep FOLDER] [--detail-lines N] [--idle-accounts N]
//
// A book line: voucher number, line number, date YYYY-MM-DD, account code
// (8 digits), debit flag 1/0, amount with 2 decimals. Without a book N
// vouchers (default 3000) are generated over the first three periods.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "BookBuilder.h"
#include "BookData.h"
#include "BooksShared.h"
#include "DetailDDetailDlg.h"
#include "CertificPostRun.h"
#include "CertificSql.h"
#include "DbTestSupport.h"
#include "GeneralLedgerFigures.h"
#include "LeftItemFigures.h"
#include "MqCwDB.h"
#include "MqCwTableAccess.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "SQLDB.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "UiApp.h"

namespace {

using namespace benchbook;
using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// "123.45" (at most two places) in 1/10000 units.
bool Amount(const std::string& s, std::int64_t& out)
{
    size_t i = 0;
    std::int64_t whole = 0;
    if (s.empty())
        return false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        if (whole > 100000000000LL)
            return false;
        whole = whole * 10 + (s[i] - '0');
    }
    if (i == 0)
        return false;
    int cents = 0, places = 0;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9' && places < 2; ++i, ++places)
            cents = cents * 10 + (s[i] - '0');
    if (i != s.size())
        return false;
    for (; places < 2; ++places)
        cents *= 10;
    out = whole * 10000 + cents * 100;
    return true;
}

bool ParseLine(const std::string& text, CBookLine& l, std::string& why)
{
    std::vector<std::string> f;
    size_t from = 0;
    for (;;) {
        const size_t comma = text.find(',', from);
        std::string cell = text.substr(from, comma - from);
        while (!cell.empty() && (cell.back() == '\r' || cell.back() == ' '))
            cell.pop_back();
        while (!cell.empty() && cell.front() == ' ')
            cell.erase(0, 1);
        f.push_back(cell);
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    if (f.size() != 6) {
        why = "six fields expected";
        return false;
    }
    auto number = [](const std::string& s, int& v) {
        if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
            return false;
        v = std::atoi(s.c_str());
        return true;
    };
    if (!number(f[0], l.nVoucher) || !number(f[1], l.nLine)) {
        why = "voucher and line numbers are digits";
        return false;
    }
    if (f[2].size() != 10 || f[2][4] != '-' || f[2][7] != '-' || !number(f[2].substr(0, 4), l.y) ||
        !number(f[2].substr(5, 2), l.m) || !number(f[2].substr(8, 2), l.d) ||
        COleDateTime(l.y, l.m, l.d, 0, 0, 0).GetStatus() != COleDateTime::valid) {
        why = "a date YYYY-MM-DD";
        return false;
    }
    if (f[3].size() != 8 || f[3].find_first_not_of("0123456789") != std::string::npos) {
        why = "an account code of 8 digits";
        return false;
    }
    l.sCode = f[3];
    if (f[4] != "1" && f[4] != "0") {
        why = "a debit flag 1 or 0";
        return false;
    }
    l.bDebit = f[4] == "1";
    if (!Amount(f[5], l.mMoney)) {
        why = "an amount with at most 2 decimals";
        return false;
    }
    return true;
}

// The posted headers and lines of set as rows of texts (NULL as "").
std::vector<std::vector<std::string>> PostedRows(basetest::CAccountSet& set, const char* sql)
{
    char** cells = nullptr;
    int cols = 0, count = 0;
    std::vector<std::vector<std::string>> out;
    if (set.Year().GetData(sql, cells, cols, count) == 0)
        for (int r = 0; r < count; ++r) {
            out.emplace_back();
            for (int c = 0; c < cols; ++c)
                out.back().emplace_back(cells[r * cols + c] ? cells[r * cols + c] : "");
        }
    if (cells)
        set.Year().ReleaseBuffer(cells, cols, count);
    return out;
}

// Raw SQLite: the posted headers and lines written again into a scratch
// database, prepared statements. The plain shape has the same columns, no
// keys and one transaction. With keys the tables are made from the set's own
// definitions of RegMain and RegSub with their indexes; committed per run,
// every 500 headers and their lines are a transaction of their own, as the
// posting's runs are. Together they tell how much of posting's factor the
// tables' keys and the runs' commits take.
struct CRawShape
{
    bool bKeys = false;
    size_t nRun = 0;  // headers a transaction, 0 for one transaction
};

// The posted headers and lines, both in tie-id order, read once for every shape.
struct CPostedBook
{
    std::vector<std::vector<std::string>> heads, lines;
};

CPostedBook PostedBook(basetest::CAccountSet& set)
{
    return {PostedRows(set, "SELECT * FROM RegMain WHERE byPeroid > 0 ORDER BY lTieId"),
            PostedRows(set, "SELECT s.* FROM RegSub s, RegMain h WHERE s.lTieId = h.lTieId AND h.byPeroid > 0 ORDER BY "
                            "s.lTieId, s.nRow")};
}

double RawInserts(basetest::CAccountSet& set, const CPostedBook& book, const std::string& folder, CRawShape shape = {})
{
    const auto& heads = book.heads;
    const auto& lines = book.lines;
    // The set's definitions, each table named as the scratch table.
    std::vector<std::string> keyed;
    if (shape.bKeys)
        for (const auto& [table, scratch] : {std::pair{"RegMain", "h"}, std::pair{"RegSub", "l"}})
            for (const auto& r : PostedRows(set, (std::string("SELECT sql FROM sqlite_master WHERE tbl_name = '") +
                                                  table + "' AND sql IS NOT NULL ORDER BY type = 'index'")
                                                     .c_str())) {
                std::string sql = r.at(0);
                const size_t at = sql.find(std::string(" ") + table + " (");
                if (at == std::string::npos)
                    return -1;
                sql.replace(at + 1, std::strlen(table), scratch);
                keyed.push_back(sql);
            }
    const std::string file = folder + "/raw.db";
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
        return -1;
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    auto insert = [](const char* name, size_t cols) {
        std::string ins = std::string("INSERT INTO ") + name + " VALUES (";
        for (size_t c = 0; c < cols; ++c)
            ins += c ? ", ?" : "?";
        return ins + ")";
    };
    auto table = [&](const char* name, size_t cols) {
        std::string sql = std::string("CREATE TABLE ") + name + " (";
        for (size_t c = 0; c < cols; ++c)
            sql += (c ? ", c" : "c") + std::to_string(c);
        sqlite3_exec(db, (sql + ")").c_str(), nullptr, nullptr, nullptr);
    };
    const size_t headCols = heads.empty() ? 12 : heads[0].size(), lineCols = lines.empty() ? 23 : lines[0].size();
    if (shape.bKeys) {
        for (const std::string& sql : keyed)
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                sqlite3_close(db);
                return -1;
            }
    } else {
        table("h", headCols);
        table("l", lineCols);
    }
    sqlite3_stmt* insHead = nullptr;
    sqlite3_stmt* insLine = nullptr;
    sqlite3_prepare_v2(db, insert("h", headCols).c_str(), -1, &insHead, nullptr);
    sqlite3_prepare_v2(db, insert("l", lineCols).c_str(), -1, &insLine, nullptr);
    auto put = [](sqlite3_stmt* st, const std::vector<std::string>& r) {
        for (size_t c = 0; c < r.size(); ++c)
            sqlite3_bind_text(st, static_cast<int>(c + 1), r[c].c_str(), -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    };
    const size_t run = shape.nRun ? shape.nRun : heads.size() + 1;
    const auto t0 = Clock::now();
    size_t next = 0;  // the first line not written
    for (size_t from = 0; from < std::max<size_t>(heads.size(), 1); from += run) {
        const size_t to = std::min(heads.size(), from + run);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (size_t i = from; i < to; ++i)
            put(insHead, heads[i]);
        // The lines of the run's headers: both are in tie-id order.
        const std::string last = to > from ? heads[to - 1].at(1) : std::string();
        const long long lastTie = last.empty() ? 0 : std::atoll(last.c_str());
        while (next < lines.size() && (to == heads.size() || std::atoll(lines[next].at(1).c_str()) <= lastTie))
            put(insLine, lines[next++]);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    const double ms = Ms(t0);
    sqlite3_finalize(insHead);
    sqlite3_finalize(insLine);
    sqlite3_close(db);
    std::filesystem::remove(file);
    return ms;
}

// Plain PostgreSQL: the posted headers and lines written again into scratch
// tables of the same columns (texts, no keys) on the set's own connection,
// 500 rows to an INSERT, one transaction; -1 when a statement fails.
double RawPostgresInserts(basetest::CAccountSet& set)
{
    const auto heads = PostedRows(set, "SELECT * FROM RegMain WHERE byPeroid > 0");
    const auto lines =
        PostedRows(set, "SELECT s.* FROM RegSub s, RegMain h WHERE s.lTieId = h.lTieId AND h.byPeroid > 0");
    localsql::CSQLDB& y = set.Year();
    auto exec = [&y](const std::string& sql) { return y.ExecuteSQL(sql.c_str()) == 0; };
    auto table = [&](const char* name, size_t cols) {
        std::string sql = std::string("CREATE TABLE ") + name + " (";
        for (size_t c = 0; c < cols; ++c)
            sql += (c ? ", c" : "c") + std::to_string(c) + " TEXT";
        return exec(std::string("DROP TABLE IF EXISTS ") + name) && exec(sql + ")");
    };
    if (!table("rawh", heads.empty() ? 12 : heads[0].size()) || !table("rawl", lines.empty() ? 23 : lines[0].size()))
        return -1;
    bool ok = true;
    const auto t0 = Clock::now();
    ok = exec("BEGIN");
    for (const auto& [name, data] : {std::pair{"rawh", &heads}, std::pair{"rawl", &lines}}) {
        std::string sql;
        size_t n = 0;
        for (const auto& r : *data) {
            sql += sql.empty() ? std::string("INSERT INTO ") + name + " VALUES (" : std::string(", (");
            for (size_t c = 0; c < r.size(); ++c) {
                std::string v;
                for (char ch : r[c])
                    v += ch == '\'' ? std::string("''") : std::string(1, ch);
                sql += (c ? ", '" : "'") + v + "'";
            }
            sql += ")";
            if (++n == 500) {
                ok = ok && exec(sql);
                sql.clear();
                n = 0;
            }
        }
        if (!sql.empty())
            ok = ok && exec(sql);
    }
    ok = exec(ok ? "COMMIT" : "ROLLBACK") && ok;
    const double ms = Ms(t0);
    exec("DROP TABLE rawh");
    exec("DROP TABLE rawl");
    return ok ? ms : -1;
}

// The same book posted on PostgreSQL as on SQLite, beside plain inserts of
// the same rows on the same server.
void PostgresPosting(const std::vector<CBookLine>& book, int idle)
{
    basetest::CAccountSet set;
    set.WithoutOpenings();
    std::map<std::string, LONG> ids;
    CEntered entered;
    if (!set.Create(localsql::EngineKind::Postgres, basetest::CAccountSet::GatewayFolder(), book[0].y) ||
        !MakeChart(set, book, ids, idle) || !Enter(set, book, ids, entered)) {
        std::printf("PostgreSQL: the account set could not be made\n");
        return;
    }
    CSQLDB conn;
    if (conn.Open(set.YearName().c_str(), "", "", set.YearOptions().c_str()) != 0) {
        std::printf("PostgreSQL open: %s\n", conn.GetErrorInfo());
        return;
    }
    CMqCwDB db;
    benchbook::CPosted posting;
    for (const auto& [period, ties] : entered.byPeriod)
        if (!benchbook::PostPeriod(set, conn, db, period, ties, posting))
            return;
    conn.Close();
    const double rawMs = RawPostgresInserts(set);
    std::printf("PostgreSQL  %zu vouchers, %zu lines, %zu accounts, %d runs  posting %9.1f ms  raw inserts %8.1f ms  "
                "ratio %.1f\n",
                posting.vouchers, entered.lines, ids.size(), posting.runs, posting.ms, rawMs,
                rawMs > 0 ? posting.ms / rawMs : 0.0);
    std::printf("  %s\n", benchbook::RunFigures(posting).c_str());
}

// Raw SQLite's sums of the posted lines by account over the book's file.
double RawSums(const std::string& file, size_t& groups)
{
    sqlite3* db = nullptr;
    groups = 0;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
        return -1;
    sqlite3_stmt* st = nullptr;
    const auto t0 = Clock::now();
    sqlite3_prepare_v2(db,
                       "SELECT lCodeId, SUM(CASE WHEN bDirect = 1 THEN mMoney ELSE 0 END), SUM(CASE WHEN bDirect = 0 "
                       "THEN mMoney ELSE 0 END), SUM(dAmount), SUM(mForeign) FROM RegSub WHERE bBegin = 0 GROUP BY "
                       "lCodeId",
                       -1, &st, nullptr);
    double sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        sink += sqlite3_column_double(st, 1);
        ++groups;
    }
    sqlite3_finalize(st);
    const double ms = Ms(t0);
    sqlite3_close(db);
    return sink < 0 ? -ms : ms;
}

// The balance table's figures of the whole chart, months 1 to 12, on the
// logged-in set; the rows computed, or -1 when the load fails.
double LeftItemLoad(bool bUnposted, size_t& rows)
{
    mx::books::CLeftItemQuery q;
    q.strFirstCode = "0";
    q.strLastCode = "9999999999";
    q.nBeginGrade = 1;
    q.nEndGrade = 3;
    q.bUnReg = bUnposted ? TRUE : FALSE;
    std::vector<mx::books::CLeftItemRow> out;
    const auto t0 = Clock::now();
    const mx::books::ELeftItemLoad r = mx::books::LoadLeftItemRows(q, g_lpszMqZwDBName, out);
    const double ms = Ms(t0);
    rows = out.size();
    return r == mx::books::ELeftItemLoad::Done ? ms : -1;
}

// The general ledger of one account over the year; -1 when it fails.
double GeneralLedgerLoad(LONG lCodeId, bool bUnposted, size_t& rows)
{
    mx::books::CGeneralLedgerQuery q;
    q.lCodeId = lCodeId;
    q.nYear = g_tmLogonTime.wYear;
    q.bUnReg = bUnposted ? TRUE : FALSE;
    mx::books::CGeneralLedger out;
    const auto t0 = Clock::now();
    const mx::books::ELedgerResult r = mx::books::ComputeGeneralLedger(q, out);
    const double ms = Ms(t0);
    rows = out.rows.size();
    return r == mx::books::ELedgerResult::Ok ? ms : -1;
}

// The account with the most posted lines and their count, by raw SQLite.
LONG BusiestAccount(const std::string& file, long long& lines, double& ms)
{
    sqlite3* db = nullptr;
    LONG id = 0;
    lines = 0;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
        return 0;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT lCodeId, COUNT(*) FROM RegSub WHERE bBegin = 0 GROUP BY lCodeId ORDER BY 2 DESC LIMIT 1",
                       -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW) {
        id = sqlite3_column_int(st, 0);
        lines = sqlite3_column_int64(st, 1);
    }
    sqlite3_finalize(st);
    // Raw SQLite's monthly sums of that account's lines, the ledger's baseline.
    sqlite3_prepare_v2(db,
                       "SELECT h.byPeroid, SUM(CASE WHEN s.bDirect = 1 THEN s.mMoney ELSE 0 END), SUM(CASE WHEN "
                       "s.bDirect = 0 THEN s.mMoney ELSE 0 END) FROM RegSub s JOIN RegMain h ON h.lTieId = s.lTieId "
                       "WHERE s.lCodeId = ? AND s.bBegin = 0 GROUP BY h.byPeroid",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, id);
    const auto t0 = Clock::now();
    while (sqlite3_step(st) == SQLITE_ROW) {
    }
    ms = Ms(t0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return id;
}


// Raw SQLite reading the rows of a select on the file, every cell touched;
// lId, when not 0, bound to its one parameter.
double RawSqliteRows(const std::string& file, const char* sql, LONG lId, long long& lines)
{
    sqlite3* db = nullptr;
    lines = 0;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
        return -1;
    sqlite3_stmt* st = nullptr;
    const auto t0 = Clock::now();
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (lId)
        sqlite3_bind_int(st, 1, lId);
    double sink = 0;
    const int cols = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < cols; ++c)
            sink += static_cast<double>(sqlite3_column_bytes(st, c));
        ++lines;
    }
    sqlite3_finalize(st);
    const double ms = Ms(t0);
    sqlite3_close(db);
    return sink < 0 ? -ms : ms;
}

// Raw SQLite reading one account's posted lines with their headers, ordered
// by date, every cell touched.
double RawDetailLines(const std::string& file, LONG lCodeId, long long& lines)
{
    return RawSqliteRows(file,
                         "SELECT h.dtBill, h.sSign, h.lRegId, s.sDigest, s.bDirect, s.mMoney, s.dAmount, s.mForeign, "
                         "s.dFrat FROM RegSub s JOIN RegMain h ON h.lTieId = s.lTieId WHERE s.lCodeId = ? AND "
                         "h.byFlag = 0 AND h.byPeroid BETWEEN 1 AND 12 ORDER BY h.dtBill, h.sSign, h.lRegId",
                         lCodeId, lines);
}

// The same select on PostgreSQL through the set's own connection (no
// gateway), every cell touched.
const char* const kRawDetailSql =
    "SELECT h.dtBill, h.sSign, h.lRegId, s.sDigest, s.bDirect, s.mMoney, s.dAmount, s.mForeign, "
    "s.dFrat FROM RegSub s JOIN RegMain h ON h.lTieId = s.lTieId WHERE s.lCodeId = %ld AND "
    "h.byFlag = 0 AND h.byPeroid BETWEEN 1 AND 12 ORDER BY h.dtBill, h.sSign, h.lRegId";
double RawDetailLinesOn(localsql::CSQLDB& y, LONG lCodeId, long long& lines)
{
    char sql[512];
    std::snprintf(sql, sizeof sql, kRawDetailSql, static_cast<long>(lCodeId));
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const auto t0 = Clock::now();
    if (y.GetData(sql, cells, cols, rows) != 0)
        return -1;
    double sink = 0;
    for (int i = 0; i < rows * cols; ++i)
        sink += cells[i] ? static_cast<double>(std::strlen(cells[i])) : 0.0;
    y.ReleaseBuffer(cells, cols, rows);
    const double ms = Ms(t0);
    lines = rows;
    return sink < 0 ? -ms : ms;
}

// Raw reading of every posted line of the year with its header, ordered by
// date, every cell touched: SQLite on the file, PostgreSQL on the set's own
// connection.
const char* const kRawYearSql =
    "SELECT s.lCodeId, h.dtBill, h.sSign, h.lRegId, s.sDigest, s.bDirect, s.mMoney, s.dAmount, s.mForeign, "
    "s.dFrat FROM RegSub s JOIN RegMain h ON h.lTieId = s.lTieId WHERE h.byFlag = 0 AND h.byPeroid BETWEEN 1 AND "
    "12 ORDER BY h.dtBill, h.sSign, h.lRegId";
double RawYearLines(const std::string& file, localsql::CSQLDB* pg, long long& lines)
{
    lines = 0;
    double sink = 0;
    if (pg) {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const auto t0 = Clock::now();
        if (pg->GetData(kRawYearSql, cells, cols, rows) != 0)
            return -1;
        for (int i = 0; i < rows * cols; ++i)
            sink += cells[i] ? static_cast<double>(std::strlen(cells[i])) : 0.0;
        pg->ReleaseBuffer(cells, cols, rows);
        lines = rows;
        const double ms = Ms(t0);
        return sink < 0 ? -ms : ms;
    }
    return RawSqliteRows(file, kRawYearSql, 0, lines);
}

// The detail ledger's reads of one account before the book data layer, as
// it sent and parsed them: the account, its chart under the code twice
// (order, then sides), its AccSum rows, then per voucher table the headers
// into texts and a map by lTieId and the lines by an IN subquery into texts
// and line records; posted only. The lines read, or -1 when a read fails.
struct COldLine
{
    LONG lTieId = 0, lCodeId = 0;
    bool bDebit = true;
    int nPeriod = 0;
    CURRENCY mMoney{}, mFgn{};
    double dAmt = 0, dRate = 0;
    CString strDigest, strDate, strVoucher;
};
bool OldRead(const CString& sql, std::vector<std::vector<std::string>>& out, int nCols)
{
    out.clear();
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const int rc = g_pDB->QRYGetData(sql, cells, cols, rows);
    const bool ok = rc == 0 && (rows == 0 || (cells && cols >= nCols));
    for (int r = 0; ok && r < rows; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < nCols; ++c)
            row.emplace_back(cells[r * cols + c] ? cells[r * cols + c] : "");
        out.push_back(std::move(row));
    }
    g_pDB->QRYReleaseBuffer(cells, cols, rows);
    return ok;
}
long long DetailReadsOldRoad(LONG account)
{
    _CodeInfo** codes = nullptr;
    LONG n = 0;
    CString where;
    where.Format("lId = %d", static_cast<int>(account));
    if (g_pDB->Code_GetInfo(codes, n, where) != 0 || n < 1) {
        g_pDB->Code_ReleaseAllBuffer();
        return -1;
    }
    const CString like = CMqCwDB::SQLLikePrefix(codes[0]->sCode);
    g_pDB->Code_ReleaseAllBuffer();
    for (const char* order : {" ORDER BY sCode", ""}) {
        g_pDB->Code_GetInfo(codes, n, "sCode LIKE " + like + order);
        g_pDB->Code_ReleaseAllBuffer();
    }
    const CString ids = "SELECT lId FROM Code WHERE sCode LIKE " + like;
    _AccSumInfo** sums = nullptr;
    g_pDB->AccSum_GetInfo(sums, n, "lCodeId IN (" + ids + ") ORDER BY lCodeId, byPeroid");
    g_pDB->AccSum_ReleaseAllBuffer();
    const CString filter = "byPeroid BETWEEN 1 AND 12 AND byFlag = 0";
    std::vector<std::vector<std::string>> rows;
    if (!OldRead("SELECT lTieId, dtBill, sSign, lRegId, byPeroid FROM RegMain WHERE " + filter, rows, 5))
        return -1;
    struct CHeader
    {
        CString strDate, strVoucher;
        int nPeriod = 0;
    };
    std::map<LONG, CHeader> headers;
    for (const auto& r : rows) {
        CHeader h;
        h.strDate = r[1].substr(0, 10).c_str();
        h.strVoucher.Format("%s-%04d", r[2].c_str(), std::atoi(r[3].c_str()));
        h.nPeriod = std::atoi(r[4].c_str());
        headers[std::atol(r[0].c_str())] = h;
    }
    if (!OldRead("SELECT lTieId, lCodeId, bDirect, mMoney, sDigest, dAmount, mForeign, dFrat FROM RegSub WHERE "
                 "lTieId IN (SELECT lTieId FROM RegMain WHERE " +
                     filter + ") AND lCodeId IN (" + ids + ") ORDER BY lTieId, nRow, lId",
                 rows, 8))
        return -1;
    std::vector<COldLine> lines;
    for (const auto& r : rows) {
        const auto h = headers.find(std::atol(r[0].c_str()));
        if (h == headers.end())
            continue;
        COldLine l;
        l.lTieId = h->first;
        l.lCodeId = std::atol(r[1].c_str());
        l.bDebit = std::atoi(r[2].c_str()) != 0;
        l.nPeriod = h->second.nPeriod;
        l.mMoney = mx::books::BookMoneyText(r[3].c_str());
        l.strDigest = r[4].c_str();
        l.dAmt = std::strtod(r[5].c_str(), nullptr);
        l.mFgn = mx::books::BookMoneyText(r[6].c_str());
        l.dRate = std::strtod(r[7].c_str(), nullptr);
        l.strDate = h->second.strDate;
        l.strVoucher = h->second.strVoucher;
        lines.push_back(l);
    }
    return static_cast<long long>(lines.size());
}

// The same reads through the book data layer: the account, its chart under
// the code, its AccSum rows, its lines with their headers as line records.
// The lines read, or -1 when a read fails.
long long DetailReadsLayer(LONG account)
{
    const mx::books::CBookData db(g_pDB);
    mx::books::CBookAccount self;
    std::vector<mx::books::CBookAccount> chart;
    std::vector<mx::books::CBookSum> sums;
    std::vector<mx::books::CBookLine> lines;
    mx::books::CSumFilter s;
    mx::books::CLineFilter l;
    if (db.Account(account, self) != mx::books::CBookData::EFound::Found || !db.Chart(chart, self.strCode))
        return -1;
    s.accounts = l.accounts = mx::books::CBookIds::Under(self.strCode);
    l.nLast = 12;
    l.order = mx::books::ELineOrder::VoucherRow;
    if (!db.Sums(s, sums) || !db.Lines(l, lines))
        return -1;
    return static_cast<long long>(lines.size());
}

// A set of its own whose account 1122 carries n posted lines over the year
// (vouchers of two lines against 6001, written as posted rows in one
// transaction), then the detail ledger window's fill of that account
// against raw SQLite reading the same lines.
void DetailLedgerFigures(const std::string& folder, int n, localsql::EngineKind engine)
{
    const bool pg = engine == localsql::EngineKind::Postgres;
    basetest::CAccountSet set;
    if (!set.Create(engine, folder, 2003, 1)) {
        std::printf("detail ledger: the account set could not be made\n");
        return;
    }
    const LONG account = std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '1122'").c_str());
    const LONG other = std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '6001'").c_str());
    localsql::CSQLDB& y = set.Year();
    y.ExecuteSQL("BEGIN");
    const LONG base = 100000;
    std::string heads, lines;
    auto flush = [&]() {
        if (!heads.empty())
            y.ExecuteSQL(("INSERT INTO RegMain (lId, lTieId, lRegId, byPeroid, dtBill, nDocu, sSign, lUBill, lUCheck, "
                          "lUBook, byFlag, sFlag) VALUES " +
                          heads)
                             .c_str());
        if (!lines.empty())
            y.ExecuteSQL(("INSERT INTO RegSub (lId, lTieId, nRow, lCodeId, bDirect, mMoney, sDigest, dAmount, "
                          "mForeign, dFrat, byFlag, bBegin) VALUES " +
                          lines)
                             .c_str());
        heads.clear();
        lines.clear();
    };
    for (int i = 0; i < n; ++i) {
        const LONG tie = base + i;
        const int month = 1 + i * 12 / n;
        const int day = 1 + (i % 28);
        char h[256], l[512];
        std::snprintf(h, sizeof h, "%s(%ld, %ld, %d, %d, '2003-%02d-%02d 00:00:00', 0, '记', 1, 1, 1, 0, '')",
                      heads.empty() ? "" : ", ", static_cast<long>(tie), static_cast<long>(tie), 1 + i % 9000,
                      month, month, day);
        const bool debit = i % 3 != 0;
        std::snprintf(l, sizeof l,
                      "%s(%ld, %ld, 1, %ld, %d, %d.%02d, '货款', 0, 0, 0, 0, 0), (%ld, %ld, 2, %ld, %d, %d.%02d, "
                      "'货款', 0, 0, 0, 0, 0)",
                      lines.empty() ? "" : ", ", static_cast<long>(2 * tie), static_cast<long>(tie),
                      static_cast<long>(account), debit ? 1 : 0, 1 + i % 500, i % 100, static_cast<long>(2 * tie + 1),
                      static_cast<long>(tie), static_cast<long>(other), debit ? 0 : 1, 1 + i % 500, i % 100);
        heads += h;
        lines += l;
        if (i % 500 == 499)
            flush();
    }
    flush();
    y.ExecuteSQL("COMMIT");
    std::string why;
    if (!set.LogIn(basetest::CLogIn(), why)) {
        std::printf("detail ledger: login: %s\n", why.c_str());
        return;
    }
    mx::ui::InitApplication();
    SheetRegisterControlWindows();
    mx::books::CDetailLedgerCall call;
    call.nCurCode = mx::books::DetailAccountPosition("1122");
    call.nBeginMonth = 1, call.nEndMonth = 1;
    CDetailDDetailDlg* w = CDetailDDetailDlg::ShowAccount(call);
    if (!w) {
        std::printf("detail ledger: the window could not be made\n");
        set.LogOut();
        return;
    }
    w->m_nEndMonth = 12;
    // Each figure the best of three runs: the machine is shared.
    constexpr int kBest = 3;
    double fillMs = 1e300, figuresMs = 1e300, rawMs = 1e300;
    for (int k = 0; k < kBest; ++k) {
        const auto t0 = Clock::now();
        w->RefreshDisplay();
        fillMs = std::min(fillMs, Ms(t0));
    }
    const int rows = w->m_nLastRow - 2;
    size_t shownLines = 0;
    for (const auto& r : w->m_book.rows)
        shownLines += r.kind == mx::books::EBookRow::Line ? 1 : 0;
    mx::books::CDetailLedgerQuery q;
    q.lCodeId = account, q.nStartMonth = 1, q.nEndMonth = 12;
    mx::books::CDetailLedger book;
    for (int k = 0; k < kBest; ++k) {
        const auto t1 = Clock::now();
        mx::books::ComputeDetailLedger(q, book);
        figuresMs = std::min(figuresMs, Ms(t1));
    }
    // The reads alone, the road before the book data layer and the layer's,
    // each the mean of three runs.
    double oldMs = 0, layerMs = 0;
    long long oldLines = 0, layerLines = 0;
    for (int k = 0; k < 3; ++k) {
        const auto t2 = Clock::now();
        oldLines = DetailReadsOldRoad(account);
        oldMs += Ms(t2) / 3;
        const auto t3 = Clock::now();
        layerLines = DetailReadsLayer(account);
        layerMs += Ms(t3) / 3;
    }
    // The batch print's detail books of every account of the chart, posted
    // lines in date order: each book read on its own, and the batch's reads.
    std::vector<LONG> every;
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        if (y.GetData("SELECT lId FROM Code WHERE lId > 0 ORDER BY sCode", cells, cols, rows) == 0)
            for (int r = 0; r < rows; ++r)
                every.push_back(std::atol(cells[r * cols] ? cells[r * cols] : "0"));
        y.ReleaseBuffer(cells, cols, rows);
    }
    double aloneMs = 1e300, batchMs = 1e300;
    size_t aloneRows = 0, batchRows = 0;
    mx::books::CDetailLedger each;
    for (int k = 0; k < kBest; ++k) {
        const auto t4 = Clock::now();
        aloneRows = 0;
        for (LONG id : every) {
            mx::books::CDetailLedgerQuery one = q;
            one.lCodeId = id;
            mx::books::ComputeDetailLedger(one, each);
            aloneRows += each.rows.size();
        }
        aloneMs = std::min(aloneMs, Ms(t4));
        const auto t5 = Clock::now();
        batchRows = 0;
        mx::books::CDetailLedgerBatch batch(q, every);
        for (LONG id : every) {
            batch.Compute(id, each);
            batchRows += each.rows.size();
        }
        batchMs = std::min(batchMs, Ms(t5));
    }
    w->DestroyWindow();
    set.LogOut();
    long long yearLines = 0;
    double yearMs = 1e300;
    for (int k = 0; k < kBest; ++k)
        yearMs = std::min(yearMs, RawYearLines(folder + "/" + set.YearName() + ".db", pg ? &y : nullptr, yearLines));
    long long rawLines = 0;
    for (int k = 0; k < kBest; ++k)
        rawMs = std::min(rawMs, pg ? RawDetailLinesOn(set.Year(), account, rawLines)
                                   : RawDetailLines(folder + "/" + set.YearName() + ".db", account, rawLines));
    std::printf("%s\n", pg ? "PostgreSQL, the same detail ledger:" : "SQLite, the detail ledger:");
    std::printf("raw %s lines of one account ordered by date   %9.1f ms  (%lld lines)\n", pg ? "PostgreSQL" : "SQLite",
                rawMs, rawLines);
    std::printf("detail ledger reads, before the book data layer %9.1f ms  (6 queries, %lld lines)\n", oldMs, oldLines);
    std::printf("detail ledger reads, CBookData                 %9.1f ms  ratio %.2f  (4 queries, %lld lines)\n",
                layerMs, oldMs > 0 ? layerMs / oldMs : 0.0, layerLines);
    std::printf("detail ledger figures, in-process               %9.1f ms  ratio %.2f  (%zu rows)\n", figuresMs,
                rawMs > 0 ? figuresMs / rawMs : 0.0, book.rows.size());
    std::printf("detail ledger window fill, offscreen, in-process %9.1f ms  ratio %.2f  (%d sheet rows, %zu lines)\n",
                fillMs, rawMs > 0 ? fillMs / rawMs : 0.0, rows, shownLines);
    // What the window adds to the figures: its sheet writes and formats.
    std::printf("detail ledger window's sheet (fill less figures)   %9.1f ms  ratio %.2f\n", fillMs - figuresMs,
                rawMs > 0 ? (fillMs - figuresMs) / rawMs : 0.0);
    std::printf("raw %s lines of the year ordered by date        %9.1f ms  (%lld lines)\n", pg ? "PostgreSQL" : "SQLite",
                yearMs, yearLines);
    std::printf("detail books of every account, each read alone %9.1f ms  ratio %.2f  (%zu accounts, %zu rows)\n",
                aloneMs, yearMs > 0 ? aloneMs / yearMs : 0.0, every.size(), aloneRows);
    std::printf("detail books of every account, as a batch      %9.1f ms  ratio %.2f  (%zu rows)\n", batchMs,
                yearMs > 0 ? batchMs / yearMs : 0.0, batchRows);
}

// The database file from copied whole to the file to (replaced), through
// SQLite's online backup: the log's committed pages with it.
bool CopyDatabase(const std::string& from, const std::string& to)
{
    std::filesystem::remove(to);
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    bool ok = sqlite3_open_v2(from.c_str(), &src, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_open(to.c_str(), &dst) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
        ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(b) == SQLITE_OK && ok;
    }
    sqlite3_close(src);
    sqlite3_close(dst);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    basetest::UseOwnSettings("ledgerbench");  // never the machine's settings and data folder
    std::string bookFile, keep;
    int vouchers = 3000;
    int detailLines = 100000;
    int idle = 0;  // accounts of the chart no line uses
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--vouchers" && i + 1 < argc)
            vouchers = std::atoi(argv[++i]);
        else if (a == "--detail-lines" && i + 1 < argc)
            detailLines = std::atoi(argv[++i]);
        else if (a == "--keep" && i + 1 < argc)
            keep = argv[++i];
        else if (a == "--idle-accounts" && i + 1 < argc)
            idle = std::atoi(argv[++i]);
        else if (!a.empty() && a[0] != '-')
            bookFile = a;
        else {
            std::printf("usage: LedgerBench [BOOK.csv | --vouchers N] [--keep FOLDER] [--detail-lines N] "
                        "[--idle-accounts N]\n");
            return 2;
        }
    }
    if (vouchers < 1 || vouchers > 1000000) {
        std::printf("--vouchers takes 1 to 1000000\n");
        return 2;
    }
    std::vector<CBookLine> book;
    if (!bookFile.empty()) {
        std::ifstream in(bookFile);
        if (!in) {
            std::printf("%s: cannot be read\n", bookFile.c_str());
            return 1;
        }
        std::string text;
        for (int n = 1; std::getline(in, text); ++n) {
            if (text.empty() || text == "\r")
                continue;
            CBookLine l;
            std::string why;
            if (!ParseLine(text, l, why)) {
                std::printf("%s line %d: %s\n", bookFile.c_str(), n, why.c_str());
                return 1;
            }
            book.push_back(l);
        }
        std::stable_sort(book.begin(), book.end(), [](const CBookLine& a, const CBookLine& b) {
            return a.nVoucher != b.nVoucher ? a.nVoucher < b.nVoucher : a.nLine < b.nLine;
        });
        if (book.empty()) {
            std::printf("%s: no lines\n", bookFile.c_str());
            return 1;
        }
        for (const CBookLine& l : book)
            if (l.y != book[0].y) {
                std::printf("%s: the book spans more than one year\n", bookFile.c_str());
                return 1;
            }
    } else {
        book = Generate(vouchers, 3);
    }

    // The set lies where RelayServer finds its file databases, so that the
    // balance table can be loaded in this process and over HTTP.
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "ledgerbench");
    const std::string folder = relay.DatabaseFolder();
    std::filesystem::create_directories(folder);
    basetest::CAccountSet set;
    set.WithoutOpenings();
    std::map<std::string, LONG> ids;
    CEntered entered;
    if (!set.Create(localsql::EngineKind::Sqlite, folder, book[0].y) || !MakeChart(set, book, ids, idle) ||
        !Enter(set, book, ids, entered)) {
        std::printf("the account set could not be made\n");
        return 1;
    }

    // The run on a connection of its own, as a workstation posts.
    CSQLDB conn;
    if (conn.Open(set.YearName().c_str(), "", "", set.YearOptions().c_str()) != 0) {
        std::printf("open: %s\n", conn.GetErrorInfo());
        return 1;
    }
    CMqCwDB db;
    benchbook::CPosted posting;
    auto postPeriod = [&](int period, const std::vector<DWORD>& ties) {
        return benchbook::PostPeriod(set, conn, db, period, ties, posting);
    };
    const int lastPeriod = entered.byPeriod.empty() ? 0 : entered.byPeriod.rbegin()->first;
    for (const auto& [period, ties] : entered.byPeriod)
        if (period != lastPeriod && !postPeriod(period, ties))
            return 1;
    // The balance table with the last month still unposted.
    std::string why;
    size_t unpostedRows = 0;
    double unpostedMs = -1;
    const bool bIn = set.LogIn(basetest::CLogIn(), why);
    if (bIn)
        unpostedMs = LeftItemLoad(true, unpostedRows);
    else
        std::printf("login: %s\n", why.c_str());
    set.LogOut();
    if (lastPeriod && !postPeriod(lastPeriod, entered.byPeriod.rbegin()->second))
        return 1;
    conn.Close();
    const CPostedBook posted = PostedBook(set);
    const double rawMs = RawInserts(set, posted, folder);
    const double keyedMs = RawInserts(set, posted, folder, {true, 0});
    const double runsMs = RawInserts(set, posted, folder, {true, 500});
    std::printf("SQLite  %zu vouchers, %zu lines, %zu accounts, %d runs  posting %9.1f ms  raw inserts %8.1f ms  "
                "ratio %.1f\n",
                posting.vouchers, entered.lines, ids.size(), posting.runs, posting.ms, rawMs,
                rawMs > 0 ? posting.ms / rawMs : 0.0);
    std::printf("  raw inserts into tables with the set's keys %8.1f ms (%.2f of the plain ones), committed every 500 "
                "headers %8.1f ms (%.2f); posting %.1f of the last\n",
                keyedMs, rawMs > 0 ? keyedMs / rawMs : 0.0, runsMs, rawMs > 0 ? runsMs / rawMs : 0.0,
                runsMs > 0 ? posting.ms / runsMs : 0.0);
    std::printf("  %s\n", benchbook::RunFigures(posting).c_str());

    // The balance table once everything is posted: it reads AccSum, raw
    // SQLite sums the lines.
    size_t groups = 0, rows = 0;
    const double sumsMs = RawSums(folder + "/" + set.YearName() + ".db", groups);
    double inMs = -1, httpMs = -1, inUnpostedMs = -1, glMs = -1, glRawMs = -1;
    long long busiestLines = 0;
    size_t glRows = 0;
    const LONG busiest = BusiestAccount(folder + "/" + set.YearName() + ".db", busiestLines, glRawMs);
    if (set.LogIn(basetest::CLogIn(), why)) {
        LeftItemLoad(false, rows);  // the first read warms the file cache as the raw one was
        inMs = LeftItemLoad(false, rows);
        size_t n = 0;
        inUnpostedMs = LeftItemLoad(true, n);
        if (busiest)
            glMs = GeneralLedgerLoad(busiest, false, glRows);
    }
    set.LogOut();
    if (relay.Start()) {
        set.PointProductAt(relay.Port());
        if (set.LogIn(basetest::CLogIn(), why)) {
            size_t n = 0;
            httpMs = LeftItemLoad(false, n);
        } else {
            std::printf("login over HTTP: %s\n", why.c_str());
        }
        set.LogOut();
        set.PointProductAt(0);
        relay.Stop();
    }
    auto ratio = [&](double ms) { return ms > 0 && sumsMs > 0 ? ms / sumsMs : 0.0; };
    std::printf("raw SQLite SUM ... GROUP BY lCodeId over RegSub  %9.1f ms  (%zu accounts with lines)\n", sumsMs,
                groups);
    std::printf("balance table, all posted, in-process          %9.1f ms  ratio %.2f  (%zu rows)\n", inMs,
                ratio(inMs), rows);
    std::printf("balance table, all posted, unposted on          %9.1f ms  ratio %.2f\n", inUnpostedMs,
                ratio(inUnpostedMs));
    if (httpMs >= 0)
        std::printf("balance table, all posted, HTTP to RelayServer %9.1f ms  ratio %.2f\n", httpMs, ratio(httpMs));
    else
        std::printf("balance table, HTTP to RelayServer             (no relay)\n");
    std::printf("general ledger of the busiest account (%lld lines)  %9.1f ms  raw monthly sums %.1f ms  ratio %.2f  "
                "(%zu rows)\n",
                busiestLines, glMs, glRawMs, glMs > 0 && glRawMs > 0 ? glMs / glRawMs : 0.0, glRows);
    std::printf("balance table, month %d unposted, unposted on   %9.1f ms  ratio %.2f  (%zu rows)\n", lastPeriod,
                unpostedMs, ratio(unpostedMs), unpostedRows);
    if (!keep.empty()) {
        // The set is measured where the gateway's logins find it; FOLDER gets a copy.
        const std::string to = keep + "/" + set.YearName() + ".db";
        std::filesystem::create_directories(keep);
        if (CopyDatabase(folder + "/" + set.YearName() + ".db", to))
            std::printf("the account set's database: %s\n", to.c_str());
        else
            std::printf("the account set's database could not be copied to %s\n", to.c_str());
    }
    if (detailLines > 0)
        DetailLedgerFigures(basetest::CAccountSet::GatewayFolder(), detailLines, localsql::EngineKind::Sqlite);
    if (dbtest::PgConnInfo() && detailLines > 0)
        DetailLedgerFigures(basetest::CAccountSet::GatewayFolder(), detailLines, localsql::EngineKind::Postgres);
    if (dbtest::PgConnInfo())
        PostgresPosting(book, idle);
    else
        std::printf("PostgreSQL: CORVENDA_TEST_PG not set, skipped\n");
    return 0;
}
