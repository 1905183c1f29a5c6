// The install plan: one row per item with its install, its remove and the
// places its entries may name; the manifest they write as they go; the
// uninstaller's walk back through it.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "GatewayPlace.h"
#include "MxCodePage.h"
#include "MxNetServerRegOp.h"
#include "MxOs.h"
#include "MxProcess.h"
#include "MxRegistry.h"
#include "SetupKit.h"

namespace setup {

const char* const kDataRoot = "/var/lib/corvenda";
const char* const kSettingsFolder = "/etc/corvenda";
const char* const kGatewayStore = "/etc/corvenda/gateway";
const char* const kClientFile = "/etc/corvenda/MxErpSvr.lok";
const char* const kUnitFile = "/etc/systemd/system/RelayServer.service";
const char* const kGatewayPort = "8480";

namespace {

const char* const kApplications = "/usr/share/applications";
const char* const kIcons = "/usr/share/icons/hicolor/scalable/apps";
const char* const kFontAlias = "/etc/fonts/conf.d/60-corvenda-faces.conf";
const char* const kGatewayKey = "SOFTWARE\\Corvenda\\RelayServer";
constexpr int kStopLimitMs = 3000;

std::string Owner(const char* user) { return std::string(user) + ":" + user; }
const std::string kRootOwner = "root:root";

const char* const kClientRole = "corvenda_client";
const char* const kPgConfRoot = "/etc/postgresql/";
// The peer mapping of the client login: the service user may log in as it
// over the local socket, nobody else may.
const char* const kHbaLine = "local all corvenda_client peer map=corvenda";
const char* const kIdentLine = "corvenda corvenda corvenda_client";

bool Under(const std::string& path, const std::string& folder)
{
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

std::string Parent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The folder and its missing parents (0755, as the system's own are).
bool MakeParents(const std::string& dir)
{
    for (size_t i = 1; i <= dir.size(); ++i)
        if ((i == dir.size() || dir[i] == '/') && ::mkdir(dir.substr(0, i).c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    return true;
}

// A path as the manifest may hold it: absolute, no empty, "." or ".."
// component, no control byte.
bool NormalPath(const std::string& path)
{
    if (path.size() < 2 || path[0] != '/')
        return false;
    for (const char c : path)
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
    std::string rest = path.back() == '/' ? path.substr(1, path.size() - 2) : path.substr(1);
    if (rest.empty())
        return false;
    std::istringstream in(rest);
    std::string part;
    size_t parts = 0;
    while (std::getline(in, part, '/')) {
        if (part.empty() || part == "." || part == "..")
            return false;
        ++parts;
    }
    return parts > 0 && rest.find("//") == std::string::npos && rest.back() != '/';
}

bool ValidUserName(const std::string& n)
{
    if (n.empty() || n.size() > 32 || !(std::islower(static_cast<unsigned char>(n[0])) || n[0] == '_'))
        return false;
    for (const char c : n)
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_' ||
              c == '-'))
            return false;
    return true;
}

// corvenda-<word><suffix> directly in folder.
bool OwnFile(const std::string& path, const char* folder, const char* suffix)
{
    if (Parent(path) != folder)
        return false;
    const std::string b = BaseName(path), s = suffix;
    if (b.size() <= 9 + s.size() || b.compare(0, 9, "corvenda-") != 0 || b.compare(b.size() - s.size(), s.size(), s))
        return false;
    for (size_t i = 9; i < b.size() - s.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(b[i])) && b[i] != '_' && b[i] != '-')
            return false;
    return true;
}

std::string Hex(const unsigned char* p, size_t n)
{
    static const char k[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += k[p[i] >> 4];
        out += k[p[i] & 15];
    }
    return out;
}

void Scrub(std::string& s)
{
    volatile char* p = s.data();
    for (size_t i = 0; i < s.size(); ++i)
        p[i] = 0;
    s.clear();
}

// Removes a folder and everything in it without following a symbolic link:
// links are removed as links. True when nothing is left.
bool RemoveTreeAt(int parent, const char* name)
{
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return ::unlinkat(parent, name, 0) == 0 || errno == ENOENT;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return false;
    }
    bool ok = true;
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        ok = RemoveTreeAt(fd, e->d_name) && ok;
    }
    ::closedir(d);
    return ::unlinkat(parent, name, AT_REMOVEDIR) == 0 && ok;
}

bool RemoveTree(const std::string& osPath)
{
    const std::string parent = Parent(osPath);
    const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    const bool ok = RemoveTreeAt(fd, BaseName(osPath).c_str());
    ::close(fd);
    return ok;
}

// Writes registry values into the store folder given, then puts the
// registry back where this process keeps it.
class CStoreAt
{
public:
    explicit CStoreAt(const std::string& folder) { mx::UseRegistryFolder(folder); }
    ~CStoreAt() { mx::UseRegistryFolder(""); }
    bool Set(const char* key, const char* name, const std::string& value)
    {
        HKEY h = nullptr;
        if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr) !=
            ERROR_SUCCESS)
            return false;
        const bool ok = RegSetValueEx(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                      static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
        RegCloseKey(h);
        return ok;
    }
    void Delete(const char* key, const char* name)
    {
        HKEY h = nullptr;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_ALL_ACCESS, &h) != ERROR_SUCCESS)
            return;
        RegDeleteValue(h, name);
        RegCloseKey(h);
    }
    std::string Get(const char* key, const char* name)
    {
        HKEY h = nullptr;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &h) != ERROR_SUCCESS)
            return {};
        char buf[1024] = {};
        DWORD size = sizeof buf - 1, type = 0;
        const bool ok =
            RegQueryValueEx(h, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) == ERROR_SUCCESS;
        RegCloseKey(h);
        return ok ? std::string(buf) : std::string();
    }
};

// ---- the items -------------------------------------------------------------

enum class ERemoved { Removed,
                      Kept,
                      Failed };

bool IsServer(const COptions& o) { return o.server; }
bool IsClient(const COptions& o) { return o.client; }
bool Always(const COptions&) { return true; }

