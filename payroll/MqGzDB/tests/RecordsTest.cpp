// Guards the typed record access of every payroll table against values bent
// on the way (limits of each kind, a text filling its width that ends in a
// four-byte character, negative money, NULL cells), rows of another wage set
// seen or changed, clear-text passwords written, and statements whose
// numbers follow the process locale.
#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MxCodePage.h"
#include "MqGzSchema.h"
#include "PayrollTestSupport.h"
#include "SqlTestSupport.h"

using localsql::EngineKind;
using mqgz::GzFieldDesc;
using mqgz::GzTableDesc;

namespace {

// The conditions below spell this number out as "lId=7777"; both have to be changed together.
constexpr LONG kId = 7777;
// A four-byte GB18030 character (U+20000).
const std::string kFourByte = "\x95\x32\x82\x36";

template <class T>
T& At(std::vector<unsigned char>& r, const GzFieldDesc& f)
{
    return *reinterpret_cast<T*>(r.data() + f.offset);
}

// The two password fields that are stored empty whatever the record holds. Expect looks for an
// empty text there instead of the one written.
bool Withheld(const GzTableDesc& t, const GzFieldDesc& f)
{
    return (std::strcmp(t.name, "GzUsers") == 0 && std::strcmp(f.field, "sPasswd") == 0) ||
           (std::strcmp(t.name, "GzAccount") == 0 && std::strcmp(f.field, "sMasterPwd") == 0);
}

// A record of the table with the low (0) or high (1) limits of each kind.
std::vector<unsigned char> Record(const GzTableDesc& t, int limit)
{
    // The bytes start at 0, so what lies between the fields and behind a text's terminator has a
    // known value.
    std::vector<unsigned char> r(t.recordSize);
    for (int i = 0; i < t.count; ++i) {
        const GzFieldDesc& f = t.fields[i];
        switch (f.kind) {
        // Field 0 is lId and gets kId at both limits, so that the update with the high record
        // finds the row added from the low one.
        case mqgz::GK_LONG: At<LONG>(r, f) = i == 0 ? kId : (limit ? INT32_MAX : INT32_MIN); break;
        case mqgz::GK_FLAG: At<BOOL>(r, f) = limit; break;
        case mqgz::GK_SHORT: At<SHORT>(r, f) = limit ? SHRT_MAX : SHRT_MIN; break;
        case mqgz::GK_BYTE: At<BYTE>(r, f) = limit ? 255 : 0; break;
        // Expect compares floats exactly, so the digits sent must be enough: 0.14f goes out as
        // 0.140000 and has to come back as the same float.
        case mqgz::GK_FLOAT: At<float>(r, f) = limit ? 0.14f : -1234.5f; break;
        case mqgz::GK_DOUBLE: At<double>(r, f) = limit ? 6.8275 : -98765.4321; break;
        case mqgz::GK_DATE:
            // The high value is the last second an OLE date can hold.
            At<DATE>(r, f) = (limit ? COleDateTime(9999, 12, 31, 23, 59, 59) : COleDateTime(2006, 3, 1, 8, 30, 0)).m_dt;
            break;
        // CURRENCY counts ten-thousandths: 1 is 0.0001, the smallest amount there is, and the low
        // value is -12345678901.2345.
        case mqgz::GK_MONEY: At<CURRENCY>(r, f).int64 = limit ? 1 : -123456789012345LL; break;
        case mqgz::GK_TEXT: {
            // Low: the width filled, ending in a four-byte character; high: a
            // quote and Chinese text.
            std::string text = limit ? std::string("O'Brien 张三") : std::string(f.size - 1 - 4, 'A') + kFourByte;
            // f.size includes the terminator. A field of size 21 gets 16 letters and the four-byte
            // character, 20 bytes in all, so the low text needs no cut; the limit matters for the
            // high text in narrow fields.
            text = mx::CutBytes(text, f.size - 1);
            std::memcpy(&At<char>(r, f), text.c_str(), text.size() + 1);
            break;
        }
        }
    }
    return r;
}

// Compares a read record with what was written (expected), field by field;
// NULL: every field but lId must read 0 or empty.
void Expect(const GzTableDesc& t, const void* got, std::vector<unsigned char>* expected)
{
    // Copied into a vector because At works on one; the row itself stays with the database object
    // until it is released.
    std::vector<unsigned char> g(static_cast<const unsigned char*>(got),
                                 static_cast<const unsigned char*>(got) + t.recordSize);
    // An all-zero record serves as the expected one for NULL cells, so both uses share the
    // comparisons below.
    std::vector<unsigned char> zero(t.recordSize);
    std::vector<unsigned char>& e = expected ? *expected : zero;
    for (int i = 0; i < t.count; ++i) {
        const GzFieldDesc& f = t.fields[i];
        SCOPED_TRACE(std::string(t.name) + "." + f.field);
        // The key is never set to NULL, so it has to be kId in either use.
        if (i == 0) {
            EXPECT_EQ(kId, At<LONG>(g, f));
            continue;
        }
        switch (f.kind) {
        case mqgz::GK_LONG:
        // A BOOL is a 32-bit integer like a LONG, so the two kinds share one comparison.
        case mqgz::GK_FLAG: EXPECT_EQ(At<LONG>(e, f), At<LONG>(g, f)); break;
        case mqgz::GK_SHORT: EXPECT_EQ(At<SHORT>(e, f), At<SHORT>(g, f)); break;
        case mqgz::GK_BYTE: EXPECT_EQ(At<BYTE>(e, f), At<BYTE>(g, f)); break;
        case mqgz::GK_FLOAT: EXPECT_EQ(At<float>(e, f), At<float>(g, f)); break;
        case mqgz::GK_DOUBLE: EXPECT_EQ(At<double>(e, f), At<double>(g, f)); break;
        // Dates pass through text with whole seconds. The tolerance of 1e-7 days is about 0.009
        // seconds, which forgives rounding but not a date that is one second off.
        case mqgz::GK_DATE: EXPECT_NEAR(At<DATE>(e, f), At<DATE>(g, f), 1e-7); break;
        case mqgz::GK_MONEY: EXPECT_EQ(At<CURRENCY>(e, f).int64, At<CURRENCY>(g, f).int64); break;
        case mqgz::GK_TEXT:
            EXPECT_STREQ(Withheld(t, f) ? "" : &At<char>(e, f), &At<char>(g, f));
            break;
        }
    }
}

class RecordsTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        std::string error;
        ASSERT_TRUE(m_set.Create(GetParam(), error)) << error;
    }

    // The table's typed operations by number, through the generated members.
    int Get(int no, const char* where, void**& rows, LONG& count)
    {
        switch (no) {
// T names the table, R its record type and P the prefix of its members. The table list expands
// this into one case per table, so each call is made with the real record type and only the result
// is passed on as void**.
#define MQGZ_CASE(T, R, P)                                      \
    case MQGZ_TBL_##T: {                                        \
        R** r = nullptr;                                        \
        const int rc = m_set.Db().P##_GetInfo(where, r, count); \
        rows = reinterpret_cast<void**>(r);                     \
        return rc;                                              \
    }
            MQGZ_RECORD_TABLES(MQGZ_CASE)
#undef MQGZ_CASE
        }
        // A number without a case gives -1, which fails the checks for 0 in the tests.
        return -1;
    }
    // The record has to be of the type that belongs to table no; the cast from void* cannot tell a
    // wrong one.
    int Add(int no, void* record)
    {
        LONG unused = 0;
        switch (no) {
#define MQGZ_CASE(T, R, P) \
    case MQGZ_TBL_##T: return m_set.Db().P##_AddNew(static_cast<R*>(record), unused);
            MQGZ_RECORD_TABLES(MQGZ_CASE)
#undef MQGZ_CASE
        }
        return -1;
    }
    int Edit(int no, void* record)
    {
        switch (no) {
#define MQGZ_CASE(T, R, P) \
    case MQGZ_TBL_##T: return m_set.Db().P##_Edit(static_cast<R*>(record));
            MQGZ_RECORD_TABLES(MQGZ_CASE)
#undef MQGZ_CASE
        }
        return -1;
    }
    // Takes only the lId; which row that means in a scoped table depends on the wage set current
    // at the call.
    int Delete(int no, LONG id)
    {
        switch (no) {
#define MQGZ_CASE(T, R, P) \
    case MQGZ_TBL_##T: return m_set.Db().P##_Delete(id);
            MQGZ_RECORD_TABLES(MQGZ_CASE)
#undef MQGZ_CASE
        }
        return -1;
    }
    // The rows of lId kId the current wage set sees.
    LONG Count(int no)
    {
        void** rows = nullptr;
        // Starts at -1, so a read that fails without setting the count cannot pass for one that
        // found 0 or 1 rows.
        LONG count = -1;
        EXPECT_EQ(0, Get(no, "lId=7777", rows, count)) << GzDBError().GetDBErrorInfo().GetString();
        m_set.Db().GzReleaseBuffer(rows);
        return count;
    }

    payrolltest::CPayrollSet m_set;
};

