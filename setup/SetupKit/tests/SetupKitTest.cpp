// The kit installs and removes into a throw-away root, every outside command
// going to recording stand-ins: what lands where with which mode, the unit
// (checked by systemd-analyze), desktop entries, the manifest and the
// commands with their arguments for each role; the checks before an
// installation; and an uninstall that removes exactly the manifest's items,
// keeps data and settings unless purged, and refuses a hostile manifest.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GatewayPlace.h"
#include "MxCodePage.h"
#include "MxNetServerRegOp.h"
#include "MxOs.h"
#include "MxRegistry.h"
#include "KitFixture.h"
#include "SetupKit.h"

namespace {

using namespace kittest;

const char* const kGateway = "SOFTWARE\\Corvenda\\RelayServer";
// The path as the installed machine sees it. Tests put root in front to reach the file on disk,
// but expect it bare in units, desktop entries and the manifest, which must not name the
// throw-away root.
const std::string kOpt = "/opt/corvenda";

// The plain server installation: no PostgreSQL, no outside access. Other tests change one option
// at a time and compare with what is fixed here.
TEST_F(Kit, ServerRoleIntoARoot)
{
    const setup::CReport r = Install(Options(true, false));
    ASSERT_TRUE(r.Ok()) << mx::ToUtf8(said);

    // The tree as the payload holds it; the service's folders and store.
    EXPECT_EQ(ModeOf(root + kOpt + "/bin/MxErp"), 0755u);
    // The library keeps the payload's 0644 although it lies among programs with 0755, so modes are
    // copied and not set by folder.
    EXPECT_EQ(ModeOf(root + kOpt + "/bin/libPlatformCore.so"), 0644u);
    EXPECT_EQ(Read(root + kOpt + "/TablF/MkJzPz.tbl"), "form");
    struct
    {
        const char* path;
        unsigned mode;
    } folders[] = {{"/var/lib/corvenda", 0750}, {"/var/lib/corvenda/MqZwZt", 0750}, {"/var/lib/corvenda/Backup", 0750}, {"/etc/corvenda", 0755}, {"/etc/corvenda/gateway", 02770}};
    // The leading 2 of 02770 is the setgid bit: files made in the gateway's store take the
    // folder's group, whoever creates them. ModeOf keeps that bit, so its loss would fail here.
    for (const auto& f : folders)
        EXPECT_EQ(ModeOf(root + f.path), f.mode) << f.path;
    const std::string store = root + "/etc/corvenda/gateway";
    EXPECT_EQ(ModeOf(store + "/machine.reg"), 0660u);
    EXPECT_EQ(Value(store, kGateway, "Port"), "8480");
    EXPECT_EQ(Value(store, kGateway, "DBINFO"), "SYBASE");
    EXPECT_EQ(Value(store, kGateway, "AccessKey"), "<missing>") << "loopback only without --listen-all";

    // The unit is the shared text and systemd accepts it.
    const std::string unit = Read(root + "/etc/systemd/system/RelayServer.service");
    EXPECT_EQ(unit, gateway::ServiceUnitText(kOpt + "/bin/RelayServer", "/var/lib/corvenda", "/etc/corvenda/gateway"));
    // The comparison above would hold for whatever text the shared function returns. These lines
    // pin the content itself: the user, the two folders, the program and the restart rule.
    for (const char* line : {"User=corvenda\n", "Group=corvenda\n", "Environment=\"CORVENDA_HOME=/var/lib/corvenda\"\n",
                             "Environment=\"CORVENDA_REGISTRY=/etc/corvenda/gateway\"\n",
                             "ExecStart=\"/opt/corvenda/bin/RelayServer\"\n", "Restart=on-failure\n"})
        EXPECT_NE(unit.find(line), std::string::npos) << line;
    ::symlink("/usr/lib/systemd/system", (root + "/usr/lib/systemd/system").c_str());
    setup::CTools real;
    real.SetPath("systemd-analyze", "/usr/bin/systemd-analyze");
    EXPECT_EQ(real.Run("systemd-analyze", {"verify", "--man=no", "--root=" + root, "RelayServer.service"}), 0)
        << real.Runs().back().output;
    // systemd-analyze can end with 0 and still print a warning, for example about a key it does
    // not know. Such a line names the unit file followed by a colon, so that text must not occur.
    EXPECT_EQ(real.Runs().back().output.find("RelayServer.service:"), std::string::npos) << real.Runs().back().output;

    // Only the manager's desktop entry, with the service's environment.
    const std::string entry = Read(root + "/usr/share/applications/corvenda-RelayManager.desktop");
    // A desktop entry has no key for environment variables, so env sets them on the command line.
    // They must match the unit's two Environment lines, or the manager would work on another store
    // than the service.
    EXPECT_NE(entry.find("Exec=env CORVENDA_HOME=/var/lib/corvenda CORVENDA_REGISTRY=/etc/corvenda/gateway "
                         "/opt/corvenda/bin/RelayManager\n"),
              std::string::npos)
        << entry;
    // Literals here are in the programs' code page, as the kit's messages are, while the installed
    // text files hold UTF-8. Text expected in a file therefore goes through ToUtf8 first, and
    // messages only when they are printed.
    EXPECT_NE(entry.find(mx::ToUtf8("Name=网关管理\n")), std::string::npos);
    EXPECT_TRUE(Exists(root + "/usr/share/icons/hicolor/scalable/apps/corvenda-RelayManager.svg"));
    // MxErp was copied with the tree, but without the client role it gets no entry.
    EXPECT_FALSE(Exists(root + "/usr/share/applications/corvenda-MxErp.desktop"));

    // The whole list is compared, so an additional command or another order fails too. useradd
    // follows because getent answered 2, alice can join the group only once it exists, and systemd
    // must reload before it can enable a unit file it has not read.
    EXPECT_EQ(Commands(),
              (std::vector<std::string>{
                  "getent\tpasswd\tcorvenda",
                  "useradd\t--system\t--user-group\t--home-dir\t/var/lib/corvenda\t--no-create-home\t--shell\t/usr/"
                  "sbin/nologin\tcorvenda",
                  "usermod\t-a\t-G\tcorvenda\talice", "systemctl\tdaemon-reload",
                  "systemctl\tenable\t--now\tRelayServer.service"}));

    // The manifest: every written path with its mode and owner, in order.
    const std::string manifest = Read(root + kOpt + "/Uninst.lst");
    // A line holds kind, path, mode and owner, separated by tabs. A trailing slash marks a folder,
    // and the manifest lists itself. A user or member has no file behind it, so its mode is 0000
    // and its owner is empty.
    for (const char* line :
         {"tree\t/opt/corvenda/\t0755\troot:root\n", "tree\t/opt/corvenda/Uninst.lst\t0644\troot:root\n",
          "tree\t/opt/corvenda/bin/MxErp\t0755\troot:root\n", "user\tcorvenda\t0000\t\n", "member\talice\t0000\t\n",
          "data\t/var/lib/corvenda/\t0750\tcorvenda:corvenda\n",
          "settings\t/etc/corvenda/gateway/\t2770\troot:corvenda\n",
          "unit\t/etc/systemd/system/RelayServer.service\t0644\troot:root\n",
          "manager\t/usr/share/applications/corvenda-RelayManager.desktop\t0644\troot:root\n"})
        EXPECT_NE(manifest.find(line), std::string::npos) << line << manifest;
    EXPECT_NE(r.closing.find("8480"), std::string::npos) << "the closing text names the port";
}

// The client role alone, fed by a connection file as a server installation writes it. The address
// is given without a port, so the 8480 expected below is the default.
TEST_F(Kit, ClientRoleFromAConnectionFile)
{
    MxClientFile file;
    file.address = "10.1.2.3";
    file.user = "corvenda";
    file.accessKey = "k3y";
    const std::string lok = base + "/MxErpSvr.lok";
    ASSERT_EQ(WriteClientFile(lok.c_str(), file), 0);
    setup::COptions o = Options(false, true);
    o.connectionFile = lok;
    const setup::CReport r = Install(o);
    ASSERT_TRUE(r.Ok()) << mx::ToUtf8(said);

    // Entries and icons for the programs present, none for the server's.
    for (const char* p : {"MxErp", "MxSetIp"}) {
        const std::string entry = Read(root + "/usr/share/applications/corvenda-" + std::string(p) + ".desktop");
        EXPECT_NE(entry.find("Exec=/opt/corvenda/bin/" + std::string(p) + "\n"), std::string::npos) << entry;
        EXPECT_NE(entry.find("Icon=corvenda-" + std::string(p) + "\n"), std::string::npos);
        EXPECT_TRUE(Exists(root + "/usr/share/icons/hicolor/scalable/apps/corvenda-" + p + ".svg"));
    }
    // RelayManager is in the payload but belongs to the server role; MxPay and MxErpConsole are
    // not in the payload, and an entry for them would start nothing.
    for (const char* p : {"RelayManager", "MxPay", "MxErpConsole"})
        EXPECT_FALSE(Exists(root + "/usr/share/applications/corvenda-" + std::string(p) + ".desktop")) << p;
    EXPECT_NE(Read(root + "/usr/share/applications/corvenda-MxErp.desktop").find(mx::ToUtf8("Name=账务处理\n")),
              std::string::npos);
    // The icon is an SVG that draws a character of the program's name as text, so it must be UTF-8
    // like the entry.
    EXPECT_NE(Read(root + "/usr/share/icons/hicolor/scalable/apps/corvenda-MxErp.svg").find(mx::ToUtf8(">账</text>")),
              std::string::npos);
    EXPECT_EQ(Read(root + "/etc/fonts/conf.d/60-corvenda-faces.conf"),
              Read(payload + "/resources/setup/60-corvenda-faces.conf"));

    // The product's server settings: the file's address on port 8480.
    mx::UseRegistryFolder(root + "/etc/corvenda");
    // The client programs' store is /etc/corvenda itself, while the gateway's lies one folder
    // deeper. ReadServerInfo reads from the folder set just before, and the folder has to be set
    // anew afterwards for the look-ups that follow.
    const MxNetServerInfo info = ReadServerInfo("Vesk2006");
    EXPECT_STREQ(info.server.GetString(), "10.1.2.3");
    EXPECT_EQ(info.port, 8480);
    EXPECT_STREQ(info.accessKey.GetString(), "k3y");
    mx::UseRegistryFolder("");
    // The key only in the product's key file, for the administrator alone
    // (this machine has no installation group), never where all may read.
    CString encoded = "k3y";
    // SetRegKey turns the string it is given into its stored form, in place, and answers 1 on
    // success. The search below needs both forms, as a file could give away the key either way.
    ASSERT_EQ(SetRegKey(encoded), 1);
    EXPECT_EQ(ModeOf(root + "/etc/corvenda/Vesk2006.key"), 0600u);
    // The expected text stops after the colon: with no corvenda group on the machine, the group
    // written there is not fixed by this test.
    EXPECT_NE(Read(root + kOpt + "/Uninst.lst").find("client\t/etc/corvenda/Vesk2006.key\t0600\talice:"),
              std::string::npos);
    EXPECT_EQ(WorldReadableHolding(root, {"k3y", encoded.GetString()}), std::vector<std::string>{});
    EXPECT_NE(r.closing.find("访问密钥只供 alice 使用"), std::string::npos) << mx::ToUtf8(r.closing);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"fc-cache\t-f", "getent\tgroup\tcorvenda"}));
    EXPECT_FALSE(Exists(root + "/etc/systemd/system/RelayServer.service"));
    EXPECT_FALSE(Exists(root + "/var/lib/corvenda"));
}

