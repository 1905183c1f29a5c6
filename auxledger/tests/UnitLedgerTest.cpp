// Guards the unit detail ledgers (三栏 632, 科目 542, 单位 639, 分类 633,
// 部门 634, 项目 637, 多栏 635, 业务员 636) against a wrong figure in any row
// (an opening counted twice or from the wrong lines, a line of another
// unit, class, department or salesman, a line outside its period, a month
// split in two, unposted lines counted unasked or dropped from the later
// cumulative rows, a subtotal or total that is not the sum of its rows, a
// quantity added across subjects), a unit with an opening left out, two
// units of one name merged, a name that changes the SQL it is put in; and
// the windows against a command that opens without its right, a drill-down
// or jump that crosses a refused right, a jump that loses its conditions.
// Every figure is checked to the cent against plain SQL over the voucher
// lines and the opening voucher's lines, on both engines.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "AssistantWindows.h"
#include "BaseCommands.h"
#include "AuxBalance.h"
#include "AuxDetail.h"
#include "AuxDetailWindow.h"
#include "AuxFindDlg.h"
#include "AuxLists.h"
#include "CertificInQuiryDlg.h"
#include "ComboPick.h"
#include "CommonDialogs.h"
#include "DetailOracle.h"
#include "DialogOutcome.h"
#include "WindowOutput.h"
#include "GetData.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SetTest.h"
#include "UiApp.h"
#include "UiTest.h"
#include "UnitDetail.h"
#include "UnitRemain.h"

namespace {

// The background a book window paints its labels and title on (null: none,
// and no label or title shows).
struct CBackgroundOf : CBookWindow
{
    // Background is named through the derived struct, which is what gives a test access to a
    // protected member of the base. The pointer to member keeps the base's type, so it can be
    // applied to a plain CBookWindow; no CBackgroundOf object is made.
    static CNeedBitmap* Of(const CBookWindow& w) { return (w.*(&CBackgroundOf::Background))(); }
};


namespace t = mx::ui::test;
using mx::assistant::CAuxDetailRow;
using mx::assistant::CAuxDetailWindow;
using mx::assistant::EAuxDetailRow;
using std::int64_t;
using W = AssistantWindow;
using namespace auxoracle;

// The three names carry a quote, which ends an SQL literal, and _ and %, which LIKE reads as
// wildcards. They stand raw here and with the quote doubled in the SQL texts below, so both
// spellings have to change together.
const char kQuoted[] = "O'Neil_%公司";
const char kQuotedDept[] = "研'发_%部";
const char kQuotedSalesman[] = "王'五_%";

// Fill adds the accounts, units and openings, and SetUpSet the vouchers that use them. Expected()
// and Lines() read the same set by plain SQL, so a changed amount moves both sides of most
// comparisons. What the tests hold fixed are ids, names, and which unit, department or salesman
// has lines on which account.
class UnitLedgerTest : public basetest::CSetTest
{
protected:
    const char* StartMode() const override { return nullptr; }
    void Fill() override
    {
        // Unit sub-accounts of 1122 (debit) and 2202 (credit): plain, with a
        // quantity, with a currency, with departments, with projects.
        ASSERT_TRUE(m_set.AddAccount("112201", "普通户", "资产", true));
        ASSERT_TRUE(m_set.AddAccount("112202", "数量户", "资产", true, "件"));
        ASSERT_TRUE(m_set.AddAccount("112203", "外币户", "资产", true, "", 1));
        ASSERT_TRUE(m_set.AddAccount("112204", "部门户", "资产", true));
        ASSERT_TRUE(m_set.AddAccount("112205", "项目户", "资产", true));
        ASSERT_TRUE(m_set.AddAccount("220201", "货款", "负债", false));
        ASSERT_TRUE(m_set.AddAccount("220202", "外币货款", "负债", false, "", 1));
        // sAssBook holds a letter for each kind of detail an account keeps: here B goes with
        // units, C with departments and D with projects. Fill gives the parents 1122 and 2202 no
        // letter, and UnitAccounts accepts the subject's own code without looking at its letters.
        Exec("UPDATE Code SET sAssBook = 'B' WHERE sCode IN ('112201', '112202', '112203', '220201', '220202')");
        Exec("UPDATE Code SET sAssBook = 'BC' WHERE sCode = '112204'");
        Exec("UPDATE Code SET sAssBook = 'BD' WHERE sCode = '112205'");
        // Ties 112205 to item class 01, the class its voucher lines name as 01:001 and 01:002. The
        // lId is a fixed number and has to stay clear of rows the set already holds, as do the
        // unit and department ids below.
        Exec("INSERT INTO ProjCodes (lId, sItemId, lCodeId) SELECT 3, '01', lId FROM Code WHERE sCode = '112205'");
        // A unit of no class, a second 东方公司 among the customers, names
        // with a quote, "_" and "%".
        Exec("INSERT INTO Enter (lId, lClassId, lEnterId, sEnterId, sEnterName, lCredit) VALUES (4, 0, 4, '004', "
             "'西方公司', 0)");
        // Unit 005 bears the name of unit 001. A ledger that groups or looks up by name instead of
        // lEnterId would add the April debit of 20 for 005 to the lines of 001, while the oracle
        // selects by id and so would differ.
        Exec("INSERT INTO Enter (lId, lClassId, lEnterId, sEnterId, sEnterName, lCredit) VALUES (5, 1, 5, '005', "
             "'东方公司', 0)");
        Exec("INSERT INTO Enter (lId, lClassId, lEnterId, sEnterId, sEnterName, lCredit) VALUES (6, 1, 6, '006', "
             "'O''Neil_%公司', 0)");
        Exec("INSERT INTO Dept (lId, lDeptId, sDeptId, sDeptName, sMemo, lLinkId) VALUES (4, 4, '03', "
             "'研''发_%部', '', 0)");
        auto unit = [](const char* code) {
            basetest::CAuxKey k;
            k.sEnter = code;
            return k;
        };
        // An account that keeps a second kind of detail gets both parts in its opening: 112204 the
        // department, 112205 the item class and the item, since item code 001 means something only
        // inside its class.
        basetest::CAuxKey deptUnit = unit("001"), projectUnit = unit("002");
        deptUnit.sDept = "01";
        projectUnit.sItemId = "01";
        projectUnit.sItem = "001";
        // Unit 001 gets openings on three sub-accounts of 1122: 500 here, 650 on 112203 and 200 on
        // 112204. Its opening on the subject is therefore 1350, and taking the opening of one
        // account alone shows less. The -80 of 003 is an opening against the account's own side,
        // and 004 has its 70 with no voucher line in SetUpSet.
        ASSERT_TRUE(m_set.AddOpeningBalance("112201", "500", 0, "", unit("001")));
        ASSERT_TRUE(m_set.AddOpeningBalance("112201", "-80", 0, "", unit("003")));
        ASSERT_TRUE(m_set.AddOpeningBalance("112201", "70", 0, "", unit("004")));
        ASSERT_TRUE(m_set.AddOpeningBalance("112201", "10", 0, "", unit("006")));
        ASSERT_TRUE(m_set.AddOpeningBalance("112202", "300", 30, "", unit("002")));
        ASSERT_TRUE(m_set.AddOpeningBalance("112203", "650", 0, "100", unit("001")));
        ASSERT_TRUE(m_set.AddOpeningBalance("220201", "1000", 0, "", unit("003")));
        ASSERT_TRUE(m_set.AddOpeningBalance("112204", "200", 0, "", deptUnit));
        ASSERT_TRUE(m_set.AddOpeningBalance("112205", "120", 0, "", projectUnit));
    }
    void SetUpSet() override
    {
        mx::ui::InitApplication();
        // In date order as far as the periods' closing allows: an unposted
        // February voucher before March is posted.
        Voucher("2003-01-15 记 112201 借 100 单位=001 / 1001 贷 100 posted");
        // The two sides of a voucher are kept equal, here 40 + 65 debit against 105 credit. The
        // quantity of 4 and the foreign amount of 10 are further figures on their lines and do not
        // enter that sum.
        Voucher("2003-01-20 记 112202 借 40 单位=002 数量=4 / 112203 借 65 单位=001 外币=10 / 1001 贷 105 posted");
        Voucher("2003-02-10 记 1001 借 30 / 112201 贷 30 单位=001 posted");
        Voucher("2003-02-18 记 220201 贷 200 单位=003 / 1001 借 200 posted");
        Voucher("2003-02-14 记 112201 贷 3 单位=003 / 1001 借 3");
        Voucher("2003-03-05 记 112204 借 50 单位=001 部门=01 / 112204 借 25 单位=002 部门=02 / "
                "112204 借 5 单位=006 部门=03 / 1001 贷 80 posted");
        Voucher("2003-03-12 记 112205 借 60 单位=002 项目=01:001 / 112205 借 15 单位=001 项目=01:002 / "
                "1001 贷 75 posted");
        // Unit 002 has other lines on 1122, so a ledger that counted this voided voucher would not
        // gain a new unit but show 999 too much on an existing one. The SQL in this file leaves
        // such vouchers out by byFlag = 0.
        Voucher("2003-03-20 记 112201 借 999 单位=002 / 1001 贷 999 void");
        Voucher("2003-04-02 记 112201 借 20 单位=005 / 112201 借 11 单位=006 / 1001 贷 31 posted");
        // Entered after a later-dated one of the same month.
        Voucher("2003-04-25 记 112202 贷 12 单位=002 数量=1 / 1001 借 12 posted");
        Voucher("2003-04-05 记 112201 借 8 单位=001 / 220201 借 8 单位=003 / 1001 贷 16 posted");
        // 南方公司's April in two vouchers whose ids run against their dates.
        Voucher("2003-04-03 记 112202 借 6 单位=002 数量=0.5 / 1001 贷 6 posted");
        Voucher("2003-04-28 记 112201 借 5.5 单位=001 / 1001 贷 5.5");
        Voucher("2003-05-30 记 112204 借 7 单位=001 部门=01 / 1001 贷 7");
        Voucher("2003-05-06 记 112205 贷 4 单位=002 项目=01:001 / 1001 借 4");
        // Booked in periods 6 and 7, dated in May.
        Exec("UPDATE UnregMain SET byPeroid = 6 WHERE dtBill = '2003-05-30 00:00:00'");
        // Both statements find their voucher by its date, so no other unposted voucher of SetUpSet
        // may be dated 6 or 30 May. The line of unit 001 then counts in June and that of unit 002
        // in July; a figure built from the date would put both in May.
        Exec("UPDATE UnregMain SET byPeroid = 7 WHERE dtBill = '2003-05-06 00:00:00'");
        // The salesmen: 张三 for 东方公司 (001), 其他 for 南方公司, a quoted one
        // for O'Neil, none elsewhere; 西方公司's opening line is 张三's.
        for (const char* t : {"RegSub", "UnregSub"}) {
            Exec(std::string("UPDATE ") + t + " SET sName = '张三' WHERE lEnterId = 1");
            Exec(std::string("UPDATE ") + t + " SET sName = '其他' WHERE lEnterId = 2");
            Exec(std::string("UPDATE ") + t + " SET sName = '王''五_%' WHERE lEnterId = 6");
            Exec(std::string("UPDATE ") + t + " SET sName = '' WHERE lEnterId NOT IN (1, 2, 6)");
        }
        // Has to follow the loop, whose last UPDATE blanks the name on the lines of unit 004.
        // RegSub is enough, because 004 has no unposted line; its opening is a RegSub line under a
        // header of period 0.
        Exec("UPDATE RegSub SET sName = '张三' WHERE lEnterId = 4");
        // Taken before a test flips a right. The logon record is a global that the tests share, so
        // what a test refuses has to be put back afterwards.
        m_savedRights = g_lpLogonUserInfo->lpszAuth;
    }
    void TearDownSet() override
    {
        // A test that stops at a failed ASSERT can leave a script registered whose lambda refers
        // to locals that are gone. Clearing the scripts first keeps such a lambda from running
        // while the windows are closed below.
        t::ClearDialogScripts();
        for (CWnd* w : Windows())
            if (w && w->GetSafeHwnd())
                w->DestroyWindow();
        if (CWnd* v = CGlobalsCertific::g_pCertificInQuiryDlg; v && v->GetSafeHwnd())
            v->DestroyWindow();
        // The globals that Windows() reads turn null once the closing messages have been handled,
        // so the queue is emptied here before the next test looks at them.
        mx::ui::PumpMessages();
        // Writes back over the same buffer. SetRight changes single characters and not the length,
        // so the saved text fits exactly and the terminating null stays in place.
        std::copy(m_savedRights.begin(), m_savedRights.end(), g_lpLogonUserInfo->lpszAuth);
    }
    static std::vector<CWnd*> Windows()
    {
        // The globals are read anew on each call, so a list taken before a window closes still
        // holds the old pointer. A new ledger or balance window has to be added here, otherwise
        // TearDownSet leaves it open and the checks that nothing is open do not notice it.
        return {g_pUnitDetail3ColumnResultDlg, g_pUnitDetailSubjectResultDlg, g_pUnitDetailUnitResultDlg,
                g_pUnitDetailClassResultDlg, g_pUnitDetailBranchResultDlg, g_pUnitDetailProjectResultDlg,
                g_pUnitDetailMultiResultDlg, g_pUnitDetailPersonResultDlg, g_pUnitRemainSubjectResultDlg,
                g_pUnitRemainUnitResultDlg, g_pUnitRemainClassResultDlg, g_pUnitRemainBranchResultDlg, g_pUnitRemain3ColumnResultDlg, g_pUnitRemainPersonResultDlg, g_pUnitRemainProjectResultDlg};
    }
    void SetRight(ERight r, bool granted)
    {
        // Right numbers count from 1 and the string from 0, hence the minus one: right 78 is
        // character 77. Y grants and N refuses.
        g_lpLogonUserInfo->lpszAuth[mqcw::RightNumber(r) - 1] = granted ? 'Y' : 'N';
    }

    // The conditions typed into a condition dialog.
    struct CChoice
    {
        // The cases fill this struct by position: subject, unit, department, class, salesman,
        // first month, last month, unposted. The five texts have one type, so two swapped entries
        // compile and end up in each other's control.
        const char* subject = "";  // code
        const char* unit = "";
        const char* dept = "";
        const char* cls = "";
        const char* salesman = "";
        int first = 1, last = 12;
        bool unposted = true;
    };
    static void SelectText(HWND combo, const std::string& text, bool byCode)
    {
        EXPECT_TRUE(auxtest::SelectComboText(combo, text, byCode)) << "no entry " << text;
    }
    static void SelectData(HWND combo, int data)
    {
        EXPECT_TRUE(auxtest::SelectComboData(combo, data)) << "no month " << data;
    }
    // One routine serves every condition dialog by asking for each control and passing over those
    // the template does not have. An empty subject is left alone, but an existing class or
    // salesman combo is searched for whatever the case holds, so cases for those dialogs name an
    // entry. Months and the unposted box are taken as present.
    static void Choose(CWnd* d, const CChoice& c)
    {
        HWND h = d->m_hWnd;
        if (HWND s = ::GetDlgItem(h, 2206); s && *c.subject)
            SelectText(s, c.subject, true);
        if (HWND e = ::GetDlgItem(h, 2115))
            t::TypeText(e, c.unit);
        if (HWND e = ::GetDlgItem(h, 8052))
            t::TypeText(e, c.dept);
        if (HWND e = ::GetDlgItem(h, 2210))
            SelectText(e, c.cls, false);
        if (HWND e = ::GetDlgItem(h, 2213))
            SelectText(e, c.salesman, false);
        SelectData(::GetDlgItem(h, 2201), c.first);
        SelectData(::GetDlgItem(h, 2202), c.last);
        // Reads the box and clicks it just when it differs from the wish, so the result does not
        // depend on how the dialog presets it. A click without the test would turn a preset choice
        // off.
        const bool on = ::SendMessage(::GetDlgItem(h, 2601), BM_GETCHECK, 0, 0) == BST_CHECKED;
        if (on != c.unposted)
            t::Click(::GetDlgItem(h, 2601));
    }

