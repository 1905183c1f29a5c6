// Guards the inquiry's conditions against choices that select the wrong
// vouchers: dates compared as typed text, operators looked up by the wrong
// number, categories, names and numbers that change the statement, and bad
// dates that are let through.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "CertificFindDlg.h"
#include "CertificInQuiryDlg.h"
#include "CertificLedgerHooks.h"
#include "CertificMakeoddDlg.h"
#include "CertificWindows.h"
#include "MqCwDB.h"
#include "MxMessageBox.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using localsql::EngineKind;
using D = CCertificQueryDlg;

// The vouchers of the inquiry tests, in date order: text, maker, auditor
// (0: as the text leaves them).
struct CSeedVoucher
{
    const char* text;
    LONG maker, auditor;
};
const CSeedVoucher kVouchers[] = {
    {"2003-01-05 记 1001 借 100 / 4001 贷 100 posted", 0, 0},     // 1记1
    {"2003-01-20 收 100202 借 200 / 6001 贷 200 posted", 0, 0},   // 1收1
    {"2003-02-10 记 1001 借 50 / 4001 贷 50 posted", 6, 0},       // 2记1, maker 赵六 (code 09)
    {"2003-02-15 记 6602 借 30 / 1001 贷 30 posted void", 0, 0},  // 2记2, voided
    {"2003-03-02 记 1001 借 10 / 4001 贷 10", 2, 0},              // 3记1 unposted, maker 张三
    {"2003-03-03 转 1001 借 20 / 4001 贷 20", 0, 7},              // 3转1 unposted, auditor O'Neil
    {"2003-03-05 'x 1001 借 1 / 4001 贷 1 posted", 0, 0},         // 3'x1, a category with a quote
    {"2003-12-31 记 1001 借 5 / 4001 贷 5 posted", 0, 0},         // 12记1, the year's last day
};

}  // namespace

// The inquiry's account set: the vouchers above, two more operators of the
// set (赵六 whose code 09 is not his id 6, O'Neil) and the category 'x.
class InquirySetTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        mx::ui::InitApplication();
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder(), 2003, 1))
            << m_set.Year().GetErrorInfo();
        const std::string launcher = std::to_string(logintest::kRightLauncher);
        for (const std::string& sql : {std::string("INSERT INTO Users VALUES (6, '09', '赵六', NULL, 1, 0, NULL)"),
                                       std::string("INSERT INTO Users VALUES (7, '10', 'O''Neil', NULL, 1, 0, NULL)"),
                                       "INSERT INTO AccountUserAuth VALUES (6, 1, 6, " + launcher + ", 0)",
                                       "INSERT INTO AccountUserAuth VALUES (7, 1, 7, " + launcher + ", 0)"})
            ASSERT_EQ(0, m_set.Settings().Exec(sql)) << sql;
        ASSERT_EQ(0, m_set.Year().ExecuteSQL("INSERT INTO Sign (lId, sSign, sSignName, byLimit, sLimitCode1, "
                                             "sLimitCode2) VALUES (5, '''x', '引号', 0, '', '')"));
        for (const CSeedVoucher& v : kVouchers) {
            std::string error;
            const LONG tie = m_set.AddVoucher(v.text, error);
            ASSERT_NE(0, tie) << v.text << ": " << error;
            for (const char* table : {"RegMain", "UnregMain"}) {
                const std::string where = " WHERE lTieId = " + std::to_string(tie);
                const std::string set = std::string("UPDATE ") + table + " SET lUBill = " +
                                        (v.maker ? std::to_string(v.maker) : "lUBill") + ", lUCheck = " +
                                        (v.auditor ? std::to_string(v.auditor) : "lUCheck") + where;
                ASSERT_EQ(0, m_set.Year().ExecuteSQL(set.c_str())) << set;
            }
        }
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
    }
    void TearDown() override { t::ClearDialogScripts(); }

    // The vouchers a condition selects, as "period category number" in the
    // condition's order.
    std::string Selected(const CString& condition, int nSource)
    {
        const std::string sql = std::string("SELECT byPeroid, sSign, lRegId FROM ") +
                                (nSource == 0 ? "RegMain" : "UnregMain") + " WHERE " + condition.GetString();
        char** cells = nullptr;
        int cols = 0, rows = 0;
        EXPECT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName));
        EXPECT_EQ(0, g_pDB->QRYGetData(sql.c_str(), cells, cols, rows)) << sql;
        std::string out;
        for (int r = 0; r < rows; ++r)
            out += (r ? " " : "") + std::string(cells[r * cols]) + cells[r * cols + 1] + cells[r * cols + 2];
        if (cells)
            g_pDB->QRYReleaseBuffer(cells, cols, rows);
        return out;
    }

    basetest::CAccountSet m_set;
};

