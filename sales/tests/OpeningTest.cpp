// Guards the sales opening balances against a default date in the wrong
// month, a posted counter moved back or the two counters apart, a header,
// line or link written without the others (or left after a failure at any
// statement of add, modify and delete), a house and client that do not
// belong together stored as link 0, an entry the reports miss, and a write
// that does not wait for another workstation's voucher locks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxbaseGlobals.h"
#include "SalesFixture.h"
#include "SellOpening.h"
#include "SQLDB.h"

namespace salestest {

namespace {

using namespace sellm;

class SellOpeningTest : public CSalesTest
{
protected:
    void SetUpSet() override
    {
        Project("001", "一期");
        Project("002", "二期");
        Client("001", "C01", "张三");
        Client("002", "C01", "张三");
        Client("002", "C02", "李四");
        m_house = House("001", "A101", "C01", "80", "10", "0", 0);
        m_other = House("002", "A101", "C02", "80", "10", "0", 0);
    }
    void TearDownSet() override { CMqCwTrans::FailStatement(0); }

    COpening Entry(const char* amount = "1200.50")
    {
        COpening o;
        o.lCodeId = IdOf("SELECT lId FROM Code WHERE sCode = '2203'");
        o.dtBill = COleDateTime(2002, 12, 31, 0, 0, 0);
        o.strSign = "记";
        o.lRegId = 7;
        o.bDebit = false;
        o.strAmount = amount;
        o.strDigest = "期初房款";
        o.strProjId = "001";
        o.strFoundId = "A101";
        o.strClientId = "C01";
        o.strPayId = "01";
        o.lLink = m_house;
        return o;
    }
    // The three writes on the opening tie, by name.
    struct WriteCase
    {
        const char* name;
        std::function<CSellWriteResult()> write;
    };
    std::vector<WriteCase> Writes(LONG tie)
    {
        return {{"add", [this] { return AddOpening(Entry("10")); }},
                {"modify", [this, tie] { return ModifyOpening(tie, Entry("20")); }},
                {"delete", [tie] { return DeleteOpening(tie); }}};
    }
    std::string Rows()
    {
        return basetest::TableRows(m_set, {"RegMain", "RegSub", "SellMTable", "ABIdTable"});
    }
    LONG m_house = 0, m_other = 0;
};

TEST(SellOpeningDates, TheDayBeforeTheStartMonth)
{
    struct Case
    {
        int y, m, d;
        const char* want;
    } const cases[] = {{2004, 1, 1, "2003-12-31"}, {2004, 3, 15, "2004-02-29"}, {2003, 3, 1, "2003-02-28"}, {2004, 5, 31, "2004-04-30"}};
    for (const Case& c : cases)
        EXPECT_STREQ(c.want, DefaultOpeningDate(COleDateTime(c.y, c.m, c.d, 0, 0, 0)).Format("%Y-%m-%d").GetString());
}

// An add: one header, one line, one link, both pairs of counters raised
// to the new ids; the entry counts as received in the reports.
TEST_P(SellOpeningTest, AnAddRaisesThePairedCountersAndCounts)
{
    const LONG mainBefore = IdOf("SELECT MAX(lLastId) FROM ABIdTable WHERE sTable IN ('RegMain', 'UnRegMain')");
    Exec("UPDATE ABIdTable SET lLastId = lLastId + 5 WHERE sTable = 'UnRegMain'");
    const CSellWriteResult r = AddOpening(Entry());
    ASSERT_TRUE(r) << r.strMessage.GetString();
    EXPECT_EQ(mainBefore + 6, r.lNewId) << "the larger counter + 1";
    for (const char* t : {"RegMain", "UnRegMain"})
        EXPECT_EQ(std::to_string(r.lNewId), Cell(std::string("SELECT lLastId FROM ABIdTable WHERE sTable = '") + t + "'"));
    const std::string line = Cell("SELECT lId FROM RegSub WHERE lTieId = " + std::to_string(r.lNewId));
    for (const char* t : {"RegSub", "UnRegSub"})
        EXPECT_EQ(line, Cell(std::string("SELECT lLastId FROM ABIdTable WHERE sTable = '") + t + "'"));
    EXPECT_EQ(Cell("SELECT lId FROM SellMTable WHERE lTieId = " + std::to_string(r.lNewId)),
              Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'SellMTable'"));
    EXPECT_EQ("20|0", Cell("SELECT byFlag FROM RegMain WHERE lTieId = " + std::to_string(r.lNewId)) + "|" +
                          Cell("SELECT byPeroid FROM RegMain WHERE lTieId = " + std::to_string(r.lNewId)));
    std::vector<CSellHouse> houses;
    ASSERT_TRUE(CSellLedger(g_pDB).Houses(CSellWhere(), false, houses));
    ASSERT_EQ(1u, houses.size());
    EXPECT_STREQ("1200.50", MoneyText(houses[0].ReceivedCents()).GetString());
    std::vector<COpeningRow> rows;
    ASSERT_TRUE(ReadOpenings(Entry().lCodeId, rows));
    ASSERT_EQ(1u, rows.size());
    EXPECT_STREQ("记-7", rows[0].strVoucher.GetString());
    // Modify relinks and changes the amount; delete leaves nothing of it.
    COpening changed = Entry("-50");
    changed.lRegId = 8;
    ASSERT_TRUE(ModifyOpening(r.lNewId, changed));
    ASSERT_TRUE(ReadOpenings(Entry().lCodeId, rows));
    ASSERT_EQ(1u, rows.size());
    EXPECT_STREQ("记-8", rows[0].strVoucher.GetString());
    EXPECT_EQ(-500000, rows[0].mMoney.Units());
    ASSERT_TRUE(DeleteOpening(r.lNewId));
    EXPECT_EQ("0|0|0", Cell("SELECT COUNT(*) FROM RegMain WHERE lTieId = " + std::to_string(r.lNewId)) + "|" +
                           Cell("SELECT COUNT(*) FROM RegSub WHERE lTieId = " + std::to_string(r.lNewId)) + "|" +
                           Cell("SELECT COUNT(*) FROM SellMTable WHERE lTieId = " + std::to_string(r.lNewId)));
}

// A fault after each statement of add, modify and delete leaves the rows.
TEST_P(SellOpeningTest, AFailedStatementLeavesNothing)
{
    const LONG tie = AddOpening(Entry()).lNewId;
    ASSERT_NE(0, tie);
    const std::vector<WriteCase> cases = Writes(tie);
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Rows();
        for (int k = 1;; ++k) {
            CMqCwTrans::FailStatement(k);
            const CSellWriteResult r = c.write();
            CMqCwTrans::FailStatement(0);
            const int ran = CMqCwTrans::Statements();
            EXPECT_FALSE(r.bOk) << k;
            EXPECT_STREQ(kWriteFailed, r.strMessage.GetString());
            EXPECT_EQ(before, Rows()) << "statement " << k;
            if (k >= ran)
                break;
        }
    }
}

int GiveUpLock(CSQLDB*, const char*, int) { return 0; }

// Add, modify and delete write under the voucher writers' and the posting
// run's locks: while another workstation holds any of the voucher tables,
// a write whose lock the user gives up on writes nothing; once it is free
// the same write goes through.
TEST_P(SellOpeningTest, AWriteWaitsForTheVoucherLocksOfAnotherWorkstation)
{
    const LONG tie = AddOpening(Entry()).lNewId;
    ASSERT_NE(0, tie);
    CSQLDB other;
    ASSERT_EQ(0, other.Open(m_set.YearName().c_str(), "", "", "")) << other.GetErrorInfo();
    ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName));
    CMqCwDB::QRY_CurrDB()->SetRetryLockFunc(reinterpret_cast<void*>(&GiveUpLock));
    const std::vector<WriteCase> cases = Writes(tie);
    for (const char* held : {"UnregMain", "RegMain", "RegSub"}) {
        const CString names = CMqCwDB::SQLLockNames(held);
        for (const WriteCase& c : cases) {
            SCOPED_TRACE(std::string(held) + " " + c.name);
            ASSERT_NE(0, other.Lock(names.GetString(), 2, 0));
            const std::string before = Rows();
            const CSellWriteResult r = c.write();
            EXPECT_FALSE(r.bOk);
            EXPECT_EQ(before, Rows());
            other.UnLock(names.GetString(), 2);
        }
    }
    for (const WriteCase& c : cases)
        EXPECT_TRUE(c.write()) << c.name;
}

