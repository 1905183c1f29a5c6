// Sales information of voucher lines: the line's dialog (dialog 133) and the
// three grid pickers exported for the sales module (dialogs 139, 140, 141).
#pragma once

#include "CString.h"
#include "MakeCertific.h"
#include "MxDialog.h"
#include "MxExport.h"

class MX_API CSellInfoDlg : public CMxQueryDialog
{
public:
    explicit CSellInfoDlg(CWnd* pParent = nullptr);
    ~CSellInfoDlg() override;

    // Inputs: the line and its voucher, the account's bS1..bS3, copies of the
    // line's rows. After IDOK m_arrRows holds the rows to keep for the line.
    const _UnregSubInfo* m_pLine = nullptr;
    const CCertificInfo* m_pCertific = nullptr;
    BOOL m_bNeedPay = FALSE;
    BOOL m_bFlag2 = FALSE;
    BOOL m_bFlag3 = FALSE;
    CMxArray<CSellInfoRow> m_arrRows;
    CString m_strProjId, m_strClientId, m_strPayId;  // resolved on OK
};

class MX_API CSellMProjDlg : public CMxQueryDialog
{
public:
    explicit CSellMProjDlg(CWnd* pParent = nullptr);
    ~CSellMProjDlg() override;
    CString m_strProjName;
};

class MX_API CSellMPayDlg : public CMxQueryDialog
{
public:
    explicit CSellMPayDlg(CWnd* pParent = nullptr);
    ~CSellMPayDlg() override;
    CString m_strPayName;
};

class MX_API CSellMFoundDlg : public CMxQueryDialog
{
public:
    explicit CSellMFoundDlg(CWnd* pParent = nullptr);
    ~CSellMFoundDlg() override;
    CString m_strProjId;  // input
    CString m_strFoundId, m_strClientName;
    LONG m_lLink = 0;
};
