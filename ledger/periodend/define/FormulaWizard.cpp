// The formula wizard (see FormulaWizard.h).
#include "FormulaWizard.h"

#include "AuxKinds.h"
#include "MxOnce.h"
#include "ReferenceDlgs.h"
#include "Formula.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "ObjectReferenceDlg.h"
#include "UiResource.h"

using namespace mx::termdeal;

namespace {

// Any family other than foreign or number falls through to the general table. The result is
// indexed by formula index with no range check here, so callers must stay below FORMULA_KINDS.
const char* const* FunctionNames(int nFamily)
{
    return nFamily == FORMULA_FOREIGN  ? g_lpForeignFunctionName
           : nFamily == FORMULA_NUMBER ? g_lpNumberFunctionName
                                       : g_lpFunctionName;
}

const char* const* DisplayNames(int nFamily)
{
    return nFamily == FORMULA_FOREIGN  ? g_lpForeignFormulaName
           : nFamily == FORMULA_NUMBER ? g_lpNumberFormulaName
                                       : g_lpFormulaName;
}

// Both page constructors call this, because a page's template must be registered under its IDD
// before its window is created. The guard at the top makes repeated calls return early.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    using P1 = CFormulaWizardPage1;
    DLGTEMPLATEDATA p1;
    p1.nID = P1::IDD;
    p1.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
    p1.cx = 250;
    p1.cy = 170;
    p1.lpszCaption = "公式向导";
    p1.items = {DlgLText("公式名称", IDC_STATIC, 8, 6, 100, 10), DlgListBox(P1::IDC_NAMES, 8, 18, 130, 146),
                DlgLText("函数名", IDC_STATIC, 146, 6, 96, 10), DlgListBox(P1::IDC_FUNCTIONS, 146, 18, 96, 146)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), p1);

    using P2 = CFormulaWizardPage2;
    DLGTEMPLATEDATA p2;
    p2.nID = P2::IDD;
    p2.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
    p2.cx = 250;
    p2.cy = 170;
    p2.lpszCaption = "公式向导";
    // Period and direction are read-only because they follow from the chosen function. WS_GROUP on
    // the first radio button ties the four operators together, so a click on one clears the
    // others.
    p2.items = {
        DlgGroupBox("参数设置", IDC_STATIC, 6, 4, 238, 100),
        DlgLText("科目", P2::IDC_ACCOUNT_LABEL, 16, 20, 40, 10),
        DlgEditText(P2::IDC_ACCOUNT, 60, 18, 140, 12),
        DlgPushButton("...", P2::IDC_PICK_ACCOUNT, 204, 18, 16, 12),
        DlgLText("期间", P2::IDC_PERIOD_LABEL, 16, 40, 40, 10),
        DlgEditText(P2::IDC_PERIOD, 60, 38, 60, 12, ES_READONLY),
        DlgLText("方向", P2::IDC_DIRECT_LABEL, 130, 40, 30, 10),
        DlgEditText(P2::IDC_DIRECT, 160, 38, 40, 12, ES_READONLY),
        DlgLText("部门", P2::IDC_DEPT_LABEL, 16, 60, 40, 10),
        DlgEditText(P2::IDC_DEPT, 60, 58, 140, 12),
        DlgPushButton("...", P2::IDC_PICK_DEPT, 204, 58, 16, 12),
        DlgCheckBox("继续输入公式", P2::IDC_CONTINUE, 16, 112, 80, 12),
        DlgAutoRadio("+(加)", P2::IDC_PLUS, 16, 130, 50, 12, WS_GROUP),
        DlgAutoRadio("-(减)", P2::IDC_MINUS, 70, 130, 50, 12),
        DlgAutoRadio("*(乘)", P2::IDC_TIMES, 124, 130, 50, 12),
        DlgAutoRadio("/(除)", P2::IDC_DIVIDE, 178, 130, 50, 12),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), p2);
}

