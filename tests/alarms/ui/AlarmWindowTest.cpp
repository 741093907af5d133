/*
 * Checks the alarm window's behaviour through a PresentationDriver, which presents one alarm
 * record and runs a callback while the window is up; the callbacks look at the window's child
 * widgets by object name with PartOf. Every sound goes to a NullSink, and its recording is used to
 * judge when a sound begins and when it falls silent, in windows of kWindowMs. initTestCase writes
 * all tone, picture and document files once and collects reported errors in FErrors. Each test
 * gets a fresh window and driver from init, and cleanup requires that no sound, presentation or
 * visible window is left over. Many tests end with NextAlarmRings to show that a later alarm still
 * works after an unusual case.
 */
#include "alarms/AlarmMessage.h"
#include "alarms/ui/AlarmWindow.h"
#include "alarms/ui/AlarmWindows.h"
#include "platform/dialogs/Application.h"
#include "platform/dialogs/LocalFileOpener.h"
#include "platform/pictures/JpegCodec.h"
#include "platform/sound/MediaPlayer.h"
#include "platform/text/DateTime.h"
#include "tests/alarms/ui/PresentationDriver.h"
#include "tests/support/NullSink.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToneFile.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// What is heard is judged in windows of this length.
constexpr int kWindowMs = 250;
// A finer window, used only to find the moment a sound begins.
constexpr int kOnsetWindowMs = 10;
// A restart leaves 100 to 250 ms of silence between two plays, even on a
// busy machine; the longest gap allowed leaves room for that.
constexpr qint64 kRestartGapMs = 750;
// A stopped sound falls silent within this time, the recording's delay
// included.
constexpr int kStopHeardWithinMs = 300;

// A 120 x 80 red picture with a green top-left quarter of 60 x 40. A picture that is shifted,
// flipped or scaled in the window therefore fails a pixel comparison, which a plain fill would not
// catch.
QImage TestPicture()
{
    QImage picture(120, 80, QImage::Format_RGB888);
    picture.fill(QColor(200, 40, 40));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            picture.setPixelColor(x, y, QColor(30, 160, 60));
    return picture;
}

// Whether anything is drawn on the area besides its background.
bool HasInk(const QImage& area)
{
    // Every pixel is compared with the top-left one. An area of zero size never enters the loop
    // and returns false, so a hidden error line found as an empty QRect counts as having no ink.
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (area.pixel(x, y) != area.pixel(0, 0))
                return true;
    return false;
}

} // namespace

// Each test presents a single alarm and then reads the values the callback gathered. QVERIFY
// returns from the callback and not from the test, so checks are made after Present returns.
class AlarmWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void soundLengthClosesWhenThePlayEnds_data();
    void soundLengthClosesWhenThePlayEnds();
    void repeatIsHeardUntilTheTimeIsUp();
    void clickClosesAndStopsTheSoundAtOnce_data();
    void clickClosesAndStopsTheSoundAtOnce();
    void closingNeverEndsTheProgram();
    void pictureFillsTheWindow_data();
    void pictureFillsTheWindow();
    void textStandsInForAMissingPicture_data();
    void textStandsInForAMissingPicture();
    void soundFileThatIsAFolderMeansNoSound();
    void documentIsHandedToItsApplication();
    void documentThatCannotBeOpenedIsReported();
    void missingDocumentShowsTheName_data();
    void missingDocumentShowsTheName();
    void secondAlarmIsRefusedWhileOneIsShown();
    void alarmsRingingTogetherEachHaveAWindow();
    void badSoundStillShowsThePictureAndSaysWhy_data();
    void badSoundStillShowsThePictureAndSaysWhy();
    void badPictureShowsItsNameAndWhyWhileTheSoundPlays_data();
    void badPictureShowsItsNameAndWhyWhileTheSoundPlays();
    void snoozeClosesAndStopsTheSoundLikeAClick_data();
    void snoozeClosesAndStopsTheSoundLikeAClick();

private:
    // whileShown runs once the window is up. Present returns whether the presentation completed,
    // and it does not return while the window stays open, so the callback must close it, usually
    // with a click.
    bool Present(const AlarmRecord& r, const std::function<void()>& whileShown = {})
    {
        return FDriver->Present(r, whileShown);
    }
    // A plain left click at the widget's centre. Tests use it to end an alarm the way a user
    // would.
    void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }
    // The window is centred on the screen.
    bool IsCentred() const;
    // A later alarm still rings: its window comes up and a click ends it.
    void NextAlarmRings();

    // Holds every file written in initTestCase for the whole run. Tests refer to the files by name
    // through FFolder.file.
    TempFolder FFolder;
    // Every sound of these tests goes to it.
    std::unique_ptr<NullSink> FSink;
    // Rebuilt for every test in init, so no state left by one test's window carries into the next.
    std::unique_ptr<AlarmWindow> FWindow;
    std::unique_ptr<PresentationDriver> FDriver;
    // The error presenter in place before this test case, returned by SetErrorPresenter and put
    // back in cleanupTestCase.
    ErrorPresenter FPreviousPresenter;
    // Messages sent to the error presenter. Several tests require it to stay empty, because those
    // failures belong in the window and not in a separate report.
    QStringList FErrors;
    // Files passed to the replacement local file opener in documentIsHandedToItsApplication, in
    // the order they were opened.
    QStringList FOpenedDocuments;
};

