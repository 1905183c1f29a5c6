// A logged-on account set of the test-support library on either engine, for
// the book windows' tests: SQL on the year database and the offscreen
// window application.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "BaseTestSupport.h"
#include "SqlTestSupport.h"
#include "UiTestSupport.h"

namespace booktest {

class CBookSetTest : public ::testing::TestWithParam<basetest::EngineKind>
{
protected:
    // The login month (0: the first period).
    virtual int LoginMonth() const { return 0; }
    // The start mode of the login (null: neither launcher mode).
    virtual const char* StartMode() const { return "-ERPSINGLE"; }
    // Runs after the set is made and before the login.
    virtual void Fill() {}

    void SetUp() override
    {
        EnsureUiApp();
        if (GetParam() == basetest::EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder())) << m_set.Year().GetErrorInfo();
        ASSERT_NO_FATAL_FAILURE(Fill());
        basetest::CLogIn how;
        how.month = LoginMonth();
        how.startMode = StartMode();
        std::string error;
        ASSERT_TRUE(m_set.LogIn(how, error)) << error;
    }
    void TearDown() override
    {
        mx::ui::test::ClearDialogScripts();
        m_set.LogOut();
    }
    void Exec(const std::string& sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql; }
    void Voucher(const std::string& text)
    {
        std::string error;
        ASSERT_NE(0, m_set.AddVoucher(text, error)) << text << ": " << error;
    }

    basetest::CAccountSet m_set;
};

inline std::string EngineName(const ::testing::TestParamInfo<basetest::EngineKind>& i)
{
    return i.param == basetest::EngineKind::Sqlite ? "Sqlite" : "Postgres";
}

}  // namespace booktest

#define BOOKTEST_ENGINES(suite)                                                                               \
    INSTANTIATE_TEST_SUITE_P(Engines, suite,                                                                  \
                             ::testing::Values(basetest::EngineKind::Sqlite, basetest::EngineKind::Postgres), \
                             booktest::EngineName)
