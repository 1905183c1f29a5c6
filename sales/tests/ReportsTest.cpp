// Guards the house-sales report windows against figures that differ from a
// plain computation over the raw rows, bounds that drop their own end
// values, unposted lines leaking in with 包含未记账凭证 off, equal lines
// merged, a drill-down that opens the wrong house or loses the summary's
// conditions, condition dialogs that accept an impossible date or a house
// of another project, and prints or exports that fail: each window driven
// headless, rendered to PNG, on both engines.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommonDialogs.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SalesFixture.h"
#include "SellCollectedDlg.h"
#include "SellDetailDlg.h"
#include "SellGatherDlg.h"
#include "SellProjDetailDlg.h"
#include "UiApp.h"
#include "UiTest.h"

namespace salestest {

namespace {

namespace t = mx::ui::test;
using sellm::MoneyText;

// Shared base of the report tests. SetUpSet fills the sales year and adds project 004, whose three
// houses sit on and just past the bounds used below. OpenGather answers the condition dialog with
// a script, then creates the summary window and hands it to the test, which ends it through Close.
// The tests compare grid cells as text, with the last row as the total.
class SellReportsTest : public CSalesTest
{
protected:
    void SetUpSet() override
    {
        mx::ui::InitApplication();
        SalesYear();
        // Unpaid 1000, 5000 and 5001 for the bounds.
        Project("004", "四期");
        Client("004", "C01", "孙八");
        const std::string bank = std::string(kBankAccount) + " 借 ";
        const char* found[] = {"D1", "D2", "D3"};
        // Each house costs 6000 × 1, so these payments leave 1000, 5000 and 5001 unpaid. D3 misses
        // the upper bound 5000 by 1 and, in the collected query, lies on the lower bound 999.
        const char* paid[] = {"5000", "1000", "999"};
        for (int i = 0; i < 3; ++i) {
            const LONG h = House("004", found[i], "C01", "6000", "1", "0", 0);
            SalesVoucher("2003-05-0" + std::to_string(i + 1) + " 收 " + bank + paid[i] + " / 2203 贷 " + paid[i] +
                             " posted",
                         kHouseAccount, h);
        }
    }
    void TearDownSet() override { t::ClearDialogScripts(); }

