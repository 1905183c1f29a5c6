// The installed tree runs: the build's own install rules stage the payload,
// the kit installs both roles into a throw-away root (outside tools are
// recording stand-ins); every installed binary's libraries resolve inside
// the tree or to a package of the runtime list; RelayServer starts as its
// unit's ExecStart and Environment say (under the root), and the installed
// MxErp logs in through it offscreen, on SQLite and on the test PostgreSQL
// server.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../SetupKit/tests/KitFixture.h"
#include "BaseTestSupport.h"
#include "LoginTestSupport.h"
#include "MxCodePage.h"
#include "MxNetServerRegOp.h"
#include "MxOs.h"
#include "MxRegistry.h"
#include "SetupKit.h"
#include "SqlTestSupport.h"

namespace {

namespace fs = std::filesystem;
using localsql::EngineKind;

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string Read(const std::string& path)
{
    std::string s;
    mx::ReadWholeFile(path, s);
    return s;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        out.push_back(line);
    return out;
}

// The value of a unit line "Key=..." with systemd's quoting taken off.
std::vector<std::string> UnitValues(const std::string& unit, const std::string& key)
{
    std::vector<std::string> out;
    for (const std::string& line : Lines(unit)) {
        if (line.compare(0, key.size() + 1, key + "=") != 0)
            continue;
        std::string v = line.substr(key.size() + 1), plain;
        const bool quoted = v.size() >= 2 && v.front() == '"' && v.back() == '"';
        if (quoted)
            v = v.substr(1, v.size() - 2);
        for (size_t i = 0; i < v.size(); ++i) {
            if (v[i] == '\\' && i + 1 < v.size())
                ++i;
            else if (v[i] == '%' && i + 1 < v.size() && v[i + 1] == '%')
                ++i;
            plain += v[i];
        }
        out.push_back(plain);
    }
    return out;
}

// The tree is installed once per case (a case is a process of its own).
class InstalledTree : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        base = (Env("MX_TEST_TMP").empty() ? std::string("/tmp") : Env("MX_TEST_TMP")) + "/tree";
        fs::remove_all(base);
        root = base + "/root";
        prefix = root + "/opt/corvenda";
        fs::create_directories(root + "/run/systemd/system");
        fs::create_directories(base + "/tools");
        // The payload as the medium holds it: the build's install rules.
        setup::CTools cmake;
        ASSERT_EQ(cmake.RunPath(Env("MX_CMAKE"), {"--install", Env("MX_BUILD_DIR"), "--prefix", base + "/payload"}), 0)
            << cmake.Runs().back().output;
        const std::string standin = base + "/tools/standin";
        ASSERT_TRUE(mx::WriteFileAtomic(standin, "#!/bin/sh\necho \"$(basename \"$0\") $*\" >>\"$(dirname \"$0\")/log\"\n"
                                                 "[ \"$(basename \"$0\")\" = getent ] && exit 2\n"
                                                 "[ \"$(basename \"$0\")\" = dpkg-query ] && echo 'postgresql install ok installed'\n"
                                                 "[ \"$(basename \"$0\")\" = pg_lsclusters ] && echo '15 main 5432 online'\n"
                                                 "exit 0\n",
                                        0755));
        ::chmod(standin.c_str(), 0755);
        for (const std::string& name : tools.Names()) {
            fs::create_symlink(standin, base + "/tools/" + name);
            tools.SetPath(name, base + "/tools/" + name);
        }
    }

    setup::CReport Install(bool postgres, bool server = true, bool client = true, bool listenAll = false,
                           const std::string& connection = "")
    {
        setup::COptions o;
        o.server = server;
        o.client = client;
        o.withPostgres = postgres && server;
        o.listenAll = listenAll;
        o.connectionFile = connection;
        o.root = root;
        o.payload = base + "/payload";
        o.product = "Vesk2006";
        o.productName = "Vesk(企业网络版)";
        // The cluster's files, where the kit writes its client login's peer mapping.
        const std::string conf = root + "/etc/postgresql/15/main/";
        fs::create_directories(conf);
        for (const char* f : {"pg_hba.conf", "pg_ident.conf"})
            if (!fs::exists(conf + f)) {
                EXPECT_TRUE(mx::WriteFileAtomic(conf + f, "# rules\n", 0640));
            }
        setup::CKit kit(o, tools);
        kit.say = [this](const std::string& s) { said += mx::ToUtf8(s) + "\n"; };
        return kit.Install();
    }

    void SetStore(const std::string& folder, const char* key, const std::map<std::string, std::string>& values)
    {
        mx::UseRegistryFolder(folder);
        HKEY h = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
                  ERROR_SUCCESS);
        for (const auto& [name, value] : values)
            RegSetValueEx(h, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.size() + 1));
        RegCloseKey(h);
        mx::UseRegistryFolder("");
    }

    // RelayServer as the unit starts it, its paths under the root, on a free
    // port: the port it listens on, or 0.
    int StartGateway()
    {
        const std::string unit = Read(root + "/etc/systemd/system/RelayServer.service");
        const std::vector<std::string> exec = UnitValues(unit, "ExecStart");
        const std::vector<std::string> env = UnitValues(unit, "Environment");
        EXPECT_EQ(exec.size(), 1u) << unit;
        EXPECT_EQ(env.size(), 2u) << unit;
        if (exec.size() != 1)
            return 0;
        log = base + "/gateway.log";
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const std::string exe = root + exec[0];
        gateway = ::fork();
        if (gateway == 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
            for (const std::string& e : env) {
                const size_t eq = e.find('=');
                ::setenv(e.substr(0, eq).c_str(), (root + e.substr(eq + 1)).c_str(), 1);
            }
            ::unsetenv("INVOCATION_ID");
            ::execl(exe.c_str(), exe.c_str(), "--port", "0", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out);
        for (int waited = 0; waited < 120000; waited += 10) {  // two minutes at most
            const std::string text = Read(log);
            const size_t at = text.find("listening on ");
            if (at != std::string::npos && text.find('\n', at) != std::string::npos)
                return std::atoi(text.c_str() + text.find(':', at) + 1);
            if (::waitpid(gateway, nullptr, WNOHANG) == gateway) {
                gateway = -1;
                break;
            }
            ::usleep(10000);
        }
        ADD_FAILURE() << "the gateway did not start: " << Read(log);
        return 0;
    }

    void StopGateway()
    {
        if (gateway > 0) {
            ::kill(gateway, SIGTERM);
            ::waitpid(gateway, nullptr, 0);
        }
        gateway = -1;
    }
    void TearDown() override { StopGateway(); }

    // The installed MxErp with the client settings under the root, pointed
    // at the gateway's port, logs in through it offscreen: what the shim saw.
    std::string LogInThroughTheGateway(int port)
    {
        mx::UseRegistryFolder(root + "/etc/corvenda");
        SetServerToRegSz("Vesk2006", std::to_string(port).c_str(), MXNET_DBPORT);
        mx::UseRegistryFolder("");
        const std::string out = base + "/erp.txt";
        ::unlink(out.c_str());
        setup::CTools erp;
        const int rc = erp.RunPath(prefix + "/bin/MxErp", {}, 90000,
                                   {"LD_PRELOAD=" + Env("MX_SHIM"), "LD_LIBRARY_PATH=" + prefix + "/bin",
                                    "CORVENDA_REGISTRY=" + root + "/etc/corvenda", "CORVENDA_HOME=" + base + "/desk",
                                    "QT_QPA_PLATFORM=offscreen", "MX_SHIM_OUT=" + out,
                                    "MX_SHIM_LOGIN=1|" + std::string(logintest::kSupervisorPassword) + "|2003-05-10"});
        EXPECT_EQ(rc, 0) << erp.Runs().back().output << Read(out);
        if (rc != 0)
            return "exit status " + std::to_string(rc) + "\n" + erp.Runs().back().output;
        return Read(out);
    }

    std::string base, root, prefix, log, said;
    setup::CTools tools;
    pid_t gateway = -1;
};

