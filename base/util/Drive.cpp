// CDrive over the platform's drive letters (MxDrives.h) and folder search
// (CFileFind). Entries are 260-byte texts; an entry that would not fit is
// left out rather than written past its buffer.
#include "Drive.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "MxCodePage.h"
#include "MxDrives.h"
#include "MxError.h"
#include "MxFile.h"

namespace {

// Answers questions about drives and folders: which letters exist, their type, space and format,
// whether a folder can be written, and which files lie below it. GetDirectory lists a whole tree,
// and GetTheFile filters such a listing by pattern. Both hand out arrays that the object keeps in
// its maps, so the pointers stay valid until ReleaseAllBuffer or the destructor frees them. A
// search array only borrows its texts from the listing it was made from.
const int kEntrySize = 260;

struct TypeRow
{
    UINT type;
    const char* text;
};
const TypeRow kTypeTexts[] = {
    {DRIVE_NO_ROOT_DIR, "DOES NOT EXIST"},
    {DRIVE_REMOVABLE, "FLOPPY"},
    {DRIVE_FIXED, "HARD DISK"},
    {DRIVE_REMOTE, "NETWORK"},
    {DRIVE_CDROM, "CDROM"},
    {DRIVE_RAMDISK, "RAMDISK"},
};

// GetDriverName compares a caller's text with these strings exactly, case included, so changing
// one changes what callers must pass.
const char* TypeText(UINT type)
{
    for (const auto& r : kTypeTexts)
        if (r.type == type)
            return r.text;
    return "UNKNOWN DRIVE TYPE";
}

// "X:\" of drive bit n.
std::string RootOf(int n) { return std::string(1, static_cast<char>('A' + n)) + ":\\"; }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Walks from the front by whole characters, because the last byte of a multi-byte character can
// have the same value as a backslash.
bool EndsWithSeparator(std::string_view s)
{
    if (s.empty())
        return false;
    size_t last = 0;
    for (size_t i = 0; i < s.size(); i = mx::NextChar(s, i))
        last = i;
    return IsSeparator(s[last]);
}

// The last component of an entry: the text after its last separator.
std::string_view LastComponent(std::string_view s)
{
    // An entry that ends in a separator, as folders do in a listing, gives an empty component;
    // GetTheFile relies on this to skip folders.
    size_t start = 0;
    for (size_t i = 0; i < s.size(); i = mx::NextChar(s, i))
        if (IsSeparator(s[i]))
            start = i + 1;
    return s.substr(start);
}

// Characters of a text, each as its bytes.
std::vector<std::string> Chars(std::string_view s)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const size_t j = mx::NextChar(s, i);
        out.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// From the first "." on, or npos.
std::string_view FromFirstDot(std::string_view s)
{
    const size_t dot = mx::FindChar(s, '.');
    return dot == std::string_view::npos ? std::string_view() : s.substr(dot);
}

std::string_view BeforeFirstDot(std::string_view s) { return s.substr(0, mx::FindChar(s, '.')); }

// The decision of one file name against a normalised pattern.
bool Matches(std::string_view pattern, std::string_view name)
{
    if (pattern == std::string_view("*.*") || pattern == std::string_view("*"))
        return true;
    // Extensions are compared from the first dot: "a.tar.gz" yields ".tar.gz", so it matches
    // "*.tar.gz" only if such a pattern could pass, and does not match "*.gz".
    if (pattern[0] == '*') {
        const bool bNameDot = mx::FindChar(name, '.') != std::string_view::npos;
        const bool bPatternDot = mx::FindChar(pattern, '.') != std::string_view::npos;
        if (!bNameDot && !bPatternDot)
            return true;
        return bNameDot && bPatternDot && mx::CompareNoCase(FromFirstDot(name), FromFirstDot(pattern)) == 0;
    }
    // Only the part before the first dot counts here, so "report.*" takes "report.txt" and also
    // plain "report".
    if (pattern.back() == '*')
        return mx::CompareNoCase(BeforeFirstDot(name), BeforeFirstDot(pattern)) == 0;
    // Each "?" covers exactly one character, however many bytes it has. For "a?c.txt" the name
    // "abc.txt" is masked to "a?c.txt" and matches; a longer or shorter name still differs after
    // masking.
    const auto p = Chars(pattern);
    auto n = Chars(name);
    for (size_t i = 0; i < p.size() && i < n.size(); ++i)
        if (p[i] == "?")
            n[i] = "?";
    std::string masked;
    for (const auto& c : n)
        masked += c;
    return mx::CompareNoCase(masked, pattern) == 0;
}

// Pattern parts that hold "*" become "*"; false for an unusable pattern.
bool NormalisePattern(const char* pattern, std::string& out)
{
    if (!pattern)
        return false;
    const std::string_view s(pattern);
    if (s.empty() || s.size() > 260)
        return false;
    // A pattern may hold one dot at most; with a second one it is refused.
    const size_t dot = mx::FindChar(s, '.');
    if (dot != std::string_view::npos && mx::FindChar(s, '.', dot + 1) != std::string_view::npos)
        return false;
    auto part = [](std::string_view p) {
        return mx::FindChar(p, '*') != std::string_view::npos ? std::string("*") : std::string(p);
    };
    // A star swallows the rest of its part: "ab*.txt" becomes "*.txt" and "a.t*" becomes "a.*".
    // The result is never empty, which Matches needs when it reads the first and last byte.
    out = dot == std::string_view::npos ? part(s) : part(s.substr(0, dot)) + "." + part(s.substr(dot + 1));
    return true;
}

// Returns a zero-filled block of fixed size that the caller must free or hand to a list. Null
// means either that the text exceeds 259 bytes, leaving no room for the terminator, or that memory
// ran out.
char* NewEntry(const std::string& text)
{
    if (text.size() >= static_cast<size_t>(kEntrySize))
        return nullptr;
    char* p = static_cast<char*>(std::calloc(kEntrySize, 1));
    if (p)
        std::memcpy(p, text.c_str(), text.size() + 1);
    return p;
}

}  // namespace

