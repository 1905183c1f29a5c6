// Command 2127: the new-account-set wizard in AccountSetManager's place —
// its finance database object g_pCwDB, the settings and model databases it
// opened at start and the new set's slot g_pNewSetDBInfo — with the
// supervisor chosen among the operators (kManagerNewSet).
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

namespace asmgr {

// Runs the wizard; afterwards the new set's database is closed and the
// settings database is current again. ID_WIZFINISH with the new set's id, or
// IDCANCEL.
MX_API INT_PTR RunNewSetWizard(LONG& lAccountId);

}  // namespace asmgr
