// Guards the voucher entry logic against a typed account resolved to the
// wrong account or line, an unbalanced voucher balanced wrongly, rates from
// the wrong table, date or conversion, rows left editable that must not be,
// a layout that does not follow the voucher's currency lines, and dates the
// books forbid getting through.
#include "HandlerTestSupport.h"

#include <cstdio>

#include "CertificCondenseDlg.h"
#include "CertificSmallDlgs.h"
#include "ExchangeReferenceDlg.h"
#include "ObjectReferenceDlg.h"
#include "MxClock.h"
#include "NumberFormat.h"
#include "OleDateTime.h"
#include "SqlTestSupport.h"

namespace handlertest {
namespace {


class EntryLogicTest : public CHandlerTest
{
protected:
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
    // An amount as the money cells show it.
    static std::string Money(const CURRENCY& cy)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(cy.int64) / 10000.0);
        return text;
    }
};

TEST(EntryCellNames, RowOfACellByItsColumnLetters)
{
    const struct
    {
        const char* cell;
        const char* columns;
        int row;
    } cases[] = {
        {"A1", "ACDE", 1},
        {"E5", "ACDE", 5},
        {"C3B", "ACDE", 3},
        {"F2", "ACDE", -1},
        {"F2", "ACDEFH", 2},
        {"A0", "ACDE", -1},
        {"A6", "ACDE", -1},
        {"A", "ACDE", -1},
        {"", "ACDE", -1},
        {"Y2", "ACDE", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.row, CaseName2LineNumber(c.cell, c.columns)) << c.cell << " " << c.columns;
    EXPECT_EQ(-1, CaseName2LineNumber(nullptr, "A"));
}

// Several leaves for one text: the user picks one in the account choice.
TEST_P(EntryLogicTest, SeveralLeavesAreChosenByTheUser)
{
    Make();
    Exec("UPDATE Code SET sHelp = 'YH' WHERE sCode IN ('1002', '100201', '100202')");
    std::vector<std::string> listed;
    t::SetDialogScript(CChooseCodeDlg::IDD, [&](CWnd* d) {
        HWND list = ::GetDlgItem(d->m_hWnd, CChooseCodeDlg::IDC_CODES);
        const int n = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[256] = {};
            ::SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            listed.push_back(text);
        }
        t::SelectItem(list, 1);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    Run([&] {
        Put("C1", "YH");
        EXPECT_EQ(1, m_handler->FillCaseCode("C1"));
        ASSERT_EQ(2u, listed.size());  // the parent is not offered
        EXPECT_EQ(0u, listed[0].find("100201"));
        EXPECT_EQ(0u, listed[1].find("100202"));
        ASSERT_NE(nullptr, Line(1));
        EXPECT_EQ(CodeId("100202"), Line(1)->m_subInfo.lCodeId);
    });
}

// Each way of naming an account, and the texts that name none or a parent.
TEST_P(EntryLogicTest, AccountTextResolvesToOneLeafOrIsRefused)
{
    Make();
    Exec("UPDATE Code SET sHelp = 'XJ' WHERE sCode = '1001'");
    Exec("UPDATE Code SET sHelp = 'YH' WHERE sCode IN ('1002', '100201')");
    const struct
    {
        const char* typed;
        const char* code;    // the account the line gets, "" when refused
        const char* sumup;   // its first-level account
        const char* prompt;  // the refusal on the prompt line
    } cases[] = {
        {"100201", "100201", "银行存款(1002)", ""},
        {"XJ", "1001", "库存现金(1001)", ""},
        {"工商银行", "100201", "银行存款(1002)", ""},
        {"工商银行(100201)", "100201", "银行存款(1002)", ""},
        {"YH", "100201", "银行存款(1002)", ""},  // one leaf and one parent: the leaf, without asking
        {"1002", "", "", "'1002' 不是末级科目!"},
        {"9999", "", "", "'9999' 不是合法的科目编号、不是合法的科目名称、不是合法的科目助记码!"},
    };
    Run([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            m_host->prompts.clear();
            m_opened.clear();
            Put("A1", "提现");
            Put("C1", c.typed);
            const int ok = m_handler->FillCaseCode("C1");
            if (*c.code) {
                EXPECT_EQ(1, ok);
                ASSERT_NE(nullptr, Line(1));
                EXPECT_EQ(CodeId(c.code), Line(1)->m_subInfo.lCodeId);
                EXPECT_EQ(c.sumup, Text("B1"));
                EXPECT_NE(std::string::npos, Text("C1").find(c.code)) << Text("C1");
                EXPECT_EQ("", m_host->LastPrompt());
                // The auxiliary input follows a resolved account (the bank
                // account's settlement fields show it).
                if (std::string(c.code) == "100201") {
                    EXPECT_EQ(std::vector<std::string>{"1032"}, m_opened);
                }
            } else {
                EXPECT_EQ(0, ok);
                EXPECT_EQ(c.prompt, m_host->LastPrompt());
                ASSERT_FALSE(m_host->prompts.empty());
                EXPECT_EQ(255u, m_host->prompts.back().colour);
                EXPECT_TRUE(m_opened.empty());
            }
            // Back to the normal layout for the next case.
            Put("C1", "");
            m_handler->ReadEditingLineData("C1", m_model->GetCurrentSubPage());
            m_handler->ChangInputDisplayMode();
        }
    });
}

// F4 puts the difference on the selected row's side that balances the voucher.
TEST_P(EntryLogicTest, BalancingWritesTheDifferenceIntoTheSelectedRow)
{
    Make();
    const struct
    {
        const char *debit, *credit;  // row 1
        const char *wantD, *wantE;   // row 2 after F4
    } cases[] = {
        {"100.00", "", "", "100.00"},
        {"", "250.50", "250.50", ""},
        {"0.01", "", "", "0.01"},
    };
    for (const auto& c : cases)
        Run([&] {
            SCOPED_TRACE(std::string(c.debit) + "/" + c.credit);
            Row(1, "1001", c.debit, c.credit);
            Row(2, "100201", "", "");
            Form().SetCellFocus("C2");
            ASSERT_EQ(1, m_handler->SumCurrentCertific());
            EXPECT_EQ(c.wantD, Text("D2"));
            EXPECT_EQ(c.wantE, Text("E2"));
            CCertificInfo* v = m_model->GetCurrentCertific();
            EXPECT_EQ(v->m_cyDebit.int64, v->m_cyCredit.int64);
            ASSERT_NE(nullptr, Line(2));
            EXPECT_EQ(*c.wantD ? 1 : 0, Line(2)->m_subInfo.bDirect);
            EXPECT_EQ(Text("U1"), Text("U2"));
        });
}

// The rate comes from the fixed table of the business month or the floating
// table of the voucher date, and the amount follows the currency's mode.
TEST_P(EntryLogicTest, RatesByModeAndDateGiveTheHomeAmount)
{
    Make();
    const struct
    {
        const char* name;
        int floating, multiply;
        const char* date;
        const char *rate, *amount;
    } cases[] = {
        {"fixed", 0, 1, "01/15/2003", "6.8100", "102.15"},
        {"fixed, any date of the month", 0, 1, "04/01/2003", "6.8100", "102.15"},
        {"floating", 1, 1, "01/01/2003", "6.8150", "102.23"},
        {"floating, other date", 1, 1, "04/01/2003", "6.8450", "102.68"},
        {"fixed, dividing currency", 0, 0, "01/15/2003", "6.8100", "2.20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("UPDATE zAccountM SET bFloatRate = " + std::to_string(c.floating));
        Exec("UPDATE Cyrency SET bCal = " + std::to_string(c.multiply));
        ReloadSet();
        Run([&] {
            Row(1, "100202", "", "");
            ASSERT_EQ(kDisplayForeign, m_model->GetCurrentDisplayMode());
            Put("Y2", c.date);
            EXPECT_EQ("USD", Text("G1"));
            Put("F1", "15.00");
            EXPECT_EQ(1, m_handler->FillExchgFix("H1", FALSE));
            EXPECT_EQ(c.rate, Text("H1"));
            EXPECT_EQ(c.amount, Text("D1"));  // the account's debit side
            EXPECT_EQ("", Text("E1"));
            ASSERT_NE(nullptr, Line(1));
            EXPECT_EQ(c.amount, Money(Line(1)->m_subInfo.mMoney));
            // Typing the foreign amount again converts the same way.
            Put("F1", "30.00");
            EXPECT_EQ(1, m_handler->CalFrResult("F1"));
            double home = c.multiply ? 30 * std::stod(c.rate) : 30 / std::stod(c.rate);
            Round(home, 2);
            EXPECT_EQ(Money(COleCurrency(home)), Text("D1"));
        });
    }
}

// A rate below 0.0001 empties the foreign amount; working back from the
// amount divides only where the currency multiplies.
TEST_P(EntryLogicTest, ConversionsAtTinyRatesAndBackwards)
{
    Make();
    Run([&] {
        Row(1, "100202", "", "");
        Put("F1", "15.00");
        Put("H1", "0.00001");
        EXPECT_EQ(0, m_handler->CalFrResult("H1"));
        EXPECT_EQ("", Text("F1"));
        Put("H1", "6.8");
        Put("D1", "136.00");
        EXPECT_EQ(1, m_handler->CalChartResult("D1"));
        EXPECT_EQ("20.00", Text("F1"));
        Put("H1", "");
        EXPECT_EQ(0, m_handler->CalChartResult("D1"));  // no rate: nothing to work back to
        EXPECT_EQ("20.00", Text("F1"));
    });
}

// Only the lines present and the next row can be edited; the rate columns
// only on a currency account's row.
TEST_P(EntryLogicTest, RowsBeyondTheNextAreLocked)
{
    Make();
    Run([&] {
        Row(1, "1001", "100.00", "");
        Row(2, "100201", "", "100.00");
        ASSERT_EQ(2, m_model->GetCurrentSubPage()->GetSize());
        EXPECT_EQ(1, m_handler->PreventUserEditCase(m_model->GetCurrentSubPage(), CERTIFIC_NORMAL_COLUMNS, "A2"));
        EXPECT_EQ(0, m_handler->PreventUserEditCase(m_model->GetCurrentSubPage(), CERTIFIC_NORMAL_COLUMNS, "A3"));
        for (const char* open : {"A1", "C2", "D2", "A3", "C3", "C3B", "E3"})
            EXPECT_FALSE(Locked(open)) << open;
        for (const char* locked : {"A4", "C4", "C4B", "D4", "E4", "A5", "E5", "A5B"})
            EXPECT_TRUE(Locked(locked)) << locked;
        EXPECT_TRUE(m_handler->IsEditableLine(m_model->GetCurrentSubPage(), CERTIFIC_NORMAL_COLUMNS, "C3"));
        EXPECT_FALSE(m_handler->IsEditableLine(m_model->GetCurrentSubPage(), CERTIFIC_NORMAL_COLUMNS, "C4"));
    });
    Run([&] {
        Row(1, "100202", "", "");
        Row(2, "1001", "", "");
        ASSERT_EQ(kDisplayForeign, m_model->GetCurrentDisplayMode());
        m_handler->PreventUserEditCase(m_model->GetCurrentSubPage(), CERTIFIC_FOREIGN_COLUMNS, "A1");
        EXPECT_FALSE(Locked("F1"));
        EXPECT_FALSE(Locked("H1"));
        EXPECT_TRUE(Locked("F2"));
        EXPECT_TRUE(Locked("H2"));
        EXPECT_TRUE(Locked("H2B"));
    });
}

// A currency line brings the foreign layout, and the layout goes back when
// the voucher has none left.
TEST_P(EntryLogicTest, LayoutFollowsTheCurrencyLines)
{
    Make();
    Run([&] {
        EXPECT_EQ(kDisplayNormal, m_model->GetCurrentDisplayMode());
        Row(1, "1001", "100.00", "");
        EXPECT_EQ(kDisplayNormal, m_model->GetCurrentDisplayMode());
        EXPECT_EQ(0, m_handler->ChangInputDisplayMode());
        Row(2, "100202", "", "");
        EXPECT_EQ(kDisplayForeign, m_model->GetCurrentDisplayMode());
        EXPECT_EQ(&m_host->m_foreign, m_model->GetCurrentTable());
        // The foreign form shows the lines typed on the normal one.
        EXPECT_EQ("100.00", Text("D1"));
        EXPECT_EQ("USD", Text("G2"));
        Row(2, "100201", "", "");
        EXPECT_EQ(kDisplayNormal, m_model->GetCurrentDisplayMode());
        EXPECT_EQ(&m_host->m_normal, m_model->GetCurrentTable());
    });
}

// A summary code fills the summary's text and its account; a text that
// matches nothing (even with quotes) changes nothing.
TEST_P(EntryLogicTest, SummaryLookUpFillsTextAndAccount)
{
    Make();
    Exec("INSERT INTO _Digest (lId, sDigest, sText, lCodeId) SELECT 1, 'TX', '提取现金', lId FROM Code WHERE sCode = "
         "'1001'");
    Exec("INSERT INTO _Digest (lId, sDigest, sText, lCodeId) VALUES (2, 'BG', '购买办公用品', 0)");
    Run([&] {
        Put("A1", "TX");
        EXPECT_EQ(1, m_handler->FillCaseDigest("A1"));
        EXPECT_EQ("提取现金", Text("A1"));
        EXPECT_EQ("库存现金(1001)", Text("B1"));
        EXPECT_NE(std::string::npos, Text("C1").find("1001"));
        Put("A2", "购买办公用品");
        EXPECT_EQ(1, m_handler->FillCaseDigest("A2"));
        EXPECT_EQ("", Text("B2"));
        Put("A3", "x' OR '1'='1");
        EXPECT_EQ(0, m_handler->FillCaseDigest("A3"));
        EXPECT_EQ("x' OR '1'='1", Text("A3"));
        // Leaving an account cell looks up no summary.
        Put("C3", "TX");
        EXPECT_EQ(0, m_handler->FillCaseDigest("C3"));
        EXPECT_EQ("TX", Text("C3"));
    });
}

// Every refusal of the date check, each with its text on the prompt line.
TEST_P(EntryLogicTest, DateCheckRefusals)
{
    Make();
    Exec("UPDATE zPeroid SET bConclude = 1 WHERE byPeroid = 2");
    Exec("UPDATE zPeroid SET nEffect = 1 WHERE byPeroid = 3");
    Voucher("2003-01-20 记 1001 借 10 / 4001 贷 10");
    Voucher("2003-01-25 记 1001 借 10 / 4001 贷 10 posted");
    Voucher("2003-01-28 收 1001 借 10 / 4001 贷 10");
    const struct
    {
        const char* date;
        int ok;
        const char* prompt;
    } cases[] = {
        {"01/25/2003", 1, ""},
        {"01/31/2003", 1, ""},
        {"13/45/2003", 0, ""},
        {"", 0, ""},
        {"01/15/2002", 0, "请输入合法的会计年度！"},
        {"02/10/2003", 0, "该月已经结帐了！"},
        {"03/10/2003", 0, "该月已经做过汇兑损益了!"},
        {"01/22/2003", 0, "制单不序时，即必须大于或等于2003.01.25！"},
    };
    Run([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.date);
            m_host->prompts.clear();
            EXPECT_EQ(c.ok, m_handler->CheckDate(c.date));
            EXPECT_EQ(c.prompt, m_host->LastPrompt());
            if (*c.prompt) {
                EXPECT_EQ(255u, m_host->prompts.back().colour);
            }
        }
        // Another voucher type has its own order.
        Put("Y3", "收");
        EXPECT_EQ(0, m_handler->CheckDate("01/27/2003"));
        EXPECT_EQ("制单不序时，即必须大于或等于2003.01.28！", m_host->LastPrompt());
        Put("Y3", "付");
        EXPECT_EQ(1, m_handler->CheckDate("01/02/2003"));
        // A stored voucher's date is not checked again.
        m_model->GetCurrentCertific()->m_byState = kCertificStored;
        EXPECT_EQ(1, m_handler->CheckDate("02/10/2003"));
    });
    // Without the date-order demand an earlier date passes.
    Exec("UPDATE zAccountM SET bDateOrder = 0");
    ReloadSet();
    Run([&] { EXPECT_EQ(1, m_handler->CheckDate("01/22/2003")); });
}

