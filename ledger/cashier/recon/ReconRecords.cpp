// Row records and the fixed conditions of the reconciliation's tables.
#include "ReconRecords.h"

#include <cstring>
#include <string_view>

#include "MxCodePage.h"

namespace mx::cashier {

namespace {

// Converts between the typed RecpBank and RecpEnter records and CReconRow, and builds the
// condition texts that select their rows. Both record types pass through one shared template in
// each direction, after which the company side adds its voucher fields. Texts enter the fixed
// buffers through CopyText, cut to leave room for the closing zero. The conditions combine
// account, kind, mark and the deleted flag; several end in their own ORDER BY, so nothing may be
// appended to those.
void CopyText(char* to, size_t size, const CString& from)
{
    const std::string_view v(from.GetString(), static_cast<size_t>(from.GetLength()));
    const size_t n = mx::CutLength(v, size - 1);
    std::memcpy(to, v.data(), n);
    to[n] = 0;
}

CString Id(const char* fmt, LONG id)
{
    CString s;
    s.Format(fmt, static_cast<int>(id));
    return s;
}

}  // namespace

namespace {

// The fields both sides' tables have.
template <class TInfo>
CReconRow SharedFields(const TInfo& r)
{
    CReconRow x;
    x.lId = r.lId;
    x.lCodeId = r.lCodeId;
    x.byBegin = r.byBegin;
    x.dtDate = r.dtDate;
    x.strSettle = r.sNoteMethod;
    x.strNote = r.sNoteId;
    x.bDebit = r.bDirect != 0;
    x.mMoney = r.mMoney;
    x.byFlag = r.byFlag;
    x.bDelete = r.bDelete != 0;
    return x;
}

}  // namespace

CReconRow CReconRow::Of(const _RecpBankInfo& r) { return SharedFields(r); }

CReconRow CReconRow::Of(const _RecpEnterInfo& r)
{
    CReconRow x = SharedFields(r);
    x.strSign = r.sSign;
    x.strDigest = r.sDigest;
    x.lCertifId = r.lCertifId;
    x.dtNote = r.dtNote;
    x.nRow = r.nRow;
    return x;
}

namespace {

template <class TInfo>
void PutSharedFields(const CReconRow& x, TInfo& r)
{
    r.lId = x.lId;
    r.lCodeId = x.lCodeId;
    r.dtDate = x.dtDate;
    CopyText(r.sNoteMethod, sizeof r.sNoteMethod, x.strSettle);
    CopyText(r.sNoteId, sizeof r.sNoteId, x.strNote);
    r.bDirect = x.bDebit ? 1 : 0;
    r.mMoney = x.mMoney;
    r.byFlag = x.byFlag;
    r.bDelete = x.bDelete ? 1 : 0;
    r.byBegin = x.byBegin;
}

}  // namespace

void CReconRow::To(_RecpBankInfo& r) const
{
    PutSharedFields(*this, r);
    // CReconRow has no field for mMoney2, so the record carries zero here whatever the table held
    // when the row was read.
    r.mMoney2 = CURRENCY{};
}

void CReconRow::To(_RecpEnterInfo& r) const
{
    PutSharedFields(*this, r);
    CopyText(r.sSign, sizeof r.sSign, strSign);
    r.lCertifId = lCertifId;
    CopyText(r.sDigest, sizeof r.sDigest, strDigest);
    r.dtNote = dtNote;
    r.nRow = nRow;
}

namespace recon {

// The parentheses matter: AND binds tighter than OR, and without them the balance rows of other
// accounts would match too.
CString Setup(LONG id) { return Id("lCodeId = %d AND (byBegin = 1 OR byBegin = 0) AND bDelete = 0", id); }
CString InUse(LONG id)
{
    return Id("lCodeId = %d AND (byBegin = 1 OR byBegin = 0) AND bDelete = 0 AND sNoteMethod = 'Y'", id);
}
// Without an ORDER BY, so the store can use it as the WHERE of its COUNT and UPDATE statements.
// Deleted rows are not left out.
CString BalanceRow(LONG id) { return Id("lCodeId = %d AND byBegin = 0", id); }
CString Reconciled(LONG id) { return Id("byFlag <> 0 AND lCodeId = %d", id); }
CString EnterItems(LONG id) { return Id("lCodeId = %d AND byBegin = 1 ORDER BY dtDate, lId", id); }
CString BankItems(LONG id) { return Id("lCodeId = %d AND byBegin = 1 AND bDelete = 0 ORDER BY dtDate, lId", id); }
// Sorting by byBegin first puts the balance row (0) ahead of the lines (2), even when a line has
// an earlier date.
CString Statement(LONG id) { return Id("lCodeId = %d AND byBegin <> 1 AND bDelete = 0 ORDER BY byBegin, dtDate, lId", id); }
CString ReconList(LONG id, bool bShowReconciled)
{
    return Id(bShowReconciled ? "lCodeId = %d AND byBegin <> 0 AND bDelete = 0 ORDER BY byBegin, dtDate, lId"
                              : "lCodeId = %d AND byBegin <> 0 AND byFlag = 0 AND bDelete = 0 ORDER BY byBegin, dtDate, lId",
              id);
}
CString Status(LONG id, int nKind)
{
    // Any kind other than 1 or 2 falls through to the last tail and lists open and marked rows
    // together.
    const char* tail = nKind == 1   ? " AND byFlag = 0 ORDER BY dtDate, lId"
                       : nKind == 2 ? " AND byFlag <> 0 ORDER BY dtDate, lId"
                                    : " ORDER BY dtDate, lId";
    return Id("lCodeId = %d AND byBegin <> 0 AND bDelete = 0", id) + tail;
}
CString WriteOff(LONG id) { return Id("lCodeId = %d AND byFlag <> 0 AND bDelete = 0", id); }
CString Enabled(LONG id) { return Id("lCodeId = %d AND byBegin = 0 AND bDelete = 0", id); }
namespace {
constexpr const char* kEnabledBalanceRows = "sNoteMethod = 'Y' AND byBegin = 0 AND bDelete = 0";
}
CString EnabledAccounts() { return CString(kEnabledBalanceRows) + " ORDER BY lCodeId"; }
CString OfEnabledAccounts(const char* pszColumn)
{
    // The subquery reads RecpBank whatever table the outer query is on, because the switch is kept
    // in the bank side's balance row.
    return CString(pszColumn) + " IN (SELECT lCodeId FROM RecpBank WHERE " + kEnabledBalanceRows + ")";
}
CString Audit(const COleDateTime* pCutOff)
{
    CString where = "byFlag = 0 AND byBegin <> 0 AND bDelete = 0";
    // A cut-off of 31 March at any hour becomes dtDate < 1 April 00:00, so a row of 31 March 15:00
    // is listed and one of 1 April is not.
    if (pCutOff) {
        // The whole cut-off day is inside.
        const COleDateTime next =
            COleDateTime(pCutOff->GetYear(), pCutOff->GetMonth(), pCutOff->GetDay(), 0, 0, 0) + COleDateTimeSpan(1, 0, 0, 0);
        where += " AND dtDate < '" + mx::DateLiteral(next) + "'";
    }
    return where + " ORDER BY lCodeId, dtDate, lId";
}

}  // namespace recon

}  // namespace mx::cashier
