// The cash-flow allocation table (现金流量分配表, dialog 30732): a modeless
// result window that lists voucher line by voucher line how amounts were
// allocated to cash-flow items, posted lines first and, on request, the
// unposted ones after them in green, with a total row; it prints, previews
// and exports its grid and drills down into the voucher inquiry. It is
// destroyed on close and deletes itself with its window. A row of the book
// frame with a grid in place of the sheet.
#pragma once

#include <cstdint>

#include "BookFrame.h"
#include "CString.h"
#include "ControlHost.h"
#include "IoCashDQueryDlg.h"
#include "MxExport.h"
#include "MxGrid.h"

class MX_API CIoCashDIoCashDlg : public CBookWindow
{
public:
    enum { IDD = 30732,
           IDC_HOLDER = 8001,
           IDC_GRID = 8310,
           IDC_DATE = 1007,
           IDC_ACCOUNT = 1008,
           IDC_ITEM = 1011,
           IDC_TITLE = 1010 };
    static constexpr UINT kBackground = 191;
    static constexpr COLORREF kUnpostedRow = 0xE0FFE0;
    // The voucher tables of one load: posted or unposted.
    struct CSource
    {
        const char* pszMain;
        const char* pszSub;
    };
    static constexpr CSource kPosted{"RegMain", "RegSub"};
    static constexpr CSource kUnposted{"UnRegMain", "UnRegSub"};

    explicit CIoCashDIoCashDlg(CWnd* pParent = nullptr);
    ~CIoCashDIoCashDlg() override;
    static const CBookRow& BookRow();

    BOOL OnCommandQuery() override;
    void RefreshDisplay() override;

    // The rows of one source under the condition, in date and voucher order.
    static CString RowsQuery(const CSource& source, const CString& strCondition);
    // Refills the grid; FALSE when a read failed (the message is shown and
    // the grid keeps its titles only).
    BOOL LoadIoCashRows();

    // Objects alive, for the check that a closed or cancelled table leaves none.
    static int LiveCount();

    CMxGrid m_grid;
    CIoCashDQueryDlg* m_pQueryDlg = nullptr;
    CWnd* m_pParentWnd = nullptr;
    CString m_strMonth, m_strAccount, m_strItem;
    // The total row's sums in 1/10000 units, exact (0 without rows).
    std::int64_t m_mTotalDebit = 0, m_mTotalCredit = 0;

    void OnMenuPrint();
    void OnMenuPreview();
    void OnMenuOutput();
    void OnMenuQuery();
    void OnMenuJcertif();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBookInit() override;
    CWnd* FrameGrid() override { return &m_grid; }
    void OnPaint();
    void OnDblClickGrid(LONG, LONG, LONG);
    void OnBeforePrintPage(LONG, LONG, LONG, LONG, LONG, LONG, SHORT);
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    void TakeQueryTexts();
    void SetHeader();
    // Appends the rows of one source; FALSE when the read failed.
    BOOL AppendRows(const CSource& source, const CString& strCondition, LONG nRowData);
    void Print(int nPreview);
};
