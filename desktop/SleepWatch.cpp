#include "desktop/SleepWatch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kInterface = QStringLiteral("org.freedesktop.login1.Manager");
// logind answers at once; a bus that does not is not waited on for long.
constexpr int kCallTimeoutMs = 2000;

} // namespace

SleepWatch::SleepWatch(QObject* parent) : QObject(parent)
{
    QDBusConnection::systemBus().connect(
        kService, kPath, kInterface, QStringLiteral("PrepareForSleep"), this, SLOT(onPrepareForSleep(bool)));
}

SleepWatch::~SleepWatch() = default;

void SleepWatch::setIdleHold(bool hold, const QString& why)
{
    if (hold == holdsIdle())
        return;
    if (!hold) {
        // The lock is the descriptor: closing it gives the lock up.
        m_lock = QDBusUnixFileDescriptor();
        return;
    }
    QDBusMessage inhibit = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    inhibit << QStringLiteral("idle") << QStringLiteral("Vellamor") << why << QStringLiteral("block");
    const QDBusReply<QDBusUnixFileDescriptor> reply = QDBusConnection::systemBus().call(inhibit, QDBus::Block, kCallTimeoutMs);
    if (reply.isValid())
        m_lock = reply.value();
}

void SleepWatch::onPrepareForSleep(bool sleeping)
{
    if (!sleeping)
        emit resumed();
}
