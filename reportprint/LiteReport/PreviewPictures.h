// LiteReport's own resources for the preview window: the tool bar's strip of
// thirteen 24 x 24 pictures, the two state icons and the commands' tool tips,
// all registered under this library's module so that the same ids in the
// program or another library never stand in for them.
#pragma once

#include "DC.h"

#define IDB_RPT_BAR 134       // 13 pictures of 24 x 24, one per command 32798..32810 in order
#define IDB_RPT_SHOWING 136   // state icon while the preview shows a page
#define IDB_RPT_PRINTING 137  // state icon while it prints
#define RPT_BAR_IMAGE 24      // width and height of one picture of the strip
#define RPT_BAR_COUNT 13

namespace mx::lite {

// The module that owns the preview's resources (this library).
MX_API HINSTANCE PreviewModule();
// A new bitmap of one of the pictures above from this library's resources;
// the caller deletes it. nullptr for any other id.
MX_API HBITMAP LoadPreviewBitmap(UINT nID);

}  // namespace mx::lite
