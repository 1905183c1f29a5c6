// Guards the range print dialogs of the journal and the detail ledger against
// a print list that takes the wrong accounts (range ends, cash and bank, the
// journal mark, the accounts' own format, last-level only), opening rows
// multiplied by the vouchers, out of order, of unposted periods or with
// figures that differ from the voucher lines, a long account list the engine
// refuses, dates that are no dates, and a print handed over when nothing is
// posted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BookFixture.h"
#include "BookPrintRun.h"
#include "BookWindows.h"
#include "MxMessageBox.h"
#include "RangePrintDlg.h"
#include "SqlTestSupport.h"
#include "UiTestSupport.h"

namespace {

namespace t = mx::ui::test;
using bookstest::CBookFixture;
using bookstest::CBookOracle;
using D = CRangePrintDlg;
using mx::books::CBookPrintRequest;
using mx::books::ERangeRun;

// What the book print run was handed, copied out of the dialog's buffers.
struct CHanded
{
    CBookPrintRequest request;  // without its buffers
    std::vector<std::string> codes, measures, currencies;
    std::vector<std::vector<std::string>> opening;
    std::string status;
};
std::optional<CHanded> g_handed;
int g_RangePrintRuns = 0;

void Capture(CBookPrintRequest& r)
{
    ++g_RangePrintRuns;
    CHanded h;
    for (const auto& i : r.items) {
        h.codes.emplace_back(i.sCode.GetString());
        h.measures.emplace_back(i.sMeasure.GetString());
        h.currencies.emplace_back(i.sFgnName.GetString());
    }
    for (int row = 0; row < r.nRows; ++row) {
        std::vector<std::string> cells;
        for (int c = 0; c < r.nCols; ++c) {
            const char* v = r.ppOpening[row * r.nCols + c];
            cells.emplace_back(v ? v : "");
        }
        h.opening.push_back(cells);
    }
    h.request = r;
    h.request.items.clear();
    h.request.ppOpening = nullptr;
    g_handed = std::move(h);
}

std::int64_t RangePrintScaled(const std::string& v) { return std::llround(std::atof(v.c_str()) * 10000.0); }

// The choices a case makes through the dialog's controls.
struct CChoice
{
    const char* first = nullptr;  // account code chosen in 8192 (null: the first item)
    const char* last = nullptr;   // in 8193 (null: the last item)
    int format = 0;
    bool allFormats = false;  // 8202 in place of 8201
    bool clearLeafOnly = false;
    int firstMonth = 0, lastMonth = 0;  // 0: the fixture's months
    const char* startDate = nullptr;    // journal date mode
    const char* endDate = nullptr;
    bool preview = false;
    bool lastPageToo = false;
};

// The item of the account: its text begins with the code and a space.
int RangePrintFindItem(CWnd* d, int id, const std::string& code)
{
    return static_cast<CComboBox*>(d->GetDlgItem(id))->FindString(-1, (code + " ").c_str());
}

class RangePrintTest : public bookstest::CBookSetTest
{
protected:
    void Prepare() override { EnsureUiApp(); }
    void SetUpSet() override
    {
        // Journal marks and own formats: the print list's filters need both
        // kinds of each.
        const struct
        {
            const char* code;
            const char* ass;
            const char* format;
        } marks[] = {
            {"1122", "BR", "金额式"},
            {"140501", "R", "数量金额式"},
            {"2241", "R", "金额式"},
            {"224101", "R", "外币金额式"},
            {"224102", "", "数量外币式"},
            {"6001", "DR", "金额式"},
            {"1001", "R", "金额式"},
            {"100201", "RE", "金额式"},
            {"2202", "B", "金额式"},
        };
        for (const auto& m : marks)
            ASSERT_TRUE(Exec(std::string("UPDATE Code SET sAssBook = '") + m.ass + "', sBookType = '" + m.format +
                             "' WHERE sCode = '" + m.code + "'"));
        m_installed = mx::books::GetPrintAccountsHook();
        mx::books::SetPrintAccountsHook(&Capture);
        g_handed.reset();
        g_RangePrintRuns = 0;
    }
    void TearDownSet() override
    {
        t::ClearDialogScripts();
        mx::books::SetPrintAccountsHook(m_installed);
    }
    mx::books::PrintAccountsHook m_installed = nullptr;
    basetest::CAccountSet& Set() { return m_fixture.Set(); }
    bool Exec(const std::string& sql) { return Set().Year().ExecuteSQL(sql.c_str()) == 0; }
    std::vector<std::vector<std::string>> Rows(const std::string& sql)
    {
        std::vector<std::vector<std::string>> out;
        char** cells = nullptr;
        int cols = 0, rows = 0;
        EXPECT_EQ(0, Set().Year().GetData(sql.c_str(), cells, cols, rows)) << sql;
        for (int r = 0; cells && r < rows; ++r) {
            out.emplace_back();
            for (int c = 0; c < cols; ++c)
                out.back().emplace_back(cells[r * cols + c] ? cells[r * cols + c] : "");
        }
        Set().Year().ReleaseBuffer(cells, cols, rows);
        return out;
    }

