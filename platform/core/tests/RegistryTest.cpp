// Guards against registry settings that are lost or misread: wrong Win32
// results and buffer rules, values lost when two processes write at once, and
// a store left broken by a failed write.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "MxOs.h"
#include "MxPath.h"
#include "MxRegistry.h"
#include "TestDir.h"

namespace {

// Gives each test a store in a folder of its own through CORVENDA_REGISTRY. The cached state is
// dropped after the variable is set, so that the next call turns to the new folder, and again at
// the end, so that no later test sees these keys.
class Registry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const CString dir = MakeTestDir("reg");
        ::setenv("CORVENDA_REGISTRY", mx::OsPath(dir).c_str(), 1);
        mx::ResetRegistryForTest();
    }
    void TearDown() override { mx::ResetRegistryForTest(); }

    // Opens the key if it exists already, otherwise makes it together with any missing parents.
    // The caller owns the handle. A failure is recorded without ending the test, and the handle
    // returned may then be null.
    static HKEY Create(HKEY root, const char* path)
    {
        HKEY h = nullptr;
        EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr), ERROR_SUCCESS);
        return h;
    }
    static LSTATUS SetSz(HKEY h, const char* name, const char* text)
    {
        // The size includes the terminating NUL, as REG_SZ data normally does. A null or empty
        // name addresses the key's default value.
        return RegSetValueEx(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), DWORD(std::strlen(text) + 1));
    }
    static std::string GetSz(HKEY h, const char* name)
    {
        char buf[256];
        DWORD cb = sizeof buf, type = 0;
        // Any failure reads as "<missing>", including a value longer than the 256 bytes of the
        // buffer. The last byte is dropped as the NUL, so this does not suit values stored without
        // one.
        if (RegQueryValueEx(h, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &cb) != ERROR_SUCCESS)
            return "<missing>";
        return std::string(buf, cb ? cb - 1 : 0);
    }
};

}  // namespace

TEST_F(Registry, TypedValuesRoundTripThroughTheFile)
{
    HKEY h = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\RelayServer");
    const DWORD port = 8080;
    // Holds the bytes most likely to break a text file: NUL, quote, backslash, a byte above ASCII
    // and a line feed.
    const BYTE blob[] = {0, 1, '"', '\\', 0xFF, '\n'};
    // Names and texts of the system code page, with trail bytes '\' and '"'-like bytes.
    const char* tricky = "路径\x81\x5C\"\\x\r\n";
    EXPECT_EQ(RegSetValueEx(h, "Port", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&port), 4), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(h, "Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    EXPECT_EQ(SetSz(h, "文件夹\x81\x5C", tricky), ERROR_SUCCESS);
    EXPECT_EQ(SetSz(h, nullptr, "default"), ERROR_SUCCESS);
    // Stored with 2 bytes and no NUL. The read below must return exactly 2, so the store may
    // neither add a terminator nor count one.
    EXPECT_EQ(RegSetValueEx(h, "NoNul", 0, REG_SZ, reinterpret_cast<const BYTE*>("ab"), 2), ERROR_SUCCESS);
    RegCloseKey(h);

    mx::ResetRegistryForTest();  // forget the cache: read back from the file
    // Opened in another letter case than it was created in, to show that key names match without
    // case; the query for "PORT" does the same for value names.
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "software\\CORVENDA\\relayserver", 0, KEY_READ, &h), ERROR_SUCCESS);
    DWORD v = 0, cb = 4, type = 0;
    EXPECT_EQ(RegQueryValueEx(h, "PORT", nullptr, &type, reinterpret_cast<BYTE*>(&v), &cb), ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_DWORD));
    EXPECT_EQ(v, port);
    BYTE back[16];
    cb = sizeof back;
    EXPECT_EQ(RegQueryValueEx(h, "Blob", nullptr, &type, back, &cb), ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_BINARY));
    // Compared with explicit lengths because the data begins with a NUL.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back), cb), std::string(reinterpret_cast<const char*>(blob), sizeof blob));
    EXPECT_EQ(GetSz(h, "文件夹\x81\x5C"), tricky);
    EXPECT_EQ(GetSz(h, ""), "default");
    cb = sizeof back;
    EXPECT_EQ(RegQueryValueEx(h, "NoNul", nullptr, &type, back, &cb), ERROR_SUCCESS);
    EXPECT_EQ(cb, 2u);
    RegCloseKey(h);
}

