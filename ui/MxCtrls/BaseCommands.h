// The base module's tool-bar commands: string resources 50000 to 50098 (the
// tooltip, a line feed, the button label) and the 16 x 16 button pictures
// 300 to 322, our own drawings, registered along the resource chain.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

// The shared commands that most result windows carry.
#define ID_MXCMD_PRINT 50000
#define ID_MXCMD_PREVIEW 50001
#define ID_MXCMD_ADD 50002
#define ID_MXCMD_DELETE 50003
#define ID_MXCMD_MODIFY 50004
#define ID_MXCMD_FIND 50007
#define ID_MXCMD_HELP 50009
#define ID_MXCMD_EXIT 50010
#define ID_MXCMD_EXPORT 50020
#define ID_MXCMD_QUERY 50031
#define ID_MXCMD_FIRST 50037
#define ID_MXCMD_PREV 50038
#define ID_MXCMD_NEXT 50039
#define ID_MXCMD_LAST 50040
#define ID_MXCMD_SAVE 50041
#define ID_MXCMD_DETAIL 50052
#define ID_MXCMD_LEDGER 50053
#define ID_MXCMD_VOUCHER 50054
#define ID_MXCMD_FILTER 50058

namespace mx::ctrls {

// The picture (300 to 322) that the module windows pair with a command, 0
// when the command has none of these pictures.
MX_API UINT CommandBitmap(UINT nCommandID);
// Makes sure the table is registered (it registers itself when the library
// loads; this is for callers that want to be explicit).
MX_API void RegisterBaseCommands();

}  // namespace mx::ctrls
