// Guards the auxiliary opening lists and their record dialog against an
// account of another combination offered, columns in the wrong place, checks
// run in the wrong order or letting bad names through, number boxes taking
// what they must refuse, a wrong opening month, a find that lands on the
// wrong row, buttons offered that the state forbids, texts overrunning
// their columns, and a grid or its line ids out of step with the stored
// lines after an add, modify, delete or refused write.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AssBeginListDlg.h"
#include "AssBeginRecDlg.h"
#include "BaseCommands.h"
#include "GetData.h"
#include "../../MxSetting/tests/ChartTestSupport.h"
#include "CommonDialogs.h"
#include "Controls.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
namespace op = mx::opening;
using charttest::CChartDbTest;
using op::EAssKind;

// A bar goes in front of an entry once s holds text, so {"a","b"} gives "a|b" and an empty list
// gives "". An empty first entry leaves no trace: {"","x"} gives "x", not "|x". That is why rows
// with an empty date are expected below to begin with their number.
std::string Joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& x : v)
        s += (s.empty() ? "" : "|") + x;
    return s;
}

// Joins the recorded box texts in the order they were shown, so one comparison checks the wording,
// the number and the order of the messages. With no box shown the result is "".
std::string Texts(const mx::CMessageBoxResponder& r)
{
    std::vector<std::string> v;
    for (const auto& b : r.Boxes())
        v.push_back(b.text.GetString());
    return Joined(v);
}

// ---- the kind table, without a database ----

// The entry window names an account's kind by the first book its letters
// hold, and that name leads back to the kind's list window.
TEST(AssKindTable, AuxNameOfTheLettersLeadsToTheirKind)
{
    struct Case
    {
        const char* letters;
        const char* auxName;  // nullptr: no auxiliary kind
        EAssKind kind;
    };
    // The order of the letters does not matter and R adds nothing. A decides before C ("AC" is
    // 个人往来), and B with D decides before C ("BCD" is 项目往来, not 部门往来).
    const Case cases[] = {
        {"C", "部门核算", EAssKind::Dept},
        {"DRC", "部门项目", EAssKind::DeptProj},
        {"D", "项目核算", EAssKind::Proj},
        {"A", "个人往来", EAssKind::Person},
        {"AC", "个人往来", EAssKind::Person},
        {"CB", "部门往来", EAssKind::UnitDept},
        {"BCD", "项目往来", EAssKind::UnitProj},
        {"B", "单位往来", EAssKind::Unit},
        {"RE", nullptr, EAssKind::UnitProj},
        {"", nullptr, EAssKind::UnitProj},
        {"丄", nullptr, EAssKind::UnitProj},  // "A" only as a trail byte
    };
    for (const Case& c : cases) {
        const char* name = op::AssAuxName(c.letters);
        // Rows that expect no name leave the loop here, so the kind written in them is a filler
        // that is not compared.
        if (!c.auxName) {
            EXPECT_EQ(name, nullptr) << c.letters;
            continue;
        }
        ASSERT_NE(name, nullptr) << c.letters;
        EXPECT_STREQ(name, c.auxName) << c.letters;
        EXPECT_EQ(op::AssKindByAuxName(name).kind, c.kind) << c.letters;
    }
    // An unknown name and a null pointer both give UnitProj. A caller cannot tell from the
    // returned kind whether the name was a known one.
    EXPECT_EQ(op::AssKindByAuxName("其它").kind, EAssKind::UnitProj);
    EXPECT_EQ(op::AssKindByAuxName(nullptr).kind, EAssKind::UnitProj);
}

// The offer is stricter than the naming in the test above. "AC" is named 个人往来 and "BCD" 项目往来, yet
// the Person and UnitProj kinds refuse these very letters: A, B, C and D must match the kind's
// combination exactly, in either order, while an R is ignored.
TEST(AssKindTable, LettersColumnsAndChecksPerKind)
{
    struct Case
    {
        EAssKind kind;
        std::vector<const char*> offered, refused;
        // The expected titles for amount kinds 1 and 4, joined with bars. Kind 4 appends 外币 and 数量
        // in the kinds without a unit, but in the unit kinds it inserts 数量 and 外币 before 业务员. The
        // salesman and bill columns therefore move, for UnitDept from 7 and 8 to 9 and 10.
        const char *kind1, *kind4;
    };
    // The titles are compared byte for byte, including the blank in front of 单位 and the two
    // wordings 凭证号数 and 凭证号.
    const Case cases[] = {
        {EAssKind::Dept, {"C", "CR"}, {"CD", "AC", "BC", "D", ""}, "日期|凭证号数|部门|摘要|方向|金额", "日期|凭证号数|部门|摘要|方向|金额|外币|数量"},
        {EAssKind::DeptProj, {"CD", "DC", "RDC"}, {"C", "D", "ACD", "BCD"}, "日期|凭证号数|部门|产品名称|摘要|方向|金额", "日期|凭证号数|部门|产品名称|摘要|方向|金额|外币|数量"},
        {EAssKind::Proj, {"D"}, {"CD", "BD", "AD"}, "日期|凭证号数|产品名称|摘要|方向|金额", "日期|凭证号数|产品名称|摘要|方向|金额|外币|数量"},
        {EAssKind::Person, {"A", "RA"}, {"AB", "AC", "AD"}, "日期|凭证号数|部门|个人|摘要|方向|金额", "日期|凭证号数|部门|个人|摘要|方向|金额|外币|数量"},
        {EAssKind::UnitDept, {"BC", "CB"}, {"B", "C", "ABC", "BCD"}, "日期|凭证号|部门| 单位|摘要|方向|金额|业务员|业务号", "日期|凭证号|部门| 单位|摘要|方向|金额|数量|外币|业务员|业务号"},
        {EAssKind::UnitProj, {"BD", "DB"}, {"B", "D", "BCD", "ABD"}, "日期|凭证号|工程名称| 单位|摘要|方向|金额|业务员|业务号", "日期|凭证号|工程名称| 单位|摘要|方向|金额|数量|外币|业务员|业务号"},
        {EAssKind::Unit, {"B", "BR"}, {"AB", "BC", "BD"}, "日期|凭证号| 单位|摘要|方向|金额|业务员|业务号", "日期|凭证号| 单位|摘要|方向|金额|数量|外币|业务员|业务号"},
    };
    for (const Case& c : cases) {
        const op::CAssKindRow& row = op::AssKind(c.kind);
        SCOPED_TRACE(row.szListClass);
        for (const char* s : c.offered)
            EXPECT_TRUE(op::AssOffers(row, s)) << s;
        for (const char* s : c.refused)
            EXPECT_FALSE(op::AssOffers(row, s)) << s;
        auto titles = [&](int amountKind) {
            std::vector<std::string> v;
            for (const op::CAssHeadCol& h : op::AssGridColumns(row, amountKind))
                v.push_back(h.title);
            return Joined(v);
        };
        EXPECT_EQ(titles(1), c.kind1);
        EXPECT_EQ(titles(4), c.kind4);
    }
}

TEST(AssNumberFilter, CleanedTextAndResult)
{
    struct Case
    {
        const char* text;
        BOOL decimals;
        int result;
        const char* cleaned;
    };
    // Leading zeros go even before a point, so "0.5" becomes ".5", while "100" keeps its zeros.
    // Text of nothing but zeros has a result of its own and comes back empty. At a bad character
    // or a second point the part before it is kept: "12a" leaves "12", "1.2.3" leaves "1.2".
    // Without decimals the point itself is a bad character, so "1.5" leaves "1".
    const Case cases[] = {
        {"", TRUE, op::kNumberEmpty, ""},
        {"0012.5", TRUE, op::kNumberOk, "12.5"},
        {"0.5", TRUE, op::kNumberOk, ".5"},
        {"000", TRUE, op::kNumberZeros, ""},
        {"0", TRUE, op::kNumberZeros, ""},
        {"1.2.3", TRUE, op::kNumberSecondPoint, "1.2"},
        {"12a", TRUE, op::kNumberBadChar, "12"},
        {"-5", TRUE, op::kNumberBadChar, ""},
        {"1.5", FALSE, op::kNumberBadChar, "1"},
        {"00123", FALSE, op::kNumberOk, "123"},
        {"100", FALSE, op::kNumberOk, "100"},
        {"甲", TRUE, op::kNumberBadChar, ""},
    };
    for (const Case& c : cases) {
        CString cleaned;
        EXPECT_EQ(op::FilterNumber(c.text, 64, c.decimals, cleaned), c.result) << c.text;
        EXPECT_STREQ(cleaned.GetString(), c.cleaned) << c.text;
    }
    // Only the first characters up to the maximum are looked at.
    CString cleaned;
    EXPECT_EQ(op::FilterNumber("123x", 3, FALSE, cleaned), op::kNumberOk);
    // The voucher number is taken whole or not at all: "12a" gives an empty string here, where
    // FilterNumber would leave "12". A number of zeros is empty too.
    EXPECT_EQ(op::NormalizeCertNo("00123"), CString("123"));
    EXPECT_EQ(op::NormalizeCertNo("12a"), CString(""));
    EXPECT_EQ(op::NormalizeCertNo("000"), CString(""));
}

