// Guards the new-account-set wizard against a page that lets a missing or
// duplicate value through, structures stored with gaps or out of range, a
// zero length kept while typing, presets that do not follow the trade, and a
// Finish that does not leave the set its pages described.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "ControlHost.h"
#include "ErpShellHooks.h"
#include "MqCwDB.h"
#include "MqCwRetry.h"
#include "MxClock.h"
#include "MxERPLogin.h"
#include "MxNetServerRegOp.h"
#include "MxRegistry.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "OleDispatchDriver.h"
#include "ModelDatabase.h"
#include "SetupAccountMSheet.h"
#include "SheetView.h"
#include "UiTestSupport.h"

using localsql::EngineKind;
using namespace mx::ui::test;

namespace {

void SetServerValue(const char* value)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\MxErp", 0, nullptr, 0,
                                            KEY_ALL_ACCESS, nullptr, &key, nullptr));
    if (value)
        RegSetValueEx(key, "DBSERVER", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                      static_cast<DWORD>(strlen(value) + 1));
    else
        RegDeleteValue(key, "DBSERVER");
    RegCloseKey(key);
}

class SetupWizardTest : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        SheetRegisterControlWindows();
        ASSERT_TRUE(m_set.Create(EngineKind::Sqlite, basetest::CAccountSet::GatewayFolder(), 2003, 1));
        basetest::CLogIn how;
        how.loadCache = false;
        std::string error;
        ASSERT_TRUE(m_set.LogIn(how, error)) << error;
        g_lpszMqZwDBName = nullptr;  // the set's year stays open under the test support
        ASSERT_EQ(8, OpenModelDatabaseByName(GetModelName().GetString()));
        SetServerValue("localhost");
    }
    void TearDown() override
    {
        CloseModelDatabase();
        CloseYearDatabase();
        m_set.LogOut();
        CUiTest::TearDown();
    }

    HWND Item(CWnd* page, UINT id) { return ::GetDlgItem(page->m_hWnd, static_cast<int>(id)); }

    // A cell of page 5's period calendar.
    static std::string CalendarText(CWnd* page, LONG row, LONG col)
    {
        IDispatch* d = mx::ui::GetControlDispatch(::GetDlgItem(page->m_hWnd, IDC_SETUP_SHEET));
        if (!d)
            return "?";
        static const BYTE params[] = VTS_I4 VTS_I4;
        COleDispatchDriver drv(d, FALSE);
        CString s;
        drv.InvokeHelper(281, DISPATCH_PROPERTYGET, VT_BSTR, &s, params, row, col);
        return s.GetString();
    }

    // Presses Next and answers the boxes it shows; the texts shown.
    std::vector<std::string> Next(CWnd* sheet, int boxes)
    {
        mx::CMessageBoxResponder r([](const CString& t) { ADD_FAILURE() << "unexpected box " << t.GetString(); });
        for (int i = 0; i < boxes; ++i)
            r.Push(IDOK);
        Click(::GetDlgItem(sheet->m_hWnd, ID_WIZNEXT));
        std::vector<std::string> texts;
        for (const auto& b : r.Boxes())
            texts.emplace_back(b.text.GetString());
        return texts;
    }

    basetest::CAccountSet m_set;
};

