// The registry of the period-end windows.
#include "TermDealWindows.h"

#include <map>

#include "MxWinUser.h"

namespace {

std::map<TermDealWindow, TermDealWindowRunner>& Runners()
{
    // A function-local static is built on first use, so registrars running during static
    // initialization in other source files find a constructed map whatever their order.
    static std::map<TermDealWindow, TermDealWindowRunner> runners;
    return runners;
}

}  // namespace

// Registering a window again replaces its earlier runner.
void RegisterTermDealWindow(TermDealWindow window, TermDealWindowRunner runner) { Runners()[window] = runner; }

TermDealWindowRunner FindTermDealWindow(TermDealWindow window)
{
    auto it = Runners().find(window);
    return it == Runners().end() ? nullptr : it->second;
}

int RunTermDealWindow(TermDealWindow window)
{
    TermDealWindowRunner run = FindTermDealWindow(window);
    return run ? run() : IDCANCEL;
}
