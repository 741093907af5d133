/*
 * Starts private D-Bus daemons for tests and runs python-dbusmock services on them. PrivateBus
 * forks a dbus-daemon and puts its address in the session or system address variable, so later Qt
 * connections of that kind reach it; MockedService starts a mock from a dbusmock template on that
 * bus, reads the calls it recorded and emits signals through the mock's own interface.
 */
#include "tests/support/PrivateBus.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kStartMs = 10000;

const char* AddressVariable(PrivateBus::Kind kind)
{
    return kind == PrivateBus::Kind::Session ? "DBUS_SESSION_BUS_ADDRESS" : "DBUS_SYSTEM_BUS_ADDRESS";
}

} // namespace

PrivateBus::PrivateBus(Kind kind)
{
    // Before any application object: a plain pipe, not QProcess.
    FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
    // The daemon prints its address and then its pid on separate lines, read in that order below;
    // with --fork the command returns while the bus keeps running.
    char address[1024] = {};
    char pid[64] = {};
    // Any failure aborts, so no test goes on to run against the machine's own bus.
    if (!daemon || !std::fgets(address, sizeof address, daemon) || !std::fgets(pid, sizeof pid, daemon)) {
        std::fprintf(stderr, "dbus-daemon did not start\n");
        std::abort();
    }
    pclose(daemon);
    m_daemon = pid_t(std::atol(pid));
    // trimmed drops the newline fgets kept with the address.
    qputenv(AddressVariable(kind), QByteArray(address).trimmed());
}

PrivateBus::~PrivateBus()
{
    // A pid that did not parse is 0 and is sent no signal.
    if (m_daemon > 0)
        kill(m_daemon, SIGTERM);
}

MockedService::MockedService(const QString& templateName, PrivateBus::Kind bus, const QString& busName, const QString& path)
    : m_kind(bus)
    , m_busName(busName)
    , m_path(path)
{
    // The Debian package's module, for the system's Python.
    QStringList arguments { QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"), templateName };
    if (bus == PrivateBus::Kind::System)
        arguments << QStringLiteral("--system");
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
    const QDeadlineTimer deadline(kStartMs);
    // Polls every 20 ms until the name is registered, the ten seconds pass or python exits; it
    // does not fail by itself, so callers check isUp.
    while (!isUp() && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning)
        QThread::msleep(20);
}

MockedService::~MockedService()
{
    m_process.terminate();
    m_process.waitForFinished();
}

QDBusConnection MockedService::bus() const
{
    return m_kind == PrivateBus::Kind::Session ? QDBusConnection::sessionBus() : QDBusConnection::systemBus();
}

bool MockedService::isUp() const
{
    return bus().isConnected() && bus().interface()->isServiceRegistered(m_busName);
}

QList<QVariantList> MockedService::calls(const QString& method) const
{
    QDBusMessage ask = QDBusMessage::createMethodCall(m_busName, m_path, QStringLiteral("org.freedesktop.DBus.Mock"),
        QStringLiteral("GetMethodCalls"));
    ask << method;
    const QDBusMessage reply = bus().call(ask);
    QList<QVariantList> calls;
    // An error or an empty reply yields no calls.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return calls;
    // a(tav): the time of each call and its arguments.
    const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        quint64 time = 0;
        QVariantList arguments;
        list.beginStructure();
        list >> time >> arguments;
        list.endStructure();
        // The call time is dropped: each entry is the argument list of one call, in the order the
        // mock returns them.
        calls.append(arguments);
    }
    list.endArray();
    return calls;
}

void MockedService::emitSignal(const QString& interface, const QString& name, const QString& signature, const QVariantList& arguments)
{
    QDBusMessage emitIt = QDBusMessage::createMethodCall(m_busName, m_path, QStringLiteral("org.freedesktop.DBus.Mock"),
        QStringLiteral("EmitSignal"));
    // The arguments travel as one array of variants and must match the signature sent with them.
    emitIt << interface << name << signature << QVariant::fromValue(arguments); // av
    bus().call(emitIt);
}
