// Guards the voucher save, numbering, deletion and voiding against half
// written vouchers, numbers and ids shared with other vouchers, allocations
// and sales rows left under a number the save did not give, unbalanced or
// audited vouchers written anyway, and lines whose keys no longer fit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "CertificLocks.h"
#include "CertificSql.h"
#include "CertificTrans.h"
#include "MqCwDB.h"
#include "MqCwRetry.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SQLDB.h"
#include "SaveTestSupport.h"
#include "SqlTestSupport.h"

namespace {

using localsql::EngineKind;
using namespace savetest;

// Money is held as an integer with four decimal places, so 100 * k1 stands for 100.0000 and 100 *
// k1 - 1 for 99.9999. A column set to 32 in SQL reads back as 32 * k1.
constexpr std::int64_t k1 = 10000;  // one unit of money

// Installed through SetRetryLockFunc in place of the usual retry function. Returning 0 ends the
// attempt at once, so a lock held by another connection shows up as a refused call and not as a
// wait.
int GiveUpLock(CSQLDB*, const char*, int) { return 0; }

// Runs the voucher model against a real account set, once per database engine. SetUp makes the
// set, adds the rows the vouchers refer to, logs in and then builds the model. A test fills the
// current voucher through the helpers, calls one command of the model, and checks both the tables
// and the voucher left in memory. Tests that expect a refusal compare a Dump of the set taken
// before the command with one taken after it.
class SaveTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    // The order matters: the set exists before rows go into it, and the model comes last because
    // it is handed g_pDB. A fatal failure here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        m_set.WithoutOpenings();
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder())) << m_set.Year().GetErrorInfo();
        // Items 01 and 02 are the ones the tests' cash allocations name; two are needed so that
        // one cash line can be split.
        Exec("INSERT INTO IoCashItem (lId, sItemCode, sItemName, bClose, sClassCode, lOther) VALUES (1, '01', "
             "'销售商品收到的现金', 0, '1', 0)");
        Exec("INSERT INTO IoCashItem (lId, sItemCode, sItemName, bClose, sClassCode, lOther) VALUES (2, '02', "
             "'支付的其他现金', 0, '1', 0)");
        // Cheque 1234 is the one the second line of SevenLines names. Its wipe-out date starts at
        // 1899-12-30, day zero of OLE dates; saving a voucher that names the cheque replaces it
        // with the voucher's date.
        Exec("INSERT INTO Cheque (lId, sChequeId, lCodeId, dtBillDate, sDeptName, sName, mLimit, sUse, dtWipeOut, "
             "sMemo) VALUES (1, '1234', 0, '2003-01-02 00:00:00', '', '', 200, '', '1899-12-30 00:00:00', '')");
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
        m_model = std::make_unique<CMakeCertific>(nullptr, nullptr);
        m_model->CMakeCertificDatabase(g_pDB, g_lpszMqZwDBName);
    }
    // The statement fault is set through a static call and the retry function sits on the current
    // connection, so both are put back here for the tests that follow, even when an assertion
    // ended the test early. The connection may be null if SetUp stopped before it was opened.
    void TearDown() override
    {
        CCertificTrans::FailStatement(0);
        if (CSQLDB* db = CMqCwDB::QRY_CurrDB())
            db->SetRetryLockFunc(reinterpret_cast<void*>(&mqcw::OnRetryLock));
        m_model.reset();
    }

    // ASSERT in a helper returns from the helper alone: after a failed statement the test is
    // marked as failed, yet the calling test carries on with its next line.
    void Exec(const std::string& sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql; }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }
    LONG Num(const std::string& sql) { return Number(m_set, sql); }
    // Amounts come back as scaled integers, so they can be compared exactly with multiples of k1,
    // whatever decimal text an engine would print.
    std::int64_t Money(const std::string& sql) { return m_set.MoneyCell(sql); }
    CMakeCertific& M() { return *m_model; }
    // Asks the model again on each use, so it follows the model when a delete or a reload puts
    // another voucher in place. The model must have a current voucher; the pointer is not checked.
    CCertificInfo& Cur() { return *M().GetCurrentCertific(); }

    // Seven lines over two pages: a cash line split over two items, a
    // cheque line, a sales line, and a credit bank line with one item.
    void SevenLines()
    {
        NewVoucher(M(), m_set,
                   {{"1001", true, 100 * k1, "收到O'Neil的\"现金\""},
                    {"100201", true, 200 * k1, "支票存入", 0, 0, 0, 0, "", "2", "1234"},
                    {"1122", true, 50 * k1, "应收房款", 0, 0, 1},
                    {"6602", true, 30 * k1, "办公费", 1},
                    {"140502", true, 20 * k1, "购入商品"},
                    {"6001", false, 300 * k1, "销售收入", 0, 0, 0, 1, "01"},
                    {"100201", false, 100 * k1, "付款"}});
        AddCash(M(), 1, CodeId(m_set, "1001"), "01", 60 * k1);
        AddCash(M(), 1, CodeId(m_set, "1001"), "02", 40 * k1);
        AddCash(M(), 7, CodeId(m_set, "100201"), "02", 100 * k1);
        AddSell(M(), 3, CodeId(m_set, "1122"), "P1", "101", "C1", "01", 1);
    }

    // Two balanced lines of category sign, saved; the voucher stays current.
    void SaveTwoLines(std::int64_t money, CCertificInfo* pCopy = nullptr)
    {
        NewVoucher(M(), m_set, {{"1001", true, money}, {"4001", false, money}});
        AddCash(M(), 1, CodeId(m_set, "1001"), "01", money);
        EXPECT_EQ(1, M().SaveCurrentCertific());
        // Copied after the save, so the copy carries the ids, the number and the state the save
        // gave it. MakeCurrent can later bring this voucher back as it was stored.
        if (pCopy)
            *pCopy = Cur();
    }

    // Puts a copied voucher back on the screen, as if it had just been loaded. The page pointer is
    // set after the assignment so that it points into the voucher as it now stands. SetOldCertific
    // gives the model the version later edits are compared with; without it an unchanged voucher
    // could count as changed.
    void MakeCurrent(const CCertificInfo& v)
    {
        M().CreateCertific();
        Cur() = v;
        M().m_pCurSubPage = Cur().GetAt(0);
        M().SetOldCertific(v);
    }

    // Declared before the model, so even without the reset in TearDown the model would be
    // destroyed first and the account set after it.
    basetest::CAccountSet m_set;
    std::unique_ptr<CMakeCertific> m_model;
};

