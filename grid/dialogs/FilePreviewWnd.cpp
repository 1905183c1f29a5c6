// The file dialog's preview pane: loading a file's start, fitting a picture
// into the area above a 20-pixel label band, and drawing either.
#include "FilePreviewWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "DC.h"
#include "MxFile.h"

BOOL CFilePreviewWnd::LoadPreview(LPCSTR lpszPath)
{
    std::memset(m_szText, 0, sizeof m_szText);
    m_bHasPicture = FALSE;
    m_picture.Clear();
    CFile file;
    if (!lpszPath || !file.Open(lpszPath, CFile::modeRead | CFile::shareDenyNone))
        return FALSE;
    const UINT n = file.Read(m_szText, sizeof m_szText - 1);
    file.Close();
    const bool bmp = n >= 16 && m_szText[0] == 'B' && m_szText[1] == 'M';
    const bool jpeg = n >= 16 && std::memcmp(m_szText + 6, "JFIF", 4) == 0;
    if (bmp || jpeg) {
        std::string whole;
        if (mx::ReadFile(lpszPath, whole))
            m_bHasPicture = m_picture.LoadFromMemory(whole.data(), whole.size(), bmp ? 1 : 2);
    }
    if (!m_bHasPicture)
        for (UINT i = 0; i < n; ++i)
            if (m_szText[i] == 0)
                m_szText[i] = '.';
    return TRUE;
}

CFilePreviewWnd::Fit CFilePreviewWnd::FitPicture(const CRect& rcClient) const
{
    Fit fit{CRect(0, 0, 0, 0), 0};
    const double w = double(m_picture.GetWidth()), h = double(m_picture.GetHeight());
    if (!m_bHasPicture || w <= 0 || h <= 0)
        return fit;
    CRect area = rcClient;
    area.bottom -= 20;
    const double scale = std::min(area.Width() / w, area.Height() / h);
    int cx = int(scale * w), cy = int(scale * h);
    if (scale >= 1) {  // a picture that fits keeps its own size
        cx = int(w);
        cy = int(h);
    }
    const int x = area.left + (area.Width() - cx) / 2, y = area.top + (area.Height() - cy) / 2;
    fit.rcPicture = CRect(x, y, x + cx, y + cy);
    fit.nPercent = int(cx / w * 100);
    return fit;
}

CString CFilePreviewWnd::ScaleLabel(const CRect& rcClient) const
{
    CString s;
    s.Format("显示比例: %d/100", FitPicture(rcClient).nPercent);
    return s;
}

void CFilePreviewWnd::Draw(CDC& dc, const CRect& rcClient) const
{
    CGdiObject* old = dc.SelectStockObject(DEFAULT_GUI_FONT);
    dc.SetBkMode(TRANSPARENT);
    if (m_bHasPicture) {
        const Fit fit = FitPicture(rcClient);
        m_picture.Draw(&dc, CRect(0, 0, LONG(m_picture.GetWidth()), m_picture.GetHeight()), fit.rcPicture);
        CRect band(rcClient.left, rcClient.bottom - 18, rcClient.right, rcClient.bottom);
        const CString label = ScaleLabel(rcClient);
        dc.DrawText(label, label.GetLength(), &band, DT_CENTER | DT_SINGLELINE);
    } else {
        CRect rc = rcClient;
        dc.DrawText(m_szText, int(std::strlen(m_szText)), &rc, DT_WORDBREAK | DT_EXPANDTABS);
    }
    if (old)
        dc.SelectObject(old);
}

LRESULT CFilePreviewWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        Draw(dc, rc);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
