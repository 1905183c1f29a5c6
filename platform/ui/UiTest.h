// Headless driving of windows for tests: scripts that run a modal dialog by
// its template id or run-time class, user actions on controls that arrive
// with the notifications a real user's would, and rendering to PNG.
#pragma once

#include <functional>
#include <string>

#include "Wnd.h"

class QWidget;

namespace mx::ui::test {

// A script runs once the dialog is initialised and shown; it acts on the
// controls and normally ends the dialog (by pressing a button). A dialog that
// a script leaves open is ended with IDCANCEL and noted in Notes().
using DialogScript = std::function<void(CWnd* pDlg)>;
MX_API void SetDialogScript(UINT nTemplateId, DialogScript script);
MX_API void SetDialogScript(const char* lpszRuntimeClass, DialogScript script);
MX_API void ClearDialogScripts();
MX_API std::vector<std::string>& Notes();

// User actions: each goes through the control's window, so that the dialog
// receives the same messages and notifications as for a real user.
MX_API void TypeText(HWND hCtl, LPCSTR lpszText);                      // replaces the text as typed
MX_API void Click(HWND hButton);                                       // press and release
MX_API void SelectItem(HWND hCtl, int nIndex);                         // combo, list box, tab, list view
MX_API void PressKey(HWND hWnd, UINT nVirtKey);                        // key down and up through the filters
MX_API void MouseClick(HWND hWnd, int x, int y, bool bRight = false);  // client coordinates
MX_API void DoubleClick(HWND hWnd, int x, int y);
// Single mouse steps in client coordinates, through the input filter as a
// user's: nKeys are the MK_ flags after the step (buttons held, Shift,
// Ctrl). The cursor moves to the point, so GetCursorPos reads it.
MX_API void MouseDown(HWND hWnd, int x, int y, UINT nKeys = MK_LBUTTON);
MX_API void MouseMoveTo(HWND hWnd, int x, int y, UINT nKeys = 0);
MX_API void MouseUp(HWND hWnd, int x, int y, UINT nKeys = 0);
// The second press of a double click (the window gets WM_LBUTTONDBLCLK).
MX_API void MouseDoubleDown(HWND hWnd, int x, int y, UINT nKeys = MK_LBUTTON);
// Shift, Ctrl and Alt held from now on (MK_SHIFT, MK_CONTROL, MK_ALT; 0
// releases them): GetKeyState reports them and the input steps carry them.
MX_API void HoldKeys(UINT nKeys);
// A key pressed or released alone, through the filters as PressKey's are;
// with Ctrl or Alt held a key types no character.
MX_API void KeyDown(HWND hWnd, UINT nVirtKey);
MX_API void KeyUp(HWND hWnd, UINT nVirtKey);
// Types a text of the system code page into any window, one character at a
// time as Qt key presses with that character's text (letters, digits and
// space also carry their key), so the window hears WM_KEYDOWN, WM_CHAR for
// each byte and WM_KEYUP as from a keyboard; it needs no edit child.
MX_API void TypeChars(HWND hWnd, LPCSTR lpszText);
// Double-clicks day nDay of the month a month calendar shows (hWnd is the
// calendar or a window holding one); false when the day is not shown.
MX_API bool DoubleClickCalendarDay(HWND hWnd, int nDay);

// The command the next pop-up menu answers (0: dismissed), in place of a user.
MX_API void QueuePopupMenuAnswer(UINT nID);
// Renders a pop-up menu (items, grey and checked states) to a PNG file.
MX_API bool RenderMenuToPng(HMENU hMenu, LPCSTR lpszPath);
// The same with the owner-drawn items drawn by their owner window.
MX_API bool RenderMenuToPng(HMENU hMenu, LPCSTR lpszPath, HWND hOwner);

// Renders a window (with its children) to a PNG file; answers success.
MX_API bool RenderToPng(HWND hWnd, LPCSTR lpszPath);
// The folder of kept test output: $MX_TEST_OUT if set (with the case's own
// folder under it, named as the last part of $MX_TEST_TMP, when that is set
// too), else testout/ beside the program folder (build*/testout); created on
// first use.
MX_API std::string OutputFolder();

// The Qt widget that stands for a window (nullptr: none), for the test
// support that plays input through Qt's window system as a display would.
MX_API QWidget* QtWidgetOf(HWND hWnd);
// Qt's key code for a virtual key (0: none).
MX_API int QtKeyOfVirtualKey(UINT nVirtKey);
// The drawing objects the program holds (pens, brushes, fonts, bitmaps,
// regions not yet deleted; stock objects not counted), as the window
// system's count of a process's GDI objects.
MX_API int GdiObjectCount();

// Pretends the screen is cx × cy pixels (0, 0: the real one again) and sends
// WM_DISPLAYCHANGE (32 bits per pixel, the new size) to every top-level
// window, as a change of the display resolution does.
MX_API void SetScreenSize(int cx, int cy);
// Pretends the screen shows nBits bits per pixel (8: a palette of 256
// colours, which display contexts answer for NUMCOLORS; 0: true colour again).
MX_API void SetScreenColorBits(int nBits);

}  // namespace mx::ui::test