// Two installations one after the other on the same root: the server with PostgreSQL and outside
// access, then the client, which has to find the address and key the first one left.
TEST_F(Kit, BothRolesWithPostgresAndListenAll)
{
    // This status means the package was removed and only its settings remain. It has to count as
    // not installed, which is why apt-get is expected to run below.
    Put(standins + "/dpkg-query.out", "postgresql deinstall ok config-files\n");
    setup::COptions o = Options(true, false);
    o.withPostgres = true;
    o.listenAll = true;
    const setup::CReport server = Install(o);
    ASSERT_TRUE(server.Ok()) << mx::ToUtf8(said);
    const std::string store = root + "/etc/corvenda/gateway";
    // The first test finds SYBASE here; with PostgreSQL chosen the value is SQLSERVER.
    EXPECT_EQ(Value(store, kGateway, "DBINFO"), "SQLSERVER");
    // A host that begins with a slash is a socket folder to PostgreSQL's client library, so the
    // gateway connects locally and needs no password.
    EXPECT_EQ(Value(store, kGateway, "DBSERVER"), "host=/var/run/postgresql");
    EXPECT_EQ(Value(store, kGateway, "DBUSERNAME"), "corvenda");
    EXPECT_EQ(Value(store, kGateway, "DBPASSWORD"), "<missing>") << "no engine password is stored";
    // The clients' statements run as the client login, which only the
    // service user reaches, over the local socket, by a peer mapping that
    // comes before the cluster's own rules.
    EXPECT_EQ(Value(store, kGateway, "DBCLIENTUSERNAME"), "corvenda_client");
    EXPECT_EQ(Value(store, kGateway, "DBCLIENTPASSWORD"), "<missing>");
    // The new line must stand first. The cluster's "local all all peer" also matches
    // corvenda_client, and without a map it would demand a system user of that same name, so the
    // service user corvenda would be turned away.
    EXPECT_EQ(Read(root + kPgConf + "/pg_hba.conf"),
              std::string("local all corvenda_client peer map=corvenda\n") + kHba);
    // The columns are map, system user and database role: the map corvenda lets the system user
    // corvenda log in as corvenda_client.
    EXPECT_EQ(Read(root + kPgConf + "/pg_ident.conf"),
              "# MAPNAME SYSTEM-USERNAME PG-USERNAME\ncorvenda corvenda corvenda_client\n");
    // The edit must keep the 0640 that the fixture gave the file.
    EXPECT_EQ(ModeOf(root + kPgConf + "/pg_hba.conf"), 0640u);
    const std::string key = Value(store, kGateway, "AccessKey");
    // 64 hexadecimal digits are 32 bytes of key. The size is asserted first, because the searches
    // for the key further down would prove nothing with a short or absent value.
    ASSERT_EQ(key.size(), 64u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);

    // The client file: 0600, the key, the path named.
    const std::string lok = root + "/etc/corvenda/MxErpSvr.lok";
    EXPECT_EQ(ModeOf(lok), 0600u);
    MxClientFile file;
    ASSERT_EQ(ReadClientFile(lok.c_str(), file), 0);
    EXPECT_EQ(std::string(file.accessKey.GetString()), key);
    // Here the address carries its port. The host in front depends on the machine that runs the
    // test and is left open.
    EXPECT_NE(std::string(file.address.GetString()).find(":8480"), std::string::npos);
    EXPECT_NE(server.closing.find("/etc/corvenda/MxErpSvr.lok"), std::string::npos);

    const std::string psql = standins + "/psql";
    // Commands() empties the log, so the list is kept for the several searches below.
    const std::vector<std::string> commands = Commands();
    // PostgreSQL has no CREATE ROLE IF NOT EXISTS, hence the DO block that asks pg_roles first and
    // can be run again. -X keeps a user's psql settings out, and ON_ERROR_STOP=1 makes a failing
    // statement show in psql's status.
    const std::string role = std::string("runuser\t-u\tpostgres\t--\tpsql\t-X\t-v\tON_ERROR_STOP=1\t-d\tpostgres\t-c\t") +
                             "DO $$BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'corvenda') THEN "
                             "CREATE ROLE corvenda LOGIN CREATEDB; END IF; "
                             "IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'corvenda_data') THEN "
                             "CREATE ROLE corvenda_data NOLOGIN; END IF; "
                             "IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'corvenda_client') THEN "
                             "CREATE ROLE corvenda_client LOGIN; END IF; END$$;"
                             "GRANT corvenda_data TO corvenda;GRANT corvenda_data TO corvenda_client";
    // Each command is looked for by itself, with its order left open. The reload is needed because
    // a running cluster does not see edits to pg_hba.conf and pg_ident.conf until then.
    for (const std::string& c : {std::string("dpkg-query\t-W\t-f=${Package} ${Status}\\n\t--\tpostgresql"),
                                 std::string("apt-get\tinstall\t-y\tpostgresql\tDEBIAN_FRONTEND=noninteractive"), role,
                                 std::string("pg_ctlcluster\t15\tmain\treload")})
        EXPECT_NE(std::find(commands.begin(), commands.end(), c), commands.end()) << c;

    // The secret is never said nor handed to a command, nor left where all may read.
    CString encodedKey = key.c_str();
    ASSERT_EQ(SetRegKey(encodedKey), 1);
    EXPECT_EQ(WorldReadableHolding(root, {key, encodedKey.GetString()}), std::vector<std::string>{});
    EXPECT_EQ(said.find(key), std::string::npos);
    // Arguments of a running process can be read by other users of the machine, so the key must
    // not be among them. Runs() covers the commands since the test began.
    for (const setup::CToolRun& run : tools.Runs())
        for (const std::string& a : run.argv)
            EXPECT_EQ(a.find(key), std::string::npos);

    // The second role adds only its own items, and reaches the gateway here.
    const size_t before = Read(root + kOpt + "/Uninst.lst").size();
    const setup::CReport client = Install(Options(false, true));
    ASSERT_TRUE(client.Ok()) << mx::ToUtf8(said);
    EXPECT_NE(client.closing.find("使用本系统的用户须加入用户组 corvenda"), std::string::npos);
    const std::string manifest = Read(root + kOpt + "/Uninst.lst");
    EXPECT_EQ(manifest.find("tree", before), std::string::npos) << "the tree is not copied twice";
    EXPECT_NE(manifest.find("desktop\t", before), std::string::npos);
    mx::UseRegistryFolder(root + "/etc/corvenda");
    const MxNetServerInfo info = ReadServerInfo("Vesk2006");
    EXPECT_STREQ(info.server.GetString(), "127.0.0.1");
    EXPECT_EQ(info.port, 8480);
    EXPECT_EQ(std::string(info.accessKey.GetString()), key);
    mx::UseRegistryFolder("");
    // The programs' users read the key: the installation's group.
    EXPECT_EQ(ModeOf(root + "/etc/corvenda/Vesk2006.key"), 0640u);
    // Against the client-only case the mode is 0640 and the group corvenda, so members of the
    // installation's group can read the key and others still can't.
    EXPECT_NE(Read(root + kOpt + "/Uninst.lst").find("client\t/etc/corvenda/Vesk2006.key\t0640\talice:corvenda\n"),
              std::string::npos);
    CString encoded = key.c_str();
    ASSERT_EQ(SetRegKey(encoded), 1);
    EXPECT_EQ(WorldReadableHolding(root, {key, encoded.GetString()}), std::vector<std::string>{});
    EXPECT_EQ(Commands(), (std::vector<std::string>{"fc-cache\t-f"})) << "the service user's group serves";
}

