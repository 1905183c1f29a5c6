// The new wage set wizard's pages.
#include "GzNewWageSetWizard.h"
#include "GzRoundUnits.h"

#include <mutex>

#include "GzFormulaText.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzTemplates.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"
#include "WizardStepPictures.h"

// Collects the settings of a new wage set across four pages that share one sheet. The pages hold a
// reference to the sheet and write their checked input into its m_spec; nothing here creates the
// wage set itself. Next or Finish validates a page first, and a refusal keeps the user on it. Both
// ways of finishing, from page four or from page one with a template chosen, go through
// ChooseDepartments, which links the sheet's department choice into m_spec. Dialog templates and
// step pictures are built in code and registered when the first page is constructed, before a page
// window needs them.
IMPLEMENT_DYNAMIC(CGzNewWageSetSheet, CPropertySheet)

namespace {

// The radio of each rounding unit's row, in the rows' order.
constexpr UINT kUnitRadios[kGzRoundUnitCount] = {IDC_GZ_NEWWS_FEN, IDC_GZ_NEWWS_JIAO, IDC_GZ_NEWWS_YUAN};

// The step band on the right of every page: the four steps, each with its
// picture. The pictures are one strip of eight, 24 by 24, two per step: 2k
// while step k (from 0) is not done, 2k + 1 once it is.
constexpr UINT kStepStrip = 308;
constexpr int kStepSize = 24;
// Control ids of the four STATIC pictures that StepBand puts on each page and ShowSteps later
// addresses. They run parallel to kStepTexts, and the loops over them count to 4.
constexpr UINT kStepPictures[] = {1252, 1258, 1259, 1260};
const char* const kStepTexts[] = {"设置工资套", "扣零处理", "设置参数", "人员编号"};

// Appends the band to a page's own controls. It starts at x 250 of a page 330 wide, so page
// controls have to stay left of that.
void StepBand(std::vector<DLGITEMDATA>& items)
{
    items.push_back(DlgGroupBox("步骤", -1, 250, 4, 74, 122));
    for (int k = 0; k < 4; ++k) {
        // Rows are 27 units apart: y is 16, 43, 70 and 97, and the last label ends at 110, inside
        // the frame that ends at 126.
        const short y = static_cast<short>(16 + 27 * k);
        items.push_back(DlgControl("", static_cast<int>(kStepPictures[k]), "STATIC", SS_BITMAP | WS_VISIBLE, 256, y, 14, 14));
        items.push_back(DlgLText(kStepTexts[k], -1, 274, static_cast<short>(y + 3), 48, 10));
    }
}

// The eight pictures cut from the strip, loaded once.
HBITMAP StepPicture(int nIndex)
{
    // The cache keeps its handles for the life of the process. The pages' controls share them, so
    // a page must not delete the picture it shows.
    static HBITMAP cut[8] = {};
    if (nIndex < 0 || nIndex >= 8)
        return nullptr;
    // Each picture is cut on its first request. If the strip can't be loaded the slot stays null,
    // and the next request tries again.
    if (!cut[nIndex]) {
        HBITMAP strip = mx::ui::LoadBitmapResource(MX_THIS_MODULE(), kStepStrip);
        if (!strip)
            return nullptr;
        CDC from, to;
        from.CreateCompatibleDC(nullptr);
        to.CreateCompatibleDC(nullptr);
        CBitmap one;
        one.CreateCompatibleBitmap(&from, kStepSize, kStepSize);
        HGDIOBJ oldFrom = ::SelectObject(from.m_hDC, strip);
        CBitmap* oldTo = to.SelectObject(&one);
        to.BitBlt(0, 0, kStepSize, kStepSize, &from, nIndex * kStepSize, 0, SRCCOPY);
        // Both bitmaps leave their DCs before the next steps: GDI won't delete a bitmap that is
        // still selected, and the cut one is handed on to other users.
        to.SelectObject(oldTo);
        ::SelectObject(from.m_hDC, oldFrom);
        ::DeleteObject(strip);
        // Detach takes the handle away from the local CBitmap, whose destructor would otherwise
        // delete the cached picture.
        cut[nIndex] = static_cast<HBITMAP>(one.Detach());
    }
    return cut[nIndex];
}

// Registers the strip's painter and the four page templates. Every page constructor calls it, and
// call_once lets only the first call do the work.
void EnsureTemplates()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Not done as a step to come, done with its tick, as every wizard draws them.
        mx::ui::AddBitmapPainter(MX_THIS_MODULE(), kStepStrip, 8 * kStepSize, kStepSize, [](CDC& dc, int, int) {
            for (int i = 0; i < 8; ++i) {
                // Moving the origin lets PaintWizardStep draw each cell as if it began at 0,0.
                // Cell 5 starts at x 120 and shows step 2 (5 / 2) as done (5 % 2 is 1), matching
                // the 2k + 1 that ShowSteps asks for.
                const CPoint old = dc.SetViewportOrg(i * kStepSize, 0);
                PaintWizardStep(dc, kStepSize, kStepSize, i / 2, i % 2 ? EWizardStep::Done : EWizardStep::ToCome);
                dc.SetViewportOrg(old);
            }
        });
        // Gives the pages one size, style and caption and adds the step band after each page's own
        // controls.
        auto page = [](UINT id, std::vector<DLGITEMDATA> items) {
            DLGTEMPLATEDATA t;
            t.nID = id;
            t.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
            t.cx = 330;
            t.cy = 130;
            t.lpszCaption = "新建工资套";
            t.items = std::move(items);
            StepBand(t.items);
            mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
        };
        page(IDD_GZ_NEWWS1, {DlgLText("请输入下列内容:", -1, 8, 6, 200, 10),
                             DlgLText("工资套名称(&M)", -1, 8, 26, 70, 10),
                             DlgEditText(IDC_GZ_NEWWS_NAME, 84, 24, 150, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                             DlgLText("币别(&B)", -1, 8, 46, 70, 10),
                             DlgComboBox(IDC_GZ_NEWWS_MONEY, 84, 44, 150, 100, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP),
                             DlgLText("币符(&F)", -1, 8, 66, 70, 10),
                             DlgComboBox(IDC_GZ_NEWWS_SYMBOL, 84, 64, 150, 100, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP),
                             DlgLText("工资套模板(&M)", -1, 8, 86, 70, 10),
                             DlgComboBox(IDC_GZ_NEWWS_TEMPLATE, 84, 84, 150, 100,
                                         CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)});
        page(IDD_GZ_NEWWS2, {DlgLText("请确定是否扣零及扣零选项：", -1, 8, 6, 200, 10),
                             DlgCheckBox("是否扣零(&K)", IDC_GZ_NEWWS_KOUL, 8, 24, 100, 12, WS_TABSTOP),
                             DlgAutoRadio("扣零至元(&Y)", IDC_GZ_NEWWS_YUAN, 24, 44, 80, 12, WS_GROUP | WS_TABSTOP),
                             DlgLText("(十元以下不发)", 1058, 110, 46, 90, 10),
                             DlgAutoRadio("扣零至角(&J)", IDC_GZ_NEWWS_JIAO, 24, 62, 80, 12),
                             DlgLText("(一元以下不发)", 1059, 110, 64, 90, 10),
                             DlgAutoRadio("扣零至分(&F)", IDC_GZ_NEWWS_FEN, 24, 80, 80, 12),
                             DlgLText("(一角以下不发)", 1060, 110, 82, 90, 10)});
        page(IDD_GZ_NEWWS3, {DlgLText("请确定是否代扣税金及银行代发:", -1, 8, 6, 200, 10),
                             DlgCheckBox("是否从工资中扣个人所得税(&K)", IDC_GZ_NEWWS_TAX, 8, 24, 200, 12, WS_TABSTOP),
                             DlgCheckBox("是否银行代发(&D)", IDC_GZ_NEWWS_BANK, 8, 44, 200, 12, WS_TABSTOP),
                             DlgLText("银行帐号长度(&L)", -1, 8, 66, 70, 10),
                             DlgEditText(IDC_GZ_NEWWS_ACCLEN, 84, 64, 40, 13, ES_NUMBER | WS_TABSTOP)});
        page(IDD_GZ_NEWWS4, {DlgLText("请确定员工编码长度:", -1, 8, 6, 200, 10),
                             DlgLText("员工编码长度(&L)", -1, 8, 26, 70, 10),
                             DlgEditText(IDC_GZ_NEWWS_PERSONLEN, 84, 24, 40, 13, ES_NUMBER | WS_TABSTOP)});
    });
}

