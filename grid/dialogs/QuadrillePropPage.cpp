// The general page on template 200 and its page class, registered while the
// module is loaded under {314D6247-9F2F-11D2-88D1-00805FB6680E}.
#include "QuadrillePropPage.h"

#include <string>

#include "CommonDialogs.h"
#include "Controls.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace {

// The item index is exchanged directly as the GridLineType property. The order is that of the
// Windows pen styles, PS_SOLID 0 to PS_INSIDEFRAME 6, and must not be changed.
const char* const kLineTypes[] = {"PS_SOLID", "PS_DASH", "PS_DOT", "PS_DASHDOT", "PS_DASHDOTDOT", "PS_NULL",
                                  "PS_INSIDEFRAME"};
// Item index = the column type (DATATYPE_STR 0 to DATATYPE_MEMO 11).
const char* const kFieldTypes[] = {"字符串", "整数", "布尔", "浮点数", "枚举", "字体",
                                   "颜色", "日期/时间", "货币", "二进制", "图片", "长文本"};
// Suggestions only: the combo box also takes typed text, and a column may carry a format that is
// not listed.
const char* const kDateFormats[] = {"YY年M月D日 H时T分S秒", "YY年M月D日", "H时T分S秒", "M/D/YY", "YY/M/D"};
// Index of "日期/时间" in kFieldTypes; it opens the format box in OnTypeChosen and has to move with
// that list.
constexpr int kTypeDate = 7;
// Index of "货币" in kFieldTypes, which opens the currency mark in the same way.
constexpr int kTypeCurrency = 8;

using P = CQuadrillePropPage;

