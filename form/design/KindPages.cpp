// The special sheet's per-kind pages as windows: their templates, data
// exchange and validation, the change flags their controls set, the combo
// list's editing, the edit page's enabling by data type, the money page's
// colour buttons and the picture page's placement radios.
#include <vector>

#include "CommonDialogs.h"
#include "CustomColors.h"
#include "DesignResourcesInt.h"
#include "FormDesignRes.h"
#include "MxMessageBox.h"
#include "SpecSheet.h"

#ifndef OFN_LONGNAMES
// Supplies the special sheet's per-kind pages: AddKindPageTemplates adds their templates to the
// library's map, and the page classes run the windows made from them. DoDataExchange moves values
// between controls and members, and OnCommand records what the user touched as bits in
// m_dwChangeFlag. The pages that turn edit changes into such bits set m_bFilling while code fills
// their controls, so that their own writes are not taken for the user's. The combo page keeps its
// entries in the list box while open and writes them back to m_sItems in OnDestroy.
#define OFN_LONGNAMES 0x00200000
#endif

namespace mxform {

namespace {

DLGTEMPLATEDATA KindPage(UINT nID, LPCSTR lpszCaption)
{
    DLGTEMPLATEDATA t;
    t.nID = nID;
    t.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
    t.cx = 282;
    t.cy = 190;
    t.lpszCaption = lpszCaption;
    return t;
}

}  // namespace

void AddKindPageTemplates(std::map<UINT, DLGTEMPLATEDATA>& templates)
{
    DLGTEMPLATEDATA button = KindPage(IDD_NORMAL_BUTTON, "按钮");
    button.items = {
        DlgGroupBox("标题(&C)", IDC_STATIC, 8, 6, 266, 32),
        DlgEditText(IDC_KIND_CAPTION, 14, 18, 254, 12),
        DlgCheckBox("平坦(&F)", IDC_BTN_FLAT, 14, 46, 80, 10),
        DlgCheckBox("接收回车(&W)", IDC_BTN_ENTER, 100, 46, 80, 10),
        DlgLText("按下状态位图(&P)：", IDC_STATIC, 14, 66, 80, 10),
        DlgEditText(IDC_BTN_PRESSED, 14, 78, 230, 12),
        DlgPushButton("...", IDC_BTN_PRESSED_BROWSE, 248, 77, 20, 14),
        DlgLText("正常状态位图(&N)：", IDC_STATIC, 14, 98, 80, 10),
        DlgEditText(IDC_BTN_NORMAL, 14, 110, 230, 12),
        DlgPushButton("...", IDC_BTN_NORMAL_BROWSE, 248, 109, 20, 14),
    };
    // WS_GROUP on the first radio starts the group that DDX_Radio walks, so the order here fixes
    // the mark numbers: cross 0, tick 1, dot 2.
    DLGTEMPLATEDATA check = KindPage(IDD_NORMAL_CHECK, "复选框");
    check.items = {
        DlgGroupBox("标题(&T)", IDC_STATIC, 8, 6, 266, 32),
        DlgEditText(IDC_KIND_CAPTION, 14, 18, 254, 12),
        DlgAutoRadio("叉号(&I)：", IDC_CHK_CROSS, 14, 48, 60, 10, WS_GROUP),
        DlgAutoRadio("勾号(&C)：", IDC_CHK_TICK, 14, 64, 60, 10),
        DlgAutoRadio("点号(&D)：", IDC_CHK_DOT, 14, 80, 60, 10),
        DlgLText("组名(&G)：", IDC_STATIC, 110, 50, 40, 10),
        DlgEditText(IDC_CHK_GROUP, 150, 48, 80, 12),
        DlgCheckBox("选中(&H)", IDC_CHK_CHECKED, 110, 70, 60, 10),
    };
    DLGTEMPLATEDATA combo = KindPage(IDD_NORMAL_COMBO, "下拉列表框");
    combo.items = {
        DlgListBox(IDC_CMB_LIST, 8, 8, 150, 120, LBS_NOTIFY | LBS_SORT | LBS_EXTENDEDSEL | WS_VSCROLL),
        DlgLText("新值(&V)：", IDC_STATIC, 8, 136, 40, 10),
        DlgEditText(IDC_CMB_NEWVALUE, 48, 134, 110, 12),
        DlgPushButton("添加(&A)", IDC_KIND_ADD, 8, 152, 50, 14, WS_DISABLED),
        DlgPushButton("删除(&R)", IDC_KIND_DELETE, 64, 152, 50, 14, WS_DISABLED),
        DlgCheckBox("自动下拉(&A)", IDC_CMB_AUTODROP, 166, 10, 108, 10),
        DlgCheckBox("显示组标记(&D)", IDC_CMB_GROUPMARK, 166, 26, 108, 10),
        DlgCheckBox("自动延伸列表框(&U)", IDC_CMB_EXTEND, 166, 42, 108, 10),
        DlgCheckBox("显示下拉按钮(&S)", IDC_CMB_BUTTON, 166, 58, 108, 10),
        DlgCheckBox("接受输入(&I)", IDC_CMB_INPUT, 166, 74, 108, 10),
        DlgCheckBox("拼写选择(&S)", IDC_CMB_PINYIN, 166, 90, 108, 10),
    };
    DLGTEMPLATEDATA edit = KindPage(IDD_NORMAL_EDIT, "编辑框");
    edit.items = {
        DlgGroupBox("数据类型(&D)：", IDC_STATIC, 8, 4, 130, 30),
        DlgComboBox(IDC_EDT_TYPE, 14, 16, 118, 100),
        DlgGroupBox("缺省值(&D)：", IDC_STATIC, 144, 4, 130, 30),
        DlgEditText(IDC_EDT_DEFAULT, 150, 16, 118, 12),
        DlgGroupBox("掩码(&A)：", IDC_STATIC, 8, 38, 266, 30),
        DlgEditText(IDC_EDT_MASK, 14, 50, 254, 12),
        DlgLText("", IDC_EDT_DESCRIPTION, 8, 72, 266, 20),
        DlgCheckBox("多行(&M)", IDC_EDT_MULTILINE, 8, 98, 84, 10),
        DlgCheckBox("密码(&P)", IDC_EDT_PASSWORD, 8, 112, 84, 10),
        DlgCheckBox("自动垂直滚动(&V)", IDC_EDT_VSCROLL, 8, 126, 84, 10),
        DlgCheckBox("自动水平滚动(&H)", IDC_EDT_HSCROLL, 8, 140, 84, 10),
        DlgCheckBox("接收回车(&W)", IDC_EDT_ENTER, 8, 154, 84, 10),
        DlgCheckBox("数值验证(&V)", IDC_EDT_NUMERIC, 100, 98, 84, 10),
        DlgCheckBox("自动大写(&C)", IDC_EDT_UPPER, 100, 112, 84, 10),
        DlgCheckBox("货币形状(&L)", IDC_EDT_CURRENCY, 100, 126, 84, 10),
        DlgCheckBox("千分分割符(&S)", IDC_EDT_THOUSANDS, 100, 140, 84, 10),
    };
    DLGTEMPLATEDATA money = KindPage(IDD_NORMAL_MONEY, "货币");
    money.items = {
        DlgGroupBox("分割线颜色设置", IDC_STATIC, 8, 4, 130, 80),
        DlgPushButton("前分位(&T)", IDC_MNY_THOUSANDS, 14, 18, 60, 14),
        DlgLText("", IDC_MNY_SW_THOUSANDS, 80, 19, 50, 12, WS_BORDER),
        DlgPushButton("百分位(&H)", IDC_MNY_DECIMAL, 14, 38, 60, 14),
        DlgLText("", IDC_MNY_SW_DECIMAL, 80, 39, 50, 12, WS_BORDER),
        DlgPushButton("常规(&G)", IDC_MNY_NORMAL, 14, 58, 60, 14),
        DlgLText("", IDC_MNY_SW_NORMAL, 80, 59, 50, 12, WS_BORDER),
        DlgCheckBox("没有分割线(&N)", IDC_MNY_NOLINES, 14, 90, 100, 10),
        DlgGroupBox("题头字符(&H):", IDC_STATIC, 144, 4, 130, 30),
        DlgEditText(IDC_MNY_HEADER, 150, 16, 118, 12),
        DlgLText("列数(&C)：", IDC_STATIC, 144, 44, 40, 10),
        DlgEditText(IDC_MNY_COLUMNS, 186, 42, 40, 12, ES_NUMBER),
        DlgGroupBox("固定文本(&F)：", IDC_STATIC, 144, 60, 130, 30),
        DlgEditText(IDC_MNY_FIXED, 150, 72, 118, 12),
    };
    // WS_GROUP on the left, top and tile controls splits the radios into two groups, so choosing a
    // vertical radio leaves the horizontal one checked.
    DLGTEMPLATEDATA pic = KindPage(IDD_NORMAL_PIC, "图形框属性");
    pic.items = {
        DlgGroupBox("水平对齐", IDC_STATIC, 8, 4, 130, 60),
        DlgAutoRadio("左对齐(&L)", IDC_PIC_LEFT, 14, 16, 80, 10, WS_GROUP),
        DlgAutoRadio("右对齐(&R)", IDC_PIC_RIGHT, 14, 30, 80, 10),
        DlgAutoRadio("中间对齐(&M)", IDC_PIC_HMID, 14, 44, 80, 10),
        DlgGroupBox("垂直对齐", IDC_STATIC, 144, 4, 130, 60),
        DlgAutoRadio("上对齐(&T)", IDC_PIC_TOP, 150, 16, 80, 10, WS_GROUP),
        DlgAutoRadio("下对齐(&B)", IDC_PIC_BOTTOM, 150, 30, 80, 10),
        DlgAutoRadio("中间对齐(&I)", IDC_PIC_VMID, 150, 44, 80, 10),
        DlgCheckBox("平铺(&T)", IDC_PIC_TILE, 14, 72, 80, 10, WS_GROUP),
        DlgCheckBox("填充单元格(&F)", IDC_PIC_FILL, 150, 72, 80, 10),
        DlgGroupBox("文件名(&F)：", IDC_STATIC, 8, 90, 266, 32),
        DlgEditText(IDC_PIC_FILE, 14, 102, 200, 12),
        DlgPushButton("浏览(&B)", IDC_PIC_BROWSE, 218, 101, 50, 14),
    };
    for (DLGTEMPLATEDATA* t : {&button, &check, &combo, &edit, &money, &pic})
        templates[t->nID] = *t;
}

}  // namespace mxform

