// The three property exchanges: binary stream by position, property bag by
// name, and reset to defaults; and the PX_ functions over them.
#include <cstring>

#include "ComInt.h"
#include "MxPropExchange.h"
#include "OleVariant.h"

namespace {

// Carries property values between variables and a stream, a bag or a set of defaults. Each PX_
// function reduces its typed reference to a VARTYPE and an untyped pointer and hands both to the
// exchange it was given. In the stream and bag exchanges m_bLoading picks the direction, so one
// sequence of PX_ calls serves both saving and loading. The stream stores no names or types, so
// loading must ask for the same properties in the same order as saving did. Blobs are global
// memory blocks that begin with a four-byte count, and a variable's old block is freed when a new
// one replaces it.
void CopyDefault(VARTYPE vt, void* pv, const void* pvDefault)
{
    // Without a default the variable keeps its present value, which is what the PX_ overloads with
    // no default argument rely on.
    if (!pvDefault)
        return;
    switch (vt) {
    // The VARTYPE names the C++ type behind the pointer, not the automation one: VT_BOOL means a
    // BOOL rather than a VARIANT_BOOL, and VT_BSTR means a CString.
    case VT_BOOL: *static_cast<BOOL*>(pv) = *static_cast<const BOOL*>(pvDefault); break;
    case VT_I2: *static_cast<short*>(pv) = *static_cast<const short*>(pvDefault); break;
    case VT_I4: *static_cast<LONG*>(pv) = *static_cast<const LONG*>(pvDefault); break;
    case VT_UI4: *static_cast<ULONG*>(pv) = *static_cast<const ULONG*>(pvDefault); break;
    case VT_R4: *static_cast<float*>(pv) = *static_cast<const float*>(pvDefault); break;
    case VT_R8: *static_cast<double*>(pv) = *static_cast<const double*>(pvDefault); break;
    case VT_BSTR: *static_cast<CString*>(pv) = *static_cast<const CString*>(pvDefault); break;
    default: break;
    }
}

// Fixed size in the stream, 0 for a counted string, -1 for a type the
// exchange does not carry.
int StreamSize(VARTYPE vt)
{
    switch (vt) {
    case VT_BOOL: return 1;
    case VT_I2: return 2;
    case VT_I4:
    case VT_UI4:
    case VT_R4: return 4;
    case VT_R8: return 8;
    // Zero has to stay distinct from -1, since callers reject a type by testing for a negative
    // size.
    case VT_BSTR: return 0;
    default: return -1;
    }
}

using mx::com::GetLE;
using mx::com::PutLE;

// The bytes of a blob block, or false when the block is smaller than its
// own count says.
bool BlobBytes(HGLOBAL h, std::vector<BYTE>* out)
{
    out->clear();
    // No block counts as an empty blob, so saving a null handle succeeds with zero bytes.
    if (!h)
        return true;
    SIZE_T size = GlobalSize(h);
    auto* p = static_cast<const BYTE*>(GlobalLock(h));
    if (!p)
        return false;
    bool ok = size >= 4;
    if (ok) {
        ULONGLONG count = GetLE(p, 4);
        // The size test above keeps size - 4 from wrapping. A 10-byte block may claim up to 6
        // bytes; a smaller count is fine, as the allocation may be larger than what was asked for.
        ok = count <= size - 4;
        if (ok)
            out->assign(p + 4, p + 4 + count);
    }
    GlobalUnlock(h);
    return ok;
}

// A new block holding the count and bytes; nullptr for none.
HGLOBAL MakeBlob(const BYTE* data, std::size_t n)
{
    // An empty blob is represented by a null handle. The upper limit keeps the count plus its four
    // bytes within 32 bits; five data bytes need a block of nine.
    if (n == 0 || n > 0xFFFFFFFFu - 4)
        return nullptr;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n + 4);
    if (!h)
        return nullptr;
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    PutLE(p, n, 4);
    std::memcpy(p + 4, data, n);
    GlobalUnlock(h);
    return h;
}