namespace {

// The operator's choices in the dialog; empty texts leave the defaults.
struct CChoice
{
    const char* first = "";
    const char* last = "";
    const char* sign = "";  // an item's text from its start ("记 ")
    const char* firstNo = "";
    const char* lastNo = "";
    const char* maker = "";
    const char* auditor = "";
    bool unposted = false;
    int mark = 0;
};

void Choose(D& d, const CChoice& c)
{
    if (*c.first)
        d.SetDlgItemText(D::IDC_FIRSTDATE, c.first);
    if (*c.last)
        d.SetDlgItemText(D::IDC_LASTDATE, c.last);
    d.SetDlgItemText(D::IDC_FIRSTNO, c.firstNo);
    d.SetDlgItemText(D::IDC_LASTNO, c.lastNo);
    const struct
    {
        CComboBox* combo;
        const char* text;
    } combos[] = {{&d.m_comboSign, c.sign}, {&d.m_comboMaker, c.maker}, {&d.m_comboAuditor, c.auditor}};
    for (const auto& k : combos)
        if (*k.text) {
            const int at = k.combo->FindString(-1, k.text);
            ASSERT_GE(at, 0) << k.text;
            k.combo->SetCurSel(at);
        }
    if (c.unposted)
        d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_UNPOSTED, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(D::IDC_UNPOSTED)->m_hWnd));
    const UINT marks[] = {D::IDC_ALL, D::IDC_VOID, D::IDC_WRONG};
    for (int i = 0; i < 3; ++i)
        d.CheckDlgButton(static_cast<int>(marks[i]), i == c.mark ? BST_CHECKED : BST_UNCHECKED);
}

// Runs the dialog with the choices and OK; the dialog's result.
INT_PTR RunChoice(D& dlg, const CChoice& c, const std::function<void(D&)>& after = {})
{
    t::SetDialogScript(D::IDD, [&](CWnd*) {
        mx::ui::PumpMessages();
        Choose(dlg, c);
        dlg.SendMessage(WM_COMMAND, IDOK);
        // A refused OK leaves the dialog running: the test looks, then cancels.
        if (after) {
            after(dlg);
            dlg.EndDialog(IDCANCEL);
        }
    });
    const INT_PTR r = dlg.DoModal();
    t::ClearDialogScripts();
    return r;
}

}  // namespace

TEST_P(InquirySetTest, ConditionsSelectTheirVouchers)
{
    struct Case
    {
        const char* name;
        CChoice choice;
        int source;
        const char* selected;
    };
    const Case cases[] = {
        {"defaults: the whole year, posted", {}, 0, "1记1 1收1 2记1 2记2 3'x1 12记1"},
        {"a date range", {.first = "2003-01-10", .last = "2003-02-12"}, 0, "1收1 2记1"},
        {"dates written with / and .", {.first = "2003/2/15", .last = "2003.12.31"}, 0, "2记2 3'x1 12记1"},
        {"one day", {.first = "2003-12-31", .last = "2003-12-31"}, 0, "12记1"},
        {"a category", {.sign = "记 "}, 0, "1记1 2记1 2记2 12记1"},
        {"a category with a quote", {.sign = "'x "}, 0, "3'x1"},
        {"a first number", {.firstNo = "2"}, 0, "2记2"},
        {"a last number", {.lastNo = "1"}, 0, "1记1 1收1 2记1 3'x1 12记1"},
        {"both numbers", {.firstNo = "2", .lastNo = "2"}, 0, "2记2"},
        {"a number followed by SQL", {.firstNo = "2 OR 1=1"}, 0, "2记2"},
        {"a number that is no number", {.lastNo = "abc"}, 0, ""},
        {"a maker whose code is not his id", {.maker = "赵六"}, 0, "2记1"},
        {"voided", {.mark = 1}, 0, "2记2"},
        {"erroneous", {.mark = 2}, 0, ""},
        {"unposted", {.unposted = true}, -1, "3记1 3转1"},
        {"unposted by a maker", {.maker = "张三", .unposted = true}, -1, "3记1"},
        {"unposted by an auditor with a quote", {.auditor = "O'Neil", .unposted = true}, -1, "3转1"},
        {"an operator of no voucher", {.maker = "王五"}, 0, ""},
    };
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const std::string posted = m_set.Cell("SELECT COUNT(*) FROM RegMain");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        D dlg;
        ASSERT_EQ(IDOK, RunChoice(dlg, k.choice));
        EXPECT_EQ(k.source, dlg.m_nSource);
        EXPECT_EQ(k.selected, Selected(dlg.m_strCondition, dlg.m_nSource)) << dlg.m_strCondition.GetString();
    }
    EXPECT_EQ(posted, m_set.Cell("SELECT COUNT(*) FROM RegMain"));
}

