// The voucher audit window (审核凭证, dialog 653): shows the unposted
// vouchers one at a time on the voucher forms and lets an auditor sign or
// unsign them, one by one or in a batch, with the batch report (dialog 1045).
// The rules are in CertificAuditRules; a signature is written only while
// the stored voucher still meets them.
#pragma once

#include "CString.h"
#include "CertificAuditRules.h"
#include "CertificMakeoddHandle.h"
#include "ControlHost.h"
#include "Controls.h"
#include "DC.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "MxFormCtl.h"
#include "Process.h"

namespace mx::certific {
struct CSignStep;
}

class MX_API CCertificExaminDlg : public CMxResultDialog, public CProcess, public CCertificPromptHost
{
public:
    enum { IDD = 653,
           IDC_GROUP = 8001,
           IDC_FORM = 8138,
           IDC_FORM_FR = 8154,
           IDC_STATUS = 8171 };

    explicit CCertificExaminDlg(CWnd* pParent = nullptr);
    ~CCertificExaminDlg() override;

    void SetPrompt1Text(const char* lpszText, COLORREF crText) override;

    // ---- commands ----
    void OnPrint();
    void OnPreview();
    void OnExamin();
    void OnUnExamin();
    void OnBatchExamin();
    void OnBatchUnExamin();
    void OnQuery();
    void OnFindPage();
    void OnFirst();
    void OnPrev();
    void OnNext();
    void OnLast();
    void OnHelp();
    void OnHelpFinder();
    void OnAbout();
    void OnExit();

    // ---- form events ----
    void OnClickedForm(LPCSTR lpszCell);
    void OnSetFocusForm(LPCSTR lpszCell);
    void OnSetFocusFormFR(LPCSTR lpszCell);

    // True while a batch runs: commands that arrive meanwhile do nothing.
    BOOL IsBatchRunning() const { return m_bBatch; }

    CCertificMakeoddHandle* m_pMakeoddHandle = nullptr;
    CMakeCertific* m_pMakeCertific = nullptr;
    CMxForm m_ctrlCertific;    // 8138
    CMxForm m_ctrlCertificFr;  // 8154
    CBrush m_brBackground;     // 0xC0FFFF
    COLORREF m_crStatus = 0;

    // The last batch audit.
    int m_nTotal = 0;
    int m_nAudited = 0;
    int m_nSucceeded = 0;
    int m_nFailed = 0;
    CString m_strReport;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCloseBox() override;
    void OnOK() override;
    void OnCancel() override {}
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnCommandRow(UINT nID);

private:
    // Sign or unsign the shown voucher (a row of the audit window's steps).
    void RunSignStep(const mx::certific::CSignStep& step);
    CMxForm* ShownForm();
    // The audit facts of the current voucher for the logged-on operator.
    bool CurrentFacts(mx::certific::CAuditFacts& out);
    void LoadList(const char* lpszCondition);
    void ResetForms();
    void EnableNavigation(BOOL bEnable);
    void SetBatch(BOOL bOn);
    void FitForms();
    void FocusCell(CMxForm& form, const char* lpszColumns, LPCSTR lpszCell);

    BOOL m_bBatch = FALSE;
    BOOL m_bInFocus = FALSE;

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};

// The batch report (批审报告, dialog 1045).
class MX_API CExaminReportDlg : public CMxMiddleDialog
{
public:
    enum { IDD = 1045,
           IDC_LIST = 8205 };
    explicit CExaminReportDlg(CWnd* pParent = nullptr);
    ~CExaminReportDlg() override;

    int m_nTotal = 0, m_nAudited = 0, m_nSucceeded = 0, m_nFailed = 0;
    CString m_strReport;  // lines ended by "\n"
    CListBox m_listReport;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
