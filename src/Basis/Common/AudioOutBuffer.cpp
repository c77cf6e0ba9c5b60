#include "Basis/Common/AudioOutBuffer.h"

#include <QThread>
#include <QWriteLocker>

#include <algorithm>
#include <cstring>

QAudioOutBuffer::QAudioOutBuffer(QObject *parent)
    : QIODevice(parent)
{ }

void QAudioOutBuffer::start()
{
    if (!isOpen())
        open(QIODevice::ReadWrite);
}

void QAudioOutBuffer::stop()
{
    close();
}

void QAudioOutBuffer::clearBuffer()
{
    QWriteLocker locker(&m_lock);
    m_queue.clear();
}

int QAudioOutBuffer::queuedBytes() const
{
    QReadLocker locker(&m_lock);
    return m_queue.size();
}

qint64 QAudioOutBuffer::bytesAvailable() const
{
    return QIODevice::bytesAvailable() + queuedBytes();
}

void QAudioOutBuffer::appendData(const char *data, qint64 length)
{
    if (!data || length <= 0)
        return;
    QWriteLocker locker(&m_lock);
    if (m_queue.size() > kMaxQueuedBytes)
        m_queue.remove(0, m_queue.size() - kKeepBytes);
    m_queue.append(data, int(length));
}

qint64 QAudioOutBuffer::writeData(const char *data, qint64 length)
{
    if (!data || length <= 0)
        return 0;
    appendData(data, length);
    return length;
}

qint64 QAudioOutBuffer::readData(char *data, qint64 maxLength)
{
    if (queuedBytes() == 0) {
        // The output pulls again at once when given nothing; this paces it while idle.
        QThread::msleep(30);
        return 0;
    }
    QWriteLocker locker(&m_lock);
    const qint64 count = std::min<qint64>(maxLength, m_queue.size());
    if (count <= 0)
        return 0;
    std::memcpy(data, m_queue.constData(), size_t(count));
    m_queue.remove(0, int(count));
    return count;
}
