// The Qt application behind the windows and the message pump: posted
// messages wait in the layer's queue and are dispatched (through the message
// filters) when Qt is idle, in the order they were posted; modal loops and
// long work pump the same way. Message boxes are shown as Qt message boxes.
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtGui/QScreen>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <memory>

#include "MxClock.h"
#include "MxMessageBox.h"
#include "UiApp.h"
#include "UiInt.h"
#include "UiMessageBoxLook.h"

namespace mx::ui {
namespace {

struct PumpState
{
    bool wakePending = false;
    bool quit = false;
    int exitCode = 0;
    int peeking = 0;
};
PumpState g_pump;

// Receives the wake-up event of the queue and dispatches what is waiting.
class Dispatcher : public QObject
{
public:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        g_pump.wakePending = false;
        if (g_pump.peeking == 0)
            DispatchQueued();
        return true;
    }
};

Dispatcher* g_dispatcher = nullptr;

std::unique_ptr<CMessageBoxLook>& Look()
{
    static std::unique_ptr<CMessageBoxLook> look;
    return look;
}

// Room a window manager's title bar takes beside the caption: its icon, up
// to three buttons and the margins.
constexpr int kTitleBarRoom = 120;

// The box for a call, its buttons answering their ids; the escape button
// is Cancel, else No of a two-button box, else the only button.
void BuildBox(QMessageBox& box, const CString& text, const CString& caption, UINT nType,
              std::map<QAbstractButton*, int>& answer)
{
    box.setWindowTitle(ToQ(caption.str()));
    box.setText(ToQ(text.str()));
    switch (nType & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B
    {
        int id;
        const char* text;
    } const names[] = {{IDOK, "确定"}, {IDCANCEL, "取消"}, {IDABORT, "终止(&A)"}, {IDRETRY, "重试(&R)"}, {IDIGNORE, "忽略(&I)"}, {IDYES, "是(&Y)"}, {IDNO, "否(&N)"}};
    std::vector<int> ids = mx::MessageBoxButtons(nType);
    int def = mx::MessageBoxDefault(nType);
    for (int id : ids)
        for (const B& b : names)
            if (b.id == id) {
                QPushButton* pb = box.addButton(ToQ(b.text), QMessageBox::ActionRole);
                answer[pb] = id;
                if (id == def)
                    box.setDefaultButton(pb);
                if (id == IDCANCEL || (id == IDNO && ids.size() == 2) || (ids.size() == 1))
                    box.setEscapeButton(pb);
            }
    // The window manager writes the caption in a bold title font beside its
    // icon and buttons: the box is at least that wide, so the caption is
    // read whole (Qt's own allowance is for a plain font and one button).
    // Added last: the icon and the buttons lay the box out anew.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        QFont titleFont = box.font();
        titleFont.setBold(true);
        const int need = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
        grid->addItem(new QSpacerItem(need, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    if (const CMessageBoxLook* look = Look().get()) {
        // Colours through a style sheet: the platform style would otherwise
        // keep its own button faces whatever the palette says.
        auto css = [](COLORREF c) { return ToQColor(c).name(); };
        box.setStyleSheet(QStringLiteral("QMessageBox { background: %1; } QMessageBox QLabel { color: %2; } "
                                         "QMessageBox QPushButton { background: %3; color: %4; border: 1px solid %5; "
                                         "border-radius: 3px; min-width: 64px; padding: 3px 8px; } "
                                         "QMessageBox QPushButton:default { border: 2px solid %5; }")
                              .arg(css(look->crBack), css(look->crText), css(look->crButton), css(look->crButtonText),
                                   css(look->crFrame)));
    }
}

// A message box centred over its window as a dialog is (Qt's own placement
// centres the frame, a little higher), inside the screen; placed once its
// size is known, before it maps.
class CCentredBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);
        QWidget* over = parentWidget();
        if (!over)
            return;
        QPoint at = over->geometry().center() - QPoint(width() / 2, height() / 2);
        if (const QScreen* screen = over->screen()) {
            const QRect s = screen->availableGeometry();
            at.setX(std::clamp(at.x(), s.left(), std::max(s.left(), s.right() + 1 - width())));
            at.setY(std::clamp(at.y(), s.top(), std::max(s.top(), s.bottom() + 1 - height())));
        }
        move(at);
    }
};

int ShowBox(HWND hWnd, const CString& text, const CString& caption, UINT nType)
{
    // The offscreen platform has nobody to answer: a box that no responder
    // takes is written to standard error and given its default answer, so a
    // headless run never waits for ever on a question nobody sees.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        const int def = mx::MessageBoxDefault(nType);
        std::fprintf(stderr, "message box without a screen (answered %d): %s: %s\n", def,
                     ToQ(caption.str()).toUtf8().constData(), ToQ(text.str()).toUtf8().constData());
        return def;
    }
    // A box stands on its window's top-level window, or on the window in
    // front of it when a modal window has disabled that one; a box of no
    // window (or of one not shown) on the active window, so that it never
    // opens behind the window the user works in.
    HWND root = PlacementOwner(hWnd ? FrontOfOwner(GetAncestor(hWnd, GA_ROOT)) : nullptr);
    // Never on a disabled window, which would disable the box with it: on
    // the enabled one in front of it, else on none.
    if (root && !IsWindowEnabled(root))
        root = FrontOfOwner(root);
    if (root && !IsWindowEnabled(root))
        root = nullptr;
    CCentredBox box(WidgetOf(root) ? WidgetOf(root)->window() : nullptr);
    std::map<QAbstractButton*, int> answer;
    BuildBox(box, text, caption, nType, answer);
    std::vector<int> ids = mx::MessageBoxButtons(nType);
    box.exec();
    RepaintUncoveredArea(box.frameGeometry(), &box);
    auto it = answer.find(box.clickedButton());
    return it != answer.end() ? it->second
                              : (std::find(ids.begin(), ids.end(), IDCANCEL) != ids.end() ? IDCANCEL
                                                                                          : mx::MessageBoxDefault(nType));
}

}  // namespace