// The drive mask is taken once, here; drives that appear later are not seen by this object.
CDrive::CDrive() : m_dwDrives(GetLogicalDrives()), m_pszPath(static_cast<char*>(std::calloc(kEntrySize, 1))) {}

CDrive::~CDrive()
{
    ReleaseAllBuffer();
    std::free(m_pszPath);
}

// Packs the matching letters into the caller's buffer as one text, such as "CD". The buffer needs
// room for 27 bytes, and it is not written when no drive matches.
int CDrive::GetDriverName(const char* typeText, char*& letters)
{
    if (!typeText || !letters)
        return 1;
    int k = 0;
    for (int n = 0; n < 26; ++n) {
        if (!(m_dwDrives & (1u << n)))
            continue;
        if (std::strcmp(TypeText(GetDriveType(RootOf(n).c_str())), typeText) == 0) {
            letters[k++] = static_cast<char>('A' + n);
            letters[k] = 0;
        }
    }
    return 1;
}

// The root must be spelled exactly as RootOf builds it: "C:\" is found, while "c:\" or "C:" gives
// 0 and leaves typeText alone.
int CDrive::GetDriverType(const char* root, CString& typeText)
{
    if (!root)
        return 0;
    for (int n = 0; n < 26; ++n) {
        if ((m_dwDrives & (1u << n)) && RootOf(n) == root) {
            typeText = TypeText(GetDriveType(root));
            return 1;
        }
    }
    return 0;
}

// Gives 1 with both figures set, 2 when the drive is not ready and 0 for other failures; the
// figures are written only with 1.
int CDrive::GetDriverSpace(const char* root, DWORD& freeBytes, DWORD& totalBytes)
{
    ULONGLONG freeToCaller = 0, total = 0;
    if (!GetDiskFreeSpaceEx(root, &freeToCaller, &total, nullptr))
        return GetLastError() == ERROR_NOT_READY ? 2 : 0;
    // 32-bit results stop at their largest value instead of wrapping.
    freeBytes = static_cast<DWORD>(freeToCaller > 0xFFFFFFFFull ? 0xFFFFFFFFull : freeToCaller);
    totalBytes = static_cast<DWORD>(total > 0xFFFFFFFFull ? 0xFFFFFFFFull : total);
    return 1;
}

