// Temporary: placeholders of the trial balance, carry-forward and printing until their share is merged.
#include "BegleftBalance.h"
#include "BegleftPrint.h"

namespace mx::opening {

bool ComputeTrialBalance(CVCF1&, const CBegleftLayout&, CTrialBalance&) { return false; }
int CheckOpeningBalance(CVCF1&, const CBegleftLayout&, CString&) { return 1; }
void ShowTrialBalance(CWnd*, const CTrialBalance&) {}
ECarry CarryForwardPreviousYear(CString&) { return ECarry::NoPrevious; }
std::vector<std::vector<CString>> BegleftReportRows(CVCF1&, const CBegleftLayout&, const CBegleftRange&) { return {}; }
void PrintBegleft(CWnd*, CVCF1&, const CBegleftLayout&, bool) {}

}  // namespace mx::opening
