/*
 * Lists the alarms of an AlarmStore in a tree, one checkable row per alarm, and edits the selected
 * alarm in a panel of controls bound to editor fields. Store values reach the controls through
 * showAlarm, which runs LoadAlarmIntoEditor and then showValues. Edited values go back through
 * controlValues, StoreEditorIntoAlarm and the store's update when toggleEditing ends the edit. An
 * edit lasts while the Edit Selected button is checked, and its alarm is m_editedId. The flags
 * m_writingRows and m_changingStore keep the editor's own row writes and store changes from coming
 * back through itemChanged and the store's signals. An optional AlarmSchedule adds snooze times to
 * the rows and a menu action that cancels a snooze.
 */
#include "alarms/ui/AlarmEditor.h"

#include "alarms/AlarmListText.h"
#include "alarms/AlarmPresenter.h"
#include "alarms/AlarmSchedule.h"
#include "alarms/ui/AlarmEditorFields.h"
#include "platform/dialogs/Application.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/FileNames.h"
#include "platform/text/LocalClock.h"
#include "platform/text/StoredText.h"
#include "platform/pictures/PictureLoader.h"
#include "platform/files/ProgramFolder.h"
#include "ui_AlarmEditor.h"
#include "widgets/ElidedButton.h"
#include "widgets/FittingTextValidator.h"
#include "widgets/RequiredChild.h"

#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QScopedValueRollback>
#include <QToolTip>

#include <initializer_list>
#include <type_traits>
#include <variant>
#include <utility>

namespace {

// Indices of the tree's columns; kNameColumn also carries each row's check box and, under
// kAlarmIdRole, the alarm's id.
enum Column { kNameColumn, kTypeColumn, kTimeColumn, kNextDateColumn };
// Fixed pixel widths of the columns after the name, which stretches into whatever width is left
// (see setUpList).
constexpr int kTypeWidth = 70;
constexpr int kTimeWidth = 85;
constexpr int kNextDateWidth = 110;
// The identity of the row's alarm.
constexpr int kAlarmIdRole = Qt::UserRole;

// Base colour of the list, set through its palette in setUpList.
const QColor kListBackground(255, 255, 240);
const QColor kToolBarBackground(242, 242, 242);
// Designer forms know point sizes only.
constexpr int kToolBarFontPixels = 15;
// Pixel size of the font of all four time pickers.
constexpr int kTimePickerFontPixels = 13;

// Display formats that setTimeFormat gives every time picker; in Qt's format "AP" shows AM or PM.
const QString kTwelveHourPicker = QStringLiteral("h: mm AP");
const QString kTwentyFourHourPicker = QStringLiteral("H: mm");

// Runs in the constructor's initializer list, so the form's controls exist before any setup step
// in the body uses them.
std::unique_ptr<Ui::AlarmEditor> BuildForm(QWidget* frame)
{
    auto ui = std::make_unique<Ui::AlarmEditor>();
    ui->setupUi(frame);
    return ui;
}

// Start folder of the picture and sound choosers, and of the document chooser when the current
// document is not a file.
QString AlarmFolder()
{
    return ProgramFolder() + QStringLiteral("Alarm/");
}

// With extensions png and jpg the filter reads "Pictures (*.png *.jpg);;All files (*)".
QString PictureFilter()
{
    QStringList patterns;
    for (const QString& extension : PictureExtensions())
        patterns.append(QStringLiteral("*.") + extension);
    return QStringLiteral("Pictures (%1);;All files (*)").arg(patterns.join(u' '));
}

// Drops seconds and milliseconds, so 07:42:31 shows as 07:42.
QTime ToTheMinute(const QTime& time)
{
    return QTime(time.hour(), time.minute());
}

// A spin box's value, or the index of a list or of a page control.
int IndexOrValue(const QWidget& control)
{
    // Any control that is neither a spin box nor a combo box is taken to be a QTabWidget without a
    // check, so int fields may only be bound to these three kinds.
    if (const auto* box = qobject_cast<const QSpinBox*>(&control))
        return box->value();
    if (const auto* list = qobject_cast<const QComboBox*>(&control))
        return list->currentIndex();
    return static_cast<const QTabWidget&>(control).currentIndex();
}

// Writes the same three kinds that IndexOrValue reads, under the same assumption.
void SetIndexOrValue(QWidget& control, int value)
{
    if (auto* box = qobject_cast<QSpinBox*>(&control))
        box->setValue(value);
    else if (auto* list = qobject_cast<QComboBox*>(&control))
        list->setCurrentIndex(value);
    else
        static_cast<QTabWidget&>(control).setCurrentIndex(value);
}

// A line edit's text, or a file button's caption.
QString TextOf(const QWidget& control)
{
    // Any control that is not an ElidedButton is taken to be a QLineEdit.
    if (const auto* button = qobject_cast<const ElidedButton*>(&control))
        return button->caption();
    return static_cast<const QLineEdit&>(control).text();
}

void SetText(QWidget& control, const QString& text)
{
    if (auto* button = qobject_cast<ElidedButton*>(&control))
        button->setCaption(text);
    else
        static_cast<QLineEdit&>(control).setText(text);
}

// The field a chosen file goes to, as a message names it.
QString AlarmFileField(ShortString<180> AlarmRecord::*file)
{
    // Compares member pointers; any other file field, DocFile included, gets the document wording.
    if (file == &AlarmRecord::VisualFile)
        return QStringLiteral("The picture or message");
    if (file == &AlarmRecord::SoundFile)
        return QStringLiteral("The path of the sound");
    return QStringLiteral("The path of the document");
}

} // namespace

