// A tour of the window libraries: a picture desktop whose images open a query
// dialog, a middle window with list moves, a result window with its tool bar,
// and a page switched by bitmap tabs. With --png FOLDER it renders each
// window to a PNG file there and exits, so it also runs headless.
#include <cstring>
#include <string>

#include "BaseCommands.h"
#include "BitmapTabCtrl.h"
#include "ImgDlg.h"
#include "LauncherImages.h"
#include "MxDialog.h"
#include "Process.h"
#include "UiApp.h"
#include "UiResource.h"
#include "UiTest.h"
#include "UsefulCombox.h"
#include "UsefulListBox.h"

namespace {

// The numeric values matter for the tab ids: CDemoTabs builds them as ID_TAB_BALANCE + i and turns
// them back into an array index, so the three must stay consecutive and in page order.
enum : UINT {
    IDD_DEMO_DESK = 8000,
    IDD_DEMO_QUERY,
    IDD_DEMO_MIDDLE,
    IDD_DEMO_RESULT,
    IDD_DEMO_TABS,
    IDC_PERIOD = 8100,
    IDC_ACCOUNT,
    IDC_LEFT,
    IDC_RIGHT,
    IDC_ADD,
    IDC_ADDALL,
    IDC_DEL,
    IDC_GRID,
    IDC_STATUS,
    IDC_PAGE,
    ID_TAB_BALANCE = 8200,
    ID_TAB_DETAIL,
    ID_TAB_JOURNAL,
    IDB_DEMO_PAD = 8300,
    IDB_DEMO_FRONT,
    ID_OPEN_QUERY = 8400,
    ID_OPEN_MIDDLE,
    ID_OPEN_RESULT,
    ID_OPEN_TABS,
};

// Has to run before the first dialog is created, because the dialog classes name their layout only
// by template id.
void RegisterTemplates()
{
    // No child items here: the desk's pictures are added by AddImages once the window exists, and
    // main replaces this size.
    DLGTEMPLATEDATA desk;
    desk.nID = IDD_DEMO_DESK;
    desk.dwStyle = WS_POPUP | WS_SYSMENU;
    desk.cx = 400, desk.cy = 300;
    desk.lpszCaption = "窗口库演示";
    mx::ui::AddDialogTemplate(nullptr, desk);

    DLGTEMPLATEDATA q;
    q.nID = IDD_DEMO_QUERY;
    q.cx = 220, q.cy = 100;
    q.lpszCaption = "明细账查询条件";
    // Items with id -1, the check box among them, can't be told apart by id; a control that code
    // must reach needs an id of its own.
    q.items = {DlgLText("会计期间:", -1, 12, 12, 48, 10), DlgComboBox(IDC_PERIOD, 64, 10, 140, 80),
               DlgLText("会计科目:", -1, 12, 32, 48, 10), DlgComboBox(IDC_ACCOUNT, 64, 30, 140, 80),
               DlgCheckBox("包含未记账凭证", -1, 64, 52, 100, 10), DlgDefPushButton("确定", IDOK, 100, 76, 50, 14),
               DlgPushButton("取消", IDCANCEL, 156, 76, 50, 14)};
    mx::ui::AddDialogTemplate(nullptr, q);

    DLGTEMPLATEDATA m;
    m.nID = IDD_DEMO_MIDDLE;
    m.cx = 260, m.cy = 140;
    m.lpszCaption = "选择打印科目";
    // Both lists need LBS_MULTIPLESEL, since CDemoMiddle selects a row with SetSel, which works
    // only on multiple-selection list boxes.
    m.items = {DlgLText("可选科目", -1, 10, 6, 80, 10), DlgLText("已选科目", -1, 150, 6, 80, 10),
               DlgListBox(IDC_LEFT, 10, 18, 100, 96, LBS_NOTIFY | LBS_MULTIPLESEL | WS_BORDER | WS_VSCROLL),
               DlgListBox(IDC_RIGHT, 150, 18, 100, 96, LBS_NOTIFY | LBS_MULTIPLESEL | WS_BORDER | WS_VSCROLL),
               DlgPushButton(">", IDC_ADD, 116, 30, 28, 14), DlgPushButton(">>", IDC_ADDALL, 116, 50, 28, 14),
               DlgPushButton("<", IDC_DEL, 116, 70, 28, 14), DlgPushButton("确定", IDOK, 150, 120, 48, 14),
               DlgPushButton("取消", IDCANCEL, 202, 120, 48, 14)};
    mx::ui::AddDialogTemplate(nullptr, m);

    DLGTEMPLATEDATA r;
    r.nID = IDD_DEMO_RESULT;
    r.cx = 400, r.cy = 240;
    r.lpszCaption = "科目余额表";
    // The grid covers y 40 to 210, and the status text runs from 228 to 240, the template's bottom
    // edge.
    r.items = {DlgControl("", IDC_GRID, "SysListView32", LVS_REPORT | WS_BORDER | WS_VISIBLE, 8, 40, 384, 170),
               DlgLText("", IDC_STATUS, 0, 228, 400, 12)};
    mx::ui::AddDialogTemplate(nullptr, r);

    DLGTEMPLATEDATA t;
    t.nID = IDD_DEMO_TABS;
    t.cx = 260, t.cy = 150;
    t.lpszCaption = "账簿选项";
    t.items = {DlgGroupBox("", -1, 6, 30, 248, 90), DlgLText("", IDC_PAGE, 16, 50, 220, 40),
               DlgPushButton("关闭", IDCANCEL, 200, 128, 50, 14)};
    mx::ui::AddDialogTemplate(nullptr, t);

    mx::ui::AddBitmapPainter(nullptr, IDB_DEMO_PAD, 72, 24, [](CDC& dc, int w, int h) {
        dc.FillSolidRect(0, 0, w, h, RGB(230, 236, 250));
        dc.Draw3dRect(0, 0, w, h, RGB(255, 255, 255), RGB(120, 130, 170));
    });
    mx::ui::AddBitmapPainter(nullptr, IDB_DEMO_FRONT, 16, 16, [](CDC& dc, int, int) {
        dc.FillSolidRect(2, 1, 12, 14, RGB(32, 80, 160));
        dc.FillSolidRect(5, 4, 6, 8, RGB(255, 255, 240));
    });
}

// Shared by the query, middle and result dialogs. The query dialog loops over whatever is here,
// but the other two count to 5, and the result dialog pairs each row with one in its amounts
// table, so a new row means changing those too. Not const, because the query dialog passes the
// cells on as char*.
char kCodes[][3][16] = {{"1", "1001", "库存现金"}, {"2", "1002", "银行存款"}, {"3", "1122", "应收账款"}, {"4", "2202", "应付账款"}, {"5", "6001", "主营业务收入"}};

class CDemoQuery : public CMxQueryDialog
{
public:
    CDemoQuery() : CMxQueryDialog(IDD_DEMO_QUERY, nullptr) {}
    BOOL OnInitDialog() override
    {
        CMxQueryDialog::OnInitDialog();
        // The base class call comes first; attaching works only when the template's control
        // windows already exist.
        m_period.SubclassDlgItem(IDC_PERIOD, this);
        for (int mth = 1; mth <= 12; ++mth) {
            CString s;
            s.Format("2024年%02d月", mth);
            // The string s lives for one pass of the loop, so the pointer is good only during this
            // call. The month number goes along as the item's value.
            m_period.AppendItem(const_cast<char*>(s.GetString()), mth);
        }
        // Indexes count from zero, so 11 is the twelfth month appended.
        m_period.SetCurSel(11);
        m_account.SubclassDlgItem(IDC_ACCOUNT, this);
        m_account.InitInfoParam(0, 1, 2, 1);
        for (auto& row : kCodes) {
            // Only the pointer array is rebuilt per row; the text it points to is in kCodes and
            // lasts for the whole run.
            char* r[] = {row[0], row[1], row[2]};
            m_account.AppendItem(r);
        }
        m_account.SetCurSel(1);
        return TRUE;
    }
    // Members rather than locals of OnInitDialog, so the objects outlive the child windows they
    // are attached to.
    CUsefulCombox m_period, m_account;
};

class CDemoMiddle : public CMxMiddleDialog
{
public:
    CDemoMiddle() : CMxMiddleDialog(IDD_DEMO_MIDDLE, nullptr) {}
    BOOL OnInitDialog() override
    {
        CMxMiddleDialog::OnInitDialog();
        m_left.SubclassDlgItem(IDC_LEFT, this);
        m_right.SubclassDlgItem(IDC_RIGHT, this);
        for (int i = 0; i < 5; ++i) {
            CString s;
            s.Format("%s %s", kCodes[i][1], kCodes[i][2]);
            // The value i + 1 gives 1 to 5, the same numbers as the first column of kCodes.
            m_mover.AddItem(&m_left, s, i + 1);
        }
        // Selects the second row, 1002, and then makes the same call as the > button, so the
        // dialog opens with a move already made.
        m_left.SetSel(1);
        m_mover.AddMultiItem(&m_left, &m_right);
        return TRUE;
    }
    // Handled buttons return TRUE and stop there. All else, including OK, Cancel and the list
    // boxes' notifications, must reach the base class.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        switch (LOWORD(wParam)) {
        case IDC_ADD: m_mover.AddMultiItem(&m_left, &m_right); return TRUE;
        case IDC_ADDALL: m_mover.AddAllItem(&m_left, &m_right); return TRUE;
        case IDC_DEL: m_mover.DelMultiItem(&m_left, &m_right); return TRUE;
        default: return CMxMiddleDialog::OnCommand(wParam, lParam);
        }
    }
    CListBox m_left, m_right;
    CUsefulListBox m_mover;
};

