// Steps of the start-up that the re-login and the shutdown share.
#pragma once

#include "CString.h"
#include "MxWinTypes.h"

class CErpMainDlg;

void ErpRunStartup(CErpMainDlg& dlg);
void ErpShutdown();

// The settings database open and current (opened when it is not; with
// bMakeMissing the server makes a missing one first). g_lpszMqZwSetName set.
BOOL ErpOpenSettingsDatabase(BOOL bMakeMissing);
// The settings database holds at least one account set.
BOOL ErpSettingsHoldAccountSet();
// MxRegisterModule of g_pRegisteInfo as module 10, registration time now.
int ErpRegisterSession();
void ErpUnregisterSession();
// g_lpLogonUserInfo from the settings database's operator row for the
// account set (user id, supervisor flag, name, stored hash); FALSE: no row.
BOOL ErpLoadOperatorFromSettings(LONG lUserId, LONG lAccountId);
// The operator's rights string from the open year's UserAuth row of his
// user id (empty when there is none).
void ErpLoadRightsFromYear();
// The year database name of the account set (empty when its row is missing).
CString ErpYearDatabaseName(LONG lAccountId, int nYear);
// Opens the year database through the gateway, makes it g_lpszMqZwDBName
// and loads the base-data cache.
BOOL ErpOpenYearDatabase(const CString& name);
