// The report program's texts, menus, tool bar, dialog templates and
// pictures (all drawn in code), registered for the program's module.
#include <vector>

#include "DC.h"
#include "Menu.h"
#include "MxCommCtrl.h"
#include "MxResource.h"
#include "ReportApp.h"
#include "ReportOutput.h"
#include "ReportResource.h"
#include "SmallDlgs.h"
#include "UiResource.h"

namespace {

// The tool bar in order (0 a separator), with the mark each picture draws.
const struct
{
    // A 0 marks a separator and has no mark or colour; AddToolBar tests it before using them.
    UINT id;
    const char* mark;  // a short text or glyph drawn on the button
    COLORREF colour;
} kBar[] = {
    {ID_FILE_NEW, "新", RGB(0, 0, 128)},
    {ID_FILE_OPEN, "开", RGB(128, 96, 0)},
    {ID_REPORT_OUTPUT, "出", RGB(0, 128, 0)},
    {ID_FILE_SAVE, "存", RGB(0, 0, 160)},
    {0, nullptr, 0},
    {ID_FILE_PRINT_PREVIEW, "览", RGB(64, 64, 64)},
    {ID_FILE_PRINT, "印", RGB(64, 64, 64)},
    {0, nullptr, 0},
    {ID_EDIT_CUT, "剪", RGB(128, 0, 0)},
    {ID_EDIT_COPY, "复", RGB(0, 0, 128)},
    {ID_EDIT_PASTE, "贴", RGB(0, 96, 96)},
    {ID_FIND, "查", RGB(64, 0, 128)},
    {0, nullptr, 0},
    {ID_ROW_HEIGHT, "↕", RGB(0, 0, 0)},
    {ID_COL_WIDTH, "↔", RGB(0, 0, 0)},
    {0, nullptr, 0},
    {ID_ALIGN_LEFT, "≡L", RGB(0, 0, 0)},
    {ID_ALIGN_CENTER, "≡C", RGB(0, 0, 0)},
    {ID_ALIGN_RIGHT, "≡R", RGB(0, 0, 0)},
    {ID_MERGE_CELLS, "并", RGB(0, 0, 128)},
    {ID_VALIGN_TOP, "↑", RGB(0, 0, 0)},
    {ID_VALIGN_CENTER, "·", RGB(0, 0, 0)},
    {ID_VALIGN_BOTTOM, "↓", RGB(0, 0, 0)},
    {ID_COLUMN_ALIGN, "齐", RGB(0, 0, 0)},
    {0, nullptr, 0},
    {ID_FORMAT_GENERAL, "0", RGB(0, 0, 0)},
    {ID_FORMAT_CURRENCY, "￥", RGB(0, 96, 0)},
    {ID_FORMAT_PERCENT, "%", RGB(0, 0, 0)},
    {ID_FORMAT_FRACTION, "½", RGB(0, 0, 0)},
    {0, nullptr, 0},
    {ID_BOLD, "B", RGB(0, 0, 0)},
    {ID_ITALIC, "I", RGB(0, 0, 0)},
    {ID_UNDERLINE, "U", RGB(0, 0, 0)},
    {0, nullptr, 0},
    {ID_CELL_FORMULA, "fx", RGB(0, 0, 128)},
    {0, nullptr, 0},
    {ID_DATA_STATE, "数据", RGB(160, 0, 0)},
    {ID_FORMAT_STATE, "格式", RGB(0, 0, 160)},
};

// Size of one button picture in pixels. The strip width, the cell of each mark and the tool bar
// data all build on these two values.
constexpr int kPicW = 16, kPicH = 15;

// Builds the button list and the picture strip from the same table, so the two cannot get out of
// step. Separators go into the list but take no picture: ID_FILE_PRINT_PREVIEW is the sixth entry
// of kBar yet has picture 4, drawn from x = 64 to 80.
void AddToolBar()
{
    TOOLBARDATA bar{IDR_MAINFRAME, kPicW, kPicH, {}};
    std::vector<std::pair<const char*, COLORREF>> marks;
    for (const auto& b : kBar) {
        bar.items.push_back(b.id);
        if (b.id)
            marks.emplace_back(b.mark, b.colour);
    }
    mx::ui::AddToolBarTemplate(nullptr, bar);
    // Buttons without the separators: the table's 30 buttons make a strip 480 pixels wide.
    const int n = static_cast<int>(marks.size());
    // The painter holds its own copy of marks, because the local vector is gone once AddToolBar
    // returns. The text pointers in it stay good, as they point to string literals.
    mx::ui::AddBitmapPainter(nullptr, IDR_MAINFRAME, kPicW * n, kPicH, [marks](CDC& dc, int w, int h) {
        dc.FillSolidRect(0, 0, w, h, RGB(192, 192, 192));
        CFont font;
        // The height is in tenths of a point, so 80 is 8 points, small enough for marks of two
        // characters in a narrow cell.
        font.CreatePointFont(80, "宋体");
        CFont* old = dc.SelectObject(&font);
        // The text must not paint a background of its own over the grey laid down above.
        dc.SetBkMode(TRANSPARENT);
        for (size_t i = 0; i < marks.size(); ++i) {
            const CRect r(static_cast<int>(i) * kPicW, 0, static_cast<int>(i + 1) * kPicW, kPicH);
            dc.SetTextColor(marks[i].second);
            dc.DrawText(marks[i].first, const_cast<CRect*>(&r), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        // The old font goes back before font is destroyed at the end of the painter; a font still
        // selected into a device context must not be deleted.
        dc.SelectObject(old);
    });
}

// The three helpers fill the same four members: text, command, flags, children. Cmd makes an entry
// with a command and no children.
MENUITEMDATA Cmd(const char* text, UINT id) { return {text, id, 0, {}}; }
// A separator has neither text nor command; the flag alone makes it one.
MENUITEMDATA Sep() { return {nullptr, 0, MF_SEPARATOR, {}}; }
// A popup has children in place of a command, so its number is 0.
MENUITEMDATA Pop(const char* text, std::vector<MENUITEMDATA> items) { return {text, 0, MF_POPUP, std::move(items)}; }

// Registers three menus: a short one for the main frame, the full one for the report type, and the
// shortcut menu. In the texts "&" marks the access key, and what follows the tab is display only;
// it does not bind a key.
void AddMenus()
{
    // Built once and used in both menu bars. The braces copy it, so the first use leaves it whole
    // for the second.
    MENUITEMDATA help =
        Pop("帮助(&H)", {Cmd("主题(&T)", ID_HELP_TOPICS), Cmd("日积月累(&D)", ID_TIP_OF_DAY), Sep(), Cmd("关于(&A)...", ID_APP_ABOUT)});
    // The short bar has entries to make, open or reopen a report, set up the printer and leave;
    // commands that work on an open report are left to the report menu. ID_FILE_MRU_FILE1 holds
    // the place of the recent file list.
    mx::ui::AddMenuTemplate(nullptr, MENUTEMPLATEDATA{IDR_MAINFRAME,
                                                      {Pop("文件(&F)", {Cmd("新建(&N)\tCtrl+N", ID_FILE_NEW),
                                                                        Cmd("打开(&O)...\tCtrl+O", ID_FILE_OPEN), Sep(),
                                                                        Cmd("打印设置(&R)...", ID_FILE_PRINT_SETUP), Sep(),
                                                                        Cmd("最近文件", ID_FILE_MRU_FILE1), Sep(),
                                                                        Cmd("退出(&X)", ID_APP_EXIT)}),
                                                       help}});
    // Much of this menu shares its command numbers with the tool bar, so one handler serves both.
    // An entry with a new number does nothing until a handler for that number exists.
    mx::ui::AddMenuTemplate(
        nullptr,
        MENUTEMPLATEDATA{
            IDR_REPORTTYPE,
            {Pop("文件(&F)", {Cmd("新建(&N)\tCtrl+N", ID_FILE_NEW), Cmd("打开(&O)...\tCtrl+O", ID_FILE_OPEN),
                              Cmd("关闭(&C)", ID_FILE_CLOSE), Cmd("保存(&S)\tCtrl+S", ID_FILE_SAVE),
                              Cmd("另存为(&A)...", ID_FILE_SAVE_AS), Cmd("另存为模版(&T)...", ID_SAVE_TEMPLATE), Sep(),
                              Cmd("页面设置(&U)...", ID_FILE_PAGE_SETUP), Cmd("打印(&P)...\tCtrl+P", ID_FILE_PRINT),
                              Cmd("打印预览(&V)", ID_FILE_PRINT_PREVIEW), Sep(), Cmd("最近文件", ID_FILE_MRU_FILE1), Sep(),
                              Cmd("退出(&X)", ID_APP_EXIT)}),
             Pop("编辑(&E)",
                 {Cmd("剪切(&T)\tCtrl+X", ID_EDIT_CUT), Cmd("复制(&C)\tCtrl+C", ID_EDIT_COPY),
                  Cmd("粘贴(&P)\tCtrl+V", ID_EDIT_PASTE), Cmd("清除(&L)", ID_EDIT_CLEAR), Sep(),
                  Pop("插入(&I)", {Cmd("行(&R)...", ID_INSERT_ROWS), Cmd("列(&C)...", ID_INSERT_COLS),
                                   Cmd("表页(&S)", ID_INSERT_SHEET)}),
                  Pop("追加(&A)", {Cmd("行(&R)...", ID_APPEND_ROWS), Cmd("列(&C)...", ID_APPEND_COLS),
                                   Cmd("表页(&S)", ID_APPEND_SHEET)}),
                  Pop("删除(&D)", {Cmd("行(&R)", ID_DELETE_ROWS), Cmd("列(&C)", ID_DELETE_COLS),
                                   Cmd("表页(&S)", ID_DELETE_SHEET)}),
                  Sep(), Cmd("定位(&G)...", ID_GOTO), Cmd("查找(&F)...", ID_FIND), Cmd("替换(&E)...", ID_REPLACE),
                  Pop("区域填充(&Z)", {Cmd("向下(&D)", ID_FILL_DOWN), Cmd("向右(&R)", ID_FILL_RIGHT),
                                       Cmd("向上(&U)", ID_FILL_UP), Cmd("向左(&L)", ID_FILL_LEFT)})}),
             Pop("格式(&O)",
                 {Cmd("对齐方式(&A)...", ID_ALIGNMENT_DLG), Cmd("边框(&B)...", ID_BORDER_DLG), Cmd("字体(&F)...", ID_FONT_DLG),
                  Cmd("图案(&P)...", ID_PATTERN_DLG), Cmd("数据格式(&N)...", ID_NUMBER_DLG),
                  Cmd("审核条件(&V)...", ID_VALIDATION_DLG), Sep(), Cmd("表页属性(&S)...", ID_SHEET_FORMAT),
                  Cmd("表页保护(&K)", ID_SHEET_PROTECT), Sep(), Cmd("表尺寸(&Z)...", ID_TABLE_SIZE),
                  Cmd("行高(&H)...", ID_ROW_HEIGHT), Cmd("列宽(&W)...", ID_COL_WIDTH), Cmd("组合单元(&M)", ID_MERGE_CELLS),
                  Cmd("取消单元组合(&U)", ID_UNMERGE_CELLS), Cmd("套用格式(&T)...", ID_TABLE_STYLE)}),
             Pop("数据(&D)", {Cmd("报表模板(&M)...", ID_REPORT_TEMPLATE), Cmd("单元公式(&F)...\t=", ID_CELL_FORMULA),
                              Cmd("公式列表(&L)...", ID_FORMULA_LIST), Cmd("整表重算(&R)", ID_RECALC), Sep(),
                              Cmd("编制单位(&U)", ID_PREPARING_UNIT), Cmd("编制日期(&D)", ID_PREPARING_DATE), Sep(),
                              Cmd("切换到数据状态", ID_DATA_STATE), Cmd("切换到格式状态", ID_FORMAT_STATE)}),
             Pop("接口(&J)", {Cmd("设置(&S)...", ID_INTERFACE_SET), Cmd("保存(&V)...", ID_INTERFACE_SAVE)}),
             help}});
    // A shortcut menu is shown from a popup, not from a bar, so the commands sit inside one popup
    // whose own text stays empty. The sheet entry uses ID_SHEET_FORMAT_CTX, a different number
    // from the ID_SHEET_FORMAT of the menu bar, so it needs its own handler.
    mx::ui::AddMenuTemplate(nullptr, MENUTEMPLATEDATA{IDR_CONTEXT,
                                                      {Pop("", {Cmd("剪切(&T)", ID_EDIT_CUT), Cmd("复制(&C)", ID_EDIT_COPY),
                                                                Cmd("粘贴(&P)", ID_EDIT_PASTE), Cmd("清除(&L)", ID_EDIT_CLEAR),
                                                                Sep(), Cmd("单元属性(&E)...", ID_CELL_PROPERTIES),
                                                                Cmd("表页属性(&S)...", ID_SHEET_FORMAT_CTX), Sep(),
                                                                Cmd("单元公式(&F)...", ID_CELL_FORMULA)})}});
}

// Registers the texts under the instance handle of the program, while the other Add functions pass
// nullptr for the module.
void AddStrings()
{
    // For a command, the part before the line feed is the status bar prompt and the part after it
    // the tool tip. The IDR_REPORTTYPE text is the seven-part document string, read by position,
    // so its empty parts must stay: no window title, "Report" as the base of new titles, no name
    // for the new-file list, then filter text, extension, and the type's registered identifier and
    // name.
    mx::RegisterStringTable(
        AfxGetInstanceHandle(),
        {{IDR_MAINFRAME, "翎澈报表系统"},
         {IDR_REPORTTYPE, "\nReport\n\n翎澈报表文件(*.vts)\n.vts\nReport.Document\nReport Document"},
         {AFX_IDS_APP_TITLE, "翎澈报表系统"},
         {AFX_IDS_IDLEMESSAGE, "欢迎使用翎澈报表系统"},
         {IDS_TIP_NOFILE, "文件不存在"},
         {IDS_TIP_READERROR, "读文件错误"},
         {ID_FILE_NEW, "新建一张报表\n新建"},
         {ID_FILE_OPEN, "打开一张报表\n打开"},
         {ID_FILE_CLOSE, "关闭当前报表\n关闭"},
         {ID_FILE_SAVE, "保存当前报表\n保存"},
         {ID_FILE_SAVE_AS, "以新的文件名保存当前报表\n另存为"},
         {ID_FILE_PRINT, "打印当前报表\n打印"},
         {ID_FILE_PRINT_PREVIEW, "预览打印的页面\n打印预览"},
         {ID_EDIT_CUT, "剪切所选单元并放到剪贴板上\n剪切"},
         {ID_EDIT_COPY, "复制所选单元并放到剪贴板上\n复制"},
         {ID_EDIT_PASTE, "粘贴剪贴板上的内容\n粘贴"},
         {ID_FIND, "查找指定的内容\n查找"},
         {ID_ROW_HEIGHT, "设置所选行的行高\n行高"},
         {ID_COL_WIDTH, "设置所选列的列宽\n列宽"},
         {ID_ALIGN_LEFT, "所选单元居左\n居左"},
         {ID_ALIGN_CENTER, "所选单元水平居中\n水平居中"},
         {ID_ALIGN_RIGHT, "所选单元居右\n居右"},
         {ID_MERGE_CELLS, "组合所选单元\n组合单元格"},
         {ID_VALIGN_TOP, "所选单元垂直居上\n垂直居上"},
         {ID_VALIGN_CENTER, "所选单元垂直居中\n垂直居中"},
         {ID_VALIGN_BOTTOM, "所选单元垂直居下\n垂直居下"},
         {ID_COLUMN_ALIGN, "按当前单元对齐一列的文字\n列对齐"},
         {ID_FORMAT_GENERAL, "常规数字格式\n常规"},
         {ID_FORMAT_CURRENCY, "货币格式\n货币"},
         {ID_FORMAT_PERCENT, "百分数格式\n百分数"},
         {ID_FORMAT_FRACTION, "分数格式\n分数"},
         {ID_BOLD, "粗体\n粗体"},
         {ID_ITALIC, "斜体\n斜体"},
         {ID_UNDERLINE, "下划线\n下划线"},
         {ID_CELL_FORMULA, "编辑当前单元的公式\n公式"},
         {ID_REPORT_OUTPUT, "把报表输出为 Excel、文本或网页文件\n报表输出"},
         {ID_DATA_STATE, "切换到数据状态\n数据"},
         {ID_FORMAT_STATE, "切换到格式状态\n格式"}});
}

// Gives the common start of a dialog. DS_CENTER is added to the default style instead of replacing
// it, and cx and cy are dialog units, not pixels, so the size follows the dialog font.
DLGTEMPLATEDATA Frame(UINT id, const char* caption, short cx, short cy)
{
    DLGTEMPLATEDATA d;
    d.nID = id;
    d.dwStyle |= DS_CENTER;
    d.cx = cx, d.cy = cy;
    d.lpszCaption = caption;
    return d;
}

// Lays out the dialogs with control numbers that the dialog classes use as bare numbers, so a
// number changed here must change there too. Numbers need to be unique within one dialog, not
// between them: 1019 is the industry box in one and the previous group button in another.
void AddDialogs()
{
    // Fixed texts share IDC_STATIC, since no code has to address them.
    DLGTEMPLATEDATA about = Frame(IDD_ABOUTBOX, "关于翎澈财务软件", 220, 80);
    about.items = {DlgLText("翎澈报表系统", IDC_STATIC, 12, 12, 196, 10),
                   DlgLText("编制资产负债表、利润表等财务报表，数据取自帐套。", IDC_STATIC, 12, 28, 196, 20),
                   DlgDefPushButton("关闭", IDOK, 158, 58, 50, 14, WS_TABSTOP)};
    mx::ui::AddDialogTemplate(nullptr, about);

    // The white area reaches from 8 to 222 across and from 8 to 108 down; text 1004 lies inside it
    // and starts at x = 50, which leaves room on the left for a picture. The text is empty in the
    // template.
    DLGTEMPLATEDATA tip = Frame(IDD_TIP, "日积月累", 230, 140);
    tip.items = {DlgControl("", 1000, "STATIC", SS_WHITERECT, 8, 8, 214, 100, 0),
                 DlgLText("", 1004, 50, 30, 166, 72),
                 DlgCheckBox("启动时显示（&S）", 1001, 8, 118, 90, 10, WS_TABSTOP),
                 DlgPushButton("下一页（&N）", 1002, 112, 116, 52, 14, WS_TABSTOP),
                 DlgDefPushButton("关闭（&C）", IDOK, 170, 116, 52, 14, WS_TABSTOP)};
    mx::ui::AddDialogTemplate(nullptr, tip);

    // Each spin control starts at x = 94, the right edge of its edit box (44 + 50). The style has
    // no UDS_AUTOBUDDY, so the dialog code has to join the two; UDS_SETBUDDYINT then writes the
    // number into the box. ES_NUMBER keeps other characters from being typed.
    DLGTEMPLATEDATA size = Frame(IDD_TABLESIZE, "表尺寸", 150, 80);
    size.items = {DlgLText("行数:", IDC_STATIC, 10, 12, 30, 10),
                  DlgEditText(1000, 44, 10, 50, 13, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP),
                  DlgControl("", 1057, UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | WS_VISIBLE, 94, 10, 10, 13, 0),
                  DlgLText("列数:", IDC_STATIC, 10, 32, 30, 10),
                  DlgEditText(1004, 44, 30, 50, 13, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP),
                  DlgControl("", 1056, UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | WS_VISIBLE, 94, 30, 10, 13, 0),
                  DlgDefPushButton("确认", IDOK, 20, 56, 50, 14, WS_TABSTOP),
                  DlgPushButton("取消", IDCANCEL, 80, 56, 50, 14, WS_TABSTOP)};
    mx::ui::AddDialogTemplate(nullptr, size);

    // Caption and label 1069 are empty here, so the dialog code must set both, or the user sees a
    // number box without a question. The spin control needs its buddy set, as in the table size
    // dialog.
    DLGTEMPLATEDATA count = Frame(IDD_INSERTCOUNT, "", 150, 64);
    count.items = {DlgLText("", 1069, 10, 12, 50, 10),
                   DlgEditText(1000, 64, 10, 50, 13, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP),
                   DlgControl("", 1057, UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | WS_VISIBLE, 114, 10, 10, 13, 0),
                   DlgDefPushButton("确定", IDOK, 20, 40, 50, 14, WS_TABSTOP),
                   DlgPushButton("取消", IDCANCEL, 80, 40, 50, 14, WS_TABSTOP)};
    mx::ui::AddDialogTemplate(nullptr, count);

    // LBS_NOTIFY makes the list report a change of selection to the dialog, which a preview that
    // follows the list depends on. Control 1052 shows a bitmap, for which AddPictures registers
    // the style pictures.
    DLGTEMPLATEDATA style = Frame(IDD_TABLESTYLE, "套用格式", 260, 130);
    style.items = {DlgLText("格式：", IDC_STATIC, 8, 6, 40, 10),
                   DlgListBox(1002, 8, 18, 100, 86, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                   DlgLText("预览：", IDC_STATIC, 116, 6, 40, 10),
                   DlgControl("", 1052, "STATIC", SS_BITMAP | SS_SUNKEN | WS_BORDER | WS_VISIBLE, 116, 18, 136, 86, 0),
                   DlgDefPushButton("确认", IDOK, 142, 110, 50, 14, WS_TABSTOP),
                   DlgPushButton("取消", IDCANCEL, 200, 110, 50, 14, WS_TABSTOP)};
    mx::ui::AddDialogTemplate(nullptr, style);

    // The numbers are those CTemplateDlg exchanges and handles. Both boxes are pure drop-down
    // lists without CBS_SORT: the dialog sorts the names itself and uses the position as an index,
    // which a sorting box would upset. The height of 100 includes the opened list.
    DLGTEMPLATEDATA tmpl = Frame(IDD_TEMPLATE, "报表模板", 230, 110);
    tmpl.items = {DlgLText("您所在的行业", IDC_STATIC, 10, 10, 60, 10),
                  DlgComboBox(1019, 74, 8, 146, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                  DlgLText("财务报表名", IDC_STATIC, 10, 30, 60, 10),
                  DlgComboBox(1012, 74, 28, 146, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                  DlgCheckBox("新建时显示该对话框", 1051, 10, 52, 120, 10, WS_TABSTOP),
                  DlgDefPushButton("确定", IDOK, 10, 86, 60, 14, WS_TABSTOP),
                  DlgPushButton("使用空白页", 1054, 84, 86, 60, 14, WS_TABSTOP),
                  DlgPushButton("取消", IDCANCEL, 158, 86, 60, 14, WS_TABSTOP)};
    mx::ui::AddDialogTemplate(nullptr, tmpl);

    // The statement box 1013 also has no CBS_SORT, because its position selects the entry in
    // kStatements. The caption of group box 1099 is replaced as soon as the dialog is set up.
    DLGTEMPLATEDATA iface = Frame(IDD_INTERFACE, "接口设置", 300, 260);
    iface.items = {DlgLText("保存路径", IDC_STATIC, 8, 10, 40, 10), DlgEditText(1011, 50, 8, 214, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                   DlgPushButton("VIEW", 1012, 268, 8, 24, 14, WS_TABSTOP), DlgLText("数据报表", IDC_STATIC, 8, 30, 40, 10),
                   DlgComboBox(1013, 50, 28, 150, 160, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                   DlgGroupBox("第1组设置", 1099, 8, 48, 284, 182)};
    // All pairs are created on the same spot; CInterfaceSetDlg::OnSelChange hides or stacks them.
    // A row takes about 14 units (12 plus a fifth), so the longest list, four common and six
    // further fields, ends near 204, above the lower edge of the group box at 230. A much longer
    // list would run over that edge.
    for (const auto& f : CInterfaceSetDlg::Fields()) {
        iface.items.push_back(DlgLText(f.pszLabel, static_cast<int>(f.nLabel), 16, 62, 70, 10));
        iface.items.push_back(DlgEditText(static_cast<int>(f.nEdit), 90, 60, 190, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    }
    iface.items.push_back(DlgPushButton("上一组", 1019, 8, 238, 50, 14, WS_TABSTOP));
    iface.items.push_back(DlgPushButton("下一组", 1020, 64, 238, 50, 14, WS_TABSTOP));
    iface.items.push_back(DlgDefPushButton("确定", IDOK, 186, 238, 50, 14, WS_TABSTOP));
    iface.items.push_back(DlgPushButton("取消", IDCANCEL, 242, 238, 50, 14, WS_TABSTOP));
    mx::ui::AddDialogTemplate(nullptr, iface);
}

// The style previews: a small table in the style's look.
void AddPictures()
{
    for (int s = 0; s < CTableStyleDlg::kStyles; ++s)
        mx::ui::AddBitmapPainter(nullptr, CTableStyleDlg::StylePicture(s), 200, 128, [s](CDC& dc, int w, int h) {
            dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
            // Styles 1, 3 and 5 get a grey first row and a yellow first column. The row is tested
            // first, so the corner cell is grey.
            const bool colour = s == 1 || s == 3 || s == 5;
            // A margin of 10 on each side, then integer division: 200 by 128 gives cells of 45 by
            // 21 and a table of 180 by 105. The three pixels left over in height stay white at the
            // bottom.
            const int rows = 5, cols = 4, cw = (w - 20) / cols, rh = (h - 20) / rows;
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c) {
                    const CRect cell(10 + c * cw, 10 + r * rh, 10 + (c + 1) * cw, 10 + (r + 1) * rh);
                    if (colour && r == 0)
                        dc.FillSolidRect(cell, RGB(192, 192, 192));
                    else if (colour && c == 0)
                        dc.FillSolidRect(cell, RGB(255, 255, 0));
                    // Cell lines are left out for the coloured styles and for 6 and 10. The stock
                    // brush belongs to the system, so nothing has to delete it.
                    if (s != 6 && s != 1 && s != 3 && s != 5 && s != 10)
                        dc.FrameRect(cell, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))));
                }
            // Both edge colours are black, so this is a plain outline. Taken with the test above,
            // 6 has an outline without cell lines, 7 has cell lines without the extra outline, and
            // 10 has neither.
            if (s != 7 && s != 10)
                dc.Draw3dRect(10, 10, cw * cols, rh * rows, RGB(0, 0, 0), RGB(0, 0, 0));
        });
    // The tip picture is a yellow block over a smaller grey one, both centred on x = 20 (12 + 8
    // and 15 + 5), with one white row between them at y = 26.
    mx::ui::AddBitmapPainter(nullptr, IDB_TIP, 40, 40, [](CDC& dc, int w, int h) {
        dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
        dc.FillSolidRect(12, 6, 16, 20, RGB(255, 220, 0));
        dc.FillSolidRect(15, 27, 10, 6, RGB(128, 128, 128));
    });
}

}  // namespace

// Has to run before the first menu, tool bar, dialog or text of the program is loaded, as those
// are looked up by the numbers registered here.
void RegisterReportResources()
{
    // The initialiser of a static local runs once, on the first call, so calling again registers
    // nothing twice. The value itself is not needed.
    static const bool done = [] {
        AddStrings();
        AddToolBar();
        AddMenus();
        AddDialogs();
        AddPictures();
        return true;
    }();
    (void)done;
}
