// The test PostgreSQL server, unique names and folders (see SqlTestSupport.h).
#include "SqlTestSupport.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "LocalSql.h"

namespace dbtest {

namespace {

std::atomic<int> g_counter{0};

std::string TempRoot()
{
    const char* t = std::getenv("MX_TEST_TMP");
    return t && *t ? std::string(t) : std::filesystem::temp_directory_path().string();
}

}  // namespace

const char* PgConnInfo()
{
    const char* v = std::getenv("CORVENDA_TEST_PG");
    return v && *v ? v : nullptr;
}

std::string PgServerOption() { return std::string("SERVER=") + (PgConnInfo() ? PgConnInfo() : ""); }

std::string PgServerLockPath(const char* what)
{
    // FNV-1a of the conninfo names the server in the file name.
    uint32_t h = 2166136261u;
    for (const char* p = PgConnInfo() ? PgConnInfo() : ""; *p; ++p)
        h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
    char tail[16];
    std::snprintf(tail, sizeof tail, "%08x", h);
    return (std::filesystem::temp_directory_path() / ("corvenda-" + std::string(what) + "-" + tail + ".lock")).string();
}

bool CPgServerLock::Take(const char* what)
{
    Release();
    m_fd = open(PgServerLockPath(what).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0)
        Release();
    return Held();
}

void CPgServerLock::Release()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}

bool PgRequired()
{
    const char* ci = std::getenv("CI");
    return ci && *ci;
}

std::string UniqueName(const char* prefix)
{
    return std::string(prefix) + "_" + std::to_string(getpid()) + "_" + std::to_string(g_counter++);
}

std::string TempFolder(const char* what)
{
    const std::string p = TempRoot() + "/" + UniqueName(what);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

void DropPostgresDatabase(const std::string& name)
{
    if (!PgConnInfo() || name.empty())
        return;
    localsql::CSQLDB admin;
    if (admin.Open("postgres", "", "", PgServerOption().c_str()) == 0)
        admin.ExecuteSQL(("DROP DATABASE IF EXISTS \"" + name + "\" WITH (FORCE)").c_str());
}

}  // namespace dbtest