TEST_P(SaveTest, NextNumberCountsPostedAndUnpostedVouchersOfTheCategory)
{
    // Posted vouchers 1 to 9 of category 记 in period 3. The ids start at 501 and the unposted ones
    // at 601, so the two groups share no id.
    for (int i = 1; i <= 9; ++i)
        Exec("INSERT INTO RegMain (lId, lTieId, lRegId, byPeroid, sSign, byFlag) VALUES (" + std::to_string(500 + i) +
             ", " + std::to_string(500 + i) + ", " + std::to_string(i) + ", 3, '记', 0)");
    // The unposted table gets numbers 1 to 7 of 记 and, for i = 8 to 10, numbers 1 to 3 of 收. The
    // posted table thus holds the higher 记 number and the unposted one the only 收 numbers, so a
    // count over one table alone would give a wrong result.
    for (int i = 1; i <= 10; ++i)
        Exec("INSERT INTO UnregMain (lId, lTieId, lRegId, byPeroid, sSign, byFlag) VALUES (" + std::to_string(600 + i) +
             ", " + std::to_string(600 + i) + ", " + std::to_string(i <= 7 ? i : i - 7) + ", 3, '" +
             (i <= 7 ? "记" : "收") + "', 0)");
    struct Case
    {
        int period;
        const char* sign;
        LONG next;
    };
    // For 记 in period 3 the highest number is 9, which is posted, so 10 follows; for 收 it is 3, so
    // 4 follows. Another period, or a category without vouchers, starts at 1.
    for (const Case& c : {Case{3, "记", 10}, Case{4, "记", 1}, Case{3, "收", 4}, Case{3, "转", 1}, Case{3, "", 11}})
        EXPECT_EQ(c.next, M().GetNextID(c.period, c.sign)) << c.period << " " << c.sign;

    CCertificInfo v;
    v.m_mainInfo.byPeroid = 3;
    Put(v.m_mainInfo.sSign, "记");
    // 9 is the highest number stored and 8 is not. 10 is not stored at all, but no higher number
    // exists, so it also counts as the last.
    for (const auto& [number, last] : std::vector<std::pair<LONG, int>>{{9, 1}, {8, 0}, {10, 1}}) {
        v.m_mainInfo.lRegId = number;
        EXPECT_EQ(last, M().IsMonthLastCertific(&v)) << number;
    }
}

// The save's own statements carry every column back as it was written:
// quotes and Chinese in texts, signs and four places in money, fractions in
// doubles, the time of day in dates.
TEST_P(SaveTest, RecordStatementsCarryEveryColumnUnchanged)
{
    struct Case
    {
        const char* digest;
        std::int64_t money;
        double amount;
        DATE date;
    };
    LONG id = 800;
    // The amounts are -12345678.9999, 0.0001 and zero: a large negative with four places in use,
    // the smallest step, and nothing. A detour through a float or a format with two places would
    // change the first two. The dates cover the last seconds of a year, a plain midnight and day
    // zero.
    for (const Case& c : {Case{"O'Neil \"引号\" ''", -123456789999, 1234.56789, COleDateTime(2003, 12, 31, 23, 59, 58).m_dt},
                          Case{"", 1, -0.125, COleDateTime(2003, 1, 1, 0, 0, 0).m_dt},
                          Case{"摘要；分号;\r\n换行", 0, 1e-9, 0.0}}) {
        SCOPED_TRACE(c.digest);
        _UnregSubInfo line{};
        line.lId = ++id;
        line.lTieId = 7;
        line.nRow = static_cast<SHORT>(id);
        Put(line.sDigest, c.digest);
        Put(line.sStlNum, "A-1");
        line.mMoney.int64 = c.money;
        // Gives the foreign amount the opposite sign and a value of its own, so swapped money
        // columns show up in the first case. Integer division cuts the fraction off: 123456789999
        // / 7 becomes 17636684285.
        line.mForeign.int64 = -c.money / 7;
        line.dAmount = c.amount;
        line.dFrat = 8.2765;
        line.dtDate = c.date;
        line.bDirect = 1;
        line.byFlag = 255;
        // The generated statement is run directly, without the save around it, so a mismatch
        // points at the SQL text or the reading back and not at numbering or balancing.
        ASSERT_EQ(0, g_pDB->QRYExecuteSQL(mx::certific::InsertSql(MQCW_TBL_UnregSub, &line).GetString()));
        _UnregSubInfo* back = nullptr;
        ASSERT_EQ(0, g_pDB->UnregSub_GetInfo(back, id));
        ASSERT_NE(nullptr, back);
        EXPECT_TRUE(RecordsEqual(line, *back));
        // The update turns the sign round and replaces the digest, so an update that wrote nothing
        // would be noticed by the second comparison.
        line.mMoney.int64 = -line.mMoney.int64;
        Put(line.sDigest, "改");
        ASSERT_EQ(0, g_pDB->QRYExecuteSQL(mx::certific::UpdateSql(MQCW_TBL_UnregSub, &line).GetString()));
        ASSERT_EQ(0, g_pDB->UnregSub_GetInfo(back, id));
        EXPECT_TRUE(RecordsEqual(line, *back));
        // The record that back points to belongs to the database object's buffer, so the buffer is
        // released after the last comparison of the pass.
        g_pDB->UnregSub_ReleaseAllBuffer();
    }
}

