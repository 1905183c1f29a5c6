// The print page on template 201 and its page class, registered while the
// module is loaded under {BD49CE47-1CB7-11D3-88D1-00805FB6680E}.
#include "PropPgPrint.h"

#include <limits>

#include "CommonDialogs.h"
#include "Controls.h"
#include "GridPrintDlg.h"
#include "UiResource.h"

namespace {

// The option codes of the three print switches by check box.
struct Switch
{
    // Id of the check box on this page, matched against the WM_COMMAND id in OnCommand and
    // OnSwitch.
    UINT nID;
    // Sent as the first argument of GetOption when the page opens and of SetOption on a click.
    LONG lOption;
};
// One row serves loading, click dispatch and writing, so a further switch needs a row here and a
// check box in PageTemplate.
const Switch kSwitches[] = {{CPropPgPrint::IDC_WRAP, 2}, {CPropPgPrint::IDC_PAGEWRAP, 3}, {CPropPgPrint::IDC_PRINTPIC, 4}};

// Where the page's list reads other than the paper label (codes 1 to 68).
struct PaperOverride
{
    // Equals the entry's position in the paper list, since the list is filled in code order from
    // 0.
    int nCode;
    const char* name;
};
// Searched from front to back by PaperEntry; a code without a row takes its text from PaperName.
const PaperOverride kPaperOverrides[] = {
    {12, "B4 (JIS) 250 x 354 mm"},
    {19, "Envelope #9 3 7/8 x 8 7/8 in"},
    {20, "Envelope #10 4 1/8 x 9 1/2 in"},
    {21, "Envelope #11 4 1/2 x 10 3/8 in"},
    {22, "Envelope #12 4 ¾ x 11 in"},
    {23, "Envelope #14 5 x 11 1/2 in"},
    {50, "Letter Extra 9 ½ x 12 in"},
    {51, "Legal Extra 9 ½ x 15 in"},
    {54, "Letter Transverse 8 ½ x 11 in"},
    {56, "Letter Extra Transverse 9½"},
};

const DLGTEMPLATEDATA& PageTemplate()
{
    // Built on the first call, which comes from the constructor of g_pageClass. The static is
    // therefore complete before that object is and is destroyed after it.
    static const DLGTEMPLATEDATA t = [] {
        DLGTEMPLATEDATA d;
        d.nID = CPropPgPrint::IDD;
        d.dwStyle = WS_CHILD | DS_SETFONT;
        d.cx = 246;
        d.cy = 161;
        d.lpszCaption = "打印设置";
        d.items.push_back(DlgGroupBox("报表", -1, 7, 4, 232, 28));
        d.items.push_back(DlgPushButton("导入报表模板...", CPropPgPrint::IDC_IMPORT, 14, 14, 70, 14));
        d.items.push_back(DlgCheckBox("&E模板可编辑", CPropPgPrint::IDC_EDITABLE, 92, 16, 60, 10, WS_TABSTOP));
        // Acts on the item pushed last, so it must stay directly behind the "模板可编辑" box. The
        // hidden box still exists as a control, and DoDataExchange goes on carrying its value.
        d.items.back().dwStyle &= ~WS_VISIBLE;
        d.items.push_back(DlgCheckBox("&S存入资源", CPropPgPrint::IDC_SAVETITLE, 160, 16, 60, 10));
        d.items.push_back(DlgGroupBox("页面设置", -1, 7, 36, 232, 92));
        d.items.push_back(DlgGroupBox("页边距(0.1毫米)", -1, 14, 46, 104, 46));
        const struct
        {
            const char* label;
            int id;
            short x, y;
        } margins[] = {{"左边:", CPropPgPrint::IDC_MARGINLEFT, 18, 58},
                       {"上边:", CPropPgPrint::IDC_MARGINTOP, 66, 58},
                       {"右边:", CPropPgPrint::IDC_MARGINRIGHT, 18, 74},
                       {"下边:", CPropPgPrint::IDC_MARGINBOTTOM, 66, 74}};
        // The label sits 2 units lower than its edit box and the box starts 22 units to the right:
        // "左边:" at 18,58 gives a label at 18,60 and a box at 40,58. The sums are int, hence the
        // casts back to short.
        for (const auto& m : margins) {
            d.items.push_back(DlgLText(m.label, -1, m.x, short(m.y + 2), 20, 8));
            d.items.push_back(DlgEditText(m.id, short(m.x + 22), m.y, 26, 12, ES_AUTOHSCROLL | ES_NUMBER));
        }
        d.items.push_back(DlgLText("纸大小:", -1, 126, 50, 30, 8));
        // The height of 120 includes the dropped list, as for any drop-down combo box in a dialog
        // template.
        d.items.push_back(DlgComboBox(CPropPgPrint::IDC_PAPER, 158, 48, 76, 120, CBS_DROPDOWNLIST | WS_VSCROLL));
        d.items.push_back(DlgLText("方向:", -1, 126, 68, 30, 8));
        d.items.push_back(DlgComboBox(CPropPgPrint::IDC_ORIENTATION, 158, 66, 76, 40, CBS_DROPDOWNLIST));
        d.items.push_back(DlgGroupBox("页边框", -1, 14, 96, 104, 28));
        const struct
        {
            const char* text;
            int id;
            short x;
        } sides[] = {{"左", CPropPgPrint::IDC_FRAMELEFT, 20},
                     {"上", CPropPgPrint::IDC_FRAMETOP, 44},
                     {"右", CPropPgPrint::IDC_FRAMERIGHT, 68},
                     {"下", CPropPgPrint::IDC_FRAMEBOTTOM, 92}};
        for (const auto& s : sides)
            d.items.push_back(DlgCheckBox(s.text, s.id, s.x, 108, 22, 10));
        d.items.push_back(DlgLText("边框宽:", -1, 126, 108, 30, 8));
        d.items.push_back(DlgEditText(CPropPgPrint::IDC_FRAMEWIDTH, 158, 106, 30, 12, ES_AUTOHSCROLL | ES_NUMBER));
        d.items.push_back(DlgLText("(0.1毫米)", -1, 192, 108, 40, 8));
        d.items.push_back(DlgCheckBox("允许折行打印", CPropPgPrint::IDC_WRAP, 14, 134, 70, 10));
        d.items.push_back(DlgCheckBox("允许跨页折行", CPropPgPrint::IDC_PAGEWRAP, 90, 134, 70, 10));
        d.items.push_back(DlgCheckBox("打印图片字段", CPropPgPrint::IDC_PRINTPIC, 166, 134, 70, 10));
        return d;
    }();
    return t;
}

COlePropertyPage* CreatePage() { return new CPropPgPrint; }

// The page class lives while the module is loaded.
struct PageClass
{
    PageClass()
    {
        mx::ui::AddDialogTemplate(nullptr, PageTemplate());
        mx::ui::RegisterPropertyPageClass(CPropPgPrint::kClsid, CPropPgPrint::kProgId, "打印设置", &CreatePage);
    }
    ~PageClass() { mx::ui::UnregisterPropertyPageClass(CPropPgPrint::kClsid); }
} g_pageClass;

}  // namespace

