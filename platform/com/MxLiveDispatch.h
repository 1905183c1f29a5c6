// Numbers standing for live dispatch objects, for the places where the
// system hands an object over as a 32-bit message result (a host answering
// a print component's request for its forms). An object enters the table
// while it lives and leaves before it goes; numbers are never reused, so a
// stale number or one meant otherwise finds nothing instead of a pointer.
#pragma once

#include "OleAuto.h"

namespace mx {

// The number of pDisp, made on first call (never 0, always positive); the
// table keeps no reference. 0 for a null pointer.
MX_API LONG AddLiveDispatch(IDispatch* pDisp);
// Takes the number out of the table; an unknown number is ignored.
MX_API void RemoveLiveDispatch(LONG nNumber);
// The object of a number still in the table (no reference added), or
// nullptr.
MX_API IDispatch* FindLiveDispatch(LONG nNumber);

}  // namespace mx
