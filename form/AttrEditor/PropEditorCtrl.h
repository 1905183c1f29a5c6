// CPropEditorCtrl, the property-list control: a caption column and a value
// column over rows that the host keeps (PropEditorData.h), painted off
// screen with its own scroll bar, and an in-place editor per value kind
// (edit box, drop-down list, date picker, "..." button with the font,
// colour and file dialogs or the host's callback). Every accepted change is
// written into the host's record and told through PropChanged and the
// NotifyPropChanged event.
#pragma once

#include <memory>

#include "OleControl.h"
#include "PropEditorData.h"

#define PROPEDITOR_CLSID "{D13B2586-1183-11D5-83BB-00805FB6680E}"
#define PROPEDITOR_PROGID "ATTREDITOR.PropEditorCtrl.1"
#define PROPEDITOR_PROPPAGE_CLSID "{D13B2587-1183-11D5-83BB-00805FB6680E}"
#define PROPEDITOR_PROPPAGE_PROGID "ATTREDITOR.PropEditorPropPage.1"

// _DPropEditor's DISPIDs and the event's.
enum : LONG {
    DISPID_PE_ROWMARGIN = 1,
    DISPID_PE_LINESTYLE = 2,
    DISPID_PE_LINECOLOR = 3,
    DISPID_PE_NOTIFYPROPCHANGED = 4,
    DISPID_PE_CLEAR = 5,
    DISPID_PE_SETDATAINTERFACE = 6,
    DISPID_PE_SETCAPTIONITEM = 7,
    DISPID_PE_SETSCROLLBARCOLOR = 8,
    DISPID_PE_CYMASK = 9,
    DISPID_PE_REFRESH = -550,
    DISPID_PE_EVENT_NOTIFYPROPCHANGED = 1
};

// Ids of the children, the cursor and the resources.
enum : UINT {
    IDC_PE_EDIT = 101,
    IDC_PE_LIST = 1001,
    IDC_PE_DATE = 23015,
    IDC_PE_SPLITTER_CURSOR = 133,
    IDS_PE_CAPTION_HEADER = 23012,
    IDS_PE_VALUE_HEADER = 23013,
    IDD_PE_ABOUTBOX = 1
};

class CPropTipWnd;

class MX_API CPropEditorCtrl : public COleControl
{
public:
    CPropEditorCtrl();
    ~CPropEditorCtrl() override;

    static IDispatch* CreateInstance();
    // Control and page classes in the process; a registration already
    // there counts as done.
    static bool RegisterClasses();
    static bool UnregisterClasses();

