// The pages of the new-account-set wizard and the preset-accounts viewer.
#include "SetupAccountMSheet.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ControlHost.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "OleDateTime.h"
#include "OleDispatchDriver.h"
#include "SheetControl.h"
#include "SetupKindsInt.h"
#include "UiResource.h"

namespace setup {

CString ItemText(const CWnd* page, UINT id)
{
    CString s;
    page->GetDlgItemText(id, s);
    return s;
}

// Strips the space character from both ends; tabs and other blanks stay. For "  2024 " the first
// non-space is at 2 and the last at 5, so substr(2, 4) gives "2024".
std::string Trimmed(const CString& s)
{
    std::string t = s.GetString();
    const std::size_t b = t.find_first_not_of(' ');
    // An empty or all-space text must leave here: substr with npos as its start would throw.
    if (b == std::string::npos)
        return "";
    return t.substr(b, t.find_last_not_of(' ') - b + 1);
}

void Inform(const char* text)
{
    MessageBeep(MB_ICONINFORMATION);
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// EM_LIMITTEXT restrains what the user types or pastes; text the program puts in with
// SetDlgItemText is not cut to it.
void Limit(CWnd* page, UINT id, int bytes) { page->SendDlgItemMessage(id, EM_LIMITTEXT, bytes, 0); }

}  // namespace setup

using namespace setup;

namespace {

// The page's step picture (pages 1 to 5) into its picture holder; each
// picture is made once for the process and shared by every run.
void ShowStepPicture(CWnd* page, int step)
{
    // The slots keep their handles between wizard runs. A load that fails leaves null in its slot,
    // so the next showing of that page tries again.
    static HBITMAP s_pictures[5] = {};
    if (step < 1 || step > 5)
        return;
    HBITMAP& h = s_pictures[step - 1];
    // The five bitmap ids must be consecutive: step 3 loads IDB_SETUP_STEP1 + 2 into slot 2.
    if (!h)
        h = mx::ui::LoadBitmapResource(IDB_SETUP_STEP1 + static_cast<UINT>(step) - 1);
    if (CWnd* w = page->GetDlgItem(IDC_SETUP_STEP))
        w->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(h));
    // The heading: "欢迎使用" and the title, bold Times New Roman 15 pixels
    // high (one font for the process).
    static CFont s_heading;
    // SetFont does not copy the font, so it has to outlive every page that shows it; a static
    // object does, a local one would not.
    if (!s_heading.GetSafeHandle()) {
        LOGFONT lf{};
        // A positive height is matched against the character cell height; a negative one would
        // mean the height of the characters themselves.
        lf.lfHeight = 15;
        lf.lfWeight = FW_BOLD;
        lf.lfCharSet = DEFAULT_CHARSET;
        // Copying at most LF_FACESIZE - 1 characters into the zeroed structure keeps the
        // terminating null.
        std::strncpy(lf.lfFaceName, "Times New Roman", LF_FACESIZE - 1);
        s_heading.CreateFontIndirect(&lf);
    }
    if (CWnd* w = page->GetDlgItem(IDC_SETUP_HEADING)) {
        w->SetFont(&s_heading);
        w->SetWindowText("欢迎使用" + MxGetVerName());
    }
}

// Spreadsheet members by dispatch number.
void SheetPut(IDispatch* d, DISPID id, LONG value)
{
    // FALSE keeps the driver from releasing d when it goes out of scope, so one pointer can serve
    // a long run of these calls. The other sheet helpers do the same.
    COleDispatchDriver drv(d, FALSE);
    drv.SetProperty(id, VT_I4, value);
}
LONG SheetGet(IDispatch* d, DISPID id)
{
    COleDispatchDriver drv(d, FALSE);
    LONG v = 0;
    drv.GetProperty(id, VT_I4, &v);
    return v;
}
void SheetText(IDispatch* d, LONG row, LONG col, const char* text)
{
    // One type code for each argument after params, in the same order: row, column, text.
    // InvokeHelper reads its variable arguments by this list and the compiler checks neither count
    // nor type, so both must change together.
    static const BYTE params[] = VTS_I4 VTS_I4 VTS_BSTR;
    COleDispatchDriver drv(d, FALSE);
    drv.InvokeHelper(kSheetDispTextRC, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, row, col, text);
}
void SheetColTitle(IDispatch* d, LONG col, const char* text)
{
    static const BYTE params[] = VTS_I4 VTS_BSTR;
    COleDispatchDriver drv(d, FALSE);
    drv.InvokeHelper(kSheetDispColText, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, col, text);
}
void SheetColWidth(IDispatch* d, LONG col, LONG width)
{
    static const BYTE params[] = VTS_I4 VTS_I4;
    COleDispatchDriver drv(d, FALSE);
    drv.InvokeHelper(kSheetDispColWidth, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, col, width);
}
LONG SheetColWidthOf(IDispatch* d, LONG col)
{
    static const BYTE params[] = VTS_I4;
    COleDispatchDriver drv(d, FALSE);
    LONG w = 0;
    // Reads the same indexed property that SheetColWidth writes: the column is the sole argument
    // and the width comes back through w.
    drv.InvokeHelper(kSheetDispColWidth, DISPATCH_PROPERTYGET, VT_I4, &w, params, col);
    return w;
}

}  // namespace