void Info(const char* text) { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); }

CString Text(CWnd* w, UINT id)
{
    CString s;
    w->GetDlgItemText(static_cast<int>(id), s);
    return s;
}

}  // namespace

CGzNewWageSetPage::CGzNewWageSetPage(UINT nTemplate, CGzNewWageSetSheet& sheet)
    : CPropertyPage(nTemplate), m_sheet(sheet)
{
    EnsureTemplates();
}

// The page's index in the sheet decides what is ticked. On the third page (index 2) steps 0 and 1
// get pictures 1 and 3, while steps 2 and 3 get pictures 4 and 6.
void CGzNewWageSetPage::ShowSteps(bool bAllDone)
{
    const int at = m_sheet.GetPageIndex(this);
    for (int k = 0; k < 4; ++k) {
        const bool done = bAllDone || k < at;
        SendDlgItemMessage(static_cast<int>(kStepPictures[k]), STM_SETIMAGE, IMAGE_BITMAP,
                           reinterpret_cast<LPARAM>(StepPicture(2 * k + (done ? 1 : 0))));
    }
}

BOOL CGzNewWageSetPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    ShowSteps(false);
    return TRUE;
}

BOOL CGzNewWageSetPage::OnSetActive()
{
    // The last page finishes: its Next would have no page to go to.
    const int at = m_sheet.GetPageIndex(this);
    const bool last = at == m_sheet.GetPageCount() - 1;
    m_sheet.SetWizardButtons(at == 0 ? PSWIZB_NEXT : PSWIZB_BACK | (last ? PSWIZB_FINISH : PSWIZB_NEXT));
    return CPropertyPage::OnSetActive();
}