// The defaults give the year's dates followed by the posted order; the
// unposted box names the unposted table in the order and clears the other.
TEST_P(InquirySetTest, DefaultConditionAndTheExclusiveBoxes)
{
    D dlg;
    ASSERT_EQ(IDOK, RunChoice(dlg, {}));
    EXPECT_STREQ("lTieId <> 0 And byPeroid <> 0 And dtBill Between '2003-01-01 00:00:00' And '2003-12-31 00:00:00' "
                 "ORDER BY RegMain.dtBill, RegMain.sSign, RegMain.lRegId",
                 dlg.m_strCondition.GetString());
    EXPECT_EQ(0, dlg.m_nSource);

    CChoice unposted;
    unposted.unposted = true;
    unposted.lastNo = "3";
    D second;
    ASSERT_EQ(IDOK, RunChoice(second, unposted));
    EXPECT_FALSE(second.m_bPosted);
    EXPECT_TRUE(second.m_bUnposted);
    EXPECT_NE(-1, second.m_strCondition.Find(" And lRegId <= 3 And lRegId <> 0 ORDER BY UnregMain.dtBill"));
    EXPECT_EQ(-1, second.m_nSource);
}

// A date that is no date, and a first date after the last, keep the dialog
// open with the focus on the field and no condition.
TEST_P(InquirySetTest, BadDatesKeepTheDialogOpen)
{
    struct Case
    {
        CChoice choice;
        const char* message;
        UINT focus;
    };
    const Case cases[] = {
        {{.first = "2003-13-01"}, "请输入合法的日期", D::IDC_FIRSTDATE},
        {{.last = "2003-02-30"}, "请输入合法的日期", D::IDC_LASTDATE},
        {{.first = "abc'"}, "请输入合法的日期", D::IDC_FIRSTDATE},
        {{.first = "2003-06-02", .last = "2003-06-01"}, "开始时间不能大于结束时间", D::IDC_LASTDATE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        D dlg;
        bool open = false;
        HWND focus = nullptr;
        EXPECT_EQ(IDCANCEL, RunChoice(dlg, k.choice, [&](D& d) {
                      open = d.GetSafeHwnd() != nullptr;
                      focus = ::GetFocus();
                      if (open) {
                          EXPECT_EQ(d.GetDlgItem(static_cast<int>(k.focus))->m_hWnd, focus);
                      }
                  }));
        EXPECT_TRUE(open);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_STREQ(k.message, boxes.Boxes()[0].text.GetString());
        EXPECT_TRUE(dlg.m_strCondition.IsEmpty());
    }
}

// The dialog kept by an inquiry window offers its last choices again.
TEST_P(InquirySetTest, ASecondRunKeepsTheLastChoices)
{
    D dlg;
    CChoice c;
    c.sign = "收 ";
    c.first = "2003-01-15";
    ASSERT_EQ(IDOK, RunChoice(dlg, c));
    CString sign, first;
    t::SetDialogScript(D::IDD, [&](CWnd*) {
        mx::ui::PumpMessages();
        EXPECT_TRUE(t::RenderToPng(dlg.m_hWnd, (t::OutputFolder() + "/InquiryConditions.png").c_str()));
        dlg.m_comboSign.GetLBText(dlg.m_comboSign.GetCurSel(), sign);
        dlg.GetDlgItemText(D::IDC_FIRSTDATE, first);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_STREQ("收 收款凭证", sign.GetString());
    EXPECT_STREQ("2003-01-15", first.GetString());
}

// ---- the inquiry window ----

namespace {

// What the test ledger hooks were asked.
struct CLedgerAsk
{
    CertificLedger ledger;
    CCertificLedgerCall call;
};
std::vector<CLedgerAsk> g_asked;

template <CertificLedger L>
BOOL RecordLedger(const CCertificLedgerCall& call)
{
    g_asked.push_back({L, call});
    return TRUE;
}

void InstallHooks(bool on)
{
    SetCertificLedgerHook(CertificLedger::BankJournal, on ? &RecordLedger<CertificLedger::BankJournal> : nullptr);
    SetCertificLedgerHook(CertificLedger::CashJournal, on ? &RecordLedger<CertificLedger::CashJournal> : nullptr);
    SetCertificLedgerHook(CertificLedger::DetailLedger, on ? &RecordLedger<CertificLedger::DetailLedger> : nullptr);
}

using W = CCertificInQuiryDlg;

// "period category number" of the voucher shown, "" for none.
std::string Shown(W& w)
{
    CCertificInfo* v = w.m_pMakeCertific ? w.m_pMakeCertific->GetCurrentCertific() : nullptr;
    if (!v || v->m_byState == kCertificNew)
        return "";
    return std::to_string(v->m_mainInfo.byPeroid) + v->m_mainInfo.sSign + std::to_string(v->m_mainInfo.lRegId);
}

// A form's focus event on a cell of the form now shown.
void Focus(W& w, const char* cell)
{
    if (w.m_pMakeCertific && w.m_pMakeCertific->GetCurrentDisplayMode() == kDisplayForeign)
        w.OnSetFocusTablectrlCertificfr(cell);
    else
        w.OnSetFocusTablectrlCertific(cell);
}

bool Enabled(W& w, UINT id) { return w.m_pToolBar && w.m_pToolBar->IsButtonEnabled(static_cast<int>(id)); }

// The enabled state of the four moves and the drill-down: "11111".
std::string Buttons(W& w)
{
    std::string out;
    for (UINT id : {50037u, 50038u, 50039u, 50040u, 50052u})
        out += Enabled(w, id) ? '1' : '0';
    return out;
}

}  // namespace

class InquiryWindowTest : public InquirySetTest
{
protected:
    void TearDown() override
    {
        InstallHooks(false);
        g_asked.clear();
        for (HWND h : m_windows)
            if (::IsWindow(h))
                ::DestroyWindow(h);
        mx::ui::PumpMessages();
        EXPECT_EQ(nullptr, CGlobalsCertific::g_pCertificInQuiryDlg);
        InquirySetTest::TearDown();
    }
    // The navigator's inquiry with the choices accepted; the window it opened.
    W* Open(const CChoice& c = {})
    {
        t::SetDialogScript(D::IDD, [&](CWnd* w) {
            mx::ui::PumpMessages();
            auto* d = dynamic_cast<D*>(w);
            Choose(*d, c);
            d->SendMessage(WM_COMMAND, IDOK);
        });
        const int r = RunCertificWindow(CertificWindow::Inquiry);
        t::ClearDialogScripts();
        EXPECT_EQ(IDOK, r);
        W* w = CGlobalsCertific::g_pCertificInQuiryDlg;
        if (w)
            m_windows.push_back(w->m_hWnd);
        mx::ui::PumpMessages();
        return w;
    }
    void Command(W& w, UINT id)
    {
        w.SendMessage(WM_COMMAND, id);
        mx::ui::PumpMessages();
    }
    std::vector<HWND> m_windows;  // destroyed at the end (each deletes its object)
};

// Cancelled conditions leave no window and no pointer; each accepted run
// opens a new window, the pointer naming the last.
TEST_P(InquiryWindowTest, TheNavigatorOpensAWindowPerAcceptedQuery)
{
    t::SetDialogScript(D::IDD, [](CWnd* w) { dynamic_cast<D*>(w)->EndDialog(IDCANCEL); });
    EXPECT_EQ(IDCANCEL, RunCertificWindow(CertificWindow::Inquiry));
    t::ClearDialogScripts();
    EXPECT_EQ(nullptr, CGlobalsCertific::g_pCertificInQuiryDlg);

    W* first = Open();
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(first->IsWindowVisible());
    EXPECT_EQ("1记1", Shown(*first));
    EXPECT_EQ(0, first->m_nSource);

    CChoice unposted;
    unposted.unposted = true;
    W* second = Open(unposted);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second, CGlobalsCertific::g_pCertificInQuiryDlg);
    EXPECT_TRUE(::IsWindow(first->m_hWnd));
    EXPECT_EQ("3记1", Shown(*second));
    EXPECT_EQ(-1, second->m_nSource);
    // The earlier window going leaves the pointer naming the newer one.
    first->DestroyWindow();
    EXPECT_EQ(second, CGlobalsCertific::g_pCertificInQuiryDlg);
}

// The moves walk the set; the drill-down follows the voucher shown (off on
// the voided one); an empty refill disables all five, a refill that finds
// vouchers enables them again; a caller's appointed voucher is shown.
TEST_P(InquiryWindowTest, MovesAndTheirButtons)
{
    W* w = Open();
    ASSERT_NE(nullptr, w);
    EXPECT_EQ("11111", Buttons(*w));
    struct Step
    {
        UINT command;
        const char* shown;
        const char* buttons;
    };
    const Step steps[] = {
        {50039, "1收1", "11111"},
        {50039, "2记1", "11111"},
        {50039, "2记2", "11110"},
        {50039, "3'x1", "11111"},
        {50040, "12记1", "11111"},
        {50039, "12记1", "11111"},
        {50038, "3'x1", "11111"},
        {50037, "1记1", "11111"},
        {50038, "1记1", "11111"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.command);
        Command(*w, s.command);
        EXPECT_EQ(s.shown, Shown(*w));
        EXPECT_EQ(s.buttons, Buttons(*w));
    }

    w->m_strCondition = "lTieId <> 0 And byPeroid = 11 ORDER BY RegMain.dtBill";
    w->RefreshDisplay();
    EXPECT_EQ("", Shown(*w));
    EXPECT_EQ("00000", Buttons(*w));
    Command(*w, 50039);  // disabled buttons' commands find nothing to move to
    EXPECT_EQ("", Shown(*w));

    // A drill-down caller: all vouchers, the voided one appointed.
    w->m_strCondition = "lTieId <> 0 And byPeroid <>0 ";
    w->m_term.bFirst = 0;
    w->m_term.byPeroid = 2;
    w->m_term.lRegId = 2;
    w->m_term.sSign = "记";
    w->RefreshDisplay();
    EXPECT_EQ("2记2", Shown(*w));
    EXPECT_EQ("11110", Buttons(*w));
    w->m_term.lRegId = 1;
    w->RefreshDisplay();
    EXPECT_EQ("2记1", Shown(*w));
    EXPECT_EQ("11111", Buttons(*w));
}

// The close box, the close request and the exit hide the window and drop its
// model; the pointer keeps naming it and the next refill shows it again.
TEST_P(InquiryWindowTest, CloseBoxAndExitHideTheWindow)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    InstallHooks(true);
    W* w = Open();
    ASSERT_NE(nullptr, w);
    const std::function<void()> closes[] = {
        [&] { w->SendMessage(WM_SYSCOMMAND, SC_CLOSE); },
        [&] { w->SendMessage(WM_CLOSE); },
        [&] { w->SendMessage(WM_COMMAND, 50010); },
    };
    for (std::size_t i = 0; i < std::size(closes); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(w->IsWindowVisible());
        closes[i]();
        mx::ui::PumpMessages();
        EXPECT_TRUE(::IsWindow(w->m_hWnd));
        EXPECT_FALSE(w->IsWindowVisible());
        EXPECT_EQ(nullptr, w->m_pMakeCertific);
        EXPECT_EQ(w, CGlobalsCertific::g_pCertificInQuiryDlg);
        // Without a model the commands do nothing (no dialog, box or ledger).
        for (UINT id : {50000u, 50001u, 50031u, 50037u, 50038u, 50039u, 50040u, 50052u})
            Command(*w, id);
        EXPECT_FALSE(w->IsWindowVisible());
        w->m_term.bFirst = 1;
        w->RefreshDisplay();
        mx::ui::PumpMessages();
        EXPECT_TRUE(w->IsWindowVisible());
        EXPECT_EQ("1记1", Shown(*w));
    }
    EXPECT_TRUE(g_asked.empty());
}

// A focused line drills down into its account's ledger: the bank journal
// with the position among bank accounts, the cash journal, the detail
// ledger; the voucher's month and whether it is posted go with it. A line
// without an account and a hostile account text open nothing and leave the
// window shown; a ledger without a hook is opened by loading its module,
// whose load installs the hook.
TEST_P(InquiryWindowTest, DrillDownGoesThroughTheLedgerHooks)
{
    const auto position = [&](const char* where, const char* code) {
        return std::stoi(m_set.Cell(std::string("SELECT COUNT(*) FROM Code WHERE lId > 0 AND ") + where +
                                    " AND sCode < '" + code + "'"));
    };
    struct Case
    {
        const char* name;
        bool unposted;       // the set opened
        const char* before;  // focused on the first voucher, "" for none
        UINT moves;          // 50039 presses from the first voucher
        const char* cell;    // focused then, "" for none
        bool opens;
        CertificLedger ledger;
        const char* code;
        int position;
        int month;
    };
    const Case cases[] = {
        {"bank", false, "", 1, "A1", true, CertificLedger::BankJournal, "100202", position("bBank <> 0", "100202"), 1},
        {"cash", false, "", 0, "D1", true, CertificLedger::CashJournal, "1001", 0, 1},
        {"detail", false, "", 0, "C2", true, CertificLedger::DetailLedger, "4001",
         position("bCash = 0 AND bBank = 0", "4001"), 1},
        {"the first line of another voucher", false, "C2", 2, "", true, CertificLedger::CashJournal, "1001", 0, 2},
        {"unposted", true, "", 1, "E2", true, CertificLedger::DetailLedger, "4001",
         position("bCash = 0 AND bBank = 0", "4001"), 3},
        {"a line without an account", false, "", 0, "A3", false, CertificLedger::DetailLedger, "", 0, 0},
    };
    ASSERT_EQ(2, position("bBank <> 0", "100202"));
    InstallHooks(true);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        g_asked.clear();
        CChoice c;
        c.unposted = k.unposted;
        W* w = Open(c);
        ASSERT_NE(nullptr, w);
        if (*k.before)
            Focus(*w, k.before);
        for (UINT i = 0; i < k.moves; ++i)
            Command(*w, 50039);
        if (*k.cell)
            Focus(*w, k.cell);
        Command(*w, 50052);
        if (!k.opens) {
            EXPECT_TRUE(g_asked.empty());
            EXPECT_TRUE(w->IsWindowVisible());
            continue;
        }
        ASSERT_EQ(1u, g_asked.size());
        const CLedgerAsk& a = g_asked[0];
        EXPECT_EQ(k.ledger, a.ledger);
        EXPECT_STREQ(k.code, a.call.strCode.GetString());
        EXPECT_EQ(k.position, a.call.nPosition);
        EXPECT_EQ(2003, a.call.nYear);
        EXPECT_EQ(k.month, a.call.nMonth);
        EXPECT_EQ(k.unposted, a.call.bUnposted != FALSE);
        EXPECT_EQ(w, a.call.pParent);
        EXPECT_FALSE(w->IsWindowVisible());
        EXPECT_EQ(w, CGlobalsCertific::g_pCertificInQuiryDlg);
    }

    W* w = CGlobalsCertific::g_pCertificInQuiryDlg;
    w->m_term.bFirst = 1;
    w->RefreshDisplay();
    g_asked.clear();
    Focus(*w, "C1");
    w->m_strAccountText = "现金(1001' OR '1'='1)";
    Command(*w, 50052);
    EXPECT_TRUE(g_asked.empty());
    EXPECT_TRUE(w->IsWindowVisible());

    // No hook: the cashier's module is loaded by name and its cash journal
    // opens on the account.
    InstallHooks(false);
    ASSERT_EQ(nullptr, ::GetModuleHandle("MxBankCash.dll"));
    Focus(*w, "C1");
    Command(*w, 50052);
    EXPECT_TRUE(g_asked.empty());
    EXPECT_NE(nullptr, ::GetModuleHandle("MxBankCash.dll"));
    EXPECT_NE(nullptr, GetCertificLedgerHook(CertificLedger::CashJournal));
    EXPECT_FALSE(w->IsWindowVisible());
    HWND journal = ::FindWindow(nullptr, "现金日记帐");
    ASSERT_NE(nullptr, journal);
    ::DestroyWindow(journal);
}

