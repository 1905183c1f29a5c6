// Guards the voucher list model against showing the wrong voucher or page
// (a move past the set's end that drops the voucher, page marks and page
// texts that lie), cell texts that misstate a stored line, and loads that
// lose a voucher's lines, cash-flow allocations or sales rows; on the real
// form control with the generated templates, on SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BaseTestSupport.h"
#include "ControlHost.h"
#include "Dialog.h"
#include "GetData.h"
#include "MakeCertific.h"
#include "MqCwDB.h"
#include "MxFormCtl.h"
#include "MxPath.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "UiResource.h"
#include "UiTest.h"
#include "UiTestSupport.h"
#include "VoucherHostDlg.h"

namespace {

using localsql::EngineKind;

using certifictest::CVoucherHostDlg;
using certifictest::TemplatePath;

// Follows the form's window to its control host, takes the control's IDispatch and turns that back
// into the C++ object, so tests can read the layout directly. The result is null when the window
// has no control or the control is of another class; Locked and Hidden handle that null.
CTableCtrl* FormCtrl(CMxForm& form)
{
    IDispatch* disp = mx::ui::GetControlDispatch(form.m_hWnd);
    return disp ? dynamic_cast<CTableCtrl*>(COleControl::FromDispatch(disp)) : nullptr;
}

// A missing control or cell answers false. An expected true therefore also proves that the cell
// exists, while an expected false is met by a wrong cell name too.
bool Locked(CMxForm& form, const char* cell)
{
    CTableCtrl* ctrl = FormCtrl(form);
    CTableCell* c = ctrl ? ctrl->m_layout.FindCell(cell) : nullptr;
    return c != nullptr && c->IsReadOnly();
}

// The opposite default of Locked: a missing control or cell counts as hidden. An expected false
// proves that the cell exists and is visible; an expected true is also met by an absent cell.
bool Hidden(CMxForm& form, const char* cell)
{
    CTableCtrl* ctrl = FormCtrl(form);
    CTableCell* c = ctrl ? ctrl->m_layout.FindCell(cell) : nullptr;
    return c == nullptr || c->IsHidden();
}

// Reads through the form's own call and not through the layout, and hands back a copy, which later
// moves cannot change.
std::string Text(CMxForm& form, const char* cell)
{
    return form.GetCellContent(cell).GetString();
}

std::string OutPath(const char* file)
{
    return mx::ui::test::OutputFolder() + "/" + file;
}

// Googletest builds a new fixture object for each test and engine, so every test starts from its
// own account set and can count on its first 记 voucher having number 1.
class CertificDisplayTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        // The set must exist before the login can open it, and WithModel later hands the model the
        // global database pointer. A failed ASSERT here ends SetUp; googletest then skips the test
        // body but still runs TearDown.
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder())) << m_set.Year().GetErrorInfo();
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
        certifictest::RegisterVoucherHost();
    }
    void TearDown() override { mx::ui::test::ClearDialogScripts(); }

    // Writes one voucher from a short text: date, type, then its lines parted by slashes, 借 for
    // debit and 贷 for credit. Returns the tie id, with 0 meaning failure. It uses EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    LONG Add(const std::string& text)
    {
        std::string error;
        const LONG tie = m_set.AddVoucher(text, error);
        EXPECT_NE(tie, 0) << error;
        return tie;
    }
    // A failed ASSERT returns from Exec alone: the test is marked as failed, but the caller goes
    // on with its next statement.
    void Exec(const std::string& sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql; }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }

    // Runs body with a model on both forms of a shown dialog (templates
    // loaded, the unposted set of period 1 unless body changes it).
    void WithModel(const std::function<void(CMakeCertific&, CVoucherHostDlg&)>& body)
    {
        // Declared outside the script, so both forms outlive the model that holds pointers to
        // them.
        CVoucherHostDlg dlg;
        // The script must be registered before DoModal, which does not return until the dialog
        // closes. The body therefore runs inside that call, while the forms have windows to load
        // templates into and to show or hide.
        mx::ui::test::SetDialogScript(certifictest::IDD_VOUCHER_HOST, [&](CWnd* w) {
            CMakeCertific model(&dlg.m_normal, &dlg.m_foreign);
            model.CMakeCertificDatabase(g_pDB, g_lpszMqZwDBName);
            EXPECT_EQ(model.CMakeCertificLoad(TemplatePath("MkJzPz.tbl").c_str(), TemplatePath("MkJPFR.tbl").c_str()),
                      1);
            // -1 selects the unposted tables and 0 the posted ones; tests also use 5 as a source
            // that names no set.
            model.m_nSource = -1;
            // The text that follows WHERE: it picks the vouchers and, through its ORDER BY, also
            // fixes what first, next and last mean. For the AddThree vouchers this gives numbers
            // 1, 2, 3.
            model.m_strCondition = "byPeroid = 1 ORDER BY byPeroid, sSign, lRegId";
            body(model, dlg);
            // Ends the modal loop. An ASSERT that fails in the body returns from the body alone,
            // so this click is still reached; without it DoModal would go on waiting.
            mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
        });
        dlg.DoModal();
    }

    // Three vouchers of period 1; the third has six lines. Each line's
    // summary names its voucher and row.
    void AddThree()
    {
        m_tie[0] = Add("2003-01-05 记 1001 借 100 / 4001 贷 100");
        m_tie[1] = Add("2003-01-06 记 100201 借 250.5 / 4001 贷 250.5");
        // Six lines at five to a page make two pages: the debits 1+2+3+4+5 = 15 fill page 1 and
        // the credit of 15 stands alone on page 2. The tests on paging, running totals and reflow
        // depend on this split.
        m_tie[2] = Add("2003-01-07 记 1001 借 1 / 1001 借 2 / 1001 借 3 / 1001 借 4 / 1001 借 5 / 4001 贷 15");
        for (LONG tie : m_tie)
            Exec("UPDATE UnregSub SET sDigest = '凭证' || CAST(lTieId AS VARCHAR(10)) || '行' || "
                 "CAST(nRow AS VARCHAR(10)) WHERE lTieId = " +
                 std::to_string(tie));
    }
    // Must build the same text as the UPDATE in AddThree: for tie 12 and row 3 both give 凭证12行3.
    // The row is the stored nRow, so after an insert or a delete it still tells where a line came
    // from.
    std::string Digest(LONG tie, int row) { return "凭证" + std::to_string(tie) + "行" + std::to_string(row); }

    basetest::CAccountSet m_set;
    // Filled by AddThree; zero in tests that do not call it.
    LONG m_tie[3] = {0, 0, 0};
};

DBTEST_ENGINES(CertificDisplayTest);

