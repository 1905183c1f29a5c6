// The formula dialog, the function wizard and the formula list.
#include "FormulaDlgs.h"

#include "ArgFunctionDlgs.h"
#include "Controls.h"
#include "DC.h"
#include "FormulaText.h"
#include "FunctionTable.h"
#include "LedgerFunctionDlgs.h"
#include "MxFormat.h"
#include "MxMessageBox.h"
#include "ReportDialogsInt.h"
#include "SheetValue.h"

// Lets the user type a cell's formula or assemble it from functions, and lists existing formulas.
// CFormulaDlg opens CFunctionWizardDlg, which opens the argument dialog its selected table row
// asks for; the finished text comes back through m_strFunction at each level and is appended to
// m_strFormula. The wizard's result has three meanings: IDOK with text adds it, IDOK without text
// returns to the formula, and IDCANCEL closes the formula dialog as well.
CFormulaDlg::CFormulaDlg(CWnd* pParent) : CDialog(IDD, pParent) { reportdlg::EnsureTemplates(); }

void CFormulaDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1004, m_strCell);
    DDX_Text(pDX, 1000, m_strFormula);
}

void CFormulaDlg::OnOK()
{
    UpdateData(TRUE);
    // Only an empty formula is refused here; the syntax is not examined.
    if (m_strFormula.IsEmpty()) {
        AfxMessageBox("公式不能为空！", MB_ICONERROR);
        return;
    }
    EndDialog(IDOK);
}

BOOL CFormulaDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == 1030 && HIWORD(wParam) == BN_CLICKED) {
        OnFunctionWizard();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CFormulaDlg::OnFunctionWizard()
{
    // Fetches what is already typed, so that the UpdateData(FALSE) at the end does not overwrite
    // it with an older value.
    UpdateData(TRUE);
    CFunctionWizardDlg wizard;
    if (wizard.DoModal() != IDOK) {
        // Cancelling the wizard leaves the cell as it was.
        EndDialog(IDCANCEL);
        return;
    }
    // Empty text with IDOK is the wizard's 上一步: the dialog stays open, unchanged.
    if (wizard.m_strFunction.IsEmpty())
        return;
    // Functions are joined as a sum: "A1" followed by "SIN(B2)" becomes "A1+SIN(B2)".
    if (!m_strFormula.IsEmpty())
        m_strFormula += "+";
    m_strFormula += wizard.m_strFunction;
    GotoDlgCtrl(GetDlgItem(IDOK));
    UpdateData(FALSE);
}

namespace {

const CFunctionCategory& Category(int n)
{
    int count = 0;
    const CFunctionCategory* c = FunctionCategories(count);
    // An index out of range, such as the -1 of a list without selection, falls back to the first
    // category.
    return c[n >= 0 && n < count ? n : 0];
}

}  // namespace

BEGIN_MESSAGE_MAP(CFunctionWizardDlg, CDialog)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// The short description is drawn in blue.
HBRUSH CFunctionWizardDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The base class goes first: it supplies the brush to return, and the blue set afterwards is
    // not overridden by its colours.
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd && pWnd->GetDlgCtrlID() == 1050)
        pDC->SetTextColor(RGB(0, 0, 255));
    return brush;
}

CFunctionWizardDlg::CFunctionWizardDlg(CWnd* pParent) : CDialog(IDD, pParent) { reportdlg::EnsureTemplates(); }

void CFunctionWizardDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1050, m_strDescription);
}

BOOL CFunctionWizardDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* list = static_cast<CListBox*>(GetDlgItem(1002));
    int count = 0;
    const CFunctionCategory* c = FunctionCategories(count);
    for (int i = 0; i < count; ++i)
        list->AddString(c[i].pszName);
    // SetCurSel sends no LBN_SELCHANGE, so the function list has to be filled explicitly below.
    list->SetCurSel(0);
    m_nCategory = 0;
    FillCategory();
    return TRUE;
}

void CFunctionWizardDlg::FillCategory()
{
    UpdateData(TRUE);
    const CFunctionCategory& c = Category(m_nCategory);
    auto* names = static_cast<CListBox*>(GetDlgItem(1003));
    names->ResetContent();
    for (int i = 0; i < c.nRows; ++i)
        names->AddString(c.pRows[i].pszName);
    names->SetCurSel(0);
    // Row 0 is read without a check, so every category needs at least one row. It also decides the
    // button caption for the whole category; OnFunctionSelected changes only the description.
    m_strDescription = c.pRows[0].pszShort;
    // The date functions take no arguments: the wizard finishes at once.
    SetDlgItemText(1029, c.pRows[0].dialog == EArgDialog::None ? "完成" : "下一步");
    UpdateData(FALSE);
}