// Each table goes through insert, read, update, read, NULL cells and a second wage set, and its
// rows are deleted before the next table's turn.
TEST_P(RecordsTest, EveryTableRoundTripsItsLimitsWithinItsWageSet)
{
    CMqGzDB& db = m_set.Db();
    for (int no = 0; no < MQGZ_RECORD_TABLE_COUNT; ++no) {
        const GzTableDesc& t = mqgz::GzTable(no);
        SCOPED_TRACE(t.name);
        // GzAccount lies in the settings database, the other tables in that of the year.
        db.SelectDB((no == MQGZ_TBL_GzAccount ? m_set.SetDbId() : m_set.YearDbId()).c_str());
        // Needed in every round, as the round before ends with wage set 2 current.
        db.SetAccount(payrolltest::kWageSet);

        std::vector<unsigned char> low = Record(t, 0), high = Record(t, 1);
        ASSERT_EQ(0, Add(no, low.data())) << GzDBError().GetDBErrorInfo().GetString();
        void** rows = nullptr;
        LONG count = 0;
        ASSERT_EQ(0, Get(no, "lId=7777", rows, count)) << GzDBError().GetDBErrorInfo().GetString();
        ASSERT_EQ(1, count);
        Expect(t, rows[0], &low);
        db.GzReleaseBuffer(rows);

        // No condition is passed: the row is found by the lId inside the record, which is the same
        // in low and high.
        ASSERT_EQ(0, Edit(no, high.data())) << GzDBError().GetDBErrorInfo().GetString();
        ASSERT_EQ(0, Get(no, "lId=7777", rows, count));
        ASSERT_EQ(1, count);
        Expect(t, rows[0], &high);
        db.GzReleaseBuffer(rows);

        // NULL cells read as 0 and empty texts.
        std::string nulls;
        // Starts at 1 to leave lId alone, as the row has to be found again. For GzFtDept the list
        // is just "lDeptId = NULL".
        for (int i = 1; i < t.count; ++i)
            nulls += std::string(nulls.empty() ? "" : ", ") + t.fields[i].column + " = NULL";
        // With no wage set the update goes out as written. It would then reach the rows of lId
        // 7777 in all wage sets, but at this point there is only the one.
        db.ClearAccount();
        ASSERT_EQ(0, db.GzExecuteSQL(("UPDATE " + std::string(t.name) + " SET " + nulls + " WHERE lId = 7777").c_str()))
            << GzDBError().GetDBErrorInfo().GetString();
        db.SetAccount(payrolltest::kWageSet);
        ASSERT_EQ(0, Get(no, "lId=7777", rows, count));
        ASSERT_EQ(1, count);
        Expect(t, rows[0], nullptr);
        db.GzReleaseBuffer(rows);

        // Another wage set's row of the same lId: a scoped table keeps the
        // two apart, an exempt one has only one row for all wage sets.
        db.SetAccount(2);
        if (t.scoped) {
            EXPECT_EQ(0, Count(no));
            // The same lId goes in a second time, which works only because the wage set is part of
            // what tells rows apart.
            ASSERT_EQ(0, Add(no, low.data()));
            db.SetAccount(payrolltest::kWageSet);
            // Deletes as the first wage set while both rows exist; the count made as wage set 2
            // then shows whether the condition held.
            EXPECT_EQ(0, Delete(no, kId));
            EXPECT_EQ(0, Count(no));
            db.SetAccount(2);
            EXPECT_EQ(1, Count(no)) << "another wage set's row is left alone";
            EXPECT_EQ(0, Delete(no, kId));
        } else {
            // The row added under the first wage set is visible here too, and deleting it as wage
            // set 2 removes it for both.
            EXPECT_EQ(1, Count(no));
            EXPECT_EQ(0, Delete(no, kId));
        }
        EXPECT_EQ(0, Count(no));
    }
}

