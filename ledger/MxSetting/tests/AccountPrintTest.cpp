// Guards the account report against a range or title line printed wrong,
// the print dialog's levels left outside its spins, and a print layout whose
// field or table names reach the SQL text unchecked; the PDF is read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "AccountReport.h"
#include "BursarDlg.h"
#include "BursarPrintDlg.h"
#include "ChartTestSupport.h"
#include "CommonDialogs.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "ObjectReferenceDlg.h"
#include "Preview.h"
#include "Report.h"
#include "RptPdfText.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"
#include "UiTestSupport.h"
#include "qp.h"

namespace {

namespace t = mx::ui::test;
using charttest::CChartDbTest;
using mx::setting::CPrintLayout;

struct SelectCase
{
    const char* table;
    const char* field;   // the second column's field
    const char* select;  // empty: refused
};

const SelectCase kSelects[] = {
    {"Code", "sCodeName", "sCode, sCodeName, byExchId"},
    {"code", "SCODENAME", "sCode, sCodeName, byExchId"},  // the descriptions' own names
    {"Code", "sCodeName FROM Code; DROP TABLE Code --", ""},
    {"Code", "sCodeName, (SELECT sPassWord FROM Users)", ""},
    {"Code", "", ""},
    {"Users", "sCodeName", ""},
    {"Code WHERE 1=1 --", "sCodeName", ""},
    {"", "sCodeName", ""},
};

TEST(AccountReportSelect, OnlyColumnsOfTheFinanceTablesReachTheQuery)
{
    for (const SelectCase& c : kSelects) {
        SCOPED_TRACE(c.field);
        CPrintLayout layout;
        layout.sTable = c.table;
        layout.columns = {{"科目编码", "sCode", 15}, {"科目名称", c.field, 20}, {"外币币种", "sCodeFgn", 16}};
        EXPECT_EQ(c.select, std::string(mx::setting::AccountReportSelect(layout).GetString()));
    }
}

class AccountPrintTest : public CChartDbTest
{
protected:
    void SetUp() override
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
        ASSERT_NO_FATAL_FAILURE(CChartDbTest::SetUp());
    }
    void SetUpSet() override
    {
        ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(TmpDir("setting-print")).c_str(), 1);
        IsShowPrintDlg(0);
        t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    }
    void TearDown() override
    {
        t::ClearDialogScripts();
        t::SetCommonDialogAnswer(nullptr);
    }
    // Prints from the chart window's print dialog over the range; the text of
    // the PDF's first page, empty when nothing was printed.
    std::string PrintRange(const char* from, const char* to, const char* levelFrom, const char* levelTo)
    {
        const std::string before = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
        t::SetDialogScript(CBursarPrintDlg::IDD, [&](CWnd* p) {
            EXPECT_EQ("3", ItemText(p, CBursarPrintDlg::IDC_LEVEL_TO));
            t::TypeText(::GetDlgItem(p->m_hWnd, CBursarPrintDlg::IDC_FROM), from);
            t::TypeText(::GetDlgItem(p->m_hWnd, CBursarPrintDlg::IDC_TO), to);
            t::TypeText(::GetDlgItem(p->m_hWnd, CBursarPrintDlg::IDC_LEVEL_FROM), levelFrom);
            t::TypeText(::GetDlgItem(p->m_hWnd, CBursarPrintDlg::IDC_LEVEL_TO), levelTo);
            t::Click(::GetDlgItem(p->m_hWnd, CBursarPrintDlg::IDC_PRINT));
            EXPECT_TRUE(::IsWindow(p->m_hWnd));  // printing leaves the dialog open
            t::Click(::GetDlgItem(p->m_hWnd, IDCANCEL));
        });
        CMqCwBursarDlg chart(nullptr);
        t::SetDialogScript(CMqCwBursarDlg::IDD, [&](CWnd* d) {
            d->SendMessage(WM_COMMAND, 50000);
            d->SendMessage(WM_COMMAND, 50010);
        });
        chart.DoModal();
        t::ClearDialogScripts();
        const std::string pdf = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
        if (pdf.empty() || pdf == before)
            return "";
        const auto pages = rpttest::PdfPages(pdf);
        return pages.empty() ? "" : pages[0];
    }
};

struct PrintRangeCase
{
    const char *from, *to, *levelFrom, *levelTo;
    const char* count;
    const char* present;  // a code printed
    const char* absent;   // a code left out
};

const PrintRangeCase kPrintRanges[] = {
    {"", "", "1", "3", "科目数：18", "6602", ""},
    {"1001", "1122", "1", "2", "科目数：5", "100202", "1221"},
    {"1001", "2221", "1", "1", "科目数：7", "2221", "100201"},
    {"", "", "3", "1", "科目数：0", "", "1001"},
};

