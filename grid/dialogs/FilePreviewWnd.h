// CFilePreviewWnd: the preview pane of the grid's file dialog. It shows a
// BMP or JPEG file as a picture fitted into its area (never enlarged) with
// the scale below it, any other file as the text of its first 511 bytes.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "PictureData.h"
#include "Wnd.h"

class MX_API CFilePreviewWnd : public CWnd
{
public:
    // Reads the start of the file and, when it starts like a BMP or JPEG,
    // decodes the whole file; FALSE when the file cannot be opened.
    BOOL LoadPreview(LPCSTR lpszPath);
    BOOL HasPicture() const { return m_bHasPicture; }
    // The text shown without a picture: the bytes read, zeros as ".".
    const char* GetText() const { return m_szText; }

    // Where the picture is drawn in a client rectangle and its scale in
    // hundredths; the label reads "显示比例: %d/100".
    struct Fit
    {
        CRect rcPicture;
        int nPercent;
    };
    Fit FitPicture(const CRect& rcClient) const;
    CString ScaleLabel(const CRect& rcClient) const;
    void Draw(CDC& dc, const CRect& rcClient) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CPictureData m_picture;
    BOOL m_bHasPicture = FALSE;
    char m_szText[512] = {};
};
