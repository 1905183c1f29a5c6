// Recalculates a workbook of 300 ledger cells (every kind of member, the
// auxiliary classes, months, quarters and the year) through the SheetFuncs
// add-in on a chart grown to 400 accounts (the grown leaves hold no
// vouchers: their cells read empty balances) with a year of vouchers posted
// through the posting run, beside
// the same 300 figures read by one plain query each over the same
// connection, best of five; prints both times, the ratio and whether every
// figure agreed to the cent. Then a workbook of 300 ZC cells (accounts,
// their parents and a code no account has; months, quarters, the year) over
// the same book grown by --zc-lines posted lines (default 100,000), beside
// the plain SQL of the rows the cells need (the posted movement grouped by
// account and period, the start month's openings and sides) with the cells
// added up from it, best of three, with the ratio and the same check.
// SQLite in process; PostgreSQL through a RelayServer child when
// CORVENDA_TEST_PG is set.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "DbTestSupport.h"
#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "MxFormat.h"
#include "MxPath.h"
#include "MxProfile.h"
#include "SheetAddIn.h"
#include "SheetBook.h"
#include "SheetFuncs.h"
#include "SqlTestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

// Measures up to the moment of the call, so it has to be called directly after the step being
// timed.
double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// One cell: its formula and the plain query of the same figure.
struct CCell
{
    std::string formula, sql;
};

// The figure's plain query: a sum over one balance table joined to the
// chart (and an object's directory), by code.
std::string SumSql(const std::string& value, const std::string& table, const std::string& code, const std::string& where,
                   const std::string& join = "")
{
    // The value and where texts may use the aliases a for the balance table and c for the chart,
    // plus those the join text brings in. SUM over no rows gives NULL, which Run reads as 0, so an
    // account without balances can still be compared with its cell.
    return "SELECT SUM(" + value + ") FROM " + table + " a JOIN Code c ON c.lId = a.lCodeId" + join + " WHERE c.sCode = '" +
           code + "'" + (where.empty() ? "" : " AND " + where);
}

