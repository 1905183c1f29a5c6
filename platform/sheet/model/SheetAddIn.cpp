// The registry of added functions, shared by the workbooks of one control.
#include "SheetAddIn.h"

#include <mutex>

#include "MxCodePage.h"

namespace {
// Keeps the added functions in one list whose index is the add-in id, and answers a call by
// walking that list in registration order. A library enters through the loader, which is handed
// the id and registers functions and a recalculation hook under it; a local add-in gets its
// functions from the caller. Names are stored in upper case and compared exactly, so Call needs an
// upper-case name. One loader serves all instances, and the mutex guards that loader, not the
// add-in lists.
std::mutex g_loaderLock;
CSheetAddIns::Loader g_loader;
}  // namespace

CSheetAddIns::CSheetAddIns() = default;

CSheetAddIns::~CSheetAddIns()
{
    CSheetAddIns::Loader loader;
    {
        // Copied under the lock and called outside it, so an unload that reaches SetLoader does
        // not deadlock.
        std::lock_guard<std::mutex> g(g_loaderLock);
        loader = g_loader;
    }
    for (AddIn& a : m_addIns)
        if (a.hLib && loader.unload)
            loader.unload(a.hLib);
}

void CSheetAddIns::SetLoader(Loader loader)
{
    std::lock_guard<std::mutex> g(g_loaderLock);
    g_loader = std::move(loader);
}

int CSheetAddIns::RegisterLibrary(const std::string& path, bool bEnabled)
{
    Loader loader;
    {
        std::lock_guard<std::mutex> g(g_loaderLock);
        loader = g_loader;
    }
    if (!loader.load)
        return -1;
    const int id = static_cast<int>(m_addIns.size());
    // The entry must exist before the load runs: the library's init calls AddFunction with this
    // id, which refuses an id not below Count(). For the first library id is 0 and Count() is
    // already 1.
    m_addIns.push_back({path, bEnabled, nullptr, false, {}, {}});
    void* h = loader.load(*this, id, path);
    if (!h) {
        // Also discards functions that init registered before it failed, and frees the id for the
        // next registration.
        m_addIns.pop_back();
        return -1;
    }
    m_addIns[static_cast<std::size_t>(id)].hLib = h;
    return id;
}

int CSheetAddIns::RegisterLocal(const std::string& name, bool bEnabled)
{
    m_addIns.push_back({name, bEnabled, nullptr, false, {}, {}});
    return static_cast<int>(m_addIns.size()) - 1;
}

bool CSheetAddIns::AddFunction(int id, const std::string& name, int argc, CSheetAddInFn fn)
{
    if (id < 0 || id >= Count() || name.empty() || !fn)
        return false;
    std::string up = name;
    mx::MakeUpperAscii(up);
    auto& funcs = m_addIns[static_cast<std::size_t>(id)].funcs;
    for (Function& f : funcs)
        if (f.name == up) {
            // A second registration of a name within one add-in replaces the first, so funcs holds
            // a name once.
            f.argc = argc;
            f.fn = std::move(fn);
            return true;
        }
    funcs.push_back({up, argc, std::move(fn)});
    return true;
}

bool CSheetAddIns::SetRecalcHook(int id, std::function<void(bool bStarting)> hook)
{
    if (id < 0 || id >= Count())
        return false;
    m_addIns[static_cast<std::size_t>(id)].recalc = std::move(hook);
    return true;
}

void CSheetAddIns::RecalcStarting() const
{
    for (const AddIn& a : m_addIns)
        if (a.recalc)
            a.recalc(true);
}

void CSheetAddIns::RecalcEnded() const
{
    for (const AddIn& a : m_addIns)
        if (a.recalc)
            a.recalc(false);
}

bool CSheetAddIns::SetEnabled(int id, bool bEnabled)
{
    if (id < 0 || id >= Count())
        return false;
    m_addIns[static_cast<std::size_t>(id)].bEnabled = bEnabled;
    return true;
}

bool CSheetAddIns::IsEnabled(int id) const
{
    return id >= 0 && id < Count() && m_addIns[static_cast<std::size_t>(id)].bEnabled;
}

bool CSheetAddIns::SetAnswersForCell(int id, bool bForCell)
{
    if (id < 0 || id >= Count())
        return false;
    m_addIns[static_cast<std::size_t>(id)].bForCell = bForCell;
    return true;
}

bool CSheetAddIns::AnswersForCell(int id) const
{
    return id >= 0 && id < Count() && m_addIns[static_cast<std::size_t>(id)].bForCell;
}

const std::string& CSheetAddIns::Path(int id) const
{
    // Static because a reference is returned: an unknown id needs a string that outlives the call.
    static const std::string empty;
    return id >= 0 && id < Count() ? m_addIns[static_cast<std::size_t>(id)].path : empty;
}

bool CSheetAddIns::Call(const std::string& name, const std::vector<CSheetArg>& args, CSheetValue& result,
                        ISheetEvalContext& ctx) const
{
    for (const AddIn& a : m_addIns) {
        if (!a.bEnabled)
            continue;
        for (const Function& f : a.funcs) {
            if (f.name != name)
                continue;
            // The first enabled add-in with the name decides: one registered for 2 arguments and
            // called with 3 gives #VALUE!, even if a later add-in would take 3.
            if (f.argc >= 0 && f.argc != static_cast<int>(args.size())) {
                result = CSheetValue::MakeError(SheetError::Value);
                return true;
            }
            result = CSheetValue();
            f.fn(args, result, ctx);
            // Set after the call, so the add-in's setting overrides whatever the function left in
            // the flag.
            result.bForCell = a.bForCell;
            return true;
        }
    }
    return false;
}