// A cancel returns FALSE and leaves rPath as it was, so callers keep the old path. A name typed
// without an extension gets bmp, and a file that does not exist is refused by the dialog.
BOOL ChoosePictureFile(CWnd* pParent, CString& rPath)
{
    CFileDialog dlg(TRUE, "bmp", nullptr, OFN_FILEMUSTEXIST | OFN_LONGNAMES, mxform::DesignString(IDS_PICTURE_FILTER),
                    pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    rPath = dlg.GetPathName();
    return TRUE;
}

namespace {

// BN_CLICKED is zero, and so is the code of some other notifications, so a click is certain only
// together with a test of the id.
BOOL Clicked(WPARAM wParam) { return HIWORD(wParam) == BN_CLICKED; }
BOOL Changed(WPARAM wParam) { return HIWORD(wParam) == EN_CHANGE; }

}  // namespace

// ---------------------------------------------------------------- button

BOOL CNormalButtonPage::OnInitDialog()
{
    // The base call fills the controls, and setting an edit's text sends EN_CHANGE just as typing
    // does. Without the flag the page would report a changed caption as soon as it opened.
    m_bFilling = TRUE;
    CPropertyPage::OnInitDialog();
    m_bFilling = FALSE;
    return TRUE;
}

void CNormalButtonPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_KIND_CAPTION, m_sCaption);
    DDX_Check(pDX, IDC_BTN_FLAT, m_bFlat);
    DDX_Text(pDX, IDC_BTN_PRESSED, m_sPressedBitmap);
    DDX_Text(pDX, IDC_BTN_NORMAL, m_sNormalBitmap);
    DDX_Check(pDX, IDC_BTN_ENTER, m_bAcceptEnter);
}