    std::vector<CWant> Expected(const CShape& s, const std::string& where, int first, int last, bool unposted)
    {
        return auxoracle::Expected(m_set.Year(), s, where, first, last, unposted);
    }
    std::vector<CLine> Lines(const std::vector<std::string>& keys, const std::vector<std::string>& sort,
                             const std::string& where, int last, bool unposted)
    {
        return auxoracle::Lines(m_set.Year(), keys, sort, where, last, unposted);
    }
    std::string m_savedRights;
};

// Builds the oracle's account condition on alias a: the subject itself, or a sub-account that has
// all the letters. UnitAccounts("112204", "BC") gives the code 112204, or a code LIKE '112204%'
// whose sAssBook holds both B and C. The outer brackets matter, because callers append further AND
// terms and the OR would otherwise split them.
std::string UnitAccounts(const std::string& code, const std::string& letters = "B")
{
    std::string also;
    for (char c : letters)
        also += " AND a.sAssBook LIKE '%" + std::string(1, c) + "%'";
    return "(a.sCode = '" + code + "' OR (a.sCode LIKE '" + code + "%'" + also + "))";
}

// One row drives both sides of a comparison: the upper fields are what is typed into the dialog,
// the lower ones tell the oracle in ids and account conditions what that typing must mean. The two
// are written independently, so a wrong lookup of a name shows as a difference.
struct CUnitCase
{
    const char* name;  // what it guards
    UINT nCommand, nQuery;
    // Points at the global and not at the window, which does not exist yet when the table is
    // built. It is read after the command has run.
    CWnd* const* ppWindow;
    // The dialog's conditions.
    const char* subject;
    const char* unit;
    const char* dept;
    const char* cls;
    const char* salesman;
    int first, last;
    bool unposted;
    // The oracle: accounts, objects, the ledger's shape.
    std::string accounts, objects;
    int shape;
    // Zero leaves the window's grouping as it opens; another value is selected in the combo before
    // the rows are compared.
    int grouping = 0;  // combo 10000's choice
};


}  // namespace

// Every unit ledger from its navigator command, conditions typed into its
// condition dialog: every row of the model against SQL over the voucher
// tables and the opening voucher's lines, to the cent, for ranges that
// start before, at and after the lines, with and without unposted lines;
// the grid of every layout the subject offers shows the rows; a picture
// of each window.
TEST_P(UnitLedgerTest, EveryLedgerMatchesTheVoucherLinesFromItsCommand)
{
    // The lambda makes a test failure of a box it is handed. Where a test expects a box, it pushes
    // the answer first and then reads the text from Boxes().
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // The positions are: key expressions, sort expressions, subtotal captions (nullptr for none),
    // opening caption, month rows, total caption (nullptr for none), total from period 1,
    // money-only total, descending. The keys and the captions of subtotals run parallel, so shape
    // 5 swaps both when it puts the project before the unit.
    const CShape shapes[] = {
        // 0 三栏, 多栏: one unit, months.
        {{"s.lEnterId"}, {"s.lEnterId"}, {nullptr}, "单位期初", true, nullptr, false, false, false},
        // 1 科目: units, months, 累计 from period 1.
        {{"s.lEnterId"}, {"s.lEnterId"}, {nullptr}, "单位期初", true, "累计", true, false, false},
        // 2 单位: subjects, 科目小计, money-only 合计.
        {{"s.lCodeId"}, {"a.sCode"}, {"科目小计"}, "期初余额", false, "合计", false, true, false},
        // 3 分类, 部门, 业务员: units with 单位小计.
        {{"s.lEnterId"}, {"s.lEnterId"}, {"单位小计"}, "单位期初", false, "合计", false, false, false},
        // 4 项目: unit then project, descending.
        {{"s.lEnterId", "s.lItemId"},
         {"s.lEnterId", "s.lItemId"},
         {"单位小计", "项目小计"},
         "项目期初",
         false,
         "合计",
         false,
         false,
         true},
        // 5 项目 按项目查: project then unit, descending.
        {{"s.lItemId", "s.lEnterId"},
         {"s.lItemId", "s.lEnterId"},
         {"项目小计", "单位小计"},
         "项目期初",
         false,
         "合计",
         false,
         false,
         true},
    };
    const std::string all = "a.sAssBook LIKE '%B%'";
    // The oracle's conditions use ids where the dialog gets names. The name shared by 001 and 005
    // has to lead to lEnterId 1, and the customer class has to cover 1, 2, 5 and 6, with both
    // units of that name kept as separate groups.
    const CUnitCase cases[] = {
        {"3-column with unposted lines, one dated in a month not its period", 10208, 619,
         P(g_pUnitDetail3ColumnResultDlg), "1122", "东方公司", "", "", "", 1, 12, true, UnitAccounts("1122"),
         "s.lEnterId = 1", 0},
        {"3-column: lines before the range ahead of those in it, the opening once", 10208, 619,
         P(g_pUnitDetail3ColumnResultDlg), "1122", "东方公司", "", "", "", 3, 4, false, UnitAccounts("1122"),
         "s.lEnterId = 1", 0},
        {"3-column on a credit-side subject, ids out of date order", 10208, 619, P(g_pUnitDetail3ColumnResultDlg),
         "2202", "北方工厂", "", "", "", 2, 4, true, UnitAccounts("2202"), "s.lEnterId = 3", 0},
        {"3-column on a quantity account in every layout", 10208, 619, P(g_pUnitDetail3ColumnResultDlg), "112202",
         "南方公司", "", "", "", 1, 12, true, UnitAccounts("112202"), "s.lEnterId = 2", 0},
        {"3-column on a currency account in every layout", 10208, 619, P(g_pUnitDetail3ColumnResultDlg), "112203",
         "东方公司", "", "", "", 2, 12, true, UnitAccounts("112203"), "s.lEnterId = 1", 0},
        {"subject ledger over every unit", 10203, 617, P(g_pUnitDetailSubjectResultDlg), "1122", "", "", "", "", 1,
         12, true, UnitAccounts("1122"), "s.lEnterId > 0", 1},
        {"subject ledger from March, its 累计 from period 1", 10203, 617, P(g_pUnitDetailSubjectResultDlg), "1122",
         "", "", "", "", 3, 4, true, UnitAccounts("1122"), "s.lEnterId > 0", 1},
        {"unit ledger: a subject with an opening and no lines, 合计 money only", 10204, 618,
         P(g_pUnitDetailUnitResultDlg), "", "东方公司", "", "", "", 2, 12, true, all, "s.lEnterId = 1", 2},
        {"unit ledger of a quoted name", 10204, 618, P(g_pUnitDetailUnitResultDlg), "", kQuoted, "", "", "", 1, 4,
         false, all, "s.lEnterId = 6", 2},
        {"class ledger: two units of one name, unposted lines", 10205, 620, P(g_pUnitDetailClassResultDlg), "1122",
         "", "", "客户", "", 1, 12, true, UnitAccounts("1122"), "s.lEnterId IN (1, 2, 5, 6)", 3},
        {"class ledger 其它: an idle unit's opening", 10205, 620, P(g_pUnitDetailClassResultDlg), "1122", "", "",
         "其它", "", 1, 4, true, UnitAccounts("1122"), "s.lEnterId = 4", 3},
        {"department ledger with unposted lines", 10206, 625, P(g_pUnitDetailBranchResultDlg), "112204", "", "行政部",
         "", "", 1, 12, true, UnitAccounts("112204", "BC"), "s.lEnterId > 0 AND s.lDeptId = 1", 3},
        {"department ledger of a quoted name", 10206, 625, P(g_pUnitDetailBranchResultDlg), "112204", "", kQuotedDept,
         "", "", 1, 12, true, UnitAccounts("112204", "BC"), "s.lEnterId > 0 AND s.lDeptId = 4", 3},
        {"project ledger, descending", 10207, 623, P(g_pUnitDetailProjectResultDlg), "112205", "", "", "", "", 1, 12,
         true, UnitAccounts("112205", "BD"), "s.lEnterId > 0 AND s.lItemId > 0", 4},
        {"project ledger by project", 10207, 623, P(g_pUnitDetailProjectResultDlg), "112205", "", "", "", "", 2, 12,
         true, UnitAccounts("112205", "BD"), "s.lEnterId > 0 AND s.lItemId > 0", 5, 1},
        {"project ledger after its lines: openings only", 10207, 623, P(g_pUnitDetailProjectResultDlg), "112205", "",
         "", "", "", 4, 4, false, UnitAccounts("112205", "BD"), "s.lEnterId > 0 AND s.lItemId > 0", 4},
        {"salesman with an opening and no lines", 10210, 621, P(g_pUnitDetailPersonResultDlg), "1122", "", "", "",
         "张三", 3, 4, true, UnitAccounts("1122"), "s.lEnterId > 0 AND s.sName = '张三'", 3},
        {"salesman 其他 is a name", 10210, 621, P(g_pUnitDetailPersonResultDlg), "1122", "", "", "", "其他", 1, 12,
         true, UnitAccounts("1122"), "s.lEnterId > 0 AND s.sName = '其他'", 3},
        {"salesman 其它: lines naming none", 10210, 621, P(g_pUnitDetailPersonResultDlg), "1122", "", "", "", "其它",
         2, 12, true, UnitAccounts("1122"), "s.lEnterId > 0 AND COALESCE(s.sName, '') = ''", 3},
        {"salesman of a quoted name", 10210, 621, P(g_pUnitDetailPersonResultDlg), "1122", "", "", "",
         kQuotedSalesman, 1, 12, true, UnitAccounts("1122"), "s.lEnterId > 0 AND s.sName = '王''五_%'", 3},
        {"multi-column ledger: a month in vouchers out of date order, a line dated outside its period", 10209, 624, P(g_pUnitDetailMultiResultDlg), "1122", "南方公司", "", "",
         "", 1, 12, true, UnitAccounts("1122"), "s.lEnterId = 2", 0},
    };
    // The ledgers are reached through the library's exported navigator entry and its commands, so
    // this path also covers the dispatch that a direct call of RunAssistantWindow would skip.
    HMODULE lib = ::LoadLibrary("MxAssistant.dll");
    ASSERT_NE(nullptr, lib);
    auto entry = reinterpret_cast<INT_PTR (*)()>(::GetProcAddress(lib, "MxRunAssistantNavigator"));
    ASSERT_NE(nullptr, entry);
    const char* const layouts[] = {"金额式", "数量金额式", "外币金额式", "数量外币式"};
    std::size_t rowsSeen = 0;
    // entry() does not return until the navigator closes, so the whole table of cases runs inside
    // this script while the navigator is open. An ASSERT in here leaves the lambda and not the
    // test function.
    t::SetDialogScript(1170, [&](CWnd* nav) {
        for (const CUnitCase& c : cases) {
            SCOPED_TRACE(c.name);
            // Has to be registered before the command is sent: SendMessage does not come back
            // until the condition dialog has been answered, and this script is what answers it.
            t::SetDialogScript(c.nQuery, [&](CWnd* d) {
                Choose(d, {c.subject, c.unit, c.dept, c.cls, c.salesman, c.first, c.last, c.unposted});
                t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            });
            nav->SendMessage(WM_COMMAND, MAKEWPARAM(c.nCommand, 9), 0);
            t::ClearDialogScripts();
            mx::ui::PumpMessages();
            // The globals have different window types, and the cast brings them to the common base
            // with Rows() and the grid. It also gives null when the command opened nothing, which
            // the next line catches.
            auto* w = dynamic_cast<CAuxDetailWindow*>(*c.ppWindow);
            ASSERT_NE(nullptr, w);
            EXPECT_TRUE(::IsWindowVisible(w->m_hWnd));
            EXPECT_EQ(c.first, w->m_nFirst);
            if (c.grouping)
                t::SelectItem(::GetDlgItem(w->m_hWnd, CAuxDetailWindow::IDC_GROUPING), c.grouping);
            const std::vector<CWant> want = Expected(shapes[c.shape], c.accounts + " AND " + c.objects, c.first,
                                                     c.last, c.unposted);
            // Two empty lists would compare equal, so a case whose oracle finds nothing is stopped
            // here instead of passing.
            ASSERT_FALSE(want.empty());
            Expect(w->Rows(), want);
            rowsSeen += want.size();
            // Which layouts the combo offers depends on the subject, and a layout it does not list
            // gives -1 and is passed over. Choosing one changes the columns shown and must leave
            // the model alone, so the rows are compared again with the same expected list before
            // the grid is.
            for (const char* layout : layouts) {
                HWND h = ::GetDlgItem(w->m_hWnd, 2201);
                const LRESULT at = ::SendMessage(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                 reinterpret_cast<LPARAM>(layout));
                if (at < 0)
                    continue;
                SCOPED_TRACE(layout);
                t::SelectItem(h, static_cast<int>(at));
                Expect(w->Rows(), want);
                ExpectGrid(*w);
            }
            // Several cases share a command, so the index of the case, taken from its address in
            // the array, keeps one picture from overwriting another.
            const std::string png = t::OutputFolder() + "/Unit" + std::to_string(c.nCommand) + "-" +
                                    std::to_string(&c - cases) + ".png";
            EXPECT_TRUE(t::RenderToPng(w->m_hWnd, png.c_str()));
        }
        // Ends the navigator, and with it entry(). The ledgers were left open through the cases;
        // the check after the loop expects their globals to be null once the navigator is gone.
        nav->SendMessage(WM_COMMAND, MAKEWPARAM(10239, 9), 0);
    });
    EXPECT_EQ(IDOK, entry());
    t::ClearDialogScripts();
    mx::ui::PumpMessages();
    for (CWnd* w : Windows())
        EXPECT_EQ(nullptr, w);
    // Counts the rows compared over the whole table, so that a change in the set which leaves most
    // cases with a few rows does not go unnoticed.
    EXPECT_GT(rowsSeen, 100u);
}