// Goes from outside access to loopback only across an uninstall that keeps the settings, so the
// second installation meets a store that already holds a key and has to take it out.
TEST_F(Kit, ReinstallOverKeptSettingsHonoursTheNewChoice)
{
    setup::COptions o = Options(true, false);
    o.listenAll = true;
    ASSERT_TRUE(Install(o).Ok()) << mx::ToUtf8(said);
    const std::string store = root + "/etc/corvenda/gateway";
    ASSERT_EQ(Value(store, kGateway, "AccessKey").size(), 64u);
    ASSERT_TRUE(Uninstall(false).Ok()) << mx::ToUtf8(said);
    // Asserted and not just expected: without a kept store the checks below would pass on a fresh
    // one and show nothing about the old key.
    ASSERT_TRUE(Exists(store + "/machine.reg")) << "settings are kept";
    ASSERT_TRUE(Install(Options(true, false)).Ok()) << mx::ToUtf8(said);
    EXPECT_EQ(Value(store, kGateway, "AccessKey"), "<missing>") << "loopback only again";
    EXPECT_EQ(Value(store, kGateway, "Port"), "8480");
    // The uninstall took the manifest along with the programs, so this installation copies the
    // tree again, where adding a role to an existing one does not.
    EXPECT_TRUE(Exists(root + kOpt + "/bin/MxErp")) << "a new manifest, a new tree";
}

