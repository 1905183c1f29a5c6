// Steps of the start-up that the re-login and the shutdown share.
#pragma once

#include "CString.h"
#include "MxWinTypes.h"

class CErpMainDlg;

void ErpRunStartup(CErpMainDlg& dlg);
void ErpShutdown();

// mxbase::OpenSettingsDatabase, with bMakeMissing through the shell's hook
// that makes a missing settings database.
BOOL ErpOpenSettingsDatabase(BOOL bMakeMissing);
// The settings database holds at least one account set.
BOOL ErpSettingsHoldAccountSet();
// MxRegisterModule of g_pRegisteInfo as module 10, registration time now.
int ErpRegisterSession();
void ErpUnregisterSession();
// The operator's rights string from the open year's UserAuth row of his
// user id (empty when there is none).
void ErpLoadRightsFromYear();
