// Guards the carry-forward into a new year against balances carried wrong or
// dropped (a zero closing money hiding a quantity), auxiliary items without
// their opening line or header or carried as cleared, reduced assets carried on, periods and rates
// left in the old year (29 February included), a failed run reported as done
// or leaving a half-made next year or a changed current year, payroll sets of
// other account sets touched, and other sessions writing during the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "CreateNextAccount.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SQLDB.h"
#include "SqlTestSupport.h"
#include "YearContent.h"

using localsql::EngineKind;

namespace {

const char kAsk[] = "是否结转本年余额";
const char kFailed[] = "下年帐套创建失败";
const char kRefused[] = "当前数据库非单用户连接，不能创建下年帐套数据？";

// Answers the run's message boxes from a queue and records their texts; a
// hook runs while a box with the given text is up (the run is then half-way).
class CBoxes
{
public:
    explicit CBoxes(std::deque<int> answers) : m_answers(std::move(answers))
    {
        m_previous = mx::SetMessageBoxPresenter([this](HWND, const CString& text, const CString&, UINT type) {
            m_texts.emplace_back(text.GetString());
            if (m_hook && m_hookText == text.GetString())
                m_hook();
            if (m_answers.empty()) {
                ADD_FAILURE() << "unexpected box: " << text.GetString();
                return mx::MessageBoxDefault(type);
            }
            const int a = m_answers.front();
            m_answers.pop_front();
            return a;
        });
    }
    ~CBoxes() { mx::SetMessageBoxPresenter(m_previous); }
    void OnBox(const std::string& text, std::function<void()> hook)
    {
        m_hookText = text;
        m_hook = std::move(hook);
    }
    const std::vector<std::string>& Texts() const { return m_texts; }

private:
    std::deque<int> m_answers;
    std::vector<std::string> m_texts;
    std::string m_hookText;
    std::function<void()> m_hook;
    mx::MessageBoxPresenter m_previous;
};

class NewYearTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (Pg()) {
            DBTEST_NEED_POSTGRES();
        }
    }

    void TearDown() override
    {
        m_set.LogOut();
        DropNext();
    }

    bool Pg() const { return GetParam() == EngineKind::Postgres; }

    // The set for a fiscal year, with the vouchers of the carry cases, logged
    // in with the business date in that year.
    void Make(int year = 2003)
    {
        m_folder = basetest::CAccountSet::GatewayFolder();
        ASSERT_TRUE(m_set.Create(GetParam(), m_folder, year, 1)) << m_set.Year().GetErrorInfo();
        const std::string y = std::to_string(year);
        const char* const vouchers[] = {
            "-03-05 记 1001 借 500.00 / 6001 贷 500.00 项目=01:001 posted",
            // Unit 002 opened with a credit of 200 on 1122: nets to a credit of 80.
            "-04-10 记 1122 借 120.00 单位=002 / 1001 贷 120.00 posted",
            // 140501 ends with no money but 6 pieces.
            "-05-02 记 140501 借 300.00 数量=10 / 100201 贷 300.00 posted",
            "-06-02 记 100201 借 1500.00 / 140501 贷 1500.00 数量=4 posted",
            // Void: counts in no balance and no open item.
            "-07-01 记 1122 借 50.00 单位=001 / 6001 贷 50.00 项目=01:001 posted void",
            "-08-01 记 6602 借 30.00 部门=01 / 1001 贷 30.00",  // not posted
        };
        for (const char* v : vouchers) {
            std::string error;
            ASSERT_NE(0, m_set.AddVoucher(y + v, error)) << v << ": " << error;
        }
        m_nextName = m_set.YearName().substr(0, m_set.YearName().size() - 4) + std::to_string(year + 1);
        DropNext();
    }

    void LogIn()
    {
        basetest::CLogIn how;
        std::string error;
        ASSERT_TRUE(m_set.LogIn(how, error)) << error;
    }

    void DropNext()
    {
        if (m_nextName.empty())
            return;
        if (Pg())
            dbtest::DropPostgresDatabase(m_nextName);
        else
            for (const char* tail : {".db", ".db-wal", ".db-shm"})
                std::filesystem::remove(m_folder + "/" + m_nextName + tail);
    }

    bool NextExists()
    {
        if (!Pg())
            return std::filesystem::exists(m_folder + "/" + m_nextName + ".db");
        localsql::CSQLDB admin;
        if (admin.Open("postgres", "", "", dbtest::PgServerOption().c_str()) != 0)
            return true;
        return dbtest::FirstCell(admin, "SELECT COUNT(*) FROM pg_database WHERE datname = " +
                                            std::string("'") + m_nextName + "'") != "0";
    }

    // The next year's database, read directly.
    localsql::CSQLDB& Next()
    {
        if (!m_next) {
            m_next = std::make_unique<localsql::CSQLDB>();
            EXPECT_EQ(0, m_next->Open(m_nextName.c_str(), "", "", m_set.YearOptions().c_str()))
                << m_next->GetErrorInfo();
        }
        return *m_next;
    }
    std::string N(const std::string& sql) { return dbtest::FirstCell(Next(), sql); }
    double NNum(const std::string& sql) { return std::atof(N(sql).c_str()); }

    // What a run must leave as it was in the current year.
    std::string Fingerprint()
    {
        std::string f;
        for (const char* sql :
             {"SELECT COUNT(*) FROM AccSum", "SELECT SUM(mBegin + mDebet - mCredit) FROM AccSum",
              "SELECT COUNT(*) FROM AssAcc", "SELECT SUM(mBegin) FROM AssAcc", "SELECT COUNT(*) FROM RegSub",
              "SELECT COUNT(*) FROM RegMain", "SELECT COUNT(*) FROM UnregMain", "SELECT MIN(nYear) FROM zPeroid",
              "SELECT SUM(bConclude) FROM zPeroid", "SELECT COUNT(*) FROM ExchgFlt", "SELECT SUM(dCount) FROM ExchgFix",
              "SELECT COUNT(*) FROM AS_Cards", "SELECT COUNT(*) FROM Postcond", "SELECT SUM(lLastId) FROM ABIdTable",
              "SELECT dtBegin FROM zAccountM"})
            f += m_set.Cell(sql) + ";";
        return f;
    }

    // The payroll's wage sets: this account set's (1, 3) and another's (2).
    void MakeWageSets()
    {
        ASSERT_EQ(0, m_set.Settings().Exec("CREATE TABLE GzAccount (lId INTEGER, lERPAccId INTEGER, dOperateTime "
                                           "TIMESTAMP)"));
        ASSERT_EQ(0, m_set.Settings().Exec("INSERT INTO GzAccount (lId, lERPAccId, dOperateTime) VALUES (1, 1, "
                                           "'2004-01-05 00:00:00'), (2, 2, '2004-01-05 00:00:00'), (3, 1, "
                                           "'2003-06-01 00:00:00')"));
    }
    std::string WageDates()
    {
        std::string s;
        for (int id = 1; id <= 3; ++id)
            s += m_set.Settings().Cell("SELECT dOperateTime FROM GzAccount WHERE lId = " + std::to_string(id)).substr(0, 10) +
                 ";";
        return s;
    }

    basetest::CAccountSet m_set;
    std::string m_folder, m_nextName;
    std::unique_ptr<localsql::CSQLDB> m_next;
};

