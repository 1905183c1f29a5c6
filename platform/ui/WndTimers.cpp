// The window API over the window table: timers on Qt timers; a firing timer
// posts WM_TIMER, one at a time per timer.
#include <QtCore/QTimer>

#include <algorithm>

#include "WndCoreInt.h"

using namespace mx::ui;
using namespace mx::ui::wndcore;

// Timers are keyed by window and id: setting an existing pair again swaps its callback and
// restarts its Qt timer instead of adding a second one. Without a window the passed id is ignored
// and a fresh one is returned, which the caller needs for KillTimer.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc)
{
    if (hWnd && !Find(hWnd))
        return 0;
    State& s = S();
    if (!hWnd)
        nIDEvent = s.nextTimerId++;
    for (Timer& t : s.timers)
        if (t.hWnd == hWnd && t.nID == nIDEvent) {
            t.proc = lpTimerFunc;
            t.timer->start(static_cast<int>(std::max(1u, uElapse)));
            return nIDEvent;
        }
    auto* qt = new QTimer(qApp);
    Timer t{hWnd, nIDEvent, lpTimerFunc, qt, false};
    QObject::connect(qt, &QTimer::timeout, qt, [hWnd, nIDEvent]() {
        // Looking the entry up at each timeout picks up a replaced callback. Returning straight
        // from the call matters, as the callback may change the list being walked.
        for (Timer& x : S().timers)
            if (x.hWnd == hWnd && x.nID == nIDEvent)
                return TimerFired(hWnd, nIDEvent, x.proc);
    });
    qt->start(static_cast<int>(std::max(1u, uElapse)));
    s.timers.push_back(t);
    return hWnd ? (nIDEvent ? nIDEvent : 1) : nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent)
{
    auto& ts = S().timers;
    for (auto it = ts.begin(); it != ts.end(); ++it)
        if (it->hWnd == hWnd && it->nID == uIDEvent) {
            it->timer->stop();
            // KillTimer may be called from this timer's own timeout, so deletion waits for the
            // event loop.
            it->timer->deleteLater();
            ts.erase(it);
            auto& q = S().queue;
            // A WM_TIMER already queued would otherwise still arrive after the kill.
            q.erase(std::remove_if(q.begin(), q.end(),
                                   [&](const MSG& m) { return m.hwnd == hWnd && m.message == WM_TIMER && m.wParam == uIDEvent; }),
                    q.end());
            return TRUE;
        }
    return FALSE;
}