// Code level lengths that a trade's preset chart fixes, one digit per level: trade 17 gives "422",
// three levels of 4, 2 and 2 characters. The index is the trade's position in page 2's list. Trade
// 16 and anything outside 0 to 19, such as the 255 stored for no selection, give "", which leaves
// every level free on page 4.
const char* PresetLevels(int trade)
{
    static const char* const kByTrade[] = {"3", "32", "3", "3", "3", "4", "3", "32", "3", "3",
                                           "3", "3", "3", "3", "3", "3", "", "422", "322", "422"};
    return trade >= 0 && trade < 20 ? kByTrade[trade] : "";
}

// ---- the sheet ---------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSetupAccountMSheet, CMxPropertySheet)

CSetupAccountMSheet::CSetupAccountMSheet(const char* lpszCaption, CWnd* pParent, UINT iSelectPage)
    : CMxPropertySheet(lpszCaption, pParent, iSelectPage)
{
    // The order of these calls is the order of the wizard. Page 4 reads the trade and preset
    // choice that page 2 stores on Next, so page 2 must come before it.
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    AddPage(&m_page4);
    AddPage(&m_page5);
    SetWizardMode();
}

CSetupAccountMSheet::~CSetupAccountMSheet() = default;

// ---- page 1: number, name, unit and the kind's supervisor fields ---------------------

CSetupAccountMSheet* CSetupAccountMPage1::Sheet() const { return static_cast<CSetupAccountMSheet*>(GetSheet()); }

CString CSetupAccountMPage1::Text(UINT id) const { return ItemText(this, id); }

BOOL CSetupAccountMPage1::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    ShowStepPicture(this, 1);
    Limit(this, IDC_SETUP_NUMBER, 8);
    // The two page 1 templates share the number and unit boxes but give the name box different
    // ids, so its id comes from the kind. Fields found in just one template are left to
    // pfnInitPage1.
    Limit(this, NewSetPlace().Kind().nNameId, 20);
    Limit(this, IDC_SETUP_UNIT, 30);
    NewSetPlace().Kind().pfnInitPage1(*this);
    return TRUE;
}

BOOL CSetupAccountMPage1::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_NEXT);
    return CMxPropertyPage::OnSetActive();
}

// Returns false in every case, so a caller can refuse in one statement; OnWizardNext turns it into
// -1 with the comma operator.
bool CSetupAccountMPage1::Refuse(const char* text, UINT focus)
{
    Inform(text);
    GetDlgItem(focus)->SetFocus();
    return false;
}

