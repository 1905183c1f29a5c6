// GUIDs and their brace text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#include <cstdio>

#include "MxFormat.h"
#include "OleAuto.h"

// Holds three well-known ids and converts between the GUID structure and its 38-character brace
// text. Parsing checks the frame of braces and dashes first, then has ReadHex turn each hex group
// into a number. CLSIDFromString wraps that parser and turns its yes or no into an HRESULT.
const GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

// Reads 2*nBytes hex digits at p into *out; false on a non-hex character.
bool ReadHex(const char* p, int nBytes, ULONGLONG* out)
{
    ULONGLONG v = 0;
    for (int i = 0; i < 2 * nBytes; ++i) {
        int h = mx::HexDigitValue(p[i]);
        if (h < 0)
            return false;
        // Earlier digits move up four bits, so the first digit ends highest: "C0" gives 0xC, then
        // 0xC0.
        v = (v << 4) | static_cast<ULONGLONG>(h);
    }
    *out = v;
    return true;
}

}  // namespace

namespace mx {

void GuidToString(REFGUID g, char out39[39])
{
    // The 39 bytes are 38 characters and the terminator. Data4 is split two and six, so
    // IID_IDispatch prints as {00020400-0000-0000-C000-000000000046}.
    std::snprintf(out39, 39, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                  g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                  g.Data4[7]);
}

bool GuidFromString(const char* text, GUID* out)
{
    if (!text || !out)
        return false;
    // Fixed layout: {8-4-4-4-12}, 38 characters.
    for (int i = 0; i < 38; ++i)
        if (text[i] == 0)
            return false;
    if (text[38] != 0 || text[0] != '{' || text[37] != '}' || text[9] != '-' || text[14] != '-' ||
        text[19] != '-' || text[24] != '-')
        return false;
    // Parsed into a local first, so a bad digit late in the text leaves *out untouched.
    GUID g;
    ULONGLONG v;
    if (!ReadHex(text + 1, 4, &v))
        return false;
    g.Data1 = static_cast<DWORD>(v);
    if (!ReadHex(text + 10, 2, &v))
        return false;
    g.Data2 = static_cast<WORD>(v);
    if (!ReadHex(text + 15, 2, &v))
        return false;
    g.Data3 = static_cast<WORD>(v);
    // Offsets of the digit pairs for Data4; the step from 22 to 25 skips the dash at 24.
    static const int kPos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!ReadHex(text + kPos[i], 1, &v))
            return false;
        g.Data4[i] = static_cast<BYTE>(v);
    }
    *out = g;
    return true;
}

}  // namespace mx

HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid)
{
    if (!pclsid)
        return E_POINTER;
    // A null text is reported as CO_E_CLASSSTRING, like a malformed one.
    return mx::GuidFromString(lpsz, pclsid) ? S_OK : CO_E_CLASSSTRING;
}
