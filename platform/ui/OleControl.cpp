// The control base: stock font object and property, stock events from the
// window's messages, extent, modified flag and reset, and the window side
// that sites of hosted controls create through the registered factory.
#include "OleControl.h"

#include <cstring>

#include "ControlHost.h"
#include "MxCodePage.h"
#include "MxDispArgs.h"

// {6D0C3A51-7E2B-4C19-9A44-2F81B0E3D7C6}
const IID IID_MxOleControl = {0x6D0C3A51, 0x7E2B, 0x4C19, {0x9A, 0x44, 0x2F, 0x81, 0xB0, 0xE3, 0xD7, 0xC6}};

namespace {

constexpr int kScreenDpi = 96;

// The field is zeroed first because std::string::copy adds no terminator. The length limit passed
// is one byte short of the field, so the last byte stays zero for a name cut to that limit.
void CopyFace(LOGFONT& lf, const std::string& face)
{
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    face.copy(lf.lfFaceName, mx::CutLength(face, sizeof lf.lfFaceName - 1));
}

}  // namespace

// The standard font object of the Font property: the control's LOGFONT read
// and written through Name, Size (points, currency), Bold, Italic,
// Underline, Strikethrough, Weight and Charset. It holds no font of its own;
// once its control is gone it answers the last font it saw.
class COleFontObject : public mx::CDispatchObject
{
public:
    // The owner pointer carries no reference, so the control has to call Detach before it goes. A
    // script may hold this object longer than the control lives.
    explicit COleFontObject(COleControl* owner) : m_owner(owner), m_last(owner->m_font) {}
    void Detach()
    {
        // The font is copied while the control can still be read. After the next line Get answers
        // from this copy and Put changes nothing else.
        m_last = m_owner->m_font;
        m_owner = nullptr;
    }
    LOGFONT Get() const { return m_owner ? m_owner->m_font : m_last; }
    void Put(const LOGFONT& lf)
    {
        m_last = lf;
        // With a control attached the change goes through SetFont, which remakes the drawing font,
        // sets the modified flag and calls OnFontChanged.
        if (m_owner)
            m_owner->SetFont(lf);
    }
    const mx::DispTable* GetDispTable() const override;

private:
    COleControl* m_owner;
    LOGFONT m_last;
};

