// Guards CMqGzDB against a wrong current database after opens and closes,
// ids that are not reused as the payroll expects, errors that do not throw
// (or go on throwing) as TRYCOUNT says, statements that escape their wage
// set, wage set ids cut to 16 bits, and retries that end the program with a
// success code or not at all.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "MxCodePage.h"
#include "DbTestSupport.h"
#include "MqCwRetry.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "OleAuto.h"
#include "PayrollTestSupport.h"
#include "SqlTestSupport.h"

using localsql::EngineKind;

namespace {

// Looks a gateway function up by its plain name. The library is loaded at the first call for a
// given F and the handle is kept, from MX_BIN_DIR or, with that unset, from the current folder. A
// failed load or an unknown name gives null. F is taken on trust: a signature that does not match
// the exported function is not noticed here.
template <class F>
F BridgeFn(const char* name)
{
    static void* lib =
        dlopen((std::string(std::getenv("MX_BIN_DIR") ? std::getenv("MX_BIN_DIR") : ".") + "/libSqlBridge.so").c_str(),
               RTLD_NOW | RTLD_LOCAL);
    return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
}

// -1 means that no exit was asked for. GzRetryTest::SetUp puts it back before each of its tests,
// so a code from an earlier test cannot pass for a new one.
int g_exitCode = -1;
// Unlike a real exit this returns, so the call under test runs on and hands its result to the
// test.
void RecordExit(int code) { g_exitCode = code; }

// For tests in which a message box nobody expected is an error. ADD_FAILURE marks the test failed
// without leaving it, so the code that raised the box still runs to its end.
mx::CMessageBoxResponder::FailureCallback Fail()
{
    return [](const CString& p) { ADD_FAILURE() << p.GetString(); };
}

// GoogleTest builds a new fixture for each test and engine, so the ids start again at GZDB0000 and
// rows written by one test do not reach the next.
class GzDBTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so the tests may use Db()
        // without asking whether the set was created.
        ASSERT_TRUE(m_set.Create(GetParam(), error)) << error;
    }
    CMqGzDB& Db() { return m_set.Db(); }
    payrolltest::CPayrollSet m_set;
};

TEST_P(GzDBTest, IdsAreNumberedAndReusedOnlyFromTheGreatest)
{
    // Creating the set opens two databases, the settings first and the year second. The numbers
    // below build on that order.
    EXPECT_EQ("GZDB0000", m_set.SetDbId());
    EXPECT_EQ("GZDB0001", m_set.YearDbId());
    char buf[64] = {};
    char* id = buf;
    const CString product = GetProductKey();
    // The same database again, in any letter case: the same entry, current.
    Db().SelectDB("GZDB0000");
    std::string upper = m_set.Set().YearName();
    // toupper is undefined for negative values, and a plain char may be negative, hence the cast
    // through unsigned char.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Fetched by id while GZDB0000 is current. The comparison after the open then shows both that
    // the existing connection was reused and that it became the current one.
    CSQLDB* year = Db().GetCurrentDB("GZDB0001");
    ASSERT_EQ(1, Db().OpenRemoteSql(upper.c_str(), id, product.GetString()));
    EXPECT_STREQ("GZDB0001", buf);
    EXPECT_EQ(year, Db().GetCurrentDB());
    EXPECT_STREQ("GZDB0001", Db().GetDBName(m_set.Set().YearName().c_str()).GetString());
    EXPECT_STREQ("", Db().GetDBName(upper.c_str()).GetString()) << "paths match exactly";

    // Closing the current database leaves none current and empties the id.
    ASSERT_EQ(0, Db().CloseDB(buf));
    EXPECT_STREQ("", buf);
    EXPECT_EQ(nullptr, Db().GetCurrentDB());
    EXPECT_STREQ("", Db().GetCurrentDBName().GetString());
    EXPECT_EQ(-1, Db().SelectDB("GZDB0001"));
    // The next number is one above the greatest still open. With only 0 left it is 1 again;
    // further down, with 0 closed and 1 open, it is 2 although 0 is free.
    ASSERT_EQ(1, Db().OpenRemoteSql(m_set.Set().YearName().c_str(), id, product.GetString()));
    EXPECT_STREQ("GZDB0001", buf) << "the greatest number freed is used again";
    std::strcpy(buf, "GZDB0000");
    ASSERT_EQ(0, Db().CloseDB(buf));
    EXPECT_STREQ("GZDB0001", Db().GetCurrentDBName().GetString()) << "closing another leaves the current one";
    ASSERT_EQ(1, Db().OpenRemoteSql(GetMqzwSetName().GetString(), id, product.GetString()));
    EXPECT_STREQ("GZDB0002", buf) << "a freed number below the greatest is not";

    // A failed open leaves the current database current.
    ASSERT_EQ(0, Db().OpenRemoteSql("NoSuchDatabase", id, product.GetString()));
    EXPECT_STREQ("GZDB0002", Db().GetCurrentDBName().GetString());
    EXPECT_EQ(5, GzDBError().GetDBErrType());
    EXPECT_STREQ("打开《 NoSuchDatabase 》数据库错误！", GzDBError().GetDBErrorInfo().GetString());
}