class CDemoResult : public CMxResultDialog, public CProcess
{
public:
    // CProcess receives the dialog pointer after CMxResultDialog is constructed, because bases are
    // built in the order the class lists them.
    CDemoResult() : CMxResultDialog(IDD_DEMO_RESULT, nullptr), CProcess(this) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // CProcess sees each message first; a nonzero result means it is dealt with and the dialog
        // classes never get it.
        if (ProcessWindowProc(message, wParam, lParam))
            return 0;
        if (message == WM_COMMAND && LOWORD(wParam) == ID_MXCMD_EXIT) {
            EndDialog(IDCANCEL);
            return 0;
        }
        return CMxResultDialog::WindowProc(message, wParam, lParam);
    }
    BOOL OnInitDialog() override
    {
        CMxResultDialog::OnInitDialog();
        ProcessInitDialog();
        // The second value of an entry is its command id. ID_MXCMD_EXIT is the one WindowProc
        // answers itself, by ending the dialog.
        CToolBarInfo bar[] = {{0, 0}, {307, ID_MXCMD_PRINT}, {306, ID_MXCMD_PREVIEW}, {305, ID_MXCMD_EXPORT}, {0, 0}, {308, ID_MXCMD_QUERY}, {322, ID_MXCMD_FILTER}, {0, 0}, {300, ID_MXCMD_HELP}, {301, ID_MXCMD_EXIT}};
        DrawAToolBar(bar, static_cast<int>(std::size(bar)));
        // The pointer is used only within this function and not kept, as GetDlgItem may return a
        // temporary object.
        auto* grid = static_cast<CListCtrl*>(GetDlgItem(IDC_GRID));
        grid->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        const char* heads[] = {"科目编码", "科目名称", "期初余额", "本期借方", "本期贷方", "期末余额"};
        for (int i = 0; i < 6; ++i)
            grid->InsertColumn(i, heads[i], i >= 2 ? LVCFMT_RIGHT : LVCFMT_LEFT, i == 1 ? 160 : 130);
        // Fixed text, nothing is calculated: closing is opening plus debit minus credit, as in
        // 12,500 + 38,000 - 41,200 = 9,300. Credit balances are negative. Row r belongs to
        // kCodes[r].
        const char* amounts[5][4] = {{"12,500.00", "38,000.00", "41,200.00", "9,300.00"},
                                     {"856,230.45", "1,204,000.00", "987,450.20", "1,072,780.25"},
                                     {"230,000.00", "150,000.00", "95,000.00", "285,000.00"},
                                     {"-180,400.00", "60,000.00", "72,300.00", "-192,700.00"},
                                     {"0.00", "0.00", "520,000.00", "-520,000.00"}};
        for (int r = 0; r < 5; ++r) {
            // The row must be inserted before SetItemText can fill its other columns. Amount c
            // goes to column c + 2, so c = 3 lands in column 5, the closing balance.
            grid->InsertItem(r, kCodes[r][1]);
            grid->SetItemText(r, 1, kCodes[r][2]);
            for (int c = 0; c < 4; ++c)
                grid->SetItemText(r, c + 2, amounts[r][c]);
        }
        int parts[2] = {400, 0};
        DrawAStatusBar(IDC_STATUS, parts, 1);
        return TRUE;
    }
};

