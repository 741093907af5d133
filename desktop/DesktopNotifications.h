#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

// Notifications through the desktop's notification service, the
// freedesktop notification interface on the session bus: a summary and a
// text, with, where they concern an alarm, Snooze and Dismiss actions that
// call back. Where no service is on the session bus (none runs and none can
// be started) nothing is shown and notify says so.
class DesktopNotifications : public QObject {
    Q_OBJECT

public:
    enum class Action { Snooze, Dismiss };
    using ActionChosen = std::function<void(Action)>;

    explicit DesktopNotifications(QObject* parent = nullptr);
    ~DesktopNotifications() override;

    // Whether a notification service is there to show them.
    bool available() const;

    // Takes a notification off the screen.
    using Withdraw = std::function<void()>;

    // Shows a notification and returns at once; with onAction it offers
    // Snooze and Dismiss and calls back with the one chosen; an urgent one
    // stays until it is answered. Returns what withdraws it, or nothing when
    // there is no service.
    Withdraw notify(const QString& summary, const QString& body, ActionChosen onAction = {}, bool urgent = false);

private slots:
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

private:
    void answer(uint id, const QString& action);

    // The call-backs of the notifications shown with actions, by their id.
    QHash<uint, ActionChosen> m_actions;
    // Actions chosen on notifications whose id has not come back yet: the
    // bus may hand the choice over before the reply that names the id. The
    // service's other programs' choices come here too, so only the last few
    // are kept.
    QList<std::pair<uint, QString>> m_early;
};
