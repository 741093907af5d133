/*
 * Tests for how AlarmSchedule rings, snoozes, marks and reports alarms. Each test runs against a
 * store in a temporary folder, with the local clock replaced and a RecordingPresenter standing in
 * for the windows. A test fills the store with replaceAll, then drives the schedule in one of
 * three ways: through PollAt as a clock tick would, through RingAlarm directly, or through
 * RunStartupPass. It then checks the names presented, the messages reported, each record's
 * LastRung, and the files kept beside the store. Setting clock inside duringPresentation stands
 * for time passing while an alarm is on screen, because the schedule marks the day on which a
 * presentation ended.
 */
#include "alarms/AlarmSchedule.h"
#include "alarms/AlarmWatchFile.h"
#include "platform/text/LocalClock.h"
#include "tests/alarms/AlarmFixtures.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A schedule on a store in a temporary folder, with the local time, the
// presenter and the reporter replaced by recorders.
class AlarmScheduleTest : public ::testing::Test {
protected:
    // The members are already built here, so the schedule and the store can be wired to the
    // recorders before any test step runs.
    AlarmScheduleTest()
    {
        // From here on, every reading of the local time by the schedule returns the clock field.
        // The source that was in effect before is kept so the destructor can restore it for the
        // next test.
        previousClock = SetLocalClockSource([this] { return LocalFromDateTime(clock); });
        // Each presentation records the alarm's name, runs the test's hook, and answers with the
        // next minutes from snoozes. Once snoozes is used up it answers 0, and the alarm counts as
        // dismissed.
        presenter.onPresent = [this](const AlarmRecord& alarm) {
            presented.append(alarm.Name.text());
            if (duringPresentation)
                duringPresentation();
            return snoozes.isEmpty() ? 0 : snoozes.takeFirst();
        };
        schedule.setPresenter(&presenter);
        schedule.setReporter([this](const QString& message, AlarmId) { messages.append(message); });
        // Counts deletions from the store, whether a test made them or a one-time alarm deleted
        // itself after playing.
        QObject::connect(&store, &AlarmStore::alarmRemoved, [this] { ++removals; });
    }

    ~AlarmScheduleTest() override { SetLocalClockSource(previousClock); }

    // Polls as the clock's tick does, with the clock reading moment.
    void PollAt(TDateTime moment)
    {
        // The clock is set before polling, so anything the schedule reads from the local clock
        // during this poll agrees with the moment it was handed.
        clock = moment;
        schedule.PollAlarms(moment);
    }

    // The declaration order is the order of construction: the folder must exist before the store
    // names a file in it, and the store before the schedule that holds it.
    TempFolder folder;
    AlarmStore store { folder.file(QStringLiteral("Alarm/Alarms.cfg")) };
    AlarmSchedule schedule { store };
    RecordingPresenter presenter;
    // Zero until a test sets it; the day marks are compared against 0 for alarms never rung.
    TDateTime clock = 0;
    QStringList messages;
    QStringList presented;
    // Runs in the middle of each presentation, before the snooze answer is taken, so it can edit
    // the store or move the clock while the alarm is on screen.
    std::function<void()> duringPresentation;
    // The minutes the user snoozes each presentation for, in turn; the
    // presentations after them are dismissed.
    QList<int> snoozes;
    int removals = 0;

private:
    LocalClockSource previousClock;
};

} // namespace

// The alarm is due at 23:59 and is polled at 23:59:04, then renamed and dismissed at 0:00:30 on
// the next day. The presenter was handed the name from before the change, and LastRung becomes 11
// March. A poll at 23:59:04 that evening therefore finds the alarm already rung that day and
// presents nothing.
TEST_F(AlarmScheduleTest, RingingPresentsACopyAndMarksTheDayThePresentationEnded)
{
    store.replaceAll({ Named(DailyAlarm(1, QDate(2004, 1, 1), 23, 59), "Late") });
    // Dismissed after midnight: the new day counts as rung.
    duringPresentation = [this] {
        AlarmRecord changed = store.records()[0];
        changed.Name.setText(QStringLiteral("Changed"));
        store.update(store.idAt(0), changed);
        clock = Moment(2004, 3, 11, 0, 0, 30);
    };
    PollAt(Moment(2004, 3, 10, 23, 59, 4));

    EXPECT_EQ(presented, QStringList { QStringLiteral("Late") });
    EXPECT_EQ(store.records()[0].LastRung, Day(2004, 3, 11));
    PollAt(Moment(2004, 3, 11, 23, 59, 4));
    EXPECT_EQ(presented.size(), 1);
}

