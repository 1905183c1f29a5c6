// The date button's faces, drawn by the login library: up, down, focused
// and disabled ("DATEU", "DATED", "DATEF", "DATEX"), stretched over an
// owner-drawn button by its state, so that the button shows a calendar
// picture and not its caption. The login dialog's and the desktop's system
// login dialog's date buttons both draw through it.
#pragma once

#include "DC.h"
#include "MxExport.h"
#include "MxWinUser.h"

class MX_API CDateButtonFaces
{
public:
    CDateButtonFaces();
    // Draws the face for the item's state (disabled, pressed, focused, up);
    // nothing when the faces could not be loaded.
    void Draw(const DRAWITEMSTRUCT& item);

private:
    CBitmap m_faces[4];  // up, down, focused, disabled
};
