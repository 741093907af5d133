/*
 * Keeps the skin combo box in step with the skin files in the program folder and loads the chosen
 * skin into the live skin, after asking about unsaved edits. It saves the live skin, either to the
 * file the shipped-or-user rule gives or to a new name, and may then write a snapshot picture. It
 * also builds the gallery, a grid of thumbnails in the scroll box, from the written snapshots or
 * from skins drawn off screen. The combo box's items are the shared list of skin names that
 * loading, saving and the gallery all read. Code that sets the box's index itself blocks its
 * signals, so only a choice by the user starts a load.
 */
#include "options/SkinListAndGallery.h"

#include "clock/ClockSettings.h"
#include "clock/ClockSnapshot.h"
#include "options/GalleryThumbnail.h"
#include "options/UnsavedSkinQuestion.h"
#include "platform/dialogs/Application.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/FolderListing.h"
#include "platform/files/IoError.h"
#include "platform/text/LocalClock.h"
#include "platform/pictures/PictureLoader.h"
#include "platform/files/ProgramFolder.h"
#include "skins/LiveSkin.h"
#include "skins/SkinFile.h"
#include "skins/SkinList.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// A wheel notch or an arrow click scrolls a quarter of a row.
constexpr int kScrollStep = kThumbRowPitch / 4;

// Without auto-fill the palette's Window colour is not painted behind a child widget.
void SetGalleryBackground(QWidget& widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, ToQColor(kGalleryColor));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// The table is made without a parent; the scroll area takes it as its widget.
SkinListAndGallery::SkinListAndGallery(LiveSkin& liveSkin, const ClockSettingsFile& settings, const Controls& controls,
    QObject* parent)
    : QObject(parent)
    , m_liveSkin(liveSkin)
    , m_settings(settings)
    , m_cbSettings(controls.cbSettings)
    , m_sbSaveSettings(controls.sbSaveSettings)
    , m_chkSnapshot(controls.chkSnapshot)
    , m_scrollBox(controls.ScrollBox1)
    , m_table(new QWidget)
{
    m_scrollBox.setWidget(m_table);
    m_scrollBox.setCursor(Qt::PointingHandCursor);
    SetGalleryBackground(*m_scrollBox.viewport());
    SetGalleryBackground(*m_table);
    m_scrollBox.verticalScrollBar()->setSingleStep(kScrollStep);
    m_scrollBox.verticalScrollBar()->setTracking(true);
    // An empty gallery has nothing to scroll until buildGallery sizes the table.
    m_table->resize(0, 0);

    connect(&m_cbSettings, &QComboBox::currentIndexChanged, this, &SkinListAndGallery::loadListedSkin);
    connect(&m_sbSaveSettings, &QAbstractButton::clicked, this, &SkinListAndGallery::saveSkinAs);
}

SkinListAndGallery::~SkinListAndGallery() = default;

void SkinListAndGallery::refillSkinList()
{
    QStringList files;
    // A program folder that cannot be listed leaves the list empty; a
    // message here would come back at every activation of the window.
    try {
        files = ListFolder(ProgramFolder(), QLatin1String(kSkinFilePattern));
    } catch (const IoError&) {
    }
    const QStringList names = SkinNames(files);
    // Without the blocker, clearing and refilling the box would start loadListedSkin and could ask
    // about unsaved edits.
    const QSignalBlocker quiet(m_cbSettings);
    m_cbSettings.clear();
    m_cbSettings.addItems(names);
    // When the live skin's file is not among the names, the box is left with no selection.
    m_cbSettings.setCurrentIndex(SkinNameIndex(names, m_liveSkin.fileOrDefault()));
}

QStringList SkinListAndGallery::listedNames() const
{
    QStringList names;
    for (int i = 0; i < m_cbSettings.count(); ++i)
        names << m_cbSettings.itemText(i);
    return names;
}

void SkinListAndGallery::loadListedSkin()
{
    // No selection means nothing to load.
    if (m_cbSettings.currentIndex() < 0)
        return;
    // The user went back, or a save failed. The box goes back to the skin still on the clock,
    // quietly, so that this load is not started again.
    if (!settleUnsavedSkin()) {
        const QSignalBlocker quiet(m_cbSettings);
        m_cbSettings.setCurrentIndex(SkinNameIndex(listedNames(), m_liveSkin.fileOrDefault()));
        return;
    }
    try {
        // A skin shows at its own size; "Keep last clock size" keeps a size
        // the user chose, not one that came with an earlier skin.
        m_liveSkin.load(ProgramFolder() + m_cbSettings.currentText() + QStringLiteral(".clk"),
            m_liveSkin.sizeToKeep(m_settings.settings().keepSize));
    } catch (const IoError& error) {
        ShowError(error.message());
    }
}

