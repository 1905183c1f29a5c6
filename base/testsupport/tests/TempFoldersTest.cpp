// The test folders' life: a case's temporary folder is emptied by the test
// main at the case's next run (only a folder it marked, only in the case's
// own process), and a program outside a case removes the folders it made
// when it ends (never those of the process it was forked from).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SqlTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Runs this program's main with no case, MX_TEST_TMP naming dir; its exit code.
int RunMainOn(const std::string& dir, const char* cleared)
{
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("MX_TEST_TMP", dir.c_str(), 1);
        if (cleared)
            setenv("MX_TEST_TMP_CLEARED", cleared, 1);
        else
            unsetenv("MX_TEST_TMP_CLEARED");
        execl("/proc/self/exe", "MxbaseTestSupportTest", "--gtest_filter=-*", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TestFolders, TheTestMainEmptiesOnlyACaseFolderItMarkedAndOnlyOnce)
{
    struct Row
    {
        const char* what;
        bool marked;
        bool clearedByParent;
        bool leftoverStays;
    } rows[] = {
        {"a folder the main marked on an earlier run", true, false, false},
        {"a folder no main marked (named by hand)", false, false, true},
        {"a copy of the program started by the case", true, true, true},
    };
    for (const Row& r : rows) {
        const std::string dir = dbtest::TempFolder("casefolder") + "/case";
        fs::create_directories(dir + "/home");
        if (r.marked)
            std::ofstream(dir + "/.mx-test-case").put('\n');
        std::ofstream(dir + "/home/leftover.db") << "rows of the last run";
        ASSERT_EQ(0, RunMainOn(dir, r.clearedByParent ? dir.c_str() : nullptr)) << r.what;
        EXPECT_EQ(r.leftoverStays, fs::exists(dir + "/home/leftover.db")) << r.what;
        EXPECT_TRUE(fs::exists(dir + "/.mx-test-case")) << r.what << ": the main marks the folder for the next run";
    }
}

TEST(TestFolders, AProgramOutsideACaseRemovesItsOwnFoldersWhenItEnds)
{
    int fds[2];
    ASSERT_EQ(0, pipe(fds));
    const pid_t parent = fork();
    if (parent == 0) {
        // A program outside a case (a benchmark) that forks a child.
        close(fds[0]);
        unsetenv("MX_TEST_TMP");
        const std::string own = dbtest::TempFolder("benchfolder");
        const pid_t child = fork();
        if (child == 0)
            _exit(0);  // a forked child that ends at once
        int status = 0;
        waitpid(child, &status, 0);
        // The forked child's end left the folder; a second child ends by exit().
        const pid_t second = fork();
        if (second == 0)
            std::exit(0);
        waitpid(second, &status, 0);
        const std::string line = own + (fs::exists(own) ? "\n" : " (gone after a child's exit)\n");
        if (write(fds[1], line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            _exit(2);
        std::exit(0);
    }
    close(fds[1]);
    std::string said;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        said.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(parent, waitpid(parent, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_FALSE(said.empty());
    ASSERT_EQ('\n', said.back());
    const std::string folder = said.substr(0, said.size() - 1);
    EXPECT_EQ(std::string::npos, folder.find(" (gone")) << folder;
    EXPECT_FALSE(fs::exists(folder)) << folder << " outlived the program that made it";
}

}  // namespace

namespace {

// Cases side by side link the same libraries into one shared folder: every
// one of them gets the link, whoever makes it first; a link that cannot be
// made for another reason is still an error.
TEST(TestFolders, CasesLinkingTheSameNameAtOnceAllFindTheLink)
{
    const fs::path dir = dbtest::TempFolder("links");
    const fs::path target = dir / "lib.so";
    std::ofstream(target) << "x";
    for (int round = 0; round < 50; ++round) {
        const fs::path link = dir / ("lib" + std::to_string(round) + ".so");
        // The children start together: each waits until the pipe is closed.
        int start[2];
        ASSERT_EQ(0, pipe(start));
        std::vector<pid_t> children;
        for (int i = 0; i < 8; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                close(start[1]);
                char c;
                while (read(start[0], &c, 1) > 0) {
                }
                try {
                    dbtest::LinkIfMissing(target.string(), link.string());
                } catch (...) {
                    _exit(1);
                }
                _exit(0);
            }
            children.push_back(pid);
        }
        close(start[0]);
        close(start[1]);
        for (pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(pid, waitpid(pid, &status, 0));
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        EXPECT_EQ(target, fs::read_symlink(link));
    }
    EXPECT_THROW(dbtest::LinkIfMissing(target.string(), (dir / "no-such-folder" / "lib.so").string()),
                 fs::filesystem_error);
}

}  // namespace
