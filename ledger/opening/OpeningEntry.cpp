// Runs the entry window for the navigator and installs that runner.
#include "OpeningEntry.h"

#include "BegleftInputDlg.h"
#include "SettingWindows.h"

namespace mx::opening {

INT_PTR RunOpeningBalanceEntry()
{
    CBegleftInputDlg dlg(nullptr);
    return dlg.DoModal();
}

namespace {
const bool kInstalled = (mx::setting::SetOpeningBalanceEntry(&RunOpeningBalanceEntry), true);
}

}  // namespace mx::opening
