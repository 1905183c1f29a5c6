// The component factory: classes registered by class id and ProgID in
// place of a system registry, created by either name.
#include <mutex>
#include <string>
#include <vector>

#include "MxCodePage.h"
#include "MxDispatch.h"
#include "MxProgIdAlias.h"

namespace mx {

namespace {

// Keeps one process-wide list of class entries behind a single mutex. Registration calls add,
// extend or remove entries; creation calls look one up by class id or by either of its ProgIDs.
// Table and the Find helpers take no lock themselves, so the functions outside the unnamed
// namespace hold TableLock around them. Creation copies the function pointer out under the lock
// and calls it after release, and CoCreateInstance then asks the new object for the wanted
// interface.
struct ClassEntry
{
    CLSID clsid;
    std::string progId;
    ComponentCreateFn create;
    std::string viProgId;  // the version-independent ProgID, "" when none
};

// Function-local so that registrations from static initialisers of other
// libraries find it constructed.
std::mutex& TableLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<ClassEntry>& Table()
{
    static std::vector<ClassEntry> table;
    return table;
}

// The result points into the vector's storage, so it is good only while TableLock is held: a later
// push_back or erase can move the entries.
const ClassEntry* FindById(REFCLSID clsid)
{
    for (const ClassEntry& e : Table())
        if (e.clsid == clsid)
            return &e;
    return nullptr;
}

// Empty names are skipped, so a class registered without a ProgID is not found by an empty text.
const ClassEntry* FindByProgId(const char* progId)
{
    for (const ClassEntry& e : Table())
        if ((!e.progId.empty() && CompareNoCase(e.progId, progId) == 0) ||
            (!e.viProgId.empty() && CompareNoCase(e.viProgId, progId) == 0))
            return &e;
    return nullptr;
}

HRESULT Create(ComponentCreateFn fn, IDispatch** ppOut)
{
    // A null fn is how a failed lookup arrives here, since RegisterClassFactory refuses a null
    // create function.
    if (!fn)
        return REGDB_E_CLASSNOTREG;
    IDispatch* p = fn();
    if (!p)
        return CLASS_E_CLASSNOTAVAILABLE;
    *ppOut = p;
    return S_OK;
}

}  // namespace

bool RegisterClassFactory(REFCLSID clsid, const char* progId, ComponentCreateFn create)
{
    if (!create)
        return false;
    std::lock_guard<std::mutex> lock(TableLock());
    // Checked under the same lock as the push_back, so two threads cannot both add one id. A null
    // or empty progId is accepted; the class is then reachable by id only.
    if (FindById(clsid) || (progId && *progId && FindByProgId(progId)))
        return false;
    Table().push_back({clsid, progId ? progId : "", create, ""});
    return true;
}

bool AddVersionIndependentProgId(REFCLSID clsid, const char* progId)
{
    if (!progId || !*progId)
        return false;
    std::lock_guard<std::mutex> lock(TableLock());
    // The name must be unused in both name fields, this class's own included, so adding the same
    // name twice returns false the second time.
    if (FindByProgId(progId))
        return false;
    for (ClassEntry& e : Table())
        if (e.clsid == clsid) {
            // A different second name replaces the first.
            e.viProgId = progId;
            return true;
        }
    return false;
}

bool RegisterClassFactory(const char* clsidText, const char* progId, ComponentCreateFn create)
{
    CLSID clsid;
    // The && keeps clsid from being used when the text did not parse.
    return GuidFromString(clsidText, &clsid) && RegisterClassFactory(clsid, progId, create);
}

bool UnregisterClassFactory(REFCLSID clsid)
{
    std::lock_guard<std::mutex> lock(TableLock());
    std::vector<ClassEntry>& t = Table();
    for (auto it = t.begin(); it != t.end(); ++it)
        if (it->clsid == clsid) {
            t.erase(it);
            return true;
        }
    return false;
}

bool UnregisterClassFactory(const char* clsidText)
{
    CLSID clsid;
    return GuidFromString(clsidText, &clsid) && UnregisterClassFactory(clsid);
}

std::vector<ClassFactoryInfo> ListClassFactories()
{
    // Returns copies, so the caller can walk the list without the lock; the version-independent
    // ProgID is not among them.
    std::lock_guard<std::mutex> lock(TableLock());
    std::vector<ClassFactoryInfo> out;
    out.reserve(Table().size());
    for (const ClassEntry& e : Table())
        out.push_back({e.clsid, e.progId, e.create});
    return out;
}

HRESULT CreateComponent(REFCLSID clsid, IDispatch** ppOut)
{
    if (!ppOut)
        return E_POINTER;
    *ppOut = nullptr;
    ComponentCreateFn fn = nullptr;
    {
        std::lock_guard<std::mutex> lock(TableLock());
        if (const ClassEntry* e = FindById(clsid))
            fn = e->create;
    }
    return Create(fn, ppOut);  // outside the lock: a constructor may create others
}

HRESULT CreateComponent(const char* clsidOrProgId, IDispatch** ppOut)
{
    if (!ppOut)
        return E_POINTER;
    *ppOut = nullptr;
    if (!clsidOrProgId || !*clsidOrProgId)
        return E_INVALIDARG;
    // Only a leading brace selects the class id path; a class id written without braces is looked
    // up as a ProgID.
    if (clsidOrProgId[0] == '{') {
        CLSID clsid;
        if (!GuidFromString(clsidOrProgId, &clsid))
            return CO_E_CLASSSTRING;
        return CreateComponent(clsid, ppOut);
    }
    ComponentCreateFn fn = nullptr;
    {
        std::lock_guard<std::mutex> lock(TableLock());
        if (const ClassEntry* e = FindByProgId(clsidOrProgId))
            fn = e->create;
    }
    return Create(fn, ppOut);
}

}  // namespace mx

HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid)
{
    if (!lpszProgID || !lpclsid)
        return E_INVALIDARG;
    std::lock_guard<std::mutex> lock(mx::TableLock());
    const mx::ClassEntry* e = mx::FindByProgId(lpszProgID);
    if (!e)
        return CO_E_CLASSSTRING;
    *lpclsid = e->clsid;
    return S_OK;
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (pUnkOuter)
        return CLASS_E_NOAGGREGATION;
    IDispatch* p = nullptr;
    HRESULT hr = mx::CreateComponent(rclsid, &p);
    if (FAILED(hr))
        return hr;
    hr = p->QueryInterface(riid, ppv);
    // Drops the reference from creation. After a successful QueryInterface the caller's own
    // reference remains.
    p->Release();
    return hr;
}
