// CSellAreaDiffDlg, the batch area difference (批量修改面积差, template 3023):
// the houses of a project (or of all) on the left, the chosen ones on the
// right, one area difference written on every chosen row in one statement
// whose ids are bound as numbers.
#pragma once

#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "SellDialog.h"

class MX_API CSellAreaDiffDlg : public CSellDialog
{
public:
    enum { IDD = 3023,
           IDC_PROJ = 3035,
           IDC_LEFT = 10000,
           IDC_RIGHT = 10001,
           IDC_ALL_RIGHT = 10002,
           IDC_ALL_LEFT = 10003,
           IDC_ONE_LEFT = 10004,
           IDC_ONE_RIGHT = 10005,
           IDC_DIFF = 3055 };
    explicit CSellAreaDiffDlg(CWnd* pParent = nullptr);
    ~CSellAreaDiffDlg() override;

    CComboBox m_comboProj;
    CListBox m_left, m_right;

    void LoadHouses();
    // Moves every item, or the current one, from one list to the other.
    void Move(CListBox& from, CListBox& to, bool bAll);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void EnableMoves();
    CString m_strBefore;
};
