// The payroll tables as data: for each table its name, its columns in table
// order (kind, byte size, offset in the record struct), whether it leads
// with the wage set column lAccountId that its record does not carry, and
// its key. The DDL, the model rows of new wage sets, the typed record access
// and the making of missing tables are all driven from these descriptors.
// Engine-free: the statements are the common dialect of both engines.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "MqGzTableList.h"

// The fixed wage items of every wage set by their GzSetItem.lItemId (the
// model rows): code names them by these names, never by their numbers.
enum GzFixedItem : int {
    kGzItemTax = 1,            // 代扣税
    kGzItemLastRemainder = 2,  // 上月扣零
    kGzItemRemainder = 3,      // 本月扣零
    kGzItemAdditions = 10,     // 应发合计
    kGzItemDeductions = 11,    // 扣款合计
    kGzItemNetPay = 12,        // 实发合计
};

namespace mqgz {

enum GzKind : unsigned char {
    GK_LONG,    // LONG, INTEGER column
    GK_FLAG,    // BOOL (32 bits), SMALLINT column
    GK_SHORT,   // SHORT, SMALLINT column
    GK_BYTE,    // BYTE, SMALLINT column (the wage data table's flags)
    GK_FLOAT,   // float, DOUBLE column
    GK_DOUBLE,  // double, DOUBLE column
    GK_DATE,    // DATE (automation date), DATE column
    GK_MONEY,   // CURRENCY, MONEY column (4 decimals)
    GK_TEXT,    // char[size]: at most size-1 bytes and a NUL, VARCHAR(size)
};

struct GzFieldDesc
{
    const char* field;   // the record member
    const char* column;  // the table column (the member's name but for three columns)
    GzKind kind;
    unsigned short size;  // bytes of the member; n of char[n]
    std::size_t offset;   // of the member in the record (0 without a record)
};

struct GzTableDesc
{
    const char* name;
    const GzFieldDesc* fields;
    int count;
    std::size_t recordSize;  // 0: made at run time, no record
    bool scoped;             // leads with lAccountId, which the record does not carry
    bool runtime;            // made by the payroll at run time, not by EnsurePayrollTables
    const char* key;         // primary key columns, ", "-separated; "" for none
};

// The table of number no (MqGzTableNo), 0 <= no < MQGZ_TABLE_COUNT.
const GzTableDesc& GzTable(int no);
// The table of that name, matched without letter case; NULL if none.
const GzTableDesc* FindGzTable(const char* name);
// The two tables every wage set shares, without lAccountId.
bool IsExemptTable(const char* name);

// CREATE TABLE of t in the common dialect (INTEGER, SMALLINT, DOUBLE,
// VARCHAR(n), DATE, MONEY; the engines' own column forms follow from these
// words), under the name given (a wage data table GzData<n>) or its own.
std::string PayrollTableDDL(const GzTableDesc& t, const char* name = nullptr);

// The rows of a new wage set under lAccountId -1, which creating a wage set
// copies: the fixed items with their formulas and order, the twelve month
// states, a person type, the income-tax item and brackets, the allocation
// accounts and sums, and the bank. Each statement adds its row only where
// the table lacks a model row of that lId, so a second run adds nothing.
struct ModelRow
{
    int table;            // MqGzTableNo
    int id;               // lId
    const char* columns;  // the other columns given, ", "-separated
    const char* values;   // their values, SQL literals
};
const std::vector<ModelRow>& ModelRows();
std::vector<std::string> ModelRowStatements();

// Where EnsurePayrollTables works: the settings database holds GzAccount
// and the payroll's rights catalogue rows, a ledger year database every
// other table with its model rows. Detect: a database with the module
// sessions (RegisterModul) is the settings database, another one with the
// chart (Code) a year database; any other is left alone.
enum class EPayrollDb { Settings,
                        Year,
                        Detect };

// The calls EnsurePayrollTables makes on a connection of the CSQLDB contract.
class CGzSchemaConn
{
public:
    virtual ~CGzSchemaConn() = default;
    virtual int GetTableInfo(char**& names, int& count) = 0;
    virtual void ReleaseTableInfo(char**& names, int count) = 0;
    virtual int ExecuteSQL(const char* sql) = 0;
    virtual void BeginTrans(const char* name) = 0;
    virtual int CommitTrans(const char* name) = 0;
    virtual void Rollback() = 0;
};

template <class DB>
class TGzSchemaConn final : public CGzSchemaConn
{
public:
    explicit TGzSchemaConn(DB& db) : m_db(db) {}
    int GetTableInfo(char**& names, int& count) override { return m_db.GetTableInfo(names, count); }
    void ReleaseTableInfo(char**& names, int count) override { m_db.ReleaseBuffer(names, count, 1); }
    int ExecuteSQL(const char* sql) override { return m_db.ExecuteSQL(sql); }
    void BeginTrans(const char* name) override { m_db.BeginTrans(name); }
    int CommitTrans(const char* name) override { return m_db.CommitTrans(name); }
    void Rollback() override { m_db.Rollback(); }

private:
    DB& m_db;
};

// The tables EnsurePayrollTables makes in that database, in creation order.
std::vector<int> PayrollTablesOf(EPayrollDb which);

// Makes what the database lacks, in one transaction: the missing tables of
// PayrollTablesOf(which), and the model rows (year database) or the
// payroll's Moduls and zAuth rows (settings database, when it has those
// tables). A table present stays as it is; a second run changes nothing.
// When another workstation makes the tables at the same moment, the loser's
// transaction fails and it looks again. 0, or the connection's code with
// nothing made. failAt is a test seam: the failAt-th statement of each
// attempt fails after it ran (0: none).
int EnsurePayrollTables(CGzSchemaConn& db, EPayrollDb which, int failAt = 0);

// The same on a connection object of either CSQLDB class.
template <class DB>
requires(!std::is_base_of_v<CGzSchemaConn, DB>) int EnsurePayrollTables(DB& db, EPayrollDb which, int failAt = 0)
{
    TGzSchemaConn<DB> conn(db);
    return EnsurePayrollTables(static_cast<CGzSchemaConn&>(conn), which, failAt);
}

// The result of EnsurePayrollTables when failAt made a statement fail.
inline constexpr int kGzSchemaFault = -9001;

}  // namespace mqgz
