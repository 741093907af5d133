/*
 * Runs a program that starts with a second clock, numbered 2, beside the first, and drives the
 * options windows of its clocks. Each test gets a fresh program folder whose settings put the
 * first clock at 600,20 and clock 2, labelled Tokyo, at 400,20, a fixed local time, and a
 * confirmation presenter that records each question and answers with the answer field. The tests
 * then check the windows, the program's list of other clocks and the settings file.
 */
#include "alarms/ui/AlarmEditor.h"
#include "app/ClockWindow.h"
#include "clock/ClockSettings.h"
#include "options/OptionsWindow.h"
#include "platform/dialogs/Application.h"
#include "platform/text/LocalClock.h"
#include "program/ClockProgram.h"
#include "tests/program/StartedProgram.h"
#include "tests/support/TempFolder.h"
#include "widgets/RequiredChild.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Clocks beside the first in the running program: each options window edits
// its own clock, "Add a Clock" puts another one beside them, and "Close
// Clock" on one of them removes that clock alone, after asking.
class SeveralClocksTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The same test object runs every test function, so both are reset here or one test's
        // questions would be counted in the next.
        questions.clear();
        answer = false;
        folder = std::make_unique<TempFolder>();
        folder->becomeProgramFolder();
        folder->write(QStringLiteral("vellamor.ini"),
            "[Default]\nHintSeen=1\n[Position]\nLeft=600\nTop=20\n[Size]\nLastOne=150\n"
            "[Clocks]\nOthers=2\n[Clock 2]\nZone=Asia/Tokyo\nLabel=Tokyo\n[Clock 2 Position]\nLeft=400\nTop=20\n"
            "[Clock 2 Size]\nLastOne=150\n");
        previousClock = SetLocalClockSource([] { return QDateTime(QDate(2026, 1, 15), QTime(12, 0, 5)); });
        previousQuestions = SetConfirmationPresenter([this](const QString& question) {
            questions << question;
            return answer;
        });
        program = StartProgramTickedByHand();
    }

    void cleanup()
    {
        program.reset();
        SetLocalClockSource(previousClock);
        SetConfirmationPresenter(previousQuestions);
        folder.reset();
    }

    void eachOptionsWindowEditsItsOwnClock()
    {
        ClockWindow& tokyo = *program->clockWindowOf(2);
        QTRY_VERIFY(tokyo.isVisible());
        QCOMPARE(tokyo.windowTitle(), QStringLiteral("Vellamor – Tokyo"));
        OptionsWindow& options = OpenOptionsOf(tokyo);
        QVERIFY(options.windowTitle().endsWith(QStringLiteral("Options – Tokyo")));

        auto& label = RequiredChild<QLineEdit>(options, "edLabel");
        QCOMPARE(label.text(), QStringLiteral("Tokyo"));
        label.selectAll();
        // keyClicks types the text but does not end the editing, so editingFinished is emitted by
        // hand for the options window to apply the label.
        QTest::keyClicks(&label, QStringLiteral("Osaka"));
        emit label.editingFinished();
        auto& zone = RequiredChild<QComboBox>(options, "cbZone");
        // The lowercase name is completed to a known zone: london becomes Europe/London in the
        // box.
        zone.setEditText(QStringLiteral("london"));
        emit zone.lineEdit()->editingFinished();
        QCOMPARE(zone.currentText(), QStringLiteral("Europe/London"));
        // An unknown zone changes nothing.
        zone.setEditText(QStringLiteral("Atlantis"));
        emit zone.lineEdit()->editingFinished();
        QCOMPARE(zone.currentText(), QStringLiteral("Europe/London"));

        QCOMPARE(tokyo.windowTitle(), QStringLiteral("Vellamor – Osaka"));
        QVERIFY(options.windowTitle().endsWith(QStringLiteral("Options – Osaka")));
        // The first clock keeps its empty zone and label, so the edits reached clock 2 alone.
        QCOMPARE(program->settings().settings().zone, QString());
        QCOMPARE(program->settings().settings().label, QString());
        QCOMPARE(program->clockWindow().windowTitle(), QStringLiteral("Vellamor"));

        // The one alarm editor is on the Alarms page of the options window
        // last opened.
        QCOMPARE(program->clockWindow().findChild<AlarmEditor*>(), nullptr);
        QVERIFY(options.findChild<AlarmEditor*>());
        // Opening the first clock's options moves the single alarm editor there, away from clock
        // 2's window.
        program->clockWindow().openOptions();
        QVERIFY(program->optionsWindow().findChild<AlarmEditor*>());
        QCOMPARE(options.findChild<AlarmEditor*>(), nullptr);

        program->SaveSettings();
        // Reads clock 2's sections back from the file just saved; the position is still the one
        // from init, as nothing moved that window.
        ClockSettingsFile saved(ClockSettingsFile::DefaultPath(), 2);
        saved.read();
        QCOMPARE(saved.settings().zone, QStringLiteral("Europe/London"));
        QCOMPARE(saved.settings().label, QStringLiteral("Osaka"));
        QCOMPARE(saved.settings().position, QPoint(400, 20));
    }

    void addAClockPutsItBesideTheOthersWithItsOptions()
    {
        OptionsWindow& options = OpenOptionsOf(*program->clockWindowOf(2));
        // Adding from clock 2's options gives the next free number, 3, and opens the new clock's
        // own options window at once.
        RequiredChild<QPushButton>(options, "bbAddClock").click();
        QCOMPARE(program->otherClockNumbers(), (std::vector<int> { 2, 3 }));
        ClockWindow& added = *program->clockWindowOf(3);
        QTRY_VERIFY(added.isVisible());
        auto* addedOptions = added.findChild<OptionsWindow*>();
        QVERIFY(addedOptions && addedOptions->isVisible());
        QVERIFY(addedOptions->windowTitle().endsWith(QStringLiteral("Options – Clock 3")));
        // At their skins' sizes, after a tick, the clocks do not overlap.
        for (ClockWindow* clock : { &program->clockWindow(), program->clockWindowOf(2), &added })
            clock->tick();
        // Each check is retried because the windows may still move after their tick; on failure
        // the added window's position and size are printed.
        for (ClockWindow* other : { &program->clockWindow(), program->clockWindowOf(2) })
            QTRY_VERIFY2(!added.frameGeometry().intersects(other->frameGeometry()),
                qPrintable(QStringLiteral("%1,%2 %3x%4").arg(added.x()).arg(added.y()).arg(added.width()).arg(added.height())));
        // The list is in the file without SaveSettings, so adding a clock writes it at once.
        QCOMPARE(ReadOtherClocks(ClockSettingsFile::DefaultPath()), (std::vector<int> { 2, 3 }));
    }

    void closeClockRemovesThatClockAloneAfterAsking()
    {
        OptionsWindow& options = OpenOptionsOf(*program->clockWindowOf(2));
        answer = false;
        // With answer false the question is asked once, names the clock's label in quotes, and
        // clock 2 stays.
        RequiredChild<QPushButton>(options, "bbClose").click();
        QCOMPARE(questions.size(), 1);
        QVERIFY(questions.front().contains(QStringLiteral("\"Tokyo\"")));
        QCOMPARE(program->otherClockNumbers(), std::vector<int> { 2 });

        answer = true;
        OpenOptionsOf(*program->clockWindowOf(2));
        // Clicks the window the first OpenOptionsOf found, which the second call has opened again
        // over clock 2.
        RequiredChild<QPushButton>(options, "bbClose").click();
        QCOMPARE(program->otherClockNumbers(), std::vector<int>());
        QCOMPARE(program->clockWindowOf(2), nullptr);
        QVERIFY(program->clockWindow().isVisible());
        // Gone from the file at once, sections and all; its number is not
        // given again in this run.
        const QByteArray file = folder->read(QStringLiteral("vellamor.ini"));
        QVERIFY2(!file.contains("Clock 2") && !file.contains("[Clocks]"), file.constData());
        // Number 2 is not handed out again, so the clock added next in this run is 3.
        QVERIFY(std::holds_alternative<int>(program->addClock(NewClock {})));
        QCOMPARE(program->otherClockNumbers(), std::vector<int> { 3 });
        // The first clock is not removed this way; the call returns the reason as text.
        QCOMPARE(program->removeClock(1, false), QStringLiteral("Clock 1 is the first clock: it ends with the program"));
    }

    // "Close Clock" on the first of several removes it alone: the next clock
    // takes its place on the screen and in the settings.
    void closeClockOnTheFirstLeavesTheOthers()
    {
        answer = true;
        program->clockWindow().tick();
        OptionsWindow& options = OpenOptionsOf(program->clockWindow());
        RequiredChild<QPushButton>(options, "bbClose").click();
        QCOMPARE(questions.size(), 1);
        QCOMPARE(program->otherClockNumbers(), std::vector<int>());
        ClockWindow& first = program->clockWindow();
        QVERIFY(first.isVisible());
        QCOMPARE(first.windowTitle(), QStringLiteral("Vellamor – Tokyo"));
        // Tokyo's position 400,20 and its zone now belong to the first clock, on screen and in its
        // settings.
        QCOMPARE(first.pos(), QPoint(400, 20));
        QCOMPARE(program->settings().settings().zone, QStringLiteral("Asia/Tokyo"));
        program->SaveSettings();
        const QByteArray file = folder->read(QStringLiteral("vellamor.ini"));
        QVERIFY2(file.contains("Zone=Asia/Tokyo") && file.contains("Left=400") && !file.contains("Clock 2"),
            file.constData());
    }

private:
    // Opens the options window over the given clock and returns it; when none is found the test
    // process ends through qFatal, as no reference could be returned.
    OptionsWindow& OpenOptionsOf(ClockWindow& clock)
    {
        clock.openOptions();
        auto* options = clock.findChild<OptionsWindow*>();
        if (!options)
            qFatal("no options window over the clock");
        return *options;
    }

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<ClockProgram> program;
    LocalClockSource previousClock;
    ConfirmationPresenter previousQuestions;
    // Every question put to the confirmation presenter in the current test, in order.
    QStringList questions;
    // What the presenter replies to each question.
    bool answer = false;
};

QTEST_MAIN(SeveralClocksTest)
#include "SeveralClocksTest.moc"