// Makes exactly one cell per pass until there are 300: i % 10 picks the kind, i % 12 the month, i
// % 4 the quarter, and the code list is walked round and round. Since 10 and 12 are both even, a
// kind meets only odd or only even months; case 0, for instance, gets months 1, 11, 9, 7, 5 and 3.
// Cases 6 to 9 ignore the code from the list and use a fixed account that has vouchers with the
// object they ask for.
std::vector<CCell> Cells(const std::vector<std::string>& grown)
{
    std::vector<CCell> out;
    const char* plain[] = {"1001", "100201", "100202", "1122", "140501", "2202", "4001", "6001", "6602", "5001", "1221"};
    // The balance on the account's own side. With an opening of 500, debits of 100 and credits of
    // 30, an account with bDirect set closes at 570 and one without it at 430.
    const std::string own = "CASE WHEN c.bDirect <> 0 THEN a.mBegin + a.mDebet - a.mCredit ELSE a.mBegin - a.mDebet + a.mCredit END";
    const std::string ownSide = "CASE WHEN c.bDirect <> 0 THEN a.mDebet ELSE a.mCredit END";
    std::vector<std::string> codes(std::begin(plain), std::end(plain));
    codes.insert(codes.end(), grown.begin(), grown.end());
    for (std::size_t i = 0; out.size() < 300; ++i) {
        const std::string code = codes[i % codes.size()];
        const int m = static_cast<int>(i % 12) + 1;
        const int q = static_cast<int>(i % 4) + 21;
        const std::string ms = std::to_string(m);
        const std::string period = "a.byPeroid = " + ms;
        // Quarters are numbered 21 to 24, and these formulas turn them into months: 21 gives 63 -
        // 62 = 1 to 63 - 60 = 3, and 24 gives 10 to 12. Case 2 has even i only, so its cells use
        // just 21 and 23.
        const std::string quarter = "a.byPeroid >= " + std::to_string(3 * q - 62) + " AND a.byPeroid <= " + std::to_string(3 * q - 60);
        switch (i % 10) {
        case 0: out.push_back({"QC(\"" + code + "\"," + ms + ",\"\",\"\",\"\")", SumSql("a.mBegin", "AccSum", code, period)}); break;
        case 1: out.push_back({"QM(\"" + code + "\"," + ms + ",\"\",\"\",\"\")", SumSql(own, "AccSum", code, period)}); break;
        case 2:
            out.push_back({"FS(\"" + code + "\"," + std::to_string(q) + ",\"\",\"\",\"\")", SumSql(ownSide, "AccSum", code, quarter)});
            break;
        // The empty where text leaves out the period condition, so the sum runs over all periods
        // held for the account. It is debit minus credit whatever the account's side.
        case 3: out.push_back({"JE(\"" + code + "\",2003,\"\",\"\")", SumSql("a.mDebet - a.mCredit", "AccSum", code, "")}); break;
        case 4:
            out.push_back({"SQM(\"" + code + "\"," + ms + ",\"\",\"\")",
                           SumSql("a.dAmtBegin + a.dAmtDebet - a.dAmtCredit", "AccSum", code, period)});
            break;
        case 5:
            out.push_back({"WFS(\"" + code + "\"," + ms + ",\"j\",\"\",\"\")", SumSql("a.mFgnDebet", "AccSum", code, period)});
            break;
        case 6:  // a unit of 1122
            // The other object columns are held at zero or empty so that only balances kept for
            // the unit alone are added. Rows that combine the unit with another object would
            // otherwise join the sum.
            out.push_back({"QC(\"1122\"," + ms + ",\"\",\"001\",\"\")",
                           SumSql("a.mBegin", "AssAcc", "1122",
                                  period + " AND e.sEnterId = '001' AND a.lDeptId = 0 AND a.lPersonId = 0 AND a.lItemId = 0 AND "
                                           "a.sItemId = ''",
                                  " JOIN Enter e ON e.lEnterId = a.lEnterId")});
            break;
        case 7:  // a department of 6602
            // The account is fixed here, so the debit column is named directly instead of choosing
            // by bDirect as ownSide does.
            out.push_back({"FS(\"6602\"," + ms + ",\"\",\"01\",\"\")",
                           SumSql("a.mDebt", "AssAcc", "6602",
                                  period + " AND d.sDeptId = '01' AND a.lPersonId = 0 AND a.lItemId = 0 AND a.lEnterId = 0 AND "
                                           "a.sItemId = ''",
                                  " JOIN Dept d ON d.lDeptId = a.lDeptId")});
            break;
        case 8:  // a person of 1221
            // A person is found together with a department, so lDeptId is joined here and not held
            // at zero as in the cases for a unit and a project.
            out.push_back({"QM(\"1221\"," + ms + ",\"\",\"02\",\"002\")",
                           SumSql("a.mBegin + a.mDebt - a.mCredit", "AssAcc", "1221",
                                  period + " AND d.sDeptId = '02' AND p.sPersonId = '002' AND a.lItemId = 0 AND a.lEnterId = 0 "
                                           "AND a.sItemId = ''",
                                  " JOIN Dept d ON d.lDeptId = a.lDeptId JOIN Person p ON p.lPersonId = a.lPersonId")});
            break;
        case 9:  // a project of 6001
            // In the voucher text 01:001 the first part is matched by sItemId and the second by
            // Field0 of ProjItems01. Vouchers credits this project with 107 in January up to 184
            // in December, so those lines contribute -1746 to the debit minus credit.
            out.push_back({"JE(\"6001\",2003,\"001\",\"\")",
                           SumSql("a.mDebt - a.mCredit", "AssAcc", "6001",
                                  "i.Field0 = '001' AND a.sItemId = '01' AND a.lDeptId = 0 AND a.lPersonId = 0 AND a.lEnterId = 0",
                                  " JOIN ProjItems01 i ON i.lId = a.lItemId")});
            break;
        }
    }
    return out;
}

