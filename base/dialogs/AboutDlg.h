// CAboutDlg: the about box of the module navigators (template 100), run
// modally by its caller.
#pragma once

#include <vector>

#include "MxDialog.h"

class MX_API CAboutDlg : public CMxQueryDialog
{
public:
    explicit CAboutDlg(CWnd* pParent = nullptr);
    ~CAboutDlg() override;

    CString m_strCaption;

protected:
    BOOL OnInitDialog() override;

private:
    std::vector<HBITMAP> m_bitmaps;  // shown by the statics, freed with the dialog
};
