// Voucher making from asset vouchers: the groups the chosen rows make as a
// table (merging, "全选" after merging, a reduction's two debit rows, the
// change sheets' own vouchers), and the making through the voucher module's
// entry window on both engines: a non-leaf account and an empty account
// stop, the made voucher balances, marks its asset vouchers and posts into
// the month's movements, the same group made again makes nothing, a window
// left without a voucher marks nothing. The dialog from the month-end panel: merging, leaving the
// selection, the lines' accounts, the making, the selection refilled; its
// pictures and the generated voucher's.
#include <string>
#include <vector>

#include "AssetCardsFixture.h"
#include "AssetsCertific.h"
#include "AssetsDeprRun.h"
#include "AssetsMakeVoucher.h"
#include "AssetsMakeVoucherDlg.h"
#include "AssetsMonthEndPanel.h"
#include "AssetsMonthClose.h"
#include "CertificMakeoddDlg.h"
#include "ObjectReferenceDlg.h"
#include "SheetPaint.h"
#include "SheetView.h"

#include <algorithm>

namespace {

using namespace assetstest;
using namespace assets;

TEST(MakeVoucherGroups, TheGroupsOfTheChosenRows)
{
    const auto rows = [] {
        std::vector<CMakeRow> r;
        const struct
        {
            LONG tie;
            const char* digest;
        } made[] = {{1, "折旧计提"}, {2, "折旧计提"}, {3, "资产减少"}, {3, "资产减少"}, {4, "原值增加"}, {5, "原值增加"}, {6, "资产增加"}};
        for (const auto& m : made) {
            CMakeRow row;
            row.tieId = m.tie;
            row.digest = m.digest;
            r.push_back(row);
        }
        return r;
    };
    const auto text = [](const std::vector<CMakeGroup>& groups) {
        std::string s;
        for (const CMakeGroup& g : groups) {
            s += std::string(g.key.GetString()) + ":";
            for (LONG t : g.ties)
                s += std::to_string(t) + ",";
            s += " ";
        }
        return s;
    };
    struct Case
    {
        const char* name;
        void (*choose)(std::vector<CMakeRow>&);
        const char* groups;
    };
    const Case cases[] = {
        {"merged", [](std::vector<CMakeRow>& r) { MergeByKind(r, true); }, "zjjt:1,2, zcjs:3, :4, :5, zczj:6, "},
        {"all, after merging", [](std::vector<CMakeRow>& r) { MergeByKind(r, true), ChooseAll(r); },
         ":1, :2, :3, :4, :5, :6, "},
        {"none", [](std::vector<CMakeRow>& r) { ChooseAll(r), ChooseNone(r); }, ""},
        {"merge off", [](std::vector<CMakeRow>& r) { MergeByKind(r, true), MergeByKind(r, false); }, ""},
        // Only the reduction's second row: its voucher once.
        {"one row of two", [](std::vector<CMakeRow>& r) { r[3].chosen = true; }, ":3, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CMakeRow> r = rows();
        c.choose(r);
        EXPECT_EQ(c.groups, text(BuildGroups(r)));
    }
    EXPECT_EQ("", std::string(MergeKey("累计折旧调整").GetString()));
}

TEST(MakeVoucherGroups, WhatATypedMergeKeyKeeps)
{
    const struct
    {
        const char* typed;
        const char* kept;
    } cases[] = {{"1..2", "1.2"}, {"a1b2", "12"}, {"123456789012345678", "12345678901234"}, {"-3.5x", "-3.5"}, {"12.3.4", "12.34"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(c.kept, FilterMergeKey(c.typed).GetString()) << c.typed;
}

class MakeVoucher : public AssetCards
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
    // The group of the month's depreciation, merged.
    CMakeGroup DeprGroup()
    {
        std::vector<CMakeRow> rows;
        EXPECT_TRUE(LoadMakeRows(5, rows));
        MergeByKind(rows, true);
        for (const CMakeGroup& g : BuildGroups(rows))
            if (g.key == "zjjt")
                return g;
        ADD_FAILURE() << "no depreciation group";
        return {};
    }
    // Makes the group, the entry window saving (save) or leaving at once.
    int Make(const CMakeGroup& g, std::vector<CMakeLine> lines, bool save, int& badRow, CString& error)
    {
        mx::CMessageBoxResponder boxes([](const CString&) {});
        for (int i = 0; i < 5; ++i)
            boxes.Push(IDNO);
        mx::ui::test::SetDialogScript(CCertificMakeoddDlg::IDD, [&](CWnd* w) {
            mx::ui::PumpMessages();
            if (save)
                w->SendMessage(WM_COMMAND, 50041);
            w->SendMessage(WM_COMMAND, 50010);
        });
        const int made = MakeGroupVoucher(nullptr, g, 5, lines, badRow, error);
        mx::ui::test::ClearDialogScripts();
        return made;
    }
    // A real click on a sheet's cell.
    static void ClickCell(CVCF1& sheet, LONG row, LONG col)
    {
        auto* view = static_cast<CSheetView*>(mx::ui::GetControlWindow(sheet.m_hWnd));
        ASSERT_NE(nullptr, view);
        const CPoint at = CSheetPainter(view->Control()).CellRect(view->ScreenArea(), row, col).CenterPoint();
        mx::ui::test::MouseClick(view->m_hWnd, at.x, at.y);
        mx::ui::PumpMessages();
    }
    // A real click on a tab of the dialog; whether that tab is current then.
    static bool ClickTab(CAssetsMakeVoucherDlg& d, int to)
    {
        RECT r{};
        d.m_tabs.GetItemRect(to, &r);
        mx::ui::test::MouseClick(d.m_tabs.m_hWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        mx::ui::PumpMessages();
        return d.m_tabs.GetCurSel() == to;
    }
};

TEST_P(MakeVoucher, TheMonthsDepreciationBecomesOneBalancedVoucherOnce)
{
    ASSERT_TRUE(m_set.AddAccount("5101", "制造费用", "成本", true));
    MakeCard("M1", false);
    MakeCard("M2", false);
    MakeCard("M3", true);
    CDeprRunResult run;
    CString error;
    ASSERT_TRUE(RunDepreciation({2003, 5, 20, 1}, run, error)) << error.GetString();
    ASSERT_EQ(2, run.depreciated);
    std::vector<CMakeRow> rows;
    ASSERT_TRUE(LoadMakeRows(5, rows));
    ASSERT_EQ(3u, rows.size());  // two depreciations and the addition
    const CMakeGroup g = DeprGroup();
    ASSERT_EQ(2u, g.ties.size());
    std::vector<CMakeLine> lines;
    ASSERT_TRUE(LoadGroupLines(g, 5, lines));
    ASSERT_EQ(4u, lines.size());
    const std::string nonLeaf = Cell("SELECT MIN(sCode) FROM Code WHERE bEnd = 0");
    ASSERT_FALSE(nonLeaf.empty());
    int bad = -1;

    // The debit lines lack the department's account: a non-leaf code on
    // the second debit line stops there, the first saved; an empty one
    // stops the making.
    std::vector<int> debits;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].debit)
            debits.push_back(static_cast<int>(i));
    ASSERT_EQ(2u, debits.size());
    lines[debits[0]].code = "5101";
    lines[debits[1]].code = nonLeaf.c_str();
    EXPECT_EQ(-1, Make(g, lines, true, bad, error));
    EXPECT_STREQ(kNotLeafAccount, error.GetString());
    EXPECT_EQ(debits[1], bad);
    EXPECT_EQ(Cell("SELECT lId FROM Code WHERE sCode = '5101'"),
              Cell("SELECT lCodeId FROM AS_CertificSub WHERE lId = " + std::to_string(lines[debits[0]].lineId)));
    EXPECT_EQ("NULL", Cell("SELECT lCodeId FROM AS_CertificSub WHERE lId = " + std::to_string(lines[debits[1]].lineId)));
    lines[debits[1]].code = "";
    EXPECT_EQ(-1, Make(g, lines, true, bad, error));
    EXPECT_STREQ(kEmptyAccount, error.GetString());
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregMain"));

    // Left without saving: nothing made, nothing marked.
    lines[debits[1]].code = "5101";
    EXPECT_EQ(0, Make(g, lines, false, bad, error)) << error.GetString();
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregMain"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM AS_CertificMain WHERE sFlag = 'AS'"));

