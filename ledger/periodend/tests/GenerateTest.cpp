// Guards the transfer generation against vouchers whose figures differ from
// the books (checked against plain SQL over the posted lines, to the cent),
// formula terms resolved on the wrong side (JG, CE), a transfer with an empty
// side turned into a voucher, a corresponding balance against its direction
// moved the wrong way, profit-and-loss items lost, kept below the cent or
// left without a header, numbers that do not continue the category over
// both voucher tables, and custom transfers stamped before their voucher is
// saved (or partly, when the stamp fails).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <cmath>

#include "CertificExaminDlg.h"
#include "CertificRecordSheet.h"
#include "CertificWindows.h"
#include "LoginTestSupport.h"
#include "MakeCertific.h"
#include "SumupSheet.h"
#include "ExchangeCalSheet.h"
#include "ExchangeCalc.h"
#include "GenerateDlg.h"
#include "MqCwTermDealDlg.h"
#include "TermDealWindows.h"
#include "TransferCertificDlg.h"
#include "UiTest.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxMessageBox.h"
#include "MxClock.h"
#include "MxbaseGlobals.h"
#include "SetTest.h"
#include "SheetView.h"
#include "TransferBuild.h"
#include "TransferStore.h"
#include "UiApp.h"
#include "VCF1.h"

namespace {

using namespace mx::termdeal;

// One built line as the view receives it.
struct CBuilt
{
    // Account code as the Code table holds it, read back from the built line's lCodeId, so
    // expected lines can be written with codes instead of database ids.
    std::string code;
    bool debit;
    std::string money;  // "%.2f"
    // Foreign currency amount in the same two-decimal form; a line without one shows "0.00", not
    // an empty text.
    std::string foreign;
    std::string dept;  // department code, "" for none
    bool operator==(const CBuilt& o) const
    {
        return code == o.code && debit == o.debit && money == o.money && foreign == o.foreign && dept == o.dept;
    }
};
// Lets gtest print a mismatching line as readable text, with 借 for debit and 贷 for credit, instead
// of a dump of the struct's bytes.
std::ostream& operator<<(std::ostream& os, const CBuilt& b)
{
    return os << b.code << (b.debit ? " 借 " : " 贷 ") << b.money << " 外币 " << b.foreign << " 部门 " << b.dept;
}

// Turns an amount in 1/10000 units, the scale of a CURRENCY's int64, into two decimals: 2500000
// gives "250.00". Amounts below half a cent print as zero, so 5 and 10 units (0.0005 and 0.001)
// both read "0.00". A test that must tell such amounts apart has to compare the integers instead.
std::string Fixed(long long scaled)
{
    char b[40];
    std::snprintf(b, sizeof b, "%.2f", static_cast<double>(scaled) / 10000.0);
    return b;
}

namespace t = mx::ui::test;

// Runs the generation window from the navigator's 40001; the script sees it
// started, and Cancel ends it.
void FromNavigator(const std::function<void(CTGenerateDlg&)>& script)
{
    // Stays false when the window did not open or was of another type. An ASSERT inside a lambda
    // leaves that lambda alone and not the test, so this flag is checked after the navigator has
    // closed.
    bool ran = false;
    t::SetDialogScript(CTGenerateDlg::IDD, [&](CWnd* w) {
        mx::ui::PumpMessages();
        auto* g = dynamic_cast<CTGenerateDlg*>(w);
        ASSERT_NE(nullptr, g);
        ran = true;
        script(*g);
        // A failed ASSERT in the caller's script returns to this point, so the window still gets
        // its Cancel and the modal loop ends.
        g->SendMessage(WM_COMMAND, IDCANCEL);
    });
    // The navigator's script opens the generation window with the first command and, once that
    // modal window has closed, leaves the navigator with the second. Both scripts must be in place
    // before DoModal, which does not return until they have run.
    t::SetDialogScript(CMqCwTermDealDlg::IDD, [](CWnd* d) {
        mx::ui::PumpMessages();
        d->SendMessage(WM_COMMAND, CMqCwTermDealDlg::ID_GENERATE);
        d->SendMessage(WM_COMMAND, CMqCwTermDealDlg::ID_EXIT);
    });
    CMqCwTermDealDlg nav(nullptr);
    nav.DoModal();
    // This drops the scripts a caller registered for further windows too, such as the exchange
    // wizard's. A test that calls this function repeatedly has to register them again before each
    // call.
    t::ClearDialogScripts();
    EXPECT_TRUE(ran);
}

bool OkEnabled(CTGenerateDlg& g) { return g.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; }

// Fixture with one small set of books for January 2003 and a recorder in place of the voucher
// view. Fill books figures that the tests quote literally, so changing a voucher there changes
// expected values in several tests. A build puts its headers and lines into m_out, hands them to
// the view runner, and the recorder copies them into m_heads, m_built and m_quantities for
// comparison.
class GenerateTest : public basetest::CSetTest
{
protected:
    void Prepare() override
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
        // Own adds up the posted voucher lines and nothing else, so an opening balance beside them
        // would make its figures differ from the account's real closing.
        m_set.WithoutOpenings();
    }
    void Fill() override
    {
        // The fourth argument is the account's own side, true for debit. The two optional ones
        // after it are the unit of measure and the currency id. The profit account 4103 is a
        // credit account, which matters for the sign of its closing in the last database test.
        ASSERT_TRUE(m_set.AddAccount("4103", "本年利润", "权益", false));
        ASSERT_TRUE(m_set.AddAccount("6401", "主营业务成本", "损益", true));
        ASSERT_TRUE(m_set.AddAccount("6402", "其他业务成本", "损益", true));
        ASSERT_TRUE(m_set.AddAccount("6403", "税金及附加", "损益", true));
        ASSERT_TRUE(m_set.AddAccount("6603", "财务费用", "损益", true));
        // An asset account kept on the credit side on purpose: the exchange test needs one to show
        // that the difference follows the account's own side and not its class.
        ASSERT_TRUE(m_set.AddAccount("1003", "外币备用金", "资产", false, "", 1));
        ASSERT_TRUE(m_set.AddAccount("2203", "预收外币", "负债", false, "", 1));
        ASSERT_TRUE(m_set.AddAccount("6061", "汇兑损益", "损益", true));
        // Two parents with leaves numbered alike, 01 and 02, so that a transfer from 1321 to 1406
        // can pair 132101 with 140601 and 132102 with 140602.
        for (const char* code : {"1321", "132101", "132102", "1406", "140601", "140602"})
            ASSERT_TRUE(m_set.AddAccount(code, "商品", "资产", true));
        // Makes 6603 an account kept by department, so its two opposite balances are transferred
        // as separate lines.
        Exec("UPDATE Code SET sAssBook = 'C' WHERE sCode = '6603'");
        // A voucher text gives the date, the category (记 or 转) and then the lines, parted by
        // slashes: 借 for debit or 贷 for credit, the amount, and optionally 部门 (department), 外币
        // (foreign amount) or 数量 (quantity). The word "posted" books it; without that word it
        // stays among the unposted vouchers.
        Voucher("2003-01-05 记 1001 借 1000 / 4001 贷 1000 posted");
        // With the next two vouchers 6602 has 370 debit and 120 credit: department 01 ends at 0,
        // department 02 at 250, the account at 250. A build that took turnover for balance, or
        // missed the department split, would show a different figure.
        Voucher("2003-01-09 转 6602 借 120 部门=01 / 1001 贷 120 posted");
        Voucher("2003-01-10 转 1001 借 120 / 6602 贷 120 部门=01 posted");
        Voucher("2003-01-11 转 6602 借 250 部门=02 / 1001 贷 250 posted");
        // Together with the next voucher 100202 holds 8270 for 1000 foreign units, a book rate of
        // exactly 8.27. The exchange cases are worked out from this.
        Voucher("2003-01-12 记 100202 借 827 外币=100 / 4001 贷 827 posted");
        Voucher("2003-01-12 记 100202 借 7443 外币=900 / 4001 贷 7443 posted");
        // A foreign currency liability of 8250 for 1000 units; the next voucher gives the
        // credit-side 1003 a balance of 4000 for 500 units.
        Voucher("2003-01-13 记 1001 借 8250 / 2203 贷 8250 外币=1000 posted");
        Voucher("2003-01-13 记 1001 借 4000 / 1003 贷 4000 外币=500 posted");
        // Credits a debit account that has no other posting, leaving 140502 at -100.00, the
        // balance against its direction that the corresponding transfer must handle.
        Voucher("2003-01-13 转 1001 借 100 / 140502 贷 100 posted");
        // 0.0005 is 5 units of 1/10000 and lies below the 0.001 limit of the profit-and-loss
        // transfer. The next voucher puts 6403 exactly on that limit with 10 units.
        Voucher("2003-01-14 转 6402 借 0.0005 / 1001 贷 0.0005 posted");
        Voucher("2003-01-14 转 6403 借 0.001 / 1001 贷 0.001 posted");
        // With the next voucher 6603 has 100 in department 01 and -100 in department 02. The
        // account's sum is 0 although both departments have something to move.
        Voucher("2003-01-15 转 6603 借 100 部门=01 / 1001 贷 100 posted");
        Voucher("2003-01-15 转 1001 借 100 / 6603 贷 100 部门=02 posted");
        Voucher("2003-01-16 转 6401 借 300 / 1001 贷 300 posted");
        Voucher("2003-01-16 转 132101 借 60 / 1001 贷 60 / 132102 借 40 / 1001 贷 40 posted");
        // An unposted voucher holds the category's highest number.
        Voucher("2003-01-20 转 1001 借 1 / 4001 贷 1");
        // Pushes the unposted voucher's number well above the posted ones. The next number in
        // category 转 must then be 41, and a numbering that looked at the posted table alone would
        // give a much smaller one.
        Exec("UPDATE UnregMain SET lRegId = 40 WHERE sSign = '转'");
    }
    void SetUpSet() override
    {
        ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName));
        // A popup that is not shown, there to be the parent of the sheet.
        ASSERT_TRUE(m_host.CreateEx(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(m_sheet.CreateHeadless(&m_host, 3000));
        // The recorder takes the place of the real voucher view. The runner it replaces is kept,
        // both for putting back at the end and for the tests that want the real view.
        m_previous = SetTransferViewRunner([this](CPtrList& main, CPtrList& sub) {
            ++m_views;
            // Cleared on each run, so the vectors hold the latest view's content and not a sum
            // over several builds. When a build shows no view they keep the previous run's
            // content, and a test has to look at m_views first.
            m_built.clear();
            m_quantities.clear();
            m_heads.clear();
            // The headers are copied by value, so the record stays usable whatever happens to the
            // lists afterwards.
            for (POSITION p = main.GetHeadPosition(); p;)
                m_heads.push_back(*static_cast<_UnregMainInfo*>(main.GetNext(p)));
            for (POSITION p = sub.GetHeadPosition(); p;) {
                const auto* s = static_cast<_UnregSubInfo*>(sub.GetNext(p));
                m_quantities.push_back(s->dAmount);
                // Ids are turned back into codes here. A department id of 0 stands for no
                // department and becomes an empty text, without a query.
                m_built.push_back({Code(s->lCodeId), s->bDirect != 0, Fixed(s->mMoney.int64),
                                   Fixed(s->mForeign.int64),
                                   s->lDeptId ? Cell("SELECT sDeptId FROM Dept WHERE lDeptId = " +
                                                     std::to_string(s->lDeptId))
                                              : ""});
            }
            // Plays the user's decision: true means the voucher was saved, false that the view was
            // left without saving.
            return m_bSave;
        });
    }
    void TearDownSet() override
    {
        // The recorder captures this fixture by pointer, so leaving it registered would let a
        // later build call into a destroyed object.
        SetTransferViewRunner(m_previous);
        // Disarms a planned failure that a test left behind when an ASSERT ended it between arming
        // and disarming.
        CMqCwTrans::FailStatement(0);
        // The child goes before its host. The window checks are needed because a failed ASSERT
        // during setup can end it before the windows exist.
        if (::IsWindow(m_sheet.m_hWnd))
            m_sheet.DestroyWindow();
        if (::IsWindow(m_host.m_hWnd))
            m_host.DestroyWindow();
    }

    // std::stol throws on a text without digits, so a mistyped code stops the test here instead of
    // quietly passing id 0 on.
    LONG Id(const std::string& code) { return std::stol(Cell("SELECT lId FROM Code WHERE sCode = '" + code + "'")); }
    std::string Code(LONG id) { return Cell("SELECT sCode FROM Code WHERE lId = " + std::to_string(id)); }
    // The oracle: an account's January closing in its own direction from the
    // posted lines of valid vouchers alone.
    std::string Own(const std::string& code, const std::string& dept = "", const std::string& column = "mMoney")
    {
        // Debits count plus and credits minus, and the result is turned by the account's own side.
        // The 100 credited to debit account 140502 gives -100.00, while the 8250 credited to
        // credit account 2203 gives 8250.00. The column argument switches the same sum from money
        // to the foreign amount.
        std::string sql =
            "SELECT SUM(CASE WHEN s.bDirect <> 0 THEN s." + column + " ELSE -s." + column +
            " END) * (CASE WHEN c.bDirect <> 0 THEN 1 "
            "ELSE -1 END) FROM RegSub s JOIN RegMain m ON m.lTieId = s.lTieId JOIN Code c ON c.lId = s.lCodeId "
            "WHERE m.byFlag = 0 AND m.byPeroid <= 1 AND c.sCode = '" +
            code + "'";
        if (!dept.empty())
            sql += " AND s.lDeptId = (SELECT lDeptId FROM Dept WHERE sDeptId = '" + dept + "')";
        // The account's side stands outside the SUM, so SQL requires the grouping. The filter on
        // one code keeps it to a single row.
        sql += " GROUP BY c.bDirect";
        return Fixed(m_set.MoneyCell(sql));
    }
    std::string MaxNumber()
    {
        // Looks at both voucher tables for category 转 in period 1, because a number may be taken
        // by a posted or by an unposted voucher.
        return Cell("SELECT MAX(n) FROM (SELECT lRegId AS n FROM RegMain WHERE sSign = '转' AND byPeroid = 1 UNION "
                    "SELECT lRegId AS n FROM UnregMain WHERE sSign = '转' AND byPeroid = 1) t");
    }

    // One line of a custom transfer in short form; the foreign formula may be left out and is then
    // empty.
    struct CDefLine
    {
        const char* code;
        bool debit;
        const char* formula;
        const char* foreign = "";
    };
    // Stores a custom transfer through the real store, so the builder reads the definition from
    // the database as it would in use.
    void AddCustom(const char* number, const std::vector<CDefLine>& lines)
    {
        CTransfer t;
        t.strTranId = number;
        t.kind = ETransferKind::Custom;
        t.strSign = "转";
        t.strDigest = "期末结转";
        // One attached document, which the custom test expects to find again in the built header.
        t.nDocu = 1;
        for (const CDefLine& d : lines) {
            CTransferLine l;
            l.lCodeId = Id(d.code);
            l.strDigest = "结转";
            l.bDirect = d.debit;
            l.strFormula = d.formula;
            l.strFgnFormula = d.foreign;
            t.lines.push_back(l);
        }
        CTransferStore store(g_pDB);
        ASSERT_TRUE(store.Add(t)) << store.Error().GetString();
    }
    // Stores a two-line transfer from one account to another. It serves the corresponding and the
    // profit-and-loss kinds, which differ here in their digest and in whether the formulas are
    // stored as null.
    void AddPair(ETransferKind kind, const char* number, const char* from, const char* to)
    {
        CTransfer t;
        t.strTranId = number;
        t.kind = kind;
        t.strSign = "转";
        t.strDigest = kind == ETransferKind::Corresponding ? "对应结转" : " ";
        for (bool role : {true, false}) {
            CTransferLine l;
            l.lCodeId = Id(role ? from : to);
            l.strDigest = t.strDigest;
            // In a pair this flag tells the out-account (true) from the in-account and does not
            // fix the side the line is booked on. 6602 is stored with true, yet the built voucher
            // credits it.
            l.bDirect = role;
            l.bNullFormulas = kind == ETransferKind::Corresponding;
            t.lines.push_back(l);
        }
        CTransferStore store(g_pDB);
        ASSERT_TRUE(store.Add(t)) << store.Error().GetString();
    }
    // Ticks the rows whose column 1 is one of the texts (all when empty).
    void Tick(int col, const std::vector<std::string>& which = {})
    {
        for (LONG r = 1; r <= m_sheet.GetMaxRow(); ++r) {
            const std::string first = m_sheet.GetTextRC(r, 1).GetString();
            bool on = which.empty();
            for (const std::string& w : which)
                on = on || w == first;
            m_sheet.SetTextRC(r, col, on ? kTick : "");
        }
    }

    CWnd m_host;
    // The sheet that Fill writes and the builders read. The list on it and its ticks are the state
    // that links the two steps, so Fill has to come before Tick, and Tick before a build.
    CVCF1 m_sheet;
    // The runner that was registered before the recorder, which is the real voucher view.
    TransferViewRunner m_previous;
    bool m_bSave = true;
    // Counts view runs and is not reset by the recorder; tests that count per case set it to 0
    // themselves.
    int m_views = 0;
    std::vector<CBuilt> m_built;
    std::vector<double> m_quantities;  // each built line's dAmount
    std::vector<_UnregMainInfo> m_heads;
    // Receives the headers and lines of a build; tests reuse the same object for several builds
    // one after another.
    CTransferVouchers m_out;
};

