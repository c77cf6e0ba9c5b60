// The capture library's tunnel input: the interleaved stream (RTP packets of any channel and the
// RTSP replies between them) through the receiver's framing, header checks and H.264 parser, and
// the same bytes as an RTSP reply through the reply, session and SDP readers.
#include "capture/BaseRTP.h"
#include "capture/RTPCodec.h"
#include "capture/RTPStream.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class WireStream : public CBaseTCPStream
{
public:
    WireStream() { m_nByteOrder = 1; }
};

class ReplyReader : public CBaseRTP
{
public:
    ReplyReader()
        : CBaseRTP(Param0())
    { }
    ~ReplyReader() override { Shutdown(); }
    static DEV_CREATE_PARAM Param0()
    {
        DEV_CREATE_PARAM p;
        std::memset(&p, 0, sizeof(p));
        return p;
    }

protected:
    bool Execute(_MCX_CMD_DATA *) override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        WireStream stream;
        stream.Bind(nullptr, 0, 0, new CCodecH264);
        stream.m_sink = [](MCX_CAP_DATA *cap) {
            if (cap->payloadSize < 0 || cap->payloadSize > CBaseRTPStream::kFrameCapacity)
                std::abort();
        };
        // In a block of its own, so that a read past the input is reported.
        std::vector<uint8_t> wire(data, data + size);
        int used = 0;
        while (used < int(wire.size())) {
            const int n = stream.Consume(wire.data() + used, int(wire.size()) - used);
            if (n <= 0)
                break;
            used += n;
        }
        if (used > int(wire.size()))
            std::abort();
    }
    const std::string text(reinterpret_cast<const char *>(data), size);
    ReplyReader reader;
    int status = 0;
    reader.CheckReply(text.c_str(), 3, &status);
    QByteArray value;
    CBaseRTP::GetSession(text.c_str(), value);
    if (value.size() > CBaseRTP::kMaxValue)
        std::abort();
    reader.ParseDescribe(text.c_str());
    reader.ParseFormats(text.c_str());
    QByteArray sps;
    QByteArray pps;
    CBaseRTP::GetSPSPPS(text.c_str(), sps, pps);
    return 0;
}
