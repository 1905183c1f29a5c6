// The daily report's conditions (日报表查询, template 876): the business day,
// the range of account levels and whether unposted vouchers count. A day on
// which no voucher is dated is refused. The day and the flag are remembered
// between queries; the levels start at the set's whole range every time.
#pragma once

#include "BookFrame.h"
#include "Controls.h"
#include "MxExport.h"
#include "OleDateTime.h"

// What a daily report's condition dialog differs in: its template and
// caption, the check it opens with (the set's cash and bank accounts) or
// the one it accepts with (a voucher dated that day), and the first state of
// the unposted box.
struct CDailyQueryKind
{
    UINT nTemplate;
    const char* pszCaption;
    const char* pszNoAccounts;  // shown (and the dialog ended) without cash or bank accounts; null: not checked
    bool bNeedVouchers;         // a day without vouchers refused
    BOOL bIncludeUnposted;
};

class MX_API CDailyDQueryDlg : public CBookQueryDialog
{
public:
    enum { IDD = 876,
           IDC_DATE = 2101,
           IDC_DATEBTN = 2001,
           IDC_LEVELFROM = 2128,
           IDC_LEVELTO = 2129,
           IDC_SPIN_FROM = 2391,
           IDC_SPIN_TO = 2392,
           IDC_UNREG = 2601 };

    static const CDailyQueryKind kBooksKind;

    explicit CDailyDQueryDlg(CWnd* pParent = nullptr);
    CDailyDQueryDlg(const CDailyQueryKind& kind, CWnd* pParent);
    // Makes the template of a kind in the module given, once per kind.
    static void RegisterKindTemplate(const CDailyQueryKind& kind, HMODULE hModule);

    // After IDOK.
    COleDateTime m_dtDate;
    BOOL m_bIncludeUnposted = FALSE;
    int m_nLevelFrom = 1;
    int m_nLevelTo = 1;

    CString m_strDate;
    int m_nLevels = 1;  // the set's number of levels

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDateButton();
    void OnDeltaposLevelFrom(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDeltaposLevelTo(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    void StepLevels(bool bFrom, int nDelta);

private:
    const CDailyQueryKind& m_kind;
};
