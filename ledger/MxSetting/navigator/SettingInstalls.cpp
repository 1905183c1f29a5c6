// Installs the navigator's windows that live in the operators and currency
// parts of the library (division of labour 32776, exchange rates 200), when
// those parts are built into it.
#include "SettingWindows.h"

#if __has_include("DivideWDlg.h")
#include "DivideWDlg.h"
#define MX_SETTING_HAS_DIVIDE 1
#endif
#if __has_include("ExchangeDlg.h")
#include "ExchangeDlg.h"
#define MX_SETTING_HAS_EXCHANGE 1
#endif

namespace {

#ifdef MX_SETTING_HAS_DIVIDE
INT_PTR RunDivisionOfLabour()
{
    CDivideWDlg dlg(nullptr);
    return dlg.DoModal();
}
const bool kDivide = (mx::setting::SetSettingWindow(mx::setting::kCmdDivide, &RunDivisionOfLabour), true);
#endif

#ifdef MX_SETTING_HAS_EXCHANGE
INT_PTR RunExchangeRates()
{
    CExchangeDlg dlg(nullptr);
    return dlg.DoModal();
}
const bool kExchange = (mx::setting::SetSettingWindow(mx::setting::kCmdExchange, &RunExchangeRates), true);
#endif

}  // namespace
