// Guards against panel commands that open without their right or refuse
// with it, checks that let a closed month, an earlier card date or a later
// depreciation date through (or pass when their query fails), options that
// store levels with a gap, a parent default account or reconciliation codes
// while reconciliation is off, a failed options write reported as success,
// and a re-initialisation that changes anything before its Finish.
#include "AssetsTestFixture.h"

#include "AssetsCardDlg.h"
#include "AssetsChangeDlg.h"
#include "AssetsGuards.h"
#include "AssetsOptionsDlg.h"
#include "AssetsPanels.h"
#include "AssetsPickers.h"
#include "AssetsReportIds.h"
#include "AssetsResource.h"
#include "AssetsDeptSubjectDlg.h"
#include "AssetsTypeDlg.h"

#include <map>

namespace {

using namespace assetstest;


// One row ties a picture in a panel to the right it needs. The desktop test clicks nDesktop to
// open nPanel, then nCommand inside it, and compares the outcome with whether nRight was granted.
struct PanelCommand
{
    UINT nDesktop;  // the desktop command of the panel
    UINT nPanel;    // the panel's template
    UINT nCommand;
    // The parity of this number decides in which of the two passes the clerk holds the right, so a
    // new row is tested both ways without further code.
    int nRight;
};

// Right 9 stands here twice, for the first change command and the one seven ids later. Some rows
// also share a window: both card commands open IDD_ASSETS_CARD and both change commands
// IDD_ASSETS_CHANGE. The test below therefore removes duplicate rights and compares window counts
// before and after a click. A new row whose command opens a window also needs an entry in the
// windows map, or only its message boxes are checked.
const PanelCommand kRightful[] = {
    {ID_ASSETS_BASE, IDD_ASSETS_PANEL_BASE, ID_ASSETS_TYPES, 1},
    {ID_ASSETS_BASE, IDD_ASSETS_PANEL_BASE, ID_ASSETS_ORIGINS, 2},
    {ID_ASSETS_BASE, IDD_ASSETS_PANEL_BASE, ID_ASSETS_STATUSES, 4},
    {ID_ASSETS_BASE, IDD_ASSETS_PANEL_BASE, ID_ASSETS_DEPTACCOUNTS, 5},
    {ID_ASSETS_CARDS, IDD_ASSETS_PANEL_CARDS, ID_ASSETS_ORIGINAL_CARD, 6},
    {ID_ASSETS_CARDS, IDD_ASSETS_PANEL_CARDS, ID_ASSETS_ADD, 7},
    {ID_ASSETS_CARDS, IDD_ASSETS_PANEL_CARDS, ID_ASSETS_REDUCE, 8},
    {ID_ASSETS_CARDS, IDD_ASSETS_PANEL_CARDS, ID_ASSETS_CHANGE_FIRST, 9},
    {ID_ASSETS_CARDS, IDD_ASSETS_PANEL_CARDS, ID_ASSETS_CHANGE_FIRST + 7, 9},
    {ID_ASSETS_PARAMS, IDD_ASSETS_PANEL_PARAMS, ID_ASSETS_OPTIONS, 11},
    {ID_ASSETS_REPORTS, IDD_ASSETS_PANEL_REPORTS, ID_ASSETS_LEDGER, 18},
    {ID_ASSETS_REPORTS, IDD_ASSETS_PANEL_REPORTS, ID_ASSETS_DETAIL, 19},
    {ID_ASSETS_REPORTS, IDD_ASSETS_PANEL_REPORTS, ID_ASSETS_STATISTICS, 20},
    {ID_ASSETS_REPORTS, IDD_ASSETS_PANEL_REPORTS, ID_ASSETS_DEPRLIST, 21},
    {ID_ASSETS_REPORTS, IDD_ASSETS_PANEL_REPORTS, ID_ASSETS_DEPRDETAIL, 22},
    {ID_ASSETS_REPORTS, IDD_ASSETS_PANEL_REPORTS, ID_ASSETS_DEPRALLOC, 23},
};

// The engine is the test parameter, so each body below is written once and passes Pg() to MakeSet
// to get its account set on the engine under test.
class PanelsOnEngine : public AssetsTest, public ::testing::WithParamInterface<localsql::EngineKind>
{
protected:
    static bool Pg() { return GetParam() == localsql::EngineKind::Postgres; }
    void SetUp() override
    {
        AssetsTest::SetUp();
        if (Pg())
            DBTEST_NEED_POSTGRES();
    }
};

// The clerk holds every other right: each command from the desktop refuses
// with the base module's text without it and passes its right with it (the
// options dialog opens). The depreciation list of May lies before the login.
TEST_P(PanelsOnEngine, EveryCommandFromTheDesktopFollowsItsRight)
{
    // Pass 0 grants the even rights (2, 4, 6, 8, 18, 20, 22) and pass 1 the odd ones (1, 5, 7, 9,
    // 11, 19, 21, 23). Over both passes each command is seen once refused and once allowed, and a
    // command that asks for a neighbouring right of the other parity is caught.
    for (int half = 0; half < 2; ++half) {
        SCOPED_TRACE(half);
        // A new set in each pass keeps the rights granted in the first from carrying over into the
        // second.
        basetest::CAccountSet set;
        ASSERT_TRUE(MakeSet(set, Pg()));
        ASSERT_TRUE(SetUpBook(set, 1, 4));
        // With a list dated after the login of 10 May, GuardDepreciationDate would return a
        // refusal, as the checks test below shows for the 20th. Dated the 1st, it lets the
        // commands through and the right alone decides.
        ASSERT_EQ(0, set.Year().ExecuteSQL("INSERT INTO AS_DeprList VALUES (5, '2003-05-01')"));
        std::vector<int> granted;
        for (const PanelCommand& c : kRightful)
            if (c.nRight % 2 == half)
                granted.push_back(c.nRight);
        // std::unique drops only equal neighbours, so the sort has to come first; in the odd pass
        // it reduces the two 9s to one.
        std::sort(granted.begin(), granted.end());
        granted.erase(std::unique(granted.begin(), granted.end()), granted.end());
        ASSERT_TRUE(Grant(set, granted));
        CRun run;
        ScriptLogin(run, logintest::kClerk, {"2003-05-10"});
        // The windows the commands open so far, each closed at once.
        const std::map<UINT, UINT> windows = {{ID_ASSETS_OPTIONS, IDD_ASSETS_OPTIONS},
                                              {ID_ASSETS_ORIGINAL_CARD, IDD_ASSETS_CARD},
                                              {ID_ASSETS_ADD, IDD_ASSETS_CARD},
                                              {ID_ASSETS_REDUCE, IDD_ASSETS_REDUCE},
                                              {ID_ASSETS_CHANGE_FIRST, IDD_ASSETS_CHANGE},
                                              {ID_ASSETS_CHANGE_FIRST + 7, IDD_ASSETS_CHANGE},
                                              {ID_ASSETS_TYPES, IDD_ASSETS_TYPE},
                                              {ID_ASSETS_ORIGINS, IDD_ASSETS_ORIGIN},
                                              {ID_ASSETS_STATUSES, IDD_ASSETS_STATUS},
                                              {ID_ASSETS_DEPTACCOUNTS, IDD_ASSETS_DEPTSUBJECT},
                                              {ID_ASSETS_LEDGER, IDD_ASSETS_LEDGER},
                                              {ID_ASSETS_STATISTICS, IDD_STATISTICS_QUERY},
                                              {ID_ASSETS_DEPRLIST, IDD_ASSETS_DEPRLIST},
                                              {ID_ASSETS_DEPRALLOC, IDD_ASSETS_DEPRALLOC},
                                              {ID_ASSETS_DEPRDETAIL, IDD_ASSETS_DEPRDETAIL_QUERY},
                                              {ID_ASSETS_DETAIL, IDD_ASSETS_DETAIL_QUERY}};
        // Counted by window and not by command, because two commands can open the same one. The
        // scripts hold a reference to this map, so it must outlive the Run call.
        std::map<UINT, int> opened;
        for (const auto& [command, idd] : windows) {
            // A plain copy, because a lambda cannot portably capture a structured binding before
            // C++20. It is captured by value since the script runs long after this loop has ended.
            const UINT id = idd;
            mx::ui::test::SetDialogScript(id, [&opened, id](CWnd* w) {
                ++opened[id];
                static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
            });
        }
        Run(run, [&](CAssetsMainDlg& d) {
            for (const PanelCommand& c : kRightful) {
                SCOPED_TRACE(c.nCommand);
                const auto window = windows.find(c.nCommand);
                // The window may already have been opened by an earlier row, such as the
                // original-card command before the add command, so only the increase over this
                // count says anything about the current click.
                const int before = window == windows.end() ? 0 : opened[window->second];
                std::vector<std::string> shown;
                // Set anew for each row, since the script refers to this row's command and its
                // list of texts. It must be in place before the desktop click below, which opens
                // the panel and returns only after the script has ended it.
                mx::ui::test::SetDialogScript(c.nPanel, [&](CWnd* w) {
                    mx::CMessageBoxResponder boxes([](const CString&) {});
                    // One answer is ready for the refusal box. When the right is held no box
                    // should come up, and the answer stays unused.
                    boxes.Push(IDOK);
                    ClickImage(*static_cast<CImgDlg*>(w), c.nCommand);
                    for (const auto& b : boxes.Boxes())
                        shown.push_back(b.text.GetString());
                    static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
                });
                ClickImage(d, c.nDesktop);
                const bool held = c.nRight % 2 == half;
                // A held right must produce no box at all, so a command that passes the right
                // check but is stopped by another check fails here too.
                EXPECT_EQ(held ? std::vector<std::string>{} : std::vector<std::string>{kRefused}, shown);
                if (window != windows.end()) {
                    // The second half of the proof: a refused command must not open its window
                    // after the message, and an allowed one must open it exactly once.
                    EXPECT_EQ(before + (held ? 1 : 0), opened[window->second]);
                }
            }
        });
        EXPECT_TRUE(run.open);
        EXPECT_EQ(0, run.exit);
    }
}

// A desktop panel command before the book is set up refuses, the parameter
// panel opens all the same; pictures of the desktop and the four panels.
TEST_P(PanelsOnEngine, PanelsNeedTheBookAndShowTheirImages)
{
    basetest::CAccountSet set;
    ASSERT_TRUE(MakeSet(set, Pg()));
    ASSERT_TRUE(SetUpBook(set, 1, 0));
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, {"2003-01-10"});
    const std::string out = mx::ui::test::OutputFolder();
    Run(run, [&](CAssetsMainDlg& d) {
        // Pictures are drawn on one engine only; the other would write the same file names again.
        if (!Pg())
            mx::ui::test::RenderToPng(d.m_hWnd, (out + "/desktop.png").c_str());
        // The first-use wizard has drawn its step pictures in this program
        // before (they once took the parameter panel's background and its
        // 选项 picture, and the panel opened as a sliver).
        {
            // Building and destroying the sheet is enough to repeat the situation; it is never
            // shown. The inner block ends its life before the first panel opens.
            CSetupAssetsSheet wizard("固定资产初始化向导", nullptr, 0, false);
        }
        const struct
        {
            UINT desktop, panel;
            const char* name;
        } panels[] = {{ID_ASSETS_BASE, IDD_ASSETS_PANEL_BASE, "panel-base"},
                      {ID_ASSETS_CARDS, IDD_ASSETS_PANEL_CARDS, "panel-cards"},
                      {ID_ASSETS_REPORTS, IDD_ASSETS_PANEL_REPORTS, "panel-reports"},
                      {ID_ASSETS_PARAMS, IDD_ASSETS_PANEL_PARAMS, "panel-params"}};
        for (const auto& p : panels) {
            int opened = 0;
            CRect where;
            // The rectangle has to be read while the panel is still open, before EndDialog, so it
            // is kept in a variable outside the script for the checks after the click.
            mx::ui::test::SetDialogScript(p.panel, [&](CWnd* w) {
                ++opened;
                w->GetWindowRect(&where);
                if (!Pg())
                    mx::ui::test::RenderToPng(w->m_hWnd, (out + "/" + p.name + ".png").c_str());
                static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
            });
            ClickImage(d, p.desktop);
            EXPECT_EQ(1, opened) << p.name;
            EXPECT_EQ(606, where.Width()) << p.name;
            // The lower bound catches a panel that opens but has collapsed to a strip because its
            // background picture is missing.
            EXPECT_GT(where.Height(), 300) << p.name;
            // The report panel stays at the top-left corner.
            EXPECT_EQ(p.panel == IDD_ASSETS_PANEL_REPORTS, where.left == 0 && where.top == 0) << p.name;
        }
        // The parameter row stays and only its start date becomes unreadable. The desktop is
        // already running, so the refusal expected below shows that the panel command looks at the
        // row when clicked and does not rely on what held at login.
        ASSERT_EQ(0, set.Year().ExecuteSQL("UPDATE AS_AccInfo SET dStartDate = 'kein Datum'"));
        mx::CMessageBoxResponder boxes([](const CString&) {});
        boxes.Push(IDOK);
        int opened = 0;
        mx::ui::test::SetDialogScript(IDD_ASSETS_PANEL_BASE, [&](CWnd* w) {
            ++opened;
            static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
        });
        ClickImage(d, ID_ASSETS_BASE);
        // The message alone would not be enough: the panel must also stay shut.
        EXPECT_EQ(0, opened);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_STREQ("请先初始化固定资产帐套！", boxes.Boxes()[0].text.GetString());
    });
    EXPECT_TRUE(run.open);
}