// The same kind of failure is met three times: with no TRYCOUNT alive it is a nonzero return,
// inside one it is a thrown pointer, and after the outermost has ended it is a return value again.
TEST_P(GzDBTest, FailuresThrowOnlyWhileATryCountLives)
{
    Db().SelectDB(m_set.YearDbId().c_str());
    // Without a wage set the statement goes out as written, and the error text expected below
    // quotes it unchanged.
    Db().ClearAccount();
    char** cells = nullptr;
    int cols = 0, rows = 0;
    EXPECT_NE(0, Db().GzGetData("SELECT * FROM NoSuchTable", cells, cols, rows));
    EXPECT_NE(0, GzDBError().GetDBErrCode());
    EXPECT_EQ(1, GzDBError().GetDBErrType());
    EXPECT_STREQ("查询语句《 SELECT * FROM NoSuchTable 》错误！", GzDBError().GetDBErrorInfo().GetString());
    {
        mx::CMessageBoxResponder responder(Fail());
        responder.Push(IDOK);
        // The box puts its own prefix before the stored error text and returns the button that was
        // pushed.
        EXPECT_EQ(IDOK, GzDBError().DBErrBox());
        ASSERT_EQ(1u, responder.Boxes().size());
        EXPECT_STREQ("数据库错误：查询语句《 SELECT * FROM NoSuchTable 》错误！", responder.Boxes()[0].text.GetString());
    }

    bool after = false;
    {
        TRYCOUNT outer;
        try {
            // The exception destroys inner before the handler runs, which takes the nesting from
            // two to one. As outer still lives, the error is there to be read in the handler and
            // after it.
            TRYCOUNT inner;
            Db().GzExecuteSQL("DELETE FROM NoSuchTable");
            after = true;
        } catch (CMqGzDBErr* e) {
            // What is thrown is the address of the one shared error object. A handler must not
            // delete it, and the next failure overwrites it: type 8 here becomes 3 below.
            EXPECT_EQ(&GzDBError(), e);
            EXPECT_EQ(8, e->GetDBErrType());
        }
        EXPECT_EQ(8, GzDBError().GetDBErrType()) << "only the outermost end resets";
        EXPECT_THROW(Db().GzDelete("NoSuchTable", "lId=1"), CMqGzDBErr*);
        EXPECT_EQ(3, GzDBError().GetDBErrType());
    }
    EXPECT_FALSE(after) << "the statement after a throw did not run";
    // Leaving the outer block reset the state: code and type are -1 and the text is empty. An
    // error has to be read before the outermost TRYCOUNT ends.
    EXPECT_EQ(-1, GzDBError().GetDBErrCode());
    EXPECT_EQ(-1, GzDBError().GetDBErrType());
    EXPECT_STREQ("", GzDBError().GetDBErrorInfo().GetString());
    EXPECT_NO_THROW(Db().GzDelete("NoSuchTable", "lId=1"));
}

