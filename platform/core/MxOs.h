// The operating-system seam: every file call that can fail or vary goes
// through one replaceable table, so tests inject faults (a failing write,
// rename or fsync) and watch the platform keep its files whole. Paths here
// are UTF-8 OS paths; system strings are converted by MxPath first.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "MxExport.h"

namespace mx {

struct OsTable
{
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*read)(int fd, void* buf, size_t n);
    ssize_t (*write)(int fd, const void* buf, size_t n);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
};

// The table in use; its members are never null.
MX_API const OsTable& Os();
// Installs a table (nullptr restores the real calls); null members keep the
// real call. Returns the previous table.
MX_API OsTable SetOsTable(const OsTable* pTable);

// Writes all n bytes, retrying short writes and EINTR. False with errno set.
MX_API bool WriteAll(int fd, const void* p, size_t n);
// Reads a whole file into out. False with errno set.
MX_API bool ReadWholeFile(const std::string& osPath, std::string& out);
// Replaces (or creates) a file so that readers see either the old or the new
// contents, never a mix: a temporary file in the same folder is written,
// synced and renamed over the target. On failure the target is untouched, the
// temporary removed and errno set. A replaced file keeps its mode; a new one
// gets newMode minus the umask.
MX_API bool WriteFileAtomic(const std::string& osPath, std::string_view data, mode_t newMode = 0666);
// A fresh name in the folder of osPath for a temporary beside it.
MX_API std::string TempNameBeside(const std::string& osPath);

}  // namespace mx
