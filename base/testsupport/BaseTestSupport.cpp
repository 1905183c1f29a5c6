// The account set of the accounting modules' tests: both databases made in
// one call, vouchers added and posted in one transaction each, and the
// expected balances computed from the voucher lines by plain SQL.
#include "BaseTestSupport.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstdlib>

#include "MqCwDB.h"
#include "MqCwSchemaDDL.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "MxERPLogin.h"
#include "MxFile.h"
#include "MxMoney.h"
#include "OleDateTime.h"
#include "SqlDialect.h"
#include "SqlTestSupport.h"
#include "YearContent.h"

namespace basetest {

namespace {

// The chart: code, name, class, direction (1 debit), auxiliary letters,
// unit of measure, currency. Parents come before their sub-accounts.
struct ChartRow
{
    // Digits only. The row's position in kChart decides its lId, and its parents are found from
    // the prefix of this code rather than from a stored link.
    const char* code;
    const char* name;
    const char* cls;
    // Stored in bDirect, where 1 and 0 become the factors +1 and -1 (bDirect * 2 - 1) of the
    // balance queries below.
    int debit;
    // Goes unchanged into sAssBook. Nothing in this fixture checks a voucher line's objects
    // against these letters.
    const char* ass;
    const char* measure;
    // The byExchId of the account's currency, or 0 for none; a value other than 0 also sets
    // bExchange. Row 100202 uses 1, the USD row that Fill inserts into Cyrency.
    int exch;
};
// Fill numbers these rows from 1 in table order, so 1001 gets lId 1 and 6602 gets 18. Create
// compares the Code table with this list to find accounts added by a fill, and Codes returns it
// first, so a new row here reaches all three places.
const ChartRow kChart[] = {
    {"1001", "库存现金", "资产", 1, "R", "", 0},
    {"1002", "银行存款", "资产", 1, "RE", "", 0},
    {"100201", "工商银行", "资产", 1, "RE", "", 0},
    {"100202", "美元户", "资产", 1, "RE", "", 1},
    {"1122", "应收账款", "资产", 1, "B", "", 0},
    {"1221", "其他应收款", "资产", 1, "A", "", 0},
    {"1405", "库存商品", "资产", 1, "", "", 0},
    {"140501", "甲商品", "资产", 1, "", "件", 0},
    {"140502", "乙商品", "资产", 1, "", "", 0},
    {"2202", "应付账款", "负债", 0, "B", "", 0},
    {"2221", "应交税费", "负债", 0, "", "", 0},
    {"222101", "应交增值税", "负债", 0, "", "", 0},
    {"22210101", "进项税额", "负债", 0, "", "", 0},
    {"22210102", "销项税额", "负债", 0, "", "", 0},
    {"4001", "实收资本", "权益", 0, "", "", 0},
    {"5001", "生产成本", "成本", 1, "CD", "", 0},
    {"6001", "主营业务收入", "损益", 0, "D", "", 0},
    {"6602", "管理费用", "损益", 1, "C", "", 0},
};
// Digits added by each grade. The running totals 4, 6, 8 and 10 are the valid code lengths;
// Parents and GradeOf both walk this table.
const int kLevels[] = {4, 2, 2, 2};

// The openings: account, signed amount in the account's direction (negative:
// the other side), objects.
struct OpeningRow
{
    const char* code;
    // Decimal text for ParseMoney, kept as text so that no rounding through a double comes into
    // it.
    const char* amount;
    // Object codes in the order department, person, unit, project class, project; an empty one
    // means the opening has no such object.
    CAuxKey key;
};
// In the accounts' own directions the debit accounts sum to 62300.00 (the -200.00 of unit 002
// taken off) and the credit accounts to 65700.00. Changing an amount changes every parent balance
// above it as well.
const OpeningRow kOpenings[] = {
    {"1001", "1000.00", {}},
    {"100201", "50000.00", {}},
    {"100202", "6800.00", {}},
    {"1122", "3000.00", {"", "", "001", "", ""}},
    {"1122", "-200.00", {"", "", "002", "", ""}},
    {"1221", "500.00", {"01", "001", "", "", ""}},
    {"140501", "1200.00", {}},
    {"2202", "4000.00", {"", "", "003", "", ""}},
    {"22210101", "-300.00", {}},
    {"4001", "62000.00", {}},
};

// Returns the literal with its quotes, ready to be joined into a statement: Date(2024, 3, 1) gives
// '2024-03-01 00:00:00'. It must not go through Q, which would quote it a second time.
std::string Date(int y, int m, int d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "'%04d-%02d-%02d 00:00:00'", y, m, d);
    return buf;
}

// Text values joined into the SQL here go through this function, so that a quote inside a name
// cannot end the literal. Table names cannot be quoted this way, which is why project class
// numbers are checked for digits instead.
std::string Q(const std::string& s) { return sqldialect::QuoteText(s); }

// The parent codes of a code by the code rule, nearest last.
std::vector<std::string> Parents(const std::string& code)
{
    // 22210101 gives 2221 and 222101, and back() is then the direct parent. A code of four digits
    // gives an empty list, which callers take as a top-level account.
    std::vector<std::string> out;
    size_t len = 0;
    for (int l : kLevels) {
        len += static_cast<size_t>(l);
        // Stops at the code's own length as well, so that a code is never listed as its own
        // parent.
        if (len >= code.size())
            break;
        out.push_back(code.substr(0, len));
    }
    return out;
}

// Lengths 4, 6, 8 and 10 give grades 1, 2, 3 and 4. Another length, such as 5, fits no running
// total and gives 0, which AddAccount refuses.
int GradeOf(const std::string& code)
{
    size_t len = 0;
    int grade = 0;
    for (int l : kLevels) {
        len += static_cast<size_t>(l);
        ++grade;
        if (len == code.size())
            return grade;
    }
    return 0;
}

}  // namespace

void UseOwnSettings(const char* what)
{
    const std::string root = dbtest::TempFolder(what);
    // The last argument 0 keeps a value that the environment already has, so a folder chosen
    // outside the test run wins over the temporary one. The same holds for the next line.
    setenv("CORVENDA_REGISTRY", (root + "/registry").c_str(), 0);
    setenv("CORVENDA_HOME", (root + "/home").c_str(), 0);
}

// The order matters: the login, the posting connection and the year's connection are all closed
// before the databases are dropped, because Postgres refuses to drop a database that still has
// sessions.
CAccountSet::~CAccountSet()
{
    LogOut();
    if (m_pPostConn)
        m_pPostConn->Close();
    m_pPostConn.reset();
    m_year.Close();
    // A joined set leaves its databases in place; the maker in Create relies on this, since its
    // databases are copied after it is gone. For SQLite nothing is removed here.
    if (m_engine == EngineKind::Postgres && !m_bJoined) {
        m_earlierYears.push_back(m_yearName);
        // The list holds the current year and the years that NextYear left. An empty name means
        // that no year database was ever named for this object, so there is nothing to drop.
        for (const std::string& name : m_earlierYears)
            if (!name.empty())
                dbtest::DropPostgresDatabase(name);
    }
}

// Moves this object to the next year's database, which must exist by then: the options carry no
// ODBC_CREATE=1, unlike the ones Make opens with. The year and name have already moved on when the
// open fails.
bool CAccountSet::NextYear()
{
    LogOut();
    // The posting run's connection belongs to the year left.
    if (m_pPostConn)
        m_pPostConn->Close();
    m_pPostConn.reset();
    m_year.Close();
    // Remembered for the destructor, which would otherwise drop just the year that is current at
    // the end.
    m_earlierYears.push_back(m_yearName);
    ++m_fiscalYear;
    CString name;
    name.Format(GetMqzwFormat().GetString(), "001", m_fiscalYear);
    m_yearName = name.GetString();
    return m_year.Open(m_yearName.c_str(), "", "", m_options.c_str()) == 0;
}