class CDemoTabs : public CMxMiddleDialog
{
public:
    CDemoTabs() : CMxMiddleDialog(IDD_DEMO_TABS, nullptr), m_tabs(this) {}
    BOOL OnInitDialog() override
    {
        CMxMiddleDialog::OnInitDialog();
        // The constructor only passes the owner; creation waits until here because the dialog has
        // no window earlier.
        m_tabs.Create(1, 10);
        const char* names[] = {"余额表", "明细账", "日记账"};
        for (int i = 0; i < 3; ++i) {
            // The offsets come to 12, 90 and 168. With a pad 72 wide, the step of 78 leaves a gap
            // of 6 between tabs.
            CBmpTabItem it{7, ID_TAB_BALANCE + static_cast<UINT>(i), 12 + 78 * i, 30, IDB_DEMO_PAD, IDB_DEMO_FRONT, {}};
            // Copies at most one byte less than the buffer. The {} above zeroed szText, so a
            // longer name is cut but still terminated.
            std::strncpy(it.szText, names[i], sizeof it.szText - 1);
            m_tabs.InsertItem(&it);
        }
        m_tabs.SetActiveItem(ID_TAB_BALANCE);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const UINT id = LOWORD(wParam);
        // The range check keeps the index within pages: 8201 - 8200 = 1 picks the second text.
        if (id >= ID_TAB_BALANCE && id <= ID_TAB_JOURNAL) {
            const char* pages[] = {"按科目列出期初余额、本期发生额和期末余额。", "逐笔列出所选科目的凭证分录。",
                                   "按日期顺序登记现金和银行存款的收支。"};
            SetDlgItemText(IDC_PAGE, pages[id - ID_TAB_BALANCE]);
            return TRUE;
        }
        return CMxMiddleDialog::OnCommand(wParam, lParam);
    }
    CBitmapTabCtrl m_tabs;
};

