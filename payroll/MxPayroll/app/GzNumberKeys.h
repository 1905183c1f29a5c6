// The number key filter of a grid's in-cell edit (the wage item's length,
// the bank template's length and decimals): while installed, a typed digit,
// or a "-" typed at the start, passes when the edit's new text reads as a
// number from the filter's least to its greatest value; any other typed
// character is refused and the edit's selection emptied. Backspace, and
// keys to a hidden editor, pass. One edit at a time carries it.
#pragma once

#include "MxWinGdi.h"

// Installs the filter with its bounds on the window with the focus when it
// is an edit control (class "Edit"); an edit that has it takes the bounds.
void GzFilterNumberKeys(int nLeast, int nGreatest);
// Removes the filter from the window with the focus when it carries it.
void GzStopNumberKeys();
// Whether hWnd carries the filter.
bool GzFiltersNumberKeys(HWND hWnd);
