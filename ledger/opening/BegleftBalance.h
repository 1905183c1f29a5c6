// The opening trial balance over the entry window's sheet (class sums of
// the leaf rows, the five texts of the trial-balance dialog, the leaving
// check) and the carry-forward of the previous year's closings into an
// empty AccSum. The sheet is the window's row model (BegleftLayout.h); the
// caller rolls the parents up first where the window does.
#pragma once

#include "BegleftLayout.h"
#include "CString.h"
#include "MxExport.h"

class CVCF1;
class CWnd;

namespace mx::opening {

struct CTrialBalance
{
    CString strResult;       // static 8033
    CString strDebitLines;   // 1002
    CString strCreditLines;  // 1001
    CString strDebitTotal;   // 1003
    CString strCreditTotal;  // 1004
    double dDebit = 0, dCredit = 0, dDiff = 0;
    bool bBalanced = true;
};

// Reads the account classes of the current database and sums the sheet's
// leaf rows by class; false when the classes cannot be read.
MX_API bool ComputeTrialBalance(CVCF1& sheet, const CBegleftLayout& layout, CTrialBalance& out);
// 1 when balanced; 0 with the leaving question filled when not.
MX_API int CheckOpeningBalance(CVCF1& sheet, const CBegleftLayout& layout, CString& question);
// Shows the texts in the base module's trial-balance dialog, modally.
MX_API void ShowTrialBalance(CWnd* pOwner, const CTrialBalance& tb);

enum class ECarry {
    Done,           // carried: the command is disabled
    NotEmpty,       // "结转上年余额不成功": the command is disabled
    NoPrevious,     // "上年帐套不存在"
    OpenFailed,     // "打开上年帐套失败"
    ChartMismatch,  // "上年科目信息和本年科目信息不一致,不能结转期初余额!"
    SaveFailed,     // kSaveFailed: rolled back, the command stays enabled
};
// Carries the previous year's December closings into this year's AccSum in
// one transaction; the message to show (empty for Done).
MX_API ECarry CarryForwardPreviousYear(CString& message);

}  // namespace mx::opening
