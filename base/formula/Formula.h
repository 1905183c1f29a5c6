// The ledger formula language: formulas over the balances of the open
// account set, split into operands, parsed into terms, evaluated term by term
// and combined with + - * / (multiplication and division first). The
// period-end module stores them in its automatic transfers; its formula
// wizard lists the function names from the six name tables.
#pragma once

#include "CString.h"
#include "MxArray.h"
#include "MxExport.h"
#include "MxWinTypes.h"

// Families of a formula, passed to every function below.
enum {
    FORMULA_AMOUNT = 0,   // amounts in the account-set currency
    FORMULA_FOREIGN = 1,  // foreign-currency amounts
    FORMULA_NUMBER = 2,   // quantities
};

// Term kinds: the index of a term's row in the name tables.
enum {
    FORMULA_QM = 0,        // closing balance of a month (年: of period 12)
    FORMULA_QC_YEAR = 1,   // opening balance of the year
    FORMULA_QC = 2,        // opening balance of a month
    FORMULA_JE_YEAR = 3,   // net movement of the year
    FORMULA_JE = 4,        // net movement of a month
    FORMULA_FS_DEBIT = 5,  // debit movement of a month
    FORMULA_FS_CREDIT = 6,
    FORMULA_FS_YEAR_DEBIT = 7,  // debit movement of the whole year
    FORMULA_FS_YEAR_CREDIT = 8,
    FORMULA_JG = 9,   // result of the opposite accounts (resolved by the caller)
    FORMULA_CE = 10,  // debit/credit balancing difference (resolved by the caller)
    FORMULA_CONST = 11,
    FORMULA_KINDS = 12,
};

// Function names per family ("QM()" ...; the last entry, "", is a constant)
// and their display names ("月末余额" ...), indexed by term kind.
MX_API extern const char* const g_lpFunctionName[FORMULA_KINDS];
MX_API extern const char* const g_lpForeignFunctionName[FORMULA_KINDS];
MX_API extern const char* const g_lpNumberFunctionName[FORMULA_KINDS];
MX_API extern const char* const g_lpFormulaName[FORMULA_KINDS];
MX_API extern const char* const g_lpForeignFormulaName[FORMULA_KINDS];
MX_API extern const char* const g_lpNumberFormulaName[FORMULA_KINDS];

// One parsed operand. A new record is clear (kind 0, every text empty); the
// parser sets only what the operand supplies, so each parse needs a clear
// record.
struct MX_API _GLOBALSTRUCT
{
    LONG lKind = 0;
    CString strFunction;  // the name before "(", without the parentheses
    CString strCode;      // the account code, or a constant's text
    CString strPeriod;    // "", "月", "年" or a month "1".."12"
    CString strDept;      // department name
    CString strDirect;    // "借", "贷", "J" or "D" (upper-cased)
    CString strTail;      // the text after ")"

    void Clear() { *this = _GLOBALSTRUCT(); }
};

// Appends each operand of the formula to operands and each operator to
// operators (one fewer than the operands). 1, or 0 after a message.
MX_API int SplitStringToArray(CString strFormula, CStringArray& operands, CString& operators);

// Parses one operand of the family into term. 1; 0 for an empty operand (no
// message) or after a message.
MX_API int ConvertSingleStrToGlobalStruct(CString strOperand, _GLOBALSTRUCT& term, int nFamily);

// The value of a term on the open account set, rounded to 2 decimals (a
// constant as written). strDefaultCode stands in when the term names no
// account. 0 after a failure.
MX_API double CalculateFormula(CString strDefaultCode, _GLOBALSTRUCT& term, int nFamily);

// Combines one value per operand (values is working storage and undefined
// afterwards) with the operators; rounded to 2 decimals unless there is no
// operator. A division by zero makes that step 0.
MX_API double CalculateSum(CString strOperators, double* values);

// TRUE when the formula splits, every operand parses and every named account
// and department exists; FALSE after the message of the first fault.
MX_API BOOL IsFormulaValidate(CString strFormula, int nFamily);