// The steps run in order: fields are bound before any step reads controls, and the list is filled
// last, after the connections to the controls and the store exist.
AlarmEditor::AlarmEditor(AlarmStore& store, QWidget* parent)
    : QWidget(parent)
    , ui(BuildForm(this))
    , m_store(store)
{
    bindFields();
    setUpToolBarAndPickers();
    setUpNameField();
    setUpList();
    connectControls();
    followStore();
    // The rows are written with m_writingRows set, so the itemChanged signals they raise do not
    // reach onRowChanged's store call.
    rebuildList();
}

void AlarmEditor::setUpToolBarAndPickers()
{
    // The tool bar takes the background colour through its palette's Window role.
    QPalette toolBarPalette = ui->ToolBar1->palette();
    toolBarPalette.setColor(QPalette::Window, kToolBarBackground);
    ui->ToolBar1->setPalette(toolBarPalette);
    QFont toolBarFont(QStringLiteral("Arial"));
    toolBarFont.setPixelSize(kToolBarFontPixels);
    ui->ToolBar1->setFont(toolBarFont);
    for (QTimeEdit* picker : timePickers()) {
        QFont font = picker->font();
        font.setPixelSize(kTimePickerFontPixels);
        picker->setFont(font);
    }
    // Only the arrows change the day of the month.
    if (auto* dayText = ui->seMonthlyDay->findChild<QLineEdit*>())
        dayText->setReadOnly(true);
    // A typed number outside the range is clamped to the nearest bound rather than dropped.
    for (QSpinBox* interval : { ui->seEveryNdays, ui->seEveryNweeks })
        interval->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

void AlarmEditor::setUpNameField()
{
    // The validator refuses any text that the Name field's fits rejects; each refused key then
    // raises inputRejected.
    ui->eName->setValidator(new FittingTextValidator(&decltype(AlarmRecord::Name)::fits, ui->eName));
    // A refused key says why the name stops growing.
    connect(ui->eName, &QLineEdit::inputRejected, this, [this] {
        // The tooltip appears just below the field's left edge and names the name's capacity.
        QToolTip::showText(ui->eName->mapToGlobal(QPoint(0, ui->eName->height())),
            StoredTextLimit(QStringLiteral("An alarm's name"), decltype(AlarmRecord::Name)::kCapacity), ui->eName);
    });
}

void AlarmEditor::setUpList()
{
    QPalette listPalette = ui->lvAlarms->palette();
    listPalette.setColor(QPalette::Base, kListBackground);
    // The selection stays visible when the list has no focus.
    for (const QPalette::ColorRole role : { QPalette::Highlight, QPalette::HighlightedText })
        listPalette.setColor(QPalette::Inactive, role, listPalette.color(QPalette::Active, role));
    ui->lvAlarms->setPalette(listPalette);
    QHeaderView* header = ui->lvAlarms->header();
    // Without this the last column, the next date, would take the spare width instead of the name.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    // The next date column is never narrower than its header's size hint, so a header wider than
    // kNextDateWidth is not cut.
    for (const auto& [column, width] : { std::pair(kTypeColumn, kTypeWidth), std::pair(kTimeColumn, kTimeWidth),
             std::pair(kNextDateColumn, std::max(kNextDateWidth, header->sectionSizeHint(kNextDateColumn))) }) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, width);
    }
    // Key releases on the list reach eventFilter, which shows the alarm that arrow keys have
    // selected.
    ui->lvAlarms->installEventFilter(this);
    // A right click on a snoozed alarm's row offers to end its snooze.
    m_cancelSnooze = new QAction(QStringLiteral("Cancel snooze"), ui->lvAlarms);
    m_cancelSnooze->setObjectName(QStringLiteral("actCancelSnooze"));
    m_cancelSnooze->setVisible(false);
    ui->lvAlarms->addAction(m_cancelSnooze);
    ui->lvAlarms->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_cancelSnooze, &QAction::triggered, this, &AlarmEditor::cancelSelectedSnooze);
    connect(ui->lvAlarms, &QTreeWidget::itemSelectionChanged, this, &AlarmEditor::updateSnoozeAction);
}

