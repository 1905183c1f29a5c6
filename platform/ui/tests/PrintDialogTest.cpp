// Guards against a print dialog whose choices are lost: the orientation a
// program hands it stays the page's, and "Print to File" with a typed name
// writes the job to that file (it went to the virtual printer's own folder);
// a plain OK keeps the virtual printer's own naming.
#include <filesystem>
#include <string>

#include "CommonDialogs.h"
#include "DC.h"
#include "MxCodePage.h"
#include "UiPrint.h"
#include "UiTestSupport.h"

namespace {

class PrintDialog : public CUiTest
{
};

TEST_F(PrintDialog, ChoicesOfTheDialogReachThePrinterDC)
{
    const std::string folder = TmpDir("print-dialog");  // ASCII: the same bytes in both code pages
    struct Case
    {
        const char* what;
        short orientation;
        const char* typed;  // the file name typed for "Print to File", or none
    } const cases[] = {
        {"landscape book printed to a typed file", DMORIENT_LANDSCAPE, "余额表-横向.pdf"},
        {"portrait page printed to a typed file", DMORIENT_PORTRAIT, "portrait.pdf"},
        {"OK on the offered file", DMORIENT_LANDSCAPE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_RETURNDC);
        mx::ui::DefaultDevMode(&dlg.m_devMode);
        dlg.m_devMode.dmFields |= DM_ORIENTATION;
        dlg.m_devMode.dmOrientation = c.orientation;
        const std::string typed = c.typed ? folder + "/" + c.typed : std::string();
        if (!typed.empty())
            std::filesystem::remove(mx::ToUtf8(typed));
        AnswerPrintDialog(typed);
        ASSERT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ(c.orientation, dlg.m_devMode.dmOrientation) << "the dialog turned the page";
        EXPECT_EQ(typed, std::string(dlg.GetOutputFile().GetString()));
        EXPECT_EQ(c.typed != nullptr, (dlg.m_pd.Flags & PD_PRINTTOFILE) != 0);
        ASSERT_NE(nullptr, dlg.GetPrinterDC());
        CDC dc;
        dc.Attach(dlg.GetPrinterDC());
        const bool wide = dc.GetDeviceCaps(HORZRES) > dc.GetDeviceCaps(VERTRES);
        EXPECT_EQ(c.orientation == DMORIENT_LANDSCAPE, wide);
        ASSERT_GT(dc.StartDoc("PrintReport"), 0);
        dc.StartPage();
        dc.TextOut(100, 100, "期末余额");
        dc.EndPage();
        dc.EndDoc();
        const std::string written = mx::ui::LastPrintedFile(dc.m_hDC);
        if (c.typed)
            EXPECT_EQ(typed, written);
        else
            EXPECT_EQ(mx::ui::VirtualPrinterFolder(), std::filesystem::path(written).parent_path().string());
        EXPECT_TRUE(std::filesystem::exists(mx::ToUtf8(written))) << written;
        dc.DeleteDC();
    }
}

}  // namespace
