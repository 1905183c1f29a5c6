// CFile, CFileFind and the Win32 file functions over POSIX calls. Every name
// passes through OsPath (separators, case-insensitive lookup, UTF-8).
#include "MxFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "MxCodePage.h"
#include "MxError.h"
#include "MxOs.h"
#include "MxPath.h"

namespace {

// Copies a system string into a caller buffer the Win32 way: the length
// without NUL when it fits, else the size needed including the NUL.
DWORD CopyOut(const std::string& s, DWORD nBuffer, LPTSTR lpBuffer)
{
    if (!lpBuffer || nBuffer <= s.size())
        return static_cast<DWORD>(s.size() + 1);
    std::memcpy(lpBuffer, s.data(), s.size());
    lpBuffer[s.size()] = '\0';
    return static_cast<DWORD>(s.size());
}

bool CopyFd(int in, int out)
{
    char buf[65536];
    for (;;) {
        const ssize_t r = mx::Os().read(in, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (r == 0)
            return true;
        if (!mx::WriteAll(out, buf, static_cast<size_t>(r)))
            return false;
    }
}

// Copies a file to a temporary beside the target, then renames it into
// place, so a failed copy never leaves a partial target.
bool CopyOsFile(const std::string& from, const std::string& to, bool bFailIfExists)
{
    struct stat st;
    if (::stat(from.c_str(), &st) != 0)
        return false;
    if (S_ISDIR(st.st_mode)) {
        errno = EACCES;
        return false;
    }
    if (bFailIfExists && ::access(to.c_str(), F_OK) == 0) {
        errno = EEXIST;
        return false;
    }
    const int in = mx::Os().open(from.c_str(), O_RDONLY, 0);
    if (in < 0)
        return false;
    const std::string temp = mx::TempNameBeside(to);
    const int out = mx::Os().open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, st.st_mode & 07777);
    if (out < 0) {
        const int e = errno;
        mx::Os().close(in);
        errno = e;
        return false;
    }
    bool ok = CopyFd(in, out) && mx::Os().fsync(out) == 0;
    int e = errno;
    mx::Os().close(in);
    if (mx::Os().close(out) != 0 && ok) {
        ok = false;
        e = errno;
    }
    if (ok && bFailIfExists) {
        // link() refuses an existing target, keeping the no-overwrite promise;
        // where a file system has no links, check and rename instead.
        if (::link(temp.c_str(), to.c_str()) == 0) {
            mx::Os().unlink(temp.c_str());
        } else if ((errno == EPERM || errno == EOPNOTSUPP) && ::access(to.c_str(), F_OK) != 0) {
            if (mx::Os().rename(temp.c_str(), to.c_str()) != 0) {
                ok = false;
                e = errno;
            }
        } else {
            ok = false;
            e = errno == EPERM || errno == EOPNOTSUPP ? EEXIST : errno;
        }
    } else if (ok && mx::Os().rename(temp.c_str(), to.c_str()) != 0) {
        ok = false;
        e = errno;
    }
    if (!ok) {
        mx::Os().unlink(temp.c_str());
        errno = e;
    }
    return ok;
}

}  // namespace

// ---- CFile ---------------------------------------------------------------

CFile::CFile() = default;

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        throw new CFileException(e);
}

