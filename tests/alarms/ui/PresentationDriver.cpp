/*
 * Builds alarm records for tests and runs one alarm presentation to its end. A 5 ms poll runs
 * whileShown once the window is visible, a single-shot watchdog marks a timeout and closes the
 * window, and a local event loop waits for the window's ended signal, which records the snooze
 * minutes.
 */
#include "tests/alarms/ui/PresentationDriver.h"

#include <QEventLoop>
#include <QTimer>

namespace {

constexpr int kPollMs = 5;
constexpr int kWatchdogMs = 30000;

} // namespace

AlarmRecord PictureAlarm(const QString& name, const QString& visualFile, const QString& soundFile, int staysOn)
{
    AlarmRecord r {};
    r.Enabled = true;
    r.AudioPic = true;
    r.Name.setText(name);
    r.VisualFile.setText(visualFile);
    // The sound flag follows whether a sound file is given.
    r.Sound = !soundFile.isEmpty();
    r.SoundFile.setText(soundFile);
    r.StaysOn = staysOn;
    return r;
}

AlarmRecord DocumentAlarm(const QString& name, const QString& docFile)
{
    AlarmRecord r {};
    r.Enabled = true;
    r.AudioPic = false;
    r.Name.setText(name);
    r.DocFile.setText(docFile);
    return r;
}

bool PresentationDriver::Present(const AlarmRecord& r, const std::function<void()>& whileShown, AlarmWindow::Snoozing snoozing)
{
    m_shown = false;
    QTimer poll;
    poll.setInterval(kPollMs);
    connect(&poll, &QTimer::timeout, this, [&] {
        // m_shown makes whileShown run at most once per presentation.
        if (m_shown || !m_window.isVisible())
            return;
        m_shown = true;
        if (whileShown)
            whileShown();
    });
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, this, [&] {
        timedOut = true;
        m_window.close();
    });
    QEventLoop presentation;
    m_snoozedMinutes = 0;
    const QMetaObject::Connection ended = connect(&m_window, &AlarmWindow::ended, this, [&](int snoozeMinutes) {
        m_snoozedMinutes = snoozeMinutes;
        presentation.quit();
    });
    poll.start();
    watchdog.start(kWatchdogMs);
    m_window.present(r, snoozing);
    // Waits only while present() left a presentation running.
    if (m_window.isPresenting())
        presentation.exec();
    // The lambda refers to locals of this call, so later ended signals must not reach it.
    disconnect(ended);
    return !timedOut;
}