TEST_P(GzDBTest, GenericWritesStayInTheirWageSet)
{
    Db().SelectDB(m_set.YearDbId().c_str());
    Db().SetAccount(3);
    // The caller leaves the wage set out: "1,100,1" is stored as 3,1,100,1. The row added next has
    // the same lId 1, so only lAccountId tells the two apart.
    ASSERT_EQ(0, Db().GzAddNew("GzFq", "1,100,1"));
    Db().SetAccount(4);
    ASSERT_EQ(0, Db().GzAddNew("GzFq", "1,50,0"));
    EXPECT_EQ("3", m_set.YearCell("SELECT lAccountId FROM GzFq WHERE iMoney = 100"));
    ASSERT_EQ(0, Db().GzEdit("GzFq", "lId=1", "iMoney=20"));
    // Wage set 4 is current, yet the row of 3 is read: YearCell has to see past the current wage
    // set for these checks to mean anything.
    EXPECT_EQ("100", m_set.YearCell("SELECT iMoney FROM GzFq WHERE lAccountId = 3"));
    EXPECT_EQ("20", m_set.YearCell("SELECT iMoney FROM GzFq WHERE lAccountId = 4"));
    ASSERT_EQ(0, Db().GzDelete("GzFq", "lId=1"));
    // The delete matched lId 1 in both wage sets but took only the row of 4; the one left belongs
    // to 3.
    EXPECT_EQ("1", m_set.YearCell("SELECT COUNT(*) FROM GzFq WHERE lAccountId IN (3, 4)"));
    // The insert as sent: the wage set in front of the caller's values.
    EXPECT_NE(0, Db().GzAddNew("NoTable", "1,100,1"));
    EXPECT_STREQ("向表NoTable增加记录错误，值:《 4,1,100,1 》！", GzDBError().GetDBErrorInfo().GetString());
    // A shared table takes no wage set condition.
    ASSERT_EQ(0, Db().GzAddNew("GzzAuth", "1,1,'基础设置'"));
    ASSERT_EQ(0, Db().GzEdit("GzzAuth", "lId=1", "byAuthId=2"));
    EXPECT_EQ("2", m_set.YearCell("SELECT byAuthId FROM GzzAuth WHERE lId = 1"));

    // Counts and maxima of the current wage set.
    LONG n = 9, id = 9;
    Db().SetAccount(5);
    EXPECT_EQ(0, Db().GetRowCount("GzFq", n));
    EXPECT_EQ(0, n);
    EXPECT_EQ(0, Db().GetMaxId("GzFq", id));
    // An empty table gives -1, not 0, so it can be told from a table whose greatest id is 0.
    EXPECT_EQ(-1, id);
    Db().SetAccount(payrolltest::kWageSet);
    EXPECT_EQ(0, Db().GetMaxId("GzMonthStatus", id));
    EXPECT_EQ(12, id);

    // A NULL cell of a VARIANT query reads 0.
    tagVARIANT** cells = nullptr;
    int cols = 0, rows = 0;
    // The set comes with a tax row of lId 9 whose upper level is NULL, so one row is expected and
    // not none.
    ASSERT_EQ(0, Db().GzGetData("SELECT mMaxLevel FROM GzSdsSlb WHERE lId=9", cells, cols, rows));
    ASSERT_EQ(1, rows);
    EXPECT_EQ(VT_NULL, cells[0]->vt);
    // Code that reads lVal without looking at vt first thus gets 0 for a NULL cell.
    EXPECT_EQ(0, cells[0]->lVal);
    {
        CMqGzDBRelease guard(&Db(), cells, cols, rows);
    }

    char** names = nullptr;
    int count = 0;
    ASSERT_EQ(0, Db().GetAllTableName(names, count));
    bool person = false;
    for (int i = 0; i < count; ++i)
        person |= mx::CompareNoCase(names[i], "GzPerson") == 0;
    EXPECT_TRUE(person);
    {
        CMqGzDBRelease guard(&Db(), names, count);
    }
    _GZDB_FIELD_INFO* fields = nullptr;
    ASSERT_EQ(0, Db().GzGetFieldInfo("GzFq", fields, count));
    // The wage set column counts too: lAccountId and the three values the inserts above pass.
    EXPECT_EQ(4, count);
    Db().GzReleaseFieldInfo(fields, count);
    EXPECT_EQ(nullptr, fields);
}