// The custom builder's figures, formula by formula, against hand-computed
// vouchers that the plain-SQL oracle confirms.
TEST_P(GenerateTest, CustomTransfersBookTheirFormulasAgainstTheBooks)
{
    // Confirms the books behind the expected figures first. If the vouchers in Fill change, the
    // test stops here and not at a puzzling formula result.
    ASSERT_EQ("250.00", Own("6602"));
    ASSERT_EQ("300.00", Own("6401"));
    ASSERT_EQ("8270.00", Own("100202"));
    // QM is the closing balance, 250 for 6602, and JG() without an account takes the total of the
    // opposite side, so 1001 is credited with 250.
    AddCustom("001", {{"140501", true, "QM(\"6602\",\"月\")"}, {"1001", false, "JG()"}});
    // The debits come to 300 + 250 = 550. The first CE() takes the whole difference; the second
    // then finds 0, and its line must be missing from the voucher.
    AddCustom("002", {{"140501", true, "QM(\"6401\")"},
                      {"140502", true, "QM(\"6602\")"},
                      {"1001", false, "CE()"},
                      {"100201", false, "CE()"}});
    // 4103 has no posting, so the credit side is 0 while the debit side has 250. Such a half
    // voucher must be refused with a message.
    AddCustom("003", {{"140501", true, "QM(\"6602\")"}, {"1001", false, "QM(\"4103\")"}});
    // The second formula gives the foreign amount: 8270.00 in money goes with 1000.00 in currency
    // on the same line.
    AddCustom("004", {{"100202", true, "QM(\"100202\")", "WQM(\"100202\")"}, {"4001", false, "JG()"}});
    // FS is the turnover of one side, with the period given once as "1" and once as "月", both
    // meaning January here: 370 - 120 = 250. JG with an account code refers to that account's
    // line, so 4001 gets 250 * 2 = 500, and the closing JG() on the debit side takes the 500
    // credited.
    AddCustom("005", {{"140501", true, "FS(\"6602\",\"1\",\"借\")-FS(\"6602\",\"月\",\"贷\")"},
                      {"4001", false, "JG(\"140501\")*2"},
                      {"1001", true, "JG()"}});

    struct CCase
    {
        const char* number;
        std::vector<CBuilt> lines;
        const char* message;  // "" for none
    };
    const CCase cases[] = {
        {"001", {{"140501", true, "250.00", "0.00", ""}, {"1001", false, "250.00", "0.00", ""}}, ""},
        {"002",
         {{"140501", true, "300.00", "0.00", ""},
          {"140502", true, "250.00", "0.00", ""},
          {"1001", false, "550.00", "0.00", ""}},
         ""},
        {"003", {}, "序号[003]贷方分录为0未生成数据"},
        {"004", {{"100202", true, "8270.00", "1000.00", ""}, {"4001", false, "8270.00", "0.00", ""}}, ""},
        // 370 debit - 120 credit on the debit line; the credit line doubles
        // it; the last debit line takes the credit total.
        {"005",
         {{"140501", true, "250.00", "0.00", ""},
          {"4001", false, "500.00", "0.00", ""},
          {"1001", true, "500.00", "0.00", ""}},
         ""},
    };
    ASSERT_EQ(5, CTransferGenerate(g_pDB, m_sheet).Fill(EGenerateKind::Custom));
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.number);
        // A message box that no answer was pushed for fails the test, so the cases without a
        // message also prove that none appears.
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        if (*c.message)
            boxes.Push(IDOK);
        m_views = 0;
        // A new generator for each case works on the sheet filled once above; the single tick
        // decides which definition is built.
        CTransferGenerate g(g_pDB, m_sheet);
        Tick(4, {c.number});
        g.BuildCustom(m_out);
        if (*c.message) {
            ASSERT_EQ(1u, boxes.Boxes().size());
            EXPECT_STREQ(c.message, boxes.Boxes()[0].text.GetString());
            EXPECT_EQ(0, m_views);
            // The refused transfer sits in row 3, and its tick is replaced by a cross-like mark.
            // That mark is the Cyrillic letter and not a Latin X, so a comparison with "X" would
            // fail.
            EXPECT_EQ("\u0425", std::string(m_sheet.GetTextRC(3, 4).GetString()));  // Cyrillic Ha
            continue;
        }
        ASSERT_EQ(1, m_views);
        EXPECT_EQ(c.lines, m_built);
        ASSERT_EQ(1u, m_heads.size());
        // The expected number is checked against plain SQL and as the literal 41. It stays 41 from
        // case to case because the recorder writes no voucher.
        EXPECT_EQ(std::stol(MaxNumber()) + 1, m_heads[0].lRegId);
        EXPECT_EQ(41, m_heads[0].lRegId);
        EXPECT_EQ(1, m_heads[0].byPeroid);
        EXPECT_EQ(1, m_heads[0].nDocu);
        EXPECT_STREQ("转", m_heads[0].sSign);
    }
}

