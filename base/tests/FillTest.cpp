// Guards the combo fillers and period combos, driven in a dialog as the
// condition dialogs use them, against wrong entries, texts or item data,
// preselections that fall back the wrong way, a combo changed by a failed
// read, and a person reported that is not the one selected; and the
// existence checks against answering "exists" for a row that is gone, and
// against saying a row is gone when its read failed.
#include <string>
#include <vector>

#include "BaseDbTest.h"
#include "Dialog.h"
#include "GetData.h"
#include "InitComboFun.h"
#include "MxCodePage.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"
#include "UiResource.h"
#include "UiTestSupport.h"
#include "UsefulCombox.h"

using basedbtest::CLoggedInTest;
using basedbtest::Fail;
namespace t = mx::ui::test;

namespace {

// The ids run without a gap from IDC_CODE to IDC_END, and AddTemplate walks that range to make one
// combo per id. A new combo has to lie inside the range, and IDC_LAST has to stay equal to the
// last one, or the template will lack it.
enum : int {
    IDD_FILL = 7401,
    IDC_CODE = 7402,
    IDC_TAB,
    IDC_CLASS,
    IDC_ITEMS,
    IDC_NAME,
    IDC_NAME3,
    IDC_DEPT,
    IDC_UNIT,
    IDC_CLASSES,
    IDC_AMOUNT,
    IDC_START,
    IDC_END,
    IDC_LAST = IDC_END,
};

// Lays the combos out in three columns, 120 units apart, with rows 30 units apart. IDC_DEPT, for
// example, has i = 6, so it sits in column 0 of row 2, at x = 8 and y = 68.
void AddTemplate()
{
    DLGTEMPLATEDATA d;
    d.nID = IDD_FILL;
    d.cx = 380;
    d.cy = 220;
    d.lpszCaption = "查询条件";
    for (int id = IDC_CODE; id <= IDC_LAST; ++id) {
        const int i = id - IDC_CODE;
        // The style asks for no CBS_SORT, so the entries stay in the order the fillers add them
        // and the tests can compare whole lists in order.
        d.items.push_back(DlgComboBox(id, static_cast<short>(8 + (i % 3) * 120), static_cast<short>(8 + (i / 3) * 30),
                                      110, 120, CBS_DROPDOWNLIST | WS_VSCROLL));
    }
    d.items.push_back(DlgDefPushButton("确定", IDOK, 300, 196, 60, 16));
    mx::ui::AddDialogTemplate(nullptr, d);
}

// A condition dialog: the period combos are its own CUsefulCombox members,
// coupled on the start's selection; the other combos are plain controls.
class CFillDlg : public CDialog
{
public:
    CFillDlg() : CDialog(IDD_FILL) {}
    CUsefulCombox m_start, m_end;

protected:
    // The base call comes first, then the subclassing, which needs the child windows to exist, and
    // last the fill, which works through the two attached members.
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_start.SubclassDlgItem(IDC_START, this);
        m_end.SubclassDlgItem(IDC_END, this);
        CGetData::InitMonthCombox(&m_start, &m_end, 2003, "2003.05");
        return TRUE;
    }
    // Windows sends CBN_SELCHANGE for a choice made by the user, not for CB_SETCURSEL. Filling or
    // preselecting the start from code therefore does not come through here.
    void OnSelStart() { CGetData::SelChangeMonthCombox(&m_start, &m_end); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFillDlg, CDialog)
ON_CBN_SELCHANGE(IDC_START, OnSelStart)
END_MESSAGE_MAP()

// "text" or "text#data" for each entry, and the selected text ("" for none).
std::vector<std::string> Entries(HWND dlg, int id, bool data = false)
{
    // A missing control or a failed count gives 0 or CB_ERR, so the loop does not run and the
    // result is an empty list.
    HWND h = ::GetDlgItem(dlg, id);
    std::vector<std::string> out;
    const int n = static_cast<int>(::SendMessage(h, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        // CB_GETLBTEXT is given no buffer size, so an entry's text must fit into 255 bytes plus
        // the terminator.
        char buf[256] = {};
        ::SendMessage(h, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        std::string e = buf;
        if (data)
            e += "#" + std::to_string(static_cast<LONG>(::SendMessage(h, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
        out.push_back(e);
    }
    return out;
}

std::string Selected(HWND dlg, int id)
{
    HWND h = ::GetDlgItem(dlg, id);
    const int i = static_cast<int>(::SendMessage(h, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected. The empty string then
    // stands for "no selection" in the comparisons.
    if (i < 0)
        return "";
    char buf[256] = {};
    ::SendMessage(h, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
    return buf;
}

using Strings = std::vector<std::string>;

// Fixture that adds the dialog template before a test body runs. The test bodies do their checks
// inside a modal dialog through WithDialog, except the existence checks, which need no dialog.
class FillTest : public CLoggedInTest
{
protected:
    FillTest()
    {
        EnsureUiApp();
        AddTemplate();
    }
    // The script set by WithDialog holds references to locals of that call, so it must not be left
    // registered for a later dialog.
    void TearDownSet() override { t::ClearDialogScripts(); }

    // Runs body on the open dialog, then presses OK.
    void WithDialog(const std::function<void(CFillDlg*, HWND)>& body)
    {
        // The dialog and the flag live on this stack frame while DoModal blocks, which keeps the
        // references captured by the script valid until the dialog closes.
        CFillDlg dlg;
        bool ran = false;
        t::SetDialogScript(IDD_FILL, [&](CWnd* d) {
            // A failed ASSERT inside body returns from body alone. The lines after it still run,
            // so OK is pressed and the modal loop ends even when a check fails.
            body(&dlg, d->m_hWnd);
            ran = true;
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        ASSERT_EQ(IDOK, dlg.DoModal());
        // Without this check, a dialog that closed with OK before the script ran would pass with
        // none of its checks made.
        EXPECT_TRUE(ran);
    }
};

// The fillers here answer 1 when they filled the combo and 0 when they got no rows. Several calls
// share a combo on purpose, to show that a new fill replaces the old entries and that a 0 leaves
// them alone.
TEST_P(FillTest, AccountsClassesItemsAndFormats)
{
    WithDialog([](CFillDlg*, HWND h) {
        const char* db = g_lpszMqZwDBName;
        // The code is compared as text, so '1405' is below '2'. The expected item data, such as 5
        // for the entry at index 2, shows that it is not the list position.
        EXPECT_EQ(1, CInitComboFun::InitCodeComb_1Blank(db, "byGrade = 1 AND sCode < '2' ORDER BY sCode", h, IDC_CODE,
                                                        "1122 应收账款"));
        EXPECT_EQ(Strings({"1001 库存现金#1", "1002 银行存款#2", "1122 应收账款#5", "1221 其他应收款#6",
                           "1405 库存商品#7"}),
                  Entries(h, IDC_CODE, true));
        EXPECT_EQ("1122 应收账款", Selected(h, IDC_CODE));
        EXPECT_EQ(1, CInitComboFun::InitCodeComb_2Sep(db, "sCode = '1001'", h, IDC_CODE, "nothing"));
        EXPECT_EQ(Strings({"库存现金(1001)#1"}), Entries(h, IDC_CODE, true));
        EXPECT_EQ("库存现金(1001)", Selected(h, IDC_CODE));  // not found: the first
        // A failed read leaves the combo as it was.
        EXPECT_EQ(0, CInitComboFun::InitCodeComb_1Blank(db, "sCode = '9999'", h, IDC_CODE, ""));
        EXPECT_EQ(Strings({"库存现金(1001)"}), Entries(h, IDC_CODE));

        EXPECT_EQ(1, CInitComboFun::InitCodeComb_2Tab(db, "sItemId = '01'", h, IDC_TAB, ""));
        EXPECT_EQ(Strings({"5001 生产成本#16", "6001 主营业务收入#17"}), Entries(h, IDC_TAB, true));
        EXPECT_EQ("5001 生产成本", Selected(h, IDC_TAB));
        EXPECT_EQ(0, CInitComboFun::InitCodeComb_2Tab(db, "sItemId = '99'", h, IDC_TAB, ""));

        // This filler treats its preselection differently from the account fillers: a text that is
        // not found selects nothing, where those fall back to the first entry.
        EXPECT_EQ(1, CInitComboFun::InitItemClassCombox(db, "", h, IDC_CLASS, "missing"));
        EXPECT_EQ(Strings({"01 工程#1"}), Entries(h, IDC_CLASS, true));
        EXPECT_EQ("", Selected(h, IDC_CLASS));  // not found: nothing
        // A class gives two entries here, one for its code and one for its name, told apart by
        // item data 1 and 2.
        EXPECT_EQ(1, CInitComboFun::InitPartNameCombox(db, "", h, IDC_CLASS, ""));
        EXPECT_EQ(Strings({"编码 01#1", "核算名称 01#2"}), Entries(h, IDC_CLASS, true));
        EXPECT_EQ("编码 01", Selected(h, IDC_CLASS));  // empty: the first

        // This overload takes a class code instead of a condition and lists the names of the items
        // in that class.
        EXPECT_EQ(1, CInitComboFun::InitPartNameCombox(db, h, IDC_ITEMS, "01", "二号工程"));
        EXPECT_EQ(Strings({"一号工程", "二号工程"}), Entries(h, IDC_ITEMS));
        EXPECT_EQ("二号工程", Selected(h, IDC_ITEMS));
        // A quote inside the class code must give 0, and the two entries from the call before must
        // still be there.
        EXPECT_EQ(0, CInitComboFun::InitPartNameCombox(db, h, IDC_ITEMS, "0'1", ""));
        EXPECT_EQ(2u, Entries(h, IDC_ITEMS).size());

        // One row per kind of account: the code passed in, with or without its name, the format
        // asked for, and what must come back. In the second row 数量外币式 is not among the two formats
        // offered, so the choice falls back to 金额式.
        struct Amount
        {
            const char* code;
            const char* format;
            Strings entries;
            const char* selected;
            const char* unit;
            const char* currency;
            int value;
            int flag;
        } amounts[] = {
            {"140501 甲商品", "数量金额式", {"金额式", "数量金额式"}, "数量金额式", "数量单位：件", "", -1, 1},
            {"100202 美元户", "数量外币式", {"金额式", "外币金额式"}, "金额式", "", "外币币名：美元", 1, 1},
            {"1001", "数量外币式", {"金额式"}, "金额式", "", "", -1, 1},
            {"2202 应付账款", "", {"金额式"}, "金额式", "", "", -1, 0},
        };
        for (const Amount& a : amounts) {
            // The start values -5 and "x" match no expected result, so an output that the call
            // leaves unwritten makes the comparison fail.
            int flag = -5, value = -5;
            CString unit = "x", currency = "x", format = a.format;
            EXPECT_EQ(1, CInitComboFun::InitAmountCombox(db, h, IDC_AMOUNT, a.code, flag, unit, currency, value, format));
            EXPECT_EQ(a.entries, Entries(h, IDC_AMOUNT)) << a.code;
            EXPECT_EQ(a.selected, Selected(h, IDC_AMOUNT)) << a.code;
            // The format goes in as the wish and comes out as the text really selected, so after a
            // fallback the caller holds 金额式 and not its own value.
            EXPECT_STREQ(a.selected, format) << a.code;
            EXPECT_STREQ(a.unit, unit) << a.code;
            EXPECT_STREQ(a.currency, currency) << a.code;
            EXPECT_EQ(a.value, value) << a.code;
            EXPECT_EQ(a.flag, flag) << a.code;
        }
        int flag = 0, value = 0;
        CString unit, currency, format;
        EXPECT_EQ(0, CInitComboFun::InitAmountCombox(db, h, IDC_AMOUNT, "9999", flag, unit, currency, value, format));
        format = "外币金额式";
        // This overload has no account to look at, so it offers all four formats. An unknown one,
        // as in the next call, is again replaced by the first.
        EXPECT_EQ(1, CInitComboFun::InitAmountCombox(h, IDC_AMOUNT, format));
        EXPECT_EQ(Strings({"金额式", "数量金额式", "外币金额式", "数量外币式"}), Entries(h, IDC_AMOUNT));
        EXPECT_EQ("外币金额式", Selected(h, IDC_AMOUNT));
        format = "其它";
        EXPECT_EQ(1, CInitComboFun::InitAmountCombox(h, IDC_AMOUNT, format));
        EXPECT_STREQ("金额式", format);
    });
}

TEST_P(FillTest, PersonsDepartmentsAndUnitsFromBalancesAndUnpostedLines)
{
    std::string error;
    // This voucher is posted, so it counts in the balances and leaves no unposted line behind for
    // the first half of the test.
    ASSERT_NE(0, m_set.AddVoucher("2003-02-03 记 6602 借 20.00 部门=02 / 1001 贷 20.00 posted", error)) << error;
    WithDialog([this](CFillDlg*, HWND h) {
        const char* db = g_lpszMqZwDBName;
        // The name works as a prefix on the way in, so 张 finds 张三, and person returns the item
        // data of the entry selected.
        CString name = "张";
        LONG person = 0;
        EXPECT_EQ(1, CInitComboFun::InitNameCombox(db, 1, name, h, IDC_NAME, person));
        EXPECT_EQ(Strings({"张三#1"}), Entries(h, IDC_NAME, true));
        EXPECT_EQ(1, person);
        name = "王";
        EXPECT_EQ(1, CInitComboFun::InitNameCombox(db, 2, name, h, IDC_NAME, person));
        EXPECT_STREQ("李四", name);  // none begins with it: the first, whose text it takes
        EXPECT_EQ(2, person);
        // With nobody to list, this filler empties the combo and resets both outputs, unlike the
        // account fillers, which keep the old entries.
        EXPECT_EQ(0, CInitComboFun::InitNameCombox(db, 3, name, h, IDC_NAME, person));
        EXPECT_TRUE(Entries(h, IDC_NAME).empty());
        EXPECT_EQ(-1, person);
        EXPECT_STREQ("", name);

        // No unposted line yet: the balances still fill the combos; the
        // results stay as callers expect them.
        EXPECT_EQ(1, CInitComboFun::InitNameCombox_3Tab(db, 1, h, IDC_NAME3, "张三", person));
        EXPECT_EQ(Strings({"张三"}), Entries(h, IDC_NAME3));
        EXPECT_EQ(1, person);
        // The result is 1 although 张三 is the sole entry and 李四 is not found: it tells that the
        // combo was filled, not that a person was chosen. Callers have to look at person for that.
        EXPECT_EQ(1, CInitComboFun::InitNameCombox_3Tab(db, 1, h, IDC_NAME3, "李四", person));
        EXPECT_EQ("", Selected(h, IDC_NAME3));
        EXPECT_EQ(-1, person);  // nothing selected: no person
        // The result is 0 although two departments are listed, so it cannot be read as "combo
        // empty". The same call answers 1 further down, once unposted lines exist.
        EXPECT_EQ(0, CInitComboFun::InitDeptComb_3Tab(db, h, IDC_DEPT, ""));
        EXPECT_EQ(Strings({"行政部", "销售部"}), Entries(h, IDC_DEPT));
        EXPECT_EQ(0, CInitComboFun::InitUnitCombox_3Tab(db, h, IDC_UNIT, "南方公司"));
        EXPECT_EQ(Strings({"东方公司", "南方公司", "北方工厂"}), Entries(h, IDC_UNIT));
        EXPECT_EQ("南方公司", Selected(h, IDC_UNIT));

        std::string error;
        // Left unposted, this voucher brings in 华东组, which the balances did not give. The next one
        // repeats a department and a person already listed, which must not appear twice.
        ASSERT_NE(0, m_set.AddVoucher("2003-02-04 记 5001 借 30.00 部门=0201 项目=01:001 / 1001 贷 30.00", error))
            << error;
        ASSERT_NE(0, m_set.AddVoucher("2003-02-05 记 1221 借 7.00 部门=01 个人=001 / 1001 贷 7.00", error)) << error;
        EXPECT_EQ(1, CInitComboFun::InitDeptComb_3Tab(db, h, IDC_DEPT, "华东组"));
        EXPECT_EQ(Strings({"行政部", "销售部", "华东组"}), Entries(h, IDC_DEPT));
        EXPECT_EQ("华东组", Selected(h, IDC_DEPT));
        EXPECT_EQ(1, CInitComboFun::InitNameCombox_3Tab(db, 1, h, IDC_NAME3, "", person));
        EXPECT_EQ(Strings({"张三"}), Entries(h, IDC_NAME3));  // listed once
        EXPECT_EQ(1, person);
        EXPECT_EQ(1, CInitComboFun::InitDeptCombox(db, "lCodeId = 18", h, IDC_DEPT, ""));
        EXPECT_EQ(Strings({"销售部"}), Entries(h, IDC_DEPT));
        // No balance fits the condition, so the result is 0 and 销售部 from the call before stays in
        // the list.
        EXPECT_EQ(0, CInitComboFun::InitDeptCombox(db, "lCodeId = 1", h, IDC_DEPT, ""));  // no such balance
        EXPECT_EQ(Strings({"销售部"}), Entries(h, IDC_DEPT));

        EXPECT_EQ(1, CInitComboFun::InitUnitCombox(db, "lClassId = 1", h, IDC_UNIT, "南方公司"));
        EXPECT_EQ(Strings({"东方公司#0", "南方公司#0"}), Entries(h, IDC_UNIT, true));
        EXPECT_EQ("南方公司", Selected(h, IDC_UNIT));
        // A database that cannot be read gives 0 as well, and the two units already listed remain.
        EXPECT_EQ(0, CInitComboFun::InitUnitCombox("NoSuchBook", "", h, IDC_UNIT, ""));
        EXPECT_EQ(2u, Entries(h, IDC_UNIT).size());

        EXPECT_EQ(1, CInitComboFun::InitEnterClassCombox(db, "", h, IDC_CLASSES, ""));
        EXPECT_EQ(Strings({"客户", "供应商", "其它"}), Entries(h, IDC_CLASSES));
        EXPECT_EQ("客户", Selected(h, IDC_CLASSES));
        // Emptying the table comes last because the fill above needs its rows. The three entries
        // must survive the second call, which finds none.
        ASSERT_EQ(0, m_set.Year().ExecuteSQL("DELETE FROM EnterClass"));
        EXPECT_EQ(0, CInitComboFun::InitEnterClassCombox(db, "", h, IDC_CLASSES, ""));
        EXPECT_EQ(3u, Entries(h, IDC_CLASSES).size());
    });
}

// The period combos: filled at the dialog's start, coupled when the start
// changes, reset from a month.
TEST_P(FillTest, PeriodCombosFollowTheStartChoice)
{
    // OnInitDialog has already filled both combos when the body starts, so the first checks look
    // at its result: the whole year in each, with 2003.05 selected.
    WithDialog([](CFillDlg* dlg, HWND h) {
        EXPECT_EQ(12u, Entries(h, IDC_START).size());
        EXPECT_EQ(12u, Entries(h, IDC_END).size());
        EXPECT_EQ("2003.05", Selected(h, IDC_START));
        EXPECT_EQ("2003.05", Selected(h, IDC_END));

        // Given months, this overload starts the end list at the start month: 4 to 12 makes 9
        // entries, and 6 is selected.
        CInitComboFun::InitMonthCombox(&dlg->m_start, &dlg->m_end, 2003, 4, 6);
        EXPECT_EQ(12u, Entries(h, IDC_START).size());
        EXPECT_EQ(Strings({"2003.04#4", "2003.05#5", "2003.06#6", "2003.07#7", "2003.08#8", "2003.09#9",
                           "2003.10#10", "2003.11#11", "2003.12#12"}),
                  Entries(h, IDC_END, true));
        EXPECT_EQ("2003.04", Selected(h, IDC_START));
        EXPECT_EQ("2003.06", Selected(h, IDC_END));

        // The index counts from 0, so 6 is July. The end list shrinks to 7 to 12, and since June
        // is no longer in it, the first entry is taken.
        t::SelectItem(::GetDlgItem(h, IDC_START), 6);  // 2003.07: the end's 2003.06 is gone
        EXPECT_EQ(Strings({"2003.07#7", "2003.08#8", "2003.09#9", "2003.10#10", "2003.11#11", "2003.12#12"}),
                  Entries(h, IDC_END, true));
        EXPECT_EQ("2003.07", Selected(h, IDC_END));
        // Index 2 is March, so the end list grows to 3 to 12, which is 10 entries. July is still
        // among them and stays selected.
        t::SelectItem(::GetDlgItem(h, IDC_START), 2);  // 2003.03: the end keeps 2003.07
        EXPECT_EQ(10u, Entries(h, IDC_END).size());
        EXPECT_EQ("2003.07", Selected(h, IDC_END));

        EXPECT_TRUE(t::RenderToPng(h, OutPath("fill-periods.png").c_str()));

        CInitComboFun::MonthEdComboReset(&dlg->m_end, 2003, 10, 11);
        EXPECT_EQ(Strings({"2003.10", "2003.11", "2003.12"}), Entries(h, IDC_END));
        EXPECT_EQ("2003.11", Selected(h, IDC_END));
        // Month 2 lies before the first listed month, 10, so the selection falls back to that
        // first entry.
        CInitComboFun::MonthEdComboReset(&dlg->m_end, 2003, 10, 2);
        EXPECT_EQ("2003.10", Selected(h, IDC_END));
    });
}

// The checks answer 0 when the row is there and 1 when it is gone, the reverse of what their names
// suggest, and a 1 comes with a message box.
TEST_P(FillTest, ExistenceChecksAnswerOneForAGoneRow)
{
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("DELETE FROM Code WHERE sCode = '140502'"));
    mx::CMessageBoxResponder responder(Fail());
    // The answers must be queued before the table below is built, because its initialisers already
    // make the calls. Four of the eight cases raise a box.
    for (int i = 0; i < 4; ++i)
        responder.Push(IDOK);
    // A braced list is evaluated from left to right, so the boxes come up in the order of the
    // rows. The code with quotes must be looked up as one plain value: taken as SQL, its OR would
    // match and give 0.
    struct Case
    {
        const char* what;
        int result;
        const char* message;  // nullptr: none
    } cases[] = {
        {"1001", CodeIsExist("1001"), nullptr},
        {"140502", CodeIsExist("140502"), "该科目已经被修改或删除!"},
        {"1001' OR 'a'='a", CodeIsExist("1001' OR 'a'='a"), "该科目已经被修改或删除!"},
        {"currency 1", CyrencyIsExist(1), nullptr},
        {"currency 5", CyrencyIsExist(5), "该货币类型已经被修改或删除!"},
        {"记", SignIsExist("记"), nullptr},
        {"X", SignIsExist("X"), "该凭证类别已经被修改或删除!"},
        {"settle 2", SettleIsExist("2"), nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message ? 1 : 0, c.result) << c.what;
    // Exactly four boxes also proves that the rows that do exist raised none.
    ASSERT_EQ(4u, responder.Boxes().size());
    // Moves on only for cases that expect a message, so box 0 belongs to 140502 and box 3 to the
    // sign X.
    size_t box = 0;
    for (const Case& c : cases) {
        if (c.message) {
            EXPECT_STREQ(c.message, responder.Boxes()[box++].text) << c.what;
        }
    }
    // A read that fails is no proof that the row is gone: it says so.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("ALTER TABLE Sign RENAME TO SignAway"));
    responder.Push(IDOK);
    // The renamed table makes the read fail. The result is 1, the same as for a gone row, so the
    // text of the box is what tells the two apart.
    EXPECT_EQ(1, SignIsExist("记"));
    ASSERT_EQ(5u, responder.Boxes().size());
    // Position 0 means that the message begins with this text; whatever follows it is left open.
    EXPECT_EQ(0u, mx::FindText(responder.Boxes()[4].text.GetString(), "不能读取数据，请稍后重试：")) << responder.Boxes()[4].text.GetString();
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("ALTER TABLE SignAway RENAME TO Sign"));
}

// TEST_P bodies do not run without an instantiation, so the tests above depend on this line.
DBTEST_ENGINES(FillTest);

}  // namespace
