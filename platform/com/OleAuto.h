// Automation value types in place of the platform's own: VARTYPE and the VT_
// codes, VARIANT, BSTR, SAFEARRAY, DECIMAL, GUID, the dispatch call records
// and the functions that create, copy, convert and free them.
//
// A BSTR here holds bytes: its payload is the system's GB18030 text (or any
// binary data) unchanged, with a 4-byte byte count before the data and two
// NUL bytes after it. An OLECHAR is one byte, so SysStringLen and
// SysStringByteLen agree. A null BSTR is an empty string.
#pragma once

#include <cstdint>
#include <cstring>

#include "MxExport.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"
#include "OleDateTime.h"

// ---- scalar types ------------------------------------------------------

using VARTYPE = unsigned short;
using VARIANT_BOOL = short;
using SCODE = LONG;
using DISPID = LONG;
using MEMBERID = DISPID;
using LCID = DWORD;
using OLECHAR = char;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using BSTR = OLECHAR*;
using LPBSTR = BSTR*;

#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_VOID = 24,
    VT_HRESULT = 25,
    VT_LPSTR = 30,
    VT_VECTOR = 0x1000,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_RESERVED = 0x8000,
    VT_ILLEGAL = 0xffff,
    VT_ILLEGALMASKED = 0x0fff,
    VT_TYPEMASK = 0x0fff
};

// ---- result codes ------------------------------------------------------

#define DISP_E_UNKNOWNINTERFACE ((HRESULT)0x80020001L)
#define DISP_E_MEMBERNOTFOUND ((HRESULT)0x80020003L)
#define DISP_E_PARAMNOTFOUND ((HRESULT)0x80020004L)
#define DISP_E_TYPEMISMATCH ((HRESULT)0x80020005L)
#define DISP_E_UNKNOWNNAME ((HRESULT)0x80020006L)
#define DISP_E_NONAMEDARGS ((HRESULT)0x80020007L)
#define DISP_E_BADVARTYPE ((HRESULT)0x80020008L)
#define DISP_E_EXCEPTION ((HRESULT)0x80020009L)
#define DISP_E_OVERFLOW ((HRESULT)0x8002000AL)
#define DISP_E_BADINDEX ((HRESULT)0x8002000BL)
#define DISP_E_PARAMNOTOPTIONAL ((HRESULT)0x8002000FL)
#define DISP_E_BADPARAMCOUNT ((HRESULT)0x8002000EL)
#define DISP_E_ARRAYISLOCKED ((HRESULT)0x8002000DL)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_UNEXPECTED ((HRESULT)0x8000FFFFL)
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)
#define CLASS_E_CLASSNOTAVAILABLE ((HRESULT)0x80040111L)
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154L)
#define CO_E_CLASSSTRING ((HRESULT)0x800401F3L)
#define CONNECT_E_NOCONNECTION ((HRESULT)0x80040200L)
#define CONNECT_E_ADVISELIMIT ((HRESULT)0x80040201L)
#define STG_E_READFAULT ((HRESULT)0x8003001EL)
#define STG_E_INVALIDHEADER ((HRESULT)0x800300FBL)
#define STG_E_OLDFORMAT ((HRESULT)0x80030104L)

// ---- VariantChangeType flags ------------------------------------------

#define VARIANT_NOVALUEPROP 0x01
#define VARIANT_ALPHABOOL 0x02  // VT_BOOL -> VT_BSTR gives "True"/"False"
#define VARIANT_NOUSEROVERRIDE 0x04
#define VARIANT_LOCALBOOL 0x10  // treated as VARIANT_ALPHABOOL

// ---- dispatch constants -------------------------------------------------

#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4
#define DISPATCH_PROPERTYPUTREF 0x8

#define DISPID_UNKNOWN ((DISPID)-1)
#define DISPID_VALUE ((DISPID)0)
#define DISPID_PROPERTYPUT ((DISPID)-3)
#define DISPID_NEWENUM ((DISPID)-4)

