// The three retry callbacks of the finance layer's gateway connections, on
// the platform's message box and clock (both replaceable in tests).
#include "MqCwRetry.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "MqCwDB.h"
#include "MxClock.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxNetServerRegOp.h"

namespace mqcw {

namespace {

std::string g_product;
DWORD g_lockWaitStart = 0;
DWORD g_quietMs = 0, g_quietStart = 0;
std::string g_quietEndText;
bool g_otherWork = false;  // WaitWhileOtherWorks holds the busy window: calls inside it keep it up

void RealExit(int code) { std::exit(code); }
ExitFunc g_exit = RealExit;

ReloginFunc g_relogin = nullptr;
bool g_inRelogin = false;  // the login is being made again: no second ask
// The gateway's refusal of a call whose login it does not know.
constexpr const char* kNotLoggedIn = "操作员尚未登录";

// Ends the program (the real exit never returns); 0 for the caller to give up.
int EndProgram()
{
    g_exit(1);
    return 0;
}

// 100 ms, doubling with each attempt up to 2 s.
DWORD BackOffMs(int attempt)
{
    const int shift = std::clamp(attempt - 1, 0, 5);
    return static_cast<DWORD>(std::min(100 << shift, 2000));
}
void BackOff(int attempt) { Sleep(BackOffMs(attempt)); }

// Whether the session opened again lost its login with it: a call that only
// a live login runs is refused as not logged in. Only asked where the process
// logged in and a re-login is installed, and not while one is made.
bool LoginLost(CSQLDB* db)
{
    if (!g_relogin || g_inRelogin || CSQLDB::GetLoginTicket().empty())
        return false;
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const int rc = db->GetData("SELECT 1", cells, cols, rows);
    db->ReleaseBuffer(cells, cols, rows);
    if (rc == 0)
        return false;
    const char* why = db->GetErrorInfo();
    return why && mx::FindText(why, kNotLoggedIn) != std::string_view::npos;
}

// The user stopped the wait for a busy server: during the first start the
// program ends, saying why (as the quiet lock wait's 取消 does); else the
// call gives up.
int BusyCancelled()
{
    if (g_quietEndText.empty())
        return 0;
    MessageBox(nullptr, g_quietEndText.c_str(), nullptr, MB_OK | MB_ICONINFORMATION);
    return EndProgram();
}

// One wait for a busy server, however many attempts it takes: the busy
// window is shown at the first and kept (each attempt waits its back-off in
// it) until the call ends (reason 2 closes it) or the user cancels. Without
// the window one message box at the wait's start, then quiet attempts up to
// kBusyMax.
int WaitWhileBusy(int attempt)
{
    const int waited = DoBusyWait(BackOffMs(attempt));
    if (waited == 1)
        return 1;
    if (waited == 0) {
        EndBusyWait();
        return BusyCancelled();
    }
    if (attempt > kBusyMax)
        return 0;
    if (attempt == 1 && MessageBox(nullptr, "服务忙, 请稍后!", nullptr, MB_OKCANCEL) == IDCANCEL)
        return BusyCancelled();
    BackOff(attempt);
    return 1;
}

// The operator logs in again; the call that met the loss is then sent again.
// Declined: the program ends (its windows close with it).
int LogInAgain()
{
    g_inRelogin = true;
    const int ok = g_relogin();
    g_inRelogin = false;
    return ok ? 1 : EndProgram();
}

}  // namespace

ReloginFunc SetReloginFunc(ReloginFunc fn)
{
    const ReloginFunc old = g_relogin;
    g_relogin = fn;
    return old;
}

void SetQuietLockWait(DWORD ms, const char* lpszEndText)
{
    g_quietMs = ms;
    g_quietEndText = ms && lpszEndText ? lpszEndText : "";
}

void SetRetryProduct(const char* product) { g_product = product ? product : ""; }

ExitFunc SetExitFuncForTest(ExitFunc fn)
{
    const ExitFunc old = g_exit;
    g_exit = fn ? fn : RealExit;
    return old;
}

// Reason 0: the server no longer knows the session. Locks held by the lost
// session are gone, so the program cannot go on safely; otherwise the
// session is opened again, and a re-open that keeps failing asks the user.
// Reason 1: the server's engine (or the database) is held by a server-side
// call; the user waits, in one wait for the whole call. Reason 2: that call
// ended, so does the wait.
int OnRetryOpen(CSQLDB* db, int heldLocks, int reason, int attempt)
{
    if (reason == 2) {
        if (!g_otherWork)
            EndBusyWait();
        return 1;
    }
    if (!db)
        return 0;
    if (reason == 0) {
        if (heldLocks > 0) {
            MessageBox(nullptr, "锁已经被强制解除, 不能重新连接, 请重新启动程序!", nullptr, MB_OK);
            return EndProgram();
        }
        if (db->Open(nullptr, nullptr, nullptr, nullptr) == 0)
            return LoginLost(db) ? LogInAgain() : 1;
        BackOff(attempt);
        SetConnectCause(db->GetTransportError());
        if (attempt >= kReopenAsk && DoModelConnectDlg(g_product.c_str()) != 1)
            return 0;
        return 1;
    }
    if (reason == 1)
        return WaitWhileBusy(attempt);
    return 1;
}

bool WaitWhileOtherWorks(const std::function<bool()>& ready, DWORD ms)
{
    g_otherWork = true;
    const DWORD start = GetTickCount();
    bool done = ready(), cancelled = false;
    for (int attempt = 1; !done && !cancelled && GetTickCount() - start < ms; ++attempt) {
        const int waited = DoBusyWait(BackOffMs(attempt));
        if (waited < 0)
            BackOff(attempt);
        cancelled = waited == 0;
        done = !cancelled && ready();
    }
    g_otherWork = false;
    EndBusyWait();
    if (cancelled)
        BusyCancelled();
    return done;
}

// The request or its reply was lost: ask, and on a reconnect read the
// product's settings again (the user may have changed them meanwhile).
int OnRetryConnect(CSQLDB* db, int attempt)
{
    if (!db || attempt > kConnectMax)
        return 0;
    BackOff(attempt);
    SetConnectCause(db->GetTransportError());
    if (DoModelConnectDlg(g_product.c_str()) != 1)
        return EndProgram();
    const MxNetServerInfo info = ReadServerInfo(g_product.c_str());
    db->SetUrl(info.Url().GetString());
    db->SetProxyInfo(info.ProxyText().GetString());
    db->SetAccessKey(info.accessKey.GetString());
    return 1;
}

// A lock of other sessions: wait (on the gateway when the lock already
// waited there, else here), silently first while a quiet wait is set, let
// the user stop the program, and after
// kLockTimeoutMs since the first attempt offer to force the locks off.
int OnRetryLock(CSQLDB* db, const char* tables, int attempt)
{
    if (!db)
        return 0;
    if (!db->LockWaitsOnGateway())
        Sleep(kLockPauseMs);
    if (g_quietMs) {
        if (attempt == 1)
            g_quietStart = GetTickCount();
        if (GetTickCount() - g_quietStart < g_quietMs)
            return 1;
    }
    if (DoModelLockMsgDlg(tables) != 1) {
        if (g_quietMs && !g_quietEndText.empty())
            MessageBox(nullptr, g_quietEndText.c_str(), nullptr, MB_OK | MB_ICONINFORMATION);
        return EndProgram();
    }
    if (attempt == 1)
        g_lockWaitStart = GetTickCount();
    if (static_cast<LONG>(GetTickCount() - g_lockWaitStart) < kLockTimeoutMs)
        return 1;
    if (MessageBox(nullptr, "数据表锁定已经超时,强制解锁吗?", nullptr, MB_YESNO | MB_ICONINFORMATION) == IDYES) {
        if (CSQLDB* conn = CMqCwDB::QRY_CurrDB())
            conn->CallDllFunc("MxOperate.Dll", "MxDataDefend", tables);
    }
    return 1;
}

}  // namespace mqcw
