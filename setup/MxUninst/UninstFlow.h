// The uninstaller's run: with a window it asks first ("确定要卸载本系统吗？",
// and once more for --purge) and shows what it removed in a message box;
// on the command line --yes stands for the answer and the report is printed.
// When not root the work runs again as root through pkexec.
#pragma once

#include <string>

#include "SetupCommand.h"

// The exit status: 0 done (or declined), 1 something could not be removed,
// 2 no --yes without a window. self is the program to run through pkexec.
int UninstallRun(setup::CCommandLine& line, setup::CTools& tools, bool window, bool asRoot, const std::string& self);
