#pragma once

#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

// The system's sleep, through logind on the system bus: while the idle hold
// is on, an inhibitor lock of the unprivileged "block idle" kind keeps an
// idle desktop from suspending; and resumed() tells when the system woke
// from a sleep. Lid-close and explicit suspends are the user's and are not
// held. Without logind nothing is held and nothing told.
class SleepWatch : public QObject {
    Q_OBJECT

public:
    explicit SleepWatch(QObject* parent = nullptr);
    ~SleepWatch() override;

    // Takes the lock, or gives it up at once; why tells the desktop's power
    // settings who holds it.
    void setIdleHold(bool hold, const QString& why);
    bool holdsIdle() const { return m_lock.isValid(); }

signals:
    void resumed();

private slots:
    void onPrepareForSleep(bool sleeping);

private:
    QDBusUnixFileDescriptor m_lock;
};
