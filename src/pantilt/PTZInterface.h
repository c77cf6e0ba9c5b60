#pragma once

#include "PanTiltExport.h"
#include "PtzTypes.h"

#include <QMutex>
#include <QThread>

#include <atomic>

class QAbstractSocket;

// The controller interface. It derives from QThread for its object model only: it starts no
// thread, and every operation (socket waits included) runs on the caller's thread.
class PANTILT_EXPORT PTZInterface : public QThread
{
    Q_OBJECT
public:
    explicit PTZInterface(QObject *parent = nullptr);
    ~PTZInterface() override;

    // With `reuse` false the record is stored first; the connection always uses the stored one.
    virtual bool Connect(_PTZ_CONNECT_PARAM param, bool reuse) = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() = 0;
    // 0 done; negative failure codes per controller. A serial controller may rewrite `action`.
    virtual int DoPtzControl(_EnumPtzAction &action, int value) = 0;
    virtual int DoKeepAlive() = 0;
    // Builds "Authorization: Basic ...\r\n" from both when neither is empty; else keeps the old line.
    virtual void SetBase64String(QString user, QString password);

    void SetConnectInfo(_PTZ_CONNECT_PARAM param);
    void SetBaseUrl();
    void SetLiveControlUrl();
    void SetPanSpeed(int speed) { m_param.nPanSpeed = speed; }
    void SetTiltSpeed(int speed) { m_param.nTiltSpeed = speed; }

    const _PTZ_CONNECT_PARAM &connectInfo() const { return m_param; }
    int replyStatus() const { return m_nStatus; }

protected:
    // Connects the socket to the proxy when `viaProxy`, else to the camera, waiting up to the
    // record's time-out in 300 ms steps that a Disconnect cuts short; a socket that did not
    // connect is closed.
    bool ConnectSocket(QAbstractSocket *socket, bool viaProxy);

    // Set by Disconnect (possibly from another thread), cleared by Connect; a connect wait checks
    // it at each 300 ms step.
    std::atomic<bool> m_bAbort {true};
    // Taken by no operation; kept for callers that serialise through the controller.
    QMutex m_mutex;
    _PTZ_CONNECT_PARAM m_param;
    // Status code of the last complete HTTP reply.
    int m_nStatus = 200;
};
