// Guards the auxiliary input of a voucher line against fields shown for the
// wrong accounts or in the wrong order, bad objects let through, a refused
// field losing the focus, texts cut inside a character, wrong amounts from
// the unit price and typed texts that change the SQL run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AssistantInputDlg.h"
#include "BaseTestSupport.h"
#include "DC.h"
#include "GetData.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "ReferenceDlgs.h"
#include "SmallPickers.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"
#include "UiTestSupport.h"

namespace {

namespace t = mx::ui::test;
using localsql::EngineKind;

// The ids run without a gap from quantity to date, and ShownEdits walks that range. A new edit
// needs an id inside it to be noticed.
constexpr int kEditQuantity = 8176, kEditPrice = 8177, kEditDept = 8178, kEditPerson = 8179, kEditSalesman = 8180,
              kEditBusiness = 8181, kEditItem = 8182, kEditUnit = 8183, kEditSettle = 8184, kEditStlNum = 8185,
              kEditDate = 8186;

// Each test runs on its own account set, logged in, with a voucher and a page of two empty lines.
// Run opens the dialog on one of them and a script plays the user; results are read from the line
// afterwards, so successive runs in one test build on each other.
class AssistantInputTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder())) << m_set.Year().GetErrorInfo();
        // The account marked with persons and units at once, and a quantity account.
        Exec("UPDATE Code SET sAssBook = 'AB' WHERE sCode = '1221'");
        // One account gets quantity only, while 100201 shows quantity and bank fields together.
        // The marks are changed before the logon; a test that changes them later has to reload the
        // account table itself.
        Exec("UPDATE Code SET sBookType = '数量金额式' WHERE sCode IN ('140501', '100201')");
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
        // This date is the limit for a line's own date: the 15th passes and the 16th is refused.
        m_cert.m_mainInfo.dtBill = COleDateTime(2003, 1, 15, 0, 0, 0).m_dt;
        // Two lines give the valid indexes 0 and 1; the tests use 1 unless they say otherwise.
        m_page.Add(new CCertificSubItemInfo);
        m_page.Add(new CCertificSubItemInfo);
    }
    void TearDown() override
    {
        // Scripts are dropped here too, so that none reaches the next test when a test ends early.
        t::ClearDialogScripts();
        m_set.LogOut();
    }
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on with
    // the failure recorded.
    void Exec(const std::string& sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql; }
    // The reference leads into the page itself, so a test prepares and checks the very data the
    // dialog edits.
    _UnregSubInfo& Line(int i = 1) { return m_page.GetAt(i)->m_subInfo; }

    // Runs the dialog on line 1 of the page for an account; the script sees
    // the started dialog and ends it.
    int Run(const char* code, const std::function<void(CWnd*)>& script, BOOL* pStarted = nullptr, int line = 1)
    {
        // A fresh dialog for each run: whatever a second run shows can only have come from the
        // line, the voucher or the database.
        CAssistantInputDlg dlg;
        dlg.m_pCertific = &m_cert;
        dlg.m_pSubPage = &m_page;
        dlg.m_nLineIndex = line;
        dlg.m_strCode = code;
        bool ran = false;
        // The script must close the dialog with Ok or Cancel, otherwise DoModal does not return.
        // It captures locals by reference, so it must not outlive this call.
        t::SetDialogScript(CAssistantInputDlg::IDD, [&](CWnd* d) {
            ran = true;
            script(d);
        });
        const int result = static_cast<int>(dlg.DoModal());
        // This also removes picker scripts that were set from inside the dialog's script.
        t::ClearDialogScripts();
        if (pStarted)
            *pStarted = dlg.m_bStarted;
        // The return value alone cannot show this, because a dialog that did not start and a
        // cancelled one both give IDCANCEL.
        if (!dlg.m_bStarted) {
            EXPECT_FALSE(ran) << "a dialog that did not start was shown";
        }
        return result;
    }
    static void Type(CWnd* d, int id, const char* text) { t::TypeText(::GetDlgItem(d->m_hWnd, id), text); }
    static std::string Text(CWnd* d, int id) { return ItemText(d, id); }
    static void Ok(CWnd* d) { t::Click(::GetDlgItem(d->m_hWnd, IDOK)); }
    static void Cancel(CWnd* d) { t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL)); }

    // The edits shown, top to bottom.
    static std::vector<int> ShownEdits(CWnd* d)
    {
        std::vector<std::pair<int, int>> shown;
        for (int id = kEditQuantity; id <= kEditDate; ++id) {
            HWND h = ::GetDlgItem(d->m_hWnd, id);
            if (h && ::IsWindowVisible(h)) {
                RECT r;
                ::GetWindowRect(h, &r);
                // Sorting by the top edge gives the order on screen, not the order of ids: for
                // 1221 the salesman (8180) comes after the unit (8183). Edits at the same height
                // would fall back to id order.
                shown.emplace_back(r.top, id);
            }
        }
        std::sort(shown.begin(), shown.end());
        std::vector<int> ids;
        for (auto& s : shown)
            ids.push_back(s.second);
        return ids;
    }

    basetest::CAccountSet m_set;
    CCertificInfo m_cert;
    CCertificSubPageInfo m_page;
};