// Several ticked transfers: one header each, in row order; the business date
// on the definitions only once the view saved, all of them in one
// transaction, and none when that transaction fails.
TEST_P(GenerateTest, CustomTransfersAreStampedOnlyWhenTheirVoucherIsSaved)
{
    AddCustom("001", {{"140501", true, "QM(\"6602\")"}, {"1001", false, "JG()"}});
    AddCustom("002", {{"140501", true, "QM(\"6401\")"}, {"1001", false, "JG()"}});
    // Counts the definitions with a real last-transfer date. The comparison with the year 2000
    // leaves out null as well as an old placeholder date, so it does not matter how an unstamped
    // row is stored.
    const std::string stamped = "SELECT COUNT(*) FROM AutoMain WHERE dtLast > " +
                                std::string(g_pDB->SQLQuote("2000-01-01 00:00:00").GetString());
    CTransferGenerate g(g_pDB, m_sheet);
    ASSERT_EQ(2, g.Fill(EGenerateKind::Custom));
    EXPECT_EQ("", std::string(m_sheet.GetTextRC(1, 3).GetString()));

    Tick(4);
    // First the user leaves the view without saving: both vouchers are built, but no date may be
    // written.
    m_bSave = false;
    g.BuildCustom(m_out);
    ASSERT_EQ(2u, m_heads.size());
    // Neither header is in the database yet, so the second one's id must follow from the first and
    // not from another look at the tables.
    EXPECT_EQ(m_heads[0].lTieId + 1, m_heads[1].lTieId);
    EXPECT_EQ(4u, m_built.size());
    EXPECT_FALSE(g.Saved());
    EXPECT_EQ("0", Cell(stamped));

    m_bSave = true;
    // Breaks the first, second and third statement in turn while the view itself reports success.
    // With two definitions to stamp, a partial result would show as a count of 1, so the 0 after
    // each round proves that everything is rolled back.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        mx::CMessageBoxResponder boxes([](const CString&) {});
        boxes.Push(IDOK);
        CMqCwTrans::FailStatement(k);
        g.BuildCustom(m_out);
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ("0", Cell(stamped));
        // The list must not run ahead of the database: the date cell stays empty when stamping
        // failed.
        EXPECT_EQ("", std::string(m_sheet.GetTextRC(1, 3).GetString()));
    }

    // No new Fill or Tick comes before this call, so the generator and the selection must still be
    // usable after three failed attempts.
    g.BuildCustom(m_out);
    EXPECT_TRUE(g.Saved());
    EXPECT_EQ("2", Cell(stamped));
    EXPECT_EQ("2003-01-01", std::string(m_sheet.GetTextRC(1, 3).GetString()));
    EXPECT_EQ("2003-01-01", std::string(m_sheet.GetTextRC(2, 3).GetString()));
    // The dates checked above were written into the sheet by the build. This Fill reads the list
    // again from the database, which shows that they were stored too.
    ASSERT_EQ(2, g.Fill(EGenerateKind::Custom));
    EXPECT_EQ("2003-01-01", std::string(m_sheet.GetTextRC(2, 3).GetString()));
}

// The real view: a save that fails keeps it open and leaves the custom
// transfers unstamped; the next save stamps them.
TEST_P(GenerateTest, AFailedSaveInTheViewLeavesTheTransfersUnstamped)
{
    AddCustom("001", {{"140501", true, "QM(\"6602\")"}, {"1001", false, "JG()"}});
    const std::string stamped = "SELECT COUNT(*) FROM AutoMain WHERE dtLast > " +
                                std::string(g_pDB->SQLQuote("2000-01-01 00:00:00").GetString());
    SetTransferViewRunner(m_previous);  // the real view
    // The third field of SYSTEMTIME is the day of the week and the fourth the day, so this is noon
    // on 1 February 2003.
    const SYSTEMTIME now = {2003, 2, 0, 1, 12, 0, 0, 0};
    mx::SetClockForTest(&now);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    int exits = 0;
    t::SetDialogScript(CTTransferCertificDlg::IDD, [&](CWnd* w) {
        mx::ui::PumpMessages();
        auto* view = dynamic_cast<CTTransferCertificDlg*>(w);
        ASSERT_NE(nullptr, view);
        view->SendMessage(WM_COMMAND, 50004);
        // 31 January lies after the last voucher of the set, 20 January, so the date order of the
        // vouchers is kept.
        view->ShownForm().SetCellContent("Y2", "01/31/2003");
        // Both answers are queued before the save command, since the command does not return until
        // its message boxes have been answered.
        boxes.Push(IDYES);
        boxes.Push(IDOK);
        // Armed just around the save, so the first statement of that transaction fails and the
        // second attempt below runs undisturbed.
        CMqCwTrans::FailStatement(1);
        view->SendMessage(WM_COMMAND, 50010);
        CMqCwTrans::FailStatement(0);
        // Counts save attempts. An ASSERT that fails in this script leaves the lambda early, and
        // the total of 2 checked at the end would then be missed.
        ++exits;
        ASSERT_TRUE(::IsWindow(w->m_hWnd) && ::IsWindowVisible(w->m_hWnd));
        EXPECT_FALSE(view->Saved());
        EXPECT_STREQ("将凭证保存到数据库时出错!", boxes.Boxes().back().text.GetString());
        EXPECT_EQ("0", Cell(stamped));
        // The failed save must not leave a header behind; together with the final count of 1 this
        // shows that the second attempt gets the same number 41.
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregMain WHERE lRegId = 41"));
        boxes.Push(IDYES);
        boxes.Push(IDOK);
        view->SendMessage(WM_COMMAND, 50010);
        ++exits;
    });
    CTransferGenerate g(g_pDB, m_sheet);
    ASSERT_EQ(1, g.Fill(EGenerateKind::Custom));
    Tick(4);
    g.BuildCustom(m_out);
    mx::SetClockForTest(nullptr);
    t::ClearDialogScripts();
    EXPECT_EQ(2, exits);
    EXPECT_TRUE(g.Saved());
    EXPECT_STREQ("凭证生成完毕", boxes.Boxes().back().text.GetString());
    EXPECT_EQ("1", Cell(stamped));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM UnregMain WHERE lRegId = 41"));
    EXPECT_EQ("2003-01-01", std::string(m_sheet.GetTextRC(1, 3).GetString()));
}