TEST_P(SaveTest, ANewVoucherIsStoredWithItsLinesAllocationsSalesRowsAndPairedCounters)
{
    // A writer advanced the posted counters only: new ids follow the larger.
    Exec("UPDATE ABIdTable SET lLastId = 40 WHERE sTable = 'RegMain'");
    Exec("UPDATE ABIdTable SET lLastId = 90 WHERE sTable = 'RegSub'");
    SevenLines();
    // The number shown is stale: another workstation took it meanwhile; the
    // header was renumbered after the allocations were made.
    Cur().m_mainInfo.lRegId = 5;
    // The allocations say 4 while the header says 5, so a save that picked the voucher's
    // allocations by matching numbers would miss them. All three must still be stored under the
    // number finally given.
    for (int i = 0; i < M().m_arrCashFlow.GetSize(); ++i)
        M().m_arrCashFlow[i].lRegId = 4;
    M().m_arrSellInfo[0].lRegId = 5;
    // A sales row of another voucher stays out.
    AddSell(M(), 3, CodeId(m_set, "1122"), "P2", "102", "C2", "01", 2);
    // The header shows 5, so number 9 marks this row as belonging to another voucher. It must be
    // neither stored nor renumbered, which is checked at the end of the test.
    M().m_arrSellInfo[1].lRegId = 9;
    // As the line's allocation and sales dialogs leave them.
    M().m_bCashFlowChanged = M().m_bSellChanged = TRUE;
    // No voucher is stored yet, so the number given is 1, in place of the 5 shown.
    ASSERT_EQ(1, M().SaveCurrentCertific());

    EXPECT_EQ((std::vector<std::string>{"41|41|1|1|记|0"}),
              Rows(m_set, "SELECT lId, lTieId, lRegId, byPeroid, sSign, byFlag FROM UnregMain"));
    // The test looks for the date at position 0, so anything an engine prints after the seconds
    // does not matter, while a missing or different date fails.
    EXPECT_EQ(0u, Cell("SELECT dtBill FROM UnregMain").find("2003-01-15 00:00:00")) << "dtBill cut to the day";
    EXPECT_EQ((std::vector<std::string>{"91|1|1", "92|2|1", "93|3|1", "94|4|1", "95|5|1", "96|6|0", "97|7|0"}),
              Rows(m_set, "SELECT lId, nRow, bDirect FROM UnregSub WHERE lTieId = 41 ORDER BY nRow"));
    EXPECT_EQ(400 * k1, Money("SELECT SUM(mMoney) FROM UnregSub WHERE lTieId = 41 AND bDirect <> 0"));
    EXPECT_EQ(400 * k1, Money("SELECT SUM(mMoney) FROM UnregSub WHERE lTieId = 41 AND bDirect = 0"));
    EXPECT_EQ(30 * k1, Money("SELECT mMoney FROM UnregSub WHERE lTieId = 41 AND nRow = 4 AND lDeptId = 1"));
    EXPECT_EQ("收到O'Neil的\"现金\"", Cell("SELECT sDigest FROM UnregSub WHERE nRow = 1"));

    // Allocations under the number given, on the side of the account.
    EXPECT_EQ((std::vector<std::string>{"1|41|1|记|1|1|01", "2|41|1|记|1|1|02", "3|41|1|记|1|7|02"}),
              Rows(m_set, "SELECT lId, lTieId, lPeroid, sSign, lRegId, nRow, sItemCode FROM IoCashTable ORDER BY lId"));
    EXPECT_EQ(100 * k1, Money("SELECT SUM(mDebet) FROM IoCashTable WHERE nRow = 1"));
    EXPECT_EQ(0, Money("SELECT SUM(mCredit) FROM IoCashTable WHERE nRow = 1"));
    EXPECT_EQ(100 * k1, Money("SELECT mCredit FROM IoCashTable WHERE nRow = 7"));
    EXPECT_EQ(0, Money("SELECT mDebet FROM IoCashTable WHERE nRow = 7"));
    EXPECT_EQ((std::vector<std::string>{"1|41|1|记|1|3|01|101|C1|P1|1"}),
              Rows(m_set, "SELECT lId, lTieId, lPeroid, sSign, lRegId, nRow, sPayId, sFoundId, sClientId, sProjId, "
                          "lLink FROM SellMTable"));
    EXPECT_EQ(0u, Cell("SELECT dtWipeOut FROM Cheque WHERE lId = 1").find("2003-01-15"));

    // Posted and unposted tables share one run of ids, so both counters of a pair must end at the
    // same last id: 41 for headers and 90 + 7 = 97 for lines. The other two tables count on their
    // own from 1.
    for (const auto& [table, last] : std::vector<std::pair<const char*, LONG>>{
             {"RegMain", 41}, {"UnregMain", 41}, {"RegSub", 97}, {"UnregSub", 97}, {"IoCashTable", 3}, {"SellMTable", 1}})
        EXPECT_EQ(last, Num(std::string("SELECT lLastId FROM ABIdTable WHERE sTable = '") + table + "'")) << table;

    // The voucher in memory is the stored one; its records carry the number.
    EXPECT_EQ(1, Cur().m_mainInfo.lRegId);
    EXPECT_EQ(41, Cur().m_mainInfo.lTieId);
    // Page index 1, line index 1 is the seventh line (5 + 2), which took the last id, 97.
    EXPECT_EQ(97, Cur().GetAt(1)->GetAt(1)->m_subInfo.lId);
    for (int i = 0; i < M().m_arrCashFlow.GetSize(); ++i)
        EXPECT_EQ(1, M().m_arrCashFlow[i].lRegId);
    EXPECT_EQ(1, M().m_arrSellInfo[0].lRegId);
    EXPECT_EQ(9, M().m_arrSellInfo[1].lRegId);
    EXPECT_EQ(kCertificStored, Cur().m_byState);
    // Both change marks were set before the save, so this also shows that a successful save
    // cleared them.
    EXPECT_FALSE(M().IsCurCertificNeedSave());
}

