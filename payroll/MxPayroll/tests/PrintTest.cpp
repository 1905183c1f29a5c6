// Guards against print, preview and output commands of a payroll window that
// act on the wrong grid (a hidden one left unfilled, the window's in place
// of its tab page's), lose the page titles or print no operator at the foot.
#include <filesystem>

#include "CommonDialogs.h"
#include "Controls.h"
#include "GridPrintDlg.h"
#include "GridPrintView.h"
#include "GzDialog.h"
#include "GzHelpers.h"
#include "MxCommCtrl.h"
#include "MxFile.h"
#include "MxGrid.h"
#include "MxLibrary.h"
#include "MxOnce.h"
#include "PayrollAppFixture.h"
#include "UiResource.h"

namespace {

using namespace gztest;

enum : UINT { IDD_TEST_GRIDWND = 9701,
              IDD_TEST_PAGE = 9702,
              IDC_TEST_TAB = 9703 };

void EnsureTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA t;
    t.nID = IDD_TEST_GRIDWND;
    t.cx = 300;
    t.cy = 200;
    t.lpszCaption = "工资发放表";
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    DLGTEMPLATEDATA p;
    p.nID = IDD_TEST_PAGE;
    p.dwStyle = WS_CHILD | DS_SETFONT;
    p.cx = 280;
    p.cy = 160;
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), p);
}

// A payroll window with a grid of persons and their net pay; hidden, it is
// filled by PrepareGrid as the program's print commands ask.
class CGridWnd : public CGzDialog
{
public:
    explicit CGridWnd(UINT nID = IDD_TEST_GRIDWND) : CGzDialog(nID) { EnsureTemplates(); }
    BOOL PrepareGrid() override
    {
        ++prepared;
        Fill({"001", "张三", "3500.00"});
        return TRUE;
    }
    void MakeGrid(bool bVisible)
    {
        static HMODULE lib = LoadLibrary("MxGrid.ocx");
        (void)lib;
        grid.Create("", WS_CHILD | (bVisible ? WS_VISIBLE : 0), CRect(0, 0, 500, 300), this, 1001);
        m_pGrid = &grid;
        const CString titles[] = {"编号", "姓名", "实发合计"};
        SetGridTitleCells(&grid, titles, 3);
    }
    void Fill(const std::vector<std::string>& row)
    {
        grid.SetColCount(3);
        grid.SetRowCount(1);
        for (int c = 0; c < 3; ++c)
            grid.SetCellText(0, c, row[static_cast<std::size_t>(c)].c_str());
    }
    CMxGrid grid;
    int prepared = 0;
};

}  // namespace

class PayrollPrint : public PayrollAppTest
{
protected:
    void TearDown() override
    {
        mx::ui::test::SetCommonDialogAnswer(nullptr);
        unsetenv("MX_PRINT_FOLDER");
        PayrollAppTest::TearDown();
    }
};

