// The transfer generation apart from its window: the lists of the five
// transfer kinds on the generation sheet (one row per definition or
// account, the data the builders need in the untitled columns), and the
// builders that turn the ticked rows into voucher header and line records
// for the business month. A built voucher goes to the transfer voucher view
// through one hook, which answers whether it was saved; only a saved
// voucher stamps its custom transfers with the business date.
#pragma once

#include <functional>
#include <vector>

#include "CString.h"
#include "MqCwRecords.h"
#include "MxExport.h"
#include "MxList.h"
#include "MxWinTypes.h"

class CMqCwDB;
class CVCF1;

namespace mx::termdeal {

// The radio buttons of the generation dialog, in order.
enum class EGenerateKind {
    Custom = 0,    // 自定义转帐
    Parallel = 1,  // 对应结转
    Costing = 2,   // 销售成本结转
    Exchange = 3,  // 汇兑损益结转
    Cource = 4,    // 期间损益结转
};
constexpr int kGenerateKinds = 5;

// The sheet's columns of a kind: the titled ones with their widths, the tick
// column (0: none) and the last-transfer column (0: none).
struct CGenerateLayout
{
    std::vector<std::pair<const char*, int>> titles;
    int nTick = 0;
    int nLast = 0;
};
MX_API const CGenerateLayout& GenerateLayout(EGenerateKind kind);

// The tick of a chosen row, and the mark of a ticked custom transfer that
// made no voucher (Cyrillic capital Ha).
MX_API extern const char kTick[];
MX_API extern const char kNoVoucher[];

// The voucher records a run builds: owned here, handed to the view as
// lists (which may delete the lines it merges).
class MX_API CTransferVouchers
{
public:
    CTransferVouchers() = default;
    ~CTransferVouchers() { Clear(); }
    CTransferVouchers(const CTransferVouchers&) = delete;
    CTransferVouchers& operator=(const CTransferVouchers&) = delete;

    void Clear();
    _UnregMainInfo& AddHeader();
    _UnregSubInfo& AddLine();
    bool Empty() const { return m_main.IsEmpty() || m_sub.IsEmpty(); }

    CPtrList m_main{10};  // _UnregMainInfo*
    CPtrList m_sub{10};   // _UnregSubInfo*
};

// Shows the built voucher (the first header, every line) and lets the user
// save it; true when it was saved. The view's own source installs the
// default; a test installs its own and gets the previous one back.
using TransferViewRunner = std::function<bool(CPtrList& main, CPtrList& sub)>;
MX_API TransferViewRunner SetTransferViewRunner(TransferViewRunner runner);
// Runs the installed view; false (nothing saved) without one.
MX_API bool RunTransferView(CPtrList& main, CPtrList& sub);

// The largest voucher number of the category in the period over the posted
// and the unposted vouchers (0 without one or when a read fails); -1 when
// the database cannot be selected.
MX_API int GetMaxRegId(CMqCwDB* pDB, const char* pszSign, int nPeriod);

// A date text as the lists show and read it: with a '-' "%d-%d-%d" and an
// optional " %d:%d:%d" (year 0-2999, a year below 100 taken as
// (year + 70) mod 100 + 1930); without one the locale's date. FALSE for
// anything else or an invalid date.
MX_API BOOL ParseDateText(const char* pszText, DATE& date);

// The money of a line: the amount rounded to 2 decimals, in 1/10000 units.
MX_API CURRENCY TransferMoney(double dAmount);

// A voucher header of the period by the logged-on operator, and a line with
// its money rounded to the cent.
MX_API _UnregMainInfo& AddTransferHeader(CTransferVouchers& out, LONG lTieId, LONG lRegId, int nPeriod,
                                         DATE dtBill, const char* pszSign, int nDocu);
MX_API _UnregSubInfo& AddTransferLine(CTransferVouchers& out, LONG lTieId, int nRow, LONG lCodeId, bool bDebit,
                                      double dMoney, const char* pszDigest, DATE dtDate);

// The unposted vouchers of month nMonth (voided ones aside) with a line on
// one of the accounts or below it, as "category-number  date" in category
// and number order: what a profit-and-loss transfer of the posted balances
// leaves out. False when the read failed.
MX_API bool UnpostedLeftOut(CMqCwDB* pDB, int nMonth, const std::vector<LONG>& accounts,
                            std::vector<CString>& vouchers);

class MX_API CTransferGenerate
{
public:
    // pDB on the account set's year database; the sheet is the generation
    // dialog's (a headless one in tests). The business date is the session's.
    CTransferGenerate(CMqCwDB* pDB, CVCF1& sheet);

