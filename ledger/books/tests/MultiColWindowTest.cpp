// The multi-column ledger's selector, window and print, driven headless on
// both engines: the window's grid holds exactly the figures engine's texts
// (which the figures test holds against plain SQL), an unchanged re-query
// does not rebuild it, two confirmed queries open two windows, the combo
// switches ledgers, 输出 writes a file, the selector's delete leaves no
// orphan column, and the print dialog prints the two-row title, the ledger
// name and months and the amounts, keeping a short ledger back unless
// 末页未满也打印 is checked. A ledger named with "'" and "(" is used
// throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BaseCommands.h"
#include "BookFixture.h"
#include "BookWindows.h"
#include "CommonDialogs.h"
#include "MultiColDMultiColDlg.h"
#include "MultiColDQueryDlg.h"
#include "MultiColSelectDlg.h"
#include "MultiColStore.h"
#include "MultiColTestSupport.h"
#include "MultiDPrintDlg.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "Report.h"
#include "RptPdfText.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"
#include "qp.h"

namespace {

namespace t = mx::ui::test;
using namespace multicoltest;
using namespace mx::books;
using MultiColWindowW = CMultiColDMultiColDlg;
using MultiColWindowQ = CMultiColDQueryDlg;

const char kGoods[] = "商品'(甲)";
const char kTax[] = "税费";

class MultiColWindowTest : public bookstest::CBookSetTest
{
protected:
    std::string FillRecipe() const override { return "MultiColWindowTest"; }
    void Fill() override
    {
        for (const char* v : {
                 "2003-01-10 记 140501 借 100 数量=10 / 100201 贷 100 posted",
                 "2003-01-20 记 140502 借 50 / 1001 贷 50 posted",
                 "2003-02-05 记 100201 借 30 / 140501 贷 30 数量=3 posted",
                 "2003-02-15 记 22210101 借 17 / 100201 贷 17 posted",
                 "2003-03-10 记 140501 借 20 / 22210102 贷 20 posted",
                 "2003-04-08 收 140501 借 25 数量=5 / 100201 贷 25",
                 "2003-04-09 记 140502 借 33 / 100201 贷 33 posted void",
             })
            ASSERT_NO_FATAL_FAILURE(Voucher(v));
        // Enough lines in the second ledger for a full page.
        for (int d = 1; d <= 26; ++d)
            ASSERT_NO_FATAL_FAILURE(Voucher("2003-05-" + std::string(d < 10 ? "0" : "") + std::to_string(d) +
                                            " 记 6602 借 1.5 / 1001 贷 1.5 posted"));
        Exec(MainRow(1, 1, kGoods, "1405"));
        Exec(SubRow(11, 1, 1, "140501", "甲商品", 0, 1));
        Exec(SubRow(12, 1, 1, "140502", "乙商品"));
        Exec(SubRow(13, 1, 0, "1405", "商品"));
        Exec(MainRow(2, 2, kTax, "2221"));
        Exec(SubRow(14, 2, 0, "222101", "增值税", 1));
        Exec(SubRow(15, 2, 1, "2221", "税费"));
        Exec(SubRow(16, 2, 1, "6602", "管理费用"));
        Exec(Counters(20));
    }
    void TearDownSet() override
    {
        for (HWND h : m_windows)
            if (::IsWindow(h))
                ::DestroyWindow(h);
        mx::ui::PumpMessages();
        t::SetCommonDialogAnswer(nullptr);
        bookstest::CBookSetTest::TearDownSet();
    }

