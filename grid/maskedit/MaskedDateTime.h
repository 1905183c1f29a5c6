// Reading a date and time typed under a mask: the conversion the grid uses
// for date cells as numbers and the masked editor uses for committed input.
#pragma once

#include "CString.h"
#include "MxExport.h"

// Kinds of masked date/time input.
enum : int {
    MASKKIND_DATE = 3,
    MASKKIND_TIME = 4,
    MASKKIND_DATETIME = 5,
};

// The date (days since 1899-12-30, the time as the fraction) that pText
// gives under strMask of nKind; 0 when the text, the mask or the fields
// cannot be read. pReference marks unfilled positions (byte 255) for the
// date and time kinds.
MX_API double ParseMaskedDateTime(const CString* pText, CString strMask, const CString* pReference, int nKind);

// TRUE when strMask can be read for nKind: D, M, H, T and S at most once and
// the Y letters side by side (an M right after an F is the marker's).
MX_API BOOL IsUsableDateTimeMask(const CString& strMask, int nKind);
