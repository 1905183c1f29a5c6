// The retry callbacks the finance layer installs on every gateway connection:
// a lost session is opened again (or the program stops when it held locks),
// a busy server is waited out in one wait per call (one window with 取消),
// an unreachable gateway leads to the reconnect question, and a refused lock
// is waited out and, after 30 seconds and with the user's consent, forced
// off. Every wait backs off; every wait without a window for the user to
// cancel is bounded.
#pragma once

#include <functional>

#include "MxExport.h"
#include "MxWinTypes.h"

class CSQLDB;

namespace mqcw {

MX_API int OnRetryOpen(CSQLDB* db, int heldLocks, int reason, int attempt);
MX_API int OnRetryConnect(CSQLDB* db, int attempt);
MX_API int OnRetryLock(CSQLDB* db, const char* tables, int attempt);

// The product of the latest gateway open, whose settings a reconnect reads.
MX_API void SetRetryProduct(const char* product);

// Logs the program's operator in again, in place, after the gateway forgot
// his login (a restart of the gateway, a login expired): 1 when he did and
// the process holds a new ticket, 0 when he declined. A session opened again
// whose login is gone calls it once for all the program's connections (they
// share the ticket); declined, the program ends. The program installs it once
// its session runs; without it a lost login is left to the caller. Returns
// the function installed before.
using ReloginFunc = int (*)();
MX_API ReloginFunc SetReloginFunc(ReloginFunc fn);

// Limits of the retries: failed re-opens before the user is asked, busy
// answers (where no busy window is installed: DoBusyWait) and reconnects
// before the call gives up.
constexpr int kReopenAsk = 3;
constexpr int kBusyMax = 20;
constexpr int kConnectMax = 10;
// Pause before each lock attempt and the wait before the forced-unlock question.
constexpr unsigned kLockPauseMs = 5000;
constexpr int kLockTimeoutMs = 30000;

// A lock wait that asks nobody at first, for a road where another
// workstation is known to hold the tables a short while (the first start
// while another one makes the settings database or a set): while set, a
// refused lock is tried again without the question until ms have passed
// since its first attempt, then asked as usual; declining then shows
// lpszEndText (what happens: the program ends, start it again later) before
// the program ends. ms 0 restores the plain wait. Not nested.
MX_API void SetQuietLockWait(DWORD ms, const char* lpszEndText);

// Waits for another station's server work that this station needs done
// (another first start making the model database), as a busy server is
// waited for: in the busy window where one is installed (DoBusyWait), else
// quietly, trying ready() after each back-off until it holds (true) or ms
// have passed (false). 取消 in the window stops the wait (false; during the
// first start the program then ends, saying why).
MX_API bool WaitWhileOtherWorks(const std::function<bool()>& ready, DWORD ms);

// Ends the process with a non-zero code when the user declines to go on.
// Tests install a function that records the code and returns; the callback
// then gives up (returns 0). NULL restores the real exit.
using ExitFunc = void (*)(int code);
MX_API ExitFunc SetExitFuncForTest(ExitFunc fn);

}  // namespace mqcw