// Every balance of the year opens each period of the next with its closing.
TEST_P(NewYearTest, CarriesEveryClosingIntoEveryPeriod)
{
    Make();
    MakeWageSets();
    LogIn();
    const std::string before = Fingerprint();
    {
        CBoxes boxes({IDOK});
        CCreateNextAccount run;
        ASSERT_EQ(1, run.AddNewAccount());
        EXPECT_EQ(std::vector<std::string>{kAsk}, boxes.Texts());
    }
    EXPECT_EQ(before, Fingerprint()) << "the current year is only read";
    EXPECT_EQ("2003-12-31;2004-01-05;2003-06-01;", WageDates()) << "only this set's sets, only later dates";

    for (const std::string& code : m_set.Codes()) {
        SCOPED_TRACE(code);
        const std::int64_t closing = m_set.ExpectedClosing(code);
        const std::string where = " FROM AccSum a, Code c WHERE a.lCodeId = c.lId AND c.sCode = '" + code + "'";
        const std::string rows = N("SELECT COUNT(*)" + where);
        const bool pieces = code == "140501";  // quantities without money (they stay on the leaf)
        if (closing == 0 && !pieces) {
            EXPECT_EQ("0", rows);
            continue;
        }
        EXPECT_EQ("12", rows);
        EXPECT_EQ(static_cast<double>(closing) / 10000.0, NNum("SELECT MIN(a.mBegin)" + where));
        EXPECT_EQ(static_cast<double>(closing) / 10000.0, NNum("SELECT MAX(a.mBegin)" + where));
        EXPECT_EQ("0", N("SELECT COUNT(*)" + where + " AND (a.mDebet <> 0 OR a.mCredit <> 0)"));
    }
    // No money left on 140501, but 6 pieces.
    EXPECT_EQ(6.0, NNum("SELECT MIN(a.dAmtBegin) FROM AccSum a, Code c WHERE a.lCodeId = c.lId AND c.sCode = "
                        "'140501'"));
    EXPECT_EQ(N("SELECT COUNT(*) FROM AccSum"), N("SELECT lLastId FROM ABIdTable WHERE sTable = 'AccSum'"));
    // What the year keeps from period to period comes along.
    EXPECT_EQ("6", N("SELECT COUNT(*) FROM ZWPrintSub WHERE lTieId = 11"));
    EXPECT_EQ("报表编制", N("SELECT sAuthName FROM zAuth WHERE lId = 82"));

    // Auxiliary balances: each key with a closing opens all twelve periods.
    const basetest::CAuxKey unit2{"", "", "002", "", ""};
    EXPECT_EQ(-800000, m_set.ExpectedAuxClosing("1122", unit2));
    EXPECT_EQ(-80.0, NNum("SELECT MAX(a.mBegin) FROM AssAcc a, Code c, Enter e WHERE a.lCodeId = c.lId AND c.sCode = "
                          "'1122' AND a.lEnterId = e.lId AND e.sEnterId = '002'"));
    EXPECT_EQ(N("SELECT COUNT(*) FROM AssAcc"), N("SELECT lLastId FROM ABIdTable WHERE sTable = 'AssAcc'"));
}

// Each plan row of the year opens the next with last year's plan in mPLast
// and the row's actual in mPFact (its own side, voided and unposted vouchers
// not counted), no plan yet; rows left all zero are gone.
TEST_P(NewYearTest, PlansBecomeTheNextYearsBasis)
{
    Make();
    const std::string income = m_set.Cell("SELECT lId FROM Code WHERE sCode = '6001'");
    const std::string expense = m_set.Cell("SELECT lId FROM Code WHERE sCode = '6602'");
    const std::string dept = m_set.Cell("SELECT lId FROM Dept WHERE sDeptId = '01'");
    struct Row
    {
        int id;
        std::string code, dept, item;
        int month;
        const char *fact, *last, *plan;  // as stored in the year
        const char *newFact, *newLast;   // nullptr: the row is gone
    } rows[] = {
        {1, income, "0", "1", 3, "0", "0", "450.5", "500", "450.5"},  // March's income of item 001
        {2, income, "0", "1", 7, "9", "8", "40", "0", "40"},          // July's line is void
        {3, expense, dept, "0", 8, "0", "0", "25.25", "0", "25.25"},  // August's line is unposted
        {4, expense, dept, "0", 9, "5", "5", "0", nullptr, nullptr},  // nothing to carry
        {5, income, "0", "2", 3, "0", "0", "0", nullptr, nullptr},    // item 002 sold nothing
    };
    for (const Row& r : rows)
        ASSERT_EQ(0, m_set.Year().ExecuteSQL(("INSERT INTO Plan (lId, sItemId, lItemId, byPeroid, lCodeId, lDeptId, "
                                              "mPFact, mPLast, mPPlan) VALUES (" +
                                              std::to_string(r.id) + ", '" + (r.item == "0" ? "" : "01") + "', " +
                                              r.item + ", " + std::to_string(r.month) + ", " + r.code + ", " + r.dept +
                                              ", " + r.fact + ", " + r.last + ", " + r.plan + ")")
                                                 .c_str()));
    LogIn();
    {
        CBoxes boxes({IDOK});
        CCreateNextAccount run;
        const int made = run.AddNewAccount();
        EXPECT_EQ(std::vector<std::string>{kAsk}, boxes.Texts());
        ASSERT_EQ(1, made);
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const std::string where = " FROM Plan WHERE lId = " + std::to_string(r.id);
        if (!r.newFact) {
            EXPECT_EQ("0", N("SELECT COUNT(*)" + where));
            continue;
        }
        // The old year's actual by plain SQL over its lines, on the subject's side.
        const std::int64_t fact = m_set.MoneyCell(
            "SELECT SUM(s.mMoney) FROM RegSub s JOIN RegMain h ON h.lTieId = s.lTieId JOIN Code a ON a.lId = "
            "s.lCodeId WHERE h.byFlag = 0 AND s.bDirect = a.bDirect AND s.lCodeId = " +
            r.code + " AND h.byPeroid = " + std::to_string(r.month) + (r.dept == "0" ? "" : " AND s.lDeptId = " + r.dept) +
            (r.item == "0" ? "" : " AND s.lItemId = " + r.item));
        EXPECT_EQ(static_cast<double>(fact) / 10000.0, NNum("SELECT mPFact" + where));
        EXPECT_EQ(std::atof(r.newFact), NNum("SELECT mPFact" + where));
        EXPECT_EQ(std::atof(r.newLast), NNum("SELECT mPLast" + where));
        EXPECT_EQ(0.0, NNum("SELECT mPPlan" + where));
    }
    EXPECT_EQ("3", N("SELECT COUNT(*) FROM Plan"));
    EXPECT_EQ("5", m_set.Cell("SELECT COUNT(*) FROM Plan")) << "the old year keeps its plans";
}

