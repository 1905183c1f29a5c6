// Templates and strings of the cell property sheet, the code page, the
// control chooser, the new-form dialog and the about box, and the about
// box's pictures, all drawn by our own code.
#include <map>
#include <mutex>

#include "DC.h"
#include "DesignResourcesInt.h"
#include "FormDesignRes.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxResource.h"
#include "UiResource.h"

namespace mxform {
namespace {

// Builds the form library's dialog templates, strings and drawn pictures in memory and registers
// them with the module. EnsureDesignResources is the way in: under a once flag it has the Add
// functions store their templates in the map returned here, lets two functions in other files add
// theirs, and then registers the whole map and the picture painters. DesignTemplate and
// DesignString call it first, so their callers need no set-up step. A template has to be in the
// map before the registration loop runs in order to be registered.
std::map<UINT, DLGTEMPLATEDATA>& Templates()
{
    // A function-local static is built on first use, so no start-up order between source files
    // matters. A std::map keeps its elements in place while others are added, which lets
    // DesignTemplate hand out pointers to them.
    static std::map<UINT, DLGTEMPLATEDATA> t;
    return t;
}

DLGTEMPLATEDATA Page(UINT nID, LPCSTR lpszCaption, short cx, short cy)
{
    DLGTEMPLATEDATA t;
    t.nID = nID;
    t.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
    t.cx = cx;
    t.cy = cy;
    t.lpszCaption = lpszCaption;
    return t;
}

// Without UDS_AUTOBUDDY the control does not attach itself to the edit before it, so
// UDS_SETBUDDYINT has an effect only once a buddy has been set by message.
DLGITEMDATA Spin(int nID, short x, short y)
{
    return DlgControl("", nID, UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ARROWKEYS | WS_VISIBLE, x, y, 10, 12);
}

// One frame row of the general page: label, width edit, spin, colour button.
void FrameRow(DLGTEMPLATEDATA& t, LPCSTR lpszLabel, int nWidth, int nSpin, int nColor, LPCSTR lpszColor, short y)
{
    // The label sits two units lower so that its text lines up with the text inside the edit.
    // Across the row the edit runs from 192 to 216, where the spin starts, and the spin ends at
    // 226, four units before the colour button.
    t.items.push_back(DlgLText(lpszLabel, IDC_STATIC, 150, y + 2, 42, 10));
    t.items.push_back(DlgEditText(nWidth, 192, y, 24, 12, ES_NUMBER));
    t.items.push_back(Spin(nSpin, 216, y));
    t.items.push_back(DlgPushButton(lpszColor, nColor, 230, y, 44, 13));
}

void AddGeneralPage()
{
    DLGTEMPLATEDATA t = Page(IDD_CASE_NORMAL, "常规", 282, 190);
    // Item order is the tab order, and a label's mnemonic moves the focus to the next control that
    // can take it. A label such as the name's must therefore stay directly in front of its edit.
    t.items = {
        DlgLText("单元格类型：", IDC_STATIC, 8, 10, 50, 10),
        DlgComboBox(IDC_CASE_KIND, 60, 8, 80, 120),
        DlgLText("名字(&N)：", IDC_STATIC, 8, 28, 50, 10),
        DlgEditText(IDC_CASE_NAME, 60, 26, 80, 12),
        DlgLText("Tab 顺序：", IDC_STATIC, 8, 46, 50, 10),
        DlgEditText(IDC_CASE_ORDER, 60, 44, 80, 12, ES_NUMBER),
        DlgLText("对齐：", IDC_STATIC, 8, 64, 50, 10),
        DlgComboBox(IDC_CASE_HALIGN, 60, 62, 80, 80),
        DlgComboBox(IDC_CASE_VALIGN, 60, 80, 80, 80),
        DlgPushButton("背景色(&C)", IDC_CASE_BACK, 8, 100, 64, 14),
        DlgPushButton("字体(&F)...", IDC_CASE_FONT, 76, 100, 64, 14),
        DlgLText("内容(&O)：", IDC_STATIC, 8, 120, 60, 10),
        DlgEditText(IDC_CASE_CONTENT, 8, 132, 132, 50, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL),
        DlgGroupBox("边框设置", IDC_STATIC, 146, 4, 132, 118),
    };
    // The first five spins are numbered in row order from IDC_CASE_SPIN_LEFT, 2008 to 2012, and
    // the sixth has its own name for 2013, so moving the first number moves four more with it. The
    // rows are 17 units apart, from 18 to 103; the last button ends at 116, inside the group box
    // that ends at 122.
    FrameRow(t, "左边框：", IDC_CASE_WLEFT, IDC_CASE_SPIN_LEFT, IDC_CASE_CLEFT, "颜色(&L)", 18);
    FrameRow(t, "上边框：", IDC_CASE_WTOP, IDC_CASE_SPIN_LEFT + 1, IDC_CASE_CTOP, "颜色(&T)", 35);
    FrameRow(t, "右边框：", IDC_CASE_WRIGHT, IDC_CASE_SPIN_LEFT + 2, IDC_CASE_CRIGHT, "颜色(&R)", 52);
    FrameRow(t, "下边框：", IDC_CASE_WBOTTOM, IDC_CASE_SPIN_LEFT + 3, IDC_CASE_CBOTTOM, "颜色(&B)", 69);
    FrameRow(t, "斜线45°：", IDC_CASE_WOBL45, IDC_CASE_SPIN_LEFT + 4, IDC_CASE_COBL45, "颜色(&X)", 86);
    FrameRow(t, "斜线135°：", IDC_CASE_WOBL135, IDC_CASE_SPIN_OBL135, IDC_CASE_COBL135, "颜色(&X)", 103);
    t.items.push_back(DlgPushButton("特殊属性(&S)", IDC_CASE_SPECIAL, 210, 168, 68, 14));
    Templates()[t.nID] = t;
}

// Control numbers have to differ within one page, not between pages: 231 to 234 and 239 are used
// by the print page too, for other controls.
void AddOptionPage()
{
    DLGTEMPLATEDATA t = Page(IDD_CASE_OPTION, "选项", 282, 190);
    t.items = {
        DlgCheckBox("只读(&R)", IDC_OPT_READONLY, 10, 10, 90, 10),
        DlgCheckBox("绘制焦点矩形(&W)", IDC_OPT_FOCUSRECT, 10, 24, 90, 10),
        DlgCheckBox("缺省值(&D)", IDC_OPT_DEFAULT, 10, 38, 90, 10),
        DlgCheckBox("运行MxScript(&E)", IDC_OPT_RUNSCRIPT, 10, 52, 90, 10),
        DlgCheckBox("长度限制(&L)", IDC_OPT_LENLIMIT, 10, 66, 90, 10),
        DlgCheckBox("验证(&V)", IDC_OPT_VALIDATE, 10, 80, 90, 10),
        DlgCheckBox("不可见(&I)", IDC_OPT_INVISIBLE, 10, 94, 90, 10),
        DlgCheckBox("显示提示(&T)", IDC_OPT_SHOWTIP, 10, 108, 90, 10),
        DlgCheckBox("不接受输入焦点(&U)", IDC_OPT_NOFOCUS, 10, 122, 90, 10),
        DlgCheckBox("3D 边框(&B)", IDC_OPT_3D, 10, 136, 90, 10),
        DlgCheckBox("适应矩形框(&F)", IDC_OPT_FITRECT, 10, 150, 90, 10),
        DlgGroupBox("长度", IDC_STATIC, 120, 6, 156, 44),
        DlgLText("最大(&A)：", IDC_STATIC, 128, 20, 40, 10),
        DlgEditText(IDC_OPT_MAXLEN, 170, 18, 50, 12, ES_NUMBER),
        DlgLText("最小(&M)：", IDC_STATIC, 128, 34, 40, 10),
        DlgEditText(IDC_OPT_MINLEN, 170, 32, 50, 12, ES_NUMBER),
        DlgGroupBox("不可见组件显示颜色", IDC_STATIC, 120, 56, 156, 30),
        DlgLText("", IDC_OPT_SWATCH, 128, 68, 40, 12, WS_BORDER),
        DlgPushButton("设置(&S)", IDC_OPT_HIDDEN, 176, 67, 50, 14),
        DlgLText("提示(&P)：", IDC_STATIC, 120, 96, 60, 10),
        DlgEditText(IDC_OPT_TIPTEXT, 120, 108, 156, 44, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL),
    };
    Templates()[t.nID] = t;
}

// The ratio edits leave out ES_NUMBER, so a decimal point can be typed in them. The two-line check
// box needs the line feed, BS_MULTILINE and twice the usual ten units of height together.
void AddPrintPage()
{
    DLGTEMPLATEDATA t = Page(IDD_CASE_PRINT, "打印", 282, 190);
    t.items = {
        DlgLText("X轴方向偏移(&F)", IDC_STATIC, 10, 12, 70, 10),
        DlgEditText(IDC_PRN_OFFX, 84, 10, 50, 12, ES_NUMBER),
        DlgLText("Y轴方向偏移(&S)", IDC_STATIC, 10, 30, 70, 10),
        DlgEditText(IDC_PRN_OFFY, 84, 28, 50, 12, ES_NUMBER),
        DlgLText("X轴方向比例(&C)", IDC_STATIC, 144, 12, 70, 10),
        DlgEditText(IDC_PRN_RATIOX, 218, 10, 50, 12),
        DlgLText("Y轴方向比例(&A)", IDC_STATIC, 144, 30, 70, 10),
        DlgEditText(IDC_PRN_RATIOY, 218, 28, 50, 12),
        DlgCheckBox("打印便框(&B)", IDC_PRN_BORDER, 10, 56, 120, 10),
        DlgCheckBox("打印内容(&O)", IDC_PRN_CONTENT, 10, 72, 120, 10),
        DlgCheckBox("打印复选框标记(M)\n或货币组件的分割符", IDC_PRN_CHECK, 10, 88, 120, 20, BS_MULTILINE),
        DlgCheckBox("打印背景(&K)", IDC_PRN_BACK, 10, 112, 120, 10),
    };
    Templates()[t.nID] = t;
}

void AddCodePage()
{
    // The source edit is created disabled and takes no input until code enables it. ES_AUTOHSCROLL
    // turns off wrapping, so long source lines scroll, and ES_WANTRETURN makes Enter start a new
    // line instead of pressing the default button.
    DLGTEMPLATEDATA t = Page(IDD_CASE_CODE, "单元格代码", 282, 190);
    t.items = {
        DlgLText("事件：", IDC_STATIC, 8, 10, 30, 10),
        DlgComboBox(IDC_CODE_EVENT, 40, 8, 120, 100),
        DlgLText("源代码：", IDC_STATIC, 8, 26, 60, 10),
        DlgEditText(IDC_CODE_TEXT, 8, 38, 266, 146,
                    ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL |
                        WS_DISABLED),
    };
    Templates()[t.nID] = t;
}

void AddChooserPage()
{
    DLGTEMPLATEDATA t = Page(IDD_NORMAL_COMPONENT, "选择控件", 282, 190);
    t.items = {
        DlgListBox(IDC_COMP_LIST, 8, 8, 266, 110, LBS_NOTIFY | LBS_SORT),
        DlgGroupBox("", IDC_COMP_GROUP, 8, 122, 266, 40),
        DlgLText("路径：", IDC_STATIC, 14, 136, 26, 10),
        DlgLText("", IDC_COMP_PATH, 40, 136, 230, 20),
        DlgPushButton("浏览(&B)", IDC_COMP_BROWSE, 224, 168, 50, 14),
    };
    Templates()[t.nID] = t;
}

void AddNewTableDialog()
{
    DLGTEMPLATEDATA t;
    t.nID = IDD_NEW_TABLE;
    t.cx = 170;
    t.cy = 66;
    t.lpszCaption = "创建新表单";
    t.items = {
        DlgLText("行数(&R)：", IDC_STATIC, 10, 12, 40, 10),
        DlgEditText(IDC_NEW_ROWS, 52, 10, 50, 12),
        DlgLText("列数(&C)：", IDC_STATIC, 10, 30, 40, 10),
        DlgEditText(IDC_NEW_COLUMNS, 52, 28, 50, 12),
        DlgDefPushButton("确定", IDOK, 112, 8, 50, 14),
        DlgPushButton("取消", IDCANCEL, 112, 26, 50, 14),
    };
    Templates()[t.nID] = t;
}

void AddAboutBox()
{
    DLGTEMPLATEDATA t;
    t.nID = IDD_ABOUTBOX_MXFORM;
    t.cx = 236;
    t.cy = 130;
    t.lpszCaption = "关于 MxForm 表单控件";
    // Each picture static carries the id of its picture, which lets CFormAboutDlg find both with
    // one number. The four tiles stand at 0, 59, 118 and 177 and fill the width of 236 exactly.
    // The icon also uses SS_BITMAP, since it is painted as a bitmap like the tiles.
    t.items = {
        DlgControl("", IDB_MXFORM_ABOUT1, "STATIC", SS_BITMAP | WS_VISIBLE, 0, 0, 59, 30),
        DlgControl("", IDB_MXFORM_ABOUT2, "STATIC", SS_BITMAP | WS_VISIBLE, 59, 0, 59, 30),
        DlgControl("", IDB_MXFORM_ABOUT3, "STATIC", SS_BITMAP | WS_VISIBLE, 118, 0, 59, 30),
        DlgControl("", IDB_MXFORM_ABOUT4, "STATIC", SS_BITMAP | WS_VISIBLE, 177, 0, 59, 30),
        DlgControl("", IDI_MXFORM_ABOUT, "STATIC", SS_BITMAP | WS_VISIBLE, 12, 40, 21, 20),
        DlgLText("MxForm 表单控件 2.4\n翎澈软件工作室 出品\n\n本控件受著作权法保护。未经授权，"
                 "不得复制或传播本控件的全部或部分。",
                 IDC_ABOUT_NOTICE, 44, 40, 180, 60),
        DlgDefPushButton("确定(&C)", IDOK, 174, 108, 50, 14),
    };
    Templates()[t.nID] = t;
}

// ---- the about box's pictures ----

const COLORREF kInk = RGB(24, 78, 160);

// Four tiles across the top: a ruled sheet, merged cells, a tick box and a
// coin, the things a form is made of.
void PaintTileBack(CDC& dc, int cx, int cy, COLORREF back)
{
    dc.FillSolidRect(0, 0, cx, cy, back);
    dc.FillSolidRect(0, cy - 3, cx, 3, RGB(222, 170, 40));
}

void PaintSheet(CDC& dc, int cx, int cy)
{
    PaintTileBack(dc, cx, cy, kInk);
    dc.FillSolidRect(12, 8, cx - 24, cy - 18, RGB(250, 250, 245));
    CPen pen(PS_SOLID, 1, RGB(120, 150, 200));
    CPen* old = dc.SelectObject(&pen);
    for (int y = 14; y < cy - 10; y += 6) {
        dc.MoveTo(12, y);
        dc.LineTo(cx - 12, y);
    }
    // On a tile 88 wide, whole-number division makes the step 64 / 3 = 21, so lines fall at 33, 54
    // and 75, the last one in the paper's final column. The step must be at least 1 for the loop
    // to end, which a cx of 27 or more ensures.
    for (int x = 12 + (cx - 24) / 3; x < cx - 12; x += (cx - 24) / 3) {
        dc.MoveTo(x, 8);
        dc.LineTo(x, cy - 10);
    }
    // The pen must leave the DC before its destructor deletes it at the end of the function; a GDI
    // object should not be deleted while it is selected.
    dc.SelectObject(old);
}

void PaintMerged(CDC& dc, int cx, int cy)
{
    PaintTileBack(dc, cx, cy, RGB(34, 96, 176));
    dc.FillSolidRect(12, 8, cx - 24, cy - 18, RGB(250, 250, 245));
    dc.FillSolidRect(14, 10, (cx - 28) / 2, cy - 22, RGB(255, 236, 170));
    CPen pen(PS_SOLID, 1, kInk);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(cx / 2, 8);
    dc.LineTo(cx / 2, cy - 10);
    dc.MoveTo(cx / 2, cy / 2);
    dc.LineTo(cx - 12, cy / 2);
    dc.SelectObject(old);
}

void PaintTick(CDC& dc, int cx, int cy)
{
    PaintTileBack(dc, cx, cy, RGB(44, 110, 190));
    // For 88 by 45 the side is 45 - 20 = 25 and the box starts at (31, 8); the tick then runs from
    // (34, 20) down to (42, 29) and up to (53, 11).
    const int s = std::min(cx, cy) - 20;
    const int x = (cx - s) / 2, y = (cy - 3 - s) / 2;
    dc.FillSolidRect(x, y, s, s, RGB(255, 255, 255));
    CPen pen(PS_SOLID, 3, RGB(20, 140, 60));
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(x + 3, y + s / 2);
    dc.LineTo(x + s / 2 - 1, y + s - 4);
    dc.LineTo(x + s - 3, y + 3);
    dc.SelectObject(old);
}

void PaintCoin(CDC& dc, int cx, int cy)
{
    PaintTileBack(dc, cx, cy, RGB(54, 124, 204));
    CBrush coin(RGB(222, 170, 40));
    CPen rim(PS_SOLID, 2, RGB(250, 220, 120));
    CBrush* oldBrush = dc.SelectObject(&coin);
    CPen* oldPen = dc.SelectObject(&rim);
    const int r = std::min(cx, cy - 3) / 2 - 6;
    dc.Ellipse(cx / 2 - r, (cy - 3) / 2 - r, cx / 2 + r, (cy - 3) / 2 + r);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    const int h = r / 3;
    // The hole is painted over the coin in the tile's own background, so this colour has to match
    // the one given to PaintTileBack above.
    dc.FillSolidRect(cx / 2 - h, (cy - 3) / 2 - h, 2 * h, 2 * h, RGB(54, 124, 204));
}

// The control's icon: a small form with a title bar.
void PaintIcon(CDC& dc, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, GetSysColor(COLOR_BTNFACE));
    dc.FillSolidRect(3, 3, cx - 6, cy - 6, RGB(255, 255, 255));
    dc.FillSolidRect(3, 3, cx - 6, 6, kInk);
    CPen pen(PS_SOLID, 1, kInk);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(3, 3);
    dc.LineTo(cx - 4, 3);
    dc.LineTo(cx - 4, cy - 4);
    dc.LineTo(3, cy - 4);
    dc.LineTo(3, 3);
    for (int y = 14; y < cy - 5; y += 6) {
        dc.MoveTo(6, y);
        dc.LineTo(cx - 7, y);
    }
    dc.MoveTo(cx / 2, 12);
    dc.LineTo(cx / 2, cy - 5);
    dc.SelectObject(old);
}

void AddStrings(HINSTANCE h)
{
    // The data type ids must run without a gap: CNormalEditPage reads them from IDS_DATATYPE_FIRST
    // upwards and stops at the first missing string, and the position in its list becomes the
    // type's number. Texts with %s are formats for one string argument.
    mx::RegisterStringTable(
        h, {
               {202, "图片文件(*.bmp;*.jpg)|*.bmp;*.jpg||"},
               {IDS_SPEC_SHEET, "单元格属性"},
               {IDS_KIND_FIRST + 0, "编辑框"},
               {IDS_KIND_FIRST + 1, "组合框"},
               {IDS_KIND_FIRST + 2, "按钮"},
               {IDS_KIND_FIRST + 3, "复选框"},
               {IDS_KIND_FIRST + 4, "图片框"},
               {IDS_KIND_FIRST + 5, "货币"},
               {IDS_KIND_FIRST + 6, "控件"},
               {IDS_DATATYPE_FIRST + 0, "文本"},
               {IDS_DATATYPE_FIRST + 1, "整形"},
               {IDS_DATATYPE_FIRST + 2, "浮点型"},
               {IDS_DATATYPE_FIRST + 3, "日期型"},
               {IDS_DATATYPE_FIRST + 4, "时间型"},
               {IDS_DATATYPE_FIRST + 5, "日期事件型"},
               {IDS_HALIGN_FIRST + 0, "左对齐"},
               {IDS_HALIGN_FIRST + 1, "中间对齐"},
               {IDS_HALIGN_FIRST + 2, "右对齐"},
               {IDS_VALIGN_FIRST + 0, "上对齐"},
               {IDS_VALIGN_FIRST + 1, "中间对齐"},
               {IDS_VALIGN_FIRST + 2, "下对齐"},
               {IDS_CASE_SHEET, "单元格属性"},
               {IDS_TABLE_SHEET, "表单属性"},
               {200, "常规"},
               {2, "MxForm 属性单"},
               {23105, "找不到文件 '%s'!"},
               {IDS_COMP_SERVERKEY, "CLSID\\%s\\InprocServer32"},
               {IDS_COMP_FILTER, "Activex 控件(*.ocx)|*.ocx|Activex 控件(*.dll)|*.dll||"},
               {IDS_COMP_NOTCONTROL, "%s 不是Activex 控件！"},
               {IDS_COMP_CANTLOAD, "不能装载控件！"},
           });
}

}  // namespace