void WakeQueue()
{
    if (!g_dispatcher || g_pump.wakePending)
        return;
    g_pump.wakePending = true;
    QCoreApplication::postEvent(g_dispatcher, new QEvent(QEvent::User));
}

void DispatchQueued()
{
    MSG m;
    // Only what was posted before this round: new posts wait for the next one,
    // so Qt's own events keep flowing between rounds.
    size_t n = 0;
    while (n++ < 256 && PopMessage(&m, nullptr, 0, 0, true)) {
        if (m.message == WM_QUIT) {
            g_pump.quit = true;
            g_pump.exitCode = static_cast<int>(m.wParam);
            break;
        }
        if (!(m.hwnd && AfxPreTranslateMessage(&m)))
            DispatchMessage(&m);
    }
    if (HasQueuedMessages())
        WakeQueue();
}

void PumpWait()
{
    if (!QCoreApplication::instance())
        return;
    if (HasQueuedMessages())
        WakeQueue();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
}

void SetQuitPosted(int nExitCode)
{
    g_pump.quit = true;
    g_pump.exitCode = nExitCode;
}

void InitApplication(int* argc, char** argv)
{
    static int s_argc = 1;
    static char s_name[] = "corvenda";
    static char* s_argv[] = {s_name, nullptr};
    if (!QApplication::instance()) {
        if (qgetenv("QT_QPA_PLATFORM").isEmpty() && qgetenv("DISPLAY").isEmpty() && qgetenv("WAYLAND_DISPLAY").isEmpty())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc ? *argc : s_argc, argv ? argv : s_argv);
        QApplication::setQuitOnLastWindowClosed(false);
        QFont f(QStringLiteral("AR PL UMing CN"));
        f.setPixelSize(12);
        QApplication::setFont(f);
        // Qt's own dialogs and buttons (file, print, page set-up) speak the
        // system's language: the Chinese translations Qt ships.
        auto* qtStrings = new QTranslator(qApp);
        if (qtStrings->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qtStrings);
        else
            delete qtStrings;
    }
    if (!g_dispatcher) {
        g_dispatcher = new Dispatcher;
        g_dispatcher->moveToThread(QCoreApplication::instance()->thread());
        mx::SetMessageBoxPresenter(&ShowBox);
        RegisterInputFilter();
    }
}

