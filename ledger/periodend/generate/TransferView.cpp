// The transfer voucher view behind the builders' hook: the voucher module's
// CTTransferCertificDlg, run modally on the built lists.
#include "TransferBuild.h"
#include "TransferCertificDlg.h"

namespace {

const bool g_installed = [] {
    mx::termdeal::SetTransferViewRunner([](CPtrList& main, CPtrList& sub) {
        CTTransferCertificDlg dlg(&main, &sub, nullptr);
        dlg.DoModal();
        return dlg.Saved();
    });
    return true;
}();

}  // namespace