// The program tree, copied from the medium's payload as it is.
bool CopyTree(CKit& kit, const std::string& from, const std::string& to)
{
    DIR* d = ::opendir(from.c_str());
    if (!d)
        return kit.Fail("不能读取安装文件夹 " + mx::FromUtf8(from));
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, ".."))
            names.push_back(e->d_name);
    ::closedir(d);
    std::sort(names.begin(), names.end());
    bool ok = true;
    for (const std::string& n : names) {
        const std::string src = from + "/" + n, dst = to + "/" + n;
        struct stat st
        {};
        if (::lstat(src.c_str(), &st) != 0 || S_ISLNK(st.st_mode))
            continue;  // the payload holds files and folders only
        if (S_ISDIR(st.st_mode)) {
            ok = kit.MakeFolder("tree", dst + "/", 0755, kRootOwner) && CopyTree(kit, src, dst) && ok;
            continue;
        }
        std::string bytes;
        if (!mx::ReadWholeFile(src, bytes)) {
            ok = kit.Fail("不能读取 " + mx::FromUtf8(src));
            continue;
        }
        ok = kit.WriteFile("tree", dst, bytes, st.st_mode & 0755, kRootOwner) && ok;
    }
    return ok;
}

bool InstallTree(CKit& kit)
{
    const COptions& o = kit.Options();
    if (!kit.MakeFolder("tree", o.prefix + "/", 0755, kRootOwner))
        return false;
    kit.Record({"tree", o.prefix + "/Uninst.lst", 0644, kRootOwner});
    kit.Say("复制程序文件到 " + mx::FromUtf8(o.prefix));
    return CopyTree(kit, o.payload, o.prefix);
}

ERemoved RemovePath(CKit& kit, const CEntry& e)
{
    const bool folder = e.path.back() == '/';
    const std::string os = kit.Place(folder ? e.path.substr(0, e.path.size() - 1) : e.path);
    if ((folder ? ::rmdir(os.c_str()) : ::unlink(os.c_str())) == 0 || errno == ENOENT)
        return ERemoved::Removed;
    kit.Fail(mx::FromUtf8(e.path) + "：" + mx::FromUtf8(std::strerror(errno)));
    return ERemoved::Failed;
}

bool InstallUser(CKit& kit)
{
    if (kit.Tools().Run("getent", {"passwd", gateway::kServiceUser}) == 0) {
        kit.Say(std::string("系统用户 ") + gateway::kServiceUser + " 已存在");
        return true;
    }
    if (!kit.RunTool("建立系统用户", "useradd",
                     {"--system", "--user-group", "--home-dir", kDataRoot, "--no-create-home", "--shell",
                      "/usr/sbin/nologin", gateway::kServiceUser}))
        return false;
    return kit.Record({"user", gateway::kServiceUser, 0, ""});
}

// The user and then its group, which userdel leaves while the group had
// other members (the administrators added to it).
ERemoved RemoveUser(CKit& kit, const CEntry& e)
{
    if (!kit.Options().purge)
        return ERemoved::Kept;
    if (kit.Tools().Run("getent", {"passwd", e.path}) == 0 && !kit.RunTool("删除系统用户", "userdel", {e.path}))
        return ERemoved::Failed;
    if (kit.Tools().Run("getent", {"group", e.path}) == 0 && !kit.RunTool("删除用户组", "groupdel", {e.path}))
        return ERemoved::Failed;
    return ERemoved::Removed;
}

bool InstallMember(CKit& kit)
{
    const std::string& admin = kit.Options().admin;
    if (admin.empty() || admin == "root")
        return true;
    if (!ValidUserName(admin))
        return kit.Fail("管理员用户名不正确：" + admin);
    if (!kit.RunTool("加入用户组", "usermod", {"-a", "-G", gateway::kServiceUser, admin}))
        return false;
    return kit.Record({"member", admin, 0, ""});
}

ERemoved RemoveMember(CKit& kit, const CEntry& e)
{
    if (!kit.Options().purge)
        return ERemoved::Kept;
    return kit.RunTool("退出用户组", "gpasswd", {"-d", e.path, gateway::kServiceUser}) ? ERemoved::Removed
                                                                                       : ERemoved::Failed;
}

bool InstallData(CKit& kit)
{
    const std::string owner = Owner(gateway::kServiceUser);
    bool ok = kit.MakeFolder("data", std::string(kDataRoot) + "/", 0750, owner);
    for (const char* sub : {"/MqZwZt/", "/Backup/"})
        ok = ok && kit.MakeFolder("data", kDataRoot + std::string(sub), 0750, owner);
    return ok;
}

// Data and settings stay unless the uninstall purges them.
ERemoved RemoveKeptTree(CKit& kit, const CEntry& e)
{
    if (!kit.Options().purge)
        return ERemoved::Kept;
    std::string path = e.path.back() == '/' ? e.path.substr(0, e.path.size() - 1) : e.path;
    if (RemoveTree(kit.Place(path)))
        return ERemoved::Removed;
    kit.Fail(mx::FromUtf8(e.path) + "：" + mx::FromUtf8(std::strerror(errno)));
    return ERemoved::Failed;
}

// The gateway's settings store: its own folder, not readable by others,
// which the service user may write (the gateway records its data path).
bool InstallSettings(CKit& kit)
{
    const COptions& o = kit.Options();
    const std::string group = std::string("root:") + gateway::kServiceUser;
    if (!kit.MakeFolder("settings", std::string(kSettingsFolder) + "/", 0755, kRootOwner) ||
        !kit.MakeFolder("settings", std::string(kGatewayStore) + "/", 02770, group))
        return false;
    bool ok = true;
    {
        CStoreAt store(kit.Place(kGatewayStore));
        ok = store.Set(kGatewayKey, "Port", kGatewayPort);
        if (o.withPostgres) {
            // The local socket with peer authentication of the service user:
            // no engine password is stored.
            // Clients' statements run as the client login, which the
            // service user reaches by the cluster's peer mapping.
            ok = ok && store.Set(kGatewayKey, "DBINFO", "SQLSERVER") &&
                 store.Set(kGatewayKey, "DBSERVER", "host=/var/run/postgresql") &&
                 store.Set(kGatewayKey, "DBUSERNAME", gateway::kServiceUser) &&
                 store.Set(kGatewayKey, "DBCLIENTUSERNAME", kClientRole);
        } else {
            ok = ok && store.Set(kGatewayKey, "DBINFO", "SYBASE");
        }
        // A store kept from an earlier installation loses its key unless
        // this one lets other computers in again.
        if (!o.listenAll)
            store.Delete(kGatewayKey, "AccessKey");
    }
    if (!ok)
        return kit.Fail("不能写入网络服务的设置 " + std::string(kGatewayStore));
    for (const char* f : {"/machine.reg", "/machine.reg.lock"}) {
        const std::string path = kGatewayStore + std::string(f);
        ::chmod(kit.Place(path).c_str(), 0660);
        kit.Record({"settings", path, 0660, group});
    }
    kit.Say("网络服务的设置已写入 " + std::string(kGatewayStore));
    return true;
}

