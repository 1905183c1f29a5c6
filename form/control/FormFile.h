// The byte formats of a whole form over memory blocks: the form stream, the
// form image with its 36-byte prefix, the zlib-packed image of .tbl files,
// memory blocks and the "FormData" blob, the designer's snapshot stream, the
// cell drag payload and the fixed 108-byte records of CreateNewPage2. Every
// reader builds the whole form apart from the control and checks each
// length and count against the bytes left, so a broken input changes nothing.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CString.h"
#include "FormArchive.h"
#include "MxExport.h"
#include "MxWinGdi.h"
#include "MxWinTypes.h"
#include "PictureData.h"

class CTableCell;
class CTableCtrl;

// The form-level settings the form stream and the snapshot stream carry.
struct MX_API CFormSettings
{
    BOOL bForbidEdit = FALSE;
    BOOL bReadOnly = FALSE;
    BOOL bExecScript = TRUE;
    DWORD dwFormOptions = 0;
    COLORREF clrBack = 0xFFFFFF;
    LONG nPrintOffsetX = 0;
    LONG nPrintOffsetY = 0;
    float fPrintRatioX = 1.0f;
    float fPrintRatioY = 1.0f;
    CString strDatabaseName;
    WORD wMetricX = 0;
    WORD wMetricY = 0;
    BOOL bCompressBackground = FALSE;
    CPictureData background;
    DWORD dwMapFlags = 0;
    std::map<CString, CString> formCode;
    std::map<CString, CString> variables;
};

// A form read apart from any control: its settings, its cells in list order
// (owned here until the control takes them) and the image prefix read.
struct MX_API CFormContent
{
    CFormSettings settings;
    std::vector<std::unique_ptr<CTableCell>> cells;
    BYTE prefix[34] = {};
    BOOL bHasPrefix = FALSE;
    DWORD dwVersion = 0;  // the stream version read
};

// How a read ended.
enum class FormReadResult {
    ok,
    badHeader,       // not "CorvTable\0" or not the magic: refused silently
    unknownVersion,  // "不能辨别的文件版本号！"
    broken,          // cut short, a count past the end, an unknown kind, ...
    emptyImage,      // no bytes, or the first 512 bytes all zero
    badPacking,      // not a zlib stream, or inflating past the ceiling
    outOfMemory
};

// The magic, the header text and the sizes of the formats.
constexpr DWORD FORM_MAGIC = 0xEDEDEDED;
constexpr std::size_t FORM_PREFIX_BYTES = 36;
constexpr std::size_t FORM_HEADER_BYTES = 10;  // "CorvTable" and a zero byte
constexpr std::size_t FORM_PAGE_RECORD_BYTES = 108;
constexpr LONG FORM_PAGE_VERSION = 0x20000;
constexpr short FORM_PAGE_REFUSED = 4097;
// Inflated images and network bodies are refused beyond this size.
constexpr int FORM_MAX_BYTES = 64 * 1024 * 1024;
// The clipboard and drag format of one cell.
#define FORM_CLIPFORMAT_NAME "MxFormCaseData"

// True when the bytes start with "CorvTable\0" (a bare, unpacked stream).
MX_API bool IsBareFormStream(const BYTE* p, std::size_t n);

// ---- the form stream (version 2.6 written; 2.0 to 2.6 read) ----
MX_API void WriteFormStream(CFormArchive& ar, const CFormSettings& settings, const std::vector<CTableCell*>& cells);
// pCtrl only becomes the cells' owner; nothing of it changes. Cells keep the
// ids stored with them (the caller renumbers a loaded form).
MX_API FormReadResult ReadFormStream(const BYTE* p, std::size_t n, CTableCtrl* pCtrl, CFormContent& out,
                                     CString* pError = nullptr);

// ---- the cell list inside both streams ----
MX_API void WriteCellList(CFormArchive& ar, const std::vector<CTableCell*>& cells);
// Throws CFormArchiveException by pointer on a broken list.
MX_API void ReadCellList(CFormArchive& ar, CTableCtrl* pCtrl, std::vector<std::unique_ptr<CTableCell>>& cells);

// ---- the form image: prefix (32 kept bytes, a kept word, a check word) and the stream ----
MX_API std::string WriteFormImage(const BYTE prefix[34], const CFormSettings& settings,
                                  const std::vector<CTableCell*>& cells);
MX_API FormReadResult ReadFormImage(const BYTE* p, std::size_t n, CTableCtrl* pCtrl, CFormContent& out,
                                    CString* pError = nullptr);
// The check word of an image: the two's complement of the 16-bit sum of its
// first min(n, 512) bytes taken with the word zero.
MX_API WORD FormImageCheckWord(const BYTE* p, std::size_t n);

// ---- packing (zlib at level 6; inflating stops at FORM_MAX_BYTES) ----
MX_API bool PackFormBytes(const std::string& image, std::string& packed);
MX_API FormReadResult UnpackFormBytes(const BYTE* p, std::size_t n, std::string& image);
// The data of a .tbl file, a memory block or a URL: a bare stream is read as
// it is, anything else is inflated and read as an image.
MX_API FormReadResult ReadFormData(const BYTE* p, std::size_t n, CTableCtrl* pCtrl, CFormContent& out,
                                   CString* pError = nullptr);

// ---- the "FormData" blob: DWORD n and n packed bytes; empty for a form without cells ----
MX_API std::string WrapFormBlob(const std::string& packed);
// FALSE when the DWORD or its bytes pass the end; an empty blob gives an
// empty packed text.
MX_API BOOL UnwrapFormBlob(const BYTE* p, std::size_t n, std::string& packed);

// ---- the snapshot stream of the designer's undo and redo ----
MX_API std::string WriteSnapshotStream(const CFormSettings& settings, const std::vector<CTableCell*>& cells);
// Cells keep their stored ids, so undo records naming cells by id stay valid.
MX_API FormReadResult ReadSnapshotStream(const BYTE* p, std::size_t n, CTableCtrl* pCtrl, CFormContent& out,
                                         CString* pError = nullptr);

// ---- the drag payload: BYTE kind, DWORD drag token, the cell record (2.6) ----
MX_API std::string WriteDragPayload(CTableCell& cell, DWORD dwToken);
// nullptr for a short or broken payload; *pdwToken gets the token.
MX_API std::unique_ptr<CTableCell> ReadDragPayload(const BYTE* p, std::size_t n, CTableCtrl* pCtrl, DWORD* pdwToken);
// A token for one drag of pCell, never an address; the source recognises it
// while the drag runs. FindDragSource answers the cell of a live token of
// this process, or nullptr; EndDragToken forgets it.
MX_API DWORD BeginDragToken(CTableCell* pCell);
MX_API CTableCell* FindDragSource(DWORD dwToken);
MX_API void EndDragToken(DWORD dwToken);

// ---- the records of CreateNewPage2: lSize / 108 records of 108 bytes ----
// 0 with the edit cells (ids from pCtrl's counter, names "Case%d"), or
// FORM_PAGE_REFUSED for a wrong version, a size that is not a multiple of
// 108, a negative size or cells that do not tile a rectangle.
MX_API short ReadPageRecords(const BYTE* p, LONG lSize, LONG lVersion, CTableCtrl* pCtrl,
                             std::vector<std::unique_ptr<CTableCell>>& cells);
// True when the cells tile their bounding rectangle: no inverted rectangle
// and the areas sum to the bounding area.
MX_API bool CellsTileRectangle(const std::vector<std::unique_ptr<CTableCell>>& cells);
