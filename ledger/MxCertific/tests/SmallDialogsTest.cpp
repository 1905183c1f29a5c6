// Guards the four small voucher dialogs against handing back the wrong
// voucher, page or account, accepting an unposted voucher for reversal, and
// an account list whose columns do not line up.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "CertificSmallDlgs.h"
#include "GetData.h"
#include "MxCommCtrl.h"
#include "MxMessageBox.h"
#include "SqlTestSupport.h"
#include "UiTestSupport.h"

namespace {

using localsql::EngineKind;
namespace t = mx::ui::test;

HWND DialogItem(CWnd* d, int id) { return ::GetDlgItem(d->m_hWnd, id); }

// Index i of the result is line i of the combo. CB_GETLBTEXT takes no buffer size, so each line
// must fit in 127 bytes plus the terminator.
std::vector<std::string> ComboTexts(HWND combo)
{
    std::vector<std::string> out;
    const int n = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[128] = {};
        SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        out.push_back(text);
    }
    return out;
}

// The same walk for a list box. The buffer is larger here, and LB_GETTEXT is just as unbounded, so
// a line of 256 bytes or more would overrun it.
std::vector<std::string> ListTexts(HWND list)
{
    std::vector<std::string> out;
    const int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[256] = {};
        SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        out.push_back(text);
    }
    return out;
}

// ---- the reversal's choice, on both engines --------------------------------------------

class ReverseDialogTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        // A fatal failure here or below ends SetUp, and gtest then skips the test body, so no case
        // runs against a half-built set.
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder())) << m_set.Year().GetErrorInfo();
        std::string error;
        // A posted 记 voucher of March and an unposted 转 voucher of March,
        // both numbered 12.
        ASSERT_NE(0, m_set.AddVoucher("2003-03-10 记 1001 借 100 / 4001 贷 100 posted", error)) << error;
        ASSERT_NE(0, m_set.AddVoucher("2003-03-11 转 6602 借 20 / 1001 贷 20", error)) << error;
        // The updates filter by month alone, which is enough while each table holds one March
        // voucher. The number 12 also differs from the "1" the dialog starts with, so an untouched
        // edit cannot pass for a typed number.
        ASSERT_EQ(0, m_set.Year().ExecuteSQL("UPDATE RegMain SET lRegId = 12 WHERE byPeroid = 3"));
        ASSERT_EQ(0, m_set.Year().ExecuteSQL("UPDATE UnregMain SET lRegId = 12 WHERE byPeroid = 3"));
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
    }
    // Scripts capture locals of the test by reference, so none may stay registered after the test
    // body has returned.
    void TearDown() override { t::ClearDialogScripts(); }

    // Gives the position of a voucher type in the global sign table. The test uses it as the combo
    // line too, which holds only while the combo lists the types in table order. An unknown type
    // gives -1, which the caller asserts against.
    static int SignIndex(const char* sign)
    {
        for (int i = 0; i < CGetData::m_csaSignTable.GetSize(); ++i)
            if (CGetData::m_csaSignTable[i] == sign)
                return i;
        return -1;
    }

    basetest::CAccountSet m_set;
};

