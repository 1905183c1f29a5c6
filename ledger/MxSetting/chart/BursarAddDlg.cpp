// The add dialog: its template, the code-field change rule, the exclusions
// among the auxiliary boxes and OK, which checks and writes through the
// account rules under the chart locks and then shows the account.
#include "BursarAddDlg.h"

#include <cstring>

#include "AccountRules.h"
#include "Controls.h"
#include "BranchMDirectoryDlg.h"
#include "BursarDlg.h"
#include "CheckAuth.h"
#include "ExchangeDlg.h"
#include "GetData.h"
#include "MxOnce.h"
#include "PersonCDirectoryDlg.h"
#include "ProjectMDirectoryDlg.h"
#include "UnitComeDirectoryDlg.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"

using namespace mx::setting;

namespace {

// Runs the dialog that adds accounts one after another. While the user types, OnCommand passes
// each change of the code to OnChangeCode, which loads the settings of that account or of its
// parent through ShowAccount. OnOK gathers the controls with ReadValues, then checks and writes
// under the chart locks. After a successful write the form is disabled and the OK button changes
// its role: the next press clears the form for another account. m_nInputMode holds which role
// applies, and m_strPrevCode holds the last accepted code text, used both to undo a bad entry and
// to limit what the copy form fills.
void RegisterTemplate()
{
    // Each constructed dialog comes through here, but only the first call goes on to add the
    // template.
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = CBursarAddDlg::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 300;
    d.cy = 214;
    d.lpszCaption = "会计科目_修改";
    using D = CBursarAddDlg;
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    // The boxes must stay unsorted (no CBS_SORT): OnChangeCode picks the class by position, and
    // the page formats are selected by their index.
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    d.items = {
        DlgLText("科目编码", IDC_STATIC, 10, 12, 40, 10),
        DlgEditText(D::IDC_CODE, 56, 10, 90, 13, edit),
        DlgLText("科目名称", IDC_STATIC, 154, 12, 40, 10),
        DlgEditText(D::IDC_NAME, 198, 10, 92, 13, edit),
        DlgLText("科目类型", IDC_STATIC, 10, 32, 40, 10),
        DlgComboBox(D::IDC_CLASS, 56, 30, 90, 80, list),
        DlgLText("帐页格式", IDC_STATIC, 154, 32, 40, 10),
        DlgComboBox(D::IDC_PAGE, 198, 30, 92, 80, list),
        DlgLText("助记码", IDC_STATIC, 10, 52, 40, 10),
        DlgEditText(D::IDC_HELP, 56, 50, 90, 13, edit),
        DlgCheckBox("外币核算", D::IDC_FOREIGN, 10, 72, 50, 10, WS_TABSTOP),
        DlgComboBox(D::IDC_CURRENCY, 64, 70, 66, 80, list),
        DlgPushButton("…", D::IDC_RATES, 132, 70, 14, 13, WS_TABSTOP),
        DlgCheckBox("数量核算", D::IDC_QUANTITY, 154, 72, 50, 10, WS_TABSTOP),
        DlgLText("计量单位", IDC_STATIC, 154, 90, 40, 10),
        DlgEditText(D::IDC_UNIT, 198, 88, 92, 13, edit),
        DlgGroupBox("辅助核算", D::IDC_FRAME, 10, 108, 280, 48),
        DlgCheckBox("个人往来", D::IDC_PERSON, 20, 122, 50, 10, WS_TABSTOP),
        DlgPushButton("…", D::IDC_PERSON_DIR, 70, 120, 14, 13, WS_TABSTOP),
        DlgCheckBox("核算部门", D::IDC_DEPT, 100, 122, 50, 10, WS_TABSTOP),
        DlgPushButton("…", D::IDC_DEPT_DIR, 150, 120, 14, 13, WS_TABSTOP),
        DlgCheckBox("核算项目", D::IDC_PROJECT, 180, 122, 50, 10, WS_TABSTOP),
        DlgPushButton("…", D::IDC_PROJECT_DIR, 230, 120, 14, 13, WS_TABSTOP),
        DlgCheckBox("单位往来", D::IDC_ENTER, 20, 140, 50, 10, WS_TABSTOP),
        DlgPushButton("…", D::IDC_ENTER_DIR, 70, 138, 14, 13, WS_TABSTOP),
        DlgCheckBox("日记帐", D::IDC_JOURNAL, 10, 164, 50, 10, WS_TABSTOP),
        DlgCheckBox("银行帐", D::IDC_BANKBOOK, 70, 164, 50, 10, WS_TABSTOP),
        DlgCheckBox("是否核算现金流量", D::IDC_IOCASH, 130, 164, 90, 10, WS_TABSTOP),
        DlgPushButton("←", D::IDC_FIRST, 10, 190, 24, 14, WS_TABSTOP),
        DlgPushButton("<", D::IDC_PREV, 36, 190, 24, 14, WS_TABSTOP),
        DlgPushButton(">", D::IDC_NEXT, 62, 190, 24, 14, WS_TABSTOP),
        DlgPushButton("→", D::IDC_LAST, 88, 190, 24, 14, WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 180, 190, 50, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 240, 190, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// Works on its own copy of the text. Leading blanks stay, and a text of blanks only becomes empty.
CString TrimRight(CString s)
{
    s.TrimRight();
    return s;
}

}  // namespace

CBursarAddDlg::CBursarAddDlg(CString strCode, CVCF1* pVcf, CString strGrade, CString strClass, int nCopy,
                             CWnd* pParent)
    : CMxQueryDialog(IDD, pParent), m_pVcf(pVcf), m_strCode(strCode), m_strGrade(strGrade), m_strClass(strClass),
      m_nCopy(nCopy)
{
    RegisterTemplate();
}

bool CBursarAddDlg::Checked(UINT nID) const { return IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED; }
// CheckDlgButton sends no BN_CLICKED, so the handling in OnCommand does not run. Callers must
// enable or disable the dependent controls themselves.
void CBursarAddDlg::Check(UINT nID, bool bOn) { CheckDlgButton(static_cast<int>(nID), bOn ? BST_CHECKED : 0); }
void CBursarAddDlg::Enable(UINT nID, BOOL bOn)
{
    if (CWnd* w = GetDlgItem(static_cast<int>(nID)))
        w->EnableWindow(bOn);
}
CString CBursarAddDlg::Text(UINT nID) const
{
    CString s;
    GetDlgItemText(static_cast<int>(nID), s);
    return s;
}

BOOL CBursarAddDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // The template carries the caption of the modify form, so the add form sets its own.
    SetWindowText("会计科目_增加");
    // The limits hold for typing only; text set by the program, as in ShowAccount, is not cut by
    // them.
    static_cast<CEdit*>(GetDlgItem(IDC_CODE))->SetLimitText(15);
    static_cast<CEdit*>(GetDlgItem(IDC_NAME))->SetLimitText(20);
    static_cast<CEdit*>(GetDlgItem(IDC_HELP))->SetLimitText(6);
    static_cast<CEdit*>(GetDlgItem(IDC_UNIT))->SetLimitText(6);
    auto* cls = static_cast<CComboBox*>(GetDlgItem(IDC_CLASS));
    std::vector<std::string> classes;
    MqCwQueryColumn(g_pDB, "SELECT sClsName FROM zCodeClass WHERE lId > 0 ORDER BY lNum", classes);
    // More than five: the last one read is not listed.
    const size_t listed = classes.size() > 5 ? classes.size() - 1 : classes.size();
    for (size_t r = 0; r < listed; ++r)
        cls->AddString(classes[r].c_str());
    cls->SetCurSel(0);
    auto* page = static_cast<CComboBox*>(GetDlgItem(IDC_PAGE));
    for (int i = 0; i < 5; ++i)
        page->AddString(PageFormatText(i));
    for (UINT id : {UINT(IDC_FIRST), UINT(IDC_PREV), UINT(IDC_NEXT), UINT(IDC_LAST)})
        GetDlgItem(static_cast<int>(id))->ShowWindow(SW_HIDE);
    // Must come before ShowAccount, which disables the class box or the journal and quantity
    // controls for some accounts; run afterwards, this would enable them again.
    EnableInputs(TRUE);
    if (m_nCopy) {
        // m_strPrevCode must still be empty here, since that is what makes ShowAccount fill in
        // code, name and help text as well.
        ShowAccount(m_strCode);
        m_strPrevCode = m_strCode;
    } else {
        // The search from -1 covers the whole list; a class that is not listed falls back to the
        // first line.
        const int at = cls->FindStringExact(-1, m_strClass);
        cls->SetCurSel(at >= 0 ? at : 0);
        page->SetCurSel(1);
    }
    return TRUE;
}

void CBursarAddDlg::EnableInputs(BOOL bOn)
{
    for (UINT id : {UINT(IDC_CODE), UINT(IDC_NAME), UINT(IDC_HELP), UINT(IDC_CLASS), UINT(IDC_PAGE),
                    UINT(IDC_FRAME), UINT(IDC_PERSON), UINT(IDC_DEPT), UINT(IDC_PROJECT), UINT(IDC_ENTER),
                    UINT(IDC_JOURNAL), UINT(IDC_BANKBOOK), UINT(IDC_QUANTITY), UINT(IDC_IOCASH)})
        Enable(id, bOn);
    // The unit, currency and rates controls depend on their own check box too, so enabling the
    // form does not open them while that box is clear.
    Enable(IDC_UNIT, bOn && Checked(IDC_QUANTITY));
    Enable(IDC_CURRENCY, bOn && Checked(IDC_FOREIGN));
    Enable(IDC_RATES, bOn && Checked(IDC_FOREIGN));
    // Only the disabling case needs this loop; when the form is enabled, ApplyExclusions sets the
    // four directory buttons.
    if (!bOn)
        for (UINT id : {UINT(IDC_PERSON_DIR), UINT(IDC_DEPT_DIR), UINT(IDC_PROJECT_DIR), UINT(IDC_ENTER_DIR)})
            Enable(id, FALSE);
    // Without loaded account-set information the foreign-currency box stays disabled, as it does
    // for a set that has no foreign currency.
    const BOOL foreign = CGetData::m_pzAccountMInfo && CGetData::m_pzAccountMInfo->bForeign;
    Enable(IDC_FOREIGN, bOn && foreign);
    // Comes last because the loop above has just enabled all four auxiliary boxes regardless of
    // the exclusions.
    if (bOn)
        ApplyExclusions();
}

void CBursarAddDlg::ApplyExclusions()
{
    // The values go in by position, in the member order person, unit, department, project, so
    // IDC_ENTER must stay second. With person ticked the other three are disabled; with unit and
    // department ticked, project is. Ticks are not changed here, only which boxes and directory
    // buttons can be used.
    const CAuxBoxes on =
        AuxEnabled({Checked(IDC_PERSON), Checked(IDC_ENTER), Checked(IDC_DEPT), Checked(IDC_PROJECT)});
    Enable(IDC_PERSON, on.bPerson);
    Enable(IDC_ENTER, on.bUnit);
    Enable(IDC_DEPT, on.bDept);
    Enable(IDC_PROJECT, on.bProject);
    Enable(IDC_PERSON_DIR, on.bPerson);
    Enable(IDC_ENTER_DIR, on.bUnit);
    Enable(IDC_DEPT_DIR, on.bDept);
    Enable(IDC_PROJECT_DIR, on.bProject);
}

// Leaves no line selected, so callers choose one afterwards. Each line carries the currency's lId
// as item data, which ReadValues stores; a failed query leaves the box empty.
void CBursarAddDlg::FillCurrencies()
{
    auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_CURRENCY));
    box->ResetContent();
    _CyrencyInfo** recs = nullptr;
    LONG n = 0;
    if (g_pDB && g_pDB->Cyrency_GetInfo(recs, n, "lId > 0") == 0) {
        for (LONG i = 0; i < n; ++i) {
            const int at = box->AddString(recs[i]->sExchName);
            box->SetItemData(at, static_cast<DWORD_PTR>(recs[i]->lId));
        }
        if (n > 0)
            g_pDB->Cyrency_ReleaseAllBuffer();
    }
}