// A key of a kind whose items are not cleared (a project) nets its lines into
// one opening line of its side, dated and described as a carried line, with
// a header; a void voucher counts for none. A unit's open item keeps its
// own date.
TEST_P(NewYearTest, OpenItemsBecomeOpeningLines)
{
    Make();
    LogIn();
    {
        CBoxes boxes({IDOK});
        CCreateNextAccount run;
        ASSERT_EQ(1, run.AddNewAccount());
    }
    // Item 001 of 6001: 500 sold, the void 50 left out.
    const std::string item = " FROM RegSub s, Code c WHERE s.lCodeId = c.lId AND c.sCode = '6001' AND s.lItemId = "
                             "(SELECT lId FROM ProjItems01 WHERE Field0 = '001')";
    EXPECT_EQ("1", N("SELECT COUNT(*)" + item));
    EXPECT_EQ("0", N("SELECT s.bDirect" + item)) << "a credit";
    EXPECT_EQ(500.0, NNum("SELECT s.mMoney" + item));
    EXPECT_EQ("上年结转", N("SELECT s.sDigest" + item));
    EXPECT_EQ("1", N("SELECT s.bBegin" + item));
    EXPECT_EQ("1899-12-31", N("SELECT s.dtDate" + item).substr(0, 10));
    EXPECT_EQ("2003-12-31", N("SELECT h.dtBill FROM RegMain h WHERE h.lTieId = (SELECT s.lTieId" + item + ")")
                                .substr(0, 10));
    // Unit 001: its opening of 3000 only, dated as it was; the void
    // voucher's 50 is not in it.
    const std::string unit1 = " FROM RegSub s, Enter e WHERE s.lEnterId = e.lId AND e.sEnterId = '001'";
    EXPECT_EQ("1", N("SELECT COUNT(*)" + unit1));
    EXPECT_EQ(3000.0, NNum("SELECT s.mMoney" + unit1));
    EXPECT_EQ("2003-01-01", N("SELECT h.dtBill FROM RegMain h WHERE h.lTieId = (SELECT s.lTieId" + unit1 + ")")
                                .substr(0, 10));
    EXPECT_EQ("0", N("SELECT COUNT(*) FROM RegSub s WHERE NOT EXISTS (SELECT 1 FROM RegMain h WHERE h.lTieId = "
                     "s.lTieId)"));
    EXPECT_EQ(N("SELECT COUNT(*) FROM RegSub"), N("SELECT lLastId FROM ABIdTable WHERE sTable = 'RegSub'"));
    EXPECT_EQ("0", N("SELECT COUNT(*) FROM UnregMain")) << "unposted vouchers stay in the old year";
}

// An item's lines whose item texts differ only in case are one item, as its
// balance rows are: their net is one opening line with the texts of the
// item's last line. The unit's lines are all cleared, so none is an open
// item of its own and all of them net.
TEST_P(NewYearTest, AnItemsLinesInEitherCaseNetIntoOneLine)
{
    Make();
    std::string error;
    ASSERT_NE(0, m_set.AddVoucher("2003-09-01 记 1122 借 45.00 单位=002 / 1001 贷 45.00 posted", error)) << error;
    const std::string unit = " WHERE lCodeId = (SELECT lId FROM Code WHERE sCode = '1122') AND lEnterId = (SELECT lId "
                             "FROM Enter WHERE sEnterId = '002')";
    for (const std::string& sql :
         {"UPDATE RegSub SET sItemId = 'x', sName = 'first', byFlag = 1" + unit,
          "UPDATE RegSub SET sItemId = 'X', sName = 'last' WHERE lId = (SELECT MAX(lId) FROM RegSub" + unit + ")",
          "UPDATE AssAcc SET sItemId = 'X'" + unit})
        ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql;
    LogIn();
    {
        CBoxes boxes({IDOK});
        CCreateNextAccount run;
        ASSERT_EQ(1, run.AddNewAccount());
    }
    const std::string unit2 = " FROM RegSub s, Code c, Enter e WHERE s.lCodeId = c.lId AND c.sCode = '1122' AND "
                              "s.lEnterId = e.lId AND e.sEnterId = '002'";
    EXPECT_EQ("1", N("SELECT COUNT(*)" + unit2));
    EXPECT_EQ("0", N("SELECT s.bDirect" + unit2)) << "a credit";
    EXPECT_EQ(35.0, NNum("SELECT s.mMoney" + unit2));  // 200 brought in, 120 and 45 paid
    EXPECT_EQ("X", N("SELECT s.sItemId" + unit2));
    EXPECT_EQ("last", N("SELECT s.sName" + unit2));
    EXPECT_EQ("0", N("SELECT s.byFlag" + unit2)) << "what is left over is open";
}

