// INI parsing and editing. A file is held as its lines; lookups parse them,
// edits change only the lines concerned, so comments, blank lines and the
// order of everything else stay as they were.
#include "MxProfile.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "MxCodePage.h"
#include "MxError.h"
#include "MxFile.h"
#include "MxOs.h"
#include "MxPath.h"
#include "MxFormat.h"

namespace {

struct Line
{
    std::string text;  // without the line end
    enum Kind { other,
                section,
                key } kind = other;
    std::string name;   // section or key name, trimmed
    std::string value;  // raw value, trimmed
};

struct IniFile
{
    std::vector<Line> lines;
    std::string eol = "\r\n";
    bool trailingEol = true;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Blanks are single bytes that never occur inside a character, so trimming
// from both ends is safe on GB18030.
std::string Trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

void Classify(Line& l)
{
    const std::string t = Trim(l.text);
    if (t.empty() || t[0] == ';') {
        l.kind = Line::other;
        return;
    }
    if (t[0] == '[') {
        const size_t close = mx::FindChar(t, ']', 1);
        l.kind = Line::section;
        l.name = Trim(std::string_view(t).substr(1, close == std::string::npos ? std::string::npos : close - 1));
        return;
    }
    const size_t eq = mx::FindChar(t, '=');
    l.kind = Line::key;
    if (eq == std::string::npos) {
        l.name = t;
        l.value.clear();
    } else {
        l.name = Trim(std::string_view(t).substr(0, eq));
        l.value = Trim(std::string_view(t).substr(eq + 1));
    }
}

std::string ProfilePath(LPCTSTR lpFileName)
{
    const std::string name = lpFileName ? lpFileName : "";
    if (mx::HasFolder(name))
        return std::string(name);
    return std::string(mx::JoinPath(mx::InstallFolder(), name));
}

IniFile Parse(std::string bytes)
{
    IniFile f;
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);  // a byte-order mark is not part of the first line
    f.eol = bytes.find("\r\n") != std::string::npos || bytes.find('\n') == std::string::npos ? "\r\n" : "\n";
    f.trailingEol = bytes.empty() || bytes.back() == '\n';
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t nl = bytes.find('\n', pos);
        if (nl == std::string::npos)
            nl = bytes.size();
        Line l;
        l.text = bytes.substr(pos, nl - pos);
        if (!l.text.empty() && l.text.back() == '\r')
            l.text.pop_back();
        Classify(l);
        f.lines.push_back(std::move(l));
        pos = nl + 1;
    }
    return f;
}

// Parsed files by OS path, reused while the file's bytes are the same:
// reading is cheap next to parsing, and comparing bytes cannot be fooled by
// a file replaced within one tick of the file clock.
struct Cache
{
    std::mutex mutex;
    std::map<std::string, std::pair<std::string, std::shared_ptr<const IniFile>>> files;
};

Cache& TheCache()
{
    static Cache* c = new Cache;  // outlives static destructors
    return *c;
}

std::shared_ptr<const IniFile> Load(const std::string& sysPath)
{
    const std::string os = mx::OsPath(sysPath);
    std::string bytes;
    if (!mx::ReadWholeFile(os, bytes))
        return std::make_shared<const IniFile>();
    Cache& c = TheCache();
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        auto it = c.files.find(os);
        if (it != c.files.end() && it->second.first == bytes)
            return it->second.second;
    }
    auto f = std::make_shared<const IniFile>(Parse(bytes));
    std::lock_guard<std::mutex> lock(c.mutex);
    if (c.files.size() >= 32)
        c.files.clear();
    c.files[os] = {std::move(bytes), f};
    return f;
}

bool Save(const std::string& sysPath, const IniFile& f)
{
    std::string out;
    for (size_t i = 0; i < f.lines.size(); ++i) {
        out += f.lines[i].text;
        if (i + 1 < f.lines.size() || f.trailingEol)
            out += f.eol;
    }
    return mx::WriteFile(sysPath.c_str(), out);
}

bool SameName(std::string_view a, std::string_view b) { return mx::CompareNoCase(a, b) == 0; }

// Index of the first line of a section's header, or npos.
size_t FindSection(const IniFile& f, std::string_view app)
{
    for (size_t i = 0; i < f.lines.size(); ++i)
        if (f.lines[i].kind == Line::section && SameName(f.lines[i].name, app))
            return i;
    return std::string::npos;
}

// One past the last line of the section that starts at header index s.
size_t SectionEnd(const IniFile& f, size_t s)
{
    size_t i = s + 1;
    while (i < f.lines.size() && f.lines[i].kind != Line::section)
        ++i;
    return i;
}

