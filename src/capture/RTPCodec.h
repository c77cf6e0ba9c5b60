#pragma once

#include "McxExport.h"
#include "RTPStream.h"

#include <cstdint>

// The scaling lists an SPS carries (raster order) and their use-default flags.
struct MCX_EXPORT _seq_parameter_set_rbsp_t
{
    int ScalingList4x4[6][16];
    int ScalingList8x8[6][64];
    bool UseDefaultScalingMatrix4x4Flag[6];
    bool UseDefaultScalingMatrix8x8Flag[6];
};

// A payload parser: appends one RTP payload to the frame being assembled in the caller's buffer.
// The buffer's capacity comes with every call; a frame that would outgrow it is dropped whole
// (the rest of its packets up to the marker are ignored) and counted.
class MCX_EXPORT CRTPCodec
{
public:
    virtual ~CRTPCodec();
    virtual bool InitCodec(CBaseRTPStream *stream) = 0;
    virtual bool RecvStream(RTP_HDR *hdr, unsigned char *payload, int payloadLen, unsigned char *frame, int frameCap,
                            int &frameLen, int &width, int &height, bool &keyFrame, bool &paramSet)
        = 0;
    virtual int GetCodecType() = 0;
    virtual const char *GetCodecName() = 0;

    // Frames dropped because they did not fit the buffer or arrived out of order.
    int DroppedFrames() const { return m_nDropped; }

protected:
    // Drops the frame being assembled; packets up to its marker are then ignored.
    bool DropFrame(RTP_HDR *hdr, int &frameLen);
    // True while the rest of a dropped frame is passing; ends with its marker packet.
    bool Discarding(RTP_HDR *hdr);

    int m_nDropped = 0;
    bool m_bDiscard = false;
};

class MCX_EXPORT CCodecH264 : public CRTPCodec
{
public:
    CCodecH264();
    ~CCodecH264() override;
    CCodecH264(const CCodecH264 &) = delete;
    CCodecH264 &operator=(const CCodecH264 &) = delete;

    bool InitCodec(CBaseRTPStream *stream) override;
    bool RecvStream(RTP_HDR *hdr, unsigned char *payload, int payloadLen, unsigned char *frame, int frameCap,
                    int &frameLen, int &width, int &height, bool &keyFrame, bool &paramSet) override;
    int GetCodecType() override { return 112; }
    const char *GetCodecName() override { return "H264"; }

    // Stores copies of the stream's parameter sets (NAL units without start code); null or 0 clears.
    void SetParameterSets(const unsigned char *sps, int spsLen, const unsigned char *pps, int ppsLen);

    static void GetDimension(const unsigned char *nal, int len, _seq_parameter_set_rbsp_t *sps, int *width,
                             int *height);
    // Writes the payload in Annex-B form; returns the count, 0 for an unsupported or malformed
    // payload, -1 when it does not fit in outCap bytes.
    static int MakeHeader(const unsigned char *payload, int len, unsigned char *out, int outCap);
    static bool IsKeyFrame(const unsigned char *frame, int len);

private:
    void Init();

    unsigned char *m_pSPS = nullptr;
    int m_nSPSLen = 0;
    unsigned char *m_pPPS = nullptr;
    int m_nPPSLen = 0;
};

class MCX_EXPORT CCodecJpeg : public CRTPCodec
{
public:
    CCodecJpeg() = default;

    bool InitCodec(CBaseRTPStream *) override { return true; }
    bool RecvStream(RTP_HDR *hdr, unsigned char *payload, int payloadLen, unsigned char *frame, int frameCap,
                    int &frameLen, int &width, int &height, bool &keyFrame, bool &paramSet) override;
    int GetCodecType() override { return 80; }
    const char *GetCodecName() override { return "Jpeg"; }

    // The JPEG headers' length for a restart interval (0: none).
    static int HeaderLength(unsigned short restartInterval) { return restartInterval ? 611 : 605; }
    // Writes the headers (out holds at least HeaderLength bytes) and returns their length.
    static int MakeHeader(unsigned char *out, int type, int q, int width8, int height8, const unsigned char *lumaTable,
                          const unsigned char *chromaTable, unsigned short restartInterval);

private:
    int m_nHeaderLen = 0;
};

class MCX_EXPORT CCodecMpeg4 : public CRTPCodec
{
public:
    CCodecMpeg4() = default;

    bool InitCodec(CBaseRTPStream *) override { return true; }
    bool RecvStream(RTP_HDR *hdr, unsigned char *payload, int payloadLen, unsigned char *frame, int frameCap,
                    int &frameLen, int &width, int &height, bool &keyFrame, bool &paramSet) override;
    int GetCodecType() override { return 96; }
    const char *GetCodecName() override { return "MPEG4"; }

    static void GetDimension(const unsigned char *data, int len, int *width, int *height);
    static bool IsKeyFrame(const unsigned char *data, int len);
};
