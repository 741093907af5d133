/*
 * Runs a private PulseAudio server whose default sink is a null sink, and records what is played
 * into it so tests can tell when sound was audible. The constructor starts the server in a
 * temporary folder, points this process at its socket through the environment and waits until
 * pactl can make the null sink the default. StartRecording runs parec on the sink's monitor,
 * ReadSamples appends its raw samples and dates their start, and the queries judge windows of that
 * recording by time. The destructor stops recording and the server and unsets PULSE_SERVER.
 */
#include "tests/support/NullSink.h"

#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kSinkName = QStringLiteral("vellamor_test_sink");
// Mono 16-bit little-endian at 8000 Hz: each millisecond is 8 samples, or 16 bytes.
constexpr int kSampleRate = 8000;
constexpr int kBytesPerSample = 2;
// The recording's own buffering; small, so that a read arrives when its
// samples were played.
constexpr int kRecordLatencyMs = 20;
// A window is heard above 1 % of full scale.
constexpr double kHeardRms = 328.0;
constexpr int kStartTimeoutMs = 10000;

bool RunPactl(const QStringList& arguments)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), arguments);
    // True only when pactl ends within the timeout with a normal exit and code 0.
    return pactl.waitForFinished(kStartTimeoutMs) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

} // namespace

NullSink::NullSink()
{
    m_clock.start();
    const QString runtime = m_folder.file(QStringLiteral("runtime"));
    const QString socket = m_folder.file(QStringLiteral("native"));
    m_folder.write(QStringLiteral("runtime/.keep"), QByteArray());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_folder.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), runtime);
    environment.insert(QStringLiteral("PULSE_COOKIE"), m_folder.file(QStringLiteral("cookie")));
    // Off every message bus: a desktop's own sound server already holds
    // the sound server's name on the session bus, and a private one that
    // finds it taken ends at once.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("DISPLAY"));
    m_server.setProcessEnvironment(environment);
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start(QStringLiteral("pulseaudio"),
        { QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
            QStringLiteral("--log-level=error"), QStringLiteral("-n"),
            QStringLiteral("-Lmodule-native-protocol-unix auth-anonymous=1 socket=%1").arg(socket),
            QStringLiteral("-Lmodule-null-sink sink_name=%1").arg(kSinkName) });
    if (!m_server.waitForStarted(kStartTimeoutMs))
        qFatal("pulseaudio did not start: %s", qPrintable(m_server.errorString()));

    // Set in this process once the server runs, so pactl, parec and the program's own sound reach
    // the private server rather than the desktop's.
    qputenv("PULSE_SERVER", QStringLiteral("unix:%1").arg(socket).toUtf8());
    qputenv("PULSE_COOKIE", environment.value(QStringLiteral("PULSE_COOKIE")).toUtf8());
    QElapsedTimer waiting;
    waiting.start();
    // The server is ready only once pactl reaches it; retried every 50 ms until it answers, the
    // timeout passes or the server has exited.
    while (!RunPactl({ QStringLiteral("set-default-sink"), kSinkName })) {
        if (waiting.hasExpired(kStartTimeoutMs) || m_server.state() != QProcess::Running)
            qFatal("the private PulseAudio server does not answer");
        QThread::msleep(50);
    }
}

NullSink::~NullSink()
{
    StopRecording();
    m_server.terminate();
    if (!m_server.waitForFinished(kStartTimeoutMs))
        m_server.kill();
    m_server.waitForFinished();
    qunsetenv("PULSE_SERVER");
}

void NullSink::StartRecording()
{
    m_samples.clear();
    m_recordingStart = std::numeric_limits<qint64>::max();
    // UniqueConnection keeps repeated StartRecording calls from connecting ReadSamples twice and
    // reading each batch twice.
    connect(&m_recorder, &QProcess::readyReadStandardOutput, this, &NullSink::ReadSamples, Qt::UniqueConnection);
    m_recorder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_recorder.start(QStringLiteral("parec"),
        { QStringLiteral("--device=%1.monitor").arg(kSinkName), QStringLiteral("--format=s16le"),
            QStringLiteral("--rate=%1").arg(kSampleRate), QStringLiteral("--channels=1"),
            QStringLiteral("--latency-msec=%1").arg(kRecordLatencyMs), QStringLiteral("--raw") });
    // After parec starts, the loop below waits for the first samples; if none arrive within the
    // timeout it ends with the recording empty and m_recordingStart still at its largest value.
    if (!m_recorder.waitForStarted(kStartTimeoutMs))
        qFatal("parec did not start: %s", qPrintable(m_recorder.errorString()));
    // Recording has begun once the first samples are in.
    while (m_samples.isEmpty() && m_recorder.waitForReadyRead(kStartTimeoutMs))
        ReadSamples();
}

void NullSink::StopRecording()
{
    if (m_recorder.state() == QProcess::NotRunning)
        return;
    ReadSamples();
    m_recorder.terminate();
    m_recorder.waitForFinished();
}

void NullSink::ReadSamples()
{
    m_samples += m_recorder.readAllStandardOutput();
    // All samples so far are dated back from now: 1600 bytes are 800 samples, or 100 ms, so the
    // recording began 100 ms ago. A read that arrives late gives a later estimate, so the minimum
    // keeps the earliest.
    const qint64 recordedMs = m_samples.size() / kBytesPerSample * 1000 / kSampleRate;
    m_recordingStart = std::min(m_recordingStart, Now() - recordedMs);
}

double NullSink::Rms(qint64 moment, int windowMs) const
{
    // A moment 250 ms after the start is sample 2000, and a 50 ms window is 400 samples.
    const qint64 first = (moment - m_recordingStart) * kSampleRate / 1000;
    const qint64 count = qint64(windowMs) * kSampleRate / 1000;
    const qint64 recorded = m_samples.size() / kBytesPerSample;
    // A window that starts before the recording or reaches past its end counts as silence.
    if (first < 0 || first + count > recorded)
        return 0;
    const auto* bytes = reinterpret_cast<const uchar*>(m_samples.constData());
    double sumOfSquares = 0;
    for (qint64 i = first; i < first + count; ++i) {
        const double sample = qFromLittleEndian<qint16>(bytes + i * kBytesPerSample);
        sumOfSquares += sample * sample;
    }
    return std::sqrt(sumOfSquares / double(count));
}

bool NullSink::HeardAt(qint64 moment, int windowMs) const
{
    return Rms(moment, windowMs) > kHeardRms;
}

qint64 NullSink::FirstSound(qint64 from, int windowMs) const
{
    const qint64 end = m_recordingStart + m_samples.size() / kBytesPerSample * 1000 / kSampleRate;
    // Steps in whole windows from the given moment and returns the start of the first one heard,
    // or -1 when none is heard before the recording ends.
    for (qint64 moment = from; moment + windowMs <= end; moment += windowMs)
        if (HeardAt(moment, windowMs))
            return moment;
    return -1;
}

qint64 NullSink::LongestSilence(qint64 from, qint64 to, int windowMs) const
{
    qint64 longest = 0;
    qint64 silence = 0;
    for (qint64 moment = from; moment + windowMs <= to; moment += windowMs) {
        // A heard window resets the run: heard, silent, silent, heard with 50 ms windows gives
        // 100.
        silence = HeardAt(moment, windowMs) ? 0 : silence + windowMs;
        longest = std::max(longest, silence);
    }
    return longest;
}