    static void Choose(CWnd* d, int first, int last)
    {
        for (auto [id, month] : {std::pair{MultiColWindowQ::IDC_BEGIN_MONTH, first}, std::pair{MultiColWindowQ::IDC_END_MONTH, last}}) {
            CString text;
            text.Format("2003.%02d", month);
            HWND h = ::GetDlgItem(d->m_hWnd, id);
            const int at = static_cast<int>(::SendMessage(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                          reinterpret_cast<LPARAM>(text.GetString())));
            ASSERT_GE(at, 0) << month;
            t::SelectItem(h, at);
        }
    }
    // The windows with a window, remembered for the teardown.
    std::vector<MultiColWindowW*> NewWindows()
    {
        std::vector<MultiColWindowW*> out;
        for (MultiColWindowW* w : MultiColWindowW::Windows())
            if (w->GetSafeHwnd()) {
                out.push_back(w);
                m_windows.push_back(w->m_hWnd);
            }
        return out;
    }
    // Runs the selector on row (1-based) with the script, then closes it.
    void Selector(LONG row, const std::function<void(CMultiColSelectDlg*)>& body)
    {
        t::SetDialogScript(CMultiColSelectDlg::IDD, [&](CWnd* d) {
            auto* s = dynamic_cast<CMultiColSelectDlg*>(d);
            ASSERT_NE(nullptr, s);
            s->m_vcf.SetActiveCell(row, 1);
            body(s);
            if (::IsWindow(d->m_hWnd))
                s->SendMessage(WM_COMMAND, ID_MXCMD_EXIT_VALUE);
        });
        EXPECT_EQ(IDOK, RunBookWindow(BookWindow::MultiCol));
    }
    static constexpr UINT ID_MXCMD_EXIT_VALUE = 50010;

    // The grid's texts against the engine's for the same ledger and months.
    void ExpectGridIsTheEngines(MultiColWindowW& w, const char* name, int first, int last, bool bUnReg)
    {
        CMultiColDef def;
        ASSERT_EQ(CMultiColStore::kOk, CMultiColStore::ReadByName(name, def));
        CMultiColFigures f;
        CMultiColQuery q;
        q.nFirst = first;
        q.nLast = last;
        q.bUnReg = bUnReg;
        ASSERT_EQ(EMultiColResult::Ok, f.Compute(def.main, def.columns, q));
        ASSERT_EQ(f.TableColumns(), w.m_grid.GetColCount());
        ASSERT_EQ(static_cast<LONG>(f.Rows().size()), w.m_grid.GetRowCount());
        for (size_t r = 0; r < f.Rows().size(); ++r) {
            const std::vector<CString> texts = MultiColRowTexts(f, f.Rows()[r], false, first);
            for (size_t c = 0; c < texts.size(); ++c)
                EXPECT_STREQ(texts[c].GetString(),
                             w.m_grid.GetCellText(static_cast<LONG>(r), static_cast<LONG>(c)).GetString())
                    << "row " << r << " col " << c;
        }
    }
    static std::string LastPdf() { return mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : ""; }