// Every ELF file of the program folder: each library it needs resolves
// inside the folder or to a file of a package of the runtime list.
TEST(InstalledTreeLibraries, ResolveInsideTheTreeOrToTheRuntimeList)
{
    const std::string base = (Env("MX_TEST_TMP").empty() ? std::string("/tmp") : Env("MX_TEST_TMP")) + "/libs";
    fs::remove_all(base);
    setup::CTools t;
    ASSERT_EQ(t.RunPath(Env("MX_CMAKE"), {"--install", Env("MX_BUILD_DIR"), "--prefix", base}), 0);
    const std::string bin = fs::canonical(base + "/bin").string();
    const std::vector<std::string> list = setup::ReadPackageList(base + "/resources/setup/runtime-packages.txt");
    ASSERT_FALSE(list.empty());
    std::map<std::string, std::string> packageOf;  // resolved path → package
    int binaries = 0;
    for (const auto& e : fs::directory_iterator(bin)) {
        std::string head;
        if (!e.is_regular_file() || !mx::ReadWholeFile(e.path().string(), head) || head.compare(0, 4, "\x7f"
                                                                                                      "ELF") != 0)
            continue;
        ++binaries;
        const std::string file = e.path().string();
        ASSERT_EQ(t.RunPath("/usr/bin/readelf", {"-d", "-W", file}), 0);
        std::vector<std::string> needed;
        for (const std::string& line : Lines(t.Runs().back().output)) {
            const size_t at = line.find("(NEEDED)");
            const size_t open = line.find('[');
            if (at != std::string::npos && open != std::string::npos)
                needed.push_back(line.substr(open + 1, line.find(']') - open - 1));
        }
        ASSERT_EQ(t.RunPath("/usr/bin/ldd", {file}), 0) << file;
        std::map<std::string, std::string> resolved;
        for (const std::string& line : Lines(t.Runs().back().output)) {
            const size_t arrow = line.find(" => ");
            if (arrow == std::string::npos)
                continue;
            const std::string name = line.substr(line.find_first_not_of(" \t"), arrow - line.find_first_not_of(" \t"));
            const std::string rest = line.substr(arrow + 4);
            resolved[name] = rest.substr(0, rest.find(" ("));
        }
        for (const std::string& n : needed) {
            if (n.rfind("ld-linux", 0) == 0)
                continue;  // the loader itself, libc6's
            ASSERT_TRUE(resolved.count(n)) << file << " needs " << n;
            const std::string path = resolved[n];
            ASSERT_NE(path, "not found") << file << " needs " << n;
            const std::string real = fs::canonical(path).string();
            if (real.rfind(bin + "/", 0) == 0)
                continue;
            if (!packageOf.count(real)) {
                // dpkg knows a file by the path it unpacked (/usr/lib, or /lib before the merge).
                std::string package;
                for (const std::string& candidate : {real, real.rfind("/usr", 0) == 0 ? real.substr(4) : "/usr" + real}) {
                    if (t.RunPath("/usr/bin/dpkg-query", {"-S", candidate}) == 0) {
                        const std::string out = t.Runs().back().output;
                        package = out.substr(0, out.find_first_of(":,"));
                        break;
                    }
                }
                packageOf[real] = package;
            }
            EXPECT_NE(std::find(list.begin(), list.end(), packageOf[real]), list.end())
                << file << " needs " << n << " = " << real << " of package '" << packageOf[real] << "'";
        }
    }
    EXPECT_GT(binaries, 10);
    EXPECT_TRUE(fs::exists(bin + "/MxUninst"));
    for (const char* absent : {"SetupKitTest", "GatewayBench", "MxWndDemo", "PackSeedCorpus", "Vesk_Install",
                               "libMxCoreTestLib.so", "ErpStubReport"})
        EXPECT_FALSE(fs::exists(bin + "/" + absent)) << absent << " is not installed";
    for (const char* folder : {"TablF", "Model", "RpnFl", "resources/help"})
        EXPECT_TRUE(fs::is_directory(base + "/" + folder)) << folder;
}