#ifndef LOCALE_SYSTEM_DEFAULT
#define LOCALE_SYSTEM_DEFAULT 0x0800
#endif

// ---- GUID ---------------------------------------------------------------

struct GUID
{
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using LPGUID = GUID*;
using LPCLSID = CLSID*;

inline bool operator==(const GUID& a, const GUID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i])
            return false;
    return true;
}
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
inline bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
inline bool IsEqualIID(REFIID a, REFIID b) { return a == b; }
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

MX_API extern const GUID GUID_NULL;
MX_API extern const IID IID_IUnknown;
MX_API extern const IID IID_IDispatch;

// ---- DECIMAL ------------------------------------------------------------

// 96-bit unsigned mantissa scaled by 10^-scale (scale 0..28), sign in bit 7
// of sign. Layout as in the 16-byte Win32 record.
struct tagDEC
{
    USHORT wReserved;
    union
    {
        struct
        {
            BYTE scale;
            BYTE sign;
        };
        USHORT signscale;
    };
    ULONG Hi32;
    union
    {
        struct
        {
            ULONG Lo32;
            ULONG Mid32;
        };
        ULONGLONG Lo64;
    };
};
using DECIMAL = tagDEC;
using LPDECIMAL = DECIMAL*;
#define DECIMAL_NEG ((BYTE)0x80)
#define DECIMAL_MAX_SCALE 28
static_assert(sizeof(DECIMAL) == 16, "DECIMAL is 16 bytes");

// ---- SAFEARRAY ----------------------------------------------------------

struct SAFEARRAYBOUND
{
    ULONG cElements;
    LONG lLbound;
};
using LPSAFEARRAYBOUND = SAFEARRAYBOUND*;

#define FADF_AUTO 0x0001
#define FADF_STATIC 0x0002
#define FADF_FIXEDSIZE 0x0010
#define FADF_BSTR 0x0100
#define FADF_UNKNOWN 0x0200
#define FADF_DISPATCH 0x0400
#define FADF_VARIANT 0x0800
#define FADF_HAVEVARTYPE 0x0080

// Only one dimension is supported: cDims is always 1.
struct SAFEARRAY
{
    USHORT cDims;
    USHORT fFeatures;
    ULONG cbElements;
    ULONG cLocks;
    PVOID pvData;
    SAFEARRAYBOUND rgsabound[1];
    VARTYPE vt;  // element type
};
using LPSAFEARRAY = SAFEARRAY*;

// ---- interfaces ---------------------------------------------------------

struct tagVARIANT;
using VARIANT = tagVARIANT;
using VARIANTARG = tagVARIANT;
using LPVARIANT = VARIANT*;
using LPVARIANTARG = VARIANT*;

struct IUnknown
{
    virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;

struct DISPPARAMS
{
    VARIANTARG* rgvarg;         // arguments in reverse order, named ones first
    DISPID* rgdispidNamedArgs;  // DISPIDs of the named arguments
    UINT cArgs;
    UINT cNamedArgs;
};

struct EXCEPINFO;
// Fills in an exception's texts when they are asked for.
using DeferredFillInFn = HRESULT(EXCEPINFO*);
struct EXCEPINFO
{
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    PVOID pvReserved;
    DeferredFillInFn* pfnDeferredFillIn;
    SCODE scode;
};

// The dispatch interface without type libraries: names map to DISPIDs and a
// call carries VARIANT arguments. rgszNames[0] is the member name; further
// names are parameter names.
struct IDispatch : IUnknown
{
    virtual HRESULT GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, DISPID* rgDispId) = 0;
    virtual HRESULT Invoke(DISPID dispIdMember, WORD wFlags, DISPPARAMS* pDispParams,
                           VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) = 0;

protected:
    ~IDispatch() = default;
};
using LPDISPATCH = IDispatch*;

// ---- VARIANT ------------------------------------------------------------

