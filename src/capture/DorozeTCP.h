#pragma once

#include "BaseRTP.h"
#include "RTPStream.h"

#include <QByteArray>
#include <QString>

#include <memory>

class CBaseTCP : public CBaseRTP
{
public:
    using CBaseRTP::CBaseRTP;
};

// The IP camera reached by RTSP tunnelled through two HTTP connections: a long GET whose reply
// body is the RTSP reply stream (and then the interleaved RTP), and a long POST that carries the
// Base64-encoded requests. Every request and session field belongs to the device's worker.
// A failed open closes what it opened and is tried again (CBaseRTP::ScheduleRetry).
class CDorozeTCP : public CBaseTCP
{
public:
    explicit CDorozeTCP(const DEV_CREATE_PARAM &param);
    ~CDorozeTCP() override;

    using CBaseDev::SendKA;
    bool SendGet(unsigned int get, unsigned int, int *status);
    bool SendPost(unsigned int post, unsigned int get);
    bool SendOption(unsigned int post, unsigned int get);
    bool SendDescribe(unsigned int post, unsigned int get);
    bool SendSetupVideo(unsigned int post, unsigned int get);
    bool SendSetupAudio(unsigned int post, unsigned int get);
    bool SendPlay(unsigned int post, unsigned int get);
    bool SendKA(unsigned int post);
    bool GetSPSPPS(const char *sdp);
    void MakeVideoURL(QString &out);
    void MakeAudioURL(QString &out);
    bool OpenVideo(int tag, int channel, int *status);
    bool CloseVideo(int tag, int channel, bool reconnect);
    bool SetFpsInfo(int step);

protected:
    bool Execute(_MCX_CMD_DATA *cmd) override;
    void OnWorkerExit() override;

private:
    void ResetSession();
    // Sends one RTSP request on the POST connection and reads its reply from the GET connection.
    bool Exchange(unsigned int post, unsigned int get, const QByteArray &request, QByteArray &reply, int maxBody);
    unsigned short Port() const;

    std::unique_ptr<CBaseTCPStream> m_pStream;
    QString m_strCookie;
    unsigned int m_hGet = 0;
    unsigned int m_hPost = 0;
    QByteArray m_sps;
    QByteArray m_pps;
};