TEST_F(Kit, WithoutSystemdTheUnitIsWrittenAndTheGatewaysCommandStartsIt)
{
    ::rmdir((root + "/run/systemd/system").c_str());
    // With the folder removed above, the kit takes systemd as not running. The installation must
    // still succeed.
    setup::CReport r = Install(Options(true, false));
    ASSERT_TRUE(r.Ok()) << mx::ToUtf8(said);
    // The unit all the same, the command beside the programs, the manager's entry.
    EXPECT_EQ(Read(root + "/etc/systemd/system/RelayServer.service"),
              gateway::ServiceUnitText(kOpt + "/bin/RelayServer", "/var/lib/corvenda", "/etc/corvenda/gateway"));
    const std::string command = root + kOpt + "/bin/corvenda-gateway";
    EXPECT_EQ(ModeOf(command), 0755u);
    // Like the unit, the command's text is compared with the shared function's and holds paths
    // without root.
    EXPECT_EQ(Read(command),
              gateway::GatewayCommandText(kOpt, "/var/lib/corvenda", "/etc/corvenda/gateway", "corvenda"));
    EXPECT_NE(Read(root + kOpt + "/Uninst.lst").find("command\t/opt/corvenda/bin/corvenda-gateway\t0755\troot:root\n"),
              std::string::npos);
    EXPECT_TRUE(Exists(root + "/usr/share/applications/corvenda-RelayManager.desktop"));
    // The command started it; systemd was never asked; the report says which.
    const std::vector<std::string> commands = Commands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), "corvenda-gateway\tstart"), commands.end());
    for (const std::string& c : commands)
        EXPECT_EQ(c.find("systemctl"), std::string::npos) << c;
    EXPECT_NE(r.closing.find("本机没有运行 systemd：网络服务由命令 /opt/corvenda/bin/corvenda-gateway start|stop|status"),
              std::string::npos)
        << mx::ToUtf8(r.closing);

    // With systemd the report names the service instead.
    ::mkdir((root + "/run/systemd/system").c_str(), 0755);
    // Taking away the tree takes its manifest too, so the next call is a full installation and not
    // the addition of a role.
    std::filesystem::remove_all(root + kOpt);
    r = Install(Options(true, false));
    ASSERT_TRUE(r.Ok()) << mx::ToUtf8(said);
    EXPECT_NE(r.closing.find("网络服务由 systemd 运行（RelayServer.service"), std::string::npos) << mx::ToUtf8(r.closing);
    EXPECT_EQ(r.closing.find("本机没有运行 systemd"), std::string::npos);
}

TEST_F(Kit, AReinstallKeepsTheAccessKeyUnlessANewOneIsAsked)
{
    setup::COptions o = Options(true, false);
    o.listenAll = true;
    const std::string store = root + "/etc/corvenda/gateway";
    // EXPECT is used because ASSERT can't be used in a function that returns a value. The key is
    // read from the file meant for the workstations, to be compared with the one in the gateway's
    // store.
    auto fileKey = [&] {
        MxClientFile file;
        EXPECT_EQ(ReadClientFile((root + "/etc/corvenda/MxErpSvr.lok").c_str(), file), 0);
        return std::string(file.accessKey.GetString());
    };
    ASSERT_TRUE(Install(o).Ok()) << mx::ToUtf8(said);
    const std::string first = Value(store, kGateway, "AccessKey");
    ASSERT_EQ(first.size(), 64u);
    // Removes the programs but leaves the store, which is where the next installation finds the
    // old key.
    ASSERT_TRUE(Uninstall(false).Ok()) << mx::ToUtf8(said);
    ASSERT_TRUE(Install(o).Ok()) << mx::ToUtf8(said);
    EXPECT_EQ(Value(store, kGateway, "AccessKey"), first) << "the workstations keep getting in";
    // Store and connection file must agree; a new key in only one of them would shut out clients
    // set up from the file.
    EXPECT_EQ(fileKey(), first);
    ASSERT_TRUE(Uninstall(false).Ok()) << mx::ToUtf8(said);
    // The same options apart from this one, so the change of key below can only come from it.
    o.newKey = true;
    ASSERT_TRUE(Install(o).Ok()) << mx::ToUtf8(said);
    const std::string fresh = Value(store, kGateway, "AccessKey");
    EXPECT_EQ(fresh.size(), 64u);
    EXPECT_NE(fresh, first) << "a new key when asked";
    EXPECT_EQ(fileKey(), fresh);
}

