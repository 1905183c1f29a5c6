// The table of outside tools and the runner every command goes through
// (posix_spawn with an argument vector, output kept, a time limit), and the
// checks before an installation: the system and the runtime packages.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "MxCodePage.h"
#include "SetupKit.h"

extern char** environ;

namespace setup {

namespace {

// The system's own tools: full paths, never looked up on a search path.
const std::pair<const char*, const char*> kToolTable[] = {
    {"systemctl", "/usr/bin/systemctl"},
    {"useradd", "/usr/sbin/useradd"},
    {"usermod", "/usr/sbin/usermod"},
    {"userdel", "/usr/sbin/userdel"},
    {"gpasswd", "/usr/bin/gpasswd"},
    {"getent", "/usr/bin/getent"},
    {"apt-get", "/usr/bin/apt-get"},
    {"runuser", "/usr/sbin/runuser"},
    {"dpkg-query", "/usr/bin/dpkg-query"},
    {"fc-cache", "/usr/bin/fc-cache"},
    {"pkexec", "/usr/bin/pkexec"},
    {"psql", "/usr/bin/psql"},
    {"groupdel", "/usr/sbin/groupdel"},
    {"pg_lsclusters", "/usr/bin/pg_lsclusters"},
    {"pg_ctlcluster", "/usr/bin/pg_ctlcluster"},
    // The gateway's command as the kit installs it (the kit sets its path).
    {"corvenda-gateway", ""},
};

long long NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

}  // namespace

CTools::CTools()
{
    for (const auto& [name, path] : kToolTable)
        m_paths.emplace_back(name, path);
}

void CTools::SetPath(const std::string& tool, const std::string& path)
{
    for (auto& p : m_paths)
        if (p.first == tool) {
            p.second = path;
            return;
        }
    m_paths.emplace_back(tool, path);
}

std::string CTools::PathOf(const std::string& tool) const
{
    for (const auto& p : m_paths)
        if (p.first == tool)
            return p.second;
    return {};
}

std::vector<std::string> CTools::Names() const
{
    std::vector<std::string> names;
    for (const auto& p : m_paths)
        names.push_back(p.first);
    return names;
}

int CTools::Run(const std::string& tool, const std::vector<std::string>& args, int timeoutMs,
                const std::vector<std::string>& env)
{
    const int rc = RunPath(PathOf(tool), args, timeoutMs, env);
    m_runs.back().tool = tool;
    return rc;
}

int CTools::RunPath(const std::string& path, const std::vector<std::string>& args, int timeoutMs,
                    const std::vector<std::string>& env)
{
    CToolRun run;
    run.tool = path;
    run.argv.push_back(path);
    run.argv.insert(run.argv.end(), args.begin(), args.end());
    run.status = kToolNotStarted;
    int pipeFds[2] = {-1, -1};
    if (run.argv[0].empty() || run.argv[0][0] != '/' || pipe2(pipeFds, O_CLOEXEC) != 0) {
        m_runs.push_back(run);
        return run.status;
    }
    std::vector<char*> argv;
    for (std::string& a : run.argv)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The extra entries replace those of the same name.
    std::vector<std::string> envText = env;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& x : env)
            replaced = replaced || entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
        if (!replaced)
            envText.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&fa, pipeFds[1], 2);
    // A group of its own, so that a tool ended at its limit ends with its children.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, run.argv[0].c_str(), &fa, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        m_runs.push_back(run);
        return run.status;
    }
    const long long deadline = timeoutMs > 0 ? NowMs() + timeoutMs : 0;
    std::string line;
    bool timedOut = false;
    for (;;) {
        int wait = idle ? 250 : -1;
        if (deadline) {
            const long long left = deadline - NowMs();
            if (left <= 0) {
                timedOut = true;
                break;
            }
            wait = wait < 0 ? static_cast<int>(left) : std::min<int>(wait, static_cast<int>(left));
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        const int n = ::poll(&p, 1, wait);
        if (idle)
            idle();
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            continue;  // the deadline is checked above
        char buf[4096];
        const ssize_t got = ::read(pipeFds[0], buf, sizeof buf);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        run.output.append(buf, static_cast<size_t>(got));
        for (ssize_t i = 0; i < got; ++i) {
            if (buf[i] == '\n') {
                if (output)
                    output(mx::FromUtf8(line));
                line.clear();
            } else {
                line += buf[i];
            }
        }
    }
    ::close(pipeFds[0]);
    if (!line.empty() && output)
        output(mx::FromUtf8(line));
    if (timedOut)
        ::kill(-pid, SIGKILL);
    int st = 0;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    run.status = timedOut ? kToolTimedOut : WIFEXITED(st) ? WEXITSTATUS(st)
                                                          : 128 + WTERMSIG(st);
    m_runs.push_back(run);
    return run.status;
}

