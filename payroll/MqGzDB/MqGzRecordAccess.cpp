// The typed record access of the payroll tables, implemented once over the
// descriptors: reads into record arrays kept until released, inserts,
// updates by lId and deletes, all through the generic calls and so scoped
// to the current wage set.
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

#include "MqCwDB.h"
#include "MqCwTableAccess.h"
#include "MqGzDB.h"
#include "MqGzSchema.h"
#include "MxCodePage.h"
#include "OleAuto.h"

using mqgz::GzFieldDesc;
using mqgz::GzTableDesc;

namespace {

// The cast relies on the descriptor alone: T must be the type of the member at f.offset, so a case
// on f.kind that names the wrong type would read or write neighbouring members.
template <class T>
T& At(void* record, const GzFieldDesc& f)
{
    return *reinterpret_cast<T*>(static_cast<unsigned char*>(record) + f.offset);
}

template <class T>
const T& At(const void* record, const GzFieldDesc& f)
{
    return *reinterpret_cast<const T*>(static_cast<const unsigned char*>(record) + f.offset);
}

// Clear-text password columns: kept for the row layout, never written and
// never read into a record.
bool Withheld(const GzTableDesc& t, const GzFieldDesc& f)
{
    static const struct
    {
        const char* table;
        const char* field;
    } kWithheld[] = {{"GzUsers", "sPasswd"}, {"GzAccount", "sMasterPwd"}};
    // Both names must match exactly, case included; a column called sPasswd in another table is
    // not withheld.
    for (const auto& w : kWithheld)
        if (std::strcmp(t.name, w.table) == 0 && std::strcmp(f.field, w.field) == 0)
            return true;
    return false;
}

// A missing, empty or null cell leaves the field untouched. GetInfo passes records fresh from
// calloc, so such a field ends up as zero or as empty text.
void ReadField(void* record, const GzFieldDesc& f, const tagVARIANT* v)
{
    if (!v || v->vt == VT_EMPTY || v->vt == VT_NULL)
        return;
    std::int64_t i = 0;
    double d = 0;
    switch (f.kind) {
    case mqgz::GK_LONG:
    case mqgz::GK_FLAG:
        // Flags take the LONG path, so a flag member must be four bytes wide. Going through
        // uint32_t keeps the low 32 bits: a cell of 4294967295 is stored as -1.
        if (mqcw::CellInteger(v, i))
            At<LONG>(record, f) = static_cast<LONG>(static_cast<std::uint32_t>(i));
        break;
    case mqgz::GK_SHORT:
        // Same narrowing with 16 bits: a cell of 65535 becomes -1 and one of 65537 becomes 1.
        if (mqcw::CellInteger(v, i))
            At<SHORT>(record, f) = static_cast<SHORT>(static_cast<std::uint16_t>(i));
        break;
    case mqgz::GK_BYTE:
        if (mqcw::CellInteger(v, i))
            At<BYTE>(record, f) = static_cast<BYTE>(i);
        break;
    case mqgz::GK_FLOAT:
        if (mqcw::CellDouble(v, d))
            At<float>(record, f) = static_cast<float>(d);
        break;
    case mqgz::GK_DOUBLE:
        if (mqcw::CellDouble(v, d))
            At<double>(record, f) = d;
        break;
    case mqgz::GK_DATE: mqcw::CellDate(v, At<DATE>(record, f)); break;
    case mqgz::GK_MONEY: mqcw::CellMoney(v, At<CURRENCY>(record, f)); break;
    case mqgz::GK_TEXT: {
        const char* text = nullptr;
        std::size_t len = 0;
        if (mqcw::CellText(v, text, len))
            mqcw::StoreText(&At<char>(record, f), f.size, text, len);
        break;
    }
    }
}

// A number with six decimals in the C locale, whatever the process locale.
std::string Fixed6(double d)
{
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // makes 317 characters, so 400 hold any finite value.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, 6);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("NULL");
}

// An amount of 1/10000 units as plain decimal text: "-12.3400".
std::string MoneyText(const CURRENCY& cy)
{
    const bool negative = cy.int64 < 0;
    // Negating after the cast to unsigned also works for the smallest int64, whose positive
    // counterpart does not fit a signed 64-bit integer.
    const std::uint64_t units = negative ? 0 - static_cast<std::uint64_t>(cy.int64) : static_cast<std::uint64_t>(cy.int64);
    char frac[8];
    // The padding to four digits carries the value: 120500 units split into 12 and 500, and must
    // give "12.0500", not "12.500".
    std::snprintf(frac, sizeof frac, "%04u", static_cast<unsigned>(units % 10000));
    return (negative ? "-" : "") + std::to_string(units / 10000) + "." + frac;
}

// The SQL value of a field.
std::string ValueText(const GzTableDesc& t, const void* record, const GzFieldDesc& f)
{
    switch (f.kind) {
    case mqgz::GK_LONG:
    case mqgz::GK_FLAG: return std::to_string(At<LONG>(record, f));
    case mqgz::GK_SHORT: return std::to_string(At<SHORT>(record, f));
    case mqgz::GK_BYTE: return std::to_string(At<BYTE>(record, f));
    case mqgz::GK_FLOAT: return Fixed6(static_cast<double>(At<float>(record, f)));
    case mqgz::GK_DOUBLE: return Fixed6(At<double>(record, f));
    case mqgz::GK_DATE: {
        const CString text = mx::DateLiteral(COleDateTime(At<DATE>(record, f)));
        // An empty literal means the date has no text form; the column then gets an unquoted NULL
        // instead of an empty string.
        return text.IsEmpty() ? std::string("NULL") : "'" + std::string(text.GetString()) + "'";
    }
    case mqgz::GK_MONEY: return "'" + MoneyText(At<CURRENCY>(record, f)) + "'";
    case mqgz::GK_TEXT: {
        // A withheld column still yields a quoted value, so the value list keeps one entry per
        // column and the later values stay in their places.
        const std::string text = Withheld(t, f) ? std::string() : mqcw::FieldText(&At<char>(record, f), f.size);
        return CMqCwDB::SQLQuote(text.c_str()).GetString();
    }
    }
    return "NULL";
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

namespace mqgz {

// Builds the SELECT from a condition that may be null, blank, a bare filter or an ORDER BY clause.
// "lId=3" gets a WHERE in front, "order by lId" does not, and a blank condition selects every row
// the generic call lets through. The table number is not range-checked.
CString RecordQuery(int table, const char* condition)
{
    std::string sql = "SELECT * FROM " + std::string(GzTable(table).name) + " ";
    const char* c = condition ? condition : "";
    const char* first = c;
    while (IsBlank(*first))
        ++first;
    if (*first) {
        // Only the first eight characters decide, compared in upper case; strnlen stops at the end
        // of a shorter condition. ORDER and BY must be separated by a single space to be
        // recognised.
        std::string head(first, strnlen(first, 8));
        mx::MakeUpperAscii(head);
        if (head != "ORDER BY")
            sql += " WHERE ";
        sql += c;
    }
    return CString(sql.c_str());
}

CString RecordValues(int table, const void* record)
{
    const GzTableDesc& t = GzTable(table);
    std::string out;
    // Values carry no column names, so they depend on descriptor order. lAccountId is not among
    // the fields; PayrollTableDDL adds that column separately.
    for (int i = 0; i < t.count; ++i)
        out += (i ? "," : "") + ValueText(t, record, t.fields[i]);
    return CString(out.c_str());
}

// Every described column is assigned, lId included. A caller changing one member should therefore
// start from a fully loaded record, because members left at zero are written too.
CString RecordAssignments(int table, const void* record)
{
    const GzTableDesc& t = GzTable(table);
    std::string out;
    for (int i = 0; i < t.count; ++i)
        out += std::string(i ? "," : "") + t.fields[i].column + "=" + ValueText(t, record, t.fields[i]);
    return CString(out.c_str());
}

}  // namespace mqgz

int CMqGzDB::GetInfo(int table, const CString& where, void**& rows, LONG& count)
{
    // Cleared first, so that each early return hands the caller a null array and a count of 0.
    rows = nullptr;
    count = 0;
    const GzTableDesc& t = mqgz::GzTable(table);
    const CString sql = mqgz::RecordQuery(table, where.GetString());
    tagVARIANT** cells = nullptr;
    int cols = 0, n = 0;
    const int rc = GzGetData(sql.GetString(), cells, cols, n);
    // No rows is not an error: rc is 0 and rows stays null, so callers need to look at count as
    // well as the result.
    if (rc != 0 || n <= 0 || !cells) {
        GzReleaseBuffer(cells, cols, n);
        return rc;
    }
    // SELECT * returns lAccountId first for a scoped table, but the record has no member for it.
    // With 5 columns, field 0 of row 2 is cell 2 * 5 + 1 + 0 = 11.
    const int first = t.scoped ? 1 : 0;
    void** out = static_cast<void**>(std::calloc(static_cast<std::size_t>(n), sizeof(void*)));
    for (int r = 0; out && r < n; ++r) {
        out[r] = std::calloc(1, t.recordSize);
        // A record that could not be allocated stays a null entry and still counts in n, so a
        // caller has to test each pointer.
        if (!out[r])
            continue;
        // The test against cols stops at the end of a row that has fewer columns than the
        // descriptor; the remaining members keep their zeroes.
        for (int i = 0; i < t.count && first + i < cols; ++i)
            if (!Withheld(t, t.fields[i]))
                ReadField(out[r], t.fields[i], cells[r * cols + first + i]);
    }
    GzReleaseBuffer(cells, cols, n);
    if (!out)
        return -1;
    // From here m_buffers owns the array and its records; they live until GzReleaseBuffer or
    // ReleaseAllBuffer frees them, and the caller must not free them itself.
    m_buffers.push_back({out, table, n});
    rows = out;
    count = n;
    return 0;
}

int CMqGzDB::AddNewRecord(int table, const void* record)
{
    return GzAddNew(mqgz::GzTable(table).name, mqgz::RecordValues(table, record).GetString());
}

int CMqGzDB::EditRecord(int table, const void* record)
{
    // The WHERE clause takes its id from fields[0], so lId has to stay the first described column
    // of every table, as a LONG.
    const GzTableDesc& t = mqgz::GzTable(table);
    CString where;
    where.Format("lId=%d", static_cast<int>(At<LONG>(record, t.fields[0])));
    return GzEdit(t.name, where.GetString(), mqgz::RecordAssignments(table, record).GetString());
}

int CMqGzDB::DeleteRecord(int table, LONG id)
{
    CString where;
    where.Format("lId=%d", static_cast<int>(id));
    return GzDelete(mqgz::GzTable(table).name, where.GetString());
}

void CMqGzDB::GzReleaseBuffer(void* rows)
{
    if (!rows)
        return;
    // Only arrays registered by GetInfo are freed, and the row count comes from the entry, not
    // from the caller. A pointer not found here is ignored.
    for (auto it = m_buffers.begin(); it != m_buffers.end(); ++it)
        if (it->rows == rows) {
            for (int r = 0; r < it->count; ++r)
                std::free(it->rows[r]);
            std::free(it->rows);
            m_buffers.erase(it);
            // The erase has invalidated the iterator, so the loop must end here.
            return;
        }
}

void CMqGzDB::ReleaseAllBuffer()
{
    // Each call erases the front entry, which ends the loop; iterating over m_buffers directly
    // would break on that erase.
    while (!m_buffers.empty())
        GzReleaseBuffer(m_buffers.front().rows);
}

// Generates four typed wrappers per table. The cast from void** to R** holds only while R has the
// layout its descriptor gives. The unnamed LONG& of AddNew is not set, so callers get no new id
// through it.
#define MQGZ_DEFINE_TABLE_OPS(T, R, P)                                                       \
    int CMqGzDB::P##_GetInfo(CString where, R**& rows, LONG& count)                          \
    {                                                                                        \
        void** got = nullptr;                                                                \
        const int rc = GetInfo(MQGZ_TBL_##T, where, got, count);                             \
        rows = reinterpret_cast<R**>(got);                                                   \
        return rc;                                                                           \
    }                                                                                        \
    int CMqGzDB::P##_AddNew(R* record, LONG&) { return AddNewRecord(MQGZ_TBL_##T, record); } \
    int CMqGzDB::P##_Edit(R* record) { return EditRecord(MQGZ_TBL_##T, record); }            \
    int CMqGzDB::P##_Delete(LONG id) { return DeleteRecord(MQGZ_TBL_##T, id); }
MQGZ_RECORD_TABLES(MQGZ_DEFINE_TABLE_OPS)
#undef MQGZ_DEFINE_TABLE_OPS