TEST_F(Kit, PostgresClusterIsStartedAndTheRolesDatabaseMade)
{
    struct Case
    {
        const char* clusters;  // what pg_lsclusters -h prints
        const char* rows;      // what psql prints (runuser's output)
        bool started, made;
    };
    // The first row is a stopped cluster without the database: it must be started and the database
    // made. The second is a running cluster where the query for the database answers 1, so neither
    // command may appear.
    const Case cases[] = {
        {"15 main 5432 down postgres /var/lib/postgresql/15/main /var/log/postgresql/postgresql-15-main.log\n", "",
         true, true},
        {"15 main 5432 online postgres /var/lib/postgresql/15/main /var/log/postgresql/postgresql-15-main.log\n", "1\n",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clusters);
        // Only the programs and their manifest go. The PostgreSQL settings stay between the
        // rounds, so the second round meets the mapping that the first one wrote.
        std::filesystem::remove_all(root + kOpt);
        Put(standins + "/dpkg-query.out", "postgresql install ok installed\n");
        Put(standins + "/pg_lsclusters.out", c.clusters);
        Put(standins + "/runuser.out", c.rows);
        setup::COptions o = Options(true, false);
        o.withPostgres = true;
        // Called only to empty the log, so that the list read after the installation holds this
        // round's commands alone.
        Commands();
        ASSERT_TRUE(Install(o).Ok()) << mx::ToUtf8(said);
        const std::vector<std::string> commands = Commands();
        const auto has = [&](const std::string& c) {
            return std::find(commands.begin(), commands.end(), c) != commands.end();
        };
        EXPECT_EQ(has("pg_ctlcluster\t15\tmain\tstart"), c.started);
        EXPECT_EQ(has("runuser\t-u\tpostgres\t--\tpsql\t-X\t-v\tON_ERROR_STOP=1\t-d\tpostgres\t-c\t"
                      "CREATE DATABASE corvenda OWNER corvenda"),
                  c.made);
        // The cluster runs before the role is made.
        const auto at = [&](const std::string& prefix) {
            // Gives the place of the first command with this beginning, or the list's size when
            // there is none, so a pg_lsclusters that was not run fails the comparison below.
            for (size_t i = 0; i < commands.size(); ++i)
                if (commands[i].compare(0, prefix.size(), prefix) == 0)
                    return i;
            return commands.size();
        };
        EXPECT_LT(at("pg_lsclusters"), at("runuser"));
        // A second installation finds the peer mapping in place.
        const std::string hba = Read(root + kPgConf + "/pg_hba.conf");
        // First and last occurrence are the same when the name stands there once, but also when it
        // is absent, as both are npos then. The next check rules that out.
        EXPECT_EQ(hba.find("corvenda_client"), hba.rfind("corvenda_client")) << hba;
        EXPECT_NE(hba.find("corvenda_client"), std::string::npos) << hba;
    }

    // No cluster on the local socket's port: the gateway could not log in
    // as the client login, so the installation says so and stops.
    std::filesystem::remove_all(root + kOpt);
    // The cluster is online, but on 5433, so a running cluster alone is not enough.
    Put(standins + "/pg_lsclusters.out",
        "15 other 5433 online postgres /var/lib/postgresql/15/other /var/log/postgresql/postgresql-15-other.log\n");
    setup::COptions o = Options(true, false);
    o.withPostgres = true;
    const setup::CReport r = Install(o);
    ASSERT_FALSE(r.Ok());
    // The plan stops at the step that fails, so its message is the last one in the list.
    EXPECT_EQ(r.failed.back(), "找不到在端口 5432 上运行的 PostgreSQL 集群");
}

TEST_F(Kit, FailuresAreReportedAndStopThePlan)
{
    // No systemd and a gateway that does not start: said, nothing after it runs.
    ::rmdir((root + "/run/systemd/system").c_str());
    // The file names the first argument, so only "start" ends with 1 and other calls of the
    // command still succeed.
    Put(standins + "/corvenda-gateway.start.rc", "1");
    setup::CReport r = Install(Options(true, false));
    ASSERT_FALSE(r.Ok());
    // A failure reads as the step, the tool and its exit status. The desktop entry checked next is
    // written after the start, so it shows that the plan stopped there.
    EXPECT_EQ(r.failed.back(), "启动网络服务：corvenda-gateway 失败（代码 1）");
    EXPECT_FALSE(Exists(root + "/usr/share/applications/corvenda-RelayManager.desktop"));
    ::unlink((standins + "/corvenda-gateway.start.rc").c_str());

    // A tool that fails: its status is reported, nothing after it runs.
    Put(standins + "/fc-cache.rc", "9");
    r = Install(Options(false, true));
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.failed.back(), "更新字体缓存：fc-cache 失败（代码 9）");
    // A tool that is not there.
    tools.SetPath("fc-cache", base + "/no/such/fc-cache");
    // RunTool is called directly, without a plan around it, so the report holds this one failure.
    setup::CKit kit(Options(false, true), tools);
    EXPECT_FALSE(kit.RunTool("更新字体缓存", "fc-cache", {"-f"}));
    // A tool that can't be started gets a status of its own instead of an exit code, and the
    // message names the path that was tried.
    EXPECT_EQ(tools.Runs().back().status, setup::kToolNotStarted);
    EXPECT_EQ(kit.Report().failed.back(), "更新字体缓存：不能启动 " + base + "/no/such/fc-cache");
}