TEST(AssReferenceDate, TheLastDayBeforeTheStartMonth)
{
    struct Case
    {
        int y, m;
        const char* expected;
    };
    // The cases cover the step back over the year's end and February's length: 2004 and 2000 are
    // leap years, 1900 is not, since a century year must divide by 400.
    const Case cases[] = {{2004, 1, "2003-12-31"}, {2004, 3, "2004-02-29"}, {2003, 3, "2003-02-28"}, {1900, 3, "1900-02-28"}, {2000, 3, "2000-02-29"}, {2004, 5, "2004-04-30"}};
    for (const Case& c : cases) {
        COleDateTime d;
        // A fatal check, because d holds no result worth formatting when the call returns false.
        ASSERT_TRUE(op::AssReferenceDate(COleDateTime(c.y, c.m, 1, 0, 0, 0), d));
        EXPECT_EQ(std::string(d.Format("%Y-%m-%d").GetString()), c.expected);
    }
    COleDateTime bad, d;
    bad.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(op::AssReferenceDate(bad, d));
    EXPECT_FALSE(op::AssReferenceDate(COleDateTime(0.0), d));  // the zero date is no start date
}

// ---- the windows on an account set ----

struct Line
{
    // The tests fill this struct with designated initializers, which must follow the order of
    // declaration. Moving a field breaks the AddLine calls that name it together with its
    // neighbours.
    const char* code;
    const char* dept = "";
    const char* person = "";
    const char* enter = "";
    const char* item = "";  // ProjItems01 Field0
    bool debit = true;
    const char* money = "100";
    const char* digest = "期初";
    // Category and number form one grid cell: "记" with 7 shows as "记-0007", "记" with 0 as "记", and
    // an empty category with 12 as "0012".
    const char* sign = "记";
    int regId = 0;
    // The date belongs to the header row, not to the line. The value 1899-12-30 stands for no date
    // and shows as an empty cell.
    const char* date = "2003-01-01";
    const char* salesman = "";
    const char* bill = "";
    // This is the quantity (RegSub.dAmount, the 数量 column); the sum of money is the money field
    // above.
    const char* amount = "0";
    const char* foreign = "0";
};

// The tests drive the real modal windows. They store lines with AddLine, then RunList opens a list
// and hands it to a script that works on it while DoModal is running. Lines stored after the
// window has loaded do not show until it loads again.
class AssListTest : public CChartDbTest
{
protected:
    void SetUp() override
    {
        mx::ui::InitApplication();
        // The grid control's library has to be loaded before a dialog that hosts the grid is
        // created, so a failure here ends the test at once.
        ASSERT_NE(LoadLibrary("MxGrid.ocx"), nullptr);
        // A fatal check inside a called function returns from that function alone. The wrapper
        // carries the failure on, so that no test starts on a half-built database.
        ASSERT_NO_FATAL_FAILURE(CChartDbTest::SetUp());
    }
    void SetUpSet() override
    {
        // The letters are stored in the reverse order, "CB" and "DB", so the window tests on these
        // accounts also rely on the order not mattering.
        AddAccount(900, "1123", "预付账款", "CB", "件", 1);  // unit-department, amount kind 4
        AddAccount(901, "2241", "其他应付款", "DB", "", 0);  // unit-project
        // Ties account 901 to item class '01', the class whose table ProjItems01 AddLine searches
        // and whose id it writes into sItemId.
        Exec("INSERT INTO ProjCodes (lId, sItemId, lCodeId) VALUES (3, '01', 901)");
    }
    void TearDown() override
    {
        // The scripts capture locals of the test by reference. A test that leaves early through a
        // fatal check would otherwise hand the next one a script pointing at variables that are
        // gone.
        t::ClearDialogScripts();
        t::SetCommonDialogAnswer(nullptr);
    }
    // exch fills two columns, byExchId and bExchange: 1 gives the account a foreign currency with
    // id 1, and 0 gives it none. Together with a non-empty measure this decides whether the
    // quantity and foreign columns appear.
    void AddAccount(int id, const char* code, const char* name, const char* ass, const char* measure, int exch)
    {
        Exec("INSERT INTO Code (lId, sCode, sCodeName, sCodeFgn, sType, sCol6, byGrade, sHelp, sAssBook, sBookType, "
             "sMeasure, bEnd, bCol13, bCol14, byExchId, bCash, bBank, bDirect, bCol19, byTrans, bExchange, bIoCash) "
             "VALUES (" +
             std::to_string(id) + ", '" + code + "', '" + name + "', '', '资产', '', 1, '', '" + ass + "', '', '" +
             measure + "', 1, 0, 0, " + std::to_string(exch) + ", 0, 0, 1, 0, 0, " + std::to_string(exch) + ", 0)");
    }
    // Turns the two answers of Cell that carry no value into "0". A misspelt name in a Line is
    // thus stored as id 0 without a failure, and the loop in StoredIds uses the same "0" as its
    // end mark.
    std::string IdOf(const std::string& sql)
    {
        const std::string v = Cell(sql);
        return v == "?" || v == "NULL" ? "0" : v;
    }
    // An opening line with its own header, as the add command stores one.
    LONG AddLine(const Line& l)
    {
        // Header and line ids are each one above the highest in their table, starting at 1 when it
        // is empty. Lines therefore get rising ids in the order of the AddLine calls, which is the
        // row order the tests expect.
        const LONG head = std::atol(Cell("SELECT COALESCE(MAX(lId), 0) + 1 FROM RegMain").c_str());
        const LONG id = std::atol(Cell("SELECT COALESCE(MAX(lId), 0) + 1 FROM RegSub").c_str());
        const std::string date = std::string("'") + l.date + " 00:00:00'";
        Exec("INSERT INTO RegMain (lId, lTieId, lRegId, byPeroid, dtBill, nDocu, sSign, lUBill, lUCheck, lUBook, "
             "byFlag, sFlag) VALUES (" +
             std::to_string(head) + ", " + std::to_string(head) + ", " + std::to_string(l.regId) + ", 0, " + date +
             ", 0, '" + l.sign + "', 0, 0, 0, 0, '')");
        const std::string code = IdOf(std::string("SELECT lId FROM Code WHERE sCode = '") + l.code + "'");
        // An empty field means that the line has no department, person, unit or item. It is
        // written as 0 without a lookup.
        const std::string dept = *l.dept ? IdOf(std::string("SELECT lId FROM Dept WHERE sDeptName = '") + l.dept + "'") : "0";
        const std::string person = *l.person ? IdOf(std::string("SELECT lId FROM Person WHERE sName = '") + l.person + "'") : "0";
        const std::string enter = *l.enter ? IdOf(std::string("SELECT lId FROM Enter WHERE sEnterName = '") + l.enter + "'") : "0";
        const std::string item = *l.item ? IdOf(std::string("SELECT lId FROM ProjItems01 WHERE Field0 = '") + l.item + "'") : "0";
        // lTieId links the line to the header stored above, and bBegin = 1 marks it as an opening
        // line, the mark StoredIds filters by. The salesman goes into sName. The class id '01' is
        // set only when the line has an item.
        Exec("INSERT INTO RegSub (lId, lTieId, nRow, sStlNum, lCodeId, bDirect, mMoney, sDigest, sStlId, dtDate, "
             "lDeptId, lPersonId, lEnterId, lItemId, sBill, sName, dAmount, mForeign, dFrat, byFlag, bBegin, "
             "sCodeEqual, sItemId) VALUES (" +
             std::to_string(id) + ", " + std::to_string(head) + ", 0, '', " + code + ", " + (l.debit ? "1" : "0") +
             ", " + l.money + ", '" + l.digest + "', '', '1899-12-31 00:00:00', " + dept + ", " + person + ", " +
             enter + ", " + item + ", '" + l.bill + "', '" + l.salesman + "', " + l.amount + ", " + l.foreign +
             ", 0, 0, 1, '', '" + (*l.item ? "01" : "") + "')");
        // The line's id, not the header's; it is what the window keeps in m_arrLineId and what
        // EachLineShowsItsOwnHeaderAndItem uses to spoil one line.
        return id;
    }
    // Runs the list window of a kind; the script ends it unless it did.
    INT_PTR RunList(EAssKind kind, BOOL editable, const char* initCode, const std::function<void(op::CAssBeginListDlg&)>& script)
    {
        op::CAssBeginListDlg dlg(op::AssKind(kind), editable, nullptr);
        // Set before DoModal, because the window picks its account while it opens.
        dlg.m_strInitCode = initCode;
        t::SetDialogScript(op::CAssBeginListDlg::IDD, [&](CWnd*) {
            script(dlg);
            // A script may have closed the window itself, as the Enter key does in most kinds.
            // Otherwise it is ended here, since DoModal would not return, and the caller gets 4242
            // as the sign that the script left it open.
            if (dlg.ContinueModal())
                dlg.EndDialog(4242);
        });
        const INT_PTR rc = dlg.DoModal();
        // The script refers to dlg and to the caller's script, so it must not outlive this call.
        // All scripts are dropped, also when Reloaded runs a second window inside a first one;
        // Command is not affected because it registers its own script on each call.
        t::ClearDialogScripts();
        return rc;
    }
    // Asks the tool bar control itself, so it reports the state the user sees. A command sent
    // straight to the window still arrives when its button is off, as DeleteWithoutARowAsksForOne
    // shows.
    static bool Enabled(op::CAssBeginListDlg& d, UINT cmd) { return d.m_pToolBar->SendMessage(TB_ISBUTTONENABLED, cmd, 0) != 0; }
    static std::vector<std::string> ComboItems(op::CAssBeginListDlg& d)
    {
        std::vector<std::string> v;
        for (int i = 0; i < d.m_comboAccount.GetCount(); ++i) {
            CString s;
            d.m_comboAccount.GetLBText(i, s);
            v.push_back(s.GetString());
        }
        return v;
    }
    // Converts from screen to dialog coordinates, so that the grid and the group box can be
    // compared whatever the window's position.
    static CRect ClientRectOf(op::CAssBeginListDlg& d, HWND h)
    {
        CRect rc;
        ::GetWindowRect(h, &rc);
        d.ScreenToClient(&rc);
        return rc;
    }
    // Rectangles are compared as text so that a failed check prints the four edges.
    static std::string Text(const CRect& rc)
    {
        return std::to_string(rc.left) + "," + std::to_string(rc.top) + "-" + std::to_string(rc.right) + "," +
               std::to_string(rc.bottom);
    }
    static CRect GridRect(op::CAssBeginListDlg& d) { return ClientRectOf(d, d.m_grid.m_hWnd); }
    // The group box less the frame margins of the head's placement.
    static CRect HolderInside(op::CAssBeginListDlg& d)
    {
        CRect rc = ClientRectOf(d, ::GetDlgItem(d.m_hWnd, op::CAssBeginListDlg::IDC_HOLDER));
        // A box of 0,0-100,100 leaves 3,8-96,97; the larger margin at the top keeps the grid clear
        // of the frame's title line.
        rc.left += 3, rc.top += 8, rc.right -= 4, rc.bottom -= 3;
        return rc;
    }
    // Empty cells at the end stay visible as bars, as in "3000.00||" for no salesman and no bill.
    // An empty first cell disappears, because Joined sets no bar for it.
    static std::string Row(op::CAssBeginListDlg& d, LONG r)
    {
        std::vector<std::string> v;
        for (LONG c = 0; c < d.m_grid.GetColCount(); ++c)
            v.push_back(d.m_grid.GetCellText(r, c).GetString());
        return Joined(v);
    }
};

