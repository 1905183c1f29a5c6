// Guards the report glue against a print date read from UTC (a day early
// before 08:00 in China), templates looked up outside RpnFl, standard texts
// written into the wrong lines or lost on the page, a report description
// kept after printing, and account paths that break on a missing parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "FileUtil.h"
#include "MqCwDB.h"
#include "MxClock.h"
#include "MxPath.h"
#include "MxbaseGlobals.h"
#include "ReportGlue.h"
#include "RptPdfText.h"
#include "SqlTestSupport.h"
#include "UiTestSupport.h"
#include "qp.h"

using basetest::CAccountSet;
using localsql::EngineKind;

namespace {

// Installs a fixed time for one scope and puts the real clock back in the destructor, so a failing
// ASSERT that returns early from a test cannot leave the time fixed for later tests. The users
// pass a named SYSTEMTIME that outlives the guard, which keeps the address handed over valid until
// the reset.
struct ClockGuard
{
    explicit ClockGuard(const SYSTEMTIME& st) { mx::SetClockForTest(&st); }
    ~ClockGuard() { mx::SetClockForTest(nullptr); }
};

TEST(ReportGlue, PrintTimeFromTheLocalClock)
{
    // SYSTEMTIME lists year, month, weekday, day, so {2007, 3, 5, 23, ...} is Friday 23 March
    // 2007, not 5 March. The expected text has no leading zeros and ends in a blank, as in
    // "2004-1-1 ".
    const struct
    {
        SYSTEMTIME now;
        const char* text;
    } cases[] = {
        {{2007, 3, 5, 23, 7, 30, 0, 0}, "2007-3-23 "},  // 07:30 local is still 23:30 of the 22nd in UTC
        {{2003, 12, 3, 31, 23, 59, 59, 0}, "2003-12-31 "},
        {{2004, 1, 4, 1, 0, 0, 0, 0}, "2004-1-1 "},
    };
    for (const auto& c : cases) {
        ClockGuard clock(c.now);
        CString t;
        GetPrintTime(t);
        EXPECT_STREQ(c.text, t);
    }
}

TEST(ReportGlue, TemplatePathUnderRpnFl)
{
    // The global is a plain char pointer into this local array, so it must be restored before the
    // function returns. The checks in between are EXPECTs, which do not return, so the restoring
    // line is reached even when one fails.
    char root[260] = "D:\\Prog";
    char* saved = g_lpszAppRootPath;
    g_lpszAppRootPath = root;
    CString path;
    GetPrintFile("Ledger.rpn", path);
    EXPECT_STREQ("D:\\Prog\\RpnFl\\Ledger.rpn", path);
    // The build stages the report templates where the installation's root
    // (the program folder's parent) has them.
    const CString install = mx::InstallFolder();
    // The global still points at root, so overwriting the buffer is enough to change the folder
    // that the next GetPrintFile calls start from.
    std::snprintf(root, sizeof root, "%s", install.GetString());
    for (const char* name : {"Normal.rpn", "Ledger.rpn", "WideLedger.rpn"}) {
        GetPrintFile(name, path);
        EXPECT_EQ(1, IsFileExist(path)) << path.GetString();
    }
    g_lpszAppRootPath = saved;
}

TEST(ReportGlue, DrawingHelpers)
{
    EnsureUiApp();
    CDC screen;
    ASSERT_TRUE(screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, "宋体", &screen));
    CFont* old = screen.SelectObject(&font);
    TEXTMETRIC tm{};
    screen.GetTextMetrics(&tm);
    // The -1 start values cannot pass as measured sizes, so both outputs must really be written.
    // The expected line height includes the external leading, not just the character height.
    int cx = -1, cy = -1;
    GetPureCxcharCychar(&screen, cx, cy);
    EXPECT_EQ(tm.tmAveCharWidth, cx);
    EXPECT_EQ(tm.tmHeight + tm.tmExternalLeading, cy);
    EXPECT_GT(cx, 0);
    // The font is taken out of the DC first because it is destroyed before the DC, and a GDI
    // object must not be deleted while it is selected.
    screen.SelectObject(old);