TEST_F(AlarmScheduleTest, OneTimeAlarmsAreDeletedAfterPlayingWhenSoSet)
{
    AlarmRecord keep = Named(OnceAlarm(QDate(2004, 3, 10), 7, 5), "Keep");
    keep.DeleteAfterPlaying = false;
    AlarmRecord drop = Named(OnceAlarm(QDate(2004, 3, 10), 7, 5), "Drop");
    drop.DeleteAfterPlaying = true;
    AlarmRecord daily = Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 5), "Daily");
    daily.DeleteAfterPlaying = true; // only counts for one-time alarms
    store.replaceAll({ keep, drop, daily });
    clock = Moment(2004, 3, 10, 7, 5, 10);

    // This id is taken before Drop is deleted, which shows that the ids of the other records
    // outlive a removal.
    const AlarmId keepId = store.idAt(0);
    // The index is looked up again at each call. The first call rings Drop, which deletes itself,
    // and that moves Daily to index 1. The second call therefore rings Daily, which stays because
    // DeleteAfterPlaying applies only to one-time alarms.
    schedule.RingAlarm(store.idAt(1));
    schedule.RingAlarm(store.idAt(1));
    schedule.RingAlarm(keepId);
    ASSERT_EQ(store.size(), 2u);
    EXPECT_EQ(store.records()[0].Name.text(), u"Keep");
    EXPECT_EQ(store.records()[0].LastRung, Day(2004, 3, 10));
    EXPECT_EQ(store.records()[1].Name.text(), u"Daily");
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(presented, (QStringList { QStringLiteral("Drop"), QStringLiteral("Daily"), QStringLiteral("Keep") }));
}

TEST_F(AlarmScheduleTest, RingingSavesTheStoreAtOnce)
{
    AlarmRecord once = Named(OnceAlarm(QDate(2004, 3, 10), 7, 5), "Once");
    once.DeleteAfterPlaying = true;
    store.replaceAll({ once, Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 5), "Daily") });
    clock = Moment(2004, 3, 10, 7, 5, 4);
    schedule.RingAlarm(store.idAt(0));
    schedule.RingAlarm(store.idAt(0));

    // What a start after a crash would read.
    AlarmStore afterCrash(store.fileName());
    afterCrash.LoadAlarms();
    ASSERT_EQ(afterCrash.size(), 1u);
    EXPECT_EQ(afterCrash.records()[0].Name.text(), u"Daily");
    EXPECT_EQ(afterCrash.records()[0].LastRung, Day(2004, 3, 10));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AlarmScheduleTest, AFailedSaveAfterRingingIsReportedOnceUntilASaveSucceeds)
{
    store.replaceAll({ DailyAlarm(1, QDate(2004, 1, 1), 7, 5), DailyAlarm(1, QDate(2004, 1, 1), 7, 6) });
    // A folder stands where the file should be.
    ASSERT_TRUE(QDir().mkpath(store.fileName()));
    PollAt(Moment(2004, 3, 10, 7, 5, 4));
    PollAt(Moment(2004, 3, 10, 7, 6, 4));
    ASSERT_EQ(presented.size(), 2);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Unable to write to ") + store.fileName())) << messages[0].toStdString();

    // With the folder gone, the 7:05 ring on 11 March writes the file, which the remove below
    // proves. The next failure after that success is reported again, giving two messages in all.
    ASSERT_TRUE(QDir().rmdir(store.fileName()));
    PollAt(Moment(2004, 3, 11, 7, 5, 4));
    ASSERT_TRUE(QFile::remove(store.fileName()));
    ASSERT_TRUE(QDir().mkpath(store.fileName()));
    PollAt(Moment(2004, 3, 11, 7, 6, 4));
    EXPECT_EQ(presented.size(), 4);
    EXPECT_EQ(messages.size(), 2);
}

// A snooze that could not be saved (a full disk) is saved at exit once the
// disk has room again, not lost.
TEST_F(AlarmScheduleTest, ASnoozeThatCouldNotBeSavedIsSavedAtExit)
{
    store.replaceAll({ Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 5), "Wake") });
    // The snooze file is blocked in the same way as the store was, so the snooze is kept only in
    // the schedule.
    const QString snoozeFile = SnoozeFilePath(store.fileName());
    ASSERT_TRUE(QDir().mkpath(snoozeFile)); // a folder stands where the file should be
    snoozes = { 5 };
    PollAt(Moment(2004, 3, 10, 7, 5, 4));
    ASSERT_EQ(schedule.Snoozes().size(), 1u);
    ASSERT_TRUE(QDir().rmdir(snoozeFile));
    // Once the path is free, the save writes the pending snooze. Its due time is the ring moment
    // plus the 5 minutes answered: 7:05:04 + 5 min = 7:10:04.
    schedule.SaveBesideStore(Moment(2004, 3, 10, 7, 6));
    const std::vector<PendingSnooze> saved = ReadSnoozes(snoozeFile);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].due, Moment(2004, 3, 10, 7, 10, 4));
}