// The house is looked up within the project with its client: a pair that
// does not belong together finds no house.
TEST_P(SellOpeningTest, AHouseAndClientMustBelongTogether)
{
    EXPECT_EQ(m_house, OpeningHouse("001", "A101", "张三"));
    EXPECT_EQ(m_house, OpeningHouse("一期", "A101", "C01"));
    EXPECT_EQ(0, OpeningHouse("001", "A101", "李四")) << "李四 is a client of 002 only";
    EXPECT_EQ(m_other, OpeningHouse("二期", "A101", "C02"));
    EXPECT_EQ(0, OpeningHouse("002", "A101", "C01")) << "the same code in the other project owns no A101";
}

DBTEST_ENGINES(SellOpeningTest);

}  // namespace

}  // namespace salestest

#include "MxMessageBox.h"
#include "SellBegleftDlg.h"
#include "UiApp.h"
#include "UiTest.h"

namespace salestest {

namespace {

namespace t = mx::ui::test;

class SellOpeningWindowTest : public SellOpeningTest
{
protected:
    void SetUpSet() override
    {
        SellOpeningTest::SetUpSet();
        mx::ui::InitApplication();
        Exec("INSERT INTO SellMPay (lId, sPayId, sPayName) VALUES (1, '01', '现金')");
    }
    void TearDownSet() override
    {
        t::ClearDialogScripts();
        SellOpeningTest::TearDownSet();
    }
};

// The table's 增加 through the entry dialog: each check of 确定 in turn,
// then the entry stored and listed.
TEST_P(SellOpeningWindowTest, TheEntryDialogChecksThenTheTableLists)
{
    struct Field
    {
        UINT nID;
        const char* text;
    };
    struct Attempt
    {
        std::vector<Field> fields;
        const char* message;  // "" accepted
    } const attempts[] = {
        {{{CSellBegleftEditDlg::IDC_DATE, "2003-01-01"}}, "日期输入无效"},
        {{{CSellBegleftEditDlg::IDC_DATE, "2002-12-15"}}, "项目不能为空！"},
        {{{CSellBegleftEditDlg::IDC_PROJ, "一期"}, {CSellBegleftEditDlg::IDC_FOUND, "A102"}}, "指定的房号信息不存在！"},
        {{{CSellBegleftEditDlg::IDC_FOUND, "A101"}, {CSellBegleftEditDlg::IDC_CLIENT, "李四"}}, "该客户没有此房号！"},
        {{{CSellBegleftEditDlg::IDC_CLIENT, "张三"}}, "付款方式不能为空！"},
        {{{CSellBegleftEditDlg::IDC_PAY, "现金"}, {CSellBegleftEditDlg::IDC_AMOUNT, "0"}}, "金额不能为0"},
        {{{CSellBegleftEditDlg::IDC_AMOUNT, "-12.50"}}, "摘要不能为空"},
        {{{CSellBegleftEditDlg::IDC_DIGEST, "一二三四五六七八九十一二三四五六"}}, "摘要不能超过30个字节！"},
        {{{CSellBegleftEditDlg::IDC_DIGEST, "期初"}, {CSellBegleftEditDlg::IDC_NUMBER, "007"}}, ""},
    };
    mx::CMessageBoxResponder boxes([](const CString&) {});
    CSellBegleftDlg table;
    std::vector<std::string> said;
    t::SetDialogScript(CSellBegleftEditDlg::IDD, [&](CWnd* e) {
        CString date;
        e->GetDlgItemText(CSellBegleftEditDlg::IDC_DATE, date);
        EXPECT_STREQ("2002-12-31", date.GetString()) << "the default date";
        EXPECT_TRUE(e->GetDlgItem(CSellBegleftEditDlg::IDC_PAY)->IsWindowVisible()) << "a house-price account";
        t::TypeText(e->GetDlgItem(CSellBegleftEditDlg::IDC_AMOUNT)->m_hWnd, "1-");
        CString amount;
        e->GetDlgItemText(CSellBegleftEditDlg::IDC_AMOUNT, amount);
        EXPECT_STREQ("1", amount.GetString()) << "a minus only first";
        for (const Attempt& a : attempts) {
            for (const Field& f : a.fields)
                e->SetDlgItemText(static_cast<int>(f.nID), f.text);
            const std::size_t before = boxes.Boxes().size();
            e->SendMessage(WM_COMMAND, IDOK, 0);
            said.push_back(boxes.Boxes().size() > before ? boxes.Boxes().back().text.GetString() : "");
            EXPECT_EQ(a.message, said.back());
        }
    });
    t::SetDialogScript(CSellBegleftDlg::IDD, [&](CWnd* w) {
        w->SendMessage(WM_COMMAND, 50002, 0);
        ASSERT_EQ(1, table.m_grid.GetRowCount());
        EXPECT_STREQ("记-7", table.m_grid.GetCellText(0, 1).GetString());
        EXPECT_STREQ("-12.50", table.m_grid.GetCellText(0, 7).GetString());
        EXPECT_STREQ("张三", table.m_grid.GetCellText(0, 5).GetString());
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/SellBegleft.png").c_str()));
        w->SendMessage(WM_COMMAND, 50010, 0);
    });
    table.DoModal();
    EXPECT_EQ("01", Cell("SELECT sPayId FROM SellMTable WHERE lPeroid = 0"));
    EXPECT_EQ(std::to_string(m_house), Cell("SELECT lLink FROM SellMTable WHERE lPeroid = 0"));
}

DBTEST_ENGINES(SellOpeningWindowTest);

}  // namespace

}  // namespace salestest
