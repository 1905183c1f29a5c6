// Guards against common controls whose notifications, buddies, images or item data stray from the window system's.
#include <cstring>
#include <filesystem>

#include "Controls.h"
#include "DC.h"
#include "Dialog.h"
#include "MxCommCtrl.h"
#include "MxOnce.h"
#include "UiResource.h"
#include "UiTestSupport.h"

namespace {

enum : UINT {
    IDD_COMMON = 3200,
    IDC_TREE = 1101,
    IDC_LV = 1102,
    IDC_TAB = 1103,
    IDC_PROG = 1104,
    IDC_NUM = 1105,
    IDC_SPIN = 1106,
    IDC_DATE = 1107,
    IDC_TB = 1108,
    IDC_SB = 1109,
    IDB_TREE = 3201,
    ID_CMD_SAVE = 40001,
    ID_CMD_PRINT = 40002,
};

// SetUp runs this before each test of the fixture; FirstCall lets the registration through once
// and later calls return early.
void AddTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA t;
    t.nID = IDD_COMMON;
    t.cx = 300;
    t.cy = 200;
    t.lpszCaption = "科目与期间";
    // The order matters: UDS_AUTOBUDDY pairs the spin button with the window just before it, so
    // IDC_SPIN has to follow IDC_NUM directly. UDS_ALIGNRIGHT then places it at the edit's right
    // edge, whatever position is given here. The status bar likewise finds its own place and size,
    // hence its zeros.
    t.items = {
        DlgControl("", IDC_TB, TOOLBARCLASSNAME, WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT | CCS_TOP, 0, 0, 300, 14),
        DlgControl("", IDC_TREE, WC_TREEVIEW, WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | WS_TABSTOP, 6, 18, 100, 110),
        DlgControl("", IDC_TAB, WC_TABCONTROL, WS_VISIBLE | WS_TABSTOP, 112, 18, 180, 14),
        DlgControl("", IDC_LV, WC_LISTVIEW, WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | WS_TABSTOP, 112, 34, 180, 60),
        DlgEditText(IDC_NUM, 112, 100, 40, 14, ES_NUMBER),
        DlgControl("", IDC_SPIN, UPDOWN_CLASS, WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 0, 10, 14),
        DlgControl("", IDC_DATE, DATETIMEPICK_CLASS, WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, 160, 100, 80, 14),
        DlgControl("", IDC_PROG, PROGRESS_CLASS, WS_VISIBLE | WS_BORDER, 6, 134, 286, 10),
        DlgDefPushButton("确定", IDOK, 186, 150, 50, 16),
        DlgPushButton("取消", IDCANCEL, 242, 150, 50, 16),
        DlgControl("", IDC_SB, STATUSCLASSNAME, WS_VISIBLE, 0, 0, 0, 0),
    };
    mx::ui::AddDialogTemplate(nullptr, t);
    // Two 16 x 16 pictures side by side: a folder and a sheet, drawn by code.
    mx::ui::AddBitmapPainter(nullptr, IDB_TREE, 32, 16, [](CDC& dc, int, int) {
        // Magenta is the mask colour passed to m_images.Create, so whatever stays magenta is
        // transparent in the list.
        dc.FillSolidRect(0, 0, 32, 16, RGB(255, 0, 255));
        dc.FillSolidRect(1, 4, 14, 10, RGB(230, 190, 60));
        dc.FillSolidRect(19, 1, 10, 14, RGB(255, 255, 255));
        CPen pen(PS_SOLID, 1, RGB(0, 0, 128));
        dc.SelectObject(&pen);
        // Without a hollow brush Rectangle would fill the sheet again. Its right and bottom edges
        // are exclusive, so 19,1 to 29,15 outlines exactly the 10 x 14 area filled above.
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(19, 1, 29, 15);
    });
}

