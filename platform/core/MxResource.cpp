// String tables by module and the lookup chain, with CString::LoadString
// defined over them.
#include "MxResource.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "MxCodePage.h"
#include "MxLibrary.h"

namespace {

// Holds string tables by module and looks ids up either along a chain of modules or in one given
// module. Registration copies texts into one shared Tables object, whose mutex guards its fields.
// Chain lookups try the current resource module, then the program, then the rest in registration
// order. Both registering and choosing a current module install an unload hook, through which a
// freed module's entries leave the tables.
struct Tables
{
    std::mutex mutex;
    std::vector<HINSTANCE> order;  // modules in the order they registered
    std::map<HINSTANCE, std::map<UINT, std::string>> strings;
    HINSTANCE current = nullptr;  // nullptr: the program
};

Tables& Res()
{
    // Being made on first use, the object exists even when another file's static initializer
    // registers strings before this file's own statics are set up.
    static Tables* t = new Tables;  // outlives static destructors
    return *t;
}

void OnUnload(HMODULE h) { mx::DropModuleResources(h); }

void InstallHook()
{
    static std::once_flag once;
    std::call_once(once, [] { mx::SetModuleUnloadHook(OnUnload); });
}

// The chain of modules to search, current first, without repeats.
std::vector<HINSTANCE> Chain(Tables& t, HINSTANCE program)
{
    // The caller must hold t.mutex, since current and order are read here. With current B, program
    // P and order A, B, P the result is B, P, A.
    std::vector<HINSTANCE> chain;
    auto add = [&](HINSTANCE h) {
        if (h && std::find(chain.begin(), chain.end(), h) == chain.end())
            chain.push_back(h);
    };
    add(t.current ? t.current : program);
    add(program);
    for (HINSTANCE h : t.order)
        add(h);
    return chain;
}

}  // namespace

namespace mx {

void RegisterStringTable(HINSTANCE hModule, const StringEntry* pEntries, size_t nCount)
{
    InstallHook();
    Tables& t = Res();
    std::lock_guard<std::mutex> lock(t.mutex);
    // A module that registers again keeps its first place in the search order; only its strings
    // are added or replaced.
    if (std::find(t.order.begin(), t.order.end(), hModule) == t.order.end())
        t.order.push_back(hModule);
    auto& table = t.strings[hModule];
    // A null text is stored as an empty string, so its id still counts as found.
    for (size_t i = 0; i < nCount; ++i)
        table[pEntries[i].nID] = pEntries[i].pszText ? pEntries[i].pszText : "";
}

void RegisterStringTable(HINSTANCE hModule, std::initializer_list<StringEntry> entries)
{
    RegisterStringTable(hModule, entries.begin(), entries.size());
}

bool FindString(UINT nID, CString& out)
{
    // Fetched before locking, so the mutex is not held during the module lookup.
    const HINSTANCE program = AfxGetInstanceHandle();
    Tables& t = Res();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (HINSTANCE h : Chain(t, program)) {
        auto m = t.strings.find(h);
        // The current module or the program may be in the chain without having registered any
        // strings.
        if (m == t.strings.end())
            continue;
        auto s = m->second.find(nID);
        if (s != m->second.end()) {
            out = s->second;
            return true;
        }
    }
    return false;
}

void DropModuleResources(HINSTANCE hModule)
{
    Tables& t = Res();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.strings.erase(hModule);
    t.order.erase(std::remove(t.order.begin(), t.order.end(), hModule), t.order.end());
    // Otherwise lookups would go on starting from the handle of a freed module.
    if (t.current == hModule)
        t.current = nullptr;
}

}  // namespace mx

HINSTANCE AfxGetInstanceHandle() { return GetModuleHandle(nullptr); }

HINSTANCE AfxGetResourceHandle()
{
    Tables& t = Res();
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        if (t.current)
            return t.current;
    }
    return AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    // Needed here too: a module without strings can become current, and its unloading must still
    // reset that choice.
    InstallHook();
    Tables& t = Res();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.current = hInstResource;
}

HINSTANCE AfxFindStringResourceHandle(UINT nID)
{
    const HINSTANCE program = AfxGetInstanceHandle();
    Tables& t = Res();
    std::lock_guard<std::mutex> lock(t.mutex);
    // Walks the same chain as FindString, so both settle on the same module while the tables stay
    // unchanged.
    for (HINSTANCE h : Chain(t, program)) {
        auto m = t.strings.find(h);
        if (m != t.strings.end() && m->second.count(nID))
            return h;
    }
    return nullptr;
}

int LoadString(HINSTANCE hInstance, UINT uID, LPTSTR lpBuffer, int nBufferMax)
{
    if (!lpBuffer || nBufferMax <= 0)
        return 0;
    lpBuffer[0] = '\0';
    // Null means the program, not the current resource module, and no other module is tried.
    const HINSTANCE module = hInstance ? hInstance : AfxGetInstanceHandle();
    std::string text;
    {
        Tables& t = Res();
        std::lock_guard<std::mutex> lock(t.mutex);
        auto m = t.strings.find(module);
        if (m == t.strings.end())
            return 0;
        auto s = m->second.find(uID);
        if (s == m->second.end())
            return 0;
        // Copied under the lock, so a module unloaded meanwhile cannot take the text away during
        // the cut and copy below.
        text = s->second;
    }
    // One byte is kept for the terminator: a buffer of 8 takes at most 7 bytes of text.
    const size_t n = mx::CutLength(text, static_cast<size_t>(nBufferMax) - 1);
    std::memcpy(lpBuffer, text.data(), n);
    lpBuffer[n] = '\0';
    return static_cast<int>(n);
}

BOOL CString::LoadString(UINT nID)
{
    CString s;
    const bool found = mx::FindString(nID, s);
    *this = s;  // empty when missing, as the framework leaves it
    return found ? TRUE : FALSE;
}