// AddImages gives each picture a command id, and WindowProc answers that id by opening the
// matching dialog, so a new picture needs an entry in both.
class CDemoDesk : public CImgDlg
{
public:
    CDemoDesk() : CImgDlg(IDD_DEMO_DESK, nullptr) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // For this message wParam carries the device context. Returning TRUE reports the
        // background as erased, so the default brush does not paint over the gradient.
        if (message == WM_ERASEBKGND) {
            CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
            CRect rc;
            GetClientRect(&rc);
            // Bands 4 pixels high; red and green rise by up to 60 down the window. With a height
            // of 200, y = 100 gives RGB(70, 110, 160). A height of zero skips the loop, so there
            // is no division by zero.
            for (int y = 0; y < rc.bottom; y += 4)
                pDC->FillSolidRect(0, y, rc.right, 4, RGB(40 + y * 60 / rc.bottom, 80 + y * 60 / rc.bottom, 160));
            pDC->SetBkMode(TRANSPARENT);
            pDC->SetTextColor(RGB(255, 255, 255));
            pDC->TextOut(30, 24, "窗口库演示 - 单击图片打开窗口", -1);
            return TRUE;
        }
        if (message == WM_COMMAND)
            switch (LOWORD(wParam)) {
            // DoModal returns only after the dialog closes, so a local object is enough; the
            // braces give each case its own d.
            case ID_OPEN_QUERY: {
                CDemoQuery d;
                d.DoModal();
                return 0;
            }
            case ID_OPEN_MIDDLE: {
                CDemoMiddle d;
                d.DoModal();
                return 0;
            }
            case ID_OPEN_RESULT: {
                CDemoResult d;
                d.DoModal();
                return 0;
            }
            case ID_OPEN_TABS: {
                CDemoTabs d;
                d.DoModal();
                return 0;
            }
            // Ends the loop started in main. It breaks instead of returning, so the base class
            // still gets the message.
            case IDCANCEL: ::PostQuitMessage(0); break;
            default: break;
            }
        return CImgDlg::WindowProc(message, wParam, lParam);
    }
    void AddImages()
    {
        struct Tile
        {
            UINT cmd;
            const char* text;
            WORD bmp;
        } tiles[] = {{ID_OPEN_QUERY, "查询条件", IDB_MXIMG_LEDGER},
                     {ID_OPEN_MIDDLE, "选择科目", IDB_MXIMG_VOUCHER},
                     {ID_OPEN_RESULT, "余额表", IDB_MXIMG_REPORT},
                     {ID_OPEN_TABS, "账簿选项", IDB_MXIMG_SYSTEM}};
        // The offsets 40, 190, 340 and 490 plus the 64 size end at 554, inside the 720 width main
        // sets.
        for (int i = 0; i < 4; ++i) {
            _RCII r{tiles[i].cmd, 40 + 150 * i, 90, 64, 64, 1, const_cast<char*>(tiles[i].text), tiles[i].bmp, 6};
            InsertCmdImage(&r);
        }
    }
};