// The drill-down opens a ledger only for an operator who holds that ledger's
// own right (a voucher clerk does not read the books through a voucher): the
// rights message, nothing opened and the window still shown without it.
TEST_P(InquiryWindowTest, DrillDownAsksTheLedgersRight)
{
    struct Case
    {
        const char* name;
        UINT moves;        // 50039 presses from the first voucher
        const char* cell;  // the line focused
        int nRight;
    };
    const Case cases[] = {{"bank journal", 1, "A1", 58}, {"cash journal", 0, "D1", 59}, {"detail ledger", 0, "C2", 67}};
    const char* savedMode = g_lpArgument;
    g_lpArgument = nullptr;  // rights from the operator's rights text
    const std::string savedRights = g_lpLogonUserInfo->lpszAuth;
    InstallHooks(true);
    for (const Case& k : cases) {
        for (const bool held : {false, true}) {
            SCOPED_TRACE(testing::Message() << k.name << (held ? " held" : " withheld"));
            g_lpLogonUserInfo->lpszAuth[k.nRight - 1] = held ? 'Y' : 'N';
            mx::CMessageBoxResponder boxes([](const CString&) {});
            boxes.Push(IDOK);
            g_asked.clear();
            W* w = Open();
            ASSERT_NE(nullptr, w);
            for (UINT i = 0; i < k.moves; ++i)
                Command(*w, 50039);
            Focus(*w, k.cell);
            Command(*w, 50052);
            EXPECT_EQ(held ? 1u : 0u, g_asked.size());
            EXPECT_EQ(!held, w->IsWindowVisible() != FALSE);
            ASSERT_EQ(held ? 0u : 1u, boxes.Boxes().size());
            if (!held) {
                EXPECT_STREQ("你没有此项操作的权限.\n   请与财务主管联系.", boxes.Boxes()[0].text.GetString());
            }
        }
    }
    std::copy(savedRights.begin(), savedRights.end(), g_lpLogonUserInfo->lpszAuth);
    g_lpArgument = savedMode;
}

