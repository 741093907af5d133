#include "platform/sound/WaveSoundDevice.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>

#include <algorithm>
#include <memory>

namespace {

// How often a draining output is looked at, and how much longer than the
// samples it holds last it is given.
constexpr int kDrainCheckMs = 10;
constexpr int kDrainMarginMs = 100;

QAudioFormat FormatOf(const WaveFile& wave)
{
    QAudioFormat format;
    format.setChannelCount(wave.channels);
    format.setSampleRate(wave.sampleRate);
    switch (wave.samples) {
    case WaveFile::Samples::UInt8:
        format.setSampleFormat(QAudioFormat::UInt8);
        break;
    case WaveFile::Samples::Int16:
        format.setSampleFormat(QAudioFormat::Int16);
        break;
    case WaveFile::Samples::Int32:
        format.setSampleFormat(QAudioFormat::Int32);
        break;
    case WaveFile::Samples::Float:
        format.setSampleFormat(QAudioFormat::Float);
        break;
    }
    return format;
}

// The samples of a wave file, and nothing after them (a file may end with
// chunks of names and comments, which are no sound).
class WaveSamples final : public QIODevice {
public:
    WaveSamples(const QString& path, const WaveFile& wave) : m_file(path), m_left(wave.dataSize)
    {
        if (m_file.open(QIODevice::ReadOnly) && m_file.seek(wave.dataOffset))
            open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_left <= 0 || m_file.atEnd(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 read = m_file.read(data, std::min(maxSize, m_left));
        if (read > 0)
            m_left -= read;
        return read;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile m_file;
    qint64 m_left;
};

} // namespace

WaveSoundDevice::WaveSoundDevice(SoundDevice::EndHandler ended) : m_ended(std::move(ended))
{
    m_drain.setInterval(kDrainCheckMs);
}

WaveSoundDevice::~WaveSoundDevice()
{
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
        delete m_sink;
    }
}

bool WaveSoundDevice::Open(const QString& absolutePath)
{
    Stop();
    QFile file(absolutePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::optional<WaveFile> wave = WaveFile::Read(file.read(WaveFile::kHeaderBytes), file.size());
    if (!wave)
        return false;
    // Without a sound server there is no output; the media player then
    // still plays the sound for as long as it lasts.
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull() || !output.isFormatSupported(FormatOf(*wave)))
        return false;
    m_path = absolutePath;
    m_wave = *wave;
    m_output = output;
    return true;
}

void WaveSoundDevice::Play()
{
    Stop();
    auto samples = std::make_unique<WaveSamples>(m_path, m_wave);
    if (!samples->isOpen()) {
        m_ended(tr("The file can no longer be read."));
        return;
    }
    // Without a parent: Qt's output hands its parent on to the platform's
    // object it owns, which a parent would then delete a second time.
    m_sink = new QAudioSink(m_output, FormatOf(m_wave));
    m_samples = samples.release();
    m_samples->setParent(m_sink);
    connect(m_sink, &QAudioSink::stateChanged, this, &WaveSoundDevice::OnStateChanged);
    m_sink->start(m_samples);
}

void WaveSoundDevice::Stop()
{
    m_drain.stop();
    m_drain.disconnect();
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
        m_sink->deleteLater();
    }
    m_sink = nullptr;
    m_samples = nullptr;
}

bool WaveSoundDevice::HasBegun() const
{
    return m_sink && m_sink->processedUSecs() > 0;
}

void WaveSoundDevice::OnStateChanged()
{
    switch (m_sink->state()) {
    case QAudio::IdleState:
        // Idle is also an output that waits for a slow disk.
        if (m_samples->atEnd())
            EndWhenDrained();
        break;
    case QAudio::StoppedState:
        if (m_sink->error() != QAudio::NoError)
            End(tr("The sound output failed."));
        break;
    default:
        break;
    }
}

void WaveSoundDevice::EndWhenDrained()
{
    if (m_drain.isActive())
        return;
    const qint64 heldMs = m_sink->format().durationForBytes(m_sink->bufferSize() - m_sink->bytesFree()) / 1000;
    QElapsedTimer waited;
    waited.start();
    connect(&m_drain, &QTimer::timeout, this, [this, heldMs, waited] {
        if (m_sink->bytesFree() >= m_sink->bufferSize() || waited.hasExpired(heldMs + kDrainMarginMs))
            End(QString());
    });
    m_drain.start();
}

void WaveSoundDevice::End(const QString& error)
{
    Stop();
    m_ended(error);
}
