// The formula wizard CFormulaWizardSheet (公式向导): page 1 (template 1016)
// chooses one of the twelve functions of a family, page 2 (template 1017)
// its arguments; terms chain with + - * / and Finish builds the text in the
// ledger formula language of base/formula. The text building is apart from
// the pages.
#pragma once

#include <vector>

#include "CString.h"
#include "Controls.h"
#include "MxExport.h"
#include "MxPropertySheet.h"

namespace mx::termdeal {

// One chosen term.
struct CFormulaTerm
{
    int nIndex = 0;       // the function's row, 0 to 11
    CString strFunction;  // the family's function name of that row ("FS()")
    CString strCode;      // the account code, or a constant's text
    CString strPeriod;    // "月", "年" or ""
    CString strDept;      // a department name, may be empty
    CString strDirect;    // "借", "贷" or ""
    CString strOperator;  // "+", "-", "*", "/"; "" for the last term
};

// The period and direction a function row implies.
MX_API const char* FormulaPeriod(int nIndex);
MX_API const char* FormulaDirection(int nIndex);
// A term of the family for the row, with its implied period and direction.
MX_API CFormulaTerm MakeFormulaTerm(int nFamily, int nIndex, const CString& strCode, const CString& strDept,
                                    const CString& strOperator = "");
// The formula text of the terms: each call its function head, the quoted
// arguments separated by commas and ")" then its operator; no blanks.
MX_API CString BuildFormulaText(const std::vector<CFormulaTerm>& terms);

}  // namespace mx::termdeal

class CFormulaWizardSheet;

class MX_API CFormulaWizardPage1 : public CMxPropertyPage
{
public:
    enum { IDD = 1016 };
    enum : UINT { IDC_NAMES = 8140,
                  IDC_FUNCTIONS = 8132 };
    explicit CFormulaWizardPage1(CFormulaWizardSheet* pSheet);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    void OnSelChangeNames();
    void OnSelChangeFunctions();
    void OnDblClkList();
    // Chooses row n in both lists.
    void Choose(int n);

    CFormulaWizardSheet* m_pSheet;
    CListBox m_lbNames, m_lbFunctions;
    int m_nIndex = 0;
    DECLARE_MESSAGE_MAP()
};

class MX_API CFormulaWizardPage2 : public CMxPropertyPage
{
public:
    enum { IDD = 1017 };
    enum : UINT { IDC_ACCOUNT = 8168,
                  IDC_ACCOUNT_LABEL = 8023,
                  IDC_PICK_ACCOUNT = 2008,
                  IDC_PERIOD = 10337,
                  IDC_PERIOD_LABEL = 1010,
                  IDC_DIRECT = 10334,
                  IDC_DIRECT_LABEL = 1001,
                  IDC_DEPT = 8056,
                  IDC_DEPT_LABEL = 8070,
                  IDC_PICK_DEPT = 2006,
                  IDC_CONTINUE = 1012,
                  IDC_PLUS = 8141,
                  IDC_MINUS = 8142,
                  IDC_TIMES = 8052,
                  IDC_DIVIDE = 8053 };
    explicit CFormulaWizardPage2(CFormulaWizardSheet* pSheet);
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
    BOOL OnWizardFinish() override;
    void OnContinue();
    void OnPickAccount();
    void OnPickDept();
    void OnSetFocusDept();
    // The account check: true when the term's account is acceptable (the
    // department fields follow the account's department accounting).
    bool CheckAccount();

    CFormulaWizardSheet* m_pSheet;

private:
    mx::termdeal::CFormulaTerm Term(bool bLast);
    void EnableDept(bool bEnable);
    DECLARE_MESSAGE_MAP()
};

class MX_API CFormulaWizardSheet : public CMxPropertySheet
{
    DECLARE_DYNAMIC(CFormulaWizardSheet)
public:
    CFormulaWizardSheet(const char* lpszCaption, CWnd* pParent = nullptr, UINT iSelectPage = 0);

    int m_nFormulaKind = 0;  // 0 amount, 1 foreign currency, 2 quantity
    std::vector<mx::termdeal::CFormulaTerm> m_terms;
    CString m_strFormula;

    CFormulaWizardPage1 m_page1;
    CFormulaWizardPage2 m_page2;
};
