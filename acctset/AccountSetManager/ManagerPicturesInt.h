// Private to AccountSetManager: its pictures, registered once under the
// program's module.
#pragma once

void RegisterManagerPictures();
