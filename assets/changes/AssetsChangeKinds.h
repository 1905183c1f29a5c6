// The nine change kinds of an asset as rows (names, form, record text,
// whether an asset voucher is written, and the hook that checks the sheet,
// resolves its new value and changes the new card version), the save of a
// change sheet and the save of a reduction. Each save is one transaction
// under the exclusive lock of the AS_ tables it writes: a new card version,
// the sheet row, for kinds 0, 1 and 6 the asset voucher of the stored
// difference, for kind 6 the depreciation record.
#pragma once

#include "CString.h"
#include "MxMoney.h"
#include "MxWinTypes.h"
#include "OleDateTime.h"

class CAssetsCard;
class CAssetsDeprTransaction;
class CMqCwTrans;

namespace assets {

// What the sheet's cells hold at the save.
struct CChangeInput
{
    int kind = -1;  // -1 until the opener sets it
    CString sSheetNum;
    CString sCardNum;
    CString sReason, sOperator;
    CString sNew;                        // kinds 2, 3, 4, 8: the new name; 5: the life; 6: the new total
    CString sNewSite;                    // kind 2
    double amount = 0;                   // kinds 0, 1: the increase or decrease
    double bvRatePct = 0;                // kinds 0, 1: the salvage rate in percent
    double bvChange = 0;                 // kinds 0, 1: the change of the salvage value
    CString sCurrencyName;               // kinds 0, 1
    double newBV = 0, newBVRatePct = 0;  // kind 7
};

// A change under way: the input, the month, the card's newest version (the
// new version once the hook ran), its depreciation record, and what the
// hook gives back.
struct CChangeWork
{
    const CChangeInput& in;
    int month;
    CAssetsCard& card;
    CAssetsDeprTransaction& depr;
    CMqCwTrans& t;
    CString before, after;  // the sheet's texts
    mx::CMoney voucherAmount;
    bool rewriteDepr = false;
    CString error;  // the refusal
};

struct CChangeKind
{
    int kind;
    const char* comboText;
    const char* form;        // the form file's name in Tbls
    const char* recordText;  // sVoucherName and the voucher's summary
    bool voucher;            // an asset voucher is written
    // Checks the sheet, resolves its new value and changes the new version;
    // false with w.error (or a failed transaction).
    bool (*apply)(CChangeWork& w);
};

// The kinds 0-8 in order; nullptr for another index.
const CChangeKind* ChangeKind(int kind);
inline constexpr int kChangeKindCount = 9;

// Messages of the frame.
inline constexpr char kCardNumUnknown[] = "卡片号码不存在！";
inline constexpr char kNoKind[] = "请选择变动类型！";

// Saves the sheet in the login month (date: the change date); the sheet
// number another workstation took meanwhile gives way to the next free one,
// written back into sheetNum. false with the reason.
bool SaveChange(const CChangeInput& in, const COleDateTime& date, CString& sheetNum, CString& error);

// The reduction's date rule against the card's input date and the login
// date: empty when it passes, else the message.
CString CheckReduceDate(const COleDateTime& date, const COleDateTime& input, const COleDateTime& login);

struct CReduceInput
{
    CString sCardNum;
    CString sDropType;  // the reduction type's name
    CString sDate;      // the reduction date as typed
};
// Messages of the reduction.
inline constexpr char kReduceTypeUnknown[] = "资产减少类型不存在！";
inline constexpr char kReduceNoDepr[] = "所选卡片本月没有计提折旧，不能进行资产减少！";
inline constexpr char kReduceDone[] = "该资产已经减少！";

// Reduces the card's asset on the date: a version of type 11 with the
// accumulated depreciation of the month, and its asset voucher. false with
// the reason.
bool SaveReduction(const CReduceInput& in, const COleDateTime& login, CString& error);

}  // namespace assets
