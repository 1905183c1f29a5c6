// The templates of the report dialogs, registered for the program that links
// this library when it loads.
#include "ArgFunctionDlgs.h"
#include "CalendarControl.h"
#include "FormulaDlgs.h"
#include "LedgerFunctionDlgs.h"
#include "MxGrid.h"
#include "MxLibrary.h"
#include "ReferDlgs.h"
#include "ReportDialogsInt.h"
#include "UiResource.h"

namespace reportdlg {

namespace {

constexpr DWORD kTreeStyle =
    TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kReadOnly = ES_READONLY | ES_AUTOHSCROLL;

// Sizes are in dialog units, as are the control positions. DS_CENTER is added to the default style
// of DLGTEMPLATEDATA, not put in its place, and the caller fills in the items.
DLGTEMPLATEDATA Frame(UINT id, const char* caption, short cx, short cy)
{
    DLGTEMPLATEDATA d;
    d.nID = id;
    d.dwStyle |= DS_CENTER;
    d.cx = cx, d.cy = cy;
    d.lpszCaption = caption;
    return d;
}

void Add(const DLGTEMPLATEDATA& d) { mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d); }

void AddFormulaDialogs()
{
    // Control numbers are unique only within one dialog: 1028 is a condition button here, but 上一步
    // in the wizard and the argument dialogs.
    DLGTEMPLATEDATA f = Frame(CFormulaDlg::IDD, "定义公式", 300, 84);
    f.items = {
        DlgEditText(1004, 8, 10, 40, 13, ES_CENTER | ES_READONLY | WS_DISABLED),
        DlgCText("=", IDC_STATIC, 50, 12, 10, 10),
        DlgEditText(1000, 62, 10, 230, 13, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgPushButton("函数向导...", 1030, 8, 60, 60, 14, WS_TABSTOP),
        DlgPushButton("筛选条件...", 1028, 8, 40, 60, 14, 0),
        DlgPushButton("关联条件...", 1029, 72, 40, 60, 14, 0),
        DlgDefPushButton("确认", IDOK, 182, 60, 50, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 242, 60, 50, 14, WS_TABSTOP),
    };
    // The two condition buttons are in the template but hidden.
    f.items[4].dwStyle &= ~WS_VISIBLE;
    // The indices count from 0 in the list above, where 3 is the wizard button. An item inserted
    // before them would shift the hiding to the wrong controls.
    f.items[5].dwStyle &= ~WS_VISIBLE;
    Add(f);

    DLGTEMPLATEDATA w = Frame(CFunctionWizardDlg::IDD, "函数向导", 300, 170);
    // Label 1050 starts empty and receives the description of the selected function. Button 1029
    // is looked up by number to change its caption, so the text given here is only the initial
    // one.
    w.items = {
        DlgLText("请选择函数分类和函数名，然后按“下一步”。", IDC_STATIC, 8, 6, 280, 10),
        DlgLText("函数分类(C):", IDC_STATIC, 8, 20, 90, 10),
        DlgListBox(1002, 8, 32, 110, 90, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
        DlgLText("函数名(N):", IDC_STATIC, 126, 20, 90, 10),
        DlgListBox(1003, 126, 32, 166, 90, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
        DlgLText("", 1050, 8, 128, 284, 10),
        DlgPushButton("上一步", 1028, 118, 148, 54, 14, WS_TABSTOP),
        DlgDefPushButton("下一步", 1029, 178, 148, 54, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 238, 148, 54, 14, WS_TABSTOP),
    };
    Add(w);

    DLGTEMPLATEDATA l = Frame(CFormulaListDlg::IDD, "公式列表", 300, 180);
    l.items = {
        DlgGroupBox("公式内容", IDC_STATIC, 6, 4, 288, 150),
        DlgListBox(1002, 12, 16, 276, 132, WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 240, 160, 54, 14, WS_TABSTOP),
    };
    Add(l);
}

// Appends the bottom row of an argument dialog. The positions suit a frame 230 wide: the last
// button ends at 172 + 50 = 222, level with the right edge of the edits. Number 1028 is the one
// CArgFunctionDlg::OnCommand takes as 上一步.
void AddButtons(DLGTEMPLATEDATA& d, short y, const char* ok)
{
    d.items.push_back(DlgDefPushButton(ok, IDOK, 60, y, 50, 14, WS_TABSTOP));
    d.items.push_back(DlgPushButton("上一步", 1028, 116, y, 50, 14, WS_TABSTOP));
    d.items.push_back(DlgPushButton("取消", IDCANCEL, 172, y, 50, 14, WS_TABSTOP));
}

void AddArgDialogs()
{
    // Each math row gets its own template under the row's number, the same number
    // CMathFunctionDlg::TemplateOf returns for the name.
    for (const CMathRow& r : MathRows()) {
        DLGTEMPLATEDATA d = Frame(r.nIDD, r.pszCaption, 230, 110);
        short y = 8;
        // A null text is skipped without leaving a gap. Three lines land at 8, 20 and 32; the
        // parameter label is fixed at 64, so a fifth line, at 56 and 10 high, would run into it.
        for (const char* t : r.pszTexts)
            if (t) {
                d.items.push_back(DlgLText(t, IDC_STATIC, 8, y, 214, 10));
                y = static_cast<short>(y + 12);
            }
        d.items.push_back(DlgLText(r.pszLabel, IDC_STATIC, 8, 64, 50, 10));
        d.items.push_back(DlgEditText(1000, 60, 62, 162, 13, ES_AUTOHSCROLL | WS_TABSTOP));
        AddButtons(d, 88, "确认");
        Add(d);
    }
    DLGTEMPLATEDATA r = Frame(CRoundFunctionDlg::IDD, "数学函数——ROUND", 230, 130);
    // Edit 1004 is what makes CArgFunctionDlg::DoDataExchange fill m_strParam2, so it must be
    // present for CRoundFunctionDlg::OnOK to accept the input.
    r.items = {
        DlgLText("函数格式：ROUND(参数1,参数2)", IDC_STATIC, 8, 8, 214, 10),
        DlgLText("函数说明：根据给定的参数2对参数1进行四舍五入，参数2为小数位数，必须为正整数。", IDC_STATIC, 8, 20, 214, 20),
        DlgLText("两参数可以是常量,变量,单元。", IDC_STATIC, 8, 42, 214, 10),
        DlgLText("请输入参数 1：", IDC_STATIC, 8, 62, 58, 10),
        DlgEditText(1000, 68, 60, 154, 13, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgLText("请输入参数 2：", IDC_STATIC, 8, 82, 58, 10),
        DlgEditText(1004, 68, 80, 154, 13, ES_AUTOHSCROLL | WS_TABSTOP),
    };
    AddButtons(r, 108, "确定");
    Add(r);
    DLGTEMPLATEDATA s = Frame(CStatFunctionDlg::IDD, "统计函数", 230, 120);
    // The three empty labels are filled by CStatFunctionDlg::OnInitDialog, because one template
    // serves all the statistics functions.
    s.items = {
        DlgLText("", 1109, 8, 8, 214, 10),
        DlgLText("", 1110, 8, 20, 214, 10),
        DlgLText("", 1111, 8, 32, 214, 24),
        DlgLText("参    数：", IDC_STATIC, 8, 72, 40, 10),
        DlgEditText(1000, 50, 70, 172, 13, ES_AUTOHSCROLL | WS_TABSTOP),
    };
    AddButtons(s, 98, "确  认");
    Add(s);
}

void AddLedgerDialogs()
{
    DLGTEMPLATEDATA a = Frame(CAccountFunctionDlg::IDD, "帐务函数", 290, 210);
    // A combo box's height includes its dropped-down list, hence 60 on a line that looks 13 high.
    // The period box 1019 is CBS_DROPDOWN and takes typed text, while the direction box 1012
    // offers only its list. The account set box 1020 starts disabled.
    a.items = {
        DlgLText("", 1109, 8, 6, 270, 10),
        DlgLText("函数格式:", IDC_STATIC, 8, 20, 40, 10),
        DlgEditText(1073, 50, 18, 232, 13, kReadOnly),
        DlgLText("函数说明:", IDC_STATIC, 8, 36, 40, 10),
        DlgEditText(1076, 50, 34, 232, 28, ES_READONLY | ES_MULTILINE),
        DlgLText("帐套号：", IDC_STATIC, 8, 70, 40, 10),
        DlgComboBox(1020, 50, 68, 100, 60, CBS_DROPDOWNLIST | WS_DISABLED),
        DlgLText("科目编码：", IDC_STATIC, 8, 88, 40, 10),
        DlgEditText(1000, 50, 86, 86, 13, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgPushButton("VIEW", 1047, 138, 86, 14, 13, WS_TABSTOP),
        DlgLText("会 计 期：", IDC_STATIC, 160, 88, 40, 10),
        DlgComboBox(1019, 202, 86, 80, 60, CBS_DROPDOWN | WS_TABSTOP),
        DlgLText("方  向：", IDC_STATIC, 8, 106, 40, 10),
        DlgComboBox(1012, 50, 104, 50, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
        DlgGroupBox("辅助核算", 1077, 8, 122, 274, 52),
        DlgLText("部门：", 1078, 16, 138, 34, 10),
        DlgEditText(1004, 52, 136, 70, 13, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgPushButton("VIEW", 1048, 124, 136, 14, 13, WS_TABSTOP),
        DlgLText("个人：", 1079, 146, 138, 34, 10),
        DlgEditText(1036, 182, 136, 70, 13, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgPushButton("VIEW", 1049, 254, 136, 14, 13, WS_TABSTOP),
    };
    // The same three commands as in AddButtons, placed separately because this frame is 290 wide
    // and the row starts at 118.
    a.items.push_back(DlgDefPushButton("确认", IDOK, 118, 186, 50, 14, WS_TABSTOP));
    a.items.push_back(DlgPushButton("上一步", 1028, 174, 186, 50, 14, WS_TABSTOP));
    a.items.push_back(DlgPushButton("取消", IDCANCEL, 230, 186, 50, 14, WS_TABSTOP));
    Add(a);

    DLGTEMPLATEDATA c = Frame(CCashFlowFunctionDlg::IDD, "帐务函数", 290, 186);
    // Both dates and the item code are an edit with a VIEW button directly to its right: 1061 with
    // 1070, 1062 with 1071, 1068 with 1072.
    c.items = {
        DlgLText("", 1109, 8, 6, 270, 10),
        DlgLText("", 1110, 8, 18, 270, 10),
        DlgLText("", 1111, 8, 30, 270, 20),
        DlgLText("帐套号：", IDC_STATIC, 8, 58, 40, 10),
        DlgComboBox(1020, 50, 56, 100, 60, CBS_DROPDOWNLIST | WS_DISABLED),
        DlgLText("起始日期：", IDC_STATIC, 8, 78, 40, 10),
        DlgEditText(1061, 50, 76, 70, 13, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgPushButton("VIEW", 1070, 122, 76, 14, 13, WS_TABSTOP),
        DlgLText("截至日期：", IDC_STATIC, 146, 78, 40, 10),
        DlgEditText(1062, 188, 76, 70, 13, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgPushButton("VIEW", 1071, 260, 76, 14, 13, WS_TABSTOP),
        DlgLText("方  向：", IDC_STATIC, 8, 98, 40, 10),
        DlgComboBox(1012, 50, 96, 50, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
        DlgLText("项目编码：", IDC_STATIC, 8, 118, 40, 10),
        DlgEditText(1068, 50, 116, 70, 13, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgPushButton("VIEW", 1072, 122, 116, 14, 13, WS_TABSTOP),
        DlgCheckBox("是否包含未记账", 1069, 146, 118, 100, 10, WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 118, 162, 50, 14, WS_TABSTOP),
        DlgPushButton("上一步", 1028, 174, 162, 50, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 230, 162, 50, 14, WS_TABSTOP),
    };
    Add(c);
}

// The shared layout of the tree pickers. The tree, confirm and edit numbers are parameters because
// the dialog classes use different ones: the unit picker confirms with 8001, the others with IDOK.
void AddTreeRefer(UINT id, const char* caption, int tree, int ok, int edit)
{
    DLGTEMPLATEDATA d = Frame(id, caption, 206, 170);
    d.items = {
        DlgControl("", tree, WC_TREEVIEW, kTreeStyle, 6, 6, 138, 158),
        DlgDefPushButton("确定", ok, 152, 6, 48, 14, WS_TABSTOP),
        DlgPushButton("编辑", edit, 152, 24, 48, 14, edit == 8322 ? WS_TABSTOP : 0),
        DlgPushButton("取消", IDCANCEL, 152, 42, 48, 14, WS_TABSTOP),
    };
    // The edit button is shown only under number 8322, as for persons and projects. For
    // departments and units it stays in the template, hidden and out of the tab order, so index 2
    // must remain its place in the list.
    if (edit != 8322)
        d.items[2].dwStyle &= ~WS_VISIBLE;
    Add(d);
}

void AddReferDialogs()
{
    DLGTEMPLATEDATA c = Frame(CCodeReferDlg::IDD, "科目参照", 252, 176);
    // The confirm button is 8045, not IDOK, so its click does not arrive as the standard OK
    // command and the dialog class has to handle it by number.
    c.items = {
        DlgControl("", 2303, WC_TREEVIEW, kTreeStyle, 6, 6, 164, 164),
        DlgDefPushButton("确定", 8045, 178, 6, 68, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 178, 24, 68, 14, WS_TABSTOP),
        DlgGroupBox("辅助核算", IDC_STATIC, 178, 44, 68, 126),
    };
    // One sunken box and label per mark, 14 apart. The group box ends at 44 + 126 = 170, so eight
    // marks fit (the last at 58 + 7 * 14 = 156); a ninth would start on its lower edge.
    short y = 58;
    for (const CAuxMark& m : AccountMarks()) {
        c.items.push_back(DlgCText("", m.nId, 186, y, 12, 10, SS_SUNKEN));
        c.items.push_back(DlgLText(m.pszLabel, IDC_STATIC, 202, y + 1, 40, 10));
        y = static_cast<short>(y + 14);
    }
    Add(c);
    AddTreeRefer(CPersonReferDlg::IDD, "个人参照", 8320, IDOK, 8322);
    AddTreeRefer(CProjectReferDlg::IDD, "项目参照", 8320, IDOK, 8322);
    AddTreeRefer(CDeptReferDlg::IDD, "部门参照", 2303, IDOK, 8003);
    AddTreeRefer(CUnitReferDlg::IDD, "单位参照", 2303, 8001, 8003);

    DLGTEMPLATEDATA g = Frame(CCashItemReferDlg::IDD, "请选择现金流量项目", 240, 170);
    g.items = {
        DlgControl("", 8310, MXGRID_CLSID, WS_BORDER | WS_VISIBLE | WS_TABSTOP, 6, 6, 228, 136),
        DlgDefPushButton("确定", IDOK, 120, 150, 50, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 180, 150, 50, 14, WS_TABSTOP),
    };
    Add(g);

    DLGTEMPLATEDATA k = Frame(CCalendarDlg::IDD, "日历", 190, 110);
    // The calendar covers the whole 190 by 110 frame, and the template has no confirm or cancel
    // button.
    k.items = {DlgControl("", 8283, CALENDAR_CLSID, WS_TABSTOP | WS_VISIBLE, 0, 0, 190, 110)};
    Add(k);
}

}  // namespace

namespace {

// The result carries no information; it gives EnsureTemplates a value to initialise its static
// with.
bool AddTemplates()
{
    AddFormulaDialogs();
    AddArgDialogs();
    AddLedgerDialogs();
    AddReferDialogs();
    return true;
}

}  // namespace

void EnsureTemplates()
{
    // A function-local static is initialised once, on the first call, even with several threads.
    // Every later call passes straight through, so each constructor can call this freely without
    // registering a template twice.
    static const bool added = AddTemplates();
    (void)added;
}

}  // namespace reportdlg