void AlarmWindowTest::initTestCase()
{
    FSink = std::make_unique<NullSink>();
    // The 0.3-second tones end quickly and close windows that last for the sound's length. The
    // 8-second tone outlasts any click. The 1-second tone restarts many times within the repeat
    // test.
    WriteTone(FFolder, QStringLiteral("short.wav"), 0.3);
    WriteTone(FFolder, QStringLiteral("short.mp3"), 0.3);
    WriteTone(FFolder, QStringLiteral("second.wav"), 1.0);
    WriteTone(FFolder, QStringLiteral("long.wav"), 8.0);
    // The first 6000 bytes of the 8-second tone: a wave file that ends far earlier than its length
    // suggests.
    FFolder.write(QStringLiteral("truncated.wav"), FFolder.read(QStringLiteral("long.wav")).left(6000));
    FFolder.write(QStringLiteral("empty.wav"), QByteArray());
    // Text with an audio extension, so the sound cannot be played.
    FFolder.write(QStringLiteral("notes.mp3"), "Buy milk.\n");
    // A folder with a sound's name; soundFileThatIsAFolderMeansNoSound expects silence and no
    // error from it.
    QDir().mkpath(FFolder.file(QStringLiteral("folder.wav")));

    const QByteArray jpeg = EncodeJpeg(TestPicture(), 90);
    FFolder.write(QStringLiteral("picture.jpg"), jpeg);
    // Half the bytes of a valid JPEG, so decoding starts and then runs out of data.
    FFolder.write(QStringLiteral("truncated.jpg"), jpeg.left(jpeg.size() / 2));
    // Text that starts like another picture format but carries a .jpg extension.
    FFolder.write(QStringLiteral("garbage.jpg"), "GIF89a, or so it says");
    QVERIFY(TestPicture().save(FFolder.file(QStringLiteral("picture.png"))));
    // Five hundred 'x' bytes that are not a PNG.
    FFolder.write(QStringLiteral("garbage.png"), QByteArray(500, 'x'));
    // Valid JPEG bytes under an extension the window does not know.
    // badPictureShowsItsNameAndWhyWhileTheSoundPlays expects it to be reported as a bad picture.
    FFolder.write(QStringLiteral("picture.xyz"), jpeg);
    FFolder.write(QStringLiteral("report.txt"), "Quarterly figures\n");

    // The lambda captures this; that holds only because the fixture outlives every test, and
    // cleanupTestCase swaps it back out.
    FPreviousPresenter = SetErrorPresenter([this](const QString& message) {
        FErrors.append(message);
    });
}

// A new window and a driver built on it, with no errors or opened documents carried over from the
// previous test.
void AlarmWindowTest::init()
{
    FWindow = std::make_unique<AlarmWindow>();
    FDriver = std::make_unique<PresentationDriver>(*FWindow);
    FErrors.clear();
    FOpenedDocuments.clear();
}

void AlarmWindowTest::cleanup()
{
    // Whatever happened, the next alarm must be able to ring.
    QVERIFY(!FWindow->isSoundPlaying());
    // Checked after every test, even one that failed partway, so a later test never starts while
    // an earlier alarm is stuck presenting.
    QVERIFY(!FWindow->isPresenting());
    QVERIFY(!FWindow->isVisible());
    // The driver was built on *FWindow, so it is destroyed before the window.
    FDriver.reset();
    FWindow.reset();
}

void AlarmWindowTest::cleanupTestCase()
{
    SetErrorPresenter(FPreviousPresenter);
}

// The tolerance is the frame's own left and top width plus one pixel. With no frame yet, as before
// a first show, the centre must match to within 1 pixel. With a 4-pixel left edge and a 28-pixel
// title bar, it may be off by up to 5 horizontally and 29 vertically.
bool AlarmWindowTest::IsCentred() const
{
    // Up to the frame around it: a new window does not know its frame's size
    // before it is first shown.
    const QPoint offset = FWindow->geometry().center() - FWindow->screen()->availableGeometry().center();
    // The client area's top-left minus the frame's top-left: the frame's left width in x and the
    // title bar's height in y.
    const QPoint frame = FWindow->geometry().topLeft() - FWindow->frameGeometry().topLeft();
    return qAbs(offset.x()) <= frame.x() + 1 && qAbs(offset.y()) <= frame.y() + 1;
}

// Presents a text-only alarm and ends it by clicking its text. The check on the shown text shows
// that the window accepted and presented the new alarm after the test's earlier case.
void AlarmWindowTest::NextAlarmRings()
{
    QString shownText;
    QVERIFY(Present(PictureAlarm(QStringLiteral("Next"), QString()), [&] {
        shownText = PartOf<QLabel>(*FWindow, "StaticText1")->text();
        Click(PartOf<QLabel>(*FWindow, "StaticText1"));
    }));
    QCOMPARE(shownText, QStringLiteral(" Rinnnng... (Next) "));
}

// A wave file, an MP3, and a wave file that stops short. In each case the test expects exactly one
// Notify from the player when the play ends.
void AlarmWindowTest::soundLengthClosesWhenThePlayEnds_data()
{
    QTest::addColumn<QString>("sound");
    QTest::newRow("wav") << "short.wav";
    QTest::newRow("mp3") << "short.mp3";
    QTest::newRow("truncated wav") << "truncated.wav";
}

