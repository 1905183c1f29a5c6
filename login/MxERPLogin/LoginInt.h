// The login library's own helpers shared between its files.
#pragma once

#include "MxWinTypes.h"

class CSQLDB;

namespace mxlogin {

// Whether operator lUserId holds right lInAuthId of module lModulId in
// account set lAccountId, checked as a module registration checks it: by the
// right's zAuth id, a right the catalogue lacks held by the set's supervisor
// only. 1 held, 0 not held, -1 the rights could not be read; *pRight (may
// be NULL) gets the right's zAuth id (-1 when the catalogue lacks it).
int HoldsRight(CSQLDB* db, LONG lAccountId, LONG lUserId, LONG lModulId, LONG lInAuthId, LONG* pRight = nullptr);

}  // namespace mxlogin