TEST_P(AssistantInputTest, AccountMarksDecideTheFieldsAndTheirOrder)
{
    // The expected lists are in screen order, and each first entry is also the edit that must have
    // the focus at the start.
    const struct
    {
        const char* code;
        std::vector<int> edits;  // empty: the dialog does not start
    } cases[] = {
        {"100201", {kEditQuantity, kEditPrice, kEditSettle, kEditStlNum, kEditDate}},  // "RE" and quantity
        {"1221", {kEditDept, kEditPerson, kEditBusiness, kEditUnit, kEditSalesman}},   // "A" and "B"
        {"6602", {kEditDept}},                                                         // "C"
        {"6001", {kEditItem}},                                                         // "D"
        {"5001", {kEditDept, kEditItem}},                                              // "CD"
        {"1001", {}},                                                                  // cash "R": nothing
        {"9999", {}},                                                                  // not in the chart
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        std::vector<int> shown;
        std::string title;
        // Set to TRUE so that a FALSE afterwards proves that Run wrote the dialog's own answer.
        BOOL started = TRUE;
        const int result = Run(
            c.code,
            [&](CWnd* d) {
                shown = ShownEdits(d);
                title = Text(d, 8175);
                // The front of an empty list must not be read. For such accounts the dialog does
                // not start, so this script does not run.
                EXPECT_EQ(::GetFocus(), ::GetDlgItem(d->m_hWnd, c.edits.front()));
                Cancel(d);
            },
            &started);
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(started != FALSE, !c.edits.empty());
        EXPECT_EQ(shown, c.edits);
        if (!c.edits.empty()) {
            EXPECT_EQ(title, std::string("请您为科目: ") + c.code + " 填写辅助项");
        }
    }
    // A line that is not on the page, and no page at all.
    BOOL started = TRUE;
    // The page ends at index 1, so 2 is the first index past it; the call below tries one further
    // out.
    EXPECT_EQ(Run(
                  "1221", [](CWnd* d) { Cancel(d); }, &started, 2),
              IDCANCEL);
    EXPECT_FALSE(started);
    EXPECT_EQ(Run(
                  "1221", [](CWnd* d) { Cancel(d); }, &started, 5),
              IDCANCEL);
    EXPECT_FALSE(started);
}