// Parallel to kOperatorTexts: Term takes the text at the position of the checked button, so both
// arrays must keep the same order.
const UINT kOperators[] = {CFormulaWizardPage2::IDC_PLUS, CFormulaWizardPage2::IDC_MINUS,
                           CFormulaWizardPage2::IDC_TIMES, CFormulaWizardPage2::IDC_DIVIDE};
const char* const kOperatorTexts[] = {"+", "-", "*", "/"};

}  // namespace

// ---- the text ----------------------------------------------------------------------

namespace mx::termdeal {

// The period is fixed by the formula index, not entered by the user. Indexes above 8 give an empty
// string, which page 2 takes as the sign to disable the period box.
const char* FormulaPeriod(int nIndex)
{
    switch (nIndex) {
    case 0:
    case 2:
    case 4:
    case 5:
    case 6: return "月";
    case 1:
    case 3:
    case 7:
    case 8: return "年";
    default: return "";
    }
}

// Only indexes 5 to 8 have a direction. Together with FormulaPeriod, 5 is 月 and 借, 6 is 月 and 贷, 7
// is 年 and 借, 8 is 年 and 贷.
const char* FormulaDirection(int nIndex)
{
    return nIndex == 5 || nIndex == 7 ? "借" : nIndex == 6 || nIndex == 8 ? "贷"
                                                                          : "";
}

// nIndex goes straight into the name table, so it must be a valid index. For FORMULA_CONST strCode
// carries the constant itself instead of an account.
CFormulaTerm MakeFormulaTerm(int nFamily, int nIndex, const CString& strCode, const CString& strDept,
                             const CString& strOperator)
{
    CFormulaTerm t;
    t.nIndex = nIndex;
    t.strFunction = FunctionNames(nFamily)[nIndex];
    t.strCode = strCode;
    t.strPeriod = FormulaPeriod(nIndex);
    t.strDirect = FormulaDirection(nIndex);
    // Functions above index 8 take no department, so one passed in for them is dropped here.
    t.strDept = nIndex <= 8 ? strDept : CString();
    t.strOperator = strOperator;
    return t;
}

// Joins the terms from left to right, each followed by its operator; the last term is expected to
// have an empty one. An empty list gives an empty text. For example, a table name starting with X(
// at index 5, with account 1001, no department and operator +, becomes X("1001","月","借")+.
CString BuildFormulaText(const std::vector<CFormulaTerm>& terms)
{
    CString text;
    for (const CFormulaTerm& t : terms) {
        // This kind takes no arguments, so its table name goes in whole.
        if (t.nIndex == FORMULA_CE) {
            text += t.strFunction + t.strOperator;
            continue;
        }
        // A constant goes in bare, without function name or quotes: 100 with operator * becomes
        // 100*.
        if (t.nIndex == FORMULA_CONST) {
            text += t.strCode + t.strOperator;
            continue;
        }
        // The table name may show sample parameters after the bracket. Only the part up to and
        // including the bracket is kept, and the real arguments follow it.
        const int open = t.strFunction.Find('(');
        CString piece = open < 0 ? t.strFunction : t.strFunction.Left(open + 1);
        // Arguments are positional: account, period, direction, department. Index 2 gives account
        // and period, index 7 adds the direction, and an index above 8 that reaches this point has
        // the account alone. The department comes last, so it can be left out when empty.
        std::vector<CString> args{t.strCode};
        if (t.nIndex <= 8)
            args.push_back(t.strPeriod);
        if (t.nIndex >= 5 && t.nIndex <= 8)
            args.push_back(t.strDirect);
        if (t.nIndex <= 8 && !t.strDept.IsEmpty())
            args.push_back(t.strDept);
        for (size_t i = 0; i < args.size(); ++i)
            piece += (i ? ",\"" : "\"") + args[i] + "\"";
        text += piece + ")" + t.strOperator;
    }
    return text;
}

}  // namespace mx::termdeal

