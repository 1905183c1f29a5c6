// The shipped statement templates over the preset charts they are named for:
// a set is given each trade's preset chart (as the new-set wizard copies it),
// a year of vouchers on every leaf is posted, the profit and loss carried to
// the year's profit account in December, and the trade's templates computed
// for the report date 2003-12-31. Every line that reads accounts equals the
// balances or movements summed with plain SQL from the posted lines, and the
// balance sheet's two sides are equal.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "FormulaText.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxOs.h"
#include "MxPath.h"
#include "MxProfile.h"
#include "ReportDoc.h"
#include "ReportView.h"
#include "SetTest.h"
#include "SheetAddIn.h"
#include "SheetBook.h"
#include "SheetFuncs.h"
#include "SqlDialect.h"

namespace {

using basetest::EngineKind;

struct CPresetAccount
{
    std::string code, name, cls;
    bool debit = true;
};
struct CPresetTrade
{
    std::string name, levels;
    std::vector<std::pair<std::string, bool>> classes;  // name, debit side
    std::vector<CPresetAccount> accounts;
};

// The trades of the installation's model data file, in file order.
std::vector<CPresetTrade> PresetTrades()
{
    std::vector<CPresetTrade> trades;
    std::string utf8;
    const std::string path = std::string(mx::ProgramFolder().GetString()) + "/../Model/Model.txt";
    if (!mx::ReadWholeFile(path, utf8))
        return trades;
    const std::string text = mx::FromUtf8(utf8);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> f;
        for (size_t a = 0;;) {
            const size_t t = line.find('\t', a);
            f.push_back(line.substr(a, t == std::string::npos ? std::string::npos : t - a));
            if (t == std::string::npos)
                break;
            a = t + 1;
        }
        if (f[0] == "trade" && f.size() >= 3)
            trades.push_back({f[1], f[2], {}, {}});
        else if (f[0] == "class" && f.size() >= 4 && !trades.empty())
            trades.back().classes.emplace_back(f[2], f[3] == "1");
        else if (f[0] == "account" && f.size() >= 5 && !trades.empty())
            trades.back().accounts.push_back({f[1], f[2], f[3], f[4] == "1"});
    }
    return trades;
}

std::string Q(const std::string& s) { return sqldialect::QuoteText(s); }

std::string Money(long long cents)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100, std::llabs(cents) % 100);
    return buf;
}

class TemplateChartTest : public basetest::CSetTest
{
protected:
    void Prepare() override { m_set.WithoutOpenings(); }
    void TearDownSet() override
    {
        CloseDatabase();
        sheetfuncs::SetReportIniForTest(nullptr);
    }

    // The set's chart becomes the trade's preset chart, with no vouchers or
    // balances, and the session logs in again on it.
    void UseChart(int tradeNo, const CPresetTrade& trade)
    {
        CloseDatabase();
        for (const char* t : {"RegSub", "RegMain", "UnregSub", "UnregMain", "AccSum", "AssAcc", "ProjCodes", "Code", "zCodeClass"})
            Exec(std::string("DELETE FROM ") + t);
        Exec("UPDATE zPeroid SET bConclude = 0");
        int id = 0;
        for (const auto& c : trade.classes) {
            ++id;
            const std::string d = c.second ? "1" : "0";
            Exec("INSERT INTO zCodeClass (lId, byTrade, lNum, sClsName, bClsDirect, sCol6, bDebitSide, bCol8) VALUES (" +
                 std::to_string(id) + ", " + std::to_string(tradeNo) + ", " + std::to_string(id) + ", " + Q(c.first) + ", " +
                 d + ", '', " + d + ", 0)");
        }
        id = 0;
        for (const CPresetAccount& a : trade.accounts) {
            bool leaf = true;
            int grade = 0;
            for (size_t len = 0, l = 0; l < trade.levels.size() && len < a.code.size(); ++l, ++grade)
                len += static_cast<size_t>(trade.levels[l] - '0');
            for (const CPresetAccount& b : trade.accounts)
                if (b.code.size() > a.code.size() && b.code.compare(0, a.code.size(), a.code) == 0)
                    leaf = false;
            Exec("INSERT INTO Code (lId, sCode, sCodeName, sCodeFgn, sType, sCol6, byGrade, sHelp, sAssBook, sBookType, "
                 "sMeasure, bEnd, bCol13, bCol14, byExchId, bCash, bBank, bDirect, bCol19, byTrans, bExchange, bIoCash) "
                 "VALUES (" +
                 std::to_string(++id) + ", " + Q(a.code) + ", " + Q(a.name) + ", '', " + Q(a.cls) + ", '', " +
                 std::to_string(grade) + ", '', '', '', '', " + (leaf ? "1" : "0") + ", 0, 0, 0, 0, 0, " +
                 (a.debit ? "1" : "0") + ", 0, 0, 0, 0)");
        }
        Exec("UPDATE ABIdTable SET lLastId = " + std::to_string(id) + " WHERE sTable = 'Code'");
        Exec("UPDATE zAccountM SET sGrade = " + Q(trade.levels) + ", byTrade = " + std::to_string(tradeNo));
        ASSERT_EQ(0, m_set.Settings().Exec("UPDATE zAccountM SET sGrade = " + Q(trade.levels) +
                                           ", byTrade = " + std::to_string(tradeNo) + " WHERE lId = 1"));
        basetest::CLogIn how;
        how.startMode = StartMode();
        LogIn(how);
    }