// The gateway's three roles: corvenda owns the databases, corvenda_data
// (no login) the data tables, and corvenda_client, a login of the data role
// alone, runs the clients' statements; neither of the last two may create
// anything but tables in the databases given to it.
const char* const kPsqlRole =
    "DO $$BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'corvenda') THEN "
    "CREATE ROLE corvenda LOGIN CREATEDB; END IF; "
    "IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'corvenda_data') THEN "
    "CREATE ROLE corvenda_data NOLOGIN; END IF; "
    "IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'corvenda_client') THEN "
    "CREATE ROLE corvenda_client LOGIN; END IF; END$$;"
    "GRANT corvenda_data TO corvenda;GRANT corvenda_data TO corvenda_client";

std::vector<std::string> Psql(CKit& kit, const std::string& sql, bool rows)
{
    std::vector<std::string> a = {"-u", "postgres", "--", kit.Tools().PathOf("psql"), "-X", "-v", "ON_ERROR_STOP=1",
                                  "-d", "postgres"};
    if (rows)
        a.push_back("-At");
    a.push_back("-c");
    a.push_back(sql);
    return a;
}

// Starts every cluster pg_lsclusters reports down: a machine without an
// init that starts services has the installed cluster stopped.
bool StartClusters(CKit& kit)
{
    if (!kit.RunTool("查看 PostgreSQL 集群", "pg_lsclusters", {"-h"}))
        return false;
    std::istringstream in(kit.Tools().Runs().back().output);
    std::string line;
    bool ok = true;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string version, cluster, port, status;
        if (fields >> version >> cluster >> port >> status && status == "down") {
            // A cluster the kit started is stopped again by a purge.
            const bool started = kit.RunTool("启动 PostgreSQL 集群 " + version + "/" + cluster, "pg_ctlcluster",
                                             {version, cluster, "start"});
            ok = started && kit.Record({"cluster", version + "/" + cluster, 0, ""}) && ok;
        }
    }
    return ok;
}

// The role, and its maintenance database, which libpq names after the role
// and which the gateway's first connection opens.
bool InstallPostgres(CKit& kit)
{
    if (!MissingPackages(kit.Tools(), {"postgresql"}).empty() &&
        !kit.RunTool("安装 PostgreSQL", "apt-get", {"install", "-y", "postgresql"}, 0,
                     {"DEBIAN_FRONTEND=noninteractive"}))
        return false;
    if (!StartClusters(kit) || !kit.RunTool("建立数据库角色", "runuser", Psql(kit, kPsqlRole, false)))
        return false;
    const std::string user = gateway::kServiceUser;
    if (!kit.RunTool("查看数据库", "runuser",
                     Psql(kit, "SELECT 1 FROM pg_database WHERE datname = '" + user + "'", true)))
        return false;
    if (kit.Tools().Runs().back().output.find('1') == std::string::npos &&
        !kit.RunTool("建立数据库 " + user, "runuser",
                     Psql(kit, "CREATE DATABASE " + user + " OWNER " + user, false)))
        return false;
    return kit.Record({"pgsql", gateway::kServiceUser, 0, ""});
}

// The cluster that listens on the local socket's default port 5432, which
// "host=/var/run/postgresql" reaches, as "version/cluster" ("" when none).
std::string SocketCluster(CKit& kit)
{
    if (!kit.RunTool("查看 PostgreSQL 集群", "pg_lsclusters", {"-h"}))
        return "";
    std::istringstream in(kit.Tools().Runs().back().output);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string version, cluster, port;
        if (fields >> version >> cluster >> port && port == "5432" &&
            version.find_first_not_of("0123456789.") == std::string::npos && ValidUserName(cluster))
            return version + "/" + cluster;
    }
    return "";
}

// Puts line into a configuration file of the cluster (first or last), unless
// it is there already; the file keeps its mode and owner and is replaced
// whole (temporary file and rename).
bool AddConfLine(CKit& kit, const std::string& path, const std::string& line, bool first)
{
    const std::string at = kit.Place(path);
    struct stat st
    {};
    std::ifstream in(at, std::ios::binary);
    if (!in || ::stat(at.c_str(), &st) != 0)
        return kit.Fail("找不到 PostgreSQL 的设置文件 " + path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);)
        if (l == line)
            return kit.Record({"pgpeer", path, 0, ""});
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    text = first ? line + "\n" + text : text + line + "\n";
    const std::string tmp = at + ".corvenda-new";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 07777);
    bool ok = fd >= 0 && ::fchmod(fd, st.st_mode & 07777) == 0 &&
              ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    if (ok && ::geteuid() == 0)
        ok = ::fchown(fd, st.st_uid, st.st_gid) == 0;
    if (fd >= 0)
        ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(tmp.c_str(), at.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return kit.Fail("不能写入 PostgreSQL 的设置文件 " + path + "：" + mx::FromUtf8(std::strerror(errno)));
    }
    return kit.Record({"pgpeer", path, 0, ""});
}

// The client login's peer mapping in the cluster of the local socket, then
// the cluster reads its settings again.
bool InstallPeerMap(CKit& kit)
{
    const std::string cluster = SocketCluster(kit);
    if (cluster.empty())
        return kit.Fail("找不到在端口 5432 上运行的 PostgreSQL 集群");
    const std::string conf = kPgConfRoot + cluster + "/";
    if (!AddConfLine(kit, conf + "pg_ident.conf", kIdentLine, false) ||
        !AddConfLine(kit, conf + "pg_hba.conf", kHbaLine, true))
        return false;
    const size_t slash = cluster.find('/');
    if (!kit.RunTool("重新载入 PostgreSQL 集群 " + cluster, "pg_ctlcluster",
                     {cluster.substr(0, slash), cluster.substr(slash + 1), "reload"}))
        return false;
    kit.Say("客户端登录 " + std::string(kClientRole) + " 由本机用户 " + gateway::kServiceUser + " 经本地套接字使用");
    return true;
}

// The mapping's lines go with the role, on a purge only.
ERemoved RemovePeerMap(CKit& kit, const CEntry& e)
{
    if (!kit.Options().purge)
        return ERemoved::Kept;
    const std::string at = kit.Place(e.path);
    std::ifstream in(at, std::ios::binary);
    if (!in)
        return ERemoved::Removed;
    std::string text, l;
    bool found = false;
    while (std::getline(in, l)) {
        if (l == kHbaLine || l == kIdentLine)
            found = true;
        else
            text += l + "\n";
    }
    in.close();
    if (!found)
        return ERemoved::Removed;
    std::ofstream out(at, std::ios::binary | std::ios::trunc);
    if (!(out << text) || !out.flush()) {
        kit.Fail("不能写入 PostgreSQL 的设置文件 " + e.path);
        return ERemoved::Failed;
    }
    return ERemoved::Removed;
}