// The checks over the test set's cards (entered 2003-03-15; the first
// depreciated in months 3 to 10, the second in 1 to 7).
TEST_P(PanelsOnEngine, ChecksRefuseClosedMonthsEarlierDatesAndFailedReads)
{
    basetest::CAccountSet set;
    ASSERT_TRUE(MakeSet(set, Pg()));
    ASSERT_TRUE(SetUpBook(set, 1, 4));
    // The two lists separate the conditions of the depreciation check. On 10 May the list of the
    // 20th is later and a card has depreciation in month 5, so it refuses. On 20 May the dates are
    // equal and it passes. On 10 November the list of the 30th is later, but neither card is
    // depreciated in month 11, so it passes.
    ASSERT_EQ(0, set.Year().ExecuteSQL("INSERT INTO AS_DeprList VALUES (5, '2003-05-20')"));
    ASSERT_EQ(0, set.Year().ExecuteSQL("INSERT INTO AS_DeprList VALUES (11, '2003-11-30')"));
    ASSERT_TRUE(set.LogIn());
    const char* closed = "本月已经结账，不能进行固定资产减少！";
    // A format string: the guard puts in the month and then the day of the later card, here 3 and
    // 15. A changed text must keep both %d in this order.
    const char* order = "您在%d月%d日曾经录入卡片，为了保证卡片序时，不能在该日期之前录入！";
    struct Case
    {
        const char* what;
        int month, day;
        // The guards take different arguments, so each row wraps its own in a lambda without
        // captures, which converts to this common pointer type; unused texts are left unnamed.
        CString (*guard)(const char* closed, const char* order);
        const char* want;
        // A statement run before the guard, or nullptr. The rows that drop a table stand last
        // because nothing brings the table back within the test, and a later row that needs it
        // would get the read error.
        const char* prepare;
    } const cases[] = {
        {"closed month", 4, 30, [](const char* c, const char*) { return assets::GuardMonthOpen(c); }, closed, nullptr},
        {"open month", 5, 10, [](const char* c, const char*) { return assets::GuardMonthOpen(c); }, "", nullptr},
        {"card a day later", 3, 14, [](const char*, const char* o) { return assets::GuardCardOrder(o); },
         "您在3月15日曾经录入卡片，为了保证卡片序时，不能在该日期之前录入！", nullptr},
        {"card on the login date", 3, 15, [](const char*, const char* o) { return assets::GuardCardOrder(o); }, "",
         nullptr},
        {"depreciated, list dated later", 5, 10, [](const char*, const char*) { return assets::GuardDepreciationDate(); },
         "不能在折旧日期(2003-05-20)之前进行固定资产减少！", nullptr},
        {"depreciated, list dated the same day", 5, 20,
         [](const char*, const char*) { return assets::GuardDepreciationDate(); }, "", nullptr},
        {"no depreciation this month, list dated later", 11, 10,
         [](const char*, const char*) { return assets::GuardDepreciationDate(); }, "", nullptr},
        {"initialised", 5, 10, [](const char*, const char*) { return assets::GuardInitialised(); }, "", nullptr},
        {"failing month query", 5, 10, [](const char* c, const char*) { return assets::GuardMonthOpen(c); },
         "数据库读取错误！", "DROP TABLE AS_Conclude"},
        {"failing card query", 5, 10, [](const char*, const char* o) { return assets::GuardCardOrder(o); },
         "数据库读取错误！", "DROP TABLE AS_Cards"},
        {"failing list query", 5, 10, [](const char*, const char*) { return assets::GuardDepreciationDate(); },
         "数据库读取错误！", "DROP TABLE AS_DeprList"},
        {"failing parameter query", 5, 10, [](const char*, const char*) { return assets::GuardInitialised(); },
         "数据库读取错误！", "DROP TABLE AS_AccInfo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.prepare) {
            ASSERT_EQ(0, g_pDB->QRYExecuteSQL(c.prepare));
        }
        // The login date is moved by writing the global directly, month and day only; the year
        // stays as LogIn left it. This must follow LogIn, which would otherwise be free to set its
        // own date over it.
        g_tmLogonTime.wMonth = static_cast<WORD>(c.month);
        g_tmLogonTime.wDay = static_cast<WORD>(c.day);
        // An empty string means that the guard lets the action through. The failing rows demand a
        // text, so a guard that took a failed query for "nothing found" would be caught.
        EXPECT_STREQ(c.want, c.guard(closed, order).GetString());
    }
    set.LogOut();
}

