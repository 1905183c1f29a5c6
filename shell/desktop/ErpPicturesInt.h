// The shell's own pictures, drawn in code under the library's module.
#pragma once

void RegisterErpPictures();
