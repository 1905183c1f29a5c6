// The setup wizard's pages and its Finish.
#include "SetupAssetsSheet.h"

#include <cstdlib>

#include "AssetsApp.h"
#include "AssetsDepr.h"
#include "AssetsPages.h"
#include "Controls.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"

using namespace assets;

namespace {

constexpr char kPageCaption[] = "固定资产初始化向导";
// Template sizes in dialog units. The leftmost kBand units hold the step list, so each page places
// its own fields from kBand rightwards. The explanation box, for example, starts at 72 and is 254
// wide, which ends it at 326 inside the page's 330.
constexpr short kBand = 70, kW = 330, kH = 170;

// The wizard's own five steps, worded alike on every page.
const char* const kStepNames[5] = {"启用日期", "折旧信息", "编码方式", "账务接口", "完成"};

// Gives an empty child template, since a property sheet hosts its pages as child dialogs. The
// caller adds the frame and the page's own fields, then registers it.
DLGTEMPLATEDATA Page(UINT id)
{
    DLGTEMPLATEDATA t;
    t.nID = id;
    t.dwStyle = WS_CHILD | DS_CONTROL | DS_SETFONT;
    t.cx = kW, t.cy = kH;
    t.lpszCaption = kPageCaption;
    return t;
}

// The title, the steps on the left (pictures and labels), the explanation
// under the fields.
void AddFrame(DLGTEMPLATEDATA& t, const char* explanation)
{
    t.items.push_back(DlgLText("欢迎使用翎澈固定资产管理软件", IDC_SA_TITLE, 4, 2, kW - 8, 12));
    t.items.push_back(DlgGroupBox("步骤", IDC_STATIC, 2, 16, kBand - 4, kH - 20));
    for (int k = 1; k <= 5; ++k) {
        // The tops run 28, 56, 84, 112, 140, so the last picture ends at 152, inside the group box
        // that ends at 166.
        const short y = static_cast<short>(28 + (k - 1) * 28);
        // Control ids follow the step number: step 3 has picture 1303 and label 1308. OnInitDialog
        // works out the same picture id again, so the two formulas must change together.
        t.items.push_back(DlgControl("", static_cast<int>(IDC_SA_STEP + k - 1), "STATIC", SS_BITMAP | WS_VISIBLE, 6, y, 12, 12));
        t.items.push_back(DlgLText(kStepNames[k - 1], static_cast<int>(IDC_SA_STEPTEXT + k - 1), 20,
                                   static_cast<short>(y + 1), kBand - 24, 10));
    }
    // A null explanation leaves the box out. The summary page needs this because its rows run down
    // to 160, across the box's place from 118 on.
    if (explanation) {
        t.items.push_back(DlgGroupBox("说明", IDC_STATIC, kBand + 2, 118, kW - kBand - 6, 48));
        t.items.push_back(DlgLText(explanation, IDC_STATIC, kBand + 8, 128, kW - kBand - 18, 36));
    }
}

// A step picture: a numbered disc, blue for the current step, green for a
// finished one, grey for one to come.
void PaintStep(CDC& dc, int cx, int cy, int k, int state)
{
    // The index is the state used throughout the wizard: 0 current, 1 finished, 2 to come. The
    // template registration and OnInitDialog number the bitmaps in the same order.
    const COLORREF fill[3] = {RGB(40, 90, 200), RGB(60, 150, 80), RGB(170, 170, 170)};
    dc.FillSolidRect(0, 0, cx, cy, ::GetSysColor(COLOR_BTNFACE));
    CBrush b(fill[state]);
    CBrush* old = dc.SelectObject(&b);
    dc.Ellipse(0, 0, cx, cy);
    // The old brush goes back before b is destroyed at the end of the function, because GDI does
    // not delete a brush that is still selected into a device context.
    dc.SelectObject(old);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    CRect r(0, 0, cx, cy);
    // One character only, so k has to stay within 1 to 9.
    const char digit[2] = {static_cast<char>('0' + k), 0};
    dc.DrawText(digit, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace

void RegisterSetupAssetsTemplates()
{
    // The initialiser of a function-local static runs on the first call alone, so opening the
    // wizard again registers nothing twice.
    static const bool once = [] {
        HINSTANCE h = MX_THIS_MODULE();
        DLGTEMPLATEDATA p1 = Page(IDD_SETUP_ASSETS1);
        AddFrame(p1,
                 "在正式使用本系统前，必须将截至该日期前的所有固定资产资料录入本系统，否则系统将不能正确进行固定资产"
                 "的各项管理及核算工作。");
        p1.items.push_back(DlgGroupBox("帐套启用月份", IDC_STATIC, kBand + 2, 20, 200, 40));
        p1.items.push_back(DlgLText("月份：", IDC_STATIC, kBand + 12, 38, 30, 10));
        p1.items.push_back(DlgComboBox(IDC_SA_MONTH, kBand + 44, 36, 90, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
        mx::ui::AddDialogTemplate(h, p1);

        DLGTEMPLATEDATA p2 = Page(IDD_SETUP_ASSETS2);
        AddFrame(p2,
                 "使用单位根据自身情况选择主要折旧方法，计提折旧的企业可以根据自己的需要来确定资产的折旧分配周期，系统"
                 "确省的折旧分配周期为一个月。");
        AddDepreciationItems(p2, kBand + 4, 20);
        mx::ui::AddDialogTemplate(h, p2);

        DLGTEMPLATEDATA p3 = Page(IDD_SETUP_ASSETS3);
        AddFrame(p3, "1、本系统类别编码最长可为4级10位。\r\n\r\n2、系统推荐类别编码使用国家规定的4级6位（2112）    方式。");
        AddCodingItems(p3, kBand + 4, 14);
        mx::ui::AddDialogTemplate(h, p3);

        DLGTEMPLATEDATA p4 = Page(IDD_SETUP_ASSETS4);
        AddFrame(p4,
                 "选择向帐务系统传输数据后，本系统将与财务系统接口，这样可以进行固定资产核算业务的自动转帐工作。");
        AddInterfaceItems(p4, kBand + 4, 20);
        mx::ui::AddDialogTemplate(h, p4);

        DLGTEMPLATEDATA p5 = Page(IDD_SETUP_ASSETS5);
        AddFrame(p5, nullptr);
        const char* const labels[12] = {"帐套名称：", "主管姓名：", "使用单位：", "资产类别编码方式：",
                                        "固定资产编码方式：", "本帐套计提折旧：", "折旧汇总分配周期：",
                                        "帐套启用月份：", "与帐务系统对帐：", "在对帐不平的情况下允许月末结帐：",
                                        "固定资产对帐科目：", "累计折旧对帐科目："};
        // Row i pairs labels[i] with control IDC_SA_SUMMARY + i, which page 5 fills from
        // values[i]. A row added or moved here needs the same change there.
        for (int i = 0; i < 12; ++i) {
            const short y = static_cast<short>(18 + i * 12);
            p5.items.push_back(DlgRText(labels[i], IDC_STATIC, kBand + 2, y, 130, 10));
            p5.items.push_back(DlgLText("", static_cast<int>(IDC_SA_SUMMARY + i), kBand + 136, y, 120, 10));
        }
        mx::ui::AddDialogTemplate(h, p5);

        // The id is the base plus state * 5 + k: step 2 as current is 2402, as finished 2407, as
        // coming 2412. The painter captures k and state by value because it can run after these
        // loops have ended.
        for (int k = 1; k <= 5; ++k)
            for (int state = 0; state < 3; ++state)
                mx::ui::AddBitmapPainter(h, static_cast<UINT>(IDB_SA_STEP + state * 5 + k), 12, 12,
                                         [k, state](CDC& dc, int cx, int cy) { PaintStep(dc, cx, cy, k, state); });
        return true;
    }();
    (void)once;
}

IMPLEMENT_DYNAMIC(CSetupAssetsSheet, CMxPropertySheet)

CSetupAssetsSheet::CSetupAssetsSheet(const char* lpszCaption, CWnd* pParent, UINT iSelectPage, bool bReplace)
    : CMxPropertySheet(lpszCaption, pParent, iSelectPage), m_bReplace(bReplace)
{
    RegisterSetupAssetsTemplates();
    // Page 1 stores only a month, so the year in the summary's start date comes from here, the
    // logon date.
    m_params.nYear = g_tmLogonTime.wYear;
    // The order of these calls must agree with the step number each page passes to its base
    // constructor, because the pictures and the wizard buttons follow that number and not the
    // sheet's index.
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    AddPage(&m_page4);
    AddPage(&m_page5);
    SetWizardMode();
}

CSetupAssetsSheet::~CSetupAssetsSheet() = default;

// ---- the frame of every page --------------------------------------------------------

CSetupAssetsSheet& CSetupAssetsPage::Sheet() const { return *static_cast<CSetupAssetsSheet*>(GetSheet()); }

// The derived pages call this first, so that their controls exist before they are filled.
BOOL CSetupAssetsPage::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    for (int k = 1; k <= 5; ++k) {
        // IDB_SA_STEP + k current, + 5 + k finished, + 10 + k to come.
        const int state = k == m_nStep ? 0 : (k < m_nStep ? 1 : 2);
        // On page 3 the five pictures are 2406, 2407, 2403, 2414 and 2415: two finished, one
        // current, two to come. A bitmap that does not load leaves its control blank.
        if (HBITMAP b = mx::ui::LoadBitmapResource(MX_THIS_MODULE(), static_cast<UINT>(IDB_SA_STEP + state * 5 + k)))
            SendDlgItemMessage(static_cast<int>(IDC_SA_STEP + k - 1), STM_SETIMAGE, IMAGE_BITMAP,
                               reinterpret_cast<LPARAM>(b));
    }
    return TRUE;
}

// The buttons belong to the sheet and not to a page, so they are set again on each activation. The
// first page has no Back, and the last has Finish in place of Next.
BOOL CSetupAssetsPage::OnSetActive()
{
    DWORD buttons = PSWIZB_BACK | PSWIZB_NEXT;
    if (m_nStep == 1)
        buttons = PSWIZB_NEXT;
    else if (m_nStep == 5)
        buttons = PSWIZB_BACK | PSWIZB_FINISH;
    GetSheet()->SetWizardButtons(buttons);
    return CMxPropertyPage::OnSetActive();
}

// ---- page 1: the start month among the ledger's open periods ------------------------

BOOL CSetupAssetsPage1::OnInitDialog()
{
    CSetupAssetsPage::OnInitDialog();
    CComboBox* months = static_cast<CComboBox*>(GetDlgItem(IDC_SA_MONTH));
    CMqCwRows rows;
    // If this yields no rows the list stays empty, and OnWizardNext then refuses to go on.
    MqCwQueryRows(g_pDB, "SELECT nYear, byPeroid, bConclude FROM zPeroid WHERE lId > 0 ORDER BY byPeroid", rows);
    for (const std::vector<std::string>& r : rows) {
        if (r.size() < 3)
            break;
        auto num = [&](size_t c) { return std::atoi(r[c].c_str()); };
        // A nonzero bConclude marks a closed period, which cannot be the start month.
        if (num(2) != 0)
            continue;
        CString s;
        s.Format("%04d-%02d", num(0), num(1));
        const int i = months->AddString(s);
        // The period number travels as item data because the list index differs from it once
        // periods are skipped: with 1 to 3 closed, index 0 holds 4.
        months->SetItemData(i, static_cast<DWORD_PTR>(num(1)));
    }
    // On an empty list this selects nothing, and GetCurSel later returns -1.
    months->SetCurSel(0);
    return TRUE;
}

LRESULT CSetupAssetsPage1::OnWizardNext()
{
    CComboBox* months = static_cast<CComboBox*>(GetDlgItem(IDC_SA_MONTH));
    const int sel = months->GetCurSel();
    if (sel < 0) {
        AfxMessageBox("财务帐套没有未结帐的期间，不能初始化固定资产帐套！", MB_OK | MB_ICONINFORMATION);
        // In a property sheet wizard -1 keeps the current page and 0 moves to the next.
        return -1;
    }
    Sheet().m_params.nStartMonth = static_cast<int>(months->GetItemData(sel));
    return 0;
}

// ---- page 2: depreciation ------------------------------------------------------------

BOOL CSetupAssetsPage2::OnInitDialog()
{
    CSetupAssetsPage::OnInitDialog();
    // Runs once, when the page is created. Coming back to the page later shows what the controls
    // still hold, not a fresh fill from the record.
    FillDepreciation(*this, Sheet().m_params);
    return TRUE;
}

BOOL CSetupAssetsPage2::OnSetActive()
{
    // Done on each activation and not in OnInitDialog, because the user can go back to page 1 and
    // choose another month after this page was created.
    ShowNextAllocation(*this, Sheet().m_params.nStartMonth);
    return CSetupAssetsPage::OnSetActive();
}

BOOL CSetupAssetsPage2::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A true result means the helper has dealt with the command; everything else goes on to the
    // base class.
    if (DepreciationCommand(*this, LOWORD(wParam), HIWORD(wParam), Sheet().m_params.nStartMonth))
        return TRUE;
    return CSetupAssetsPage::OnCommand(wParam, lParam);
}

LRESULT CSetupAssetsPage2::OnWizardNext()
{
    // Unlike pages 3 and 4, this step has no result to test, so Next goes ahead.
    TakeDepreciation(*this, Sheet().m_params);
    return 0;
}

// ---- page 3: coding --------------------------------------------------------------------

BOOL CSetupAssetsPage3::OnInitDialog()
{
    CSetupAssetsPage::OnInitDialog();
    FillCoding(*this, Sheet().m_params, false);
    return TRUE;
}

BOOL CSetupAssetsPage3::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CodingCommand(*this, LOWORD(wParam), HIWORD(wParam)))
        return TRUE;
    return CSetupAssetsPage::OnCommand(wParam, lParam);
}

// TakeCoding reports through its returned string: empty lets the wizard move on, any text holds it
// on this page.
LRESULT CSetupAssetsPage3::OnWizardNext() { return TakeCoding(*this, Sheet().m_params).IsEmpty() ? 0 : -1; }

// ---- page 4: the ledger interface -------------------------------------------------------

BOOL CSetupAssetsPage4::OnInitDialog()
{
    CSetupAssetsPage::OnInitDialog();
    FillInterface(*this, Sheet().m_params);
    return TRUE;
}

BOOL CSetupAssetsPage4::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (InterfaceCommand(*this, LOWORD(wParam), HIWORD(wParam)))
        return TRUE;
    return CSetupAssetsPage::OnCommand(wParam, lParam);
}

