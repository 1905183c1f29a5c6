// Posting in the fixture must keep AccSum and AssAcc equal to what the voucher
// lines alone give, for every account, parent and period, on both engines;
// unposted and void vouchers and refused texts must change no balance.
#include <gtest/gtest.h>

#include "BaseTestSupport.h"
#include "MxERPLogin.h"
#include "SqlTestSupport.h"

using basetest::CAccountSet;
using basetest::CAuxKey;
using localsql::EngineKind;

namespace {

// Every auxiliary key the fixture's openings and vouchers below use.
struct AuxCase
{
    const char* code;
    // The braces below fill it in the order department, person, unit, project class, project.
    CAuxKey key;
};
// Snapshot and ExpectBooksAgree look at these keys only, so a test that books on a new key needs
// it added here. A person is listed together with the department, since that is how the balance
// row is kept even when a voucher names the person alone.
const AuxCase kAuxKeys[] = {
    {"1122", {"", "", "001", "", ""}},
    {"1122", {"", "", "002", "", ""}},
    {"1221", {"01", "001", "", "", ""}},
    {"1221", {"02", "002", "", "", ""}},
    {"2202", {"", "", "003", "", ""}},
    {"6602", {"01", "", "", "", ""}},
    {"6001", {"", "", "", "01", "001"}},
    {"6001", {"", "", "", "01", "002"}},
    {"5001", {"02", "", "", "01", "001"}},
};

// Runs every test once per engine. The set is made by Make inside each test and not in SetUp,
// because the tests need different start months (1, 3 and 4).
class AccountSetTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        // Only the Postgres runs depend on a server, so the other engine's runs do not ask for
        // one.
        if (GetParam() == EngineKind::Postgres) {
            DBTEST_NEED_POSTGRES();
        }
    }
    // The year is fixed at 2003, which the voucher dates in the tests rely on. On failure the year
    // database's own error text is shown.
    void Make(int startMonth = 1)
    {
        ASSERT_TRUE(m_set.Create(GetParam(), dbtest::TempFolder("set"), 2003, startMonth))
            << m_set.Year().GetErrorInfo();
    }
    // For vouchers that must be accepted: AddVoucher answers 0 for a refusal and otherwise the
    // voucher's lTieId. A test that needs that number, or expects a refusal, calls AddVoucher
    // itself.
    void Add(const char* text)
    {
        std::string error;
        ASSERT_NE(m_set.AddVoucher(text, error), 0) << text << ": " << error;
    }
    // Every balance figure of the year: AccSum per account and period, AssAcc
    // per key and period, and the row counts of both tables and the vouchers.
    std::vector<std::int64_t> Snapshot()
    {
        // The order of the figures matters: UnpostedAndVoidVouchersCountInNoBalance cuts off the
        // last four and reads UnregMain as the last but one. New figures belong before the row
        // counts.
        std::vector<std::int64_t> s;
        for (const std::string& c : m_set.Codes())
            for (int p = 1; p <= 12; ++p) {
                s.push_back(m_set.BookedOpening(c, p));
                s.push_back(m_set.BookedClosing(c, p));
            }
        for (const AuxCase& a : kAuxKeys)
            for (int p = 1; p <= 12; ++p)
                s.push_back(m_set.BookedAuxClosing(a.code, a.key, p));
        // Row counts show a stray row that the balances would miss, for example one holding only
        // zeros or one under a key not listed in kAuxKeys.
        for (const char* t : {"AccSum", "AssAcc", "RegMain", "RegSub", "UnregMain", "UnregSub"})
            s.push_back(std::atoll(m_set.Cell(std::string("SELECT COUNT(*) FROM ") + t).c_str()));
        return s;
    }
    // Booked equals expected for every account, key and period from the
    // start; each period's opening is the previous period's closing.
    void ExpectBooksAgree()
    {
        // Parents are among the codes, so a posting that moved the leaf but not its parent shows
        // up here. Months before the start are left out.
        for (const std::string& c : m_set.Codes())
            for (int p = m_set.StartMonth(); p <= 12; ++p) {
                EXPECT_EQ(m_set.BookedClosing(c, p), m_set.ExpectedClosing(c, p)) << c << " period " << p;
                // The start month has no earlier closing in the loop to compare its opening with.
                if (p > m_set.StartMonth()) {
                    EXPECT_EQ(m_set.BookedOpening(c, p), m_set.BookedClosing(c, p - 1)) << c << " period " << p;
                }
            }
        for (const AuxCase& a : kAuxKeys)
            for (int p = m_set.StartMonth(); p <= 12; ++p)
                EXPECT_EQ(m_set.BookedAuxClosing(a.code, a.key, p), m_set.ExpectedAuxClosing(a.code, a.key, p))
                    << a.code << " period " << p;
    }

    CAccountSet m_set;
};

