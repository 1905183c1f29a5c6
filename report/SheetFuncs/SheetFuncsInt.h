// What the report functions share: the argument checks, the period codes,
// the settings-file reads, the open database and its queries.
#pragma once

#include <string>

#include "CString.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "SheetAddInApi.h"

namespace sheetfuncs {

// ---- the settings file ----
int IniInt(const char* pszSection, const char* pszKey);
CString IniText(const char* pszSection, const char* pszKey, int nSize);
// Year, Month or Day of section Date taken as a whole number (0 when missing).
int IniDate(const char* pszKey);

// ---- results ----
void SetNumber(VARIANT* pResult, double value);  // rounded to 2 places
void SetError(VARIANT* pResult);
void SetTypeError(VARIANT* pResult);  // "参数类型错误\n"

// ---- arguments ----
bool IsText(const VARIANT& v);
bool IsNumber(const VARIANT& v);
std::string Text(const VARIANT& v);  // a VT_BSTR argument's bytes

// The shared checks of the ledger functions: the argument count (nArgc; -1
// checks none) gives the error result, an account code that is not a text
// or a period that is neither text nor number the type error. False when
// the result is set.
bool CheckLedgerArgs(VARIANT* pResult, LONG nArgs, const VARIANT* pArgs, LONG nArgc);

// A period code: a text's leading whole number, or a number truncated.
enum class EPeriodKind {
    Month,    // 1..12
    Quarter,  // 21..24
    Year,     // above 1990
    None      // anything else: no value
};
struct CPeriodCode
{
    EPeriodKind kind = EPeriodKind::None;
    int nValue = 0;
    // The quarter's first and last month.
    int First() const { return 3 * nValue - 62; }
    int Last() const { return 3 * nValue - 60; }
};
CPeriodCode ConvertPeriod(const VARIANT& v);

// A direction token: "~bde8" (借 in storage form), "J" or "j" debit;
// "~b4fb" (贷), "D" or "d" credit; "" none. False for any other text.
enum class EDirection {
    None,
    Debit,
    Credit
};
bool MapDirection(const std::string& text, EDirection& dir);

// ---- the database ----
// The open database, selected as the current one for the life of the
// object (the previous one selected again after); Ok() is false when no
// database is open, and a function then gives no value.
class CFuncDB
{
public:
    CFuncDB();
    ~CFuncDB();
    CFuncDB(const CFuncDB&) = delete;
    CFuncDB& operator=(const CFuncDB&) = delete;
    bool Ok() const { return m_pDB != nullptr; }
    CMqCwDB* operator->() const { return m_pDB; }

private:
    CMqCwDB* m_pDB = nullptr;
    MqCwDBInfo* m_pBefore = nullptr;
};

// One query's cells, released when it goes. Read() is false when the query
// failed; a failed query reads as no row.
class CCells
{
public:
    explicit CCells(CMqCwDB* pDB) : m_pDB(pDB) {}
    bool Read(const CString& sql);
    int Rows() const { return static_cast<int>(m_rows.size()); }
    const char* Cell(int row, int col) const;  // "" for NULL
    double Number(int row, int col) const;

private:
    CMqCwDB* m_pDB;
    CMqCwRows m_rows;
};

// ---- one recalculation ----
// The control brackets every recalculation of a workbook (F1AddInRecalc):
// inside one, a function may keep what it read of the book for the cells
// after it; what was kept goes when the recalculation ends, so a change made
// at another workstation shows at the next one. Outside a recalculation
// every call reads afresh. Opening or closing the database drops it too.
bool InRecalc();
void RecalcHook(LONG bStarting);
// Drops what the voucher functions kept (VoucherFuncs.cpp).
void ForgetVoucherReads();
// Drops what the ledger functions kept (LedgerFuncs.cpp).
void ForgetLedgerReads();
// A code or item as the engines' = and LIKE compare it: ASCII letters folded.
std::string Folded(const std::string& code);

// The functions of each part, as add-in entries.
LONG LedgerFunction(int nMember, VARIANT* pResult, LONG nArgs, VARIANT* pArgs);
int LedgerMemberCount();
const char* LedgerMemberName(int nMember);
LONG ZcFunction(VARIANT* pResult, void*, LONG nArgs, VARIANT* pArgs);
LONG XjllFunction(VARIANT* pResult, void*, LONG nArgs, VARIANT* pArgs);

}  // namespace sheetfuncs