    // The bitmap lands at (0, 0) at its own size and nothing beyond it.
    CDC target;
    ASSERT_TRUE(target.CreateCompatibleDC(&screen));
    CBitmap surface, picture;
    ASSERT_TRUE(surface.CreateCompatibleBitmap(&screen, 40, 30));
    ASSERT_TRUE(picture.CreateCompatibleBitmap(&screen, 10, 8));
    CBitmap* oldSurface = target.SelectObject(&surface);
    target.FillSolidRect(0, 0, 40, 30, RGB(255, 255, 255));
    {
        // The picture is painted red through a DC of its own and deselected again, since a bitmap
        // can be selected into only one DC at a time and EraseBkgnd receives it by handle.
        CDC paint;
        paint.CreateCompatibleDC(&screen);
        CBitmap* o = paint.SelectObject(&picture);
        paint.FillSolidRect(0, 0, 10, 8, RGB(255, 0, 0));
        paint.SelectObject(o);
    }
    BITMAP bm{};
    picture.GetBitmap(&bm);
    EXPECT_EQ(1, EraseBkgnd(&target, static_cast<HBITMAP>(picture.GetSafeHandle()), bm));
    // With a 10 by 8 picture, (9, 7) is its last pixel and (10, 8) the first one diagonally
    // outside, so a size wrong by one in both directions shows up here.
    EXPECT_EQ(RGB(255, 0, 0), target.GetPixel(0, 0));
    EXPECT_EQ(RGB(255, 0, 0), target.GetPixel(9, 7));
    EXPECT_EQ(RGB(255, 255, 255), target.GetPixel(10, 8));
    // A missing bitmap or a missing DC is reported as 0.
    EXPECT_EQ(0, EraseBkgnd(&target, nullptr, bm));
    EXPECT_EQ(0, EraseBkgnd(nullptr, static_cast<HBITMAP>(picture.GetSafeHandle()), bm));
    target.SelectObject(oldSurface);
}

// Gives each test a fresh account set for 2003 on the engine under test, with a user logged in. A
// fatal failure in SetUp skips the test body, but googletest still calls TearDown, so LogOut can
// also be reached without a successful login.
class ReportGlueDb : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres) {
            DBTEST_NEED_POSTGRES();
        }
        EnsureUiApp();
        ASSERT_TRUE(m_set.Create(GetParam(), CAccountSet::GatewayFolder(), 2003)) << m_set.Year().GetErrorInfo();
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
    }
    void TearDown() override { m_set.LogOut(); }
    CAccountSet m_set;
};

// The steps build on each other: the deleted parent and the emptied level scheme stay in effect
// for the checks after them, so their order matters.
TEST_P(ReportGlueDb, AccountPaths)
{
    // Each path names the ancestors from the top down and ends with the full code: 22210102 runs
    // through 2221 and 222101. An unknown code gives an empty path, and so does the one with
    // quotes, which has to be taken as text and not as part of the SQL condition.
    const struct
    {
        const char* code;
        const char* path;
    } cases[] = {
        {"1001", "库存现金(1001)"},
        {"100201", "银行存款/工商银行(100201)"},
        {"22210102", "应交税费/应交增值税/销项税额(22210102)"},
        {"9999", ""},
        {"1001' OR '1'='1", ""},
    };
    for (const auto& c : cases) {
        // The old content shows that the path is replaced, also when the result is empty.
        CString path = "stale";
        GetCodePath(c.code, path);
        EXPECT_STREQ(c.path, path) << c.code;
    }
    // A parent missing from Code is left out of the path.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("DELETE FROM Code WHERE sCode = '222101'"));
    CString path;
    // 222101 is gone, so only the names of 2221 and of the account itself remain, joined by one
    // slash with no gap for the lost level.
    GetCodePath("22210101", path);
    EXPECT_STREQ("应交税费/进项税额(22210101)", path);
    // Without a level scheme the account stands alone.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("UPDATE zAccountM SET sGrade = ''"));
    // The parent 1002 still exists, but with sGrade empty there is nothing to derive its code
    // from.
    GetCodePath("100201", path);
    EXPECT_STREQ("工商银行(100201)", path);
    // Without a selectable account-set database the path is empty.
    char* saved = g_lpszMqZwDBName;
    // A writable array is used because the global is a char pointer. It lives in this function
    // only, so the old name has to be put back before returning.
    char none[] = "NoSuchYear";
    g_lpszMqZwDBName = none;
    GetCodePath("1001", path);
    EXPECT_STREQ("", path);
    g_lpszMqZwDBName = saved;
}