    // Signed closing of an account (and the leaves below it) in its own
    // direction, in cents, from the posted lines.
    long long Closing(const std::string& code)
    {
        const std::string v = Cell(
            "SELECT COALESCE(SUM(CASE WHEN s.bDirect = 1 THEN s.mMoney ELSE -s.mMoney END), 0) FROM RegSub s, RegMain m, "
            "Code c WHERE s.lTieId = m.lTieId AND c.lId = s.lCodeId AND m.byFlag = 0 AND substr(c.sCode, 1, " +
            std::to_string(code.size()) + ") = " + Q(code));
        const bool debit = Cell("SELECT bDirect FROM Code WHERE sCode = " + Q(code)) == "1";
        const long long c = std::llround(std::strtod(v.c_str(), nullptr) * 100);
        return debit ? c : -c;
    }
    // One side's posted movement of an account in periods a..b, in cents.
    long long Movement(const std::string& code, bool debit, int a, int b)
    {
        const std::string v = Cell("SELECT COALESCE(SUM(s.mMoney), 0) FROM RegSub s, RegMain m, Code c WHERE s.lTieId = "
                                   "m.lTieId AND c.lId = s.lCodeId AND m.byFlag = 0 AND m.byPeroid >= " +
                                   std::to_string(a) + " AND m.byPeroid <= " + std::to_string(b) + " AND s.bDirect = " +
                                   (debit ? "1" : "0") + " AND substr(c.sCode, 1, " + std::to_string(code.size()) + ") = " +
                                   Q(code));
        return std::llround(std::strtod(v.c_str(), nullptr) * 100);
    }

    void Post(const std::string& text) { Voucher(text + " posted"); }

