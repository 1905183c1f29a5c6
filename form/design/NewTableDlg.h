// CNewTableDlg: asks the designer for the rows and columns of a new form
// (template 222); both start at 0 and are handed back as entered.
#pragma once

#include "Dialog.h"

class MX_API CNewTableDlg : public CDialog
{
    DECLARE_DYNAMIC(CNewTableDlg)
public:
    explicit CNewTableDlg(CWnd* pParent = nullptr);

    int m_nColumns = 0;
    int m_nRows = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
