// The supervisor-password prompt "重新建帐" asked before a missing year is
// made from the previous one: it only collects the typed text; the check and
// the creation are the system login dialog's.
#pragma once

#include "MxExport.h"

#include "MxDialog.h"

enum : UINT { IDD_REBUILD_ACCOUNT = 1083,
              IDC_REBUILD_PASSWORD = 2102 };

class MX_API CRebuildAccountDlg : public CMxQueryDialog
{
public:
    explicit CRebuildAccountDlg(CWnd* pParent) : CMxQueryDialog(IDD_REBUILD_ACCOUNT, pParent) {}
    CString m_strPassword;  // the typed text after IDOK; empty at construction

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CMxQueryDialog::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_REBUILD_PASSWORD, m_strPassword);
    }
};