TEST_P(EntryLogicTest, DateAfterTodayIsRefused)
{
    Make();
    // Today is fixed inside the business year.
    SYSTEMTIME today{};
    today.wYear = 2003, today.wMonth = 6, today.wDay = 15, today.wHour = 9;
    mx::SetClockForTest(&today);
    Run([&] {
        EXPECT_EQ(1, m_handler->CheckDate("06/15/2003"));
        EXPECT_EQ(0, m_handler->CheckDate("06/16/2003"));
        EXPECT_EQ("输入的日期不能超过系统时间！", m_host->LastPrompt());
    });
    mx::SetClockForTest(nullptr);
}

// The save procedure refuses, with its box, a date the books forbid, an
// empty voucher and one whose sides differ.
TEST_P(EntryLogicTest, SaveRefusesBadDateEmptyAndUnbalancedVouchers)
{
    Make();
    Exec("UPDATE zPeroid SET bConclude = 1 WHERE byPeroid = 2");
    Run([&] {
        const struct
        {
            const char* name;
            const char* date;
            const char* debit;  // row 1 1001 debit, row 2 4001 credit 100.00; "" no lines
            const char* box;
        } cases[] = {
            {"no lines", "01/15/2003", "", "不能保存空的凭证!"},
            {"closed month", "02/10/2003", "100.00", "填写凭证的日期不符合要求!"},
            {"debit 100.01 against 100.00", "01/15/2003", "100.01", "借方金额必须等于贷方金额!"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            Put("Y2", c.date);
            if (*c.debit) {
                Row(1, "1001", c.debit, "");
                Row(2, "4001", "", "100.00");
            }
            const size_t before = m_boxes->Boxes().size();
            m_boxes->Push(IDOK);
            EXPECT_EQ(0, m_handler->SaveCurrentCertific());
            ASSERT_EQ(before + 1, m_boxes->Boxes().size());
            EXPECT_EQ(c.box, std::string(m_boxes->Boxes().back().text.GetString()));
            EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), m_boxes->Boxes().back().nType & MB_ICONMASK);
        }
        EXPECT_EQ("该月已经结帐了！", m_host->LastPrompt());
    });
}