// A balance against the out-account's direction swaps the sides, so the
// out-account ends at 0.
TEST_P(GenerateTest, CorrespondingTransferEmptiesTheOutAccountWhateverItsSign)
{
    ASSERT_EQ("-100.00", Own("140502"));
    AddPair(ETransferKind::Corresponding, "001", "140502", "140501");
    AddPair(ETransferKind::Corresponding, "002", "6401", "4103");
    AddPair(ETransferKind::Corresponding, "003", "1321", "1406");
    CTransferGenerate g(g_pDB, m_sheet);
    ASSERT_EQ(3, g.Fill(EGenerateKind::Parallel));
    // In this list columns 2 and 3 show the out-account and the in-account, which is why the tick
    // sits in column 5.
    EXPECT_EQ("140502", std::string(m_sheet.GetTextRC(1, 2).GetString()));
    EXPECT_EQ("140501", std::string(m_sheet.GetTextRC(1, 3).GetString()));
    Tick(5);
    g.BuildParallel(m_out);
    // 140502 stands at -100, so it is debited with 100, and its partner credited, instead of a
    // credit of -100. 6401 has its normal debit balance of 300 and is credited.
    const std::vector<CBuilt> expected = {{"140502", true, "100.00", "0.00", ""},
                                          {"140501", false, "100.00", "0.00", ""},
                                          {"6401", false, "300.00", "0.00", ""},
                                          {"4103", true, "300.00", "0.00", ""},
                                          // parents: leaf by leaf, paired by their codes below them
                                          {"132101", false, "60.00", "0.00", ""},
                                          {"140601", true, "60.00", "0.00", ""},
                                          {"132102", false, "40.00", "0.00", ""},
                                          {"140602", true, "40.00", "0.00", ""}};
    EXPECT_EQ(expected, m_built);
    // One header for each definition: the transfer between the two parents keeps its four leaf
    // lines under a single one.
    ASSERT_EQ(3u, m_heads.size());
    EXPECT_EQ(41, m_heads[0].lRegId);

    // Nothing to move: the empty-result message, no view.
    Exec("DELETE FROM AutoMain WHERE sTranId <> '001'");
    // No Tick follows this Fill, and 140502 still stands at -100 because the recorder posts
    // nothing. The result is empty since no row is chosen.
    ASSERT_EQ(1, g.Fill(EGenerateKind::Parallel));
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    m_views = 0;
    g.BuildParallel(m_out);
    EXPECT_EQ(0, m_views);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("所选科目金额为0", boxes.Boxes()[0].text.GetString());
}

// Profit and loss: by department when the account keeps them (a zero item
// dropped), skipped below 0.001, 0.001 kept as lines of 0.00, and items
// summing to 0 under their own header without a profit line.
TEST_P(GenerateTest, ProfitAndLossTransfersEveryItemToTheProfitAccount)
{
    // Department 01 has postings but a balance of 0, the case that must not produce a line.
    ASSERT_EQ("0.00", Own("6602", "01"));
    ASSERT_EQ("250.00", Own("6602", "02"));
    AddPair(ETransferKind::ProfitLoss, "1", "6602", "4103");
    AddPair(ETransferKind::ProfitLoss, "2", "6401", "4103");
    AddPair(ETransferKind::ProfitLoss, "3", "6402", "4103");
    AddPair(ETransferKind::ProfitLoss, "4", "6403", "4103");
    AddPair(ETransferKind::ProfitLoss, "5", "6603", "4103");
    CTransferGenerate g(g_pDB, m_sheet);
    ASSERT_EQ(5, g.Fill(EGenerateKind::Cource));
    EXPECT_STREQ("转", g.CourceSign().GetString());
    Tick(4);
    g.BuildCource(m_out, g.CourceSign());
    // 6602 shows department 02 alone, as 01 is at 0. 6402 with 0.0005 is missing, while 6403 with
    // 0.001 stays and prints as 0.00. The two lines of 6603 add up to 100 - 100 = 0, so there is
    // nothing for 4103 to take.
    const std::vector<CBuilt> expected = {
        {"6602", false, "250.00", "0.00", "02"},
        {"4103", true, "250.00", "0.00", ""},
        {"6401", false, "300.00", "0.00", ""},
        {"4103", true, "300.00", "0.00", ""},
        {"6403", false, "0.00", "0.00", ""},
        {"4103", true, "0.00", "0.00", ""},
        {"6603", false, "100.00", "0.00", "01"},
        {"6603", false, "-100.00", "0.00", "02"},
    };
    EXPECT_EQ(expected, m_built);
    // Five transfers are ticked but 6402 yields no voucher. It must not use up a number either, so
    // the four headers run from 41 to 44 without a gap.
    ASSERT_EQ(4u, m_heads.size());
    for (size_t i = 0; i < m_heads.size(); ++i)
        EXPECT_EQ(41 + static_cast<LONG>(i), m_heads[i].lRegId);
}

// The transfer closes the posted balances: the month's unposted cost
// voucher on 6401 (90.00) is named before anything is built, the user may
// stop; going on leaves it out (the posted 300.00, by plain SQL), and once it
// is posted the transfer takes it (390.00) without a question.
TEST_P(GenerateTest, ProfitAndLossNamesTheUnpostedVouchersItLeavesOutAndTheUserMayStop)
{
    std::string error;
    // AddVoucher returns the voucher's tie id, or 0 with a reason in error. The id is needed below
    // to find its number and to post it.
    const LONG cost = m_set.AddVoucher("2003-01-30 转 6401 借 90 / 140601 贷 90", error);
    ASSERT_NE(0, cost) << error;
    ASSERT_NE(0, m_set.AddVoucher("2003-01-30 转 6401 借 5 / 140601 贷 5 void", error)) << error;
    const std::string number = Cell("SELECT lRegId FROM UnregMain WHERE lTieId = " + std::to_string(cost));
    AddPair(ETransferKind::ProfitLoss, "1", "6401", "4103");
    AddPair(ETransferKind::ProfitLoss, "2", "6602", "4103");
    CTransferGenerate g(g_pDB, m_sheet);
    ASSERT_EQ(2, g.Fill(EGenerateKind::Cource));
    Tick(4);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // Answering no must end the run before the view is reached, which m_views still at 0 shows.
    boxes.Push(IDNO);
    g.BuildCource(m_out, g.CourceSign());
    EXPECT_EQ(0, m_views) << "stopped: nothing built";
    ASSERT_EQ(1u, boxes.Boxes().size());
    const std::string asked = boxes.Boxes()[0].text.GetString();
    EXPECT_NE(std::string::npos, asked.find("转-" + number + "  2003-01-30")) << asked;
    // Neither the voided voucher nor the unposted one on other accounts.
    size_t named = 0;
    // Counts dates preceded by two blanks, the form each voucher has in the message. One hit means
    // that neither the voided voucher over 5 nor the one of 20 January on 1001 and 4001 is named.
    for (size_t at = asked.find("  2003-"); at != std::string::npos; at = asked.find("  2003-", at + 1))
        ++named;
    EXPECT_EQ(1u, named) << asked;
    EXPECT_NE(std::string::npos, asked.find("尚未记帐")) << asked;

    boxes.Push(IDYES);
    g.BuildCource(m_out, g.CourceSign());
    ASSERT_EQ(1, m_views);
    ASSERT_EQ(2u, boxes.Boxes().size());
    ASSERT_EQ("300.00", Own("6401"));
    // Guards the indexing that follows: a build with too few lines ends the test here instead of
    // reading past the vector.
    ASSERT_GE(m_built.size(), 2u);
    EXPECT_EQ((CBuilt{"6401", false, Own("6401"), "0.00", ""}), m_built[0]);

    // Puts an auditor on the voucher before it is posted through the test set.
    Exec("UPDATE UnregMain SET lUCheck = 3 WHERE lTieId = " + std::to_string(cost));
    ASSERT_TRUE(m_set.PostVoucher(cost, 1, error)) << error;
    // No answer is queued for this run, so a question here would fail the test through the
    // responder.
    g.BuildCource(m_out, g.CourceSign());
    ASSERT_EQ(2, m_views);
    EXPECT_EQ(2u, boxes.Boxes().size()) << "nothing left out, nothing asked";
    ASSERT_EQ("390.00", Own("6401"));
    ASSERT_GE(m_built.size(), 2u);
    EXPECT_EQ((CBuilt{"6401", false, "390.00", "0.00", ""}), m_built[0]);
    // The profit line must grow along with the cost line, from 300 to 300 + 90 = 390.
    EXPECT_EQ((CBuilt{"4103", true, "390.00", "0.00", ""}), m_built[1]);
}

// Sales cost: the revenue quantity of the month at the inventory's unit
// cost, accounts paired by their code below the marked parents.
TEST_P(GenerateTest, SalesCostBooksTheSoldQuantityAtTheUnitCost)
{
    ASSERT_TRUE(m_set.AddAccount("6051", "其他业务收入", "损益", false));
    ASSERT_TRUE(m_set.AddAccount("605101", "甲收入", "损益", false, "件"));
    ASSERT_TRUE(m_set.AddAccount("605102", "乙收入", "损益", false));
    ASSERT_TRUE(m_set.AddAccount("6411", "销售成本", "损益", true));
    ASSERT_TRUE(m_set.AddAccount("641101", "甲成本", "损益", true));
    ASSERT_TRUE(m_set.AddAccount("641102", "乙成本", "损益", true));
    // LogIn is followed by selecting the set's database again, as the statements after it have to
    // run there.
    LogIn(basetest::CLogIn());
    ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName));
    // 1000 for 80 pieces gives a unit cost of 12.5. The 30 pieces sold by the next voucher then
    // cost 30 * 12.5 = 375; their revenue of 600 plays no part.
    Voucher("2003-01-17 记 140501 借 1000 数量=80 / 4001 贷 1000 posted");
    Voucher("2003-01-18 记 1001 借 600 / 605101 贷 600 数量=30 posted");
    CTransferStore store(g_pDB);
    ASSERT_TRUE(store.SetSalesCostMarks(Id("1405"), Id("6051"), Id("6411")));
    CTransferGenerate g(g_pDB, m_sheet);
    // Both cost accounts are listed, though 乙 has neither a sale nor an inventory quantity. It
    // therefore shows a row but makes no voucher.
    ASSERT_EQ(2, g.Fill(EGenerateKind::Costing));
    EXPECT_EQ("641101", std::string(m_sheet.GetTextRC(1, 1).GetString()));
    EXPECT_DOUBLE_EQ(30, m_sheet.GetNumberRC(1, 3));
    EXPECT_DOUBLE_EQ(12.5, m_sheet.GetNumberRC(1, 4));
    g.BuildCosting(m_out, "转", COleDateTime(2003, 1, 31, 0, 0, 0).m_dt);
    const std::vector<CBuilt> expected = {{"641101", true, "375.00", "0.00", ""},
                                          {"140501", false, "375.00", "0.00", ""}};
    EXPECT_EQ(expected, m_built);
    ASSERT_EQ(1u, m_heads.size());
    EXPECT_EQ(COleDateTime(2003, 1, 31, 0, 0, 0).m_dt, m_heads[0].dtBill);

    // The same through the window: its voucher dialog gives category and date.
    m_views = 0;
    t::SetDialogScript(CTCertificInfoDlg::IDD, [](CWnd* w) {
        mx::ui::PumpMessages();
        t::SelectItem(w->GetDlgItem(CTCertificInfoDlg::IDC_SIGN)->m_hWnd, 3);
        // A different date from the direct call above, so the final check can tell that the
        // dialog's date reached the header.
        t::TypeText(w->GetDlgItem(CTCertificInfoDlg::IDC_DATE)->m_hWnd, "2003-01-30");
        w->SendMessage(WM_COMMAND, IDOK);
    });
    FromNavigator([&](CTGenerateDlg& w) {
        t::Click(w.GetDlgItem(CTGenerateDlg::IDC_KIND_COSTING)->m_hWnd);
        // The sales cost list needs no ticks: OK is enabled as soon as the kind is chosen.
        EXPECT_TRUE(OkEnabled(w));
        w.SendMessage(WM_COMMAND, IDOK);
    });
    ASSERT_EQ(1, m_views);
    EXPECT_EQ(expected, m_built);
    ASSERT_EQ(1u, m_heads.size());
    EXPECT_STREQ("转", m_heads[0].sSign);
    EXPECT_EQ(COleDateTime(2003, 1, 30, 0, 0, 0).m_dt, m_heads[0].dtBill);
}

