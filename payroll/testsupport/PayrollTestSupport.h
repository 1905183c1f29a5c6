// Test support of the payroll: an account set of the base module's test
// support with the payroll tables in its settings and year database and one
// wage set, in one call, on either engine, through the gateway in this
// process or a RelayServer child; departments, persons, wage items and
// values added in one line each through the payroll database object.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "MqGzDB.h"

namespace payrolltest {

using localsql::EngineKind;

// The wage set of a CPayrollSet.
inline constexpr LONG kWageSet = 1;

// The report staff's later month (CPayrollSet::MakeReportStaff) and its
// value of an item (15 .. 18) for a person in month kReportMonth - 1 or
// kReportMonth: the text written, "" for NULL.
inline constexpr int kReportMonth = 4;
std::string ReportValue(LONG personId, LONG itemId, int month);

// Account set "001" of basetest::CAccountSet (ledger account set 1) with the
// payroll tables, which CMqGzDB's opens make, and wage set kWageSet
// "测试工资套" of that account set: its GzAccount row (current month the
// set's first month, tax withheld, no rounding), a copy of the model rows
// and its wage data table GzData1 with GzPsnAssMsg. Db() has the settings
// and the year database open, the year current and the wage set set.
class CPayrollSet
{
public:
    CPayrollSet();
    ~CPayrollSet();
    CPayrollSet(const CPayrollSet&) = delete;
    CPayrollSet& operator=(const CPayrollSet&) = delete;

    // folder: where SQLite files go; a GatewayFolder() for the gateway in
    // this process (empty: a new one), a RelayServer child's
    // DatabaseFolder() with its port. false, with the reason in error.
    bool Create(EngineKind engine, std::string& error, const std::string& folder = "", int port = 0, int year = 2003,
                int startMonth = 1);

    // One line each, through Db()'s typed operations (scoped to the wage
    // set). A person gets a wage data row (and an additional-information
    // row) for every month 1 to 12; an item its GzSetItem and GzItemOrder
    // rows and its column F_<id> (amount, integer or text by style);
    // a value is written into the person's row of the month. false on
    // failure (the error object holds why).
    // linkId: the department above (0 none).
    bool AddDept(LONG deptId, const std::string& code, const std::string& name, LONG linkId = 0);
    bool AddPersonType(LONG typeId, const std::string& name);
    bool AddPerson(LONG personId, const std::string& code, const std::string& name, LONG deptId, LONG typeId = 1);
    bool AddItem(LONG itemId, const std::string& name, int style = 8, int prop = 0);
    bool SetValue(LONG personId, LONG itemId, int month, const std::string& value);
    // The person stopped (bStop 1) in the month's wage data row.
    bool SetStopped(LONG personId, int month);
    // Three branches "03" .. "05" (分厂0 ..), each a parent over two
    // departments (车间<branch><n>) over two leaves (班组<id>), department ids
    // from 10 on; a person on every leaf, ids from 10 on (number 1<id>, name
    // 工人<id>), each handed to pay for its values once made.
    bool AddNestedBranches(const std::function<bool(LONG personId)>& pay);

    // The staff of the wage report tests, in one call (after Create):
    // department levels 2/2/2 (zAccountM.sDept "222") and the departments
    //   1 "01" 行政部; 2 "02" 生产部 with the leaves 3 "0201" 一车间 and
    //   4 "0202" 二车间; 5 "03" 销售部 > 6 "0301" 销售一部 > the leaves
    //   7 "030101" 华东组 and 8 "030102" 华北组;
    // the person types 1 无类别 (the model's), 2 管理人员, 3 工人; the items
    // 15 基本工资 and 16 奖金 (amount), 17 工龄 (integer), 18 备注 (text), with
    // 应发合计 = 基本工资+奖金 (扣款合计 and 实发合计 the model's: the tax);
    // the information fields 1 学历 (choice "本科;大专;"), 2 职称等级
    // (number), 3 籍贯 (text), columns M_1 .. M_3;
    // the persons (id, number, name, department, type)
    //   1 001 张三 1 2 | 2 002 李四 3 3 | 3 003 王五 3 3 | 4 004 赵六 4 2 |
    //   5 005 钱七 4 3 | 6 006 孙八 7 1 | 7 007 周九 8 3 | 8 008 吴十 8 2,
    // with values in months kReportMonth - 1 and kReportMonth (ReportValue):
    // 王五 is stopped in kReportMonth, 吴十 in kReportMonth - 1; 钱七 has no
    // additional-information row in any month; 奖金 is NULL for all of
    // 二车间 and for 孙八; 张三 also has an information row of another wage
    // set (2) in kReportMonth. Then calculate(month) runs the real wage
    // calculation of month kReportMonth - 1 and of kReportMonth (the caller
    // binds it to the program's globals). false when anything failed.
    bool MakeReportStaff(const std::function<bool(int month)>& calculate);

    // One more wage set of the account set (its GzAccount row, the model
    // rows, its wage data table), starting in the set's first month, and
    // the wage set the one-line calls above work in (Db()'s scoping and
    // DataTable() follow it).
    bool AddWageSet(LONG id, const std::string& name);
    void UseWageSet(LONG id);

    // Another fiscal year of the account set: its year database beside the
    // set's (named as the set's naming gives that year), opened in Db(),
    // with the tables and model rows of the wage set the one-line calls
    // work in and its empty wage data table. UseYear(year) then points the
    // one-line calls, YearDbId(), YearCell and YearRows at it, and
    // UseYear(the set's year) back. false, with the reason in error.
    bool AddYear(int year, std::string& error);
    bool UseYear(int year);

    // The first cell of a query on the year (or settings) database without
    // the wage-set scoping: "NULL" for a NULL cell, "?" without a row.
    std::string YearCell(const std::string& sql);
    std::string SettingsCell(const std::string& sql);
    // Every row of such a query on the year database, a NULL cell "NULL";
    // empty on failure.
    std::vector<std::vector<std::string>> YearRows(const std::string& sql);

    // The statements Db() has sent on the settings and the open year
    // databases so far (the gateway's request count of each connection):
    // the difference over a fill is what the fill cost.
    long long Requests() const;

    CMqGzDB& Db() { return *m_db; }
    basetest::CAccountSet& Set() { return m_set; }
    const std::string& SetDbId() const { return m_setId; }
    const std::string& YearDbId() const { return m_yearId; }
    std::string DataTable() const { return "GzData" + std::to_string(m_wageSet); }

private:
    bool MakeWageSet(int year, int month, LONG id, const std::string& name);
    // The wage set's rows and tables in the current year database.
    bool MakeYearTables(LONG id);
    bool Unscoped(const std::string& sql);
    std::string Cell(const std::string& id, const std::string& sql);

    basetest::CAccountSet m_set;
    std::unique_ptr<CMqGzDB> m_db;
    std::string m_setId, m_yearId;
    std::map<int, std::string> m_yearIds;  // the open years' database ids
    std::map<int, std::unique_ptr<basetest::CAccountSet>> m_otherYears;
    LONG m_wageSet = kWageSet;
    int m_year = 2003, m_month = 1;
    EngineKind m_engine = EngineKind::None;
};

}  // namespace payrolltest
