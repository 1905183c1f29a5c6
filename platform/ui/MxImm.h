// The input context of a window: enough of the input-method interface to
// cancel a composition in progress (an editor hidden mid-composition must not
// deliver the composed text later).
#pragma once

#include "MxWinUser.h"

struct HIMC__;
using HIMC = HIMC__*;

#define NI_COMPOSITIONSTR 0x0015
#define CPS_COMPLETE 0x0001
#define CPS_CONVERT 0x0002
#define CPS_REVERT 0x0003
#define CPS_CANCEL 0x0004

// The context of hWnd (NULL for no window); release it with ImmReleaseContext.
MX_API HIMC ImmGetContext(HWND hWnd);
MX_API BOOL ImmReleaseContext(HWND hWnd, HIMC hIMC);
// NI_COMPOSITIONSTR with CPS_CANCEL drops the composition of the context's
// window (or of a child of it holding the focus); CPS_COMPLETE commits it.
MX_API BOOL ImmNotifyIME(HIMC hIMC, DWORD dwAction, DWORD dwIndex, DWORD dwValue);
// Test seam: compositions cancelled so far.
MX_API int ImmCancelledCompositions();
