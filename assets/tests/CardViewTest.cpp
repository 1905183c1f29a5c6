// The card window opened as the card list opens it: the card shown with its
// names and the run's monthly figures, an entry card rewritten in place, and
// a changed and reduced card shown with its history tabs and refused for
// editing.
#include <string>
#include <vector>

#include "AssetCardsFixture.h"
#include "AssetsCardViewDlg.h"
#include "AssetsChangeKinds.h"

namespace {

using namespace assetstest;
using namespace assets;

// Fixture for tests that drive the real window: a script runs inside DoModal, types and reads
// cells through the form, and the results are then checked in the tables with the base's SQL
// helpers.
class CardView : public AssetCards
{
protected:
    using AssetCards::Cell;
    // A Cell declared here hides the base's overload that takes SQL, so the using line above is
    // what keeps Cell("SELECT ...") callable.
    static std::string Cell(CAssetsCardViewDlg& d, const char* cell)
    {
        return d.m_form.GetCellContent(cell).GetString();
    }
    // Plays a user's entry: the text goes into the cell, then the value handler and the selection
    // handler are called in that order, as if the cursor had moved on to sProject.
    static void Type(CAssetsCardViewDlg& d, const char* cell, const char* text)
    {
        d.m_form.SetCellContent(cell, text);
        d.OnFormValueChanged(cell, "", text);
        d.OnFormSelChanged(cell, "sProject");
    }
    // Opens the window for the card as the card list does; the boxes shown.
    std::vector<std::string> Open(const char* card, const std::function<void(CAssetsCardViewDlg&)>& script)
    {
        // Has to be in place before DoModal, since a box raised by the script waits for its
        // answer. Twenty OKs are more than either caller uses (two boxes and one).
        mx::CMessageBoxResponder boxes([](const CString&) {});
        for (int i = 0; i < 20; ++i)
            boxes.Push(IDOK);
        // Registered before DoModal, which does not return until the window ends.
        mx::ui::test::SetDialogScript(IDD_ASSETS_CARDVIEW, [&](CWnd* w) {
            script(*static_cast<CAssetsCardViewDlg*>(w));
            // Ends the window directly, not through ID_CARD_EXIT, so no offer to save adds a box
            // to the list. A failed ASSERT only leaves the inner script, and this line still runs.
            static_cast<CDialog*>(w)->EndDialog(IDOK);
        });
        CAssetsCardViewDlg dlg(nullptr);
        dlg.m_strCardNum = card;
        dlg.DoModal();
        std::vector<std::string> shown;
        for (const auto& b : boxes.Boxes())
            shown.push_back(b.text.GetString());
        return shown;
    }
};

TEST_P(CardView, AnEntryCardIsShownAndRewrittenInPlace)
{
    CCardInput in = HandCard(true);
    in.sTypeNum = "01";
    in.sDeptNum = "01";
    CString error;
    LONG id = 0;
    ASSERT_TRUE(SaveNewCard(in, {2003, 5, 20}, error, &id)) << error.GetString();
    const auto boxes = Open("00001", [&](CAssetsCardViewDlg& d) {
        EXPECT_EQ(1, d.m_tabs.GetItemCount());
        // The codes 01 set above come back as names. The monthly rate is 95 % over 60 months,
        // 0.0158333, kept to five places as 0.01583 and shown as 1.583; on 100000.00 that gives
        // 1583.00.
        EXPECT_EQ("机器设备", Cell(d, "sTypeName"));
        EXPECT_EQ("行政部", Cell(d, "sDepartName"));
        EXPECT_EQ("直接购入", Cell(d, "nAddType"));
        EXPECT_EQ("5年0月", Cell(d, "nLifeCycle"));
        EXPECT_EQ("1.583", Cell(d, "fMonthDepreRatio"));
        EXPECT_EQ("1583.00", Cell(d, "fMonthDepreValue"));
        EXPECT_EQ("2003-05-20", Cell(d, "dtInputDate"));
        d.SendMessage(WM_COMMAND, ID_CARD_SAVE, 0);  // view mode: nothing to save
        d.SendMessage(WM_COMMAND, ID_CARD_EDIT, 0);
        EXPECT_FALSE(d.m_bViewMode);
        Type(d, "fOrgValue", "90000");
        d.SendMessage(WM_COMMAND, ID_CARD_SAVE, 0);
        EXPECT_TRUE(d.m_bViewMode);
    });
    EXPECT_EQ((std::vector<std::string>{"当前卡片已经没有修改，不需保存！", "保存成功！"}), boxes);
    // The same sCardID means the row itself was rewritten, where SaveChange would add a version.
    // The voucher is still a single one, and its amount and the May total follow the new value.
    EXPECT_EQ(std::to_string(id), Cell("SELECT sCardID FROM AS_Cards"));
    EXPECT_EQ(9000000, Cents("SELECT dblValue FROM AS_Cards"));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM AS_CertificMain"));
    EXPECT_EQ(9000000, Cents("SELECT MAX(mMoney) FROM AS_CertificSub"));
    EXPECT_EQ(9000000, Cents("SELECT dblValue FROM AS_Total WHERE sDeptNum = '01' AND iPeriod = 5"));
}

// The tool bar follows the mode (修改 in view mode, 保存 once edited), and the
// close offers the edit mode's changes for saving: 否 leaves the card as it
// was, 是 saves it; the window ends either way.
TEST_P(CardView, TheToolBarFollowsTheModeAndTheCloseOffersToSave)
{
    CCardInput in = HandCard(true);
    in.sTypeNum = "01";
    in.sDeptNum = "01";
    CString error;
    ASSERT_TRUE(SaveNewCard(in, {2003, 5, 20}, error)) << error.GetString();
    const auto before = Cents("SELECT dblValue FROM AS_Cards");
    // If the card already stood at 90000.00, the pass answering 否 could not be told from the one
    // answering 是.
    ASSERT_NE(9000000, before);
    // 否 has to come first: it leaves the card at its old value for the second pass, while 是 would
    // change it for good.
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        mx::CMessageBoxResponder boxes([](const CString&) {});
        boxes.Push(answer);
        // Answers the box after a successful save; it stays unused after 否, hence the box count of
        // 1 or 2 below.
        boxes.Push(IDOK);
        mx::ui::test::SetDialogScript(IDD_ASSETS_CARDVIEW, [&](CWnd* w) {
            auto& d = *static_cast<CAssetsCardViewDlg*>(w);
            EXPECT_TRUE(d.IsBarButtonEnabled(ID_CARD_EDIT));
            EXPECT_FALSE(d.IsBarButtonEnabled(ID_CARD_SAVE));
            d.SendMessage(WM_COMMAND, ID_CARD_EDIT, 0);
            EXPECT_FALSE(d.IsBarButtonEnabled(ID_CARD_EDIT));
            EXPECT_TRUE(d.IsBarButtonEnabled(ID_CARD_SAVE));
            Type(d, "fOrgValue", "90000");
            // The script calls no EndDialog, so the window has to end through this command.
            d.SendMessage(WM_COMMAND, ID_CARD_EXIT, 0);
        });
        CAssetsCardViewDlg dlg(nullptr);
        dlg.m_strCardNum = "00001";
        EXPECT_EQ(IDOK, dlg.DoModal());
        mx::ui::test::ClearDialogScripts();
        ASSERT_EQ(answer == IDYES ? 2u : 1u, boxes.Boxes().size());
        EXPECT_STREQ("更改还未保存，是否保存？", boxes.Boxes()[0].text.GetString());
        EXPECT_STREQ("确认", boxes.Boxes()[0].caption.GetString());
        EXPECT_EQ(answer == IDYES ? 9000000 : before, Cents("SELECT dblValue FROM AS_Cards"));
    }
}

