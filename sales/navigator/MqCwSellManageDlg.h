// CMqCwSellManageDlg, the sales-management navigator (销售管理): a picture
// launcher of eleven command images over the base module's background
// 13435; each command checks its right (83 base records, 84 opening
// balances, 85 reports) and opens its window, the reports modeless under
// the navigator (g_pDlgWnd). The desktop's 销售管理 command runs it through
// the exported entry MxRunSellManageNavigator.
#pragma once

#include "MxExport.h"
#include "NavigatorDlg.h"

class MX_API CMqCwSellManageDlg : public CNavigatorDlg
{
public:
    enum { IDD = 1170 };
    // The base module's background picture.
    static constexpr UINT kBackground = 13435;
    // The help context of the navigator (F1).
    static constexpr DWORD kHelpContext = 0x30499;

    explicit CMqCwSellManageDlg(CWnd* pParent = nullptr);
    ~CMqCwSellManageDlg() override;

    BOOL OnInitDialog() override;
    // Places the command images.
    void InitSellManageWnd();

    void OnMxSellManageCodeSet();
    void OnMxSellManageProjMsg();
    void OnMxSellManagePay();
    void OnMxSellManageClient();
    void OnMxSellManageFound();
    void OnMxSellManageGather();
    void OnMxSellManageDetail();
    void OnMxSellManageProj();
    void OnMxSellManageExit();
    void OnMxSellManageBegleft();
    void OnMxSellManageRoles();
};

// The desktop's entry for the module: the navigator constructed on the
// stack with no parent and run modally; answers its result.
MX_EXTERN_C INT_PTR MxRunSellManageNavigator();