// A voucher category's restriction decides the save: 收 (借方必有 1001/1002)
// needs a debit line under them, 付 (贷方必有) a credit line, 转 (借贷必无)
// none on either side; a refusal writes nothing.
TEST_P(EntryLogicTest, SaveKeepsTheCategorysRestriction)
{
    Make();
    const struct
    {
        const char* sign;
        const char* debit;   // account of the debit row 1
        const char* credit;  // account of the credit row 2
        const char* box;     // "" when saved
    } cases[] = {
        {"付", "140502", "4001", "付款凭证贷方必有科目1001或1002!"},
        {"付", "140502", "100201", ""},
        {"付", "1001", "4001", "付款凭证贷方必有科目1001或1002!"},
        {"收", "100201", "4001", ""},
        {"收", "140502", "1001", "收款凭证借方必有科目1001或1002!"},
        {"转", "140502", "4001", ""},
        {"转", "140502", "1001", "转账凭证借贷必无科目1001或1002!"},
        {"转", "100201", "4001", "转账凭证借贷必无科目1001或1002!"},
        {"记", "1001", "4001", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sign) + " " + c.debit + "/" + c.credit);
        Exec("DELETE FROM UnregSub");
        Exec("DELETE FROM UnregMain");
        Run([&] {
            Put("Y3", c.sign);
            Row(1, c.debit, "100.00", "");
            Row(2, c.credit, "", "100.00");
            m_handler->ReadCertificMainInfo();
            const size_t before = m_boxes->Boxes().size();
            if (*c.box)
                m_boxes->Push(IDOK);
            EXPECT_EQ(*c.box ? 0 : 1, m_handler->SaveCurrentCertific());
            if (*c.box) {
                ASSERT_EQ(before + 1, m_boxes->Boxes().size());
                EXPECT_EQ(c.box, std::string(m_boxes->Boxes().back().text.GetString()));
            }
            EXPECT_EQ(*c.box ? "0" : "1", Cell("SELECT COUNT(*) FROM UnregMain"));
        });
    }
}

