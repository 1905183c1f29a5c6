// Private to the window layer: what the files of the common controls share
// (per-control state, the guard that keeps a control's own changes from
// notifying, texts and pictures out) and each family's procedure and widget,
// rows of the kind table in ControlKinds.cpp.
#pragma once

#include <QtGui/QIcon>

#include <memory>
#include <string>

#include "MxCommCtrl.h"
#include "StdControlsInt.h"

QImage* MxImageListImage(HIMAGELIST h, int i);

namespace mx::ui {

// Control state whose guard is set while the control itself changes its
// widget, so that the widget's signals do not notify the parent.
struct Guarded : ControlData
{
    bool guard = false;
};

// The control's state of type T, made on first use.
template <class T>
T& Data(Window& w)
{
    if (!w.data)
        w.data = std::make_unique<T>();
    return static_cast<T&>(*w.data);
}

struct GuardScope
{
    bool& g;
    bool old;
    explicit GuardScope(bool& gg) : g(gg), old(gg) { g = true; }
    ~GuardScope() { g = old; }
};

// Copies a text into a caller's buffer of n bytes, cut at a whole character;
// without a buffer answers the text's length.
LRESULT CopyOut(const std::string& t, LPSTR buf, int n);
// Picture i of an image list as an icon (none for a missing list or image).
QIcon IconOf(HIMAGELIST l, int i);

// The families (CommTree, CommListView, CommTab, CommProgress, CommUpDown,
// CommDateTime, CommToolBar, CommStatusBar, CommAnimate).
LRESULT TreeProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TabProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ProgressProc(HWND, UINT, WPARAM, LPARAM);
LRESULT UpDownProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DatePickProc(HWND, UINT, WPARAM, LPARAM);
LRESULT MonthCalProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ToolBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StatusProc(HWND, UINT, WPARAM, LPARAM);
LRESULT AnimateProc(HWND, UINT, WPARAM, LPARAM);
QWidget* CreateTree(Window& w, QWidget* parent);
QWidget* CreateListView(Window& w, QWidget* parent);
QWidget* CreateTab(Window& w, QWidget* parent);
QWidget* CreateProgress(Window& w, QWidget* parent);
QWidget* CreateUpDown(Window& w, QWidget* parent);
QWidget* CreateDatePick(Window& w, QWidget* parent);
QWidget* CreateMonthCal(Window& w, QWidget* parent);
QWidget* CreateToolBar(Window& w, QWidget* parent);
QWidget* CreateStatus(Window& w, QWidget* parent);
QWidget* CreateAnimate(Window& w, QWidget* parent);

}  // namespace mx::ui
