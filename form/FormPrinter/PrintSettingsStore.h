// Where the form printer keeps its settings between objects: the second
// build's thirteen values under "SOFTWARE\Corvenda\PrintModule", the first
// build's 104-byte block as 208 hexadecimal digits in "Print Settings" under
// "SOFTWARE\Corvenda\MxErp".
#pragma once

#include <string>

#include "PrintLayout.h"

// The page record of the engine: the page area (left and top 0) and the
// page numbers of the last layout.
struct CFormPrintPage
{
    LONG left = 0, top = 0, right = 2100, bottom = 2970;
    int nCurPage = 1, nFirstPage = 1, nLastPage = 1;
    int nPageCount = 1, nPagesAcross = 1;
};

#define FPRINT_MODULE_KEY "SOFTWARE\\Corvenda\\PrintModule"
#define FPRINT_FIRST_KEY "SOFTWARE\\Corvenda\\MxErp"
#define FPRINT_FIRST_VALUE "Print Settings"
#define FPRINT_BLOCK_SIZE 104

namespace mx::fprint {

// Second build: each value read as a 4-byte REG_DWORD; a missing or
// unreadable one keeps what the settings hold. Nothing when the key cannot
// be opened.
MX_API void LoadModuleSettings(CFormPrintSettings& s, CFormPrintPage& page);
MX_API void SaveModuleSettings(const CFormPrintSettings& s, const CFormPrintPage& page);

// First build: the block and its text. Decode takes exactly 208 digits of
// either case and nothing else; anything else leaves both records alone and
// answers false.
MX_API std::string EncodeFirstBlock(const CFormPrintSettings& s, const CFormPrintPage& page);
MX_API bool DecodeFirstBlock(const std::string& text, CFormPrintSettings& s, CFormPrintPage& page);
// The defaults of the first build (paper 256, binding margin 0).
MX_API void FirstBuildDefaults(CFormPrintSettings& s, CFormPrintPage& page);
// Reads the value (the key is not created) and, when it is taken, clears the
// binding margin width and the spacing; writes it, creating the key.
MX_API void LoadFirstSettings(CFormPrintSettings& s, CFormPrintPage& page);
MX_API void SaveFirstSettings(const CFormPrintSettings& s, const CFormPrintPage& page);

}  // namespace mx::fprint
