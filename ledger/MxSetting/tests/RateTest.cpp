// Guards the exchange-rate window against rates shown or stored in the
// wrong row or view, an in-cell editor that takes more decimals than the
// currency has, a lower-case symbol stored as typed, a used currency
// deleted, and a currency or rate list that does not print what the sheet
// shows or prints its columns out of their alignment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "ChartTestSupport.h"
#include "CommonDialogs.h"
#include "Controls.h"
#include "ExchangeDlg.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "RptPdfText.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"
#include "qp.h"

namespace {

namespace t = mx::ui::test;

std::string WinText(HWND h)
{
    // The zeroed buffer makes a window without text read as an empty string. Text beyond 255 bytes
    // is cut, which the short codes and decimals read here don't reach.
    char buf[256] = {};
    ::GetWindowText(h, buf, sizeof buf);
    return buf;
}
using charttest::CChartDbTest;

class RateTest : public CChartDbTest
{
protected:
    void SetUp() override
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
        ASSERT_NO_FATAL_FAILURE(CChartDbTest::SetUp());
    }
    // Scripts and the common dialog answer are set through free functions, not held by the
    // fixture, so they are cleared here even when a test leaves early on a failed assertion.
    void TearDown() override
    {
        t::ClearDialogScripts();
        t::SetCommonDialogAnswer(nullptr);
    }
    // Opens the window modally and runs the script inside it. DoModal returns only after the
    // script has finished, so scripts may capture the caller's locals by reference and the
    // database can be checked afterwards.
    void Run(const std::function<void(CExchangeDlg&)>& script)
    {
        CExchangeDlg dlg(nullptr);
        t::SetDialogScript(CExchangeDlg::IDD, [&](CWnd* d) {
            script(dlg);
            // Closes the window with the IDOK expected below. It is sent even if an assertion
            // returned early from the script, since that leaves only the script's own function.
            d->SendMessage(WM_COMMAND, 50010);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        // Also drops scripts the body registered itself, such as the one for the range dialog.
        t::ClearDialogScripts();
    }
    static HWND Item(CWnd& d, UINT id) { return ::GetDlgItem(d.m_hWnd, static_cast<int>(id)); }
    // Rows and columns count from 1. In both views column 1 is the month or day, column 2 the
    // booking rate (dCount) and column 3 the adjustment rate (dAdjust).
    static std::string Text(CExchangeDlg& d, LONG r, LONG c) { return d.m_vcf.GetTextRC(r, c).GetString(); }
    // Types into the active cell as a user: the keys open the editor, Enter
    // ends it.
    static void TypeRate(CExchangeDlg& d, LONG row, LONG col, const char* text)
    {
        d.m_vcf.SetActiveCell(row, col);
        d.m_vcf.SetFocus();
        const char first[2] = {text[0], 0};
        t::TypeChars(d.m_vcf.m_hWnd, first);  // opens the editor
        // Read after the first key, because an opened editor takes the focus and must get the
        // rest: for "8.27653" the sheet gets "8" and the focused window ".27653" and Enter. Where
        // no editor opens, the keys go to whatever has the focus, or to the sheet if nothing has.
        HWND focus = ::GetFocus();
        // A one-character text such as "9" is complete after the first key. The test of text[0]
        // also keeps text + 1 from pointing past the end of an empty string.
        if (text[0] && text[1])
            t::TypeChars(focus ? focus : d.m_vcf.m_hWnd, text + 1);
        t::PressKey(focus ? focus : d.m_vcf.m_hWnd, VK_RETURN);
    }
};

TEST_P(RateTest, FixedAndFloatingViewsWithInCellEditing)
{
    Run([&](CExchangeDlg& d) {
        EXPECT_EQ(1, d.m_lId);
        EXPECT_EQ("USD", std::string(WinText(Item(d, CExchangeDlg::IDC_CODE))));
        EXPECT_EQ(12, d.m_vcf.GetMaxRow());
        EXPECT_EQ("2003.03", Text(d, 3, 1));
        EXPECT_DOUBLE_EQ(6.83, d.m_vcf.GetNumberRC(3, 2));
        EXPECT_TRUE(::IsWindowVisible(Item(d, CExchangeDlg::IDC_INUSE)));  // 100202 uses it
        t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/ExchangeRates.png").c_str());
        // Decimals 4: the fifth digit is refused by the editor, the value
        // stored as shown.
        TypeRate(d, 1, 2, "8.27653");
        // In the fixed view the row number is the period, so an edit in row 1 lands in byPeroid 1.
        // Sheet and table are both checked, as either could be wrong alone.
        EXPECT_DOUBLE_EQ(8.2765, std::stod(Cell("SELECT dCount FROM ExchgFix WHERE byExchId = 1 AND byPeroid = 1")));
        EXPECT_DOUBLE_EQ(8.2765, d.m_vcf.GetNumberRC(1, 2));
        TypeRate(d, 2, 3, "7.5");
        EXPECT_DOUBLE_EQ(7.5, std::stod(Cell("SELECT dAdjust FROM ExchgFix WHERE byExchId = 1 AND byPeroid = 2")));
        EXPECT_FALSE(d.m_bEditing);
        // Floating view: the days of the business month; the adjustment
        // column never opens an editor.
        t::Click(Item(d, CExchangeDlg::IDC_FLOATING));
        EXPECT_EQ(31, d.m_vcf.GetMaxRow());
        EXPECT_EQ("2003.01.01", Text(d, 1, 1));
        EXPECT_TRUE(::IsWindowEnabled(Item(d, CExchangeDlg::IDC_MONTH)));
        // The month list counts from 0: entry 1 is February, with 28 days in 2003, and entry 0 is
        // January with 31.
        t::SelectItem(Item(d, CExchangeDlg::IDC_MONTH), 1);
        EXPECT_EQ(28, d.m_vcf.GetMaxRow());
        const std::string before = Cell("SELECT dAdjust FROM ExchgFlt WHERE lId = 1");
        // Back to January, so that row 1 is again the year's first day, the one the MIN(dtDate)
        // query below finds.
        t::SelectItem(Item(d, CExchangeDlg::IDC_MONTH), 0);
        TypeRate(d, 1, 3, "9");
        EXPECT_EQ(before, Cell("SELECT dAdjust FROM ExchgFlt WHERE lId = 1"));
        TypeRate(d, 1, 2, "9.1");
        EXPECT_DOUBLE_EQ(9.1, std::stod(Cell("SELECT dCount FROM ExchgFlt WHERE byExchId = 1 AND dtDate = "
                                             "(SELECT MIN(dtDate) FROM ExchgFlt WHERE byExchId = 1)")));
    });
}

TEST_P(RateTest, AddAndDeleteThroughTheWindow)
{
    // The callback turns a message box that has no queued answer into a test failure. Answers must
    // therefore be pushed before the command that raises the box.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](CExchangeDlg& d) {
        boxes.Push(IDOK);
        d.SendMessage(WM_COMMAND, 50003);  // USD is used
        d.SendMessage(WM_COMMAND, 50002);
        EXPECT_TRUE(d.m_bAddMode);
        // Add mode starts with five decimals, and the proposed error is one unit of the last:
        // 0.00001.
        EXPECT_EQ("0.00001", std::string(WinText(Item(d, CExchangeDlg::IDC_ERROR))));
        t::TypeText(Item(d, CExchangeDlg::IDC_CODE), "eur");
        t::TypeText(Item(d, CExchangeDlg::IDC_NAME), "欧元");
        t::TypeText(Item(d, CExchangeDlg::IDC_DEC), "4");
        EXPECT_TRUE(::IsWindowEnabled(Item(d, CExchangeDlg::IDC_SAVE)));
        t::Click(Item(d, CExchangeDlg::IDC_SAVE));
        EXPECT_FALSE(d.m_bAddMode);
        EXPECT_EQ("欧元", std::string(d.m_tree.GetItemText(d.m_tree.GetSelectedItem()).GetString()));
        EXPECT_EQ("EUR", Cell("SELECT sExchCode FROM Cyrency WHERE sExchName = '欧元'"));
        // Saving also creates the new currency's floating rates, one row for each day of 2003.
        EXPECT_EQ("365", Cell("SELECT COUNT(*) FROM ExchgFlt WHERE byExchId = 2"));
        EXPECT_EQ(12, d.m_vcf.GetMaxRow());
        EXPECT_EQ("", Text(d, 1, 2));  // a 0 rate shows empty
        boxes.Push(IDYES);
        d.SendMessage(WM_COMMAND, 50003);
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM Cyrency WHERE lId = 2"));
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM ExchgFlt WHERE byExchId = 2"));
        // With the new currency gone, the window returns to the remaining one.
        EXPECT_EQ(1, d.m_lId);
    });
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_STREQ("外币已经使用,不能删除", boxes.Boxes()[0].text.GetString());
    EXPECT_STREQ("是否删除当前外币?\n\n币符:EUR\n币名:欧元", boxes.Boxes()[1].text.GetString());
}

