// The kit's test fixture: a throw-away root with a running systemd's
// folder, a small payload (a few programs, a form, the font alias), and
// every outside tool pointed at a recording stand-in; shared by the kit's
// and the uninstaller's tests.
#pragma once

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

#include "MxCodePage.h"
#include "MxOs.h"
#include "MxRegistry.h"
#include "SetupKit.h"

namespace kittest {

inline std::string Read(const std::string& path)
{
    std::string s;
    mx::ReadWholeFile(path, s);
    return s;
}

// ASSERT_TRUE needs a void function and returns from Put alone, so the calling test runs on after
// a failed write. The chmod afterwards sets the exact mode, whatever umask the test run has.
inline void Put(const std::string& path, const std::string& text, mode_t mode = 0644)
{
    ASSERT_TRUE(mx::WriteFileAtomic(path, text, mode)) << path;
    ::chmod(path.c_str(), mode);
}

// lstat looks at the entry itself, so a link whose target is gone still counts as existing.
inline bool Exists(const std::string& path)
{
    struct stat st
    {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The mask 07777 keeps the setuid, setgid and sticky bits, so a setgid folder reads as 02770 and
// not as 0770. A path that can't be looked up gives 0, which matches none of the modes the tests
// expect.
inline unsigned ModeOf(const std::string& path)
{
    struct stat st
    {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
}

// The files under root that every user may read (the file and each folder
// on its way from root readable, the folders passable by others) and that
// hold one of the texts.
inline std::vector<std::string> WorldReadableHolding(const std::string& root, const std::vector<std::string>& texts)
{
    std::vector<std::string> out;
    std::vector<std::string> folders = {root};
    // The folders still to be read wait on a stack instead of in recursive calls. Root goes in
    // without a look at its own mode.
    while (!folders.empty()) {
        const std::string dir = folders.back();
        folders.pop_back();
        // With an error code the iterator does not throw: a folder that can't be opened yields no
        // entries and the walk goes on.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
            struct stat st
            {};
            const std::string path = e.path().string();
            // lstat does not follow links, so the walk can't leave root or run in circles; a link
            // is dropped by the regular-file test below.
            if (::lstat(path.c_str(), &st) != 0 || !(st.st_mode & S_IROTH))
                continue;
            if (S_ISDIR(st.st_mode)) {
                if (st.st_mode & S_IXOTH)
                    folders.push_back(path);
                continue;
            }
            if (!S_ISREG(st.st_mode))
                continue;
            const std::string bytes = Read(path);
            // An empty text would be found in every file and is skipped. A file that holds two of
            // the texts is listed twice.
            for (const std::string& t : texts)
                if (!t.empty() && bytes.find(t) != std::string::npos)
                    out.push_back(path.substr(root.size()));
        }
    }
    return out;
}

// Every command a stand-in received: its name and arguments, tab-separated,
// with DEBIAN_FRONTEND when it was set. It prints <name>.out and ends with
// the status in <name>.<first argument>.rc or <name>.rc.
inline const char* const kStandIn = R"SH(#!/bin/sh
name=$(basename "$0")
dir=$(dirname "$0")
{ printf '%s' "$name"; for a in "$@"; do printf '\t%s' "$a"; done
  [ -n "$DEBIAN_FRONTEND" ] && printf '\tDEBIAN_FRONTEND=%s' "$DEBIAN_FRONTEND"; printf '\n'; } >>"$dir/log"
[ -f "$dir/$name.$1.sleep" ] && sleep "$(cat "$dir/$name.$1.sleep")"
[ -f "$dir/$name.$1.rc" ] && exit "$(cat "$dir/$name.$1.rc")"
[ -f "$dir/$name.out" ] && cat "$dir/$name.out"
[ -f "$dir/$name.rc" ] && exit "$(cat "$dir/$name.rc")"
exit 0
)SH";

// The tests of this class share one folder, kit, under MX_TEST_TMP or /tmp, so two runs at once
// need different values of that variable. Nothing is removed after a test; the tree stays for
// inspection until the next SetUp.
class Kit : public ::testing::Test
{
protected:
    // One row as pg_lsclusters prints it without a header: version, cluster, port, status, owner,
    // data folder, log. Tests vary the port and the status.
    static constexpr const char* kCluster =
        "15 main 5432 online postgres /var/lib/postgresql/15/main /var/log/postgresql/postgresql-15-main.log\n";
    static constexpr const char* kPgConf = "/etc/postgresql/15/main";
    // PostgreSQL takes the first line that matches a connection, so the place of an added rule in
    // this file matters as much as its text.
    static constexpr const char* kHba = "# comment\nlocal   all             postgres                                peer\n"
                                        "local   all             all                                     peer\n";

    void SetUp() override
    {
        const char* t = std::getenv("MX_TEST_TMP");
        base = std::string(t ? t : "/tmp") + "/kit";
        // remove_all deletes a link without following it. That matters because one test links the
        // machine's own systemd folder into root.
        std::filesystem::remove_all(base);
        root = base + "/root";
        payload = base + "/payload";
        standins = base + "/tools";
        // The folder /run/systemd/system is the sign of a running systemd; tests remove it to play
        // a machine without one.
        for (const std::string& d : {root + "/run/systemd/system", payload + "/bin", payload + "/TablF",
                                     payload + "/resources/setup", standins, root + "/usr/lib/systemd"})
            ASSERT_TRUE(MakeDirs(d)) << d;
        for (const char* p : {"MxErp", "MxSetIp", "RelayServer", "RelayManager", "MxUninst"})
            Put(payload + "/bin/" + p, "#!/bin/sh\nexit 0\n", 0755);
        // A file in bin without the execute bits shows whether an installation keeps the payload's
        // modes.
        Put(payload + "/bin/libPlatformCore.so", "library", 0644);
        Put(payload + "/TablF/MkJzPz.tbl", "form", 0644);
        const std::string src = std::getenv("MX_SOURCE_DIR") ? std::getenv("MX_SOURCE_DIR") : ".";
        Put(payload + "/resources/setup/60-corvenda-faces.conf", Read(src + "/scripts/fonts/60-corvenda-faces.conf"));
        Put(standins + "/standin", kStandIn, 0755);
        // One script serves for each tool: run through its link, it takes its name from $0 and
        // finds the log and its answer files in the link's folder. A status file for the first
        // argument ends it before <name>.out is printed, the general one after.
        for (const std::string& name : tools.Names()) {
            ::symlink((standins + "/standin").c_str(), (standins + "/" + name).c_str());
            tools.SetPath(name, standins + "/" + name);
        }
        // Status 2 is getent's answer for a name it can't find. As the file names no first
        // argument, it holds for passwd and group alike.
        Put(standins + "/getent.rc", "2");  // no service user yet
        // The machine's cluster on the local socket, with Debian's first rule.
        Put(standins + "/pg_lsclusters.out", kCluster);
        ASSERT_TRUE(MakeDirs(root + kPgConf));
        Put(root + kPgConf + "/pg_hba.conf", kHba, 0640);
        Put(root + kPgConf + "/pg_ident.conf", "# MAPNAME SYSTEM-USERNAME PG-USERNAME\n", 0640);
        ::unsetenv("DEBIAN_FRONTEND");
    }

    // Makes each parent in turn, like mkdir -p: "/a/b" gives "/a" at the second slash, then "/a/b"
    // at the end. Starting at 1 passes over the leading slash, and EEXIST lets the call be
    // repeated.
    static bool MakeDirs(const std::string& d)
    {
        for (size_t i = 1; i <= d.size(); ++i)
            if ((i == d.size() || d[i] == '/') && ::mkdir(d.substr(0, i).c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        return true;
    }

    setup::COptions Options(bool server, bool client)
    {
        setup::COptions o;
        o.server = server;
        o.client = client;
        o.root = root;
        o.payload = payload;
        o.admin = "alice";
        o.product = "Vesk2006";
        o.productName = "Vesk(企业网络版)";
        return o;
    }

    // Each call builds a new kit, as a separate run of the program would, so what one run knows of
    // an earlier one comes from the files under root. The tools and the collected messages carry
    // over.
    setup::CReport Install(const setup::COptions& o)
    {
        setup::CKit kit(o, tools);
        kit.say = [&](const std::string& s) { said += s + "\n"; };
        return kit.Install();
    }
    setup::CReport Uninstall(bool purge)
    {
        setup::COptions o = Options(false, false);
        o.purge = purge;
        setup::CKit kit(o, tools);
        kit.say = [&](const std::string& s) { said += s + "\n"; };
        return kit.Uninstall();
    }

    // The commands the stand-ins received, one a line; the log starts anew.
    std::vector<std::string> Commands()
    {
        std::vector<std::string> out;
        std::istringstream in(Read(standins + "/log"));
        std::string line;
        while (std::getline(in, line)) {
            const std::string prefix = standins + "/";
            size_t at;
            while ((at = line.find(prefix)) != std::string::npos)
                line.erase(at, prefix.size());
            out.push_back(line);
        }
        ::unlink((standins + "/log").c_str());
        return out;
    }

    // The registry folder is a setting that outlasts the call, so it is set anew before returning.
    // "<missing>" stands for a missing key as well as a missing value, and can be told from a
    // value that is empty.
    std::string Value(const std::string& storeFolder, const char* key, const char* name)
    {
        mx::UseRegistryFolder(storeFolder);
        HKEY h = nullptr;
        std::string v = "<missing>";
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &h) == ERROR_SUCCESS) {
            // The buffer is zeroed and one byte is held back from the size, so the text is
            // terminated even when the value fills the rest.
            char buf[512] = {};
            DWORD size = sizeof buf - 1, type = 0;
            if (RegQueryValueEx(h, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) == ERROR_SUCCESS)
                v = buf;
            RegCloseKey(h);
        }
        mx::UseRegistryFolder("");
        return v;
    }

    std::string base, root, payload, standins, said;
    // Shared by the kits of one test, so Runs() holds the commands of its installations and
    // uninstallations together.
    setup::CTools tools;
};

}  // namespace kittest
