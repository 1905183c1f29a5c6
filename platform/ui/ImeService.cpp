// The session's input-method service: fcitx5's controller interface or
// IBus, both on D-Bus, else the single fixed entry.
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusInterface>
#include <QtDBus/QDBusReply>
#include <QtDBus/QDBusVariant>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <memory>

#include "MxCodePage.h"
#include "MxImeService.h"
#include "UiApp.h"
#include "UiInt.h"

namespace mx::ui {

// Lists, reports and switches input methods through one interface, with an implementation for each
// kind of service. InputMethodService hands out the installed object if there is one, else the one
// SessionService picks on its first call and then keeps. The two D-Bus classes read the service's
// reply in List and store the ids in m_names; that vector gives an index its meaning, so
// ActiveIndex needs a List before it, while Activate makes that call itself. LoadIcon stands apart
// from the services and turns the icon name of a listed entry into a small bitmap.
CInputMethodService::~CInputMethodService() = default;

namespace {

// Bounds the entries List takes from a bus reply; whatever follows the first 256 is left unread
// and has no index.
constexpr std::size_t kMaxMethods = 256;

QString ToQ(const CString& s) { return QString::fromStdString(mx::ToUtf8(s.str())); }
CString FromQ(const QString& s) { return CString(mx::FromUtf8(s.toStdString()).c_str()); }

// One entry, no description, no icon: the selector shows its own.
class CFixedService : public CInputMethodService
{
public:
    std::vector<CInputMethodInfo> List() override { return {CInputMethodInfo{}}; }
    int ActiveIndex() override { return 0; }
    bool Activate(int nIndex) override { return nIndex == 0; }
};

// fcitx5: the methods of the current group, described by the available ones.
class CFcitxService : public CInputMethodService
{
public:
    CFcitxService()
        : m_if("org.fcitx.Fcitx5", "/controller", "org.fcitx.Fcitx.Controller1", QDBusConnection::sessionBus())
    {
    }

    std::vector<CInputMethodInfo> List() override
    {
        std::vector<CInputMethodInfo> out;
        // The group's reply carries only names and layouts, so labels and icons are gathered here
        // first and joined to it by unique name.
        QMap<QString, std::pair<QString, QString>> described;  // name -> (label, icon)
        QDBusMessage avail = m_if.call("AvailableInputMethods");
        if (avail.type() == QDBusMessage::ReplyMessage && !avail.arguments().isEmpty()) {
            const QDBusArgument a = avail.arguments().at(0).value<QDBusArgument>();
            a.beginArray();
            while (!a.atEnd()) {
                QString unique, name, native, icon, label, lang;
                bool configurable = false;
                a.beginStructure();
                // QDBusArgument is read strictly forward, so the variables must follow the reply's
                // field order, and fields that are not wanted still have to be read.
                a >> unique >> name >> native >> icon >> label >> lang >> configurable;
                a.endStructure();
                described[unique] = {name, icon};
            }
            a.endArray();
        }
        const QDBusReply<QString> group = m_if.call("CurrentInputMethodGroup");
        QDBusMessage info = m_if.call("InputMethodGroupInfo", group.isValid() ? group.value() : QString());
        // The methods are the second argument of the reply; with fewer than two there is nothing
        // to unpack and the list is empty.
        if (info.type() != QDBusMessage::ReplyMessage || info.arguments().size() < 2)
            return out;
        const QDBusArgument items = info.arguments().at(1).value<QDBusArgument>();
        items.beginArray();
        while (!items.atEnd() && out.size() < kMaxMethods) {
            QString name, layout;
            items.beginStructure();
            items >> name >> layout;
            items.endStructure();
            // QMap::value gives an empty pair for an unknown key, so a method of the group that
            // was not described is still listed, with its id alone.
            const auto d = described.value(name);
            out.push_back(CInputMethodInfo{FromQ(name), FromQ(d.first), FromQ(d.second)});
        }
        items.endArray();
        // Same order as the returned entries: entry 2 of the list is m_names[2] for ActiveIndex
        // and Activate.
        m_names.clear();
        for (const CInputMethodInfo& m : out)
            m_names.push_back(m.sId);
        return out;
    }

    // Asks the service on each call but looks the answer up in the ids of the last List. Gives -1
    // when the call fails, when no List has filled m_names, or when the current method is not
    // among them.
    int ActiveIndex() override
    {
        const QDBusReply<QString> cur = m_if.call("CurrentInputMethod");
        if (!cur.isValid())
            return -1;
        const CString name = FromQ(cur.value());
        for (std::size_t i = 0; i < m_names.size(); ++i)
            if (m_names[i] == name)
                return static_cast<int>(i);
        return -1;
    }

    bool Activate(int nIndex) override
    {
        // Refreshes m_names first, so that the index is checked and resolved against the group's
        // present order.
        List();
        if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_names.size())
            return false;
        // An error reply from the service counts as failure; the content of a normal reply is not
        // looked at.
        return m_if.call("SetCurrentIM", ToQ(m_names[static_cast<std::size_t>(nIndex)])).type() ==
               QDBusMessage::ReplyMessage;
    }

private:
    QDBusInterface m_if;
    std::vector<CString> m_names;
};

// IBus: the engines of its preload list on its own bus ($IBUS_ADDRESS).
class CIBusService : public CInputMethodService
{
public:
    explicit CIBusService(const QDBusConnection& bus)
        : m_if("org.freedesktop.IBus", "/org/freedesktop/IBus", "org.freedesktop.IBus", bus)
    {
    }