// Installs both roles with PostgreSQL, then uninstalls without purging. This shows which items
// outlive the programs, and that one failing tool does not hold up the rest of an uninstall, as it
// would an installation.
TEST_F(Kit, UninstallKeepsDataUnlessPurgedAndRunsOnce)
{
    Put(standins + "/dpkg-query.out", "postgresql install ok installed\n");
    setup::COptions o = Options(true, true);
    o.withPostgres = true;
    ASSERT_TRUE(Install(o).Ok()) << mx::ToUtf8(said);
    // The file is made after the installation, as the running programs would do, so the manifest
    // has no line for it.
    Put(root + "/var/lib/corvenda/MqZwZt/Corvenda_MqzwSet_Vesk2003.db", "data");
    Commands();
    // The service already stopped: systemctl stop says so, the rest goes on.
    Put(standins + "/systemctl.rc", "5");
    setup::CReport r = Uninstall(false);
    ::unlink((standins + "/systemctl.rc").c_str());
    EXPECT_FALSE(r.Ok()) << "disable and daemon-reload failed with 5 too, and say so";
    std::vector<std::string> commands = Commands();
    ASSERT_FALSE(commands.empty());
    // The stop has to come before files are removed, or the gateway would still be running while
    // its program disappears.
    EXPECT_EQ(commands[0], "corvenda-gateway\tstop") << "the gateway's command stops it however it runs";

    // Everything of the manifest that is not data or settings is gone.
    for (const char* p : {"/opt/corvenda", "/etc/systemd/system/RelayServer.service",
                          "/usr/share/applications/corvenda-MxErp.desktop", "/etc/fonts/conf.d/60-corvenda-faces.conf"})
        EXPECT_FALSE(Exists(root + p)) << p;
    // The two machine.reg files are the gateway's store and the client programs' own.
    for (const char* p : {"/var/lib/corvenda/MqZwZt/Corvenda_MqzwSet_Vesk2003.db", "/etc/corvenda/gateway/machine.reg",
                          "/etc/corvenda/machine.reg"})
        EXPECT_TRUE(Exists(root + p)) << p;
    // The service user and the database roles own the data that was kept, so neither may go
    // without a purge.
    for (const std::string& c : commands) {
        EXPECT_EQ(c.find("userdel"), std::string::npos) << c;
        EXPECT_EQ(c.find("DROP"), std::string::npos) << c;
    }
    EXPECT_NE(Read(root + kPgConf + "/pg_hba.conf").find("corvenda_client"), std::string::npos)
        << "the peer mapping stays with the role";
}

TEST_F(Kit, PurgeTakesDataSettingsUserAndRole)
{
    Put(standins + "/dpkg-query.out", "postgresql install ok installed\n");
    setup::COptions o = Options(true, false);
    o.withPostgres = true;
    o.listenAll = true;
    ASSERT_TRUE(Install(o).Ok()) << mx::ToUtf8(said);
    Commands();
    Put(standins + "/runuser.out", "Corvenda_MqZw_Vesk2003_A01_2026\n");
    Put(standins + "/getent.rc", "0");  // the user and its group are there now
    // A gateway that does not stop holds the uninstall up 3 s at most.
    Put(standins + "/corvenda-gateway.stop.sleep", "20");
    const setup::CReport r = Uninstall(true);
    ::unlink((standins + "/corvenda-gateway.stop.sleep").c_str());
    // The stop that ran out of time does not count as a failure; the removal goes on without it.
    EXPECT_TRUE(r.Ok()) << mx::ToUtf8(said);
    // A time-out has a status of its own. The run is recognized by its two arguments, the program
    // and "stop".
    bool timedOut = false;
    for (const setup::CToolRun& run : tools.Runs())
        timedOut = timedOut || (run.argv.size() == 2 && run.argv[1] == "stop" && run.status == setup::kToolTimedOut);
    EXPECT_TRUE(timedOut);
    for (const char* p : {"/opt/corvenda", "/var/lib/corvenda", "/etc/corvenda"})
        EXPECT_FALSE(Exists(root + p)) << p;
    const std::vector<std::string> commands = Commands();
    // The database's name stands in double quotes because PostgreSQL turns unquoted names into
    // lower case, and this one has capitals. Dropping the roles with IF EXISTS goes through even
    // when one of them is already gone.
    for (const std::string& c :
         {std::string("userdel\tcorvenda"), std::string("groupdel\tcorvenda"), std::string("gpasswd\t-d\talice\tcorvenda"),
          std::string("runuser\t-u\tpostgres\t--\tpsql\t-X\t-v\tON_ERROR_STOP=1\t-d\tpostgres\t-c\tDROP DATABASE "
                      "\"Corvenda_MqZw_Vesk2003_A01_2026\""),
          std::string("runuser\t-u\tpostgres\t--\tpsql\t-X\t-v\tON_ERROR_STOP=1\t-d\tpostgres\t-c\tDROP ROLE IF "
                      "EXISTS corvenda, corvenda_client, corvenda_data")})
        EXPECT_NE(std::find(commands.begin(), commands.end(), c), commands.end()) << c;
    for (const std::string& c : commands)
        EXPECT_EQ(c.find("apt-get"), std::string::npos) << "the PostgreSQL package stays";
    // The whole file is compared with the text from before the installation, so the added line
    // must go without a trace and the cluster's own rules must stay as they were.
    EXPECT_EQ(Read(root + kPgConf + "/pg_hba.conf"), kHba) << "the peer mapping goes with the role";
    EXPECT_EQ(Read(root + kPgConf + "/pg_ident.conf"), "# MAPNAME SYSTEM-USERNAME PG-USERNAME\n");

    // A second run finds nothing to remove.
    said.clear();
    // The manifest went with the first run, so this one has nothing to work from: it reports
    // success with no step done.
    const setup::CReport again = Uninstall(true);
    EXPECT_TRUE(again.Ok());
    EXPECT_TRUE(again.done.empty());
    EXPECT_NE(said.find("没有找到要卸载的内容。"), std::string::npos);
}