// Until this is called m_schedule is null, the rows show only next dates, and the snooze action
// stays hidden.
void AlarmEditor::setSchedule(AlarmSchedule* schedule)
{
    m_schedule = schedule;
    // Each snooze change rewrites every row and checks the action's visibility again.
    connect(m_schedule, &AlarmSchedule::snoozesChanged, this, [this] {
        rewriteRows();
        updateSnoozeAction();
    });
    rewriteRows();
}

void AlarmEditor::cancelSelectedSnooze()
{
    // Does nothing while no schedule is set.
    if (m_schedule)
        m_schedule->CancelSnoozes(selectedAlarm());
}

void AlarmEditor::updateSnoozeAction()
{
    // The optional snooze time counts as true only when the schedule holds one for the selected
    // alarm.
    m_cancelSnooze->setVisible(m_schedule && m_schedule->SnoozedUntil(selectedAlarm()));
}

AlarmEditor::~AlarmEditor() = default;

void AlarmEditor::connectControls()
{
    connect(ui->tbNewAlarm, &QToolButton::clicked, this, &AlarmEditor::createAlarm);
    connect(ui->tbDeleteAlarm, &QToolButton::clicked, this, &AlarmEditor::deleteSelectedAlarm);
    connect(ui->tbEditSelected, &QToolButton::clicked, this, &AlarmEditor::toggleEditing);
    // Both radio buttons are wired through clicked, so showValues checking them in code writes
    // nothing to the store; only a user's click does.
    connect(ui->rbAudioPic, &QRadioButton::clicked, this, &AlarmEditor::onShowKindChosen);
    connect(ui->rbDoc, &QRadioButton::clicked, this, &AlarmEditor::onShowKindChosen);
    // Wired through toggled, so the sound controls' enabled state follows any change of the box.
    connect(ui->chkSound, &QCheckBox::toggled, this, &AlarmEditor::onSoundToggled);
    connect(ui->rbMonthlyDay, &QRadioButton::toggled, this, &AlarmEditor::onMonthlyRuleChosen);
    connect(ui->bbVisualFile, &QPushButton::clicked, this, &AlarmEditor::choosePicture);
    connect(ui->bbSoundFile, &QPushButton::clicked, this, &AlarmEditor::chooseSound);
    connect(ui->bbDocFile, &QPushButton::clicked, this, &AlarmEditor::chooseDocument);
    connect(ui->btnAlarmTest, &QPushButton::clicked, this, &AlarmEditor::testAlarm);
    // Mouse selection shows the alarm here; keyboard selection is handled in eventFilter.
    connect(ui->lvAlarms, &QTreeWidget::clicked, this, &AlarmEditor::showSelectedAlarm);
    // itemChanged also fires for text and check states set in code; onRowChanged ignores those
    // while m_writingRows is set.
    connect(ui->lvAlarms, &QTreeWidget::itemChanged, this, &AlarmEditor::onRowChanged);
}

void AlarmEditor::followStore()
{
    // A list change rebuilds every row; the three per-alarm signals update single rows.
    connect(&m_store, &AlarmStore::listChanged, this, &AlarmEditor::rebuildList);
    connect(&m_store, &AlarmStore::alarmAdded, this, &AlarmEditor::onAlarmAdded);
    connect(&m_store, &AlarmStore::alarmChanged, this, &AlarmEditor::onAlarmChanged);
    connect(&m_store, &AlarmStore::alarmRemoved, this, &AlarmEditor::onAlarmRemoved);
}