TEST_P(RateTest, DeletingTheOnlyCurrencyLeavesTheWindowReadyForANewOne)
{
    // Takes the currency off every account. Otherwise the deletion would be refused as in the test
    // above, and the queued IDYES would answer the wrong box.
    Exec("UPDATE Code SET byExchId = 0");
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDYES);
    Run([&](CExchangeDlg& d) {
        d.SendMessage(WM_COMMAND, 50003);
        EXPECT_TRUE(d.m_bAddMode);
        EXPECT_EQ(nullptr, d.m_tree.GetRootItem());
        EXPECT_EQ("", WinText(Item(d, CExchangeDlg::IDC_CODE)));
        EXPECT_EQ("5", WinText(Item(d, CExchangeDlg::IDC_DEC)));
    });
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM Cyrency"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM ExchgFix"));
}

TEST_P(RateTest, TheRateListPrintsTheSheet)
{
    ::setenv("MX_PRINT_FOLDER", (t::OutputFolder() + "/print").c_str(), 1);
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    // LastPrintFile may answer null when nothing has been printed, and a std::string must not be
    // built from null. The earlier name is kept to prove below that a new file was printed.
    const std::string before = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
    Run([&](CExchangeDlg& d) {
        // Registered before the print command, because the range dialog is modal and SendMessage
        // does not return until it has closed.
        t::SetDialogScript(CExchangeRangeDlg::IDD, [](CWnd* r) {
            t::Click(::GetDlgItem(r->m_hWnd, CExchangeRangeDlg::IDC_RATES));
            t::Click(::GetDlgItem(r->m_hWnd, IDOK));
        });
        d.SendMessage(WM_COMMAND, 50000);
    });
    const std::string pdf = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
    ASSERT_FALSE(pdf.empty());
    ASSERT_NE(before, pdf);
    std::string text;
    for (const std::string& page : rpttest::PdfPages(pdf))
        text += page;
    for (const char* want : {"美元", "汇率一览表", "月份", "记帐汇率", "调整汇率", "2003.12", "6.8100", "6.9200"})
        EXPECT_NE(std::string::npos, text.find(want)) << want << "\n"
                                                      << text;
}