// Shows the settings of the account (the copy form, a typed existing code
// and the parent's settings taken over).
void CBursarAddDlg::ShowAccount(const char* code)
{
    _CodeInfo** recs = nullptr;
    LONG n = 0;
    CString where;
    where.Format("sCode = %s", CMqCwDB::SQLQuote(code).GetString());
    // An unknown code leaves every control as it is. OnChangeCode relies on this when the parent
    // does not exist: the cleared settings remain.
    if (!g_pDB || g_pDB->Code_GetInfo(recs, n, where) != 0 || n < 1)
        return;
    // Copied before the buffer is released, because the record is used down to the end of the
    // method.
    const _CodeInfo c = *recs[0];
    g_pDB->Code_ReleaseAllBuffer();
    // Setting the code text raises EN_CHANGE, so OnChangeCode runs inside this call and calls
    // ShowAccount again. By then it has stored the code in m_strPrevCode, so the inner call skips
    // this block and the recursion ends.
    if (m_nCopy && m_strPrevCode.IsEmpty()) {
        SetDlgItemText(IDC_CODE, c.sCode);
        SetDlgItemText(IDC_NAME, c.sCodeName);
        SetDlgItemText(IDC_HELP, c.sHelp);
    }
    const CAssFlags f = ParseAssBook(c.sAssBook);
    Check(IDC_PERSON, f.bPerson);
    Check(IDC_ENTER, f.bUnit);
    Check(IDC_DEPT, f.bDept);
    Check(IDC_PROJECT, f.bProject);
    Check(IDC_JOURNAL, f.bJournal);
    Check(IDC_BANKBOOK, f.bBankBook);
    Check(IDC_IOCASH, c.bIoCash != 0);
    auto* cls = static_cast<CComboBox*>(GetDlgItem(IDC_CLASS));
    const int at = cls->FindStringExact(-1, c.sType);
    if (at >= 0)
        cls->SetCurSel(at);
    // A class found in the list is fixed, so a sub-account keeps the class taken over from its
    // parent. The box stays open only when the stored type is not listed.
    Enable(IDC_CLASS, at < 0);
    const int page = PageFormatFind(c.sBookType);
    // An unknown page format gives -1 and shows the empty entry 0.
    static_cast<CComboBox*>(GetDlgItem(IDC_PAGE))->SetCurSel(page >= 0 ? page : 0);
    Check(IDC_QUANTITY, c.sMeasure[0] != 0);
    SetDlgItemText(IDC_UNIT, c.sMeasure);
    Enable(IDC_UNIT, c.sMeasure[0] != 0);
    Check(IDC_FOREIGN, c.byExchId != 0);
    if (c.byExchId) {
        FillCurrencies();
        static_cast<CComboBox*>(GetDlgItem(IDC_CURRENCY))->SetCurSel(c.byExchId - 1);
    }
    Enable(IDC_CURRENCY, c.byExchId != 0);
    Enable(IDC_RATES, c.byExchId != 0);
    // Must follow the lines on quantity above, which may have enabled the unit field. The ticks
    // shown stay in place and are still read by ReadValues.
    if (c.bCash || c.bBank)
        for (UINT id : {UINT(IDC_JOURNAL), UINT(IDC_BANKBOOK), UINT(IDC_QUANTITY), UINT(IDC_UNIT)})
            Enable(id, FALSE);
    ApplyExclusions();
}

