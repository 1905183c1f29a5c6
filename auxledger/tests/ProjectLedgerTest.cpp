// Guards the project detail ledgers (三栏 902, 科目 906, 项目 905, 部门 903,
// 多栏 904) and general ledgers (科目 889, 项目 890, 三栏 909, 部门 910) against a
// wrong figure in any row (an opening counted twice or from another
// project, class or account, a line of an account the class does not link,
// a line outside its period, unposted lines counted unasked, a credit-side
// account's earlier unposted credit moving its opening the wrong way, a
// subtotal or total that is not the sum of its rows), a line naming no item
// dropped or put under another project, a project name that changes the SQL
// it is put in; and the condition dialog against a name it does not know.
// Every figure is checked to the cent against plain SQL over the voucher
// lines and the opening voucher's lines, on both engines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "AssistantWindows.h"
#include "AuxDetailWindow.h"
#include "CertificInQuiryDlg.h"
#include "ComboPick.h"
#include "CommonDialogs.h"
#include "DetailOracle.h"
#include "GetData.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "ProjectDetail.h"
#include "ProjectStatistics.h"
#include "ProjectSumup.h"
#include "ProjectTables.h"
#include "QuadrilleCtrl.h"
#include "ControlHost.h"
#include "FilterConditionDlg.h"
#include "SetTest.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using namespace auxoracle;
using W = AssistantWindow;

// A balance list's figures per key from the voucher lines: the opening
// before the first month (the opening voucher's lines included), the
// range's and the year's movements.
struct CSums
{
    CFig opening, debit, credit, cumDebit, cumCredit;
};

const char kQuotedItem[] = "O'项目_%";

class ProjectLedgerTest : public basetest::CSetTest
{
protected:
    const char* StartMode() const override { return nullptr; }
    void Fill() override
    {
        // Project sub-accounts of 5001 (debit): with departments, with a
        // quantity, with a currency, and one the class does not link; of
        // 6001 (credit) one.
        ASSERT_TRUE(m_set.AddAccount("500101", "材料费", "成本", true));
        ASSERT_TRUE(m_set.AddAccount("500102", "数量成本", "成本", true, "件"));
        ASSERT_TRUE(m_set.AddAccount("500103", "外币成本", "成本", true, "", 1));
        ASSERT_TRUE(m_set.AddAccount("500104", "未挂项目", "成本", true));
        ASSERT_TRUE(m_set.AddAccount("600101", "工程收入", "损益", false));
        Exec("UPDATE Code SET sAssBook = 'CD' WHERE sCode = '500101'");
        Exec("UPDATE Code SET sAssBook = 'D' WHERE sCode IN ('500102', '500103', '500104', '600101')");
        int link = 10;
        for (const char* code : {"500101", "500102", "500103", "600101"})
            Exec("INSERT INTO ProjCodes (lId, sItemId, lCodeId) SELECT " + std::to_string(link++) +
                 ", '01', lId FROM Code WHERE sCode = '" + code + "'");
        // A project without lines, one of a quoted name, one whose item row
        // goes after its line is posted.
        Exec("INSERT INTO ProjItems01 (lId, Field0, Field1) VALUES (3, '003', '三号工程')");
        Exec("INSERT INTO ProjItems01 (lId, Field0, Field1) VALUES (4, '004', 'O''项目_%')");
        Exec("INSERT INTO ProjItems01 (lId, Field0, Field1) VALUES (9, '009', '已删工程')");
        // A third listed directory column, a real number.
        Exec("INSERT INTO ProjItems (lId, sItemId, sTitle, sFieldType, byLength, byFieldDec, bCol7, bList, bCol9) "
             "VALUES (3, '01', '预算', '2', 0, 2, 0, 1, 1)");
        Exec("ALTER TABLE ProjItems01 ADD Field2 NUMERIC(18, 4)");
        Exec("UPDATE ProjItems01 SET Field2 = 1000 * lId");
        // Fields of the other types, not listed, for the statistics' conditions;
        // a project without lines.
        const char* const more[][3] = {{"工期", "整数", "1"}, {"开工日期", "日期", "4"}, {"已结算", "逻辑", "5"}, {"合同额", "货币", "6"}, {"负责人", "字符", "3"}};
        for (int k = 0; k < 5; ++k) {
            Exec("INSERT INTO ProjItems (lId, sItemId, sTitle, sFieldType, byLength, byFieldDec, bCol7, bList, bCol9) "
                 "VALUES (" +
                 std::to_string(4 + k) + ", '01', '" + more[k][0] + "', '" + more[k][2] + "', 20, 2, 0, 0, 0)");
            Exec(std::string("ALTER TABLE ProjItems01 ADD ") +
                 project::ColumnPart(3 + k, {more[k][0], more[k][1], 20, 0}).GetString());
        }
        Exec("INSERT INTO ProjItems01 (lId, Field0, Field1) VALUES (5, '005', '五号工程')");
        const char* const values[] = {
            "Field3 = 10, Field4 = '2003-01-01', Field5 = 1, Field6 = 5000.5, Field7 = '张工'",
            "Field3 = 20, Field4 = '2003-03-01', Field5 = 0, Field6 = 8000, Field7 = 'O''Neil'",
            "Field3 = 30, Field4 = '2003-05-01', Field5 = 0, Field6 = 100, Field7 = '李工'",
            "Field3 = 40, Field4 = '2003-02-15', Field5 = 1, Field6 = 0, Field7 = 'O''Neil Jr'",
            "Field3 = 50, Field4 = '2003-06-01', Field5 = 0, Field6 = 9000, Field7 = '王工'"};
        for (int id = 1; id <= 5; ++id)
            Exec("UPDATE ProjItems01 SET " + std::string(values[id - 1]) + " WHERE lId = " + std::to_string(id));
        auto item = [](const char* code) {
            basetest::CAuxKey k;
            k.sItemId = "01";
            k.sItem = code;
            return k;
        };
        basetest::CAuxKey deptItem = item("001");
        deptItem.sDept = "01";
        ASSERT_TRUE(m_set.AddOpeningBalance("500101", "300", 0, "", deptItem));
        ASSERT_TRUE(m_set.AddOpeningBalance("500102", "200", 20, "", item("001")));
        ASSERT_TRUE(m_set.AddOpeningBalance("500103", "130", 0, "20", item("002")));
        ASSERT_TRUE(m_set.AddOpeningBalance("600101", "500", 0, "", item("002")));
        ASSERT_TRUE(m_set.AddOpeningBalance("500102", "40", 4, "", item("003")));
    }
    void SetUpSet() override
    {
        mx::ui::InitApplication();
        Voucher("2003-01-10 记 500101 借 100 部门=01 项目=01:001 / 1001 贷 100 posted");
        Voucher("2003-01-20 记 500102 借 50 项目=01:001 数量=5 / 500103 借 65 项目=01:002 外币=10 / 1001 贷 115 "
                "posted");
        Voucher("2003-02-05 记 1001 借 80 / 600101 贷 80 项目=01:002 posted");
        // An unposted credit before March on the credit-side account.
        Voucher("2003-02-25 记 1001 借 7 / 600101 贷 7 项目=01:002");
        Voucher("2003-03-03 记 500101 借 40 部门=02 项目=01:002 / 500101 借 9 部门=01 项目=01:004 / 1001 贷 49 "
                "posted");
        Voucher("2003-03-08 记 500104 借 33 项目=01:001 / 1001 贷 33 posted");
        Voucher("2003-03-15 记 500101 借 999 部门=01 项目=01:001 / 1001 贷 999 void");
        Voucher("2003-03-18 记 500102 贷 20 项目=01:001 数量=2 / 1001 借 20 posted");
        Voucher("2003-04-02 记 500101 借 12 部门=01 项目=01:009 / 1001 贷 12 posted");
        Voucher("2003-04-12 记 600101 借 15 项目=01:002 / 1001 贷 15 posted");
        Voucher("2003-05-06 记 500101 贷 4 部门=01 项目=01:001 / 1001 借 4");
        Voucher("2003-05-20 记 500103 贷 13 项目=01:002 外币=2 / 1001 借 13");
        // A quantity moved without money, unposted in July.
        Voucher("2003-07-08 记 500102 借 1 项目=01:001 数量=3 / 1001 贷 1");
        Exec("UPDATE UnregSub SET mMoney = 0 WHERE dAmount = 3");
        // Item 9 is gone: its line names no item of the class.
        Exec("DELETE FROM ProjItems01 WHERE lId = 9");
        m_savedRights = g_lpLogonUserInfo->lpszAuth;
    }
    void TearDownSet() override
    {
        t::ClearDialogScripts();
        for (CWnd* w : std::vector<CWnd*>{g_pProjectDetail3ColumnResultDlg, g_pProjectDetailSubjectResultDlg,
                                          g_pProjectDetailProjectResultDlg, g_pProjectDetailBranchResultDlg,
                                          g_pProjectDetailMultiResultDlg, g_pProjectRemainSubjectResultDlg,
                                          g_pProjectRemainProjectResultDlg, g_pProjectRemain3ColumnResultDlg,
                                          g_pProjectRemainBranchResultDlg})
            if (w && w->GetSafeHwnd())
                w->DestroyWindow();
        if (CWnd* v = CGlobalsCertific::g_pCertificInQuiryDlg; v && v->GetSafeHwnd())
            v->DestroyWindow();
        mx::ui::PumpMessages();
        std::copy(m_savedRights.begin(), m_savedRights.end(), g_lpLogonUserInfo->lpszAuth);
    }

    struct CChoice
    {
        const char* subject = "";  // code; "" none
        const char* project = "";  // the item's name
        const char* dept = "";
        int first = 1, last = 12;
        bool unposted = true;
    };
    static bool SelectText(HWND combo, const std::string& code) { return auxtest::SelectComboText(combo, code, true); }
    static void SelectMonth(HWND combo, int month)
    {
        EXPECT_TRUE(auxtest::SelectComboData(combo, month)) << "no month " << month;
    }
    static void Choose(CWnd* d, const CChoice& c)
    {
        HWND h = d->m_hWnd;
        if (HWND s = ::GetDlgItem(h, 2206); s && *c.subject) {
            EXPECT_TRUE(SelectText(s, c.subject)) << c.subject;
        }
        if (HWND s = ::GetDlgItem(h, 2211)) {
            EXPECT_TRUE(SelectText(s, "01"));
        }
        if (HWND e = ::GetDlgItem(h, 2117))
            t::TypeText(e, c.project);
        if (HWND e = ::GetDlgItem(h, 8052))
            t::TypeText(e, c.dept);
        if (::GetDlgItem(h, 2201)) {
            SelectMonth(::GetDlgItem(h, 2201), c.first);
            SelectMonth(::GetDlgItem(h, 2202), c.last);
        }
        const bool on = ::SendMessage(::GetDlgItem(h, 2601), BM_GETCHECK, 0, 0) == BST_CHECKED;
        if (on != c.unposted)
            t::Click(::GetDlgItem(h, 2601));
    }
    std::vector<CWant> Expected(const CShape& s, const std::string& where, int first, int last, bool unposted)
    {
        return auxoracle::Expected(m_set.Year(), s, where, first, last, unposted);
    }

