// The two forms of a report formula: the storage form the spreadsheet cell
// holds, in which every double-byte unit of the system code page is "~" and
// four lower-case hex digits (借 is "~bde8"), and the display form the
// dialogs show. Also the placeholder replacement the function dialogs build
// their texts with, and the code of a "code name" item text.
#pragma once

#include "CString.h"

// Display form to storage form.
CString EncodeFormulaText(const char* pszText);
// Storage form to display form; a "~" not followed by four hex digits stays
// as typed.
CString DecodeFormulaText(const char* pszText);
// 0-9 for the digits, 10-15 for a-f in either case, -1 for anything else.
int HexDigitValue(char ch);
// The source with the first occurrence of the pattern replaced (the source
// unchanged when the pattern does not occur).
CString ReplaceFirst(const CString& strSource, const CString& strPattern, const CString& strReplacement);
// The part of an item text before its first blank (all of it without one).
BOOL SplitCodeName(const char* pszText, CString& strCode);
