// Guards against the calculator command starting the wrong program, a second
// copy while the first still runs, or anything at all when no calculator is
// installed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "MxPath.h"
#include "MxProcess.h"
#include "TestDir.h"

namespace {

// A stand-in calculator: appends its name to the log and runs until killed.
void PutCalculator(const CString& folder, const char* name, const std::string& log, bool runnable = true)
{
    const CString file = mx::JoinPath(folder, name);
    PutFile(file, "#!/bin/sh\necho " + std::string(name) + " >> '" + log + "'\nexec sleep 60\n");
    ::chmod(mx::OsPath(file).c_str(), runnable ? 0755 : 0644);
}

// The log once it holds n lines (the started script writes it soon after),
// two minutes at most.
std::string WaitForLog(const CString& log, size_t lines)
{
    std::string text;
    for (int i = 0; i < 12000; ++i) {
        text = GetFile(log);
        if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return text;
}

// The running children of this process. A program started is a child by the
// time its start returns, so a second calculator would be counted at once.
std::vector<DWORD> CalculatorChildren()
{
    std::vector<DWORD> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit))
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        const size_t close = line.rfind(')');
        if (close == std::string::npos || close + 4 >= line.size())
            continue;
        const char state = line[close + 2];
        const long ppid = std::atol(line.c_str() + close + 4);
        if (ppid == ::getpid() && state != 'Z' && state != 'X')
            out.push_back(static_cast<DWORD>(std::stoul(name)));
    }
    return out;
}

void Stop(DWORD pid)
{
    ASSERT_TRUE(mx::SignalProcess(pid, SIGKILL));
    for (int i = 0; i < 12000 && mx::IsProcessAlive(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(mx::IsProcessAlive(pid));
}

TEST(DesktopCalculator, NamesAreTriedInOrderThroughEveryFolder)
{
    const CString a = MakeTestDir("calc_a"), b = MakeTestDir("calc_b");
    const std::string log = mx::OsPath(mx::JoinPath(a, "log"));
    const std::string path = mx::OsPath(a) + "::" + mx::OsPath(b);
    // kcalc in the first folder, gnome-calculator only in the second, and a
    // gnome-calculator that cannot run in the first.
    PutCalculator(a, "kcalc", log);
    PutCalculator(b, "gnome-calculator", log);
    PutCalculator(a, "gnome-calculator", log, false);
    EXPECT_EQ(mx::OsPath(mx::JoinPath(b, "gnome-calculator")), mx::FindOnSearchPath(mx::DesktopCalculators(), path));
    EXPECT_EQ(mx::OsPath(mx::JoinPath(a, "kcalc")), mx::FindOnSearchPath(mx::DesktopCalculators(), mx::OsPath(a)));
    EXPECT_EQ("", mx::FindOnSearchPath(mx::DesktopCalculators(), ""));
    EXPECT_EQ("", mx::FindOnSearchPath({"../kcalc"}, mx::OsPath(b)));
}

TEST(DesktopCalculator, StartsOneAtATimeAndNothingWhenNoneIsFound)
{
    const CString empty = MakeTestDir("calc_none"), dir = MakeTestDir("calc_one");
    const CString log = mx::JoinPath(dir, "log");
    ::unlink(mx::OsPath(log).c_str());  // a repeated run's folder is the same one
    DWORD pid = 0;
    EXPECT_EQ(mx::ECalculatorRun::NotFound, mx::RunDesktopCalculator(mx::OsPath(empty), &pid));
    EXPECT_EQ(0u, pid);

    PutCalculator(dir, "galculator", mx::OsPath(log));
    PutCalculator(dir, "kcalc", mx::OsPath(log));
    ASSERT_EQ(mx::ECalculatorRun::Started, mx::RunDesktopCalculator(mx::OsPath(dir), &pid));
    ASSERT_NE(0u, pid);
    EXPECT_EQ("kcalc\n", WaitForLog(log, 1));

    // While it runs a second request starts nothing, even where another
    // calculator would be found.
    DWORD again = 0;
    EXPECT_EQ(mx::ECalculatorRun::StillRunning, mx::RunDesktopCalculator(mx::OsPath(dir), &again));
    EXPECT_EQ(pid, again);
    EXPECT_EQ(std::vector<DWORD>{pid}, CalculatorChildren());
    EXPECT_EQ("kcalc\n", GetFile(log));

    // Once it has ended the next request starts a new one.
    ASSERT_NO_FATAL_FAILURE(Stop(pid));
    EXPECT_EQ(mx::ECalculatorRun::NotFound, mx::RunDesktopCalculator(mx::OsPath(empty), &again));
    ASSERT_EQ(mx::ECalculatorRun::Started, mx::RunDesktopCalculator(mx::OsPath(dir), &again));
    EXPECT_NE(pid, again);
    EXPECT_EQ("kcalc\nkcalc\n", WaitForLog(log, 2));
    ASSERT_NO_FATAL_FAILURE(Stop(again));
}

}  // namespace
