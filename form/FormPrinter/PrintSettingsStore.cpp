// The form printer's settings in the registry: the second build's values one
// by one, the first build's block in hexadecimal; a block text is checked
// whole before any byte of it is used.
#include "PrintSettingsStore.h"

#include <cstring>

#include "MxRegistry.h"

namespace mx::fprint {

namespace {

// The thirteen values of the second build and where each lives.
struct ModuleValue
{
    const char* name;
    // A row's get and put are plain function pointers, so its lambdas must not capture. Loading
    // and saving walk the same rows, which keeps both directions on the same names and fields.
    LONG(*get)
    (const CFormPrintSettings&, const CFormPrintPage&);
    void (*put)(CFormPrintSettings&, CFormPrintPage&, LONG);
};

// Every value travels as a LONG: flags are reduced to true or false on the way in, and the paper
// code is cut to 16 bits. The paper width and height are the page record's right and bottom.
// Fields without a row, such as bMoneyLine or nHostKind, are neither loaded nor saved here.
const ModuleValue kModuleValues[] = {
    {"orientation", [](const CFormPrintSettings& s, const CFormPrintPage&) -> LONG { return s.bPortrait; },
     [](CFormPrintSettings& s, CFormPrintPage&, LONG v) { s.bPortrait = v != 0; }},
    {"papersize", [](const CFormPrintSettings& s, const CFormPrintPage&) -> LONG { return s.nPaperSize; },
     [](CFormPrintSettings& s, CFormPrintPage&, LONG v) { s.nPaperSize = static_cast<SHORT>(v); }},
    {"PrintPageLine", [](const CFormPrintSettings& s, const CFormPrintPage&) -> LONG { return s.bPageLine; },
     [](CFormPrintSettings& s, CFormPrintPage&, LONG v) { s.bPageLine = v != 0; }},
    {"PrintSepLine", [](const CFormPrintSettings& s, const CFormPrintPage&) -> LONG { return s.bSepLine; },
     [](CFormPrintSettings& s, CFormPrintPage&, LONG v) { s.bSepLine = v != 0; }},
    {"paperwidth", [](const CFormPrintSettings&, const CFormPrintPage& p) -> LONG { return p.right; },
     [](CFormPrintSettings&, CFormPrintPage& p, LONG v) { p.right = v; }},
    {"paperheight", [](const CFormPrintSettings&, const CFormPrintPage& p) -> LONG { return p.bottom; },
     [](CFormPrintSettings&, CFormPrintPage& p, LONG v) { p.bottom = v; }},
    {"PageLineWidth", [](const CFormPrintSettings& s, const CFormPrintPage&) -> LONG { return s.nPageLineWidth; },
     [](CFormPrintSettings& s, CFormPrintPage&, LONG v) { s.nPageLineWidth = v; }},
    {"SepLineWidth", [](const CFormPrintSettings& s, const CFormPrintPage&) -> LONG { return s.nSepLineWidth; },
     [](CFormPrintSettings& s, CFormPrintPage&, LONG v) { s.nSepLineWidth = v; }},
    {"AlignLeft", [](const CFormPrintSettings& s, const CFormPrintPage&) -> LONG { return s.bAlignLeft; },
     [](CFormPrintSettings& s, CFormPrintPage&, LONG v) { s.bAlignLeft = v != 0; }},
    {"Marginleft", [](const CFormPrintSettings& s, const CFormPrintPage&) -> LONG { return s.nMarginLeft; },
     [](CFormPrintSettings& s, CFormPrintPage&, LONG v) { s.nMarginLeft = v; }},
    {"Margintop", [](const CFormPrintSettings& s, const CFormPrintPage&) -> LONG { return s.nMarginTop; },
     [](CFormPrintSettings& s, CFormPrintPage&, LONG v) { s.nMarginTop = v; }},
    {"Marginright", [](const CFormPrintSettings& s, const CFormPrintPage&) -> LONG { return s.nMarginRight; },
     [](CFormPrintSettings& s, CFormPrintPage&, LONG v) { s.nMarginRight = v; }},
    {"Marginbottom", [](const CFormPrintSettings& s, const CFormPrintPage&) -> LONG { return s.nMarginBottom; },
     [](CFormPrintSettings& s, CFormPrintPage&, LONG v) { s.nMarginBottom = v; }},
};

// The block's fields in their order, each a 4-byte little-endian word but
// the paper code (2 bytes and 2 of alignment).
struct BlockWriter
{
    // Moves on with each write and is not checked against the end, so the caller's fields must fit
    // the block.
    unsigned char* p;
    void Word(LONG v)
    {
        // Shifting an unsigned copy keeps negative values exact: -2 is written as FE FF FF FF, and
        // the reader turns it back into -2.
        const DWORD u = static_cast<DWORD>(v);
        for (int i = 0; i < 4; ++i)
            *p++ = static_cast<unsigned char>(u >> (8 * i));
    }
};

struct BlockReader
{
    // Moves on by four bytes with each Word, so the order of the calls decides which field gets
    // which bytes.
    const unsigned char* p;
    LONG Word()
    {
        DWORD u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<DWORD>(*p++) << (8 * i);
        return static_cast<LONG>(u);
    }
};

// Gives 0 to 15, or -1 for any other character. Lower case is accepted too, although
// EncodeFirstBlock writes only capitals.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

void LoadModuleSettings(CFormPrintSettings& s, CFormPrintPage& page)
{
    HKEY key = nullptr;
    // Creates the key when it is absent, so loading can also write to the registry. If it cannot
    // be opened with full access, the caller's settings stay as they were.
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, FPRINT_MODULE_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       &key, nullptr) != ERROR_SUCCESS)
        return;
    for (const ModuleValue& v : kModuleValues) {
        // The size is set anew for each value because the query overwrites it with the length it
        // found.
        DWORD type = 0, value = 0, size = sizeof value;
        // A value that is missing, of another type or not four bytes long is passed over, and its
        // field keeps what the caller put there. The caller therefore sets defaults before
        // loading.
        if (RegQueryValueEx(key, v.name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
            type == REG_DWORD && size == sizeof value)
            v.put(s, page, static_cast<LONG>(value));
    }
    RegCloseKey(key);
}

void SaveModuleSettings(const CFormPrintSettings& s, const CFormPrintPage& page)
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, FPRINT_MODULE_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       &key, nullptr) != ERROR_SUCCESS)
        return;
    for (const ModuleValue& v : kModuleValues) {
        // The cast keeps the bit pattern, so a negative LONG is stored as a large DWORD and comes
        // back unchanged when loaded.
        const DWORD value = static_cast<DWORD>(v.get(s, page));
        RegSetValueEx(key, v.name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }
    RegCloseKey(key);
}

