// One transaction of an opening-balance command on the account-set
// connection: the finance layer's transaction (every statement checked, the
// first failure wins, nothing stays unless Commit succeeds, the destructor
// rolls back) under the opening commands' name "qichu".
#pragma once

#include "CString.h"
#include "MqCwTrans.h"
#include "MxExport.h"
#include "MxWinTypes.h"

namespace mx::opening {

// Makes the account-set database current; false when there is none or it
// is not open.
MX_API bool SelectAccountSet();

class MX_API COpeningTrans : public CMqCwTrans
{
public:
    // Selects the account-set database and begins; Ok() is false when
    // either fails.
    COpeningTrans();
};

// A number for SQL in the C locale with six decimals ("%lf").
MX_API CString SqlNumber(double v);

}  // namespace mx::opening