// Compares pointers as well as numbers at the ends: a move that cannot go further has to hand back
// the very voucher that was current, not null and not a reloaded one.
TEST_P(CertificDisplayTest, NavigationMovesThroughTheSetAndStaysAtItsEnds)
{
    AddThree();
    WithModel([&](CMakeCertific& m, CVoucherHostDlg& dlg) {
        CMxForm& f = dlg.m_normal;
        EXPECT_EQ(m.GetCertificSize(), 3);
        CCertificInfo* first = m.GetFirstCertific(TRUE);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->m_mainInfo.lRegId, 1);
        EXPECT_EQ(first->m_byState, kCertificStored);
        EXPECT_EQ(Text(f, "Y4"), "1");
        EXPECT_TRUE(m.m_oldCertific == *first);

        // Back from the first: the voucher stays, shown as it was.
        EXPECT_EQ(m.GetPrevCertific(TRUE), first);
        EXPECT_EQ(m.GetCurrentCertific(), first);
        EXPECT_EQ(Text(f, "Y4"), "1");
        EXPECT_EQ(Text(f, "A1"), Digest(m_tie[0], 1));

        EXPECT_EQ(m.GetNextCertific(TRUE)->m_mainInfo.lRegId, 2);
        EXPECT_EQ(Text(f, "A1"), Digest(m_tie[1], 1));
        CCertificInfo* last = m.GetLastCertific(TRUE);
        EXPECT_EQ(last->m_mainInfo.lRegId, 3);
        // Rows 1 to 5 are on page index 0 and row 6 on page index 1. Moving to a voucher starts at
        // its first page, so here the button to the next page shows and the one back is hidden.
        EXPECT_EQ(m.GetCurrentPages(), 2);
        EXPECT_EQ(m.GetCurrentSubPage(), last->GetAt(0));
        EXPECT_EQ(Text(f, "Y1"), "第 1 页 共 2 页");
        EXPECT_FALSE(Hidden(f, "DW"));
        EXPECT_TRUE(Hidden(f, "UP"));
        // A voucher of several pages adds page and page count to its number, while a one-page
        // voucher shows the bare number, as the "1" above.
        EXPECT_EQ(Text(f, "Y4"), "3 1/2");
        EXPECT_EQ(Text(f, "A5"), Digest(m_tie[2], 5));

        // Forward from the last: nothing changes.
        EXPECT_EQ(m.GetNextCertific(TRUE), last);
        EXPECT_EQ(m.GetCurrentCertific()->m_mainInfo.lRegId, 3);

        m.GetNextSubPage(TRUE);
        EXPECT_EQ(Text(f, "Y1"), "第 2 页 共 2 页");
        EXPECT_TRUE(Hidden(f, "DW"));
        EXPECT_FALSE(Hidden(f, "UP"));
        EXPECT_EQ(Text(f, "Y4"), "3 2/2");
        EXPECT_EQ(Text(f, "A1"), Digest(m_tie[2], 6));
        // Page 2 has a single line, so the second row must be blanked and not keep row 2 of page
        // 1.
        EXPECT_EQ(Text(f, "A2"), "");
        EXPECT_EQ(m.GetNextSubPage(TRUE), last->GetAt(1));  // no page after the last

        EXPECT_EQ(m.GetPrevCertific(TRUE)->m_mainInfo.lRegId, 2);
        // Voucher 2 has one page: the page text has to be emptied and both buttons hidden, though
        // the voucher shown before it had used them.
        EXPECT_EQ(Text(f, "Y1"), "");
        EXPECT_TRUE(Hidden(f, "DW"));
        EXPECT_TRUE(Hidden(f, "UP"));

        // A voucher picked by period, number and type; an absent one leaves
        // the current voucher.
        CCertificInfo* appointed = m.DisplayAppointCertific(1, 3, "记");
        ASSERT_NE(appointed, nullptr);
        EXPECT_EQ(appointed->m_mainInfo.lRegId, 3);
        EXPECT_EQ(m.DisplayAppointCertific(1, 9, "记"), nullptr);
        EXPECT_EQ(m.GetCurrentCertific(), appointed);
        EXPECT_EQ(m.DisplayAppointCertific(1, 1, "收"), nullptr);

        // The first voucher not yet audited.
        Exec("UPDATE UnregMain SET lUCheck = 1 WHERE lTieId = " + std::to_string(m_tie[0]));
        EXPECT_EQ(m.GetExaminCertific(TRUE)->m_mainInfo.lRegId, 2);
    });
}