    std::map<long, CSums> Balances(const std::string& key, const std::string& where, int first, int last,
                                   bool unposted)
    {
        std::map<long, CSums> want;
        for (const CLine& l : Lines(m_set.Year(), {key}, {key}, where, last, unposted)) {
            CSums& s = want[l.keys[0]];
            if (l.period < first)
                s.opening = s.opening + (l.debit ? l.a : CFig{} - l.a);
            else
                (l.debit ? s.debit : s.credit) = (l.debit ? s.debit : s.credit) + l.a;
            if (l.period >= 1)
                (l.debit ? s.cumDebit : s.cumCredit) = (l.debit ? s.cumDebit : s.cumCredit) + l.a;
        }
        return want;
    }
    // The rows (one per key in key order, then the total) against the sums,
    // to the cent; the total the sum of the rows.
    static void ExpectBalances(const std::vector<mx::assistant::CAuxBalance>& got, const std::map<long, CSums>& want,
                               bool moneyOnlyTotal = false)
    {
        ASSERT_FALSE(want.empty());
        ASSERT_EQ(want.size() + 1, got.size());
        CSums total;
        std::size_t i = 0;
        auto expect = [](const CSums& s, const mx::assistant::CAuxBalance& b, bool money) {
            for (auto [x, y, what] :
                 {std::tuple{s.opening, Fig(b.opening), "opening"}, std::tuple{s.debit, Fig(b.debit), "debit"},
                  std::tuple{s.credit, Fig(b.credit), "credit"}, std::tuple{s.cumDebit, Fig(b.cumDebit), "cumDebit"},
                  std::tuple{s.cumCredit, Fig(b.cumCredit), "cumCredit"},
                  std::tuple{s.opening + s.debit - s.credit, Fig(b.closing), "closing"}}) {
                EXPECT_EQ(x.m, y.m) << what;
                if (!money) {
                    EXPECT_EQ(x.q, y.q) << what;
                    EXPECT_EQ(x.f, y.f) << what;
                }
            }
        };
        for (const auto& [key, s] : want) {
            SCOPED_TRACE("key " + std::to_string(key));
            EXPECT_EQ(key, got[i].lKey);
            expect(s, got[i++], false);
            total.opening = total.opening + s.opening;
            total.debit = total.debit + s.debit;
            total.credit = total.credit + s.credit;
            total.cumDebit = total.cumDebit + s.cumDebit;
            total.cumCredit = total.cumCredit + s.cumCredit;
        }
        SCOPED_TRACE("total");
        expect(total, got.back(), moneyOnlyTotal);
    }

    void SetRight(ERight r, bool granted)
    {
        g_lpLogonUserInfo->lpszAuth[mqcw::RightNumber(r) - 1] = granted ? 'Y' : 'N';
    }

    std::string m_savedRights;
};

std::string Output(const std::string& command)
{
    std::string text;
    FILE* f = ::popen(command.c_str(), "r");
    if (!f)
        return text;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        text.append(buf, n);
    ::pclose(f);
    return text;
}

// A cell's text as a number (thousands separators dropped), or false.
bool AsNumber(std::string text, double& v)
{
    std::erase(text, ',');
    if (text.empty())
        return false;
    char* end = nullptr;
    v = std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

// The workbook a window writes (50020), read back by openpyxl: every grid
// row is a row of the sheet, in order, its texts equal and its numbers
// equal to the cent.
void ExpectWorkbookShowsGrid(CWnd* w, CMxGrid& grid, const std::string& name)
{
    const std::string book = t::OutputFolder() + "/" + name + ".xlsx";
    std::filesystem::remove(mx::ToUtf8(book));
    t::SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
        auto* f = dynamic_cast<CFileDialog*>(d);
        if (!f)
            return IDCANCEL;
        f->m_chosen = {CString(book.c_str())};
        f->m_ofn.nFilterIndex = 1;
        return IDOK;
    });
    w->SendMessage(WM_COMMAND, 50020);
    t::SetCommonDialogAnswer(nullptr);
    ASSERT_TRUE(std::filesystem::exists(mx::ToUtf8(book))) << name;
    const std::string out =
        Output("/usr/bin/python3 -c \"import sys, openpyxl\nws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\nfor "
               "row in ws.iter_rows(values_only=True): print('\\t'.join('' if v is None else str(v) for v in row))\" '" +
               book + "' 2>&1");
    std::vector<std::vector<std::string>> sheet;
    std::size_t at = 0;
    while (at < out.size()) {
        const std::size_t nl = out.find('\n', at);
        const std::string line = out.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        at = nl == std::string::npos ? out.size() : nl + 1;
        std::vector<std::string> cells;
        for (std::size_t p = 0;;) {
            const std::size_t tab = line.find('\t', p);
            cells.push_back(line.substr(p, tab == std::string::npos ? std::string::npos : tab - p));
            if (tab == std::string::npos)
                break;
            p = tab + 1;
        }
        sheet.push_back(cells);
    }
    // Each grid row matches a later sheet row: every non-empty cell's text
    // (or number) is among that row's cells.
    auto matches = [&](const std::vector<std::string>& cells, LONG r) {
        for (LONG c = 0; c < grid.GetColCount(); ++c) {
            const std::string text = mx::ToUtf8(grid.GetCellText(r, c).GetString());
            if (text.empty())
                continue;
            double want = 0;
            const bool number = AsNumber(text, want);
            const bool found = std::any_of(cells.begin(), cells.end(), [&](const std::string& v) {
                double got = 0;
                return number ? AsNumber(v, got) && std::fabs(got - want) < 0.005 : v == text;
            });
            if (!found)
                return false;
        }
        return true;
    };
    std::size_t next = 0;
    for (LONG r = 0; r < grid.GetRowCount(); ++r) {
        while (next < sheet.size() && !matches(sheet[next], r))
            ++next;
        ASSERT_LT(next, sheet.size()) << name << ": grid row " << r << " is not in the workbook\n"
                                      << out;
        ++next;
    }
}

// The accounts of class 01 at or below code.
std::string Linked(const std::string& code)
{
    return "a.sCode LIKE '" + code + "%' AND a.lId IN (SELECT lCodeId FROM ProjCodes WHERE sItemId = '01')";
}

struct CProjectCase
{
    const char* name;
    UINT nCommand, nQuery;
    CWnd* const* ppWindow;
    const char* subject;
    const char* project;
    const char* dept;
    int first, last;
    bool unposted;
    std::string accounts, objects;
    int shape;
    int grouping = 0;  // combo 10000's choice
};


}  // namespace

// Every project ledger from its navigator command, conditions typed into
// its condition dialog: every row of the model against SQL over the voucher
// tables and the opening voucher's lines, to the cent, for ranges that
// start before, at and after the lines, with and without unposted lines;
// the grid of every layout the account offers shows the rows; a picture of
// each window.
TEST_P(ProjectLedgerTest, EveryLedgerMatchesTheVoucherLinesFromItsCommand)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const CShape shapes[] = {
        // 0 三栏: one project, months.
        {{"s.lItemId"}, {"s.lItemId"}, {nullptr}, "项目期初", true, nullptr, false, false, false},
        // 1 科目: the projects of the class with 项目小计 and 合计.
        {{"s.lItemId"}, {"s.lItemId"}, {"项目小计"}, "项目期初", false, "合计", false, false, false},
        // 2 项目: one project account by account, months, money-only 合计.
        {{"s.lCodeId"}, {"a.sCode"}, {nullptr}, "项目期初", true, "合计", false, true, false},
        // 3 部门项目 按部门查询: departments, then projects.
        {{"s.lDeptId", "s.lItemId"}, {"s.lDeptId", "s.lItemId"}, {"部门小结", "项目小结"}, "期初", false, "合计", false, false, false},
        // 4 按项目查询: projects, then departments.
        {{"s.lItemId", "s.lDeptId"}, {"s.lItemId", "s.lDeptId"}, {"项目小结", "部门小结"}, "期初", false, "合计", false, false, false},
    };
    const std::string deptItems = Linked("5001") + " AND a.sAssBook LIKE '%C%'";
    const std::string all = Linked("");
    const CProjectCase cases[] = {
        {"3-column over the sub-accounts the class links, a voided and an unlinked line left out", 10221, 562,
         P(g_pProjectDetail3ColumnResultDlg), "5001", "一号工程", "", 1, 12, true, Linked("5001"),
         "s.sItemId = '01' AND s.lItemId = 1", 0},
        {"3-column from March: the months before in the opening and 本年累计", 10221, 562,
         P(g_pProjectDetail3ColumnResultDlg), "5001", "一号工程", "", 3, 5, false, Linked("5001"),
         "s.sItemId = '01' AND s.lItemId = 1", 0},
        {"3-column on a credit-side account with an earlier unposted credit", 10221, 562,
         P(g_pProjectDetail3ColumnResultDlg), "6001", "二号工程", "", 3, 12, true, Linked("6001"),
         "s.sItemId = '01' AND s.lItemId = 2", 0},
        {"3-column on a quantity account in every layout", 10221, 562, P(g_pProjectDetail3ColumnResultDlg),
         "500102", "一号工程", "", 1, 12, true, Linked("500102"), "s.sItemId = '01' AND s.lItemId = 1", 0},
        {"3-column on a currency account in every layout", 10221, 562, P(g_pProjectDetail3ColumnResultDlg),
         "500103", "二号工程", "", 2, 12, true, Linked("500103"), "s.sItemId = '01' AND s.lItemId = 2", 0},
        {"3-column of a quoted name", 10221, 562, P(g_pProjectDetail3ColumnResultDlg), "5001", kQuotedItem, "", 1, 12,
         true, Linked("5001"), "s.sItemId = '01' AND s.lItemId = 4", 0},
        {"3-column of a project with an opening and no lines", 10221, 562, P(g_pProjectDetail3ColumnResultDlg),
         "500102", "三号工程", "", 1, 12, true, Linked("500102"), "s.sItemId = '01' AND s.lItemId = 3", 0},
        {"subject ledger: every project, the orphan line in its own group", 10219, 558,
         P(g_pProjectDetailSubjectResultDlg), "5001", nullptr, "", 1, 12, true, Linked("5001"),
         "s.sItemId = '01' AND s.lItemId > 0", 1},
        {"subject ledger after the lines: openings only", 10219, 558, P(g_pProjectDetailSubjectResultDlg), "5001",
         nullptr, "", 6, 12, false, Linked("5001"), "s.sItemId = '01' AND s.lItemId > 0", 1},
        {"subject ledger on the credit side from February", 10219, 558, P(g_pProjectDetailSubjectResultDlg), "6001",
         nullptr, "", 2, 12, true, Linked("6001"), "s.sItemId = '01' AND s.lItemId > 0", 1},
        {"project ledger over every linked account", 10220, 559, P(g_pProjectDetailProjectResultDlg), "", "二号工程", "",
         1, 12, true, all, "s.sItemId = '01' AND s.lItemId = 2", 2},
        {"project ledger from April", 10220, 559, P(g_pProjectDetailProjectResultDlg), "", "一号工程", "", 4, 12, true,
         all, "s.sItemId = '01' AND s.lItemId = 1", 2},
        {"department ledger by department over every department", 10222, 560, P(g_pProjectDetailBranchResultDlg),
         "5001", nullptr, "", 1, 12, true, deptItems, "s.sItemId = '01' AND s.lItemId > 0 AND s.lDeptId > 0", 3},
        {"department ledger by project, the orphan line its own group", 10222, 560,
         P(g_pProjectDetailBranchResultDlg), "5001", nullptr, "", 1, 12, true, deptItems,
         "s.sItemId = '01' AND s.lItemId > 0 AND s.lDeptId > 0", 4, 1},
        {"department ledger of one department from March", 10222, 560, P(g_pProjectDetailBranchResultDlg), "5001",
         nullptr, "行政部", 3, 12, false, deptItems, "s.sItemId = '01' AND s.lItemId > 0 AND s.lDeptId = 1", 3},
        {"multi-column ledger of one project below a parent", 10223, 561, P(g_pProjectDetailMultiResultDlg), "5001",
         "一号工程", "", 1, 12, true, Linked("5001"), "s.sItemId = '01' AND s.lItemId = 1", 0},
        {"multi-column ledger of one department", 10223, 561, P(g_pProjectDetailMultiResultDlg), "5001", "二号工程",
         "销售部", 2, 12, true, Linked("5001"), "s.sItemId = '01' AND s.lItemId = 2 AND s.lDeptId = 2", 0},
    };
    HMODULE lib = ::LoadLibrary("MxAssistant.dll");
    ASSERT_NE(nullptr, lib);
    auto entry = reinterpret_cast<INT_PTR (*)()>(::GetProcAddress(lib, "MxRunAssistantNavigator"));
    ASSERT_NE(nullptr, entry);
    const char* const layouts[] = {"金额式", "数量金额式", "外币金额式", "数量外币式"};
    std::size_t rowsSeen = 0;
    t::SetDialogScript(1170, [&](CWnd* nav) {
        for (const CProjectCase& c : cases) {
            SCOPED_TRACE(c.name);
            t::SetDialogScript(c.nQuery, [&](CWnd* d) {
                Choose(d, {c.subject, c.project ? c.project : "", c.dept, c.first, c.last, c.unposted});
                t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            });
            nav->SendMessage(WM_COMMAND, MAKEWPARAM(c.nCommand, 9), 0);
            t::ClearDialogScripts();
            mx::ui::PumpMessages();
            auto* w = dynamic_cast<CAuxDetailWindow*>(*c.ppWindow);
            ASSERT_NE(nullptr, w);
            EXPECT_TRUE(::IsWindowVisible(w->m_hWnd));
            EXPECT_EQ(c.first, w->m_nFirst);
            if (c.grouping)
                t::SelectItem(::GetDlgItem(w->m_hWnd, CAuxDetailWindow::IDC_GROUPING), c.grouping);
            const std::vector<CWant> want =
                Expected(shapes[c.shape], c.accounts + " AND " + c.objects, c.first, c.last, c.unposted);
            ASSERT_FALSE(want.empty());
            Expect(w->Rows(), want);
            rowsSeen += want.size();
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
            const std::string png = t::OutputFolder() + "/Project" + std::to_string(c.nCommand) + "-" +
                                    std::to_string(&c - cases) + ".png";
            EXPECT_TRUE(t::RenderToPng(w->m_hWnd, png.c_str()));
            ExpectWorkbookShowsGrid(w, w->m_grid, "Project" + std::to_string(c.nCommand) + "-" + std::to_string(&c - cases));
        }
        nav->SendMessage(WM_COMMAND, MAKEWPARAM(10239, 9), 0);
    });
    EXPECT_EQ(IDOK, entry());
    t::ClearDialogScripts();
    mx::ui::PumpMessages();
    EXPECT_EQ(nullptr, g_pProjectDetail3ColumnResultDlg);
    EXPECT_EQ(nullptr, g_pProjectDetailSubjectResultDlg);
    EXPECT_EQ(nullptr, g_pProjectDetailProjectResultDlg);
    EXPECT_EQ(nullptr, g_pProjectDetailBranchResultDlg);
    EXPECT_EQ(nullptr, g_pProjectDetailMultiResultDlg);
    EXPECT_GT(rowsSeen, 50u);
}

