#pragma once

#include "RTSP4.h"
#include "RTSPWire.h"
#include "SearchWire.h"

#include "Framework/XDIParams.h"

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <deque>
#include <vector>

class CCameraHandlerManager;
class CRTSPManager;
class CSearchManager;
class CXDIExport;
class CXDISearch;
class QTcpSocket;

typedef QList<_EVENT_RECORD_DATA> EVENTLIST;
typedef QList<int> EVENTTYPE_LIST;

// One queued command of the search client.
class CCommandItem
{
public:
    explicit CCommandItem(unsigned int type)
        : m_type(type)
    { }
    CCommandItem(unsigned int type, const QDateTime &start, const QDateTime &end, int number, bool flag)
        : m_type(type)
        , m_number(number)
        , m_start(start)
        , m_end(end)
        , m_flag(flag)
    { }

    unsigned int m_type = 0;
    int m_number = 0;
    unsigned long long m_value = 0;
    QDateTime m_start;
    QDateTime m_end;
    bool m_flag = false;
    // Disconnect commands: the serial number of the socket that was current when the command
    // was queued (0: none), and whether an opened playback stream closes with it.
    quint64 m_socketId = 0;
    // Synchronous commands: the ticket the caller waits for.
    unsigned long long m_ticket = 0;
};

class CSearchManagerThread : public QThread
{
    Q_OBJECT

public:
    explicit CSearchManagerThread(CSearchManager *client)
        : m_pClient(client)
    { }

protected:
    void run() override;

private:
    CSearchManager *m_pClient;
};

// The camera's recorded-data client: one HTTP/1.1 connection to its search CGI, every request
// carried out by a worker thread from a first-in first-out queue, the connection kept alive
// while idle (a first/last pair every 15 s), and playback handed to an RTSP session manager.
// Results and frames go to the owning search or export object through its handler registry.
//
// Threads: callers (the owner's thread) queue commands and wait for synchronous ones; the
// worker alone uses the search socket after the hand-over in Connect and owns every socket it
// was handed; the RTSP manager's threads call OnNotifyMessage and the stream callback.
//
// Logins: the first request of a connection carries no credentials. A 401 that offers Digest
// is answered with Digest (and later requests on the same challenge count up its nonce), one
// that offers Basic alone with Basic when a user and a password are both set; the request is
// sent once more and a second 401 fails it, and the owner hears once that the login failed
// (message 10) until a request goes through again.
//
// Failures: a reply that is complete, whatever its status, leaves the connection in step and
// it is kept. A reply that is cut, late, silent or cannot be framed would be read as the next
// request's, so that connection is dropped at once and the next request opens another. Neither
// touches a playback or export stream (it has a connection of its own) nor tells the owner;
// the owner hears "disconnected" (message 2) only when the camera cannot be reached at all,
// once, and "connected" (message 1) when the worker reaches it again. Only the owner's own
// Disconnect or a new Connect closes an opened playback stream with the search connection.
class CSearchManager : public QObject, public NOTIFY_CALLBACK
{
    Q_OBJECT

public:
    // Bounds: queued commands beyond MaxQueue are refused (disconnects always go in);
    // synchronous callers wait at most SyncWaitMs; OpenStream waits for the session's
    // initialisation at most InitWaitMs.
    static constexpr int MaxQueue = 1024;
    static constexpr int SyncWaitMs = 30000;
    static constexpr int InitWaitMs = 5000;
    static constexpr int ReadWaitMs = 3000;
    static constexpr qint64 KeepAliveMs = 15001;

    enum Command : unsigned int {
        CmdTimeRange = 0,
        CmdMinuteList = 1,
        Cmd30MinuteList = 2,
        Cmd1DayList = 3,
        CmdExportSize = 4,
        CmdThumbnail = 5,
        CmdEventList = 6,
        CmdDisconnect = 3000,
    };

