// Where the gateway keeps its databases and how names and paths from clients
// are kept inside its data folders. The engine and the folders come from the
// gateway's own settings (HKEY_LOCAL_MACHINE "SOFTWARE\Corvenda\RelayServer"),
// never from what a client sends.
#pragma once

#include <string>

#include "MxRegistry.h"

namespace gateway {

// The gateway's database settings, read at every call.
struct CGatewayPlace
{
    std::string dbPath;      // DBPath with a trailing backslash; the data root when unset
    bool server = false;     // DBINFO "SQLSERVER" with a DBSERVER: PostgreSQL
    std::string serverText;  // DBSERVER: host[:port] or a libpq conninfo
    std::string user, pwd;   // DBUSERNAME and the decoded DBPASSWORD
    // DBCLIENTUSERNAME and the decoded DBCLIENTPASSWORD: the login the
    // confined sessions' client statements run under (empty: the one above)
    std::string clientUser, clientPwd;
};

CGatewayPlace ReadGatewayPlace();
// A text value of a registry key; empty when the key or value is missing.
std::string ReadRegText(HKEY root, const char* path, const char* name);

// A database or backup folder name as account-set names are made: ASCII
// letters, digits, '_', '-', and '.' inside (no leading '.', no ".."), at
// most 128 bytes; with wildcards also '*' and '?'. Such a name can name
// nothing outside its folder.
bool ValidName(const std::string& name, bool wildcards = false);
// A pattern relative to the data root: valid names or "*.*" separated by
// '\' or '/'.
bool ValidPattern(const std::string& pattern);

// The system path of the folder of account-set files: DBPath + "MqZwZt".
std::string DatabaseFolder(const CGatewayPlace& place);

// The SQLite file for database name with a client's ODBC_PATH and ODBC_EXT
// (both may be empty: the file <name>.db in the "MqZwZt" folder). A relative
// folder is taken below DBPath. Without an extension a folder that is not a
// directory names the file itself, as the local engine reads it. Succeeds
// only when the file resolves, symlinks followed, inside a data folder
// ("MqZwZt" or "Backup" under DBPath or under the data root);
// osFile is then its canonical OS path. On failure why holds the reason.
bool ConfinedFile(const CGatewayPlace& place, const std::string& name, const std::string& sysFolder,
                  const std::string& ext, std::string& osFile, std::string& why);

// Whether a client's access key (given may be NULL) is the gateway's
// configured one: both compared exactly after blanks and tabs are trimmed
// from both ends (as HTTP trims a header value), in time that depends only
// on the configured key's length. A configured key that is blank matches
// nothing.
bool SameAccessKey(const char* given, const std::string& configured);

// The lock file of the gateway serving this data root (the OS path of
// DataRoot()/RelayServer.lock): RelayServer holds an exclusive flock on it
// while it runs and keeps its process id in it.
std::string GatewayLockFile();
// The process id of the gateway that holds the lock file of this data root;
// 0 when none holds it or the file names no live process.
DWORD RunningGatewayPid();

// The gateway as a systemd service: the unit's name, the system user and
// group it runs as, and its one unit text, shared by "RelayServer -Service"
// and the installer. The service runs exe as that user with CORVENDA_HOME
// (its data root) and CORVENDA_REGISTRY (the folder of its own settings
// store) set, and is restarted when it fails. Paths are quoted for systemd.
extern const char* const kServiceName;
extern const char* const kServiceUser;
// The gateway's port when its settings name none (or 0): above 1024, so
// that the service user may listen on it.
constexpr int kDefaultPort = 8480;
std::string ServiceUnitText(const std::string& exe, const std::string& home, const std::string& registry);
// The umask the service runs with: its files are the group's, never others'.
extern const char* const kServiceUmask;

// The gateway's one command, installed as <prefix>/bin/corvenda-gateway
// (kGatewayCommand): "start", "stop" and "status" of the gateway of that
// installation, run as user with the unit's environment and umask. Through
// systemd when systemd runs and the unit is installed; otherwise as a process
// of its own (the id in the lock file of its data root, its output in
// RelayServer.log beside it). Installed under another root, that root is
// found from the command's own place and every path lies under it; systemd
// is then never asked. Status: 0 done or running, 1 the start failed, 2 a
// wrong verb, 3 not running, 4 not allowed (start as root or as user).
extern const char* const kGatewayCommand;
std::string GatewayCommandText(const std::string& prefix, const std::string& home, const std::string& registry,
                               const std::string& user);

}  // namespace gateway
