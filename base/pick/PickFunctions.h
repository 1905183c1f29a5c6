// The pick functions of the base module for programs that load it by name
// (plain names) or link against it: each runs its dialog on the caller's
// account-set and settings connections and account-set id, so the module's
// globals need not be set up.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CSQLDB;

extern "C" {
// The department directory's DoModal result; -1 when no directory window is
// installed.
MX_API int DeptDlg(CSQLDB* pDataDB, CSQLDB* pSetDB, LONG lAccountId);
// The chosen department's lDeptId; -1 when cancelled.
MX_API int DeptReferenceDlg(CSQLDB* pDataDB, CSQLDB* pSetDB, LONG lAccountId);
// "name(code)" of the chosen detail account; empty when cancelled.
MX_API CString ObjectReferenceDlg(CSQLDB* pDataDB, CSQLDB* pSetDB, LONG lAccountId);
}

// The chosen department's name, or its "code|name"; empty when cancelled.
MX_API CString DeptReferenceDlgEx(CSQLDB* pDataDB, CSQLDB* pSetDB, LONG lAccountId);
MX_API CString DeptReferenceDlgEx2(CSQLDB* pDataDB, CSQLDB* pSetDB, LONG lAccountId);
// As ObjectReferenceDlg, any account.
MX_API CString ObjectReferenceDlg0(CSQLDB* pDataDB, CSQLDB* pSetDB, LONG lAccountId);

// The plain-named functions' types, for GetProcAddress.
using DeptDlgFn = int (*)(CSQLDB*, CSQLDB*, LONG);
using ObjectReferenceDlgFn = CString (*)(CSQLDB*, CSQLDB*, LONG);

// An exported class without data.
class MX_API CInterface
{
public:
    CInterface();
    virtual ~CInterface();
};
