// Notification-area icons over QSystemTrayIcon; its activations are posted to
// the owning window as the icon's callback message.
#include <QtGui/QPixmap>
#include <QtWidgets/QSystemTrayIcon>

#include <cstring>
#include <map>

#include "MxCodePage.h"
#include "TrayIcon.h"
#include "UiInt.h"

namespace {

// Maps each pair of window and id to a Qt tray icon, with the callback message and tip last set
// for it. Shell_NotifyIcon adds, changes and removes the entries, and Apply takes over only the
// fields the caller flagged. A Qt activation goes through ClickTrayIcon, which looks the pair up
// again and posts the callback, so tests and real clicks share one path.
struct Icon
{
    QSystemTrayIcon* tray = nullptr;
    UINT callback = 0;
    std::string tip;
};

std::map<std::pair<HWND, UINT>, Icon>& Icons()
{
    static auto* m = new std::map<std::pair<HWND, UINT>, Icon>;  // outlives static destructors
    return *m;
}

void Apply(Icon& ic, const NOTIFYICONDATA& d)
{
    if (d.uFlags & NIF_MESSAGE)
        ic.callback = d.uCallbackMessage;
    if (d.uFlags & NIF_TIP) {
        // szTip may fill its 128 bytes without a terminator, so strnlen bounds the read; the limit
        // for the kept text is 127 bytes.
        ic.tip = mx::CutBytes(std::string(d.szTip, strnlen(d.szTip, sizeof d.szTip)), sizeof d.szTip - 1);
        ic.tray->setToolTip(mx::ui::ToQ(ic.tip));
    }
    if (d.uFlags & NIF_ICON)
        if (QImage* img = mx::ui::BitmapImage(reinterpret_cast<HBITMAP>(d.hIcon)))
            ic.tray->setIcon(QIcon(QPixmap::fromImage(*img)));
}

int g_area = -1;  // SetNotificationArea's; -1 as the desktop says

// Whether the desktop shows notification-area icons at all.
bool AreaExists() { return g_area >= 0 ? g_area == 1 : QSystemTrayIcon::isSystemTrayAvailable(); }

}  // namespace

BOOL Shell_NotifyIcon(DWORD msg, PNOTIFYICONDATA d)
{
    if (!d || !IsWindow(d->hWnd))
        return FALSE;
    auto key = std::make_pair(d->hWnd, d->uID);
    auto& icons = Icons();
    auto it = icons.find(key);
    switch (msg) {
    case NIM_ADD: {
        // As on a desktop without a task bar: no icon can be added.
        if (it != icons.end() || !AreaExists())
            return FALSE;
        Icon ic;
        ic.tray = new QSystemTrayIcon(qApp);
        HWND h = d->hWnd;
        UINT id = d->uID;
        // Captures the pair and not the Icon, since ic is a local that is copied into the map
        // below. Activations other than Context and DoubleClick count as a left button release.
        QObject::connect(ic.tray, &QSystemTrayIcon::activated, ic.tray, [h, id](QSystemTrayIcon::ActivationReason r) {
            UINT m = r == QSystemTrayIcon::Context ? WM_RBUTTONUP : r == QSystemTrayIcon::DoubleClick ? WM_LBUTTONDBLCLK
                                                                                                      : WM_LBUTTONUP;
            mx::ui::test::ClickTrayIcon(h, id, m);
        });
        Apply(ic, *d);
        ic.tray->show();
        icons.emplace(key, ic);
        return TRUE;
    }
    case NIM_MODIFY:
        if (it == icons.end())
            return FALSE;
        Apply(it->second, *d);
        return TRUE;
    case NIM_DELETE:
        if (it == icons.end())
            return FALSE;
        it->second.tray->hide();
        // Deletion waits for the event loop, so the object outlives a signal it may be sending;
        // the entry goes at once.
        it->second.tray->deleteLater();
        icons.erase(it);
        return TRUE;
    default: return FALSE;
    }
}

bool mx::ui::test::ClickTrayIcon(HWND h, UINT id, UINT mouse)
{
    auto it = Icons().find(std::make_pair(h, id));
    if (it == Icons().end() || !IsWindow(h))
        return false;
    // An icon without a callback message posts nothing, yet the result is still true.
    if (it->second.callback)
        PostMessage(h, it->second.callback, id, static_cast<LPARAM>(mouse));
    return true;
}

std::string mx::ui::test::TrayIconTip(HWND h, UINT id)
{
    auto it = Icons().find(std::make_pair(h, id));
    return it == Icons().end() ? std::string() : it->second.tip;
}

// Folds the argument to -1, 0 or 1, so 7 becomes 1. Only NIM_ADD consults it; icons already shown
// stay.
void mx::ui::test::SetNotificationArea(int present) { g_area = present < 0 ? -1 : present != 0; }