// Renders a modal dialog's window once it is up, then closes it.
template <class Dlg>
void RenderModal(UINT nTemplate, const std::string& path)
{
    // Must be set before DoModal, which blocks until the script ends the dialog. nTemplate has to
    // be the id Dlg passes to its base, or the script is not tied to this dialog. The path is
    // captured by value.
    mx::ui::test::SetDialogScript(nTemplate, [path](CWnd* pDlg) {
        // Lets pending paint messages run, so the picture shows the finished window.
        mx::ui::PumpMessages();
        mx::ui::test::RenderToPng(pDlg->m_hWnd, path.c_str());
        static_cast<CDialog*>(pDlg)->EndDialog(IDCANCEL);
    });
    Dlg d;
    d.DoModal();
}

}  // namespace

int main(int argc, char** argv)
{
    // Takes argc by address, so the --png check below works on whatever count this call leaves.
    mx::ui::InitApplication(&argc, argv);
    RegisterTemplates();
    CDemoDesk desk;
    if (!desk.Create(IDD_DEMO_DESK))
        return 1;
    // Sized before CenterWindow, which works from the current size; the 0, 0 position is only
    // temporary.
    desk.SetWindowPos(nullptr, 0, 0, 720, 260, SWP_NOZORDER);
    desk.AddImages();
    desk.CenterWindow();
    desk.ShowWindow(SW_SHOW);
    // Exactly two arguments select rendering; any other count starts the interactive desk.
    if (argc == 3 && std::strcmp(argv[1], "--png") == 0) {
        const std::string dir = argv[2];
        mx::ui::PumpMessages();
        mx::ui::test::RenderToPng(desk.m_hWnd, (dir + "/Desk.png").c_str());
        RenderModal<CDemoQuery>(IDD_DEMO_QUERY, dir + "/Query.png");
        RenderModal<CDemoMiddle>(IDD_DEMO_MIDDLE, dir + "/Middle.png");
        RenderModal<CDemoResult>(IDD_DEMO_RESULT, dir + "/Result.png");
        RenderModal<CDemoTabs>(IDD_DEMO_TABS, dir + "/Tabs.png");
        desk.DestroyWindow();
        return 0;
    }
    // Runs until the desk posts the quit message, and its result becomes the exit code.
    return mx::ui::RunMessageLoop();
}
