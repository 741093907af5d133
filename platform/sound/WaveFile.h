#pragma once

#include <QtGlobal>

#include <optional>

// The layout of a RIFF WAVE file of plain samples, read from its first bytes:
// what the samples are and where they lie. Only what an audio output takes
// as it is counts: integer samples of 8, 16 or 32 bits and 32-bit floats, in
// the plain or the extensible format. Anything else (compressed, 24-bit,
// damaged) is for a decoder to play.
struct WaveFile {
    enum class Samples { UInt8, Int16, Int32, Float };

    Samples samples = Samples::Int16;
    int channels = 0;
    int sampleRate = 0;
    // Where the samples begin in the file, and how many bytes of them the
    // file holds (a file cut short holds fewer than its header says).
    qint64 dataOffset = 0;
    qint64 dataSize = 0;

    // Reads the layout from the start of a file of fileSize bytes; header
    // holds its first bytes (the sound's chunks are found in the first
    // kHeaderBytes). Nothing when it is no such file.
    static std::optional<WaveFile> Read(const QByteArray& header, qint64 fileSize);
    static constexpr qint64 kHeaderBytes = 64 * 1024;
};
