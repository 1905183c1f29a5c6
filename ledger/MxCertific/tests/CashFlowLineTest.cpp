// Guards the opening of the cash-flow table for a line of the entry form
// against parts stamped with the wrong line number (a line on the second
// page is 6 to 10), account or voucher, parts of other lines replaced, a
// cancelled table changing the model, and an automatic opening shown when
// one part already carries the whole line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CashTestSupport.h"
#include "HandlerTestSupport.h"
#include "IoCashTableDlg.h"
#include "SellInfoDlg.h"
#include "SqlTestSupport.h"

namespace {

using handlertest::CHandlerTest;
namespace t = mx::ui::test;

// A cash-flow part in shorthand for Seed. Money is in 1/10000, so 600000 is 60.00. The voucher
// number defaults to the 3 that FillVoucher sets, so only a part of another voucher has to name
// its own.
struct Part
{
    LONG nRow;
    const char* code;
    std::int64_t money;
    LONG lCodeId;
    LONG lRegId = 3;
};

// A test fills the voucher, seeds its parts and selects the line before it opens the table,
// because RunLineIoCashTable is passed no line and works on the selected one.
class CashFlowLineTest : public CHandlerTest
{
protected:
    void SetUpCase() override
    {
        ASSERT_NE(LoadLibrary("MxGrid.ocx"), nullptr);
        ASSERT_NO_FATAL_FAILURE(Make());
        m_bank = CodeId("100201");
        m_cash = CodeId("1001");
        m_cost = CodeId("6602");
    }

    // Seven lines over two pages: rows 3 of the first page and 2 of the
    // second are bank lines of 100.00; the voucher is 记 number 3.
    void FillVoucher()
    {
        // Must equal the default of Part::lRegId, or the seeded parts would count as another
        // voucher's.
        m_model->GetCurrentCertific()->m_mainInfo.lRegId = 3;
        for (int i = 1; i <= 7; ++i) {
            _UnregSubInfo line{};
            line.lCodeId = (i == 3 || i == 7) ? m_bank : (i % 2 ? m_cash : m_cost);
            line.bDirect = i <= 4 ? 1 : 0;
            line.mMoney.int64 = 1000000;
            line.nRow = static_cast<SHORT>(i);
            m_model->AddItemToPage(line);
        }
    }
    // Replaces all parts in the model, so a test starts from exactly the given list. The period is
    // taken from the current voucher but the number from the part, which allows a part that
    // differs from the voucher in its number alone.
    void Seed(const std::vector<Part>& parts)
    {
        m_model->m_arrCashFlow.RemoveAll();
        for (const Part& p : parts) {
            CCashFlowRecord r;
            r.lPeroid = m_model->GetCurrentCertific()->m_mainInfo.byPeroid;
            mx::cashsell::CopyField(r.sSign, sizeof r.sSign, "记");
            r.lRegId = p.lRegId;
            r.nRow = p.nRow;
            mx::cashsell::CopyField(r.sItemCode, sizeof r.sItemCode, p.code);
            r.mMoney.int64 = p.money;
            r.lCodeId = p.lCodeId;
            m_model->m_arrCashFlow.Add(r);
        }
    }
    // Shows the page and selects the row's amount cell.
    void SelectRow(int page, int row)
    {
        m_model->GetSubPage(page);
        CString cell;
        cell.Format("D%d", row);
        Form().SetCellFocus(cell);
        // Handles the messages waiting after the focus change, so that the form has settled before
        // the test goes on.
        mx::ui::PumpMessages();
    }
    // Writes each part as line, item code, money and account, then period, sign and voucher number
    // run together, such as "7 0101 600000 bank 5记3" in period 5. Whole lists are compared, so a
    // wrong stamp, an extra part or a changed order shows up.
    std::vector<std::string> Parts()
    {
        std::vector<std::string> v;
        for (int i = 0; i < m_model->m_arrCashFlow.GetSize(); ++i) {
            const CCashFlowRecord& r = m_model->m_arrCashFlow[i];
            // Bank and cash get names so that the expected texts need no ids; another account,
            // such as that of a stale part, appears as its number.
            const std::string account = r.lCodeId == m_bank ? "bank" : r.lCodeId == m_cash ? "cash"
                                                                                           : std::to_string(r.lCodeId);
            v.push_back(std::to_string(r.nRow) + " " + r.sItemCode + " " + std::to_string(r.mMoney.int64) + " " + account +
                        " " + std::to_string(r.lPeroid) + r.sSign + std::to_string(r.lRegId));
        }
        return v;
    }

