// The calendar of a query dialog's date: opened under the pick button on the
// date its edit holds (today when the edit holds none) and, on OK, the chosen
// date written back into the edit in the dialog's own form.
#pragma once

#include "MxDialog.h"

namespace mx::assistant {

void PickDateIntoEdit(CWnd& dlg, UINT nPickButton, UINT nEdit, const char* pszFormat);

}  // namespace mx::assistant
