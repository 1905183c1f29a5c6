// Sites of hosted controls: the site window keeps the component, its window
// object and the sink advised on its events, gives its size and focus to the
// component's window and lets everything go when it is destroyed.
#include "ControlHost.h"

#include <cstdarg>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "MxCodePage.h"
#include "UiInt.h"

using namespace mx::ui;

namespace {

// Ties a component, its window and its events to one site window. MakeSite creates the component,
// then the window, then a table entry keyed by the window handle, and last the inner window and
// the event sink. After that SiteProc carries size and focus inwards, CSiteSink carries events
// outwards to the parent, and the CWnd property and method calls find the component through
// GetControlDispatch. The table of sites is the state they share. The table of window factories is
// separate and locked, and a class id must be in it before a site is made for that site to get an
// inner window.
constexpr const char* kSiteClass = "MxControlSite";

struct WindowClass
{
    CLSID clsid;
    ControlWindowFn fnWindow;
    ControlEventsFn fnEvents;
};

std::mutex& ClassLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<WindowClass>& Classes()
{
    static std::vector<WindowClass> classes;  // function-local: filled from static initialisers of other libraries
    return classes;
}

// Takes ClassLock itself, and the mutex is not recursive, so a caller must not hold the lock
// already. Null means no factory, which MakeSite treats as a component without a window of its
// own.
const WindowClass* FindWindowClass(REFCLSID clsid)
{
    std::lock_guard<std::mutex> g(ClassLock());
    for (const WindowClass& c : Classes())
        if (c.clsid == clsid)
            return &c;
    return nullptr;
}

// Delivers a component's events to the event sink map of the site's parent.
class CSiteSink : public IDispatch
{
public:
    explicit CSiteSink(HWND hSite) : m_hSite(hSite) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG n = --m_refs;
        if (n == 0)
            delete this;
        return n;
    }
    HRESULT GetIDsOfNames(LPOLESTR*, UINT cNames, DISPID* ids) override
    {
        for (UINT i = 0; i < cNames; ++i)
            ids[i] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(DISPID dispid, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override
    {
        // An event may still arrive when the site is gone, or when its parent has no permanent
        // CWnd; there is no map to search then and the event counts as not handled.
        CWnd* parent = IsWindow(m_hSite) ? CWnd::FromHandlePermanent(::GetParent(m_hSite)) : nullptr;
        if (!parent)
            return DISP_E_MEMBERNOTFOUND;
        const UINT id = static_cast<UINT>(GetDlgCtrlID(m_hSite));
        // Searches the parent's own map first and then its base classes, so the most derived entry
        // for an id and dispid wins. An entry without a pfn ends a list, and a map without
        // pfnGetBaseMap ends the chain.
        for (const AFX_EVENTSINKMAP* map = parent->GetEventSinkMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
            for (const AFX_EVENTSINKMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e)
                if (e->nCtlID == id && e->dispid == dispid) {
                    // The protocol passes the arguments last first.
                    const UINT n = params ? params->cArgs : 0;
                    // Plain copies of the VARIANTs: texts and by-reference pointers stay the
                    // caller's, so nothing is cleared here. With three arguments, args[0] is
                    // rgvarg[2] and args[2] is rgvarg[0].
                    std::vector<VARIANT> args(n);
                    for (UINT i = 0; i < n; ++i)
                        args[i] = params->rgvarg[n - 1 - i];
                    return e->pfn(parent, args.data(), n);
                }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    virtual ~CSiteSink() = default;
    HWND m_hSite;
    // The first reference belongs to the creator; MakeSite gives it up once the source has been
    // advised.
    ULONG m_refs = 1;
};

struct Site
{
    // Holds the reference that CreateComponent handed out; EndSite releases it.
    IDispatch* pDisp = nullptr;
    CWnd* pWnd = nullptr;
    bool bAutoDelete = false;
    mx::CEventSource* pEvents = nullptr;
    // Zero means not advised, and EndSite then skips Unadvise.
    DWORD dwCookie = 0;
};

std::map<HWND, Site>& Sites()
{
    static auto* sites = new std::map<HWND, Site>;  // outlives static destructors
    return *sites;
}

// The pointer stays valid while other sites come and go, because map entries do not move, but not
// beyond EndSite for this window.
Site* FindSite(HWND h)
{
    auto it = Sites().find(h);
    return it == Sites().end() ? nullptr : &it->second;
}

// The component's window was destroyed with the site (children go first):
// unadvise, free the window object, release the component.
void EndSite(HWND h)
{
    auto it = Sites().find(h);
    if (it == Sites().end())
        return;
    // The entry is copied and erased before anything is let go, so code run by Unadvise, the
    // destructor or Release finds no half-ended site. The window object goes before the component
    // it was made for.
    Site s = it->second;
    Sites().erase(it);
    if (s.pEvents && s.dwCookie)
        s.pEvents->Unadvise(s.dwCookie);
    if (!s.bAutoDelete)
        delete s.pWnd;
    if (s.pDisp)
        s.pDisp->Release();
}

LRESULT SiteProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    // Until MakeSite has stored the inner window there is nothing to move, so sizes sent during
    // creation pass without effect.
    case WM_SIZE:
        if (Site* s = FindSite(h); s && s->pWnd && s->pWnd->GetSafeHwnd())
            ::MoveWindow(s->pWnd->GetSafeHwnd(), 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
        return 0;
    case WM_SETFOCUS:
        if (Site* s = FindSite(h); s && s->pWnd && s->pWnd->GetSafeHwnd())
            ::SetFocus(s->pWnd->GetSafeHwnd());
        return 0;
    // Keeps a dialog from using arrow keys and characters for its own navigation while the site
    // has the focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_NCDESTROY: EndSite(h); break;
    default: break;
    }
    return DefWindowProc(h, msg, wp, lp);
}

void EnsureSiteClass()
{
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = &SiteProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kSiteClass;
        return RegisterClass(&wc) != 0;
    }();
    (void)registered;
}

// The resource id test must come before the text is read, since such a value is a number and not
// an address. Text starting with a brace is parsed as a class id, everything else is looked up as
// a ProgID.
bool ClassIdOf(LPCSTR cls, CLSID* pId)
{
    if (!cls || IS_INTRESOURCE(cls) || !*cls)
        return false;
    if (cls[0] == '{')
        return mx::GuidFromString(cls, pId);
    return SUCCEEDED(CLSIDFromProgID(cls, pId));
}

}  // namespace

bool mx::ui::RegisterControlWindow(const char* clsidText, ControlWindowFn fnWindow, ControlEventsFn fnEvents)
{
    CLSID id;
    if (!fnWindow || !mx::GuidFromString(clsidText, &id) || FindWindowClass(id))
        return false;
    std::lock_guard<std::mutex> g(ClassLock());
    Classes().push_back({id, fnWindow, fnEvents});
    return true;
}

bool mx::ui::UnregisterControlWindow(const char* clsidText)
{
    CLSID id;
    if (!mx::GuidFromString(clsidText, &id))
        return false;
    std::lock_guard<std::mutex> g(ClassLock());
    std::vector<WindowClass>& classes = Classes();
    for (auto it = classes.begin(); it != classes.end(); ++it)
        if (it->clsid == id) {
            classes.erase(it);
            return true;
        }
    return false;
}

bool mx::ui::IsControlClassName(LPCSTR lpszClass)
{
    WNDCLASS wc;
    CLSID id;
    if (!lpszClass || IS_INTRESOURCE(lpszClass) || GetClassInfo(nullptr, lpszClass, &wc))
        return false;
    return ClassIdOf(lpszClass, &id);
}

namespace {
HWND MakeSite(LPCSTR lpszClass, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rc, HWND hParent, UINT nID,
              bool bWithWindow);
}  // namespace

HWND mx::ui::CreateControlSite(LPCSTR lpszClass, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rc, HWND hParent,
                               UINT nID)
{
    return MakeSite(lpszClass, lpszWindowName, dwStyle, rc, hParent, nID, true);
}

HWND mx::ui::CreateHeadlessControlSite(LPCSTR lpszClass, HWND hParent, UINT nID)
{
    const RECT rc{0, 0, 0, 0};
    return MakeSite(lpszClass, "", WS_CHILD, rc, hParent, nID, false);
}

namespace {
HWND MakeSite(LPCSTR lpszClass, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rc, HWND hParent, UINT nID,
              bool bWithWindow)
{
    CLSID clsid;
    IDispatch* pDisp = nullptr;
    if (!ClassIdOf(lpszClass, &clsid) || FAILED(mx::CreateComponent(clsid, &pDisp)))
        return nullptr;
    EnsureSiteClass();
    // The border moves from the site to the inner window, so it is drawn once. WS_VISIBLE |
    // WS_BORDER gives a visible site without a border and an inner window with one.
    HWND h = CreateWindowEx(0, kSiteClass, lpszWindowName, (dwStyle | WS_CHILD) & ~WS_BORDER, rc.left, rc.top,
                            rc.right - rc.left, rc.bottom - rc.top, hParent,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr, nullptr);
    if (!h) {
        pDisp->Release();
        return nullptr;
    }
    // Entered only after CreateWindowEx has returned, so messages sent during creation find no
    // site and SiteProc has to cope with that.
    Site& s = Sites()[h];
    s.pDisp = pDisp;
    if (const WindowClass* wc = bWithWindow ? FindWindowClass(clsid) : nullptr) {
        RECT inner;
        // The inner window gets its first size from here, as the WM_SIZE of creation came too
        // early for it.
        GetClientRect(h, &inner);
        const DWORD childStyle = WS_CHILD | WS_VISIBLE | (dwStyle & (WS_BORDER | WS_TABSTOP));
        s.pWnd = wc->fnWindow(pDisp, childStyle, inner, CWnd::FromHandle(h), &s.bAutoDelete);
        if (wc->fnEvents)
            s.pEvents = wc->fnEvents(pDisp);
    }
    if (s.pEvents) {
        CSiteSink* sink = new CSiteSink(h);
        s.pEvents->Advise(sink, &s.dwCookie);
        sink->Release();  // the source holds it while advised
    }
    return h;
}
}  // namespace

// Accepts the site itself or the inner window directly below it. Deeper descendants and other
// children of the site give null.
IDispatch* mx::ui::GetControlDispatch(HWND hWnd)
{
    if (Site* s = FindSite(hWnd))
        return s->pDisp;
    if (HWND parent = ::GetParent(hWnd))
        if (Site* s = FindSite(parent); s && s->pWnd && s->pWnd->GetSafeHwnd() == hWnd)
            return s->pDisp;
    return nullptr;
}

CWnd* mx::ui::GetControlWindow(HWND hSite)
{
    Site* s = FindSite(hSite);
    return s ? s->pWnd : nullptr;
}

BOOL CWnd::CreateControl(LPCSTR lpszClass, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID)
{
    if (m_hWnd || !pParentWnd)
        return FALSE;
    HWND h = CreateControlSite(lpszClass, lpszWindowName, dwStyle, rect, pParentWnd->GetSafeHwnd(), nID);
    // The CWnd takes over the site window, not the component's inner one, so m_hWnd is the key
    // under which GetControlDispatch finds the component.
    return h && SubclassWindow(h);
}

IUnknown* CWnd::GetControlUnknown() const { return GetControlDispatch(m_hWnd); }

namespace {
void InvokeOn(HWND hWnd, DISPID id, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, va_list* args)
{
    // FALSE keeps the driver from releasing the component, whose reference belongs to the site.
    COleDispatchDriver(GetControlDispatch(hWnd), FALSE).InvokeHelperV(id, wFlags, vtRet, pvRet, pbParamInfo, args);
}
}  // namespace

void CWnd::InvokeHelper(LONG dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...)
{
    va_list args;
    va_start(args, pbParamInfo);
    // The invocation may throw, and va_end has to run on that path too before the exception goes
    // on.
    try {
        InvokeOn(m_hWnd, dwDispID, wFlags, vtRet, pvRet, pbParamInfo, &args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void CWnd::GetProperty(LONG dwDispID, VARTYPE vtProp, void* pvProp) const
{
    COleDispatchDriver(GetControlDispatch(m_hWnd), FALSE).GetProperty(dwDispID, vtProp, pvProp);
}

void CWnd::SetProperty(LONG dwDispID, VARTYPE vtProp, ...)
{
    // A parameter list of one type byte, ended by zero.
    const BYTE list[2] = {static_cast<BYTE>(vtProp), 0};
    va_list args;
    // Objects are assigned by reference, other values by value.
    const WORD flags = (vtProp == VT_DISPATCH || vtProp == VT_UNKNOWN) ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    va_start(args, vtProp);
    try {
        InvokeOn(m_hWnd, dwDispID, flags, VT_EMPTY, nullptr, list, &args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

double mx::ui::EventArgNumber(VARIANT& v)
{
    // A status code carries a number of its own (mouse flags travel so).
    if (v.vt == VT_ERROR)
        return static_cast<double>(v.scode);
    if (v.vt == (VT_BYREF | VT_ERROR))
        return v.pscode ? static_cast<double>(*v.pscode) : 0;
    VARIANT r;
    VariantInit(&r);
    if (FAILED(VariantChangeType(&r, &v, 0, VT_R8)))
        return 0;
    return r.dblVal;
}

void* mx::ui::EventArgPointer(VARIANT& v, VARTYPE vt)
{
    if (vt == VT_BSTR) {
        if (v.vt == VT_BSTR)
            return v.bstrVal;
        if (v.vt == (VT_BYREF | VT_BSTR))
            return *v.pbstrVal;
        return nullptr;
    }
    // vt includes VT_BYREF here, so a match gives the handler the component's own storage and its
    // changes travel back.
    if (v.vt == vt)
        return v.byref;
    // Not passed by reference: the handler writes into storage of this call only.
    thread_local VARIANT scratch;
    thread_local BSTR scratchText = nullptr;
    switch (vt & ~VT_BYREF) {
    case VT_I2: scratch.iVal = static_cast<SHORT>(EventArgNumber(v)); return &scratch.iVal;
    case VT_I4: scratch.lVal = static_cast<LONG>(EventArgNumber(v)); return &scratch.lVal;
    case VT_R8: scratch.dblVal = EventArgNumber(v); return &scratch.dblVal;
    default: scratchText = nullptr; return &scratchText;
    }
}
