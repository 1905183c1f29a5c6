// The test PostgreSQL server, unique names and folders (see SqlTestSupport.h).
#include "SqlTestSupport.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "LocalSql.h"
#include "MxPath.h"

namespace dbtest {

namespace {

std::atomic<int> g_counter{0};

std::string TempRoot()
{
    const char* t = std::getenv("MX_TEST_TMP");
    return t && *t ? std::string(t) : std::filesystem::temp_directory_path().string();
}

uint64_t Fnv(uint64_t h, const std::string& text)
{
    for (unsigned char c : text)
        h = (h ^ c) * 1099511628211ull;
    return h;
}
const uint64_t kFnvBasis = 14695981039346656037ull;

std::string Hex(uint64_t h)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// A lock file of one server of the test PostgreSQL servers, by its conninfo.
std::string ServerLockPath(const std::string& conninfo, const char* what)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : conninfo)
        h = (h ^ c) * 16777619u;
    char tail[16];
    std::snprintf(tail, sizeof tail, "%08x", h);
    return (std::filesystem::temp_directory_path() / ("corvenda-" + std::string(what) + "-" + tail + ".lock")).string();
}

// The server this process uses: the only one named, or the one it leased
// from the pool. The lease is a lock held until the process ends (not
// inherited by children, which are given the server by name).
std::string g_server;
int g_leaseFd = -1;

void ChooseServer()
{
    const char* v = std::getenv("CORVENDA_TEST_PG");
    g_server = v ? v : "";
    if (g_server.find('|') == std::string::npos)
        return;
    std::vector<std::string> pool;
    for (size_t at = 0; at <= g_server.size();) {
        size_t bar = g_server.find('|', at);
        if (bar == std::string::npos)
            bar = g_server.size();
        if (bar > at)
            pool.push_back(g_server.substr(at, bar - at));
        at = bar + 1;
    }
    if (pool.empty()) {
        g_server.clear();
        return;
    }
    // A free server, else the first of them that another process lets go.
    // Waiting on one server alone could wait for ever on a process that
    // waits for this one: two cases side by side, each holding a server
    // while it waits for the other, the second waiting on the first's.
    const size_t first = static_cast<size_t>(getpid()) % pool.size();
    for (bool bOpened = true; g_leaseFd < 0 && bOpened;) {
        bOpened = false;
        for (size_t k = 0; k < pool.size() && g_leaseFd < 0; ++k) {
            const std::string& s = pool[(first + k) % pool.size()];
            const int fd = open(ServerLockPath(s, "lease").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (fd < 0)
                continue;
            bOpened = true;
            if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
                g_leaseFd = fd;
                g_server = s;
            } else {
                close(fd);
            }
        }
        if (g_leaseFd < 0 && bOpened)
            usleep(20000);
    }
    if (g_leaseFd < 0)
        g_server = pool[first];
    setenv("CORVENDA_TEST_PG", g_server.c_str(), 1);
}

}  // namespace

const char* PgConnInfo()
{
    static std::once_flag once;
    std::call_once(once, ChooseServer);
    return g_server.empty() ? nullptr : g_server.c_str();
}

std::string PgServerOption() { return std::string("SERVER=") + (PgConnInfo() ? PgConnInfo() : ""); }

std::string PgServerLockPath(const char* what) { return ServerLockPath(PgConnInfo() ? PgConnInfo() : "", what); }

namespace {

// The server locks this process holds, by path: a second holder in the same
// process shares the lock (flock would make it wait for itself).
struct CHeldLock
{
    int fd = -1;
    int count = 0;
};
std::mutex g_heldMutex;
std::map<std::string, CHeldLock> g_held;

}  // namespace

bool CPgServerLock::Take(const char* what)
{
    Release();
    const std::string path = PgServerLockPath(what);
    std::lock_guard<std::mutex> guard(g_heldMutex);
    CHeldLock& held = g_held[path];
    if (held.count == 0) {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 || flock(fd, LOCK_EX) != 0) {
            if (fd >= 0)
                close(fd);
            g_held.erase(path);
            return false;
        }
        held.fd = fd;
    }
    ++held.count;
    m_path = path;
    return true;
}

