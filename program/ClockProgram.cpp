#include "program/ClockProgram.h"

#include "alarms/AlarmChange.h"
#include "alarms/ui/AlarmEditor.h"
#include "alarms/ui/AlarmReportWindow.h"
#include "alarms/AlarmMessage.h"
#include "alarms/ui/AlarmWindow.h"
#include "alarms/ui/AlarmWindows.h"
#include "app/ClockWindow.h"
#include "clock/ScreenSnap.h"
#include "clock/WindowShape.h"
#include "desktop/InstanceChannel.h"
#include "options/OptionsWindow.h"
#include "program/OtherClock.h"
#include "platform/dialogs/Application.h"
#include "platform/dialogs/DialogOwner.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileNames.h"
#include "platform/files/IoError.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/RegularFile.h"
#include "platform/profile/ProfileUpdate.h"
#include "platform/text/DateTime.h"
#include "platform/text/LocalClock.h"
#include "skins/Skin.h"
#include "skins/SkinList.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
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
        if (const std::optional<ClockRequest> clocks = ParseClockRequest(request))
            return answerClockRequest(*clocks);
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

ClockProgram::~ClockProgram()
{
    // The alarm editor belongs to the options window it sits in: back to the
    // first clock's, which goes last.
    if (m_alarmEditor && m_optionsWindow)
        m_optionsWindow->placeAlarmEditor(m_alarmEditor, *m_alarmEditor);
    m_otherClocks.clear();
}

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
    readOtherClocks(problems);
    createWindows();
    m_clockWindow->setStartupProblems(problems);
    m_alarmSchedule.RunStartupPass(DateTimeFromLocal(CurrentLocalDateTime()));
    // Sleep is watched once the face is on screen: the system bus, and a
    // call to logind when an alarm is near, need not hold up the face.
    m_clockWindow->setWhenFirstTicked([this] { watchSleep(); });
    m_clockWindow->show();
    // Started hidden, the clocks beside the first come with it out of the
    // tray.
    if (!ClockWindow::StartsHidden())
        for (const auto& other : m_otherClocks)
            other->window->show();
}

std::unique_ptr<OtherClock> ClockProgram::makeOtherClock(int number)
{
    return std::make_unique<OtherClock>(number,
        OtherClock::Commands { [this] { SaveSettings(); }, [this, number] { removeClock(number, true); },
            [this] { AddClock(); } });
}

void ClockProgram::readOtherClocks(QStringList& problems)
{
    for (const int number : ReadOtherClocks(m_settings.fileName())) {
        auto clock = makeOtherClock(number);
        if (const QString problem = clock->settings.read(); !problem.isEmpty())
            problems << problem;
        if (const QString problem = loadOtherSkin(*clock); !problem.isEmpty())
            problems << problem;
        m_otherClocks.push_back(std::move(clock));
    }
}

