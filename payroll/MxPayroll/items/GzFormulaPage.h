// The formula page of the wage settings window (dialog 243 "公式设置"): the
// formula rows in calculation order, each edited as one free formula or,
// for a single IF call, as condition, then-part and else-part, with a
// keypad and the lists of names and of their values inserting into the
// edit that had the focus last; stored through GzFormulaOps after a test
// evaluation, the lists filled again from the tables after each change.
#pragma once

#include "ControlHost.h"
#include "Controls.h"
#include "GzDialog.h"
#include "GzFormula.h"
#include "GzInsertEdit.h"
#include "MxGrid.h"

enum : UINT {
    IDD_GZ_FORMULA = 243,
    IDC_GZ_FML_ROWS = 1155,
    IDC_GZ_FML_UP = 1008,
    IDC_GZ_FML_DOWN = 1127,
    IDC_GZ_FML_ADD = 1010,
    IDC_GZ_FML_DELETE = 1128,
    IDC_GZ_FML_GROUP = 1130,
    IDC_GZ_FML_FREE = 1162,
    IDC_GZ_FML_IF = 1123,
    IDC_GZ_FML_THEN = 1156,
    IDC_GZ_FML_ELSE = 1157,
    IDC_GZ_FML_STORE = 1129,
    IDC_GZ_FML_SET = 1134,
    IDC_GZ_FML_MODE = 1147,
    IDC_GZ_FML_NAMES = 1174,
    IDC_GZ_FML_VALUES = 1175,
};

class CGzFormulaDlg : public CGzDialog, public CGzFormulaBase
{
public:
    explicit CGzFormulaDlg(CWnd* pParent = nullptr);

    BOOL PrepareGrid() override;  // the formula rows
    BOOL FillNames();
    void SetMode(bool bIfMode);

    void OnSelectRow(LONG nRow, LONG nCol);
    void OnDblClickRow(LONG nFlags, LONG nRow, LONG nCol);
    void OnRowEdited(LONG nRow, LONG nCol, LPCSTR lpszText);
    void OnSelectName(LONG nRow, LONG nCol);
    void OnClickName(LONG nRow, LONG nCol);
    void OnClickValue(LONG nRow, LONG nCol);
    void OnStore();
    void OnAdd();
    void OnDelete();
    void OnMove(bool bUp);
    void OnKey(UINT nID);

    CMxGrid m_rows, m_names, m_values;
    CGzInsertEdit m_free, m_if, m_then, m_else;
    bool m_bIfMode = false;
    bool m_bSecondSet = false;
    LONG m_nPending = -1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Insert(const CString& text, bool bConditionOnly);
    DECLARE_EVENTSINK_MAP()
};