// Posts seven vouchers a month, 84 in the year; Run prints that 84 as fixed text, so a change to
// the list must be made there too. The amount is 100 + 7 * m, different in each month, so a figure
// read from the wrong month shows up as a difference. The objects, quantity and currency named
// here are what the cells of Cells look up, and the first refused voucher ends the run for this
// engine.
bool Vouchers(basetest::CAccountSet& set)
{
    for (int m = 1; m <= 12; ++m) {
        const std::string d = mx::Format("2003-%02d-", m);
        const std::string x = std::to_string(100 + 7 * m);
        const std::string texts[] = {
            d + "05 记 1001 借 " + x + " / 4001 贷 " + x,
            d + "06 记 1122 借 " + x + " 单位=001 / 6001 贷 " + x + " 项目=01:001",
            d + "07 记 6602 借 " + x + " 部门=01 / 1001 贷 " + x,
            d + "08 记 1221 借 " + x + " 个人=002 / 1001 贷 " + x,
            d + "09 记 5001 借 " + x + " 部门=01 项目=01:002 / 100201 贷 " + x,
            d + "10 记 140501 借 " + x + " 数量=2 / 100201 贷 " + x,
            d + "11 记 100202 借 " + x + " 外币=10 / 2202 贷 " + x + " 单位=003",
        };
        for (const std::string& t : texts) {
            std::string error;
            if (!set.AddVoucher(t + " posted", error)) {
                std::printf("voucher %s: %s\n", t.c_str(), error.c_str());
                return false;
            }
        }
    }
    return true;
}

int g_nZcLines = 100000;

// nLines posted lines in two-line vouchers over the leaves, spread over the
// twelve months, written straight into RegMain and RegSub (ZC reads the
// lines themselves); every 50th line flagged 6, which ZC leaves out.
bool GrowLines(basetest::CAccountSet& set, const std::vector<std::string>& leaves, int nLines)
{
    localsql::CSQLDB& y = set.Year();
    std::vector<std::string> ids;
    for (const std::string& code : leaves)
        ids.push_back(set.Cell("SELECT lId FROM Code WHERE sCode = '" + code + "'"));
    // Numbering starts above the largest id in each table, so the new rows cannot collide with the
    // vouchers already posted; COALESCE makes it start at 1 when a table is empty.
    const int tie0 = std::atoi(set.Cell("SELECT COALESCE(MAX(lTieId), 0) FROM RegMain").c_str()) + 1;
    const int line0 = std::atoi(set.Cell("SELECT COALESCE(MAX(lId), 0) FROM RegSub").c_str()) + 1;
    std::vector<std::string> heads, lines;
    // Each voucher takes two lines, so an odd nLines is rounded down: 101 gives 50 vouchers and
    // 100 lines.
    for (int v = 0; v < nLines / 2; ++v) {
        // The day stays within 1 to 27, which keeps every date valid in February too.
        const int tie = tie0 + v, month = 1 + v % 12, day = 1 + v % 27;
        char h[192];
        std::snprintf(h, sizeof h, "(%d, %d, %d, %d, '2003-%02d-%02d 00:00:00', 0, '记', 1, 1, 1, 0, '')", tie, tie, 1000 + v,
                      month, month, day);
        heads.emplace_back(h);
        // Amounts run from 1.00 to at most 1000.90: v = 0 gives 100 cents and v = 1 gives 8019,
        // that is 80.19. The LL factor keeps the product from overflowing an int when a large line
        // count is asked for. Both lines of the voucher share the amount, so debit equals credit.
        const std::int64_t cents = 100 + (v * 7919LL) % 99991;
        for (int k = 0; k < 2; ++k) {
            // The two lines of a voucher lie five places apart in the list and so fall on
            // different accounts. With 28 accounts, v = 0 uses places 0 and 5, and steps of 3
            // reach every place in time.
            const std::string& id = ids[static_cast<std::size_t>((v * 3 + k * 5) % static_cast<int>(ids.size()))];
            char l[256];
            // Line k = 0 is the debit and k = 1 the credit. A multiple of 50 is even, so flag 6
            // falls only on debit lines; the credit of the same voucher still counts, and the sums
            // that leave out flag 6 are therefore not balanced.
            std::snprintf(l, sizeof l, "(%d, %d, %d, %s, %d, %lld.%02lld, '增', '', '', 0, 0, 0, %d, 0)", line0 + 2 * v + k, tie,
                          k + 1, id.c_str(), k == 0 ? 1 : 0, static_cast<long long>(cents / 100),
                          static_cast<long long>(cents % 100), (2 * v + k) % 50 == 0 ? 6 : 0);
            lines.emplace_back(l);
        }
    }
    // Heads and lines go in as one transaction. If the heads fail the lines are not tried, and a
    // failure of either batch rolls both back, so no head is left without its lines.
    y.ExecuteSQL("BEGIN");
    const bool ok = dbtest::InsertInBatches(y,
                                            "INSERT INTO RegMain (lId, lTieId, lRegId, byPeroid, dtBill, nDocu, sSign, lUBill, lUCheck, lUBook, "
                                            "byFlag, sFlag) VALUES",
                                            heads) &&
                    dbtest::InsertInBatches(y,
                                            "INSERT INTO RegSub (lId, lTieId, nRow, lCodeId, bDirect, mMoney, sDigest, sStlId, sStlNum, dAmount, "
                                            "mForeign, dFrat, byFlag, bBegin) VALUES",
                                            lines);
    y.ExecuteSQL(ok ? "COMMIT" : "ROLLBACK");
    return ok;
}