// ---- page 1 -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFormulaWizardPage1, CMxPropertyPage)
ON_LBN_SELCHANGE(CFormulaWizardPage1::IDC_NAMES, OnSelChangeNames)
ON_LBN_SELCHANGE(CFormulaWizardPage1::IDC_FUNCTIONS, OnSelChangeFunctions)
ON_LBN_DBLCLK(CFormulaWizardPage1::IDC_NAMES, OnDblClkList)
ON_LBN_DBLCLK(CFormulaWizardPage1::IDC_FUNCTIONS, OnDblClkList)
END_MESSAGE_MAP()

CFormulaWizardPage1::CFormulaWizardPage1(CFormulaWizardSheet* pSheet) : CMxPropertyPage(IDD), m_pSheet(pSheet)
{
    RegisterTemplates();
}

void CFormulaWizardPage1::DoDataExchange(CDataExchange* pDX)
{
    CMxPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NAMES, m_lbNames);
    DDX_Control(pDX, IDC_FUNCTIONS, m_lbFunctions);
}

BOOL CFormulaWizardPage1::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    const char* const* names = DisplayNames(m_pSheet->m_nFormulaKind);
    const char* const* functions = FunctionNames(m_pSheet->m_nFormulaKind);
    // The row number later serves as the formula index, so both lists must keep this insertion
    // order and the two tables must match row by row.
    for (int i = 0; i < FORMULA_KINDS; ++i) {
        m_lbNames.AddString(names[i]);
        m_lbFunctions.AddString(functions[i]);
    }
    m_lbNames.SetItemHeight(0, 13);
    m_lbFunctions.SetItemHeight(0, 13);
    Choose(0);
    return TRUE;
}

// Keeps the two lists on the same row and stores it in m_nIndex, which page 2 reads to set up its
// fields and build the term.
void CFormulaWizardPage1::Choose(int n)
{
    // GetCurSel gives -1 when nothing is selected; the previous choice then stays.
    if (n < 0 || n >= FORMULA_KINDS)
        return;
    m_nIndex = n;
    // Each list follows the other only when it differs, so their change
    // notices do not chase each other.
    if (m_lbNames.GetCurSel() != n)
        m_lbNames.SetCurSel(n);
    if (m_lbFunctions.GetCurSel() != n)
        m_lbFunctions.SetCurSel(n);
}

BOOL CFormulaWizardPage1::OnSetActive()
{
    // Back is offered here only when a chained term exists, since on this page it means returning
    // to page 2 to enter that term again.
    m_pSheet->SetWizardButtons(m_pSheet->m_terms.empty() ? PSWIZB_NEXT : PSWIZB_BACK | PSWIZB_NEXT);
    return CMxPropertyPage::OnSetActive();
}

// Back on page 1 takes the last chained term off again.
LRESULT CFormulaWizardPage1::OnWizardBack()
{
    if (!m_pSheet->m_terms.empty())
        m_pSheet->m_terms.pop_back();
    // Page 1 is the first page, so the target has to be named; there is no earlier page to fall
    // back to.
    return CFormulaWizardPage2::IDD;
}

void CFormulaWizardPage1::OnSelChangeNames() { Choose(m_lbNames.GetCurSel()); }
void CFormulaWizardPage1::OnSelChangeFunctions() { Choose(m_lbFunctions.GetCurSel()); }
void CFormulaWizardPage1::OnDblClkList() { m_pSheet->PressButton(PSBTN_NEXT); }

// ---- page 2 -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFormulaWizardPage2, CMxPropertyPage)
ON_BN_CLICKED(CFormulaWizardPage2::IDC_CONTINUE, OnContinue)
ON_BN_CLICKED(CFormulaWizardPage2::IDC_PICK_ACCOUNT, OnPickAccount)
ON_BN_CLICKED(CFormulaWizardPage2::IDC_PICK_DEPT, OnPickDept)
ON_EN_SETFOCUS(CFormulaWizardPage2::IDC_DEPT, OnSetFocusDept)
END_MESSAGE_MAP()

CFormulaWizardPage2::CFormulaWizardPage2(CFormulaWizardSheet* pSheet) : CMxPropertyPage(IDD), m_pSheet(pSheet)
{
    RegisterTemplates();
}

