// The process-wide state of AccountSetManager: its one finance database
// object, the open settings, model and new-set databases, the system root
// folder and the logged-on administrator; the opening and closing of the two
// databases, and the small query helpers every window of the program uses.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxExport.h"

MX_API extern CMqCwDB* g_pCwDB;
MX_API extern MqCwDBInfo* g_pSetDBInfo;
MX_API extern MqCwDBInfo* g_pModelDBInfo;
MX_API extern MqCwDBInfo* g_pNewSetDBInfo;
MX_API extern CString g_strRootPath;

namespace asmgr {

// The logged-on administrator's Users id: -1 for Admin (initially), else
// the supervisor who logged in.
MX_API LONG& LogonUserId();

// Opens the settings and the model database on g_pCwDB (created here) and
// selects the settings database; shows the open failure and answers false.
MX_API bool OpenSettingsDatabases();
MX_API void CloseSettingsDatabases();
// The system root: the folder above the program's folder (letter case kept).
MX_API void SetRootPath();

// Runs a query on the current database; false on failure (rows empty).
MX_API bool Query(const CString& sql, CMqCwRows& rows);
// The account sets the logged-on operator manages (lId, sAccId, sAccName
// by lId): every set for Admin, else those he supervises.
MX_API bool ManagedSets(CMqCwRows& rows);
// The machine tags of the module sessions whose programs the gateway still
// hears; false when it cannot tell (no gateway, or one that does not know),
// and then every registered session counts as running.
MX_API bool PresentMachines(std::vector<std::string>& tags);
// The current database's last error text.
MX_API CString ErrorText();
// Who works in a set now, as the running-module table records them:
// "用户名（机器）" joined by "、"; empty when nobody does.
// Only the sessions the gateway still hears count (PresentMachines), where
// it can tell: a killed program's row is no user.
MX_API CString SetUsersText(LONG lAccountId);
// The one in-use check of a set's delete and restore: the refusal
// "帐套正在使用，不能<action>。正在使用的用户：…" while someone works in it,
// empty when nobody does.
MX_API CString SetInUseRefusal(LONG lAccountId, const char* action);
// A system text as an SQL literal.
MX_API CString Quote(const char* text);
// A list "a,b,c" of numbers for an IN (…) list.
MX_API CString IdList(const std::vector<LONG>& ids);

}  // namespace asmgr
