// The command lines of the installer and the uninstaller.
#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "SetupCommand.h"

namespace setup {

// Turns argv into a CCommandLine in one pass and keeps the raw arguments beside the parsed
// options. UninstallRun hands those arguments to RunAsRoot, so the process started through pkexec
// parses the same options again. ReportText turns a kit's report into the text shown at the end.
const char* const kNeedRoot = "请以 root 身份运行本安装程序！";

namespace {

// Copies the name because getpwuid's record may be overwritten by a later call; a uid without an
// account gives an empty string.
std::string UserOf(uid_t uid)
{
    const passwd* pw = ::getpwuid(uid);
    return pw ? std::string(pw->pw_name) : std::string();
}

}  // namespace

bool ParseCommandLine(int argc, char** argv, CCommandLine& line, std::string& why)
{
    COptions& o = line.options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        line.args.push_back(a);
        // Advances i past the value so that the loop does not read it as an option, and records it
        // in args after its option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                why = a + " needs a value";
                return false;
            }
            out = argv[++i];
            line.args.push_back(out);
            return true;
        };
        std::string v;
        if (a == "--role") {
            if (!value(v))
                return false;
            // "server,client" gives "server" from 0, then "client" from 7. The <= lets an empty
            // last part through to be refused, as in "server,".
            for (size_t from = 0; from <= v.size();) {
                const size_t comma = v.find(',', from);
                const std::string r = v.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
                if (r == "server")
                    o.server = true;
                else if (r == "client")
                    o.client = true;
                else {
                    why = "unknown role " + r + " (server or client)";
                    return false;
                }
                if (comma == std::string::npos)
                    break;
                from = comma + 1;
            }
        } else if (a == "--with-postgresql") {
            o.withPostgres = true;
        } else if (a == "--listen-all") {
            o.listenAll = true;
        } else if (a == "--connection") {
            if (!value(o.connectionFile))
                return false;
        } else if (a == "--prefix") {
            if (!value(o.prefix))
                return false;
            line.prefixGiven = true;
        } else if (a == "--root") {
            if (!value(o.root))
                return false;
            // As the programs installed there see their own place: absolute,
            // links resolved, no trailing '/'.
            char resolved[PATH_MAX];
            // realpath fails for a folder that does not exist yet; a relative name is then joined
            // to the current folder, "image" in /tmp becoming /tmp/image.
            if (::realpath(o.root.c_str(), resolved))
                o.root = resolved;
            else if (o.root[0] != '/' && ::getcwd(resolved, sizeof resolved))
                o.root = std::string(resolved) + "/" + o.root;
            while (o.root.size() > 1 && o.root.back() == '/')
                o.root.pop_back();
            // An empty root means the real system; MxUninst's main takes any other root as a run
            // that needs no pkexec.
            if (o.root == "/")
                o.root.clear();
        } else if (a == "--tools") {
            if (!value(line.tools))
                return false;
        } else if (a == "--yes") {
            line.yes = true;
        } else if (a == "--runtime") {
            line.runtime = true;
        } else if (a == "--purge") {
            o.purge = true;
        } else if (a == "--new-key") {
            o.newKey = true;
        } else {
            why = "unknown option " + a;
            return false;
        }
    }
    // Combinations are checked after the loop, so --new-key may come before --role server.
    if (line.runtime && (o.server || o.client || o.purge)) {
        why = "--runtime takes no role";
        return false;
    }
    if ((o.withPostgres || o.listenAll || o.newKey) && !o.server) {
        why = "--with-postgresql, --listen-all and --new-key belong to the server role";
        return false;
    }
    if (!o.prefix.empty() && o.prefix[0] != '/') {
        why = "--prefix needs an absolute folder";
        return false;
    }
    return true;
}

void UseToolFolder(CTools& tools, const std::string& folder)
{
    // Names() returns a copy, so SetPath can change the table during the loop.
    for (const std::string& name : tools.Names())
        tools.SetPath(name, folder + "/" + name);
}

std::string AdministratorName()
{
    // A set PKEXEC_UID decides alone: SUDO_USER is not tried even when that uid has no account.
    if (const char* uid = std::getenv("PKEXEC_UID"))
        return UserOf(static_cast<uid_t>(std::strtoul(uid, nullptr, 10)));
    if (const char* sudo = std::getenv("SUDO_USER"))
        return sudo;
    return UserOf(::getuid());
}

int RunAsRoot(CTools& tools, const std::string& program, const std::vector<std::string>& args)
{
    // Checked first so that a missing pkexec reaches the caller's output sink as a readable
    // message.
    if (::access(tools.PathOf("pkexec").c_str(), X_OK) != 0) {
        if (tools.output)
            tools.output(kNeedRoot);
        return -1;
    }
    std::vector<std::string> a = {program};
    a.insert(a.end(), args.begin(), args.end());
    return tools.Run("pkexec", a);
}

std::string ReportText(const CReport& r)
{
    // Groups lines by outcome, not in the order the steps ran; an empty report leaves just the
    // closing text.
    std::string t;
    for (const std::string& d : r.done)
        t += "完成：" + d + "\r\n";
    for (const std::string& k : r.kept)
        t += "保留：" + k + "\r\n";
    for (const std::string& f : r.failed)
        t += "失败：" + f + "\r\n";
    return t + r.closing;
}

}  // namespace setup
