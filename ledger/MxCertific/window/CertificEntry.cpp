// Runs the entry window after the right check.
#include "CertificEntry.h"

#include "CertificMakeoddDlg.h"
#include "CheckAuth.h"

INT_PTR RunCertificEntry(CWnd* pParent)
{
    if (!CCheckAuth(ERight::VoucherEntry, 1, nullptr))
        return IDCANCEL;
    CCertificMakeoddDlg dlg(pParent);
    return dlg.DoModal();
}
