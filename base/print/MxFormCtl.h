// CMxForm, the wrapper through which the module windows drive the form
// control they hold as a dialog item: each operation forwarded by the
// control's DISPID, nothing kept on this side. Cells are addressed by name.
// Events are sunk by the host's event sink map with the form's event DISPIDs
// (kFormEv…).
#pragma once

#include "OleDispatchDriver.h"
#include "OleVariant.h"
#include "Wnd.h"

#define MXFORM_CONTROL_CLSID "{39C285B0-1C65-11D2-B817-00805F46C5B2}"

// Event DISPIDs of the form control.
enum : LONG {
    kFormEvClicked = 1,        // (name)
    kFormEvDblClicked = 2,     // (name)
    kFormEvKillFocus = 3,      // (name)
    kFormEvSetFocus = 4,       // (name)
    kFormEvSelChanging = 6,    // (old, new, allow by reference)
    kFormEvSelChanged = 7,     // (old, new)
    kFormEvValueChanging = 8,  // (name, old, new, cancel by reference)
    kFormEvValueChanged = 9,   // (name, old, new)
    kFormEvKeyUp = -604,       // (key by reference, shift)
    kFormEvMouseDown = -605,   // (button, shift, x, y)
};

// Options of SetCellContent / SetCellProperty / GetFormProperty used here.
enum : LONG {
    kFormContentText = 0,
    kFormContentCurrencySign = 1,      // money cells: the account set's currency symbol
    kFormContentChoiceList = 0x20003,  // choice cell: items separated by line feeds
    kFormPropEditLock = 65,            // nonzero locks the cell (and drops its focus)
    kFormPropDigitLineColor = 129,     // colour of an amount cell's digit lines
    kFormFormWidth = 0x50000,
    kFormFormHeight = 0x60000,
};

class CMxForm : public CWnd
{
public:
    BOOL Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CreateControl(MXFORM_CONTROL_CLSID, lpszWindowName, dwStyle, rect, pParentWnd, nID);
    }

    BOOL GetReadOnly() const
    {
        BOOL r = FALSE;
        GetProperty(3, VT_BOOL, &r);
        return r;
    }
    void SetReadOnly(BOOL b) { SetProperty(3, VT_BOOL, b); }

    BOOL OpenFile(LPCSTR lpszPath)
    {
        static const BYTE params[] = VTS_BSTR;
        BOOL r = FALSE;
        InvokeHelper(31, DISPATCH_METHOD, VT_BOOL, &r, params, lpszPath);
        return r;
    }
    CString GetCellContent(LPCSTR lpszCell, LONG nOption = kFormContentText)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4;
        CString r;
        InvokeHelper(7, DISPATCH_METHOD, VT_BSTR, &r, params, lpszCell, nOption);
        return r;
    }
    // 0 on success, nonzero when the cell does not exist or refuses the text.
    LONG SetCellContent(LPCSTR lpszCell, LPCSTR lpszText, LONG nOption = kFormContentText)
    {
        static const BYTE params[] = VTS_BSTR VTS_BSTR VTS_I4;
        LONG r = 0;
        InvokeHelper(8, DISPATCH_METHOD, VT_I4, &r, params, lpszCell, lpszText, nOption);
        return r;
    }
    LONG SetCellProperty(LPCSTR lpszCell, const VARIANT& value, LONG nOption)
    {
        static const BYTE params[] = VTS_BSTR VTS_VARIANT VTS_I4;
        LONG r = 0;
        InvokeHelper(9, DISPATCH_METHOD, VT_I4, &r, params, lpszCell, &value, nOption);
        return r;
    }
    LONG SetCellProperty(LPCSTR lpszCell, LONG nValue, LONG nOption)
    {
        COleVariant v(nValue, VT_I4);
        return SetCellProperty(lpszCell, static_cast<const VARIANT&>(v), nOption);
    }
    COleVariant GetFormProperty(LONG nOption)
    {
        static const BYTE params[] = VTS_I4;
        COleVariant r;
        InvokeHelper(10, DISPATCH_METHOD, VT_VARIANT, &r, params, nOption);
        return r;
    }
    CString GetSelectedCells()
    {
        CString r;
        InvokeHelper(15, DISPATCH_METHOD, VT_BSTR, &r, nullptr);
        return r;
    }
    BOOL SetCellFocus(LPCSTR lpszCell)
    {
        static const BYTE params[] = VTS_BSTR;
        BOOL r = FALSE;
        InvokeHelper(47, DISPATCH_METHOD, VT_BOOL, &r, params, lpszCell);
        return r;
    }
    BOOL SetCellHide(LPCSTR lpszCell, BOOL bHide)
    {
        static const BYTE params[] = VTS_BSTR VTS_BOOL;
        BOOL r = FALSE;
        InvokeHelper(48, DISPATCH_METHOD, VT_BOOL, &r, params, lpszCell, bHide);
        return r;
    }
};