void CPgServerLock::Release()
{
    if (m_path.empty())
        return;
    std::lock_guard<std::mutex> guard(g_heldMutex);
    auto it = g_held.find(m_path);
    if (it != g_held.end() && --it->second.count == 0) {
        close(it->second.fd);
        g_held.erase(it);
    }
    m_path.clear();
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

namespace {

// The folders a program outside a test case (a benchmark) made in the
// machine's temporary folder: removed when it ends, by the process that
// made them (a forked child ending removes nothing of its parent's).
class CProgramTempFolders
{
public:
    ~CProgramTempFolders()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& [pid, path] : m_folders)
            if (pid == getpid()) {
                std::error_code ec;
                std::filesystem::remove_all(path, ec);
            }
    }
    void Add(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_folders.emplace_back(getpid(), path);
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<pid_t, std::string>> m_folders;
};

}  // namespace

void LinkIfMissing(const std::string& target, const std::string& link)
{
    std::error_code ec;
    std::filesystem::create_symlink(target, link, ec);
    if (ec && ec != std::errc::file_exists)
        throw std::filesystem::filesystem_error("cannot create symlink", target, link, ec);
}

std::string TempFolder(const char* what)
{
    const std::string p = TempRoot() + "/" + UniqueName(what);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    // A case's folders go with the case's next run (the test main); a
    // benchmark's with the benchmark.
    const char* t = std::getenv("MX_TEST_TMP");
    if (!t || !*t) {
        static CProgramTempFolders folders;
        folders.Add(p);
    }
    return p;
}

bool UseDecimalCommaLocale()
{
    const char* tmp = std::getenv("MX_TEST_TMP");
    if (!tmp)
        return false;
    const std::string dir = std::string(tmp) + "/comma-locale";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string out = dir + "/de_DE.UTF-8";
    if (!std::filesystem::exists(out)) {
        char* argv[] = {const_cast<char*>("localedef"), const_cast<char*>("-i"), const_cast<char*>("de_DE"),
                        const_cast<char*>("-f"), const_cast<char*>("UTF-8"), const_cast<char*>(out.c_str()),
                        nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "localedef", nullptr, nullptr, argv, environ) != 0)
            return false;
        int status = 0;
        waitpid(pid, &status, 0);
    }
    // The locale is read when it is set; the search path goes back after.
    const char* before = std::getenv("LOCPATH");
    const std::string saved = before ? before : "";
    setenv("LOCPATH", dir.c_str(), 1);
    const bool bSet = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    if (before)
        setenv("LOCPATH", saved.c_str(), 1);
    else
        unsetenv("LOCPATH");
    return bSet;
}

std::string StderrOf(const std::function<void()>& fn)
{
    std::fflush(stderr);
    FILE* file = std::tmpfile();
    const int saved = dup(2);
    if (!file || saved < 0 || dup2(fileno(file), 2) < 0) {
        if (saved >= 0)
            close(saved);
        if (file)
            std::fclose(file);
        fn();
        return "(the error output could not be captured)";
    }
    fn();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string out;
    std::rewind(file);
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, file)) > 0;)
        out.append(buf, n);
    std::fclose(file);
    return out;
}

void DropPostgresDatabase(const std::string& name)
{
    if (!PgConnInfo() || name.empty())
        return;
    localsql::CSQLDB admin;
    if (admin.Open("postgres", "", "", PgServerOption().c_str()) == 0)
        admin.ExecuteSQL(("DROP DATABASE IF EXISTS \"" + name + "\" WITH (FORCE)").c_str());
}

std::string EngineName(const ::testing::TestParamInfo<localsql::EngineKind>& info)
{
    return info.param == localsql::EngineKind::Sqlite ? "Sqlite" : "Postgres";
}

namespace {

// Names, sizes and times of the program and of every library in the program
// folder: what a made set depends on beyond its recipe.
std::string BuildStamp()
{
    std::string stamp;
    struct stat st
    {};
    auto add = [&](const std::string& path) {
        if (stat(path.c_str(), &st) == 0)
            stamp += path + ":" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
                     std::to_string(st.st_mtim.tv_nsec) + ";";
    };
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        exe[n] = 0;
        add(exe);
    }
    // The libraries lie in the program folder, beside the program.
    std::string bin = n > 0 ? std::filesystem::path(exe).parent_path().string() : "";
    if (const char* env = std::getenv("MX_BIN_DIR"))
        bin = env;
    std::vector<std::string> libs;
    if (DIR* d = bin.empty() ? nullptr : opendir(bin.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0)
                libs.push_back(bin + "/" + name);
        }
        closedir(d);
    }
    std::sort(libs.begin(), libs.end());
    for (const std::string& l : libs)
        add(l);
    return stamp;
}

