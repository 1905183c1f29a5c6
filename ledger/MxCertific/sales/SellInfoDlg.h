// Sales information of voucher lines: the line's dialog (dialog 133) and the
// three grid pickers exported for the sales module (dialogs 139, 140, 141).
// OK or a double click in a picker takes its current row.
#pragma once

#include "CString.h"
#include "GridPickDlg.h"
#include "MxGeometry.h"  // RECT, before the model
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

    enum { IDD = 133,
           IDC_PROJ = 1004,
           IDC_FOUND = 1005,
           IDC_CLIENT = 1006,
           IDC_PROJ_VIEW = 1007,
           IDC_FOUND_VIEW = 1008,
           IDC_PAY_VIEW = 1009,
           IDC_PAY = 1010,
           IDC_PAY_LABEL = 1011 };
    CString m_strClientText;  // 1006
    CString m_strFoundText;   // 1005
    CString m_strPayText;     // 1010
    CString m_strProjText;    // 1004

    void OnButtonProj();
    void OnButtonFound();
    void OnButtonPay();

    INT_PTR DoModal() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    // Shows a refusal and focuses the edit; always FALSE.
    BOOL Refuse(const char* lpszText, UINT nEdit);
    // The project id of the project text (id or name), empty when none.
    CString ResolveProject(const CString& strText) const;
};

class MX_API CSellMProjDlg : public CGridPickDlg
{
public:
    enum { IDD = 139 };
    explicit CSellMProjDlg(CWnd* pParent = nullptr);
    ~CSellMProjDlg() override;
    CString m_strProjName;
};

class MX_API CSellMPayDlg : public CGridPickDlg
{
public:
    enum { IDD = 141 };
    explicit CSellMPayDlg(CWnd* pParent = nullptr);
    ~CSellMPayDlg() override;
    CString m_strPayName;
};

class MX_API CSellMFoundDlg : public CGridPickDlg
{
public:
    enum { IDD = 140 };
    explicit CSellMFoundDlg(CWnd* pParent = nullptr);
    ~CSellMFoundDlg() override;
    CString m_strProjId;  // input
    CString m_strFoundId, m_strClientName;
    LONG m_lLink = 0;
};
