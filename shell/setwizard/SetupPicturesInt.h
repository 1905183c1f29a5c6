// The wizard's step pictures, drawn in code under the library's module.
#pragma once

#include "MxWinTypes.h"

void RegisterSetupStepPictures(HINSTANCE hModule);
