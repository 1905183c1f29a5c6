// The dialog "人员定位" (288): a person picked by department and name, or the
// first person of the month data of a department (and the leaves below it)
// and a person type; the owner window is asked to show the person with
// message 1144 (lParam 3), which answers 0 when it did and -1 when it does
// not show that person ("没有符合条件的人员！", the dialog stays open).
#pragma once

#include "Controls.h"
#include "GzDialog.h"

enum : UINT {
    IDD_GZ_LOCATE = 288,
    IDC_GZ_LOCATE_BYPERSON = 1209,
    IDC_GZ_LOCATE_BYDEPT = 1210,
    IDC_GZ_LOCATE_UPPERLABEL = 1207,
    IDC_GZ_LOCATE_DEPTS = 1208,
    IDC_GZ_LOCATE_LOWERLABEL = 1212,
    IDC_GZ_LOCATE_LOWER = 1213,
};

class CGzLocatePersonDlg : public CGzDialog
{
public:
    explicit CGzLocatePersonDlg(CWnd* pParent = nullptr);

    void ByPerson();
    void ByDept();
    void FillPersons();

    CComboBox m_depts, m_lower;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    // The owner's answer to the person; -1 when none answers.
    LRESULT Ask(LONG lPersonId);
};
