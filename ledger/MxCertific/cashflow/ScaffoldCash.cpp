// Stand-ins for members of the entry handler that the cash-flow opening
// calls before the handler's own code is merged.
#include "MxGeometry.h"  // RECT, before the model

#include "CertificMakeoddHandle.h"

