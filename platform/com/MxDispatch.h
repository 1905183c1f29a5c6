// The dispatch model without a system registry: an object publishes a table
// of members (name, DISPID, method or property, declared parameter and
// result types, a thunk) and is called by DISPID or by name with VARIANT
// arguments. Events go to sinks by DISPID; components are created from a
// factory table by class id or ProgID.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "OleAuto.h"

namespace mx {

class CPropertyBag;
class CDispatchObject;

#define MX_DISP_MAXPARAMS 16

// One call as a thunk sees it. args holds the declared parameters in their
// natural order (first parameter first), already coerced to the declared
// types; a left-out optional parameter is VT_ERROR with DISP_E_PARAMNOTFOUND.
// A VT_BYREF parameter points at storage whose final value is written back
// to the caller. result is VT_EMPTY on entry; the dispatcher coerces what
// the thunk leaves there to the declared result type.
struct DispCall
{
    VARIANT* args;
    UINT cArgs;
    VARIANT* result;
    EXCEPINFO* excep;  // never null
};

using DispThunk = HRESULT (*)(CDispatchObject& self, DispCall& call);

// One published member. A property with get and put has two entries with
// the same name and DISPID. A put takes its value as the last parameter,
// after any index parameters. VT_VARIANT as a parameter type accepts any
// value unchanged; VT_BYREF|t receives a pointer and writes back.
struct DispMember
{
    const char* name;
    DISPID dispid;
    WORD kind;       // DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT
    VARTYPE result;  // VT_EMPTY when the member returns nothing
    DispThunk thunk;
    VARTYPE params[MX_DISP_MAXPARAMS];  // ends at the first VT_EMPTY
    BYTE optional;                      // trailing parameters that may be left out
};

// A class's members; base (if any) is searched after them, so a derived
// class can replace a member of its base by declaring the same DISPID.
struct DispTable
{
    const DispMember* members;
    UINT count;
    const DispTable* base;
};

#define MX_DISP_TABLE(members, base)                                             \
    {                                                                            \
        members, static_cast<UINT>(sizeof(members) / sizeof((members)[0])), base \
    }

// Fills *call.excep with the description (and source) and returns
// DISP_E_EXCEPTION: how a thunk reports a failure of its own.
MX_API HRESULT DispError(DispCall& call, const char* description, const char* source = nullptr,
                         SCODE scode = E_FAIL);

// Reference-counted base of every scriptable object. QueryInterface answers
// IUnknown and IDispatch (and what QueryOtherInterface adds); Invoke finds
// the member in GetDispTable(), checks the argument count, coerces the
// arguments (a mismatch gives DISP_E_TYPEMISMATCH with *puArgErr set to the
// argument's index in rgvarg), calls the thunk and writes back VT_BYREF
// arguments. As the protocol has it, *pVarResult is an out value the
// caller passes empty, and a thunk never frees its arguments.
class MX_API CDispatchObject : public IDispatch
{
public:
    CDispatchObject() = default;
    CDispatchObject(const CDispatchObject&) = delete;
    CDispatchObject& operator=(const CDispatchObject&) = delete;

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;  // deletes the object when the count reaches 0

    // Member names compare without regard to the case of ASCII letters;
    // further names are parameter names, which the tables do not publish
    // (DISP_E_UNKNOWNNAME, their DISPIDs set to DISPID_UNKNOWN).
    HRESULT GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, DISPID* rgDispId) override;
    HRESULT Invoke(DISPID dispIdMember, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
                   EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

    virtual const DispTable* GetDispTable() const = 0;

    // Writes every property that has both a get and a put without index
    // parameters into bag; LoadProperties puts back those the bag holds
    // (names the object does not know are skipped). A value that does not
    // convert fails the load before any property changes.
    HRESULT SaveProperties(CPropertyBag& bag);
    HRESULT LoadProperties(const CPropertyBag& bag);

    ULONG GetRefCount() const { return m_refs.load(); }

protected:
    virtual ~CDispatchObject() = default;
    // Further interfaces of a derived class; E_NOINTERFACE by default.
    virtual HRESULT QueryOtherInterface(REFIID riid, void** ppv);

private:
    std::atomic<ULONG> m_refs{1};
};

// Looks a member up by DISPID and call kind (DISPATCH_METHOD|PROPERTYGET
// matches either); nullptr when there is none.
MX_API const DispMember* FindDispMember(const DispTable* table, DISPID dispid, WORD wFlags);

// Calls name on any dispatch object with the arguments in natural order
// (the helper reverses them as the protocol wants). A put passes the value
// as the last argument. result may be nullptr; otherwise it must hold a
// valid VARIANT, whose old value is freed.
MX_API HRESULT DispInvoke(IDispatch* pdisp, const char* name, WORD wFlags, VARIANT* args, UINT cArgs,
                          VARIANT* result, EXCEPINFO* excep = nullptr);
MX_API HRESULT DispGetProperty(IDispatch* pdisp, const char* name, VARIANT* result);
MX_API HRESULT DispPutProperty(IDispatch* pdisp, const char* name, const VARIANT& value);

// Connection point of an object's events: sinks are dispatch objects whose
// members are the event DISPIDs.
class MX_API CEventSource
{
public:
    CEventSource() = default;
    CEventSource(const CEventSource&) = delete;
    CEventSource& operator=(const CEventSource&) = delete;
    ~CEventSource();

