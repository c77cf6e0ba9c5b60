#pragma once

#include "BaseRTP.h"
#include "RTPStream.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <memory>

// One local RTP port of the process-wide table.
class CRTPPortInfo
{
public:
    enum STATUS { STATUS_FREE = 0, STATUS_RESERVED = 1, STATUS_ASSIGNED = 2 };

    void Set(STATUS status, unsigned int socket, unsigned short port, unsigned short port2)
    {
        m_nStatus = status;
        m_nSocket = socket;
        m_nPort = port;
        m_nPort2 = port2;
    }
    void Reserve() { Set(STATUS_RESERVED, 0, 0, 0); }
    void Assign(unsigned int socket, unsigned short port, unsigned short port2)
    {
        Set(STATUS_ASSIGNED, socket, port, port2);
    }
    void Release() { Set(STATUS_FREE, 0, 0, 0); }
    STATUS Status() const { return m_nStatus; }
    unsigned int Socket() const { return m_nSocket; }

private:
    STATUS m_nStatus = STATUS_FREE;
    unsigned int m_nSocket = 0;
    unsigned short m_nPort = 0;
    unsigned short m_nPort2 = 0;
};

// The UDP devices' base: each takes an even/odd pair of local ports 8000-8999 from a table
// shared by every UDP device of the process.
class CBaseUDP : public CBaseRTP
{
public:
    static constexpr int kPorts = 1000;
    static constexpr unsigned short kFirstPort = 8000;

    explicit CBaseUDP(const DEV_CREATE_PARAM &param)
        : CBaseRTP(param)
    { }

    // Reserves the next free even entry from the cursor on and binds both sockets.
    virtual bool BindRTP(unsigned short &port, unsigned int &socket1, unsigned int &socket2);
    // Closes the pair's sockets and gives the pair back.
    virtual void ReleaseRTP();
    // Reserves the next free even entry; its index, -1 when none.
    static int GetRTPPort();
    static void SetRTPPort(int index, unsigned int socket, unsigned short port, unsigned short port2);

protected:
    int m_nPortIndex = -1;

    // Guards s_rtp_map and s_rtp_port.
    static QMutex s_lock;
    static CRTPPortInfo s_rtp_map[kPorts];
    static unsigned short s_rtp_port;
};

// The IP camera reached by plain RTSP on one control connection, its RTP arriving on the
// device's UDP port pair. Every request and session field belongs to the device's worker.
class CDorozeUDP : public CBaseUDP
{
public:
    explicit CDorozeUDP(const DEV_CREATE_PARAM &param);
    ~CDorozeUDP() override;

    using CBaseDev::SendKA;
    bool SendDescribe(unsigned int conn, unsigned int);
    bool SendOption(unsigned int conn, unsigned int);
    bool SendSetupVideo(unsigned int conn, unsigned int, unsigned short port1, unsigned short port2);
    bool SendSetupAudio(unsigned int conn, unsigned int, unsigned short port1, unsigned short port2);
    bool SendPlay(unsigned int conn, unsigned int);
    bool SendKA(unsigned int conn, unsigned int);
    bool GetSPSPPS(const char *sdp);
    void MakeVideoURL(QString &out);
    void MakeAudioURL(QString &out);
    bool OpenVideo(int tag, int channel);
    bool CloseVideo(int tag, int channel, bool reconnect);

protected:
    bool Execute(_MCX_CMD_DATA *cmd) override;
    void OnWorkerExit() override;

private:
    void Init();
    bool Exchange(unsigned int conn, const QByteArray &request, QByteArray &reply, int maxBody);
    bool SendSetup(unsigned int conn, const QByteArray &controlUri, unsigned short port1, unsigned short port2);

    struct ParameterSets
    {
        QByteArray sps;
        QByteArray pps;
    };

    std::unique_ptr<CBaseUDPStream> m_pStream;
    std::unique_ptr<ParameterSets> m_pSets;
    unsigned int m_hConn = 0;
    unsigned int m_hRtp = 0;
};
