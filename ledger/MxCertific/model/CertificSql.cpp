// Record statements of the voucher writes over the table descriptors.
#include "CertificSql.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "MqCwDB.h"
#include "MqCwSchema.h"
#include "MqCwTableAccess.h"
#include "OleDateTime.h"

namespace mx::certific {

namespace {

// Copies the field's bytes out at the offset from the table description, so a record needs no
// particular alignment. T must have the width of the stored field; nothing here checks it against
// f.size.
template <class T>
T At(const void* record, const mqcw::FieldDesc& f)
{
    T v;
    std::memcpy(&v, static_cast<const char*>(record) + f.offset, sizeof v);
    return v;
}

// Turns one field into SQL text ready for a statement, quotes included. FK_BOOL is read as a
// two-byte SHORT like FK_SHORT, and a new field kind needs its own case, since without one the
// value stays empty text.
CString Value(const void* record, const mqcw::FieldDesc& f)
{
    CString s;
    switch (f.kind) {
    case mqcw::FK_LONG: s.Format("%d", static_cast<int>(At<LONG>(record, f))); break;
    case mqcw::FK_SHORT:
    case mqcw::FK_BOOL: s.Format("%d", static_cast<int>(At<SHORT>(record, f))); break;
    case mqcw::FK_BYTE: s.Format("%d", static_cast<int>(At<BYTE>(record, f))); break;
    // 17 significant digits for a double, and 9 for a float below, are enough to read back the
    // identical binary value.
    case mqcw::FK_DOUBLE: s.Format("%.17g", At<double>(record, f)); break;
    case mqcw::FK_FLOAT: s.Format("%.9g", static_cast<double>(At<float>(record, f))); break;
    case mqcw::FK_DATE: s = DateSql(At<DATE>(record, f)); break;
    case mqcw::FK_MONEY: s = MoneySql(At<CURRENCY>(record, f)); break;
    case mqcw::FK_TEXT:
        s = CMqCwDB::SQLQuote(mqcw::FieldText(static_cast<const char*>(record) + f.offset, f.size).c_str());
        break;
    }
    return s;
}

}  // namespace

CString MoneySql(CURRENCY cy)
{
    const std::int64_t v = cy.int64;
    // The magnitude is taken in unsigned arithmetic because negating the smallest 64-bit value
    // would overflow a signed one.
    const std::uint64_t a = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    // Written without the formatter: a posting run sends a few thousand.
    char b[32];
    // The sign is written by itself, as the whole part may be 0: int64 -5 becomes "-0.0005", and
    // -123400 splits into 12 and 3400 for "-12.3400".
    char* p = b;
    if (v < 0)
        *p++ = '-';
    // The five bytes held back are for the point and the four decimals.
    p = std::to_chars(p, b + sizeof b - 5, a / 10000).ptr;
    const unsigned frac = static_cast<unsigned>(a % 10000);
    *p++ = '.';
    *p++ = static_cast<char>('0' + frac / 1000);
    *p++ = static_cast<char>('0' + frac / 100 % 10);
    *p++ = static_cast<char>('0' + frac / 10 % 10);
    *p++ = static_cast<char>('0' + frac % 10);
    return CString(b, static_cast<int>(p - b));
}

CString DateSql(DATE dt) { return "'" + mx::DateLiteral(COleDateTime(dt)) + "'"; }

CString InsertSql(int nTable, const void* pRecord)
{
    // pRecord is untyped, so it must be the structure that nTable's descriptions were made for.
    // The id is written like the other columns and has to be set beforehand.
    const mqcw::TableDesc& t = mqcw::Table(nTable);
    CString cols, vals;
    for (int i = 0; i < t.count; ++i) {
        if (i) {
            cols += ", ";
            vals += ", ";
        }
        cols += t.fields[i].column;
        vals += Value(pRecord, t.fields[i]);
    }
    return CString("INSERT INTO ") + t.name + " (" + cols + ") VALUES (" + vals + ")";
}

CString UpdateSql(int nTable, const void* pRecord)
{
    const mqcw::TableDesc& t = mqcw::Table(nTable);
    CString sets;
    // Starts at 1 because field 0 is taken to be lId, which goes into the WHERE clause instead; a
    // description with another first column would update the wrong rows.
    for (int i = 1; i < t.count; ++i) {
        if (i > 1)
            sets += ", ";
        sets += CString(t.fields[i].column) + " = " + Value(pRecord, t.fields[i]);
    }
    return CString("UPDATE ") + t.name + " SET " + sets + " WHERE lId = " + Value(pRecord, t.fields[0]);
}

// Only copies: the source rows stay until the caller deletes them.
CString MoveSql(int nTable, const char* lpszFrom, const CString& where, const std::map<std::string, CString>& replaced)
{
    const mqcw::TableDesc& t = mqcw::Table(nTable);
    CString cols, vals;
    for (int i = 0; i < t.count; ++i) {
        const char* c = t.fields[i].column;
        cols += CString(i ? ", " : "") + c;
        // Replacements go in unquoted as SQL expressions, so text values must arrive quoted. Keys
        // must match the column name exactly, case included; a column without one is selected from
        // lpszFrom under its own name.
        auto r = replaced.find(c);
        vals += CString(i ? ", " : "") + (r != replaced.end() ? r->second : CString(c));
    }
    return CString("INSERT INTO ") + t.name + " (" + cols + ") SELECT " + vals + " FROM " + lpszFrom + " WHERE " +
           where;
}

}  // namespace mx::certific
