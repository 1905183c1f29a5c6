// Guards the upgrades of older account sets against a step that runs twice,
// rights texts that no longer match their catalogue, voucher ids renumbered
// out of bill-date order or lines cut off from their header, a header without
// lines kept or lost wrongly, counters that would hand out taken ids, added
// columns that differ from a new set's, a failed voucher renumbering that
// leaves half its work behind and is marked done, and a renumbering that
// sends a statement a voucher or a line.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include <map>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "DatabaseUpgrade.h"
#include "MqCwCatalogues.h"
#include "MqCwDB.h"
#include "MqCwQueryCount.h"
#include "MqCwSchemaDDL.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "ShellSql.h"
#include "SqlTestSupport.h"

using localsql::EngineKind;

namespace {

// The rights of the older catalogue: the 82 of today with seven more at
// positions 5, 13, 20, 44, 45, 46 and 85, and right 89 last (its character
// becomes right 82's).
const int kGone[] = {5, 13, 20, 44, 45, 46, 85};

std::string OldRightName(int p) { return "旧权限" + std::to_string(p); }

class UpgradeTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder(), 2003, 1))
            << m_set.Year().GetErrorInfo();
    }
    void TearDown() override { m_set.LogOut(); }

    void Exec(const std::string& sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql << m_set.Year().GetErrorInfo(); }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }

    // Makes the set look as an older version left it.
    void MakeOld()
    {
        for (const char* c : {"sDept", "lPerson", "bDeduct", "lDeduct", "bTax", "bBank", "lAccount", "sEmbassy"})
            Exec(std::string("ALTER TABLE zAccountM DROP COLUMN ") + c);
        Exec("ALTER TABLE Dept DROP COLUMN lLinkId");
        Exec("ALTER TABLE RecpEnter DROP COLUMN nRow");
        Exec("DELETE FROM zVersion");
        Exec("DELETE FROM zCodeClass");
        Exec("DELETE FROM ZWPrintSub WHERE lTieId > 1");
        // The older rights catalogue and rights texts: the clerk's character
        // at old position p is the p-th letter of a cycle, so every move shows.
        Exec("DELETE FROM zAuth");
        std::map<int, std::string> names;
        for (int p = 1, n = 1; p <= 89; ++p) {
            bool gone = p == 89;
            for (int g : kGone)
                gone = gone || g == p;
            names[p] = gone ? OldRightName(p) : mqcw::RightName(n++);
            Exec("INSERT INTO zAuth (lId, byAuthId, sAuthName) VALUES (" + std::to_string(p) + ", " +
                 std::to_string(p) + ", '" + names[p] + "')");
        }
        Exec("UPDATE ABIdTable SET lLastId = 89 WHERE sTable = 'zAuth'");
        m_oldClerk.clear();
        for (int p = 1; p <= 255; ++p)
            m_oldClerk += static_cast<char>('A' + p % 26);
        Exec("UPDATE UserAuth SET sAuthId = '" + m_oldClerk + "' WHERE lUserId = 2");
        m_oldNames = names;
        // Vouchers added against their date order, posted and not, and two
        // posted headers without lines in category 收 of March.
        for (const char* v : {"2003-03-20 记 1001 借 10 / 6001 贷 10 posted",
                              "2003-03-05 记 1001 借 20 / 6001 贷 20 / 1001 借 5 / 6001 贷 5 posted",
                              "2003-03-10 记 1001 借 30 / 6001 贷 30 posted", "2003-04-15 记 1001 借 40 / 6001 贷 40",
                              "2003-04-02 记 1001 借 50 / 6001 贷 50"}) {
            std::string error;
            ASSERT_NE(0, m_set.AddVoucher(v, error)) << v << ": " << error;
        }
        for (int k = 0; k < 2; ++k)
            Exec("INSERT INTO RegMain (lId, lTieId, lRegId, byPeroid, dtBill, nDocu, sSign, lUBill, lUCheck, lUBook, "
                 "byFlag, sFlag) VALUES (" +
                 std::to_string(900 + k) + ", " + std::to_string(950 + k) + ", " + std::to_string(k + 1) +
                 ", 3, '2003-03-2" + std::to_string(5 + k) + " 00:00:00', 0, '收', 1, 1, 1, 0, '')");
    }

    void LogIn()
    {
        basetest::CLogIn how;
        how.loadCache = false;
        std::string error;
        ASSERT_TRUE(m_set.LogIn(how, error)) << error;
    }

    // What an opening may change, read directly.
    std::string Fingerprint()
    {
        std::string f;
        for (const char* sql :
             {"SELECT COUNT(*) FROM zCodeClass", "SELECT SUM(lId) FROM zAuth", "SELECT MAX(sAuthId) FROM UserAuth",
              "SELECT SUM(lId + 3 * lTieId) FROM RegMain", "SELECT SUM(lId + 3 * lTieId) FROM RegSub",
              "SELECT SUM(lId + 3 * lTieId) FROM UnRegMain", "SELECT SUM(lId + 3 * lTieId) FROM UnRegSub",
              "SELECT SUM(lLastId) FROM ABIdTable", "SELECT COUNT(*) FROM ZWPrintSub", "SELECT COUNT(*) FROM zVersion",
              "SELECT sDept FROM zAccountM"})
            f += Cell(sql) + ";";
        return f;
    }

    // "name type width" of every column of a table, in order.
    static std::string Columns(localsql::CSQLDB& db, const char* table)
    {
        tag_DB_FIELD_INFO* fields = nullptr;
        int count = 0;
        std::string s;
        if (db.GetFieldInfo((std::string("SELECT * FROM ") + table).c_str(), fields, count) != 0)
            return "?";
        for (int i = 0; i < count; ++i)
            s += std::string(fields[i].lpszName ? fields[i].lpszName : "") + " " +
                 (fields[i].lpszAttrText ? fields[i].lpszAttrText : "") + " " + std::to_string(fields[i].lWidth) + ";";
        db.ReleaseFieldInfo(fields, count);
        return s;
    }

    basetest::CAccountSet m_set;
    std::string m_oldClerk;
    std::map<int, std::string> m_oldNames;
};

