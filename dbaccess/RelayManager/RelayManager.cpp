// RelayManager: the gateway manager, a window program that sits in the
// notification area and starts, stops and configures this installation's
// RelayServer. It ends with 3839 when the service is missing after it was
// installed again.
#include "RelayManagerDlg.h"
#include "UiApp.h"

int main(int argc, char** argv)
{
    mx::ui::InitApplication(&argc, argv);
    RelayManagerRegisterResources();
    CRelayManagerDlg dlg;
    const INT_PTR end = dlg.DoModal();
    return end == CRelayManagerDlg::END_SERVICE_MISSING ? CRelayManagerDlg::END_SERVICE_MISSING : 0;
}
