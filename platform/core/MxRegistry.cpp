// The registry stores. A store keeps the parsed file in memory with the
// bytes it came from; every call takes the store's file lock (shared to
// read, exclusive to change) and re-reads the file, parsing again when
// another process changed it, and a change is written to a temporary file that is
// renamed over the store, so a failed write leaves the old store whole.
//
// File format, one section per key, one line per value:
//   [SOFTWARE\Corvenda\MxErp]
//   "Port"=dword:00000050
//   "Folder"=sz:"/srv/MqZwZt"
//   "Blob"=hex:01,ff
//   @=sz:"default value"
// Strings are escaped byte by byte (\\, \", \xHH for control bytes), so any
// byte string of the system code page round-trips unchanged.
#include "MxRegistry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "MxCodePage.h"
#include "MxOs.h"
#include "MxPath.h"
#include "MxFormat.h"

namespace {

struct Value
{
    std::string name;
    DWORD type = REG_NONE;
    std::string data;
};

struct Key
{
    std::string path;  // as first created
    std::vector<Value> values;
};

// Keys by folded path.
using KeyMap = std::map<std::string, Key>;

std::string Fold(std::string_view s)
{
    std::string f(s);
    mx::MakeUpperAscii(f);
    return f;
}

// ---- text form -------------------------------------------------------------

std::string Escape(std::string_view s)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

// Reads a quoted, escaped string at s[pos] ('"'); pos moves past it.
bool Unquote(std::string_view s, size_t& pos, std::string& out)
{
    if (pos >= s.size() || s[pos] != '"')
        return false;
    out.clear();
    for (size_t i = pos + 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            pos = i + 1;
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= s.size())
            return false;
        if (s[i] == 'x') {
            if (i + 2 >= s.size())
                return false;
            const int h = mx::HexDigitValue(s[i + 1]), l = mx::HexDigitValue(s[i + 2]);
            if (h < 0 || l < 0)
                return false;
            out += static_cast<char>(h * 16 + l);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return false;
}

std::string HexBytes(std::string_view d)
{
    std::string out;
    char b[4];
    for (size_t i = 0; i < d.size(); ++i) {
        std::snprintf(b, sizeof b, "%02x", static_cast<unsigned char>(d[i]));
        if (i)
            out += ',';
        out += b;
    }
    return out;
}

bool ParseHex(std::string_view s, std::string& out)
{
    out.clear();
    size_t i = 0;
    while (i < s.size()) {
        if (i + 1 >= s.size())
            return false;
        const int h = mx::HexDigitValue(s[i]), l = mx::HexDigitValue(s[i + 1]);
        if (h < 0 || l < 0)
            return false;
        out += static_cast<char>(h * 16 + l);
        i += 2;
        if (i < s.size() && s[i++] != ',')
            return false;
    }
    return true;
}

std::string FormatValue(const Value& v)
{
    std::string line = v.name.empty() ? std::string("@") : "\"" + Escape(v.name) + "\"";
    line += '=';
    const bool textLike = v.type == REG_SZ || v.type == REG_EXPAND_SZ;
    if (textLike && !v.data.empty() && v.data.back() == '\0' && v.data.find('\0') == v.data.size() - 1) {
        line += v.type == REG_SZ ? "sz:\"" : "expand:\"";
        line += Escape(std::string_view(v.data).substr(0, v.data.size() - 1));
        line += '"';
    } else if (v.type == REG_DWORD && v.data.size() == 4) {
        DWORD d;
        std::memcpy(&d, v.data.data(), 4);
        char b[16];
        std::snprintf(b, sizeof b, "dword:%08x", d);
        line += b;
    } else if (v.type == REG_BINARY) {
        line += "hex:" + HexBytes(v.data);
    } else {
        char b[24];
        std::snprintf(b, sizeof b, "hex(%x):", v.type);
        line += b + HexBytes(v.data);
    }
    return line;
}

bool ParseValue(std::string_view line, Value& v)
{
    size_t pos = 0;
    if (!line.empty() && line[0] == '@') {
        v.name.clear();
        pos = 1;
    } else if (!Unquote(line, pos, v.name)) {
        return false;
    }
    if (pos >= line.size() || line[pos] != '=')
        return false;
    std::string_view rest = line.substr(pos + 1);
    auto starts = [&](std::string_view p) {
        if (rest.substr(0, p.size()) != p)
            return false;
        rest.remove_prefix(p.size());
        return true;
    };
    if (starts("sz:") || starts("expand:")) {
        v.type = line[pos + 1] == 's' ? REG_SZ : REG_EXPAND_SZ;
        size_t q = 0;
        if (!Unquote(rest, q, v.data) || q != rest.size())
            return false;
        v.data += '\0';
        return true;
    }
    if (starts("dword:")) {
        if (rest.size() != 8)
            return false;
        DWORD d = 0;
        for (char c : rest) {
            const int h = mx::HexDigitValue(c);
            if (h < 0)
                return false;
            d = d * 16 + static_cast<DWORD>(h);
        }
        v.type = REG_DWORD;
        v.data.assign(reinterpret_cast<const char*>(&d), 4);
        return true;
    }
    if (starts("hex:")) {
        v.type = REG_BINARY;
        return ParseHex(rest, v.data);
    }
    if (starts("hex(")) {
        const size_t close = rest.find("):");
        if (close == std::string_view::npos || close == 0 || close > 8)
            return false;
        DWORD t = 0;
        for (char c : rest.substr(0, close)) {
            const int h = mx::HexDigitValue(c);
            if (h < 0)
                return false;
            t = t * 16 + static_cast<DWORD>(h);
        }
        v.type = t;
        return ParseHex(rest.substr(close + 2), v.data);
    }
    return false;
}

// Lines that do not parse are skipped: the store is only written whole, so
// they can only come from hand edits.
KeyMap Parse(const std::string& text)
{
    KeyMap keys;
    Key* current = nullptr;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos)
            nl = text.size();
        std::string_view line(text.data() + pos, nl - pos);
        pos = nl + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[' && line.back() == ']') {
            const std::string path(line.substr(1, line.size() - 2));
            Key& k = keys[Fold(path)];
            if (k.path.empty())
                k.path = path;
            current = &k;
            continue;
        }
        Value v;
        if (current && ParseValue(line, v)) {
            bool replaced = false;
            for (Value& old : current->values)
                if (mx::CompareNoCase(old.name, v.name) == 0) {
                    old = v;
                    replaced = true;
                }
            if (!replaced)
                current->values.push_back(std::move(v));
        }
    }
    return keys;
}