// Success is 0 and failure -1 here, unlike the 1 and 0 of the neighbouring methods. The outputs
// are set only on success.
int CDrive::GetDriverFormat(const char* root, CString& volumeName, CString& fileSystem, int& longNames)
{
    if (GetDriveType(root) == DRIVE_NO_ROOT_DIR)
        return -1;
    char name[kEntrySize] = "", fs[kEntrySize] = "";
    DWORD maxLen = 0, serial = 0, flags = 0;
    if (!GetVolumeInformation(root, name, sizeof name, &serial, &maxLen, &flags, fs, sizeof fs))
        return -1;
    volumeName = name;
    fileSystem = fs;
    longNames = maxLen == 255 ? 1 : 0;
    return 0;
}

// Tests by creating a folder and removing it again. While the probe name is taken, it goes one
// level deeper, so an existing TEMPA is neither reused nor removed; depth and path length are both
// bounded.
int CDrive::CanWrite(const char* folder)
{
    if (!folder)
        return 0;
    std::string probe = std::string(folder) + "\\TEMPA";
    for (int i = 0; GetFileAttributes(probe.c_str()) != INVALID_FILE_ATTRIBUTES; ++i) {
        if (i >= 20 || probe.size() + 6 >= 260)
            return 0;
        probe += "\\TEMPA";
    }
    if (!CreateDirectory(probe.c_str(), nullptr))
        return 0;
    RemoveDirectory(probe.c_str());
    return 1;
}

int CDrive::OpreateDir(const char* path)
{
    if (!path || std::strlen(path) >= 260)
        return 0;
    std::string s(path);
    // The loop handles a component only when it meets the separator after it, so the last folder
    // needs one too.
    if (!EndsWithSeparator(s))
        s += '\\';
    // Extend from the first component (the drive or the root) folder by folder.
    std::string built;
    size_t start = 0;
    bool bFirst = true;
    for (size_t i = 0; i < s.size(); i = mx::NextChar(s, i)) {
        if (!IsSeparator(s[i]))
            continue;
        const std::string comp = s.substr(start, i - start);
        start = i + 1;
        if (bFirst) {
            // The first component is kept but not created: "C:\a\b" starts from "C:", then makes
            // "C:\a" and "C:\a\b". For "\a" it is empty, which gives "\a" next.
            built = comp;
            bFirst = false;
            continue;
        }
        if (comp.empty())
            continue;
        built += "\\" + comp;
        if (GetFileAttributes(built.c_str()) == INVALID_FILE_ATTRIBUTES)
            CreateDirectory(built.c_str(), nullptr);
    }
    return 1;
}

// On failure nothing is freed: the old list stays valid and the entry still belongs to the caller.
bool CDrive::Append(char**& list, LONG& n, char* entry)
{
    auto** grown = static_cast<char**>(std::realloc(list, sizeof(char*) * static_cast<size_t>(n + 1)));
    if (!grown)
        return false;
    list = grown;
    list[n++] = entry;
    return true;
}

// For a listing not yet entered in m_listings; after that, freeing it here would make
// ReleaseAllBuffer free it again.
void CDrive::FreeCurrent()
{
    for (LONG i = 0; i < m_nCurrent; ++i)
        std::free(m_ppCurrent[i]);
    std::free(m_ppCurrent);
    m_ppCurrent = nullptr;
    m_nCurrent = 0;
}

