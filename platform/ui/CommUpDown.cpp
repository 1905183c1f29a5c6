// The up-down control ("msctls_updown32") as two arrow buttons: range,
// position, the buddy window it sits beside and writes to, the buddy's up and
// down arrow keys (UDS_ARROWKEYS), UDN_DELTAPOS and the scroll message to the
// parent.
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cstdio>
#include <map>

#include "CommonControlsInt.h"
#include "MxCodePage.h"
#include "MxCommCtrl.h"

namespace mx::ui {
namespace {

// Steps a number within a range from button clicks, the buddy's arrow keys or messages, and keeps
// the buddy's text in line with it. Both buttons and the keys end in UpDownStep, which takes up a
// typed value, asks the parent, moves the position, writes the buddy and sends the scroll message,
// in that order. UpDownAttach ties a buddy to the control and may replace its window procedure
// with ArrowBuddyProc, which finds its up-down through a map shared by all of them. Windows are
// held by handle and checked before use, since the parent may destroy them meanwhile.
struct UpDownData : ControlData
{
    // lo may be greater than hi. The order is kept as given because it sets the direction of a
    // step; code that clamps takes min and max first.
    int lo = 0, hi = 100, pos = 0;
    HWND buddy = nullptr;
};

void UpDownUpdateBuddy(Window& w)
{
    UpDownData& d = Data<UpDownData>(w);
    if (d.buddy && IsWindow(d.buddy) && (w.style & UDS_SETBUDDYINT)) {
        // The longest int, -2147483648, takes 11 characters and the terminator, so 16 bytes are
        // enough.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d", d.pos);
        SetWindowText(d.buddy, buf);
    }
}

void UpDownStep(HWND h, int delta);

// Buddies whose arrow keys step an up-down: the up-down and the buddy's
// procedure before it was subclassed.
struct ArrowBuddy
{
    HWND updown;
    WNDPROC super;
};

std::map<HWND, ArrowBuddy>& ArrowBuddies()
{
    static auto* m = new std::map<HWND, ArrowBuddy>;  // outlives static destructors
    return *m;
}

LRESULT ArrowBuddyProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    // Without an entry the earlier procedure is unknown, so the default one answers.
    auto it = ArrowBuddies().find(h);
    if (it == ArrowBuddies().end())
        return DefWindowProc(h, msg, wp, lp);
    // A copy, not a reference: the entry is erased below on WM_NCDESTROY, yet its procedure must
    // still get that message.
    const ArrowBuddy b = it->second;
    if (msg == WM_KEYDOWN && (wp == VK_UP || wp == VK_DOWN)) {
        Window* u = Find(b.updown);
        // A former buddy keeps this procedure after UDM_SETBUDDY names another window; this test
        // then lets its arrow keys go through to its own procedure.
        if (u && (u->style & UDS_ARROWKEYS) && Data<UpDownData>(*u).buddy == h) {
            UpDownStep(b.updown, wp == VK_UP ? 1 : -1);
            // The key is used up here, so the buddy does not also act on it.
            return 0;
        }
    }
    if (msg == WM_NCDESTROY)
        ArrowBuddies().erase(h);
    return CallWindowProc(b.super, h, msg, wp, lp);
}

void UpDownAttach(Window& w, HWND buddy)
{
    UpDownData& d = Data<UpDownData>(w);
    d.buddy = buddy;
    if (buddy && IsWindow(buddy) && (w.style & UDS_ARROWKEYS)) {
        // Subclassed once (window handles are never used again).
        auto it = ArrowBuddies().find(buddy);
        // A buddy already in the map is just pointed at the new up-down. Replacing its procedure
        // again would store ArrowBuddyProc as its own predecessor, and calls would never end.
        if (it != ArrowBuddies().end())
            it->second.updown = w.h;
        else
            ArrowBuddies()[buddy] = {w.h, reinterpret_cast<WNDPROC>(SetWindowLongPtr(
                                              buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ArrowBuddyProc)))};
    }
    if (!buddy || !IsWindow(buddy) || !(w.style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
        return;
    Window& b = Get(buddy);
    int cw = w.rc.right - w.rc.left;
    // A width from 1 to 30 is kept; anything else becomes 16.
    if (cw <= 0 || cw > 30)
        cw = 16;
    // A copy, because the first SetWindowPos resizes the buddy while the second call still needs
    // the old edges.
    RECT br = b.rc;
    // The control takes its strip out of the buddy's area. With a buddy from 10 to 110 and cw 16,
    // the buddy shrinks to 10..94 and the control covers 94..110. If both alignment styles are
    // set, right wins.
    if (w.style & UDS_ALIGNRIGHT) {
        SetWindowPos(buddy, nullptr, br.left, br.top, br.right - br.left - cw, br.bottom - br.top, SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(w.h, nullptr, br.right - cw, br.top, cw, br.bottom - br.top, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(buddy, nullptr, br.left + cw, br.top, br.right - br.left - cw, br.bottom - br.top, SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(w.h, nullptr, br.left, br.top, cw, br.bottom - br.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// One press of an arrow: UDN_DELTAPOS may refuse it; then the position moves
// (clamped, or wrapped with UDS_WRAP), the buddy follows, the parent hears WM_VSCROLL.
void UpDownStep(HWND h, int delta)
{
    Window* w = Find(h);
    if (!w)
        return;
    UpDownData& d = Data<UpDownData>(*w);
    // In a reversed range such as lo 100, hi 0, up still moves towards hi, so +1 becomes -1. The
    // parent sees the delta with this sign.
    if (d.lo > d.hi)
        delta = -delta;
    // A buddy that shows the position is read first: a value typed there is
    // where the step starts.
    if (d.buddy && IsWindow(d.buddy) && (w->style & UDS_SETBUDDYINT)) {
        BOOL ok = FALSE;
        const int v = static_cast<int>(GetDlgItemInt(GetParent(d.buddy), GetDlgCtrlID(d.buddy), &ok, TRUE));
        // Text that is no number leaves the stored position; a typed 250 in the range 0 to 100
        // counts as 100.
        if (ok)
            d.pos = std::clamp(v, std::min(d.lo, d.hi), std::max(d.lo, d.hi));
    }
    NMUPDOWN nm{};
    nm.iPos = d.pos;
    nm.iDelta = delta;
    // The handler may destroy this control, so it is looked up again before w and d are used.
    if (NotifyParent(h, UDN_DELTAPOS, &nm.hdr) || !Find(h))
        return;
    int lo = std::min(d.lo, d.hi), hi = std::max(d.lo, d.hi);
    // iDelta is read back from the record, so a handler can change the size of the step.
    int v = d.pos + nm.iDelta;
    // Wrapping goes to the other end and drops the excess: 98 + 5 in 0 to 100 gives 0, not 2.
    // Without UDS_WRAP it gives 100.
    if (v > hi)
        v = (w->style & UDS_WRAP) ? lo : hi;
    if (v < lo)
        v = (w->style & UDS_WRAP) ? hi : lo;
    d.pos = v;
    UpDownUpdateBuddy(*w);
    // Sent even if the clamp left the position unchanged. The position has 16 bits here, so 70000
    // arrives as 4464; UDM_GETPOS32 gives the full value.
    if (Find(w->parent))
        SendMessage(w->parent, (w->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, v), reinterpret_cast<LPARAM>(h));
}

}  // namespace

LRESULT UpDownProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window& w = Get(h);
    UpDownData& d = Data<UpDownData>(w);
    switch (msg) {
    case UDM_SETRANGE:
        // The upper limit is in the low word, the lower one in the high word. The cast to short
        // restores the sign: 0xFFFB becomes -5.
        d.hi = static_cast<short>(LOWORD(lp));
        d.lo = static_cast<short>(HIWORD(lp));
        return 0;
    case UDM_SETRANGE32:
        d.lo = static_cast<int>(static_cast<INT_PTR>(wp));
        d.hi = static_cast<int>(lp);
        return 0;
    case UDM_GETRANGE: return MAKELRESULT(d.hi, d.lo);
    case UDM_GETRANGE32:
        // Either pointer may be null if the caller wants one limit alone.
        if (wp)
            *reinterpret_cast<int*>(wp) = d.lo;
        if (lp)
            *reinterpret_cast<int*>(lp) = d.hi;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        int old = d.pos;
        // UDM_SETPOS carries a signed 16-bit value, UDM_SETPOS32 a full int. Both clamp it, update
        // the buddy and answer the previous position, without notifying the parent.
        int v = msg == UDM_SETPOS ? static_cast<short>(LOWORD(lp)) : static_cast<int>(lp);
        d.pos = std::clamp(v, std::min(d.lo, d.hi), std::max(d.lo, d.hi));
        UpDownUpdateBuddy(w);
        return old;
    }
    case UDM_GETPOS:
    case UDM_GETPOS32: {
        // Asking for the position also takes over a number typed in the buddy, so this query can
        // change d.pos; the buddy's text is not rewritten.
        if (d.buddy && IsWindow(d.buddy) && (w.style & UDS_SETBUDDYINT)) {
            BOOL ok = FALSE;
            int v = static_cast<int>(GetDlgItemInt(GetParent(d.buddy), GetDlgCtrlID(d.buddy), &ok, TRUE));
            if (ok)
                d.pos = std::clamp(v, std::min(d.lo, d.hi), std::max(d.lo, d.hi));
        }
        return d.pos;
    }
    case UDM_SETBUDDY: {
        // Must be read first, since UpDownAttach overwrites it.
        HWND old = d.buddy;
        UpDownAttach(w, reinterpret_cast<HWND>(wp));
        return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(d.buddy);
    case WM_CREATE:
        // Takes the last but one child, which relies on this control already being last in the
        // parent's list: of five children, index 3 is chosen.
        if (w.style & UDS_AUTOBUDDY)
            if (Window* p = Find(w.parent); p && p->children.size() >= 2)
                UpDownAttach(w, p->children[p->children.size() - 2]);
        return 0;
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateUpDown(Window& w, QWidget* parent)
{
    HWND h = w.h;
    auto* box = new QWidget(parent);
    bool horz = w.style & UDS_HORZ;
    QBoxLayout* lay = horz ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : static_cast<QBoxLayout*>(new QVBoxLayout(box));
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto* up = new QToolButton(box);
    auto* down = new QToolButton(box);
    up->setArrowType(horz ? Qt::RightArrow : Qt::UpArrow);
    down->setArrowType(horz ? Qt::LeftArrow : Qt::DownArrow);
    // A held button keeps emitting clicked, and each repeat is a full step that the parent can
    // refuse.
    up->setAutoRepeat(true);
    down->setAutoRepeat(true);
    up->setObjectName(QStringLiteral("up"));
    down->setObjectName(QStringLiteral("down"));
    for (QToolButton* b : {up, down})
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Increasing lies on the right or on top, so the order of adding differs between the two
    // layouts.
    if (horz) {
        lay->addWidget(down);
        lay->addWidget(up);
    } else {
        lay->addWidget(up);
        lay->addWidget(down);
    }
    QObject::connect(up, &QToolButton::clicked, box, [h]() { UpDownStep(h, 1); });
    QObject::connect(down, &QToolButton::clicked, box, [h]() { UpDownStep(h, -1); });
    Data<UpDownData>(w);
    return box;
}

}  // namespace mx::ui