// toggleEditing picks from this array by pcAlarmMode's current page index, so the order follows
// the pages.
std::array<QTimeEdit*, 4> AlarmEditor::timePickers() const
{
    return { ui->TimePickerOnce, ui->TimePickerDaily, ui->TimePickerWeekly, ui->TimePickerMonthly };
}

// The once page's Today and Tomorrow labels always get the current dates; the pickers change only
// outside an edit.
void AlarmEditor::resetPickers()
{
    const QDateTime now = CurrentLocalDateTime();
    const QDate today = now.date();
    const QLocale locale;
    ui->rbOnceToday->setText(QStringLiteral("Today ") + locale.toString(today, QLocale::ShortFormat));
    ui->rbOnceTomorrow->setText(QStringLiteral("Tomorrow ") + locale.toString(today.addDays(1), QLocale::ShortFormat));
    // The window activates again after each chooser, box or presentation an
    // edit opens: the edit keeps what the user has set.
    if (isEditing())
        return;
    // Outside an edit no alarm is being edited.
    m_editedId = kNoAlarm;
    // The panel goes on showing the selected alarm's own values.
    if (const AlarmId selected = selectedAlarm(); selected != kNoAlarm) {
        showAlarm(selected);
        return;
    }
    // With no selection every time picker shows the current minute and every date picker shows
    // today.
    for (QTimeEdit* picker : timePickers())
        picker->setTime(ToTheMinute(now.time()));
    for (QDateEdit* picker : { ui->DatePickerOnce, ui->DatePickerDaily, ui->DatePickerWeekly })
        picker->setDate(today);
}

// Selects and shows the first row, but only when rows exist, no edit is running and nothing is
// selected.
void AlarmEditor::selectFirstIfNone()
{
    // While editing, the selection is the edited alarm's row.
    if (isEditing() || ui->lvAlarms->topLevelItemCount() == 0 || selectedAlarm() != kNoAlarm)
        return;
    const AlarmId first = idOf(*ui->lvAlarms->topLevelItem(0));
    selectRow(first);
    showAlarm(first);
}

// The flag is stored before rewriteRows so the rows are written in the new format.
void AlarmEditor::setTimeFormat(bool twelveHour)
{
    for (QTimeEdit* picker : timePickers())
        picker->setDisplayFormat(twelveHour ? kTwelveHourPicker : kTwentyFourHourPicker);
    m_twelveHour = twelveHour;
    rewriteRows();
}

void AlarmEditor::rewriteRows()
{
    // One instant for every row, so all next dates are reckoned from the same now.
    const TDateTime now = DateTimeFromLocal(CurrentLocalDateTime());
    for (int i = 0; i < ui->lvAlarms->topLevelItemCount(); ++i)
        writeRow(*ui->lvAlarms->topLevelItem(i), now);
}

// setChecked raises toggled, not clicked, so toggleEditing is called directly and then stores the
// edit as a click would.
void AlarmEditor::endEditing()
{
    if (!isEditing())
        return;
    ui->tbEditSelected->setChecked(false);
    toggleEditing();
}

bool AlarmEditor::isEditing() const
{
    // The button's checked state is the single source of whether an edit is running.
    return ui->tbEditSelected->isChecked();
}

void AlarmEditor::addRow(AlarmId id, Row kind)
{
    // The rollback holds m_writingRows true until the method returns, so the check state set below
    // does not reach the store.
    const QScopedValueRollback writing(m_writingRows, true);
    auto* row = new QTreeWidgetItem(ui->lvAlarms);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // The id is stored as qulonglong under kAlarmIdRole; idOf reads it back.
    row->setData(kNameColumn, kAlarmIdRole, QVariant::fromValue<qulonglong>(id));
    row->setCheckState(kNameColumn, Qt::Unchecked);
    // A Blank row keeps empty cells until a later writeRow fills it.
    if (kind == Row::Written)
        writeRow(*row, DateTimeFromLocal(CurrentLocalDateTime()));
}

