// The stock colour and font pages of the property frame: their templates,
// their exchange with the object through its dispatch interface, and their
// registration under the stock class ids.
#include "StockPropertyPages.h"

#include <cstdio>
#include <cstdlib>

#include "MxCodePage.h"
#include "MxDispatch.h"
#include "UiResource.h"

namespace {

// Returns at most 255 bytes, since the buffer also holds the terminator; longer text is cut. A
// window without text gives an empty string.
std::string TextOf(HWND h)
{
    char buf[256] = {};
    ::GetWindowText(h, buf, sizeof buf);
    return buf;
}

// A whole-number property named "...Color" (ASCII letters, any case) that
// the object can read and write, without index parameters.
bool IsColorProperty(const mx::DispTable* table, const mx::DispMember& m)
{
    // A null name becomes an empty string, which the length test below rejects before substr could
    // be given a start past the end. "BackColor" has 9 characters, so its last 5 are compared with
    // "Color".
    const std::string name = m.name ? m.name : "";
    if (m.kind != DISPATCH_PROPERTYGET || m.params[0] != VT_EMPTY || (m.result != VT_I4 && m.result != VT_UI4) ||
        name.size() < 5 || mx::CompareNoCase(name.substr(name.size() - 5).c_str(), "Color") != 0)
        return false;
    // The matching put is found by dispatch id and not by name, starting from the table the caller
    // passes, which is the object's most derived one.
    return mx::FindDispMember(table, m.dispid, DISPATCH_PROPERTYPUT) != nullptr;
}

// Walks from the most derived table to its bases and keeps the first spelling of each name, so a
// property declared again in a derived class is listed once. An object that is null or not a
// CDispatchObject yields an empty list.
std::vector<std::string> ColorProperties(IDispatch* object)
{
    std::vector<std::string> names;
    auto* d = dynamic_cast<mx::CDispatchObject*>(object);
    const mx::DispTable* top = d ? d->GetDispTable() : nullptr;
    for (const mx::DispTable* t = top; t; t = t->base)
        for (UINT i = 0; i < t->count; ++i)
            if (IsColorProperty(top, t->members[i])) {
                bool known = false;
                for (const std::string& n : names)
                    known = known || mx::CompareNoCase(n.c_str(), t->members[i].name) == 0;
                if (!known)
                    names.emplace_back(t->members[i].name);
            }
    return names;
}

// The template ids are the same IDD values the page constructors pass to their base class, so each
// pair must stay equal. Both list controls of the colour page lack a sort style, because the code
// uses their row numbers as indexes.
void Register()
{
    DLGTEMPLATEDATA c;
    c.nID = CStockColorPage::IDD;
    c.dwStyle = WS_CHILD | DS_SETFONT;
    c.cx = 220;
    c.cy = 110;
    c.lpszCaption = "颜色";
    c.items = {
        DlgLText("属性名称(&N):", IDC_STATIC, 8, 8, 80, 10),
        DlgComboBox(CStockColorPage::IDC_PROPERTY, 8, 20, 100, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgLText("当前值:", IDC_STATIC, 8, 40, 80, 10),
        DlgLText("", CStockColorPage::IDC_VALUE, 8, 52, 100, 10),
        DlgLText("系统颜色(&C):", IDC_STATIC, 116, 8, 96, 10),
        DlgListBox(CStockColorPage::IDC_PALETTE, 116, 20, 96, 84, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(nullptr, c);

    DLGTEMPLATEDATA f;
    f.nID = CStockFontPage::IDD;
    f.dwStyle = WS_CHILD | DS_SETFONT;
    f.cx = 220;
    f.cy = 110;
    f.lpszCaption = "字体";
    f.items = {
        DlgLText("字体(&F):", IDC_STATIC, 8, 8, 80, 10),
        DlgComboBox(CStockFontPage::IDC_FACE, 8, 20, 110, 100, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP),
        DlgLText("大小(&S):", IDC_STATIC, 128, 8, 60, 10),
        DlgEditText(CStockFontPage::IDC_SIZE, 128, 20, 40, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgCheckBox("粗体(&B)", CStockFontPage::IDC_BOLD, 8, 44, 60, 12, WS_TABSTOP),
        DlgCheckBox("斜体(&I)", CStockFontPage::IDC_ITALIC, 8, 58, 60, 12, WS_TABSTOP),
        DlgCheckBox("下划线(&U)", CStockFontPage::IDC_UNDERLINE, 8, 72, 60, 12, WS_TABSTOP),
        DlgCheckBox("删除线(&K)", CStockFontPage::IDC_STRIKEOUT, 8, 86, 60, 12, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(nullptr, f);

    mx::ui::RegisterPropertyPageClass(MX_STOCK_COLOR_PAGE_CLSID, "", "颜色",
                                      [] { return static_cast<COlePropertyPage*>(new CStockColorPage); });
    mx::ui::RegisterPropertyPageClass(MX_STOCK_FONT_PAGE_CLSID, "", "字体",
                                      [] { return static_cast<COlePropertyPage*>(new CStockFontPage); });
}

// The comma expression runs Register once, during static initialization, so no other code has to
// call it.
const bool g_registered = (Register(), true);

// The faces the font page offers; any other name may be typed.
const char* const kFaces[] = {"宋体", "新宋体", "黑体", "楷体", "仿宋", "Arial", "Courier New", "Times New Roman"};

// Ties a check box to the font's boolean property. Loading, resetting and writing all loop over
// the same table, so a further flag needs a row here and a check box in the template.
struct FontFlag
{
    int nID;
    const char* name;
};
const FontFlag kFontFlags[] = {
    {CStockFontPage::IDC_BOLD, "Bold"},
    {CStockFontPage::IDC_ITALIC, "Italic"},
    {CStockFontPage::IDC_UNDERLINE, "Underline"},
    {CStockFontPage::IDC_STRIKEOUT, "Strikethrough"},
};

}  // namespace

// ---- colour page ------------------------------------------------------------------

const std::vector<CStockColorPage::PaletteColor>& CStockColorPage::Palette()
{
    // The order matters: row k of the list box is element k here, and OnCommand turns a selected
    // row back into a colour by that number.
    static const std::vector<PaletteColor> colors = {
        {"黑色", RGB(0, 0, 0)},
        {"深红", RGB(128, 0, 0)},
        {"深绿", RGB(0, 128, 0)},
        {"橄榄", RGB(128, 128, 0)},
        {"深蓝", RGB(0, 0, 128)},
        {"紫色", RGB(128, 0, 128)},
        {"青色", RGB(0, 128, 128)},
        {"灰色", RGB(128, 128, 128)},
        {"银色", RGB(192, 192, 192)},
        {"红色", RGB(255, 0, 0)},
        {"绿色", RGB(0, 255, 0)},
        {"黄色", RGB(255, 255, 0)},
        {"蓝色", RGB(0, 0, 255)},
        {"洋红", RGB(255, 0, 255)},
        {"浅青", RGB(0, 255, 255)},
        {"白色", RGB(255, 255, 255)},
    };
    return colors;
}

CStockColorPage::CStockColorPage() : COlePropertyPage(IDD) {}

BOOL CStockColorPage::OnInitDialog()
{
    COlePropertyPage::OnInitDialog();
    // Cleared so that initializing the dialog again does not list the properties twice.
    m_entries.clear();
    for (const std::string& name : ColorProperties(GetObject())) {
        VARIANT v;
        VariantInit(&v);
        // A property whose value cannot be read as VT_I4 gets no entry and so does not appear on
        // the page.
        if (GetPropertyByName(name.c_str(), &v, VT_I4))
            m_entries.push_back({name, v.lVal, false});
        VariantClear(&v);
    }
    // Names are added in the order of m_entries, so the combo box's selection is also the index of
    // the entry. ShowCurrent and OnCommand rely on this.
    HWND list = ::GetDlgItem(m_hWnd, IDC_PROPERTY);
    for (const Entry& e : m_entries)
        ::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.name.c_str()));
    HWND palette = ::GetDlgItem(m_hWnd, IDC_PALETTE);
    for (const PaletteColor& c : Palette())
        ::SendMessage(palette, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name));
    ::SendMessage(list, CB_SETCURSEL, 0, 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the first property has to be shown by hand. With no
    // properties the selection stays -1, and the palette selection and the value text are cleared.
    ShowCurrent();
    SetModified(FALSE);
    return TRUE;
}

// The chosen property's value: its palette entry (none when it is not one)
// and its red, green and blue parts.
void CStockColorPage::ShowCurrent()
{
    const int i = static_cast<int>(::SendDlgItemMessage(m_hWnd, IDC_PROPERTY, CB_GETCURSEL, 0, 0));
    // Stays -1 when no palette colour matches, and LB_SETCURSEL with -1 removes the selection.
    int at = -1;
    char text[64] = "";
    if (i >= 0 && i < static_cast<int>(m_entries.size())) {
        // COLORREF has red in its lowest byte: 255 reads "RGB(255, 0, 0)" and selects row 9, while
        // 16711680 reads "RGB(0, 0, 255)" and selects row 12.
        const COLORREF c = static_cast<COLORREF>(m_entries[static_cast<std::size_t>(i)].value);
        for (std::size_t k = 0; k < Palette().size() && at < 0; ++k)
            if (Palette()[k].value == c)
                at = static_cast<int>(k);
        std::snprintf(text, sizeof text, "RGB(%d, %d, %d)", GetRValue(c), GetGValue(c), GetBValue(c));
    }
    ::SendDlgItemMessage(m_hWnd, IDC_PALETTE, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
    ::SetDlgItemText(m_hWnd, IDC_VALUE, text);
}

BOOL CStockColorPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_PROPERTY && code == CBN_SELCHANGE) {
        ShowCurrent();
        return TRUE;
    }
    if (id == IDC_PALETTE && code == LBN_SELCHANGE) {
        const int i = static_cast<int>(::SendDlgItemMessage(m_hWnd, IDC_PROPERTY, CB_GETCURSEL, 0, 0));
        const int k = static_cast<int>(::SendDlgItemMessage(m_hWnd, IDC_PALETTE, LB_GETCURSEL, 0, 0));
        // Either index is -1 when its list has no selection, so both are checked before they are
        // used.
        if (i >= 0 && i < static_cast<int>(m_entries.size()) && k >= 0 && k < static_cast<int>(Palette().size())) {
            Entry& e = m_entries[static_cast<std::size_t>(i)];
            e.value = static_cast<LONG>(Palette()[static_cast<std::size_t>(k)].value);
            // The choice is only noted in the entry; the object is written in OnApply. The mark
            // stays set even if the user goes back to the first colour.
            e.changed = true;
            SetModified(TRUE);
            // Refreshes the value text. It also selects the row again, but LB_SETCURSEL sends no
            // LBN_SELCHANGE, so this handler is not entered a second time.
            ShowCurrent();
        }
        return TRUE;
    }
    return COlePropertyPage::OnCommand(wParam, lParam);
}

// Writes only the entries the user touched, so properties left alone get no put call.
BOOL CStockColorPage::OnApply()
{
    for (Entry& e : m_entries)
        if (e.changed) {
            // A VT_I4 variant owns no memory, so it needs no VariantClear.
            VARIANT v;
            VariantInit(&v);
            v.vt = VT_I4;
            v.lVal = e.value;
            SetPropertyByName(e.name.c_str(), v);
            e.changed = false;
        }
    SetModified(FALSE);
    return TRUE;
}

// ---- font page --------------------------------------------------------------------

CStockFontPage::CStockFontPage() : COlePropertyPage(IDD) {}

CStockFontPage::~CStockFontPage()
{
    // Gives back the reference taken by AddRef in OnInitDialog; the pointer is null if the object
    // had no font.
    if (m_pFont)
        m_pFont->Release();
}

BOOL CStockFontPage::OnInitDialog()
{
    COlePropertyPage::OnInitDialog();
    HWND face = ::GetDlgItem(m_hWnd, IDC_FACE);
    for (const char* f : kFaces)
        ::SendMessage(face, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f));
    VARIANT v;
    VariantInit(&v);
    if (GetPropertyByName("Font", &v, VT_DISPATCH) && v.pdispVal) {
        m_pFont = v.pdispVal;
        // The page needs a reference of its own, because the VariantClear below releases the one
        // held by the variant.
        m_pFont->AddRef();
    }
    VariantClear(&v);
    if (m_pFont) {
        VARIANT r;
        VariantInit(&r);
        // The string holds bytes and not wide characters, so its length is taken with
        // SysStringByteLen.
        if (SUCCEEDED(mx::DispGetProperty(m_pFont, "Name", &r)) && r.vt == VT_BSTR && r.bstrVal)
            ::SetWindowText(face, std::string(r.bstrVal, SysStringByteLen(r.bstrVal)).c_str());
        VariantClear(&r);
        VARIANT size;
        VariantInit(&size);
        // The size is converted to a double whatever numeric type the font returns. "%g" then
        // drops needless zeros: 12 gives "12" and 8.25 gives "8.25".
        if (SUCCEEDED(mx::DispGetProperty(m_pFont, "Size", &r)) && SUCCEEDED(VariantChangeType(&size, &r, 0, VT_R8))) {
            char text[32];
            std::snprintf(text, sizeof text, "%g", size.dblVal);
            ::SetDlgItemText(m_hWnd, IDC_SIZE, text);
        }
        VariantClear(&r);
        for (const FontFlag& f : kFontFlags) {
            VARIANT b;
            VariantInit(&b);
            if (SUCCEEDED(mx::DispGetProperty(m_pFont, f.name, &r)) && SUCCEEDED(VariantChangeType(&b, &r, 0, VT_BOOL)))
                ::CheckDlgButton(m_hWnd, f.nID, b.boolVal ? BST_CHECKED : BST_UNCHECKED);
            // r is used again for the next flag, so whatever it holds is released first.
            VariantClear(&r);
        }
    }
    // Filling the controls is no change of the user's.
    m_face = TextOf(face);
    // The starting texts are read back from the controls and not kept from the font, so that
    // OnApply compares text with text. An untouched size cannot look changed through rounding or
    // formatting.
    m_size = TextOf(::GetDlgItem(m_hWnd, IDC_SIZE));
    for (const FontFlag& f : kFontFlags)
        SetControlStatus(static_cast<UINT>(f.nID), FALSE);
    SetModified(FALSE);
    return TRUE;
}

// A face typed or chosen modifies the page as the other controls do.
BOOL CStockFontPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // There is no return here: the message still goes on to the base class, as every other command
    // does.
    if (LOWORD(wParam) == IDC_FACE && (HIWORD(wParam) == CBN_EDITCHANGE || HIWORD(wParam) == CBN_SELCHANGE))
        SetModified(TRUE);
    return COlePropertyPage::OnCommand(wParam, lParam);
}

// Writes what the user changed into the font object; a size that is not a
// positive number is refused and the page stays.
BOOL CStockFontPage::OnApply()
{
    // Without a font there is nothing to write, so the page counts as applied.
    if (!m_pFont) {
        SetModified(FALSE);
        return TRUE;
    }
    const std::string face = TextOf(::GetDlgItem(m_hWnd, IDC_FACE));
    const std::string text = TextOf(::GetDlgItem(m_hWnd, IDC_SIZE));
    // The size is checked before anything is written, so a refused size leaves the name and the
    // flags of the font untouched as well.
    if (text != m_size) {
        char* end = nullptr;
        const double points = std::strtod(text.c_str(), &end);
        // The whole text must be a number: "12pt" stops at "p" and is refused, as are "0", "-3"
        // and 1639, while 1638 passes. The range is written as a negated condition so that "nan",
        // which strtod accepts, fails too.
        if (text.empty() || (end && *end) || !(points > 0 && points <= 1638)) {
            ::SetFocus(::GetDlgItem(m_hWnd, IDC_SIZE));
            return FALSE;
        }
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_R8;
        v.dblVal = points;
        mx::DispPutProperty(m_pFont, "Size", v);
    }
    if (face != m_face) {
        // An empty name is not sent, so the font keeps the one it has; the page is still applied.
        if (!face.empty()) {
            VARIANT v;
            VariantInit(&v);
            v.vt = VT_BSTR;
            v.bstrVal = SysAllocStringByteLen(face.c_str(), static_cast<UINT>(face.size()));
            mx::DispPutProperty(m_pFont, "Name", v);
            // Frees the string allocated above, which the variant owns.
            VariantClear(&v);
        }
    }
    for (const FontFlag& f : kFontFlags)
        if (GetControlStatus(static_cast<UINT>(f.nID))) {
            VARIANT v;
            VariantInit(&v);
            v.vt = VT_BOOL;
            // VARIANT_TRUE is -1 and not 1, so the result of the comparison is mapped instead of
            // being stored directly.
            v.boolVal = ::IsDlgButtonChecked(m_hWnd, f.nID) == BST_CHECKED ? VARIANT_TRUE : VARIANT_FALSE;
            mx::DispPutProperty(m_pFont, f.name, v);
        }
    // The applied texts become the new starting point. After a change from "9" to "12", a second
    // Apply compares with "12" and writes no size.
    m_face = face;
    m_size = text;
    for (const FontFlag& f : kFontFlags)
        SetControlStatus(static_cast<UINT>(f.nID), FALSE);
    SetModified(FALSE);
    return TRUE;
}
