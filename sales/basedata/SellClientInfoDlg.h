// The clients of a project (客户信息, template 3003): a tree of projects
// beside a grid of the chosen project's clients, edited in the grid. A row
// is checked and saved when the cursor leaves it and before 增加 adds a new
// one (Return only ends the cell's edit; the window has no OK to close it): its code must have the set byte length (at every save) and be unique
// in the project, its name not empty. A client with a house or a sales line
// is used: its row is read-only and cannot be deleted.
#pragma once

#include <vector>

#include "ControlHost.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "MxGrid.h"
#include "Process.h"
#include "SellDialog.h"

class MX_API CSellClientInfoDlg : public CSellDialog, public CProcess
{
public:
    enum { IDD = 3003,
           IDC_TREE = 3001,
           IDC_GRID = 3009,
           IDC_LENGTH = 3004 };
    explicit CSellClientInfoDlg(CWnd* pParent = nullptr);
    ~CSellClientInfoDlg() override;

    CTreeCtrl m_tree;
    CMxGrid m_grid;
    CString m_strProjId;
    int m_nLength = 0;
    // The saved code of each saved row (rows after them are new).
    std::vector<CString> m_codes;
    LONG m_nCurrent = -1;

    void LoadClients();
    // Checks and saves a row; false (with the message) when it may not be left.
    bool SaveRow(LONG lRow);
    void OnAdd();
    void OnDelete();
    // 退出, and the close box: the row being typed is saved first; a row that
    // may not be saved keeps the window open (its message shown).
    void OnExit();
    void OnSelectCell(LONG lRow, LONG lCol);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;
    void OnCancel() override { OnExit(); }
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    bool Refuse(const char* pszText, LONG lRow, LONG lCol);
    void EditAt(LONG lRow, LONG lCol);
};
