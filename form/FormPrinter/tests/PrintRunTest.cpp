// Guards the printed run against forms landing on the wrong page or out of
// order, a page range or a copy that prints other vouchers, a host left
// somewhere else after the run, and separate mode losing the right part of
// a wide form; binding and separator lines are read from the page picture.
#include "FormPrinterTestSupport.h"

#include <fstream>

#include "MxDispArgs.h"

namespace {

using namespace fptest;

class PrintRun : public CFormPrinterTest
{
};

// The left edge, in points, of the first word of a page equal to word.
double WordLeft(const std::string& pdf, const std::string& word)
{
    const std::string xml = Shell("pdftotext -bbox -f 1 -l 1 '" + mx::ToUtf8(pdf) + "' -");
    const size_t at = xml.find(">" + word + "<");
    if (at == std::string::npos)
        return -1;
    const size_t x = xml.rfind("xMin=\"", at);
    return x == std::string::npos ? -1 : std::atof(xml.c_str() + x + 6);
}

// Where each voucher's number and amounts stand in the page text (npos: absent).
size_t Where(const std::string& page, const Voucher& v, bool bAmount = false)
{
    return bAmount ? Squeezed(page).find(Squeezed(v.debit).erase(Squeezed(v.debit).find('.'), 1))
                   : page.find(U8(v.no));
}

// The pixels of a PPM picture (P6), row by row.
struct Picture
{
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    bool Blue(int x, int y) const
    {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
        return p[2] > 150 && p[0] < 110 && p[1] < 110;
    }
};

Picture ReadPpm(const std::string& path)
{
    Picture pic;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> pic.w >> pic.h >> maxval;
    in.get();
    if (magic != "P6" || pic.w <= 0 || pic.h <= 0)
        return Picture{};
    pic.rgb.resize(static_cast<size_t>(pic.w) * pic.h * 3);
    in.read(reinterpret_cast<char*>(pic.rgb.data()), static_cast<std::streamsize>(pic.rgb.size()));
    return pic;
}

}  // namespace

TEST_F(PrintRun, SevenVouchersTwoByTwoOnTwoPagesInReadingOrder)
{
    CVoucherHost host(7);
    ASSERT_NE(host.m_pForm, nullptr);
    Component c(mx::fprint::SecondBuildProfile());
    c->m_bSetup = FALSE;
    ASSERT_EQ(mx::DispPutProperty(c.p, "PaperWidth", mx::VariantLong(1000)), S_OK);
    EXPECT_EQ(c->Print(H(host), 0), S_FALSE);
    EXPECT_TRUE(c->m_bPrintResult);
    CPrintPreviewWnd& e = *c->Engine();
    // The printable width of the printer used replaces the width put before.
    VARIANT width;
    VariantInit(&width);
    ASSERT_EQ(mx::DispGetProperty(c.p, "PaperWidth", &width), S_OK);
    EXPECT_EQ(width.lVal, 2100);
    EXPECT_EQ(e.m_layout.nCols, 2);
    EXPECT_EQ(e.m_layout.nRows, 2);
    EXPECT_EQ(e.m_page.nLastPage, 2);
    EXPECT_EQ(e.m_nProgressMax, 7);
    // The printable area of the printer used replaces the page area.
    EXPECT_EQ(e.m_page.right, 2100);
    EXPECT_EQ(e.m_page.bottom, 2970);
    const std::string pdf = e.m_strLastFile;
    ASSERT_EQ(PdfPages(pdf), 2);
    const std::string pages[2] = {PageText(pdf, 1), PageText(pdf, 2)};
    for (int i = 0; i < 7; ++i) {
        const Voucher& v = host.m_vouchers[static_cast<size_t>(i)];
        const std::string& mine = pages[i / 4];
        const std::string& other = pages[1 - i / 4];
        EXPECT_NE(Where(mine, v), std::string::npos) << v.no << "\n"
                                                     << mine;
        EXPECT_NE(Where(mine, v, true), std::string::npos) << v.debit << "\n"
                                                           << mine;
        EXPECT_EQ(Where(other, v), std::string::npos) << v.no;
        // Reading order: each voucher after the one before it on its page.
        if (i % 4 > 0) {
            EXPECT_LT(Where(mine, host.m_vouchers[static_cast<size_t>(i - 1)]), Where(mine, v)) << v.no;
        }
    }
    // The run ends where it started: the host at its first voucher.
    EXPECT_EQ(host.m_nCurrent, 0);
    EXPECT_EQ(host.m_log.back(), std::make_pair(1u, LPARAM{1}));
    PagePicture(pdf, 1, 60, OutPath("nup-page1"));
}