// Returning -1 keeps the wizard on this page and 0 lets it go on. The checks run from the top
// field down, and the first failure is the one shown.
LRESULT CSetupAccountMPage1::OnWizardNext()
{
    const CNewSetKind& kind = NewSetPlace().Kind();
    // CheckNewNumber and CheckNewName look in whichever database is current, so the settings
    // database has to be selected before them.
    if (!newset::Select(NewSetPlace().Settings())) {
        Inform("没有正确打开系统设置库!");
        return -1;
    }
    const std::string number = Text(IDC_SETUP_NUMBER).GetString();
    const std::string name = Text(kind.nNameId).GetString();
    const char* refused = nullptr;
    if (number.empty())
        return Refuse("必须输入帐套号", IDC_SETUP_NUMBER), -1;
    if ((refused = CAccountSetCreation::CheckNewNumber(number.c_str())))
        return Refuse(refused, IDC_SETUP_NUMBER), -1;
    if (name.empty())
        return Refuse("必须输入帐套名称", kind.nNameId), -1;
    if ((refused = CAccountSetCreation::CheckNewName(name.c_str())))
        return Refuse(refused, kind.nNameId), -1;
    CNewAccountSet& s = Sheet()->m_set;
    // The hook shows its own refusal, so nothing is added here. It runs before this pass's number
    // and name are stored in the set; they are written once it has accepted.
    if (!kind.pfnTakePage1(*this, s))
        return -1;
    Put(s.account.sAccId, number);
    Put(s.account.sAccName, name);
    return 0;
}

// ---- page 2: trade and preset chart ------------------------------------------------------

CSetupAccountMSheet* CSetupAccountMPage2::Sheet() const { return static_cast<CSetupAccountMSheet*>(GetSheet()); }

BOOL CSetupAccountMPage2::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    ShowStepPicture(this, 2);
    CheckDlgButton(IDC_SETUP_PRESET, m_bPreset);
    GetDlgItem(IDC_SETUP_VIEW)->EnableWindow(m_bPreset);
    // Reading the trades makes the model database current. The settings id is kept here so that it
    // can be selected again afterwards.
    const std::string back = NewSetPlace().Settings() ? NewSetPlace().Settings() : "";
    CMqCwRows rows;
    const bool read = newset::Select(NewSetPlace().Model()) &&
                      newset::Query("SELECT lId, sTradeName FROM zTrade ORDER BY lId", rows);
    // Done before the result is looked at, so a failed read does not leave the model database
    // current either.
    newset::Select(back.c_str());
    if (!read)
        return TRUE;
    CComboBox* list = static_cast<CComboBox*>(GetDlgItem(IDC_SETUP_TRADE));
    list->ResetContent();
    // The combo box template has no CBS_SORT, so positions follow the query's lId order. That
    // matters because the position, not the item data, becomes byTrade and the index into
    // PresetLevels; sorting the list by name would pair trades with the wrong charts.
    for (const auto& r : rows) {
        const int i = list->AddString(r[1].c_str());
        list->SetItemData(i, static_cast<DWORD_PTR>(std::atol(r[0].c_str())));
    }
    // Selects the second trade. With fewer than two rows the call fails and the list has no
    // selection.
    list->SetCurSel(1);
    return TRUE;
}

BOOL CSetupAccountMPage2::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CMxPropertyPage::OnSetActive();
}

BOOL CSetupAccountMPage2::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_SETUP_PRESET && code == BN_CLICKED) {
        m_bPreset = IsDlgButtonChecked(IDC_SETUP_PRESET) ? 1 : 0;
        GetDlgItem(IDC_SETUP_VIEW)->EnableWindow(m_bPreset);
        return TRUE;
    }
    if (id == IDC_SETUP_VIEW && code == BN_CLICKED) {
        CComboBox* list = static_cast<CComboBox*>(GetDlgItem(IDC_SETUP_TRADE));
        CString name;
        const int sel = list->GetCurSel();
        // Without a selection sel is -1: the name stays empty and the viewer is opened for trade
        // -1.
        if (sel >= 0)
            list->GetLBText(sel, name);
        CPresetSubjectDlg dlg(sel, name.GetString(), this);
        dlg.DoModal();
        return TRUE;
    }
    return CMxPropertyPage::OnCommand(wParam, lParam);
}

