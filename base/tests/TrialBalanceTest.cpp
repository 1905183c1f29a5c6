// Guards the trial balance against a wrong verdict: a class summed on the
// wrong side (a third debit-side class, one past the fifth), a side or
// amount shown the wrong way round, the texts changed when the check cannot
// run; and against a printed copy without the computed figures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "CommonDialogs.h"
#include "FormulaTestBook.h"
#include "MxCodePage.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"
#include "TrialBalance.h"
#include "UiTest.h"
#include "UiTestSupport.h"
#include "qp.h"

using formulatest::CTestBook;
using localsql::EngineKind;

namespace {

// Checks the trial balance on three levels: the functions that turn plain numbers into verdict,
// lines and print cells, the dialog run over a test book in a database, and the text of the
// printed PDF. The dialog is modal, so a script set beforehand reads its controls and closes it
// from inside DoModal. The book tests run once for each engine. The fixture's openings do not
// balance, so a test that wants a balanced book corrects them before the dialog opens.
struct VerdictCase
{
    double debit, credit;
    const char* verdict;
};

// Amounts count as equal within a small tolerance: a difference of 0.000005 still balances,
// 0.00002 does not. Signs count too, so -50 against 50 is unbalanced although the sizes agree.
const VerdictCase kVerdicts[] = {
    {1000.00, 1000.00, "试算结果平衡"},
    {1000.00, 1000.000005, "试算结果平衡"},
    {1000.00, 1000.00002, "试算结果不平衡"},
    {0, 0, "试算结果平衡"},
    {-50.00, 50.00, "试算结果不平衡"},
};

TEST(TrialBalance, VerdictTable)
{
    for (const VerdictCase& c : kVerdicts) {
        SCOPED_TRACE(c.credit);
        EXPECT_EQ(TrialVerdict(c.debit, c.credit).str(), c.verdict);
    }
}

struct LineCase
{
    const char* name;
    BOOL debitSide;
    double balance;
    const char* line;
    const char* total;
};

// The side shown follows from the class's own side and the sign. A debit class at -20.5 appears on
// the credit side as 20.50, without a minus, and a zero is on neither side. The class line has two
// spaces before the amount and a blank line after it, the total line has neither.
const LineCase kLines[] = {
    {"资产", TRUE, 1000, "资产 = 借\t  1000.00\r\n\r\n", "合计 = 借\t1000.00"},
    {"资产", TRUE, -20.5, "资产 = 贷\t  20.50\r\n\r\n", "合计 = 贷\t20.50"},
    {"负债", FALSE, 1000, "负债 = 贷\t  1000.00\r\n\r\n", "合计 = 贷\t1000.00"},
    {"负债", FALSE, -50, "负债 = 借\t  50.00\r\n\r\n", "合计 = 借\t50.00"},
    {"损益", FALSE, 0, "损益 = 平\t  0.00\r\n\r\n", "合计 = 平\t0.00"},
};

TEST(TrialBalance, SideAndLineTable)
{
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.line);
        CTrialClass k;
        k.strName = c.name;
        k.bDebitSide = c.debitSide;
        k.dBalance = c.balance;
        EXPECT_EQ(TrialClassLine(k).str(), c.line);
        EXPECT_EQ(TrialTotalLine(c.debitSide, c.balance).str(), c.total);
    }
}

// The standard catalogue prints as eight rows of six cells.
TEST(TrialBalance, PrintedTableOfTheStandardCatalogue)
{
    // The debit classes add up to 900 + 100 = 1000, the credit classes to 400 + 600 + 0 = 1000.
    // They are deliberately mixed in the list, with one debit class standing fourth.
    const std::vector<CTrialClass> classes = {
        {"资产", TRUE, 900}, {"负债", FALSE, 400}, {"权益", FALSE, 600}, {"成本", TRUE, 100}, {"损益", FALSE, 0}};
    const std::vector<CString> cells = TrialPrintCells(classes, "试算结果平衡", 6);
    // Must hold before the loop below, which reads the flat list as row * 6 + column.
    ASSERT_EQ(cells.size(), 48u);
    // Debit classes fill the left three columns and credit classes the right three, each side from
    // the top without gaps. The fourth class of the list thus lands in the second row on the left,
    // and the shorter side is padded with empty cells.
    const char* const want[8][6] = {
        {"资产 = ", "借", "900.00", "负债 = ", "贷", "400.00"},
        {"成本 = ", "借", "100.00", "权益 = ", "贷", "600.00"},
        {"", "", "", "损益 = ", "平", "0.00"},
        {"", "", "", "", "", ""},
        {"", "", "", "", "", ""},
        {"合计 = ", "借", "1000.00", "合计 = ", "贷", "1000.00"},
        {"", "", "", "", "", ""},
        {"", "", "试算结果平衡", "", "", ""},
    };
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(cells[static_cast<size_t>(r * 6 + c)].str(), want[r][c]) << r << "," << c;
}