// Rows of a query on the report's connection.
std::vector<std::vector<std::string>> Rows(CMqCwDB* db, const char* sql)
{
    std::vector<std::vector<std::string>> out;
    char** c = nullptr;
    int cols = 0, rows = 0;
    // A failed query gives the same empty result as one without rows, so callers must be ready for
    // no rows. Cells lie row after row, hence r * cols + k, and a null cell becomes an empty
    // string.
    if (db->QRYGetData(sql, c, cols, rows) == 0)
        for (int r = 0; r < rows; ++r) {
            out.emplace_back();
            for (int k = 0; k < cols; ++k)
                out.back().emplace_back(c[r * cols + k] ? c[r * cols + k] : "");
        }
    db->QRYReleaseBuffer(c, cols, rows);
    return out;
}

// One ZC cell: its code and the last period it counts.
struct CZcCell
{
    std::string code;
    int nPeriod;
};

// The ZC figures by plain SQL of the rows they need: the start month, the
// openings and sides of the chart, the posted movement by account and
// period; each cell added up from those rows.
std::vector<double> PlainZc(CMqCwDB* db, const std::vector<CZcCell>& cells)
{
    const auto begin = Rows(db, "SELECT dtBegin FROM zAccountM ORDER BY lId");
    // The month is taken from characters 5 and 6 of a date written like 2003-01-01. With no row or
    // too short a date the start month is 1.
    const int nStart = begin.empty() || begin[0][0].size() < 7 ? 1 : std::atoi(begin[0][0].substr(5, 2).c_str());
    // The left join keeps accounts that have no balance row in the start month; their opening
    // arrives as an empty string and reads as 0. The order by code matters below, where the first
    // match decides the side.
    const auto chart = Rows(db, ("SELECT c.sCode, c.bDirect, a.mBegin FROM Code c LEFT JOIN AccSum a ON a.lCodeId = c.lId AND "
                                 "a.byPeroid = " +
                                 std::to_string(nStart) + " ORDER BY c.sCode")
                                    .c_str());
    // The movement is debit minus credit for every account, and the side is applied later per
    // cell. Lines flagged 6 are left out, as ZC does, and COALESCE keeps lines whose flag is null.
    const auto moves = Rows(db,
                            "SELECT c.sCode, m.byPeroid, SUM(CASE WHEN s.bDirect <> 0 THEN s.mMoney ELSE 0 - s.mMoney END) FROM "
                            "RegSub s JOIN RegMain m ON m.lTieId = s.lTieId JOIN Code c ON c.lId = s.lCodeId WHERE m.byFlag = 0 "
                            "AND m.byPeroid <> 0 AND COALESCE(s.byFlag, 0) <> 6 GROUP BY c.sCode, m.byPeroid");
    std::vector<double> out;
    for (const CZcCell& z : cells) {
        double opening = 0, movement = 0;
        int side = -1;
        for (const auto& a : chart)
            if (a[0].compare(0, z.code.size(), z.code) == 0) {
                if (side < 0)
                    side = std::atoi(a[1].c_str());
                if (a[0] == z.code)
                    opening = std::strtod(a[2].c_str(), nullptr);
            }
        for (const auto& m : moves)
            if (m[0].compare(0, z.code.size(), z.code) == 0 && std::atoi(m[1].c_str()) <= z.nPeriod)
                movement += std::strtod(m[2].c_str(), nullptr);
        // For a credit account the movement is turned round: an opening of 200 and a debit minus
        // credit of -50 give 250. A code that matches nothing keeps side -1 and comes out as 0.
        out.push_back(opening + (side == 0 ? -movement : movement));
    }
    return out;
}