// 查找 of the department (903), subject (906) and project (905) ledgers:
// the answer's first row is selected, an answer without a row says the
// window's not-found text; 905's 科目转换 shows the account column as codes,
// then names, and its find compares the chosen "code name" in the form shown.
TEST_P(ProjectLedgerTest, TheLedgersFindTheirKeyAndTheProjectLedgerSwitchesCodesAndNames)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    auto open = [](W window, UINT nQuery, CChoice c) {
        t::SetDialogScript(nQuery, [c](CWnd* d) {
            Choose(d, c);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        EXPECT_EQ(IDOK, RunAssistantWindow(window));
        t::ClearDialogScripts();
        mx::ui::PumpMessages();
    };
    // The find's dialog answered by typing (edit) or choosing (combo).
    auto find = [](CAuxDetailWindow* w, UINT nTemplate, UINT nAnswer, const std::string& answer, bool combo) {
        t::SetDialogScript(nTemplate, [&](CWnd* d) {
            HWND h = ::GetDlgItem(d->m_hWnd, static_cast<int>(nAnswer));
            if (combo)
                EXPECT_TRUE(auxtest::SelectComboText(h, answer, true)) << answer;
            else
                t::TypeText(h, answer.c_str());
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        w->m_grid.SetCurrentRow(w->m_grid.GetRowCount() - 1);
        w->SendMessage(WM_COMMAND, 50007);
        t::ClearDialogScripts();
    };
    auto firstRow = [](CAuxDetailWindow* w, LONG col, const CString& text) -> LONG {
        for (LONG r = 0; r < w->m_grid.GetRowCount(); ++r)
            if (w->m_grid.GetCellText(r, col) == text)
                return r;
        return -1;
    };
    const struct
    {
        W window;
        UINT nQuery;
        CChoice choice;
        CAuxDetailWindow* (*pfnWindow)();
        UINT nFind, nAnswer;
        const char *found, *missing, *notFound;
    } cases[] = {
        {W::ProjectDetailBranch, 560, {"5001", "", "", 1, 12, true}, [] { return static_cast<CAuxDetailWindow*>(g_pProjectDetailBranchResultDlg); }, 948, 8052, "销售部", "行政部", "没有该部门的记录！"},
        {W::ProjectDetailSubject, 558, {"5001", "", "", 1, 12, true}, [] { return static_cast<CAuxDetailWindow*>(g_pProjectDetailSubjectResultDlg); }, 953, 8081, "二号工程", "一号工程", "没有符合条件的记录!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.found);
        open(c.window, c.nQuery, c.choice);
        CAuxDetailWindow* w = c.pfnWindow();
        ASSERT_NE(nullptr, w);
        const LONG want = firstRow(w, 2, c.found);
        ASSERT_GE(want, 0);
        find(w, c.nFind, c.nAnswer, c.found, false);
        EXPECT_EQ(want, w->m_grid.GetCurrentRow());
        // A key of the set that the grid no longer shows.
        for (LONG r = 0; r < w->m_grid.GetRowCount(); ++r)
            if (w->m_grid.GetCellText(r, 2) == c.missing)
                w->m_grid.SetCellText(r, 2, "");
        boxes.Push(IDOK);
        find(w, c.nFind, c.nAnswer, c.missing, false);
        ASSERT_FALSE(boxes.Boxes().empty());
        EXPECT_STREQ(c.notFound, boxes.Boxes().back().text.GetString());
        w->DestroyWindow();
    }

    open(W::ProjectDetailProject, 559, {"", "二号工程", "", 1, 12, true});
    CAuxDetailWindow* w = g_pProjectDetailProjectResultDlg;
    ASSERT_NE(nullptr, w);
    ASSERT_TRUE(w->IsCommandEnabled(50021));
    // A line of a department-accounting account (the accounts the find offers).
    const std::string code = m_set.Cell("SELECT MIN(a.sCode) FROM Code a, RegSub s WHERE s.lCodeId = a.lId AND "
                                        "a.sAssBook LIKE '%C%' AND s.sItemId = '01' AND s.lItemId = 2");
    ASSERT_FALSE(code.empty());
    const std::string name = m_set.Cell("SELECT sCodeName FROM Code WHERE sCode = '" + code + "'");
    for (bool names : {false, true}) {
        SCOPED_TRACE(names);
        const LONG want = firstRow(w, 2, (names ? name : code).c_str());
        ASSERT_GE(want, 0);
        EXPECT_LT(firstRow(w, 2, (names ? code : name).c_str()), 0);
        find(w, 932, 8085, code, true);
        EXPECT_EQ(want, w->m_grid.GetCurrentRow());
        w->SendMessage(WM_COMMAND, 50021);
    }
    // Back to codes after two switches.
    EXPECT_GE(firstRow(w, 2, code.c_str()), 0);
    w->DestroyWindow();
}

// The project of the condition dialog: an empty name and a name the class
// does not have (one that would widen the SQL it is put in) keep the user
// in the dialog with their messages; a name with a quote finds its item.
// The window: the drill-down opens a line's voucher only with the voucher
// right and refuses a total row; 联查总帐 stays off until the general
// ledger registers; the print goes to a PDF with the window's texts; the
// navigator's command opens nothing without right 17.
TEST_P(ProjectLedgerTest, ConditionDialogsCheckTheProjectAndWindowsDrillDownPrintAndRefuse)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    std::vector<std::string> said;
    bool stayed = true;
    t::SetDialogScript(562, [&](CWnd* d) {
        for (const char* name : {"", "无此工程' OR '1'='1", "一号工程' OR Field1 <> '"}) {
            Choose(d, {"5001", name, "", 1, 12, true});
            boxes.Push(IDOK);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            said.push_back(boxes.Boxes().empty() ? "" : boxes.Boxes().back().text.GetString());
            stayed = stayed && ::IsWindowVisible(d->m_hWnd);
        }
        Choose(d, {"5001", kQuotedItem, "", 1, 12, true});
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, RunAssistantWindow(W::ProjectDetail3Column));
    t::ClearDialogScripts();
    EXPECT_TRUE(stayed);
    EXPECT_EQ((std::vector<std::string>{"项目名称不能为空。", "该项目大类下没有该项目.", "该项目大类下没有该项目."}),
              said);
    CProjectDetail3ColumnResultDlg* w = g_pProjectDetail3ColumnResultDlg;
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(4, w->m_lItemId);
    const std::vector<CAuxDetailRow>& rows = w->Rows();
    ASSERT_EQ(3u, rows.size());  // the line, 本月合计, 本年累计
    ASSERT_EQ(EAuxDetailRow::Line, rows[0].kind);

    // Drill-down behind right 54; a month row is no voucher.
    w->m_grid.SetCurrentRow(0);
    SetRight(ERight::VoucherQuery, false);
    boxes.Push(IDOK);
    w->SendMessage(WM_COMMAND, 50054);
    EXPECT_NE(std::string::npos, std::string(boxes.Boxes().back().text.GetString()).find("权限"));
    EXPECT_EQ(nullptr, CGlobalsCertific::g_pCertificInQuiryDlg);
    SetRight(ERight::VoucherQuery, true);
    w->SendMessage(WM_COMMAND, 50054);
    CCertificInQuiryDlg* inquiry = CGlobalsCertific::g_pCertificInQuiryDlg;
    ASSERT_NE(nullptr, inquiry);
    EXPECT_EQ(rows[0].nPeriod, inquiry->m_term.byPeroid);
    inquiry->DestroyWindow();
    mx::ui::PumpMessages();
    CGlobalsCertific::g_pCertificInQuiryDlg = nullptr;
    w->m_grid.SetCurrentRow(1);
    boxes.Push(IDOK);
    w->SendMessage(WM_COMMAND, 50054);
    EXPECT_STREQ("请选择凭证记录!", boxes.Boxes().back().text.GetString());
    // 联查总帐 to 909 behind right 16, with the project.
    EXPECT_TRUE(w->IsCommandEnabled(50053));
    SetRight(ERight::ProjectGeneralLedger, false);
    boxes.Push(IDOK);
    w->SendMessage(WM_COMMAND, 50053);
    EXPECT_NE(std::string::npos, std::string(boxes.Boxes().back().text.GetString()).find("权限"));
    EXPECT_EQ(nullptr, g_pProjectRemain3ColumnResultDlg);
    SetRight(ERight::ProjectGeneralLedger, true);
    w->SendMessage(WM_COMMAND, 50053);
    ASSERT_NE(nullptr, g_pProjectRemain3ColumnResultDlg);
    EXPECT_EQ(CString(kQuotedItem), g_pProjectRemain3ColumnResultDlg->m_strProject);
    EXPECT_EQ(4, g_pProjectRemain3ColumnResultDlg->m_lItemId);
    EXPECT_GT(g_pProjectRemain3ColumnResultDlg->m_months.size(), 1u);

    // Print to the virtual printer's PDF.
    const std::string folder = t::OutputFolder() + "/projectprint";
    std::filesystem::remove_all(mx::ToUtf8(folder));
    std::filesystem::create_directories(mx::ToUtf8(folder));
    ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(folder).c_str(), 1);
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    w->SendMessage(WM_COMMAND, 50000);
    t::SetCommonDialogAnswer(nullptr);
    ::unsetenv("MX_PRINT_FOLDER");
    std::string pdf;
    for (const auto& e : std::filesystem::directory_iterator(mx::ToUtf8(folder)))
        if (e.path().extension() == ".pdf")
            pdf = e.path().string();
    ASSERT_FALSE(pdf.empty());
    const std::string text = Output("pdftotext -layout '" + pdf + "' -");
    for (const char* want : {"项目明细帐", "：5001 生产成本", "：O'项目_%", "本年累计", "9.00"})
        EXPECT_NE(std::string::npos, text.find(mx::ToUtf8(want))) << want << "\n"
                                                                  << text;
    w->SendMessage(WM_COMMAND, 50010);
    mx::ui::PumpMessages();

    // Without right 17 the navigator's command opens nothing.
    HMODULE lib = ::LoadLibrary("MxAssistant.dll");
    ASSERT_NE(nullptr, lib);
    auto entry = reinterpret_cast<INT_PTR (*)()>(::GetProcAddress(lib, "MxRunAssistantNavigator"));
    ASSERT_NE(nullptr, entry);
    if (g_pProjectDetail3ColumnResultDlg)
        g_pProjectDetail3ColumnResultDlg->DestroyWindow();
    mx::ui::PumpMessages();
    ASSERT_EQ(nullptr, g_pProjectDetail3ColumnResultDlg);
    SetRight(ERight::ProjectDetailLedger, false);
    bool asked = false;
    t::SetDialogScript(562, [&](CWnd* d) {
        asked = true;
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    t::SetDialogScript(1170, [&](CWnd* nav) {
        for (UINT command : {10219u, 10220u, 10221u, 10222u, 10223u}) {
            boxes.Push(IDOK);
            nav->SendMessage(WM_COMMAND, MAKEWPARAM(command, 9), 0);
            EXPECT_NE(std::string::npos, std::string(boxes.Boxes().back().text.GetString()).find("权限")) << command;
        }
        nav->SendMessage(WM_COMMAND, MAKEWPARAM(10239, 9), 0);
    });
    EXPECT_EQ(IDOK, entry());
    t::ClearDialogScripts();
    EXPECT_FALSE(asked);
    EXPECT_EQ(nullptr, g_pProjectDetail3ColumnResultDlg);
}

namespace {

std::vector<CAssistantJumpConditions> g_projectJumps;
int RecordProjectJump(const CAssistantJumpCall& call)
{
    g_projectJumps.push_back(*call.pConditions);
    return IDOK;
}

}  // namespace

// 项目科目总帐 from its command: per project of the account's class, the
// opening, the range's and the year's movements and the closing against
// SQL over the voucher lines, to the cent, with and without unposted
// lines, the orphan line's project its own row, the total the sum of the
// rows; the first two listed directory columns, all after 50077; 联查明细
// hands the subject and months to 906 and refuses the total row; 906's
// 联查总帐 comes back.
TEST_P(ProjectLedgerTest, TheSubjectGeneralLedgerMatchesTheVoucherLinesPerProject)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    struct CGeneral
    {
        const char* subject;
        int first, last;
        bool unposted;
    } const cases[] = {{"5001", 1, 12, true}, {"5001", 3, 4, false}, {"6001", 3, 12, true}, {"5001", 6, 12, true}};
    for (const CGeneral& c : cases) {
        SCOPED_TRACE(std::string(c.subject) + " " + std::to_string(c.first) + "-" + std::to_string(c.last));
        t::SetDialogScript(804, [&](CWnd* d) {
            Choose(d, {c.subject, "", "", c.first, c.last, c.unposted});
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        ASSERT_EQ(IDOK, RunAssistantWindow(W::ProjectRemainSubject));
        t::ClearDialogScripts();
        CProjectRemainSubjectResultDlg* w = g_pProjectRemainSubjectResultDlg;
        ASSERT_NE(nullptr, w);
        ExpectBalances(w->m_rows, Balances("s.lItemId", Linked(c.subject) + " AND s.sItemId = '01' AND s.lItemId > 0",
                                           c.first, c.last, c.unposted));
        const std::vector<mx::assistant::CAuxBalance>& got = w->m_rows;
        ASSERT_FALSE(got.empty());
        // The grid: the directory columns, then the figures; the last row 合计.
        CMxGrid& g = w->m_grid;
        ASSERT_EQ(static_cast<LONG>(got.size()), g.GetRowCount());
        EXPECT_EQ(2u, w->Columns().size());
        EXPECT_STREQ("合计", g.GetCellText(g.GetRowCount() - 1, 1).GetString());
        for (std::size_t r = 0; r + 1 < got.size(); ++r) {
            const CString name = g.GetCellText(static_cast<LONG>(r), 1);
            if (got[r].lKey == 9) {
                EXPECT_STREQ("[9]", name.GetString());
            } else {
                CString item;
                CGetData::GetItemName(g_lpszMqZwDBName, "01", got[r].lKey, item);
                EXPECT_EQ(item, name);
            }
        }
        // 查找 (50007): a project of the class by its name lands on its row.
        if (&c == &cases[0]) {
            LONG want = -1;
            for (LONG r = 0; r + 1 < g.GetRowCount() && want < 0; ++r)
                if (got[static_cast<std::size_t>(r)].lKey != 9)
                    want = r;
            ASSERT_GE(want, 0);
            const std::string name = g.GetCellText(want, 1).GetString();
            t::SetDialogScript(281, [&](CWnd* d) {
                HWND combo = ::GetDlgItem(d->m_hWnd, 2208);
                const LRESULT at = ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                 reinterpret_cast<LPARAM>(name.c_str()));
                EXPECT_GE(at, 0) << name;
                t::SelectItem(combo, static_cast<int>(at));
                t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            });
            g.SetCurrentRow(g.GetRowCount() - 1);
            w->SendMessage(WM_COMMAND, 50007);
            t::ClearDialogScripts();
            EXPECT_EQ(want, g.GetCurrentRow());
        }
        const LONG cols = g.GetColCount();
        w->SendMessage(WM_COMMAND, 50077);
        ASSERT_EQ(3u, w->Columns().size());
        EXPECT_EQ(CString("预算"), w->Columns()[2].strTitle);
        EXPECT_EQ(cols + 1, g.GetColCount());
        if (got[0].lKey != 9) {
            EXPECT_EQ(1000.0 * got[0].lKey, std::atof(g.GetCellText(0, 2).GetString()));
        }
        EXPECT_EQ(static_cast<LONG>(got.size()), g.GetRowCount());
        w->SendMessage(WM_COMMAND, 50077);
        EXPECT_EQ(2u, w->Columns().size());
        EXPECT_EQ(cols, g.GetColCount());
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/Project889-" + std::to_string(&c - cases) +
                                               ".png")
                                                  .c_str()));
        ExpectWorkbookShowsGrid(w, w->m_grid, "Project889-" + std::to_string(&c - cases));
        if (&c + 1 != std::end(cases)) {
            w->SendMessage(WM_COMMAND, 50010);
            mx::ui::PumpMessages();
        }
    }

    // 联查明细: the total row is no project; a project row hands its conditions to 906.
    CProjectRemainSubjectResultDlg* w = g_pProjectRemainSubjectResultDlg;
    ASSERT_NE(nullptr, w);
    w->m_grid.SetCurrentRow(w->m_grid.GetRowCount() - 1);
    boxes.Push(IDOK);
    w->SendMessage(WM_COMMAND, 50052);
    EXPECT_STREQ("请先选择一条记录", boxes.Boxes().back().text.GetString());
    w->m_grid.SetCurrentRow(0);
    w->SendMessage(WM_COMMAND, 50052);
    CProjectDetailSubjectResultDlg* detail = g_pProjectDetailSubjectResultDlg;
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ(w->m_strSubject, detail->m_strSubject);
    EXPECT_EQ(6, detail->m_nFirst);
    EXPECT_FALSE(detail->Rows().empty());
    // And back: 906's 联查总帐 is on now that 889 registers.
    EXPECT_TRUE(detail->IsCommandEnabled(50053));
    const AssistantJumpRunner real = FindAssistantJump(W::ProjectRemainSubject);
    g_projectJumps.clear();
    RegisterAssistantJump(W::ProjectRemainSubject, &RecordProjectJump);
    detail->SendMessage(WM_COMMAND, 50053);
    RegisterAssistantJump(W::ProjectRemainSubject, real);
    ASSERT_EQ(1u, g_projectJumps.size());
    EXPECT_EQ(detail->m_strSubject, g_projectJumps[0].strSubject);
    EXPECT_EQ(12, g_projectJumps[0].nLast);
}

// 项目总帐 from its command: per account of one project (of one department
// or all), the figures against SQL over the voucher lines, to the cent, the
// total money only; a jump naming no project lists every project of the
// class, 50078 refuses the total row with its message and turns a project
// row into that project's accounts; 联查明细 hands the project to 905, whose
// 联查总帐 comes back with it.
TEST_P(ProjectLedgerTest, TheProjectGeneralLedgerMatchesTheVoucherLinesPerAccountAndPerProject)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    struct CGeneral
    {
        const char* project;
        const char* dept;
        int first, last;
        bool unposted;
        std::string objects;
    } const cases[] = {
        {"二号工程", "", 1, 12, true, "s.lItemId = 2"},
        {"一号工程", "", 3, 4, false, "s.lItemId = 1"},
        {"一号工程", "行政部", 2, 12, true, "s.lItemId = 1 AND s.lDeptId = 1"},
    };
    for (const CGeneral& c : cases) {
        SCOPED_TRACE(std::string(c.project) + " " + c.dept);
        t::SetDialogScript(559, [&](CWnd* d) {
            Choose(d, {"", c.project, c.dept, c.first, c.last, c.unposted});
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        ASSERT_EQ(IDOK, RunAssistantWindow(W::ProjectRemainProject));
        t::ClearDialogScripts();
        CProjectRemainProjectResultDlg* w = g_pProjectRemainProjectResultDlg;
        ASSERT_NE(nullptr, w);
        EXPECT_FALSE(w->AllProjects());
        ExpectBalances(w->m_rows,
                       Balances("s.lCodeId", Linked("") + " AND s.sItemId = '01' AND " + c.objects, c.first, c.last,
                                c.unposted),
                       true);
        ASSERT_EQ(static_cast<LONG>(w->m_rows.size()), w->m_grid.GetRowCount());
        EXPECT_STREQ("合计", w->m_grid.GetCellText(w->m_grid.GetRowCount() - 1, 1).GetString());
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/Project890-" + std::to_string(&c - cases) +
                                               ".png")
                                                  .c_str()));
        ExpectWorkbookShowsGrid(w, w->m_grid, "Project890-" + std::to_string(&c - cases));
    }

    // Every project of the class: a jump naming none.
    CProjectRemainProjectResultDlg* w = g_pProjectRemainProjectResultDlg;
    CAssistantJumpConditions all;
    all.strItemClass = "01 工程";
    all.nFirst = 1;
    all.nLast = 12;
    all.bUnposted = true;
    CAssistantJumpCall call;
    call.pConditions = &all;
    ASSERT_EQ(IDOK, RunAssistantJump(W::ProjectRemainProject, call));
    EXPECT_EQ(w, g_pProjectRemainProjectResultDlg);
    EXPECT_TRUE(w->AllProjects());
    ExpectBalances(w->m_rows, Balances("s.lItemId", Linked("") + " AND s.sItemId = '01' AND s.lItemId > 0", 1, 12, true));
    EXPECT_EQ(2u, w->Columns().size());
    EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/Project890-all.png").c_str()));
    // 查找 by view: the chosen entry of the dialog's list (281, combo 2208)
    // is a project's name here, an account's "code name" in one project.
    auto find = [&](const std::string& prefix) {
        t::SetDialogScript(281, [&](CWnd* d) {
            HWND combo = ::GetDlgItem(d->m_hWnd, 2208);
            const LRESULT at = ::SendMessage(combo, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(prefix.c_str()));
            EXPECT_GE(at, 0) << prefix;
            t::SelectItem(combo, static_cast<int>(at));
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        w->m_grid.SetCurrentRow(w->m_grid.GetRowCount() - 1);
        w->SendMessage(WM_COMMAND, 50007);
        t::ClearDialogScripts();
        return w->m_grid.GetCurrentRow();
    };
    {
        LONG want = -1;
        for (LONG r = 0; r + 1 < w->m_grid.GetRowCount() && want < 0; ++r)
            if (w->m_grid.GetCellText(r, 1) == "二号工程")
                want = r;
        ASSERT_GE(want, 0);
        EXPECT_EQ(want, find("二号工程"));
    }
    // 50078 on the total row is refused; on 二号工程's row it shows that project.
    w->m_grid.SetCurrentRow(w->m_grid.GetRowCount() - 1);
    boxes.Push(IDOK);
    w->SendMessage(WM_COMMAND, 50078);
    EXPECT_STREQ("请选择项目记录!", boxes.Boxes().back().text.GetString());
    EXPECT_TRUE(w->AllProjects());
    LONG second = -1;
    for (std::size_t i = 0; i + 1 < w->m_rows.size(); ++i)
        if (w->m_rows[i].lKey == 2)
            second = static_cast<LONG>(i);
    ASSERT_GE(second, 0);
    w->m_grid.SetCurrentRow(second);
    w->SendMessage(WM_COMMAND, 50078);
    EXPECT_FALSE(w->AllProjects());
    EXPECT_EQ(CString("二号工程"), w->m_strProject);
    ExpectBalances(w->m_rows, Balances("s.lCodeId", Linked("") + " AND s.sItemId = '01' AND s.lItemId = 2", 1, 12, true),
                   true);
    ASSERT_GT(w->m_grid.GetRowCount(), 2);
    EXPECT_EQ(1, find(w->m_grid.GetCellText(1, 0).GetString()));

    // 联查明细 to 905 with the project, and 905's 联查总帐 back.
    w->m_grid.SetCurrentRow(0);
    w->SendMessage(WM_COMMAND, 50052);
    CProjectDetailProjectResultDlg* detail = g_pProjectDetailProjectResultDlg;
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ(CString("二号工程"), detail->m_strProject);
    EXPECT_EQ(2, detail->m_lItemId);
    EXPECT_FALSE(detail->Rows().empty());
    EXPECT_TRUE(detail->IsCommandEnabled(50053));
    detail->m_strProject = "一号工程";
    detail->Refresh();
    detail->SendMessage(WM_COMMAND, 50053);
    EXPECT_EQ(CString("一号工程"), w->m_strProject);
    EXPECT_EQ(1, w->m_lItemId);
    EXPECT_FALSE(w->AllProjects());
}

// 项目三栏总帐 from its command: 上年结转 and, for every month with any
// figure (a quantity alone too), 本月合计 and 本年累计 with the balance,
// against SQL over the voucher lines, to the cent; 联查明细 hands the
// project and the months found to 902, whose 联查总帐 comes back.
TEST_P(ProjectLedgerTest, TheThreeColumnGeneralLedgerShowsEveryMonthWithAFigure)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    struct CGeneral
    {
        const char* subject;
        const char* project;
        bool unposted;
        std::string objects;
    } const cases[] = {
        {"5001", "一号工程", true, "s.lItemId = 1"},
        {"6001", "二号工程", false, "s.lItemId = 2"},
        {"500102", "一号工程", true, "s.lItemId = 1"},
    };
    for (const CGeneral& c : cases) {
        SCOPED_TRACE(std::string(c.subject) + " " + c.project);
        t::SetDialogScript(801, [&](CWnd* d) {
            Choose(d, {c.subject, c.project, "", 1, 12, c.unposted});
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        ASSERT_EQ(IDOK, RunAssistantWindow(W::ProjectRemain3Column));
        t::ClearDialogScripts();
        CProjectRemain3ColumnResultDlg* w = g_pProjectRemain3ColumnResultDlg;
        ASSERT_NE(nullptr, w);
        // The oracle: per month of the year.
        CFig opening, debit[13], credit[13];
        for (const CLine& l : Lines(m_set.Year(), {"s.lItemId"}, {"s.lItemId"},
                                    Linked(c.subject) + " AND s.sItemId = '01' AND " + c.objects, 12, c.unposted)) {
            if (l.period == 0)
                opening = opening + (l.debit ? l.a : CFig{} - l.a);
            else
                (l.debit ? debit[l.period] : credit[l.period]) =
                    (l.debit ? debit[l.period] : credit[l.period]) + l.a;
        }
        const auto& got = w->m_months;
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(0, got[0].first);
        EXPECT_EQ(opening.m, Fig(got[0].second.opening).m);
        EXPECT_EQ(opening.q, Fig(got[0].second.opening).q);
        std::size_t at = 1;
        CFig balance = opening, cumD, cumC;
        for (int m = 1; m <= 12; ++m) {
            cumD = cumD + debit[m];
            cumC = cumC + credit[m];
            balance = balance + debit[m] - credit[m];
            if (debit[m].Zero() && credit[m].Zero())
                continue;
            SCOPED_TRACE("month " + std::to_string(m));
            ASSERT_LT(at + 1, got.size());
            EXPECT_EQ(m, got[at].first);
            const mx::assistant::CAuxBalance& b = got[at].second;
            for (auto [x, y] : {std::pair{debit[m], Fig(b.debit)}, std::pair{credit[m], Fig(b.credit)},
                                std::pair{cumD, Fig(b.cumDebit)}, std::pair{cumC, Fig(b.cumCredit)},
                                std::pair{balance, Fig(b.closing)}}) {
                EXPECT_EQ(x.m, y.m);
                EXPECT_EQ(x.q, y.q);
                EXPECT_EQ(x.f, y.f);
            }
            EXPECT_STREQ("本月合计", w->m_grid.GetCellText(static_cast<LONG>(at), 2).GetString());
            EXPECT_STREQ("本年累计", w->m_grid.GetCellText(static_cast<LONG>(at + 1), 2).GetString());
            at += 2;
        }
        EXPECT_EQ(got.size(), at);
        EXPECT_EQ(static_cast<LONG>(got.size()), w->m_grid.GetRowCount());
        if (std::string(c.subject) == "500102") {
            EXPECT_EQ(7, got.back().first);  // the month of a quantity alone
        }
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/Project909-" + std::to_string(&c - cases) +
                                               ".png")
                                                  .c_str()));
        ExpectWorkbookShowsGrid(w, w->m_grid, "Project909-" + std::to_string(&c - cases));
    }
    // 联查明细: 902 with the project and the months found; its 联查总帐 back.
    CProjectRemain3ColumnResultDlg* w = g_pProjectRemain3ColumnResultDlg;
    w->SendMessage(WM_COMMAND, 50052);
    CProjectDetail3ColumnResultDlg* detail = g_pProjectDetail3ColumnResultDlg;
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ(CString("一号工程"), detail->m_strProject);
    EXPECT_EQ(w->m_nFirstMonth, detail->m_nFirst);
    EXPECT_EQ(7, detail->m_nLast);
    EXPECT_FALSE(detail->Rows().empty());
    EXPECT_TRUE(detail->IsCommandEnabled(50053));
    detail->SendMessage(WM_COMMAND, 50053);
    EXPECT_EQ(w, g_pProjectRemain3ColumnResultDlg);
    EXPECT_EQ(detail->m_strProject, w->m_strProject);
    EXPECT_EQ(detail->m_strSubject, w->m_strSubject);
}