// Moves follow the set's order whatever its keys: one by one from the first
// to the last and back, the last, the first not audited, as plain SQL orders
// the set (its tie ids breaking equal keys). Orders a move cannot follow by
// keys (an expression, none, an empty key) take the order of the whole
// read.
TEST_P(CertificDisplayTest, MovesFollowTheSetsOrderWhateverItsKeys)
{
    // The vouchers are written with two types, repeated dates and one date that goes back, so the
    // order of writing differs from the orders asked for below and a walk by tie id alone would
    // fail.
    AddThree();
    Add("2003-01-06 收 1001 借 7 / 4001 贷 7");
    Add("2003-01-05 收 1001 借 8 / 4001 贷 8");
    Add("2003-01-06 记 1001 借 9 / 4001 贷 9");
    // Gives several vouchers the same nDocu, so that an order by nDocu has equal keys and the tie
    // id has to decide between them.
    Exec("UPDATE UnregMain SET nDocu = 2 WHERE lRegId <> 2");
    // Audits just the two vouchers of 5 January. Which voucher is the first open one then depends
    // on the order of each case.
    Exec("UPDATE UnregMain SET lUCheck = 1 WHERE dtBill < '2003-01-06'");
    struct CCase
    {
        const char* condition;
        bool bByKeys;  // else in the whole read's order
    };
    // The spellings matter as much as the columns: table prefixes, desc in small letters, "order
    // by" with two blanks, a condition with no filter, and a subquery with an ORDER BY of its own
    // that must not be taken for the set's order.
    const CCase cases[] = {
        {"byPeroid = 1 ORDER BY byPeroid, sSign, lRegId", true},
        {"byPeroid = 1 ORDER BY UnregMain.dtBill DESC, UnregMain.sSign, UnregMain.lRegId desc", true},
        {"lTieId <> 0 And byPeroid <> 0 ORDER BY nDocu", true},  // equal keys
        {"lTieId IN (SELECT lTieId FROM UnregSub WHERE nRow = 1 ORDER BY lTieId) order  by sSign DESC", true},
        {"ORDER BY lRegId, dtBill", true},
        {"byPeroid = 1 ORDER BY lRegId + 0, sSign", false},
        {"byPeroid = 1 ORDER BY COALESCE(nDocu, 0), lRegId", false},
        {"byPeroid = 1 ORDER BY lRegId DESC LIMIT 4", false},
        {"byPeroid = 1", false},
    };
    WithModel([&](CMakeCertific& m, CVoucherHostDlg&) {
        // Collects tie ids until a move returns null or the voucher just seen. The second is the
        // normal end, because a move past the set's end keeps the current voucher; without that
        // test the loop would not stop.
        auto walk = [&](bool forward) {
            std::vector<LONG> seen;
            CCertificInfo* v = forward ? m.GetFirstCertific(FALSE) : m.GetLastCertific(FALSE);
            while (v != nullptr && (seen.empty() || seen.back() != v->m_mainInfo.lTieId)) {
                seen.push_back(v->m_mainInfo.lTieId);
                v = forward ? m.GetNextCertific(FALSE) : m.GetPrevCertific(FALSE);
            }
            return seen;
        };
        // The pass without an empty key must come first, because the UPDATE of the second pass
        // stays in the table. SQLite and PostgreSQL by default sort NULL to opposite ends, so in
        // that pass the cases that name nDocu are compared with the model's whole read and not
        // with plain SQL.
        for (bool emptyKey : {false, true}) {
            if (emptyKey)
                Exec("UPDATE UnregMain SET nDocu = NULL WHERE lRegId = 1 AND sSign = '收'");
            for (const CCase& c : cases) {
                SCOPED_TRACE(std::string(c.condition) + (emptyKey ? ", an empty key" : ""));
                m.m_strCondition = c.condition;
                std::vector<LONG> want;
                if (c.bByKeys && !(emptyKey && std::string(c.condition).find("nDocu") != std::string::npos)) {
                    // Adds the tie id as the last key, which settles equal keys as the model has
                    // to. A condition that begins with "O" starts at its ORDER BY and gets no
                    // WHERE: "ORDER BY lRegId, dtBill" becomes "SELECT lTieId FROM UnregMain ORDER
                    // BY lRegId, dtBill, UnregMain.lTieId".
                    std::string sql = std::string("SELECT lTieId FROM UnregMain ") +
                                      (c.condition[0] == 'O' ? "" : "WHERE ") + c.condition + ", UnregMain.lTieId";
                    for (const std::string& tie : m_set.Column(sql))
                        want.push_back(std::atol(tie.c_str()));
                } else {
                    // For these orders the expected list is the model's own read of the set, so
                    // the checks below show that single moves agree with GetSetTies.
                    ASSERT_TRUE(m.GetSetTies(want));
                }
                ASSERT_FALSE(want.empty());
                EXPECT_EQ(walk(true), want);
                EXPECT_EQ(walk(false), std::vector<LONG>(want.rbegin(), want.rend()));
                // The backward walk has ended on the first voucher, so this has to jump over the
                // whole set.
                ASSERT_NE(m.GetLastCertific(FALSE), nullptr);
                EXPECT_EQ(m.GetCurrentCertific()->m_mainInfo.lTieId, want.back());
                const auto audited = m_set.Column("SELECT lTieId FROM UnregMain WHERE lUCheck = 1");
                // Stays at the last voucher when the loop below finds no open one.
                LONG firstOpen = want.back();
                for (LONG t : want)
                    if (std::find(audited.begin(), audited.end(), std::to_string(t)) == audited.end()) {
                        firstOpen = t;
                        break;
                    }
                ASSERT_NE(m.GetExaminCertific(FALSE), nullptr);
                EXPECT_EQ(m.GetCurrentCertific()->m_mainInfo.lTieId, firstOpen);
                // A voucher not in the set stands after its end.
                CCertificInfo outside;
                outside.m_mainInfo.byPeroid = 1;
                outside.m_mainInfo.lRegId = 99;
                std::snprintf(outside.m_mainInfo.sSign, sizeof outside.m_mainInfo.sSign, "%s", "记");
                // Counted from behind the end, a step of -1 would be the last voucher, so -2 is
                // the last but one: with six vouchers, index 4 of the list. A step of +1 from
                // there has nothing to reach and gives null.
                ASSERT_NE(m.GetPrev_OR_NextCertific(&outside, -2, 0), nullptr);
                EXPECT_EQ(m.GetCurrentCertific()->m_mainInfo.lTieId, want[want.size() - 2]);
                EXPECT_EQ(m.GetPrev_OR_NextCertific(&outside, 1, 0), nullptr);
            }
        }
    });
}

// A batch walks the set's ties as read once: in the set's order, each
// shown as a move shows it, the next move going on from it; a voucher gone
// since the read is not shown and leaves the current one.
TEST_P(CertificDisplayTest, ABatchWalksTheTiesOfTheSetInItsOrder)
{
    AddThree();
    WithModel([&](CMakeCertific& m, CVoucherHostDlg& dlg) {
        // The descending number turns the set round against the order of writing, so ties listed
        // by id would not pass.
        m.m_strCondition = "byPeroid = 1 ORDER BY byPeroid, sSign, lRegId DESC";
        std::vector<LONG> ties;
        ASSERT_TRUE(m.GetSetTies(ties));
        EXPECT_EQ(ties, (std::vector<LONG>{m_tie[2], m_tie[1], m_tie[0]}));
        EXPECT_EQ(m.GetCertificSize(), 3);

        CCertificInfo* v = m.ShowStoredCertific(m_tie[1], TRUE);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(m.GetCurrentCertific(), v);
        EXPECT_EQ(v->m_mainInfo.lRegId, 2);
        EXPECT_EQ(v->m_byState, kCertificStored);
        EXPECT_EQ(Text(dlg.m_normal, "A1"), Digest(m_tie[1], 1));
        // In this descending set number 1 follows number 2. The step shows that displaying a
        // voucher by its tie also sets the position from which later moves go on.
        EXPECT_EQ(m.GetNextCertific(TRUE)->m_mainInfo.lRegId, 1);

        // Under a batch's chart rows each voucher shows its own names and
        // category, the users and categories read once.
        {
            // The rows are shared for as long as this object lives, so the braces mark the extent
            // of the batch; past them texts are read from the tables again.
            const CCertificChartRows rows;
            const std::string maker = m_set.Settings().Cell("SELECT sUserName FROM Users WHERE lUserId = 1");
            Exec("UPDATE UnregMain SET lUCheck = 1 WHERE lTieId = " + std::to_string(m_tie[0]));
            // Goes from the audited voucher to an open one and back. The auditor's name has to
            // appear, vanish and appear again, so a name kept for the batch must not stick to the
            // next voucher.
            for (LONG tie : {m_tie[0], m_tie[2], m_tie[0]}) {
                ASSERT_NE(m.ShowStoredCertific(tie, TRUE), nullptr);
                EXPECT_EQ(Text(dlg.m_normal, "X5"), maker);
                EXPECT_EQ(Text(dlg.m_normal, "X4"), tie == m_tie[0] ? maker : "");
                EXPECT_EQ(Text(dlg.m_normal, "Z0"), "记账凭证");
                EXPECT_EQ(Text(dlg.m_normal, "A1"), Digest(tie, 1));
            }
        }

        Exec("DELETE FROM UnregSub WHERE lTieId = " + std::to_string(m_tie[2]));
        Exec("DELETE FROM UnregMain WHERE lTieId = " + std::to_string(m_tie[2]));
        CCertificInfo* current = m.GetCurrentCertific();
        EXPECT_EQ(m.ShowStoredCertific(m_tie[2], TRUE), nullptr);
        EXPECT_EQ(m.GetCurrentCertific(), current);
        ASSERT_TRUE(m.GetSetTies(ties));
        EXPECT_EQ(ties, (std::vector<LONG>{m_tie[1], m_tie[0]}));

        // The set's statement is the source's: the posted tables hold none.
        m.m_nSource = 0;
        // An empty set is still a successful read: the call returns true and must clear the two
        // ties that the vector held before.
        ASSERT_TRUE(m.GetSetTies(ties));
        EXPECT_TRUE(ties.empty());
        EXPECT_EQ(m.GetCertificSize(), 0);
        m.m_nSource = 5;
        // A source that names no set is a failure, unlike an empty set, and is reported by the
        // return value.
        EXPECT_FALSE(m.GetSetTies(ties));
    });
}

