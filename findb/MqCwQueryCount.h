// Test seam of the finance layer's pass-through queries: how many statements
// the query calls of CMqCwDB (QRYGetData and the other QRY… calls) handed to
// a connection in this process so far, so that a test can tell how many a
// window's fill or a report's recalculation sends.
#pragma once

#include "MxExport.h"

namespace mqcw {

MX_API int QueriesForTest();

}  // namespace mqcw
