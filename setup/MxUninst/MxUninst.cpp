// MxUninst: removes an installation. The installation folder is the parent
// of the folder that holds this program (see UninstFlow.h for the run).
#include <unistd.h>

#include <cstdio>
#include <string>

#include "MxPath.h"
#include "UiApp.h"
#include "UninstFlow.h"

int main(int argc, char** argv)
{
    setup::CCommandLine line;
    std::string why;
    if (!setup::ParseCommandLine(argc, argv, line, why) || line.options.server || line.options.client) {
        std::fprintf(stderr, "MxUninst: %s\nusage: MxUninst [--yes] [--purge] [--root DIR]\n", why.c_str());
        return 2;
    }
    setup::COptions& o = line.options;
    if (!line.prefixGiven) {
        o.prefix = mx::OsPath(mx::InstallFolder().GetString());
        // A trial installation under another root names its paths without it.
        if (!o.root.empty() && o.prefix.compare(0, o.root.size() + 1, o.root + "/") == 0)
            o.prefix.erase(0, o.root.size());
    }
    setup::CTools tools;
    if (!line.tools.empty())
        setup::UseToolFolder(tools, line.tools);
    const bool window = !line.yes && mx::ui::HasDisplay();
    if (window)
        mx::ui::InitApplication(&argc, argv);
    return UninstallRun(line, tools, window, ::geteuid() == 0 || !o.root.empty(),
                        mx::OsPath(mx::ExecutablePath().GetString()));
}
