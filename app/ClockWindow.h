#pragma once

#include "clock/ClockTicker.h"
#include "clock/ClockZone.h"
#include "options/ClockTextureBand.h"
#include "platform/x11/KeepAbove.h"

#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

class AlarmSchedule;
class FirstStartHint;
class ClockSettingsFile;
class LiveSkin;
class OverlaySurface;
class QLabel;
class TrayMenu;
class WindowDrag;

// The clock window: a borderless window filled by the overlay surface, a view
// of the live skin and of the clock's settings. A one-second tick, aligned
// to the wall-clock second, has the ticker draw the clock and polls the
// alarms; a change of the skin redraws it at once. The window places itself
// where the settings say, moves and sizes by drag and keys, and hides to the
// tray through its menu.
class ClockWindow : public QWidget, public ClockTextureBand {
    Q_OBJECT

public:
    ClockWindow(LiveSkin& liveSkin, ClockSettingsFile& settings);
    ~ClockWindow() override;

    // The schedule the tick polls; the tray menu lists its snoozes.
    void setAlarmSchedule(AlarmSchedule* schedule);
    // Opens the options window, on its Alarms page when asked.
    void setOpenOptions(std::function<void(bool onAlarmsPage)> open) { m_openOptions = std::move(open); }
    // Puts another clock on the desktop ("Add a Clock" in the tray menu).
    void setAddClock(std::function<void()> add) { m_addClock = std::move(add); }
    // Saves the alarms and the settings; throws IoError.
    void setSaveSettings(std::function<void()> save) { m_saveSettings = std::move(save); }
    // Asked as the clock closes whether it may: mayAsk is false when no one
    // may be there to answer a question (the clock is hidden, or the session
    // ends the program). False keeps the clock open.
    void setMayClose(std::function<bool(bool mayAsk)> mayClose) { m_mayClose = std::move(mayClose); }
    // Runs once, the first time the clock is on screen and not hidden, after
    // the start's problems were shown.
    void setWhenFirstOnScreen(std::function<void()> run) { m_whenFirstOnScreen = std::move(run); }
    // Runs once, from the event loop, after the clock's first tick (shown or
    // hidden): work the face need not wait for.
    void setWhenFirstTicked(std::function<void()> run) { m_whenFirstTicked = std::move(run); }
    // What went wrong reading the settings and the skin at the start, shown
    // once the clock is first on screen.
    void setStartupProblems(QStringList problems) { m_startupProblems = std::move(problems); }

    BandBrush bandBrush() const override;
    void setBandBrush(const BandBrush& brush) override;
    int bandTransparency() const override;
    void setBandTransparency(int transparency) override;

    // Whether the program was started with "-hide": the clocks start
    // hidden in the tray.
    static bool StartsHidden();

    // One tick of the clock, as the timer runs it every second.
    void tick();

    // Makes this clock one beside the first: it shows no tray icon and no
    // first-start hint, ticks when the first one ticks (no timer of its
    // own), hides to the tray and comes back with it, and a close is handed
    // to close (which asks and removes the clock) instead of ending the
    // program.
    void followClock(ClockWindow& first, std::function<void()> close);

    // Brings the clock back on screen and to the front.
    void showUp();
    // Moves the clock to a place on the desktop, which it keeps.
    void placeAt(QPoint position) { moveWindowTo(position); }
    // Hides the clock to the tray (minimised where there is no tray).
    void hideToTray();
    void openOptions();
    // Closes the clock for a termination signal (a logout): always ends the
    // program, reporting a failed save only on the error output.
    void terminate();

signals:
    // After each tick the timer ran.
    void ticked();
    // The clock went to the tray (or the taskbar), or came back from it.
    void hiddenToTray();
    void shownUp();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Once, when the clock is first on screen: the problems of the start are
    // shown, then "-hide" on the command line hides the clock in the tray.
    void onFirstActivation();
    void runWhenFirstOnScreen();
    // At the first start, a hint beside the clock says how to use it, until
    // the user clicks it away or opens the options.
    void showFirstStartHint();
    void placeFirstStartHint();
    void retireFirstStartHint();
    // Redraws everything from the live skin: after the first tick, requests
    // a full refresh and runs the tick at once.
    void applySkin();
    void onSettingsChanged();
    void onKey(int key, bool onKeypad);
    // Starts the next tick at a wall-clock second at least atLeastMs away.
    void scheduleNextTick(int atLeastMs = 0);
    void fullRefresh(const QTime& now);
    // now in the clock's zone; the alarms are polled at the local time.
    void ordinaryTick(const QDateTime& now, const QDateTime& local);
    void applyStacking();
    // Cuts the window to the skin's shape and size.
    void reshape();
    // Every move the program makes goes through here.
    void moveWindowTo(QPoint position);
    // The clock is at position: the keys start from it and it is saved.
    void rememberPosition(QPoint position);
    // Remembers where the window is on the screen, when the window system
    // tells and it is not where the clock thinks.
    void followWindow();
    // A drag has left the window at position: it snaps to the work area's
    // edges, and the position is the clock's.
    void onDropped(QPoint position);
    // Tells once that the clock cannot hide in a tray here.
    void reportNoTray(const QString& message);
    void applyTaskbarButton();
    // The window's title: the program's name, and the clock's label or
    // zone when it has one.
    void applyTitle();

    LiveSkin& m_liveSkin;
    ClockSettingsFile& m_settings;
    AlarmSchedule* m_alarmSchedule = nullptr;
    std::function<void(bool)> m_openOptions;
    std::function<void()> m_saveSettings;
    std::function<void()> m_addClock;
    std::function<bool(bool)> m_mayClose;
    std::function<void()> m_whenFirstOnScreen;
    std::function<void()> m_whenFirstTicked;
    QStringList m_startupProblems;

    QTimer* const m_timer;
    OverlaySurface* const m_surface;
    // Shown until the first tick.
    QLabel* const m_startupPicture;
    TrayMenu* const m_trayMenu;
    WindowDrag* const m_drag;
    ClockTicker m_ticker;
    // The zone whose time the clock shows; the alarms keep the local time.
    ClockZone m_zone;
    // Set for a clock beside the first (followClock).
    ClockWindow* m_first = nullptr;
    std::function<void()> m_closeOther;
    bool m_refreshing = false;
    bool m_activated = false;
    bool m_shown = false; // shown at least once
    bool m_terminating = false;
    // The first clock has closed and the program ends.
    bool m_ending = false;
    // Where the clock is: where it last placed itself, the user dragged it
    // or the window manager put it. The keys start from it and it is saved.
    // A window manager keeping a growing window on screen is undone, and a
    // window system that reports no positions is not listened to.
    QPoint m_position;
    // Runs for a moment after the clock resized itself.
    QTimer m_resizeMoves;
    // Whether the user has been told that hiding keeps the taskbar button
    // because the desktop has no tray.
    bool m_noTrayReported = false;
    // Set when a size change waits for the minimised clock to be restored.
    bool m_reshapeWhenRestored = false;
    KeepAbove m_keepAbove { *this };
    // Where a compositor blends windows with the desktop, the clock's window
    // has an alpha channel and a smooth edge; elsewhere its outline is cut
    // pixel by pixel.
    const bool m_smoothEdge;
    FirstStartHint* m_hint = nullptr;
};
