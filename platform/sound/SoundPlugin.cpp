// The sound plugin: plays sound files through Qt Multimedia. Built as a
// library of its own and loaded by MediaPlayer on first use.

#include "platform/sound/MultimediaSoundDevice.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/WaveSoundDevice.h"

#include <QObject>

#include <memory>

namespace {

// Each file goes to the player that starts it soonest: a wave file of plain
// samples straight to the audio output, everything else (and every file
// where there is no output) through the media pipeline.
class SoundDeviceByFile final : public SoundDevice {
public:
    explicit SoundDeviceByFile(EndHandler ended) : m_ended(std::move(ended)), m_wave(m_ended) { }

    QString Open(const QString& absolutePath) override
    {
        Stop();
        m_waveOpen = m_wave.Open(absolutePath);
        if (m_waveOpen)
            return QString();
        if (!m_pipeline)
            m_pipeline = std::make_unique<MultimediaSoundDevice>(m_ended);
        return m_pipeline->Open(absolutePath);
    }
    void Play() override
    {
        if (m_waveOpen)
            m_wave.Play();
        else if (m_pipeline)
            m_pipeline->Play();
    }
    void Stop() override
    {
        m_wave.Stop();
        if (m_pipeline)
            m_pipeline->Stop();
    }
    bool IsPlaying() const override { return m_waveOpen ? m_wave.IsPlaying() : m_pipeline && m_pipeline->IsPlaying(); }
    bool HasBegun() const override { return m_waveOpen ? m_wave.HasBegun() : m_pipeline && m_pipeline->HasBegun(); }

private:
    const EndHandler m_ended;
    WaveSoundDevice m_wave;
    std::unique_ptr<MultimediaSoundDevice> m_pipeline;
    bool m_waveOpen = false;
};

} // namespace

class SoundPlugin : public QObject, public SoundDeviceFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VELLAMOR_SOUND_DEVICE_FACTORY_IID)
    Q_INTERFACES(SoundDeviceFactory)

public:
    SoundPlugin()
    {
        // Qt Multimedia's FFmpeg backend crashes on a machine without an
        // audio device; the GStreamer backend plays, and reports the end of
        // each play, with or without one. The choice must be made before the
        // first player exists.
#ifdef Q_OS_LINUX
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
#endif
    }

    std::unique_ptr<SoundDevice> CreateSoundDevice(SoundDevice::EndHandler ended) override
    {
        return std::make_unique<SoundDeviceByFile>(std::move(ended));
    }
};

#include "SoundPlugin.moc"