// The dialog under test. OnInitDialog fills the controls, the handlers append to m_log what they
// are told, and OnOK copies the controls' values into members, because the test looks at them
// after DoModal has returned and the windows are gone.
class CCommonDlg : public CDialog
{
    DECLARE_DYNAMIC(CCommonDlg)
public:
    CCommonDlg() : CDialog(IDD_COMMON) {}
    std::vector<std::string> m_log;
    // Shared by the tree and the toolbar. Neither takes ownership, so the list has to live as long
    // as the dialog's windows.
    CImageList m_images;
    LPARAM m_selectedParam = 0;
    int m_spinPos = 0;
    int m_tab = -1;
    // Starts at -2 because GetNextItem answers -1 when nothing is selected; -2 would mean that
    // OnOK never ran.
    int m_lvItem = -2;
    SYSTEMTIME m_date{};

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The cast is unchecked, here and below: the class has to match the one the template names
        // for that id.
        auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(IDC_TREE));
        m_images.Create(IDB_TREE, 16, 0, RGB(255, 0, 255));
        tree->SetImageList(&m_images, TVSIL_NORMAL);
        // Picture 0 is the folder and 1 the sheet, each used for both the normal and the selected
        // state.
        HTREEITEM assets = tree->InsertItem("资产类", 0, 0);
        tree->SetItemData(assets, 1);
        HTREEITEM cash = tree->InsertItem("1001 库存现金", 1, 1, assets);
        // This value comes back as itemNew.lParam in OnTreeSel, which lets the test tell which
        // item was selected.
        tree->SetItemData(cash, 1001);
        tree->SetItemData(tree->InsertItem("1002 银行存款", 1, 1, assets), 1002);
        tree->SetItemData(tree->InsertItem("负债类", 0, 0), 2);
        tree->Expand(assets, TVE_EXPAND);
        auto* tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB));
        tab->InsertItem(0, "本月");
        tab->InsertItem(1, "本年");
        auto* lv = static_cast<CListCtrl*>(GetDlgItem(IDC_LV));
        lv->InsertColumn(0, "科目", LVCFMT_LEFT, 100);
        lv->InsertColumn(1, "余额", LVCFMT_RIGHT, 80);
        lv->InsertItem(0, "库存现金");
        lv->SetItemText(0, 1, "1,200.00");
        lv->InsertItem(1, "银行存款");
        lv->SetItemText(1, 1, "35,000.00");
        lv->SetItemData(1, 77);
        auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN));
        spin->SetRange32(1, 12);
        // One below the top of the range, so the script's first click reaches 12 and the second
        // has nowhere to go. UDS_SETBUDDYINT also writes the number into the edit.
        spin->SetPos32(11);
        auto* prog = static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROG));
        prog->SetRange32(0, 10);
        prog->SetStep(3);
        // Two steps of 3 from 0 give the 6 the script expects, short of the upper limit of 10.
        prog->StepIt();
        prog->StepIt();
        // The third field is the day of the week and the fourth the day, so this is 31 March 2024.
        SYSTEMTIME st{2024, 3, 0, 31, 0, 0, 0, 0};
        static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_DATE))->SetTime(&st);
        auto* tb = static_cast<CToolBarCtrl*>(GetDlgItem(IDC_TB));
        // The first field of a button picks its picture from m_images. The separator counts as a
        // button: there are three in all, and print sits at index 2.
        TBBUTTON bs[] = {{0, ID_CMD_SAVE, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1},
                         {0, 0, 0, TBSTYLE_SEP, {}, 0, -1},
                         {1, ID_CMD_PRINT, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1}};
        tb->SetImageList(&m_images);
        tb->AddButtons(3, bs);
        tb->AutoSize();
        auto* sb = static_cast<CStatusBarCtrl*>(GetDlgItem(IDC_SB));
        // These are right edges, not widths: the first part ends at 120 and -1 stretches the
        // second to the end of the bar.
        int parts[] = {120, -1};
        sb->SetParts(2, parts);
        sb->SetText("就绪", 0, 0);
        sb->SetText("2024年3月", 1, 0);
        // Filling the controls may itself raise notifications. Clearing last means the log holds
        // only what the script causes.
        m_log.clear();
        return TRUE;
    }
    // The values are read before the base class ends the dialog, while the controls still exist.
    void OnOK() override
    {
        m_spinPos = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN))->GetPos32();
        m_tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB))->GetCurSel();
        // Searching from -1 includes the first row. The list is LVS_SINGLESEL, so one lookup is
        // enough.
        m_lvItem = static_cast<CListCtrl*>(GetDlgItem(IDC_LV))->GetNextItem(-1, LVNI_SELECTED);
        static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_DATE))->GetTime(&m_date);
        CDialog::OnOK();
    }
    // NMHDR is the first member of the larger notification structure, which makes the cast valid
    // for this code; the other handlers rely on the same layout.
    void OnTreeSel(NMHDR* p, LRESULT*)
    {
        m_selectedParam = reinterpret_cast<NMTREEVIEW*>(p)->itemNew.lParam;
        m_log.push_back("TVN_SELCHANGED");
    }
    void OnTab(NMHDR*, LRESULT*) { m_log.push_back("TCN_SELCHANGE"); }
    void OnLv(NMHDR*, LRESULT*) { m_log.push_back("LVN_ITEMCHANGED"); }
    void OnDate(NMHDR*, LRESULT*) { m_log.push_back("DTN_DATETIMECHANGE"); }
    // iDelta is the change proposed, not yet made. A result of 0 lets it happen; anything else
    // would hold the position.
    void OnDelta(NMHDR* p, LRESULT* r)
    {
        m_log.push_back("UDN_DELTAPOS " + std::to_string(reinterpret_cast<NMUPDOWN*>(p)->iDelta));
        *r = 0;
    }
    void OnSave() { m_log.push_back("ID_CMD_SAVE"); }
    // For a toolbar's tooltip idFrom is the command id of the button, not the id of a control, so
    // the map entry covers the whole range. The text is copied into the fixed szText buffer and
    // has to stay short.
    void OnTipRange(UINT_PTR, NMHDR* p, LRESULT*)
    {
        auto* t = reinterpret_cast<NMTTDISPINFO*>(p);
        std::strcpy(t->szText, t->hdr.idFrom == ID_CMD_SAVE ? "保存" : "打印");
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNAMIC(CCommonDlg, CDialog)

BEGIN_MESSAGE_MAP(CCommonDlg, CDialog)
ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, OnTreeSel)
ON_NOTIFY(TCN_SELCHANGE, IDC_TAB, OnTab)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_LV, OnLv)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_DATE, OnDate)
ON_NOTIFY(UDN_DELTAPOS, IDC_SPIN, OnDelta)
ON_NOTIFY_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, OnTipRange)
ON_COMMAND(ID_CMD_SAVE, OnSave)
END_MESSAGE_MAP()

