// The dialog templates of the new-account-set wizard's five pages and of the
// preset-accounts viewer, registered with this library's module.
#include "Dialog.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "SetupAccountMSheet.h"
#include "SetupPicturesInt.h"
#include "SheetControl.h"
#include "SheetView.h"
#include "UiResource.h"

namespace {

// The page: the step picture in a band on the left, the fields beside it.
// Every page opens with its heading line (kHeading high) over its fields.
constexpr short kPictureBand = 62, kHeading = 14, kW = 270 + kPictureBand, kH = 160 + kHeading;

// Every page's caption is the wizard's name: a wizard's title bar shows its
// current page's caption.
constexpr char kWizardCaption[] = "建帐向导";

DLGTEMPLATEDATA Page(UINT id, const char* caption)
{
    DLGTEMPLATEDATA t;
    t.nID = id;
    t.dwStyle = WS_CHILD | DS_CONTROL | DS_SETFONT;
    t.cx = kW, t.cy = kH;
    t.lpszCaption = caption;
    return t;
}

// The spins of page 5 sit in the edit before them and write their position
// there, so the year and period Finish reads are the ones the spins show.
constexpr DWORD kBuddySpin = UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_NOTHOUSANDS | WS_VISIBLE;

// A label and its edit box on one row of the page.
void Field(DLGTEMPLATEDATA& t, const char* label, UINT id, short y, short w = 150, DWORD style = 0)
{
    t.items.push_back(DlgLText(label, IDC_STATIC, 20, static_cast<short>(y + 2), 60, 10));
    t.items.push_back(DlgEditText(static_cast<int>(id), 84, y, w, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | style));
}

// Moves the page's fields right of the picture band and puts the step
// picture there, then registers the page.
void AddPage(HINSTANCE h, DLGTEMPLATEDATA& t)
{
    for (DLGITEMDATA& item : t.items) {
        item.x = static_cast<short>(item.x + kPictureBand);
        item.y = static_cast<short>(item.y + kHeading);
    }
    t.items.push_back(DlgLText("", IDC_SETUP_HEADING, 20 + kPictureBand, 2, 230, 12));
    t.items.push_back(DlgControl("", IDC_SETUP_STEP, "STATIC", SS_BITMAP | SS_CENTERIMAGE | WS_VISIBLE, 4, 4,
                                 kPictureBand - 8, kH - 8));
    mx::ui::AddDialogTemplate(h, t);
}

void AddTemplates(HINSTANCE h)
{
    DLGTEMPLATEDATA p1 = Page(IDD_SETUP_PAGE1, kWizardCaption);
    p1.items.push_back(DlgLText("第一步：输入帐套信息和会计主管", IDC_STATIC, 20, 4, 230, 10));
    Field(p1, "帐 套 号", IDC_SETUP_NUMBER, 20, 80);
    Field(p1, "帐套名称", IDC_SETUP_NAME, 38);
    Field(p1, "帐套路径", IDC_SETUP_PATH, 56, 130);
    p1.items.push_back(DlgPushButton("...", IDC_SETUP_BROWSE, 218, 56, 16, 13, WS_TABSTOP));
    Field(p1, "单位名称", IDC_SETUP_UNIT, 74);
    Field(p1, "会计主管", IDC_SETUP_MASTER, 92, 80);
    Field(p1, "口    令", IDC_SETUP_PASSWORD, 110, 80, ES_PASSWORD);
    Field(p1, "确认口令", IDC_SETUP_CONFIRM, 128, 80, ES_PASSWORD);
    AddPage(h, p1);

    // Page 1 with the supervisor chosen among the operators.
    DLGTEMPLATEDATA c1 = Page(IDD_SETUP_PAGE1_CHOSEN, kWizardCaption);
    c1.items.push_back(DlgLText("第一步：输入帐套信息，选择会计主管", IDC_STATIC, 20, 4, 230, 10));
    Field(c1, "帐 套 号", IDC_SETUP_NUMBER, 24, 80);
    Field(c1, "帐套名称", IDC_SETUP_CHOSEN_NAME, 46);
    Field(c1, "单位名称", IDC_SETUP_UNIT, 68);
    c1.items.push_back(DlgLText("会计主管", IDC_STATIC, 20, 92, 60, 10));
    c1.items.push_back(DlgComboBox(IDC_SETUP_CHOSEN_MASTER, 84, 90, 150, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    AddPage(h, c1);

    DLGTEMPLATEDATA p2 = Page(IDD_SETUP_PAGE2, kWizardCaption);
    p2.items = {
        DlgLText("第二步：选择所属行业", IDC_STATIC, 20, 4, 230, 10),
        DlgLText("所属行业", IDC_STATIC, 20, 32, 60, 10),
        DlgComboBox(IDC_SETUP_TRADE, 84, 30, 150, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgCheckBox("预置科目", IDC_SETUP_PRESET, 84, 54, 80, 12, WS_TABSTOP),
        DlgPushButton("查看预置科目", IDC_SETUP_VIEW, 84, 74, 80, 16, WS_TABSTOP),
    };
    AddPage(h, p2);

    DLGTEMPLATEDATA p3 = Page(IDD_SETUP_PAGE3, kWizardCaption);
    p3.items.push_back(DlgLText("第三步：定义本位币", IDC_STATIC, 20, 4, 230, 10));
    Field(p3, "币符", IDC_SETUP_SYMBOL, 30, 60);
    Field(p3, "币名", IDC_SETUP_CURRENCY, 50, 60);
    AddPage(h, p3);

    DLGTEMPLATEDATA p4 = Page(IDD_SETUP_PAGE4, kWizardCaption);
    p4.items = {DlgLText("第四步：定义编码方案（每级长度）", IDC_STATIC, 20, 4, 230, 10),
                DlgLText("科目编码级次", IDC_STATIC, 20, 32, 60, 10),
                DlgLText("部门编码级次", IDC_STATIC, 20, 56, 60, 10),
                DlgLText("个人编码长度", IDC_STATIC, 20, 80, 60, 10)};
    for (int i = 0; i < 6; ++i)
        p4.items.push_back(DlgEditText(static_cast<int>(kAccountLevelIds[i]), static_cast<short>(84 + 22 * i), 30, 16,
                                       13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | ES_NUMBER));
    for (int i = 0; i < 5; ++i)
        p4.items.push_back(DlgEditText(static_cast<int>(kDeptLevelIds[i]), static_cast<short>(84 + 22 * i), 54, 16, 13,
                                       ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | ES_NUMBER));
    p4.items.push_back(
        DlgEditText(IDC_SETUP_PERSON, 84, 78, 24, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | ES_NUMBER));
    AddPage(h, p4);

    DLGTEMPLATEDATA p5 = Page(IDD_SETUP_PAGE5, kWizardCaption);
    p5.items = {
        DlgLText("第五步：启用会计年度和会计期间", IDC_STATIC, 20, 4, 230, 10),
        DlgLText("启用会计年度", IDC_STATIC, 20, 22, 56, 10),
        DlgEditText(IDC_SETUP_YEAR, 78, 20, 46, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | ES_NUMBER),
        DlgControl("", IDC_SETUP_YEAR_SPIN, UPDOWN_CLASS, kBuddySpin, 114, 20, 10, 13),
        DlgLText("启用会计期间", IDC_STATIC, 140, 22, 56, 10),
        DlgEditText(IDC_SETUP_PERIOD, 198, 20, 34, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | ES_NUMBER),
        DlgControl("", IDC_SETUP_PERIOD_SPIN, UPDOWN_CLASS, kBuddySpin, 222, 20, 10, 13),
        DlgControl("", IDC_SETUP_SHEET, SHEET_CLSID_TABLE, WS_VISIBLE | WS_TABSTOP, 20, 40, 230, 116),
    };
    AddPage(h, p5);

    DLGTEMPLATEDATA preset;
    preset.nID = IDD_PRESET_SUBJECT;
    preset.dwStyle |= DS_CENTER;
    preset.cx = 300, preset.cy = 220;
    preset.lpszCaption = "预制科目";
    preset.items = {
        DlgControl("", IDC_SETUP_SHEET, SHEET_CLSID_TABLE, WS_VISIBLE | WS_TABSTOP, 8, 8, 284, 184),
        DlgDefPushButton("确定", IDOK, 125, 198, 50, 16, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(h, preset);
}

struct CRegistrar
{
    CRegistrar()
    {
        SheetRegisterControls();
        // The period calendar and the preset chart are sheet windows, in
        // whichever program runs the wizard.
        SheetRegisterControlWindows();
        AddTemplates(MX_THIS_MODULE());
        RegisterSetupStepPictures(MX_THIS_MODULE());
    }
};
const CRegistrar g_registrar;

}  // namespace
