// The spreadsheet control's window: paints the active sheet, scrolls,
// selects with mouse and keys, edits cells in place with cancellable start
// and end events that carry the edit text, raises the click, double-click,
// right-click, key, mouse, selection-changed and modified events, and
// prints and previews through the print layer.
#pragma once

#include <memory>

#include "Controls.h"
#include "SheetPrint.h"
#include "Wnd.h"

class MX_API CSheetView : public CWnd, public ISheetViewHooks
{
public:
    // pCtl: the control this window shows (a reference is held); null
    // creates a new control.
    explicit CSheetView(CSheetControl* pCtl = nullptr);
    ~CSheetView() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
    CSheetControl& Control() { return *m_pCtl; }
    CSheetBook& Book() { return m_pCtl->Book(); }
    bool IsEditing() const { return m_edit != nullptr; }
    // The area the window paints (client rectangle, scrolled position).
    CSheetPaintArea ScreenArea() const;

    // ISheetViewHooks
    void Refresh() override;
    void ShowActiveCell() override;
    bool StartEdit(bool clear, bool inCell, bool arrowsExit) override;
    void EndEdit() override { FinishEdit(0); }
    void CancelEdit() override;
    HRESULT RunDialog(DISPID id, VARIANT* args, UINT cArgs) override;
    HRESULT Print(bool withDialog) override;
    HRESULT PreviewPage(LONG_PTR hdc, short page, short* pages) override;
    void ClipboardCopied() override;
    bool TakeDesktopClipboard() override;
    bool CanPaste(bool bInternal) override;

    // Ends a running edit as Enter (VK_RETURN), Tab (VK_TAB) or without a
    // move (0): the end event may change the text or refuse it.
    bool FinishEdit(UINT moveKey);

    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void MoveActive(int dr, int dc, bool extend);
    // Shows the entries of a drop-down list object and takes the choice.
    void ChooseFromList(int id, CPoint point);
    void UpdateScrollBars();
    // New first line after a scroll-bar action on a bar of `count` lines.
    static int Scrolled(UINT code, UINT pos, int first, int count, int page);
    short Shift() const;
    CSheetControl* m_pCtl;
    std::unique_ptr<CEdit> m_edit;
    int m_editRow = 0, m_editCol = 0;
    // The first bytes of a two- or four-byte character typed over a cell
    // that is not being edited: the edit starts with the whole character.
    std::string m_strTypedLead;
    bool m_bDragging = false;
    int m_anchorRow = 1, m_anchorCol = 1;
};

// Registers the control's class ids with the component factory and their
// window side with the window layer, so that a dialog template can hold the
// control; safe to call more than once (loading the library does it).
MX_API void SheetRegisterControlWindows();