TEST_F(AlarmScheduleTest, RingAlarmIgnoresAlarmsNotInTheStoreAndAlarmsOnScreen)
{
    store.replaceAll({ DailyAlarm(1, QDate(2004, 1, 1), 7, 5) });
    // Neither the empty id nor an id one past the only record names an alarm in the store, so
    // nothing is presented.
    schedule.RingAlarm(kNoAlarm);
    schedule.RingAlarm(store.idAt(0) + 1);
    EXPECT_TRUE(presented.isEmpty());
    presenter.keepOnScreen = true;
    schedule.RingAlarm(store.idAt(0));
    // The first presentation is still on screen, so ringing the same alarm again is ignored.
    schedule.RingAlarm(store.idAt(0));
    EXPECT_EQ(presented.size(), 1);
    EXPECT_EQ(store.records()[0].LastRung, 0);
    // The clock was 0 when the alarm rang. The day marked is the one read when the window ends,
    // which is 10 March.
    clock = Moment(2004, 3, 10, 7, 6);
    presenter.endKept(0);
    EXPECT_EQ(store.records()[0].LastRung, Day(2004, 3, 10));
}

TEST_F(AlarmScheduleTest, ADeleteWhileAnAlarmRingsReachesOnlyTheAlarmDeleted)
{
    // Two one-time alarms that delete themselves once played: while the
    // second rings, the user deletes the first.
    AlarmRecord first = Named(OnceAlarm(QDate(2004, 3, 10), 7, 0), "First");
    first.DeleteAfterPlaying = true;
    AlarmRecord second = Named(OnceAlarm(QDate(2004, 3, 10), 7, 5), "Second");
    second.DeleteAfterPlaying = true;
    store.replaceAll({ first, second, Named(DailyAlarm(1, QDate(2004, 1, 1), 8, 0), "Daily") });
    // The id is fixed before the removal below. A deletion after playing that went by index would
    // strike Daily, which now sits at index 1.
    const AlarmId ringing = store.idAt(1);
    clock = Moment(2004, 3, 10, 7, 5, 4);
    duringPresentation = [this] { store.remove(store.idAt(0)); };
    schedule.RingAlarm(ringing);
    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store.records()[0].Name.text(), u"Daily");
    EXPECT_EQ(store.records()[0].LastRung, 0);

    // The alarm that rings is the one deleted meanwhile: nothing else is
    // marked or deleted.
    duringPresentation = [this] { store.remove(store.idAt(0)); };
    store.replaceAll({ Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 5), "A"), Named(DailyAlarm(1, QDate(2004, 1, 1), 8, 0), "B") });
    schedule.RingAlarm(store.idAt(0));
    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store.records()[0].Name.text(), u"B");
    EXPECT_EQ(store.records()[0].LastRung, 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AlarmScheduleTest, AFailedPresentationLeavesTheAlarmUnmarked)
{
    store.replaceAll({ DailyAlarm(1, QDate(2004, 1, 1), 7, 5) });
    // A throw inside the presentation leaves RingAlarm before anything is marked, and the
    // exception reaches the caller.
    duringPresentation = [] { throw std::runtime_error("sound device"); };
    clock = Moment(2004, 3, 10, 7, 5, 4);
    EXPECT_THROW(schedule.RingAlarm(store.idAt(0)), std::runtime_error);
    EXPECT_EQ(store.records()[0].LastRung, 0);
}

// Alarms ring while another's window is up or its sound plays, each in a
// window of its own; each is marked rung as its own window closes.
TEST_F(AlarmScheduleTest, AlarmsInOneMinuteRingTogether)
{
    store.replaceAll({ Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 5), "First"),
        Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 5), "Second") });
    // The sound still playing and the windows kept open do not hold back the second alarm of the
    // same minute. The two polls present both.
    presenter.soundPlaying = true;
    presenter.keepOnScreen = true;
    PollAt(Moment(2004, 3, 10, 7, 5, 4));
    PollAt(Moment(2004, 3, 10, 7, 5, 5));
    EXPECT_EQ(presented, (QStringList { QStringLiteral("First"), QStringLiteral("Second") }));
    // Each window marks its own alarm at 7:09, when it is closed. Closing the later window first
    // leaves the earlier one unmarked until it closes too.
    clock = Moment(2004, 3, 10, 7, 9);
    presenter.endKept(1);
    EXPECT_EQ(store.records()[0].LastRung, 0);
    EXPECT_EQ(store.records()[1].LastRung, Day(2004, 3, 10));
    presenter.endKept(0);
    EXPECT_EQ(store.records()[0].LastRung, Day(2004, 3, 10));
}