// Sales cost over several products: each cost account paired with the
// inventory and revenue accounts of its code below the marks (added in
// another order than their codes), one voucher per product with an amount,
// each against plain SQL over the posted lines; a product without a revenue
// partner, without inventory figures or without an inventory partner makes
// no voucher.
TEST_P(GenerateTest, SalesCostOfSeveralProductsAgreesWithPlainSql)
{
    struct CAdd
    {
        const char *code, *name, *cls;
        bool debit;
        const char* measure;
    };
    // The codes are out of order and differ in order between the three groups, so pairing by row
    // or by id would match the wrong products. The partners of 648104 and 648106 do not exist, and
    // 140705 exists but gets no posting.
    const CAdd accounts[] = {
        {"1407", "库存商品二", "资产", true, ""},
        {"140703", "丙", "资产", true, "件"},
        {"140701", "甲", "资产", true, "件"},
        {"140705", "戊", "资产", true, "件"},
        {"140702", "乙", "资产", true, "箱"},
        {"6081", "商品收入", "损益", false, ""},
        {"608105", "戊收入", "损益", false, "件"},
        {"608102", "乙收入", "损益", false, "箱"},
        {"608101", "甲收入", "损益", false, "件"},
        {"608103", "丙收入", "损益", false, "件"},
        {"6481", "商品成本", "损益", true, ""},
        {"648106", "己成本", "损益", true, ""},
        {"648103", "丙成本", "损益", true, ""},
        {"648101", "甲成本", "损益", true, ""},
        {"648105", "戊成本", "损益", true, ""},
        {"648102", "乙成本", "损益", true, ""},
        {"648104", "丁成本", "损益", true, ""},
    };
    for (const CAdd& a : accounts)
        ASSERT_TRUE(m_set.AddAccount(a.code, a.name, a.cls, a.debit, a.measure)) << a.code;
    LogIn(basetest::CLogIn());
    ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName));
    // 甲: 1000 / 80 * 30 = 375. 乙: (600 - 100) / (20 - 4) = 31.25 each, sold 5 - 1 = 4, so 125. 丙:
    // 333.33 / 7 * 3 = 142.86 after rounding, with the voided voucher over 50 left out. 戊 has 2
    // sold but no inventory.
    for (const char* v : {"2003-01-03 记 140701 借 1000 数量=80 / 4001 贷 1000 posted",
                          "2003-01-04 记 140702 借 600 数量=20 / 4001 贷 600 posted",
                          "2003-01-05 记 6401 借 100 / 140702 贷 100 数量=4 posted",
                          "2003-01-06 记 140703 借 333.33 数量=7 / 4001 贷 333.33 posted",
                          "2003-01-07 记 140703 借 50 数量=1 / 4001 贷 50 posted void",
                          "2003-01-08 记 1001 借 375 / 608101 贷 375 数量=30 posted",
                          "2003-01-09 记 1001 借 100 / 608102 贷 100 数量=5 posted",
                          "2003-01-10 记 608102 借 20 数量=1 / 1001 贷 20 posted",
                          "2003-01-11 记 1001 借 90 / 608103 贷 90 数量=3 posted",
                          "2003-01-12 记 1001 借 10 / 608105 贷 10 数量=2 posted"})
        Voucher(v);
    CTransferStore store(g_pDB);
    ASSERT_TRUE(store.SetSalesCostMarks(Id("1407"), Id("6081"), Id("6481")));
    CTransferGenerate g(g_pDB, m_sheet);
    // A cost account is listed even when its partners are missing; whether it makes a voucher is
    // decided in the build.
    ASSERT_EQ(6, g.Fill(EGenerateKind::Costing));
    g.BuildCosting(m_out, "转", COleDateTime(2003, 1, 31, 0, 0, 0).m_dt);

    // The oracle: an account's January closing in its own direction from the
    // posted lines of valid vouchers (money in 1/10000, quantity).
    const auto closing = [&](const std::string& code, const char* column) {
        // With no GROUP BY the query returns one row even for an account without postings or an
        // unknown code. Its sum is then null, and the text comes back empty, which the loop below
        // relies on.
        return Cell("SELECT SUM(CASE WHEN s.bDirect <> 0 THEN s." + std::string(column) + " ELSE -s." + column +
                    " END * CASE WHEN c.bDirect <> 0 THEN 1 ELSE -1 END) FROM RegSub s JOIN RegMain m ON m.lTieId = "
                    "s.lTieId JOIN Code c ON c.lId = s.lCodeId WHERE m.byFlag = 0 AND m.byPeroid <= 1 AND c.sCode = '" +
                    code + "'");
    };
    std::vector<CBuilt> expected;
    std::vector<double> quantities;
    for (const char* suffix : {"01", "02", "03", "04", "05", "06"}) {
        SCOPED_TRACE(suffix);
        const std::string cost = std::string("6481") + suffix, inv = std::string("1407") + suffix,
                          rev = std::string("6081") + suffix;
        const std::string invMoney = closing(inv, "mMoney"), invQty = closing(inv, "dAmount"),
                          sold = closing(rev, "dAmount");
        // The products that must not make a voucher. std::atof gives 0 for an empty text, so the
        // last test also covers a missing quantity and keeps the division below from dividing by
        // 0.
        if (invMoney.empty() || sold.empty() || std::atof(invQty.c_str()) == 0)
            continue;
        const double amount = std::atof(sold.c_str()) * std::atof(invMoney.c_str()) / std::atof(invQty.c_str());
        // Rounds to whole cents first and then scales to the 1/10000 units Fixed expects: 125
        // becomes 12500 cents and then 1250000, shown as "125.00". The arithmetic thus takes the
        // money text in whole currency units.
        const std::string money = Fixed(std::llround(amount * 100) * 100);
        expected.push_back({cost, true, money, "0.00", ""});
        expected.push_back({inv, false, money, "0.00", ""});
        // The cost line carries no quantity; the inventory line carries the quantity sold.
        quantities.push_back(0);
        quantities.push_back(std::atof(sold.c_str()));
    }
    // Makes sure the oracle itself found the three products with two lines each. Without this, two
    // empty vectors would compare as equal.
    ASSERT_EQ(6u, expected.size()) << "甲, 乙 and 丙 have figures; 丁 no partners, 戊 no inventory, 己 none";
    EXPECT_EQ("125.00", expected[3].money) << "乙: 4 sold at 500 / 16";
    EXPECT_EQ(expected, m_built);
    ASSERT_EQ(quantities.size(), m_quantities.size());
    for (size_t i = 0; i < quantities.size(); ++i)
        EXPECT_DOUBLE_EQ(quantities[i], m_quantities[i]) << i;
    ASSERT_EQ(3u, m_heads.size());
    for (size_t i = 0; i < m_heads.size(); ++i) {
        EXPECT_EQ(41 + static_cast<LONG>(i), m_heads[i].lRegId);
        EXPECT_STREQ("转", m_heads[i].sSign);
        EXPECT_EQ(COleDateTime(2003, 1, 31, 0, 0, 0).m_dt, m_heads[i].dtBill);
    }
}