void CFormulaWizardPage2::EnableDept(bool bEnable)
{
    for (UINT id : {IDC_DEPT_LABEL, IDC_DEPT, IDC_PICK_DEPT})
        GetDlgItem(static_cast<int>(id))->EnableWindow(bEnable);
}

// Runs on every entry to the page, so each term starts with + checked, chaining off and no
// department. The account text stays for functions that take an account, which lets the next term
// reuse it.
BOOL CFormulaWizardPage2::OnSetActive()
{
    const int n = m_pSheet->m_page1.m_nIndex;
    // CheckDlgButton does not clear the other buttons of a group as a click does, so an operator
    // left from the previous term must be unchecked by hand before + is set.
    for (UINT id : kOperators) {
        if (IsDlgButtonChecked(static_cast<int>(id)))
            CheckDlgButton(static_cast<int>(id), BST_UNCHECKED);
        GetDlgItem(static_cast<int>(id))->EnableWindow(FALSE);
    }
    CheckDlgButton(IDC_PLUS, BST_CHECKED);
    CheckDlgButton(IDC_CONTINUE, BST_UNCHECKED);
    m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    const bool ce = n == FORMULA_CE, constant = n == FORMULA_CONST;
    GetDlgItem(IDC_ACCOUNT)->EnableWindow(!ce);
    // The account box doubles as the input for a constant. Its text is cleared below for that
    // case, so an earlier account is not taken for the number.
    SetDlgItemText(IDC_ACCOUNT_LABEL, constant ? "常数" : "科目");
    if (ce || constant)
        SetDlgItemText(IDC_ACCOUNT, "");
    GetDlgItem(IDC_PICK_ACCOUNT)->EnableWindow(!ce && !constant);
    SetDlgItemText(IDC_PERIOD, FormulaPeriod(n));
    GetDlgItem(IDC_PERIOD_LABEL)->EnableWindow(*FormulaPeriod(n) != 0);
    GetDlgItem(IDC_PERIOD)->EnableWindow(*FormulaPeriod(n) != 0);
    SetDlgItemText(IDC_DIRECT, FormulaDirection(n));
    GetDlgItem(IDC_DIRECT_LABEL)->EnableWindow(*FormulaDirection(n) != 0);
    GetDlgItem(IDC_DIRECT)->EnableWindow(*FormulaDirection(n) != 0);
    SetDlgItemText(IDC_DEPT, "");
    // A first setting by function only; CheckAccount narrows it once the account is known.
    EnableDept(n <= 8);
    return CMxPropertyPage::OnSetActive();
}