    const mx::DispTable* GetDispTable() const override;
    std::vector<CLSID> GetPropPageIDs() const override;
    void DoPropExchange(CPropExchange* pPX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- _DPropEditor for C++ hosts ----
    SHORT GetRowMargin() const { return m_nRowMargin; }
    void SetRowMargin(SHORT n);
    static SHORT GetLineStyle() { return s_nLineStyle; }
    void SetLineStyle(SHORT n);
    // The page sets the shared style without the property's put.
    static void SetSharedLineStyle(SHORT n) { s_nLineStyle = n; }
    OLE_COLOR GetLineColor() const { return m_clrLine; }
    void SetLineColor(OLE_COLOR clr);
    void NotifyPropChanged(LONG lPropIndex);
    void Clear() { m_pData = nullptr; }
    void SetDataInterface(IPropEditorData* pData) { m_pData = pData; }
    IPropEditorData* GetDataInterface() const { return m_pData; }
    void SetCaptionItem(const char* pszLeft, const char* pszRight, OLE_COLOR bkColor, OLE_COLOR lineColor, BOOL bMovie);
    void SetScrollBarColor(OLE_COLOR color, OLE_COLOR bkColor, OLE_COLOR lineColor);
    const CString& GetCyMask() const { return m_strCyMask; }
    void SetCyMask(const char* psz) { m_strCyMask = psz; }
    void Refresh(LONG lOption);
    void AboutBox();

    // ---- layout as last painted, for hosts and tests ----
    int GetTopRow() const { return m_nTopRow; }
    int GetSelectedRow() const { return m_nSelRow; }
    int GetVisibleRows() const { return m_nVisible; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetSplitter() const { return m_nSplitter; }
    BOOL IsScrollBarShown() const { return m_bScrollBar; }
    CRect GetListRect() const { return m_rcList; }
    CRect GetRowButtonRect() const { return m_rcRowButton; }
    CRect GetThumbRect() const { return m_rcThumb; }
    CRect GetUpArrowRect() const { return m_rcUp; }
    CRect GetDownArrowRect() const { return m_rcDown; }
    // Row i's box in client coordinates (whether shown or not).
    CRect GetRowRect(int i) const;
    HWND GetEditWnd() const { return m_hEdit; }
    HWND GetListWnd() const { return m_hList; }
    HWND GetDateWnd() const { return m_hDate; }
    CPropTipWnd* GetTipWnd() const { return m_pTip.get(); }
    static BOOL IsListOpen() { return s_bListOpen; }
    // The splitter cursor (133), drawn in code on first use.
    static HCURSOR LoadSplitterCursor();

    // ---- text conversions of the value texts ----
    // The n-th item (from 0) of a list; "" when there are fewer. A list
    // ends at its first empty item.
    static CString GetListItem(const char* pszList, char chSep, int n);
    // "RGB(r,g,b)" to a colour; -1 for a text without "(", two "," and ")".
    static COLORREF TextToColor(const char* pszText);
    static CString ColorToText(COLORREF cr);
    static void TextToFont(const char* pszText, LOGFONT* pLf);
    static CString FontToText(const LOGFONT& lf);
    // A font description: the font before "RGB", the colour from it on
    // (COLOR_WINDOWTEXT without one).
    static void DescriptionToFont(const char* pszDesc, LOGFONT* pLf, COLORREF* pColor);
    // The stored date text of a day: "%04d-%02d-%02d".
    static CString DateToText(int nYear, int nMonth, int nDay);

    // ---- what the keystroke filter and commit decide, for tests ----
    // Whether the character passes the filter of the record's kind, given
    // the edit text and its selection.
    static bool FilterAccepts(const PropItemInfo& item, const CString& strText, int nSelStart, int nSelEnd, char ch);
    // Whether a committed number text of a kind may be stored.
    static bool NumberTextValid(BYTE byKind, const CString& strText);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnResetState() override;

private:
    friend struct CPropKindOps;
    // The record of row i through the data interface, or nullptr.
    PropItemInfo* Item(LONG i) const;
    LONG Count() const;
    void CreateChildren();
    void OnDraw(CDC* pDC, const CRect& rcBounds);
    void Layout();
    void DrawRows(CDC* pDC);
    void DrawValue(CDC* pDC, PropItemInfo* pItem, const CRect& rcCell);
    void DrawScrollBar(CDC* pDC);
    void DrawArrow(CDC* pDC, const CRect& rc, bool bUp, bool bPushed);
    void DrawThumb(CDC* pDC);
    void DrawHeaders(CDC* pDC);
    void DrawRowButton(CDC* pDC, PropItemInfo* pItem, bool bPushed);
    // Places the selected row's editor; its button is drawn into pDC (the
    // window's own DC when null).
    void PlaceEditor(BOOL bReload, CDC* pDC = nullptr);
    void HideEditors();
    void PressRowButton();
    void CommitListChoice();
    void CommitEditText();
    void CommitDate();
    // Replaces the record's value (old BSTR freed, new one allocated).
    static void StoreValue(PropItemInfo* pItem, const CString& strValue);
    void FireNotify(LONG lRow);
    // PropChanged, the event and a repaint.
    void Changed(LONG lRow);
    // The "..." actions of the font, colour and path rows.
    void ChooseFontFor(PropItemInfo* pItem, LONG lRow);
    void ChooseColorFor(PropItemInfo* pItem, LONG lRow);
    void ChoosePathFor(PropItemInfo* pItem, LONG lRow);
    // Whether the control, its edit box or its list box has the focus.
    BOOL HasOwnFocus() const;
    // Scroll-bar steps of the mouse modes (1 down, 2 up, 4 page down, 5 page up).
    void ScrollStep(int nMode);
    void OnLButtonDown(UINT nFlags, CPoint pt, BOOL bDouble);
    void OnLButtonUp(UINT nFlags, CPoint pt);
    void OnMouseMove(UINT nFlags, CPoint pt);
    BOOL OnSetCursor();
    void OnTimer(UINT_PTR nID);
    void OnKeyDown(UINT nChar);
    void OnFocusChange(BOOL bGained, HWND hOther);
    BOOL IsOwnWindow(HWND h) const;
    static LRESULT FilterEditChar(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The host's data and the state set by method calls.
    IPropEditorData* m_pData = nullptr;
    CString m_strLeftCaption;
    CString m_strRightCaption;
    COLORREF m_crHeaderBack;
    COLORREF m_crHeaderLine = static_cast<COLORREF>(-1);
    BOOL m_bMovie = TRUE;
    COLORREF m_crScrollFace;
    COLORREF m_crScrollTrack = 0xDEDEDE;
    COLORREF m_crScrollArrow = static_cast<COLORREF>(-1);
    CString m_strCyMask;
    // Persisted.
    SHORT m_nRowMargin = 0;
    OLE_COLOR m_clrLine;
    static SHORT s_nLineStyle;

    // Layout, worked out at every paint.
    int m_nTextHeight = 0;
    int m_nRowHeight = 0;
    int m_nSplitter = -1;
    int m_nTopRow = 0;
    int m_nSelRow = 0;
    int m_nVisible = 0;
    CRect m_rcList{0, 0, 0, 0};
    CRect m_rcCaptionHeader{0, 0, 0, 0};
    CRect m_rcValueHeader{0, 0, 0, 0};
    CRect m_rcUp{0, 0, 0, 0};
    CRect m_rcDown{0, 0, 0, 0};
    CRect m_rcThumb{0, 0, 0, 0};
    CRect m_rcTrack{0, 0, 0, 0};
    float m_fPixelsPerRow = 0;
    BOOL m_bScrollBar = FALSE;
    CRect m_rcRowButton{0, 0, 0, 0};
    CRect m_rcOpenList{0, 0, 0, 0};
    int m_nMouseMode = 0;
    UINT_PTR m_nTimer = 0;
    // The left button is down on the control (it holds the capture till the release).
    BOOL m_bLButtonDown = FALSE;
    CPoint m_ptLast{0, 0};
    float m_fDragOffset = 0;
    CRect m_rcThumbStart{0, 0, 0, 0};
    BOOL m_bOverSplitter = FALSE;
    BOOL m_bSkipChange = FALSE;
    BOOL m_bDateEventSent = FALSE;
    BOOL m_bRebuild = TRUE;
    CDC m_memDC;
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;

    HWND m_hEdit = nullptr;
    HWND m_hList = nullptr;
    HWND m_hDate = nullptr;
    std::unique_ptr<CPropTipWnd> m_pTip;

    // Shared by every instance of the process.
    static BOOL s_bListOpen;
    static BOOL s_bReload;
    static WNDPROC s_pfnEditProc;
    // Bytes still to swallow of a character whose lead byte was refused.
    static int s_nSwallow;
};