// What the dialog showed.
struct Shown
{
    std::string debit, credit, debitSum, creditSum, verdict;
};

// Runs the dialog once and returns its texts. They are copied while it is open, because its
// controls are gone when DoModal returns.
Shown RunDialog(int bCheck, const char* png = nullptr)
{
    Shown s;
    mx::ui::test::SetDialogScript(CBalanceTableDlg::IDD, [&](CWnd* d) {
        s = {ItemText(d, 1002), ItemText(d, 1001), ItemText(d, 1003), ItemText(d, 1004), ItemText(d, 8033)};
        if (png) {
            // The picture has to be taken before the click on OK closes the window.
            EXPECT_TRUE(mx::ui::test::RenderToPng(d->m_hWnd, OutPath(png).c_str()));
        }
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    CBalanceTableDlg dlg;
    dlg.m_bCheck = bCheck;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The script refers to local variables of this function, so it must not stay registered after
    // the return.
    mx::ui::test::ClearDialogScripts();
    return s;
}

class TrialBalanceBookTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres) {
            DBTEST_NEED_POSTGRES();
        }
        EnsureUiApp();
    }
    // A failed statement is reported with its SQL but ends only this helper; the calling test
    // carries on.
    void Exec(const std::string& sql) { ASSERT_EQ(m_book.Set().Year().ExecuteSQL(sql.c_str()), 0) << sql; }
    // The fixture's openings leave equity 3400 short of the assets.
    void BalanceTheOpenings()
    {
        // Credit openings are held as negative amounts, so subtracting 3400 raises the credit of
        // equity and closes the gap.
        Exec("UPDATE AccSum SET mBegin = mBegin - 3400 WHERE lCodeId = (SELECT lId FROM Code WHERE sCode = '4001')");
    }

    CTestBook m_book;
};

TEST_P(TrialBalanceBookTest, TheDialogShowsTheClassesOfTheBook)
{
    m_book.Open(GetParam());
    BalanceTheOpenings();
    // The picture is made for one engine only, since both would write the same file name.
    const Shown s = RunDialog(1, GetParam() == EngineKind::Sqlite ? "trial-balance.png" : nullptr);
    EXPECT_EQ(s.debit, "资产 = 借\t  62080.00\r\n\r\n成本 = 借\t  900.00\r\n\r\n");
    EXPECT_EQ(s.credit, "负债 = 贷\t  4200.00\r\n\r\n权益 = 贷\t  58600.00\r\n\r\n损益 = 贷\t  180.00\r\n\r\n");
    // 62080.00 + 900.00 on the debit side; the credit side reaches the same 62980.00 from 4200.00
    // + 58600.00 + 180.00.
    EXPECT_EQ(s.debitSum, "合计 = 借\t62980.00");
    EXPECT_EQ(s.creditSum, "合计 = 贷\t62980.00");
    EXPECT_EQ(s.verdict, "试算结果平衡");
}

// A book state, and the verdict and debit block it gives.
struct BookCase
{
    const char* what;
    bool balanced;    // the openings balanced
    bool thirdDebit;  // a sixth class on the debit side, with a balance
    int bCheck;
    bool breakTheBook;  // AccSum unreadable
    const char* verdict;
    const char* debitTail;  // the end of the debit block
};

// The last two rows cover a check that does not run: not asked for, or its table unreadable. Both
// keep the balanced verdict and an empty debit block, even where the openings are short.
const BookCase kBooks[] = {
    {"openings short", false, false, 1, false, "试算结果不平衡", "成本 = 借\t  900.00\r\n\r\n"},
    {"balanced", true, false, 1, false, "试算结果平衡", "成本 = 借\t  900.00\r\n\r\n"},
    {"a third debit-side class past the fifth", true, true, 1, false, "试算结果平衡",
     "共同 = 借\t  70.00\r\n\r\n"},
    {"not asked to check", false, false, 0, false, "试算结果平衡", ""},
    {"balances unreadable", true, false, 1, true, "试算结果平衡", ""},
};

