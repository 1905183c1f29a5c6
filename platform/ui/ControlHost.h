// Controls hosted by class id: a dialog template item (or CWnd::CreateControl)
// whose class is a class id text "{...}" or a ProgID creates the component
// through the component factory inside a site window that has the item's id.
// A component with a window side registers a window factory for its class
// id; the site sizes that window to itself and passes the focus on. Events of
// the component reach the site's parent through its event sink map, and the
// component is released when the site window is destroyed.
#pragma once

#include <type_traits>
#include <utility>

#include "MxDispatch.h"
#include "OleDispatchDriver.h"
#include "Wnd.h"

namespace mx::ui {

// Makes the component's window as a child of pParent filling rect, with the
// given style. The object is owned by the site (deleted after its window is
// destroyed) unless it deletes itself in PostNcDestroy, which it then says by
// setting *pbAutoDelete.
using ControlWindowFn = CWnd* (*)(IDispatch* pCtl, DWORD dwStyle, const RECT& rect, CWnd* pParent, bool* pbAutoDelete);
// The component's event source, where the site advises its sink.
using ControlEventsFn = mx::CEventSource* (*)(IDispatch* pCtl);

// false when the class id text is not valid or a factory is there already.
MX_API bool RegisterControlWindow(const char* clsidText, ControlWindowFn fnWindow, ControlEventsFn fnEvents = nullptr);
// Removes the window factory of the class id; false when there is none.
// Sites made before keep their windows.
MX_API bool UnregisterControlWindow(const char* clsidText);
// Whether a class name of a template item names a component: a class id
// text or a ProgID the factory knows, and no window class of that name.
MX_API bool IsControlClassName(LPCSTR lpszClass);
// Creates the component and its site as child nID of hParent (pixels);
// nullptr when the component cannot be created.
MX_API HWND CreateControlSite(LPCSTR lpszClass, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, HWND hParent,
                              UINT nID);
// The component and a hidden site for it without the component's window:
// the model alone, called through the site (a control that is never shown).
MX_API HWND CreateHeadlessControlSite(LPCSTR lpszClass, HWND hParent, UINT nID);
// The component of a site (or of the component's own window), no reference
// added; nullptr for other windows.
MX_API IDispatch* GetControlDispatch(HWND hWnd);
// The component's window object inside a site, or nullptr.
MX_API CWnd* GetControlWindow(HWND hSite);

// One argument of an event as the handler's parameter type: numbers by value,
// texts as the BSTR, pointers to the caller's by-reference storage (changes
// go back to the component), VARIANT* as it came.
MX_API double EventArgNumber(tagVARIANT& v);
MX_API void* EventArgPointer(tagVARIANT& v, VARTYPE vt);

template <class T>
T EventArg(tagVARIANT& v)
{
    if constexpr (std::is_same_v<T, VARIANT*>)
        return &v;
    else if constexpr (std::is_same_v<T, BSTR> || std::is_same_v<T, LPCSTR>)
        return static_cast<BSTR>(EventArgPointer(v, VT_BSTR));
    else if constexpr (std::is_pointer_v<T>) {
        using P = std::remove_pointer_t<T>;
        constexpr VARTYPE vt = std::is_same_v<P, SHORT>    ? VT_I2
                               : std::is_same_v<P, LONG>   ? VT_I4
                               : std::is_same_v<P, DOUBLE> ? VT_R8
                               : std::is_same_v<P, BSTR>   ? VT_BSTR
                                                           : VT_EMPTY;
        static_assert(vt != VT_EMPTY, "event parameters by reference: short*, LONG*, double*, BSTR*");
        return static_cast<T>(EventArgPointer(v, VT_BYREF | vt));
    } else
        return static_cast<T>(EventArgNumber(v));
}

template <class C, class R, class... A, std::size_t... I>
HRESULT CallEventHandler(C* p, R (C::*pfn)(A...), VARIANT* args, UINT n, std::index_sequence<I...>)
{
    if (n < sizeof...(A))
        return DISP_E_BADPARAMCOUNT;
    (p->*pfn)(EventArg<A>(args[I])...);
    return S_OK;
}

template <class C, class R, class... A>
HRESULT CallEventHandler(R (C::*pfn)(A...), CCmdTarget* t, VARIANT* args, UINT n)
{
    return CallEventHandler(static_cast<C*>(t), pfn, args, n, std::index_sequence_for<A...>{});
}

template <auto Pfn>
LONG EventThunk(CCmdTarget* t, VARIANT* args, UINT n)
{
    return CallEventHandler(Pfn, t, args, n);
}

}  // namespace mx::ui

// The event sink map of a dialog or window holding hosted controls. A
// handler takes the event's arguments in order (see EventArg); the VTS_ list
// of ON_EVENT is accepted for the reader, the handler's own types decide.
#define DECLARE_EVENTSINK_MAP()                           \
protected:                                                \
    static const AFX_EVENTSINKMAP* GetThisEventSinkMap(); \
    const AFX_EVENTSINKMAP* GetEventSinkMap() const override;

#define BEGIN_EVENTSINK_MAP(theClass, baseClass)                                                \
    const AFX_EVENTSINKMAP* theClass::GetEventSinkMap() const { return GetThisEventSinkMap(); } \
    const AFX_EVENTSINKMAP* theClass::GetThisEventSinkMap()                                     \
    {                                                                                           \
        typedef baseClass TheBaseClass;                                                         \
        static const AFX_EVENTSINKMAP_ENTRY _eventEntries[] = {

#define ON_EVENT(theClass, id, dispid, pfn, vtsParams) {(UINT)(id), (LONG)(dispid), &mx::ui::EventThunk<&theClass::pfn>},

#define END_EVENTSINK_MAP()                                                                           \
    {                                                                                                 \
        0, 0, nullptr                                                                                 \
    }                                                                                                 \
    }                                                                                                 \
    ;                                                                                                 \
    static const AFX_EVENTSINKMAP eventMap = {&TheBaseClass::GetThisEventSinkMap, &_eventEntries[0]}; \
    return &eventMap;                                                                                 \
    }
