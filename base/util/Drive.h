// CDrive: the present drives and their types, free space, a writability
// probe, recursive folder listings and a file search by a simple pattern.
// The listings and search results it hands out stay owned by it until
// ReleaseAllBuffer or its destruction.
#pragma once

#include <map>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class MX_API CDrive
{
public:
    CDrive();
    virtual ~CDrive();
    CDrive(const CDrive&) = delete;
    CDrive& operator=(const CDrive&) = delete;

    // Writes into letters the letter of every drive whose type text is
    // typeText, a zero after each ("CD" for two); 1.
    int GetDriverName(const char* typeText, char*& letters);
    // Type text ("HARD DISK", "FLOPPY", "NETWORK", "CDROM", …) of the drive
    // whose root is exactly "X:\"; 0 when none is.
    int GetDriverType(const char* root, CString& typeText);
    // Free and total bytes, stopping at 0xFFFFFFFF; 1, 2 when the drive is
    // not ready, 0 on other failures.
    int GetDriverSpace(const char* root, DWORD& freeBytes, DWORD& totalBytes);
    // Volume name, file-system name, longNames = 1 for 255-byte names; 0,
    // −1 when the drive is not present.
    int GetDriverFormat(const char* root, CString& volumeName, CString& fileSystem, int& longNames);
    // 1 when a probe folder can be made (and is removed again) in folder.
    int CanWrite(const char* folder);
    // Creates every missing folder along path; 0 for 260 bytes or more.
    int OpreateDir(const char* path);
    // The folder and everything below it, level by level: folders end with
    // "\". 0 when a folder given with a separator does not exist; 1 with an
    // empty listing when it is a file.
    int GetDirectory(const char* folder, char**& entries, LONG& count, LONG reserved);
    // The files below folder whose names match pattern ("*.rpn", "re?ort.ini",
    // "report.*"); the names point into a listing. 0 for a bad pattern.
    int GetTheFile(const char* folder, const char* pattern, char**& names, LONG& count);
    void ReleaseAllBuffer();

private:
    DWORD m_dwDrives = 0;
    char** m_ppCurrent = nullptr;
    LONG m_nCurrent = 0;
    LONG m_nLastLevel = 0;
    char* m_pszPath = nullptr;
    std::map<char**, LONG> m_listings;
    std::map<char**, LONG> m_searches;

    bool Append(char**& list, LONG& n, char* entry);
    void FreeCurrent();
};
