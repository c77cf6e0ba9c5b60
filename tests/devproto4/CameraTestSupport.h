#pragma once

// What the message and stream handlers of one camera live object received, for the camera
// plug-in's tests that talk to real servers.
#include "Framework/XDIRecords.h"

#include <QDeadlineTimer>
#include <QList>
#include <QMutex>
#include <QTest>

#include <functional>

struct CameraNotice
{
    uint32_t type = 0;
    int channel = -1;
    int mask = -1;
    int param2 = 0;
    uint32_t eventType = 0;
    _XDIEVENTDATA event; // of a device event (message 50)
};

struct CameraFrame
{
    uint32_t dataType = 0;
    uint32_t height = 0;
    uint32_t frameType = 0;
};

struct CameraReceived
{
    mutable QMutex lock;
    QList<CameraNotice> messages;
    QList<CameraFrame> frames;

    int count(uint32_t type) const
    {
        QMutexLocker locker(&lock);
        int n = 0;
        for (const CameraNotice &notice : messages)
            n += notice.type == type ? 1 : 0;
        return n;
    }
    QList<CameraNotice> ofType(uint32_t type) const
    {
        QMutexLocker locker(&lock);
        QList<CameraNotice> found;
        for (const CameraNotice &notice : messages) {
            if (notice.type == type)
                found << notice;
        }
        return found;
    }
    // The losses told: "disconnected" after "connected" (a checker says "disconnected" again at
    // every check while the camera stays away, and the program logs the first alone).
    int losses() const
    {
        QMutexLocker locker(&lock);
        int n = 0;
        bool connected = false;
        for (const CameraNotice &notice : messages) {
            if (notice.type == XDI_MSG_CONNECTED)
                connected = true;
            else if (notice.type == XDI_MSG_DISCONNECTED && connected) {
                ++n;
                connected = false;
            }
        }
        return n;
    }
    int frameCount() const
    {
        QMutexLocker locker(&lock);
        return frames.size();
    }
    QList<CameraFrame> framesFrom(int from) const
    {
        QMutexLocker locker(&lock);
        return frames.mid(from);
    }
};

inline void cameraOnMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
{
    auto *received = static_cast<CameraReceived *>(context);
    CameraNotice notice;
    notice.type = message->type;
    notice.param2 = message->param2;
    if (message->type == XDI_MSG_STREAM_OPENED || message->type == XDI_MSG_STREAM_CLOSED) {
        const auto *stream = reinterpret_cast<const _XDIMSGSTREAMPARAM *>(message->param1);
        notice.channel = stream->channel;
        notice.mask = stream->dataTypeMask;
    } else if (message->type == XDI_MSG_EVENT) {
        notice.event = *reinterpret_cast<const _XDIEVENTDATA *>(message->param1);
        notice.eventType = notice.event.eventType;
    }
    QMutexLocker locker(&received->lock);
    received->messages << notice;
}

inline void cameraOnStream(unsigned long long, _XDISTREAMDATA *data, void *context)
{
    auto *received = static_cast<CameraReceived *>(context);
    CameraFrame frame;
    frame.dataType = data->dataType;
    if (data->dataType == XDI_STREAM_DATA_VIDEO && data->header
        && data->header->m_size >= int32_t(sizeof(_XDIDATAVIDEO))) {
        const auto *video = static_cast<const _XDIDATAVIDEO *>(data->header);
        frame.height = video->height;
        frame.frameType = video->frameType;
    }
    QMutexLocker locker(&received->lock);
    received->frames << frame;
}

// Waits, serving the test thread's events, until `done` holds or `timeoutMs` has passed.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}
