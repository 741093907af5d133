#pragma once

#include "platform/sound/SoundDevice.h"
#include "platform/sound/WaveFile.h"

#include <QAudioDevice>
#include <QObject>
#include <QString>
#include <QTimer>

class QAudioSink;
class QIODevice;

// Plays a wave file of plain samples straight to the default audio output,
// which starts a sound within a few tens of milliseconds; a media pipeline
// takes several times as long. Takes only what the output can play as it
// is (see WaveFile) and only where there is an output.
class WaveSoundDevice final : public QObject {
public:
    explicit WaveSoundDevice(SoundDevice::EndHandler ended);
    ~WaveSoundDevice() override;

    // Opens the file when it is a wave file this device plays; false leaves
    // it to another player.
    bool Open(const QString& absolutePath);
    void Play();
    void Stop();
    bool IsPlaying() const { return m_sink != nullptr; }
    // The output has taken the first samples.
    bool HasBegun() const;

private:
    void OnStateChanged();
    // The output has taken the last sample; the play ends once it has
    // played what it holds.
    void EndWhenDrained();
    void End(const QString& error);

    const SoundDevice::EndHandler m_ended;
    QString m_path;
    WaveFile m_wave;
    QAudioDevice m_output;
    // The output of the running play, and the samples it reads (a child of
    // it); a stopped one goes once the signal it may be sending has
    // returned.
    QAudioSink* m_sink = nullptr;
    QIODevice* m_samples = nullptr;
    QTimer m_drain;
};
