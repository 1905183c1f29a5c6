// The registry of the module's windows: one runner per window kind, set by
// the window's own source file when the library loads.
#include "AssistantWindows.h"

#include "WindowRegistry.h"

#include "MxWinUser.h"

namespace {

using CRegistry = CWindowRegistry<AssistantWindow, CAssistantWindowCall>;
using CJumps = CWindowRegistry<AssistantWindow, CAssistantJumpCall>;

}  // namespace

void RegisterAssistantWindow(AssistantWindow window, AssistantWindowRunner runner) { CRegistry::Register(window, runner); }

AssistantWindowRunner FindAssistantWindow(AssistantWindow window) { return CRegistry::Find(window); }

int RunAssistantWindow(AssistantWindow window, const CAssistantWindowCall& call) { return CRegistry::Run(window, call); }

void RegisterAssistantJump(AssistantWindow window, AssistantJumpRunner runner) { CJumps::Register(window, runner); }

AssistantJumpRunner FindAssistantJump(AssistantWindow window) { return CJumps::Find(window); }

int RunAssistantJump(AssistantWindow window, const CAssistantJumpCall& call) { return CJumps::Run(window, call); }