    // A year of vouchers on every leaf (the months in order), then the
    // profit and loss carried to the profit account in December when the
    // chart has one.
    void PostYear(const CPresetTrade& trade, const std::string& cash, const std::string& capital, const std::string& profit)
    {
        std::vector<CPresetAccount> leaves;
        for (const std::string& code : m_set.Column("SELECT sCode FROM Code WHERE bEnd = 1 ORDER BY sCode"))
            for (const CPresetAccount& a : trade.accounts)
                if (a.code == code)
                    leaves.push_back(a);
        for (int month = 1; month <= 11; ++month)
            for (size_t i = 0; i < leaves.size(); ++i) {
                if (static_cast<int>(i % 11) + 1 != month && (i + month) % 5 != 0)
                    continue;
                const CPresetAccount& a = leaves[i];
                const bool pl = a.cls == "损益" || a.cls == "收入" || a.cls == "支出";
                const long long cents = (pl && a.debit ? 1200 : 10000) * 100 + 1725 * static_cast<long long>(i) + 7 * month;
                char date[16];
                std::snprintf(date, sizeof date, "2003-%02d-%02d", month, 3 + static_cast<int>(i % 20));
                const std::string other = a.debit ? (a.code == capital || pl ? cash : capital) : cash;
                if (a.debit)
                    Post(std::string(date) + " 记 " + a.code + " 借 " + Money(cents) + " / " + other + " 贷 " + Money(cents));
                else
                    Post(std::string(date) + " 记 " + other + " 借 " + Money(cents) + " / " + a.code + " 贷 " + Money(cents));
                if (HasFatalFailure())
                    return;
            }
        if (profit.empty())
            return;
        std::string lines;
        long long net = 0;
        for (const CPresetAccount& a : leaves) {
            if (a.cls != "损益")
                continue;
            const long long b = Closing(a.code);
            if (!b)
                continue;
            lines += (lines.empty() ? "" : " / ") + a.code + (a.debit ? " 贷 " : " 借 ") + Money(b);
            net += a.debit ? -b : b;
        }
        Post("2003-12-31 记 " + lines + " / " + profit + (net >= 0 ? " 贷 " : " 借 ") + Money(std::llabs(net)));
    }

    // The report settings file the shell writes, for the report date.
    void OpenReportDatabase()
    {
        m_ini = std::string(std::getenv("MX_TEST_TMP") ? std::getenv("MX_TEST_TMP") : "/tmp") + "/TemplateChart.ini";
        sheetfuncs::SetReportIniForTest(m_ini.c_str());
        ::WritePrivateProfileString("MxUfo", "OnLine", "1", m_ini.c_str());
        ::WritePrivateProfileString("MxUfo", "ZwName", m_set.YearName().c_str(), m_ini.c_str());
        ::WritePrivateProfileString("MxUfo", "OnErp", GetProductKey(), m_ini.c_str());
        ::WritePrivateProfileString("Date", "Year", "2003", m_ini.c_str());
        ::WritePrivateProfileString("Date", "Month", "12", m_ini.c_str());
        ::WritePrivateProfileString("Date", "Day", "31", m_ini.c_str());
        ASSERT_NE(0, OpenDatabase());
    }

