// Brings settings and account-set databases made by older versions up to
// date when the login dialog opens them. Every step first tests for its mark
// (an added column, the rights counter at 82, account classes, the zVersion
// row), so a current database is left as it is.
#pragma once

#include "MxExport.h"

#include "MxWinTypes.h"
#include "TableUpgrade.h"

// Exit code asked for when a schema change failed; the remaining steps still
// run before the program ends.
inline constexpr int kUpgradeQuitCode = 27;

// The zAccountM columns step on a settings database just opened.
MX_API void UpgradeSettingsDatabase(const char* dbName);

// Every step on an account-set (year) database, in order: missing tables,
// zAccountM columns,
// Dept.lLinkId, RecpEnter.nRow (both with the description's types), the
// account classes of trade (copied from the model database),
// the rights renumbering and the V2.6 voucher numbering. 0, or
// kUpgradeQuitCode when a column could not be added ("更新字段失败" shown,
// the quit posted after the remaining steps ran).
MX_API int UpgradeAccountSetDatabase(const char* dbName, BYTE trade);

// The steps one by one, for the caller that needs one and for tests. Each
// works on the current database and answers whether it changed it.
// upgrade::MissingTables is the base module's (TableUpgrade.h).
namespace upgrade {
MX_API bool AccountColumns();
MX_API bool AccountClasses(BYTE trade);
MX_API bool RenumberRights();
// false also when a statement failed; then nothing of it stays.
MX_API bool VoucherNumbering();
}  // namespace upgrade