// Returns the same object on each call, so its address can be kept, as the page's constructor
// does.
const DLGTEMPLATEDATA& PageTemplate()
{
    static const DLGTEMPLATEDATA t = [] {
        DLGTEMPLATEDATA d;
        d.nID = P::IDD;
        d.dwStyle = WS_CHILD | DS_SETFONT;
        d.cx = 245;
        d.cy = 165;
        d.lpszCaption = "通用属性";
        auto& it = d.items;
        it.push_back(DlgLText("背景图:", -1, 7, 9, 32, 8));
        it.push_back(DlgEditText(P::IDC_BKGRNDMAP, 42, 7, 172, 12));
        it.push_back(DlgPushButton("...", P::IDC_BROWSE, 218, 7, 20, 12));
        const struct
        {
            const char* label;
            int id;
            short x;
        } numbers[] = {{"字边距:", P::IDC_ROWDISTANCE, 7}, {"行数:", P::IDC_ROWCOUNT, 86}, {"列数:", P::IDC_COLCOUNT, 160}};
        // Each box starts 34 units right of its label and is 36 wide: the label at 86 gives a box
        // from 120 to 156, clear of the next label at 160.
        for (const auto& n : numbers) {
            it.push_back(DlgLText(n.label, -1, n.x, 25, 32, 8));
            it.push_back(DlgEditText(n.id, short(n.x + 34), 23, 36, 12, ES_AUTOHSCROLL | ES_NUMBER));
        }
        it.push_back(DlgLText("表格线类型:", -1, 7, 41, 46, 8));
        it.push_back(DlgComboBox(P::IDC_GRIDLINETYPE, 56, 39, 86, 100, CBS_DROPDOWNLIST | WS_VSCROLL));
        it.push_back(DlgGroupBox("固定", -1, 7, 54, 132, 44));
        it.push_back(DlgCheckBox("按钮式固定行", P::IDC_TOPFIXEDBUTTON, 12, 65, 62, 10));
        it.push_back(DlgLText("固定行数：", -1, 76, 66, 44, 8));
        it.push_back(DlgEditText(P::IDC_FIXEDROWCOUNT, 120, 64, 14, 12, ES_AUTOHSCROLL | ES_NUMBER));
        it.push_back(DlgCheckBox("按钮式固定列", P::IDC_LEFTFIXEDBUTTON, 12, 81, 62, 10));
        it.push_back(DlgLText("固定列数：", -1, 76, 82, 44, 8));
        it.push_back(DlgEditText(P::IDC_FIXEDCOLCOUNT, 120, 80, 14, 12, ES_AUTOHSCROLL | ES_NUMBER));
        const struct
        {
            const char* text;
            int id;
            short x, y;
        } checks[] = {
            {"允许行选", P::IDC_ROWSELECT, 142, 56},
            {"背景图平铺", P::IDC_TILE, 188, 56},
            {"列宽固定", P::IDC_COLWIDTHFIXED, 142, 68},
            {"只读", P::IDC_READONLY, 188, 68},
            {"允许多选", P::IDC_MULTISEL, 142, 80},
            {"立体边缘", P::IDC_BORDER3D, 188, 80},
            {"背景图存入程序资源", P::IDC_SAVEPICTORES, 142, 92},
        };
        // The width follows from the column: boxes at x 142 get 46 units and end at 188, where the
        // second column begins; those at 188 get 56 and end at 244, inside the page's 245. The
        // picture box has its row to itself and takes 90.
        for (const auto& c : checks)
            it.push_back(DlgCheckBox(c.text, c.id, c.x, c.y, c.id == P::IDC_SAVEPICTORES ? 90 : (c.x > 150 ? 56 : 46), 10));
        it.push_back(DlgGroupBox("列属性", -1, 7, 100, 231, 60));
        it.push_back(DlgLText("列号：", -1, 12, 114, 26, 8));
        it.push_back(DlgComboBox(P::IDC_COLUMN, 52, 112, 60, 100, CBS_DROPDOWNLIST | WS_VSCROLL));
        it.push_back(DlgLText("列宽：", -1, 120, 114, 26, 8));
        it.push_back(DlgEditText(P::IDC_COLWIDTH, 148, 112, 36, 12, ES_AUTOHSCROLL | ES_NUMBER));
        it.push_back(DlgLText("(象素)", -1, 188, 114, 30, 8));
        it.push_back(DlgLText("数据类型：", -1, 12, 130, 40, 8));
        it.push_back(DlgComboBox(P::IDC_FIELDTYPE, 52, 128, 60, 120, CBS_DROPDOWNLIST | WS_VSCROLL));
        it.push_back(DlgLText("货币符号：", -1, 120, 130, 40, 8));
        it.push_back(DlgEditText(P::IDC_CURRENCYMARK, 160, 128, 36, 12));
        it.push_back(DlgLText("时间格式：", -1, 12, 146, 40, 8));
        // CBS_DROPDOWN, unlike the other lists of the page, gives an edit field so that a format
        // can be typed.
        it.push_back(DlgComboBox(P::IDC_DATEFORMAT, 52, 144, 132, 100, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL));
        it.push_back(DlgPushButton("从文件导入表格数据...", P::IDC_IMPORT, 200, 128, 36, 28, BS_MULTILINE));
        it.back().dwStyle &= ~WS_VISIBLE;  // no way to show it
        return d;
    }();
    return t;
}

COlePropertyPage* CreatePage() { return new CQuadrillePropPage; }

struct PageClass
{
    PageClass()
    {
        // Under this library's own module: a program's template of the
        // same id (the grid is loaded late, when its first control is made)
        // must neither be replaced nor shown in place of the page.
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), PageTemplate());
        mx::ui::RegisterPropertyPageClass(P::kClsid, P::kProgId, "MxGrid 属性页", &CreatePage);
    }
    ~PageClass() { mx::ui::UnregisterPropertyPageClass(P::kClsid); }
} g_pageClass;

// Holds a plain integer, so the caller has nothing to free.
VARIANT LongArg(LONG n)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