std::string EncodeFirstBlock(const CFormPrintSettings& s, const CFormPrintPage& page)
{
    // Zeroed first, so the two alignment bytes that are skipped below always come out as 0000.
    unsigned char block[FPRINT_BLOCK_SIZE] = {};
    BlockWriter w{block};
    for (LONG v : {page.left, page.top, page.right, page.bottom})
        w.Word(v);
    for (LONG v : {page.nCurPage, page.nFirstPage, page.nLastPage})
        w.Word(v);
    // Low byte first: paper code 256 gives the bytes 00 01, and so the text 0001.
    const WORD paper = static_cast<WORD>(s.nPaperSize);
    *w.p++ = static_cast<unsigned char>(paper & 0xFF);
    *w.p++ = static_cast<unsigned char>(paper >> 8);
    w.p += 2;
    // This order is the stored format and must match the reads in DecodeFirstBlock. The fixed 1
    // stands where the reader takes nPagesAcross, and the two closing zeros are not read back.
    // With the 7 words and the 4-byte paper slot before them, these 18 words bring the block to
    // 104 bytes.
    for (LONG v : {static_cast<LONG>(s.bPortrait ? 1 : 0), static_cast<LONG>(page.nPageCount), LONG{1},
                   static_cast<LONG>(s.bPageLine), static_cast<LONG>(s.bSepLine), static_cast<LONG>(s.bMoneyLine),
                   static_cast<LONG>(s.bPreprinted), static_cast<LONG>(s.bCompanyName), s.nPageLineWidth,
                   s.nSepLineWidth, s.nMarginLeft, s.nMarginTop, s.nMarginRight, s.nMarginBottom,
                   static_cast<LONG>(s.bAlignLeft), s.nHostKind, LONG{0}, LONG{0}})
        w.Word(v);
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * FPRINT_BLOCK_SIZE);
    for (unsigned char b : block) {
        text += kHex[b >> 4];
        text += kHex[b & 0x0F];
    }
    return text;
}