// Wage set ids beyond 16 bits reach the caller whole.
TEST_P(GzDBTest, WageSetsOfALedgerSetKeepTheir32BitIds)
{
    Db().SelectDB(m_set.SetDbId().c_str());
    // 70000 does not fit in 16 bits: cut, it would be 70000 - 65536 = 4464, which the checks on
    // the list and on the maximum would show.
    Db().SetAccount(70000);
    _GzAccountInfo a{};
    a.lId = 70000;
    std::strcpy(a.sName, "大工资套");
    a.lERPAccId = 1;
    LONG unused = 0;
    ASSERT_EQ(0, Db().GzAccount_AddNew(&a, unused));
    CMxArray<LONG> ids;
    CStringArray names;
    ASSERT_EQ(0, Db().GetAccInfo(ids, names, 1));
    ASSERT_EQ(2, ids.GetSize());
    // The order of the list is not laid down, so the new wage set may stand at either place.
    EXPECT_EQ(payrolltest::kWageSet, ids[0] == 70000 ? ids[1] : ids[0]);
    EXPECT_TRUE(ids[0] == 70000 || ids[1] == 70000);
    LONG max = 0;
    ASSERT_EQ(0, Db().GetMaxAccId(max));
    EXPECT_EQ(70000, max);
}

// A granted lock is released when its guard ends.
TEST_P(GzDBTest, ALockGuardReleasesWhatItTook)
{
    Db().SelectDB(m_set.YearDbId().c_str());
    CSQLDB other;
    char buf[64] = {};
    char* id = buf;
    // A second CMqGzDB opens the same database on a connection of its own, so that its lock
    // request competes with the first one's.
    CMqGzDB second;
    ASSERT_EQ(1, second.OpenRemoteSql(m_set.Set().YearName().c_str(), id, GetProductKey().GetString()));
    {
        CGzDBLock lock(&Db(), "GzFq GzSds", 2, 1);
        EXPECT_NE(0, lock.IsLock());
    }
    // Asks for GzSds, one of the two tables in the first guard's list, with the same mode
    // arguments.
    CGzDBLock again(&second, "GzSds", 2, 1);
    EXPECT_NE(0, again.IsLock()) << "the first guard's lock was released";
}

DBTEST_ENGINES(GzDBTest);

// ---- the test set on both roads ----------------------------------------------

struct Road
{
    EngineKind engine;
    bool http;  // through a RelayServer child, else the gateway in this process
};

class GzRoadTest : public ::testing::TestWithParam<Road>
{};