TEST_P(ReverseDialogTest, OnlyAPostedVoucherOfTheChosenMonthTypeAndNumberIsTaken)
{
    struct Case
    {
        int month;           // 1-12
        const char* sign;    // voucher type code
        const char* number;  // typed into the number edit
        const char* box;     // the message shown, or "" when the dialog ends
    };
    // The first case is the one that is accepted. Each later one departs from it in a single
    // field: type, month, number, then a number left empty.
    const Case cases[] = {
        {3, "记", "12", ""},
        {3, "转", "12", "所选的凭证不存在"},  // unposted only
        {4, "记", "12", "所选的凭证不存在"},
        {3, "记", "1", "所选的凭证不存在"},
        {3, "记", "", "请填入要冲销的凭证号"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sign) + " " + c.number);
        const int sign = SignIndex(c.sign);
        ASSERT_GE(sign, 0);
        std::vector<std::string> months, signs;
        bool open = false;
        // A box opens while the script is still inside its click on OK, so its answer has to be
        // queued before the dialog runs.
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        if (*c.box)
            boxes.Push(IDOK);
        // The script runs while DoModal is active. It copies what the dialog shows into the locals
        // above, which are compared once DoModal has returned.
        t::SetDialogScript(CExpendCertificDlg::IDD, [&](CWnd* d) {
            months = ComboTexts(DialogItem(d, CExpendCertificDlg::IDC_MONTH));
            signs = ComboTexts(DialogItem(d, CExpendCertificDlg::IDC_SIGN));
            EXPECT_EQ("1", ItemText(d, CExpendCertificDlg::IDC_REGID));
            t::SelectItem(DialogItem(d, CExpendCertificDlg::IDC_MONTH), c.month - 1);
            t::SelectItem(DialogItem(d, CExpendCertificDlg::IDC_SIGN), sign);
            t::TypeText(DialogItem(d, CExpendCertificDlg::IDC_REGID), c.number);
            if (c.month == 3 && *c.box == 0)
                t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/ReverseChoice.png").c_str());
            // Typing an empty string leaves the initial "1" in place. Without this key the last
            // case would ask for voucher 1 and get the "does not exist" message instead of the one
            // for a missing number.
            if (!*c.number)
                t::PressKey(DialogItem(d, CExpendCertificDlg::IDC_REGID), VK_DELETE);  // the selected "1" erased
            t::Click(DialogItem(d, IDOK));
            // A refusal shows its box and keeps the dialog open.
            open = !boxes.Boxes().empty();
            // After a refusal only this click ends the dialog; without it DoModal would not
            // return.
            if (open)
                t::Click(DialogItem(d, IDCANCEL));
        });
        CExpendCertificDlg dlg;
        const int result = dlg.DoModal();
        ASSERT_EQ(12u, months.size());
        EXPECT_EQ("2003.01", months.front());
        EXPECT_EQ("2003.03", months[2]);
        ASSERT_EQ(4u, signs.size());
        EXPECT_EQ("记  记账凭证", signs[0]);
        EXPECT_EQ("转  转账凭证", signs[3]);
        if (*c.box) {
            EXPECT_TRUE(open);
            EXPECT_EQ(IDCANCEL, result);
            ASSERT_EQ(1u, boxes.Boxes().size());
            EXPECT_STREQ(c.box, boxes.Boxes()[0].text.GetString());
            // nType carries button and icon bits together, so the mask leaves just the icon to
            // compare.
            EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), boxes.Boxes()[0].nType & MB_ICONMASK);
        } else {
            EXPECT_EQ(IDOK, result);
            EXPECT_TRUE(boxes.Boxes().empty());
            EXPECT_EQ(c.month, dlg.m_nPeroid);
            EXPECT_STREQ(c.sign, dlg.m_strSign.GetString());
            EXPECT_EQ(12, dlg.m_lRegId);
        }
    }
}

// Supplies the engines that GetParam returns; the TEST_P above is only a pattern until it is
// instantiated.
DBTEST_ENGINES(ReverseDialogTest);

// ---- the dialogs without a database ---------------------------------------------------

class SmallDialogsTest : public CUiTest
{
};

TEST_F(SmallDialogsTest, OverdraftPromptNamesTheAccountKindAndAnswersYesOrNo)
{
    struct Case
    {
        BOOL bCash;
        int button;
        const char* question;
    };
    const Case cases[] = {
        {TRUE, IDOK, "此现金科目已出现资金赤字,输入是否正确?"},
        {FALSE, IDCANCEL, "此银行科目已出现资金赤字,输入是否正确?"},
    };
    // Each round registers a new script, because the old one refers to locals of the round that
    // has ended.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        std::string code, name, balance, question, yes, no;
        t::SetDialogScript(COverdraftPromptDlg::IDD, [&](CWnd* d) {
            code = ItemText(d, COverdraftPromptDlg::IDC_CODE);
            name = ItemText(d, COverdraftPromptDlg::IDC_NAME);
            balance = ItemText(d, COverdraftPromptDlg::IDC_BALANCE);
            question = ItemText(d, COverdraftPromptDlg::IDC_QUESTION);
            yes = ItemText(d, IDOK);
            no = ItemText(d, IDCANCEL);
            if (!c.bCash)
                t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/OverdraftPrompt.png").c_str());
            t::Click(DialogItem(d, c.button));
        });
        COverdraftPromptDlg dlg;
        dlg.m_bCash = c.bCash;
        dlg.m_strCode = "1001";
        dlg.m_strName = "库存现金";
        // Money is held in 1/10000 units: -12345000 / 10000 = -1234.5, shown with a thousands
        // separator and two decimals.
        dlg.m_cyBalance.int64 = -12345000;  // -1,234.50
        EXPECT_EQ(c.button, dlg.DoModal());
        EXPECT_EQ("1001", code);
        EXPECT_EQ("库存现金", name);
        EXPECT_EQ("-1,234.50", balance);
        EXPECT_EQ(c.question, question);
        // The ampersand marks the access key and is part of the window text, so it belongs in the
        // comparison.
        EXPECT_EQ("是(&Y)", yes);
        EXPECT_EQ("否(&N)", no);
    }
}

