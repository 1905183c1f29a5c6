// The voucher entry window behind its right: ERight::VoucherEntry checked,
// then the window run modally.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

class CWnd;

// IDCANCEL without the right (after the rights message), else the window's
// result.
MX_API INT_PTR RunCertificEntry(CWnd* pParent);