// Stores the choice without refusing anything. Position 17 becomes byTrade 17, for which page 4
// then fixes the levels "422" if the preset box is ticked.
LRESULT CSetupAccountMPage2::OnWizardNext()
{
    const int sel = static_cast<CComboBox*>(GetDlgItem(IDC_SETUP_TRADE))->GetCurSel();
    Sheet()->m_set.account.byTrade = static_cast<BYTE>(sel);  // no selection: 255
    Sheet()->m_set.bPreset = m_bPreset != 0;
    return 0;
}

// ---- page 3: base currency -----------------------------------------------------------

CSetupAccountMSheet* CSetupAccountMPage3::Sheet() const { return static_cast<CSetupAccountMSheet*>(GetSheet()); }

BOOL CSetupAccountMPage3::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    ShowStepPicture(this, 3);
    Limit(this, IDC_SETUP_SYMBOL, 6);
    Limit(this, IDC_SETUP_CURRENCY, 8);
    SetDlgItemText(IDC_SETUP_SYMBOL, NewSetPlace().Kind().lpszSymbol);
    SetDlgItemText(IDC_SETUP_CURRENCY, "人民币");
    return TRUE;
}

BOOL CSetupAccountMPage3::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CMxPropertyPage::OnSetActive();
}

LRESULT CSetupAccountMPage3::OnWizardNext()
{
    // Both texts are read and checked before either is stored, so a refusal leaves the set's
    // currency as it was.
    const CString symbol = ItemText(this, IDC_SETUP_SYMBOL), name = ItemText(this, IDC_SETUP_CURRENCY);
    if (symbol.IsEmpty()) {
        Inform("必须输入本位币的币符");
        GetDlgItem(IDC_SETUP_SYMBOL)->SetFocus();
        return -1;
    }
    if (name.IsEmpty()) {
        Inform("必须输入本位币的币名");
        GetDlgItem(IDC_SETUP_CURRENCY)->SetFocus();
        return -1;
    }
    Put(Sheet()->m_set.account.sMoneyId, symbol.GetString());
    Put(Sheet()->m_set.account.sMoneyName, name.GetString());
    return 0;
}

// ---- page 4: code structures -------------------------------------------------------------

CSetupAccountMSheet* CSetupAccountMPage4::Sheet() const { return static_cast<CSetupAccountMSheet*>(GetSheet()); }

BOOL CSetupAccountMPage4::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    ShowStepPicture(this, 4);
    // Setting a text from code sends EN_CHANGE straight to OnCommand; the flag keeps that handler
    // from judging texts the user did not type.
    m_bTyping = true;
    // One character per level is what lets the lengths be joined into a string and still be told
    // apart, as in "422". The person length is a single number and gets two characters, so that 10
    // fits.
    for (UINT id : kAccountLevelIds)
        Limit(this, id, 1);
    for (UINT id : kDeptLevelIds)
        Limit(this, id, 1);
    Limit(this, IDC_SETUP_PERSON, 2);
    const std::string preset = Sheet()->m_set.bPreset ? PresetLevels(Sheet()->m_set.account.byTrade) : "";
    for (std::size_t i = 0; i < 6; ++i) {
        // Levels set by the preset chart are filled in and locked, since the copied accounts
        // already have codes of those lengths. With "322" the first three boxes are locked and the
        // last three stay open for deeper levels.
        const bool fixed = i < preset.size();
        SetDlgItemText(kAccountLevelIds[i], fixed ? preset.substr(i, 1).c_str() : "");
        GetDlgItem(kAccountLevelIds[i])->EnableWindow(!fixed);
    }
    SetDlgItemText(kDeptLevelIds[0], "3");
    SetDlgItemText(IDC_SETUP_PERSON, "3");
    m_bTyping = false;
    return TRUE;
}

BOOL CSetupAccountMPage4::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CMxPropertyPage::OnSetActive();
}