TEST_P(InstalledTree, GatewayAsTheUnitSaysAndMxErpLogsInThroughIt)
{
    const bool pg = GetParam() == EngineKind::Postgres;
    if (pg)
        DBTEST_NEED_POSTGRES();
    const setup::CReport r = Install(pg);
    ASSERT_TRUE(r.Ok()) << said;

    // The account set where the installed gateway keeps its databases.
    basetest::CAccountSet set;
    const std::string data = root + "/var/lib/corvenda/MqZwZt";
    ASSERT_TRUE(set.Create(GetParam(), pg ? std::string() : data));
    if (pg)  // the test server in place of the local socket, its superuser allowed, no client login
        SetStore(root + "/etc/corvenda/gateway", "SOFTWARE\\Corvenda\\RelayServer",
                 {{"DBSERVER", dbtest::PgConnInfo()},
                  {"DBUSERNAME", ""},
                  {"DBCLIENTUSERNAME", ""},
                  {"AllowPrivilegedRole", "1"}});
    const int port = StartGateway();
    ASSERT_GT(port, 0);
    // The client settings the kit wrote name the gateway here; its port is this one.
    mx::UseRegistryFolder(root + "/etc/corvenda");
    EXPECT_STREQ(ReadServerInfo("Vesk2006").server.GetString(), "127.0.0.1");
    mx::UseRegistryFolder("");

    const std::string seen = LogInThroughTheGateway(port);
    EXPECT_NE(seen.find("started=1\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find(mx::ToUtf8("主管")), std::string::npos) << "the operator in the status panes:\n"
                                                                << seen;
    // Every library of ours that MxErp mapped is the installed one.
    int ours = 0;
    for (const std::string& line : Lines(seen)) {
        if (line.rfind("library=", 0) != 0 || line.find("ErpLoginShim") != std::string::npos)
            continue;
        ++ours;
        EXPECT_EQ(line.rfind("library=" + fs::canonical(prefix + "/bin").string() + "/", 0), 0u) << line;
    }
    EXPECT_GT(ours, 5) << seen;
    // No relay in the desktop: its calls went over HTTP to the gateway.
    EXPECT_EQ(seen.find("libSqlRelay.so"), std::string::npos) << seen;
    // The gateway served it: the login went over HTTP, so the gateway's
    // settings database was opened there, not in the desktop.
    EXPECT_TRUE(::waitpid(gateway, nullptr, WNOHANG) == 0) << Read(log);
    EXPECT_FALSE(fs::exists(base + "/desk/MqZwZt/Corvenda_MqzwSet_Vesk2003.db"));
}

// A gateway that lets other computers in holds an access key: after each
// kind of installation that hands it to the clients no file that every user
// may read holds it, and the installed MxErp, reading it where the programs
// keep it, still logs in through the keyed gateway.
TEST_P(InstalledTree, KeyedGatewayAfterEachInstallKind)
{
    const bool pg = GetParam() == EngineKind::Postgres;
    if (pg)
        DBTEST_NEED_POSTGRES();
    struct Kind
    {
        const char* what;
        bool fromClientFile;  // the server first, then the client from its .lok
    } kinds[] = {{"both roles, --listen-all", false}, {"server --listen-all, then a client from its .lok", true}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        StopGateway();
        fs::remove_all(root);
        fs::create_directories(root + "/run/systemd/system");
        if (k.fromClientFile) {
            ASSERT_TRUE(Install(pg, true, false, true).Ok()) << said;
            ASSERT_TRUE(Install(pg, false, true, false, root + setup::kClientFile).Ok()) << said;
        } else {
            ASSERT_TRUE(Install(pg, true, true, true).Ok()) << said;
        }
        mx::UseRegistryFolder(root + "/etc/corvenda/gateway");
        HKEY h = nullptr;
        char buf[128] = {};
        DWORD size = sizeof buf - 1;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\RelayServer", 0, KEY_READ, &h) == ERROR_SUCCESS) {
            RegQueryValueEx(h, "AccessKey", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size);
            RegCloseKey(h);
        }
        mx::UseRegistryFolder("");
        const std::string key = buf;
        ASSERT_EQ(key.size(), 64u);
        CString encoded = key.c_str();
        ASSERT_EQ(SetRegKey(encoded), 1);
        EXPECT_EQ(kittest::WorldReadableHolding(root, {key, encoded.GetString()}), std::vector<std::string>{});
        EXPECT_TRUE(fs::exists(root + "/etc/corvenda/Vesk2006.key"));

        basetest::CAccountSet set;
        ASSERT_TRUE(set.Create(GetParam(), pg ? std::string() : root + "/var/lib/corvenda/MqZwZt"));
        if (pg)
            SetStore(root + "/etc/corvenda/gateway", "SOFTWARE\\Corvenda\\RelayServer",
                     {{"DBSERVER", dbtest::PgConnInfo()},
                      {"DBUSERNAME", ""},
                      {"DBCLIENTUSERNAME", ""},
                      {"AllowPrivilegedRole", "1"}});
        const int port = StartGateway();
        ASSERT_GT(port, 0);
        EXPECT_NE(Read(log).find("listening on 0.0.0.0:"), std::string::npos) << Read(log);
        const std::string seen = LogInThroughTheGateway(port);
        EXPECT_NE(seen.find("started=1\n"), std::string::npos) << seen;
        EXPECT_NE(seen.find(mx::ToUtf8("主管")), std::string::npos) << seen;
    }
}

DBTEST_ENGINES(InstalledTree);

}  // namespace

