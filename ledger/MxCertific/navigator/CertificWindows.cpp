// The voucher navigator's window registry: runners registered by the windows' own files, found and run
// by the navigator's command table.
#include "CertificWindows.h"

#include "WindowRegistry.h"

#include "MxWinUser.h"

namespace {

using CRegistry = CWindowRegistry<CertificWindow, CCertificWindowCall>;

}  // namespace

void RegisterCertificWindow(CertificWindow window, CertificWindowRunner runner) { CRegistry::Register(window, runner); }

CertificWindowRunner FindCertificWindow(CertificWindow window) { return CRegistry::Find(window); }

int RunCertificWindow(CertificWindow window, const CCertificWindowCall& call) { return CRegistry::Run(window, call); }
