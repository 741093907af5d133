#pragma once

#include "alarms/AlarmSchedule.h"
#include "alarms/AlarmStore.h"
#include "clock/ClockChange.h"
#include "clock/ClockSettings.h"
#include "desktop/DesktopNotifications.h"
#include "desktop/SingleInstanceGuard.h"
#include "desktop/SleepWatch.h"
#include "options/ClockCommands.h"
#include "skins/LiveSkin.h"

#include <QRect>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <variant>
#include <vector>

class AlarmEditor;
class AlarmReportWindow;
class AlarmWindow;
class AlarmWindows;
class ClockWindow;
class OptionsWindow;
struct OtherClock;

// The running program. It owns the state of the run: the first clock's
// settings and live skin, the clocks beside it, the alarm store and its
// schedule, and the single-instance guard with the channel through which
// later programs reach this one. It creates the windows, hands each the
// models it shows, and links them. The first clock holds the tray icon,
// the one timer all clocks tick by and the alarms; closing it ends the
// program, while a clock beside it is removed alone.
class ClockProgram final : public ClockCommands {
public:
    // The models, on the program folder's files; nothing is read yet.
    ClockProgram();
    ~ClockProgram();

    // A skin file given to this start (opened in a file manager): shown
    // once the clock is on screen, or, when a clock runs already, handed to
    // that one instead of asking it to come to the front.
    void openSkinAtStart(const QString& absolutePath);

    // Whether this process is to run: false when another instance runs, which
    // has been asked to come to the front; this one then ends without
    // reading or writing anything.
    bool claimInstance();

    // Reads the settings, the skin they name and the alarm store, creates
    // the windows (the clocks and the alarm windows; the options window,
    // with the alarm editor on its Alarms page, when first opened), runs the schedule's start-up pass
    // and shows the clock. What could not be read is shown once the clock is
    // on screen; the start-up pass's reports come from the event loop. From
    // then on, alarm changes handed over through the instance channel
    // (vellamor-tool alarms add, ...) are applied to the store, the list
    // follows and the store is saved.
    void start();

    // Writes the alarm store (the alarm being edited stored first), then the
    // settings file. Throws IoError; a store that cannot be written ends it
    // before any setting is written.
    void SaveSettings() override;
    // With clocks beside it, "Close Clock" on the first removes it alone
    // (after asking); with none, it ends the program.
    void CloseClock() override;
    void AddClock() override;

    // Adds a clock beside the others and shows it, placed beside them, and
    // saves the settings. Returns its number, or why it cannot be added.
    std::variant<int, QString> addClock(const NewClock& clock);
    // Removes a clock beside the first, after asking when ask is set (and
    // settling unsaved edits of its skin); saves the settings. Returns why it
    // was not removed (refused, or the user chose to keep it), or an empty
    // text.
    QString removeClock(int number, bool ask);
    // The numbers of the clocks beside the first, in ascending order.
    std::vector<int> otherClockNumbers() const;
    // The window of the clock of that number; null for none.
    ClockWindow* clockWindowOf(int number);

    ClockWindow& clockWindow() { return *m_clockWindow; }
    // The first clock's options window, built at the first call.
    OptionsWindow& optionsWindow();
    AlarmStore& alarmStore() { return m_alarmStore; }
    AlarmSchedule& alarmSchedule() { return m_alarmSchedule; }
    LiveSkin& liveSkin() { return m_liveSkin; }
    ClockSettingsFile& settings() { return m_settings; }
    SingleInstanceGuard& instanceGuard() { return m_instanceGuard; }
    AlarmReportWindow& reportWindow() { return *m_reportWindow; }

private:
    // The settings and the skin they name; what went wrong, for the user.
    QStringList readSettingsAndSkin();
    void createWindows();
    // Unsaved edits of the first clock's skin settled by asking; whether it
    // may be left.
    bool settleSkinEdits();
    // The clocks the settings list beside the first, read and shown.
    void readOtherClocks(QStringList& problems);
    std::unique_ptr<OtherClock> makeOtherClock(int number);
    // An other clock's skin, at the size it kept; what went wrong, or empty.
    QString loadOtherSkin(OtherClock& clock);
    void createOtherWindow(OtherClock& clock);
    // Where the clocks shown so far are, by their settings and skins.
    std::vector<QRect> placedClocks() const;
    void openOtherOptions(OtherClock& clock);
    OtherClock* otherClock(int number);
    // The settings of every clock, in one replacement of the file.
    void writeSettings();
    QByteArray answerClockRequest(const ClockRequest& request);
    // The first clock goes from beside the others: the next clock moves
    // into its place.
    void removeFirstClock();
    void openOptions(bool onAlarmsPage);
    // Whether the clock may end: unsaved edits of the skin are settled by
    // asking, or, with no one to ask, kept in a draft.
    bool mayEnd(bool mayAsk);
    // A draft of the skin kept at the last end is offered back.
    void offerDraft(LiveSkin& liveSkin);
    // Shows the skin file on the clock (unsaved edits of the skin shown
    // settled first) and, when it lies elsewhere than the user's skins,
    // offers to add a copy of it there, asking before it replaces a skin of
    // the same name.
    void openSkinFile(const QString& path);
    // A report as a notification, where the desktop shows them; one about
    // an alarm offers to snooze it.
    void notifyReport(const QString& message, AlarmId about);
    // An alarm ringing while the clock is hidden is a notification too, whose
    // Snooze and Dismiss answer its window.
    void notifyRinging(const AlarmRecord& alarm, AlarmWindow& window);
    // Sleep: an idle suspend is held off while an alarm is due within 15
    // minutes or on screen, and a resume runs the alarm checks at once.
    void watchSleep();
    void updateIdleHold();

    SingleInstanceGuard m_instanceGuard;
    ClockSettingsFile m_settings;
    LiveSkin m_liveSkin;
    AlarmStore m_alarmStore;
    AlarmSchedule m_alarmSchedule { m_alarmStore };
    std::unique_ptr<ClockWindow> m_clockWindow;
    std::vector<std::unique_ptr<OtherClock>> m_otherClocks;
    // Clocks removed in this run: their numbers are not given again, and
    // their settings are taken from the file at every save.
    std::vector<int> m_removedClocks;
    std::unique_ptr<OptionsWindow> m_optionsWindow;
    AlarmEditor* m_alarmEditor = nullptr;
    AlarmReportWindow* m_reportWindow = nullptr; // a child of the clock
    std::unique_ptr<AlarmWindows> m_alarmWindows;
    QString m_skinToOpen;
    DesktopNotifications m_notifications;
    std::unique_ptr<SleepWatch> m_sleep; // from the first tick on
    QTimer m_sleepCheck;
};