// The alarm has no stay-on value, so the window closes by itself when the sound ends; the callback
// only takes readings and never clicks.
void AlarmWindowTest::soundLengthClosesWhenThePlayEnds()
{
    QFETCH(QString, sound);
    // The spy is made before Present, so it also counts a Notify sent while the window is up.
    QSignalSpy playEnds(PartOf<MediaPlayer>(*FWindow, "MediaPlayer1"), &MediaPlayer::Notify);
    bool presentingWithSound = false;
    bool timerOff = false;

    QVERIFY(Present(PictureAlarm(QStringLiteral("Tea"), FFolder.file(QStringLiteral("picture.jpg")), FFolder.file(sound)), [&] {
        presentingWithSound = FWindow->isSoundPlaying() && FWindow->isPresenting() && PartOf<MediaPlayer>(*FWindow, "MediaPlayer1")->IsPlaying();
        // While the window closes on the sound's end, Timer1 is expected to stay off; it runs only
        // when the alarm repeats for a set time.
        timerOff = !PartOf<QTimer>(*FWindow, "Timer1")->isActive();
    }));
    QVERIFY(FDriver->WasShown());
    QVERIFY(presentingWithSound);
    QVERIFY(timerOff);
    // Exactly one: the single play ended and closed the window, with no restart and no second
    // notice.
    QCOMPARE(playEnds.count(), 1);
    QVERIFY(FErrors.isEmpty());
}

// The timer is sped up before Present so that the whole minute runs in about 6.2 seconds of test
// time.
void AlarmWindowTest::repeatIsHeardUntilTheTimeIsUp()
{
    // "1 min": the window closes at the 62nd tick of its timer. The ticks
    // come every 100 ms here instead of every second, so a 1-second sound
    // restarts five times or more before the window closes.
    PartOf<QTimer>(*FWindow, "Timer1")->setInterval(100);
    QSignalSpy ticks(PartOf<QTimer>(*FWindow, "Timer1"), &QTimer::timeout);
    // Recording starts before Present, so the sound's onset is captured even if it comes before
    // the window appears.
    FSink->StartRecording();
    const qint64 presented = FSink->Now();
    qint64 shown = 0;

    QVERIFY(Present(PictureAlarm(QStringLiteral("Up"), QString(), FFolder.file(QStringLiteral("second.wav")), 1),
        [&] { shown = FSink->Now(); }));
    const qint64 closed = FSink->Now();
    // Keeps recording for 300 + 250 = 550 ms after the close, so the stretch checked by
    // HeardAt(closed + kStopHeardWithinMs, kWindowMs) has been recorded.
    QTest::qWait(kStopHeardWithinMs + kWindowMs);
    FSink->StopRecording();

    QVERIFY(FDriver->WasShown());
    // Exactly 62 ticks means the time limit, not a click or the sound's end, closed the window. At
    // 100 ms a tick, that is about 6.2 s.
    QCOMPARE(ticks.count(), 62);
    QVERIFY(!PartOf<QTimer>(*FWindow, "Timer1")->isActive());
    const qint64 firstSound = FSink->FirstSound(presented, kOnsetWindowMs);
    QVERIFY2(firstSound >= 0, "nothing was heard");
    qInfo("The sound began %lld ms after the window appeared.", firstSound - shown);
    // Heard until the window closed, silent no longer than a restart takes.
    const qint64 longestSilence = FSink->LongestSilence(firstSound, closed, kWindowMs);
    QVERIFY2(longestSilence <= kRestartGapMs, qPrintable(QStringLiteral("silent for %1 ms").arg(longestSilence)));
    QVERIFY(!FSink->HeardAt(closed + kStopHeardWithinMs, kWindowMs));
}

// A picture alarm that stays up for the sound's length, and a text alarm with a large stay-on
// value. Both use the 8-second tone, so only a click can end them within the test.
void AlarmWindowTest::clickClosesAndStopsTheSoundAtOnce_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("staysOn");
    QTest::newRow("picture, sound length") << "picture.jpg" << 0;
    QTest::newRow("text, forever") << "" << 9999;
}

// Closing must come from the click: it has to stop the player, the timer and the recorded sound.
void AlarmWindowTest::clickClosesAndStopsTheSoundAtOnce()
{
    QFETCH(QString, picture);
    QFETCH(int, staysOn);
    QSignalSpy playEnds(PartOf<MediaPlayer>(*FWindow, "MediaPlayer1"), &MediaPlayer::Notify);
    bool heardBeforeClick = false;
    qint64 clicked = 0;
    const QString visualFile = picture.isEmpty() ? QString() : FFolder.file(picture);
    FSink->StartRecording();

    QVERIFY(Present(PictureAlarm(QStringLiteral("Go"), visualFile, FFolder.file(QStringLiteral("long.wav")), staysOn), [&] {
        // Looks back two windows (500 ms) from now for any sound, and qWaitFor retries until one
        // is found or it times out. The click therefore comes only after the sound is really
        // heard.
        heardBeforeClick = QTest::qWaitFor([&] { return FSink->FirstSound(FSink->Now() - 2 * kWindowMs, kWindowMs) >= 0; });
        clicked = FSink->Now();
        Click(picture.isEmpty() ? PartOf<QLabel>(*FWindow, "StaticText1") : PartOf<QLabel>(*FWindow, "Image1"));
    }));
    QTest::qWait(kStopHeardWithinMs + kWindowMs);
    FSink->StopRecording();
    QVERIFY(heardBeforeClick);
    // Nothing may be heard in the 250 ms that start 300 ms after the click.
    QVERIFY(!FSink->HeardAt(clicked + kStopHeardWithinMs, kWindowMs));
    QVERIFY(!PartOf<MediaPlayer>(*FWindow, "MediaPlayer1")->IsPlaying());
    QVERIFY(!PartOf<QTimer>(*FWindow, "Timer1")->isActive());
    // Closed by the click, not by the end of the sound.
    QCOMPARE(playEnds.count(), 0);
}

