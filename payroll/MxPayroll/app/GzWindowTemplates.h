// The payroll windows' templates: each window file adds its templates once
// per process, the grid control's library loaded first; the resizable grid
// window and the grid control the windows share.
#pragma once

#include <mutex>

#include "Dialog.h"

// Loads the grid control's library (once per process).
void GzLoadGridControl();

// Runs add once for the flag, the grid control's library loaded first.
template <class F>
void GzAddTemplatesOnce(std::once_flag& once, F add)
{
    std::call_once(once, [&add] {
        GzLoadGridControl();
        add();
    });
}

// A resizable window with caption, system menu and maximise box.
DLGTEMPLATEDATA GzGridWindowTemplate(UINT nID, LPCSTR lpszCaption, short cx, short cy);

// A window's grid control: bordered, visible and a tab stop.
DLGITEMDATA GzGridControl(int nID, short x, short y, short cx, short cy);