    std::vector<HWND> m_windows;
};

// Two confirmed queries open two windows; each grid is the engine's; an
// unchanged re-query keeps the grid, a changed one rebuilds it; the combo
// switches ledgers; 输出 writes the grid; closing frees every window.
TEST_P(MultiColWindowTest, WindowsShowTheFiguresAndRebuildOnlyOnChange)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const int live = MultiColWindowW::LiveCount();
    int queries = 0;
    t::SetDialogScript(MultiColWindowQ::IDD, [&](CWnd* d) {
        ++queries;
        Choose(d, 1, 5);
        if (queries == 2 && !::IsDlgButtonChecked(d->m_hWnd, MultiColWindowQ::IDC_UNREG))
            t::Click(::GetDlgItem(d->m_hWnd, MultiColWindowQ::IDC_UNREG));
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    Selector(1, [](CMultiColSelectDlg* s) {
        EXPECT_EQ(2, s->ListedRows());
        EXPECT_STREQ(kGoods, s->ActiveName().GetString());
        s->SendMessage(WM_COMMAND, ID_MXCMD_QUERY);
        s->SendMessage(WM_COMMAND, ID_MXCMD_QUERY);
    });
    mx::ui::PumpMessages();
    std::vector<MultiColWindowW*> windows = NewWindows();
    ASSERT_EQ(2u, windows.size());
    EXPECT_EQ(live + 2, MultiColWindowW::LiveCount());
    MultiColWindowW* posted = windows[0]->m_pQueryDlg->m_bUnReg ? windows[1] : windows[0];
    MultiColWindowW* both = posted == windows[0] ? windows[1] : windows[0];
    ExpectGridIsTheEngines(*posted, kGoods, 1, 5, false);
    ExpectGridIsTheEngines(*both, kGoods, 1, 5, true);
    // The unposted line carries its mark.
    bool bMarked = false;
    for (LONG r = 0; r < both->m_grid.GetRowCount(); ++r)
        bMarked = bMarked || both->m_grid.GetCellText(r, 2).Left(1) == "*";
    EXPECT_TRUE(bMarked);
    EXPECT_STREQ("上年结转", posted->m_grid.GetCellText(0, 2).GetString());
    EXPECT_TRUE(t::RenderToPng(both->m_hWnd, (t::OutputFolder() + "/MultiColWindow.png").c_str()));

    // The first query after the window opened rebuilds; the same
    // conditions again do not; other months do.
    t::SetDialogScript(MultiColWindowQ::IDD, [&](CWnd* d) { t::Click(::GetDlgItem(d->m_hWnd, IDOK)); });
    const int opened = posted->m_nFills;
    posted->SendMessage(WM_COMMAND, ID_MXCMD_QUERY);
    EXPECT_EQ(opened + 1, posted->m_nFills);
    const int fills = posted->m_nFills;
    posted->SendMessage(WM_COMMAND, ID_MXCMD_QUERY);
    EXPECT_EQ(fills, posted->m_nFills);
    t::SetDialogScript(MultiColWindowQ::IDD, [&](CWnd* d) {
        Choose(d, 3, 5);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    posted->SendMessage(WM_COMMAND, ID_MXCMD_QUERY);
    EXPECT_EQ(fills + 1, posted->m_nFills);
    ExpectGridIsTheEngines(*posted, kGoods, 3, 5, false);
    EXPECT_STREQ("期初余额", posted->m_grid.GetCellText(0, 2).GetString());

    // The combo: the second ledger under the same months.
    t::SelectItem(::GetDlgItem(posted->m_hWnd, MultiColWindowW::IDC_LEDGER), 1);
    EXPECT_EQ(fills + 2, posted->m_nFills);
    ExpectGridIsTheEngines(*posted, kTax, 3, 5, false);

    // 打印 reports the grid: the ledger, its months and its account.
    {
        const std::string folder = t::OutputFolder() + "/multicolwindowprint";
        std::filesystem::remove_all(mx::ToUtf8(folder));
        std::filesystem::create_directories(mx::ToUtf8(folder));
        ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(folder).c_str(), 1);
        t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
        posted->SendMessage(WM_COMMAND, ID_MXCMD_PRINT);
        ::unsetenv("MX_PRINT_FOLDER");
        t::SetCommonDialogAnswer(nullptr);
        // The folder was emptied before: a file in it is this print's.
        const std::string pdf = LastPdf();
        ASSERT_EQ(0u, pdf.rfind(folder, 0)) << pdf;
        ASSERT_TRUE(std::filesystem::exists(mx::ToUtf8(pdf)));
        std::string printed;
        for (const std::string& page : rpttest::PdfPages(pdf))
            printed += page + "\n";
        for (const std::string& want : {std::string("月份:2003.03-2003.05"), std::string("税费(2221)"),
                                        std::string("借方"), std::string("管理费用"), std::string("本月合计")})
            EXPECT_NE(std::string::npos, printed.find(want)) << want << "\n"
                                                             << printed;
    }

    // 输出 writes the grid as text.
    const std::string dir = t::OutputFolder() + "/multicol-export";
    std::filesystem::remove_all(mx::ToUtf8(dir));
    std::filesystem::create_directories(mx::ToUtf8(dir));
    const std::string path = dir + "/multicol.txt";
    t::SetCommonDialogAnswer([path](CCommonDialog* d) -> INT_PTR {
        auto* f = dynamic_cast<CFileDialog*>(d);
        if (!f)
            return IDCANCEL;
        f->m_chosen = {CString(path.c_str())};
        f->m_ofn.nFilterIndex = 2;
        return IDOK;
    });
    posted->SendMessage(WM_COMMAND, ID_MXCMD_EXPORT);
    t::SetCommonDialogAnswer(nullptr);
    std::string text;
    if (FILE* f = std::fopen(mx::ToUtf8(path).c_str(), "rb")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
            text.append(buf, n);
        std::fclose(f);
    }
    for (const char* want : {"本月合计", "本月累计", "管理费用", "记-"})
        EXPECT_NE(std::string::npos, text.find(want)) << want;

    t::ClearDialogScripts();
    // 退出 closes one window, the close box the other (it closes as 退出 does).
    windows[0]->SendMessage(WM_COMMAND, ID_MXCMD_EXIT_VALUE);
    windows[1]->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    mx::ui::PumpMessages();
    EXPECT_EQ(live, MultiColWindowW::LiveCount());
}

// A cancelled query opens no window.
TEST_P(MultiColWindowTest, CancelledQueryLeavesNoWindow)
{
    const int live = MultiColWindowW::LiveCount();
    t::SetDialogScript(MultiColWindowQ::IDD, [](CWnd* d) { t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL)); });
    Selector(2, [](CMultiColSelectDlg* s) { s->SendMessage(WM_COMMAND, ID_MXCMD_QUERY); });
    mx::ui::PumpMessages();
    EXPECT_TRUE(NewWindows().empty());
    EXPECT_EQ(live, MultiColWindowW::LiveCount());
}

// Delete removes every ledger of the name with the columns of each, and
// the list moves to the new last row; no column is left without a ledger.
TEST_P(MultiColWindowTest, DeleteLeavesNoOrphanColumn)
{
    // A second ledger of the same name, numbered apart from its row id.
    Exec(MainRow(5, 9, kGoods, "1405"));
    Exec(SubRow(17, 9, 1, "140501", "重名"));
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDCANCEL);  // the first question answered Cancel: nothing goes
    boxes.Push(IDOK);
    Selector(2, [&](CMultiColSelectDlg* s) {
        ASSERT_EQ(3, s->ListedRows());
        EXPECT_STREQ(kGoods, s->ActiveName().GetString());
        s->SendMessage(WM_COMMAND, ID_MXCMD_DELETE);
        EXPECT_EQ(3, s->ListedRows());
        s->SendMessage(WM_COMMAND, ID_MXCMD_DELETE);
        EXPECT_EQ(1, s->ListedRows());
        EXPECT_STREQ(kTax, s->ActiveName().GetString());
    });
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_NE(std::string::npos, std::string(boxes.Boxes()[1].text.GetString()).find("确实删除该记录"));
    EXPECT_EQ(std::vector<std::string>{"2"}, Rows(m_set.Year(), "SELECT lId FROM MultiMain ORDER BY lId"));
    EXPECT_EQ((std::vector<std::string>{"14", "15", "16"}), Rows(m_set.Year(), "SELECT lId FROM MultiSub ORDER BY lId"));
    EXPECT_EQ(std::vector<std::string>{"0"},
              Rows(m_set.Year(), "SELECT COUNT(*) FROM MultiSub WHERE lMultiId NOT IN (SELECT lMultiId FROM MultiMain)"));
}