// QCoreApplication::exec is the loop that quits when lastWindowClosed fires, unlike the nested
// loops QTest uses. Presenting inside it shows whether closing the alarm window ends the program.
void AlarmWindowTest::closingNeverEndsTheProgram()
{
    // The clock may be hidden in the tray, leaving the alarm window the only
    // one on screen. The program's own event loop runs here, since only
    // that one ends when its last window closes.
    QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
    // Deferred with a zero-delay timer so that Present runs inside the exec below. exit(0) then
    // ends that loop after the alarm is clicked away.
    QTimer::singleShot(0, this, [this] {
        Present(PictureAlarm(QStringLiteral("Last"), QString()), [this] { Click(PartOf<QLabel>(*FWindow, "StaticText1")); });
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    QVERIFY(FDriver->WasShown());
    QCOMPARE(lastWindowClosed.count(), 0);
}

void AlarmWindowTest::pictureFillsTheWindow_data()
{
    QTest::addColumn<QString>("picture");
    QTest::newRow("jpeg") << "picture.jpg";
    QTest::newRow("png") << "picture.png";
}

// The expected image for a JPEG is the decoded file, because encoding at quality 90 loses detail.
// For a PNG it is the original TestPicture, since PNG keeps every pixel.
void AlarmWindowTest::pictureFillsTheWindow()
{
    QFETCH(QString, picture);
    const QImage expected = picture.endsWith(u".jpg")
        ? DecodeJpeg(FFolder.read(picture)).convertToFormat(QImage::Format_RGB32)
        : TestPicture().convertToFormat(QImage::Format_RGB32);
    QImage shown;
    bool textHidden = false;
    bool centred = false;
    QSize clientSize;

    QString heading;
    AlarmRecord alarm = PictureAlarm(QStringLiteral("Pic"), FFolder.file(picture));
    // A fixed alarm time, so the heading can be compared with AlarmTimeText for the same clock
    // time.
    alarm.AlarmTime = EncodeDateTime(QDate(2004, 1, 5), QTime(7, 30));
    QVERIFY(Present(alarm, [&] {
        shown = PartOf<QLabel>(*FWindow, "Image1")->grab().toImage().convertToFormat(QImage::Format_RGB32);
        textHidden = !PartOf<QLabel>(*FWindow, "StaticText1")->isVisible();
        centred = IsCentred();
        clientSize = PartOf<QLabel>(*FWindow, "Image1")->size();
        heading = PartOf<QLabel>(*FWindow, "lblAlarmTime")->text() + u'|' + PartOf<QLabel>(*FWindow, "lblAlarmName")->text();
        Click(PartOf<QLabel>(*FWindow, "Image1"));
    }));
    QVERIFY(textHidden);
    QVERIFY(centred);
    // The picture label is exactly the picture's 120 x 80 size: neither scaled nor padded.
    QCOMPARE(clientSize, QSize(120, 80));
    QCOMPARE(shown, expected);
    // Above it, the alarm's time and name.
    QCOMPARE(heading, AlarmTimeText(QTime(7, 30)) + QStringLiteral("|Pic"));
}

// The expected text keeps only the part of the name after its last colon or backslash. For
// example, "Tea: green" keeps " green", so the text becomes a blank, " green" and ") ". A picture
// value that names a missing file or a folder shows just its last path part, with either slash
// style. A value that is not a path shows as it is, between blanks.
void AlarmWindowTest::textStandsInForAMissingPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("text");
    QTest::newRow("no picture") << "Wake up" << "" << " Rinnnng... (Wake up) ";
    QTest::newRow("blank picture name") << "Wake up" << "   " << " Rinnnng... (Wake up) ";
    QTest::newRow("name with colon") << "Tea: green" << "" << "  green) ";
    QTest::newRow("name with backslash") << "A\\B" << "" << " B) ";
    QTest::newRow("name full of both") << ":\\a:b\\:\\c" << "" << " c) ";
    QTest::newRow("missing picture") << "Sun" << "/home/ann/Pictures/sunrise.jpg" << " sunrise.jpg ";
    QTest::newRow("name in Greek") << QStringLiteral("Ξύπνα") << "" << QStringLiteral(" Rinnnng... (Ξύπνα) ");
    QTest::newRow("message in Russian and Japanese")
        << "Sun" << QStringLiteral("Пора вставать! 起きて 🌅") << QStringLiteral(" Пора вставать! 起きて 🌅 ");
    QTest::newRow("missing picture, other desktop") << "Sun" << "C:\\Pictures\\sunrise.jpg" << " sunrise.jpg ";
    // The last '/'-separated part of the temporary folder's path, as section(u'/', -1) yields it.
    QTest::newRow("picture name is a folder") << "Sun" << QDir::tempPath() << " " + QDir::tempPath().section(u'/', -1) + " ";
}

// Every row has no picture that loads, so StaticText1 stands in for it. It is expected centred, at
// a 30-pixel font, wide enough for its whole text, and with Timer1 off because no sound repeats.
void AlarmWindowTest::textStandsInForAMissingPicture()
{
    QFETCH(QString, name);
    QFETCH(QString, picture);
    QFETCH(QString, text);
    QString shownText;
    bool pictureHidden = false;
    bool centred = false;
    bool timerOff = false;
    int clientWidth = 0;

    QVERIFY(Present(PictureAlarm(name, picture), [&] {
        shownText = PartOf<QLabel>(*FWindow, "StaticText1")->text();
        pictureHidden = !PartOf<QLabel>(*FWindow, "Image1")->isVisible();
        centred = IsCentred();
        timerOff = !PartOf<QTimer>(*FWindow, "Timer1")->isActive();
        clientWidth = FWindow->width();
        Click(PartOf<QLabel>(*FWindow, "StaticText1"));
    }));
    QCOMPARE(shownText, text);
    QVERIFY(pictureHidden);
    QVERIFY(centred);
    QVERIFY(timerOff);
    // The whole text, the blanks around it included.
    QVERIFY(clientWidth >= PartOf<QLabel>(*FWindow, "StaticText1")->fontMetrics().horizontalAdvance(text));
    QCOMPARE(PartOf<QLabel>(*FWindow, "StaticText1")->font().pixelSize(), 30);
}

// A sound path that names a folder must give a silent presentation, with no timer and nothing sent
// to the error presenter.
void AlarmWindowTest::soundFileThatIsAFolderMeansNoSound()
{
    bool silent = false;
    QVERIFY(Present(PictureAlarm(QStringLiteral("Hush"), QString(), FFolder.file(QStringLiteral("folder.wav")), 1), [&] {
        silent = !FWindow->isSoundPlaying() && FWindow->isPresenting() && !PartOf<QTimer>(*FWindow, "Timer1")->isActive();
        Click(PartOf<QLabel>(*FWindow, "StaticText1"));
    }));
    QVERIFY(silent);
    QVERIFY(FErrors.isEmpty());
}

// The replacement opener records each file and never calls its failure report, so the window sees
// every opening succeed.
void AlarmWindowTest::documentIsHandedToItsApplication()
{
    // Stands in for the desktop's application of the document.
    const LocalFileOpener previousOpener = SetLocalFileOpener(
        [this](const QString& file, const FailureReport&) { FOpenedDocuments.append(file); });
    const QString previousFolder = QDir::currentPath();
    // The working folder is switched to FFolder so that the relative "report.txt" names an
    // existing file.
    QDir::setCurrent(FFolder.path());

    // A document alarm is handed to the opener, not shown; Present still returns true, and the
    // window's flags must be clear right afterwards.
    const bool returned = Present(DocumentAlarm(QStringLiteral("Report"), FFolder.file(QStringLiteral("report.txt"))));
    const bool shownForIt = FDriver->WasShown();
    const bool flagsClear = !FWindow->isPresenting() && !FWindow->isSoundPlaying();
    // A relative path is expected to reach the opener unchanged, not turned into an absolute path.
    Present(DocumentAlarm(QStringLiteral("Relative"), QStringLiteral("report.txt")));

    // Both are put back before the first QVERIFY, because a failing QVERIFY returns at once and
    // would otherwise leave the changed working folder and opener behind.
    QDir::setCurrent(previousFolder);
    SetLocalFileOpener(previousOpener);
    QVERIFY(returned);
    QVERIFY(!shownForIt);
    QVERIFY(flagsClear);
    QCOMPARE(FOpenedDocuments, QStringList({ FFolder.file(QStringLiteral("report.txt")), QStringLiteral("report.txt") }));
    NextAlarmRings();
}

// The failure is reported from a zero-delay timer, after Present has already returned. The window
// must still turn that late report into an error.
void AlarmWindowTest::documentThatCannotBeOpenedIsReported()
{
    // No application takes the document: it is said once the opener knows.
    const LocalFileOpener previousOpener = SetLocalFileOpener([](const QString&, const FailureReport& failed) {
        QTimer::singleShot(0, [failed] { failed(QStringLiteral("no application for it was found")); });
    });
    const QString document = FFolder.file(QStringLiteral("report.txt"));
    QVERIFY(Present(DocumentAlarm(QStringLiteral("Report"), document)));
    QVERIFY(!FDriver->WasShown());
    // QTRY_COMPARE keeps running events until the timer's report arrives and FErrors matches.
    QTRY_COMPARE(FErrors,
        QStringList(QStringLiteral("Cannot open the document \"%1\": no application for it was found.").arg(document)));
    SetLocalFileOpener(previousOpener);
    NextAlarmRings();
}

// The document is missing, empty or a folder, so the window shows the alarm's name instead. Unlike
// picture alarms, the text has no trailing blank, and a colon in the name is kept in full.
void AlarmWindowTest::missingDocumentShowsTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("text");
    QTest::newRow("missing") << "Report" << "/home/ann/report.odt" << " Rinnnng... (Report)";
    QTest::newRow("no document, name with colon") << "Q3: figures" << "" << " Rinnnng... (Q3: figures)";
    QTest::newRow("folder") << "Report" << QDir::tempPath() << " Rinnnng... (Report)";
}