namespace {

// The medium's command line and the installed uninstaller as programs: the
// wizard's program in a medium whose path holds blanks, its checks and exit
// statuses, an install of both roles, and MxUninst from the installed bin/
// removing exactly the manifest's items and finding nothing the second time.
TEST(MediumCommandLine, InstallsRefusesAndUninstalls)
{
    const std::string base = (Env("MX_TEST_TMP").empty() ? std::string("/tmp") : Env("MX_TEST_TMP")) + "/cli";
    fs::remove_all(base);
    const std::string medium = base + mx::ToUtf8("/安装 光盘"), root = base + "/root", tools = base + "/tools";
    setup::CTools t;
    ASSERT_EQ(t.RunPath(Env("MX_CMAKE"), {"--install", Env("MX_BUILD_DIR"), "--prefix", medium + "/payload"}), 0);
    fs::create_directories(medium + "/Setup");
    fs::copy_file(fs::path(Env("MX_BIN_DIR")) / "Vesk_Install", medium + "/Setup/Vesk_Install");
    fs::create_directories(root + "/run/systemd/system");
    fs::create_directories(root + "/etc");
    fs::create_directories(tools);
    ASSERT_TRUE(mx::WriteFileAtomic(tools + "/standin",
                                    "#!/bin/sh\nn=$(basename \"$0\")\necho \"$n $*\" >>\"$(dirname \"$0\")/log\"\n"
                                    "[ \"$n\" = getent ] && exit 2\n"
                                    "[ \"$n\" = dpkg-query ] && [ -f \"$(dirname \"$0\")/installed\" ] && "
                                    "cat \"$(dirname \"$0\")/installed\"\nexit 0\n",
                                    0755));
    ::chmod((tools + "/standin").c_str(), 0755);
    for (const std::string& name : setup::CTools().Names())
        fs::create_symlink(tools + "/standin", tools + "/" + name);
    std::string installed;
    for (const std::string& p : setup::ReadPackageList(medium + "/payload/resources/setup/runtime-packages.txt"))
        installed += p + " install ok installed\n";
    const std::string wizard = medium + "/Setup/Vesk_Install";
    const std::vector<std::string> server = {"--role", "server,client", "--root", root, "--tools", tools, "--yes"};
    struct Case
    {
        const char* what;
        const char* osRelease;  // nullptr: none
        bool packages;
        int status;
        const char* says;
    } cases[] = {
        {"no os-release", nullptr, true, 3, "请将操作系统升级到 Debian 12 及后续版本"},
        {"Debian 11", "ID=debian\nVERSION_ID=\"11\"\n", true, 3, "在这个操作系统下不能安装本系统!"},
        {"runtime missing", "ID=debian\nVERSION_ID=\"12\"\n", false, 4, "安装程序没有在您的系统中找到运行库："},
        {"installed", "ID=debian\nVERSION_ID=\"12\"\n", true, 0, "安装完成。"},
    };
    for (const Case& c : cases) {
        ::unlink((root + "/etc/os-release").c_str());
        if (c.osRelease) {
            ASSERT_TRUE(mx::WriteFileAtomic(root + "/etc/os-release", c.osRelease));
        }
        ::unlink((tools + "/installed").c_str());
        if (c.packages) {
            ASSERT_TRUE(mx::WriteFileAtomic(tools + "/installed", installed));
        }
        EXPECT_EQ(t.RunPath(wizard, server), c.status) << c.what << t.Runs().back().output;
        EXPECT_NE(t.Runs().back().output.find(mx::ToUtf8(c.says)), std::string::npos)
            << c.what << t.Runs().back().output;
    }
    // The medium's runtime step as the wizard runs it (the script of the
    // medium), every package of the payload's list missing, then none, on a
    // machine as fresh as the step is for: the wizard's program cannot start
    // there yet (it needs the packages the step installs).
    fs::rename(wizard, wizard + ".ready");
    ASSERT_TRUE(mx::WriteFileAtomic(wizard,
                                    "#!/bin/sh\necho \"$0: error while loading shared libraries: libQt6Widgets.so.6: "
                                    "cannot open shared object file\" >&2\nexit 127\n",
                                    0755));
    ::chmod(wizard.c_str(), 0755);
    fs::create_directories(medium + "/Prereq");
    fs::copy_file(Env("MX_SOURCE_DIR") + "/setup/medium/Prereq.sh", medium + "/Prereq/Setup");
    fs::permissions(medium + "/Prereq/Setup", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    std::string everything;
    for (const std::string& p : setup::ReadPackageList(medium + "/payload/resources/setup/runtime-packages.txt"))
        everything += " " + p;
    for (const bool missing : {true, false}) {
        ::unlink((tools + "/log").c_str());
        ::unlink((tools + "/installed").c_str());
        if (!missing) {
            ASSERT_TRUE(mx::WriteFileAtomic(tools + "/installed", installed));
        }
        EXPECT_EQ(t.RunPath(medium + "/Prereq/Setup", {"--tools", tools}), 0) << t.Runs().back().output;
        const std::string log = Read(tools + "/log");
        EXPECT_EQ(log.rfind("dpkg-query -W -f=${Package} ${Status}", 0), 0u) << log;
        EXPECT_NE(log.find(" --" + everything + "\n"), std::string::npos) << "the list asked about: " << log;
        std::vector<std::string> apt;
        for (const std::string& line : Lines(log))
            if (line.rfind("apt-get ", 0) == 0)
                apt.push_back(line);
        const std::vector<std::string> wantApt = {"apt-get update",
                                                  "apt-get install -y --no-install-recommends --" + everything};
        EXPECT_EQ(apt, missing ? wantApt : std::vector<std::string>());
        EXPECT_NE(t.Runs().back().output.find(mx::ToUtf8(missing ? "运行库安装完成。" : "运行库已全部安装。")),
                  std::string::npos)
            << t.Runs().back().output;
    }
    EXPECT_EQ(t.RunPath(medium + "/Prereq/Setup", {"--role", "client"}), 2) << "the runtime step takes no role";
    fs::remove(wizard);
    fs::rename(wizard + ".ready", wizard);
    EXPECT_EQ(t.RunPath(wizard, {"--runtime", "--role", "client"}), 2) << "the runtime step takes no role";
    EXPECT_EQ(t.RunPath(wizard, {"--role", "desk"}), 2);
    EXPECT_EQ(t.RunPath(wizard, {"--listen-all", "--role", "client"}), 2) << "a server option without the server";
    const std::string prefix = root + "/opt/corvenda";
    ASSERT_TRUE(fs::exists(prefix + "/bin/MxUninst"));
    ASSERT_TRUE(fs::exists(root + "/etc/systemd/system/RelayServer.service"));

    // The uninstaller finds the installation from its own folder.
    ::unlink((tools + "/log").c_str());
    EXPECT_EQ(t.RunPath(prefix + "/bin/MxUninst", {"--root", root, "--tools", tools, "--yes"}), 0)
        << t.Runs().back().output;
    EXPECT_EQ(Lines(Read(tools + "/log")).at(0), "corvenda-gateway stop") << "the gateway's command stops it";
    EXPECT_FALSE(fs::exists(prefix));
    EXPECT_FALSE(fs::exists(root + "/etc/systemd/system/RelayServer.service"));
    EXPECT_FALSE(fs::exists(root + "/usr/share/applications/corvenda-MxErp.desktop"));
    for (const char* kept : {"/var/lib/corvenda/MqZwZt", "/etc/corvenda/gateway/machine.reg", "/etc/corvenda/machine.reg"})
        EXPECT_TRUE(fs::exists(root + kept)) << kept;
    // What it kept stays listed beside the kept settings: the medium's
    // uninstaller finds it there, keeps it again without --purge and
    // removes it with --purge, from the medium's own folder.
    EXPECT_TRUE(fs::exists(root + "/etc/corvenda/Uninst.lst"));
    EXPECT_EQ(t.RunPath(medium + "/payload/bin/MxUninst", {"--root", root, "--tools", tools, "--yes",
                                                           "--prefix", "/opt/corvenda"}),
              0);
    EXPECT_NE(t.Runs().back().output.find(mx::ToUtf8("保留：/var/lib/corvenda/")), std::string::npos)
        << t.Runs().back().output;
    EXPECT_TRUE(fs::exists(root + "/var/lib/corvenda/MqZwZt"));
    EXPECT_EQ(t.RunPath(medium + "/payload/bin/MxUninst", {"--root", root, "--tools", tools, "--yes", "--purge"}), 0)
        << t.Runs().back().output;
    for (const char* gone : {"/var/lib/corvenda", "/etc/corvenda"})
        EXPECT_FALSE(fs::exists(root + gone)) << gone;
    EXPECT_EQ(t.RunPath(medium + "/payload/bin/MxUninst", {"--root", root, "--tools", tools, "--yes", "--purge"}), 0);
    EXPECT_NE(t.Runs().back().output.find(mx::ToUtf8("没有找到要卸载的内容。")), std::string::npos)
        << t.Runs().back().output;
}

}  // namespace
