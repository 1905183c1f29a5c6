// The exchange gain and loss of the business month apart from its wizard:
// the trial table of the chosen foreign-currency accounts (balances,
// adjusted month-end rate, revalued balance, difference) on a sheet, and the
// voucher that posts the differences against the exchange gain and loss
// account (mark 5).
#pragma once

#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "OleDateTime.h"

class CMqCwDB;
class CVCF1;

namespace mx::termdeal {

class CTransferVouchers;

// The trial table's columns.
namespace exchcol {
constexpr int kAccount = 1, kCurrency = 2, kForeign = 3, kLocal = 4, kRate = 5, kRevalued = 6, kDifference = 7,
              kId = 8, kType = 9, kDirect = 10;
constexpr int kShown = 7;
}  // namespace exchcol

// Fills the trial table for the accounts (with their currency names, one
// per id). An account of a currency that has no adjusted rate for the month
// is left out and its currency named in noRate (each once); rows whose
// difference rounds to 0 are removed. The row count; 0 when nothing is left
// or a read failed, and then the sheet is one hidden row.
MX_API int FillExchangeTable(CMqCwDB* pDB, CVCF1& sheet, const std::vector<LONG>& ids,
                             const std::vector<CString>& names, std::vector<CString>& noRate);

// The message naming the currencies without an adjusted rate.
MX_API CString NoRateMessage(const std::vector<CString>& noRate);

// Builds the voucher of the table's differences into out (emptied first):
// each account on its own balance side for a positive difference, the
// other side for a negative one, and the exchange gain and loss account
// taking the balance. false, building nothing, without that account.
MX_API bool BuildExchangeVoucher(CMqCwDB* pDB, CVCF1& sheet, const char* pszSign, DATE dtBill,
                                 const char* pszDigest, int nDocu, CTransferVouchers& out);

}  // namespace mx::termdeal
