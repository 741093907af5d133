/*
 * Shows notifications over the session bus and routes the service's action signals back to the
 * callbacks passed to notify. Notify is asynchronous, and the id arrives later in a reply. A
 * shared Shown record lets the returned withdraw function and the reply handler meet, whichever
 * runs first. m_actions holds a callback by id until an action answers it or the service reports
 * the notification closed. Choices that arrive before their id is known wait in m_early.
 */
#include "desktop/DesktopNotifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kSnoozeKey = QStringLiteral("snooze");
const QString kDismissKey = QStringLiteral("dismiss");
// The desktop entry the notifications come from, for their icon and name.
const QString kDesktopEntry = QStringLiteral("io.github.vellamor.Vellamor");
constexpr uchar kCriticalUrgency = 2;
// Left to the service: its own time for ordinary ones.
constexpr int kServiceTimeout = -1;
// Early choices kept for notifications whose id is not known yet.
constexpr qsizetype kEarlyKept = 8;

void CloseNotification(uint id)
{
    QDBusMessage close = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
    close << id;
    // Sent without waiting for the reply; a failure goes unnoticed.
    QDBusConnection::sessionBus().asyncCall(close);
}

} // namespace

DesktopNotifications::DesktopNotifications(QObject* parent) : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Both signals of the service arrive here for every notification, not only this program's. The
    // slots filter them by id.
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this, SLOT(onClosed(uint, uint)));
}

DesktopNotifications::~DesktopNotifications() = default;

bool DesktopNotifications::available() const
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QDBusConnectionInterface* names = bus.interface();
    // The service counts if it runs now or if the bus can start it on demand. The second check
    // waits for the bus's answer.
    return names->isServiceRegistered(kService) || names->activatableServiceNames().value().contains(kService);
}

DesktopNotifications::Withdraw DesktopNotifications::notify(
    const QString& summary, const QString& body, ActionChosen onAction, bool urgent)
{
    if (!available())
        return {};
    QStringList actions;
    // Key and label pairs; only the keys come back in ActionInvoked.
    if (onAction)
        actions << kSnoozeKey << tr("Snooze 5 min") << kDismissKey << tr("Dismiss");
    QVariantMap hints { { QStringLiteral("desktop-entry"), kDesktopEntry } };
    if (urgent)
        hints.insert(QStringLiteral("urgency"), QVariant::fromValue(kCriticalUrgency));
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // Notify's arguments in order: application name, replaces-id 0 for a new notification, icon,
    // summary, body, actions, hints, timeout. Urgent ones get timeout 0, which the notification
    // specification treats as never expiring.
    message << QStringLiteral("Vellamor") << uint(0) << QStringLiteral("vellamor") << summary << body << actions << hints
            << (urgent ? 0 : kServiceTimeout);
    // The id comes back later; a withdrawal asked for before it is carried
    // out when it comes.
    struct Shown {
        uint id = 0;
        bool withdrawn = false;
    };
    auto shown = std::make_shared<Shown>();
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message), this);
    // The reply may arrive after the withdraw function ran. In that case the notification is
    // closed as soon as its id is known.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, shown, onAction](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<uint> reply = *call;
        if (reply.isError())
            return;
        shown->id = reply.value();
        if (shown->withdrawn) {
            CloseNotification(shown->id);
        } else if (onAction) {
            m_actions.insert(shown->id, onAction);
            // A choice made before the reply is answered now and taken out of m_early, so it
            // answers once.
            const auto early = std::find_if(m_early.cbegin(), m_early.cend(), [id = shown->id](const auto& chosen) { return chosen.first == id; });
            if (early != m_early.cend())
                answer(shown->id, m_early.takeAt(early - m_early.cbegin()).second);
        }
    });
    return [self = QPointer<DesktopNotifications>(this), shown] {
        // std::exchange makes any later call do nothing. While the id is still 0 only the flag is
        // set, and the reply handler closes the notification.
        if (std::exchange(shown->withdrawn, true) || shown->id == 0)
            return;
        // The QPointer lets the withdraw function outlive the object. The close message needs no
        // object.
        if (self)
            self->m_actions.remove(shown->id);
        CloseNotification(shown->id);
    };
}

void DesktopNotifications::onActionInvoked(uint id, const QString& action)
{
    if (m_actions.contains(id)) {
        answer(id, action);
        return;
    }
    // An unknown id may still have its reply on the way. Beyond 8 kept choices, the oldest is
    // dropped.
    m_early.append({ id, action });
    if (m_early.size() > kEarlyKept)
        m_early.removeFirst();
}

void DesktopNotifications::answer(uint id, const QString& action)
{
    // Taken out first so the callback runs once. Any key other than snooze or dismiss puts it
    // back.
    const ActionChosen chosen = m_actions.take(id);
    if (!chosen)
        return;
    if (action == kSnoozeKey)
        chosen(Action::Snooze);
    else if (action == kDismissKey)
        chosen(Action::Dismiss);
    else
        m_actions.insert(id, chosen); // another action (the default click) answers nothing
}

void DesktopNotifications::onClosed(uint id, uint)
{
    // After this, actions with that id go to m_early instead.
    m_actions.remove(id);
}