// A daily alarm at 7:00 left on screen past 7:01: the alarm of 7:01 rings
// beside it, and is not listed as due tomorrow before it has rung.
TEST_F(AlarmScheduleTest, AnAlarmDueWhileAnotherShowsRingsBesideIt)
{
    store.replaceAll({ Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 0), "A"), Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 1), "B") });
    presenter.keepOnScreen = true;
    // The poll just before 7:00 comes first, so the polls through 7:00:04 cross A's ring time as a
    // running clock would.
    PollAt(Moment(2004, 3, 10, 6, 59, 59));
    for (int second = 0; second <= 4; ++second)
        PollAt(Moment(2004, 3, 10, 7, 0, second));
    EXPECT_EQ(presented, QStringList { QStringLiteral("A") });
    // A is still on screen, yet B is presented during its own minute, once across the five polls.
    for (int second = 0; second <= 4; ++second)
        PollAt(Moment(2004, 3, 10, 7, 1, second));
    EXPECT_EQ(presented, (QStringList { QStringLiteral("A"), QStringLiteral("B") }));
    presenter.endKept(1);
    EXPECT_EQ(store.records()[1].LastRung, Day(2004, 3, 10));

    presenter.endKept(0);
    EXPECT_EQ(store.records()[0].LastRung, Day(2004, 3, 10));
    EXPECT_TRUE(messages.isEmpty());
}

// Polls that come late (a busy machine) or a clock stepped by seconds
// across an alarm's ring seconds still ring it, once; a step of more than a
// minute across it reports it instead. Never neither.
TEST_F(AlarmScheduleTest, AStallOrAStepAcrossTheRingSecondsRingsTheAlarm)
{
    // Each case names a moment before the change and one after it, and says whether the alarm
    // should ring or be reported instead.
    struct Case {
        const char* what;
        TDateTime before;
        TDateTime after;
        bool rings;
    };
    const Case cases[] = {
        { "a stall of 3 s", Moment(2004, 3, 10, 7, 5, 2), Moment(2004, 3, 10, 7, 5, 8), true },
        { "a step of 59 s", Moment(2004, 3, 10, 7, 4, 30), Moment(2004, 3, 10, 7, 5, 29), true },
        { "midnight passed in a stall", Moment(2004, 3, 9, 23, 59, 58), Moment(2004, 3, 10, 0, 0, 20), true },
        { "a step of 2 minutes", Moment(2004, 3, 10, 7, 4, 0), Moment(2004, 3, 10, 7, 6, 0), false },
    };
    // Each case gets a fresh schedule on a refilled store, so a ring or a report from one case
    // cannot satisfy the next. The fixture's presenter and clock are shared across cases.
    for (const Case& c : cases) {
        const QTime time = TimeOf(c.after);
        // The midnight case alone lands at 0:00:20, so its alarm is set for 0:00. Every other case
        // uses 7:05.
        const QTime alarmTime = time.hour() == 0 ? QTime(0, 0) : QTime(7, 5);
        store.replaceAll({ Named(DailyAlarm(1, QDate(2004, 1, 1), alarmTime.hour(), alarmTime.minute()), "Wake") });
        AlarmSchedule fresh(store);
        fresh.setPresenter(&presenter);
        fresh.setReporter([this](const QString& message, AlarmId) { messages.append(message); });
        presented.clear();
        messages.clear();
        // The third poll falls one second after the change, written as 1/86400 of the TDateTime
        // day. It checks that a ring that already happened is not repeated and that a missed ring
        // is still caught.
        for (const TDateTime moment : { c.before, c.after, c.after + 1.0 / 86400 }) {
            clock = moment;
            fresh.PollAlarms(moment);
        }
        // Exactly one of the two outcomes happens in every case: a presentation or a report, never
        // both and never neither.
        EXPECT_EQ(presented.size(), c.rings ? 1 : 0) << c.what;
        EXPECT_EQ(messages.size(), c.rings ? 0 : 1) << c.what;
    }
}

