// The condition dialogs of the house-sales reports: 房屋销售收款查询 (3008,
// the collections summary), 房屋销售查询 (3011, the itemised detail) and
// 房屋销售项目明细查询 (3012, the project detail), one class over a row of
// what each asks for. On 确定 the dialog checks the dates (the books' one
// date parser) and the project, house, client and payment mode against the
// tables, every typed text reaching SQL quoted, keeps the names it found
// and builds the report's condition; a failed check says why and keeps the
// dialog open on the field at fault. It lives as long as its report, so a
// later query shows the values of the previous one.
#pragma once

#include "CString.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "OleDateTime.h"
#include "SellLedger.h"
#include "SellDialog.h"

// What one condition dialog asks for.
struct CSellQueryKind
{
    UINT nTemplate;
    const char* pszCaption;
    bool bHouse;    // house number 3027 and its picker 3028
    bool bClient;   // client 3001 and its chooser 3030
    bool bPay;      // payment mode 3002 and its picker 3021
    bool bBounds;   // the collected, area, difference and unpaid bounds
    bool bHistory;  // 包含历史信息 3032
    const char* pszFrom;
    const char* pszTo;
};

class MX_API CSellQueryDlg : public CSellDialog
{
public:
    enum { IDC_PROJ = 3000,
           IDC_PROJ_VIEW = 3020,
           IDC_FOUND = 3027,
           IDC_FOUND_VIEW = 3028,
           IDC_CLIENT = 3001,
           IDC_CLIENT_VIEW = 3030,
           IDC_PAY = 3002,
           IDC_PAY_VIEW = 3021,
           IDC_FROM = 2101,
           IDC_TO = 2102,
           IDC_FROM_VIEW = 2001,
           IDC_TO_VIEW = 2002,
           IDC_UNPOSTED = 3031,
           IDC_HISTORY = 3032,
           // The bounds of 3008 share numbers with buttons of the others:
           // an edit's change and a button's click are told apart by their
           // notification.
           IDC_AREA_LOW = 3021,
           IDC_AREA_HIGH = 3022,
           IDC_PAID_LOW = 3023,
           IDC_PAID_HIGH = 3024,
           IDC_DIFF_LOW = 3025,
           IDC_DIFF_HIGH = 3026,
           IDC_UNPAID_LOW = 3029,
           IDC_UNPAID_HIGH = 3030 };

    CSellQueryDlg(const CSellQueryKind& kind, CWnd* pParent);
    ~CSellQueryDlg() override;
    const CSellQueryKind& Kind() const { return m_kind; }

    // The fields as typed.
    CString m_strProj, m_strFound, m_strClient, m_strPay, m_strFrom, m_strTo;
    CString m_strAreaLow, m_strAreaHigh, m_strPaidLow, m_strPaidHigh, m_strDiffLow, m_strDiffHigh, m_strUnpaidLow,
        m_strUnpaidHigh;
    BOOL m_bUnposted = FALSE, m_bHistory = FALSE;

    // After 确定: the names found (empty for a field left empty), the payment
    // mode's code, the dates read, and the summary's condition.
    CString m_strProjName, m_strFoundId, m_strClientName, m_strPayName, m_strPayId;
    COleDateTime m_dtFrom, m_dtTo;
    bool m_bHasFrom = false, m_bHasTo = false;
    sellm::CSellWhere m_where;

    // The checks and outputs of 确定 on the fields as they stand; false with
    // the message shown and the focus on the field at fault.
    bool Accept();

    void OnProjView();
    void OnFoundView();
    void OnClientView();
    void OnPayView();
    void OnFromView();
    void OnToView();
    void OnChangeBound(UINT nID);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The project code of the project field, after its checks; empty when
    // the field is empty or names none (the message said so).
    CString ProjectForPicker();
    void PickDate(UINT nEdit, UINT nButton);
    const CSellQueryKind& m_kind;
    CString m_strBefore[8];  // the bounds' texts before their last change
};

MX_API extern const CSellQueryKind kGatherQuery;  // 3008
MX_API extern const CSellQueryKind kDetailQuery;  // 3011
MX_API extern const CSellQueryKind kProjQuery;    // 3012

// The date caption of a report: "日期：%s -- %s", "日期：%s" or "".
MX_API CString SellDateCaption(const CString& strFrom, const CString& strTo);
// Whether a bound text is a number with at most four decimals (and a minus
// first when allowed): the filter of the bound boxes.
MX_API bool SellBoundText(const char* pszText, bool bMinus);