TEST_P(AssListTest, EachKindOffersOnlyItsAccountsAndPreselectsTheCode)
{
    struct Case
    {
        EAssKind kind;
        const char* init;
        const char* items;
        int selected;
    };
    // A code that the kind does not offer, such as "9999" or "no such", and an empty one both
    // select entry 0. Only the Unit kind has two accounts here, so its "2202" is the case that
    // proves the preselection by landing on entry 1.
    const Case cases[] = {
        {EAssKind::Dept, "", "管理费用(6602)", 0},
        {EAssKind::DeptProj, "5001", "生产成本(5001)", 0},
        {EAssKind::Proj, "9999", "主营业务收入(6001)", 0},
        {EAssKind::Person, "1221", "其他应收款(1221)", 0},
        {EAssKind::UnitDept, "1123", "预付账款(1123)", 0},
        {EAssKind::UnitProj, "", "其他应付款(2241)", 0},
        {EAssKind::Unit, "2202", "应收账款(1122)|应付账款(2202)", 1},
        {EAssKind::Unit, "no such", "应收账款(1122)|应付账款(2202)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(op::AssKind(c.kind).szListClass);
        RunList(c.kind, TRUE, c.init, [&](op::CAssBeginListDlg& d) {
            EXPECT_EQ(Joined(ComboItems(d)), c.items);
            EXPECT_EQ(d.m_comboAccount.GetCurSel(), c.selected);
            CString caption;
            d.GetWindowText(caption);
            EXPECT_STREQ(caption.GetString(), op::AssKind(c.kind).szCaption);
        });
    }
}

// The fixture's 1122 holds two lines on one header without a number: 东方公司
// 3000 debit and 南方公司 200 credit.
TEST_P(AssListTest, LinesColumnsAndToolBarFollowTheLoad)
{
    AddLine({.code = "1123", .dept = "行政部", .enter = "北方工厂", .money = "250.5", .digest = "预付货款", .regId = 7, .salesman = "王五", .bill = "B-1", .amount = "3", .foreign = "40"});
    AddLine({.code = "1123", .dept = "销售部", .enter = "东方公司", .debit = false, .money = "10", .sign = "", .regId = 12, .date = "1899-12-30"});
    RunList(EAssKind::UnitDept, TRUE, "1123", [&](op::CAssBeginListDlg& d) {
        EXPECT_EQ(d.m_nAmountKind, 4);
        // These positions follow from the UnitDept titles for amount kind 4: 金额 is column 6, then
        // 数量 7, 外币 8, 业务员 9 and 业务号 10.
        EXPECT_EQ(d.m_nQtyCol, 7);
        EXPECT_EQ(d.m_nFgnCol, 8);
        EXPECT_EQ(d.m_nSalesmanCol, 9);
        EXPECT_EQ(d.m_nBillCol, 10);
        // A fatal check inside a script leaves only the script. RunList still ends the window, and
        // the test goes on with its next run.
        ASSERT_EQ(d.m_grid.GetRowCount(), 2);
        ASSERT_EQ(d.m_arrLineId.size(), 2u);
        EXPECT_EQ(std::string(d.m_grid.GetCellText(0, 0).GetString()), "2003-01-01");
        EXPECT_EQ(std::string(d.m_grid.GetCellText(0, 1).GetString()), "记-0007");
        EXPECT_EQ(std::string(d.m_grid.GetCellText(0, 2).GetString()), "行政部");
        EXPECT_EQ(std::string(d.m_grid.GetCellText(0, 3).GetString()), "北方工厂");
        EXPECT_EQ(std::string(d.m_grid.GetCellText(0, 5).GetString()), "借");
        EXPECT_DOUBLE_EQ(d.m_grid.GetCellNumber(0, 6), 250.5);
        EXPECT_DOUBLE_EQ(d.m_grid.GetCellNumber(0, 7), 3);
        EXPECT_DOUBLE_EQ(d.m_grid.GetCellNumber(0, 8), 40);
        EXPECT_EQ(std::string(d.m_grid.GetCellText(0, 9).GetString()), "王五");
        EXPECT_EQ(std::string(d.m_grid.GetCellText(0, 10).GetString()), "B-1");
        // The empty date stays empty, a number without category shows alone, zero figures stay empty.
        EXPECT_EQ(std::string(d.m_grid.GetCellText(1, 0).GetString()), "");
        EXPECT_EQ(std::string(d.m_grid.GetCellText(1, 1).GetString()), "0012");
        EXPECT_EQ(std::string(d.m_grid.GetCellText(1, 5).GetString()), "贷");
        EXPECT_EQ(std::string(d.m_grid.GetCellText(1, 7).GetString()), "");
        EXPECT_EQ(std::string(d.m_grid.GetCellText(1, 8).GetString()), "");
        // Quantities in the account set's places (the fixture's set: 5).
        EXPECT_EQ(std::string(d.m_grid.GetCellDisString(0, 7).GetString()), "3.00000");
        // An editable list with lines offers everything: the commands that write (50002 to 50004)
        // and those that only read (50000, 50001 and 50007).
        for (UINT cmd : {50000u, 50001u, 50002u, 50003u, 50004u, 50007u})
            EXPECT_TRUE(Enabled(d, cmd)) << cmd;
        // The grid fills the group box of the full-screen window, and follows
        // it when the window is sized again.
        EXPECT_EQ(Text(GridRect(d)), Text(HolderInside(d)));
        // The rectangle check alone would also pass if nothing moved, so the width is bounded on
        // both sides of the resize. With the box losing the same 200 pixels, the grid has to be
        // between 901 and 1099 pixels wide at first for both bounds to hold.
        EXPECT_GT(GridRect(d).Width(), 900);
        CRect wr;
        d.GetWindowRect(&wr);
        d.SetWindowPos(nullptr, wr.left, wr.top, wr.Width() - 200, wr.Height() - 100, SWP_NOZORDER);
        EXPECT_EQ(Text(GridRect(d)), Text(HolderInside(d)));
        EXPECT_LT(GridRect(d).Width(), 900);
        // Back to the first size, which shows that the grid also grows again and does not only
        // shrink.
        d.SetWindowPos(nullptr, wr.left, wr.top, wr.Width(), wr.Height(), SWP_NOZORDER);
        EXPECT_EQ(Text(GridRect(d)), Text(HolderInside(d)));
        const std::string png = t::OutputFolder() + "/AssUnitDeptList.png";
        EXPECT_TRUE(t::RenderToPng(d.m_hWnd, png.c_str()));
    });
    // Editable without lines: only add (and help, exit) stay.
    RunList(EAssKind::Dept, TRUE, "", [&](op::CAssBeginListDlg& d) {
        EXPECT_EQ(d.m_grid.GetRowCount(), 0);
        EXPECT_EQ(d.m_nAmountKind, 1);
        EXPECT_EQ(d.m_grid.GetColCount(), 6);
        EXPECT_TRUE(Enabled(d, 50002));
        for (UINT cmd : {50000u, 50001u, 50003u, 50004u, 50007u})
            EXPECT_FALSE(Enabled(d, cmd)) << cmd;
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(d.m_hWnd, op::CAssBeginListDlg::IDC_BROWSE)));
    });
    // Browse only with lines: find, print and preview, nothing that writes.
    RunList(EAssKind::Unit, FALSE, "1122", [&](op::CAssBeginListDlg& d) {
        ASSERT_EQ(d.m_grid.GetRowCount(), 2);
        // Account 1122 has neither quantity nor currency columns here, so the two bars at the end
        // are the empty salesman and bill cells.
        EXPECT_EQ(Row(d, 0), "2003-01-01|记|东方公司|期初余额|借|3000.00||");
        for (UINT cmd : {50000u, 50001u, 50007u})
            EXPECT_TRUE(Enabled(d, cmd)) << cmd;
        for (UINT cmd : {50002u, 50003u, 50004u})
            EXPECT_FALSE(Enabled(d, cmd)) << cmd;
        CString browse;
        d.GetDlgItemText(op::CAssBeginListDlg::IDC_BROWSE, browse);
        EXPECT_STREQ(browse.GetString(), "浏览、只读");
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(d.m_hWnd, op::CAssBeginListDlg::IDC_BROWSE)));
    });
}

