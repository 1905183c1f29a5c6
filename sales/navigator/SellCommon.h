// What every window of the sales module shares: the caption of its
// messages, the scope in which this module's templates are found before
// other modules' of the same id, and the reads on the account-set database
// (the voucher module's, reused).
#pragma once

#include "CString.h"
#include "GridPickDlg.h"
#include "MxWinTypes.h"
#include "MxResourceScope.h"

class CWnd;

namespace sellm {

inline constexpr const char* kTitle = "翎澈财务软件";

// While alive, this module's templates are found first.
class CSellResourceScope : public mx::CResourceScope
{
public:
    CSellResourceScope();
};

using mx::cashsell::FirstValue;
using mx::cashsell::QueryRows;
using mx::cashsell::SelectYearDB;

// A message with the information icon and the module's caption; with
// nFocus the control gets the focus afterwards.
void Say(CWnd* pWnd, const char* pszText, UINT nFocus = 0);
// The same with the application's default caption.
void SayDefault(CWnd* pWnd, const char* pszText, UINT nFocus = 0);

}  // namespace sellm
