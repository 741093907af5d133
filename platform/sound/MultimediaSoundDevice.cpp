#include "platform/sound/MultimediaSoundDevice.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QTimer>

namespace {

// Opening reads the file's header; a file that takes longer than this is
// given up as unplayable instead of holding the alarm.
constexpr int kOpenTimeoutMs = 10000;
// How often one play is tried again after ending unplayed.
constexpr int kMaxRestarts = 3;

bool HasSettled(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::InvalidMedia;
}

} // namespace

MultimediaSoundDevice::MultimediaSoundDevice(EndHandler ended)
    : m_ended(std::move(ended))
    , m_audioOutput(new QAudioOutput(this))
{
}

MultimediaSoundDevice::~MultimediaSoundDevice() = default;

void MultimediaSoundDevice::NewPlayer()
{
    // The player it replaces may be the one whose signal is being handled.
    if (m_player) {
        m_player->disconnect(this);
        m_player.release()->deleteLater();
    }
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setAudioOutput(m_audioOutput);
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status != QMediaPlayer::EndOfMedia)
            return;
        if (EndedUnplayed() && m_restarts < kMaxRestarts) {
            ++m_restarts;
            PlayOnNewPlayer();
        } else {
            m_ended(QString());
        }
    });
    // A file that breaks while playing reports an error but leaves the
    // player's state at "playing": the error ends the play.
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
        m_ended(text);
    });
}

QString MultimediaSoundDevice::Open(const QString& absolutePath)
{
    m_source = QUrl::fromLocalFile(absolutePath);
    m_played = false;
    NewPlayer();

    QString firstError;
    QEventLoop loading;
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, &loading, [&loading](QMediaPlayer::MediaStatus status) {
        if (HasSettled(status))
            loading.quit();
    });
    connect(m_player.get(), &QMediaPlayer::errorOccurred, &loading, [&](QMediaPlayer::Error, const QString& text) {
        if (firstError.isEmpty())
            firstError = text;
        loading.quit();
    });
    QTimer::singleShot(kOpenTimeoutMs, &loading, &QEventLoop::quit);

    m_player->setSource(m_source);
    if (firstError.isEmpty() && !HasSettled(m_player->mediaStatus()))
        loading.exec(QEventLoop::ExcludeUserInputEvents);

    if (m_player->mediaStatus() == QMediaPlayer::LoadedMedia && firstError.isEmpty())
        return QString();
    if (!firstError.isEmpty())
        return firstError;
    return m_player->mediaStatus() == QMediaPlayer::InvalidMedia ? tr("The file holds no sound the player can play.")
                                                                 : tr("The file did not open in time.");
}

void MultimediaSoundDevice::Play()
{
    if (!m_player)
        return;
    m_restarts = 0;
    if (!m_played) {
        m_played = true;
        m_player->play();
        return;
    }
    PlayOnNewPlayer();
}

void MultimediaSoundDevice::PlayOnNewPlayer()
{
    NewPlayer();
    m_player->setSource(m_source);
    m_player->play();
}

bool MultimediaSoundDevice::EndedUnplayed() const
{
    return m_player->position() == 0 && m_player->duration() > 0;
}

void MultimediaSoundDevice::Stop()
{
    if (m_player)
        m_player->stop();
}

bool MultimediaSoundDevice::IsPlaying() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

bool MultimediaSoundDevice::HasBegun() const
{
    return m_player && m_player->position() > 0;
}