std::string Serialise(const KeyMap& keys)
{
    std::string out = "; Corvenda registry store. Written by the programs; edit only while none runs.\n";
    for (const auto& [folded, k] : keys) {
        out += "\n[" + k.path + "]\n";
        for (const Value& v : k.values)
            out += FormatValue(v) + "\n";
    }
    return out;
}

// ---- stores ----------------------------------------------------------------

const Value* FindValue(const Key& k, std::string_view name)
{
    for (const Value& v : k.values)
        if (mx::CompareNoCase(v.name, name) == 0)
            return &v;
    return nullptr;
}


bool MakeFolders(const std::string& dir, mode_t mode)
{
    for (size_t i = 1; i <= dir.size(); ++i)
        if (i == dir.size() || dir[i] == '/')
            if (::mkdir(dir.substr(0, i).c_str(), mode) != 0 && errno != EEXIST)
                return false;
    return true;
}

// The keys of an overlay read over the keys under it: values of the overlay
// replace those of the same name, the others are added after them.
KeyMap Merge(const KeyMap& under, const KeyMap& over)
{
    KeyMap out = under;
    for (const auto& [folded, k] : over) {
        Key& dst = out[folded];
        if (dst.path.empty())
            dst.path = k.path;
        for (const Value& v : k.values) {
            bool replaced = false;
            for (Value& old : dst.values)
                if (mx::CompareNoCase(old.name, v.name) == 0) {
                    old = v;
                    replaced = true;
                }
            if (!replaced)
                dst.values.push_back(v);
        }
    }
    return out;
}

// What an overlay must hold so that it reads as keys over under: the keys
// under lacks and the values that differ. False when keys drop a key or a
// value that under holds: the overlay cannot take those away.
bool OverlayOf(const KeyMap& under, const KeyMap& keys, KeyMap& overlay)
{
    for (const auto& [folded, k] : under) {
        auto it = keys.find(folded);
        if (it == keys.end())
            return false;
        for (const Value& v : k.values)
            if (!FindValue(it->second, v.name))
                return false;
    }
    overlay.clear();
    for (const auto& [folded, k] : keys) {
        auto base = under.find(folded);
        Key out;
        out.path = k.path;
        for (const Value& v : k.values) {
            const Value* b = base == under.end() ? nullptr : FindValue(base->second, v.name);
            if (!b || b->type != v.type || b->data != v.data)
                out.values.push_back(v);
        }
        if (base == under.end() || !out.values.empty())
            overlay[folded] = std::move(out);
    }
    return true;
}