TEST_P(CertificDisplayTest, AStoredVoucherShowsItsHeaderLinesAndTotals)
{
    AddThree();
    Exec("UPDATE UnregMain SET nDocu = 3 WHERE lTieId = " + std::to_string(m_tie[0]));
    WithModel([&](CMakeCertific& m, CVoucherHostDlg& dlg) {
        CMxForm& f = dlg.m_normal;
        m.DisplayCompanyName(TRUE);
        ASSERT_NE(m.GetFirstCertific(TRUE), nullptr);
        EXPECT_EQ(m.GetCurrentDisplayMode(), kDisplayNormal);
        EXPECT_EQ(m.GetCurrentTable(), &f);
        EXPECT_TRUE(f.IsWindowVisible());
        EXPECT_FALSE(dlg.m_foreign.IsWindowVisible());
        const std::string company = Cell("SELECT sUnitName FROM zAccountM");
        // The query helper can answer "?" or "NULL" in place of a name; the form then has to show
        // an empty cell.
        EXPECT_EQ(Text(f, "03"), company == "?" || company == "NULL" ? "" : company);
        EXPECT_EQ(Text(f, "Y2"), "2003-01-05");
        EXPECT_EQ(Text(f, "Y3"), "记");
        EXPECT_EQ(Text(f, "Z0"), "记账凭证");
        EXPECT_EQ(Text(f, "Y5"), "3");
        EXPECT_TRUE(Hidden(f, "Flag"));
        const std::string maker = m_set.Settings().Cell("SELECT sUserName FROM Users WHERE lUserId = 1");
        EXPECT_EQ(Text(f, "X5"), maker);
        EXPECT_EQ(Text(f, "X4"), "");  // not audited

        // Columns A to E: summary, first-level account, detail account, debit and credit. The
        // summary is left blank here because it holds a tie id known only at run time; the loop
        // puts Digest in its place. Account 1001 has no level above it and so fills both account
        // columns.
        const char* expected[][5] = {
            {"", "库存现金(1001)", "库存现金(1001)", "100.00", ""},
            {"", "实收资本(4001)", "实收资本(4001)", "", "100.00"},
            {"", "", "", "", ""},
        };
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c) {
                // Builds the cell name from column and row: c = 3 and r = 1 give "D2".
                const std::string cell = std::string(1, static_cast<char>('A' + c)) + std::to_string(r + 1);
                const std::string want = c == 0 && r < 2 ? Digest(m_tie[0], r + 1) : expected[r][c];
                EXPECT_EQ(Text(f, cell.c_str()), want) << cell;
            }
        EXPECT_EQ(Text(f, "U1"), "100.00");
        EXPECT_EQ(Text(f, "U2"), "100.00");

        // The master of the set, and the auditor and the poster by id (an
        // id no user of the set has shows no name).
        Exec("UPDATE UnregMain SET lUCheck = 1, lUBook = 77 WHERE lTieId = " + std::to_string(m_tie[1]));
        const std::string master = m_set.Settings().Cell(
            "SELECT Users.sUserName FROM Users INNER JOIN AccountUserAuth ON Users.lUserId = AccountUserAuth.lUserId "
            "WHERE Users.bUse = 1 AND AccountUserAuth.bMaster = 1 AND AccountUserAuth.lAccountId = " +
            std::to_string(g_lAccountId) + " ORDER BY Users.lUserId");

        // The detail account with the code style cycled.
        m.GetNextCertific(TRUE);
        EXPECT_EQ(Text(f, "X5"), maker);
        EXPECT_EQ(Text(f, "X4"), maker);
        EXPECT_EQ(Text(f, "X2"), "");
        // "?" would mean that the query above found no master, and the next comparison would then
        // not test a real name.
        ASSERT_NE(master, "?") << "the set has a master";
        EXPECT_EQ(Text(f, "X1"), master);
        EXPECT_EQ(Text(f, "B1"), "银行存款(1002)");
        EXPECT_EQ(Text(f, "C1"), "工商银行(100201)");
        // Each call moves to the next style and redraws: name with code, then code, then name,
        // then back to name with code.
        m.ConvertCode();
        EXPECT_EQ(Text(f, "C1"), "100201");
        m.ConvertCode();
        EXPECT_EQ(Text(f, "C1"), "工商银行");
        m.ConvertCode();
        EXPECT_EQ(Text(f, "C1"), "工商银行(100201)");

        // Running totals of the six-line voucher, page by page, against
        // the stored lines.
        m.GetLastCertific(TRUE);
        // The debits of page 1 add up to 15, and its credits to zero, which shows as an empty
        // cell. The credit total appears once page 2 brings in the sixth line.
        EXPECT_EQ(Text(f, "U1"), "15.00");
        EXPECT_EQ(Text(f, "U2"), "");  // a zero amount shows no digits
        const std::string credit =
            Cell("SELECT SUM(mMoney) FROM UnregSub WHERE bDirect = 0 AND lTieId = " + std::to_string(m_tie[2]));
        // Compared as a number, so it does not matter how many decimals an engine writes in its
        // sum.
        EXPECT_EQ(std::atof(credit.c_str()), 15.0);
        m.GetNextSubPage(TRUE);
        EXPECT_EQ(Text(f, "U2"), "15.00");
        EXPECT_EQ(Text(f, "E1"), "15.00");
    });
}

