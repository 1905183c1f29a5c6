// Guards the month-end closing against closing a month out of turn or with
// unposted vouchers or open fixed assets, a failed fixed-asset read taken as
// closed, a report that miscounts or misstates the trial balance, a closing
// or undo that moves any balance or voucher row or leaves part of itself
// behind, and an undo that reopens a month it must not.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxbaseGlobals.h"
#include "PeriodClose.h"
#include "SetTest.h"
#include "TransferStore.h"

namespace {

using namespace mx::termdeal;
using basetest::TableRows;
using R = CPeriodClose::EResult;

std::string Amt(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%13.2f", v);
    return b;
}

class PeriodCloseTest : public basetest::CSetTest
{
protected:
    void Prepare() override { m_set.WithoutOpenings(); }
    void Fill() override
    {
        ASSERT_TRUE(m_set.AddOpeningBalance("1001", "1000"));
        ASSERT_TRUE(m_set.AddOpeningBalance("4001", "1000"));
        Voucher("2003-01-05 记 1001 借 500 / 6001 贷 500 posted");
        Voucher("2003-01-09 转 6602 借 120 部门=01 / 1001 贷 120 posted");
        Voucher("2003-01-20 记 1122 借 30 单位=001 / 6001 贷 30 posted void");
        Voucher("2003-02-03 记 1001 借 80 / 6001 贷 80 posted");
    }
    // Posting February's voucher closed January as the test set posts; the
    // cases start with every month open.
    void SetUpSet() override
    {
        ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName));
        Exec("UPDATE zPeroid SET bConclude = 0");
    }

    CPeriodClose Close() { return CPeriodClose(g_pDB, "001"); }
    std::string Books() { return TableRows(m_set, {"AccSum", "AssAcc", "RegMain", "RegSub", "UnregMain", "UnregSub"}); }
    std::string Marks() { return Cell("SELECT COUNT(*) FROM zPeroid WHERE bConclude = 1"); }
    void CloseMonths(int n)
    {
        Exec("UPDATE zPeroid SET bConclude = CASE WHEN byPeroid <= " + std::to_string(n) + " THEN 1 ELSE 0 END");
    }
    std::string Refusal(int chosen, std::string* caption = nullptr)
    {
        std::vector<CPeriod> periods;
        EXPECT_TRUE(Close().ReadPeriods(periods));
        CString message, cap;
        Close().Refusal(chosen, CPeriodClose::FirstOpen(periods), message, cap);
        if (caption)
            *caption = cap.GetString();
        return message.GetString();
    }
};

// Page 1's refusals in their order: a later month, an earlier one, an
// unposted voucher, the fixed assets (absent, before their start, month not
// closed, closed, a failing read).
TEST_P(PeriodCloseTest, RefusesAMonthThatCannotBeClosed)
{
    CloseMonths(3);
    std::string caption;
    EXPECT_EQ(kLaterMonth, Refusal(5, &caption));
    EXPECT_EQ("结帐信息", caption);
    EXPECT_EQ(kEarlierMonth, Refusal(2));
    EXPECT_EQ("", Refusal(4));
    Voucher("2003-04-03 记 1001 借 10 / 6001 贷 10");
    EXPECT_EQ(kUnposted, Refusal(4, &caption));
    EXPECT_EQ("结帐信息", caption);

    CloseMonths(1);
    ASSERT_TRUE(m_set.AddFixedAssets("2003-03-01", {2}));
    EXPECT_EQ("", Refusal(2)) << "February lies before the fixed assets' start";
    CloseMonths(2);
    EXPECT_EQ("3月份固定资产未结帐，请先进行固定资产的结帐操作！", Refusal(3, &caption));
    EXPECT_EQ("翎澈财务软件", caption);
    Exec("UPDATE AS_Conclude SET bMonth3 = 1");
    EXPECT_EQ("", Refusal(3));
    Exec("UPDATE AS_Conclude SET bMonth3 = NULL");
    EXPECT_NE("", Refusal(3));
    Exec("DELETE FROM AS_AccInfo");
    EXPECT_EQ("", Refusal(3)) << "no settings row: the set keeps no fixed assets";
    // A settings table the read fails on refuses with the engine's text.
    Exec("DROP TABLE AS_AccInfo");
    Exec("CREATE TABLE AS_AccInfo (lID INTEGER, sAccName VARCHAR(31))");
    const std::string failed = Refusal(3);
    EXPECT_NE("", failed);
    EXPECT_EQ(std::string::npos, failed.find("月份固定资产未结帐")) << failed;
}