TEST_P(RecordsTest, PasswordColumnsStayEmptyAndRowsAreReleasedOnce)
{
    CMqGzDB& db = m_set.Db();
    db.SelectDB(m_set.YearDbId().c_str());
    _GzUsersInfo u{};
    u.lId = 3;
    u.lUserId = 3;
    std::strcpy(u.sUserName, "张三");
    std::strcpy(u.sPasswd, "secret");
    LONG unused = 0;
    ASSERT_EQ(0, db.GzUsers_AddNew(&u, unused));
    EXPECT_EQ("", m_set.YearCell("SELECT sPasswd FROM GzUsers WHERE lId = 3"));
    // Plain SQL puts a text in first. An update that merely left the column out would keep 'old'
    // and fail the check below.
    ASSERT_EQ(0, db.GzExecuteSQL("UPDATE GzUsers SET sPasswd = 'old' WHERE lId = 3"));
    ASSERT_EQ(0, db.GzUsers_Edit(&u));
    EXPECT_EQ("", m_set.YearCell("SELECT sPasswd FROM GzUsers WHERE lId = 3")) << "an update clears it";

    // Two reads of one table hold their arrays at once; each is freed once,
    // a pointer no read handed out is left alone.
    _GzUsersInfo** a = nullptr;
    _GzUsersInfo** b = nullptr;
    LONG na = 0, nb = 0;
    ASSERT_EQ(0, db.GzUsers_GetInfo("", a, na));
    // A condition may also be only an ORDER BY; no WHERE is then put before it.
    ASSERT_EQ(0, db.GzUsers_GetInfo("ORDER BY lId", b, nb));
    ASSERT_EQ(1, na);
    ASSERT_EQ(1, nb);
    EXPECT_NE(a, b);
    EXPECT_STREQ("张三", b[0]->sUserName);
    EXPECT_STREQ("", b[0]->sPasswd);
    db.GzReleaseBuffer(a);
    // The second release of the same pointer, and that of the address of a local, must do nothing:
    // freeing either would damage the heap.
    db.GzReleaseBuffer(a);
    int local = 0;
    db.GzReleaseBuffer(&local);
    {
        CMqGzDBRelease guard(&db, b);
    }
    // The guard has already freed b but cannot clear this variable, so the stale pointer is passed
    // once more.
    db.GzReleaseBuffer(b);
    // Starts as a pointer that is not null, with a count of 5, so a read that finds nothing has to
    // overwrite both.
    _GzUsersInfo** none = reinterpret_cast<_GzUsersInfo**>(&local);
    LONG n = 5;
    EXPECT_EQ(0, db.GzUsers_GetInfo("lId=99", none, n));
    EXPECT_EQ(nullptr, none);
    EXPECT_EQ(0, n);
}