// 部门项目总帐 from its command: a row per department and project (by
// department, or by project after the arrangement combo), the figures
// against SQL over the voucher lines, to the cent, each subtotal the sum
// of its rows and the total of the subtotals; 联查明细 refuses a subtotal
// row and hands the subject to 903.
TEST_P(ProjectLedgerTest, TheDepartmentGeneralLedgerMatchesTheVoucherLinesPerDepartmentAndProject)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    struct CGeneral
    {
        const char* dept;
        int first, last;
        bool unposted;
        int arrangement;
        std::string objects;
    } const cases[] = {
        {"", 1, 12, true, 0, "s.lDeptId > 0"},
        {"", 1, 12, true, 1, "s.lDeptId > 0"},
        {"行政部", 3, 12, false, 0, "s.lDeptId = 1"},
    };
    for (const CGeneral& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases));
        t::SetDialogScript(802, [&](CWnd* d) {
            Choose(d, {"5001", "", c.dept, c.first, c.last, c.unposted});
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        ASSERT_EQ(IDOK, RunAssistantWindow(W::ProjectRemainBranch));
        t::ClearDialogScripts();
        CProjectRemainBranchResultDlg* w = g_pProjectRemainBranchResultDlg;
        ASSERT_NE(nullptr, w);
        if (c.arrangement)
            t::SelectItem(::GetDlgItem(w->m_hWnd, CProjectRemainBranchResultDlg::IDC_ARRANGEMENT), c.arrangement);
        std::map<std::pair<long, long>, CSums> want;
        for (const CLine& l :
             Lines(m_set.Year(), {"s.lDeptId", "s.lItemId"}, {"s.lDeptId", "s.lItemId"},
                   Linked("5001") + " AND a.sAssBook LIKE '%C%' AND s.sItemId = '01' AND s.lItemId > 0 AND " +
                       c.objects,
                   c.last, c.unposted)) {
            CSums& s = want[c.arrangement ? std::pair{l.keys[1], l.keys[0]} : std::pair{l.keys[0], l.keys[1]}];
            if (l.period < c.first)
                s.opening = s.opening + (l.debit ? l.a : CFig{} - l.a);
            else
                (l.debit ? s.debit : s.credit) = (l.debit ? s.debit : s.credit) + l.a;
            if (l.period >= 1)
                (l.debit ? s.cumDebit : s.cumCredit) = (l.debit ? s.cumDebit : s.cumCredit) + l.a;
        }
        ASSERT_FALSE(want.empty());
        // 查找 in column 0: a department by its name (1928, edit 8081) by
        // department, a project of the class from the list (281, 2208) by project.
        if (!*c.dept) {
            const CString key = w->m_grid.GetCellText(0, 0);
            ASSERT_FALSE(key.IsEmpty());
            t::SetDialogScript(c.arrangement ? 281 : 1928, [&](CWnd* d) {
                if (c.arrangement) {
                    HWND combo = ::GetDlgItem(d->m_hWnd, 2208);
                    const LRESULT i = ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                    reinterpret_cast<LPARAM>(key.GetString()));
                    EXPECT_GE(i, 0) << key.GetString();
                    t::SelectItem(combo, static_cast<int>(i));
                } else {
                    t::TypeText(::GetDlgItem(d->m_hWnd, 8081), key.GetString());
                }
                t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            });
            w->m_grid.SetCurrentRow(w->m_grid.GetRowCount() - 1);
            w->SendMessage(WM_COMMAND, 50007);
            t::ClearDialogScripts();
            EXPECT_EQ(0, w->m_grid.GetCurrentRow());
        }
        const auto& got = w->m_rows;
        std::size_t at = 0;
        CFig sub, total;
        for (auto it = want.begin(); it != want.end(); ++it) {
            ASSERT_LT(at, got.size());
            const auto& r = got[at++];
            EXPECT_FALSE(r.bSum);
            const std::pair<long, long> keys = c.arrangement ? std::pair<long, long>{r.lItem, r.lDept}
                                                             : std::pair<long, long>{r.lDept, r.lItem};
            EXPECT_EQ(it->first, keys);
            const CSums& s = it->second;
            for (auto [x, y] : {std::pair{s.opening, Fig(r.b.opening)}, std::pair{s.debit, Fig(r.b.debit)},
                                std::pair{s.credit, Fig(r.b.credit)}, std::pair{s.cumDebit, Fig(r.b.cumDebit)},
                                std::pair{s.cumCredit, Fig(r.b.cumCredit)},
                                std::pair{s.opening + s.debit - s.credit, Fig(r.b.closing)}})
                EXPECT_EQ(x.m, y.m);
            sub = sub + s.opening + s.debit - s.credit;
            const auto next = std::next(it);
            if (next == want.end() || next->first.first != it->first.first) {
                ASSERT_LT(at, got.size());
                EXPECT_TRUE(got[at].bSum);
                EXPECT_EQ(sub.m, Fig(got[at].b.closing).m);
                EXPECT_STREQ(c.arrangement ? "项目小计" : "部门小计",
                             w->m_grid.GetCellText(static_cast<LONG>(at), 1).GetString());
                ++at;
                total = total + sub;
                sub = {};
            }
        }
        ASSERT_EQ(at + 1, got.size());
        EXPECT_EQ(total.m, Fig(got.back().b.closing).m);
        EXPECT_STREQ("合计", w->m_grid.GetCellText(static_cast<LONG>(at), 1).GetString());
        EXPECT_EQ(static_cast<LONG>(got.size()), w->m_grid.GetRowCount());
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/Project910-" + std::to_string(&c - cases) +
                                               ".png")
                                                  .c_str()));
        ExpectWorkbookShowsGrid(w, w->m_grid, "Project910-" + std::to_string(&c - cases));
    }
    CProjectRemainBranchResultDlg* w = g_pProjectRemainBranchResultDlg;
    w->m_grid.SetCurrentRow(w->m_grid.GetRowCount() - 1);
    boxes.Push(IDOK);
    w->SendMessage(WM_COMMAND, 50052);
    EXPECT_STREQ("请先选择一条记录", boxes.Boxes().back().text.GetString());
    w->m_grid.SetCurrentRow(0);
    w->SendMessage(WM_COMMAND, 50052);
    ASSERT_NE(nullptr, g_pProjectDetailBranchResultDlg);
    EXPECT_EQ(w->m_strSubject, g_pProjectDetailBranchResultDlg->m_strSubject);
    EXPECT_EQ(CString("行政部"), g_pProjectDetailBranchResultDlg->m_strDept);
    EXPECT_FALSE(g_pProjectDetailBranchResultDlg->Rows().empty());
    EXPECT_TRUE(g_pProjectDetailBranchResultDlg->IsCommandEnabled(50053));
}