std::string QuoteIdent(const std::string& s)
{
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

// The role's databases, then the role; the package stays, as other
// software may use it.
ERemoved RemovePostgres(CKit& kit, const CEntry& e)
{
    if (!kit.Options().purge)
        return ERemoved::Kept;
    const std::string list = "SELECT datname FROM pg_database d JOIN pg_roles r ON r.oid = d.datdba "
                             "WHERE r.rolname = 'corvenda'";
    if (!kit.RunTool("列出数据库", "runuser", Psql(kit, list, true)))
        return ERemoved::Failed;
    std::istringstream in(kit.Tools().Runs().back().output);
    std::string name;
    bool ok = true;
    while (std::getline(in, name))
        if (!name.empty())
            ok = kit.RunTool("删除数据库", "runuser", Psql(kit, "DROP DATABASE " + QuoteIdent(name), false)) && ok;
    ok = ok && kit.RunTool("删除数据库角色", "runuser",
                           Psql(kit, "DROP ROLE IF EXISTS " + e.path + ", corvenda_client, corvenda_data", false));
    return ok ? ERemoved::Removed : ERemoved::Failed;
}

// "version/cluster" of a cluster pg_lsclusters named.
bool SplitCluster(const std::string& name, std::string& version, std::string& cluster)
{
    const size_t slash = name.find('/');
    if (slash == std::string::npos)
        return false;
    version = name.substr(0, slash);
    cluster = name.substr(slash + 1);
    return !version.empty() && version.find_first_not_of("0123456789.") == std::string::npos &&
           ValidUserName(cluster);
}

// The cluster the kit started is stopped by a purge, after the role's
// databases went; without purge it serves the kept roles.
ERemoved RemoveCluster(CKit& kit, const CEntry& e)
{
    std::string version, cluster;
    if (!kit.Options().purge || !SplitCluster(e.path, version, cluster))
        return ERemoved::Kept;
    return kit.RunTool("停止 PostgreSQL 集群 " + e.path, "pg_ctlcluster", {version, cluster, "stop"})
               ? ERemoved::Removed
               : ERemoved::Failed;
}

std::string HostAddress()
{
    const std::vector<CString> a = mx::HostIPv4Addresses();
    return a.empty() ? std::string("127.0.0.1") : std::string(a[0].GetString());
}

// The installing administrator as owner, with the group given or his own.
std::string AdminOwner(CKit& kit, const std::string& groupName)
{
    const std::string admin = kit.Options().admin.empty() ? std::string("root") : kit.Options().admin;
    if (!groupName.empty())
        return admin + ":" + groupName;
    const passwd* pw = ::getpwnam(admin.c_str());
    const group* gr = pw ? ::getgrgid(pw->pw_gid) : nullptr;
    return admin + ":" + (gr ? gr->gr_name : admin.c_str());
}

// A random access key in the gateway's store only, so that it listens
// beyond loopback, and the client file that hands it to the clients.
bool InstallKey(CKit& kit)
{
    std::string key;
    {
        // A key kept from an earlier installation stays, so that the
        // workstations that hold it still get in; a new one only on request.
        CStoreAt store(kit.Place(kGatewayStore));
        if (!kit.Options().newKey)
            key = store.Get(kGatewayKey, "AccessKey");
    }
    const bool kept = !key.empty();
    if (!kept) {
        unsigned char raw[32];
        if (getrandom(raw, sizeof raw, 0) != static_cast<ssize_t>(sizeof raw))
            return kit.Fail("不能生成访问密钥");
        key = Hex(raw, sizeof raw);
        std::memset(raw, 0, sizeof raw);
    }
    kit.Say(kept ? "访问密钥：沿用已有的密钥" : "访问密钥：已生成新的密钥");
    bool ok;
    {
        CStoreAt store(kit.Place(kGatewayStore));
        ok = store.Set(kGatewayKey, "AccessKey", key);
    }
    MxClientFile file;
    file.address = (HostAddress() + ":" + kGatewayPort).c_str();
    file.user = gateway::kServiceUser;
    file.accessKey = key.c_str();
    Scrub(key);
    ok = ok && WriteClientFile(kit.Place(kClientFile).c_str(), file) == 0;
    for (int i = 0; i < file.accessKey.GetLength(); ++i)
        file.accessKey.SetAt(i, '0');
    if (!ok)
        return kit.Fail("不能写入访问密钥或客户端连接文件");
    kit.Record({"key", kClientFile, 0600, AdminOwner(kit, "")});
    kit.Report().clientFile = kClientFile;
    kit.Say(std::string("客户端连接文件：") + kClientFile);
    return true;
}

ERemoved RemoveKept(CKit& kit, const CEntry& e)
{
    return kit.Options().purge ? RemovePath(kit, e) : ERemoved::Kept;
}

// systemd runs on the machine the installation is for (its folder under the root).
bool SystemdRuns(const CKit& kit)
{
    struct stat st
    {};
    return ::stat(kit.Place("/run/systemd/system").c_str(), &st) == 0;
}

// The gateway's command, which starts and stops it with or without systemd.
bool InstallCommand(CKit& kit)
{
    const COptions& o = kit.Options();
    const std::string text =
        gateway::GatewayCommandText(o.prefix, kDataRoot, kGatewayStore, gateway::kServiceUser);
    return kit.WriteFile("command", o.prefix + "/bin/" + gateway::kGatewayCommand, text, 0755, kRootOwner);
}

// The unit is written in both cases, so that a machine that gets systemd
// later can enable it; without systemd the command starts the gateway now.
bool InstallUnit(CKit& kit)
{
    const std::string text =
        gateway::ServiceUnitText(kit.Options().prefix + "/bin/RelayServer", kDataRoot, kGatewayStore);
    if (!kit.WriteFile("unit", kUnitFile, text, 0644, kRootOwner))
        return false;
    const std::string command = kit.Options().prefix + "/bin/" + gateway::kGatewayCommand;
    if (SystemdRuns(kit)) {
        if (!kit.RunTool("重新载入服务", "systemctl", {"daemon-reload"}) ||
            !kit.RunTool("启动网络服务", "systemctl", {"enable", "--now", gateway::kServiceName}))
            return false;
        kit.Report().closing += std::string("网络服务由 systemd 运行（") + gateway::kServiceName +
                                "，开机时自动启动）；" + command + " start|stop|status 也可启动和停止它。\r\n";
        return true;
    }
    kit.Say("本机没有运行 systemd：由 " + command + " 启动网络服务");
    if (!kit.RunTool("启动网络服务", gateway::kGatewayCommand, {"start"}, 60000))
        return false;
    kit.Report().closing += "本机没有运行 systemd：网络服务由命令 " + command +
                            " start|stop|status 启动和停止（以用户 " + gateway::kServiceUser +
                            " 运行，日志 " + kDataRoot + "/RelayServer.log），开机时不会自动启动。\r\n";
    return true;
}

ERemoved RemoveUnit(CKit& kit, const CEntry& e)
{
    const bool systemd = SystemdRuns(kit);
    if (systemd)
        kit.RunTool("停用网络服务", "systemctl", {"disable", "--now", gateway::kServiceName});
    const ERemoved r = RemovePath(kit, e);
    if (systemd)
        kit.RunTool("重新载入服务", "systemctl", {"daemon-reload"});
    return r;
}

bool InstallEntries(CKit& kit, const char* item, bool server)
{
    const COptions& o = kit.Options();
    bool ok = true;
    for (const CProgramRow& row : ProgramRows()) {
        const std::string exe = o.prefix + "/bin/" + row.program;
        struct stat st
        {};
        if (row.server != server || ::stat(kit.Place(exe).c_str(), &st) != 0)
            continue;
        std::vector<std::string> env;
        if (row.server)
            env = {std::string("CORVENDA_HOME=") + kDataRoot, std::string("CORVENDA_REGISTRY=") + kGatewayStore};
        const std::string id = std::string("corvenda-") + row.program;
        ok = kit.WriteFile(item, std::string(kApplications) + "/" + id + ".desktop", DesktopEntryText(row, exe, env),
                           0644, kRootOwner) &&
             kit.WriteFile(item, std::string(kIcons) + "/" + id + ".svg", IconText(row), 0644, kRootOwner) && ok;
    }
    return ok;
}

bool InstallManager(CKit& kit) { return InstallEntries(kit, "manager", true); }
bool InstallDesktop(CKit& kit) { return InstallEntries(kit, "desktop", false); }

bool InstallFont(CKit& kit)
{
    std::string bytes;
    if (!mx::ReadWholeFile(kit.Options().payload + "/resources/setup/60-corvenda-faces.conf", bytes))
        return kit.Fail("安装文件中没有字体设置 60-corvenda-faces.conf");
    return kit.WriteFile("font", kFontAlias, bytes, 0644, kRootOwner) &&
           kit.RunTool("更新字体缓存", "fc-cache", {"-f"});
}

ERemoved RemoveFont(CKit& kit, const CEntry& e)
{
    const ERemoved r = RemovePath(kit, e);
    kit.RunTool("更新字体缓存", "fc-cache", {"-f"});
    return r;
}

// The programs' server settings in the machine store: from a client file,
// or the gateway installed here, or none (MxSetIp sets them later).
bool InstallClient(CKit& kit)
{
    const COptions& o = kit.Options();
    std::string host, key;
    int port = 0;
    if (!o.connectionFile.empty()) {
        MxClientFile file;
        const int rc = ReadClientFile(o.connectionFile.c_str(), file);
        if (rc != 0)
            return kit.Fail("客户端连接文件不能使用（代码 " + std::to_string(rc) + "）：" + o.connectionFile);
        SplitAddress(file.address.GetString(), host, port);
        key = file.accessKey.GetString();
    } else if (o.server || kit.Has("unit")) {
        host = "127.0.0.1";
        port = std::atoi(kGatewayPort);
        CStoreAt store(kit.Place(kGatewayStore));
        key = store.Get(kGatewayKey, "AccessKey");
    } else {
        kit.Report().closing += "请运行 MxSetIp 设置服务器地址。\r\n";
        return true;
    }
    struct stat st
    {};
    if (::stat(kit.Place(kSettingsFolder).c_str(), &st) != 0 &&
        !kit.MakeFolder("client", std::string(kSettingsFolder) + "/", 0755, kRootOwner))
        return false;
    bool ok;
    const std::string settings = "SOFTWARE\\Corvenda\\" + o.product;
    {
        CStoreAt store(kit.Place(kSettingsFolder));
        const std::string entry = o.productName + ",2," + settings;
        ok = store.Set(MXNET_PRODUCT_KEY, o.product.c_str(), entry);
        CString server = host.c_str();
        ok = ok && SetRegKey(server) && SetServerToRegSz(o.product.c_str(), server.GetString(), MXNET_DBSERVER) &&
             SetServerToRegSz(o.product.c_str(), std::to_string(port).c_str(), MXNET_DBPORT);
        // The machine store, which every user reads, keeps no key (an
        // earlier installation's goes).
        store.Delete(settings.c_str(), "ACCESSKEY");
    }
    if (!ok)
        return kit.Fail("不能写入客户端的服务器设置");
    kit.Record({"client", std::string(kSettingsFolder) + "/machine.reg", 0644, kRootOwner});
    if (!key.empty()) {
        // The key in the product's key file, for the programs' users only:
        // the installation's group where this machine has it, else the
        // administrator alone.
        CString encodedKey = key.c_str();
        Scrub(key);
        const bool grouped = o.server || kit.Has("user") || kit.Tools().Run("getent", {"group", gateway::kServiceUser}) == 0;
        const std::string file = std::string(kSettingsFolder) + "/" + AccessKeyFileName(o.product.c_str()).GetString();
        ok = SetRegKey(encodedKey) && !AccessKeyFileName(o.product.c_str()).IsEmpty() &&
             kit.WriteFile("client", file, std::string(encodedKey.GetString()) + "\n", grouped ? 0640 : 0600,
                           AdminOwner(kit, grouped ? gateway::kServiceUser : ""));
        for (int i = 0; i < encodedKey.GetLength(); ++i)
            encodedKey.SetAt(i, '0');
        if (!ok)
            return kit.Fail("不能写入访问密钥文件 " + file);
        kit.Say("访问密钥文件：" + file);
        const std::string admin = o.admin.empty() ? std::string("root") : o.admin;
        kit.Report().closing += grouped ? "使用本系统的用户须加入用户组 " + std::string(gateway::kServiceUser) +
                                              "（重新登录后生效）。\r\n"
                                        : "访问密钥只供 " + admin + " 使用；其他用户请运行 MxSetIp 设置。\r\n";
    }
    kit.Report().closing += "客户端的服务器设置：" + host + ":" + std::to_string(port) + "\r\n";
    return true;
}

struct CItemRow
{
    const char* item;
    const char* title;  // for the report
    bool (*wanted)(const COptions&);
    bool (*install)(CKit&);
    ERemoved (*remove)(CKit&, const CEntry&);
    // Whether an entry's path (or name) is one this item may have written.
    bool (*owns)(const COptions&, const std::string&);
};

bool OwnsPrefix(const COptions& o, const std::string& p) { return Under(p, o.prefix); }
bool OwnsData(const COptions&, const std::string& p) { return Under(p, kDataRoot); }
bool OwnsSettings(const COptions&, const std::string& p) { return Under(p, kSettingsFolder); }
bool OwnsUnit(const COptions&, const std::string& p) { return p == kUnitFile; }
bool OwnsCommand(const COptions& o, const std::string& p)
{
    return p == o.prefix + "/bin/" + gateway::kGatewayCommand;
}
bool OwnsFont(const COptions&, const std::string& p) { return p == kFontAlias; }
bool OwnsEntry(const COptions&, const std::string& p)
{
    return OwnFile(p, kApplications, ".desktop") || OwnFile(p, kIcons, ".svg");
}
bool OwnsServiceUser(const COptions&, const std::string& n) { return n == gateway::kServiceUser; }
// /etc/postgresql/<version>/<cluster>/pg_hba.conf or pg_ident.conf.
bool OwnsPgConf(const COptions&, const std::string& p)
{
    const std::string b = BaseName(p), cluster = Parent(p), version = Parent(cluster);
    return (b == "pg_hba.conf" || b == "pg_ident.conf") && Parent(version) == "/etc/postgresql" &&
           ValidUserName(BaseName(cluster)) && !BaseName(version).empty() &&
           BaseName(version).find_first_not_of("0123456789.") == std::string::npos;
}
bool OwnsMember(const COptions&, const std::string& n) { return ValidUserName(n) && n != "root"; }
bool OwnsCluster(const COptions&, const std::string& n)
{
    std::string version, cluster;
    return SplitCluster(n, version, cluster);
}
bool Never(const COptions&) { return false; }

bool IsWithPostgres(const COptions& o) { return o.server && o.withPostgres; }
bool IsListenAll(const COptions& o) { return o.server && o.listenAll; }

// In install order; an uninstall goes back through the manifest.
const CItemRow kItems[] = {
    {"tree", "程序文件", Always, InstallTree, RemovePath, OwnsPrefix},
    {"user", "系统用户", IsServer, InstallUser, RemoveUser, OwnsServiceUser},
    {"member", "用户组成员", IsServer, InstallMember, RemoveMember, OwnsMember},
    {"data", "数据文件夹", IsServer, InstallData, RemoveKeptTree, OwnsData},
    {"settings", "网络服务设置", IsServer, InstallSettings, RemoveKeptTree, OwnsSettings},
    // Recorded by the role's step when it starts a cluster.
    {"cluster", "PostgreSQL 集群", Never, nullptr, RemoveCluster, OwnsCluster},
    {"pgsql", "PostgreSQL 角色", IsWithPostgres, InstallPostgres, RemovePostgres, OwnsServiceUser},
    {"pgpeer", "PostgreSQL 客户端登录", IsWithPostgres, InstallPeerMap, RemovePeerMap, OwnsPgConf},
    {"key", "访问密钥", IsListenAll, InstallKey, RemoveKept, OwnsSettings},
    {"command", "网关命令", IsServer, InstallCommand, RemovePath, OwnsCommand},
    {"unit", "网络服务", IsServer, InstallUnit, RemoveUnit, OwnsUnit},
    {"manager", "网关管理程序的桌面项", IsServer, InstallManager, RemovePath, OwnsEntry},
    {"desktop", "桌面项与图标", IsClient, InstallDesktop, RemovePath, OwnsEntry},
    {"font", "字体设置", IsClient, InstallFont, RemoveFont, OwnsFont},
    {"client", "客户端设置", IsClient, InstallClient, RemoveKept, OwnsSettings},
};

const CItemRow* RowOf(const std::string& item)
{
    for (const CItemRow& r : kItems)
        if (item == r.item)
            return &r;
    return nullptr;
}

bool NameItem(const std::string& item)
{
    return item == "user" || item == "member" || item == "pgsql" || item == "cluster";
}

bool SameEntry(const CEntry& a, const CEntry& b) { return a.item == b.item && a.path == b.path; }

// Writes entries as the manifest holds them, replacing the file whole.
bool WriteEntries(const std::string& file, const std::vector<CEntry>& entries)
{
    std::string text;
    for (const CEntry& e : entries) {
        char mode[16];
        std::snprintf(mode, sizeof mode, "%04o", e.mode);
        text += e.item + "\t" + e.path + "\t" + mode + "\t" + e.owner + "\n";
    }
    return mx::WriteFileAtomic(file, text, 0644);
}

bool FolderExists(const std::string& path)
{
    struct stat st
    {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// ---- the kit ---------------------------------------------------------------

std::string GatewayCommandPath(const COptions& o) { return o.root + o.prefix + "/bin/" + gateway::kGatewayCommand; }

namespace {

std::vector<CEntry> ReadEntries(const std::string& file)
{
    std::vector<CEntry> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        std::string part;
        while (std::getline(fields, part, '\t'))
            f.push_back(part);
        if (f.size() < 2)
            continue;
        CEntry e{f[0], f[1], f.size() > 2 ? static_cast<unsigned>(std::strtoul(f[2].c_str(), nullptr, 8)) : 0u,
                 f.size() > 3 ? f[3] : std::string()};
        out.push_back(e);
    }
    return out;
}

}  // namespace

CKit::CKit(COptions options, CTools& tools) : m_o(std::move(options)), m_tools(tools)
{
    while (m_o.prefix.size() > 1 && m_o.prefix.back() == '/')
        m_o.prefix.pop_back();
    if (m_tools.PathOf(gateway::kGatewayCommand).empty())
        m_tools.SetPath(gateway::kGatewayCommand, GatewayCommandPath(m_o));
    m_manifest = ReadManifest();
    m_kept = ReadEntries(KeptListPath());
}

std::string CKit::Place(const std::string& path) const { return m_o.root + path; }
std::string CKit::ManifestPath() const { return Place(m_o.prefix + "/Uninst.lst"); }
std::string CKit::KeptListPath() const { return Place(std::string(kSettingsFolder) + "/Uninst.lst"); }

std::vector<CEntry> CKit::ReadManifest() const { return ReadEntries(ManifestPath()); }

bool CKit::Has(const std::string& item) const
{
    for (const CEntry& e : m_manifest)
        if (e.item == item)
            return true;
    return false;
}

void CKit::Say(const std::string& text)
{
    if (say)
        say(text);
}

bool CKit::Fail(const std::string& what)
{
    m_report.failed.push_back(what);
    Say(what);
    return false;
}

bool CKit::Record(const CEntry& e)
{
    if (e.path.find_first_of("\t\n") != std::string::npos)
        return Fail("不能记录的路径：" + mx::FromUtf8(e.path));
    if (m_o.applyOwnership && !e.owner.empty() && !NameItem(e.item)) {
        const size_t colon = e.owner.find(':');
        const passwd* pw = ::getpwnam(e.owner.substr(0, colon).c_str());
        const group* gr = ::getgrnam(e.owner.substr(colon + 1).c_str());
        std::string p = e.path.back() == '/' ? e.path.substr(0, e.path.size() - 1) : e.path;
        if (!pw || !gr || ::lchown(Place(p).c_str(), pw->pw_uid, gr->gr_gid) != 0)
            Fail("不能设置所有者 " + e.owner + "：" + mx::FromUtf8(e.path));
        else if (e.mode & 07000)
            ::chmod(Place(p).c_str(), e.mode);  // chown clears the set-id bits
    }
    m_manifest.push_back(e);
    char mode[16];
    std::snprintf(mode, sizeof mode, "%04o", e.mode);
    const std::string line = e.item + "\t" + e.path + "\t" + mode + "\t" + e.owner + "\n";
    const int fd = ::open(ManifestPath().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    const bool ok = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    if (fd >= 0)
        ::close(fd);
    return ok || Fail("不能写入卸载清单 " + mx::FromUtf8(ManifestPath()));
}

bool CKit::MakeFolder(const std::string& item, const std::string& path, unsigned mode, const std::string& owner)
{
    const std::string os = Place(path.substr(0, path.size() - 1));
    struct stat st
    {};
    if (!MakeParents(Parent(os)) ||
        (::mkdir(os.c_str(), mode & 0777) != 0 && !(errno == EEXIST && ::lstat(os.c_str(), &st) == 0 &&
                                                    S_ISDIR(st.st_mode))))
        return Fail("不能建立文件夹 " + mx::FromUtf8(path) + "：" + mx::FromUtf8(std::strerror(errno)));
    ::chmod(os.c_str(), mode);  // the set-group-id bit and no umask
    return Record({item, path, mode, owner});
}

bool CKit::WriteFile(const std::string& item, const std::string& path, const std::string& bytes, unsigned mode,
                     const std::string& owner)
{
    const std::string os = Place(path);
    const std::string folder = Parent(os);
    if (!MakeParents(folder))
        return Fail("不能建立文件夹 " + mx::FromUtf8(Parent(path)));
    const std::string temp = os + ".new";
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && ::fchmod(fd, mode) == 0;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        done += ok ? static_cast<size_t>(n) : 0;
    }
    if (fd >= 0)
        ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), os.c_str()) == 0;
    if (!ok) {
        const int e = errno;
        ::unlink(temp.c_str());
        return Fail("不能写入 " + mx::FromUtf8(path) + "：" + mx::FromUtf8(std::strerror(e)));
    }
    return Record({item, path, mode, owner});
}