// The set is made once per build and copied (dbtest::CMadeSet): Make below,
// run by a set that keeps its databases, is what every case would run.
bool CAccountSet::Create(EngineKind engine, const std::string& sqliteFolder, int year, int startMonth)
{
    // The start month is used as a calendar month in dates and in the closed marks, so it is
    // checked before anything is locked or made.
    if (startMonth < 1 || startMonth > 12)
        return false;
    CString name;
    name.Format(GetMqzwFormat().GetString(), "001", year);
    std::vector<std::string> names;
    // A year-only set shares the settings of a set made before, so just its year database is made
    // and copied.
    if (!m_bYearOnly)
        names.push_back(GetMqzwSetName().GetString());
    names.push_back(name.GetString());
    // The recipe spells out each choice that shapes the content, for example
    // account-set;engine=sqlite;year=2024;start=1;openings=1;yearonly=0. A new option that changes
    // what Make writes has to be added here. Of a fill it holds just the label m_madeWith, so two
    // different fills need two different labels.
    const std::string recipe = std::string("account-set;engine=") +
                               (engine == EngineKind::Sqlite ? "sqlite" : "postgres") + ";year=" +
                               std::to_string(year) + ";start=" + std::to_string(startMonth) +
                               ";openings=" + (m_bOpenings ? "1" : "0") + ";yearonly=" + (m_bYearOnly ? "1" : "0") +
                               (m_fill ? ";with=" + m_madeWith : std::string());
    dbtest::CMadeSet made(engine, recipe, names);
    // Taken before the set is made or copied, and skipped for a year-only set, which touches no
    // settings database.
    if (!m_bYearOnly && !m_settings.Lock(engine))
        return false;
    m_madeError.clear();
    // The callback builds the databases in the folder it is given, using a second CAccountSet, so
    // this object's connections stay out of it. CopyTo runs only when Ensure has succeeded.
    const bool placed = made.Ensure(sqliteFolder, [&](const std::string& where) {
        CAccountSet maker;
        maker.m_bOpenings = m_bOpenings;
        maker.m_bYearOnly = m_bYearOnly;
        // Without this flag the maker's destructor, which runs as the callback returns, would drop
        // the Postgres databases just made.
        maker.m_bJoined = true;  // kept for copying
        maker.m_settings.Keep();
        if (!maker.Make(engine, where, year, startMonth)) {
            // Copied while the maker still exists, because its connection and error text go away
            // with it.
            m_madeError = maker.m_year.GetErrorInfo();
            return false;
        }
        // The fill works on the maker with the year database open and reports its own error text.
        // Whatever it leaves in the maker's members is lost; only the database content comes back,
        // which is why the added accounts are read from the Code table further down.
        return !m_fill || m_fill(maker, m_madeError);
    }) && made.CopyTo(sqliteFolder);
    // A text already set by the maker or the fill is closer to the cause, so the general one is
    // taken only when there is none.
    if (!placed && m_madeError.empty())
        m_madeError = made.Error();
    if (!placed || (!m_bYearOnly && !m_settings.Adopt(engine, sqliteFolder)))
        return false;
    // The members change only after the copies are in place, so a failed Create leaves them as
    // they were, apart from the error text.
    m_engine = engine;
    m_folder = sqliteFolder;
    m_fiscalYear = year;
    m_startMonth = startMonth;
    m_yearName = name.GetString();
    // Kept as a member because NextYear and Post open connections with the same options later on.
    m_options = engine == EngineKind::Sqlite ? "ODBC_PATH=" + sqliteFolder + ";ODBC_EXT=.db" : dbtest::PgServerOption();
    if (m_year.Open(m_yearName.c_str(), "", "", m_options.c_str()) != 0)
        return false;
    // The accounts fill added, in the order it added them (their ids).
    m_extraCodes.clear();
    if (m_fill) {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        // NextId hands out rising numbers, so ordering by lId gives back the order in which the
        // accounts were added.
        if (m_year.GetData("SELECT sCode FROM Code ORDER BY lId", cells, cols, rows) != 0)
            return false;
        for (int r = 0; r < rows; ++r) {
            // The result is one flat array, row after row, so r * cols is the first cell of row r.
            // A null cell is read as empty text.
            const std::string code = cells[r * cols] ? cells[r * cols] : "";
            // Codes lists kChart itself, so a chart code kept here would appear twice there.
            if (std::none_of(std::begin(kChart), std::end(kChart), [&](const ChartRow& c) { return code == c.code; }))
                m_extraCodes.push_back(code);
        }
        m_year.ReleaseBuffer(cells, cols, rows);
    }
    // A login (LogIn) finds the set through the product's settings (the
    // relay in this process).
    if (!m_bYearOnly)
        PointProductAt(0);
    return true;
}

// Builds the set from nothing: the settings first, then an empty year database, its tables, and
// all rows in one transaction. On success the year stays open, which the fill in Create needs.
bool CAccountSet::Make(EngineKind engine, const std::string& sqliteFolder, int year, int startMonth)
{
    m_engine = engine;
    m_folder = sqliteFolder;
    m_fiscalYear = year;
    m_startMonth = startMonth;
    // Another year of a set made before has its settings already.
    if (!m_bYearOnly && !m_settings.Create(engine, sqliteFolder))
        return false;
    // Account set 1 of the standard settings rows becomes this one.
    const std::string begin = Date(year, startMonth, 1);
    // The start date and the other values match the zAccountM row that Fill writes into the year
    // database; a change in one place needs the same change in the other.
    if (!m_bYearOnly && m_settings.Exec("UPDATE zAccountM SET sGrade = '422', dtBegin = " + begin +
                                        ", sMoneyId = 'RMB', sMoneyName = '人民币', byAmtDec = 5, byPriceDec = 5, "
                                        "byPageRows = 30, bForeign = 1, bFloatRate = 0, bDeficit = 1, bDateOrder = 1 "
                                        "WHERE lId = 1") != 0)
        return false;
    // The catalogue's counter follows its rows, so that a new account set
    // (zAccountM_AddNew) gets the next id.
    if (!m_bYearOnly &&
        m_settings.Exec("UPDATE ABIdTable SET lLastId = (SELECT MAX(lId) FROM zAccountM) WHERE sTable = 'zAccountM'") !=
            0)
        return false;
    CString name;
    name.Format(GetMqzwFormat().GetString(), "001", year);
    m_yearName = name.GetString();
    if (engine == EngineKind::Sqlite) {
        m_options = "ODBC_PATH=" + sqliteFolder + ";ODBC_EXT=.db";
        // The -wal and -shm files go together with the database file. A log left from an earlier
        // database could otherwise be taken by SQLite as belonging to the new one.
        for (const char* tail : {".db", ".db-wal", ".db-shm"})
            DeleteFile((sqliteFolder + "/" + m_yearName + tail).c_str());
    } else {
        dbtest::DropPostgresDatabase(m_yearName);
        m_options = dbtest::PgServerOption();
    }
    // The create option is joined on for this one open and not stored in m_options, so later opens
    // do not ask for a new database.
    if (m_year.Open(m_yearName.c_str(), "", "", (m_options + ";ODBC_CREATE=1").c_str()) != 0)
        return false;
    if (mqcw::CreateFinTables(m_year) != 0)
        return false;
    // The tables are made before the transaction and the rows within it. One failed statement then
    // takes back all rows, and SQLite does not have to commit each insert on its own.
    m_year.BeginTrans("basetest");
    if (!Fill() || !FillYearContent(m_year, engine)) {
        m_year.Rollback();
        return false;
    }
    return m_year.CommitTrans("basetest") == 0;
}

void CAccountSet::PointProductAt(int port)
{
    // The port is kept in the object as well as being passed on to the login support.
    m_port = port;
    logintest::PointProductAt(GetProductKey().GetString(), port);
}

// True means success, the reverse of the 0 that ExecuteSQL returns. The error text stays with
// m_year, where callers fetch it with GetErrorInfo.
bool CAccountSet::Exec(const std::string& sql) { return m_year.ExecuteSQL(sql.c_str()) == 0; }

// Raises the counter first and reads it back: with 18 stored, the call stores and returns 19.
// Inside a transaction a rollback gives the number back too. 0 means failure, and callers must
// test for it before they insert.
LONG CAccountSet::NextId(const char* table)
{
    const std::string where = " WHERE sTable = " + Q(table);
    if (!Exec("UPDATE ABIdTable SET lLastId = lLastId + 1" + where))
        return 0;
    return IdOf("SELECT lLastId FROM ABIdTable" + where);
}

