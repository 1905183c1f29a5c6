// The month-end closing wizard CTSumupSheet (月末结帐): page 1 picks the first
// open month (and carries the supervisor's undo of the last closing, Ctrl+F6
// or Ctrl+U), page 2 checks the books and builds the work report, page 3
// shows it, page 4 closes the month and, after December, offers next year's
// account set. The wizard holds "zPeroid" shared from page 1 on and
// "RegMain" shared once a month is accepted (no posting run under its
// checks); Finish trades the first for the closing's exclusive lock and
// releases every lock before the year-end question.
#pragma once

#include <vector>

#include "CString.h"
#include "MqCwLocks.h"
#include "MxExport.h"
#include "MxPropertySheet.h"
#include "MxWinTypes.h"
#include "PeriodClose.h"
#include "VCF1.h"

class CTSumupSheet;

class MX_API CTSumupPage1 : public CMxPropertyPage
{
public:
    enum { IDD = 591 };
    enum : UINT { IDC_SHEET = 3000,
                  IDC_HOLDER = 8001 };
    explicit CTSumupPage1(CTSumupSheet* pSheet);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT OnWizardNext() override;

    CTSumupSheet* m_pSheet;
    CVCF1 m_sheetPeriods;
    CString m_strAccId;
    int m_nFirstOpen = 13;     // byPeroid of the first open period; 13 when all are closed
    LONG m_lFirstOpenId = 13;  // its zPeroid.lId
    BYTE m_nClosingMonth = 0;
    int m_nStartMonth = 1;

private:
    void FillPeriods();
    void UndoClosing();
};

class MX_API CTSumupPage2 : public CMxPropertyPage
{
public:
    enum { IDD = 601 };
    enum : UINT { IDC_TITLE = 8119,
                  IDC_MARK = 8120,   // 8120-8124
                  IDC_LABEL = 8125,  // 8125-8129
                  IDC_STATUS = 8180 };
    explicit CTSumupPage2(CTSumupSheet* pSheet);
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

    CTSumupSheet* m_pSheet;
    BOOL m_bChecked = FALSE;
    BOOL m_bPassed = FALSE;
    CString m_strStatus;
};

class MX_API CTSumupPage3 : public CMxPropertyPage
{
public:
    enum { IDD = 602 };
    enum : UINT { IDC_SHEET = 3000,
                  IDC_HOLDER = 8001 };
    explicit CTSumupPage3(CTSumupSheet* pSheet);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    CTSumupSheet* m_pSheet;
    CVCF1 m_sheetReport;

private:
    void FillReport();
};

class MX_API CTSumupPage4 : public CMxPropertyPage
{
public:
    enum { IDD = 603 };
    enum : UINT { IDC_RESULT = 8083 };
    explicit CTSumupPage4(CTSumupSheet* pSheet);
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;

    CTSumupSheet* m_pSheet;
    CString m_strResult;
};

class MX_API CTSumupSheet : public CMxPropertySheet
{
    DECLARE_DYNAMIC(CTSumupSheet)
public:
    CTSumupSheet(const char* lpszCaption, CWnd* pParent = nullptr, UINT iSelectPage = 0);
    ~CTSumupSheet() override;

    // The wizard's table locks: taken once, released once.
    void LockPeriods();
    void UnlockPeriods();
    void LockVouchers();
    void UnlockAll();

    CTSumupPage1 m_page1;
    CTSumupPage2 m_page2;
    CTSumupPage3 m_page3;
    CTSumupPage4 m_page4;
    std::vector<CString> m_arrReport;
    CString m_strPeriod;       // "%d.%2d" of the chosen period
    CMqCwLocks m_periodLock;   // zPeroid shared while a period is chosen
    CMqCwLocks m_voucherLock;  // RegMain shared from the check of the vouchers on
};