bool CKit::RunTool(const std::string& what, const std::string& tool, const std::vector<std::string>& args,
                   int timeoutMs, const std::vector<std::string>& env)
{
    Say(what + "：" + tool);
    const int rc = m_tools.Run(tool, args, timeoutMs, env);
    if (rc == 0)
        return true;
    if (rc == kToolNotStarted)
        return Fail(what + "：不能启动 " + m_tools.PathOf(tool));
    if (rc == kToolTimedOut)
        return Fail(what + "：" + tool + " 超时");
    return Fail(what + "：" + tool + " 失败（代码 " + std::to_string(rc) + "）");
}

bool CKit::SafeEntry(const CEntry& e, std::string& why) const
{
    const CItemRow* row = RowOf(e.item);
    if (!row) {
        why = "未知的项目";
        return false;
    }
    if (NameItem(e.item)) {
        if ((e.item != "cluster" && !ValidUserName(e.path)) || !row->owns(m_o, e.path)) {
            why = "不属于本系统的名称";
            return false;
        }
        return true;
    }
    if (!NormalPath(m_o.prefix + "/") || std::count(m_o.prefix.begin(), m_o.prefix.end(), '/') < 2) {
        why = "安装文件夹不正确";
        return false;
    }
    if (!NormalPath(e.path)) {
        why = "路径不正确";
        return false;
    }
    const std::string path = e.path.back() == '/' ? e.path.substr(0, e.path.size() - 1) : e.path;
    if (!row->owns(m_o, path)) {
        why = "不在本系统的文件夹中";
        return false;
    }
    // Every folder on the way is a folder, never a link.
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        struct stat st
        {};
        const std::string step = Place(path.substr(0, at));
        if (::lstat(step.c_str(), &st) != 0) {
            if (errno == ENOENT)
                return true;  // nothing left to remove there
            why = mx::FromUtf8(std::strerror(errno));
            return false;
        }
        if (!S_ISDIR(st.st_mode)) {
            why = "路径经过符号链接";
            return false;
        }
    }
    struct stat st
    {};
    if (e.path.back() == '/' && ::lstat(Place(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        why = "不是文件夹";
        return false;
    }
    return true;
}

CReport CKit::Install()
{
    m_report = CReport{};
    for (const CItemRow& row : kItems) {
        if (!row.wanted(m_o))
            continue;
        if (Has(row.item)) {
            Say(std::string(row.title) + "：已安装");
            continue;
        }
        Say(std::string("安装") + row.title);
        if (!row.install(*this)) {
            if (m_report.failed.empty())
                Fail(std::string(row.title) + "安装失败");
            break;  // later items build on this one
        }
        m_report.done.push_back(row.title);
    }
    // What an earlier uninstall kept is this installation's to remove now.
    bool merged = true;
    for (const CEntry& e : m_kept) {
        bool listed = false;
        for (const CEntry& m : m_manifest)
            listed = listed || SameEntry(m, e);
        CEntry name = e;
        name.owner.clear();  // recorded as it was: no ownership applied again
        merged = (listed || Record(name)) && merged;
    }
    if (merged && !m_kept.empty() && ::unlink(KeptListPath().c_str()) == 0)
        m_kept.clear();
    if (m_o.server && m_report.Ok()) {
        m_report.closing += std::string("网络服务的端口是 ") + kGatewayPort + "，防火墙的设置没有改动。\r\n";
        if (!m_report.clientFile.empty())
            m_report.closing += "客户端连接文件：" + m_report.clientFile + "\r\n";
    }
    return m_report;
}

CReport CKit::Uninstall()
{
    m_report = CReport{};
    // The medium's uninstaller, or one run after a plain uninstall, finds
    // what that one kept in the kept list.
    const bool fromKept = m_manifest.empty() && !m_kept.empty();
    if (fromKept)
        m_manifest = m_kept;
    if (m_manifest.empty()) {
        Say("没有找到要卸载的内容。");
        return m_report;
    }
    // Best effort, as a stopped or missing service must not hold the rest up.
    // The gateway's command stops it however it runs (systemd or its own
    // process); an installation from before the command has the unit only.
    if (Has("command") || Has("unit")) {
        Say("停止网络服务");
        const int rc = Has("command") ? m_tools.Run(gateway::kGatewayCommand, {"stop"}, kStopLimitMs)
                                      : m_tools.Run("systemctl", {"stop", gateway::kServiceName}, kStopLimitMs);
        if (rc != 0)
            Say("网络服务没有停止（代码 " + std::to_string(rc) + "），继续卸载");
    }
    // Backwards through the manifest; the clusters last, as the role's
    // databases are dropped in them.
    std::vector<CEntry> order;
    for (auto it = m_manifest.rbegin(); it != m_manifest.rend(); ++it)
        if (it->item != "cluster")
            order.push_back(*it);
    for (auto it = m_manifest.rbegin(); it != m_manifest.rend(); ++it)
        if (it->item == "cluster")
            order.push_back(*it);
    std::vector<CEntry> left;  // kept or not removed, in removal order
    for (const CEntry& e : order) {
        std::string why;
        if (!SafeEntry(e, why)) {
            Fail("拒绝删除 " + mx::FromUtf8(e.path) + "：" + why);
            left.push_back(e);
            continue;
        }
        switch (RowOf(e.item)->remove(*this, e)) {
        case ERemoved::Removed:
            m_report.done.push_back(e.path);
            break;
        case ERemoved::Kept:
            m_report.kept.push_back(e.path);
            left.push_back(e);
            break;
        case ERemoved::Failed:
            left.push_back(e);
            break;
        }
    }
    // What stays is listed for another run: in the manifest while the
    // installation folder is there, else in the kept list beside the kept
    // settings, where the medium's uninstaller or the next installation
    // finds it.
    const std::vector<CEntry> rest(left.rbegin(), left.rend());
    const std::string manifest = ManifestPath();
    const bool inManifest = !fromKept && FolderExists(Parent(manifest));
    m_manifest.clear();
    m_kept.clear();
    if (rest.empty()) {
        ::unlink(KeptListPath().c_str());
    } else if (inManifest) {
        WriteEntries(manifest, rest);
        m_manifest = rest;
    } else if (FolderExists(Parent(KeptListPath()))) {
        WriteEntries(KeptListPath(), rest);
        m_kept = rest;
    }
    return m_report;
}

// ---- desktop entries and icons ---------------------------------------------

// The report program has no entry: it starts only from inside a set (the
// general ledger's 报表处理 and the launcher's), with the set's login.
const std::vector<CProgramRow>& ProgramRows()
{
    static const std::vector<CProgramRow> rows = {
        {"MxErp", "账务处理", "#1f6fb2", false},
        {"MxErpConsole", "系统控制台", "#2e7d32", false},
        {"MxBasic", "基础设置", "#6a4c93", false},
        {"AccountSetManager", "帐套管理", "#8d6e63", false},
        {"MxPayroll", "工资管理", "#c62828", false},
        {"MxAssets", "固定资产", "#ef6c00", false},
        {"MxSetIp", "服务器地址设置", "#546e7a", false},
        {"RelayManager", "网关管理", "#37474f", true},
    };
    return rows;
}

namespace {

// One word of a desktop entry's Exec line: quoted when it holds a reserved
// character, with the entry's own escape of '\' on top.
std::string ExecWord(const std::string& w)
{
    std::string word = w;
    if (w.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string::npos) {
        word = "\"";
        for (const char c : w) {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                word += '\\';
            word += c;
        }
        word += '"';
    }
    std::string out;
    for (const char c : word) {
        if (c == '\\')
            out += '\\';
        if (c == '%')
            out += '%';
        out += c;
    }
    return out;
}

}  // namespace

std::string DesktopEntryText(const CProgramRow& row, const std::string& exe, const std::vector<std::string>& env)
{
    std::string exec;
    if (!env.empty()) {
        exec = "env";
        for (const std::string& e : env)
            exec += " " + ExecWord(e);
        exec += " ";
    }
    exec += ExecWord(exe);
    return "[Desktop Entry]\nType=Application\nName=" + mx::ToUtf8(row.name) + "\nExec=" + exec +
           "\nIcon=corvenda-" + row.program + "\nTerminal=false\nCategories=Office;Finance;\n";
}

std::string IconText(const CProgramRow& row)
{
    const std::string name = mx::ToUtf8(row.name);
    size_t n = 1;
    while (n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80)
        ++n;
    return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">") +
           "<rect x=\"2\" y=\"2\" width=\"60\" height=\"60\" rx=\"10\" fill=\"" + row.colour + "\"/>" +
           "<text x=\"32\" y=\"44\" font-size=\"34\" text-anchor=\"middle\" fill=\"#ffffff\" "
           "font-family=\"WenQuanYi Micro Hei, AR PL UMing CN, sans-serif\">" +
           name.substr(0, n) + "</text></svg>\n";
}

void SplitAddress(const std::string& address, std::string& host, int& port)
{
    const size_t colon = address.rfind(':');
    host = address;
    port = std::atoi(kGatewayPort);
    if (colon == std::string::npos)
        return;
    const int p = std::atoi(address.c_str() + colon + 1);
    if (p > 0 && p < 65536) {
        host = address.substr(0, colon);
        port = p;
    }
}

}  // namespace setup
