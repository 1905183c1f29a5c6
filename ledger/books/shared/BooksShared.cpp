// What every books window shares: the two drill-down window pointers, the account-set row of the
// settings database, the detail-ledger drill-down and a sheet's export to a file.
#include "BooksShared.h"

#include "MqCwQuery.h"
#include "MxOneWindow.h"
#include "WindowRegistry.h"

#include <cstdlib>
#include <cstring>
#include <map>

#include "BookWindows.h"
#include "CertificInQuiryDlg.h"
#include "CheckAuth.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "Process.h"
#include "Help.h"
#include "SheetControl.h"
#include "WinApp.h"

// Backs the books windows with common lookups and the path from a ledger row to its voucher. The
// database helpers read through the shared g_pDB connection; one of them switches it to the
// settings database and selects the account set again before returning. Drill-down to the detail
// ledger goes through one installable function pointer, while windows opened by kind go through a
// registry keyed by BookWindow. A voucher row is first tested, then its text is split into sign
// and number, the rights are checked, and the inquiry window is filled and refreshed.
CSumupDSumupDlg* CGlobalsDebtNote::g_pSumupDSumupDlg = nullptr;
CDetailDDetailDlg* CGlobalsDebtNote::g_pDetailDDetailDlg = nullptr;

namespace mx::books {

bool ReadAccountSetRow(_zAccountMInfo& out)
{
    bool bRead = false;
    if (g_pDB && g_lpszMqZwSetName && g_pDB->DBSelect(g_lpszMqZwSetName)) {
        _zAccountMInfo* row = nullptr;
        if (g_pDB->zAccountM_GetInfo(row, g_lAccountId) == 0 && row) {
            // Copied by value because the row lives in the database object's buffer, which is
            // released just below.
            out = *row;
            bRead = true;
        }
        g_pDB->zAccountM_ReleaseAllBuffer();
    }
    // Runs on the failure paths too: the connection may already point at the settings database,
    // and later queries expect the account set's own tables.
    SelectAccountSet();
    return bRead;
}

int AccountSetStartMonth()
{
    _zAccountMInfo set{};
    const int nMonth = ReadAccountSetRow(set) ? COleDateTime(set.dtBegin).GetMonth() : 1;
    // A month outside 1 to 12, as an invalid start date would give, falls back to January, so
    // callers can use the result as a month without checking.
    return nMonth < 1 || nMonth > 12 ? 1 : nMonth;
}

int AccountLevels()
{
    _zAccountMInfo row{};
    if (!ReadAccountSetRow(row))
        return 0;
    // One character per level: a grade string "4222" gives 4. The length is bounded by the field
    // size, so a field filled to its end without a terminator is not overrun.
    return static_cast<int>(strnlen(row.sGrade, sizeof row.sGrade));
}

namespace {

DetailLedgerOpener& Opener()
{
    static DetailLedgerOpener opener = nullptr;
    return opener;
}

// The position of the code among the accounts the condition selects, in code
// order; -1 when it is not among them.
int PositionAmong(const CString& strCode, const char* pszCondition)
{
    if (!SelectAccountSet() || strCode.IsEmpty())
        return -1;
    CString sql;
    // Counting the smaller codes gives a zero-based position: among 1001, 1002 and 1122, the code
    // 1122 has two before it and gets 2.
    sql.Format("SELECT COUNT(*) FROM Code WHERE %s AND sCode < %s", pszCondition,
               CMqCwDB::SQLQuote(strCode).GetString());
    CString exists;
    exists.Format("SELECT COUNT(*) FROM Code WHERE %s AND sCode = %s", pszCondition,
                  CMqCwDB::SQLQuote(strCode).GetString());
    auto count = [](const CString& text, long& n) {
        CMqCwRows rows;
        const bool ok = MqCwQueryRows(g_pDB, text, rows) && rows.size() == 1 && !rows[0].empty();
        if (ok)
            n = std::strtol(rows[0][0].c_str(), nullptr, 10);
        return ok;
    };
    long nFound = 0, nBefore = 0;
    // Existence is tested first, because the count of smaller codes would give a plausible
    // position even for a code the condition excludes.
    if (!count(exists, nFound) || nFound < 1 || !count(sql, nBefore))
        return -1;
    return static_cast<int>(nBefore);
}

}  // namespace

void SetDetailLedgerOpener(DetailLedgerOpener opener) { Opener() = opener; }
bool DetailLedgerAvailable() { return Opener() != nullptr; }
bool OpenDetailLedger(const CDetailLedgerCall& call) { return Opener() != nullptr && Opener()(call); }

int DetailAccountPosition(const CString& strCode)
{
    // COALESCE lets accounts with NULL marks count as neither cash nor bank. The position fits
    // only a list filtered by this same condition and sorted by code.
    return PositionAmong(strCode, "lId > 0 AND COALESCE(bCash, 0) = 0 AND COALESCE(bBank, 0) = 0");
}

int GeneralLedgerPosition(const CString& strCode)
{
    const int n = PositionAmong(strCode, "lId > 0");
    // An unknown code gives 0, the same answer as the first account, so callers cannot tell the
    // two apart.
    return n < 0 ? 0 : n;
}

CAccountCaptions ReadAccountCaptions(const CString& strCode, bool bLeafOnly)
{
    CAccountCaptions out;
    if (!SelectAccountSet())
        return out;
    _CodeInfo** rows = nullptr;
    LONG n = 0;
    if (!strCode.IsEmpty() && g_pDB->Code_GetInfo(rows, n, "sCode = " + CMqCwDB::SQLQuote(strCode)) == 0 && rows &&
        n > 0) {
        const _CodeInfo& c = *rows[0];
        out.bDirect = c.bDirect != 0;
        // With bLeafOnly, an account that is not last-level keeps its direction but gets no
        // currency or unit caption.
        const bool shown = c.bEnd || !bLeafOnly;
        CString name;
        if (shown && c.byExchId && CGetData::GetExchName(g_lpszMqZwDBName, c.byExchId, name)) {
            out.strExch = "外币币名: " + name;
            out.nExchId = c.byExchId;
        }
        if (shown && c.sMeasure[0])
            out.strUnit = CString("数量单位: ") + c.sMeasure;
    }
    g_pDB->Code_ReleaseAllBuffer();
    return out;
}

void SetUpListSheet(CVCF1& s, const CListColumn* pColumns, LONG nCols)
{
    s.SetMaxRow(1);
    s.SetMaxCol(nCols);
    s.SetDefaultFont("宋体", 9);
    for (LONG c = 1; c <= nCols; ++c) {
        s.SetColText(c, pColumns[c - 1].pszTitle);
        s.SetColWidth(c, pColumns[c - 1].nWidth * 256);
    }
    s.SetAllowInCellEditing(FALSE);
}

int StepLevel(int value, int delta, int low, int high)
{
    // Only the sign of delta counts: value 3 with delta 5 and high 4 gives 4, and a further step
    // up stays at 4.
    if (delta > 0 && value < high)
        return value + 1;
    if (delta < 0 && value > low)
        return value - 1;
    return value;
}

}  // namespace mx::books