// Ids start at 1, so 0 can stand for not found. The function also serves COUNT(*) queries, where 0
// is a real answer and cannot be told from a failed query.
LONG CAccountSet::IdOf(const std::string& sql)
{
    const std::string v = Cell(sql);
    return v == "?" || v == "NULL" ? 0 : static_cast<LONG>(std::atol(v.c_str()));
}

std::string CAccountSet::Cell(const std::string& sql)
{
    return dbtest::FirstCell(m_year, sql);
}

// Returns the first column alone. A null cell becomes the text NULL, and a failed query gives an
// empty list, the same as a query without rows.
std::vector<std::string> CAccountSet::Column(const std::string& sql)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    std::vector<std::string> out;
    if (m_year.GetData(sql.c_str(), cells, cols, rows) == 0 && cells && cols > 0)
        for (int r = 0; r < rows; ++r)
            out.push_back(cells[r * cols] ? cells[r * cols] : "NULL");
    // The cells were copied into strings above, so the buffer can go now; this line also runs when
    // the query failed.
    m_year.ReleaseBuffer(cells, cols, rows);
    return out;
}

// Turns the cell into the scaled integer in which amounts are compared, so tests can use ==
// without rounding. A missing row, a null sum and an amount outside the scale's range all give 0,
// so a 0 does not prove that a row exists.
std::int64_t CAccountSet::MoneyCell(const std::string& sql)
{
    const std::string v = Cell(sql);
    std::int64_t scaled = 0;
    if (v == "?" || v == "NULL" || !mx::MoneyToScaled(std::strtod(v.c_str(), nullptr), &scaled))
        return 0;
    return scaled;
}

// Reference rows, periods, rates and openings, inside the caller's transaction.
bool CAccountSet::Fill()
{
    // Statements are collected in order and run together further down. The order counts: the
    // ProjCodes rows select their account ids from Code, so the chart has to come before them.
    std::vector<std::string> sql = {
        "INSERT INTO zAccountM (lId, sAccId, sAccName, sGrade, dtBegin, sMoneyId, sMoneyName, byAmtDec, "
        "byPriceDec, byPageRows, bForeign, bFloatRate, bDeficit, bDateOrder) VALUES (1, '001', '甲公司', '422', " +
            Date(m_fiscalYear, m_startMonth, 1) + ", 'RMB', '人民币', 5, 5, 30, 1, 0, 1, 1)",
    };
    // Class name and debit flag. The same flag fills both bClsDirect and bDebitSide.
    const char* classes[][2] = {{"资产", "1"}, {"负债", "0"}, {"权益", "0"}, {"成本", "1"}, {"损益", "0"}};
    for (int i = 0; i < 5; ++i)
        sql.push_back("INSERT INTO zCodeClass (lId, byTrade, lNum, sClsName, bClsDirect, sCol6, bDebitSide, bCol8) "
                      "VALUES (" +
                      std::to_string(i + 1) + ", 0, " + std::to_string(i + 1) + ", '" + classes[i][0] + "', " +
                      classes[i][1] + ", '', " + classes[i][1] + ", 0)");
    LONG id = 0;
    for (const ChartRow& r : kChart) {
        const std::string code = r.code;
        // An account is a leaf when no longer code starts with its own. 1002 has 100201 below it
        // and gets bEnd 0, while 1122 gets 1. Openings and voucher lines are accepted on accounts
        // with bEnd = 1 alone.
        bool leaf = true;
        for (const ChartRow& s : kChart)
            if (std::string(s.code).size() > code.size() && std::string(s.code).compare(0, code.size(), code) == 0)
                leaf = false;
        // The cash and bank flags follow the first four digits, so 100201 and 100202 are bank
        // accounts like their parent 1002.
        sql.push_back("INSERT INTO Code (lId, sCode, sCodeName, sCodeFgn, sType, sCol6, byGrade, sHelp, sAssBook, "
                      "sBookType, sMeasure, bEnd, bCol13, bCol14, byExchId, bCash, bBank, bDirect, bCol19, byTrans, "
                      "bExchange, bIoCash) VALUES (" +
                      std::to_string(++id) + ", " + Q(code) + ", " + Q(r.name) + ", '', " + Q(r.cls) + ", '', " +
                      std::to_string(GradeOf(code)) + ", '', " + Q(r.ass) + ", '', " + Q(r.measure) + ", " +
                      (leaf ? "1" : "0") + ", 0, 0, " + std::to_string(r.exch) + ", " +
                      (code.compare(0, 4, "1001") == 0 ? "1" : "0") + ", " +
                      (code.compare(0, 4, "1002") == 0 ? "1" : "0") + ", " + std::to_string(r.debit) + ", 0, 0, " +
                      (r.exch ? "1" : "0") + ", 0)");
    }
    // The project table is named ProjItems plus the class number, here ProjItems01, and
    // WriteOpening, AddVoucher and AuxWhere build the same name from sItemId. Creating it inside
    // the transaction works because both SQLite and Postgres can roll back a CREATE TABLE.
    const std::string refs[] = {
        "INSERT INTO Dept (lId, lDeptId, sDeptId, sDeptName, sMemo, lLinkId) VALUES (1, 1, '01', '行政部', '', 0)",
        "INSERT INTO Dept (lId, lDeptId, sDeptId, sDeptName, sMemo, lLinkId) VALUES (2, 2, '02', '销售部', '', 0)",
        "INSERT INTO Dept (lId, lDeptId, sDeptId, sDeptName, sMemo, lLinkId) VALUES (3, 3, '0201', '华东组', '', 2)",
        "INSERT INTO Person (lId, lPersonId, sPersonId, sName, lDeptId, sMemo) VALUES (1, 1, '001', '张三', 1, '')",
        "INSERT INTO Person (lId, lPersonId, sPersonId, sName, lDeptId, sMemo) VALUES (2, 2, '002', '李四', 2, '')",
        "INSERT INTO EnterClass (lId, lClassId, sClassName) VALUES (1, 1, '客户')",
        "INSERT INTO EnterClass (lId, lClassId, sClassName) VALUES (2, 2, '供应商')",
        "INSERT INTO Enter (lId, lClassId, lEnterId, sEnterId, sEnterName, lCredit) VALUES (1, 1, 1, '001', "
        "'东方公司', 0)",
        "INSERT INTO Enter (lId, lClassId, lEnterId, sEnterId, sEnterName, lCredit) VALUES (2, 1, 2, '002', "
        "'南方公司', 0)",
        "INSERT INTO Enter (lId, lClassId, lEnterId, sEnterId, sEnterName, lCredit) VALUES (3, 2, 3, '003', "
        "'北方工厂', 0)",
        "INSERT INTO ProjClass (lId, sItemId, sItemName, sFirstTitle) VALUES (1, '01', '工程', '编码')",
        "INSERT INTO ProjItems (lId, sItemId, sTitle, sFieldType, byLength, byFieldDec, bCol7, bList, bCol9) "
        "VALUES (1, '01', '编码', 'C', 10, 0, 0, 1, 1)",
        "INSERT INTO ProjItems (lId, sItemId, sTitle, sFieldType, byLength, byFieldDec, bCol7, bList, bCol9) "
        "VALUES (2, '01', '核算名称', 'C', 20, 0, 0, 1, 1)",
        "CREATE TABLE ProjItems01 (lId INTEGER NOT NULL, Field0 VARCHAR(10), Field1 VARCHAR(20))",
        "INSERT INTO ProjItems01 (lId, Field0, Field1) VALUES (1, '001', '一号工程')",
        "INSERT INTO ProjItems01 (lId, Field0, Field1) VALUES (2, '002', '二号工程')",
        "INSERT INTO ProjCodes (lId, sItemId, lCodeId) SELECT 1, '01', lId FROM Code WHERE sCode = '5001'",
        "INSERT INTO ProjCodes (lId, sItemId, lCodeId) SELECT 2, '01', lId FROM Code WHERE sCode = '6001'",
        "INSERT INTO Cyrency (lId, byExchId, sExchCode, sExchName, bCal, byDec, fError) VALUES (1, 1, 'USD', "
        "'美元', 1, 4, 0.01)",
        "INSERT INTO Sign (lId, sSign, sSignName, byLimit, sLimitCode1, sLimitCode2) VALUES (1, '记', '记账凭证', 0, "
        "'', '')",
        "INSERT INTO Sign (lId, sSign, sSignName, byLimit, sLimitCode1, sLimitCode2) VALUES (2, '收', '收款凭证', 1, "
        "'1001', '1002')",
        "INSERT INTO Sign (lId, sSign, sSignName, byLimit, sLimitCode1, sLimitCode2) VALUES (3, '付', '付款凭证', 2, "
        "'1001', '1002')",
        "INSERT INTO Sign (lId, sSign, sSignName, byLimit, sLimitCode1, sLimitCode2) VALUES (4, '转', '转账凭证', 3, "
        "'1001', '1002')",
        "INSERT INTO Settle (lId, sStlId, sSettle, bCheque) VALUES (1, '1', '现金', 0)",
        "INSERT INTO Settle (lId, sStlId, sSettle, bCheque) VALUES (2, '2', '支票', 1)",
    };
    sql.insert(sql.end(), std::begin(refs), std::end(refs));
    // Twelve calendar months; the months before the start are closed.
    for (int p = 1; p <= 12; ++p) {
        // The end date is midnight at the start of the month's last day, from DaysInMonth, so
        // February follows leap years. With a start month of 3, periods 1 and 2 get bConclude 1
        // and the others 0.
        sql.push_back("INSERT INTO zPeroid (lId, sAccId, nYear, byPeroid, dtBegin, dtEnd, bConclude, bSpare, bCheck, "
                      "nEffect) VALUES (" +
                      std::to_string(p) + ", '001', " + std::to_string(m_fiscalYear) + ", " + std::to_string(p) +
                      ", " + Date(m_fiscalYear, p, 1) + ", " + Date(m_fiscalYear, p, mx::DaysInMonth(m_fiscalYear, p)) + ", " +
                      (p < m_startMonth ? "1" : "0") + ", 0, 0, 0)");
        // Period 1 gets 6.810000 and period 12 gets 6.920000. As each month has its own rate, a
        // rate read from the wrong period shows up in the result.
        const std::string rate = std::to_string(6.80 + 0.01 * p);
        sql.push_back("INSERT INTO ExchgFix (lId, byExchId, dtDate, byPeroid, dCount, dAdjust) VALUES (" +
                      std::to_string(p) + ", 1, " + Date(m_fiscalYear, p, 1) + ", " + std::to_string(p) + ", " +
                      rate + ", " + rate + ")");
    }
    // Daily rates of the first day of each quarter.
    for (int p = 1; p <= 12; p += 3) {
        // The periods are 1, 4, 7 and 10 with ids 1 to 4 and rates 6.815, 6.845, 6.875 and 6.905.
        // The added 0.005 keeps a daily rate apart from the monthly rate of the same period.
        const std::string rate = std::to_string(6.80 + 0.01 * p + 0.005);
        sql.push_back("INSERT INTO ExchgFlt (lId, byExchId, dtDate, byPeroid, dCount, dAdjust) VALUES (" +
                      std::to_string(p / 3 + 1) + ", 1, " + Date(m_fiscalYear, p, 1) + ", " + std::to_string(p) +
                      ", " + rate + ", " + rate + ")");
    }
    // The set's own operators (as in the settings database, hashed) and their
    // rights strings: position n is "Y" when right n is held.
    const std::string boss = logintest::FixtureHash(logintest::kSupervisorPassword);
    const std::string clerk = logintest::FixtureHash("");
    // An empty hash is taken as a failure, so no operator row is written with an empty password
    // column.
    if (boss.empty() || clerk.empty())
        return false;
    // Strings of 255 letters for both operators: the supervisor's is all Y, the clerk's has Y at
    // indexes 0 and 4 and N elsewhere.
    std::string clerkRights(255, 'N');
    clerkRights[0] = clerkRights[4] = 'Y';
    sql.push_back("INSERT INTO Users (lId, lUserId, sUserName, bMaster, sPassWord) VALUES (1, 1, '主管', 1, " +
                  Q(boss) + ")");
    sql.push_back("INSERT INTO Users (lId, lUserId, sUserName, bMaster, sPassWord) VALUES (2, 2, '张三', 0, " +
                  Q(clerk) + ")");
    sql.push_back("INSERT INTO UserAuth (lId, lUserId, sAuthId) VALUES (1, 1, " + Q(std::string(255, 'Y')) + ")");
    sql.push_back("INSERT INTO UserAuth (lId, lUserId, sAuthId) VALUES (2, 2, " + Q(clerkRights) + ")");
    // Stops at the first failure; Make then rolls back what had been written.
    for (const std::string& s : sql)
        if (!Exec(s))
            return false;
    // Counters follow the rows written above.
    for (const char* t : {"zAccountM", "zCodeClass", "Code", "Dept", "Person", "EnterClass", "Enter", "ProjClass",
                          "ProjItems", "ProjCodes", "Cyrency", "Sign", "Settle", "zPeroid", "ExchgFix", "ExchgFlt", "Users", "UserAuth"})
        if (!Exec(std::string("UPDATE ABIdTable SET lLastId = (SELECT MAX(lId) FROM ") + t + ") WHERE sTable = " +
                  Q(t)))
            return false;

    // Openings: one period-0 posted voucher of opening lines, and twelve
    // balance rows per account (every parent too) and auxiliary key.
    if (!m_bOpenings)
        return true;
    // The openings look up accounts, departments, persons and units by query, so they can run only
    // now that the collected statements have been executed. The lines are numbered from 1 in table
    // order.
    int row = 0;
    for (const OpeningRow& o : kOpenings) {
        std::int64_t amount = 0;
        if (!ParseMoney(o.amount, amount) || !WriteOpening(o.code, amount, 0, 0, o.key, ++row))
            return false;
    }
    return true;
}