BOOL CNormalButtonPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    if (Changed(wParam) && nID == IDC_KIND_CAPTION && !m_bFilling)
        m_dwChangeFlag |= NBUTTON_CAPTION;
    if (Clicked(wParam) && (nID == IDC_BTN_PRESSED_BROWSE || nID == IDC_BTN_NORMAL_BROWSE)) {
        // The path goes into the field; every control then shows the
        // fields as they were last exchanged.
        CString path;
        if (ChoosePictureFile(this, path)) {
            (nID == IDC_BTN_PRESSED_BROWSE ? m_sPressedBitmap : m_sNormalBitmap) = path;
            // UpdateData rewrites the caption too, whose EN_CHANGE would otherwise set
            // NBUTTON_CAPTION.
            m_bFilling = TRUE;
            UpdateData(FALSE);
            m_bFilling = FALSE;
        }
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------- check box

BOOL CNormalCheckPage::OnInitDialog()
{
    m_bFilling = TRUE;
    CPropertyPage::OnInitDialog();
    m_bFilling = FALSE;
    return TRUE;
}

void CNormalCheckPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_KIND_CAPTION, m_sCaption);
    // Each length test has to follow the exchange of its own edit, because a failed test puts the
    // focus back on the control exchanged last. A caption of length 33 makes the saving pass fail.
    DDV_MaxChars(pDX, m_sCaption, 32);
    DDX_Radio(pDX, IDC_CHK_CROSS, m_nMarkStyle);
    DDX_Text(pDX, IDC_CHK_GROUP, m_sGroupName);
    DDV_MaxChars(pDX, m_sGroupName, 16);
    DDX_Check(pDX, IDC_CHK_CHECKED, m_bChecked);
}