TEST_P(AccountPrintTest, TheRangeAndTheTitleLinesArePrinted)
{
    for (const PrintRangeCase& c : kPrintRanges) {
        SCOPED_TRACE(c.count);
        const std::string page = PrintRange(c.from, c.to, c.levelFrom, c.levelTo);
        ASSERT_FALSE(page.empty());
        for (const char* want : {"科目一览表", c.count, "科目级长：4-2-2", "会计年度:2003", c.present})
            EXPECT_NE(std::string::npos, page.find(want)) << want << "\n"
                                                          << page;
        if (*c.absent) {
            EXPECT_EQ(std::string::npos, page.find(c.absent)) << c.absent << "\n"
                                                              << page;
        }
    }
    // The currency's name and the auxiliary label stand in their columns.
    const std::string all = PrintRange("", "", "1", "3");
    EXPECT_NE(std::string::npos, all.find("单位往来")) << all;
    const std::size_t name = all.find("美元户");
    ASSERT_NE(std::string::npos, name) << all;
    EXPECT_NE(std::string::npos, all.find("美元", name + std::strlen("美元户"))) << all;  // its currency
}

// Levels typed outside the chart's levels: the report sets the spins back to
// them, so the fields show the levels the spins can hold; the pickers take
// the spins' positions and keep a code typed before.
TEST_P(AccountPrintTest, TheSpinsAreSetBackToTheLevels)
{
    auto spinPos = [](CWnd* p, int id) {
        return static_cast<int>(::SendMessage(::GetDlgItem(p->m_hWnd, id), UDM_GETPOS32, 0, 0));
    };
    int picks = 0;
    t::SetDialogScript(CObjectReferenceDlg::IDD, [&](CWnd* p) {
        ++picks;
        p->SendMessage(WM_COMMAND, IDCANCEL);
    });
    t::SetDialogScript(CBursarPrintDlg::IDD, [&](CWnd* p) {
        t::TypeText(::GetDlgItem(p->m_hWnd, CBursarPrintDlg::IDC_LEVEL_FROM), "0");
        t::TypeText(::GetDlgItem(p->m_hWnd, CBursarPrintDlg::IDC_LEVEL_TO), "7");
        t::Click(::GetDlgItem(p->m_hWnd, CBursarPrintDlg::IDC_PRINT));
        EXPECT_EQ("1", ItemText(p, CBursarPrintDlg::IDC_LEVEL_FROM));
        EXPECT_EQ("3", ItemText(p, CBursarPrintDlg::IDC_LEVEL_TO));
        EXPECT_EQ(1, spinPos(p, CBursarPrintDlg::IDC_SPIN_FROM));
        EXPECT_EQ(3, spinPos(p, CBursarPrintDlg::IDC_SPIN_TO));

        t::TypeText(::GetDlgItem(p->m_hWnd, CBursarPrintDlg::IDC_FROM), "1001");
        t::TypeText(::GetDlgItem(p->m_hWnd, CBursarPrintDlg::IDC_LEVEL_TO), "9");
        t::Click(::GetDlgItem(p->m_hWnd, CBursarPrintDlg::IDC_PICK_TO));
        EXPECT_EQ("1001", ItemText(p, CBursarPrintDlg::IDC_FROM));
        EXPECT_EQ("3", ItemText(p, CBursarPrintDlg::IDC_LEVEL_TO));
        t::Click(::GetDlgItem(p->m_hWnd, IDCANCEL));
    });
    CBursarPrintDlg dlg(nullptr);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(1, picks);
}

// A layout naming something other than a column is refused with a message
// and nothing is printed; the preview of all accounts opens the preview.
TEST_P(AccountPrintTest, AForeignLayoutIsRefused)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Exec("UPDATE ZWPrintSub SET sFiled = 'sCode;DELETE FROM Code' WHERE lTieId = 8 AND sFiled = 'sCode'");
    boxes.Push(IDOK);
    EXPECT_EQ(0, mx::setting::PrintAccountReport(nullptr, 0));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("科目一览表的打印格式有误,不能打印!", std::string(boxes.Boxes()[0].text.GetString()));
    EXPECT_EQ("18", Cell("SELECT COUNT(*) FROM Code"));
    Exec("UPDATE ZWPrintSub SET sFiled = 'sCode' WHERE lTieId = 8 AND sFiled LIKE 'sCode;%'");
    int previews = 0;
    t::SetDialogScript(IDD_RPT_PREVIEW, [&](CWnd* p) {
        ++previews;
        p->SendMessage(WM_COMMAND, ID_RPT_CLOSE, 0);
    });
    EXPECT_EQ(1, mx::setting::PrintAccountReport(nullptr, 1));
    EXPECT_EQ(1, previews);
}

DBTEST_ENGINES(AccountPrintTest);

}  // namespace
