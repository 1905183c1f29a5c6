// CPictureCell, cell kind 4: a BMP or JPEG picture inside the cell, placed
// by one of nine anchors, tiled, or cropped and stretched to fill the cell,
// with the cell's text and frame over it. The placement is the high word of
// the style word (EnumCaseExtAlign).
#pragma once

#include <vector>

#include "PictureData.h"
#include "TableCell.h"

// Placements of EnumCaseExtAlign.
enum : int {
    CEA_STYLE_LEFT = 1,
    CEA_STYLE_RIGHT = 2,
    CEA_STYLE_HMID = 4,
    CEA_STYLE_TOP = 8,
    CEA_STYLE_BOTTOM = 16,
    CEA_STYLE_VMID = 32,
    CEA_STYLE_TILE = 64,
    CEA_STYLE_FILLALL = 128
};

class MX_API CPictureCell : public CTableCell
{
public:
    CPictureCell(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect);
    CPictureCell(const CTableCell& src, int nMode);
    ~CPictureCell() override;

    void GetContentEx(VARIANT* pVar) override;
    void SetContentEx(const VARIANT& var) override;
    void SetExtAlign(int nValue) override;
    CTableCell* Clone(int nMode) override;
    void ApplySpecialSheet(CSpecSheet* pSheet, const DWORD* pChange) override;
    void FillSpecialSheet(CSpecSheet* pSheet) override;
    short OnKillFocus() override;
    void OnSetFocus() override;
    void EmptyForMove() override;
    void Print(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void Serialize(CFormArchive& ar) override;
    BOOL SetContent(const CString& strText, UINT nOption) override;
    CString GetContent(UINT nOption) override;

    // One piece of the picture drawn: source in picture pixels, destination
    // in the area's units.
    struct Piece
    {
        CRect source;
        CRect dest;
    };
    // The pieces that show a picture of nPicW × nPicH pixels, drawn at
    // nW × nH (its zoomed or printed size), in area A by the placement.
    static std::vector<Piece> Place(int nAlign, const CRect& A, int nW, int nH, int nPicW, int nPicH);

    CPictureData m_pic;
    DWORD m_dwCompressed = 1;  // the form stream keeps the picture as JPEG bytes
    BOOL m_bFocused = FALSE;

private:
    // The cell rectangle inside its four frame widths.
    CRect PictureArea() const;
    void DrawPicture(CDC* pDC, const CRect& A, int nW, int nH);
    // Decodes bytes as BMP (kind 1) or JPEG (kind 2); the picture is emptied first.
    BOOL TakeBytes(const BYTE* p, size_t n, int nKind);
};
