// Test support of the accounting modules: a small account set in one call
// (the settings database with its operators and rights, and the year
// database with a chart, auxiliary objects, currencies, categories, periods
// and openings) and vouchers added in one line each, posted as the voucher
// module posts them, with each account's expected closing computed from the
// voucher lines alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <sys/types.h>

#include <string>
#include <vector>

#include "LocalSql.h"
#include "LoginTestSupport.h"
#include "SQLDB.h"

class CGlobals;
struct MqCwDBInfo;

namespace basetest {

using localsql::EngineKind;

// One voucher line of the voucher text (see ParseVoucherText).
struct CVoucherLine
{
    std::string sCode;            // account code
    bool bDebit = true;           // 借 (true) or 贷
    std::int64_t mMoney = 0;      // amount in 1/10000 units, > 0 (< 0 red ink)
    std::string sDept, sPerson;   // object codes, empty for none
    std::string sEnter, sItemId;  // unit code; project class ("01")
    std::string sItem;            // project code within its class
    double dAmount = 0;           // quantity
    std::int64_t mForeign = 0;    // foreign amount in 1/10000 units
    std::string sStlId, sStlNum;  // settlement method and number, empty for none
};

struct CVoucherText
{
    int nYear = 0, nMonth = 0, nDay = 0;
    std::string sSign;  // voucher category
    std::vector<CVoucherLine> lines;
    bool bPosted = false;
    bool bVoid = false;
};

// Reads a voucher text:
//   DATE CATEGORY LINE [/ LINE ...] [posted] [void]
//   DATE   YYYY-MM-DD, a valid calendar day
//   LINE   CODE 借|贷 AMOUNT [TAG ...], AMOUNT a positive decimal with at
//          most four places; TAG one of 部门=CODE 个人=CODE 单位=CODE
//          项目=CLASS:CODE 数量=NUMBER 外币=AMOUNT 结算=METHOD:NUMBER (the
//          settlement method's sStlId and the number, at most 2 and 5 bytes;
//          an empty method: a number without a method) or 红字 (a red-ink
//          line: amount, quantity and foreign amount negative, on the side
//          written; the sides balance signed)
// Tokens are separated by spaces; "/" between lines may stand alone or touch
// its neighbours. Debits must equal credits. On failure returns false with a
// reason in error (GB18030 text).
bool ParseVoucherText(const std::string& text, CVoucherText& out, std::string& error);

// An amount text ("500", "500.5", "-12.3456") in 1/10000 units; false for
// anything else or more than four places.
bool ParseMoney(const std::string& text, std::int64_t& scaled);
// The SQL literal of a scaled amount ("-12.3400").
std::string MoneyLiteral(std::int64_t scaled);

// How LogIn logs in: the start mode (g_lpArgument; NULL: neither launcher
// mode), the operator (lUserId of the settings database, whose rights string
// comes from the year's UserAuth), the module registered, the business
// month (0: the first period) and whether the base-data cache is loaded.
struct CLogIn
{
    const char* startMode = "-ERPSINGLE";
    LONG userId = logintest::kSupervisor;
    // The operator's password, which the gateway checks (NULL: the standard
    // rows' own, logintest::kSupervisorPassword for the supervisor, else the
    // empty text). Only a gateway child refuses a login that fails.
    const char* password = nullptr;
    LONG moduleId = 1;
    int month = 0;
    bool loadCache = true;
};

// The objects of an auxiliary balance by code (empty: none).
struct CAuxKey
{
    std::string sDept, sPerson, sEnter, sItemId, sItem;
};

// A second workstation: this test program started again running only the
// (disabled) case lpszCase, with lpszEnvName=value added to its
// environment; the process id, or -1. WaitTestCase waits for it and tells
// whether the case passed.
pid_t SpawnTestCase(const char* lpszCase, const char* lpszEnvName, const std::string& value);
bool WaitTestCase(pid_t pid);
// The running (not zombie) children of this process whose program name is
// lpszProgram, for tests that start a real program through the launcher.
std::vector<DWORD> ChildrenNamed(const char* lpszProgram);
// Whether exactly one such child runs and is still running after the window
// pumped for nMs: a program whose start-up fails ends on its own within it.
// (A slow machine may let a failing start-up pass; a sound one never fails.)
bool ChildStaysUp(const char* lpszProgram, int nMs = 2000);

// For a program run outside the test driver (a benchmark): settings and data
// of this run only, never the machine's. Points CORVENDA_REGISTRY and
// CORVENDA_HOME, where they are not given, at a new folder of its own (named
// by what): the product's gateway settings a set writes (PointProductAt) and
// the data folder the database operations work in (MxOperate's copy of a
// year goes through a dump file there) are then no other run's. Call it
// first, before anything reads a setting.
void UseOwnSettings(const char* what);


// The account set "001" 甲公司 with the code rule 4-2-2, one fiscal year.
// Chart (direction, auxiliary letters):
//   1001 库存现金 借 R; 1002 银行存款 借 (100201 工商银行, 100202 美元户 in
//   currency 1 "USD"); 1122 应收账款 借 B; 1221 其他应收款 借 A;
//   1405 库存商品 借 (140501 甲商品 quantity in 件, 140502 乙商品);
//   2202 应付账款 贷 B; 2221 应交税费 贷 (222101 应交增值税 with 22210101
//   进项税额 and 22210102 销项税额); 4001 实收资本 贷; 5001 生产成本 借 CD;
//   6001 主营业务收入 贷 D; 6602 管理费用 借 C.
// Objects: departments 01 行政部, 02 销售部, 0201 华东组; persons 001 张三
// (dept 01), 002 李四 (dept 02); unit classes 1 客户, 2 供应商 with units
// 001 东方公司, 002 南方公司 (customers), 003 北方工厂 (supplier); project
// class "01" 工程 with projects 001 一号工程, 002 二号工程; currency 1 USD
// with monthly rates; categories 记 收 付 转; settlement kinds 1 现金,
// 2 支票 (cheque register).
// Openings (both signs, auxiliary ones by object) are written as the
// opening-balance module writes them: twelve AccSum/AssAcc rows per key with
// the opening in each, and a period-0 posted voucher of bBegin lines.
class CAccountSet
{
public:
    CAccountSet() = default;
    ~CAccountSet();
    CAccountSet(const CAccountSet&) = delete;
    CAccountSet& operator=(const CAccountSet&) = delete;