void AlarmEditor::writeRow(AlarmId id)
{
    // Does nothing for an id that has no row.
    if (QTreeWidgetItem* row = rowOf(id))
        writeRow(*row, DateTimeFromLocal(CurrentLocalDateTime()));
}

void AlarmEditor::writeRow(QTreeWidgetItem& row, TDateTime now)
{
    const AlarmId id = idOf(row);
    const AlarmRecord* alarm = m_store.find(id);
    // A row whose alarm is no longer in the store is left as it is.
    if (!alarm)
        return;
    const QScopedValueRollback writing(m_writingRows, true);
    const AlarmListRow cells = AlarmListRowOf(*alarm, now, m_twelveHour);
    row.setText(kNameColumn, cells.name);
    // The check box shows the store's shownEnabled state for the id, not a field of the record.
    row.setCheckState(kNameColumn, m_store.shownEnabled(id) ? Qt::Checked : Qt::Unchecked);
    row.setText(kTypeColumn, cells.type);
    row.setText(kTimeColumn, cells.time);
    // With a snooze, the next date cell shows the snooze time instead.
    const std::optional<TDateTime> snoozed = m_schedule ? m_schedule->SnoozedUntil(id) : std::nullopt;
    row.setText(kNextDateColumn, snoozed ? SnoozedUntilText(*snoozed, m_twelveHour) : cells.nextDate);
    // The next date stays at hand while a snooze shows in its place.
    row.setToolTip(kNextDateColumn, snoozed ? cells.nextDate : QString());
}

// Starts from the controls' current values, so any field LoadAlarmIntoEditor leaves unset keeps
// what the controls show; an id missing from the store changes nothing.
void AlarmEditor::showAlarm(AlarmId id)
{
    const AlarmRecord* alarm = m_store.find(id);
    if (!alarm)
        return;
    AlarmEditorValues values = controlValues();
    LoadAlarmIntoEditor(*alarm, CurrentLocalDateTime().date(), values);
    showValues(values);
}

// Works on a copy of the stored record, so fields the editor has no control for keep their stored
// values.
void AlarmEditor::storeEdit(AlarmId id)
{
    const AlarmRecord* stored = m_store.find(id);
    if (!stored)
        return;
    AlarmRecord alarm = *stored;
    StoreEditorIntoAlarm(controlValues(), CurrentLocalDateTime().date(), alarm);
    // The store's alarmChanged for this update is ignored in onAlarmChanged; toggleEditing writes
    // the row itself afterwards.
    const QScopedValueRollback changing(m_changingStore, true);
    m_store.update(id, alarm);
}

void AlarmEditor::bindFields()
{
    // Each field's control is looked up once, and its pointer is kept in m_fields for
    // controlValues and showValues.
    for (const AlarmEditorField& field : AlarmEditorFields())
        m_fields.push_back({ field, &RequiredChild<QWidget>(*this, field.control) });
}

AlarmEditorValues AlarmEditor::controlValues() const
{
    AlarmEditorValues values;
    for (const BoundField& bound : m_fields) {
        QWidget* const control = bound.control;
        std::visit(
            [&](auto field) {
                using Field = decltype(field);
                // The branch is chosen at compile time by the field's alternative type; the last
                // branch covers fields bound to one of several buttons, each with its own value.
                if constexpr (std::is_same_v<Field, EditorField<QTime>>)
                    field(values) = static_cast<const QTimeEdit*>(control)->time();
                else if constexpr (std::is_same_v<Field, EditorField<QDate>>)
                    field(values) = static_cast<const QDateEdit*>(control)->date();
                else if constexpr (std::is_same_v<Field, EditorField<bool>>)
                    field(values) = static_cast<const QAbstractButton*>(control)->isChecked();
                else if constexpr (std::is_same_v<Field, EditorField<int>>)
                    field(values) = IndexOrValue(*control);
                else if constexpr (std::is_same_v<Field, EditorField<QString>>)
                    field(values) = TextOf(*control);
                else if (static_cast<const QAbstractButton*>(control)->isChecked())
                    field.set(values, field.value);
            },
            bound.field.field);
    }
    return values;
}