// The ZC workbook over the grown book, beside the plain SQL of its rows.
bool RunZc(basetest::CAccountSet& set, CMqCwDB* db, MqCwDBInfo* ours, const std::vector<std::string>& grown, const char* name)
{
    std::vector<std::string> leaves = {"1001", "100201", "100202", "1122", "2202", "4001", "6001", "6602"};
    leaves.insert(leaves.end(), grown.begin(), grown.end());
    const auto t0 = Clock::now();
    if (!GrowLines(set, leaves, g_nZcLines))
        return false;
    const double growMs = Ms(t0);
    std::vector<std::string> codes = leaves;
    // Added only after GrowLines has run, because these codes are there to be summed by prefix and
    // must not receive lines themselves.
    codes.insert(codes.end(), {"1002", "5101", "100", "6"});
    std::vector<CZcCell> cells;
    std::vector<std::string> formulas;
    for (std::size_t i = 0; cells.size() < 300; ++i) {
        const std::string& code = codes[i % codes.size()];
        const int k = static_cast<int>(i % 17);
        // The period must say the same as the argument below it: k = 4 is month 5, k = 13 is
        // quarter "22" counted up to period 4, the first month of that quarter, and k = 16 is the
        // year 2003 counted up to period 12.
        const int period = k < 12 ? k + 1 : k < 16 ? 3 * (k - 12) + 1
                                                   : 12;
        const std::string arg = k < 12 ? std::to_string(k + 1) : k < 16 ? "\"" + std::to_string(k + 9) + "\""
                                                                        : "2003";
        cells.push_back({code, period});
        formulas.push_back("ZC(\"" + code + "\"," + arg + ")");
    }
    CSheetBook book;
    if (book.AddIns().RegisterLibrary(std::string(mx::ProgramFolder().GetString()) + "/SheetFuncs.dll", true) < 0)
        return false;
    // With automatic recalculation off, entering the formulas does not set off the work that the
    // timed Recalc is meant to measure.
    book.m_bAutoRecalc = false;
    // Cells are laid out 30 to a column: i = 45 goes to row 16, column 2. The comparison below
    // finds them by the same arithmetic, so the two must change together.
    for (std::size_t i = 0; i < formulas.size(); ++i)
        book.SetFormula(static_cast<int>(i % 30) + 1, static_cast<int>(i / 30) + 1, formulas[i]);
    double funcsMs = 1e300, plainMs = 1e300;
    std::vector<double> plain;
    for (int round = 0; round < 3; ++round) {
        auto t = Clock::now();
        book.Recalc();
        funcsMs = std::min(funcsMs, Ms(t));
        // The plain SQL must run on the database that was current when Run opened the connection,
        // whatever the recalculation left selected. The call stands outside both timed spans.
        db->DBSelect(ours);
        t = Clock::now();
        plain = PlainZc(db, cells);
        plainMs = std::min(plainMs, Ms(t));
    }
    int differ = 0, nonzero = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int r = static_cast<int>(i % 30) + 1, c = static_cast<int>(i / 30) + 1;
        const CSheetValue v = book.GetValue(r, c);
        const double f = v.kind == CSheetValue::Number ? v.num : std::nan("");
        // Figures are compared in whole cents, so tiny floating-point differences do not count.
        // The increment runs only for a differing cell, so all of them are counted and the first
        // three printed.
        if (!(std::llround(f * 100) == std::llround(plain[i] * 100)) && ++differ <= 3)
            std::printf("  differs: %s = %s, plain %.2f\n", formulas[i].c_str(), book.GetText(r, c).c_str(), plain[i]);
        // Counts figures of half a cent or more, so that the printout shows whether the agreement
        // rests on real amounts or on zeros.
        nonzero += std::fabs(plain[i]) >= 0.005;
    }
    const std::string lines = set.Cell("SELECT COUNT(*) FROM RegSub");
    std::printf("%-22s %zu ZC cells (%d non-zero), %s posted lines (%d written in %.0f ms)\n", name, cells.size(), nonzero,
                lines.c_str(), g_nZcLines, growMs);
    std::printf("%-22s ZC recalculation %8.1f ms   plain SQL of the rows %8.1f ms   ratio %.2f   %s\n", name, funcsMs, plainMs,
                plainMs > 0 ? funcsMs / plainMs : 0.0, differ ? "FIGURES DIFFER" : "every figure agrees to the cent");
    return differ == 0;
}

