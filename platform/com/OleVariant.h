// COleVariant, the framework's owning VARIANT, and CComBSTR, an owning BSTR.
// Texts become VT_BSTR holding the system's bytes unchanged.
#pragma once

#include "CString.h"
#include "OleAuto.h"

#define VT_BSTRT VT_BSTR

class MX_API COleVariant : public tagVARIANT
{
public:
    COleVariant() { VariantInit(this); }
    ~COleVariant() { VariantClear(this); }

    COleVariant(const VARIANT& varSrc);
    COleVariant(const COleVariant& varSrc);
    COleVariant(COleVariant&& varSrc) noexcept;
    COleVariant(const VARIANT* pSrc);

    // VT_BSTR (vtSrc VT_BSTR or VT_BSTRT); nullptr gives an empty text.
    COleVariant(const char* lpszSrc);
    COleVariant(const char* lpszSrc, VARTYPE vtSrc);
    COleVariant(const CString& strSrc);
    COleVariant(BYTE nSrc);
    // VT_I2 or VT_BOOL.
    COleVariant(short nSrc, VARTYPE vtSrc = VT_I2);
    // VT_I4, VT_ERROR or VT_BOOL.
    COleVariant(LONG lSrc, VARTYPE vtSrc = VT_I4);
    COleVariant(LONGLONG nSrc);
    COleVariant(ULONGLONG nSrc);
    COleVariant(float fltSrc);
    COleVariant(double dblSrc);
    COleVariant(const COleCurrency& curSrc);
    COleVariant(CY cySrc);
    COleVariant(const COleDateTime& dateSrc);
    // VT_ARRAY|VT_UI1 holding a copy of nBytes bytes.
    COleVariant(const BYTE* pData, UINT nBytes);

    COleVariant& operator=(const COleVariant& varSrc);
    COleVariant& operator=(COleVariant&& varSrc) noexcept;
    COleVariant& operator=(const VARIANT& varSrc);
    COleVariant& operator=(const char* lpszSrc);
    COleVariant& operator=(const CString& strSrc);
    COleVariant& operator=(BYTE nSrc);
    COleVariant& operator=(short nSrc);
    COleVariant& operator=(LONG lSrc);
    COleVariant& operator=(float fltSrc);
    COleVariant& operator=(double dblSrc);
    COleVariant& operator=(const COleCurrency& curSrc);
    COleVariant& operator=(const COleDateTime& dateSrc);

    // Same type and same value (texts byte for byte, arrays element-wise
    // for VT_UI1).
    bool operator==(const VARIANT& varSrc) const;
    bool operator!=(const VARIANT& varSrc) const { return !(*this == varSrc); }

    operator LPVARIANT() { return this; }
    operator const VARIANT*() const { return this; }

    void Clear() { VariantClear(this); }
    // Converts in place (or from pSrc). The framework threw on failure; here
    // the result code is returned and the value stays as it was.
    HRESULT ChangeType(VARTYPE vartype, LPVARIANT pSrc = nullptr);
    // Takes over varSrc's value (varSrc becomes VT_EMPTY); Detach hands the
    // value out and leaves this VT_EMPTY.
    void Attach(VARIANT& varSrc);
    VARIANT Detach();
    void SetString(const char* lpszSrc, VARTYPE vtSrc);
};

class MX_API CComBSTR
{
public:
    CComBSTR() = default;
    CComBSTR(const char* psz) : m_str(SysAllocString(psz)) {}
    CComBSTR(int nSize, const char* sz) : m_str(SysAllocStringLen(sz, static_cast<UINT>(nSize))) {}
    CComBSTR(const CString& s) : m_str(SysAllocStringLen(s.GetString(), static_cast<UINT>(s.GetLength()))) {}
    CComBSTR(const CComBSTR& src) : m_str(src.Copy()) {}
    CComBSTR(CComBSTR&& src) noexcept : m_str(src.m_str) { src.m_str = nullptr; }
    ~CComBSTR() { SysFreeString(m_str); }

    CComBSTR& operator=(const CComBSTR& src);
    CComBSTR& operator=(CComBSTR&& src) noexcept;
    CComBSTR& operator=(const char* psz);

    unsigned int Length() const { return SysStringLen(m_str); }
    operator BSTR() const { return m_str; }
    BSTR* operator&() { return &m_str; }
    BSTR Copy() const { return m_str ? SysAllocStringLen(m_str, SysStringLen(m_str)) : nullptr; }
    void Attach(BSTR src);
    BSTR Detach();
    void Empty();
    bool operator==(const CComBSTR& other) const;
    bool operator!=(const CComBSTR& other) const { return !(*this == other); }

    BSTR m_str = nullptr;
};
