#pragma once

#include "platform/sound/SoundDevice.h"

#include <QObject>
#include <QUrl>

#include <memory>

class QAudioOutput;
class QMediaPlayer;

// Plays any sound file Qt Multimedia's media pipeline decodes (MP3, Ogg,
// FLAC, compressed or unusual wave files), with or without an audio device.
class MultimediaSoundDevice final : public QObject, public SoundDevice {
public:
    explicit MultimediaSoundDevice(EndHandler ended);
    ~MultimediaSoundDevice() override;

    QString Open(const QString& absolutePath) override;
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;
    bool HasBegun() const override;

private:
    // A player that has played is not played again: Qt's GStreamer
    // pipeline, rewound at the end of its sound, loses the audio sink's clock
    // after a few plays and stays silent from then on. Every play but the
    // first after Open gets a player of its own.
    void NewPlayer();
    void PlayOnNewPlayer();
    // A new player now and then reports the end of a sound at once, without
    // having played any of it; the play is then tried on another player.
    bool EndedUnplayed() const;

    const EndHandler m_ended;
    QAudioOutput* const m_audioOutput;
    std::unique_ptr<QMediaPlayer> m_player;
    QUrl m_source;
    // The player has been asked to play once.
    bool m_played = false;
    int m_restarts = 0;
};
