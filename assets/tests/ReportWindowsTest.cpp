// The report windows over the test year: each opened, its grid against the
// hand table, its template's columns and page cells against the
// description, preview, print to PDF (its first page as a picture), the
// ".arpt" save read back by the grid, a failed save and a failed read said.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AssetsDeprAllocationDlg.h"
#include "AssetsDeprDetailDlg.h"
#include "AssetsDeprListDlg.h"
#include "AssetsDetailLedgerDlg.h"
#include "AssetsLedgerDlg.h"
#include "AssetsStatisticsDlg.h"
#include "CommonDialogs.h"
#include "Help.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "ReportYearFixture.h"
#include "RptPdfText.h"

namespace {

using namespace assetstest;
using namespace assets;
namespace t = mx::ui::test;

// Runs the report windows modally and compares what their grids show with rows worked out by hand.
// Each test builds the year, registers a script for a dialog's resource id and calls DoModal; the
// script is handed the open window, checks it, drives its controls and closes it with ID_AR_EXIT,
// which makes DoModal return IDOK. Assertions inside a script that was never called would pass
// unnoticed, so each report window's script sets a flag that is tested after DoModal. Row, Rows
// and Save feed Shared, the round every window type goes through once.
class ReportWindows : public ReportYear
{
protected:
    // One grid row as text, its cells joined by bars. Empty cells stay visible as neighbouring
    // bars, so a row of n columns has n - 1 bars: "合计||||1662.15" is five cells, three of them
    // empty.
    static std::string Row(CMxGrid& g, LONG r)
    {
        std::string s;
        for (LONG c = 0; c < g.GetColCount(); ++c)
            s += std::string(c ? "|" : "") + g.GetCellText(r, c).GetString();
        return s;
    }
    // Inside this class the name Rows means this method; it hides the fixture header's type of the
    // same name.
    static std::vector<std::string> Rows(CMxGrid& g)
    {
        std::vector<std::string> out;
        for (LONG r = 0; r < g.GetRowCount(); ++r)
            out.push_back(Row(g, r));
        return out;
    }
    static std::string Png(const char* name) { return t::OutputFolder() + "/" + name + ".png"; }
    // Prints through the window's 50000 into a folder of its own; the PDF's
    // text, its first page drawn as name-page.png.
    static std::string PrintToPdf(CWnd& w, const char* name)
    {
        const std::string folder = t::OutputFolder() + "/" + name + "-print";
        // The folder is emptied first, so a PDF left by an earlier run can't pass for this one's
        // when the print fails. Paths go through ToUtf8 because the program's strings are in its
        // own code page.
        std::filesystem::remove_all(mx::ToUtf8(folder));
        std::filesystem::create_directories(mx::ToUtf8(folder));
        ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(folder).c_str(), 1);
        // Any common dialog the print command opens is answered with OK. The answer is global, so
        // it is withdrawn below, as is the MX_PRINT_FOLDER variable, before another dialog can
        // pick it up.
        t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
        w.SendMessage(WM_COMMAND, ID_AR_PRINT, 0);
        ::unsetenv("MX_PRINT_FOLDER");
        t::SetCommonDialogAnswer(nullptr);
        std::string pdf;
        for (const auto& e : std::filesystem::directory_iterator(mx::ToUtf8(folder)))
            if (e.path().extension() == ".pdf")
                pdf = e.path().string();
        // No PDF gives an empty text, so every caption that Shared looks for is then reported as
        // missing.
        if (pdf.empty())
            return "";
        const std::string page = mx::ToUtf8(t::OutputFolder()) + "/" + mx::ToUtf8(name) + "-page";
        // With -singlefile pdftoppm adds no page number to the name, so the picture is exactly
        // name-page.png.
        rpttest::Run("pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + pdf + "' '" + page + "'");
        std::string text;
        for (const std::string& p : rpttest::PdfPages(mx::FromUtf8(pdf)))
            text += p;
        return text;
    }
    // The ".arpt" save to path: the grid's answer; the boxes it showed.
    static bool Save(CAssetsReportDlg& w, const std::string& path, std::vector<std::string>& boxes)
    {
        // The answer plays the user choosing a file: it puts the path into the file dialog and
        // returns OK. A common dialog of another kind is cancelled, so the save can't go through a
        // wrong dialog. The path is captured by value and stays valid for as long as the answer is
        // set.
        t::SetCommonDialogAnswer([path](CCommonDialog* d) -> INT_PTR {
            auto* f = dynamic_cast<CFileDialog*>(d);
            if (!f)
                return IDCANCEL;
            f->m_chosen = {CString(path.c_str())};
            return IDOK;
        });
        // The responder catches the message boxes raised while it lives and has one OK ready.
        // Their texts are appended to boxes, which is not cleared here, so a caller who passes the
        // same vector twice sees both saves' boxes.
        mx::CMessageBoxResponder responder([](const CString&) {});
        responder.Push(IDOK);
        const bool ok = w.SaveReport();
        t::SetCommonDialogAnswer(nullptr);
        for (const auto& b : responder.Boxes())
            boxes.push_back(b.text.GetString());
        return ok;
    }
    // What every window shares: preview, print, save read back, a save that
    // fails.
    void Shared(CAssetsReportDlg& w, const char* name, const std::vector<const char*>& printed)
    {
        int previews = 0;
        // The preview is a modal dialog of its own, with the id 237. The script counts its
        // openings and sends it a command, and the count of one shows that the preview really
        // opened, and opened once.
        t::SetDialogScript(237, [&](CWnd* d) {
            ++previews;
            d->SendMessage(WM_COMMAND, 34106);
        });
        w.SendMessage(WM_COMMAND, ID_AR_PREVIEW, 0);
        EXPECT_EQ(1, previews);
        const std::string text = PrintToPdf(w, name);
        for (const char* want : printed)
            EXPECT_NE(std::string::npos, text.find(want)) << want << "\n"
                                                          << text;
        // The rows are kept before the save, then the grid is emptied, so that rows found after
        // the load can only have come from the file. The window goes on with the loaded grid
        // afterwards.
        const std::vector<std::string> before = Rows(w.m_grid);
        const std::string path = t::OutputFolder() + "/" + name + ".arpt";
        std::vector<std::string> boxes;
        // ASSERT leaves Shared alone, not the calling script, which then continues with its next
        // statement.
        ASSERT_TRUE(Save(w, path, boxes));
        EXPECT_TRUE(boxes.empty());
        w.m_grid.SetRowCount(0);
        ASSERT_TRUE(w.m_grid.LoadFromResFile(path.c_str()));
        EXPECT_EQ(before, Rows(w.m_grid));
        // The folder doesn't exist, so the file can't be created. The boxes vector is still empty
        // from the good save, hence the comparison with exactly one text.
        EXPECT_FALSE(Save(w, "/nonexistent-folder/x.arpt", boxes));
        EXPECT_EQ(std::vector<std::string>{kReportSaveError}, boxes);
    }
};

// The general ledger of January to May (the login month): the hand table,
// the total line (sums of the movements, May's balances), April after the
// quarterly run of March; its picture and printed page; a failed read.
TEST_P(ReportWindows, GeneralLedgerShowsTheHandTable)
{
    BuildYear();
    // January, traced: the cards of A001, A002, A004, A005 and A006 add up to 190000.00; the runs
    // 791.50 + 316.60 + 190.00 give 1298.10; with 34000.00 brought forward the accumulated figure
    // is 35298.10, and 190000.00 less that is 154701.90. May's 3928.55 is A004's 3583.00, leaving
    // with the disposal, plus 345.55 for A003's adjustment from 1345.55 down to 1000.00.
    const std::vector<std::string> hand = {
        "2003年1月|190000.00|0.00|190000.00|0.00|1298.10|35298.10|154701.90",
        "2003年2月|30000.00|0.00|220000.00|0.00|1773.00|37071.10|182928.90",
        "2003年3月|10000.00|0.00|230000.00|0.00|6510.30|43581.40|186418.60",
        "2003年4月|0.00|5000.00|225000.00|0.00|1662.15|45243.55|179756.45",
        "2003年5月|0.00|20000.00|205000.00|3928.55|4179.55|44149.00|160851.00",
        "合计|230000.00|25000.00|205000.00|3928.55|15423.10|44149.00|160851.00",
    };
    bool ran = false;
    t::SetDialogScript(IDD_ASSETS_LEDGER, [&](CWnd* d) {
        auto& w = *static_cast<CAssetsLedgerDlg*>(d);
        ran = true;
        EXPECT_TRUE(w.m_bLoaded);
        ASSERT_EQ(8, w.m_grid.GetColCount());
        EXPECT_EQ(hand, Rows(w.m_grid));
        t::RenderToPng(d->m_hWnd, Png("report-ledger").c_str());
        // Shared has to come before the template loop, because LoadTemplate replaces the columns
        // this report was filled into.
        Shared(w, "report-ledger", {"固定资产总帐", "2003年4月", "15423.10"});
        // Every template as described: its columns and page-head cells.
        struct Rtm
        {
            const char* name;
            LONG cols;
            std::vector<const char*> heads;
        } const rtms[] = {
            {"固定资产明细帐", 11, {"period", "assetnum", "cardnum", "assetname"}},
            {"固定资产明细帐full", 13, {"period", "assetnum", "cardnum", "assetname"}},
            {"固定资产总帐", 8, {}},
            {"固定资产统计表01", 11, {"period"}},
            {"固定资产统计表02", 8, {"period"}},
            {"固定资产统计表03", 10, {"period"}},
            {"折旧清单", 9, {"period"}},
            {"折旧清单full", 16, {"period"}},
            {"折旧分配表class", 5, {"period"}},
            {"折旧分配表depart", 5, {"period"}},
            {"折旧明细表", 7, {"period", "departname"}},
        };
        // The templates are loaded one after another into this one window's grid, so each also has
        // to replace the columns of the one before. An empty list of heads means that just the
        // column count and the title are checked.
        for (const Rtm& r : rtms) {
            SCOPED_TRACE(r.name);
            ASSERT_TRUE(w.LoadTemplate(r.name));
            EXPECT_EQ(r.cols, w.m_grid.GetColCount());
            EXPECT_FALSE(w.m_grid.GetPageHeadCellCaption("title").IsEmpty());
            // The four numbers only receive the cell's position and are not compared; the returned
            // bool says whether the cell exists.
            LONG l = 0, tp = 0, rt = 0, b = 0;
            for (const char* h : r.heads)
                EXPECT_TRUE(w.m_grid.GetPageHeadCellCellPosition(h, &l, &tp, &rt, &b)) << h;
            // The counter-check: a lookup that answered true for every name would make the loop
            // above worthless.
            EXPECT_FALSE(w.m_grid.GetPageHeadCellCellPosition("nosuchcell", &l, &tp, &rt, &b));
        }
        // A read that fails says so and leaves no report of zeros.
        ASSERT_TRUE(Exec("DROP TABLE AS_Vouchers"));
        mx::CMessageBoxResponder boxes([](const CString&) {});
        boxes.Push(IDOK);
        // Fill is called directly for a window that already holds a grid, so the row count of zero
        // shows that a failed read doesn't leave lines behind.
        w.Fill();
        EXPECT_EQ(0, w.m_grid.GetRowCount());
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_STREQ(kReportReadError, boxes.Boxes()[0].text.GetString());
        d->SendMessage(WM_COMMAND, ID_AR_EXIT, 0);
    });
    CAssetsLedgerDlg dlg(nullptr);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(ran);
}

// Statistics of the three kinds: May by department and type (the disposed
// asset gone), July after the department and type changes through the
// month list, by department, by type at a level deeper than the scheme (one
// group) and at a level whose prefix is longer than every type (the total
// alone); output to a workbook read with openpyxl.
TEST_P(ReportWindows, StatisticsOfTheThreeKinds)
{
    BuildYear();
    // A case opens the window with month, kind and level, and compares after the change of month
    // if there is one. In the May rows 78.46 is 160851.00 / 205000.00 in percent, and 1345.55 is
    // A002's 949.80 plus A003's 395.75, without the disposed A004. In July the 行政部 machines are
    // A001, A005 and A006, none of which has a run that month, so the last cell is blank.
    struct Case
    {
        int month, kind, level;
        const char* scheme;
        std::vector<std::string> rows;
        int changeTo;  // the month list's month, 0: none
    } const cases[] = {
        {5, 0, 1, "2112", {"行政部(01)||5|||205000.00|44149.00|160851.00|78.46|10250.00|1345.55", "|机器设备(01)|5|5年0月||205000.00|44149.00|160851.00|78.46|10250.00|1345.55", "合计||5|||205000.00|44149.00|160851.00|78.46|10250.00|1345.55"}, 0},
        {5, 0, 1, "2112", {"行政部(01)||4|||145000.00|43689.50|101310.50|69.87|7250.00|395.75", "|机器设备(01)|3|5年0月||120000.00|41898.00|78102.00|65.09|6000.00|", "|运输设备(02)|1|5年0月||25000.00|1791.50|23208.50|92.83|1250.00|395.75", "销售部(02)||1|||60000.00|7899.60|52100.40|86.83|3000.00|949.80", "|机器设备(01)|1|5年0月||60000.00|7899.60|52100.40|86.83|3000.00|949.80", "合计||5|||205000.00|51589.10|153410.90|74.83|10250.00|1345.55"}, 7},
        {7, 1, 1, "2112", {"行政部(01)|4|145000.00|43689.50|101310.50|69.87|7250.00|395.75", "销售部(02)|1|60000.00|7899.60|52100.40|86.83|3000.00|949.80", "合计|5|205000.00|51589.10|153410.90|74.83|10250.00|1345.55"}, 0},
        {7, 2, 3, "22", {"()|5|5年0月||205000.00|51589.10|153410.90|74.83|10250.00|1345.55", "合计|5|||205000.00|51589.10|153410.90|74.83|10250.00|1345.55"}, 0},
        {7, 2, 3, "2112", {"合计|||||||||"}, 0},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(k);
        // Every case writes its scheme before the window is made, because the one set by the case
        // before stays in the book. Under 2112 three levels take 2 + 1 + 1 = 4 digits, while the
        // book's type numbers, 01 and 02, have two.
        ASSERT_TRUE(Exec(std::string("UPDATE AS_AccInfo SET sTypeNumType = '") + c.scheme + "'"));
        bool ran = false;
        t::SetDialogScript(IDD_ASSETS_STATISTICS, [&](CWnd* d) {
            auto& w = *static_cast<CAssetsStatisticsDlg*>(d);
            ran = true;
            EXPECT_TRUE(w.m_bLoaded);
            EXPECT_STREQ(CAssetsReportDlg::PeriodText(c.month).GetString(),
                         w.m_grid.GetPageHeadCellCaption("period").GetString());
            if (c.changeTo) {
                // The list counts from zero with January first, so month 7 is item 6. The caption
                // is checked again to show that the choice reached the page head as well as the
                // rows.
                t::SelectItem(w.m_period.m_hWnd, c.changeTo - 1);
                EXPECT_STREQ(CAssetsReportDlg::PeriodText(c.changeTo).GetString(),
                             w.m_grid.GetPageHeadCellCaption("period").GetString());
            }
            EXPECT_EQ(c.rows, Rows(w.m_grid));
            const std::string name = "report-statistics-" + std::to_string(k);
            t::RenderToPng(d->m_hWnd, Png(name.c_str()).c_str());
            // One case is enough for the shared round; this one has both departments, both types
            // and a month chosen in the list.
            if (k == 1) {
                Shared(w, name.c_str(), {"固定资产统计表", "期间：2003年7月", "运输设备(02)", "153410.90"});
                const std::string book = t::OutputFolder() + "/" + name + ".xlsx";
                t::SetCommonDialogAnswer([book](CCommonDialog* dd) -> INT_PTR {
                    auto* f = dynamic_cast<CFileDialog*>(dd);
                    if (!f)
                        return IDCANCEL;
                    f->m_chosen = {CString(book.c_str())};
                    // Filter indexes in file dialogs count from one, so this is the first format
                    // offered.
                    f->m_ofn.nFilterIndex = 1;
                    return IDOK;
                });
                d->SendMessage(WM_COMMAND, ID_AR_OUTPUT, 0);
                t::SetCommonDialogAnswer(nullptr);
                // The first sheet is printed with a bar between cells and empty cells as nothing.
                // 2>&1 puts a Python error into the same text, so a failed read shows up in the
                // message of the expectations below.
                const std::string text = mx::FromUtf8(rpttest::Run(
                    "/usr/bin/python3 -c \"import sys, openpyxl\nws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                    "for r in ws.iter_rows(values_only=True): print('|'.join('' if v is None else str(v) for v in r))\" '" +
                    mx::ToUtf8(book) + "' 2>&1"));
                EXPECT_NE(std::string::npos, text.find("销售部(02)")) << text;
                // Searched without the last zero, because Python prints a numeric cell as
                // 153410.9; a cell holding the text 153410.90 would match too.
                EXPECT_NE(std::string::npos, text.find("153410.9")) << text;
            }
            d->SendMessage(WM_COMMAND, ID_AR_EXIT, 0);
        });
        CAssetsStatisticsDlg dlg(c.month, c.kind, c.level, nullptr);
        EXPECT_EQ(IDOK, dlg.DoModal());
        EXPECT_TRUE(ran);
        ++k;
    }
}

// The depreciation list: May by card and by asset number (a card whose
// numbers sort apart), the rate of 100000.00 at 5 % over 60 months, the
// version valid at the month, March's quarterly amount, the year layout whose
// columns add up, re-sorted with its totals last; the result window of May.
TEST_P(ReportWindows, DepreciationListAndResult)
{
    BuildYear();
    // Z001 has the lowest card number and the highest asset number, so it is first in one order
    // and last in the other. Without it both orders would give the same May rows and the sort
    // buttons would go untested.
    Card("00000", "Z001", 1, 10000, 0);
    Run(5, "Z001", 158.30);
    // Only cards with depreciation in May are listed, so A001, A005 and A006 are missing, while
    // A004 is there although it was disposed of that month. The last cell is value less
    // accumulated depreciation less residual: 60000.00 - 6000.00 - 3000.00 = 51000.00.
    const std::vector<std::string> may = {
        "00002|A002|车床|60000.00|949.80|6000.00|3000.00|1.583%|51000.00",
        "00003|A003|车床|25000.00|395.75|1000.00|1250.00|1.583%|22750.00",
        "00004|A004|车床|20000.00|316.60|3583.00|1000.00|1.583%|15417.00",
    };
    const std::string z = "00000|Z001|车床|10000.00|158.30|158.30|500.00|1.583%|9341.70";
    const std::string total = "合计|||115000.00|1820.45|10741.30|5750.00||98508.70";
    // Both orders are put together from the same lines; the total is added last to each, as it
    // must not take part in the sorting.
    std::vector<std::string> byCard = {z}, byAsset = may;
    byCard.insert(byCard.end(), may.begin(), may.end());
    byCard.push_back(total);
    byAsset.push_back(z);
    byAsset.push_back(total);
    bool ran = false;
    t::SetDialogScript(IDD_ASSETS_DEPRLIST, [&](CWnd* d) {
        auto& w = *static_cast<CAssetsDeprListDlg*>(d);
        ran = true;
        EXPECT_TRUE(w.m_bLoaded);
        EXPECT_EQ(9, w.m_grid.GetColCount());
        EXPECT_STREQ("期间：2003年5月", w.m_grid.GetPageHeadCellCaption("period").GetString());
        EXPECT_EQ(byCard, Rows(w.m_grid));
        t::RenderToPng(d->m_hWnd, Png("report-deprlist").c_str());
        t::Click(::GetDlgItem(d->m_hWnd, IDC_DL_BYASSET));
        EXPECT_EQ(byAsset, Rows(w.m_grid));
        Shared(w, "report-deprlist", {"固定资产折旧清单", "期间：2003年5月", "1.583%", "98508.70"});
        t::Click(::GetDlgItem(d->m_hWnd, IDC_DL_BYCARD));
        t::SelectItem(w.m_period.m_hWnd, 2);
        // At least one card and the total line, so that row 0 can be read as a card.
        ASSERT_LE(2, w.m_grid.GetRowCount());
        // The quarterly amount covers three months at the monthly rate: 100000.00 x 1.583% x 3 =
        // 4749.00. With the 20000.00 brought forward that makes 24749.00.
        EXPECT_EQ("00001|A001|车床|100000.00|4749.00|24749.00|5000.00|1.583%|70251.00", Row(w.m_grid, 0));
        // The year: each row's months add up to its total, and the totals row
        // stays last after re-sorting.
        t::SelectItem(w.m_period.m_hWnd, 12);
        EXPECT_STREQ("期间：全年", w.m_grid.GetPageHeadCellCaption("period").GetString());
        ASSERT_EQ(16, w.m_grid.GetColCount());
        t::Click(::GetDlgItem(d->m_hWnd, IDC_DL_BYASSET));
        const auto rows = Rows(w.m_grid);
        ASSERT_EQ(7u, rows.size());  // A001-A004, A006, Z001 and the totals
        // substr(6) drops the five-digit card number and its bar. The quarterly runs of March,
        // June and September give 3 x 4749.00 = 14247.00.
        EXPECT_EQ("A001|车床|0.00|0.00|4749.00|0.00|0.00|4749.00|0.00|0.00|4749.00|0.00|0.00|0.00|14247.00",
                  rows[0].substr(6));
        EXPECT_EQ(0u, rows[6].find("合计|||"));
        t::RenderToPng(d->m_hWnd, Png("report-deprlist-year").c_str());
        for (LONG r = 0; r < w.m_grid.GetRowCount(); ++r) {
            long long sum = 0;
            for (LONG c = 3; c <= 14; ++c)
                sum += C(std::atof(w.m_grid.GetCellText(r, c).GetString()));
            EXPECT_EQ(C(std::atof(w.m_grid.GetCellText(r, 15).GetString())), sum) << r;
        }
        long long col15 = 0;
        // Stops one row short, as the last row is the total that the sum is compared with.
        for (LONG r = 0; r + 1 < w.m_grid.GetRowCount(); ++r)
            col15 += C(std::atof(w.m_grid.GetCellText(r, 15).GetString()));
        EXPECT_EQ(C(std::atof(w.m_grid.GetCellText(6, 15).GetString())), col15);
        d->SendMessage(WM_COMMAND, ID_AR_EXIT, 0);
    });
    CAssetsDeprListDlg list(nullptr);
    EXPECT_EQ(IDOK, list.DoModal());
    EXPECT_TRUE(ran);
    // The flag is still true from the list window and would hide a result script that never ran.
    ran = false;
    t::SetDialogScript(IDD_ASSETS_DEPRRESULT, [&](CWnd* d) {
        auto& w = *static_cast<CAssetsDeprResultDlg*>(d);
        ran = true;
        EXPECT_EQ(byCard, Rows(w.m_grid));
        EXPECT_STREQ("期间：2003年5月", w.m_grid.GetPageHeadCellCaption("period").GetString());
        t::RenderToPng(d->m_hWnd, Png("report-deprresult").c_str());
        d->SendMessage(WM_COMMAND, ID_AR_EXIT, 0);
    });
    // The month itself is passed here, 5 for May, not a position in a list.
    CAssetsDeprResultDlg result(5, nullptr);
    EXPECT_EQ(IDOK, result.DoModal());
    EXPECT_TRUE(ran);
}

// Allocation: June by department equals June's run total and counts A002
// once, in its new department; July by type after A003's type change; a
// month without depreciation shows neither rows nor totals.
TEST_P(ReportWindows, AllocationByTypeAndByDepartment)
{
    // The rows show the account's number and name, so 5101 is added to the book before the cards
    // are saved.
    ASSERT_TRUE(m_set.AddAccount("5101", "制造费用", "成本", true));
    BuildYear();
    const std::string account = "制造费用";
    bool ran = false;
    t::SetDialogScript(IDD_ASSETS_DEPRALLOC, [&](CWnd* d) {
        auto& w = *static_cast<CAssetsDeprAllocationDlg*>(d);
        ran = true;
        EXPECT_TRUE(w.m_bLoaded);
        EXPECT_EQ(5, w.m_grid.GetColCount());
        // All of May is under 机器设备, since A003 changes its type only in July: 949.80 + 395.75 +
        // 316.60 = 1662.15.
        EXPECT_EQ((std::vector<std::string>{"01|机器设备|5101|" + account + "|1662.15", "合计||||1662.15"}),
                  Rows(w.m_grid));  // May, the login month
        t::SelectItem(w.m_period.m_hWnd, 5);
        t::Click(::GetDlgItem(d->m_hWnd, IDC_DA_BYDEPT));
        EXPECT_STREQ("期间：2003年6月", w.m_grid.GetPageHeadCellCaption("period").GetString());
        // 行政部 has A001's quarterly 4749.00 and A003's 395.75, together 5144.75. A002 moved to 销售部
        // in June, so its 949.80 is there and not in both.
        EXPECT_EQ((std::vector<std::string>{"01|行政部|5101|" + account + "|5144.75",
                                            "02|销售部|5101|" + account + "|949.80", "合计||||6094.55"}),
                  Rows(w.m_grid));
        t::RenderToPng(d->m_hWnd, Png("report-allocation").c_str());
        Shared(w, "report-allocation", {"固定资产折旧分配表", "期间：2003年6月", "销售部", "6094.55"});
        t::Click(::GetDlgItem(d->m_hWnd, IDC_DA_BYTYPE));
        t::SelectItem(w.m_period.m_hWnd, 6);
        EXPECT_EQ((std::vector<std::string>{"01|机器设备|5101|" + account + "|949.80",
                                            "02|运输设备|5101|" + account + "|395.75", "合计||||1345.55"}),
                  Rows(w.m_grid));
        // Item 10 is November; the year's last runs are September's.
        t::SelectItem(w.m_period.m_hWnd, 10);
        EXPECT_EQ(0, w.m_grid.GetRowCount());
        d->SendMessage(WM_COMMAND, ID_AR_EXIT, 0);
    });
    CAssetsDeprAllocationDlg dlg(nullptr);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(ran);
}

// The depreciation detail's conditions as a table of accepted and refused
// names; the table of June (May's disposal a decrease, the disposed asset
// out of May's value), January (nothing before), February (January's
// entries an increase) and July of one department.
TEST_P(ReportWindows, DepreciationDetailAndItsConditions)
{
    BuildYear();
    // An empty name is accepted and leaves the department number empty. A name that contains
    // quotes is looked up as plain text and refused like any unknown one.
    struct Query
    {
        const char* name;
        bool accepted;
        const char* dept;
    } const queries[] = {
        {"销售部", true, "02"}, {"", true, ""}, {"不存在的部门", false, ""}, {"x' OR '1'='1", false, ""}};
    for (const Query& q : queries) {
        SCOPED_TRACE(q.name);
        std::vector<std::string> boxes;
        t::SetDialogScript(IDD_ASSETS_DEPRDETAIL_QUERY, [&](CWnd* d) {
            auto& w = *static_cast<CAssetsDeprDetailQueryDlg*>(d);
            EXPECT_EQ(4, w.m_period.GetCurSel());
            t::TypeText(::GetDlgItem(d->m_hWnd, IDC_DQ_DEPT), q.name);
            // Item 6 is July. It differs from the preselected May, so the 7 checked below must
            // come from this choice.
            t::SelectItem(w.m_period.m_hWnd, 6);
            mx::CMessageBoxResponder responder([](const CString&) {});
            responder.Push(IDOK);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            for (const auto& b : responder.Boxes())
                boxes.push_back(b.text.GetString());
            // A refused query stays open, and DoModal would not return unless the script ended it.
            // After an accepted OK the modal loop is already over and ContinueModal is false, so
            // the IDOK is not overwritten by IDCANCEL.
            if (::IsWindow(d->m_hWnd) && static_cast<CDialog*>(d)->ContinueModal())
                static_cast<CDialog*>(d)->EndDialog(IDCANCEL);
        });
        CAssetsDeprDetailQueryDlg query(nullptr);
        EXPECT_EQ(q.accepted ? IDOK : IDCANCEL, query.DoModal());
        EXPECT_EQ(q.accepted ? std::vector<std::string>{} : std::vector<std::string>{kDeptNotFound}, boxes);
        if (q.accepted) {
            EXPECT_STREQ(q.dept, query.m_strDept.GetString());
            EXPECT_EQ(7, query.m_nPeriod);
        }
    }
    // The first four figures belong to the month before: its value, depreciation, increase and
    // decrease; the last two are the month's own value and depreciation. So February shows
    // January's 190000.00 as the increase, and A003's 30000.00 only within the value of 220000.00.
    // June's 1345.55 is May's depreciation without the disposed A004's 316.60.
    struct Case
    {
        int month;
        const char *dept, *deptName;
        std::vector<std::string> rows;
    } const cases[] = {
        {6, "", "", {"机器设备(01)|205000.00|1345.55|0.00|20000.00|205000.00|6094.55", "合计|205000.00|1345.55|0.00|20000.00|205000.00|6094.55"}},
        {1, "", "", {"机器设备(01)|0.00|0.00|0.00|0.00|190000.00|1298.10", "合计|0.00|0.00|0.00|0.00|190000.00|1298.10"}},
        {2, "", "", {"机器设备(01)|190000.00|1298.10|190000.00|0.00|220000.00|1773.00", "合计|190000.00|1298.10|190000.00|0.00|220000.00|1773.00"}},
        {7, "02", "销售部", {"机器设备(01)|60000.00|949.80|0.00|0.00|60000.00|949.80", "合计|60000.00|949.80|0.00|0.00|60000.00|949.80"}},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        bool ran = false;
        t::SetDialogScript(IDD_ASSETS_DEPRDETAIL, [&](CWnd* d) {
            auto& w = *static_cast<CAssetsDeprDetailDlg*>(d);
            ran = true;
            EXPECT_TRUE(w.m_bLoaded);
            EXPECT_EQ(c.rows, Rows(w.m_grid));
            // Without a department the caption is the bare label.
            EXPECT_EQ(std::string("部门名称：") + c.deptName,
                      w.m_grid.GetPageHeadCellCaption("departname").GetString());
            if (k == 0) {
                t::RenderToPng(d->m_hWnd, Png("report-deprdetail").c_str());
                Shared(w, "report-deprdetail", {"固定资产折旧明细表", "期间：2003年6月", "机器设备(01)", "6094.55"});
            }
            d->SendMessage(WM_COMMAND, ID_AR_EXIT, 0);
        });
        CAssetsDeprDetailDlg dlg(c.month, c.dept, c.deptName, nullptr);
        EXPECT_EQ(IDOK, dlg.DoModal());
        EXPECT_TRUE(ran);
        ++k;
    }
}

// The detail ledger's conditions as a table; the ledger of A003 from March
// (the carried-forward line, a decrease, an adjustment before the month's
// depreciation, month totals), A004's May (the depreciation line before the
// disposal, empty zeros in the total), reversed asset numbers selecting the
// same assets, each asset once, and paging.
TEST_P(ReportWindows, DetailLedgerAndItsConditions)
{
    BuildYear();
    // The first query gives a first asset number and nothing else, so the other conditions may
    // stay empty. The last one combines a type and a department by name.
    struct Query
    {
        const char *first, *last, *type, *dept;
        const char* refusal;  // nullptr: accepted
    } const queries[] = {{"A003", "", "", "", nullptr},
                         {"", "", "没有的类别", "", kTypeNotFound},
                         {"", "", "", "没有的部门", "部门不存在！"},
                         {"", "", "机器设备", "行政部", nullptr}};
    for (const Query& q : queries) {
        SCOPED_TRACE(q.type);
        std::vector<std::string> boxes;
        CDetailConditions got;
        t::SetDialogScript(IDD_ASSETS_DETAIL_QUERY, [&](CWnd* d) {
            auto& w = *static_cast<CAssetsDetailQueryDlg*>(d);
            t::TypeText(::GetDlgItem(d->m_hWnd, IDC_DQ_FIRST), q.first);
            t::TypeText(::GetDlgItem(d->m_hWnd, IDC_DQ_LAST), q.last);
            t::TypeText(::GetDlgItem(d->m_hWnd, IDC_DQ_TYPE), q.type);
            t::TypeText(::GetDlgItem(d->m_hWnd, IDC_DQ_DEPTNAME), q.dept);
            // The start comes first, because the end list is refilled from it and begins at the
            // start month. With March chosen, item 3 of the end list is June, the 6 checked below.
            t::SelectItem(w.m_start.m_hWnd, 2);
            EXPECT_EQ(10, w.m_end.GetCount());  // March to December
            t::SelectItem(w.m_end.m_hWnd, 3);
            mx::CMessageBoxResponder responder([](const CString&) {});
            responder.Push(IDOK);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            for (const auto& b : responder.Boxes())
                boxes.push_back(b.text.GetString());
            if (::IsWindow(d->m_hWnd) && static_cast<CDialog*>(d)->ContinueModal())
                static_cast<CDialog*>(d)->EndDialog(IDCANCEL);
        });
        CAssetsDetailQueryDlg query(nullptr);
        const INT_PTR r = query.DoModal();
        EXPECT_EQ(q.refusal ? IDCANCEL : IDOK, r);
        EXPECT_EQ(q.refusal ? std::vector<std::string>{q.refusal} : std::vector<std::string>{}, boxes);
        if (!q.refusal) {
            EXPECT_EQ(3, query.m_cond.start);
            EXPECT_EQ(6, query.m_cond.end);
        }
        // A typed type name is turned into its number, 01, when the query is accepted; after a
        // refusal the condition stays empty. Queries without a type name are not checked here.
        if (q.type[0]) {
            EXPECT_STREQ(q.refusal ? "" : "01", query.m_cond.type.GetString());
        }
    }
    // The summary column of every row, each text followed by a comma, the last one too. The order
    // of the lines can so be compared as one string.
    auto summaries = [](CMxGrid& g) {
        std::string s;
        for (LONG r = 0; r < g.GetRowCount(); ++r)
            s += std::string(g.GetCellText(r, 3).GetString()) + ",";
        return s;
    };
    CDetailConditions cond;
    cond.start = 3, cond.end = 5, cond.first = "A004", cond.last = "A003";
    bool ran = false;
    t::SetDialogScript(IDD_ASSETS_DETAIL, [&](CWnd* d) {
        auto& w = *static_cast<CAssetsDetailLedgerDlg*>(d);
        ran = true;
        // A003 has several change sheets within the year and still has to appear once, in
        // ascending order although the conditions name A004 first.
        EXPECT_EQ((std::vector<std::string>{"A003", "A004"}), w.m_assets);
        EXPECT_TRUE(w.m_bLoaded);
        EXPECT_EQ(11, w.m_grid.GetColCount());
        // Three lines for each month from March to May, so row 2 is March's total and row 3 is
        // April's decrease.
        EXPECT_EQ("上期转结,计提折旧,本期合计,原值减少,计提折旧,本期合计,累计折旧调整,计提折旧,本期合计,",
                  summaries(w.m_grid));
        // The carried-forward line holds the state at the end of February: one run of 474.90,
        // which leaves 29525.10 of 30000.00.
        EXPECT_EQ("|||上期转结|||30000.00|||474.90|29525.10", Row(w.m_grid, 0));
        EXPECT_EQ("2003年3月|||本期合计|||30000.00||474.90|949.80|29050.20", Row(w.m_grid, 2));
        // The + 8 steps over the four characters of 原值减少 at two bytes each, as grid text is in the
        // program's double-byte code page and not in UTF-8. The cells between the date and the
        // summary are thereby left out of the comparison.
        EXPECT_EQ("||5000.00|25000.00|||949.80|24050.20", Row(w.m_grid, 3).substr(Row(w.m_grid, 3).find("原值减少") + 8));
        EXPECT_EQ(0u, Row(w.m_grid, 3).find("2003-04-10|"));
        EXPECT_STREQ("资产编号：A003", w.m_grid.GetPageHeadCellCaption("assetnum").GetString());
        t::RenderToPng(d->m_hWnd, Png("report-detail").c_str());
        Shared(w, "report-detail", {"固定资产明细帐", "资产编号：A003", "上期转结", "29050.20"});
        d->SendMessage(WM_COMMAND, ID_DL_NEXT, 0);
        EXPECT_EQ(1, w.m_nIndex);
        const std::string s = summaries(w.m_grid);
        // True when the string ends with these three lines: the last place they are found must be
        // exactly their length before the end.
        EXPECT_EQ(s.size() - std::string("计提折旧,固定资产减少,本期合计,").size(), s.rfind("计提折旧,固定资产减少,本期合计,"));
        const LONG last = w.m_grid.GetRowCount() - 1;
        // The disposal takes out the whole accumulated depreciation, May's run included: 2000.00 +
        // 5 x 316.60 = 3583.00. Value, accumulated and net are then zero and shown as empty cells.
        EXPECT_EQ("2003年5月|||本期合计||20000.00||3583.00|316.60||", Row(w.m_grid, last));
        // A004 is the last asset, so another step forward stays on it and does not wrap round to
        // A003.
        d->SendMessage(WM_COMMAND, ID_DL_NEXT, 0);
        EXPECT_EQ(1, w.m_nIndex);
        d->SendMessage(WM_COMMAND, ID_DL_FIRST, 0);
        EXPECT_EQ(0, w.m_nIndex);
        d->SendMessage(WM_COMMAND, ID_AR_EXIT, 0);
    });
    CAssetsDetailLedgerDlg dlg(cond, nullptr);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(ran);
}

// Help of the report windows and their conditions opens the fixed assets'
// page.
TEST(AssetsReportHelp, ShowsTheFixedAssetsPage)
{
    // MFC forms a dialog's help id by adding 0x20000 to its resource id; the program's own base is
    // added on top.
    for (UINT id : {171u, 174u, 181u, 182u, 183u, 185u, 188u, 199u, 1997u})
        EXPECT_EQ("assets.html", mx::ui::HelpPageOf(kAssetsHelpBase + 0x20000 + id)) << id;
}

// TEST_P only defines a pattern; the tests above run through the instantiation made here, once for
// each engine it names.
DBTEST_ENGINES(ReportWindows);

}  // namespace