DBTEST_ENGINES(RecordsTest);

// The statements of the typed operations before the scoping.
TEST(RecordStatements, ReadsInsertsAndUpdatesAreWrittenAsThePayrollSendsThem)
{
    // WHERE is added unless the condition starts with ORDER BY, whatever its letter case or
    // leading blanks; a blank condition adds nothing. The spaces count, as the texts are compared
    // exactly.
    EXPECT_STREQ("SELECT * FROM GzPerson  WHERE lDeptId=3", mqgz::RecordQuery(MQGZ_TBL_GzPerson, "lDeptId=3").GetString());
    EXPECT_STREQ("SELECT * FROM GzPerson ORDER BY lPersonId",
                 mqgz::RecordQuery(MQGZ_TBL_GzPerson, "ORDER BY lPersonId").GetString());
    EXPECT_STREQ("SELECT * FROM GzPerson  order by lPersonId",
                 mqgz::RecordQuery(MQGZ_TBL_GzPerson, " order by lPersonId").GetString());
    EXPECT_STREQ("SELECT * FROM GzPerson ", mqgz::RecordQuery(MQGZ_TBL_GzPerson, "").GetString());
    EXPECT_STREQ("SELECT * FROM GzPerson ", mqgz::RecordQuery(MQGZ_TBL_GzPerson, "   ").GetString());

    _GzFqInfo fq{1, 100, 1};
    EXPECT_STREQ("1,100,1", mqgz::RecordValues(MQGZ_TBL_GzFq, &fq).GetString());

    _GzMonthStatusInfo ms{};
    ms.lId = 3;
    // The member is spelled iMoth, the column iMonth; the statement has to use the column's name.
    ms.iMoth = 3;
    // A result of 0 means that the list begins with this text; the assignments after it are left
    // open.
    EXPECT_EQ(0u, std::string(mqgz::RecordAssignments(MQGZ_TBL_GzMonthStatus, &ms).GetString()).find("lId=3,iMonth=3,"));

    _GzLoginInfo login{};
    login.lId = 1;
    login.dtTimeIn = COleDateTime(2006, 3, 1, 8, 30, 0).m_dt;
    login.dtTimeOut = login.dtTimeIn;
    const std::string values = mqgz::RecordValues(MQGZ_TBL_GzLogin, &login).GetString();
    // Dates go out as quoted text, year first and with seconds.
    EXPECT_NE(std::string::npos, values.find(",'2006-03-01 08:30:00','2006-03-01 08:30:00',")) << values;

    _GzFtDeptInfo ft{5, 9};
    EXPECT_STREQ("lId=5,lDeptId=9", mqgz::RecordAssignments(MQGZ_TBL_GzFtDept, &ft).GetString());
    _GzSetItemInfo item{};
    item.lId = 20;
    item.iLength = 1;
    // The member iLength is written to the column iProp, another pair whose names differ.
    EXPECT_NE(std::string::npos, std::string(mqgz::RecordAssignments(MQGZ_TBL_GzSetItem, &item).GetString()).find(",iProp=1"));
}

