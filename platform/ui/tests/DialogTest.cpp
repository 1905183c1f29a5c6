// Guards against dialogs whose controls, notifications, data exchange, nested modal loops or message boxes stray from the window system's behaviour.
#include <filesystem>

#include "Controls.h"
#include "CommonDialogs.h"
#include "DC.h"
#include "Dialog.h"
#include "MxOnce.h"
#include "UiResource.h"
#include "MxResource.h"
#include "RealInput.h"
#include "UiTestSupport.h"

namespace {

enum : UINT {
    IDD_TEST = 3100,
    IDD_INNER = 3101,
    IDC_NAME = 1001,
    IDC_KIND = 1002,
    IDC_LIST = 1003,
    IDC_CHECK = 1004,
    IDC_RADIO1 = 1005,
    IDC_RADIO2 = 1006,
    IDC_INNER = 1007,
    IDC_ASK = 1008,
    IDC_LABEL = 1009,
    IDC_GROUP = 1010,
    IDC_AMOUNT = 1011,
    IDC_INNERNAME = 1020,
};

// SetUp comes here before each test, so the check below turns the later calls away instead of
// adding both templates again.
void AddTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA t;
    // DS_CENTER is added to the style the template starts with; a plain assignment would drop
    // those defaults.
    t.nID = IDD_TEST;
    t.cx = 260;
    t.cy = 170;
    t.lpszCaption = "凭证查询条件";
    t.dwStyle |= DS_CENTER;
    // The order of this list is also the tab order, and the focus test depends on it: labels take
    // no focus, so IDC_NAME is the first stop and IDC_AMOUNT the next. WS_GROUP on IDC_RADIO1
    // starts the radio group, which runs up to the next WS_GROUP, on the OK button. IDC_RADIO1
    // therefore counts as 0 and IDC_RADIO2 as 1 in the data exchange.
    t.items = {
        DlgLText("摘要(&N):", IDC_LABEL, 8, 10, 40, 10),
        DlgEditText(IDC_NAME, 52, 8, 120, 14),
        DlgLText("金额:", IDC_STATIC, 8, 28, 40, 10),
        DlgEditText(IDC_AMOUNT, 52, 26, 60, 14, ES_RIGHT | ES_AUTOHSCROLL),
        DlgLText("凭证类别:", IDC_STATIC, 8, 46, 40, 10),
        DlgComboBox(IDC_KIND, 52, 44, 120, 80, CBS_DROPDOWNLIST | CBS_SORT),
        DlgListBox(IDC_LIST, 8, 64, 100, 50, LBS_NOTIFY),
        DlgGroupBox("范围", IDC_GROUP, 116, 62, 136, 52),
        DlgCheckBox("包含未记账凭证", IDC_CHECK, 124, 74, 120, 10, WS_GROUP),
        DlgAutoRadio("本月", IDC_RADIO1, 124, 88, 50, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("本年", IDC_RADIO2, 180, 88, 50, 10),
        DlgPushButton("下一层...", IDC_INNER, 8, 124, 60, 16),
        DlgPushButton("询问", IDC_ASK, 76, 124, 50, 16),
        DlgDefPushButton("确定", IDOK, 140, 148, 50, 16, WS_GROUP),
        DlgPushButton("取消", IDCANCEL, 200, 148, 50, 16),
    };
    mx::ui::AddDialogTemplate(nullptr, t);

    DLGTEMPLATEDATA in;
    in.nID = IDD_INNER;
    in.cx = 160;
    in.cy = 60;
    in.lpszCaption = "选择科目";
    in.items = {DlgEditText(IDC_INNERNAME, 8, 8, 140, 14), DlgDefPushButton("确定", IDOK, 30, 36, 50, 16),
                DlgPushButton("取消", IDCANCEL, 90, 36, 50, 16)};
    mx::ui::AddDialogTemplate(nullptr, in);
}

// The nested modal dialog, with a single edit bound to m_strName. The exchange fills the edit from
// the member when the dialog opens and copies it back on OK; a cancel leaves the member as the
// caller set it.
class CInnerDlg : public CDialog
{
    DECLARE_DYNAMIC(CInnerDlg)
public:
    CInnerDlg(CWnd* parent) : CDialog(IDD_INNER, parent) {}
    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_INNERNAME, m_strName); }
};
IMPLEMENT_DYNAMIC(CInnerDlg, CDialog)