// The period-0 posted voucher that holds the opening lines, made on first use.
LONG CAccountSet::OpeningVoucher()
{
    // Period 0 marks the opening voucher; AddVoucher never uses it, as its months begin at the
    // start month. The closing queries take periods up to the asked one, so the opening lines
    // count in every period.
    const LONG tie = IdOf("SELECT lTieId FROM RegMain WHERE byPeroid = 0");
    if (tie)
        return tie;
    // Posted rows take their numbers from the counter of the unposted table, so a voucher entered
    // later cannot get the same lTieId as this one.
    const LONG made = NextId("UnregMain");
    if (!made || !Exec("INSERT INTO RegMain (lId, lTieId, lRegId, byPeroid, dtBill, nDocu, sSign, lUBill, lUCheck, "
                       "lUBook, byFlag, sFlag) VALUES (" +
                       std::to_string(made) + ", " + std::to_string(made) + ", 0, 0, " +
                       Date(m_fiscalYear, m_startMonth, 1) + ", 0, '记', 1, 1, 1, 0, '')"))
        return 0;
    return made;
}

// One opening line of a leaf: a bBegin line of the opening voucher, and the
// balances of the account, its parents and its auxiliary key. The amount,
// quantity and foreign amount are signed in the account's direction; the
// line's side follows the amount, or the quantity and foreign amount when the
// amount is 0.
bool CAccountSet::WriteOpening(const std::string& code, std::int64_t amount, double qty, std::int64_t foreign,
                               const CAuxKey& key, int row)
{
    // Writes several rows and opens no transaction itself. When it returns false, some rows may
    // already be there, so the caller must roll back. A tie of 0 is dealt with below, before the
    // insert.
    const LONG tie = OpeningVoucher();
    const bool debitAccount = Cell("SELECT bDirect FROM Code WHERE sCode = " + Q(code)) == "1";
    // True when the line belongs on the account's own side. The amount decides, then the quantity,
    // then the foreign amount; with all three 0 it is the own side.
    const bool own = amount != 0 ? amount > 0 : (qty != 0 ? qty > 0 : foreign >= 0);
    CVoucherLine line;
    line.sCode = code;
    // Unit 002 of account 1122 opens with -200.00: a debit account on the other side, so a credit
    // line of 200.00. For 22210101 with -300.00, a credit account on the other side, both flags
    // are false and the line is a debit of 300.00.
    line.bDebit = own == debitAccount;
    line.mMoney = amount < 0 ? -amount : amount;
    line.dAmount = qty < 0 ? -qty : qty;
    line.mForeign = foreign < 0 ? -foreign : foreign;
    // A line keeps one side: figures of the other sign than the amount go
    // negative on it.
    if ((qty > 0) != own && qty != 0)
        line.dAmount = -line.dAmount;
    // With amount 100.00 and foreign -20.00 the line stays on the account's side and carries
    // -20.00. With both negative, the line is on the other side and both figures stay positive on
    // it.
    if ((foreign > 0) != own && foreign != 0)
        line.mForeign = -line.mForeign;
    // A parent account or an unknown code gives 0 here and is refused before the insert.
    const LONG codeId = IdOf("SELECT lId FROM Code WHERE bEnd = 1 AND sCode = " + Q(code));
    // No code given means 0 without a query, and 0 is also what the row stores for no object. A
    // code that is given but not found gives 0 too, and the check below tells the two cases apart.
    const LONG dept = key.sDept.empty() ? 0 : IdOf("SELECT lId FROM Dept WHERE sDeptId = " + Q(key.sDept));
    const LONG person = key.sPerson.empty() ? 0 : IdOf("SELECT lId FROM Person WHERE sPersonId = " + Q(key.sPerson));
    const LONG enter = key.sEnter.empty() ? 0 : IdOf("SELECT lId FROM Enter WHERE sEnterId = " + Q(key.sEnter));
    // A project by its class (which names its table) and code, as voucher
    // lines name one; an object that does not exist is refused, not dropped.
    LONG item = 0;
    if (!key.sItemId.empty() || !key.sItem.empty()) {
        // The class number becomes part of a table name, where quoting a value does not help, so
        // it has to be digits and a known class before the next query is built. A project without
        // a class is refused here as well.
        if (key.sItemId.empty() || key.sItemId.find_first_not_of("0123456789") != std::string::npos ||
            IdOf("SELECT lId FROM ProjClass WHERE sItemId = " + Q(key.sItemId)) == 0)
            return false;
        item = IdOf("SELECT lId FROM ProjItems" + key.sItemId + " WHERE Field0 = " + Q(key.sItem));
        // Set on the line because AddOpening takes the class number from there for the auxiliary
        // balance row.
        line.sItemId = key.sItemId;
    }
    if ((!key.sDept.empty() && !dept) || (!key.sPerson.empty() && !person) || (!key.sEnter.empty() && !enter) ||
        ((!key.sItemId.empty() || !key.sItem.empty()) && !item))
        return false;
    // Opening lines share the UnregSub counter with voucher lines, as the voucher itself shares
    // the one of UnregMain.
    const LONG lineId = NextId("UnregSub");
    char qtyText[64];
    // Fixed notation, so that a very large or small quantity does not come out with an exponent.
    std::snprintf(qtyText, sizeof qtyText, "%.6f", line.dAmount);
    if (!tie || !codeId || !lineId ||
        !Exec("INSERT INTO RegSub (lId, lTieId, nRow, sStlNum, lCodeId, bDirect, mMoney, sDigest, sStlId, dtDate, "
              "lDeptId, lPersonId, lEnterId, lItemId, sBill, sName, dAmount, mForeign, dFrat, byFlag, bBegin, "
              "sCodeEqual, sItemId) VALUES (" +
              std::to_string(lineId) + ", " + std::to_string(tie) + ", " + std::to_string(row) + ", '', " +
              std::to_string(codeId) + ", " + (line.bDebit ? "1" : "0") + ", " + MoneyLiteral(line.mMoney) +
              ", '期初余额', '', " + Date(m_fiscalYear, m_startMonth, 1) + ", " + std::to_string(dept) + ", " +
              std::to_string(person) + ", " + std::to_string(enter) + ", " + std::to_string(item) + ", '', '', " +
              qtyText + ", " + MoneyLiteral(line.mForeign) + ", 0, 0, 1, '', " + Q(line.sItemId) + ")"))
        return false;
    // An opening is a movement before period 1 for every period's opening.
    return AddOpening(codeId, line.bDebit, line, dept, person, enter, item);
}

