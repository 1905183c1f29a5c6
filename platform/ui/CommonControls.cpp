// Common controls placeholder kinds: a plain host until each control lands.
#include "StdControlsInt.h"

namespace mx::ui {

LRESULT CommonControlProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(h, msg, wp, lp); }
QWidget* CreateCommonControl(Window& w, QWidget* parent) { return CreateHostWidget(w, parent); }
void ApplyCommonText(Window&) {}

}  // namespace mx::ui
