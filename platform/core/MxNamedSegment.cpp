// Named shared-memory segments with holder counting by flock.
#include "MxNamedSegmentInt.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "MxCodePage.h"
#include "MxError.h"

namespace mx {

namespace {

bool Flock(int fd, int op)
{
    while (::flock(fd, op) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

bool SameObject(int fd, const std::string& name)
{
    const int again = ::shm_open(name.c_str(), O_RDWR | O_CLOEXEC, 0600);
    if (again < 0)
        return false;
    struct stat a, b;
    const bool same = ::fstat(fd, &a) == 0 && ::fstat(again, &b) == 0 && a.st_ino == b.st_ino && a.st_dev == b.st_dev;
    ::close(again);
    return same;
}

// Holds the segment's guard while a holder checks for others and joins or
// leaves. The last holder unlinks the guard too, so a guard taken on a name
// that was unlinked meanwhile is dropped and taken again.
class Guard
{
public:
    explicit Guard(const std::string& segment) : m_name(segment + ".guard")
    {
        for (int tries = 0; tries < 100; ++tries) {
            m_fd = ::shm_open(m_name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (m_fd < 0)
                return;
            if (!Flock(m_fd, LOCK_EX)) {
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            if (SameObject(m_fd, m_name))
                return;
            ::close(m_fd);
            m_fd = -1;
        }
        errno = EAGAIN;
    }
    ~Guard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool Ok() const { return m_fd >= 0; }
    void Unlink() const { ::shm_unlink(m_name.c_str()); }

private:
    std::string m_name;
    int m_fd = -1;
};

}  // namespace

CNamedSegment::~CNamedSegment() { Close(); }

std::string CNamedSegment::ShmName(std::string_view kind, std::string_view sysName)
{
    // Windows session prefixes do not change the name's meaning here.
    for (std::string_view prefix : {std::string_view("Global\\"), std::string_view("Local\\")})
        if (sysName.size() > prefix.size() && CompareNoCase(sysName.substr(0, prefix.size()), prefix) == 0)
            sysName.remove_prefix(prefix.size());
    std::string escaped;
    for (const char ch : sysName) {
        // An encoding of the name's bytes, so no byte of it can form a '/'.
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-') {
            escaped += ch;
        } else {
            char b[4];
            std::snprintf(b, sizeof b, "%%%02X", c);
            escaped += b;
        }
    }
    std::string name = "/corvenda." + std::to_string(::getuid()) + "." + std::string(kind) + ".";
    if (name.size() + escaped.size() > 200) {
        // Too long for NAME_MAX: a prefix and a hash of the whole name.
        const size_t h = std::hash<std::string_view>()(sysName);
        char b[24];
        std::snprintf(b, sizeof b, ".%016zx", h);
        escaped = escaped.substr(0, 150) + b;
    }
    return name + escaped;
}

bool CNamedSegment::Open(std::string_view kind, std::string_view sysName, size_t nSize, bool bCreate, bool* pExisted,
                         const std::function<void(void*)>& init)
{
    Close();
    if (pExisted)
        *pExisted = false;
    if (sysName.empty()) {
        if (!bCreate || nSize == 0) {
            SetLastError(bCreate ? ERROR_INVALID_PARAMETER : ERROR_FILE_NOT_FOUND);
            return false;
        }
        void* p = ::mmap(nullptr, nSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) {
            SetLastErrorFromErrno();
            return false;
        }
        m_data = p;
        m_size = nSize;
        if (init)
            init(p);
        return true;
    }
    const std::string name = ShmName(kind, sysName);
    Guard guard(name);
    if (!guard.Ok()) {
        SetLastErrorFromErrno();
        return false;
    }
    const int fd = ::shm_open(name.c_str(), O_RDWR | (bCreate ? O_CREAT : 0) | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetLastErrorFromErrno();
        if (errno == ENOENT)
            guard.Unlink();  // nothing to guard
        return false;
    }
    const bool alone = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    size_t size = nSize;
    if (alone) {
        if (!bCreate || nSize == 0) {
            // Left by a dead holder, or never there: remove what is left.
            ::shm_unlink(name.c_str());
            guard.Unlink();
            ::close(fd);
            SetLastError(bCreate ? ERROR_INVALID_PARAMETER : ERROR_FILE_NOT_FOUND);
            return false;
        }
        // No live holder: whatever is left belongs to a dead process.
        if (::ftruncate(fd, 0) != 0 || ::ftruncate(fd, static_cast<off_t>(nSize)) != 0) {
            SetLastErrorFromErrno();
            ::close(fd);
            return false;
        }
    } else {
        struct stat st;
        if (::fstat(fd, &st) != 0 || st.st_size <= 0) {
            SetLastErrorFromErrno();
            ::close(fd);
            return false;
        }
        size = static_cast<size_t>(st.st_size);
    }
    void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) {
        SetLastErrorFromErrno();
        ::close(fd);
        return false;
    }
    if (alone && init)
        init(p);
    Flock(fd, LOCK_SH);  // join the holders while the guard is still held
    m_name = name;
    m_fd = fd;
    m_data = p;
    m_size = size;
    if (pExisted)
        *pExisted = !alone;
    return true;
}

void CNamedSegment::Close()
{
    if (m_data)
        ::munmap(m_data, m_size);
    if (m_fd >= 0) {
        // The last holder removes the name, as Windows drops the object.
        Guard guard(m_name);
        if (guard.Ok() && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            ::shm_unlink(m_name.c_str());
            guard.Unlink();
        }
        ::close(m_fd);
    }
    m_data = nullptr;
    m_fd = -1;
    m_size = 0;
    m_name.clear();
}

}  // namespace mx