// One object's detail ledger on accounts that hold mostly other objects'
// lines and AssAcc rows: the rows to the cent against plain SQL over the
// voucher tables, and the book data layer hands back only the rows of that
// object (its unit, the units of a class, its department, its project
// item), never every row of the accounts.
TEST_P(UnitLedgerTest, OneObjectsLedgerReadsOnlyThatObjectsRows)
{
    // Six lines a voucher of units other than 东方公司 (001), 部门 02 and
    // 项目 01:001, every month; posted through August.
    for (int m = 1; m <= 12; ++m)
        for (int k = 0; k < 4; ++k) {
            const std::string day = std::to_string(10 + k);
            // Month 1 with k 0 gives 17.10, month 12 with k 3 gives 97.49. The fraction takes the
            // values 10, 23, 36 and 49, so it has two digits without padding.
            const std::string amount = std::to_string(10 + m * 7 + k) + "." + std::to_string(10 + k * 13 % 89);
            // Three debits and three credits of one amount, so the voucher balances. None of its
            // lines belongs to unit 001, 004 or 006, to department 01 or to item 001, which are
            // the objects asked for below; the 48 vouchers add just to what the ledger should not
            // read.
            Voucher("2003-" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "-" + day + " 记 112201 借 " +
                    amount + " 单位=00" + std::to_string(2 + k % 2) + " / 112201 贷 " + amount +
                    " 单位=005 / 220201 贷 " + amount + " 单位=003 / 112204 借 " + amount +
                    " 单位=002 部门=02 / 112205 借 " + amount + " 单位=002 项目=01:002 / 1001 贷 " + amount +
                    (m <= 8 ? " posted" : ""));
        }
    const mx::assistant::CAuxGroupLevel months[] = {{mx::assistant::EAuxGroupKey::Unit, "单位期初", nullptr}};
    const mx::assistant::CAuxGroupLevel byUnit[] = {{mx::assistant::EAuxGroupKey::Unit, "单位期初", "单位小计"}};
    // The kinds hold bare pointers to the level arrays above, so the arrays have to outlive the
    // calls of BuildAuxDetail, and nLevels has to agree with their length. monthsKind belongs to
    // monthsShape and byUnitKind to byUnitShape; changing one of a pair makes the oracle describe
    // another ledger.
    const mx::assistant::CAuxDetailKind monthsKind{.pLevels = months, .nLevels = 1, .bMonthRows = true, .bAlwaysOpening = false, .pszTotal = nullptr, .bTotalYearToDate = false};
    const mx::assistant::CAuxDetailKind byUnitKind{.pLevels = byUnit, .nLevels = 1, .bMonthRows = false, .bAlwaysOpening = false, .pszTotal = "合计", .bTotalYearToDate = false, .bSubtotalOpenings = true};
    const CShape monthsShape{{"s.lEnterId"}, {"s.lEnterId"}, {nullptr}, "单位期初", true, nullptr, false, false, false};
    const CShape byUnitShape{{"s.lEnterId"}, {"s.lEnterId"}, {"单位小计"}, "单位期初", false, "合计", false, false, false};
    struct CCase
    {
        const char* name;
        const char* subject;
        bool byMonths;
        int first, last;
        bool unposted;
        std::set<LONG> units;  // none: any unit
        LONG lDept, lItem;
        std::string objects;  // the oracle's condition on the line s
        // Has no table alias, because the same text is appended to a query on AssAcc and to the
        // joins of lines and headers. The condition for the oracle above needs the alias s.
        std::string own;      // the object's rows, on a line or AssAcc row
    };
    const CCase cases[] = {
        {"one unit, its months, lines before the range", "1122", true, 3, 12, true, {1}, 0, 0, "s.lEnterId = 1", "lEnterId = 1"},
        {"one unit over the year, posted only", "1122", true, 1, 12, false, {1}, 0, 0, "s.lEnterId = 1", "lEnterId = 1"},
        {"the units of a class", "1122", false, 2, 12, true, {1, 4, 6}, 0, 0, "s.lEnterId IN (1, 4, 6)", "lEnterId IN (1, 4, 6)"},
        {"one department's units", "112204", false, 4, 12, true, {}, 1, 0, "s.lEnterId > 0 AND s.lDeptId = 1", "lDeptId = 1"},
        {"one project item's units", "112205", false, 1, 12, true, {}, 0, 1, "s.lEnterId > 0 AND s.lItemId = 1 AND s.sItemId = '01'", "lItemId = 1"},
    };
    const mx::books::CBookData data(g_pDB);
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        mx::assistant::CAuxDetailQuery q;
        std::vector<mx::books::CBookAccount> chart;
        ASSERT_TRUE(data.Chart(chart, c.subject));
        std::string ids;
        // Picks the accounts by the rule UnitAccounts gives the oracle: the subject itself,
        // whatever its letters, and the sub-accounts that keep units. The ids are also collected
        // as text for the row counts below, so both use the same accounts.
        for (const auto& a : chart)
            if (a.strCode == c.subject || AuxHasKind(a.strAssBook, EAuxKind::Unit)) {
                q.accounts.push_back(a.lId);
                q.accountDebit[a.lId] = a.bDebit;
                ids += (ids.empty() ? "" : ", ") + std::to_string(a.lId);
            }
        // Takes the side of the first account as that of the subject, so it relies on Chart giving
        // the subject ahead of its sub-accounts.
        q.bDebitSubject = chart.front().bDebit;
        q.kind = EAuxKind::Unit;
        // Assigned just when the case names units. With none, the query keeps its own default for
        // the unit filter, and the department or item does the narrowing.
        if (!c.units.empty())
            q.units = c.units;
        q.lDept = c.lDept;
        // The item is set together with its class, as an item id alone does not say which class it
        // belongs to. The oracle's condition tests sItemId as well for the same reason.
        if (c.lItem) {
            q.itemClass = CString("01");
            q.lItem = c.lItem;
        }
        q.nFirst = c.first;
        q.nLast = c.last;
        q.bUnposted = c.unposted;
        std::vector<CAuxDetailRow> rows;
        // The counter runs on over the whole process, so the figure is a difference, and nothing
        // else that reads through the book layer may come between the two readings. The oracle's
        // own SQL therefore runs after the second one.
        const int before = mx::books::RowsReadForTest();
        ASSERT_TRUE(BuildAuxDetail(data, c.byMonths ? monthsKind : byUnitKind, q, rows));
        const int read = mx::books::RowsReadForTest() - before;
        const std::vector<CWant> want = Expected(c.byMonths ? monthsShape : byUnitShape,
                                                 UnitAccounts(c.subject) + " AND " + c.objects, c.first, c.last,
                                                 c.unposted);
        ASSERT_FALSE(want.empty());
        Expect(rows, want);

        // The rows the three reads take: AssAcc of periods 1..first, the
        // posted lines of the range, the unposted ones up to its end.
        const std::string first = std::to_string(c.first), last = std::to_string(c.last);
        // With an empty text it counts what a read of whole accounts would return, with the
        // object's condition what the ledger needs. For months 3 to 12 that is AssAcc of periods 1
        // to 3, posted lines of 3 to 12 and, if asked for, unposted lines of 1 to 12.
        auto count = [&](const std::string& which) {
            const std::string assAcc = "SELECT COUNT(*) FROM AssAcc WHERE lCodeId IN (" + ids +
                                       ") AND byPeroid >= 1 AND byPeroid <= " + first + which;
            const std::string posted = "SELECT COUNT(*) FROM RegSub s JOIN RegMain m ON m.lTieId = s.lTieId WHERE "
                                       "m.byFlag = 0 AND m.byPeroid >= " +
                                       first + " AND m.byPeroid <= " + last + " AND s.lCodeId IN (" + ids + ")" +
                                       which;
            // Starts at period 1 and not at the first month, since unposted lines before the range
            // still belong in its opening. The posted ones before it are covered by AssAcc.
            const std::string unposted = "SELECT COUNT(*) FROM UnregSub s JOIN UnregMain m ON m.lTieId = s.lTieId "
                                         "WHERE m.byFlag = 0 AND m.byPeroid >= 1 AND m.byPeroid <= " +
                                         last + " AND s.lCodeId IN (" + ids + ")" + which;
            return std::stoi(Cell(assAcc)) + std::stoi(Cell(posted)) + (c.unposted ? std::stoi(Cell(unposted)) : 0);
        };
        const int own = count(" AND " + c.own), all = count("");
        // Checks the data and not the ledger: were nearly all rows the object's own, the exact
        // count below would also hold for a read that does not filter.
        EXPECT_GT(all, 4 * own) << "the accounts hold mostly other objects' rows";
        // Equality works both ways. More rows means the filter is not in the query, fewer means
        // that some part of the ledger was not read from where the counts expect it.
        EXPECT_EQ(own, read);
    }
}

namespace {

// Holds copies, because a call carries a pointer to conditions that belong to the caller and may
// be gone when the test looks.
std::vector<CAssistantJumpConditions> g_unitJumps;
// Takes the place of a balance window's runner for the length of a check. It opens nothing and
// answers IDOK, so what the ledger hands over can be examined by itself.
int RecordUnitJump(const CAssistantJumpCall& call)
{
    g_unitJumps.push_back(*call.pConditions);
    return IDOK;
}


}  // namespace

// Each window opened: the drill-down opens the line's voucher (an unposted
// one among the unposted, by its header's period) and only with the
// voucher right; a total row is no voucher; the find walks to the first
// row of the unit or subject; 联查总帐 stays off until the balance table
// registers, then hands over subject, unit, months and the unposted choice
// only with the balance right; the print goes to a PDF with the window's
// texts, the export to a workbook openpyxl reads; a navigator command
// without right 78 opens nothing.
TEST_P(UnitLedgerTest, EachLedgerDrillsDownFindsJumpsAndPrintsBehindItsRights)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    struct CWindowCase
    {
        // window is the ledger under test and target the balance table its jump leads to. The
        // multi-column ledger shares the target of the three-column one.
        W window, target;
        UINT nQuery;
        CWnd* const* ppWindow;
        CChoice choice;
        const char* find;   // the find's answer ("" none)
        const char* title;  // in the printed page
    } const cases[] = {
        {W::UnitDetail3Column, W::UnitRemain3Column, 619, P(g_pUnitDetail3ColumnResultDlg), {"1122", "东方公司", "", "", "", 1, 12, true}, "", "三栏式明细帐"},
        {W::UnitDetailSubject, W::UnitRemainSubject, 617, P(g_pUnitDetailSubjectResultDlg), {"1122", "", "", "", "", 1, 12, true}, "南方公司", "科目明细帐"},
        {W::UnitDetailUnit, W::UnitRemainUnit, 618, P(g_pUnitDetailUnitResultDlg), {"", "东方公司", "", "", "", 1, 12, true}, "112203", "单位明细帐"},
        {W::UnitDetailClass, W::UnitRemainClass, 620, P(g_pUnitDetailClassResultDlg), {"1122", "", "", "客户", "", 1, 12, true}, "南方公司", "分类明细帐"},
        {W::UnitDetailBranch, W::UnitRemainBranch, 625, P(g_pUnitDetailBranchResultDlg), {"112204", "", "行政部", "", "", 1, 12, true}, "东方公司", "部门明细帐"},
        {W::UnitDetailProject, W::UnitRemainProject, 623, P(g_pUnitDetailProjectResultDlg), {"112205", "", "", "", "", 1, 12, true}, "", "项目往来明细帐"},
        {W::UnitDetailMulti, W::UnitRemain3Column, 624, P(g_pUnitDetailMultiResultDlg), {"1122", "南方公司", "", "", "", 1, 12, true}, "", "单位往来多栏帐"},
        {W::UnitDetailPerson, W::UnitRemainPerson, 621, P(g_pUnitDetailPersonResultDlg), {"1122", "", "", "", "张三", 1, 12, true}, "", "业务员明细帐"},
    };
    const std::string out = t::OutputFolder();
    for (const CWindowCase& c : cases) {
        SCOPED_TRACE(c.title);
        t::SetDialogScript(c.nQuery, [&](CWnd* d) {
            Choose(d, c.choice);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        ASSERT_EQ(IDOK, RunAssistantWindow(c.window));
        t::ClearDialogScripts();
        auto* w = dynamic_cast<CAuxDetailWindow*>(*c.ppWindow);
        ASSERT_NE(nullptr, w);
        const std::vector<CAuxDetailRow>& rows = w->Rows();
        ASSERT_FALSE(rows.empty());

        // Drill-down: a posted and an unposted line, refused without right 54.
        for (bool unposted : {false, true}) {
            LONG at = -1;
            // Stops at the first line with the wanted posting state. The choices in the table
            // cover months 1 to 12 with unposted lines so that both states occur in each ledger.
            for (std::size_t i = 0; i < rows.size() && at < 0; ++i)
                if (rows[i].kind == EAuxDetailRow::Line && rows[i].bUnposted == unposted)
                    at = static_cast<LONG>(i);
            ASSERT_GE(at, 0) << unposted;
            const CAuxDetailRow& r = rows[static_cast<std::size_t>(at)];
            // Row numbers of the grid and indexes of Rows() are used as the same number here and
            // at the total row below, so this holds as long as the grid shows the model one to
            // one.
            w->m_grid.SetCurrentRow(at);
            // The refusal is tried first, while no inquiry window exists. The other way round, the
            // check for nullptr would find the window opened by the permitted call.
            SetRight(ERight::VoucherQuery, false);
            boxes.Push(IDOK);
            w->SendMessage(WM_COMMAND, 50054);
            EXPECT_NE(std::string::npos, std::string(boxes.Boxes().back().text.GetString()).find("权限"));
            EXPECT_EQ(nullptr, CGlobalsCertific::g_pCertificInQuiryDlg);
            SetRight(ERight::VoucherQuery, true);
            w->SendMessage(WM_COMMAND, 50054);
            CCertificInQuiryDlg* inquiry = CGlobalsCertific::g_pCertificInQuiryDlg;
            ASSERT_NE(nullptr, inquiry);
            // The ledger's text is the sign, a dash and the number padded to four digits, so
            // number 7 has to read as the sign followed by -0007. Rebuilding it from the inquiry's
            // terms shows that the right voucher was asked for.
            EXPECT_EQ(
                r.strVoucher, inquiry->m_term.sSign + CString("-") + [&] {
                    CString n;
                    n.Format("%04ld", static_cast<long>(inquiry->m_term.lRegId));
                    return n;
                }());
            // The period has to be the header's. In the ledger of department 01 the unposted line
            // is dated 30 May and booked in 6, so a period worked out from the date would look for
            // the voucher in the wrong month.
            EXPECT_EQ(r.nPeriod, inquiry->m_term.byPeroid);
            EXPECT_EQ(unposted ? -1 : 0, inquiry->m_nSource);
            inquiry->DestroyWindow();
            mx::ui::PumpMessages();
            // Cleared by hand so that the next pass, which first expects no inquiry window, does
            // not see the one just destroyed.
            CGlobalsCertific::g_pCertificInQuiryDlg = nullptr;
        }
        w->m_grid.SetCurrentRow(static_cast<LONG>(rows.size()) - 1);
        if (rows.back().kind != EAuxDetailRow::Line) {
            boxes.Push(IDOK);
            w->SendMessage(WM_COMMAND, 50054);
            EXPECT_STREQ("请选择凭证记录!", boxes.Boxes().back().text.GetString());
        }

        // Find: the first row of the answer.
        const mx::assistant::CAuxLedgerRow& frame = w->AuxRow();
        // Holds in both directions: a window with a find needs an answer in the table, and one
        // without must not have it. Adding a find to a ledger therefore means adding its answer
        // above.
        EXPECT_EQ(*c.find != 0, frame.pFind != nullptr);
        if (frame.pFind) {
            LONG want = -1;
            // Works out the row to expect from the grid itself. The key column holds a code and a
            // name in one text, and the answer may be either, such as 112203 in the unit ledger,
            // so both parts are compared.
            for (LONG i = 0; i < w->m_grid.GetRowCount() && want < 0; ++i) {
                CString key = w->m_grid.GetCellText(i, frame.nFindCol), code;
                CGetData::GetCode_Separator(key, code);
                if (key == c.find || code == c.find)
                    want = i;
            }
            ASSERT_GE(want, 0);
            t::SetDialogScript(frame.pFind->nTemplate, [&](CWnd* d) {
                t::TypeText(::GetDlgItem(d->m_hWnd, static_cast<int>(frame.pFind->nAnswerId)), c.find);
                t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            });
            // Starting from the last row means that the hit lies above the current row. A find
            // that looked just downwards from there would not reach it.
            w->m_grid.SetCurrentRow(w->m_grid.GetRowCount() - 1);
            w->SendMessage(WM_COMMAND, 50007);
            t::ClearDialogScripts();
            EXPECT_EQ(want, w->m_grid.GetCurrentRow());
        }

        // 联查总帐: off until the balance table registers; behind right 77.
        if (frame.nJumpCommand) {
            // Keeps the registered runner, which may be null, so that it can be put back. The
            // command has to be enabled exactly when a runner exists, which is checked before and
            // after the recorder is registered.
            const AssistantJumpRunner real = FindAssistantJump(c.target);
            EXPECT_EQ(real != nullptr, w->IsCommandEnabled(50053) != FALSE);
            RegisterAssistantJump(c.target, &RecordUnitJump);
            w->RefreshDisplay();
            EXPECT_TRUE(w->IsCommandEnabled(50053));
            g_unitJumps.clear();
            SetRight(ERight::UnitBalances, false);
            boxes.Push(IDOK);
            w->SendMessage(WM_COMMAND, 50053);
            EXPECT_TRUE(g_unitJumps.empty());
            EXPECT_NE(std::string::npos, std::string(boxes.Boxes().back().text.GetString()).find("权限"));
            SetRight(ERight::UnitBalances, true);
            w->SendMessage(WM_COMMAND, 50053);
            // Put back before the ASSERT that follows, so that a failure there does not leave the
            // recorder registered for later cases and tests.
            RegisterAssistantJump(c.target, real);
            ASSERT_EQ(1u, g_unitJumps.size());
            EXPECT_EQ(w->m_strSubject, g_unitJumps[0].strSubject);
            // Compared with the text typed into the dialog, so a ledger over many units has to
            // hand over an empty unit and not that of its current row.
            EXPECT_EQ(std::string(c.choice.unit), g_unitJumps[0].strUnit.GetString());
            EXPECT_EQ(1, g_unitJumps[0].nFirst);
            EXPECT_EQ(12, g_unitJumps[0].nLast);
            EXPECT_TRUE(g_unitJumps[0].bUnposted);
        } else {
            EXPECT_FALSE(w->IsCommandEnabled(50053));
        }
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (out + "/Unit" + std::to_string(c.nQuery) + ".png").c_str()));

        // Print to the virtual printer's PDF.
        const std::string text = auxtest::PrintedText(w, out + "/unitprint" + std::to_string(c.nQuery));
        EXPECT_EQ(0, w->m_grid.GetFixedColCount());
        ASSERT_FALSE(text.empty());
        // The result is used without a test for the end, which holds because the drill-down loop
        // above has already required a posted and an unposted line in rows.
        const CAuxDetailRow& line = *std::find_if(rows.begin(), rows.end(),
                                                  [](const CAuxDetailRow& r) { return r.kind == EAuxDetailRow::Line; });
        for (const std::string& want : {mx::ToUtf8(c.title), mx::ToUtf8(line.strVoucher.GetString())})
            EXPECT_NE(text.find(want), std::string::npos) << want << "\n"
                                                          << text;

        // Export to a workbook.
        const std::string cells =
            auxtest::ExportedCells(w, out + "/Unit" + std::to_string(c.nQuery) + ".xlsx");
        ASSERT_FALSE(cells.empty());
        EXPECT_NE(cells.find(mx::ToUtf8(rows.front().strDigest.GetString())), std::string::npos) << cells;
        // Enter and Escape neither close it nor change its conditions.
        const CString subject = w->m_strSubject;
        // A dialog gets these two commands for the Enter and Escape keys, and a plain dialog would
        // close on them. The window has to stay, with the same pointer in its global.
        w->SendMessage(WM_COMMAND, IDOK);
        w->SendMessage(WM_COMMAND, IDCANCEL);
        mx::ui::PumpMessages();
        ASSERT_EQ(w, dynamic_cast<CAuxDetailWindow*>(*c.ppWindow));
        EXPECT_TRUE(::IsWindowVisible(w->m_hWnd));
        EXPECT_EQ(subject, w->m_strSubject);
        w->SendMessage(WM_COMMAND, 50010);
        mx::ui::PumpMessages();
        EXPECT_EQ(nullptr, *c.ppWindow);
    }

    // The navigator refuses a ledger command without right 78.
    HMODULE lib = ::LoadLibrary("MxAssistant.dll");
    auto entry = reinterpret_cast<INT_PTR (*)()>(::GetProcAddress(lib, "MxRunAssistantNavigator"));
    ASSERT_NE(nullptr, entry);
    // Refused after the loop, since the ledgers above were opened with this right in force.
    SetRight(ERight::UnitDetailLedger, false);
    t::SetDialogScript(1170, [&](CWnd* nav) {
        // The eight commands are the ones used in the ledger table of the first test. No condition
        // dialog is scripted here, so the refusal has to come before a dialog would be shown.
        for (UINT command = 10203; command <= 10210; ++command) {
            boxes.Push(IDOK);
            nav->SendMessage(WM_COMMAND, MAKEWPARAM(command, 9), 0);
            EXPECT_NE(std::string::npos, std::string(boxes.Boxes().back().text.GetString()).find("权限")) << command;
        }
        nav->SendMessage(WM_COMMAND, MAKEWPARAM(10239, 9), 0);
    });
    EXPECT_EQ(IDOK, entry());
    t::ClearDialogScripts();
    for (CWnd* w : Windows())
        EXPECT_EQ(nullptr, w);
}