class Store
{
public:
    Store(std::string path, mode_t mode, Store* under = nullptr)
        : m_path(std::move(path)), m_lock(m_path + ".lock"), m_mode(mode), m_under(under)
    {
    }
    const std::string& Path() const { return m_path; }

    // Runs fn on the current keys under a shared lock (an overlay's merged
    // over the keys of the store under it).
    template <class Fn> LSTATUS Read(Fn fn)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        FileLock lock;
        const bool locked = lock.Take(m_lock, LOCK_SH, false);
        if (!LoadUnlocked())
            return ERROR_CANTREAD_STORE;
        (void)locked;  // a store not yet written has no lock file
        if (!m_under)
            return fn(static_cast<const KeyMap&>(m_keys));
        KeyMap under;
        if (!m_under->Snapshot(under))
            return ERROR_CANTREAD_STORE;
        return fn(static_cast<const KeyMap&>(Merge(under, m_keys)));
    }

    // The current keys, read under the store's shared lock.
    bool Snapshot(KeyMap& out)
    {
        return Read([&](const KeyMap& keys) -> LSTATUS {
                   out = keys;
                   return ERROR_SUCCESS;
               }) == ERROR_SUCCESS;
    }

    // Runs fn on a copy of the current keys under an exclusive lock; when fn
    // returns ERROR_SUCCESS and changed the copy, the copy is written and kept.
    template <class Fn> LSTATUS Change(Fn fn)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        FileLock lock;
        const size_t slash = m_path.rfind('/');
        if (slash != std::string::npos && !MakeFolders(m_path.substr(0, slash), m_mode == 0600 ? 0700 : 0755))
            return mx::ErrorFromErrno(errno);
        if (!lock.Take(m_lock, LOCK_EX, true))
            return mx::ErrorFromErrno(errno);
        if (!LoadUnlocked())
            return ERROR_CANTREAD_STORE;
        KeyMap under;
        if (m_under && !m_under->Snapshot(under))
            return ERROR_CANTREAD_STORE;
        KeyMap copy = m_under ? Merge(under, m_keys) : m_keys;
        bool changed = false;
        const LSTATUS r = fn(copy, changed);
        if (r != ERROR_SUCCESS || !changed)
            return r;
        if (m_under) {
            KeyMap overlay;
            if (!OverlayOf(under, copy, overlay))
                return ERROR_ACCESS_DENIED;  // the machine file's own keys and values stay
            copy = std::move(overlay);
        }
        std::string text = Serialise(copy);
        if (!mx::WriteFileAtomic(m_path, text, m_mode)) {
            const int e = errno;
            return e == ENOSPC ? ERROR_DISK_FULL : e == EACCES || e == EPERM || e == EROFS ? ERROR_ACCESS_DENIED
                                                                                           : ERROR_CANTWRITE;
        }
        m_keys = std::move(copy);
        m_text = std::move(text);
        return ERROR_SUCCESS;
    }

private:
    static constexpr LSTATUS ERROR_CANTREAD_STORE = 1012;  // ERROR_CANTREAD

    class FileLock
    {
    public:
        ~FileLock()
        {
            if (m_fd >= 0)
                ::close(m_fd);  // releases the flock
        }
        bool Take(const std::string& path, int op, bool create)
        {
            m_fd = ::open(path.c_str(), (create ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC, 0666);
            if (m_fd < 0)
                return false;
            while (::flock(m_fd, op) != 0)
                if (errno != EINTR)
                    return false;
            return true;
        }

    private:
        int m_fd = -1;
    };

    // Re-reads the store; parses again only when its bytes changed (a
    // comparison that no quick replace by another process can fool).
    bool LoadUnlocked()
    {
        std::string text;
        if (!mx::ReadWholeFile(m_path, text)) {
            if (errno != ENOENT)
                return false;
            text.clear();
        }
        if (m_loaded && text == m_text)
            return true;
        m_keys = Parse(text);
        m_text = std::move(text);
        m_loaded = true;
        return true;
    }

    std::string m_path, m_lock;
    mode_t m_mode;
    Store* m_under;  // the read-only store an overlay lies over, or none
    std::mutex m_mutex;
    KeyMap m_keys;
    std::string m_text;  // the file as last read or written
    bool m_loaded = false;
};