// Writes one row with twelve month flags: closed = {1, 2} gives 1, 1 and ten zeros. Numbers
// outside 1 to 12 in the list have no effect.
bool CAccountSet::AddFixedAssets(const std::string& startDate, const std::vector<int>& closed)
{
    std::string months, flags;
    // Each piece ends with a comma and a space, which is why lID and its value 1 stand last in the
    // statement.
    for (int m = 1; m <= 12; ++m) {
        months += "bMonth" + std::to_string(m) + ", ";
        flags += std::find(closed.begin(), closed.end(), m) != closed.end() ? "1, " : "0, ";
    }
    if (!Exec("INSERT INTO AS_Conclude (" + months + "lID) VALUES (" + flags + "1)"))
        return false;
    // Without a start date the second row is left out and the call still succeeds.
    return startDate.empty() ||
           Exec("INSERT INTO AS_AccInfo (sDeprMethodNum, dStartDate, sTypeNumType, iDeprSendPeriod, bCalcDepr) VALUES "
                "('2', " +
                Q(startDate) + ", '2211', 1, 1)");
}

bool CAccountSet::AddCurrency(int exchId, const std::string& code, const std::string& name, double rate)
{
    // 0 is kept out because it marks an account without currency in Code.byExchId.
    if (exchId <= 0 || exchId > 255)
        return false;
    std::vector<std::string> sql;
    const LONG id = NextId("Cyrency");
    if (!id)
        return false;
    sql.push_back("INSERT INTO Cyrency (lId, byExchId, sExchCode, sExchName, bCal, byDec, fError) VALUES (" +
                  std::to_string(id) + ", " + std::to_string(exchId) + ", " + Q(code) + ", " + Q(name) +
                  ", 1, 4, 0.01)");
    // One row for each month, all with the same rate, dated the first of the month in the current
    // fiscal year. The ids are drawn while the statements are collected, before any of them runs.
    for (int p = 1; p <= 12; ++p) {
        const LONG rid = NextId("ExchgFix");
        if (!rid)
            return false;
        char r[32];
        std::snprintf(r, sizeof r, "%.6f", rate);
        sql.push_back("INSERT INTO ExchgFix (lId, byExchId, dtDate, byPeroid, dCount, dAdjust) VALUES (" +
                      std::to_string(rid) + ", " + std::to_string(exchId) + ", " + Date(m_fiscalYear, p, 1) + ", " +
                      std::to_string(p) + ", " + r + ", " + r + ")");
    }
    for (const std::string& s : sql)
        if (!Exec(s))
            return false;
    return true;
}

bool CAccountSet::AddAccount(const std::string& code, const std::string& name, const std::string& cls, bool debit,
                             const std::string& measure, int exchId)
{
    // Grade 0 means a length that fits no level. Codes must also be digits, since ExpectedClosing
    // puts them into a LIKE pattern, and a code that exists already is refused.
    const int grade = GradeOf(code);
    if (!grade || code.find_first_not_of("0123456789") != std::string::npos ||
        IdOf("SELECT lId FROM Code WHERE sCode = " + Q(code)))
        return false;
    const std::vector<std::string> parents = Parents(code);
    // Only the direct parent is looked up. For 100203 that is 1002, and a four-digit code needs
    // none.
    if (!parents.empty() && !IdOf("SELECT lId FROM Code WHERE sCode = " + Q(parents.back())))
        return false;
    const LONG id = NextId("Code");
    // The first four digits decide the cash and bank flags, as in Fill, so 100203 becomes a bank
    // account.
    const std::string head = code.substr(0, 4);
    if (!id || !Exec("INSERT INTO Code (lId, sCode, sCodeName, sCodeFgn, sType, sCol6, byGrade, sHelp, sAssBook, "
                     "sBookType, sMeasure, bEnd, bCol13, bCol14, byExchId, bCash, bBank, bDirect, bCol19, byTrans, "
                     "bExchange, bIoCash) VALUES (" +
                     std::to_string(id) + ", " + Q(code) + ", " + Q(name) + ", '', " + Q(cls) + ", '', " +
                     std::to_string(grade) + ", '', '', '', " + Q(measure) + ", 1, 0, 0, " + std::to_string(exchId) +
                     ", " + (head == "1001" ? "1" : "0") + ", " + (head == "1002" ? "1" : "0") + ", " +
                     (debit ? "1" : "0") + ", 0, 0, " + (exchId ? "1" : "0") + ", 0)"))
        return false;
    // Codes reads this list, so an account missing from it would be left out of checks that run
    // over the whole chart.
    m_extraCodes.push_back(code);
    // The parent now has an account below it and must stop being a leaf, otherwise vouchers could
    // still be entered on it.
    return parents.empty() || Exec("UPDATE Code SET bEnd = 0 WHERE sCode = " + Q(parents.back()));
}

