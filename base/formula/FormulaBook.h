// Where the formula evaluation reads its balances: the finance database
// object, the name of the account-set database and the business month. The
// session's globals give them; a test may put its own in their place.
#pragma once

#include "CString.h"
#include "MxExport.h"

class CMqCwDB;

namespace mxformula {

struct CBook
{
    CMqCwDB* pDB = nullptr;
    CString strDBName;
    int nMonth = 0;
};

// The book in use: the one set for tests, else the session's.
MX_API CBook CurrentBook();
// Replaces the session's book until called with nullptr.
MX_API void SetBookForTest(const CBook* pBook);

}  // namespace mxformula