class CTestDlg : public CDialog
{
    // Records the class name for run-time type information. The tests register their scripts under
    // the same text, "CTestDlg", so a renamed class needs those strings changed too.
    DECLARE_DYNAMIC(CTestDlg)
public:
    CTestDlg() : CDialog(IDD_TEST) {}
    CString m_strName;
    // Appears in the amount edit when the dialog opens, which gives the focus test a proposal to
    // type over.
    double m_dAmount = 12.5;
    // -1 stands for no selection in the combo box exchange.
    int m_nKind = -1;
    int m_nCheck = 0;
    int m_nRadio = 0;
    CString m_strInner;
    // Stays 0 until the question is answered; neither IDYES nor IDNO has that value.
    int m_nAnswer = 0;
    // Notifications in the order they arrived, appended by the handlers below and compared by the
    // tests.
    std::vector<std::string> m_log;
    // The item data of the chosen kind, copied in OnOK because the combo box no longer exists once
    // DoModal has returned.
    DWORD_PTR m_kindData = 0;

protected:
    BOOL OnInitDialog() override
    {
        // The base call copies the members into the controls while the combo box is still empty,
        // which suits the initial m_nKind of -1.
        CDialog::OnInitDialog();
        auto* kind = static_cast<CComboBox*>(GetDlgItem(IDC_KIND));
        const char* kinds[] = {"转账凭证", "收款凭证", "付款凭证"};
        // The combo box sorts, so the data must go to the index AddString returns, not to i. 收款凭证
        // is inserted at 0, ahead of 转账凭证, and moves to 1 when 付款凭证 arrives. With i as the index,
        // 101 and 102 would both land on 转账凭证, and 收款凭证 would keep 0 instead of its 101.
        for (int i = 0; i < 3; ++i)
            kind->SetItemData(kind->AddString(kinds[i]), static_cast<DWORD_PTR>(100 + i));
        auto* list = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
        list->AddString("现金");
        list->AddString("银行存款");
        list->AddString("应收账款");
        // Filling the name edit above can already have logged an EN_CHANGE; the log is emptied so
        // that it starts with what happens after the set-up.
        m_log.clear();
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NAME, m_strName);
        // A length check has to follow the exchange of its own control directly, since a failure
        // sends the focus back to the control exchanged last.
        DDV_MaxChars(pDX, m_strName, 20);
        // Text that is not a number, such as 十二, fails here with a message box, and OnOK then
        // leaves the dialog open.
        DDX_Text(pDX, IDC_AMOUNT, m_dAmount);
        DDX_CBIndex(pDX, IDC_KIND, m_nKind);
        DDX_Check(pDX, IDC_CHECK, m_nCheck);
        DDX_Radio(pDX, IDC_RADIO1, m_nRadio);
    }
    // Reads the item data before the base call, which collects the values and ends the dialog.
    // With nothing selected GetCurSel is negative and m_kindData keeps its 0.
    void OnOK() override
    {
        auto* kind = static_cast<CComboBox*>(GetDlgItem(IDC_KIND));
        if (kind->GetCurSel() >= 0)
            m_kindData = kind->GetItemData(kind->GetCurSel());
        CDialog::OnOK();
    }
    void OnNameChange() { m_log.push_back("EN_CHANGE"); }
    void OnKindChange() { m_log.push_back("CBN_SELCHANGE"); }
    void OnListChange() { m_log.push_back("LBN_SELCHANGE"); }
    void OnCheck() { m_log.push_back("BN_CLICKED check"); }
    // Runs a second modal loop inside a handler of the first dialog. The value is passed in before
    // DoModal and taken back on IDOK alone, so a cancelled inner dialog changes nothing here.
    void OnInner()
    {
        CInnerDlg dlg(this);
        dlg.m_strName = m_strInner;
        if (dlg.DoModal() == IDOK)
            m_strInner = dlg.m_strName;
    }
    void OnAsk() { m_nAnswer = AfxMessageBox("是否保存修改？", MB_YESNO | MB_ICONQUESTION); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNAMIC(CTestDlg, CDialog)

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
ON_EN_CHANGE(IDC_NAME, OnNameChange)
ON_CBN_SELCHANGE(IDC_KIND, OnKindChange)
ON_LBN_SELCHANGE(IDC_LIST, OnListChange)
ON_BN_CLICKED(IDC_CHECK, OnCheck)
ON_BN_CLICKED(IDC_INNER, OnInner)
ON_BN_CLICKED(IDC_ASK, OnAsk)
END_MESSAGE_MAP()

class Dialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        AddTemplates();
        mx::ui::test::ClearDialogScripts();
    }
    // Scripts capture locals of their test by reference, so none may outlive the test that set it.
    void TearDown() override { mx::ui::test::ClearDialogScripts(); }
};

}  // namespace

