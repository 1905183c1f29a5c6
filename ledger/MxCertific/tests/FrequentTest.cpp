// Guards the frequent vouchers against amounts stored off by a fraction of a
// cent, a category cut from its list item in the wrong place, a code stored
// in the wrong case or twice, lines left behind under a code no header has
// (a changed code, a deletion that failed half-way) and codes that change
// what the SQL does.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "CertificFreqDlg.h"
#include "CommonDialogs.h"
#include "CertificTrans.h"
#include "CertificWindows.h"
#include "Controls.h"
#include "FreqEditDlgs.h"
#include "FreqStore.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "RptPdfText.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"
#include "qp.h"

namespace {

namespace t = mx::ui::test;
using localsql::EngineKind;
using namespace mx::certific;

// ---- values from texts ----

TEST(FrequentValues, AmountTextIsReadExactly)
{
    // The scaled value is the amount times 10000, the unit CURRENCY keeps in int64: "0.57" must
    // give 5700. Amounts such as 0.57 and 0.29 have no exact binary form, so a conversion through
    // a double that cut off the rest could end one unit short.
    struct Case
    {
        const char* text;
        bool ok;
        LONGLONG scaled;  // 1/10000
    };
    // Grouping commas and blanks around the number are accepted. A second decimal point, letters,
    // trailing text and an empty string are refused. "0.00005" is half of the smallest unit and
    // becomes 1, not 0.
    const Case cases[] = {
        {"0.57", true, 5700},
        {"1234567.89", true, 12345678900LL},
        {"12.34", true, 123400},
        {"1,234,567.89", true, 12345678900LL},
        {" 0.29 ", true, 2900},
        {"-0.01", true, -100},
        {"0.00005", true, 1},  // past 4 places, half away from zero
        {"99999999999.99", true, 999999999999900LL},
        {"0", true, 0},
        {"", false, 0},
        {"abc", false, 0},
        {"1.2.3", false, 0},
        {"12元", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CURRENCY cy{};
        EXPECT_EQ(c.ok, FreqAmountFromText(c.text, cy));
        // The scaled value is compared only when the text is accepted, so this test says nothing
        // about what cy holds after a refusal.
        if (c.ok) {
            EXPECT_EQ(c.scaled, cy.int64);
        }
    }
}

TEST(FrequentValues, MoneyTextHasTwoPlacesAndGrouping)
{
    // The last two of the four stored places are rounded half away from zero. 49 (0.0049) shows as
    // 0.00, 50 (0.005) as 0.01 and -50 as -0.01. 9999999 (999.9999) rounds up past the thousand,
    // so the carry also has to bring in a separator: 1,000.00.
    const std::pair<LONGLONG, const char*> cases[] = {
        {12345678900LL, "1,234,567.89"},
        {5700, "0.57"},
        {0, "0.00"},
        {-5700, "-0.57"},
        {49, "0.00"},
        {50, "0.01"},
        {-50, "-0.01"},
        {10000000, "1,000.00"},
        {9999999, "1,000.00"},
        {1000000, "100.00"},
    };
    for (const auto& [scaled, text] : cases) {
        CURRENCY cy{};
        // The raw units are set directly, so a mistake in reading amounts from text cannot hide
        // one in formatting them.
        cy.int64 = scaled;
        EXPECT_EQ(text, std::string(FreqMoneyText(cy).GetString())) << scaled;
    }
}

TEST(FrequentValues, CategoryIsTheItemTextBeforeItsFirstBlank)
{
    // Without a blank the whole text is the code, and a blank in first place gives an empty code.
    // "X 调整凭证" must give "X" and not "X ", which a cut of fixed width would return.
    const std::pair<const char*, const char*> cases[] = {
        {"付 付款凭证", "付"},
        {"X 调整凭证", "X"},
        {"AB 两位", "AB"},
        {"记", "记"},
        {"", ""},
        {" 空", ""},
    };
    for (const auto& [item, code] : cases)
        EXPECT_EQ(code, std::string(FreqCategoryOfItem(item).GetString())) << item;
}

// ---- the window and the store on both engines ----

class FrequentTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can count on an account
    // set that was created and logged in. TearDown still runs in that case.
    void SetUp() override
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder(), 2003, 1))
            << m_set.Year().GetErrorInfo();
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
        // A category whose code is one byte: its first two characters would
        // take the blank after it.
        Exec("INSERT INTO Sign (lId, sSign, sSignName, byLimit, sLimitCode1, sLimitCode2) VALUES (99, 'X', '调整', 0, "
             "'', '')");
    }
    // The statement failure and the dialog scripts are set through static and free functions and
    // do not belong to the fixture object. Both are reset here because an ASSERT can leave a test
    // before its own reset, and the next test would inherit them.
    void TearDown() override
    {
        CCertificTrans::FailStatement(0);
        t::ClearDialogScripts();
    }
    // ASSERT_EQ returns from this helper only. The test goes on after a failed statement, although
    // it is marked as failed.
    void Exec(const std::string& sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql; }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }
    // The account has to exist in Code: std::stol throws when the cell's text is not a number.
    LONG CodeId(const char* code) { return std::stol(Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'")); }

    // Both tables as text, for "nothing changed".
    std::string Snapshot()
    {
        std::string out;
        // The fixed order by lId makes two snapshots comparable as plain text, since SQL promises
        // no row order without it.
        for (const char* sql : {"SELECT lId, sId, sCapt, sSign FROM FreqMain ORDER BY lId",
                                "SELECT lId, sId, lCodeId, mDebt, mCredit, sDigest FROM FreqSub ORDER BY lId"}) {
            char** cells = nullptr;
            int cols = 0, rows = 0;
            EXPECT_EQ(0, m_set.Year().GetData(sql, cells, cols, rows)) << sql;
            // The cells lie row after row in one array. With 4 columns, index 3 gives (3 + 1) % 4
            // = 0 and ends the row with a line break; the others are followed by a bar. A null
            // cell is written as NULL, so it differs from an empty text.
            for (int i = 0; i < cols * rows; ++i)
                out += std::string(cells[i] ? cells[i] : "NULL") + ((i + 1) % cols ? "|" : "\n");
            m_set.Year().ReleaseBuffer(cells, cols, rows);
        }
        return out;
    }
    // A frequent voucher written directly: lines of (account, debit, credit) in 1/10000.
    void Stored(LONG id, const std::string& code, const char* sign,
                const std::vector<std::tuple<const char*, LONGLONG, LONGLONG>>& lines)
    {
        const std::string q = "'" + Quoted(code) + "'";
        Exec("INSERT INTO FreqMain (lId, sId, sCapt, sSign) VALUES (" + std::to_string(id) + ", " + q + ", '说明', '" +
             sign + "')");
        for (const auto& [account, debit, credit] : lines) {
            // The counter is a member, so line ids go on across several Stored calls in one test.
            // Two vouchers with two lines and one line get the ids 1, 2 and 3.
            const LONG lineId = ++m_lastLine;
            // A line points to its header through sId, the header's code, and not through the
            // header's lId. This is why a change of code has to update both tables.
            Exec("INSERT INTO FreqSub (lId, sId, lCodeId, mDebt, mCredit, sDigest) VALUES (" + std::to_string(lineId) +
                 ", " + q + ", " + std::to_string(CodeId(account)) + ", " + basetest::MoneyLiteral(debit) + ", " +
                 basetest::MoneyLiteral(credit) + ", '摘要')");
        }
        // The last-used ids are moved to 100, well above the small ids written here by hand, so
        // that ids counted on from this table do not collide with them. The value is fixed, so
        // call Stored before rows are added through the window.
        Exec("UPDATE ABIdTable SET lLastId = 100 WHERE sTable IN ('FreqMain', 'FreqSub')");
    }
    // Each single quote is doubled for use inside an SQL literal: A'B becomes A''B, and Stored
    // puts the outer quotes around it.
    static std::string Quoted(const std::string& s)
    {
        std::string out;
        for (char c : s)
            out += c == '\'' ? std::string("''") : std::string(1, c);
        return out;
    }

    // DoModal blocks, so the script has to be registered first and does its work while the dialog
    // is open. The closing command sits outside the script: an ASSERT inside it returns only from
    // that lambda, and the window still closes with IDOK. Afterwards all dialog scripts are
    // cleared, including the header and line answers.
    void Run(const std::function<void(CCertificFreqDlg&)>& script)
    {
        CCertificFreqDlg dlg(nullptr);
        t::SetDialogScript(CCertificFreqDlg::IDD, [&](CWnd*) {
            mx::ui::PumpMessages();
            script(dlg);
            dlg.SendMessage(WM_COMMAND, 50010);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        t::ClearDialogScripts();
    }
    // The header dialog's answer for the next run of it: code, description,
    // category code; OK pressed, then Cancel in case OK was refused.
    static void HeaderAnswer(const char* code, const char* capt, const char* sign)
    {
        // The lambda copies the pointers and runs later, when the dialog opens. The texts must
        // still exist then, which string literals do.
        t::SetDialogScript(CFreqMainDlg::IDD, [=](CWnd* w) {
            w->SetDlgItemText(CFreqMainDlg::IDC_CODE, code);
            w->SetDlgItemText(CFreqMainDlg::IDC_CAPT, capt);
            auto* combo = static_cast<CComboBox*>(w->GetDlgItem(CFreqMainDlg::IDC_SIGN));
            for (int i = 0; i < combo->GetCount(); ++i) {
                CString item;
                combo->GetLBText(i, item);
                // The code is compared together with the blank after it, at the start of the item,
                // so a code that is only the beginning of a longer one does not match. If no item
                // matches, the selection stays as the dialog set it.
                if (item.Find((std::string(sign) + " ").c_str()) == 0)
                    t::SelectItem(combo->m_hWnd, i);
            }
            w->SendMessage(WM_COMMAND, IDOK);
            // SendMessage returns after OK has been handled, so a window still visible here means
            // OK was refused. Cancel is posted, not sent, and is handled after the script has
            // returned; without it DoModal would go on waiting.
            if (::IsWindow(w->m_hWnd) && ::IsWindowVisible(w->m_hWnd))
                w->PostMessage(WM_COMMAND, IDCANCEL, 0);
        });
    }
    // Side 0 is the debit and side 1 the credit entry of the list. When sideShown is given, it
    // must point to a variable that lives until the dialog has run.
    static void LineAnswer(const char* digest, const char* code, int side, const char* amount, int* sideShown = nullptr)
    {
        t::SetDialogScript(CFreqSubDlg::IDD, [=](CWnd* w) {
            auto* combo = static_cast<CComboBox*>(w->GetDlgItem(CFreqSubDlg::IDC_SIDE));
            // Read before the script selects its own side, so it reports what the dialog loaded
            // from the stored line.
            if (sideShown)
                *sideShown = combo->GetCurSel();
            w->SetDlgItemText(CFreqSubDlg::IDC_DIGEST, digest);
            w->SetDlgItemText(CFreqSubDlg::IDC_CODE, code);
            w->SetDlgItemText(CFreqSubDlg::IDC_AMOUNT, amount);
            t::SelectItem(combo->m_hWnd, side);
            w->SendMessage(WM_COMMAND, IDOK);
            if (::IsWindow(w->m_hWnd) && ::IsWindowVisible(w->m_hWnd))
                w->PostMessage(WM_COMMAND, IDCANCEL, 0);
        });
    }
    static std::string Text(CVCF1& v, LONG r, LONG c) { return v.GetTextRC(r, c).GetString(); }

    basetest::CAccountSet m_set;
    LONG m_lastLine = 0;
};

TEST_P(FrequentTest, AddLinesChangeTheCodeAndDeleteThroughTheWindow)
{
    // A box without an answer pushed beforehand is reported as a failure. Push the answer before
    // the command that brings up the box.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](CCertificFreqDlg& d) {
        // No frequent voucher: only the empty row, nothing to delete.
        EXPECT_EQ(1, d.m_vcfHead.GetMaxRow());
        EXPECT_FALSE(d.IsCommandEnabled(50003));

        HeaderAnswer("ab", "月末结转", "X");
        d.SendMessage(WM_COMMAND, 50002);
        EXPECT_EQ("AB|月末结转|X", Cell("SELECT sId || '|' || sCapt || '|' || sSign FROM FreqMain"));
        // The sheet counts its empty last row too, so a row count is the number of entries plus
        // one: one voucher gives 2, and three lines give 4 further down.
        EXPECT_EQ(2, d.m_vcfHead.GetMaxRow());
        EXPECT_EQ("AB", Text(d.m_vcfHead, 1, 1));
        EXPECT_EQ("X", Text(d.m_vcfHead, 1, 3));
        EXPECT_TRUE(d.IsCommandEnabled(50003));

        // The same code again, typed in lower case, is refused.
        boxes.Push(IDOK);
        HeaderAnswer("ab", "另一个", "付");
        d.SendMessage(WM_COMMAND, 50002);
        // This must be an ASSERT, because the next line reads element 0 of the list.
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ("编号不能重复", std::string(boxes.Boxes()[0].text.GetString()));
        EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM FreqMain"));

        // Lines: amounts exactly as typed, on their side.
        LineAnswer("提现", "1001", 0, "0.57");
        d.SendMessage(WM_COMMAND, 50033);
        LineAnswer("存入", "100201", 1, "1234567.89");
        d.SendMessage(WM_COMMAND, 50033);
        LineAnswer("零", "1001", 1, "0");
        d.SendMessage(WM_COMMAND, 50033);
        EXPECT_EQ(5700, m_set.MoneyCell("SELECT mDebt FROM FreqSub WHERE sDigest = '提现'"));
        EXPECT_EQ(0, m_set.MoneyCell("SELECT mCredit FROM FreqSub WHERE sDigest = '提现'"));
        EXPECT_EQ(12345678900LL, m_set.MoneyCell("SELECT mCredit FROM FreqSub WHERE sDigest = '存入'"));
        EXPECT_EQ(0, m_set.MoneyCell("SELECT mDebt FROM FreqSub WHERE sDigest = '存入'"));
        // A count of 0 would also come out if the zero line had not been stored at all. The row
        // count of 4 that follows shows that all three lines are there.
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM FreqSub WHERE sDigest = '零' AND (mDebt <> 0 OR mCredit <> 0)"));
        EXPECT_EQ(4, d.m_vcfLine.GetMaxRow());
        EXPECT_EQ("100201", Text(d.m_vcfLine, 2, 2));
        EXPECT_DOUBLE_EQ(1234567.89, d.m_vcfLine.GetNumberRC(2, 4));
        EXPECT_TRUE(d.IsCommandEnabled(50034));

        // Editing the credit line shows its side and exact amount.
        int side = -1;
        // The edit command works on the active row, and row 2 is the credit line. side starts at
        // -1, which is neither entry of the list, so the 1 expected below can only come from the
        // dialog having run.
        d.m_vcfLine.SetActiveCell(2, 1);
        LineAnswer("存入", "100201", 1, "0.29", &side);
        d.SendMessage(WM_COMMAND, 50055);
        EXPECT_EQ(1, side);
        EXPECT_EQ(2900, m_set.MoneyCell("SELECT mCredit FROM FreqSub WHERE sDigest = '存入'"));

        // An account that does not exist is refused.
        boxes.Push(IDOK);
        LineAnswer("坏", "9999", 0, "1");
        d.SendMessage(WM_COMMAND, 50033);
        EXPECT_EQ("非法的科目!", std::string(boxes.Boxes().back().text.GetString()));

        // A changed code takes the lines along; the same code keeps them.
        HeaderAnswer("cd", "月末结转", "付");
        d.SendMessage(WM_COMMAND, 50004);
        EXPECT_EQ("CD|付", Cell("SELECT sId || '|' || sSign FROM FreqMain"));
        // Both counts are needed: the first finds the three lines under the new code, the second
        // would find any that stayed under AB.
        EXPECT_EQ("3", Cell("SELECT COUNT(*) FROM FreqSub WHERE sId = 'CD'"));
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM FreqSub WHERE sId <> 'CD'"));
        EXPECT_EQ(4, d.m_vcfLine.GetMaxRow());

        // The last line of the list deleted.
        d.m_vcfLine.SetActiveCell(3, 1);
        boxes.Push(IDYES);
        d.SendMessage(WM_COMMAND, 50034);
        EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM FreqSub"));
        EXPECT_EQ(3, d.m_vcfLine.GetMaxRow());
        EXPECT_EQ(2, d.m_vcfLine.GetRow());  // the row above
        // Row 1 is deleted twice because the remaining line moves up into it after the first
        // deletion.
        for (int i = 0; i < 2; ++i) {
            d.m_vcfLine.SetActiveCell(1, 1);
            boxes.Push(IDYES);
            d.SendMessage(WM_COMMAND, 50034);
        }
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM FreqSub"));
        EXPECT_EQ(1, d.m_vcfLine.GetMaxRow());
        EXPECT_FALSE(d.IsCommandEnabled(50034));
        // The voucher gets a line again before it is deleted; with no lines left, the later check
        // that FreqSub is empty would prove nothing.
        LineAnswer("提现", "1001", 0, "0.57");
        d.SendMessage(WM_COMMAND, 50033);

        // The voucher with its lines; the last one gone disables deleting.
        boxes.Push(IDNO);
        d.SendMessage(WM_COMMAND, 50003);
        EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM FreqMain"));
        boxes.Push(IDYES);
        d.SendMessage(WM_COMMAND, 50003);
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM FreqMain"));
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM FreqSub"));
        EXPECT_EQ(1, d.m_vcfHead.GetMaxRow());
        EXPECT_EQ(1, d.m_vcfLine.GetMaxRow());
        EXPECT_FALSE(d.IsCommandEnabled(50003));
        // No answer left over means that each expected box really appeared.
        EXPECT_EQ(0u, boxes.Remaining());
    });
}

TEST_P(FrequentTest, HeaderDialogRefusesInItsOrder)
{
    Stored(1, "AB", "记", {{"1001", 100, 0}, {"4001", 0, 100}});
    struct Case
    {
        const char* code;
        const char* capt;
        const char* message;
    };
    // "ab" clashes with the stored "AB" because codes are put in upper case before they are
    // compared.
    const Case cases[] = {
        {"", "说明", "编号不能为空"},
        {"ab", "说明", "编号不能重复"},
        {"CD", "", "说明不能为空"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new responder for each case starts with an empty list, so exactly one box belongs to
        // the case.
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        HeaderAnswer(c.code, c.capt, "记");
        CFreqMainDlg dlg(nullptr);
        // IDCANCEL comes from the Cancel that HeaderAnswer posts after a refusal. IDOK here would
        // mean that faulty input had been accepted.
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(c.message, std::string(boxes.Boxes()[0].text.GetString()));
    }
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM FreqMain"));
    // Editing a voucher under its own code is no clash.
    HeaderAnswer("ab", "新说明", "转");
    CFreqMainDlg dlg(nullptr);
    // An edit needs the voucher's id along with its old code, so that the voucher's own row can be
    // left out of the search for duplicates.
    dlg.m_bEdit = TRUE;
    dlg.m_lId = 1;
    dlg.m_strId = "AB";
    dlg.m_strSign = "记";
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("AB|新说明|转", Cell("SELECT sId || '|' || sCapt || '|' || sSign FROM FreqMain"));
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM FreqSub WHERE sId = 'AB'"));
}

TEST_P(FrequentTest, LineDialogRefusesInItsOrder)
{
    Stored(1, "AB", "记", {});
    struct Case
    {
        const char* digest;
        const char* code;
        const char* amount;
        const char* message;
    };
    // The third code would make a condition true for every account if it were pasted into SQL
    // unescaped. It has to be refused as an account that does not exist.
    const Case cases[] = {
        {"", "1001", "1", "摘要不能为空!"},
        {"摘要", "", "1", "科目编码不能为空"},
        {"摘要", "1001' OR '1'='1", "1", "非法的科目!"},
        {"摘要", "1001", "1.2.3", "金额必须是数字!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        LineAnswer(c.digest, c.code, 0, c.amount);
        CFreqSubDlg dlg(nullptr);
        dlg.m_strFreqId = "AB";
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(c.message, std::string(boxes.Boxes()[0].text.GetString()));
    }
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM FreqSub"));
}

// Every statement of a deletion and of a change of code failing in turn:
// header and lines stay together.
TEST_P(FrequentTest, DeleteAndRenameAreOneTransaction)
{
    Stored(1, "AB", "记", {{"1001", 5700, 0}, {"100201", 0, 5700}});
    Stored(2, "CD", "付", {{"1001", 100, 0}});
    const std::string before = Snapshot();
    _FreqMainInfo renamed{1, "EF", "说明", "记"};
    // The failure is set once for each k, and both the deletion and the edit run under it. The
    // snapshot covers both tables and both vouchers, so a half-done change to either one shows up.
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        CCertificTrans::FailStatement(k);
        EXPECT_FALSE(FreqDeleteVoucher(g_pDB, 1));
        EXPECT_EQ(before, Snapshot());
        EXPECT_FALSE(FreqEditHeader(g_pDB, renamed));
        EXPECT_EQ(before, Snapshot());
    }
    CCertificTrans::FailStatement(0);
    // The same two calls now succeed, which shows that the refusals in the loop came from the
    // forced failure and not from unsuitable arguments.
    ASSERT_TRUE(FreqEditHeader(g_pDB, renamed));
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM FreqSub WHERE sId = 'EF'"));
    ASSERT_TRUE(FreqDeleteVoucher(g_pDB, 1));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM FreqMain"));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM FreqSub"));
    EXPECT_EQ("CD", Cell("SELECT sId FROM FreqMain"));
    EXPECT_EQ("CD", Cell("SELECT sId FROM FreqSub"));
    EXPECT_FALSE(FreqDeleteVoucher(g_pDB, 1));  // gone already

    // Through the window: a failing deletion says so and keeps both.
    const std::string kept = Snapshot();
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](CCertificFreqDlg& d) {
        // The first answer is for the question whether to delete, the second for the message that
        // it failed. The failure is switched off before the ASSERT below, which could leave the
        // script early.
        CCertificTrans::FailStatement(3);
        boxes.Push(IDYES);
        boxes.Push(IDOK);
        d.SendMessage(WM_COMMAND, 50003);
        CCertificTrans::FailStatement(0);
        ASSERT_EQ(2u, boxes.Boxes().size());
        EXPECT_EQ("删除失败", std::string(boxes.Boxes()[1].text.GetString()));
        EXPECT_EQ(2, d.m_vcfHead.GetMaxRow());
        EXPECT_EQ(2, d.m_vcfLine.GetMaxRow());
    });
    EXPECT_EQ(kept, Snapshot());
}