// Real lines from an installation are followed by lines that point at other files. The uninstall
// must judge each line by itself, refusing these and still removing the sound ones, even with
// purge set.
TEST_F(Kit, HostileManifestRefused)
{
    ASSERT_TRUE(Install(Options(false, true)).Ok()) << mx::ToUtf8(said);
    // Outside files the manifest must not reach, and a link out of the prefix.
    ASSERT_TRUE(MakeDirs(root + "/etc/ssh"));
    Put(root + "/etc/passwd", "root:x:0:0");
    Put(root + "/etc/ssh/sshd_config", "keep");
    Put(root + "/usr/share/applications/other.desktop", "keep");
    // The file lies inside the prefix but is no item of the manifest; three of the cases below
    // point at it.
    Put(root + kOpt + "/bin/extra", "not ours");
    // The link lies under the prefix but leads to /etc, so bin/evil/passwd looks like an item of
    // the tree and is in fact /etc/passwd. Comparing the beginning of the path alone would let it
    // through.
    ASSERT_EQ(::symlink((root + "/etc").c_str(), (root + kOpt + "/bin/evil").c_str()), 0);
    struct Case
    {
        const char* line;
        const char* kept;  // the file that must survive, under the root
    } cases[] = {
        {"tree\t/opt/corvenda/../../etc/passwd", "/etc/passwd"},
        {"tree\t/etc/passwd", "/etc/passwd"},
        {"tree\t/opt/corvenda/bin/evil/passwd", "/etc/passwd"},
        {"tree\t/opt/corvenda/bin/evil/ssh/", "/etc/ssh/sshd_config"},
        {"tree\topt/corvenda/bin/extra", "/opt/corvenda/bin/extra"},
        {"tree\t/opt/corvenda/./bin/extra", "/opt/corvenda/bin/extra"},
        {"desktop\t/usr/share/applications/other.desktop", "/usr/share/applications/other.desktop"},
        {"desktop\t/usr/share/applications/corvenda-x/../other.desktop", "/usr/share/applications/other.desktop"},
        {"font\t/etc/passwd", "/etc/passwd"},
        {"unit\t/etc/ssh/sshd_config", "/etc/ssh/sshd_config"},
        {"client\t/etc/corvenda/../passwd", "/etc/passwd"},
        {"nosuch\t/opt/corvenda/bin/extra", "/opt/corvenda/bin/extra"},
    };
    // Opened for appending, so the installation's own lines stay in front of the added ones.
    std::ofstream(root + kOpt + "/Uninst.lst", std::ios::app) << "user\troot\n";
    for (const Case& c : cases)
        std::ofstream(root + kOpt + "/Uninst.lst", std::ios::app) << c.line << "\n";
    const setup::CReport r = Uninstall(true);
    EXPECT_FALSE(r.Ok());
    std::string failed;
    for (const std::string& f : r.failed)
        failed += mx::ToUtf8(f) + "\n";
    // Each refusal, "root" as the service user, and the two folders that the
    // refused files keep from going.
    EXPECT_EQ(r.failed.size(), std::size(cases) + 3) << failed;
    EXPECT_TRUE(Exists(root + kOpt + "/bin/")) << failed;
    for (const Case& c : cases)
        EXPECT_TRUE(Exists(root + c.kept)) << c.line;
    EXPECT_EQ(Read(root + "/etc/passwd"), "root:x:0:0");
    // The user line named root, and a purge removes the service user, so the name has to be
    // checked before userdel gets it.
    for (const std::string& c : Commands())
        EXPECT_EQ(c.find("userdel\troot"), std::string::npos);
    EXPECT_FALSE(Exists(root + "/usr/share/applications/corvenda-MxErp.desktop")) << "the sound entries still go";
    // The refused entries stay listed for another look; nothing else does.
    const std::string left = Read(root + kOpt + "/Uninst.lst");
    EXPECT_NE(left.find("tree\t/etc/passwd"), std::string::npos) << left;
    EXPECT_EQ(left.find("corvenda-MxErp.desktop"), std::string::npos) << left;
}

// The medium's runtime step over the tree's runtime list: only the missing
// packages go to apt-get, after the index update, without a question; a
// failing apt-get is reported with its status, and so is a missing list.
TEST_F(Kit, RuntimeStepInstallsTheMissingPackagesWithAptGet)
{
    const std::string src = std::getenv("MX_SOURCE_DIR") ? std::getenv("MX_SOURCE_DIR") : ".";
    const std::string listFile = src + "/scripts/runtime-packages.txt";
    const std::vector<std::string> list = setup::ReadPackageList(listFile);
    // A list read as empty would make the cases below pass with nothing to install, so a plausible
    // length is asked for first.
    ASSERT_GT(list.size(), 10u);
    // The doubled backslash leaves "\n" as two characters in the argument, which dpkg-query itself
    // turns into a line end. All names go into a single call.
    std::string query = "dpkg-query\t-W\t-f=${Package} ${Status}\\n\t--";
    for (const std::string& p : list)
        query += "\t" + p;
    const std::string update = "apt-get\tupdate\tDEBIAN_FRONTEND=noninteractive";
    // Both packages go to one apt-get call.
    const std::string install = "apt-get\tinstall\t-y\t--no-install-recommends\t--\tlibqt6gui6\tfonts-wqy-microhei"
                                "\tDEBIAN_FRONTEND=noninteractive";
    struct Case
    {
        const char* what;
        bool allInstalled;
        const char* failing;  // the apt-get command that fails with 100, or none
        int status;
        std::vector<std::string> commands;
        const char* says;
    } cases[] = {
        {"nothing missing", true, nullptr, 0, {query}, "运行库已全部安装。"},
        {"two missing", false, nullptr, 0, {query, update, install}, "安装运行库：libqt6gui6 fonts-wqy-microhei"},
        {"index update fails", false, "update", 1, {query, update}, "更新软件包索引失败（代码 100）"},
        {"install fails", false, "install", 1, {query, update, install}, "安装运行库失败（代码 100）"},
    };
    for (const Case& c : cases) {
        std::string out;
        // A package counts as missing when the answer has no line for it, so the two names are
        // simply left out.
        for (const std::string& p : list)
            if (c.allInstalled || (p != "libqt6gui6" && p != "fonts-wqy-microhei"))
                out += p + " install ok installed\n";
        Put(standins + "/dpkg-query.out", out);
        // Status files of an earlier row would make this one fail too; unlinking one that isn't
        // there does no harm.
        for (const char* step : {"update", "install"})
            ::unlink((standins + "/apt-get." + step + ".rc").c_str());
        if (c.failing)
            Put(standins + "/apt-get." + c.failing + ".rc", "100");
        said.clear();
        EXPECT_EQ(setup::InstallRuntime(tools, listFile, [&](const std::string& s) { said += s + "\n"; }), c.status)
            << c.what;
        EXPECT_EQ(Commands(), c.commands) << c.what;
        EXPECT_NE(said.find(c.says), std::string::npos) << c.what << ": " << mx::ToUtf8(said);
        // The closing message is expected only when packages were in fact installed: not after a
        // failure, and not when nothing was missing.
        EXPECT_EQ(said.find("运行库安装完成。") != std::string::npos, c.status == 0 && !c.allInstalled) << c.what;
    }
    said.clear();
    // Without a list the step ends with 1 before it asks dpkg-query anything, as the empty command
    // list below shows.
    EXPECT_EQ(setup::InstallRuntime(tools, base + "/no-list.txt", [&](const std::string& s) { said += s; }), 1);
    EXPECT_NE(said.find("安装文件中没有运行库清单"), std::string::npos);
    EXPECT_EQ(Commands(), std::vector<std::string>{});
}