const std::string& Stamp()
{
    static const std::string s = BuildStamp();
    return s;
}

class CFileLock
{
public:
    explicit CFileLock(const std::string& path)
    {
        m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~CFileLock()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

bool PgExec(const std::string& sql, std::string& error)
{
    localsql::CSQLDB admin;
    if (admin.Open("postgres", "", "", PgServerOption().c_str()) != 0) {
        error = "cannot open the test server's postgres database";
        return false;
    }
    if (admin.ExecuteSQL(sql.c_str()) != 0) {
        error = sql + ": " + admin.GetErrorInfo();
        return false;
    }
    return true;
}

}  // namespace

bool FixturesOn()
{
    const char* f = std::getenv("MX_FIXTURE_DIR");
    return f && *f;
}

CMadeSet::CMadeSet(localsql::EngineKind engine, std::string recipe, std::vector<std::string> names)
    : m_engine(engine), m_names(std::move(names))
{
    uint64_t h = Fnv(kFnvBasis, recipe);
    for (const std::string& n : m_names)
        h = Fnv(h, "|" + n);
    // The set of this program whatever its build, and of this build.
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    m_kind = Hex(Fnv(h, "|" + std::string(exe, n > 0 ? static_cast<size_t>(n) : 0)));
    h = Fnv(h, "|" + Stamp());
    m_key = Hex(h);
    if (FixturesOn())
        m_fixture = std::string(std::getenv("MX_FIXTURE_DIR")) + "/" + m_kind + "-" + m_key;
}

// A fixture folder of the same set and program made by an earlier build is
// of no more use: removed, so that rebuilds do not pile them up.
void CMadeSet::PruneEarlierBuilds() const
{
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(m_fixture).parent_path();
    const std::string own = std::filesystem::path(m_fixture).filename().string();
    const std::string prefix = m_kind + "-";
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0 || name.compare(0, own.size(), own) == 0)
            continue;
        std::error_code gone;
        std::filesystem::remove_all(e.path(), gone);
    }
}

std::string CMadeSet::TemplateName(size_t i) const { return "mxtpl_" + m_key + "_" + std::to_string(i); }

bool CMadeSet::Ensure(const std::string& sqliteFolder, const std::function<bool(const std::string&)>& make)
{
    m_error.clear();
    m_bCached = false;
    if (!FixturesOn()) {
        if (!make(sqliteFolder)) {
            m_error = "the set could not be made";
            return false;
        }
        return true;
    }
    m_bCached = true;
    return m_engine == localsql::EngineKind::Postgres ? MakePostgres(make) : MakeSqlite(make);
}

// The fixture folder holds the set's files once it exists: it is made in a
// folder of its own and renamed into place, under a lock of the key.
bool CMadeSet::MakeSqlite(const std::function<bool(const std::string&)>& make)
{
    std::error_code ec;
    if (std::filesystem::exists(m_fixture + "/done", ec))
        return true;
    std::filesystem::create_directories(std::filesystem::path(m_fixture).parent_path(), ec);
    CFileLock lock(m_fixture + ".lock");
    if (!lock.Held()) {
        m_error = "cannot lock " + m_fixture + ".lock";
        return false;
    }
    if (std::filesystem::exists(m_fixture + "/done", ec))
        return true;
    const std::string work = m_fixture + ".making-" + std::to_string(getpid());
    std::filesystem::remove_all(work, ec);
    std::filesystem::create_directories(work, ec);
    if (!make(work)) {
        std::filesystem::remove_all(work, ec);
        m_error = "the set could not be made";
        return false;
    }
    for (const std::string& n : m_names)
        if (!std::filesystem::exists(work + "/" + n + ".db", ec) || std::filesystem::exists(work + "/" + n + ".db-wal", ec)) {
            m_error = "the made set left " + n + " missing or open";
            return false;
        }
    std::ofstream(work + "/done") << m_key << "\n";
    std::filesystem::remove_all(m_fixture, ec);
    std::filesystem::rename(work, m_fixture, ec);
    if (ec) {
        m_error = "cannot keep " + m_fixture + ": " + ec.message();
        return false;
    }
    PruneEarlierBuilds();
    return true;
}

