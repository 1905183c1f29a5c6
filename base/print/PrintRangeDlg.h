// The range question the person directory asks before printing: all
// departments or the current one.
#pragma once

#include "MxDialog.h"

class MX_API CPrintRangeDlg : public CMxQueryDialog
{
public:
    enum { IDD = 965 };
    explicit CPrintRangeDlg(CWnd* pParent = nullptr);

    int m_nRange = 0;  // 0 all departments, 1 the current department

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
