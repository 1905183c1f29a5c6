// Input played through Qt's window system interface, as a display server
// delivers it: a mouse event goes to the top-level window named (Qt picks the
// widget under the point and keeps its own grab of a pressed button), a key
// goes to the window that has the keyboard focus. Unlike the single steps of
// UiTest.h, nothing is aimed at a widget, so a fault of focus, capture or
// routing shows as it would to a user.
#pragma once

#include "Wnd.h"

namespace realinput {

// Mouse steps at a client point of hWnd, delivered to the top-level Qt
// window that holds hWnd at that screen point (the point must lie inside it).
void MousePress(HWND hWnd, int x, int y);
void MouseRelease(HWND hWnd, int x, int y);
void MouseMove(HWND hWnd, int x, int y);
void MouseClick(HWND hWnd, int x, int y);
// The right button pressed and released there (a display's context-menu click).
void MouseRightClick(HWND hWnd, int x, int y);
// The same at a screen point, delivered to the top-level window of hTop.
void MousePressAt(HWND hTop, POINT screen);
void MouseReleaseAt(HWND hTop, POINT screen);
void MouseMoveAt(HWND hTop, POINT screen);

// A key pressed and released in the window with the keyboard focus (Qt's
// focus window, else the top-level window of GetFocus()), with Shift or
// Ctrl (MK_SHIFT, MK_CONTROL) held around it.
void KeyClick(UINT nVirtKey, UINT nKeys = 0);
// Each character of a text of the system code page typed as a key press and
// release with its text (letters and digits also carry their key code).
void KeyClicks(LPCSTR lpszText);
// An input method's commit of a text of the system code page, as a display's
// input method hands it over: one event with the whole text, to the widget
// of the window with the keyboard focus (GetFocus()).
void InputMethodCommit(LPCSTR lpszText);

}  // namespace realinput