namespace {

using CRegistry = CWindowRegistry<BookWindow, CBookWindowCall>;

}  // namespace

void RegisterBookWindow(BookWindow window, BookWindowRunner runner) { CRegistry::Register(window, runner); }

BookWindowRunner FindBookWindow(BookWindow window) { return CRegistry::Find(window); }

int RunBookWindow(BookWindow window, const CBookWindowCall& call) { return CRegistry::Run(window, call); }

namespace mx::books {

bool IsVoucherRow(CBookWindow& w, LONG nRow, LONG nDateCol, LONG nNumberCol)
{
    CVCF1& vcf = w.m_vcf;
    // Rows 1 and 2 never qualify, and a hidden row 3 rules out the whole sheet. The window handle
    // is tested before the sheet is asked for anything.
    return nRow >= 3 && vcf.GetSafeHwnd() && !vcf.GetRowHidden(3) && !vcf.GetTextRC(nRow, nDateCol).IsEmpty() &&
           !vcf.GetTextRC(nRow, nNumberCol).IsEmpty();
}

void EnableVoucherCommand(CBookWindow& w, UINT nCommand, LONG nRow, LONG nDateCol, LONG nNumberCol)
{
    w.EnableCommand(nCommand, IsVoucherRow(w, nRow, nDateCol, nNumberCol));
}

void ShowVoucherOfRow(CBookWindow& w, LONG nRow, LONG nDateCol, LONG nNumberCol, bool bUnposted)
{
    const CString date = w.m_vcf.GetTextRC(nRow, nDateCol), voucher = w.m_vcf.GetTextRC(nRow, nNumberCol);
    const int dash = voucher.Find('-');
    COleDateTime when;
    if (nRow < 3 || date.IsEmpty() || dash < 0 || !CGetData::StringToTime(date, when))
        return;
    // Only the month of the row's date is passed on, as the period.
    OpenVoucherInquiry(&w, voucher, when.GetMonth(), bUnposted);
}

bool OpenVoucherInquiry(CWnd* pOwner, const CString& strVoucher, int nPeriod, bool bUnposted)
{
    // Splits at the last dash, so a sign may itself contain one: "A-B-7" gives sign "A-B" and
    // number 7. A missing dash or an empty sign is refused.
    const int dash = strVoucher.ReverseFind('-');
    if (dash <= 0)
        return false;
    CCertificInQuiryDlg* inquiry = VoucherInquiryWindow(pOwner);
    if (!inquiry)
        return false;
    ShowVoucherInInquiry(*inquiry, strVoucher.Left(dash), std::atoi(strVoucher.Mid(dash + 1).GetString()), nPeriod,
                         bUnposted);
    return true;
}

CCertificInQuiryDlg* VoucherInquiryWindow(CWnd* pOwner)
{
    if (!CCheckAuth(ERight::VoucherQuery, 1, nullptr))
        return nullptr;
    return SharedVoucherInquiry(pOwner);
}

CCertificInQuiryDlg* SharedVoucherInquiry(CWnd* pOwner)
{
    return mx::OneWindow(CGlobalsCertific::g_pCertificInQuiryDlg, pOwner, CCertificInQuiryDlg::IDD, g_pDlgWnd);
}

void ShowVoucherInInquiry(CCertificInQuiryDlg& inquiry, const CString& strSign, LONG lRegId, int nPeriod,
                          bool bUnposted)
{
    inquiry.m_strCondition = "lTieId <> 0 And byPeroid <>0 ";
    inquiry.m_nSource = bUnposted ? -1 : 0;
    inquiry.m_term.bFirst = 0;
    inquiry.m_term.sSign = strSign;
    inquiry.m_term.lRegId = lRegId;
    inquiry.m_term.byPeroid = static_cast<BYTE>(nPeriod);
    // Refresh comes last, once the condition, source and search term are all set.
    inquiry.RefreshDisplay();
}

}  // namespace mx::books