// The index is list position and paper code in one. Index 20 finds the row for Envelope #10, while
// 9 has no row and falls through to PaperName(9).
CString CPropPgPrint::PaperEntry(int nIndex)
{
    if (nIndex == 0)
        return "自定义";
    for (const PaperOverride& o : kPaperOverrides)
        if (o.nCode == nIndex)
            return o.name;
    return mx::grid::PaperName(nIndex);
}

CPropPgPrint::CPropPgPrint() : COlePropertyPage(IDD) {}

BOOL CPropPgPrint::OnInitDialog()
{
    // Both lists are filled before the base call, because the exchange run during dialog
    // initialisation selects by index and an empty list has nothing to select.
    auto* paper = static_cast<CComboBox*>(GetDlgItem(IDC_PAPER));
    // Runs from 0 to 68 inclusive, 69 entries, without gaps; a skipped entry would shift all later
    // paper codes against their positions.
    for (int i = 0; i <= 68; ++i)
        paper->AddString(PaperEntry(i));
    auto* orientation = static_cast<CComboBox*>(GetDlgItem(IDC_ORIENTATION));
    orientation->AddString("Portrait");
    orientation->AddString("Landscape");
    const BOOL r = COlePropertyPage::OnInitDialog();
    // The switches are options and not named properties, so DoDataExchange does not cover them and
    // they are read here.
    for (const Switch& s : kSwitches) {
        VARIANT arg, result;
        arg.vt = VT_I4;
        arg.lVal = s.lOption;
        VariantInit(&result);
        // The result is converted in place, so a Boolean true, which becomes -1, counts as on. A
        // failed call or a result that cannot become an integer leaves the box unchecked.
        const BOOL on = InvokeByName("GetOption", &arg, 1, &result) &&
                        SUCCEEDED(VariantChangeType(&result, &result, 0, VT_I4)) && result.lVal != 0;
        // Needed even after a failed conversion, as the result may still hold a string or object
        // to release.
        VariantClear(&result);
        // Setting the check by code sends no BN_CLICKED, so loading does not write the option back
        // through OnSwitch.
        CheckDlgButton(s.nID, on ? BST_CHECKED : BST_UNCHECKED);
    }
    return r;
}