// 单位余额表 takes a unit by its code or its name (a code first: 005 is the
// second 东方公司), and goes on with the name.
TEST_P(UnitLedgerTest, TheUnitBalanceTakesACodeOrAName)
{
    // The shared name leads to unit 1 although 005 has it too, while the code 005 leads to unit 5
    // with that same name. That is why the id is checked besides the name. 00% would find units if
    // it were put into a LIKE, and 099 has no unit.
    const struct
    {
        const char* typed;
        const char* message;  // "" accepted
        LONG enterId;
        const char* name;
    } answers[] = {
        {"004", "", 4, "西方公司"},
        {"005", "", 5, "东方公司"},
        {"东方公司", "", 1, "东方公司"},
        {"006", "", 6, kQuoted},
        {kQuoted, "", 6, kQuoted},
        {"099", "非法的单位!", 0, ""},
        {"00%", "非法的单位!", 0, ""},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.typed);
        mx::assistant::CAuxQueryDlg dlg(kUnitRemainUnitQuery, nullptr);
        auxtest::ExpectOkOutcome(
            dlg, kUnitRemainUnitQuery.nTemplate,
            [&](CWnd* d) { t::TypeText(::GetDlgItem(d->m_hWnd, 2115), a.typed); }, a.message);
        // A refused answer leaves nothing to check in the dialog's results, so the ids and names
        // below are compared for accepted ones alone.
        if (*a.message)
            continue;
        EXPECT_EQ(a.enterId, dlg.m_lEnterId);
        EXPECT_STREQ(a.name, dlg.m_strUnitName.GetString());
    }
}