    std::vector<CInputMethodInfo> List() override
    {
        std::vector<CInputMethodInfo> out;
        QDBusMessage r = m_if.call("ListActiveEngines");
        if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty())
            return out;
        const QDBusArgument engines = r.arguments().at(0).value<QDBusArgument>();
        engines.beginArray();
        while (!engines.atEnd() && out.size() < kMaxMethods) {
            // Each engine description is a variant holding a structure that
            // starts with its type name and attachments, then name,
            // long name, description, language, licence, author and icon.
            QDBusVariant v;
            engines >> v;
            const QDBusArgument desc = v.variant().value<QDBusArgument>();
            QString type, name, longName, description, language, licence, author, icon;
            desc.beginStructure();
            desc >> type;
            QVariantMap attachments;
            // The attachments are not used, but they lie before the name in the stream and have to
            // be walked through entry by entry to reach it.
            desc.beginMap();
            while (!desc.atEnd()) {
                desc.beginMapEntry();
                QString k;
                QDBusVariant val;
                desc >> k >> val;
                desc.endMapEntry();
            }
            desc.endMap();
            desc >> name >> longName >> description >> language >> licence >> author >> icon;
            desc.endStructure();
            out.push_back(CInputMethodInfo{FromQ(name), FromQ(longName), FromQ(icon)});
        }
        engines.endArray();
        m_names.clear();
        for (const CInputMethodInfo& m : out)
            m_names.push_back(m.sId);
        return out;
    }

    int ActiveIndex() override
    {
        QDBusMessage r = m_if.call("GetGlobalEngine");
        // Without ids from an earlier List nothing could match, so the reply is not even unpacked.
        if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty() || m_names.empty())
            return -1;
        // The engine comes wrapped in a variant and has the layout that List reads; here reading
        // stops at the name, which is the id to compare.
        const QDBusArgument desc = r.arguments().at(0).value<QDBusVariant>().variant().value<QDBusArgument>();
        QString type, name;
        desc.beginStructure();
        desc >> type;
        desc.beginMap();
        while (!desc.atEnd()) {
            desc.beginMapEntry();
            QString k;
            QDBusVariant val;
            desc >> k >> val;
            desc.endMapEntry();
        }
        desc.endMap();
        desc >> name;
        desc.endStructure();
        for (std::size_t i = 0; i < m_names.size(); ++i)
            if (m_names[i] == FromQ(name))
                return static_cast<int>(i);
        return -1;
    }

    bool Activate(int nIndex) override
    {
        List();
        if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_names.size())
            return false;
        return m_if.call("SetGlobalEngine", ToQ(m_names[static_cast<std::size_t>(nIndex)])).type() ==
               QDBusMessage::ReplyMessage;
    }

private:
    QDBusInterface m_if;
    std::vector<CString> m_names;
};

// The session's service, chosen once: fcitx5 when its name is on the session
// bus, IBus when its own bus answers, else the fixed entry.
CInputMethodService& SessionService()
{
    // The lambda runs once, on the first call, so a service that starts later is not picked up.
    static std::unique_ptr<CInputMethodService> s = []() -> std::unique_ptr<CInputMethodService> {
        if (!HasDisplay())
            return std::make_unique<CFixedService>();
        QDBusConnection session = QDBusConnection::sessionBus();
        // interface() is null without a connection, hence the order of the tests. A failed query
        // yields false and the choice moves on to IBus.
        if (session.isConnected() && session.interface() &&
            session.interface()->isServiceRegistered("org.fcitx.Fcitx5").value())
            return std::make_unique<CFcitxService>();
        const QByteArray address = qgetenv("IBUS_ADDRESS");
        if (!address.isEmpty()) {
            QDBusConnection ibus = QDBusConnection::connectToBus(QString::fromUtf8(address), "corvenda-ibus");
            if (ibus.isConnected())
                return std::make_unique<CIBusService>(ibus);
        }
        return std::make_unique<CFixedService>();
    }();
    return *s;
}

// Not owned: whoever installs an object must keep it alive until it is replaced.
CInputMethodService* g_installed = nullptr;

}  // namespace

HBITMAP CInputMethodService::LoadIcon(const CInputMethodInfo& info)
{
    if (info.sIcon.IsEmpty() || !QCoreApplication::instance())
        return nullptr;
    const QString name = ToQ(info.sIcon);
    // A leading slash marks a file path, anything else is a name in the icon theme; "/usr/a.png"
    // is opened, "input-keyboard" is looked up.
    const QIcon icon = name.startsWith('/') ? QIcon(name) : QIcon::fromTheme(name);
    if (icon.isNull())
        return nullptr;
    QImage img(16, 16, QImage::Format_RGB32);
    // RGB32 has no alpha and a new QImage holds undefined pixels, so this white is what shows
    // through the transparent parts of the icon.
    img.fill(Qt::white);
    QPainter p(&img);
    icon.paint(&p, 0, 0, 16, 16);
    // The painter must let go of the image before the image is read.
    p.end();
    return CreateBitmapFromImage(img);
}

CInputMethodService& InputMethodService() { return g_installed ? *g_installed : SessionService(); }

// Returns the object installed before, so that a caller can put it back; null brings the session's
// service into use again.
CInputMethodService* SetInputMethodService(CInputMethodService* pService)
{
    CInputMethodService* previous = g_installed;
    g_installed = pService;
    return previous;
}

}  // namespace mx::ui