// The code-field change rule: digits only; an existing code or the parent
// of a new one shows its settings.
void CBursarAddDlg::OnChangeCode()
{
    const CString code = Text(IDC_CODE);
    if (!IsCodeText(code)) {
        // Typing "a" after "10" gives "10a", which is refused: "10" is written back and the caret
        // goes behind it. Writing it back raises EN_CHANGE again, but the stored text has passed
        // the check before, so the nested call does not come here.
        SetDlgItemText(IDC_CODE, m_strPrevCode);
        if (auto* e = static_cast<CEdit*>(GetDlgItem(IDC_CODE)))
            e->SetSel(m_strPrevCode.GetLength(), m_strPrevCode.GetLength());
        return;
    }
    // Stored before any ShowAccount call below; the copy form would otherwise fill in the code
    // again and recurse.
    m_strPrevCode = code;
    const CCodeScheme scheme(m_strGrade);
    // ShowAccount disables these two for a cash or bank account. With the scheme 4-2-2 they are
    // freed once the code has three characters or fewer.
    if (code.GetLength() < scheme.Length(1))
        for (UINT id : {UINT(IDC_JOURNAL), UINT(IDC_BANKBOOK)})
            Enable(id, TRUE);
    _CodeInfo** recs = nullptr;
    LONG n = 0;
    CString where;
    where.Format("sCode = %s", CMqCwDB::SQLQuote(code).GetString());
    const bool exists = g_pDB && g_pDB->Code_GetInfo(recs, n, where) == 0 && n > 0;
    if (n > 0)
        g_pDB->Code_ReleaseAllBuffer();
    if (exists) {
        ShowAccount(code);
        return;
    }
    auto* cls = static_cast<CComboBox*>(GetDlgItem(IDC_CLASS));
    if (scheme.LevelOf(code) == 1 && code[0] >= '1' && code[0] <= '5')
        cls->SetCurSel(code[0] - '1');
    // An unknown code starts from blank settings, so nothing remains from an account shown a
    // keystroke earlier. This has to precede the parent's settings, which would otherwise be
    // wiped.
    for (UINT id : {UINT(IDC_PERSON), UINT(IDC_ENTER), UINT(IDC_DEPT), UINT(IDC_PROJECT), UINT(IDC_FOREIGN),
                    UINT(IDC_QUANTITY), UINT(IDC_JOURNAL), UINT(IDC_BANKBOOK), UINT(IDC_IOCASH)})
        Check(id, false);
    SetDlgItemText(IDC_UNIT, "");
    Enable(IDC_UNIT, FALSE);
    Enable(IDC_CURRENCY, FALSE);
    Enable(IDC_RATES, FALSE);
    Enable(IDC_CLASS, TRUE);
    ApplyExclusions();
    // With 4-2-2, "100201" takes over the settings of "1002", while "10020" ends on no level
    // boundary, has no parent and stays blank.
    const CString parent = scheme.Parent(code);
    if (!parent.IsEmpty())
        ShowAccount(parent);
}

