// The card list's rules and writes: the lock of a card as a table of cases,
// a deletion taking the card's versions, record, totals and addition voucher
// in one transaction (a stale selection deletes nothing, a fault after any
// statement leaves nothing), and the undoing of the month's depreciation,
// which changes nothing the second time. The card list window from the card
// panel, driven by its commands and grid events over the same rules, and
// its picture.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AssetCardsFixture.h"
#include "AssetsCardList.h"
#include "AssetsCardListDlg.h"
#include "AssetsCardViewDlg.h"
#include "AssetsPanels.h"
#include "AssetsChangeKinds.h"
#include "AssetsDeprRun.h"

namespace {

using namespace assetstest;
using namespace assets;

class CardList : public AssetCards
{
protected:
    void MakeCard(const char* card, bool addition)
    {
        CCardInput in = HandCard(addition);
        in.sCardNum = card;
        in.sAssetNum = CString("A") + card;
        CString error;
        ASSERT_TRUE(SaveNewCard(in, {2003, 5, 20}, error)) << error.GetString();
    }
    void RunMay()
    {
        CDeprRunResult r;
        CString error;
        ASSERT_TRUE(RunDepreciation({2003, 5, 20, 1}, r, error)) << error.GetString();
    }
    std::string Count(const std::string& table, const char* card)
    {
        return Cell("SELECT COUNT(*) FROM " + table + " WHERE sCardNum = '" + card + "'");
    }
};

TEST_P(CardList, TheLockOfACardAsATable)
{
    struct Case
    {
        const char* name;
        const char* sql;  // "": none
        bool run;         // May's depreciation run
        bool locked;
    } cases[] = {
        {"an original card of the month", "", false, false},
        {"an addition of the month", "", false, false},
        {"depreciated this month", "", true, true},
        {"closed month", "UPDATE AS_Conclude SET bMonth5 = 1", false, true},
        {"entered in April", "UPDATE AS_Cards SET iInputPeriod = 4", false, true},
        {"changed since entry", "UPDATE AS_Cards SET iOptType = 2", false, true},
        {"an addition whose voucher was made", "UPDATE AS_CertificMain SET nFlag = 3, sFlag = 'AS'", false, true},
        {"a failing read", "DROP TABLE AS_Conclude", false, true},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an open month and a card of its own.
        ASSERT_TRUE(Exec("UPDATE AS_Conclude SET bMonth5 = 0"));
        ASSERT_TRUE(Exec("DELETE FROM AS_Cards"));
        ASSERT_TRUE(Exec("DELETE FROM AS_DeprTransactions"));
        const std::string card = "L" + std::to_string(i);
        MakeCard(card.c_str(), i == 1 || i == 6);  // the two additions
        ASSERT_FALSE(IsCardLocked(card.c_str(), 5));
        if (c.run)
            RunMay();
        if (*c.sql) {
            ASSERT_TRUE(Exec(c.sql));
        }
        EXPECT_EQ(c.locked, IsCardLocked(card.c_str(), 5));
        ++i;
    }
    EXPECT_TRUE(IsCardLocked("missing", 5));
}

TEST_P(CardList, ADeletionTakesTheCardWholeAndAStaleSelectionNothing)
{
    MakeCard("D1", true);
    MakeCard("D2", false);
    ASSERT_EQ("1", Cell("SELECT COUNT(*) FROM AS_CardCertificRelation WHERE sCardNum = 'D1'"));
    CString error;
    ASSERT_TRUE(DeleteListedCard("D1", 5, error)) << error.GetString();
    for (const char* table : {"AS_Cards", "AS_DeprTransactions", "AS_CardCertificRelation"})
        EXPECT_EQ("0", Count(table, "D1")) << table;
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM AS_CertificMain"));
    EXPECT_EQ("1", Count("AS_Cards", "D2"));
    // The month's totals hold D2 alone.
    EXPECT_EQ(1, std::atoi(Cell("SELECT SUM(lCount) FROM AS_Total WHERE iPeriod = 5").c_str()));
    EXPECT_EQ(10000000, Cents("SELECT SUM(dblValue) FROM AS_Total WHERE iPeriod = 5"));

    // Selected while deletable, depreciated before the delete: refused.
    MakeCard("D3", false);
    ASSERT_FALSE(IsCardLocked("D3", 5));
    RunMay();
    const std::string before = Tables();
    EXPECT_FALSE(DeleteListedCard("D3", 5, error));
    EXPECT_STREQ(kCardDepreciated, error.GetString());
    EXPECT_EQ(before, Tables());
}

TEST_P(CardList, AFaultAfterAnyStatementOfADeletionLeavesNothing)
{
    MakeCard("F1", true);
    EveryStatementFails([] {
        CString error;
        return DeleteListedCard("F1", 5, error);
    });
    EXPECT_EQ("0", Count("AS_Cards", "F1"));
}

TEST_P(CardList, UndoingTheMonthsDepreciationTwiceChangesNothingTheSecondTime)
{
    MakeCard("U1", false);
    MakeCard("U2", false);
    const long long entered = Cents("SELECT dblDeprT5 FROM AS_DeprTransactions WHERE sCardNum = 'U1'");
    RunMay();
    ASSERT_EQ(158300, Cents("SELECT dblDepr5 FROM AS_DeprTransactions WHERE sCardNum = 'U1'"));
    int undone = 0;
    CString error;
    ASSERT_TRUE(UndoDepreciation({"U1"}, 5, undone, error)) << error.GetString();
    EXPECT_EQ(1, undone);
    EXPECT_EQ(0, Cents("SELECT dblDepr5 FROM AS_DeprTransactions WHERE sCardNum = 'U1'"));
    EXPECT_EQ(entered, Cents("SELECT dblDeprT5 FROM AS_DeprTransactions WHERE sCardNum = 'U1'"));
    EXPECT_EQ("13", Cell("SELECT lDeprMonths5 FROM AS_DeprTransactions WHERE sCardNum = 'U1'"));
    EXPECT_EQ(10000000, Cents("SELECT dblMonthValue5 FROM AS_DeprTransactions WHERE sCardNum = 'U1'"));
    // U2 keeps its depreciation and voucher.
    EXPECT_EQ(158300, Cents("SELECT dblDepr5 FROM AS_DeprTransactions WHERE sCardNum = 'U2'"));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM AS_CertificMain"));
    const std::string once = Tables();
    ASSERT_TRUE(UndoDepreciation({"U1"}, 5, undone, error)) << error.GetString();
    EXPECT_EQ(0, undone);
    EXPECT_EQ(once, Tables());

    // A made depreciation voucher and a closed month refuse, in this order.
    ASSERT_TRUE(Exec("UPDATE AS_CertificMain SET nFlag = 3, sFlag = 'AS'"));
    EXPECT_FALSE(UndoDepreciation({"U2"}, 5, undone, error));
    EXPECT_STREQ(kUndoMadeVoucher, error.GetString());
    ASSERT_TRUE(Exec("UPDATE AS_Conclude SET bMonth5 = 1"));
    EXPECT_FALSE(UndoDepreciation({"U2"}, 5, undone, error));
    EXPECT_STREQ(kUndoClosed, error.GetString());
    EXPECT_EQ(158300, Cents("SELECT dblDepr5 FROM AS_DeprTransactions WHERE sCardNum = 'U2'"));
}

// An undo of many cards, one of them with a newer version, listed twice and
// in another letter case, one without a record: each undone record holds the
// figures plain SQL derives from it before the undo, its voucher is gone, the
// other cards are as they were; an undo of four cards and one of sixteen run
// the same statements; a fault after any statement leaves everything.
TEST_P(CardList, AnUndoOfManyCardsMatchesTheRecordsInTheSameStatements)
{
    std::vector<std::string> cards;
    for (int i = 0; i < 24; ++i) {
        cards.push_back((i < 10 ? "M0" : "M") + std::to_string(i));
        MakeCard(cards.back().c_str(), false);
    }
    RunMay();
    {
        CAssetsCard c;
        ASSERT_EQ(1, c.LoadByCardNum("M03"));
        c.dblValue = 150000;
        c.iOptType = 0;
        c.iTransPeriod = 5;
        CMqCwTrans t(g_pDB);
        ASSERT_TRUE(c.Insert(t) && t.Commit());
    }
    struct CWant
    {
        long long total, value;
        std::string months;
    };
    std::map<std::string, CWant> want;
    std::map<std::string, std::string> rows;
    const auto row = [this](const std::string& card) {
        return Cell("SELECT sCardNum || '|' || CAST(dblDepr5 AS VARCHAR(30)) || '|' || "
                    "CAST(dblDeprT5 AS VARCHAR(30)) || '|' || CAST(lDeprMonths5 AS VARCHAR(10)) || "
                    "'|' || CAST(dblMonthValue5 AS VARCHAR(30)) FROM AS_DeprTransactions WHERE "
                    "sCardNum = '" +
                    card + "'");
    };
    for (const std::string& card : cards) {
        const std::string key = "sCardNum = '" + card + "'";
        want[card] = {Cents("SELECT dblDeprT5 - dblDepr5 FROM AS_DeprTransactions WHERE " + key),
                      Cents("SELECT dblValue FROM AS_Cards WHERE sCardID = (SELECT MAX(sCardID) FROM AS_Cards WHERE " +
                            key + ")"),
                      Cell("SELECT COALESCE(NULLIF(lDeprMonths4, 0), NULLIF(lDeprMonths3, 0), NULLIF(lDeprMonths2, 0), "
                           "NULLIF(lDeprMonths1, 0), NULLIF(lDeprMonths0, 0), lInputDeprMonths) FROM "
                           "AS_DeprTransactions WHERE " +
                           key)};
        rows[card] = row(card);
        ASSERT_NE(0, Cents("SELECT dblDepr5 FROM AS_DeprTransactions WHERE " + key)) << card;
    }
    ASSERT_EQ("24", Cell("SELECT COUNT(*) FROM AS_CardCertificRelation"));
    EXPECT_EQ(150000 * 100LL, want["M03"].value);

    EveryStatementFails([] {
        int undone = 0;
        CString error;
        return UndoDepreciation({"M20", "M21", "M22"}, 5, undone, error) && undone == 3;
    });
    int undone = 0;
    CString error;
    ASSERT_TRUE(UndoDepreciation({"M00", "M01", "M02", "M03"}, 5, undone, error)) << error.GetString();
    EXPECT_EQ(4, undone);
    const int four = CMqCwTrans::Statements();
    std::vector<CString> sixteen{"M05", "m05", "nope"};
    for (int i = 4; i < 18; ++i)
        sixteen.emplace_back(cards[static_cast<size_t>(i)].c_str());
    ASSERT_TRUE(UndoDepreciation(sixteen, 5, undone, error)) << error.GetString();
    EXPECT_EQ(14, undone);
    EXPECT_EQ(four, CMqCwTrans::Statements()) << "statements of four cards and of fourteen";
    for (size_t i = 0; i < cards.size(); ++i) {
        const std::string& card = cards[i];
        SCOPED_TRACE(card);
        const std::string key = "sCardNum = '" + card + "'";
        if (i == 18 || i == 19 || i == 23) {
            EXPECT_EQ(rows[card], row(card));
            EXPECT_EQ("1", Count("AS_CardCertificRelation", card.c_str()));
            continue;
        }
        EXPECT_EQ(0, Cents("SELECT dblDepr5 FROM AS_DeprTransactions WHERE " + key));
        EXPECT_EQ(want[card].total, Cents("SELECT dblDeprT5 FROM AS_DeprTransactions WHERE " + key));
        EXPECT_EQ(want[card].value, Cents("SELECT dblMonthValue5 FROM AS_DeprTransactions WHERE " + key));
        EXPECT_EQ(want[card].months, Cell("SELECT lDeprMonths5 FROM AS_DeprTransactions WHERE " + key));
        EXPECT_EQ(want[card].months, Cell("SELECT lUsedMonths5 FROM AS_DeprTransactions WHERE " + key));
        EXPECT_EQ("0", Count("AS_CardCertificRelation", card.c_str()));
    }
    EXPECT_EQ("3", Cell("SELECT COUNT(*) FROM AS_CertificMain"));
    EXPECT_EQ("6", Cell("SELECT COUNT(*) FROM AS_CertificSub"));
}

// The window over K1 (original, depreciated), K2 (an addition of the month),
// K3 (reduced since) and K4 (original, depreciated): its rows and cells, the
// delete button following the selected row, a stale selection that cannot
// delete, a deletion, an undo twice, and a double click opening the card.
TEST_P(CardList, TheWindowFromTheCardPanel)
{
    MakeCard("K1", false);
    MakeCard("K2", true);
    MakeCard("K3", false);
    MakeCard("K4", false);
    RunMay();
    ASSERT_TRUE(Exec("INSERT INTO AS_Cards (sCardID, sCardNum, sAssetNum, sAssetName, iOptType, dblValue, lLife, "
                     "dblBVRate, dStartdate, sDeptNum, sOperator, iInputPeriod) SELECT sCardID + 1000, sCardNum, "
                     "sAssetNum, sAssetName, 11, dblValue, lLife, dblBVRate, dStartdate, sDeptNum, sOperator, "
                     "iInputPeriod FROM AS_Cards WHERE sCardNum = 'K3'"));
    const std::string dept = Cell("SELECT sDeptName FROM Dept WHERE sDeptId = '01'");
    mx::CMessageBoxResponder boxes([](const CString&) {});
    for (int a : {IDOK, IDYES, IDYES, IDOK, IDYES, IDOK})
        boxes.Push(a);
    int opened = 0;
    std::vector<std::string> viewed;
    mx::ui::test::SetDialogScript(IDD_ASSETS_PANEL_CARDS, [&](CWnd* w) {
        ClickImage(*static_cast<CImgDlg*>(w), ID_ASSETS_CARD_LIST);
        static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
    });
    mx::ui::test::SetDialogScript(IDD_ASSETS_CARDVIEW, [&](CWnd* w) {
        auto& v = *static_cast<CAssetsCardViewDlg*>(w);
        viewed.push_back(std::string(v.m_strCardNum.GetString()) + (v.m_bEditLock ? " locked" : " open"));
        v.EndDialog(IDOK);
    });
    mx::ui::test::SetDialogScript(IDD_ASSETS_CARDLIST, [&](CWnd* w) {
        ++opened;
        auto& d = *static_cast<CAssetsCardListDlg*>(w);
        CMxGrid& g = d.m_grid;
        const auto row = [&](LONG r) {
            std::string s;
            for (LONG c = 0; c < 11; ++c)
                s += std::string(g.GetCellText(r, c).GetString()) + "|";
            return s;
        };
        ASSERT_EQ(4, g.GetRowCount());
        EXPECT_EQ("K1|车床|AK1|100000.00|5年0月|5.00%|2002-03-15|" + dept + "|1583.00|" +
                      std::string(Money(Cents("SELECT dblDeprT5 FROM AS_DeprTransactions WHERE sCardNum = 'K1'") /
                                        100.0)
                                      .GetString()) +
                      "|主管|",
                  row(0));
        EXPECT_EQ("K2|车床|AK2|100000.00|5年0月|5.00%|2003-05-15|" + dept + "|0.00|0.00|主管|", row(1));
        EXPECT_EQ("K3", std::string(g.GetCellText(2, 0).GetString()));
        EXPECT_EQ("K4", std::string(g.GetCellText(3, 0).GetString()));
        mx::ui::test::RenderToPng(w->m_hWnd, (mx::ui::test::OutputFolder() + "/cardlist" +
                                              (Pg() ? "-pg" : "") + ".png")
                                                 .c_str());
        // The delete button follows the selected row's lock.
        d.OnSelectCell(1, 0);
        EXPECT_EQ(0, d.m_bLocked);
        EXPECT_TRUE(d.m_pToolBar->IsButtonEnabled(ID_CL_DELETE));
        d.OnSelectCell(0, 0);
        EXPECT_EQ(1, d.m_bLocked);
        EXPECT_FALSE(d.m_pToolBar->IsButtonEnabled(ID_CL_DELETE));
        // Selected while open, the current row another: the current row's
        // lock decides (box 1).
        d.OnSelectCell(1, 0);
        g.SetCurrentRow(0);
        w->SendMessage(WM_COMMAND, ID_CL_DELETE, 0);
        EXPECT_EQ(4, g.GetRowCount());
        EXPECT_EQ("1", Count("AS_Cards", "K1"));
        // K2 goes with its row (box 2).
        g.SetCurrentRow(1);
        w->SendMessage(WM_COMMAND, ID_CL_DELETE, 0);
        ASSERT_EQ(3, g.GetRowCount());
        EXPECT_EQ("0", Count("AS_Cards", "K2"));
        EXPECT_EQ("K3", std::string(g.GetCellText(1, 0).GetString()));
        // K1's depreciation undone (boxes 3, 4); the second time changes
        // nothing (boxes 5, 6).
        g.SelectRow(0, FALSE);
        g.SetCurrentRow(0);
        for (int twice = 0; twice < 2; ++twice) {
            const std::string before = Tables();
            w->SendMessage(WM_COMMAND, ID_CL_UNDO, 0);
            EXPECT_EQ("0.00", std::string(g.GetCellText(0, 8).GetString()));
            EXPECT_EQ(0, Cents("SELECT dblDepr5 FROM AS_DeprTransactions WHERE sCardNum = 'K1'"));
            EXPECT_EQ(158300, Cents("SELECT dblDepr5 FROM AS_DeprTransactions WHERE sCardNum = 'K4'"));
            if (twice) {
                EXPECT_EQ(before, Tables());
            }
        }
        // A double click opens the current row's card, open to change now.
        d.OnDblClickGrid(0, 0, 1);
        w->SendMessage(WM_COMMAND, ID_AR_EXIT, 0);
    });
    RunAssetsPanel(EAssetsPanel::Cards, nullptr);
    EXPECT_EQ(1, opened);
    std::vector<std::string> shown;
    for (const auto& b : boxes.Boxes())
        shown.push_back(b.text.GetString());
    const std::vector<std::string> expected = {kCardDepreciated, "是否真的删除？", "是否真的撤销计提？",
                                               "撤销计提结束！", "是否真的撤销计提？", "撤销计提结束！"};
    EXPECT_EQ(expected, shown);
    EXPECT_EQ(std::vector<std::string>{"K1 open"}, viewed);
}

// An undo of several selected rows from the window: each selected row shows
// its record's figures as plain SQL reads them after the undo, every other
// cell of every row stays as the list showed it.
TEST_P(CardList, AnUndoFromTheWindowRefreshesEachSelectedRow)
{
    for (int i = 1; i <= 8; ++i)
        MakeCard(("N" + std::to_string(i)).c_str(), false);
    RunMay();
    mx::CMessageBoxResponder boxes([](const CString&) {});
    for (int a : {IDYES, IDOK})
        boxes.Push(a);
    mx::ui::test::SetDialogScript(IDD_ASSETS_PANEL_CARDS, [&](CWnd* w) {
        ClickImage(*static_cast<CImgDlg*>(w), ID_ASSETS_CARD_LIST);
        static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
    });
    mx::ui::test::SetDialogScript(IDD_ASSETS_CARDLIST, [&](CWnd* w) {
        auto& d = *static_cast<CAssetsCardListDlg*>(w);
        CMxGrid& g = d.m_grid;
        const auto row = [&](LONG r, LONG from, LONG to) {
            std::string s;
            for (LONG c = from; c < to; ++c)
                s += std::string(g.GetCellText(r, c).GetString()) + "|";
            return s;
        };
        ASSERT_EQ(8, g.GetRowCount());
        std::vector<std::string> head, tail;
        for (LONG r = 0; r < 8; ++r) {
            head.push_back(row(r, 0, 8));
            tail.push_back(row(r, 10, 11));
        }
        const std::set<LONG> chosen{1, 3, 4, 6};
        g.SetMultiSelFlag(TRUE);
        g.SetCurrentRow(1);
        for (const LONG r : chosen)
            g.SelectRow(r, TRUE);
        for (LONG r = 0; r < 8; ++r)
            ASSERT_EQ(chosen.count(r) != 0, g.IsRowSelected(r) != FALSE) << r;
        w->SendMessage(WM_COMMAND, ID_CL_UNDO, 0);
        ASSERT_EQ(8, g.GetRowCount());
        for (LONG r = 0; r < 8; ++r) {
            const std::string card = g.GetCellText(r, 0).GetString();
            SCOPED_TRACE(card);
            const std::string key = " FROM AS_DeprTransactions WHERE sCardNum = '" + card + "'";
            EXPECT_EQ(chosen.count(r) ? 0 : 158300, Cents("SELECT dblDepr5" + key));
            EXPECT_EQ(Money(Cents("SELECT dblDepr5" + key) / 100.0) + "|" +
                          Money(Cents("SELECT dblDeprT5" + key) / 100.0) + "|",
                      CString(row(r, 8, 10).c_str()));
            EXPECT_EQ(head[static_cast<size_t>(r)], row(r, 0, 8));
            EXPECT_EQ(tail[static_cast<size_t>(r)], row(r, 10, 11));
        }
        w->SendMessage(WM_COMMAND, ID_AR_EXIT, 0);
    });
    RunAssetsPanel(EAssetsPanel::Cards, nullptr);
    std::vector<std::string> shown;
    for (const auto& b : boxes.Boxes())
        shown.push_back(b.text.GetString());
    EXPECT_EQ((std::vector<std::string>{"是否真的撤销计提？", "撤销计提结束！"}), shown);
}

DBTEST_ENGINES(CardList);

}  // namespace
