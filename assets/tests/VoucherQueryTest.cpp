// The voucher query opened as the month-end panel opens it: the ledger
// vouchers made from asset vouchers with their maker's name; a deletion that
// frees its asset vouchers in the same transaction, both or neither; an
// audited voucher and a closed month refused; the entry window opened in
// mode 2.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "AssetCardsFixture.h"
#include "AssetsVoucherQueryDlg.h"
#include "CertificMakeoddDlg.h"
#include "ControlHost.h"
#include "SheetView.h"

namespace {

using namespace assetstest;

class VoucherQuery : public AssetCards
{
protected:
    using AssetCards::Cell;
    void SetUpCards() override
    {
        std::string error;
        m_tie = m_set.AddVoucher("2003-05-01 记 1601 借 100 / 1001 贷 100", error);
        ASSERT_GT(m_tie, 0) << error;
        // Made from two asset vouchers by the clerk.
        ASSERT_TRUE(Exec("UPDATE UnregMain SET sFlag = 'AS', lUBill = 2"));
        ASSERT_TRUE(Exec("UPDATE UnregSub SET sDigest = '资产增加'"));
        for (int tie : {1, 2})
            ASSERT_TRUE(Exec("INSERT INTO AS_CertificMain (lTieId, lRegId, byPeroid, lUBill, nFlag, sFlag) VALUES (" +
                             std::to_string(tie) + ", " + std::to_string(tie) + ", 5, 0, " + std::to_string(m_tie) +
                             ", 'AS')"));
    }
    // Opens the window; script drives it; the boxes shown, answered in turn.
    std::vector<std::string> Open(const std::function<void(CAssetsVoucherQueryDlg&)>& script, std::vector<int> answers)
    {
        mx::CMessageBoxResponder boxes([](const CString&) {});
        for (int a : answers)
            boxes.Push(a);
        mx::ui::test::SetDialogScript(IDD_ASSETS_VOUCHERQUERY, [&](CWnd* w) {
            script(*static_cast<CAssetsVoucherQueryDlg*>(w));
            static_cast<CDialog*>(w)->EndDialog(IDOK);
        });
        CAssetsVoucherQueryDlg dlg(nullptr);
        EXPECT_EQ(IDOK, dlg.DoModal());
        std::vector<std::string> shown;
        for (const auto& b : boxes.Boxes())
            shown.push_back(b.text.GetString());
        return shown;
    }
    std::string Freed() { return Cell("SELECT COUNT(*) FROM AS_CertificMain WHERE nFlag = 0 AND sFlag = ''"); }
    LONG m_tie = 0;
};

TEST_P(VoucherQuery, ListsTheMadeVouchersAndDeletesOneWithItsAssetVouchers)
{
    auto boxes = Open(
        [&](CAssetsVoucherQueryDlg& d) {
            // The spreadsheet control of the platform's sheet, with its view.
            EXPECT_NE(nullptr, dynamic_cast<CSheetView*>(mx::ui::GetControlWindow(d.m_vcf.m_hWnd)));
            ASSERT_EQ(1, d.m_vcf.GetMaxRow());
            EXPECT_STREQ("2003-05-01", d.m_vcf.GetTextRC(1, 1).GetString());
            EXPECT_STREQ("记-0001", d.m_vcf.GetTextRC(1, 2).GetString());
            EXPECT_STREQ("资产增加", d.m_vcf.GetTextRC(1, 3).GetString());
            EXPECT_STREQ("张三", d.m_vcf.GetTextRC(1, 4).GetString());  // the maker, not the one looking
            mx::ui::test::RenderToPng(d.m_hWnd, (mx::ui::test::OutputFolder() + "/voucher-query.png").c_str());
            d.m_vcf.SetActiveCell(1, 1);
            d.SendMessage(WM_COMMAND, ID_VQ_DELETE, 0);  // Cancel
            EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM UnregMain"));
            // Audited meanwhile: refused, nothing freed.
            ASSERT_TRUE(Exec("UPDATE UnregMain SET lUCheck = 1"));
            d.SendMessage(WM_COMMAND, ID_VQ_DELETE, 0);
            EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM UnregMain"));
            EXPECT_EQ("0", Freed());
            ASSERT_TRUE(Exec("UPDATE UnregMain SET lUCheck = 0"));
            d.SendMessage(WM_COMMAND, ID_VQ_DELETE, 0);
            EXPECT_TRUE(d.m_vcf.GetRowHidden(1));
        },
        {IDCANCEL, IDOK, IDOK, IDOK});
    EXPECT_EQ((std::vector<std::string>{"确定要删除吗？删除后不可恢复。", "确定要删除吗？删除后不可恢复。",
                                        "该凭证已审核!", "确定要删除吗？删除后不可恢复。"}),
              boxes);
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregMain"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregSub"));
    EXPECT_EQ("2", Freed());
}

TEST_P(VoucherQuery, AClosedMonthIsRefusedAndModeTwoShowsTheAssetVouchers)
{
    ASSERT_TRUE(Exec("UPDATE AS_Conclude SET bMonth5 = 1"));
    int mode = -1;
    mx::ui::test::SetDialogScript(CCertificMakeoddDlg::IDD, [&](CWnd* w) {
        mode = static_cast<CCertificMakeoddDlg*>(w)->m_nEntryMode;
        static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
    });
    const auto boxes = Open(
        [&](CAssetsVoucherQueryDlg& d) {
            d.m_vcf.SetActiveCell(1, 1);
            d.SendMessage(WM_COMMAND, ID_VQ_DELETE, 0);
            d.SendMessage(WM_COMMAND, ID_VQ_VOUCHERS, 0);
        },
        {IDOK, IDOK, IDOK, IDOK, IDOK});
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ("5月份已经结账，不能删除该月凭证！", boxes[0]);
    EXPECT_EQ(2, mode);
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM UnregMain"));
    EXPECT_EQ("0", Freed());
}

