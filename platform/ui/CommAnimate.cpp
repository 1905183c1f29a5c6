// The animation control: frames drawn by the animation's painter on WM_PAINT,
// advanced by a timer while it plays; a stop, a close or the last repeat
// ends the timer and tells the parent.
#include <map>
#include <memory>
#include <mutex>

#include "AnimateCtrl.h"
#include "CommonControlsInt.h"
#include "DC.h"

IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)

BOOL CAnimateCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, ANIMATE_CLASS, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

namespace mx::ui {
namespace {

const UINT_PTR kFrameTimer = 1;

// Guards the map returned by Animations(); FindAnimation and AddAnimation hold it for their whole
// access.
std::mutex g_animMutex;
std::map<std::pair<HINSTANCE, UINT>, std::shared_ptr<const AnimationData>>& Animations()
{
    // Built on first use, so AddAnimation also works when called from another file's static
    // initialiser.
    static std::map<std::pair<HINSTANCE, UINT>, std::shared_ptr<const AnimationData>> m;
    return m;
}

// The module's own animation first, then any module's of that id.
std::shared_ptr<const AnimationData> FindAnimation(HINSTANCE hModule, UINT nID)
{
    std::lock_guard<std::mutex> lock(g_animMutex);
    auto& m = Animations();
    auto it = m.find({hModule, nID});
    if (it != m.end())
        return it->second;
    // If several other modules registered the id, the first in key order wins, not the one added
    // last.
    for (const auto& [key, anim] : m)
        if (key.second == nID)
            return anim;
    return nullptr;
}

struct AnimateData : ControlData
{
    // Shared with the registry: when AddAnimation replaces the entry, an open control keeps
    // drawing the data it opened.
    std::shared_ptr<const AnimationData> anim;
    // -1 while nothing is open; Paint then draws nothing.
    int frame = -1;
    int from = 0, to = 0;
    int repeat = 0;  // plays left, -1 endless
    bool playing = false;
};

void Notify(HWND h, WORD code)
{
    const HWND parent = GetParent(h);
    if (parent)
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), code), reinterpret_cast<LPARAM>(h));
}

void StopPlaying(HWND h, AnimateData& d)
{
    if (!d.playing)
        return;
    // Cleared before the parent is told: Notify sends synchronously, and a handler that answers
    // with ACM_STOP must find the play already ended, or ACN_STOP would be sent again.
    d.playing = false;
    KillTimer(h, kFrameTimer);
    Notify(h, ACN_STOP);
}

BOOL Play(HWND h, AnimateData& d, int repeat, int from, int to)
{
    if (!d.anim)
        return FALSE;
    const int last = d.anim->nFrames - 1;
    // A negative or too large end means the last frame: with 5 frames, to = -1 and to = 9 both
    // become 4.
    if (to < 0 || to > last)
        to = last;
    if (from < 0 || from > to)
        return FALSE;
    // The checks above come first, so a refused call leaves a running play untouched. An accepted
    // one ends it, with its ACN_STOP, before the range changes.
    StopPlaying(h, d);
    d.from = from;
    d.to = to;
    d.frame = from;
    InvalidateRect(h, nullptr, TRUE);
    // Zero repeats also just show the first frame, with no timer and no ACN_START.
    if (repeat == 0)
        return TRUE;
    if (from == to && repeat == 1)
        return TRUE;  // a seek shows the frame and plays nothing
    d.repeat = repeat;
    d.playing = true;
    SetTimer(h, kFrameTimer, d.anim->nFrameMs ? d.anim->nFrameMs : 1, nullptr);
    Notify(h, ACN_START);
    return TRUE;
}

void NextFrame(HWND h, AnimateData& d)
{
    // A WM_TIMER already queued when the timer was killed can still arrive after the stop.
    if (!d.playing)
        return;
    // With frames 0 to 2 and repeat 2 the control shows 0, 1, 2, 0, 1, 2. The first end lowers
    // repeat to 1 and starts over; the second lowers it to 0 and stops with frame 2 still showing.
    // A negative repeat is never counted down.
    if (d.frame < d.to) {
        ++d.frame;
    } else if (d.repeat < 0 || --d.repeat > 0) {
        d.frame = d.from;
    } else {
        StopPlaying(h, d);
        return;
    }
    InvalidateRect(h, nullptr, FALSE);
}