class CommonControls : public ::testing::Test
{
protected:
    // Scripts are cleared before and after each test, so one left behind cannot drive another
    // test's dialog.
    void SetUp() override
    {
        EnsureUiApp();
        AddTemplate();
        mx::ui::test::ClearDialogScripts();
    }
    void TearDown() override { mx::ui::test::ClearDialogScripts(); }
};

}  // namespace

TEST_F(CommonControls, UserActionsNotifyTheDialogAndValuesComeBack)
{
    // Has to be set before DoModal, which does not return until the dialog ends. The script acts
    // on the live dialog and finishes by clicking OK, which leads to OnOK and the IDOK result
    // checked below.
    mx::ui::test::SetDialogScript(IDD_COMMON, [](CWnd* d) {
        using namespace mx::ui::test;
        HWND h = d->m_hWnd;
        auto* dlg = static_cast<CCommonDlg*>(d);
        auto* tree = static_cast<CTreeCtrl*>(d->GetDlgItem(IDC_TREE));
        // The first root item is 资产类 and its first child is 库存现金; the count of 4 below covers both
        // roots and both children.
        HTREEITEM assets = tree->GetRootItem();
        HTREEITEM cash = tree->GetChildItem(assets);
        EXPECT_STREQ(tree->GetItemText(cash), "1001 库存现金");
        EXPECT_STREQ(tree->GetItemText(tree->GetNextSiblingItem(cash)), "1002 银行存款");
        EXPECT_EQ(tree->GetItemData(cash), 1001u);
        int img = -1, sel = -1;
        tree->GetItemImage(cash, img, sel);
        EXPECT_EQ(img, 1);
        EXPECT_EQ(tree->GetCount(), 4u);
        tree->SelectItem(cash);  // announced too, as the window system does
        // The value is already there when SelectItem returns: the notification is handled within
        // the call.
        EXPECT_EQ(dlg->m_selectedParam, 1001);

        SelectItem(GetDlgItem(h, IDC_TAB), 1);
        SelectItem(GetDlgItem(h, IDC_LV), 1);
        RECT r;
        ::GetClientRect(GetDlgItem(h, IDC_SPIN), &r);
        // A quarter of the way down lies in the upper half of the control, which steps from 11 to
        // 12.
        MouseClick(GetDlgItem(h, IDC_SPIN), r.right / 2, r.bottom / 4);  // the upper arrow
        char buf[16];
        ::GetWindowText(GetDlgItem(h, IDC_NUM), buf, sizeof buf);
        EXPECT_STREQ(buf, "12");
        // UDS_WRAP is not set, so a step beyond 12 stays at 12 instead of going round to 1.
        MouseClick(GetDlgItem(h, IDC_SPIN), r.right / 2, r.bottom / 4);  // stays at the top of the range
        ::GetWindowText(GetDlgItem(h, IDC_NUM), buf, sizeof buf);
        EXPECT_STREQ(buf, "12");
        // UDS_ARROWKEYS: the buddy's arrow keys step it, through the same notification.
        PressKey(GetDlgItem(h, IDC_NUM), VK_DOWN);
        ::GetWindowText(GetDlgItem(h, IDC_NUM), buf, sizeof buf);
        EXPECT_STREQ(buf, "11");
        PressKey(GetDlgItem(h, IDC_NUM), VK_UP);
        ::GetWindowText(GetDlgItem(h, IDC_NUM), buf, sizeof buf);
        // Down and up again leave 12 in place, the number OnOK later stores in m_spinPos.
        EXPECT_STREQ(buf, "12");

        // The keyboard acts on the part of the date that has the focus, so focus comes before the
        // key.
        SetFocus(GetDlgItem(h, IDC_DATE));
        PressKey(GetDlgItem(h, IDC_DATE), VK_UP);

        auto* tb = static_cast<CToolBarCtrl*>(d->GetDlgItem(IDC_TB));
        ASSERT_EQ(tb->GetButtonCount(), 3);
        tb->GetItemRect(0, &r);
        // The middle of button 0 is save; its click arrives as a command and is logged by OnSave.
        MouseClick(tb->m_hWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        tb->EnableButton(ID_CMD_PRINT, FALSE);
        EXPECT_FALSE(tb->IsButtonEnabled(ID_CMD_PRINT));
        EXPECT_EQ(static_cast<CProgressCtrl*>(d->GetDlgItem(IDC_PROG))->GetPos(), 6);
        EXPECT_STREQ(static_cast<CStatusBarCtrl*>(d->GetDlgItem(IDC_SB))->GetText(1), "2024年3月");
        EXPECT_TRUE(RenderToPng(h, OutPath("dialog-common.png").c_str()));
        Click(GetDlgItem(h, IDOK));
    });
    CCommonDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Asks only whether an entry is present. Order and number are left open, since the spin button
    // alone logs several times.
    auto has = [&](const std::string& s) { return std::find(dlg.m_log.begin(), dlg.m_log.end(), s) != dlg.m_log.end(); };
    EXPECT_TRUE(has("TVN_SELCHANGED"));
    EXPECT_TRUE(has("TCN_SELCHANGE"));
    EXPECT_TRUE(has("LVN_ITEMCHANGED"));
    // Steps up are logged with 1, while the VK_DOWN step would carry -1.
    EXPECT_TRUE(has("UDN_DELTAPOS 1"));
    EXPECT_TRUE(has("DTN_DATETIMECHANGE"));
    EXPECT_TRUE(has("ID_CMD_SAVE"));
    EXPECT_EQ(dlg.m_spinPos, 12);
    EXPECT_EQ(dlg.m_tab, 1);
    EXPECT_EQ(dlg.m_lvItem, 1);
    // m_date starts zeroed, so a year other than 0 shows that GetTime filled it in.
    EXPECT_NE(dlg.m_date.wYear, 0);
    EXPECT_TRUE(std::filesystem::exists(OutPath("dialog-common.png")));
}

// The month calendar keeps the colours of its background and of its days.
TEST(MonthCalendar, ColoursOfBackgroundAndMonthAreKept)
{
    EnsureUiApp();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr));
    CMonthCalCtrl cal;
    ASSERT_TRUE(cal.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 200), &host, 1));
    cal.SendMessage(MCM_SETCOLOR, MCSC_BACKGROUND, RGB(153, 205, 240));
    const LRESULT before = cal.SendMessage(MCM_SETCOLOR, MCSC_MONTHBK, RGB(10, 20, 30));
    // MCM_SETCOLOR returns the colour that was there before, and -1 is its sign of failure, so the
    // check is for success and not for a particular colour.
    EXPECT_NE(before, static_cast<LRESULT>(-1));
    // Read after the month's colour was set, to show that the two parts do not overwrite each
    // other.
    EXPECT_EQ(cal.SendMessage(MCM_GETCOLOR, MCSC_BACKGROUND, 0), static_cast<LRESULT>(RGB(153, 205, 240)));
    EXPECT_EQ(cal.SendMessage(MCM_GETCOLOR, MCSC_MONTHBK, 0), static_cast<LRESULT>(RGB(10, 20, 30)));
    EXPECT_EQ(cal.SendMessage(MCM_SETCOLOR, 1, RGB(1, 2, 3)), static_cast<LRESULT>(-1)) << "a part it does not keep";
    cal.DestroyWindow();
    host.DestroyWindow();
}