    // Opens the dialog of the run, makes the choices, prints or previews and
    // closes it; the message boxes shown are returned.
    std::vector<std::string> Run(ERangeRun run, const CChoice& c, std::vector<std::string> expectBoxes = {})
    {
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        for (std::size_t i = 0; i < expectBoxes.size(); ++i)
            boxes.Push(IDOK);
        const UINT idd = run == ERangeRun::Journal ? UINT(CJournalDPrintDlg::IDD) : UINT(CDetailDPrintDlg::IDD);
        t::SetDialogScript(idd, [&](CWnd* d) {
            HWND h = d->m_hWnd;
            auto* firstCombo = static_cast<CComboBox*>(d->GetDlgItem(D::IDC_FIRST_CODE));
            auto* lastCombo = static_cast<CComboBox*>(d->GetDlgItem(D::IDC_LAST_CODE));
            t::SelectItem(::GetDlgItem(h, D::IDC_FIRST_CODE), c.first ? RangePrintFindItem(d, D::IDC_FIRST_CODE, c.first) : 0);
            t::SelectItem(::GetDlgItem(h, D::IDC_LAST_CODE),
                          c.last ? RangePrintFindItem(d, D::IDC_LAST_CODE, c.last) : lastCombo->GetCount() - 1);
            EXPECT_GE(firstCombo->GetCurSel(), 0);
            const int firstMonth = c.firstMonth ? c.firstMonth : 1, lastMonth = c.lastMonth ? c.lastMonth : 12;
            t::SelectItem(::GetDlgItem(h, D::IDC_FIRST_MONTH), firstMonth - 1);
            t::SelectItem(::GetDlgItem(h, D::IDC_LAST_MONTH), lastMonth - firstMonth);
            t::SelectItem(::GetDlgItem(h, D::IDC_FORMAT), c.format);
            if (c.allFormats)
                t::Click(::GetDlgItem(h, D::IDC_ALL_FORMAT));
            if (c.clearLeafOnly)
                t::Click(::GetDlgItem(h, D::IDC_LEAF_ONLY));
            if (c.lastPageToo)
                t::Click(::GetDlgItem(h, D::IDC_LAST_PAGE_TOO));
            if (c.startDate) {
                t::Click(::GetDlgItem(h, D::IDC_BY_DATE));
                t::TypeText(::GetDlgItem(h, D::IDC_START_DATE), c.startDate);
                t::TypeText(::GetDlgItem(h, D::IDC_END_DATE), c.endDate);
            }
            t::Click(::GetDlgItem(h, c.preview ? D::IDC_PREVIEW : D::IDC_PRINT));
            t::Click(::GetDlgItem(h, IDCANCEL));
        });
        if (run == ERangeRun::Journal)
            RunJournalPrintDialog(nullptr);
        else
            RunDetailPrintDialog(nullptr);
        std::vector<std::string> shown;
        for (const auto& b : boxes.Boxes())
            shown.emplace_back(b.text.GetString());
        EXPECT_EQ(expectBoxes, shown);
        return shown;
    }

