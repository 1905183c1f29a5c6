// Guards the preview against paging that leaves the host on another form
// than the page shows, buttons enabled where they lead nowhere, settings
// changes that keep a stale page, a settings dialog that takes bad numbers,
// and page-setup margins read in the wrong unit.
#include "FormPrinterTestSupport.h"

#include "MxCommCtrl.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace {

using namespace fptest;
namespace t = mx::ui::test;

class Preview : public CFormPrinterTest
{
};

CPreviewDlg* PreviewOf(CWnd* w) { return dynamic_cast<CPreviewDlg*>(w); }

void Command(CPreviewDlg* d, UINT nID) { d->SendMessage(WM_COMMAND, nID, 0); }

// The four paging buttons: first, previous, next, last enabled?
std::vector<bool> Paging(CPreviewDlg* d)
{
    std::vector<bool> v;
    for (UINT id : {ID_FPRINT_FIRST, ID_FPRINT_PREV, ID_FPRINT_NEXT, ID_FPRINT_LAST})
        v.push_back(d->m_bar.IsButtonEnabled(static_cast<int>(id)) != FALSE);
    return v;
}

std::string PageText(CPreviewDlg* d) { return WindowText(d->m_pageText.m_hWnd); }

void ClickPage(CPreviewDlg* d)
{
    const CRect r = d->m_wnd.PageRectInClient();
    t::MouseClick(d->m_wnd.m_hWnd, r.left + r.Width() / 3, r.top + r.Height() / 4);
}

}  // namespace

