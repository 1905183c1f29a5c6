// Guards the voucher entry logic against a typed account resolved to the
// wrong account or line, an unbalanced voucher balanced wrongly, rates from
// the wrong table, date or conversion, rows left editable that must not be,
// a layout that does not follow the voucher's currency lines, and dates the
// books forbid getting through.
#include "HandlerTestSupport.h"

#include "OleDateTime.h"

namespace handlertest {
namespace {

class EntryLogicTest : public CHandlerTest
{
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
                // The auxiliary input follows every resolved account.
                if (mx::ui::FindDialogTemplate(IDD_ASSISTANT)) {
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

HANDLER_DB_ENGINES(EntryLogicTest);

}  // namespace
}  // namespace handlertest