// Exchange gain and loss: the trial table against the books and each rate
// kind, the differences on each account's own balance side (a credit-side
// asset account too), accounts of a currency without an adjusted rate left
// out and named, and differences rounding to 0 removed.
TEST_P(GenerateTest, ExchangeDifferencesArePostedOnEachAccountsBalanceSide)
{
    ASSERT_EQ("8270.00", Own("100202"));
    ASSERT_EQ("1000.00", Own("100202", "", "mForeign"));
    ASSERT_EQ("8250.00", Own("2203"));
    ASSERT_EQ("4000.00", Own("1003"));
    ASSERT_EQ("500.00", Own("1003", "", "mForeign"));
    CTransferStore store(g_pDB);
    // Names 6061 as the account that takes the balancing line of the exchange voucher.
    ASSERT_TRUE(store.SetMark(ETransMark::ExchangeAccount, Id("6061")));
    ASSERT_TRUE(store.SetExchangeFlags({{Id("100202"), true}, {Id("2203"), true}, {Id("1003"), true}}));
    CTransferGenerate g(g_pDB, m_sheet);
    ASSERT_EQ(3, g.Fill(EGenerateKind::Exchange));
    Tick(4);
    std::vector<LONG> ids;
    std::vector<CString> names;
    // Reads the ticked rows back as account ids with their currency names, the two lists
    // FillExchangeTable works from.
    g.ExchangeRows(ids, names);
    ASSERT_EQ(3u, ids.size());
    const std::string usd = Cell("SELECT sExchName FROM Cyrency WHERE byExchId = 1");
    EXPECT_EQ(usd, std::string(names[0].GetString()));

    struct CCase
    {
        const char* rate;
        // Decides how the rate is applied: 1 multiplies the foreign amount by it, 0 divides by it.
        int nCal;
        std::vector<LONG> ids;
        // Expected values of the table's difference column in row order: 100202, 1003, 2203.
        std::vector<std::string> differences;
        std::vector<CBuilt> lines;
        bool noRate;
    };
    // At 8.30, multiplied: 8300 - 8270 = 30, 4150 - 4000 = 150, 8300 - 8250 = 50; 6061 balances
    // with 150 + 50 - 30 = 170 debit. At 0.125, divided: 8000 - 8270 = -270 and 8000 - 8250 =
    // -250, while 500 / 0.125 = 4000 equals the books of 1003 and drops out, leaving 270 - 250 =
    // 20 for 6061. At 8.270004 the difference is 0.004, which rounds to 0.
    const std::vector<CCase> cases = {
        {"8.30",
         1,
         ids,
         {"30.00", "150.00", "50.00"},
         {{"100202", true, "30.00", "0.00", ""},
          {"1003", false, "150.00", "0.00", ""},
          {"2203", false, "50.00", "0.00", ""},
          {"6061", true, "170.00", "0.00", ""}},
         false},
        {"0.125",
         0,
         ids,
         {"-270.00", "-250.00"},
         {{"100202", false, "270.00", "0.00", ""},
          {"2203", true, "250.00", "0.00", ""},
          {"6061", true, "20.00", "0.00", ""}},
         false},
        {"0", 1, ids, {}, {}, true},
        {"8.270004", 1, {Id("100202")}, {}, {}, false},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.rate);
        Exec(std::string("UPDATE ExchgFix SET dAdjust = ") + c.rate + " WHERE byPeroid = 1");
        Exec("UPDATE Cyrency SET bCal = " + std::to_string(c.nCal));
        std::vector<CString> noRate;
        const int rows = FillExchangeTable(g_pDB, m_sheet, c.ids, names, noRate);
        ASSERT_EQ(static_cast<int>(c.differences.size()), rows);
        // Three accounts share the one currency, so a missing rate is reported once and not once
        // per account.
        EXPECT_EQ(c.noRate ? 1u : 0u, noRate.size());
        if (c.noRate) {
            EXPECT_EQ(usd + "本月没有调整汇率", std::string(NoRateMessage(noRate).GetString()));
        }
        // An empty table keeps a hidden first row instead of having none, so the row count of the
        // sheet alone does not tell whether there is something to post.
        if (rows == 0) {
            EXPECT_TRUE(m_sheet.GetRowHidden(1));
            continue;
        }
        std::vector<std::string> shown;
        // The cell holds a double. Rounding to 1/10000 units first removes binary noise and gives
        // the same text form as the amounts of the built lines.
        for (LONG r = 1; r <= rows; ++r)
            shown.push_back(Fixed(std::llround(m_sheet.GetNumberRC(r, 7) * 10000)));
        EXPECT_EQ(c.differences, shown);
        ASSERT_TRUE(BuildExchangeVoucher(g_pDB, m_sheet, "转", COleDateTime(2003, 1, 31, 0, 0, 0).m_dt,
                                         "汇兑损益结转", 0, m_out));
        // The voucher was built without a window, so the recorder is called directly here to turn
        // the lists into comparable lines.
        ASSERT_TRUE(RunTransferView(m_out.m_main, m_out.m_sub));
        EXPECT_EQ(c.lines, m_built);
        ASSERT_EQ(1u, m_heads.size());
        EXPECT_EQ(41, m_heads[0].lRegId);
    }

    // The wizard from the generation window: the trial table, then the
    // voucher page; Finish runs the view.
    Exec("UPDATE ExchgFix SET dAdjust = 8.3 WHERE byPeroid = 1");
    Exec("UPDATE Cyrency SET bCal = 1");
    m_views = 0;
    // Registered ahead of the navigator call, because the wizard opens inside it, while OK in the
    // generation window is still being handled.
    t::SetDialogScript("CTExchangeCalSheet", [&](CWnd* w) {
        mx::ui::PumpMessages();
        auto* sheet = static_cast<CTExchangeCalSheet*>(w);
        EXPECT_EQ(3, sheet->m_page1.m_nRows);
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/ExchangeTrial.png").c_str()));
        sheet->PressButton(PSBTN_NEXT);
        // Pumping the messages lets the page change finish before the picture is taken.
        mx::ui::PumpMessages();
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/ExchangeVoucherInfo.png").c_str()));
        sheet->PressButton(PSBTN_FINISH);
        mx::ui::PumpMessages();
    });
    FromNavigator([&](CTGenerateDlg& w) {
        t::Click(w.GetDlgItem(CTGenerateDlg::IDC_KIND_EXCHANGE)->m_hWnd);
        w.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(1, m_views);
    EXPECT_EQ(4u, m_built.size());

    // Nothing to post (every difference rounds to 0): page 1 has no row and
    // Next is disabled; without an adjusted rate the wizard names the currency.
    const struct
    {
        const char* rate;
        const char* message;
    } empty[] = {{"8.270004", ""}, {"0", "本月没有调整汇率"}};
    for (const auto& e : empty) {
        SCOPED_TRACE(e.rate);
        Exec(std::string("UPDATE ExchgFix SET dAdjust = ") + e.rate + " WHERE byPeroid = 1");
        // Takes the other accounts out, since 8.270004 suits the book rate of 100202 alone: 2203
        // would still show 8270.00 - 8250 = 20.00.
        Exec("UPDATE Code SET bExchange = 0 WHERE sCode <> '100202'");
        // A new responder for each round. At 8.270004 no answer is queued, so a message box there
        // fails the test.
        mx::CMessageBoxResponder none([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        if (*e.message)
            none.Push(IDOK);
        bool ran = false;
        t::SetDialogScript("CTExchangeCalSheet", [&](CWnd* w) {
            mx::ui::PumpMessages();
            auto* sheet = static_cast<CTExchangeCalSheet*>(w);
            ran = true;
            EXPECT_EQ(0, sheet->m_page1.m_nRows);
            EXPECT_TRUE(sheet->m_page1.m_sheet.GetRowHidden(1));
            // Next must be disabled, as the voucher page would otherwise be reached with nothing
            // to post.
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(w->m_hWnd, ID_WIZNEXT)));
            sheet->PressButton(PSBTN_CANCEL);
            mx::ui::PumpMessages();
        });
        m_views = 0;
        FromNavigator([&](CTGenerateDlg& w) {
            t::Click(w.GetDlgItem(CTGenerateDlg::IDC_KIND_EXCHANGE)->m_hWnd);
            w.SendMessage(WM_COMMAND, IDOK);
        });
        EXPECT_TRUE(ran);
        EXPECT_EQ(0, m_views);
        ASSERT_EQ(*e.message ? 1u : 0u, none.Boxes().size());
        if (*e.message) {
            EXPECT_EQ(usd + e.message, std::string(none.Boxes()[0].text.GetString()));
        }
    }
    Exec("UPDATE Code SET bExchange = 1 WHERE sCode IN ('2203', '1003')");

    // Without the exchange gain and loss account nothing is built.
    ASSERT_TRUE(store.SetMark(ETransMark::ExchangeAccount, 0));
    Exec("UPDATE ExchgFix SET dAdjust = 8.3 WHERE byPeroid = 1");
    std::vector<CString> noRate;
    // The trial table does not depend on the exchange account and still shows its three rows; it
    // is the voucher that is refused.
    ASSERT_EQ(3, FillExchangeTable(g_pDB, m_sheet, ids, names, noRate));
    EXPECT_FALSE(BuildExchangeVoucher(g_pDB, m_sheet, "转", 0, "", 0, m_out));
    // m_out was filled by the earlier cases, so a refused build must also clear what is left in
    // it.
    EXPECT_TRUE(m_out.Empty());
}


// The generation window: each kind's list (an empty one without a visible
// row and OK disabled), the re-transfer question, select all and none, a
// setup button that refreshes its list, and a second OK that builds again.
TEST_P(GenerateTest, GenerationWindowListsTicksAndBuildsEachKind)
{
    AddCustom("001", {{"140501", true, "QM(\"6602\")"}, {"1001", false, "JG()"}});
    AddCustom("002", {{"140501", true, "QM(\"6401\")"}, {"1001", false, "JG()"}});
    CTransferStore store(g_pDB);
    std::vector<CTransfer> custom;
    ASSERT_TRUE(store.Read(ETransferKind::Custom, custom));
    // Marks the first transfer as already done this month, the condition for the question tested
    // on row 1 below.
    ASSERT_TRUE(store.StampLast(custom[0].lAutoId, "2003-01-01"));
    AddPair(ETransferKind::ProfitLoss, "1", "6602", "4103");
    AddPair(ETransferKind::ProfitLoss, "2", "6401", "4103");
    ASSERT_TRUE(store.SetExchangeFlags({{Id("100202"), true}, {Id("2203"), true}, {Id("1003"), false}}));

    int setups = 0;
    // Kept so that the real setup window can be registered again at the end; the registration
    // outlives this test.
    const TermDealWindowRunner real = FindTermDealWindow(TermDealWindow::DefineParallel);
    // The runner is a plain function pointer, so the lambda registered below may not capture
    // anything. A static variable can be used without a capture and passes the call on to code
    // that needs this test's locals.
    static std::function<void()> s_onSetup;
    s_onSetup = [&] {
        ++setups;
        AddPair(ETransferKind::Corresponding, "001", "140502", "140501");
    };
    RegisterTermDealWindow(TermDealWindow::DefineParallel, [] {
        s_onSetup();
        return IDOK;
    });
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    FromNavigator([&](CTGenerateDlg& g) {
        const std::string out = t::OutputFolder() + "/Generate";
        EXPECT_EQ(2, g.m_sheet.GetMaxRow());
        EXPECT_FALSE(OkEnabled(g));
        EXPECT_EQ("2003-01-01", std::string(g.m_sheet.GetTextRC(1, 3).GetString()));
        boxes.Push(IDNO);
        // The answer is no, so the row must stay unticked and the counter unchanged.
        g.OnDblClickSheet(1, 2);
        EXPECT_EQ(0, g.m_nChecked);
        EXPECT_EQ("", std::string(g.m_sheet.GetTextRC(1, 4).GetString()));
        EXPECT_STREQ("本张凭证本月已经结转过,再次结转吗?", boxes.Boxes().back().text.GetString());
        // The second transfer has no date yet and is ticked without a question.
        g.OnDblClickSheet(2, 1);
        EXPECT_EQ(1, g.m_nChecked);
        EXPECT_TRUE(OkEnabled(g));
        // Select all ticks the stamped transfer too and asks nothing: the single box counted at
        // the end is the one from the double click.
        t::Click(g.GetDlgItem(CTGenerateDlg::IDC_SELECT_ALL)->m_hWnd);
        EXPECT_EQ(2, g.m_nChecked);
        EXPECT_TRUE(t::RenderToPng(g.m_hWnd, (out + "Custom.png").c_str()));
        t::Click(g.GetDlgItem(CTGenerateDlg::IDC_SELECT_NONE)->m_hWnd);
        EXPECT_EQ(0, g.m_nChecked);
        EXPECT_FALSE(OkEnabled(g));

        // An empty list, then its setup window adds a transfer.
        t::Click(g.GetDlgItem(CTGenerateDlg::IDC_KIND_PARALLEL)->m_hWnd);
        EXPECT_EQ(1, g.m_nKind);
        // As in the exchange table, an empty list is a hidden first row.
        EXPECT_TRUE(g.m_sheet.GetRowHidden(1));
        EXPECT_FALSE(OkEnabled(g));
        t::Click(g.GetDlgItem(CTGenerateDlg::IDC_SET_PARALLEL)->m_hWnd);
        EXPECT_EQ(1, setups);
        EXPECT_FALSE(g.m_sheet.GetRowHidden(1));
        EXPECT_EQ("140502", std::string(g.m_sheet.GetTextRC(1, 2).GetString()));
        EXPECT_TRUE(t::RenderToPng(g.m_hWnd, (out + "Parallel.png").c_str()));

        // The exchange kind ticks every account at once.
        t::Click(g.GetDlgItem(CTGenerateDlg::IDC_KIND_EXCHANGE)->m_hWnd);
        EXPECT_EQ(2, g.m_sheet.GetMaxRow());
        EXPECT_EQ(2, g.m_nChecked);
        EXPECT_TRUE(OkEnabled(g));
        EXPECT_TRUE(g.GetDlgItem(CTGenerateDlg::IDC_CURRENCY)->IsWindowVisible());
        EXPECT_TRUE(t::RenderToPng(g.m_hWnd, (out + "Exchange.png").c_str()));
        // Choosing a currency lists its accounts unticked.
        g.m_cbCurrency.SetCurSel(1);
        g.OnSelChangeCurrency();
        EXPECT_EQ(0, g.m_nChecked);
        EXPECT_FALSE(OkEnabled(g));

        t::Click(g.GetDlgItem(CTGenerateDlg::IDC_KIND_COSTING)->m_hWnd);
        EXPECT_FALSE(g.GetDlgItem(CTGenerateDlg::IDC_SELECT_ALL)->IsWindowVisible());
        EXPECT_TRUE(t::RenderToPng(g.m_hWnd, (out + "Costing.png").c_str()));

        // Profit and loss: OK builds, and builds again.
        t::Click(g.GetDlgItem(CTGenerateDlg::IDC_KIND_COURCE)->m_hWnd);
        EXPECT_EQ(2, g.m_sheet.GetMaxRow());
        t::Click(g.GetDlgItem(CTGenerateDlg::IDC_SELECT_ALL)->m_hWnd);
        EXPECT_TRUE(t::RenderToPng(g.m_hWnd, (out + "Cource.png").c_str()));
        // The recorder now reports the view as left without saving, so the second OK starts from
        // the same state as the first.
        m_bSave = false;
        g.SendMessage(WM_COMMAND, IDOK);
        EXPECT_EQ(1, m_views);
        EXPECT_EQ(4u, m_built.size());
        g.SendMessage(WM_COMMAND, IDOK);
        EXPECT_EQ(2, m_views);
        // Again 4 lines, two for each transfer: the second build must start with empty lists and
        // not add to the first one's, which would give 8.
        EXPECT_EQ(4u, m_built.size());
        EXPECT_TRUE(::IsWindowVisible(g.m_hWnd));
    });
    RegisterTermDealWindow(TermDealWindow::DefineParallel, real);
    EXPECT_EQ(1u, boxes.Boxes().size());
}

// Runs per setup window, indexed by the enum's value, so the values of the windows counted here
// have to stay below 8.
int g_setupRuns[8] = {};
// What the replaced setup windows return; the test varies it to play OK, Cancel and Finish.
int g_setupResult = IDOK;
// A runner is a plain function without arguments and cannot be told which window it stands for.
// One instance per window puts that knowledge into the function itself.
template <TermDealWindow W>
int CountSetup()
{
    ++g_setupRuns[static_cast<int>(W)];
    return g_setupResult;
}

// Each "设置" button opens its own kind's window, and the list is read again
// only when it shows that kind (the exchange definition's only after Finish).
TEST_P(GenerateTest, EachSetupButtonOpensItsWindowAndRefreshesItsKind)
{
    struct CButton
    {
        UINT nSetup, nKind;
        TermDealWindow window;
        TermDealWindowRunner runner;
    };
    using W = TermDealWindow;
    using D = CTGenerateDlg;
    const CButton buttons[] = {
        {D::IDC_SET_CUSTOM, D::IDC_KIND_CUSTOM, W::DefineSelf, &CountSetup<W::DefineSelf>},
        {D::IDC_SET_PARALLEL, D::IDC_KIND_PARALLEL, W::DefineParallel, &CountSetup<W::DefineParallel>},
        {D::IDC_SET_COSTING, D::IDC_KIND_COSTING, W::DefineCosting, &CountSetup<W::DefineCosting>},
        {D::IDC_SET_EXCHANGE, D::IDC_KIND_EXCHANGE, W::DefineExchange, &CountSetup<W::DefineExchange>},
        {D::IDC_SET_COURCE, D::IDC_KIND_COURCE, W::DefineCource, &CountSetup<W::DefineCource>},
    };
    // The real runners in the order of the buttons array; the loop at the end relies on both
    // having the same order.
    std::vector<TermDealWindowRunner> real;
    for (const CButton& b : buttons) {
        real.push_back(FindTermDealWindow(b.window));
        RegisterTermDealWindow(b.window, b.runner);
    }
    FromNavigator([&](CTGenerateDlg& g) {
        // Runs each of the five buttons over each of the five lists with three ways of ending, 75
        // combinations, so a button that refreshes a foreign list is found as well.
        for (const CButton& b : buttons)
            for (const CButton& shown : buttons)
                for (int result : {IDOK, IDCANCEL, ID_WIZFINISH}) {
                    SCOPED_TRACE(std::to_string(b.nSetup) + " over " + std::to_string(shown.nKind) + " ending " +
                                 std::to_string(result));
                    t::Click(g.GetDlgItem(static_cast<int>(shown.nKind))->m_hWnd);
                    // A mark in the first cell shows whether the list was read again, because a
                    // new Fill replaces or clears it. It has to be set after the kind is chosen,
                    // which fills the list itself.
                    g.m_sheet.SetTextRC(1, 1, "stale");
                    std::fill(std::begin(g_setupRuns), std::end(g_setupRuns), 0);
                    g_setupResult = result;
                    t::Click(g.GetDlgItem(static_cast<int>(b.nSetup))->m_hWnd);
                    // Exactly the pressed button's window may have run, and once.
                    for (const CButton& other : buttons)
                        EXPECT_EQ(&other == &b ? 1 : 0, g_setupRuns[static_cast<int>(other.window)]);
                    const bool refreshed =
                        &shown == &b && (b.window != W::DefineExchange || result == ID_WIZFINISH);
                    EXPECT_EQ(!refreshed, g.m_sheet.GetTextRC(1, 1) == "stale");
                }
    });
    for (size_t i = 0; i < std::size(buttons); ++i)
        RegisterTermDealWindow(buttons[i].window, real[i]);
}

// The main road: a profit-and-loss transfer generated from the navigator and
// saved in the real voucher view, audited and posted in the voucher module's
// windows; every profit-and-loss account then stands at 0, the profit
// account holds their sum by plain SQL, and the month closes in the closing
// wizard.
TEST_P(GenerateTest, ProfitAndLossTransferEmptiesTheAccountsAndTheMonthCloses)
{
    // The profit-and-loss accounts' debit-positive sum, to the cent.
    const std::int64_t pl = m_set.MoneyCell(
        "SELECT SUM(CASE WHEN s.bDirect <> 0 THEN s.mMoney ELSE -s.mMoney END) FROM RegSub s JOIN RegMain m ON "
        "m.lTieId = s.lTieId JOIN Code c ON c.lId = s.lCodeId WHERE m.byFlag = 0 AND c.sType = '损益'");
    // 3000000 for 6401, 2500000 for 6602, 5 for 6402 and 10 for 6403, in 1/10000 units; 6603 adds
    // 0. The odd 15 units are what the transfer leaves behind.
    ASSERT_EQ(5500015, pl);
    for (const char* code : {"6401", "6402", "6403", "6602", "6603"})
        AddPair(ETransferKind::ProfitLoss, code, code, "4103");
    SetTransferViewRunner(m_previous);  // the real view
    const SYSTEMTIME now = {2003, 2, 0, 1, 12, 0, 0, 0};
    mx::SetClockForTest(&now);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    bool viewed = false;
    t::SetDialogScript(CTTransferCertificDlg::IDD, [&](CWnd* w) {
        mx::ui::PumpMessages();
        viewed = true;
        // The set keeps vouchers in date order: the transfer is dated after
        // the month's last voucher.
        auto* view = dynamic_cast<CTTransferCertificDlg*>(w);
        ASSERT_NE(nullptr, view);
        view->SendMessage(WM_COMMAND, 50004);
        view->ShownForm().SetCellContent("Y2", "01/31/2003");
        boxes.Push(IDYES);
        boxes.Push(IDOK);
        view->SendMessage(WM_COMMAND, 50010);
    });
    FromNavigator([&](CTGenerateDlg& g) {
        t::Click(g.GetDlgItem(CTGenerateDlg::IDC_KIND_COURCE)->m_hWnd);
        t::Click(g.GetDlgItem(CTGenerateDlg::IDC_SELECT_ALL)->m_hWnd);
        g.SendMessage(WM_COMMAND, IDOK);
    });
    // The clock is released before the checks, since a failing ASSERT below would leave the test
    // with the fixed date still set.
    mx::SetClockForTest(nullptr);
    ASSERT_TRUE(viewed);
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_STREQ("凭证生成完毕", boxes.Boxes()[1].text.GetString());
    ASSERT_EQ("1", Cell("SELECT COUNT(*) FROM UnregMain WHERE lRegId = 41"));
    // The id ties the following steps to this one voucher: posting it alone has to bring 6401,
    // 6602 and 6603 to 0.
    const LONG tie = std::stol(Cell("SELECT lTieId FROM UnregMain WHERE lRegId = 41"));
    // The voucher module keeps no line of 0.00: 6403's 0.001 pair is dropped.
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregSub s JOIN Code c ON c.lId = s.lCodeId WHERE c.sCode IN "
                        "('6402', '6403') AND s.lTieId = " +
                        std::to_string(tie)));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregSub WHERE mMoney = 0 AND lTieId = " + std::to_string(tie)));
    // The other unposted voucher is not this case's.
    Exec("DELETE FROM UnregSub WHERE lTieId IN (SELECT lTieId FROM UnregMain WHERE lRegId = 40)");
    // The header goes second, because the delete of the lines finds them through it.
    Exec("DELETE FROM UnregMain WHERE lRegId = 40");
    ASSERT_EQ("1", Cell("SELECT lUBill FROM UnregMain WHERE lTieId = " + std::to_string(tie)));

    // The clerk audits it in the voucher module's audit window (the maker may
    // not), and posts it through its posting wizard.
    basetest::CLogIn clerk;
    clerk.userId = logintest::kClerk;
    LogIn(clerk);
    ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName));
    bool audited = false;
    t::SetDialogScript(CCertificExaminDlg::IDD, [&](CWnd* w) {
        mx::ui::PumpMessages();
        auto* d = static_cast<CCertificExaminDlg*>(w);
        CCertificInfo* shown = d->m_pMakeCertific->GetCurrentCertific();
        ASSERT_NE(nullptr, shown);
        // Checks that the audit window shows the transfer voucher before the command is sent, as
        // the command acts on the voucher on display.
        EXPECT_EQ(tie, shown->m_mainInfo.lTieId);
        d->SendMessage(WM_COMMAND, 50047);
        audited = true;
        d->SendMessage(WM_COMMAND, 50010);
    });
    RunCertificWindow(CertificWindow::Audit);
    t::ClearDialogScripts();
    ASSERT_TRUE(audited);
    // The auditor stored is the clerk, a different user from the voucher's maker, whose id 1 was
    // checked above.
    ASSERT_EQ(std::to_string(logintest::kClerk), Cell("SELECT lUCheck FROM UnregMain WHERE lTieId = " + std::to_string(tie)));
    boxes.Push(IDOK);  // the posting run's done message
    t::SetDialogScript("CCertificRecordSheet", [&](CWnd* w) {
        mx::ui::PumpMessages();
        auto& s = *static_cast<CCertificRecordSheet*>(w);
        ASSERT_EQ(1, s.m_page1.m_vcf.GetMaxRow());
        EXPECT_EQ("转", std::string(s.m_page1.m_vcf.GetTextRC(1, 2).GetString()));
        s.m_page1.m_vcf.SetTextRC(1, 6, "41");
        for (int page = 1; page <= 2; ++page) {
            t::Click(::GetDlgItem(w->m_hWnd, ID_WIZNEXT));
            mx::ui::PumpMessages();
            // The index counts from 0, so after the first Next the active page is 1. A page that
            // refuses to advance ends the script here.
            ASSERT_EQ(page, s.GetActiveIndex());
        }
        t::Click(::GetDlgItem(w->m_hWnd, ID_WIZFINISH));
    });
    RunCertificWindow(CertificWindow::Record);
    t::ClearDialogScripts();
    EXPECT_STREQ("记帐完成，共记帐凭证1张。", boxes.Boxes().back().text.GetString());
    ASSERT_EQ("1", Cell("SELECT COUNT(*) FROM RegMain WHERE lTieId = " + std::to_string(tie)));
    for (const char* code : {"6401", "6602", "6603"}) {
        EXPECT_EQ("0.00", Own(code)) << code;
        // Own adds up the posted lines, while this reads the closing kept in the books, so the two
        // figures are checked independently of each other.
        EXPECT_EQ(0, m_set.BookedClosing(code, 1)) << code;
    }
    // Below the cent nothing moves.
    EXPECT_EQ(5, m_set.BookedClosing("6402", 1));
    // The 0.0005 and 0.001 are still there as 5 and 10 units, since no line of the saved voucher
    // touches these accounts.
    EXPECT_EQ(10, m_set.BookedClosing("6403", 1));
    // The profit account (credit side) holds the sum to the cent.
    EXPECT_EQ(Fixed(-((pl + 50) / 100 * 100)), Own("4103"));
    // Adding 50 and cutting to hundreds rounds to the cent: 5500015 gives 5500000, or 550.00. The
    // costs are debited to 4103, a credit account, so its closing in its own direction is -550.00.
    EXPECT_EQ(-((pl + 50) / 100 * 100), m_set.BookedClosing("4103", 1));

    // The month closes in the closing wizard, reached from the navigator by
    // the supervisor (the clerk holds no closing right).
    LogIn(basetest::CLogIn());
    ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName));
    bool closed = false;
    t::SetDialogScript("CTSumupSheet", [&](CWnd* w) {
        mx::ui::PumpMessages();
        auto& s = *static_cast<CTSumupSheet*>(w);
        // Selects the first row of the period list, which is January, before the first Next.
        s.m_page1.m_sheetPeriods.SetActiveCell(1, 1);
        for (int press = 0; press < 4; ++press) {
            t::Click(::GetDlgItem(w->m_hWnd, ID_WIZNEXT));
            mx::ui::PumpMessages();
        }
        // The result text is read from the page at index 3, so the wizard has to stand there
        // before Finish is pressed.
        ASSERT_EQ(3, s.GetActiveIndex());
        CString result;
        s.m_page4.GetDlgItemText(CTSumupPage4::IDC_RESULT, result);
        EXPECT_STREQ("本月通过检查，可以结帐!", result.GetString());
        t::Click(::GetDlgItem(w->m_hWnd, ID_WIZFINISH));
        closed = true;
    });
    // FromNavigator is tied to the generation window, so the closing wizard needs a navigator
    // script of its own.
    t::SetDialogScript(CMqCwTermDealDlg::IDD, [](CWnd* d) {
        mx::ui::PumpMessages();
        d->SendMessage(WM_COMMAND, CMqCwTermDealDlg::ID_SUMUP);
        d->SendMessage(WM_COMMAND, CMqCwTermDealDlg::ID_EXIT);
    });
    CMqCwTermDealDlg nav(nullptr);
    nav.DoModal();
    t::ClearDialogScripts();
    EXPECT_TRUE(closed);
    EXPECT_EQ("1", Cell("SELECT bConclude FROM zPeroid WHERE byPeroid = 1"));
}