// The arrow keys step the page through 1 .. count and wrap at both ends; OK
// hands back what the edit holds, unchecked.
TEST_F(SmallDialogsTest, FindPageSpinWrapsAndOkTakesTheTypedNumber)
{
    std::vector<std::string> seen;
    t::SetDialogScript(CFindSubPageDlg::IDD, [&](CWnd* d) {
        HWND edit = DialogItem(d, CFindSubPageDlg::IDC_PAGE);
        seen.push_back(ItemText(d, CFindSubPageDlg::IDC_PAGE));
        // With three pages, up goes 1, 2, 3 and wraps to 1; down from 1 wraps to 3.
        for (UINT key : {VK_UP, VK_UP, VK_UP, VK_DOWN}) {
            t::PressKey(edit, key);
            seen.push_back(ItemText(d, CFindSubPageDlg::IDC_PAGE));
        }
        t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/FindPage.png").c_str());
        // The edit holds "3" at this point. A result of 7 shows both that typing replaces the
        // text, rather than making 37, and that the page count does not limit it.
        t::TypeText(edit, "7");
        t::Click(DialogItem(d, IDOK));
    });
    CFindSubPageDlg dlg;
    dlg.m_nPageCount = 3;
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "1", "3"}), seen);
    EXPECT_EQ(7, dlg.m_nPage);
}

// The entry starts zeroed, and snprintf cuts a text that is too long for its field while still
// terminating it.
_CodeInfo Code(const char* code, const char* name, const char* help)
{
    _CodeInfo c{};
    std::snprintf(c.sCode, sizeof c.sCode, "%s", code);
    std::snprintf(c.sCodeName, sizeof c.sCodeName, "%s", name);
    std::snprintf(c.sHelp, sizeof c.sHelp, "%s", help);
    return c;
}

TEST_F(SmallDialogsTest, ChooseCodeListsPaddedLinesAndHandsBackTheChosenIndex)
{
    const _CodeInfo codes[] = {
        Code("1001", "库存现金", "KCXJ"),
        Code("10020101", "工商银行", "GSYH"),
        // Code and name of 40 bytes and more: the mnemonic follows at once.
        Code("100202", "中国工商银行北京分行海淀支行营业部户", "ZGGS"),
        Code("123456789012345", "甲", ""),
    };
    // The code is padded to 16 bytes and the name to 24, so the mnemonic starts at byte 40. A
    // Chinese character counts as two bytes: 甲 takes 22 blanks and 库存现金 takes 16. The 18-character
    // name fills 36 bytes, overruns its column and gets no blank after it.
    const std::vector<std::string> expected = {
        "1001            库存现金                KCXJ",
        "10020101        工商银行                GSYH",
        "100202          中国工商银行北京分行海淀支行营业部户ZGGS",
        "123456789012345 甲                      ",
    };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], CChooseCodeDlg::FormatLine(codes[i]).GetString());

    struct Case
    {
        int start;   // m_nSelect before the dialog
        int choose;  // the line the user takes
        bool dbl;    // by a double click, else selection and OK
    };
    // The cases keep the opening selection, move it and confirm with OK, and take another line by
    // double click.
    for (const Case& c : {Case{1, 1, false}, Case{1, 3, false}, Case{2, 0, true}}) {
        SCOPED_TRACE(c.choose);
        std::vector<std::string> lines;
        // Both start at values the checks below reject, so a script that never ran cannot pass.
        int selected = -1;
        bool cancelShown = true;
        t::SetDialogScript(CChooseCodeDlg::IDD, [&](CWnd* d) {
            HWND list = DialogItem(d, CChooseCodeDlg::IDC_CODES);
            lines = ListTexts(list);
            selected = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
            cancelShown = ::IsWindowVisible(DialogItem(d, IDCANCEL));
            if (c.start == 1 && c.choose == 1)
                t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/ChooseCode.png").c_str());
            if (c.dbl) {
                const int h = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
                const int top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
                t::DoubleClick(list, 20, (c.choose - top) * h + h / 2);
            } else {
                t::SelectItem(list, c.choose);
                t::Click(DialogItem(d, IDOK));
            }
        });
        CChooseCodeDlg dlg;
        // The dialog receives pointers into the local array, which outlives it; the cast is needed
        // because the list holds non-const pointers.
        for (const _CodeInfo& code : codes)
            dlg.m_arrCodes.Add(const_cast<_CodeInfo*>(&code));
        // This field works both ways: the line selected on opening goes in, and the chosen line
        // comes out.
        dlg.m_nSelect = c.start;
        EXPECT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ(expected, lines);
        EXPECT_EQ(c.start, selected);
        EXPECT_FALSE(cancelShown);
        EXPECT_EQ(c.choose, dlg.m_nSelect);
    }
}

}  // namespace
