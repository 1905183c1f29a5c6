// CSellDialog's modal run inside the sales module's resource scope, so that its own templates are
// found first.
#include "SellDialog.h"

#include "SellCommon.h"

INT_PTR CSellDialog::DoModal()
{
    sellm::CSellResourceScope scope;
    return CMxQueryDialog::DoModal();
}
