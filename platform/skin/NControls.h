// The skinned controls of the payroll windows: button, edit, combo box, tree
// and tool bar in the skin's colours. Each is the framework's control class
// with its painting or colours taken over; everything else is the control's.
#pragma once

#include <functional>

#include "Controls.h"
#include "Skin.h"

// A push button drawn by the skin: face, outline and text in the skin's
// button colours, a darker face while pressed, grey text when disabled, a
// focus mark, and a picture left of the text when one is set.
class MX_API CNButton : public CButton
{
    DECLARE_DYNAMIC(CNButton)
public:
    CNButton();
    ~CNButton() override;
    // The picture drawn on the face (the button keeps its own copy of a
    // picture of the resource chain; a handle stays the caller's).
    BOOL SetBitmap(UINT nIDResource);
    HBITMAP SetBitmap(HBITMAP hBitmap);
    void SetWindowTextA(LPCSTR lpszText)
    {
        SetWindowText(lpszText);
        Invalidate();
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);

protected:
    void PreSubclassWindow() override;
    HBITMAP m_hPicture = nullptr;
    CBitmap m_ownPicture;
    DECLARE_MESSAGE_MAP()
};

// An edit in the skin's edit colours.
class MX_API CNEdit : public CEdit
{
    DECLARE_DYNAMIC(CNEdit)
public:
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);

protected:
    CBrush m_brush;
    DECLARE_MESSAGE_MAP()
};

// A combo box in the skin's edit colours.
class MX_API CNComboBox : public CComboBox
{
    DECLARE_DYNAMIC(CNComboBox)
public:
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);

protected:
    CBrush m_brush;
    DECLARE_MESSAGE_MAP()
};

// A tree with item searches.
class MX_API CNTree : public CTreeCtrl
{
    DECLARE_DYNAMIC(CNTree)
public:
    // The item images: a picture of the resource chain cut into 16-wide
    // pieces (magenta clear); FALSE when the picture is missing.
    BOOL SetBitmap(UINT nIDResource);
    // Turns a text of the tree into the text compared (for example the
    // name part of a "name [code]" label).
    using TextConverter = std::function<CString(const CString&)>;
    // The first item after hStart (NULL: from the first item) in display
    // order, whole tree when bBelow is FALSE or only hStart's branch when
    // TRUE, whose data or converted text equals the one sought; NULL when
    // none does. hStart itself is not tested.
    HTREEITEM FindItemData(DWORD_PTR dwData, BOOL bBelow = FALSE, HTREEITEM hStart = nullptr) const;
    HTREEITEM FindItemText(LPCSTR lpszText, BOOL bBelow = FALSE, HTREEITEM hStart = nullptr,
                           const TextConverter& convert = nullptr) const;
    // The item after hItem in display order of the fully expanded tree
    // (children first, then siblings, then the parents' siblings).
    HTREEITEM GetNextTreeItem(HTREEITEM hItem) const;
    using CTreeCtrl::GetNextItem;
    // Expands hItem (NULL: every root) and every item below it.
    void ExpandBranchCompletely(HTREEITEM hItem);

protected:
    HTREEITEM Find(const std::function<bool(HTREEITEM)>& match, BOOL bBelow, HTREEITEM hStart) const;
    CImageList m_images;
};

// One entry of a skinned tool bar: command id 0 is a separator.
struct NTOOLBARENTRY
{
    UINT nID;
    char szText[33];
};

// A tool bar made from an entry table.
class MX_API CNToolBar : public CToolBarCtrl
{
    DECLARE_DYNAMIC(CNToolBar)
public:
    // Builds the bar under pParent: one button per entry with the entry's
    // text and, from the picture nBitmapID (cut into cx × cy pieces, one per
    // button in order; 0 or a missing picture: texts only), its image.
    // nID is the bar's control id; nImageTop and dwFlags are kept for the
    // callers' argument lists (the bar always lays out flat, text right).
    BOOL CreateEx(const NTOOLBARENTRY* pEntries, int nCount, UINT nBitmapID, int cx, int cy, CWnd* pParent,
                  UINT nID = 0xFFFF, int nImageTop = -1, DWORD dwFlags = 65537);
    // Moves the bar to (x, y) of its parent, keeping its size.
    void SetPos(int x, int y);
    // Enables or disables one command's button.
    BOOL EnableId(UINT nCommand, BOOL bEnable = TRUE);

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    CImageList m_images;
    DECLARE_MESSAGE_MAP()
};