TEST(SetupChecks, SystemAndRuntime)
{
    struct Case
    {
        const char* what;
        const char* text;
        bool found, accepted;
    } cases[] = {
        {"Debian 12", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\nVERSION_ID=\"12\"\n", true, true},
        {"Debian 13", "ID=debian\nVERSION_ID=\"13\"\n", true, true},
        {"a derivative", "PRETTY_NAME=\"Ubuntu 24.04 LTS\"\nID=ubuntu\nID_LIKE=debian\nVERSION_ID=\"24.04\"\n", true,
         true},
        {"Debian 11", "PRETTY_NAME=\"Debian GNU/Linux 11 (bullseye)\"\nID=debian\nVERSION_ID=\"11\"\n", true, false},
        {"another family", "PRETTY_NAME=\"Fedora Linux 40\"\nID=fedora\nID_LIKE=\"rhel centos\"\n", true, false},
        {"no file", "", false, false},
    };
    for (const Case& c : cases) {
        const setup::CCheck check = setup::CheckSystem(c.text, c.found);
        EXPECT_EQ(check.accepted, c.accepted) << c.what;
        // The message is empty exactly when the system is accepted, so a refusal without a reason
        // fails as well.
        EXPECT_EQ(check.messages.empty(), c.accepted) << c.what;
    }
    // Index 3 is the Debian 11 row, so a new row has to go after it or this number must change.
    // The message shows the PRETTY_NAME without its quotes.
    EXPECT_EQ(setup::CheckSystem(cases[3].text, true).messages,
              "您目前的操作系统是:\r\nDebian GNU/Linux 11 (bullseye)\r\n\r\n在这个操作系统下不能安装本系统!\r\n\r\n"
              "请将操作系统升级到 Debian 12 及后续版本");
    EXPECT_NE(setup::CheckSystem("", false).messages.find("未知"), std::string::npos);

    // dpkg-query's answer, packages that are a prefix of others included.
    const char* t = std::getenv("MX_TEST_TMP");
    const std::string dir = std::string(t ? t : "/tmp");
    // The answer holds three traps: libqt6gui6x must not pass for libqt6gui6, libpq5 has only its
    // settings left, and the status is 1, as dpkg-query gives when it doesn't know one of the
    // names. The lines printed must still be used.
    Put(dir + "/dpkg-query", "#!/bin/sh\nprintf 'libqt6gui6x install ok installed\\nzlib1g install ok installed\\n"
                             "libpq5 deinstall ok config-files\\n'\necho 'dpkg-query: no packages found matching "
                             "libqt6gui6' >&2\nexit 1\n",
        0755);
    setup::CTools tools;
    tools.SetPath("dpkg-query", dir + "/dpkg-query");
    // zlib1g is found in spite of the status 1, and the missing packages come back in the order
    // they were asked for.
    EXPECT_EQ(setup::MissingPackages(tools, {"zlib1g", "libpq5", "libqt6gui6"}),
              (std::vector<std::string>{"libpq5", "libqt6gui6"}));
    EXPECT_EQ(setup::MissingPackagesText({"libpq5", "libqt6gui6"}),
              "安装程序没有在您的系统中找到运行库：libpq5 libqt6gui6\r\n\r\n请在安装运行库后再次运行本安装程序!");
    const std::string src = std::getenv("MX_SOURCE_DIR") ? std::getenv("MX_SOURCE_DIR") : ".";
    const std::vector<std::string> list = setup::ReadPackageList(src + "/scripts/runtime-packages.txt");
    EXPECT_NE(std::find(list.begin(), list.end(), "libqt6widgets6"), list.end());
    // A blank or a hash in a name would mean that a comment or several words of a line had been
    // read as one package.
    for (const std::string& p : list)
        EXPECT_TRUE(p.find_first_of(" #") == std::string::npos) << p;
}

TEST(SetupTexts, QuotingOfUnitAndDesktopEntry)
{
    // systemd reads % as the start of a specifier, so a literal one is doubled: /srv/100% becomes
    // /srv/100%%. A double quote inside the quoted value gets a backslash, and the space in the
    // program's path is kept by the quotes.
    const std::string unit = gateway::ServiceUnitText("/opt/my corvenda/bin/RelayServer", "/srv/100%", "/etc/a\"b");
    EXPECT_NE(unit.find("ExecStart=\"/opt/my corvenda/bin/RelayServer\"\n"), std::string::npos) << unit;
    EXPECT_NE(unit.find("Environment=\"CORVENDA_HOME=/srv/100%%\"\n"), std::string::npos) << unit;
    EXPECT_NE(unit.find("Environment=\"CORVENDA_REGISTRY=/etc/a\\\"b\"\n"), std::string::npos) << unit;
    const setup::CProgramRow row = setup::ProgramRows()[0];
    const std::string entry = setup::DesktopEntryText(row, "/opt/my corvenda/bin/MxErp", {});
    // The path is quoted because of its space; the client test expects /opt/corvenda/bin/MxErp
    // without quotes.
    EXPECT_NE(entry.find("Exec=\"/opt/my corvenda/bin/MxErp\"\n"), std::string::npos) << entry;
    std::string host;
    int port = 0;
    setup::SplitAddress("10.0.0.5:9000", host, port);
    EXPECT_EQ(host + ":" + std::to_string(port), "10.0.0.5:9000");
    // Without a colon the port becomes 8480. The variable still holds 9000 from the call before,
    // so this also shows that the default is written and not just left alone.
    setup::SplitAddress("server", host, port);
    EXPECT_EQ(host + ":" + std::to_string(port), "server:8480");
}

}  // namespace