TEST_F(AlarmScheduleTest, StartupPassReportsEveryAlarmMissedWhileNoClockWatched)
{
    const QString watchFile = AlarmWatchFilePath(store.fileName());
    AlarmRecord added = Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 30), "Added");
    store.replaceAll({ Named(DailyAlarm(1, QDate(2004, 1, 1), 9, 0), "Later"), Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 5), "Wake"),
        Named(DailyAlarm(1, QDate(2004, 1, 1), 6, 0), "Early"), added });
    // A clock last watched at 6:30; at 7:40 the command line added "Added",
    // for 7:30, with no clock running.
    WriteAlarmWatch(watchFile, { Moment(2004, 3, 10, 6, 30), { { AlarmHandle(added), Moment(2004, 3, 10, 7, 40) } } });
    // At 8:00 only Wake, at 7:05, lies inside the unwatched stretch for an alarm that existed.
    // Early, at 6:00, was watched, and Later, at 9:00, is still ahead.
    schedule.RunStartupPass(Moment(2004, 3, 10, 8, 0));
    EXPECT_EQ(messages, QStringList { QStringLiteral("Alarm \"Wake\" should've rung earlier(at 7: 05 am) today.") });
    // Reporting a missed alarm does not count as ringing it.
    EXPECT_EQ(store.records()[1].LastRung, 0);
    // Watched from now on: a start a minute later reports nothing.
    EXPECT_EQ(ReadAlarmWatch(watchFile), (AlarmWatch { Moment(2004, 3, 10, 8, 0), {} }));
    messages.clear();
    schedule.RunStartupPass(Moment(2004, 3, 10, 8, 1));
    EXPECT_TRUE(messages.isEmpty());

    // With no watch file (the first start) every alarm due earlier today is
    // reported, each once.
    QFile::remove(watchFile);
    // Without a watch file, every enabled alarm due earlier today is reported: Early, Wake and
    // Added, which gives 3. Later, at 9:00, is still ahead.
    schedule.RunStartupPass(Moment(2004, 3, 10, 8, 2));
    EXPECT_EQ(messages.size(), 3);
}

TEST_F(AlarmScheduleTest, ARunningClockNotesEveryTenMinutesThatItWatches)
{
    const QString watchFile = AlarmWatchFilePath(store.fileName());
    // The first poll writes the watch moment. Polls within the next ten minutes leave the file as
    // it is.
    PollAt(Moment(2004, 3, 10, 8, 0));
    EXPECT_EQ(ReadAlarmWatch(watchFile).lastWatched, Moment(2004, 3, 10, 8, 0));
    PollAt(Moment(2004, 3, 10, 8, 9, 59));
    EXPECT_EQ(ReadAlarmWatch(watchFile).lastWatched, Moment(2004, 3, 10, 8, 0));
    PollAt(Moment(2004, 3, 10, 8, 10));
    EXPECT_EQ(ReadAlarmWatch(watchFile).lastWatched, Moment(2004, 3, 10, 8, 10));
    // A moment earlier than the one noted is written at once.
    PollAt(Moment(2004, 3, 10, 7, 0)); // set back
    EXPECT_EQ(ReadAlarmWatch(watchFile).lastWatched, Moment(2004, 3, 10, 7, 0));
}

TEST_F(AlarmScheduleTest, StartupPassDeletesExpiredOneTimeAlarmsMarkedForIt)
{
    auto once = [](const char* name, const QDate& date, bool deleteAfterExpiration) {
        AlarmRecord alarm = Named(OnceAlarm(date, 7, 5), name);
        alarm.DeleteAfterExpiration = deleteAfterExpiration;
        return alarm;
    };
    // Disabled has a future date but is expected to be deleted along with the one-time alarms
    // whose date has passed.
    AlarmRecord disabled = once("Disabled", QDate(2004, 3, 12), true);
    disabled.Enabled = false;
    // A daily alarm, and one with an interval of 0 at that, is kept despite DeleteAfterExpiration.
    AlarmRecord daily = Named(DailyAlarm(0, QDate(2004, 1, 1), 7, 5), "BadDaily");
    daily.DeleteAfterExpiration = true;
    store.replaceAll({
        once("Passed", QDate(2004, 3, 10), true),   // 7:05 today is over
        once("Past", QDate(2004, 3, 1), true),
        once("Keep", QDate(2004, 3, 1), false),
        once("Future", QDate(2005, 12, 31), true),
        once("TooFar", QDate(2006, 1, 1), true),
        disabled,
        daily,
    });
    schedule.RunStartupPass(Moment(2004, 3, 10, 8, 0));
    QStringList names;
    for (const AlarmRecord& alarm : store.records())
        names.append(alarm.Name.text());
    // Passed, Past, TooFar and Disabled go. Keep has the flag off, Future has its date ahead, and
    // BadDaily is not a one-time alarm.
    EXPECT_EQ(names, (QStringList { QStringLiteral("Keep"), QStringLiteral("Future"), QStringLiteral("BadDaily") }));
}

