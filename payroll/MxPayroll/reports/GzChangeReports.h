// The wage change summary (373 "工资变动汇总表", per department) and detail
// (375 "工资变动明细表", per person): the chosen items of a month beside the
// month before, in three modes (比较差额式: both months and the difference;
// 比较式: both months; 差额式: the difference). One implementation; what the
// two differ in is a row of GzChangeKind, the modes a table of the rows
// they show. The chosen item names are read from the owning wage table list
// at each build.
#pragma once

#include <vector>

#include "GzReportDlg.h"
#include "GzWageReportRules.h"
#include "NControls.h"

enum : UINT {
    IDD_GZ_CHANGESUM = 373,
    IDD_GZ_CHANGEDETAIL = 375,
    IDC_GZ_CHANGE_MODE = 1299,
};

// A value of one month, exact; has FALSE for an empty cell.
struct GzChangeValue
{
    BOOL has = FALSE;
    COleCurrency value;
    CString text;  // as the database gave it (the detail writes texts)
};

// One department or person of a change report: its name, its department
// in the two months (detail), and per item the two months and whether a
// difference is shown.
struct GzChangeGroup
{
    CString sName;
    CString sPrevDept, sCurDept;
    std::vector<GzChangeValue> prev, cur;
    std::vector<BOOL> diffShown;
};

struct GzChangeKind;

class CGzChangeReportDlg : public CGzReportDlg
{
public:
    CGzChangeReportDlg(const GzChangeKind& kind, CWnd* pParent);
    ~CGzChangeReportDlg() override;

    // The item names when no wage table list owns the window.
    std::vector<CString> m_names;
    CNComboBox m_cbMode;
    CString m_strMode;
    CWnd* m_pParentList = nullptr;
    LONG m_lGroups = 0;  // departments or persons of the last build

protected:
    // A change report opens without its month list (at the business month).
    BOOL OpensWithoutMonths() const override { return TRUE; }
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void BuildReport() override;

private:
    std::vector<CString> ChosenNames();
    BOOL Build(int nMode);
    const GzChangeKind& m_kind;
    BOOL m_bModesFilled = FALSE;
};

class CGzChangeSumDlg : public CGzChangeReportDlg
{
public:
    explicit CGzChangeSumDlg(CWnd* pParent = nullptr);
};

class CGzChangeDetailDlg : public CGzChangeReportDlg
{
public:
    explicit CGzChangeDetailDlg(CWnd* pParent = nullptr);
};