TEST_F(PrintRun, PageRangeAndCopiesPrintTheVouchersOfThatPage)
{
    struct Case
    {
        WORD copies;
        bool collate;
    };
    for (const Case& k : {Case{1, false}, Case{2, false}, Case{2, true}}) {
        CVoucherHost host(11);  // three pages of four
        Component c(mx::fprint::SecondBuildProfile());
        WORD offered = 0;
        mx::ui::test::SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
            auto* pd = dynamic_cast<CPrintDialog*>(d);
            if (!pd)
                return IDCANCEL;
            offered = pd->m_pd.nMaxPage;
            pd->m_pd.Flags |= PD_PAGENUMS;
            pd->m_pd.Flags = k.collate ? pd->m_pd.Flags | PD_COLLATE : pd->m_pd.Flags & ~static_cast<DWORD>(PD_COLLATE);
            pd->m_pd.nFromPage = pd->m_pd.nToPage = 2;
            pd->m_pd.nCopies = k.copies;
            return IDOK;
        });
        EXPECT_EQ(c->Print(H(host), 0), S_FALSE);
        ASSERT_TRUE(c->m_bPrintResult);
        EXPECT_EQ(offered, 3);
        const CPrintPreviewWnd& e = *c->Engine();
        EXPECT_EQ(e.m_nProgressMax, 4 * k.copies);
        const std::string pdf = e.m_strLastFile;
        ASSERT_EQ(PdfPages(pdf), k.copies) << k.copies;
        for (int p = 1; p <= k.copies; ++p) {
            const std::string text = PageText(pdf, p);
            for (int i = 4; i < 8; ++i)
                EXPECT_NE(Where(text, host.m_vouchers[static_cast<size_t>(i)]), std::string::npos)
                    << "copy " << p << " of " << k.copies << (k.collate ? " collated" : "") << "\n"
                    << text;
            EXPECT_EQ(Where(text, host.m_vouchers[3]), std::string::npos);
            EXPECT_EQ(Where(text, host.m_vouchers[8]), std::string::npos);
        }
        // Stepping to page 2: the first form, three moves with flag 0 and
        // one with flag 1; afterwards the host is back at its first form.
        const auto& log = host.m_log;
        auto it = std::find(log.begin(), log.end(), std::make_pair(1u, LPARAM{1}));
        size_t start = 0;
        for (size_t i = 0; i + 4 < log.size(); ++i)
            if (log[i] == std::make_pair(1u, LPARAM{1}) && log[i + 1] == std::make_pair(2u, LPARAM{0}))
                start = i;
        ASSERT_NE(it, log.end());
        ASSERT_GT(start, 0u);
        const std::vector<std::pair<UINT, LPARAM>> steps(log.begin() + static_cast<long>(start),
                                                         log.begin() + static_cast<long>(start) + 5);
        EXPECT_EQ(steps, (std::vector<std::pair<UINT, LPARAM>>{{1, 1}, {2, 0}, {2, 0}, {2, 0}, {2, 1}}));
        EXPECT_EQ(host.m_nCurrent, 0);
    }
}

TEST_F(PrintRun, SeparateModeSplitsAWideFormAcrossPages)
{
    CVoucherHost host(1, 1000, 420);  // about 265 mm wide on a 210 mm page
    Component c(mx::fprint::SecondBuildProfile());
    c->m_bSetup = FALSE;
    CPrintPreviewWnd& e = *c->Engine();
    e.m_bSeparate = TRUE;
    EXPECT_EQ(c->Print(H(host), 0), S_FALSE);
    ASSERT_TRUE(c->m_bPrintResult);
    EXPECT_EQ(e.m_layout.nPagesAcross, 2);
    EXPECT_EQ(e.m_page.nLastPage, 2);
    const std::string pdf = e.m_strLastFile;
    ASSERT_EQ(PdfPages(pdf), 2);
    const std::string left = PageText(pdf, 1), right = PageText(pdf, 2);
    EXPECT_NE(left.find(U8("记-0001")), std::string::npos) << left;
    EXPECT_EQ(left.find("RIGHTEND"), std::string::npos) << left;
    EXPECT_NE(right.find("RIGHTEND"), std::string::npos) << right;
    EXPECT_EQ(right.find(U8("记-0001")), std::string::npos) << right;
    EXPECT_EQ(host.m_nCurrent, 0);
}

