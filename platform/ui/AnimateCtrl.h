// The animation control ("SysAnimate32") and the animations it plays. The
// system's animations are our own: a module registers each under its
// resource id as a number of frames drawn by code, and the control opens,
// plays, stops and closes them as the window system's control does.
#pragma once

#include <functional>

#include "Wnd.h"

#define ANIMATE_CLASS "SysAnimate32"

#define ACS_CENTER 0x0001
#define ACS_TRANSPARENT 0x0002
#define ACS_AUTOPLAY 0x0004
#define ACS_TIMER 0x0008

#define ACM_OPEN (WM_USER + 100)
#define ACM_PLAY (WM_USER + 101)
#define ACM_STOP (WM_USER + 102)
#define ACM_ISPLAYING (WM_USER + 104)

// Sent to the parent as WM_COMMAND codes.
#define ACN_START 1
#define ACN_STOP 2

class CDC;

namespace mx::ui {

// Frames of one animation: frame f of nFrames is drawn by paint on a cx × cy
// area; one frame lasts nFrameMs milliseconds.
struct AnimationData
{
    int nFrames = 1;
    int cx = 32, cy = 32;
    UINT nFrameMs = 100;
    std::function<void(CDC& dc, int nFrame, int cx, int cy)> paint;
};

// Registers an animation of a module (nullptr: the program) under nID.
MX_API void AddAnimation(HINSTANCE hModule, UINT nID, const AnimationData& anim);
// The frame an animation control shows now, -1 when none is open.
MX_API int AnimateFrame(HWND hAnimate);

}  // namespace mx::ui

// ACM_OPEN: wParam the module, lParam the id (MAKEINTRESOURCE) or 0 to close;
// ACM_PLAY: wParam the repeat count (-1 endless), lParam MAKELONG(from, to)
// with to = -1 for the last frame.
class MX_API CAnimateCtrl : public CWnd
{
    DECLARE_DYNAMIC(CAnimateCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL Open(UINT nID, HINSTANCE hInst = nullptr)
    {
        return (BOOL)SendMessage(ACM_OPEN, (WPARAM)hInst, (LPARAM)(ULONG_PTR)nID);
    }
    BOOL Play(UINT nFrom, UINT nTo, UINT nRep)
    {
        return (BOOL)SendMessage(ACM_PLAY, (WPARAM)nRep, MAKELONG(nFrom, nTo));
    }
    BOOL Stop() { return (BOOL)SendMessage(ACM_STOP); }
    BOOL Close() { return (BOOL)SendMessage(ACM_OPEN, 0, 0); }
    BOOL Seek(UINT nTo) { return (BOOL)SendMessage(ACM_PLAY, 1, MAKELONG(nTo, nTo)); }
    BOOL IsPlaying() const { return (BOOL)SendMessage(ACM_ISPLAYING); }
};
