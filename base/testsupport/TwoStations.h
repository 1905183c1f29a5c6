// Two workstations on one gateway: the first (the test case) makes the set
// behind a RelayServer child and starts this test program again on a
// disabled case (SpawnTestCase), the second, which joins the set through
// the same gateway. The first hands the second the engine, the gateway's
// port, the set's folder and words of the case's own in one environment
// variable. Header only: it needs the relay test support (DbTestSupport)
// the tests link.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "BaseTestSupport.h"
#include "DbTestSupport.h"
#include "SqlTestSupport.h"

class CSQLDB;

namespace basetest {

// A refused lock of a workstation: the other one holds the tables for one
// write; ask again 2 ms later (a minute at most). For SetRetryLockFunc.
inline int WaitForLockRetry(CSQLDB*, const char*, int attempt)
{
    usleep(2000);
    return attempt < 30000;
}

// A workstation that has made its first write waits here until the set
// holds the other's too (sql, a count, reads want), so that the two write at
// the same time however late a busy machine started either; a poll of the
// set, two minutes at most. False when it never came.
inline bool WaitForTheOther(CAccountSet& set, const std::string& sql, const std::string& want = "2")
{
    for (int i = 0; i < 12000; ++i) {
        if (set.Cell(sql) == want)
            return true;
        usleep(10000);
    }
    return false;
}

// What the second workstation is handed.
struct CStationSetup
{
    EngineKind engine = EngineKind::Sqlite;
    int port = 0;
    std::string folder;
    // The case's own words, after the three above.
    std::string words;
};

// The set-up the second workstation's case reads from lpszEnvName: a failure
// when the variable is not set (the case is run by its parent only).
inline void ReadStationSetup(const char* lpszEnvName, CStationSetup& setup)
{
    const char* text = std::getenv(lpszEnvName);
    ASSERT_NE(nullptr, text) << "run by its two-workstation test only";
    std::istringstream in(text);
    int engine = 0;
    in >> engine >> setup.port >> setup.folder;
    setup.engine = static_cast<EngineKind>(engine);
    std::getline(in >> std::ws, setup.words);
}

// The second workstation's set: the 2003 set behind the gateway of the
// setup, joined and logged in as how says.
inline void JoinStation(CAccountSet& set, const CStationSetup& setup, const CLogIn& how = CLogIn())
{
    ASSERT_TRUE(set.Join(setup.engine, setup.folder, 2003, 1, setup.port)) << set.Year().GetErrorInfo();
    std::string error;
    ASSERT_TRUE(set.LogIn(how, error)) << error;
}

// The first workstation's fixture: a RelayServer child on the engine of the
// case (the gateway both workstations reach) and the set made behind it.
class CTwoStationsTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    // The relay's tag (its folder's name).
    virtual const char* RelayTag() const = 0;
    // Runs before the set is made (m_set's own before-Create choices).
    virtual void Prepare() {}
    // Runs after the set is made and pointed at the relay.
    virtual void Fill() {}

    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        m_relay = std::make_unique<dbtest::CTestRelay>(
            GetParam() == EngineKind::Postgres ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite,
            RelayTag());
        ASSERT_TRUE(m_relay->Start()) << m_relay->Output();
        Prepare();
        ASSERT_TRUE(m_set.Create(GetParam(), m_relay->DatabaseFolder())) << m_set.Year().GetErrorInfo();
        m_set.PointProductAt(m_relay->Port());
        Fill();
    }
    void TearDown() override
    {
        m_set.LogOut();
        m_relay.reset();
    }

    // The setup of a second workstation whose case reads words after it.
    std::string StationSetup(const std::string& words) const
    {
        return std::to_string(static_cast<int>(GetParam())) + " " + std::to_string(m_relay->Port()) + " " +
               m_relay->DatabaseFolder() + " " + words;
    }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }

    std::unique_ptr<dbtest::CTestRelay> m_relay;
    CAccountSet m_set;
};

}  // namespace basetest