TEST_P(CardView, AChangedAndReducedCardShowsItsHistoryAndStaysAsItIs)
{
    CCardInput in = HandCard(false);
    in.dblValue = 10000;
    in.input.SetDate(2003, 5, 1);
    CString error, sheet;
    ASSERT_TRUE(SaveNewCard(in, {2003, 5, 1}, error)) << error.GetString();
    CChangeInput ch;
    ch.kind = 0;
    ch.sCardNum = "00001";
    ch.sSheetNum = "00001";
    // 2000.00 on 10000.00 gives the 12000.00 checked below, and the salvage rises by 5 % of it,
    // 100.00.
    ch.amount = 2000;
    ch.bvRatePct = 5;
    ch.bvChange = 100;
    ch.sReason = "扩建";
    ch.sOperator = "主管";
    ch.sCurrencyName = "人民币";
    ASSERT_TRUE(SaveChange(ch, COleDateTime(2003, 5, 1, 0, 0, 0), sheet, error)) << error.GetString();
    // The reduction is refused for a card without depreciation in the month, so May's slot is
    // filled by hand.
    ASSERT_TRUE(Exec("UPDATE AS_DeprTransactions SET dblDepr5 = 150, dblDeprT5 = 3000"));
    ASSERT_TRUE(SaveReduction({"00001", "出售", "2003-05-01"}, COleDateTime(2003, 5, 1, 0, 0, 0), error))
        << error.GetString();
    const std::string before = Cell("SELECT COUNT(*) FROM AS_Cards");
    const auto boxes = Open("00001", [&](CAssetsCardViewDlg& d) {
        ASSERT_EQ(3, d.m_tabs.GetItemCount());
        // A reduced card offers neither 修改 nor 保存.
        EXPECT_FALSE(d.IsBarButtonEnabled(ID_CARD_EDIT));
        EXPECT_FALSE(d.IsBarButtonEnabled(ID_CARD_SAVE));
        // Sent although the button is disabled: the command itself must refuse, with kCardChanged
        // as the only box.
        d.SendMessage(WM_COMMAND, ID_CARD_EDIT, 0);
        EXPECT_TRUE(d.m_bViewMode);
        d.m_tabs.SetCurSel(1);
        // Called by hand, as a tab control sends no change notice for a selection made in code.
        d.ShowTab(1);
        EXPECT_EQ("2000.00", Cell(d, "fAddSum"));
        EXPECT_EQ("10000.00", Cell(d, "fOrgValue"));
        EXPECT_EQ("12000.00", Cell(d, "fPostModifyValue"));
        EXPECT_EQ("100.00", Cell(d, "fModifyBV"));
        EXPECT_EQ("扩建", Cell(d, "sModifyReason"));
        mx::ui::test::RenderToPng(d.m_hWnd, (mx::ui::test::OutputFolder() + "/card-history.png").c_str());
        d.m_tabs.SetCurSel(2);
        d.ShowTab(2);
        EXPECT_EQ("出售", Cell(d, "sDropType"));
        // On the reduction's tab this cell holds the reduction date, whatever its name says.
        EXPECT_EQ("2003-05-01", Cell(d, "sPreModifyType"));
    });
    EXPECT_EQ((std::vector<std::string>{kCardChanged}), boxes);
    EXPECT_EQ(before, Cell("SELECT COUNT(*) FROM AS_Cards"));
}

DBTEST_ENGINES(CardView);

}  // namespace