// Entering an empty summary cell below the first line repeats the summary
// above it.
TEST_P(InquiryWindowTest, AnEmptySummaryRepeatsTheLineAbove)
{
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("UPDATE RegSub SET sDigest = '收到投资' WHERE nRow = 1 AND lTieId = "
                                         "(SELECT lTieId FROM RegMain WHERE byPeroid = 1 AND sSign = '记')"));
    W* w = Open();
    ASSERT_NE(nullptr, w);
    CMxForm& form = w->m_ctrlCertific;
    ASSERT_STREQ("收到投资", form.GetCellContent("A1").GetString());
    ASSERT_STREQ("", form.GetCellContent("A2").GetString());
    Focus(*w, "A2");
    EXPECT_STREQ("收到投资", form.GetCellContent("A2").GetString());
    Focus(*w, "A3");
    EXPECT_STREQ("收到投资", form.GetCellContent("A3").GetString());
}

namespace {

// Answers the find dialog with a month, a category and a number.
void ScriptFind(const char* month, const char* sign, const char* number)
{
    t::SetDialogScript(CCertificFindDlg::IDD, [=](CWnd* w) {
        mx::ui::PumpMessages();
        auto* d = dynamic_cast<CCertificFindDlg*>(w);
        ASSERT_NE(nullptr, d);
        d->m_comboMonth.SetCurSel(d->m_comboMonth.FindStringExact(-1, month));
        d->SendMessage(WM_COMMAND, MAKEWPARAM(CCertificFindDlg::IDC_MONTH, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(d->m_comboMonth.m_hWnd));
        d->m_comboSign.SetCurSel(d->m_comboSign.FindString(-1, sign));
        d->SetDlgItemText(CCertificFindDlg::IDC_REGID, number);
        d->SendMessage(WM_COMMAND, IDOK);
    });
}

}  // namespace

// The find shows the voucher of a month, category and number, or says there
// is none and keeps the one shown: in the inquiry and in the entry window.
TEST_P(InquiryWindowTest, FindShowsTheNamedVoucher)
{
    W* w = Open();
    ASSERT_NE(nullptr, w);
    struct Case
    {
        const char* month;
        const char* sign;
        const char* number;
        const char* shown;
        const char* buttons;
    };
    const Case cases[] = {
        {"2003.02", "记 ", "2", "2记2", "11110"},
        {"2003.01", "收 ", "1", "1收1", "11111"},
        {"2003.01", "收 ", "9", "1收1", "11111"},  // none: the shown one stays
        {"2003.12", "记 ", "1", "12记1", "11111"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.shown);
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        const bool none = std::string(k.number) == "9";
        if (none)
            boxes.Push(IDOK);
        ScriptFind(k.month, k.sign, k.number);
        Command(*w, 50031);
        t::ClearDialogScripts();
        EXPECT_EQ(k.shown, Shown(*w));
        EXPECT_EQ(k.buttons, Buttons(*w));
        ASSERT_EQ(none ? 1u : 0u, boxes.Boxes().size());
        if (none) {
            EXPECT_STREQ("没有你所要找的凭证信息", boxes.Boxes()[0].text.GetString());
            EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), boxes.Boxes()[0].nType & MB_ICONMASK);
        }
    }
}