// Checks the set as made, before any voucher, so that the later tests can count from known
// openings.
TEST_P(AccountSetTest, MadeWithOpeningsOfBothSignsAndItsSettings)
{
    Make();
    ExpectBooksAgree();
    // Figures are ten-thousandths, positive on the account's own side: 4001 holds 62000.00 in
    // credit and is positive, while 2221 stands at -300.00, on the side opposite to its own.
    struct Case
    {
        const char* code;
        std::int64_t closing;
    } cases[] = {
        {"1001", 10000000},
        {"1002", 568000000},
        {"100202", 68000000},
        {"1122", 28000000},
        {"2221", -3000000},
        {"222101", -3000000},
        {"4001", 620000000},
        {"6001", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_set.BookedClosing(c.code), c.closing) << c.code;
    // Unit 002 is at -200.00 inside an account total of +2800.00, so the sign is kept per key and
    // not only per account.
    EXPECT_EQ(m_set.BookedAuxClosing("1122", {"", "", "002", "", ""}), -2000000);
    // Settings: the account set with its code rule, hashed operators, rights.
    EXPECT_EQ(m_set.Settings().Cell("SELECT sGrade FROM zAccountM WHERE lId = 1"), "422");
    // The operators are kept in the settings and again in the year database; the supervisor's
    // password must fit both.
    EXPECT_TRUE(MxCheckPassword(m_set.Settings().Cell("SELECT sPassWord FROM Users WHERE lUserId = 1").c_str(),
                                logintest::kSupervisorPassword));
    EXPECT_TRUE(MxCheckPassword(m_set.Cell("SELECT sPassWord FROM Users WHERE lUserId = 1").c_str(),
                                logintest::kSupervisorPassword));
    // A wrong password must fail too, or the two checks above would prove little.
    EXPECT_FALSE(MxCheckPassword(m_set.Cell("SELECT sPassWord FROM Users WHERE lUserId = 2").c_str(), "x"));
    const std::string rights = m_set.Cell("SELECT sAuthId FROM UserAuth WHERE lUserId = 2");
    // The length is asserted first because substr below needs the text to be there; the six
    // letters are a sample of the whole string.
    ASSERT_EQ(rights.size(), 255u);
    EXPECT_EQ(rights.substr(0, 6), "YNNNYN");
    // Counters continue after the rows written.
    EXPECT_EQ(m_set.Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'Code'"), "18");
    // The counter must equal the highest number handed out, or the next row added would collide
    // with an existing one.
    EXPECT_EQ(m_set.Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'Users'"), "2");
    EXPECT_EQ(m_set.Cell("SELECT COUNT(*) FROM Code"), "18");
    // Under the code rule 422 a code grows by 4, 2 and 2 digits, so the eight digits of 22210101
    // make grade 3. Its parent 222101 has an account below it and is therefore no end account.
    EXPECT_EQ(m_set.Cell("SELECT byGrade FROM Code WHERE sCode = '22210101'"), "3");
    EXPECT_EQ(m_set.Cell("SELECT bEnd FROM Code WHERE sCode = '222101'"), "0");
}

TEST_P(AccountSetTest, PostedVouchersMoveTheAccountEveryParentAndEveryKey)
{
    Make();
    // March is posted before January, so a posting into an earlier month must also lift the later
    // months already booked. Each text balances, as in 88.88 + 11.12 = 100.00 for November.
    const char* vouchers[] = {
        "2003-03-05 记 1001 借 500.00 / 6001 贷 500.00 项目=01:001 posted",
        "2003-01-10 收 100201 借 1000.01 / 1122 贷 1000.01 单位=001 posted",
        "2003-06-30 转 1221 借 250.50 个人=002 / 22210102 贷 36.41 / 6001 贷 214.09 项目=01:002 posted",
        "2003-07-01 付 2202 借 4500.00 单位=003 / 100202 贷 4500.00 外币=661.76 posted",
        "2003-09-15 记 140501 借 120.00 数量=10 / 22210101 借 20.40 / 2202 贷 140.40 单位=003 posted",
        "2003-11-11 记 6602 借 88.88 部门=01 / 5001 借 11.12 部门=02 项目=01:001 / 1001 贷 100.00 posted",
        "2003-12-31 记 1122 借 0.01 单位=002 / 6001 贷 0.01 项目=01:001 posted",
    };
    for (const char* v : vouchers)
        Add(v);
    ExpectBooksAgree();
    // Hand-worked figures, independent of the fixture's own ExpectedClosing. For 2202: 4000.00 in
    // June, less 4500.00 in July gives -500.00, plus 140.40 in September gives -359.60, that is
    // -3596000.
    struct Case
    {
        const char* code;
        int period;
        std::int64_t closing;
    } cases[] = {
        {"1001", 2, 10000000},
        {"1001", 3, 15000000},
        {"1001", 12, 14000000},
        {"6001", 3, 5000000},
        {"6001", 12, 7141000},
        {"2202", 6, 40000000},
        {"2202", 7, -5000000},
        {"2202", 12, -3596000},
        {"1002", 1, 578000100},
        {"1002", 12, 533000100},
        {"2221", 12, -2839900},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_set.BookedClosing(c.code, c.period), c.closing) << c.code << " period " << c.period;
    // A period-12 posting changes only period 12; quantities and foreign
    // amounts move with their money on the leaf, the parents carry amounts only.
    EXPECT_EQ(m_set.BookedOpening("6001", 12), 7140900);
    // The voucher names only person 002, yet the row carries department 2 as well. Seven rows are
    // June to December: a key new in June gets a row for that month and each later one.
    EXPECT_EQ(m_set.Cell("SELECT COUNT(*) FROM AssAcc a, Code c WHERE a.lCodeId = c.lId AND c.sCode = '1221' "
                         "AND a.lPersonId = 2 AND a.lDeptId = 2"),
              "7");
    // The 10 pieces bought in September are the opening quantity of October on the leaf 140501;
    // its parent 1405 stays at 0.
    for (const auto& [code, quantity] : {std::pair{"140501", 10.0}, std::pair{"1405", 0.0}})
        EXPECT_EQ(std::atof(m_set.Cell("SELECT dAmtBegin FROM AccSum a, Code c WHERE a.lCodeId = c.lId AND "
                                       "c.sCode = '" +
                                       std::string(code) + "' AND a.byPeroid = 10")
                                .c_str()),
                  quantity)
            << code;
    // 661.76 is 6617600 in ten-thousandths, found on 100202 in July and not on its parent 1002.
    for (const auto& [code, foreign] : {std::pair{"100202", 6617600}, std::pair{"1002", 0}})
        EXPECT_EQ(m_set.MoneyCell("SELECT mFgnCredit FROM AccSum a, Code c WHERE a.lCodeId = c.lId AND "
                                  "c.sCode = '" +
                                  std::string(code) + "' AND a.byPeroid = 7"),
                  foreign)
            << code;
}

TEST_P(AccountSetTest, UnpostedAndVoidVouchersCountInNoBalance)
{
    Make();
    // One posted voucher comes first, so that the figures compared are not just the openings.
    Add("2003-02-01 记 1001 借 99.00 / 6001 贷 99.00 项目=01:001 posted");
    const std::vector<std::int64_t> before = Snapshot();
    const std::int64_t expected = m_set.ExpectedClosing("1001");
    // The third case is posted and void at once: it lands in RegMain like a posted one, but its
    // byFlag of 1 must keep it out of the balances.
    struct Case
    {
        const char* text;
        const char* table;  // where the header lands
        const char* flag;
    } cases[] = {
        {"2003-03-05 记 1001 借 500.00 / 6001 贷 500.00 项目=01:001", "UnregMain", "0"},
        {"2003-04-05 记 1001 借 70.00 / 6001 贷 70.00 项目=01:002 void", "UnregMain", "1"},
        {"2003-05-05 记 1122 借 60.00 单位=001 / 6001 贷 60.00 项目=01:002 posted void", "RegMain", "1"},
    };
    for (const Case& c : cases) {
        std::string error;
        const LONG tie = m_set.AddVoucher(c.text, error);
        ASSERT_NE(tie, 0) << c.text << ": " << error;
        EXPECT_EQ(m_set.Cell(std::string("SELECT byFlag FROM ") + c.table + " WHERE lTieId = " + std::to_string(tie)),
                  c.flag)
            << c.text;
    }
    std::vector<std::int64_t> after = Snapshot();
    // Only the voucher tables' row counts moved (the last four figures).
    ASSERT_EQ(after.size(), before.size());
    // AccSum and AssAcc row counts stay inside the comparison; only RegMain, RegSub, UnregMain and
    // UnregSub may grow.
    EXPECT_EQ(std::vector<std::int64_t>(after.begin(), after.end() - 4),
              std::vector<std::int64_t>(before.begin(), before.end() - 4));
    EXPECT_EQ(after[after.size() - 2], before[before.size() - 2] + 2);  // UnregMain
    // The expected figure must stand still too; if it moved along with the booked one,
    // ExpectBooksAgree would not notice.
    EXPECT_EQ(m_set.ExpectedClosing("1001"), expected);
    ExpectBooksAgree();
}

TEST_P(AccountSetTest, RefusedVouchersChangeNothing)
{
    // Starting in March makes 2003-02-28 a real date that lies before the books begin, while
    // 2003-02-29 already fails as a date.
    Make(3);
    const std::vector<std::int64_t> before = Snapshot();
    // The cases run from faults in the text, such as debit 500 against credit 400, to names the
    // set does not have. 1009 does not exist and 1002 is a parent, which gives the same reason.
    // The two texts with a quote mark must be refused as unknown names and not end in an SQL
    // error.
    struct Case
    {
        const char* text;
        const char* reason;
    } cases[] = {
        {"2003-03-05 记 1001 借 500.00 / 6001 贷 400.00 posted", "借贷不平衡"},
        {"2003-03-05 记 1009 借 500.00 / 6001 贷 500.00 posted", "科目不存在或不是末级科目: 1009"},
        {"2003-03-05 记 1002 借 500.00 / 6001 贷 500.00 posted", "科目不存在或不是末级科目: 1002"},
        {"2003-03-05 记 1001 借 1 / 6001' 贷 1 posted", "科目不存在或不是末级科目"},
        {"2003-02-29 记 1001 借 1 / 6001 贷 1 posted", "凭证日期不正确"},
        {"2003-02-28 记 1001 借 1 / 6001 贷 1 posted", "凭证日期不在本会计年度的启用期间内"},
        {"2004-03-01 记 1001 借 1 / 6001 贷 1 posted", "凭证日期不在本会计年度的启用期间内"},
        {"2003-03-05 汇 1001 借 1 / 6001 贷 1 posted", "凭证类别不存在"},
        {"2003-03-05 记 1122 借 1 单位=009 / 6001 贷 1 posted", "单位不存在: 009"},
        {"2003-03-05 记 1122 借 1 单位=00'1 / 6001 贷 1 posted", "单位不存在: 00'1"},
        {"2003-03-05 记 1221 借 1 个人=003 / 6001 贷 1 posted", "个人不存在: 003"},
        {"2003-03-05 记 6602 借 1 部门=03 / 6001 贷 1 posted", "部门不存在: 03"},
        {"2003-03-05 记 1001 借 1 / 6001 贷 1 项目=02:001 posted", "项目大类不存在"},
        {"2003-03-05 记 1001 借 1 / 6001 贷 1 项目=01:009 posted", "项目不存在"},
        {"2003-03-05 记 1001 借 1 / 6001 贷 1 项目=0x:001 posted", "项目大类不存在"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(m_set.AddVoucher(c.text, error), 0) << c.text;
        // Only the beginning is compared, since some messages go on with the offending code or
        // name.
        EXPECT_EQ(error.compare(0, std::string(c.reason).size(), c.reason), 0) << c.text << " -> " << error;
    }
    EXPECT_EQ(Snapshot(), before);
    // The connection is still usable after the refusals.
    Add("2003-03-05 记 1001 借 1 / 6001 贷 1 项目=01:001 posted");
}

// A posting that fails half-way (here the auxiliary balances are gone) keeps
// neither the voucher nor any balance it had already moved.
TEST_P(AccountSetTest, AFailedPostingKeepsNothing)
{
    Make();
    // The voucher below needs AssAcc for its unit 001, so the posting breaks after it has begun.
    ASSERT_EQ(m_set.Year().ExecuteSQL("DROP TABLE AssAcc"), 0);
    // Snapshot cannot serve here because it reads AssAcc, which is gone.
    auto books = [&] {
        std::vector<std::int64_t> s;
        for (const std::string& c : m_set.Codes())
            s.push_back(m_set.BookedClosing(c, 12));
        // The last entry is a table with a condition, pasted into the same query: it counts the
        // counters already in use.
        for (const char* t : {"AccSum", "RegMain", "RegSub", "ABIdTable WHERE lLastId > 0"})
            s.push_back(std::atoll(m_set.Cell(std::string("SELECT COUNT(*) FROM ") + t).c_str()));
        // The voucher number counter must go back as well, so that the failed voucher leaves no
        // gap.
        s.push_back(std::atoll(m_set.Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'UnregMain'").c_str()));
        return s;
    };
    const std::vector<std::int64_t> before = books();
    std::string error;
    EXPECT_EQ(m_set.AddVoucher("2003-05-05 记 1001 借 7 / 1122 贷 7 单位=001 posted", error), 0);
    EXPECT_EQ(error.compare(0, std::string("凭证写入失败").size(), "凭证写入失败"), 0) << error;
    EXPECT_EQ(books(), before);
}

// A posted voucher goes through the voucher module's posting run: the poster
// in lUBook, the run's mark in Postcond, the months before it closed, and a
// later voucher of an earlier month still posts.
TEST_P(AccountSetTest, PostedVouchersGoThroughThePostingRun)
{
    Make();
    std::string error;
    const LONG may = m_set.AddVoucher("2003-05-05 记 1001 借 7 / 1122 贷 7 单位=001 posted", error);
    ASSERT_NE(may, 0) << error;
    // A posted voucher leaves nothing behind among the unposted ones.
    EXPECT_EQ(m_set.Cell("SELECT COUNT(*) FROM UnregMain"), "0");
    EXPECT_EQ(m_set.Cell("SELECT lUBook FROM RegMain WHERE lTieId = " + std::to_string(may)), "1");
    EXPECT_EQ(m_set.Cell("SELECT lIdexId FROM Postcond"), std::to_string(may));
    // Posting in May closes January to April, four months.
    EXPECT_EQ(m_set.Cell("SELECT COUNT(*) FROM zPeroid WHERE bConclude = 1"), "4");
    // March is closed by now, and the voucher must still be taken; the mark in Postcond then names
    // this one instead of May's.
    const LONG march = m_set.AddVoucher("2003-03-05 记 1001 借 2 / 4001 贷 2 posted", error);
    ASSERT_NE(march, 0) << error;
    EXPECT_EQ(m_set.Cell("SELECT lIdexId FROM Postcond"), std::to_string(march));
    ExpectBooksAgree();
    // The 2.00 of March is in April's closing (1002.00), the 7.00 of May only later (1009.00 in
    // December).
    EXPECT_EQ(m_set.BookedClosing("1001", 4), 10020000);
    EXPECT_EQ(m_set.BookedClosing("1001", 12), 10090000);
}

TEST_P(AccountSetTest, YearStartingInApril)
{
    Make(4);
    // January to March count as closed from the beginning, and April is the first open month.
    EXPECT_EQ(m_set.Cell("SELECT COUNT(*) FROM zPeroid WHERE bConclude = 1"), "3");
    EXPECT_EQ(m_set.Cell("SELECT bConclude FROM zPeroid WHERE byPeroid = 4"), "0");
    EXPECT_EQ(m_set.Settings().Cell("SELECT dtBegin FROM zAccountM WHERE lId = 1").substr(0, 10), "2003-04-01");
    std::string error;
    // The last day before the start is refused and the first day of it, next line, is accepted.
    EXPECT_EQ(m_set.AddVoucher("2003-03-31 记 1001 借 5 / 4001 贷 5 posted", error), 0);
    Add("2003-04-01 记 1001 借 5 / 4001 贷 5 posted");
    Add("2003-08-20 记 6602 借 3 部门=01 / 1001 贷 3 posted");
    ExpectBooksAgree();
    // The opening of 1000.00 is carried in the months before the start too, up to April's own
    // opening.
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(m_set.BookedOpening("1001", p), 10000000) << p;
    EXPECT_EQ(m_set.BookedClosing("1001", 4), 10050000);
    EXPECT_EQ(m_set.BookedClosing("1001", 12), 10020000);
    EXPECT_EQ(m_set.BookedClosing("4001", 12), 620050000);
    // 6602 first gets a department in August, so it has no auxiliary row for an earlier month.
    EXPECT_EQ(m_set.Cell("SELECT MIN(byPeroid) FROM AssAcc a, Code c WHERE a.lCodeId = c.lId AND c.sCode = '6602'"),
              "8");
}

// An opening added to a made set keeps every object of its key, the project
// too, and one naming an object that does not exist is refused, changing
// nothing (it was once written without its project and reported done).
TEST_P(AccountSetTest, AddedOpeningsKeepTheirObjectsAndRefuseUnknownOnes)
{
    Make();
    // 6001 starts at zero, so the 700.00 added below is the project's whole balance.
    const CAuxKey project{"", "", "", "01", "002"};
    ASSERT_TRUE(m_set.AddOpeningBalance("6001", "700.00", 0, "", project));
    EXPECT_EQ(m_set.BookedAuxClosing("6001", project, 1), 7000000);
    EXPECT_EQ(m_set.ExpectedAuxClosing("6001", project, 1), 7000000);
    // The opening is also a row of RegSub marked bBegin; the project must be stored there, not
    // just in the balances.
    EXPECT_EQ(m_set.Cell("SELECT COUNT(*) FROM RegSub r JOIN Code c ON c.lId = r.lCodeId WHERE r.bBegin = 1 "
                         "AND c.sCode = '6001' AND r.sItemId = '01' AND r.lItemId = 2"),
              "1");
    ExpectBooksAgree();
    const std::vector<std::int64_t> before = Snapshot();
    // Each key has one thing wrong: an unknown department, person, unit, project or project class,
    // and last a project without its class.
    const CAuxKey unknown[] = {
        {"99", "", "", "", ""},
        {"", "999", "", "", ""},
        {"", "", "999", "", ""},
        {"", "", "", "01", "999"},
        {"", "", "", "02", "001"},
        {"", "", "", "", "001"},
    };
    for (const CAuxKey& k : unknown)
        EXPECT_FALSE(m_set.AddOpeningBalance("5001", "10.00", 0, "", k))
            << k.sDept << "/" << k.sPerson << "/" << k.sEnter << "/" << k.sItemId << ":" << k.sItem;
    // Covers RegSub's row count too, so a refused opening may not leave its line behind.
    EXPECT_EQ(before, Snapshot());
}

// Tests written with TEST_P run only for the values their suite is instantiated with; each run
// reads its engine from GetParam().
DBTEST_ENGINES(AccountSetTest);

}  // namespace