void ReplaceBlob(HGLOBAL* phBlob, HGLOBAL fresh)
{
    // Storing the handle that is already there must not free it.
    if (*phBlob && *phBlob != fresh)
        GlobalFree(*phBlob);
    *phBlob = fresh;
}

}  // namespace

namespace mx {

HGLOBAL CopyBlob(HGLOBAL hBlob)
{
    std::vector<BYTE> bytes;
    if (!hBlob || !BlobBytes(hBlob, &bytes))
        return nullptr;
    // Only the counted bytes are copied, and the caller owns the new block. Giving out copies lets
    // a default be used again after the property's own block is freed.
    return MakeBlob(bytes.data(), bytes.size());
}

// ---- stream ----------------------------------------------------------------

bool CStreamPropExchange::Read(void* p, std::size_t n)
{
    // The failure is sticky: once a read falls short, positions after it mean nothing, so later
    // reads fail too and their properties take defaults. m_pos stays within the data, so the
    // subtraction cannot wrap.
    if (m_bFailed || !m_pData || n > m_pData->size() - m_pos) {
        m_bFailed = true;
        return false;
    }
    std::memcpy(p, m_pData->data() + m_pos, n);
    m_pos += n;
    return true;
}

void CStreamPropExchange::Write(const void* p, std::size_t n)
{
    const BYTE* b = static_cast<const BYTE*>(p);
    // Saving appends at the end and does not use m_pos.
    m_pData->insert(m_pData->end(), b, b + n);
}

BOOL CStreamPropExchange::ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL)
{
    BYTE b[4];
    if (!m_bLoading) {
        PutLE(b, dwVersionDefault, 4);
        Write(b, 4);
        dwVersionLoaded = m_dwVersion = dwVersionDefault;
        return TRUE;
    }
    if (!Read(b, 4)) {
        // With no version to read, the default version is assumed, and the failed read has already
        // marked the stream as failed.
        dwVersionLoaded = m_dwVersion = dwVersionDefault;
        return FALSE;
    }
    dwVersionLoaded = m_dwVersion = static_cast<DWORD>(GetLE(b, 4));
    return TRUE;
}

