#include "SellDialog.h"

#include "SellCommon.h"

INT_PTR CSellDialog::DoModal()
{
    sellm::CSellResourceScope scope;
    return CMxQueryDialog::DoModal();
}