BOOL CNormalCheckPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    if (!m_bFilling) {
        // The range test needs the three mark ids to be numbered in a row, from cross to dot, with
        // no other button's id between them.
        if (Changed(wParam) && nID == IDC_KIND_CAPTION)
            m_dwChangeFlag |= NCHECK_CAPTION;
        else if (Changed(wParam) && nID == IDC_CHK_GROUP)
            m_dwChangeFlag |= NCHECK_GROUP;
        else if (Clicked(wParam) && nID >= IDC_CHK_CROSS && nID <= IDC_CHK_DOT)
            m_dwChangeFlag |= NCHECK_STYLE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------- combo

BEGIN_MESSAGE_MAP(CNormalComboPage, CPropertyPage)
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CNormalComboPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Every piece between line feeds is an entry, the last one too.
    int start = 0;
    // Two texts joined by one line feed give two entries, and an empty m_sItems gives one empty
    // entry. The list sorts them as they are added.
    for (;;) {
        const int lf = m_sItems.Find('\n', start);
        if (lf < 0) {
            m_list.AddString(m_sItems.Mid(start));
            break;
        }
        m_list.AddString(m_sItems.Mid(start, lf - start));
        start = lf + 1;
    }
    return TRUE;
}

void CNormalComboPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // Attaches m_list on the first exchange, so the list can be filled only after the base
    // OnInitDialog has run.
    DDX_Control(pDX, IDC_CMB_LIST, m_list);
    DDX_Text(pDX, IDC_CMB_NEWVALUE, m_sNewValue);
    DDX_Check(pDX, IDC_CMB_AUTODROP, m_bAutoDropDown);
    DDX_Check(pDX, IDC_CMB_GROUPMARK, m_bShowGroupMark);
    DDX_Check(pDX, IDC_CMB_EXTEND, m_bAutoExtend);
    DDX_Check(pDX, IDC_CMB_BUTTON, m_bShowButton);
    DDX_Check(pDX, IDC_CMB_INPUT, m_bAcceptInput);
    DDX_Check(pDX, IDC_CMB_PINYIN, m_bPinyin);
}