// ---- locations and handles -------------------------------------------------

struct Registry
{
    std::mutex mutex;
    std::unique_ptr<Store> machine, user;
    // A user who cannot write the machine file writes machine values into
    // an overlay of its own, read over the file.
    std::unique_ptr<Store> overlay;
    std::string folder;  // UseRegistryFolder's
    std::string systemFolder = "/etc/corvenda";
    int systemWritable = -1;  // -1: as the file system says
    struct Open
    {
        Store* store;
        std::string path;
    };
    std::map<std::uintptr_t, Open> handles;
    std::uintptr_t next = 0x1000;
};

Registry& Reg()
{
    static Registry* r = new Registry;  // outlives static destructors
    return *r;
}

std::string ConfigHome()
{
    const char* x = std::getenv("XDG_CONFIG_HOME");
    if (x && *x)
        return std::string(x) + "/corvenda";
    const char* h = std::getenv("HOME");
    return std::string(h && *h ? h : "/tmp") + "/.config/corvenda";
}

bool Writable(const Registry& r, const std::string& path)
{
    return r.systemWritable >= 0 ? r.systemWritable == 1 : ::access(path.c_str(), W_OK) == 0;
}

// A program of a build tree: its installation folder (the program folder's
// parent) is the build folder CMake configured, which holds CMakeCache.txt.
bool InBuildTree()
{
    const std::string install = mx::OsPath(mx::InstallFolder().GetString());
    return !install.empty() && ::access((install + "/CMakeCache.txt").c_str(), F_OK) == 0;
}

void Locate(Registry& r)
{
    if (r.machine)
        return;
    const char* env = std::getenv("CORVENDA_REGISTRY");
    const std::string dir = !r.folder.empty() ? r.folder : env && *env ? std::string(env)
                                                                       : std::string();
    // A program pointed at a registry of its own (scripts/run.sh, the tests,
    // a tool writing another installation's stores) keeps both stores in
    // that folder and never reads the machine file: an installation on the
    // same machine must not take it over.
    if (!dir.empty()) {
        r.user = std::make_unique<Store>(dir + "/user.reg", 0600);
        r.machine = std::make_unique<Store>(dir + "/machine.reg", 0644);
        return;
    }
    r.user = std::make_unique<Store>(ConfigHome() + "/user.reg", 0600);
    // A program started from a build tree is no installed program either:
    // its machine store lies beside its user store.
    if (InBuildTree()) {
        r.machine = std::make_unique<Store>(ConfigHome() + "/machine.reg", 0644);
        return;
    }
    // The machine file is read whenever it exists; its folder must be
    // writable too, for the file is replaced whole.
    const std::string system = r.systemFolder + "/machine.reg";
    if (::access(system.c_str(), F_OK) == 0) {
        r.machine = std::make_unique<Store>(system, 0644);
        if (!Writable(r, system) || !Writable(r, r.systemFolder))
            r.overlay = std::make_unique<Store>(ConfigHome() + "/machine.reg", 0600, r.machine.get());
        return;
    }
    const std::string machineDir = Writable(r, r.systemFolder) ? r.systemFolder : ConfigHome();
    r.machine = std::make_unique<Store>(machineDir + "/machine.reg", 0644);
}

// Appends a subkey path to a base path, dropping empty components (so leading,
// trailing and doubled backslashes vanish). It never refuses a name: callers
// that create keys check the name with ValidKeyName first.
std::string JoinKey(const std::string& base, LPCTSTR lpSubKey)
{
    std::string out = base;
    const std::string_view sub = lpSubKey ? lpSubKey : "";
    size_t i = 0;
    while (i <= sub.size()) {
        size_t j = mx::FindChar(sub, '\\', i);
        if (j == std::string_view::npos)
            j = sub.size();
        if (j > i) {
            if (!out.empty())
                out += '\\';
            out += sub.substr(i, j - i);
        }
        i = j + 1;
    }
    return out;
}

