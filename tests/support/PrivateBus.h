#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// A D-Bus bus of its own dbus-daemon, set as this process's session or
// system bus: built before anything connects to that bus (before the
// application object, whose platform may), it keeps the tests away from
// the machine's buses. The daemon ends with the object.
class PrivateBus {
public:
    enum class Kind { Session, System };

    explicit PrivateBus(Kind kind);
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

private:
    pid_t m_daemon = 0;
};

// A service mocked by python3-dbusmock from one of its templates, on the
// session or the system bus; its org.freedesktop.DBus.Mock interface lets a
// test see the calls made and emit the service's signals. Ends with the
// object.
class MockedService {
public:
    MockedService(const QString& templateName, PrivateBus::Kind bus, const QString& busName, const QString& path);
    ~MockedService();
    MockedService(const MockedService&) = delete;
    MockedService& operator=(const MockedService&) = delete;

    // Whether the service came up on its bus.
    bool isUp() const;
    // The arguments of every call of the method so far, in order.
    QList<QVariantList> calls(const QString& method) const;
    // Emits a signal of the service's interface.
    void emitSignal(const QString& interface, const QString& name, const QString& signature, const QVariantList& arguments);

private:
    QDBusConnection bus() const;

    PrivateBus::Kind m_kind;
    QString m_busName;
    QString m_path;
    QProcess m_process;
};