// Supplies the parameters for the TEST_P cases above; gtest runs none of them without such an
// instantiation.
DBTEST_ENGINES(GenerateTest);

// Dates as the lists read them.
TEST(ParseDateTextTest, ReadsTheListsDates)
{
    // A time after the date is dropped but still checked, so an hour of 24 rejects the whole text.
    // Two-digit years fall into two centuries, 03 into 2003 and 40 into 1940. A day the month does
    // not have, such as 30 February, is refused and not carried over into March.
    struct
    {
        const char* text;
        bool ok;
        const char* shown;
    } const cases[] = {
        {"2003-01-31", true, "2003-01-31"},
        {"2003-01-31 10:20:30", true, "2003-01-31"},
        {"03-1-5 0:0:0", true, "2003-01-05"},
        {"40-1-5", true, "1940-01-05"},
        {"2003-13-01", false, ""},
        {"2003-02-30", false, ""},
        {"2003-01-31 24:00:00", false, ""},
        {"3000-01-01", false, ""},
        {"2003/01/31", true, "2003-01-31"},
        {"abc", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        DATE d = 0;
        EXPECT_EQ(c.ok, ParseDateText(c.text, d) != FALSE) << c.text;
        // The date is compared for accepted texts alone; what d holds after a refusal is left
        // open.
        if (c.ok) {
            EXPECT_STREQ(c.shown, COleDateTime(d).Format("%Y-%m-%d").GetString()) << c.text;
        }
    }
}

}  // namespace
