#pragma once

#include "Framework/ParameterSetTable.h"
#include "Framework/XDIRecords.h"
#include "SDP.h"

#include "Basis/Common/TimeB64.h"

#include <cstdint>
#include <functional>
#include <vector>

class CDecodeMjpeg;
struct _seq_parameter_set_rbsp_t;

enum XDI_STREAM_TYPE { XDI_STREAM_LIVE = 1, XDI_STREAM_RECORDED = 2 };

// What the RTP receiver asks of the RTSP session that feeds it. The session implements it; a
// test or a benchmark can feed the receiver without a socket.
class IRTPOwner
{
public:
    virtual ~IRTPOwner() = default;
    virtual bool IsOpened() const = 0;
    virtual CSDP *GetSDP() = 0;
    // Called for every completed frame with the frame's time from the RTP header extension,
    // or null without one; true asks for the frame to be dropped.
    virtual bool UpdateReceivedTime(__timeb64 *time) = 0;
    // Asked at the first packet of each H.264 frame that is neither a key frame nor parameter
    // sets: false lets that frame go by unassembled, as nobody would take it.
    virtual bool IsFrameWanted() { return true; }
};

// One RTP packet's header (RFC 3550), parsed in place: the object points into the packet and
// owns nothing. Every field is checked against the packet's length before it is read.
class RTPPacket
{
public:
    struct _PACKEINFO_T
    {
        uint8_t interleaved = 0; // 1: the 4-byte "$" prefix goes in front
        uint8_t unused = 0;
        uint8_t channel = 0;
        uint8_t extension = 0;
        uint8_t marker = 0;
        uint8_t payloadType = 0;
        const void *payload = nullptr;
        uint32_t payloadLength = 0;
        uint16_t sequence = 0;
        uint32_t timestamp = 0;
        uint32_t ssrc = 0;
    };

    RTPPacket() = default;
    RTPPacket(const unsigned char *packet, int length);

    // False (and version 0) when the packet is too short for the header, its CSRC list, its
    // extension or its padding.
    bool SetRTP(const unsigned char *packet, int length);
    RTPPacket *CloneHeader() const;

    // A new array (delete[] by the caller), `size` receives its length; null when the payload
    // does not fit a 16-bit interleaved frame.
    static unsigned char *CreateRTPPacket(const void *payload, unsigned int length, unsigned short unused,
                                          unsigned short sequence, unsigned int timestamp, unsigned int ssrc,
                                          bool interleaved, unsigned int *size = nullptr);
    static unsigned char *CreateRTPPacket(const _PACKEINFO_T *info, unsigned int *size = nullptr);
    static const char *GetStrRtcpType(unsigned char type);

    uint8_t extensionFlag = 0;
    uint8_t csrcCount = 0;
    uint8_t marker = 0;
    uint8_t payloadType = 0;
    uint16_t sequence = 0;
    uint32_t timestamp = 0;
    uint32_t ssrc = 0;
    uint32_t payloadLength = 0;
    const unsigned char *payload = nullptr;
    uint32_t version = 0;
    uint32_t headerLength = 0;
    const unsigned char *packet = nullptr;
    uint32_t packetLength = 0;
    uint32_t padding = 0;
    uint16_t extensionProfile = 0;
    uint16_t extensionLength = 0;
    const unsigned char *extensionData = nullptr;
    uint32_t extensionSeconds = 0;
    uint32_t extensionMilliseconds = 0;
};

// Turns the RTP packets of one RTSP session into whole frames and hands each to the stream
// function as one reused _XDISTREAMDATA record (valid during the call only).
//
// Transport policy: packets are taken in arrival order with no reordering buffer. Over TCP
// (the transports this client uses) a sequence gap means the server dropped data, so the
// frame in assembly is discarded and, for MPEG-4 and H.264, every frame up to the next point
// where a decoder can start again (visual object sequence header, key access unit). A frame
// that grows beyond MaxFrameSize is treated the same way.
//
// An H.264 frame of plain slices that the owner does not want (IRTPOwner::IsFrameWanted) is
// neither copied nor parsed: its end (the marker, or the next time stamp when the marker was
// lost) goes out as a record without data whose length is the frame's payload bytes, so that the
// stream still counts as delivering and its figures are the whole stream's. Key
// frames and parameter sets are always assembled.
class CRTP4
{
public:
    static constexpr size_t MaxFrameSize = 16 * 1024 * 1024;

    CRTP4(IRTPOwner *owner, XDI_STREAM_TYPE kind);
    ~CRTP4();