DBTEST_ENGINES(ProjectLedgerTest);


// The fault cases on a larger fixture: a department-and-project key with
// two openings (on two sub-accounts) and several lines of one date and
// voucher, posted and unposted, which an ordering answering "greater" for a
// line and "less" for an opening on equal keys leaves in no order; and an
// account with 500 end accounts below it, whose id list outgrew the fixed
// buffer the condition was built in.
class ProjectFaultTest : public ProjectLedgerTest
{
protected:
    void Fill() override
    {
        ProjectLedgerTest::Fill();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_set.AddAccount("500105", "设备费", "成本", true));
        Exec("UPDATE Code SET sAssBook = 'CD' WHERE sCode = '500105'");
        Exec("INSERT INTO ProjCodes (lId, sItemId, lCodeId) SELECT 20, '01', lId FROM Code WHERE sCode = '500105'");
        basetest::CAuxKey key;
        key.sItemId = "01";
        key.sItem = "001";
        key.sDept = "01";
        ASSERT_TRUE(m_set.AddOpeningBalance("500105", "70", 0, "", key));
        // 5101 with ten direct sub-subjects of fifty end accounts each, it and
        // every end account linked to the class.
        ASSERT_TRUE(m_set.AddAccount("5101", "工程施工", "成本", true));
        for (int p = 1; p <= 10; ++p) {
            char parent[16];
            std::snprintf(parent, sizeof parent, "5101%02d", p);
            ASSERT_TRUE(m_set.AddAccount(parent, "施工分部", "成本", true));
            for (int k = 1; k <= 50; ++k) {
                char leaf[24];
                std::snprintf(leaf, sizeof leaf, "5101%02d%02d", p, k);
                ASSERT_TRUE(m_set.AddAccount(leaf, "施工明细", "成本", true));
            }
        }
        Exec("UPDATE Code SET sAssBook = 'D' WHERE sCode LIKE '5101%'");
        Exec("INSERT INTO ProjCodes (lId, sItemId, lCodeId) SELECT 1000 + lId, '01', lId FROM Code WHERE sCode = '5101' "
             "OR sCode LIKE '5101____'");
    }
    void SetUpSet() override
    {
        ProjectLedgerTest::SetUpSet();
        if (HasFatalFailure())
            return;
        for (const char* state : {"posted", "posted", ""})
            Voucher(std::string("2003-03-10 记 500101 借 5 部门=01 项目=01:001 / 500105 借 6 部门=01 项目=01:001 / "
                                "500101 贷 2 部门=01 项目=01:001 / 1001 贷 9 ") +
                    state);
        Voucher("2003-02-01 记 51010101 借 11 项目=01:001 / 51010550 借 12 项目=01:002 / 51011050 借 13 项目=01:001 / "
                "1001 贷 36 posted");
        Voucher("2003-04-01 记 51010550 贷 4 项目=01:001 / 51011049 借 4 项目=01:002 posted");
        Voucher("2003-05-01 记 51010101 借 3 项目=01:001 / 1001 贷 3");
    }
};

