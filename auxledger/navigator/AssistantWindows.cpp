// The registry of the module's windows: one runner per window kind, set by
// the window's own source file when the library loads.
#include "AssistantWindows.h"

#include <map>

#include "MxWinUser.h"

namespace {

std::map<AssistantWindow, AssistantWindowRunner>& Runners()
{
    static std::map<AssistantWindow, AssistantWindowRunner> runners;
    return runners;
}

}  // namespace

void RegisterAssistantWindow(AssistantWindow window, AssistantWindowRunner runner) { Runners()[window] = runner; }

AssistantWindowRunner FindAssistantWindow(AssistantWindow window)
{
    const auto it = Runners().find(window);
    return it == Runners().end() ? nullptr : it->second;
}

int RunAssistantWindow(AssistantWindow window, const CAssistantWindowCall& call)
{
    AssistantWindowRunner run = FindAssistantWindow(window);
    return run != nullptr ? run(call) : IDCANCEL;
}
