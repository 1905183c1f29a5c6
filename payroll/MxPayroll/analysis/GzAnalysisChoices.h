// What the analysis choice window collects from the setup dialogs and the
// analysis windows read from it, their owner: the departments, the items
// (names and their numeric ids), the period and the wage total's lists.
#pragma once

#include <vector>

#include "GzGrowthSetupDlg.h"

struct GzAnalysisChoices : GzWageTotalLists
{
    std::vector<CString> m_csaDepts;
    BOOL m_bAllDepts = FALSE;
    BOOL m_bSubDepts = FALSE;
    std::vector<CString> m_csaItems;
    std::vector<LONG> m_arItemIds;  // of m_csaItems, in their order
    CString m_strSelect;            // an item name, for the analyses of one item
    CString m_strDept;              // one department, for the analyses of one
    int m_nFromMonth = 0;
    int m_nToMonth = 0;
};

// The choices of the window that opened pWnd, or nullptr.
GzAnalysisChoices* OpenerChoices(CWnd* pWnd);