bool CAccountSet::AddOpeningBalance(const std::string& code, const std::string& amount, double qty,
                                    const std::string& foreign, const CAuxKey& key)
{
    std::int64_t m = 0, f = 0;
    // An empty foreign amount counts as 0, while the amount itself must parse.
    if (!ParseMoney(amount, m) || (!foreign.empty() && !ParseMoney(foreign, f)))
        return false;
    // Found or made before the transaction starts, so a refused line is rolled back without taking
    // the opening voucher along.
    const LONG tie = OpeningVoucher();
    // The new line gets the count plus 1: after the ten standard openings that is 11.
    const LONG row = IdOf("SELECT COUNT(*) FROM RegSub WHERE lTieId = " + std::to_string(tie));
    m_year.BeginTrans("opening");
    if (!tie || !WriteOpening(code, m, qty, f, key, static_cast<int>(row) + 1)) {
        m_year.Rollback();
        return false;
    }
    return m_year.CommitTrans("opening") == 0;
}

// Adds one opening line to the account, its parents and, with objects, the
// account's auxiliary key, as the opening-balance module keeps openings:
// every period's opening moves, no movement column does. Rows missing for a
// key are made first (all twelve periods) with zeros.
bool CAccountSet::AddOpening(LONG codeId, bool debit, const CVoucherLine& line, LONG dept, LONG person, LONG enter,
                             LONG item)
{
    const std::string code = Cell("SELECT sCode FROM Code WHERE lId = " + std::to_string(codeId));
    const bool debitAccount = Cell("SELECT bDirect FROM Code WHERE lId = " + std::to_string(codeId)) == "1";
    // Back from side and size to a signed figure: the credit line of 200.00 on debit account 1122
    // becomes -200.00. The sign is worked out once, from the leaf, and used for the parents too,
    // so a leaf and its parents have to share one direction.
    const std::int64_t signedMoney = (debit == debitAccount) ? line.mMoney : -line.mMoney;
    const std::int64_t signedFgn = (debit == debitAccount) ? line.mForeign : -line.mForeign;
    char signedQty[64];
    std::snprintf(signedQty, sizeof signedQty, "%.6f", (debit == debitAccount) ? line.dAmount : -line.dAmount);

    // For 22210101 the balances of 2221, 222101 and 22210101 all move by the same figure.
    std::vector<std::string> codes = Parents(code);
    codes.push_back(code);
    for (const std::string& c : codes) {
        const LONG id = IdOf("SELECT lId FROM Code WHERE sCode = " + Q(c));
        if (!id)
            return false;
        const std::string where = " WHERE lCodeId = " + std::to_string(id);
        for (int q = 1; q <= 12; ++q) {
            // Existing rows are kept, because they may hold earlier openings and movements; just
            // the missing periods are added.
            if (Cell("SELECT COUNT(*) FROM AccSum" + where + " AND byPeroid = " + std::to_string(q)) != "0")
                continue;
            const LONG rid = NextId("AccSum");
            if (!rid || !Exec("INSERT INTO AccSum (lId, lCodeId, byPeroid, mBegin, mDebet, mCredit, dAmtBegin, "
                              "dAmtDebet, dAmtCredit, mFgnBegin, mFgnDebet, mFgnCredit) VALUES (" +
                              std::to_string(rid) + ", " + std::to_string(id) + ", " + std::to_string(q) +
                              ", 0, 0, 0, 0, 0, 0, 0, 0, 0)"))
                return false;
        }
        // There is no period in the condition, so all twelve rows move. An opening of 1000.00
        // raises mBegin by 1000.00 in period 1 and in each later one, without touching the debit
        // and credit columns.
        if (!Exec("UPDATE AccSum SET mBegin = mBegin + " + MoneyLiteral(signedMoney) + ", dAmtBegin = dAmtBegin + " +
                  signedQty + ", mFgnBegin = mFgnBegin + " + MoneyLiteral(signedFgn) + where))
            return false;
    }
    // Without objects there is no auxiliary balance, and the account rows above are all that is
    // needed.
    if (!dept && !person && !enter && !item)
        return true;
    // All five object columns take part, with 0 or empty text for those not given, so each
    // combination has its own twelve rows. AuxWhere builds its condition over the same columns.
    const std::string key = " WHERE lCodeId = " + std::to_string(codeId) + " AND lDeptId = " + std::to_string(dept) +
                            " AND lPersonId = " + std::to_string(person) + " AND lEnterId = " +
                            std::to_string(enter) + " AND lItemId = " + std::to_string(item) +
                            " AND sItemId = " + Q(item ? line.sItemId : "");
    for (int q = 1; q <= 12; ++q) {
        if (Cell("SELECT COUNT(*) FROM AssAcc" + key + " AND byPeroid = " + std::to_string(q)) != "0")
            continue;
        const LONG rid = NextId("AssAcc");
        if (!rid || !Exec("INSERT INTO AssAcc (lId, byPeroid, lCodeId, lItemId, lDeptId, lPersonId, lEnterId, "
                          "sItemId, mBegin, mDebt, mCredit, mFBegin, mFDebt, mFCredit, dBegin, dDebt, dCredit) "
                          "VALUES (" +
                          std::to_string(rid) + ", " + std::to_string(q) + ", " + std::to_string(codeId) + ", " +
                          std::to_string(item) + ", " + std::to_string(dept) + ", " + std::to_string(person) + ", " +
                          std::to_string(enter) + ", " + Q(item ? line.sItemId : "") +
                          ", 0, 0, 0, 0, 0, 0, 0, 0, 0)"))
            return false;
    }
    // Auxiliary balances are kept for the leaf account alone; the parents get theirs in AccSum
    // only.
    return Exec("UPDATE AssAcc SET mBegin = mBegin + " + MoneyLiteral(signedMoney) + ", dBegin = dBegin + " +
                signedQty + ", mFBegin = mFBegin + " + MoneyLiteral(signedFgn) + key);
}

// Posts one unposted, audited voucher of month through the voucher module's
// posting run on a connection of its own, with the months before closed as
// the month-end closing leaves them; the marks of the month and later ones
// stay as the test set them (the run posts into the voucher's month, so
// vouchers may still be posted in any order). The fixture's openings are out
// of balance on purpose, so the first posting's opening check is left out.
bool CAccountSet::Post(LONG tie, int month, std::string& error)
{
    // Runs outside a transaction on m_year, so the marks are committed before the posting run
    // looks at them through its other connection. Nothing here puts them back on failure;
    // AddVoucher does that.
    if (!Exec("UPDATE zPeroid SET bConclude = 1 WHERE byPeroid < " + std::to_string(month))) {
        error = m_year.GetErrorInfo();
        return false;
    }
    // Opened at the first posting and kept for the next ones. After a failed open the pointer is
    // cleared, so the next call tries again instead of using a dead connection.
    if (!m_pPostConn) {
        m_pPostConn = std::make_unique<CSQLDB>();
        if (m_pPostConn->Open(m_yearName.c_str(), "", "", m_options.c_str()) != 0) {
            error = m_pPostConn->GetErrorInfo();
            m_pPostConn.reset();
            return false;
        }
    }
    // The session's database object when there is one (a new one would
    // forget which database is current), else one of the support's own.
    static CMqCwDB* own = nullptr;
    // Made at most once in the process and never deleted, so later postings of other sets use the
    // same object.
    if (!g_pDB && !own)
        own = new CMqCwDB;
    CMqCwDB* db = g_pDB ? g_pDB : own;
    // The run is the voucher module's, found by name as the shell finds its
    // modules, so that programs with a "module not built" case keep it.
    using PostRun = int (*)(CMqCwDB*, const DWORD*, int, BYTE, LONG, BOOL, char*, int);
    // The pointer is kept for the whole process once found; while it is null, each call looks
    // again. GetProcAddress checks no types, so PostRun must be changed together with the exported
    // function.
    static PostRun post = nullptr;
    if (!post) {
        HMODULE module = LoadLibrary("MxCertific.dll");
        post = module ? reinterpret_cast<PostRun>(GetProcAddress(module, "MxCertificPostRun")) : nullptr;
    }
    if (!post) {
        error = "MxCertific.dll: no posting run";
        return false;
    }
    // The outgoing connection is shared by the whole process. It is swapped for the run and put
    // back right after it, so no return may be added between the two calls.
    CSQLDB* before = CMqCwDB::GetOutSQLDB();
    CMqCwDB::SetOutSQLDB(m_pPostConn.get());
    const DWORD ties[] = {static_cast<DWORD>(tie)};
    // Starts empty, so a run that refuses without writing a text gives an empty error and not
    // random bytes.
    char message[512] = "";
    // 0: the run posted (CCertificPostRun::PostDone).
    const bool done = post(db, ties, 1, static_cast<BYTE>(month), 1, FALSE, message, sizeof message) == 0;
    CMqCwDB::SetOutSQLDB(before);
    if (!done)
        error = message;
    return done;
}