// A balanced voucher is saved with its lines; the question before a move
// saves on Yes and keeps the database as it was on No.
TEST_P(EntryLogicTest, SaveWritesTheVoucherAndTheQuestionDecides)
{
    Make();
    Run([&] {
        Row(1, "1001", "100.00", "");
        Row(2, "4001", "", "100.00");
        m_boxes->Push(IDNO);
        EXPECT_EQ(0, m_handler->SaveCurrentCertificIfNeed(TRUE));
        ASSERT_EQ(1u, m_boxes->Boxes().size());
        EXPECT_EQ("保存凭证", std::string(m_boxes->Boxes()[0].caption.GetString()));
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregMain"));
    });
    Run([&] {
        Row(1, "1001", "100.00", "");
        Row(2, "4001", "", "60.00");
        Row(3, "4001", "", "40.00");
        m_boxes->Push(IDYES);
        EXPECT_EQ(1, m_handler->SaveCurrentCertificIfNeed(TRUE));
        EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM UnregMain"));
        EXPECT_EQ("3", Cell("SELECT COUNT(*) FROM UnregSub"));
        const std::string sums = "SELECT SUM(CASE WHEN bDirect <> 0 THEN mMoney ELSE 0 END) - SUM(CASE WHEN bDirect = 0 "
                                 "THEN mMoney ELSE 0 END), SUM(mMoney) FROM UnregSub";
        EXPECT_DOUBLE_EQ(0.0, std::stod(Cell(sums)));
        EXPECT_DOUBLE_EQ(200.0, std::stod(Cell("SELECT SUM(mMoney) FROM UnregSub")));
        // A stored voucher's date and type are no longer editable.
        EXPECT_TRUE(Locked("Y2"));
        EXPECT_TRUE(Locked("Y3"));
    });
}

