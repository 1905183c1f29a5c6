// COleDispatchDriver, the framework's client of a dispatch object: create
// by ProgID or class id, call members with a VTS_ parameter list, get and
// set properties. Failures throw, as the framework does, a
// COleDispatchException* when the object raised an error and a
// COleException* otherwise (release with Delete()).
#pragma once

#include <cstdarg>

#include "CString.h"
#include "MxException.h"
#include "OleAuto.h"

class MX_API COleException : public CException
{
public:
    explicit COleException(SCODE sc = E_FAIL) : m_sc(sc) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
    SCODE m_sc;
};

class MX_API COleDispatchException : public CException
{
public:
    COleDispatchException(LPCTSTR lpszDescription, UINT nHelpID, WORD wCode)
        : m_wCode(wCode), m_strDescription(lpszDescription), m_dwHelpContext(nHelpID) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

    WORD m_wCode;
    SCODE m_scError = 0;
    CString m_strSource;
    CString m_strDescription;
    CString m_strHelpFile;
    DWORD m_dwHelpContext;
};

[[noreturn]] MX_API void AfxThrowOleException(SCODE sc);
[[noreturn]] MX_API void AfxThrowOleDispatchException(WORD wCode, LPCTSTR lpszDescription, UINT nHelpID = 0);

// Parameter lists: one byte per argument, the VT_ code, with 0x40 for a
// reference. The values passed: VTS_I2/I4/UI1/BOOL/SCODE an int, VTS_R4 and
// VTS_R8 and VTS_DATE a double, VTS_CY a CY, VTS_BSTR a const char*,
// VTS_VARIANT a const VARIANT*, VTS_DISPATCH/UNKNOWN the interface pointer,
// VTS_Pxx a pointer to the value (VTS_PBSTR a BSTR*, VTS_PBOOL a
// VARIANT_BOOL*, VTS_PVARIANT a VARIANT*).
#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_CY "\x06"
#define VTS_DATE "\x07"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_SCODE "\x0A"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_UI1 "\x11"
#define VTS_PI2 "\x42"
#define VTS_PI4 "\x43"
#define VTS_PR4 "\x44"
#define VTS_PR8 "\x45"
#define VTS_PCY "\x46"
#define VTS_PDATE "\x47"
#define VTS_PBSTR "\x48"
#define VTS_PBOOL "\x4B"
#define VTS_PVARIANT "\x4C"
#define VTS_PUI1 "\x51"
#define VT_MFCBYREF 0x40

class MX_API COleDispatchDriver
{
public:
    COleDispatchDriver() = default;
    explicit COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE)
        : m_lpDispatch(lpDispatch), m_bAutoRelease(bAutoRelease) {}
    COleDispatchDriver(const COleDispatchDriver& src);
    COleDispatchDriver& operator=(const COleDispatchDriver& src);
    ~COleDispatchDriver() { ReleaseDispatch(); }

    // By ProgID or brace text (mx::CreateComponent); FALSE, with the code in
    // *pError when given, if nothing could be created.
    BOOL CreateDispatch(LPCTSTR lpszProgID, COleException* pError = nullptr);
    BOOL CreateDispatch(REFCLSID clsid, COleException* pError = nullptr);
    void AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
    LPDISPATCH DetachDispatch();
    void ReleaseDispatch();

    // Calls dwDispID with the arguments the parameter list describes; the
    // result is converted to vtRet and stored at pvRet (VT_BSTR into a
    // CString*, VT_BOOL into a BOOL*, VT_VARIANT into a VARIANT* the caller
    // frees, VT_EMPTY for none).
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const;
    // One value of type vtProp follows, passed as the parameter lists say.
    void SetProperty(DISPID dwDispID, VARTYPE vtProp, ...);

    // InvokeHelper over an argument list already started, for wrappers that
    // forward their own variable arguments.
    void InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo,
                       va_list* args) const;

    LPDISPATCH m_lpDispatch = nullptr;
    BOOL m_bAutoRelease = TRUE;
};
