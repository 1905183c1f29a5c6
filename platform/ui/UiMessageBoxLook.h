// The colours of the message boxes that the window layer shows: a program
// with a skin gives its boxes the skin's colours here, so every box of the
// process (AfxMessageBox, MessageBox, CWnd::MessageBox) carries them without
// any look at titles or windows.
#pragma once

#include "MxWinGdi.h"

namespace mx::ui {

struct CMessageBoxLook
{
    COLORREF crBack = RGB(240, 240, 240);    // the box's background
    COLORREF crText = RGB(0, 0, 0);          // its message
    COLORREF crButton = RGB(225, 225, 225);  // button faces
    COLORREF crButtonText = RGB(0, 0, 0);
    COLORREF crFrame = RGB(128, 128, 128);  // button outlines
};

// Sets the look of the boxes shown from now on (NULL: the platform's own).
MX_API void SetMessageBoxLook(const CMessageBoxLook* pLook);
// The look set, or NULL.
MX_API const CMessageBoxLook* GetMessageBoxLook();

}  // namespace mx::ui

namespace mx::ui::test {

// Renders the box that MessageBox would show for these arguments, in the
// current look, to a PNG file, without running it; answers success.
MX_API bool RenderMessageBoxToPng(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType, LPCSTR lpszPath);

}  // namespace mx::ui::test