void AlarmEditor::showValues(const AlarmEditorValues& shown)
{
    AlarmEditorValues values = shown;
    for (const BoundField& bound : m_fields) {
        QWidget* const control = bound.control;
        std::visit(
            [&](auto field) {
                using Field = decltype(field);
                if constexpr (std::is_same_v<Field, EditorField<QTime>>)
                    static_cast<QTimeEdit*>(control)->setTime(field(values));
                else if constexpr (std::is_same_v<Field, EditorField<QDate>>)
                    static_cast<QDateEdit*>(control)->setDate(field(values));
                else if constexpr (std::is_same_v<Field, EditorField<bool>>)
                    static_cast<QAbstractButton*>(control)->setChecked(field(values));
                else if constexpr (std::is_same_v<Field, EditorField<int>>)
                    SetIndexOrValue(*control, field(values));
                else if constexpr (std::is_same_v<Field, EditorField<QString>>)
                    SetText(*control, field(values));
                else
                    static_cast<QAbstractButton*>(control)->setChecked(field.get(values) == field.value);
            },
            bound.field.field);
    }
    // Checking buttons in code raises no clicked signal, so the controls that depend on them are
    // updated here.
    onMonthlyRuleChosen();
    showShowKindControls();
    onSoundToggled();
}

void AlarmEditor::toggleEditing()
{
    // Reads the button's state after the click has changed it.
    const bool down = ui->tbEditSelected->isChecked();
    // An edit needs an alarm: without a selected row the button springs
    // back.
    if (down && selectedAlarm() == kNoAlarm) {
        ui->tbEditSelected->setChecked(false);
        // With an empty list the button springs back without a message.
        if (ui->lvAlarms->topLevelItemCount() > 0)
            ShowMessage(QStringLiteral("No alarm selected"));
        return;
    }
    setEditingState(down);
    if (down) {
        m_editedId = selectedAlarm();
        showAlarm(m_editedId);
        // Focus goes to the time picker of the page that is showing.
        timePickers()[std::size_t(ui->pcAlarmMode->currentIndex())]->setFocus();
    } else if (m_store.find(m_editedId)) {
        selectRow(m_editedId);
        // Must run before storeEdit: a number still being typed in a spin box is not yet its
        // value.
        commitTypedValues();
        storeEdit(m_editedId);
        // The row is written here because onAlarmChanged ignored the store's signal.
        writeRow(m_editedId);
    }
}

// During an edit the list and the New and Delete buttons are disabled, so the selection cannot
// leave the edited row.
void AlarmEditor::setEditingState(bool editing)
{
    ui->pcAlarmMode->setEnabled(editing);
    ui->gbAlarmFiles->setEnabled(editing);
    ui->lvAlarms->setEnabled(!editing);
    ui->tbNewAlarm->setEnabled(!editing);
    ui->tbDeleteAlarm->setEnabled(!editing);
    ui->tbEditSelected->setText(editing ? QStringLiteral(" End Editing") : QStringLiteral(" Edit Selected"));
}

void AlarmEditor::commitTypedValues()
{
    for (QSpinBox* interval : { ui->seEveryNdays, ui->seEveryNweeks })
        interval->interpretText();
}

void AlarmEditor::createAlarm()
{
    // NewAlarmRecord gets the selected alarm, or null when none is selected, and the current sound
    // and show kind choices.
    const AlarmRecord alarm = NewAlarmRecord(m_store.find(selectedAlarm()), CurrentLocalDateTime(),
        ui->chkSound->isChecked(), ui->rbAudioPic->isChecked());
    ui->eName->setText(alarm.Name.text());
    AlarmId id = kNoAlarm;
    {
        // The new row stays blank until the edit ends.
        const QScopedValueRollback changing(m_changingStore, true);
        // While m_changingStore is set, onAlarmAdded adds no second row; the row is added here,
        // blank.
        id = m_store.add(alarm);
        addRow(id, Row::Blank);
    }
    // The new row is selected before the edit starts, so toggleEditing takes the new id as
    // m_editedId.
    selectRow(id);
    ui->tbEditSelected->setChecked(true);
    toggleEditing();
}

void AlarmEditor::deleteSelectedAlarm()
{
    const AlarmId selected = selectedAlarm();
    if (selected == kNoAlarm) {
        ShowMessage(QStringLiteral("No alarm selected"));
        return;
    }
    const QString name = m_store.find(selected)->Name.text();
    if (!Confirm(QStringLiteral("Delete \"%1\" alarm ?").arg(name)))
        return;
    // The question waits in an event loop in which the alarm may ring and
    // delete itself: then there is nothing left to delete.
    m_store.remove(selected);
}