bool SkinListAndGallery::settleUnsavedSkin()
{
    const bool clockSizeKept = m_settings.settings().keepSize;
    if (!m_liveSkin.isModified(clockSizeKept))
        return true;
    // Save and Save as return whether the file was written, so a failed or cancelled save keeps
    // the user where they were.
    switch (AskAboutUnsavedSkin({ m_liveSkin.fileOrDefault(), fileToSaveTo() })) {
    case UnsavedSkinAnswer::Save:
        return saveSkin();
    case UnsavedSkinAnswer::SaveAs:
        return saveSkinAs();
    case UnsavedSkinAnswer::Discard:
        m_liveSkin.revert(clockSizeKept);
        return true;
    case UnsavedSkinAnswer::GoBack:
        break;
    }
    // Go back leaves the skin as it is, and the caller stays.
    return false;
}

QString SkinListAndGallery::fileToSaveTo() const
{
    // A skin that came with the program is saved as the user's copy.
    return SkinFileToSaveTo(m_liveSkin.fileOrDefault(), ProgramFolder(), ShippedFolder());
}

bool SkinListAndGallery::saveSkin()
{
    return saveSkinTo(fileToSaveTo());
}

bool SkinListAndGallery::saveSkinAs()
{
    // A new name, never the open file, and a question before any file is
    // replaced.
    const std::optional<QString> name = ChooseFileToSave({ QStringLiteral("Save skin as"),
        UnusedSkinFileName(fileToSaveTo()), QStringLiteral("Clock Setting (*.clk)"), QStringLiteral("clk"), true });
    // A cancelled dialog gives no name and counts as going back.
    return name && saveSkinTo(*name);
}

bool SkinListAndGallery::saveSkinTo(const QString& name)
{
    try {
        m_liveSkin.saveAs(name);
    } catch (const IoError& error) {
        ShowError(error.message());
        return false;
    }
    // Refilling lists the new file and selects it, since the live skin now names it.
    refillSkinList();
    if (m_chkSnapshot.isChecked())
        takeSnapshot(name);
    return true;
}

void SkinListAndGallery::takeSnapshot(const QString& name)
{
    const QString folder = ScreenshotsFolder(ProgramFolder());
    try {
        // The skin is already saved here, so a snapshot that fails is reported and saveSkinTo
        // still returns true.
        if (!QDir().mkpath(folder))
            throw IoError(tr("The folder %1 cannot be made.").arg(Native(folder)));
        WriteSnapshot(SnapshotFile(name, ProgramFolder()),
            SnapshotPicture(m_liveSkin.skin(), CurrentLocalDateTime(), m_settings.settings().readoutFormat(),
                m_scrollBox.logicalDpiY())
                .Image);
    } catch (const MessageError& error) {
        ShowError(tr("The skin is saved, but its snapshot could not be written.\n\n%1").arg(error.message()));
    }
}

// The thumbnails are the table's children; the table shrinks to nothing until the next build.
void SkinListAndGallery::freeThumbs()
{
    for (GalleryThumbnail* thumb : m_thumbs)
        delete thumb;
    m_thumbs.clear();
    m_table->resize(0, 0);
}