    // Saved: one voucher of the month's depreciation, balanced, its asset
    // vouchers marked with it and gone from the selection.
    EXPECT_EQ(1, Make(g, lines, true, bad, error)) << error.GetString();
    ASSERT_EQ("1", Cell("SELECT COUNT(*) FROM UnregMain"));
    const std::string tie = Cell("SELECT lTieId FROM UnregMain");
    EXPECT_EQ("AS", Cell("SELECT sFlag FROM UnregMain"));
    const long long total = std::llround(run.total * 100);
    EXPECT_EQ(total, Cents("SELECT SUM(mMoney) FROM UnregSub WHERE bDirect = 1 AND lTieId = " + tie));
    EXPECT_EQ(total, Cents("SELECT SUM(mMoney) FROM UnregSub WHERE bDirect = 0 AND lTieId = " + tie));
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM AS_CertificMain WHERE sFlag = 'AS' AND nFlag = " + tie));
    ASSERT_TRUE(LoadMakeRows(5, rows));
    ASSERT_EQ(1u, rows.size());
    EXPECT_STREQ("资产增加", rows[0].digest.GetString());

    // Audited and posted by the posting run: the month's movements of the
    // accounts are the run's total.
    ASSERT_TRUE(Exec("UPDATE UnregMain SET lUCheck = 1 WHERE lTieId = " + tie));
    std::string why;
    ASSERT_TRUE(m_set.PostVoucher(std::atol(tie.c_str()), 5, why)) << why;
    const auto movement = [&](const char* code, const char* column) {
        return Cents(std::string("SELECT SUM(") + column + ") FROM AccSum WHERE byPeroid = 5 AND lCodeId = (SELECT lId "
                                                           "FROM Code WHERE sCode = '" +
                     code + "')");
    };
    EXPECT_EQ(total, movement("5101", "mDebet"));
    EXPECT_EQ(total, movement("1602", "mCredit"));