TEST_P(CertificDisplayTest, ForeignLinesSwitchToTheForeignFormAndVoidVouchersAreLocked)
{
    Add("2003-01-08 记 100202 借 680 外币=100 / 4001 贷 680");
    // Sets the rate on the currency line alone, to fit its amounts: 100 at 6.8 is 680. The form is
    // expected to show the rate with four decimals.
    Exec("UPDATE UnregSub SET dFrat = 6.8 WHERE mForeign <> 0");
    Add("2003-01-09 记 1001 借 1 / 4001 贷 1 void");
    WithModel([&](CMakeCertific& m, CVoucherHostDlg& dlg) {
        CMxForm& f = dlg.m_foreign;
        CCertificInfo* v = m.GetFirstCertific(TRUE);
        ASSERT_NE(v, nullptr);
        // One of the two lines carries a currency, and that is enough to put the whole voucher on
        // the foreign form.
        EXPECT_EQ(m.FindCertificFRItemNum(v), 1);
        EXPECT_EQ(m.GetCurrentDisplayMode(), kDisplayForeign);
        EXPECT_EQ(m.GetCurrentTable(), &f);
        EXPECT_TRUE(f.IsWindowVisible());
        EXPECT_FALSE(dlg.m_normal.IsWindowVisible());
        EXPECT_EQ(Text(f, "C1"), "美元户(100202)");
        EXPECT_EQ(Text(f, "F1"), "100.00");
        EXPECT_EQ(Text(f, "G1"), "USD");
        EXPECT_EQ(Text(f, "H1"), "6.8000");
        EXPECT_EQ(Text(f, "D1"), "680.00");
        EXPECT_EQ(Text(f, "E1"), "");
        // A line without currency: amount only.
        EXPECT_EQ(Text(f, "F2"), "");
        EXPECT_EQ(Text(f, "G2"), "");
        EXPECT_EQ(Text(f, "E2"), "680.00");
        EXPECT_FALSE(f.GetReadOnly());
        RECT rc{};
        EXPECT_EQ(m.GetCurrentTableRect(rc), 1);

        CCertificInfo* voided = m.GetNextCertific(TRUE);
        ASSERT_NE(voided, nullptr);
        // The void voucher has no currency line, so the move must switch back to the normal form.
        // The void mark and the lock belong to the form now shown, and so are read from n.
        EXPECT_EQ(m.GetCurrentDisplayMode(), kDisplayNormal);
        CMxForm& n = dlg.m_normal;
        EXPECT_FALSE(Hidden(n, "Flag"));
        EXPECT_EQ(Text(n, "Flag"), "作 废");
        EXPECT_TRUE(n.GetReadOnly());
        // The foreign form keeps no stale line after the switch back.
        m.GetPrevCertific(TRUE);
        // Voucher 1 is not void, so coming back to it must show neither the mark nor the lock of
        // the voucher just left.
        EXPECT_TRUE(Hidden(f, "Flag"));
        EXPECT_FALSE(f.GetReadOnly());
        mx::ui::test::RenderToPng(dlg.m_hWnd, OutPath("ModelVoucherForeign.png").c_str());
    });
}

TEST_P(CertificDisplayTest, AuxiliaryCellsShowTheLineKeysTheAccountCarries)
{
    Add("2003-01-10 记 1122 借 50 单位=001 / 1221 借 20 个人=001 / 140501 借 30 数量=3 / 100201 借 10 / "
        "6001 贷 110 项目=01:001");
    Exec("UPDATE UnregSub SET sBill = 'B-17', sName = '王' WHERE nRow IN (1, 2)");
    Exec("UPDATE UnregSub SET sStlId = '2', sStlNum = '0042' WHERE nRow = 4");
    Exec("UPDATE Code SET sBookType = '数量金额式' WHERE sCode = '140501'");
    // The class in "01:001" is the suffix of the item table, ProjItems01, and the rest is the
    // item's key in Field0. The expected name is read from there.
    const std::string project = Cell("SELECT Field1 FROM ProjItems01 WHERE Field0 = '001'");
    ASSERT_FALSE(project.empty());
    WithModel([&](CMakeCertific& m, CVoucherHostDlg& dlg) {
        CMxForm& f = dlg.m_normal;
        ASSERT_NE(m.GetFirstCertific(TRUE), nullptr);
        struct Row
        {
            int row;
            const char* cells[10];  // W0 ... W9
        };
        const Row rows[] = {
            {1, {"", "", "", "", "", "东方公司", "", "王", "", "B-17"}},    // unit: B
            {2, {"", "", "", "", "", "", "行政部", "", "张三", "B-17"}},    // person: A
            {3, {"", "", "3.00000", "10.0000", "", "", "", "", "", ""}},    // quantity
            {4, {"2-0042", "2003.01.10", "", "", "", "", "", "", "", ""}},  // bank: R and E
            {5, {"", "", "", "", project.c_str(), "", "", "", "", ""}},     // project: D
        };
        for (const Row& r : rows) {
            // Rows count from 1 on the shown page. All ten W cells are compared for each line, so
            // a text left over from the line before fails as well as a missing one.
            EXPECT_EQ(m.DisplayASubPageAuxiliaryInfo(r.row), 1);
            for (int w = 0; w < 10; ++w) {
                const std::string cell = "W" + std::to_string(w);
                EXPECT_EQ(Text(f, cell.c_str()), r.cells[w]) << "row " << r.row << " " << cell;
            }
        }
        // The voucher has five lines. Row 6, like row 0 further down, names no line and gives 0.
        EXPECT_EQ(m.DisplayASubPageAuxiliaryInfo(6), 0);
        // A bank line without settlement data or date shows neither.
        _UnregSubInfo& bank = m.GetCurrentSubPage()->GetAt(3)->m_subInfo;
        bank.sStlId[0] = bank.sStlNum[0] = '\0';
        bank.dtDate = 0;
        EXPECT_EQ(m.DisplayASubPageAuxiliaryInfo(4), 1);
        EXPECT_EQ(Text(f, "W0"), "");
        EXPECT_EQ(Text(f, "W1"), "");
        // A project class that is no table suffix finds no item and runs no query.
        std::strcpy(m.GetCurrentSubPage()->GetAt(4)->m_subInfo.sItemId, "x;");
        EXPECT_EQ(m.DisplayASubPageAuxiliaryInfo(5), 1);
        EXPECT_EQ(Text(f, "W4"), "");
        EXPECT_EQ(m.DisplayASubPageAuxiliaryInfo(0), 0);
        // Fills some of the cells first, so that clearing them has something to remove.
        m.DisplayASubPageAuxiliaryInfo(2);
        m.ClearASubPageAuxiliaryInfo();
        for (int w = 0; w < 10; ++w)
            EXPECT_EQ(Text(f, ("W" + std::to_string(w)).c_str()), "");
    });
}

