// The cashier navigator's window registry: runners registered by the windows' own files, found and run
// by the navigator's command table.
#include "CashierWindows.h"

#include "WindowRegistry.h"

#include "MxLibrary.h"
#include "MxResource.h"

namespace {

using CRegistry = CWindowRegistry<CashierWindow, CCashierWindowCall>;

}  // namespace

void RegisterCashierWindow(CashierWindow window, CashierWindowRunner runner) { CRegistry::Register(window, runner); }

CashierWindowRunner FindCashierWindow(CashierWindow window) { return CRegistry::Find(window); }

int RunCashierWindow(CashierWindow window, const CCashierWindowCall& call) { return CRegistry::Run(window, call); }

CCashierResources::CCashierResources() : CResourceScope(MX_THIS_MODULE()) {}
