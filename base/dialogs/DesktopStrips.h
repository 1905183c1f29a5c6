// The command-image strips of the picture desktops: two frames side by side
// (normal, lit), a lozenge with a seal and the command's name, drawn in code.
#pragma once

#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinTypes.h"

namespace mxbase {

// Registers strip nID of the module: frames of cx x cy showing name (null:
// a blank picture without a command).
MX_API void AddDesktopStrip(HINSTANCE hModule, UINT nID, int cx, int cy, const char* name);

}  // namespace mxbase
