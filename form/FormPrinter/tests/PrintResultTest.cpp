// Guards PrintResult against reporting a print that did not happen: a
// refused call, a cancelled Print dialog, a failing document or page, a run
// cancelled from the progress dialog; and against printing with the old
// layout after another paper or orientation was chosen in the dialog.
#include "FormPrinterTestSupport.h"

#include "MxMessageBox.h"
#include "PrintProgressDlg.h"

namespace {

using namespace fptest;

class PrintResult : public CFormPrinterTest
{
protected:
    // PrintResult read as a caller reads it, through the dispatch table.
    static bool ResultOf(const Component& c)
    {
        VARIANT v;
        VariantInit(&v);
        EXPECT_EQ(mx::DispGetProperty(c.p, "PrintResult", &v), S_OK);
        return v.vt == VT_BOOL && v.boolVal != 0;
    }
    // One direct print without the dialog, so that PrintResult starts TRUE.
    static void PrintOnce(Component& c, CVoucherHost& host)
    {
        c->m_bSetup = FALSE;
        ASSERT_EQ(c->Print(H(host), 0), S_FALSE);
        ASSERT_TRUE(ResultOf(c));
        c->m_bSetup = TRUE;
    }
    static void AnswerPrintDialog(std::function<INT_PTR(CPrintDialog&)> fn)
    {
        mx::ui::test::SetCommonDialogAnswer([fn](CCommonDialog* d) -> INT_PTR {
            auto* pd = dynamic_cast<CPrintDialog*>(d);
            return pd ? fn(*pd) : IDCANCEL;
        });
    }
};

int FailStartDoc(CDC&, LPCSTR) { return SP_ERROR; }
int FailEndPage(CDC&) { return SP_ERROR; }

}  // namespace

TEST_F(PrintResult, ARefusedCallIsNoPrint)
{
    CVoucherHost host(2);
    Component c(mx::fprint::SecondBuildProfile());
    PrintOnce(c, host);
    for (LONG bad : {LONG{0}, LONG{0x7FFF0001}}) {
        mx::CMessageBoxResponder boxes([](const CString& problem) { ADD_FAILURE() << LPCSTR(problem); });
        boxes.Push(IDOK);
        EXPECT_EQ(c->Print(bad, 0), S_OK);
        EXPECT_FALSE(ResultOf(c)) << bad;
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, CString("数据操纵窗口非法！"));
        EXPECT_EQ(boxes.Boxes()[0].caption, CString("错误"));
        EXPECT_TRUE(boxes.Boxes()[0].nType & MB_ICONWARNING);
    }
}

TEST_F(PrintResult, CancelledDialogOrFailingPrinterGivesFalse)
{
    const CPrintDeviceCalls realCalls = mx::fprint::PrintDeviceCalls();
    CPrintDeviceCalls startDocFails = realCalls, endPageFails = realCalls;
    startDocFails.pfnStartDoc = &FailStartDoc;
    endPageFails.pfnEndPage = &FailEndPage;
    struct Case
    {
        const char* name;
        INT_PTR answer;
        const CPrintDeviceCalls* calls;
        bool badFolder;
    };
    const Case cases[] = {
        {"dialog cancelled", IDCANCEL, nullptr, false},
        {"StartDoc fails", IDOK, &startDocFails, false},
        {"EndPage fails", IDOK, &endPageFails, false},
        {"StartPage fails", IDOK, nullptr, true},  // the printer cannot write its file
    };
    for (const Case& k : cases) {
        CVoucherHost host(7);
        Component c(mx::fprint::SecondBuildProfile());
        PrintOnce(c, host);
        host.m_log.clear();
        AnswerPrintDialog([&](CPrintDialog&) { return k.answer; });
        mx::fprint::SetPrintDeviceCalls(k.calls);
        if (k.badFolder)
            setenv("MX_PRINT_FOLDER", "/proc/no-such-folder/print", 1);
        EXPECT_EQ(c->Print(H(host), 0), S_FALSE) << k.name;
        EXPECT_FALSE(ResultOf(c)) << k.name;
        EXPECT_EQ(c->Engine()->m_nLastPrinted, 0) << k.name;
        // Whatever happened, the host stands at its first form again.
        EXPECT_EQ(host.m_nCurrent, 0) << k.name;
        mx::fprint::SetPrintDeviceCalls(nullptr);
        setenv("MX_PRINT_FOLDER", folder.c_str(), 1);
    }
}