TEST_F(Preview, PagingZoomSettingsAndPageSetup)
{
    CVoucherHost host(7);
    Component c(mx::fprint::SecondBuildProfile());
    bool ran = false;
    t::SetDialogScript(IDD_FPRINT_PREVIEW, [&](CWnd* w) {
        CPreviewDlg* d = PreviewOf(w);
        ASSERT_NE(d, nullptr);
        ran = true;
        CPrintPreviewWnd& e = d->m_wnd;
        EXPECT_EQ(PageText(d), "第 1 页 共 2 页");
        EXPECT_EQ(Paging(d), (std::vector<bool>{false, false, true, true}));
        EXPECT_TRUE(e.IsZoomActual());
        t::RenderToPng(d->m_hWnd, OutPath("preview-page1-actual").append(".png").c_str());
        // A click on the page fits it into the window; a double click flips twice.
        ClickPage(d);
        EXPECT_FALSE(e.IsZoomActual());
        EXPECT_LT(e.FitScale(), 1.0f);
        t::RenderToPng(d->m_hWnd, OutPath("preview-page1-fitted").append(".png").c_str());
        const CRect r = e.PageRectInClient();
        t::DoubleClick(e.m_hWnd, r.CenterPoint().x, r.CenterPoint().y);
        EXPECT_FALSE(e.IsZoomActual());
        EXPECT_EQ(host.m_nCurrent, 0);  // the repaints leave the host where it was

        Command(d, ID_FPRINT_NEXT);
        EXPECT_EQ(PageText(d), "第 2 页 共 2 页");
        EXPECT_EQ(Paging(d), (std::vector<bool>{true, true, false, false}));
        EXPECT_EQ(host.m_nCurrent, 4);
        d->m_wnd.UpdateWindow();
        t::RenderToPng(d->m_hWnd, OutPath("preview-page2-fitted").append(".png").c_str());
        EXPECT_EQ(host.m_nCurrent, 4);
        Command(d, ID_FPRINT_FIRST);
        EXPECT_EQ(host.m_nCurrent, 0);
        Command(d, ID_FPRINT_LAST);
        EXPECT_EQ(host.m_nCurrent, 4);
        Command(d, ID_FPRINT_PREV);
        EXPECT_EQ(host.m_nCurrent, 0);
        EXPECT_EQ(PageText(d), "第 1 页 共 2 页");

        // The separator lines go back to page 1 from page 2 and show checked.
        Command(d, ID_FPRINT_LAST);
        Command(d, ID_FPRINT_SEPLINE);
        EXPECT_TRUE(e.m_set.bSepLine);
        EXPECT_EQ(PageText(d), "第 1 页 共 2 页");
        EXPECT_EQ(host.m_nCurrent, 0);
        EXPECT_TRUE(d->m_bar.GetState(ID_FPRINT_SEPLINE) & TBSTATE_CHECKED);
        Command(d, ID_FPRINT_PAGELINE);
        EXPECT_TRUE(e.m_set.bPageLine);
        EXPECT_TRUE(d->m_bar.GetState(ID_FPRINT_PAGELINE) & TBSTATE_CHECKED);
        ClickPage(d);  // back to actual size
        EXPECT_TRUE(e.IsZoomActual());
        EXPECT_EQ(e.GetScrollPos(SB_VERT), 0);  // a click high on the page keeps the top in view
        t::RenderToPng(d->m_hWnd, OutPath("preview-page1-lines").append(".png").c_str());
        // Fitted, then a click low on the page: at actual size it is scrolled towards it.
        ClickPage(d);
        const CRect fitted = e.PageRectInClient();
        t::MouseClick(e.m_hWnd, fitted.CenterPoint().x, fitted.top + fitted.Height() * 9 / 10);
        EXPECT_TRUE(e.IsZoomActual());
        int lo = 0, hi = 0;
        e.GetScrollRange(SB_VERT, &lo, &hi);
        CRect client;
        e.GetClientRect(&client);
        const int largest = hi - client.Height() + 1;
        EXPECT_EQ(e.GetScrollPos(SB_VERT), largest);
        // SB_TOP goes to the top on the vertical bar too; SB_BOTTOM to the largest position.
        e.SendMessage(WM_VSCROLL, SB_TOP, 0);
        EXPECT_EQ(e.GetScrollPos(SB_VERT), 0);
        e.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
        EXPECT_EQ(e.GetScrollPos(SB_VERT), largest);
        e.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
        EXPECT_EQ(e.GetScrollPos(SB_VERT), largest - 20);
        e.SendMessage(WM_VSCROLL, SB_TOP, 0);

        // The settings dialog refuses 2000 and stays open, then takes 80/20 at the top.
        mx::CMessageBoxResponder boxes([](const CString& problem) { ADD_FAILURE() << LPCSTR(problem); });
        boxes.Push(IDOK);
        bool paramRan = false;
        t::SetDialogScript(IDD_FPRINT_PARAM, [&](CWnd* p) {
            paramRan = true;
            EXPECT_EQ(ItemText(p, IDC_FPRINT_PAGELINE), "50");
            EXPECT_EQ(::IsDlgButtonChecked(p->m_hWnd, IDC_FPRINT_ALIGNLEFT), BST_CHECKED);
            t::TypeText(::GetDlgItem(p->m_hWnd, IDC_FPRINT_PAGELINE), "2000");
            t::Click(::GetDlgItem(p->m_hWnd, IDOK));
            EXPECT_TRUE(::IsWindow(p->m_hWnd));
            t::TypeText(::GetDlgItem(p->m_hWnd, IDC_FPRINT_PAGELINE), "80");
            t::TypeText(::GetDlgItem(p->m_hWnd, IDC_FPRINT_SEPLINE), "20");
            t::Click(::GetDlgItem(p->m_hWnd, IDC_FPRINT_ALIGNTOP));
            t::Click(::GetDlgItem(p->m_hWnd, IDOK));
        });
        Command(d, ID_FPRINT_PARAM);
        EXPECT_TRUE(paramRan);
        EXPECT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(e.m_set.nPageLineWidth, 80);
        EXPECT_EQ(e.m_set.nSepLineWidth, 20);
        EXPECT_FALSE(e.m_set.bAlignLeft);

        // Page setup: margins asked and answered in hundredths of a millimetre.
        DWORD flags = 0;
        LONG offeredLeft = -1;
        t::SetCommonDialogAnswer([&](CCommonDialog* cd) -> INT_PTR {
            auto* ps = dynamic_cast<CPageSetupDialog*>(cd);
            if (!ps)
                return IDCANCEL;
            flags = ps->m_psd.Flags;
            offeredLeft = ps->m_psd.rtMargin.left;
            ps->m_psd.rtMargin = CRect(1000, 500, 0, 0);
            return IDOK;
        });
        Command(d, ID_FPRINT_NEXT);
        Command(d, ID_FPRINT_SETUP);
        EXPECT_TRUE(flags & PSD_INHUNDREDTHSOFMILLIMETERS);
        EXPECT_EQ(offeredLeft, 0);
        EXPECT_EQ(e.m_set.nMarginLeft, 100);
        EXPECT_EQ(e.m_set.nMarginTop, 50);
        // Now one form across (10 mm margin, 2 mm spacing) and two down: four pages.
        EXPECT_EQ(e.m_layout.nCols, 1);
        EXPECT_EQ(PageText(d), "第 1 页 共 4 页");
        EXPECT_EQ(host.m_nCurrent, 0);

        // Print from the preview, cancelled in the Print dialog: nothing changes.
        t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDCANCEL; });
        Command(d, ID_FPRINT_PRINT);
        EXPECT_EQ(e.m_nLastPrinted, 0);
        EXPECT_EQ(PageText(d), "第 1 页 共 4 页");
        Command(d, ID_FPRINT_CLOSE);
    });
    EXPECT_EQ(c->Print(H(host), 1), S_OK);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(c->m_bPrintResult);
    // The settings made in the preview outlive the object.
    c->Release();
    c.p = new CFrmPrtCom(mx::fprint::SecondBuildProfile());
    EXPECT_EQ(c->Engine()->m_set.nPageLineWidth, 80);
    EXPECT_TRUE(c->Engine()->m_set.bSepLine);
}

