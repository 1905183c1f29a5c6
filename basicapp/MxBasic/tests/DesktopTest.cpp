// Guards against a basic-data desktop that picks the wrong start mode, keeps
// a session nobody can work in (no hand-over row, no operator, no year, a
// refused registration) or leaves its registration behind, opens a window
// without its right or refuses one with it, opens exchange rates without
// foreign currency, skips the category wizard of an empty category table,
// or misplaces its images.
#include <map>

#include "CertificSortSheet.h"
#include "Help.h"
#include "PropertySheet.h"
#include "MxBasicCommands.h"
#include "MxBasicTestFixture.h"

namespace {

using namespace basictest;

constexpr char kRefused[] = "你没有此项操作的权限.\n   请与财务主管联系.";
constexpr char kNoForeign[] =
    "该帐套没有设置外币核算,请到“帐套管理”->“帐套参数调整”中设置完后再使用该功能!";

// The window each command opens (its template id).
const std::map<UINT, UINT> kWindows = {
    {ID_MXBASIC_PARAM, 582},
    {ID_MXBASIC_BURSAR, 124},
    {ID_MXBASIC_EXCHANGE, 126},
    {ID_MXBASIC_SIGN, 983},
    {ID_MXBASIC_SETTLE, 1034},
    {ID_MXBASIC_DEPT, 531},
    {ID_MXBASIC_PERSON, 501},
    {ID_MXBASIC_UNIT, 701},
    {ID_MXBASIC_PROJECT, 550},
    {ID_MXBASIC_IOCASH, 134},
    {ID_MXBASIC_ABOUT, 1001},
};

// Points at the image of a command (command image or sub-image) and clicks
// its centre, as a user does.
void ClickImage(CMxBasicDlg& d, UINT nCommand)
{
    for (int set = 0; set < 2; ++set) {
        _RCII** images = set ? d.m_ppSubImage : d.m_ppCmdImage;
        const int n = set ? d.m_nSubCount : d.m_nCmdCount;
        for (int i = 0; i < n; ++i)
            if (images[i]->nCommand == nCommand) {
                const int x = images[i]->x + images[i]->cx / 2, y = images[i]->y + images[i]->cy / 2;
                d.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
                mx::ui::test::MouseClick(d.m_hWnd, x, y);
                return;
            }
    }
    ADD_FAILURE() << "no image for command " << nCommand;
}

// Records the windows that open and closes each at once.
struct COpened
{
    std::map<UINT, int> count;
    COpened()
    {
        for (const auto& [cmd, idd] : kWindows) {
            const UINT id = idd;
            mx::ui::test::SetDialogScript(id, [this, id](CWnd* w) {
                ++count[id];
                static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
            });
        }
    }
    int Of(UINT nCommand) { return count[kWindows.at(nCommand)]; }
};

class MxBasicOnEngine : public MxBasicTest, public ::testing::WithParamInterface<localsql::EngineKind>
{
protected:
    static bool Pg() { return GetParam() == localsql::EngineKind::Postgres; }
};

struct StartCase
{
    const char* what;
    const char* value;  // MXBASICVER; nullptr: unset
    LONG lUserId;       // the login's operator; 0: cancelled
    const char* date;
    std::function<bool(basetest::CAccountSet&)> prepare;
    int exit;
    const char* mode;
    const char* box;  // the one box shown; nullptr: none
    bool login;
    bool open;
};

TEST_P(MxBasicOnEngine, StartModesAndTheirStops)
{
    if (Pg())
        DBTEST_NEED_POSTGRES();
    const char* pw = logintest::kSupervisorPassword;
    const char* const noSet = "找不到指定的帐套信息！";
    const StartCase cases[] = {
        {"own login", nullptr, 1, "2003-05-10", nullptr, 0, "-ERPSINGLE", nullptr, true, true},
        {"launcher's value in lower case", "____erpconsole", 1, "2003-05-10", nullptr, 0, "-ERPSINGLE", nullptr, true,
         true},
        {"launcher's value with a blank", "____ERPCONSOLE ", 1, "2003-05-10", nullptr, 0, "-ERPSINGLE", nullptr, true,
         true},
        {"launcher hand-over", MXBASIC_CONSOLE_VALUE, 1, "", [](auto& s) { return AddLauncherRow(s, 1); }, 0,
         "-ERPCONSOLE", nullptr, false, true},
        {"login cancelled", nullptr, 0, "", nullptr, 21, "-ERPSINGLE", nullptr, true, false},
        {"no hand-over row for the tag", MXBASIC_CONSOLE_VALUE, 1, "",
         [](auto& s) { return AddLauncherRow(s, 1) && ::SetEnvironmentVariable(mxbase::kMachineVariable, "OTHER 0x2") != FALSE; },
         21, "-ERPCONSOLE", noSet, false, false},
        {"launcher's row without a token", MXBASIC_CONSOLE_VALUE, 1, "",
         [](auto& s) { return AddLauncherRow(s, 1, false); }, 21, "-ERPCONSOLE", noSet, false, false},
        {"launcher's token spent already", MXBASIC_CONSOLE_VALUE, 1, "",
         [](auto& s) { return AddLauncherRow(s, 1, false) && logintest::PutLauncherToken(1, 1, true); }, 21,
         "-ERPCONSOLE", noSet, false, false},
        {"no right to the module", MXBASIC_CONSOLE_VALUE, 3, "",
         [](auto& s) {
             // Operator 3's clear-text password would let nobody log in.
             const std::string empty = MxHashPassword("").GetString();
             return s.Settings().Exec("UPDATE Users SET sPassWord = '" + empty + "' WHERE lUserId = 3") == 0 &&
                    AddLauncherRow(s, 3);
         },
         0, "-ERPCONSOLE", "你没有进入此模块的权限，请和帐套主管联系！", false, false},
        {"registration failing", nullptr, 1, "2003-05-10", [](auto& s) { return s.Settings().Exec("DROP TABLE _Log") == 0; },
         0, "-ERPSINGLE", "注册模块信息失败！", true, false},
        {"operator row missing", MXBASIC_CONSOLE_VALUE, 1, "",
         [](auto& s) { return AddLauncherRow(s, 1) && s.Settings().Exec("DELETE FROM Users WHERE lUserId = 1") == 0; },
         21, "-ERPCONSOLE", noSet, false, false},
        {"year not opened", nullptr, 1, "2004-05-10", nullptr, 21, "-ERPSINGLE", noSet, true, false},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        basetest::CAccountSet set;
        ASSERT_TRUE(MakeSet(set, Pg()));
        ::SetEnvironmentVariable(MXBASIC_MODE_VARIABLE, c.value);
        ::SetEnvironmentVariable(mxbase::kMachineVariable, nullptr);
        if (c.prepare) {
            ASSERT_TRUE(c.prepare(set));
        }
        CRun run;
        ScriptLogin(run, c.lUserId, c.lUserId == 1 ? pw : "", c.date, c.lUserId != 0);
        MxBasicResetQuit();
        std::string rowDuringRun, title;
        Run(run, [&](CMxBasicDlg& d) {
            rowDuringRun = set.Settings().Cell("SELECT lUserId FROM RegisterModul WHERE lModulId = 1");
            title = WindowText(&d);
        });
        EXPECT_EQ(run.exit, c.exit);
        EXPECT_EQ(run.mode, c.mode);
        EXPECT_EQ(run.login, c.login);
        EXPECT_EQ(run.open, c.open);
        EXPECT_EQ(run.boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        if (c.open) {
            EXPECT_EQ(rowDuringRun, "1") << "registered as module 1 for the operator";
            EXPECT_EQ(title, std::string(MxGetVerName() + "基础设置"));
        }
        // Whatever happened, no session row of module 1 outlives the program.
        EXPECT_EQ(set.Settings().Cell("SELECT COUNT(*) FROM RegisterModul WHERE lModulId = 1"), "0");
    }
}

// Each right-checked command by the clerk: refused with the check's message
// while he lacks its right, its window opened once he holds it. The rights
// are granted in two halves, so that each run shows both.
TEST_P(MxBasicOnEngine, CommandsFollowTheirRights)
{
    if (Pg())
        DBTEST_NEED_POSTGRES();
    int n = 0;
    const CBasicCommand* rows = MxBasicCommands(n);
    for (int half = 0; half < 2; ++half) {
        SCOPED_TRACE(half);
        basetest::CAccountSet set;
        ASSERT_TRUE(MakeSet(set, Pg()));
        ASSERT_EQ(set.Year().ExecuteSQL("UPDATE zAccountM SET bForeign = 1"), 0);
        std::vector<int> granted;
        for (int i = 0; i < n; ++i)
            if (rows[i].nRight && rows[i].nRight % 2 == half)
                granted.push_back(rows[i].nRight);
        ASSERT_TRUE(Grant(set, granted));
        CRun run;
        ScriptLogin(run, logintest::kClerk, "", "2003-05-10");
        std::map<UINT, std::pair<int, size_t>> seen;  // command: windows opened, boxes before
        Run(run, [&](CMxBasicDlg& d) {
            COpened opened;
            for (int i = 0; i < n; ++i) {
                if (!rows[i].nRight)
                    continue;
                mx::CMessageBoxResponder boxes([](const CString&) {});
                boxes.Push(IDOK);
                ClickImage(d, rows[i].nCommand);
                seen[rows[i].nCommand] = {opened.Of(rows[i].nCommand), boxes.Boxes().size()};
                const bool held = rows[i].nRight % 2 == half;
                EXPECT_EQ(opened.Of(rows[i].nCommand), held ? 1 : 0) << rows[i].nCommand;
                if (!held) {
                    ASSERT_EQ(boxes.Boxes().size(), 1u) << rows[i].nCommand;
                    EXPECT_EQ(std::string(boxes.Boxes()[0].text), kRefused);
                } else {
                    EXPECT_TRUE(boxes.Boxes().empty()) << rows[i].nCommand;
                }
            }
        });
        EXPECT_TRUE(run.open);
        EXPECT_EQ(seen.size(), 9u);
        // Each granted command's use was logged and closed.
        EXPECT_EQ(set.Settings().Cell("SELECT COUNT(*) FROM _Log WHERE lModuleId = 1 AND dtOut IS NOT NULL AND lAuthId <> " +
                                      std::to_string(mqcw::SetRightId(mqcw::kModuleBasic, -1))),
                  std::to_string(granted.size()));
    }
}

DBTEST_ENGINES(MxBasicOnEngine);

// The supervisor's desktop: the image sets and their places, the picture,
// exchange rates refused without foreign currency, the category wizard on an
// empty category table (cancelled: nothing; finished: the window), the
// commands without a right, help, the glyphs.
TEST_F(MxBasicTest, SupervisorDesktop)
{
    basetest::CAccountSet set;
    ASSERT_TRUE(MakeSet(set, false));
    ASSERT_EQ(set.Year().ExecuteSQL("UPDATE zAccountM SET bForeign = 0"), 0);
    ASSERT_EQ(set.Year().ExecuteSQL("DELETE FROM Sign"), 0);
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-05-10");
    Run(run, [&](CMxBasicDlg& d) {
        using namespace mx::ui::test;
        EXPECT_EQ(d.m_nCmdCount, 5);
        EXPECT_EQ(d.m_nSubCount, 8);
        CRect rc;
        d.GetWindowRect(&rc);
        EXPECT_EQ(rc, CRect(0, 0, 1024, 768 - 26));
        CRect close;
        d.GetDlgItem(IDC_MXBASIC_CLOSE)->GetWindowRect(&close);
        EXPECT_EQ(close, CRect(1024 - 28, 8, 1024 - 13, 22));
        // 参数设置 at (580, 412) of the design: x = 1024*580/1024 + 224, y = 742*412/768 + 168.
        EXPECT_EQ(CPoint(d.m_ppCmdImage[0]->x, d.m_ppCmdImage[0]->y), CPoint(580 + 224, 398 + 168));
        const _RCII* param = d.m_ppCmdImage[0];
        d.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(param->x + 20, param->y + 10));
        mx::ui::PumpMessages();
        // The picture lands beside the program's other output, where the
        // suite's readers look for it.
        const char* out = std::getenv("MX_TEST_OUT");
        EXPECT_TRUE(RenderToPng(d.m_hWnd, out ? (std::string(out) + "/Desktop.png").c_str() : OutPath("Desktop.png").c_str()));

        COpened opened;
        {
            mx::CMessageBoxResponder boxes([](const CString&) {});
            boxes.Push(IDOK);
            ClickImage(d, ID_MXBASIC_EXCHANGE);
            EXPECT_EQ(opened.Of(ID_MXBASIC_EXCHANGE), 0);
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(std::string(boxes.Boxes()[0].text), kNoForeign);
        }
        int wizard = 0;
        bool finish = false;
        SetDialogScript("CCertificSortSheet", [&](CWnd* s) {
            ++wizard;
            Click(::GetDlgItem(static_cast<CCertificSortSheet*>(s)->m_page1.m_hWnd, CCertificSortPage1::IDC_SINGLE));
            Click(::GetDlgItem(s->m_hWnd, finish ? ID_WIZFINISH : IDCANCEL));
        });
        ClickImage(d, ID_MXBASIC_SIGN);
        EXPECT_EQ(wizard, 1);
        EXPECT_EQ(opened.Of(ID_MXBASIC_SIGN), 0) << "a wizard not finished opens nothing";
        finish = true;
        ClickImage(d, ID_MXBASIC_SIGN);
        EXPECT_EQ(wizard, 2);
        EXPECT_EQ(opened.Of(ID_MXBASIC_SIGN), 1);
        EXPECT_NE(set.Cell("SELECT COUNT(*) FROM Sign"), "0");
        ClickImage(d, ID_MXBASIC_SIGN);
        EXPECT_EQ(wizard, 2) << "with categories the window opens directly";
        EXPECT_EQ(opened.Of(ID_MXBASIC_SIGN), 2);

        ClickImage(d, ID_MXBASIC_IOCASH);
        EXPECT_EQ(opened.Of(ID_MXBASIC_IOCASH), 1);
        ClickImage(d, ID_MXBASIC_ABOUT);
        EXPECT_EQ(opened.Of(ID_MXBASIC_ABOUT), 1);
        ClickImage(d, ID_MXBASIC_HELP);
        EXPECT_NE(HelpWindow(), nullptr);
        ::WinHelp(nullptr, nullptr, HELP_QUIT, 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MXBASIC_MIN, STN_CLICKED),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_MXBASIC_MIN)->m_hWnd));
        EXPECT_TRUE(d.IsIconic());
        d.SendMessage(WM_SYSCOMMAND, SC_RESTORE);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MXBASIC_CLOSE, STN_CLICKED),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_MXBASIC_CLOSE)->m_hWnd));
        EXPECT_FALSE(d.ContinueModal()) << "the close glyph ends the desktop";
    });
    EXPECT_EQ(run.exit, 0);
    EXPECT_TRUE(run.open);
    EXPECT_EQ(set.Settings().Cell("SELECT COUNT(*) FROM RegisterModul WHERE lModulId = 1"), "0");
}

}  // namespace