// Each statement of the save fails once, after it ran: the database stays
// exactly as it was, and the voucher saves afterwards as if nothing happened.
TEST_P(SaveTest, AFaultAfterAnyStatementOfTheSaveLeavesTheDatabaseAsItWas)
{
    // Kept for the second scenario, which edits this voucher after another one has been saved in
    // between.
    CCertificInfo first;
    SaveTwoLines(70 * k1, &first);
    struct Scenario
    {
        const char* name;
        std::function<void()> make;
    };
    // The scenarios run in this order on one set: the new voucher takes number 2, then voucher 1
    // is changed. The final checks rely on both having been saved.
    const std::vector<Scenario> scenarios = {
        {"new voucher", [&] { SevenLines(); }},
        {"changed voucher",
         [&] {
             MakeCurrent(first);
             Cur().m_mainInfo.nDocu = 3;
             // Debit and credit are both raised from 70 to 200, so the voucher stays balanced and
             // the injected fault is the only reason for a refusal.
             Cur().GetAt(0)->GetAt(0)->m_subInfo.mMoney.int64 = 200 * k1;
             Cur().GetAt(0)->GetAt(1)->m_subInfo.mMoney.int64 = 200 * k1;
             Put(Cur().GetAt(0)->GetAt(0)->m_subInfo.sStlId, "2");
             Put(Cur().GetAt(0)->GetAt(0)->m_subInfo.sStlNum, "1234");
             // The old allocation of 70 is replaced by one of 200 on the other item. The arrays
             // are edited directly, so the change mark has to be set by hand.
             M().m_arrCashFlow.RemoveAll();
             AddCash(M(), 1, CodeId(m_set, "1001"), "02", 200 * k1);
             M().m_bCashFlowChanged = TRUE;
             ASSERT_EQ(1, M().IsCurCertificNeedSave());
         }},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        s.make();
        // Taken after the scenario is prepared, so the comparison covers the save alone.
        const std::string before = Dump(m_set);
        int k = 1;
        // Fails statement 1, then 2, and so on, until k lies beyond the last statement and the
        // save succeeds. With 12 statements, k = 1 to 12 fail and k = 13 gets through. The voucher
        // is not prepared again between attempts, so a failed save must also leave the voucher in
        // memory fit for another try.
        for (;; ++k) {
            CCertificTrans::FailStatement(k);
            if (M().SaveCurrentCertific())
                break;
            ASSERT_EQ(before, Dump(m_set)) << "fault at statement " << k;
            // Ends the loop if the save keeps failing for a reason other than the injected fault.
            ASSERT_LT(k, 200);
        }
        CCertificTrans::FailStatement(0);
        EXPECT_GT(CCertificTrans::Statements(), 6) << "the save ran fewer statements than expected";
        // Shows that no statement was passed over: the first k without a fault is one more than
        // the number of statements the successful save ran.
        EXPECT_EQ(k, CCertificTrans::Statements() + 1);
        EXPECT_NE(before, Dump(m_set));
    }
    // Both saved as a clean run would have: numbers 1 and 2, lines paired.
    EXPECT_EQ((std::vector<std::string>{"1|1|3", "2|2|0"}), Rows(m_set, "SELECT lRegId, lTieId, nDocu FROM UnregMain ORDER BY lId"));
    // The highest unposted line id is compared with the posted counter, so a save that moved one
    // counter of the pair without the other is noticed.
    EXPECT_EQ(Num("SELECT MAX(lId) FROM UnregSub"), Num("SELECT lLastId FROM ABIdTable WHERE sTable = 'RegSub'"));
    EXPECT_EQ(200 * k1, Money("SELECT mDebet FROM IoCashTable WHERE lRegId = 1"));
    EXPECT_EQ(0u, Cell("SELECT dtWipeOut FROM Cheque WHERE lId = 1").find("2003-01-15"));
}

TEST_P(SaveTest, AnUnbalancedVoucherIsRefusedByEverySaveCall)
{
    // The sides differ by 0.0001, the smallest step, so a check that rounds to cents would let the
    // voucher through. The three save calls are tried in turn because each can be reached on its
    // own.
    NewVoucher(M(), m_set, {{"1001", true, 100 * k1}, {"4001", false, 100 * k1 - 1}});
    const std::string before = Dump(m_set);
    EXPECT_EQ(0, M().SaveACertific(&Cur(), &Cur()));
    EXPECT_EQ(0, M().SaveRegCertific(&Cur(), &Cur()));
    EXPECT_EQ(0, M().SaveCurrentCertific());
    EXPECT_EQ(before, Dump(m_set));
}

TEST_P(SaveTest, APostedSaveWritesThePostedTablesAndOnePostingMark)
{
    // Starts from two known posting marks of category 记, one for period 12 and one for period 1.
    // After a save of 转 in period 1, the period 12 mark is gone, the period 1 mark of 记 remains,
    // and one mark for the new voucher stands beside it.
    Exec("DELETE FROM Postcond");
    Exec("INSERT INTO Postcond (lId, sSign, byPeroid, lRegId, lIdexId) VALUES (300, '记', 12, 4, 300)");
    Exec("INSERT INTO Postcond (lId, sSign, byPeroid, lRegId, lIdexId) VALUES (301, '记', 1, 5, 301)");
    // Here the unposted counter is ahead, the reverse of the new-voucher test. The posted header
    // must follow the larger one and take 61, which is also the id of its posting mark.
    Exec("UPDATE ABIdTable SET lLastId = 60 WHERE sTable = 'UnregMain'");
    NewVoucher(M(), m_set, {{"1001", true, 5 * k1}, {"4001", false, 5 * k1}}, "转");
    ASSERT_EQ(1, M().SaveRegCertific(&Cur(), &Cur()));
    EXPECT_EQ((std::vector<std::string>{"61|61|1|1|转"}),
              Rows(m_set, "SELECT lId, lTieId, lRegId, byPeroid, sSign FROM RegMain WHERE byPeroid = 1"));
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM RegSub WHERE lTieId = 61"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregMain"));
    EXPECT_EQ((std::vector<std::string>{"61|转|1|1|61", "301|记|1|5|301"}),
              Rows(m_set, "SELECT lId, sSign, byPeroid, lRegId, lIdexId FROM Postcond ORDER BY lId"));
    for (const char* t : {"RegMain", "UnregMain"})
        EXPECT_EQ(61, Num(std::string("SELECT lLastId FROM ABIdTable WHERE sTable = '") + t + "'"));
    EXPECT_EQ(Num("SELECT lLastId FROM ABIdTable WHERE sTable = 'RegSub'"),
              Num("SELECT lLastId FROM ABIdTable WHERE sTable = 'UnregSub'"));
}

