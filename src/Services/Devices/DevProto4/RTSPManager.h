#pragma once

#include "RTSP4.h"

#include <QDateTime>
#include <QObject>
#include <QSharedPointer>
#include <QThread>

#include <functional>

class CXDILive;
class CXDISearch;
class CXDIExport;

// Owner of one RTSP client session and of the thread it lives in; the only way the rest of
// the plug-in reaches a session. It checks that each command fits the session's kind and
// records the play mode after a successful playback or export command.
class CRTSPManager : public QObject
{
    Q_OBJECT

public:
    enum Kind { KindLive = 0, KindSearch = 1, KindExport = 2 };

    CRTSPManager(CXDILive *owner, QObject *parent = nullptr);
    CRTSPManager(CXDISearch *owner, QObject *parent = nullptr);
    CRTSPManager(CXDIExport *owner, QObject *parent = nullptr);
    ~CRTSPManager() override;

    bool CreateRTSP();
    void DestroyRTSP();

    bool Open(const XDI_RTSP::_RTSP_CONN_PARAM *param);
    void Close();
    bool RetryOpen();
    void SetNotifyStreamFunction(const std::function<void(_XDISTREAMDATA *)> &fn);
    void SetFrameWantedFunction(const std::function<bool()> &fn, const std::function<bool()> &idle = {});
    void WakeReads();
    void SetNotifyMsgFunction(NOTIFY_CALLBACK *callback);
    bool IsOpened() const;
    bool IsInitialized() const;
    bool IsConnected() const;
    bool IsConnecting() const;
    void SetConnected(bool connected);
    void SetPlayDateTime(const QDateTime &start);
    void SetPlayDateTime(const QDateTime &start, const QDateTime &end);
    int GetPbStatus() const;

    bool ForwardPlay(int speed);
    bool BackwardPlay(int speed);
    bool PreviewPlay();
    bool Pause(QDateTime *at, bool keepPosition);
    bool StepFowardPlay(const QDateTime &at);
    bool StepBackwardPlay(const QDateTime &at);
    bool TimeJump();
    bool ExportPlay(const QDateTime &start, const QDateTime &end);
    bool ExportStop();
    bool InitSendAudio();
    bool SendAudio(const void *data, unsigned long length);

    int GetKind() const { return m_kind; }
    // For the device checker and for tests; null after DestroyRTSP.
    CRTSP4 *GetSession() const { return m_pRTSP.data(); }

private:
    bool OpenedAs(int kind) const;

    int m_kind;
    CXDILive *m_pLive = nullptr;
    CXDISearch *m_pSearch = nullptr;
    CXDIExport *m_pExport = nullptr;
    QSharedPointer<CRTSP4> m_pRTSP;
    QSharedPointer<QThread> m_pThread;
};
