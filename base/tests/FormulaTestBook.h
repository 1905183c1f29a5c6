// The book the formula and trial-balance tests read: the accounting test
// support's account set with a few posted vouchers, logged in as a module
// finds it (g_pDB on the gateway in this process).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "BaseTestSupport.h"
#include "SqlTestSupport.h"

namespace formulatest {

using localsql::EngineKind;

// Vouchers of March and April 2003 over the fixture's openings (1001 1000
// debit, 100201 50000, 100202 6800, 140501 1200, 2202 4000 credit,
// 22210101 -300, 4001 62000), and one unposted voucher that counts nowhere.
inline const char* const kVouchers[] = {
    "2003-03-05 记 6602 借 300.00 部门=01 / 1001 贷 300.00 posted",
    "2003-03-10 记 6602 借 200.00 部门=02 / 1001 贷 200.00 posted",
    "2003-03-08 记 140501 借 500.00 数量=10 / 2202 贷 500.00 单位=003 posted",
    "2003-03-09 记 100202 借 680.00 外币=100 / 6001 贷 680.00 项目=01:001 posted",
    "2003-04-02 记 5001 借 800.00 部门=01 项目=01:001 / 100201 贷 800.00 posted",
    "2003-04-03 记 5001 借 100.00 部门=01 项目=01:002 / 100201 贷 100.00 posted",
    "2003-03-20 记 1001 借 999.00 / 4001 贷 999.00",
};

// The set with the vouchers, logged in with business month nMonth.
class CTestBook
{
public:
    void Open(EngineKind engine, int nMonth = 3)
    {
        ASSERT_TRUE(m_set.Create(engine, basetest::CAccountSet::GatewayFolder(), 2003, 1))
            << m_set.Year().GetErrorInfo();
        std::string error;
        for (const char* v : kVouchers)
            ASSERT_NE(m_set.AddVoucher(v, error), 0) << v << ": " << error;
        basetest::CLogIn how;
        how.month = nMonth;
        how.loadCache = false;
        ASSERT_TRUE(m_set.LogIn(how, error)) << error;
    }

    basetest::CAccountSet& Set() { return m_set; }

private:
    basetest::CAccountSet m_set;
};

}  // namespace formulatest
