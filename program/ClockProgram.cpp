#include "program/ClockProgram.h"

#include "alarms/AlarmChange.h"
#include "alarms/ui/AlarmEditor.h"
#include "alarms/ui/AlarmReportWindow.h"
#include "alarms/AlarmMessage.h"
#include "alarms/ui/AlarmWindow.h"
#include "alarms/ui/AlarmWindows.h"
#include "app/ClockWindow.h"
#include "desktop/InstanceChannel.h"
#include "options/OptionsWindow.h"
#include "platform/dialogs/Application.h"
#include "platform/dialogs/DialogOwner.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileNames.h"
#include "platform/files/IoError.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/RegularFile.h"
#include "platform/text/DateTime.h"
#include "platform/text/LocalClock.h"
#include "skins/Skin.h"
#include "skins/SkinList.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <exception>

namespace {

// An alarm this near keeps an idle desktop awake; how often that is checked.
constexpr double kIdleHoldSeconds = 15 * 60;
constexpr int kIdleHoldCheckMs = 60 * 1000;

} // namespace

ClockProgram::ClockProgram()
{
    m_instanceGuard.setObjectName(QStringLiteral("OnlyOne1"));
    m_instanceGuard.OnBringToFront = [this] {
        if (m_clockWindow)
            m_clockWindow->showUp();
    };
    // This clock is the one writer of its store: a change from the
    // command-line companion is applied here, to the alarms in memory, and
    // saved with them.
    // The guard answers only from the event loop, once start() has read the
    // store.
    m_instanceGuard.OnRequest = [this](const QByteArray& request) {
        // A skin opened while the clock runs is shown from the event loop:
        // its questions must not hold up the channel.
        if (const std::optional<QString> skin = OpenSkinRequestPath(request)) {
            QTimer::singleShot(0, m_clockWindow.get(), [this, path = *skin] {
                m_clockWindow->showUp();
                openSkinFile(path);
            });
            return QByteArray("done\n");
        }
        return AnswerAlarmChangeRequest(m_alarmSchedule, m_alarmStore, request);
    };
    // A report (an alarm that should have rung) joins the one report window
    // from the event loop, not from where it arises: the start-up pass
    // reports before the clock is on screen, which comes first.
    // Where the desktop has a notification service, it shows the report as
    // well, with Snooze for the alarm it concerns.
    m_alarmSchedule.setReporter([this](const QString& message, AlarmId about) {
        QTimer::singleShot(0, m_reportWindow, [this, message, about] {
            m_reportWindow->addReport(message);
            notifyReport(message, about);
        });
    });
}

ClockProgram::~ClockProgram() = default;

void ClockProgram::openSkinAtStart(const QString& absolutePath)
{
    m_skinToOpen = absolutePath;
    m_instanceGuard.HandOverRequest = OpenSkinRequest(absolutePath);
}

bool ClockProgram::claimInstance()
{
    return m_instanceGuard.CheckInstance();
}

QStringList ClockProgram::readSettingsAndSkin()
{
    QStringList problems;
    // A settings file that cannot be read (a folder, a FIFO, a huge file) is
    // reported, and every key reads as its default.
    if (const QString problem = m_settings.read(); !problem.isEmpty())
        problems << problem;
    const ClockSettings& settings = m_settings.settings();
    // With "Keep last clock size" the clock keeps the size it had at the
    // last exit (the built-in skin's while none was kept), whatever the
    // skin's own.
    std::optional<int> clockSize;
    if (settings.keepSize)
        clockSize = settings.lastSize > 0 ? settings.lastSize : m_liveSkin.skin().ClockSize;
    // A skin file that cannot be read leaves the built-in skin; the rest of
    // the settings still apply.
    try {
        m_liveSkin.load(SkinPathFromSetting(settings.skin, ProgramFolder()), clockSize);
    } catch (const std::exception& error) {
        problems << QString::fromStdString(error.what());
    }
    return problems;
}

void ClockProgram::start()
{
    // Everything is read before any window exists: the clock may be closed
    // while a box waits (a logout), and it then saves what it read, not
    // defaults.
    QStringList problems = readSettingsAndSkin();
    // A store that cannot be read is reported; the alarms read before the
    // failure stay, and the start-up pass still runs on them.
    try {
        m_alarmStore.LoadAlarms();
    } catch (const std::exception& error) {
        problems << QString::fromStdString(error.what())
                + QStringLiteral("\n\nThe file is kept as it is. Alarms changed while the clock runs are saved to %1.")
                      .arg(QDir::toNativeSeparators(m_alarmStore.keptApartFileName()));
    }
    createWindows();
    m_clockWindow->setStartupProblems(problems);
    m_alarmSchedule.RunStartupPass(DateTimeFromLocal(CurrentLocalDateTime()));
    watchSleep();
    m_clockWindow->show();
}