void SetMessageBoxLook(const CMessageBoxLook* pLook)
{
    Look() = pLook ? std::make_unique<CMessageBoxLook>(*pLook) : nullptr;
}

const CMessageBoxLook* GetMessageBoxLook() { return Look().get(); }

namespace test {

bool RenderMessageBoxToPng(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType, LPCSTR lpszPath)
{
    InitApplication();
    if (!lpszPath)
        return false;
    QMessageBox box;
    std::map<QAbstractButton*, int> answer;
    BuildBox(box, CString(lpszText ? lpszText : ""), CString(lpszCaption ? lpszCaption : "错误"), nType, answer);
    box.ensurePolished();
    box.adjustSize();
    box.setAttribute(Qt::WA_DontShowOnScreen);
    box.show();
    QCoreApplication::processEvents();
    const bool ok = box.grab().save(ToQ(std::string(lpszPath)), "PNG");
    box.hide();
    return ok;
}

}  // namespace test

bool IsApplicationReady() { return g_dispatcher != nullptr; }

bool HasDisplay()
{
    const QByteArray platform =
        QGuiApplication::instance() ? QGuiApplication::platformName().toUtf8() : qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal"))
        return false;
    return !platform.isEmpty() || !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

int RunMessageLoop()
{
    InitApplication();
    g_pump.quit = false;
    while (!g_pump.quit) {
        PumpWait();
        CWnd::DeleteTempMap();
    }
    return g_pump.exitCode;
}

void PumpMessages()
{
    if (!QCoreApplication::instance())
        return;
    for (int round = 0; round < 16; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        DispatchQueued();
        if (!HasQueuedMessages())
            break;
    }
}

bool PumpUntil(const std::function<bool()>& cond, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > ms)
            return cond();
        if (HasQueuedMessages())
            WakeQueue();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 20);
    }
    return true;
}

}  // namespace mx::ui

using namespace mx::ui;

BOOL PeekMessage(LPMSG m, HWND h, UINT lo, UINT hi, UINT remove)
{
    if (QCoreApplication::instance()) {
        g_pump.peeking++;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        g_pump.peeking--;
    }
    if (g_pump.quit && (h == nullptr)) {
        if (m)
            *m = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(g_pump.exitCode), 0, 0, {}};
        if (remove & PM_REMOVE)
            g_pump.quit = false;
        return TRUE;
    }
    MSG tmp;
    bool got = PopMessage(m ? m : &tmp, h, lo, hi, (remove & PM_REMOVE) != 0);
    if (HasQueuedMessages())
        WakeQueue();
    return got;
}

BOOL GetMessage(LPMSG m, HWND h, UINT lo, UINT hi)
{
    for (;;) {
        if (PeekMessage(m, h, lo, hi, PM_REMOVE))
            return m->message != WM_QUIT;
        if (QCoreApplication::instance()) {
            g_pump.peeking++;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 50);
            g_pump.peeking--;
        }
    }
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessage(const MSG* m)
{
    if (!m)
        return 0;
    if (m->message == WM_TIMER && m->lParam) {
        reinterpret_cast<TIMERPROC>(m->lParam)(m->hwnd, WM_TIMER, m->wParam, GetTickCount());
        return 0;
    }
    return SendMessage(m->hwnd, m->message, m->wParam, m->lParam);
}

void PostQuitMessage(int nExitCode)
{
    SetQuitPosted(nExitCode);
    WakeQueue();
}
