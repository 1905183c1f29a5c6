// The rules behind the audit, the renumbering, the removal of voided
// vouchers and the voucher date, apart from their windows: the verdict on one
// voucher, the signature written under the save's locks with conditions that
// repeat the rules, a month renumbered or cleared of voided vouchers in one
// transaction, and the checks of a new voucher's date.
#pragma once

#include <map>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"
#include "OleDateTime.h"

class CMakeCertific;
class CCertificTrans;

namespace mx::certific {

// What the audit rules look at on one voucher.
struct CAuditFacts
{
    BYTE byFlag = 0;   // 0 normal, 1 voided, 2 erroneous
    LONG lUBill = 0;   // maker
    LONG lUCheck = 0;  // auditor, 0 none
    CURRENCY cyDebit = {};
    CURRENCY cyCredit = {};
    LONG lOperator = 0;  // the operator who signs
};

// The refusal of a single signature ("" when it may be signed), in the
// rules' order: erroneous, already audited, own voucher, unbalanced.
MX_API const char* SignRefusal(const CAuditFacts& f);
// The refusal of a single unsign ("" when it may be removed); an erroneous
// voucher is refused without a text (nothing happens).
MX_API const char* UnsignRefusal(const CAuditFacts& f, bool& bSilent);

// One voucher of a batch audit.
enum class BatchOutcome { AlreadyAudited,
                          Failed,
                          Signed };
// The outcome and, for a failed or a voided voucher, the report line's
// format (date, category, number).
MX_API BatchOutcome BatchVerdict(const CAuditFacts& f, const char*& lpszLine);
// A report line: the format with the date as "%Y-%m-%d", category, number.
MX_API CString BatchLine(const char* lpszFormat, DATE dtBill, const char* lpszSign, LONG lRegId);

// The stored write of a signature: one UPDATE of lUCheck whose conditions
// repeat the rules (not audited, not erroneous, not the maker's, lines
// balanced; for unsign: signed by the operator, not erroneous), run under
// the save's locks in one transaction after reading the rows that meet
// them. Changed: the stored voucher no longer meets them (another
// workstation got there first); nothing was written.
enum class StoreResult { Stored,
                         Changed,
                         Failed };
// sSeen is the stored version of the voucher as the operator was shown it
// (CCertificInfo::m_sStoredVersion): a voucher changed since is Changed,
// never signed unseen; sAfter gets the version the write leaves.
MX_API StoreResult StoreSignature(LONG lTieId, LONG lOperator, const CString& sSeen, CString& sAfter);
MX_API StoreResult StoreUnsign(LONG lTieId, LONG lOperator, const CString& sSeen, CString& sAfter);

// ---- a batch of vouchers ----

// One stored voucher of a batch: its keys for the progress and the report,
// and what the rules look at (lOperator is the batch's operator; the debit
// and credit are its lines' sums as a load adds them).
struct CBatchVoucher
{
    DATE dtBill = 0;
    CString sSign;
    LONG lRegId = 0;
    CAuditFacts facts;
};
// The stored vouchers of the ties by tie, in one read; a tie no longer
// stored has no entry.
MX_API bool ReadBatchVouchers(const std::vector<LONG>& ties, LONG lOperator, std::map<LONG, CBatchVoucher>& out);
// The signatures (the unsigns) of the ties with the conditions of the single
// write, in one transaction under the save's locks: the vouchers that still
// meet them are written, the others are left as they are; stored gets the
// ties written (none unless Stored).
MX_API StoreResult StoreSignatures(const std::vector<LONG>& ties, LONG lOperator, std::vector<LONG>& stored);
MX_API StoreResult StoreUnsigns(const std::vector<LONG>& ties, LONG lOperator, std::vector<LONG>& stored);

// ---- renumbering and voided vouchers ----

// Whether RegMain holds vouchers of period P.
MX_API bool PeriodHasPosted(int nPeroid);
// Numbers the unposted vouchers of period P 1, 2, 3 ... per category in
// the order of their date, with IoCashTable and SellMTable following,
// inside the caller's transaction.
MX_API bool RenumberPeriod(CCertificTrans& t, int nPeroid);

enum class RenumberResult { Done,
                            Posted,
                            Failed };
// The renumbering of period P under the save's locks in one transaction;
// a period with a posted voucher is left alone.
MX_API RenumberResult RenumberMonth(int nPeroid);

// One voided voucher of a period as the voided-voucher list shows it.
struct CVoidedVoucher
{
    LONG lTieId = 0;
    CString sSign;
    LONG lRegId = 0;
    LONG lUBill = 0;
};
// The voided vouchers of period P by category, date and number.
MX_API bool ReadVoidedVouchers(int nPeroid, std::vector<CVoidedVoucher>& out);

enum class DeleteResult { Done,
                          NotMaker,
                          Changed,
                          Posted,
                          Failed };
// Deletes the voided vouchers (their headers, lines, cash-flow and sales
// rows) and, when bRenumber, renumbers the period, all under the save's
// locks in one transaction. Only the maker deletes: a voucher of another
// maker leaves everything as it was (NotMaker), as does one that is no
// longer a voided voucher of the period (Changed), and so does a
// renumbering asked for a period posted meanwhile (Posted). On success the
// owner model (may be null) drops its in-memory cash-flow and sales rows of
// the deleted vouchers.
MX_API DeleteResult DeleteVoidedVouchers(int nPeroid, const std::vector<LONG>& tieIds, LONG lOperator, bool bRenumber,
                                         CMakeCertific* pOwner);

// ---- the date of a new voucher ----

// The checks of a voucher date text for category lpszSign, in order; 0 when
// it passes, else the number of the check that refused it (1 not a date,
// 2 outside the year, 3 before the set's first month, 4 a closed month,
// 5 after now, 6 out of date order) with its message. The date is parsed
// into date.
MX_API int CheckCertificDate(const char* lpszText, const char* lpszSign, const COleDateTime& now, COleDateTime& date,
                             CString& message);

}  // namespace mx::certific
