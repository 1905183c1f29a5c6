// A dialog holding the voucher model's two forms (normal and foreign
// currency) on the real form control, for the model's tests and bench: the
// template registered once, and the generated entry forms' path.
#pragma once

#include <string>

#include "Dialog.h"
#include "MxFormCtl.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"

namespace certifictest {

enum { IDD_VOUCHER_HOST = 7391,
       IDC_FORM_NORMAL = 8138,
       IDC_FORM_FOREIGN = 8154 };

class CVoucherHostDlg : public CDialog
{
public:
    CVoucherHostDlg() : CDialog(IDD_VOUCHER_HOST) {}
    CMxForm m_normal;
    CMxForm m_foreign;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_FORM_NORMAL, m_normal);
        DDX_Control(pDX, IDC_FORM_FOREIGN, m_foreign);
    }
};

// Registers the host's template once in the process.
inline void RegisterVoucherHost()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    DLGTEMPLATEDATA d;
    d.nID = IDD_VOUCHER_HOST;
    d.cx = 545, d.cy = 290;
    d.lpszCaption = "填制凭证";
    d.items = {
        DlgControl("", IDC_FORM_NORMAL, MXFORM_CONTROL_CLSID, WS_TABSTOP | WS_VISIBLE, 2, 2, 541, 272),
        DlgControl("", IDC_FORM_FOREIGN, MXFORM_CONTROL_CLSID, WS_TABSTOP, 2, 2, 541, 272),
        DlgDefPushButton("确定", IDOK, 490, 276, 50, 12),
    };
    mx::ui::AddDialogTemplate(nullptr, d);
}

// A form written at build time into the installation folder's TablF.
inline std::string TemplatePath(const char* file) { return std::string(g_lpszAppRootPath) + "\\TablF\\" + file; }

}  // namespace certifictest