void Paint(HWND h, AnimateData& d, DWORD style)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(h, &ps);
    if (hdc && d.anim && d.frame >= 0 && d.anim->paint) {
        CDC* pDC = CDC::FromHandle(hdc);
        RECT rc;
        GetClientRect(h, &rc);
        int x = 0, y = 0;
        if (style & ACS_CENTER) {
            // A 60 wide animation in a 100 wide client area starts at 20; a 140 wide one starts at
            // -20 and loses 20 on either side.
            x = (rc.right - d.anim->cx) / 2;
            y = (rc.bottom - d.anim->cy) / 2;
        }
        const int saved = pDC->SaveDC();
        pDC->SetViewportOrg(x, y);
        // Clipped after the origin is moved, because the rectangle is in logical coordinates and
        // must follow the picture.
        pDC->IntersectClipRect(0, 0, d.anim->cx, d.anim->cy);
        d.anim->paint(*pDC, d.frame, d.anim->cx, d.anim->cy);
        pDC->RestoreDC(saved);
    }
    // Reached even when there is nothing to draw, since each BeginPaint needs its EndPaint.
    EndPaint(h, &ps);
}

BOOL Open(HWND h, AnimateData& d, HINSTANCE hInst, LPARAM lp)
{
    StopPlaying(h, d);
    d.anim.reset();
    d.frame = -1;
    // Done before the new animation is looked up, so the old picture is erased after a close or a
    // failed open too.
    InvalidateRect(h, nullptr, TRUE);
    if (lp == 0)
        return TRUE;  // closed
    if (!IS_INTRESOURCE(reinterpret_cast<LPCSTR>(lp)))
        return FALSE;  // animations are ours and named by number
    d.anim = FindAnimation(hInst, static_cast<UINT>(lp));
    if (!d.anim || d.anim->nFrames <= 0) {
        d.anim.reset();
        return FALSE;
    }
    d.frame = 0;
    const DWORD style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
    // Without ACS_CENTER the window takes the animation's size; its position, z-order and
    // activation stay as they are.
    if (!(style & ACS_CENTER))
        SetWindowPos(h, nullptr, 0, 0, d.anim->cx, d.anim->cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (style & ACS_AUTOPLAY)
        Play(h, d, -1, 0, -1);
    return TRUE;
}

}  // namespace

LRESULT AnimateProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window& w = Get(h);
    AnimateData& d = Data<AnimateData>(w);
    switch (msg) {
    case ACM_OPEN: return Open(h, d, reinterpret_cast<HINSTANCE>(wp), lp);
    case ACM_PLAY:
        // The casts to short keep the sign: a high word of 0xFFFF becomes -1, which Play reads as
        // the last frame.
        return Play(h, d, static_cast<int>(static_cast<INT_PTR>(wp)), static_cast<short>(LOWORD(lp)),
                    static_cast<short>(HIWORD(lp)));
    case ACM_STOP: StopPlaying(h, d); return TRUE;
    case ACM_ISPLAYING: return d.playing ? TRUE : FALSE;
    case WM_TIMER:
        if (wp == kFrameTimer) {
            NextFrame(h, d);
            return 0;
        }
        break;
    case WM_PAINT: Paint(h, d, w.style); return 0;
    case WM_ERASEBKGND:
        if (w.style & ACS_TRANSPARENT)
            return 1;  // the parent's background shows through
        break;
    // Ends the timer while the window and its parent can still be reached; the parent gets
    // ACN_STOP if a play was running.
    case WM_DESTROY: StopPlaying(h, d); break;
    default: break;
    }
    return DefWindowProc(h, msg, wp, lp);
}

QWidget* CreateAnimate(Window& w, QWidget* parent) { return CreateHostWidget(w, parent); }

void AddAnimation(HINSTANCE hModule, UINT nID, const AnimationData& anim)
{
    std::lock_guard<std::mutex> lock(g_animMutex);
    Animations()[{hModule, nID}] = std::make_shared<const AnimationData>(anim);
}

int AnimateFrame(HWND hAnimate)
{
    Window* w = Find(hAnimate);
    // The kind is checked before the cast, as only an animation control's data is an AnimateData.
    if (!w || w->kind != Kind::Animate || !w->data)
        return -1;
    return static_cast<AnimateData&>(*w->data).frame;
}

}  // namespace mx::ui
