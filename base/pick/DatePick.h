// The calendar under a date's pick button. PickDateUnder opens it under the
// button (at the screen's corner without one) on the given start, else on
// the calendar's own first date, and hands back the date chosen with OK;
// PickDateIntoEdit opens it on the date an edit holds (today when it holds
// none) and writes the chosen date back into the edit in the dialog's form.
#pragma once

#include "MxDialog.h"
#include "OleDateTime.h"

MX_API bool PickDateUnder(CWnd* pButton, CWnd* pParent, COleDateTime& date, const COleDateTime* pStart = nullptr);

// The calendar under the button, over the button's window: the date pickers
// a query dialog takes (and a test replaces).
MX_API bool PickDateUnderButton(CWnd* pButton, COleDateTime& date);

MX_API void PickDateIntoEdit(CWnd& dlg, UINT nPickButton, UINT nEdit, const char* pszFormat);
