// The change sheet and reduction windows driven from the card panel: a value
// decrease refused above its limit and saved at it, an accumulated
// depreciation adjustment with its voucher, a department transfer refused
// once the month is depreciated, and a reduction with its three lines; the
// rows read back by plain SQL.
#include <string>
#include <vector>

#include "AssetCardsFixture.h"
#include "AssetsChangeDlg.h"
#include "AssetsPanels.h"
#include "AssetsPickers.h"

namespace {

using namespace assetstest;
using namespace assets;

// Each test goes through the card panel as a user would: FromThePanel opens the sheet window, Type
// and Cell work its form, and the boxes shown come back as the return value. The database is then
// read with the inherited Cell and Cents. The engine is the test parameter.
class SheetWindows : public AssetCards
{
protected:
    using AssetCards::Cell;
    // Seeds the one card the tests work on: value 10000, residual 500 and 3000 accumulated
    // depreciation in month 5. That leaves 7000 as the most the value can fall.
    void SetUpCards() override
    {
        CCardInput in = HandCard(false);
        in.dblValue = 10000;
        in.dblBV = 500;
        in.input.SetDate(2003, 5, 1);
        CString error;
        ASSERT_TRUE(SaveNewCard(in, {2003, 5, 1}, error)) << error.GetString();
        // dblDepr5 stays 0 so that month 5 counts as not yet depreciated; the tests that need the
        // other state set it to 150 themselves.
        ASSERT_TRUE(Exec("UPDATE AS_DeprTransactions SET dblDeprT5 = 3000, dblDepr5 = 0"));
    }
    // Puts the text in the cell and then calls the selection handler by hand, with the typed cell
    // first, as if the user had moved on to the reason cell. The tests read the dependent cells
    // right after it.
    static void Type(CAssetsSheetFrame& d, const char* cell, const char* text)
    {
        d.m_form.SetCellContent(cell, text);
        d.OnFormSelChanged(cell, "sModifyReason");
    }
    // Reads a form cell. It would hide the inherited Cell that takes SQL, which is why the using
    // declaration above brings that one back as an overload.
    static std::string Cell(CAssetsSheetFrame& d, const char* cell)
    {
        return d.m_form.GetCellContent(cell).GetString();
    }
    // Runs the card panel, which opens the window with command; the boxes
    // shown (answered OK).
    std::vector<std::string> FromThePanel(UINT command, UINT window,
                                          const std::function<void(CAssetsSheetFrame&)>& script)
    {
        // The answers are queued before anything opens, with more than a test needs, so an
        // unexpected box is answered and then shows up in the returned list.
        mx::CMessageBoxResponder boxes([](const CString&) {});
        for (int i = 0; i < 20; ++i)
            boxes.Push(IDOK);
        // Counts the runs of the script. The expectations inside it would be skipped silently if
        // the window never opened, so the count must be exactly 1 after the panel returns.
        int opened = 0;
        // Both scripts have to be registered before RunAssetsPanel. The panel's script clicks the
        // command and then ends the panel, which lets that call return.
        mx::ui::test::SetDialogScript(IDD_ASSETS_PANEL_CARDS, [&](CWnd* w) {
            ClickImage(*static_cast<CImgDlg*>(w), command);
            static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
        });
        // The cast requires that window is a dialog built on CAssetsSheetFrame, as the change and
        // the reduction sheets are. The exit command follows the script, so scripts need not close
        // the window.
        mx::ui::test::SetDialogScript(window, [&](CWnd* w) {
            ++opened;
            script(*static_cast<CAssetsSheetFrame*>(w));
            w->SendMessage(WM_COMMAND, ID_CHANGE_EXIT, 0);
        });
        RunAssetsPanel(EAssetsPanel::Cards, nullptr);
        EXPECT_EQ(1, opened);
        // The texts are copied out because the responder is local to this function.
        std::vector<std::string> shown;
        for (const auto& b : boxes.Boxes())
            shown.push_back(b.text.GetString());
        return shown;
    }
};

// The limit is the value less the accumulated depreciation, 10000 - 3000 = 7000. The test tries
// one cent above it and then the limit itself.
TEST_P(SheetWindows, AValueDecreaseStopsAtTheAccumulatedDepreciation)
{
    const auto boxes = FromThePanel(ID_ASSETS_CHANGE_FIRST + 1, IDD_ASSETS_CHANGE, [&](CAssetsSheetFrame& d) {
        EXPECT_EQ(1, static_cast<CAssetsChangeDlg&>(d).m_nKind);
        EXPECT_EQ("00001", Cell(d, "sModifySheetNum"));
        EXPECT_EQ("2003-05-01", Cell(d, "dtModifyDate"));
        Type(d, "sCardNum", "00001");
        EXPECT_EQ("A001", Cell(d, "sAssetNum"));
        EXPECT_EQ("10000.00", Cell(d, "fOrgValue"));
        // The residual rate is a percentage: 500 of 10000 is 5.00.
        EXPECT_EQ("5.00", Cell(d, "fModifyBVR"));
        EXPECT_EQ("人民币", Cell(d, "sCurrencyType"));
        // The refused amount must leave the value after the change at the old 10000.00.
        Type(d, "fMinusSum", "7000.01");
        EXPECT_EQ("10000.00", Cell(d, "fPostModifyValue"));
        // At the limit the value falls to 3000. The residual falls by the same rate, 5% of 7000 =
        // 350, which leaves 150, again 5% of 3000.
        Type(d, "fMinusSum", "7000");
        EXPECT_EQ("3000.00", Cell(d, "fPostModifyValue"));
        EXPECT_EQ("350.00", Cell(d, "fModifyBV"));
        EXPECT_EQ("150.00", Cell(d, "fPostModifyBV"));
        Type(d, "sModifyReason", "部分报废");
        mx::ui::test::RenderToPng(d.m_hWnd, (mx::ui::test::OutputFolder() + "/change-sheet.png").c_str());
        d.SendMessage(WM_COMMAND, ID_CHANGE_SAVE, 0);
        // The second save must write nothing and only report that the sheet is already saved.
        d.SendMessage(WM_COMMAND, ID_CHANGE_SAVE, 0);
    });
    EXPECT_EQ((std::vector<std::string>{"变动减少的值太大，不能超过7000.00！", "保存成功！", "当前变动单已经保存！"}),
              boxes);
    EXPECT_EQ("00001|00001|1|原值减少|10000.00|3000.00|部分报废|5",
              Cell("SELECT sNum || '|' || sCardNum || '|' || iVoucherType || '|' || sVoucherName || '|' || "
                   "sBeforeVoucher || '|' || sAfterVoucher || '|' || memReason || '|' || iTransPeriod FROM AS_Vouchers"));
    // Cents compares amounts as whole cents, so 3000.00 is 300000. The card version is found
    // through the number of the sheet that made it.
    EXPECT_EQ(300000, Cents("SELECT dblValue FROM AS_Cards WHERE sVoucherNum = '00001'"));
    EXPECT_EQ(700000, Cents("SELECT MAX(mMoney) FROM AS_CertificSub WHERE sDigest = '原值减少' AND bDirect = 0"));
}

// Two commands in turn on one card: the adjustment while month 5 is not depreciated, then a
// transfer after it is.
TEST_P(SheetWindows, AnAccumulatedDepreciationAdjustmentAndALockedTransfer)
{
    ASSERT_TRUE(Exec("UPDATE AS_DeprTransactions SET dblDeprT5 = 1200"));
    // The command offset is not the kind: the fifth change command opens kind 6.
    auto boxes = FromThePanel(ID_ASSETS_CHANGE_FIRST + 4, IDD_ASSETS_CHANGE, [&](CAssetsSheetFrame& d) {
        EXPECT_EQ(6, static_cast<CAssetsChangeDlg&>(d).m_nKind);
        Type(d, "sCardNum", "00001");
        EXPECT_EQ("1200.00", Cell(d, "fPreModifyTotalDepre"));
        Type(d, "fPostModifyTotalDepre", "1000");
        Type(d, "sModifyReason", "调整");
        d.SendMessage(WM_COMMAND, ID_CHANGE_SAVE, 0);
    });
    EXPECT_EQ((std::vector<std::string>{"保存成功！"}), boxes);
    // The voucher carries the difference, 1200 - 1000 = 200, while the card's accumulated amount
    // becomes the new 1000.
    EXPECT_EQ(20000, Cents("SELECT MAX(mMoney) FROM AS_CertificSub WHERE sDigest = '累计折旧调整'"));
    EXPECT_EQ(100000, Cents("SELECT dblDeprT5 FROM AS_DeprTransactions"));
    // Depreciated this month: the transfer refuses the asset by every way.
    ASSERT_TRUE(Exec("UPDATE AS_DeprTransactions SET dblDepr5 = 150"));
    // The asset is named once by card number and once by asset number, so two equal boxes are
    // expected, and no card may stay loaded in the window.
    boxes = FromThePanel(ID_ASSETS_CHANGE_FIRST + 2, IDD_ASSETS_CHANGE, [&](CAssetsSheetFrame& d) {
        Type(d, "sCardNum", "00001");
        Type(d, "sAssetNum", "A001");
        EXPECT_EQ(nullptr, d.m_pCard.get());
    });
    EXPECT_EQ((std::vector<std::string>{"折旧后不能进行部门变更！", "折旧后不能进行部门变更！"}), boxes);
}

// Here month 5 is already depreciated, and unlike the transfer the reduction still goes through.
TEST_P(SheetWindows, AReductionPostsItsThreeLines)
{
    ASSERT_TRUE(Exec("UPDATE AS_DeprTransactions SET dblDepr5 = 150"));
    const auto boxes = FromThePanel(ID_ASSETS_REDUCE, IDD_ASSETS_REDUCE, [&](CAssetsSheetFrame& d) {
        EXPECT_EQ("2003-05-01", Cell(d, "sPreModifyType"));
        Type(d, "sCardNum", "00001");
        Type(d, "sDropType", "直接购入");  // an increase method
        Type(d, "sDropType", "出售");
        mx::ui::test::RenderToPng(d.m_hWnd, (mx::ui::test::OutputFolder() + "/reduction.png").c_str());
        d.SendMessage(WM_COMMAND, ID_CHANGE_SAVE, 0);
        // A successful save clears the card cell, yet the next save is still answered as already
        // saved.
        EXPECT_EQ("", Cell(d, "sCardNum"));
        d.SendMessage(WM_COMMAND, ID_CHANGE_SAVE, 0);
    });
    EXPECT_EQ(
        (std::vector<std::string>{kReduceTypeUnknown, "资产减少成功！", "当前编号资产减少已经保存！"}), boxes);
    // Card versions are added and not overwritten, so the row with the highest sCardID is the one
    // this reduction wrote.
    EXPECT_EQ("11", Cell("SELECT iOptType FROM AS_Cards WHERE sCardID = (SELECT MAX(sCardID) FROM AS_Cards)"));
    std::string lines;
    // Lines are picked by nRow alone, which works because this test's book holds a single asset
    // voucher.
    for (int row = 1; row <= 3; ++row)
        lines += Cell("SELECT b.bDirect || '|' || c.sCode FROM AS_CertificSub b, Code c WHERE b.lCodeId = c.lId AND "
                      "b.nRow = " +
                      std::to_string(row)) +
                 "|" +
                 std::to_string(Cents("SELECT mMoney FROM AS_CertificSub WHERE nRow = " + std::to_string(row))) + ";";
    // The two lines with bDirect 1 balance the one with 0: 3000 accumulated depreciation and 7000
    // remaining value against the original 10000.
    EXPECT_EQ("1|1602|300000;1|1606|700000;0|1601|1000000;", lines);
}

// Every change command of the card panel opens its kind and saves a new
// version and its sheet; kinds 0, 1 and 6 their voucher.
TEST_P(SheetWindows, EveryChangeCommandSavesItsKind)
{
    struct Case
    {
        // From offset 4 on, offset and kind differ, so a new row needs both looked up.
        int command;  // after ID_ASSETS_CHANGE_FIRST
        int kind;
        // Typed in this order after the card number; the transfer fills two cells.
        std::vector<std::pair<const char*, const char*>> cells;
    } cases[] = {
        {0, 0, {{"fAddSum", "1000"}}},
        {1, 1, {{"fMinusSum", "500"}}},
        {2, 2, {{"sPostModifyDepart", "销售部"}, {"sPostModifyPos", "二楼"}}},
        {3, 3, {{"sPostModifyUseStatus", "未使用"}}},
        {4, 6, {{"fPostModifyTotalDepre", "2500"}}},
        {5, 4, {{"sPostModifyDepreMethod", "不提折旧"}}},
        {6, 7, {{"fPostModifyBVR", "10"}}},
        {7, 8, {{"sPostModifyType", "运输设备"}}},
    };
    // The seeded card is the first version and has no voucher, so the counts start at 1 and 0.
    int versions = 1, vouchers = 0;
    // The cases build on each other: each change starts from the version saved by the one before.
    // Changing the order or the amounts of one row can affect the later ones, and one failed save
    // shifts the counts of those after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto boxes = FromThePanel(ID_ASSETS_CHANGE_FIRST + c.command, IDD_ASSETS_CHANGE, [&](CAssetsSheetFrame& d) {
            EXPECT_EQ(c.kind, static_cast<CAssetsChangeDlg&>(d).m_nKind);
            Type(d, "sCardNum", "00001");
            for (const auto& [cell, text] : c.cells)
                Type(d, cell, text);
            Type(d, "sModifyReason", "调整");
            d.SendMessage(WM_COMMAND, ID_CHANGE_SAVE, 0);
        });
        EXPECT_EQ((std::vector<std::string>{"保存成功！"}), boxes);
        ++versions;
        // The sum of comparisons adds 1 or 0. The vouchers go to 1, 2, stay there for kinds 2 and
        // 3, reach 3 with kind 6 and stay at 3.
        vouchers += c.kind == 0 || c.kind == 1 || c.kind == 6;
        EXPECT_EQ(std::to_string(versions), Cell("SELECT COUNT(*) FROM AS_Cards"));
        EXPECT_EQ(std::to_string(c.kind), Cell("SELECT iOptType FROM AS_Cards WHERE sCardID = (SELECT MAX(sCardID) "
                                               "FROM AS_Cards)"));
        EXPECT_EQ(std::to_string(c.kind), Cell("SELECT iVoucherType FROM AS_Vouchers WHERE sNum = (SELECT MAX(sNum) "
                                               "FROM AS_Vouchers)"));
        EXPECT_EQ(std::to_string(vouchers), Cell("SELECT COUNT(*) FROM AS_CertificMain"));
    }
}

