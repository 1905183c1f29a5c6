// Path conversion between the system's names and the OS, with the
// case-insensitive lookup that lets names written for Windows find files
// stored in another letter case.
#include "MxPath.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "MxCodePage.h"
#include "MxDrives.h"

namespace mx {

namespace {

// Turns GB18030 system paths into UTF-8 OS paths and back, and derives the program, installation
// and data folders. OsPath maps a drive or unifies the separators, then ResolveCase walks the
// result one component at a time, asking Exists first and scanning the folder with FindNoCase when
// the exact name is missing. Separators are handled before the conversion to UTF-8, while NextChar
// can still tell the character boundaries. The folder functions build on each other, from the
// executable to its folder to that folder's parent, unless a test folder or the environment steps
// in.
bool Exists(const std::string& p)
{
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

// ASCII-only case folding is safe on UTF-8: bytes of multi-byte sequences
// are all >= 0x80.
bool EqualNoCaseUtf8(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// The entry of folder dir whose name equals name without case, or "".
std::string FindNoCase(const std::string& dir, const std::string& name)
{
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return std::string();
    std::string found;
    // The first match in directory order wins, so with both A.ini and a.ini present a request for
    // A.INI may get either.
    while (dirent* e = ::readdir(d)) {
        if (EqualNoCaseUtf8(e->d_name, name)) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

std::mutex g_folderMutex;
std::string g_testProgramFolder;

}  // namespace

std::string NormalizeSlashes(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t next = NextChar(s, i);
        // A GB18030 trail byte can equal '\', so only a one-byte character counts as a separator.
        const bool sep = next == i + 1 && (s[i] == '\\' || s[i] == '/');
        if (sep) {
            if (out.empty() || out.back() != '/')
                out += '/';
        } else {
            out.append(s.substr(i, next - i));
        }
        i = next;
    }
    return out;
}

std::string ResolveCase(const std::string& p)
{
    if (p.empty() || Exists(p))
        return p;
    // For /Bin/Report.ini, out grows from / to /bin, /bin/ and /bin/report.INI, each component
    // being matched in the folder already resolved.
    std::string out = p[0] == '/' ? "/" : "";
    size_t i = p[0] == '/' ? 1 : 0;
    while (i <= p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos)
            j = p.size();
        const std::string comp = p.substr(i, j - i);
        const std::string dir = out;
        std::string candidate = dir + comp;
        // Empty components, from a trailing or doubled '/', and the dot names pass through
        // unchecked.
        if (!comp.empty() && comp != "." && comp != ".." && !Exists(candidate)) {
            const std::string match = FindNoCase(dir.empty() ? std::string() : dir, comp);
            if (match.empty())
                return dir + p.substr(i);  // the rest does not exist: keep it as given
            candidate = dir + match;
        }
        out = candidate;
        if (j >= p.size())
            break;
        out += '/';
        i = j + 1;
    }
    return out;
}

std::string OsPath(std::string_view sysPath)
{
    // "X:\rest" of a known drive lies under the drive's mount point.
    std::string mapped;
    if (MapDrivePath(sysPath, mapped))
        return ResolveCase(mapped);
    return ResolveCase(ToUtf8(NormalizeSlashes(sysPath)));
}

CString SysPath(const std::string& osPath) { return CString(FromUtf8(osPath)); }

CString JoinPath(std::string_view a, std::string_view b)
{
    std::string s(a);
    // With either part empty no separator is added, so an empty folder does not turn a relative
    // name into one under the root.
    if (!s.empty() && !b.empty())
        s += '/';
    s += b;
    return CString(NormalizeSlashes(s));
}

CString FileNameOf(std::string_view sysPath)
{
    const std::string n = NormalizeSlashes(sysPath);
    const size_t slash = ReverseFindChar(n, '/');
    return CString(slash == std::string::npos ? n : n.substr(slash + 1));
}

CString FolderOf(std::string_view sysPath)
{
    const std::string n = NormalizeSlashes(sysPath);
    const size_t slash = ReverseFindChar(n, '/');
    if (slash == std::string::npos)
        return CString();
    // The root stays / for a name such as /a, since an empty result would mean no folder.
    return CString(slash == 0 ? std::string("/") : n.substr(0, slash));
}

bool HasFolder(std::string_view sysPath) { return NormalizeSlashes(sysPath).find('/') != std::string::npos; }

CString ExecutablePath()
{
    char buf[4096];
    // readlink adds no terminator, so the returned length bounds the string.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? SysPath(std::string(buf, static_cast<size_t>(n))) : CString();
}

CString ProgramFolder()
{
    {
        std::lock_guard<std::mutex> lock(g_folderMutex);
        if (!g_testProgramFolder.empty())
            return CString(g_testProgramFolder);
    }
    return FolderOf(ExecutablePath());
}

CString InstallFolder() { return FolderOf(ProgramFolder()); }

CString DataRoot()
{
    const char* home = std::getenv("CORVENDA_HOME");
    if (home && *home)
        return CString(NormalizeSlashes(FromUtf8(home)));
    return InstallFolder();
}

void SetProgramFolderForTest(std::string_view sysFolder)
{
    std::lock_guard<std::mutex> lock(g_folderMutex);
    g_testProgramFolder = NormalizeSlashes(sysFolder);
    // Stripping stops at one character so that / itself survives.
    while (g_testProgramFolder.size() > 1 && g_testProgramFolder.back() == '/')
        g_testProgramFolder.pop_back();
}

}  // namespace mx
