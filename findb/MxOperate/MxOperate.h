// Server-side data operations, loaded by the gateway's SqlBridge (which hands
// over its engine lock through MxOperateInit) and called by clients by name
// through CSQLDB::CallDllFunc: whether an account-set database or a backup
// exists, creating, erasing, backing up and restoring account-set databases,
// the years of an account set, listing backup files and moving them in pieces, and forcing off the table locks of other sessions. Each takes one text and answers a text (NULL
// where the result is "nothing"), valid until the next call on the thread.
#pragma once

#include "MxExport.h"

extern "C" {

// "kind;name;folder": kind 0 the database <name>, 1 the backup <folder>/<name>.
MX_API const char* MxDataFind(const char* param);
// "op;a;b": 1 create a from b (empty: the template "Corvenda_MqZw", made
// from the finance tables' descriptions when missing; b may be open in
// other sessions, the copy is then made by dump and restore), 2 erase a, 3 back up
// data source b into backup folder a, 4 restore database a from folder b,
// 5 create the settings database a with its tables (refused when it exists),
// 6 add the module and rights catalogue's missing rows to the settings
// database a (one transaction, no existing row changed).
// 7 remove the backup work folder a and all it holds.
// "0" success, "-1" failure (also for a backup of a database that does not
// exist and for an unknown operation, which do nothing).
MX_API const char* MxDataOperate(const char* param);
// The lock names to force off: "1" when the gateway's engine lock exists
// (MxOperateInit was called), "0" otherwise.
MX_API const char* MxDataDefend(const char* param);
// Names of the files matching a pattern below the data folder, ';'-joined.
MX_API const char* MxDataBkGet(const char* param);

// "sAccId": the years of that account set (its databases named exactly by
// the year rule), ascending and ';'-joined; "" when it has none.
MX_API const char* MxDataYears(const char* param);
// "folder;name;offset": "0;" and the base64 text of at most 1 MiB of the
// backup file <folder>/<name> from offset ("0;" alone at its end), or "-1".
MX_API const char* MxDataBkRead(const char* param);
// "folder;name;offset;base64": writes the decoded piece (at most 1 MiB) at
// offset into <folder>/<name>; offset 0 starts the file anew, any other must
// be its present length. "0" or "-1".
MX_API const char* MxDataBkWrite(const char* param);

// Called by SqlBridge once, right after it loads this library, with the
// gateway's engine lock: lockEng answers 1 when it took the lock and 0 when
// other work holds it, unlockEng releases it, forceUnlock ends the sessions
// holding the named table locks. Until it is called the operations that
// need the lock are refused and MxDataDefend answers "0".
MX_API void MxOperateInit(int (*lockEng)(), int (*unlockEng)(), void (*forceUnlock)(const char* names));

}  // extern "C"