bool ValidKeyName(std::string_view s)
{
    return s.find('\n') == std::string_view::npos && s.find('\r') == std::string_view::npos;
}

// The store and key path of a handle; false for an unknown handle.
bool Resolve(HKEY hKey, Store*& store, std::string& path)
{
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    Locate(r);
    Store* machine = r.overlay ? r.overlay.get() : r.machine.get();
    if (hKey == HKEY_LOCAL_MACHINE) {
        store = machine;
        path.clear();
        return true;
    }
    if (hKey == HKEY_CLASSES_ROOT) {
        store = machine;
        path = "SOFTWARE\\Classes";
        return true;
    }
    if (hKey == HKEY_CURRENT_USER) {
        store = r.user.get();
        path.clear();
        return true;
    }
    auto it = r.handles.find(reinterpret_cast<std::uintptr_t>(hKey));
    if (it == r.handles.end())
        return false;
    store = it->second.store;
    path = it->second.path;
    return true;
}

HKEY NewHandle(Store* store, const std::string& path)
{
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    const std::uintptr_t n = r.next;
    r.next += 4;
    r.handles[n] = {store, path};
    return reinterpret_cast<HKEY>(n);
}

// Root paths ("" of a store) always exist; "SOFTWARE\Classes" too.
bool KeyExists(const KeyMap& keys, const std::string& path)
{
    return path.empty() || keys.count(Fold(path)) || Fold(path) == "SOFTWARE\\CLASSES";
}

// Direct children of a key, including keys that exist only as parents of
// deeper ones, in the text order.
std::vector<std::string> Children(const KeyMap& keys, const std::string& path)
{
    std::vector<std::string> names;
    const std::string prefix = path.empty() ? std::string() : Fold(path) + "\\";
    for (auto it = keys.lower_bound(prefix); it != keys.end(); ++it) {
        const std::string& f = it->first;
        if (f.compare(0, prefix.size(), prefix) != 0)
            break;
        if (f.size() == prefix.size() || !mx::IsCharBoundary(f, prefix.size()))
            continue;
        const std::string rest = it->second.path.substr(prefix.size());
        const std::string first = rest.substr(0, mx::FindChar(rest, '\\'));
        bool known = false;
        for (const std::string& n : names)
            known = known || mx::CompareNoCase(n, first) == 0;
        if (!known)
            names.push_back(first);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return mx::CompareNoCase(a, b) < 0; });
    return names;
}

// Runs fn(keys, path) on the key of a handle under the store's shared lock;
// ERROR_KEY_DELETED when another caller removed the key.
template <class Fn> LSTATUS ReadOpenKey(HKEY hKey, Fn fn)
{
    Store* store;
    std::string path;
    if (!Resolve(hKey, store, path))
        return ERROR_INVALID_HANDLE;
    return store->Read([&](const KeyMap& keys) -> LSTATUS { return KeyExists(keys, path) ? fn(keys, path) : ERROR_KEY_DELETED; });
}

// Runs fn(key, changed) on the key of a handle under the store's exclusive
// lock (see Store::Change).
template <class Fn> LSTATUS ChangeOpenKey(HKEY hKey, Fn fn)
{
    Store* store;
    std::string path;
    if (!Resolve(hKey, store, path))
        return ERROR_INVALID_HANDLE;
    return store->Change([&](KeyMap& keys, bool& changed) -> LSTATUS {
        if (!KeyExists(keys, path))
            return ERROR_KEY_DELETED;
        Key& k = keys[Fold(path)];
        if (k.path.empty())
            k.path = path;
        return fn(k, changed);
    });
}