TEST_P(SaveTest, DeletingTheLastNumberRemovesTheVoucherAndVoidingTogglesItsMark)
{
    CCertificInfo first;
    SaveTwoLines(10 * k1, &first);
    SaveTwoLines(20 * k1);
    SaveTwoLines(30 * k1);
    ASSERT_EQ(1, M().IsMonthLastCertific(&Cur()));
    AddSell(M(), 1, CodeId(m_set, "1001"), "P1", "101", "C1", "01", 1);
    // SaveTwoLines stores no sales row, so one is inserted under the third voucher's tie id and
    // number. Together with the row added in memory, it shows that the deletion clears both
    // places.
    Exec("INSERT INTO SellMTable (lId, lTieId, lPeroid, sSign, lRegId, nRow, sPayId, sFoundId, sClientId, sProjId, "
         "lLink) VALUES (9, 3, 1, '记', 3, 1, '01', '101', 'C1', 'P1', 1)");
    ASSERT_EQ(1, M().DeleteACertific(M().GetCurrentCertific()));
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM UnregMain"));
    // Each string is a table name with its condition, completed by the SELECT below. Lines are
    // found by tie id, the other records by voucher number.
    for (const char* t : {"UnregMain WHERE lRegId = 3", "UnregSub WHERE lTieId = 3", "IoCashTable WHERE lRegId = 3",
                          "SellMTable WHERE lRegId = 3"})
        EXPECT_EQ("0", Cell(std::string("SELECT COUNT(*) FROM ") + t)) << t;
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM IoCashTable"));
    EXPECT_EQ(0, M().m_arrSellInfo.GetSize());

    // Voucher 1 is not the last, since 2 is still stored. Voiding works on it all the same: it
    // sets byFlag to 1 and a second call sets it back to 0, leaving the voucher and its number in
    // place.
    MakeCurrent(first);
    EXPECT_EQ(0, M().IsMonthLastCertific(&Cur()));
    ASSERT_EQ(1, M().EraseCurrentCertific());
    EXPECT_EQ("1", Cell("SELECT byFlag FROM UnregMain WHERE lRegId = 1"));
    EXPECT_EQ(1, Cur().m_mainInfo.byFlag);
    ASSERT_EQ(1, M().EraseCurrentCertific());
    EXPECT_EQ("0", Cell("SELECT byFlag FROM UnregMain WHERE lRegId = 1"));
}

// The caller's statements join the deletion: both are stored, or neither
// (a failing statement keeps the voucher; the fixed assets free their
// asset vouchers this way).
TEST_P(SaveTest, TheCallersStatementsJoinTheDeletion)
{
    SaveTwoLines(10 * k1);
    Exec("INSERT INTO AS_CertificMain (lTieId, lRegId, byPeroid, lUBill, nFlag, sFlag) VALUES (7, 1, 1, 0, 1, 'AS')");
    const std::string before = Dump(m_set);
    // The first statement is valid and the second names a table that does not exist. The failure
    // therefore comes after work has been done, and both that update and the voucher's deletion
    // must be undone.
    EXPECT_EQ(0, M().DeleteACertific(M().GetCurrentCertific(),
                                     {"UPDATE AS_CertificMain SET nFlag = 0, sFlag = '' WHERE nFlag = 1",
                                      "UPDATE NoSuchTable SET x = 1"}));
    EXPECT_EQ(before, Dump(m_set));
    EXPECT_EQ("1", Cell("SELECT nFlag FROM AS_CertificMain"));
    ASSERT_EQ(1, M().DeleteACertific(M().GetCurrentCertific(),
                                     {"UPDATE AS_CertificMain SET nFlag = 0, sFlag = '' WHERE nFlag = 1"}));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregMain"));
    // Joins both columns into one cell, so a single comparison shows that the flag and the text
    // were reset together.
    EXPECT_EQ("0|", Cell("SELECT nFlag || '|' || sFlag FROM AS_CertificMain"));
}

TEST_P(SaveTest, DeletingTheCurrentVoucherMovesToTheLastOfTheSetThenToANewOne)
{
    M().m_nSource = -1;
    // Describes the set of vouchers the model moves through: those with a tie id, ordered by
    // period, category and number. After a deletion the model looks here for the voucher to show
    // next.
    M().m_strCondition = "lTieId <> 0 ORDER BY byPeroid, sSign, lRegId";
    CCertificInfo first;
    SaveTwoLines(10 * k1, &first);
    SaveTwoLines(20 * k1);
    // Without this, voucher 2 would still be current. Deleting voucher 1 leaves number 2 as the
    // end of the set; deleting that one empties it.
    MakeCurrent(first);
    ASSERT_EQ(1, M().DeleteACertific(M().GetCurrentCertific()));
    ASSERT_NE(nullptr, M().GetCurrentCertific());
    EXPECT_EQ(2, Cur().m_mainInfo.lRegId) << "the last voucher of the set";
    EXPECT_EQ(kCertificStored, Cur().m_byState);
    ASSERT_EQ(1, M().DeleteACertific(M().GetCurrentCertific()));
    EXPECT_EQ(kCertificNew, Cur().m_byState) << "a new voucher once the set is empty";
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregMain"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM IoCashTable"));
}

TEST_P(SaveTest, AChangedVoucherGivesBackTheChequeOfALineThatNoLongerNamesIt)
{
    SevenLines();
    ASSERT_EQ(1, M().SaveCurrentCertific());
    ASSERT_EQ(0u, Cell("SELECT dtWipeOut FROM Cheque WHERE lId = 1").find("2003-01-15"));
    Put(Cur().GetAt(0)->GetAt(1)->m_subInfo.sStlNum, "");
    ASSERT_EQ(1, M().IsCurCertificNeedSave());
    ASSERT_EQ(1, M().SaveCurrentCertific());
    EXPECT_EQ(0u, Cell("SELECT dtWipeOut FROM Cheque WHERE lId = 1").find("1899-12-30"));
    // The allocations and sales rows were written again, once.
    EXPECT_EQ("3", Cell("SELECT COUNT(*) FROM IoCashTable"));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM SellMTable"));
    // Seven and not fourteen: the lines of a changed voucher replace the stored ones and are not
    // added to them.
    EXPECT_EQ("7", Cell("SELECT COUNT(*) FROM UnregSub"));
}