TEST_P(GzRoadTest, TheWageSetTakesPersonsItemsAndValuesOnEitherRoad)
{
    const bool pg = GetParam().engine == EngineKind::Postgres;
    if (pg)
        DBTEST_NEED_POSTGRES();
    // Stays null on the road inside this process; the set is then given port 0.
    std::unique_ptr<dbtest::CTestRelay> relay;
    std::string folder;
    if (GetParam().http) {
        relay = std::make_unique<dbtest::CTestRelay>(pg ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite,
                                                     "gzroad");
        ASSERT_TRUE(relay->Start());
        folder = relay->DatabaseFolder();
    }
    {
        // The inner block closes the databases before the relay is stopped. Without it the closes
        // would go to a child that is no longer there.
        payrolltest::CPayrollSet set;
        std::string error;
        ASSERT_TRUE(set.Create(GetParam().engine, error, folder, relay ? relay->Port() : 0)) << error;
        ASSERT_TRUE(set.AddDept(1, "01", "行政部"));
        ASSERT_TRUE(set.AddPerson(1, "001", "张三", 1));
        ASSERT_TRUE(set.AddItem(20, "基本工资"));
        ASSERT_TRUE(set.AddItem(21, "备注", 0, 2));
        ASSERT_TRUE(set.SetValue(1, 20, 3, "1234.56"));
        // The quote in the value shows that text is escaped on its way into the statement and
        // comes back as it was.
        ASSERT_TRUE(set.SetValue(1, 21, 3, "O'Brien"));
        // Compared as a number because the text of a cell may differ between engines, as with
        // 1234.56 and 1234.5600.
        EXPECT_DOUBLE_EQ(1234.56, std::atof(set.YearCell("SELECT F_20 FROM GzData1 WHERE lPersonId = 1 AND iMonth = 3").c_str()));
        EXPECT_EQ("O'Brien", set.YearCell("SELECT F_21 FROM GzData1 WHERE lPersonId = 1 AND iMonth = 3"));
        // The one person has a row for each of the twelve months, although only month 3 was given
        // values.
        EXPECT_EQ("12", set.YearCell("SELECT COUNT(*) FROM GzData1 WHERE lAccountId = 1"));
        EXPECT_EQ("8", set.YearCell("SELECT COUNT(*) FROM GzSetItem WHERE lAccountId = 1")) << "six fixed items and two";
        EXPECT_EQ("测试工资套", set.SettingsCell("SELECT sName FROM GzAccount WHERE lAccountId = 1"));
        _GzPerson** persons = nullptr;
        LONG count = 0;
        ASSERT_EQ(0, set.Db().GzPerson_GetInfo("lDeptId=1", persons, count));
        // Stands before the ASSERT, so the array is freed even if the count is wrong and the test
        // returns there. Declared after set, it also ends while the connection is open.
        CMqGzDBRelease guard(&set.Db(), persons);
        ASSERT_EQ(1, count);
        EXPECT_STREQ("张三", persons[0]->sPersonName);
        EXPECT_EQ(1, persons[0]->bTax);
    }
    if (relay)
        relay->Stop();
}

INSTANTIATE_TEST_SUITE_P(Roads, GzRoadTest,
                         ::testing::Values(Road{EngineKind::Sqlite, false}, Road{EngineKind::Sqlite, true},
                                           Road{EngineKind::Postgres, false}, Road{EngineKind::Postgres, true}),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             // Each engine occurs twice in the list and GoogleTest wants unique
                             // names, so the road is part of the name.
                             return dbtest::EngineName({info.param.engine, info.index}) +
                                    (info.param.http ? "Http" : "InProcess");
                         });

// ---- retries, on the gateway in this process ------------------------------

class GzRetryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_set.Create(EngineKind::Sqlite, error)) << error;
        // Checked once here, so that DropSession can call the function without a test for null.
        ASSERT_NE(nullptr, BridgeFn<int (*)(int*)>("DBEDestoryDB"));
        g_exitCode = -1;
        // Has to be in place before a session is dropped: the real exit would end the whole test
        // program.
        mqcw::SetExitFuncForTest(&RecordExit);
        m_set.Db().SelectDB(m_set.YearDbId().c_str());
    }
    // The closes of a lost session meet the retry too: still with the
    // recorded exit, their boxes answered.
    void TearDown() override
    {
        {
            // How many boxes the closes raise depends on what the test did to the session, so the
            // callback ignores what the responder reports.
            mx::CMessageBoxResponder responder([](const CString&) {});
            for (int i = 0; i < 4; ++i)
                responder.Push(IDOK);
            // Closed here and not left to the destructor of m_set, which runs after the real exit
            // function has been put back.
            m_set.Db().CloseAllDB();
        }
        mqcw::SetExitFuncForTest(nullptr);
    }
    void DropSession()
    {
        // h is a copy, so the connection goes on holding the handle of a session that has ended.
        // The loss is met only by its next statement.
        int h = m_set.Db().GetCurrentDB()->GetSessionHandle();
        BridgeFn<int (*)(int*)>("DBEDestoryDB")(&h);
    }
    payrolltest::CPayrollSet m_set;
};

