// Texts and pictures painted on a window's skinned background. Each window
// keeps a list of what was painted on it; the window's WM_PAINT draws the
// list again (InvalidateBk), so the painting survives every repaint until
// ReleaseBmpStr removes it.
#pragma once

#include "DC.h"
#include "Wnd.h"

// SetBkString's flag: the text on a filled rectangle of crBack.
#define SKIN_TEXT_TRANSPARENT 0u
#define SKIN_TEXT_OPAQUE 1u
// Added to either: the text takes the place of the one painted earlier at
// the same point (a figure that changes), not drawn over it.
#define SKIN_TEXT_REPLACE 2u
// SetBkBitmap's flag: the picture stretched to dx × dy, or drawn at its own
// size clipped to dx × dy.
#define SKIN_BMP_CLIP 0u
#define SKIN_BMP_STRETCH 1u

// Paints one line of text at pt (client coordinates) in crText with the font
// (NULL: the window's), transparent or on crBack; answers its rectangle.
MX_API CRect SetBkString(CWnd* pWnd, CPoint pt, LPCSTR lpszText, COLORREF crText, COLORREF crBack,
                         const LOGFONT* pFont, UINT nFlag = SKIN_TEXT_TRANSPARENT);
// Removes every text and picture painted on the window and repaints it.
MX_API void ReleaseBmpStr(CWnd* pWnd);
// Draws the window's texts and pictures again, in its paint cycle.
MX_API void InvalidateBk(CPaintDC& dc);
// Paints a picture at (x, y) in a dx × dy box: a bitmap the caller keeps
// alive while it is shown, or a picture of the resource chain (kept by the
// list). FALSE when there is no picture.
MX_API BOOL SetBkBitmap(CWnd* pWnd, int x, int y, int dx, int dy, CBitmap* pBitmap, UINT nFlag = SKIN_BMP_CLIP);
MX_API BOOL SetBkBitmap(CWnd* pWnd, int x, int y, int dx, int dy, UINT nIDResource, UINT nFlag = SKIN_BMP_CLIP);

// SlipBitmap's flag: pixels of crClear become crBack in the pieces.
#define SKIN_SLIP_PLAIN 0u
#define SKIN_SLIP_REPLACE 1u

// Cuts a picture of the resource chain into pieces of nWidth × nHeight,
// left to right and then top to bottom; *ppImages receives a new array of
// new bitmaps and *pnCount their number. FALSE (nothing allocated) when the
// picture is missing or smaller than one piece.
MX_API BOOL SlipBitmap(UINT nIDResource, int nWidth, int nHeight, HBITMAP** ppImages, int* pnCount,
                       UINT nFlag = SKIN_SLIP_PLAIN, COLORREF crClear = RGB(255, 0, 255),
                       COLORREF crBack = RGB(255, 255, 255));
// The same for a bitmap the caller holds.
MX_API BOOL SlipBitmap(CBitmap* pBitmap, int nWidth, int nHeight, HBITMAP** ppImages, int* pnCount,
                       UINT nFlag = SKIN_SLIP_PLAIN, COLORREF crClear = RGB(255, 0, 255),
                       COLORREF crBack = RGB(255, 255, 255));
// Frees the pieces and the array of SlipBitmap.
MX_API void ReleaseBmp(HBITMAP* pImages, int nCount);

namespace mx::skin {

// The number of texts and pictures painted on a window.
MX_API int PaintedCount(CWnd* pWnd);
// A new bitmap of part of a picture (nullptr when the part lies outside).
MX_API HBITMAP CutBitmap(HBITMAP hSource, int x, int y, int cx, int cy);

}  // namespace mx::skin
