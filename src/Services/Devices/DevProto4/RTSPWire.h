#pragma once

#include "SDP.h"

#include <QByteArray>

#include <functional>

// The wire side of the RTSP client, in functions that never touch a socket: parsing responses
// and the interleaved byte stream, the Transport and RTP-Info headers, URLs, and building the
// authorization lines. Every captured server reply can be fed to these as a test file.
//
// Every length is checked before it is read, and every buffer has an upper bound: a header
// block that does not end within MaxHeaderBlock bytes, or a Content-Length above
// MaxContentLength, is an error rather than a reason to keep buffering.
namespace RtspWire {

constexpr int MaxHeaderBlock = 64 * 1024;
constexpr int MaxContentLength = 1024 * 1024;
constexpr int MaxLineLength = 8192;
constexpr int ResyncWindow = 1025;

enum ParseResult { Error = -1, Done = 0, Incomplete = 1, AuthRequired = 2 };

// The last WWW-Authenticate challenge the server sent. A Digest challenge is preferred over
// any other offered in the same response.
struct Challenge
{
    QByteArray scheme; // "Basic" or "Digest", empty when none was understood
    QByteArray realm;
    QByteArray nonce;
    QByteArray opaque;
    QByteArray qop; // "auth" when the server offers it, else empty (RFC 2069 form)
    QByteArray algorithm;
    bool stale = false;
};

// What a session keeps from the responses it parses.
struct ResponseState
{
    int lastStatus = 0;
    int lastCSeq = -1;
    QByteArray body; // the body of the last response with a Content-Length above 0
    QByteArray sessionLine; // "Session: <id>" as received, cut before ";", with CR LF
    Challenge challenge;
    bool digestSeen = false;
};

// Parses the response at the front of `data` (`size` bytes), RTSP or (the HTTP tunnel's GET leg)
// HTTP. Results: Incomplete (nothing consumed), Done (status 200, or no status line), AuthRequired (401),
// Error (any other status, an overlong header block or an oversized body). `consumed` gets
// the bytes the response took (header block and body) for every result but Incomplete; with
// Error for a framing failure it is the whole of `size`.
// With a `medium` (a SETUP), the Transport header and the status fill it.
int ParseResponse(const char *data, int size, ResponseState &state, CSDP *sdp, CSDP::_media_t *medium, int *consumed);

// Reads the parameters of a Transport header value into the medium.
void ParseTransport(const QByteArray &value, CSDP::_media_t *medium);
// Reads an RTP-Info header value into the media of the description.
void ParseRtpInfo(const QByteArray &value, CSDP *sdp);
// Reads a WWW-Authenticate value; false when the scheme is neither Basic nor Digest.
bool ParseChallenge(const QByteArray &value, Challenge *challenge);

// Consumes the interleaved stream at the front of `buffer` while streaming: RTP frames (even
// channels) go to `onPacket`, RTCP frames are dropped, RTSP responses are skipped whole and
// their CSeq handed to `onResponse`, after `onRtpInfo` with the CSeq and the value of their
// RTP-Info header when they have one. Returns Incomplete when more bytes are needed, Done when
// it waits for bytes after lost framing, Error after more than four resynchronisations in a
// row. Bytes that can never become a frame are dropped, so the buffer stays bounded.
struct StreamCallbacks
{
    std::function<void(int channel, const char *data, int length)> onPacket;
    std::function<void(int cseq)> onResponse;
    std::function<void(int cseq, const QByteArray &rtpInfo)> onRtpInfo;
};

// The RTP-Info sequence number (RFC 2326 12.33) the entry for `url` gives; false when the value
// has no entry for it or the entry no seq.
bool RtpInfoSequence(const QByteArray &value, const QByteArray &url, uint16_t *sequence);
int ParseStreaming(QByteArray &buffer, int *resyncCount, const StreamCallbacks &callbacks);

// url: host[:port][/path][?query], with an IPv6 host in brackets.
struct _http_url
{
    QByteArray host;
    int port = 554;
    QByteArray path;
    QByteArray query;
    bool bracketed = false;
};
bool ParseUrl(const QByteArray &url, _http_url *out);
// The host as it goes into a URL: IPv6 literals in brackets.
QByteArray UrlHost(const QByteArray &host);
// The path of the HTTP tunnel's GET and POST for a session URL.
QByteArray TunnelPath(const QByteArray &url);

QByteArray BasicLine(const QByteArray &user, const QByteArray &password);
// "Authorization: Digest ..." with CR LF; with qop "auth" the nonce count and client nonce are
// included (RFC 2617 3.2.2), without it the RFC 2069 form.
QByteArray DigestLine(const QByteArray &method, const QByteArray &uri, const QByteArray &user,
                      const QByteArray &password, const Challenge &challenge, unsigned nonceCount,
                      const QByteArray &cnonce);

bool StartsWithIgnoreCase(const char *text, int length, const char *word);
// Index of CR LF CR LF in the first `size` bytes, or -1.
int FindHeaderEnd(const char *data, int size);

} // namespace RtspWire