TEST_P(TrialBalanceBookTest, VerdictTableOverBookStates)
{
    for (const BookCase& c : kBooks) {
        SCOPED_TRACE(c.what);
        // Each case opens a book of its own, because the changes below, up to a renamed table,
        // would spoil the next one.
        CTestBook book;
        book.Open(GetParam());
        auto exec = [&](const std::string& sql) { ASSERT_EQ(book.Set().Year().ExecuteSQL(sql.c_str()), 0) << sql; };
        if (c.balanced)
            exec("UPDATE AccSum SET mBegin = mBegin - 3400 WHERE lCodeId = (SELECT lId FROM Code WHERE sCode = "
                 "'4001')");
        if (c.thirdDebit) {
            exec("INSERT INTO zCodeClass (lId, byTrade, lNum, sClsName, bClsDirect, sCol6, bDebitSide, bCol8) "
                 "VALUES (6, 0, 6, '共同', 1, '', 1, 0)");
            // The account belongs to the new class through its sType, which repeats the class
            // name.
            exec("INSERT INTO Code (lId, sCode, sCodeName, sCodeFgn, sType, sCol6, byGrade, sHelp, sAssBook, "
                 "sBookType, sMeasure, bEnd, bCol13, bCol14, byExchId, bCash, bBank, bDirect, bCol19, byTrans, "
                 "bExchange, bIoCash) VALUES (90, '3001', '清算资金往来', '', '共同', '', 1, '', '', '', '', 1, 0, 0, "
                 "0, 0, 0, 1, 0, 0, 0, 0)");
            std::string error;
            // The voucher moves 70 from account 1001 to the new class, both on the debit side, so
            // the total stays the same only if the sixth class is counted. Left out, the debit
            // side would be 70 short and the verdict would change.
            ASSERT_NE(book.Set().AddVoucher("2003-05-06 记 3001 借 70.00 / 1001 贷 70.00 posted", error), 0)
                << error;
        }
        // Comes last, as the steps above still need the table under its own name.
        if (c.breakTheBook)
            exec("ALTER TABLE AccSum RENAME TO AccSumGone");
        const Shown s = RunDialog(c.bCheck);
        EXPECT_EQ(s.verdict, c.verdict);
        // The length is compared first because the subtraction is unsigned and would wrap for a
        // block shorter than the tail.
        EXPECT_TRUE(s.debit.size() >= strlen(c.debitTail) &&
                    s.debit.compare(s.debit.size() - strlen(c.debitTail), std::string::npos, c.debitTail) == 0)
            << s.debit;
        // Every text ends with an empty tail, so the comparison above proves nothing here and
        // emptiness is tested separately.
        if (!*c.debitTail) {
            EXPECT_EQ(s.debit, "");
        }
    }
}

}  // namespace

namespace {

// The text of a printed PDF, in the system code page.
std::string PdfText(const std::string& pdf)
{
    std::string out;
    // If the command cannot be started the result stays empty, and the searches in the calling
    // test then fail.
    if (FILE* p = popen(("pdftotext -layout '" + mx::ToUtf8(pdf) + "' -").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    // Converted once, after all has been read, since a buffer boundary may fall inside a
    // multi-byte character.
    return mx::FromUtf8(out);
}

TEST_P(TrialBalanceBookTest, ThePrintedCopyShowsTheComputedFigures)
{
    m_book.Open(GetParam());
    BalanceTheOpenings();
    Exec("UPDATE zAccountM SET sUnitName = '甲公司' WHERE lId = 1");
    ::setenv("MX_PRINT_FOLDER", TmpDir("print").c_str(), 1);
    mx::ui::test::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    // An earlier test may have printed already. The old name is kept so that the new file can be
    // told from it; null means nothing has been printed and becomes an empty string.
    const std::string before = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
    mx::ui::test::SetDialogScript(CBalanceTableDlg::IDD, [](CWnd* d) {
        // Prints while the dialog is open and only then closes it.
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, 10200));
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    CBalanceTableDlg dlg;
    dlg.m_bCheck = 1;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    mx::ui::test::ClearDialogScripts();
    // The answer is shared by the whole program and would otherwise reach the tests that follow.
    mx::ui::test::SetCommonDialogAnswer(nullptr);

    const std::string pdf = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
    ASSERT_FALSE(pdf.empty());
    ASSERT_NE(pdf, before);
    const std::string text = PdfText(pdf);
    // Looks for each piece anywhere in the text, so the figures must be there but their place on
    // the page is not checked.
    for (const char* want : {"试算平衡表", "资产 =", "62080.00", "成本 =", "900.00", "负债 =", "4200.00", "权益 =",
                             "58600.00", "损益 =", "180.00", "合计 =", "62980.00", "试算结果平衡", "核算单位:甲公司"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n"
                                                      << text;
    if (GetParam() == EngineKind::Sqlite) {
        // The result is ignored; the picture is only for looking at, and a missing tool does not
        // fail the test.
        std::system(("pdftoppm -r 60 -png -singlefile '" + mx::ToUtf8(pdf) + "' '" + OutPath("trial-balance-print") +
                     "'")
                        .c_str());
    }
}

}  // namespace

// Gives the engines to every parameterised test of the class, including the printing test in the
// second namespace block.
DBTEST_ENGINES(TrialBalanceBookTest);