    LONG m_bank = 0, m_cash = 0, m_cost = 0;
};

// What the table was handed, as the operator sees it.
struct Seen
{
    // Stays false when the script never runs, which is how a test tells that no table was shown.
    bool opened = false;
    std::string codeText, amount;
    std::vector<std::string> rows;
};

// Sets the script that runs when the table opens. It records first and calls act afterwards, so
// seen holds the table as handed over, whatever act changes. act has to end the dialog, and seen
// must outlive it because the script keeps a reference.
void WatchTable(Seen& seen, const std::function<void(CIoCashTableDlg&)>& act)
{
    t::SetDialogScript(CIoCashTableDlg::IDD, [&seen, act](CWnd* p) {
        auto& d = *static_cast<CIoCashTableDlg*>(p);
        seen.opened = true;
        seen.codeText = ItemText(p, CIoCashTableDlg::IDC_CODETEXT);
        seen.amount = ItemText(p, CIoCashTableDlg::IDC_AMOUNT);
        // Row 0 of the grid holds the titles and m_nRowCount counts data rows only, so the last
        // index is included. An amount of 60.00 is recorded as "60.000000", the way std::to_string
        // prints a double.
        for (LONG r = 1; r <= d.m_nRowCount; ++r)
            seen.rows.push_back(std::string(d.m_grid.GetCellText(r, 0).GetString()) + " " +
                                std::to_string(std::atof(d.m_grid.GetCellText(r, 2))));
        act(d);
    });
}

void Press(CIoCashTableDlg& d, UINT id) { t::Click(::GetDlgItem(d.m_hWnd, static_cast<int>(id))); }

TEST_P(CashFlowLineTest, SavedPartsReplaceTheLinesPartsStampedWithTheLine)
{
    struct Case
    {
        int page, row;
        LONG n;  // the line number
    };
    // On the second page row and line number differ: a stamp taken from the row on the form would
    // give 2 where 7 is expected.
    for (const Case c : {Case{0, 3, 3}, Case{1, 2, 7}}) {
        SCOPED_TRACE(c.n);
        Run([&] {
            FillVoucher();
            // The line's two parts, a stale part of the line under another
            // account, and a part of line 1.
            Seed({{c.n, "0101", 600000, m_bank}, {c.n, "0102", 400000, m_bank}, {c.n, "0201", 1000000, m_cost}, {1, "0101", 1000000, m_cash}});
            SelectRow(c.page, c.row);
            Seen seen;
            WatchTable(seen, [](CIoCashTableDlg& d) {
                // The click makes row 2 the current one, so the delete takes 0102. The 60.00 left
                // would not match the line's 100.00, so the remaining row is retyped before the
                // save.
                cashtest::ClickCell(d.m_grid, 2, 2);
                Press(d, CIoCashTableDlg::IDC_DELETE);
                cashtest::TypeIntoCell(d.m_grid, 1, 2, "100");
                Press(d, CIoCashTableDlg::IDC_SAVE);
            });
            EXPECT_EQ(IDOK, RunLineIoCashTable(m_host.get(), m_handler.get(), FALSE));
            EXPECT_TRUE(seen.opened);
            EXPECT_EQ(seen.amount, "100.00");
            EXPECT_NE(seen.codeText.find("100201"), std::string::npos) << seen.codeText;
            EXPECT_EQ(seen.rows, (std::vector<std::string>{"0101 60.000000", "0102 40.000000"}));
            const std::string period = std::to_string(m_model->GetCurrentCertific()->m_mainInfo.byPeroid);
            EXPECT_EQ(Parts(), (std::vector<std::string>{"1 0101 1000000 cash " + period + "记3",
                                                         std::to_string(c.n) + " 0101 1000000 bank " + period + "记3"}));
            EXPECT_TRUE(m_model->m_bCashFlowChanged);
        });
    }
}

TEST_P(CashFlowLineTest, ACancelledTableChangesNothing)
{
    Run([&] {
        FillVoucher();
        Seed({{7, "0101", 600000, m_bank}, {7, "0102", 400000, m_bank}});
        SelectRow(1, 2);
        const std::vector<std::string> before = Parts();
        Seen seen;
        WatchTable(seen, [](CIoCashTableDlg& d) {
            Press(d, CIoCashTableDlg::IDC_DELETE);
            Press(d, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, RunLineIoCashTable(m_host.get(), m_handler.get(), FALSE));
        EXPECT_TRUE(seen.opened);
        EXPECT_EQ(Parts(), before);
        EXPECT_FALSE(m_model->m_bCashFlowChanged);
    });
}

TEST_P(CashFlowLineTest, AnAutomaticOpeningSkipsALineCarriedByOnePart)
{
    struct Case
    {
        const char* what;
        std::vector<Part> parts;
        BOOL bAuto;
        bool shown;
    };
    // The first two cases differ only in bAuto. The third holds 60.00 + 30.00 in two parts, and in
    // the fourth the 100.00 belongs to voucher 4 while the form shows voucher 3, so neither counts
    // as a line carried by one part.
    const Case cases[] = {
        {"one part of the whole line, automatic", {{7, "0101", 1000000, 0}}, TRUE, false},
        {"one part of the whole line, by the user", {{7, "0101", 1000000, 0}}, FALSE, true},
        {"two parts, automatic", {{7, "0101", 600000, 0}, {7, "0102", 300000, 0}}, TRUE, true},
        {"the whole line in another voucher's part", {{7, "0101", 1000000, 0, 4}}, TRUE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run([&] {
            FillVoucher();
            std::vector<Part> parts = c.parts;
            for (Part& p : parts)
                p.lCodeId = m_bank;
            Seed(parts);
            SelectRow(1, 2);
            Seen seen;
            WatchTable(seen, [](CIoCashTableDlg& d) { Press(d, IDCANCEL); });
            // A skipped opening and a cancelled table both return IDCANCEL, so only seen.opened
            // tells them apart.
            EXPECT_EQ(IDCANCEL, RunLineIoCashTable(m_host.get(), m_handler.get(), c.bAuto));
            EXPECT_EQ(seen.opened, c.shown);
        });
    }
}

TEST_P(CashFlowLineTest, AnInvalidAccountTextOpensNothing)
{
    Run([&] {
        FillVoucher();
        SelectRow(1, 2);
        Put("C2", "无此科目");
        Seen seen;
        // A table that did open would be recorded and cancelled here, so the test would fail
        // instead of waiting in the dialog.
        WatchTable(seen, [](CIoCashTableDlg& d) { Press(d, IDCANCEL); });
        EXPECT_EQ(IDCANCEL, RunLineIoCashTable(m_host.get(), m_handler.get(), FALSE));
        EXPECT_FALSE(seen.opened);
        EXPECT_EQ(m_host->LastPrompt(), "请输入合法的科目编号、科目名称或科目助记码!");
        // Fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(m_host->prompts.empty());
        EXPECT_EQ(m_host->prompts.back().colour, 255u);
    });
}

// The whole road: a split and a sales row typed in their dialogs, the
// voucher saved under the number the save gives, both read back by plain
// SQL and by loading the voucher again, and the table reopened on the line.
TEST_P(CashFlowLineTest, ASplitAndASalesRowTypedInTheirDialogsAreSavedAndComeBack)
{
    const LONG capital = CodeId("4001"), goods = CodeId("140502");
    Exec("INSERT INTO IoCashItem (lId, sItemCode, sItemName, bClose, sClassCode, lOther) VALUES "
         "(1, '0101', '销售商品、提供劳务收到的现金', 0, '01', 0), (2, '0102', '收到的税费返还', 0, '01', 0)");
    Exec("INSERT INTO SellMCode (lId, bS1, bS2, bS3) VALUES (" + std::to_string(capital) + ", 1, 0, 0)");
    // The names in these rows are typed into the sales dialog further down, and the ids beside
    // them are what the saved row must hold: 阳光花园 is typed, P01 is stored.
    Exec("INSERT INTO SellMProj (lId, sProjId, sProjName) VALUES (1, 'P01', '阳光花园')");
    Exec("INSERT INTO SellMClient (lId, sProjId, sClientId, sClientName) VALUES (1, 'P01', 'C01', '王明')");
    // This row has lId 5 and lLink 11; the saved sales row is expected to carry the 5 in its own
    // lLink.
    Exec("INSERT INTO SellMFound (lId, sProjId, sFoundId, sClientId, mPrice, dArea, dDiff, lStatus, lLink, lMode) "
         "VALUES (5, 'P01', 'A-101', 'C01', 500000, 100, 0, 1, 11, 1)");
    Exec("INSERT INTO SellMPay (lId, sPayId, sPayName) VALUES (1, '02', '按揭')");
    Run([&] {
        // Debits 1, 3, 4, 7 and credits 2, 5, 6; line 2 sells, line 7 banks.
        const LONG codes[] = {m_cash, capital, m_bank, goods, m_cash, goods, m_bank};
        // Four debits of 100.00 and credits of 200.00 + 100.00 + 100.00 come to 400.00 each, so
        // the voucher balances before it is saved.
        const std::int64_t money[] = {1000000, 2000000, 1000000, 1000000, 1000000, 1000000, 1000000};
        for (int i = 0; i < 7; ++i) {
            _UnregSubInfo line{};
            line.lCodeId = codes[i];
            line.bDirect = (i == 1 || i == 4 || i == 5) ? 0 : 1;
            line.mMoney.int64 = money[i];
            m_model->AddItemToPage(line);
        }
        SelectRow(1, 2);
        Seen seen;
        WatchTable(seen, [](CIoCashTableDlg& d) {
            for (const auto& [item, amount] : {std::pair<LONG, const char*>{1, "60"}, {2, "40"}}) {
                Press(d, CIoCashTableDlg::IDC_ADD);
                const LONG row = d.m_nRowCount;
                // Must be set before the double click, which opens the modal picker.
                t::SetDialogScript(CIoCashReference::IDD, [item](CWnd* q) {
                    cashtest::DoubleClickCell(static_cast<CIoCashReference*>(q)->m_grid, item, 0);
                });
                cashtest::DoubleClickCell(d.m_grid, row, 0);
                cashtest::TypeIntoCell(d.m_grid, row, 2, amount);
            }
            Press(d, CIoCashTableDlg::IDC_SAVE);
        });
        ASSERT_EQ(IDOK, RunLineIoCashTable(m_host.get(), m_handler.get(), FALSE));

        SelectRow(0, 2);
        t::SetDialogScript(CSellInfoDlg::IDD, [](CWnd* p) {
            t::TypeText(::GetDlgItem(p->m_hWnd, CSellInfoDlg::IDC_PROJ), "阳光花园");
            t::TypeText(::GetDlgItem(p->m_hWnd, CSellInfoDlg::IDC_FOUND), "A-101");
            t::TypeText(::GetDlgItem(p->m_hWnd, CSellInfoDlg::IDC_CLIENT), "王明");
            t::TypeText(::GetDlgItem(p->m_hWnd, CSellInfoDlg::IDC_PAY), "按揭");
            t::Click(::GetDlgItem(p->m_hWnd, IDOK));
        });
        // Queues the answer to the message box beforehand, since the box comes up inside the next
        // call.
        m_boxes->Push(IDOK);
        EXPECT_EQ(0, m_handler->CheckSellMTable("D", "2"));  // asked for, given, to be confirmed
        EXPECT_EQ(1, m_handler->CheckSellMTable("D", "2"));
        ASSERT_EQ(1, m_model->m_arrSellInfo.GetSize());
        const CSellInfoRow sell = m_model->m_arrSellInfo[0];
        EXPECT_EQ(sell.nRow, 2);
        EXPECT_EQ(sell.lCodeId, capital);

        ASSERT_EQ(1, m_model->SaveCurrentCertific());
        // The keys are known only after the save, so they are read back. The queries have no
        // condition and rely on this being the only voucher in the table.
        const std::string tie = Cell("SELECT lTieId FROM UnregMain");
        const std::string regId = Cell("SELECT lRegId FROM UnregMain");
        const std::string key = " WHERE lTieId = " + tie + " AND lRegId = " + regId + " AND sSign = '记'";
        EXPECT_EQ(Cell("SELECT COUNT(*) FROM IoCashTable" + key + " AND nRow = 7"), "2");
        EXPECT_EQ(m_set.MoneyCell("SELECT mDebet FROM IoCashTable" + key + " AND sItemCode = '0101'"), 600000);
        EXPECT_EQ(m_set.MoneyCell("SELECT mDebet FROM IoCashTable" + key + " AND sItemCode = '0102'"), 400000);
        EXPECT_EQ(m_set.MoneyCell("SELECT SUM(mCredit) FROM IoCashTable"), 0);
        EXPECT_EQ(Cell("SELECT sProjId || '|' || sFoundId || '|' || sClientId || '|' || sPayId || '|' || "
                       "CAST(lLink AS VARCHAR(10)) || '|' || CAST(nRow AS VARCHAR(10)) FROM SellMTable" +
                       key),
                  "P01|A-101|C01|02|5|2");

        // Loaded again, the voucher brings its parts and its sales row back.
        m_model->m_arrSellInfo.RemoveAll();
        // The sales rows were emptied just before, so the one found below must come from the load.
        ASSERT_NE(nullptr, m_model->GetFirstCertific(TRUE));
        EXPECT_EQ(Parts(), (std::vector<std::string>{"7 0101 600000 bank " +
                                                         std::to_string(m_model->GetCurrentCertific()->m_mainInfo.byPeroid) +
                                                         "记" + regId,
                                                     "7 0102 400000 bank " +
                                                         std::to_string(m_model->GetCurrentCertific()->m_mainInfo.byPeroid) +
                                                         "记" + regId}));
        ASSERT_EQ(1, m_model->m_arrSellInfo.GetSize());
        EXPECT_STREQ(m_model->m_arrSellInfo[0].sFoundId, "A-101");
        EXPECT_EQ(1, m_handler->CheckSellMTable("D", "2"));
        SelectRow(1, 2);
        Seen again;
        WatchTable(again, [](CIoCashTableDlg& d) { Press(d, IDCANCEL); });
        RunLineIoCashTable(m_host.get(), m_handler.get(), FALSE);
        EXPECT_EQ(again.rows, (std::vector<std::string>{"0101 60.000000", "0102 40.000000"}));
    });
}

DBTEST_ENGINES(CashFlowLineTest);

}  // namespace