// The words of a printed PDF's first page with their boxes (points).
struct PdfWord
{
    std::string text;
    double xMin, xMax;
    double Mid() const { return (xMin + xMax) / 2; }
};

std::vector<PdfWord> FirstPageWords(const std::string& pdf)
{
    // The path goes out as UTF-8 and the words are converted back, so that they compare equal to
    // the literals in this file.
    const std::string xml = rpttest::Run("pdftotext -bbox -f 1 -l 1 '" + mx::ToUtf8(pdf) + "' -");
    static const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    // The iterator refers into xml, which must stay alive and unchanged during the loop. Groups 1
    // and 2 are the left and right edges, group 3 the text.
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back({mx::FromUtf8((*it)[3].str()), std::stod((*it)[1].str()), std::stod((*it)[2].str())});
    return words;
}

// Matches whole words, so "4" does not find "0.0004", and the first match wins. The pointer is
// into the vector and lasts only as long as it does.
const PdfWord* FindWord(const std::vector<PdfWord>& words, const char* text)
{
    for (const PdfWord& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// Prints the list chosen in the range dialog (its radio) and answers the
// printed PDF's first-page words.
std::vector<PdfWord> PrintListWords(const std::function<void(const std::function<void(CExchangeDlg&)>&)>& run,
                                    UINT radio)
{
    ::setenv("MX_PRINT_FOLDER", (t::OutputFolder() + "/print").c_str(), 1);
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    const std::string before = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
    run([&](CExchangeDlg& d) {
        t::SetDialogScript(CExchangeRangeDlg::IDD, [&](CWnd* r) {
            t::Click(::GetDlgItem(r->m_hWnd, static_cast<int>(radio)));
            t::Click(::GetDlgItem(r->m_hWnd, IDOK));
        });
        d.SendMessage(WM_COMMAND, 50000);
    });
    t::SetCommonDialogAnswer(nullptr);
    const std::string pdf = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
    // An empty result means that no new file was printed; callers assert on it before looking at
    // positions.
    if (pdf.empty() || pdf == before)
        return {};
    return FirstPageWords(pdf);
}

// The currency list centres its decimals and sets its largest errors to the
// right; the rate list centres its months.
TEST_P(RateTest, TheListsAlignTheirColumns)
{
    // A second currency gives each checked column two values. Its error, 12345, is wider than the
    // other's 0.01, which makes right alignment visible.
    Exec("INSERT INTO Cyrency (lId, byExchId, sExchCode, sExchName, bCal, byDec, fError) VALUES (2, 2, 'EUR', "
         "'欧元', 0, 6, 12345)");
    // Run is a protected member, so the free function PrintListWords can reach it only through
    // this lambda.
    auto run = [this](const std::function<void(CExchangeDlg&)>& s) { Run(s); };
    auto word = [](const std::vector<PdfWord>& words, const char* text) {
        const PdfWord* w = FindWord(words, text);
        EXPECT_NE(nullptr, w) << text;
        // A missing word is reported once and stands in as a box at 0, so the remaining checks
        // still run without a null pointer.
        return w ? *w : PdfWord{text, 0, 0};
    };
    // Column titles stand in the middle of their columns.
    const auto list = PrintListWords(run, CExchangeRangeDlg::IDC_CURRENCIES);
    ASSERT_FALSE(list.empty());
    EXPECT_NEAR(word(list, "汇率小数位").Mid(), word(list, "4").Mid(), 1.0);
    EXPECT_NEAR(word(list, "汇率小数位").Mid(), word(list, "6").Mid(), 1.0);
    EXPECT_NEAR(word(list, "0.01").xMax, word(list, "12345").xMax, 1.0);
    // Equal right edges alone would not show the alignment if both words were equally wide. The
    // left edges must differ too, by more than 2 points; in a left-aligned column they would
    // coincide.
    EXPECT_GT(word(list, "0.01").xMin - word(list, "12345").xMin, 2.0);

    const auto rates = PrintListWords(run, CExchangeRangeDlg::IDC_RATES);
    ASSERT_FALSE(rates.empty());
    EXPECT_NEAR(word(rates, "月份").Mid(), word(rates, "2003.01").Mid(), 1.0);
    EXPECT_LT(word(rates, "6.8100").xMin, word(rates, "记帐汇率").xMin);  // the rates keep the body's left
}

DBTEST_ENGINES(RateTest);

}  // namespace