// Numbers and money in the C locale whatever the user's locale says: under
// a decimal-comma locale the statements still write points.
TEST(RecordStatements, NumbersAreWrittenInTheCLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the text that old points to.
    const std::string saved = old ? old : "C";
    if (!dbtest::UseDecimalCommaLocale())
        GTEST_SKIP() << "no locale with a decimal comma can be built here";
    char probe[16];
    // Written while the new locale is set and compared only after the old one is back. Without
    // this proof the test could pass under a locale that uses points anyway.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    _GzFtKmInfo km{};
    km.lId = 1;
    km.fFlfRate = 14.0f;
    km.fGhjfRate = 0.14f;
    km.fJyjfRate = 1.5f;
    const std::string set = mqgz::RecordAssignments(MQGZ_TBL_GzFtKm, &km).GetString();
    _GzSdsSlbInfo slb{};
    slb.lId = 2;
    slb.mMinLevel.int64 = -123456;  // -12.3456
    slb.mMaxLevel.int64 = 20000000;
    slb.fRate = 2.5f;
    const std::string values = mqgz::RecordValues(MQGZ_TBL_GzSdsSlb, &slb).GetString();
    // Put back before the first check, and nothing between the switch and this line leaves the
    // test early, so later tests do not run with the comma.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_STREQ(probe, "1,5");  // the locale was really in force
    EXPECT_NE(std::string::npos, set.find("fGhjfRate=0.140000")) << set;
    EXPECT_NE(std::string::npos, set.find("fJyjfRate=1.500000")) << set;
    EXPECT_NE(std::string::npos, set.find("lId=1,")) << set;
    // Money is quoted and has four decimals, 20000000 giving '2000.0000'; floats stand bare with
    // six. The last amount was never set and is written as '0.0000', not as NULL.
    EXPECT_EQ("2,0,'-12.3456','2000.0000',2.500000,'0.0000'", values);
}

}  // namespace
