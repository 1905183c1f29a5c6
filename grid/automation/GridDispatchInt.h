// Thunks of the grid's dispatch table made from member functions: each
// argument is read in the C++ parameter's type from the VARIANT the
// dispatcher coerced to the declared type (a 16-bit parameter declared
// 32-bit is narrowed, as the interface does), and the result is handed
// back for the dispatcher to coerce to the declared result type.
#pragma once

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "CString.h"
#include "MxDispArgs.h"
#include "MxDispatch.h"

namespace mxgrid::disp {

// A number of any declared numeric type.
inline LONGLONG NumberOf(const VARIANT& v)
{
    switch (v.vt) {
    case VT_I4: return v.lVal;
    case VT_I2: return v.iVal;
    case VT_BOOL: return v.boolVal ? 1 : 0;
    case VT_R8: return static_cast<LONGLONG>(v.dblVal);
    case VT_UI1: return v.bVal;
    default: return 0;
    }
}

template <class T>
struct Arg;

template <class T>
requires std::is_integral_v<T>
struct Arg<T>
{
    static T Get(VARIANT& v) { return static_cast<T>(NumberOf(v)); }
};

template <>
struct Arg<double>
{
    static double Get(VARIANT& v) { return v.vt == VT_R8 ? v.dblVal : static_cast<double>(NumberOf(v)); }
};

template <>
struct Arg<LPCSTR>
{
    static LPCSTR Get(VARIANT& v) { return v.vt == VT_BSTR && v.bstrVal ? v.bstrVal : ""; }
};

template <>
struct Arg<const CString&>
{
    static CString Get(VARIANT& v) { return CString(v.vt == VT_BSTR && v.bstrVal ? v.bstrVal : ""); }
};

template <>
struct Arg<const VARIANT&>
{
    static const VARIANT& Get(VARIANT& v) { return v; }
};

template <>
struct Arg<LONG*>
{
    static LONG* Get(VARIANT& v)
    {
        thread_local LONG scratch;
        return v.vt == (VT_BYREF | VT_I4) && v.plVal ? v.plVal : &scratch;
    }
};

// A handle travels as its 32-bit number.
template <class T>
requires(std::is_pointer_v<T> && !std::is_same_v<T, LONG*> && !std::is_same_v<T, LPCSTR>) struct Arg<T>
{
    static T Get(VARIANT& v) { return reinterpret_cast<T>(static_cast<LONG_PTR>(NumberOf(v))); }
};

template <class R>
HRESULT Return(mx::DispCall& c, R&& r)
{
    using T = std::decay_t<R>;
    if constexpr (std::is_same_v<T, CString> || std::is_same_v<T, std::string>)
        return mx::RetText(c, std::string(r));
    else if constexpr (std::is_same_v<T, double>)
        return mx::RetDouble(c, r);
    else if constexpr (std::is_same_v<T, VARIANT>) {
        *c.result = r;  // the member's result becomes the caller's
        return S_OK;
    } else if constexpr (std::is_pointer_v<T>)
        return mx::RetLong(c, static_cast<LONG>(reinterpret_cast<LONG_PTR>(r)));
    else
        return mx::RetLong(c, static_cast<LONG>(r));
}

template <class C, class R, class... A, std::size_t... I>
HRESULT CallWith(C& obj, R (C::*pfn)(A...), mx::DispCall& c, std::index_sequence<I...>)
{
    if (c.cArgs < sizeof...(A))
        return DISP_E_BADPARAMCOUNT;
    if constexpr (std::is_void_v<R>) {
        (obj.*pfn)(Arg<A>::Get(c.args[I])...);
        return S_OK;
    } else
        return Return(c, (obj.*pfn)(Arg<A>::Get(c.args[I])...));
}

template <class C, class R, class... A, std::size_t... I>
HRESULT CallWith(C& obj, R (C::*pfn)(A...) const, mx::DispCall& c, std::index_sequence<I...>)
{
    if (c.cArgs < sizeof...(A))
        return DISP_E_BADPARAMCOUNT;
    return Return(c, (obj.*pfn)(Arg<A>::Get(c.args[I])...));
}

template <class F>
struct ClassOf;
template <class C, class R, class... A>
struct ClassOf<R (C::*)(A...)>
{
    using type = C;
    static constexpr std::size_t arity = sizeof...(A);
};
template <class C, class R, class... A>
struct ClassOf<R (C::*)(A...) const>
{
    using type = C;
    static constexpr std::size_t arity = sizeof...(A);
};

// The thunk of a member function.
template <auto Pfn>
HRESULT Call(mx::CDispatchObject& self, mx::DispCall& c)
{
    using C = typename ClassOf<decltype(Pfn)>::type;
    return CallWith(static_cast<C&>(self), Pfn, c, std::make_index_sequence<ClassOf<decltype(Pfn)>::arity>{});
}

// Get and put thunks of a plain data member.
template <class C, class T>
C& OwnerOf(T C::*);

template <auto Field>
HRESULT GetField(mx::CDispatchObject& self, mx::DispCall& c)
{
    using C = std::remove_reference_t<decltype(OwnerOf(Field))>;
    return Return(c, static_cast<C&>(self).*Field);
}

template <auto Field>
HRESULT PutField(mx::CDispatchObject& self, mx::DispCall& c)
{
    using C = std::remove_reference_t<decltype(OwnerOf(Field))>;
    using T = std::remove_reference_t<decltype(static_cast<C&>(self).*Field)>;
    if (c.cArgs < 1)
        return DISP_E_BADPARAMCOUNT;
    static_cast<C&>(self).*Field = Arg<T>::Get(c.args[0]);
    return S_OK;
}

}  // namespace mxgrid::disp