void AlarmWindowTest::missingDocumentShowsTheName()
{
    QFETCH(QString, name);
    QFETCH(QString, document);
    QFETCH(QString, text);
    QString shownText;
    QVERIFY(Present(DocumentAlarm(name, document), [&] {
        shownText = PartOf<QLabel>(*FWindow, "StaticText1")->text();
        Click(PartOf<QLabel>(*FWindow, "StaticText1"));
    }));
    QCOMPARE(shownText, text);
    QVERIFY(FErrors.isEmpty());
}

// Three alarms ring at once: each comes up in a window of its own, a step
// below and right of the one before, so that every alarm's time shows; each
// window ends its own alarm, and the others stay up.
void AlarmWindowTest::alarmsRingingTogetherEachHaveAWindow()
{
    // Unlike the fixture's single window, AlarmWindows makes a new window for each alarm it is
    // given. The callback records each alarm's name with its snooze minutes, 0 meaning dismissed.
    AlarmWindows windows;
    QList<std::pair<QString, int>> ended;
    const auto ring = [&](const QString& name, const QString& sound) {
        windows.present(PictureAlarm(name, QString(), sound, 1), AlarmPresenter::Snoozing::Offered,
            [&ended, name](int minutes) { ended.append({ name, minutes }); });
    };
    // Finds the visible top-level AlarmWindow whose lblAlarmName shows the name, or nullptr.
    // QTRY_VERIFY(!windowOf(...)) therefore waits for that window to close.
    const auto windowOf = [](const QString& name) -> AlarmWindow* {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<AlarmWindow*>(widget);
                window && window->isVisible() && PartOf<QLabel>(*window, "lblAlarmName")->text() == name)
                return window;
        return nullptr;
    };
    const QStringList names { QStringLiteral("Tea"), QStringLiteral("Call Anna"), QStringLiteral("Bus") };
    // Only the first alarm has a sound, so once it ends isSoundPlaying must turn false while the
    // other two stay up.
    ring(names[0], FFolder.file(QStringLiteral("long.wav")));
    ring(names[1], QString());
    ring(names[2], QString());
    QTRY_VERIFY(windowOf(names[0]) && windowOf(names[1]) && windowOf(names[2]));
    QVERIFY(windows.isPresenting() && windows.isSoundPlaying());
    // The top-left corner of each older window's time label must not lie inside any newer window's
    // frame. Each newer one is placed a step down and to the right, leaving the earlier time
    // visible.
    for (int older = 0; older < 3; ++older) {
        const QPoint timeCorner = PartOf<QLabel>(*windowOf(names[older]), "lblAlarmTime")->mapToGlobal(QPoint(0, 0));
        for (int newer = older + 1; newer < 3; ++newer)
            QVERIFY2(!windowOf(names[newer])->frameGeometry().contains(timeCorner),
                qPrintable(names[older] + QStringLiteral(" hidden by ") + names[newer]));
    }
    // Kept so the test can check later that a new alarm reuses the place freed by the first
    // window.
    const QPoint firstPlace = windowOf(names[0])->pos();

    // The middle alarm is dismissed, the first snoozed: each window ends
    // its own alarm, the last stays up.
    Click(PartOf<QAbstractButton>(*windowOf(names[1]), "bbDismiss"));
    QTRY_VERIFY(!windowOf(names[1]));
    QCOMPARE(ended, (QList<std::pair<QString, int>> { { names[1], 0 } }));
    // The S key snoozes; with no minutes chosen, the alarm is expected to snooze for 5.
    QTest::keyClick(windowOf(names[0]), Qt::Key_S);
    QTRY_VERIFY(!windowOf(names[0]));
    QCOMPARE(ended.last(), std::pair(names[0], 5));
    QVERIFY(windowOf(names[2]) && windows.isPresenting() && !windows.isSoundPlaying());

    // The next alarm takes the first free place.
    ring(QStringLiteral("Late"), QString());
    QTRY_VERIFY(windowOf(QStringLiteral("Late")));
    QCOMPARE(windowOf(QStringLiteral("Late"))->pos(), firstPlace);
    for (const QString& name : { names[2], QStringLiteral("Late") })
        Click(PartOf<QAbstractButton>(*windowOf(name), "bbDismiss"));
    QTRY_VERIFY(!windows.isPresenting());
    // Four alarms in all, each ended once: Call Anna's window dismissed, Tea snoozed, and the last
    // two dismissed.
    QCOMPARE(ended.size(), 4);
}

