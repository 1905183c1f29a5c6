// The additional condition CGzExtraCondDlg (dialog 394 "选定附加条件"),
// which the wage table list runs before a conditional report: the condition
// builder as its child; on IDOK the condition text (a blank and the
// bracketed terms, or empty for no condition) and the rows as the user sees
// them, which the report paints after "条件:".
#pragma once

#include "GzConditionDlg.h"
#include "GzDialog.h"

enum : UINT {
    IDD_GZ_EXTRACOND = 394,
};

class CGzExtraCondDlg : public CGzDialog
{
    DECLARE_DYNAMIC(CGzExtraCondDlg)
public:
    explicit CGzExtraCondDlg(CWnd* pParent = nullptr);
    ~CGzExtraCondDlg() override;

    CString m_strCondition;    // after IDOK
    CString m_strDescription;  // after IDOK
    CGzConditionDlg* m_pCondition;

protected:
    BOOL OnInitDialog() override;
    // A typed value the builder refuses keeps the dialog open.
    void OnOK() override;
};
