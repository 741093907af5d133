#pragma once

#include "alarms/AlarmPresenter.h"
#include "alarms/AlarmRecord.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <cstdint>
#include <memory>

class QLabel;
class QMenu;
class QTimer;
class MediaPlayer;
namespace Ui {
class AlarmWindow;
}

// The window of a ringing alarm: the alarm's time and name in large type, a
// picture or a one-line text, and Snooze and Dismiss buttons in a
// stay-on-top window, with the alarm's sound repeating for the chosen time;
// or the alarm's document handed to its registered application. A window
// presents one alarm at a time; AlarmWindows gives each ringing alarm one.
class AlarmWindow : public QDialog {
    Q_OBJECT

    // Built first: the controls below point into it.
    const std::unique_ptr<Ui::AlarmWindow> ui;

public:
    AlarmWindow();
    ~AlarmWindow() override;

    using Snoozing = AlarmPresenter::Snoozing;

    // Presents the alarm and returns; ended() follows when the window has
    // closed again, at once when it opened a document. While an alarm is
    // presented, another is not.
    // A sound or picture that cannot be opened does not keep the alarm from
    // the user: the window comes up all the same, without the sound or with
    // the text in place of the picture, and says what went wrong in
    // a line under the picture or text.
    //
    // With snoozing offered, a line under the picture or text says how: a
    // right-click menu and the Snooze button's arrow snooze for 5, 10 or 15
    // minutes, the button itself, Enter and the S key for 5. Dismiss, a
    // click on the picture or text and Escape dismiss.
    // A snooze closes the window and stops the sound like a click.
    void present(const AlarmRecord& r, Snoozing snoozing);
    bool isPresenting() const { return m_presenting; }
    bool isSoundPlaying() const { return m_soundPlaying; }

    // The window comes up step heading-heights below and to the right of
    // the screen's centre, so that windows of alarms ringing together each
    // show their alarm's time and name.
    void setCascadeStep(int step) { m_cascadeStep = step; }

    // What the buttons do, for other ways of answering (a notification):
    // closes the window, the alarm snoozed for minutes or dismissed.
    void snoozeFor(int minutes);
    void dismiss();

    // The lengths a snooze may have, in minutes; the first is the S key's.
    static constexpr std::array<int, 3> kSnoozeMinutes { 5, 10, 15 };

signals:
    // The presentation has ended: snoozed for snoozeMinutes, or dismissed
    // (0), or a document was opened (0).
    void ended(int snoozeMinutes);

protected:
    // Every way of closing the window ends here.
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A second of a repeating sound.
    void onSoundSecond();
    void onPlayEnded();
    void addSnoozeActions(QMenu& menu);
    // The alarm's time and name above the picture or text.
    void showAlarmHeading(const AlarmRecord& r);
    void endPresentation();
    void presentPictureOrText(const AlarmRecord& r);
    void presentDocument(const AlarmRecord& r);
    void startSound(const AlarmRecord& r);
    // A picture larger than the work area is shown scaled down to fit it
    // with the window's frame, keeping its aspect.
    void showPicture(const QString& fileName);
    QPixmap pictureForRoom() const;
    void refitPicture();
    void showText(const QString& text);
    // The window takes the size of the picture or text it shows.
    void fitToContent();
    void showUnlessOnScreen();
    void centre();
    // Adds a line to the errors shown under the picture or text.
    void reportError(const QString& message);
    // A sound that fails while playing is not repeated; the window stays.
    void endSoundAfterError(const QString& message);

    QLabel* const m_pictureLabel;
    QLabel* const m_textLabel;
    // How to snooze, under the picture or text.
    QLabel* const m_snoozeHint;
    QLabel* const m_errorLabel;
    // Ticks once a second while a repeating sound plays ("Timer1"; tests
    // shorten its interval to run a presentation of minutes in moments).
    QTimer* const m_soundTimer;
    MediaPlayer* const m_player;
    // How long the sound may keep repeating: StaysOn minutes in seconds.
    std::int64_t m_soundSeconds = 0;
    // The sound timer's count of seconds; it reads k-1 at the k-th tick.
    std::int64_t m_timerCount = 0;
    // Minutes the running presentation was snoozed for; 0 while none.
    int m_snoozeMinutes = 0;
    // The picture being shown, at its own size.
    QImage m_picture;
    QMetaObject::Connection m_workAreaChanged;
    bool m_presenting = false;
    bool m_soundPlaying = false;
    int m_cascadeStep = 0;
};