TEST_F(SetupWizardTest, PagesRefuseWhatTheyMustAndFinishMakesTheSet)
{
    CSetupAccountMSheet sheet("Wizard", nullptr, 0);
    SetDialogScript("CSetupAccountMSheet", [&](CWnd* d) {
        auto* s = static_cast<CSetupAccountMSheet*>(d);
        CWnd* p1 = &s->m_page1;
        CRect page1Rect;
        p1->GetWindowRect(&page1Rect);
        EXPECT_EQ("localhost", ItemText(p1, IDC_SETUP_PATH));
        // The heading of the page, bold Times New Roman.
        EXPECT_EQ(std::string("欢迎使用") + MxGetVerName().GetString(), ItemText(p1, IDC_SETUP_HEADING));
        LOGFONT heading{};
        if (CFont* f = CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessage(Item(p1, IDC_SETUP_HEADING), WM_GETFONT, 0, 0))))
            f->GetLogFont(&heading);
        EXPECT_STREQ("Times New Roman", heading.lfFaceName);
        EXPECT_EQ(FW_BOLD, heading.lfWeight);
        EXPECT_FALSE(::IsWindowEnabled(Item(p1, IDC_SETUP_PATH)));
        // Page 1: each missing or wrong value in turn, typed cumulatively.
        struct Step
        {
            UINT id;
            const char* text;
            const char* refusal;
        } page1[] = {
            {0, nullptr, "必须输入帐套号"},
            {IDC_SETUP_NUMBER, "T-1", "帐套号只能由字母和数字组成"},
            {IDC_SETUP_NUMBER, "001", "帐套号不能重复"},
            {IDC_SETUP_NUMBER, "T01", "必须输入帐套名称"},
            {IDC_SETUP_NAME, "甲公司", "帐套名称不能重复"},
            {IDC_SETUP_NAME, "测试帐套", "必须输入单位名称"},
            {IDC_SETUP_UNIT, "丁公司", "必须输入会计主管"},
            {IDC_SETUP_MASTER, "张主管", "请输入口令"},
            {IDC_SETUP_PASSWORD, "abc", "请输入确认口令"},
            {IDC_SETUP_CONFIRM, "abd", "口令与确认口令不一致,请重新输入!"},
        };
        for (const Step& st : page1) {
            if (st.text)
                TypeText(Item(p1, st.id), st.text);
            EXPECT_EQ(std::vector<std::string>{st.refusal}, Next(d, 1)) << st.refusal;
            EXPECT_EQ(0, s->GetActiveIndex());
        }
        EXPECT_EQ("", ItemText(p1, IDC_SETUP_CONFIRM)) << "the confirmation is cleared";
        TypeText(Item(p1, IDC_SETUP_CONFIRM), " abc ");
        EXPECT_TRUE(Next(d, 0).empty()) << "blanks around the passwords do not count";
        ASSERT_EQ(1, s->GetActiveIndex());

        // Page 2: the second trade is chosen, with its preset chart.
        CWnd* p2 = &s->m_page2;
        EXPECT_EQ(1, static_cast<int>(::SendMessage(Item(p2, IDC_SETUP_TRADE), CB_GETCURSEL, 0, 0)));
        EXPECT_TRUE(::IsWindowEnabled(Item(p2, IDC_SETUP_VIEW)));
        EXPECT_TRUE(Next(d, 0).empty());
        ASSERT_EQ(2, s->GetActiveIndex());
        // Enter in a field of page 3 is the default button, Next; the page
        // keeps its defaults.
        PressKey(Item(&s->m_page3, IDC_SETUP_SYMBOL), VK_RETURN);
        ASSERT_EQ(3, s->GetActiveIndex());

        // Page 4: levels 3 and 2 fixed by the trade.
        CWnd* p4 = &s->m_page4;
        EXPECT_EQ("3", ItemText(p4, kAccountLevelIds[0]));
        EXPECT_EQ("2", ItemText(p4, kAccountLevelIds[1]));
        EXPECT_FALSE(::IsWindowEnabled(Item(p4, kAccountLevelIds[1])));
        EXPECT_TRUE(::IsWindowEnabled(Item(p4, kAccountLevelIds[2])));
        TypeText(Item(p4, kAccountLevelIds[3]), "2");
        EXPECT_EQ(std::vector<std::string>{"科目编码定义必须连续"}, Next(d, 1));
        for (int i = 2; i < 5; ++i)
            TypeText(Item(p4, kAccountLevelIds[i]), "4");
        EXPECT_EQ(std::vector<std::string>{"科目编码长度必须在1~15之间"}, Next(d, 1));
        for (int i = 2; i < 5; ++i)
            ::SetWindowText(Item(p4, kAccountLevelIds[i]), "");
        // Department levels: level 1 is outside the contiguity rule.
        ::SetWindowText(Item(p4, kDeptLevelIds[0]), "");
        TypeText(Item(p4, kDeptLevelIds[1]), "2");
        TypeText(Item(p4, kDeptLevelIds[3]), "2");
        EXPECT_EQ(std::vector<std::string>{"部门编码定义必须连续"}, Next(d, 1));
        ::SetWindowText(Item(p4, kDeptLevelIds[3]), "");
        {
            mx::CMessageBoxResponder r([](const CString& t) { ADD_FAILURE() << t.GetString(); });
            r.Push(IDOK);
            TypeText(Item(p4, IDC_SETUP_PERSON), "0");
            ASSERT_EQ(1u, r.Boxes().size());
            EXPECT_STREQ("个人编码长度不能为0", r.Boxes()[0].text.GetString());
            EXPECT_EQ("", ItemText(p4, IDC_SETUP_PERSON));
        }
        EXPECT_EQ(std::vector<std::string>{"个人编码长度不能为空"}, Next(d, 1));
        TypeText(Item(p4, IDC_SETUP_PERSON), "11");
        EXPECT_EQ(std::vector<std::string>{"个人编码长度必须在1~10之间"}, Next(d, 1));
        TypeText(Item(p4, IDC_SETUP_PERSON), "10");
        EXPECT_TRUE(Next(d, 0).empty());
        ASSERT_EQ(4, s->GetActiveIndex());

        // Page 5: the calendar of the year shown, then the start of the set.
        CWnd* p5 = &s->m_page5;
        EXPECT_EQ(1, s->m_bLastPage);
        CRect page5;
        p5->GetWindowRect(&page5);
        EXPECT_TRUE(page1Rect == page5) << "every page sits in the same place of the sheet: page 1 at " << page1Rect.left
                                        << "," << page1Rect.top << ", page 5 at " << page5.left << "," << page5.top;
        const int thisYear = COleDateTime::GetCurrentTime().GetYear();
        EXPECT_EQ(std::to_string(thisYear), ItemText(p5, IDC_SETUP_YEAR));
        EXPECT_EQ(std::to_string(thisYear) + "-01-01", CalendarText(p5, 1, 1));
        // The year spin: each press refills the calendar for the year it
        // moves to (never below 1980), starting from the year typed; a whole
        // year typed refills it too.
        struct SpinCase
        {
            const char* typed;  // nullptr: as the page shows it
            bool up;
            std::string year, jan1, feb;
        } spins[] = {
            {nullptr, true, std::to_string(thisYear + 1), std::to_string(thisYear + 1) + "-01-01", ""},
            {"1980", false, "1980", "1980-01-01", "1980-02-29"},
            {"1999", true, "2000", "2000-01-01", "2000-02-29"},
            {"2004", false, "2003", "2003-01-01", "2003-02-28"},
            {"2003", true, "2004", "2004-01-01", "2004-02-29"},
        };
        HWND spin = Item(p5, IDC_SETUP_YEAR_SPIN);
        RECT rc{};
        ::GetClientRect(spin, &rc);
        for (const SpinCase& c : spins) {
            SCOPED_TRACE(c.year);
            if (c.typed) {
                TypeText(Item(p5, IDC_SETUP_YEAR), c.typed);
                EXPECT_EQ(std::string(c.typed) + "-01-01", CalendarText(p5, 1, 1)) << "typing refills";
                EXPECT_EQ(std::string(c.typed) + "-12-31", CalendarText(p5, 12, 2));
            }
            MouseClick(spin, rc.right / 2, c.up ? 2 : rc.bottom - 3);
            EXPECT_EQ(c.year, ItemText(p5, IDC_SETUP_YEAR));
            EXPECT_EQ(c.jan1, CalendarText(p5, 1, 1));
            EXPECT_EQ(c.year + "-12-31", CalendarText(p5, 12, 2));
            if (!c.feb.empty()) {
                EXPECT_EQ(c.feb, CalendarText(p5, 2, 2));
            }
        }
        TypeText(Item(p5, IDC_SETUP_PERIOD), "4");
        EXPECT_TRUE(RenderToPng(d->m_hWnd, OutPath("WizardPage5.png").c_str()));
        Click(::GetDlgItem(d->m_hWnd, ID_WIZFINISH));
    });
    ASSERT_EQ(ID_WIZFINISH, sheet.DoModal());
    EXPECT_TRUE(Notes().empty());
    const std::string id = std::to_string(sheet.m_set.account.lId);
    EXPECT_EQ("T01", m_set.Settings().Cell("SELECT sAccId FROM zAccountM WHERE lId = " + id));
    EXPECT_EQ("32", m_set.Settings().Cell("SELECT sGrade FROM zAccountM WHERE lId = " + id));
    EXPECT_EQ("2", m_set.Settings().Cell("SELECT sDept FROM zAccountM WHERE lId = " + id));
    EXPECT_EQ("10", m_set.Settings().Cell("SELECT lPerson FROM zAccountM WHERE lId = " + id));
    EXPECT_EQ("1", m_set.Settings().Cell("SELECT byTrade FROM zAccountM WHERE lId = " + id));
    EXPECT_EQ("RMB", m_set.Settings().Cell("SELECT sMoneyId FROM zAccountM WHERE lId = " + id));
    EXPECT_EQ("2004-04-01",
              m_set.Settings().Cell("SELECT dtBegin FROM zAccountM WHERE lId = " + id).substr(0, 10))
        << "the year the spin moved to";
    const std::string user =
        m_set.Settings().Cell("SELECT lUserId FROM AccountUserAuth WHERE bMaster = 1 AND lAccountId = " + id);
    EXPECT_TRUE(MxCheckPassword(m_set.Settings().Cell("SELECT sPassWord FROM Users WHERE lUserId = " + user).c_str(),
                                "abc"));
}

