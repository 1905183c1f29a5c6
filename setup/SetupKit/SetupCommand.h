// What the installer's and the uninstaller's command lines share: reading
// the options, the administrator who started the run, running again as root
// through pkexec, and the report as text.
#pragma once

#include <string>
#include <vector>

#include "SetupKit.h"

namespace setup {

// The arguments after the program name. Options: --role server|client
// (again, or "server,client", for both), --with-postgresql, --listen-all,
// --connection FILE, --prefix DIR, --root DIR (made absolute, links
// resolved), --new-key (the server role: a new access key in place of the
// one kept from an earlier installation), --yes, --purge, --tools DIR
// (every outside tool is DIR/<name>: a trial run with stand-ins), and
// --runtime (the medium's runtime step, with no role).
// False with why on an unknown option or a missing value.
struct CCommandLine
{
    COptions options;
    bool yes = false;
    bool prefixGiven = false;
    bool runtime = false;
    std::string tools;
    std::vector<std::string> args;  // as given, to hand on to pkexec
};
bool ParseCommandLine(int argc, char** argv, CCommandLine& line, std::string& why);

// Points every tool of the table at folder/<name>.
void UseToolFolder(CTools& tools, const std::string& folder);

// The administrator who started the run: the user pkexec or sudo ran it for,
// else the user running it.
std::string AdministratorName();

// "请以 root 身份运行本安装程序！"
extern const char* const kNeedRoot;

// Runs program with args again as root through pkexec (its output going to
// the tools' output sink): the exit status, or -1 with kNeedRoot said when
// there is no pkexec.
int RunAsRoot(CTools& tools, const std::string& program, const std::vector<std::string>& args);

// The report as lines for people: what was done, kept and what failed.
std::string ReportText(const CReport& report);

}  // namespace setup