// Copies a name into a counted buffer: *lpcch is the buffer size in, the
// length without NUL out.
LSTATUS CopyName(const std::string& name, LPTSTR lpName, LPDWORD lpcch)
{
    if (!lpName || !lpcch)
        return ERROR_INVALID_PARAMETER;
    if (*lpcch <= name.size())
        return ERROR_MORE_DATA;
    std::memcpy(lpName, name.data(), name.size());
    lpName[name.size()] = '\0';
    *lpcch = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

LSTATUS CopyData(const Value& v, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    if (lpType)
        *lpType = v.type;
    if (!lpcbData)
        return lpData ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    const DWORD need = static_cast<DWORD>(v.data.size());
    if (lpData && *lpcbData < need) {
        *lpcbData = need;
        return ERROR_MORE_DATA;
    }
    if (lpData)
        std::memcpy(lpData, v.data.data(), need);
    *lpcbData = need;
    return ERROR_SUCCESS;
}

// The checks that open and create share: a result pointer (cleared) and a
// known handle, whose store and path are returned.
LSTATUS StartOpen(HKEY hKey, PHKEY phkResult, Store*& store, std::string& base)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    return Resolve(hKey, store, base) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // namespace

LSTATUS RegOpenKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD, REGSAM, PHKEY phkResult)
{
    Store* store;
    std::string base;
    if (const LSTATUS r = StartOpen(hKey, phkResult, store, base); r != ERROR_SUCCESS)
        return r;
    const std::string path = JoinKey(base, lpSubKey);
    std::string stored;
    const LSTATUS r = store->Read([&](const KeyMap& keys) -> LSTATUS {
        if (!KeyExists(keys, path))
            return ERROR_FILE_NOT_FOUND;
        auto it = keys.find(Fold(path));
        stored = it == keys.end() ? path : it->second.path;
        return ERROR_SUCCESS;
    });
    if (r == ERROR_SUCCESS)
        *phkResult = NewHandle(store, stored);
    return r;
}

LSTATUS RegCreateKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD, LPTSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                       PHKEY phkResult, LPDWORD lpdwDisposition)
{
    Store* store;
    std::string base;
    if (const LSTATUS r = StartOpen(hKey, phkResult, store, base); r != ERROR_SUCCESS)
        return r;
    if (!lpSubKey || !ValidKeyName(lpSubKey))
        return ERROR_INVALID_PARAMETER;
    const std::string path = JoinKey(base, lpSubKey);
    std::string stored = path;
    DWORD disposition = REG_OPENED_EXISTING_KEY;
    const LSTATUS r = store->Change([&](KeyMap& keys, bool& changed) -> LSTATUS {
        if (KeyExists(keys, path)) {
            auto it = keys.find(Fold(path));
            if (it != keys.end())
                stored = it->second.path;
            return ERROR_SUCCESS;
        }
        // Every missing key along the path is created, keeping the letter case
        // of the parts that already exist.
        std::string built;
        size_t i = 0;
        while (i <= path.size()) {
            size_t j = mx::FindChar(path, '\\', i);
            if (j == std::string::npos)
                j = path.size();
            built = path.substr(0, j);
            Key& k = keys[Fold(built)];
            if (k.path.empty()) {
                const size_t sep = mx::ReverseFindChar(built, '\\');
                const std::string parentPath = sep == std::string::npos ? std::string() : built.substr(0, sep);
                auto parent = keys.find(Fold(parentPath));
                k.path = parent == keys.end() ? built : parent->second.path + built.substr(parentPath.size());
            }
            i = j + 1;
        }
        stored = keys[Fold(path)].path;
        disposition = REG_CREATED_NEW_KEY;
        changed = true;
        return ERROR_SUCCESS;
    });
    if (r == ERROR_SUCCESS) {
        *phkResult = NewHandle(store, stored);
        if (lpdwDisposition)
            *lpdwDisposition = disposition;
    }
    return r;
}

