// Where the table operations' events go until the automation layer takes
// them: nowhere. The automation layer replaces this file with the runner
// that executes the event's script statement and fires to the host.
#include "QuadrilleCtrl.h"

void CQuadrilleCtrl::FireGridEvent(DISPID, LPCSTR, const CString&, VARIANT*, UINT) {}
