// Byte helpers and section codecs shared by the grid's stored forms: the
// property exchange's blobs, the report template's sections and the grid-data
// blob. Every parser reads into a plain record first and checks each length
// and count against the bytes left, so a refused input changes nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "GridTitleCell.h"
#include "MxExport.h"
#include "QuadrilleCtrl.h"

namespace mxgrid::store {

inline constexpr DWORD kVersion = 0x50000;
// Stored states below this version carry the older list of entries.
inline constexpr DWORD kCurrentListFrom = 0x40001;
// Largest inflated template accepted (the zlib helper's ceiling).
inline constexpr int kInflateCeiling = 64 * 1024 * 1024;

class MX_API CByteWriter
{
public:
    void Dword(DWORD v);
    void Word(WORD v);
    void Counted(std::string_view s);
    void Bytes(const void* p, size_t n);
    // Sets the dword at offset at to the bytes after it.
    void PatchLength(size_t at);
    std::string& Out() { return m_out; }

private:
    std::string m_out;
};

class MX_API CByteReader
{
public:
    CByteReader(const BYTE* p, size_t n) : m_p(p), m_n(n) {}
    bool Dword(DWORD* v);
    bool Word(WORD* v);
    bool Counted(std::string* s);
    bool Bytes(size_t n, const BYTE** p);
    size_t Left() const { return m_n - m_at; }
    size_t Pos() const { return m_at; }

private:
    const BYTE* m_p;
    size_t m_n;
    size_t m_at = 0;
};

// The properties section ("DBInfo"): the binding settings and the ask-
// password switch; the login only when the save-login switch is on.
struct PropertiesSection
{
    bool bEmpty = true;  // n = 0: changes nothing
    CQuadrilleCtrl::DbSettings db;
    DWORD dwAskPwd = 0;
};
MX_API std::string WritePropertiesSection(const CQuadrilleCtrl& grid);
MX_API bool ParsePropertiesSection(std::string_view bytes, PropertiesSection& out);
MX_API void ApplyPropertiesSection(CQuadrilleCtrl& grid, const PropertiesSection& s);

// The page-cells section ("PageHeadFoot").
struct PageCellsSection
{
    bool bApply = false;  // n = 0 or another version: nothing changes
    std::vector<GridTitleCell> head;
    std::vector<GridTitleCell> foot;
};
MX_API std::string WritePageCellsSection(const CQuadrilleCtrl& grid);
MX_API bool ParsePageCellsSection(std::string_view bytes, PageCellsSection& out);
MX_API void ApplyPageCellsSection(CQuadrilleCtrl& grid, const PageCellsSection& s);

// The print section of a template.
struct PrintSection
{
    bool bEmpty = true;
    DWORD values[15] = {};
};
MX_API std::string WritePrintSection(const CQuadrilleCtrl& grid);
MX_API bool ParsePrintSection(std::string_view bytes, PrintSection& out);
MX_API void ApplyPrintSection(CQuadrilleCtrl& grid, const PrintSection& s);

// The grid-data blob, current or older form.
struct GridDataBlob
{
    DWORD R = 0, K = 0;
    bool bCurrent = true;
    struct Column
    {
        LONG nWidth;
        SHORT nType;
        DWORD dwFlags;
        std::string dateFormat, currencyMark;
    };
    std::vector<Column> columns;
    bool bCells = false;
    std::vector<std::string> cells;  // R x K texts, row after row
};
// The grid writes and applies it itself (GetGridData, SetGridData).
MX_API bool ParseGridDataBlob(std::string_view bytes, GridDataBlob& out);

// The saved login of the properties section: the user name's reversible
// scramble, and the password sealed for this user (libsodium secretbox
// under the per-user key), with the scrambled form read as a fallback.
MX_API std::string ScrambleSavedLogin(std::string_view text);
MX_API std::string UnscrambleSavedLogin(std::string_view stored);
MX_API std::string SealSavedPassword(std::string_view password);
MX_API std::string OpenSavedPassword(std::string_view stored);

// Wipes a text's bytes before it is dropped.
MX_API void WipeText(std::string& s);
MX_API void WipeText(CString& s);

}  // namespace mxgrid::store
