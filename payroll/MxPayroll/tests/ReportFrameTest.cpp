// Guards against a report window frame that prints the business month for a
// report of another month, paints a changed month over the old one, loses
// its tool bar's commands on the way to the program's message filter or
// exports under another name than the window's.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CommonDialogs.h"
#include "GridPrintDlg.h"
#include "GzReportDlg.h"
#include "MxGrid.h"
#include "MxOnce.h"
#include "PayrollAppFixture.h"
#include "SkinPaint.h"

namespace {

using namespace gztest;

enum : UINT { IDD_TEST_REPORT = 9711 };

// A report of the month's number and a count of its builds.
class CMonthReport : public CGzReportDlg
{
public:
    CMonthReport() : CGzReportDlg(IDD_TEST_REPORT)
    {
        if (mx::FirstCall([] {}))
            AddGzReportTemplate(IDD_TEST_REPORT, "部门工资汇总表");
    }
    void BuildReport() override
    {
        ++builds;
        PrepareReportGrid({{"部门", 90, 0}, {"人数", 60, 1}, {"实发合计", 100, 8}}, TRUE);
        m_grid.SetRowCount(1);
        m_grid.SetCellText(0, 0, "办公室");
        m_grid.SetCellNumber(0, 1, GetMonth());
        m_grid.SetCellNumber(0, 2, 1000.5 * GetMonth());
        PaintLabel(145, "办公室");
    }
    using CGzReportDlg::m_cbMonth;
    using CGzReportDlg::m_grid;
    using CGzReportDlg::m_wndToolBar;
    int builds = 0;
};

std::string ReadBack(const std::string& path)
{
    const std::string py = path + ".py", out = path + ".out";
    {
        std::ofstream f(py);
        f << "import sys, openpyxl\nws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
             "for row in ws.iter_rows(values_only=True):\n    print('|'.join('' if v is None else str(v) for v in "
             "row))\n";
    }
    if (std::system(("/usr/bin/python3 '" + py + "' '" + path + "' > '" + out + "' 2>&1").c_str()) != 0)
        return "";
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    return mx::FromUtf8(ss.str());
}

}  // namespace

class PayrollReportFrame : public PayrollAppTest
{
protected:
    void TearDown() override
    {
        mx::ui::test::SetCommonDialogAnswer(nullptr);
        unsetenv("MX_PRINT_FOLDER");
        PayrollAppTest::TearDown();
    }
};

TEST_P(PayrollReportFrame, MonthToolBarPrintAndExportOfAReportWindow)
{
    setenv("MX_PRINT_FOLDER", TmpDir("payroll-report").c_str(), 1);
    const std::string xlsx = mx::ToUtf8(TmpPath("report-frame.xlsx"));
    std::filesystem::remove(xlsx);
    std::string subtitle, offered;
    int previews = 0;
    CRun run;
    ScriptSupervisor(run);
    Run(run, [&](CGzMainDlg&) {
        ASSERT_TRUE(OpenWageSet(set));
        CMonthReport w;
        ASSERT_TRUE(w.Create(IDD_TEST_REPORT, nullptr));
        w.ShowWindow(SW_SHOW);
        mx::ui::PumpMessages();
        EXPECT_EQ(&w.m_grid, w.m_pGrid);
        EXPECT_EQ(1, w.builds);
        EXPECT_EQ(5, w.GetMonth()) << "the business month first";
        ASSERT_GT(w.m_cbMonth.GetCount(), 2);
        EXPECT_EQ(5, static_cast<int>(w.m_cbMonth.GetItemData(w.m_cbMonth.GetCurSel())));
        // The tool bar: four buttons and a separator.
        ASSERT_EQ(5, w.m_wndToolBar.GetButtonCount());
        TBBUTTON b{};
        w.m_wndToolBar.GetButton(3, &b);
        EXPECT_TRUE(b.fsStyle & TBSTYLE_SEP);
        // Title, year and month, and the department label over the background.
        const int painted = mx::skin::PaintedCount(&w);
        EXPECT_EQ(4, painted);
        EXPECT_EQ(2, w.m_grid.GetFixedColCount());
        w.m_grid.SetOpFocus(TRUE);  // the getters read the title row
        EXPECT_STREQ("实发合计", w.m_grid.GetGridTitleCellCaption("WItem2").GetString());
        ASSERT_TRUE(mx::ui::test::RenderToPng(w.m_hWnd, OutPath("ReportFrame.png").c_str()));

        // Month 3 chosen: rebuilt, its figure in place of the old one.
        int at = -1;
        for (int i = 0; i < w.m_cbMonth.GetCount(); ++i)
            if (w.m_cbMonth.GetItemData(i) == 3)
                at = i;
        ASSERT_GE(at, 0);
        mx::ui::test::SelectItem(w.m_cbMonth.m_hWnd, at);
        EXPECT_EQ(3, w.GetMonth());
        EXPECT_EQ(2, w.builds);
        EXPECT_EQ(painted, mx::skin::PaintedCount(&w));
        EXPECT_EQ(CString("3"), w.m_grid.GetCellText(0, 1));

        // The preview button, as the user clicks it: its command reaches the
        // program's filter, which prints the month shown.
        mx::ui::test::SetDialogScript(IDD_GRIDPRINT, [&](CWnd* p) {
            ++previews;
            subtitle = w.m_grid.GetPageHeadCellCaption("interval").GetString();
            p->SendMessage(WM_COMMAND, MAKEWPARAM(ID_GRIDPRINT_EXIT, BN_CLICKED), 0);
        });
        CRect rc;
        ASSERT_TRUE(w.m_wndToolBar.GetItemRect(1, &rc));
        mx::ui::test::MouseClick(w.m_wndToolBar.m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
        mx::ui::PumpUntil([&] { return previews > 0; }, 20000);
        mx::ui::PumpMessages();

        // The output button offers the caption as the file name.
        mx::ui::test::SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
            auto* f = dynamic_cast<CFileDialog*>(d);
            if (!f)
                return IDCANCEL;
            offered = f->m_ofn.lpstrFile ? f->m_ofn.lpstrFile : "";
            f->m_chosen = {CString(mx::FromUtf8(xlsx).c_str())};
            f->m_ofn.nFilterIndex = 3;  // the workbook
            return IDOK;
        });
        ASSERT_TRUE(w.m_wndToolBar.GetItemRect(2, &rc));
        mx::ui::test::MouseClick(w.m_wndToolBar.m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
        mx::ui::PumpMessages();
        w.DestroyWindow();
    });
    EXPECT_EQ(1, previews);
    EXPECT_EQ(subtitle, "年度:2003 月份:3") << "the month the report shows, not the business month";
    EXPECT_NE(mx::FindText(offered, "部门工资汇总表"), std::string::npos) << offered;
    ASSERT_TRUE(std::filesystem::exists(xlsx));
    const std::string text = ReadBack(xlsx);
    EXPECT_NE(mx::FindText(text, "实发合计"), std::string::npos) << text;
    EXPECT_NE(mx::FindText(text, "办公室|3|3001.5"), std::string::npos) << text;
}

DBTEST_ENGINES(PayrollReportFrame);