// The first line of the key in the section that starts at header s, or in
// a later header of the same name: the first matching line wins.
size_t FindKey(const IniFile& f, size_t s, std::string_view key)
{
    const std::string app = f.lines[s].name;
    for (; s < f.lines.size(); ++s) {
        if (f.lines[s].kind != Line::section || !SameName(f.lines[s].name, app))
            continue;
        const size_t e = SectionEnd(f, s);
        for (size_t i = s + 1; i < e; ++i)
            if (f.lines[i].kind == Line::key && SameName(f.lines[i].name, key))
                return i;
    }
    return std::string::npos;
}

std::string StripQuotes(const std::string& v)
{
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
        return v.substr(1, v.size() - 2);
    return v;
}

// Copies one value: at most nSize - 1 bytes and a NUL.
DWORD CopyValue(const std::string& v, LPTSTR buf, DWORD nSize)
{
    if (!buf || nSize == 0)
        return 0;
    const size_t n = v.size() < nSize - 1 ? v.size() : nSize - 1;
    std::memcpy(buf, v.data(), n);
    buf[n] = '\0';
    return static_cast<DWORD>(n);
}

// Copies a list of strings as "a\0b\0\0"; a list that does not fit is cut and
// ends in two NULs, returning nSize - 2.
DWORD CopyList(const std::vector<std::string>& items, LPTSTR buf, DWORD nSize)
{
    if (!buf || nSize == 0)
        return 0;
    if (nSize == 1) {
        buf[0] = '\0';
        return 0;
    }
    std::string all;
    for (const std::string& s : items) {
        all += s;
        all += '\0';
    }
    if (all.size() + 1 <= nSize) {
        std::memcpy(buf, all.data(), all.size());
        buf[all.size()] = '\0';
        if (all.empty())
            buf[1] = '\0';
        return static_cast<DWORD>(all.size());
    }
    std::memcpy(buf, all.data(), nSize - 2);
    buf[nSize - 2] = '\0';
    buf[nSize - 1] = '\0';
    return nSize - 2;
}

// Index after the last key line of the section (before its trailing blank
// lines), where a new key goes.
size_t InsertPoint(const IniFile& f, size_t s)
{
    size_t e = SectionEnd(f, s);
    while (e > s + 1 && Trim(f.lines[e - 1].text).empty())
        --e;
    return e;
}

Line MakeKey(const std::string& key, const std::string& value)
{
    Line l;
    l.text = key + "=" + value;
    Classify(l);
    return l;
}

void AppendSection(IniFile& f, const std::string& app)
{
    if (!f.lines.empty() && !Trim(f.lines.back().text).empty()) {
        Line blank;
        f.lines.push_back(blank);
    }
    Line h;
    h.text = "[" + app + "]";
    Classify(h);
    f.lines.push_back(h);
    f.trailingEol = true;
}

void EraseSection(IniFile& f, size_t s)
{
    f.lines.erase(f.lines.begin() + static_cast<std::ptrdiff_t>(s),
                  f.lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(f, s)));
}

}  // namespace

DWORD GetPrivateProfileString(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpDefault,
                              LPTSTR lpReturnedString, DWORD nSize, LPCTSTR lpFileName)
{
    const std::shared_ptr<const IniFile> loaded = Load(ProfilePath(lpFileName));
    const IniFile& f = *loaded;
    if (!lpAppName) {
        std::vector<std::string> names;
        for (const Line& l : f.lines)
            if (l.kind == Line::section)
                names.push_back(l.name);
        return CopyList(names, lpReturnedString, nSize);
    }
    const size_t s = FindSection(f, lpAppName);
    if (!lpKeyName) {
        std::vector<std::string> keys;
        if (s != std::string::npos)
            for (size_t i = s + 1, e = SectionEnd(f, s); i < e; ++i)
                if (f.lines[i].kind == Line::key)
                    keys.push_back(f.lines[i].name);
        return CopyList(keys, lpReturnedString, nSize);
    }
    const size_t k = s == std::string::npos ? std::string::npos : FindKey(f, s, lpKeyName);
    if (k != std::string::npos)
        return CopyValue(StripQuotes(f.lines[k].value), lpReturnedString, nSize);
    // The default loses trailing blanks, as on Windows.
    std::string def = lpDefault ? lpDefault : "";
    while (!def.empty() && IsBlank(def.back()))
        def.pop_back();
    SetLastError(ERROR_FILE_NOT_FOUND);
    return CopyValue(def, lpReturnedString, nSize);
}

