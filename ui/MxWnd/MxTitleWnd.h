// The caption strips: a child window across the top of a dialog whose own
// caption and frame are removed. It paints the strip from a back buffer,
// turns clicks into system commands or dragging, and subclasses the dialog
// so that it lays it out once, follows its size, title and icon, colours its
// controls and paints its owner-drawn buttons.
#pragma once

#include "MxKrnl.h"
#include "MxSkin.h"

// The forwarding message: lParam points to the record of the parent message.
#define WM_MXTITLEPARENT 0x0800
// WM_SHOWWINDOW's wParam (with lParam SW_PARENTOPENING) that asks a window
// with a result strip to fill the screen again.
inline constexpr WPARAM kMxShowFullScreen = 24;

// The five kinds share one implementation; what a kind does is its row of
// the table in MxTitleWnd.cpp (buttons, styles taken from the parent, where
// the strip sits, which parent messages it follows, what clicks do).
enum class MxCaptionKind {
    Query,   // CMxLTitleWnd
    Middle,  // CMxMTitleWnd
    Result,  // CMxRTitleWnd
    Sheet,   // CMxSTitleWnd
    Plain,   // CMxTitleWnd
};
inline constexpr int kMxCaptionKinds = 5;

class MX_API CMxCaptionWnd : public CMxWnd
{
public:
    explicit CMxCaptionWnd(MxCaptionKind kind);
    ~CMxCaptionWnd() override;

    // A new caption object of the kind's own class (CMxLTitleWnd for Query...).
    static CMxCaptionWnd* NewOfKind(MxCaptionKind kind);
    // Attaches the strip to a parent window: hides or keeps the parent's own
    // caption as the kind says, subclasses the parent and creates the strip.
    // Every kind's named create operation runs this one.
    BOOL Attach(CWnd* pParent);

    MxCaptionKind Kind() const { return m_kind; }
    // Height of the strip of this kind.
    int StripHeight() const;
    CWnd* ParentWnd() const { return m_pParent; }
    BOOL IsMovePending() const { return m_bMovePending; }
    const CRect& CloseRect() const { return m_rcClose; }
    const CRect& MinimizeRect() const { return m_rcMin; }
    const CRect& MaximizeRect() const { return m_rcMax; }
    UINT LastSysCommand() const { return m_nLastSysCmd; }

    LRESULT OnMxTitleParentMessage(WPARAM wParam, MSG* pMsg);
    // The one-time layout: moves the controls below the strip and restyles them.
    BOOL MxMoveParentWnd(CWnd* pParent);
    // Keeps children in proportion when the middle or result window is resized.
    void MxSizeSiblingWnd(CWnd* pParent);
    void MxChangeSiblingStyle(CWnd* pChild);
    void MxChangeButtonStyle(CWnd* pWnd);
    HBRUSH OnParentCtlColor(UINT message, HDC hDC, HWND hCtl);
    void OnParentDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS);
    void PaintParentButton(LPDRAWITEMSTRUCT lpDIS) { MxPaintOwnerButton(lpDIS); }
    void PaintComboBoxCtrl(CDC* pDC, CWnd* pCombo);
    void PaintParentDialog(CDC*, CWnd*) {}

    void SetSourceDC();
    void PrepareMxPaintTitle(CDC* pDC, const char* lpszText, HICON hIcon, UINT nBitmapID);
    void PrepareMxPaintRect(CDC* pDC, UINT nBitmapID);
    void PrepareMxPaintIcon(CDC* pDC, HICON hIcon);
    void PrepareMxPaintText(CDC* pDC, const char* lpszText);
    void PrepareMxPaintTitBut(CDC* pDC);

    // The system-menu toggle of the middle and result kinds (one per class).
    static BOOL& MenuToggle(MxCaptionKind kind);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnParentMessage(WPARAM wParam, LPARAM lParam) { return OnMxTitleParentMessage(wParam, reinterpret_cast<MSG*>(lParam)); }
    DECLARE_MESSAGE_MAP()

private:
    struct KindRow;  // what a kind does (MxTitleWnd.cpp)
    static const KindRow& Row(MxCaptionKind kind);
    const KindRow& MyRow() const { return Row(m_kind); }

    void ShowSystemMenu(UINT nFlags);
    void PostToParent(UINT message, WPARAM wParam, LPARAM lParam);
    void DeleteSourceDC();
    void SubclassParent();
    void RestoreParentProc(HWND hParent);
    // Hooks of the rows: how the parent's own caption is put away at attach
    // time, and what is done with a parent message before and after the
    // parent's own procedure has run.
    void HideSystemCaption(CWnd* pParent);
    void KeepCaptionMaximized(CWnd* pParent);
    LRESULT BeforePass(const MSG& m, BOOL& bDone);
    LRESULT PlainBeforePass(const MSG& m, BOOL& bDone);
    LRESULT AfterPass(const MSG& m, LRESULT lResult);
    void FollowParentStyle(const MSG& m);
    void PutFullScreen();
    MxSkinVariant Variant() const;
    template <int K>
    static LRESULT PreTransParentWndProcT(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    MxCaptionKind m_kind;
    CDC* m_pMemDC = nullptr;
    CBitmap* m_pBitmap = nullptr;
    CBitmap* m_pOldBitmap = nullptr;
    BOOL m_bMovePending = TRUE;
    int m_nParentCX = 0, m_nParentCY = 0;
    CWnd* m_pParent = nullptr;
    WNDPROC m_pfnParentProc = nullptr;
    DWORD m_dwButtonStyle = 0;
    CRect m_rcClose, m_rcMin, m_rcMax;
    UINT m_nLastSysCmd = 0;
};

class MX_API CMxLTitleWnd : public CMxCaptionWnd
{
public:
    CMxLTitleWnd() : CMxCaptionWnd(MxCaptionKind::Query) {}
    BOOL CreateMxLTitleWnd(CWnd* pParent) { return Attach(pParent); }
};

class MX_API CMxMTitleWnd : public CMxCaptionWnd
{
public:
    CMxMTitleWnd() : CMxCaptionWnd(MxCaptionKind::Middle) {}
    BOOL CreateMxMTitleWnd(CWnd* pParent) { return Attach(pParent); }
};

class MX_API CMxRTitleWnd : public CMxCaptionWnd
{
public:
    CMxRTitleWnd() : CMxCaptionWnd(MxCaptionKind::Result) {}
    BOOL CreateMxRTitleWnd(CWnd* pParent) { return Attach(pParent); }
};

class MX_API CMxSTitleWnd : public CMxCaptionWnd
{
public:
    CMxSTitleWnd() : CMxCaptionWnd(MxCaptionKind::Sheet) {}
    BOOL CreateMxSTitleWnd(CWnd* pParent) { return Attach(pParent); }
};

class MX_API CMxTitleWnd : public CMxCaptionWnd
{
public:
    CMxTitleWnd() : CMxCaptionWnd(MxCaptionKind::Plain) {}
    BOOL CreateMxTitleWnd(CWnd* pParent) { return Attach(pParent); }
};
