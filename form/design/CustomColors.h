// The sixteen custom colours that every colour button of the form control
// shares, kept between runs in "Colors.dat" in the temporary folder.
#pragma once

#include "Wnd.h"

namespace mxform {

// The process's table (16 entries), read from and written to the file by the
// calls below only.
MX_API COLORREF* CustomColors();
// "<temporary folder>Colors.dat".
MX_API CString CustomColorsFile();
// Takes the file's 64 bytes when it holds exactly that many; otherwise the
// table stays as it was.
MX_API void ReadCustomColors();
// Replaces the file (a new file renamed over the name, so an existing link
// there is replaced, never written through); a failure is ignored.
MX_API void WriteCustomColors();
// The colour dialog of the colour buttons: reads the file, shows the dialog
// with rColor and the table, and after OK takes the colour and writes the
// file. TRUE after OK.
MX_API BOOL ChooseSharedColor(CWnd* pParent, COLORREF& rColor);

}  // namespace mxform
