// Private to the window layer: the window table's state and the helpers that
// the files of the window API share (WndCore, WndCreate, WndGeometry,
// WndFocus, WndPaint, WndTimers).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "UiInt.h"

class QTimer;

namespace mx::ui::wndcore {

struct Timer
{
    HWND hWnd;
    UINT_PTR nID;
    TIMERPROC proc;
    QTimer* timer;
    bool pending;
};

struct State
{
    std::unordered_map<std::uintptr_t, std::unique_ptr<Window>> windows;
    std::uintptr_t nextHandle = 0x10000;
    std::map<std::string, ClassEntry> classes;  // key: upper-case ASCII name
    std::deque<MSG> queue;
    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 0x7FFF0000;
    HWND focus = nullptr;
    HWND capture = nullptr;
    HWND active = nullptr;
    DWORD lastTime = 0;
    POINT lastPos{};
    CreateHook createHook = nullptr;
};

// The one window table of the process.
State& S();
// A class or property name as a key: upper-case ASCII.
std::string ClassKey(std::string_view name);
// The class of a name (or of the atom 32770), system classes included; nullptr if none.
const ClassEntry* FindClass(LPCSTR name);
void RemoveFromParentList(Window& w);
// WM_DESTROY, the children, WM_NCDESTROY, then the window leaves the table.
void DestroyTree(HWND h);
bool IsTopLevel(const Window& w);
// A window that opens over others (a dialog, or a captioned window shown
// with activation) ends the mouse mode of the top-level window that holds the
// capture, as the window system sends it WM_CANCELMODE: a panel that keeps
// the mouse while the pointer is over it must not take the clicks meant for
// the window that has just opened.
void CancelMouseModeFor(HWND hOpening);

}  // namespace mx::ui::wndcore
