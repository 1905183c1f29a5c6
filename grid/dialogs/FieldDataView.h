// CFieldDataView: the pane of the field value viewer that shows a binary
// value as a hexadecimal dump or a picture at its own size, with scrolling.
// It reads what to show from its dialog.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "Wnd.h"

class CFieldDataDlg;

class MX_API CFieldDataView : public CWnd
{
public:
    enum { IDC_VIEW = 34114 };
    // Characters of a full line of the dump.
    static constexpr int kLineChars = 74;

    explicit CFieldDataView(CFieldDataDlg* pDlg) : m_pDlg(pDlg) {}
    BOOL Create(const RECT& rect, CWnd* pParent);

    // Line k of the dump of the n bytes at pData: the offset 16 k in six
    // hexadecimal digits, two spaces, the bytes of the line in hexadecimal
    // (one more space after the eighth) padded to the full width, a space
    // and the bytes as characters ("." outside 0x20 to 0x7E).
    static CString DumpLine(const BYTE* pData, size_t nBytes, size_t nLine);

    // Scroll ranges from the value shown and the client size; repaints.
    void UpdateScrollRanges();
    void Draw(CDC& dc, const CRect& rcClient);
    int GetTextHeight();
    int GetCharWidth();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Scroll(int nBar, UINT nCode, int nTrack);
    void MeasureFont();
    CFieldDataDlg* m_pDlg;
    int m_nTextHeight = 0;
    int m_nCharWidth = 0;
};
