// The gateway's database settings and the confinement of client names and
// paths to its data folders. Paths are compared after canonical resolution
// (realpath), so "..", symlinks and letter-case lookups cannot lead out.
#include "GatewayPlace.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "MxCodePage.h"
#include "MxNetServerRegOp.h"
#include "MxPath.h"
#include "MxProcess.h"

namespace gateway {

namespace {

// Reads the gateway's settings from the registry, turns a client's database name into a file path
// below the data folders, finds the running gateway through its lock file, and writes the texts of
// its control command and systemd unit. The settings record is filled first and handed to the path
// functions, which build on its database path. The process lookup and the command's shell script
// use the same lock file and both expect the holder's id as decimal text in it, so a change to
// either must be made in both.
const char kGatewayKey[] = "SOFTWARE\\Corvenda\\RelayServer";

std::string ReadValue(const char* name) { return ReadRegText(HKEY_LOCAL_MACHINE, kGatewayKey, name); }

// Canonical OS path of an existing OS path, or empty.
std::string Canonical(const std::string& osPath)
{
    // realpath fails when any part of the path does not exist, so an empty answer also means "not
    // there"; its buffer must hold PATH_MAX bytes.
    char buf[PATH_MAX];
    return realpath(osPath.c_str(), buf) ? std::string(buf) : std::string();
}

// Drops trailing slashes but keeps a lone "/". ConfinedFile later cuts the path at its last slash,
// and a trailing one would leave it an empty file name.
std::string OsFolder(const std::string& sysPath)
{
    std::string p = mx::OsPath(sysPath);
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

// Canonical data folders that exist.
std::vector<std::string> DataFolders(const CGatewayPlace& place)
{
    std::vector<std::string> out;
    // Both roots end in a separator because the folder names are appended directly. When DBPath is
    // not configured the roots are the same and the folders are listed twice, which does not
    // change what Inside answers.
    const std::string roots[2] = {place.dbPath, std::string(mx::DataRoot().GetString()) + "\\"};
    for (const std::string& root : roots)
        for (const char* sub : {"MqZwZt", "Backup"}) {
            const std::string c = Canonical(OsFolder(root + sub));
            if (!c.empty())
                out.push_back(c);
        }
    return out;
}

bool Inside(const std::vector<std::string>& folders, const std::string& canonical)
{
    // The character after the prefix must be '/': with the folder /d/Backup, /d/Backup/a.db is
    // inside and /d/Backup2/a.db is not. Both sides must already be canonical, since this compares
    // text only.
    for (const std::string& f : folders)
        if (canonical == f || (canonical.size() > f.size() && canonical.compare(0, f.size(), f) == 0 &&
                               canonical[f.size()] == '/'))
            return true;
    return false;
}

// Accepts no extension, or a dot with 1 to 15 ASCII letters, digits or underscores. ".db" passes;
// "." fails at the last line. With no separator and no second dot admitted, an extension cannot
// add a path part to the name before it.
bool ValidExt(const std::string& ext)
{
    if (ext.empty())
        return true;
    if (ext[0] != '.' || ext.size() > 16)
        return false;
    for (size_t i = 1; i < ext.size(); ++i) {
        const char c = ext[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return ext.size() > 1;
}

bool IsDirectory(const std::string& osPath)
{
    struct stat st
    {};
    // stat follows symlinks, so a link to a folder counts as a folder, and a path that cannot be
    // looked up counts as none.
    return stat(osPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// Gives "" for a missing key, a missing value and a failed query alike, so callers cannot tell an
// unset value from an empty one.
std::string ReadRegText(HKEY root, const char* path, const char* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::string();
    char buf[1024] = {};
    // One byte less than the zeroed buffer, so the text stays terminated even when the value fills
    // it.
    DWORD size = sizeof buf - 1;
    DWORD type = 0;
    const bool ok = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    // The reported size may count a terminating zero; strnlen cuts the text before it.
    return ok ? std::string(buf, strnlen(buf, size)) : std::string();
}

CGatewayPlace ReadGatewayPlace()
{
    CGatewayPlace p;
    // Whatever the registry holds, dbPath leaves here ending in a separator. DatabaseFolder,
    // DataFolders and ConfinedFile append to it without adding one.
    p.dbPath = ReadValue("DBPath");
    if (p.dbPath.empty())  // never the gateway's current folder
        p.dbPath = std::string(mx::DataRoot().GetString()) + "\\";
    else if (p.dbPath.back() != '\\' && p.dbPath.back() != '/')
        p.dbPath += "\\";
    std::string info = ReadValue("DBINFO");
    mx::MakeUpperAscii(info);
    p.serverText = ReadValue("DBSERVER");
    // Server mode needs both DBINFO equal to SQLSERVER, in any letter case, and a non-empty
    // DBSERVER; with either missing the flag stays false.
    p.server = info == "SQLSERVER" && !p.serverText.empty();
    p.user = ReadValue("DBUSERNAME");
    p.pwd = GetRegKey(ReadValue("DBPASSWORD").c_str()).GetString();
    p.clientUser = ReadValue("DBCLIENTUSERNAME");
    p.clientPwd = GetRegKey(ReadValue("DBCLIENTPASSWORD").c_str()).GetString();
    return p;
}

// Allows 1 to 128 bytes of ASCII letters, digits, '_', '-' and '.', without a leading dot or "..",
// so a name can neither hold a separator nor climb a folder. The wildcards flag adds '*' and '?'.
bool ValidName(const std::string& s, bool wildcards)
{
    if (s.empty() || s.size() > 128 || s[0] == '.' || s.find("..") != std::string::npos)
        return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.' || (wildcards && (c == '*' || c == '?'));
        if (!ok)
            return false;
    }
    return true;
}

// Checks each part between separators by itself: "2023\*.db" passes as "2023" and "*.db". A
// leading, doubled or trailing separator makes an empty part, which ValidName refuses, so a
// pattern is always relative.
bool ValidPattern(const std::string& s)
{
    std::size_t pos = 0;
    while (true) {
        const std::size_t end = s.find_first_of("\\/", pos);
        const std::string part = s.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (!ValidName(part, true) && part != "*.*")
            return false;
        if (end == std::string::npos)
            return true;
        pos = end + 1;
    }
}

std::string DatabaseFolder(const CGatewayPlace& place) { return place.dbPath + "MqZwZt"; }

// Checks the texts first, then the folder, then the file entry, and stops at the first refusal.
// osFile is written only on success and why only on refusal. The file itself need not exist, but
// its folder must.
bool ConfinedFile(const CGatewayPlace& place, const std::string& name, const std::string& sysFolder,
                  const std::string& ext, std::string& osFile, std::string& why)
{
    if (!ValidName(name)) {
        why = "数据库名称不合法";
        return false;
    }
    if (!ValidExt(ext)) {
        why = "数据库文件扩展名不合法";
        return false;
    }
    // The folder as an OS path; a relative one lies below DBPath.
    std::string folder = sysFolder.empty() ? DatabaseFolder(place) : sysFolder;
    // The normalized text only decides between absolute and relative; the folder keeps its own
    // spelling until OsFolder converts it.
    const std::string slashed = mx::NormalizeSlashes(folder);
    if (slashed.empty() || slashed[0] != '/')
        folder = place.dbPath + folder;
    const std::string osFolder = OsFolder(folder);
    // Without an extension a path that is not a folder is the file itself.
    std::string parent = osFolder, leaf = name + (sysFolder.empty() && ext.empty() ? ".db" : ext);
    // A folder argument such as Backup/a.bak that is no directory is split into the parent Backup
    // and the leaf a.bak. The name argument was checked above but plays no part in the path then.
    if (!sysFolder.empty() && ext.empty() && !IsDirectory(osFolder)) {
        const size_t slash = osFolder.rfind('/');
        // For a file directly under the root the slash is at 0 and the cut would leave an empty
        // parent, so "/" is put in.
        parent = slash == 0 ? "/" : osFolder.substr(0, slash);
        leaf = osFolder.substr(slash + 1);
        if (leaf.empty() || leaf == "." || leaf == "..") {
            why = "数据库文件名不合法";
            return false;
        }
    }
    const std::vector<std::string> folders = DataFolders(place);
    // One answer for a folder outside and one that is missing, so that a
    // client cannot probe the server's other folders.
    const std::string canonParent = Canonical(parent);
    if (canonParent.empty() || !IsDirectory(canonParent) || !Inside(folders, canonParent)) {
        why = "数据库文件夹不存在或不在服务器的数据文件夹内";
        return false;
    }
    std::string file = canonParent + "/" + leaf;
    struct stat st
    {};
    // lstat sees the link itself. With stat a dangling link would look like a free name, and
    // creating the file would follow the link to wherever it points. When there is no entry at
    // all, the parent's check is enough.
    if (lstat(file.c_str(), &st) == 0) {
        // An existing entry counts where it leads; a dangling link leads nowhere safe.
        const std::string target = Canonical(file);
        if (target.empty() || IsDirectory(target) || !Inside(folders, target)) {
            why = "数据库文件不在服务器的数据文件夹内";
            return false;
        }
        // The caller gets the resolved target, the very path that was checked, not the link.
        file = target;
    }
    // Folder names and a leaf taken from the folder argument never went through ValidName, so this
    // character can still turn up here.
    if (file.find(';') != std::string::npos) {
        why = "数据库路径不合法";
        return false;
    }
    osFile = file;
    return true;
}

namespace {

// Returns a view into the caller's text without copying, so that text must outlive the result.
std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

// Compares the keys without their surrounding blanks and tabs. An empty configured key matches
// nothing, not even an empty given one, because diff then starts at 1.
bool SameAccessKey(const char* given, const std::string& configured)
{
    const std::string_view a = TrimBlanks(given ? given : ""), b = TrimBlanks(configured);
    unsigned char diff = a.size() == b.size() && !b.empty() ? 0 : 1;
    // Runs over the whole configured key and gathers differences instead of leaving at the first,
    // so the time taken does not tell how many leading bytes were right. Bytes missing from a
    // shorter key count as 0; the unequal length has already set diff.
    for (size_t i = 0; i < b.size(); ++i)
        diff |= static_cast<unsigned char>(b[i] ^ (i < a.size() ? a[i] : 0));
    return diff == 0;
}

// The command script builds this file name itself from its home value, so renaming it here means
// changing kCommandBody too.
std::string GatewayLockFile() { return mx::OsPath(mx::DataRoot().GetString()) + "/RelayServer.lock"; }

// Gives 0 when the file cannot be opened, when nobody holds the lock, or when no living process id
// shows up in it within about 0.2 seconds (20 looks, 10 ms apart).
DWORD RunningGatewayPid()
{
    const int fd = ::open(GatewayLockFile().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    // The probe below asks for a shared lock, so several callers can look at once without taking
    // one another for the gateway; an exclusive holder makes it fail.
    DWORD pid = 0;
    // A lock we can take is held by no gateway.
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);
    } else {
        // The holder writes its id just after locking: look a few times.
        for (int tries = 0; tries < 20 && pid == 0; ++tries) {
            char text[16] = {};
            // pread at offset 0 reads from the start on each try, however often the loop comes
            // round.
            const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            DWORD value = 0;
            bool digits = n > 0;
            for (ssize_t i = 0; i < n && text[i] != '\n'; ++i) {
                // The bound is tested before the next digit is added: at most 100000000 * 10 + 9 =
                // 1000000009, which still fits a 32-bit DWORD.
                if (text[i] < '0' || text[i] > '9' || value > 100000000u) {
                    digits = false;
                    break;
                }
                value = value * 10 + DWORD(text[i] - '0');
            }
            // An id left by an earlier, ended process fails this test, and the loop waits for the
            // new holder to write its own.
            if (digits && mx::IsProcessAlive(value))
                pid = value;
            else
                ::usleep(10000);
        }
    }
    ::close(fd);
    return pid;
}

// The command script looks for a unit of this name in /etc/systemd/system to decide whether to go
// through systemd.
const char* const kServiceName = "RelayServer.service";
const char* const kServiceUser = "corvenda";
// Takes away all rights of others on new files and leaves the owner's and group's as requested.
// Unit and script both use it, so files come out alike whichever way the gateway was started.
const char* const kServiceUmask = "0007";
const char* const kGatewayCommand = "corvenda-gateway";

namespace {

// One word of a unit line in double quotes: systemd's escapes for '\' and
// '"', and '%' doubled so that no specifier is expanded.
std::string UnitQuoted(const std::string& s)
{
    // The text a"5% becomes "a\"5%%", quotes included.
    std::string out = "\"";
    for (const char c : s) {
        if (c == '\\' || c == '"')
            out += '\\';
        if (c == '%')
            out += '%';
        out += c;
    }
    return out + '"';
}

// One word for the shell in single quotes.
std::string ShellQuoted(const std::string& s)
{
    // A single quote cannot be escaped inside single quotes, so it closes the word, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string out = "'";
    for (const char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The command's body: everything but the installation's own values, which
// the lines before it set.
const char* const kCommandBody = R"SH(
here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd) || exit 1
# Installed under another root (an image being prepared): that root.
root=${here%"$prefix/bin"}
[ "$root$prefix/bin" = "$here" ] || root=
exe="$root$prefix/bin/RelayServer"
home="$root$home"
registry="$root$registry"
lock="$home/RelayServer.lock"
log="$home/RelayServer.log"

say() { printf 'corvenda-gateway: %s\n' "$*"; }

use_systemd() {
    [ -z "$root" ] && [ -d /run/systemd/system ] && [ -f "/etc/systemd/system/$unit" ]
}

# The id of the gateway that holds the lock file of the data root (nothing
# when none does); status 4 when the file cannot be read here.
running_pid() {
    [ -e "$lock" ] || return 0
    flock -n -s -E 75 "$lock" true 2>/dev/null
    case $? in
    0) return 0 ;;
    75) ;;
    *) say "不能读取 $lock，请以 root 或 $user 身份运行" >&2; return 4 ;;
    esac
    # The holder writes its id just after taking the lock.
    tries=0
    while [ $tries -lt 20 ]; do
        pid=
        read -r pid <"$lock" 2>/dev/null
        case $pid in
        '' | *[!0-9]*) ;;
        *) if [ -d "/proc/$pid" ]; then printf '%s\n' "$pid"; return 0; fi ;;
        esac
        sleep 0.05
        tries=$((tries + 1))
    done
    return 0
}

start() {
    pid=$(running_pid) || return 4
    if [ -n "$pid" ]; then say "网关已在运行（进程 $pid）"; return 0; fi
    if use_systemd; then
        systemctl start "$unit" || return 1
        say "网关已由 systemd 启动（$unit）"
        return 0
    fi
    if [ "$(id -u)" = 0 ]; then
        as_user="runuser -u $user --"
    elif [ "$(id -un)" = "$user" ]; then
        as_user=
    else
        say "请以 root 身份运行（sudo 或 pkexec），网关以用户 $user 运行"
        return 4
    fi
    from=$(stat -c %s "$log" 2>/dev/null || echo 0)
    # As the unit runs it: the service user, its environment and umask, no
    # terminal (a hang-up of the caller's terminal does not end it), and
    # none of the caller's files open, so that a caller reading this
    # command's output to its end is not held up by the gateway.
    $as_user /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        CORVENDA_HOME="$home" CORVENDA_REGISTRY="$registry" /bin/sh -c \
        'umask "$1"; cd / || exit 1; trap "" HUP; exec "$2" >>"$3" 2>&1 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&-' \
        sh "$umask" "$exe" "$log" \
        </dev/null >/dev/null 2>&1 &
    job=$!
    waited=0
    while [ $waited -lt 200 ]; do
        if tail -c +$((from + 1)) "$log" 2>/dev/null | grep -q 'RelayServer listening on'; then
            say "网关已启动（进程 $(running_pid)），日志 $log"
            return 0
        fi
        if ! kill -0 "$job" 2>/dev/null; then
            wait "$job"
            rc=$?
            say "网关启动失败（代码 $rc），日志 $log："
            tail -c +$((from + 1)) "$log" 2>/dev/null | tail -n 5
            return 1
        fi
        sleep 0.05
        waited=$((waited + 1))
    done
    say "网关没有在 10 秒内开始监听，日志 $log"
    return 1
}

stop() {
    if use_systemd; then systemctl stop "$unit" || return 4; fi
    pid=$(running_pid) || return 4
    if [ -z "$pid" ]; then say "网关没有运行"; return 0; fi
    kill -TERM "$pid" 2>/dev/null || { say "不能停止进程 $pid，请以 root 身份运行"; return 4; }
    waited=0
    while [ $waited -lt 100 ]; do
        if [ -z "$(running_pid)" ]; then say "网关已停止"; return 0; fi
        sleep 0.05
        waited=$((waited + 1))
    done
    kill -KILL "$pid" 2>/dev/null
    say "网关没有在 5 秒内停止，已强行结束"
    return 0
}

status() {
    pid=$(running_pid) || return 4
    if [ -n "$pid" ]; then say "网关正在运行（进程 $pid）"; return 0; fi
    say "网关没有运行"
    return 3
}

case ${1:-} in
start) start ;;
stop) stop ;;
status) status ;;
*) echo "usage: corvenda-gateway start|stop|status" >&2; exit 2 ;;
esac
)SH";

}  // namespace

