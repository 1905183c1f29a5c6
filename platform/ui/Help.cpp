// The help window and the map from help context ids to pages: one modeless
// top-level window of the layer holding a Qt text browser over the pages of
// the help folder, with back, forward and home, and links kept inside it.
#include "Help.h"

#include "Dialog.h"
#include "MxCodePage.h"
#include "MxPath.h"
#include "UiInt.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QToolBar>

namespace mx::ui {
namespace {

// Shows HTML help pages in a single window and turns context ids and keywords into page names. The
// WinHelp and HtmlHelp entries look a page up in the map file, ShowHelpPage resolves it to a file
// in the help folder with two fallbacks, and ShowHelpUrl creates the window if needed and loads
// the page. Clicked links come back through OnLink and pass the same ResolvePage check. All of
// them share one HelpState, which is filled by EnsureWindow and reset when the window is
// destroyed.
constexpr const char* kClass = "MxHelpWindow";
constexpr const char* kContents = "index.html";
constexpr int kToolBarHeight = 30;

// The widgets belong to the host widget, not to this struct. QPointer turns null when Qt deletes
// them, so a test for null is enough before use.
struct HelpState
{
    HWND hWnd = nullptr;
    QPointer<QToolBar> bar;
    QPointer<QTextBrowser> browser;
};

HelpState& S()
{
    static HelpState s;
    return s;
}

QString FolderQ()
{
    return ToQ(std::string(HelpFolder()));
}

// A page name made safe: the cleaned path of an existing file inside the
// help folder, or an empty text. Keeps any "#anchor".
QString ResolvePage(const QString& page, QString* pFragment)
{
    QString name = page, frag;
    // The anchor is cut off before the file test, since it is no part of the file name:
    // "a.html#top" is looked up as "a.html" with fragment "top".
    int hash = name.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        frag = name.mid(hash + 1);
        name.truncate(hash);
    }
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString folder = QDir::cleanPath(FolderQ());
    // Cleaning comes before the prefix test, so ".." steps are already folded: "../x.html" ends up
    // beside the folder and fails. The slash in the prefix keeps a sibling such as "help2" from
    // matching "help". Absolute names need their own test, because joining would turn them into
    // paths below the folder.
    QString path = QDir::cleanPath(folder + QLatin1Char('/') + name);
    if (name.isEmpty() || QDir::isAbsolutePath(name) || !path.startsWith(folder + QLatin1Char('/')) ||
        !QFileInfo(path).isFile())
        return {};
    // Written only on success, so a failed lookup leaves the caller's fragment as it was.
    if (pFragment)
        *pFragment = frag;
    return path;
}

// Map file: "[Context]" lines "id=page" (decimal or 0x hex ids) and the key
// "Default" for the page of an unmapped id; "[Keyword]" lines "keyword=page"
// for HELP_KEY (the keyword as written, UTF-8); ';' starts a comment line.
struct HelpMap
{
    std::map<DWORD, std::string> pages;
    std::map<QString, std::string> keywords;
    std::string defaultPage = kContents;
};

// Reads the file anew on each call, so an edited map counts from the next request. Without a file
// the map is empty and the default is the contents page. When a key is repeated, the last line
// wins.
HelpMap ReadMap()
{
    HelpMap m;
    QFile f(FolderQ() + QStringLiteral("/map.ini"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return m;
    bool keywords = false;
    while (!f.atEnd()) {
        QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Any other section, and lines before the first header, count as context entries.
            keywords = line.compare(QStringLiteral("[Keyword]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        int eq = line.indexOf(QLatin1Char('='));
        // Drops lines without "=" or with nothing before it. Only the first "=" splits, so a page
        // name may contain more.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || eq <= 0)
            continue;
        QString key = line.left(eq).trimmed();
        std::string page = line.mid(eq + 1).trimmed().toStdString();
        if (page.empty())
            continue;
        // Tested before "Default", which is therefore an ordinary keyword in this section.
        if (keywords) {
            m.keywords[key] = page;
            continue;
        }
        if (key.compare(QStringLiteral("Default"), Qt::CaseInsensitive) == 0) {
            m.defaultPage = page;
            continue;
        }
        bool ok = false;
        // Base 0 takes the base from the prefix: "0x10" is 16, and a leading zero means octal, so
        // "010" is 8. Text that is no number, or does not fit, is skipped.
        uint id = key.toUInt(&ok, 0);
        if (ok)
            m.pages[static_cast<DWORD>(id)] = page;
    }
    return m;
}

std::string RelativeName(const QUrl& url)
{
    QString rel = QDir(QDir::cleanPath(FolderQ())).relativeFilePath(url.toLocalFile());
    if (url.hasFragment())
        rel += QLatin1Char('#') + url.fragment();
    return rel.toStdString();
}

void Layout(HWND h)
{
    RECT rc;
    GetClientRect(h, &rc);
    if (S().bar)
        S().bar->setGeometry(0, 0, rc.right, kToolBarHeight);
    // The browser gets what the tool bar leaves. A client area 20 high would give -10, so the
    // height stops at 0.
    if (S().browser)
        S().browser->setGeometry(0, kToolBarHeight, rc.right, std::max<LONG>(0, rc.bottom - kToolBarHeight));
}

// A link of a page: pages of the help folder open in the window; anything
// else (other folders, network addresses) is ignored.
void OnLink(const QUrl& link)
{
    QTextBrowser* b = S().browser;
    if (!b)
        return;
    // Relative links count from the shown page: "../b.html" in "sub/a.html" means "b.html" of the
    // help folder.
    QUrl url = b->source().resolved(link);
    if (!url.isLocalFile())
        return;
    QString frag;
    // ResolvePage refuses absolute names, so the path is made relative to the folder first. The
    // local path carries no anchor; that is taken from the link below.
    QString path = ResolvePage(QDir(FolderQ()).relativeFilePath(url.toLocalFile()), &frag);
    if (path.isEmpty())
        return;
    QUrl target = QUrl::fromLocalFile(path);
    if (!link.fragment().isEmpty())
        target.setFragment(link.fragment());
    b->setSource(target);
}

LRESULT HelpProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SIZE:
        Layout(h);
        return 0;
    case WM_DESTROY:
        // Resetting the whole state makes the next request build a new window. A window that
        // EnsureWindow gives up half made is not recorded yet, so its end leaves the state alone.
        if (S().hWnd == h)
            S() = HelpState{};
        return 0;
    case WM_HELP:
        return TRUE;  // F1 inside the help window: already there
    default:
        return DefWindowProc(h, msg, wp, lp);
    }
}

HWND EnsureWindow()
{
    HelpState& s = S();
    if (s.hWnd && IsWindow(s.hWnd))
        return s.hWnd;
    // The class is registered once per process, and a failure is remembered too: later calls then
    // also answer null.
    static const ATOM atom = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = HelpProc;
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = kClass;
        return RegisterClass(&wc);
    }();
    if (!atom)
        return nullptr;
    HWND h =
        CreateWindowEx(0, kClass, "帮助", WS_OVERLAPPEDWINDOW, 120, 60, 640, 520, nullptr, nullptr, nullptr, nullptr);
    QWidget* host = h ? WidgetOf(h) : nullptr;
    if (!host) {
        if (h)
            DestroyWindow(h);
        return nullptr;
    }
    s.hWnd = h;
    s.bar = new QToolBar(host);
    s.browser = new QTextBrowser(host);
    // Without this the browser would follow links by itself, and OnLink could not turn any down.
    s.browser->setOpenLinks(false);
    s.browser->setSearchPaths({FolderQ()});
    QObject::connect(s.browser, &QTextBrowser::anchorClicked, s.browser, &OnLink);
    QTextBrowser* b = s.browser;
    QAction* back = s.bar->addAction(ToQ("后退"), b, &QTextBrowser::backward);
    QAction* fwd = s.bar->addAction(ToQ("前进"), b, &QTextBrowser::forward);
    s.bar->addAction(ToQ("目录"), b, [] { ShowHelpPage(kContents); });
    // The browser signals only later changes, so the buttons need their starting state set here.
    back->setEnabled(false);
    fwd->setEnabled(false);
    QObject::connect(b, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QObject::connect(b, &QTextBrowser::forwardAvailable, fwd, &QAction::setEnabled);
    s.bar->show();
    s.browser->show();
    // A WM_SIZE that arrives during CreateWindowEx finds no widgets to place, so the first layout
    // is done here.
    Layout(h);
    return h;
}

}  // namespace

CString HelpFolder()
{
    // This variable wins without a test that the folder exists, while the roots below are taken
    // only if they contain the help folder.
    QByteArray env = qgetenv("CORVENDA_RESOURCES");
    if (!env.isEmpty())
        return CString(mx::FromUtf8(env.toStdString()) + "/help");
    for (QByteArray root :
         {qgetenv("CORVENDA_HOME"), QByteArray(mx::ToUtf8(std::string(mx::InstallFolder())).c_str())}) {
        if (!root.isEmpty() && QDir(QString::fromUtf8(root) + QStringLiteral("/resources/help")).exists())
            return CString(mx::FromUtf8(root.toStdString()) + "/resources/help");
    }
#ifdef MX_UI_SOURCE_RESOURCES
    return CString(mx::FromUtf8(QDir::cleanPath(QStringLiteral(MX_UI_SOURCE_RESOURCES "/../help")).toStdString()));
#else
    return CString("resources/help");
#endif
}

std::string HelpPageOf(DWORD dwContext)
{
    HelpMap m = ReadMap();
    auto it = m.pages.find(dwContext);
    return it != m.pages.end() ? it->second : m.defaultPage;
}

std::string HelpPageOfKeyword(LPCSTR lpszKeyword)
{
    if (!lpszKeyword)
        return kContents;
    HelpMap m = ReadMap();
    // The lookup is case-sensitive.
    auto it = m.keywords.find(ToQ(lpszKeyword).trimmed());
    return it != m.keywords.end() ? it->second : std::string(kContents);
}

// Shown in front without taking the activation: a dialog opened with no
// parent takes the active window as its owner, and an owner of the help
// window would be disabled by, and end with, that dialog.
static BOOL ShowHelpUrl(const QUrl& url)
{
    HWND h = EnsureWindow();
    if (!h)
        return FALSE;
    S().browser->setSource(url);
    // SW_SHOWNA does not restore a minimized window, so that is done first.
    if (IsIconic(h))
        ShowWindow(h, SW_RESTORE);
    ShowWindow(h, SW_SHOWNA);
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

BOOL ShowHelpPage(const std::string& page)
{
    // Up to three tries: the page asked for, the map's default page, then the contents page. The
    // fragment comes from the try that succeeds, so the anchor of a missing page is not applied to
    // its replacement.
    QString frag;
    QString path = ResolvePage(QString::fromStdString(page), &frag);
    if (path.isEmpty())
        path = ResolvePage(QString::fromStdString(ReadMap().defaultPage), &frag);
    if (path.isEmpty())
        path = ResolvePage(QString::fromLatin1(kContents), &frag);
    if (path.isEmpty())
        return FALSE;
    QUrl url = QUrl::fromLocalFile(path);
    if (!frag.isEmpty())
        url.setFragment(frag);
    return ShowHelpUrl(url);
}

BOOL ShowHelpFile(const std::string& osPath)
{
    const QString path = QString::fromStdString(osPath);
    // The path is not tied to the help folder and has no fallback page.
    return QFileInfo(path).isFile() && ShowHelpUrl(QUrl::fromLocalFile(path));
}

void HelpCommandFrom(HWND hWnd)
{
    // The walk starts at the window itself. A dialog whose help id is 0 is passed over in favour
    // of its parents. An id of 0x82 becomes context 0x20082.
    for (HWND h = hWnd; h; h = GetParent(h)) {
        auto* dlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(h));
        if (dlg && dlg->GetHelpID()) {
            dlg->WinHelp(HID_BASE_RESOURCE + dlg->GetHelpID(), HELP_CONTEXT);
            return;
        }
    }
    if (CWnd* p = CWnd::FromHandlePermanent(hWnd))
        p->WinHelp(0, HELP_FINDER);
    else
        WinHelp(hWnd, nullptr, HELP_FINDER, 0);
}

}  // namespace mx::ui

BOOL WinHelp(HWND, LPCSTR, UINT uCommand, ULONG_PTR dwData)
{
    using namespace mx::ui;
    switch (uCommand) {
    case HELP_CONTEXT:
        return ShowHelpPage(HelpPageOf(static_cast<DWORD>(dwData)));
    case HELP_QUIT:
        // Closing when no window is open also counts as success.
        if (test::HelpWindow())
            DestroyWindow(test::HelpWindow());
        return TRUE;
    // HELP_INDEX has the same value as HELP_CONTENTS and so lands here too.
    case HELP_CONTENTS:
    case HELP_FINDER:
        return ShowHelpPage(kContents);
    case HELP_KEY:
        return ShowHelpPage(HelpPageOfKeyword(reinterpret_cast<LPCSTR>(dwData)));
    default:
        return FALSE;
    }
}

HWND HtmlHelp(HWND hWndCaller, LPCSTR, UINT uCommand, DWORD_PTR dwData)
{
    using namespace mx::ui;
    BOOL ok = FALSE;
    switch (uCommand) {
    case HH_DISPLAY_TOPIC: {
        const char* page = reinterpret_cast<const char*>(dwData);
        // The name arrives in the system code page, while ShowHelpPage reads UTF-8.
        ok = ShowHelpPage(page && *page ? mx::ToUtf8(page) : std::string(kContents));
        break;
    }
    case HH_DISPLAY_TOC:
        ok = WinHelp(hWndCaller, nullptr, HELP_FINDER, 0);
        break;
    case HH_HELP_CONTEXT:
        ok = WinHelp(hWndCaller, nullptr, HELP_CONTEXT, dwData);
        break;
    case HH_CLOSE_ALL:
        // The result stays FALSE on purpose of the return below, which then answers null.
        WinHelp(hWndCaller, nullptr, HELP_QUIT, 0);
        break;
    default:
        break;
    }
    return ok ? test::HelpWindow() : nullptr;
}

namespace mx::ui::test {

// WinHelp and HtmlHelp use this as well. A handle that no longer names a window counts as none.
HWND HelpWindow()
{
    return S().hWnd && IsWindow(S().hWnd) ? S().hWnd : nullptr;
}

std::string HelpPage()
{
    return S().browser ? RelativeName(S().browser->source()) : std::string();
}

void FollowHelpLink(const std::string& href)
{
    // Runs the same slot that a click on a link reaches.
    OnLink(QUrl(QString::fromStdString(href)));
}

void HelpBack()
{
    if (S().browser)
        S().browser->backward();
}

void HelpForward()
{
    if (S().browser)
        S().browser->forward();
}

void HelpHome()
{
    // Unlike back and forward, this opens the window when it is closed.
    ShowHelpPage(kContents);
}

}  // namespace mx::ui::test
