// The progress bar ("msctls_progress32") on a QProgressBar: range, position
// and steps that wrap as the window system's bar does.
#include <QtWidgets/QProgressBar>

#include "CommonControlsInt.h"
#include "MxCodePage.h"
#include "MxCommCtrl.h"

namespace mx::ui {
namespace {

// Maps PBM_ messages onto a QProgressBar, which itself holds range and position; only the step is
// kept beside it. Relative moves read the position through PBM_GETPOS, so they start from the same
// value a caller would see.
struct ProgressData : ControlData
{
    int step = 10;
};

}  // namespace

LRESULT ProgressProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window& w = Get(h);
    auto* pb = qobject_cast<QProgressBar*>(w.widget.data());
    ProgressData& d = Data<ProgressData>(w);
    switch (msg) {
    case PBM_SETRANGE: {
        LRESULT old = MAKELRESULT(pb->minimum(), pb->maximum());
        pb->setRange(LOWORD(lp), HIWORD(lp));
        return old;
    }
    case PBM_SETRANGE32: {
        // The old range is packed into two 16-bit halves, so a maximum of 70000 is reported as
        // 4464.
        LRESULT old = MAKELRESULT(pb->minimum(), pb->maximum());
        pb->setRange(static_cast<int>(static_cast<INT_PTR>(wp)), static_cast<int>(lp));
        return old;
    }
    case PBM_GETRANGE: return wp ? pb->minimum() : pb->maximum();
    case PBM_SETPOS: {
        // QProgressBar resets itself when a new range excludes its value, and then holds a value
        // below the minimum: 80 under a new range 0 to 50 becomes -1, reported here as 0.
        int old = pb->value() < pb->minimum() ? pb->minimum() : pb->value();
        // setValue ignores a value out of range, so 150 must be clamped to 100 to show a full bar.
        pb->setValue(std::clamp(static_cast<int>(static_cast<INT_PTR>(wp)), pb->minimum(), pb->maximum()));
        return old;
    }
    case PBM_GETPOS: return pb->value() < pb->minimum() ? pb->minimum() : pb->value();
    case PBM_DELTAPOS: {
        int old = ProgressProc(h, PBM_GETPOS, 0, 0);
        pb->setValue(std::clamp(old + static_cast<int>(static_cast<INT_PTR>(wp)), pb->minimum(), pb->maximum()));
        return old;
    }
    case PBM_SETSTEP: {
        int old = d.step;
        d.step = static_cast<int>(static_cast<INT_PTR>(wp));
        return old;
    }
    case PBM_STEPIT: {
        int old = static_cast<int>(ProgressProc(h, PBM_GETPOS, 0, 0));
        // From 95 with step 10 in 0 to 100, v is 105 and wraps to 5; PBM_DELTAPOS would stop at
        // 100.
        int v = old + d.step;
        if (v > pb->maximum())
            v = pb->minimum() + (v - pb->maximum());  // wraps, as the window system's bar does
        pb->setValue(v);
        return old;
    }
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateProgress(Window&, QWidget* parent)
{
    auto* pb = new QProgressBar(parent);
    pb->setRange(0, 100);
    // A new QProgressBar holds -1 until a value is set.
    pb->setValue(0);
    pb->setTextVisible(false);
    return pb;
}

}  // namespace mx::ui