// Runs both ways, told apart by m_bSaveAndValidate. Loading goes property, member, control; saving
// goes control, member, property.
void CPropPgPrint::DoDataExchange(CDataExchange* pDX)
{
    COlePropertyPage::DoDataExchange(pDX);
    const struct
    {
        int id;
        LONG* member;
        const char* name;
    } numbers[] = {{IDC_MARGINLEFT, &m_nPMarginLeft, "PMarginLeft"},
                   {IDC_MARGINTOP, &m_nPMarginTop, "PMarginTop"},
                   {IDC_MARGINRIGHT, &m_nPMarginRight, "PMarginRight"},
                   {IDC_MARGINBOTTOM, &m_nPMarginBottom, "PMarginBottom"},
                   {IDC_FRAMEWIDTH, &m_nFrameWidth, "PrintFrameWidth"}};
    // The DDP call stands between two opposite DDX calls, of which one runs. On saving, the member
    // must hold the typed number before it is handed on; on loading, it must hold the grid's
    // number before it is shown.
    for (const auto& n : numbers) {
        if (pDX->m_bSaveAndValidate)
            DDX_Text(pDX, n.id, *n.member);
        DDP_Text(pDX, n.id, *n.member, n.name);
        if (!pDX->m_bSaveAndValidate)
            DDX_Text(pDX, n.id, *n.member);
    }
    const struct
    {
        int id;
        int* member;
        const char* name;
    } frames[] = {{IDC_EDITABLE, &m_bGridTitleEditable, "GridTitleEditable"},
                  {IDC_SAVETITLE, &m_bSaveGridTitleToFile, "SaveGridTitleToFile"},
                  {IDC_FRAMELEFT, &m_bFrameLeft, "PrintFrameLeft"},
                  {IDC_FRAMETOP, &m_bFrameTop, "PrintFrameTop"},
                  {IDC_FRAMERIGHT, &m_bFrameRight, "PrintFrameRight"},
                  {IDC_FRAMEBOTTOM, &m_bFrameBottom, "PrintFrameBottom"}};
    for (const auto& f : frames) {
        if (pDX->m_bSaveAndValidate)
            DDX_Check(pDX, f.id, *f.member);
        DDP_Check(pDX, f.id, *f.member, f.name);
        if (!pDX->m_bSaveAndValidate)
            DDX_Check(pDX, f.id, *f.member);
    }
    // The paper by its index; any non-zero orientation reads as "Landscape".
    if (!pDX->m_bSaveAndValidate) {
        constexpr LONG kUnread = std::numeric_limits<LONG>::min();
        // Both start at values that mean "not read". If the exchange leaves them alone, the
        // members become -1 and the lists show no selection.
        LONG paper = -1, orientation = kUnread;
        DDP_Text(pDX, IDC_PAPER, paper, "PrintPaperSize");
        DDP_Text(pDX, IDC_ORIENTATION, orientation, "PrintLandscape");
        // A paper code beyond the list, such as 256, becomes -1 instead of selecting a wrong
        // entry.
        m_nPaper = paper >= 0 && paper <= 68 ? int(paper) : -1;
        // The minimum LONG marks the unread case because -1 is a possible value for true: -1 and 1
        // both give index 1, 0 gives index 0.
        m_nOrientation = orientation == kUnread ? -1 : (orientation != 0 ? 1 : 0);
        DDX_CBIndex(pDX, IDC_PAPER, m_nPaper);
        DDX_CBIndex(pDX, IDC_ORIENTATION, m_nOrientation);
        return;
    }
    DDX_CBIndex(pDX, IDC_PAPER, m_nPaper);
    DDX_CBIndex(pDX, IDC_ORIENTATION, m_nOrientation);
    // Copies, since the property exchange works on LONG variables while the members are int. An
    // orientation of -1 would turn into 1 here, which is why the write below tests the member and
    // not the copy.
    LONG paper = m_nPaper, orientation = m_nOrientation != 0 ? 1 : 0;
    // With nothing selected no write is made, so a paper size the list cannot show stays in the
    // grid when other settings are applied.
    if (m_nPaper >= 0)
        DDP_Text(pDX, IDC_PAPER, paper, "PrintPaperSize");
    if (m_nOrientation >= 0)
        DDP_Check(pDX, IDC_ORIENTATION, orientation, "PrintLandscape");
}