// The reduction's picker buttons clicked with the mouse, each after its
// cell: the press on the button moves the focus onto it, the release opens
// its picker.
TEST_P(SheetWindows, TheReductionsPickerButtonsOpenTheirPickersOnAClick)
{
    std::vector<UINT> opened;
    // The picker is captured by value because the script runs long after the loop variable is
    // gone; the list is captured by reference and outlives the panel run.
    for (UINT picker : {static_cast<UINT>(IDD_PICK_CARD), static_cast<UINT>(IDD_PICK_ORIGIN)})
        mx::ui::test::SetDialogScript(picker, [&opened, picker](CWnd* w) {
            opened.push_back(picker);
            // Cancelling the picker leaves without a choice, since only its opening is tested.
            static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
        });
    FromThePanel(ID_ASSETS_REDUCE, IDD_ASSETS_REDUCE, [&](CAssetsSheetFrame& d) {
        for (const char* cell : {"sCardNum", "pCardNumBrowser", "sDropType", "pDropTypeBrowser"})
            ClickFormCell(d.m_form, cell);
    });
    // The comparison is of the whole list, so a picker opened twice or in the wrong order fails as
    // well.
    EXPECT_EQ((std::vector<UINT>{IDD_PICK_CARD, IDD_PICK_ORIGIN}), opened);
}

// Gives the suite its engines; the TEST_P cases run once for each.
DBTEST_ENGINES(SheetWindows);

}  // namespace
