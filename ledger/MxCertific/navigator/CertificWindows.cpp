#include "CertificWindows.h"

#include <map>

#include "MxWinUser.h"

namespace {

std::map<CertificWindow, CertificWindowRunner>& Runners()
{
    static std::map<CertificWindow, CertificWindowRunner> runners;
    return runners;
}

}  // namespace

void RegisterCertificWindow(CertificWindow window, CertificWindowRunner runner) { Runners()[window] = runner; }

CertificWindowRunner FindCertificWindow(CertificWindow window)
{
    const auto it = Runners().find(window);
    return it == Runners().end() ? nullptr : it->second;
}

int RunCertificWindow(CertificWindow window, const CCertificWindowCall& call)
{
    CertificWindowRunner run = FindCertificWindow(window);
    return run != nullptr ? run(call) : IDCANCEL;
}