// In the entry window a changed voucher is offered for saving first: kept
// (not saved) it stays shown instead of being lost to the find.
TEST_P(InquiryWindowTest, FindInTheEntryWindow)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDNO);
    boxes.Push(IDOK);
    std::string found, kept;
    bool stayed = false;
    CCertificMakeoddDlg dlg(nullptr);
    t::SetDialogScript(CCertificMakeoddDlg::IDD, [&](CWnd*) {
        mx::ui::PumpMessages();
        _UnregSubInfo line{};  // a line typed into the new voucher
        line.lCodeId = 1;
        line.bDirect = 1;
        line.mMoney.int64 = 120000;
        ASSERT_NE(nullptr, dlg.m_pMakeCertific->AddItemToPage(line));
        ScriptFind("2003.03", "记 ", "1");
        dlg.SendMessage(WM_COMMAND, 50031);
        stayed = dlg.m_pMakeCertific->GetCurrentCertific()->m_byState == kCertificNew;
        ScriptFind("2003.03", "记 ", "1");
        dlg.SendMessage(WM_COMMAND, 50031);
        CCertificInfo* v = dlg.m_pMakeCertific->GetCurrentCertific();
        found = std::to_string(v->m_mainInfo.byPeroid) + v->m_mainInfo.sSign + std::to_string(v->m_mainInfo.lRegId);
        ScriptFind("2003.03", "记 ", "5");
        dlg.SendMessage(WM_COMMAND, 50031);
        v = dlg.m_pMakeCertific->GetCurrentCertific();
        kept = std::to_string(v->m_mainInfo.byPeroid) + v->m_mainInfo.sSign + std::to_string(v->m_mainInfo.lRegId);
        dlg.SendMessage(WM_COMMAND, 50010);
    });
    dlg.DoModal();
    t::ClearDialogScripts();
    EXPECT_TRUE(stayed);
    EXPECT_EQ("3记1", found);
    EXPECT_EQ("3记1", kept);
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_STREQ("保存凭证", boxes.Boxes()[0].caption.GetString());
    EXPECT_STREQ("没有你所要找的凭证信息", boxes.Boxes()[1].text.GetString());
}

TEST_P(InquiryWindowTest, PictureOfTheWindow)
{
    W* w = Open();
    ASSERT_NE(nullptr, w);
    Command(*w, 50039);
    Focus(*w, "A1");
    mx::ui::PumpMessages();
    EXPECT_EQ("1收1", Shown(*w));
    EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/InquiryWindow.png").c_str()));
}

DBTEST_ENGINES(InquiryWindowTest);

DBTEST_ENGINES(InquirySetTest);