// The work report of a small month: the profit-and-loss accounts left, the
// trial balance by class, the books' check, the workload without the voided
// voucher, the transfer kinds not made. The profit and loss left uncarried
// balances whichever side its class is taken on (the shipped charts take
// 损益 on the debit side, as a third debit class in a credit slot).
TEST_P(PeriodCloseTest, ReportsTheMonth)
{
    for (const char* side : {"0", "1"}) {
        SCOPED_TRACE(side);
        Exec(std::string("UPDATE zCodeClass SET bDebitSide = ") + side + " WHERE sClsName = '损益'");
        Exec("DELETE FROM AutoSub");
        Exec("DELETE FROM AutoMain");
        CTransferStore store(g_pDB);
        CTransfer custom, pl;
        custom.strTranId = "001";
        custom.strDigest = "自定义";
        pl.strTranId = "1";
        pl.kind = ETransferKind::ProfitLoss;
        pl.strDigest = " ";
        ASSERT_TRUE(store.Add(custom));
        ASSERT_TRUE(store.Add(pl));
        ASSERT_TRUE(store.StampLast(custom.lAutoId, "2003-01-31"));

        std::vector<CString> lines;
        bool passed = false;
        CCheckMarks marks;
        ASSERT_TRUE(Close().Report(1, lines, passed, marks));
        const std::vector<std::string> want = {
            "1、本月损益类未结转为0的一级科目:",
            "6001  主营业务收入",
            "6602  管理费用",
            "",
            "2、本月帐面试算平衡",
            "资产 = 借 " + Amt(1380) + "  损益 = 贷 " + Amt(380),
            "成本 = 平 " + Amt(0) + "  权益 = 贷 " + Amt(1000),
            std::string(23, ' ') + "  负债 = 平 " + Amt(0),
            "-------------------------------------------------",
            "合计 = 借 " + Amt(1380) + "       = 贷 " + Amt(1380),
            "         试算结果平衡",
            "",
            "3、本月帐帐核对",
            "总帐与明细帐平衡",
            "总帐与部门帐平衡",
            "总帐与单位往来帐平衡",
            "总帐与个人往来帐平衡",
            "总帐与项目帐平衡",
            "",
            "4、本月工作量 共    2张凭证,     4条分录",
            "记账凭证:     1张, 共   2条分录",
            "收款凭证:     0张, 共   0条分录",
            "付款凭证:     0张, 共   0条分录",
            "转账凭证:     1张, 共   2条分录",
            "",
            "5、本月未执行的月末结转",
            "期间损益结转",
        };
        std::vector<std::string> got;
        for (const CString& l : lines)
            got.push_back(l.GetString());
        EXPECT_EQ(want, got);
        EXPECT_TRUE(passed);
        EXPECT_TRUE(marks.bLedgers);
    }
}