// The condition dialogs: the 3-column one refuses an empty unit and a
// name that is no unit's, however it reads as a pattern, and stays open;
// the unit ledger's subject range hands back account ids the window keeps
// to, and a jump's range does the same; unit accounts whose letters read
// "BC" are unit accounts.
TEST_P(UnitLedgerTest, ConditionDialogsCheckUnitsAndSubjectRangesAndNamesChangeNoSql)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    std::vector<std::string> said;
    t::SetDialogScript(619, [&](CWnd* d) {
        Choose(d, {"1122", "", "", "", "", 1, 12, false});
        // Each entry would find a unit under a loose comparison: % and 东方% as patterns, _方公司 by
        // its single wildcard, the one with a blank at the end where trailing blanks are ignored,
        // and the last by a quote together with a wildcard. The empty text gets a message of its
        // own.
        for (const char* name : {"", "%", "东方%", "_方公司", "东方公司 ", "O'Neil%"}) {
            t::TypeText(::GetDlgItem(d->m_hWnd, 2115), name);
            boxes.Push(IDOK);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            // Collected here and compared as a whole after the dialog has closed, in the order of
            // the names: one request for a unit, then five refusals.
            said.push_back(boxes.Boxes().back().text.GetString());
            EXPECT_TRUE(::IsWindowVisible(d->m_hWnd)) << name;
        }
        t::TypeText(::GetDlgItem(d->m_hWnd, 2115), kQuoted);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, RunAssistantWindow(W::UnitDetail3Column));
    t::ClearDialogScripts();
    const std::vector<std::string> want{"请输入单位", "非法的单位", "非法的单位", "非法的单位", "非法的单位", "非法的单位"};
    EXPECT_EQ(want, said);
    ASSERT_NE(nullptr, g_pUnitDetail3ColumnResultDlg);
    // The quoted name is accepted after six refusals in the same dialog, so an earlier refusal
    // must leave nothing behind that spoils the next answer.
    EXPECT_EQ(6, g_pUnitDetail3ColumnResultDlg->m_lEnterId);
    // keys[0] is the unit's id in this ledger. Total rows are passed over because they belong to
    // no single key.
    for (const CAuxDetailRow& r : g_pUnitDetail3ColumnResultDlg->Rows())
        if (r.kind != EAuxDetailRow::Total) {
            EXPECT_EQ(6, r.keys[0]);
        }
    // A jump into the queried window shows the unit the jump names.
    CAssistantJumpConditions to;
    // The subject is taken over in the window's own form, since a jump carries the text that the
    // window keeps and not the bare code.
    to.strSubject = g_pUnitDetail3ColumnResultDlg->m_strSubject;
    to.strUnit = "南方公司";
    to.nFirst = 1;
    to.nLast = 12;
    CAssistantJumpCall into;
    into.pConditions = &to;
    ASSERT_EQ(IDOK, RunAssistantJump(W::UnitDetail3Column, into));
    // The jump fills the window that is already open, so the global is the same window with
    // another unit. Its rows are checked as well, because a changed id over old rows would look
    // right in the title alone.
    EXPECT_EQ(2, g_pUnitDetail3ColumnResultDlg->m_lEnterId);
    ASSERT_FALSE(g_pUnitDetail3ColumnResultDlg->Rows().empty());
    for (const CAuxDetailRow& r : g_pUnitDetail3ColumnResultDlg->Rows()) {
        EXPECT_EQ(2, r.keys[0]);
    }
    // The unit combo refills the window for the unit chosen there.
    HWND units = ::GetDlgItem(g_pUnitDetail3ColumnResultDlg->m_hWnd, 2212);
    ASSERT_NE(nullptr, units);
    // Codes 001 to 006, so the two units of one name are both listed and not folded into a single
    // entry.
    EXPECT_EQ(6, ::SendMessage(units, CB_GETCOUNT, 0, 0));
    SelectText(units, "北方工厂", false);
    EXPECT_STREQ("北方工厂", g_pUnitDetail3ColumnResultDlg->m_strUnitName.GetString());
    EXPECT_EQ(3, g_pUnitDetail3ColumnResultDlg->m_lEnterId);
    ASSERT_FALSE(g_pUnitDetail3ColumnResultDlg->Rows().empty());
    for (const CAuxDetailRow& r : g_pUnitDetail3ColumnResultDlg->Rows()) {
        EXPECT_EQ(3, r.keys[0]);
    }
    EXPECT_TRUE(t::RenderToPng(g_pUnitDetail3ColumnResultDlg->m_hWnd,
                               (t::OutputFolder() + "/Unit3ColumnByCombo.png").c_str()));
    g_pUnitDetail3ColumnResultDlg->SendMessage(WM_COMMAND, 50010);
    mx::ui::PumpMessages();

    // The class and salesman combos refill their windows for their choice.
    struct CCombo
    {
        W window;
        UINT nQuery, nCombo;
        CWnd* const* ppWindow;
        CChoice choice;
        const char* other;
        // The other choice is made so that one unit is left in the ledger. Rows kept from the
        // first choice would then show a different key.
        LONG unit;  // the one unit of the other choice
    } const combos[] = {
        {W::UnitDetailClass, 620, 2210, P(g_pUnitDetailClassResultDlg), {"1122", "", "", "客户", "", 1, 12, false}, "供应商", 3},
        {W::UnitDetailPerson, 621, 2213, P(g_pUnitDetailPersonResultDlg), {"1122", "", "", "", "张三", 1, 12, false}, "其他", 2},
    };
    for (const CCombo& c : combos) {
        t::SetDialogScript(c.nQuery, [&](CWnd* d) {
            Choose(d, c.choice);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        ASSERT_EQ(IDOK, RunAssistantWindow(c.window));
        t::ClearDialogScripts();
        auto* cw = dynamic_cast<CAuxDetailWindow*>(*c.ppWindow);
        ASSERT_NE(nullptr, cw);
        SelectText(::GetDlgItem(cw->m_hWnd, static_cast<int>(c.nCombo)), c.other, false);
        // Two windows share the loop but keep their choice in different members, and the combo's
        // id tells which one to read.
        EXPECT_EQ(std::string(c.other),
                  (c.nCombo == 2210 ? cw->m_strClass : cw->m_strSalesman).GetString());
        ASSERT_FALSE(cw->Rows().empty());
        for (const CAuxDetailRow& r : cw->Rows()) {
            if (r.kind != EAuxDetailRow::Total) {
                EXPECT_EQ(c.unit, r.keys[0]);
            }
        }
        EXPECT_TRUE(t::RenderToPng(cw->m_hWnd, (t::OutputFolder() + "/UnitCombo" + std::to_string(c.nCombo) + ".png").c_str()));
        cw->SendMessage(WM_COMMAND, 50010);
        mx::ui::PumpMessages();
    }

    // The salesman list: each name of the subject's lines and its
    // sub-accounts' once, then 其它 for lines naming none.
    std::vector<std::string> salesmen;
    // Reads the combo while the dialog is open and then cancels, so the list is checked without
    // opening a ledger. The cancel has to come back as the result, with the window's global still
    // null.
    t::SetDialogScript(621, [&](CWnd* d) {
        Choose(d, {"1122", "", "", "", "张三", 1, 12, false});
        HWND h = ::GetDlgItem(d->m_hWnd, 2213);
        for (LRESULT i = 0, n = ::SendMessage(h, CB_GETCOUNT, 0, 0); i < n; ++i) {
            char text[128] = {};
            ::SendMessage(h, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            salesmen.push_back(text);
        }
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, RunAssistantWindow(W::UnitDetailPerson));
    t::ClearDialogScripts();
    EXPECT_EQ(nullptr, g_pUnitDetailPersonResultDlg);
    ASSERT_FALSE(salesmen.empty());
    // 其它 and 其他 differ in their last character. The first is the entry for lines that name nobody,
    // the second is the name of a salesman in the data, and merging them would mix the two groups.
    EXPECT_EQ("其它", salesmen.back());
    salesmen.pop_back();
    // Both lists are sorted before they are compared, so the test holds the set of names and that
    // each occurs once, and leaves their order in the combo open.
    std::sort(salesmen.begin(), salesmen.end());
    std::vector<std::string> names{"其他", "张三", kQuotedSalesman};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, salesmen);

    // The subject range: 112203 alone.
    const LONG foreign = std::stoi(Cell("SELECT lId FROM Code WHERE sCode = '112203'"));
    const LONG plain = std::stoi(Cell("SELECT lId FROM Code WHERE sCode = '112201'"));
    // The range part of the dialog is hidden until its button is pressed. The entry is then
    // selected in list 1008 and moved to list 1009, whose count of one shows that a single account
    // was taken over.
    t::SetDialogScript(618, [&](CWnd* d) {
        Choose(d, {"", "东方公司", "", "", "", 1, 12, true});
        HWND other = ::GetDlgItem(d->m_hWnd, 1008);
        EXPECT_FALSE(::IsWindowVisible(other));
        t::Click(::GetDlgItem(d->m_hWnd, 2009));
        EXPECT_TRUE(::IsWindowVisible(other));
        // Searches by the beginning of the entry, so the code is enough and the name after it does
        // not have to be spelled out.
        const LRESULT at = ::SendMessage(other, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("112203"));
        ASSERT_GE(at, 0);
        ::SendMessage(other, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
        t::Click(::GetDlgItem(d->m_hWnd, 8351));
        EXPECT_EQ(1, ::SendMessage(::GetDlgItem(d->m_hWnd, 1009), LB_GETCOUNT, 0, 0));
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, RunAssistantWindow(W::UnitDetailUnit));
    t::ClearDialogScripts();
    CUnitDetailUnitResultDlg* w = g_pUnitDetailUnitResultDlg;
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(std::vector<LONG>{foreign}, w->m_subjectRange);
    ASSERT_FALSE(w->Rows().empty());
    // In the unit ledger keys[0] is the account's id and not the unit's, as its groups are
    // subjects.
    for (const CAuxDetailRow& r : w->Rows())
        if (r.kind != EAuxDetailRow::Total) {
            EXPECT_EQ(foreign, r.keys[0]);
        }
    // A jump's range, as ids.
    CAssistantJumpConditions c;
    c.strUnit = "东方公司";
    // Replaces the range chosen in the dialog, 112203, by 112201 in the window that is still open.
    // If the old range stayed, or both were joined, rows with the first id would remain.
    c.subjectIds = {plain};
    c.nFirst = 1;
    c.nLast = 12;
    CAssistantJumpCall call;
    call.pConditions = &c;
    ASSERT_EQ(IDOK, RunAssistantJump(W::UnitDetailUnit, call));
    EXPECT_EQ(w, g_pUnitDetailUnitResultDlg);
    ASSERT_FALSE(w->Rows().empty());
    for (const CAuxDetailRow& r : w->Rows())
        if (r.kind != EAuxDetailRow::Total) {
            EXPECT_EQ(plain, r.keys[0]);
        }
    // A jump naming no unit shows nothing, never the unit shown before.
    c.strUnit = "无此单位";
    // call still points to c, so changing the unit in c is enough for the second jump. The jump
    // itself returns IDOK though the unit is unknown; the refusal shows as a message and as an
    // empty model and grid.
    boxes.Push(IDOK);
    ASSERT_EQ(IDOK, RunAssistantJump(W::UnitDetailUnit, call));
    EXPECT_STREQ("非法的单位", boxes.Boxes().back().text.GetString());
    EXPECT_TRUE(w->Rows().empty());
    EXPECT_EQ(0, w->m_grid.GetRowCount());
    w->SendMessage(WM_COMMAND, 50010);
    mx::ui::PumpMessages();

    // Unit accounts that also keep departments only.
    Exec("UPDATE Code SET sAssBook = 'BC' WHERE sAssBook = 'B'");
    // The letters of 112201 to 112203 now read BC, so a search for accounts whose sAssBook equals
    // B finds none of them. The change stays in the set, which is why this part comes last in the
    // test. The window it opens is closed by TearDownSet.
    t::SetDialogScript(619, [&](CWnd* d) {
        Choose(d, {"1122", "南方公司", "", "", "", 1, 12, false});
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, RunAssistantWindow(W::UnitDetail3Column));
    t::ClearDialogScripts();
    ASSERT_NE(nullptr, g_pUnitDetail3ColumnResultDlg);
    EXPECT_GT(g_pUnitDetail3ColumnResultDlg->Rows().size(), 3u);
}

// The unit balance tables' rows of the balance engine against the voucher
// lines and the opening voucher: every key kind's opening, debit, credit
// and closing in money, foreign and quantity, with and without unposted
// lines, and the total the sum of the rows.
TEST_P(UnitLedgerTest, UnitBalanceKindsMatchTheVoucherLines)
{
    using mx::assistant::CAuxBalanceKind;
    using mx::assistant::CAuxBalanceQuery;
    mx::books::CBookData data(g_pDB);
    std::vector<mx::books::CBookAccount> chart;
    ASSERT_TRUE(data.Chart(chart));
    // A unit's class by plain SQL: 0 for none or one gone.
    const std::string cls = "COALESCE((SELECT c.lClassId FROM Enter e JOIN EnterClass c ON c.lClassId = e.lClassId "
                            "WHERE e.lEnterId = s.lEnterId), 0)";
    std::map<LONG, LONG> classes;
    Exec("INSERT INTO Enter (lId, lClassId, lEnterId, sEnterId, sEnterName, lCredit) VALUES (7, 9, 7, '007', "
         "'无类公司', 0)");
    Voucher("2003-02-20 记 112201 借 1.25 单位=007 / 1001 贷 1.25 posted");
    {
        char** cells = nullptr;
        int nc = 0, nr = 0;
        // Gives the engine its map from unit to class. Units without an existing class do not
        // appear in it, the same units that the SQL above counts as 0, so the engine has to put
        // unmapped units there by itself. The cells come as one flat array, two per row, and have
        // to be released.
        ASSERT_EQ(0, m_set.Year().GetData("SELECT e.lEnterId, c.lClassId FROM Enter e JOIN EnterClass c ON "
                                          "c.lClassId = e.lClassId WHERE e.lId > 0",
                                          cells, nc, nr));
        for (int r = 0; r < nr; ++r)
            classes[std::stol(cells[2 * r])] = std::stol(cells[2 * r + 1]);
        m_set.Year().ReleaseBuffer(cells, nc, nr);
    }
    // The same account condition as UnitAccounts, with no default for the letters.
    auto under = [](const char* code, const char* letters) {
        std::string w = std::string("(a.sCode = '") + code + "' OR (a.sCode LIKE '" + code + "%'";
        for (const char* l = letters; *l; ++l)
            w += std::string(" AND a.sAssBook LIKE '%") + *l + "%'";
        return w + "))";
    };
    // keys are the SQL expressions the oracle groups by and have to name what the kind itself
    // groups by, in the same order. With byClass the engine still reads units and regroups them by
    // the map, while the oracle gets the class straight from SQL.
    struct
    {
        const char* name;
        const CAuxBalanceKind& kind;
        const char* subject;  // null: every account of unit 001
        std::vector<std::string> keys;
        std::string where;
        bool byClass;
    } const kinds[] = {
        {"unit", mx::assistant::kUnitBalances, "1122", {"s.lEnterId"}, under("1122", "B") + " AND s.lEnterId > 0", false},
        {"unit 2202", mx::assistant::kUnitBalances, "2202", {"s.lEnterId"}, under("2202", "B") + " AND s.lEnterId > 0", false},
        {"class", mx::assistant::kUnitBalances, "1122", {cls}, under("1122", "B") + " AND s.lEnterId > 0", true},
        {"account", mx::assistant::kUnitAccountBalances, nullptr, {"s.lCodeId"}, "s.lEnterId = 1", false},
        {"dept", mx::assistant::kUnitDeptBalances, "1122", {"s.lDeptId"}, under("1122", "BC") + " AND s.lEnterId > 0 AND s.lDeptId > 0", false},
        {"project", mx::assistant::kUnitProjectBalances, "1122", {"s.lEnterId", "s.lItemId"}, under("1122", "BD") + " AND s.lEnterId > 0 AND s.lItemId > 0", false},
    };
    // Covers a single month, a range with earlier months to carry into the opening, the same one
    // with unposted lines, a range from May that holds the two lines booked away from their date,
    // and the whole year.
    const struct
    {
        int first, last;
        bool unposted;
    } ranges[] = {{1, 1, false}, {2, 4, false}, {2, 4, true}, {5, 12, true}, {1, 12, true}};
    for (const auto& k : kinds)
        for (const auto& r : ranges) {
            SCOPED_TRACE(std::string(k.name) + " " + std::to_string(r.first) + "-" + std::to_string(r.last) +
                         (r.unposted ? " unposted" : ""));
            // The oracle's rows: every line of periods 0..last by its keys.
            std::map<std::vector<long>, std::array<CFig, 3>> want;  // opening, debit, credit
            for (const CLine& l : Lines(k.keys, k.keys, k.where, r.last, r.unposted)) {
                // f holds the signed opening, the debits and the credits. A line before the first
                // month, the opening voucher's period 0 included, goes into f[0] with credits
                // negative. For unit 003 on 1122 in months 2 to 4 with unposted lines that gives
                // -80, 0 and 3, hence a closing of -83.
                std::array<CFig, 3>& f = want[l.keys];
                if (l.period < r.first)
                    f[0] = f[0] + (l.debit ? l.a : CFig{} - l.a);
                else
                    f[l.debit ? 1 : 2] = f[l.debit ? 1 : 2] + l.a;
            }
            CAuxBalanceQuery q;
            // With a subject the engine's own selection supplies the accounts, so it is tested
            // too. Without one the query takes all accounts and is limited to unit 1, and then it
            // needs the side of every account in the chart.
            if (k.subject) {
                ASSERT_TRUE(mx::assistant::AuxBalanceAccounts(data, k.kind, k.subject, q.accounts, q.bDebitSubject));
            } else {
                q.bAllAccounts = true;
                for (const auto& a : chart)
                    q.accountDebit[a.lId] = a.bDebit;
                q.objectKind = EAuxKind::Unit;
                q.lObject = 1;
            }
            q.nFirst = r.first;
            q.nLast = r.last;
            q.bUnposted = r.unposted;
            if (k.byClass)
                q.pRegroup = &classes;
            std::vector<mx::assistant::CAuxBalance> rows;
            mx::assistant::CAuxBalance total;
            ASSERT_TRUE(mx::assistant::ReadAuxBalances(data, k.kind, q, rows, total));
            auto fig = [](const mx::books::CBookAmounts& a) {
                // Brings the three figures to whole numbers of one ten-thousandth. Money is
                // already stored so, and the quantity is a double, so 0.5 becomes 5000. The
                // comparisons below can then be exact instead of using a tolerance.
                return CFig{a.mMoney.int64, a.mFgn.int64, std::llround(a.dAmt * 10000)};
            };
            std::map<std::vector<long>, std::array<CFig, 3>> got;
            CFig sum;
            // Rows the tables would not show are passed over here, and groups with three zero
            // figures are taken out of the oracle's map further down. Both have to happen before
            // the two sizes are compared.
            for (const auto& b : rows) {
                if (!mx::assistant::AuxBalanceShown(b))
                    continue;
                std::vector<long> key{b.lKey};
                if (k.keys.size() > 1)
                    key.push_back(b.lKey2);
                got[key] = {fig(b.opening), fig(b.debit), fig(b.credit)};
                // The closing is worked out anew from the three other figures of the row, so this
                // checks the row in itself. The sum of these is held against the engine's total at
                // the end, which ties the total to the rows shown.
                const CFig closing = fig(b.opening) + fig(b.debit) - fig(b.credit);
                EXPECT_EQ(closing.m, b.closing.mMoney.int64);
                sum = sum + closing;
            }
            for (auto it = want.begin(); it != want.end();)
                it = it->second[0].Zero() && it->second[1].Zero() && it->second[2].Zero() ? want.erase(it)
                                                                                          : std::next(it);
            // Equal sizes together with a hit for each expected key mean that the engine has no
            // group beyond the oracle's. Without the size check an extra row would pass.
            ASSERT_EQ(want.size(), got.size());
            for (const auto& [key, w] : want) {
                SCOPED_TRACE(key[0]);
                ASSERT_TRUE(got.count(key));
                for (int i = 0; i < 3; ++i) {
                    EXPECT_EQ(w[i].m, got[key][i].m) << i;
                    EXPECT_EQ(w[i].f, got[key][i].f) << i;
                    EXPECT_EQ(w[i].q, got[key][i].q) << i;
                }
            }
            EXPECT_EQ(sum.m, total.closing.mMoney.int64);
        }
    // Two sub-accounts with openings for one unit: both enter its opening.
    CAuxBalanceQuery q;
    ASSERT_TRUE(mx::assistant::AuxBalanceAccounts(data, mx::assistant::kUnitBalances, "1122", q.accounts,
                                                  q.bDebitSubject));
    std::vector<mx::assistant::CAuxBalance> rows;
    mx::assistant::CAuxBalance total;
    ASSERT_TRUE(mx::assistant::ReadAuxBalances(data, mx::assistant::kUnitBalances, q, rows, total));
    const auto east = std::find_if(rows.begin(), rows.end(), [](const auto& b) { return b.lKey == 1; });
    ASSERT_NE(rows.end(), east);
    // Fill gives unit 001 openings of 500, 650 and 200 on three sub-accounts. A count of 3 becomes
    // 30000 in the SQL and 300000000 through MoneyCell's factor of 10000, above the bound of
    // 100000000 that stands for one account. The check makes sure that the sum below really joins
    // several openings.
    const std::string openings = " FROM AssAcc x JOIN Code a ON a.lId = x.lCodeId WHERE x.lEnterId = 1 AND "
                                 "x.byPeroid = 1 AND x.mBegin <> 0 AND " +
                                 under("1122", "B");
    // MoneyCell reads the count as an amount: two accounts or more.
    EXPECT_LT(10000LL * 10000, m_set.MoneyCell("SELECT COUNT(DISTINCT x.lCodeId) * 10000" + openings));
    EXPECT_EQ(m_set.MoneyCell("SELECT SUM(x.mBegin)" + openings), east->opening.mMoney.int64);
    // An account "ABC" keeps units and departments: the department kind takes
    // it, as the unit kind does.
    ASSERT_TRUE(m_set.AddAccount("112206", "多项户", "资产", true));
    // The letters B and C stand neither at the beginning nor alone here, so a selection that
    // compares the whole text or its first letter would pass over the account.
    Exec("UPDATE Code SET sAssBook = 'ABC' WHERE sCode = '112206'");
    std::vector<LONG> ids;
    bool bDebit = true;
    ASSERT_TRUE(mx::assistant::AuxBalanceAccounts(data, mx::assistant::kUnitDeptBalances, "1122", ids, bDebit));
    LONG abc = 0;
    std::vector<mx::books::CBookAccount> all;
    ASSERT_TRUE(data.Chart(all, "112206"));
    abc = all.front().lId;
    EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), abc));
    // The counterpart of the check above: the account has no D, so the project kind must leave it
    // out. ids is used again, and the old list must not survive in it or the account would still
    // be found.
    ASSERT_TRUE(mx::assistant::AuxBalanceAccounts(data, mx::assistant::kUnitProjectBalances, "1122", ids, bDebit));
    EXPECT_EQ(ids.end(), std::find(ids.begin(), ids.end(), abc));
}

// The unit balance tables from their navigator commands, conditions typed
// into their condition dialogs: every row against the voucher lines to the
// cent, the balance filter with a minimum and no maximum, the total row
// refused as a jump source, 联查明细 into the unit detail ledgers behind
// right 78 and their 联查总帐 back into an open table with a new subject.
namespace {

// 50007 through the window's own find dialog: the answer typed or chosen
// is the text of row's key column, and the row becomes the current one.
void ExpectFindsRow(mx::assistant::CAuxLedgerWindow& w, LONG row)
{
    // A window without a find has no kind here, and the ASSERT then leaves this function but not
    // the calling test, which goes on.
    const mx::assistant::CAuxFindKind* k = w.AuxRow().pFind;
    ASSERT_NE(nullptr, k) << w.AuxRow().pszPrintTitle;
    const CString answer = w.m_grid.GetCellText(row, w.AuxRow().nFindCol);
    // Moves away from the wanted row first, otherwise a find that does nothing would look like a
    // hit. For row 0 it goes to row 1, so a table needs a second row, which its total provides.
    w.m_grid.SetCurrentRow(row == 0 ? 1 : 0);
    // Set by the script. Without it, a command that opened no dialog would be seen just as a wrong
    // row.
    bool ran = false;
    t::SetDialogScript(k->nTemplate, [&](CWnd* d) {
        ran = true;
        HWND a = ::GetDlgItem(d->m_hWnd, static_cast<int>(k->nAnswerId));
        // The answer control differs between the find dialogs, so its window class decides how to
        // fill it: a combo gets its entry selected, a read-only edit gets its text set because
        // typing would not change it, and an ordinary edit is typed into.
        char cls[32] = {};
        ::GetClassName(a, cls, sizeof cls);
        if (CString(cls).CompareNoCase("ComboBox") == 0)
            t::SelectItem(a, static_cast<int>(::SendMessage(a, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                            reinterpret_cast<LPARAM>(answer.GetString()))));
        else if (::GetWindowLong(a, GWL_STYLE) & ES_READONLY)
            ::SetWindowText(a, answer);  // filled by its picker
        else
            t::TypeText(a, answer);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    w.SendMessage(WM_COMMAND, ID_MXCMD_FIND);
    t::ClearDialogScripts();
    EXPECT_TRUE(ran) << w.AuxRow().pszPrintTitle;
    EXPECT_EQ(row, w.m_grid.GetCurrentRow()) << w.AuxRow().pszPrintTitle << " " << answer.GetString();
}

}  // namespace

// Runs in two parts. The loop opens each table from its dialog, compares it and closes it again.
// After that, windows are left open on purpose, because the jumps have to be followed into tables
// and ledgers that already exist; TearDownSet closes what remains.
TEST_P(UnitLedgerTest, UnitBalanceTablesMatchTheLinesAndJumpBothWays)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // The oracle's rows by key: opening, debit, credit.
    auto expected = [&](const std::string& key, const std::string& where, int first, int last, bool unposted) {
        // Keyed by a single id and holding the signed opening, the debits and the credits. The
        // map's order by id is also the order in which the rows are compared further down.
        std::map<long, std::array<CFig, 3>> want;
        for (const CLine& l : Lines({key}, {key}, where, last, unposted)) {
            std::array<CFig, 3>& f = want[l.keys[0]];
            if (l.period < first)
                f[0] = f[0] + (l.debit ? l.a : CFig{} - l.a);
            else
                f[l.debit ? 1 : 2] = f[l.debit ? 1 : 2] + l.a;
        }
        return want;
    };
    auto cell = [](CMxGrid& g, LONG row, LONG col) { return std::llround(g.GetCellNumber(row, col) * 10000); };
    // keyName is the beginning of a query to which the key is appended, and its result is the text
    // of column 0. It has to fit the key expression: an id of a unit needs the query on Enter, an
    // id of an account the one on Code.
    struct
    {
        W window;
        UINT nQuery;
        CWnd* const* ppWindow;
        CChoice choice;
        const char* from;  // the minimum typed ("" none)
        std::string key, where;
        const char* keyName;  // column 0 of a row: the SQL giving it from the key (none: 其它)
        // The amounts begin after the key columns. Tables of units and of accounts have two of
        // them, while those by class and by department set this to 1.
        LONG nKeys = 2;       // key columns before the amounts
    } const cases[] = {
        {W::UnitRemainSubject, 707, P(g_pUnitRemainSubjectResultDlg), {"1122", "", "", "", "", 2, 4, true}, "", "s.lEnterId", UnitAccounts("1122") + " AND s.lEnterId > 0", "SELECT sEnterId FROM Enter WHERE lEnterId = "},
        {W::UnitRemainSubject, 707, P(g_pUnitRemainSubjectResultDlg), {"1122", "", "", "", "", 1, 12, true}, "100", "s.lEnterId", UnitAccounts("1122") + " AND s.lEnterId > 0", "SELECT sEnterId FROM Enter WHERE lEnterId = "},
        {W::UnitRemainSubject, 707, P(g_pUnitRemainSubjectResultDlg), {"2202", "", "", "", "", 1, 3, false}, "", "s.lEnterId", UnitAccounts("2202") + " AND s.lEnterId > 0", "SELECT sEnterId FROM Enter WHERE lEnterId = "},
        {W::UnitRemainUnit, 708, P(g_pUnitRemainUnitResultDlg), {"", "东方公司", "", "", "", 1, 12, true}, "", "s.lCodeId", "s.lEnterId = 1", "SELECT sCode FROM Code WHERE lId = "},
        {W::UnitRemainUnit, 708, P(g_pUnitRemainUnitResultDlg), {"", "北方工厂", "", "", "", 3, 4, false}, "", "s.lCodeId", "s.lEnterId = 3", "SELECT sCode FROM Code WHERE lId = "},
        // Units of no class and of a class gone together under 其它, last.
        {W::UnitRemainClass, 706, P(g_pUnitRemainClassResultDlg), {"1122", "", "", "", "", 1, 12, true}, "", "COALESCE((SELECT c.lClassId FROM Enter e JOIN EnterClass c ON c.lClassId = e.lClassId WHERE e.lEnterId = "
                                                                                                             "s.lEnterId), 0)",
         UnitAccounts("1122") + " AND s.lEnterId > 0",
         "SELECT sClassName FROM EnterClass WHERE lClassId = ",
         1},
        {W::UnitRemainBranch, 705, P(g_pUnitRemainBranchResultDlg), {"112204", "", "", "", "", 2, 12, true}, "", "s.lDeptId", UnitAccounts("112204", "BC") + " AND s.lEnterId > 0 AND s.lDeptId > 0", "SELECT sDeptName FROM Dept WHERE lDeptId = ", 1},
    };
    Exec("INSERT INTO Enter (lId, lClassId, lEnterId, sEnterId, sEnterName, lCredit) VALUES (7, 9, 7, '007', "
         "'无类公司', 0)");
    // Unit 007 belongs to class 9, which does not exist, so the class table has to add this line
    // to the group of unit 004. That row then shows an opening of 70, a debit of 1.25 and a
    // closing of 71.25.
    Voucher("2003-02-20 记 112201 借 1.25 单位=007 / 1001 贷 1.25");
    const std::string out = t::OutputFolder();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(n));
        t::SetDialogScript(c.nQuery, [&](CWnd* d) {
            Choose(d, c.choice);
            t::TypeText(::GetDlgItem(d->m_hWnd, 2113), c.from);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        ASSERT_EQ(IDOK, RunAssistantWindow(c.window));
        t::ClearDialogScripts();
        auto* w = dynamic_cast<mx::assistant::CPersonRemainWindow*>(*c.ppWindow);
        ASSERT_NE(nullptr, w);
        CMxGrid& g = w->m_grid;
        std::map<long, std::array<CFig, 3>> want =
            expected(c.key, c.where, c.choice.first, c.choice.last, c.choice.unposted);
        // In ten-thousandths like the figures it is compared with, so 100 becomes 1000000. An
        // empty minimum becomes 0, which no absolute closing is below.
        const int64_t minimum = *c.from ? std::stoll(c.from) * 10000 : 0;
        for (auto it = want.begin(); it != want.end();) {
            const int64_t closing = it->second[0].m + it->second[1].m - it->second[2].m;
            // A row of quantities or foreign amounts alone shows too.
            const bool zero = it->second[0].Zero() && it->second[1].Zero() && it->second[2].Zero();
            // The minimum is compared with the size of the closing and not its sign. With 100,
            // unit 003 at -83 goes, and so does unit 004 at 70. Without a minimum, a row whose
            // closing is zero stays as long as it has movements.
            it = zero || std::llabs(closing) < minimum ? want.erase(it) : std::next(it);
        }
        // The total row is there just when there are rows to add up, so an empty table has to have
        // no row at all.
        ASSERT_EQ(static_cast<LONG>(want.size()) + (want.empty() ? 0 : 1), g.GetRowCount());
        int64_t totalClosing = 0;
        LONG row = 0;
        const LONG k = c.nKeys;
        // Key 0 (其它) comes last.
        std::vector<std::pair<long, std::array<CFig, 3>>> ordered(want.begin(), want.end());
        // The partition keeps the rest in order of their ids and moves key 0 behind them, where a
        // sort by the number would have put it first.
        std::stable_partition(ordered.begin(), ordered.end(), [](const auto& e) { return e.first != 0; });
        for (const auto& [key, f] : ordered) {
            SCOPED_TRACE(key);
            char** cells = nullptr;
            int nc = 0, nr = 0;
            ASSERT_EQ(0, m_set.Year().GetData((c.keyName + std::to_string(key)).c_str(), cells, nc, nr));
            // A key whose query finds one row shows that text. Key 0 finds none, and then the
            // caption for units without a class is expected.
            EXPECT_STREQ(nr == 1 ? cells[0] : "其它", g.GetCellText(row, 0).GetString());
            m_set.Year().ReleaseBuffer(cells, nc, nr);
            const int64_t closing = f[0].m + f[1].m - f[2].m;
            // With k key columns, k + 1 is the opening, k + 2 and k + 3 debit and credit, k + 4
            // the side and k + 5 the closing. The amounts are shown without a sign, so the side in
            // k + 4 is what tells a credit balance from a debit one.
            EXPECT_EQ(std::llabs(f[0].m), cell(g, row, k + 1));
            EXPECT_EQ(f[1].m, cell(g, row, k + 2));
            EXPECT_EQ(f[2].m, cell(g, row, k + 3));
            EXPECT_EQ(std::llabs(closing), cell(g, row, k + 5));
            EXPECT_STREQ(closing > 0 ? "借" : closing < 0 ? "贷"
                                                          : "平",
                         g.GetCellText(row, k + 4).GetString());
            totalClosing += closing;
            ++row;
        }
        if (!want.empty()) {
            EXPECT_STREQ("合计", g.GetCellText(row, 0).GetString());
            // The total is held against the signed sum of the rows and made positive afterwards.
            // Adding the displayed amounts would count credit balances as debits.
            EXPECT_EQ(std::llabs(totalClosing), cell(g, row, k + 5));
            // The total row is no jump source.
            g.SetCurrentRow(row);
            // The row is below the last key, so a jump from it would have no unit or account to
            // hand over. The table has to ask for a record instead of opening a ledger.
            boxes.Push(IDOK);
            w->SendMessage(WM_COMMAND, 50052);
            EXPECT_STREQ("请先选择一条记录", boxes.Boxes().back().text.GetString());
        }
        EXPECT_NE(nullptr, CBackgroundOf::Of(*w)) << "the title, subject and period are painted on it";
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (out + "/UnitRemain" + std::to_string(n) + ".png").c_str()));
        if (!want.empty())
            ExpectFindsRow(*w, static_cast<LONG>(want.size()) - 1);
        if (!want.empty()) {
            const std::string first = g.GetCellText(0, 0).GetString();
            auxtest::ExpectPrintedAndExported(w, out + "/UnitRemain" + std::to_string(n),
                                              {w->AuxRow().pszPrintTitle, first}, {first, "合计"});
        }
        // Each case closes its table, since cases in a row may share a window and the next one has
        // to come from its own query. The global turns null after the messages have been handled.
        w->SendMessage(WM_COMMAND, 50010);
        mx::ui::PumpMessages();
        EXPECT_EQ(nullptr, *c.ppWindow);
        ++n;
    }

    // 715 → 542 with the subject, the unit and the months; refused without 78.
    t::SetDialogScript(707, [&](CWnd* d) {
        Choose(d, {"1122", "", "", "", "", 2, 4, true});
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, RunAssistantWindow(W::UnitRemainSubject));
    t::ClearDialogScripts();
    CUnitRemainSubjectResultDlg* table = g_pUnitRemainSubjectResultDlg;
    ASSERT_NE(nullptr, table);
    table->m_grid.SetCurrentRow(0);
    // Refused while no ledger is open, so the nullptr below shows that the refusal came before the
    // window was made.
    SetRight(ERight::UnitDetailLedger, false);
    boxes.Push(IDOK);
    table->SendMessage(WM_COMMAND, 50052);
    EXPECT_NE(std::string::npos, std::string(boxes.Boxes().back().text.GetString()).find("权限"));
    EXPECT_EQ(nullptr, g_pUnitDetailSubjectResultDlg);
    SetRight(ERight::UnitDetailLedger, true);
    table->SendMessage(WM_COMMAND, 50052);
    CUnitDetailSubjectResultDlg* ledger = g_pUnitDetailSubjectResultDlg;
    ASSERT_NE(nullptr, ledger);
    EXPECT_EQ(table->m_strSubject, ledger->m_strSubject);
    EXPECT_EQ(2, ledger->m_nFirst);
    EXPECT_EQ(4, ledger->m_nLast);
    EXPECT_TRUE(ledger->m_bUnposted);
    // 542 → 715 into the open table with a new subject: the table shows it.
    t::SetDialogScript(617, [&](CWnd* d) {
        Choose(d, {"2202", "", "", "", "", 1, 3, false});
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    // Queries the open ledger anew, so its conditions now differ from those it was opened with by
    // the table. The jump back has to carry 2202 and months 1 to 3 and not what the table handed
    // over earlier.
    ASSERT_EQ(IDOK, ledger->OnCommandQuery() ? IDOK : IDCANCEL);
    t::ClearDialogScripts();
    ledger->RefreshDisplay();
    ASSERT_TRUE(ledger->IsCommandEnabled(50053));
    ledger->SendMessage(WM_COMMAND, 50053);
    // The same pointer means that the open table was filled again and no second one was made. The
    // subject is compared by its code, split off from the name.
    ASSERT_EQ(table, g_pUnitRemainSubjectResultDlg);
    CString code;
    CGetData::GetCode_Separator(table->m_strSubject, code);
    EXPECT_STREQ("2202", code.GetString());
    EXPECT_EQ(1, table->m_nFirst);
    EXPECT_EQ(3, table->m_nLast);
    // On 2202 in months 1 to 3 unit 003 is the one with figures, so one row and the total are
    // expected. Zero rows are not removed from this map, which does no harm here as that unit has
    // an opening and a credit of 200.
    const auto credit = expected("s.lEnterId", UnitAccounts("2202") + " AND s.lEnterId > 0", 1, 3, false);
    EXPECT_EQ(static_cast<LONG>(credit.size()) + 1, table->m_grid.GetRowCount());

    // 713 → 634 with the row's department.
    t::SetDialogScript(705, [&](CWnd* d) {
        Choose(d, {"112204", "", "", "", "", 1, 12, true});
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, RunAssistantWindow(W::UnitRemainBranch));
    t::ClearDialogScripts();
    CUnitRemainBranchResultDlg* depts = g_pUnitRemainBranchResultDlg;
    ASSERT_NE(nullptr, depts);
    ASSERT_LT(1, depts->m_grid.GetRowCount());
    depts->m_grid.SetCurrentRow(0);
    depts->SendMessage(WM_COMMAND, 50052);
    ASSERT_NE(nullptr, g_pUnitDetailBranchResultDlg);
    EXPECT_EQ(depts->m_grid.GetCellText(0, 0), g_pUnitDetailBranchResultDlg->m_strDept);
    // Compares the id besides the name, so the ledger has to have found the department the row
    // stands for and not merely taken over its text.
    EXPECT_EQ(depts->Keys()[0], g_pUnitDetailBranchResultDlg->m_lDeptId);

    // 709 ↔ 639: the unit goes over and comes back.
    t::SetDialogScript(708, [&](CWnd* d) {
        Choose(d, {"", "北方工厂", "", "", "", 1, 12, true});
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, RunAssistantWindow(W::UnitRemainUnit));
    t::ClearDialogScripts();
    CUnitRemainUnitResultDlg* units = g_pUnitRemainUnitResultDlg;
    ASSERT_NE(nullptr, units);
    units->m_grid.SetCurrentRow(0);
    units->SendMessage(WM_COMMAND, 50052);
    CUnitDetailUnitResultDlg* unitLedger = g_pUnitDetailUnitResultDlg;
    ASSERT_NE(nullptr, unitLedger);
    EXPECT_STREQ("北方工厂", unitLedger->m_strUnitName.GetString());
    // Changes the unit in the ledger directly, so that what goes back differs from what came. The
    // table must follow the ledger's present unit and look up its id.
    unitLedger->m_strUnitName = "东方公司";
    unitLedger->RefreshDisplay();
    unitLedger->SendMessage(WM_COMMAND, 50053);
    ASSERT_EQ(units, g_pUnitRemainUnitResultDlg);
    EXPECT_STREQ("东方公司", units->m_strUnitName.GetString());
    EXPECT_EQ(1, units->m_lEnterId);
}

// The unit three-column balance table from its command: 上年结转 at the
// range's start (every sub-account's opening), each month of the range
// moved or not, unposted lines in their header's period (two dated in May
// booked in June and July), 本年累计 from period 1; its 联查明细 to 632 and
// 632's 联查总帐 back.
TEST_P(UnitLedgerTest, UnitThreeColumnBalanceTableMatchesTheLinesMonthByMonth)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    auto cell = [](CMxGrid& g, LONG row, LONG col) { return std::llround(g.GetCellNumber(row, col) * 10000); };
    // The range 5 to 7 runs with and without unposted lines. For unit 001 the line of 7 dated 30
    // May has to appear under June in the first and not at all in the second; its opening is
    // 1563.5 with the unposted 5.5 of April and 1558 without it.
    struct
    {
        const char* subject;
        const char* unit;
        long lEnterId;
        int first, last;
        bool unposted;
    } const cases[] = {
        {"1122", "东方公司", 1, 2, 4, true},
        {"1122", "东方公司", 1, 5, 7, true},
        {"1122", "东方公司", 1, 5, 7, false},
        {"2202", "北方工厂", 3, 1, 12, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subject) + " " + std::to_string(c.first) + "-" + std::to_string(c.last));
        t::SetDialogScript(702, [&](CWnd* d) {
            Choose(d, {c.subject, c.unit, "", "", "", c.first, c.last, c.unposted});
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        ASSERT_EQ(IDOK, RunAssistantWindow(W::UnitRemain3Column));
        t::ClearDialogScripts();
        CUnitRemain3ColumnResultDlg* w = g_pUnitRemain3ColumnResultDlg;
        ASSERT_NE(nullptr, w);
        CMxGrid& g = w->m_grid;
        // One opening row and two rows per month, moved or not: months 2 to 4 give 7 rows.
        ASSERT_EQ(1 + 2 * (c.last - c.first + 1), g.GetRowCount());
        const std::vector<CLine> lines = Lines({"s.lEnterId"}, {"s.lEnterId"},
                                               UnitAccounts(c.subject) + " AND s.lEnterId = " +
                                                   std::to_string(c.lEnterId),
                                               c.last, c.unposted);
        // Carries the signed balance through the months. It starts with what lies before the
        // range, where the opening voucher counts as period 0. For unit 001 from February that is
        // 1350 + 100 + 65 = 1515.
        int64_t balance = 0;
        for (const CLine& l : lines)
            if (l.period < c.first)
                balance += l.debit ? l.a.m : -l.a.m;
        EXPECT_STREQ("上年结转", g.GetCellText(0, 2).GetString());
        EXPECT_EQ(std::llabs(balance), cell(g, 0, 6));
        for (int m = c.first; m <= c.last; ++m) {
            SCOPED_TRACE(m);
            int64_t d = 0, cr = 0, cumD = 0, cumC = 0;
            for (const CLine& l : lines) {
                // Leaves out period 0, since the cumulative row is of movements and not of
                // openings, but does not leave out months before the range. With the range
                // starting in February, that month's row shows a credit of 30, and its cumulative
                // row a debit of 165 from January and a credit of 30.
                if (l.period < 1 || l.period > m)
                    continue;
                (l.debit ? cumD : cumC) += l.a.m;
                if (l.period == m)
                    (l.debit ? d : cr) += l.a.m;
            }
            balance += d - cr;
            // The pair of rows of month m: with a range from February, April stands in row 5 and
            // its cumulative figures in row 6.
            const LONG row = 1 + 2 * (m - c.first);
            EXPECT_STREQ("本月合计", g.GetCellText(row, 2).GetString());
            EXPECT_EQ(d, cell(g, row, 3));
            EXPECT_EQ(cr, cell(g, row, 4));
            EXPECT_EQ(std::llabs(balance), cell(g, row, 6));
            EXPECT_STREQ(balance > 0 ? "借" : balance < 0 ? "贷"
                                                          : "平",
                         g.GetCellText(row, 5).GetString());
            EXPECT_STREQ("本年累计", g.GetCellText(row + 1, 2).GetString());
            EXPECT_EQ(cumD, cell(g, row + 1, 3));
            EXPECT_EQ(cumC, cell(g, row + 1, 4));
        }
        // 联查明细 to 632 with the subject, the unit and the range; back by 50053.
        w->SendMessage(WM_COMMAND, 50052);
        CUnitDetail3ColumnResultDlg* ledger = g_pUnitDetail3ColumnResultDlg;
        ASSERT_NE(nullptr, ledger);
        EXPECT_EQ(w->m_strSubject, ledger->m_strSubject);
        EXPECT_STREQ(c.unit, ledger->m_strUnitName.GetString());
        EXPECT_EQ(c.first, ledger->m_nFirst);
        EXPECT_EQ(c.last, ledger->m_nLast);
        ledger->SendMessage(WM_COMMAND, 50053);
        // The way back has to reach the table that is still open. The ledger is then closed before
        // the table is printed and closed itself, so the next case starts with neither.
        EXPECT_EQ(w, g_pUnitRemain3ColumnResultDlg);
        EXPECT_STREQ(c.unit, w->m_strUnitName.GetString());
        ledger->SendMessage(WM_COMMAND, 50010);
        auxtest::ExpectPrintedAndExported(w, t::OutputFolder() + "/UnitRemain3Column" + std::to_string(c.first),
                                          {w->AuxRow().pszPrintTitle}, {g.GetCellText(0, 0).GetString()});
        w->SendMessage(WM_COMMAND, 50010);
        mx::ui::PumpMessages();
        EXPECT_EQ(nullptr, g_pUnitRemain3ColumnResultDlg);
    }
}

// The unit balance table by salesman from its command: per handler name of
// the subject's unit lines, openings from every line before the range (the
// opening voucher's too), against plain SQL grouped by sName; lines naming
// none and a salesman named 其他 are two rows; the jump from the first
// hands the ledger its lines naming none, not the name 其他.
TEST_P(UnitLedgerTest, UnitSalesmanBalanceTableMatchesTheLinesByName)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    auto cell = [](CMxGrid& g, LONG row, LONG col) { return std::llround(g.GetCellNumber(row, col) * 10000); };
    // The last month is 12 in all three passes, which is why the SQL below needs no upper limit on
    // the period. A pass with an earlier end would have to add one.
    for (const auto& [first, unposted] : std::vector<std::pair<int, bool>>{{1, true}, {3, true}, {3, false}}) {
        SCOPED_TRACE(std::to_string(first) + (unposted ? " unposted" : ""));
        t::SetDialogScript(704, [&](CWnd* d) {
            Choose(d, {"1122", "", "", "", "", first, 12, unposted});
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        ASSERT_EQ(IDOK, RunAssistantWindow(W::UnitRemainPerson));
        t::ClearDialogScripts();
        CUnitRemainPersonResultDlg* w = g_pUnitRemainPersonResultDlg;
        ASSERT_NE(nullptr, w);
        // Gives the same four columns from the posted or from the unposted tables, so that the two
        // can be put together by UNION ALL. A plain UNION would drop equal lines, such as two of
        // one name, month and amount.
        auto one = [&](bool posted) {
            return std::string("SELECT s.sName AS n, h.byPeroid AS p, s.bDirect AS b, s.mMoney AS m FROM ") +
                   (posted ? "RegSub s JOIN RegMain" : "UnregSub s JOIN UnregMain") +
                   " h ON h.lTieId = s.lTieId JOIN Code a ON a.lId = s.lCodeId WHERE h.byFlag = 0 AND s.lEnterId > 0 "
                   "AND " +
                   UnitAccounts("1122");
        };
        const std::string f = std::to_string(first);
        // Sorts each line by its period into the signed opening or into debit and credit of the
        // range. The opening voucher has period 0, so it falls under the opening in each pass, the
        // one from month 1 included.
        const std::string sql =
            "SELECT n, SUM(CASE WHEN p < " + f + " THEN (CASE WHEN b <> 0 THEN m ELSE -m END) ELSE 0 END), " +
            "SUM(CASE WHEN p >= " + f + " AND b <> 0 THEN m ELSE 0 END), SUM(CASE WHEN p >= " + f +
            " AND b = 0 THEN m ELSE 0 END) FROM (" + one(true) + (unposted ? " UNION ALL " + one(false) : "") +
            ") t GROUP BY n";
        char** cells = nullptr;
        int nc = 0, nr = 0;
        ASSERT_EQ(0, m_set.Year().GetData(sql.c_str(), cells, nc, nr)) << sql;
        // A multimap, because two rows can bear one caption: the lines that name nobody are shown
        // as 其他, which is also the name of a salesman. A map would keep one of the two.
        std::multimap<std::string, std::array<int64_t, 3>> want;
        for (int r = 0; r < nr; ++r) {
            std::array<int64_t, 3> v{};
            for (int k = 0; k < 3; ++k)
                basetest::ParseMoney(cells[r * nc + 1 + k] ? cells[r * nc + 1 + k] : "0", v[static_cast<size_t>(k)]);
            if (v[0] || v[1] || v[2])
                want.emplace(std::string(cells[r * nc] && *cells[r * nc] ? cells[r * nc] : "其他"), v);
        }
        m_set.Year().ReleaseBuffer(cells, nc, nr);
        CMxGrid& g = w->m_grid;
        ASSERT_EQ(static_cast<LONG>(want.size()) + 1, g.GetRowCount());
        std::multimap<std::string, std::array<int64_t, 3>> got;
        for (LONG r = 0; r + 1 < g.GetRowCount(); ++r) {
            const int64_t open = cell(g, r, 2);
            // The grid shows the opening without a sign and its side in column 1, so the sign is
            // put back before the comparison.
            got.emplace(g.GetCellText(r, 0).GetString(),
                        std::array<int64_t, 3>{g.GetCellText(r, 1) == "贷" ? -open : open, cell(g, r, 3), cell(g, r, 4)});
        }
        // Entries of a multimap with one key keep the order in which they were inserted, and ==
        // compares them in that order. Both are rebuilt from sorted pairs, so the two rows of one
        // caption compare equal whichever comes first.
        for (auto& m : {&want, &got}) {
            std::vector<std::pair<std::string, std::array<int64_t, 3>>> v(m->begin(), m->end());
            std::sort(v.begin(), v.end());
            m->clear();
            m->insert(v.begin(), v.end());
        }
        EXPECT_EQ(want, got);
        EXPECT_EQ(2u, got.count("其他"));
        // The jumps from both rows named 其他.
        std::vector<std::string> handed;
        // The last row is left out because it is the total. Both rows read alike, so the jump
        // cannot go by the text shown and has to know which group the row stands for.
        for (LONG r = 0; r + 1 < g.GetRowCount(); ++r)
            if (g.GetCellText(r, 0) == "其他") {
                g.SetCurrentRow(r);
                w->SendMessage(WM_COMMAND, 50052);
                ASSERT_NE(nullptr, g_pUnitDetailPersonResultDlg);
                handed.push_back(g_pUnitDetailPersonResultDlg->m_strSalesman.GetString());
            }
        std::sort(handed.begin(), handed.end());
        // The ledger gets 其他 for the salesman of that name and 其它, its entry for lines naming
        // nobody, for the other row. The same text twice would mean that one group cannot be
        // reached.
        EXPECT_EQ((std::vector<std::string>{"其他", "其它"}), handed);
        if (g_pUnitDetailPersonResultDlg)
            g_pUnitDetailPersonResultDlg->SendMessage(WM_COMMAND, 50010);
        // Two passes begin in month 3, and the added letter keeps their output files apart.
        auxtest::ExpectPrintedAndExported(w, t::OutputFolder() + "/UnitRemainPerson" + std::to_string(first) + (unposted ? "u" : ""),
                                          {w->AuxRow().pszPrintTitle}, {"合计"});
        w->SendMessage(WM_COMMAND, 50010);
        mx::ui::PumpMessages();
    }
}

// The salesman balances of a year of lines over many names, two of them in
// two letter cases, from the engine: per name as the lines give it byte for
// byte, the opening from the opening voucher's lines and the months before
// the first, the months' and the year's movements and the closing, to the
// cent against plain SQL over the lines; the rows in the order of the names
// of the opening voucher's lines, then of the others' first lines (posted
// before unposted, each by line id).
TEST_P(UnitLedgerTest, SalesmanBalancesOfAYearByNameInTheirOrder)
{
    const char* units[] = {"001", "002", "003", "004", "005", "006"};
    for (int m = 1; m <= 12; ++m) {
        std::string text = "2003-" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "-11 记";
        int64_t debit = 0, credit = 0;
        for (int k = 0; k < 30; ++k) {
            // Amounts are made in whole cents and written with two digits after the point: month 1
            // with k 0 gives 131 cents, written 1.31. Working in cents keeps the two sums exact.
            const int64_t cents = 100 + (m * 31 + k * 17) % 9000;
            // Every third line is a credit on 220201 and the others are debits on 112201. As the
            // unit goes by k modulo 6, units 001 and 004 get just the credits, so the new lines on
            // 1122 belong to the other four.
            const bool d = k % 3 != 0;
            (d ? debit : credit) += cents;
            char amount[32];
            std::snprintf(amount, sizeof amount, "%lld.%02lld", static_cast<long long>(cents / 100),
                          static_cast<long long>(cents % 100));
            text += std::string(k ? " / " : " ") + (d ? "112201 借 " : "220201 贷 ") + amount + " 单位=" + units[k % 6];
        }
        char rest[32];
        // The difference of the two sides goes to 1001, on the credit side when the debits are
        // larger, so the voucher balances whatever the formula above yields. Months up to July are
        // posted.
        const int64_t net = debit - credit;
        std::snprintf(rest, sizeof rest, "%lld.%02lld", static_cast<long long>(std::llabs(net) / 100),
                      static_cast<long long>(std::llabs(net) % 100));
        text += std::string(" / 1001 ") + (net > 0 ? "贷 " : "借 ") + rest + (m <= 7 ? " posted" : "");
        Voucher(text);
    }
    // Names by line id over the new lines; "Li" and "LI" apart.
    std::string days;
    // The dates limit the renaming below to the vouchers just entered. No voucher of SetUpSet is
    // dated the 11th, so the names it gave stay as they are.
    for (int m = 1; m <= 12; ++m)
        days += std::string(m > 1 ? ", " : "") + "'2003-" + (m < 10 ? "0" : "") + std::to_string(m) + "-11 00:00:00'";
    for (const std::string t : {"Reg", "Unreg"})
        Exec("UPDATE " + t + "Sub SET sName = CASE WHEN lId - 7 * (lId / 7) = 0 THEN 'Li' WHEN lId - 7 * (lId / 7) = 1 "
                             "THEN 'LI' ELSE '业务' || CAST(lId - 11 * (lId / 11) AS VARCHAR(4)) END WHERE lEnterId > 0 AND lTieId IN "
                             "(SELECT lTieId FROM " +
             t + "Main WHERE dtBill IN (" + days + "))");
    // Makes sure that both spellings really occur among the posted lines. The remainders depend on
    // the line ids, and without a line of each kind the check of letter case would test nothing.
    ASSERT_NE("0", Cell("SELECT COUNT(*) FROM RegSub WHERE sName = 'Li'"));
    ASSERT_NE("0", Cell("SELECT COUNT(*) FROM RegSub WHERE sName = 'LI'"));
    const mx::books::CBookData data(g_pDB);
    for (const auto& [first, last, unposted] : std::vector<std::tuple<int, int, bool>>{
             {1, 12, true}, {4, 9, false}, {3, 3, true}, {8, 12, true}}) {
        SCOPED_TRACE(std::to_string(first) + "-" + std::to_string(last) + (unposted ? " unposted" : ""));
        mx::assistant::CAuxBalanceQuery q;
        ASSERT_TRUE(mx::assistant::AuxBalanceAccounts(data, mx::assistant::kUnitSalesmanBalances, "1122", q.accounts,
                                                      q.bDebitSubject));
        q.nFirst = first;
        q.nLast = last;
        q.bUnposted = unposted;
        // Filled by the engine, which gives a row a number as its key and the name by way of this
        // list. lKey counts from 1, so key 1 is names[0]; the bounds are checked below before the
        // index is used.
        std::vector<CString> names;
        q.pNames = &names;
        std::vector<mx::assistant::CAuxBalance> rows;
        mx::assistant::CAuxBalance total;
        ASSERT_TRUE(mx::assistant::ReadAuxBalances(data, mx::assistant::kUnitSalesmanBalances, q, rows, total));
        // The oracle: every line with its period (the opening voucher's as 0).
        auto one = [&](bool posted) {
            // Groups by an expression and not by the bare column, and turns a null name into the
            // empty one. That Li and LI come out as separate groups is checked on the result
            // before it is used.
            return std::string("SELECT (COALESCE(s.sName, '') || '') AS n, h.byPeroid AS p, s.bDirect AS b, s.mMoney "
                               "AS m FROM ") +
                   (posted ? "RegSub s JOIN RegMain" : "UnregSub s JOIN UnregMain") +
                   " h ON h.lTieId = s.lTieId JOIN Code a ON a.lId = s.lCodeId WHERE h.byFlag = 0 AND s.lEnterId > 0 "
                   "AND h.byPeroid <= " +
                   std::to_string(last) + " AND " + UnitAccounts("1122");
        };
        const std::string f = std::to_string(first);
        // The five sums are the signed opening, debit and credit of the range, and debit and
        // credit from period 1 on. For a range from April, a debit of March counts in the opening
        // and in the cumulative debit, but not in the movement of the range.
        const std::string sql =
            "SELECT n, SUM(CASE WHEN p < " + f + " THEN (CASE WHEN b <> 0 THEN m ELSE -m END) ELSE 0 END), " +
            "SUM(CASE WHEN p >= " + f + " AND b <> 0 THEN m ELSE 0 END), SUM(CASE WHEN p >= " + f +
            " AND b = 0 THEN m ELSE 0 END), SUM(CASE WHEN p >= 1 AND b <> 0 THEN m ELSE 0 END), " +
            "SUM(CASE WHEN p >= 1 AND b = 0 THEN m ELSE 0 END) FROM (" + one(true) +
            (unposted ? " UNION ALL " + one(false) : "") + ") t GROUP BY n";
        char** cells = nullptr;
        int nc = 0, nr = 0;
        ASSERT_EQ(0, m_set.Year().GetData(sql.c_str(), cells, nc, nr)) << sql;
        std::map<std::string, std::array<int64_t, 5>> want;
        for (int r = 0; r < nr; ++r) {
            std::array<int64_t, 5> v{};
            for (int k = 0; k < 5; ++k)
                basetest::ParseMoney(cells[r * nc + 1 + k] ? cells[r * nc + 1 + k] : "0", v[static_cast<size_t>(k)]);
            want[cells[r * nc] ? cells[r * nc] : ""] = v;
        }
        m_set.Year().ReleaseBuffer(cells, nc, nr);
        EXPECT_EQ(1u, want.count("Li"));
        EXPECT_EQ(1u, want.count("LI"));
        // The oracle does not drop groups without figures here, and no row of the engine is passed
        // over either, so rows and names both have to number as many as the groups.
        ASSERT_EQ(want.size(), rows.size());
        ASSERT_EQ(want.size(), names.size());
        std::array<int64_t, 6> sum{};
        for (const mx::assistant::CAuxBalance& b : rows) {
            ASSERT_GE(b.lKey, 1);
            ASSERT_LE(b.lKey, static_cast<LONG>(names.size()));
            const std::string name = names[static_cast<size_t>(b.lKey - 1)].GetString();
            SCOPED_TRACE(name);
            ASSERT_EQ(1u, want.count(name));
            const std::array<int64_t, 5>& v = want[name];
            EXPECT_EQ(v[0], b.opening.mMoney.int64);
            EXPECT_EQ(v[1], b.debit.mMoney.int64);
            EXPECT_EQ(v[2], b.credit.mMoney.int64);
            EXPECT_EQ(v[3], b.cumDebit.mMoney.int64);
            EXPECT_EQ(v[4], b.cumCredit.mMoney.int64);
            // Opening, debit and credit come from the oracle, so the closing is tied to the lines
            // and not just to the row's own figures.
            EXPECT_EQ(v[0] + v[1] - v[2], b.closing.mMoney.int64);
            sum[0] += v[0], sum[1] += v[1], sum[2] += v[2], sum[3] += v[3], sum[4] += v[4];
        }
        EXPECT_EQ(sum[0], total.opening.mMoney.int64);
        EXPECT_EQ(sum[1], total.debit.mMoney.int64);
        EXPECT_EQ(sum[2], total.credit.mMoney.int64);
        EXPECT_EQ(sum[3], total.cumDebit.mMoney.int64);
        EXPECT_EQ(sum[4], total.cumCredit.mMoney.int64);
        // The order: the opening voucher's names as its lines meet them, the
        // rest in byte order.
        std::vector<std::string> order;
        // The lines are read in the order of voucher, row and id, and a name is entered at its
        // first meeting. Sorting in SQL and dropping repeats here keeps that order, which a
        // DISTINCT would not promise.
        for (const std::string& n :
             m_set.Column("SELECT (COALESCE(s.sName, '') || '') FROM RegSub s JOIN RegMain h ON h.lTieId = s.lTieId JOIN "
                          "Code a ON a.lId = s.lCodeId WHERE h.byFlag = 0 AND h.byPeroid = 0 AND s.lEnterId > 0 AND " +
                          UnitAccounts("1122") + " ORDER BY h.lTieId, s.nRow, s.lId"))
            if (std::find(order.begin(), order.end(), n) == order.end())
                order.push_back(n);
        // Posted names come before unposted ones, whatever their ids, as these are counted in
        // separate tables. When unposted lines were not asked for, the second pass is left out.
        for (const bool posted : {true, false}) {
            if (!posted && !unposted)
                break;
            // A name stands where its smallest line id puts it, and not in the order of its
            // letters. Names already met keep their place, so one from the opening voucher is not
            // moved by its later lines.
            for (const std::string& n : m_set.Column(
                     "SELECT n FROM (SELECT (COALESCE(s.sName, '') || '') AS n, MIN(s.lId) AS i FROM " +
                     std::string(posted ? "RegSub s JOIN RegMain" : "UnregSub s JOIN UnregMain") +
                     " h ON h.lTieId = s.lTieId JOIN Code a ON a.lId = s.lCodeId WHERE h.byFlag = 0 AND h.byPeroid >= 1 "
                     "AND s.lEnterId > 0 AND h.byPeroid <= " +
                     std::to_string(last) + " AND " + UnitAccounts("1122") + " GROUP BY (COALESCE(s.sName, '') || '')) t ORDER BY i"))
                if (std::find(order.begin(), order.end(), n) == order.end())
                    order.push_back(n);
        }
        // A list of two or three names could be in the expected order by chance, so the order is
        // compared just when enough names took part.
        ASSERT_GE(order.size(), 10u);
        std::vector<std::string> got;
        for (const mx::assistant::CAuxBalance& b : rows)
            got.push_back(names[static_cast<size_t>(b.lKey - 1)].GetString());
        EXPECT_EQ(order, got);
    }
}

// The unit balance table by project from its command: each unit and
// project pair against the voucher lines, grouped by unit and, from combo
// 10000, by project, each group with its 小计 and the 合计; project names
// from the subject's project class; a pair row jumps to 637 with its unit,
// a 小计 row is refused.
TEST_P(UnitLedgerTest, UnitProjectBalanceTableGroupsPairsBothWays)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    auto cell = [](CMxGrid& g, LONG row, LONG col) { return std::llround(g.GetCellNumber(row, col) * 10000); };
    t::SetDialogScript(703, [&](CWnd* d) {
        Choose(d, {"112205", "", "", "", "", 3, 12, true});
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, RunAssistantWindow(W::UnitRemainProject));
    t::ClearDialogScripts();
    CUnitRemainProjectResultDlg* w = g_pUnitRemainProjectResultDlg;
    ASSERT_NE(nullptr, w);
    // Keyed by unit and item, in ten-thousandths. For unit 002 and item 1 from March on, the
    // figures are an opening of 120, a debit of 60 and a credit of 4 from the voucher booked in
    // July, which closes at 176.
    std::map<std::pair<long, long>, std::array<int64_t, 3>> want;
    for (const CLine& l :
         Lines({"s.lEnterId", "s.lItemId"}, {"s.lEnterId", "s.lItemId"},
               UnitAccounts("112205", "BD") + " AND s.lEnterId > 0 AND s.lItemId > 0", 12, true)) {
        std::array<int64_t, 3>& f = want[{l.keys[0], l.keys[1]}];
        if (l.period < 3)
            f[0] += l.debit ? l.a.m : -l.a.m;
        else
            f[l.debit ? 1 : 2] += l.a.m;
    }
    // With a single pair, its subtotal and the total would have the same figure, and the checks of
    // the groups could not tell them apart.
    ASSERT_LT(1u, want.size());
    for (int grouping : {0, 1}) {
        SCOPED_TRACE(grouping);
        if (grouping == 1)
            t::SelectItem(::GetDlgItem(w->m_hWnd, 10000), 1);
        CMxGrid& g = w->m_grid;
        std::set<long> groups;
        for (const auto& [k, f] : want)
            groups.insert(grouping ? k.second : k.first);
        // One row for a pair, one for each group and the total. Two pairs, each in a group of its
        // own, make 5 rows under either grouping.
        ASSERT_EQ(static_cast<LONG>(want.size() + groups.size() + 1), g.GetRowCount());
        int64_t pairs = 0, subtotals = 0;
        // Adds up the pairs and the subtotals separately. The total is compared at the moment it
        // is met, so it has to stand below the pairs. Pairs and subtotals have to agree as well,
        // which fails when a group is closed too early or a pair is counted in two groups.
        for (LONG r = 0; r < g.GetRowCount(); ++r) {
            const CString member = g.GetCellText(r, 1);
            // The closing is shown without a sign, so the side in column 6 gives it back before
            // the rows are added.
            const int64_t closing = cell(g, r, 7) * (g.GetCellText(r, 6) == "贷" ? -1 : 1);
            if (member == "小计")
                subtotals += closing;
            else if (member != "合计")
                pairs += closing;
            else
                EXPECT_EQ(pairs, closing);
        }
        EXPECT_EQ(pairs, subtotals);
        int64_t sum = 0;
        for (const auto& [k, f] : want)
            sum += f[0] + f[1] - f[2];
        EXPECT_EQ(sum, pairs);
        // 南方公司's 一号工程 pair, where the grouping puts it.
        const auto& f = want.at({2, 1});
        bool found = false;
        for (LONG r = 0; r < g.GetRowCount(); ++r) {
            // The first two columns change places with the grouping, the group standing in front.
            // The same pair is looked for in both, and its figures must not change with the way it
            // is grouped.
            const CString unit = g.GetCellText(r, grouping ? 1 : 0), project = g.GetCellText(r, grouping ? 0 : 1);
            if (unit == "南方公司" && project == "一号工程") {
                found = true;
                EXPECT_EQ(f[1], cell(g, r, 4));
                EXPECT_EQ(f[2], cell(g, r, 5));
                EXPECT_EQ(std::llabs(f[0] + f[1] - f[2]), cell(g, r, 7));
                g.SetCurrentRow(r + 0);
                w->SendMessage(WM_COMMAND, 50052);
                ASSERT_NE(nullptr, g_pUnitDetailProjectResultDlg);
                EXPECT_STREQ("南方公司", g_pUnitDetailProjectResultDlg->m_strUnitName.GetString());
            }
        }
        EXPECT_TRUE(found);
        // Looks for the first subtotal row, which stands for a group and not for a pair. A jump
        // from it would lack one half of the key, so the table has to ask for a record.
        LONG subtotal = 0;
        while (g.GetCellText(subtotal, 1) != "小计")
            ++subtotal;
        g.SetCurrentRow(subtotal);
        boxes.Push(IDOK);
        w->SendMessage(WM_COMMAND, 50052);
        EXPECT_STREQ("请先选择一条记录", boxes.Boxes().back().text.GetString());
    }
    // 50007: the unit and the project name a pair row; the project alone
    // names the first row of that project, whoever its unit.
    t::SelectItem(::GetDlgItem(w->m_hWnd, 10000), 0);
    CMxGrid& g = w->m_grid;
    // Works out the expected row from the grid by the rule the find should follow, where an empty
    // unit fits any row, and compares it with the current row. It returns -1 when nothing fits.
    // The columns are fixed here, so the table has to be grouped by unit, as it has just been set.
    auto find = [&](const char* unit, const char* project) {
        t::SetDialogScript(mx::assistant::kUnitProjectFind.nTemplate, [&](CWnd* d) {
            ::SetWindowText(::GetDlgItem(d->m_hWnd, 2115), unit);
            ::SetWindowText(::GetDlgItem(d->m_hWnd, 2117), project);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        // Begins at the total row, which fits none of the searches. A hit therefore shows as a
        // move, and a failed search as staying on that row.
        g.SetCurrentRow(g.GetRowCount() - 1);
        w->SendMessage(WM_COMMAND, ID_MXCMD_FIND);
        t::ClearDialogScripts();
        LONG want = -1;
        for (LONG r = 0; r < g.GetRowCount() && want < 0; ++r)
            if ((!*unit || g.GetCellText(r, 0) == unit) && g.GetCellText(r, 1) == project)
                want = r;
        // Not found: the row stays where it was.
        EXPECT_EQ(want < 0 ? g.GetRowCount() - 1 : want, g.GetCurrentRow()) << unit << project;
        return want;
    };
    const LONG pair = find("南方公司", "一号工程");
    ASSERT_LE(0, pair);
    EXPECT_STREQ("南方公司", g.GetCellText(pair, 0).GetString());
    // Without a unit the first pair of the project counts, and that may be a pair of another unit
    // above the one found before. It can never lie below it.
    const LONG first = find("", "一号工程");
    EXPECT_LE(first, pair);
    boxes.Push(IDOK);
    EXPECT_EQ(-1, find("南方公司", "无此项目"));
    EXPECT_STREQ("没有符合条件的记录!", boxes.Boxes().back().text.GetString());
    EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/UnitRemainProject.png").c_str()));
    auxtest::ExpectPrintedAndExported(w, t::OutputFolder() + "/UnitRemainProject", {w->AuxRow().pszPrintTitle, "小计"},
                                      {"小计", "合计"});
}

// The navigator refuses the unit balance tables' commands without right
// 77 before any window is made.
TEST_P(UnitLedgerTest, UnitBalanceCommandsNeedTheirRight)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    HMODULE lib = ::LoadLibrary("MxAssistant.dll");
    auto entry = reinterpret_cast<INT_PTR (*)()>(::GetProcAddress(lib, "MxRunAssistantNavigator"));
    ASSERT_NE(nullptr, entry);
    SetRight(ERight::UnitBalances, false);
    t::SetDialogScript(1170, [&](CWnd* nav) {
        // Seven commands, as many as there are balance windows in Windows(). An answer is pushed
        // for each, and since no condition dialog is scripted, the refusal has to come first.
        for (UINT command = 10196; command <= 10202; ++command) {
            boxes.Push(IDOK);
            nav->SendMessage(WM_COMMAND, MAKEWPARAM(command, 9), 0);
            EXPECT_NE(std::string::npos, std::string(boxes.Boxes().back().text.GetString()).find("权限")) << command;
        }
        nav->SendMessage(WM_COMMAND, MAKEWPARAM(10239, 9), 0);
    });
    EXPECT_EQ(IDOK, entry());
    t::ClearDialogScripts();
    for (CWnd* w : Windows())
        EXPECT_EQ(nullptr, w);
}

// GoogleTest runs the TEST_P bodies above just for the parameters of an instantiation, so without
// this line none of them would run.
DBTEST_ENGINES(UnitLedgerTest);
