#pragma once

#include "McxExport.h"
#include "Thread.h"

#include "Basis/Common/McxCapData.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class CBaseDev;
class CRTPCodec;

// The RTP fixed header and its time extension after conversion to host order.
struct MCX_EXPORT RTP_HDR
{
    uint32_t version = 2;
    uint32_t padding = 0;
    uint32_t extension = 0;
    uint32_t csrcCount = 0;
    uint32_t marker = 0;
    uint32_t payloadType = 0;
    uint32_t sequence = 0;
    uint32_t timestamp = 0;
    uint32_t ssrc = 0;
    // The time extension (profile, length in words, NTP time, flags); valid with `extension`.
    uint32_t extProfile = 0;
    uint32_t extLength = 0;
    uint32_t ntpSeconds = 0;
    uint32_t ntpFraction = 0;
    uint32_t extFlags = 0;
};

// Frame rate from RTP timestamps (90 kHz): the mean of the last 60 per-frame samples.
// Everything belongs to the receiver's thread but the rate adjustment, which the device's worker
// steps (command 50002) while the receiver reads it: it is atomic and always within 0..2.
class MCX_EXPORT CTSFps
{
public:
    CTSFps() { Reset(false); }
    int GetFps(uint32_t timestamp);
    void IncDecFps(int step);
    void Reset(bool enabled);
    int Fps() const { return m_nFps; }
    bool Enabled() const { return m_bEnabled; }
    int Adjust() const { return m_nAdjust.load(std::memory_order_relaxed); }

private:
    int m_nFps = 30;
    std::atomic<int> m_nAdjust {0};
    uint64_t m_nLast = 0;
    bool m_bHasLast = false;
    bool m_bEnabled = false;
    int m_nIndex = 0;
    int m_samples[60];
};

// Frame rate from wall-clock seconds: the frame count of the last whole second.
class MCX_EXPORT CFps
{
public:
    CFps() { Reset(false); }
    int GetFps(int64_t second, int milliseconds);
    void Reset(bool enabled);

private:
    int m_nFps = 30;
    int64_t m_nSecond = 0;
    int64_t m_nFirst = 0;
    int m_nFirstMs = 0;
    int m_nCount = 0;
    bool m_bEnabled = false;
};

class CBaseRTPStream;

// The receiver's thread: its start hook, its receive step and its exits.
class CStreamWorker : public CThread
{
public:
    explicit CStreamWorker(CBaseRTPStream *stream)
        : m_pStream(stream)
    { }
    bool OnThreadStart() override;
    bool DoJob() override;
    void OnNormalExit() override;
    void OnAbnormalExit() override;
    void OnExit() override;

private:
    CBaseRTPStream *m_pStream;
};

// The receiver of one open video: checks RTP headers, measures the frame rate, lets its codec
// object assemble frames and hands them as capture records to the device's capture callback.
// Everything but Close() belongs to its worker once started.
class MCX_EXPORT CBaseRTPStream
{
public:
    using CaptureSink = std::function<void(MCX_CAP_DATA *)>;

    // Frames larger than this are dropped whole by the codec object.
    static constexpr int kFrameCapacity = 4 * 1024 * 1024;

    explicit CBaseRTPStream(int timeMode = 0);
    virtual ~CBaseRTPStream();
    CBaseRTPStream(const CBaseRTPStream &) = delete;
    CBaseRTPStream &operator=(const CBaseRTPStream &) = delete;

    // Ties the receiver to its device, stream and codec object (owned from here on) and
    // reads the device's learned formats; records then go to the device's capture callback.
    void Bind(CBaseDev *dev, int tag, int channel, CRTPCodec *codec);
    // Starts the worker; false when it does not run.
    bool Start();

    // Decodes a header from the wire (network order when `byteOrder` is 1) and finds the
    // payload; false for a packet too short for what its header announces.
    static bool DecodeRTP(const uint8_t *data, int len, uint8_t byteOrder, RTP_HDR *hdr, int *payloadOffset,
                          int *payloadLen);
    // The sequence and CSRC checks on a decoded header; true when the packet is taken.
    virtual bool CheckRTP(RTP_HDR *hdr);

    void GetStream(RTP_HDR *hdr, MCX_CAP_DATA *cap, const uint8_t *data, int length, bool keyFrame, uint64_t frameNo,
                   int width, int height, bool keepFps);
    void GetStream(RTP_HDR *hdr, MCX_CAP_DATA *cap, bool keepFps);
    // An audio record; false (nothing filled) when the device has no audio codec.
    bool GetStream(RTP_HDR *hdr, MCX_CAP_DATA *cap, const uint8_t *data, int length);
    void GetStream(RTP_HDR *hdr, MCX_CAP_DATA *cap, const char *text);
    // Hands a record to the sink (a test's) or to the device's capture callback.
    void Deliver(MCX_CAP_DATA *cap);

