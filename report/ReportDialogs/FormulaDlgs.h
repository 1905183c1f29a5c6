// The cell formula dialog ("定义公式"), the function wizard ("函数向导")
// and the formula list ("公式列表").
#pragma once

#include <vector>

#include "CString.h"
#include "Dialog.h"

class CFormulaDlg : public CDialog
{
public:
    enum { IDD = 151 };
    explicit CFormulaDlg(CWnd* pParent = nullptr);

    CString m_strCell;     // the edited cell's reference, "A1"
    CString m_strFormula;  // display form, without "="

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnFunctionWizard();
};

class CFunctionWizardDlg : public CDialog
{
public:
    enum { IDD = 135 };
    explicit CFunctionWizardDlg(CWnd* pParent = nullptr);

    CString m_strDescription;
    CString m_strFunction;  // the text built, empty at start

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillCategory();
    void OnFunctionSelected();
    void OnNext();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    int m_nCategory = 0;
};

// One cell's formula of the view's list: row and column from 1, the text in
// storage form.
struct FormulaEntry
{
    int nRow = 0, nCol = 0;
    CString strFormula;
};

class CFormulaListDlg : public CDialog
{
public:
    enum { IDD = 205 };
    explicit CFormulaListDlg(CWnd* pParent = nullptr);

    const std::vector<FormulaEntry>* m_pFormulaList = nullptr;  // the view's; only read

protected:
    BOOL OnInitDialog() override;
};