// Reading a row: a new account drops the old auxiliary keys, the same one
// keeps them; F7 swaps the sides; a missing summary or account is prompted.
TEST_P(EntryLogicTest, RowReadingSwapAndMissingParts)
{
    Make();
    Run([&] {
        Row(1, "6602", "80.00", "");
        ASSERT_NE(nullptr, Line(1));
        Line(1)->m_subInfo.lDeptId = 2;
        Put("D1", "90.00");
        m_handler->ReadEditingLineData("D1", m_model->GetCurrentSubPage());
        EXPECT_EQ(2, Line(1)->m_subInfo.lDeptId);
        EXPECT_EQ("90.00", Money(Line(1)->m_subInfo.mMoney));
        // Entering a cell of the row shows its auxiliary data; a row without a line clears it.
        m_handler->DisplayCertifyAuxiliaryInfo(&Form(), "A1", "ABCDE");
        EXPECT_EQ("销售部", Text("W6"));
        m_handler->DisplayCertifyAuxiliaryInfo(&Form(), "A2", "ABCDE");
        EXPECT_EQ("", Text("W6"));
        // A quantity set by the auxiliary input brings its amount into the row.
        Line(1)->m_subInfo.dAmount = 2;
        Line(1)->m_subInfo.mMoney = COleCurrency(55, 0);
        EXPECT_EQ(1, m_handler->SetExchInfoByCode(0));
        EXPECT_EQ("55.00", Text("D1"));
        EXPECT_EQ("", Text("E1"));
        Line(1)->m_subInfo.dAmount = 0;
        EXPECT_EQ(0, m_handler->SetExchInfoByCode(0));
        Put("D1", "90.00");
        EXPECT_STREQ("摘要", Line(1)->m_subInfo.sDigest);
        Put("C1", "1001");
        m_handler->ReadEditingLineData("C1", m_model->GetCurrentSubPage());
        EXPECT_EQ(0, Line(1)->m_subInfo.lDeptId);
        EXPECT_EQ(CodeId("1001"), Line(1)->m_subInfo.lCodeId);

        Form().SetCellFocus("D1");
        EXPECT_EQ(1, m_handler->ChangeDirection());
        EXPECT_EQ("", Text("D1"));
        EXPECT_EQ("90.00", Text("E1"));
        EXPECT_EQ(0, Line(1)->m_subInfo.bDirect);

        // A summary longer than its field is cut at a character boundary.
        Put("A1", "一二三四五六七八九十一二三四五六");  // 32 bytes
        m_handler->ReadEditingLineData("A1", m_model->GetCurrentSubPage());
        EXPECT_STREQ("一二三四五六七八九十一二三四五", Line(1)->m_subInfo.sDigest);

        // A row beyond the next one never becomes a line.
        EXPECT_EQ(0, m_handler->ReadEditingLineData("A4", m_model->GetCurrentSubPage()));
        EXPECT_EQ(1, m_model->GetCurrentSubPage()->GetSize());

        m_host->prompts.clear();
        EXPECT_EQ(0, m_handler->PromptNotFillCase("D2"));
        EXPECT_EQ("* 请您填写本页第2行的 \"摘要\" 部分。* 请您填写本页第2行的 \"明细科目\" 部分。", m_host->LastPrompt());
        EXPECT_EQ(0xFF0000u, m_host->prompts.back().colour);
        m_host->prompts.clear();
        EXPECT_EQ(1, m_handler->PromptNotFillCase("D1"));
        EXPECT_TRUE(m_host->prompts.empty());  // nothing shown, nothing wiped
    });
}

