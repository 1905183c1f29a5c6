// What the posting tests share: an account set logged in through the gateway
// in this process with its openings in balance, unposted vouchers in one
// line each, audit marks, the run on the session's database, and a dump of
// every table a posting writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "CertificPostRun.h"
#include "CertificTrans.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "SaveTestSupport.h"
#include "SqlTestSupport.h"

namespace posttest {

using localsql::EngineKind;

class PostingTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder())) << m_set.Year().GetErrorInfo();
        // The set's openings leave equity 3400 short of the assets.
        Exec("UPDATE AccSum SET mBegin = mBegin - 3400 WHERE lCodeId = (SELECT lId FROM Code WHERE sCode = '4001')");
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
    }
    void TearDown() override { CCertificTrans::FailStatement(0); }

    void Exec(const std::string& sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql; }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }
    LONG Num(const std::string& sql) { return static_cast<LONG>(std::atol(m_set.Cell(sql).c_str())); }

    // An unposted voucher, audited by operator 2 unless told otherwise.
    DWORD Voucher(const std::string& text, bool audited = true)
    {
        std::string error;
        const LONG tie = m_set.AddVoucher(text, error);
        EXPECT_NE(0, tie) << text << ": " << error;
        if (tie && audited)
            Exec("UPDATE UnregMain SET lUCheck = 2 WHERE lTieId = " + std::to_string(tie));
        return static_cast<DWORD>(tie);
    }

    CCertificPostRun::Result Post(const std::vector<DWORD>& ties, int period, LONG user = 1)
    {
        g_pDB->DBSelect(g_lpszMqZwDBName);
        return m_run.Run(g_pDB, ties, static_cast<BYTE>(period), user, FALSE);
    }

    // Every row of the tables a posting reads or writes, in id order.
    std::string Dump()
    {
        std::string all;
        for (const char* t : {"UnregMain", "UnregSub", "RegMain", "RegSub", "Postcond", "AccSum", "AssAcc",
                              "RecpEnter", "ABIdTable"})
            for (const std::string& r : savetest::Rows(m_set, std::string("SELECT * FROM ") + t + " ORDER BY lId"))
                all += std::string(t) + ":" + r + "\n";
        return all;
    }

    // Makes 100201 a bank account whose lines the bank journal takes.
    void MarkBank()
    {
        Exec("INSERT INTO RecpBank (lId, lCodeId, dtDate, sNoteMethod, sNoteId, bDirect, mMoney, mMoney2, byFlag, "
             "bDelete, byBegin) SELECT 1, lId, '2003-01-01 00:00:00', 'Y', '', 1, 0, 0, 0, 0, 0 FROM Code WHERE "
             "sCode = '100201'");
    }

    basetest::CAccountSet m_set;
    CCertificPostRun m_run;
};

}  // namespace posttest