// Codes with quotes reach SQL only as literals: their own lines load,
// rename and delete, and nobody else's.
TEST_P(FrequentTest, HostileCodesAreQuoted)
{
    Stored(1, "A'B", "记", {{"1001", 10000, 0}, {"100201", 0, 10000}});
    Stored(2, "' OR", "付", {{"1001", 20000, 0}});
    Stored(3, "CD", "转", {{"1001", 30000, 0}});
    EXPECT_EQ(1, FreqCodeTaken(g_pDB, "A'B", 0));
    // The last argument is the id of a voucher to leave out: with 0 the code A'B counts as taken,
    // with its own id 1 it does not.
    EXPECT_EQ(0, FreqCodeTaken(g_pDB, "A'B", 1));
    EXPECT_EQ(0, FreqCodeTaken(g_pDB, "x' OR '1'='1", 0));
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](CCertificFreqDlg& d) {
        EXPECT_EQ(3, d.m_vcfLine.GetMaxRow());  // A'B's two lines
        // The key moves the active row, and OnSelChangeHead is then called directly to load that
        // voucher's lines. The single line of voucher 2 has a debit of 20000 units, shown as 2.0
        // in column 3.
        t::PressKey(d.m_vcfHead.m_hWnd, VK_DOWN);
        d.OnSelChangeHead();
        EXPECT_EQ(2, d.m_nActiveRow);
        EXPECT_EQ(2, d.m_vcfLine.GetMaxRow());
        EXPECT_DOUBLE_EQ(2.0, d.m_vcfLine.GetNumberRC(1, 3));
        HeaderAnswer("Q'", "说明", "付");
        d.SendMessage(WM_COMMAND, 50004);
        boxes.Push(IDYES);
        // Row 1 is A'B, so the deletion hits a different voucher than the rename just before it.
        d.m_vcfHead.SetActiveCell(1, 1);
        d.OnSelChangeHead();
        d.SendMessage(WM_COMMAND, 50003);
    });
    EXPECT_EQ("Q'", Cell("SELECT sId FROM FreqSub WHERE mDebt = 2"));
    // MIN and MAX together name both remaining headers. Of the four lines stored at the start, the
    // two of A'B are gone, which leaves 2.
    EXPECT_EQ("CD|Q'", Cell("SELECT MIN(sId) || '|' || MAX(sId) FROM FreqMain"));
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM FreqSub"));
}