// The header cells: a new voucher's date and type give its period and next
// number; a stored voucher keeps its number.
TEST_P(EntryLogicTest, HeaderCellsNumberANewVoucher)
{
    Make();
    Voucher("2003-03-05 转 1001 借 10 / 4001 贷 10");
    Voucher("2003-03-06 转 1001 借 10 / 4001 贷 10");
    Run([&] {
        Put("Y2", "03/20/2003");
        Put("Y3", "转");
        Put("Y5", "4");
        EXPECT_EQ(1, m_handler->UpdateRegID());
        const _UnregMainInfo& head = m_model->GetCurrentCertific()->m_mainInfo;
        EXPECT_EQ(3, head.byPeroid);
        EXPECT_STREQ("转", head.sSign);
        EXPECT_EQ(3, head.lRegId);
        EXPECT_EQ(4, head.nDocu);
        EXPECT_EQ("3", Text("Y4"));
        EXPECT_EQ("2003-03-20", COleDateTime(head.dtBill).Format("%Y-%m-%d"));
        m_model->GetCurrentCertific()->m_byState = kCertificStored;
        Put("Y5", "2");
        EXPECT_EQ(0, m_handler->UpdateRegID());
        EXPECT_EQ(2, head.nDocu);
        EXPECT_EQ(3, head.lRegId);
    });
}

