// Companions of the module windows built on the command processor: CAnalyse
// for the analysis result windows (a centred title over a row of "=", a
// subtitle, a light background, maximised below a caption-high strip) and
// CDirectory, whose pointer and layout hooks do nothing in this library.
#pragma once

#include "NeedBitmap.h"
#include "Process.h"

class MX_API CAnalyse : public CProcess
{
public:
    explicit CAnalyse(CWnd* pWnd = nullptr);
    ~CAnalyse() override;
    HBRUSH CtlColorAnalyse(CDC* pDC, CWnd* pWnd, UINT nCtlColor, HBRUSH hDefault);
    LRESULT WinProcAnalyse(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT WinSizeAnalyse(UINT nCtrlID, int cx, int cy);
    LRESULT WinPaintAnalyse(CDC* pDC);

    CString m_strTitle;
    CString m_strSubTitle;
    CNeedBitmap* m_pTextOut;
    BOOL m_bShowWithOwner;
    BOOL m_bMaximized;
    int m_nTitleX;
    int m_nTitleY;
};

class MX_API CDirectory : public CProcess
{
public:
    explicit CDirectory(CWnd* pWnd = nullptr);
    BOOL ProcOnSetCursor(CWnd* pWnd, UINT nHitTest);
    void ProcLButtonDown(CPoint point);
    void ProcLButtonUp(CPoint point, CStaticCtrlID* pIDs, int nCount);
    void ProcMouseMove(CPoint point);
    void AdjustWindowPos(CStaticCtrlID* pIDs, int nCount);
    void SetMoveTreeID(UINT nTreeID);
};
