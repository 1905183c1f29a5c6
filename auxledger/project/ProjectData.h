// What the project ledgers read of the project catalogue: the accounts a
// class links in ProjCodes, the class an account is linked to, and the
// listed directory columns of a class with their items' values, each
// column read by its name Field<k> and typed by its type code.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "CString.h"
#include "MxWinTypes.h"

namespace mx::assistant {

// The accounts (Code.lId) the class links; false when the read fails.
bool ClassAccounts(const CString& strClassCode, std::set<LONG>& accounts);
// The class of the first link of the account (in lId order); "" none.
CString ClassOfAccount(LONG lCodeId);

// A listed directory column of a class: its position k (Field<k>), type
// code and caption.
struct CProjectColumn
{
    int nField = 0;
    CString strType;
    CString strTitle;
};
// The class's listed columns in lId order: the first two, or all.
bool ListedColumns(const CString& strClassCode, bool bAll, std::vector<CProjectColumn>& columns);
// The columns' texts of every item of the class by lId, as the grid shows
// them (a logical value as √ or ×, a date as its day); false when the read fails.
bool ItemTexts(const CString& strClassCode, const std::vector<CProjectColumn>& columns,
               std::map<LONG, std::vector<CString>>& texts);

}  // namespace mx::assistant
