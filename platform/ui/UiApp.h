// The window layer's start-up and message pump: the Qt application behind
// every window, pumping inside long work, and modal loops.
#pragma once

#include <functional>

#include "Wnd.h"

namespace mx::ui {

// Makes sure the Qt application exists (created once per process, with the
// arguments when given); installs the message-box presenter and the
// substitutions of the system's font faces.
MX_API void InitApplication(int* argc = nullptr, char** argv = nullptr);
MX_API bool IsApplicationReady();
// Whether windows reach a user: false under the offscreen and minimal
// platforms, and when no platform is chosen and there is no X11 or Wayland
// display (where InitApplication falls back to offscreen).
MX_API bool HasDisplay();
// Runs the message loop until WM_QUIT; answers its exit code.
MX_API int RunMessageLoop();
// Delivers what is waiting (window-system events, posted messages, due
// timers) without blocking: the pump of long work.
MX_API void PumpMessages();
// Pumps until the condition holds or nTimeoutMs passes; answers the condition.
MX_API bool PumpUntil(const std::function<bool()>& condition, int nTimeoutMs);

// The one placement rule of dialogs and message boxes: the top-level window
// a new window of hOwner opens over — the owner's top-level window, else the
// active window, when shown and not minimised; nullptr: the screen. Dialogs
// open centred over it, inside the screen.
MX_API HWND PlacementOwner(HWND hOwner);

}  // namespace mx::ui