// The picker buttons of a row: what the picker hands back goes into the
// row's cell and is resolved as if typed.
TEST_P(EntryLogicTest, PickerButtonsFillTheirCells)
{
    Make();
    Exec("INSERT INTO _Digest (lId, sDigest, sText, lCodeId) SELECT 1, 'TX', '提取现金', lId FROM Code WHERE sCode = "
         "'1001'");
    t::SetDialogScript(CCertificCondenseDlg::IDD, [](CWnd* d) {
        EXPECT_TRUE(static_cast<CCertificCondenseDlg*>(d)->m_bPickMode);
        static_cast<CCertificCondenseDlg*>(d)->m_strDigest = "TX";
        static_cast<CDialog*>(d)->EndDialog(IDOK);
    });
    t::SetDialogScript(CObjectReferenceDlg::IDD, [](CWnd* d) {
        static_cast<CObjectReferenceDlg*>(d)->m_strCode = "100202";
        static_cast<CDialog*>(d)->EndDialog(IDOK);
    });
    std::string askedDate;
    LONG askedCurrency = 0;
    t::SetDialogScript(CExchangeReferenceDlg::IDD, [&](CWnd* d) {
        auto* dlg = static_cast<CExchangeReferenceDlg*>(d);
        askedDate = dlg->m_dtDate.Format("%Y-%m-%d").GetString();
        askedCurrency = dlg->m_lExchId;
        dlg->m_strRate = "7.0000";
        dlg->EndDialog(IDOK);
    });
    Run([&] {
        EXPECT_EQ(1, m_handler->OnButtonDigest("A1B"));
        EXPECT_EQ("提取现金", Text("A1"));
        EXPECT_EQ("库存现金(1001)", Text("B1"));
        EXPECT_EQ(0, m_handler->OnButtonDigest("A3B"));  // not an editable row

        EXPECT_EQ(1, m_handler->OnButtonCode("C1B"));
        EXPECT_EQ("100202", Text("C1"));
        TypeAccount(1, "100202");
        ASSERT_EQ(kDisplayForeign, m_model->GetCurrentDisplayMode());
        Put("F1", "10.00");
        EXPECT_EQ(1, m_handler->OnButtonHuiLu("H1B"));
        EXPECT_EQ(1, askedCurrency);
        EXPECT_EQ(COleDateTime(m_model->GetCurrentCertific()->m_mainInfo.dtBill).Format("%Y-%m-%d").GetString(),
                  askedDate);
        EXPECT_EQ("7.0000", Text("H1"));
        EXPECT_EQ("70.00", Text("D1"));
    });
}

