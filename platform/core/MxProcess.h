// Processes and the environment. A program is started by its Windows-style
// name: "MxSetIp.exe" runs MxSetIp from the program folder (letter case
// ignored), with the arguments converted to UTF-8 and the environment
// inherited. Process handles are waited on with WaitForSingleObject.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinTypes.h"

#define STILL_ACTIVE 259
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_RESTORE 9
#define STARTF_USESHOWWINDOW 0x00000001
#define CREATE_NEW_CONSOLE 0x00000010
#define NORMAL_PRIORITY_CLASS 0x00000020
#define MAX_COMPUTERNAME_LENGTH 15

struct STARTUPINFO
{
    DWORD cb;
    LPSTR lpReserved;
    LPSTR lpDesktop;
    LPSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};
using LPSTARTUPINFO = STARTUPINFO*;

struct PROCESS_INFORMATION
{
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

// lpApplicationName or else the first word of lpCommandLine names the
// program; lpEnvironment is a "name=value\0...\0\0" block or NULL to inherit;
// window and creation flags are accepted and have no effect.
MX_API BOOL CreateProcess(LPCTSTR lpApplicationName, LPTSTR lpCommandLine, LPSECURITY_ATTRIBUTES lpProcessAttributes,
                          LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles, DWORD dwCreationFlags,
                          LPVOID lpEnvironment, LPCTSTR lpCurrentDirectory, LPSTARTUPINFO lpStartupInfo,
                          LPPROCESS_INFORMATION lpProcessInformation);
// Starts a program and forgets it; > 31 on success, ERROR_FILE_NOT_FOUND (2)
// when the program does not exist.
MX_API UINT WinExec(LPCSTR lpCmdLine, UINT uCmdShow);
// STILL_ACTIVE while running; the exit status, the code given to
// TerminateProcess, or 128 + signal number for a program a signal ended.
MX_API BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode);
MX_API BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode);
MX_API DWORD GetCurrentProcessId();
MX_API DWORD GetProcessId(HANDLE hProcess);

// Environment values are system strings, stored in UTF-8.
MX_API DWORD GetEnvironmentVariable(LPCTSTR lpName, LPTSTR lpBuffer, DWORD nSize);
MX_API BOOL SetEnvironmentVariable(LPCTSTR lpName, LPCTSTR lpValue);
// The host name up to its first dot, its letters as they stand, at most
// MAX_COMPUTERNAME_LENGTH bytes (a character is never split).
MX_API BOOL GetComputerName(LPTSTR lpBuffer, LPDWORD nSize);

namespace mx {

// Splits a command line with the Windows rules (quotes, backslashes before
// quotes); the first word ends at white space or its closing quote.
MX_API std::vector<std::string> SplitCommandLine(std::string_view cmdLine);
// OS path of a program named the Windows way, or "" when there is none:
// a folder part is tried first, then the program folder; ".exe" is dropped.
MX_API std::string FindProgram(std::string_view sysName);
// Starts a program with arguments (system strings); NULL with the last error set.
MX_API HANDLE StartProgram(std::string_view sysName, const std::vector<CString>& args);
// Starts a program of the program folder (found as FindProgram does) in a
// session of its own and lets it go: it outlives the caller, and a reaper
// thread collects it if it ends first, so it never stays a zombie. False with
// the last error set; *pid (when given) receives its process id.
MX_API bool StartDetached(std::string_view sysName, const std::vector<CString>& args, DWORD* pid = nullptr);

// Runs a system tool found on the search path (not the program folder) with
// arguments (system strings), waits for it and answers its exit status;
// -1 when it cannot be started (ERROR_FILE_NOT_FOUND when it does not
// exist), 128 + n when signal n ended it. Its standard output goes to
// *output (converted from UTF-8) when given, else it is discarded.
MX_API int RunSystemTool(std::string_view name, const std::vector<CString>& args, std::string* output = nullptr);

// True while the process exists and has not ended (a zombie counts as ended).
// Ids 0 and those above INT_MAX name no single process and are never alive.
MX_API bool IsProcessAlive(DWORD pid);
// Sends a signal to one process; ids that would address a group (0, or above
// INT_MAX as a negative pid_t) are refused. False with the last error set.
MX_API bool SignalProcess(DWORD pid, int signalNumber);

// The first of the program names found as a runnable file in a folder of
// searchPath (an OS text as $PATH holds it: folders separated by ':', empty
// entries skipped), trying each name through every folder before the next
// name; the file's OS path, or "" when none is found.
MX_API std::string FindOnSearchPath(const std::vector<std::string>& names, std::string_view searchPath);

// What a request for the desktop calculator did.
enum class ECalculatorRun {
    NotFound,      // no calculator on the search path: nothing started
    Started,       // a calculator was started
    StillRunning,  // the one started before still runs: nothing new started
};

// The desktop calculators, in the order they are looked for.
MX_API const std::vector<std::string>& DesktopCalculators();
// Starts the first desktop calculator found on searchPath, detached, unless
// the one this process started last still runs (a window of another program
// cannot be raised from here, so it is left as it is). *pid, when given,
// receives the process id of the calculator started or still running.
MX_API ECalculatorRun RunDesktopCalculator(std::string_view searchPath, DWORD* pid = nullptr);

// The IPv4 addresses of this host in dotted decimal: those the name service
// gives for its host name first, in that order, then those of its network
// interfaces that are up; loopback addresses left out, each address once.
MX_API std::vector<CString> HostIPv4Addresses();

}  // namespace mx

namespace mx::ui {

// The calculator command of a window: RunDesktopCalculator on $PATH.
MX_API ECalculatorRun RunDesktopCalculator();

}  // namespace mx::ui
