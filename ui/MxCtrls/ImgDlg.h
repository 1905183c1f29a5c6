// CImgDlg, the picture launcher: a dialog on whose painted background command
// images are placed. Positions drawn for an 800 x 600 screen are scaled to the
// real one; pointing at an image lights it, clicking it sends its command.
// A replaceable set of sub-images sits beside the command images.
#pragma once

#include "Dialog.h"
#include "DC.h"

// The description of one image, copied by the dialog.
struct _RCII
{
    UINT nCommand;  // WM_COMMAND id; for InsertSubImage 0 also starts a new set
    int x, y;       // top-left: 800 x 600 design, or client coordinates for kind 6
    int cx, cy;     // size of one frame
    int nState;     // 1 normal, 2 hot: frame nState - 1 of the strip is shown
    char* pszText;
    WORD nBitmapID;  // strip of frames side by side
    int nKind;       // 6: client coordinates, never scaled at insertion
};

// The private message by which hosts pass key messages (wParam: MSG*).
#define WM_MXIMGKEYBOARD 0x0C00
#define IDD_MXIMGDLG 100

class MX_API CImgDlg : public CDialog
{
public:
    explicit CImgDlg(CWnd* pParent = nullptr);
    CImgDlg(UINT nIDTemplate, CWnd* pParent);
    ~CImgDlg() override;
    void DoDataExchange(CDataExchange* pDX) override;

    UINT InsertCmdImage(_RCII* pImage);
    UINT InsertSubImage(_RCII* pImage);
    // Scales the record in place (kind 6 excepted) and loads its strip from
    // m_hStripModule when set, else from the base module, else from the
    // resource chain; TRUE also without one.
    BOOL CreateCmdImage(_RCII* pImage, HBITMAP& hBitmap);
    UINT MxGetImageIndex(POINT point);
    UINT MxGetSubIndex(POINT point);
    void OnDisplaySizeChanged();

    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    LRESULT OnKeyboardMessage(WPARAM wParam, LPARAM lParam);
    void MxProcessKeyDown(int nKey);
    void MxProcessKeyUp(int nKey);

    _RCII** m_ppCmdImage = nullptr;
    HBITMAP* m_phCmdBitmap = nullptr;
    int m_nCmdCount = 0;
    int m_nHotCmd = -1;
    HCURSOR m_hHoverCursor = nullptr;
    _RCII** m_ppSubImage = nullptr;
    HBITMAP* m_phSubBitmap = nullptr;
    int m_nSubCount = 0;
    int m_nHotSub = -1;
    int m_nScreenCX = 0, m_nScreenCY = 0;
    BOOL m_bHotIsSub = FALSE;
    // A program whose strips share ids with other pictures of the base
    // module names its own module here.
    HINSTANCE m_hStripModule = nullptr;
    DECLARE_MESSAGE_MAP()

private:
    UINT Insert(_RCII* pImage, _RCII**& ppSet, HBITMAP*& phSet, int& nCount);
    void FreeSet(_RCII**& ppSet, HBITMAP*& phSet, int& nCount);
    void Scale(int& x, int& y);
    void PaintSet(CDC* pDC, CDC* pMem, _RCII** ppSet, HBITMAP* phSet, int nCount);
};