QString ClockProgram::loadOtherSkin(OtherClock& clock)
{
    const ClockSettings& settings = clock.settings.settings();
    std::optional<int> size;
    if (settings.keepSize && settings.lastSize > 0)
        size = settings.lastSize;
    try {
        clock.skin.load(SkinPathFromSetting(settings.skin, ProgramFolder()), size);
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

std::vector<QRect> ClockProgram::placedClocks() const
{
    const auto placeOf = [](const ClockSettingsFile& settings, const LiveSkin& skin) {
        const int side = WindowSide(skin.skin().ClockSize);
        return QRect(settings.settings().position, QSize(side, side));
    };
    std::vector<QRect> placed { placeOf(m_settings, m_liveSkin) };
    for (const auto& other : m_otherClocks)
        if (other->window)
            placed.push_back(placeOf(other->settings, other->skin));
    return placed;
}

void ClockProgram::createOtherWindow(OtherClock& clock)
{
    // A clock new to the desktop goes beside the others.
    if (!clock.settings.settings().positionStored)
        clock.settings.placeAt(BesideOtherClocks(placedClocks(), WindowSide(clock.skin.skin().ClockSize),
            QGuiApplication::primaryScreen()->availableGeometry()));
    clock.window = std::make_unique<ClockWindow>(clock.skin, clock.settings);
    const int number = clock.number();
    clock.window->followClock(*m_clockWindow, [this, number] { removeClock(number, true); });
    clock.window->setOpenOptions([this, &clock](bool) { openOtherOptions(clock); });
}

void ClockProgram::openOtherOptions(OtherClock& clock)
{
    if (!clock.options) {
        clock.options = std::make_unique<OptionsWindow>(clock.skin, clock.settings, clock);
        clock.options->setParent(clock.window.get(), clock.options->windowFlags());
        clock.options->setClockBand(clock.window.get());
    }
    // The one alarm editor goes with the options window last opened.
    optionsWindow();
    clock.options->placeAlarmEditor(m_alarmEditor, *m_alarmEditor);
    clock.options->openOrRaise();
}

OtherClock* ClockProgram::otherClock(int number)
{
    const auto found = std::find_if(m_otherClocks.begin(), m_otherClocks.end(),
        [number](const auto& clock) { return clock->number() == number; });
    return found == m_otherClocks.end() ? nullptr : found->get();
}

ClockWindow* ClockProgram::clockWindowOf(int number)
{
    if (number == 1)
        return m_clockWindow.get();
    OtherClock* clock = otherClock(number);
    return clock ? clock->window.get() : nullptr;
}

std::vector<int> ClockProgram::otherClockNumbers() const
{
    std::vector<int> numbers;
    for (const auto& clock : m_otherClocks)
        numbers.push_back(clock->number());
    return numbers;
}

std::variant<int, QString> ClockProgram::addClock(const NewClock& wanted)
{
    if (const QString problem = ProblemOfNewClock(wanted); !problem.isEmpty())
        return problem;
    const int highestRemoved = m_removedClocks.empty() ? 0 : *std::max_element(m_removedClocks.begin(), m_removedClocks.end());
    const int number = NextClockNumber(otherClockNumbers(), highestRemoved);
    auto clock = makeOtherClock(number);
    clock->settings.read();
    clock->settings.setZone(wanted.zone);
    clock->settings.setLabel(wanted.label);
    // Without a skin of its own, the first clock's file (the built-in skin
    // when it has none) at the first clock's size: a clock like it.
    const bool likeFirst = wanted.skinFile.isEmpty();
    const QString skin = !likeFirst             ? wanted.skinFile
        : m_liveSkin.fileName().isEmpty() ? ProgramFolder()
                                          : m_liveSkin.fileName();
    try {
        clock->skin.load(skin, likeFirst ? std::optional(m_liveSkin.skin().ClockSize) : std::nullopt);
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    }
    createOtherWindow(*clock);
    OtherClock& added = *clock;
    m_otherClocks.push_back(std::move(clock));
    // A clock hidden in the tray is joined by the new one there.
    if (m_clockWindow->isVisible() && !m_clockWindow->isMinimized())
        added.window->show();
    try {
        writeSettings();
    } catch (const IoError& error) {
        ShowError(error.message());
    }
    return number;
}

QString ClockProgram::removeClock(int number, bool ask)
{
    if (const QString problem = ProblemOfRemoving(number, otherClockNumbers()); !problem.isEmpty())
        return problem;
    if (ask) {
        const OtherClock& clock = *otherClock(number);
        const QString name = clock.settings.settings().displayName();
        const QString question = QStringLiteral("Remove the clock %1 from the desktop?\n\n"
                                                "Its place, zone and label are forgotten; its skin file stays.")
                                     .arg(name.isEmpty() ? QString::number(number) : QStringLiteral("\"%1\"").arg(name));
        if (!Confirm(question))
            return QStringLiteral("kept");
        // The question waited in an event loop: the clock may have gone
        // meanwhile (the tool removed it).
        OtherClock* asked = otherClock(number);
        if (!asked)
            return {};
        if (asked->options && !asked->options->settleSkinEdits())
            return QStringLiteral("kept");
    }
    // The windows go from the event loop: the request may come from one of
    // them.
    const auto found = std::find_if(m_otherClocks.begin(), m_otherClocks.end(),
        [number](const auto& other) { return other->number() == number; });
    std::unique_ptr<OtherClock> removed = std::move(*found);
    m_otherClocks.erase(found);
    m_removedClocks.push_back(number);
    // Removed without a question (by the tool), its skin's unsaved edits
    // are kept in a draft, offered back at the next start.
    if (removed->skin.isModified(removed->settings.settings().keepSize)) {
        try {
            removed->skin.keepDraft();
        } catch (const IoError& error) {
            ShowError(error.message());
        }
    }
    removed->window->hide();
    if (removed->options)
        removed->options->hide();
    // The alarm editor stays with the first clock's options window.
    if (removed->options && m_alarmEditor->parentWidget() && m_alarmEditor->window() == removed->options.get())
        m_optionsWindow->placeAlarmEditor(m_alarmEditor, *m_alarmEditor);
    QTimer::singleShot(0, m_clockWindow.get(), [gone = std::shared_ptr<OtherClock>(std::move(removed))]() mutable {
        gone.reset();
    });
    try {
        writeSettings();
    } catch (const IoError& error) {
        ShowError(error.message());
    }
    return {};
}

QByteArray ClockProgram::answerClockRequest(const ClockRequest& request)
{
    if (request.kind == ClockRequest::Kind::Remove) {
        const QString problem = removeClock(request.number, false);
        return problem.isEmpty() ? ClockDoneAnswer(request.number) : ClockFailedAnswer(problem);
    }
    const std::variant<int, QString> added = addClock(request.clock);
    if (const QString* problem = std::get_if<QString>(&added))
        return ClockFailedAnswer(*problem);
    return ClockDoneAnswer(std::get<int>(added));
}

void ClockProgram::writeSettings()
{
    // Every clock's keys reach the file in one replacement, or none does.
    ProfileUpdate update(m_settings.fileName());
    m_settings.write(update, m_liveSkin.fileOrDefault(), m_liveSkin.skin().ClockSize);
    for (const int removed : m_removedClocks)
        EraseClockSettings(update, removed);
    for (const auto& clock : m_otherClocks)
        clock->settings.write(update, clock->skin.fileOrDefault(), clock->skin.skin().ClockSize);
    WriteOtherClocks(update, otherClockNumbers());
    update.Commit();
}

void ClockProgram::watchSleep()
{
    // Woken from a sleep, the clock checks the alarms that fell due and were
    // missed at once, not at its next second.
    m_sleep = std::make_unique<SleepWatch>();
    QObject::connect(m_sleep.get(), &SleepWatch::resumed, m_clockWindow.get(), [this] {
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
    m_sleep->setIdleHold(near, QStringLiteral("An alarm is due within 15 minutes"));
}

void ClockProgram::createWindows()
{
    m_clockWindow = std::make_unique<ClockWindow>(m_liveSkin, m_settings);
    SetMainWindow(m_clockWindow.get());
    m_alarmWindows = std::make_unique<AlarmWindows>();
    m_reportWindow = new AlarmReportWindow(m_clockWindow.get());
    m_alarmSchedule.setPresenter(m_alarmWindows.get());
    m_alarmWindows->setWhenShown([this](const AlarmRecord& alarm, AlarmWindow& window) { notifyRinging(alarm, window); });
    m_clockWindow->setAlarmSchedule(&m_alarmSchedule);
    m_clockWindow->setOpenOptions([this](bool onAlarmsPage) { openOptions(onAlarmsPage); });
    m_clockWindow->setSaveSettings([this] { SaveSettings(); });
    m_clockWindow->setAddClock([this] { AddClock(); });
    m_clockWindow->setMayClose([this](bool mayAsk) { return mayEnd(mayAsk); });
    m_clockWindow->setWhenFirstOnScreen([this] {
        offerDraft(m_liveSkin);
        for (const auto& other : m_otherClocks)
            offerDraft(other->skin);
        if (!m_skinToOpen.isEmpty())
            openSkinFile(std::exchange(m_skinToOpen, QString()));
    });
    for (const auto& other : m_otherClocks)
        createOtherWindow(*other);
}

OptionsWindow& ClockProgram::optionsWindow()
{
    // Built when first needed: a clock that is only looked at never builds
    // the options window and the alarm editor in it.
    if (m_optionsWindow)
        return *m_optionsWindow;
    m_optionsWindow = std::make_unique<OptionsWindow>(m_liveSkin, m_settings, *this);
    // Over the clock: it comes up above the clock, also one that stays on
    // top.
    m_optionsWindow->setParent(m_clockWindow.get(), m_optionsWindow->windowFlags());
    m_optionsWindow->setClockBand(m_clockWindow.get());
    m_alarmEditor = new AlarmEditor(m_alarmStore);
    m_optionsWindow->placeAlarmEditor(m_alarmEditor, *m_alarmEditor);
    m_alarmEditor->resetPickers();
    m_alarmEditor->setPresenter(m_alarmWindows.get());
    m_alarmEditor->setSchedule(&m_alarmSchedule);
    QObject::connect(&m_alarmSchedule, &AlarmSchedule::nextRingDatesMoved, m_alarmEditor, &AlarmEditor::rewriteRows);
    return *m_optionsWindow;
}

bool ClockProgram::settleSkinEdits()
{
    // No options window, no edits but of the size, which the window settles
    // when there is one to settle.
    if (!m_optionsWindow && !m_liveSkin.isModified(m_settings.settings().keepSize))
        return true;
    return optionsWindow().settleSkinEdits();
}

bool ClockProgram::mayEnd(bool mayAsk)
{
    if (mayAsk) {
        for (const auto& other : m_otherClocks)
            if (other->options && !other->options->settleSkinEdits())
                return false;
        return settleSkinEdits();
    }
    const auto keepDraft = [](const LiveSkin& skin, bool keepSize) {
        if (!skin.isModified(keepSize))
            return;
        try {
            skin.keepDraft();
        } catch (const IoError& error) {
            qCritical("The skin's unsaved changes are lost: %s", qPrintable(error.message()));
        }
    };
    keepDraft(m_liveSkin, m_settings.settings().keepSize);
    for (const auto& other : m_otherClocks)
        keepDraft(other->skin, other->settings.settings().keepSize);
    return true;
}

void ClockProgram::offerDraft(LiveSkin& liveSkin)
{
    if (!liveSkin.hasDraft())
        return;
    const QString question = QStringLiteral("The clock ended with changes to the skin %1 that were not saved. "
                                            "Put them back on the clock?\n\n\"No\" discards them.")
                                 .arg(QDir::toNativeSeparators(liveSkin.fileOrDefault()));
    if (!Confirm(question)) {
        liveSkin.discardDraft();
        return;
    }
    try {
        liveSkin.restoreDraft();
    } catch (const IoError& error) {
        ShowError(error.message());
    }
}

void ClockProgram::openSkinFile(const QString& path)
{
    if (!settleSkinEdits())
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
    OptionsWindow& options = optionsWindow();
    if (onAlarmsPage)
        options.showAlarmsPage();
    options.placeAlarmEditor(m_alarmEditor, *m_alarmEditor);
    options.openOrRaise();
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
    writeSettings();
}

void ClockProgram::CloseClock()
{
    if (m_otherClocks.empty())
        m_clockWindow->close();
    else
        removeFirstClock();
}

void ClockProgram::removeFirstClock()
{
    const QString name = m_settings.settings().displayName();
    const QString question = QStringLiteral("Remove this clock%1 from the desktop?\n\n"
                                            "The other clocks stay; \"Exit\" in the tray menu ends them all.")
                                 .arg(name.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(name));
    if (!Confirm(question))
        return;
    // The next clock takes the first one's place, in the settings and on
    // the screen, with its skin as shown (unsaved edits included); then its
    // own window goes.
    OtherClock& next = *m_otherClocks.front();
    const Skin skin = next.skin.skin();
    const QString file = next.skin.fileName();
    try {
        m_liveSkin.load(file.isEmpty() ? ProgramFolder() : file, skin.ClockSize);
    } catch (const std::exception&) {
        // Its skin as shown comes next all the same.
    }
    if (m_liveSkin.skin() != skin)
        m_liveSkin.edit(skin);
    m_settings.takeSettingsOf(next.settings.settings());
    m_clockWindow->placeAt(next.settings.settings().position);
    removeClock(next.number(), false);
}

void ClockProgram::AddClock()
{
    const std::variant<int, QString> added = addClock(NewClock {});
    if (const QString* problem = std::get_if<QString>(&added)) {
        ShowError(*problem);
        return;
    }
    // Its options at once: a new clock is there to be given a zone.
    OtherClock& clock = *otherClock(std::get<int>(added));
    clock.window->showUp();
    openOtherOptions(clock);
}