TEST_P(UpgradeTest, OlderSetIsBroughtUpToDateOnceWithEveryEdge)
{
    MakeOld();
    LogIn();
    mx::CMessageBoxResponder boxes([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    ASSERT_EQ(0, UpgradeAccountSetDatabase(g_lpszMqZwDBName, 0));

    // Added columns with their defaults; classes of trade 0 from the model.
    EXPECT_EQ("3", Cell("SELECT sDept FROM zAccountM"));
    EXPECT_EQ("3", Cell("SELECT lPerson FROM zAccountM"));
    EXPECT_EQ("5", Cell("SELECT COUNT(*) FROM zCodeClass WHERE byTrade = 0"));
    EXPECT_EQ(Cell("SELECT MAX(lId) FROM zCodeClass"), Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'zCodeClass'"));

    // Rights: today's catalogue, and every rights text moved with it.
    EXPECT_EQ("82", Cell("SELECT COUNT(*) FROM zAuth"));
    EXPECT_EQ("82", Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'zAuth'"));
    const std::string clerk = Cell("SELECT sAuthId FROM UserAuth WHERE lUserId = 2");
    ASSERT_EQ(255u, clerk.size());
    for (int q = 1; q <= 81; ++q) {
        EXPECT_EQ(mqcw::RightName(q), Cell("SELECT sAuthName FROM zAuth WHERE lId = " + std::to_string(q)));
        int old = 0;
        for (const auto& [p, name] : m_oldNames)
            if (name == mqcw::RightName(q))
                old = p;
        ASSERT_NE(0, old);
        EXPECT_EQ(m_oldClerk[old - 1], clerk[q - 1]) << "right " << q;
    }
    EXPECT_EQ(m_oldClerk[88], clerk[81]) << "the last old right's character becomes right 82's";
    EXPECT_EQ("NNNNNNN", clerk.substr(248));
    EXPECT_EQ(std::string(248, 'Y') + "NNNNNNN", Cell("SELECT sAuthId FROM UserAuth WHERE lUserId = 1"))
        << "every rights text is rewritten, the first one read too";

    // Vouchers: posted 1..5 in bill-date order (the opening voucher, three
    // vouchers, the kept header), then the unposted; the last-numbered header
    // without lines is gone, the other kept as a voided voucher of its own.
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM RegMain WHERE lTieId <> lId"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM RegMain WHERE sSign = '收' AND lRegId = 2"));
    EXPECT_EQ("1", Cell("SELECT byFlag FROM RegMain WHERE sSign = '收' AND lRegId = 1"));
    const std::string posted = Cell("SELECT COUNT(*) FROM RegMain");
    EXPECT_EQ(posted, Cell("SELECT MAX(lId) FROM RegMain"));
    EXPECT_EQ("1", Cell("SELECT MIN(lId) FROM RegMain"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM RegMain a, RegMain b WHERE a.lId < b.lId AND a.dtBill > b.dtBill"));
    // Six posted headers were numbered before the last one, without lines,
    // was deleted: the unposted continue after them.
    EXPECT_EQ("5", posted);
    EXPECT_EQ("7", Cell("SELECT MIN(lId) FROM UnRegMain"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnRegMain a, UnRegMain b WHERE a.lId < b.lId AND a.dtBill > b.dtBill"));
    EXPECT_EQ("2003-04-02", Cell("SELECT dtBill FROM UnRegMain WHERE lId = 7").substr(0, 10));
    const std::string all = Cell("SELECT MAX(lId) FROM UnRegMain");
    EXPECT_EQ(all, Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'RegMain'"));
    EXPECT_EQ(all, Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'UnRegMain'"));
    // Lines keep their voucher and are numbered densely in voucher order.
    EXPECT_EQ("4", Cell("SELECT COUNT(*) FROM RegSub s, RegMain m WHERE s.lTieId = m.lId AND m.dtBill = '2003-03-05 "
                        "00:00:00'"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM RegSub s WHERE NOT EXISTS (SELECT 1 FROM RegMain m WHERE m.lId = "
                        "s.lTieId)"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM RegSub a, RegSub b WHERE a.lId < b.lId AND a.lTieId > b.lTieId"));
    const std::string lines = Cell("SELECT COUNT(*) FROM UnRegSub");
    EXPECT_EQ("4", lines);
    const std::string lastLine = Cell("SELECT MAX(lId) FROM UnRegSub");
    EXPECT_EQ(std::to_string(std::stoi(Cell("SELECT COUNT(*) FROM RegSub")) + 4), lastLine);
    EXPECT_EQ(lastLine, Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'RegSub'"));
    EXPECT_EQ(lastLine, Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'UnRegSub'"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM Postcond"));
    EXPECT_EQ("V2.6", Cell("SELECT sVersion FROM zVersion"));
    EXPECT_EQ("356", Cell("SELECT COUNT(*) FROM ZWPrintSub"));

    // A second opening changes nothing.
    const std::string once = Fingerprint();
    ASSERT_EQ(0, UpgradeAccountSetDatabase(g_lpszMqZwDBName, 0));
    EXPECT_EQ(once, Fingerprint());

    // The schema equals a new set's.
    localsql::CSQLDB fresh;
    const std::string name = dbtest::UniqueName("Fresh");
    ASSERT_EQ(0, fresh.Open(name.c_str(), "", "", (m_set.YearOptions() + ";ODBC_CREATE=1").c_str()));
    ASSERT_EQ(0, mqcw::CreateFinTables(fresh));
    for (const char* t : {"zAccountM", "Dept", "RecpEnter", "RegMain", "RegSub", "UnRegMain", "UnRegSub", "zAuth"})
        EXPECT_EQ(Columns(fresh, t), Columns(m_set.Year(), t)) << t;
    fresh.Close();
    if (GetParam() == EngineKind::Postgres)
        dbtest::DropPostgresDatabase(name);
}

TEST_P(UpgradeTest, CurrentSetIsLeftAsItIs)
{
    LogIn();
    const std::string before = Fingerprint();
    mx::CMessageBoxResponder boxes([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    EXPECT_EQ(0, UpgradeAccountSetDatabase(g_lpszMqZwDBName, 0));
    UpgradeSettingsDatabase(g_lpszMqZwSetName);
    EXPECT_EQ(before, Fingerprint());
}

// The rights step runs for a counter of 0 or 85 and above only.
TEST_P(UpgradeTest, RightsCounterDecidesTheRenumbering)
{
    LogIn();
    struct Case
    {
        const char* counter;
        bool runs;
    } cases[] = {{"84", false}, {"1", false}, {"85", true}, {"0", true}};
    for (const Case& c : cases) {
        Exec(std::string("UPDATE ABIdTable SET lLastId = ") + c.counter + " WHERE sTable = 'zAuth'");
        ASSERT_TRUE(shellsql::Select(g_lpszMqZwDBName));
        EXPECT_EQ(c.runs, upgrade::RenumberRights()) << c.counter;
        if (c.runs) {
            EXPECT_EQ("82", Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'zAuth'"));
        }
        Exec("DELETE FROM zAuth");
        for (const std::string& s : mqcw::RightsStatements())
            Exec(s);
    }
}

// A statement of the voucher renumbering that fails leaves every voucher,
// layout and counter as it was and no version mark.
TEST_P(UpgradeTest, FailedVoucherRenumberingLeavesTheSetAsItWas)
{
    MakeOld();
    Exec("DROP TABLE Postcond");
    LogIn();
    const std::string before = Fingerprint();
    ASSERT_TRUE(shellsql::Select(g_lpszMqZwDBName));
    EXPECT_FALSE(upgrade::VoucherNumbering());
    EXPECT_EQ(before, Fingerprint());
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM zVersion"));
}

// The headers of a pair as the renumbering must leave them, from plain SQL
// before it: in bill-date order from first + 1, each "id|date|category|
// number|period|lines|flag", a header without lines voided, and the one
// holding the last number of its period and category gone. Its count of
// headers (the gone ones too) lands in count.
std::vector<std::string> Renumbered(basetest::CAccountSet& set, const std::string& main, const std::string& sub,
                                    size_t first, size_t& count)
{
    const std::vector<std::string> before = set.Column(
        "SELECT CASE WHEN n = 0 AND byFlag <> 1 AND lRegId = top THEN 'x' ELSE '' END || '|' || dtBill || '|' || "
        "sSign || '|' || lRegId || '|' || byPeroid || '|' || n || '|' || CASE WHEN n = 0 THEN 1 ELSE byFlag END "
        "FROM (SELECT m.lId, m.dtBill, m.sSign, m.lRegId, m.byPeroid, m.byFlag, (SELECT COUNT(*) FROM " +
        sub + " s WHERE s.lTieId = m.lTieId) AS n, (SELECT MAX(x.lRegId) FROM " + main +
        " x WHERE x.byPeroid = m.byPeroid AND x.sSign = m.sSign) AS top FROM " + main +
        " m WHERE m.lId <> 0) q ORDER BY dtBill, lId");
    std::vector<std::string> after;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i][0] != 'x')
            after.push_back(std::to_string(first + i + 1) + before[i]);
    count = before.size();
    return after;
}

std::vector<std::string> Headers(basetest::CAccountSet& set, const std::string& main, const std::string& sub)
{
    return set.Column("SELECT m.lId || '|' || m.dtBill || '|' || m.sSign || '|' || m.lRegId || '|' || m.byPeroid || "
                      "'|' || (SELECT COUNT(*) FROM " +
                      sub + " s WHERE s.lTieId = m.lId) || '|' || m.byFlag FROM " + main + " m ORDER BY m.lId");
}

// Vouchers of several categories and periods, posted and not, against their
// date order, with headers without lines among them (some holding the last
// number of their period and category, some not), are renumbered as plain
// SQL says, and the statements sent do not grow with them.
TEST_P(UpgradeTest, VouchersOfSeveralCategoriesAndPeriodsAreRenumberedAsPlainSqlSays)
{
    const char* const signs[] = {"记", "收", "转"};
    struct Round
    {
        int added;  // vouchers added before the renumbering
        int bulk;   // lines of one more voucher, and headers without lines beside it
    };
    // The last round sends more than one mapping statement a table.
    const Round rounds[] = {{12, 0}, {36, 0}, {0, 600}};
    int statements = -1;
    LONG headerId = 5000;
    for (const auto& [added, bulk] : rounds) {
        SCOPED_TRACE(added + bulk);
        for (int i = 0; i < added; ++i) {
            const int month = 2 + (i * 5) % 4, day = 1 + (i * 11) % 27;
            const std::string text = "2003-0" + std::to_string(month) + "-" + (day < 10 ? "0" : "") +
                                     std::to_string(day) + " " + signs[i % 3] + " 1001 借 10 / 6001 贷 10" +
                                     (i % 3 == 1 ? " / 1001 借 1 / 6001 贷 1" : "") + (i % 2 ? " posted" : "");
            std::string error;
            ASSERT_NE(0, m_set.AddVoucher(text, error)) << text << ": " << error;
        }
        for (const char* table : {"RegMain", "UnRegMain"})
            for (int k = 0; k < 4; ++k, ++headerId)
                Exec(std::string("INSERT INTO ") + table +
                     " (lId, lTieId, lRegId, byPeroid, dtBill, nDocu, sSign, lUBill, lUCheck, lUBook, byFlag, sFlag) "
                     "VALUES (" +
                     std::to_string(headerId) + ", " + std::to_string(headerId + 1000) + ", " +
                     std::to_string(k % 2 ? 1 : 90 + k) + ", " + std::to_string(2 + k) + ", '2003-0" +
                     std::to_string(2 + k) + "-1" + std::to_string(k) + " 00:00:00', 0, '" + signs[k % 3] +
                     "', 1, 1, 1, 0, '')");
        if (bulk > 0) {
            std::string text = "2003-06-15 记";
            for (int j = 0; j < bulk / 2; ++j)
                text += std::string(j ? " /" : "") + " 1001 借 1 / 6001 贷 1";
            std::string error;
            const LONG tie = m_set.AddVoucher(text, error);
            ASSERT_NE(0, tie) << error;
            Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(bulk) +
                 ") INSERT INTO UnRegMain (lId, lTieId, lRegId, byPeroid, dtBill, nDocu, sSign, lUBill, lUCheck, "
                 "lUBook, byFlag, sFlag) SELECT 20000 + n.i, 30000 + n.i, 100 + n.i, 6, m.dtBill, 0, '转', 1, 0, 0, 0, "
                 "'' FROM n, UnRegMain m WHERE m.lTieId = " +
                 std::to_string(tie));
        }
        Exec("DELETE FROM zVersion");
        if (statements < 0)
            LogIn();
        size_t posted = 0, open = 0;
        const std::vector<std::string> postedAfter = Renumbered(m_set, "RegMain", "RegSub", 0, posted);
        const std::vector<std::string> openAfter = Renumbered(m_set, "UnRegMain", "UnRegSub", posted, open);
        const std::string lines = Cell("SELECT (SELECT COUNT(*) FROM RegSub) + (SELECT COUNT(*) FROM UnRegSub)");
        ASSERT_TRUE(shellsql::Select(g_lpszMqZwDBName));
        const int before = mqcw::QueriesForTest();
        ASSERT_TRUE(upgrade::VoucherNumbering());
        const int sent = mqcw::QueriesForTest() - before;
        EXPECT_EQ(postedAfter, Headers(m_set, "RegMain", "RegSub"));
        EXPECT_EQ(openAfter, Headers(m_set, "UnRegMain", "UnRegSub"));
        // Lines numbered densely in voucher order, posted first.
        EXPECT_EQ(lines, Cell("SELECT MAX(lId) FROM UnRegSub"));
        EXPECT_EQ("1", Cell("SELECT MIN(lId) FROM RegSub"));
        for (const char* sub : {"RegSub", "UnRegSub"})
            EXPECT_EQ("0", Cell(std::string("SELECT COUNT(*) FROM ") + sub + " a, " + sub +
                                " b WHERE a.lId < b.lId AND (a.lTieId > b.lTieId OR (a.lTieId = b.lTieId AND "
                                "a.nRow > b.nRow))"))
                << sub;
        EXPECT_EQ(Cell("SELECT MAX(lId) FROM RegSub"), Cell("SELECT COUNT(*) FROM RegSub"));
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnRegSub u, RegSub r WHERE u.lId <= r.lId"));
        EXPECT_EQ(lines, Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'UnRegSub'"));
        if (statements >= 0 && bulk == 0) {
            EXPECT_EQ(statements, sent);
        }
        statements = sent;
    }
}

// A column that cannot be added asks for exit 27 after the other steps ran.
TEST_P(UpgradeTest, FailedColumnAsksToQuitAfterTheRest)
{
    MakeOld();
    Exec("ALTER TABLE Dept RENAME TO DeptGone");
    Exec("CREATE VIEW Dept AS SELECT lId, lDeptId, sDeptId, sDeptName, sMemo FROM DeptGone");
    LogIn();
    mx::CMessageBoxResponder boxes([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    boxes.Push(IDOK);
    EXPECT_EQ(kUpgradeQuitCode, UpgradeAccountSetDatabase(g_lpszMqZwDBName, 0));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("更新字段失败", boxes.Boxes()[0].text.GetString());
    EXPECT_EQ("V2.6", Cell("SELECT sVersion FROM zVersion")) << "the later steps still ran";
}

DBTEST_ENGINES(UpgradeTest);

}  // namespace

// A set made before the secondary indexes were described gets them on
// opening (the posting run finds a year's bank lines and balance rows through
// them); those a set has stay, and a second opening changes nothing.
TEST_P(UpgradeTest, MissingIndexesAreCreated)
{
    auto count = [&](const std::string& name) {
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return Cell(GetParam() == EngineKind::Postgres
                        ? "SELECT COUNT(*) FROM pg_indexes WHERE indexname = '" + lower + "'"
                        : "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = '" + name + "'");
    };
    std::vector<std::string> names;
    const auto add = [&](const mqcw::TableDesc& t) {
        for (const std::string& sql : mqcw::IndexStatements(t)) {
            const std::string name = sql.substr(std::strlen("CREATE INDEX IF NOT EXISTS "));
            names.push_back(name.substr(0, name.find(' ')));
        }
    };
    for (int no = 0; no < MQCW_TABLE_COUNT; ++no)
        add(mqcw::Table(no));
    // The tables without records too (the fixed-asset cards by asset number).
    for (int no = 0; no < MQCW_DESC_TABLE_COUNT; ++no)
        add(mqcw::DescTable(no));
    ASSERT_GE(names.size(), 6u);
    for (const std::string& n : names)
        ASSERT_EQ("1", count(n)) << n << " on a new set";
    for (size_t i = 1; i < names.size(); ++i)
        Exec("DROP INDEX " + names[i]);
    LogIn();
    mx::CMessageBoxResponder boxes([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    EXPECT_EQ(0, UpgradeAccountSetDatabase(g_lpszMqZwDBName, 0));
    for (const std::string& n : names)
        EXPECT_EQ("1", count(n)) << n;
    EXPECT_TRUE(upgrade::MissingIndexes());
    for (const std::string& n : names)
        EXPECT_EQ("1", count(n)) << n;
}

// A set made before the cash-flow, sales and fixed-asset tables were
// described gets them on opening, with the columns a new set has, the record
// tables' counter rows and the seed rows; a save into them works afterwards,
// the fixed-asset parameter row numbered by the engine. Its counter rows are
// numbered by the table list of its time: the later tables' rows sit one
// place lower, where today's list puts a table it lacks, and a new row takes a
// free number. The tables without records have no counter rows.
TEST_P(UpgradeTest, MissingTablesAreCreatedWithTheirCounters)
{
    const char* kNew[] = {"IoCashGrade", "IoCashTable", "SellMTable", "SellMPay", "SellMSet", "AS_AccInfo"};
    const char* kDescribed[] = {"AS_Status", "AS_Origins", "AS_Cards", "AS_Vouchers", "AS_CertificMain", "AS_DeprList"};
    std::map<std::string, std::string> fresh;
    for (const char* t : kNew)
        fresh[t] = Columns(m_set.Year(), t);
    for (const char* t : kDescribed)
        fresh[t] = Columns(m_set.Year(), t);
    const std::string tables = Cell("SELECT COUNT(*) FROM ABIdTable");
    const std::string grade = Cell("SELECT lId FROM ABIdTable WHERE sTable = 'IoCashGrade'");
    for (const char* t : kNew) {
        Exec(std::string("DROP TABLE ") + t);
        Exec(std::string("DELETE FROM ABIdTable WHERE sTable = '") + t + "'");
    }
    for (const char* t : kDescribed)
        Exec(std::string("DROP TABLE ") + t);
    Exec("UPDATE ABIdTable SET lId = lId - 1 WHERE lId > " + grade);
    LogIn();
    mx::CMessageBoxResponder boxes([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    EXPECT_EQ(0, UpgradeAccountSetDatabase(g_lpszMqZwDBName, 0));
    for (const char* t : kNew) {
        EXPECT_EQ(fresh[t], Columns(m_set.Year(), t)) << t;
        EXPECT_EQ("1", Cell(std::string("SELECT COUNT(*) FROM ABIdTable WHERE sTable = '") + t + "'")) << t;
    }
    for (const char* t : kDescribed) {
        EXPECT_EQ(fresh[t], Columns(m_set.Year(), t)) << t;
        EXPECT_EQ("0", Cell(std::string("SELECT COUNT(*) FROM ABIdTable WHERE sTable = '") + t + "'")) << t;
    }
    EXPECT_EQ(tables, Cell("SELECT COUNT(*) FROM ABIdTable"));
    EXPECT_EQ(tables, Cell("SELECT COUNT(DISTINCT lId) FROM ABIdTable"));
    EXPECT_EQ(Cell("SELECT MAX(lId) FROM ABIdTable"), Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'ABIdTable'"));
    EXPECT_FALSE(upgrade::MissingTables());  // nothing left to create
    Exec("INSERT INTO SellMPay (lId, sPayId, sPayName) VALUES (1, '01', '现金')");
    EXPECT_EQ("现金", Cell("SELECT sPayName FROM SellMPay WHERE sPayId = '01'"));
    // The sales code lengths come back with their three rows, as a new set has them.
    EXPECT_EQ("3", Cell("SELECT COUNT(*) FROM SellMSet WHERE sLength = '0'"));
    EXPECT_EQ("付款方式编码", Cell("SELECT sName FROM SellMSet WHERE lId = 3"));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM AS_Status WHERE sID = '0'"));
    EXPECT_EQ("减少方式", Cell("SELECT sName FROM AS_Origins WHERE iType = 0 AND sParentID = '0'"));
    EXPECT_EQ("直接购入", Cell("SELECT sName FROM AS_Origins WHERE sID = '101'"));
    Exec("INSERT INTO AS_AccInfo (dStartDate) VALUES ('2025-01-01')");
    EXPECT_EQ("1", Cell("SELECT lId FROM AS_AccInfo"));
}
