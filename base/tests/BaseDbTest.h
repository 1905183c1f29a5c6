// What the database tests of the base module share: an account set on the
// engine of the case, logged in through the gateway in this process.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "BaseTestSupport.h"
#include "MxMessageBox.h"
#include "SqlTestSupport.h"

namespace basedbtest {

using localsql::EngineKind;

inline mx::CMessageBoxResponder::FailureCallback Fail()
{
    return [](const CString& p) { ADD_FAILURE() << p.GetString(); };
}

// The set made and logged in by SetUp; the engine is the parameter.
class CLoggedInTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder())) << m_set.Year().GetErrorInfo();
        ASSERT_NO_FATAL_FAILURE(LogIn(basetest::CLogIn()));
    }
    void LogIn(const basetest::CLogIn& how)
    {
        std::string error;
        ASSERT_TRUE(m_set.LogIn(how, error)) << error;
    }
    basetest::CAccountSet m_set;
};

inline std::string EngineName(const ::testing::TestParamInfo<EngineKind>& info)
{
    return info.param == EngineKind::Sqlite ? "Sqlite" : "Postgres";
}

}  // namespace basedbtest

#define BASE_DB_ENGINES(Suite)                                                                                    \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                      \
                             ::testing::Values(::localsql::EngineKind::Sqlite, ::localsql::EngineKind::Postgres), \
                             ::basedbtest::EngineName)