TEST_P(FrequentTest, NavigatorRunsTheWindowAndItShowsAVoucher)
{
    Stored(1, "YF", "付", {{"1001", 12345678900LL, 0}, {"100201", 0, 12345678900LL}, {"1002", 5700, 0}});
    Stored(2, "JZ", "转", {{"6602", 100, 0}});
    ASSERT_NE(nullptr, FindCertificWindow(CertificWindow::Frequent));
    // The checks sit in a script that runs only if the window opens. The flag makes the test fail
    // if it does not.
    bool shown = false;
    t::SetDialogScript(CCertificFreqDlg::IDD, [&](CWnd* w) {
        mx::ui::PumpMessages();
        auto& d = *static_cast<CCertificFreqDlg*>(w);
        shown = true;
        EXPECT_EQ(3, d.m_vcfHead.GetMaxRow());
        EXPECT_EQ("YF", Text(d.m_vcfHead, 1, 1));
        EXPECT_EQ(4, d.m_vcfLine.GetMaxRow());
        EXPECT_TRUE(d.m_vcfHead.GetColHidden(4));
        EXPECT_TRUE(d.m_vcfLine.GetColHidden(5));
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/FrequentWindow.png").c_str()));
        // Enter walks the line sheet to the right, then to the next summary.
        const std::pair<std::pair<LONG, LONG>, std::pair<LONG, LONG>> moves[] = {
            {{1, 1}, {1, 2}}, {{1, 3}, {1, 4}}, {{1, 4}, {2, 1}}, {{2, 2}, {2, 3}}};
        // Column 5 is hidden, so column 4 is the last one Enter stops at: from (1,4) it goes on to
        // (2,1).
        for (const auto& [from, to] : moves) {
            d.m_vcfLine.SetActiveCell(from.first, from.second);
            d.m_vcfLine.SetFocus();
            t::PressKey(::GetFocus(), VK_RETURN);
            LONG row = 0, col = 0;
            d.m_vcfLine.GetActiveCell(&row, &col);
            EXPECT_EQ(to, std::make_pair(row, col)) << from.first << "," << from.second;
        }
        // Typing over a cell changes nothing: the dialogs are the only way.
        d.m_vcfHead.SetActiveCell(1, 2);
        d.m_vcfHead.SetFocus();
        t::TypeChars(::GetFocus(), "Z");
        t::PressKey(::GetFocus(), VK_RETURN);
        EXPECT_EQ("说明", Text(d.m_vcfHead, 1, 2));
        // Enter in a dialog normally presses its default button, so the window must still be open
        // after the key was used in the sheet.
        EXPECT_TRUE(::IsWindowVisible(w->m_hWnd));
        w->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    });
    EXPECT_EQ(IDOK, RunCertificWindow(CertificWindow::Frequent));
    t::ClearDialogScripts();
    EXPECT_TRUE(shown);
}

