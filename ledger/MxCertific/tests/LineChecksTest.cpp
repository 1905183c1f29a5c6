// Guards the voucher line checks against a line let through without the
// auxiliary key its account requires, a divide-mode currency refused on
// every line, an overdraft missed or invented by a balance that leaves out
// posted movements or counts voided vouchers, and sales rows of other
// vouchers dropped by a line's sales dialog.
#include "HandlerTestSupport.h"

#include "CertificSmallDlgs.h"
#include "SellInfoDlg.h"
#include "SqlTestSupport.h"

namespace handlertest {
namespace {

class LineChecksTest : public CHandlerTest
{
protected:
    // A row as a user leaves it: summary, account (resolved), amounts.
    void Row(int row, const char* account, const char* debit, const char* credit)
    {
        CString a, d, e;
        a.Format("A%d", row), d.Format("D%d", row), e.Format("E%d", row);
        Put(a.GetString(), "摘要");
        TypeAccount(row, account);
        Put(d.GetString(), debit);
        Put(e.GetString(), credit);
        m_handler->ReadEditingLineData(d.GetString(), m_model->GetCurrentSubPage());
    }
    size_t Boxes() const { return m_boxes->Boxes().size(); }
    std::string LastBox() const { return m_boxes->Boxes().empty() ? "" : m_boxes->Boxes().back().text.GetString(); }
};

// The first rule whose letters the account carries decides which key the
// line must hold.
TEST_P(LineChecksTest, AssistantKeysByTheAccountsLetters)
{
    Make();
    const struct
    {
        const char* letters;
        LONG dept, person, enter, item;
        const char* refusal;  // "" passes
    } cases[] = {
        {"BD", 0, 0, 1, 0, "项目往来科目:6602(管理费用) 的产品名称不能为空!"},
        {"BD", 0, 0, 0, 1, ""},
        {"BC", 0, 0, 1, 0, "部门往来科目:6602(管理费用) 的部门不能为空!"},
        {"CD", 1, 0, 0, 0, "部门项目科目:6602(管理费用) 的产品名称不能为空!"},
        {"AC", 0, 1, 0, 0, ""},  // A comes before C
        {"AC", 1, 0, 0, 0, "个人往来科目:6602(管理费用) 的往来个人不能为空!"},
        {"C", 0, 0, 0, 0, "部门核算科目:6602(管理费用) 的部门不能为空!"},
        {"D", 0, 0, 0, 0, "项目核算科目:6602(管理费用) 的产品名称不能为空!"},
        {"B", 0, 0, 1, 0, ""},
        {"B", 0, 1, 0, 0, "单位往来科目:6602(管理费用) 的往来单位不能为空!"},
        {"RE", 0, 0, 0, 0, ""},
        {"", 0, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.letters) + " " + c.refusal);
        Exec(std::string("UPDATE Code SET sAssBook = '") + c.letters + "' WHERE sCode = '6602'");
        Run([&] {
            Row(1, "6602", "100.00", "");
            ASSERT_NE(nullptr, Line(1));
            _UnregSubInfo& rec = Line(1)->m_subInfo;
            rec.lDeptId = c.dept, rec.lPersonId = c.person, rec.lEnterId = c.enter, rec.lItemId = c.item;
            m_opened.clear();
            const size_t before = Boxes();
            if (*c.refusal)
                m_boxes->Push(IDOK);
            EXPECT_EQ(*c.refusal ? 0 : 1, m_handler->CheckAssistant("D", "1"));
            if (*c.refusal) {
                ASSERT_EQ(before + 1, Boxes());
                EXPECT_EQ(c.refusal, LastBox());
                if (mx::ui::FindDialogTemplate(IDD_ASSISTANT)) {
                    EXPECT_EQ(std::vector<std::string>{"1032"}, m_opened);  // the input opens for the line
                }
            } else {
                EXPECT_EQ(before, Boxes());
                EXPECT_TRUE(m_opened.empty());
            }
        });
    }
    // A row without an account or a line passes.
    Run([&] { EXPECT_EQ(1, m_handler->CheckAssistant("D", "3")); });
}

// Amount against foreign amount × rate (or ÷ rate for a dividing currency),
// within the currency's largest error.
TEST_P(LineChecksTest, ForeignAmountAgreesWithinTheCurrencysError)
{
    Make();
    const struct
    {
        int multiply;
        const char *rate, *amount;
        bool asks;
    } cases[] = {
        {1, "6.6667", "100.00", false},  // 15.00 × 6.6667 = 100.0005
        {1, "6.6667", "100.01", false},
        {1, "6.6667", "100.02", true},
        {1, "6.6667", "99.98", true},
        {0, "0.15", "100.00", false},  // 15.00 ÷ 0.15
        {0, "0.15", "100.02", true},
        {0, "0", "100.00", true},  // no rate to divide by
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + " " + c.amount);
        Exec("UPDATE Cyrency SET fError = 0.01, bCal = " + std::to_string(c.multiply));
        Run([&] {
            Row(1, "100202", "", "");
            ASSERT_EQ(kDisplayForeign, m_model->GetCurrentDisplayMode());
            Put("F1", "15.00");
            Put("H1", c.rate);
            Put("D1", c.amount);
            Put("E1", "");
            const size_t before = Boxes();
            if (!c.asks) {
                EXPECT_EQ(1, m_handler->CheckForeign("D", "1"));
                EXPECT_EQ(before, Boxes());
                return;
            }
            m_boxes->Push(IDCANCEL);
            EXPECT_EQ(0, m_handler->CheckForeign("D", "1"));
            m_boxes->Push(IDOK);
            EXPECT_EQ(1, m_handler->CheckForeign("D", "1"));
            ASSERT_EQ(before + 2, Boxes());
            EXPECT_EQ("[金额-汇率*外币金额]超出误差,是否确定?", LastBox());
        });
    }
    // No currency or no foreign amount: nothing to compare.
    Run([&] {
        Row(1, "100202", "", "");
        Put("F1", "");
        Put("D1", "5.00");
        EXPECT_EQ(1, m_handler->CheckForeign("D", "1"));
        Row(2, "1001", "5.00", "");
        EXPECT_EQ(1, m_handler->CheckForeign("D", "2"));
    });
}