// Both scripts are set before DoModal, since that call does not return until the dialog has ended.
// The outer script opens the inner dialog and the question on its way, and the members are checked
// after the windows are gone.
TEST_F(Dialogs, ScriptDrivesEveryControlAndDataExchangeCollectsTheValues)
{
    mx::CMessageBoxResponder responder([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // The answer is queued before the box comes up; the question is asked from within DoModal,
    // where the test body cannot step in.
    responder.Push(IDYES);
    mx::ui::test::SetDialogScript(IDD_INNER, [](CWnd* d) {
        mx::ui::test::TypeText(::GetDlgItem(d->m_hWnd, IDC_INNERNAME), "1001 库存现金");
        mx::ui::test::PressKey(::GetDlgItem(d->m_hWnd, IDC_INNERNAME), VK_RETURN);  // Enter presses the default button
    });
    bool rendered = false;
    mx::ui::test::SetDialogScript("CTestDlg", [&](CWnd* d) {
        HWND h = d->m_hWnd;
        using namespace mx::ui::test;
        TypeText(GetDlgItem(h, IDC_NAME), "收到货款ABC");
        TypeText(GetDlgItem(h, IDC_AMOUNT), "1234.56");
        SelectItem(GetDlgItem(h, IDC_KIND), 1);
        SelectItem(GetDlgItem(h, IDC_LIST), 2);
        Click(GetDlgItem(h, IDC_CHECK));
        Click(GetDlgItem(h, IDC_RADIO2));
        Click(GetDlgItem(h, IDC_INNER));
        Click(GetDlgItem(h, IDC_ASK));
        // The picture has to be taken before the click on OK, which ends the dialog.
        rendered = RenderToPng(h, OutPath("dialog.png").c_str());
        Click(GetDlgItem(h, IDOK));
    });
    CTestDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(rendered);
    EXPECT_TRUE(std::filesystem::exists(OutPath("dialog.png")));
    EXPECT_STREQ(dlg.m_strName, "收到货款ABC");
    EXPECT_DOUBLE_EQ(dlg.m_dAmount, 1234.56);
    // Sorted in the system's text order: 付款 < 收款 < 转账 (pinyin order of GB codes).
    EXPECT_EQ(dlg.m_nKind, 1);
    EXPECT_EQ(dlg.m_kindData, 101u);
    EXPECT_EQ(dlg.m_nCheck, 1);
    EXPECT_EQ(dlg.m_nRadio, 1);
    EXPECT_STREQ(dlg.m_strInner, "1001 库存现金");
    EXPECT_EQ(dlg.m_nAnswer, IDYES);
    ASSERT_EQ(responder.Boxes().size(), 1u);
    EXPECT_STREQ(responder.Boxes()[0].text, "是否保存修改？");
    // Typing may send a change for each character, so EN_CHANGE is checked for at least one; the
    // selections and the check box must notify exactly once.
    auto count = [&](const char* s) { return std::count(dlg.m_log.begin(), dlg.m_log.end(), std::string(s)); };
    EXPECT_GE(count("EN_CHANGE"), 1);
    EXPECT_EQ(count("CBN_SELCHANGE"), 1);
    EXPECT_EQ(count("LBN_SELCHANGE"), 1);
    EXPECT_EQ(count("BN_CLICKED check"), 1);
    EXPECT_TRUE(mx::ui::test::Notes().empty());
}

// The focus the dialog gives selects an edit's whole text, so typing replaces
// a proposal instead of joining it; a click into the edit places the caret.
TEST_F(Dialogs, AnEditFocusedByTheDialogSelectsItsTextAndAClickPlacesTheCaret)
{
    // Pumps after the keys so that the edit has handled them before the next check reads its text.
    auto typed = [](LPCSTR text) {
        realinput::KeyClicks(text);
        mx::ui::PumpMessages();
    };
    mx::ui::test::SetDialogScript(IDD_INNER, [&](CWnd* d) {
        ::SetActiveWindow(d->m_hWnd);
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(d->m_hWnd, IDC_INNERNAME));  // the first control, from the start
        // The edit opens with 0101 from m_strInner; the final 02 shows that the whole text was
        // selected and replaced.
        typed("02");
        realinput::KeyClick(VK_RETURN);
    });
    mx::ui::test::SetDialogScript("CTestDlg", [&](CWnd* d) {
        ::SetActiveWindow(d->m_hWnd);
        HWND name = ::GetDlgItem(d->m_hWnd, IDC_NAME), amount = ::GetDlgItem(d->m_hWnd, IDC_AMOUNT);
        ASSERT_EQ(::GetFocus(), name);
        typed("02");
        EXPECT_EQ(ItemText(d, IDC_NAME), "02");
        realinput::KeyClick(VK_TAB);  // Tab into the amount: its 12.5 is replaced
        mx::ui::PumpMessages();
        ASSERT_EQ(::GetFocus(), amount);
        typed("30");
        EXPECT_EQ(ItemText(d, IDC_AMOUNT), "30");
        // GotoDlgCtrl moves the focus the dialog's way and so selects the text: ab replaces 02.
        static_cast<CDialog*>(d)->GotoDlgCtrl(d->GetDlgItem(IDC_NAME));
        typed("ab");
        EXPECT_EQ(ItemText(d, IDC_NAME), "ab");
        // Takes the focus away from the name first, so that the click below really has to bring it
        // back.
        static_cast<CDialog*>(d)->GotoDlgCtrl(d->GetDlgItem(IDC_AMOUNT));
        CRect rc;
        ::GetWindowRect(name, &rc);
        // Four pixels in from the right edge and halfway down lies within the edit. The point is
        // in screen coordinates and is converted because the click is given relative to the
        // dialog.
        POINT p{rc.right - 4, rc.top + rc.Height() / 2};  // after the text: the caret goes there
        ::ScreenToClient(d->m_hWnd, &p);
        realinput::MouseClick(d->m_hWnd, p.x, p.y);
        mx::ui::PumpMessages();
        ASSERT_EQ(::GetFocus(), name);
        // With the caret behind ab the result is abc; a selected text would have left just c.
        typed("c");
        EXPECT_EQ(ItemText(d, IDC_NAME), "abc");
        // A focus the program gives with SetFocus keeps the edit's selection.
        ::SetFocus(amount);
        ::SendMessage(amount, EM_SETSEL, 2, 2);
        ::SetFocus(name);
        ::SetFocus(amount);
        // The caret was set behind 30 before the focus went away and back, so 5 makes 305. Had the
        // return selected the text, the amount would be 5.
        typed("5");
        EXPECT_EQ(ItemText(d, IDC_AMOUNT), "305");
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDC_INNER));
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    CTestDlg dlg;
    dlg.m_strName = "0102";
    dlg.m_strInner = "0101";
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.m_strName, "abc");
    EXPECT_DOUBLE_EQ(dlg.m_dAmount, 305.0);
    EXPECT_STREQ(dlg.m_strInner, "02");
}

