// Runs the entry window after the right check, and gives the desktop's
// voucher command (which looks the module's navigator up by name) the entry
// window until the module's own navigator takes that name.
#include "CertificEntry.h"

#include "CertificMakeoddDlg.h"
#include "CheckAuth.h"

INT_PTR RunCertificEntry(CWnd* pParent)
{
    if (!CCheckAuth(48, 1, nullptr))
        return IDCANCEL;
    CCertificMakeoddDlg dlg(pParent);
    return dlg.DoModal();
}

MX_EXTERN_C INT_PTR MxRunCertificNavigator() { return RunCertificEntry(nullptr); }