struct tagVARIANT
{
    union
    {
        struct
        {
            VARTYPE vt;
            WORD wReserved1;
            WORD wReserved2;
            WORD wReserved3;
            union
            {
                LONGLONG llVal;
                LONG lVal;
                BYTE bVal;
                SHORT iVal;
                FLOAT fltVal;
                DOUBLE dblVal;
                VARIANT_BOOL boolVal;
                SCODE scode;
                CY cyVal;
                DATE date;
                BSTR bstrVal;
                IUnknown* punkVal;
                IDispatch* pdispVal;
                SAFEARRAY* parray;
                BYTE* pbVal;
                SHORT* piVal;
                LONG* plVal;
                LONGLONG* pllVal;
                FLOAT* pfltVal;
                DOUBLE* pdblVal;
                VARIANT_BOOL* pboolVal;
                SCODE* pscode;
                CY* pcyVal;
                DATE* pdate;
                BSTR* pbstrVal;
                IUnknown** ppunkVal;
                IDispatch** ppdispVal;
                SAFEARRAY** pparray;
                VARIANT* pvarVal;
                PVOID byref;
                CHAR cVal;
                USHORT uiVal;
                ULONG ulVal;
                ULONGLONG ullVal;
                INT intVal;
                UINT uintVal;
                DECIMAL* pdecVal;
                CHAR* pcVal;
                USHORT* puiVal;
                ULONG* pulVal;
                ULONGLONG* pullVal;
                INT* pintVal;
                UINT* puintVal;
            };
        };
        DECIMAL decVal;
    };
};

#define V_VT(X) ((X)->vt)
#define V_ISBYREF(X) (V_VT(X) & VT_BYREF)
#define V_ISARRAY(X) (V_VT(X) & VT_ARRAY)
#define V_UNION(X, Y) ((X)->Y)
#define V_I1(X) V_UNION(X, cVal)
#define V_I1REF(X) V_UNION(X, pcVal)
#define V_UI1(X) V_UNION(X, bVal)
#define V_UI1REF(X) V_UNION(X, pbVal)
#define V_I2(X) V_UNION(X, iVal)
#define V_I2REF(X) V_UNION(X, piVal)
#define V_UI2(X) V_UNION(X, uiVal)
#define V_UI2REF(X) V_UNION(X, puiVal)
#define V_I4(X) V_UNION(X, lVal)
#define V_I4REF(X) V_UNION(X, plVal)
#define V_UI4(X) V_UNION(X, ulVal)
#define V_UI4REF(X) V_UNION(X, pulVal)
#define V_I8(X) V_UNION(X, llVal)
#define V_I8REF(X) V_UNION(X, pllVal)
#define V_UI8(X) V_UNION(X, ullVal)
#define V_UI8REF(X) V_UNION(X, pullVal)
#define V_INT(X) V_UNION(X, intVal)
#define V_INTREF(X) V_UNION(X, pintVal)
#define V_UINT(X) V_UNION(X, uintVal)
#define V_UINTREF(X) V_UNION(X, puintVal)
#define V_R4(X) V_UNION(X, fltVal)
#define V_R4REF(X) V_UNION(X, pfltVal)
#define V_R8(X) V_UNION(X, dblVal)
#define V_R8REF(X) V_UNION(X, pdblVal)
#define V_CY(X) V_UNION(X, cyVal)
#define V_CYREF(X) V_UNION(X, pcyVal)
#define V_DATE(X) V_UNION(X, date)
#define V_DATEREF(X) V_UNION(X, pdate)
#define V_BSTR(X) V_UNION(X, bstrVal)
#define V_BSTRREF(X) V_UNION(X, pbstrVal)
#define V_DISPATCH(X) V_UNION(X, pdispVal)
#define V_DISPATCHREF(X) V_UNION(X, ppdispVal)
#define V_UNKNOWN(X) V_UNION(X, punkVal)
#define V_UNKNOWNREF(X) V_UNION(X, ppunkVal)
#define V_ERROR(X) V_UNION(X, scode)
#define V_ERRORREF(X) V_UNION(X, pscode)
#define V_BOOL(X) V_UNION(X, boolVal)
#define V_BOOLREF(X) V_UNION(X, pboolVal)
#define V_VARIANTREF(X) V_UNION(X, pvarVal)
#define V_ARRAY(X) V_UNION(X, parray)
#define V_ARRAYREF(X) V_UNION(X, pparray)
#define V_BYREF(X) V_UNION(X, byref)
#define V_DECIMAL(X) ((X)->decVal)
#define V_DECIMALREF(X) V_UNION(X, pdecVal)

