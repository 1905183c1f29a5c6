// The posting wizard: page 1 chooses the range (per period and category the
// unposted, voided and audited vouchers, the typed posting range), page 2
// shows the posting report, page 3 runs the posting.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "CString.h"
#include "ControlHost.h"
#include "Controls.h"
#include "MqCwLocks.h"
#include "MxExport.h"
#include "MxPropertySheet.h"
#include "MxWinTypes.h"
#include "PostingReport.h"
#include "VCF1.h"

class CCertificRecordSheet;

// The voucher numbers named by a range text ("7-3", "5-", "2,2"): items split
// at ',', each a number or two numbers joined by '-' (every number between
// them, ascending); a number is its item's leading digits, 0 without any.
// Numbers above dwCeiling (the largest voucher number that can match) are
// written once as dwCeiling + 1, so that a typed "1-4000000000" stays small.
inline constexpr DWORD kRecordRangeCeiling = 999999;
MX_API std::vector<DWORD> ParseRecordRange(const char* pszText, DWORD dwCeiling = kRecordRangeCeiling);
// The runs of consecutive numbers as texts ("1-3", "5", "8-9").
MX_API std::vector<CString> RecordRuns(const std::vector<DWORD>& numbers);

class MX_API CCertificRecordPage1 : public CMxPropertyPage
{
public:
    enum { IDD = 247 };
    enum : UINT { IDC_SHEET = 8024,
                  IDC_HOLDER = 8001 };
    enum : UINT { kMsgFilterEditor = WM_USER + 3 };
    explicit CCertificRecordPage1(CCertificRecordSheet* pSheet);

    // The vouchers of one sheet row, in lRegId order.
    struct RowLists
    {
        std::vector<DWORD> all, allTie;
        std::vector<DWORD> voided, voidedTie;
        std::vector<DWORD> audited, auditedTie;
    };

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    // The sheet's events.
    void OnClickSheet(LONG nRow, LONG nCol);
    void OnEndEditSheet(BSTR* pEditString, short* pCancel);
    void OnCancelEditSheet();
    void OnSelChangeSheet();
    void OnMouseMoveSheet(SHORT nButton, SHORT nShift, LONG x, LONG y);
    LRESULT OnFilterEditor(WPARAM, LPARAM);

    CCertificRecordSheet* m_pSheet = nullptr;
    CVCF1 m_vcf;                   // sheet 8024 over group box 8001
    std::vector<RowLists> m_rows;  // one per sheet row, as many as there are
    BYTE m_byLastClosed = 0;       // last closed period, 0 when none
    int m_nPostable = 0;           // rows of the first open period
    BOOL m_bFound = FALSE;         // any voucher found
    int m_nEditRow = 0, m_nEditCol = 0;
    CString m_sEditText;     // the pending edit (at most 99 characters)
    LONG m_lListObject = 0;  // drop-down list object shown, 0 when none

private:
    void Load();
    void WritePendingEdit();
    // Stays on the page with an information box (and the cell of a refused range active).
    LRESULT Refuse(const char* pszText, LONG nRow = 0);
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};

class MX_API CCertificRecordPage2 : public CMxPropertyPage
{
public:
    enum { IDD = 654 };
    enum : UINT { IDC_SHEET = 8024,
                  IDC_AUX = 3001,
                  IDC_COUNT = 8116,
                  IDC_HOLDER = 8001 };
    explicit CCertificRecordPage2(CCertificRecordSheet* pSheet);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    CCertificRecordSheet* m_pSheet = nullptr;
    CVCF1 m_vcf;     // the posting report 8024
    CVCF1 m_vcfAux;  // the hidden auxiliary report 3001
    CPostingReport m_report;
    // Builds m_report from the chosen vouchers; replaced by tests that show a
    // report they fill.
    std::function<CPostingReport::Status(CPostingReport&, const std::vector<DWORD>&)> m_fnBuild;
    CString m_sAccountList;  // " lCodeId IN (…)" of the shown report

private:
    // Shows rows (and the totals row when the report is complete) on a sheet.
    void Show(CVCF1& vcf, const std::vector<CPostingRow>& rows, CURRENCY mDebit, CURRENCY mCredit, BOOL bTotals);
};

class MX_API CCertificRecordPage3 : public CMxPropertyPage
{
public:
    enum { IDD = 655 };
    explicit CCertificRecordPage3(CCertificRecordSheet* pSheet);

    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;

    CCertificRecordSheet* m_pSheet = nullptr;
    BYTE m_byPeriod = 0;  // K, set when the run starts
};

class MX_API CCertificRecordSheet : public CMxPropertySheet
{
    DECLARE_DYNAMIC(CCertificRecordSheet)
public:
    enum : UINT { IDC_PROGRESS = 1274 };
    CCertificRecordSheet(const char* lpszCaption, CWnd* pParent = nullptr, UINT iSelectPage = 0);
    ~CCertificRecordSheet() override;

    CCertificRecordPage1 m_page1;
    CCertificRecordPage2 m_page2;
    CCertificRecordPage3 m_page3;
    CProgressCtrl m_progress;        // child 1274, hidden until a report or the run steps it
    std::vector<DWORD> m_arrTieIds;  // the vouchers chosen on page 1
    CMqCwLocks m_sharedLock;         // page 1's shared lock on "UnregMain UnregSub"

    // A picture of the pages, loaded the first time it is asked for; the
    // sheet deletes its pictures when it goes.
    HBITMAP Picture(UINT nId);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

private:
    std::map<UINT, HBITMAP> m_pictures;
};