// Binding centres each form in the group box and hides the box.
TEST_P(EntryLogicTest, BindingCentresTheFormsInTheGroupBox)
{
    Make();
    Run([&] {
        CWnd* box = m_host->GetDlgItem(IDC_GROUP);
        ASSERT_NE(nullptr, box);
        EXPECT_FALSE(box->IsWindowVisible());
        RECT rcBox{};
        box->GetWindowRect(&rcBox);
        m_host->ScreenToClient(&rcBox);
        const struct
        {
            CMxForm* form;
            RECT rc;
        } forms[] = {{&m_host->m_normal, m_model->m_rcNormal}, {&m_host->m_foreign, m_model->m_rcForeign}};
        for (const auto& f : forms) {
            const LONG cx = f.form->GetFormProperty(kFormFormWidth).lVal;
            const LONG cy = f.form->GetFormProperty(kFormFormHeight).lVal;
            // Each side: centred when the box is large enough, else the box's own.
            const struct
            {
                LONG boxFrom, boxTo, size, from, to;
            } spans[] = {{rcBox.left, rcBox.right, cx, f.rc.left, f.rc.right},
                         {rcBox.top, rcBox.bottom, cy, f.rc.top, f.rc.bottom}};
            for (const auto& sp : spans) {
                if (sp.boxTo - sp.boxFrom >= sp.size) {
                    EXPECT_EQ(sp.boxFrom + (sp.boxTo - sp.boxFrom - sp.size - 3) / 2, sp.from);
                    EXPECT_EQ(sp.size, sp.to - sp.from);
                } else {
                    EXPECT_EQ(sp.boxFrom, sp.from);
                    EXPECT_EQ(sp.boxTo, sp.to);
                }
            }
            RECT placed{};
            f.form->GetWindowRect(&placed);
            m_host->ScreenToClient(&placed);
            EXPECT_EQ(f.rc.left, placed.left);
            EXPECT_EQ(f.rc.top, placed.top);
        }
    });
}

// With the account shown by its name alone, a row whose name two accounts
// share keeps its line's account and keys.
TEST_P(EntryLogicTest, NameShownAloneKeepsTheLinesAccount)
{
    Make();
    Exec("UPDATE Code SET sCodeName = '工商银行' WHERE sCode = '100202'");
    Run([&] {
        m_model->m_byCodeStyle = 2;
        Row(1, "100202", "", "");
        ASSERT_NE(nullptr, Line(1));
        EXPECT_EQ("工商银行", Text("C1"));
        ASSERT_EQ(CodeId("100202"), Line(1)->m_subInfo.lCodeId);
        Line(1)->m_subInfo.lEnterId = 3;
        Put("F1", "10.00");
        m_handler->FillExchgFix("H1", FALSE);
        EXPECT_EQ("6.8100", Text("H1"));  // the currency's rate: the row is still the USD account's
        Put("D1", "68.10");
        m_handler->ReadEditingLineData("D1", m_model->GetCurrentSubPage());
        EXPECT_EQ(CodeId("100202"), Line(1)->m_subInfo.lCodeId);
        EXPECT_EQ(3, Line(1)->m_subInfo.lEnterId);
        EXPECT_EQ(1, m_handler->CheckForeign("D", "1"));  // still the currency account's row
    });
}

DBTEST_ENGINES(EntryLogicTest);

}  // namespace
}  // namespace handlertest