// Marks changed at another workstation since the voucher was shown: the
// command is refused with the message and writes nothing.
TEST_P(SaveTest, AVoucherAuditedOrVoidedElsewhereIsNeitherDeletedVoidedNorSaved)
{
    CCertificInfo first;
    SaveTwoLines(10 * k1, &first);
    struct Case
    {
        const char* elsewhere;
        const char* command;
        const char* message;
    };
    // Three commands against two marks. Voiding a voucher already voided elsewhere must be refused
    // too, and not toggle the mark back.
    for (const Case& c : {Case{"lUCheck = 2", "delete", "该凭证已审核!"}, Case{"lUCheck = 2", "void", "该凭证已审核!"},
                          Case{"lUCheck = 2", "save", "该凭证已审核!"}, Case{"byFlag = 1", "delete", "该凭证已作废!"},
                          Case{"byFlag = 1", "void", "该凭证已作废!"}, Case{"byFlag = 1", "save", "该凭证已作废!"}}) {
        SCOPED_TRACE(std::string(c.elsewhere) + " " + c.command);
        // The passes share one stored voucher, so the marks of the previous pass are cleared
        // first. The copy made current has neither mark, so the mark set next exists in the
        // database alone and the command has to look there to find it.
        Exec("UPDATE UnregMain SET lUCheck = 0, byFlag = 0");
        MakeCurrent(first);
        Exec(std::string("UPDATE UnregMain SET ") + c.elsewhere);
        const std::string before = Dump(m_set);
        // Answers message boxes in place of a user. One answer is queued, and a box beyond that
        // reaches the callback and fails the test.
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        // Starts at a value that is neither success nor refusal, so the 0 checked below must have
        // come from the command.
        int rc = -1;
        if (std::string(c.command) == "delete")
            rc = M().DeleteACertific(M().GetCurrentCertific());
        else if (std::string(c.command) == "void")
            rc = M().EraseCurrentCertific();
        else {
            // Both sides change from 10 to 11, so the voucher is balanced and really needs saving;
            // the refusal can then come from the mark alone.
            Cur().GetAt(0)->GetAt(0)->m_subInfo.mMoney.int64 = 11 * k1;
            Cur().GetAt(0)->GetAt(1)->m_subInfo.mMoney.int64 = 11 * k1;
            ASSERT_EQ(1, M().IsCurCertificNeedSave());
            rc = M().SaveCurrentCertific();
        }
        EXPECT_EQ(0, rc);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_STREQ(c.message, boxes.Boxes()[0].text.GetString());
        EXPECT_EQ(before, Dump(m_set));
    }
}

// Another workstation changed the voucher since this one loaded it (its
// amounts 10 became 32): a save, a void or a delete writes nothing, says so
// and shows the voucher as stored; the same command on what is now shown
// goes through.
TEST_P(SaveTest, AVoucherChangedElsewhereSinceLoadedIsShownAgainNotWrittenOver)
{
    for (const char* command : {"save", "void", "delete"}) {
        SCOPED_TRACE(command);
        SaveTwoLines(10 * k1);
        const LONG tie = Cur().m_mainInfo.lTieId;
        // Both lines are set to 32, so the stored voucher still balances, and the header is not
        // touched. The change can be noticed only by looking at the lines.
        Exec("UPDATE UnregSub SET mMoney = 32 WHERE lTieId = " + std::to_string(tie));
        // A std::string, so that the comparisons below compare text; with const char* they would
        // compare pointers.
        const std::string command_(command);
        // Used twice with opposite results: refused on the outdated voucher, accepted on the
        // reloaded one. The save branch enters 40 again each time because the refusal puts the
        // stored 32 back in memory.
        auto run = [&] {
            if (command_ == "delete")
                return M().DeleteACertific(M().GetCurrentCertific());
            if (command_ == "void")
                return M().EraseCurrentCertific();
            Cur().GetAt(0)->GetAt(0)->m_subInfo.mMoney.int64 = 40 * k1;
            Cur().GetAt(0)->GetAt(1)->m_subInfo.mMoney.int64 = 40 * k1;
            EXPECT_EQ(1, M().IsCurCertificNeedSave());
            return M().SaveCurrentCertific();
        };
        const std::string before = Dump(m_set);
        {
            // The responder lives in this block alone; the second run is outside it because no
            // message is expected there.
            mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
            boxes.Push(IDOK);
            EXPECT_EQ(0, run());
            ASSERT_EQ(1u, boxes.Boxes().size());
            EXPECT_STREQ("该凭证已被他人修改,请重新查看!", boxes.Boxes()[0].text.GetString());
        }
        EXPECT_TRUE(M().m_bChangedElsewhere);
        EXPECT_EQ(before, Dump(m_set));
        ASSERT_EQ(tie, Cur().m_mainInfo.lTieId);
        EXPECT_EQ(32 * k1, Cur().GetAt(0)->GetAt(0)->m_subInfo.mMoney.int64) << "shown as stored";
        EXPECT_EQ(kCertificStored, Cur().m_byState);
        ASSERT_EQ(1, run());
        EXPECT_FALSE(M().m_bChangedElsewhere);
        const std::string t = std::to_string(tie);
        if (command_ == "delete") {
            EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregMain WHERE lTieId = " + t));
        } else if (command_ == "void") {
            EXPECT_EQ("1", Cell("SELECT byFlag FROM UnregMain WHERE lTieId = " + t));
        } else {
            // The sum runs over both lines, debit and credit, so 40 + 40 = 80; a leftover 32 would
            // show.
            EXPECT_EQ(80 * k1, Money("SELECT SUM(mMoney) FROM UnregSub WHERE lTieId = " + t));
        }
        // What this workstation wrote is the version it now holds: the
        // voucher is written again without a word.
        if (command_ == "void") {
            ASSERT_EQ(1, M().EraseCurrentCertific());
        }
        // A further change, from 40 to 41, straight after the save. If the model still compared
        // with the version loaded before its own save, it would take its own write for someone
        // else's and refuse.
        if (command_ == "save") {
            Cur().GetAt(0)->GetAt(0)->m_subInfo.mMoney.int64 = 41 * k1;
            Cur().GetAt(0)->GetAt(1)->m_subInfo.mMoney.int64 = 41 * k1;
            ASSERT_EQ(1, M().IsCurCertificNeedSave());
            ASSERT_EQ(1, M().SaveCurrentCertific());
        }
        // Leaves the written or deleted voucher before the next command is tried. Earlier passes
        // leave their vouchers stored, which is why the queries above select by tie id.
        M().CreateCertific();
    }
}