TEST_P(PayrollPrint, PreviewAndOutputOfAWindowGrid)
{
    setenv("MX_PRINT_FOLDER", TmpDir("payroll-print").c_str(), 1);
    const std::string out = TmpPath("工资发放表.txt");
    std::filesystem::remove(mx::ToUtf8(out));
    std::string foot, head, preview;
    bool previewed = false;
    CRun run;
    ScriptSupervisor(run);
    Run(run, [&](CGzMainDlg&) {
        ASSERT_TRUE(OpenWageSet(set));
        CGridWnd w;
        ASSERT_TRUE(w.Create(IDD_TEST_GRIDWND, nullptr));
        w.MakeGrid(false);
        w.ShowWindow(SW_SHOW);
        mx::ui::test::SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
            if (auto* f = dynamic_cast<CFileDialog*>(d)) {
                f->m_chosen = {CString(out.c_str())};
                f->m_ofn.nFilterIndex = 2;
            }
            return IDOK;
        });
        mx::ui::test::SetDialogScript(IDD_GRIDPRINT, [&](CWnd* p) {
            previewed = true;
            foot = w.grid.GetPageFootCellCaption("titile3").GetString();
            head = w.grid.GetPageHeadCellCaption("interval").GetString();
            // The whole page, its foot included.
            CGridPrintView& view = mx::grid::GridPrintDialog().View();
            EXPECT_TRUE(view.ZoomAt(view.PreviewPageRect().CenterPoint()));
            view.UpdateWindow();
            mx::ui::PumpMessages();
            EXPECT_TRUE(mx::ui::test::RenderToPng(p->m_hWnd, OutPath("PreviewPage.png").c_str()));
            p->SendMessage(WM_COMMAND, MAKEWPARAM(ID_GRIDPRINT_EXIT, BN_CLICKED), 0);
        });
        // As a tool bar posts it: through the program's message filter.
        w.PostMessage(WM_COMMAND, ID_GZ_PREVIEW, 0);
        mx::ui::PumpUntil([&] { return previewed; }, 20000);
        mx::ui::PumpMessages();
        EXPECT_EQ(w.prepared, 1) << "the hidden grid is filled first";
        // Sent directly, as a button does.
        w.SendMessage(WM_COMMAND, ID_GZ_OUTPUT, 0);
        EXPECT_EQ(w.prepared, 2);
        w.DestroyWindow();
    });
    EXPECT_TRUE(previewed);
    EXPECT_EQ(foot, "核算单位:测试工资套 \n制表:主管") << "the login operator at the foot";
    EXPECT_EQ(head, "年度:2003 月份:5");
    std::string text;
    ASSERT_TRUE(mx::ReadFile(out.c_str(), text)) << out;
    EXPECT_NE(mx::FindText(text, "实发合计"), std::string::npos) << text;
    EXPECT_NE(mx::FindText(text, "张三"), std::string::npos) << text;
    EXPECT_NE(mx::FindText(text, "3500.00"), std::string::npos) << text;
}

TEST_P(PayrollPrint, TabbedWindowWritesTheVisiblePageNamedAfterTheTab)
{
    std::string chosenName;
    CRun run;
    ScriptSupervisor(run);
    Run(run, [&](CGzMainDlg&) {
        CGridWnd w;
        ASSERT_TRUE(w.Create(IDD_TEST_GRIDWND, nullptr));
        CTabCtrl tab;
        ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &w, IDC_TEST_TAB));
        w.m_pTab = &tab;
        CGridWnd pages[2] = {CGridWnd(IDD_TEST_PAGE), CGridWnd(IDD_TEST_PAGE)};
        const char* names[] = {"工资分摊", "福利费"};
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(pages[i].Create(IDD_TEST_PAGE, &tab));
            pages[i].MakeGrid(true);
            pages[i].Fill({i ? "002" : "001", i ? "李四" : "张三", i ? "20.00" : "10.00"});
            TCITEM item{};
            item.mask = TCIF_TEXT | TCIF_PARAM;
            item.pszText = const_cast<char*>(names[i]);
            item.lParam = reinterpret_cast<LPARAM>(static_cast<CWnd*>(&pages[i]));
            tab.InsertItem(i, &item);
        }
        tab.SetCurSel(1);
        std::string path = TmpPath("tab-page.txt");
        mx::ui::test::SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
            auto* f = dynamic_cast<CFileDialog*>(d);
            if (!f)
                return IDCANCEL;
            chosenName = f->m_ofn.lpstrFile ? f->m_ofn.lpstrFile : "";
            f->m_chosen = {CString(path.c_str())};
            f->m_ofn.nFilterIndex = 2;
            return IDOK;
        });
        w.SendMessage(WM_COMMAND, ID_GZ_OUTPUT, 0);
        std::string text;
        ASSERT_TRUE(mx::ReadFile(path.c_str(), text));
        EXPECT_NE(mx::FindText(text, "李四"), std::string::npos) << text;
        EXPECT_EQ(mx::FindText(text, "张三"), std::string::npos) << text;
        for (auto& p : pages)
            p.DestroyWindow();
        tab.DestroyWindow();
        w.DestroyWindow();
    });
    EXPECT_NE(mx::FindText(chosenName, "福利费"), std::string::npos) << chosenName;
}

DBTEST_ENGINES(PayrollPrint);