// Without the server value the path stays empty and page 1 cannot be passed.
TEST_F(SetupWizardTest, NoServerValueKeepsPageOne)
{
    SetServerValue(nullptr);
    CSetupAccountMSheet sheet("Wizard", nullptr, 0);
    SetDialogScript("CSetupAccountMSheet", [&](CWnd* d) {
        auto* s = static_cast<CSetupAccountMSheet*>(d);
        CWnd* p1 = &s->m_page1;
        TypeText(Item(p1, IDC_SETUP_NUMBER), "T02");
        TypeText(Item(p1, IDC_SETUP_NAME), "乙帐套");
        EXPECT_EQ(std::vector<std::string>{"帐套路径不能为空"}, Next(d, 1));
        EXPECT_EQ(0, s->GetActiveIndex());
        Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
}

// While the first start's wizard runs, another workstation's lock (it makes
// the settings database or its first set) is waited out for a minute without
// a question; a user who stops waiting after it is told that the program ends
// and why. After the wizard the plain wait is back.
TEST_F(SetupWizardTest, TheFirstStartsWizardWaitsOutLocksQuietlyAndSaysWhyTheProgramEnds)
{
    static ULONGLONG ticks = 0;
    struct CClock
    {
        static ULONGLONG Tick() { return ticks; }
        static void Sleep(DWORD ms) { ticks += ms; }
        CClock()
        {
            ticks = 1000;
            const mx::ClockTable t{nullptr, &Tick, &Sleep};
            mx::SetClockTable(&t);
        }
        ~CClock() { mx::SetClockTable(nullptr); }
    } clock;
    static int exitCode = -1;
    exitCode = -1;
    const mqcw::ExitFunc oldExit = mqcw::SetExitFuncForTest([](int code) { exitCode = code; });
    CSQLDB* conn = CMqCwDB::QRY_CurrDB();
    ASSERT_NE(conn, nullptr);
    bool ran = false;
    SetDialogScript("CSetupAccountMSheet", [&](CWnd* d) {
        ran = true;
        mx::CMessageBoxResponder r([](const CString& t) { ADD_FAILURE() << "unexpected box " << t.GetString(); });
        for (int attempt = 1; attempt <= 12; ++attempt)
            EXPECT_EQ(1, mqcw::OnRetryLock(conn, "zAccountM", attempt)) << attempt;
        EXPECT_TRUE(r.Boxes().empty()) << "twelve attempts of 5 s: within the minute";
        r.Push(IDCANCEL);
        r.Push(IDOK);
        ticks += 60000;
        EXPECT_EQ(0, mqcw::OnRetryLock(conn, "zAccountM", 13));
        ASSERT_EQ(2u, r.Boxes().size());
        EXPECT_EQ(0, r.Boxes()[0].text.Find("数据表正在锁定,请稍后重试!"));
        EXPECT_EQ(std::string(r.Boxes()[1].text.GetString()),
                  "其他工作站正在建立系统设置库或帐套,程序将退出,请稍后重新启动。");
        EXPECT_EQ(1, exitCode);
        Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    ASSERT_TRUE(ErpShellHooks().pfnNewAccountSet);
    CloseModelDatabase();  // the wizard's road opens it itself
    EXPECT_FALSE(ErpShellHooks().pfnNewAccountSet());
    EXPECT_TRUE(ran);
    {
        mx::CMessageBoxResponder r([](const CString&) {});
        r.Push(IDCANCEL);
        exitCode = -1;
        EXPECT_EQ(0, mqcw::OnRetryLock(conn, "zAccountM", 1));
        ASSERT_EQ(1u, r.Boxes().size()) << "asked at once and ended without the first start's text";
        EXPECT_EQ(1, exitCode);
    }
    mqcw::SetExitFuncForTest(oldExit);
}

// Another first start has made the model but not filled it yet (or its make
// refused ours): the open waits for the other's fill in one busy window and
// opens the filled model, never a missing or an empty one.
TEST_F(SetupWizardTest, AModelAnotherStationMakesIsWaitedForUntilItIsFilled)
{
    const std::string name = GetModelName().GetString();
    const auto server = [](const std::string& param) {
        const char* r = g_pDB->SQLCallDllFunc("MxOperate", "MxDataOperate", param.c_str());
        return std::string(r ? r : "");
    };
    CloseModelDatabase();
    ASSERT_EQ("0", server("2;" + name));
    ASSERT_EQ("0", server("1;" + name + ";"));  // the other station's make, its fill still to come
    static int waits = 0, ends = 0;
    static std::string model;
    waits = ends = 0;
    model = name;
    SetBusyWaitWindow(
        [](DWORD) {
            if (++waits == 2) {  // the other station fills its model
                MqCwDBInfo* info = nullptr;
                if (g_pDB->DBNetOpen(info, model.c_str(), GetProductKey().GetString()) != 0 && info) {
                    const std::string id = info->szName;
                    EXPECT_TRUE(model::FillModel(id.c_str()));
                    g_pDB->DBClose(id.c_str());
                }
            }
            return 1;
        },
        [] { ++ends; });
    EXPECT_EQ(8, OpenModelDatabaseByName(name.c_str()));
    SetBusyWaitWindow(nullptr, nullptr);
    EXPECT_EQ(2, waits);
    EXPECT_EQ(1, ends);
    ASSERT_NE(nullptr, g_lpszMqModelName);
    ASSERT_TRUE(shellsql::Select(g_lpszMqModelName));
    shellsql::Rows rows;
    ASSERT_TRUE(shellsql::Query("SELECT COUNT(*) FROM zTrade", rows));
    EXPECT_NE("0", rows.at(0).at(0)) << "the model opened is the filled one";
}

// The presets of page 4 follow the trade's list position.
TEST(PresetLevels, FollowTheTradeNumber)
{
    const struct
    {
        int trade;
        const char* levels;
    } cases[] = {{0, "3"}, {1, "32"}, {5, "4"}, {7, "32"}, {15, "3"}, {16, ""}, {17, "422"}, {18, "322"}, {19, "422"}, {20, ""}, {255, ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(c.levels, PresetLevels(c.trade)) << c.trade;
}

}  // namespace