// Shows the department dialog on the sheet's own m_depts. On cancel it returns false before
// touching m_spec, so the caller can keep the wizard open.
bool CGzNewWageSetPage::ChooseDepartments()
{
    CGzDeptManageDlg dlg(&m_sheet.m_depts, this);
    if (dlg.DoModal() != IDOK)
        return false;
    // The spec only points at the sheet's m_depts, so it must not be used for departments after
    // the sheet is gone.
    m_sheet.m_spec.pDepts = &m_sheet.m_depts;
    m_sheet.m_spec.bIncludeSub = m_sheet.m_depts.includeSub;
    return true;
}

// ---- page one -------------------------------------------------------------------

CNewgzOne::CNewgzOne(CGzNewWageSetSheet& sheet) : CGzNewWageSetPage(IDD_GZ_NEWWS1, sheet) {}

BOOL CNewgzOne::OnInitDialog()
{
    CGzNewWageSetPage::OnInitDialog();
    auto* money = static_cast<CComboBox*>(GetDlgItem(IDC_GZ_NEWWS_MONEY));
    auto* symbol = static_cast<CComboBox*>(GetDlgItem(IDC_GZ_NEWWS_SYMBOL));
    auto* templates = static_cast<CComboBox*>(GetDlgItem(IDC_GZ_NEWWS_TEMPLATE));
    // The fixed entries go in before those from the database, so index 0 is the default selected
    // below even when the query fails or finds no rows.
    money->AddString("人民币");
    symbol->AddString("￥");
    // The ledger's currencies from the year database.
    std::vector<std::vector<std::string>> currencies;
    if (GzReadRows("SELECT sExchName, sExchCode FROM Cyrency", currencies))
        for (const auto& c : currencies) {
            money->AddString(c[0].c_str());
            symbol->AddString(c[1].c_str());
        }
    money->SetCurSel(0);
    symbol->SetCurSel(0);
    // "无" has to stay at index 0: Template() takes only a higher index as a template.
    templates->AddString("无");
    std::vector<CString> names;
    ReadTemplateList(m_sheet.m_spec.sTemplateIni, names);
    for (const CString& n : names)
        templates->AddString(n);
    templates->SetCurSel(0);
    return TRUE;
}

// True when a real template is selected. Index 0 is "无", and no selection gives -1, so both count
// as no template.
bool CNewgzOne::Template() const
{
    auto* templates = static_cast<CComboBox*>(GetDlgItem(IDC_GZ_NEWWS_TEMPLATE));
    const int sel = templates->GetCurSel();
    CString name;
    if (sel > 0)
        templates->GetLBText(sel, name);
    return sel > 0;
}

BOOL CNewgzOne::OnSetActive()
{
    const BOOL shown = CGzNewWageSetPage::OnSetActive();
    // Runs after the base call because that has just set the buttons for a first page. With a
    // template, Finish must still be there when the user comes back to this page.
    m_sheet.SetWizardButtons(Template() ? PSWIZB_FINISH : PSWIZB_NEXT);
    return shown;
}

