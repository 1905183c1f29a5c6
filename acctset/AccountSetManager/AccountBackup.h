// The backup and restore of one account-set year through the gateway: the
// years of a set (MxDataYears), the export into a .MX_ file (the set's row,
// its rights and operators, and the server's backup of the year moved in
// pieces from a work folder of the gateway) and the restore from one (the
// backup moved back and restored, the set merged into the settings
// database). Every step is checked and a failure is reported with its text;
// temporary files live in a private folder and the gateway's work folder is
// removed on every path.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

namespace asmgr {

// The years of account set sAccId on the server, ascending; false when the
// gateway did not answer.
MX_API bool SetYears(const char* sAccId, std::vector<int>& years);
// The name of the year database of a set.
MX_API CString YearDbName(const char* sAccId, int year);
// The year of a date text as the settings database gives it: the number
// before its first "-" (0 without one).
MX_API int YearOfDateText(const std::string& s);

// Asked before a restore changes anything: the question and whether No is
// the default. True goes on.
using CBackupAsk = std::function<bool(const CString& question, bool defaultNo)>;

// Exports year of the set lAccountId into path. True on success; message is
// the text to show either way.
MX_API bool ExportAccountSet(LONG lAccountId, int year, const char* path, CString& message);
// Restores the .MX_ file path. True on success; message is the text to show
// ("" when the operator said No).
MX_API bool RestoreAccountSet(const char* path, const CBackupAsk& ask, CString& message);
// Imports the stand-alone edition's data of path (a .zt backup, or its
// database file itself) as an account-set year: the data into the new year
// first, the catalogue merged last; a damaged or foreign file, an unknown
// column type or a failing table leave nothing behind. True on success;
// message is the text to show ("" when the operator said No).
MX_API bool ImportStandaloneData(const char* path, const CBackupAsk& ask, CString& message);
// The road of a file picked for a restore, by the extension the browse kept
// (letter case counts): "zt" and "db" the stand-alone import, any other a
// .MX_ restore.
using CRestoreRoad = bool (*)(const char* path, const CBackupAsk& ask, CString& message);
MX_API CRestoreRoad RestoreRoadOf(const char* extension);

}  // namespace asmgr