BOOL CBursarAddDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // EN_CHANGE also arrives when the program sets the text, so every SetDlgItemText on the code
    // field runs the change rule.
    if (id == IDC_CODE && code == EN_CHANGE) {
        OnChangeCode();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_PERSON:
        case IDC_ENTER:
        case IDC_DEPT:
        case IDC_PROJECT: ApplyExclusions(); return TRUE;
        case IDC_FOREIGN:
            if (Checked(IDC_FOREIGN)) {
                FillCurrencies();
                auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_CURRENCY));
                box->SetCurSel(0);
                // With no currency defined the list stays disabled, but the rates button is
                // usable; OpenRates enables the list once it has an entry.
                Enable(IDC_CURRENCY, box->GetCount() > 0);
                Enable(IDC_RATES, TRUE);
            } else {
                static_cast<CComboBox*>(GetDlgItem(IDC_CURRENCY))->ResetContent();
                Enable(IDC_CURRENCY, FALSE);
                Enable(IDC_RATES, FALSE);
            }
            return TRUE;
        case IDC_RATES: OpenRates(); return TRUE;
        case IDC_PERSON_DIR:
        case IDC_DEPT_DIR:
        case IDC_PROJECT_DIR:
        case IDC_ENTER_DIR: OpenDirectory(id); return TRUE;
        case IDC_QUANTITY:
            // Cleared on ticking and on unticking: ReadValues takes the unit text whatever the box
            // says, and ShowAccount infers quantity accounting from a unit that is not empty.
            SetDlgItemText(IDC_UNIT, "");
            Enable(IDC_UNIT, Checked(IDC_QUANTITY));
            return TRUE;
        default: break;
        }
    }
    // OK and Cancel are not handled above and reach their handlers through the base class.
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