void ClockProgram::watchSleep()
{
    // Woken from a sleep, the clock checks the alarms that fell due and were
    // missed at once, not at its next second.
    QObject::connect(&m_sleep, &SleepWatch::resumed, m_clockWindow.get(), [this] {
        m_clockWindow->tick();
        updateIdleHold();
    });
    // Held while an alarm is near or on screen: every minute, and whenever
    // the alarms or snoozes change (an alarm that rang is marked so).
    const auto update = [this] { updateIdleHold(); };
    QObject::connect(&m_sleepCheck, &QTimer::timeout, m_clockWindow.get(), update);
    QObject::connect(&m_alarmStore, &AlarmStore::listChanged, m_clockWindow.get(), update);
    for (const auto changed : { &AlarmStore::alarmAdded, &AlarmStore::alarmChanged })
        QObject::connect(&m_alarmStore, changed, m_clockWindow.get(), update);
    QObject::connect(&m_alarmStore, &AlarmStore::alarmRemoved, m_clockWindow.get(), update);
    QObject::connect(&m_alarmSchedule, &AlarmSchedule::snoozesChanged, m_clockWindow.get(), update);
    m_sleepCheck.start(kIdleHoldCheckMs);
    updateIdleHold();
}

void ClockProgram::updateIdleHold()
{
    const bool near = m_alarmWindows->isPresenting()
        || m_alarmSchedule.RingsWithin(DateTimeFromLocal(CurrentLocalDateTime()), kIdleHoldSeconds);
    m_sleep.setIdleHold(near, QStringLiteral("An alarm is due within 15 minutes"));
}

void ClockProgram::createWindows()
{
    m_clockWindow = std::make_unique<ClockWindow>(m_liveSkin, m_settings);
    SetMainWindow(m_clockWindow.get());
    m_optionsWindow = std::make_unique<OptionsWindow>(m_liveSkin, m_settings, *this);
    // Over the clock: it comes up above the clock, also one that stays on
    // top.
    m_optionsWindow->setParent(m_clockWindow.get(), m_optionsWindow->windowFlags());
    m_alarmEditor = new AlarmEditor(m_alarmStore);
    m_optionsWindow->placeAlarmEditor(m_alarmEditor, *m_alarmEditor);
    m_alarmEditor->resetPickers();
    m_alarmWindows = std::make_unique<AlarmWindows>();
    m_reportWindow = new AlarmReportWindow(m_clockWindow.get());
    m_alarmSchedule.setPresenter(m_alarmWindows.get());
    m_alarmWindows->setWhenShown([this](const AlarmRecord& alarm, AlarmWindow& window) { notifyRinging(alarm, window); });
    m_alarmEditor->setPresenter(m_alarmWindows.get());
    m_alarmEditor->setSchedule(&m_alarmSchedule);
    QObject::connect(&m_alarmSchedule, &AlarmSchedule::nextRingDatesMoved, m_alarmEditor, &AlarmEditor::rewriteRows);

    m_optionsWindow->setClockBand(m_clockWindow.get());
    m_clockWindow->setAlarmSchedule(&m_alarmSchedule);
    m_clockWindow->setOpenOptions([this](bool onAlarmsPage) { openOptions(onAlarmsPage); });
    m_clockWindow->setSaveSettings([this] { SaveSettings(); });
    m_clockWindow->setMayClose([this](bool mayAsk) { return mayEnd(mayAsk); });
    m_clockWindow->setWhenFirstOnScreen([this] {
        offerDraft();
        if (!m_skinToOpen.isEmpty())
            openSkinFile(std::exchange(m_skinToOpen, QString()));
    });
}

bool ClockProgram::mayEnd(bool mayAsk)
{
    if (mayAsk)
        return m_optionsWindow->settleSkinEdits();
    if (m_liveSkin.isModified(m_settings.settings().keepSize)) {
        try {
            m_liveSkin.keepDraft();
        } catch (const IoError& error) {
            qCritical("The skin's unsaved changes are lost: %s", qPrintable(error.message()));
        }
    }
    return true;
}