BOOL CNewgzOne::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Picking a template turns Next into Finish and ticks all four steps; going back to "无" undoes
    // both.
    if (LOWORD(wParam) == IDC_GZ_NEWWS_TEMPLATE && HIWORD(wParam) == CBN_SELCHANGE) {
        m_sheet.SetWizardButtons(Template() ? PSWIZB_FINISH : PSWIZB_NEXT);
        ShowSteps(Template());
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// Checks the name and the currency symbol, then copies the page into m_spec. The spec is untouched
// until all checks have passed, and each refusal tells the user why.
bool CNewgzOne::Take()
{
    const CString name = Text(this, IDC_GZ_NEWWS_NAME), money = Text(this, IDC_GZ_NEWWS_MONEY),
                  symbol = Text(this, IDC_GZ_NEWWS_SYMBOL);
    if (name.IsEmpty()) {
        Info("工资套名称不能为空");
        return false;
    }
    // A name of length 30 passes, 31 is refused.
    if (name.GetLength() > 30) {
        Info("工资套名称长度不能超过30位!");
        return false;
    }
    // Catches a name that isn't empty but has nothing left after trimming. The trimmed text serves
    // only this test; the name is stored as typed.
    if (TrimmedText(name).IsEmpty()) {
        CString m;
        m.Format("工资套名称不能为\"%s\"!", name.GetString());
        Info(m);
        return false;
    }
    if (symbol.IsEmpty()) {
        Info("工资套货币符号不能为空!");
        return false;
    }
    if (symbol.GetLength() > 2) {
        Info("工资套货币符号不能超过两个字符长度!");
        return false;
    }
    m_sheet.m_spec.sName = name;
    // Currency and symbol share one field, split by a colon: the defaults give "人民币:￥".
    m_sheet.m_spec.sMoneyType = money + ":" + symbol;
    auto* templates = static_cast<CComboBox*>(GetDlgItem(IDC_GZ_NEWWS_TEMPLATE));
    CString chosen = "无";
    if (templates->GetCurSel() >= 0)
        templates->GetLBText(templates->GetCurSel(), chosen);
    m_sheet.m_spec.sTemplate = chosen;
    return true;
}

LRESULT CNewgzOne::OnWizardNext()
{
    // -1 keeps the wizard on this page.
    if (!Take())
        return -1;
    return CPropertyPage::OnWizardNext();
}

// The order matters: Take fills the spec first, then a template must be selected, and only then
// does the department dialog open. A failure at any point returns FALSE and the wizard stays open.
BOOL CNewgzOne::OnWizardFinish()
{
    // A template finishes from here, after the department step.
    return Take() && Template() && ChooseDepartments() ? TRUE : FALSE;
}

// ---- page two -------------------------------------------------------------------

CNewgzTwo::CNewgzTwo(CGzNewWageSetSheet& sheet) : CGzNewWageSetPage(IDD_GZ_NEWWS2, sheet) {}

BOOL CNewgzTwo::OnInitDialog()
{
    CGzNewWageSetPage::OnInitDialog();
    CheckDlgButton(IDC_GZ_NEWWS_KOUL, m_sheet.m_spec.bKoul ? BST_CHECKED : BST_UNCHECKED);
    // CheckRadioButton clears the whole id range before it checks one, so the three radio ids must
    // stay consecutive, from YUAN (1044) to FEN (1046). The unit's code indexes kUnitRadios, where
    // 0 is FEN and 2 is YUAN.
    CheckRadioButton(IDC_GZ_NEWWS_YUAN, IDC_GZ_NEWWS_FEN,
                     kUnitRadios[GzRoundUnitOrDefault(m_sheet.m_spec.lKouVal).lCode]);
    EnableUnits();
    return TRUE;
}

// The three radios and their explanatory texts (1058 to 1060) follow the check box. Disabling
// leaves the radios' check marks as they are.
void CNewgzTwo::EnableUnits()
{
    const BOOL on = IsDlgButtonChecked(IDC_GZ_NEWWS_KOUL) == BST_CHECKED;
    for (UINT id : {static_cast<UINT>(IDC_GZ_NEWWS_YUAN), static_cast<UINT>(IDC_GZ_NEWWS_JIAO),
                    static_cast<UINT>(IDC_GZ_NEWWS_FEN), 1058u, 1059u, 1060u})
        if (CWnd* w = GetDlgItem(static_cast<int>(id)))
            w->EnableWindow(on);
}

BOOL CNewgzTwo::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_GZ_NEWWS_KOUL)
        EnableUnits();
    return CPropertyPage::OnCommand(wParam, lParam);
}