TEST_P(CertificDisplayTest, AccountTextsFollowTheCodeRuleAndTheCodeStyle)
{
    WithModel([&](CMakeCertific& m, CVoucherHostDlg&) {
        struct Case
        {
            const char* code;
            int style;
            int result;
            const char* text;
        };
        // Codes split into levels of 4, 2 and 2 digits, and the detail text joins the names below
        // the first level: 2221-01-01 gives 应交增值税/进项税额. Style 1 shows the code without needing the
        // account, so 9999 succeeds there and fails in style 0. A code shorter than the first
        // level, such as 10, is not found.
        const Case cases[] = {
            {"22210101", 0, 1, "应交增值税/进项税额(22210101)"},
            {"22210101", 1, 1, "22210101"},
            {"22210101", 2, 1, "应交增值税/进项税额"},
            {"100201", 0, 1, "工商银行(100201)"},
            {"1001", 0, 1, "库存现金(1001)"},
            {"1001", 2, 1, "库存现金"},
            {"9999", 0, 0, ""},
            {"9999", 1, 1, "9999"},
            {"10", 0, 0, ""},
            {"", 2, 0, ""},
        };
        for (const Case& c : cases) {
            m.m_byCodeStyle = static_cast<BYTE>(c.style);
            // Starts with a text, to show that a failed call empties it and does not leave the old
            // one in place.
            CString text("stale");
            EXPECT_EQ(m.PrepareDetailCode(c.code, text), c.result) << c.code << " style " << c.style;
            EXPECT_STREQ(text.GetString(), c.text) << c.code << " style " << c.style;
        }
        // The code is cut to its first level, so 22210101 gives the name of 2221. The style is
        // still 2 from the last case above, yet name and code are both expected: this text does
        // not follow the code style.
        const Case sumup[] = {
            {"22210101", 0, 1, "应交税费(2221)"},
            {"1001", 0, 1, "库存现金(1001)"},
            {"100", 0, 0, ""},
            {"9999", 0, 0, ""},
        };
        for (const Case& c : sumup) {
            CString text("stale");
            EXPECT_EQ(m.PrepareSumupCode(c.code, text), c.result) << c.code;
            EXPECT_STREQ(text.GetString(), c.text) << c.code;
        }
    });
}

// Outside a batch every text reads the chart as it stands; while chart rows
// live (as a batch holds them) each account is read once, a missing one too.
TEST_P(CertificDisplayTest, AccountTextsAreReadOnceWhileChartRowsLive)
{
    WithModel([&](CMakeCertific& m, CVoucherHostDlg&) {
        m.m_byCodeStyle = 2;
        CString text;
        Exec("UPDATE Code SET sCodeName = '现金' WHERE sCode = '1001'");
        ASSERT_EQ(m.PrepareDetailCode("1001", text), 1);
        EXPECT_STREQ(text.GetString(), "现金");
        {
            const CCertificChartRows rows;
            // These two calls fill the rows, one with an account that was found and one with a
            // miss. The chart is then changed behind them, and both answers have to stay as they
            // were until the block ends.
            ASSERT_EQ(m.PrepareDetailCode("1001", text), 1);
            EXPECT_EQ(m.PrepareDetailCode("9999", text), 0);
            Exec("UPDATE Code SET sCodeName = '库存现金' WHERE sCode = '1001'");
            Exec("UPDATE Code SET sCode = '9999' WHERE sCode = '100201'");
            ASSERT_EQ(m.PrepareDetailCode("1001", text), 1);
            EXPECT_STREQ(text.GetString(), "现金");
            EXPECT_EQ(m.PrepareDetailCode("9999", text), 0);
        }
        ASSERT_EQ(m.PrepareDetailCode("1001", text), 1);
        EXPECT_STREQ(text.GetString(), "库存现金");
        // Account 100201 was renamed to 9999 inside the block. The code is now found because the
        // remembered miss ended with the rows.
        EXPECT_EQ(m.PrepareDetailCode("9999", text), 1);
    });
}

