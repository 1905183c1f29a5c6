// Guards the rights check against granting without the right, refusing the
// supervisor, messages that are missing or shown when the caller reports
// itself, and usage-log rows that are not opened, not closed, or closed by
// an object whose own test opened none.
#include "BaseDbTest.h"
#include "CheckAuth.h"
#include "MqCwRights.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"

using basedbtest::CLoggedInTest;
using basedbtest::Fail;

namespace {

const char kNoRightNamed[] = "你没有[科目余额表]的权限.\n   请与财务主管联系.";
const char kNoRight[] = "你没有此项操作的权限.\n   请与财务主管联系.";

class AuthLauncherTest : public CLoggedInTest
{
protected:
    void LogInAs(LONG user, const char* mode = "-ERPSINGLE")
    {
        basetest::CLogIn how;
        how.userId = user;
        how.startMode = mode;
        ASSERT_NO_FATAL_FAILURE(LogIn(how));
    }
    int LogRows() { return std::atoi(m_set.Settings().Cell("SELECT COUNT(*) FROM _Log").c_str()); }
    std::string NewestOut()
    {
        return m_set.Settings().Cell("SELECT dtOut FROM _Log WHERE lId = (SELECT MAX(lId) FROM _Log)");
    }
    // Marks the newest row as never closed, so that a close shows.
    void AgeNewest()
    {
        ASSERT_EQ(0, m_set.Settings().Exec("UPDATE _Log SET dtOut = '2000-01-01 00:00:00' WHERE lId = (SELECT "
                                           "MAX(lId) FROM _Log)"));
        ASSERT_EQ("2000", NewestOut().substr(0, 4));
    }
};

// The supervisor passes every number, also those without a catalogue row;
// the granted test opens a log row and the object's end closes it.
TEST_P(AuthLauncherTest, SupervisorPassesAndTheLogRowIsOpenedAndClosed)
{
    const int before = LogRows();
    {
        CCheckAuth check(77, 1, "科目余额表");
        EXPECT_EQ(1, static_cast<int>(check));
        EXPECT_EQ(before + 1, LogRows());
        EXPECT_EQ(77, g_pRegisteInfo.lInAuthId);
        AgeNewest();
    }
    EXPECT_EQ(before + 1, LogRows());
    EXPECT_NE("2000", NewestOut().substr(0, 4));
    EXPECT_EQ(0, g_pRegisteInfo.nLogMode);
}

// A right not held: with the flag the message names the command (or says
// "此项操作"), without it nothing is shown; no log row either way, and the
// refused object's end closes nothing.
TEST_P(AuthLauncherTest, MissingRightWithAndWithoutMessage)
{
    {
        CCheckAuth granted(1, 0, nullptr);  // the supervisor opens a row first
        ASSERT_EQ(1, static_cast<int>(granted));
    }
    AgeNewest();
    LogInAs(logintest::kClerk);
    const int before = LogRows();
    mx::CMessageBoxResponder responder(Fail());
    responder.Push(IDOK);
    responder.Push(IDOK);
    {
        CCheckAuth silent(5, 0, "科目余额表");
        EXPECT_EQ(0, static_cast<int>(silent));
        CCheckAuth named(5, 1, "科目余额表");
        EXPECT_EQ(0, static_cast<int>(named));
        CCheckAuth unnamed(5, 1, nullptr);
        EXPECT_EQ(0, static_cast<int>(unnamed));
    }
    ASSERT_EQ(2u, responder.Boxes().size());
    EXPECT_STREQ(kNoRightNamed, responder.Boxes()[0].text);
    EXPECT_STREQ(kNoRight, responder.Boxes()[1].text);
    EXPECT_EQ(before, LogRows());
    EXPECT_EQ("2000", NewestOut().substr(0, 4));

    // Granting the right (module 1, number 5) lets the clerk in.
    ASSERT_EQ(0, m_set.Settings().Exec("INSERT INTO AccountUserAuth VALUES (9, 1, 2, " + std::to_string(logintest::kRightBasic5) + ", 0)"));
    CCheckAuth now(5, 1, "科目余额表");
    EXPECT_EQ(1, static_cast<int>(now));
    EXPECT_EQ(before + 1, LogRows());
}

// An object that is never tested writes nothing, not even a close of an
// earlier command's row; nor does a copy of a tested one.
TEST_P(AuthLauncherTest, UntestedObjectsWriteNothing)
{
    {
        CCheckAuth first(3, 0, nullptr);
        ASSERT_EQ(1, static_cast<int>(first));
        AgeNewest();
        const int rows = LogRows();
        const std::string sessions = m_set.Settings().Cell("SELECT COUNT(*) FROM RegisterModul");
        {
            CCheckAuth untested(4, 1, "总账");
            CCheckAuth copy(first);
        }
        EXPECT_EQ(rows, LogRows());
        EXPECT_EQ("2000", NewestOut().substr(0, 4));
        EXPECT_EQ(sessions, m_set.Settings().Cell("SELECT COUNT(*) FROM RegisterModul"));
    }
    EXPECT_NE("2000", NewestOut().substr(0, 4));
}

// The start mode is compared without letter case; the console mode is a
// launcher mode too.
TEST_P(AuthLauncherTest, StartModesDifferingInCaseTakeTheLauncherPath)
{
    for (const char* mode : {"-erpsingle", "-ErpConsole"}) {
        LogInAs(logintest::kClerk, mode);
        g_lpLogonUserInfo->lpszAuth[4] = 'N';  // the rights string would refuse
        const int before = LogRows();
        ASSERT_EQ(0, m_set.Settings().Exec("DELETE FROM AccountUserAuth WHERE lId = 9"));
        ASSERT_EQ(0, m_set.Settings().Exec("INSERT INTO AccountUserAuth VALUES (9, 1, 2, " + std::to_string(logintest::kRightBasic5) + ", 0)"));
        CCheckAuth check(5, 0, nullptr);
        EXPECT_EQ(1, static_cast<int>(check)) << mode;
        EXPECT_EQ(before + 1, LogRows()) << mode;
    }
}

// Without a settings connection the right cannot be looked up: refused.
TEST_P(AuthLauncherTest, NoSettingsConnectionRefuses)
{
    char* settings = g_lpszMqZwSetName;
    char missing[] = "NoSuchSettings";
    g_lpszMqZwSetName = missing;
    CCheckAuth check(1, 0, nullptr);
    EXPECT_EQ(0, static_cast<int>(check));
    g_lpszMqZwSetName = settings;
}

// The general ledger's checks in a launcher mode follow the catalogue rows
// that the rights helpers grant: an operator given one part of the work
// passes its rights and none of the other part's, and a placeholder row of
// right -1 passes nothing.
TEST_P(AuthLauncherTest, LedgerRightsFollowTheGrantedCatalogueRows)
{
    basetest::CLogIn how;
    how.userId = logintest::kClerk;
    how.moduleId = 10;
    ASSERT_NO_FATAL_FAILURE(LogIn(how));
    struct Case
    {
        const char* what;
        std::string rights;
        ERight right;
        int want;
    } const cases[] = {
        {"clerk, 制单", basetest::VoucherClerkRights(), ERight::VoucherEntry, 1},
        {"clerk, 常用摘要", basetest::VoucherClerkRights(), ERight::FrequentSummaries, 1},
        {"clerk, 总帐查询", basetest::VoucherClerkRights(), ERight::GeneralLedgerQuery, 0},
        {"book keeper, 总帐查询", basetest::BookKeeperRights(), ERight::GeneralLedgerQuery, 1},
        {"book keeper, 制单", basetest::BookKeeperRights(), ERight::VoucherEntry, 0},
        {"nothing granted, 结帐", std::string(255, 'N'), ERight::PeriodClose, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        basetest::SetLogonRights(c.rights);
        CCheckAuth check(mqcw::RightNumber(c.right), 0, nullptr);
        EXPECT_EQ(c.want, static_cast<int>(check));
    }
    // Once a row of the placeholder id -1 was the only way in; it grants nothing.
    basetest::SetLogonRights(std::string(255, 'N'));
    ASSERT_EQ(0, m_set.Settings().Exec("INSERT INTO AccountUserAuth VALUES (90, 1, 2, -1, 0)"));
    for (const int number : {mqcw::RightNumber(ERight::VoucherEntry), 200}) {
        CCheckAuth check(number, 0, nullptr);
        EXPECT_EQ(0, static_cast<int>(check)) << number;
    }
}

DBTEST_ENGINES(AuthLauncherTest);

// Outside the launcher modes the operator's rights string decides: number n
// is character n-1; numbers outside 1 to 256 and a missing string refuse.
TEST(AuthRightsString, NumbersOneTo256ReadTheString)
{
    CDivideWInfo op;
    std::string rights(256, 'N');
    rights[0] = 'Y';
    rights[255] = 'Y';
    rights[7] = 'Y';
    char buffer[257] = {};
    rights.copy(buffer, 256);
    op.lpszAuth = buffer;
    g_lpLogonUserInfo = &op;
    struct Case
    {
        const char* mode;
        int number;
        int want;
    } cases[] = {
        {nullptr, 1, 1},
        {nullptr, 256, 1},
        {nullptr, 8, 1},
        {nullptr, 2, 0},
        {nullptr, 0, 0},
        {nullptr, 257, 0},
        {nullptr, -1, 0},
        {"-OTHER", 1, 1},
        {"-OTHER", 2, 0},
        {"", 256, 1},
    };
    mx::CMessageBoxResponder responder(Fail());
    for (const Case& c : cases) {
        g_lpArgument = c.mode;
        CCheckAuth check(c.number, 0, nullptr);
        EXPECT_EQ(c.want, static_cast<int>(check)) << c.number;
    }
    // A short string refuses past its end; no string refuses everything.
    buffer[10] = '\0';
    g_lpArgument = nullptr;
    EXPECT_EQ(0, static_cast<int>(CCheckAuth(256, 0, nullptr)));
    op.lpszAuth = nullptr;
    EXPECT_EQ(0, static_cast<int>(CCheckAuth(1, 0, nullptr)));
    responder.Push(IDOK);
    EXPECT_EQ(0, static_cast<int>(CCheckAuth(1, 1, "科目余额表")));
    ASSERT_EQ(1u, responder.Boxes().size());
    EXPECT_STREQ(kNoRightNamed, responder.Boxes()[0].text);
    EXPECT_EQ(-1, g_pRegisteInfo.lInAuthId);  // the session record is left alone
    g_lpLogonUserInfo = nullptr;
}

}  // namespace