TEST_P(SaveTest, AVoucherOfAnotherMakerIsRestoredNotSaved)
{
    CCertificInfo first;
    SaveTwoLines(10 * k1, &first);
    const LONG maker = g_lpLogonUserInfo->lUserId;
    Cur().GetAt(0)->GetAt(0)->m_subInfo.mMoney.int64 = 12 * k1;
    Cur().GetAt(0)->GetAt(1)->m_subInfo.mMoney.int64 = 12 * k1;
    // Pretends that another user is logged in by changing the global user record, so the voucher
    // on screen now has a different maker. The value is put back below, since the rest of the test
    // acts as the maker.
    g_lpLogonUserInfo->lUserId = maker + 1;
    {
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        // This call does more than answer: for another maker's voucher it shows the message, drops
        // the edits and returns 0, so nothing is left to save.
        EXPECT_EQ(0, M().IsCurCertificNeedSave());
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_STREQ("不能修改别人所制的凭证!", boxes.Boxes()[0].text.GetString());
    }
    g_lpLogonUserInfo->lUserId = maker;
    EXPECT_TRUE(Cur() == first);
    EXPECT_EQ(10 * k1, Cur().GetAt(0)->GetAt(0)->m_subInfo.mMoney.int64);

    // The maker's own change is a save.
    Cur().m_mainInfo.nDocu = 2;
    EXPECT_EQ(1, M().IsCurCertificNeedSave());
    // Tested as a bit because the state can carry other marks beside this one.
    EXPECT_TRUE(Cur().m_byState & kCertificChanged);
}

TEST_P(SaveTest, SavingAVoucherMarkedErroneousClearsTheMarkEvenWhenOnlyLinesChanged)
{
    SaveTwoLines(10 * k1);
    Exec("UPDATE UnregMain SET byFlag = 2");
    // The voucher as the clerk is shown it now: marked erroneous.
    ASSERT_NE(nullptr, M().ShowStoredCertific(Cur().m_mainInfo.lTieId, FALSE));
    ASSERT_EQ(2, Cur().m_mainInfo.byFlag);
    // Makes the marked voucher the version to compare with, so the amounts are the one difference.
    // The save must still write the header, or byFlag would stay at 2.
    M().SetOldCertific(Cur());
    Cur().GetAt(0)->GetAt(0)->m_subInfo.mMoney.int64 = 15 * k1;
    Cur().GetAt(0)->GetAt(1)->m_subInfo.mMoney.int64 = 15 * k1;
    ASSERT_EQ(1, M().IsCurCertificNeedSave());
    ASSERT_EQ(1, M().SaveCurrentCertific());
    EXPECT_EQ("0", Cell("SELECT byFlag FROM UnregMain"));
    EXPECT_EQ(15 * k1, Money("SELECT SUM(mMoney) FROM UnregSub WHERE bDirect <> 0"));
    EXPECT_EQ(0, Cur().m_mainInfo.byFlag);
}