// Person and unit accounts with items of several dates, some cleared by hand
// or by matching (the last line of a key among them), one cleared alone (so
// the key's cleared lines leave something over), beside a department's
// lines: each open item of a person or unit opens the new year as a line of
// its own with its date, side, figures, bill, category and number (the old
// year's uncleared lines by plain SQL), what the cleared lines leave over is
// one line dated the old year's last day, and each key opens with its net to
// the cent; the department's lines net into one.
class NewYearOpenItemsTest : public NewYearTest
{
protected:
    // The vouchers of the case and their clearing marks, then the login.
    void MakeItems()
    {
        Make();
        const char* const vouchers[] = {
            "2003-02-10 记 1122 借 400.00 单位=001 / 1001 贷 400.00 posted",
            "2003-09-15 记 1122 借 250.55 单位=001 / 1001 贷 250.55 posted",
            "2003-10-01 记 1122 借 70.10 单位=002 / 1001 贷 70.10 posted",
            "2003-11-20 记 1001 借 400.00 / 1122 贷 400.00 单位=001 posted",
            "2003-12-05 记 1001 借 70.10 / 1122 贷 70.10 单位=002 posted",
            "2003-03-12 记 1221 借 800.00 部门=01 个人=001 / 1001 贷 800.00 posted",
            "2003-06-30 记 1001 借 300.00 / 1221 贷 300.00 部门=01 个人=001 posted",
            "2003-08-01 记 1221 借 120.00 部门=01 个人=001 / 1001 贷 120.00 posted",
            "2003-08-20 记 1001 借 120.00 / 1221 贷 120.00 部门=01 个人=001 posted",
            "2003-05-05 记 6602 借 45.00 部门=01 / 1001 贷 45.00 posted",
            "2003-06-05 记 6602 借 15.00 部门=01 / 1001 贷 15.00 posted",
        };
        for (const char* v : vouchers) {
            std::string error;
            ASSERT_NE(0, m_set.AddVoucher(v, error)) << v << ": " << error;
        }
        // 001's invoice of 02-10 and payment of 11-20 cleared by hand, 002's
        // pair of 10-01 and 12-05 by matching, 002's payment of 04-10 by
        // hand alone (against nothing: 120 left over), the person's pair of
        // 08-01 and 08-20 by hand. The open invoice of 09-15 has a bill, a
        // foreign amount and a quantity.
        const std::string unit = " WHERE lCodeId = (SELECT lId FROM Code WHERE sCode = '1122') AND lEnterId = (SELECT "
                                 "lId FROM Enter WHERE sEnterId = ";
        const std::string person = " WHERE lCodeId = (SELECT lId FROM Code WHERE sCode = '1221') AND lPersonId = "
                                   "(SELECT lId FROM Person WHERE sPersonId = '001')";
        for (const std::string& sql :
             {"UPDATE RegSub SET byFlag = 1" + unit + "'001') AND mMoney = 400",
              "UPDATE RegSub SET byFlag = 2" + unit + "'002') AND mMoney = 70.1",
              "UPDATE RegSub SET byFlag = 1" + unit + "'002') AND mMoney = 120",
              "UPDATE RegSub SET byFlag = 1" + person + " AND mMoney = 120",
              "UPDATE RegSub SET sBill = 'FP0915', mForeign = 12.5, dAmount = 3" + unit + "'001') AND mMoney = 250.55"})
            ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql;
        ASSERT_EQ("5", m_set.Cell("SELECT COUNT(*) FROM RegSub WHERE byFlag = 1"));
        ASSERT_EQ("2", m_set.Cell("SELECT COUNT(*) FROM RegSub WHERE byFlag = 2"));
        LogIn();
    }
    // A key's signed sum (debit positive) of an account's lines in cents, over
    // "FROM RegSub s LEFT JOIN RegMain h ... WHERE" and more.
    static std::string KeySum(const std::string& code, const std::string& key, const std::string& more)
    {
        return "SELECT SUM(CASE WHEN s.bDirect <> 0 THEN s.mMoney ELSE -s.mMoney END) FROM RegSub s LEFT JOIN RegMain "
               "h ON h.lTieId = s.lTieId WHERE s.lCodeId = (SELECT lId FROM Code WHERE sCode = '" +
               code + "') AND " + key + more;
    }
    static std::string Unit(const std::string& code)
    {
        return "s.lEnterId = (SELECT lId FROM Enter WHERE sEnterId = '" + code + "')";
    }
    std::int64_t OldCents(const std::string& sql) { return m_set.MoneyCell(sql) / 100; }
    std::int64_t NextCents(const std::string& sql) { return std::llround(NNum(sql) * 100); }

    // The rows of a query, each its cells joined by '|' ("NULL" for NULL).
    static std::vector<std::string> Rows(localsql::CSQLDB& db, const std::string& sql)
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        std::vector<std::string> out;
        EXPECT_EQ(0, db.GetData(sql.c_str(), cells, cols, rows)) << sql << ": " << db.GetErrorInfo();
        for (int r = 0; r < rows; ++r) {
            std::string row;
            for (int c = 0; c < cols; ++c)
                row += std::string(c ? "|" : "") + (cells[r * cols + c] ? cells[r * cols + c] : "NULL");
            out.push_back(row);
        }
        db.ReleaseBuffer(cells, cols, rows);
        return out;
    }
    // The lines of the person and unit accounts (of a database, on its
    // conditions) as the key, the voucher's date, side, money, foreign and
    // quantity in hundredths and thousandths, bill, category and number.
    static std::string PartyLines(const std::string& where)
    {
        return "SELECT c.sCode, s.lDeptId, s.lPersonId, s.lEnterId, SUBSTR(CAST(h.dtBill AS VARCHAR(30)), 1, 10), "
               "s.bDirect, CAST(ROUND(s.mMoney * 100) AS INTEGER), CAST(ROUND(s.mForeign * 100) AS INTEGER), "
               "CAST(ROUND(s.dAmount * 1000) AS INTEGER), s.sBill, h.sSign, h.lRegId FROM RegSub s JOIN RegMain h ON "
               "h.lTieId = s.lTieId JOIN Code c ON c.lId = s.lCodeId WHERE h.byFlag = 0 AND (c.sAssBook LIKE '%A%' OR "
               "c.sAssBook LIKE '%B%')" +
               where;
    }
};