TEST_F(PrintRun, BindingAndSeparatorLinesOnThePage)
{
    CVoucherHost host(4, 340, 420);  // 90 mm wide: two across beside the binding margin
    Component c(mx::fprint::SecondBuildProfile());
    c->m_bSetup = FALSE;
    CFormPrintSettings& s = c->Engine()->m_set;
    s.bPageLine = s.bSepLine = TRUE;
    s.nPageLineWidth = 100;  // 10 mm at the left
    s.nSepLineWidth = 40;
    ASSERT_EQ(c->Print(H(host), 0), S_FALSE);
    ASSERT_TRUE(c->m_bPrintResult);
    EXPECT_EQ(c->Engine()->m_layout.nCols, 2);
    EXPECT_EQ(c->Engine()->m_layout.nRows, 2);
    const std::string pdf = c->Engine()->m_strLastFile;
    const std::string png = OutPath("binding-separator");
    PagePicture(pdf, 1, 50, png);
    const std::string ppm = TmpPath("binding-separator");
    PagePicture(pdf, 1, 50, ppm, false);
    const Picture pic = ReadPpm(ppm + ".ppm");
    ASSERT_GT(pic.w, 0);
    // Columns and rows that hold a long run of blue: the binding line near
    // 10 mm, the vertical separator, and the horizontal one.
    std::vector<int> cols, rows;
    for (int x = 0; x < pic.w; ++x) {
        int n = 0;
        for (int y = 0; y < pic.h; ++y)
            n += pic.Blue(x, y);
        if (n > pic.h / 3)
            cols.push_back(x);
    }
    for (int y = 0; y < pic.h; ++y) {
        int n = 0;
        for (int x = 0; x < pic.w; ++x)
            n += pic.Blue(x, y);
        if (n > pic.w / 3)
            rows.push_back(y);
    }
    const int mm10 = static_cast<int>(10 / 25.4 * 50);
    ASSERT_FALSE(cols.empty());
    EXPECT_NEAR(cols.front(), mm10, 2);
    EXPECT_TRUE(std::any_of(cols.begin(), cols.end(), [&](int x) { return x > pic.w / 3; })) << "no separator";
    EXPECT_FALSE(rows.empty()) << "no horizontal separator";
}

TEST_F(PrintRun, TheBuildsPlaceFormsBesideTheBindingMarginDifferently)
{
    // 10 mm binding margin at the left: the second build moves the forms past
    // it, the first draws the line inside the margin and leaves them.
    const struct
    {
        const CFrmPrtProfile& profile;
        double mmLeft;
    } cases[] = {{mx::fprint::SecondBuildProfile(), 10.0}, {mx::fprint::FirstBuildProfile(), 0.0}};
    for (const auto& k : cases) {
        CVoucherHost host(4, 340, 420);
        CPrintPreviewWnd e(k.profile);
        e.m_set.bPageLine = TRUE;
        e.m_set.nPageLineWidth = 100;
        e.m_set.nSepLineWidth = 0;
        e.m_set.nMarginLeft = 0;
        e.m_set.nPaperSize = DMPAPER_A4;
        e.SetHost(host.m_hWnd, 4);
        e.ChoosePrinterAndLayOut();
        ASSERT_TRUE(e.PrintRun(FALSE)) << k.profile.nBuild;
        const double left = WordLeft(e.m_strLastFile, "RIGHTEND");
        ASSERT_GE(left, 0) << k.profile.nBuild;
        // RIGHTEND starts 180 pixels (47.6 mm) into the form.
        const double formLeftMm = left / 72.0 * 25.4 - 180 / 96.0 * 25.4;
        EXPECT_NEAR(formLeftMm, k.mmLeft, 1.5) << k.profile.nBuild;
        EXPECT_EQ(e.m_layout.nCols, 2) << k.profile.nBuild;
    }
}