TEST_P(CertificDisplayTest, LoadingBringsCashFlowAndSalesRowsOfTheVoucherOnly)
{
    AddThree();
    // The loaded rows are expected to carry the id of the account on their voucher line: row 1 is
    // 1001 and row 2 is 4001.
    const std::string cashCode = Cell("SELECT lId FROM Code WHERE sCode = '1001'");
    const std::string capital = Cell("SELECT lId FROM Code WHERE sCode = '4001'");
    const std::string t0 = std::to_string(m_tie[0]);
    Exec("INSERT INTO IoCashItem (lId, sItemCode, sItemName, bClose, sClassCode, lOther) VALUES "
         "(1, '0101', '销售商品收到的现金', 0, '01', 0)");
    Exec("INSERT INTO IoCashTable (lId, lTieId, lPeroid, sSign, lRegId, nRow, sItemCode, mDebet, mCredit) VALUES "
         "(1, " +
         t0 + ", 1, '记', 1, 1, '0101', 60.25, 0)");
    Exec("INSERT INTO IoCashTable (lId, lTieId, lPeroid, sSign, lRegId, nRow, sItemCode, mDebet, mCredit) VALUES "
         "(2, " +
         t0 + ", 1, '记', 1, 2, '0101', 0, 39.75)");
    // Has tie id 0 and matches voucher 2 by period, type and number alone. It must be left out
    // when voucher 1 loads, and be found when the test moves on to voucher 2.
    Exec("INSERT INTO IoCashTable (lId, lTieId, lPeroid, sSign, lRegId, nRow, sItemCode, mDebet, mCredit) VALUES "
         "(3, 0, 1, '记', 2, 1, '0101', 5, 0)");
    Exec("INSERT INTO SellMTable (lId, lTieId, lPeroid, sSign, lRegId, nRow, sPayId, sFoundId, sClientId, sProjId, "
         "lLink) VALUES (1, " +
         t0 + ", 1, '记', 1, 2, '01', 'A-101', 'C01', 'P01', 7)");
    WithModel([&](CMakeCertific& m, CVoucherHostDlg&) {
        CSellInfoRow other;
        other.lPeroid = 2;
        std::strcpy(other.sSign, "记");
        other.lRegId = 1;
        // A sales row of another voucher, with the same type and number but in period 2. Loading
        // must replace just the rows of the voucher it reads, so this one stays at index 0 and the
        // loaded row follows at index 1.
        m.m_arrSellInfo.Add(other);

        ASSERT_NE(m.GetFirstCertific(FALSE), nullptr);
        ASSERT_EQ(m.m_arrCashFlow.GetSize(), 2);
        const CCashFlowRecord& a = m.m_arrCashFlow[0];
        EXPECT_EQ(a.nRow, 1);
        // Money is held as a whole number of ten-thousandths: 60.25 is 602500.
        EXPECT_EQ(a.mMoney.int64, 602500);
        EXPECT_STREQ(a.sItemName, "销售商品收到的现金");
        EXPECT_EQ(std::to_string(a.lCodeId), cashCode);
        EXPECT_EQ(m.m_arrCashFlow[1].mMoney.int64, 397500);  // the credit when there is no debit
        EXPECT_EQ(std::to_string(m.m_arrCashFlow[1].lCodeId), capital);

        ASSERT_EQ(m.m_arrSellInfo.GetSize(), 2);
        const CSellInfoRow& s = m.m_arrSellInfo[1];
        EXPECT_EQ(s.nRow, 2);
        EXPECT_STREQ(s.sFoundId, "A-101");
        EXPECT_STREQ(s.sProjId, "P01");
        EXPECT_EQ(s.lLink, 7);
        EXPECT_EQ(std::to_string(s.lCodeId), capital);

        // Moving on and back reads them again without doubling them.
        m.GetNextCertific(FALSE);
        // The cash-flow rows of voucher 1 have given way to the single row of voucher 2, 5.00 held
        // as 50000.
        ASSERT_EQ(m.m_arrCashFlow.GetSize(), 1);
        EXPECT_EQ(m.m_arrCashFlow[0].mMoney.int64, 50000);
        m.GetPrevCertific(FALSE);
        EXPECT_EQ(m.m_arrCashFlow.GetSize(), 2);
        EXPECT_EQ(m.m_arrSellInfo.GetSize(), 2);
        EXPECT_EQ(m.m_arrSellInfo[0].lPeroid, 2);
    });
}

TEST_P(CertificDisplayTest, PostedVouchersAreReadFromThePostedTables)
{
    Add("2003-01-05 记 1001 借 100 / 4001 贷 100");
    // The word "posted" at the end puts this voucher in the posted tables. The first one stays
    // unposted, so each source has one voucher and a mix-up would show in the count.
    const LONG posted = Add("2003-01-06 记 1001 借 7 / 1001 借 8 / 4001 贷 15 posted");
    WithModel([&](CMakeCertific& m, CVoucherHostDlg& dlg) {
        m.m_nSource = 0;
        EXPECT_EQ(m.GetCertificSize(), 1);
        CCertificInfo* v = m.GetFirstCertific(TRUE);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->m_mainInfo.lTieId, posted);
        EXPECT_EQ(v->m_mainInfo.lRegId, 2);
        ASSERT_EQ(m.GetCurrentLines(), 3);
        // Page 0, second line: the debit of 8.00, held as 80000.
        EXPECT_EQ(v->GetAt(0)->GetAt(1)->m_subInfo.mMoney.int64, 80000);
        EXPECT_EQ(v->GetAt(0)->GetAt(2)->m_byState, kLineStored);
        EXPECT_EQ(Text(dlg.m_normal, "U2"), "15.00");
        EXPECT_EQ(m.m_arrCashFlow.GetSize(), 0);
        m.m_nSource = 5;  // names no set
        // A source without a set makes the move fail; the voucher loaded before stays current,
        // although the set now counts zero.
        EXPECT_EQ(m.GetNextCertific(TRUE), v);
        EXPECT_EQ(m.GetCertificSize(), 0);
    });
}

TEST_P(CertificDisplayTest, InsertingBeforeAValidLineReflowsAndShowsTheNewPage)
{
    AddThree();
    WithModel([&](CMakeCertific& m, CVoucherHostDlg& dlg) {
        CMxForm& f = dlg.m_normal;
        CCertificInfo* v = m.GetLastCertific(TRUE);
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(m.IsValidSubItem(v->GetAt(0)->GetAt(0)->m_subInfo));
        // The index counts from 0 on the shown page. Seven lines now split into 5 and 2: the new
        // empty line stands first and the old row 5 is pushed to page 2.
        EXPECT_EQ(m.InsertLine(0), 1);
        EXPECT_EQ(v->GetAt(0)->GetSize(), 5);
        EXPECT_EQ(v->GetAt(1)->GetSize(), 2);
        EXPECT_EQ(v->GetAt(0)->GetAt(0)->m_byState, kLineNew);
        EXPECT_TRUE(m.IsEmptySubItem(v->GetAt(0)->GetAt(0)->m_subInfo));
        EXPECT_FALSE(m.IsValidSubItem(v->GetAt(0)->GetAt(0)->m_subInfo));
        EXPECT_EQ(Text(f, "A1"), "");
        EXPECT_EQ(Text(f, "A2"), Digest(m_tie[2], 1));
        EXPECT_EQ(m.InsertLine(0), 0);  // not before an empty line
        // The page holds indexes 0 to 4, so 5 is refused.
        EXPECT_EQ(m.InsertLine(5), 0);

        // A first-level account that has sub-accounts is not a valid line.
        _UnregSubInfo parent{};
        parent.lCodeId = std::atoi(Cell("SELECT lId FROM Code WHERE sCode = '1002'").c_str());
        // Gives the line an amount of 1.00, so that a missing amount cannot be the reason it is
        // refused.
        parent.mMoney.int64 = 10000;
        EXPECT_FALSE(m.IsValidSubItem(parent));

        m.GetNextSubPage(TRUE);
        // The summaries still carry the stored row numbers, which shows that rows 5 and 6 moved to
        // page 2 in their old order.
        EXPECT_EQ(Text(f, "A1"), Digest(m_tie[2], 5));
        EXPECT_EQ(Text(f, "A2"), Digest(m_tie[2], 6));
        mx::ui::test::RenderToPng(dlg.m_hWnd,
                                  OutPath("ModelVoucherPage2.png").c_str());
        m.GetFirstSubPage(TRUE);
        mx::ui::test::RenderToPng(dlg.m_hWnd,
                                  OutPath("ModelVoucher.png").c_str());
    });
}

