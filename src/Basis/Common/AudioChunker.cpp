#include "Basis/Common/AudioChunker.h"

#include "Basis/Common/AudioCapture.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

bool CAudioChunker::Reset(int chunkSize)
{
    m_baBuffer.fill('\0', kBufferSize);
    m_nPending = 0;
    // A chunk larger than the buffer would never fill, and an empty one never ends.
    if (chunkSize <= 0 || chunkSize > kBufferSize) {
        m_nChunkSize = 0;
        return false;
    }
    m_nChunkSize = chunkSize;
    return true;
}

int CAudioChunker::Capture(QIODevice *device, long long ready, bool mute, _IAudioCapture *sink, void *userData)
{
    if (!device || m_nChunkSize <= 0)
        return 0;
    const long long room = kBufferSize - m_nPending;
    const long long wanted = std::min<long long>({ready, kBufferSize, room});
    qint64 read = 0;
    if (wanted > 0) {
        read = device->read(m_baBuffer.data() + m_nPending, wanted);
        if (read < 0) // a read error delivers nothing but keeps what is pending
            read = 0;
    }
    const int total = m_nPending + int(read);
    if (total <= 0 || mute)
        return int(read);

    char *data = m_baBuffer.data();
    int offset = 0;
    for (; offset + m_nChunkSize <= total; offset += m_nChunkSize) {
        if (sink)
            sink->GetCaptureAudio(data + offset, static_cast<unsigned long>(m_nChunkSize), userData);
    }
    m_nPending = total - offset;
    if (m_nPending > 0 && offset > 0)
        std::memmove(data, data + offset, size_t(m_nPending));
    return int(read);
}
