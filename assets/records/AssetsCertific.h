// The asset voucher writer: one fixed-asset event written as a header of
// AS_CertificMain, its lines in AS_CertificSub and the card's link in
// AS_CardCertificRelation, inside the caller's transaction under its
// exclusive lock of those tables (kVoucherTables), so the ids drawn as
// maximum + 1 stay unique between workstations. A voucher made into a ledger
// voucher (nFlag or sFlag set) is never removed: a write that would replace
// it is refused.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "CString.h"
#include "MxMoney.h"
#include "MxWinTypes.h"

class CMqCwTrans;

namespace assets {
// The tables a writer of asset vouchers locks exclusively.
inline constexpr char kVoucherTables[] = "AS_CertificMain AS_CertificSub AS_CardCertificRelation";
// Summaries of the events.
inline constexpr char kDigestAddition[] = "资产增加";
inline constexpr char kDigestReduction[] = "资产减少";
inline constexpr char kDigestDepr[] = "折旧计提";
// The refusal of a write or delete that meets a made voucher.
inline constexpr char kVoucherMade[] = "该资产凭证已经生成记帐凭证，不能修改或删除！";
}  // namespace assets

class CAssetsCertific
{
public:
    // Kinds: 0 value increase, 1 value decrease, 6 accumulated-depreciation
    // adjustment, 10 addition, 11 reduction, 12 depreciation.
    enum : int { kAddition = 10,
                 kReduction = 11,
                 kDepreciation = 12 };

    CString sCardNum;
    int nType = -1;
    LONG lTieId = 0;
    LONG lRegId = 0;
    int byPeroid = 0;
    double dblValue = 0;
    CString sBillDate;  // the header's date, any form ParseCardDate reads
    CString sDigest;
    LONG lAssetCodeId = -1;  // the default asset account
    LONG lDeprCodeId = -1;   // the default accumulated-depreciation account
    double dblDeprValue = 0;
    LONG lOtherCodeId = -1;

    // Reads the default accounts of the parameters.
    CAssetsCertific();
    void LoadDefaultAccounts();

    // Writes the event: an addition or a depreciation first removes the
    // card's earlier free voucher of its summary and period (a made one
    // refuses the write); the ids are drawn here. false with the reason
    // when it was not written (the transaction has failed then).
    bool Write(CMqCwTrans& t, CString& error);

    // The card's free voucher of the summary and period: 1 deleted, 0 none,
    // -1 refused (it is made) or failed.
    int DeleteOneDraft(CMqCwTrans& t, CString& error);
    // Repeats DeleteOneDraft while it deletes; false when refused.
    bool DeleteAllDrafts(CMqCwTrans& t, CString& error);
    // DeleteAllDrafts of each card for the summary and period, in a constant
    // number of statements: refused with kVoucherMade (the transaction
    // failed) when one of them is made; false when refused or failed.
    static bool DeleteCardsDrafts(CMqCwTrans& t, const std::vector<CString>& cardNums, const char* pszDigest,
                                  int period, CString& error);
    // The card's addition voucher in any period (when a card is deleted):
    // 1 deleted, 0 none, -1 refused or failed.
    int DeleteAdditionDraft(CMqCwTrans& t, CString& error);
    int DeleteAssetsVoucher(CMqCwTrans& t, CString& error) { return DeleteAdditionDraft(t, error); }

private:
    int DeleteFirst(CMqCwTrans& t, const CString& where, CString& error);
};

// Asset vouchers written set-wise inside one transaction: the ids are drawn
// once (maximum + 1, then counted on in memory) and the headers, links and
// lines go in a few hundred rows per statement, so a run writing a voucher
// per card reads each table once. The caller has removed what the vouchers
// replace (the run clears the month's free depreciation vouchers first).
class CAssetsVoucherBatch
{
public:
    explicit CAssetsVoucherBatch(CMqCwTrans& t) : m_t(t) {}
    // Queues the voucher and gives it its ids; false with the reason when
    // its date is no date or the ids could not be read (the transaction has
    // failed then).
    bool Add(CAssetsCertific& c, CString& error);
    // Writes what is queued; false with the reason when it failed.
    bool Flush(CString& error);

private:
    struct CLine
    {
        bool debit;
        LONG code;  // -1: a line without account
        mx::CMoney money;
    };
    struct CQueued
    {
        std::string cardNum, date, digest;
        LONG tieId = 0, regId = 0;
        int period = 0;
        std::vector<CLine> lines;
    };
    // The lines of the voucher's kind: debit lines first, then credit lines.
    static std::vector<CLine> KindLines(const CAssetsCertific& c);
    CMqCwTrans& m_t;
    LONG m_nextTie = 0;
    std::map<int, LONG> m_nextReg;
    std::vector<CQueued> m_queued;
};

// The voucher written; the names of the voucher modules' callers.
bool WriteAssetsVoucher(CMqCwTrans& t, CAssetsCertific& c, CString& error);
// 1 + the largest lTieId, and 1 + the largest lRegId of the period.
LONG GetNextTieId(CMqCwTrans& t);
LONG GetNextRegId(CMqCwTrans& t, int period);
// The lId of the account of that code, -1 when there is none.
LONG GetAccountIdByCode(const CString& code);
inline LONG GetCodeIdByCode(const CString& code) { return GetAccountIdByCode(code); }
