// Templates of the form property sheet's pages, the control's property page
// and the split dialog.
#include "DesignResourcesInt.h"
#include "FormDesignRes.h"
#include "MxCommCtrl.h"

namespace mxform {

namespace {

// Builds the templates of the form property sheet's pages, of the control's own property page and
// of the split dialog, and puts them in the map it is given. FormPage supplies the style and
// starting size that the pages share, each template gets its control list, and one loop at the end
// stores them all. EnsureDesignResources runs this before it registers the map.
DLGTEMPLATEDATA FormPage(UINT nID, LPCSTR lpszCaption)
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

void AddFormSheetTemplates(std::map<UINT, DLGTEMPLATEDATA>& templates)
{
    DLGTEMPLATEDATA variable = FormPage(IDD_TABLE_VARIABLE, "单元格变量");
    // Several entries can be selected at once, so the selection has to be read as a list of
    // positions, not as one. The add and delete buttons start disabled and have to be enabled by
    // code.
    variable.items = {
        DlgListBox(IDC_VAR_LIST, 8, 8, 130, 110, LBS_NOTIFY | LBS_SORT | LBS_EXTENDEDSEL | WS_VSCROLL),
        DlgLText("名称(&N)：", IDC_STATIC, 146, 10, 40, 10),
        DlgEditText(IDC_VAR_NAME, 186, 8, 88, 12),
        DlgLText("值(&V)：", IDC_STATIC, 146, 28, 40, 10),
        DlgEditText(IDC_VAR_VALUE, 186, 26, 88, 12),
        DlgPushButton("添加(&A)", IDC_VAR_ADD, 146, 46, 60, 14, WS_DISABLED),
        DlgPushButton("删除(&R)", IDC_VAR_DELETE, 214, 46, 60, 14, WS_DISABLED),
        DlgGroupBox("背景图", IDC_STATIC, 8, 124, 266, 60),
        DlgEditText(IDC_VAR_FILE, 14, 138, 200, 12),
        DlgPushButton("浏览(&B)", IDC_VAR_BROWSE, 218, 137, 50, 14),
        DlgCheckBox("平铺(&T)", IDC_VAR_TILE, 14, 158, 80, 10),
        DlgCheckBox("填充整个客户区(&F)", IDC_VAR_FILL, 100, 158, 100, 10, WS_DISABLED),
    };
    // The fill box exists but is not shown.
    for (DLGITEMDATA& item : variable.items)
        if (item.nID == IDC_VAR_FILL)
            item.dwStyle &= ~WS_VISIBLE;
    DLGTEMPLATEDATA code = FormPage(IDD_TABLE_CODE, "表单代码");
    code.items = {
        DlgGroupBox("事件(&E)", IDC_STATIC, 8, 4, 150, 30),
        DlgComboBox(IDC_TCODE_EVENT, 14, 16, 138, 100),
        DlgCheckBox("允许执行(&A)", IDC_TCODE_EXECUTE, 170, 18, 90, 10),
        DlgGroupBox("代码(&C)", IDC_STATIC, 8, 38, 266, 148),
        DlgEditText(IDC_TCODE_TEXT, 14, 50, 254, 130,
                    ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL),
    };
    DLGTEMPLATEDATA print = FormPage(IDD_TABLE_PRINT, "选项");
    // Each scale is entered as two whole numbers around a slash, so 3 and 4 stand for 3/4.
    // ES_NUMBER keeps a sign or a point from being typed in them, while the two offset edits
    // accept both.
    print.items = {
        DlgPushButton("背景色(&B)", IDC_TPRN_BACK, 8, 8, 60, 14),
        DlgLText("", IDC_TPRN_SWATCH, 74, 9, 50, 12, WS_BORDER),
        DlgLText("X 轴方向偏移(&F)：", IDC_STATIC, 8, 34, 80, 10),
        DlgEditText(IDC_TPRN_OFFX, 90, 32, 50, 12),
        DlgLText("Y 轴方向偏移(&S)：", IDC_STATIC, 8, 52, 80, 10),
        DlgEditText(IDC_TPRN_OFFY, 90, 50, 50, 12),
        DlgLText("X 轴方向比例(&C)：", IDC_STATIC, 8, 70, 80, 10),
        DlgEditText(IDC_TPRN_XNUM, 90, 68, 40, 12, ES_NUMBER),
        DlgLText("/", IDC_STATIC, 134, 70, 6, 10),
        DlgEditText(IDC_TPRN_XDEN, 142, 68, 40, 12, ES_NUMBER),
        DlgLText("Y 轴方向比例(&A)：", IDC_STATIC, 8, 88, 80, 10),
        DlgEditText(IDC_TPRN_YNUM, 90, 86, 40, 12, ES_NUMBER),
        DlgLText("/", IDC_STATIC, 134, 88, 6, 10),
        DlgEditText(IDC_TPRN_YDEN, 142, 86, 40, 12, ES_NUMBER),
        DlgGroupBox("表单状态：", IDC_STATIC, 190, 30, 84, 70),
        DlgCheckBox("只读(&R)", IDC_TPRN_READONLY, 196, 44, 70, 10),
        DlgCheckBox("运行(&G)", IDC_TPRN_RUN, 196, 60, 70, 10),
        DlgCheckBox("没有焦点(&N)", IDC_TPRN_NOFOCUS, 196, 76, 70, 10),
    };
    // The three state boxes reuse the ids of the options page, so renumbering them for one page
    // touches the other too.
    DLGTEMPLATEDATA page = FormPage(IDD_TABLE_PAGE, "常规");
    page.cx = 250;
    page.cy = 110;
    page.items = {
        DlgCheckBox("运行(&G)", IDC_TPRN_RUN, 10, 10, 80, 10),
        DlgCheckBox("只读(&R)", IDC_TPRN_READONLY, 10, 26, 80, 10),
        DlgCheckBox("没有焦点(&N)", IDC_TPRN_NOFOCUS, 10, 42, 80, 10),
        DlgLText("文件：", IDC_STATIC, 10, 64, 30, 10),
        DlgEditText(IDC_TPAGE_FILE, 40, 62, 150, 12),
        DlgPushButton("装载", IDC_TPAGE_LOAD, 196, 61, 44, 14),
    };
    // A dialog of its own and not a page, so it skips FormPage and keeps the structure's default
    // style. The row and column ids are those of the new-form dialog. The range text is just a
    // label: the template itself enforces no limit.
    DLGTEMPLATEDATA split;
    split.nID = IDD_SPLIT_CELL;
    split.cx = 170;
    split.cy = 66;
    split.lpszCaption = "切分单元格";
    split.items = {
        DlgLText("列数(&C)：", IDC_STATIC, 10, 12, 40, 10),
        DlgEditText(IDC_NEW_COLUMNS, 52, 10, 30, 12, ES_NUMBER),
        DlgControl("", IDC_SPLIT_SPIN_COLUMNS, UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ARROWKEYS | WS_VISIBLE, 82, 10, 10, 12),
        DlgLText("行数(&R)", IDC_STATIC, 10, 30, 40, 10),
        DlgEditText(IDC_NEW_ROWS, 52, 28, 30, 12, ES_NUMBER),
        DlgControl("", IDC_SPLIT_SPIN_ROWS, UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ARROWKEYS | WS_VISIBLE, 82, 28, 10, 12),
        DlgLText("(1-5)", IDC_STATIC, 96, 20, 20, 10),
        DlgDefPushButton("确定", IDOK, 118, 8, 46, 14),
        DlgPushButton("取消", IDCANCEL, 118, 26, 46, 14),
    };
    // Stores a copy of each local template under its id; one left out of this list would be built
    // and then lost.
    for (DLGTEMPLATEDATA* t : {&variable, &code, &print, &page, &split})
        templates[t->nID] = *t;
}

}  // namespace mxform
