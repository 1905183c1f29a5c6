// Guards the login dialog against letting an operator in with a wrong, clear
// or missing stored password, a session record filled wrongly or changed on
// Cancel, a date field that accepts an impossible date or keeps a time of
// day, a picker that does not replace the typed date, machine tags that
// repeat, and A forms that do not work through the library loaded by name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "DbTestSupport.h"
#include "GatewayPlace.h"
#include "MxFile.h"
#include "MxPath.h"
#include "LoginResources.h"
#include "LoginTestSupport.h"
#include "MxClock.h"
#include "MxERPLogin.h"
#include "MqCwRetry.h"
#include "MxLibrary.h"
#include "SQLDB.h"
#include "UiTestSupport.h"

using logintest::CSettingsDb;
using logintest::EngineKind;
namespace t = mx::ui::test;

namespace {

mx::CMessageBoxResponder::FailureCallback Fail()
{
    return [](const CString& p) { ADD_FAILURE() << p.GetString(); };
}

// The picker's part of a case: 0 not opened, a day to double-click, or -1
// to open it and close it without a pick.
struct Picker
{
    int day = 0;
};

struct Case
{
    const char* what;
    int account;           // index in 1002
    int user;              // index in 1005
    const char* password;  // typed into 1006
    const char* date;      // typed into 1003 (nullptr: as shown)
    int pick;              // the picker: 0 none, a day to double-click, -1 cancelled
    std::vector<const char*> boxes;
    int want;                 // the dialog's result
    LONG wantUser;            // lUserId on IDOK
    LONG wantAccount;         // lAccountId on IDOK
    COleDateTime wantDate;    // dtLoginTime on IDOK
    const char* before = "";  // SQL run before the dialog opens
    const char* during = "";  // SQL run after the lists are filled
    const char* after = "";   // SQL that undoes before and during
    int wantUsers = -1;       // entries of 1005 when the dialog has filled it (-1: not checked)
};

COleDateTime Today()
{
    const SYSTEMTIME now = mx::Now();
    return COleDateTime(now.wYear, now.wMonth, now.wDay, 0, 0, 0);
}

COleDateTime ThisMonthDay(int day)
{
    const SYSTEMTIME now = mx::Now();
    return COleDateTime(now.wYear, now.wMonth, day, 0, 0, 0);
}

// How the dialog reaches its settings database: a gateway over HTTP, or the
// relay in this process when the product has no server address.
struct Road
{
    EngineKind engine;
    bool http;
    const char* name;
};

class LoginDlgTest : public ::testing::TestWithParam<Road>
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        if (Engine() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        if (!GetParam().http) {
            const std::string folder = gateway::DatabaseFolder(gateway::ReadGatewayPlace());
            CreateDirectory(mx::DataRoot(), nullptr);
            CreateDirectory(folder.c_str(), nullptr);
            ASSERT_TRUE(m_set.Create(Engine(), folder))
                << m_set.Db().GetErrorInfo();
            logintest::PointProductAt(GetProductKey().GetString(), 0);
            return;
        }
        m_relay = std::make_unique<dbtest::CTestRelay>(
            Engine() == EngineKind::Sqlite ? dbtest::RelayEngine::Sqlite : dbtest::RelayEngine::Postgres, "login");
        ASSERT_TRUE(m_relay->Start()) << m_relay->Output();
        ASSERT_TRUE(m_set.Create(Engine(), m_relay->DatabaseFolder())) << m_set.Db().GetErrorInfo();
        logintest::PointProductAt(GetProductKey().GetString(), m_relay->Port());
    }
    static EngineKind Engine() { return GetParam().engine; }
    std::string Url() const { return m_relay ? m_relay->Url() : std::string(); }
    void TearDown() override { t::ClearDialogScripts(); }