BOOL CStreamPropExchange::ExchangeProp(LPCTSTR, VARTYPE vtProp, void* pvProp, const void* pvDefault)
{
    int size = StreamSize(vtProp);
    // Refused before any byte is read or written, so an unsupported type does not shift the
    // properties after it.
    if (size < 0 || !pvProp)
        return FALSE;
    BYTE b[8] = {};
    if (!m_bLoading) {
        switch (vtProp) {
        // A BOOL shrinks to one byte, with every non-zero value stored as 1.
        case VT_BOOL: b[0] = *static_cast<BOOL*>(pvProp) ? 1 : 0; break;
        case VT_I2: PutLE(b, static_cast<USHORT>(*static_cast<short*>(pvProp)), 2); break;
        case VT_I4:
        case VT_UI4:
        case VT_R4:
            // The raw four bytes are copied, so a float travels as its bit pattern and is not
            // rounded to an integer.
            std::memcpy(b, pvProp, 4);
            PutLE(b, GetLE(b, 4), 4);
            break;
        case VT_R8:
            std::memcpy(b, pvProp, 8);
            PutLE(b, GetLE(b, 8), 8);
            break;
        case VT_BSTR: {
            const CString& s = *static_cast<CString*>(pvProp);
            std::size_t n = static_cast<std::size_t>(s.GetLength());
            BYTE len[7];
            int k;
            // The length prefix grows with the text: 10 is the byte 0A, 300 is FF 2C 01, and 70000
            // is FF FF FF 70 11 01 00. A length of 0xFFFE also takes the long form, because the
            // loader treats that two-byte value as a marker.
            if (n < 0xFF) {
                len[0] = static_cast<BYTE>(n);
                k = 1;
            } else if (n < 0xFFFE) {
                len[0] = 0xFF;
                PutLE(len + 1, n, 2);
                k = 3;
            } else {
                len[0] = 0xFF;
                PutLE(len + 1, 0xFFFF, 2);
                PutLE(len + 3, n, 4);
                k = 7;
            }
            Write(len, k);
            Write(s.GetString(), n);
            return TRUE;
        }
        default: break;
        }
        Write(b, size);
        return TRUE;
    }
    if (vtProp == VT_BSTR) {
        BYTE first;
        ULONGLONG n = 0;
        bool ok = Read(&first, 1);
        if (ok && first < 0xFF) {
            n = first;
        } else if (ok) {
            BYTE w[2];
            ok = Read(w, 2);
            n = GetLE(w, 2);
            if (ok && n == 0xFFFF) {
                BYTE d[4];
                ok = Read(d, 4);
                n = GetLE(d, 4);
            } else if (n == 0xFFFE) {
                ok = false;  // the wide-text marker: not a text of this system
                // Set by hand because the reads themselves succeeded, yet the text's extent is
                // unknown and the next property cannot be located.
                m_bFailed = true;
            }
        }
        std::string text;
        // The count is compared with the bytes left before anything is allocated, so a damaged
        // length cannot cause a huge allocation or a read past the end.
        if (ok && n <= m_pData->size() - m_pos) {
            text.assign(reinterpret_cast<const char*>(m_pData->data() + m_pos), n);
            m_pos += n;
        } else {
            ok = false;
            m_bFailed = true;
        }
        if (!ok) {
            CopyDefault(vtProp, pvProp, pvDefault);
            return FALSE;
        }
        *static_cast<CString*>(pvProp) = CString(text);
        return TRUE;
    }
    if (!Read(b, size)) {
        CopyDefault(vtProp, pvProp, pvDefault);
        return FALSE;
    }
    ULONGLONG v = GetLE(b, size);
    switch (vtProp) {
    case VT_BOOL: *static_cast<BOOL*>(pvProp) = b[0] != 0; break;
    case VT_I2: *static_cast<short*>(pvProp) = static_cast<short>(v); break;
    case VT_I4: *static_cast<LONG*>(pvProp) = static_cast<LONG>(v); break;
    case VT_UI4: *static_cast<ULONG*>(pvProp) = static_cast<ULONG>(v); break;
    case VT_R4: {
        DWORD bits = static_cast<DWORD>(v);
        // Copying the bits restores the number: 0x3F800000 becomes 1.0, whereas a cast would give
        // 1065353216.0.
        std::memcpy(pvProp, &bits, 4);
        break;
    }
    case VT_R8: std::memcpy(pvProp, &v, 8); break;
    default: break;
    }
    return TRUE;
}

BOOL CStreamPropExchange::ExchangeBlobProp(LPCTSTR, HGLOBAL* phBlob, HGLOBAL hBlobDefault)
{
    if (!phBlob)
        return FALSE;
    BYTE b[4];
    if (!m_bLoading) {
        std::vector<BYTE> bytes;
        // A block whose count exceeds its size is refused before anything is written, so the
        // stream gets no partial entry.
        if (!BlobBytes(*phBlob, &bytes))
            return FALSE;
        PutLE(b, bytes.size(), 4);
        Write(b, 4);
        Write(bytes.data(), bytes.size());
        return TRUE;
    }
    ULONGLONG n = 0;
    bool ok = Read(b, 4);
    if (ok) {
        n = GetLE(b, 4);
        ok = n <= m_pData->size() - m_pos;
        // The count was read but its data is not all there. Marking the failure stops later
        // properties from being read out of the middle of this blob.
        m_bFailed = m_bFailed || !ok;
    }
    if (!ok) {
        ReplaceBlob(phBlob, CopyBlob(hBlobDefault));
        return FALSE;
    }
    // The new block is built before the old one is freed. A stored count of 0 leaves a null handle
    // and still returns TRUE.
    ReplaceBlob(phBlob, MakeBlob(m_pData->data() + m_pos, n));
    m_pos += n;
    return TRUE;
}