// Item 5 lists a corresponding or profit-and-loss transfer only while no
// voucher of the month (posted or not, not voided) carries lines on or under
// its accounts: they carry no generation stamp of their own.
TEST_P(PeriodCloseTest, ATransferMadeInTheMonthIsNotListedAsNotMade)
{
    CTransferStore store(g_pDB);
    const auto id = [&](const char* code) {
        return static_cast<LONG>(std::stol(Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'")));
    };
    const auto add = [&](ETransferKind kind, const char* from, const char* to) {
        CTransfer t;
        t.strTranId = "1";
        t.kind = kind;
        t.strSign = "转";
        t.strDigest = " ";
        CTransferLine a, b;
        a.lCodeId = id(from);
        a.bDirect = true;
        b.lCodeId = id(to);
        t.lines = {a, b};
        ASSERT_TRUE(store.Add(t));
    };
    add(ETransferKind::ProfitLoss, "6001", "4001");
    add(ETransferKind::Corresponding, "1405", "4001");
    const auto notMade = [&](int month = 1) {
        std::vector<CString> lines;
        bool passed = false;
        CCheckMarks marks;
        EXPECT_TRUE(Close().Report(month, lines, passed, marks));
        std::vector<std::string> after;
        bool in = false;
        for (const CString& l : lines) {
            if (in)
                after.push_back(l.GetString());
            in = in || l == "5、本月未执行的月末结转";
        }
        return after;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ((V{"对应结转", "期间损益结转"}), notMade());
    // Both accounts, but in two vouchers (one posted, one not): not made.
    Voucher("2003-01-31 转 6001 借 530 / 1001 贷 530");
    Voucher("2003-01-31 转 1001 借 530 / 4001 贷 530 posted");
    EXPECT_EQ((V{"对应结转", "期间损益结转"}), notMade());
    Exec("DELETE FROM UnregSub");
    Exec("DELETE FROM UnregMain");
    // The profit and loss carried, unposted, then posted: made.
    Voucher("2003-01-31 转 6001 借 530 / 4001 贷 530");
    EXPECT_EQ(V{"对应结转"}, notMade());
    Exec("DELETE FROM UnregSub");
    Exec("DELETE FROM UnregMain");
    Voucher("2003-01-31 转 6001 借 530 / 4001 贷 530 posted");
    EXPECT_EQ(V{"对应结转"}, notMade());
    // A leaf under the transfer's parent account counts; a voided voucher not.
    Voucher("2003-01-31 转 4001 借 10 / 140502 贷 10 posted void");
    EXPECT_EQ(V{"对应结转"}, notMade());
    Voucher("2003-01-31 转 4001 借 10 / 140502 贷 10 posted");
    EXPECT_EQ(V{}, notMade());
    // January's vouchers do not make February's transfers.
    EXPECT_EQ((V{"对应结转", "期间损益结转"}), notMade(2));
}

// With its profit and loss carried to the profit account the month lists no
// account under item 1 and passes; a debit short by 0.01 in one leaf fails
// the books' check, and a credit class over by 0.01 the trial balance.
TEST_P(PeriodCloseTest, ThePassingMonthAndTheCentThatFailsIt)
{
    Voucher("2003-01-31 转 6001 借 500 / 6602 贷 120 部门=01 / 4001 贷 380 posted");
    std::vector<CString> lines;
    bool passed = false;
    CCheckMarks marks;
    ASSERT_TRUE(Close().Report(1, lines, passed, marks));
    EXPECT_TRUE(passed);
    ASSERT_GT(lines.size(), 8u);
    EXPECT_STREQ("", lines[1].GetString());
    EXPECT_STREQ("         试算结果平衡", lines[8].GetString());

    Exec("UPDATE AccSum SET mDebet = mDebet - 0.01 WHERE byPeroid = 1 AND lCodeId = (SELECT lId FROM Code WHERE "
         "sCode = '1001')");
    ASSERT_TRUE(Close().Report(1, lines, passed, marks));
    EXPECT_FALSE(passed);
    EXPECT_FALSE(marks.bLedgers);
    Exec("UPDATE AccSum SET mDebet = mDebet + 0.01 WHERE byPeroid = 1 AND lCodeId = (SELECT lId FROM Code WHERE "
         "sCode = '1001')");
    Exec("UPDATE AccSum SET mBegin = mBegin + 0.01 WHERE byPeroid = 1 AND lCodeId = (SELECT lId FROM Code WHERE "
         "sCode = '4001')");
    ASSERT_TRUE(Close().Report(1, lines, passed, marks));
    EXPECT_FALSE(passed);
    EXPECT_TRUE(marks.bLedgers);
    EXPECT_STREQ("         试算结果不平衡", lines[8].GetString());
}

// Closing and undoing write only the mark and the month's RecpCheck rows:
// every balance and voucher row is as before, and as the lines give them.
TEST_P(PeriodCloseTest, CloseAndUndoMoveNothingButTheMark)
{
    Exec("INSERT INTO RecpCheck (lId, byPeroid, sText) VALUES (1, 1, 'a')");
    Exec("INSERT INTO RecpCheck (lId, byPeroid, sText) VALUES (2, 2, 'b')");
    const std::string books = Books();
    {
        CPeriodClose first = Close();
        ASSERT_EQ(R::Done, first.Close(1)) << first.Message().GetString();
    }
    EXPECT_EQ(books, Books());
    EXPECT_EQ("1", Cell("SELECT bConclude FROM zPeroid WHERE byPeroid = 1"));
    EXPECT_EQ("1", Marks());
    for (const char* code : {"1001", "6001", "6602", "4001", "1122"})
        for (int p = 1; p <= 12; ++p)
            EXPECT_EQ(m_set.ExpectedClosing(code, p), m_set.BookedClosing(code, p)) << code << " " << p;
    // Closed meanwhile, or a voucher entered meanwhile: refused.
    CPeriodClose c = Close();
    EXPECT_EQ(R::Refused, c.Close(1));
    EXPECT_STREQ(kEarlierMonth, c.Message().GetString());
    EXPECT_EQ(R::Refused, c.Close(3));
    EXPECT_STREQ(kLaterMonth, c.Message().GetString());
    Voucher("2003-02-05 记 1001 借 1 / 6001 贷 1");
    EXPECT_EQ(R::Refused, c.Close(2));
    EXPECT_STREQ(kUnposted, c.Message().GetString());
    Exec("DELETE FROM UnregSub");
    Exec("DELETE FROM UnregMain");

    // Month 2 has posted vouchers: month 1 cannot be reopened.
    EXPECT_EQ(R::Refused, c.Undo(1, 1));
    EXPECT_STREQ("2月份的数据没有恢复到记帐前状态,本月不能反结帐!", c.Message().GetString());
    ASSERT_EQ(R::Done, Close().Close(2));
    EXPECT_EQ(R::Refused, c.Undo(1, 1));
    EXPECT_STREQ(kUndoLogin, c.Message().GetString());
    EXPECT_EQ(R::Refused, c.Undo(2, 3));
    EXPECT_STREQ(kUndoStartMonth, c.Message().GetString());
    Exec("INSERT INTO Postcond (lId, sSign, byPeroid, lRegId, lIdexId) VALUES (1, '记', 3, 1, 1)");
    EXPECT_EQ(R::Refused, c.Undo(2, 1));
    EXPECT_STREQ("3月份的数据没有恢复到记帐前状态,本月不能反结帐!", c.Message().GetString());
    Exec("DELETE FROM Postcond");
    ASSERT_EQ(R::Done, c.Undo(2, 1));
    EXPECT_STREQ(kUndoDone, c.Message().GetString());
    EXPECT_EQ("1", Marks());
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM RecpCheck"));
    EXPECT_EQ("1", Cell("SELECT byPeroid FROM RecpCheck"));
    // Month 1 again once month 2's vouchers are gone back to entry.
    Exec("UPDATE RegMain SET byPeroid = 1 WHERE byPeroid = 2");
    ASSERT_EQ(R::Done, c.Undo(1, 1));
    EXPECT_EQ("0", Marks());
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM RecpCheck"));
    EXPECT_EQ(R::Refused, c.Undo(0, 1));
    EXPECT_STREQ(kNothingToUndo, c.Message().GetString());
}

// The closing and the undo fail at each of their statements in turn and
// leave every row as it was.
TEST_P(PeriodCloseTest, CloseAndUndoFailAtEachStatementWithNothingChanged)
{
    Exec("INSERT INTO RecpCheck (lId, byPeroid, sText) VALUES (1, 1, 'a')");
    const std::vector<const char*> tables = {"zPeroid", "RecpCheck", "AccSum", "AssAcc", "RegMain", "RegSub"};
    CPeriodClose c = Close();
    const std::pair<const char*, std::function<R()>> writes[] = {
        {"close", [&] { return c.Close(1); }},
        {"undo", [&] { return c.Undo(1, 1); }},
    };
    // February's posting undone as far as the undo of January asks.
    Exec("UPDATE RegMain SET byPeroid = 1 WHERE byPeroid = 2");
    Exec("DELETE FROM Postcond WHERE byPeroid = 2");
    for (const auto& [name, run] : writes) {
        SCOPED_TRACE(name);
        const std::string before = TableRows(m_set, tables);
        int k = 1;
        for (;; ++k) {
            CMqCwTrans::FailStatement(k);
            const R r = run();
            CMqCwTrans::FailStatement(0);
            if (r == R::Done)
                break;
            ASSERT_EQ(R::Failed, r) << k << " " << c.Message().GetString();
            ASSERT_EQ(before, TableRows(m_set, tables)) << "statement " << k;
            ASSERT_LT(k, 20);
        }
        EXPECT_GT(k, 2);
        EXPECT_NE(before, TableRows(m_set, tables));
    }
}

DBTEST_ENGINES(PeriodCloseTest);

}  // namespace