    // Drives one login through the controls; the record starts with values
    // that a successful login must replace.
    void Run(const Case& c)
    {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(0, m_set.Exec(c.before)) << c.before;
        mx::CMessageBoxResponder responder(Fail());
        for (size_t i = 0; i < c.boxes.size(); ++i)
            responder.Push(IDOK);
        int users = -1;
        bool endedByOk = false;
        t::SetDialogScript(IDD_LOGIN_DATE, [&](CWnd* d) {
            HWND cal = ::GetDlgItem(d->m_hWnd, IDC_LOGIN_CALENDAR);
            if (c.pick > 0) {
                EXPECT_TRUE(t::DoubleClickCalendarDay(cal, c.pick));
            } else {
                t::PressKey(cal, VK_ESCAPE);
            }
        });
        t::SetDialogScript(IDD_LOGIN, [&](CWnd* d) {
            HWND h = d->m_hWnd;
            EXPECT_EQ(MxGetVerName() + "登录", CString(WindowText(h).c_str()));
            EXPECT_EQ(Today().Format("%Y-%m-%d"), CString(ItemText(h, IDC_LOGIN_DATE).c_str()));
            if (c.account >= 0)
                t::SelectItem(::GetDlgItem(h, IDC_LOGIN_ACCOUNT), c.account);
            users = static_cast<int>(::SendMessage(::GetDlgItem(h, IDC_LOGIN_USER), CB_GETCOUNT, 0, 0));
            if (c.user >= 0 && c.user < users)
                t::SelectItem(::GetDlgItem(h, IDC_LOGIN_USER), c.user);
            if (c.date)
                t::TypeText(::GetDlgItem(h, IDC_LOGIN_DATE), c.date);
            if (c.pick)
                t::Click(::GetDlgItem(h, IDC_LOGIN_DATEBTN));
            t::TypeText(::GetDlgItem(h, IDC_LOGIN_PASSWORD), c.password);
            EXPECT_EQ(0, m_set.Exec(c.during));
            t::Click(::GetDlgItem(h, IDOK));
            endedByOk = !d->ContinueModal();
            if (!endedByOk) {
                EXPECT_EQ("", ItemText(h, IDC_LOGIN_PASSWORD)) << "the typed password is cleared";
                t::Click(::GetDlgItem(h, IDCANCEL));
            }
        });
        CRegisteInfo r;
        r.lModulId = 7, r.lInAuthId = 3, r.nLogMode = 2, r.sMemo = "调用方", r.dtRegTime = 5;
        const int rc = MxDlgLogin(r);
        EXPECT_EQ(c.want, rc);
        EXPECT_EQ(c.want == IDOK, endedByOk);
        ASSERT_EQ(c.boxes.size(), responder.Boxes().size());
        for (size_t i = 0; i < c.boxes.size(); ++i)
            EXPECT_STREQ(c.boxes[i], responder.Boxes()[i].text.GetString());
        if (c.wantUsers >= 0) {
            EXPECT_EQ(c.wantUsers, users);
        }
        if (rc == IDOK) {
            EXPECT_EQ(c.wantAccount, r.lAccountId);
            EXPECT_EQ(c.wantUser, r.lUserId);
            EXPECT_EQ(c.wantDate.Format("%Y-%m-%d %H:%M:%S"), COleDateTime(r.dtLoginTime).Format("%Y-%m-%d %H:%M:%S"));
            EXPECT_EQ(0.0, r.dtRegTime);
            EXPECT_EQ(-1, r.lModulId);
            EXPECT_EQ(-1, r.lInAuthId);
            EXPECT_EQ(0, r.nLogMode);
            EXPECT_TRUE(r.sMemo.IsEmpty());
            EXPECT_FALSE(r.sMachine.IsEmpty());
            EXPECT_NE(-1, r.sMachine.Find(" 0x")) << r.sMachine.GetString();
        } else {
            EXPECT_EQ(-1, r.lAccountId) << "Cancel leaves the record";
            EXPECT_EQ(7, r.lModulId);
            EXPECT_STREQ("调用方", r.sMemo.GetString());
            EXPECT_TRUE(r.sMachine.IsEmpty());
        }
        ASSERT_EQ(0, m_set.Exec(c.after)) << c.after;
    }

    std::unique_ptr<dbtest::CTestRelay> m_relay;
    CSettingsDb m_set;
};

const char* const kWrong = "密码不正确，请重新输入!";
const char* const kBadDate = "日期非法，请重新输入!";

