// A ringing alarm in the real program, from the alarm's second to its
// window on screen with its sound heard: the clock's tick, which the running
// clock starts a few milliseconds after the wall-clock second, polls the
// schedule, which opens a window for the alarm; the sound is heard on a
// null sink of a private sound server. The first ring loads the sound
// player (nothing of it is loaded before an alarm rings) and is reported
// apart as first_ms; the time is the mean of the rings, window_ms and
// sound_ms the means of their two parts. Run it on a desktop
// (QT_QPA_PLATFORM=xcb under scripts/desktop-session.sh) to count the window
// system's part.
#include "alarms/AlarmStore.h"
#include "alarms/ui/AlarmWindow.h"
#include "app/ClockWindow.h"
#include "platform/text/LocalClock.h"
#include "program/ClockProgram.h"
#include "tests/alarms/AlarmFixtures.h"
#include "tests/support/NullSink.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToneFile.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// The running clock's tick comes this long after the wall-clock second.
constexpr qint64 kTickDelayMs = 5;
// Sound is looked for in windows of this length.
constexpr int kOnsetWindowMs = 10;
constexpr int kWaitMs = 5000;

AlarmWindow* AlarmWindowOnScreen()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<AlarmWindow*>(widget);
            window && window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed())
            return window;
    return nullptr;
}

void BM_AlarmOnScreenWithSound(benchmark::State& state)
{
    NullSink sink; // before any sound is played
    TempFolder folder;
    folder.becomeProgramFolder();
    QDir().mkpath(folder.file(QStringLiteral("Alarm")));
    AlarmRecord alarm = Named(DailyAlarm(1, QDate(2004, 1, 1), 8, 1), QStringLiteral("Tea"));
    alarm.Sound = true;
    alarm.SoundFile.setText(WriteTone(folder, QStringLiteral("Alarm/bell.wav"), 2.0));
    folder.write(QStringLiteral("Alarm/Alarms.cfg"), StoreBytes({ alarm }));
    TDateTime now = Moment(2004, 3, 1, 8, 0);
    const LocalClockSource previousClock = SetLocalClockSource([&now] { return LocalFromDateTime(now); });
    {
        ClockProgram program;
        program.start();
        ClockWindow& clock = program.clockWindow();
        clock.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
        clock.tick(); // the first tick: a full refresh
        int day = 1;
        double first = 0;
        double windowMs = 0;
        double soundMs = 0;
        for (auto _ : state) {
            now = Moment(2004, 3, ++day, 8, 1, 4);
            sink.StartRecording();
            const qint64 second = sink.Now() - kTickDelayMs;
            clock.tick();
            AlarmWindow* window = nullptr;
            if (!QTest::qWaitFor([&window] { return (window = AlarmWindowOnScreen()) != nullptr; }, kWaitMs)) {
                state.SkipWithError("the alarm window did not come up");
                break;
            }
            const qint64 shown = sink.Now();
            if (!QTest::qWaitFor([&] { return sink.FirstSound(second, kOnsetWindowMs) >= 0; }, kWaitMs)) {
                state.SkipWithError("the alarm was not heard");
                break;
            }
            const qint64 heard = sink.FirstSound(second, kOnsetWindowMs);
            sink.StopRecording();
            const double seconds = double(std::max(shown, heard) - second) / 1000;
            state.SetIterationTime(seconds);
            if (day == 2)
                first = seconds * 1000;
            windowMs += double(shown - second);
            soundMs += double(heard - second);
            window->close();
            QTest::qWait(200);
        }
        state.counters["first_ms"] = first;
        state.counters["window_ms"] = benchmark::Counter(windowMs, benchmark::Counter::kAvgIterations);
        state.counters["sound_ms"] = benchmark::Counter(soundMs, benchmark::Counter::kAvgIterations);
    }
    SetLocalClockSource(previousClock);
}

} // namespace

BENCHMARK(BM_AlarmOnScreenWithSound)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);
