#include "CashierWindows.h"

#include <map>

#include "MxLibrary.h"
#include "MxResource.h"

namespace {

std::map<CashierWindow, CashierWindowRunner>& Runners()
{
    static std::map<CashierWindow, CashierWindowRunner> runners;
    return runners;
}

}  // namespace

void RegisterCashierWindow(CashierWindow window, CashierWindowRunner runner) { Runners()[window] = runner; }

CashierWindowRunner FindCashierWindow(CashierWindow window)
{
    const auto it = Runners().find(window);
    return it == Runners().end() ? nullptr : it->second;
}

int RunCashierWindow(CashierWindow window, const CCashierWindowCall& call)
{
    CashierWindowRunner run = FindCashierWindow(window);
    return run != nullptr ? run(call) : IDCANCEL;
}

CCashierResources::CCashierResources() : m_hOld(AfxGetResourceHandle()) { AfxSetResourceHandle(MX_THIS_MODULE()); }
CCashierResources::~CCashierResources() { AfxSetResourceHandle(m_hOld); }