TEST_P(SaveTest, CleaningRefusesLinesWhoseAccountOrKeysNoLongerFit)
{
    // A class whose code names no table: its items count as not found.
    Exec("INSERT INTO ProjClass (lId, sItemId, sItemName, sFirstTitle) VALUES (9, '1;', '坏类', '编码')");
    struct Case
    {
        // After the digest come department, person, client, project and project class. So the
        // ending 1, 9 means department 1 with person 9, and 0, 0, 0, 1, "01" means project 1 of
        // class 01.
        CLine line;
        const char* message;  // "" when the line passes
    };
    // Most failing lines differ from a passing line of the same account in one key. On 1221,
    // department 1 with person 1 passes; department 2 with person 1 gives a mismatch; person 9 or
    // department 9 is not found; and department 0 no longer meets the account's settings.
    const std::vector<Case> cases = {
        {{"4001", false, k1}, ""},
        {{"1001", true, k1, "", 1}, "科目1001(库存现金)的辅助核算设置已经被修改!"},
        {{"4001", true, k1, "", 0, 0, 0, 1, "01"}, "科目4001(实收资本)的辅助核算设置已经被修改!"},
        {{"1002", true, k1}, "科目1002(银行存款)不是末级科目!"},
        {{"1221", true, k1, "", 1, 1}, ""},
        {{"1221", true, k1, "", 2, 1}, "个人和部门不匹配!"},
        {{"1221", true, k1, "", 1, 9}, "个人信息已经被修改或删除!"},
        {{"1221", true, k1, "", 9, 1}, "部门信息已经被修改或删除!"},
        {{"1221", true, k1, "", 0, 1}, "科目1221(其他应收款)的辅助核算设置已经被修改!"},
        {{"1122", true, k1, "", 0, 0, 1}, ""},
        {{"1122", true, k1, "", 1, 0, 1}, "科目1122(应收账款)的辅助核算设置已经被修改!"},
        {{"6001", false, k1, "", 0, 0, 0, 1, "01"}, ""},
        {{"6001", false, k1, "", 0, 0, 0, 9, "01"}, "项目名称已经被修改或删除!"},
        {{"6001", false, k1, "", 0, 0, 0, 1, "02"}, "项目大类已经被修改或删除!"},
        {{"6001", false, k1, "", 0, 0, 0, 1, "1;"}, "项目名称已经被修改或删除!"},
        {{"5001", true, k1, "", 1, 0, 0, 1, "01"}, ""},
        {{"5001", true, k1, "", 1, 0, 0, 0, ""}, "科目5001(生产成本)的辅助核算设置已经被修改!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line.sCode) + " " + c.message);
        // A voucher of one line cannot balance, which does not matter here: RemoveInvalidLine
        // judges the lines themselves, not their total.
        NewVoucher(M(), m_set, {c.line});
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        // An answer is queued only when a message is expected, so a box shown for a valid line
        // fails the test through the callback.
        if (*c.message)
            boxes.Push(IDOK);
        EXPECT_EQ(*c.message ? 0 : 1, M().RemoveInvalidLine());
        if (*c.message) {
            ASSERT_EQ(1u, boxes.Boxes().size());
            EXPECT_STREQ(c.message, boxes.Boxes()[0].text.GetString());
        }
    }

    // An account gone since the line was typed.
    NewVoucher(M(), m_set, {{"1001", true, k1}});
    // Set directly on the record, because a CLine names its account by code and so refers to one
    // that exists.
    Cur().GetAt(0)->GetAt(0)->m_subInfo.lCodeId = 9999;
    {
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        EXPECT_EQ(0, M().RemoveInvalidLine());
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_STREQ("科目已经被修改或删除!", boxes.Boxes()[0].text.GetString());
    }
}

TEST_P(SaveTest, CleaningOffersToDropLinesWithoutAmount)
{
    for (int answer : {IDNO, IDYES}) {
        // The middle line has no amount, so debit and credit are 5 each with or without it. With
        // "no" the cleaning returns 0 and keeps three lines; with "yes" it returns 1 and two
        // remain.
        NewVoucher(M(), m_set, {{"1001", true, 5 * k1}, {"4001", false, 0}, {"4001", false, 5 * k1}});
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(answer);
        EXPECT_EQ(answer == IDYES ? 1 : 0, M().RemoveInvalidLine());
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_STREQ("该凭证包含一些不合法的分录，删除吗？", boxes.Boxes()[0].text.GetString());
        EXPECT_STREQ("正在保存凭证...", boxes.Boxes()[0].caption.GetString());
        EXPECT_EQ(answer == IDYES ? 2 : 3, M().GetCurrentCertific()->GetAt(0)->GetSize());
    }
}

TEST_P(SaveTest, TheSaveTakesTheLocksOnceInsideAHolderAndWritesNothingWhenRefused)
{
    const std::string vouchers = CMqCwDB::SQLLockNames("UnregMain UnregSub").GetString();
    // A second connection to the same year database plays the other workstation. Lock returns 0
    // when it is refused, and with GiveUpLock installed that result comes at once.
    CSQLDB other;
    ASSERT_EQ(0, other.Open(m_set.YearName().c_str(), "", "", ""));
    other.SetRetryLockFunc(reinterpret_cast<void*>(&GiveUpLock));
    {
        // The outer holder takes the locks before the save does. If the save's own holder released
        // them on ending, the code around it would lose its protection halfway; the refused Lock
        // below shows that it does not.
        CCertificSaveLocks outer(g_pDB);
        ASSERT_TRUE(outer.Ok());
        SaveTwoLines(10 * k1);
        // Still held by the outer holder after the save's own holder ended.
        EXPECT_EQ(0, other.Lock(vouchers.c_str(), 2, 0));
    }
    // Proves the release and also prepares the next step: the other connection now keeps the
    // voucher locks, so the following save must be refused.
    ASSERT_NE(0, other.Lock(vouchers.c_str(), 2, 0)) << "the locks were not released";

    // The model's own connection must give up as well, or the save would go into the usual retry
    // function. TearDown puts that function back.
    CMqCwDB::QRY_CurrDB()->SetRetryLockFunc(reinterpret_cast<void*>(&GiveUpLock));
    NewVoucher(M(), m_set, {{"1001", true, k1}, {"4001", false, k1}});
    std::string before = Dump(m_set);
    EXPECT_EQ(0, M().SaveCurrentCertific());
    EXPECT_EQ(before, Dump(m_set));

    other.UnLock(vouchers.c_str(), 2);

    // A stored voucher whose allocations alone changed stays to be saved
    // after a refused save.
    SaveTwoLines(10 * k1);
    CCertificInfo stored;
    stored = Cur();
    MakeCurrent(stored);
    AddCash(M(), 1, CodeId(m_set, "1001"), "02", 10 * k1);
    // Header and lines equal the stored version, so this mark is the sole sign that something
    // needs saving. A save that cleared it before holding the locks would lose the new allocation
    // after a refusal.
    M().m_bCashFlowChanged = TRUE;
    ASSERT_EQ(1, M().IsCurCertificNeedSave());
    ASSERT_NE(0, other.Lock(vouchers.c_str(), 2, 0));
    before = Dump(m_set);
    EXPECT_EQ(0, M().SaveCurrentCertific());
    EXPECT_EQ(before, Dump(m_set));
    other.UnLock(vouchers.c_str(), 2);
    EXPECT_EQ(1, M().IsCurCertificNeedSave()) << "the change was forgotten";
    EXPECT_EQ(1, M().SaveCurrentCertific());
    // Once the save has gone through, the mark is cleared and the same voucher no longer asks to
    // be saved.
    EXPECT_EQ(0, M().IsCurCertificNeedSave());
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM IoCashTable WHERE sItemCode = '02'"));
    // The shared reference locks were given back when the second was refused.
    const std::string references = CMqCwDB::SQLLockNames("Code Settle Sign").GetString();
    // The other connection can take these locks only if the model's connection has let go of them,
    // so a leftover from either the refused or the successful save would show here.
    EXPECT_NE(0, other.Lock(references.c_str(), 2, 0));
    other.UnLock(references.c_str(), 2);
    other.Close();
}

// Supplies the engine values for the parameterized tests above; GetParam in SetUp receives one of
// them for each run.
DBTEST_ENGINES(SaveTest);

}  // namespace