// Clicks on the switches and the import button are finished here and do not reach the base class;
// all other commands do.
BOOL CPropPgPrint::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        for (const Switch& s : kSwitches)
            if (s.nID == id) {
                OnSwitch(id);
                return TRUE;
            }
        if (id == IDC_IMPORT) {
            OnImport();
            return TRUE;
        }
    }
    return COlePropertyPage::OnCommand(wParam, lParam);
}

// A switch is written at once, not on Apply.
void CPropPgPrint::OnSwitch(UINT nID)
{
    for (const Switch& s : kSwitches)
        if (s.nID == nID) {
            VARIANT args[2];  // the code and the check state as a 4-byte integer
            args[0].vt = args[1].vt = VT_I4;
            args[0].lVal = s.lOption;
            // Read after the click, so this is the state the user has just chosen.
            args[1].lVal = IsDlgButtonChecked(nID) ? 1 : 0;
            InvokeByName("SetOption", args, 2, nullptr);
        }
}

// Cancelling the dialog leaves the grid untouched; a chosen file is loaded at once, without
// waiting for Apply.
void CPropPgPrint::OnImport()
{
    CFileDialog dlg(TRUE, "rtm", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "MxGrid报表模板(*.rtm)|*.rtm||",
                    this);
    if (dlg.DoModal() != IDOK)
        return;
    const CString path = dlg.GetPathName();
    VARIANT arg;
    arg.vt = VT_BSTR;
    // Copies the path's bytes as they are, without widening them to UTF-16, so the length is a
    // byte count.
    arg.bstrVal = SysAllocStringByteLen(path.GetString(), UINT(path.GetLength()));
    InvokeByName("LoadReportTemplateFromFile", &arg, 1, nullptr);  // its result is not reported
    // Frees the string allocated above, which this method still owns after the call.
    VariantClear(&arg);
}