// ---- checks ----------------------------------------------------------------

namespace {

std::string Field(const std::string& text, const std::string& name)
{
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, name.size() + 1, name + "=") != 0)
            continue;
        std::string v = line.substr(name.size() + 1);
        if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
            v = v.substr(1, v.size() - 2);
        return v;
    }
    return {};
}

bool HasWord(const std::string& list, const std::string& word)
{
    std::istringstream in(list);
    std::string w;
    while (in >> w)
        if (w == word)
            return true;
    return false;
}

}  // namespace

CCheck CheckSystem(const std::string& osRelease, bool fileFound)
{
    CCheck c;
    const std::string id = Field(osRelease, "ID");
    const std::string version = Field(osRelease, "VERSION_ID");
    if (fileFound && id == "debian")
        // Testing and unstable carry no VERSION_ID: they are newer than any release.
        c.accepted = version.empty() || std::atoi(version.c_str()) >= 12;
    else if (fileFound)
        c.accepted = HasWord(Field(osRelease, "ID_LIKE"), "debian");
    if (c.accepted)
        return c;
    std::string name = mx::FromUtf8(Field(osRelease, "PRETTY_NAME"));
    if (name.empty())
        name = fileFound ? mx::FromUtf8(id) : std::string("未知");
    c.messages = "您目前的操作系统是:\r\n" + name + "\r\n\r\n";
    c.messages += "在这个操作系统下不能安装本系统!\r\n\r\n";
    c.messages += "请将操作系统升级到 Debian 12 及后续版本";
    return c;
}

std::vector<std::string> ReadPackageList(const std::string& path)
{
    std::vector<std::string> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t a = line.find_first_not_of(" \t\r");
        if (a == std::string::npos || line[a] == '#')
            continue;
        const size_t b = line.find_last_not_of(" \t\r");
        out.push_back(line.substr(a, b - a + 1));
    }
    return out;
}

std::vector<std::string> MissingPackages(CTools& tools, const std::vector<std::string>& packages)
{
    if (packages.empty())
        return {};
    std::vector<std::string> args = {"-W", "-f=${Package} ${Status}\\n", "--"};
    args.insert(args.end(), packages.begin(), packages.end());
    tools.Run("dpkg-query", args);
    std::istringstream out(tools.Runs().back().output);
    std::vector<std::string> installed, missing;
    std::string line;
    while (std::getline(out, line)) {
        const size_t blank = line.find(' ');
        if (blank != std::string::npos && line.substr(blank + 1) == "install ok installed")
            installed.push_back(line.substr(0, blank));
    }
    for (const std::string& p : packages) {
        bool found = false;
        for (const std::string& i : installed)
            found = found || i == p;
        if (!found)
            missing.push_back(p);
    }
    return missing;
}

std::string MissingPackagesText(const std::vector<std::string>& missing)
{
    std::string names;
    for (const std::string& p : missing)
        names += (names.empty() ? "" : " ") + p;
    return "安装程序没有在您的系统中找到运行库：" + names + "\r\n\r\n请在安装运行库后再次运行本安装程序!";
}

int InstallRuntime(CTools& tools, const std::string& listPath, const std::function<void(const std::string&)>& say)
{
    const std::vector<std::string> list = ReadPackageList(listPath);
    if (list.empty()) {
        say("安装文件中没有运行库清单 " + mx::FromUtf8(listPath));
        return 1;
    }
    const std::vector<std::string> missing = MissingPackages(tools, list);
    if (missing.empty()) {
        say("运行库已全部安装。");
        return 0;
    }
    std::string names;
    for (const std::string& p : missing)
        names += " " + p;
    say("安装运行库：" + names.substr(1));
    const std::vector<std::string> env = {"DEBIAN_FRONTEND=noninteractive"};
    std::vector<std::string> install = {"install", "-y", "--no-install-recommends", "--"};
    install.insert(install.end(), missing.begin(), missing.end());
    for (const auto& [what, args] : {std::pair<const char*, std::vector<std::string>>{"更新软件包索引", {"update"}},
                                     {"安装运行库", install}}) {
        const int rc = tools.Run("apt-get", args, 0, env);
        if (rc != 0) {
            say(std::string(what) + "失败（代码 " + std::to_string(rc) + "）");
            return 1;
        }
    }
    say("运行库安装完成。");
    return 0;
}

}  // namespace setup