TEST_P(LoginDlgTest, CasesThroughTheControls)
{
    const COleDateTime may1(2003, 5, 1, 0, 0, 0);
    const Case cases[] = {
        {"supervisor, right password, typed date", 0, 0, "Abc\\", "2003-05-01", 0, {}, IDOK, 1, 1, may1},
        {"letter case of the password differs", 0, 0, "abc\\", "2003-05-01", 0, {kWrong}, IDCANCEL, 0, 0, may1},
        {"wrong password", 0, 0, "Abc", nullptr, 0, {kWrong}, IDCANCEL, 0, 0, may1},
        {"empty password stored as a hash", 0, 1, "", "2003/5/1", 0, {}, IDOK, 2, 1, may1},
        {"password stored in clear is refused", 0, 2, "clear", nullptr, 0, {kWrong}, IDCANCEL, 0, 0, may1},
        {"password stored NULL is refused", 0, 3, "", nullptr, 0, {kWrong}, IDCANCEL, 0, 0, may1},
        {"the second account set's operator", 1, 0, "", "2003-05-01 14:30", 0, {}, IDOK, 2, 2, COleDateTime(2003, 5, 1, 14, 30, 0)},
        {"2003-02-30", 0, 0, "Abc\\", "2003-02-30", 0, {kBadDate}, IDCANCEL, 0, 0, may1},
        {"account set without operators: OK does nothing", 2, 0, "", nullptr, 0, {}, IDCANCEL, 0, 0, may1, "", "", "", 0},
        {"operator deleted meanwhile: OK does nothing", 0, 3, "", nullptr, 0, {}, IDCANCEL, 0, 0, may1, "", "DELETE FROM Users WHERE lUserId = 4", "INSERT INTO Users VALUES (4, '04', '王五', NULL, 1, 0, NULL)", 4},
        {"no account set: OK does nothing", -1, -1, "", nullptr, 0, {}, IDCANCEL, 0, 0, may1, "DELETE FROM zAccountM", "", "INSERT INTO zAccountM (lId, sAccId, sAccName) VALUES (1, '001', '甲公司'); INSERT INTO zAccountM (lId, sAccId, "
                                                                                                                           "sAccName) VALUES (2, '002', '乙公司'); INSERT INTO zAccountM (lId, sAccId, sAccName) VALUES (3, '003', "
                                                                                                                           "'丙公司')",
         0},
        {"picker double-click replaces the typed date", 0, 0, "Abc\\", "2003-05-01", 20, {}, IDOK, 1, 1, ThisMonthDay(20)},
        {"picker cancelled still replaces the typed date", 0, 0, "Abc\\", "2003-05-01", -1, {}, IDOK, 1, 1, Today()},
    };
    for (const Case& c : cases)
        Run(c);
}

// Cancel leaves the record; the dialog's look is kept as a picture.
TEST_P(LoginDlgTest, CancelAndPicture)
{
    t::SetDialogScript(IDD_LOGIN, [&](CWnd* d) {
        t::TypeText(::GetDlgItem(d->m_hWnd, IDC_LOGIN_PASSWORD), "Abc");
        if (Engine() == EngineKind::Sqlite && GetParam().http)
            t::RenderToPng(d->m_hWnd, OutPath("login.png").c_str());
        EXPECT_EQ("001(甲公司)", WindowText(::GetDlgItem(d->m_hWnd, IDC_LOGIN_ACCOUNT)));
        t::PressKey(::GetDlgItem(d->m_hWnd, IDC_LOGIN_PASSWORD), VK_ESCAPE);
    });
    CRegisteInfo r;
    r.lAccountId = 9;
    EXPECT_EQ(IDCANCEL, MxDlgLogin(r));
    EXPECT_EQ(9, r.lAccountId);
    EXPECT_EQ(-1, r.lUserId);
}

