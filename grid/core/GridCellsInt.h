// Storage helpers of the cell array: cell texts are heap copies owned by the
// grid (unless the array is the host's), column records own their two format
// texts, and BLOB and PIC cells hold a host handle that is never freed.
#pragma once

#include <cstddef>

#include "QuadrilleCtrl.h"

namespace gridcells {

// A zeroed array of n cell entries; nullptr for n = 0.
LPSTR* AllocCells(std::size_t n);
// A heap copy of psz (nullptr for nullptr), freed with FreeText.
LPSTR DupText(LPCSTR psz);
void FreeText(LPSTR psz);
void FreeFieldTexts(GridField& field);
void SetFieldText(char*& pszField, LPCSTR pszValue);
// Handles of BLOB and PIC cells travel in the entry as their number.
inline HGLOBAL EntryHandle(LPSTR entry) { return reinterpret_cast<HGLOBAL>(entry); }
inline LPSTR HandleEntry(HGLOBAL h) { return reinterpret_cast<LPSTR>(h); }
// TRUE when h names a global-memory block that is allocated now.
BOOL IsLiveHandle(HGLOBAL h);

// The leading number of a text as the runtime's conversions read it.
double LeadingDouble(LPCSTR psz);
long long LeadingInteger(LPCSTR psz);
// v as a fixed-point text with nPlaces decimals (no separators).
CString FixedPointText(double v, int nPlaces);
// "," every three characters left of the last "." (or the end), never
// right after a leading sign.
CString GroupThousands(const CString& strNumber);
// A stored date text shown through a pattern of Y/YY, M, D, H, T, S letters
// (walked by character, other characters copied); empty when unreadable.
CString FormatDatePattern(LPCSTR pszStored, const CString& strPattern);

}  // namespace gridcells
