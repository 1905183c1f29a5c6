// What the chart tests share: the fixture account set on the engine of the
// case, logged in through the gateway in this process, with SQL helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "BaseTestSupport.h"
#include "SqlTestSupport.h"

namespace charttest {

using localsql::EngineKind;

class CChartDbTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    // A derived SetUp may do its own before calling this one; what it does
    // after the login goes into SetUpSet, which a skipped case never runs.
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder())) << m_set.Year().GetErrorInfo();
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
        SetUpSet();
    }
    virtual void SetUpSet() {}
    void Exec(const std::string& sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql; }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }
    std::string Field(const char* column, const char* code)
    {
        return Cell(std::string("SELECT ") + column + " FROM Code WHERE sCode = '" + code + "'");
    }
    basetest::CAccountSet m_set;
};

}  // namespace charttest