    // The same group again makes nothing.
    EXPECT_EQ(-1, Make(g, lines, true, bad, error));
    EXPECT_STREQ(kVoucherMade, error.GetString());
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregMain"));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM RegMain WHERE lTieId = " + tie));
}

TEST_P(MakeVoucher, TheDialogFromTheMonthEndPanel)
{
    ASSERT_TRUE(m_set.AddAccount("5101", "制造费用", "成本", true));
    MakeCard("P1", false);
    MakeCard("P2", false);
    MakeCard("P3", true);
    CDeprRunResult run;
    CString error;
    ASSERT_TRUE(RunDepreciation({2003, 5, 20, 1}, run, error)) << error.GetString();
    const std::string out = mx::ui::test::OutputFolder() + "/makevoucher" + (Pg() ? "-pg" : "");
    mx::CMessageBoxResponder boxes([](const CString&) {});
    for (int i = 0; i < 5; ++i)
        boxes.Push(IDOK);
    int opened = 0, entries = 0;
    mx::ui::test::SetDialogScript(IDD_ASSETS_PANEL_MONTHEND, [&](CWnd* w) {
        ClickImage(*static_cast<CImgDlg*>(w), ID_ASSETS_MAKE_VOUCHERS);
        static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
    });
    mx::ui::test::SetDialogScript(CCertificMakeoddDlg::IDD, [&](CWnd* w) {
        ++entries;
        mx::ui::PumpMessages();
        w->SendMessage(WM_COMMAND, 50041);
        mx::ui::test::RenderToPng(w->m_hWnd, (out + "-voucher.png").c_str());
        w->SendMessage(WM_COMMAND, 50010);
    });
    mx::ui::test::SetDialogScript(IDD_ASSETS_MAKEVOUCHER, [&](CWnd* w) {
        ++opened;
        auto& d = *static_cast<CAssetsMakeVoucherDlg*>(w);
        const auto tab = [&](int to) { return ClickTab(d, to); };
        ASSERT_EQ(3, d.m_choose.GetMaxRow());
        // Nothing chosen: the selection stays.
        EXPECT_FALSE(tab(1));
        EXPECT_EQ(0, d.m_tabs.GetCurSel());
        // A click on "制单" toggles the mark, elsewhere nothing; only the
        // merge key is typed into, and what is typed is filtered.
        ClickCell(d.m_choose, 1, 5);
        EXPECT_EQ("√", std::string(d.m_choose.GetTextRC(1, 5).GetString()));
        ClickCell(d.m_choose, 1, 5);
        ClickCell(d.m_choose, 1, 3);
        EXPECT_EQ("", std::string(d.m_choose.GetTextRC(1, 5).GetString()));
        EXPECT_EQ("资产增加", std::string(d.m_choose.GetTextRC(1, 3).GetString()));
        for (LONG col : {3, 5, 6}) {
            SHORT cancel = 0;
            d.m_choose.SetActiveCell(1, col);
            d.OnChooseStartEdit(nullptr, &cancel);
            EXPECT_EQ(col == 6 ? 0 : 1, cancel) << col;
        }
        BSTR typed = SysAllocString("1..2ab");
        SHORT cancel = 0;
        d.OnChooseEndEdit(&typed, &cancel);
        EXPECT_STREQ("1.2", typed);
        SysFreeString(typed);
        w->SendMessage(WM_COMMAND, IDC_MV_MERGE);
        int merged = 0;
        for (LONG r = 1; r <= 3; ++r) {
            EXPECT_EQ("√", std::string(d.m_choose.GetTextRC(r, 5).GetString()));
            merged += d.m_choose.GetTextRC(r, 6) == "zjjt";
        }
        EXPECT_EQ(2, merged);
        mx::ui::test::RenderToPng(w->m_hWnd, (out + "-choose.png").c_str());
        // Off the heading bands (the left 37 pixels, the top 30) each page's
        // sheet shows its selection, over them not.
        const auto pointer = [&](CVCF1& sheet) {
            auto* view = static_cast<CSheetView*>(mx::ui::GetControlWindow(sheet.m_hWnd));
            ASSERT_NE(nullptr, view);
            const struct
            {
                int x, y;
                bool shown;
            } moves[] = {{60, 60, true}, {37, 60, false}, {38, 60, true}, {60, 30, false}, {60, 31, true}};
            for (const auto& m : moves) {
                mx::ui::test::MouseMoveTo(view->m_hWnd, m.x, m.y);
                EXPECT_EQ(m.shown, !!sheet.GetAllowSelections()) << m.x << "," << m.y;
            }
        };
        pointer(d.m_choose);
        ASSERT_TRUE(tab(1));
        pointer(d.m_lines);
        ASSERT_EQ(2u, d.m_groups.size());
        // The addition's group first (its voucher came first; its credit
        // line's account, the increase method's, is no leaf: moving on
        // says so), then the depreciation's: four lines, the debit lines
        // given the department's account.
        ASSERT_EQ("zczj", std::string(d.m_groups[0].key.GetString()));
        EXPECT_EQ(2, d.m_lines.GetMaxRow());
        w->SendMessage(WM_COMMAND, ID_MV_LAST);
        ASSERT_EQ(1u, d.m_nGroup);
        ASSERT_EQ("zjjt", std::string(d.m_groups[1].key.GetString()));
        ASSERT_EQ(4, d.m_lines.GetMaxRow());
        for (LONG r = 1; r <= 4; ++r)
            if (d.m_lines.GetTextRC(r, 4) == "借")
                d.m_lines.SetTextRC(r, 6, "5101");
        mx::ui::test::RenderToPng(w->m_hWnd, (out + "-lines.png").c_str());
        w->SendMessage(WM_COMMAND, ID_MV_MAKE);
        EXPECT_EQ(1, entries);
        // The made group left; the addition's group shows.
        ASSERT_EQ(1u, d.m_groups.size());
        EXPECT_EQ("zczj", std::string(d.m_groups[0].key.GetString()));
        EXPECT_EQ(2, d.m_lines.GetMaxRow());
        // Back to the selection: only the addition is left to make.
        ASSERT_TRUE(tab(0));
        EXPECT_EQ(1, d.m_choose.GetMaxRow());
        EXPECT_EQ("资产增加", std::string(d.m_choose.GetTextRC(1, 3).GetString()));
        w->SendMessage(WM_COMMAND, ID_MV_EXIT);
    });
    RunAssetsMonthEndPanel(nullptr);
    EXPECT_EQ(1, opened);
    std::vector<std::string> shown;
    for (const auto& b : boxes.Boxes())
        shown.push_back(b.text.GetString());
    EXPECT_EQ(std::vector<std::string>{kNotLeafAccount}, shown);  // moving on
    ASSERT_EQ("1", Cell("SELECT COUNT(*) FROM UnregMain"));
    const std::string tie = Cell("SELECT lTieId FROM UnregMain");
    EXPECT_EQ(std::llround(run.total * 100), Cents("SELECT SUM(mMoney) FROM UnregSub WHERE bDirect = 1 AND lTieId = " + tie));
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM AS_CertificMain WHERE nFlag = " + tie + " AND sFlag = 'AS'"));
}

