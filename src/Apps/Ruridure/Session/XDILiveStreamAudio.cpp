#include "XDILiveStream.h"

#include "XDIManage.h"

#include "vistaro/Vistaro.h"

#include <QMutexLocker>
#include <QThread>
#include <QWriteLocker>

#include <limits>
#include <utility>

namespace {

void MarkMicrophone(CLiveStream::RenderTargets &targets, bool on)
{
    for (auto &entry : targets) {
        CVistaro *display = entry.first->GetVistaro();
        if (!display)
            continue;
        for (int tile : entry.second)
            display->SetEnableMic(tile, on);
    }
}

} // namespace

// Stands between a capture and its stream. The capture delivers on the thread that started it,
// while the stream may be stopped on another thread and be gone before that thread gets round to
// deleting the capture: once Detach has returned, the stream is not called again.
class CCaptureRelay : public _IAudioCapture
{
public:
    explicit CCaptureRelay(_IAudioCapture *stream)
        : m_pStream(stream)
    { }

    bool GetCaptureAudio(char *pcm, unsigned long length, void *user) override
    {
        QMutexLocker locker(&m_lock);
        if (!m_pStream)
            return false;
        m_bDelivering = true;
        const bool sent = m_pStream->GetCaptureAudio(pcm, length, user);
        m_bDelivering = false;
        return sent;
    }

    // Waits for a delivery under way on another thread. True when the caller is inside a
    // delivery itself (the stream was stopped from its own audio callback).
    bool Detach()
    {
        QMutexLocker locker(&m_lock);
        m_pStream = nullptr;
        return m_bDelivering;
    }

private:
    // Recursive: a stop from inside a delivery detaches on the delivering thread.
    QRecursiveMutex m_lock;
    _IAudioCapture *m_pStream; // guarded by m_lock
    bool m_bDelivering = false; // guarded by m_lock
};

namespace {

// Stops and deletes a capture and its relay on the capture's own thread: its input and the input's
// device are that thread's objects, and its event loop may be delivering from them right now.
void DisposeCapture(CAudioCapture *capture, CCaptureRelay *relay)
{
    const bool insideDelivery = relay->Detach();
    auto finish = [capture, relay] {
        capture->Stop();
        capture->Destroy();
        delete capture;
        delete relay;
    };
    QThread *owner = capture->thread();
    if ((owner == QThread::currentThread() && !insideDelivery) || !owner || owner->isFinished())
        finish();
    else
        QMetaObject::invokeMethod(capture, finish, Qt::QueuedConnection);
}

} // namespace

unsigned int CXDILiveStream::CaptureBufferSize(int codec)
{
    switch (codec) {
    case AV_CODEC_PCM:
        return 1300;
    case AV_CODEC_G711U:
    case AV_CODEC_G711A:
    case AV_CODEC_G726:
        return 320; // 20 ms of 16-bit mono at 8000 Hz
    case AV_CODEC_AAC:
    case AV_CODEC_NONE:
        return 0;
    default:
        return 640;
    }
}

void CXDILiveStream::GetAudioInfo(_AV_CODEC_TYPE &codec, int &bitsPerSample, int &sampleRate)
{
    StopAudioCapture();
    codec = static_cast<_AV_CODEC_TYPE>(m_nAudioCodec);
    bitsPerSample = m_nAudioBits;
    sampleRate = m_nAudioSampleRate;
}

bool CXDILiveStream::StartAudioCapture()
{
    const unsigned int chunk = CaptureBufferSize(m_nAudioCodec);
    if (chunk == 0)
        return false;
    // Callers end a running capture first; one left running goes here, before its input is lost.
    if (IsCapturing())
        EndAudioCapture();

    auto *relay = new CCaptureRelay(this);
    auto *capture = new CAudioCapture;
    if (!capture->Init(unsigned(m_nAudioSampleRate), 16, 1, chunk, relay, nullptr)) {
        delete capture;
        delete relay;
        return false;
    }
    unsigned int stops = 0;
    {
        QMutexLocker locker(&m_mtAudio);
        stops = m_nAudioStops;
        m_EncoderAdapter.OpenAudio(static_cast<_AV_CODEC_TYPE>(m_nAudioCodec), m_nAudioSampleRate, m_nAudioBits);
    }
    // Nothing is delivered before this thread's event loop runs again, so the capture starts
    // outside the lock and is published afterwards.
    const bool started = capture->Start();
    {
        QMutexLocker locker(&m_mtAudio);
        // A stop that came meanwhile (from the plug-in's thread) has closed the encoder: the
        // stream is not talking any more, and this start is reported as failed.
        if (started && stops == m_nAudioStops) {
            m_pAudioCapture = capture;
            m_pCaptureRelay = relay;
            m_bCapturing = true;
            capture = nullptr;
        } else if (stops == m_nAudioStops) {
            // Reported rather than shown as talking: the input did not start.
            m_EncoderAdapter.CloseAudio();
        }
    }
    if (capture) {
        DisposeCapture(capture, relay);
        return false;
    }
    QWriteLocker locker(&m_lockRender);
    MarkMicrophone(m_mapRenderTargets, true);
    return true;
}

void CXDILiveStream::StopAudioCapture()
{
    EndAudioCapture();
}

bool CXDILiveStream::EndAudioCapture()
{
    CAudioCapture *capture = nullptr;
    CCaptureRelay *relay = nullptr;
    bool wasCapturing = false;
    {
        QMutexLocker locker(&m_mtAudio);
        capture = std::exchange(m_pAudioCapture, nullptr);
        relay = std::exchange(m_pCaptureRelay, nullptr);
        wasCapturing = std::exchange(m_bCapturing, false);
        ++m_nAudioStops;
        m_EncoderAdapter.CloseAudio();
    }
    if (capture)
        DisposeCapture(capture, relay);
    QWriteLocker locker(&m_lockRender);
    MarkMicrophone(m_mapRenderTargets, false);
    return wasCapturing;
}

void CXDILiveStream::MarkTalkingTile(IRenderTarget *panel, int tile)
{
    // A tile bound while the operator talks (a pop-up of the channel) carries the talk-back as the
    // tiles bound at its start do: a panel keeps the capture going while another tile of the stream
    // stays, and that tile has to say so. Under the render lock, as the start's and the end's marks
    // are: an end that comes meanwhile unmarks this tile after it, a start marks it itself.
    CVistaro *display = panel ? panel->GetVistaro() : nullptr;
    if (!display)
        return;
    QWriteLocker locker(&m_lockRender);
    if (IsCapturing())
        display->SetEnableMic(tile, true);
}

bool CXDILiveStream::IsCapturing() const
{
    QMutexLocker locker(&m_mtAudio);
    return m_bCapturing;
}

bool CXDILiveStream::GetCaptureAudio(char *pcm, unsigned long length, void *)
{
    QByteArray encoded;
    {
        // The encoder's output lives until its next call; a copy goes to the device, outside the
        // lock, so that a plug-in that stops the stream from inside the send does not wait here.
        QMutexLocker locker(&m_mtAudio);
        if (!m_EncoderAdapter.IsOpenedAudio())
            return false;
        char *out = nullptr;
        unsigned int outLength = 0;
        if (!m_EncoderAdapter.EncodeAudio(pcm, unsigned(length), out, outLength) || !out
            || outLength > unsigned(std::numeric_limits<int>::max()))
            return false;
        encoded = QByteArray(out, int(outLength));
    }
    return m_pOwner && m_pOwner->SetMicData(encoded.data(), encoded.size());
}
