// A second workstation as a process of its own: the test program started
// again on one of its disabled cases, with what the case needs in one
// environment variable.
#include <spawn.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "UiApp.h"

// Starts the running test binary again as a child on one chosen case, and finds this process's
// live children by name through /proc. SpawnTestCase's pid goes to WaitTestCase, which blocks and
// reaps the child. ChildStaysUp builds on ChildrenNamed, which only looks and reaps nothing.
extern char** environ;

namespace basetest {

pid_t SpawnTestCase(const char* lpszCase, const char* lpszEnvName, const std::string& value)
{
    // readlink writes no terminator; the zeroed buffer and the byte held back supply it.
    char exe[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return -1;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back(std::string(lpszEnvName) + "=" + value);
    // envp points into env's strings, so env must not change from here until the spawn.
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string filter = std::string("--gtest_filter=") + lpszCase;
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {exe, filter.data(), disabled.data(), nullptr};
    pid_t pid = -1;
    return posix_spawn(&pid, exe, nullptr, nullptr, argv, envp.data()) == 0 ? pid : -1;
}

bool WaitTestCase(pid_t pid)
{
    int status = 0;
    // The pid > 0 test stops a failed spawn's -1 from reaching waitpid, where it would mean any
    // child. A child ended by a signal counts as failed.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<DWORD> ChildrenNamed(const char* lpszProgram)
{
    std::vector<DWORD> out;
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        const std::string name = e.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(e.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // The name may itself hold spaces or parentheses, so it runs to the last ')': "42 (a) b) S
        // 7" gives name "a) b", state S, parent 7.
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        int ppid = 0;
        char state = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2)
            continue;
        // An exited child keeps its /proc entry as a zombie (Z) until it is waited for, so it must
        // not count as running.
        if (line.substr(open + 1, close - open - 1) == lpszProgram && ppid == static_cast<int>(::getpid()) && state != 'Z')
            out.push_back(static_cast<DWORD>(std::stoul(name)));
    }
    return out;
}

bool ChildStaysUp(const char* lpszProgram, int nMs)
{
    if (ChildrenNamed(lpszProgram).size() != 1)
        return false;
    // The wait ends early once the child is gone; a child that stays up costs the full nMs.
    mx::ui::PumpUntil([&] { return ChildrenNamed(lpszProgram).empty(); }, nMs);
    return ChildrenNamed(lpszProgram).size() == 1;
}

}  // namespace basetest