BOOL CNormalComboPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    CWnd* pAdd = GetDlgItem(IDC_KIND_ADD);
    CWnd* pDelete = GetDlgItem(IDC_KIND_DELETE);
    // Also runs when code sets the text: clearing the field after an add or a delete disables Add
    // again. The trimmed copy just decides about the button; OnAdd takes the text as it stands,
    // spaces included.
    if (nID == IDC_CMB_NEWVALUE && nCode == EN_CHANGE && pAdd) {
        CString v;
        GetDlgItemText(IDC_CMB_NEWVALUE, v);
        v.Trim(' ');
        pAdd->EnableWindow(!v.IsEmpty());
    } else if (nID == IDC_CMB_LIST && nCode == LBN_SETFOCUS && pDelete) {
        pDelete->EnableWindow(m_list.GetSelCount() > 0);
        // In a list box with multiple selection GetCurSel gives the item with the focus rectangle,
        // selected or not. Without one the first selected entry is taken. Its text goes to the
        // edit, which in turn enables Add unless the text is blank.
        int caret = m_list.GetCurSel();
        if (caret < 0 && m_list.GetSelCount() > 0)
            m_list.GetSelItems(1, &caret);
        if (caret >= 0 && caret < m_list.GetCount()) {
            CString s;
            m_list.GetText(caret, s);
            SetDlgItemText(IDC_CMB_NEWVALUE, s);
        }
    } else if (nID == IDC_CMB_LIST && nCode == LBN_SELCHANGE && pDelete) {
        if (m_list.GetSelCount() <= 0) {
            SetDlgItemText(IDC_CMB_NEWVALUE, "");
            pDelete->EnableWindow(FALSE);
        } else {
            pDelete->EnableWindow(TRUE);
        }
    } else if (nID == IDC_KIND_ADD && nCode == BN_CLICKED) {
        OnAdd();
        return TRUE;
    } else if (nID == IDC_KIND_DELETE && nCode == BN_CLICKED) {
        OnDelete();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CNormalComboPage::OnAdd()
{
    CString v;
    GetDlgItemText(IDC_CMB_NEWVALUE, v);
    // The cell keeps its entries in fixed 64-byte slots: a longer one is
    // refused here instead of being cut or overflowing there.
    if (v.GetLength() > kMaxEntry) {
        CString m;
        m.Format("输入的内容不能超过 %d 个字节。", kMaxEntry);
        AfxMessageBox(m, MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* pEdit = GetDlgItem(IDC_CMB_NEWVALUE))
            pEdit->SetFocus();
        return;
    }
    m_list.AddString(v);
    m_dwChangeFlag |= NCOMBO_ITEMS;
    SetDlgItemText(IDC_CMB_NEWVALUE, "");
    if (CWnd* pAdd = GetDlgItem(IDC_KIND_ADD))
        pAdd->EnableWindow(FALSE);
    if (CWnd* pEdit = GetDlgItem(IDC_CMB_NEWVALUE))
        pEdit->SetFocus();
}

void CNormalComboPage::OnDelete()
{
    // GetSelItems returns positions in rising order, at most 255 of them; entries selected beyond
    // that stay in the list. With no selection or an error the loop below does not run.
    int items[255];
    const int n = m_list.GetSelItems(255, items);
    // From the last so that the earlier positions stay valid.
    for (int i = n - 1; i >= 0; --i)
        m_list.DeleteString(static_cast<UINT>(items[i]));
    SetDlgItemText(IDC_CMB_NEWVALUE, "");
    if (CWnd* pDelete = GetDlgItem(IDC_KIND_DELETE))
        pDelete->EnableWindow(FALSE);
    if (CWnd* pEdit = GetDlgItem(IDC_CMB_NEWVALUE))
        pEdit->SetFocus();
    m_dwChangeFlag |= NCOMBO_ITEMS;
}

// Turns the list back into the form that OnInitDialog splits: entries a and b become a, a line
// feed and b, in the list's sorted order. Until then m_sItems holds the text from before the page
// opened, so read it after the window is gone. It is rewritten whichever way the sheet was closed;
// NCOMBO_ITEMS marks an add or a delete.
void CNormalComboPage::OnDestroy()
{
    // The children still exist while their parent handles WM_DESTROY, so the list can be read; if
    // it was never attached, m_sItems is left alone.
    if (m_list.GetSafeHwnd()) {
        CString items;
        for (int i = 0; i < m_list.GetCount(); ++i) {
            CString s;
            m_list.GetText(i, s);
            if (i)
                items += '\n';
            items += s;
        }
        m_sItems = items;
    }
    CPropertyPage::OnDestroy();
}

// ---------------------------------------------------------------- edit

namespace {

// Pairs a check box with its change bit. A new check box on the edit page needs a row here to be
// flagged and a DDX_Check line to be read.
struct EditBox
{
    int nID;
    DWORD dwFlag;
};
const EditBox kEditBoxes[] = {
    {IDC_EDT_MULTILINE, NEDIT_MULTILINE},
    {IDC_EDT_PASSWORD, NEDIT_PASSWORD},
    {IDC_EDT_VSCROLL, NEDIT_AUTOVSCROLL},
    {IDC_EDT_HSCROLL, NEDIT_AUTOHSCROLL},
    {IDC_EDT_ENTER, NEDIT_WANTRETURN},
    {IDC_EDT_NUMERIC, NEDIT_NUMERIC},
    {IDC_EDT_UPPER, NEDIT_UPPERCASE},
    {IDC_EDT_CURRENCY, NEDIT_CURRENCY},
    {IDC_EDT_THOUSANDS, NEDIT_THOUSANDS},
};

}  // namespace

BOOL CNormalEditPage::OnInitDialog()
{
    m_bFilling = TRUE;
    CPropertyPage::OnInitDialog();
    // The DDX_CBIndex of the base call ran before the texts were in the combo, so the selection is
    // set again once they are.
    if (auto* pType = static_cast<CComboBox*>(GetDlgItem(IDC_EDT_TYPE))) {
        pType->ResetContent();
        // Positions 0 to 5 are the six data types of the string table; the seventh lookup finds
        // nothing and ends the loop, so ten is just an upper bound.
        for (UINT i = 0; i < 10; ++i) {
            const CString s = mxform::DesignString(IDS_DATATYPE_FIRST + i);
            if (s.IsEmpty())
                break;
            pType->AddString(s);
        }
        pType->SetCurSel(m_nDataType);
    }
    EnableByType(m_nDataType);
    m_bFilling = FALSE;
    return TRUE;
}

void CNormalEditPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_EDT_TYPE, m_nDataType);
    DDX_Text(pDX, IDC_EDT_DEFAULT, m_sDefault);
    DDX_Text(pDX, IDC_EDT_MASK, m_sMask);
    DDX_Text(pDX, IDC_EDT_DESCRIPTION, m_sDescription);
    DDX_Check(pDX, IDC_EDT_MULTILINE, m_bMultiLine);
    DDX_Check(pDX, IDC_EDT_PASSWORD, m_bPassword);
    DDX_Check(pDX, IDC_EDT_VSCROLL, m_bAutoVScroll);
    DDX_Check(pDX, IDC_EDT_HSCROLL, m_bAutoHScroll);
    DDX_Check(pDX, IDC_EDT_ENTER, m_bAcceptEnter);
    DDX_Check(pDX, IDC_EDT_NUMERIC, m_bNumeric);
    DDX_Check(pDX, IDC_EDT_UPPER, m_bUpperCase);
    DDX_Check(pDX, IDC_EDT_CURRENCY, m_bCurrencyLook);
    DDX_Check(pDX, IDC_EDT_THOUSANDS, m_bThousands);
}

