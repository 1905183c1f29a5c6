// The ledger function dialogs: the account functions with their auxiliary
// kinds as rows, and the cash-flow function.
#include "LedgerFunctionDlgs.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AuxKinds.h"
#include "Controls.h"
#include "FormulaText.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "OleDateTime.h"
#include "ReferDlgs.h"
#include "ReportDialogsInt.h"

namespace {

// Collects the arguments of a ledger function in a modal dialog and turns the format text into a
// finished call in m_strFunction. m_strFormat must be set before the dialog is shown, since OnOK
// builds from it. The account dialog looks up the typed account's sAssBook, finds the matching row
// of kAuxKinds and takes from it the labels, the enabled fields and the reference dialog behind
// each button. Values travel through UpdateData, so a handler reads the controls before it changes
// a member and writes them back afterwards. OnOK first turns placeholders into quoted slots, then
// fills the slots from left to right.
constexpr const char* kReportCaption = "翎澈报表";
constexpr const char* kFinanceCaption = "翎澈财务软件";
// The quotes belong to the finished formula: a value left empty still appears in it as "" and
// keeps its place among the arguments.
const CString kSlot = "\"%s\"";

// What a code button picks.
enum class EPick {
    None,
    Dept,
    Unit,
    Project,
    Person  // the first code the person's department, the second the person
};

// An auxiliary kind: the kinds whose letters begin sAssBook
// (AuxLeadsWithKinds), its labels, whether the second field is used, and
// what each button picks.
struct CAuxKindRow
{
    CAuxKindSet kinds;
    // The value EvaluateCode stores in m_nAuxKind and the key by which KindRow finds the row
    // again; it must be unique and not 0.
    int nKind;
    const char *pszLabel1, *pszLabel2;
    // When false, EvaluateCode leaves the second label, field and button (1079, 1036, 1049)
    // disabled.
    bool bSecond;
    EPick first, second;
};
// Tested in order: unit and department before unit.
const CAuxKindRow kAuxKinds[] = {
    {{EAuxKind::Person}, 1, "部门：", "个人：", true, EPick::Dept, EPick::Person},
    {{EAuxKind::Unit, EAuxKind::Dept}, 6, "部门：", "单位：", true, EPick::Dept, EPick::Unit},
    {{EAuxKind::Unit, EAuxKind::Project}, 7, "项目：", "单位：", true, EPick::Project, EPick::Unit},
    {{EAuxKind::Dept, EAuxKind::Project}, 5, "部门：", "项目：", true, EPick::Dept, EPick::Project},
    {{EAuxKind::Unit}, 4, "单位：", "无：", false, EPick::Unit, EPick::None},
    {{EAuxKind::Dept}, 2, "部门：", "无：", false, EPick::Dept, EPick::None},
    {{EAuxKind::Project}, 3, "项目：", "无：", false, EPick::Project, EPick::None},
};

// Kind 0, an account without auxiliary kinds, is in no row and gives null; PickCode takes that as
// nothing to pick.
const CAuxKindRow* KindRow(int nKind)
{
    for (const CAuxKindRow& r : kAuxKinds)
        if (r.nKind == nKind)
            return &r;
    return nullptr;
}

// The first row's cells of a query (empty without a row).
std::vector<std::string> FirstRow(const CString& sql)
{
    // A failed read and a result without rows look the same to the caller: both give an empty
    // vector, so test it before reading a[0].
    std::vector<std::vector<std::string>> rows;
    if (!reportdlg::ReadRows(sql, rows) || rows.empty())
        return {};
    return rows[0];
}

// The one-item account-set combo, filled from the first zAccountM row and
// disabled.
void FillAccountSet(CWnd* pDlg)
{
    auto* combo = static_cast<CComboBox*>(pDlg->GetDlgItem(1020));
    const std::vector<std::string> a = FirstRow("SELECT sAccId, sAccName FROM zAccountM ORDER BY lId");
    CString item;
    // With fewer than two cells the item stays an empty text. It is added all the same, so that
    // SetCurSel(0) has something to select.
    if (a.size() >= 2)
        item.Format("%s(%s)", a[0].c_str(), a[1].c_str());
    combo->AddString(item);
    combo->SetCurSel(0);
    combo->EnableWindow(FALSE);
}

void FillDirections(CWnd* pDlg)
{
    auto* combo = static_cast<CComboBox*>(pDlg->GetDlgItem(1012));
    combo->AddString("借");
    combo->AddString("贷");
}

// The direction list: its text, or shown exactly (an empty direction
// selects nothing, where a prefix search would select the first item).
void DDX_Direction(CDataExchange* pDX, CComboBox* pCombo, CString& strDirection)
{
    if (pDX->m_bSaveAndValidate) {
        DDX_CBString(pDX, 1012, strDirection);
        return;
    }
    // FindStringExact gives -1 for a text that is not in the list, so an unknown direction clears
    // the selection as well.
    pCombo->SetCurSel(strDirection.IsEmpty() ? -1 : pCombo->FindStringExact(-1, strDirection));
}

// Only reports and moves the focus to the field concerned. The caller has to return without
// EndDialog to keep the dialog open.
void Refuse(CDialog* pDlg, const char* pszText, const char* pszCaption, UINT nIcon, int nFocus)
{
    ::MessageBox(pDlg->m_hWnd, pszText, pszCaption, MB_OK | nIcon);
    pDlg->GotoDlgCtrl(pDlg->GetDlgItem(nFocus));
}

}  // namespace

