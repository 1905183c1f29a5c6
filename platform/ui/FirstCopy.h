// One copy of a program per login session, as a session's named mutex gives
// on Windows: the named mutex of the platform, named for the session's
// display, marks the first copy, and a local socket of the user named after
// it lets a later copy ask the first to raise its main window, since one
// process cannot reach another's windows. Another session of the same user
// (a second administrator on a terminal server) has a first copy of its own. The first copy raises and restores its
// top-level window only when that window's title equals the one asked for.
#pragma once

#include <string>

#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinTypes.h"

namespace mx::ui {

// Results of TakeFirstCopy; every one but FIRSTCOPY_FIRST means another copy
// runs and the caller ends.
enum : int {
    FIRSTCOPY_FIRST = 1,      // this process is the first copy; it now answers later ones
    FIRSTCOPY_RAISED = 0,     // the first copy raised its window of the title
    FIRSTCOPY_NOWINDOW = -1,  // the first copy has no top-level window of that title
    FIRSTCOPY_NOANSWER = -2,  // a copy holds the mutex but did not answer (still starting, or not listening)
};

// Creates the mutex lpszMutexName owned by the caller. When no live process
// held it, listens on the user's socket for later copies (on the event loop
// of the running application) and keeps the mutex in *phMutex (NULL: kept
// until ReleaseFirstCopy). Otherwise asks the holder, over that socket, to
// make its top-level window titled exactly lpszTitle (system text) topmost
// and not topmost again, restored when minimised, closes the mutex handle
// and answers how that went, within a second.
MX_API int TakeFirstCopy(const char* lpszMutexName, const char* lpszTitle, HANDLE* phMutex = nullptr);
// The platform mutex name TakeFirstCopy uses for lpszMutexName in this
// session: the name and the display ($WAYLAND_DISPLAY, else $DISPLAY).
MX_API std::string SessionMutexName(const char* lpszMutexName);
// Stops answering later copies (the socket goes); the mutex is the caller's
// to release and close, or this one's when TakeFirstCopy kept it.
MX_API void ReleaseFirstCopy();

}  // namespace mx::ui
