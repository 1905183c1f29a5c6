// The default OS table and the file helpers built on it.
#include "MxOs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace mx {

namespace {

// Routes file calls through a table of function pointers and builds whole-file reading and
// replacement on it. The helpers ask Os() for the table at each step, so a test's table also sees
// calls made deep inside them. WriteFileAtomic takes a name from TempNameBeside, fills that file
// with WriteAll, syncs and closes it, then renames it over the target. Failures come back as false
// with the cause in errno, which cleanup calls must not disturb.
int RealOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags | O_CLOEXEC, mode); }

const OsTable kRealOs = {RealOpen, ::read, ::write, ::fsync, ::close, ::rename, ::unlink};

std::mutex g_osMutex;
OsTable g_os = kRealOs;

}  // namespace

const OsTable& Os() { return g_os; }

OsTable SetOsTable(const OsTable* pTable)
{
    std::lock_guard<std::mutex> lock(g_osMutex);
    OsTable previous = g_os;
    // Works on a copy and fills the gaps before g_os changes, so a caller may replace just write
    // and leave the other members null.
    OsTable t = pTable ? *pTable : kRealOs;
    if (!t.open) t.open = kRealOs.open;
    if (!t.read) t.read = kRealOs.read;
    if (!t.write) t.write = kRealOs.write;
    if (!t.fsync) t.fsync = kRealOs.fsync;
    if (!t.close) t.close = kRealOs.close;
    if (!t.rename) t.rename = kRealOs.rename;
    if (!t.unlink) t.unlink = kRealOs.unlink;
    g_os = t;
    return previous;
}

bool WriteAll(int fd, const void* p, size_t n)
{
    const char* c = static_cast<const char*>(p);
    while (n > 0) {
        const ssize_t w = Os().write(fd, c, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write that takes nothing sets no errno, so EIO is supplied; going on could loop
        // forever.
        if (w == 0) {
            errno = EIO;
            return false;
        }
        c += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

bool ReadWholeFile(const std::string& osPath, std::string& out)
{
    const int fd = Os().open(osPath.c_str(), O_RDONLY, 0);
    if (fd < 0)
        return false;
    out.clear();
    char buf[65536];
    for (;;) {
        const ssize_t r = Os().read(fd, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            // close may overwrite errno, so the read's error is carried across it; out then holds
            // the part read so far.
            const int e = errno;
            Os().close(fd);
            errno = e;
            return false;
        }
        if (r == 0)
            break;
        out.append(buf, static_cast<size_t>(r));
    }
    Os().close(fd);
    return true;
}

std::string TempNameBeside(const std::string& osPath)
{
    static std::atomic<unsigned> s_counter{0};
    const size_t slash = osPath.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : osPath.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? osPath : osPath.substr(slash + 1);
    // The process id and a counter keep names apart: the second call in process 1234, for
    // /a/b.txt, gives /a/.b.txt.1234.2.tmp.
    return dir + "." + base + "." + std::to_string(::getpid()) + "." + std::to_string(++s_counter) + ".tmp";
}

bool WriteFileAtomic(const std::string& osPath, std::string_view data, mode_t newMode)
{
    // Keep the mode of a file being replaced.
    mode_t mode = newMode;
    struct stat st;
    if (::stat(osPath.c_str(), &st) == 0)
        mode = st.st_mode & 07777;
    const std::string temp = TempNameBeside(osPath);
    const int fd = Os().open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, data.data(), data.size()) && Os().fsync(fd) == 0;
    int e = errno;
    if (Os().close(fd) != 0 && ok) {
        ok = false;
        e = errno;
    }
    // Renaming only after fsync and close have succeeded keeps a partly written file from reaching
    // the target's name.
    if (ok && Os().rename(temp.c_str(), osPath.c_str()) != 0) {
        ok = false;
        e = errno;
    }
    if (!ok) {
        Os().unlink(temp.c_str());
        errno = e;
        return false;
    }
    // Make the rename itself durable.
    const size_t slash = osPath.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : osPath.substr(0, slash));
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace mx