// The month as its clerk meets it: the rows chosen by "全选", the settings
// tab reached by a click, the missing and non-leaf accounts picked by clicks
// on their cells, every group made; then the close, which needed the
// vouchers, and its undo; audited and posted, the ledger's 1601 and 1602
// carry what the asset tables say.
// The accounts a clerk gives a month's vouchers are kept where each line's
// writer reads them (the parameters' defaults, the card's increase method,
// its department's depreciation account) when that place has none, so the
// next month's vouchers come with them; what the options give stays.
TEST_P(MakeVoucher, TheAccountsChosenComeWithTheNextMonthsVouchers)
{
    ASSERT_TRUE(m_set.AddAccount("5101", "制造费用", "成本", true));
    const std::string bank = Cell("SELECT MIN(sCode) FROM Code WHERE bEnd = 1 AND sCode LIKE '1002%'");
    ASSERT_FALSE(bank.empty());
    ASSERT_TRUE(Exec("UPDATE AS_AccInfo SET sDefaultAssetSubjectNum = '', sDefaultAssetSubjectName = '', "
                     "sDefaultDeprTotalSubjectNum = '1602'"));
    ASSERT_TRUE(Exec("UPDATE AS_Origins SET sSubjectNum = '' WHERE sID = '101'"));
    ASSERT_EQ("0", Cell("SELECT COUNT(*) FROM AS_Departments"));
    MakeCard("M1", false);
    MakeCard("M2", true);
    CDeprRunResult run;
    CString error;
    ASSERT_TRUE(RunDepreciation({2003, 5, 20, 1}, run, error)) << error.GetString();

    // The month's lines of every voucher, the accounts the clerk gives them
    // where they have none, and one he changes.
    const auto monthLines = [&](int m) {
        std::vector<CMakeRow> rows;
        EXPECT_TRUE(LoadMakeRows(m, rows));
        ChooseAll(rows);
        std::vector<CMakeLine> all;
        for (const CMakeGroup& g : BuildGroups(rows)) {
            std::vector<CMakeLine> lines;
            EXPECT_TRUE(LoadGroupLines(g, m, lines));
            all.insert(all.end(), lines.begin(), lines.end());
        }
        return all;
    };
    const auto text = [](const std::vector<CMakeLine>& lines) {
        std::vector<std::string> t;
        for (const CMakeLine& l : lines)
            t.push_back(std::string(l.digest.GetString()) + (l.debit ? ":借:" : ":贷:") + l.code.GetString());
        std::sort(t.begin(), t.end());
        return t;
    };
    std::vector<CMakeLine> may = monthLines(5);
    // The original card's depreciation and the addition's voucher (an asset
    // added in May depreciates from June).
    std::vector<std::string> asFound = {"折旧计提:借:", "折旧计提:贷:1602", "资产增加:借:", "资产增加:贷:"};
    std::sort(asFound.begin(), asFound.end());
    EXPECT_EQ(asFound, text(may));
    bool changed = false;
    for (CMakeLine& l : may) {
        const bool addition = l.digest == "资产增加";
        if (l.code.IsEmpty())
            l.code = addition ? (l.debit ? "1601" : bank.c_str()) : "5101";
        else if (!changed)
            l.code = "1606", changed = true;  // this voucher's own account
    }
    int badRow = 0;
    ASSERT_TRUE(SaveLineAccounts(may, badRow, error)) << error.GetString();
    EXPECT_EQ("1601:固定资产:1602", Cell("SELECT sDefaultAssetSubjectNum || ':' || sDefaultAssetSubjectName || ':' || "
                                         "sDefaultDeprTotalSubjectNum FROM AS_AccInfo"));
    EXPECT_EQ(bank, Cell("SELECT sSubjectNum FROM AS_Origins WHERE sID = '101'"));
    EXPECT_EQ("01:5101:制造费用", Cell("SELECT sNum || ':' || sSubjectNum || ':' || sSubjectName FROM AS_Departments"));

    // June: another addition and the month's depreciation come with them.
    CCardInput in = HandCard(true);
    in.sCardNum = "J1";
    in.sAssetNum = "AJ1";
    in.start.SetDate(2003, 6, 10);
    in.input.SetDate(2003, 6, 12);
    ASSERT_TRUE(SaveNewCard(in, {2003, 6, 12}, error)) << error.GetString();
    ASSERT_TRUE(RunDepreciation({2003, 6, 20, 1}, run, error)) << error.GetString();
    std::vector<std::string> june = {"折旧计提:借:5101", "折旧计提:借:5101", "折旧计提:贷:1602", "折旧计提:贷:1602",
                                     "资产增加:借:1601", "资产增加:贷:" + bank};
    std::sort(june.begin(), june.end());
    EXPECT_EQ(june, text(monthLines(6)));
}

