// COleControl, the base of the system's own controls: one object that is a
// dispatch object from its creation and a window once a site (a dialog item
// by class id, CWnd::CreateControl) makes it one. It keeps the control's
// events, the stock font (DISPID -512), the stock key and mouse events, the
// modified flag, the extent and the reset of its state.
#pragma once

#include <vector>

#include "DC.h"
#include "MxDispatch.h"
#include "MxPropExchange.h"
#include "Wnd.h"

// DISPIDs of the stock members and events.
enum : LONG {
    DISPID_FONT = -512,
    DISPID_ABOUTBOX = -552,
    DISPID_CLICK = -600,
    DISPID_DBLCLICK = -601,
    DISPID_KEYDOWN = -602,
    DISPID_KEYPRESS = -603,
    DISPID_KEYUP = -604,
    DISPID_MOUSEDOWN = -605,
    DISPID_MOUSEMOVE = -606,
    DISPID_MOUSEUP = -607
};

// Which stock events a control fires (COleControl::SetStockEvents).
enum : DWORD {
    STOCKEVENT_CLICK = 0x01,
    STOCKEVENT_DBLCLICK = 0x02,
    STOCKEVENT_KEYDOWN = 0x04,
    STOCKEVENT_KEYPRESS = 0x08,
    STOCKEVENT_KEYUP = 0x10,
    STOCKEVENT_MOUSEDOWN = 0x20,
    STOCKEVENT_MOUSEMOVE = 0x40,
    STOCKEVENT_MOUSEUP = 0x80
};

// Button and shift bits of the stock mouse and key events.
enum : SHORT {
    LEFT_BUTTON = 1,
    RIGHT_BUTTON = 2,
    MIDDLE_BUTTON = 4,
    SHIFT_MASK = 1,
    CTRL_MASK = 2,
    ALT_MASK = 4
};

// The control's verbs: the framework's and the first of a control's own.
enum : LONG {
    OLEIVERB_PRIMARY = 0,
    OLEIVERB_SHOW = -1,
    OLEIVERB_PROPERTIES = -7,
    OLEIVERB_CONTROLFIRST = 1
};

// Bits of the stock-property mask in a stored state.
enum : LONG {
    STOCKPROP_FONT = 0x0001
};

struct OleVerbInfo
{
    LONG lVerb;
    CString strName;
};

using OLE_XPOS_PIXELS = LONG;
using OLE_YPOS_PIXELS = LONG;

// The interface id under which a control answers its own C++ object
// (QueryInterface gives the COleControl*, one reference added).
MX_API extern const IID IID_MxOleControl;

class COleFontObject;

class MX_API COleControl : public CWnd, public mx::CDispatchObject
{
public:
    COleControl();
    ~COleControl() override;

    // The control of a dispatch pointer (no reference added), or nullptr.
    static COleControl* FromDispatch(IDispatch* pDisp);

    // ---- dispatch ----
    // The stock members, which a control's table names as its base.
    static const mx::DispTable* StockDispTable();

    // ---- window ----
    // A sited control's messages pass its own PreTranslateMessage first and
    // then the host's filters (the site's and the dialog's, which leaves the
    // keys WM_GETDLGCODE claims: arrows and characters unless overridden).
    // Makes the control's window as child nID of pParent (a popup of its own
    // without a parent). FALSE when it has one already or cannot.
    BOOL CreateControlWindow(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID = 1);
    void InvalidateControl(const RECT* pRect = nullptr);

    // Registers a control class in the component factory and its window
    // side for sites; Unregister removes both. false when the id is taken
    // (Register) or was not registered (Unregister).
    static bool RegisterControl(const char* clsidText, const char* progId, mx::ComponentCreateFn create);
    static bool UnregisterControl(const char* clsidText);