// Puts the installation's values in front of the fixed body. They are given without any other
// root: a script found in /img/opt/x/bin with the prefix /opt/x works out /img as its root and
// puts that before the home and registry paths itself.
std::string GatewayCommandText(const std::string& prefix, const std::string& home, const std::string& registry,
                               const std::string& user)
{
    std::string t = "#!/bin/sh\n";
    t += "# corvenda-gateway start|stop|status: the gateway RelayServer of this\n"
         "# installation as its service user, with its unit's environment and umask;\n"
         "# through systemd when it runs here and the unit is installed, else as a\n"
         "# process of its own (id in RelayServer.lock, output in RelayServer.log of\n"
         "# the data root).\n";
    // With set -u the shell stops at a variable that was never set, so a new installation value
    // used in kCommandBody needs its assignment here, ahead of the body.
    t += "set -u\n";
    t += "prefix=" + ShellQuoted(prefix) + "\n";
    t += "home=" + ShellQuoted(home) + "\n";
    t += "registry=" + ShellQuoted(registry) + "\n";
    t += "user=" + ShellQuoted(user) + "\n";
    t += std::string("unit=") + ShellQuoted(kServiceName) + "\n";
    t += std::string("umask=") + ShellQuoted(kServiceUmask) + "\n";
    // A file for the shell and the terminal: UTF-8.
    return mx::ToUtf8(t + kCommandBody);
}

