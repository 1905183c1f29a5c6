// The common about dialog: the edition title as its caption and the
// picture it is given in control 1009.
#pragma once

#include "DC.h"
#include "Dialog.h"

class MX_API CErpAboutDlg : public CDialog
{
public:
    enum { IDD = 1001 };
    CErpAboutDlg(UINT nBitmapId, CWnd* pParent = nullptr);

protected:
    BOOL OnInitDialog() override;

private:
    UINT m_nBitmapId;
    CBitmap m_bitmap;  // the picture of 1009; deleted with the dialog
    CBitmap m_others[5];
};