TEST_F(AlarmScheduleTest, AlarmsSkippedByAClockJumpAreReportedOnce)
{
    AlarmRecord rang = Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 20), "Rang");
    rang.LastRung = Day(2004, 3, 10);
    AlarmRecord disabled = Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 20), "Off");
    disabled.Enabled = false;
    store.replaceAll({
        Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 5), "Wake"),
        Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 29), "Coffee"),
        Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 40), "After"),
        Named(DailyAlarm(1, QDate(2004, 1, 1), 6, 0), "Before"),
        Named(OnceAlarm(QDate(2004, 3, 11), 7, 10), "Tomorrow"),
        rang,
        disabled,
    });
    // These two polls establish a running clock at 7:00. The next poll, at 7:30, is a jump across
    // half an hour.
    PollAt(Moment(2004, 3, 10, 7, 0, 0));
    PollAt(Moment(2004, 3, 10, 7, 0, 1));
    EXPECT_TRUE(messages.isEmpty());

    // Suspended from 7:00:01 to 7:30.
    PollAt(Moment(2004, 3, 10, 7, 30, 0));
    // Only Wake (7:05) and Coffee (7:29) fall in the skipped span. After is still ahead, Before
    // was earlier, Tomorrow is due another day, Rang is marked today, and Off is disabled. They
    // are reported in store order and none is presented.
    EXPECT_EQ(messages, (QStringList { QStringLiteral("Alarm \"Wake\" should've rung earlier(at 7: 05 am) today."),
                            QStringLiteral("Alarm \"Coffee\" should've rung earlier(at 7: 29 am) today.") }));
    EXPECT_TRUE(presented.isEmpty());

    // The clock set back and forward over the same span again.
    messages.clear();
    PollAt(Moment(2004, 3, 10, 7, 0, 0));
    // The same span is crossed again, but its alarms were reported already, so there is nothing
    // new to report.
    PollAt(Moment(2004, 3, 10, 7, 31, 0));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AlarmScheduleTest, AJumpEndingInTheRingSecondsRingsInsteadOfReporting)
{
    store.replaceAll({ Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 5), "Wake") });
    PollAt(Moment(2004, 3, 10, 6, 0, 0));
    // A jump of over an hour whose end falls in Wake's ring seconds presents the alarm, and
    // nothing is reported.
    PollAt(Moment(2004, 3, 10, 7, 5, 5));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(presented, QStringList { QStringLiteral("Wake") });
}

TEST_F(AlarmScheduleTest, AReportWaitsWhileAnAlarmIsOnScreen)
{
    store.replaceAll({ Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 5), "Wake") });
    PollAt(Moment(2004, 3, 10, 7, 0, 0));
    // While anything is on screen the report for the skipped 7:05 is held back. It comes with the
    // first poll after the screen is clear.
    presenter.presenting = true;
    PollAt(Moment(2004, 3, 10, 7, 30, 0));
    EXPECT_TRUE(messages.isEmpty());
    presenter.presenting = false;
    PollAt(Moment(2004, 3, 10, 7, 30, 1));
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(AlarmScheduleTest, ASnoozedAlarmRingsAgainUntilDismissedWithoutChangingItsSchedule)
{
    // The picture, sound and StaysOn fields are set so that the comparison of the stored record
    // below covers them as well.
    AlarmRecord wake = Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 5), "Wake");
    wake.VisualFile.setText(QStringLiteral("/pictures/sun.jpg"));
    wake.SoundFile.setText(QStringLiteral("/sounds/bell.wav"));
    wake.StaysOn = 3;
    store.replaceAll({ wake });
    std::vector<AlarmRecord> copies;
    duringPresentation = [&copies, this] { copies.push_back(store.records()[0]); };
    snoozes = { 5, 10 };

    PollAt(Moment(2004, 3, 10, 7, 5, 4));
    // The first answer is 5 minutes, so the alarm is due again at 7:05:04 + 5 min = 7:10:04. The
    // day is marked at once and is not left for the final dismissal.
    ASSERT_EQ(schedule.Snoozes().size(), 1u);
    EXPECT_EQ(schedule.Snoozes()[0].due, Moment(2004, 3, 10, 7, 10, 4));
    EXPECT_EQ(store.records()[0].LastRung, Day(2004, 3, 10));
    PollAt(Moment(2004, 3, 10, 7, 5, 5));
    PollAt(Moment(2004, 3, 10, 7, 10, 3));
    EXPECT_EQ(presented.size(), 1);
    // The second answer is 10 minutes, which makes the next due time 7:20:04. The answers are used
    // up after that, so the third ring is a dismissal.
    PollAt(Moment(2004, 3, 10, 7, 10, 4)); // snoozed again, for 10 minutes
    PollAt(Moment(2004, 3, 10, 7, 20, 3));
    EXPECT_EQ(presented.size(), 2);
    // A tick 26 s past the due time still rings the snoozed alarm. Dismissing it empties both the
    // schedule's snoozes and the snooze file.
    PollAt(Moment(2004, 3, 10, 7, 20, 30)); // late ticks still ring it
    EXPECT_EQ(presented, (QStringList { QStringLiteral("Wake"), QStringLiteral("Wake"), QStringLiteral("Wake") }));
    EXPECT_TRUE(schedule.Snoozes().empty());
    EXPECT_EQ(ReadSnoozes(SnoozeFilePath(store.fileName())), std::vector<PendingSnooze> {});

    // The same picture, text, sound and time each time; the record as stored
    // is untouched by the snoozes.
    AlarmRecord rung = wake;
    rung.LastRung = Day(2004, 3, 10);
    EXPECT_EQ(store.records(), std::vector<AlarmRecord> { rung });
    // The snoozes left the schedule as it was, so the next day at 7:05 rings again.
    PollAt(Moment(2004, 3, 11, 7, 5, 4));
    EXPECT_EQ(presented.size(), 4);
}