// Type 2 enables the validation box and disables the five text boxes, type 0 does the reverse, and
// 4 or -1, no selection, disables all six. A disabled box keeps its check mark, so its member
// keeps its value as well.
void CNormalEditPage::EnableByType(int nType)
{
    // Text takes the five text boxes, the two number types the validation,
    // the date and time types none of the six.
    const BOOL bText = nType == 0, bNumber = nType == 1 || nType == 2;
    for (int nID : {IDC_EDT_MULTILINE, IDC_EDT_PASSWORD, IDC_EDT_VSCROLL, IDC_EDT_HSCROLL, IDC_EDT_ENTER})
        if (CWnd* p = GetDlgItem(nID))
            p->EnableWindow(bText);
    if (CWnd* p = GetDlgItem(IDC_EDT_NUMERIC))
        p->EnableWindow(bNumber);
}

BOOL CNormalEditPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (!m_bFilling) {
        if (nID == IDC_EDT_TYPE && nCode == CBN_SELCHANGE) {
            auto* pType = static_cast<CComboBox*>(GetDlgItem(IDC_EDT_TYPE));
            const int sel = pType ? pType->GetCurSel() : -1;
            if (sel != m_nDataType) {
                m_nDataType = sel;
                // Assigned and not or-ed: a new type discards the bits collected before it, and
                // later edits add theirs to NEDIT_NEWTYPE.
                m_dwChangeFlag = NEDIT_NEWTYPE;
                EnableByType(sel);
            }
        } else if (nCode == EN_CHANGE && nID == IDC_EDT_DEFAULT) {
            m_dwChangeFlag |= NEDIT_DEFAULT;
        } else if (nCode == EN_CHANGE && nID == IDC_EDT_MASK) {
            m_dwChangeFlag |= NEDIT_MASK;
        } else if (nCode == BN_CLICKED) {
            // The bit says that the box was clicked, not that it is checked: two clicks restore
            // the state but leave the bit set. The state itself comes from DoDataExchange.
            for (const EditBox& b : kEditBoxes)
                if (b.nID == nID)
                    m_dwChangeFlag |= b.dwFlag;
        }
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------- money

namespace {

// Ties a colour button to its swatch, its colour and its change bit. The pointer to member lets
// OnCommand and OnCtlColor handle the three colours with one loop each, so both pick up another
// colour from one more row.
struct MoneyColour
{
    int nButton, nSwatch;
    COLORREF CNormalMoneyPage::*pColor;
    DWORD dwFlag;
};
const MoneyColour kMoneyColours[] = {
    {IDC_MNY_THOUSANDS, IDC_MNY_SW_THOUSANDS, &CNormalMoneyPage::m_crThousands, NMONEY_THOUSANDSCOLOR},
    {IDC_MNY_DECIMAL, IDC_MNY_SW_DECIMAL, &CNormalMoneyPage::m_crDecimal, NMONEY_DECIMALCOLOR},
    {IDC_MNY_NORMAL, IDC_MNY_SW_NORMAL, &CNormalMoneyPage::m_crNormal, NMONEY_NORMALCOLOR},
};

}  // namespace

BEGIN_MESSAGE_MAP(CNormalMoneyPage, CPropertyPage)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

BOOL CNormalMoneyPage::OnInitDialog()
{
    m_bFilling = TRUE;
    CPropertyPage::OnInitDialog();
    m_bFilling = FALSE;
    return TRUE;
}

void CNormalMoneyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MNY_HEADER, m_sHeader);
    DDX_Text(pDX, IDC_MNY_COLUMNS, m_nColumns);
    // On saving, 1 and 18 pass while 0 and 19 are refused with a message and stop the exchange, so
    // m_sFixedText is then not read.
    DDV_MinMaxInt(pDX, m_nColumns, 1, 18);
    DDX_Text(pDX, IDC_MNY_FIXED, m_sFixedText);
}