    CRTP4(const CRTP4 &) = delete;
    CRTP4 &operator=(const CRTP4 &) = delete;

    void SetNotifyStreamFunction(const std::function<void(_XDISTREAMDATA *)> &fn);
    // Forgets what the previous connection taught it (sequence, frame in assembly, parameter
    // sets, picture size, whether a key frame went out), as a new receiver would start.
    void Reset();
    // -1 for a packet that is not RTP version 2, else 0.
    int OnReceive(const char *packet, unsigned int length);

    bool IsH264KeyFrame(CSDP::_media_t *media);
    // Keeps the SPS and PPS of a key frame, or of a frame of sets alone, that carries both,
    // whatever its first unit, as the sets later key frames without them refer to, and takes the
    // picture size from its SPS. False when the frame's sets were not taken.
    bool RefreshH264Sets(CSDP::_media_t *media);
    void ProcH264SPS(CSDP::_media_t *media, const char *sps, unsigned long length);
    bool UpdateDataTime();

    // The SSRC filter, set by the session before streaming; off in this system.
    uint32_t m_videoSSRC = 0;
    uint32_t m_audioSSRC = 0;
    uint32_t m_appSSRC = 0;
    uint8_t m_ssrcFilter = 0;

    // Counters for tests and logs.
    uint64_t FramesDelivered() const { return m_framesDelivered; }
    uint64_t FramesDiscarded() const { return m_framesDiscarded; }
    uint64_t FramesPassedBy() const { return m_framesPassedBy; }
    // The H.264 sets put into key frames that come without them (Annex B).
    const std::vector<uint8_t> &KeptParameterSets() const { return m_parameterSets; }
    const _XDIDATAVIDEO &VideoHeader() const { return m_video; }

private:
    bool VideoCommon(int xdiCodec);
    void OnJpeg(CSDP::_media_t *media);
    void OnMpeg4(CSDP::_media_t *media);
    void OnH264(CSDP::_media_t *media);
    void OnAudio(CSDP::_media_t *media);
    void OnAac(CSDP::_media_t *media);
    void OnMetadata(CSDP::_media_t *media);

    bool AppendFrame(const void *data, size_t length);
    void AppendStartCode();
    void SetSize(CSDP::_media_t *media, int width, int height);
    void DeliverVideo(const uint8_t *data, size_t length);
    void Deliver();
    void DiscardFrame();
    // Whether the packet (its first of a frame) is passed by unassembled; at its frame's end it
    // sends the record without data.
    bool PassBy(const unsigned char *payload, uint32_t length);
    // Keeps the sets of an Annex B byte string; with `anew` they replace every set kept before.
    void KeepSets(const uint8_t *data, size_t length, bool anew);

    IRTPOwner *m_pOwner;
    XDI_STREAM_TYPE m_kind;
    std::vector<uint8_t> m_frame;
    CParameterSetTable m_sets {XDI_VIDEO_CODEC_H264};
    std::vector<uint8_t> m_parameterSets; // m_sets in Annex B, as key frames get them
    RTPPacket m_packet;
    uint16_t m_extensionProfile = 0;
    const unsigned char *m_pExtension = nullptr;
    uint16_t m_extensionLength = 0;
    _XDISTREAMDATA m_record;
    _XDIDATAVIDEO m_video;
    _XDIDATAAUDIO m_audio;
    _XDIEVENTDATA m_event;
    uint32_t m_lastSequence = 0;
    bool m_haveSequence = false;
    bool m_loss = false;
    bool m_frameStarted = false;
    uint32_t m_jpegScanBytes = 0; // scan bytes of the frame in assembly, to check fragment offsets
    CDecodeMjpeg *m_pJpeg = nullptr;
    _seq_parameter_set_rbsp_t *m_pSPS = nullptr;
    std::function<void(_XDISTREAMDATA *)> m_notify;
    uint64_t m_framesDelivered = 0;
    uint64_t m_framesDiscarded = 0;
    bool m_loggedMetadata = false;
    bool m_passing = false; // the frame in progress goes by unassembled
    uint32_t m_passingTimestamp = 0;
    uint32_t m_passingBytes = 0; // payload bytes of the frame going by
    uint64_t m_framesPassedBy = 0;
};

// An empty RTCP peer: the session keeps one; RTCP packets are not interpreted.
class CRTCP4
{
public:
    explicit CRTCP4(IRTPOwner *owner)
        : m_pOwner(owner)
    { }
    IRTPOwner *Owner() const { return m_pOwner; }

private:
    IRTPOwner *m_pOwner;
};