void AlarmEditor::onShowKindChosen()
{
    showShowKindControls();
    const bool audioPic = ui->rbAudioPic->isChecked();
    // Goes straight to the store; outside an edit changeEditedAlarm does nothing.
    changeEditedAlarm([audioPic](AlarmRecord& alarm) { alarm.AudioPic = audioPic; });
}

// The document kind shows only the document button; the picture kind shows the picture, sound and
// stays-on controls.
void AlarmEditor::showShowKindControls()
{
    const bool audioPic = ui->rbAudioPic->isChecked();
    ui->bbDocFile->setVisible(!audioPic);
    for (QWidget* control : std::initializer_list<QWidget*> { ui->bbVisualFile, ui->chkSound, ui->bbSoundFile,
             ui->lbStaysOn, ui->cbStaysOn })
        control->setVisible(audioPic);
}

// Changes only the enabled state; visibility follows the show kind.
void AlarmEditor::onSoundToggled()
{
    const bool sound = ui->chkSound->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*> { ui->bbSoundFile, ui->lbStaysOn, ui->cbStaysOn })
        control->setEnabled(sound);
}

void AlarmEditor::onMonthlyRuleChosen()
{
    const bool dayNumber = ui->rbMonthlyDay->isChecked();
    ui->seMonthlyDay->setEnabled(dayNumber);
    ui->cbMonthlyTheN->setEnabled(!dayNumber);
    ui->cbMonthlyTheDay->setEnabled(!dayNumber);
}

void AlarmEditor::choosePicture()
{
    // acceptMissingFile lets the chooser return a name that is not an existing file, which the
    // title offers as a message.
    chooseAlarmFile({ .title = QStringLiteral("Wake-up picture, or type a message"),
                        .folder = AlarmFolder(),
                        .filter = PictureFilter(),
                        .acceptMissingFile = true,
                        .picturePreview = true },
        &AlarmRecord::VisualFile, *ui->bbVisualFile, Caption::FileName);
}

void AlarmEditor::chooseSound()
{
    chooseAlarmFile({ .title = QStringLiteral("Wake-up sound"),
                        .folder = AlarmFolder(),
                        .filter = QStringLiteral("WAV or MP3 file (*.wav *.mp3)") },
        &AlarmRecord::SoundFile, *ui->bbSoundFile, Caption::FileName);
}

void AlarmEditor::chooseDocument()
{
    const AlarmRecord* alarm = editedAlarm();
    if (!alarm)
        return;
    const QFileInfo current(alarm->DocFile.text());
    // The chooser opens in the current document's folder when that document is a file.
    const QString folder = current.isFile() ? current.absolutePath() : AlarmFolder();
    chooseAlarmFile({ .title = QStringLiteral("Document to open"), .folder = folder, .filter = QStringLiteral("All files (*)") },
        &AlarmRecord::DocFile, *ui->bbDocFile, Caption::WholePath);
}

void AlarmEditor::chooseAlarmFile(const OpenFileRequest& request, ShortString<180> AlarmRecord::*file, ElidedButton& button,
    Caption caption)
{
    if (!editedAlarm())
        return;
    const std::optional<QString> chosen = ChooseFileToOpen(request);
    // A path too long for the field is refused with a message, and the alarm and the button keep
    // what they had.
    if (chosen && !ShortString<180>::fits(*chosen)) {
        ShowMessage(QStringLiteral("This path is too long for an alarm to keep:\n%1\n\n%2\nThe alarm keeps the file it had.")
                        .arg(*chosen, StoredTextLimit(AlarmFileField(file), ShortString<180>::kCapacity)));
        return;
    }
    // The chooser waits in an event loop in which the alarm may go.
    changeEditedAlarm([&](AlarmRecord& alarm) {
        (alarm.*file).setText(chosen.value_or(QString()));
        const QString stored = (alarm.*file).text();
        // The caption comes from the text read back from the field, shown as a file name or as a
        // whole path.
        button.setCaption(caption == Caption::WholePath ? stored : ExtractFileName(stored));
    });
}

