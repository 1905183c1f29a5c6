// Spreadsheet number formats: "General", digit placeholders 0 # ?, grouping
// and scaling commas, percent, exponents, fractions, sections split by ";",
// colours such as [Red], literal and quoted texts, padding "_", fill "*" and
// the text placeholder "@". Format strings are in the system code page.
#pragma once

#include <string>
#include <string_view>

#include "SheetValue.h"

// What a cell shows: the text, its colour when the format names one, and the
// position of a fill character that the painter repeats to the cell's width.
struct MX_API CSheetFormatted
{
    std::string text;
    bool bHasColor = false;
    DWORD color = 0;       // 0x00BBGGRR
    int nFillPos = -1;     // byte offset of the fill character in text, or -1
    std::string fillChar;  // one character (possibly multi-byte)
};

// Formats a value; an empty format means General. Text values pass through
// a text section ("@") when the format has one, else they show unchanged.
MX_API CSheetFormatted SheetFormatValue(const CSheetValue& v, std::string_view format);
// Convenience: the plain text only.
MX_API std::string SheetFormatText(const CSheetValue& v, std::string_view format);
// Number of digits after the decimal point of the first section (0 for
// General or formats without a point); printing reads decimals from it.
MX_API int SheetFormatDecimals(std::string_view format);
