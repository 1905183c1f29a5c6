// Window-class registration for the library's own windows, the plain base
// window CMxWnd and the library-wide caption-button bitmaps.
#pragma once

#include "DC.h"
#include "Wnd.h"

// Caption-button bitmaps of the library's resources (16 x 16, white is
// transparent).
#define IDB_MXCLOSE 131
#define IDB_MXMINIMIZE 10000
#define IDB_MXMAXIMIZE 10001
#define IDB_MXSPARE 9999
// The icon a caption strip draws when its dialog has none.
#define IDI_MXDEFAULT 32517

// The low four bits of a WM_SYSCOMMAND code are the system's own: compare
// (wParam & kMxSysCommandMask) with the SC_ codes.
inline constexpr WPARAM kMxSysCommandMask = 0xFFF0;
// Positions in a standard system menu (restore, move, size, minimise,
// maximise, separator, close), for removing items by position.
inline constexpr UINT kMxSysMenuMove = 1, kMxSysMenuSize = 2, kMxSysMenuMaximize = 4;

class MX_API CMxKrnl
{
public:
    CMxKrnl() = default;
    CMxKrnl(const CMxKrnl&) = default;
    CMxKrnl& operator=(const CMxKrnl&) = default;
    virtual ~CMxKrnl() = default;

    // Registers a class with double clicks, horizontal redraw, the arrow
    // cursor and MxKnrlWndProc; answers the name, or null on failure.
    static const char* RegisterMxNewClass(const char* lpszName);
    // Registers a copy of an existing class under a new name; null when the
    // source does not exist or registration fails.
    static const char* RegisterMxKnrlClass(const char* lpszSource, const char* lpszName);
    // The same with the source taken as the name without its first two
    // characters ("Mx#32770" copies "#32770").
    static const char* RegisterMxKnrlClass(const char* lpszName);
    static LRESULT MxKnrlWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};

class MX_API CMxWnd : public CWnd
{
public:
    CMxWnd() = default;
    ~CMxWnd() override = default;
    // Creates the window of class "MxWnd"; with a parent it becomes a child
    // (WS_POPUP cleared, WS_CHILD set).
    BOOL CreateMxWnd(const RECT& rect, const char* lpszWindowName, DWORD dwExStyle, DWORD dwStyle, CWnd* pParent,
                     void* lpCreateParam);

private:
    static const char* m_lpszClassName;
};

namespace mx::wnd {

// The library's module (its resources: the caption-button bitmaps).
MX_API HINSTANCE ModuleHandle();
// The three caption-button bitmaps, loaded once per process on first use with
// the library module as the current resource module.
MX_API CBitmap& CloseBitmap();
MX_API CBitmap& MinimizeBitmap();
MX_API CBitmap& MaximizeBitmap();

}  // namespace mx::wnd