// A length field never holds the single character "0".
BOOL CSetupAccountMPage4::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // Tests the whole text, so typing 10 as a person length passes: the box holds "1", then "10".
    // The test runs for an EN_CHANGE from any box on the page.
    if (HIWORD(wParam) == EN_CHANGE && !m_bTyping && ItemText(this, id) == "0") {
        const char* text = id == IDC_SETUP_PERSON ? "个人编码长度不能为0" : "编码长度不能为0";
        for (UINT d : kDeptLevelIds)
            if (d == id)
                text = "部门编码长度不能为0";
        // Held while the message is up and the box is cleared, because clearing sends another
        // EN_CHANGE.
        m_bTyping = true;
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
        SetDlgItemText(id, "");
        m_bTyping = false;
        return TRUE;
    }
    return CMxPropertyPage::OnCommand(wParam, lParam);
}

// Checks the account levels, then the department levels, then the person length, and stores all
// three after the last check. A refusal leaves the set's code structure untouched.
LRESULT CSetupAccountMPage4::OnWizardNext()
{
    std::string levels[6], dept[5];
    for (int i = 0; i < 6; ++i)
        levels[i] = ItemText(this, kAccountLevelIds[i]).GetString();
    for (int i = 0; i < 5; ++i)
        dept[i] = ItemText(this, kDeptLevelIds[i]).GetString();
    const std::string person = ItemText(this, IDC_SETUP_PERSON).GetString();
    int sum = 0;
    bool gap = false;
    for (int i = 0; i < 6; ++i) {
        // A filled level behind an empty one is a gap: "4", "", "2" is refused at i = 2, and an
        // empty first level with a filled second at i = 1. Empty boxes at the end are allowed.
        if (!levels[i].empty() && i > 0 && levels[i - 1].empty())
            gap = true;
        sum += std::atoi(levels[i].c_str());
    }
    if (gap)
        return Inform("科目编码定义必须连续"), -1;
    // Empty boxes count as 0, so a sum below 1 means no usable level was given. The upper bound
    // and its message belong to the kind and must agree with each other.
    if (sum < 1 || sum > NewSetPlace().Kind().nGradeMax)
        return Inform(NewSetPlace().Kind().lpszGradeRange), -1;
    int deptSum = 0;
    gap = false;
    for (int i = 0; i < 5; ++i) {
        if (!dept[i].empty() && i > 1 && dept[i - 1].empty())
            gap = true;
        deptSum += std::atoi(dept[i].c_str());
    }
    if (gap)
        return Inform("部门编码定义必须连续"), -1;
    if (deptSum < 1 || deptSum > 10)
        return Inform("部门编码长度必须在1~10之间"), -1;
    if (person.empty())
        return Inform("个人编码长度不能为空"), -1;
    // The box accepts two digits, so values from 11 to 99 can be typed and are turned away here.
    if (std::atoi(person.c_str()) < 1 || std::atoi(person.c_str()) > 10)
        return Inform("个人编码长度必须在1~10之间"), -1;
    // Empty levels add nothing to the string: "4", "2", "2" and three blanks become "422", the
    // same form PresetLevels uses.
    std::string grade, deptGrade;
    for (const std::string& l : levels)
        grade += l;
    for (const std::string& l : dept)
        deptGrade += l;
    _zAccountMInfo& a = Sheet()->m_set.account;
    Put(a.sGrade, grade);
    Put(a.sDept, deptGrade);
    a.lPerson = std::atoi(person.c_str());
    return 0;
}

// ---- page 5: first year and period --------------------------------------------------------

CSetupAccountMSheet* CSetupAccountMPage5::Sheet() const { return static_cast<CSetupAccountMSheet*>(GetSheet()); }