// The print dialog: a short ledger only with 末页未满也打印, a full one
// without; the PDF holds "%s多栏帐", "月份:", the two-row title and the
// amounts. The ledger is the selected row even with "(" in its name.
TEST_P(MultiColWindowTest, PrintDialogPrintsTheTitleAndKeepsShortLedgersBack)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const std::string folder = t::OutputFolder() + "/multicolprint";
    std::filesystem::remove_all(mx::ToUtf8(folder));
    std::filesystem::create_directories(mx::ToUtf8(folder));
    ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(folder).c_str(), 1);
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    struct Case
    {
        int ledger;
        bool bShort;  // 末页未满也打印
        bool bPrints;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {0, false, false, {}},
        {0, true, true, {"商品'(甲)多栏帐", "月份:2003.01-2003.05", "借方", "贷方", "甲商品数量", "单价", "上年结转", "当前合计", "当前累计", "1,320.00", "100.00"}},
        {1, false, true, {"税费多栏帐", "借方", "贷方", "管理费用", "增值税", "方向", "39.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ledger);
        const std::string before = LastPdf();
        if (!c.bPrints)
            boxes.Push(IDOK);
        t::SetDialogScript(CMultiDPrintDlg::IDD, [&](CWnd* d) {
            t::SelectItem(::GetDlgItem(d->m_hWnd, CMultiDPrintDlg::IDC_LEDGER), c.ledger);
            HWND last = ::GetDlgItem(d->m_hWnd, CMultiDPrintDlg::IDC_LAST);
            t::SelectItem(last, 4);  // 2003.05
            if (c.bShort)
                t::Click(::GetDlgItem(d->m_hWnd, CMultiDPrintDlg::IDC_SHORT));
            if (c.ledger == 1) {
                EXPECT_TRUE(t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/MultiColPrintDialog.png").c_str()));
            }
            t::Click(::GetDlgItem(d->m_hWnd, CMultiDPrintDlg::IDC_PRINT));
            t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        CMultiDPrintDlg dlg(nullptr);
        dlg.m_nLedger = 0;
        dlg.DoModal();

        const std::string pdf = LastPdf();
        if (!c.bPrints) {
            EXPECT_EQ(before, pdf);
            ASSERT_FALSE(boxes.Boxes().empty());
            EXPECT_STREQ("没有可以打印的数据!", boxes.Boxes().back().text.GetString());
            continue;
        }
        ASSERT_FALSE(pdf.empty());
        ASSERT_NE(before, pdf);
        std::filesystem::copy_file(mx::ToUtf8(pdf), mx::ToUtf8(t::OutputFolder() + "/MultiColPrint" + std::to_string(c.ledger) + ".pdf"),
                                   std::filesystem::copy_options::overwrite_existing);
        // The first page as a picture beside it.
        rpttest::Run("pdftoppm -png -r 60 -f 1 -l 1 '" + mx::ToUtf8(pdf) + "' '" +
                     mx::ToUtf8(t::OutputFolder() + "/MultiColPrintPage" + std::to_string(c.ledger)) + "'");
        std::string text;
        for (const std::string& page : rpttest::PdfPages(pdf))
            text += page + "\n";
        for (const std::string& want : c.want)
            EXPECT_NE(std::string::npos, text.find(want)) << want << "\n"
                                                          << text;
    }
    ::unsetenv("MX_PRINT_FOLDER");
}

// 结构 and 修改 open on the ledger of the active row; the list is reloaded
// after 修改 even when it was cancelled.
TEST_P(MultiColWindowTest, StructureAndModifyOpenTheActiveLedger)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    std::string shown, named;
    t::SetDialogScript(1063, [&](CWnd* d) {
        CString text;
        d->GetDlgItemText(8049, text);
        shown = text.GetString();
        static_cast<CDialog*>(d)->EndDialog(IDOK);
    });
    t::SetDialogScript(1060, [&](CWnd* d) {
        CString text;
        d->GetDlgItemText(8229, text);
        named = text.GetString();
        // Meanwhile the ledger is renamed elsewhere.
        Exec("UPDATE MultiMain SET sMultiName = 'X''(改)' WHERE lId = 1");
        static_cast<CDialog*>(d)->EndDialog(IDCANCEL);
    });
    Selector(1, [&](CMultiColSelectDlg* s) {
        s->SendMessage(WM_COMMAND, CMultiColSelectDlg::kStructure);
        EXPECT_EQ(kGoods, shown);
        s->SendMessage(WM_COMMAND, ID_MXCMD_MODIFY);
        EXPECT_EQ(kGoods, named);
        s->m_vcf.SetActiveCell(1, 1);
        EXPECT_STREQ("X'(改)", s->ActiveName().GetString());
    });
}

BOOKTEST_ENGINES(MultiColWindowTest);

}  // namespace