void CFunctionWizardDlg::OnFunctionSelected()
{
    const int sel = static_cast<CListBox*>(GetDlgItem(1003))->GetCurSel();
    const CFunctionCategory& c = Category(m_nCategory);
    if (sel < 0 || sel >= c.nRows)
        return;
    m_strDescription = c.pRows[sel].pszShort;
    UpdateData(FALSE);
}

namespace {

// Runs the argument dialog of a row: IDOK with the text, or the dialog's
// 上一步 (back) or 取消.
template <class Dlg>
int RunArgs(Dlg& dlg, CString& text, bool& back)
{
    const INT_PTR rc = dlg.DoModal();
    // Read after DoModal, since the flag is set while the dialog runs. The text is left untouched
    // unless the dialog ended with IDOK.
    back = dlg.m_bBack != FALSE;
    if (rc == IDOK)
        text = dlg.m_strFunction;
    return static_cast<int>(rc);
}

}  // namespace

void CFunctionWizardDlg::OnNext()
{
    const int sel = static_cast<CListBox*>(GetDlgItem(1003))->GetCurSel();
    const CFunctionCategory& c = Category(m_nCategory);
    if (sel < 0 || sel >= c.nRows)
        return;
    const CFunctionRow& row = c.pRows[sel];
    CString text;
    bool back = false;
    int rc = IDCANCEL;
    // The row's dialog kind selects the class. Those serving several functions through one
    // template need their texts set before RunArgs; the math dialog finds everything from the
    // name.
    switch (row.dialog) {
    case EArgDialog::None:
        m_strFunction = CString(row.pszName) + "()";
        EndDialog(IDOK);
        return;
    case EArgDialog::Account: {
        CAccountFunctionDlg d;
        d.m_strName = row.pszName, d.m_strFormat = row.pszFormat, d.m_strLong = row.pszLong;
        rc = RunArgs(d, text, back);
        break;
    }
    case EArgDialog::CashFlow: {
        CCashFlowFunctionDlg d;
        d.m_strName = row.pszName, d.m_strFormat = row.pszFormat, d.m_strLong = row.pszLong;
        rc = RunArgs(d, text, back);
        break;
    }
    case EArgDialog::Math: {
        CMathFunctionDlg d(row.pszName);
        rc = RunArgs(d, text, back);
        break;
    }
    case EArgDialog::Round: {
        CRoundFunctionDlg d;
        rc = RunArgs(d, text, back);
        break;
    }
    case EArgDialog::Stat: {
        CStatFunctionDlg d;
        d.m_strName = row.pszName, d.m_strFormat = row.pszFormat, d.m_strLong = row.pszLong;
        rc = RunArgs(d, text, back);
        break;
    }
    }
    // After 上一步 neither branch applies, so the wizard stays open with its selection kept.
    if (rc == IDOK) {
        m_strFunction = text;
        EndDialog(IDOK);
    } else if (!back) {
        EndDialog(IDCANCEL);
    }
}

BOOL CFunctionWizardDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == 1002 && code == LBN_SELCHANGE) {
        m_nCategory = static_cast<CListBox*>(GetDlgItem(1002))->GetCurSel();
        FillCategory();
        return TRUE;
    }
    if (id == 1003 && code == LBN_SELCHANGE) {
        OnFunctionSelected();
        return TRUE;
    }
    // A double click on a function does the same as the next button.
    if ((id == 1003 && code == LBN_DBLCLK) || (id == 1029 && code == BN_CLICKED)) {
        OnNext();
        return TRUE;
    }
    if (id == 1028 && code == BN_CLICKED) {
        // Ending with IDOK and no text brings the user back to the formula; IDCANCEL would close
        // that dialog too.
        m_strFunction.Empty();
        EndDialog(IDOK);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

CFormulaListDlg::CFormulaListDlg(CWnd* pParent) : CDialog(IDD, pParent) { reportdlg::EnsureTemplates(); }

BOOL CFormulaListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* list = static_cast<CListBox*>(GetDlgItem(1002));
    list->ResetContent();
    // A missing list is treated like an empty one, and a single line says there are no formulas.
    if (!m_pFormulaList || m_pFormulaList->empty()) {
        list->AddString("没有单元公式");
        return TRUE;
    }
    for (const FormulaEntry& e : *m_pFormulaList) {
        const std::string ref = SheetCellRef(e.nRow, e.nCol);
        // Formulas are stored encoded and decoded only for display. %5s right-aligns the
        // reference, so "A1" gets three leading spaces; a longer one is not cut.
        list->AddString(mx::Format("%5s = %s", ref.c_str(), DecodeFormulaText(e.strFormula).GetString()).c_str());
    }
    return TRUE;
}