void SkinListAndGallery::buildGallery()
{
    freeThumbs();
    const QString folder = ScreenshotsFolder(ProgramFolder());
    QStringList snapshots;
    try {
        // No folder: every skin is drawn here.
        if (QFileInfo(folder).isDir())
            snapshots = ListFolder(folder, QLatin1String(kSnapshotFilePattern));
    } catch (const IoError& error) {
        ShowError(error.message());
    }

    QStringList failures;
    const QStringList names = listedNames();
    // One flag for each listed name. It is set when a snapshot is shown for that skin; the skins
    // left unflagged are drawn below.
    std::vector<bool> shown(std::size_t(names.size()), false);
    for (const QString& file : SnapshotsWithSkin(snapshots, names)) {
        QImage snapshot;
        try {
            // A picture that cannot be loaded is only listed, and its skin stays unflagged, so it
            // is drawn in its place.
            snapshot = LoadPicture(folder + file, QSize(kThumbSide, kThumbSide));
        } catch (const MessageError& error) {
            failures << error.message();
            continue;
        }
        const int skin = SkinNameIndex(names, file);
        shown[std::size_t(skin)] = true;
        addThumb(snapshot, file, names[skin]);
    }
    // A skin without a snapshot is drawn now, off screen, as "Save skin as"
    // draws its snapshot; nothing is written.
    for (qsizetype skin = 0; skin < names.size(); ++skin)
        if (!shown[std::size_t(skin)])
            if (const QImage drawn = drawnSnapshot(names[skin]); !drawn.isNull())
                addThumb(drawn, names[skin] + QStringLiteral(".clk"), names[skin]);
    if (!m_thumbs.empty()) {
        // Rounds up: with 3 columns, 7 thumbnails take (7 + 2) / 3 = 3 rows.
        const int rows = (int(m_thumbs.size()) + kThumbColumns - 1) / kThumbColumns;
        // The last column and row need no gap after them, so one gap (pitch minus side) is taken
        // off each.
        m_table->resize(kThumbColumns * kThumbPitch - (kThumbPitch - kThumbSide), rows * kThumbRowPitch - (kThumbPitch - kThumbSide));
        // The keys start from the skin in effect.
        const auto current = std::find_if(m_thumbs.begin(), m_thumbs.end(), [](const GalleryThumbnail* t) { return t->isCurrent(); });
        // No thumbnail is current when the skin in effect is not listed; the first one then takes
        // the focus.
        focusThumb(current == m_thumbs.end() ? 0 : int(current - m_thumbs.begin()));
    }
    // All failures are reported in one message, after the gallery is built.
    if (!failures.isEmpty())
        ShowError(tr("These snapshots cannot be shown; their skins are drawn in their place:\n\n%1")
                      .arg(failures.join(QStringLiteral("\n\n"))));
}

void SkinListAndGallery::addThumb(const QImage& picture, const QString& file, const QString& skinName)
{
    auto* thumb = new GalleryThumbnail(picture, file, skinName, kThumbSide, m_table);
    // The thumbnail is marked current when the live skin's file names this skin.
    thumb->setCurrent(SkinNameIndex({ skinName }, m_liveSkin.fileOrDefault()) == 0);
    // The slot is the number of thumbnails placed before it, since it is pushed only afterwards.
    thumb->move(ThumbPosition(int(m_thumbs.size())));
    thumb->show();
    connect(thumb, &GalleryThumbnail::clicked, this, [this, thumb] { loadThumbnailsSkin(*thumb); });
    // The arrow keys step by columns and rows. A row is kThumbColumns slots, so a step off the
    // grid lands out of range and focusThumb ignores it.
    connect(thumb, &GalleryThumbnail::stepFocus, this,
        [this, slot = int(m_thumbs.size())](int columns, int rows) { focusThumb(slot + columns + rows * kThumbColumns); });
    m_thumbs.push_back(thumb);
}

QImage SkinListAndGallery::drawnSnapshot(const QString& skinName) const
{
    Skin skin;
    try {
        // The skin is read without applying a kept size. A skin that cannot be read gives a null
        // image, which buildGallery does not show.
        if (!ReadSkinFile(ProgramFolder() + skinName + QStringLiteral(".clk"), skin, { false, 0, ProgramFolder() }))
            return QImage();
    } catch (const IoError&) {
        // A skin that cannot be read has no picture; choosing it says why.
        return QImage();
    }
    return SnapshotPicture(skin, CurrentLocalDateTime(), m_settings.settings().readoutFormat(), m_scrollBox.logicalDpiY()).Image;
}

void SkinListAndGallery::focusThumb(int slot)
{
    // Steps past the first or last thumbnail leave the focus where it is.
    if (slot < 0 || slot >= int(m_thumbs.size()))
        return;
    m_thumbs[std::size_t(slot)]->setFocus();
    m_scrollBox.ensureWidgetVisible(m_thumbs[std::size_t(slot)], 0, 0);
}

void SkinListAndGallery::loadThumbnailsSkin(const GalleryThumbnail& thumb)
{
    const int index = SkinNameIndex(listedNames(), thumb.fileName());
    // The thumbnail's skin is no longer listed, as when its file was removed after the gallery was
    // built.
    if (index < 0)
        return;
    {
        // The blocker ends with this block, so loadListedSkin runs once, called directly, with its
        // question about unsaved edits.
        const QSignalBlocker quiet(m_cbSettings);
        m_cbSettings.setCurrentIndex(index);
    }
    loadListedSkin();
    // The current marks are set again from the skin that is now live, which is still the old one
    // when the user went back.
    for (GalleryThumbnail* shown : m_thumbs)
        shown->setCurrent(SkinNameIndex({ shown->skinName() }, m_liveSkin.fileOrDefault()) == 0);
}