namespace {

// The cast is unchecked. It holds because the handlers below are reached through kFontTable, which
// COleFontObject alone returns.
COleFontObject& FontOf(mx::CDispatchObject& self) { return static_cast<COleFontObject&>(self); }

HRESULT GetName(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetText(c, FontOf(self).Get().lfFaceName); }
HRESULT PutName(mx::CDispatchObject& self, mx::DispCall& c)
{
    // Each setter here changes one field of a copy and puts the whole LOGFONT back, so the other
    // fields keep their values.
    LOGFONT lf = FontOf(self).Get();
    CopyFace(lf, mx::ArgText(c, 0));
    FontOf(self).Put(lf);
    return S_OK;
}

HRESULT GetSize(mx::CDispatchObject& self, mx::DispCall& c)
{
    const LONG h = FontOf(self).Get().lfHeight;
    c.result->vt = VT_CY;
    // Currency counts ten-thousandths, so a height of -12 gives 12 * 72 * 10000 / 96 = 90000,
    // which is 9 points. The 64-bit cast comes before the multiplication so that large heights do
    // not overflow a LONG. The sign is dropped because LOGFONT uses it to tell character height
    // from cell height.
    c.result->cyVal.int64 = static_cast<std::int64_t>(h < 0 ? -h : h) * 72 * 10000 / kScreenDpi;
    return S_OK;
}
HRESULT PutSize(mx::CDispatchObject& self, mx::DispCall& c)
{
    LOGFONT lf = FontOf(self).Get();
    const std::int64_t tenThousandths = c.args[0].cyVal.int64;
    // Adding half the divisor rounds to the nearest pixel. 10 points arrive as 100000, and
    // (9600000 + 360000) / 720000 gives 13, stored as -13. Reading that back gives 97500, or 9.75
    // points, so a size need not return exactly as it was put. The minus sign asks for character
    // height.
    lf.lfHeight = -static_cast<LONG>((tenThousandths * kScreenDpi + 36 * 10000) / (72 * 10000));
    FontOf(self).Put(lf);
    return S_OK;
}

HRESULT GetBold(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetBool(c, FontOf(self).Get().lfWeight >= FW_BOLD); }
HRESULT PutBold(mx::CDispatchObject& self, mx::DispCall& c)
{
    LOGFONT lf = FontOf(self).Get();
    // Bold is not stored apart from the weight. Putting True turns a weight of 900 into 700, and
    // putting False turns any weight into 400.
    lf.lfWeight = mx::ArgBool(c, 0) ? FW_BOLD : FW_NORMAL;
    FontOf(self).Put(lf);
    return S_OK;
}

// One byte flag of the LOGFONT per property.
template <BYTE LOGFONT::*Field>
HRESULT GetFlag(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetBool(c, FontOf(self).Get().*Field != 0);
}
template <BYTE LOGFONT::*Field>
HRESULT PutFlag(mx::CDispatchObject& self, mx::DispCall& c)
{
    LOGFONT lf = FontOf(self).Get();
    lf.*Field = mx::ArgBool(c, 0) ? 1 : 0;
    FontOf(self).Put(lf);
    return S_OK;
}

HRESULT GetWeight(mx::CDispatchObject& self, mx::DispCall& c)
{
    c.result->vt = VT_I2;
    c.result->iVal = static_cast<SHORT>(FontOf(self).Get().lfWeight);
    return S_OK;
}
HRESULT PutWeight(mx::CDispatchObject& self, mx::DispCall& c)
{
    LOGFONT lf = FontOf(self).Get();
    lf.lfWeight = mx::ArgShort(c, 0);
    FontOf(self).Put(lf);
    return S_OK;
}
HRESULT GetCharset(mx::CDispatchObject& self, mx::DispCall& c)
{
    c.result->vt = VT_I2;
    c.result->iVal = FontOf(self).Get().lfCharSet;
    return S_OK;
}
HRESULT PutCharset(mx::CDispatchObject& self, mx::DispCall& c)
{
    LOGFONT lf = FontOf(self).Get();
    lf.lfCharSet = static_cast<BYTE>(mx::ArgShort(c, 0));
    FontOf(self).Put(lf);
    return S_OK;
}

constexpr WORD G = DISPATCH_PROPERTYGET;
constexpr WORD P = DISPATCH_PROPERTYPUT;

// Getter and putter of a property share one id and differ in the flag. Name has id 0, which
// automation takes as the default member. The handlers read their argument without testing its
// type, so the type listed in the braces must match the field the handler reads, as VT_CY does for
// cyVal in PutSize.
const mx::DispMember kFontMembers[] = {
    {"Name", 0, G, VT_BSTR, &GetName, {}, 0},
    {"Name", 0, P, VT_EMPTY, &PutName, {VT_BSTR}, 0},
    {"Size", 2, G, VT_CY, &GetSize, {}, 0},
    {"Size", 2, P, VT_EMPTY, &PutSize, {VT_CY}, 0},
    {"Bold", 3, G, VT_BOOL, &GetBold, {}, 0},
    {"Bold", 3, P, VT_EMPTY, &PutBold, {VT_BOOL}, 0},
    {"Italic", 4, G, VT_BOOL, &GetFlag<&LOGFONT::lfItalic>, {}, 0},
    {"Italic", 4, P, VT_EMPTY, &PutFlag<&LOGFONT::lfItalic>, {VT_BOOL}, 0},
    {"Underline", 5, G, VT_BOOL, &GetFlag<&LOGFONT::lfUnderline>, {}, 0},
    {"Underline", 5, P, VT_EMPTY, &PutFlag<&LOGFONT::lfUnderline>, {VT_BOOL}, 0},
    {"Strikethrough", 6, G, VT_BOOL, &GetFlag<&LOGFONT::lfStrikeOut>, {}, 0},
    {"Strikethrough", 6, P, VT_EMPTY, &PutFlag<&LOGFONT::lfStrikeOut>, {VT_BOOL}, 0},
    {"Weight", 7, G, VT_I2, &GetWeight, {}, 0},
    {"Weight", 7, P, VT_EMPTY, &PutWeight, {VT_I2}, 0},
    {"Charset", 8, G, VT_I2, &GetCharset, {}, 0},
    {"Charset", 8, P, VT_EMPTY, &PutCharset, {VT_I2}, 0},
};
const mx::DispTable kFontTable = MX_DISP_TABLE(kFontMembers, nullptr);

// Valid because kStockTable is meant as the base of control tables, so self has to be a
// COleControl.
COleControl& Ctl(mx::CDispatchObject& self) { return static_cast<COleControl&>(self); }

HRESULT GetFontProp(mx::CDispatchObject& self, mx::DispCall& c)
{
    c.result->vt = VT_DISPATCH;
    // GetFontDispatch has already added the reference that the result carries, so no AddRef is
    // needed here.
    c.result->pdispVal = Ctl(self).GetFontDispatch();
    return S_OK;
}

// Takes another font object's values by name, as a container hands one over;
// a value it lacks keeps the control's.
HRESULT PutFontProp(mx::CDispatchObject& self, mx::DispCall& c)
{
    IDispatch* src = c.args[0].pdispVal;
    // A null object is accepted and leaves the font as it is.
    if (!src)
        return S_OK;
    COleControl& ctl = Ctl(self);
    IDispatch* mine = ctl.GetFontDispatch();
    // Bold has to come before Weight, because putting Bold sets the weight to 400 or 700. A source
    // weight of 600 reads as not bold and gives 400 for a moment, then Weight restores 600. Each
    // successful put runs SetFont, so one assignment can call OnFontChanged up to eight times.
    for (const char* name : {"Name", "Size", "Bold", "Italic", "Underline", "Strikethrough", "Weight", "Charset"}) {
        VARIANT v;
        VariantInit(&v);
        if (SUCCEEDED(mx::DispGetProperty(src, name, &v)))
            mx::DispPutProperty(mine, name, v);
        // Frees what the getter returned, such as the string of Name. VariantInit above makes this
        // valid after a failed get too.
        VariantClear(&v);
    }
    // Gives back the reference GetFontDispatch added; the control keeps its own.
    mine->Release();
    return S_OK;
}

const mx::DispMember kStockMembers[] = {
    {"Font", DISPID_FONT, G, VT_DISPATCH, &GetFontProp, {}, 0},
    {"Font", DISPID_FONT, P, VT_EMPTY, &PutFontProp, {VT_DISPATCH}, 0},
};
const mx::DispTable kStockTable = MX_DISP_TABLE(kStockMembers, nullptr);

// The window side of a registered control: the control object itself,
// which lives on its references, so the site never deletes it.
CWnd* SiteWindow(IDispatch* pCtl, DWORD dwStyle, const RECT& rect, CWnd* pParent, bool* pbAutoDelete)
{
    COleControl* ctl = COleControl::FromDispatch(pCtl);
    if (!ctl)
        return nullptr;
    ctl->ResetState();  // a site gives a new control its defaults before its window
    if (!ctl->CreateControlWindow(dwStyle, rect, pParent))
        return nullptr;
    *pbAutoDelete = true;
    return ctl;
}

mx::CEventSource* SiteEvents(IDispatch* pCtl)
{
    COleControl* ctl = COleControl::FromDispatch(pCtl);
    return ctl ? &ctl->EventSource() : nullptr;
}

SHORT ButtonsOf(WPARAM wp)
{
    // The message's MK_ flags are not the event's bits: the middle button is 0x10 in wParam and 4
    // in the event. Left and middle held together arrive as 0x11 and leave as 5.
    return static_cast<SHORT>(((wp & MK_LBUTTON) ? LEFT_BUTTON : 0) | ((wp & MK_RBUTTON) ? RIGHT_BUTTON : 0) |
                              ((wp & MK_MBUTTON) ? MIDDLE_BUTTON : 0));
}

}  // namespace