TEST_P(NewYearOpenItemsTest, EachOpenItemOpensTheYearWithItsOwnDate)
{
    MakeItems();
    const char* const valid = " AND (h.lId IS NULL OR h.byFlag = 0)";
    const std::string person = "s.lPersonId = (SELECT lId FROM Person WHERE sPersonId = '001')";
    struct CKey
    {
        std::string code, key;
        std::int64_t net;  // cents, debit positive
    } const keys[] = {
        // 3000 opened, 400 and 250.55 invoiced, 400 paid; the void 50 left out.
        {"1122", Unit("001"), 325055},
        // 200 owed, 120 and 70.10 paid, 70.10 invoiced.
        {"1122", Unit("002"), -8000},
        {"2202", Unit("003"), -400000},
        // 500 opened, 800 and 120 lent, 300 and 120 back.
        {"1221", person, 100000},
    };
    for (const CKey& k : keys)
        EXPECT_EQ(k.net, OldCents(KeySum(k.code, k.key, valid))) << k.code << " " << k.key;
    // What the new year must hold: every uncleared line of the year as it
    // stands, and for each key whose cleared lines do not balance one line of
    // what they leave over, dated the old year's last day.
    std::vector<std::string> want = Rows(m_set.Year(), PartyLines(" AND s.byFlag = 0"));
    // 001: 3000, 250.55 (with its bill, foreign amount and quantity); 002:
    // 200; 003: 4000; the person: 500, 800, 300.
    ASSERT_EQ(7u, want.size());
    for (const std::string& left : Rows(m_set.Year(),
                                        "SELECT c.sCode, s.lDeptId, s.lPersonId, s.lEnterId, CAST(ROUND(SUM(CASE WHEN "
                                        "s.bDirect <> 0 THEN s.mMoney ELSE -s.mMoney END) * 100) AS INTEGER) FROM RegSub "
                                        "s JOIN RegMain h ON h.lTieId = s.lTieId JOIN Code c ON c.lId = s.lCodeId WHERE "
                                        "h.byFlag = 0 AND s.byFlag <> 0 AND (c.sAssBook LIKE '%A%' OR c.sAssBook LIKE "
                                        "'%B%') GROUP BY c.sCode, s.lDeptId, s.lPersonId, s.lEnterId")) {
        const size_t cut = left.rfind('|');
        const long long cents = std::atoll(left.substr(cut + 1).c_str());
        if (cents != 0)
            want.push_back(left.substr(0, cut) + "|2003-12-31|" + (cents > 0 ? "1|" : "0|") +
                           std::to_string(cents > 0 ? cents : -cents) + "|0|0||记|0");
    }
    ASSERT_EQ(8u, want.size()) << "002's 120 left over";
    {
        CBoxes boxes({IDOK});
        CCreateNextAccount run;
        ASSERT_EQ(1, run.AddNewAccount());
    }
    std::vector<std::string> got = Rows(Next(), PartyLines(""));
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(want, got);
    const std::string parties = " FROM RegSub s JOIN Code c ON c.lId = s.lCodeId WHERE (c.sAssBook LIKE '%A%' OR "
                                "c.sAssBook LIKE '%B%')";
    EXPECT_EQ("0", N("SELECT COUNT(*)" + parties + " AND (s.byFlag <> 0 OR s.bBegin <> 1 OR s.sDigest <> '上年结转')"))
        << "open opening lines of the carry";
    // Each key opens with its net of the old year, in its lines and its
    // balance rows alike.
    for (const CKey& k : keys) {
        SCOPED_TRACE(k.code + " " + k.key);
        EXPECT_EQ(k.net, NextCents(KeySum(k.code, k.key, "")));
        const std::string code = "(SELECT lId FROM Code WHERE sCode = '" + k.code + "')";
        std::string assKey = k.key;
        assKey.replace(0, 2, "a.");
        const bool debit = N("SELECT bDirect FROM Code WHERE sCode = '" + k.code + "'") != "0";
        EXPECT_EQ(debit ? k.net : -k.net,
                  NextCents("SELECT MAX(a.mBegin) FROM AssAcc a WHERE a.byPeroid = 1 AND a.lCodeId = " + code + " AND " +
                            assKey));
    }
    // Every key's balance rows hold what its lines open with.
    EXPECT_NE("0", N("SELECT COUNT(*) FROM AssAcc WHERE byPeroid = 1"));
    EXPECT_EQ("0", N("SELECT COUNT(*) FROM AssAcc a JOIN Code c ON c.lId = a.lCodeId WHERE a.byPeroid = 1 AND "
                     "ABS(a.mBegin - (SELECT COALESCE(SUM(CASE WHEN (s.bDirect <> 0) = (c.bDirect <> 0) THEN s.mMoney "
                     "ELSE -s.mMoney END), 0) FROM RegSub s WHERE s.lCodeId = a.lCodeId AND s.lDeptId = a.lDeptId AND "
                     "s.lPersonId = a.lPersonId AND s.lEnterId = a.lEnterId AND s.lItemId = a.lItemId)) > 0.005"));
    // The department's two lines (a kind not cleared): one line of 60.
    const std::string dept = " FROM RegSub s WHERE s.lCodeId = (SELECT lId FROM Code WHERE sCode = '6602') AND "
                             "s.lDeptId = (SELECT lId FROM Dept WHERE sDeptId = '01')";
    EXPECT_EQ("1", N("SELECT COUNT(*)" + dept));
    EXPECT_EQ(6000, NextCents("SELECT s.mMoney" + dept));
    EXPECT_EQ(N("SELECT COUNT(*) FROM RegSub"), N("SELECT COUNT(*) FROM RegMain")) << "a header a line";
    EXPECT_EQ(N("SELECT MAX(lId) FROM RegSub"), N("SELECT lLastId FROM ABIdTable WHERE sTable = 'RegSub'"));
}

