// File helpers over the platform's files (MxFile.h): names go through the
// platform's path mapping, drive letters included, and every file is closed
// on every path.
#include "FileUtil.h"

#include <new>

#include "CString.h"
#include "MxCodePage.h"
#include "MxFile.h"

namespace {

// Reads the file into a buffer of its size plus nExtra bytes.
DWORD ReadInto(unsigned char*& buffer, const char* path, DWORD nExtra)
{
    buffer = nullptr;
    if (!path || !*path)
        return 0;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return 0;
    DWORD nRead = 0;
    try {
        const ULONGLONG size = file.GetLength();
        if (size + nExtra > 0xFFFFFFFFull) {
            file.Abort();
            return 0;
        }
        buffer = new (std::nothrow) unsigned char[static_cast<size_t>(size) + nExtra];
        if (!buffer) {
            file.Abort();
            return 0;
        }
        while (nRead < size) {
            const UINT n = file.Read(buffer + nRead, static_cast<UINT>(size - nRead));
            if (n == 0)
                break;
            nRead += n;
        }
        file.Close();
        if (nRead != size)
            return 0;
    } catch (CFileException* e) {
        e->Delete();
        file.Abort();
        return 0;
    }
    return nRead;
}

}  // namespace

DWORD ReadBuffer(unsigned char*& buffer, const char* path) { return ReadInto(buffer, path, 0); }

DWORD ReadStringBuffer(char*& buffer, const char* path)
{
    unsigned char* p = nullptr;
    const DWORD n = ReadInto(p, path, 1);
    buffer = reinterpret_cast<char*>(p);
    if (p)
        p[n] = 0;
    return n;
}

DWORD WriteBuffer(const unsigned char* data, DWORD length, const char* path, DWORD creation)
{
    if (!path || !*path || (!data && length))
        return 0;
    const bool bExists = GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
    UINT flags = CFile::modeWrite | CFile::shareDenyWrite | CFile::typeBinary;
    switch (creation) {
    case CREATE_NEW:
        if (bExists)
            return 0;
        flags |= CFile::modeCreate;
        break;
    case CREATE_ALWAYS:
        flags |= CFile::modeCreate;
        break;
    case OPEN_EXISTING:
        if (!bExists)
            return 0;
        break;
    case OPEN_ALWAYS:
        flags |= CFile::modeCreate | CFile::modeNoTruncate;
        break;
    case TRUNCATE_EXISTING:
        if (!bExists)
            return 0;
        flags |= CFile::modeCreate;
        break;
    default:
        return 0;
    }
    CFile file;
    if (!file.Open(path, flags))
        return 0;
    try {
        file.SeekToEnd();
        file.Write(data, length);
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        file.Abort();
        return 0;
    }
    return length;
}

int IsFileExist(const char* path)
{
    if (!path || !*path)
        return 0;
    CFileFind find;
    const BOOL bFound = find.FindFile(path);
    find.Close();
    return bFound ? 1 : 0;
}

int MakeDirectory(const char* path)
{
    if (!path)
        return 0;
    // The folder part ends at the last separator that starts a character.
    const std::string_view s(path);
    size_t cut = std::string_view::npos;
    for (size_t i = 0; i < s.size(); i = mx::NextChar(s, i))
        if (s[i] == '\\' || s[i] == '/')
            cut = i;
    if (cut == std::string_view::npos)
        return 0;
    // The folder part after a drive ("\X\" of "D:\X\f") holds at least two
    // bytes, its final separator included: "\" alone is refused.
    const size_t drive = s.size() >= 2 && s[1] == ':' ? 2 : 0;
    if (cut + 1 < drive + 2)
        return 0;
    const std::string folder(s.substr(0, cut));
    return mx::CreateDirectories(folder.c_str()) ? 1 : 0;
}