// Each line shows its own header's date and number and its own item's name
// (the list reads the headers and the names once for all its lines); a line
// whose item is not in its class table stops the load there with the kind's
// message.
TEST_P(AssListTest, EachLineShowsItsOwnHeaderAndItem)
{
    AddLine({.code = "2241", .enter = "东方公司", .item = "002", .digest = "甲", .regId = 3, .date = "2003-01-02"});
    AddLine({.code = "2241", .enter = "南方公司", .item = "001", .debit = false, .digest = "乙", .sign = "", .regId = 9, .date = "1899-12-30"});
    RunList(EAssKind::UnitProj, TRUE, "2241", [&](op::CAssBeginListDlg& d) {
        ASSERT_EQ(d.m_grid.GetRowCount(), 2);
        EXPECT_EQ(Row(d, 0), "2003-01-02|记-0003|二号工程|东方公司|甲|借|100.00||");
        EXPECT_EQ(Row(d, 1), "0009|一号工程|南方公司|乙|贷|100.00||");  // the empty date first
    });
    const LONG lost = AddLine({.code = "2241", .enter = "东方公司", .item = "001", .digest = "丙"});
    AddLine({.code = "2241", .enter = "东方公司", .item = "002", .digest = "丁"});
    // No item has the id 99, so the name lookup for this line fails, while the line after it would
    // load without trouble.
    Exec("UPDATE RegSub SET lItemId = 99 WHERE lId = " + std::to_string(lost));
    // The handler runs for a box that has no answer queued and turns it into a test failure.
    // Answers must therefore be pushed before the step that brings up the box.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    RunList(EAssKind::UnitProj, TRUE, "2241", [&](op::CAssBeginListDlg& d) {
        // Of the four stored lines three show: the two good ones and the one whose item is lost.
        // The load stops at that line, so the fourth is not reached, and the ids stop at the same
        // row.
        EXPECT_EQ(d.m_grid.GetRowCount(), 3);
        EXPECT_EQ(d.m_arrLineId.size(), 3u);
        EXPECT_EQ(Row(d, 1), "0009|一号工程|南方公司|乙|贷|100.00||");  // the empty date first
    });
    EXPECT_EQ(Texts(boxes), "没有符合该项目ID的记录");
}

// The person list's grid takes its title-cell calls to its foot band from
// the start (a list without accounts applies no head that would set it): a
// title cell the program adds is not read back there, in the others it is.
TEST_P(AssListTest, OnlyThePersonListsGridAddressesItsFootFromTheStart)
{
    // Without letters no account fits any kind, which gives the list without accounts that this
    // check needs.
    Exec("UPDATE Code SET sAssBook = ''");
    for (EAssKind kind : {EAssKind::Person, EAssKind::Dept}) {
        SCOPED_TRACE(static_cast<int>(kind));
        RunList(kind, TRUE, "", [&](op::CAssBeginListDlg& d) {
            EXPECT_EQ(0, d.m_comboAccount.GetCount());
            ASSERT_TRUE(d.m_grid.AddGridTitleCell("焦点", 0, 0, 40, 10));
            LONG l = 0, t = 0, r = 0, b = 0;
            EXPECT_EQ(d.m_grid.GetGridTitleCellPosition("焦点", &l, &t, &r, &b) != FALSE, kind != EAssKind::Person);
        });
    }
}

// The person list's tool bar opens with a separator, the others' with 打印.
TEST_P(AssListTest, OnlyThePersonListsToolBarBeginsWithASeparator)
{
    for (EAssKind kind : {EAssKind::Person, EAssKind::Dept}) {
        SCOPED_TRACE(static_cast<int>(kind));
        RunList(kind, TRUE, "", [&](op::CAssBeginListDlg& d) {
            TBBUTTON first{};
            // TB_GETBUTTON counts separators as buttons, so index 0 is the separator itself where
            // there is one, with command id 0.
            ASSERT_TRUE(d.m_pToolBar->SendMessage(TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&first)));
            EXPECT_EQ(kind == EAssKind::Person, (first.fsStyle & TBSTYLE_SEP) != 0);
            EXPECT_EQ(kind == EAssKind::Person ? 0 : 50000, first.idCommand);
        });
    }
}

TEST_P(AssListTest, EscNeverClosesEnterClosesButInThePersonKind)
{
    for (EAssKind kind : {EAssKind::Dept, EAssKind::Person, EAssKind::Unit, EAssKind::UnitProj}) {
        SCOPED_TRACE(op::AssKind(kind).szListClass);
        bool openAfterEsc = false, openAfterEnter = false;
        RunList(kind, TRUE, "", [&](op::CAssBeginListDlg& d) {
            // Esc is pressed first because Enter may end the dialog. Both results are taken inside
            // the script, while the modal state can still be asked.
            t::PressKey(d.m_hWnd, VK_ESCAPE);
            openAfterEsc = d.ContinueModal();
            t::PressKey(d.m_hWnd, VK_RETURN);
            openAfterEnter = d.ContinueModal();
        });
        EXPECT_TRUE(openAfterEsc);
        EXPECT_EQ(openAfterEnter, kind == EAssKind::Person);
    }
}

TEST_P(AssListTest, ADoubleClickModifiesOnlyWhenEditable)
{
    for (BOOL editable : {TRUE, FALSE}) {
        int opened = 0;
        // Counts how often the record dialog opens and cancels it, so the double click changes no
        // stored line.
        t::SetDialogScript(954, [&](CWnd* p) {
            ++opened;
            p->SendMessage(WM_COMMAND, IDCANCEL);
        });
        op::CAssBeginListDlg dlg(op::AssKind(EAssKind::DeptProj), editable, nullptr);
        t::SetDialogScript(op::CAssBeginListDlg::IDD, [&](CWnd*) {
            dlg.m_grid.SetCurrentRow(0);
            // Calls the handler directly with row 0 made current. AddLine below runs before
            // DoModal, so the list has at least one line when the script gets here.
            dlg.OnDblClickGrid(0, 0, 0);
            dlg.EndDialog(IDOK);
        });
        AddLine({.code = "5001", .dept = "行政部", .item = "001"});
        dlg.DoModal();
        t::ClearDialogScripts();
        EXPECT_EQ(opened, editable ? 1 : 0) << editable;
    }
}

