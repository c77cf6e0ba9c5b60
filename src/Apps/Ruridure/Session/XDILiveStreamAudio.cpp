#include "XDILiveStream.h"

#include "XDIManage.h"

#include "MainFrame/DispPanel.h"
#include "vistaro/Vistaro.h"

#include <QWriteLocker>

namespace {

void MarkMicrophone(CLiveStream::RenderTargets &targets, bool on)
{
    for (auto &entry : targets) {
        CVistaro *display = entry.first->m_pDisplay;
        if (!display)
            continue;
        for (int tile : entry.second)
            display->SetEnableMic(tile, on);
    }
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
    // A capture left by a failed start goes first; callers end a running one before.
    delete m_pAudioCapture;
    m_pAudioCapture = new CAudioCapture;
    if (!m_pAudioCapture->Init(unsigned(m_nAudioSampleRate), 16, 1, chunk, this, nullptr))
        return false;
    m_EncoderAdapter.OpenAudio(static_cast<_AV_CODEC_TYPE>(m_nAudioCodec), m_nAudioSampleRate, m_nAudioBits);
    if (!m_pAudioCapture->Start()) {
        // Reported rather than shown as talking: the input did not start.
        m_EncoderAdapter.CloseAudio();
        return false;
    }
    m_bCapturing = true;
    QWriteLocker locker(&m_lockRender);
    MarkMicrophone(m_mapRenderTargets, true);
    return true;
}

void CXDILiveStream::StopAudioCapture()
{
    if (m_pAudioCapture) {
        m_pAudioCapture->Stop();
        m_pAudioCapture->Destroy();
        delete m_pAudioCapture;
        m_pAudioCapture = nullptr;
    }
    m_EncoderAdapter.CloseAudio();
    m_bCapturing = false;
    QWriteLocker locker(&m_lockRender);
    MarkMicrophone(m_mapRenderTargets, false);
}

bool CXDILiveStream::GetCaptureAudio(char *pcm, unsigned long length, void *)
{
    if (!m_EncoderAdapter.IsOpenedAudio())
        return false;
    char *encoded = nullptr;
    unsigned int encodedLength = 0;
    if (!m_EncoderAdapter.EncodeAudio(pcm, unsigned(length), encoded, encodedLength) || !encoded)
        return false;
    return m_pOwner && m_pOwner->SetMicData(encoded, int(encodedLength));
}