LSTATUS RegCloseKey(HKEY hKey)
{
    if (hKey == HKEY_LOCAL_MACHINE || hKey == HKEY_CLASSES_ROOT || hKey == HKEY_CURRENT_USER)
        return ERROR_SUCCESS;
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.handles.erase(reinterpret_cast<std::uintptr_t>(hKey)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueEx(HKEY hKey, LPCTSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    return ReadOpenKey(hKey, [&](const KeyMap& keys, const std::string& path) -> LSTATUS {
        auto it = keys.find(Fold(path));
        const Value* v = it == keys.end() ? nullptr : FindValue(it->second, lpValueName ? lpValueName : "");
        return v ? CopyData(*v, lpType, lpData, lpcbData) : ERROR_FILE_NOT_FOUND;
    });
}

LSTATUS RegSetValueEx(HKEY hKey, LPCTSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData)
{
    if (!lpData && cbData)
        return ERROR_INVALID_PARAMETER;
    Value nv;
    nv.name = lpValueName ? lpValueName : "";
    nv.type = dwType;
    nv.data.assign(reinterpret_cast<const char*>(lpData), lpData ? cbData : 0);
    return ChangeOpenKey(hKey, [&](Key& k, bool& changed) -> LSTATUS {
        for (Value& v : k.values)
            if (mx::CompareNoCase(v.name, nv.name) == 0) {
                changed = v.type != nv.type || v.data != nv.data;
                v.type = nv.type;
                v.data = nv.data;
                return ERROR_SUCCESS;
            }
        k.values.push_back(nv);
        changed = true;
        return ERROR_SUCCESS;
    });
}

LSTATUS RegDeleteValue(HKEY hKey, LPCTSTR lpValueName)
{
    const std::string name = lpValueName ? lpValueName : "";
    return ChangeOpenKey(hKey, [&](Key& k, bool& changed) -> LSTATUS {
        for (auto v = k.values.begin(); v != k.values.end(); ++v)
            if (mx::CompareNoCase(v->name, name) == 0) {
                k.values.erase(v);
                changed = true;
                return ERROR_SUCCESS;
            }
        return ERROR_FILE_NOT_FOUND;
    });
}

LSTATUS RegDeleteKey(HKEY hKey, LPCTSTR lpSubKey)
{
    Store* store;
    std::string base;
    if (!Resolve(hKey, store, base))
        return ERROR_INVALID_HANDLE;
    if (!lpSubKey || !*lpSubKey)
        return ERROR_INVALID_PARAMETER;  // a key never deletes itself through ""
    const std::string path = JoinKey(base, lpSubKey);
    return store->Change([&](KeyMap& keys, bool& changed) -> LSTATUS {
        auto it = keys.find(Fold(path));
        if (it == keys.end())
            return ERROR_FILE_NOT_FOUND;
        if (!Children(keys, path).empty())
            return ERROR_ACCESS_DENIED;
        keys.erase(it);
        changed = true;
        return ERROR_SUCCESS;
    });
}

LSTATUS RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPTSTR lpName, LPDWORD lpcchName, LPDWORD, LPTSTR lpClass,
                     LPDWORD lpcchClass, _FILETIME*)
{
    return ReadOpenKey(hKey, [&](const KeyMap& keys, const std::string& path) -> LSTATUS {
        const std::vector<std::string> names = Children(keys, path);
        if (dwIndex >= names.size())
            return ERROR_NO_MORE_ITEMS;
        if (lpClass && lpcchClass && *lpcchClass > 0) {
            lpClass[0] = '\0';
            *lpcchClass = 0;
        }
        return CopyName(names[dwIndex], lpName, lpcchName);
    });
}

LSTATUS RegEnumValue(HKEY hKey, DWORD dwIndex, LPTSTR lpValueName, LPDWORD lpcchValueName,
                     LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    return ReadOpenKey(hKey, [&](const KeyMap& keys, const std::string& path) -> LSTATUS {
        auto it = keys.find(Fold(path));
        if (it == keys.end() || dwIndex >= it->second.values.size())
            return ERROR_NO_MORE_ITEMS;
        const Value& v = it->second.values[dwIndex];
        const LSTATUS r = CopyName(v.name, lpValueName, lpcchValueName);
        return r == ERROR_SUCCESS ? CopyData(v, lpType, lpData, lpcbData) : r;
    });
}

namespace mx {

std::string RegistryStorePath(bool bMachine)
{
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    Locate(r);
    return bMachine ? r.machine->Path() : r.user->Path();
}

CString UserStateFolder()
{
    const CString folder = FolderOf(SysPath(RegistryStorePath(false)).str());
    MakeFolders(OsPath(folder.str()), 0700);  // before the store's own first write
    return folder;
}

std::string RegistryOverlayPath()
{
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    Locate(r);
    return r.overlay ? r.overlay->Path() : std::string();
}

namespace {

void Forget(Registry& r)
{
    r.handles.clear();
    r.overlay.reset();
    r.machine.reset();
    r.user.reset();
}

}  // namespace

void UseRegistryFolder(const std::string& dir)
{
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    Forget(r);
    r.folder = dir;
}

void ResetRegistryForTest()
{
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    Forget(r);
}

void SetSystemRegistryForTest(const std::string& folder, int writable)
{
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    Forget(r);
    r.systemFolder = folder.empty() ? std::string("/etc/corvenda") : folder;
    r.systemWritable = writable;
}

}  // namespace mx
