// The base module's window resources, registered on first use.
#pragma once

#include "MxWinTypes.h"
#include "MxHandles.h"

namespace mxbase {

// Registers templates 100, 1029 and 1054, animation 131 and the about box's
// pictures with the base module; answers the module.
HINSTANCE EnsureDialogResources();

}  // namespace mxbase
