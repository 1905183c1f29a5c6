// Guards against a print dialog whose choices are lost: the orientation a
// program hands it stays the page's, and "Print to File" with a typed name
// writes the job to that file (it went to the virtual printer's own folder);
// a plain OK writes the file the dialog offered, not one named after the
// document; the dialog stands on the window the user works in, and its file
// name box has no completer that pops up and takes the keys.
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

#include <cstring>
#include <filesystem>
#include <functional>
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
        const std::string shown = dlg.GetOutputFile().GetString();
        if (c.typed)
            EXPECT_EQ(typed, shown);
        else
            EXPECT_EQ(mx::ui::VirtualPrinterFolder(), std::filesystem::path(shown).parent_path().string());
        EXPECT_NE(0u, dlg.m_pd.Flags & PD_PRINTTOFILE);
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
        // The file written is the one the dialog showed, whatever the document's name.
        const std::string written = mx::ui::LastPrintedFile(dc.m_hDC);
        EXPECT_EQ(shown, written);
        EXPECT_TRUE(std::filesystem::exists(mx::ToUtf8(written))) << written;
        dc.DeleteDC();
    }
}

// The dialog of a program that names no owner stands on the active window
// (transient for it, so it never hides behind), its file name is typed
// without a completer, and its place is repainted as soon as it closes.
// A window that counts its paints.
class CPaintedOwner : public CWnd
{
public:
    int m_nPaints = 0;

protected:
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        if (m == WM_PAINT)
            ++m_nPaints;
        return CWnd::WindowProc(m, w, l);
    }
};

TEST_F(PrintDialog, StandsOnTheActiveWindowAndTypesFileNamesPlainly)
{
    CPaintedOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, "#32770", "报表", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(300, 200, 800, 600), nullptr, 0));
    owner.SetActiveWindow();
    bool seen = false;
    QWidget* parent = nullptr;
    int completers = -1, paintsOpen = 0;
    std::function<void(int)> look = [&](int turns) {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || std::strcmp(d->metaObject()->className(), "QPrintDialog") != 0) {
            if (turns > 0)
                QTimer::singleShot(1, [&, turns] { look(turns - 1); });
            return;
        }
        seen = true;
        paintsOpen = owner.m_nPaints;
        parent = d->parentWidget();
        completers = 0;
        for (QLineEdit* e : d->findChildren<QLineEdit*>())
            completers += e->completer() != nullptr;
        QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
    };
    QTimer::singleShot(0, [&] { look(5000); });
    CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_NOSELECTION);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    ASSERT_TRUE(seen);
    EXPECT_EQ(parent, mx::ui::test::QtWidgetOf(owner.m_hWnd));
    EXPECT_EQ(completers, 0);
    // Closed, its place on the owner is painted again before the program goes on.
    EXPECT_GT(owner.m_nPaints, paintsOpen);
    owner.DestroyWindow();
}

}  // namespace
