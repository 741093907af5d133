/*
 * Tests the alarm editor frame by driving its widgets with simulated mouse and key events, then
 * checking both the widgets and the records of a real AlarmStore. init replaces the local clock,
 * message, confirmation and file chooser hooks with lambdas that read from and record into fields
 * of the test. Each test therefore sets now, answerYes or choice before acting, and reads
 * messages, questions or requests afterwards. Control, Click, ClickRow and RowTexts find child
 * widgets by object name, click them as a user would and read the list's row texts. cleanup
 * restores the hooks and destroys editor, store and folder in the reverse of their creation.
 */
#include "alarms/ui/AlarmEditor.h"
#include "widgets/ElidedButton.h"
#include "alarms/AlarmPresenter.h"
#include "alarms/ui/AlarmWindow.h"
#include "alarms/ui/AlarmWindows.h"
#include "tests/alarms/ui/PresentationDriver.h"
#include "platform/dialogs/Application.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/text/LocalClock.h"
#include "tests/alarms/AlarmFixtures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToneFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QToolTip>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>
#include <optional>

// The alarm editor frame driven through its widgets, offscreen, on a store
// in a temporary program folder, at an injected local time (Wednesday 10
// March 2004, 8:00).
class AlarmEditorTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Each test gets a fresh folder, made the program folder before the store is built so the
        // store's file lies inside it. The Alarm subfolder is created up front because the chooser
        // tests expect requests to start in it.
        folder = std::make_unique<TempFolder>();
        folder->becomeProgramFolder();
        QDir().mkpath(folder->file(QStringLiteral("Alarm")));
        now = Moment(2004, 3, 10, 8, 0);
        // The lambda converts the now field on every call, so a test moves time by assigning now
        // and then calling resetPickers. The previous source is kept for cleanup.
        previousClock = SetLocalClockSource([this] { return LocalFromDateTime(now); });
        messages.clear();
        questions.clear();
        // Messages are recorded instead of shown, so tests can compare their exact text. The
        // confirmation answers with answerYes, which a test may flip between clicks.
        previousMessages = SetMessagePresenter([this](const QString& message) { messages.append(message); });
        previousConfirmation = SetConfirmationPresenter([this](const QString& question) {
            questions.append(question);
            return answerYes;
        });
        requests.clear();
        choice.reset();
        // The chooser logs each request and returns choice. An empty choice acts as a dialog
        // closed without a file, which the tests expect to clear the field being chosen.
        previousChooser = SetOpenFileChooser([this](const OpenFileRequest& request) {
            requests.append(request);
            return choice;
        });
        // The editor is built on this store, so the store must outlive it; cleanup resets frame
        // before store for that reason.
        store = std::make_unique<AlarmStore>(folder->file(QStringLiteral("Alarm/Alarms.cfg")));
        frame = std::make_unique<AlarmEditor>(*store);
        frame->resize(410, 520);
        // The frame is shown at a fixed size so that visualItemRect, the click points and the
        // isVisible checks work on real widget geometry.
        frame->show();
        // resetPickers sets the pickers and the Today and Tomorrow captions from the injected
        // clock; at 8:00 the daily picker reads 8:00.
        frame->resetPickers();
    }

    void cleanup()
    {
        // Destruction runs in reverse order: the editor before the store it was built on, then the
        // hooks whose lambdas capture this, and the folder last, after every object using its
        // files.
        frame.reset();
        store.reset();
        SetLocalClockSource(previousClock);
        SetMessagePresenter(previousMessages);
        SetConfirmationPresenter(previousConfirmation);
        SetOpenFileChooser(previousChooser);
        folder.reset();
    }

    void createStartsFromACopyOfTheSelectedAlarm()
    {
        // Every 3 days from 1 March gives 1, 4, 7, 10 and 13 March. At 8:00 on the 10th the 7:05
        // ring has passed, which fits the 13 Mar 2004 the row shows once the edit ends.
        AlarmRecord wake = DailyAlarm(3, QDate(2004, 3, 1), 7, 5);
        wake.Name.setText(QStringLiteral("Wake"));
        wake.VisualFile.setText(QStringLiteral("/pics/sun.jpg"));
        wake.SoundFile.setText(QStringLiteral("/sounds/bell.wav"));
        Load({ wake });
        ClickRow(0);
        QCOMPARE(Control<QTabWidget>("pcAlarmMode")->currentIndex(), int(AlarmRecord::Daily));

        // New copies the selected alarm's mode and interval but not its name or files. It appends
        // the record to the store at once (size 2) and opens an edit on it.
        Click("tbNewAlarm");
        QVERIFY(frame->isEditing());
        QCOMPARE(store->size(), std::size_t(2));
        // The new row stays blank until the edit ends.
        QCOMPARE(RowTexts(1), QStringList({ QString(), QString(), QString(), QString() }));
        QCOMPARE(List()->topLevelItem(1)->checkState(0), Qt::Unchecked);
        QCOMPARE(Control<QLineEdit>("eName")->text(), QStringLiteral("New Alarm"));
        QCOMPARE(Control<QTabWidget>("pcAlarmMode")->currentIndex(), int(AlarmRecord::Daily));
        QCOMPARE(Control<QSpinBox>("seEveryNdays")->value(), 3);
        QCOMPARE(Control<ElidedButton>("bbVisualFile")->caption(), QString());

        // Ending the edit writes the panel into the new record, fills its row and checks its box.
        Click("tbEditSelected");
        const AlarmRecord& created = store->records()[1];
        QCOMPARE(created.Mode, int(AlarmRecord::Daily));
        QCOMPARE(created.EveryNdays, 3);
        QCOMPARE(created.DailyStart, Day(2004, 3, 1));
        QCOMPARE(created.Name.text(), QStringLiteral("New Alarm"));
        // Summing the two lengths checks that both paths are empty in one compare.
        QCOMPARE(created.VisualFile.length() + created.SoundFile.length(), std::size_t(0));
        QCOMPARE(RowTexts(1), QStringList({ "New Alarm", "Daily", "7: 05", "13 Mar 2004" }));
        QCOMPARE(List()->topLevelItem(1)->checkState(0), Qt::Checked);
    }

    void endingAnEditKeepsTheModeAndClearsLastRung()
    {
        // Every 2 days from 10 March, with LastRung on the 10th, shows 12 Mar. Clearing LastRung
        // lets the 9:30 ring, still ahead of 8:00, fall on 10 Mar again.
        AlarmRecord gym = DailyAlarm(2, QDate(2004, 3, 10), 9, 30);
        gym.Name.setText(QStringLiteral("Gym"));
        gym.LastRung = Day(2004, 3, 10);
        Load({ gym });
        QCOMPARE(RowTexts(0), QStringList({ "Gym", "Daily", "9: 30", "12 Mar 2004" }));

        ClickRow(0);
        Click("tbEditSelected");
        // While editing, the button caption changes and the list and New button are disabled, so
        // the selection cannot move during the edit.
        QCOMPARE(Control<QToolButton>("tbEditSelected")->text(), QStringLiteral(" End Editing"));
        QVERIFY(Control<QTabWidget>("pcAlarmMode")->isEnabled());
        QVERIFY(!List()->isEnabled() && !Control<QToolButton>("tbNewAlarm")->isEnabled());
        Click("tbEditSelected");
        QCOMPARE(Control<QToolButton>("tbEditSelected")->text(), QStringLiteral(" Edit Selected"));
        QVERIFY(!Control<QTabWidget>("pcAlarmMode")->isEnabled() && !Control<QGroupBox>("gbAlarmFiles")->isEnabled());

        const AlarmRecord& edited = store->records()[0];
        QCOMPARE(edited.Mode, int(AlarmRecord::Daily));
        QCOMPARE(edited.EveryNdays, 2);
        QCOMPARE(edited.DailyStart, Day(2004, 3, 10));
        QCOMPARE(TimeOf(edited.AlarmTime), QTime(9, 30));
        // LastRung is reset to 0.0 even though no field was changed during the edit.
        QCOMPARE(edited.LastRung, 0.0);
        // It can ring again today.
        QCOMPARE(RowTexts(0), QStringList({ "Gym", "Daily", "9: 30", "10 Mar 2004" }));
    }

    void twentyFourHourDisplayRewritesEveryRowAndKeepsUnsavedBoxes()
    {
        AlarmRecord evening = DailyAlarm(1, QDate(2004, 1, 1), 19, 5);
        evening.Name.setText(QStringLiteral("Evening"));
        Load({ evening, MonthlyDayAlarm(31, 7, 0) });
        // setTimeFormat(true) gives the am/pm form and false gives 24 hours. Each call rewrites
        // every row and the display format of the four time pickers.
        frame->setTimeFormat(true);
        QCOMPARE(RowTexts(0)[2], QStringLiteral("7: 05 pm"));
        QCOMPARE(RowTexts(1)[2], QStringLiteral("7: 00 am"));
        QCOMPARE(Control<QTimeEdit>("TimePickerWeekly")->displayFormat(), QStringLiteral("h: mm AP"));

        List()->topLevelItem(0)->setCheckState(0, Qt::Unchecked); // the user's click, not yet saved
        frame->setTimeFormat(false);
        QCOMPARE(RowTexts(0)[2], QStringLiteral("19: 05"));
        // Day 31 at 7:00, seen from 10 March, falls on 31 Mar 2004.
        QCOMPARE(RowTexts(1), QStringList({ "Test", "Monthly", "7: 00", "31 Mar 2004" }));
        QCOMPARE(List()->topLevelItem(0)->checkState(0), Qt::Unchecked);
        QVERIFY(store->records()[0].Enabled); // until a save takes the choice
        for (const char* picker : { "TimePickerOnce", "TimePickerDaily", "TimePickerWeekly", "TimePickerMonthly" })
            QCOMPARE(Control<QTimeEdit>(picker)->displayFormat(), QStringLiteral("H: mm"));
    }

    void staysOnShowsItsListEntry_data()
    {
        // A value missing from the combo's list shows as Sound length and is stored as 0 after an
        // edit. Listed values keep their number.
        QTest::addColumn<int>("staysOn");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::newRow("not in the list") << 7 << "Sound length" << 0;
        QTest::newRow("forever") << 9999 << "Forever" << 9999;
        QTest::newRow("half an hour") << 30 << "30 min" << 30;
    }

    void staysOnShowsItsListEntry()
    {
        QFETCH(int, staysOn);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        AlarmRecord alarm = OnceAlarm(QDate(2004, 3, 11), 7, 0);
        alarm.StaysOn = staysOn;
        Load({ alarm });
        ClickRow(0);
        QCOMPARE(Control<QComboBox>("cbStaysOn")->currentText(), shown);
        // Opening an edit and ending it at once is enough to write the combo's value back.
        Click("tbEditSelected");
        Click("tbEditSelected");
        QCOMPARE(store->records()[0].StaysOn, stored);
    }

    void namesAndPathsInAnyScriptAreStoredAndLongerOnesRefused()
    {
        Load({ OnceAlarm(QDate(2004, 3, 11), 7, 0) });
        ClickRow(0);
        Click("tbEditSelected");
        auto* name = Control<QLineEdit>("eName");
        // Selecting all first makes the typed letters replace the current name.
        name->selectAll();
        // Five Cyrillic letters fill the name; the sixth key is refused.
        for (const QChar letter : QStringLiteral("Подъём")) {
            // Each key event carries only its text, so the editor's input checking sees the
            // letters as typed keys.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(name, &key);
        }
        QCOMPARE(name->text(), QStringLiteral("Подъё"));
        // The tooltip states the limit for both scripts.
        QVERIFY2(QToolTip::text().contains("at most 12 Western European characters, or 5 Cyrillic"), qPrintable(QToolTip::text()));

        const QString russianPath = folder->path() + QStringLiteral("Документы/план.txt");
        // A 200-letter file name under the folder goes past the 180-character limit that the
        // message names.
        const QString longPath = folder->path() + QString(200, u'p') + QStringLiteral(".txt");
        Click("rbDoc");
        choice = russianPath;
        // The Cyrillic path is accepted without a message. The long one yields exactly one message
        // naming it, and the field keeps the Cyrillic path.
        Click("bbDocFile");
        choice = longPath;
        Click("bbDocFile");
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(longPath) && messages[0].contains("at most 180 Western European characters"),
            qPrintable(messages[0]));
        Click("tbEditSelected");

        QCOMPARE(store->records()[0].Name.text(), QStringLiteral("Подъё"));
        QCOMPARE(store->records()[0].DocFile.text(), russianPath);
        QCOMPARE(Control<ElidedButton>("bbDocFile")->caption(), russianPath);
        QCOMPARE(RowTexts(0)[0], QStringLiteral("Подъё"));
        // Saving and loading into a second store checks that non-Latin text survives the file, not
        // only the in-memory record.
        store->SaveAlarms();
        AlarmStore reread(store->fileName());
        reread.LoadAlarms();
        QCOMPARE(reread.records()[0].Name.text(), QStringLiteral("Подъё"));
        QCOMPARE(reread.records()[0].DocFile.text(), russianPath);
    }

    void fileChoosersWriteTheEditedAlarmAtOnce_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("picture");
        // The picture filter is checked by its prefix and *.jpg only; the other two filters must
        // match exactly.
        QTest::newRow("picture") << "bbVisualFile" << "" << true;
        QTest::newRow("sound") << "bbSoundFile" << "WAV or MP3 file (*.wav *.mp3)" << false;
        QTest::newRow("document") << "bbDocFile" << "All files (*)" << false;
    }

    void fileChoosersWriteTheEditedAlarmAtOnce()
    {
        QFETCH(QString, button);
        QFETCH(QString, filter);
        QFETCH(bool, picture);
        const bool document = button == u"bbDocFile";
        Load({ OnceAlarm(QDate(2004, 3, 11), 7, 0), OnceAlarm(QDate(2004, 3, 12), 7, 0) });
        // Row 1 is edited so that row 0 staying empty shows the chooser wrote only the edited
        // alarm.
        ClickRow(1);
        Click("tbEditSelected");
        // The document button is visible only after rbDoc is chosen.
        if (document)
            Click("rbDoc");
        const QString chosen = folder->file(QStringLiteral("Alarm/wake up.jpg"));
        choice = chosen;
        Click(qPrintable(button));

        QCOMPARE(requests.size(), 1);
        // While the chosen file does not exist, every request starts in the Alarm folder, given
        // with a trailing slash.
        QCOMPARE(requests[0].folder, folder->file(QStringLiteral("Alarm/")));
        if (picture)
            QVERIFY(requests[0].filter.startsWith(QStringLiteral("Pictures (")) && requests[0].filter.contains(u"*.jpg"));
        else
            QCOMPARE(requests[0].filter, filter);
        // Only the picture chooser takes a typed message, and previews.
        QCOMPARE(requests[0].acceptMissingFile, picture);
        QCOMPARE(requests[0].picturePreview, picture);
        const AlarmRecord& edited = store->records()[1];
        // This picks the record field that belongs to the clicked button.
        const QString stored = picture ? edited.VisualFile.text()
            : document                 ? edited.DocFile.text()
                                       : edited.SoundFile.text();
        // The path is written as soon as it is chosen, without ending the edit.
        QCOMPARE(stored, chosen);
        // The picture and sound buttons show only the file name; the document button shows the
        // full path.
        QCOMPARE(Control<ElidedButton>(qPrintable(button))->caption(), document ? chosen : QStringLiteral("wake up.jpg"));
        QCOMPARE(store->records()[0].VisualFile.length() + store->records()[0].SoundFile.length(), std::size_t(0));

        // A document chooser starts in the chosen document's folder once it exists.
        folder->write(QStringLiteral("Alarm/wake up.jpg"), "x");
        // With choice empty the chooser acts as closed without a file; the field and the caption
        // are then expected to become empty.
        choice.reset();
        Click(qPrintable(button));
        // Once the file exists, only the document chooser starts in that file's folder, given
        // without a trailing slash; the others keep Alarm/.
        QCOMPARE(requests[1].folder, document ? folder->file(QStringLiteral("Alarm")) : folder->file(QStringLiteral("Alarm/")));
        QCOMPARE(picture ? edited.VisualFile.text() : document ? edited.DocFile.text() : edited.SoundFile.text(), QString());
        QCOMPARE(Control<ElidedButton>(qPrintable(button))->caption(), QString());
    }

    void editingNeverActsWithoutAnAlarm()
    {
        // An empty list: the button springs back.
        Click("tbEditSelected");
        // With no rows, the Edit click starts no edit and shows no message.
        QVERIFY(!frame->isEditing());
        QVERIFY(messages.isEmpty());

        Load({ OnceAlarm(QDate(2004, 3, 11), 7, 0) });
        // With rows but none selected, the editor reports No alarm selected once and keeps the
        // files group disabled.
        Click("tbEditSelected");
        QVERIFY(!frame->isEditing());
        QCOMPARE(messages, QStringList { "No alarm selected" });
        QVERIFY(!Control<QGroupBox>("gbAlarmFiles")->isEnabled());

        // Nothing of the Show group acts outside an edit, even when reached.
        const AlarmRecord before = store->records()[0];
        // A row is selected but no edit is started. Calling the Show group's slots directly must
        // then open no chooser, present nothing and change no field.
        ClickRow(0);
        bool presented = false;
        RecordingPresenter presenter;
        presenter.onPresent = [&](const AlarmRecord&) {
            presented = true;
            return 0;
        };
        frame->setPresenter(&presenter);
        choice = QStringLiteral("/pics/sun.jpg");
        Control<QRadioButton>("rbDoc")->setChecked(true);
        frame->onShowKindChosen();
        frame->choosePicture();
        frame->chooseSound();
        frame->chooseDocument();
        frame->testAlarm();
        QVERIFY(requests.isEmpty());
        QVERIFY(!presented);
        // Comparing whole records catches a change in any field.
        QVERIFY(store->records()[0] == before);
    }

    void anEditFollowsItsAlarmWhileOthersGo()
    {
        AlarmRecord first = OnceAlarm(QDate(2004, 3, 10), 7, 0);
        first.Name.setText(QStringLiteral("First"));
        AlarmRecord second = OnceAlarm(QDate(2004, 3, 11), 7, 0);
        second.Name.setText(QStringLiteral("Second"));
        Load({ first, second });
        ClickRow(1);
        Click("tbEditSelected");
        // The new name is typed but not yet stored.
        Control<QLineEdit>("eName")->setText(QStringLiteral("Renamed"));
        // The first alarm rings and deletes itself meanwhile.
        store->remove(store->idAt(0));
        // Removing another alarm keeps the edit open, and the edited alarm, now at row 0, stays
        // current.
        QVERIFY(frame->isEditing());
        QCOMPARE(List()->currentItem(), List()->topLevelItem(0));
        // The rename lands on the remaining alarm although its row changed from 1 to 0.
        Click("tbEditSelected");
        QCOMPARE(store->size(), std::size_t(1));
        QCOMPARE(store->records()[0].Name.text(), QStringLiteral("Renamed"));

        // The edited alarm itself goes: the edit ends and nothing is stored.
        ClickRow(0);
        Click("tbEditSelected");
        // Removing the alarm under edit ends the edit, disables the mode tabs and enables the list
        // again.
        store->remove(store->idAt(0));
        QVERIFY(!frame->isEditing());
        QVERIFY(!Control<QTabWidget>("pcAlarmMode")->isEnabled());
        QVERIFY(List()->isEnabled());
    }

    void aTypedIntervalIsCommittedWhenTheEditEnds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        // When the edit ends, the spin box value is clamped to 1..99. An emptied box gives 1, not
        // the earlier 7.
        QTest::newRow("in range") << "45" << 45;
        QTest::newRow("below") << "0" << 1;
        QTest::newRow("above") << "999" << 99;
        QTest::newRow("nothing") << "" << 1;
    }

    void aTypedIntervalIsCommittedWhenTheEditEnds()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        Load({ DailyAlarm(7, QDate(2004, 3, 1), 7, 0) });
        ClickRow(0);
        Click("tbEditSelected");
        auto* interval = Control<QSpinBox>("seEveryNdays");
        // Focus is needed so the key clicks reach the spin box. Delete after selectAll empties it.
        interval->setFocus();
        interval->selectAll();
        QTest::keyClick(interval, Qt::Key_Delete);
        QTest::keyClicks(interval, typed);
        // No Enter key is sent: the typed text is committed only by ending the edit.
        Click("tbEditSelected");
        QCOMPARE(store->records()[0].EveryNdays, stored);
    }

    void deleteAsksAndDeletesOnlyOnYes()
    {
        AlarmRecord wake = DailyAlarm(1, QDate(2004, 1, 1), 7, 0);
        wake.Name.setText(QStringLiteral("Wake"));
        Load({ wake, DailyAlarm(1, QDate(2004, 1, 1), 8, 0) });
        // With nothing selected, the editor shows a message and asks no question.
        Click("tbDeleteAlarm");
        QCOMPARE(messages, QStringList { "No alarm selected" });
        QVERIFY(questions.isEmpty());

        ClickRow(0);
        answerYes = false;
        Click("tbDeleteAlarm");
        // The question quotes the alarm's name, and answering no keeps both alarms.
        QCOMPARE(questions, QStringList { "Delete \"Wake\" alarm ?" });
        QCOMPARE(store->size(), std::size_t(2));
        answerYes = true;
        Click("tbDeleteAlarm");
        // After yes the row goes, the 8:00 alarm remains and no row stays selected.
        QCOMPARE(store->size(), std::size_t(1));
        QCOMPARE(List()->topLevelItemCount(), 1);
        QCOMPARE(RowTexts(0)[2], QStringLiteral("8: 00"));
        QVERIFY(List()->selectedItems().isEmpty());
    }

    // "Test It" presents what the editor shows, its unsaved fields
    // included, through the real alarm window; the stored alarm stays.
    void testItShowsTheAlarmAsEditedThroughThePresentationWindow()
    {
        AlarmWindows presentation;
        // Real alarm windows are used as the presenter, so the test reads what a user would see.
        frame->setPresenter(&presentation);
        AlarmRecord alarm = OnceAlarm(QDate(2004, 3, 11), 7, 0);
        alarm.Name.setText(QStringLiteral("Milk"));
        alarm.Sound = true;
        // A sound file is written on disk, so isSoundPlaying can report actual playback.
        alarm.SoundFile.setText(WriteTone(*folder, QStringLiteral("Alarm/bell.wav"), 3));
        Load({ alarm });
        ClickRow(0);
        Click("tbEditSelected");
        // A typed message: a picture name whose file does not exist.
        choice = folder->file(QStringLiteral("Alarm/Buy bread"));
        // The picture chooser accepts a missing file, and its name is taken as a typed message.
        Click("bbVisualFile");
        Control<QLineEdit>("eName")->setText(QStringLiteral("Not yet"));
        Control<QCheckBox>("chkSound")->setChecked(false); // unsaved: no sound

        // What the alarm window shows and whether a sound plays, closing it.
        const auto test = [&] {
            Click("btnAlarmTest");
            AlarmWindow* window = nullptr;
            const auto find = [&window] {
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (auto* alarmWindow = qobject_cast<AlarmWindow*>(widget); alarmWindow && alarmWindow->isVisible())
                        window = alarmWindow;
                return window != nullptr;
            };
            // The window may appear only after the event loop runs, so qWaitFor polls the
            // top-level widgets for a visible AlarmWindow. On timeout a marker text is returned
            // that fails the compare.
            if (!QTest::qWaitFor(find))
                return std::pair(QStringLiteral("no window"), true);
            // The sound state is read while the window is still open.
            const std::pair seen(PartOf<QLabel>(*window, "StaticText1")->text(), presentation.isSoundPlaying());
            window->close();
            return seen;
        };
        const auto [shown, soundWhileShown] = test();
        // The message is padded with spaces. No sound plays because the unsaved, unchecked box is
        // what gets presented.
        QCOMPARE(shown, QStringLiteral(" Buy bread "));
        QVERIFY(!soundWhileShown);
        QVERIFY(!presentation.isPresenting() && !presentation.isSoundPlaying());

        // Without a picture the name being typed shows.
        choice.reset();
        Click("bbVisualFile");
        // With the picture cleared, the window shows the unsaved name inside the ringing text.
        QCOMPARE(test().first, QStringLiteral(" Rinnnng... (Not yet) "));
        // Testing keeps the edit open and leaves the stored name and sound untouched.
        QVERIFY(frame->isEditing());
        QCOMPARE(store->records()[0].Name.text(), QStringLiteral("Milk"));
        QVERIFY(store->records()[0].Sound);
    }

    void createWithoutASelectionStartsOnceTomorrow()
    {
        now = Moment(2004, 3, 10, 8, 17, 42);
        Click("tbNewAlarm");
        QVERIFY(frame->isEditing());
        // With nothing selected, New gives a Once alarm for tomorrow at the current time, with
        // focus on its time picker.
        QCOMPARE(Control<QTabWidget>("pcAlarmMode")->currentIndex(), int(AlarmRecord::Once));
        QVERIFY(Control<QRadioButton>("rbOnceTomorrow")->isChecked());
        // Seconds are dropped: 8:17:42 becomes 8:17 in the picker and 8: 17 in the row.
        QCOMPARE(Control<QTimeEdit>("TimePickerOnce")->time(), QTime(8, 17));
        QCOMPARE(frame->focusWidget(), Control<QTimeEdit>("TimePickerOnce"));
        Click("tbEditSelected");
        QCOMPARE(RowTexts(0), QStringList({ "New Alarm", "Once", "8: 17", "11 Mar 2004" }));
    }

    void todayAndTomorrowFollowTheDateAndAnEditKeepsItsTime()
    {
        const QLocale locale;
        // The captions use the locale's short date format, so they are compared against a default
        // QLocale.
        QCOMPARE(Control<QRadioButton>("rbOnceToday")->text(), "Today " + locale.toString(QDate(2004, 3, 10), QLocale::ShortFormat));
        QCOMPARE(Control<QRadioButton>("rbOnceTomorrow")->text(),
            "Tomorrow " + locale.toString(QDate(2004, 3, 11), QLocale::ShortFormat));
        QCOMPARE(Control<QTimeEdit>("TimePickerDaily")->time(), QTime(8, 0));

        // Just past midnight on the 11th, resetPickers moves Today and the weekly date picker to
        // the 11th.
        now = Moment(2004, 3, 11, 0, 5);
        frame->resetPickers();
        QCOMPARE(Control<QRadioButton>("rbOnceToday")->text(), "Today " + locale.toString(QDate(2004, 3, 11), QLocale::ShortFormat));
        QCOMPARE(Control<QDateEdit>("DatePickerWeekly")->date(), QDate(2004, 3, 11));

        // The options window activates again after every chooser an edit opens.
        Load({ OnceAlarm(QDate(2004, 3, 12), 7, 0) });
        ClickRow(0);
        Click("tbEditSelected");
        Control<QTimeEdit>("TimePickerOnce")->setTime(QTime(6, 45));
        // A resetPickers call during an edit must not overwrite the time already set in the panel.
        frame->resetPickers();
        Click("tbEditSelected");
        QCOMPARE(TimeOf(store->records()[0].AlarmTime), QTime(6, 45));

        // Outside an edit a later activation leaves the selected alarm's
        // time beside its row, not the time of the activation.
        now = Moment(2004, 3, 11, 2, 8);
        frame->resetPickers();
        QCOMPARE(Control<QTimeEdit>("TimePickerOnce")->time(), QTime(6, 45));
        QCOMPARE(RowTexts(0)[2], QStringLiteral("6: 45"));
    }

    void theShowGroupFollowsItsChoices()
    {
        AlarmRecord monthly = MonthlyNthAlarm(2, 3, 7, 0);
        Load({ monthly });
        ClickRow(0);
        Click("tbEditSelected");
        // This alarm uses the nth-weekday form, so the day spin box is disabled and the nth combos
        // are enabled. Choosing rbMonthlyDay swaps them.
        QVERIFY(!Control<QSpinBox>("seMonthlyDay")->isEnabled());
        QVERIFY(Control<QComboBox>("cbMonthlyTheN")->isEnabled());
        QCOMPARE(Control<QComboBox>("cbMonthlyTheDay")->currentText(), QStringLiteral("Wednesday"));
        Click("rbMonthlyDay");
        QVERIFY(Control<QSpinBox>("seMonthlyDay")->isEnabled() && !Control<QComboBox>("cbMonthlyTheN")->isEnabled());

        // Unchecking sound disables the sound file and stays-on controls at once.
        Click("chkSound");
        QVERIFY(!Control<ElidedButton>("bbSoundFile")->isEnabled() && !Control<QComboBox>("cbStaysOn")->isEnabled());
        QVERIFY(store->records()[0].Sound); // only when the edit ends

        // Unlike the other fields, the show kind is written to the store as soon as it is clicked.
        Click("rbDoc");
        QVERIFY(!store->records()[0].AudioPic); // at once
        QVERIFY(Control<ElidedButton>("bbDocFile")->isVisible());
        for (const char* hidden : { "bbVisualFile", "chkSound", "bbSoundFile", "lbStaysOn", "cbStaysOn" })
            QVERIFY2(!Control<QWidget>(hidden)->isVisible(), hidden);
        Click("rbAudioPic");
        QVERIFY(store->records()[0].AudioPic);
        QVERIFY(!Control<ElidedButton>("bbDocFile")->isVisible() && Control<ElidedButton>("bbVisualFile")->isVisible());
        Click("tbEditSelected");
        QVERIFY(!store->records()[0].Sound);
        // MonthlyThe is false because rbMonthlyDay was chosen during the edit.
        QVERIFY(!store->records()[0].MonthlyThe);
    }

    void checkBoxesReachTheStoreAtTheSave()
    {
        Load({ OnceAlarm(QDate(2004, 3, 11), 7, 0), OnceAlarm(QDate(2004, 3, 12), 7, 0) });
        // The box is unchecked directly on the item, which by itself saves nothing.
        List()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        ClickRow(1);
        Click("tbNewAlarm");
        // Saved while the new alarm's row is still blank (an alarm rang).
        store->SaveAlarms();
        AlarmStore saved(store->fileName());
        saved.LoadAlarms();
        QCOMPARE(saved.size(), std::size_t(3));
        QVERIFY(!saved.records()[0].Enabled);
        QVERIFY(saved.records()[1].Enabled);
        QVERIFY(saved.records()[2].Enabled);
    }

    void selectFirstIfNoneShowsTheFirstAlarm()
    {
        // With an empty list there is nothing to select.
        frame->selectFirstIfNone();
        QVERIFY(List()->selectedItems().isEmpty());
        Load({ MonthlyDayAlarm(15, 7, 0), DailyAlarm(1, QDate(2004, 1, 1), 7, 0) });
        // Row 0 is selected and its panel loaded, here the monthly day 15.
        frame->selectFirstIfNone();
        QCOMPARE(List()->selectedItems().value(0), List()->topLevelItem(0));
        QCOMPARE(Control<QTabWidget>("pcAlarmMode")->currentIndex(), int(AlarmRecord::Monthly));
        QCOMPARE(Control<QSpinBox>("seMonthlyDay")->value(), 15);
        ClickRow(1);
        // An existing selection is kept.
        frame->selectFirstIfNone();
        QCOMPARE(List()->selectedItems().value(0), List()->topLevelItem(1));
    }

    // A change from outside (the command line, a ring) reaches the selected
    // alarm's panel as well as its row.
    void aChangedSelectedAlarmIsShownAsItNowIs()
    {
        Load({ DailyAlarm(1, QDate(2004, 1, 1), 7, 0), DailyAlarm(1, QDate(2004, 1, 1), 9, 0) });
        ClickRow(0);
        AlarmRecord changed = DailyAlarm(3, QDate(2004, 1, 1), 7, 45);
        // An update on the selected alarm refreshes both the panel and the row. An update on
        // another row leaves the panel as it was.
        store->update(store->idAt(0), changed);
        QCOMPARE(Control<QTimeEdit>("TimePickerDaily")->time(), QTime(7, 45));
        QCOMPARE(Control<QSpinBox>("seEveryNdays")->value(), 3);
        QCOMPARE(RowTexts(0)[2], QStringLiteral("7: 45"));
        store->update(store->idAt(1), DailyAlarm(1, QDate(2004, 1, 1), 10, 0)); // another row: the panel stays
        QCOMPARE(Control<QTimeEdit>("TimePickerDaily")->time(), QTime(7, 45));
    }

