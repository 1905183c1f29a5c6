// The real calls behind the manager's table, and the process mode. systemctl
// runs from the search path through the platform; the unit is the one that
// "RelayServer -Service" writes.
#include "GatewayControl.h"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "GatewayPlace.h"
#include "MxClock.h"
#include "MxCodePage.h"
#include "MxPath.h"
#include "MxProcess.h"

namespace relaymgr {

namespace {

// Supplies the real functions behind the table through which the manager probes, installs, starts
// and stops the gateway. Ops hands out the table in use, and SetOps rebuilds it from the real
// entries plus the caller's replacements. The two process functions at the end do not use the
// table; they find the gateway by its process id. The name and the file path of the unit have to
// stay in step, since one is given to systemctl and the other is probed on disk.
const char* const kUnitName = "RelayServer.service";
const char* const kUnitFile = "/etc/systemd/system/RelayServer.service";
constexpr DWORD kStopGraceMs = 5000;

bool RealSystemdRunning() { return ::access("/run/systemd/system", F_OK) == 0; }

bool RealHaveSystemctl()
{
    std::string out;
    return mx::RunSystemTool("systemctl", {"--version"}, &out) == 0;
}

bool RealUnitExists() { return ::access(kUnitFile, F_OK) == 0; }

int RealInstallService()
{
    HANDLE h = mx::StartProgram("RelayServer.exe", {"-Service"});
    if (!h)
        return -1;
    // Blocks until the installer has ended. The exit code is read while the handle is still open;
    // a program that did not start has already given -1.
    WaitForSingleObject(h, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(h, &code);
    CloseHandle(h);
    return static_cast<int>(code);
}

// Stop is sent without waiting for its result, as the service manager does.
int RealSystemctl(const char* verb)
{
    const std::string v = verb ? verb : "";
    if (v == "stop")
        return mx::RunSystemTool("systemctl", {"stop", "--no-block", kUnitName});
    return mx::RunSystemTool("systemctl", {CString(v.c_str()), kUnitName});
}

// A failed query gives -1, which the dialog's Start treats like any other non-zero status: as a
// failed start.
int RealUnitExitStatus()
{
    std::string out;
    if (mx::RunSystemTool("systemctl", {"show", "-p", "ExecMainStatus", "--value", kUnitName}, &out) != 0)
        return -1;
    return std::atoi(out.c_str());
}

void RealPause(DWORD ms) { Sleep(ms); }

bool RealGatewayRunning()
{
    // The process id comes first, so a gateway started without systemd is found too. systemctl is
    // asked only where systemd is the running init.
    if (gateway::RunningGatewayPid() != 0)
        return true;
    return RealSystemdRunning() && mx::RunSystemTool("systemctl", {"is-active", "--quiet", kUnitName}) == 0;
}

// The command beside this program; run through pkexec by any other user
// than root and the service user, since it switches to the service user.
int RealGatewayCommand(const char* verb)
{
    const std::string command = mx::OsPath(mx::ProgramFolder().GetString()) + "/" + gateway::kGatewayCommand;
    if (::access(command.c_str(), X_OK) != 0)
        return kNoGatewayCommand;
    const CString path = mx::FromUtf8(command).c_str();
    const passwd* me = ::getpwuid(::geteuid());
    if (::geteuid() == 0 || (me && std::strcmp(me->pw_name, gateway::kServiceUser) == 0))
        return mx::RunSystemTool(path.GetString(), {verb ? verb : ""});
    return mx::RunSystemTool("pkexec", {path, verb ? verb : ""});
}

const ManagerOps kReal = {RealSystemdRunning, RealHaveSystemctl, RealUnitExists, RealInstallService,
                          RealSystemctl, RealUnitExitStatus, RealPause, mx::HostIPv4Addresses,
                          RealGatewayRunning, RealGatewayCommand};

ManagerOps g_ops = kReal;

}  // namespace

const ManagerOps& Ops() { return g_ops; }

ManagerOps SetOps(const ManagerOps* pOps)
{
    const ManagerOps previous = g_ops;
    // Starts from the real table, not from the one in use, so replacements do not add up: after a
    // table with only pause, a table with only systemctl has the real pause again. Passing the
    // returned table back restores every entry.
    g_ops = kReal;
    if (pOps) {
        if (pOps->systemdRunning)
            g_ops.systemdRunning = pOps->systemdRunning;
        if (pOps->haveSystemctl)
            g_ops.haveSystemctl = pOps->haveSystemctl;
        if (pOps->unitExists)
            g_ops.unitExists = pOps->unitExists;
        if (pOps->installService)
            g_ops.installService = pOps->installService;
        if (pOps->systemctl)
            g_ops.systemctl = pOps->systemctl;
        if (pOps->unitExitStatus)
            g_ops.unitExitStatus = pOps->unitExitStatus;
        if (pOps->pause)
            g_ops.pause = pOps->pause;
        if (pOps->hostAddresses)
            g_ops.hostAddresses = pOps->hostAddresses;
        if (pOps->gatewayRunning)
            g_ops.gatewayRunning = pOps->gatewayRunning;
        if (pOps->gatewayCommand)
            g_ops.gatewayCommand = pOps->gatewayCommand;
    }
    return previous;
}

bool StartGatewayProcess()
{
    if (gateway::RunningGatewayPid() != 0)
        return true;
    return mx::StartDetached("RelayServer.exe", {});
}

bool StopGatewayProcess(const std::function<void()>& wait)
{
    const DWORD pid = gateway::RunningGatewayPid();
    if (pid == 0)
        return false;
    // The id is read once, and the wait and the SIGKILL below refer to that same process.
    mx::SignalProcess(pid, SIGTERM);
    const ULONGLONG start = GetTickCount64();
    // With a 20 ms sleep per round, at most about 250 rounds fit into the 5000 ms. Time spent in
    // wait counts as well.
    while (mx::IsProcessAlive(pid) && GetTickCount64() - start < kStopGraceMs) {
        if (wait)
            wait();
        Sleep(20);
    }
    if (mx::IsProcessAlive(pid))
        mx::SignalProcess(pid, SIGKILL);
    return true;
}

}  // namespace relaymgr