    // Opens the summary with the query the script fills.
    CSellGatherDlg* OpenGather(const std::function<void(CWnd*)>& query)
    {
        auto* w = new CSellGatherDlg(nullptr);
        t::SetDialogScript(3008, [&](CWnd* d) {
            query(d);
            d->SendMessage(WM_COMMAND, IDOK, 0);
        });
        // The order matters: the conditions are taken first, then the window with its grid is
        // created, and RefreshDisplay fills it last.
        EXPECT_TRUE(w->OnCommandQuery());
        EXPECT_TRUE(w->CreateInThisModule(CSellGatherDlg::IDD, nullptr));
        w->RefreshDisplay();
        return w;
    }
    static void Close(CWnd* w)
    {
        if (w && ::IsWindow(w->m_hWnd))
            w->DestroyWindow();
    }
    static LONG RowOf(CSellReportWnd& w, const char* house)
    {
        // Searches column 1 by house code alone and gives the first match, or -1. Codes can repeat
        // between projects, so a test needs codes that are unique among the listed rows.
        for (LONG r = 0; r < w.m_grid.GetRowCount(); ++r)
            if (w.m_grid.GetCellText(r, 1) == house)
                return r;
        return -1;
    }
    std::string Png(const char* name) { return t::OutputFolder() + "/" + name + ".png"; }
};

// Every summary row against the oracle, the total row the sum of the rows,
// 包含未记账凭证 off and on.
TEST_P(SellReportsTest, SummaryRowsMatchThePlainComputation)
{
    for (bool unposted : {false, true}) {
        SCOPED_TRACE(unposted ? "unposted on" : "unposted off");
        CSellGatherDlg* w = OpenGather([&](CWnd* d) {
            if (unposted)
                t::Click(d->GetDlgItem(CSellQueryDlg::IDC_UNPOSTED)->m_hWnd);
        });
        // The oracle gives figures per house id in whole money units, computed apart from the
        // window. Going from oracle to grid finds a missing row; the row count below finds a
        // surplus one.
        const auto oracle = Oracle(unposted);
        std::size_t current = 0;
        std::int64_t received = 0;
        // Houses whose status is not 1, such as those of former owners, are in the oracle but do
        // not belong in the summary.
        for (const auto& [id, o] : oracle)
            if (Cell("SELECT lStatus FROM SellMFound WHERE lId = " + std::to_string(id)) == "1") {
                ++current;
                const std::string house = Cell("SELECT sFoundId FROM SellMFound WHERE lId = " + std::to_string(id));
                const LONG r = RowOf(*w, house.c_str());
                ASSERT_GE(r, 0) << house;
                EXPECT_EQ(std::string(MoneyText(mx::CMoney::FromUnits(o.received))), w->m_grid.GetCellText(r, 8).GetString()) << house;
                EXPECT_EQ(std::string(MoneyText(mx::CMoney::FromUnits(o.stamp))), w->m_grid.GetCellText(r, 10).GetString()) << house;
                EXPECT_EQ(std::string(MoneyText(mx::CMoney::FromUnits(o.behalf))), w->m_grid.GetCellText(r, 11).GetString()) << house;
                received += o.received;
            }
        const LONG rows = w->m_grid.GetRowCount();
        ASSERT_EQ(static_cast<LONG>(current + 1), rows);
        EXPECT_STREQ("合计", w->m_grid.GetCellText(rows - 1, 0).GetString());
        EXPECT_EQ(std::string(MoneyText(mx::CMoney::FromUnits(received))), w->m_grid.GetCellText(rows - 1, 8).GetString());
        // A101 is listed exactly when unposted vouchers count, so it shows whether the option
        // reaches the query.
        EXPECT_EQ(unposted, RowOf(*w, "A101") >= 0);
        const LONG a103 = RowOf(*w, "A103");
        // For A103, 840.00 is due and 700.00 has been received, which leaves the 140.00 in column
        // 9.
        EXPECT_STREQ("840.00", w->m_grid.GetCellText(a103, 7).GetString());
        EXPECT_STREQ("140.00", w->m_grid.GetCellText(a103, 9).GetString());
        EXPECT_STREQ("100.00", w->m_grid.GetCellText(a103, 10).GetString());
        EXPECT_STREQ("5000.00", w->m_grid.GetCellText(RowOf(*w, "A102"), 3).GetString());
        if (unposted) {
            const LONG a101 = RowOf(*w, "A101");
            EXPECT_STREQ("840.00", w->m_grid.GetCellText(a101, 6).GetString());
            EXPECT_STREQ("820.00", w->m_grid.GetCellText(a101, 7).GetString());
            EXPECT_TRUE(t::RenderToPng(w->m_hWnd, Png("SellGather").c_str()));
        }
        Close(w);
    }
}

// The unpaid and collected bounds keep their end values; 1000 and 5000 stay.
TEST_P(SellReportsTest, BoundsKeepTheirEndValues)
{
    // Both bounds are inclusive: D1 owes 6000 - 5000 = 1000 and D2 owes 6000 - 1000 = 5000, so
    // both stay, while D3 with 5001 drops out. Three rows are these two and the total.
    CSellGatherDlg* w = OpenGather([](CWnd* d) {
        t::TypeText(d->GetDlgItem(CSellQueryDlg::IDC_UNPAID_LOW)->m_hWnd, "1000");
        t::TypeText(d->GetDlgItem(CSellQueryDlg::IDC_UNPAID_HIGH)->m_hWnd, "5000");
        t::TypeText(d->GetDlgItem(CSellQueryDlg::IDC_PROJ)->m_hWnd, "四期");
    });
    ASSERT_EQ(3, w->m_grid.GetRowCount());
    EXPECT_STREQ("D1", w->m_grid.GetCellText(0, 1).GetString());
    EXPECT_STREQ("D2", w->m_grid.GetCellText(1, 1).GetString());
    EXPECT_STREQ("6000.00", w->m_grid.GetCellText(2, 9).GetString()) << "the total sums the kept rows";
    Close(w);
    // The same houses by amount received: D2 paid 1000 and D3 paid 999, the two end values, and D1
    // with 5000 is outside. No project is given, so the count also requires that no other house
    // falls in this range.
    w = OpenGather([](CWnd* d) {
        t::TypeText(d->GetDlgItem(CSellQueryDlg::IDC_PAID_LOW)->m_hWnd, "999");
        t::TypeText(d->GetDlgItem(CSellQueryDlg::IDC_PAID_HIGH)->m_hWnd, "1000");
    });
    ASSERT_EQ(3, w->m_grid.GetRowCount());
    EXPECT_STREQ("D2", w->m_grid.GetCellText(0, 1).GetString());
    EXPECT_STREQ("D3", w->m_grid.GetCellText(1, 1).GetString());
    Close(w);
}

// The condition dialogs as a table of fields and what 确定 says.
TEST_P(SellReportsTest, ConditionsAreCheckedBeforeAnythingIsRead)
{
    struct Case
    {
        const char* name;
        const CSellQueryKind* kind;
        // A row may name only fields that its kind's template contains, because the script uses
        // the control's handle without testing the pointer.
        std::vector<std::pair<UINT, const char*>> fields;
        const char* message;  // "" accepted
        const char* project;  // the name found
    } const cases[] = {
        {"no field", &kGatherQuery, {}, "", ""},
        {"end date only", &kGatherQuery, {{CSellQueryDlg::IDC_TO, "2003-03-31"}}, "", ""},
        {"start date 2004-13-45", &kGatherQuery, {{CSellQueryDlg::IDC_FROM, "2004-13-45"}}, "请输入合法的开始日期！", ""},
        {"end date 2004-02-30", &kDetailQuery, {{CSellQueryDlg::IDC_TO, "2004-02-30"}}, "请输入合法的结束日期！", ""},
        {"house of another project", &kGatherQuery, {{CSellQueryDlg::IDC_PROJ, "002"}, {CSellQueryDlg::IDC_FOUND, "A103"}}, "项目和房号不匹配，请重新输入！", ""},
        {"a quote found exactly", &kDetailQuery, {{CSellQueryDlg::IDC_PROJ, "O'Brien苑"}}, "", "O'Brien苑"},
        {"% matched literally", &kProjQuery, {{CSellQueryDlg::IDC_PROJ, "100%_苑"}}, "", "100%_苑"},
        {"% is no wildcard", &kProjQuery, {{CSellQueryDlg::IDC_PROJ, "100%"}}, "该项目不存在，请重新输入！", ""},
        {"house alone", &kDetailQuery, {{CSellQueryDlg::IDC_FOUND, "Z9"}}, "该房号不存在，请重新输入！", ""},
        {"client of the project", &kDetailQuery, {{CSellQueryDlg::IDC_PROJ, "002"}, {CSellQueryDlg::IDC_CLIENT, "王五"}}, "该用户信息不存在，请重新输入！", ""},
        {"payment mode", &kProjQuery, {{CSellQueryDlg::IDC_PAY, "99"}}, "该付款方式不存在，请重新输入！", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSellQueryDlg dlg(*c.kind, nullptr);
        mx::CMessageBoxResponder boxes([](const CString&) {});
        t::SetDialogScript(c.kind->nTemplate, [&](CWnd* d) {
            for (const auto& [id, text] : c.fields)
                t::TypeText(d->GetDlgItem(static_cast<int>(id))->m_hWnd, text);
            d->SendMessage(WM_COMMAND, IDOK, 0);
            // A refused query leaves the dialog open, so it is cancelled here, and that is where
            // the expected IDCANCEL comes from. An accepted one has already closed with IDOK.
            if (*c.message)
                d->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        const INT_PTR rc = dlg.DoModal();
        EXPECT_EQ(*c.message ? IDCANCEL : IDOK, rc);
        if (*c.message) {
            ASSERT_EQ(1u, boxes.Boxes().size());
            EXPECT_STREQ(c.message, boxes.Boxes()[0].text.GetString());
        } else {
            EXPECT_TRUE(boxes.Boxes().empty());
            EXPECT_STREQ(c.project, dlg.m_strProjName.GetString());
        }
    }
    // The bound boxes take four decimals, a minus first in the difference only.
    EXPECT_TRUE(SellBoundText("12.3456", false));
    EXPECT_FALSE(SellBoundText("12.34567", false));
    EXPECT_TRUE(SellBoundText("-5", true));
    EXPECT_FALSE(SellBoundText("5-", true));
    EXPECT_FALSE(SellBoundText("-5", false));
    EXPECT_FALSE(SellBoundText("1.2.", false));
}

// The summary's 明细 opens the detail of its row with its figures and
// lines; 历史 and 退房 list the others; 代收款项 the lines of one house.
TEST_P(SellReportsTest, DrillDownsOpenTheirHouse)
{
    CSellGatherDlg* w = OpenGather([](CWnd*) {});
    const LONG a103 = RowOf(*w, "A103");
    ASSERT_GE(a103, 0);
    CSellDetailDlg* detail = w->OpenDetail(a103);
    ASSERT_NE(nullptr, detail);
    // The figures hang together: 10.0000 + 0.5000 square metres at 80.00 give 840.00, and less the
    // 700.00 in column 4 of the total row, 140.00 is still unpaid.
    EXPECT_STREQ("合同总面积:10.0000(平方米)", detail->m_strStatement[0].GetString());
    EXPECT_STREQ("面  积  差:0.5000(平方米)", detail->m_strStatement[1].GetString());
    EXPECT_STREQ("实际房款总额:840.00(元)", detail->m_strStatement[2].GetString());
    EXPECT_STREQ("未付款余额:140.00(元)", detail->m_strStatement[3].GetString());
    ASSERT_EQ(5, detail->m_grid.GetRowCount()) << "four lines and the total";
    // Rows 2 and 3 carry the same amount and must stay apart; merged, the window would have four
    // rows in place of five, even with the total 100.00 unchanged.
    EXPECT_STREQ("50.00", detail->m_grid.GetCellText(2, 5).GetString());
    EXPECT_STREQ("50.00", detail->m_grid.GetCellText(3, 5).GetString()) << "equal instalments are two lines";
    EXPECT_STREQ("700.00", detail->m_grid.GetCellText(4, 4).GetString());
    EXPECT_STREQ("100.00", detail->m_grid.GetCellText(4, 5).GetString());
    EXPECT_TRUE(t::RenderToPng(detail->m_hWnd, Png("SellDetail").c_str()));
    Close(detail);

    CSellHistoryDlg history;
    // Mode 0 lists a house's earlier owners, here for one project and house; mode 1 below lists
    // the returned houses and is given neither. The fields are set before DoModal because the list
    // is already checked inside it.
    history.m_nMode = 0;
    history.m_strProjName = "一期";
    history.m_strFoundId = "A104";
    t::SetDialogScript(CSellHistoryDlg::IDD, [&](CWnd* d) {
        ASSERT_EQ(1, history.m_grid.GetRowCount());
        EXPECT_STREQ("张三", history.m_grid.GetCellText(0, 2).GetString());
        EXPECT_STREQ("600.00", history.m_grid.GetCellText(0, 8).GetString());
        EXPECT_STREQ("过户（有资金往来）", history.m_grid.GetCellText(0, 12).GetString());
        EXPECT_TRUE(t::RenderToPng(d->m_hWnd, Png("SellHistory").c_str()));
        d->SendMessage(WM_COMMAND, 50010, 0);
    });
    history.DoModal();

    // Turns A103 into a returned house. This has to follow the detail checks above, which need it
    // as a current house; the change stays for the rest of the test.
    Exec("UPDATE SellMFound SET lStatus = 4 WHERE lId = " + std::to_string(m_h3));
    CSellHistoryDlg returned;
    returned.m_nMode = 1;
    t::SetDialogScript(CSellHistoryDlg::IDD, [&](CWnd* d) {
        ASSERT_EQ(1, returned.m_grid.GetRowCount());
        EXPECT_STREQ("A103", returned.m_grid.GetCellText(0, 1).GetString());
        EXPECT_STREQ("退户", returned.m_grid.GetCellText(0, 12).GetString());
        d->SendMessage(WM_COMMAND, 50010, 0);
    });
    returned.DoModal();

    CSellCollectedHouseDlg behalf;
    behalf.m_strProjName = "一期";
    behalf.m_strFoundId = "A102";
    behalf.m_strClientName = "李四";
    t::SetDialogScript(CSellCollectedHouseDlg::IDD, [&](CWnd* d) {
        ASSERT_EQ(3, behalf.m_grid.GetRowCount()) << "the behalf line, the both-role line, the total";
        EXPECT_STREQ("110.00", behalf.m_grid.GetCellText(2, 4).GetString());
        EXPECT_TRUE(t::RenderToPng(d->m_hWnd, Png("SellCollectedHouse").c_str()));
        d->SendMessage(WM_COMMAND, 50010, 0);
    });
    behalf.DoModal();
    Close(w);
}

// The project detail: signed amounts by role, the payment mode's lines only.
TEST_P(SellReportsTest, ProjectDetailListsEveryLineSigned)
{
    auto* w = new CSellProjDetailDlg(nullptr);
    t::SetDialogScript(3012, [](CWnd* d) {
        t::TypeText(d->GetDlgItem(CSellQueryDlg::IDC_PROJ)->m_hWnd, "一期");
        d->SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(w->OnCommandQuery());
    ASSERT_TRUE(w->CreateInThisModule(CSellProjDetailDlg::IDD, nullptr));
    w->RefreshDisplay();
    bool refund = false;
    const LONG rows = w->m_grid.GetRowCount();
    for (LONG r = 0; r < rows; ++r)
        refund |= w->m_grid.GetCellText(r, 5) == "-1500.00";
    // The refund has to keep its minus: added instead of subtracted, it would make the total
    // 12298.00 and not 9298.00.
    EXPECT_TRUE(refund);
    EXPECT_STREQ("合计", w->m_grid.GetCellText(rows - 1, 0).GetString());
    // 10000 − 1500 + 90 on A102, 400 + 300 on A103, 8 on B-1234567891 (A104's
    // new owner has none, its old owner is no current house).
    EXPECT_STREQ("9298.00", w->m_grid.GetCellText(rows - 1, 5).GetString());
    EXPECT_STREQ("100.00", w->m_grid.GetCellText(rows - 1, 6).GetString());
    EXPECT_STREQ("20.00", w->m_grid.GetCellText(rows - 1, 7).GetString());
    EXPECT_TRUE(t::RenderToPng(w->m_hWnd, Png("SellProjDetail").c_str()));
    Close(w);
}

// The preview opens, and the export writes a workbook openpyxl reads.
TEST_P(SellReportsTest, PreviewAndWorkbookExport)
{
    CSellGatherDlg* w = OpenGather([](CWnd* d) { t::TypeText(d->GetDlgItem(CSellQueryDlg::IDC_PROJ)->m_hWnd, "四期"); });
    int previews = 0;
    // The preview is a modal dialog with template 237. The script counts it and ends it, or
    // SendMessage below would not return.
    t::SetDialogScript(237, [&](CWnd* d) {
        ++previews;
        static_cast<CDialog*>(d)->EndDialog(IDCANCEL);
    });
    mx::CMessageBoxResponder boxes([](const CString&) {});
    // Answers the question whether the collected sums should be printed too. The answer must be
    // queued before the command is sent, since the box comes up inside it.
    boxes.Push(IDNO);
    w->SendMessage(WM_COMMAND, 50001, 0);
    EXPECT_EQ(1, previews);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("是否打印代收款项？", boxes.Boxes()[0].text.GetString());

    const char* tmp = std::getenv("MX_TEST_TMP");
    const std::string path = std::string(tmp ? tmp : "/tmp") + "/sales-summary.xlsx";
    // Plays the user in the file dialog: it puts the path and the filter index where the caller
    // reads them and confirms. A common dialog of another type is cancelled.
    t::SetCommonDialogAnswer([path](CCommonDialog* d) -> INT_PTR {
        auto* f = dynamic_cast<CFileDialog*>(d);
        if (!f)
            return IDCANCEL;
        f->m_chosen = {CString(path.c_str())};
        f->m_ofn.nFilterIndex = 1;
        return IDOK;
    });
    w->SendMessage(WM_COMMAND, 50020, 0);
    // The answer is not tied to this window, so it is taken back at once; a later file dialog
    // would otherwise get this path.
    t::SetCommonDialogAnswer(nullptr);
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string py = path + ".py", out = path + ".out";
    {
        // The inner block closes the stream, which flushes the script to disk before Python reads
        // it.
        std::ofstream f(py);
        f << "import sys, openpyxl\nws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
             "for row in ws.iter_rows(values_only=True):\n    print('|'.join('' if v is None else str(v) for v in row))\n";
    }
    // Error output goes into the same file. A status other than 0, for instance when openpyxl is
    // not installed or cannot load the workbook, stops the test here.
    ASSERT_EQ(0, std::system(("/usr/bin/python3 '" + py + "' '" + path + "' > '" + out + "' 2>&1").c_str()));
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    EXPECT_NE(std::string::npos, text.find("D1")) << text;
    EXPECT_NE(std::string::npos, text.find("5000")) << text;
    Close(w);
}

DBTEST_ENGINES(SellReportsTest);

}  // namespace

}  // namespace salestest

#include "CertificInQuiryDlg.h"

namespace salestest {

namespace {

// Adds no members: the derived class gives its tests a suite name of their own over the data and
// helpers of SellReportsTest, and that suite is instantiated separately.
class SellDrillTest : public SellReportsTest
{
};

// A line's voucher opens in the shared inquiry, in the unposted book for
// an unposted line; 查询 positions the project detail's lists on the names
// it returns.
TEST_P(SellDrillTest, VoucherInquiryAndRequery)
{
    auto* w = new CSellProjDetailDlg(nullptr);
    t::SetDialogScript(3012, [](CWnd* d) {
        t::TypeText(d->GetDlgItem(CSellQueryDlg::IDC_PROJ)->m_hWnd, "一期");
        t::Click(d->GetDlgItem(CSellQueryDlg::IDC_UNPOSTED)->m_hWnd);
        d->SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(w->OnCommandQuery());
    ASSERT_TRUE(w->CreateInThisModule(CSellProjDetailDlg::IDD, nullptr));
    w->RefreshDisplay();
    LONG posted = -1, unposted = -1;
    // Stops before the last row, which is the total and has no voucher. Row data 1 marks a posted
    // line; anything else counts as unposted, and the last row of each kind is kept.
    for (LONG r = 0; r + 1 < w->m_grid.GetRowCount(); ++r)
        (w->m_grid.GetRowData(r) == 1 ? posted : unposted) = r;
    ASSERT_GE(posted, 0);
    ASSERT_GE(unposted, 0) << "A101's unposted line";
    for (LONG r : {posted, unposted}) {
        // OnMenuVoucher takes no argument and works on the current row, so the row is set first.
        w->m_grid.SetCurrentRow(r);
        w->OnMenuVoucher();
        CCertificInQuiryDlg* inquiry = CGlobalsCertific::g_pCertificInQuiryDlg;
        ASSERT_NE(nullptr, inquiry);
        // Source 0 stands for the posted book and -1 for the unposted one.
        EXPECT_EQ(r == posted ? 0 : -1, inquiry->m_nSource);
        // The cell holds sign and number joined by a hyphen; a text such as 记-7 is split into 记
        // and 7 and compared with the inquiry's two search terms.
        const CString voucher = w->m_grid.GetCellText(r, 3);
        EXPECT_STREQ(voucher.Left(voucher.Find('-')).GetString(), inquiry->m_term.sSign.GetString());
        EXPECT_EQ(std::atoi(voucher.Mid(voucher.Find('-') + 1).GetString()), inquiry->m_term.lRegId);
    }
    // The inquiry is reached through a global pointer and is still open after the loop, so it is
    // destroyed here if its window exists.
    if (CCertificInQuiryDlg* inquiry = CGlobalsCertific::g_pCertificInQuiryDlg)
        if (::IsWindow(inquiry->m_hWnd))
            inquiry->DestroyWindow();
    // 查询 with another project positions the list on it.
    t::SetDialogScript(3012, [](CWnd* d) {
        d->SetDlgItemText(CSellQueryDlg::IDC_PROJ, "四期");
        d->SendMessage(WM_COMMAND, IDOK, 0);
    });
    w->SendMessage(WM_COMMAND, 50031, 0);
    const LONG rows = w->m_grid.GetRowCount();
    ASSERT_EQ(4, rows) << "the three 四期 lines and the total";
    EXPECT_STREQ("四期", w->m_grid.GetCellText(0, 0).GetString());
    Close(w);
}

DBTEST_ENGINES(SellDrillTest);

}  // namespace

}  // namespace salestest

#include "RptPdfText.h"

namespace salestest {

namespace {

class SellPrintTest : public SellReportsTest
{
};

// The project detail printed to PDF: its title, the lists' texts and the
// signed refund and total, read back from the file.
TEST_P(SellPrintTest, TheProjectDetailPrintsToPdf)
{
    auto* w = new CSellProjDetailDlg(nullptr);
    t::SetDialogScript(3012, [](CWnd* d) {
        t::TypeText(d->GetDlgItem(CSellQueryDlg::IDC_PROJ)->m_hWnd, "一期");
        d->SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(w->OnCommandQuery());
    ASSERT_TRUE(w->CreateInThisModule(CSellProjDetailDlg::IDD, nullptr));
    w->RefreshDisplay();
    const std::string folder = t::OutputFolder() + "/salesprint";
    // The folder is emptied first, so that a PDF found below comes from this run. Paths are turned
    // into UTF-8 for the file system and the environment, and back for the PDF reader.
    std::filesystem::remove_all(mx::ToUtf8(folder));
    std::filesystem::create_directories(mx::ToUtf8(folder));
    ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(folder).c_str(), 1);
    // Confirms the print dialog without changing it. This answer and MX_PRINT_FOLDER both reach
    // beyond the test and are undone right after the command.
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    w->SendMessage(WM_COMMAND, 50000, 0);
    ::unsetenv("MX_PRINT_FOLDER");
    t::SetCommonDialogAnswer(nullptr);
    std::string pdf;
    // The file's name is not known here, so the folder is searched by extension; pdf stays empty
    // when printing produced none.
    for (const auto& e : std::filesystem::directory_iterator(mx::ToUtf8(folder)))
        if (e.path().extension() == ".pdf")
            pdf = mx::FromUtf8(e.path().string());
    ASSERT_FALSE(pdf.empty());
    std::string text;
    for (const std::string& p : rpttest::PdfPages(pdf))
        text += p;
    // The print sets thousands separators where the grid has none: the refund is -1,500.00 here
    // and -1500.00 in the window.
    for (const char* want : {"房屋销售项目明细表", "项目名称:一期", "-1,500.00", "9,298.00", "合计"})
        EXPECT_NE(std::string::npos, text.find(want)) << want << "\n"
                                                      << text;
    Close(w);
}

DBTEST_ENGINES(SellPrintTest);

}  // namespace

}  // namespace salestest