    // Makes both databases on the engine (SQLite files in folder) for the
    // fiscal year whose first used period is startMonth, and points the
    // product's settings at the relay in this process. false on failure.
    // The databases are copies of a set made once per build by the same
    // code (dbtest::CMadeSet): a fresh, private set at a copy's cost.
    bool Create(EngineKind engine, const std::string& sqliteFolder, int year = 2003, int startMonth = 1);
    // Before Create: make the set without its openings (no AccSum, AssAcc or
    // opening voucher), as a new set is before anyone types them.
    void WithoutOpenings() { m_bOpenings = false; }
    // Before Create: make only the year database, beside another set's (the
    // same folder or server), leaving the settings database and the
    // product's gateway settings alone: another fiscal year of that set.
    void YearOnly() { m_bYearOnly = true; }
    // Before Create: the set is made with fill's rows as well (currencies,
    // accounts, openings, vouchers, written through this class on the new
    // set), once per build with the rest, and every case gets a copy of the
    // result in place of writing them again. recipe names everything those
    // rows depend on (it joins the set's key); fill keeps nothing but rows
    // (the added accounts are read back from the chart). Create's failure
    // then says why in MadeError().
    void MadeWith(std::string recipe, std::function<bool(CAccountSet& set, std::string& error)> fill)
    {
        m_madeWith = std::move(recipe);
        m_fill = std::move(fill);
    }
    const std::string& MadeError() const { return m_madeError; }

    // Joins the set another process created with Create (same folder or
    // test server, year and first month) behind the RelayServer on port,
    // for a second workstation in a child process: LogIn works as after
    // Create, and the destructor leaves both databases in place.
    bool Join(EngineKind engine, const std::string& sqliteFolder, int year, int startMonth, int port);