TEST_F(Dialogs, ProgrammaticChangesSendOnlyTheNotificationsTheWindowSystemSends)
{
    mx::ui::test::SetDialogScript("CTestDlg", [](CWnd* d) {
        auto* t = static_cast<CTestDlg*>(d);
        t->m_log.clear();
        static_cast<CComboBox*>(d->GetDlgItem(IDC_KIND))->SetCurSel(2);  // no CBN_SELCHANGE
        static_cast<CListBox*>(d->GetDlgItem(IDC_LIST))->SetCurSel(0);   // no LBN_SELCHANGE
        static_cast<CButton*>(d->GetDlgItem(IDC_CHECK))->SetCheck(1);    // no BN_CLICKED
        d->SetDlgItemText(IDC_NAME, "ab");                               // EN_CHANGE, as for an edit
        // Comparing the whole log proves both that the edit notified once and that the three calls
        // before it stayed silent.
        EXPECT_EQ(t->m_log, (std::vector<std::string>{"EN_CHANGE"}));
        // Escape cancels the dialog; without a closing step DoModal would not return.
        mx::ui::test::PressKey(d->GetDlgItem(IDC_NAME)->m_hWnd, VK_ESCAPE);
    });
    CTestDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(Dialogs, FailedValidationKeepsTheDialogOpenAndReportsIt)
{
    mx::CMessageBoxResponder responder([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // Answers the box that the failed exchange brings up on the first OK.
    responder.Push(IDOK);
    int okPresses = 0;
    mx::ui::test::SetDialogScript("CTestDlg", [&](CWnd* d) {
        mx::ui::test::TypeText(::GetDlgItem(d->m_hWnd, IDC_AMOUNT), "十二");
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
        ++okPresses;
        EXPECT_TRUE(d->ContinueModal());  // still open after the failed exchange
        mx::ui::test::TypeText(::GetDlgItem(d->m_hWnd, IDC_AMOUNT), "12");
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    CTestDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Shows that the script went past the failed OK exactly once.
    EXPECT_EQ(okPresses, 1);
    EXPECT_DOUBLE_EQ(dlg.m_dAmount, 12.0);
    // One box in all: the second OK, with 12 in the edit, passes without a message.
    ASSERT_EQ(responder.Boxes().size(), 1u);
}

TEST_F(Dialogs, ComboAndListSearchMatchWholeCharactersWithoutCase)
{
    HWND top = CreateWindowEx(0, "#32770", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND cb = CreateWindowEx(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT, 0, 0, 100, 100, top,
                             reinterpret_cast<HMENU>(1), nullptr, nullptr);
    // The last entry begins with a two-byte character, for the search below that offers its first
    // byte alone.
    for (const char* s : {"bank 银行", "Cash 现金", "应收", "应付", "\x81\x40x"})
        SendMessage(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // A search matches from the start of an entry, so 银行 is not found inside "bank 银行". The prefix
    // 应 fits two entries and gives 应付, which sorts before 应收 although it was added later. A lone
    // lead byte is half a character and matches nothing.
    struct Case
    {
        const char* find;
        bool exact;
        const char* expect;  // nullptr: not found
    } const cases[] = {
        {"cash", false, "Cash 现金"},
        {"BANK 银行", true, "bank 银行"},
        {"应", false, "应付"},
        {"应收", true, "应收"},
        {"\x81", false, nullptr},
        {"银行", false, nullptr},
    };
    for (const Case& c : cases) {
        // A start index of -1 searches the list from its first entry.
        LRESULT i = SendMessage(cb, c.exact ? CB_FINDSTRINGEXACT : CB_FINDSTRING, static_cast<WPARAM>(-1),
                                reinterpret_cast<LPARAM>(c.find));
        if (!c.expect) {
            EXPECT_EQ(i, CB_ERR) << c.find;
            continue;
        }
        ASSERT_NE(i, CB_ERR) << c.find;
        char buf[64];
        // The message carries no buffer size, so an entry added to this test has to fit into buf
        // with its terminator.
        SendMessage(cb, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        EXPECT_STREQ(buf, c.expect);
    }
    // The list has five entries, so index 10 is refused, and the refusal also leaves the box
    // without a selection.
    EXPECT_EQ(SendMessage(cb, CB_SETCURSEL, 10, 0), CB_ERR);
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), CB_ERR);
    DestroyWindow(top);
}

TEST_F(Dialogs, CommonDialogsTakeTheAnswerAndKeepTheSystemCodePage)
{
    // Stands in for the user: the type of the dialog decides which result is filled in. Kinds not
    // handled here are cancelled, which is what the font dialog at the end runs into.
    mx::ui::test::SetCommonDialogAnswer([](CCommonDialog* d) -> INT_PTR {
        if (auto* f = dynamic_cast<CFileDialog*>(d)) {
            f->m_chosen = {CString("/tmp/报表/资产负债表")};
            return IDOK;
        }
        if (auto* c = dynamic_cast<CColorDialog*>(d)) {
            c->m_cc.rgbResult = RGB(1, 2, 3);
            return IDOK;
        }
        if (auto* p = dynamic_cast<CPrintDialog*>(d)) {
            // The paper is changed in the dialog's own device mode, and the printer DC requested
            // with PD_RETURNDC must reflect it: A3 is 420 mm high.
            p->m_devMode.dmPaperSize = DMPAPER_A3;
            return IDOK;
        }
        return IDCANCEL;
    });
    CFileDialog save(FALSE, "xls", nullptr, OFN_OVERWRITEPROMPT, "Excel 文件 (*.xls)|*.xls|所有文件 (*.*)|*.*||");
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_STREQ(save.GetPathName(), "/tmp/报表/资产负债表.xls");  // the default extension is added
    EXPECT_STREQ(save.GetFileName(), "资产负债表.xls");
    EXPECT_STREQ(save.GetFileTitle(), "资产负债表");
    EXPECT_STREQ(save.GetFileExt(), "xls");
    CColorDialog color(RGB(9, 9, 9));
    ASSERT_EQ(color.DoModal(), IDOK);
    EXPECT_EQ(color.GetColor(), RGB(1, 2, 3));
    CPrintDialog print(FALSE, PD_RETURNDC);
    ASSERT_EQ(print.DoModal(), IDOK);
    ASSERT_NE(print.GetPrinterDC(), nullptr);
    EXPECT_EQ(GetDeviceCaps(print.GetPrinterDC(), VERTSIZE), 420);  // A3 portrait
    // The DC returned for PD_RETURNDC belongs to the caller, who has to delete it.
    DeleteDC(print.GetPrinterDC());
    CFontDialog font;
    EXPECT_EQ(font.DoModal(), IDCANCEL);
    // Withdraws the answer so that it does not reach common dialogs opened later.
    mx::ui::test::SetCommonDialogAnswer(nullptr);
}

TEST_F(Dialogs, TemplatesAreFoundAlongTheResourceChain)
{
    // Two modules define template 3150; the current resource module is searched first.
    auto* modA = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x7A000));
    // The two handles merely have to differ from each other; they serve as keys for the
    // registrations.
    auto* modB = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x7B000));
    DLGTEMPLATEDATA a;
    a.nID = 3150;
    a.lpszCaption = "甲模块";
    DLGTEMPLATEDATA b = a;
    b.lpszCaption = "乙模块";
    mx::ui::AddDialogTemplate(modA, a);
    mx::ui::AddDialogTemplate(modB, b);
    // The resource module is a setting shared beyond this test, so it is saved here and put back
    // before the next lookup.
    HINSTANCE saved = AfxGetResourceHandle();
    AfxSetResourceHandle(modB);
    ASSERT_NE(mx::ui::FindDialogTemplate(3150), nullptr);
    EXPECT_STREQ(mx::ui::FindDialogTemplate(3150)->lpszCaption, "乙模块");
    AfxSetResourceHandle(saved);
    EXPECT_STREQ(mx::ui::FindDialogTemplate(3150)->lpszCaption, "甲模块");  // then the modules in registration order
    EXPECT_EQ(mx::ui::FindDialogTemplate(3999), nullptr);
    CDialog missing(3999);
    // DoModal reports -1 when the dialog cannot be created, here for want of a template.
    EXPECT_EQ(missing.DoModal(), -1);
}

// A box that no responder takes must not wait for ever on a screen nobody
// sees: offscreen it gets its default answer at once.
TEST_F(Dialogs, UnansweredBoxOffscreenGetsItsDefaultAnswer)
{
    // Without a default-button flag the first button counts, so MB_YESNO gives IDYES.
    // MB_DEFBUTTON2 moves the default to the second button, which is No in one pair and Cancel in
    // the other.
    struct Case
    {
        UINT type;
        int want;
    } const cases[] = {
        {MB_OK, IDOK},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, AfxMessageBox("没有人回答", c.type)) << c.type;
}