// Works in three steps: parse the text and resolve every code to an id, write the voucher and its
// lines as unposted in one transaction, and then post it if asked. Returns the lTieId, or 0 with
// the reason in error. Nothing has been written when a code turns out to be unknown.
LONG CAccountSet::AddVoucher(const std::string& text, std::string& error)
{
    CVoucherText v;
    if (!ParseVoucherText(text, v, error))
        return 0;
    // The fiscal year is calendar months; the months before the start are closed.
    if (v.nYear != m_fiscalYear || v.nMonth < m_startMonth) {
        error = "凭证日期不在本会计年度的启用期间内";
        return 0;
    }
    if (IdOf("SELECT lId FROM Sign WHERE sSign = " + Q(v.sSign)) == 0) {
        error = "凭证类别不存在: " + v.sSign;
        return 0;
    }
    struct Ids
    {
        // The ids of one voucher line, 0 where it names no object. Entry i of the list belongs to
        // line i of the voucher.
        LONG code, dept, person, enter, item;
    };
    std::vector<Ids> ids;
    for (const CVoucherLine& l : v.lines) {
        // Only a leaf is accepted, so a line on 1002 is refused while one on 100201 passes.
        Ids x{IdOf("SELECT lId FROM Code WHERE bEnd = 1 AND sCode = " + Q(l.sCode)), 0, 0, 0, 0};
        if (!x.code) {
            error = "科目不存在或不是末级科目: " + l.sCode;
            return 0;
        }
        // An empty code is fine and leaves the id at 0; a given code that is not found sets the
        // error. The query text must end right before the value, since the quoted code is joined
        // to it.
        auto object = [&](const std::string& c, const std::string& sql, LONG& out, const char* what) {
            if (c.empty())
                return true;
            out = IdOf(sql + Q(c));
            if (!out)
                error = std::string(what) + "不存在: " + c;
            return out != 0;
        };
        if (!object(l.sDept, "SELECT lId FROM Dept WHERE sDeptId = ", x.dept, "部门") ||
            !object(l.sPerson, "SELECT lId FROM Person WHERE sPersonId = ", x.person, "个人") ||
            !object(l.sEnter, "SELECT lId FROM Enter WHERE sEnterId = ", x.enter, "单位"))
            return 0;
        if (!l.sItemId.empty()) {
            // The class number names its project table: only a known class.
            if (IdOf("SELECT lId FROM ProjClass WHERE sItemId = " + Q(l.sItemId)) == 0 ||
                l.sItemId.find_first_not_of("0123456789") != std::string::npos) {
                error = "项目大类不存在: " + l.sItemId;
                return 0;
            }
            x.item = IdOf("SELECT lId FROM ProjItems" + l.sItemId + " WHERE Field0 = " + Q(l.sItem));
            if (!x.item) {
                error = "项目不存在: " + l.sItem;
                return 0;
            }
        }
        // A person line carries the person's department.
        if (x.person && !x.dept)
            x.dept = IdOf("SELECT lDeptId FROM Person WHERE lId = " + std::to_string(x.person));
        ids.push_back(x);
    }

    // A posted voucher is entered audited and then posted by the posting run;
    // when the run refuses, the voucher, the counters and the period marks go
    // back as they were.
    const std::string counters = Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'UnregMain'") + "|" +
                                 Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'UnregSub'");
    // Post closes all earlier months, so the twelve marks are saved first; entry p - 1 belongs to
    // period p.
    std::vector<std::string> marks;
    for (int p = 1; p <= 12; ++p)
        marks.push_back(Cell("SELECT bConclude FROM zPeroid WHERE byPeroid = " + std::to_string(p)));
    m_year.BeginTrans("voucher");
    const LONG tie = NextId("UnregMain");
    const std::string main = "UnregMain", sub = "UnregSub";
    // The voucher number runs per month and sign over posted and unposted vouchers together: with
    // two posted and one unposted of the same sign in March, the next one is 4. The opening
    // voucher is in period 0 and is not counted.
    const std::string regId =
        std::to_string(IdOf("SELECT COUNT(*) FROM (SELECT lId FROM RegMain WHERE byPeroid = " +
                            std::to_string(v.nMonth) + " AND sSign = " + Q(v.sSign) +
                            " UNION ALL SELECT lId FROM UnregMain WHERE byPeroid = " + std::to_string(v.nMonth) +
                            " AND sSign = " + Q(v.sSign) + ") n") +
                       1);
    const std::string bill = Date(v.nYear, v.nMonth, v.nDay);
    // A voucher to be posted gets lUCheck 1, which marks it as audited for the run. A void one
    // gets byFlag 1, and the expected balances leave it out because they ask for byFlag = 0.
    bool ok = tie && Exec("INSERT INTO " + main +
                          " (lId, lTieId, lRegId, byPeroid, dtBill, nDocu, sSign, lUBill, lUCheck, lUBook, byFlag, "
                          "sFlag) VALUES (" +
                          std::to_string(tie) + ", " + std::to_string(tie) + ", " + regId + ", " +
                          std::to_string(v.nMonth) + ", " + bill + ", 0, " + Q(v.sSign) + ", 1, " +
                          (v.bPosted ? "1" : "0") + ", 0, " + (v.bVoid ? "1" : "0") + ", '')");
    // Stops at the first line that fails. The lines are numbered from 1 in the order of the text.
    for (size_t i = 0; ok && i < v.lines.size(); ++i) {
        const CVoucherLine& l = v.lines[i];
        const Ids& x = ids[i];
        const LONG lineId = NextId("UnregSub");
        char qty[64];
        std::snprintf(qty, sizeof qty, "%.6f", l.dAmount);
        ok = lineId &&
             Exec("INSERT INTO " + sub +
                  " (lId, lTieId, nRow, sStlNum, lCodeId, bDirect, mMoney, sDigest, sStlId, dtDate, lDeptId, "
                  "lPersonId, lEnterId, lItemId, sBill, sName, dAmount, mForeign, dFrat, byFlag, bBegin, sCodeEqual, "
                  "sItemId) VALUES (" +
                  std::to_string(lineId) + ", " + std::to_string(tie) + ", " + std::to_string(i + 1) + ", " + Q(l.sStlNum) +
                  ", " + std::to_string(x.code) + ", " + (l.bDebit ? "1" : "0") + ", " + MoneyLiteral(l.mMoney) +
                  ", '', " + Q(l.sStlId) + ", " + bill + ", " + std::to_string(x.dept) + ", " + std::to_string(x.person) + ", " +
                  std::to_string(x.enter) + ", " + std::to_string(x.item) + ", '', '', " + qty + ", " +
                  MoneyLiteral(l.mForeign) + ", 0, 0, 0, '', " + Q(x.item ? l.sItemId : "") + ")");
    }
    // The commit has to come before the posting, as the run works on another connection and sees
    // committed rows only.
    if (!ok || m_year.CommitTrans("voucher") != 0) {
        error = std::string("凭证写入失败: ") + m_year.GetErrorInfo();
        m_year.Rollback();
        return 0;
    }
    std::string why;
    if (v.bPosted && !Post(tie, v.nMonth, why)) {
        error = "凭证写入失败: " + why;
        const size_t bar = counters.find('|');
        // The voucher was committed before the run, so it cannot be rolled back any more; it is
        // taken out in a transaction of its own.
        m_year.BeginTrans("unpost");
        Exec("DELETE FROM UnregSub WHERE lTieId = " + std::to_string(tie));
        Exec("DELETE FROM UnregMain WHERE lTieId = " + std::to_string(tie));
        // With the counter back at its old value, the next voucher gets the number that this one
        // had.
        Exec("UPDATE ABIdTable SET lLastId = " + std::to_string(std::atol(counters.substr(0, bar).c_str())) +
             " WHERE sTable = 'UnregMain'");
        Exec("UPDATE ABIdTable SET lLastId = " + std::to_string(std::atol(counters.substr(bar + 1).c_str())) +
             " WHERE sTable = 'UnregSub'");
        for (int p = 1; p <= 12; ++p)
            if (marks[p - 1] == "0" || marks[p - 1] == "1")
                Exec("UPDATE zPeroid SET bConclude = " + marks[p - 1] + " WHERE byPeroid = " + std::to_string(p));
        m_year.CommitTrans("unpost");
        return 0;
    }
    return tie;
}

