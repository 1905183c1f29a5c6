// Guards the save dialog shown with Qt against losing the filter: callers pick
// the file's format by m_ofn.nFilterIndex, so the dialog starts at that filter
// and hands back the one chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "CommonDialogs.h"
#include "UiTestSupport.h"

namespace {

// Answers the next Qt file dialog: notes the filter it starts at, picks the
// filter choose and the file name, and accepts.
void AnswerQtDialog(QString* pStartFilter, const QString& choose, const QString& file)
{
    QTimer::singleShot(0, [=] {
        auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(fd, nullptr);
        *pStartFilter = fd->selectedNameFilter();
        fd->selectNameFilter(choose);
        fd->selectFile(file);
        static_cast<QDialog*>(fd)->accept();  // QFileDialog::accept, as the OK button runs it
    });
}

TEST(FileDialogFilter, StartsAtTheGivenFilterAndHandsBackTheChosenOne)
{
    EnsureUiApp();
    const std::string dir = TmpDir("filterdialog");
    const char filter[] = "Text Files (*.txt)|*.txt|Html Files (*.htm)|*.htm|dBase Files (*.dbf)|*.dbf||";
    CFileDialog dlg(FALSE, "txt", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, filter);
    dlg.m_ofn.nFilterIndex = 2;
    QString start;
    AnswerQtDialog(&start, QStringLiteral("dBase Files (*.dbf) (*.dbf)"), QString::fromStdString(dir + "/out.dbf"));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(start.toStdString(), "Html Files (*.htm) (*.htm)");  // Qt shows each filter with its patterns
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 3u);
    EXPECT_EQ(dlg.GetFileName(), CString("out.dbf"));
}

// A name typed without an extension takes the chosen filter's, not the
// default one: the department summary saved as "Text Files" is a ".txt".
TEST(FileDialogFilter, ANameWithoutExtensionTakesTheChosenFiltersOne)
{
    EnsureUiApp();
    const std::string dir = TmpDir("filterdialog-ext");
    const char filter[] = "SQLite Files (*.db)|*.db|Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
    const struct
    {
        const char* choose;
        const char* name;
    } cases[] = {{"Text Files (*.txt) (*.txt)", "out.txt"}, {"SQLite Files (*.db) (*.db)", "out.db"}, {"All Files (*.*) (*.*)", "out.db"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choose);
        CFileDialog dlg(FALSE, "db", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, filter);
        dlg.m_ofn.nFilterIndex = 1;
        QString start;
        AnswerQtDialog(&start, QString::fromUtf8(c.choose), QString::fromStdString(dir + "/out"));
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetFileName(), CString(c.name));
    }
}

}  // namespace