// While an alarm is up, both present calls must be ignored: the text, the sound and the presenting
// state stay as they were, and no error is reported.
void AlarmWindowTest::secondAlarmIsRefusedWhileOneIsShown()
{
    QString textBefore;
    QString textAfter;
    bool stillUp = false;
    QVERIFY(Present(PictureAlarm(QStringLiteral("First"), QString(), FFolder.file(QStringLiteral("long.wav")), 1), [&] {
        textBefore = PartOf<QLabel>(*FWindow, "StaticText1")->text();
        FWindow->present(PictureAlarm(QStringLiteral("Second"), FFolder.file(QStringLiteral("picture.jpg"))), AlarmPresenter::Snoozing::NotOffered);
        FWindow->present(DocumentAlarm(QStringLiteral("Third"), FFolder.file(QStringLiteral("report.txt"))), AlarmPresenter::Snoozing::NotOffered);
        textAfter = PartOf<QLabel>(*FWindow, "StaticText1")->text();
        stillUp = FWindow->isVisible() && FWindow->isSoundPlaying() && FWindow->isPresenting();
        Click(PartOf<QLabel>(*FWindow, "StaticText1"));
    }));
    QCOMPARE(textBefore, QStringLiteral(" Rinnnng... (First) "));
    QCOMPARE(textAfter, textBefore);
    QVERIFY(stillUp);
    QVERIFY(FErrors.isEmpty());
    NextAlarmRings();
}

