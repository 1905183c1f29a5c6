// Guards against a named lock that a dead process blocks for good, a
// single-instance check that sees a program long gone, and shared memory
// that is not shared.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "MxError.h"
#include "MxSharedLock.h"
#include "MxSharedMemory.h"

namespace {

// Exercises named mutexes and shared memory between real processes: a test makes a named object,
// forks a child that opens, holds or writes it, and judges the outcome in the parent once waitpid
// has reaped the child. Children leave through _exit or SIGKILL, so they never run on into the
// test framework's ending. UniqueName is called before the fork so both sides use one string; its
// process id keeps concurrent runs apart. GetLastError is read straight after the call it belongs
// to, because later calls may replace it.
std::string UniqueName(const char* tag)
{
    return std::string("Global\\MxCoreTest/") + tag + "." + std::to_string(::getpid()) + "中";
}

}  // namespace

TEST(SharedLock, AProcessThatDiesHoldingTheLockDoesNotBlockOthers)
{
    const std::string name = UniqueName("dead");
    HANDLE mine = CreateMutex(nullptr, FALSE, name.c_str());
    ASSERT_NE(mine, nullptr);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The lock is opened by name instead of through the inherited handle, so the test covers
        // the named object itself.
        HANDLE h = OpenMutex(SYNCHRONIZE, FALSE, name.c_str());
        if (!h || WaitForSingleObject(h, INFINITE) != WAIT_OBJECT_0)
            ::_exit(1);
        const char c = 'L';
        if (::write(ready[1], &c, 1) != 1)
            ::_exit(2);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    // The parent's write end is closed by now, so a child that exits early makes read return 0 and
    // the test fails instead of hanging.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);  // the child holds the lock now
    ::close(ready[0]);
    EXPECT_EQ(WaitForSingleObject(mine, 0), DWORD(WAIT_TIMEOUT));
    EXPECT_EQ(WaitForSingleObject(mine, 20), DWORD(WAIT_TIMEOUT));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The child is already reaped, so only its death can have freed the lock. WAIT_ABANDONED still
    // gives ownership, which is why the release below must succeed.
    EXPECT_EQ(WaitForSingleObject(mine, INFINITE), DWORD(WAIT_ABANDONED));
    EXPECT_TRUE(ReleaseMutex(mine));
    // Whole again: ordinary waits succeed.
    EXPECT_EQ(WaitForSingleObject(mine, 0), DWORD(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(mine, 0), DWORD(WAIT_OBJECT_0));  // recursive, like Windows
    EXPECT_TRUE(ReleaseMutex(mine));
    EXPECT_TRUE(ReleaseMutex(mine));
    // Two waits took the lock twice and two releases gave it back, so a third has nothing to
    // release.
    EXPECT_FALSE(ReleaseMutex(mine));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_OWNER));
    CloseHandle(mine);
}

TEST(SharedLock, AlreadyExistsOnlyWhileAHolderLives)
{
    const std::string name = UniqueName("single");
    HANDLE first = CreateMutex(nullptr, TRUE, name.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    // Asks for ownership too, but must only get a handle to the existing mutex; otherwise the
    // count would be 2 and the second release below would succeed.
    HANDLE second = CreateMutex(nullptr, TRUE, name.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(ReleaseMutex(first));
    EXPECT_FALSE(ReleaseMutex(first));  // bInitialOwner was ignored for the existing one
    CloseHandle(second);
    CloseHandle(first);
    // Closing the last handle removes the name.
    EXPECT_EQ(OpenMutex(SYNCHRONIZE, FALSE, name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));

    // A holder that was killed leaves no "already exists" behind.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        CreateMutex(nullptr, FALSE, name.c_str());
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    HANDLE again = CreateMutex(nullptr, FALSE, name.c_str());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    CloseHandle(again);
}

TEST(SharedMemory, ProcessesSeeTheSameBytes)
{
    const std::string name = UniqueName("map");
    HANDLE map = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, name.c_str());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    char* view = static_cast<char*>(MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    // The last of the 4096 bytes is readable and zero, so length 0 mapped the whole block and new
    // memory starts cleared.
    EXPECT_EQ(view[4095], 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        mx::CSharedMemory m;
        if (!m.Open(name) || m.Size() != 4096 || !m.Existed())
            ::_exit(1);
        std::strcpy(static_cast<char*>(m.Data()), "来自子进程");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_STREQ(view, "来自子进程");
    // 4000 + 200 = 4200, past the 4096 bytes of the block.
    EXPECT_EQ(MapViewOfFile(map, FILE_MAP_READ, 0, 4000, 200), nullptr);  // beyond the block

    // The view keeps the block after the handle is closed.
    CloseHandle(map);
    HANDLE reopened = OpenFileMapping(FILE_MAP_READ, FALSE, name.c_str());
    ASSERT_NE(reopened, nullptr);
    CloseHandle(reopened);
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_FALSE(UnmapViewOfFile(view));
    // The view was the last user of the block, so its name goes with it.
    EXPECT_EQ(OpenFileMapping(FILE_MAP_READ, FALSE, name.c_str()), nullptr);
    EXPECT_EQ(CreateFileMapping(reinterpret_cast<HANDLE>(8), nullptr, PAGE_READWRITE, 0, 16, nullptr), nullptr);
}

TEST(SharedMemory, NamesAreMadeSafeForShm)
{
    const std::string a = mx::SharedObjectName("map", "a/b\\c");
    // The search starts at 1 because a shared memory name begins with a slash and may hold no
    // other.
    EXPECT_EQ(a.find('/', 1), std::string::npos);
    EXPECT_NE(mx::SharedObjectName("map", "Name"), mx::SharedObjectName("map", "name"));  // names keep their case
    EXPECT_EQ(mx::SharedObjectName("map", "Global\\X"), mx::SharedObjectName("map", "X"));
    EXPECT_LE(mx::SharedObjectName("map", std::string(400, 'x')).size(), 255u);
    // Both names exceed the limit and differ only in length, so simply cutting them would make
    // them collide.
    EXPECT_NE(mx::SharedObjectName("map", std::string(400, 'x')), mx::SharedObjectName("map", std::string(401, 'x')));
}
