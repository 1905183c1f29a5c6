// The voucher inquiry: the conditions dialog (凭证查询, dialog 924) that turns
// the operator's choices into a condition on the posted or the unposted
// voucher headers, and the modeless inquiry window (查询凭证, dialog 925) that
// shows the matching vouchers one at a time on the entry forms, pages through
// them, prints them and drills down from a line to its ledger. Other modules
// drill down into a voucher by filling the window's public members and
// calling RefreshDisplay on CGlobalsCertific::g_pCertificInQuiryDlg.
#pragma once

#include "CString.h"
#include "CertificMakeoddHandle.h"
#include "ControlHost.h"
#include "Controls.h"
#include "DC.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "MxFormCtl.h"
#include "Process.h"

class CCertificInQuiryDlg;

// Which voucher of the set to show.
struct _Term
{
    int bFirst = 0;  // nonzero: the first voucher; the other fields are not used
    LONG lRegId = 0;
    BYTE byPeroid = 0;
    CString sSign;
};

class MX_API CGlobalsCertific
{
public:
    // The inquiry window that drill-downs reuse; null when there is none.
    static CCertificInQuiryDlg* g_pCertificInQuiryDlg;
};

// The conditions dialog (凭证查询).
class MX_API CCertificQueryDlg : public CMxQueryDialog, public CProcess
{
public:
    enum { IDD = 924,
           IDC_FIRSTDATE = 8010,
           IDC_LASTDATE = 8012,
           IDC_FIRSTPICK = 8016,
           IDC_LASTPICK = 8017,
           IDC_SIGN = 2210,
           IDC_FIRSTNO = 10720,
           IDC_LASTNO = 1018,
           IDC_MAKER = 2213,
           IDC_AUDITOR = 2208,
           IDC_POSTED = 1002,
           IDC_UNPOSTED = 1003,
           IDC_ALL = 8005,
           IDC_VOID = 8021,
           IDC_WRONG = 8007 };

    explicit CCertificQueryDlg(CWnd* pParent = nullptr);
    ~CCertificQueryDlg() override;

    // The condition of the choices now in the members, and the table it is
    // for (0 posted, -1 unposted). FALSE, with the message shown and the
    // focus on the field, when a date is not valid or the first is after the
    // last.
    BOOL BuildCondition(CString& strCondition, int& nSource);

    CString m_strFirstDate;  // "%Y-%m-%d"
    CString m_strLastDate;
    CString m_strFirstNo;
    CString m_strLastNo;
    BOOL m_bPosted = TRUE;
    BOOL m_bUnposted = FALSE;
    int m_nMark = 0;  // 0 all, 1 voided, 2 erroneous
    CComboBox m_comboSign;
    CComboBox m_comboMaker;
    CComboBox m_comboAuditor;
    // The result of OK.
    CString m_strCondition;
    int m_nSource = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnClickedPosted();
    void OnClickedUnposted();
    void OnPickFirstDate();
    void OnPickLastDate();
    DECLARE_MESSAGE_MAP()

private:
    void PickDate(UINT nButton, CString& strDate);
    // The operator id of a name of this account set; 0 when not found.
    static LONG OperatorId(const CString& name);
    CString m_strSignChoice, m_strMakerChoice, m_strAuditorChoice;
};

class MX_API CCertificInQuiryDlg : public CMxResultDialog, public CProcess, public CCertificPromptHost
{
public:
    enum { IDD = 925,
           IDC_GROUP = 8001,
           IDC_FORM = 8138,
           IDC_FORM_FR = 8154,
           IDC_PROMPT = 8171 };

    explicit CCertificInQuiryDlg(CWnd* pParent = nullptr);
    ~CCertificInQuiryDlg() override;

    BOOL OnCommandQuery() override;
    void RefreshDisplay() override;
    void FillCertific();
    void InitGDIObject();
    void DeinitGDIObject();
    void InitCaseProperty();
    void SetPrompt1Text(const char* lpszText, COLORREF crText) override;
    void PaintBackGround(CDC* pDC);

    // ---- commands ----
    void OnMenuPrint();
    void OnMenuPreview();
    void OnMenuDetail();
    void OnMenuQuery();
    void OnMenuLeftf();
    void OnMenuLeftp();
    void OnMenuRightn();
    void OnMenuRightl();
    void OnMenuHelp();
    void OnMenuExit() override;
    void OnMenuHelpFinder();
    void OnMenuAbout();

    // ---- form events (both forms) ----
    void OnCLICKEDTablectrlCertific(LPCSTR lpszCell);
    void OnCLICKEDTablectrlCertificfr(LPCSTR lpszCell);
    void OnSetFocusTablectrlCertific(LPCSTR lpszCell);
    void OnSetFocusTablectrlCertificfr(LPCSTR lpszCell);

    // Set by callers before RefreshDisplay.
    CString m_strCondition;
    _Term m_term;
    int m_nSource = 0;  // 0 posted, -1 unposted

    CCertificQueryDlg* m_pQueryDlg = nullptr;
    CCertificMakeoddHandle* m_pMakeoddHandle = nullptr;
    CMakeCertific* m_pMakeCertific = nullptr;
    CMxForm m_ctrlCertific;    // 8138
    CMxForm m_ctrlCertificFr;  // 8154
    CBrush* m_pBrush = nullptr;
    COLORREF m_crPromptText = 0;
    // The focused line's texts: account, voucher date, poster.
    CString m_strAccountText, m_strDateText, m_strPosterText;
    BOOL m_bInSetFocus = FALSE;
    CWnd* m_pParentWnd = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void OnClose();
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnCommandRow(UINT nID);

private:
    CMxForm* ShownForm();
    void ReleaseModel();
    // Hides the window without destroying it (exit, close box, drill-down).
    void HideWindow();
    void EnableButton(UINT nID, BOOL bEnable);
    // 50052 follows the voucher shown: enabled for one neither voided nor erroneous.
    void EnableDetail();
    void Navigate(CCertificInfo* (CMakeCertific::*move)(BOOL));
    void FormClicked(LPCSTR lpszCell);
    void FormSetFocus(CMxForm& form, const char* lpszColumns, LPCSTR lpszCell);

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};
