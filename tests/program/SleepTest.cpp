// The clock and the system's sleep, against logind mocked on a private
// system bus: an idle-sleep inhibitor is held while an alarm is due within
// 15 minutes and until it has rung, and a resume runs the alarm checks at
// once.
#include "alarms/ui/AlarmReportWindow.h"
#include "alarms/ui/AlarmWindow.h"
#include "app/ClockWindow.h"
#include "platform/dialogs/Application.h"
#include "platform/text/LocalClock.h"
#include "program/ClockProgram.h"
#include "tests/alarms/AlarmFixtures.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TempFolder.h"
#include "tests/program/StartedProgram.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const QString kLogin = QStringLiteral("org.freedesktop.login1");
const QString kLoginPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");

// The inhibitors logind holds: what, who, why and mode of each.
QList<QStringList> Inhibitors()
{
    const QDBusMessage reply = QDBusConnection::systemBus().call(
        QDBusMessage::createMethodCall(kLogin, kLoginPath, kManager, QStringLiteral("ListInhibitors")));
    QList<QStringList> inhibitors;
    if (reply.type() != QDBusMessage::ReplyMessage)
        return inhibitors;
    const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString what, who, why, mode;
        uint user = 0, process = 0;
        list.beginStructure();
        list >> what >> who >> why >> mode >> user >> process;
        list.endStructure();
        inhibitors.append({ what, who, why, mode });
    }
    list.endArray();
    return inhibitors;
}

} // namespace

class SleepTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        logind = std::make_unique<MockedService>(QStringLiteral("logind"), PrivateBus::Kind::System, kLogin, kLoginPath);
        QVERIFY(logind->isUp());
    }

    void init()
    {
        folder = std::make_unique<TempFolder>();
        folder->becomeProgramFolder();
        // A clock watched the alarms until now: none is reported missed.
        folder->write(QStringLiteral("Alarm/Watched.txt"), "");
        previousClock = SetLocalClockSource([this] { return LocalFromDateTime(now); });
        previousMessages = SetMessagePresenter([](const QString&) {});
    }

    void cleanup()
    {
        program.reset();
        SetLocalClockSource(previousClock);
        SetMessagePresenter(previousMessages);
        folder.reset();
    }

    void cleanupTestCase() { logind.reset(); }

    // An alarm at 8:10 at 8:00: the lock is held, of the "block idle" kind,
    // while the alarm is due and on screen, and let go once it has rung.
    void idleSleepIsHeldOffUntilTheNearAlarmHasRung()
    {
        now = Moment(2004, 3, 10, 8, 0);
        folder->write(QStringLiteral("Alarm/Alarms.cfg"),
            StoreBytes({ Named(DailyAlarm(1, QDate(2004, 1, 1), 8, 10), QStringLiteral("Tea")),
                Named(DailyAlarm(1, QDate(2004, 1, 1), 11, 0), QStringLiteral("Lunch")) }));
        CreateProgram();
        // Taken once the face is on screen.
        program->clockWindow().tick();
        QTRY_COMPARE(Inhibitors().size(), 1);
        const QStringList inhibitor = Inhibitors().constFirst();
        QCOMPARE(inhibitor[0], QStringLiteral("idle"));
        QCOMPARE(inhibitor[1], QStringLiteral("Vellamor"));
        QCOMPARE(inhibitor[3], QStringLiteral("block"));

        ClockWindow& clock = program->clockWindow();
        clock.tick();
        now = Moment(2004, 3, 10, 8, 10, 4);
        clock.tick();
        AlarmWindow* ringing = nullptr;
        QTRY_VERIFY((ringing = ShownAlarmWindow()) != nullptr);
        QCOMPARE(Inhibitors().size(), 1);
        ringing->dismiss();
        QTRY_VERIFY(Inhibitors().isEmpty());
    }

    // Asleep from 8:00:30 to 8:30 across an alarm at 8:01: at the resume the
    // clock reports the missed alarm at once, before its next tick.
    void aResumeChecksTheAlarmsAtOnce()
    {
        now = Moment(2004, 3, 10, 8, 0, 30);
        folder->write(QStringLiteral("Alarm/Alarms.cfg"),
            StoreBytes({ Named(DailyAlarm(1, QDate(2004, 1, 1), 8, 1), QStringLiteral("Stretch")) }));
        CreateProgram();
        ClockWindow& clock = program->clockWindow();
        clock.tick();
        clock.tick();
        // The watch starts from the event loop after the first tick.
        QCoreApplication::sendPostedEvents();
        now = Moment(2004, 3, 10, 8, 30);
        logind->emitSignal(kManager, QStringLiteral("PrepareForSleep"), QStringLiteral("b"), { false });
        QTRY_COMPARE(program->reportWindow().reports().size(), 1);
        QVERIFY(program->reportWindow().reports().constFirst().contains(u"Stretch"));
        QVERIFY(Inhibitors().isEmpty());
    }

private:
    void CreateProgram() { program = StartProgramTickedByHand(); }

    std::unique_ptr<MockedService> logind;
    std::unique_ptr<TempFolder> folder;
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
    SleepTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SleepTest.moc"