// The same convention as page 3: only an empty string from TakeInterface lets the wizard reach the
// summary.
LRESULT CSetupAssetsPage4::OnWizardNext() { return TakeInterface(*this, Sheet().m_params).IsEmpty() ? 0 : -1; }

// ---- page 5: the summary and Finish --------------------------------------------------

BOOL CSetupAssetsPage5::OnSetActive()
{
    // The summary is rebuilt from the sheet's record on each activation, so changes made after
    // going back show up here.
    const CAssetsParams& p = Sheet().m_params;
    const CString master = AccountMasterName();
    const _zAccountMInfo* acc = CGetData::m_pzAccountMInfo;
    CString values[12];
    // Without account information the account name and the unit name stay blank.
    values[0] = acc ? acc->sAccName : "";
    values[1] = master;
    values[2] = acc ? acc->sUnitName : "";
    values[3] = JoinLevels(p.levels);
    values[4] = p.bAutoNumber ? CString("自动编码：") + kAutoSchemes[p.nAutoScheme & 3] : CString("手动编码");
    // The mask keeps the index within 0 to 3, so a stored 5 would show scheme 1. Both arms are
    // CString so that the conditional has a single type.
    values[5] = p.bCalcDepr ? "是" : "否";
    // The allocation period means nothing without depreciation, so its row stays empty; row 9 does
    // the same when reconciling is off.
    if (p.bCalcDepr)
        values[6].Format("%d个月", p.nPeriod);
    values[7] = assets::ShownDate(p.nYear, p.nStartMonth, 1);
    values[8] = p.bReconcile ? "是" : "否";
    if (p.bReconcile)
        values[9] = p.bAllowUnequal ? "是" : "否";
    values[10] = p.sFixedAssetsCode;
    values[11] = p.sDeprTotalCode;
    for (int i = 0; i < 12; ++i)
        SetDlgItemText(static_cast<int>(IDC_SA_SUMMARY + i), values[i]);
    return CSetupAssetsPage::OnSetActive();
}

BOOL CSetupAssetsPage5::OnWizardFinish()
{
    CString error;
    if (WriteNewBook(Sheet().m_params, Sheet().m_bReplace, error))
        return TRUE;
    AfxMessageBox("固定资产帐套初始化失败：" + error, MB_OK | MB_ICONINFORMATION);
    // FALSE stops the sheet from closing. The record in m_params is still there, so the user can
    // go back, change a field and press Finish again.
    return FALSE;
}