TEST_F(AlarmScheduleTest, ADeletingOneTimeAlarmGoesWhenItsLastSnoozeIsDismissed)
{
    AlarmRecord once = Named(OnceAlarm(QDate(2004, 3, 10), 7, 5), "Once");
    once.DeleteAfterPlaying = true;
    store.replaceAll({ once, Named(DailyAlarm(1, QDate(2004, 1, 1), 9, 0), "Daily") });
    snoozes = { 15 };
    PollAt(Moment(2004, 3, 10, 7, 5, 4));
    ASSERT_EQ(store.size(), 2u);
    // While its snooze is pending, the one-time alarm stays both in memory and on disk.
    AlarmStore saved(store.fileName());
    saved.LoadAlarms();
    EXPECT_EQ(saved.size(), 2u);

    // This is the snooze's due time, 7:05:04 + 15 min. Being dismissed here counts as having
    // played, so the alarm is deleted and the file follows.
    PollAt(Moment(2004, 3, 10, 7, 20, 4));
    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store.records()[0].Name.text(), u"Daily");
    saved.LoadAlarms();
    EXPECT_EQ(saved.records(), store.records());
}

TEST_F(AlarmScheduleTest, ASnoozeEndsWithItsAlarmAndRingsItAsEdited)
{
    store.replaceAll({ Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 5), "Wake"), Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 6), "Tea"),
        Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 7), "Gym") });
    const AlarmId wake = store.idAt(0), tea = store.idAt(1), gym = store.idAt(2);
    int changes = 0;
    QObject::connect(&schedule, &AlarmSchedule::snoozesChanged, [&changes] { ++changes; });
    snoozes = { 10, 10, 10 };
    PollAt(Moment(2004, 3, 10, 7, 5, 4));
    PollAt(Moment(2004, 3, 10, 7, 6, 4));
    PollAt(Moment(2004, 3, 10, 7, 7, 4));
    ASSERT_EQ(schedule.Snoozes().size(), 3u);
    // Tea rang at 7:06:04 and was snoozed for 10 minutes, which gives 7:16:04.
    EXPECT_EQ(schedule.SnoozedUntil(tea), Moment(2004, 3, 10, 7, 16, 4));
    EXPECT_GE(changes, 3);

    store.remove(wake); // deleted: its snooze ends
    AlarmRecord off = *store.find(tea);
    off.Enabled = false; // switched off and saved: its snooze ends
    store.update(tea, off);
    AlarmRecord edited = *store.find(gym);
    edited.Name.setText(QStringLiteral("Gym at 8"));
    store.update(gym, edited);
    // Deleting an alarm or saving it disabled ends its snooze. An edit keeps the snooze and its
    // due time of 7:17:04 and carries the new name into the snooze file.
    EXPECT_EQ(schedule.Snoozes(), (std::vector<AlarmSnooze> { { gym, Moment(2004, 3, 10, 7, 17, 4) } }));
    EXPECT_FALSE(schedule.SnoozedUntil(wake));
    const std::vector<PendingSnooze> file = ReadSnoozes(SnoozeFilePath(store.fileName()));
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0].alarm.Name.text(), QStringLiteral("Gym at 8"));

    presented.clear();
    // The polls at 7:15 and 7:16 fall where the ended snoozes were due, and nothing rings. Only
    // Gym's snooze rings, under its edited name, and it is then dismissed.
    for (int minute = 15; minute <= 18; ++minute)
        PollAt(Moment(2004, 3, 10, 7, minute, 4));
    EXPECT_EQ(presented, QStringList { QStringLiteral("Gym at 8") });
    EXPECT_TRUE(schedule.Snoozes().empty());
}

