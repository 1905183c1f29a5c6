// CFormAboutDlg: the form control's about box (template 1): four pictures
// across the top, the control's icon, the product notice and OK.
#pragma once

#include <vector>

#include "Dialog.h"

class MX_API CFormAboutDlg : public CDialog
{
    DECLARE_DYNAMIC(CFormAboutDlg)
public:
    explicit CFormAboutDlg(CWnd* pParent = nullptr);
    ~CFormAboutDlg() override;

protected:
    BOOL OnInitDialog() override;

private:
    std::vector<HBITMAP> m_bitmaps;  // shown by the statics, freed with the dialog
};
