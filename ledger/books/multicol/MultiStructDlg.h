// The structure display of a multi-column ledger (多栏帐结构显示): the
// columns of one ledger, read-only, with its account code; the name combo
// switches to any other ledger.
#pragma once

#include <vector>

#include "CString.h"
#include "ControlHost.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "MxGrid.h"

class MX_API CMultiStructDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1063 };
    enum : UINT { IDC_NAME = 8049,
                  IDC_CODE = 8226,
                  IDC_GRID = 8214 };
    enum { kColumns = 5 };

    explicit CMultiStructDlg(CWnd* pParent = nullptr);

    CString m_strName;  // the ledger shown; set before DoModal
    CString m_strCode;  // its account code
    CComboBox m_comboName;
    CMxGrid m_grid;

    void LoadStructure();
    void FillNameCombo();
    void OnSelchangeMultiName();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()
};