// The printed list: one row per line under layout 6's title and columns,
// amounts to the cent with separators, a zero written as 0.00.
TEST_P(FrequentTest, PrintedListShowsEveryLineToTheCent)
{
    // The amounts tell the rows apart in the text: 12345684600 units print as 1,234,568.46, which
    // is 1,234,567.89 plus 0.57, and 100 units print as 0.01.
    Stored(1, "YF", "付", {{"1001", 12345678900LL, 0}, {"100201", 0, 12345684600LL}, {"140502", 5700, 0}});
    Stored(2, "JZ", "转", {{"4001", 0, 100}});
    ::setenv("MX_PRINT_FOLDER", (t::OutputFolder() + "/print").c_str(), 1);
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    // A null result is replaced by an empty text, because a std::string must not be built from a
    // null pointer. The earlier name is kept so that a file from a previous print cannot pass for
    // this one.
    const std::string before = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
    Run([&](CCertificFreqDlg& d) { d.SendMessage(WM_COMMAND, 50000); });
    t::SetCommonDialogAnswer(nullptr);
    const std::string pdf = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
    ASSERT_FALSE(pdf.empty());
    ASSERT_NE(before, pdf);
    std::string text;
    // The pages are joined so that the search does not depend on where the list breaks.
    for (const std::string& page : rpttest::PdfPages(pdf))
        text += page;
    for (const char* want : {"常用凭证一览表", "编号", "凭证类别", "借方金额", "贷方金额", "YF", "JZ", "100201", "140502",
                             "1,234,567.89", "1,234,568.46", "0.57", "0.01", "0.00"})
        EXPECT_NE(std::string::npos, text.find(want)) << want << "\n"
                                                      << text;
}

// TEST_P bodies run only for the parameter values a suite is instantiated with; GetParam in SetUp
// then picks the engine.
DBTEST_ENGINES(FrequentTest);

}  // namespace
