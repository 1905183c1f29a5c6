// What every window of the books module shares: the two exported window
// pointers that drill-downs reuse, the account-set row read from the settings
// database, the detail-ledger drill-down entry and the export of a sheet to a
// file; the shared command bodies and the account-set selection are the
// book frame's (BookFrame.h).
#pragma once

#include <array>
#include <cstddef>

#include "BookFrame.h"
#include "CheckAuth.h"
#include "MqCwRecords.h"
#include "MxExport.h"
#include "CString.h"
#include "MxOneWindow.h"
#include "MxWinTypes.h"
#include "MxbaseGlobals.h"

class CCertificInQuiryDlg;
class CProcess;
class CSumupDSumupDlg;
class CDetailDDetailDlg;
class CVCF1;
class CWnd;

// The general ledger and detail ledger windows that drill-downs reuse (null
// when none); each window's destructor clears the pointer that names it.
class MX_API CGlobalsDebtNote
{
public:
    static CSumupDSumupDlg* g_pSumupDSumupDlg;
    static CDetailDDetailDlg* g_pDetailDDetailDlg;
};

namespace mx::books {

// The logged-on account set's zAccountM row, read from the settings database
// where it lives; the account-set database is made current again whatever
// the read gave. false when the row cannot be read (out is then untouched).
MX_API bool ReadAccountSetRow(_zAccountMInfo& out);
// The month of the set's first period: 1 when the row cannot be read or
// holds no month.
MX_API int AccountSetStartMonth();
// The number of code levels (length of sGrade); 0 when the row cannot be read.
MX_API int AccountLevels();
// What a book shows over an account's page: "外币币名: <name>" with the
// currency's id when the account keeps a foreign currency, "数量单位: <unit>"
// when it keeps quantities, and its balance direction.
struct CAccountCaptions
{
    CString strExch;
    CString strUnit;
    int nExchId = -1;
    bool bDirect = true;
};
// The captions of the account with this code in the account set; with
// bLeafOnly only a leaf account has currency and unit captions. Empty
// captions (and a debit direction) when the code is empty or not found.
MX_API CAccountCaptions ReadAccountCaptions(const CString& strCode, bool bLeafOnly);
// One column of a list book's sheet: its title and width in characters.
struct CListColumn
{
    const char* pszTitle;
    int nWidth;
};
// A list book's sheet of one head row: the columns' titles and widths,
// 宋体 9 and no editing in its cells.
MX_API void SetUpListSheet(CVCF1& s, const CListColumn* pColumns, LONG nCols);
constexpr UINT CommandOf(const CToolBarInfo& e) { return e.nCommandID; }
constexpr UINT CommandOf(const CMenuBarInfo& e) { return e.nID; }

// A tool or menu bar without the one entry of a command (it stands once in each bar; a
// command the bar lacks stops the build).
template <class TEntry, std::size_t N>
constexpr std::array<TEntry, N - 1> WithoutCommand(const TEntry (&bar)[N], UINT nCommand)
{
    std::array<TEntry, N - 1> out{};
    std::size_t n = 0;
    for (const TEntry& e : bar)
        if (CommandOf(e) != nCommand && n < N - 1)
            out[n++] = e;
    if (n != N - 1)
        throw "the command is not in the bar";
    return out;
}

// A level spin's step: the value moved by one in the direction of delta,
// unchanged where that would leave low..high.
MX_API int StepLevel(int value, int delta, int low, int high);


// The one window of a book that drill-downs reuse, behind its row's right:
// the window on rOne (mx::OneWindow), made with the caller as parent and
// created under g_pDlgWnd. Null when refused or not created.
template <class TWindow>
TWindow* OneBookWindow(TWindow*& rOne, CWnd* pCaller)
{
    if (!CCheckAuth(TWindow::BookRow().nRight, 1, nullptr))
        return nullptr;
    return mx::OneWindow(rOne, pCaller, TWindow::IDD, g_pDlgWnd);
}

// The voucher drill-down of a book sheet. A sheet row is a voucher line when
// its date and voucher-number cells are not empty (and the sheet's first row
// is shown); 联查凭证 (nCommand) is enabled on such a line only; the voucher
// of a line opens in the shared voucher inquiry (created under g_pDlgWnd when
// it has no window) among unposted or posted vouchers, behind the inquiry
// right; nothing for a row that is no voucher line.
MX_API bool IsVoucherRow(CBookWindow& w, LONG nRow, LONG nDateCol, LONG nNumberCol);
MX_API void EnableVoucherCommand(CBookWindow& w, UINT nCommand, LONG nRow, LONG nDateCol, LONG nNumberCol);
MX_API void ShowVoucherOfRow(CBookWindow& w, LONG nRow, LONG nDateCol, LONG nNumberCol, bool bUnposted);
// The one voucher drill-down of every book and ledger: behind the inquiry
// right (its message shown), the shared voucher inquiry (made with pOwner as
// parent and created under g_pDlgWnd when it has no window) shows the
// voucher "<category>-<number>" of that header period among the unposted
// (bUnposted) or posted vouchers. false when refused or nothing was shown.
MX_API bool OpenVoucherInquiry(CWnd* pOwner, const CString& strVoucher, int nPeriod, bool bUnposted);
// Its two steps, for a window that looks at its line between them: the
// shared voucher inquiry behind its right (null when refused or it cannot be
// created), then the voucher of that category, number and period shown in it.
MX_API CCertificInQuiryDlg* VoucherInquiryWindow(CWnd* pOwner);
// The shared voucher inquiry without the right's check, for a window whose
// own command is not behind it.
MX_API CCertificInQuiryDlg* SharedVoucherInquiry(CWnd* pOwner);
MX_API void ShowVoucherInInquiry(CCertificInQuiryDlg& inquiry, const CString& strSign, LONG lRegId, int nPeriod,
                                 bool bUnposted);

// The detail ledger drill-down. The detail ledger window comes with its own
// module step; until it registers its opener, DetailLedgerAvailable() is
// false and the windows keep 联查明细 disabled.
struct CDetailLedgerCall
{
    CWnd* pCaller = nullptr;  // the window that drills down
    int nCurCode = 0;         // DetailAccountPosition of the account
    int nYear = 0;
    int nBeginMonth = 1;
    int nEndMonth = 12;
    BOOL bUnReg = FALSE;  // include unposted vouchers
};
using DetailLedgerOpener = bool (*)(const CDetailLedgerCall& call);
MX_API void SetDetailLedgerOpener(DetailLedgerOpener opener);
MX_API bool DetailLedgerAvailable();
// Opens the detail ledger (ERight::DetailLedgerQuery checked by the opener);
// false when it is not available or nothing opened.
MX_API bool OpenDetailLedger(const CDetailLedgerCall& call);
// The account's position in the detail ledger's account list: the chart's
// accounts that are neither cash nor bank, in code order; -1 when the code
// is not among them (a cash or bank account, or unknown).
MX_API int DetailAccountPosition(const CString& strCode);
// The account's position among all accounts ordered by code ("lId > 0 ORDER
// BY sCode"), the general ledger's drill-down address; 0 when not found.
MX_API int GeneralLedgerPosition(const CString& strCode);

}  // namespace mx::books

// Asks for a file in a save dialog (Excel workbook, text, web page) and
// writes the sheet to it in that format; TRUE when written.
MX_API BOOL ExportVcfToFile(CVCF1& sheet, CWnd* pOwner);