LRESULT CNewgzTwo::OnWizardNext()
{
    m_sheet.m_spec.bKoul = IsDlgButtonChecked(IDC_GZ_NEWWS_KOUL) == BST_CHECKED;
    // Starts from the default unit so that lKouVal is set even if no radio is checked. The loop
    // then takes the checked one, also when the check box is off and the radios are disabled.
    m_sheet.m_spec.lKouVal = GzRoundUnitOrDefault(-1).lCode;
    for (const GzRoundUnit& u : kGzRoundUnits)
        if (IsDlgButtonChecked(kUnitRadios[u.lCode]) == BST_CHECKED)
            m_sheet.m_spec.lKouVal = u.lCode;
    return CPropertyPage::OnWizardNext();
}

// ---- page three -----------------------------------------------------------------

CNewgzThr::CNewgzThr(CGzNewWageSetSheet& sheet) : CGzNewWageSetPage(IDD_GZ_NEWWS3, sheet) {}

BOOL CNewgzThr::OnInitDialog()
{
    CGzNewWageSetPage::OnInitDialog();
    CheckDlgButton(IDC_GZ_NEWWS_TAX, m_sheet.m_spec.bKous ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_GZ_NEWWS_BANK, m_sheet.m_spec.bBank ? BST_CHECKED : BST_UNCHECKED);
    CString len;
    len.Format("%d", static_cast<int>(m_sheet.m_spec.lAccountLen));
    SetDlgItemText(IDC_GZ_NEWWS_ACCLEN, len);
    return TRUE;
}

LRESULT CNewgzThr::OnWizardNext()
{
    // atoi turns an empty box into 0, which the range check refuses. The length must be 1 to 29
    // whether or not the bank box is ticked.
    const int len = std::atoi(Text(this, IDC_GZ_NEWWS_ACCLEN).GetString());
    if (len < 1 || len > 29) {
        Info("帐号长度不能超过29或者小于1");
        return -1;
    }
    m_sheet.m_spec.bKous = IsDlgButtonChecked(IDC_GZ_NEWWS_TAX) == BST_CHECKED;
    m_sheet.m_spec.bBank = IsDlgButtonChecked(IDC_GZ_NEWWS_BANK) == BST_CHECKED;
    m_sheet.m_spec.lAccountLen = len;
    return CPropertyPage::OnWizardNext();
}

// ---- page four ------------------------------------------------------------------

CNewgzFor::CNewgzFor(CGzNewWageSetSheet& sheet) : CGzNewWageSetPage(IDD_GZ_NEWWS4, sheet) {}

BOOL CNewgzFor::OnInitDialog()
{
    CGzNewWageSetPage::OnInitDialog();
    SetDlgItemText(IDC_GZ_NEWWS_PERSONLEN, "10");
    return TRUE;
}

// Next on this page does the same as Finish, department step included, and moves on only if that
// succeeds.
LRESULT CNewgzFor::OnWizardNext() { return OnWizardFinish() ? CPropertyPage::OnWizardNext() : -1; }

BOOL CNewgzFor::OnWizardFinish()
{
    const int len = std::atoi(Text(this, IDC_GZ_NEWWS_PERSONLEN).GetString());
    if (len < 1 || len > 10) {
        Info("员工编码长度应在1到10之间！");
        return FALSE;
    }
    // Stored before the department dialog opens. If that is cancelled the page stays, and the next
    // Finish reads the box again and overwrites the value.
    m_sheet.m_spec.lPersonLen = len;
    return ChooseDepartments() ? TRUE : FALSE;
}

// ---- the sheet --------------------------------------------------------------------

CGzNewWageSetSheet::CGzNewWageSetSheet(int nYear, int nMonth, CWnd* pParent)
    : CPropertySheet("新建工资套", pParent), m_one(*this), m_two(*this), m_thr(*this), m_for(*this)
{
    // Set before the sheet is shown, since page one reads sTemplateIni in its OnInitDialog to list
    // the templates.
    m_spec.nYear = nYear;
    m_spec.nMonth = nMonth;
    m_spec.sTemplateIni = GetTemplateIniPath();
    SetWizardMode();
    // The order of these calls gives the page indexes 0 to 3, on which the step ticks and the
    // choice of Back, Next and Finish depend. It must match kStepTexts.
    AddPage(&m_one);
    AddPage(&m_two);
    AddPage(&m_thr);
    AddPage(&m_for);
}