// ---- property bag ------------------------------------------------------------

BOOL CBagPropExchange::ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL)
{
    if (!m_bLoading) {
        COleVariant v;
        v.vt = VT_UI4;
        v.ulVal = dwVersionDefault;
        dwVersionLoaded = m_dwVersion = dwVersionDefault;
        // The version shares the bag with the properties, so a property named "_Version" would
        // collide with it.
        return SUCCEEDED(m_pBag->Write("_Version", v));
    }
    COleVariant v;
    if (FAILED(m_pBag->Read("_Version", &v, VT_UI4))) {
        dwVersionLoaded = m_dwVersion = dwVersionDefault;
        return FALSE;
    }
    dwVersionLoaded = m_dwVersion = v.ulVal;
    return TRUE;
}

BOOL CBagPropExchange::ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault)
{
    if (StreamSize(vtProp) < 0 || !pvProp)
        return FALSE;
    COleVariant v;
    if (!m_bLoading) {
        switch (vtProp) {
        // Reduced to 0 or 1 before narrowing to short; a BOOL of 0x10000 would otherwise lose its
        // set bit and be saved as false.
        case VT_BOOL: v = COleVariant(short(*static_cast<BOOL*>(pvProp) ? 1 : 0), VT_BOOL); break;
        case VT_I2: v = *static_cast<short*>(pvProp); break;
        case VT_I4: v = *static_cast<LONG*>(pvProp); break;
        case VT_UI4:
            v.vt = VT_UI4;
            v.ulVal = *static_cast<ULONG*>(pvProp);
            break;
        case VT_R4: v = *static_cast<float*>(pvProp); break;
        case VT_R8: v = *static_cast<double*>(pvProp); break;
        case VT_BSTR: v = *static_cast<CString*>(pvProp); break;
        default: break;
        }
        return SUCCEEDED(m_pBag->Write(pszPropName, v));
    }
    // The wanted type goes along with the name, and the switch below reads that union member
    // without checking vt. Unlike in the stream, a failure here affects this property alone.
    if (FAILED(m_pBag->Read(pszPropName, &v, vtProp))) {
        CopyDefault(vtProp, pvProp, pvDefault);
        return FALSE;
    }
    switch (vtProp) {
    case VT_BOOL: *static_cast<BOOL*>(pvProp) = v.boolVal != VARIANT_FALSE; break;
    case VT_I2: *static_cast<short*>(pvProp) = v.iVal; break;
    case VT_I4: *static_cast<LONG*>(pvProp) = v.lVal; break;
    case VT_UI4: *static_cast<ULONG*>(pvProp) = v.ulVal; break;
    case VT_R4: *static_cast<float*>(pvProp) = v.fltVal; break;
    case VT_R8: *static_cast<double*>(pvProp) = v.dblVal; break;
    // The byte length bounds the copy, so embedded NULs reach the std::string; a null BSTR gives
    // empty text.
    case VT_BSTR:
        *static_cast<CString*>(pvProp) = CString(std::string(v.bstrVal ? v.bstrVal : "", SysStringByteLen(v.bstrVal)));
        break;
    default: break;
    }
    return TRUE;
}