// A tab the user picks is announced before it is taken: TCN_SELCHANGING sees
// the old tab current and may keep it; TCN_SELCHANGE then sees the new one.
// A change made by the program announces nothing.
TEST(TabControl, TheChangeIsAskedBeforeItIsMade)
{
    EnsureUiApp();
    // The parent answers for its own tab control, so each log entry can read the current tab at
    // the very moment of the notification.
    struct CHost : CWnd
    {
        CTabCtrl tab;
        bool refuse = false;
        std::vector<std::string> log;
        BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
        {
            const auto* h = reinterpret_cast<const NMHDR*>(lParam);
            // 7 is the id the tab control is created with below; notifications from anything else
            // go to the base class.
            if (h->idFrom != 7)
                return CWnd::OnNotify(wParam, lParam, pResult);
            const bool asking = h->code == TCN_SELCHANGING;
            // While asking, GetCurSel still gives the old tab, afterwards the new one: a click
            // from 0 to 1 logs "changing 0" and then "change 1".
            log.push_back(std::string(asking ? "changing " : "change ") + std::to_string(tab.GetCurSel()));
            *pResult = asking && refuse;
            // TRUE marks the notification as handled, so the value in pResult counts: nonzero for
            // TCN_SELCHANGING keeps the old tab.
            return TRUE;
        }
    } host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
    ASSERT_TRUE(host.tab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 24), &host, 7));
    host.tab.InsertItem(0, "制单选择");
    host.tab.InsertItem(1, "制单设置");
    host.tab.InsertItem(2, "其它");
    // Clicks the centre of the tab, then pumps messages so that anything still queued is handled
    // before the log is compared.
    const auto clickTab = [&](int i) {
        RECT r{};
        host.tab.GetItemRect(i, &r);
        mx::ui::test::MouseClick(host.tab.m_hWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        mx::ui::PumpMessages();
    };
    clickTab(1);
    EXPECT_EQ((std::vector<std::string>{"changing 0", "change 1"}), host.log);
    EXPECT_EQ(1, host.tab.GetCurSel());
    host.log.clear();
    host.refuse = true;
    clickTab(2);
    // A refusal ends the sequence: the question is logged, but no "change" follows.
    EXPECT_EQ((std::vector<std::string>{"changing 1"}), host.log);
    EXPECT_EQ(1, host.tab.GetCurSel()) << "kept";
    host.log.clear();
    // Really moves from 1 to 0, as the "changing 0" below confirms, so the empty log is not due to
    // a call without effect.
    host.tab.SetCurSel(0);
    EXPECT_TRUE(host.log.empty());
    host.refuse = false;
    // Unlike SetCurSel, this helper acts as the user would and brings both notifications. refuse
    // had to be reset first, or tab 0 would stay.
    mx::ui::test::SelectItem(host.tab.m_hWnd, 2);
    EXPECT_EQ((std::vector<std::string>{"changing 0", "change 2"}), host.log);
    host.tab.DestroyWindow();
    host.DestroyWindow();
}