TEST_P(AssListTest, TheFindLandsOnTheFirstMatchingRow)
{
    // The three lines differ just enough to separate the searches. The first two share the summary
    // and the number 12 but not the category, and the amounts 1234.5 and 1234 tell an exact match
    // from a match on the beginning.
    AddLine({.code = "1123", .dept = "行政部", .enter = "北方工厂", .money = "1234.5", .digest = "甲", .regId = 12, .salesman = "王五", .bill = "B-1", .amount = "2"});
    AddLine({.code = "1123", .dept = "销售部", .enter = "东方公司", .debit = false, .money = "50", .digest = "甲", .sign = "", .regId = 12, .foreign = "7"});
    AddLine({.code = "1123", .dept = "销售部", .enter = "南方公司", .debit = false, .money = "1234", .digest = "乙", .date = "2003-01-05", .bill = "B-2"});
    struct Case
    {
        const char* what;
        std::function<void(CWnd*)> fill;
        LONG row;  // -1: no match
    };
    // The returned function runs later, when the find dialog is open, so it captures the id and
    // the text pointer by copy. The text has to be a literal or live as long as the cases.
    auto type = [](UINT id, const char* text) { return [=](CWnd* p) { t::TypeText(::GetDlgItem(p->m_hWnd, static_cast<int>(id)), text); }; };
    // Entry 0 of the find's category list is empty.
    auto sign = [](int index) { return [=](CWnd* p) { t::SelectItem(::GetDlgItem(p->m_hWnd, op::IDC_REC_SIGN), index); }; };
    // A cell has to match as a whole: "12" alone finds "0012" in row 1, not "记-0012" in row 0, and
    // "2003-1-5" finds nothing. Several conditions must all hold, so credit with 乙 passes over row
    // 1 and lands on row 2. The direction counts only when credit is chosen: the search for 销售部
    // finds a credit line without it.
    const Case cases[] = {
        {"date", type(2101, "2003-01-05"), 2},
        {"date not padded", type(2101, "2003-1-5"), -1},
        {"summary twice: the upper", type(8079, "甲"), 0},
        {"department", type(8080, "销售部"), 1},
        {"unit", type(op::IDC_REC_UNIT, "南方公司"), 2},
        {"amount 1234.5", type(8083, "1234.5"), 0},
        {"amount 1234", type(8083, "1234"), 2},
        {"foreign 0 is an empty cell", type(2123, "0"), 0},
        {"foreign 7", type(2123, "7"), 1},
        {"quantity", type(2124, "2"), 0},
        {"salesman", type(op::IDC_REC_SALESMAN, "王五"), 0},
        {"business number", type(op::IDC_REC_BILL, "B-2"), 2},
        {"number alone", type(8338, "12"), 1},
        {"number and category", [&](CWnd* p) { type(8338, "12")(p); sign(1)(p); }, 0},
        {"credit", [](CWnd* p) { t::Click(::GetDlgItem(p->m_hWnd, op::IDC_REC_CREDIT)); }, 1},
        {"credit and summary", [&](CWnd* p) { t::Click(::GetDlgItem(p->m_hWnd, op::IDC_REC_CREDIT)); type(8079, "乙")(p); }, 2},
        {"no such unit", type(op::IDC_REC_UNIT, "西方公司"), -1},
    };
    RunList(EAssKind::UnitDept, TRUE, "1123", [&](op::CAssBeginListDlg& d) {
        ASSERT_EQ(d.m_grid.GetRowCount(), 3);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // A new responder for each case, so that Texts holds the boxes of this search alone.
            mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
            // Row 2 is also the result of several cases, so the row alone would not prove that a
            // search ran. The column does: it starts at 3, a hit moves it to 1 and a miss to 0.
            d.m_grid.SetCurrentRow(2);
            d.m_grid.SetCurrentColumn(3);
            t::SetDialogScript(972, [&](CWnd* p) {
                c.fill(p);
                t::Click(::GetDlgItem(p->m_hWnd, IDOK));
            });
            // An answer is queued only for a miss. A box shown after a hit has none and fails the
            // test.
            if (c.row < 0)
                boxes.Push(IDOK);
            d.OnMenuFind();
            EXPECT_EQ(d.m_grid.GetCurrentRow(), c.row < 0 ? 2 : c.row);
            EXPECT_EQ(d.m_grid.GetCurrentColumn(), c.row < 0 ? 0 : 1);
            EXPECT_EQ(Texts(boxes), c.row < 0 ? "没有符合条件的数据!" : "");
        }
        // Nothing filled in: no search and no message.
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        d.m_grid.SetCurrentRow(2);
        t::SetDialogScript(972, [&](CWnd* p) {
            t::Click(::GetDlgItem(p->m_hWnd, IDOK));
        });
        d.OnMenuFind();
        EXPECT_EQ(d.m_grid.GetCurrentRow(), 2);
        EXPECT_EQ(Texts(boxes), "");
    });
}