BOOL CSetupAccountMPage5::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    ShowStepPicture(this, 5);
    Limit(this, IDC_SETUP_YEAR, 5);
    Limit(this, IDC_SETUP_PERIOD, 2);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    auto* year = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SETUP_YEAR_SPIN));
    auto* period = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SETUP_PERIOD_SPIN));
    // The range is set before the position because a spin control holds its position within its
    // current range, and the default range would not admit a year.
    year->SetRange32(1980, 9999);
    year->SetPos(now.GetYear());
    period->SetRange32(1, 12);
    period->SetPos(now.GetMonth());
    SetDlgItemInt(IDC_SETUP_YEAR, static_cast<UINT>(now.GetYear()), FALSE);
    SetDlgItemInt(IDC_SETUP_PERIOD, static_cast<UINT>(now.GetMonth()), FALSE);
    // Without a dispatch pointer the page still works; the calendar merely stays unfilled, as
    // Finish reads the year and period boxes and not the sheet.
    if (IDispatch* d = mx::ui::GetControlDispatch(::GetDlgItem(m_hWnd, IDC_SETUP_SHEET))) {
        SheetPut(d, kSheetDispColWidthDefault, SheetGet(d, kSheetDispColWidthDefault) * 2);
        SheetPut(d, kSheetDispMaxCol, 2);
        SheetPut(d, kSheetDispMaxRow, 12);
        // Read after the default width was doubled above. Multiplying first matters in whole
        // numbers: a width of 200 gives 240, while 12 / 10 taken first would be 1.
        const LONG w = SheetColWidthOf(d, 2) * 12 / 10;
        SheetColWidth(d, 1, w);
        SheetColWidth(d, 2, w);
        SheetColTitle(d, 1, "起始日期");
        SheetColTitle(d, 2, "结束日期");
        COleDispatchDriver drv(d, FALSE);
        drv.SetProperty(85, VT_BSTR, "期间");
    }
    // Fills the sheet once it has its 12 rows and 2 columns; the EN_CHANGE of the year box above
    // may have asked for a fill before that.
    FillCalendar(now.GetYear());
    return TRUE;
}

// Writes the first and last day of each month, with the month as the row number: for 2024, row 2
// gets 2024-02-01 and 2024-02-29. The table is for display; nothing is read back from it on this
// page.
void CSetupAccountMPage5::FillCalendar(int year)
{
    IDispatch* d = mx::ui::GetControlDispatch(::GetDlgItem(m_hWnd, IDC_SETUP_SHEET));
    if (!d)
        return;
    char text[16];
    for (int m = 1; m <= 12; ++m) {
        std::snprintf(text, sizeof text, "%04d-%02d-01", year, m);
        SheetText(d, m, 1, text);
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, m, mx::DaysInMonth(year, m));
        SheetText(d, m, 2, text);
    }
}

BOOL CSetupAccountMPage5::OnSetActive()
{
    Sheet()->m_bLastPage = 1;
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return CMxPropertyPage::OnSetActive();
}

BOOL CSetupAccountMPage5::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->idFrom == IDC_SETUP_YEAR_SPIN && h->code == UDN_DELTAPOS) {
        const NMUPDOWN* ud = reinterpret_cast<const NMUPDOWN*>(lParam);
        // UDN_DELTAPOS arrives before the spin moves, so the year to show is the old position plus
        // the step. At 9999 a step up would give 10000, which is brought back to 9999. The zero
        // result lets the move go ahead.
        int year = ud->iPos + ud->iDelta;
        year = year < 1980 ? 1980 : year > 9999 ? 9999
                                                : year;
        FillCalendar(year);
        *pResult = 0;
        return TRUE;
    }
    return CMxPropertyPage::OnNotify(wParam, lParam, pResult);
}

BOOL CSetupAccountMPage5::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Covers a typed year, which sends no spin notification. The message still goes on to the base
    // class afterwards.
    if (LOWORD(wParam) == IDC_SETUP_YEAR && HIWORD(wParam) == EN_CHANGE) {
        const CString typed = Trimmed(ItemText(this, IDC_SETUP_YEAR));
        const int year = std::atoi(typed.GetString());
        // A whole year of four digits; a year half typed leaves the table.
        if (typed.GetLength() == 4 && year >= 1980 && year <= 9999)
            FillCalendar(year);
    }
    return CMxPropertyPage::OnCommand(wParam, lParam);
}

