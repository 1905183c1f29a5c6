// The card entry window driven from the card panel: an original card typed
// cell by cell against the hand table (the derived cells on screen, the rows
// in the tables read back by plain SQL), a second save refused, an addition
// with its voucher, and the close box asking before a modified card is lost.
#include <string>
#include <vector>

#include "AssetCardsFixture.h"
#include "AssetsCardDlg.h"
#include "AssetsApp.h"
#include "AssetsPanels.h"
#include "AssetsPickers.h"
#include "Help.h"
#include "ObjectReferenceDlg.h"

namespace {

using namespace assetstest;
using namespace assets;

class CardEntry : public AssetCards
{
protected:
    using AssetCards::Cell;
    // Types a cell and leaves it, as the form reports it.
    static void Type(CAssetsCardDlg& d, const char* cell, const char* text)
    {
        d.m_form.SetCellFocus(cell);
        d.OnFormSelChanged("", cell);
        d.m_form.SetCellContent(cell, text);
        d.OnFormValueChanged(cell, "", text);
        d.OnFormSelChanged(cell, "sProject");
    }
    static std::string Cell(CAssetsCardDlg& d, const char* cell) { return d.m_form.GetCellContent(cell).GetString(); }
    // Runs the card panel, which opens the window with command; script
    // drives the window; the boxes shown, answered by answers then OK.
    std::vector<std::string> FromThePanel(UINT command, const std::function<void(CAssetsCardDlg&)>& script,
                                          std::vector<int> answers = {})
    {
        mx::CMessageBoxResponder boxes([](const CString&) {});
        for (int a : answers)
            boxes.Push(a);
        for (int i = 0; i < 20; ++i)
            boxes.Push(IDOK);
        int opened = 0;
        mx::ui::test::SetDialogScript(IDD_ASSETS_PANEL_CARDS, [&](CWnd* w) {
            ClickImage(*static_cast<CImgDlg*>(w), command);
            static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
        });
        mx::ui::test::SetDialogScript(IDD_ASSETS_CARD, [&](CWnd* w) {
            ++opened;
            script(*static_cast<CAssetsCardDlg*>(w));
            if (::IsWindow(w->m_hWnd) && static_cast<CDialog*>(w)->ContinueModal())
                static_cast<CDialog*>(w)->EndDialog(IDOK);
        });
        RunAssetsPanel(EAssetsPanel::Cards, nullptr);
        EXPECT_EQ(1, opened);
        std::vector<std::string> shown;
        for (const auto& b : boxes.Boxes())
            shown.push_back(b.text.GetString());
        return shown;
    }
    static void FillHandCard(CAssetsCardDlg& d)
    {
        Type(d, "nTypeNum", "01");
        Type(d, "sAssetName", "车床");
        Type(d, "sStyle", "C6140");
        Type(d, "sDepartName", "行政部");
        Type(d, "nAddType", "直接购入");
        Type(d, "sStorePos", "一车间");
        Type(d, "nStatus", "在用");
        Type(d, "nDepreMethod", "平均年限法(一)");
        Type(d, "fOrgValue", "100000");
        Type(d, "fNetRemainRate", "5");
        Type(d, "nDepreType", "1602,累计折旧");
    }
};

TEST_P(CardEntry, AnOriginalCardFromTheCardPanelGivesTheHandTable)
{
    std::vector<std::string> onScreen;
    const std::vector<std::string> boxes = FromThePanel(ID_ASSETS_ORIGINAL_CARD, [&](CAssetsCardDlg& d) {
        EXPECT_EQ("00001", Cell(d, "sCardNum"));
        EXPECT_EQ("人民币", Cell(d, "sCurrentcyType"));
        EXPECT_EQ("2003-05-01", Cell(d, "dtInputDate"));
        FillHandCard(d);
        // The type brought its life and name; the department its number.
        EXPECT_EQ("机器设备", Cell(d, "sTypeName"));
        EXPECT_EQ("5年0月", Cell(d, "nLifeCycle"));
        EXPECT_EQ("0100001", Cell(d, "sAssetNum"));
        Type(d, "dtStartDate", "2002/3/15");
        for (const char* cell :
             {"nDepreMonths", "fMonthDepreRatio", "fMonthDepreValue", "fAccumulateDispre", "fNetValue", "fRemainValue"})
            onScreen.push_back(Cell(d, cell));
        mx::ui::test::RenderToPng(d.m_hWnd, (mx::ui::test::OutputFolder() + "/card-entry.png").c_str());
        d.SendMessage(WM_COMMAND, ID_CARD_SAVE, 0);
        EXPECT_EQ(1, d.m_bSaved);
        d.SendMessage(WM_COMMAND, ID_CARD_SAVE, 0);
        d.SendMessage(WM_COMMAND, ID_CARD_EXIT, 0);
    });
    EXPECT_EQ((std::vector<std::string>{"13", "1.583", "1583.00", "20579.00", "79421.00", "5000.00"}), onScreen);
    EXPECT_EQ((std::vector<std::string>{"保存成功！", "当前卡片已经保存！"}), boxes);
    // The rows, read back by plain SQL.
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM AS_Cards"));
    EXPECT_EQ("00001|0100001|9|01|01|101|1001|2|RMB|60|13|2002/03/15 00:00:00|2003/05/01 00:00:00|1602",
              Cell("SELECT sCardNum || '|' || sAssetNum || '|' || iOptType || '|' || sTypeNum || '|' || sDeptNum || "
                   "'|' || sOrgAddID || '|' || sStatusID || '|' || sDeprMethodID || '|' || sCurrency || '|' || lLife "
                   "|| '|' || lUsedMonths || '|' || dStartdate || '|' || dInputDate || '|' || sDeprSubjectNum FROM "
                   "AS_Cards"));
    EXPECT_EQ(10000000, Cents("SELECT dblValue FROM AS_Cards"));
    EXPECT_EQ(2057900, Cents("SELECT dblTransInDeprTCard FROM AS_Cards"));
    EXPECT_EQ(500000, Cents("SELECT dblBV FROM AS_Cards"));
    EXPECT_EQ(2057900, Cents("SELECT dblDeprT5 FROM AS_DeprTransactions"));
    EXPECT_EQ(2057900, Cents("SELECT dblDeprTotal FROM AS_Total WHERE iPeriod = 5"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM AS_CertificMain"));
}

// A book brought over from an earlier system: the accumulated depreciation
// typed on the card, another cell left after it, is what the card and its
// depreciation record keep.
TEST_P(CardEntry, ATypedAccumulatedDepreciationIsKept)
{
    std::string shown;
    FromThePanel(ID_ASSETS_ORIGINAL_CARD, [&](CAssetsCardDlg& d) {
        FillHandCard(d);
        Type(d, "dtStartDate", "2002/3/15");
        Type(d, "fAccumulateDispre", "20000");
        Type(d, "sProject", "搬迁");
        shown = Cell(d, "fAccumulateDispre") + "|" + Cell(d, "fNetValue");
        d.SendMessage(WM_COMMAND, ID_CARD_SAVE, 0);
        EXPECT_EQ(1, d.m_bSaved);
        EXPECT_EQ("20000", Cell(d, "fAccumulateDispre"));
        d.SendMessage(WM_COMMAND, ID_CARD_EXIT, 0);
    });
    EXPECT_EQ("20000|80000.00", shown);
    EXPECT_EQ(2000000, Cents("SELECT dblTransInDeprTCard FROM AS_Cards"));
    EXPECT_EQ(2000000, Cents("SELECT dblInputDeprTotal FROM AS_DeprTransactions"));
    EXPECT_EQ(2000000, Cents("SELECT dblDeprT5 FROM AS_DeprTransactions"));
    EXPECT_EQ(2000000, Cents("SELECT dblDeprTotal FROM AS_Total WHERE iPeriod = 5"));
}

// The typed accumulated depreciation through refused saves: 保存 pressed
// with 规格型号 and 存储位置 empty names both at once (the focus in the
// first), the cells typed then while they hold the focus, and the typed
// amount is what the saved card keeps.
TEST_P(CardEntry, RefusedSavesNameEveryMissingCellAndKeepTheTypedAccumulation)
{
    std::string afterRefusals;
    const std::vector<std::string> boxes = FromThePanel(ID_ASSETS_ORIGINAL_CARD, [&](CAssetsCardDlg& d) {
        FillHandCard(d);
        Type(d, "sStyle", "");
        Type(d, "sStorePos", "");
        Type(d, "dtStartDate", "2002/3/15");
        // Typed in the cell and saved from it, as a clerk does.
        const auto typeAndSave = [&](const char* cell, const char* text) {
            d.m_form.SetCellFocus(cell);
            d.OnFormSelChanged("", cell);
            d.m_form.SetCellContent(cell, text);
            d.OnFormValueChanged(cell, "", text);
            d.SendMessage(WM_COMMAND, ID_CARD_SAVE, 0);
        };
        typeAndSave("fAccumulateDispre", "20000");
        EXPECT_EQ(0, d.m_bSaved);
        EXPECT_EQ("sStyle", std::string(d.m_strCurCell.GetString())) << "the focus in the first missing cell";
        typeAndSave("sStyle", "C6140");
        EXPECT_EQ(0, d.m_bSaved);
        typeAndSave("sStorePos", "一车间");
        afterRefusals = Cell(d, "fAccumulateDispre");
        EXPECT_EQ(1, d.m_bSaved);
        d.SendMessage(WM_COMMAND, ID_CARD_EXIT, 0);
    });
    ASSERT_GE(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], "请输入以下内容后再保存：\n    规格型号\n    存储位置");
    EXPECT_EQ(boxes[1], "请输入存储位置！");
    EXPECT_EQ(boxes[2], "保存成功！");
    EXPECT_EQ("20000", afterRefusals);
    EXPECT_EQ(2000000, Cents("SELECT dblTransInDeprTCard FROM AS_Cards"));
    EXPECT_EQ(2000000, Cents("SELECT dblDeprT5 FROM AS_DeprTransactions"));
}

TEST_P(CardEntry, AnAdditionWritesItsVoucherAndTheCloseBoxAsks)
{
    const std::vector<std::string> boxes = FromThePanel(
        ID_ASSETS_ADD,
        [&](CAssetsCardDlg& d) {
            EXPECT_EQ(1, d.m_bAddition);
            FillHandCard(d);
            Type(d, "dtStartDate", "2002/3/15");  // refused: an addition starts in the login month
            Type(d, "dtStartDate", "2003/5/2");
            EXPECT_EQ("0", Cell(d, "nDepreMonths"));
            EXPECT_EQ("1.583", Cell(d, "fMonthDepreRatio"));
            // No depreciation taken yet: none to type, the net value is the whole value.
            EXPECT_EQ("0.00", Cell(d, "fAccumulateDispre"));
            EXPECT_EQ("100000.00", Cell(d, "fNetValue"));
            d.SendMessage(WM_COMMAND, ID_CARD_SAVE, 0);
            // A new card, then the close box over a modified one: No keeps it.
            d.SendMessage(WM_COMMAND, ID_CARD_NEW, 0);
            EXPECT_EQ("00002", Cell(d, "sCardNum"));
            Type(d, "sAssetName", "钻床");
            d.OnCancel();
            EXPECT_TRUE(d.ContinueModal());
            d.OnCancel();
            EXPECT_FALSE(d.ContinueModal());
        },
        {IDOK, IDOK, IDNO, IDYES});
    EXPECT_EQ((std::vector<std::string>{"新增卡片的开始使用日期必须在本月！", "保存成功！",
                                        "当前卡片还没有保存，退出后当前设置的信息将丢失，是否退出？",
                                        "当前卡片还没有保存，退出后当前设置的信息将丢失，是否退出？"}),
              boxes);
    EXPECT_EQ("10", Cell("SELECT iOptType FROM AS_Cards"));
    EXPECT_EQ("1|1601|10000000;0|1002|10000000", [&] {
        std::string all;
        for (int row = 1; row <= 2; ++row)
            all += (row > 1 ? ";" : "") +
                   Cell("SELECT b.bDirect || '|' || c.sCode FROM AS_CertificSub b, Code c WHERE b.lCodeId = c.lId AND "
                        "b.nRow = " +
                        std::to_string(row)) +
                   "|" + std::to_string(Cents("SELECT mMoney FROM AS_CertificSub WHERE nRow = " + std::to_string(row)));
        return all;
    }());
    EXPECT_EQ("资产增加", Cell("SELECT DISTINCT sDigest FROM AS_CertificSub"));
}

// A mouse click on a cell, then on the picker button beside it, as the form
// receives them: the press on the button takes the focus from the cell and
// the release clicks the button, which opens its picker.
TEST_P(CardEntry, APickerButtonOpensItsPickerOnAClick)
{
    const struct
    {
        const char* cell;
        const char* button;
        UINT picker;
    } rows[] = {
        {"nTypeNum", "C111100", IDD_PICK_TYPE},
        {"nStatus", "C1111131001", IDD_PICK_STATUS},
        {"nDepreType", "E11211110", CObjectReferenceDlg::IDD},
    };
    std::vector<std::string> opened;
    for (const auto& r : rows)
        mx::ui::test::SetDialogScript(r.picker, [&opened, &r](CWnd* w) {
            opened.push_back(r.cell);
            static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
        });
    FromThePanel(ID_ASSETS_ORIGINAL_CARD, [&](CAssetsCardDlg& d) {
        CTableCtrl* form = FormControl(d.m_form);
        ASSERT_NE(nullptr, form);
        for (const auto& r : rows) {
            EXPECT_TRUE(form->GetCellHide(r.button)) << r.button;
            ClickFormCell(d.m_form, r.cell);
            EXPECT_FALSE(form->GetCellHide(r.button)) << r.button;
            ClickFormCell(d.m_form, r.button);
        }
        // Once the focus has gone on to another cell the buttons hide again.
        ClickFormCell(d.m_form, "sAssetName");
        for (const auto& r : rows)
            EXPECT_TRUE(form->GetCellHide(r.button)) << r.button;
    });
    EXPECT_EQ((std::vector<std::string>{"nTypeNum", "nStatus", "nDepreType"}), opened);
}

// The help command of the card, change, reduction, card and voucher query
// windows shows the fixed assets' page.
TEST(AssetsCardWindowsHelp, ShowsTheFixedAssetsPage)
{
    for (UINT id : {134u, 165u, 173u, 191u, 195u})
        EXPECT_EQ("assets.html", mx::ui::HelpPageOf(kAssetsHelpBase + 0x20000 + id)) << id;
}

DBTEST_ENGINES(CardEntry);

}  // namespace
