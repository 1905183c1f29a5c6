// The checks the panel commands run before their windows, each a function
// answering the refusal text (empty: passes). A check whose query fails
// refuses with "数据库读取错误！".
#pragma once

#include "CString.h"

namespace assets {

// The book has parameters (a start month).
CString GuardInitialised();
// The login month is not closed; text is the command's refusal.
CString GuardMonthOpen(const char* text);
// No card entered after the login date; text is the command's refusal
// format (month, day of the latest card).
CString GuardCardOrder(const char* format);
// No depreciation run this month dated after the login date.
CString GuardDepreciationDate();

// Shows a refusal (a plain OK box); true when there was none.
bool Passes(const CString& refusal);

}  // namespace assets
