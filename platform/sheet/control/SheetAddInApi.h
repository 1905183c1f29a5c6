// The interface between the spreadsheet control and its add-in libraries.
// The control loads a library, calls its export F1AddInInit with two
// callbacks, and the library registers each function by name; later the
// control calls a registered function whenever it evaluates a formula that
// names it. Texts are BSTRs of the system code page.
#pragma once

#include "OleAuto.h"

// A registered function: fills *pResult (VT_R8 number, VT_BSTR text,
// VT_ERROR error; left VT_EMPTY for "no value") from nArgs arguments.
// Number arguments are VT_R8, texts VT_BSTR, ranges VT_UNKNOWN objects that
// answer IID_IF1RangeRef2 and IID_IF1RangeRef3. Returns 0 when handled.
typedef LONG (*F1ADDINFUNC)(VARIANT* pResult, void* pContext, LONG nArgs, VARIANT* pArgs);

// Registers the library itself (name, description); negative means failure.
typedef LONG (*F1ADDINCALLBACK)(LPCOLESTR pszName, LPCOLESTR pszDescription, LONG nReserved1, LONG nReserved2);
// Registers one function; nArgs -1 accepts any number of arguments.
typedef LONG (*F1FUNCCALLBACK)(LPCOLESTR pszName, LONG nReserved, F1ADDINFUNC pfn, LONG nArgs);
// The export every add-in library has, named "F1AddInInit".
typedef LONG (*F1ADDININIT)(F1ADDINCALLBACK pfnAddIn, F1FUNCCALLBACK pfnFunc, void* pReserved1, void* pReserved2);

// An add-in library may also export "F1AddInRecalc": the control calls it
// with 1 before a recalculation of a workbook evaluates the formulas and with
// 0 after the last, so that the library may keep what its functions read for
// the length of one recalculation and no longer.
typedef void (*F1ADDINRECALC)(LONG bStarting);

// The error code of an error result.
#define F1_ADDIN_ERROR ((SCODE)0x80040003L)

// A range argument by (row, column), zero-based within the range.
struct IF1RangeRef2 : IUnknown
{
    virtual HRESULT GetRowCount(LONG* pnRows) = 0;
    virtual HRESULT GetColCount(LONG* pnCols) = 0;
    virtual HRESULT GetSheet(LONG* pnSheet) = 0;
    virtual HRESULT GetValue(LONG nRow, LONG nCol, VARIANT* pResult) = 0;

protected:
    ~IF1RangeRef2() = default;
};

// A range argument by (sheet, row, column), zero-based within the range.
struct IF1RangeRef3 : IUnknown
{
    virtual HRESULT GetSheetCount(LONG* pnSheets) = 0;
    virtual HRESULT GetRowCount(LONG* pnRows) = 0;
    virtual HRESULT GetColCount(LONG* pnCols) = 0;
    virtual HRESULT GetFirstSheet(LONG* pnSheet) = 0;
    virtual HRESULT GetValue(LONG nSheet, LONG nRow, LONG nCol, VARIANT* pResult) = 0;

protected:
    ~IF1RangeRef3() = default;
};

// {8B803700-DAE4-11D2-A622-00A0C933C408} and {8B803701-DAE4-11D2-A622-00A0C933C408}
MX_API extern const IID IID_IF1RangeRef2;
MX_API extern const IID IID_IF1RangeRef3;