CAccountFunctionDlg::CAccountFunctionDlg(CWnd* pParent) : CDialog(IDD, pParent) { reportdlg::EnsureTemplates(); }

void CAccountFunctionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1109, m_strName);
    DDX_Text(pDX, 1073, m_strFormat);
    DDX_Text(pDX, 1076, m_strLong);
    DDX_Text(pDX, 1000, m_strCode);
    DDX_CBString(pDX, 1019, m_strPeriod);
    DDX_Direction(pDX, static_cast<CComboBox*>(GetDlgItem(1012)), m_strDirection);
    DDX_Text(pDX, 1004, m_strCode1);
    DDX_Text(pDX, 1036, m_strCode2);
}

BOOL CAccountFunctionDlg::OnInitDialog()
{
    // The base call already runs DoDataExchange, before this method has filled the lists; that is
    // why the selections are made after it.
    CDialog::OnInitDialog();
    auto* period = static_cast<CComboBox*>(GetDlgItem(1019));
    for (const char* p : {"年", "季", "月"})
        period->AddString(p);
    period->SetCurSel(0);
    FillAccountSet(this);
    FillDirections(this);
    auto* dir = static_cast<CComboBox*>(GetDlgItem(1012));
    // Formats without "方向", such as those of SQC and JE, take no direction. The list is disabled,
    // and m_bDirection tells OnOK to skip both the placeholder and its value.
    if (mx::FindText(m_strFormat.str(), "方向") == std::string::npos) {
        dir->EnableWindow(FALSE);
        m_bDirection = FALSE;
    }
    // The turnovers (FS, SFS, WFS) start on the debit side.
    dir->SetCurSel(m_bDirection && mx::FindText(m_strFormat.str(), "FS") != std::string::npos ? 0 : -1);
    // The selections made above replace whatever period and direction the members held before the
    // dialog was shown.
    UpdateData(TRUE);
    EvaluateCode();
    return TRUE;
}

void CAccountFunctionDlg::Show()
{
    // Writing a changed code to field 1000 raises EN_CHANGE in the middle of the transfer. Without
    // the flag OnCommand would call EvaluateCode, whose UpdateData(TRUE) would read the fields not
    // yet written and overwrite the new member values with the old texts.
    m_bQuiet = true;
    UpdateData(FALSE);
    m_bQuiet = false;
}