BOOL CBagPropExchange::ExchangeBlobProp(LPCTSTR pszPropName, HGLOBAL* phBlob, HGLOBAL hBlobDefault)
{
    if (!phBlob)
        return FALSE;
    if (!m_bLoading) {
        std::vector<BYTE> bytes;
        if (!BlobBytes(*phBlob, &bytes))
            return FALSE;
        // The array holds only the data, since it knows its own length; the four-byte count is put
        // back on loading.
        COleVariant v(bytes.data(), static_cast<UINT>(bytes.size()));
        return SUCCEEDED(m_pBag->Write(pszPropName, v));
    }
    COleVariant v;
    // No type is requested here, so the value must be checked to be a byte array before parray is
    // looked at.
    if (FAILED(m_pBag->Read(pszPropName, &v)) || v.vt != (VT_ARRAY | VT_UI1) || !v.parray) {
        ReplaceBlob(phBlob, CopyBlob(hBlobDefault));
        return FALSE;
    }
    // MakeBlob copies out of the array while v still owns it. Only the first dimension's element
    // count is used.
    ReplaceBlob(phBlob, MakeBlob(static_cast<const BYTE*>(v.parray->pvData), v.parray->rgsabound[0].cElements));
    return TRUE;
}

// ---- reset --------------------------------------------------------------------

BOOL CResetPropExchange::ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL)
{
    dwVersionLoaded = m_dwVersion = dwVersionDefault;
    return TRUE;
}

BOOL CResetPropExchange::ExchangeProp(LPCTSTR, VARTYPE vtProp, void* pvProp, const void* pvDefault)
{
    // TRUE from a reset means the type is supported; with no default the value has still not
    // changed.
    if (StreamSize(vtProp) < 0 || !pvProp)
        return FALSE;
    CopyDefault(vtProp, pvProp, pvDefault);
    return TRUE;
}

BOOL CResetPropExchange::ExchangeBlobProp(LPCTSTR, HGLOBAL* phBlob, HGLOBAL hBlobDefault)
{
    if (!phBlob)
        return FALSE;
    // The property gets its own copy, so the block passed as default remains the caller's.
    ReplaceBlob(phBlob, CopyBlob(hBlobDefault));
    return TRUE;
}

}  // namespace mx

// ---- PX_ functions --------------------------------------------------------------

#define MX_PX_PAIR(Name, Type, Vt)                                                          \
    BOOL PX_##Name(CPropExchange* pPX, LPCTSTR pszPropName, Type& value)                    \
    {                                                                                       \
        return pPX->ExchangeProp(pszPropName, Vt, &value);                                  \
    }                                                                                       \
    BOOL PX_##Name(CPropExchange* pPX, LPCTSTR pszPropName, Type& value, Type defaultValue) \
    {                                                                                       \
        return pPX->ExchangeProp(pszPropName, Vt, &value, &defaultValue);                   \
    }

// Each row makes two overloads, with and without a default. The C++ type must be the one
// CopyDefault and the exchanges cast to for that VARTYPE, because the void pointer hides a
// mismatch from the compiler.
MX_PX_PAIR(Bool, BOOL, VT_BOOL)
MX_PX_PAIR(Short, short, VT_I2)
MX_PX_PAIR(Long, LONG, VT_I4)
MX_PX_PAIR(ULong, ULONG, VT_UI4)
MX_PX_PAIR(Color, OLE_COLOR, VT_COLOR)
MX_PX_PAIR(Float, float, VT_R4)
MX_PX_PAIR(Double, double, VT_R8)

BOOL PX_String(CPropExchange* pPX, LPCTSTR pszPropName, CString& strValue)
{
    // With no default, a failed load leaves strValue as it was.
    return pPX->ExchangeProp(pszPropName, VT_BSTR, &strValue);
}

BOOL PX_String(CPropExchange* pPX, LPCTSTR pszPropName, CString& strValue, const CString& strDefault)
{
    return pPX->ExchangeProp(pszPropName, VT_BSTR, &strValue, &strDefault);
}

BOOL PX_Blob(CPropExchange* pPX, LPCTSTR pszPropName, HGLOBAL& hBlob, HGLOBAL hBlobDefault)
{
    // hBlob must be null or a valid block on entry, because loading or resetting frees it; other
    // copies of the old handle are invalid afterwards.
    return pPX->ExchangeBlobProp(pszPropName, &hBlob, hBlobDefault);
}