// Hands the year and period over as text; their ranges are checked by the creation, which answers
// BadInput with its own message.
BOOL CSetupAccountMPage5::OnWizardFinish()
{
    CNewAccountSet& s = Sheet()->m_set;
    s.sYear = Trimmed(ItemText(this, IDC_SETUP_YEAR));
    s.sPeriod = Trimmed(ItemText(this, IDC_SETUP_PERIOD));
    // The progress box lets messages through while the set is made: a second
    // Finish meanwhile does nothing.
    static bool running = false;
    // FALSE keeps the wizard open, so the nested call leaves the running creation to finish and
    // decide the outcome.
    if (running)
        return FALSE;
    running = true;
    // The creation object is a temporary and is destroyed at the end of this statement, so its
    // clean-up is over before running is cleared. Any result but Created keeps page 5 open for
    // another try.
    const bool made = CAccountSetCreation(s).Run(Sheet()) == CreateResult::Created;
    running = false;
    return made;
}

// Writes lAccountId only when the wizard finished, so the caller's value survives a cancel. Every
// other result of DoModal, its failure value included, is returned as IDCANCEL.
INT_PTR RunNewSetSheet(LONG& lAccountId)
{
    CSetupAccountMSheet sheet("Wizard", nullptr, 0);
    const INT_PTR rc = sheet.DoModal();
    if (rc == ID_WIZFINISH)
        lAccountId = sheet.m_set.account.lId;
    return rc == ID_WIZFINISH ? rc : IDCANCEL;
}

// ---- the preset-accounts viewer ---------------------------------------------------------------

CPresetSubjectDlg::CPresetSubjectDlg(int nTrade, const char* lpszTradeName, CWnd* pParent)
    : CMxQueryDialog(IDD_PRESET_SUBJECT, pParent), m_nTrade(nTrade), m_strTradeName(lpszTradeName)
{
}

BOOL CPresetSubjectDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    SetWindowText(CString("预置科目--") + m_strTradeName);
    IDispatch* d = mx::ui::GetControlDispatch(::GetDlgItem(m_hWnd, IDC_SETUP_SHEET));
    CMqCwRows rows;
    const std::string back = NewSetPlace().Settings() ? NewSetPlace().Settings() : "";
    // The query is skipped if the model database cannot be selected. The trade goes into the SQL
    // as a formatted integer, so it needs no quoting.
    const bool read = newset::Select(NewSetPlace().Model()) &&
                      newset::Query("SELECT sType, sCode, sCodeName FROM zPerSub WHERE lId > 0 AND byTrade = " +
                                        std::to_string(m_nTrade) + " ORDER BY sCode",
                                    rows);
    newset::Select(back.c_str());
    if (d) {
        SheetPut(d, kSheetDispMaxCol, 3);
        // The sheet is sized before any cell is written; a failed read gives it no rows.
        SheetPut(d, kSheetDispMaxRow, read ? static_cast<LONG>(rows.size()) : 0);
        const LONG w = SheetColWidthOf(d, 1);
        // The columns are scaled from the first one's width: 100 gives 150 for the code and 250
        // for the name.
        SheetColWidth(d, 2, w * 3 / 2);
        SheetColWidth(d, 3, w * 5 / 2);
        SheetColTitle(d, 1, "类型");
        SheetColTitle(d, 2, "科目编码");
        SheetColTitle(d, 3, "科目名称");
        // Sheet rows and columns count from 1 and the result rows from 0, so rows[0][2], the first
        // account's name, goes to row 1, column 3. Testing read keeps out rows left by a query
        // that failed part way.
        for (std::size_t r = 0; read && r < rows.size(); ++r)
            for (int c = 0; c < 3; ++c)
                SheetText(d, static_cast<LONG>(r + 1), c + 1, rows[r][static_cast<std::size_t>(c)].c_str());
    }
    // Set even when there is no sheet to show the rows in; 0 stands for a failed read as well as
    // an empty chart.
    m_nRows = read ? static_cast<int>(rows.size()) : 0;
    CenterWindow();
    return TRUE;
}