TEST_P(MakeVoucher, TheMonthsVouchersReachTheLedgerAndTheMonthClosesAndOpens)
{
    ASSERT_TRUE(m_set.AddAccount("5101", "制造费用", "成本", true));
    const std::string bank = Cell("SELECT MIN(sCode) FROM Code WHERE bEnd = 1 AND sCode LIKE '1002%'");
    ASSERT_FALSE(bank.empty());
    MakeCard("L1", false);
    MakeCard("L2", false);
    MakeCard("L3", true);
    CDeprRunResult run;
    CString error;
    ASSERT_TRUE(RunDepreciation({2003, 5, 20, 1}, run, error)) << error.GetString();
    ASSERT_TRUE(Exec("UPDATE AS_AccInfo SET bWriteZWBeforeEnd = 1"));
    // The pending lines as a clerk finds them: no account on the addition's
    // debit nor on the depreciation's credit.
    ASSERT_TRUE(Exec("UPDATE AS_CertificSub SET lCodeId = NULL WHERE lCodeId IN (SELECT lId FROM Code WHERE sCode "
                     "IN ('1601', '1602'))"));
    const CDeprMonth may{2003, 5, 28, 1};
    EXPECT_STREQ("制单尚未完成，不能进行结账！", CloseRefusal(may).GetString());

    mx::CMessageBoxResponder boxes([](const CString&) {});
    for (int i = 0; i < 5; ++i)
        boxes.Push(IDOK);
    int picks = 0, detailOnly = 0, entries = 0;
    std::string pickCode;
    mx::ui::test::SetDialogScript(CObjectReferenceDlg::IDD, [&](CWnd* p) {
        auto* pick = dynamic_cast<CObjectReferenceDlg*>(p);
        ASSERT_NE(nullptr, pick);
        ++picks;
        detailOnly += pick->m_bDetailOnly;
        pick->m_strCode = pickCode.c_str();
        pick->m_strCodeName = "科目";
        pick->EndDialog(IDOK);
    });
    mx::ui::test::SetDialogScript(CCertificMakeoddDlg::IDD, [&](CWnd* w) {
        ++entries;
        mx::ui::PumpMessages();
        w->SendMessage(WM_COMMAND, 50041);
        w->SendMessage(WM_COMMAND, 50010);
    });
    mx::ui::test::SetDialogScript(IDD_ASSETS_MAKEVOUCHER, [&](CWnd* w) {
        auto& d = *static_cast<CAssetsMakeVoucherDlg*>(w);
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDC_MV_ALL));
        for (LONG r = 1; r <= 3; ++r)
            EXPECT_EQ("√", std::string(d.m_choose.GetTextRC(r, 5).GetString())) << r;
        ASSERT_TRUE(ClickTab(d, 1));
        ASSERT_EQ(3u, d.m_groups.size()) << "each chosen row its own voucher";
        while (!d.m_groups.empty()) {
            const size_t before = d.m_groups.size();
            for (LONG r = 1; r <= d.m_lines.GetMaxRow(); ++r) {
                const CString code = d.m_lines.GetTextRC(r, 6);
                const std::string leaf = code.IsEmpty() ? "0" : Cell("SELECT bEnd FROM Code WHERE sCode = '" + std::string(code.GetString()) + "'");
                if (leaf == "1")
                    continue;
                const bool debit = d.m_lines.GetTextRC(r, 4) == "借";
                const bool addition = d.m_lines.GetTextRC(r, 3) == "资产增加";
                pickCode = addition ? (debit ? "1601" : bank) : (debit ? "5101" : "1602");
                ClickCell(d.m_lines, r, 6);
                EXPECT_EQ(pickCode, std::string(d.m_lines.GetTextRC(r, 6).GetString()));
            }
            mx::ui::test::RenderToPng(w->m_hWnd, (mx::ui::test::OutputFolder() + "/makevoucher-picked.png").c_str());
            w->SendMessage(WM_COMMAND, ID_MV_MAKE);
            ASSERT_EQ(before - 1, d.m_groups.size()) << "made";
        }
        ASSERT_TRUE(ClickTab(d, 0));
        EXPECT_EQ(1, d.m_choose.GetMaxRow());
        EXPECT_TRUE(d.m_choose.GetRowHidden(1)) << "nothing left to make";
        w->SendMessage(WM_COMMAND, ID_MV_EXIT);
    });
    CAssetsMakeVoucherDlg dlg;
    dlg.DoModal();
    mx::ui::test::ClearDialogScripts();
    EXPECT_EQ(3, entries);
    EXPECT_GE(picks, 4);
    EXPECT_EQ(picks, detailOnly) << "detail accounts only";
    EXPECT_EQ("3", Cell("SELECT COUNT(*) FROM UnregMain WHERE sFlag = 'AS'"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM AS_CertificMain WHERE byPeroid = 5 AND (sFlag IS NULL OR sFlag <> 'AS')"));

    // The close, its undo, and the close again.
    EXPECT_STREQ("", CloseRefusal(may).GetString());
    ASSERT_TRUE(CloseMonth(may, error)) << error.GetString();
    EXPECT_EQ("1", Cell("SELECT bMonth5 FROM AS_Conclude"));
    EXPECT_STREQ("", UndoCloseRefusal(may).GetString());
    ASSERT_TRUE(UndoClose(may, error)) << error.GetString();
    EXPECT_EQ("0", Cell("SELECT bMonth5 FROM AS_Conclude"));
    ASSERT_TRUE(CloseMonth(may, error)) << error.GetString();

    // Audited and posted: the month's 1601 debit is the added card's value,
    // its 1602 credit the depreciation the cards hold for May.
    ASSERT_TRUE(Exec("UPDATE UnregMain SET lUCheck = 1"));
    char** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(0, g_pDB->QRYGetData("SELECT lTieId FROM UnregMain ORDER BY lTieId", cells, cols, rows));
    std::vector<LONG> ties;
    for (int i = 0; i < rows; ++i)
        ties.push_back(std::atol(cells[i]));
    g_pDB->QRYReleaseBuffer(cells, cols, rows);
    for (LONG tie : ties) {
        std::string why;
        ASSERT_TRUE(m_set.PostVoucher(tie, 5, why)) << why;
    }
    const auto movement = [&](const char* code, const char* column) {
        return Cents(std::string("SELECT SUM(") + column + ") FROM AccSum WHERE byPeroid = 5 AND lCodeId = (SELECT lId FROM Code WHERE sCode = '" + code + "')");
    };
    EXPECT_EQ(Cents("SELECT SUM(dblValue) FROM AS_Cards WHERE sCardNum = 'L3'"), movement("1601", "mDebet"));
    EXPECT_EQ(Cents("SELECT SUM(dblDepr5) FROM AS_DeprTransactions"), movement("1602", "mCredit"));
    EXPECT_EQ(std::llround(run.total * 100), movement("1602", "mCredit"));
}

DBTEST_ENGINES(MakeVoucher);

}  // namespace
