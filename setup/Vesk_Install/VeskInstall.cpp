// Vesk_Install: the install medium's program. Without arguments it shows the
// wizard; with them it is the kit's command line for machines without a
// display (see ParseCommandLine). The medium folder is the parent of the
// folder that holds this program; the program tree is its payload/.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "InstallWizardDlg.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxOs.h"
#include "MxPath.h"
#include "SetupCommand.h"
#include "UiApp.h"

namespace {

// Messages are held in the program's encoding and converted to UTF-8 for the terminal, one line
// per call.
void Print(const std::string& text) { std::printf("%s\n", mx::ToUtf8(text).c_str()); }

// Exit status: 0 when installed or declined, 1 when parts failed, 3 for a refused system, 4 for
// missing runtime packages; main uses 2 for wrong usage. When restarted as root, the status of
// that run is returned.
int CommandLine(setup::CCommandLine& line, const std::string& medium)
{
    setup::COptions& o = line.options;
    setup::CTools tools;
    if (!line.tools.empty())
        setup::UseToolFolder(tools, line.tools);
    tools.output = Print;
    // Restarts this program as root with the same arguments, before any check or question, so
    // these happen once, in the restarted run. A trial with --root goes on as the ordinary user.
    if (::geteuid() != 0 && o.root.empty())
        return setup::RunAsRoot(tools, mx::OsPath(mx::ExecutablePath().GetString()), line.args);
    o.payload = medium + "/payload";
    o.admin = setup::AdministratorName();
    o.product = GetProductKey().GetString();
    o.productName = MxGetVerName().GetString();
    // A trial into another root records ownership without applying it.
    o.applyOwnership = ::geteuid() == 0 && o.root.empty();

    std::string osRelease;
    // With --root /tmp/t this reads /tmp/t/etc/os-release; without it, the running system's file.
    const bool found = mx::ReadWholeFile(o.root + "/etc/os-release", osRelease);
    const setup::CCheck system = setup::CheckSystem(osRelease, found);
    if (!system.accepted) {
        Print(system.messages);
        return 3;
    }
    const std::vector<std::string> missing =
        setup::MissingPackages(tools, setup::ReadPackageList(o.payload + "/resources/setup/runtime-packages.txt"));
    if (!missing.empty()) {
        Print(setup::MissingPackagesText(missing));
        return 4;
    }
    if (!line.yes) {
        std::printf("%s", mx::ToUtf8("是否开始安装？[y/N] ").c_str());
        std::fflush(stdout);
        std::string answer;
        // End of input counts as a no, so an unattended run without --yes installs nothing.
        if (!std::getline(std::cin, answer) || (answer != "y" && answer != "Y"))
            return 0;
    }
    setup::CKit kit(o, tools);
    kit.say = Print;
    const setup::CReport r = kit.Install();
    Print(r.Ok() ? "安装完成。" : "安装没有完成：");
    for (const std::string& f : r.failed)
        Print("失败：" + f);
    Print(r.closing);
    return r.Ok() ? 0 : 1;
}

// The runtime step (Prereq/Setup): the missing packages of the payload's
// list installed with apt-get, as root.
int RuntimeStep(const setup::CCommandLine& line, const std::string& medium)
{
    setup::CTools tools;
    if (!line.tools.empty())
        setup::UseToolFolder(tools, line.tools);
    tools.output = Print;
    // Here a tool folder, not another root, is what allows a run without root.
    if (::geteuid() != 0 && line.tools.empty())
        return setup::RunAsRoot(tools, mx::OsPath(mx::ExecutablePath().GetString()), line.args);
    return setup::InstallRuntime(tools, medium + "/payload/resources/setup/runtime-packages.txt", Print);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string medium = mx::OsPath(mx::InstallFolder().GetString());
    if (argc > 1) {
        setup::CCommandLine line;
        std::string why;
        const bool parsed = setup::ParseCommandLine(argc, argv, line, why);
        if (parsed && line.runtime)
            return RuntimeStep(line, medium);
        // The runtime step needs no role and has been handled above. When parsing succeeded
        // without giving a reason, the usage text names the role as what is needed.
        if (!parsed || line.options.purge || !(line.options.server || line.options.client)) {
            std::fprintf(stderr,
                         "Vesk_Install: %s\nusage: Vesk_Install --role server|client [--with-postgresql] "
                         "[--listen-all] [--new-key] [--connection FILE.lok] [--prefix DIR] [--root DIR] [--yes]\n"
                         "       Vesk_Install --runtime\n",
                         why.empty() ? "a role is needed" : why.c_str());
            return 2;
        }
        return CommandLine(line, medium);
    }
    // Reached only without arguments, so the command line never initialises the UI and needs no
    // display.
    mx::ui::InitApplication(&argc, argv);
    InstallWizardRegisterResources();
    CWizardPlaces places;
    places.medium = medium;
    places.asRoot = ::geteuid() == 0;
    // Declared before the dialog, which keeps a reference to it, so it is destroyed after the
    // dialog.
    setup::CTools tools;
    CInstallWizardDlg dlg(places, tools);
    dlg.DoModal();
    return 0;
}