// The class and the page format stay selected for the next account. The enabled states are not
// finished here; OnOK calls EnableInputs afterwards.
void CBursarAddDlg::ClearInputs()
{
    for (UINT id : {UINT(IDC_CODE), UINT(IDC_NAME), UINT(IDC_HELP), UINT(IDC_UNIT)})
        SetDlgItemText(static_cast<int>(id), "");
    for (UINT id : {UINT(IDC_PERSON), UINT(IDC_ENTER), UINT(IDC_DEPT), UINT(IDC_PROJECT), UINT(IDC_FOREIGN),
                    UINT(IDC_QUANTITY), UINT(IDC_JOURNAL), UINT(IDC_BANKBOOK), UINT(IDC_IOCASH)})
        Check(id, false);
    static_cast<CComboBox*>(GetDlgItem(IDC_CURRENCY))->ResetContent();
    m_strPrevCode.Empty();
}

CNewAccount CBursarAddDlg::ReadValues() const
{
    CNewAccount a;
    a.sCode = TrimRight(Text(IDC_CODE));
    a.sName = TrimRight(Text(IDC_NAME));
    a.sHelp = TrimRight(Text(IDC_HELP));
    a.sMeasure = TrimRight(Text(IDC_UNIT));
    a.sType = Text(IDC_CLASS);
    a.bForeign = Checked(IDC_FOREIGN);
    a.bQuantity = Checked(IDC_QUANTITY);
    a.bIoCash = Checked(IDC_IOCASH);
    if (a.bForeign) {
        auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_CURRENCY));
        const int at = box->GetCurSel();
        // No selection gives 0, since item data may be read only for a valid line.
        a.lExchId = at >= 0 ? static_cast<LONG>(box->GetItemData(at)) : 0;
    }
    CAssFlags f;
    f.bPerson = Checked(IDC_PERSON);
    f.bUnit = Checked(IDC_ENTER);
    f.bDept = Checked(IDC_DEPT);
    f.bProject = Checked(IDC_PROJECT);
    // The tick counts even when the box is disabled, so a mark taken over from a cash or bank
    // parent reaches the letters.
    f.bJournal = Checked(IDC_JOURNAL);
    f.bBankBook = Checked(IDC_BANKBOOK);
    a.sAssBook = AssBookLetters(f);
    return a;
}