// The carry's transaction failed at each of its statements, the commit
// among them: the run says so, erases the next year and leaves the current
// year as it was.
TEST_P(NewYearOpenItemsTest, TheCarryFailedAtEveryStatementLeavesNothing)
{
    MakeItems();
    int statements = 0;
    {
        CBoxes boxes({IDOK});
        CCreateNextAccount run;
        ASSERT_EQ(1, run.AddNewAccount());
        statements = CMqCwTrans::Statements();
    }
    m_next.reset();
    DropNext();
    ASSERT_GE(statements, 4) << "the clearing, the carried rows, the counters and the commit";
    const std::string before = Fingerprint();
    for (int k = 1; k <= statements; ++k) {
        SCOPED_TRACE(k);
        {
            CBoxes boxes({IDOK, IDOK});
            boxes.OnBox(kAsk, [k] { CMqCwTrans::FailStatement(k); });
            CCreateNextAccount run;
            EXPECT_EQ(0, run.AddNewAccount());
            CMqCwTrans::FailStatement(0);
            EXPECT_EQ((std::vector<std::string>{kAsk, kFailed}), boxes.Texts());
        }
        EXPECT_FALSE(NextExists());
        EXPECT_EQ(before, Fingerprint());
        ASSERT_NE(nullptr, g_lpszMqZwDBName);
        EXPECT_EQ(m_set.YearName(), g_lpszMqZwDBName);
    }
}

// Lines whose voucher header is gone still get one in the new year.
TEST_P(NewYearTest, OpeningLinesAlwaysGetAHeader)
{
    Make();
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("DELETE FROM RegMain WHERE byPeroid = 0"));
    LogIn();
    {
        CBoxes boxes({IDOK});
        CCreateNextAccount run;
        ASSERT_EQ(1, run.AddNewAccount());
    }
    EXPECT_NE("0", N("SELECT COUNT(*) FROM RegSub"));
    EXPECT_EQ("0", N("SELECT COUNT(*) FROM RegSub s WHERE NOT EXISTS (SELECT 1 FROM RegMain h WHERE h.lTieId = "
                     "s.lTieId)"));
}

// A set with house sales: per sale and account the net of its posted lines
// becomes one opening line, its sales row and a header marked 20.
TEST_P(NewYearTest, SalesAmountsBecomeOpeningLines)
{
    Make();
    const std::string tie = m_set.Cell("SELECT MIN(h.lTieId) FROM RegMain h WHERE h.byPeroid = 3");
    for (const char* row : {"1, 1", "2, 2"})
        ASSERT_EQ(0, m_set.Year().ExecuteSQL(("INSERT INTO SellMTable (lId, nRow, lTieId, sSign, lPeroid, lRegId, sPayId, "
                                              "sFoundId, sClientId, sProjId, lLink) VALUES (" +
                                              std::string(row) + ", " + tie + ", '', 0, 0, '', 'F1', 'C1', 'P1', 7)")
                                                 .c_str()));
    LogIn();
    {
        CBoxes boxes({IDOK});
        CCreateNextAccount run;
        ASSERT_EQ(1, run.AddNewAccount());
    }
    EXPECT_EQ("2", N("SELECT COUNT(*) FROM SellMTable WHERE sProjId = 'P1' AND sClientId = 'C1' AND sFoundId = 'F1' "
                     "AND lLink = 7"));
    EXPECT_EQ("2", N("SELECT COUNT(*) FROM RegMain WHERE byFlag = 20"));
    const std::string sold = " FROM RegSub s, SellMTable m, Code c WHERE m.lTieId = s.lId AND s.lCodeId = c.lId AND "
                             "c.sCode = ";
    EXPECT_EQ("1;500", N("SELECT s.bDirect" + sold + "'1001'") + ";" +
                           std::to_string(static_cast<int>(NNum("SELECT s.mMoney" + sold + "'1001'"))));
    EXPECT_EQ("0;500", N("SELECT s.bDirect" + sold + "'6001'") + ";" +
                           std::to_string(static_cast<int>(NNum("SELECT s.mMoney" + sold + "'6001'"))));
}

// Many keys over several vouchers: each key's lines net by account as plain
// SQL nets them in the year carried. A key with a NULL part matches no line;
// an empty part is a key of its own, carried once.
TEST_P(NewYearTest, EachSalesKeyNetsItsOwnLines)
{
    Make();
    auto tie = [this](int period) {
        return m_set.Cell("SELECT MIN(h.lTieId) FROM RegMain h WHERE h.byPeroid = " + std::to_string(period));
    };
    struct Row
    {
        int period, nRow;
        const char *found, *client, *proj;  // NULL for a NULL cell
    };
    const Row rows[] = {
        {3, 1, "F1", "C1", "P1"},
        {3, 2, "F1", "C1", "P1"},
        {4, 2, "F1", "C1", "P1"},
        {3, 1, "F1", "C1", "P2"},
        {4, 1, "F2", "C1", "P1"},
        {4, 2, "F2", "C1", "P1"},
        {3, 1, "F1", "C1", ""},
        {3, 1, "F1", "C1", nullptr},
        {4, 1, nullptr, "C2", "P1"},
    };
    auto cell = [](const char* v) { return v ? "'" + std::string(v) + "'" : std::string("NULL"); };
    int id = 0;
    for (const Row& r : rows) {
        ++id;
        ASSERT_EQ(0, m_set.Year().ExecuteSQL(("INSERT INTO SellMTable (lId, nRow, lTieId, sSign, lPeroid, lRegId, sPayId, "
                                              "sFoundId, sClientId, sProjId, lLink) VALUES (" +
                                              std::to_string(id) + ", " + std::to_string(r.nRow) + ", " +
                                              tie(r.period) + ", '', 0, 0, '', " + cell(r.found) + ", " +
                                              cell(r.client) + ", " + cell(r.proj) + ", " + std::to_string(id) + ")")
                                                 .c_str()));
    }
    // The year's nets by key and account, each line of a key once.
    const std::string nets =
        "SELECT m.sProjId, m.sClientId, m.sFoundId, c.sCode, SUM(CASE WHEN s.bDirect <> 0 THEN s.mMoney ELSE "
        "-s.mMoney END) AS net FROM (SELECT DISTINCT sProjId, sClientId, sFoundId, lTieId, nRow FROM SellMTable WHERE "
        "sProjId IS NOT NULL AND sClientId IS NOT NULL AND sFoundId IS NOT NULL) m JOIN RegSub s ON s.lTieId = "
        "m.lTieId AND s.nRow = m.nRow JOIN Code c ON c.lId = s.lCodeId GROUP BY m.sProjId, m.sClientId, m.sFoundId, "
        "c.sCode";
    const std::string expectedLines = m_set.Cell("SELECT COUNT(*) FROM (" + nets + ") n WHERE n.net <> 0");
    std::vector<std::array<std::string, 5>> expected;
    for (const char* key : {"'P1', 'C1', 'F1'", "'P2', 'C1', 'F1'", "'P1', 'C1', 'F2'", "'', 'C1', 'F1'"})
        for (const char* code : {"1001", "6001", "1122"}) {
            const std::string where = " FROM (" + nets + ") n WHERE (n.sProjId, n.sClientId, n.sFoundId) = (" + key +
                                      ") AND n.sCode = '" + code + "' AND n.net <> 0";
            if (m_set.Cell("SELECT COUNT(*)" + where) == "1")
                expected.push_back({key, code, m_set.Cell("SELECT CASE WHEN n.net > 0 THEN 1 ELSE 0 END" + where),
                                    std::to_string(std::llround(std::atof(m_set.Cell("SELECT ABS(n.net)" + where).c_str()) *
                                                                100)),
                                    ""});
        }
    // P1/C1/F1 on 1001 and 6001, P2 on 1001, F2 on 1122 and 1001, the empty project on 1001.
    ASSERT_EQ("6", expectedLines);
    ASSERT_EQ(6u, expected.size());
    LogIn();
    {
        CBoxes boxes({IDOK});
        CCreateNextAccount run;
        ASSERT_EQ(1, run.AddNewAccount());
    }
    EXPECT_EQ(expectedLines, N("SELECT COUNT(*) FROM RegMain WHERE byFlag = 20"));
    EXPECT_EQ(expectedLines, N("SELECT COUNT(*) FROM SellMTable"));
    for (const auto& e : expected) {
        const std::string where = " FROM RegSub s, SellMTable m, Code c WHERE m.lTieId = s.lId AND s.lCodeId = "
                                  "c.lId AND (m.sProjId, m.sClientId, m.sFoundId) = (" +
                                  e[0] + ") AND c.sCode = '" + e[1] + "'";
        EXPECT_EQ("1", N("SELECT COUNT(*)" + where)) << e[0] << " " << e[1];
        EXPECT_EQ(e[2] + ";" + e[3], N("SELECT s.bDirect" + where) + ";" +
                                         std::to_string(std::llround(NNum("SELECT s.mMoney" + where) * 100)))
            << e[0] << " " << e[1];
    }
}

