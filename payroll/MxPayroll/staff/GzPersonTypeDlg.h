// The person types of the open wage set: the dialog "人员类别" (378) lists
// them; add takes the typed name (blanks around it count for nothing),
// delete refuses "无类别" and a type in use by a person or by a data row of
// any month; print previews a hidden one-column grid of the types.
#pragma once

#include "Controls.h"
#include "GzDialog.h"
#include "MxGrid.h"

enum : UINT {
    IDD_GZ_PERSONTYPE = 378,
    IDC_GZ_TYPE_EDIT = 1305,
    IDC_GZ_TYPE_LIST = 1306,
    IDC_GZ_TYPE_DELETE = 1008,
    IDC_GZ_TYPE_PRINT = 1304,
    IDC_GZ_TYPE_REFRESH = 1135,
    IDC_GZ_TYPE_GRID = 1017,
};

class CGzPersonTypeDlg : public CGzDialog
{
public:
    explicit CGzPersonTypeDlg(CWnd* pParent = nullptr);

    BOOL PrepareGrid() override;
    void OnAdd();
    void OnDelete();

    CListBox m_list;
    CMxGrid m_print;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override { OnAdd(); }
};
