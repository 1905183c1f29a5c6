// The form print component CFrmPrtCom ("FrmPrtCom.FrmPrtCom.1"): Print
// with a host window and a preview flag, the settings as properties (the
// second build) or the money-line flag (the first), by the DISPIDs of the
// build's table.
#pragma once

#include <memory>

#include "MxDispatch.h"
#include "PreviewDlg.h"

#define FRMPRTCOM_CLSID "{03A1AB61-B36A-11D3-89CA-00805FB6680E}"
#define FRMPRTCOM_PROGID "FrmPrtCom.FrmPrtCom.1"
#define FRMPRTCOM_VIPROGID "FrmPrtCom.FrmPrtCom"

class MX_API CFrmPrtCom : public mx::CDispatchObject
{
public:
    explicit CFrmPrtCom(const CFrmPrtProfile& profile);

    // Prints or previews the forms the host window hands out; S_OK after a
    // preview or a refusal, S_FALSE after a direct print (PrintResult tells).
    HRESULT Print(LONG hWnd, LONG bPreview);

    const mx::DispTable* GetDispTable() const override { return m_profile.pfnDispTable(); }

    // The engine of the object (second build), or of the call in progress
    // (first build; nullptr outside a call).
    CPrintPreviewWnd* Engine() { return m_pPreview ? &m_pPreview->m_wnd : nullptr; }
    CPreviewDlg* Preview() { return m_pPreview.get(); }

    const CFrmPrtProfile& m_profile;
    BOOL m_bPrintResult = FALSE;
    BOOL m_bSetup = TRUE;
    HWND m_hHost = nullptr;
    LONG m_nCount = 0;
    HINSTANCE m_hModule = nullptr;

protected:
    ~CFrmPrtCom() override;

private:
    HRESULT PrintSecond(LONG bPreview);
    HRESULT PrintFirst(LONG bPreview);
    std::unique_ptr<CPreviewDlg> m_pPreview;
};

namespace mx::fprint {
// Puts the registered build's class into the component factory (its
// version-independent ProgID too); false when neither could be added.
MX_API bool RegisterFrmPrtCom();
MX_API bool UnregisterFrmPrtCom();
}  // namespace mx::fprint
