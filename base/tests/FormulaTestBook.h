// The book the formula and trial-balance tests read: the accounting test
// support's account set with a few posted vouchers, reached as a module
// reaches it, through a finance database object opened on the gateway in
// this process.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BaseTestSupport.h"
#include "FormulaBook.h"
#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "MxPath.h"
#include "MxRegistry.h"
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

inline const char* EngineName(EngineKind e) { return e == EngineKind::Postgres ? "Postgres" : "Sqlite"; }

// Points the gateway in this process at the engine: SQLite files in its
// data folder, or the test PostgreSQL server.
inline void PointGatewayAt(EngineKind engine)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\RelayServer", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::string info = engine == EngineKind::Postgres ? "SQLSERVER" : "SYBASE";
    const std::string server = engine == EngineKind::Postgres ? dbtest::PgConnInfo() : "";
    RegSetValueEx(key, "DBINFO", 0, REG_SZ, reinterpret_cast<const BYTE*>(info.c_str()),
                  static_cast<DWORD>(info.size() + 1));
    RegSetValueEx(key, "DBSERVER", 0, REG_SZ, reinterpret_cast<const BYTE*>(server.c_str()),
                  static_cast<DWORD>(server.size() + 1));
    RegCloseKey(key);
}

class CTestBook
{
public:
    ~CTestBook()
    {
        mxformula::SetBookForTest(nullptr);
        m_db.DBReleaseAllBuffer();
        if (m_info)
            m_db.DBClose(m_info);
    }

    // Makes the set with the vouchers and opens it for the formulas with
    // business month nMonth.
    void Open(EngineKind engine, int nMonth = 3)
    {
        PointGatewayAt(engine);
        const std::string folder = mx::OsPath(mx::DataRoot().GetString()) + "/MqZwZt";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(m_set.Create(engine, folder, 2003, 1)) << m_set.Year().GetErrorInfo();
        std::string error;
        for (const char* v : kVouchers)
            ASSERT_NE(m_set.AddVoucher(v, error), 0) << v << ": " << error;
        ASSERT_EQ(m_db.DBNetOpen(m_info, m_set.YearName().c_str(), GetProductKey()), 1);
        m_book.pDB = &m_db;
        m_book.strDBName = m_set.YearName().c_str();
        m_book.nMonth = nMonth;
        mxformula::SetBookForTest(&m_book);
    }

    basetest::CAccountSet& Set() { return m_set; }
    CMqCwDB& Db() { return m_db; }

private:
    basetest::CAccountSet m_set;
    CMqCwDB m_db;
    MqCwDBInfo* m_info = nullptr;
    mxformula::CBook m_book;
};

}  // namespace formulatest