    // A template of the trade's folder, computed; every cell of a ledger
    // function that sums accounts is checked against plain SQL. Returns the
    // figures by cell ("D11").
    std::map<std::string, long long> Compute(const std::string& folder, const std::string& report)
    {
        std::map<std::string, long long> cells;
        CSheetBook book;
        EXPECT_GE(book.AddIns().RegisterLibrary(std::string(mx::ProgramFolder().GetString()) + "/SheetFuncs.dll", true), 0);
        const std::string path =
            mx::JoinPath(mx::JoinPath(CTemplateDlg::TempletFolder().GetString(), folder).GetString(), report + ".VTS")
                .GetString();
        const std::string error = book.Read(path);
        EXPECT_EQ(error, "") << path;
        if (!error.empty())
            return cells;
        // The data state's periods: the report date's month and year.
        ReportDate date;
        date.nYear = 2003;
        date.nMonth = 12;
        date.nDay = 31;
        date.nQuarterCode = 24;
        std::map<std::pair<int, int>, std::string> held;
        for (int r = 1; r <= 30; ++r)
            for (int c = 1; c <= 8; ++c) {
                const std::string formula = book.GetFormula(r, c);
                held[{r, c}] = DecodeFormulaText(formula.c_str()).GetString();
                if (!formula.empty()) {
                    EXPECT_TRUE(book.SetFormula(r, c, CReportView::SubstitutePeriods(formula.c_str(), date).GetString()));
                }
            }
        book.Recalc();
        static const std::regex term(R"re((QC|QM|FS)\("([0-9]+)","(年|月)","([^"]*)")re");
        for (int r = 1; r <= 30; ++r)
            for (int c = 1; c <= 8; ++c) {
                const std::string formula = held[{r, c}];
                if (formula.empty())
                    continue;
                const CSheetValue v = book.GetValue(r, c);
                const std::string at = std::string(1, static_cast<char>('A' + c - 1)) + std::to_string(r);
                EXPECT_EQ(v.kind, CSheetValue::Number) << folder << " " << report << " " << at << " " << formula;
                cells[at] = std::llround(v.num * 100);
                if (formula.find("QC(") == std::string::npos && formula.find("QM(") == std::string::npos &&
                    formula.find("FS(") == std::string::npos)
                    continue;
                long long want = 0;
                for (std::sregex_iterator i(formula.begin(), formula.end(), term), e; i != e; ++i) {
                    const std::string fn = (*i)[1], code = (*i)[2], span = (*i)[3], side = (*i)[4];
                    EXPECT_NE(Cell("SELECT COUNT(*) FROM Code WHERE sCode = " + Q(code)), "0")
                        << folder << " " << report << " " << at << " reads " << code << ", which the chart has not";
                    if (fn == "QC")
                        want += 0;  // the year opens without balances
                    else if (fn == "QM")
                        want += Closing(code);
                    else
                        want += Movement(code, side == "借", span == "年" ? 1 : 12, 12);
                }
                EXPECT_EQ(cells[at], want) << folder << " " << report << " " << at << " " << formula;
            }
        return cells;
    }

    std::string m_ini;
};

// Every preset chart's balance sheet balances on its posted year, and each
// of the trade's statements reads the chart's own accounts.
TEST_P(TemplateChartTest, EveryPresetChartsStatementsFitItsChart)
{
    const std::vector<CPresetTrade> trades = PresetTrades();
    ASSERT_EQ(trades.size(), 3u);
    struct Case
    {
        const char* trade;
        const char* cash;
        const char* capital;
        const char* profit;  // the year's profit account ("" none)
        const char* assetsTotal;
        const char* sourcesTotal;
        const char* income;  // the income statement and its year's result cell
        const char* incomeTotal;
    } cases[] = {
        {"工业企业", "101", "301", "321", "D13", "H14", "利润表", "D8"},
        {"商品流通企业", "101", "301", "321", "D11", "H13", "利润表", "D9"},
        {"行政事业单位", "101", "301", "", "D9", "H10", "收入支出表", "D8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trade);
        int no = -1;
        for (size_t i = 0; i < trades.size(); ++i)
            if (trades[i].name == c.trade)
                no = static_cast<int>(i);
        ASSERT_GE(no, 0);
        UseChart(no, trades[no]);
        PostYear(trades[no], c.cash, c.capital, c.profit);
        ASSERT_FALSE(HasFatalFailure());
        OpenReportDatabase();
        std::map<std::string, long long> sheet = Compute(c.trade, "资产负债表");
        EXPECT_NE(sheet[c.assetsTotal], 0);
        EXPECT_EQ(sheet[c.assetsTotal], sheet[c.sourcesTotal]);
        // Every balance of the year is on the sheet: the assets' side holds
        // the debit-side accounts' closings (credit-side asset accounts
        // subtracted), the other side the rest.
        long long debits = 0;
        for (const std::string& code : m_set.Column("SELECT sCode FROM Code WHERE byGrade = 1 AND sType <> '损益' AND "
                                                    "(bDirect = 1 OR sType = '资产')"))
            debits += (Cell("SELECT bDirect FROM Code WHERE sCode = " + Q(code)) == "1" ? 1 : -1) * Closing(code);
        EXPECT_EQ(sheet[c.assetsTotal], debits);
        std::map<std::string, long long> income = Compute(c.trade, c.income);
        // The year's result is what December carried to the profit account.
        if (*c.profit)
            EXPECT_EQ(income[c.incomeTotal], Movement(c.profit, false, 12, 12) - Movement(c.profit, true, 12, 12));
        else
            EXPECT_NE(income[c.incomeTotal], 0);
        CloseDatabase();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TemplateChartTest, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres),
                         [](const ::testing::TestParamInfo<EngineKind>& i) {
                             return std::string(i.param == EngineKind::Postgres ? "Postgres" : "Sqlite");
                         });

}  // namespace