// An empty wave file, and text under an MP3 name.
void AlarmWindowTest::badSoundStillShowsThePictureAndSaysWhy_data()
{
    QTest::addColumn<QString>("sound");
    QTest::newRow("empty") << "empty.wav";
    QTest::newRow("not audio") << "notes.mp3";
}

// A sound that cannot be played does not stop the picture. The window shows the picture with a
// line below it naming the file and the reason, and it does not use the error presenter.
void AlarmWindowTest::badSoundStillShowsThePictureAndSaysWhy()
{
    QFETCH(QString, sound);
    QImage shown;
    QRect errorArea;
    QRect pictureArea;
    QString errorText;
    bool silentPresentation = false;
    QVERIFY(Present(PictureAlarm(QStringLiteral("Bad"), FFolder.file(QStringLiteral("picture.jpg")), FFolder.file(sound), 1), [&] {
        shown = FWindow->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // An empty rectangle when lblError is hidden, so HasInk below then finds no ink and the
        // test fails.
        errorArea = PartOf<QLabel>(*FWindow, "lblError")->isVisible() ? PartOf<QLabel>(*FWindow, "lblError")->geometry() : QRect();
        pictureArea = PartOf<QLabel>(*FWindow, "Image1")->geometry();
        errorText = PartOf<QLabel>(*FWindow, "lblError")->text();
        silentPresentation = FWindow->isPresenting() && !FWindow->isSoundPlaying() && !PartOf<QTimer>(*FWindow, "Timer1")->isActive();
        Click(PartOf<QLabel>(*FWindow, "Image1"));
    }));
    QVERIFY(FDriver->WasShown());
    QVERIFY(FErrors.isEmpty());
    QVERIFY(silentPresentation);
    // The picture at the top, the reason in a line under it.
    const QImage picture = DecodeJpeg(FFolder.read(QStringLiteral("picture.jpg"))).convertToFormat(QImage::Format_RGB32);
    // Compares only the picture's own size from the label's top-left, so any margin the window
    // adds around the label does not count.
    QCOMPARE(shown.copy(QRect(pictureArea.topLeft(), picture.size())), picture);
    QVERIFY2(errorText.startsWith(QStringLiteral("Cannot open the sound file \"%1\": ").arg(FFolder.file(sound))),
        qPrintable(errorText));
    QVERIFY(errorArea.top() >= pictureArea.bottom());
    QVERIFY(HasInk(shown.copy(errorArea)));
    NextAlarmRings();
}

// A picture that fails to load, for four different reasons. In each case the sound is still
// expected to play and repeat.
void AlarmWindowTest::badPictureShowsItsNameAndWhyWhileTheSoundPlays_data()
{
    QTest::addColumn<QString>("picture");
    QTest::newRow("not a jpeg") << "garbage.jpg";
    QTest::newRow("truncated jpeg") << "truncated.jpg";
    QTest::newRow("not a png") << "garbage.png";
    QTest::newRow("unknown extension") << "picture.xyz";
}

void AlarmWindowTest::badPictureShowsItsNameAndWhyWhileTheSoundPlays()
{
    QFETCH(QString, picture);
    QString shownText;
    QString errorText;
    bool errorUnderText = false;
    bool heard = false;
    bool repeating = false;
    FSink->StartRecording();
    QVERIFY(Present(PictureAlarm(QStringLiteral("Bad"), FFolder.file(picture), FFolder.file(QStringLiteral("long.wav")), 1), [&] {
        shownText = PartOf<QLabel>(*FWindow, "StaticText1")->text();
        // An empty string when lblError is hidden, so the startsWith check below fails in that
        // case.
        errorText = PartOf<QLabel>(*FWindow, "lblError")->isVisible() ? PartOf<QLabel>(*FWindow, "lblError")->text() : QString();
        errorUnderText = PartOf<QLabel>(*FWindow, "lblError")->geometry().top() >= PartOf<QLabel>(*FWindow, "StaticText1")->geometry().bottom();
        // As in clickClosesAndStopsTheSoundAtOnce, this waits until sound is recorded within the
        // last 500 ms.
        heard = QTest::qWaitFor([&] { return FSink->FirstSound(FSink->Now() - 2 * kWindowMs, kWindowMs) >= 0; });
        repeating = FWindow->isSoundPlaying() && PartOf<QTimer>(*FWindow, "Timer1")->isActive();
        Click(PartOf<QLabel>(*FWindow, "StaticText1"));
    }));
    FSink->StopRecording();
    QVERIFY(FDriver->WasShown());
    QVERIFY(FErrors.isEmpty());
    QCOMPARE(shownText, QStringLiteral(" %1 ").arg(picture));
    QVERIFY2(errorText.startsWith(QStringLiteral("Cannot load the picture %1: ").arg(FFolder.file(picture))),
        qPrintable(errorText));
    QVERIFY(errorUnderText);
    QVERIFY(heard);
    QVERIFY(repeating);
    NextAlarmRings();
}

QTEST_MAIN(AlarmWindowTest)
#include "AlarmWindowTest.moc"

