// The bitmap tab control: a row or column of painted tabs, each a small child
// window of the page window drawn from a pad picture, a front picture and a
// short text. Choosing a tab sends WM_COMMAND with its id to the page window.
#pragma once

#include <vector>

#include "NeedBitmap.h"

// CBmpTabItem::nFlags: which pictures a tab has.
enum : UINT {
    kTabHasPad = 1,
    kTabHasFront = 2,
};

// One tab as the host describes it.
struct CBmpTabItem
{
    UINT nFlags;  // 1: has a pad picture, 2: has a front picture
    UINT nID;     // control id of the tab and the command it sends
    int x, y;     // top-left corner in the parent's client area
    UINT nPadBitmap;
    UINT nFrontBitmap;
    char szText[16];
};

class CBitmapTabCtrl;

class MX_API CTabItemWnd : public CWnd
{
public:
    explicit CTabItemWnd(CBitmapTabCtrl* pOwner);
    ~CTabItemWnd() override;
    BOOL CreateTheWindow(CBmpTabItem* pItem, CWnd* pParent);
    // Paints the tab (pad, front picture, text) on a context; WM_PAINT uses it.
    void PaintTo(CDC* pDC);

    CBmpTabItem* m_pItem = nullptr;
    CWnd* m_pParent = nullptr;
    CNeedBitmap* m_pPadBitmap = nullptr;
    CNeedBitmap* m_pFrontBitmap = nullptr;
    CBitmapTabCtrl* m_pTabCtrl;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void AnaylseBitmap();
    int AnaylseWidth() const;
    int AnaylseHight() const;
    CPoint AnaylseBack(bool bActive) const;
    CPoint AnaylseFront(bool bActive) const;
    CPoint AnaylseString(bool bActive) const;
    void PaintPadding(CDC* pDC, bool bActive);
    void PaintFront(CDC* pDC, bool bActive);
    void PaintString(CDC* pDC, bool bActive);
    void PaintVertical(CDC* pDC, CPoint at);
    BYTE Style() const;
};

class MX_API CBitmapTabCtrl : public CWnd
{
public:
    explicit CBitmapTabCtrl(CWnd* pParent);
    ~CBitmapTabCtrl() override;
    // Styles 1 and 4: a row with horizontal text; 2 and 3: a column with the
    // text running downwards.
    BOOL Create(BYTE nStyle, int nBlockSize);
    BOOL InsertItem(CBmpTabItem* pItem);
    BOOL SetActiveItem(UINT nID);

    BYTE m_nStyle = 1;
    CTabItemWnd* m_pPressedItem = nullptr;
    CTabItemWnd* m_pActiveItem = nullptr;
    CWnd* m_pParent;
    std::vector<CTabItemWnd*>* m_pItemList = nullptr;
};