    // ---- events ----
    mx::CEventSource& EventSource() { return m_events; }
    // Fires an event to every advised sink, arguments in natural order.
    void FireEvent(DISPID dispid, VARIANT* args = nullptr, UINT cArgs = 0);
    void SetStockEvents(DWORD dwMask) { m_dwStockEvents = dwMask; }
    DWORD GetStockEvents() const { return m_dwStockEvents; }
    // The stock events, fired from the window's messages when enabled.
    // Virtual so that a control can do its own work first (scripts).
    virtual void FireKeyDown(USHORT* pnChar, SHORT nShiftState);
    virtual void FireKeyUp(USHORT* pnChar, SHORT nShiftState);
    virtual void FireKeyPress(USHORT* pnChar);
    virtual void FireMouseDown(SHORT nButton, SHORT nShiftState, OLE_XPOS_PIXELS x, OLE_YPOS_PIXELS y);
    virtual void FireMouseUp(SHORT nButton, SHORT nShiftState, OLE_XPOS_PIXELS x, OLE_YPOS_PIXELS y);
    virtual void FireMouseMove(SHORT nButton, SHORT nShiftState, OLE_XPOS_PIXELS x, OLE_YPOS_PIXELS y);
    virtual void FireClick();
    virtual void FireDblClick();
    // Shift, Ctrl and Alt as the stock events pass them.
    static SHORT GetShiftState();

    // ---- stock font ----
    const LOGFONT& GetFont() const { return m_font; }
    void SetFont(const LOGFONT& lf);
    // The font object of the Font property (one reference for the caller).
    IDispatch* GetFontDispatch();
    // Selects the control's font into pDC and returns the previous one.
    CFont* SelectStockFont(CDC* pDC);
    static LOGFONT DefaultFont();

    // ---- state ----
    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    BOOL IsModified() const { return m_bModified; }
    void SetInitialSize(int cx, int cy);
    void GetControlSize(int* pcx, int* pcy) const;
    BOOL SetControlSize(int cx, int cy);
    // Puts every property back to its default (OnResetState) and clears
    // the modified flag; a site does so before it makes the window.
    void ResetState();

    // ---- persistence ----
    // The whole exchange of a control: a control's override calls
    // ExchangeVersion, then this base (extent and stock properties), then
    // its own entries. The base alone exchanges the extent and the stock font.
    virtual void DoPropExchange(CPropExchange* pPX);
    BOOL ExchangeVersion(CPropExchange* pPX, DWORD dwVersionDefault, BOOL bConvert = TRUE);
    BOOL ExchangeExtent(CPropExchange* pPX);
    void ExchangeStockProps(CPropExchange* pPX);
    // A control's exchange calls this when what it read cannot be used; the
    // load then reports FALSE and the base puts its own entries back.
    void RefuseLoad() { m_bLoadRefused = TRUE; }
    // TRUE when a load running through pPX has met the end of its data or a
    // malformed entry.
    static BOOL HasExchangeFailed(CPropExchange* pPX);
    // The property stream (version, extent, stock mask and font, then the
    // control's entries). Each clears the modified flag when it succeeds;
    // a refused load leaves the control as it was.
    BOOL SaveState(std::vector<BYTE>& out);
    BOOL LoadState(const BYTE* pData, std::size_t nBytes);
    BOOL SaveToBag(mx::CPropertyBag& bag);
    BOOL LoadFromBag(const mx::CPropertyBag& bag);

    // ---- verbs and property frame ----
    // The class ids of the control's property pages, in sheet order.
    virtual std::vector<CLSID> GetPropPageIDs() const;
    // The control's own verbs (numbered from OLEIVERB_CONTROLFIRST).
    virtual std::vector<OleVerbInfo> GetVerbs() const;
    // Runs a verb: OLEIVERB_PROPERTIES opens the property frame, a
    // control's own verb goes to OnDoVerb. FALSE for an unknown verb.
    BOOL DoVerb(LONG lVerb);
    // The properties verb: the modal property frame over the page list.
    virtual BOOL OnProperties();
    // The container's in-place tool-bar notifications.
    virtual void OnShowToolBars();
    virtual void OnHideToolBars();

protected:
    virtual BOOL OnDoVerb(LONG lVerb);
    // A control's own defaults; the base resets the stock font and runs the
    // exchange from its defaults.
    virtual void OnResetState();
    virtual void OnFontChanged();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT QueryOtherInterface(REFIID riid, void** ppv) override;

private:
    friend class COleFontObject;
    bool FireStockMessage(UINT message, WPARAM& wParam, LPARAM lParam);

    mx::CEventSource m_events;
    DWORD m_dwStockEvents = 0;
    LOGFONT m_font;
    COleFontObject* m_pFontObject = nullptr;  // made on first use, detached at the end
    CFont m_fontObject;                       // m_font made, for drawing
    BOOL m_bModified = FALSE;
    BOOL m_bLoadRefused = FALSE;
    int m_cx = 0;
    int m_cy = 0;
};