// 部门项目明细帐 over the equal keys, in both arrangements, and 项目科目总帐
// and 多栏明细帐 over the account with 500 end accounts: every row against
// SQL over the voucher lines and the opening voucher's lines, to the cent.
TEST_P(ProjectFaultTest, EqualKeysKeepOneOrderAndFiveHundredEndAccountsAllCount)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const std::string deptItems = Linked("5001") + " AND a.sAssBook LIKE '%C%'";
    const std::string objects = "s.sItemId = '01' AND s.lItemId > 0 AND s.lDeptId > 0";
    const CShape byDept{{"s.lDeptId", "s.lItemId"}, {"s.lDeptId", "s.lItemId"}, {"部门小结", "项目小结"}, "期初", false, "合计", false, false, false};
    const CShape byItem{{"s.lItemId", "s.lDeptId"}, {"s.lItemId", "s.lDeptId"}, {"项目小结", "部门小结"}, "期初", false, "合计", false, false, false};
    for (int grouping : {0, 1}) {
        SCOPED_TRACE(grouping ? "by project" : "by department");
        t::SetDialogScript(560, [&](CWnd* d) {
            Choose(d, {"5001", "", "", 1, 12, true});
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        ASSERT_EQ(IDOK, RunAssistantWindow(W::ProjectDetailBranch));
        t::ClearDialogScripts();
        auto* w = dynamic_cast<CAuxDetailWindow*>(g_pProjectDetailBranchResultDlg);
        ASSERT_NE(nullptr, w);
        if (grouping)
            t::SelectItem(::GetDlgItem(w->m_hWnd, CAuxDetailWindow::IDC_GROUPING), grouping);
        const std::vector<CWant> want = Expected(grouping ? byItem : byDept, deptItems + " AND " + objects, 1, 12, true);
        Expect(w->Rows(), want);
        // The key of the two openings: one opening row of 370 before its lines.
        const auto opening = std::find_if(w->Rows().begin(), w->Rows().end(), [](const auto& r) {
            return r.kind == EAuxDetailRow::Opening && std::llround(r.balance.mMoney.int64 / 10000.0) == 370;
        });
        EXPECT_NE(w->Rows().end(), opening);
        w->SendMessage(WM_COMMAND, 50010);
        mx::ui::PumpMessages();
    }
    // 项目科目总帐 of 5101: every project over the 500 end accounts.
    t::SetDialogScript(804, [&](CWnd* d) {
        Choose(d, {"5101", "", "", 1, 12, true});
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, RunAssistantWindow(W::ProjectRemainSubject));
    t::ClearDialogScripts();
    ASSERT_NE(nullptr, g_pProjectRemainSubjectResultDlg);
    const std::map<long, CSums> sums = Balances("s.lItemId", Linked("5101") + " AND s.sItemId = '01' AND s.lItemId > 0", 1, 12, true);
    ASSERT_EQ(2u, sums.size());
    EXPECT_EQ(270000, sums.at(1).debit.m) << "11 + 13 + 3 on three end accounts";
    ExpectBalances(g_pProjectRemainSubjectResultDlg->m_rows, sums);
    // 多栏明细帐 of one project below 5101: a column per direct sub-subject.
    t::SetDialogScript(561, [&](CWnd* d) {
        Choose(d, {"5101", "一号工程", "", 1, 12, true});
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, RunAssistantWindow(W::ProjectDetailMulti));
    t::ClearDialogScripts();
    auto* multi = dynamic_cast<CAuxDetailWindow*>(g_pProjectDetailMultiResultDlg);
    ASSERT_NE(nullptr, multi);
    const CShape oneItem{{"s.lItemId"}, {"s.lItemId"}, {nullptr}, "项目期初", true, nullptr, false, false, false};
    const std::vector<CWant> want = Expected(oneItem, Linked("5101") + " AND s.sItemId = '01' AND s.lItemId = 1", 1, 12, true);
    ASSERT_EQ(4u, std::count_if(want.begin(), want.end(), [](const CWant& w) { return w.kind == EAuxDetailRow::Line; }));
    Expect(multi->Rows(), want);
    EXPECT_TRUE(t::RenderToPng(multi->m_hWnd, (t::OutputFolder() + "/Project904-500.png").c_str()));
}

DBTEST_ENGINES(ProjectFaultTest);

namespace {

using mx::assistant::BlockGroupColumn;
using mx::assistant::BlockGroupWidth;
using mx::assistant::CBlock;
using mx::assistant::CBlockGroup;
using mx::assistant::CBlockValue;
using mx::assistant::CPlanMProjectPage1;

// One condition row as typed: the field's entry (1-based), the operator's
// text (null: the one offered), the value, joined by 或 instead of 且.
struct CStatRow
{
    int field;
    const char* op;
    const char* value;
    bool orJoin = false;
};
struct CStatCase
{
    const char* name;
    std::vector<CStatRow> rows;
    std::vector<const char*> subjects;  // account codes
    int first, last;
    std::vector<long> items;  // what the condition selects
};

// The statistics' oracle from plain SQL: per item, department and account
// the posted lines' sums before and within the months by side ([0] credit,
// [1] debit); and the item and department pairs with any line.
struct CStatSums
{
    CFig before[2], within[2];
};
struct CStatOracle
{
    std::map<std::tuple<long, long, long>, CStatSums> sums;
    std::map<long, std::vector<long>> groups;  // item → its departments, ascending
    std::map<long, bool> debitSide;            // account → its side
};

CStatOracle StatOracle(localsql::CSQLDB& year, const std::vector<long>& accounts, int first, int last)
{
    CStatOracle o;
    std::string ids;
    for (long a : accounts)
        ids += (ids.empty() ? "" : ",") + std::to_string(a);
    const std::string sql = "SELECT s.lItemId, s.lDeptId, s.lCodeId, h.byPeroid, s.bDirect, s.mMoney, s.mForeign, "
                            "s.dAmount, c.bDirect FROM RegSub s JOIN RegMain h ON h.lTieId = s.lTieId JOIN Code c ON "
                            "c.lId = s.lCodeId WHERE h.byFlag = 0 AND s.sItemId = '01' AND s.lCodeId IN (" +
                            ids + ")";
    char** cells = nullptr;
    int nc = 0, nr = 0;
    EXPECT_EQ(0, year.GetData(sql.c_str(), cells, nc, nr)) << sql;
    for (int r = 0; r < nr; ++r) {
        char** row = cells + static_cast<std::size_t>(r) * static_cast<std::size_t>(nc);
        const long item = std::stol(row[0]), dept = std::stol(row[1]), code = std::stol(row[2]);
        const int period = std::stoi(row[3]);
        const int side = std::string(row[4]) != "0" ? 1 : 0;
        o.debitSide[code] = std::string(row[8]) != "0";
        std::vector<long>& d = o.groups[item];
        if (std::find(d.begin(), d.end(), dept) == d.end())
            d.push_back(dept), std::sort(d.begin(), d.end());
        if (period > last)
            continue;
        CFig a;
        basetest::ParseMoney(row[5], a.m);
        basetest::ParseMoney(row[6] ? row[6] : "0", a.f);
        a.q = std::llround(std::stod(row[7] ? row[7] : "0") * 10000);
        CStatSums& s = o.sums[{item, dept, code}];
        CFig& to = period < first ? s.before[side] : s.within[side];
        to = to + a;
    }
    year.ReleaseBuffer(cells, nc, nr);
    return o;
}

CFig Of(const CBlockValue& v)
{
    if (v.kind != CBlockValue::Amount)
        return {};
    return {v.a.mMoney.int64, v.a.mFgn.int64, std::llround(v.a.dAmt * 10000)};
}

// The first cell of a query.
std::string OneCell(localsql::CSQLDB& year, const std::string& sql)
{
    char** cells = nullptr;
    int nc = 0, nr = 0;
    std::string v;
    EXPECT_EQ(0, year.GetData(sql.c_str(), cells, nc, nr)) << sql;
    if (nr > 0 && nc > 0 && cells[0])
        v = cells[0];
    year.ReleaseBuffer(cells, nc, nr);
    return v;
}

HWND ActivePage(CWnd* sheet) { return static_cast<CPropertySheet*>(sheet)->GetActivePage()->m_hWnd; }
int ActiveIndex(CWnd* sheet) { return static_cast<CPropertySheet*>(sheet)->GetActiveIndex(); }

bool SelectByText(HWND combo, const char* text)
{
    const LRESULT at = ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    if (at < 0)
        return false;
    t::SelectItem(combo, static_cast<int>(at));
    return true;
}

// Page 1's condition rows typed in.
void TypeRows(HWND page, const std::vector<CStatRow>& rows)
{
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int row = static_cast<int>(k);
        if (k > 0)
            t::SelectItem(::GetDlgItem(page, static_cast<int>(CPlanMProjectPage1::RowId(row, 0))), rows[k].orJoin ? 0 : 1);
        HWND field = ::GetDlgItem(page, static_cast<int>(CPlanMProjectPage1::RowId(row, 1)));
        ASSERT_TRUE(::IsWindowEnabled(field)) << k;
        t::SelectItem(field, rows[k].field);
        if (rows[k].op) {
            EXPECT_TRUE(SelectByText(::GetDlgItem(page, static_cast<int>(CPlanMProjectPage1::RowId(row, 2))), rows[k].op));
        }
        HWND value = ::GetDlgItem(page, static_cast<int>(CPlanMProjectPage1::RowId(row, 3)));
        if (!SelectByText(value, rows[k].value))
            t::TypeText(value, rows[k].value);
    }
}

// Page 2: the accounts chosen one by one.
void ChooseSubjects(HWND page, const std::vector<const char*>& codes)
{
    HWND list = ::GetDlgItem(page, 10000);
    for (const char* code : codes) {
        const int n = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
        bool found = false;
        for (int i = 0; i < n && !found; ++i) {
            char buf[256] = {};
            ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            CString c;
            CGetData::GetCode_Separator(buf, c);
            if (std::string(c.GetString()) == code) {
                ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
                t::Click(::GetDlgItem(page, 2013));
                found = true;
            }
        }
        EXPECT_TRUE(found) << code;
    }
}

}  // namespace

class ProjectStatisticsTest : public ProjectLedgerTest
{
protected:
    std::string One(const std::string& sql) { return OneCell(m_set.Year(), sql); }
    std::vector<long> AccountIds(const std::vector<const char*>& codes)
    {
        std::vector<long> ids;
        for (const char* c : codes)
            ids.push_back(std::stol(One(std::string("SELECT lId FROM Code WHERE sCode = '") + c + "'")));
        return ids;
    }
    // The wizard driven through its pages: rows, accounts, months, Finish.
    // The step pictures of the active page: its step current, those before
    // done, those after to come, each a picture of its own.
    static void ExpectSteps(CWnd* d)
    {
        const int at = ActiveIndex(d);
        std::set<HBITMAP> seen;
        for (int k = 0; k < mx::assistant::kWizardSteps; ++k) {
            const HBITMAP shown = reinterpret_cast<HBITMAP>(
                ::SendMessage(::GetDlgItem(ActivePage(d), 3110 + k), STM_GETIMAGE, IMAGE_BITMAP, 0));
            EXPECT_NE(nullptr, shown) << k;
            EXPECT_EQ(mx::assistant::WizardStepBitmap(k, at, 21), shown) << k;
            BITMAP bm{};
            EXPECT_NE(0, ::GetObject(shown, sizeof bm, &bm));
            EXPECT_EQ(21, bm.bmWidth) << "the statistics wizard's pictures are 21 pixels square";
            seen.insert(shown);
        }
        EXPECT_EQ(4u, seen.size());
    }
    static void Drive(CWnd* d, const CStatCase& c)
    {
        EXPECT_EQ(0, ActiveIndex(d));
        ExpectSteps(d);
        TypeRows(ActivePage(d), c.rows);
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        ASSERT_EQ(1, ActiveIndex(d));
        ChooseSubjects(ActivePage(d), c.subjects);
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        ASSERT_EQ(2, ActiveIndex(d));
        ExpectSteps(d);
        SelectMonth(::GetDlgItem(ActivePage(d), 2201), c.first);
        SelectMonth(::GetDlgItem(ActivePage(d), 2202), c.last);
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        ASSERT_EQ(3, ActiveIndex(d));
        ExpectSteps(d);
        if (const char* out = std::getenv("MX_TEST_OUT")) {
            EXPECT_TRUE(t::RenderToPng(d->m_hWnd, (std::string(out) + "/StatisticsWizardSteps.png").c_str()));
        }
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZFINISH));
    }
    CProjectStatisticsResultDlg* Open()
    {
        auto* w = new CProjectStatisticsResultDlg(nullptr);
        if (!w->OnCommandQuery()) {
            delete w;
            return nullptr;
        }
        EXPECT_TRUE(w->CreateTheDialog(CProjectStatisticsResultDlg::IDD, g_pDlgWnd));
        w->RefreshDisplay();
        mx::ui::PumpMessages();
        return w;
    }
    // The window's table against the oracle, to the cent: a block per chosen
    // item and department with lines, in item and department order, each
    // account's four figures on its side, the 合计 pair, the total block the
    // sum of the blocks; and the grid shows the table's money.
    void ExpectTable(CProjectStatisticsResultDlg& w, const CStatCase& c)
    {
        const std::vector<long> accounts = AccountIds(c.subjects);
        const CStatOracle o = StatOracle(m_set.Year(), accounts, c.first, c.last);
        const auto& table = w.Statistics().table;
        const int view = w.m_nView;
        std::vector<std::pair<long, long>> want;
        for (long item : c.items)
            if (const auto g = o.groups.find(item); g != o.groups.end())
                for (long dept : g->second)
                    want.push_back({item, dept});
        ASSERT_EQ(want.size() + 1, table.blocks.size());
        ASSERT_EQ(accounts.size() + 1, table.groups.size());
        // The department column shows exactly when a chosen item's line names a department.
        EXPECT_EQ(std::any_of(want.begin(), want.end(), [](const auto& g) { return g.second > 0; }),
                  w.Statistics().bDept);
        EXPECT_EQ(w.Statistics().bDept ? 2 : 1, w.m_grid.GetFixedColCount());
        std::vector<std::array<CFig, 4>> total(accounts.size() + 1);
        for (std::size_t b = 0; b <= want.size(); ++b) {
            const CBlock& block = table.blocks[b];
            const bool isTotal = b == want.size();
            SCOPED_TRACE(isTotal ? std::string("total") : "item " + std::to_string(want[b].first) + " dept " + std::to_string(want[b].second));
            if (isTotal) {
                EXPECT_STREQ("合计", block.strKey0.GetString());
            } else {
                EXPECT_EQ(One("SELECT Field1 FROM ProjItems01 WHERE lId = " + std::to_string(want[b].first)),
                          std::string(block.strKey0.GetString()));
                if (w.Statistics().bDept && want[b].second > 0) {
                    EXPECT_EQ(One("SELECT sDeptName FROM Dept WHERE lId = " + std::to_string(want[b].second)),
                              std::string(block.strKey1.GetString()));
                }
            }
            std::array<CFig, 4> net{};
            for (std::size_t j = 0; j < accounts.size(); ++j) {
                std::array<CFig, 4> f{};
                if (isTotal) {
                    f = total[j + 1];
                } else if (const auto it = o.sums.find({want[b].first, want[b].second, accounts[j]}); it != o.sums.end()) {
                    const CStatSums& s = it->second;
                    const int own = o.debitSide.at(accounts[j]) ? 1 : 0;
                    f[0] = s.before[own] - s.before[1 - own];
                    f[1] = s.within[1];
                    f[2] = s.within[0];
                    f[3] = f[0] + s.within[own] - s.within[1 - own];
                    for (int k = 0; k < 4; ++k)
                        total[j + 1][static_cast<std::size_t>(k)] = total[j + 1][static_cast<std::size_t>(k)] + f[static_cast<std::size_t>(k)];
                    net[0] = net[0] + s.before[1] - s.before[0];
                    net[1] = net[1] + s.within[1];
                    net[2] = net[2] + s.within[0];
                    net[3] = net[3] + s.before[1] - s.before[0] + s.within[1] - s.within[0];
                }
                for (std::size_t r = 0; r < block.rowLabels.size(); ++r) {
                    const CFig got = Of(block.cells[r][j + 1]), exp = f[static_cast<std::size_t>(block.rowLabels[r])];
                    EXPECT_EQ(exp.m, got.m) << "account " << c.subjects[j] << " row " << block.rowLabels[r];
                    EXPECT_EQ(exp.f, got.f) << "account " << c.subjects[j] << " row " << block.rowLabels[r];
                    EXPECT_EQ(exp.q, got.q) << "account " << c.subjects[j] << " row " << block.rowLabels[r];
                }
            }
            if (isTotal)
                net = total[0];
            else
                for (int k = 0; k < 4; ++k)
                    total[0][static_cast<std::size_t>(k)] = total[0][static_cast<std::size_t>(k)] + net[static_cast<std::size_t>(k)];
            for (std::size_t r = 0; r < block.rowLabels.size(); ++r) {
                const int label = block.rowLabels[r];
                const CBlockValue& v = block.cells[r][0];
                const int64_t m = net[static_cast<std::size_t>(label)].m;
                if (label == 0 || label == 3) {
                    EXPECT_EQ(m < 0 ? -m : m, v.a.mMoney.int64) << "合计 row " << label;
                    EXPECT_STREQ(m > 0 ? "借" : m < 0 ? "贷"
                                                      : "平",
                                 v.strDirection.GetString())
                        << "合计 row " << label;
                } else {
                    EXPECT_EQ(m, v.a.mMoney.int64) << "合计 row " << label;
                }
            }
            EXPECT_EQ(view < 0 ? 4u : 1u, block.rowLabels.size());
        }
        // The grid: each block's rows, labels and money as the table holds them.
        LONG row = 0;
        for (const CBlock& block : table.blocks)
            for (std::size_t r = 0; r < block.rowLabels.size(); ++r, ++row)
                for (std::size_t g = 0; g < table.groups.size(); ++g) {
                    const LONG col = BlockGroupColumn(w.Layout(), table, g) + BlockGroupWidth(table.groups[g].kind) - 1;
                    const int64_t m = block.cells[r][g].a.mMoney.int64;
                    if (m != 0)
                        EXPECT_NEAR(static_cast<double>(m) / 10000.0, w.m_grid.GetCellNumber(row, col), 1e-9) << row << "," << col;
                    else
                        EXPECT_STREQ("", w.m_grid.GetCellText(row, col).GetString()) << row << "," << col;
                }
        EXPECT_EQ(row, w.m_grid.GetRowCount());
    }
};

