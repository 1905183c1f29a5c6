// The month-end panel CAssetsMonthEndPanel (605, "月末处理"): the base
// module's navigator with the panel's six commands as rows of one table
// (image, place, right of module 12, checks, what it runs). Depreciation,
// voucher making and the close check the operator's right first.
#pragma once

#include "AssetsDeprRun.h"
#include "NavigatorDlg.h"

class CWnd;

enum : unsigned {
    IDD_ASSETS_PANEL_MONTHEND = 605,
    ID_ASSETS_DEPRECIATE = 34498,
    ID_ASSETS_MAKE_VOUCHERS = 34495,
    ID_ASSETS_VOUCHER_QUERY = 34496,
    ID_ASSETS_RECONCILE = 34494,
    ID_ASSETS_CLOSE_MONTH = 34497,
    ID_ASSETS_MONTHEND_CLOSE = 34499,
};

class CAssetsMonthEndPanel : public CNavigatorDlg
{
public:
    explicit CAssetsMonthEndPanel(CWnd* pParent = nullptr);

    // The month of the login date with the book's depreciation period.
    static assets::CDeprMonth LoginMonth();
    // The guarded run: the checks, the question, the run over the cards
    // with the progress window, then the offer of the month's result
    // window; false when it did not run or failed (the
    // operator has been told why).
    static bool OnDepreciate(CWnd* pOwner);
};

// Runs the panel modally; its dialog result.
int RunAssetsMonthEndPanel(CWnd* pParent);
