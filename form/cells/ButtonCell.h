// CButtonCell, the button kind of form cell: a raised or flat push button
// with a caption and pictures for the normal and the pressed state. The
// mouse only animates it (the form fires Click on release); Space, or Enter
// when the cell accepts Enter, fires Click from the button itself.
#pragma once

#include "PictureData.h"
#include "TableCell.h"

// Style bit of the button: Enter presses it.
enum : DWORD {
    BUTTONSTYLE_ENTER = 0x01
};

class MX_API CButtonCell : public CTableCell
{
public:
    CButtonCell(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect);
    CButtonCell(const CTableCell& src, int nMode);

    CTableCell* Clone(int nMode) override;
    void ApplySpecialSheet(CSpecSheet* pSheet, const DWORD* pChange) override;
    void FillSpecialSheet(CSpecSheet* pSheet) override;
    void OnSetFocus() override;
    void EmptyForMove() override;
    short OnKillFocus() override;
    void OnMouseMove(UINT nFlags, int x, int y) override;
    void OnLButtonUp(UINT nFlags, int x, int y) override;
    void OnLButtonDown(UINT nFlags, int x, int y) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void Print(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void Serialize(CFormArchive& ar) override;
    BOOL LeaveFocus() override;
    BOOL SetContent(const CString& strText, UINT nOption) override;

    // Where a picture of the given size is drawn in the face F (centred
    // when it fits, else its left or top part of F's size); zoom is the
    // form's (numerator / denominator per axis), the source rectangle is
    // the drawn part in picture pixels.
    static void PlacePicture(const CRect& face, int nWidth, int nHeight, int zoomNumX, int zoomDenX, int zoomNumY,
                             int zoomDenY, CRect* pDest, CRect* pSource);

    // The special sheet's button page values.
    struct ButtonPageValues
    {
        CString sCaption;
        CString sNormalFile;
        CString sPressedFile;
        CString sThirdFile;
        BOOL bFlat = FALSE;
        BOOL bAcceptEnter = FALSE;
    };
    enum : DWORD {
        BPC_CAPTION = 0x01
    };
    void FillButtonPage(ButtonPageValues& v) const;
    void ApplyButtonPage(const ButtonPageValues& v, const DWORD* pChange);

    BOOL m_bFocused = FALSE;
    BOOL m_bPressed = FALSE;
    CPictureData m_picThird;
    CPictureData m_picPressed;
    CPictureData m_picNormal;
    DWORD m_nNormalKind = PICKIND_BMP;
    DWORD m_nPressedKind = PICKIND_BMP;
    BOOL m_bFlat = FALSE;
    CString m_sThirdFile;
    CString m_sPressedFile;
    CString m_sNormalFile;

private:
    void DrawFace(CDC* pDC, CRect& face);
    // The raised or flat face on paper, over the whole content rectangle.
    void PrintFace(CDC* pDC, const CRect& rect);
    BOOL TakesEnter() const { return (m_dwStyle & BUTTONSTYLE_ENTER) != 0; }
};

// Reads one picture record of a cell from the archive by its own kind word;
// a broken record fails the archive (CFormArchiveException).
MX_API void ReadCellPicture(CFormArchive& ar, const char* pszItem, CPictureData& pic, int* pnKind = nullptr);
MX_API void WriteCellPicture(CFormArchive& ar, const CPictureData& pic, DWORD nKind);
