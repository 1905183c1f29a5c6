// CMqCwSettingDlg, the settings navigator: a picture desktop whose command
// images run the settings windows, each after its right check. The shell's
// "基础设置" runs it through the exported entry MxRunSettingNavigator.
#pragma once

#include "MxExport.h"
#include "NavigatorDlg.h"

class MX_API CMqCwSettingDlg : public CNavigatorDlg
{
public:
    enum { IDD = 1170 };
    explicit CMqCwSettingDlg(CWnd* pParent = nullptr);
    ~CMqCwSettingDlg() override;

    // Places the command images of the command table.
    void InitSettingWnd();

    void OnMxSettingDivide();
    void OnMxSettingBursar();
    void OnMxSettingExchange();
    void OnMxSettingBegleft();
    void OnMxSettingSpecies();
    void OnMxSettingMethod();
    void OnMxSettingExit();

    // The command the last run of a command reached its window with (0: none
    // ran), for the record of what a click did.
    UINT m_nLastRun = 0;
};

namespace mx::setting {
// The voucher categories as the navigator opens them: the preset wizard
// first when the set has none, the list window after a finished wizard or
// at once.
MX_API void RunVoucherCategories();
}  // namespace mx::setting

// The shell's entry for "基础设置": runs the navigator modally, no parent.
MX_EXTERN_C INT_PTR MxRunSettingNavigator();