int CDrive::GetDirectory(const char* folder, char**& entries, LONG& count, LONG /*reserved*/)
{
    entries = nullptr;
    count = 0;
    // Dropping the pointer does not lose the previous listing, which m_listings still holds.
    m_ppCurrent = nullptr;
    m_nCurrent = 0;
    if (!folder || !*folder)
        return 0;
    std::string root(folder);
    const bool bHasSeparator = mx::FindChar(root, '\\') != std::string::npos || mx::FindChar(root, '/') != std::string::npos;
    if (bHasSeparator) {
        std::string lookup = root;
        // Trailing separators are cut for the attribute lookup, except in a drive root such as
        // "C:\", where the separator is part of the name.
        while (lookup.size() > 1 && EndsWithSeparator(lookup) && !(lookup.size() == 3 && lookup[1] == ':'))
            lookup.pop_back();
        const DWORD attrs = GetFileAttributes(lookup.c_str());
        if (attrs == INVALID_FILE_ATTRIBUTES)
            return 0;
        // A path that names a file is a success with no entries.
        if (!(attrs & FILE_ATTRIBUTE_DIRECTORY))
            return 1;
    }
    if (!EndsWithSeparator(root))
        root += '\\';
    char* first = NewEntry(root);
    if (!first || !Append(m_ppCurrent, m_nCurrent, first)) {
        std::free(first);
        FreeCurrent();
        return 0;
    }
    LONG levelStart = 0;
    m_nLastLevel = 1;
    while (m_nLastLevel > 0) {
        // The end is fixed before the loop because the loop itself appends. If the root has three
        // children, the first pass covers entry 0 and the next covers entries 1 to 3; a pass that
        // adds nothing ends the walk.
        const LONG levelEnd = m_nCurrent;
        for (LONG i = levelStart; i < levelEnd; ++i) {
            const std::string parent(m_ppCurrent[i]);
            if (!EndsWithSeparator(parent))
                continue;
            CFileFind find;
            BOOL bMore = find.FindFile((parent + "*.*").c_str());
            while (bMore) {
                // The file details can be read only after this call. A false result still leaves
                // the last file to handle, so the body runs on and only the loop condition stops.
                bMore = find.FindNextFile();
                if (find.IsDots())
                    continue;
                std::string text = parent + std::string(find.GetFileName());
                if (find.IsDirectory())
                    text += '\\';
                char* e = NewEntry(text);
                if (!e)
                    continue;  // too long for an entry
                if (!Append(m_ppCurrent, m_nCurrent, e)) {
                    std::free(e);
                    FreeCurrent();
                    return 0;
                }
            }
        }
        m_nLastLevel = m_nCurrent - levelEnd;
        levelStart = levelEnd;
    }
    // From here the map owns the array and its texts, and its count tells ReleaseAllBuffer how
    // many to free.
    m_listings[m_ppCurrent] = m_nCurrent;
    entries = m_ppCurrent;
    count = m_nCurrent;
    return 1;
}

int CDrive::GetTheFile(const char* folder, const char* pattern, char**& names, LONG& count)
{
    names = nullptr;
    count = 0;
    std::string norm;
    if (!NormalisePattern(pattern, norm))
        return 0;
    char** listing = nullptr;
    LONG n = 0;
    if (!GetDirectory(folder, listing, n, 0))
        return 0;
    char** found = nullptr;
    LONG nFound = 0;
    for (LONG i = 0; i < n; ++i) {
        const std::string_view name = LastComponent(listing[i]);
        if (name.empty() || !Matches(norm, name))
            continue;
        // Stores the listing's own pointer, not a copy, so each result is a full path. On failure
        // only the array is freed, as the texts belong to the listing.
        if (!Append(found, nFound, listing[i])) {
            std::free(found);
            return 0;
        }
    }
    // With no match there is no array to keep: the caller gets null, a count of 0 and still the
    // result 1.
    if (found)
        m_searches[found] = nFound;
    names = found;
    count = nFound;
    return 1;
}

void CDrive::ReleaseAllBuffer()
{
    // Only the arrays are freed here; their texts are freed once, with the listings below.
    for (auto& s : m_searches)
        std::free(s.first);
    m_searches.clear();
    for (auto& l : m_listings) {
        for (LONG i = 0; i < l.second; ++i)
            std::free(l.first[i]);
        std::free(l.first);
    }
    m_listings.clear();
    m_ppCurrent = nullptr;
    m_nCurrent = 0;
}