    // The opening rows the run must get, from AccSum alone: each row of the
    // print list's accounts in the month range once, only when a voucher
    // (not voided, not the opening) is posted at all (journal) or in that
    // period (detail ledger), ordered by account id and period; each figure
    // equals the voucher lines' opening of that month.
    void CheckOpening(ERangeRun run, int format, int first, int last)
    {
        ASSERT_TRUE(g_handed);
        const CHanded& h = *g_handed;
        std::set<int> posted;
        for (int p = first; p <= last; ++p)
            if (Set().Cell("SELECT COUNT(*) FROM RegMain WHERE byFlag = 0 AND byPeroid = " + std::to_string(p)) !=
                "0")
                posted.insert(p);
        const bool anyPosted = Set().Cell("SELECT COUNT(*) FROM RegMain WHERE byFlag = 0 AND byPeroid > 0") != "0";
        std::map<std::string, int> idOf;
        std::set<std::pair<int, int>> rows;  // (account id, period) of AccSum
        std::set<int> leaf;
        for (const auto& r : Rows("SELECT lId, sCode, bEnd FROM Code")) {
            idOf[r[1]] = std::stoi(r[0]);
            if (r[2] != "0")
                leaf.insert(std::stoi(r[0]));
        }
        for (const auto& r : Rows("SELECT lCodeId, byPeroid FROM AccSum"))
            rows.emplace(std::stoi(r[0]), std::stoi(r[1]));
        std::vector<std::pair<int, int>> want;
        std::map<int, std::string> codeOf;
        for (const std::string& code : h.codes) {
            const int id = idOf[code];
            codeOf[id] = code;
            for (int p = first; p <= last; ++p)
                if ((run == ERangeRun::Journal ? anyPosted : posted.count(p) > 0) && rows.count({id, p}))
                    want.emplace_back(id, p);
        }
        std::sort(want.begin(), want.end());
        const int n = format == 0 ? 1 : format == 3 ? 3
                                                    : 2;
        ASSERT_EQ(n + 2, h.request.nCols);
        ASSERT_EQ(want.size(), h.opening.size());
        CBookOracle oracle(Set());
        for (std::size_t i = 0; i < want.size(); ++i) {
            const auto& row = h.opening[i];
            ASSERT_EQ(std::to_string(want[i].first), row[0]) << i;
            ASSERT_EQ(std::to_string(want[i].second), row[1]) << i;
            const auto f = oracle.Range(codeOf[want[i].first], want[i].second, want[i].second, false).opening;
            EXPECT_EQ(f.mMoney, RangePrintScaled(row[static_cast<std::size_t>(n + 1)])) << codeOf[want[i].first] << " " << row[1];
            // A parent's quantity and foreign amount mix units and
            // currencies; only the leaves' are figures.
            if (!leaf.count(want[i].first))
                continue;
            if (format == 1 || format == 3) {
                EXPECT_NEAR(f.dQty, std::atof(row[2].c_str()), 0.00005) << codeOf[want[i].first];
            }
            if (format >= 2) {
                EXPECT_EQ(f.mForeign, RangePrintScaled(row[static_cast<std::size_t>(format == 3 ? 3 : 2)]))
                    << codeOf[want[i].first];
            }
        }
    }
};

TEST_P(RangePrintTest, PrintListAndOpeningRowsThroughTheControls)
{
    using V = std::vector<std::string>;
    const struct Case
    {
        const char* what;
        ERangeRun run;
        CChoice choice;
        V codes, measures, currencies;
    } cases[] = {
        {"journal, own format 金额式: marked, neither cash nor bank",
         ERangeRun::Journal,
         {},
         {"1122", "2241", "6001"},
         {"", "", ""},
         {"", "", ""}},
        {"journal, own format 外币金额式 with its currency",
         ERangeRun::Journal,
         {.format = 2},
         {"224101"},
         {""},
         {"欧元"}},
        {"journal, every marked account as 数量金额式, months 2 to 4",
         ERangeRun::Journal,
         {.format = 1, .allFormats = true, .firstMonth = 2, .lastMonth = 4},
         {"1122", "140501", "2241", "224101", "6001"},
         {"", "件", "", "", ""},
         {"", "", "", "", ""}},
        {"journal, range 2241..224101 as 数量外币式",
         ERangeRun::Journal,
         {.first = "2241", .last = "224101", .format = 3, .allFormats = true},
         {"2241", "224101"},
         {"", ""},
         {"", "欧元"}},
        {"detail, own format 金额式, last level only",
         ERangeRun::Detail,
         {},
         {"1122", "2202", "6001"},
         {"", "", ""},
         {"", "", ""}},
        {"detail, own format 金额式 with parents",
         ERangeRun::Detail,
         {.clearLeafOnly = true},
         {"1122", "2202", "2241", "6001"},
         {"", "", "", ""},
         {"", "", "", ""}},
        {"detail, range 2221..224102, every account as 外币金额式, months 3 to 5",
         ERangeRun::Detail,
         {.first = "2221", .last = "224102", .format = 2, .allFormats = true, .firstMonth = 3, .lastMonth = 5},
         {"22210101", "22210102", "224101", "224102"},
         {"", "", "", ""},
         {"", "", "欧元", "日元"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_handed.reset();
        Run(c.run, c.choice);
        ASSERT_TRUE(g_handed);
        EXPECT_EQ(c.codes, g_handed->codes);
        EXPECT_EQ(c.measures, g_handed->measures);
        EXPECT_EQ(c.currencies, g_handed->currencies);
        const int first = c.choice.firstMonth ? c.choice.firstMonth : 1;
        const int last = c.choice.lastMonth ? c.choice.lastMonth : 12;
        EXPECT_EQ(first, g_handed->request.nFirstMonth);
        EXPECT_EQ(last, g_handed->request.nLastMonth);
        EXPECT_EQ(&PrintRunKind(c.run), g_handed->request.pRun);
        EXPECT_EQ(c.choice.format, g_handed->request.nFormat);
        CheckOpening(c.run, c.choice.format, first, last);
    }
}

TEST_P(RangePrintTest, ChoicesOfTheRunAreHandedOver)
{
    Run(ERangeRun::Journal, {.preview = true, .lastPageToo = true});
    ASSERT_TRUE(g_handed);
    EXPECT_TRUE(g_handed->request.bPreview);
    EXPECT_TRUE(g_handed->request.bLastPage);
    EXPECT_FALSE(g_handed->request.bByDate);
    // Date mode: both dates go on, the months are theirs.
    Run(ERangeRun::Journal, {.startDate = "2003-03-10", .endDate = "2003-04-20"});
    ASSERT_TRUE(g_handed);
    EXPECT_FALSE(g_handed->request.bPreview);
    EXPECT_FALSE(g_handed->request.bLastPage);
    EXPECT_TRUE(g_handed->request.bByDate);
    EXPECT_EQ(3, g_handed->request.nFirstMonth);
    EXPECT_EQ(4, g_handed->request.nLastMonth);
    EXPECT_EQ("2003-03-10", std::string(g_handed->request.dtStart.Format("%Y-%m-%d").GetString()));
    EXPECT_EQ("2003-04-20", std::string(g_handed->request.dtEnd.Format("%Y-%m-%d").GetString()));
    CheckOpening(ERangeRun::Journal, 0, 3, 4);
    // Dates that are no dates, or in the wrong order, hand nothing over.
    g_RangePrintRuns = 0;
    Run(ERangeRun::Journal, {.startDate = "2003-13-01", .endDate = "2003-04-20"}, {"请输入合法的日期"});
    Run(ERangeRun::Journal, {.startDate = "2003-03-01", .endDate = "2003-02-30"}, {"请输入合法的日期"});
    Run(ERangeRun::Journal, {.startDate = "2003-05-01", .endDate = "2003-04-20"}, {"开始时间不能大于结束时间"});
    EXPECT_EQ(0, g_RangePrintRuns);
}

TEST_P(RangePrintTest, NothingToPrintIsSaidAndNothingHandedOver)
{
    // An empty range, a month range without a posted voucher (detail
    // ledger), a format no account has.
    Run(ERangeRun::Journal, {.first = "6001", .last = "1122"}, {"没有打印内容！"});
    Run(ERangeRun::Detail, {.firstMonth = 9, .lastMonth = 12}, {"没有打印内容！"});
    Run(ERangeRun::Journal, {.format = 3}, {"没有打印内容！"});
    EXPECT_EQ(0, g_RangePrintRuns);
    // The journal prints any month once something is posted ...
    Run(ERangeRun::Journal, {.firstMonth = 9, .lastMonth = 12});
    EXPECT_EQ(1, g_RangePrintRuns);
    // ... and nothing while no voucher is posted at all: the opening lines
    // and voided vouchers are no posted vouchers.
    ASSERT_TRUE(Exec("UPDATE RegMain SET byFlag = 1 WHERE byPeroid > 0"));
    Run(ERangeRun::Journal, {}, {"没有打印内容！"});
    Run(ERangeRun::Detail, {}, {"没有打印内容！"});
    EXPECT_EQ(1, g_RangePrintRuns);
}

TEST_P(RangePrintTest, AThousandAccountsGoInOneQuery)
{
    ASSERT_TRUE(Set().GrowChart(1100));
    Run(ERangeRun::Detail, {.allFormats = true});
    ASSERT_TRUE(g_handed);
    EXPECT_GE(g_handed->codes.size(), 1000u);
    EXPECT_TRUE(std::is_sorted(g_handed->codes.begin(), g_handed->codes.end()));
    CheckOpening(ERangeRun::Detail, 0, 1, 12);
}

// The combos and the month lists as the dialog opens and as the first month
// changes; the page edits are checked when Enter closes the detail dialog.
TEST_P(RangePrintTest, CombosMonthsAndModes)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    std::vector<std::string> journalItems, detailItems, lastMonths;
    bool datesOff = false, pagesOff = false, leafOn = false;
    auto items = [](CWnd* d, int id) {
        std::vector<std::string> out;
        auto* combo = static_cast<CComboBox*>(d->GetDlgItem(id));
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            out.emplace_back(text.GetString());
        }
        return out;
    };
    t::SetDialogScript(CJournalDPrintDlg::IDD, [&](CWnd* d) {
        journalItems = items(d, D::IDC_FIRST_CODE);
        datesOff = !::IsWindowEnabled(::GetDlgItem(d->m_hWnd, D::IDC_START_DATE));
        t::SelectItem(::GetDlgItem(d->m_hWnd, D::IDC_FIRST_MONTH), 2);
        t::SelectItem(::GetDlgItem(d->m_hWnd, D::IDC_LAST_MONTH), 2);   // 2003.05
        t::SelectItem(::GetDlgItem(d->m_hWnd, D::IDC_FIRST_MONTH), 3);  // 2003.04: 05 stays
        lastMonths.push_back(ItemText(d, D::IDC_LAST_MONTH));
        t::SelectItem(::GetDlgItem(d->m_hWnd, D::IDC_FIRST_MONTH), 6);  // 2003.07: 07
        lastMonths.push_back(ItemText(d, D::IDC_LAST_MONTH));
        lastMonths.push_back(items(d, D::IDC_LAST_MONTH).front());
        t::Click(::GetDlgItem(d->m_hWnd, D::IDC_BY_DATE));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d->m_hWnd, D::IDC_END_DATE)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d->m_hWnd, D::IDC_LAST_MONTH)));
        EXPECT_EQ(BST_UNCHECKED, ::IsDlgButtonChecked(d->m_hWnd, D::IDC_BY_MONTH));
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    RunJournalPrintDialog(nullptr);
    EXPECT_EQ((std::vector<std::string>{"1122 应收账款", "140501 甲商品", "2241 其他应付款", "224101 欧元借款",
                                        "6001 主营业务收入"}),
              journalItems);
    EXPECT_TRUE(datesOff);
    EXPECT_EQ((std::vector<std::string>{"2003.05", "2003.07", "2003.07"}), lastMonths);

    boxes.Push(IDOK);
    t::SetDialogScript(CDetailDPrintDlg::IDD, [&](CWnd* d) {
        detailItems = items(d, D::IDC_FIRST_CODE);
        pagesOff = !::IsWindowEnabled(::GetDlgItem(d->m_hWnd, D::IDC_FIRST_PAGE));
        leafOn = ::IsDlgButtonChecked(d->m_hWnd, D::IDC_LEAF_ONLY) == BST_CHECKED;
        t::Click(::GetDlgItem(d->m_hWnd, D::IDC_BY_PAGE));
        t::TypeText(::GetDlgItem(d->m_hWnd, D::IDC_LAST_PAGE), "100001");
        t::PressKey(d->m_hWnd, VK_RETURN);  // refused: the dialog stays
        EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));
        EXPECT_TRUE(t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/DetailPrintDlg.png").c_str()));
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    RunDetailPrintDialog(nullptr);
    EXPECT_TRUE(pagesOff);
    EXPECT_TRUE(leafOn);
    ASSERT_FALSE(detailItems.empty());
    for (const std::string& item : detailItems)
        EXPECT_FALSE(item.rfind("1001", 0) == 0 || item.rfind("1002", 0) == 0) << item;  // never cash or bank
    EXPECT_NE(std::find(detailItems.begin(), detailItems.end(), "1122 应收账款"), detailItems.end());
    EXPECT_NE(std::find(detailItems.begin(), detailItems.end(), "2241 其他应付款"), detailItems.end());
    ASSERT_EQ(1u, boxes.Boxes().size());

    // The registry opens both from 打印设置.
    int opened = 0;
    for (UINT idd : {UINT(CJournalDPrintDlg::IDD), UINT(CDetailDPrintDlg::IDD)})
        t::SetDialogScript(idd, [&opened](CWnd* d) {
            ++opened;
            if (opened == 1) {
                EXPECT_TRUE(t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/JournalPrintDlg.png").c_str()));
            }
            t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
    EXPECT_EQ(IDOK, RunBookWindow(BookWindow::JournalPrint));
    EXPECT_EQ(IDOK, RunBookWindow(BookWindow::DetailPrint));
    EXPECT_EQ(2, opened);
}

// No journal account at all: the combos stay empty with the message.
TEST_P(RangePrintTest, NoJournalAccountIsSaid)
{
    ASSERT_TRUE(Exec("UPDATE Code SET sAssBook = ''"));
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    int count = -1;
    t::SetDialogScript(CJournalDPrintDlg::IDD, [&](CWnd* d) {
        count = static_cast<CComboBox*>(d->GetDlgItem(D::IDC_FIRST_CODE))->GetCount();
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    RunJournalPrintDialog(nullptr);
    EXPECT_EQ(0, count);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("没有查到符合要求的科目。", std::string(boxes.Boxes()[0].text.GetString()));
}

INSTANTIATE_TEST_SUITE_P(Engines, RangePrintTest,
                         bookstest::BookCases(),
                         bookstest::CBookCaseName{"Start"});

}  // namespace
