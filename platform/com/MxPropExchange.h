// Property exchange of a control (the framework's CPropExchange and PX_
// functions): one DoPropExchange serves saving and loading through a binary
// stream (values by position), a property bag (values by name, defaults for
// missing names) and the reset to defaults.
//
// Stream forms, little-endian: the version a DWORD; BOOL one byte (non-zero
// reads as TRUE); short 2 bytes; long, unsigned long and colour 4; float 4;
// double 8; a string counted (one length byte below 255, else 0xFF and a
// WORD below 0xFFFE, else 0xFF 0xFFFF and a DWORD; then the bytes, no NUL);
// a blob a DWORD count and the bytes (count 0 for none). A blob's HGLOBAL
// holds the same DWORD count followed by the bytes.
#pragma once

#include <vector>

#include "CString.h"
#include "MxGlobalMem.h"
#include "MxPropertyBag.h"
#include "OleAuto.h"

using OLE_COLOR = DWORD;
#define VT_COLOR VT_UI4

class MX_API CPropExchange
{
public:
    virtual ~CPropExchange() = default;
    BOOL IsLoading() const { return m_bLoading; }
    DWORD GetVersion() const { return m_dwVersion; }

    // Saving stores dwVersionDefault; loading reads the stored version into
    // dwVersionLoaded (dwVersionDefault when none is stored).
    virtual BOOL ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL bConvert = TRUE) = 0;
    // vtProp VT_BOOL (BOOL*), VT_I2 (short*), VT_I4 (LONG*), VT_UI4 (ULONG*),
    // VT_R4 (float*), VT_R8 (double*), VT_BSTR (CString*). On loading a
    // value that is missing or unreadable becomes *pvDefault (unchanged when
    // pvDefault is nullptr) and the result is FALSE.
    virtual BOOL ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault = nullptr) = 0;
    // Loading frees *phBlob and gives a new block (nullptr for none).
    virtual BOOL ExchangeBlobProp(LPCTSTR pszPropName, HGLOBAL* phBlob, HGLOBAL hBlobDefault = nullptr) = 0;

protected:
    explicit CPropExchange(BOOL bLoading) : m_bLoading(bLoading) {}
    BOOL m_bLoading;
    DWORD m_dwVersion = 0;
};

MX_API BOOL PX_Bool(CPropExchange* pPX, LPCTSTR pszPropName, BOOL& bValue);
MX_API BOOL PX_Bool(CPropExchange* pPX, LPCTSTR pszPropName, BOOL& bValue, BOOL bDefault);
MX_API BOOL PX_Short(CPropExchange* pPX, LPCTSTR pszPropName, short& sValue);
MX_API BOOL PX_Short(CPropExchange* pPX, LPCTSTR pszPropName, short& sValue, short sDefault);
MX_API BOOL PX_Long(CPropExchange* pPX, LPCTSTR pszPropName, LONG& lValue);
MX_API BOOL PX_Long(CPropExchange* pPX, LPCTSTR pszPropName, LONG& lValue, LONG lDefault);
MX_API BOOL PX_ULong(CPropExchange* pPX, LPCTSTR pszPropName, ULONG& ulValue);
MX_API BOOL PX_ULong(CPropExchange* pPX, LPCTSTR pszPropName, ULONG& ulValue, ULONG ulDefault);
MX_API BOOL PX_Color(CPropExchange* pPX, LPCTSTR pszPropName, OLE_COLOR& clrValue);
MX_API BOOL PX_Color(CPropExchange* pPX, LPCTSTR pszPropName, OLE_COLOR& clrValue, OLE_COLOR clrDefault);
MX_API BOOL PX_Float(CPropExchange* pPX, LPCTSTR pszPropName, float& floatValue);
MX_API BOOL PX_Float(CPropExchange* pPX, LPCTSTR pszPropName, float& floatValue, float floatDefault);
MX_API BOOL PX_Double(CPropExchange* pPX, LPCTSTR pszPropName, double& doubleValue);
MX_API BOOL PX_Double(CPropExchange* pPX, LPCTSTR pszPropName, double& doubleValue, double doubleDefault);
MX_API BOOL PX_String(CPropExchange* pPX, LPCTSTR pszPropName, CString& strValue);
MX_API BOOL PX_String(CPropExchange* pPX, LPCTSTR pszPropName, CString& strValue, const CString& strDefault);
MX_API BOOL PX_Blob(CPropExchange* pPX, LPCTSTR pszPropName, HGLOBAL& hBlob, HGLOBAL hBlobDefault = nullptr);

namespace mx {

// The binary stream: saving appends to *pData, loading reads it from the
// start. A read past the end (or a count larger than what is left) fails
// that value and every later one; HasFailed() tells the owner.
class MX_API CStreamPropExchange : public CPropExchange
{
public:
    CStreamPropExchange(BOOL bLoading, std::vector<BYTE>* pData) : CPropExchange(bLoading), m_pData(pData) {}
    BOOL ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL bConvert = TRUE) override;
    BOOL ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault = nullptr) override;
    BOOL ExchangeBlobProp(LPCTSTR pszPropName, HGLOBAL* phBlob, HGLOBAL hBlobDefault = nullptr) override;
    bool HasFailed() const { return m_bFailed; }
    std::size_t GetPosition() const { return m_pos; }

private:
    bool Read(void* p, std::size_t n);
    void Write(const void* p, std::size_t n);
    std::vector<BYTE>* m_pData;
    std::size_t m_pos = 0;
    bool m_bFailed = false;
};

// The property bag: values by name ("_Version" holds the version), typed as
// VT_BOOL, VT_I2, VT_I4, VT_UI4, VT_R4, VT_R8, VT_BSTR; a blob is a
// VT_ARRAY|VT_UI1 of its bytes (without the count).
class MX_API CBagPropExchange : public CPropExchange
{
public:
    CBagPropExchange(BOOL bLoading, CPropertyBag* pBag) : CPropExchange(bLoading), m_pBag(pBag) {}
    BOOL ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL bConvert = TRUE) override;
    BOOL ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault = nullptr) override;
    BOOL ExchangeBlobProp(LPCTSTR pszPropName, HGLOBAL* phBlob, HGLOBAL hBlobDefault = nullptr) override;

private:
    CPropertyBag* m_pBag;
};

// Loading from the defaults alone, as a new control is initialised.
class MX_API CResetPropExchange : public CPropExchange
{
public:
    CResetPropExchange() : CPropExchange(TRUE) {}
    BOOL ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL bConvert = TRUE) override;
    BOOL ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault = nullptr) override;
    BOOL ExchangeBlobProp(LPCTSTR pszPropName, HGLOBAL* phBlob, HGLOBAL hBlobDefault = nullptr) override;
};

// A copy of a blob block (DWORD count and bytes); nullptr for nullptr or a
// block too small for its own count.
MX_API HGLOBAL CopyBlob(HGLOBAL hBlob);

}  // namespace mx