// ---- BSTR ---------------------------------------------------------------

// Allocates a copy of the NUL-terminated byte string psz (nullptr gives a
// null BSTR).
MX_API BSTR SysAllocString(const OLECHAR* psz);
// Allocates len bytes copied from pch (zero-filled when pch is nullptr).
MX_API BSTR SysAllocStringLen(const OLECHAR* pch, UINT len);
MX_API BSTR SysAllocStringByteLen(LPCSTR psz, UINT len);
MX_API void SysFreeString(BSTR bstr);
// Replaces *pbstr with a copy of psz; FALSE when out of memory.
MX_API INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
MX_API INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len);
// The lengths are inline: a host reads them for many a call.
inline UINT SysStringByteLen(BSTR bstr)
{
    if (!bstr)
        return 0;
    DWORD count;
    std::memcpy(&count, bstr - sizeof(DWORD), sizeof count);
    return count;
}
inline UINT SysStringLen(BSTR bstr) { return SysStringByteLen(bstr); }

// ---- SAFEARRAY ----------------------------------------------------------

// cDims must be 1. Element types: VT_VARIANT, VT_BSTR, VT_DISPATCH,
// VT_UNKNOWN and the fixed-size scalars (VT_UI1, VT_I2, VT_I4, VT_R8, ...).
MX_API SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound);
MX_API SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
MX_API HRESULT SafeArrayDestroy(SAFEARRAY* psa);
MX_API HRESULT SafeArrayDestroyData(SAFEARRAY* psa);
MX_API UINT SafeArrayGetDim(SAFEARRAY* psa);
MX_API UINT SafeArrayGetElemsize(SAFEARRAY* psa);
MX_API HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt);
MX_API HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound);
MX_API HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound);
MX_API HRESULT SafeArrayLock(SAFEARRAY* psa);
MX_API HRESULT SafeArrayUnlock(SAFEARRAY* psa);
MX_API HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData);
MX_API HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);
// rgIndices points at one index. PutElement copies the value in (a BSTR or
// VARIANT is duplicated); GetElement hands back a copy the caller frees.
MX_API HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
MX_API HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
MX_API HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, LONG* rgIndices, void** ppvData);
MX_API HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut);
// Changes the element count (and lower bound) of the single dimension;
// elements past the new end are freed, new ones are zero.
MX_API HRESULT SafeArrayRedim(SAFEARRAY* psa, SAFEARRAYBOUND* psaboundNew);

// ---- VARIANT ------------------------------------------------------------

namespace mx {
// VariantClear for every type but the plain scalars: the string, safe array
// or interface the value owns is freed, a type a VARIANT cannot hold is
// refused.
MX_API HRESULT VariantClearOwned(VARIANTARG* pvarg);
}  // namespace mx

