// The module table: one entry per file (the executable, linked libraries
// that asked for their handle, libraries opened by name), with the dlopen
// handle and use count of the ones this layer opened.
#include "MxLibrary.h"

#include <unistd.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <map>
#include <mutex>

#include "MxCodePage.h"
#include "MxError.h"
#include "MxPath.h"

namespace {

struct Module
{
    std::string osPath;
    void* dl = nullptr;  // dlopen handle, once one was needed
    int uses = 0;        // LoadLibrary calls not yet freed
};

struct ModuleTable
{
    std::recursive_mutex mutex;
    std::map<std::uintptr_t, Module> modules;
    std::uintptr_t next = 0x10000;
    void (*unloadHook)(HMODULE) = nullptr;
};

ModuleTable& Table()
{
    static ModuleTable* t = new ModuleTable;  // outlives static destructors
    return *t;
}

std::string ExePath() { return mx::OsPath(mx::ExecutablePath()); }

// Handle of the entry for a file, creating one when asked.
std::uintptr_t EntryFor(ModuleTable& t, const std::string& osPath, bool create)
{
    for (const auto& [n, m] : t.modules)
        if (m.osPath == osPath)
            return n;
    if (!create)
        return 0;
    const std::uintptr_t n = t.next;
    t.next += 0x10000;
    t.modules[n].osPath = osPath;
    return n;
}

HMODULE ToHandle(std::uintptr_t n) { return reinterpret_cast<HMODULE>(n); }
std::uintptr_t FromHandle(HMODULE h) { return reinterpret_cast<std::uintptr_t>(h); }

HMODULE ProgramHandle(ModuleTable& t) { return ToHandle(EntryFor(t, ExePath(), true)); }

}  // namespace

namespace mx {

std::string FindLibrary(std::string_view sysName)
{
    CString base = FileNameOf(sysName);
    std::string name(base);
    // Libraries and controls alike: "X.DLL" and "X.ocx" are libX.so.
    for (const char* ext : {".dll", ".ocx"})
        if (name.size() > 4 && CompareNoCase(std::string_view(name).substr(name.size() - 4), ext) == 0) {
            name.resize(name.size() - 4);
            break;
        }
    if (name.size() < 3 || CompareNoCase(std::string_view(name).substr(name.size() - 3), ".so") != 0)
        name = "lib" + name + ".so";
    const CString folder = HasFolder(sysName) ? FolderOf(sysName) : ProgramFolder();
    const std::string p = OsPath(std::string(JoinPath(folder, name)));
    return ::access(p.c_str(), R_OK) == 0 ? p : std::string();
}

namespace {

struct AddressSearch
{
    std::uintptr_t address;
    bool found = false;
    std::string name;
};

int FindObject(dl_phdr_info* info, size_t, void* data)
{
    auto* s = static_cast<AddressSearch*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD)
            continue;
        const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        if (s->address >= start && s->address < start + ph.p_memsz) {
            s->found = true;
            s->name = info->dlpi_name ? info->dlpi_name : "";
            return 1;
        }
    }
    return 0;
}

}  // namespace

HMODULE ModuleOfAddress(const void* p)
{
    AddressSearch s{reinterpret_cast<std::uintptr_t>(p)};
    ::dl_iterate_phdr(FindObject, &s);
    if (!s.found)
        return nullptr;
    // The executable has no name in the loader's list.
    std::string path = s.name.empty() ? ExePath() : s.name;
    char real[4096];
    if (::realpath(path.c_str(), real))
        path = real;
    ModuleTable& t = Table();
    std::lock_guard<std::recursive_mutex> lock(t.mutex);
    return ToHandle(EntryFor(t, path, true));
}

void SetModuleUnloadHook(void (*hook)(HMODULE))
{
    ModuleTable& t = Table();
    std::lock_guard<std::recursive_mutex> lock(t.mutex);
    t.unloadHook = hook;
}

}  // namespace mx

