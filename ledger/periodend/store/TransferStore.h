// The one store of the transfer definitions: the headers (AutoMain) and
// entry lines (AutoSub) of the custom, corresponding and period
// profit-and-loss transfers, and the transfer marks of the chart (byTrans,
// bExchange). Every write is one transaction under the tables' exclusive
// locks; new ids come from the counters of ABIdTable inside it, a header's
// lAutoId is its own lId and its lines carry it. A failed write leaves
// nothing behind and keeps the engine's reason in Error().
#pragma once

#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CMqCwDB;
class CMqCwTrans;

namespace mx::termdeal {

// AutoMain.byType.
enum class ETransferKind : BYTE {
    Custom = 10,         // 自定义转帐
    Corresponding = 20,  // 对应结转
    ProfitLoss = 30,     // 期间损益结转
};

// Code.byTrans: each mark is held by at most one account.
enum class ETransMark : BYTE {
    None = 0,
    YearProfit = 1,       // 本年利润科目 of the profit-and-loss setup
    Inventory = 2,        // 库存商品科目 of the sales-cost transfer
    SalesRevenue = 3,     // 商品销售收入科目
    SalesCost = 4,        // 商品销售成本科目
    ExchangeAccount = 5,  // 汇兑损益入帐科目
};

// AutoMain.nInterval.
enum class EInterval : short {
    None = 0,
    Yearly = 1,   // 每年一次
    Monthly = 3,  // 每月一次
};
// "每年一次", "每月一次" or "" (any other value).
MX_API const char* IntervalText(short nInterval);

// One entry line (AutoSub).
struct CTransferLine
{
    LONG lId = 0;  // set by the store
    LONG lCodeId = 0;
    CString strDigest;
    LONG lDeptId = 0, lItemId = 0;
    bool bDirect = false;  // by kind: debit; the out-account; the profit-and-loss account
    CString strFormula, strAmtFormula, strFgnFormula;
    bool bNullFormulas = false;  // the corresponding transfer's formulas are NULL
};

// One transfer (AutoMain) with its lines in lId order.
struct CTransfer
{
    LONG lId = 0, lAutoId = 0;  // set by the store
    CString strTranId;
    ETransferKind kind = ETransferKind::Custom;
    CString strSign, strDigest;
    short nDocu = 0;
    LONG lUserId = 0;
    CString strLast;  // dtLast as "YYYY-MM-DD"; "" before the first generation
    short nInterval = 0;
    std::vector<CTransferLine> lines;
};

class MX_API CTransferStore
{
public:
    // pDB already on the account set's year database.
    explicit CTransferStore(CMqCwDB* pDB) : m_pDB(pDB) {}

    // The transfers of a kind in number order, each with its lines.
    bool Read(ETransferKind kind, std::vector<CTransfer>& out);
    // Whether a transfer of the kind has the number (lExceptAutoId aside).
    bool NumberTaken(ETransferKind kind, const char* pszTranId, bool& taken, LONG lExceptAutoId = 0);

    // Adds the transfer and its lines; refused when its kind has the number.
    // Sets the ids of t and its lines.
    bool Add(CTransfer& t);
    // Writes the header fields and replaces the lines of the transfer
    // t.lAutoId; refused when another of its kind has the number.
    bool Replace(CTransfer& t);
    // Writes t as a new transfer (new ids) and deletes the transfer
    // lOldAutoId with its lines, in one transaction: a corresponding
    // transfer is never edited in place. Refused when another of its kind
    // has the number.
    bool ReplaceWithNew(LONG lOldAutoId, CTransfer& t);
    // Deletes the transfer's lines and header.
    bool Delete(LONG lAutoId);
    // Replaces every transfer of the kind by the list, in list order (their
    // numbers unique among themselves), as the profit-and-loss setup saves;
    // with a mark, moves it onto lMarked (0: onto none) in the same
    // transaction.
    bool ReplaceKind(ETransferKind kind, std::vector<CTransfer>& all, ETransMark mark = ETransMark::None,
                     LONG lMarked = 0);
    // dtLast of a transfer: the date of its last generation.
    bool StampLast(LONG lAutoId, const char* pszDate);
    // dtLast of several transfers, in one transaction: a generation's saved
    // voucher stamps all of its custom transfers or none.
    bool StampLast(const std::vector<LONG>& autoIds, const char* pszDate);

    // The account holding a mark (0: none).
    bool MarkedAccount(ETransMark mark, LONG& lCodeId);
    // Clears the mark on every account and sets it on lCodeId (0: on none).
    bool SetMark(ETransMark mark, LONG lCodeId);
    // The three sales-cost marks together: cleared on every account, set on
    // the three accounts.
    bool SetSalesCostMarks(LONG lInventory, LONG lRevenue, LONG lCost);
    // bExchange of the accounts: only the accounts whose flag changes are
    // written.
    bool SetExchangeFlags(const std::vector<std::pair<LONG, bool>>& flags);

    const CString& Error() const { return m_strError; }

private:
    bool WriteKind(CMqCwTrans& t, std::vector<CTransfer*>& list);
    bool Finish(CMqCwTrans& t);
    CMqCwDB* m_pDB;
    CString m_strError;
};

// The refusal of a number its kind already has.
MX_API extern const char kTransferNumberTaken[];

}  // namespace mx::termdeal