HINSTANCE EnsureDesignResources()
{
    static std::once_flag once;
    static HINSTANCE module = nullptr;
    // Callers on other threads wait until the first call is done. Nothing run in here may call
    // DesignTemplate or DesignString, since both would enter the same once flag again; the two
    // outside functions work on the map passed to them instead.
    std::call_once(once, [] {
        module = MX_THIS_MODULE();
        AddStrings(module);
        AddGeneralPage();
        AddOptionPage();
        AddPrintPage();
        AddCodePage();
        AddChooserPage();
        AddNewTableDialog();
        AddAboutBox();
        AddKindPageTemplates(Templates());
        AddFormSheetTemplates(Templates());
        for (const auto& [id, t] : Templates())
            mx::ui::AddDialogTemplate(module, t);
        mx::ui::AddBitmapPainter(module, IDB_MXFORM_ABOUT1, 88, 45, PaintSheet);
        mx::ui::AddBitmapPainter(module, IDB_MXFORM_ABOUT2, 88, 45, PaintMerged);
        mx::ui::AddBitmapPainter(module, IDB_MXFORM_ABOUT3, 88, 45, PaintTick);
        mx::ui::AddBitmapPainter(module, IDB_MXFORM_ABOUT4, 88, 45, PaintCoin);
        mx::ui::AddBitmapPainter(module, IDI_MXFORM_ABOUT, 32, 32, PaintIcon);
    });
    return module;
}

// Null for an id that is not in the map. The pointer leads into the map itself, so it is not the
// caller's to free.
const DLGTEMPLATEDATA* DesignTemplate(UINT nID)
{
    EnsureDesignResources();
    auto it = Templates().find(nID);
    return it == Templates().end() ? nullptr : &it->second;
}

CString DesignString(UINT nID)
{
    EnsureDesignResources();
    CString s;
    // A text longer than 1023 bytes is cut to fit the buffer with its ending zero. A missing id
    // leaves s empty, which a caller can use as an end mark.
    char buf[1024] = {};
    if (LoadString(MX_THIS_MODULE(), nID, buf, sizeof buf) > 0)
        s = buf;
    return s;
}

}  // namespace mxform