BOOL CNormalMoneyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    if (Changed(wParam) && !m_bFilling) {
        if (nID == IDC_MNY_HEADER)
            m_dwChangeFlag |= NMONEY_HEADER;
        else if (nID == IDC_MNY_COLUMNS)
            m_dwChangeFlag |= NMONEY_COLUMNS;
        else if (nID == IDC_MNY_FIXED)
            m_dwChangeFlag |= NMONEY_FIXEDTEXT;
    }
    if (Clicked(wParam))
        for (const MoneyColour& c : kMoneyColours) {
            if (c.nButton != nID)
                continue;
            // The dialog works on a copy, so a cancel leaves the member and its flag alone.
            COLORREF cr = this->*c.pColor;
            if (mxform::ChooseSharedColor(this, cr)) {
                this->*c.pColor = cr;
                m_dwChangeFlag |= c.dwFlag;
                // Repainting makes the swatch ask OnCtlColor for its colour, which is where the
                // new value shows.
                if (CWnd* p = GetDlgItem(c.nSwatch))
                    p->Invalidate();
            }
            return TRUE;
        }
    return CPropertyPage::OnCommand(wParam, lParam);
}

HBRUSH CNormalMoneyPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hBrush = CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
    for (const MoneyColour& c : kMoneyColours)
        if (pWnd && pWnd->GetDlgCtrlID() == c.nSwatch) {
            // The brush is a member because the system still paints with the returned handle after
            // this function ends. One brush object serves the three swatches, so the previous
            // brush is deleted before a new one is made from the current colour.
            m_brSwatch.DeleteObject();
            m_brSwatch.CreateSolidBrush(this->*c.pColor);
            if (pDC) {
                CRect rc;
                pWnd->GetClientRect(&rc);
                pDC->FillRect(&rc, &m_brSwatch);
                pDC->SetBkColor(this->*c.pColor);
            }
            return static_cast<HBRUSH>(m_brSwatch.GetSafeHandle());
        }
    return hBrush;
}

// ---------------------------------------------------------------- picture