// Describes the same start as the script's own: the same two environment variables and umask, with
// the user fixed to kServiceUser here but passed in by the caller there.
std::string ServiceUnitText(const std::string& exe, const std::string& home, const std::string& registry)
{
    std::string t = "[Unit]\nDescription=Corvenda gateway (RelayServer)\nAfter=network.target postgresql.service\n\n";
    // With Type=simple the started process is itself the service, so the gateway must stay in the
    // foreground and not fork away.
    t += "[Service]\nType=simple\n";
    t += std::string("User=") + kServiceUser + "\nGroup=" + kServiceUser + "\n";
    // The quotes enclose name and value together, so a path with a blank remains one assignment.
    t += "Environment=" + UnitQuoted("CORVENDA_HOME=" + home) + "\n";
    t += "Environment=" + UnitQuoted("CORVENDA_REGISTRY=" + registry) + "\n";
    t += "ExecStart=" + UnitQuoted(exe) + "\n";
    // systemd counts an end by SIGTERM as clean, so on-failure brings the gateway back after a
    // crash but not after an ordinary stop.
    t += std::string("Restart=on-failure\nKillSignal=SIGTERM\nUMask=") + kServiceUmask + "\n\n";
    t += "[Install]\nWantedBy=multi-user.target\n";
    return t;
}

}  // namespace gateway