TEST_F(Preview, PrintingFromThePreviewLeavesTheHostOnThePageShown)
{
    CVoucherHost host(7);
    Component c(mx::fprint::SecondBuildProfile());
    t::SetDialogScript(IDD_FPRINT_PREVIEW, [&](CWnd* w) {
        CPreviewDlg* d = PreviewOf(w);
        ASSERT_NE(d, nullptr);
        CPrintPreviewWnd& e = d->m_wnd;
        Command(d, ID_FPRINT_NEXT);
        ASSERT_EQ(host.m_nCurrent, 4);
        t::SetCommonDialogAnswer([](CCommonDialog* cd) -> INT_PTR { return dynamic_cast<CPrintDialog*>(cd) ? IDOK : IDCANCEL; });
        // A repaint of the preview near the end of the run must not walk the host.
        bool painted = false;
        host.m_onCode = [&](UINT code) {
            if (code == 2 && host.m_nCurrent == 5 && !painted) {
                painted = true;
                e.Invalidate(FALSE);
                e.SendMessage(WM_PAINT);
            }
        };
        Command(d, ID_FPRINT_PRINT);
        host.m_onCode = nullptr;
        EXPECT_TRUE(painted);
        EXPECT_EQ(e.m_nLastPrinted, 2);
        EXPECT_EQ(host.m_nCurrent, 4);
        EXPECT_EQ(PageText(d), "第 2 页 共 2 页");
        const std::string pdf = e.m_strLastFile;
        ASSERT_EQ(PdfPages(pdf), 2);
        const std::string second = fptest::PageText(pdf, 2);
        EXPECT_NE(second.find(U8("记-0005")), std::string::npos) << second;
        EXPECT_NE(second.find(U8("记-0007")), std::string::npos) << second;
        e.UpdateWindow();
        EXPECT_EQ(host.m_nCurrent, 4);
        Command(d, ID_FPRINT_CLOSE);
    });
    EXPECT_EQ(c->Print(H(host), 1), S_OK);
    EXPECT_FALSE(c->m_bPrintResult);  // a preview leaves PrintResult alone
}

TEST_F(Preview, OnePageDisablesAllPagingAndANoFormHostShowsAnEmptyPage)
{
    for (int n : {3, 0}) {
        CVoucherHost host(n);
        Component c(mx::fprint::SecondBuildProfile());
        t::SetDialogScript(IDD_FPRINT_PREVIEW, [&](CWnd* w) {
            CPreviewDlg* d = PreviewOf(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(PageText(d), "第 1 页 共 1 页") << n;
            EXPECT_EQ(Paging(d), (std::vector<bool>{false, false, false, false})) << n;
            Command(d, ID_FPRINT_NEXT);
            EXPECT_EQ(PageText(d), "第 1 页 共 1 页") << n;
            if (n == 0)
                t::RenderToPng(d->m_hWnd, OutPath("preview-no-form").append(".png").c_str());
            t::PressKey(d->m_hWnd, VK_ESCAPE);
        });
        EXPECT_EQ(c->Print(H(host), 1), S_OK);
    }
}

TEST_F(Preview, ZoomCursorsOfTheTwoBuilds)
{
    const struct
    {
        const CFrmPrtProfile& profile;
        BOOL actual;
        float fit;
        UINT cursor;
    } cases[] = {
        {mx::fprint::SecondBuildProfile(), TRUE, 0.5f, IDC_FPRINT_REDUCE},
        {mx::fprint::SecondBuildProfile(), TRUE, 1.5f, IDC_FPRINT_ENLARGE},
        {mx::fprint::SecondBuildProfile(), FALSE, 0.5f, IDC_FPRINT_ENLARGE},
        {mx::fprint::SecondBuildProfile(), FALSE, 1.5f, IDC_FPRINT_REDUCE},
        {mx::fprint::FirstBuildProfile(), TRUE, 0.5f, IDC_FPRINT_REDUCE},
        {mx::fprint::FirstBuildProfile(), FALSE, 0.5f, IDC_FPRINT_ENLARGE},
    };
    for (const auto& k : cases)
        EXPECT_EQ(k.profile.pfnZoomCursor(k.actual, k.fit), k.cursor) << k.profile.nBuild << " " << k.actual << " " << k.fit;
    // Both cursors are drawn pictures of this library.
    for (UINT id : {IDC_FPRINT_ENLARGE, IDC_FPRINT_REDUCE}) {
        SIZE size{};
        POINT hot{};
        HCURSOR h = ::LoadCursor(mx::fprint::FormPrinterModule(), MAKEINTRESOURCE(id));
        EXPECT_TRUE(mx::ui::GetCursorPicture(h, &size, &hot)) << id;
        EXPECT_EQ(size.cx, 16) << id;
    }
}
