// Test support of the window tests (see UiTestSupport.h).
#include "UiTestSupport.h"

#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "MxCodePage.h"
#include "MxGlobalMem.h"

extern char** environ;

void EnsureUiApp() { mx::ui::InitApplication(); }

int RunCaseAsLaterCopy(const char* lpszCase, const std::string& envEntry)
{
    char exe[4096] = {};
    // readlink writes no terminating NUL; the zeroed buffer with one byte held back supplies it.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return -100;
    // envp holds bare pointers, so this copy and the two argument strings below must live until
    // posix_spawn has returned.
    std::string env = envEntry;
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
        envp.push_back(*e);
    envp.push_back(env.data());
    envp.push_back(nullptr);
    std::string filter = std::string("--gtest_filter=") + lpszCase;
    // A DISABLED_ case would be skipped even when the filter names it.
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {exe, filter.data(), disabled.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, exe, nullptr, nullptr, argv, envp.data()) != 0)
        return -100;
    // A pidfd turns readable when its process ends and stays so, which means a child that ends
    // before the loop starts still wakes it. Without a pidfd the loop is skipped, and waitpid
    // alone waits while this process handles no events.
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        QEventLoop loop;
        QSocketNotifier ended(pidfd, QSocketNotifier::Read);
        QObject::connect(&ended, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        loop.exec();
        close(pidfd);
    }
    int status = 0;
    // Also collects the ended child, so that no zombie stays behind.
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status and counts as -100.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -100;
}

namespace {

// Looks for Qt's print dialog on each turn of the event loop (for at most
// some thousand turns) and answers it once it is the modal window.
void AnswerPrintDialogTurn(const QString& file, int turnsLeft)
{
    // Runs from a timer because the code that opens the dialog is blocked in the dialog's own
    // event loop, which still fires timers.
    QWidget* dlg = QApplication::activeModalWidget();
    if (!dlg || std::strcmp(dlg->metaObject()->className(), "QPrintDialog") != 0) {
        if (turnsLeft > 0)
            QTimer::singleShot(1, [file, turnsLeft] { AnswerPrintDialogTurn(file, turnsLeft - 1); });
        else
            ADD_FAILURE() << "no print dialog opened";
        return;
    }
    if (!file.isEmpty()) {
        // Both widgets are found by the object names Qt gives them inside its dialog.
        auto* printers = dlg->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!printers || !name) {
            ADD_FAILURE() << "the print dialog has no printer list or file name";
            // Closes the dialog, so that the test fails instead of hanging in the modal loop.
            QMetaObject::invokeMethod(dlg, "reject", Qt::QueuedConnection);
            return;
        }
        printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)" comes last
        name->setText(file);
    }
    // Queued, so the dialog closes after this timer call has returned.
    QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
}

}  // namespace

// Only sets the timer and returns, so it must be called before the code that opens the dialog.
void AnswerPrintDialog(const std::string& fileGb)
{
    const QString file = QString::fromUtf8(mx::ToUtf8(fileGb).c_str());
    QTimer::singleShot(0, [file] { AnswerPrintDialogTurn(file, 5000); });
}

std::string OutPath(const std::string& name) { return mx::ui::test::OutputFolder() + "/" + name; }

std::string TmpPath(const std::string& name)
{
    const char* t = std::getenv("MX_TEST_TMP");
    return std::string(t ? t : "/tmp") + "/" + name;
}

namespace {

// A folder that already exists is no error. The path is converted to UTF-8 for the file system
// only; the caller gets back the text it passed. A failure marks the test as failed but still
// returns the path.
std::string Made(const std::string& dir)
{
    std::error_code ec;
    std::filesystem::create_directories(mx::ToUtf8(dir), ec);
    EXPECT_FALSE(ec) << dir << ": " << ec.message();
    return dir;
}

}  // namespace

std::string OutDir(const std::string& name) { return Made(OutPath(name)); }
std::string TmpDir(const std::string& name) { return Made(TmpPath(name)); }

std::string WindowText(HWND hWnd)
{
    // One byte more than the text, for the NUL that GetWindowText writes; the resize then drops
    // it. "abc" takes a buffer of 4 and ends with length 3.
    std::string s(static_cast<size_t>(::GetWindowTextLength(hWnd)) + 1, '\0');
    s.resize(static_cast<size_t>(::GetWindowText(hWnd, s.data(), static_cast<int>(s.size()))));
    return s;
}

std::string ItemText(HWND hDlg, int nID) { return WindowText(::GetDlgItem(hDlg, nID)); }

std::string ClipboardText()
{
    std::string s;
    if (OpenClipboard(nullptr)) {
        if (HGLOBAL h = GetClipboardData(CF_TEXT)) {
            const char* p = static_cast<const char*>(GlobalLock(h));
            // The block may be larger than its text or lack a NUL, so the search stops at the
            // block's size. A block of 16 bytes holding "abc" and a NUL gives 3 bytes.
            s.assign(p, strnlen(p, GlobalSize(h)));
            GlobalUnlock(h);
        }
        CloseClipboard();
    }
    return s;
}

void PutClipboardText(const std::string& gb)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL h = GlobalAlloc(GHND, gb.size() + 1);
    ASSERT_NE(h, nullptr);
    std::memcpy(GlobalLock(h), gb.c_str(), gb.size() + 1);
    GlobalUnlock(h);
    // Once this succeeds the clipboard owns the block, so it is not freed here.
    ASSERT_NE(SetClipboardData(CF_TEXT, h), nullptr);
    ASSERT_TRUE(CloseClipboard());
}

void KeyboardPress(UINT nVirtKey)
{
    Qt::Key key = Qt::Key_unknown;
    QString text;
    switch (nVirtKey) {
    case VK_ESCAPE: key = Qt::Key_Escape, text = QStringLiteral("\x1b"); break;
    case VK_RETURN: key = Qt::Key_Return, text = QStringLiteral("\r"); break;
    case VK_TAB: key = Qt::Key_Tab, text = QStringLiteral("\t"); break;
    case VK_UP: key = Qt::Key_Up; break;
    case VK_DOWN: key = Qt::Key_Down; break;
    case VK_LEFT: key = Qt::Key_Left; break;
    case VK_RIGHT: key = Qt::Key_Right; break;
    case VK_F4: key = Qt::Key_F4; break;
    default: ADD_FAILURE() << "KeyboardPress: no key for " << nVirtKey; return;
    }
    // Under X an open popup holds the keyboard: its focus widget gets the
    // shortcut check and then the press, as the window system hands them on.
    QWidget* holder = QApplication::activePopupWidget();
    if (!holder)
        holder = QApplication::activeWindow();
    QWidget* target = holder && holder->focusWidget() ? holder->focusWidget() : holder;
    ASSERT_NE(nullptr, target) << "KeyboardPress: no window holds the keyboard";
    // Turns null when a handler deletes the widget, for example when Escape closes its window; the
    // remaining events are then not sent.
    QPointer<QWidget> alive(target);
    QKeyEvent check(QEvent::ShortcutOverride, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &check);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        if (!alive)
            break;
        QKeyEvent e(type, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &e);
    }
    // Handles what the key has posted, so that the caller sees its effects on return.
    mx::ui::PumpMessages();
}
