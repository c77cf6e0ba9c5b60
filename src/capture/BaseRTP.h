#pragma once

#include "BaseDev.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

class CRTPCodec;

// What every RTSP device needs: reply checks, values from replies and SDP text, the Basic
// credentials, the tunnel cookie, the media control URIs and formats of a DESCRIBE reply, and
// bounded request building and reply reading on the socket layer.
//
// A value taken from a device (content base, session id, control URI) longer than 1023 bytes
// fails the request that needs it; nothing is cut.
class CBaseRTP : public CBaseDev
{
public:
    static constexpr int kMaxValue = 1023;
    // Requests are built in a buffer of this size; one that does not fit fails.
    static constexpr int kRequestSize = 1024;
    static constexpr int kMaxReplyHeader = 4096;
    static constexpr int kMaxDescribeBody = 65536;

    explicit CBaseRTP(const DEV_CREATE_PARAM &param);

    // True for a whole reply ("\r\n\r\n") with "200 OK\r\n" and, when cseq > 0, that CSeq. Without
    // "200 OK" the status code goes to *status.
    virtual bool CheckReply(const char *reply, int cseq, int *status);
    // The text between key and the next end; false when either is missing or the value is too long.
    virtual bool GetProperty(const char *text, const char *key, QByteArray &out, const char *end);
    // Base64 of "user:password".
    virtual void MakeAuth(QString &out);
    // Six random numbers in hexadecimal (the system's generator: the cookie ties the tunnel's
    // two connections together).
    virtual void MakeCookie(QString &out);

    bool ParseSetupUri(const char *sdp, const char *media, QByteArray &out);
    // Video and audio control URIs; true when the video one was found.
    bool ParseDescribe(const char *sdp);
    // Video codec and audio format from the media lines; false for a video payload the library
    // cannot take apart.
    bool ParseFormats(const char *sdp);

    // The session id of a SETUP reply, cut before ";timeout"; false without either.
    static bool GetSession(const char *reply, QByteArray &out);
    // The SDP's sprop-parameter-sets, decoded.
    static bool GetSPSPPS(const char *sdp, QByteArray &sps, QByteArray &pps);
    // A control URI made absolute against the content base (given without "rtsp://").
    static QByteArray ResolveControl(const QByteArray &control, const QByteArray &contentBase);

    // Builds a request in kRequestSize bytes; false when it does not fit.
    static bool Format(QByteArray &out, const char *format, ...) __attribute__((format(printf, 2, 3)));
    // Sends the text whole, Base64-encoded when asked.
    static bool SendText(unsigned int sock, unsigned long timeout, const QByteArray &text, bool base64);
    // Reads one reply: the header by peeking, so that nothing after it is taken, then the body
    // its Content-Length announces (at most maxBody bytes). False on time-out, a closed
    // connection, a header above kMaxReplyHeader or a longer body.
    static bool RecvReply(unsigned int sock, unsigned long timeout, QByteArray &reply, int maxBody);

    // Checks a DESCRIBE reply (its Content-Length, CSeq and Content-Base) and learns the control
    // URIs and media formats of its SDP, and for H.264 the SDP's parameter sets.
    bool TakeDescribe(const QByteArray &reply, int cseq, QByteArray &sps, QByteArray &pps);
    // The parser of a video codec (112, 96, 80), H.264's with the SDP's parameter sets; null for
    // a codec not known.
    static CRTPCodec *MakeCodec(int videoCodec, const QByteArray &sps, const QByteArray &pps);
    // The host of the creation record.
    QByteArray Host() const;

    // The pause before the next attempt after a failed open, in milliseconds.
    int RetryDelayMs() const { return m_nRetryDelayMs; }

protected:
    // A failed open is tried again after a pause that starts at 1 s and doubles up to 30 s;
    // a stop or a close-video command cancels it. All of it belongs to the worker.
    void ScheduleRetry(int tag, int channel);
    void CancelRetry() { m_bRetry = false; }
    void ResetRetryDelay() { m_nRetryDelayMs = 1000; }
    // Queues the attempt that is due, or counts towards the next keep-alive while video is open.
    void OnIdle() override;
    int IdleWaitMs() const override;

    // The session's texts and numbers that every RTSP device keeps; back to empty.
    void ResetSessionFields();

    QString m_strUserAgent;
    QByteArray m_videoUri;
    QByteArray m_audioUri;
    QString m_strPath;
    QString m_strAuth;
    QByteArray m_contentBase;
    QByteArray m_session;
    int m_nCSeq = 0;
    int m_nTag = -1;
    int m_nChannel = -1;

private:
    bool m_bRetry = false;
    int m_nRetryTag = -1;
    int m_nRetryChannel = -1;
    QElapsedTimer m_retryClock;
    int m_nRetryDueMs = 0;
    int m_nRetryDelayMs = 1000;
};
