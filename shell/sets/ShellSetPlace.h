// The general ledger's place of the new-account-set wizard (its finance
// database object g_pDB and the names of its open databases), registered at
// load, and its new-account-set action.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

// The model database opened (else "系统异常:模板库没有打开！" and -1), the
// wizard run, the model closed. ID_WIZFINISH with the new set's id (its year
// database then open and current), or IDCANCEL.
MX_API INT_PTR RunNewAccountSetWizard(LONG& lAccountId);