TEST_P(ReportGlueDb, StandardTextsReachThePrintedPage)
{
    const SYSTEMTIME now{2003, 3, 3, 5, 7, 15, 0, 0};
    ClockGuard clock(now);
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("UPDATE zAccountM SET sUnitName = '甲公司本部'"));
    CString tmpl;
    GetPrintFile("Normal.rpn", tmpl);
    std::vector<std::string> titles = {"科目", "金额"};
    std::vector<std::string> texts = {"1001 库存现金", "500.00", "1002 银行存款", "1,200.00"};
    // These pointers refer to the buffers inside titles and texts, so neither vector may be
    // changed while the report is being built.
    std::vector<char*> tptr, cells;
    for (auto& t : titles)
        tptr.push_back(t.data());
    for (auto& t : texts)
        cells.push_back(t.data());
    std::vector<int> widths = {40, 30};
    CReport report;
    // The four cells are given row by row, which with two columns makes two body rows: 1001 with
    // 500.00 and 1002 with 1,200.00.
    ASSERT_TRUE(report.StructTheRpt(tmpl, cells.data(), 4, 2, tptr.data(), widths.data(), 0));
    ASSERT_EQ(3u, report.m_TopTitles.size());  // the template's third title line
    report.m_TopTitles[1]->ZBT = "单位：";
    report.m_TopTitles[1]->YBT = "旧的";
    report.m_TopTitles[2]->OBT = "中间";
    report.m_TopTitles[0]->OBT = "科目余额表";

    ASSERT_EQ(1, StructRPTExt(report));
    EXPECT_STREQ("", report.m_TopTitles[1]->ZBT);
    EXPECT_STREQ("", report.m_TopTitles[1]->YBT);
    EXPECT_STREQ("会计年度:2003", report.m_TopTitles[2]->ZBT);
    EXPECT_STREQ("", report.m_TopTitles[2]->OBT);
    EXPECT_STREQ("科目余额表", report.m_TopTitles[0]->OBT);
    EXPECT_STREQ("核算单位:甲公司本部", report.m_pTopPage->ZBT);
    EXPECT_STREQ("打印时间:2003-3-5 ", report.m_pTopPage->YBT);
    EXPECT_EQ(CString("制表:") + g_lpLogonUserInfo->lpszUserName, report.m_pBottomPage->ZBT);
    EXPECT_STREQ("", report.m_pBottomPage->OBT);
    EXPECT_EQ('[', report.m_pBottomPage->YBT[0]);

    IsShowPrintDlg(0);  // straight to the default printer, no dialog
    ASSERT_EQ(1, CenRptSkill(report, 0, nullptr));
    EXPECT_EQ(nullptr, report.m_pBody);  // the description is freed after printing
    EXPECT_TRUE(report.m_TopTitles.empty());
    // Reads the text back from the file of the last print, so a text that is set in the
    // description but never drawn on the page is noticed.
    const auto pages = rpttest::PdfPages(mx::qp::LastPrintFile());
    ASSERT_FALSE(pages.empty());
    for (const char* want : {"会计年度:2003", "核算单位:甲公司本部", "打印时间:2003-3-5", "科目余额表", "库存现金"})
        EXPECT_NE(std::string::npos, pages[0].find(want)) << want << "\n"
                                                          << pages[0];
}

TEST_P(ReportGlueDb, StructRptExtWithoutTheYearDatabase)
{
    CString tmpl;
    GetPrintFile("Normal.rpn", tmpl);
    std::vector<std::string> titles = {"科目"};
    std::vector<char*> tptr = {titles[0].data()};
    // The single body cell is a null pointer, and StructTheRpt has to accept it.
    std::vector<char*> cells(1, nullptr);
    std::vector<int> widths = {40};
    CReport report;
    ASSERT_TRUE(report.StructTheRpt(tmpl, cells.data(), 1, 1, tptr.data(), widths.data(), 0));
    report.m_pTopPage->ZBT = "模板的单位";
    char* saved = g_lpszMqZwDBName;
    char none[] = "NoSuchYear";
    g_lpszMqZwDBName = none;
    // The title lines are handled before the year database is selected, so the failure returns 0
    // with the title lines changed and the page head still holding what it had.
    EXPECT_EQ(0, StructRPTExt(report));
    g_lpszMqZwDBName = saved;
    EXPECT_STREQ("", report.m_TopTitles[1]->ZBT);  // the title lines are already written
    EXPECT_STREQ("模板的单位", report.m_pTopPage->ZBT);
    EXPECT_STREQ("", report.m_pTopPage->YBT);
    // Nothing is printed here, and in the test above it was printing that freed the description,
    // so this test frees it itself.
    report.DeStructRpt();
}

DBTEST_ENGINES(ReportGlueDb);

}  // namespace