// Cards move on with their depreciation closed into slots 0 and 1; a card
// whose newest version is a reduction stays behind.
TEST_P(NewYearTest, FixedAssetsMoveOnUnlessReduced)
{
    Make();
    LogIn();
    {
        CBoxes boxes({IDOK});
        CCreateNextAccount run;
        ASSERT_EQ(1, run.AddNewAccount());
    }
    const std::string kept = std::string(" FROM AS_Cards WHERE sCardNum = '") + basetest::kCardKept + "'";
    EXPECT_EQ("1", N("SELECT COUNT(*)" + kept));
    EXPECT_EQ("0", N(std::string("SELECT COUNT(*) FROM AS_Cards WHERE sCardNum = '") + basetest::kCardReduced + "'"));
    EXPECT_EQ("9;0;0;办公楼;240;2001/01/15 00:00:00;",
              N("SELECT iOptType" + kept) + ";" + N("SELECT iInputPeriod" + kept) + ";" +
                  N("SELECT iTransPeriod" + kept) + ";" + N("SELECT sAssetName" + kept) + ";" +
                  N("SELECT lLife" + kept) + ";" + N("SELECT dStartdate" + kept) + ";");
    EXPECT_EQ("1", N("SELECT COUNT(*) FROM AS_DeprTransactions"));
    struct Slot
    {
        const char* column;
        double value;
    };
    const Slot slots[] = {{"lDeprMonths0", 30}, {"dblDeprT0", 1000}, {"dblDepr0", 0}, {"dblMonthValue0", 50000}, {"lUsedMonths0", 30}, {"lDeprMonths1", 30}, {"dblDeprT1", 1000}, {"lUsedMonths1", 30}, {"dblDepr3", 0}, {"dblDeprT10", 0}, {"dblMonthValue5", 0}, {"dblDeprRate3", 0.004}, {"dblInputValue", 240000}};
    for (const Slot& s : slots)
        EXPECT_DOUBLE_EQ(s.value, NNum(std::string("SELECT ") + s.column + " FROM AS_DeprTransactions")) << s.column;
}

// Periods, fixed and daily rates and the set's start move to the next year;
// 29 February exists only in a year that has one.
struct CPeriodCase
{
    int year;
    const char* februaryEnd;
    int februaryDays;
    int days;
};

class NewYearPeriodTest : public NewYearTest
{
protected:
    void Check(const CPeriodCase& c)
    {
        Make(c.year);
        ASSERT_EQ(0, m_set.Year().ExecuteSQL("UPDATE zPeroid SET bConclude = 1"));
        LogIn();
        {
            CBoxes boxes({IDOK});
            CCreateNextAccount run;
            ASSERT_EQ(1, run.AddNewAccount());
        }
        const std::string next = std::to_string(c.year + 1);
        EXPECT_EQ(c.februaryEnd, N("SELECT dtEnd FROM zPeroid WHERE byPeroid = 2").substr(0, 10));
        EXPECT_EQ(next + "-01-01", N("SELECT dtBegin FROM zPeroid WHERE byPeroid = 1").substr(0, 10));
        EXPECT_EQ("12", N("SELECT COUNT(*) FROM zPeroid WHERE nYear = " + next + " AND bConclude = 0"));
        EXPECT_EQ(next + "-01-01", N("SELECT dtBegin FROM zAccountM").substr(0, 10));
        EXPECT_EQ(next + "-03-01", N("SELECT dtDate FROM ExchgFix WHERE byPeroid = 3").substr(0, 10));
        EXPECT_EQ("0", N("SELECT COUNT(*) FROM ExchgFix WHERE dCount <> 0 OR dAdjust <> 0"));
        EXPECT_EQ(std::to_string(c.februaryDays), N("SELECT COUNT(*) FROM ExchgFlt WHERE byPeroid = 2"));
        EXPECT_EQ(std::to_string(c.days), N("SELECT COUNT(*) FROM ExchgFlt WHERE byExchId = 1"));
        EXPECT_EQ(std::to_string(c.days), N("SELECT lLastId FROM ABIdTable WHERE sTable = 'ExchgFlt'"));
        EXPECT_EQ("0", N("SELECT COUNT(*) FROM ExchgFlt WHERE dCount <> 0"));
        EXPECT_EQ("0", N("SELECT COUNT(*) FROM Postcond"));
        EXPECT_EQ("0", N("SELECT lLastId FROM ABIdTable WHERE sTable = 'Postcond'"));
    }
};