TEST_F(AlarmScheduleTest, CancellingASnoozeEndsItAsADismissalWould)
{
    AlarmRecord once = Named(OnceAlarm(QDate(2004, 3, 10), 7, 5), "Once");
    once.DeleteAfterPlaying = true;
    store.replaceAll({ once, Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 6), "Daily") });
    const AlarmId daily = store.idAt(1);
    snoozes = { 5, 5 };
    PollAt(Moment(2004, 3, 10, 7, 5, 4));
    PollAt(Moment(2004, 3, 10, 7, 6, 4));
    // Cancelling the snoozes leaves neither one pending in memory or in the file. The one-time
    // alarm is deleted as if it had been dismissed.
    schedule.CancelSnoozes(daily);
    schedule.CancelSnoozes(store.idAt(0));
    EXPECT_TRUE(schedule.Snoozes().empty());
    EXPECT_TRUE(ReadSnoozes(SnoozeFilePath(store.fileName())).empty());
    // The one-time alarm has played and deletes itself; the daily one stays.
    AlarmStore saved(store.fileName());
    saved.LoadAlarms();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.records()[0].Name.text(), QStringLiteral("Daily"));
    presented.clear();
    // 7:11:04 is past both cancelled due times, 7:10:04 and 7:11:04, and nothing rings.
    PollAt(Moment(2004, 3, 10, 7, 11, 4));
    EXPECT_TRUE(presented.isEmpty());
}

TEST_F(AlarmScheduleTest, SnoozesOutliveARestartAndThoseDueMeanwhileAreReportedOnce)
{
    AlarmRecord once = Named(OnceAlarm(QDate(2004, 3, 10), 7, 5), "Tea");
    once.DeleteAfterPlaying = true;
    store.replaceAll({ Named(DailyAlarm(1, QDate(2004, 1, 1), 7, 5), "Wake"), once });
    snoozes = { 5, 10 };
    PollAt(Moment(2004, 3, 10, 7, 5, 4)); // Wake until 7:10:04, Tea until 7:15:04

    // Started again at 7:12: Wake's snooze ended while the program was not
    // running, Tea's is still ahead.
    AlarmStore restartedStore(store.fileName());
    restartedStore.LoadAlarms();
    AlarmSchedule restarted(restartedStore);
    QStringList restartedPresented;
    RecordingPresenter restartedPresenter;
    restartedPresenter.onPresent = [&restartedPresented](const AlarmRecord& alarm) {
        restartedPresented.append(alarm.Name.text());
        return 0;
    };
    restarted.setPresenter(&restartedPresenter);
    QStringList restartedMessages;
    restarted.setReporter([&restartedMessages](const QString& message, AlarmId) { restartedMessages.append(message); });
    clock = Moment(2004, 3, 10, 7, 12);
    // At 7:12, Wake's snooze (7:10:04) has passed and is reported once. Tea's snooze (7:15:04) is
    // kept, now under the id its record has in the restarted store.
    restarted.RunStartupPass(clock);
    EXPECT_EQ(restartedMessages,
        QStringList { QStringLiteral("Snoozed alarm \"Wake\" should've rung again earlier(at 7: 10 am on 10 Mar 2004).") });
    ASSERT_EQ(restarted.Snoozes().size(), 1u);
    EXPECT_EQ(restarted.Snoozes()[0], (AlarmSnooze { restartedStore.idAt(1), Moment(2004, 3, 10, 7, 15, 4) }));
    ASSERT_EQ(ReadSnoozes(SnoozeFilePath(store.fileName())).size(), 1u);

    clock = Moment(2004, 3, 10, 7, 15, 5);
    // Tea rings at 7:15:05 and is dismissed, since this presenter always answers 0. Being one-time
    // and set to delete after playing, it leaves the store.
    restarted.PollAlarms(clock);
    EXPECT_EQ(restartedPresented, QStringList { QStringLiteral("Tea") });
    ASSERT_EQ(restartedStore.size(), 1u);
    EXPECT_EQ(restartedStore.records()[0].Name.text(), u"Wake");

    // Reported once: a third start finds nothing left to report.
    restartedMessages.clear();
    // Wake's ended snooze was reported already, and its 7:05 ring was marked in the first run, so
    // this pass at 8:00 has nothing to report.
    restarted.RunStartupPass(Moment(2004, 3, 10, 8, 0));
    EXPECT_TRUE(restartedMessages.isEmpty());
}