// The balance of a bank account: the period's opening and posted movements,
// the unposted lines of other vouchers that count, this voucher's other
// lines and the row as typed.
TEST_P(LineChecksTest, OverdraftBalanceOfTheBankAccount)
{
    Make();
    const LONG bank = CodeId("100201");
    Exec("DELETE FROM AccSum WHERE lCodeId = " + std::to_string(bank));
    Exec("INSERT INTO AccSum (lId, lCodeId, byPeroid, mBegin, mDebet, mCredit, dAmtBegin, dAmtDebet, dAmtCredit, "
         "mFgnBegin, mFgnDebet, mFgnCredit) VALUES (9001, " +
         std::to_string(bank) + ", 1, 500, 0, 0, 0, 0, 0, 0, 0, 0)");
    Voucher("2003-01-10 记 1001 借 400 / 100201 贷 400");
    std::string independent =  // the plain-SQL balance before the row
        Cell("SELECT a.mBegin + a.mDebet - a.mCredit + (SELECT COALESCE(SUM(CASE WHEN s.bDirect <> 0 THEN s.mMoney "
             "ELSE -s.mMoney END), 0) FROM UnregSub s JOIN UnregMain m ON m.lTieId = s.lTieId WHERE s.lCodeId = " +
             std::to_string(bank) + " AND m.byFlag = 0) FROM AccSum a WHERE a.lId = 9001");
    EXPECT_DOUBLE_EQ(100.0, std::stod(independent));

    struct Step
    {
        const char* name;
        const char* sql;  // run before the step
        const char *column, *debit, *credit;
        const char* balance;  // shown by the prompt, "" when it does not open
    };
    const Step steps[] = {
        {"credit 150 overdraws", "", "E", "", "150.00", "-50.00"},
        {"credit 100 leaves zero", "", "E", "", "100.00", ""},
        {"debit 150", "", "D", "150.00", "", ""},
        {"a voided voucher counts in no balance", "UPDATE UnregMain SET byFlag = 1", "E", "", "150.00", ""},
        {"posted credit of the period counts",
         "UPDATE AccSum SET mCredit = 400 WHERE lId = 9001", "E", "", "150.00", "-50.00"},
        {"the check is off", "UPDATE zAccountM SET bDeficit = 0", "E", "", "150.00", ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (*s.sql)
            Exec(s.sql);
        ReloadSet();
        std::string shown;
        t::SetDialogScript(COverdraftPromptDlg::IDD, [&](CWnd* d) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f",
                          static_cast<double>(static_cast<COverdraftPromptDlg*>(d)->m_cyBalance.int64) / 10000.0);
            shown = text;
            EXPECT_EQ("100201", std::string(static_cast<COverdraftPromptDlg*>(d)->m_strCode.GetString()));
            EXPECT_FALSE(static_cast<COverdraftPromptDlg*>(d)->m_bCash);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        Run([&] {
            Row(1, "100201", s.debit, s.credit);
            EXPECT_EQ(1, m_handler->CheckRed(s.column, "1"));  // OK in the prompt goes on
            EXPECT_EQ(s.balance, shown);
        });
    }
}

// The voucher's own cash lines count: a debit of 3,200 on line 1 covers a
// credit of 500 on line 2 (cash +2,700), whether line 2 was read already or
// is still as typed; a credit beyond them is told with the voucher's figure.
TEST_P(LineChecksTest, OverdraftCountsTheVouchersOwnCashLines)
{
    Make();
    const LONG cash = CodeId("1001");
    Exec("DELETE FROM AccSum WHERE lCodeId = " + std::to_string(cash));
    ReloadSet();
    for (bool read : {true, false}) {
        SCOPED_TRACE(read ? "line 2 read" : "line 2 as typed");
        std::string shown;
        t::SetDialogScript(COverdraftPromptDlg::IDD, [&](CWnd* d) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f",
                          static_cast<double>(static_cast<COverdraftPromptDlg*>(d)->m_cyBalance.int64) / 10000.0);
            shown = text;
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        Run([&] {
            Row(1, "1001", "3200.00", "");
            if (read) {
                Row(2, "1001", "", "500.00");
            } else {
                Put("A2", "摘要");
                TypeAccount(2, "1001");
                Put("E2", "500.00");
            }
            EXPECT_EQ(1, m_handler->CheckRed("E", "2"));
            EXPECT_EQ("", shown) << "cash stays 2,700.00";
            Put("E2", "3300.00");
            EXPECT_EQ(1, m_handler->CheckRed("E", "2"));
            EXPECT_EQ("-100.00", shown);
        });
    }
}

// The period of the balance is the month of the voucher date however the
// date field took it.
TEST_P(LineChecksTest, OverdraftTakesThePeriodOfAnyDateTheFieldAccepts)
{
    Make();
    const LONG bank = CodeId("100201");
    Exec("DELETE FROM AccSum WHERE lCodeId = " + std::to_string(bank));
    Exec("INSERT INTO AccSum (lId, lCodeId, byPeroid, mBegin, mDebet, mCredit, dAmtBegin, dAmtDebet, dAmtCredit, "
         "mFgnBegin, mFgnDebet, mFgnCredit) VALUES (9001, " +
         std::to_string(bank) + ", 1, 500, 0, 0, 0, 0, 0, 0, 0, 0)");
    for (const char* date : {"01/10/2003", "2003-01-10", "2003/1/10", "2003.01.10"}) {
        SCOPED_TRACE(date);
        std::string shown;
        t::SetDialogScript(COverdraftPromptDlg::IDD, [&](CWnd* d) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f",
                          static_cast<double>(static_cast<COverdraftPromptDlg*>(d)->m_cyBalance.int64) / 10000.0);
            shown = text;
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        Run([&] {
            Put("Y2", date);
            Row(1, "100201", "", "500.00");
            EXPECT_EQ(1, m_handler->CheckRed("E", "1"));
            EXPECT_EQ("", shown);  // 500 - 500: no overdraft
            Put("E1", "500.01");
            EXPECT_EQ(1, m_handler->CheckRed("E", "1"));
            EXPECT_EQ("-0.01", shown);
        });
    }
}

// Lines of the voucher on other rows and pages count with the row as typed;
// cancelling the prompt stops the entry.
TEST_P(LineChecksTest, OverdraftCountsTheVouchersOtherLines)
{
    Make();
    const LONG bank = CodeId("100201");
    Exec("DELETE FROM AccSum WHERE lCodeId = " + std::to_string(bank));
    Exec("INSERT INTO AccSum (lId, lCodeId, byPeroid, mBegin, mDebet, mCredit, dAmtBegin, dAmtDebet, dAmtCredit, "
         "mFgnBegin, mFgnDebet, mFgnCredit) VALUES (9001, " +
         std::to_string(bank) + ", 1, 500, 0, 0, 0, 0, 0, 0, 0, 0)");
    std::string shown;
    t::SetDialogScript(COverdraftPromptDlg::IDD, [&](CWnd* d) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f",
                      static_cast<double>(static_cast<COverdraftPromptDlg*>(d)->m_cyBalance.int64) / 10000.0);
        shown = text;
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    Run([&] {
        Row(1, "100201", "", "300.00");
        Row(2, "100201", "", "260.00");
        EXPECT_EQ(0, m_handler->CheckRed("E", "2"));
        EXPECT_EQ("-60.00", shown);
        // Typed again on the row, the old amount of its line does not count twice.
        shown.clear();
        Put("E2", "200.00");
        EXPECT_EQ(1, m_handler->CheckRed("E", "2"));
        EXPECT_EQ("", shown);
    });
}

// Sales information: an account with sales roles needs a complete row for
// the line; the dialog's rows replace only this voucher's rows of the line.
TEST_P(LineChecksTest, SalesRowsOfTheLine)
{
    Make();
    const LONG sales = CodeId("6001");
    Exec("UPDATE Code SET sAssBook = '' WHERE sCode = '6001'");
    auto row = [&](const char* proj, const char* found, const char* pay, const char* client, LONG regId) {
        CSellInfoRow r;
        r.lPeroid = 1, r.lRegId = regId, r.nRow = 1, r.lCodeId = sales;
        std::snprintf(r.sSign, sizeof r.sSign, "%s", "记");
        std::snprintf(r.sProjId, sizeof r.sProjId, "%s", proj);
        std::snprintf(r.sFoundId, sizeof r.sFoundId, "%s", found);
        std::snprintf(r.sPayId, sizeof r.sPayId, "%s", pay);
        std::snprintf(r.sClientId, sizeof r.sClientId, "%s", client);
        return r;
    };
    const struct
    {
        int s1;
        std::vector<CSellInfoRow> rows;
        const char* refusal;
    } cases[] = {
        {1, {}, "请填写销售信息!"},
        {1, {row("P1", "F1", "M1", "C1", 7)}, "请填写销售信息!"},  // another voucher's row
        {1, {row("P1", "F1", "M1", "C1", 1)}, ""},
        {1, {row("", "F1", "M1", "C1", 1)}, "项目名称不能为空!"},
        {1, {row("P1", "", "M1", "C1", 1)}, "房号不能为空!"},
        {1, {row("P1", "F1", "", "C1", 1)}, "支付方式不能为空!"},
        {0, {row("P1", "F1", "", "C1", 1)}, ""},
        {0, {row("P1", "F1", "", "", 1)}, "客户名不能为空!"},
        {1, {row("", "", "", "", 1), row("P1", "F1", "M1", "C1", 1)}, ""},  // the last row decides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        Exec("DELETE FROM SellMCode");
        Exec("INSERT INTO SellMCode (lId, bS1, bS2, bS3) VALUES (" + std::to_string(sales) + ", " +
             std::to_string(c.s1) + ", 1, 0)");
        Run([&] {
            Row(1, "6001", "", "100.00");
            m_model->GetCurrentCertific()->m_mainInfo.lRegId = 1;
            m_model->m_arrSellInfo.RemoveAll();
            for (const CSellInfoRow& r : c.rows)
                m_model->m_arrSellInfo.Add(r);
            m_opened.clear();
            const size_t before = Boxes();
            if (*c.refusal)
                m_boxes->Push(IDOK);
            EXPECT_EQ(*c.refusal ? 0 : 1, m_handler->CheckSellMTable("E", "1"));
            EXPECT_EQ(*c.refusal ? before + 1 : before, Boxes());
            if (*c.refusal) {
                EXPECT_EQ(c.refusal, LastBox());
                EXPECT_EQ(std::vector<std::string>{"133"}, m_opened);
            }
        });
    }
    // An account without sales roles passes.
    Exec("DELETE FROM SellMCode");
    Run([&] {
        Row(1, "6001", "", "100.00");
        EXPECT_EQ(1, m_handler->CheckSellMTable("E", "1"));
    });

    // OK in the dialog: this voucher's rows of the line are replaced, the row
    // of another voucher with the same line number stays.
    Exec("INSERT INTO SellMCode (lId, bS1, bS2, bS3) VALUES (" + std::to_string(sales) + ", 1, 0, 0)");
    t::SetDialogScript(IDD_SELL_INFO, [&](CWnd* d) {
        auto* dlg = static_cast<CSellInfoDlg*>(d);
        dlg->m_arrRows.RemoveAll();
        dlg->m_arrRows.Add(row("P2", "F2", "M2", "C2", 0));
        dlg->EndDialog(IDOK);
    });
    Run([&] {
        Row(1, "6001", "", "100.00");
        m_model->GetCurrentCertific()->m_mainInfo.lRegId = 1;
        m_model->m_arrSellInfo.RemoveAll();
        m_model->m_arrSellInfo.Add(row("P1", "", "M1", "C1", 1));
        m_model->m_arrSellInfo.Add(row("P9", "F9", "M9", "C9", 7));
        m_boxes->Push(IDOK);
        EXPECT_EQ(0, m_handler->CheckSellMTable("E", "1"));
        EXPECT_TRUE(m_model->m_bSellChanged);
        ASSERT_EQ(2, m_model->m_arrSellInfo.GetSize());
        EXPECT_STREQ("P9", m_model->m_arrSellInfo[0].sProjId);
        EXPECT_STREQ("P2", m_model->m_arrSellInfo[1].sProjId);
        EXPECT_EQ(1, m_model->m_arrSellInfo[1].lRegId);
        EXPECT_EQ(1, m_model->m_arrSellInfo[1].nRow);
        EXPECT_EQ(sales, m_model->m_arrSellInfo[1].lCodeId);
        // Complete now: the check passes.
        EXPECT_EQ(1, m_handler->CheckSellMTable("E", "1"));
    });
}

DBTEST_ENGINES(LineChecksTest);

}  // namespace
}  // namespace handlertest