TEST_P(NewYearPeriodTest, IntoALeapYear) { Check({2003, "2004-02-29", 29, 366}); }
TEST_P(NewYearPeriodTest, OutOfALeapYear) { Check({2004, "2005-02-28", 28, 365}); }

// Cancel: the next year exists with its periods and rates, without the old
// year's balances, vouchers or cards.
TEST_P(NewYearTest, CancelKeepsTheYearWithoutBalances)
{
    Make();
    LogIn();
    {
        CBoxes boxes({IDCANCEL});
        CCreateNextAccount run;
        EXPECT_EQ(1, run.AddNewAccount());
    }
    for (const char* t : {"AccSum", "AssAcc", "RegMain", "RegSub", "UnregMain", "UnregSub", "AS_Cards",
                          "AS_DeprTransactions"})
        EXPECT_EQ("0", N(std::string("SELECT COUNT(*) FROM ") + t)) << t;
    EXPECT_EQ("0", N("SELECT SUM(lLastId) FROM ABIdTable WHERE sTable IN ('AccSum', 'AssAcc', 'RegMain', 'RegSub', "
                     "'UnregMain', 'UnregSub')"));
    EXPECT_EQ("2004", N("SELECT MIN(nYear) FROM zPeroid"));
    EXPECT_EQ("366", N("SELECT COUNT(*) FROM ExchgFlt"));
}

// A run that fails half-way (a table the carry reads is missing from the
// year) reports it, leaves no next year, and changes neither database.
class NewYearFailureTest : public NewYearTest
{
protected:
    void Check(const char* drop, const std::vector<std::string>& expectedBoxes, const std::string& first = "")
    {
        Make();
        MakeWageSets();
        if (!first.empty()) {
            ASSERT_EQ(0, m_set.Year().ExecuteSQL(first.c_str()));
        }
        ASSERT_EQ(0, m_set.Year().ExecuteSQL((std::string("DROP TABLE ") + drop).c_str()));
        LogIn();
        const std::string before = Fingerprint(), wages = WageDates();
        {
            CBoxes boxes({IDOK, IDOK});
            CCreateNextAccount run;
            EXPECT_EQ(0, run.AddNewAccount());
            EXPECT_EQ(expectedBoxes, boxes.Texts());
        }
        EXPECT_FALSE(NextExists());
        EXPECT_EQ(before, Fingerprint());
        EXPECT_EQ(wages, WageDates());
        ASSERT_NE(nullptr, g_lpszMqZwDBName);
        EXPECT_EQ(m_set.YearName(), g_lpszMqZwDBName);
    }
};

TEST_P(NewYearFailureTest, WhileCarrying) { Check("AssAcc", {kAsk, kFailed}); }
TEST_P(NewYearFailureTest, WhileSettingUpTheYear) { Check("ExchgFix", {kFailed}); }
// The plans' actuals cannot be read: the set-up fails and erases the copy.
TEST_P(NewYearFailureTest, WhileCarryingThePlans)
{
    Check("RegMain", {kFailed},
          "INSERT INTO Plan (lId, sItemId, lItemId, byPeroid, lCodeId, lDeptId, mPFact, mPLast, mPPlan) SELECT 1, '', "
          "0, 3, lId, 0, 0, 0, 100 FROM Code WHERE sCode = '6001'");
}

// Other sessions cannot lock the current year's tables while the run holds
// them, and can once it ends; a run that cannot take them all stops at once.
TEST_P(NewYearTest, OtherSessionsAreLockedOut)
{
    Make();
    LogIn();
    const std::string names = CMqCwDB::SQLLockNames("Code AccSum").GetString();
    CSQLDB other;
    other.SetRetryLockFunc(nullptr);  // a refused lock answers at once
    ASSERT_EQ(0, other.Open(m_set.YearName().c_str(), nullptr, nullptr, nullptr)) << other.GetErrorInfo();

    // Another session's shared lock refuses the run, which asks nothing more.
    ASSERT_NE(0, other.Lock(names.c_str(), 1, 1));
    {
        CBoxes boxes({IDOK});
        CCreateNextAccount run;
        EXPECT_EQ(0, run.AddNewAccount());
        EXPECT_EQ(std::vector<std::string>{kRefused}, boxes.Texts());
    }
    EXPECT_FALSE(NextExists());
    other.UnLock(names.c_str(), 1);

    int duringRun = -1;
    {
        CBoxes boxes({IDOK});
        boxes.OnBox(kAsk, [&] { duringRun = other.Lock(names.c_str(), 1, 1); });
        CCreateNextAccount run;
        EXPECT_EQ(1, run.AddNewAccount());
    }
    EXPECT_EQ(0, duringRun) << "locked out during the run";
    EXPECT_NE(0, other.Lock(names.c_str(), 2, 1)) << "free after";
    other.UnLock(names.c_str(), 2);
    other.Close();
}

// An existing next year is replaced only when the operator agrees.
TEST_P(NewYearTest, AnExistingNextYearIsReplacedOnlyWhenAgreed)
{
    Make();
    LogIn();
    {
        CBoxes boxes({IDCANCEL});
        CCreateNextAccount run;
        ASSERT_EQ(1, run.AddNewAccount());
    }
    {
        CBoxes boxes({IDNO, IDOK});
        CCreateNextAccount run;
        EXPECT_EQ(0, run.AddNewAccount());
        EXPECT_EQ((std::vector<std::string>{"下年帐套已经存在，是否删除？", kFailed}), boxes.Texts());
    }
    EXPECT_EQ("0", N("SELECT COUNT(*) FROM AccSum")) << "the existing year is kept";
    m_next.reset();
    {
        CBoxes boxes({IDYES, IDOK});
        CCreateNextAccount run;
        EXPECT_EQ(1, run.AddNewAccount());
    }
    EXPECT_NE("0", N("SELECT COUNT(*) FROM AccSum"));
}

DBTEST_ENGINES(NewYearTest);
DBTEST_ENGINES(NewYearPeriodTest);
DBTEST_ENGINES(NewYearFailureTest);
DBTEST_ENGINES(NewYearOpenItemsTest);

}  // namespace
