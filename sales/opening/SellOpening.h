// The house-sales opening balances: each one a posted one-line voucher of
// the sales opening mark (RegMain.byFlag 20, period 0, the line bBegin 1)
// and the SellMTable row that ties its line to the house, all three with
// one tie id. Add, modify and delete each run in one transaction: the ids
// come from the paired posted and unposted counters as the voucher module
// takes them (the larger + 1, both raised), the link row's from its own
// counter; any failure leaves nothing and says so.
#pragma once

#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxMoney.h"
#include "OleDateTime.h"
#include "SellLedger.h"
#include "SellRecords.h"

namespace sellm {

struct MX_API COpening
{
    LONG lCodeId = 0;
    COleDateTime dtBill;
    CString strSign;     // the category code
    LONG lRegId = 0;     // the voucher number, 0 when none
    bool bDebit = true;  // 借
    CString strAmount;   // the amount typed
    CString strDigest;   // at most 30 bytes
    CString strProjId, strFoundId, strClientId, strPayId;
    LONG lLink = 0;  // SellMFound.lId of the house row
};

// The last day of the month before the start month of the set.
MX_API COleDateTime DefaultOpeningDate(const COleDateTime& start);

// The house row of the project (code or name), house number and client
// (code or name, a client of that project); 0 when they do not belong
// together.
MX_API LONG OpeningHouse(const char* pszProject, const char* pszHouse, const char* pszClient);

// The writes; the new tie id of an add in lNewId.
MX_API CSellWriteResult AddOpening(const COpening& o);
MX_API CSellWriteResult ModifyOpening(LONG lTieId, const COpening& o);
MX_API CSellWriteResult DeleteOpening(LONG lTieId);

// The entries of an account, in date, category, number order.
struct MX_API COpeningRow
{
    LONG lTieId = 0;
    CString strDate, strVoucher, strDigest, strProjName, strFoundId, strClientName;
    bool bDebit = true;
    mx::CMoney mMoney;
};
MX_API bool ReadOpenings(LONG lCodeId, std::vector<COpeningRow>& out);

}  // namespace sellm