CFile::~CFile()
{
    if (!m_tempPath.empty() && (m_bFailed || std::uncaught_exceptions() > m_nUncaught)) {
        Abort();
        return;
    }
    if (IsOpen()) {
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (IsOpen())
        Abort();
    m_strFileName = lpszFileName ? lpszFileName : "";
    m_osPath = mx::OsPath(m_strFileName);
    int flags = 0;
    switch (nOpenFlags & 3) {
    case modeWrite: flags = O_WRONLY; break;
    case modeReadWrite: flags = O_RDWR; break;
    default: flags = O_RDONLY; break;
    }
    const bool replace = (nOpenFlags & modeCreate) && !(nOpenFlags & modeNoTruncate) && (nOpenFlags & 3) != modeRead;
    int fd = -1;
    if (replace) {
        // Write beside the target; Close renames it into place.
        struct stat st;
        mode_t mode = 0666;
        if (::stat(m_osPath.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) {
                errno = EISDIR;
                fd = -1;
                goto failed;
            }
            mode = st.st_mode & 07777;
        }
        m_tempPath = mx::TempNameBeside(m_osPath);
        fd = mx::Os().open(m_tempPath.c_str(), flags | O_CREAT | O_EXCL, mode);
        if (fd < 0)
            m_tempPath.clear();
    } else {
        if (nOpenFlags & modeCreate)
            flags |= O_CREAT;
        fd = mx::Os().open(m_osPath.c_str(), flags, 0666);
    }
failed:
    if (fd < 0) {
        const int e = errno;
        mx::SetLastErrorFromErrno();
        if (pError) {
            pError->m_cause = CFileException::CauseFromErrno(e);
            pError->m_lOsError = e;
            pError->m_strFileName = m_strFileName;
        }
        return FALSE;
    }
    m_fd = fd;
    m_bFailed = false;
    m_nUncaught = std::uncaught_exceptions();
    return TRUE;
}

void CFile::Fail(int nErrno)
{
    m_bFailed = true;
    ThrowFileException(nErrno, m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (!IsOpen())
        ThrowFileException(EBADF, m_strFileName);
    char* p = static_cast<char*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        const ssize_t r = mx::Os().read(m_fd, p + done, nCount - done);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            ThrowFileException(errno, m_strFileName);
        }
        if (r == 0)
            break;
        done += static_cast<UINT>(r);
    }
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (!IsOpen())
        ThrowFileException(EBADF, m_strFileName);
    if (!mx::WriteAll(m_fd, lpBuf, nCount))
        Fail(errno);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    const int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END
                                                                  : SEEK_SET;
    const off_t r = ::lseek(m_fd, static_cast<off_t>(lOff), whence);
    if (r < 0)
        ThrowFileException(errno, m_strFileName);
    return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetLength() const
{
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        ThrowFileException(errno, m_strFileName);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    if (::ftruncate(m_fd, static_cast<off_t>(dwNewLen)) != 0)
        Fail(errno);
}

ULONGLONG CFile::GetPosition() const
{
    const off_t r = ::lseek(m_fd, 0, SEEK_CUR);
    if (r < 0)
        ThrowFileException(errno, m_strFileName);
    return static_cast<ULONGLONG>(r);
}

void CFile::Flush()
{
    if (IsOpen() && mx::Os().fsync(m_fd) != 0)
        Fail(errno);
}

void CFile::Close()
{
    if (!IsOpen())
        return;
    const int fd = m_fd;
    m_fd = -1;
    int failure = m_bFailed ? EIO : 0;
    if (!failure && !m_tempPath.empty() && mx::Os().fsync(fd) != 0)
        failure = errno;
    if (mx::Os().close(fd) != 0 && !failure)
        failure = errno;
    if (!m_tempPath.empty()) {
        if (!failure && mx::Os().rename(m_tempPath.c_str(), m_osPath.c_str()) != 0)
            failure = errno;
        if (failure)
            mx::Os().unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
    if (failure)
        ThrowFileException(failure, m_strFileName);
}

void CFile::Abort()
{
    if (IsOpen()) {
        mx::Os().close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        mx::Os().unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

CString CFile::GetFileName() const { return mx::FileNameOf(m_strFileName); }

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    if (mx::Os().rename(mx::OsPath(lpszOldName).c_str(), mx::OsPath(lpszNewName).c_str()) != 0)
        ThrowFileException(errno, lpszOldName);
}

void CFile::Remove(LPCTSTR lpszFileName)
{
    if (mx::Os().unlink(mx::OsPath(lpszFileName).c_str()) != 0)
        ThrowFileException(errno, lpszFileName);
}

// ---- CFileFind -----------------------------------------------------------

CFileFind::CFileFind() = default;
CFileFind::~CFileFind() = default;

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD)
{
    Close();
    const std::string spec = mx::NormalizeSlashes(pstrName && *pstrName ? pstrName : "*.*");
    const size_t slash = mx::ReverseFindChar(spec, '/');
    m_strRoot = slash == std::string::npos ? CString(".") : CString(slash == 0 ? std::string("/") : spec.substr(0, slash));
    const std::string pattern = slash == std::string::npos ? spec : spec.substr(slash + 1);
    const std::string osDir = mx::OsPath(m_strRoot);
    if (DIR* d = ::opendir(osDir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const CString name = mx::SysPath(e->d_name);
            if (mx::MatchWildcard(pattern, name))
                m_entries.push_back({name, osDir + "/" + e->d_name});
        }
        ::closedir(d);
    }
    std::sort(m_entries.begin(), m_entries.end(),
              [](const Entry& a, const Entry& b) { return mx::CompareNoCase(a.name, b.name) < 0; });
    if (m_entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (m_next >= m_entries.size())
        return FALSE;
    m_current = m_next++;
    return m_next < m_entries.size();
}

void CFileFind::Close()
{
    m_entries.clear();
    m_next = 0;
    m_current = static_cast<size_t>(-1);
    m_strRoot.Empty();
}

const CFileFind::Entry* CFileFind::Current() const
{
    return m_current < m_entries.size() ? &m_entries[m_current] : nullptr;
}

CString CFileFind::GetFileName() const { return Current() ? Current()->name : CString(); }
CString CFileFind::GetFilePath() const { return Current() ? mx::JoinPath(m_strRoot, Current()->name) : CString(); }

CString CFileFind::GetFileTitle() const
{
    const CString name = GetFileName();
    const size_t dot = mx::ReverseFindChar(std::string_view(name), '.');
    return dot == std::string::npos || dot == 0 ? name : name.Left(static_cast<int>(dot));
}

ULONGLONG CFileFind::GetLength() const
{
    struct stat st;
    return Current() && ::stat(Current()->osPath.c_str(), &st) == 0 ? static_cast<ULONGLONG>(st.st_size) : 0;
}

BOOL CFileFind::IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
BOOL CFileFind::IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
BOOL CFileFind::IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }

BOOL CFileFind::IsDots() const
{
    const CString name = GetFileName();
    return name == "." || name == "..";
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    if (!Current())
        return FALSE;
    const DWORD attr = GetFileAttributes(mx::SysPath(Current()->osPath));
    return attr != INVALID_FILE_ATTRIBUTES && (attr & dwMask) ? TRUE : FALSE;
}

// ---- free functions ------------------------------------------------------

namespace mx {

namespace {

bool EqualCharNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool MatchFrom(std::string_view p, std::string_view n)
{
    if (p.empty())
        return n.empty();
    const size_t pl = NextChar(p, 0);
    const std::string_view pc = p.substr(0, pl);
    if (pc == std::string_view("*")) {
        std::string_view rest = p.substr(1);
        for (size_t i = 0;; i = NextChar(n, i)) {
            if (MatchFrom(rest, n.substr(i)))
                return true;
            if (i >= n.size())
                return false;
        }
    }
    if (n.empty())
        return false;
    const size_t nl = NextChar(n, 0);
    if (pc != std::string_view("?") && !EqualCharNoCase(pc, n.substr(0, nl)))
        return false;
    return MatchFrom(p.substr(pl), n.substr(nl));
}

}  // namespace

bool MatchWildcard(std::string_view pattern, std::string_view name)
{
    if (MatchFrom(pattern, name))
        return true;
    // "name.*" also matches "name", and "*." matches names without a dot.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == std::string_view(".*"))
        return MatchFrom(pattern.substr(0, pattern.size() - 2), name);
    if (!pattern.empty() && pattern.back() == '.' && FindChar(name, '.') == std::string_view::npos)
        return MatchFrom(pattern.substr(0, pattern.size() - 1), name);
    return false;
}

BOOL CreateDirectories(LPCTSTR lpPathName)
{
    const std::string os = OsPath(lpPathName ? lpPathName : "");
    if (os.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    for (size_t i = 1; i <= os.size(); ++i) {
        if (i == os.size() || os[i] == '/') {
            const std::string part = os.substr(0, i);
            if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
                SetLastErrorFromErrno();
                return FALSE;
            }
        }
    }
    struct stat st;
    if (::stat(os.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    return TRUE;
}

bool ReadFile(LPCTSTR lpFileName, std::string& out)
{
    if (!ReadWholeFile(OsPath(lpFileName ? lpFileName : ""), out)) {
        SetLastErrorFromErrno();
        return false;
    }
    return true;
}

bool WriteFile(LPCTSTR lpFileName, std::string_view data)
{
    if (!WriteFileAtomic(OsPath(lpFileName ? lpFileName : ""), data)) {
        SetLastErrorFromErrno();
        return false;
    }
    return true;
}

}  // namespace mx

namespace {

BOOL Fail()
{
    mx::SetLastErrorFromErrno();
    return FALSE;
}

}  // namespace

BOOL CopyFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, BOOL bFailIfExists)
{
    if (!lpExistingFileName || !lpNewFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!CopyOsFile(mx::OsPath(lpExistingFileName), mx::OsPath(lpNewFileName), bFailIfExists != FALSE)) {
        if (errno == EEXIST) {
            SetLastError(ERROR_FILE_EXISTS);
            return FALSE;
        }
        return Fail();
    }
    return TRUE;
}

BOOL MoveFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName)
{
    if (!lpExistingFileName || !lpNewFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string from = mx::OsPath(lpExistingFileName);
    const std::string to = mx::OsPath(lpNewFileName);
    struct stat st;
    if (::lstat(from.c_str(), &st) != 0)
        return Fail();
    // A target that is the same file in another letter case is a rename of case.
    struct stat st2;
    if (::lstat(to.c_str(), &st2) == 0 && !(st2.st_ino == st.st_ino && st2.st_dev == st.st_dev)) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    if (mx::Os().rename(from.c_str(), to.c_str()) == 0)
        return TRUE;
    if (errno != EXDEV || S_ISDIR(st.st_mode))
        return Fail();
    if (!CopyOsFile(from, to, true) || mx::Os().unlink(from.c_str()) != 0)
        return Fail();
    return TRUE;
}

BOOL DeleteFile(LPCTSTR lpFileName)
{
    const std::string os = mx::OsPath(lpFileName ? lpFileName : "");
    struct stat st;
    if (::lstat(os.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return mx::Os().unlink(os.c_str()) == 0 ? TRUE : Fail();
}

BOOL CreateDirectory(LPCTSTR lpPathName, void*)
{
    const std::string os = mx::OsPath(lpPathName ? lpPathName : "");
    if (::mkdir(os.c_str(), 0777) == 0)
        return TRUE;
    if (errno == ENOENT) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return Fail();
}

BOOL RemoveDirectory(LPCTSTR lpPathName)
{
    return ::rmdir(mx::OsPath(lpPathName ? lpPathName : "").c_str()) == 0 ? TRUE : Fail();
}

DWORD GetFileAttributes(LPCTSTR lpFileName)
{
    const std::string os = mx::OsPath(lpFileName ? lpFileName : "");
    struct stat st;
    if (::stat(os.c_str(), &st) != 0) {
        mx::SetLastErrorFromErrno();
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attr = 0;
    if (S_ISDIR(st.st_mode))
        attr |= FILE_ATTRIBUTE_DIRECTORY;
    if (::access(os.c_str(), W_OK) != 0)
        attr |= FILE_ATTRIBUTE_READONLY;
    const std::string name = os.substr(os.rfind('/') == std::string::npos ? 0 : os.rfind('/') + 1);
    if (name.size() > 1 && name[0] == '.' && name != "..")
        attr |= FILE_ATTRIBUTE_HIDDEN;
    if (!(attr & FILE_ATTRIBUTE_DIRECTORY))
        attr |= FILE_ATTRIBUTE_ARCHIVE;
    return attr;
}

DWORD GetTempPath(DWORD nBufferLength, LPTSTR lpBuffer)
{
    const char* t = std::getenv("TMPDIR");
    std::string s = mx::FromUtf8(t && *t ? t : "/tmp");
    if (s.back() != '/')
        s += '/';
    return CopyOut(s, nBufferLength, lpBuffer);
}

UINT GetTempFileName(LPCTSTR lpPathName, LPCTSTR lpPrefixString, UINT uUnique, LPTSTR lpTempFileName)
{
    // Windows takes up to three characters (not bytes) of the prefix.
    const std::string_view full = lpPrefixString ? lpPrefixString : "";
    size_t cut = 0;
    for (int i = 0; i < 3; ++i)
        cut = mx::NextChar(full, cut);
    const std::string prefix(full.substr(0, cut));
    UINT n = uUnique ? (uUnique & 0xFFFF) : (static_cast<UINT>(::getpid()) & 0xFFFF);
    for (UINT tries = 0; tries < 0x10000; ++tries, n = (n + 1) & 0xFFFF) {
        if (n == 0)
            continue;
        char hex[8];
        std::snprintf(hex, sizeof hex, "%X", n);
        const CString name = mx::JoinPath(lpPathName ? lpPathName : ".", prefix + hex + ".TMP");
        if (uUnique == 0) {
            const int fd = mx::Os().open(mx::OsPath(name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                mx::SetLastErrorFromErrno();
                return 0;
            }
            mx::Os().close(fd);
        }
        if (lpTempFileName)
            std::memcpy(lpTempFileName, name.GetString(), static_cast<size_t>(name.GetLength()) + 1);
        return n;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

DWORD GetCurrentDirectory(DWORD nBufferLength, LPTSTR lpBuffer)
{
    char buf[4096];
    if (!::getcwd(buf, sizeof buf)) {
        mx::SetLastErrorFromErrno();
        return 0;
    }
    return CopyOut(mx::FromUtf8(buf), nBufferLength, lpBuffer);
}

BOOL SetCurrentDirectory(LPCTSTR lpPathName)
{
    return ::chdir(mx::OsPath(lpPathName ? lpPathName : "").c_str()) == 0 ? TRUE : Fail();
}