bool DecodeFirstBlock(const std::string& text, CFormPrintSettings& s, CFormPrintPage& page)
{
    // The length must match exactly, which also guarantees that both digits of each pair below
    // exist.
    if (text.size() != 2 * FPRINT_BLOCK_SIZE)
        return false;
    unsigned char block[FPRINT_BLOCK_SIZE];
    for (size_t i = 0; i < FPRINT_BLOCK_SIZE; ++i) {
        const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        // Nothing has been assigned to s or page yet, so a bad digit anywhere leaves both
        // untouched.
        if (hi < 0 || lo < 0)
            return false;
        // The first digit of a pair is the high half: 1 and A give 16 + 10 = 26.
        block[i] = static_cast<unsigned char>(hi << 4 | lo);
    }
    BlockReader r{block};
    page.left = r.Word();
    page.top = r.Word();
    page.right = r.Word();
    page.bottom = r.Word();
    page.nCurPage = r.Word();
    page.nFirstPage = r.Word();
    page.nLastPage = r.Word();
    s.nPaperSize = static_cast<SHORT>(r.p[0] | r.p[1] << 8);
    // Steps over the two paper bytes just read and the two of alignment, so that the next Word
    // starts at bPortrait.
    r.p += 4;
    s.bPortrait = r.Word() != 0;
    page.nPageCount = r.Word();
    page.nPagesAcross = r.Word();
    s.bPageLine = r.Word() != 0;
    s.bSepLine = r.Word() != 0;
    s.bMoneyLine = r.Word() != 0;
    s.bPreprinted = r.Word() != 0;
    s.bCompanyName = r.Word() != 0;
    s.nPageLineWidth = r.Word();
    s.nSepLineWidth = r.Word();
    s.nMarginLeft = r.Word();
    s.nMarginTop = r.Word();
    s.nMarginRight = r.Word();
    s.nMarginBottom = r.Word();
    s.bAlignLeft = r.Word() != 0;
    s.nHostKind = r.Word();
    return true;
}

void FirstBuildDefaults(CFormPrintSettings& s, CFormPrintPage& page)
{
    // Both records are replaced whole, so anything the caller had set in them is lost.
    s = CFormPrintSettings{};
    s.nPaperSize = 256;  // DMPAPER_USER
    s.nPageLineWidth = 0;
    page = CFormPrintPage{};
}

void LoadFirstSettings(CFormPrintSettings& s, CFormPrintPage& page)
{
    HKEY key = nullptr;
    // Opened for reading only and never created: without the key, the caller's values stand.
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, FPRINT_FIRST_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    // Room for the digits, the terminator and one byte more. A longer stored value makes the query
    // fail, and nothing is loaded.
    char text[2 * FPRINT_BLOCK_SIZE + 2] = {};
    DWORD type = 0, size = sizeof text;
    const LSTATUS rc = RegQueryValueEx(key, FPRINT_FIRST_VALUE, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ)
        return;
    // Registry text may be stored without its terminator, so the search for the end is bounded by
    // both the returned size and the buffer.
    const std::string value(text, strnlen(text, size < sizeof text ? size : sizeof text));
    if (DecodeFirstBlock(value, s, page)) {
        // Both line widths are set to 0 whatever the block held, although SaveFirstSettings writes
        // them. This happens only after a good decode; otherwise the caller's widths remain.
        s.nPageLineWidth = 0;
        s.nSepLineWidth = 0;
    }
}

void SaveFirstSettings(const CFormPrintSettings& s, const CFormPrintPage& page)
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, FPRINT_FIRST_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       &key, nullptr) != ERROR_SUCCESS)
        return;
    const std::string text = EncodeFirstBlock(s, page);
    // The size counts the terminating null, as REG_SZ data requires.
    RegSetValueEx(key, FPRINT_FIRST_VALUE, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                  static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}

}  // namespace mx::fprint