void ClockProgram::offerDraft()
{
    if (!m_liveSkin.hasDraft())
        return;
    const QString question = QStringLiteral("The clock ended with changes to the skin %1 that were not saved. "
                                            "Put them back on the clock?\n\n\"No\" discards them.")
                                 .arg(QDir::toNativeSeparators(m_liveSkin.fileOrDefault()));
    if (!Confirm(question)) {
        m_liveSkin.discardDraft();
        return;
    }
    try {
        m_liveSkin.restoreDraft();
    } catch (const IoError& error) {
        ShowError(error.message());
    }
}

void ClockProgram::openSkinFile(const QString& path)
{
    if (!m_optionsWindow->settleSkinEdits())
        return;
    const std::optional<int> size = m_liveSkin.sizeToKeep(m_settings.settings().keepSize);
    try {
        m_liveSkin.load(path, size);
    } catch (const IoError& error) {
        ShowError(error.message());
        return;
    }
    const QString folder = ProgramFolder();
    if (ExtractFilePath(path) == folder)
        return;
    const QString name = ExtractFileName(path);
    const QString added = QStringLiteral("Add the skin \"%1\" to your skins?\n\n"
                                         "A copy of it is kept with your skins, in the list and the gallery.")
                              .arg(ChangeFileExt(name, QString()));
    if (!Confirm(added))
        return;
    try {
        // The file as it is, byte for byte: a skin is a record of fixed size.
        const QByteArray bytes = ReadRegularFile(path, kSkinRecordSize).value_or(QByteArray());
        QString copy = folder + name;
        if (QFileInfo::exists(copy) && ReadRegularFile(copy, kSkinRecordSize) != bytes) {
            const QString replace = QStringLiteral("You have a skin \"%1\" already. Replace it with the one opened?\n\n"
                                                   "\"No\" adds the opened one as \"%2\".")
                                        .arg(ChangeFileExt(name, QString()),
                                            ChangeFileExt(ExtractFileName(UnusedSkinFileName(copy)), QString()));
            if (!Confirm(replace))
                copy = UnusedSkinFileName(copy);
        }
        WriteFileAtomically(copy, bytes);
        m_liveSkin.load(copy, size);
    } catch (const IoError& error) {
        ShowError(error.message());
    }
}

void ClockProgram::notifyReport(const QString& message, AlarmId about)
{
    DesktopNotifications::ActionChosen onAction;
    if (about != kNoAlarm) {
        onAction = [this, about](DesktopNotifications::Action action) {
            if (action == DesktopNotifications::Action::Snooze)
                m_alarmSchedule.SnoozeFromNow(about, AlarmWindow::kSnoozeMinutes.front());
        };
    }
    m_notifications.notify(QLatin1String(kClockTitle), message, onAction);
}

void ClockProgram::notifyRinging(const AlarmRecord& alarm, AlarmWindow& window)
{
    // The window is there for all to see while the clock is; a hidden clock
    // has the desktop's notifications as its voice too.
    if (m_clockWindow->isVisible() && !m_clockWindow->isMinimized())
        return;
    const QPointer<AlarmWindow> ringing(&window);
    const QString name = alarm.Name.text().trimmed();
    const DesktopNotifications::Withdraw withdraw = m_notifications.notify(
        QStringLiteral("Alarm %1").arg(AlarmTimeText(TimeOf(alarm.AlarmTime))), name.isEmpty() ? QString(kClockTitle) : name,
        [ringing](DesktopNotifications::Action action) {
            if (!ringing)
                return;
            if (action == DesktopNotifications::Action::Snooze)
                ringing->snoozeFor(AlarmWindow::kSnoozeMinutes.front());
            else
                ringing->dismiss();
        },
        true);
    // Answered in the window, the notification goes.
    if (withdraw)
        QObject::connect(&window, &AlarmWindow::ended, &window, [withdraw](int) { withdraw(); });
}

void ClockProgram::openOptions(bool onAlarmsPage)
{
    // The clock hidden in the tray opens the options on its alarms.
    if (onAlarmsPage)
        m_optionsWindow->showAlarmsPage();
    m_optionsWindow->openOrRaise();
}

void ClockProgram::SaveSettings()
{
    // An alarm being edited is stored with the others, also when the clock
    // closes while the options are open.
    if (m_alarmEditor && m_alarmEditor->isEditing())
        m_alarmEditor->endEditing();
    // The alarms first: a store that cannot be written ends the save here.
    m_alarmStore.SaveAlarms();
    m_alarmSchedule.SaveBesideStore(DateTimeFromLocal(CurrentLocalDateTime()));
    m_settings.save(m_liveSkin.fileOrDefault(), m_liveSkin.skin().ClockSize);
}

void ClockProgram::CloseClock()
{
    m_clockWindow->close();
}