// 项目统计表 through its wizard: condition rows joined by 且 and 或 on each
// field type, the logical field, an empty condition (every item of the
// class), a text value with a quote that selects only what it names; per
// item and department each account's 期初 (the opening voucher's lines
// included), 借方, 贷方 and 期末 on its side, the 合计 pair and the total
// against plain SQL over the posted lines, to the cent, in every format and
// after each filter view; a credit-side account's 期初 and 期末.
TEST_P(ProjectStatisticsTest, TheTableMatchesThePostedLinesForEveryCondition)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const std::vector<const char*> all = {"500101", "500102", "500103", "600101"};
    // Fields: 1 编码, 2 核算名称, 3 预算, 4 工期, 5 开工日期, 6 已结算, 7 合同额, 8 负责人.
    const CStatCase cases[] = {
        {"an empty condition: every item with lines", {}, all, 1, 12, {1, 2, 3, 4, 5}},
        {"integer 且 text with a quote, from March", {{4, ">=", "20"}, {8, "<>", "O'Neil"}}, all, 3, 5, {3, 4, 5}},
        {"the logical field 或 money", {{6, nullptr, "已结算"}, {7, ">", "7000", true}}, all, 1, 12, {1, 2, 4, 5}},
        {"a date after, on the quantity and currency accounts", {{5, ">", "2003-02-01"}}, {"500102", "500103"}, 2, 12, {2, 3, 4, 5}},
        {"a text with a quote names one item", {{8, "=", "O'Neil"}}, all, 1, 12, {2}},
        {"a date equal", {{5, "=", "2003-03-01"}}, all, 1, 12, {2}},
        {"a name with a quote and pattern signs", {{2, "=", kQuotedItem}}, {"500101"}, 1, 12, {4}},
        {"the credit-side account from March", {{6, nullptr, "未结算"}}, {"600101"}, 3, 12, {2, 3, 5}},
        {"a real number 或 integer", {{3, "<", "1500"}, {4, "=", "30", true}}, all, 1, 1, {1, 3}},
    };
    for (const CStatCase& c : cases) {
        SCOPED_TRACE(c.name);
        t::SetDialogScript("CProjsumConditionSheet", [&](CWnd* d) { Drive(d, c); });
        CProjectStatisticsResultDlg* w = Open();
        t::ClearDialogScripts();
        ASSERT_NE(nullptr, w);
        ExpectTable(*w, c);
        for (int format = 1; format < 4; ++format) {
            t::SelectItem(::GetDlgItem(w->m_hWnd, CProjectStatisticsResultDlg::IDC_FORMAT), format);
            ExpectTable(*w, c);
        }
        for (int view : {1, 3, 0, 2, -1}) {
            t::SetDialogScript(CFilterConditionDlg::IDD, [&](CWnd* d) {
                if (view < 0)
                    t::Click(::GetDlgItem(d->m_hWnd, CFilterConditionDlg::IDC_CANCEL_FILTER));
                else
                    t::Click(::GetDlgItem(d->m_hWnd, static_cast<int>(CFilterConditionDlg::kRadios[view])));
                t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            });
            w->SendMessage(WM_COMMAND, 50058);
            t::ClearDialogScripts();
            EXPECT_EQ(view, w->m_nView);
            ExpectTable(*w, c);
        }
        const std::string png = t::OutputFolder() + "/ProjectStatistics-" + std::to_string(&c - cases) + ".png";
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, png.c_str()));
        w->DestroyWindow();
        mx::ui::PumpMessages();
    }
}

