// Small text functions of the wage formulas: blanks, plain numbers and the
// cutting of a text at a separator. They work on GB18030 byte strings and
// walk characters, so a trail byte that looks like "[", "]", "\" or any
// other ASCII byte is never taken for it; only the space is a blank.
#pragma once

#include <vector>

#include "CString.h"
#include "MxWinTypes.h"

// Strips blanks in place: the pointer moves past leading blanks and trailing
// blanks are overwritten with terminators (the buffer must be writable). A
// text empty, or empty after its leading blanks, stays as it is.
void TrimSpaces(char** text);
// The text stripped of blanks at both ends, as a copy.
CString TrimmedText(const char* text);

// TRUE for a plain decimal number as the payroll writes one: a digit, "-"
// or "." first, then digits and at most one decimal point in the whole
// text. "-", "." and "-." are numbers (they read as 0); "+5", "1e5",
// "1.2.3" and a text with a blank are not.
BOOL IsNumberText(const char* text);

// Appends the byte offset of every occurrence of pattern (at character
// starts, left to right, never overlapping); an empty pattern is never
// found. The array is not emptied first.
void FindAllText(const char* text, const char* pattern, std::vector<int>& positions);

// Cuts the text at every occurrence of separator (as FindAllText finds
// them): each separator's offset is appended to positions and the text
// before it to pieces, then the rest of the text as the last piece, also
// when empty. An empty separator gives the whole text as one piece.
void SplitByText(const char* text, const char* separator, std::vector<int>& positions, std::vector<CString>& pieces);

// The number a value text reads as: leading white space skipped, the
// longest numeric prefix taken, 0 when there is none; never the locale's.
double ReadNumberText(const char* text);
// The value with six decimals, in the C locale (what "%f" writes).
CString SixDecimals(double value);