    // Lists the kind on the sheet (clearing it first; for the exchange kind
    // the accounts of one currency byExchId, or all with 0). The row count;
    // 0 when nothing was listed or the read failed, and then the sheet is
    // one hidden row.
    int Fill(EGenerateKind kind, int nExchId = 0);
    // The category the profit-and-loss list found (its first transfer's).
    const CString& CourceSign() const { return m_strCourceSign; }

    // Whether the sheet lists nothing (its only row hidden).
    bool SheetEmpty();

    // The builders of the ticked rows; each empties out first and runs the
    // view when it made a voucher. The sales-cost builder takes the
    // category and date of its dialog.
    void BuildCustom(CTransferVouchers& out);
    void BuildParallel(CTransferVouchers& out);
    void BuildCosting(CTransferVouchers& out, const char* pszSign, DATE dtBill);
    void BuildCource(CTransferVouchers& out, const char* pszSign);
    // The ticked accounts of the exchange list and their currency names.
    void ExchangeRows(std::vector<LONG>& ids, std::vector<CString>& names);

    // Whether the last build's voucher was saved by the view.
    bool Saved() const { return m_bSaved; }

private:
    bool FillCustom();
    bool FillParallel();
    bool FillCosting();
    bool FillExchange(int nExchId);
    bool FillCource();
    // Header and line of the business month.
    _UnregMainInfo& Header(CTransferVouchers& out, LONG lTieId, LONG lRegId, DATE dtBill, const char* pszSign,
                           int nDocu);
    _UnregSubInfo& Line(CTransferVouchers& out, LONG lTieId, int nRow, LONG lCodeId, bool bDebit, double dMoney,
                        const char* pszDigest, DATE dtDate);
    // Runs the view on a non-empty result, else shows the message.
    void Show(CTransferVouchers& out, const char* pszEmpty);
    // The closing of an account (or of one auxiliary row) of the business
    // month in its own direction; false when the read failed or found nothing.
    bool OwnBalance(LONG lCodeId, double& dMoney, double* pQuantity = nullptr);
    bool Ticked(LONG nRow, int nTickCol);
    DATE BusinessDate() const;

    CMqCwDB* m_pDB;
    CVCF1& m_sheet;
    int m_nMonth;
    CString m_strCourceSign;
    bool m_bSaved = false;
};

// One row of the sales-cost transfer: a sales-cost detail account (or the
// marked one when the inventory account is a detail account), its inventory
// and revenue partners found by the code below their marked parents (never
// by position), the inventory's unit and average unit cost and the revenue's
// quantity of the month.
struct CCostingRow
{
    LONG lCostId = 0;
    CString strCode, strName;
    LONG lInventoryId = 0;  // 0: no inventory account of that code
    CString strMeasure;
    bool bPriced = false;  // the inventory holds a quantity
    double dPrice = 0;
    bool bQty = false;  // the revenue account was read
    double dQty = 0;
    double dAmount = 0;  // dQty × dPrice when priced
};
// The rows of month nMonth from the marks 2-4; true and no rows when a mark
// is missing, false when a read failed. Three reads whatever the number of
// products: the chart, the marks, every partner's AccSum rows of the month.
MX_API bool CostingRows(CMqCwDB* pDB, int nMonth, std::vector<CCostingRow>& out);
// "#,##0" with nDecimals zeros after a point.
MX_API CString CostingNumberFormat(int nDecimals);

}  // namespace mx::termdeal