TEST_P(AssistantInputTest, RefusalsKeepTheDialogWithTheFocusOnTheField)
{
    using Texts = std::map<int, const char*>;
    // The cases for 1221 climb through the checks, each filling in what the one before lacked. 销售部
    // with 张三 names two valid objects that do not belong together, and the next case repeats it by
    // code. The item text with quotes must be searched as plain text: read as SQL it would match
    // and pass.
    const struct
    {
        const char* code;
        Texts texts;
        const char* message;
        int focus;
    } cases[] = {
        {"1221", {}, "部门不能为空!", kEditDept},
        {"1221", {{kEditDept, "无此部门"}}, "非法的部门!", kEditDept},
        {"1221", {{kEditDept, "行政部"}}, "姓名不能为空!", kEditPerson},
        {"1221", {{kEditDept, "行政部"}, {kEditPerson, "王五"}}, "非法的姓名!", kEditPerson},
        {"1221", {{kEditDept, "销售部"}, {kEditPerson, "张三"}}, "该部门没有此人!", kEditPerson},
        {"1221", {{kEditDept, "02"}, {kEditPerson, "001"}}, "该部门没有此人!", kEditPerson},
        {"1221", {{kEditDept, "01"}, {kEditPerson, "001"}}, "往来单位不能为空!", kEditUnit},
        {"1221", {{kEditDept, "01"}, {kEditPerson, "张三"}, {kEditUnit, "西方公司"}}, "非法的往来单位!", kEditUnit},
        {"6001", {}, "产品名称不能为空!", kEditItem},
        {"6001", {{kEditItem, "三号工程"}}, "非法的产品名称!", kEditItem},
        {"6001", {{kEditItem, "一号工程' OR '1'='1"}}, "非法的产品名称!", kEditItem},
        {"100201", {{kEditSettle, "9"}}, "非法的结算方式!", kEditSettle},
        {"100201", {{kEditDate, "2003-13-45"}}, "日期不合法!", kEditDate},
        {"100201", {{kEditDate, "2003-01-16"}}, "发生日期不能超过制单日期!", kEditDate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        // One answer is queued because each case expects exactly one refusal.
        boxes.Push(IDOK);
        HWND focus = nullptr, expected = nullptr;
        bool open = false;
        // A copy, not a reference, as the line itself is what might change.
        const _UnregSubInfo before = Line();
        Run(c.code, [&](CWnd* d) {
            for (const auto& [id, text] : c.texts)
                Type(d, id, text);
            Ok(d);
            // Focus and visibility are read while the dialog is still open; after Cancel there
            // would be nothing left to compare.
            focus = ::GetFocus();
            expected = ::GetDlgItem(d->m_hWnd, c.focus);
            open = ::IsWindowVisible(d->m_hWnd) != FALSE;
            Cancel(d);
        });
        // An ASSERT, because the next line indexes the first box.
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_STREQ(boxes.Boxes()[0].text, c.message);
        EXPECT_EQ(boxes.Boxes()[0].nType & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
        EXPECT_EQ(focus, expected);
        EXPECT_TRUE(open);
        // A refused OK must not have written part of the input, even when the department typed was
        // valid.
        EXPECT_EQ(Line().lDeptId, before.lDeptId);
        EXPECT_EQ(Line().lPersonId, before.lPersonId);
    }
}

// A person belongs to a department: with the department left empty the
// person's own is taken, without a refusal.
TEST_P(AssistantInputTest, APersonWithoutADepartmentTypedTakesHisOwn)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const int result = Run("1221", [&](CWnd* d) {
        Type(d, kEditPerson, "李四");
        // The unit is required for this account as well, so it is typed; only the department is
        // left empty.
        Type(d, kEditUnit, "002");
        Ok(d);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(Line().lPersonId, 2);
    EXPECT_EQ(Line().lDeptId, 2) << "李四's 销售部";
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_P(AssistantInputTest, PersonsAndUnitsAreWrittenWithTextsCutAtTheirWidth)
{
    // Enterprise 3 is set beforehand to show that the dialog starts from the line's ids and turns
    // them into names.
    Line().lEnterId = 3;
    const int result = Run("1221", [&](CWnd* d) {
        EXPECT_EQ(Text(d, kEditUnit), "北方工厂");  // filled from the line
        Type(d, kEditDept, "01");
        Type(d, kEditPerson, "张三");
        Type(d, kEditUnit, "002");
        Type(d, kEditBusiness, "业务号ABCDEFG");  // 13 bytes into 10
        Type(d, kEditSalesman, "a欧阳修远");      // 9 bytes into 8: the last character goes whole
        Ok(d);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(Line().lDeptId, 1);
    EXPECT_EQ(Line().lPersonId, 1);
    EXPECT_EQ(Line().lEnterId, 2);
    // The three Chinese characters take 6 bytes, which leaves 4 of the 10 for "ABCD".
    EXPECT_STREQ(Line().sBill, "业务号ABCD");
    // The letter and three characters take 7 bytes. The eighth would be half of 远, so it stays
    // unused.
    EXPECT_STREQ(Line().sName, "a欧阳修");

    // Opened again, the line's objects are shown by name.
    Run("1221", [&](CWnd* d) {
        // Code "01" was typed, yet the name comes back: the line keeps the id, not the typed text.
        EXPECT_EQ(Text(d, kEditDept), "行政部");
        EXPECT_EQ(Text(d, kEditPerson), "张三");
        EXPECT_EQ(Text(d, kEditUnit), "南方公司");
        EXPECT_EQ(Text(d, kEditSalesman), "a欧阳修");
        Cancel(d);
    });
}

TEST_P(AssistantInputTest, UnitPriceGivesTheAmount)
{
    // Money is held in ten-thousandths: 3 × 2.5 = 7.5 is 75000. The first two cases differ only in
    // the old amount, so a zero amount is what marks a line as new and sends it to the debit. 3 ×
    // 0.335 = 1.005 must give 1.01, that is 10100, although a double holds 1.005 slightly too low.
    const struct
    {
        const char* what;
        SHORT bDirect;
        std::int64_t mMoney;
        const char* price;
        std::int64_t expectedMoney;
        SHORT expectedDirect;
    } cases[] = {
        {"a new line goes to the debit", 0, 0, "2.5", 75000, 1},
        {"a credit line keeps its side", 0, 1000000, "2.5", 75000, 0},
        {"a debit line stays a debit", 1, 1000000, "2.5", 75000, 1},
        {"half a cent rounds away from zero", 0, 0, "0.335", 10100, 1},
        {"an empty price leaves the amount", 0, 1000000, "", 1000000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Side, amount and quantity are set anew for each case, because the previous run has
        // written to the same line.
        Line().bDirect = c.bDirect;
        Line().mMoney.int64 = c.mMoney;
        Line().dAmount = 0;
        ASSERT_EQ(Run("140501",
                      [&](CWnd* d) {
                          EXPECT_EQ(Text(d, 1007), "件");
                          EXPECT_EQ(Text(d, kEditQuantity), "0.00000");
                          // Without a quantity there is nothing to divide by, so the price is
                          // shown empty and not as zero.
                          EXPECT_EQ(Text(d, kEditPrice), "");
                          Type(d, kEditQuantity, "3");
                          Type(d, kEditPrice, c.price);
                          Ok(d);
                      }),
                  IDOK);
        EXPECT_DOUBLE_EQ(Line().dAmount, 3.0);
        EXPECT_EQ(Line().mMoney.int64, c.expectedMoney);
        EXPECT_EQ(Line().bDirect, c.expectedDirect);
    }
    // The price shown is the amount over the quantity.
    Line().dAmount = 4;
    // The amount 100000 is 10.00, and over a quantity of 4 it gives 2.5.
    Line().mMoney.int64 = 100000;
    Run("140501", [&](CWnd* d) {
        EXPECT_EQ(Text(d, kEditQuantity), "4.00000");
        EXPECT_EQ(Text(d, kEditPrice), "2.5000");
        Cancel(d);
    });
}

TEST_P(AssistantInputTest, BankLinesTakeSettlementAndDates)
{
    // The date offered first is the voucher's, before or after the logon
    // date, and it passes unchanged.
    const SYSTEMTIME logon = g_tmLogonTime;
    for (const char* logonDay : {"2003-01-01", "2003-01-31"}) {
        SCOPED_TRACE(logonDay);
        // Eight characters in, the text is at its day: "2003-01-31" gives 31. Year and month stay
        // those of the logon.
        g_tmLogonTime.wDay = static_cast<WORD>(std::atoi(logonDay + 8));
        // Zero stands for a line without a date, the only state in which the voucher's date is
        // offered.
        Line().dtDate = 0;
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        EXPECT_EQ(Run("100201",
                      [&](CWnd* d) {
                          EXPECT_EQ(Text(d, kEditDate), "2003-01-15");
                          Ok(d);
                      }),
                  IDOK);
        EXPECT_EQ(COleDateTime(Line().dtDate).Format("%Y-%m-%d"), CString("2003-01-15"));
    }
    g_tmLogonTime = logon;
    Line().dtDate = 0;
    ASSERT_EQ(Run("100201",
                  [&](CWnd* d) {
                      Type(d, kEditSettle, "2");
                      Type(d, kEditStlNum, "12345");
                      Type(d, kEditDate, "2003-01-15");
                      Ok(d);
                  }),
              IDOK);
    EXPECT_STREQ(Line().sStlId, "2");
    EXPECT_STREQ(Line().sStlNum, "12345");
    EXPECT_EQ(COleDateTime(Line().dtDate).Format("%Y-%m-%d"), CString("2003-01-15"));
    Run("100201", [&](CWnd* d) {
        EXPECT_EQ(Text(d, kEditSettle), "2");
        EXPECT_EQ(Text(d, kEditDate), "2003-01-15");
        Cancel(d);
    });
    // The line already had a date, so the cancelled run must leave it alone.
    EXPECT_EQ(COleDateTime(Line().dtDate).Format("%Y-%m-%d"), CString("2003-01-15"));

    // Cancel on a line without a date gives it the voucher's date; nothing
    // else. A voucher without a date offers the logon date.
    Line().dtDate = 0;
    // Emptied so that the check at the end can tell whether a cancelled run wrote the typed "1".
    Line().sStlId[0] = 0;
    Run("100201", [&](CWnd* d) {
        Type(d, kEditSettle, "1");
        Cancel(d);
    });
    EXPECT_EQ(COleDateTime(Line().dtDate).Format("%Y-%m-%d"), CString("2003-01-15"));
    Line().dtDate = 0;
    // With neither a line date nor a voucher date, the logon date is the last one to fall back on.
    m_cert.m_mainInfo.dtBill = 0;
    Run("100201", [&](CWnd* d) {
        EXPECT_EQ(Text(d, kEditDate), "2003-01-01");
        Cancel(d);
    });
    EXPECT_EQ(COleDateTime(Line().dtDate).Format("%Y-%m-%d"), CString("2003-01-01"));
    EXPECT_STREQ(Line().sStlId, "");
}

TEST_P(AssistantInputTest, ProjectItemsComeFromTheAccountsClassTable)
{
    Line().lItemId = 2;
    // Three bytes are copied so that the terminating zero comes along. The class "01" selects the
    // table ProjItems01, and lItemId is the id within it.
    std::memcpy(Line().sItemId, "01", 3);
    ASSERT_EQ(Run("6001",
                  [&](CWnd* d) {
                      EXPECT_EQ(Text(d, kEditItem), "二号工程");
                      Type(d, kEditItem, "一号工程");
                      Ok(d);
                  }),
              IDOK);
    EXPECT_STREQ(Line().sItemId, "01");
    EXPECT_EQ(Line().lItemId, 1);

    // The popup takes the item's code as well, and its label is the class's
    // title of the name column.
    ASSERT_EQ(Run("6001",
                  [&](CWnd* d) {
                      CString label;
                      ::GetWindowText(::GetDlgItem(d->m_hWnd, 8050), label.GetBuffer(64), 64);
                      // ReleaseBuffer sets the length again after the text was written straight
                      // into the buffer; the string must not be used before it.
                      label.ReleaseBuffer();
                      EXPECT_STREQ("核算名称", label.GetString());
                      Type(d, kEditItem, "002");
                      Ok(d);
                  }),
              IDOK);
    EXPECT_EQ(Line().lItemId, 2);

    // A class that is no table suffix finds nothing and runs nothing.
    Exec("UPDATE ProjCodes SET sItemId = '01;--' WHERE lId = 2");
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    Run("6001", [&](CWnd* d) {
        Type(d, kEditItem, "一号工程");
        Ok(d);
        // The OK above is refused and the dialog stays open, so the script has to close it.
        Cancel(d);
    });
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // Joined into a table name, "01;--" would read the real table and comment out the rest of the
    // query, so the item would be found. The refusal shows that the class was not used that way.
    EXPECT_STREQ(boxes.Boxes()[0].text, "非法的产品名称!");
    EXPECT_EQ(m_set.Cell("SELECT COUNT(*) FROM ProjItems01"), "2");
}

// Picks the tree item with that text in a tree pick dialog and presses OK.
void PickInTree(CWnd* w, const char* text)
{
    // The cast holds only for the tree pickers; the settlement and calendar cases below use
    // scripts of their own.
    auto* d = static_cast<CTreePickDlg*>(w);
    HTREEITEM item = d->m_tree.FindMatchItem(text);
    ASSERT_NE(item, nullptr) << text;
    d->m_tree.EnsureVisible(item);
    d->m_tree.SelectItem(item);
    // The OK button's id is asked of the dialog, as it need not be IDOK.
    t::Click(::GetDlgItem(d->m_hWnd, d->OkId()));
}

TEST_P(AssistantInputTest, PickersWriteTheChoiceIntoTheirFields)
{
    // The calendar opens on the current month, so the expected date is the 15th of this month and
    // not a date in 2003.
    const COleDateTime today = COleDateTime::GetCurrentTime();
    const struct
    {
        const char* code;
        int picker;
        UINT pickTemplate;
        std::function<void(CWnd*)> pick;
        std::map<int, std::string> want;
    } cases[] = {
        {"1221", 1021, CDeptReferenceDlg::IDD, [](CWnd* w) { PickInTree(w, "02|销售部"); }, {{kEditDept, "销售部"}}},
        {"1221", 1022, CPersonReferenceDlg::IDD, [](CWnd* w) { PickInTree(w, "002|李四"); }, {{kEditDept, "销售部"}, {kEditPerson, "李四"}}},
        {"1221", 1023, CItemReference::IDD, [](CWnd* w) { PickInTree(w, "003|北方工厂"); }, {{kEditUnit, "北方工厂"}}},
        {"6001", 1024, CProjectReferenceDlg::IDD, [](CWnd* w) { PickInTree(w, "002|二号工程"); }, {{kEditItem, "二号工程"}}},
        {"100201", 1025, CBankCashSettleKindDlg::IDD, [](CWnd* w) {
             // Index 1 is the second row, whose code is "2".
             t::SelectItem(::GetDlgItem(w->m_hWnd, 4000), 1);
             t::Click(::GetDlgItem(w->m_hWnd, IDOK));
         },
         {{kEditSettle, "2"}}},
        {"100201", 1026, CDlgMscal::IDD, [](CWnd* w) { EXPECT_TRUE(t::DoubleClickCalendarDay(::GetDlgItem(w->m_hWnd, 8283), 15)); }, {{kEditDate, COleDateTime(today.GetYear(), today.GetMonth(), 15, 0, 0, 0).Format("%Y-%m-%d").GetString()}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picker);
        std::map<int, std::string> got;
        Run(c.code, [&](CWnd* d) {
            // The picker opens inside the click on the next line and blocks it until closed, so
            // its script must be in place first.
            t::SetDialogScript(c.pickTemplate, c.pick);
            t::Click(::GetDlgItem(d->m_hWnd, c.picker));
            // Only the expected fields are read. The person picker lists two, since choosing a
            // person also fills in the department.
            for (const auto& [id, text] : c.want)
                got[id] = Text(d, id);
            Cancel(d);
        });
        EXPECT_EQ(got, c.want);
    }
}

TEST_P(AssistantInputTest, LabelSelectsItsFieldsText)
{
    Run("1221", [&](CWnd* d) {
        Type(d, kEditBusiness, "B-2003");
        t::Click(::GetDlgItem(d->m_hWnd, 8049));  // "业务号"
        HWND edit = ::GetDlgItem(d->m_hWnd, kEditBusiness);
        EXPECT_EQ(::GetFocus(), edit);
        // EM_GETSEL returns the start in the low word and the end in the high word; 0 to 6 is the
        // whole of "B-2003".
        const DWORD sel = static_cast<DWORD>(::SendMessage(edit, EM_GETSEL, 0, 0));
        EXPECT_EQ(LOWORD(sel), 0);
        EXPECT_EQ(HIWORD(sel), 6);
        Cancel(d);
    });
}

TEST_P(AssistantInputTest, PanelIsRoundedAndDraggedByItsBody)
{
    // These marks show every edit except the project item: five for persons and units, two for
    // quantity and price and three for the bank, ten in all.
    Exec("UPDATE Code SET sAssBook = 'ABRE', sBookType = '数量金额式' WHERE sCode = '1221'");
    // The chart was read at logon, so the changed marks take effect only after this reload.
    CGetData::LoadCODEINFOMemoryMapTable(g_lpszMqZwDBName);
    Line().lDeptId = 2;
    Line().lPersonId = 2;
    Run("1221", [&](CWnd* d) {
        EXPECT_EQ(ShownEdits(d).size(), 10u);
        Type(d, kEditSalesman, "王小明");
        const std::string png = OutPath("AssistantInput.png");
        ASSERT_TRUE(t::RenderToPng(d->m_hWnd, png.c_str()));
        // The window's shape: its corners are cut away.
        CRgn shape;
        // GetWindowRgn copies into an existing region, so an empty one is created first.
        shape.CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(::GetWindowRgn(d->m_hWnd, shape), ERROR);
        RECT rc;
        ::GetWindowRect(d->m_hWnd, &rc);
        // The coordinates count from the window's own corner. Two opposite corners lie outside the
        // shape while the middle of the top edge lies inside, so only the corners are cut and not
        // a whole margin.
        EXPECT_FALSE(shape.PtInRegion(2, 2));
        EXPECT_FALSE(shape.PtInRegion(rc.right - rc.left - 3, rc.bottom - rc.top - 3));
        EXPECT_TRUE(shape.PtInRegion((rc.right - rc.left) / 2, 2));
        // Dragging by the body moves the panel by the mouse's way.
        RECT before, after;
        ::GetWindowRect(d->m_hWnd, &before);
        RECT body;
        ::GetWindowRect(::GetDlgItem(d->m_hWnd, IDOK), &body);
        // Two pixels under the OK button there is bare panel, so the press reaches the panel and
        // not a control.
        const int y = body.bottom - before.top + 2;  // below the buttons
        t::MouseDown(d->m_hWnd, 20, y);
        // From (20, y) to (60, y + 30) is 40 across and 30 down, the shift checked below.
        t::MouseMoveTo(d->m_hWnd, 60, y + 30, MK_LBUTTON);
        t::MouseUp(d->m_hWnd, 60, y + 30);
        ::GetWindowRect(d->m_hWnd, &after);
        EXPECT_EQ(after.left - before.left, 40);
        EXPECT_EQ(after.top - before.top, 30);
        // A capture kept after the release would send later mouse input to the panel.
        EXPECT_EQ(::GetCapture(), nullptr);
        Cancel(d);
    });
}

// The tests above take their engine as a parameter and run only for the engines listed through
// this line.
DBTEST_ENGINES(AssistantInputTest);

}  // namespace