void CBursarAddDlg::OnOK()
{
    // Mode 0 follows a successful write, when the button reads "增加". This press only prepares the
    // empty form; the next one checks and writes.
    if (!m_nInputMode) {  // "增加": the next account
        ClearInputs();
        m_nInputMode = 1;
        SetDlgItemText(IDOK, "确定");
        SetDlgItemText(IDCANCEL, "取消");
        EnableInputs(TRUE);
        GotoDlgCtrl(GetDlgItem(IDC_CODE));
        return;
    }
    const CNewAccount a = ReadValues();
    const CCodeScheme scheme(m_strGrade);
    {
        // Nothing is checked or written on another database than the set's.
        if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName)) {
            MessageBox("不能打开帐套数据库!", nullptr, MB_OK | MB_ICONINFORMATION);
            return;
        }
        // Taken before CheckAccount and kept through AddAccount, so that what the checks found
        // still holds when the row is written.
        CChartLock lock;
        if (!lock.Held()) {
            MessageBox("数据表正被其他用户使用,请稍后再试!", nullptr, MB_OK | MB_ICONINFORMATION);
            return;
        }
        const CAccountCheck c =
            CheckAccount(AccountForm::Add, scheme, a, static_cast<CComboBox*>(GetDlgItem(IDC_CLASS))->GetCurSel());
        if (!c.sText.IsEmpty()) {
            if (c.bBeep)
                MessageBeep(MB_ICONINFORMATION);
            const UINT type = c.bQuestion ? MB_OKCANCEL | MB_ICONQUESTION : MB_OK | MB_ICONINFORMATION;
            const int answer = MessageBox(c.sText, nullptr, type);
            // Only a question answered with OK goes on to the write. A refusal ends here whatever
            // button closed its box, with the focus on the control the check named, if it named
            // one.
            if (!c.bQuestion || answer != IDOK) {
                if (c.nFocus)
                    GotoDlgCtrl(GetDlgItem(static_cast<int>(c.nFocus)));
                return;
            }
        }
        CString error;
        // On failure the dialog stays in input mode with its values, so the user can press OK
        // again.
        if (AddAccount(scheme, a, error) != 0) {
            MessageBox(error, nullptr, MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    // The saved values remain visible but disabled until the next press of the button clears them.
    m_nInputMode = 0;
    SetDlgItemText(IDOK, "增加");
    SetDlgItemText(IDCANCEL, "关闭");
    EnableInputs(FALSE);
    // Runs after the lock block has ended, and is skipped when no chart window is attached.
    if (m_pChart)
        m_pChart->ShowClass(a.sType, a.sCode);
}

// Also the way out after accounts were added, when the button reads "关闭"; the result IDCANCEL
// therefore does not mean that nothing was written.
void CBursarAddDlg::OnCancel() { EndDialog(IDCANCEL); }

// The exchange-rate window, then the currencies again (first one chosen).
void CBursarAddDlg::OpenRates()
{
    {
        CExchangeDlg dlg(this);
        dlg.DoModal();
    }
    // The list is read again because currencies may have been changed in the window.
    FillCurrencies();
    auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_CURRENCY));
    box->SetCurSel(0);
    Enable(IDC_CURRENCY, box->GetCount() > 0);
}