// Re-initialisation: a No to either question changes nothing, Cancel in the
// wizard keeps everything, Finish replaces the book's rows (cards too) and
// keeps the base data.
TEST_P(PanelsOnEngine, ReinitialisationReplacesTheBookOnlyOnFinish)
{
    struct Case
    {
        const char* what;
        std::vector<int> answers;
        bool wizard;
        bool finish;
    } const cases[] = {
        {"No to the first question", {IDNO}, false, false},
        {"No to the second question", {IDYES, IDNO}, false, false},
        {"Cancel in the wizard", {IDYES, IDYES}, true, false},
        {"Finish", {IDYES, IDYES}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        basetest::CAccountSet set;
        ASSERT_TRUE(MakeSet(set, Pg()));
        ASSERT_TRUE(SetUpBook(set, 1, 4));
        // This row stands for the base data. It is read back at the end of each case, Finish
        // included, to show that replacing the book leaves the asset types alone.
        ASSERT_EQ(0, set.Year().ExecuteSQL("INSERT INTO AS_AssetTypes (sID, sNum, sName, sParentID, sParentNum) VALUES "
                                           "('2', '01', '房屋', '1', '')"));
        // Taken before the program starts, as the number that must still be there when the user
        // declines or cancels.
        const std::string cards = set.Cell("SELECT COUNT(*) FROM AS_Cards");
        CRun run;
        ScriptLogin(run, logintest::kSupervisor, {"2003-05-10"});
        CWizardAnswers answers;
        // 0 lets the wizard run through to Finish. The two cases with a No also get 1, but there
        // the wizard is not expected to open.
        answers.cancelAt = c.finish ? 0 : 1;
        answers.onPage = [](CSetupAssetsSheet& sheet, int step) {
            using namespace mx::ui::test;
            // A choice that differs from the stored period of 1. Finding 3 in iDeprSendPeriod
            // afterwards proves that the wizard's row was written and not the old one kept.
            if (step == 2)
                SelectItem(::GetDlgItem(sheet.m_page2.m_hWnd, IDC_SA_PERIOD), 2);  // 3 months
            if (step == 4)
                Click(::GetDlgItem(sheet.m_page4.m_hWnd, IDC_SA_RECONCILE));  // off
        };
        ScriptWizard(run, answers);
        Run(
            run,
            [&](CAssetsMainDlg& d) {
                mx::ui::test::SetDialogScript(IDD_ASSETS_PANEL_PARAMS, [&](CWnd* w) {
                    ClickImage(*static_cast<CImgDlg*>(w), ID_ASSETS_REINIT);
                    // The panel may already be gone when the command returns, so it is ended here
                    // only if its window still exists.
                    if (::IsWindow(w->m_hWnd))
                        static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
                });
                ClickImage(d, ID_ASSETS_PARAMS);
            },
            c.answers);
        EXPECT_EQ(c.wizard, run.wizard);
        EXPECT_EQ(0, run.exit) << "the program goes on";
        EXPECT_TRUE(run.open);
        // One row on every path: Finish must replace the old row and not add a second, and a
        // cancelled run must not leave the table empty.
        EXPECT_EQ("1", set.Cell("SELECT COUNT(*) FROM AS_AccInfo"));
        EXPECT_EQ("1", set.Cell("SELECT COUNT(*) FROM AS_Conclude"));
        EXPECT_EQ(c.finish ? "3" : "1", set.Cell("SELECT iDeprSendPeriod FROM AS_AccInfo"));
        // The book is set up with April closed. After Finish the new row has it open again, while
        // each abandoned run must leave the 1 in place.
        EXPECT_EQ(c.finish ? "0" : "1", set.Cell("SELECT bMonth4 FROM AS_Conclude"));
        EXPECT_EQ(c.finish ? "0" : cards, set.Cell("SELECT COUNT(*) FROM AS_Cards"));
        EXPECT_EQ(c.finish ? "2211" : "2112", set.Cell("SELECT sTypeNumType FROM AS_AccInfo"));
        EXPECT_EQ("房屋", set.Cell("SELECT sName FROM AS_AssetTypes WHERE sID = '2'")) << "base data stay";
    }
}

// The options dialog's OK over the shared checks; a refusal keeps it open
// and writes nothing, a failed write says so.
TEST_P(PanelsOnEngine, OptionsCheckAndWriteTheRow)
{
    struct Case
    {
        const char* what;
        // The digits of each level, as typed into the four fields. Empty fields are allowed only
        // at the end: 2, 2 and two blanks are stored as "22", while a blank before the 1 is a gap.
        // The sum is limited as well: 4 + 4 + 2 + 1 = 11 is over ten.
        const char* levels[4];
        const char* defaultAsset;
        bool reconcile;
        const char* box;   // nullptr: none, written
        const char* type;  // sTypeNumType after OK
        // 0 lets everything through, 1 fails the write itself and 2 the commit after it. Both must
        // be reported and leave the old levels in the row.
        int failAt = 0;    // the write's statement that fails
    } const cases[] = {
        {"levels with a gap", {"2", "", "1", ""}, "", true, "编码定义必须连续", "2112"},
        {"levels of eleven digits", {"4", "4", "2", "1"}, "", true, "编码长度必须在1~10之间", "2112"},
        {"two levels", {"2", "2", "", ""}, "", true, nullptr, "22"},
        {"parent default account", {"2", "2", "1", "1"}, "1405", true, "固定资产缺省入帐科目必须是末级科目！", "2112"},
        {"unknown default account", {"2", "2", "1", "1"}, "9999", true, "固定资产缺省入帐科目不正确！", "2112"},
        {"detail default account", {"2", "2", "1", "1"}, "140501", true, nullptr, "2211"},
        {"reconciliation off", {"2", "1", "1", "2"}, "", false, nullptr, "2112"},
        {"the write refused", {"2", "2", "", ""}, "", true, "保存固定资产参数失败：", "2112", 1},
        {"the commit refused", {"2", "2", "", ""}, "", true, "保存固定资产参数失败：", "2112", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        basetest::CAccountSet set;
        ASSERT_TRUE(MakeSet(set, Pg()));
        ASSERT_TRUE(SetUpBook(set, 1, 0));
        // Reconciliation starts switched on with both accounts filled, so that the case that
        // switches it off has codes and names to clear.
        ASSERT_EQ(0, set.Year().ExecuteSQL("UPDATE AS_AccInfo SET bAutoZW = 1, sFixedAssetsSubjectNum = '1002', "
                                           "sDeprTotalSubjectNum = '1122', sFixedAssetsSubjectName = '银行存款', "
                                           "sDeprTotalSubjectName = '应收账款'"));
        ASSERT_TRUE(set.LogIn());
        mx::CMessageBoxResponder boxes([](const CString&) {});
        // More answers than the single box a case may show: an unexpected extra box still gets an
        // answer and is then caught by the count below.
        for (int i = 0; i < 4; ++i)
            boxes.Push(IDOK);
        INT_PTR result = -1;
        mx::ui::test::SetDialogScript(IDD_ASSETS_OPTIONS, [&](CWnd* w) {
            using namespace mx::ui::test;
            auto& dlg = *static_cast<CAssetsOptionsDlg*>(w);
            CWnd& p1 = *dlg.Page(0);
            CWnd& p4 = *dlg.Page(3);
            // The click toggles the box, which starts ticked because bAutoZW was set to 1 above.
            if (!c.reconcile)
                Click(::GetDlgItem(p1.m_hWnd, IDC_SA_RECONCILE));
            if (*c.defaultAsset)
                TypeText(::GetDlgItem(p1.m_hWnd, IDC_OPT_DEFASSET), c.defaultAsset);
            // These ids are shared with the setup wizard, where IDC_SA_PERIOD is a list of
            // periods. On this page they are the four level fields in order, so the lookup must go
            // through this page's own window.
            const UINT levels[4] = {IDC_SA_DEPR, IDC_SA_PERIOD, IDC_SA_MAKEUP, IDC_SA_NEXT};
            // An emptied field as the user empties it: selected and deleted.
            for (int i = 0; i < 4; ++i) {
                TypeText(::GetDlgItem(p4.m_hWnd, levels[i]), c.levels[i]);
                if (!*c.levels[i])
                    PressKey(::GetDlgItem(p4.m_hWnd, levels[i]), VK_DELETE);
            }
            if (!Pg() && std::string(c.what) == "two levels")
                for (int t = 0; t < 4; ++t) {
                    SelectItem(dlg.m_tab.m_hWnd, t);
                    RenderToPng(w->m_hWnd, (OutputFolder() + "/options-page" + std::to_string(t + 1) + ".png").c_str());
                }
            Click(::GetDlgItem(w->m_hWnd, IDC_OPT_OK));
            // A refused or failed OK leaves the dialog running, and without this Cancel DoModal
            // would not return. That is why IDCANCEL below means that OK did not close the dialog.
            if (dlg.ContinueModal())
                Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
        });
        CAssetsOptionsDlg dlg;
        // Armed right before the dialog, so that statements of the setup and the login are not
        // counted. The setting is static and must be reset after DoModal, or it would reach into
        // the next case.
        CMqCwTrans::FailStatement(c.failAt);
        result = dlg.DoModal();
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ(c.box ? IDCANCEL : IDOK, result);
        if (c.box) {
            ASSERT_EQ(1u, boxes.Boxes().size());
            // Only the beginning is compared, because the text for a failed write ends in a colon
            // and may go on with details.
            EXPECT_EQ(0u, std::string(boxes.Boxes()[0].text.GetString()).find(c.box)) << boxes.Boxes()[0].text.GetString();
        } else {
            EXPECT_TRUE(boxes.Boxes().empty());
        }
        set.LogOut();
        // In the case with reconciliation off the levels typed are 2, 1, 1, 2, the same as those
        // stored before, so this line cannot show that anything was written; the check of the
        // cleared accounts does that.
        EXPECT_EQ(c.type, set.Cell("SELECT sTypeNumType FROM AS_AccInfo"));
        if (!c.box && !c.reconcile) {
            // The flag 0 followed by four empty fields, each closed by a bar. The fields must be
            // empty strings and not NULL, since one NULL turns the whole SQL concatenation into
            // NULL and the comparison fails.
            EXPECT_EQ("0|||||", set.Cell("SELECT bAutoZW || '|' || sFixedAssetsSubjectNum || '|' || "
                                         "sFixedAssetsSubjectName || '|' || sDeprTotalSubjectNum || '|' || "
                                         "sDeprTotalSubjectName || '|' FROM AS_AccInfo"));
        }
        // Only the code is typed; the dialog has to look up the account's name and store it with
        // the code.
        if (!c.box && std::string(c.defaultAsset) == "140501") {
            EXPECT_EQ("甲商品", set.Cell("SELECT sDefaultAssetSubjectName FROM AS_AccInfo"));
        }
    }
}

// The desktop's two corner pictures minimise it and close it.
TEST_P(PanelsOnEngine, TheCornerPicturesMinimiseAndCloseTheDesktop)
{
    basetest::CAccountSet set;
    ASSERT_TRUE(MakeSet(set, Pg()));
    ASSERT_TRUE(SetUpBook(set, 1, 0));
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, {"2003-01-10"});
    Run(run, [&](CAssetsMainDlg& d) {
        // Sends what a static control sends its parent when clicked: the notification in the high
        // word and the control's handle in the other parameter. SendMessage returns after the
        // handler has run, so the result can be checked on the next line.
        const auto click = [&d](UINT id) {
            d.SendMessage(WM_COMMAND, MAKEWPARAM(id, STN_CLICKED), reinterpret_cast<LPARAM>(d.GetDlgItem(id)->m_hWnd));
        };
        click(IDC_ASSETS_MIN);
        EXPECT_TRUE(d.IsIconic());
        d.SendMessage(WM_SYSCOMMAND, SC_RESTORE);
        EXPECT_FALSE(d.IsIconic());
        // Minimising must not end the dialog. Checked before the second click, so that the change
        // to false can only come from the close picture.
        EXPECT_TRUE(d.ContinueModal());
        click(IDC_ASSETS_CLOSE);
        EXPECT_FALSE(d.ContinueModal()) << "the close picture ends the desktop";
    });
    EXPECT_TRUE(run.open);
}

// Supplies the engines as parameters; a TEST_P suite that is not instantiated runs none of its
// tests.
DBTEST_ENGINES(PanelsOnEngine);

}  // namespace
