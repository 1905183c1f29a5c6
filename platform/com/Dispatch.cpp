// Table-driven dispatch: finding a member by name or DISPID, matching the
// caller's arguments (reverse order, named ones, optional ones) to the
// declared parameters, coercing them, and writing VT_BYREF results back.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "ComInt.h"
#include "MxCodePage.h"
#include "MxDispatch.h"
#include "MxPropertyBag.h"

namespace mx {

namespace {

UINT ParamCount(const DispMember& m)
{
    UINT n = 0;
    while (n < MX_DISP_MAXPARAMS && m.params[n] != VT_EMPTY)
        ++n;
    return n;
}

bool KindMatches(WORD kind, WORD wFlags)
{
    if (wFlags & DISPATCH_PROPERTYPUTREF)
        wFlags |= DISPATCH_PROPERTYPUT;
    return (kind & wFlags) != 0;
}

// An empty VARIANT made in place: the calls of one Invoke make and clear a
// few, and a host that fills a grid cell by cell makes a call a cell.
inline void Empty(VARIANT& v)
{
    std::memset(&v, 0, sizeof v);
    v.vt = VT_EMPTY;
}

// Clears v unless it is empty already (nothing to free).
inline void ClearFilled(VARIANT& v)
{
    if (v.vt != VT_EMPTY)
        VariantClear(&v);
}

bool IsMissing(const VARIANT* v)
{
    return !v || (v->vt == VT_ERROR && v->scode == DISP_E_PARAMNOTFOUND);
}

// Moves the value of src into the storage a VT_BYREF|base pointer points
// at, freeing what was there. src is consumed.
void StoreThrough(VARTYPE base, void* target, VARIANT* src)
{
    if (base == VT_VARIANT) {
        auto* dst = static_cast<VARIANT*>(target);
        VariantClear(dst);
        std::memcpy(dst, src, sizeof *dst);
        VariantInit(src);
        return;
    }
    if (base == VT_DECIMAL) {
        DECIMAL d = src->decVal;
        d.wReserved = 0;
        std::memcpy(target, &d, sizeof d);
        VariantInit(src);
        return;
    }
    switch (base) {
    case VT_BSTR:
        SysFreeString(*static_cast<BSTR*>(target));
        break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        if (*static_cast<IUnknown**>(target))
            (*static_cast<IUnknown**>(target))->Release();
        break;
    default:
        break;
    }
    std::memcpy(target, &src->llVal, com::ValueSize(base));
    VariantInit(src);  // ownership moved to the target
}

// One argument as prepared for the thunk. CallWithSlots keeps MX_DISP_MAXPARAMS of
// them on the stack and sets up only the member's count (no initialisers
// here: they would clear the whole array on every call).
struct Slot
{
    const VARIANT* caller;  // the caller's VARIANT (nullptr: left out)
    UINT rgIndex;           // its index in rgvarg, for puArgErr
    VARIANT temp;           // owned value or by-reference storage
    bool writeBack;         // temp goes back to the caller's reference
};

}  // namespace

HRESULT DispError(DispCall& call, const char* description, const char* source, SCODE scode)
{
    EXCEPINFO* e = call.excep;
    SysFreeString(e->bstrDescription);
    SysFreeString(e->bstrSource);
    e->bstrDescription = SysAllocString(description);
    e->bstrSource = SysAllocString(source);
    e->scode = scode;
    return DISP_E_EXCEPTION;
}

namespace {

// The call kinds a lookup can ask for: any combination of METHOD,
// PROPERTYGET, PROPERTYPUT and PROPERTYPUTREF (a PUTREF also finds a PUT).
// Members declare no other kind bits, so the other bits of a call's flags
// match nothing.
constexpr unsigned kKindBits = 0xF, kKindCombos = kKindBits + 1;

unsigned KindCombo(WORD wFlags)
{
    if (wFlags & DISPATCH_PROPERTYPUTREF)
        wFlags |= DISPATCH_PROPERTYPUT;
    return wFlags & kKindBits;
}

// A class's members with its bases', ordered by DISPID and, within one
// DISPID, in the order of the walk (the class before its base): a binary
// search finds what the walk would find first. Made once per table, kept
// for the process (the tables are static).
struct DispIndex
{
    const DispTable* table = nullptr;
    std::vector<const DispMember*> members;
    // For each DISPID below denseEnd and each kind combination, the member
    // the walk finds first (nullptr: none): most calls find their member
    // with one read. DISPIDs from denseEnd (at most kDense) on are searched.
    static constexpr DISPID kDense = 2048;
    std::vector<const DispMember*> dense;
    DISPID denseEnd = 0;
};

const DispMember* Search(const std::vector<const DispMember*>& all, DISPID dispid, WORD wFlags)
{
    auto it = std::lower_bound(all.begin(), all.end(), dispid,
                               [](const DispMember* m, DISPID id) { return m->dispid < id; });
    for (; it != all.end() && (*it)->dispid == dispid; ++it)
        if (KindMatches((*it)->kind, wFlags))
            return *it;
    return nullptr;
}

// The last index asked for, read without a lock: an index never changes or
// goes once made, and one object's calls ask for the same one.
std::atomic<const DispIndex*> lastIndex{nullptr};

const DispIndex& MakeOrFindIndex(const DispTable* table)
{
    static std::mutex lock;
    // Kept to the process's very end: objects may be called from static
    // destructors.
    static auto* made = new std::unordered_map<const DispTable*, std::unique_ptr<DispIndex>>;
    std::lock_guard<std::mutex> hold(lock);
    std::unique_ptr<DispIndex>& index = (*made)[table];
    if (!index) {
        index = std::make_unique<DispIndex>();
        index->table = table;
        for (const DispTable* t = table; t; t = t->base)
            for (UINT i = 0; i < t->count; ++i)
                index->members.push_back(&t->members[i]);
        std::stable_sort(index->members.begin(), index->members.end(),
                         [](const DispMember* a, const DispMember* b) { return a->dispid < b->dispid; });
        bool plainKinds = true;
        for (const DispMember* m : index->members) {
            plainKinds = plainKinds && (m->kind & ~kKindBits) == 0;
            if (m->dispid >= 0 && m->dispid < DispIndex::kDense)
                index->denseEnd = std::max(index->denseEnd, m->dispid + 1);
        }
        if (!plainKinds)
            index->denseEnd = 0;  // a kind the combinations do not cover: searched
        index->dense.assign(static_cast<std::size_t>(index->denseEnd) * kKindCombos, nullptr);
        for (DISPID id = 0; id < index->denseEnd; ++id)
            for (unsigned combo = 1; combo < kKindCombos; ++combo)
                index->dense[static_cast<std::size_t>(id) * kKindCombos + combo] =
                    Search(index->members, id, static_cast<WORD>(combo));
    }
    lastIndex.store(index.get(), std::memory_order_release);
    return *index;
}

inline const DispIndex& IndexOf(const DispTable* table)
{
    if (const DispIndex* l = lastIndex.load(std::memory_order_acquire); l && l->table == table)
        return *l;
    return MakeOrFindIndex(table);
}

// The member a call by DISPID finds (FindDispMember), for Invoke's own use.
inline const DispMember* FindMember(const DispTable* table, DISPID dispid, WORD wFlags)
{
    if (!table)
        return nullptr;
    const DispIndex& index = IndexOf(table);
    if (dispid >= 0 && dispid < index.denseEnd)
        return index.dense[static_cast<std::size_t>(dispid) * kKindCombos + KindCombo(wFlags)];
    return Search(index.members, dispid, wFlags);
}

}  // namespace

const DispMember* FindDispMember(const DispTable* table, DISPID dispid, WORD wFlags)
{
    return FindMember(table, dispid, wFlags);
}

HRESULT CDispatchObject::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (riid == IID_IUnknown || riid == IID_IDispatch) {
        *ppv = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    return QueryOtherInterface(riid, ppv);
}

HRESULT CDispatchObject::QueryOtherInterface(REFIID, void**) { return E_NOINTERFACE; }

ULONG CDispatchObject::AddRef() { return ++m_refs; }

ULONG CDispatchObject::Release()
{
    ULONG left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CDispatchObject::GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, DISPID* rgDispId)
{
    if (!rgszNames || !rgDispId || cNames == 0)
        return E_INVALIDARG;
    for (UINT i = 0; i < cNames; ++i)
        rgDispId[i] = DISPID_UNKNOWN;
    if (!rgszNames[0])
        return DISP_E_UNKNOWNNAME;
    for (const DispTable* t = GetDispTable(); t; t = t->base)
        for (UINT i = 0; i < t->count; ++i)
            if (CompareNoCase(t->members[i].name, rgszNames[0]) == 0) {
                rgDispId[0] = t->members[i].dispid;
                return cNames == 1 ? S_OK : DISP_E_UNKNOWNNAME;
            }
    return DISP_E_UNKNOWNNAME;
}

namespace {

// Frees the texts of an exception the caller did not ask for, or gives
// them to the caller.
inline void HandOverExcep(HRESULT hr, EXCEPINFO& excep, EXCEPINFO* pExcepInfo)
{
    if (hr == DISP_E_EXCEPTION && pExcepInfo) {
        *pExcepInfo = excep;
    } else if (excep.bstrSource || excep.bstrDescription || excep.bstrHelpFile) {
        SysFreeString(excep.bstrSource);
        SysFreeString(excep.bstrDescription);
        SysFreeString(excep.bstrHelpFile);
    }
}

// A call whose arguments need their places found (named or left out) or
// their values coerced or written back: the slots on the stack (a call
// allocates nothing of its own). Out of line, so that the usual call keeps
// a small frame.
[[gnu::noinline]] HRESULT CallWithSlots(CDispatchObject& self, const DispMember* m, UINT n, DISPPARAMS* pDispParams,
                                        VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr)
{
    const UINT required = m->optional < n ? n - m->optional : 0;
    const bool put = (m->kind & DISPATCH_PROPERTYPUT) != 0;
    auto argErr = [&](UINT index) {
        if (puArgErr)
            *puArgErr = index;
    };

    const UINT cArgs = pDispParams->cArgs, cNamed = pDispParams->cNamedArgs;
    VARIANT args[MX_DISP_MAXPARAMS];
    Slot slots[MX_DISP_MAXPARAMS];
    const UINT nSlots = n;  // the slots in use
    auto cleanup = [&]() {
        for (UINT i = 0; i < nSlots; ++i)
            ClearFilled(slots[i].temp);
    };
    // Place each caller argument on its parameter position. A member has at
    // most MX_DISP_MAXPARAMS parameters: the slots live on the stack (a call
    // allocates nothing of its own).
    for (UINT i = 0; i < n; ++i) {
        slots[i].caller = nullptr;
        slots[i].rgIndex = 0;
        slots[i].writeBack = false;
        Empty(slots[i].temp);
    }
    const UINT positional = cArgs - cNamed;
    if (positional > n)
        return DISP_E_BADPARAMCOUNT;
    for (UINT i = 0; i < positional; ++i) {
        UINT rg = cArgs - 1 - i;
        slots[i].caller = &pDispParams->rgvarg[rg];
        slots[i].rgIndex = rg;
    }
    for (UINT j = 0; j < cNamed; ++j) {
        DISPID id = pDispParams->rgdispidNamedArgs[j];
        UINT pos;
        if (id == DISPID_PROPERTYPUT && put && n > 0)
            pos = n - 1;
        else if (id >= 0 && static_cast<UINT>(id) < n)
            pos = static_cast<UINT>(id);
        else {
            argErr(j);
            return DISP_E_PARAMNOTFOUND;
        }
        if (slots[pos].caller) {
            argErr(j);
            return DISP_E_PARAMNOTFOUND;
        }
        slots[pos].caller = &pDispParams->rgvarg[j];
        slots[pos].rgIndex = j;
    }
    for (UINT i = 0; i < required; ++i)
        if (IsMissing(slots[i].caller)) {
            if (slots[i].caller) {
                argErr(slots[i].rgIndex);
                return DISP_E_PARAMNOTOPTIONAL;
            }
            return DISP_E_BADPARAMCOUNT;
        }

    // Coerce into the declared types.
    for (UINT i = 0; i < n; ++i) {
        Slot& s = slots[i];
        VARIANT& a = args[i];
        Empty(a);
        const VARTYPE t = m->params[i];
        if (IsMissing(s.caller)) {
            a.vt = VT_ERROR;
            a.scode = DISP_E_PARAMNOTFOUND;
            continue;
        }
        if (t & VT_BYREF) {
            if (s.caller->vt == t) {
                a = *s.caller;  // the caller's own reference
                continue;
            }
            VARTYPE base = t & ~VT_BYREF;
            HRESULT hr = base == VT_VARIANT ? VariantCopyInd(&s.temp, s.caller)
                                            : VariantChangeType(&s.temp, s.caller, 0, base);
            if (FAILED(hr)) {
                cleanup();
                argErr(s.rgIndex);
                return hr == DISP_E_OVERFLOW ? hr : DISP_E_TYPEMISMATCH;
            }
            s.writeBack = (s.caller->vt & VT_BYREF) != 0;
            a.vt = t;
            a.byref = (base == VT_VARIANT || base == VT_DECIMAL) ? static_cast<void*>(&s.temp)
                                                                 : static_cast<void*>(&s.temp.llVal);
            continue;
        }
        if (s.caller->vt == t) {
            // Already of the declared type: the thunk borrows the caller's
            // value as it borrows a coerced one (it never frees an argument).
            a = *s.caller;
            continue;
        }
        HRESULT hr = t == VT_VARIANT ? VariantCopy(&s.temp, s.caller) : VariantChangeType(&s.temp, s.caller, 0, t);
        if (FAILED(hr)) {
            cleanup();
            argErr(s.rgIndex);
            return hr == DISP_E_OVERFLOW ? hr : DISP_E_TYPEMISMATCH;
        }
        a = s.temp;  // the thunk borrows; the slot frees it
    }

    EXCEPINFO excep;
    std::memset(&excep, 0, sizeof excep);
    // The result is moved into the caller's VARIANT once the references are
    // written back.
    VARIANT result;
    Empty(result);
    DispCall call{args, n, &result, &excep};
    HRESULT hr = m->thunk(self, call);

    // A thunk may have replaced a by-value argument it borrowed; the slot
    // still owns the original, and only references are written back.
    if (SUCCEEDED(hr)) {
        for (UINT i = 0; i < nSlots; ++i) {
            Slot& s = slots[i];
            if (!s.writeBack)
                continue;
            VARTYPE callerBase = s.caller->vt & ~VT_BYREF;
            VARIANT back;
            VariantInit(&back);
            HRESULT hb = callerBase == VT_VARIANT ? VariantCopy(&back, &s.temp)
                                                  : VariantChangeType(&back, &s.temp, 0, callerBase);
            if (FAILED(hb)) {
                hr = DISP_E_TYPEMISMATCH;
                argErr(s.rgIndex);
                break;
            }
            StoreThrough(callerBase, s.caller->byref, &back);
        }
    }
    cleanup();

    if (SUCCEEDED(hr) && m->result != VT_EMPTY && m->result != VT_VARIANT && result.vt != m->result) {
        HRESULT hc = VariantChangeType(&result, &result, 0, m->result);
        if (FAILED(hc))
            hr = hc;
    }
    if (SUCCEEDED(hr) && pVarResult) {
        *pVarResult = result;  // an [out] value: the caller passes it empty
        Empty(result);
    }
    ClearFilled(result);  // a failed call leaves the caller's VARIANT empty
    HandOverExcep(hr, excep, pExcepInfo);
    return hr;
}

}  // namespace


HRESULT CDispatchObject::Invoke(DISPID dispIdMember, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                EXCEPINFO* pExcepInfo, UINT* puArgErr)
{
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    if (!pDispParams)
        pDispParams = &none;
    if (pDispParams->cNamedArgs > pDispParams->cArgs || (pDispParams->cArgs && !pDispParams->rgvarg) ||
        (pDispParams->cNamedArgs && !pDispParams->rgdispidNamedArgs))
        return E_INVALIDARG;
    const DispMember* m = FindMember(GetDispTable(), dispIdMember, wFlags);
    if (!m)
        return DISP_E_MEMBERNOTFOUND;
    if (!m->thunk)  // published, not built yet: not there for callers
        return DISP_E_MEMBERNOTFOUND;
    const UINT n = ParamCount(*m);

    // The usual call: every argument positional and of its declared by-value
    // type, borrowed as it stands; no slot, coercion or write-back.
    bool plain = pDispParams->cNamedArgs == 0 && pDispParams->cArgs == n;
    for (UINT i = 0; plain && i < n; ++i) {
        const VARTYPE t = m->params[i];
        plain = pDispParams->rgvarg[n - 1 - i].vt == t && !(t & VT_BYREF) && t != VT_VARIANT && t != VT_ERROR;
    }
    if (!plain)
        return CallWithSlots(*this, m, n, pDispParams, pVarResult, pExcepInfo, puArgErr);
    VARIANT args[MX_DISP_MAXPARAMS];
    for (UINT i = 0; i < n; ++i)
        args[i] = pDispParams->rgvarg[n - 1 - i];
    EXCEPINFO excep;
    std::memset(&excep, 0, sizeof excep);
    // The result goes straight into the caller's VARIANT, which the protocol
    // has the caller pass empty (no copy of it after the call).
    VARIANT local;
    VARIANT& result = pVarResult ? *pVarResult : local;
    Empty(result);
    DispCall call{args, n, &result, &excep};
    HRESULT hr = m->thunk(*this, call);
    if (SUCCEEDED(hr) && m->result != VT_EMPTY && m->result != VT_VARIANT && result.vt != m->result) {
        HRESULT hc = VariantChangeType(&result, &result, 0, m->result);
        if (FAILED(hc))
            hr = hc;
    }
    if (FAILED(hr) || !pVarResult)
        ClearFilled(result);  // a failed call leaves the caller's VARIANT empty
    HandOverExcep(hr, excep, pExcepInfo);
    return hr;
}

namespace {

// Properties that persist: a get and a put of the same DISPID, the get
// without parameters and the put with only the value.
struct Persisted
{
    const DispMember* get;
    const DispMember* put;
};

std::vector<Persisted> PersistedProperties(const DispTable* table)
{
    std::vector<Persisted> list;
    std::vector<DISPID> seen;
    for (const DispTable* t = table; t; t = t->base)
        for (UINT i = 0; i < t->count; ++i) {
            const DispMember& g = t->members[i];
            if (!(g.kind & DISPATCH_PROPERTYGET) || ParamCount(g) != 0)
                continue;
            bool dup = false;
            for (DISPID d : seen)
                dup = dup || d == g.dispid;
            if (dup)
                continue;
            seen.push_back(g.dispid);
            const DispMember* p = FindDispMember(table, g.dispid, DISPATCH_PROPERTYPUT);
            if (p && ParamCount(*p) == 1)
                list.push_back({&g, p});
        }
    return list;
}

}  // namespace

HRESULT CDispatchObject::SaveProperties(CPropertyBag& bag)
{
    for (const Persisted& p : PersistedProperties(GetDispTable())) {
        VARIANT v;
        VariantInit(&v);
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        HRESULT hr = Invoke(p.get->dispid, DISPATCH_PROPERTYGET, &none, &v, nullptr, nullptr);
        if (FAILED(hr))
            return hr;
        hr = bag.Write(p.get->name, v);
        VariantClear(&v);
        if (FAILED(hr) && hr != DISP_E_BADVARTYPE)  // objects and the like do not persist
            return hr;
    }
    return S_OK;
}

HRESULT CDispatchObject::LoadProperties(const CPropertyBag& bag)
{
    struct Pending
    {
        const DispMember* put;
        VARIANT value;
    };
    std::vector<Pending> pending;
    auto release = [&]() {
        for (Pending& p : pending)
            VariantClear(&p.value);
    };
    // Convert everything first, so a bad value changes nothing.
    for (const Persisted& p : PersistedProperties(GetDispTable())) {
        if (!bag.Has(p.get->name))
            continue;
        VARTYPE t = p.put->params[0] & ~VT_BYREF;
        Pending item{p.put, {}};
        VariantInit(&item.value);
        HRESULT hr = bag.Read(p.get->name, &item.value, t == VT_VARIANT ? VARTYPE(VT_EMPTY) : t);
        if (FAILED(hr)) {
            release();
            return hr;
        }
        pending.push_back(item);
    }
    HRESULT result = S_OK;
    for (Pending& p : pending) {
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS dp{&p.value, &named, 1, 1};
        HRESULT hr = Invoke(p.put->dispid, DISPATCH_PROPERTYPUT, &dp, nullptr, nullptr, nullptr);
        if (FAILED(hr) && SUCCEEDED(result))
            result = hr;
    }
    release();
    return result;
}

HRESULT DispInvoke(IDispatch* pdisp, const char* name, WORD wFlags, VARIANT* args, UINT cArgs, VARIANT* result,
                   EXCEPINFO* excep)
{
    if (!pdisp || !name || (cArgs && !args))
        return E_INVALIDARG;
    DISPID id;
    LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = pdisp->GetIDsOfNames(names, 1, &id);
    if (FAILED(hr))
        return hr;
    std::vector<VARIANT> reversed(cArgs);
    for (UINT i = 0; i < cArgs; ++i)
        reversed[i] = args[cArgs - 1 - i];  // borrowed: the callee does not free arguments
    DISPID named = DISPID_PROPERTYPUT;
    bool put = (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    DISPPARAMS dp{cArgs ? reversed.data() : nullptr, put && cArgs ? &named : nullptr, cArgs, put && cArgs ? 1u : 0u};
    if (result)
        VariantClear(result);
    return pdisp->Invoke(id, wFlags, &dp, result, excep, nullptr);
}

HRESULT DispGetProperty(IDispatch* pdisp, const char* name, VARIANT* result)
{
    return DispInvoke(pdisp, name, DISPATCH_PROPERTYGET, nullptr, 0, result);
}

HRESULT DispPutProperty(IDispatch* pdisp, const char* name, const VARIANT& value)
{
    VARIANT v = value;  // borrowed
    return DispInvoke(pdisp, name, DISPATCH_PROPERTYPUT, &v, 1, nullptr);
}

}  // namespace mx