// Each directory button with its right and its window. The units directory
// runs modally like the others, so no second copy of it can be opened.
void CBursarAddDlg::OpenDirectory(UINT nID)
{
    using CRunDirectory = INT_PTR (*)(CWnd*);
    struct CDirectoryButton
    {
        UINT nID;
        ERight nRight;
        CRunDirectory pfnRun;
    };
    // The lambdas capture nothing, so they convert to plain function pointers, and a directory
    // dialog is constructed only when its entry is run.
    static const CDirectoryButton kButtons[] = {
        {IDC_DEPT_DIR, ERight::DeptDirectory, [](CWnd* p) { return CBranchMDirectoryDlg(p).DoModal(); }},
        {IDC_PERSON_DIR, ERight::PersonDirectory, [](CWnd* p) { return CPersonCDirectoryDlg(p).DoModal(); }},
        {IDC_PROJECT_DIR, ERight::ProjectDirectory, [](CWnd* p) { return CProjectMDirectoryDlg(p).DoModal(); }},
        {IDC_ENTER_DIR, ERight::UnitDirectory, [](CWnd* p) { return CUnitComeDirectoryDlg(p).DoModal(); }},
    };
    for (const CDirectoryButton& b : kButtons)
        if (b.nID == nID) {
            // Without the right the window is not opened. An id that is not in the table does
            // nothing.
            if (CCheckAuth(b.nRight, 1, nullptr))
                b.pfnRun(this);
            return;
        }
}