// Allocates a string that belongs to the caller, who must pass the variant to VariantClear after
// the call. The bytes are copied unwidened, and CallText reads them back by the same byte count.
VARIANT TextArg(const CString& s)
{
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringByteLen(s.GetString(), UINT(s.GetLength()));
    return v;
}

// The cast is not checked: pass only ids that PageTemplate creates as combo boxes.
CComboBox* Combo(const CWnd* page, int id) { return static_cast<CComboBox*>(page->GetDlgItem(id)); }

}  // namespace

// Hands the page its template directly by pointer; the pointer stays good because PageTemplate
// returns a function-level static.
CQuadrillePropPage::CQuadrillePropPage() : COlePropertyPage(IDD) { m_lpDialogTemplate = &PageTemplate(); }

BOOL CQuadrillePropPage::OnInitDialog()
{
    // The fixed lists only. The column list depends on the grid's current column count and is
    // filled when it drops down.
    const struct
    {
        int id;
        const char* const* items;
        size_t count;
    } lists[] = {{IDC_GRIDLINETYPE, kLineTypes, std::size(kLineTypes)},
                 {IDC_FIELDTYPE, kFieldTypes, std::size(kFieldTypes)},
                 {IDC_DATEFORMAT, kDateFormats, std::size(kDateFormats)}};
    for (const auto& l : lists)
        for (size_t i = 0; i < l.count; ++i)
            Combo(this, l.id)->AddString(l.items[i]);
    // Comes after the filling, because the exchange selects the line type by index and needs the
    // items to be there.
    return COlePropertyPage::OnInitDialog();
}

// Loading runs property, member, control and saving runs control, member, property, so each DDP
// call sits between a DDX for saving and a DDX for loading. With the order reversed, a save would
// pass on the old member and a load would show it.
void CQuadrillePropPage::DoDataExchange(CDataExchange* pDX)
{
    COlePropertyPage::DoDataExchange(pDX);
    const bool save = pDX->m_bSaveAndValidate != FALSE;
    if (save)
        DDX_Text(pDX, IDC_BKGRNDMAP, m_strBkGrndMap);
    DDP_Text(pDX, IDC_BKGRNDMAP, m_strBkGrndMap, "BkGrndMap");
    if (!save)
        DDX_Text(pDX, IDC_BKGRNDMAP, m_strBkGrndMap);
    const struct
    {
        int id;
        LONG* member;
        const char* name;
    } numbers[] = {{IDC_ROWDISTANCE, &m_nRowDistance, "RowDistance"},
                   {IDC_ROWCOUNT, &m_nRowCount, "RowCount"},
                   {IDC_COLCOUNT, &m_nColCount, "ColCount"},
                   {IDC_FIXEDROWCOUNT, &m_nFixedRowCount, "FixedRowCount"},
                   {IDC_FIXEDCOLCOUNT, &m_nFixedColCount, "FixedColCount"}};
    for (const auto& n : numbers) {
        if (save)
            DDX_Text(pDX, n.id, *n.member);
        DDP_Text(pDX, n.id, *n.member, n.name);
        if (!save)
            DDX_Text(pDX, n.id, *n.member);
    }
    // The index itself is the value: choosing "PS_DOT" stores 2 in GridLineType.
    if (save)
        DDX_CBIndex(pDX, IDC_GRIDLINETYPE, m_nGridLineType);
    DDP_CBIndex(pDX, IDC_GRIDLINETYPE, m_nGridLineType, "GridLineType");
    if (!save)
        DDX_CBIndex(pDX, IDC_GRIDLINETYPE, m_nGridLineType);
    const struct
    {
        int id;
        int* member;
        const char* name;
    } checks[] = {{IDC_TOPFIXEDBUTTON, &m_bTopFixedButtonStyle, "TopFixedButtonStyle"},
                  {IDC_LEFTFIXEDBUTTON, &m_bLeftFixedButtonStyle, "LeftFixedButtonStyle"},
                  {IDC_ROWSELECT, &m_bRowSelectFlag, "RowSelectFlag"},
                  {IDC_TILE, &m_bTile, "Tile"},
                  {IDC_COLWIDTHFIXED, &m_bColWidthFixed, "ColWidthFixed"},
                  {IDC_READONLY, &m_bReadOnly, "ReadOnly"},
                  {IDC_MULTISEL, &m_bMultiSelFlag, "MultiSelFlag"},
                  {IDC_BORDER3D, &m_bBorder3D, "Border3D"},
                  {IDC_SAVEPICTORES, &m_bSavePicToRes, "SavePicToRes"}};
    for (const auto& c : checks) {
        if (save)
            DDX_Check(pDX, c.id, *c.member);
        DDP_Check(pDX, c.id, *c.member, c.name);
        if (!save)
            DDX_Check(pDX, c.id, *c.member);
    }
    // The width has no DDP call, as it belongs to the chosen column and not to the grid as a
    // whole. The exchange only moves it between box and member; OnWidthTyped sends it to the
    // column.
    DDX_Text(pDX, IDC_COLWIDTH, m_nColumnWidth);
    // Must directly follow the DDX of the same control, since a failed check refers to the control
    // exchanged last.
    DDV_MinMaxInt(pDX, m_nColumnWidth, 0, kWidthMax);
}