private:
    template <typename Widget>
    Widget* Control(const char* name) const
    {
        // RequiredChild returns a reference, so Control never hands back null.
        return &RequiredChild<Widget>(*frame, name);
    }

    QTreeWidget* List() const { return Control<QTreeWidget>("lvAlarms"); }

    void Load(const std::vector<AlarmRecord>& alarms)
    {
        // replaceAll swaps the store's records; the tests expect the list to rebuild from it
        // without any call on the editor.
        store->replaceAll(alarms);
    }

    void Click(const char* name)
    {
        auto* button = Control<QAbstractButton>(name);
        // Radio buttons and check boxes take clicks on their mark and caption
        // only.
        const bool marked = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button);
        // Other buttons are clicked at their centre. Marked ones are clicked a little in from the
        // left edge at mid height.
        QTest::mouseClick(button, Qt::LeftButton, {}, marked ? QPoint(6, button->height() / 2) : button->rect().center());
    }

    void ClickRow(int row)
    {
        // The click goes to the viewport at the row's centre, so the view's own selection handling
        // runs as it does for a user.
        const QRect rect = List()->visualItemRect(List()->topLevelItem(row));
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, rect.center());
    }

    QStringList RowTexts(int row) const
    {
        QStringList texts;
        const QTreeWidgetItem* item = List()->topLevelItem(row);
        // Collects one string for each column, in column order.
        for (int column = 0; column < List()->columnCount(); ++column)
            texts.append(item->text(column));
        return texts;
    }

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<AlarmStore> store;
    std::unique_ptr<AlarmEditor> frame;
    // The injected clock's current time; tests assign it to move time.
    TDateTime now = 0;
    QStringList messages;
    QStringList questions;
    // Read by the confirmation hook each time the editor asks.
    bool answerYes = true;
    QList<OpenFileRequest> requests;
    // Returned by the file chooser hook; empty means closed without a file.
    std::optional<QString> choice;
    // The hooks in place before init, restored in cleanup.
    LocalClockSource previousClock;
    MessagePresenter previousMessages;
    ConfirmationPresenter previousConfirmation;
    OpenFileChooser previousChooser;
};

int main(int argc, char** argv)
{
    // The Application must exist before any widget is created. qExec runs each private slot as a
    // test, with init before it and cleanup after it.
    Application application(argc, argv);
    AlarmEditorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AlarmEditorTest.moc"
