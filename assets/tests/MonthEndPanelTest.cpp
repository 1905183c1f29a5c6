// The month-end panel from the desktop: depreciation, voucher making and the
// close refuse without their right; with it the depreciation asks, runs over
// the test set's cards and offers its result window, voucher making refuses a
// closed month, the voucher query opens; a voucher deletion in the query
// needs its own right. The panel's picture.
#include <map>

#include "AssetsDeprListDlg.h"
#include "AssetsMonthCloseDlg.h"
#include "AssetsMonthEndPanel.h"
#include "AssetsResource.h"
#include "AssetsTestFixture.h"
#include "AssetsVoucherQueryDlg.h"
#include "MqCwSetCatalogue.h"

namespace {

using namespace assetstest;
using R = mqcw::EAssetsRight;

class MonthEndPanel : public AssetsTest, public ::testing::WithParamInterface<localsql::EngineKind>
{
protected:
    static bool Pg() { return GetParam() == localsql::EngineKind::Postgres; }
    void SetUp() override
    {
        AssetsTest::SetUp();
        if (Pg())
            DBTEST_NEED_POSTGRES();
    }
    // Clicks a command of the panel from the desktop, answering its boxes
    // in turn; the boxes' texts.
    static std::vector<std::string> Click(CAssetsMainDlg& d, UINT command, std::vector<int> answers,
                                          const std::string& png = "")
    {
        std::vector<std::string> shown;
        int opened = 0;
        mx::ui::test::SetDialogScript(IDD_ASSETS_PANEL_MONTHEND, [&](CWnd* w) {
            ++opened;
            if (!png.empty())
                mx::ui::test::RenderToPng(w->m_hWnd, png.c_str());
            mx::CMessageBoxResponder boxes([](const CString&) {});
            for (int a : answers)
                boxes.Push(a);
            ClickImage(*static_cast<CImgDlg*>(w), command);
            for (const auto& b : boxes.Boxes())
                shown.push_back(b.text.GetString());
            static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
        });
        ClickImage(d, ID_ASSETS_MONTHEND);
        EXPECT_EQ(1, opened);
        return shown;
    }
};

TEST_P(MonthEndPanel, CommandsFollowTheirRightsAndTheDepreciationRuns)
{
    const int guarded[] = {static_cast<int>(R::Depreciation), static_cast<int>(R::BatchVouchers),
                           static_cast<int>(R::MonthClose)};
    const UINT commands[] = {ID_ASSETS_DEPRECIATE, ID_ASSETS_MAKE_VOUCHERS, ID_ASSETS_CLOSE_MONTH};
    for (int held = 0; held < 2; ++held) {
        SCOPED_TRACE(held);
        basetest::CAccountSet set;
        ASSERT_TRUE(MakeSet(set, Pg()));
        ASSERT_TRUE(SetUpBook(set, 1, 4));
        if (held)
            ASSERT_TRUE(Grant(set, {guarded[0], guarded[1], guarded[2]}));
        else
            ASSERT_TRUE(Grant(set, {}));
        CRun run;
        ScriptLogin(run, logintest::kClerk, {"2003-05-10"});
        int queries = 0;
        mx::ui::test::SetDialogScript(IDD_ASSETS_VOUCHERQUERY, [&](CWnd* w) {
            ++queries;
            static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
        });
        const std::string out = mx::ui::test::OutputFolder();
        Run(run, [&](CAssetsMainDlg& d) {
            if (!held) {
                for (UINT c : commands)
                    EXPECT_EQ(std::vector<std::string>{kRefused}, Click(d, c, {IDOK})) << c;
                EXPECT_EQ("0", set.Cell("SELECT COUNT(*) FROM AS_DeprList"));
            } else {
                // No at the question: nothing runs.
                EXPECT_EQ(std::vector<std::string>{"折旧计提将花费一定的时间，是否继续？"},
                          Click(d, ID_ASSETS_DEPRECIATE, {IDNO}, Pg() ? "" : out + "/panel-monthend.png"));
                EXPECT_EQ("0", set.Cell("SELECT COUNT(*) FROM AS_DeprList"));
                // Yes runs; No to the list opens nothing, Yes opens the
                // month's result window over what the run wrote.
                int lists = 0;
                std::string listed;
                mx::ui::test::SetDialogScript(IDD_ASSETS_DEPRRESULT, [&](CWnd* w) {
                    ++lists;
                    auto& r = *static_cast<CAssetsDeprResultDlg*>(w);
                    EXPECT_EQ(5, r.m_nMonth);
                    for (LONG k = 0; k < r.m_grid.GetRowCount(); ++k)
                        for (LONG c = 0; c < r.m_grid.GetColCount(); ++c)
                            listed += std::string(r.m_grid.GetCellText(k, c).GetString()) + "|";
                    w->SendMessage(WM_COMMAND, ID_AR_EXIT, 0);
                });
                const std::vector<std::string> asked = {"折旧计提将花费一定的时间，是否继续？",
                                                        "折旧计提结束，是否查看折旧清单？"};
                EXPECT_EQ(asked, Click(d, ID_ASSETS_DEPRECIATE, {IDYES, IDNO}));
                EXPECT_EQ(0, lists);
                EXPECT_EQ(asked, Click(d, ID_ASSETS_DEPRECIATE, {IDYES, IDYES}));
                EXPECT_EQ(1, lists);
                EXPECT_EQ("2003-05-10", set.Cell("SELECT dDate FROM AS_DeprList WHERE iPeriod = 5"));
                EXPECT_NE("0", set.Cell("SELECT COUNT(*) FROM AS_CertificSub WHERE sDigest = '折旧计提'"));
                // The list shows a depreciated card with its month's amount.
                const std::string card =
                    set.Cell("SELECT MIN(sCardNum) FROM AS_DeprTransactions WHERE dblDepr5 <> 0");
                char amount[32];
                std::snprintf(amount, sizeof amount, "%.2f",
                              std::atof(set.Cell("SELECT dblDepr5 FROM AS_DeprTransactions WHERE sCardNum = '" + card +
                                                 "'")
                                            .c_str()));
                ASSERT_FALSE(card.empty());
                EXPECT_NE(std::string::npos, listed.find(card + "|")) << listed;
                EXPECT_NE(std::string::npos, listed.find(std::string(amount) + "|")) << amount << " in " << listed;
                // A closed month refuses voucher making and the run.
                ASSERT_EQ(0, set.Year().ExecuteSQL("UPDATE AS_Conclude SET bMonth5 = 1"));
                EXPECT_EQ(std::vector<std::string>{"已经结账，不能制单！"}, Click(d, ID_ASSETS_MAKE_VOUCHERS, {IDOK}));
                EXPECT_EQ(std::vector<std::string>{"您在5月份已经进行了结账，本月不能重新计提折旧！"},
                          Click(d, ID_ASSETS_DEPRECIATE, {IDOK}));
            }
            EXPECT_TRUE(Click(d, ID_ASSETS_VOUCHER_QUERY, {}).empty());
        });
        EXPECT_EQ(1, queries);
        EXPECT_TRUE(run.open) << run.exit << ' ' << (run.boxes.empty() ? std::string() : run.boxes[0]);
    }
}

// The supervisor from the panel: the reconciliation shows both books, the
// close refuses before the run and closes after it, the undo reopens; the
// undo needs its own right.
TEST_P(MonthEndPanel, ReconciliationCloseAndUndoFromThePanel)
{
    basetest::CAccountSet set;
    ASSERT_TRUE(MakeSet(set, Pg()));
    ASSERT_TRUE(SetUpBook(set, 1, 4));
    ASSERT_EQ(0, set.Year().ExecuteSQL("UPDATE AS_AccInfo SET bAutoZW = 1, bAllowUnequality = 1"));
    // May not yet depreciated.
    ASSERT_EQ(0, set.Year().ExecuteSQL("UPDATE AS_DeprTransactions SET dblDepr5 = 0"));
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, {"2003-05-10"});
    const std::string out = mx::ui::test::OutputFolder();
    std::string verdict;
    int reconciled = 0;
    mx::ui::test::SetDialogScript(IDD_ASSETS_RECONCILE, [&](CWnd* w) {
        ++reconciled;
        CString text;
        w->GetDlgItemText(IDC_RC_RESULT, text);
        verdict = text.GetString();
        if (!Pg() && reconciled == 1)
            mx::ui::test::RenderToPng(w->m_hWnd, (out + "/reconcile.png").c_str());
        static_cast<CDialog*>(w)->EndDialog(IDOK);
    });
    // The close window: start, then undo, as the test says.
    std::vector<UINT> presses;
    mx::ui::test::SetDialogScript(IDD_ASSETS_CLOSE, [&](CWnd* w) {
        if (!Pg())
            mx::ui::test::RenderToPng(w->m_hWnd, (out + "/close.png").c_str());
        for (UINT id : presses)
            w->SendMessage(WM_COMMAND, id, 0);
        static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
    });
    Run(run, [&](CAssetsMainDlg& d) {
        EXPECT_TRUE(Click(d, ID_ASSETS_RECONCILE, {}).empty());
        EXPECT_EQ(1, reconciled);
        EXPECT_EQ("结果：不平衡", verdict);
        presses = {IDOK};
        EXPECT_EQ(std::vector<std::string>{"本月计提折旧未完成，不能进行此项操作！"},
                  Click(d, ID_ASSETS_CLOSE_MONTH, {IDOK}));
        EXPECT_EQ(2u, Click(d, ID_ASSETS_DEPRECIATE, {IDYES, IDOK}).size());
        // Not balanced, but allowed: the reconciliation opens and the close goes on.
        EXPECT_EQ(std::vector<std::string>{"固定资产结账成功！"}, Click(d, ID_ASSETS_CLOSE_MONTH, {IDOK}));
        EXPECT_EQ(2, reconciled);
        EXPECT_EQ("1", set.Cell("SELECT bMonth5 FROM AS_Conclude"));
        presses = {IDC_CLOSE_UNDO};
        EXPECT_EQ(std::vector<std::string>{"撤销固定资产结账成功！"}, Click(d, ID_ASSETS_CLOSE_MONTH, {IDOK}));
        EXPECT_EQ("0", set.Cell("SELECT bMonth5 FROM AS_Conclude"));
    });
    EXPECT_TRUE(run.open);
}

DBTEST_ENGINES(MonthEndPanel);

}  // namespace