    // After the carry-forward into the next fiscal year (CCreateNextAccount,
    // logged in): the set goes on in that year's database, the next LogIn
    // on a business date of that year; the destructor drops every year it
    // held. false when the year's database does not open.
    bool NextYear();

    // Points the product's gateway settings at a RelayServer on port (0: the
    // relay in this process). A gateway child finds the set when Create was
    // given its DatabaseFolder() (SQLite) or the same test server.
    void PointProductAt(int port);
    // Points the relay in this process at the set's databases (the folder
    // must be a GatewayFolder(), PostgreSQL the test server), as LogIn does
    // for its own opens. false, with the reason in error, otherwise.
    bool PointGatewayInProcess(std::string& error);

    // Sets the base module's session globals as a login would: creates a
    // CGlobals when none exists (its control-file boxes answered), opens the
    // settings and the year database on g_pDB through the gateway the
    // product points at (in this process: the set's folder must be a
    // GatewayFolder(), PostgreSQL the test server), logs the operator in
    // through the login library (MxLoginVerify), makes the year current,
    // fills g_pRegisteInfo, g_lpLogonUserInfo (stored hash, rights string),
    // g_tmLogonTime, g_lAccountId and the database names, and loads the
    // base-data cache. false (with the reason in error) on failure.
    bool LogIn(const CLogIn& how, std::string& error);
    bool LogIn()
    {
        std::string e;
        return LogIn(CLogIn(), e);
    }
    // Frees the cache, closes both databases and deletes a CGlobals LogIn made.
    void LogOut();
    // A new empty folder named "MqZwZt" whose parent becomes the data folder
    // of the gateway in this process, for sets that LogIn reaches there.
    static std::string GatewayFolder();

    // Adds one voucher (ParseVoucherText) in one transaction into
    // UnregMain/UnregSub; a posted one is entered audited and posted by the
    // voucher module's posting run (CCertificPostRun) into RegMain/RegSub
    // and the balances, the months before its month closed.
    // Refuses, changing nothing, a text that does not parse, an unknown or
    // non-leaf account or object, an unknown category and a date outside the
    // year's open periods. The voucher's lTieId, or 0 with error set.
    LONG AddVoucher(const std::string& text, std::string& error);
    // Posts an audited voucher of UnregMain (made by the program under
    // test) with the voucher module's posting run, as AddVoucher posts, the
    // months before its month closed. false with the run's message.
    bool PostVoucher(LONG tie, int month, std::string& error) { return Post(tie, month, error); }

    // Balances in 1/10000 units, in the account's own direction.
    // Booked: AccSum's closing of the period (opening + movements).
    // Expected: the opening lines plus every valid posted line of the account
    // and its sub-accounts up to the period, read from the voucher tables only.
    std::int64_t BookedClosing(const std::string& code, int period = 12);
    std::int64_t ExpectedClosing(const std::string& code, int period = 12);
    // AccSum's opening of the period.
    std::int64_t BookedOpening(const std::string& code, int period);
    // The same for one auxiliary key of a leaf account.
    std::int64_t BookedAuxClosing(const std::string& code, const CAuxKey& key, int period = 12);
    std::int64_t ExpectedAuxClosing(const std::string& code, const CAuxKey& key, int period = 12);

    // After Create, each in its own statements: a currency (Cyrency) with
    // the given byExchId and a fixed rate for every month; an account under
    // an existing parent (or a new first-level one) by the code rule, with
    // its class (资产, 负债, ...), direction, unit and currency id, the parent
    // no longer a leaf (give it no figures before); an opening line of a leaf
    // as the set's own openings are written, the amount, quantity and foreign
    // amount signed in the account's direction (negative: the other side;
    // with a zero amount the line's side follows the quantity, then the
    // foreign amount). false on failure.
    bool AddCurrency(int exchId, const std::string& code, const std::string& name, double rate);
    // The fixed-asset book's rows in the tables every set has: AS_AccInfo
    // with one row starting on startDate ("YYYY-MM-DD"; "" for no row; its
    // id from the engine, dStartDate the third column), and AS_Conclude with
    // one row (lID 1), the months of closed set and the others 0. false on
    // failure.
    bool AddFixedAssets(const std::string& startDate, const std::vector<int>& closed);
    bool AddAccount(const std::string& code, const std::string& name, const std::string& cls, bool debit,
                    const std::string& measure = "", int exchId = 0);
    bool AddOpeningBalance(const std::string& code, const std::string& amount, double qty = 0,
                           const std::string& foreign = "", const CAuxKey& key = {});

