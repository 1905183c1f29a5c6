// A second name of a registered component: the version-independent ProgID
// ("Server.Class" beside "Server.Class.1") by which the factory creates it too.
#pragma once

#include "OleAuto.h"

namespace mx {

// Adds the version-independent ProgID of a registered class; false when the
// class is not there or the name is taken. It goes with the class when the
// class is unregistered.
MX_API bool AddVersionIndependentProgId(REFCLSID clsid, const char* progId);

}  // namespace mx