// OK in add mode with every field empty: each message names the first
// failing check; the test fills that field and presses OK again until the
// dialog closes, so the messages give the kind's order.
TEST_P(AssListTest, TheRecordDialogChecksInEachKindsOrder)
{
    struct Case
    {
        EAssKind kind;
        const char* account;
        const char* messages;
    };
    // The messages in the order they must appear, one for each press of OK. Person and the unit
    // kinds check the names before the amount, the others the amount first. The wording differs as
    // well: 金额不能为空 in one group, 金额不能为0 in the other.
    const Case cases[] = {
        {EAssKind::Dept, "", "金额不能为空|摘要不能为空|部门不能为空"},
        {EAssKind::DeptProj, "生产成本(5001)", "金额不能为空|摘要不能为空|部门不能为空|项目不能为空"},
        {EAssKind::Proj, "主营业务收入(6001)", "金额不能为空|摘要不能为空|项目不能为空"},
        {EAssKind::Person, "", "非法的部门|姓名不能为空|金额不能为0|摘要不能为空"},
        {EAssKind::UnitDept, "", "单位不能为空|部门不能为空|金额不能为0|摘要不能为空"},
        {EAssKind::UnitProj, "其他应付款(2241)", "单位不能为空|项目不能为空|金额不能为0|摘要不能为空"},
        {EAssKind::Unit, "", "单位不能为空|金额不能为0|摘要不能为空"},
    };
    // What fills the field a message names.
    struct Fix
    {
        const char* message;
        op::EAssCheck field;
        const char* text;
    };
    // Maps a message to the field it complains about and a text that satisfies it. The kinds that
    // say 金额不能为0 get "0012.5", so that the stripped zeros can be checked once the dialog has
    // closed.
    const Fix fixes[] = {{"金额不能为空", op::EAssCheck::Amount, "100"}, {"金额不能为0", op::EAssCheck::Amount, "0012.5"}, {"摘要不能为空", op::EAssCheck::Digest, "期初"}, {"部门不能为空", op::EAssCheck::Dept, "行政部"}, {"非法的部门", op::EAssCheck::Dept, "行政部"}, {"姓名不能为空", op::EAssCheck::Person, "张三"}, {"单位不能为空", op::EAssCheck::Unit, "东方公司"}, {"项目不能为空", op::EAssCheck::Item, "一号工程"}};
    for (const Case& c : cases) {
        const op::CAssKindRow& kind = op::AssKind(c.kind);
        SCOPED_TRACE(kind.szRecClass);
        const op::CAssRecTemplate& ids = op::AssRecTemplate(kind);
        // Amount, summary and department have ids that depend on the kind's template; person, unit
        // and item have the same id in all of them.
        auto box = [&](op::EAssCheck f) -> int {
            switch (f) {
            case op::EAssCheck::Amount: return static_cast<int>(ids.nMoney);
            case op::EAssCheck::Digest: return static_cast<int>(ids.nDigest);
            case op::EAssCheck::Dept: return static_cast<int>(ids.nDept);
            case op::EAssCheck::Person: return op::IDC_REC_PERSON;
            case op::EAssCheck::Unit: return op::IDC_REC_UNIT;
            default: return op::IDC_REC_ITEM;
            }
        };
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        op::CAssBeginRecDlg dlg(kind, 4, c.account, op::EAssRecMode::Add, 0, nullptr);
        t::SetDialogScript(kind.nRecTemplate, [&](CWnd* p) {
            CString date;
            p->GetDlgItemText(static_cast<int>(ids.nDate), date);
            // The proposed date is the last day before the start month, the rule AssReferenceDate
            // is tested for above.
            EXPECT_STREQ(date.GetString(), "2002-12-31");
            // The texts are held in the bytes of their columns, never a character split.
            t::TypeText(::GetDlgItem(p->m_hWnd, static_cast<int>(ids.nDigest)), "一二三四五六七八九十一二三四五六");
            CString digest;
            p->GetDlgItemText(static_cast<int>(ids.nDigest), digest);
            EXPECT_EQ(digest.GetLength(), 30);
            // Emptied again, so that the check for a missing summary still has something to
            // refuse.
            p->SetDlgItemText(static_cast<int>(ids.nDigest), "");
            // Queues one answer for each message by stepping from bar to bar: "a|b|c" gives three,
            // an empty string none. A message too many then has no answer and fails the test.
            for (const char* m = c.messages; m && *m; m = std::strchr(m + 1, '|'))
                boxes.Push(IDOK);
            // At most four messages and the final OK are expected, so eight presses are enough,
            // and the limit stops the loop when a message is not in the table of fixes.
            for (int guard = 0; guard < 8 && dlg.ContinueModal(); ++guard) {
                t::Click(::GetDlgItem(p->m_hWnd, IDOK));
                if (!dlg.ContinueModal() || boxes.Boxes().empty())
                    break;
                const std::string said = boxes.Boxes().back().text.GetString();
                for (const Fix& f : fixes)
                    if (said == f.message)
                        t::TypeText(::GetDlgItem(p->m_hWnd, box(f.field)), f.text);
            }
            if (kind.kind == EAssKind::Person || kind.kind == EAssKind::Unit) {
                const std::string png = t::OutputFolder() + "/AssRecord" + std::to_string(kind.nRecTemplate) + ".png";
                EXPECT_TRUE(t::RenderToPng(p->m_hWnd, png.c_str()));
            }
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        t::ClearDialogScripts();
        EXPECT_EQ(Texts(boxes), c.messages);
        EXPECT_EQ(dlg.m_bInvalid, 0);
        // Kinds with bQuantityFixed format the quantity even when the box was left empty; the
        // others keep the empty text.
        EXPECT_STREQ(dlg.m_strQuantity.GetString(), kind.bQuantityFixed ? "0.00000" : "");
        // Only kinds that normalise turn "0012.5" into "12.5". For the rest the typed "100" would
        // not show a difference.
        if (kind.bNormalises) {
            EXPECT_STREQ(dlg.m_strMoney.GetString(), "12.5");
        }
    }
}

TEST_P(AssListTest, TheRecordDialogRefusesNamesThatMatchNoRow)
{
    struct Case
    {
        EAssKind kind;
        const char* account;
        std::vector<std::pair<int, const char*>> fields;
        const char* message;
    };
    // All other fields are filled with valid values, so the name is the one thing left to refuse.
    // In the Person case both the department and the person exist, but they do not belong
    // together.
    const Case cases[] = {
        {EAssKind::Dept, "", {{8332, "5"}, {8079, "x"}, {8080, "无此部门"}}, "该部门不存在"},
        {EAssKind::Person, "", {{8332, "5"}, {8339, "x"}, {8341, "销售部"}, {op::IDC_REC_PERSON, "张三"}}, "部门与个人不匹配"},
        {EAssKind::Unit, "", {{8083, "5"}, {8079, "x"}, {op::IDC_REC_UNIT, "西方公司"}}, "该单位信息不存在"},
        {EAssKind::Proj, "主营业务收入(6001)", {{8332, "5"}, {8079, "x"}, {op::IDC_REC_ITEM, "三号工程"}}, "该项目信息不存在"},
    };
    for (const Case& c : cases) {
        const op::CAssKindRow& kind = op::AssKind(c.kind);
        SCOPED_TRACE(kind.szRecClass);
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        op::CAssBeginRecDlg dlg(kind, 1, c.account, op::EAssRecMode::Add, 0, nullptr);
        t::SetDialogScript(kind.nRecTemplate, [&](CWnd* p) {
            for (const auto& [id, text] : c.fields)
                t::TypeText(::GetDlgItem(p->m_hWnd, id), text);
            boxes.Push(IDOK);
            t::Click(::GetDlgItem(p->m_hWnd, IDOK));
            EXPECT_TRUE(dlg.ContinueModal());
            // A date outside the opening month is refused and reset.
            t::TypeText(::GetDlgItem(p->m_hWnd, static_cast<int>(op::AssRecTemplate(kind).nDate)), "2003-01-01");
            // The wrong name is still in its box, yet the date message is the only one expected
            // for this press, so the date is checked before the names.
            boxes.Push(IDOK);
            // These kinds put one more question after the date message. Its answer has to be
            // queued before the click, and the dialog still ends with IDCANCEL below.
            if (kind.bAsksToAbandon)
                boxes.Push(IDNO);
            t::Click(::GetDlgItem(p->m_hWnd, IDOK));
            p->SendMessage(WM_COMMAND, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        t::ClearDialogScripts();
        std::string expected = std::string(c.message) + "|日期输入无效";
        if (kind.bAsksToAbandon)
            expected += "|放弃当前的输入吗?";
        EXPECT_EQ(Texts(boxes), expected);
        // The flag stays set after a refused input, while an accepted record leaves it at 0. The
        // date is back at the proposed one although 2003-01-01 was typed.
        EXPECT_EQ(dlg.m_bInvalid, 1);
        EXPECT_STREQ(dlg.m_strDate.GetString(), "2002-12-31");
    }
    // Without the account set's start date the dialog does not open.
    const LONG account = g_lAccountId;
    // An account set id for which no start date can be read. It is a global, so it is put back
    // below. The check in between is not a fatal one, which would return and leave 999 for later
    // tests.
    g_lAccountId = 999;
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    op::CAssBeginRecDlg dlg(op::AssKind(EAssKind::Dept), 1, "", op::EAssRecMode::Add, 0, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    g_lAccountId = account;
    EXPECT_EQ(Texts(boxes), "读取帐套启用日期失败");
}

// ---- add, modify and delete through the window ----

// A record dialog's field by role, so that one table serves every template.
enum class F { CertNo,
               // The order is that of ids[] in FillRecord, which is indexed by these values:
               // Digest is 1 and picks t.nDigest. A new field has to be put at the same place in
               // both.
               Digest,
               Money,
               Foreign,
               Quantity,
               Dept,
               Item,
               Person,
               Unit,
               Salesman,
               Bill,
               Date,
               // Stays last, because it has no entry in ids[]. FillRecord handles it before the
               // lookup.
               Credit };
struct RecField
{
    F f;
    // Credit needs no text, which is why there is a default.
    const char* text = "";
};

// Touches only the fields listed. In a modify the others keep what the dialog loaded, which is how
// the tests check that an unchanged field survives.
void FillRecord(CWnd* p, const op::CAssKindRow& kind, const std::vector<RecField>& fields)
{
    // This local has the same name as the namespace alias t. The calls t::Click and t::TypeText
    // still reach the alias, because a name before :: is looked up among namespaces and types
    // only.
    const op::CAssRecTemplate& t = op::AssRecTemplate(kind);
    for (const RecField& x : fields) {
        if (x.f == F::Credit) {
            // The direction is a list in some templates and a pair of buttons in others; the
            // template row says which.
            if (t.bDirectList)
                t::SelectItem(::GetDlgItem(p->m_hWnd, op::IDC_REC_DIRECTLIST), 1);  // 借, 贷
            else
                t::Click(::GetDlgItem(p->m_hWnd, op::IDC_REC_CREDIT));
            continue;
        }
        const UINT ids[] = {t.nCertNo, t.nDigest, t.nMoney, t.nForeign, t.nQuantity, t.nDept, op::IDC_REC_ITEM,
                            op::IDC_REC_PERSON, op::IDC_REC_UNIT, op::IDC_REC_SALESMAN, op::IDC_REC_BILL,
                            t.nDate};
        // In a modify the box opens with the line's stored value, so it is emptied before the new
        // text is typed.
        HWND box = ::GetDlgItem(p->m_hWnd, static_cast<int>(ids[static_cast<int>(x.f)]));
        ::SetWindowText(box, "");
        t::TypeText(box, x.text);
    }
}

class AssListWriteTest : public AssListTest
{
protected:
    // Runs a command of the list window with the record dialog filled from
    // fields and confirmed; the message boxes are answered OK and recorded.
    void Command(op::CAssBeginListDlg& d, UINT cmd, const std::vector<RecField>& fields, const char* messages)
    {
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        // One answer for each message, counted by the bars as in the record dialog test.
        for (const char* m = messages; m && *m; m = std::strchr(m + 1, '|'))
            boxes.Push(IDOK);
        int opened = 0;
        t::SetDialogScript(d.m_kind.nRecTemplate, [&](CWnd* p) {
            ++opened;
            FillRecord(p, d.m_kind, fields);
            t::Click(::GetDlgItem(p->m_hWnd, IDOK));
            // After an accepted record the window may already be gone, so the handle is tested
            // first. A dialog that is still open has refused the input: this is reported with the
            // messages so far, and the dialog is cancelled so that its modal loop can end.
            if (::IsWindow(p->m_hWnd) && p->ContinueModal()) {
                ADD_FAILURE() << "the record dialog refused: " << Texts(boxes);
                p->SendMessage(WM_COMMAND, IDCANCEL);
            }
        });
        // SendMessage returns once the command has finished, including the modal record dialog and
        // the message boxes, so the counts below are final.
        d.SendMessage(WM_COMMAND, cmd);
        // The script holds references to locals of this call and must not stay registered after
        // it.
        t::SetDialogScript(d.m_kind.nRecTemplate, nullptr);
        // A delete asks through a message box and opens no record dialog; add and modify must open
        // it exactly once.
        EXPECT_EQ(opened, cmd == ID_MXCMD_DELETE ? 0 : 1);
        EXPECT_EQ(Texts(boxes), messages);
    }
    static std::vector<std::string> Rows(op::CAssBeginListDlg& d)
    {
        std::vector<std::string> v;
        for (LONG r = 0; r < d.m_grid.GetRowCount(); ++r)
            v.push_back(Row(d, r));
        return v;
    }
    // The opening line ids of the window's account in entry order, read
    // straight from RegSub.
    std::vector<UINT> StoredIds(op::CAssBeginListDlg& d)
    {
        CString code;
        // The combo text has the form "管理费用(6602)"; the code inside the brackets is what the Code
        // table is searched by.
        CGetData::GetCode_Include(d.m_strAccount, code);
        const std::string lines = "FROM RegSub WHERE bBegin <> 0 AND lCodeId = (SELECT lId FROM Code WHERE sCode = '" +
                                  std::string(code.GetString()) + "')";
        std::vector<UINT> v;
        // Cell gives one value, so the ids are fetched one at a time, each time the smallest above
        // the last. With ids 3 and 5 the queries give 3, 5 and then NULL, which IdOf turns into
        // "0" and which ends the loop. No line uses 0, as AddLine starts at 1.
        for (std::string id = IdOf("SELECT MIN(lId) " + lines); id != "0";
             id = IdOf("SELECT MIN(lId) " + lines + " AND lId > " + id))
            v.push_back(static_cast<UINT>(std::atol(id.c_str())));
        return v;
    }
    // What a fresh load of the window's account shows.
    std::vector<std::string> Reloaded(op::CAssBeginListDlg& d)
    {
        // Opens a second window of the same kind while the first is still open, so the rows kept
        // up by single commands can be compared with rows read anew.
        std::vector<std::string> v;
        RunList(d.m_kind.kind, TRUE, "", [&](op::CAssBeginListDlg& fresh) {
            // Selecting an entry from code sends no change notification, so the handler is called
            // by hand to load the account's lines.
            fresh.m_comboAccount.SelectString(-1, d.m_strAccount);
            fresh.OnSelchangeAccount();
            v = Rows(fresh);
        });
        return v;
    }
    // A refusing trigger on RegSub's inserts, updates or deletes.
    void Refuse(const char* event)
    {
        // The trigger fires before the write and raises an error, so the statement fails inside
        // the database as a real refusal would. It has the same name on both engines, and the test
        // drops it by that name.
        if (GetParam() == ::localsql::EngineKind::Sqlite) {
            Exec(std::string("CREATE TRIGGER refuse_regsub BEFORE ") + event +
                 " ON RegSub BEGIN SELECT RAISE(ABORT, 'refused'); END");
        } else {
            // The trigger function stays behind when the trigger is dropped, so it is created with
            // OR REPLACE for the next event.
            Exec("CREATE OR REPLACE FUNCTION refuse_write() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; "
                 "END $$ LANGUAGE plpgsql");
            Exec(std::string("CREATE TRIGGER refuse_regsub BEFORE ") + event +
                 " ON RegSub FOR EACH ROW EXECUTE FUNCTION refuse_write()");
        }
    }
};

// Each kind: a line added, then modified, through the window; then every
// line deleted from the top. The grid row and the line ids follow each
// command and agree with a fresh load of the stored lines.
TEST_P(AssListWriteTest, AddModifyAndDeleteKeepTheGridAndTheIdsInStep)
{
    struct Case
    {
        EAssKind kind;
        const char* account;
        std::vector<RecField> add;
        const char* added;
        std::vector<RecField> modify;
        const char* modified;
    };
    // The modify lists name only what changes. In the Dept case the amount, direction and
    // department change, and the summary 差旅费 must come back untouched from the add.
    const Case cases[] = {
        {EAssKind::Dept, "6602", {{F::Money, "120.5"}, {F::Digest, "差旅费"}, {F::Dept, "销售部"}}, "2002-12-31|记|销售部|差旅费|借|120.50", {{F::Money, "80"}, {F::Credit}, {F::Dept, "行政部"}}, "2002-12-31|记|行政部|差旅费|贷|80.00"},
        {EAssKind::DeptProj, "5001", {{F::Money, "60"}, {F::Digest, "材料"}, {F::Dept, "行政部"}, {F::Item, "一号工程"}}, "2002-12-31|记|行政部|一号工程|材料|借|60.00", {{F::Item, "二号工程"}, {F::Digest, "人工"}}, "2002-12-31|记|行政部|二号工程|人工|借|60.00"},
        {EAssKind::Person, "1221", {{F::CertNo, "5"}, {F::Dept, "销售部"}, {F::Person, "李四"}, {F::Money, "30"}, {F::Digest, "借款"}}, "2002-12-31|记-0005|销售部|李四|借款|借|30.00", {{F::Money, "45"}, {F::Credit}}, "2002-12-31|记-0005|销售部|李四|借款|贷|45.00"},
        {EAssKind::UnitDept, "1123", {{F::Unit, "北方工厂"}, {F::Dept, "行政部"}, {F::CertNo, "3"}, {F::Money, "200"}, {F::Credit}, {F::Digest, "预付"}, {F::Quantity, "4"}, {F::Foreign, "25"}, {F::Salesman, "王五"}, {F::Bill, "B-9"}}, "2002-12-31|记-0003|行政部|北方工厂|预付|贷|200.00|4.00000|25.00|王五|B-9", {{F::Unit, "东方公司"}, {F::Quantity, "6"}, {F::Bill, "B-10"}}, "2002-12-31|记-0003|行政部|东方公司|预付|贷|200.00|6.00000|25.00|王五|B-10"},
        {EAssKind::Unit, "1122", {{F::Unit, "南方公司"}, {F::Money, "99"}, {F::Digest, "货款"}}, "2002-12-31|记|南方公司|货款|借|99.00||", {{F::Credit}, {F::Salesman, "赵六"}}, "2002-12-31|记|南方公司|货款|贷|99.00|赵六|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(op::AssKind(c.kind).szListClass);
        RunList(c.kind, TRUE, c.account, [&](op::CAssBeginListDlg& d) {
            const std::vector<std::string> before = Rows(d);
            const LONG n = d.m_grid.GetRowCount();
            // The starting point has to agree with the database, or the later comparisons would
            // say nothing about the commands.
            ASSERT_EQ(d.m_arrLineId, StoredIds(d));

            Command(d, ID_MXCMD_ADD, c.add, "");
            ASSERT_EQ(d.m_grid.GetRowCount(), n + 1);
            EXPECT_EQ(Row(d, n), c.added);
            EXPECT_EQ(d.m_arrLineId, StoredIds(d));
            // want is the expected list, built by hand from the first load: the new line is
            // appended, then replaced, then the rows are removed from the top.
            std::vector<std::string> want = before;
            want.push_back(c.added);
            EXPECT_EQ(Rows(d), want);
            // The row put in by the add must read the same as one loaded from the tables,
            // including number formats and empty cells.
            EXPECT_EQ(Reloaded(d), Rows(d));
            // The account may have had no lines before, in which case these buttons were off and
            // the first add must switch them on.
            for (UINT cmd : {ID_MXCMD_DELETE, ID_MXCMD_MODIFY, ID_MXCMD_FIND, ID_MXCMD_PRINT, ID_MXCMD_PREVIEW})
                EXPECT_TRUE(Enabled(d, cmd)) << cmd;

            d.m_grid.SetCurrentRow(n);
            // A copy, since the modify must leave every id where it was; the line is updated, not
            // deleted and stored again under a new id.
            const std::vector<UINT> ids = d.m_arrLineId;
            Command(d, ID_MXCMD_MODIFY, c.modify, "");
            EXPECT_EQ(Row(d, n), c.modified);
            EXPECT_EQ(d.m_arrLineId, ids);
            want.back() = c.modified;
            EXPECT_EQ(Rows(d), want);
            EXPECT_EQ(Reloaded(d), Rows(d));

            // From the top: the rows below move up, the ids with them.
            while (d.m_grid.GetRowCount() > 0) {
                d.m_grid.SetCurrentRow(0);
                // Taken before the command: the ids without the first one are what must remain
                // when the rows move up.
                std::vector<UINT> rest(d.m_arrLineId.begin() + 1, d.m_arrLineId.end());
                want.erase(want.begin());
                Command(d, ID_MXCMD_DELETE, {}, "确定删除吗?");
                EXPECT_EQ(Rows(d), want);
                EXPECT_EQ(d.m_arrLineId, rest);
                EXPECT_EQ(d.m_arrLineId, StoredIds(d));
            }
            EXPECT_TRUE(Reloaded(d).empty());
            // The last delete leaves only add.
            EXPECT_TRUE(Enabled(d, ID_MXCMD_ADD));
            for (UINT cmd : {ID_MXCMD_DELETE, ID_MXCMD_MODIFY, ID_MXCMD_FIND, ID_MXCMD_PRINT, ID_MXCMD_PREVIEW})
                EXPECT_FALSE(Enabled(d, cmd)) << cmd;
        });
    }
}

// The unit and department boxes take a code as well as a name (the line
// keeps the name), and an open item keeps the date it arose on, however
// long before the start; the start itself is still refused.
TEST_P(AssListWriteTest, CodesAndEarlierDatesAreTaken)
{
    struct Case
    {
        EAssKind kind;
        const char* account;
        std::vector<RecField> add;
        const char* added;
    };
    // The codes "002", "02", "003" and "01" are typed, but the expected rows show the names. In
    // the UnitDept row the four bars at the end are the empty quantity, foreign, salesman and bill
    // cells.
    const Case cases[] = {
        {EAssKind::Unit, "1122", {{F::Unit, "002"}, {F::Money, "99"}, {F::Digest, "货款"}, {F::Date, "2001-06-15"}}, "2001-06-15|记|南方公司|货款|借|99.00||"},
        {EAssKind::Dept, "6602", {{F::Dept, "02"}, {F::Money, "12"}, {F::Digest, "差旅费"}, {F::Date, "2002-11-30"}}, "2002-11-30|记|销售部|差旅费|借|12.00"},
        {EAssKind::UnitDept, "1123", {{F::Unit, "003"}, {F::Dept, "01"}, {F::Money, "200"}, {F::Digest, "预付"}}, "2002-12-31|记|行政部|北方工厂|预付|借|200.00||||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(op::AssKind(c.kind).szListClass);
        RunList(c.kind, TRUE, c.account, [&](op::CAssBeginListDlg& d) {
            const LONG n = d.m_grid.GetRowCount();
            Command(d, ID_MXCMD_ADD, c.add, "");
            ASSERT_EQ(d.m_grid.GetRowCount(), n + 1);
            EXPECT_EQ(Row(d, n), c.added);
            EXPECT_EQ(Reloaded(d), Rows(d));
        });
    }
}

// A write the database refuses leaves the grid and the ids as the database
// has them: the message, then the list read again (it also shows a line
// stored meanwhile by someone else).
TEST_P(AssListWriteTest, ARefusedWriteShowsTheMessageAndReloads)
{
    struct Case
    {
        UINT cmd;
        const char* event;
        std::vector<RecField> fields;
        const char* messages;
    };
    // The delete asks for confirmation first, so it has two messages; the failure message is the
    // same for all three commands.
    const Case cases[] = {
        {ID_MXCMD_ADD, "INSERT", {{F::Money, "10"}, {F::Digest, "新增"}, {F::Dept, "行政部"}}, "期初数据保存失败,数据库未作修改!"},
        {ID_MXCMD_MODIFY, "UPDATE", {{F::Money, "77"}}, "期初数据保存失败,数据库未作修改!"},
        {ID_MXCMD_DELETE, "DELETE", {}, "确定删除吗?|期初数据保存失败,数据库未作修改!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Removes what the previous pass left, so the account holds one line and row 0 is known.
        Exec("DELETE FROM RegSub WHERE lCodeId = (SELECT lId FROM Code WHERE sCode = '6602')");
        AddLine({.code = "6602", .dept = "行政部", .money = "40", .digest = "原有", .date = "2002-12-31"});
        RunList(EAssKind::Dept, TRUE, "6602", [&](op::CAssBeginListDlg& d) {
            ASSERT_EQ(d.m_grid.GetRowCount(), 1);
            const std::vector<std::string> shown = Rows(d);
            const std::vector<UINT> ids = d.m_arrLineId;
            // Stored behind the window's back, before the refusing trigger.
            AddLine({.code = "6602", .dept = "销售部", .money = "5", .digest = "他人", .date = "2002-12-31"});
            Refuse(c.event);
            d.m_grid.SetCurrentRow(0);
            Command(d, c.cmd, c.fields, c.messages);
            // Dropped before the next pass, whose delete and AddLine would be refused as well.
            // PostgreSQL needs the table's name to drop a trigger, SQLite does not take it.
            Exec("DROP TRIGGER refuse_regsub" + std::string(GetParam() == ::localsql::EngineKind::Sqlite ? "" : " ON RegSub"));
            // The old line unchanged, then the one stored meanwhile. Neither the refused record
            // nor its changes may show.
            std::vector<std::string> want = shown;
            want.push_back("2002-12-31|记|销售部|他人|借|5.00");
            EXPECT_EQ(Rows(d), want);
            EXPECT_EQ(d.m_arrLineId, StoredIds(d));
            EXPECT_EQ(d.m_arrLineId.size(), 2u);
            EXPECT_EQ(d.m_arrLineId[0], ids[0]);
        });
    }
}

// Delete without a current row, or with one past the last line, asks for a
// row and deletes nothing.
TEST_P(AssListWriteTest, DeleteWithoutARowAsksForOne)
{
    AddLine({.code = "6602", .dept = "行政部", .money = "40"});
    const std::string stored = Cell("SELECT COUNT(*) FROM RegSub");
    RunList(EAssKind::Dept, TRUE, "6602", [&](op::CAssBeginListDlg& d) {
        ASSERT_EQ(d.m_grid.GetRowCount(), 1);
        const std::vector<UINT> ids = d.m_arrLineId;
        // With one line only row 0 is valid. The value 1 is the first one past the end, 5 lies
        // further out, and -1 means no current row.
        for (LONG row : {-1L, 1L, 5L}) {
            SCOPED_TRACE(row);
            d.m_grid.SetCurrentRow(row);
            ASSERT_EQ(d.m_grid.GetCurrentRow(), row);
            Command(d, ID_MXCMD_DELETE, {}, "请先选中要删除的行");
            EXPECT_EQ(d.m_grid.GetRowCount(), 1);
            EXPECT_EQ(d.m_arrLineId, ids);
        }
    });
    // An empty list: the command reaches the window though its button is off.
    Exec("DELETE FROM RegSub WHERE lCodeId = (SELECT lId FROM Code WHERE sCode = '6602')");
    RunList(EAssKind::Dept, TRUE, "6602", [&](op::CAssBeginListDlg& d) {
        ASSERT_EQ(d.m_grid.GetRowCount(), 0);
        Command(d, ID_MXCMD_DELETE, {}, "请先选中要删除的行");
    });
    // Exactly one line less than counted at the start, the one taken out by the statement above;
    // none of the delete commands removed anything.
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RegSub"), std::to_string(std::atoi(stored.c_str()) - 1));
}

// A list print goes to the virtual printer's PDF: title, subtitle with the
// local date, the account and the lines.
TEST_P(AssListTest, TheListPrintsItsTitleDateAccountAndLines)
{
    const std::string folder = t::OutputFolder() + "/assprint";
    // The folder is emptied first, so that a PDF found later comes from this run. Paths and
    // expected texts are converted to UTF-8, as the strings in this test are in the program's code
    // page.
    std::filesystem::remove_all(mx::ToUtf8(folder));
    std::filesystem::create_directories(mx::ToUtf8(folder));
    ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(folder).c_str(), 1);
    // The print command opens a common dialog, which nobody would close; the answer confirms it.
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    RunList(EAssKind::Unit, TRUE, "1122", [&](op::CAssBeginListDlg& d) { d.SendMessage(WM_COMMAND, 50000); });
    ::unsetenv("MX_PRINT_FOLDER");
    std::string pdf;
    for (const auto& e : std::filesystem::directory_iterator(mx::ToUtf8(folder)))
        if (e.path().extension() == ".pdf")
            pdf = e.path().string();
    ASSERT_FALSE(pdf.empty());
    std::string text;
    // Needs pdftotext on the machine that runs the tests. popen succeeds when only the shell
    // starts, so a missing tool shows up as empty text in the checks below and not as a null
    // pointer here.
    FILE* f = ::popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[4096];
    // The buffer is not terminated, so exactly the n bytes read are appended; a return of 0 ends
    // the loop.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        text.append(buf, n);
    ::pclose(f);
    const std::string today = mx::ToUtf8(CString("打印日期:") + COleDateTime::GetCurrentTime().Format("%Y.%m.%d"));
    // The print groups the thousands, "3,000.00", where the grid's cell text is "3000.00".
    for (const std::string& want : {mx::ToUtf8("单位往来期初"), today, mx::ToUtf8("科目:应收账款(1122)"),
                                    mx::ToUtf8("东方公司"), mx::ToUtf8("南方公司"), std::string("3,000.00")})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n"
                                                      << text;
}

DBTEST_ENGINES(AssListTest);
// The derived fixture is a suite of its own to the test framework, so it needs its own line to run
// on the engines.
DBTEST_ENGINES(AssListWriteTest);

}  // namespace
