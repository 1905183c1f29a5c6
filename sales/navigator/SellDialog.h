// CSellDialog, the query dialog that the sales module's windows are made
// of: run modal, it finds this module's templates first.
#pragma once

#include "MxDialog.h"

class MX_API CSellDialog : public CMxQueryDialog
{
public:
    CSellDialog(UINT nIDTemplate, CWnd* pParent) : CMxQueryDialog(nIDTemplate, pParent) {}

    INT_PTR DoModal() override;
};