// Escape and Enter from the keyboard while a list is dropped down close the
// list (Enter picking the highlighted item) and leave the dialog open: the
// login then goes on with OK.
TEST_P(LoginDlgTest, KeysOfADroppedListStayInTheList)
{
    struct KeyCase
    {
        int list;              // the dropped list
        UINT key;              // pressed while it is dropped (after Up for Enter)
        const char* password;  // of the operator selected afterwards
        LONG wantUser;
    } cases[] = {
        {IDC_LOGIN_USER, VK_ESCAPE, "Abc\\", 1},
        {IDC_LOGIN_ACCOUNT, VK_ESCAPE, "Abc\\", 1},
        {IDC_LOGIN_USER, VK_RETURN, "Abc\\", 1},
    };
    for (const KeyCase& c : cases) {
        // A box (the password refused on an Enter that reached OK) fails.
        mx::CMessageBoxResponder boxes(Fail());
        t::SetDialogScript(IDD_LOGIN, [&](CWnd* d) {
            HWND list = ::GetDlgItem(d->m_hWnd, c.list);
            if (c.key == VK_RETURN)
                t::SelectItem(list, 1);
            ::SetFocus(list);
            ::SendMessage(list, CB_SHOWDROPDOWN, TRUE, 0);
            ASSERT_TRUE(::SendMessage(list, CB_GETDROPPEDSTATE, 0, 0));
            if (c.key == VK_RETURN)
                KeyboardPress(VK_UP);
            KeyboardPress(c.key);
            EXPECT_FALSE(::SendMessage(list, CB_GETDROPPEDSTATE, 0, 0)) << c.list;
            t::TypeText(::GetDlgItem(d->m_hWnd, IDC_LOGIN_PASSWORD), c.password);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        CRegisteInfo r;
        EXPECT_EQ(IDOK, MxDlgLogin(r)) << "the key ended the dialog: list " << c.list << ", key " << c.key;
        EXPECT_EQ(c.wantUser, r.lUserId) << c.list << ", key " << c.key;
        t::ClearDialogScripts();
    }
}

// Two logins a few milliseconds apart get two machine tags; the A forms
// work through the library loaded by name.
TEST_P(LoginDlgTest, TwoLoginsTwoTagsAndTheLibraryByName)
{
    auto login = [](CWnd* d) {
        t::SelectItem(::GetDlgItem(d->m_hWnd, IDC_LOGIN_USER), 1);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    };
    t::SetDialogScript(IDD_LOGIN, login);
    CRegisteInfo first, second;
    ASSERT_EQ(IDOK, MxDlgLogin(first));
    usleep(20000);
    HMODULE lib = LoadLibrary("MxERPLogin.dll");
    ASSERT_NE(nullptr, lib);
    using LoginFn = int (*)(CRegisteInfo*);
    using NameFn = CString* (*)(CString*);
    using RegFn = LONG (*)(CSQLDB*, CRegisteInfo*);
    auto dlgA = reinterpret_cast<LoginFn>(GetProcAddress(lib, "MxDlgLoginA"));
    auto setNameA = reinterpret_cast<NameFn>(GetProcAddress(lib, "GetMqzwSetNameA"));
    auto regA = reinterpret_cast<RegFn>(GetProcAddress(lib, "MxRegisterModuleA"));
    auto unregA = reinterpret_cast<RegFn>(GetProcAddress(lib, "UnMxRegisterModuleA"));
    ASSERT_TRUE(dlgA && setNameA && regA && unregA);
    t::SetDialogScript(IDD_LOGIN, login);
    ASSERT_EQ(IDOK, dlgA(&second));
    EXPECT_EQ(2, second.lUserId);
    EXPECT_STRNE(first.sMachine.GetString(), second.sMachine.GetString());
    CString name;
    EXPECT_EQ(&name, setNameA(&name));
    EXPECT_STREQ("Corvenda_MqzwSet_Vesk2003", name.GetString());
    using HashFn = CString* (*)(const char*, CString*);
    using CheckFn = BOOL (*)(const char*, const char*);
    auto hashA = reinterpret_cast<HashFn>(GetProcAddress(lib, "MxHashPasswordA"));
    auto checkA = reinterpret_cast<CheckFn>(GetProcAddress(lib, "MxCheckPasswordA"));
    ASSERT_TRUE(hashA && checkA);
    CString hash;
    hashA("乗Abc", &hash);
    EXPECT_TRUE(checkA(hash.GetString(), "乗Abc"));
    EXPECT_FALSE(checkA(hash.GetString(), "乗abc"));

    // The session registers through the gateway with the A forms.
    CSQLDB db;
    db.SetUrl(Url().c_str());
    ASSERT_EQ(0, db.Open(name.GetString(), nullptr, nullptr, nullptr)) << db.GetErrorInfo();
    second.lModulId = 1;
    second.dtRegTime = COleDateTime::GetCurrentTime().m_dt;
    EXPECT_EQ(0, regA(&db, &second));
    EXPECT_EQ(second.sMachine.GetString(), m_set.Cell("SELECT sMachine FROM RegisterModul WHERE lModulId = 1"));
    EXPECT_EQ(0, unregA(&db, &second));
    EXPECT_EQ("0", m_set.Cell("SELECT COUNT(*) FROM RegisterModul"));
    db.Close();
    FreeLibrary(lib);
}

INSTANTIATE_TEST_SUITE_P(Roads, LoginDlgTest,
                         ::testing::Values(Road{EngineKind::Sqlite, true, "SqliteHttp"},
                                           Road{EngineKind::Postgres, true, "PostgresHttp"},
                                           Road{EngineKind::Sqlite, false, "SqliteInProcess"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a reachable settings database the dialog says so and cancels.
TEST(LoginDlgNoDatabase, OpenFailureCancels)
{
    EnsureUiApp();
    logintest::PointProductAt(GetProductKey().GetString(), 1);  // nothing listens there
    // The finance layer asks to reconnect; No would end the program.
    const auto previous = mqcw::SetExitFuncForTest([](int) {});
    mx::CMessageBoxResponder responder(Fail());
    responder.Push(IDNO);
    responder.Push(IDOK);
    t::SetDialogScript(IDD_LOGIN, [](CWnd*) { ADD_FAILURE() << "the dialog should not stay"; });
    CRegisteInfo r;
    EXPECT_EQ(IDCANCEL, MxDlgLogin(r));
    ASSERT_EQ(2u, responder.Boxes().size()) << "the reconnect question, then the dialog's message";
    EXPECT_STREQ("打开数据设置库错误!", responder.Boxes().back().text.GetString());
    EXPECT_EQ(-1, r.lAccountId);
    mqcw::SetExitFuncForTest(previous);
    t::ClearDialogScripts();
}

// The about box: the edition title as caption whatever the template says,
// the kept picture in 1009; and the product's names.
TEST(ErpAbout, TitlePictureAndNames)
{
    EnsureUiApp();
    bool ran = false;
    t::SetDialogScript(IDD_ERP_ABOUT, [&](CWnd* d) {
        ran = true;
        EXPECT_EQ("Vesk(企业网络版)", WindowText(d->m_hWnd));
        EXPECT_NE(0, ::SendMessage(::GetDlgItem(d->m_hWnd, IDC_ABOUT_PICTURE), STM_GETIMAGE, IMAGE_BITMAP, 0));
        t::RenderToPng(d->m_hWnd, OutPath("about.png").c_str());
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    MxErpAboutA();
    EXPECT_TRUE(ran);
    t::ClearDialogScripts();
    CString f;
    GetMqzwFormatA(&f);
    CString db;
    db.Format(f.GetString(), "001", 2003);
    EXPECT_STREQ("Corvenda_MqZw_Vesk2003_001_2003", db.GetString());
    const struct
    {
        CString (*fn)();
        const char* want;
    } names[] = {{GetMqzwSetName, "Corvenda_MqzwSet_Vesk2003"}, {GetModelName, "Corvenda_Model_Vesk2003"}, {GetMqzwName, "Corvenda_MqZw_Vesk2003"}, {GetProductKey, "Vesk2006"}, {GetDBName, "SQLSERVER"}, {MxGetVerName, "Vesk(企业网络版)"}};
    for (const auto& n : names)
        EXPECT_STREQ(n.want, n.fn().GetString());
    // The help file lies beside the running program, not beside the library.
    const std::string help = MxGetHelpFileName().GetString();
    char exe[4096] = {};
    GetModuleFileName(nullptr, exe, sizeof exe);
    std::string folder(exe);
    folder = folder.substr(0, folder.find_last_of('/') + 1);
    EXPECT_EQ(folder + "Vesk2003.hlp", help);
}

}  // namespace
