// Calls on a grid through its dispatch interface only, by DISPID or by name,
// as host programs and scripts make them.
#pragma once

#include <string>
#include <vector>

#include "MxDispatch.h"
#include "OleVariant.h"
#include "QuadrilleCtrl.h"

namespace gridtest {

struct DispResult
{
    HRESULT hr;
    COleVariant value;
};

// Arguments in natural order; the protocol wants them last first.
inline DispResult Invoke(IDispatch* d, DISPID id, WORD flags, std::vector<COleVariant> args = {})
{
    std::vector<VARIANT> rg(args.rbegin(), args.rend());
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS p{rg.data(), nullptr, static_cast<UINT>(rg.size()), 0};
    if (flags & DISPATCH_PROPERTYPUT) {
        p.rgdispidNamedArgs = &put;
        p.cNamedArgs = 1;
    }
    DispResult r{S_OK, {}};
    UINT argErr = 0;
    EXCEPINFO ex{};
    r.hr = d->Invoke(id, flags, &p, (flags & DISPATCH_PROPERTYPUT) ? nullptr : &r.value, &ex, &argErr);
    return r;
}

inline DISPID IdOf(IDispatch* d, const char* name)
{
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR n = const_cast<LPOLESTR>(name);
    d->GetIDsOfNames(&n, 1, &id);
    return id;
}

// By DISPID: a method, a property read and a property write.
inline COleVariant Call(IDispatch* d, DISPID id, std::vector<COleVariant> args = {})
{
    return Invoke(d, id, DISPATCH_METHOD, std::move(args)).value;
}
inline COleVariant Get(IDispatch* d, DISPID id) { return Invoke(d, id, DISPATCH_PROPERTYGET).value; }
inline HRESULT Put(IDispatch* d, DISPID id, const COleVariant& v) { return Invoke(d, id, DISPATCH_PROPERTYPUT, {v}).hr; }

// By name, the way a script reaches a member.
inline COleVariant CallName(IDispatch* d, const char* name, std::vector<COleVariant> args = {})
{
    return Call(d, IdOf(d, name), std::move(args));
}
inline COleVariant GetName(IDispatch* d, const char* name) { return Get(d, IdOf(d, name)); }
inline HRESULT PutName(IDispatch* d, const char* name, const COleVariant& v) { return Put(d, IdOf(d, name), v); }

inline LONG AsLong(const COleVariant& v)
{
    COleVariant r;
    if (FAILED(VariantChangeType(&r, &v, 0, VT_I4)))
        return -99999;
    return r.lVal;
}
inline std::string AsText(const COleVariant& v)
{
    return v.vt == VT_BSTR && v.bstrVal ? std::string(v.bstrVal, SysStringByteLen(v.bstrVal)) : std::string();
}

inline COleVariant L(LONG n) { return COleVariant(n); }
inline COleVariant B(bool b) { return COleVariant(static_cast<short>(b ? -1 : 0), VT_BOOL); }
inline COleVariant S(const char* s) { return COleVariant(s); }
inline COleVariant D(double x) { return COleVariant(x); }

// A grid made by the component factory, as hosts make it.
struct FactoryGrid
{
    FactoryGrid()
    {
        IDispatch* p = nullptr;
        mx::CreateComponent("MxGrid.MxGridCtrl.5", &p);
        d = p;
        grid = static_cast<CQuadrilleCtrl*>(COleControl::FromDispatch(p));
    }
    ~FactoryGrid()
    {
        if (d)
            d->Release();
    }
    FactoryGrid(const FactoryGrid&) = delete;
    FactoryGrid& operator=(const FactoryGrid&) = delete;
    IDispatch* d = nullptr;
    CQuadrilleCtrl* grid = nullptr;
};

}  // namespace gridtest