TEST_F(GzRetryTest, ALostSessionIsOpenedAgainSilently)
{
    // No answer is pushed, so a box during the reconnect fails the test.
    mx::CMessageBoxResponder responder(Fail());
    const int before = m_set.Db().GetCurrentDB()->GetSessionHandle();
    DropSession();
    LONG n = 0;
    EXPECT_EQ(0, m_set.Db().GetRowCount("GzMonthStatus", n));
    EXPECT_EQ(12, n);
    EXPECT_NE(before, m_set.Db().GetCurrentDB()->GetSessionHandle());
    EXPECT_EQ(-1, g_exitCode);
}

// Locks held by a lost session are gone: the program stops with a failure
// code, never with 0.
TEST_F(GzRetryTest, ALostSessionThatHeldLocksStopsTheProgramWithAFailure)
{
    // Taken directly and not through a guard, so the lock is still held when the session is
    // dropped.
    ASSERT_NE(0, m_set.Db().GzLock("GzFq", 2, 1));
    mx::CMessageBoxResponder responder(Fail());
    responder.Push(IDOK);
    DropSession();
    LONG n = 0;
    // Reached only because the recorded exit returns; the count has to report an error and not a
    // result from a new session.
    EXPECT_NE(0, m_set.Db().GetRowCount("GzMonthStatus", n));
    ASSERT_EQ(1u, responder.Boxes().size());
    EXPECT_STREQ("锁已经被强制解除, 不能重新连接, 请重新启动程序!", responder.Boxes()[0].text.GetString());
    // Two separate checks: the exit function was called at all, and its code was not the 0 of a
    // success.
    EXPECT_NE(-1, g_exitCode);
    EXPECT_NE(0, g_exitCode);
}

// ---- the local file ---------------------------------------------------------

TEST(GzLocalOpen, AFolderOpensOnceUnlessReopened)
{
    const std::string folder = dbtest::TempFolder("gzlocal");
    CMqGzDB db;
    char buf[64] = {};
    char* id = buf;
    mx::CMessageBoxResponder responder(Fail());
    // One answer for each opening that makes a new connection. The second OpenDB gets none, so a
    // box there would fail the test.
    responder.Push(IDOK);
    ASSERT_EQ(1, db.OpenDB(folder.c_str(), "Payroll", id, 0)) << GzDBError().GetDBErrorInfo().GetString();
    EXPECT_STREQ("Payroll", buf);
    // The path is kept with a closing backslash. The next open passes the folder in that form, the
    // first without it, and both must count as the same folder.
    EXPECT_EQ(folder + "\\", std::string(db.GetCurrentDBPath().GetString()));
    ASSERT_EQ(0, db.GzExecuteSQL("CREATE TABLE T (lId INTEGER)"));
    CSQLDB* first = db.GetCurrentDB();
    ASSERT_EQ(1, db.OpenDB((folder + "\\").c_str(), "Payroll", id, 0));
    EXPECT_EQ(first, db.GetCurrentDB()) << "the open folder is found again";
    responder.Push(IDOK);
    // The last argument 1 asks for a new connection although the folder is open. The pointer is
    // only checked for null, since a new object may lie at the old address.
    ASSERT_EQ(1, db.OpenDB(folder.c_str(), "Payroll", id, 1));
    EXPECT_STREQ("Payroll", buf);
    ASSERT_NE(nullptr, db.GetCurrentDB());
    char** names = nullptr;
    int count = 0;
    ASSERT_EQ(0, db.GetAllTableName(names, count));
    EXPECT_EQ(1, count) << "the reopened connection sees the same file";
    db.GzReleaseBuffer(names, 1, count);
    ASSERT_EQ(2u, responder.Boxes().size());
    EXPECT_EQ(folder + "\\Payroll", std::string(responder.Boxes()[0].text.GetString()));
}

}  // namespace
