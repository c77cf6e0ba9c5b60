#pragma once

#include <QByteArray>

class QIODevice;
struct _IAudioCapture;

// Cuts captured PCM bytes into chunks of one fixed size for an encoder: bytes that do not
// fill a chunk wait at the front of a 4096-byte buffer for the next read. Kept apart from
// the audio input so that the cutting can be driven from any byte source.
class CAudioChunker
{
public:
    static constexpr int kBufferSize = 4096;

    // Empties the buffer; `chunkSize` must lie in 1..kBufferSize.
    bool Reset(int chunkSize);

    // Reads at most `ready` bytes (and no more than the buffer has room for) from `device`
    // and hands every whole chunk, oldest bytes first, to `sink`. While `mute` is set the
    // bytes read are dropped and the pending bytes stay. Returns the bytes read.
    int Capture(QIODevice *device, long long ready, bool mute, _IAudioCapture *sink, void *userData);

    int Pending() const { return m_nPending; }
    int ChunkSize() const { return m_nChunkSize; }

private:
    QByteArray m_baBuffer;
    int m_nChunkSize = 0;
    int m_nPending = 0;
};
