/*
 * Checks that WaveFile::Read accepts plain integer and float WAVE headers and refuses everything
 * else. The helpers assemble little-endian RIFF files from chunks. Each case is cut to
 * WaveFile::kHeaderBytes and passed to Read with the file's full length. A case whose expected
 * samples are empty must be refused; every other case must report its sample type, channels, rate,
 * data offset and data size.
 */
#include "platform/sound/WaveFile.h"

#include <QByteArray>
#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>

namespace {

QByteArray U16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray U32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Chunk(const char* id, const QByteArray& body, quint32 declaredSize = 0)
{
    // A declared size of 0 means the body's real length, so a nonzero body cannot claim zero. An
    // odd body gets one pad byte that its size field leaves out: "INFOabc" makes 8 + 7 + 1 = 16
    // bytes.
    QByteArray chunk = QByteArray(id, 4) + U32(declaredSize ? declaredSize : quint32(body.size())) + body;
    if (body.size() % 2)
        chunk += '\0';
    return chunk;
}

QByteArray Format(quint16 tag, int channels, int rate, int bits, int blockAlign = -1)
{
    // The default block is one frame, for example 2 channels of 16 bits gives 4. The byte rate
    // written is rate times this block.
    if (blockAlign < 0)
        blockAlign = channels * bits / 8;
    return U16(tag) + U16(quint16(channels)) + U32(quint32(rate)) + U32(quint32(rate * blockAlign)) + U16(quint16(blockAlign))
        + U16(quint16(bits));
}

QByteArray Extensible(quint16 subFormat, int channels, int rate, int bits)
{
    // The plain fields, 22 bytes of extension: valid bits, channel mask and
    // the sub-format GUID, whose first two bytes are the plain tag.
    return Format(0xFFFE, channels, rate, bits) + U16(22) + U16(quint16(bits)) + U32(0) + U16(subFormat)
        + QByteArray::fromHex("000000001000800000aa00389b71");
}

QByteArray Riff(const QByteArray& chunks)
{
    // The RIFF size counts "WAVE" and everything after it, not the 8 bytes of "RIFF" and the size
    // itself.
    return "RIFF" + U32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

struct WaveCase {
    const char* what;
    QByteArray file;
    // The remaining fields are compared only when a format is expected.
    std::optional<WaveFile::Samples> samples; // none: not for the output
    int channels = 0;
    int rate = 0;
    // Offsets follow from the layout: 12 for RIFF, 24 for a plain fmt chunk and 8 for the data
    // header give 44. An extensible fmt body of 40 bytes gives 68, and a 16-byte LIST ahead of the
    // data gives 60.
    qint64 dataOffset = 0;
    qint64 dataSize = 0;
};

} // namespace

TEST(WaveFile, TakesPlainSamplesAndLeavesTheRestToADecoder)
{
    const QByteArray samples(400, '\x11');
    const QByteArray pcm16 = Chunk("fmt ", Format(1, 1, 44100, 16));
    const WaveCase cases[] = {
        { "16-bit mono", Riff(pcm16 + Chunk("data", samples)), WaveFile::Samples::Int16, 1, 44100, 44, 400 },
        { "8-bit stereo", Riff(Chunk("fmt ", Format(1, 2, 8000, 8)) + Chunk("data", samples)), WaveFile::Samples::UInt8, 2,
            8000, 44, 400 },
        { "32-bit float", Riff(Chunk("fmt ", Format(3, 2, 48000, 32)) + Chunk("data", samples)), WaveFile::Samples::Float, 2,
            48000, 44, 400 },
        { "extensible 32-bit integer", Riff(Chunk("fmt ", Extensible(1, 2, 48000, 32)) + Chunk("data", samples)),
            WaveFile::Samples::Int32, 2, 48000, 68, 400 },
        // Names before the samples (of odd length: padded), and a comment
        // after them that is no sound.
        { "chunks around the samples",
            Riff(pcm16 + Chunk("LIST", "INFOabc") + Chunk("data", samples) + Chunk("LIST", "INFOICMT")),
            WaveFile::Samples::Int16, 1, 44100, 60, 400 },
        // A file cut short holds fewer samples than its header says.
        { "cut short", Riff(pcm16 + Chunk("data", samples, 88200)), WaveFile::Samples::Int16, 1, 44100, 44, 400 },
        { "24-bit", Riff(Chunk("fmt ", Format(1, 2, 44100, 24)) + Chunk("data", samples)), std::nullopt },
        { "ADPCM", Riff(Chunk("fmt ", Format(2, 1, 22050, 4, 256)) + Chunk("data", samples)), std::nullopt },
        { "extensible ADPCM", Riff(Chunk("fmt ", Extensible(2, 1, 22050, 16)) + Chunk("data", samples)), std::nullopt },
        { "samples before their format", Riff(Chunk("data", samples) + pcm16), std::nullopt },
        { "no samples", Riff(pcm16), std::nullopt },
        { "no channels", Riff(Chunk("fmt ", Format(1, 0, 44100, 16, 0)) + Chunk("data", samples)), std::nullopt },
        { "block size that does not fit", Riff(Chunk("fmt ", Format(1, 2, 44100, 16, 2)) + Chunk("data", samples)),
            std::nullopt },
        { "format chunk past the end", Riff(Chunk("fmt ", QByteArray(), 1000)), std::nullopt },
        { "no RIFF", "ID3\x04" + QByteArray(60, '\0'), std::nullopt },
        { "empty", QByteArray(), std::nullopt },
    };
    for (const WaveCase& c : cases) {
        // Read sees only the header bytes plus the total length. In the cut-short case the
        // expected dataSize of 400 is what the 444-byte file holds past offset 44, not the
        // declared 88200.
        const std::optional<WaveFile> wave = WaveFile::Read(c.file.left(WaveFile::kHeaderBytes), c.file.size());
        // ASSERT ends the test at the first case whose acceptance is wrong, since dereferencing
        // its samples would be meaningless.
        ASSERT_EQ(wave.has_value(), c.samples.has_value()) << c.what;
        if (!wave)
            continue;
        EXPECT_EQ(wave->samples, *c.samples) << c.what;
        EXPECT_EQ(wave->channels, c.channels) << c.what;
        EXPECT_EQ(wave->sampleRate, c.rate) << c.what;
        EXPECT_EQ(wave->dataOffset, c.dataOffset) << c.what;
        EXPECT_EQ(wave->dataSize, c.dataSize) << c.what;
    }
}
