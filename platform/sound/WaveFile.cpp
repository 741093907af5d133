/*
 * Parses a RIFF/WAVE header buffer to find the sample format and where the sample data lies,
 * accepting only 8-, 16- and 32-bit integer PCM and 32-bit float with one to eight channels.
 * Chunks are walked in order until the data chunk; a header that is unreadable or unsupported
 * gives no result.
 */
#include "platform/sound/WaveFile.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <climits>

namespace {

constexpr quint16 kPcm = 1;
constexpr quint16 kIeeeFloat = 3;
constexpr quint16 kExtensible = 0xFFFE;
constexpr qint64 kChunkHeaderBytes = 8;
constexpr qint64 kPlainFormatBytes = 16;
// The extensible format's sub-format GUID starts with the plain format tag.
constexpr qint64 kSubFormatOffset = 24;
constexpr int kMostChannels = 8;

// Reads little-endian values; callers must make sure the two or four bytes from at lie inside
// bytes.
quint16 U16(const QByteArray& bytes, qint64 at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 U32(const QByteArray& bytes, qint64 at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

std::optional<WaveFile::Samples> SamplesOf(quint16 tag, int bits)
{
    if (tag == kPcm && bits == 8)
        return WaveFile::Samples::UInt8;
    if (tag == kPcm && bits == 16)
        return WaveFile::Samples::Int16;
    if (tag == kPcm && bits == 32)
        return WaveFile::Samples::Int32;
    if (tag == kIeeeFloat && bits == 32)
        return WaveFile::Samples::Float;
    return std::nullopt;
}

} // namespace

std::optional<WaveFile> WaveFile::Read(const QByteArray& header, qint64 fileSize)
{
    // The first 12 bytes are the RIFF tag, the total size (not used here) and the WAVE form type.
    if (header.size() < 12 || !header.startsWith("RIFF") || header.mid(8, 4) != "WAVE")
        return std::nullopt;
    WaveFile wave;
    bool formatRead = false;
    // Chunks follow one another, each padded to an even length; the samples
    // are in the "data" chunk, after the "fmt " chunk that describes them.
    for (qint64 at = 12; at + kChunkHeaderBytes <= header.size();) {
        const QByteArray id = header.mid(at, 4);
        const qint64 size = U32(header, at + 4);
        const qint64 body = at + kChunkHeaderBytes;
        if (id == "fmt ") {
            // The 16 bytes read below must lie inside both the chunk and the buffer.
            if (size < kPlainFormatBytes || body + size > header.size())
                return std::nullopt;
            quint16 tag = U16(header, body);
            // For the extensible format the tag that counts is taken from the start of the
            // sub-format GUID, which needs at least 26 bytes in the chunk.
            if (tag == kExtensible) {
                if (size < kSubFormatOffset + 2)
                    return std::nullopt;
                tag = U16(header, body + kSubFormatOffset);
            }
            wave.channels = U16(header, body + 2);
            // A rate above INT_MAX is capped rather than wrapping into a negative int.
            wave.sampleRate = int(std::min<quint32>(U32(header, body + 4), quint32(INT_MAX)));
            const int blockAlign = U16(header, body + 12);
            const int bits = U16(header, body + 14);
            const std::optional<Samples> samples = SamplesOf(tag, bits);
            // The block size must equal channels times bytes per sample: 16-bit stereo gives 2 *
            // 16 / 8 = 4.
            if (!samples || wave.channels < 1 || wave.channels > kMostChannels || wave.sampleRate <= 0
                || blockAlign != wave.channels * bits / 8)
                return std::nullopt;
            wave.samples = *samples;
            formatRead = true;
        } else if (id == "data") {
            if (!formatRead)
                return std::nullopt;
            wave.dataOffset = body;
            // The data size is capped by what the file holds after the chunk header: a 1000-byte
            // file with data at 44 and a declared size of 4000 gives 956.
            wave.dataSize = std::clamp<qint64>(fileSize - body, 0, size);
            return wave;
        }
        // An odd size skips one pad byte: a 7-byte chunk at 12 moves on to 12 + 8 + 7 + 1 = 28.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}