// List position and column number are the same, because OnColumnDropDown adds the columns in order
// from 0. Gives -1 while nothing is chosen, which the handlers take as "do nothing".
LONG CQuadrillePropPage::ChosenColumn() const
{
    const int sel = Combo(this, IDC_COLUMN)->GetCurSel();
    return sel >= 0 ? LONG(sel) : -1;
}

// Calls a grid method that takes a column and returns a number. A failed call and a result that
// does not convert both give -1, so a real -1 from the grid cannot be told from a failure.
LONG CQuadrillePropPage::CallLong(LPCSTR lpszMethod, LONG lColumn)
{
    VARIANT arg = LongArg(lColumn), result;
    VariantInit(&result);
    LONG n = -1;
    if (InvokeByName(lpszMethod, &arg, 1, &result) && SUCCEEDED(VariantChangeType(&result, &result, 0, VT_I4)))
        n = result.lVal;
    VariantClear(&result);
    return n;
}

// The text counterpart of CallLong, but without conversion: a result that is not a string, or is a
// null one, gives empty text.
CString CQuadrillePropPage::CallText(LPCSTR lpszMethod, LONG lColumn)
{
    VARIANT arg = LongArg(lColumn), result;
    VariantInit(&result);
    CString text;
    // The string is measured in bytes, as TextArg makes it, and copied before VariantClear frees
    // it. Going through c_str() ends the text at the first zero byte.
    if (InvokeByName(lpszMethod, &arg, 1, &result) && result.vt == VT_BSTR && result.bstrVal)
        text = CString(std::string(result.bstrVal, SysStringByteLen(result.bstrVal)).c_str());
    VariantClear(&result);
    return text;
}

// For methods that take the column first and the text second. Only the text argument owns memory,
// so only that one is cleared.
void CQuadrillePropPage::CallWithText(LPCSTR lpszMethod, LONG lColumn, const CString& strText)
{
    VARIANT args[2] = {LongArg(lColumn), TextArg(strText)};
    InvokeByName(lpszMethod, args, 2, nullptr);
    VariantClear(&args[1]);
}

// Setting an edit's text sends EN_CHANGE before the call returns. The flag makes OnCommand drop
// it; otherwise showing a column's width would run OnWidthTyped and apply the whole page. The flag
// is simply set back to FALSE, so calls must not be nested inside another filling section.
void CQuadrillePropPage::Fill(int nID, const CString& strText)
{
    m_bFilling = TRUE;
    SetDlgItemText(nID, strText);
    m_bFilling = FALSE;
}

