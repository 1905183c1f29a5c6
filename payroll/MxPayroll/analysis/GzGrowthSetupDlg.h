// The growth analysis setup (132 "工资增长分析": the wage total or one amount
// item, all departments or one) and its wage total definition (133: the
// items added and those subtracted, each list chosen with the item choice
// in mode 1 or 2). Both read the lists of the window that opened them,
// which holds them as GzWageTotalLists.
#pragma once

#include <vector>

#include "Controls.h"
#include "GzDialog.h"

enum : UINT {
    IDD_GZ_GROWTHSETUP = 132,
    IDD_GZ_GROWTHITEMS = 133,
    IDC_GZ_GROWTH_TOTAL = 1011,
    IDC_GZ_GROWTH_ANYITEM = 1012,
    IDC_GZ_GROWTH_ITEM = 1013,
    IDC_GZ_GROWTH_SET = 1014,
    IDC_GZ_GROWTH_ALLDEPTS = 1015,
    IDC_GZ_GROWTH_ANYDEPT = 1016,
    IDC_GZ_GROWTH_DEPT = 1017,
    IDC_GZ_GROWTH_ADDLIST = 2031,
    IDC_GZ_GROWTH_SUBLIST = 2030,
    IDC_GZ_GROWTH_SETADD = 1022,
    IDC_GZ_GROWTH_SETSUB = 1025,
};

// The wage total's lists a window keeps for the dialogs it opens.
struct GzWageTotalLists
{
    virtual ~GzWageTotalLists() = default;
    std::vector<CString> m_csaAddItems;
    std::vector<CString> m_csaSubItems;
};

class CGzGrowthSetupDlg : public CGzDialog, public GzWageTotalLists
{
public:
    explicit CGzGrowthSetupDlg(CWnd* pParent = nullptr);

    CString m_strDept;
    CString m_strItem;
    int m_nDeptMode = -1;  // 0 全部部门, 1 任选分析部门
    int m_nItemMode = -1;  // 0 工资总额, 1 任选工资项目

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void Refuse(LPCSTR lpszText, UINT nFocus);
};

class CGzGrowthItemsDlg : public CGzDialog, public GzWageTotalLists
{
public:
    explicit CGzGrowthItemsDlg(CWnd* pParent = nullptr);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    // Runs the item choice over one list in a mode; the list takes its answer.
    void ChooseInto(UINT nList, int nMode);
};

// The lists of the window that opened pWnd (its owner), or nullptr.
GzWageTotalLists* OpenerLists(CWnd* pWnd);
