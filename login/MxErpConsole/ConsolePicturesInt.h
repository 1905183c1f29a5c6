// Private to the launcher's library: its pictures, registered once under the
// library's module.
#pragma once

void RegisterConsolePictures();