void CAccountFunctionDlg::EvaluateCode()
{
    UpdateData(TRUE);
    // The whole code is compared and this runs on each change of the field, so a half-typed code
    // that is no account counts as one without auxiliary kinds.
    const std::vector<std::string> a = FirstRow("SELECT sAssBook FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(m_strCode));
    // Reset before the search, so that an account without a matching row leaves 0 and not the kind
    // of the account before it.
    m_nAuxKind = 0;
    const CAuxKindRow* row = nullptr;
    for (const CAuxKindRow& r : kAuxKinds)
        if (!a.empty() && AuxLeadsWithKinds(a[0].c_str(), r.kinds)) {
            row = &r;
            m_nAuxKind = r.nKind;
            break;
        }
    const int ids[] = {1077, 1078, 1004, 1048, 1079, 1036, 1049};
    if (!row) {
        // Emptied before Show, so that the disabled fields appear blank and OnOK writes "" for
        // both codes.
        m_strCode1.Empty();
        m_strCode2.Empty();
        Show();
        for (const int id : ids)
            GetDlgItem(id)->EnableWindow(FALSE);
        return;
    }
    // All seven controls are enabled first and the second group is disabled again where needed, so
    // the outcome does not depend on the previous account.
    for (const int id : ids)
        GetDlgItem(id)->EnableWindow(TRUE);
    SetDlgItemText(1078, row->pszLabel1);
    SetDlgItemText(1079, row->pszLabel2);
    if (!row->bSecond)
        for (const int id : {1079, 1036, 1049})
            GetDlgItem(id)->EnableWindow(FALSE);
}

void CAccountFunctionDlg::PickAccount()
{
    UpdateData(TRUE);
    CCodeReferDlg dlg;
    if (dlg.DoModal() == IDOK)
        m_strCode = dlg.m_strCode;
    // Show must come first: EvaluateCode reads the controls again and would otherwise replace the
    // picked code with the old text. As Show suppresses the change handling, the evaluation is
    // then called directly.
    Show();
    EvaluateCode();
}

// Goes from the account code to Code.lId, from there to the first ProjCodes row by lId, and opens
// the project dialog with that row's sItemId. Cancelling that dialog still returns true and leaves
// strCode as it was.
bool CAccountFunctionDlg::PickProject(CString& strCode)
{
    const std::vector<std::string> a = FirstRow("SELECT lId FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(m_strCode));
    if (a.empty()) {
        Refuse(this, "科目不合法!", kReportCaption, MB_ICONERROR, 1000);
        return false;
    }
    // The id goes through atol, so only a number is joined into the query.
    const std::vector<std::string> p =
        FirstRow(CString("SELECT sItemId FROM ProjCodes WHERE lCodeId = ") + std::to_string(std::atol(a[0].c_str())).c_str() +
                 " ORDER BY lId");
    if (p.empty()) {
        ::MessageBox(m_hWnd, "无法查到该项目的编号。", kReportCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    CProjectReferDlg dlg(p[0].c_str());
    // The functions look a project up by its code: the item's Field0.
    if (dlg.DoModal() == IDOK)
        strCode = dlg.m_strCode;
    return true;
}

void CAccountFunctionDlg::PickCode(bool bSecond)
{
    // Keeps what the user has typed in the other fields, because Show writes all members back at
    // the end.
    UpdateData(TRUE);
    const CAuxKindRow* row = KindRow(m_nAuxKind);
    const EPick pick = !row ? EPick::None : bSecond ? row->second
                                                    : row->first;
    CString& target = bSecond ? m_strCode2 : m_strCode1;
    switch (pick) {
    case EPick::None: return;
    case EPick::Dept: {
        CDeptReferDlg dlg;
        if (dlg.DoModal() == IDOK)
            target = dlg.m_strCode;
        break;
    }
    case EPick::Unit: {
        CUnitReferDlg dlg;
        if (dlg.DoModal() == IDOK)
            target = dlg.m_strCode;
        break;
    }
    case EPick::Person: {
        CPersonReferDlg dlg;
        if (dlg.DoModal() == IDOK) {
            // A person settles both fields at once. The dialog returns item texts, so "01 Sales"
            // as department gives the code "01"; a person without a parent item gives an empty
            // first code.
            SplitCodeName(dlg.m_strDept, m_strCode1);
            SplitCodeName(dlg.m_strPerson, m_strCode2);
        }
        break;
    }
    case EPick::Project:
        // On false a message has already been shown and no member has changed, so there is nothing
        // to write back.
        if (!PickProject(target))
            return;
        break;
    }
    Show();
}

void CAccountFunctionDlg::OnOK()
{
    UpdateData(TRUE);
    if (m_strCode.IsEmpty()) {
        Refuse(this, "科目不能为空!", kReportCaption, MB_ICONERROR, 1000);
        return;
    }
    CString f = ReplaceFirst(m_strFormat, "<科目>", kSlot);
    if (m_strPeriod.IsEmpty()) {
        Refuse(this, "会计期间不能为空!", kReportCaption, MB_ICONERROR, 1019);
        return;
    }
    f = ReplaceFirst(f, "<会计期>", kSlot);
    // The brackets and the comma are part of the pattern, so the optional argument is replaced as
    // a whole and the comma has to be put back with the slot.
    if (m_bDirection)
        f = ReplaceFirst(f, "[,<方向>]", "," + kSlot);
    f = ReplaceFirst(f, "<编码1>", kSlot);
    f = ReplaceFirst(f, "<编码2>", kSlot);
    // Each call fills the first slot still open, so these lines must follow the order of the
    // arguments in the format. For QC with account 1001, period "月", direction "借" and no
    // auxiliary codes the text becomes QC("1001","月","借","",""); for SQC, which has no direction,
    // SQC("1001","月","","").
    f = ReplaceFirst(f, "%s", m_strCode);
    f = ReplaceFirst(f, "%s", m_strPeriod);
    if (m_bDirection)
        f = ReplaceFirst(f, "%s", m_strDirection);
    f = ReplaceFirst(f, "%s", m_strCode1);
    f = ReplaceFirst(f, "%s", m_strCode2);
    m_strFunction = f;
    EndDialog(IDOK);
}

BOOL CAccountFunctionDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == 1000 && code == EN_CHANGE) {
        if (!m_bQuiet)
            EvaluateCode();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case 1047: PickAccount(); return TRUE;
        case 1048: PickCode(false); return TRUE;
        case 1049: PickCode(true); return TRUE;
        case 1028:
            // IDCANCEL alone does not tell the back button from a plain cancel; m_bBack does.
            m_bBack = TRUE;
            EndDialog(IDCANCEL);
            return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

bool ParseFunctionDay(const CString& strText, int& nYear, int& nMonth, int& nDay)
{
    const std::string s = strText.str();
    // The place of the first dash tells the forms apart: index 1 in "2-29" and 2 in "02-29", but 4
    // in "2024-02-29". A text without a dash goes to the parser unchanged.
    const std::size_t dash = s.find('-');
    // "MM-DD" is read in a leap year, so that 02-29 is a day of some year.
    const bool bNoYear = dash != std::string::npos && dash < 3;
    COleDateTime d;
    if (!d.ParseDateTime((bNoYear ? "2000-" + s : s).c_str(), VAR_DATEVALUEONLY) || d.GetStatus() != COleDateTime::valid)
        return false;
    // The year 2000 served only the parsing. Year 0 tells the caller that the text had none.
    nYear = bNoYear ? 0 : d.GetYear();
    nMonth = d.GetMonth();
    nDay = d.GetDay();
    return true;
}

CCashFlowFunctionDlg::CCashFlowFunctionDlg(CWnd* pParent) : CDialog(IDD, pParent) { reportdlg::EnsureTemplates(); }

void CCashFlowFunctionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1109, m_strName);
    DDX_Text(pDX, 1110, m_strFormat);
    DDX_Text(pDX, 1111, m_strLong);
    DDX_Text(pDX, 1061, m_strStart);
    DDX_Text(pDX, 1062, m_strEnd);
    DDX_Direction(pDX, static_cast<CComboBox*>(GetDlgItem(1012)), m_strDirection);
    DDX_Text(pDX, 1068, m_strItem);
    DDX_Check(pDX, 1069, m_bUnposted);
}

BOOL CCashFlowFunctionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillDirections(this);
    static_cast<CComboBox*>(GetDlgItem(1012))->SetCurSel(0);
    FillAccountSet(this);
    UpdateData(TRUE);
    return TRUE;
}

void CCashFlowFunctionDlg::PickDay(CString& strDay)
{
    // Must run before the pick is stored: strDay is one of the members this call fills, and the
    // old text of the field would overwrite the new day.
    UpdateData(TRUE);
    CRect r;
    CCalendarDlg dlg(r);
    // The function puts the report year before a day, so a report serves
    // from year to year: the calendar's pick gives month and day.
    if (dlg.DoModal() == IDOK)
        strDay = dlg.m_date.Format("%m-%d");
    UpdateData(FALSE);
}

// The checks follow the order of the fields while the text grows in the local f. A refusal drops
// f, and m_strFunction is set only after every check has passed.
void CCashFlowFunctionDlg::OnOK()
{
    UpdateData(TRUE);
    int y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
    if (m_strStart.IsEmpty()) {
        Refuse(this, "起始日期不能为空！", kFinanceCaption, MB_ICONINFORMATION, 1061);
        return;
    }
    m_strStart.Trim();
    UpdateData(FALSE);
    if (!ParseFunctionDay(m_strStart, y1, m1, d1)) {
        Refuse(this, "日期非法，请重新输入！", kFinanceCaption, MB_ICONINFORMATION, 1061);
        return;
    }
    CString f = ReplaceFirst(m_strFormat, "<起始日期>", kSlot);
    if (m_strEnd.IsEmpty()) {
        Refuse(this, "截止日期不能为空！", kFinanceCaption, MB_ICONINFORMATION, 1062);
        return;
    }
    m_strEnd.Trim();
    UpdateData(FALSE);
    if (!ParseFunctionDay(m_strEnd, y2, m2, d2)) {
        Refuse(this, "日期非法，请重新输入！", kFinanceCaption, MB_ICONINFORMATION, 1062);
        return;
    }
    f = ReplaceFirst(f, "<截止日期>", kSlot);
    // The days compare as dates; a day without a year by month and day.
    const bool bYears = y1 != 0 && y2 != 0;
    // The days become numbers: 2023-12-01 and 2024-01-31 give 20231201 and 20240131, which is in
    // order. If only one side has a year it is ignored: 02-05 and 2024-01-31 compare as 205 and
    // 131 and are refused. Equal days pass.
    const long a = (bYears ? y1 : 0) * 10000L + m1 * 100 + d1, b = (bYears ? y2 : 0) * 10000L + m2 * 100 + d2;
    if (a > b) {
        Refuse(this, "起始日期不能大于截止日期！", kFinanceCaption, MB_ICONINFORMATION, 1061);
        return;
    }
    f = ReplaceFirst(f, "<方向>", kSlot);
    if (m_strItem.IsEmpty()) {
        Refuse(this, "项目编码不能为空！", kFinanceCaption, MB_ICONINFORMATION, 1068);
        return;
    }
    m_strItem.Trim();
    UpdateData(FALSE);
    // A failed read gives no row either, so the item is then refused like an unknown code.
    if (FirstRow("SELECT sItemCode FROM IoCashItem WHERE sItemCode = " + CMqCwDB::SQLQuote(m_strItem)).empty()) {
        Refuse(this, "该项目编码不存在！", kFinanceCaption, MB_ICONINFORMATION, 1068);
        return;
    }
    f = ReplaceFirst(f, "<项目编码>", kSlot);
    f = ReplaceFirst(f, "<是否包含未记账>", kSlot);
    // The list must keep the order of the arguments in the format. With 01-01, 01-31, "借", item 05
    // and the box checked the text is XJLL("01-01","01-31","借","05","Y"); an unchecked box leaves
    // "" in the last place.
    for (const CString& v : {m_strStart, m_strEnd, m_strDirection, m_strItem, CString(m_bUnposted ? "Y" : "")})
        f = ReplaceFirst(f, "%s", v);
    m_strFunction = f;
    EndDialog(IDOK);
}

BOOL CCashFlowFunctionDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case 1070: PickDay(m_strStart); return TRUE;
        case 1071: PickDay(m_strEnd); return TRUE;
        case 1072: {
            UpdateData(TRUE);
            CCashItemReferDlg dlg;
            if (dlg.DoModal() == IDOK)
                m_strItem = dlg.m_strCode;
            UpdateData(FALSE);
            return TRUE;
        }
        case 1028:
            m_bBack = TRUE;
            EndDialog(IDCANCEL);
            return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}