    CSearchManager(CXDISearch *owner, QObject *parent = nullptr);
    CSearchManager(CXDIExport *owner, QObject *parent = nullptr);
    ~CSearchManager() override;

    bool Connect(const CXDISearchConnParam &param, bool useStored);
    bool Connect(const QString &address, int port, const QString &user, const QString &password, int timeoutMs);
    void SetConnectParam(const CXDISearchConnParam &param);
    QSharedPointer<CXDISearchConnParam> GetConnectParam() const;
    void SetBase64String(const QString &user, const QString &password);
    // True while the worker holds a connection or will open one for the next request; false
    // before Connect, after Disconnect and once the camera could not be reached.
    bool IsConnected() const;
    // Closes an opened playback stream at once and queues the search socket's disconnect.
    bool Disconnect();
    void DoCheckConnection();

    bool PushItem(const QSharedPointer<CCommandItem> &item);
    QSharedPointer<CCommandItem> PopItem();
    bool AddQueueFromDisconnect();
    bool AddQueueFromGetTimeRange();
    bool AddQueueFromGetRecStatus(int kind, const QDateTime &time, int number);
    bool AddQueueFromThumbnail(const QDateTime &time, unsigned long long value, int number);
    bool AddQueueFromGetExportSize(int code, const QDateTime &start, const QDateTime &end, int number, bool flag);
    bool AddQueueFromGetEventList(const QDateTime &start, const QDateTime &end);

    // Synchronous questions, one at a time; 0 when the worker is not running, the exchange
    // failed or the wait ran out.
    unsigned long long GetExportSize(const QDateTime &start, const QDateTime &end, int number, bool audio);
    unsigned long long GetEventList(const QDateTime &start, const QDateTime &end, const QList<int> &types);
    QString GetEventList(unsigned long long first, unsigned long long last) const;

    // Playback and export over RTSP.
    bool OpenStream(const XDI_RTSP::_RTSP_CONN_PARAM *param);
    bool CloseStream();
    bool IsConnectedStream() const;
    bool SetPlayDateTime(const QDateTime &time);
    int GetPBStatus() const;
    bool ExportPlay(const QDateTime &start, const QDateTime &end);
    bool ExportStop();
    bool ForwardPlay(int speed);
    bool BackwardPlay(int speed);
    bool Pause(QDateTime *at, bool keepPosition);
    bool StepFowardPlay(const QDateTime &at);
    bool StepBackwardPlay(const QDateTime &at);
    bool TimeJump();
    bool GotoFirst() { return true; }
    bool GotoLast() { return true; }

    void OnNotifyMessage(unsigned int code, unsigned long long value) override;
    void OnNotifyStream(_XDISTREAMDATA *data);

    // For tests: the connections the worker opened itself after the server closed one.
    int ReconnectCount() const { return m_reconnects.load(); }
    bool IsWorkerRunning() const;

    // The worker loop.
    void run();

public slots:
    void slotDisconnect();
    void slotSocketReadyRead() { }

signals:
    void signalDisconnect();

private:
    struct Target
    {
        QString address;
        quint16 port = 0;
        int waitMs = 10000;
        QString user;
        QString password;
        bool valid = false;
    };

    void Init();
    bool ConnectTo(const Target &target);
    // Queues the disconnect steps for the current search socket, with or without the closing of
    // an opened playback stream.
    bool QueueDisconnect(bool closeStream);
    void Execute(const QSharedPointer<CCommandItem> &item);
    // The disconnect steps for the socket with serial number `id`; an opened playback stream
    // is closed with it when `closeStream`.
    void DoDisconnect(quint64 id, bool closeStream);
    // Worker thread: ends and deletes the socket `id` at once, nothing else.
    void DropSocket(quint64 id);
    void DeleteWorkerSockets();
    void KeepAlive();
    bool GetDateTimeRange(QDateTime *range);
    void CompleteTicket(unsigned long long ticket);
    unsigned long long WaitTicket(const QSharedPointer<CCommandItem> &item);
    unsigned long long AddSync(const QSharedPointer<CCommandItem> &item);