    void ResetFPS(bool enabled);
    void IncDecFPS(int step) { m_tsFps.IncDecFps(step); }
    bool IsClipExport() const { return m_bClipExport; }
    void SetClipExport(bool on) { m_bClipExport = on; }
    void Init();
    // Ends the worker (5 s at most); false, keeping everything, when it did not end.
    bool Close();

    // One RTP packet of the video: checked, assembled, delivered at its marker.
    void OnVideoPacket(const uint8_t *data, int len);
    // One RTP packet of the audio: checked and delivered as it is.
    void OnAudioPacket(const uint8_t *data, int len);

    virtual bool OnThreadStart();
    virtual bool DoJob() { return false; }
    virtual void OnExit() { }
    virtual void OnNormalExit() { }
    virtual void OnAbnormalExit();

    static uint32_t Endian2(uint32_t value);
    static uint32_t Endian4(uint32_t value);
    static uint32_t GetMask(int n);
    static uint32_t MoveBits(uint32_t value, int n, int shift);
    // Fields packed from the most significant bit down (network order) to fields from bit 0 up.
    static uint32_t EndianBitField(uint32_t value, int count, ...);

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nTag = -1;
    int m_nChannel = -1;
    uint32_t m_nCodec = 0;
    uint8_t m_nFps = 30;
    char m_szDeviceId[64] = {};
    CaptureSink m_sink;

protected:
    // Zeroes a record and fills what every kind has: device, tag, channel, frame time.
    void FillHead(MCX_CAP_DATA *cap, uint32_t kind, const RTP_HDR *hdr) const;
    // One wait for bytes on the socket: the count, 0 when none came yet, -1 when the
    // connection failed or stayed silent too long.
    int Receive(unsigned int sock, uint8_t *buffer, int size);

    CBaseDev *m_pDev = nullptr;
    CStreamWorker m_worker {this};
    uint8_t m_nPrevMarker = 1;
    uint16_t m_nPrevSeq = 0;
    bool m_bKeyFrame = false;
    // A gap in the sequence drops the frame under way until its marker.
    bool m_bSkipFrame = false;
    std::unique_ptr<uint8_t[]> m_pFrame;
    int m_nFrameLen = 0;
    uint64_t m_nFrameNo = 0;
    std::unique_ptr<CRTPCodec> m_pCodec;
    CFps m_fps;
    CTSFps m_tsFps;
    int m_nTimeMode = 0;
    bool m_bClipExport = false;
    int m_nIdleMs = 0;
    // The device's learned formats, copied at Bind (they do not change while the receiver lives).
    uint8_t m_nByteOrder = 0;
    int m_nAudioCodec = 0;
    int m_nSampleRate = 0;
    int m_nBitRate = 0;
    int m_nBitsPerSample = 0;
    int m_nAudioChannels = 1;
};

// Interleaved RTP on the tunnel's GET connection: channels 0-1 video, 2-3 audio; the RTSP
// replies that come between the packets (keep-alive answers) are passed over.
class MCX_EXPORT CBaseTCPStream : public CBaseRTPStream
{
public:
    static constexpr int kBufferSize = 0x100000;

    explicit CBaseTCPStream(int timeMode = 0);
    ~CBaseTCPStream() override;
    void SetSocket(unsigned int sock) { m_sock = sock; }
    bool DoJob() override;
    bool OnVideo(const uint8_t *data, int len);
    bool OnAudio(const uint8_t *data, int len);

    // Takes the complete messages at the start of `data`: the bytes consumed, or -1 when the
    // stream is out of step (neither an interleaved packet nor an RTSP message).
    int Consume(const uint8_t *data, int len);

private:
    uint8_t m_nInterleaved = 1;
    int m_nBytes = 0;
    std::unique_ptr<uint8_t[]> m_pBuffer;
    unsigned int m_sock = 0;
};

// RTP datagrams on the UDP socket of the device's port pair.
class MCX_EXPORT CBaseUDPStream : public CBaseRTPStream
{
public:
    explicit CBaseUDPStream(int timeMode = 0);
    ~CBaseUDPStream() override;
    void SetSocket(unsigned int sock) { m_sock = sock; }
    bool DoJob() override;

private:
    std::unique_ptr<uint8_t[]> m_pBuffer;
    unsigned int m_sock = 0;
};