void AlarmWindowTest::snoozeClosesAndStopsTheSoundLikeAClick_data()
{
    // Whether the window is presented with Snoozing::Offered or NotOffered.
    QTest::addColumn<bool>("offered");
    // A key ("S", "Enter"), a button ("Snooze", "Dismiss"), or a menu and
    // its item ("right-click:Snooze 10 minutes", "arrow:...": the Snooze
    // button's own menu).
    QTest::addColumn<QString>("how");
    // Minutes reported to the driver when the alarm ends; 0 when it is dismissed or nothing
    // snoozes.
    QTest::addColumn<int>("minutes");
    // Whether this input alone closes the window. If it does not, the callback closes it with a
    // click.
    QTest::addColumn<bool>("closes");
    QTest::newRow("S key") << true << "S" << 5 << true;
    QTest::newRow("Enter") << true << "Enter" << 5 << true;
    QTest::newRow("Snooze button") << true << "Snooze" << 5 << true;
    QTest::newRow("right-click, 10 minutes") << true << "right-click:Snooze 10 minutes" << 10 << true;
    QTest::newRow("right-click, 15 minutes") << true << "right-click:Snooze 15 minutes" << 15 << true;
    QTest::newRow("Snooze button's arrow, 15 minutes") << true << "arrow:Snooze 15 minutes" << 15 << true;
    QTest::newRow("Dismiss button") << true << "Dismiss" << 0 << true;
    // A test of an alarm from the editor offers no snooze: Enter dismisses.
    QTest::newRow("not offered, S key") << false << "S" << 0 << false;
    // With no snooze offered, no menu appears, so the timer finds no popup and the window stays
    // up.
    QTest::newRow("not offered, right-click") << false << "right-click:Snooze 5 minutes" << 0 << false;
    QTest::newRow("not offered, Enter") << false << "Enter" << 0 << true;
}

// Every row uses the 8-second tone with a large stay-on value, so the window can only close
// through the input being tested or the test's own click.
void AlarmWindowTest::snoozeClosesAndStopsTheSoundLikeAClick()
{
    QFETCH(bool, offered);
    QFETCH(QString, how);
    QFETCH(int, minutes);
    QFETCH(bool, closes);
    bool heard = false;
    bool lineShown = false;
    bool buttonShown = false;
    bool closed = false;
    qint64 snoozed = 0;
    FSink->StartRecording();
    const auto snoozing = offered ? AlarmWindow::Snoozing::Offered : AlarmWindow::Snoozing::NotOffered;
    // Calls the driver directly, not the Present helper, because only the driver takes the
    // snoozing mode.
    QVERIFY(FDriver->Present(PictureAlarm(QStringLiteral("Nap"), QString(), FFolder.file(QStringLiteral("long.wav")), 9999), [&] {
        heard = QTest::qWaitFor([&] { return FSink->FirstSound(FSink->Now() - 2 * kWindowMs, kWindowMs) >= 0; });
        // The snooze line must be visible and placed below StaticText1 only when snoozing is
        // offered.
        lineShown = PartOf<QLabel>(*FWindow, "lblSnooze")->isVisible() && PartOf<QLabel>(*FWindow, "lblSnooze")->geometry().top() >= PartOf<QLabel>(*FWindow, "StaticText1")->geometry().bottom();
        buttonShown = PartOf<QToolButton>(*FWindow, "bbSnooze")->isVisible();
        snoozed = FSink->Now();
        // The text after the colon, such as "Snooze 10 minutes". It is empty for key and button
        // rows, which do not use it.
        const QString menuItem = how.section(u':', 1);
        if (how == u"S" || how == u"Enter") {
            QTest::keyClick(FWindow.get(), how == u"S" ? Qt::Key_S : Qt::Key_Return);
        } else if (how == u"Snooze" || how == u"Dismiss") {
            QTest::mouseClick(PartOf<QAbstractButton>(*FWindow, how == u"Snooze" ? "bbSnooze" : "bbDismiss"), Qt::LeftButton);
        } else {
            // The menu runs its own loop: its item is chosen from there.
            QTimer::singleShot(50, this, [&menuItem] {
                // Finds the open popup menu and clicks the item whose text matches; if nothing
                // matches, the menu is closed.
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    for (QAction* action : menu->actions())
                        if (action->text() == menuItem)
                            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    menu->close(); // none such
                }
            });
            if (how.startsWith(u"arrow")) {
                // showMenu and sendEvent block inside the menu's own loop, where the 50 ms timer
                // fires and picks the item.
                PartOf<QToolButton>(*FWindow, "bbSnooze")->showMenu();
            } else {
                QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), FWindow->mapToGlobal(QPoint(5, 5)));
                QApplication::sendEvent(FWindow.get(), &rightClick);
            }
            // 100 ms is more than the timer's 50, so the timer fires before the callback returns.
            // menuItem, captured by reference, is therefore still alive when it does, even when no
            // menu opens.
            QTest::qWait(100);
        }
        // Read right after the input, before any click by the test, so closes reflects the input
        // alone.
        closed = !FWindow->isVisible();
        if (!closed)
            Click(PartOf<QLabel>(*FWindow, "StaticText1"));
    }, snoozing));
    QTest::qWait(kStopHeardWithinMs + kWindowMs);
    FSink->StopRecording();
    QVERIFY(heard);
    QCOMPARE(lineShown, offered);
    QCOMPARE(buttonShown, offered);
    QCOMPARE(closed, closes);
    // Rows that dismiss, or that close with no snooze offered, must report 0 minutes.
    QCOMPARE(FDriver->SnoozedMinutes(), minutes);
    QVERIFY(!FSink->HeardAt(snoozed + kStopHeardWithinMs, kWindowMs));
    QVERIFY(!PartOf<QTimer>(*FWindow, "Timer1")->isActive());
}
