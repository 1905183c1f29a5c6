// Fresh finance databases for the tests, unique per process and call.
#include "MqCwTestDb.h"

#include <cstdlib>
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "MqCwSchemaDDL.h"
#include "OleCurrency.h"
#include "OleDateTime.h"

namespace mqcwtest {

using namespace mqcw;

namespace {

// The caller picks T to match f.kind, since nothing here checks it; rec must be a record laid out
// as the descriptor's offsets say.
template <class T>
T& Field(void* rec, const FieldDesc& f)
{
    return *reinterpret_cast<T*>(static_cast<unsigned char*>(rec) + f.offset);
}

// A text of exactly size-1 bytes: an ASCII letter, Chinese characters, and
// ASCII digits to fill the last odd byte.
std::string FullText(std::size_t size, int seed)
{
    // size counts the terminator, so it must be at least 1; a size of 1 gives an empty text
    // through the final substr.
    std::string s(1, static_cast<char>('A' + seed));
    // The bound allows two bytes for each character. With two-byte characters, size 9 gives the
    // letter, three characters and one digit, 8 bytes in all; size 8 needs no digit.
    while (s.size() + 2 <= size - 1)
        s += "账";
    while (s.size() < size - 1)
        s += static_cast<char>('0' + seed);
    return s.substr(0, size - 1);
}

}  // namespace

// Every field of a record filled from seed with values that need their
// field's whole range: negative numbers, bytes above 127, money with four
// decimals, dates with a time of day, texts of the full width.
void FillRecord(const TableDesc& t, void* rec, int seed)
{
    std::memset(rec, 0, t.recordSize);
    for (int i = 0; i < t.count; ++i) {
        const FieldDesc& f = t.fields[i];
        switch (f.kind) {
        // Beyond 16 bits, with the sign alternating by field: seed 0 gives -70001 for field 1,
        // seed 1 gives 71002 for field 2.
        case FK_LONG: Field<LONG>(rec, f) = (i % 2 ? -1 : 1) * (70000 + seed * 1000 + i); break;
        case FK_SHORT: Field<SHORT>(rec, f) = static_cast<SHORT>(-1000 - seed - i); break;
        case FK_BOOL: Field<SHORT>(rec, f) = seed % 2 ? 0 : 1; break;
        case FK_BYTE: Field<BYTE>(rec, f) = static_cast<BYTE>(250 - i - seed); break;
        // Eighths, like the 0.75 below, are exact in binary, so the bytewise comparison in
        // ExpectSameRecord can hold after a round trip.
        case FK_DOUBLE: Field<double>(rec, f) = -1234.5 - seed + i / 8.0; break;
        case FK_FLOAT: Field<float>(rec, f) = 0.75f + static_cast<float>(seed); break;
        // The field index goes into the seconds, which stay below 60 only up to index 49.
        case FK_DATE: Field<DATE>(rec, f) = COleDateTime(2003 + seed, 3, 31, 13, 45, 10 + i).m_dt; break;
        // CURRENCY counts ten-thousandths: seed 0 gives 12345.6789 in field 0 and -12345.6790 in
        // field 1.
        case FK_MONEY: Field<CURRENCY>(rec, f).int64 = (i % 2 ? -1 : 1) * (123456789LL + seed * 10001LL + i); break;
        case FK_TEXT: {
            const std::string s = FullText(f.size, seed);
            std::memcpy(&Field<char>(rec, f), s.c_str(), s.size() + 1);
            break;
        }
        }
    }
}

// Field-by-field comparison; dates to the second.
void ExpectSameRecord(const TableDesc& t, void* want, void* got)
{
    for (int i = 0; i < t.count; ++i) {
        const FieldDesc& f = t.fields[i];
        SCOPED_TRACE(std::string(t.name) + "." + f.field);
        switch (f.kind) {
        case FK_DATE:
            // A DATE counts days, so times 86400 gives seconds; rounding absorbs small differences
            // in the stored fraction.
            EXPECT_EQ(std::llround(Field<DATE>(want, f) * 86400.0), std::llround(Field<DATE>(got, f) * 86400.0));
            break;
        case FK_TEXT: EXPECT_STREQ(&Field<char>(want, f), &Field<char>(got, f)); break;
        default:
            EXPECT_EQ(0, std::memcmp(&Field<char>(want, f), &Field<char>(got, f), f.size));
            break;
        }
    }
}

void MakeTestDb(TestDb& db, EngineKind engine, bool tables)
{
    db.engine = engine;
    db.name = dbtest::UniqueName("mqcwt");
    if (engine == EngineKind::Sqlite) {
        db.folder = dbtest::TempFolder("db");
        db.options = "ODBC_PATH=" + db.folder + ";ODBC_EXT=.db";
    } else {
        db.options = dbtest::PgServerOption();
    }
    localsql::CSQLDB conn;
    // ODBC_CREATE is added for this opening only, so db.options later opens the existing database.
    // Tables are tried only once the opening has succeeded, and callers must check for the empty
    // name.
    if (conn.Open(db.name.c_str(), "", "", (db.options + ";ODBC_CREATE=1").c_str()) != 0 ||
        (tables && mqcw::CreateFinTables(conn) != 0))
        db.name.clear();
}

TestDb::~TestDb()
{
    if (engine == EngineKind::Postgres)
        dbtest::DropPostgresDatabase(name);
}

void RoundTripEveryTable(CTableConn& conn, CTableStore& store, const std::function<const char*()>& error)
{
    for (int no = 0; no < MQCW_TABLE_COUNT; ++no) {
        const TableDesc& t = Table(no);
        SCOPED_TRACE(t.name);
        std::vector<unsigned char> want(t.recordSize), changed(t.recordSize);
        FillRecord(t, want.data(), 0);
        LONG id = 0;
        // Read before the insert, so the step of one also holds for tables that start with default
        // rows.
        const LONG before = store.GetLastId(&conn, no);
        ASSERT_EQ(0, store.AddNew(&conn, no, want.data(), id)) << error();
        EXPECT_EQ(before + 1, id);
        // The print layouts, the rights and the sales code lengths come with
        // their default rows; every other table but the counters and the
        // version starts empty.
        if (no != MQCW_TBL_ZWPrintMain && no != MQCW_TBL_ZWPrintSub && no != MQCW_TBL_zAuth &&
            no != MQCW_TBL_SellMSet) {
            // A new id follows the rows already there: the counter table has one per finance
            // table, zVersion has one, the others none.
            EXPECT_EQ(no == MQCW_TBL_ABIdTable ? MQCW_TABLE_COUNT + 1 : no == MQCW_TBL_zVersion ? 2
                                                                                                : 1,
                      id);
        }
        // AddNew writes the new id over the 70000 that FillRecord put in the first field, which
        // lets want match the row read back.
        EXPECT_EQ(id, Field<LONG>(want.data(), t.fields[0]));
        EXPECT_EQ(id, store.GetLastId(&conn, no));

        // The store sets got and cells; they are not freed here, and Release(no) ends each table's
        // turn.
        void* got = nullptr;
        ASSERT_EQ(0, store.GetRecord(&conn, no, got, id));
        ExpectSameRecord(t, want.data(), got);

        char** cells = nullptr;
        LONG rows = 0;
        ASSERT_EQ(0, store.GetStrings(&conn, no, cells, rows, ("lId = " + std::to_string(id)).c_str()));
        ASSERT_EQ(1, rows);
        EXPECT_EQ(std::to_string(id), cells[0]);
        for (int c = 0; c < t.count; ++c) {
            if (t.fields[c].kind == FK_TEXT) {
                EXPECT_STREQ(&Field<char>(want.data(), t.fields[c]), cells[c]) << t.fields[c].field;
            }
        }

        FillRecord(t, changed.data(), 1);
        // FillRecord left 71000 here; Edit needs the id of the row just added.
        Field<LONG>(changed.data(), t.fields[0]) = id;
        ASSERT_EQ(0, store.Edit(&conn, no, changed.data())) << error();
        ASSERT_EQ(0, store.GetRecord(&conn, no, got, id));
        ExpectSameRecord(t, changed.data(), got);

        ASSERT_EQ(0, store.Delete(&conn, no, id));
        EXPECT_EQ(MQCW_E_NO_RECORD, store.GetRecord(&conn, no, got, id));
        EXPECT_EQ(0, store.Release(no));
    }
}

}  // namespace mqcwtest