// The wizard's refusals and pages, driven through its controls: a value of
// a numeric field that is no number ("1 OR 1=1", stored in the directory on
// SQLite) is refused with its message and the page stays; the empty field
// entry ends the condition at its row; a class no account is linked to and
// no account chosen keep their pages; Back and Next; the end month never
// before the start; the name row stays ticked and an unticked field is not
// listed. The window from navigator command 10224: printed to a PDF with
// its title and months, previewed, written to a workbook openpyxl reads
// back with the table's figures; without right 18 the command opens nothing.
TEST_P(ProjectStatisticsTest, TheWizardRefusesAndTheWindowPrintsExportsAndChecksItsRight)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    if (GetParam() == localsql::EngineKind::Sqlite)
        Exec("UPDATE ProjItems01 SET Field3 = '1 OR 1=1' WHERE lId = 5");
    Exec("INSERT INTO ProjClass (lId, sItemId, sItemName, sFirstTitle) VALUES (2, '02', '设备', '编码')");
    Exec("CREATE TABLE ProjItems02 (lId INTEGER NOT NULL, Field0 VARCHAR(10), Field1 VARCHAR(20))");
    std::vector<std::string> messages;
    auto said = [&] {
        messages.push_back(boxes.Boxes().empty() ? "" : boxes.Boxes().back().text.GetString());
    };
    std::vector<int> firstEnd;
    t::SetDialogScript("CProjsumConditionSheet", [&](CWnd* d) {
        HWND page = ActivePage(d);
        // A class without accounts stays with its message.
        t::SelectItem(::GetDlgItem(page, CPlanMProjectPage1::IDC_CLASS), 1);
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        said();
        EXPECT_EQ(0, ActiveIndex(d));
        t::SelectItem(::GetDlgItem(page, CPlanMProjectPage1::IDC_CLASS), 0);
        // 工期 = "1 OR 1=1": refused, whatever the directory holds.
        TypeRows(page, {{4, "=", "1 OR 1=1"}, {2, "<>", "x"}, {8, "=", "y"}});
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        said();
        EXPECT_EQ(0, ActiveIndex(d));
        // The empty entry of row 2 ends the condition: rows 3 to 5 and row 2's
        // operator and value off, its join on.
        t::SelectItem(::GetDlgItem(page, CPlanMProjectPage1::RowId(1, 1)), 0);
        for (int part = 0; part < 4; ++part) {
            EXPECT_EQ(part == 0 || part == 1, ::IsWindowEnabled(::GetDlgItem(page, CPlanMProjectPage1::RowId(1, part))) != 0) << part;
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, CPlanMProjectPage1::RowId(2, part))) && part != 0) << part;
        }
        t::TypeText(::GetDlgItem(page, CPlanMProjectPage1::RowId(0, 3)), "20");
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        ASSERT_EQ(1, ActiveIndex(d));
        // No account chosen: its message; Back and Next again.
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        said();
        EXPECT_EQ(1, ActiveIndex(d));
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZBACK));
        EXPECT_EQ(0, ActiveIndex(d));
        // The class page is built anew when it shows.
        TypeRows(ActivePage(d), {{4, "=", "20"}});
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        ASSERT_EQ(1, ActiveIndex(d));
        t::Click(::GetDlgItem(ActivePage(d), 2011));  // >>: every account
        EXPECT_EQ(6, ::SendMessage(::GetDlgItem(ActivePage(d), 10001), LB_GETCOUNT, 0, 0));
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        ASSERT_EQ(2, ActiveIndex(d));
        HWND start = ::GetDlgItem(ActivePage(d), 2201), end = ::GetDlgItem(ActivePage(d), 2202);
        SelectMonth(start, 4);
        firstEnd.push_back(static_cast<int>(::SendMessage(end, CB_GETITEMDATA, 0, 0)));
        SelectMonth(end, 9);
        SelectMonth(start, 10);  // after the chosen end: the end follows
        firstEnd.push_back(static_cast<int>(::SendMessage(end, CB_GETITEMDATA, static_cast<WPARAM>(::SendMessage(end, CB_GETCURSEL, 0, 0)), 0)));
        SelectMonth(start, 1);
        SelectMonth(end, 12);
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        ASSERT_EQ(3, ActiveIndex(d));
        auto* p4 = static_cast<mx::assistant::CProjsumConditionPage4*>(static_cast<CPropertySheet*>(d)->GetActivePage());
        ASSERT_EQ(8, p4->m_grid.GetRowCount());
        auto* g = static_cast<CQuadrilleCtrl*>(mx::ui::GetControlWindow(p4->m_grid.m_hWnd));
        for (LONG row : {0L, 2L}) {  // 编码 (the class's name row here) stays; 预算 goes
            CRect rc;
            g->GetCellRect(row, 1, &rc);
            t::DoubleClick(g->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
            mx::ui::PumpMessages();
        }
        EXPECT_STREQ("√", p4->m_grid.GetCellText(0, 1).GetString());
        EXPECT_STREQ("", p4->m_grid.GetCellText(2, 1).GetString());
        EXPECT_TRUE(t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/ProjectStatisticsWizard.png").c_str()));
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZFINISH));
    });
    CProjectStatisticsResultDlg* w = Open();
    t::ClearDialogScripts();
    ASSERT_NE(nullptr, w);
    ASSERT_EQ(3u, messages.size());
    EXPECT_EQ("没有查到符合要求的科目!", messages[0]);
    EXPECT_EQ("工期的值必须是数字", messages[1]);
    EXPECT_EQ("请选择科目", messages[2]);
    EXPECT_EQ((std::vector<int>{4, 10}), firstEnd);
    EXPECT_EQ((std::vector<int>{0, 1, 3, 4, 5, 6, 7}), w->m_query.listed);
    const std::vector<CString>& keys = w->Statistics().keyTitles;
    EXPECT_EQ((std::vector<std::string>{"核算名称", "部门名称", "编码", "工期", "开工日期", "已结算", "合同额", "负责人"}),
              std::vector<std::string>(keys.begin(), keys.end()));
    // 工期 = 20: 二号工程 alone.
    ASSERT_EQ(1u, w->m_query.rows.size());
    EXPECT_EQ(4, w->m_query.rows[0].nField);
    EXPECT_STREQ("20", w->m_query.rows[0].strValue.GetString());
    ExpectTable(*w, {"工期 = 20", {}, {"5001", "500101", "500102", "500103", "6001", "600101"}, 1, 12, {2}});

    // Print to the virtual printer's PDF, preview, and the workbook.
    const std::string folder = t::OutputFolder() + "/statisticsprint";
    std::filesystem::remove_all(mx::ToUtf8(folder));
    std::filesystem::create_directories(mx::ToUtf8(folder));
    ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(folder).c_str(), 1);
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    w->SendMessage(WM_COMMAND, 50000);
    t::SetCommonDialogAnswer(nullptr);
    ::unsetenv("MX_PRINT_FOLDER");
    std::string pdf;
    for (const auto& e : std::filesystem::directory_iterator(mx::ToUtf8(folder)))
        if (e.path().extension() == ".pdf")
            pdf = e.path().string();
    ASSERT_FALSE(pdf.empty());
    const std::string text = Output("pdftotext -layout '" + pdf + "' -");
    for (const char* want : {"项目统计表", "月份: 2003.01 - 2003.12", "二号工程", "期末"})
        EXPECT_NE(std::string::npos, text.find(mx::ToUtf8(want))) << want << "\n"
                                                                  << text;
    int previews = 0;
    t::SetDialogScript(237, [&](CWnd* p) {
        ++previews;
        EXPECT_TRUE(t::RenderToPng(p->m_hWnd, (t::OutputFolder() + "/ProjectStatisticsPreview.png").c_str()));
        static_cast<CDialog*>(p)->EndDialog(IDCANCEL);
    });
    w->SendMessage(WM_COMMAND, 50001);
    t::ClearDialogScripts();
    EXPECT_EQ(1, previews);
    const std::string book = t::OutputFolder() + "/ProjectStatistics.xlsx";
    std::filesystem::remove(mx::ToUtf8(book));
    t::SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
        auto* f = dynamic_cast<CFileDialog*>(d);
        if (!f)
            return IDCANCEL;
        f->m_chosen = {CString(book.c_str())};
        f->m_ofn.nFilterIndex = 1;
        return IDOK;
    });
    w->SendMessage(WM_COMMAND, 50020);
    t::SetCommonDialogAnswer(nullptr);
    ASSERT_TRUE(std::filesystem::exists(mx::ToUtf8(book)));
    const std::string cells = Output("/usr/bin/python3 -c \"import sys, openpyxl\nws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\nfor row in ws.iter_rows(values_only=True): print('|'.join('' if v is None else str(v) for v in row))\" '" + book + "' 2>&1");
    EXPECT_NE(std::string::npos, cells.find(mx::ToUtf8("二号工程"))) << cells;
    // The 合计 of 二号工程's 期初: 130 on 500103 less 500 on 600101, 贷 370.
    EXPECT_NE(std::string::npos, cells.find(mx::ToUtf8("期初|贷|370"))) << cells;
    // F1 opens its help page.
    ::WinHelp(nullptr, nullptr, HELP_QUIT, 0);
    HELPINFO info{};
    info.cbSize = sizeof info;
    w->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ("assistant.html#project-statistics", t::HelpPage());
    ::WinHelp(nullptr, nullptr, HELP_QUIT, 0);
    w->DestroyWindow();
    mx::ui::PumpMessages();

    // The navigator: the wizard and the window from 10224; nothing without right 18.
    HMODULE lib = ::LoadLibrary("MxAssistant.dll");
    auto entry = reinterpret_cast<INT_PTR (*)()>(::GetProcAddress(lib, "MxRunAssistantNavigator"));
    ASSERT_NE(nullptr, entry);
    const CStatCase empty{"every item", {}, {"600101"}, 1, 12, {1, 2, 3, 4, 5}};
    bool shown = false, asked = false;
    t::SetDialogScript(1170, [&](CWnd* nav) {
        t::SetDialogScript("CProjsumConditionSheet", [&](CWnd* d) { Drive(d, empty); });
        nav->SendMessage(WM_COMMAND, MAKEWPARAM(10224, 9), 0);
        mx::ui::PumpMessages();
        CWnd* found = CWnd::FromHandle(::FindWindow(nullptr, "项目统计表"));
        auto* opened = dynamic_cast<CProjectStatisticsResultDlg*>(found);
        ASSERT_NE(nullptr, opened);
        shown = ::IsWindowVisible(opened->m_hWnd) != 0;
        ExpectTable(*opened, empty);
        opened->DestroyWindow();
        mx::ui::PumpMessages();
        SetRight(ERight::ProjectStatistics, false);
        t::SetDialogScript("CProjsumConditionSheet", [&](CWnd* d) {
            asked = true;
            t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        boxes.Push(IDOK);
        nav->SendMessage(WM_COMMAND, MAKEWPARAM(10224, 9), 0);
        EXPECT_NE(std::string::npos, std::string(boxes.Boxes().back().text.GetString()).find("权限"));
        SetRight(ERight::ProjectStatistics, true);
        nav->SendMessage(WM_COMMAND, MAKEWPARAM(10239, 9), 0);
    });
    EXPECT_EQ(IDOK, entry());
    t::ClearDialogScripts();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(asked);
}

DBTEST_ENGINES(ProjectStatisticsTest);