TEST_F(Registry, BufferSizesAndMissingItems)
{
    HKEY h = Create(HKEY_CURRENT_USER, "SOFTWARE\\Corvenda\\MxErp");
    SetSz(h, "Name", "中文名称");
    DWORD cb = 0, type = 0;
    // A null buffer asks for the size alone: four characters of 2 bytes plus the NUL make 9.
    EXPECT_EQ(RegQueryValueEx(h, "Name", nullptr, &type, nullptr, &cb), ERROR_SUCCESS);
    EXPECT_EQ(cb, 9u);
    char small[4];
    cb = sizeof small;
    // A buffer that is too small gives ERROR_MORE_DATA, and cb is raised from 4 to the 9 bytes
    // needed, so a caller can allocate and ask again.
    EXPECT_EQ(RegQueryValueEx(h, "Name", nullptr, &type, reinterpret_cast<BYTE*>(small), &cb), ERROR_MORE_DATA);
    EXPECT_EQ(cb, 9u);
    EXPECT_EQ(RegQueryValueEx(h, "None", nullptr, &type, nullptr, &cb), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValue(h, "None"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValue(h, "NAME"), ERROR_SUCCESS);
    EXPECT_EQ(GetSz(h, "Name"), "<missing>");
    HKEY none = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Nothing", 0, KEY_READ, &none), ERROR_FILE_NOT_FOUND);
    // A failed open leaves the handle null.
    EXPECT_EQ(none, nullptr);
    // The user store is apart from the machine store.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\MxErp", 0, KEY_READ, &none), ERROR_FILE_NOT_FOUND);
    RegCloseKey(h);
}

TEST_F(Registry, EnumeratesKeysAndValuesAndDeletesLeavesOnly)
{
    HKEY corv = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda");
    // The paths are relative to the open key. "relayServer\Deep" also creates its parent, which is
    // the one listed below, since enumeration covers direct subkeys only.
    for (const char* k : {"MxNetProduct", "relayServer\\Deep", "MxErp", "PrintModule"})
        RegCloseKey(Create(corv, k));
    std::vector<std::string> names;
    char name[64];
    for (DWORD i = 0;; ++i) {
        // The count is both input and output: each call overwrites it with the length of the name,
        // so it must be set to the full buffer size again in every round.
        DWORD cch = sizeof name;
        const LSTATUS r = RegEnumKeyEx(corv, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(r, ERROR_SUCCESS);
        EXPECT_EQ(cch, std::strlen(name));
        names.push_back(name);
    }
    // Keys come in alphabetical order, not in the order in which they were created.
    EXPECT_EQ(names, (std::vector<std::string>{"MxErp", "MxNetProduct", "PrintModule", "relayServer"}));
    // Index 1 is "MxNetProduct", which does not fit in 3 characters.
    DWORD cch = 3;
    EXPECT_EQ(RegEnumKeyEx(corv, 1, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

    HKEY erp = Create(corv, "MxErp");
    SetSz(erp, "b", "2");
    SetSz(erp, "a", "1");
    SetSz(erp, "B", "3");  // same value, other case
    std::vector<std::string> values;
    for (DWORD i = 0;; ++i) {
        DWORD cchName = sizeof name, cb = 0, type = 0;
        // A null data pointer with a size pointer fetches the name and the data size without the
        // data.
        const LSTATUS r = RegEnumValue(erp, i, name, &cchName, nullptr, &type, nullptr, &cb);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(r, ERROR_SUCCESS);
        values.push_back(std::string(name) + ":" + std::to_string(cb));
    }
    // Values come in the order in which they were first set, unlike keys. Setting "B" replaced the
    // data of "b" but kept its spelling and place. Size 2 is one character and the NUL.
    EXPECT_EQ(values, (std::vector<std::string>{"b:2", "a:2"}));
    EXPECT_EQ(GetSz(erp, "b"), "3");

    // A key that has subkeys cannot be deleted, so "Deep" has to go first. The name again matches
    // without case.
    EXPECT_EQ(RegDeleteKey(corv, "RelayServer"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(corv, "RelayServer\\Deep"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(corv, "RelayServer"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(corv, "RelayServer"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(corv, "MxErp"), ERROR_SUCCESS);
    // The handle erp is still open although its key is gone; a write through it must fail and not
    // bring the key back.
    EXPECT_EQ(SetSz(erp, "c", "x"), ERROR_KEY_DELETED);
    RegCloseKey(erp);
    RegCloseKey(corv);
    // A second close must be recognized as invalid, so closed handles have to be forgotten.
    EXPECT_EQ(RegCloseKey(corv), ERROR_INVALID_HANDLE);
}

TEST_F(Registry, ClassesRootIsTheMachineClassesKey)
{
    // Created under HKEY_CLASSES_ROOT and then opened under the machine root, in Software\Classes:
    // both paths must lead to one key.
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "MxGrid.Grid\\CLSID"));
    HKEY h = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Classes\\MxGrid.Grid\\CLSID", 0, KEY_READ, &h), ERROR_SUCCESS);
    RegCloseKey(h);
}

TEST_F(Registry, ChangesOfAnotherProcessAreSeen)
{
    HKEY h = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\MxErp");
    SetSz(h, "Server", "old");
    // This read matters: it fills the cache, which the parent must then notice to be out of date.
    EXPECT_EQ(GetSz(h, "Server"), "old");  // now cached
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child inherits the open handle and the cache. It leaves with _exit so that it neither
    // runs the remaining tests nor flushes output buffers copied from the parent.
    if (pid == 0)
        ::_exit(SetSz(h, "Server", "new") == ERROR_SUCCESS ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Reads through the same handle without a reset, so the change has to be noticed on an
    // ordinary query.
    EXPECT_EQ(GetSz(h, "Server"), "new");
    RegCloseKey(h);
}

// Four processes add 25 values each to one key, under names that do not collide. A writer that
// saved its own cached copy without first taking in the others' changes would drop some of the 100
// values.
TEST_F(Registry, ConcurrentWritersLoseNothing)
{
    HKEY h = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\Load");
    constexpr int kWriters = 4, kEach = 25;
    std::vector<pid_t> pids;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int bad = 0;
            for (int i = 0; i < kEach; ++i) {
                const std::string name = "w" + std::to_string(w) + "_" + std::to_string(i);
                // Counts failures instead of using EXPECT, since a test failure recorded in a
                // child would not reach the parent; the exit code carries the result.
                bad += SetSz(h, name.c_str(), name.c_str()) != ERROR_SUCCESS;
            }
            ::_exit(bad ? 1 : 0);
        }
        pids.push_back(pid);
    }
    // All writers must have ended before the values are read, otherwise one could be missing
    // merely because it was not written yet.
    for (pid_t pid : pids) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kEach; ++i) {
            const std::string name = "w" + std::to_string(w) + "_" + std::to_string(i);
            EXPECT_EQ(GetSz(h, name.c_str()), name);
        }
    RegCloseKey(h);
}

namespace {
// Stands in for write. More than 8 bytes are written by half, so a damaged file really lies on the
// disk; shorter data is not written at all. ENOSPC is what the test expects to see as
// ERROR_DISK_FULL.
ssize_t HalfWrite(int fd, const void* p, size_t n)
{
    // Writes a part, then fails: a torn write.
    if (n > 8) {
        const ssize_t w = ::write(fd, p, n / 2);
        (void)w;
    }
    errno = ENOSPC;
    return -1;
}
// Stands in for rename: the new contents are complete, but they cannot take the place of the old
// file. EIO is expected to come out as ERROR_CANTWRITE.
int FailRename(const char*, const char*)
{
    errno = EIO;
    return -1;
}
}  // namespace

TEST_F(Registry, FailedWritesNeverBreakTheStore)
{
    HKEY h = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\MxErp");
    ASSERT_EQ(SetSz(h, "Keep", "kept"), ERROR_SUCCESS);
    std::string before;
    // The exact bytes of the machine store before any fault, compared again after each one.
    ASSERT_TRUE(mx::ReadWholeFile(mx::RegistryStorePath(true), before));

    struct Fault
    {
        const char* what;
        // The position in the initializer picks the replaced call: the third entry is write and
        // the sixth is rename. A new member placed before them in OsTable would shift both.
        mx::OsTable table;
        LSTATUS expected;
    } faults[] = {
        {"torn write", {nullptr, nullptr, HalfWrite}, ERROR_DISK_FULL},
        {"failed rename", {nullptr, nullptr, nullptr, nullptr, nullptr, FailRename}, ERROR_CANTWRITE},
    };
    for (const Fault& f : faults) {
        // The fault stays active for just the two registry calls. The saved table is put back
        // before the store is read, so the checks run with the ordinary functions again.
        const mx::OsTable saved = mx::SetOsTable(&f.table);
        EXPECT_EQ(SetSz(h, "Lost", "value"), f.expected) << f.what;
        // Deleting a value also rewrites the store, so it must fail in the same way and leave the
        // value in place.
        EXPECT_EQ(RegDeleteValue(h, "Keep"), f.expected) << f.what;
        mx::SetOsTable(&saved);
        std::string after;
        ASSERT_TRUE(mx::ReadWholeFile(mx::RegistryStorePath(true), after));
        EXPECT_EQ(after, before) << f.what;
        // Neither the cache nor the file took the failed change.
        EXPECT_EQ(GetSz(h, "Lost"), "<missing>") << f.what;
        EXPECT_EQ(GetSz(h, "Keep"), "kept") << f.what;
    }
    RegCloseKey(h);
}

namespace {

// The machine file in a system folder of the test's own, a user who cannot
// write it, and that user's overlay beside the user store.
class RegistryOverlay : public Registry
{
protected:
    // Replaces the base SetUp instead of calling it: CORVENDA_REGISTRY has to be unset here, as it
    // would take precedence over the system folder. The machine file is filled while marked
    // writable, its bytes are kept, and then it is marked as not writable, which is the state in
    // which the tests start.
    void SetUp() override
    {
        ::unsetenv("CORVENDA_REGISTRY");
        // An installed program: its program folder outside the build tree.
        m_installed = mx::OsPath(MakeTestDir("opt")) + "/bin";
        ASSERT_EQ(::mkdir(m_installed.c_str(), 0755), 0);
        mx::SetProgramFolderForTest(m_installed);
        m_system = mx::OsPath(MakeTestDir("etc"));
        m_home = mx::OsPath(MakeTestDir("xdg"));
        ::setenv("XDG_CONFIG_HOME", m_home.c_str(), 1);
        // The administrator's machine file, written while it was writable.
        mx::SetSystemRegistryForTest(m_system, 1);
        ASSERT_TRUE(mx::WriteFileAtomic(m_system + "/machine.reg", "", 0644));
        HKEY k = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\Vesk2006");
        ASSERT_EQ(SetSz(k, "DBPORT", "8480"), ERROR_SUCCESS);
        ASSERT_EQ(SetSz(k, "DBSERVER", "machine"), ERROR_SUCCESS);
        RegCloseKey(k);
        ASSERT_TRUE(mx::ReadWholeFile(m_system + "/machine.reg", m_machineText));
        // The second argument tells whether the machine file counts as writable: 1 yes, 0 no. The
        // test sets it directly, so the result does not depend on the user who runs the tests.
        mx::SetSystemRegistryForTest(m_system, 0);
    }
    void TearDown() override
    {
        // These overrides belong to the process and not to the fixture, so they would otherwise
        // carry over into later tests.
        mx::SetProgramFolderForTest("");
        mx::SetSystemRegistryForTest("", -1);
    }
    std::string m_installed, m_system, m_home, m_machineText;
};

TEST_F(RegistryOverlay, MachineValuesSeenWritesGoToTheOverlayDeletesRefused)
{
    EXPECT_EQ(mx::RegistryStorePath(true), m_system + "/machine.reg");
    EXPECT_EQ(mx::RegistryOverlayPath(), m_home + "/corvenda/machine.reg");
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\Vesk2006", 0, KEY_READ, &k), ERROR_SUCCESS);
    EXPECT_EQ(GetSz(k, "DBPORT"), "8480");

    // A new value and a changed one land in the overlay and read over the file.
    EXPECT_EQ(SetSz(k, "DBSERVER", "mine"), ERROR_SUCCESS);
    EXPECT_EQ(SetSz(k, "PROXYPORT", "3128"), ERROR_SUCCESS);
    EXPECT_EQ(GetSz(k, "DBSERVER"), "mine");
    EXPECT_EQ(GetSz(k, "PROXYPORT"), "3128");
    EXPECT_EQ(GetSz(k, "DBPORT"), "8480");
    HKEY own = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\Own");
    EXPECT_EQ(SetSz(own, "x", "1"), ERROR_SUCCESS);

    // Values and keys the machine file holds cannot be taken away; the
    // overlay's own can.
    struct Refusal
    {
        const char* what;
        LSTATUS got;
    } refusals[] = {
        {"value only the file holds", RegDeleteValue(k, "DBPORT")},
        {"value both hold", RegDeleteValue(k, "DBSERVER")},
        {"key of the file", RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\Vesk2006")},
    };
    for (const Refusal& r : refusals)
        EXPECT_EQ(r.got, ERROR_ACCESS_DENIED) << r.what;
    EXPECT_EQ(GetSz(k, "DBPORT"), "8480");
    EXPECT_EQ(RegDeleteValue(k, "PROXYPORT"), ERROR_SUCCESS);
    EXPECT_EQ(GetSz(k, "PROXYPORT"), "<missing>");
    // The value is deleted first and the key afterwards; both exist in the overlay alone, so
    // neither is refused.
    EXPECT_EQ(RegDeleteValue(own, "x"), ERROR_SUCCESS);
    RegCloseKey(own);
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\Own"), ERROR_SUCCESS);
    RegCloseKey(k);

    // The machine file is as the administrator left it; the overlay holds
    // only what differs, 0600.
    std::string text, overlay;
    ASSERT_TRUE(mx::ReadWholeFile(m_system + "/machine.reg", text));
    EXPECT_EQ(text, m_machineText);
    ASSERT_TRUE(mx::ReadWholeFile(mx::RegistryOverlayPath(), overlay));
    EXPECT_NE(overlay.find("\"DBSERVER\"=sz:\"mine\""), std::string::npos) << overlay;
    // DBPORT was read but not changed, so it must not be copied into the overlay. A copy would
    // hide later changes made in the machine file.
    EXPECT_EQ(overlay.find("DBPORT"), std::string::npos) << overlay;
    struct stat st
    {};
    ASSERT_EQ(::stat(mx::RegistryOverlayPath().c_str(), &st), 0);
    // The mask removes the file type bits from the mode and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Another process of the user reads the same merged view; an
    // administrator's later change of the file shows where no overlay value
    // hides it.
    mx::SetSystemRegistryForTest(m_system, 1);
    // Where the machine file can be written there is no overlay, which shows as an empty path, and
    // writes go straight into the file.
    EXPECT_EQ(mx::RegistryOverlayPath(), "");
    k = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\Vesk2006");
    EXPECT_EQ(SetSz(k, "DBPORT", "9000"), ERROR_SUCCESS);
    EXPECT_EQ(SetSz(k, "DBSERVER", "changed"), ERROR_SUCCESS);
    RegCloseKey(k);
    mx::SetSystemRegistryForTest(m_system, 0);
    k = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\Vesk2006");
    // The overlay has no DBPORT, so the new 9000 shows through. It does hold DBSERVER, so "mine"
    // still hides "changed".
    EXPECT_EQ(GetSz(k, "DBPORT"), "9000");
    EXPECT_EQ(GetSz(k, "DBSERVER"), "mine");
    RegCloseKey(k);
}

// The machine file of an installation planted in the test's machine
// location: a program with a registry of its own ($CORVENDA_REGISTRY, as
// scripts/run.sh and the tests set it) and a program of a build tree never
// read it, writable or not, and never write it.
TEST_F(RegistryOverlay, AProgramWithItsOwnRegistryOrOfABuildTreeIgnoresTheMachineFile)
{
    const std::string own = mx::OsPath(MakeTestDir("own"));
    ::setenv("CORVENDA_REGISTRY", own.c_str(), 1);
    // Both modes are tried because the program's own registry must win whether or not the machine
    // file could be written.
    for (const int writable : {0, 1}) {
        SCOPED_TRACE(writable);
        mx::SetSystemRegistryForTest(m_system, writable);
        EXPECT_EQ(mx::RegistryStorePath(true), own + "/machine.reg");
        EXPECT_EQ(mx::RegistryOverlayPath(), "");
        EXPECT_EQ(mx::RegistryStorePath(false), own + "/user.reg");
        HKEY k = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\Vesk2006");
        EXPECT_EQ(GetSz(k, "DBPORT"), "<missing>") << "the installation's server is not this program's";
        // The first round, with 0, finds nothing and then stores "mine" in the program's own
        // registry; the second round, with 1, reads that value back. The order of the two modes
        // therefore matters.
        EXPECT_EQ(GetSz(k, "DBSERVER"), writable ? "mine" : "<missing>");
        EXPECT_EQ(SetSz(k, "DBSERVER", "mine"), ERROR_SUCCESS);
        RegCloseKey(k);
        std::string text;
        ASSERT_TRUE(mx::ReadWholeFile(m_system + "/machine.reg", text));
        EXPECT_EQ(text, m_machineText) << "the machine file stays as the installation wrote it";
    }
    ::unsetenv("CORVENDA_REGISTRY");

    // The same program in a build tree: CMakeCache.txt in its installation
    // folder; its stores lie in the user's configuration folder.
    const std::string build = mx::OsPath(MakeTestDir("build"));
    // The marker lies in the parent of the program folder, and its name is what makes the folder a
    // build tree; the bin folder is then set as the program folder.
    ASSERT_TRUE(mx::WriteFileAtomic(build + "/CMakeCache.txt", "# CMake\n", 0644));
    ASSERT_EQ(::mkdir((build + "/bin").c_str(), 0755), 0);
    mx::SetProgramFolderForTest(build + "/bin");
    mx::SetSystemRegistryForTest(m_system, 0);
    // The machine store now lies in the user's configuration folder as a full store and not as an
    // overlay, so the overlay path is empty and DBPORT is missing.
    EXPECT_EQ(mx::RegistryStorePath(true), m_home + "/corvenda/machine.reg");
    EXPECT_EQ(mx::RegistryOverlayPath(), "");
    HKEY k = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\Vesk2006");
    EXPECT_EQ(GetSz(k, "DBPORT"), "<missing>");
    RegCloseKey(k);
    // Installed (no build folder above it), it reads the machine file again.
    mx::SetProgramFolderForTest(m_installed);
    // Going back to the installed folder must bring the machine file into view again, so the
    // choice of store may not stick from the build tree.
    mx::SetSystemRegistryForTest(m_system, 0);
    EXPECT_EQ(mx::RegistryStorePath(true), m_system + "/machine.reg");
    k = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\Vesk2006");
    EXPECT_EQ(GetSz(k, "DBPORT"), "8480");
    RegCloseKey(k);
}

TEST_F(RegistryOverlay, WithoutTheFileTheStoreIsMadeWhereItCanBe)
{
    ::unlink((m_system + "/machine.reg").c_str());
    // With the file gone and its folder not writable there is nothing to lay an overlay over, so
    // the user's folder holds the machine store itself. Once the system folder is writable, the
    // store belongs there even though the file does not exist yet.
    mx::SetSystemRegistryForTest(m_system, 0);
    EXPECT_EQ(mx::RegistryStorePath(true), m_home + "/corvenda/machine.reg");
    EXPECT_EQ(mx::RegistryOverlayPath(), "");
    mx::SetSystemRegistryForTest(m_system, 1);
    EXPECT_EQ(mx::RegistryStorePath(true), m_system + "/machine.reg");
    // A folder named by UseRegistryFolder holds both stores, no overlay.
    mx::UseRegistryFolder(m_home + "/other");
    EXPECT_EQ(mx::RegistryStorePath(true), m_home + "/other/machine.reg");
    EXPECT_EQ(mx::RegistryStorePath(false), m_home + "/other/user.reg");
    // The empty name ends the override, which would otherwise decide the store for later tests.
    mx::UseRegistryFolder("");
}

}  // namespace
