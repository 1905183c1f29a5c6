// The launcher's pictures, registered once under its library's module.
#pragma once

#include "MxExport.h"

MX_API void RegisterConsolePictures();