const mx::DispTable* COleFontObject::GetDispTable() const { return &kFontTable; }

COleControl::COleControl() : m_font(DefaultFont()) { m_fontObject.CreateFontIndirect(&m_font); }

COleControl::~COleControl()
{
    // Sinks go first, so nothing sent while the window is destroyed below can reach them.
    m_events.UnadviseAll();
    if (m_pFontObject) {
        // Detach has to precede Release and run while m_font still exists, since it copies the
        // font for whoever still holds the object.
        m_pFontObject->Detach();
        m_pFontObject->Release();
    }
    if (m_hWnd)
        DestroyWindow();
}

COleControl* COleControl::FromDispatch(IDispatch* pDisp)
{
    void* p = nullptr;
    if (!pDisp || FAILED(pDisp->QueryInterface(IID_MxOleControl, &p)) || !p)
        return nullptr;
    // The void pointer must be cast to exactly the type QueryOtherInterface stored. With two base
    // classes the IDispatch address can differ from the COleControl address, so casting pDisp
    // itself this way would not do.
    auto* ctl = static_cast<COleControl*>(p);
    ctl->Release();  // the caller holds pDisp, which keeps the control
    return ctl;
}

HRESULT COleControl::QueryOtherInterface(REFIID riid, void** ppv)
{
    // The pointer stored is the COleControl itself and not one of its bases, which FromDispatch
    // relies on.
    if (riid == IID_MxOleControl) {
        *ppv = this;
        AddRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

const mx::DispTable* COleControl::StockDispTable() { return &kStockTable; }

BOOL COleControl::CreateControlWindow(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    if (m_hWnd)
        return FALSE;
    // WS_CHILD is forced with a parent and stripped without one, whatever the caller passed,
    // because a window cannot be both child and popup. The popup has no use for nID.
    const BOOL ok = pParent ? CWnd::Create(nullptr, "", dwStyle | WS_CHILD, rect, pParent, nID)
                            : CWnd::CreateEx(0, nullptr, "", (dwStyle & ~WS_CHILD) | WS_POPUP, rect, nullptr, 0, nullptr);
    if (ok) {
        // The extent is kept as width and height: a rect from 10,10 to 110,60 gives 100 by 50.
        m_cx = rect.right - rect.left;
        m_cy = rect.bottom - rect.top;
    }
    return ok;
}

void COleControl::InvalidateControl(const RECT* pRect)
{
    // The test matters beyond saving a call: InvalidateRect with a null window handle makes
    // Windows redraw every window. FALSE leaves the background unerased, so painting has to cover
    // the whole area.
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, pRect, FALSE);
}

bool COleControl::RegisterControl(const char* clsidText, const char* progId, mx::ComponentCreateFn create)
{
    if (!mx::RegisterClassFactory(clsidText, progId, create))
        return false;
    // If the window side cannot be registered the factory entry is taken back, so a failed call
    // leaves no half-registered class.
    if (!mx::ui::RegisterControlWindow(clsidText, &SiteWindow, &SiteEvents)) {
        mx::UnregisterClassFactory(clsidText);
        return false;
    }
    return true;
}

bool COleControl::UnregisterControl(const char* clsidText)
{
    // Both calls run before the results are combined. Joining them directly with && would skip the
    // factory when the window side was not registered.
    const bool window = mx::ui::UnregisterControlWindow(clsidText);
    const bool factory = mx::UnregisterClassFactory(clsidText);
    return window && factory;
}

void COleControl::FireEvent(DISPID dispid, VARIANT* args, UINT cArgs) { m_events.FireEvent(dispid, args, cArgs); }

SHORT COleControl::GetShiftState()
{
    return static_cast<SHORT>(((::GetKeyState(VK_SHIFT) < 0) ? SHIFT_MASK : 0) |
                              ((::GetKeyState(VK_CONTROL) < 0) ? CTRL_MASK : 0) |
                              ((::GetKeyState(VK_MENU) < 0) ? ALT_MASK : 0));
}

void COleControl::FireKeyDown(USHORT* pnChar, SHORT nShiftState)
{
    // The key travels by reference in a local SHORT, so a sink can replace it or set it to 0. The
    // value is copied back to the caller once the sinks have returned. FireKeyUp and FireKeyPress
    // work the same way.
    SHORT key = static_cast<SHORT>(*pnChar);
    VARIANT a[2] = {mx::VariantShort(0), mx::VariantShort(nShiftState)};
    a[0].vt = VT_BYREF | VT_I2;
    a[0].piVal = &key;
    FireEvent(DISPID_KEYDOWN, a, 2);
    *pnChar = static_cast<USHORT>(key);
}

void COleControl::FireKeyUp(USHORT* pnChar, SHORT nShiftState)
{
    SHORT key = static_cast<SHORT>(*pnChar);
    VARIANT a[2] = {mx::VariantShort(0), mx::VariantShort(nShiftState)};
    a[0].vt = VT_BYREF | VT_I2;
    a[0].piVal = &key;
    FireEvent(DISPID_KEYUP, a, 2);
    *pnChar = static_cast<USHORT>(key);
}

void COleControl::FireKeyPress(USHORT* pnChar)
{
    SHORT key = static_cast<SHORT>(*pnChar);
    VARIANT a[1] = {mx::VariantShort(0)};
    a[0].vt = VT_BYREF | VT_I2;
    a[0].piVal = &key;
    FireEvent(DISPID_KEYPRESS, a, 1);
    *pnChar = static_cast<USHORT>(key);
}

void COleControl::FireMouseDown(SHORT nButton, SHORT nShiftState, OLE_XPOS_PIXELS x, OLE_YPOS_PIXELS y)
{
    VARIANT a[4] = {mx::VariantShort(nButton), mx::VariantShort(nShiftState), mx::VariantLong(x), mx::VariantLong(y)};
    FireEvent(DISPID_MOUSEDOWN, a, 4);
}

void COleControl::FireMouseUp(SHORT nButton, SHORT nShiftState, OLE_XPOS_PIXELS x, OLE_YPOS_PIXELS y)
{
    VARIANT a[4] = {mx::VariantShort(nButton), mx::VariantShort(nShiftState), mx::VariantLong(x), mx::VariantLong(y)};
    FireEvent(DISPID_MOUSEUP, a, 4);
}

void COleControl::FireMouseMove(SHORT nButton, SHORT nShiftState, OLE_XPOS_PIXELS x, OLE_YPOS_PIXELS y)
{
    VARIANT a[4] = {mx::VariantShort(nButton), mx::VariantShort(nShiftState), mx::VariantLong(x), mx::VariantLong(y)};
    FireEvent(DISPID_MOUSEMOVE, a, 4);
}

void COleControl::FireClick() { FireEvent(DISPID_CLICK); }
void COleControl::FireDblClick() { FireEvent(DISPID_DBLCLICK); }

// Fires the enabled stock event of a window message before the control's own
// handlers see it. false when a key sink zeroed the key: the message is done.
bool COleControl::FireStockMessage(UINT message, WPARAM& wParam, LPARAM lParam)
{
    // The mask is read once, so a sink that calls SetStockEvents during MouseUp does not change
    // whether Click follows for the same message.
    const DWORD on = m_dwStockEvents;
    // The coordinates are signed: with the mouse captured, a point left of or above the window is
    // negative. For messages other than the mouse's these values are meaningless and go unused.
    const SHORT x = static_cast<SHORT>(GET_X_LPARAM(lParam)), y = static_cast<SHORT>(GET_Y_LPARAM(lParam));
    // A disabled event leaves wParam untouched and lets the message go on. The call through the
    // member pointer is still virtual, so a control's override of FireKeyDown or FireKeyUp runs.
    auto key = [&](DWORD bit, void (COleControl::*fire)(USHORT*, SHORT)) {
        if (!(on & bit))
            return true;
        USHORT ch = static_cast<USHORT>(wParam);
        (this->*fire)(&ch, GetShiftState());
        wParam = ch;
        return ch != 0;
    };
    switch (message) {
    case WM_KEYDOWN: return key(STOCKEVENT_KEYDOWN, &COleControl::FireKeyDown);
    case WM_KEYUP: return key(STOCKEVENT_KEYUP, &COleControl::FireKeyUp);
    // Handled apart from the lambda because FireKeyPress takes no shift state.
    case WM_CHAR:
        if (on & STOCKEVENT_KEYPRESS) {
            USHORT ch = static_cast<USHORT>(wParam);
            FireKeyPress(&ch);
            wParam = ch;
            return ch != 0;
        }
        return true;
    case WM_MOUSEMOVE:
        if (on & STOCKEVENT_MOUSEMOVE)
            FireMouseMove(ButtonsOf(wParam), GetShiftState(), x, y);
        return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (on & STOCKEVENT_MOUSEDOWN) {
            // Down and up pass the one button that changed, while a move passes all the buttons
            // held, through ButtonsOf.
            const SHORT b = message == WM_LBUTTONDOWN ? LEFT_BUTTON : message == WM_RBUTTONDOWN ? RIGHT_BUTTON
                                                                                                : MIDDLE_BUTTON;
            FireMouseDown(b, GetShiftState(), x, y);
        }
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (on & STOCKEVENT_MOUSEUP) {
            const SHORT b = message == WM_LBUTTONUP ? LEFT_BUTTON : message == WM_RBUTTONUP ? RIGHT_BUTTON
                                                                                            : MIDDLE_BUTTON;
            FireMouseUp(b, GetShiftState(), x, y);
        }
        // Click comes after MouseUp and has its own bit, so it fires even where MouseUp is
        // disabled.
        if (message == WM_LBUTTONUP && (on & STOCKEVENT_CLICK))
            FireClick();
        return true;
    case WM_LBUTTONDBLCLK:
        if (on & STOCKEVENT_DBLCLICK)
            FireDblClick();
        return true;
    default: return true;
    }
}

LRESULT COleControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The extent is stored before any handler runs, so a size handler already reads the new values
    // from GetControlSize.
    if (message == WM_SIZE) {
        m_cx = LOWORD(lParam);
        m_cy = HIWORD(lParam);
    }
    // wParam goes by reference, so a key replaced by a sink is what the handlers below receive: 97
    // changed to 65 arrives as 65. A key set to 0 ends here, before the control's own handlers.
    if (!FireStockMessage(message, wParam, lParam))
        return 0;
    if (message == WM_GETDLGCODE) {
        // Arrows and characters are the control's unless a handler says otherwise.
        LRESULT r = 0;
        // A handler's answer replaces the default code altogether; the two are not merged.
        return OnWndMsg(message, wParam, lParam, &r) ? r : DLGC_WANTARROWS | DLGC_WANTCHARS;
    }
    if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR) {
        // A control's keys end with the control, as a child window's do,
        // whether or not a handler took them.
        LRESULT r = 0;
        // The handler's return value is ignored on purpose; r stays 0 when no handler took the
        // key.
        OnWndMsg(message, wParam, lParam, &r);
        return r;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

LOGFONT COleControl::DefaultFont()
{
    LOGFONT lf{};
    lf.lfHeight = -12;  // 9 points on the 96-dpi screen
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    CopyFace(lf, "宋体");
    return lf;
}

void COleControl::SetFont(const LOGFONT& lf)
{
    m_font = lf;
    // The caller's face name may fill the whole field, so the last byte is forced to zero.
    m_font.lfFaceName[sizeof m_font.lfFaceName - 1] = '\0';
    // The old GDI font is released before the member takes a new one.
    m_fontObject.DeleteObject();
    m_fontObject.CreateFontIndirect(&m_font);
    // The flag is set before the notification, so an override of OnFontChanged already sees the
    // control as modified, with the new font in place.
    SetModifiedFlag();
    OnFontChanged();
}

IDispatch* COleControl::GetFontDispatch()
{
    // Made on first request and then shared, so callers get the same object each time. The control
    // keeps the creation reference until its destructor and adds one more for the caller.
    if (!m_pFontObject)
        m_pFontObject = new COleFontObject(this);
    m_pFontObject->AddRef();
    return m_pFontObject;
}

// The caller has to select the returned font back before the control's font changes or the control
// goes, because a GDI font must not be deleted while a device context holds it.
CFont* COleControl::SelectStockFont(CDC* pDC) { return pDC->SelectObject(&m_fontObject); }

void COleControl::OnFontChanged() { InvalidateControl(); }

void COleControl::SetInitialSize(int cx, int cy)
{
    // Only records the extent: unlike SetControlSize it neither checks the values nor resizes a
    // window.
    m_cx = cx;
    m_cy = cy;
}

void COleControl::GetControlSize(int* pcx, int* pcy) const
{
    if (pcx)
        *pcx = m_cx;
    if (pcy)
        *pcy = m_cy;
}

BOOL COleControl::SetControlSize(int cx, int cy)
{
    // Negative sizes are refused with nothing changed; zero is allowed.
    if (cx < 0 || cy < 0)
        return FALSE;
    m_cx = cx;
    m_cy = cy;
    if (m_hWnd)
        SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void COleControl::OnResetState()
{
    // The font is set directly and not through SetFont, so a reset neither marks the control
    // modified nor calls OnFontChanged.
    m_font = DefaultFont();
    m_fontObject.DeleteObject();
    m_fontObject.CreateFontIndirect(&m_font);
    mx::CResetPropExchange px;
    // The call is virtual, so a derived control's entries go through the same reset exchange as
    // the base's.
    DoPropExchange(&px);
}

void COleControl::ResetState()
{
    // The reset has to run before the flag is cleared, since an override may call setters that
    // mark the control modified. The redraw comes last and does nothing when there is no window
    // yet.
    OnResetState();
    m_bModified = FALSE;
    InvalidateControl();
}