// The list of columns is made afresh each time it drops down.
void CQuadrillePropPage::OnColumnDropDown()
{
    CComboBox* list = Combo(this, IDC_COLUMN);
    // This also drops the selection, so ChosenColumn gives -1 and the column handlers do nothing
    // until a column is picked again.
    list->ResetContent();
    VARIANT count;
    VariantInit(&count);
    // If the count cannot be read the list stays empty.
    const LONG n = GetPropertyByName("ColCount", &count, VT_I4) ? count.lVal : 0;
    for (LONG i = 0; i < n; ++i) {
        CString item;
        // Columns are shown by their zero-based number: with three columns the list reads 第0列,
        // 第1列, 第2列.
        item.Format("第%d列", int(i));
        list->AddString(item);
    }
}

// Loads the column's type and width into the page, then lets OnTypeChosen do the parts that depend
// on the type.
void CQuadrillePropPage::OnColumnChosen()
{
    const LONG col = ChosenColumn();
    if (col < 0)
        return;
    // Must precede OnTypeChosen, which reads the type back from this list. When the type cannot be
    // read, -1 clears the selection and OnTypeChosen returns early.
    Combo(this, IDC_FIELDTYPE)->SetCurSel(int(CallLong("GetFieldType", col)));
    // Kept in the member as well as shown, so that a later exchange towards the controls puts the
    // same width in the box.
    m_nColumnWidth = int(CallLong("GetColumnWidth", col));
    CString width;
    width.Format("%d", m_nColumnWidth);
    Fill(IDC_COLWIDTH, width);
    // Called by hand because SetCurSel sends no CBN_SELCHANGE. It also writes the type just read
    // back to the column.
    OnTypeChosen();
}

// The type is set at once; the currency mark and the date/time format are
// open only for their own type.
void CQuadrillePropPage::OnTypeChosen()
{
    const LONG col = ChosenColumn();
    const int type = Combo(this, IDC_FIELDTYPE)->GetCurSel();
    if (col < 0 || type < 0)
        return;
    // Set before the mark or format is fetched below, so those are read from a column that already
    // has the chosen type.
    VARIANT args[2] = {LongArg(col), LongArg(type)};
    InvokeByName("SetFieldType", args, 2, nullptr);
    GetDlgItem(IDC_CURRENCYMARK)->EnableWindow(type == kTypeCurrency);
    // Goes through Fill so that showing the mark does not send it back to the column.
    if (type == kTypeCurrency)
        Fill(IDC_CURRENCYMARK, CallText("GetFieldCMStr", col));
    CComboBox* formats = Combo(this, IDC_DATEFORMAT);
    formats->EnableWindow(type == kTypeDate);
    if (type == kTypeDate) {
        const CString format = CallText("GetFieldDTFStr", col);
        // Set by hand and not through Fill, since a selection and a text may both have to be set
        // under it.
        m_bFilling = TRUE;
        // -1 starts the search at the first item. The match is on the whole text, so "YY年M月D日"
        // does not stop at the longer entry that begins the same way.
        const int at = formats->FindStringExact(-1, format);
        formats->SetCurSel(at);
        // The text has to follow SetCurSel, because selecting -1 empties the edit field.
        if (at < 0)
            formats->SetWindowText(format);  // a format of the column's own shows as it is
        m_bFilling = FALSE;
    }
}

// Called for a pick from the list and for typing, told apart by bFromList; either way the column
// gets the new format at once.
void CQuadrillePropPage::OnDateFormat(BOOL bFromList)
{
    const LONG col = ChosenColumn();
    if (col < 0)
        return;
    CComboBox* formats = Combo(this, IDC_DATEFORMAT);
    CString text;
    const int sel = formats->GetCurSel();
    // At CBN_SELCHANGE the edit field still holds the previous text. Going from "YY/M/D" to
    // "M/D/YY", the window text would yield the old format, so the item's own text is taken.
    if (bFromList && sel >= 0)
        formats->GetLBText(sel, text);
    else
        formats->GetWindowText(text);
    CallWithText("SetFieldDTFStr", col, text);
}