TEST_F(PrintResult, ARunCancelledFromTheProgressDialog)
{
    CVoucherHost host(7);
    Component c(mx::fprint::SecondBuildProfile());
    PrintOnce(c, host);
    const std::string firstFile = c->Engine()->m_strLastFile;
    AnswerPrintDialog([](CPrintDialog&) { return IDOK; });
    // The user presses Cancel while the third form is asked for.
    int nexts = 0;
    bool pressed = false;
    host.m_onCode = [&](UINT code) {
        CPrintProgressDlg& progress = c->Engine()->m_progress;
        if (code == 2 && ++nexts == 3 && progress.m_hWnd) {
            // Three of seven forms done before the third move on.
            EXPECT_EQ(ItemText(progress.m_hWnd, 218), "打印处理进度:42%");
            mx::ui::test::Click(::GetDlgItem(progress.m_hWnd, IDCANCEL));
            pressed = true;
        }
    };
    EXPECT_EQ(c->Print(H(host), 0), S_FALSE);
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(ResultOf(c));
    EXPECT_EQ(c->Engine()->m_nLastPrinted, 0);
    // The aborted document left no file; the progress dialog is gone.
    EXPECT_TRUE(std::filesystem::exists(mx::ToUtf8(firstFile)));
    EXPECT_NE(c->Engine()->m_strLastFile, firstFile);
    EXPECT_FALSE(std::filesystem::exists(mx::ToUtf8(c->Engine()->m_strLastFile)));
    EXPECT_EQ(c->Engine()->m_progress.m_hWnd, nullptr);
    EXPECT_EQ(host.m_nCurrent, 0);
    EXPECT_LT(CPrintProgressDlg::GetPos(), 7);
}

TEST_F(PrintResult, AnotherPaperInTheDialogIsLaidOutAgain)
{
    CVoucherHost host(7);
    Component c(mx::fprint::SecondBuildProfile());
    AnswerPrintDialog([](CPrintDialog& pd) {
        EXPECT_EQ(pd.m_pd.nMaxPage, 2);  // offered for A4 portrait, 2 × 2
        pd.m_devMode.dmFields |= DM_ORIENTATION;
        pd.m_devMode.dmOrientation = DMORIENT_LANDSCAPE;
        return IDOK;
    });
    EXPECT_EQ(c->Print(H(host), 0), S_FALSE);
    ASSERT_TRUE(ResultOf(c));
    const CPrintPreviewWnd& e = *c->Engine();
    // Landscape A4: two across, one down, four pages for seven forms.
    EXPECT_EQ(e.m_page.right, 2970);
    EXPECT_EQ(e.m_page.bottom, 2100);
    EXPECT_EQ(e.m_layout.nCols, 2);
    EXPECT_EQ(e.m_layout.nRows, 1);
    EXPECT_EQ(e.m_page.nLastPage, 4);
    EXPECT_FALSE(e.m_set.bPortrait);
    // The dialog's range was for the old layout; the whole new run printed.
    const std::string pdf = e.m_strLastFile;
    ASSERT_EQ(PdfPages(pdf), 4);
    EXPECT_NE(Shell("pdfinfo '" + mx::ToUtf8(pdf) + "'").find("842 x 595"), std::string::npos);
    EXPECT_NE(PageText(pdf, 4).find(U8(host.m_vouchers[6].no)), std::string::npos);
}