void AlarmEditor::testAlarm()
{
    const AlarmRecord* stored = editedAlarm();
    // A test needs an edit in progress and a presenter.
    if (!stored || !m_presenter)
        return;
    // The alarm as the editor shows it, its unsaved fields included; the
    // stored alarm stays as it is until the edit ends.
    commitTypedValues();
    AlarmRecord shown = *stored;
    StoreEditorIntoAlarm(controlValues(), CurrentLocalDateTime().date(), shown);
    // The test offers no snooze.
    m_presenter->present(shown, AlarmPresenter::Snoozing::NotOffered, {});
}

void AlarmEditor::showSelectedAlarm()
{
    showAlarm(selectedAlarm());
}

// Key releases are not consumed; the list still gets them.
bool AlarmEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->lvAlarms && event->type() == QEvent::KeyRelease)
        showSelectedAlarm();
    return QWidget::eventFilter(watched, event);
}

void AlarmEditor::rebuildList()
{
    // clear deletes every row; the rows are then written again from the store in its order.
    ui->lvAlarms->clear();
    for (std::size_t i = 0; i < m_store.size(); ++i)
        addRow(m_store.idAt(i), Row::Written);
    // The edited alarm's row stays marked while its edit goes on.
    if (isEditing())
        selectRow(m_editedId);
}

void AlarmEditor::onAlarmAdded(AlarmId id)
{
    // Adds nothing for an alarm that createAlarm is adding itself.
    if (!m_changingStore)
        addRow(id, Row::Written);
}

void AlarmEditor::onAlarmChanged(AlarmId id)
{
    if (m_changingStore)
        return;
    writeRow(id);
    // Outside an edit the panel shows the selected alarm as it now is.
    if (!isEditing() && id == selectedAlarm())
        showAlarm(id);
}

// Removal is handled whether or not m_changingStore is set.
void AlarmEditor::onAlarmRemoved(AlarmId id)
{
    // The selection does not pass on to another alarm.
    QTreeWidgetItem* const row = rowOf(id);
    const bool selected = row && row->isSelected();
    delete row;
    if (selected)
        ui->lvAlarms->setCurrentItem(nullptr);
    if (id != m_editedId)
        return;
    // The edited alarm went: the edit ends without storing.
    m_editedId = kNoAlarm;
    if (isEditing()) {
        // The button is reset without toggleEditing, which would try to store an edit whose alarm
        // is gone.
        ui->tbEditSelected->setChecked(false);
        setEditingState(false);
    }
}

void AlarmEditor::onRowChanged(QTreeWidgetItem* row, int column)
{
    // Only the user's check box clicks reach the store.
    if (m_writingRows || column != kNameColumn)
        return;
    m_store.setEnabledChoice(idOf(*row), row->checkState(kNameColumn) == Qt::Checked);
}

// A linear scan over the top-level rows; returns null when no row has the id.
QTreeWidgetItem* AlarmEditor::rowOf(AlarmId id) const
{
    for (int i = 0; i < ui->lvAlarms->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* row = ui->lvAlarms->topLevelItem(i); idOf(*row) == id)
            return row;
    return nullptr;
}

AlarmId AlarmEditor::idOf(const QTreeWidgetItem& row)
{
    // A row without the role gives a default-constructed qulonglong, that is 0.
    return row.data(kNameColumn, kAlarmIdRole).value<qulonglong>();
}

AlarmId AlarmEditor::selectedAlarm() const
{
    const QList<QTreeWidgetItem*> selected = ui->lvAlarms->selectedItems();
    // With several rows selected, the first one counts.
    return selected.isEmpty() ? kNoAlarm : idOf(*selected.constFirst());
}

void AlarmEditor::selectRow(AlarmId id)
{
    if (QTreeWidgetItem* row = rowOf(id))
        ui->lvAlarms->setCurrentItem(row);
}

const AlarmRecord* AlarmEditor::editedAlarm() const
{
    // Null outside an edit or once the edited alarm has left the store.
    return isEditing() ? m_store.find(m_editedId) : nullptr;
}

void AlarmEditor::changeEditedAlarm(const std::function<void(AlarmRecord&)>& change)
{
    const AlarmRecord* stored = editedAlarm();
    if (!stored)
        return;
    // The change is applied to a copy, and the store gets the whole record in one update.
    AlarmRecord alarm = *stored;
    change(alarm);
    // The flag drops back when the method returns, so onAlarmChanged ignores only this update's
    // signal.
    const QScopedValueRollback changing(m_changingStore, true);
    m_store.update(m_editedId, alarm);
}