// Besides checking, this sets the department box to fit the account, so it is also called when
// that box gets the focus. The two kinds without an account pass at once and leave the box as
// OnSetActive set it.
bool CFormulaWizardPage2::CheckAccount()
{
    const int n = m_pSheet->m_page1.m_nIndex;
    if (n == FORMULA_CE || n == FORMULA_CONST)
        return true;
    CString code;
    GetDlgItemText(IDC_ACCOUNT, code);
    code.Trim();
    const auto refuse = [this](const char* text) {
        // The focus moves before the message opens. If it stayed in the department box, closing
        // the message would give that box the focus again and start the same check over.
        GetDlgItem(IDC_ACCOUNT)->SetFocus();
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
        return false;
    };
    if (code.IsEmpty())
        return refuse("科目不能为空！");
    if (!g_pDB || !g_pDB->DBSelect(g_lpszMqZwDBName)) {
        AfxMessageBox("Cann't open database!", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    std::vector<std::string> account;
    bool bFound = false;
    // A failed query, an unknown code and an empty row are all refused with the same message.
    if (!MqCwQueryRow(g_pDB, "SELECT sAssBook FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(code), account, &bFound) ||
        !bFound || account.empty())
        return refuse("非法的科目");
    const CString assBook = account[0].c_str();
    // The department needs both a function that takes one and an account that carries that kind.
    EnableDept(n <= 8 && AuxHasKind(assBook, EAuxKind::Dept));
    if (!AuxHasKind(assBook, EAuxKind::Dept))
        SetDlgItemText(IDC_DEPT, "");
    return true;
}

void CFormulaWizardPage2::OnContinue()
{
    // A failed check takes the tick back. The state is read again below, so the operators and
    // buttons follow the corrected value.
    if (IsDlgButtonChecked(IDC_CONTINUE) && !CheckAccount())
        CheckDlgButton(IDC_CONTINUE, BST_UNCHECKED);
    const bool chaining = IsDlgButtonChecked(IDC_CONTINUE) != 0;
    for (UINT id : kOperators)
        GetDlgItem(static_cast<int>(id))->EnableWindow(chaining);
    // While chaining, Next replaces Finish, so the formula cannot be completed until the tick is
    // removed or a further term is entered.
    m_pSheet->SetWizardButtons(PSWIZB_BACK | (chaining ? PSWIZB_NEXT : PSWIZB_FINISH));
}

void CFormulaWizardPage2::OnPickAccount()
{
    CObjectReferenceDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_ACCOUNT, dlg.m_strCode);
}

void CFormulaWizardPage2::OnPickDept()
{
    if (!CheckAccount())
        return;
    CDeptReferenceDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_DEPT, dlg.m_strDeptName);
}

void CFormulaWizardPage2::OnSetFocusDept() { CheckAccount(); }

// Reads the controls as they stand. With bLast the operator stays empty, so the formula does not
// end in one.
CFormulaTerm CFormulaWizardPage2::Term(bool bLast)
{
    CString code, dept;
    GetDlgItemText(IDC_ACCOUNT, code);
    GetDlgItemText(IDC_DEPT, dept);
    code.Trim();
    dept.Trim();
    CString op;
    if (!bLast)
        for (int i = 0; i < 4; ++i)
            if (IsDlgButtonChecked(kOperators[i]))
                op = kOperatorTexts[i];
    // A disabled box means the department does not apply, so its text must not reach the formula.
    if (!GetDlgItem(IDC_DEPT)->IsWindowEnabled())
        dept.Empty();
    return MakeFormulaTerm(m_pSheet->m_nFormulaKind, m_pSheet->m_page1.m_nIndex, code, dept, op);
}

LRESULT CFormulaWizardPage2::OnWizardNext()
{
    // Returning -1 keeps the wizard on this page.
    if (!IsDlgButtonChecked(IDC_CONTINUE))
        return -1;
    // The term is stored with its operator before page 1 opens for the next function. Stored terms
    // live on the sheet because the controls of this page are reused.
    m_pSheet->m_terms.push_back(Term(false));
    return CFormulaWizardPage1::IDD;
}

LRESULT CFormulaWizardPage2::OnWizardBack()
{
    if (!m_pSheet->m_terms.empty())
        m_pSheet->m_terms.pop_back();
    return 0;
}

BOOL CFormulaWizardPage2::OnWizardFinish()
{
    if (!CheckAccount())
        return FALSE;
    // Works on a copy, so the sheet's list keeps only the chained terms. With one stored term
    // ending in + and the current one, the text is first+second. m_strFormula is set only here, so
    // leaving the wizard another way does not change it.
    std::vector<CFormulaTerm> terms = m_pSheet->m_terms;
    terms.push_back(Term(true));
    m_pSheet->m_strFormula = BuildFormulaText(terms);
    return TRUE;
}

// ---- the sheet ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFormulaWizardSheet, CMxPropertySheet)

CFormulaWizardSheet::CFormulaWizardSheet(const char* lpszCaption, CWnd* pParent, UINT iSelectPage)
    : CMxPropertySheet(lpszCaption, pParent, iSelectPage), m_page1(this), m_page2(this)
{
    // The order matters: page 1 must come first, as page 2 relies on the default step back to
    // reach it.
    AddPage(&m_page1);
    AddPage(&m_page2);
    // Wizard mode has to be set before the sheet is shown.
    SetWizardMode();
}
