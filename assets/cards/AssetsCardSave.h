// The saves of a card: the entry of a new card (its first version, its
// depreciation record, the totals of the login month and, for an addition,
// the asset voucher "资产增加") and the rewrite of a card that has only its
// entry version (in place, by sCardID). Each is one transaction under the
// exclusive lock of its AS_ tables: a failure leaves nothing and says why.
#pragma once

#include <functional>

#include "CString.h"
#include "MxWinTypes.h"
#include "OleDateTime.h"

namespace assets {

// The card as the form gives it, its names already turned into ids.
struct CCardInput
{
    CString sCardNum, sAssetNum, sAssetName;
    CString sTypeNum, sDeptNum, sOrgAddID, sStatusID, sDeprMethodID, sCurrency;
    CString sDeprSubjectNum, sDeprSubjectName, sProjectName, sStyle, sSite, sOperator;
    LONG lLife = 0;  // months
    COleDateTime start, input;
    LONG lUsedMonths = 0;  // months depreciated before the login month
    double dblValue = 0, dblBV = 0, dblBVRate = 0, dblAccumulated = 0;
    bool bAddition = false;  // an asset added in use of the books (else in use before)
    // Numbering: the width of a card number, and the asset number's rule
    // from the card number when it is automatic (else the number is the
    // user's and must be free).
    int nCardNumWidth = 5;
    std::function<CString(const CString& cardNum)> assetNumber;
};

// The login date of the save (its month is the period of every figure).
struct CSaveDate
{
    int y = 0, m = 0, d = 0;
};

// Messages of the saves.
inline constexpr char kAssetNumTaken[] = "固定资产编号已经存在！";
inline constexpr char kCardChanged[] = "该卡片已经有变动或减少，不能修改！";
inline constexpr char kCardMissing[] = "卡片不存在！";

// Writes a new card. A card number another workstation took meanwhile
// gives way to the next free one (and an automatic asset number follows
// it); both are written back into in. false with the reason.
bool SaveNewCard(CCardInput& in, const CSaveDate& date, CString& error, LONG* pCardId = nullptr);

// Rewrites the card of that number from the form: only while it has its
// entry version alone and no made voucher. false with the reason.
bool UpdateEntryCard(const CString& cardNum, CCardInput& in, const CSaveDate& date, CString& error);

}  // namespace assets
