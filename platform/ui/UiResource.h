// Window resources of a module: dialog templates, menu templates and
// pictures (PNG files we draw ourselves, or pictures drawn by code), found
// along the module resource chain (the current resource module first, then
// the program, then its loaded libraries).
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "Dialog.h"
#include "Menu.h"

class CDC;

// A tool-bar resource: the button size and the command of each button in
// order (0 for a separator); the picture strip is the bitmap of the same id,
// one button-sized picture per command.
struct TOOLBARDATA
{
    UINT nID;
    int cx = 16, cy = 15;
    std::vector<UINT> items;
};

namespace mx::ui {

// Registers a template under tmpl.nID for a module (nullptr: the program).
MX_API void AddDialogTemplate(HINSTANCE hModule, const DLGTEMPLATEDATA& tmpl);
MX_API void AddMenuTemplate(HINSTANCE hModule, const MENUTEMPLATEDATA& tmpl);
// A picture read from a PNG file; a relative path is looked up in the
// installation's resources folder (resources/ui/… in the source tree).
MX_API void AddBitmapFile(HINSTANCE hModule, UINT nID, LPCSTR lpszPath);
// A picture drawn on first use by code on a white width × height bitmap.
MX_API void AddBitmapPainter(HINSTANCE hModule, UINT nID, int nWidth, int nHeight,
                             std::function<void(CDC& dc, int nWidth, int nHeight)> paint);

// A name under which a module's picture nID is found too ("VIEWU"); the
// name lookup goes along the chain like the ids.
MX_API void AddBitmapName(HINSTANCE hModule, LPCSTR lpszName, UINT nID);

// Lookups along the chain; nullptr/FALSE when no module has the id.
MX_API const DLGTEMPLATEDATA* FindDialogTemplate(UINT nID);
MX_API const MENUTEMPLATEDATA* FindMenuTemplate(UINT nID);
// Every dialog template registered so far, module by module in the order the
// modules registered resources, each with its module.
MX_API std::vector<std::pair<HINSTANCE, const DLGTEMPLATEDATA*>> ListDialogTemplates();
MX_API void AddToolBarTemplate(HINSTANCE hModule, const TOOLBARDATA& tmpl);
MX_API const TOOLBARDATA* FindToolBarTemplate(UINT nID);
// The picture as a new bitmap handle (the caller deletes it).
MX_API HBITMAP LoadBitmapResource(UINT nID);
// The same, from the given module's pictures first (nullptr: the program),
// then along the chain.
MX_API HBITMAP LoadBitmapResource(HINSTANCE hModule, UINT nID);
// The picture of a name (AddBitmapName), as a new bitmap handle.
MX_API HBITMAP LoadBitmapResource(LPCSTR lpszName);

// A cursor drawn from rows of characters ('X' black, 'o' white, any other
// character clear; every row as wide as the first), with its hot spot.
// LoadCursor(hModule, MAKEINTRESOURCE(nID)) finds it: the module's own
// cursors first, then any module's of that id. Registering an id again
// replaces the picture.
MX_API void AddCursorPicture(HINSTANCE hModule, UINT nID, const char* const* rows, int nRows, POINT ptHot);
// The picture of a drawn cursor: its size and hot spot, and the colour of a
// pixel (CLR_INVALID where it is clear or outside). FALSE for a cursor not
// drawn by AddCursorPicture.
MX_API BOOL GetCursorPicture(HCURSOR hCursor, SIZE* pSize, POINT* pHot);
MX_API COLORREF GetCursorPixel(HCURSOR hCursor, int x, int y);

// Cursors made from pictures, kept as drawn cursors under the module's id:
// from a bitmap (pixels of crClear clear, dark ones black, the rest white)
// or from code that paints on a width x height picture first filled with
// crClear. FALSE for an empty or unreadable picture.
MX_API BOOL AddCursorFromBitmap(HINSTANCE hModule, UINT nID, HBITMAP hBitmap, COLORREF crClear, POINT ptHot);
MX_API BOOL AddCursorPainter(HINSTANCE hModule, UINT nID, int nWidth, int nHeight, COLORREF crClear, POINT ptHot,
                             const std::function<void(CDC& dc, int nWidth, int nHeight)>& paint);

// The folder where resources/ui pictures are read from.
MX_API CString ResourceFolder();

}  // namespace mx::ui
