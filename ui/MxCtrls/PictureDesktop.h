// CPictureDesktop, the full-screen picture desktop the launcher and the
// programs share: template 102 with its close and minimise pictures, a
// stretched background picture, the command images from a table, the
// desktop's restore, maximise and close commands and the minimised icon.
// The strokes their pictures are drawn with are in DesktopPaint.h.
#pragma once

#include "ImgDlg.h"

// One command image of a desktop, in the 800 x 600 design (0: no command).
struct DesktopImage
{
    UINT nCommand;
    int x, y, cx, cy;
    WORD nBitmap;
};

// The desktop's template: a popup of 427 x 294 dialog units holding the
// close and minimise pictures (SS_BITMAP statics that notify), registered
// with the module h.
MX_API void AddPictureDesktopTemplate(HINSTANCE h, UINT nIDTemplate, UINT nIDClose, UINT nIDMin, BOOL bVisible);

class MX_API CPictureDesktop : public CImgDlg
{
public:
    CPictureDesktop(UINT nIDTemplate, CWnd* pParent);
    ~CPictureDesktop() override;

    // The icon answers WM_QUERYDRAGICON.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HICON m_hIcon = nullptr;
    HBITMAP m_hBackground = nullptr;  // the background picture, or none

protected:
    // The icon (big and small) and the background from the resource chain.
    void LoadDesktopPictures(UINT nIcon, UINT nBackground);
    // The close and minimise pictures into their statics, placed at the top
    // right corner of the client area.
    void PlaceCornerPictures(UINT nIDClose, UINT nClose, UINT nIDMin, UINT nMin);
    void InsertDesktopImages(const DesktopImage* pImages, int nCount);
    // The restore (full screen less the task bar), maximise and close system
    // commands; TRUE when the command needs no default processing.
    BOOL OnDesktopSysCommand(UINT nID);

    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