// Runs on each edit of the box, so the column follows every keystroke; an emptied box sends an
// empty mark.
void CQuadrillePropPage::OnCurrencyMark()
{
    const LONG col = ChosenColumn();
    if (col < 0)
        return;
    CString text;
    GetDlgItemText(IDC_CURRENCYMARK, text);
    CallWithText("SetFieldCMStr", col, text);
}

// A typed width goes through the page's exchange, which refuses one out of
// range with its message and passes the changed properties on; only a width
// that passed reaches the column.
void CQuadrillePropPage::OnWidthTyped()
{
    const LONG col = ChosenColumn();
    // The column is tested first, so typing with no column chosen applies nothing. OnApply covers
    // the whole page, so other edits still waiting there go to the grid with the width.
    if (col < 0 || !OnApply())
        return;
    // Read after OnApply, whose exchange has just stored the typed number in the member. Typing
    // 120 sends 1, 12 and 120 in turn, as long as each is in range.
    VARIANT args[2] = {LongArg(col), LongArg(m_nColumnWidth)};
    InvokeByName("SetColumnWidth", args, 2, nullptr);
}

void CQuadrillePropPage::OnBrowse()
{
    CFileDialog dlg(TRUE, "BMP", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "Bitmap Files(*.bmp)|*.BMP|JPEG Files(*.jpg)|*.JPG||", this);
    // Set directly and not through Fill: the EN_CHANGE must get past the m_bFilling test and reach
    // the base class like typed text.
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_BKGRNDMAP, dlg.GetPathName());  // applied with the page
}

void CQuadrillePropPage::OnImport()
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Grid Resourc File(*.grd)|*.grd||",
                    this);
    if (dlg.DoModal() != IDOK)
        return;
    // The temporary path is copied into the argument, which is freed after the call.
    VARIANT arg = TextArg(dlg.GetPathName());
    InvokeByName("LoadFromResFile", &arg, 1, nullptr);  // at once, before Apply
    VariantClear(&arg);
}

// Gives each notification to the base class first and then runs the page's own handler, so
// handlers see the page after the base has dealt with the change.
BOOL CQuadrillePropPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (m_bFilling)
        return TRUE;  // the page's own refill is no change of the user's
    const BOOL r = COlePropertyPage::OnCommand(wParam, lParam);
    // Without a control handle the command comes from a menu or accelerator, whose id and code
    // must not be matched against the controls.
    if (!lParam)
        return r;
    // Matched on id and code together: IDC_COLUMN appears twice, once to refill the list as it
    // opens and once to load the column picked.
    const struct
    {
        UINT id, code;
        void (CQuadrillePropPage::*handler)();
    } handlers[] = {
        {IDC_COLUMN, CBN_DROPDOWN, &P::OnColumnDropDown},
        {IDC_COLUMN, CBN_SELCHANGE, &P::OnColumnChosen},
        {IDC_FIELDTYPE, CBN_SELCHANGE, &P::OnTypeChosen},
        {IDC_CURRENCYMARK, EN_CHANGE, &P::OnCurrencyMark},
        {IDC_COLWIDTH, EN_CHANGE, &P::OnWidthTyped},
        {IDC_BROWSE, BN_CLICKED, &P::OnBrowse},
        {IDC_IMPORT, BN_CLICKED, &P::OnImport},
    };
    for (const auto& h : handlers)
        if (h.id == id && h.code == code) {
            (this->*h.handler)();
            return TRUE;
        }
    // Kept out of the table because its handler takes an argument, the source of the text, which
    // the table's signature has no room for.
    if (id == IDC_DATEFORMAT && (code == CBN_SELCHANGE || code == CBN_EDITCHANGE))
        OnDateFormat(code == CBN_SELCHANGE);
    return r;
}