// The clerk without the fixed assets' right to delete vouchers: refused,
// nothing deleted or freed.
// Off the heading bands (the left 37 pixels, the top 30) the list shows its
// selection, over them not.
TEST_P(VoucherQuery, TheSelectionFollowsThePointer)
{
    Open(
        [&](CAssetsVoucherQueryDlg& d) {
            auto* view = static_cast<CSheetView*>(mx::ui::GetControlWindow(d.m_vcf.m_hWnd));
            ASSERT_NE(nullptr, view);
            const struct
            {
                int x, y;
                bool shown;
            } moves[] = {{60, 60, true}, {20, 60, false}, {38, 31, true}, {37, 31, false}, {60, 30, false}};
            for (const auto& m : moves) {
                mx::ui::test::MouseMoveTo(view->m_hWnd, m.x, m.y);
                EXPECT_EQ(m.shown, !!d.m_vcf.GetAllowSelections()) << m.x << "," << m.y;
            }
        },
        {});
}

TEST_P(VoucherQuery, ADeletionNeedsItsRight)
{
    m_set.LogOut();
    basetest::CLogIn how;
    how.month = 5;
    how.userId = logintest::kClerk;
    std::string error;
    ASSERT_TRUE(m_set.LogIn(how, error)) << error;
    const auto boxes = Open(
        [&](CAssetsVoucherQueryDlg& d) {
            d.m_vcf.SetActiveCell(1, 1);
            d.SendMessage(WM_COMMAND, ID_VQ_DELETE, 0);
        },
        {IDOK, IDOK});
    EXPECT_EQ(std::vector<std::string>{"你没有[删除凭证]的权限.\n   请与财务主管联系."}, boxes);
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM UnregMain"));
    EXPECT_EQ("0", Freed());
}

// Many vouchers of several makers, their first rows not their first lines,
// one without lines, others of another module or month: each row shows the
// summary of its voucher's first row and its maker's name, as plain SQL reads
// them voucher by voucher.
TEST_P(VoucherQuery, EachRowShowsItsFirstRowsSummaryAndItsMaker)
{
    std::string error;
    for (int v = 0; v < 40; ++v)
        ASSERT_GT(m_set.AddVoucher("2003-05-" + std::string(v % 28 < 9 ? "0" : "") + std::to_string(v % 28 + 1) +
                                       " 记 1601 借 " + std::to_string(v + 1) + " / 1001 贷 " + std::to_string(v + 1),
                                   error),
                  0)
            << error;
    ASSERT_TRUE(Exec("UPDATE UnregMain SET sFlag = 'AS', lUBill = lTieId - 4 * (lTieId / 4)"));
    ASSERT_TRUE(Exec("UPDATE UnregMain SET sFlag = 'GZ' WHERE lTieId - 7 * (lTieId / 7) = 3"));
    ASSERT_TRUE(Exec("UPDATE UnregMain SET byPeroid = 6 WHERE lTieId - 11 * (lTieId / 11) = 5"));
    ASSERT_TRUE(Exec("UPDATE UnregSub SET sDigest = 'D' || CAST(lId AS VARCHAR(10))"));
    ASSERT_TRUE(Exec("UPDATE UnregSub SET nRow = nRow + 10 WHERE lTieId - 3 * (lTieId / 3) = 0"));
    ASSERT_TRUE(Exec("UPDATE UnregSub SET nRow = 13 - nRow WHERE nRow > 10"));
    ASSERT_TRUE(Exec("DELETE FROM UnregSub WHERE lTieId = (SELECT MAX(lTieId) FROM UnregMain)"));
    struct CWant
    {
        std::string digest, maker, tie;
    };
    std::vector<CWant> want;
    for (const std::string& tie : m_set.Column("SELECT lTieId FROM UnregMain WHERE byPeroid = 5 AND sFlag = 'AS' "
                                               "ORDER BY byPeroid, sSign, lRegId")) {
        const std::string digest = Cell("SELECT sDigest FROM UnregSub WHERE lTieId = " + tie + " ORDER BY nRow LIMIT 1");
        const std::string maker = m_set.Settings().Cell(
            "SELECT sUserName FROM Users WHERE lUserId = (" + Cell("SELECT lUBill FROM UnregMain WHERE lTieId = " + tie) +
            ")");
        want.push_back({digest == "?" ? "" : digest, maker == "?" ? "" : maker, tie});
    }
    ASSERT_GT(want.size(), 30u);
    std::vector<CWant> shown;
    Open(
        [&](CAssetsVoucherQueryDlg& d) {
            for (int r = 1; r <= d.m_vcf.GetMaxRow(); ++r)
                shown.push_back({d.m_vcf.GetTextRC(r, 3).GetString(), d.m_vcf.GetTextRC(r, 4).GetString(),
                                 std::to_string(std::lround(d.m_vcf.GetNumberRC(r, 5)))});
        },
        {});
    ASSERT_EQ(want.size(), shown.size());
    std::set<std::string> makers;
    for (size_t r = 0; r < want.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(want[r].tie, shown[r].tie);
        EXPECT_EQ(want[r].digest, shown[r].digest);
        EXPECT_EQ(want[r].maker, shown[r].maker);
        makers.insert(shown[r].maker);
    }
    EXPECT_GE(makers.size(), 3u) << "makers named and one not";
}

DBTEST_ENGINES(VoucherQuery);

}  // namespace