// Inline: a host makes and clears a few VARIANTs for every call it makes.
inline void VariantInit(VARIANTARG* pvarg)
{
    if (!pvarg)
        return;
    std::memset(pvarg, 0, sizeof *pvarg);
    pvarg->vt = VT_EMPTY;
}
// Frees what the value owns and leaves it VT_EMPTY; E_INVALIDARG for no
// VARIANT, DISP_E_BADVARTYPE (the value untouched) for a type a VARIANT
// cannot hold.
inline HRESULT VariantClear(VARIANTARG* pvarg)
{
    // The scalar types, which own nothing: EMPTY..DATE, ERROR, BOOL, I1..UINT.
    constexpr unsigned kScalars = 0xFFu | (1u << VT_ERROR) | (1u << VT_BOOL) | (0xFFu << VT_I1);
    if (pvarg && pvarg->vt < 32 && ((kScalars >> pvarg->vt) & 1u)) {
        VariantInit(pvarg);
        return S_OK;
    }
    return mx::VariantClearOwned(pvarg);
}
MX_API HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc);
// Copies with one level of VT_BYREF resolved.
MX_API HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc);
// Coerces pvarSrc to vt into pvargDest (which may be pvarSrc). On failure
// the destination is left as it was. Numbers and text convert in the C
// locale (doubles as text with up to 15 significant digits: "1.5",
// "1E+20"); integers round half to even, currency half away from zero;
// VT_BOOL as text is "-1"/"0", or "True"/"False" with VARIANT_ALPHABOOL;
// dates use COleDateTime's parser and default format. Overflow gives
// DISP_E_OVERFLOW, unreadable text DISP_E_TYPEMISMATCH. See
// VariantChange.cpp for the full rules.
MX_API HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt);
MX_API HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID lcid, USHORT wFlags,
                                   VARTYPE vt);

// ---- DECIMAL conversions ------------------------------------------------

MX_API HRESULT VarDecFromR8(DOUBLE dblIn, DECIMAL* pdecOut);
MX_API HRESULT VarR8FromDec(const DECIMAL* pdecIn, DOUBLE* pdblOut);
MX_API HRESULT VarDecFromI8(LONGLONG i64In, DECIMAL* pdecOut);
MX_API HRESULT VarDecFromCy(CY cyIn, DECIMAL* pdecOut);
MX_API HRESULT VarCyFromDec(const DECIMAL* pdecIn, CY* pcyOut);
// Text in the C locale: blanks, sign, digits, '.', exponent.
MX_API HRESULT VarDecFromStr(LPCOLESTR strIn, LCID lcid, ULONG dwFlags, DECIMAL* pdecOut);
MX_API HRESULT VarBstrFromDec(const DECIMAL* pdecIn, LCID lcid, ULONG dwFlags, BSTR* pbstrOut);
// -1, 0, 1 as the values compare (VARCMP_LT/EQ/GT).
MX_API HRESULT VarDecCmp(const DECIMAL* pdecLeft, const DECIMAL* pdecRight);

// ---- currency conversions ------------------------------------------------

// Rounded half away from zero to 4 places, as every stored amount is;
// DISP_E_OVERFLOW when the value is not finite or outside the CY range.
MX_API HRESULT VarCyFromR8(DOUBLE dblIn, CY* pcyOut);
MX_API HRESULT VarR8FromCy(CY cyIn, DOUBLE* pdblOut);

#define VARCMP_LT 0
#define VARCMP_EQ 1
#define VARCMP_GT 2
#define VARCMP_NULL 3

// ---- project helpers ------------------------------------------------------

namespace mx {

// vt is a type a VARIANT may hold: a value type, an array of one, or a
// reference to either.
MX_API bool IsValidVarType(VARTYPE vt);

// The 16-byte little-endian image of a Win32 VARIANT that wire and file
// formats store: vt in bytes 0-1, bytes 2-7 reserved (zero), the value in
// bytes 8-15. A DECIMAL fills all 16 bytes with vt in its reserved word.
// Pointers (BSTR, arrays, interfaces, VT_BYREF) mean nothing in the image:
// their value bytes are written as zero and the owner of the format carries
// the data that follows.
constexpr std::size_t kVariantImageSize = 16;
MX_API void WriteVariantImage(const VARIANT& v, BYTE* out16);
// Reads an image into *out, which is overwritten without being freed. A
// type whose value is a pointer comes back with a null pointer (the caller
// attaches the data). E_INVALIDARG, *out untouched, for a vt that is not a
// valid automation type or a malformed DECIMAL.
MX_API HRESULT ReadVariantImage(const BYTE* in16, VARIANT* out);

// Brace text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper-case hex).
MX_API void GuidToString(REFGUID guid, char out39[39]);
// Parses the brace text (either letter case; braces required). false on any
// deviation, leaving *out unchanged.
MX_API bool GuidFromString(const char* text, GUID* out);

}  // namespace mx

MX_API HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid);
