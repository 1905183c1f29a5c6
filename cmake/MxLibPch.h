// The precompiled header of the libraries above the platform layer: the
// standard library and the platform's most included headers, which a
// module's file spends about a third of its compile time parsing. The
// platform's headers hold no Qt, so the server road may share it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CString.h"
#include "CommonDialogs.h"
#include "Controls.h"
#include "DC.h"
#include "Dialog.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxWinTypes.h"
#include "OleDateTime.h"
#include "UiApp.h"
#include "UiResource.h"
