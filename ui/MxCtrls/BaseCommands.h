// The base module's tool-bar commands: string resources 50000 and on (the
// tooltip, a line feed, the button label) and the 16 x 16 button pictures
// 300 to 322, our own drawings, registered along the resource chain.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

#define ID_MXCMD_PRINT 50000
#define ID_MXCMD_PREVIEW 50001
#define ID_MXCMD_EXPORT 50002
#define ID_MXCMD_QUERY 50003
#define ID_MXCMD_REFRESH 50004
#define ID_MXCMD_ADD 50005
#define ID_MXCMD_DELETE 50006
#define ID_MXCMD_EDIT 50007
#define ID_MXCMD_SAVE 50008
#define ID_MXCMD_HELP 50009
#define ID_MXCMD_EXIT 50010
#define ID_MXCMD_FIRST 50011
#define ID_MXCMD_PREV 50012
#define ID_MXCMD_NEXT 50013
#define ID_MXCMD_LAST 50014
#define ID_MXCMD_FILTER 50015
#define ID_MXCMD_SORT 50016
#define ID_MXCMD_LOCATE 50017
#define ID_MXCMD_COPY 50018
#define ID_MXCMD_SETUP 50019
#define ID_MXCMD_VOUCHER 50020
#define ID_MXCMD_AUDIT 50021
#define ID_MXCMD_COLUMNS 50022

namespace mx::ctrls {

// The picture id that goes with a command of the table (0 when none).
MX_API UINT CommandBitmap(UINT nCommandID);
// Makes sure the table is registered (it registers itself when the library
// loads; this is for callers that want to be explicit).
MX_API void RegisterBaseCommands();

}  // namespace mx::ctrls
