// Temporary: placeholders of the auxiliary writes until their own file is on this branch.
#include "AssBeginWrite.h"

namespace mx::opening {

CAssWriteResult AssAddLine(const CAssKindRow&, const CString&, int, const CAssLineForm&) { return {}; }
CAssWriteResult AssModifyLine(const CAssKindRow&, LONG, int, const CAssLineForm&) { return {}; }
CAssWriteResult AssDeleteLine(const CAssKindRow&, LONG) { return {}; }
bool PostBeginTotals(const CAssKindRow&, const AssBeginChange&, COpeningTrans&) { return false; }

}  // namespace mx::opening