    // Codes of every account of the chart, parents first (added ones last).
    std::vector<std::string> Codes();
    // Adds leaf accounts 5101xxxx (ids from 1000) in one transaction until
    // the chart holds n accounts, for benchmarks of large books.
    bool GrowChart(int n);

    localsql::CSQLDB& Year() { return m_year; }
    logintest::CSettingsDb& Settings() { return m_settings; }
    const std::string& YearName() const { return m_yearName; }
    const std::string& YearOptions() const { return m_options; }
    // The folder Create was given (SQLite files; a GatewayFolder() for the
    // gateway in this process), where another year of the set is made.
    const std::string& Folder() const { return m_folder; }
    int StartMonth() const { return m_startMonth; }
    int FiscalYear() const { return m_fiscalYear; }

    // The first cell of a query on the year database; "NULL" for a NULL cell,
    // "?" without a row.
    std::string Cell(const std::string& sql);
    // The first column of a query's rows in order ("NULL" for a NULL cell);
    // empty without a row or when the query fails.
    std::vector<std::string> Column(const std::string& sql);
    // A money cell in 1/10000 units (0 for NULL or no row).
    std::int64_t MoneyCell(const std::string& sql);

private:
    // Makes both databases in place (Create's copies are made by it).
    bool Make(EngineKind engine, const std::string& sqliteFolder, int year, int startMonth);
    bool Fill();
    bool Exec(const std::string& sql);
    LONG NextId(const char* table);
    LONG IdOf(const std::string& sql);
    std::string AuxWhere(const std::string& code, const CAuxKey& key, const char* prefix);
    LONG OpeningVoucher();
    bool WriteOpening(const std::string& code, std::int64_t amount, double qty, std::int64_t foreign,
                      const CAuxKey& key, int row);
    bool AddOpening(LONG codeId, bool debit, const CVoucherLine& line, LONG dept, LONG person, LONG enter,
                    LONG item);
    bool Post(LONG tie, int month, std::string& error);

    EngineKind m_engine = EngineKind::None;
    std::string m_folder;
    int m_port = 0;
    std::string m_startMode;
    bool m_bLoggedIn = false;
    CGlobals* m_pOwnGlobals = nullptr;
    MqCwDBInfo* m_pSetInfo = nullptr;
    MqCwDBInfo* m_pYearInfo = nullptr;
    logintest::CSettingsDb m_settings;
    localsql::CSQLDB m_year;
    std::string m_yearName, m_options;
    int m_fiscalYear = 0, m_startMonth = 1;
    bool m_bOpenings = true;
    std::vector<std::string> m_extraCodes;
    bool m_bYearOnly = false;
    bool m_bJoined = false;
    std::string m_madeWith, m_madeError;
    std::function<bool(CAccountSet&, std::string&)> m_fill;
    std::unique_ptr<CSQLDB> m_pPostConn;      // the posting run's connection (RemoteSql), opened when first needed
    std::vector<std::string> m_earlierYears;  // the years NextYear left
};

// Rights texts as the division of labour stores them (255 characters, 'Y' at
// right n - 1, 'N' elsewhere) for operators given one part of the work: the
// 凭证 group alone (制单 ... 常用摘要), and the book groups alone (总帐, 明细帐,
// 多栏帐, 日记帐 and 日报表: 总帐查询 ... 查询序时帐).
std::string VoucherClerkRights();
std::string BookKeeperRights();
// Gives the logged-on operator of LogIn that rights text and, unless he
// supervises the set, the same rights of the general ledger (with its root
// right) as his only catalogue rows in the settings database.
void SetLogonRights(const std::string& rights);

}  // namespace basetest