// Templates live on the test server as mxtpl_<key>_<n>: the set is made under
// its own names and those databases are renamed.
bool CMadeSet::MakePostgres(const std::function<bool(const std::string&)>& make)
{
    if (!PgConnInfo()) {
        m_error = "no test PostgreSQL server";
        return false;
    }
    CPgServerLock lock;
    if (!lock.Take(("tpl-" + m_key).c_str())) {
        m_error = "cannot lock the template " + m_key;
        return false;
    }
    localsql::CSQLDB admin;
    if (admin.Open("postgres", "", "", PgServerOption().c_str()) != 0) {
        m_error = "cannot open the test server's postgres database";
        return false;
    }
    const std::string last = TemplateName(m_names.size() - 1);
    if (FirstCell(admin, "SELECT COUNT(*) FROM pg_database WHERE datname = '" + last + "'") == "1")
        return true;
    admin.Close();
    if (!make("")) {
        m_error = "the set could not be made";
        return false;
    }
    for (size_t i = 0; i < m_names.size(); ++i) {
        DropPostgresDatabase(TemplateName(i));
        if (!PgExec("ALTER DATABASE \"" + m_names[i] + "\" RENAME TO " + TemplateName(i), m_error))
            return false;
    }
    return true;
}

bool CMadeSet::CopyTo(const std::string& sqliteFolder)
{
    m_error.clear();
    if (!m_bCached)
        return true;  // made in place by Ensure
    if (m_engine == localsql::EngineKind::Postgres)
        return CopyPostgres();
    for (size_t i = 0; i < m_names.size(); ++i) {
        const std::string& n = m_names[i];
        // The folder is a system path, as the engine's ODBC_PATH takes it.
        const std::string folder = mx::OsPath(sqliteFolder);
        std::error_code ec;
        for (const char* tail : {".db", ".db-wal", ".db-shm"})
            std::filesystem::remove(folder + "/" + n + tail, ec);
        std::filesystem::copy_file(m_fixture + "/" + n + ".db", folder + "/" + n + ".db", ec);
        if (ec) {
            m_error = "cannot copy " + n + ": " + ec.message();
            return false;
        }
    }
    return true;
}

// Every database of the case from its template over one connection to the
// server. The templates are small and the test servers run without fsync, so
// copying their files (two checkpoints) costs about half of writing every
// page through the WAL, the server's default since version 15.
bool CMadeSet::CopyPostgres()
{
    localsql::CSQLDB admin;
    if (admin.Open("postgres", "", "", PgServerOption().c_str()) != 0) {
        m_error = "cannot open the test server's postgres database";
        return false;
    }
    char** cells = nullptr;
    int cols = 0, rows = 0;
    bool fileCopy = false;
    if (admin.GetData("SHOW server_version_num", cells, cols, rows) == 0) {
        fileCopy = rows == 1 && cells[0] && std::atoi(cells[0]) >= 150000;
        admin.ReleaseBuffer(cells, cols, rows);
    }
    for (size_t i = 0; i < m_names.size(); ++i) {
        const std::string& n = m_names[i];
        for (const std::string& sql :
             {"DROP DATABASE IF EXISTS \"" + n + "\" WITH (FORCE)",
              "CREATE DATABASE \"" + n + "\" TEMPLATE " + TemplateName(i) + (fileCopy ? " STRATEGY FILE_COPY" : "")})
            if (admin.ExecuteSQL(sql.c_str()) != 0) {
                m_error = sql + ": " + admin.GetErrorInfo();
                return false;
            }
    }
    return true;
}

bool InsertInBatches(localsql::CSQLDB& db, const char* head, const std::vector<std::string>& values)
{
    for (std::size_t i = 0; i < values.size(); i += 500) {
        std::string sql = head;
        for (std::size_t j = i; j < values.size() && j < i + 500; ++j)
            sql += (j > i ? ", " : " ") + values[j];
        if (db.ExecuteSQL(sql.c_str()) != 0) {
            std::printf("%s: %s\n", head, db.GetErrorInfo());
            return false;
        }
    }
    return true;
}

}  // namespace dbtest
