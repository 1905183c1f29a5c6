// How the gateway manager starts and stops RelayServer, in one of two modes
// chosen by one rule: as the systemd unit "RelayServer.service" when systemd
// is the running init (the check RelayServer itself makes), else through the
// installation's command corvenda-gateway, which runs it as the service user
// (in a build tree without the command: a plain process of this program
// folder), found by the process id in its data folder's lock file (never by
// program name). The calls the service mode makes go
// through one replaceable table, so tests play the service manager.
#pragma once

#include <functional>
#include <vector>

#include "CString.h"
#include "MxWinTypes.h"

namespace relaymgr {

using ProbeFn = bool (*)();
using StatusFn = int (*)();
using VerbFn = int (*)(const char* verb);
using PauseFn = void (*)(DWORD ms);
using AddressesFn = std::vector<CString> (*)();

struct ManagerOps
{
    ProbeFn systemdRunning;     // systemd is the running init
    ProbeFn haveSystemctl;      // the service manager's tool is there
    ProbeFn unitExists;         // RelayServer -Service has written its unit
    StatusFn installService;    // runs "RelayServer -Service" and waits; its exit code
    VerbFn systemctl;           // "start" or "stop" on the unit; the tool's status
    StatusFn unitExitStatus;    // the unit's last main-process exit status
    PauseFn pause;              // the wait between start and status
    AddressesFn hostAddresses;  // this machine's IPv4 addresses
    ProbeFn gatewayRunning;     // the gateway of this installation runs, however it was started
    // The installation's command corvenda-gateway with "start" or "stop"
    // (through pkexec unless this user is root or the service user): its
    // status; kNoGatewayCommand when the installation has none (a build tree).
    VerbFn gatewayCommand;
};

constexpr int kNoGatewayCommand = -1;

// The table in use; its members are never null.
const ManagerOps& Ops();
// Installs a table (nullptr restores the real calls); null members keep the
// real call. Returns the previous table.
ManagerOps SetOps(const ManagerOps* pOps);

// Exit status of RelayServer when it cannot listen or bind the relay.
constexpr int kListenFailedStatus = 123;
// Quit code of the manager when the service is still missing after it was
// installed again.
constexpr int kServiceMissingQuitCode = 3839;

// Process mode. The gateway of this installation is started detached, so
// it outlives the manager; a running one is left as it is. False when it
// could not be started.
bool StartGatewayProcess();
// Ends the gateway of this installation: SIGTERM, then SIGKILL when it is
// still there after five seconds. wait is called while waiting (the window
// pump). False when none ran.
bool StopGatewayProcess(const std::function<void()>& wait);

}  // namespace relaymgr
