// Drives the RTSP response parser and the interleaved-stream parser with arbitrary bytes. The
// parsers must never read outside the bytes given, must consume no more than they were given,
// and must leave the stream buffer bounded.
#include "DevProto4Log.h"
#include "RTSPWire.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

// The wire parser logs to the RTSP client's category, which RTSP4.cpp defines together with the
// whole client and its sockets.
Q_LOGGING_CATEGORY(lcDp4Rtsp, "ruridure.devproto4.rtsp", QtInfoMsg)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    const char *text = reinterpret_cast<const char *>(data);
    const int n = int(size);

    // Responses, one after the other, as the session reads them during start-up.
    RtspWire::ResponseState state;
    CSDP sdp;
    CSDP::_media_t medium;
    int pos = 0;
    for (int i = 0; i < 64 && pos < n; ++i) {
        int consumed = 0;
        const int result
            = RtspWire::ParseResponse(text + pos, n - pos, state, &sdp, i % 2 ? &medium : nullptr, &consumed);
        if (consumed < 0 || consumed > n - pos)
            abort();
        if (result == RtspWire::Incomplete) {
            if (consumed != 0)
                abort();
            break;
        }
        if (consumed == 0)
            abort(); // a complete response always takes its header block
        if (state.body.size() > RtspWire::MaxContentLength)
            abort();
    }

    // The same bytes as a stream, fed in pieces of varying size.
    QByteArray buffer;
    int resync = 0;
    RtspWire::StreamCallbacks callbacks;
    callbacks.onPacket = [](int channel, const char *, int length) {
        if (channel % 2 != 0 || length < 0 || length > 65535)
            abort();
    };
    callbacks.onRtpInfo = [](int, const QByteArray &value) {
        if (value.size() > RtspWire::MaxLineLength)
            abort();
        uint16_t sequence = 0;
        RtspWire::RtpInfoSequence(value, "rtsp://127.0.0.1/stream=0", &sequence);
    };
    pos = 0;
    int piece = 1;
    while (pos < n) {
        const int take = qMin(n - pos, piece);
        buffer.append(text + pos, take);
        pos += take;
        piece = piece * 3 % 977 + 1;
        RtspWire::ParseStreaming(buffer, &resync, callbacks);
        if (buffer.size() > RtspWire::MaxHeaderBlock + RtspWire::MaxContentLength + 65540)
            abort();
    }

    RtspWire::_http_url url;
    RtspWire::ParseUrl(QByteArray(text, n), &url);
    RtspWire::Challenge challenge;
    RtspWire::ParseChallenge(QByteArray(text, n), &challenge);
    return 0;
}
