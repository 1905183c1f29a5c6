// Temporary: placeholder of the auxiliary list windows' runner until their share is merged.
#include "AssBeginKinds.h"
#include "MxWinUser.h"

namespace mx::opening {

INT_PTR RunAssBeginList(EAssKind, BOOL, const CString&) { return IDCANCEL; }

}  // namespace mx::opening
