// The desktop's notifications, against a notification service mocked on a
// private session bus: a report about an alarm and an alarm ringing while
// the clock is hidden appear as notifications, and their Snooze and Dismiss
// reach the alarm they are about; without a service nothing is sent and
// the clock works as before.
#include "alarms/AlarmSchedule.h"
#include "alarms/ui/AlarmReportWindow.h"
#include "alarms/ui/AlarmWindow.h"
#include "app/ClockWindow.h"
#include "desktop/DesktopNotifications.h"
#include "platform/dialogs/Application.h"
#include "platform/text/LocalClock.h"
#include "program/ClockProgram.h"
#include "tests/alarms/AlarmFixtures.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TempFolder.h"
#include "tests/program/StartedProgram.h"

#include <QApplication>
#include <QDBusArgument>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// The body (argument 4) of each Notify call, and its actions (argument 5).
QString BodyOf(const QVariantList& call)
{
    return call.value(4).toString();
}

QStringList ActionsOf(const QVariantList& call)
{
    return qdbus_cast<QStringList>(call.value(5));
}

} // namespace

class NotificationsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        folder = std::make_unique<TempFolder>();
        folder->becomeProgramFolder();
        now = Moment(2004, 3, 10, 8, 0);
        previousClock = SetLocalClockSource([this] { return LocalFromDateTime(now); });
        previousMessages = SetMessagePresenter([](const QString&) {});
    }

    void cleanup()
    {
        program.reset();
        service.reset();
        SetLocalClockSource(previousClock);
        SetMessagePresenter(previousMessages);
        folder.reset();
    }

    void withoutAServiceNothingIsSent()
    {
        DesktopNotifications notifications;
        QVERIFY(!notifications.available());
        QVERIFY(!notifications.notify(QStringLiteral("Vellamor"), QStringLiteral("Nobody listens")));
    }

    // Two alarms were missed while no clock ran: each report is a
    // notification offering Snooze, and Snooze on the second snoozes that
    // alarm and no other. The report window has them too.
    void aMissedAlarmIsSnoozedFromItsNotification()
    {
        folder->write(QStringLiteral("Alarm/Alarms.cfg"),
            StoreBytes({ Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 5), QStringLiteral("Stretch")),
                Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 30), QStringLiteral("Pills")) }));
        StartService();
        CreateProgram();
        QTRY_COMPARE(service->calls(QStringLiteral("Notify")).size(), 2);
        QCOMPARE(program->reportWindow().reports().size(), 2);
        const QList<QVariantList> calls = service->calls(QStringLiteral("Notify"));
        const int pills = BodyOf(calls[0]).contains(u"Pills") ? 0 : 1;
        QVERIFY(BodyOf(calls[pills]).contains(u"Pills"));
        QCOMPARE(ActionsOf(calls[pills]),
            (QStringList { QStringLiteral("snooze"), QStringLiteral("Snooze 5 min"), QStringLiteral("dismiss"), QStringLiteral("Dismiss") }));

        // The mock numbers its notifications from 1 in the order they came.
        service->emitSignal(kInterface, QStringLiteral("ActionInvoked"), QStringLiteral("us"),
            { QVariant::fromValue(uint(pills + 1)), QStringLiteral("snooze") });
        AlarmSchedule& schedule = program->alarmSchedule();
        const AlarmStore& store = program->alarmStore();
        QTRY_VERIFY(schedule.SnoozedUntil(store.idAt(1)).has_value());
        QCOMPARE(*schedule.SnoozedUntil(store.idAt(1)), Moment(2004, 3, 10, 8, 5));
        QVERIFY(!schedule.SnoozedUntil(store.idAt(0)));
    }

    // An alarm rings while the clock is hidden: its window and an urgent
    // notification come up; Snooze in the notification snoozes the alarm
    // as the window's button would, and closes the window.
    void anAlarmRingingWhileHiddenIsAnsweredFromItsNotification()
    {
        folder->write(QStringLiteral("Alarm/Alarms.cfg"),
            StoreBytes({ Named(DailyAlarm(1, QDate(2004, 1, 1), 8, 1), QStringLiteral("Tea")) }));
        folder->write(QStringLiteral("Alarm/Watched.txt"), "");
        StartService();
        CreateProgram();
        ClockWindow& clock = program->clockWindow();
        clock.tick();
        clock.hideToTray();
        QTRY_VERIFY(!clock.isVisible() || clock.isMinimized());
        const qsizetype before = service->calls(QStringLiteral("Notify")).size();
        now = Moment(2004, 3, 10, 8, 1, 4);
        clock.tick();
        QTRY_COMPARE(service->calls(QStringLiteral("Notify")).size(), before + 1);
        const QVariantList call = service->calls(QStringLiteral("Notify")).last();
        QVERIFY(call.value(3).toString().startsWith(u"Alarm "));
        QCOMPARE(BodyOf(call), QStringLiteral("Tea"));
        QVERIFY(ShownAlarmWindow());

        service->emitSignal(kInterface, QStringLiteral("ActionInvoked"), QStringLiteral("us"),
            { QVariant::fromValue(uint(before + 1)), QStringLiteral("snooze") });
        QTRY_VERIFY(!ShownAlarmWindow());
        const AlarmId tea = program->alarmStore().idAt(0);
        QTRY_VERIFY(program->alarmSchedule().SnoozedUntil(tea).has_value());
    }

private:
    void StartService()
    {
        service = std::make_unique<MockedService>(QStringLiteral("notification_daemon"), PrivateBus::Kind::Session,
            kService, QStringLiteral("/org/freedesktop/Notifications"));
        QVERIFY(service->isUp());
    }

    void CreateProgram() { program = StartProgramTickedByHand(); }

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<MockedService> service;
    std::unique_ptr<ClockProgram> program;
    TDateTime now = 0;
    LocalClockSource previousClock;
    MessagePresenter previousMessages;
};

int main(int argc, char** argv)
{
    // The buses first: nothing of this test may reach the machine's own.
    const PrivateBus session(PrivateBus::Kind::Session);
    const PrivateBus system(PrivateBus::Kind::System);
    QApplication application(argc, argv);
    NotificationsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "NotificationsTest.moc"