namespace {

// One placement radio and its part of m_nAlign. The horizontal parts are 1, 2 and 4, the vertical
// ones 8, 16 and 32, so a sum names one of each: left and bottom give 1 + 16 = 17.
struct AlignRadio
{
    int nID;
    int nValue;
    bool bHorizontal;
};
const AlignRadio kAlignRadios[] = {
    {IDC_PIC_LEFT, 1, true},
    {IDC_PIC_RIGHT, 2, true},
    {IDC_PIC_HMID, 4, true},
    {IDC_PIC_TOP, 8, false},
    {IDC_PIC_BOTTOM, 16, false},
    {IDC_PIC_VMID, 32, false},
};
// These take the place of a radio sum in m_nAlign and are not added to it.
const int kTile = 64, kFill = 128;

}  // namespace

BOOL CNormalPicPage::OnInitDialog()
{
    m_bFilling = TRUE;
    CPropertyPage::OnInitDialog();
    // DoDataExchange carries just the file name; the placement is shown here and taken in
    // OnCommand.
    ShowAlign();
    m_bFilling = FALSE;
    return TRUE;
}

void CNormalPicPage::ShowAlign()
{
    // CheckDlgButton sets one button without clearing its group, so all six are cleared first or
    // an old radio would stay checked beside the new one.
    for (const AlignRadio& r : kAlignRadios)
        CheckDlgButton(r.nID, BST_UNCHECKED);
    const bool bTile = m_nAlign == kTile, bFill = m_nAlign == kFill;
    CheckDlgButton(IDC_PIC_TILE, bTile ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PIC_FILL, bFill ? BST_CHECKED : BST_UNCHECKED);
    for (const AlignRadio& r : kAlignRadios)
        if (CWnd* p = GetDlgItem(r.nID))
            p->EnableWindow(!bTile && !bFill);
    if (bTile || bFill)
        return;
    // The nine anchored values check one radio in each group.
    int h = -1, v = -1;
    for (const AlignRadio& r : kAlignRadios)
        if (m_nAlign & r.nValue)
            (r.bHorizontal ? h : v) = r.nID;
    bool bAnchored = false;
    // Accepts exact sums alone, so h and v are both set when they are used; 36 gives the two
    // middle radios. A value such as 3, with two horizontal parts and no vertical one, checks no
    // radio.
    for (int hv : {1, 2, 4})
        for (int vv : {8, 16, 32})
            bAnchored = bAnchored || m_nAlign == (hv | vv);
    if (bAnchored) {
        CheckDlgButton(h, BST_CHECKED);
        CheckDlgButton(v, BST_CHECKED);
    }
}

void CNormalPicPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PIC_FILE, m_sFileName);
}

BOOL CNormalPicPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    if (Changed(wParam) && nID == IDC_PIC_FILE && !m_bFilling)
        m_dwChangeFlag |= NPIC_FILENAME;
    if (!Clicked(wParam) || m_bFilling)
        return CPropertyPage::OnCommand(wParam, lParam);
    for (const AlignRadio& r : kAlignRadios)
        if (r.nID == nID) {
            // This radio's value and the checked one of the other group.
            int other = 0;
            // The clicked auto radio has already cleared its own group, so just the other one has
            // to be looked up. Left clicked while bottom is checked gives 1 + 16 = 17; with
            // nothing checked there, other stays 0.
            for (const AlignRadio& o : kAlignRadios)
                if (o.bHorizontal != r.bHorizontal && IsDlgButtonChecked(o.nID))
                    other = o.nValue;
            m_nAlign = r.nValue + other;
            return TRUE;
        }
    if (nID == IDC_PIC_TILE || nID == IDC_PIC_FILL) {
        // An auto check box has changed state before its click arrives, so this is the new state.
        // Turning it off gives 4 + 32 = 36; turning one on makes ShowAlign clear the other and
        // disable the radios.
        const bool bOn = IsDlgButtonChecked(nID) != 0;
        // Switched off, the picture is centred both ways.
        m_nAlign = bOn ? (nID == IDC_PIC_TILE ? kTile : kFill) : 36;
        m_bFilling = TRUE;
        ShowAlign();
        m_bFilling = FALSE;
        return TRUE;
    }
    if (nID == IDC_PIC_BROWSE) {
        CString path;
        if (ChoosePictureFile(this, path)) {
            m_sFileName = path;
            m_bFilling = TRUE;
            UpdateData(FALSE);
            m_bFilling = FALSE;
            // m_bFilling hid the edit's own EN_CHANGE, so the change is flagged here.
            m_dwChangeFlag |= NPIC_FILENAME;
        }
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}