// Builds the account set, posts the vouchers, opens the report's connection, times and compares
// the balance cells, then hands the same book to RunZc. Each step relies on the one before, and a
// failed step ends this engine's run with false. The result is true only when both workbooks agree
// with their plain queries.
bool Run(localsql::EngineKind engine, bool bRelay, const char* name)
{
    // Declared before the account set so that it is destroyed after it: the relay stays up for as
    // long as the set exists.
    std::unique_ptr<dbtest::CTestRelay> relay;
    std::string folder = basetest::CAccountSet::GatewayFolder();
    if (bRelay) {
        relay = std::make_unique<dbtest::CTestRelay>(
            engine == localsql::EngineKind::Postgres ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "sheetfuncsbench");
        if (!relay->Start()) {
            std::printf("%s: RelayServer did not start: %s\n", name, relay->Output().c_str());
            return false;
        }
        folder = relay->DatabaseFolder();
    }
    basetest::CAccountSet set;
    if (!set.Create(engine, folder)) {
        std::printf("%s: the set was not made: %s\n", name, set.Year().GetErrorInfo());
        return false;
    }
    if (relay)
        set.PointProductAt(relay->Port());
    std::string error;
    if (!set.GrowChart(400) || !set.LogIn(basetest::CLogIn(), error)) {
        std::printf("%s: %s\n", name, error.c_str());
        return false;
    }
    // Twenty of the grown leaves take vouchers and cells.
    std::vector<std::string> grown;
    {
        char** c = nullptr;
        int cols = 0, rows = 0;
        if (set.Year().GetData("SELECT sCode FROM Code WHERE sCode LIKE '5101%' ORDER BY sCode LIMIT 20", c, cols, rows) == 0)
            for (int r = 0; r < rows; ++r)
                grown.emplace_back(c[r * cols] ? c[r * cols] : "");
        set.Year().ReleaseBuffer(c, cols, rows);
    }
    // Without these codes the cells would cover only the fixed accounts and say nothing about a
    // grown chart.
    if (grown.empty()) {
        std::printf("%s: the chart did not grow\n", name);
        return false;
    }
    const std::string accounts = set.Cell("SELECT COUNT(*) FROM Code");
    const auto t0 = Clock::now();
    if (!Vouchers(set))
        return false;
    const double postMs = Ms(t0);

    const std::string iniFolder = folder + "/../sheetfuncsbench";
    std::filesystem::create_directories(iniFolder);
    const std::string ini = iniFolder + "/Report.ini";
    // The override is put in place and the settings are written before OpenDatabase is called. The
    // year 2003 matches the dates of the vouchers and the year named in the formulas.
    sheetfuncs::SetReportIniForTest(ini.c_str());
    ::WritePrivateProfileString("MxUfo", "OnLine", "1", ini.c_str());
    ::WritePrivateProfileString("MxUfo", "ZwName", set.YearName().c_str(), ini.c_str());
    ::WritePrivateProfileString("MxUfo", "OnErp", GetProductKey(), ini.c_str());
    ::WritePrivateProfileString("Date", "Year", "2003", ini.c_str());
    ::WritePrivateProfileString("Date", "Month", "12", ini.c_str());
    if (!OpenDatabase()) {
        std::printf("%s: OpenDatabase failed\n", name);
        return false;
    }
    CMqCwDB* db = GetCurrentDB();
    MqCwDBInfo* ours = CMqCwDB::DBCurrDB();

    const std::vector<CCell> cells = Cells(grown);
    CSheetBook book;
    if (book.AddIns().RegisterLibrary(std::string(mx::ProgramFolder().GetString()) + "/SheetFuncs.dll", true) < 0) {
        std::printf("%s: SheetFuncs.dll was not registered\n", name);
        return false;
    }
    book.m_bAutoRecalc = false;
    for (std::size_t i = 0; i < cells.size(); ++i)
        book.SetFormula(static_cast<int>(i % 30) + 1, static_cast<int>(i / 30) + 1, cells[i].formula);
    // Starts far above any real time, so the first round always replaces it. The best round is
    // kept because other load on the machine can only make a round slower.
    double funcsMs = 1e300, plainMs = 1e300;
    std::vector<double> plain(cells.size());
    for (int round = 0; round < 5; ++round) {
        auto t = Clock::now();
        book.Recalc();
        funcsMs = std::min(funcsMs, Ms(t));
        db->DBSelect(ours);
        t = Clock::now();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            char** c = nullptr;
            int cols = 0, rows = 0;
            // A failed query, no rows or a null sum all read as 0. The row count is tested before
            // the first cell is touched.
            plain[i] = db->QRYGetData(cells[i].sql.c_str(), c, cols, rows) == 0 && rows > 0 && c[0] ? std::strtod(c[0], nullptr) : 0;
            db->QRYReleaseBuffer(c, cols, rows);
        }
        plainMs = std::min(plainMs, Ms(t));
    }
    int differ = 0, nonzero = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const CSheetValue v = book.GetValue(static_cast<int>(i % 30) + 1, static_cast<int>(i / 30) + 1);
        const double f = v.kind == CSheetValue::Number ? v.num : std::nan("");
        if (!(std::llround(f * 100) == std::llround(plain[i] * 100))) {
            if (++differ <= 3)
                std::printf("  differs: %s = %s, plain %.2f\n", cells[i].formula.c_str(), book.GetText(static_cast<int>(i % 30) + 1, static_cast<int>(i / 30) + 1).c_str(), plain[i]);
        }
        nonzero += std::fabs(plain[i]) >= 0.005;
    }
    std::printf("%-22s %zu cells (%d non-zero), %s accounts, 84 vouchers posted in %.0f ms\n", name, cells.size(), nonzero,
                accounts.c_str(), postMs);
    std::printf("%-22s SheetFuncs recalculation %8.1f ms   plain queries %8.1f ms   ratio %.2f   %s\n", name, funcsMs, plainMs,
                plainMs > 0 ? funcsMs / plainMs : 0.0, differ ? "FIGURES DIFFER" : "every figure agrees to the cent");
    // Comes after the balance cells have been compared, because it adds lines to the same book,
    // and before CloseDatabase, because it uses the same connection. It runs even when the first
    // workbook differed, so both results are printed.
    const bool zc = RunZc(set, db, ours, grown, name);
    CloseDatabase();
    sheetfuncs::SetReportIniForTest(nullptr);
    set.LogOut();
    return differ == 0 && zc;
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        // The option counts only when a value follows it; a bare --zc-lines at the end prints the
        // usage and exits with 2. Text that is not a number reads as 0 and is raised to 2, the
        // smallest count that makes one voucher.
        if (std::strcmp(argv[i], "--zc-lines") == 0 && i + 1 < argc)
            g_nZcLines = std::max(2, std::atoi(argv[++i]));
        else {
            std::printf("usage: SheetFuncsBench [--zc-lines N]   (posted lines under the ZC cells, default 100000)\n");
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        }
    }
    basetest::UseOwnSettings("sheetfuncsbench");  // never the machine's settings and data folder
    bool ok = Run(localsql::EngineKind::Sqlite, false, "SQLite in process");
    if (dbtest::PgConnInfo())
        ok = Run(localsql::EngineKind::Postgres, true, "PostgreSQL RelayServer") && ok;
    else
        std::printf("PostgreSQL: CORVENDA_TEST_PG not set, skipped\n");
    return ok ? 0 : 1;
}
