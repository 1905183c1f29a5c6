// The report functions' test account set: the base test set with two more
// auxiliary classes (1123 marked BC, 2203 marked BD), a year of vouchers
// posted through the posting run (one voided, one unposted), cash-flow rows,
// and the report settings file pointing SheetFuncs at the set, on either
// engine, with the gateway in process or a RelayServer child. Formulas are
// evaluated on a workbook with SheetFuncs registered.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "DbTestSupport.h"
#include "MqCwQueryCount.h"
#include "MxERPLogin.h"
#include "MxPath.h"
#include "MxProfile.h"
#include "SheetAddIn.h"
#include "SheetBook.h"
#include "SheetFuncs.h"
#include "SqlTestSupport.h"

namespace funcstest {

using localsql::EngineKind;

struct CRoad
{
    EngineKind engine;
    bool bRelay;  // through a RelayServer child
};

inline std::string RoadName(const ::testing::TestParamInfo<CRoad>& i)
{
    return std::string(i.param.engine == EngineKind::Postgres ? "Postgres" : "Sqlite") + (i.param.bRelay ? "Relay" : "InProcess");
}

inline std::string TmpFolder()
{
    const char* t = std::getenv("MX_TEST_TMP");
    return t ? t : "/tmp";
}

// The add-in library in the program folder, by its Windows name.
inline std::string LibraryPath(const char* name) { return std::string(mx::ProgramFolder().GetString()) + "/" + name; }

class CFuncsTest : public ::testing::TestWithParam<CRoad>
{
protected:
    void SetUp() override
    {
        if (GetParam().engine == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        std::string folder = basetest::CAccountSet::GatewayFolder();
        if (GetParam().bRelay) {
            m_relay = std::make_unique<dbtest::CTestRelay>(GetParam().engine == EngineKind::Postgres ? dbtest::RelayEngine::Postgres
                                                                                                     : dbtest::RelayEngine::Sqlite,
                                                           "sheetfuncs");
            ASSERT_TRUE(m_relay->Start()) << m_relay->Output();
            folder = m_relay->DatabaseFolder();
        }
        ASSERT_TRUE(m_set.Create(GetParam().engine, folder)) << m_set.Year().GetErrorInfo();
        if (m_relay)
            m_set.PointProductAt(m_relay->Port());
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
        ASSERT_TRUE(m_set.AddAccount("1123", "预付账款", "资产", true));
        ASSERT_TRUE(m_set.AddAccount("2203", "预收账款", "负债", false));
        Exec("UPDATE Code SET sAssBook = 'BC' WHERE sCode = '1123'");
        Exec("UPDATE Code SET sAssBook = 'BD' WHERE sCode = '2203'");
        Exec("INSERT INTO ProjCodes (lId, sItemId, lCodeId) SELECT 3, '01', lId FROM Code WHERE sCode = '2203'");
        m_v1 = Voucher("2003-01-05 记 1001 借 500 / 4001 贷 500 posted");
        Voucher("2003-01-10 记 1122 借 1170 单位=001 / 6001 贷 1000 项目=01:001 / 22210102 贷 170 posted");
        m_v3 = Voucher("2003-02-03 记 6602 借 300 部门=01 / 1001 贷 300 posted");
        Voucher("2003-02-15 记 1221 借 200 个人=002 / 1001 贷 200 posted");
        Voucher("2003-04-08 记 5001 借 800 部门=01 项目=01:002 / 100201 贷 800 posted");
        m_v6 = Voucher("2003-04-20 记 2202 借 1000 单位=003 / 100201 贷 1000 posted");
        Voucher("2003-04-25 记 1123 借 400 部门=01 单位=002 / 100201 贷 400 posted");
        Voucher("2003-04-26 记 100201 借 250 / 2203 贷 250 项目=01:001 单位=001 posted");
        Voucher("2003-05-06 记 100202 借 680 外币=100 / 6001 贷 680 项目=01:001 posted");
        Voucher("2003-05-07 记 140501 借 600 数量=3 / 100201 贷 600 posted");
        Voucher("2003-05-09 记 1001 借 999 / 4001 贷 999 posted void");
        m_unposted = Voucher("2003-05-20 记 1001 借 50 / 4001 贷 50");
        // The person class read from the beginning of the marks.
        Exec("UPDATE Code SET sAssBook = 'CB' WHERE sCode = '6602'");
        WriteIni(2003, 5, 20);
        ASSERT_NE(0, OpenDatabase());
    }
    void TearDown() override
    {
        CloseDatabase();
        sheetfuncs::SetReportIniForTest(nullptr);
        m_set.LogOut();
        m_relay.reset();
    }

    void Exec(const std::string& sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql; }
    LONG Voucher(const std::string& text)
    {
        std::string error;
        const LONG tie = m_set.AddVoucher(text, error);
        EXPECT_NE(0, tie) << text << ": " << error;
        return tie;
    }
    // The settings file the shell writes, with the business date.
    void WriteIni(int year, int month, int day)
    {
        m_ini = TmpFolder() + "/Report.ini";
        sheetfuncs::SetReportIniForTest(m_ini.c_str());
        ::WritePrivateProfileString("MxUfo", "OnLine", "1", m_ini.c_str());
        ::WritePrivateProfileString("MxUfo", "ZwName", m_set.YearName().c_str(), m_ini.c_str());
        ::WritePrivateProfileString("MxUfo", "OnErp", GetProductKey(), m_ini.c_str());
        ::WritePrivateProfileString("Date", "Year", std::to_string(year).c_str(), m_ini.c_str());
        ::WritePrivateProfileString("Date", "Month", std::to_string(month).c_str(), m_ini.c_str());
        ::WritePrivateProfileString("Date", "Day", std::to_string(day).c_str(), m_ini.c_str());
    }

    // A workbook with SheetFuncs registered (enabled), the format-state
    // add-in before it when asked (disabled).
    CSheetBook& Book()
    {
        if (!m_book) {
            m_book = std::make_unique<CSheetBook>();
            m_nFuncs = m_book->AddIns().RegisterLibrary(LibraryPath("SheetFuncs.dll"), true);
            EXPECT_GE(m_nFuncs, 0);
        }
        return *m_book;
    }
    // The formulas down column 1 of the workbook (the rows of a longer
    // sheet before emptied) and one recalculation: the statements it sent.
    int RecalcStatements(const std::vector<std::string>& formulas)
    {
        CSheetBook& b = Book();
        b.m_bAutoRecalc = false;
        const int rows = std::max(m_nFormulaRows, static_cast<int>(formulas.size()));
        for (int r = 0; r < rows; ++r)
            EXPECT_TRUE(b.SetFormula(r + 1, 1, r < static_cast<int>(formulas.size()) ? formulas[r] : ""));
        m_nFormulaRows = rows;
        const int before = mqcw::QueriesForTest();
        b.Recalc();
        return mqcw::QueriesForTest() - before;
    }
    // The first n of the cells' formulas (each cell a .formula) and one
    // recalculation: the statements it sent.
    template <class TCell>
    int RecalcFirst(const std::vector<TCell>& cells, std::size_t n)
    {
        std::vector<std::string> formulas;
        for (std::size_t i = 0; i < n && i < cells.size(); ++i)
            formulas.push_back(cells[i].formula);
        return RecalcStatements(formulas);
    }
    // Each cell's number, in cents, against cents(cell).
    template <class TCell, class F>
    void ExpectCents(const std::vector<TCell>& cells, F cents)
    {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const CSheetValue v = Book().GetValue(static_cast<int>(i) + 1, 1);
            ASSERT_EQ(v.kind, CSheetValue::Number) << cells[i].formula;
            EXPECT_EQ(std::llround(v.num * 100), cents(cells[i])) << cells[i].formula;
        }
    }
    // The library's function of that name as the control would call it from
    // anywhere but a recalculation; null when it adds none of that name.
    static F1ADDINFUNC AddedFunction(const char* name)
    {
        static std::string s_name;
        static F1ADDINFUNC s_found;
        s_name = name;
        s_found = nullptr;
        EXPECT_EQ(0, F1AddInInit([](LPCOLESTR, LPCOLESTR, LONG, LONG) -> LONG { return 0; },
                                 [](LPCOLESTR n, LONG, F1ADDINFUNC pfn, LONG) -> LONG {
                                     if (s_name == n)
                                         s_found = pfn;
                                     return 0;
                                 },
                                 nullptr, nullptr));
        return s_found;
    }
    CSheetValue Eval(const std::string& formula)
    {
        CSheetBook& b = Book();
        EXPECT_TRUE(b.SetFormula(1, 1, formula)) << formula;
        b.Recalc();
        return b.GetValue(1, 1);
    }

    std::unique_ptr<dbtest::CTestRelay> m_relay;
    basetest::CAccountSet m_set;
    std::unique_ptr<CSheetBook> m_book;
    int m_nFormulaRows = 0;  // the rows RecalcStatements last filled
    int m_nFuncs = -1;
    std::string m_ini;
    LONG m_v1 = 0, m_v3 = 0, m_v6 = 0, m_unposted = 0;
};

#define FUNCS_ROADS(Suite)                                                                      \
    INSTANTIATE_TEST_SUITE_P(Roads, Suite,                                                      \
                             ::testing::Values(::funcstest::CRoad{EngineKind::Sqlite, false},   \
                                               ::funcstest::CRoad{EngineKind::Sqlite, true},    \
                                               ::funcstest::CRoad{EngineKind::Postgres, false}, \
                                               ::funcstest::CRoad{EngineKind::Postgres, true}), \
                             ::funcstest::RoadName)

}  // namespace funcstest