UINT GetPrivateProfileInt(LPCTSTR lpAppName, LPCTSTR lpKeyName, INT nDefault, LPCTSTR lpFileName)
{
    char buf[256];
    if (!lpAppName || !lpKeyName)
        return static_cast<UINT>(nDefault);
    if (GetPrivateProfileString(lpAppName, lpKeyName, "", buf, sizeof buf, lpFileName) == 0)
        return static_cast<UINT>(nDefault);
    const char* p = buf;
    while (IsBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    UINT v = 0;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        for (p += 2;; ++p) {
            const char c = *p;
            const int d = mx::HexDigitValue(c);
            if (d < 0)
                break;
            v = v * 16 + static_cast<UINT>(d);
        }
    } else {
        for (; *p >= '0' && *p <= '9'; ++p)
            v = v * 10 + static_cast<UINT>(*p - '0');
    }
    return negative ? 0u - v : v;
}

BOOL WritePrivateProfileString(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpString, LPCTSTR lpFileName)
{
    if (!lpAppName) {
        // All NULL flushes the cache on Windows; there is none here.
        if (!lpKeyName && !lpString)
            return TRUE;
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string path = ProfilePath(lpFileName);
    IniFile f = *Load(path);
    const size_t s = FindSection(f, lpAppName);
    if (!lpKeyName) {
        if (s == std::string::npos)
            return TRUE;
        EraseSection(f, s);
        return Save(path, f) ? TRUE : FALSE;
    }
    const std::string key = Trim(lpKeyName);
    if (!lpString) {
        const size_t k = s == std::string::npos ? std::string::npos : FindKey(f, s, key);
        if (k == std::string::npos)
            return TRUE;
        f.lines.erase(f.lines.begin() + static_cast<std::ptrdiff_t>(k));
        return Save(path, f) ? TRUE : FALSE;
    }
    const Line line = MakeKey(key, lpString);
    if (s == std::string::npos) {
        AppendSection(f, Trim(lpAppName));
        f.lines.push_back(line);
    } else if (const size_t k = FindKey(f, s, key); k != std::string::npos) {
        if (f.lines[k].value == line.value)
            return TRUE;
        f.lines[k] = MakeKey(f.lines[k].name, lpString);
    } else {
        f.lines.insert(f.lines.begin() + static_cast<std::ptrdiff_t>(InsertPoint(f, s)), line);
    }
    return Save(path, f) ? TRUE : FALSE;
}

DWORD GetPrivateProfileSection(LPCTSTR lpAppName, LPTSTR lpReturnedString, DWORD nSize, LPCTSTR lpFileName)
{
    const std::shared_ptr<const IniFile> loaded = Load(ProfilePath(lpFileName));
    const IniFile& f = *loaded;
    std::vector<std::string> items;
    const size_t s = lpAppName ? FindSection(f, lpAppName) : std::string::npos;
    if (s != std::string::npos)
        for (size_t i = s + 1, e = SectionEnd(f, s); i < e; ++i)
            if (f.lines[i].kind == Line::key)
                items.push_back(f.lines[i].text.find('=') == std::string::npos ? f.lines[i].name
                                                                               : f.lines[i].name + "=" + f.lines[i].value);
    return CopyList(items, lpReturnedString, nSize);
}

BOOL WritePrivateProfileSection(LPCTSTR lpAppName, LPCTSTR lpString, LPCTSTR lpFileName)
{
    if (!lpAppName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string path = ProfilePath(lpFileName);
    IniFile f = *Load(path);
    size_t s = FindSection(f, lpAppName);
    if (!lpString) {
        if (s == std::string::npos)
            return TRUE;
        EraseSection(f, s);
        return Save(path, f) ? TRUE : FALSE;
    }
    if (s == std::string::npos) {
        AppendSection(f, Trim(lpAppName));
        s = f.lines.size() - 1;
    } else {
        // Drop the key lines; comments and blank lines stay.
        for (size_t i = SectionEnd(f, s); i-- > s + 1;)
            if (f.lines[i].kind == Line::key)
                f.lines.erase(f.lines.begin() + static_cast<std::ptrdiff_t>(i));
    }
    size_t at = InsertPoint(f, s);
    for (const char* p = lpString; *p; p += std::strlen(p) + 1) {
        Line l;
        l.text = p;
        Classify(l);
        f.lines.insert(f.lines.begin() + static_cast<std::ptrdiff_t>(at++), l);
    }
    return Save(path, f) ? TRUE : FALSE;
}

DWORD GetPrivateProfileSectionNames(LPTSTR lpszReturnBuffer, DWORD nSize, LPCTSTR lpFileName)
{
    return GetPrivateProfileString(nullptr, nullptr, nullptr, lpszReturnBuffer, nSize, lpFileName);
}