// Texts of an earlier page, voucher or layout never stay on the form.
TEST_P(CertificDisplayTest, NoTextOutlivesTheLineOrPageItBelongsTo)
{
    // Five currency lines fill page 1 and the plain credit of 5 x 6 = 30 stands alone on page 2.
    // The voucher keeps the foreign form there, so the currency cells of page 1 have to be emptied
    // one by one.
    Add("2003-01-08 记 100202 借 6 外币=1 / 100202 借 6 外币=1 / 100202 借 6 外币=1 / 100202 借 6 外币=1 / "
        "100202 借 6 外币=1 / 4001 贷 30");
    AddThree();
    WithModel([&](CMakeCertific& m, CVoucherHostDlg& dlg) {
        CMxForm& f = dlg.m_foreign;
        ASSERT_NE(m.GetFirstCertific(TRUE), nullptr);
        ASSERT_EQ(m.GetCurrentDisplayMode(), kDisplayForeign);
        EXPECT_EQ(Text(f, "G1"), "USD");
        EXPECT_EQ(Text(f, "F1"), "1.00");
        // Page 2 holds a line without currency: no foreign amount, currency
        // or rate of page 1 remains beside it.
        m.GetNextSubPage(TRUE);
        EXPECT_EQ(Text(f, "E1"), "30.00");
        for (const char* cell : {"F1", "G1", "H1", "D1", "F2", "G2", "H2"})
            EXPECT_EQ(Text(f, cell), "") << cell;

        // The six-line voucher shrinks to one page: its page text goes.
        CMxForm& n = dlg.m_normal;
        m.GetLastCertific(TRUE);
        ASSERT_EQ(Text(n, "Y1"), "第 1 页 共 2 页");
        // Date and type of a stored voucher cannot be edited. The new voucher below must open both
        // again on the same form.
        EXPECT_TRUE(Locked(n, "Y2"));
        EXPECT_TRUE(Locked(n, "Y3"));
        // Five lines are left, which fit on one page, and the old row 6 moves up to the fifth
        // place.
        EXPECT_EQ(m.DeleteLine(0), 1);
        EXPECT_EQ(m.GetCurrentPages(), 1);
        EXPECT_EQ(Text(n, "Y1"), "");
        EXPECT_TRUE(Hidden(n, "DW"));
        EXPECT_EQ(Text(n, "A5"), Digest(m_tie[2], 6));

        // A new voucher after a stored one: empty lines, date and type open.
        m.CreateCertific();
        EXPECT_EQ(m.DisplayNewCertific(), 1);
        EXPECT_FALSE(Locked(n, "Y2"));
        EXPECT_FALSE(Locked(n, "Y3"));
        EXPECT_EQ(Text(n, "A1"), "");
        EXPECT_EQ(Text(n, "U1"), "");
        EXPECT_EQ(Text(n, "Y5"), "0");
        // A new voucher has no place in the set yet, which the id -1 tells. Its document count
        // shows "0", whereas with no voucher at all that cell is empty.
        EXPECT_EQ(m.GetCurrentCertificId(), -1);
        // Empty header cells for no voucher at all.
        EXPECT_EQ(m.DisplayNullCertific(), 1);
        for (const char* cell : {"Y1", "Y2", "Y4", "Y5"})
            EXPECT_EQ(Text(n, cell), "") << cell;
    });
}

// The generated templates hold the cells the model and the entry logic
// address, of the kinds they need, and no sixth line row.
TEST(VoucherFormsTest, BothTemplatesHoldTheCellMap)
{
    EnsureUiApp();
    // The templates lie in the TablF folder beside the program folder, so the path goes up one
    // level first.
    const std::string root = mx::FolderOf(mx::ProgramFolder().GetString()).GetString();
    struct Form
    {
        const char* file;
        const char* lineColumns;
        const char* buttonColumns;
    };
    // The foreign form has three more line columns, F to H, and a button in column H.
    const Form forms[] = {{"MkJzPz.tbl", "ABCDE", "AC"}, {"MkJPFR.tbl", "ABCDEFGH", "ACH"}};
    for (const Form& form : forms) {
        // The control is used without a window, just to load and search a layout. It is a counted
        // COM object and is given up with Release, not delete.
        CTableCtrl* ctrl = new CTableCtrl;
        ASSERT_TRUE(ctrl->OpenFile((root + "/TablF/" + form.file).c_str())) << form.file;
        // Gives -1 for a missing cell, so one comparison can check both the kind of a cell and
        // that a cell must not exist.
        auto kind = [&](const std::string& name) -> int {
            CTableCell* c = ctrl->m_layout.FindCell(name.c_str());
            return c ? c->m_byKind : -1;
        };
        for (const char* name : {"03", "Y1", "Y2", "Y4", "Y5", "Z0", "Flag", "X1", "X2", "X3", "X4", "X5"})
            EXPECT_EQ(kind(name), CELLKIND_EDIT) << form.file << " " << name;
        EXPECT_EQ(kind("Y3"), CELLKIND_COMBO) << form.file;
        for (const char* name : {"UP", "DW"})
            EXPECT_EQ(kind(name), CELLKIND_BUTTON) << form.file << " " << name;
        for (const char* name : {"U1", "U2"})
            EXPECT_EQ(kind(name), CELLKIND_MONEY) << form.file << " " << name;
        for (int w = 0; w <= 9; ++w)
            EXPECT_EQ(kind("W" + std::to_string(w)), CELLKIND_EDIT) << form.file << " W" << w;
        // Runs one row past the five lines of a page. Row 6 must be absent, since the paging
        // counts on five rows.
        for (int row = 1; row <= 6; ++row) {
            for (const char* c = form.lineColumns; *c; ++c) {
                const std::string name = std::string(1, *c) + std::to_string(row);
                // Columns D, E and F hold amounts. The normal form has no F in its line columns,
                // so there this means D and E.
                const bool money = *c == 'D' || *c == 'E' || *c == 'F';
                EXPECT_EQ(kind(name), row == 6 ? -1 : money ? CELLKIND_MONEY
                                                            : CELLKIND_EDIT)
                    << form.file << " " << name;
            }
            for (const char* c = form.buttonColumns; *c; ++c) {
                // A button carries the name of its line cell with a B added, such as "A1B".
                const std::string name = std::string(1, *c) + std::to_string(row) + "B";
                EXPECT_EQ(kind(name), row == 6 ? -1 : CELLKIND_BUTTON) << form.file << " " << name;
            }
        }
        // The loop above looks just at the buttons a form should have. This also catches an H
        // button on the normal form, where the cell has to be missing.
        EXPECT_EQ(kind("H1B"), std::string(form.buttonColumns).find('H') != std::string::npos ? CELLKIND_BUTTON : -1);
        ctrl->Release();
    }
}

}  // namespace