// The balance as stored in AccSum, in the account's own direction. An account without balance rows
// gives 0.
std::int64_t CAccountSet::BookedOpening(const std::string& code, int period)
{
    return MoneyCell("SELECT a.mBegin FROM AccSum a, Code c WHERE a.lCodeId = c.lId AND c.sCode = " + Q(code) +
                     " AND a.byPeroid = " + std::to_string(period));
}

std::int64_t CAccountSet::BookedClosing(const std::string& code, int period)
{
    // The factor is 1 for a debit account and -1 for a credit one. Opening 1000, debit 300 and
    // credit 100 close at 1200 on a debit account; opening 4000, debit 500 and credit 800 close at
    // 4300 on a credit account.
    return MoneyCell("SELECT a.mBegin + (c.bDirect * 2 - 1) * (a.mDebet - a.mCredit) FROM AccSum a, Code c "
                     "WHERE a.lCodeId = c.lId AND c.sCode = " +
                     Q(code) + " AND a.byPeroid = " + std::to_string(period));
}

// Adds up the posted lines up to the period without reading AccSum, so that it can be held against
// BookedClosing as an independent figure.
std::int64_t CAccountSet::ExpectedClosing(const std::string& code, int period)
{
    // Sub-accounts share their code as a prefix; codes are digits only.
    if (code.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    // Here a is the account of the line and c the one asked for. For 2221 the opening debit of
    // 300.00 on 22210101 matches the prefix, and the direction of 2221 turns it into -300.00. The
    // code goes into the pattern without quoting, hence the digits check above. Without lines the
    // sum is null and the result 0.
    return MoneyCell("SELECT SUM((c.bDirect * 2 - 1) * (CASE WHEN s.bDirect = 1 THEN s.mMoney ELSE -s.mMoney END)) "
                     "FROM RegSub s, RegMain h, Code c, Code a WHERE s.lTieId = h.lTieId AND h.byFlag = 0 AND "
                     "h.byPeroid <= " +
                     std::to_string(period) + " AND s.lCodeId = a.lId AND a.sCode LIKE '" + code +
                     "%' AND c.sCode = " + Q(code));
}

// Returns conditions that begin with AND, to be joined to an existing WHERE. The prefix is the
// table alias, a. for AssAcc or s. for RegSub; both tables use the same names for these columns.
std::string CAccountSet::AuxWhere(const std::string& code, const CAuxKey& key, const char* prefix)
{
    auto id = [&](const std::string& c, const char* sql) {
        // No object is asked for as 0 and not left out, so the result is the balance of exactly
        // this combination and not a total over several.
        return c.empty() ? std::string("0") : std::to_string(IdOf(sql + Q(c)));
    };
    std::string item = "0";
    // The class number becomes part of a table name here too, so anything but digits leaves the
    // item at 0 and no query is made.
    if (!key.sItemId.empty() && key.sItemId.find_first_not_of("0123456789") == std::string::npos)
        item = std::to_string(IdOf("SELECT lId FROM ProjItems" + key.sItemId + " WHERE Field0 = " + Q(key.sItem)));
    const std::string p = prefix;
    return " AND " + p + "lCodeId = " + std::to_string(IdOf("SELECT lId FROM Code WHERE sCode = " + Q(code))) +
           " AND " + p + "lDeptId = " + id(key.sDept, "SELECT lId FROM Dept WHERE sDeptId = ") + " AND " + p +
           "lPersonId = " + id(key.sPerson, "SELECT lId FROM Person WHERE sPersonId = ") + " AND " + p +
           "lEnterId = " + id(key.sEnter, "SELECT lId FROM Enter WHERE sEnterId = ") + " AND " + p +
           "lItemId = " + item + " AND " + p + "sItemId = " + Q(key.sItemId);
}

std::int64_t CAccountSet::BookedAuxClosing(const std::string& code, const CAuxKey& key, int period)
{
    // The same sum as in BookedClosing over the columns of AssAcc. The condition fixes account,
    // objects and period, so a single row is expected.
    return MoneyCell("SELECT a.mBegin + (c.bDirect * 2 - 1) * (a.mDebt - a.mCredit) FROM AssAcc a, Code c "
                     "WHERE a.lCodeId = c.lId AND a.byPeroid = " +
                     std::to_string(period) + AuxWhere(code, key, "a."));
}

std::int64_t CAccountSet::ExpectedAuxClosing(const std::string& code, const CAuxKey& key, int period)
{
    // One Code alias is enough here: the account is matched by id and not by prefix, so lines of
    // sub-accounts do not count.
    return MoneyCell("SELECT SUM((c.bDirect * 2 - 1) * (CASE WHEN s.bDirect = 1 THEN s.mMoney ELSE -s.mMoney END)) "
                     "FROM RegSub s, RegMain h, Code c WHERE s.lTieId = h.lTieId AND h.byFlag = 0 AND s.lCodeId = "
                     "c.lId AND h.byPeroid <= " +
                     std::to_string(period) + AuxWhere(code, key, "s."));
}

bool CAccountSet::GrowChart(int n)
{
    // n is the wanted total and not the number to add. With the 18 chart accounts and n = 20, the
    // loop adds 51010000 and 51010001; with n = 18 or less it adds nothing and still returns true.
    int have = static_cast<int>(Codes().size());
    m_year.BeginTrans("grow");
    for (int i = 0; have < n; ++i, ++have) {
        char sql[512];
        // The ids start at 1000, well above those of the chart, and the four-digit number i goes
        // into the code, the name and the help text alike.
        std::snprintf(sql, sizeof sql,
                      "INSERT INTO Code (lId, sCode, sCodeName, sCodeFgn, sType, sCol6, byGrade, sHelp, sAssBook, "
                      "sBookType, sMeasure, bEnd, bCol13, bCol14, byExchId, bCash, bBank, bDirect, bCol19, byTrans, "
                      "bExchange, bIoCash) VALUES (%d, '5101%04d', '明细科目%04d', '', '成本', '', 2, 'MX%04d', '', '', "
                      "'', 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0)",
                      1000 + i, i, i, i);
        if (m_year.ExecuteSQL(sql) != 0) {
            m_year.Rollback();
            return false;
        }
    }
    return m_year.CommitTrans("grow") == 0;
}

// The chart in table order, then the added accounts in the order they came, so parents stand
// before their sub-accounts.
std::vector<std::string> CAccountSet::Codes()
{
    std::vector<std::string> out;
    for (const ChartRow& r : kChart)
        out.emplace_back(r.code);
    out.insert(out.end(), m_extraCodes.begin(), m_extraCodes.end());
    return out;
}

}  // namespace basetest