    // The exchange: sends a query and receives its reply into m_reply; true for status 200.
    bool Exchange(const QString &query);
    // The connected search socket (reopened when it was closed or dropped) and its serial
    // number; null when there is none to be had.
    QTcpSocket *UsableSocket(quint64 *id);
    bool SendOnce(QTcpSocket *socket, const QString &query, SearchWire::ReplyInfo *info);
    int RecvData(QTcpSocket *socket, SearchWire::ReplyInfo *info);
    QByteArray AuthLine(const QString &query);
    bool TakeChallenge(const SearchWire::ReplyInfo &info);
    QString ReplyText() const;

    int GetDayList(MCX_PARAM_CALENDAR *calendar, MCX_PARAM_DATETIME *date);
    int GetMinuteList(MCX_PARAM_CALENDAR *calendar, MCX_PARAM_DATETIME *date);
    int GetMinuteList(const QDateTime &start, int hours);
    int Get30MinuteList(const QDateTime &start, int hours);
    int Get1DayList(const QDateTime &start, int days);
    unsigned long long CalcExportSize(const QDateTime &start, const QDateTime &end, bool audio);
    bool GetEventRecList(const QDateTime &start, const QDateTime &end, const QList<int> &kinds, EVENTLIST *events);
    int GetThumbnailData(const QDateTime &time);
    bool GotoFL(MCX_PARAM_FL *answer, int direction);
    int GetTimeRange();

    CCameraHandlerManager *Owner() const;
    unsigned long long OwnerHandle() const;
    void NotifyOwner(unsigned int type, unsigned long long param1);

    CXDISearch *m_pSearch = nullptr;
    CXDIExport *m_pExport = nullptr;
    int m_bExport = 0;

    // Worker thread only.
    QByteArray m_reply;
    QByteArray m_read;
    RtspWire::Challenge m_challenge;
    unsigned m_nonceCount = 0;
    qint64 m_lastKeepAlive = 0;
    QDateTime m_first;
    QDateTime m_last;

    std::atomic<bool> m_stop {false};
    std::atomic<int> m_reconnects {0};

    // m_socketLock guards the search socket field and its serial number, the sockets handed to
    // the worker, the connection target, the credentials and the stored record. A socket is
    // named by its serial number in commands: its address may belong to a newer one by then.
    struct WorkerSocket
    {
        quint64 id = 0;
        QTcpSocket *socket = nullptr;
    };
    mutable QMutex m_socketLock;
    QTcpSocket *m_pSocket = nullptr;
    quint64 m_socketId = 0;
    quint64 m_nextSocketId = 0;
    std::vector<WorkerSocket> m_workerSockets;
    // Whether the owner was last told that the camera cannot be reached, or that its login
    // failed; set by the worker, cleared by it and by Connect.
    std::atomic<bool> m_lostTold {false};
    std::atomic<bool> m_loginFailedTold {false};
    Target m_target;
    QString m_base64;
    QString m_address;
    QSharedPointer<CXDISearchConnParam> m_pParam;

    // m_lock guards the queue and the playback stream manager.
    mutable QMutex m_lock;
    std::deque<QSharedPointer<CCommandItem>> m_queue;
    QSharedPointer<CRTSPManager> m_pPlayback;

    // m_waitLock guards the tickets and the results the synchronous callers read.
    mutable QMutex m_waitLock;
    QWaitCondition m_wait;
    unsigned long long m_nextTicket = 0;
    unsigned long long m_doneTicket = 0;
    unsigned long long m_exportSize = 0;
    EVENTLIST m_events;
    EVENTTYPE_LIST m_eventTypes;

    // One synchronous question at a time.
    QMutex m_syncLock;

    CSearchManagerThread *m_pThread = nullptr;
};

Q_DECLARE_METATYPE(_EVENT_RECORD_DATA)