    // Holds a reference to sink until Unadvise; *pdwCookie is never 0.
    HRESULT Advise(IDispatch* sink, DWORD* pdwCookie);
    // CONNECT_E_NOCONNECTION for a cookie that is not advised.
    HRESULT Unadvise(DWORD dwCookie);
    void UnadviseAll();
    UINT GetSinkCount() const;

    // Calls dispid as a method on each sink advised when the call starts,
    // in the order they were advised, with args in natural order (VT_BYREF
    // arguments let a sink answer, as a cancel flag does). A sink that does
    // not know the event is skipped; the first other failure is returned
    // after all sinks were called.
    HRESULT FireEvent(DISPID dispid, VARIANT* args = nullptr, UINT cArgs = 0);

private:
    struct Sink
    {
        DWORD cookie;
        IDispatch* pdisp;
    };
    mutable std::mutex m_lock;
    std::vector<Sink> m_sinks;
    DWORD m_nextCookie = 1;
};

// A sink for C++ containers: each event DISPID maps to a callback that gets
// the arguments in natural order. Events without a handler are
// DISP_E_MEMBERNOTFOUND.
class MX_API CEventSink : public IDispatch
{
public:
    using Handler = std::function<HRESULT(VARIANT* args, UINT cArgs)>;

    static CEventSink* Create();  // one reference held by the caller
    void On(DISPID dispid, Handler handler);

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, DISPID* rgDispId) override;
    HRESULT Invoke(DISPID dispIdMember, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
                   EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

private:
    CEventSink() = default;
    virtual ~CEventSink() = default;
    std::atomic<ULONG> m_refs{1};
    std::mutex m_lock;
    std::vector<std::pair<DISPID, Handler>> m_handlers;
};

// ---- component factory ---------------------------------------------------

// Makes a new object holding one reference for the caller; nullptr when it
// cannot.
using ComponentCreateFn = IDispatch* (*)();

// Adds a class under its id and ProgID (progId may be nullptr). false when
// the id or ProgID is already taken; the first registration stays.
MX_API bool RegisterClassFactory(REFCLSID clsid, const char* progId, ComponentCreateFn create);
MX_API bool RegisterClassFactory(const char* clsidText, const char* progId, ComponentCreateFn create);
// Removes the class registered under the id (its ProgID goes with it);
// false when nothing is registered there. Objects already made live on.
MX_API bool UnregisterClassFactory(REFCLSID clsid);
MX_API bool UnregisterClassFactory(const char* clsidText);
// Creates by brace text "{...}" (either letter case) or by ProgID (without
// regard to letter case). REGDB_E_CLASSNOTREG when nothing is registered.
MX_API HRESULT CreateComponent(const char* clsidOrProgId, IDispatch** ppOut);
MX_API HRESULT CreateComponent(REFCLSID clsid, IDispatch** ppOut);

// One registered class as the factory holds it.
struct ClassFactoryInfo
{
    CLSID clsid;
    std::string progId;  // "" when registered without one
    ComponentCreateFn create;
};
// The registered classes, in the order they were registered.
MX_API std::vector<ClassFactoryInfo> ListClassFactories();

}  // namespace mx

MX_API HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid);
// Only in-process creation exists; pUnkOuter must be nullptr.
MX_API HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid,
                                void** ppv);

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_ALL 0x17
