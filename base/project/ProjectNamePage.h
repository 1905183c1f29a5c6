// The first step of the project class wizard: the new class's name, refused
// when empty, longer than the record holds or already used by a class.
#pragma once

#include "MxPropertySheet.h"

class MX_API CProjectSetupPage1 : public CMxPropertyPage
{
public:
    enum { IDD = 2001 };
    CProjectSetupPage1();

    CString m_strName;

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
