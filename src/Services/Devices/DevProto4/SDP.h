#pragma once

#include <QByteArray>

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

// The session description (SDP, RFC 4566) a camera returns to DESCRIBE, as one session record
// and the ordered list of its media. Only the attributes the RTSP client and the RTP receiver
// use are interpreted; every other line is kept as text or passed over. Parsing never fails:
// what can be read is stored, the rest is dropped.
//
// Outside input is bounded: text is read only up to its NUL or the length given, fixed-size
// fields are cut to their capacity, and the number of media and of kept lines per level are
// capped (see the limits below), so a hostile description costs bounded memory.
class CSDP
{
public:
    enum MediaKind { KindUnknown = -1, KindVideo = 0, KindAudio = 1, KindMetadata = 2 };
    enum Codec {
        CodecUnknown = -1,
        CodecJPEG = 0,
        CodecMPEG4 = 1,
        CodecH264 = 2,
        CodecH265 = 3,
        CodecLinear = 100,
        CodecPCMU = 101,
        CodecPCMA = 102,
        CodecG726 = 103,
        CodecAAC = 104,
        CodecMetadata = 200,
    };

    static constexpr int MaxMedia = 32;
    static constexpr int MaxLinesPerLevel = 256; // kept attribute and rtpmap lines, each level
    static constexpr int MaxFormats = 64;
    static constexpr int MaxLineLength = 16384; // longer lines are cut
    static constexpr int MaxTextLength = 1 << 20;

    struct _session_t
    {
        std::string name;
        char connectionAddress[64] = {}; // room for an IPv6 literal
        uint8_t ttl = 1;
        uint32_t addressCount = 1;
        std::string control;
        std::vector<std::string> attributes;
    };

    struct _media_t
    {
        int index = 0; // 2 x position of the m= line: the interleaved RTP channel, + 1 for RTCP
        char mediaType[12] = {};
        char protocol[20] = {};
        uint32_t port = 0;
        uint32_t portCount = 1;
        std::vector<uint16_t> formats;
        char connectionAddress[256] = {};
        uint32_t ttl = 1;
        uint32_t addressCount = 1;
        std::vector<std::string> rtpmaps;
        std::string control;
        bool sendOnly = false;
        std::vector<std::string> attributes;
        uint32_t multicast = 0;
        uint32_t ssrc = 0;
        uint16_t serverPort = 0;
        uint16_t rtpInfoSeq = 0;
        int32_t interleaved[2] = {-1, -1};
        char encodingName[32] = {};
        int32_t kind = KindUnknown;
        int32_t codec = CodecUnknown;
        int32_t rate = 0;
        int32_t clockRate = 0;
        int32_t width = 0;
        int32_t height = 0;
        uint8_t setupAccepted = 0;
        QByteArray parameterSets; // Annex B sets (00 00 00 01 before each); AAC: the config bytes
        QByteArray firstSet; // start code + VPS (H.265) or SPS (H.264)
        QByteArray secondSet; // start code + SPS (H.265) or PPS (H.264)
        QByteArray thirdSet; // start code + PPS (H.265)
        bool decodingOrder = false;
        char aacMode[35] = {};
        int32_t aacSizeLength = 0;
        int32_t aacIndexLength = 0;
        int32_t aacIndexDeltaLength = 0;
        int32_t aacObjectType = 0;
        int32_t aacSamplingRate = 0;
        int32_t aacChannelConfig = 0;
        time_t lastReceiveTime = 0;
    };

    CSDP();
    explicit CSDP(const char *text);
    ~CSDP();

    CSDP(const CSDP &) = delete;
    CSDP &operator=(const CSDP &) = delete;

    void SetSDP(const char *text);
    // Parses at most `length` bytes (or up to a NUL before that).
    void SetSDP(const char *text, size_t length);
    void Clear();
    void SetControlAddr(const char *url);

    int GetMediaCount() const { return int(m_media.size()); }
    _media_t *GetMedia(int index);
    _media_t *GetMediaFmt(int payloadType);
    _media_t *GetMedia(const char *controlUrl);

    const _session_t *GetSession() const { return m_pSession; }
    const std::string &GetSessionControl() const;
    uint32_t GetStartTime() const { return m_startTime; }
    uint32_t GetStopTime() const { return m_stopTime; }
    const std::string &GetTool() const { return m_tool; }
    const std::string &GetCurrentInfo() const { return m_currentInfo; }
    const std::string &GetControlAddr() const { return m_contentBase; }

private:
    void ParseLine(const char *line, size_t length);
    void ParseMediaLine(_media_t *media, const std::string &value);
    void ParseConnection(_media_t *media, const std::string &value);
    void ParseAttribute(_media_t *media, const std::string &value);
    void ParseControl(_media_t *media, const std::string &value);
    void ParseRtpmap(_media_t *media, const std::string &value);
    void ParseFmtp(_media_t *media, const std::string &value);

    _session_t *m_pSession = nullptr;
    std::vector<_media_t *> m_media;
    std::map<int, _media_t *> m_byPayloadType;
    std::map<std::string, _media_t *> m_byControl;
    uint32_t m_startTime = 0;
    uint32_t m_stopTime = 0;
    std::string m_tool;
    std::string m_currentInfo;
    std::string m_contentBase;
    bool m_mediaDropped = false; // an m= line beyond MaxMedia: its lines are passed over
};

// Reads an ISO/IEC 14496-3 AudioSpecificConfig: object type, sampling rate and channel
// configuration; false when fewer bits are given than the fields need.
bool ParseAudioSpecificConfig(const uint8_t *config, size_t length, int *objectType, int *samplingRate,
                              int *channelConfig);
