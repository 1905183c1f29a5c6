// Event connection points: sinks advised on a source and called by DISPID,
// and a sink that maps event DISPIDs to C++ callbacks.
#include <cstring>
#include <vector>

#include "MxDispatch.h"

namespace mx {

// Gives back the references Advise took for sinks that are still connected.
CEventSource::~CEventSource() { UnadviseAll(); }

HRESULT CEventSource::Advise(IDispatch* sink, DWORD* pdwCookie)
{
    if (!sink || !pdwCookie)
        return E_POINTER;
    std::lock_guard<std::mutex> lock(m_lock);
    // The counter reaches 0 by wrapping after the highest cookie. From then on each Advise fails,
    // so no cookie is handed out twice and 0 is not a valid one.
    if (m_nextCookie == 0)
        return CONNECT_E_ADVISELIMIT;  // all cookies used
    // The list owns this reference until Unadvise or UnadviseAll releases it.
    sink->AddRef();
    m_sinks.push_back({m_nextCookie, sink});
    *pdwCookie = m_nextCookie++;
    return S_OK;
}

HRESULT CEventSource::Unadvise(DWORD dwCookie)
{
    IDispatch* sink = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it)
            if (it->cookie == dwCookie) {
                sink = it->pdisp;
                m_sinks.erase(it);
                break;
            }
    }
    if (!sink)
        return CONNECT_E_NOCONNECTION;
    sink->Release();  // outside the lock: a sink may unadvise others as it goes
    return S_OK;
}

void CEventSource::UnadviseAll()
{
    // Swapping the list out empties it under the lock and leaves the releases for afterwards. A
    // sink's last Release may call back into this source, and m_lock is not recursive.
    std::vector<Sink> sinks;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        sinks.swap(m_sinks);
    }
    for (Sink& s : sinks)
        s.pdisp->Release();
}

UINT CEventSource::GetSinkCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<UINT>(m_sinks.size());
}

HRESULT CEventSource::FireEvent(DISPID dispid, VARIANT* args, UINT cArgs)
{
    if (cArgs && !args)
        return E_INVALIDARG;
    // Works on a snapshot with a reference on each sink, so handlers may advise or unadvise during
    // the event. A sink removed meanwhile stays alive and still gets this event; one added
    // meanwhile does not.
    std::vector<IDispatch*> sinks;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (Sink& s : m_sinks) {
            s.pdisp->AddRef();
            sinks.push_back(s.pdisp);
        }
    }
    // Arguments are lent to each sink in the reverse order of the protocol.
    std::vector<VARIANT> reversed(cArgs);
    // Arguments {a, b, c} go out as {c, b, a}; CEventSink::Invoke turns them round again. The
    // copies are shallow, so the caller still owns the values.
    for (UINT i = 0; i < cArgs; ++i)
        reversed[i] = args[cArgs - 1 - i];
    HRESULT first = S_OK;
    for (IDispatch* sink : sinks) {
        DISPPARAMS dp{cArgs ? reversed.data() : nullptr, nullptr, cArgs, 0};
        VARIANT result;
        VariantInit(&result);
        HRESULT hr = sink->Invoke(dispid, DISPATCH_METHOD, &dp, &result, nullptr, nullptr);
        VariantClear(&result);
        // A failing sink does not stop the others. With S_OK, E_FAIL, E_INVALIDARG the caller gets
        // E_FAIL. A sink without a handler for this event does not count as failed.
        if (FAILED(hr) && hr != DISP_E_MEMBERNOTFOUND && SUCCEEDED(first))
            first = hr;
        sink->Release();
    }
    return first;
}

CEventSink* CEventSink::Create() { return new CEventSink(); }

void CEventSink::On(DISPID dispid, Handler handler)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // One handler per DISPID: a second On replaces the first, and an empty handler makes Invoke
    // report the member as not found.
    for (auto& h : m_handlers)
        if (h.first == dispid) {
            h.second = std::move(handler);
            return;
        }
    m_handlers.emplace_back(dispid, std::move(handler));
}

HRESULT CEventSink::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IID_IDispatch)
        return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

ULONG CEventSink::AddRef() { return ++m_refs; }

ULONG CEventSink::Release()
{
    // Kept in a local because m_refs is gone after the delete.
    ULONG left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CEventSink::GetIDsOfNames(LPOLESTR*, UINT cNames, DISPID* rgDispId)
{
    for (UINT i = 0; rgDispId && i < cNames; ++i)
        rgDispId[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;  // events are known by DISPID only
}

HRESULT CEventSink::Invoke(DISPID dispIdMember, WORD, DISPPARAMS* pDispParams, VARIANT*, EXCEPINFO*, UINT*)
{
    // The handler is copied under the lock and called outside it, so it may call On, even to
    // replace itself.
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (auto& h : m_handlers)
            if (h.first == dispIdMember)
                handler = h.second;
    }
    if (!handler)
        return DISP_E_MEMBERNOTFOUND;
    UINT n = pDispParams ? pDispParams->cArgs : 0;
    std::vector<VARIANT> args(n);
    for (UINT i = 0; i < n; ++i)
        args[i] = pDispParams->rgvarg[n - 1 - i];  // borrowed, natural order
    return handler(n ? args.data() : nullptr, n);
}

}  // namespace mx
