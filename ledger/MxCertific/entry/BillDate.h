// The voucher date of the entry forms' header cell and the latest voucher
// date of a category, shared by the entry handler and the transfer voucher
// view.
#pragma once

#include "CString.h"
#include "OleDateTime.h"

namespace mx::certific {

// The date of a "Y2" text: "%m/%d/%Y" as the form shows it, or any date
// text the platform's parser reads; whole days.
bool ParseBillDate(const char* lpszText, COleDateTime& date);
// The year database of the handler's name (the session's when empty) made
// current on g_pDB.
bool SelectYearDatabase(const CString& name);
// The latest voucher date of a table (RegMain, UnregMain) for a month and
// category; false when it has none.
bool LatestBillDate(const char* table, int month, const CString& sign, COleDateTime& latest);

}  // namespace mx::certific