HMODULE LoadLibrary(LPCTSTR lpLibFileName)
{
    const std::string path = mx::FindLibrary(lpLibFileName ? lpLibFileName : "");
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    char real[4096];
    const std::string key = ::realpath(path.c_str(), real) ? std::string(real) : path;
    ModuleTable& t = Table();
    std::lock_guard<std::recursive_mutex> lock(t.mutex);
    const std::uintptr_t existing = EntryFor(t, key, false);
    if (existing && t.modules[existing].dl && t.modules[existing].uses > 0) {
        ++t.modules[existing].uses;
        return ToHandle(existing);
    }
    // dlopen runs the library's constructors, which may register resources
    // under this table's lock (a recursive mutex).
    void* dl = ::dlopen(key.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    const std::uintptr_t n = EntryFor(t, key, true);
    Module& m = t.modules[n];
    if (m.dl)
        ::dlclose(dl);  // opened meanwhile by a constructor: keep one dl handle
    else
        m.dl = dl;
    ++m.uses;
    return ToHandle(n);
}

BOOL FreeLibrary(HMODULE hLibModule)
{
    ModuleTable& t = Table();
    void* dl = nullptr;
    std::string path;
    {
        std::lock_guard<std::recursive_mutex> lock(t.mutex);
        auto it = t.modules.find(FromHandle(hLibModule));
        if (it == t.modules.end() || it->second.uses <= 0) {
            SetLastError(ERROR_INVALID_HANDLE);  // not opened by LoadLibrary
            return FALSE;
        }
        if (--it->second.uses > 0)
            return TRUE;
        dl = it->second.dl;
        it->second.dl = nullptr;
        path = it->second.osPath;
    }
    ::dlclose(dl);
    // A library that is also linked stays loaded, and keeps its module.
    void* still = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    void (*hook)(HMODULE) = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(t.mutex);
        auto it = t.modules.find(FromHandle(hLibModule));
        if (it == t.modules.end())
            return TRUE;
        if (still) {
            it->second.dl = still;
            return TRUE;
        }
        t.modules.erase(it);
        hook = t.unloadHook;
    }
    if (hook)
        hook(hLibModule);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName)
{
    void* dl = nullptr;
    ModuleTable& t = Table();
    {
        std::lock_guard<std::recursive_mutex> lock(t.mutex);
        auto it = t.modules.find(FromHandle(hModule));
        if (it == t.modules.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        if (!it->second.dl) {
            // A module known by address or by link: open the loaded image.
            it->second.dl = it->second.osPath == ExePath() ? ::dlopen(nullptr, RTLD_NOW)
                                                           : ::dlopen(it->second.osPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
        }
        dl = it->second.dl;
    }
    void* p = dl ? ::dlsym(dl, lpProcName ? lpProcName : "") : nullptr;
    if (!p) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    FARPROC f;
    static_assert(sizeof f == sizeof p, "function and data pointers");
    std::memcpy(&f, &p, sizeof f);
    return f;
}

HMODULE GetModuleHandle(LPCTSTR lpModuleName)
{
    ModuleTable& t = Table();
    std::lock_guard<std::recursive_mutex> lock(t.mutex);
    if (!lpModuleName)
        return ProgramHandle(t);
    const std::string path = mx::FindLibrary(lpModuleName);
    char real[4096];
    const std::string key = !path.empty() && ::realpath(path.c_str(), real) ? std::string(real) : path;
    std::uintptr_t n = key.empty() ? 0 : EntryFor(t, key, false);
    if (!n && !key.empty()) {
        // Linked at start-up rather than loaded by name: a module all the same.
        if (void* dl = ::dlopen(key.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
            n = EntryFor(t, key, true);
            t.modules[n].dl = dl;
        }
    }
    if (!n) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return ToHandle(n);
}

DWORD GetModuleFileName(HMODULE hModule, LPTSTR lpFilename, DWORD nSize)
{
    std::string path;
    {
        ModuleTable& t = Table();
        std::lock_guard<std::recursive_mutex> lock(t.mutex);
        if (!hModule) {
            path = ExePath();
        } else {
            auto it = t.modules.find(FromHandle(hModule));
            if (it == t.modules.end()) {
                SetLastError(ERROR_INVALID_HANDLE);
                return 0;
            }
            path = it->second.osPath;
        }
    }
    const std::string sys = mx::FromUtf8(path);
    if (!lpFilename || nSize == 0)
        return 0;
    // Win32 rule: a cut name fills the buffer, ends in NUL and returns nSize.
    if (sys.size() >= nSize) {
        std::memcpy(lpFilename, sys.data(), nSize - 1);
        lpFilename[nSize - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    std::memcpy(lpFilename, sys.c_str(), sys.size() + 1);
    return static_cast<DWORD>(sys.size());
}
