// Guards against Qt's own dialogs speaking English in a Chinese program: the
// application loads the translations Qt ships, so the file dialog of a save
// and the print dialog's buttons read in Chinese.
#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include "UiTestSupport.h"

namespace {

class QtStrings : public CUiTest
{
};

TEST_F(QtStrings, FileDialogSpeaksChinese)
{
    QFileDialog dlg(nullptr, QStringLiteral("备份"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.resize(560, 360);
    QStringList labels;
    for (QLabel* l : dlg.findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("查找范围："))) << labels.join('|').toStdString();
    EXPECT_FALSE(labels.contains(QStringLiteral("Look in:"))) << labels.join('|').toStdString();
    QDialogButtonBox* box = dlg.findChild<QDialogButtonBox*>();
    ASSERT_NE(nullptr, box);
    QStringList buttons;
    for (QAbstractButton* b : box->buttons())
        buttons << b->text();
    EXPECT_TRUE(buttons.contains(QStringLiteral("保存(&S)"))) << buttons.join('|').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("取消"))) << buttons.join('|').toStdString();
    dlg.setAttribute(Qt::WA_DontShowOnScreen);
    dlg.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg.grab().save(QString::fromStdString(OutPath("qt-file-dialog.png")), "PNG"));
    dlg.hide();
}

// The print dialog's own words (it lives in the print support library the
// window layer links): Print, Options, Print to File, Cancel.
TEST_F(QtStrings, PrintDialogWordsAreChinese)
{
    struct Word
    {
        const char* context;
        const char* english;
    } const words[] = {{"QPrintDialog", "Print"}, {"QPrintDialog", "&Options >>"}, {"QPrintDialog", "Print to File (PDF)"}, {"QPlatformTheme", "Cancel"}};
    for (const Word& w : words) {
        const QString t = QCoreApplication::translate(w.context, w.english);
        EXPECT_NE(QString::fromUtf8(w.english), t) << w.context << " / " << w.english;
    }
}

}  // namespace
