#include "SearchManager.h"

#include "DevProto4Log.h"
#include "RTSPManager.h"
#include "XDIObjects.h"

#include "Framework/CameraHandlerManager.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QMetaType>
#include <QRandomGenerator>
#include <QTcpSocket>

#include <algorithm>
#include <memory>

Q_LOGGING_CATEGORY(lcDp4Search, "ruridure.devproto4.search", QtInfoMsg)

namespace {

// Results of one receive.
enum RecvResult { RecvOk = 0, RecvRefused = -1, RecvTimeout = -2, RecvClosed = -3 };

} // namespace

void CSearchManagerThread::run()
{
    if (m_pClient)
        m_pClient->run();
}

CSearchManager::CSearchManager(CXDISearch *owner, QObject *parent)
    : QObject(parent)
    , m_pSearch(owner)
    , m_bExport(0)
{
    Init();
}

CSearchManager::CSearchManager(CXDIExport *owner, QObject *parent)
    : QObject(parent)
    , m_pExport(owner)
    , m_bExport(1)
{
    Init();
}

void CSearchManager::Init()
{
    qRegisterMetaType<EVENTLIST>("EVENTLIST");
    qRegisterMetaType<EVENTTYPE_LIST>("EVENTTYPE_LIST");
    const int size = m_bExport ? 1024 : 476411;
    m_reply.reserve(size + 8);
    m_read.reserve(size + 8);
    m_pThread = new CSearchManagerThread(this);
}

CSearchManager::~CSearchManager()
{
    m_stop = true;
    {
        QMutexLocker locker(&m_waitLock);
        m_wait.wakeAll();
    }
    if (m_pThread->isRunning())
        m_pThread->wait();
    else
        DeleteWorkerSockets();
    QSharedPointer<CRTSPManager> playback;
    {
        QMutexLocker locker(&m_lock);
        playback.swap(m_pPlayback);
        m_queue.clear();
    }
    if (playback && playback->IsOpened())
        playback->Close();
    playback.reset();
    delete m_pThread;
}

// --- Connection -----------------------------------------------------------------------------

void CSearchManager::SetConnectParam(const CXDISearchConnParam &param)
{
    QMutexLocker locker(&m_socketLock);
    if (!m_pParam)
        m_pParam = QSharedPointer<CXDISearchConnParam>::create();
    m_pParam->Address = param.Address;
    m_pParam->IsAsync = param.IsAsync;
    m_pParam->AsyncWaitTime = param.AsyncWaitTime;
    m_pParam->ModelParam = param.ModelParam;
    m_pParam->Password = param.Password;
    m_pParam->Port = param.Port;
    m_pParam->User = param.User;
    m_pParam->StreamPort = param.StreamPort;
}

QSharedPointer<CXDISearchConnParam> CSearchManager::GetConnectParam() const
{
    QMutexLocker locker(&m_socketLock);
    return m_pParam;
}

void CSearchManager::SetBase64String(const QString &user, const QString &password)
{
    if (user.isEmpty() || password.isEmpty())
        return;
    QMutexLocker locker(&m_socketLock);
    m_base64 = QString::fromLatin1((user + QLatin1Char(':') + password).toUtf8().toBase64());
}

bool CSearchManager::Connect(const CXDISearchConnParam &param, bool useStored)
{
    if (!useStored)
        SetConnectParam(param);
    Target target;
    {
        QMutexLocker locker(&m_socketLock);
        if (!m_pParam)
            return false;
        target.address = m_pParam->Address;
        target.port = quint16(m_pParam->Port & 0xFFFF);
        target.waitMs = m_pParam->AsyncWaitTime;
        target.user = m_pParam->User;
        target.password = m_pParam->Password;
    }
    SetBase64String(target.user, target.password);
    const bool connected = ConnectTo(target);
    if (connected)
        qCDebug(lcDp4Search, "SearchManager => Connect Session (%s : %d) ", target.address.toUtf8().constData(),
                int(target.port));
    else
        qCDebug(lcDp4Search, "SearchManager => Failed Connection (%s : %d) ", target.address.toUtf8().constData(),
                int(target.port));
    return connected;
}

bool CSearchManager::Connect(const QString &address, int port, const QString &user, const QString &password,
                             int timeoutMs)
{
    SetBase64String(user, password);
    Target target;
    target.address = address;
    target.port = quint16(port & 0xFFFF);
    target.waitMs = timeoutMs;
    target.user = user;
    target.password = password;
    connect(this, &CSearchManager::signalDisconnect, this, &CSearchManager::slotDisconnect,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    return ConnectTo(target);
}

bool CSearchManager::ConnectTo(const Target &given)
{
    Target target = given;
    target.valid = true;
    quint64 old = 0;
    {
        QMutexLocker locker(&m_socketLock);
        old = m_socketId;
        m_pSocket = nullptr;
        m_socketId = 0;
        m_target = target;
        m_address = target.address;
    }
    // The worker owns every socket it was handed and deletes the old one after what it is
    // doing now; whoever talks to it afterwards finds the new connection.
    if (old) {
        auto item = QSharedPointer<CCommandItem>::create(CmdDisconnect);
        item->m_socketId = old;
        item->m_flag = true;
        PushItem(item);
    }
    auto *socket = new QTcpSocket;
    socket->connectToHost(target.address, target.port);
    if (!socket->waitForConnected(std::max(0, target.waitMs))) {
        delete socket;
        // The caller learns it from the answer; the worker need not say it again.
        m_lostTold = true;
        return false;
    }
    socket->moveToThread(m_pThread);
    {
        QMutexLocker locker(&m_socketLock);
        m_pSocket = socket;
        m_socketId = ++m_nextSocketId;
        m_workerSockets.push_back({m_socketId, socket});
    }
    m_lostTold = false;
    m_loginFailedTold = false;
    NotifyOwner(XDI_MSG_CONNECTED, 0);
    if (!m_pThread->isRunning() && !m_stop)
        m_pThread->start(QThread::InheritPriority);
    return true;
}

bool CSearchManager::IsConnected() const
{
    // A connection dropped after a bad reply is opened again by the next request: still
    // connected for the owner, until the camera cannot be reached.
    QMutexLocker locker(&m_socketLock);
    return m_pSocket != nullptr || (m_target.valid && m_socketId == 0 && !m_lostTold);
}

bool CSearchManager::IsWorkerRunning() const
{
    return m_pThread->isRunning() && !m_stop;
}

bool CSearchManager::Disconnect()
{
    {
        // An explicit disconnect ends the connection for good: nothing reopens it.
        QMutexLocker locker(&m_socketLock);
        m_target.valid = false;
    }
    // The replay has a connection of its own and ends now. Left to the queued command it would
    // wait behind requests that take seconds, and stay open for good when one of them drops the
    // search socket the command names (the command then does nothing).
    QSharedPointer<CRTSPManager> playback;
    {
        QMutexLocker locker(&m_lock);
        playback = m_pPlayback;
    }
    if (playback && playback->IsOpened())
        playback->Close();
    // The command closes the search socket only: a stream opened after this call is not its.
    return QueueDisconnect(false);
}

void CSearchManager::slotDisconnect()
{
    // The socket belongs to the worker; the disconnect is carried out there.
    Disconnect();
}

void CSearchManager::DoCheckConnection()
{
    QSharedPointer<CRTSPManager> playback;
    {
        QMutexLocker locker(&m_lock);
        playback = m_pPlayback;
    }
    if (playback && playback->IsOpened() && !playback->IsConnected() && !playback->IsConnecting())
        playback->RetryOpen();
    // The search connection is checked and reopened by the worker before its next request.
}

void CSearchManager::DoDisconnect(quint64 id, bool closeStream)
{
    QTcpSocket *socket = nullptr;
    {
        QMutexLocker locker(&m_socketLock);
        const auto it = std::find_if(m_workerSockets.begin(), m_workerSockets.end(),
                                     [id](const WorkerSocket &w) { return w.id == id; });
        if (id == 0 || it == m_workerSockets.end())
            return;
        socket = it->socket;
        m_workerSockets.erase(it);
        if (m_socketId == id) {
            m_pSocket = nullptr;
            m_socketId = 0;
        }
    }
    socket->abort();
    if (closeStream) {
        QSharedPointer<CRTSPManager> playback;
        {
            QMutexLocker locker(&m_lock);
            playback = m_pPlayback;
        }
        if (playback && playback->IsOpened())
            playback->Close();
    }
    delete socket;
}

void CSearchManager::DropSocket(quint64 id)
{
    DoDisconnect(id, false);
}

void CSearchManager::DeleteWorkerSockets()
{
    std::vector<WorkerSocket> sockets;
    {
        QMutexLocker locker(&m_socketLock);
        sockets.swap(m_workerSockets);
        m_pSocket = nullptr;
        m_socketId = 0;
    }
    for (const WorkerSocket &w : sockets) {
        w.socket->abort();
        delete w.socket;
    }
}

// --- Queue ----------------------------------------------------------------------------------

bool CSearchManager::PushItem(const QSharedPointer<CCommandItem> &item)
{
    QMutexLocker locker(&m_lock);
    if (item->m_type != CmdDisconnect && int(m_queue.size()) >= MaxQueue) {
        qCWarning(lcDp4Search) << "search command refused: the queue is full";
        return false;
    }
    m_queue.push_back(item);
    return true;
}

QSharedPointer<CCommandItem> CSearchManager::PopItem()
{
    QMutexLocker locker(&m_lock);
    if (m_queue.empty())
        return {};
    QSharedPointer<CCommandItem> item = m_queue.front();
    m_queue.pop_front();
    return item;
}

bool CSearchManager::AddQueueFromDisconnect()
{
    return QueueDisconnect(true);
}

bool CSearchManager::QueueDisconnect(bool closeStream)
{
    auto item = QSharedPointer<CCommandItem>::create(CmdDisconnect);
    item->m_flag = closeStream;
    {
        QMutexLocker locker(&m_socketLock);
        item->m_socketId = m_socketId;
    }
    return PushItem(item);
}

bool CSearchManager::AddQueueFromGetTimeRange()
{
    return PushItem(QSharedPointer<CCommandItem>::create(CmdTimeRange));
}

bool CSearchManager::AddQueueFromGetRecStatus(int kind, const QDateTime &time, int number)
{
    return PushItem(QSharedPointer<CCommandItem>::create(unsigned(kind), time, QDateTime(), number, false));
}

bool CSearchManager::AddQueueFromThumbnail(const QDateTime &time, unsigned long long value, int number)
{
    auto item = QSharedPointer<CCommandItem>::create(CmdThumbnail, time, QDateTime(), number, false);
    item->m_value = value;
    return PushItem(item);
}

bool CSearchManager::AddQueueFromGetExportSize(int code, const QDateTime &start, const QDateTime &end, int number,
                                               bool flag)
{
    return AddSync(QSharedPointer<CCommandItem>::create(unsigned(code), start, end, number, flag)) != 0;
}

bool CSearchManager::AddQueueFromGetEventList(const QDateTime &start, const QDateTime &end)
{
    return AddSync(QSharedPointer<CCommandItem>::create(CmdEventList, start, end, 0, false)) != 0;
}

unsigned long long CSearchManager::AddSync(const QSharedPointer<CCommandItem> &item)
{
    {
        QMutexLocker locker(&m_waitLock);
        item->m_ticket = ++m_nextTicket;
    }
    return PushItem(item) ? item->m_ticket : 0;
}

void CSearchManager::CompleteTicket(unsigned long long ticket)
{
    QMutexLocker locker(&m_waitLock);
    m_doneTicket = std::max(m_doneTicket, ticket);
    m_wait.wakeAll();
}

unsigned long long CSearchManager::WaitTicket(const QSharedPointer<CCommandItem> &item)
{
    const unsigned long long ticket = AddSync(item);
    if (ticket == 0)
        return 0;
    QDeadlineTimer deadline(SyncWaitMs);
    QMutexLocker locker(&m_waitLock);
    while (m_doneTicket < ticket && !m_stop && !deadline.hasExpired())
        m_wait.wait(&m_waitLock, 200);
    return m_doneTicket >= ticket ? ticket : 0;
}

unsigned long long CSearchManager::GetExportSize(const QDateTime &start, const QDateTime &end, int number, bool audio)
{
    QMutexLocker serial(&m_syncLock);
    // Nothing would carry the command out: answer at once instead of waiting for ever.
    if (!IsWorkerRunning())
        return 0;
    if (!WaitTicket(QSharedPointer<CCommandItem>::create(CmdExportSize, start, end, number, audio)))
        return 0;
    QMutexLocker locker(&m_waitLock);
    return m_exportSize;
}

unsigned long long CSearchManager::GetEventList(const QDateTime &start, const QDateTime &end, const QList<int> &types)
{
    QMutexLocker serial(&m_syncLock);
    {
        QMutexLocker locker(&m_waitLock);
        m_eventTypes = types;
    }
    if (!IsWorkerRunning())
        return 0;
    if (!WaitTicket(QSharedPointer<CCommandItem>::create(CmdEventList, start, end, 0, false)))
        return 0;
    QMutexLocker locker(&m_waitLock);
    return static_cast<unsigned long long>(m_events.size());
}

QString CSearchManager::GetEventList(unsigned long long first, unsigned long long last) const
{
    QMutexLocker locker(&m_waitLock);
    return SearchWire::EventText(m_events, first, last);
}

// --- Worker ---------------------------------------------------------------------------------

void CSearchManager::run()
{
    if (!m_stop) {
        for (;;) {
            QSharedPointer<CCommandItem> item = PopItem();
            if (!item) {
                KeepAlive();
                QThread::msleep(200);
            } else {
                Execute(item);
                QThread::msleep(100);
            }
            item.reset();
            if (m_stop)
                break;
        }
    }
    qCDebug(lcDp4Search, "CSearchManager  :: thread exit ...");
    DeleteWorkerSockets();
}

void CSearchManager::Execute(const QSharedPointer<CCommandItem> &item)
{
    switch (item->m_type) {
    case CmdTimeRange:
        GetTimeRange();
        break;
    case CmdMinuteList:
        GetMinuteList(item->m_start, item->m_number);
        break;
    case Cmd30MinuteList:
        Get30MinuteList(item->m_start, item->m_number);
        break;
    case Cmd1DayList:
        Get1DayList(item->m_start, item->m_number);
        break;
    case CmdExportSize: {
        const unsigned long long size = CalcExportSize(item->m_start, item->m_end, item->m_flag);
        {
            QMutexLocker locker(&m_waitLock);
            m_exportSize = size;
        }
        CompleteTicket(item->m_ticket);
        break;
    }
    case CmdThumbnail:
        GetThumbnailData(item->m_start);
        break;
    case CmdEventList: {
        QList<int> kinds;
        {
            QMutexLocker locker(&m_waitLock);
            kinds = m_eventTypes;
        }
        EVENTLIST events;
        GetEventRecList(item->m_start, item->m_end, kinds, &events);
        {
            QMutexLocker locker(&m_waitLock);
            m_events = events;
        }
        CompleteTicket(item->m_ticket);
        break;
    }
    case CmdDisconnect:
        DoDisconnect(item->m_socketId, item->m_flag);
        break;
    default:
        break;
    }
}

void CSearchManager::KeepAlive()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastKeepAlive < KeepAliveMs)
        return;
    {
        // A connection dropped after a bad reply is opened again here, and a camera that has
        // gone is noticed while nobody asks anything.
        QMutexLocker locker(&m_socketLock);
        if (!m_pSocket && !m_target.valid)
            return;
    }
    m_lastKeepAlive = now;
    QDateTime range[2];
    GetDateTimeRange(range);
}

bool CSearchManager::GetDateTimeRange(QDateTime *range)
{
    MCX_PARAM_FL first;
    MCX_PARAM_FL last;
    if (!GotoFL(&first, -1) || !GotoFL(&last, 1))
        return false;
    range[0] = SearchWire::TimeOfAnswer(first);
    range[1] = SearchWire::TimeOfAnswer(last);
    return true;
}

// --- Exchange -------------------------------------------------------------------------------

QTcpSocket *CSearchManager::UsableSocket(quint64 *id)
{
    QTcpSocket *socket = nullptr;
    Target target;
    {
        QMutexLocker locker(&m_socketLock);
        socket = m_pSocket;
        *id = m_socketId;
        target = m_target;
    }
    if (socket) {
        // A camera that closed an idle connection shows it only when the socket is read.
        if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesAvailable() == 0)
            socket->waitForReadyRead(0);
        if (socket->bytesAvailable() > 0)
            socket->readAll(); // nothing was asked: what lies there belongs to no request
        if (socket->state() == QAbstractSocket::ConnectedState)
            return socket;
        DropSocket(*id);
    }
    *id = 0;
    if (!target.valid || m_stop)
        return nullptr;
    // Reopen with what the last Connect used.
    auto *fresh = new QTcpSocket;
    fresh->connectToHost(target.address, target.port);
    if (!fresh->waitForConnected(std::max(0, std::min(target.waitMs, 10000)))) {
        const QString error = fresh->errorString();
        delete fresh;
        // The camera cannot be reached: the one case the owner hears of as a lost connection.
        if (!m_lostTold.exchange(true)) {
            qCWarning(lcDp4Search).noquote()
                << "search connection to" << target.address << target.port << "lost:" << error;
            NotifyOwner(XDI_MSG_DISCONNECTED, 0);
        }
        return nullptr;
    }
    {
        QMutexLocker locker(&m_socketLock);
        if (!m_target.valid) {
            delete fresh;
            return nullptr;
        }
        m_pSocket = fresh;
        m_socketId = *id = ++m_nextSocketId;
        m_workerSockets.push_back({m_socketId, fresh});
    }
    ++m_reconnects;
    if (m_lostTold.exchange(false)) {
        qCInfo(lcDp4Search).noquote() << "search connection to" << target.address << target.port << "is back";
        NotifyOwner(XDI_MSG_CONNECTED, 0);
    }
    return fresh;
}

QByteArray CSearchManager::AuthLine(const QString &query)
{
    QString user;
    QString password;
    {
        QMutexLocker locker(&m_socketLock);
        user = m_target.user;
        password = m_target.password;
    }
    if (m_challenge.scheme == "Digest") {
        const QByteArray cnonce = QByteArray::number(QRandomGenerator::global()->generate64(), 16);
        return RtspWire::DigestLine("GET", SearchWire::RequestUri(query), user.toUtf8(), password.toUtf8(), m_challenge,
                                    ++m_nonceCount, cnonce);
    }
    if (m_challenge.scheme == "Basic" && !user.isEmpty() && !password.isEmpty())
        return RtspWire::BasicLine(user.toUtf8(), password.toUtf8());
    return QByteArray();
}

bool CSearchManager::TakeChallenge(const SearchWire::ReplyInfo &info)
{
    QString user;
    QString password;
    {
        QMutexLocker locker(&m_socketLock);
        user = m_target.user;
        password = m_target.password;
    }
    RtspWire::Challenge digest;
    int basics = 0;
    int others = 0;
    for (const QByteArray &value : SearchWire::AuthenticateValues(m_reply.constData(), info.headerLength)) {
        RtspWire::Challenge challenge;
        if (!RtspWire::ParseChallenge(value, &challenge)) {
            ++others;
        } else if (challenge.scheme == "Digest") {
            const QByteArray algorithm = challenge.algorithm.toUpper();
            if (digest.scheme.isEmpty() && (algorithm.isEmpty() || algorithm == "MD5" || algorithm == "MD5-SESS"))
                digest = challenge;
            else
                ++others;
        } else {
            ++basics;
        }
    }
    if (!digest.scheme.isEmpty()) {
        if (user.isEmpty())
            return false;
        m_challenge = digest;
        m_nonceCount = 0;
        return true;
    }
    // Basic sends the password in clear: only when the camera offers nothing else, and never
    // with an empty user or password.
    if (basics > 0 && others == 0 && !user.isEmpty() && !password.isEmpty()) {
        m_challenge = RtspWire::Challenge();
        m_challenge.scheme = "Basic";
        return true;
    }
    return false;
}

int CSearchManager::RecvData(QTcpSocket *socket, SearchWire::ReplyInfo *info)
{
    m_reply.clear();
    m_read.clear();
    for (;;) {
        bool closed = false;
        if (socket->bytesAvailable() == 0 && !socket->waitForReadyRead(ReadWaitMs)) {
            if (socket->state() == QAbstractSocket::ConnectedState)
                return RecvTimeout;
            if (m_reply.isEmpty())
                return RecvClosed;
            // What came before the close is all there is: a body without a length ends here.
            closed = true;
        }
        if (m_stop)
            return RecvTimeout;
        if (!closed) {
            const qint64 room = qint64(SearchWire::MaxReply) - m_reply.size();
            m_read = socket->read(std::max<qint64>(1, std::min<qint64>(room, 64 * 1024)));
            if (m_read.isEmpty())
                return RecvTimeout;
            if (qint64(m_read.size()) > room) {
                info->malformed = true;
                return RecvRefused;
            }
            m_reply.append(m_read);
            m_read.clear();
        }
        const int check
            = SearchWire::RecvCheck(m_reply.constData(), static_cast<unsigned long>(m_reply.size()), info, closed);
        if (check == 1 && !closed)
            continue;
        if (check == 1)
            info->malformed = true;
        if (!info->malformed)
            m_reply = SearchWire::ReplyOf(m_reply.constData(), static_cast<unsigned long>(m_reply.size()), *info);
        return check == 0 && !info->malformed ? RecvOk : RecvRefused;
    }
}

bool CSearchManager::SendOnce(QTcpSocket *socket, const QString &query, SearchWire::ReplyInfo *)
{
    QString host;
    {
        QMutexLocker locker(&m_socketLock);
        host = m_address;
    }
    const QByteArray text = SearchWire::RequestText(query, host, AuthLine(query));
    if (text.isEmpty())
        return false;
    if (socket->write(text) < 1)
        return false;
    socket->waitForBytesWritten(ReadWaitMs);
    return true;
}

bool CSearchManager::Exchange(const QString &query)
{
    bool authTried = false;
    bool reopened = false;
    for (int round = 0; round < 3 && !m_stop; ++round) {
        quint64 id = 0;
        QTcpSocket *socket = UsableSocket(&id);
        if (!socket)
            return false;
        SearchWire::ReplyInfo info;
        if (!SendOnce(socket, query, &info)) {
            DropSocket(id);
            return false;
        }
        const int result = RecvData(socket, &info);
        if (result == RecvOk) {
            m_loginFailedTold = false;
            return true;
        }
        if (result == RecvClosed && !reopened) {
            // The camera closed the connection as the request went out: once more on a new one.
            reopened = true;
            DropSocket(id);
            continue;
        }
        if (result == RecvRefused && info.status == 401 && !info.malformed && !authTried && TakeChallenge(info)) {
            authTried = true;
            continue;
        }
        if (result == RecvRefused && !info.malformed) {
            // A whole answer: the connection is still in step and stays.
            qCDebug(lcDp4Search) << "search reply refused, status" << info.status;
            if (info.status == 401 && !m_loginFailedTold.exchange(true)) {
                QString host;
                {
                    QMutexLocker locker(&m_socketLock);
                    host = m_address;
                }
                qCWarning(lcDp4Search).noquote() << "search login refused by" << host;
                NotifyOwner(XDI_MSG_LOGIN_FAILED, 0);
            }
            return false;
        }
        // Cut, late, silent or unframed: what is still on its way would be taken for the next
        // reply, so the connection goes now. The next request opens another.
        qCDebug(lcDp4Search) << "search exchange failed (" << result << "), status" << info.status
                             << "; the connection is dropped";
        DropSocket(id);
        return false;
    }
    return false;
}

QString CSearchManager::ReplyText() const
{
    const int zero = m_reply.indexOf('\0');
    return QString::fromLatin1(m_reply.constData(), zero < 0 ? m_reply.size() : zero);
}

// --- Requests -------------------------------------------------------------------------------

int CSearchManager::GetDayList(MCX_PARAM_CALENDAR *calendar, MCX_PARAM_DATETIME *date)
{
    if (!date)
        return -1;
    if (!Exchange(SearchWire::MonthQuery(*date)) || !SearchWire::ParseCalendar(calendar, ReplyText()))
        return -1;
    SearchWire::CheckMonthAnswer(calendar, *date);
    return 0;
}

int CSearchManager::GetMinuteList(MCX_PARAM_CALENDAR *calendar, MCX_PARAM_DATETIME *date)
{
    if (!date)
        return -1;
    if (!Exchange(SearchWire::HourQuery(*date)) || !SearchWire::ParseCalendar(calendar, ReplyText()))
        return -1;
    SearchWire::CheckHourAnswer(calendar, *date);
    return 0;
}

namespace {

// A camera has one channel: its slots are channel 0 of the time line; `entry` must outlive `ex`.
template<class Record>
COMMONDEFINE::REC_RANGE_INFO_EX Extended(const Record &record, int slotCount, COMMONDEFINE::REC_RANGE_CHANNEL_EX &entry)
{
    entry.status = record.flags[0];
    entry.overlap = nullptr;
    entry.items = std::max(0, std::min(slotCount, Record::Slots));
    COMMONDEFINE::REC_RANGE_INFO_EX ex;
    ex.channels = &entry;
    ex.channel_count = 1;
    ex.start_time = record.start_time;
    ex.count = record.count;
    return ex;
}

} // namespace

int CSearchManager::GetMinuteList(const QDateTime &start, int hours)
{
    auto record = std::make_unique<REC_RANGE_1MIN_INFO>();
    int slotCount = 0;
    const int result = SearchWire::WalkMinuteList(
        start, hours, record.get(), &slotCount,
        [this](MCX_PARAM_CALENDAR *c, MCX_PARAM_DATETIME *d) { return GetMinuteList(c, d); });
    if (result != 0)
        return result;
    COMMONDEFINE::REC_RANGE_1MIN_INFO_EX ex;
    COMMONDEFINE::REC_RANGE_CHANNEL_EX entry;
    static_cast<COMMONDEFINE::REC_RANGE_INFO_EX &>(ex) = Extended(*record, slotCount, entry);
    NotifyOwner(XDI_MSG_RECORD_STATUS_1, reinterpret_cast<unsigned long long>(&ex));
    return 0;
}

int CSearchManager::Get30MinuteList(const QDateTime &start, int hours)
{
    auto record = std::make_unique<REC_RANGE_30MIN_INFO>();
    int slotCount = 0;
    const int result = SearchWire::Walk30MinuteList(
        start, hours, record.get(), &slotCount,
        [this](MCX_PARAM_CALENDAR *c, MCX_PARAM_DATETIME *d) { return GetMinuteList(c, d); });
    if (result != 0)
        return result;
    COMMONDEFINE::REC_RANGE_30MIN_INFO_EX ex;
    COMMONDEFINE::REC_RANGE_CHANNEL_EX entry;
    static_cast<COMMONDEFINE::REC_RANGE_INFO_EX &>(ex) = Extended(*record, slotCount, entry);
    NotifyOwner(XDI_MSG_RECORD_STATUS_2, reinterpret_cast<unsigned long long>(&ex));
    return 0;
}

int CSearchManager::Get1DayList(const QDateTime &start, int days)
{
    auto record = std::make_unique<REC_RANGE_1DAY_INFO>();
    int slotCount = 0;
    const int result
        = SearchWire::Walk1DayList(start, days, record.get(), &slotCount,
                                   [this](MCX_PARAM_CALENDAR *c, MCX_PARAM_DATETIME *d) { return GetDayList(c, d); });
    if (result != 0)
        return result;
    COMMONDEFINE::REC_RANGE_1DAY_INFO_EX ex;
    COMMONDEFINE::REC_RANGE_CHANNEL_EX entry;
    static_cast<COMMONDEFINE::REC_RANGE_INFO_EX &>(ex) = Extended(*record, slotCount, entry);
    NotifyOwner(XDI_MSG_RECORD_STATUS_3, reinterpret_cast<unsigned long long>(&ex));
    return 0;
}

unsigned long long CSearchManager::CalcExportSize(const QDateTime &start, const QDateTime &end, bool audio)
{
    // A failed exchange, or a reply without the size, answers 0: an earlier period's size
    // would be a wrong answer for this one.
    if (!Exchange(SearchWire::ExportSizeQuery(start, end, audio)))
        return 0;
    unsigned long long size = 0;
    SearchWire::ParseNumber(QStringLiteral("clipcopy_size"), size, ReplyText());
    return size;
}

bool CSearchManager::GetEventRecList(const QDateTime &start, const QDateTime &end, const QList<int> &kinds,
                                     EVENTLIST *events)
{
    const QList<int> codes = SearchWire::EventCodesOfKinds(kinds);
    if (!Exchange(SearchWire::EventQuery(start, end)))
        return false;
    return SearchWire::ParseEvents(codes, start, end, QStringLiteral("event_list"), ReplyText(), events);
}

int CSearchManager::GetThumbnailData(const QDateTime &time)
{
    const MCX_PARAM_DATETIME date = SearchWire::DateOf(time);
    if (!Exchange(SearchWire::ThumbnailQuery(date)))
        return -1;
    MCX_PARAM_CALENDAR calendar;
    const char *picture = nullptr;
    int length = 0;
    bool found = false;
    SearchWire::ParseThumbnail(&calendar, m_reply.constData(), m_reply.size(), &picture, &length, &found);
    CCameraHandlerManager *owner = Owner();
    if (!found || !owner)
        return 0;
    _XDIDATAVIDEO video;
    video.codec = 3;
    video.width = 1920;
    video.height = 1080;
    video.one = 1;
    video.frameType = 1;
    video.oneByte = 1;
    _XDISTREAMDATA data;
    data.marker = 2;
    data.dataType = XDI_STREAM_DATA_THUMBNAIL;
    data.channel = 0;
    data.data = reinterpret_cast<const uint8_t *>(picture);
    data.length = uint32_t(length);
    data.header = &video;
    const QDateTime at(QDate(calendar.year, calendar.month, calendar.day), QTime(calendar.hour, calendar.minute, 0),
                       Qt::UTC);
    data.arrivalSec = data.mediaSec = at.isValid() ? at.toSecsSinceEpoch() : 0;
    data.flag = 1;
    owner->NotifyStream(OwnerHandle(), &data);
    return 0;
}

bool CSearchManager::GotoFL(MCX_PARAM_FL *answer, int direction)
{
    if (!Exchange(SearchWire::FirstLastQuery(direction)))
        return false;
    return SearchWire::ParseFirstLast(answer, ReplyText());
}

int CSearchManager::GetTimeRange()
{
    QDateTime range[2];
    if (!GetDateTimeRange(range))
        return -1;
    m_first = QDateTime(range[0].date(), range[0].time(), Qt::UTC);
    m_last = QDateTime(range[1].date(), range[1].time(), Qt::UTC);
    const QDateTime now = QDateTime::currentDateTime();
    REC_START_END_INFO info;
    info.now = QDateTime(now.date(), now.time(), Qt::UTC);
    info.first = m_first;
    info.last = m_last;
    NotifyOwner(XDI_MSG_RECORD_RANGE, reinterpret_cast<unsigned long long>(&info));
    return 0;
}

// --- Playback -------------------------------------------------------------------------------

bool CSearchManager::OpenStream(const XDI_RTSP::_RTSP_CONN_PARAM *param)
{
    QSharedPointer<CRTSPManager> playback;
    {
        QMutexLocker locker(&m_lock);
        if (!m_pPlayback) {
            m_pPlayback = m_bExport ? QSharedPointer<CRTSPManager>(new CRTSPManager(m_pExport))
                                    : QSharedPointer<CRTSPManager>(new CRTSPManager(m_pSearch));
        }
        playback = m_pPlayback;
    }
    // The session's thread initialises it; a manager that never gets there fails the open
    // rather than holding the caller.
    QDeadlineTimer deadline(InitWaitMs);
    while (!playback->IsInitialized()) {
        if (deadline.hasExpired()) {
            qCWarning(lcDp4Search) << "playback session not initialised in time";
            return false;
        }
        QThread::usleep(100);
    }
    playback->SetNotifyStreamFunction([this](_XDISTREAMDATA *data) { OnNotifyStream(data); });
    playback->SetNotifyMsgFunction(this);
    return playback->Open(param);
}

namespace {

template<class F>
auto WithPlayback(QMutex &lock, const QSharedPointer<CRTSPManager> &field, bool needOpened, F f)
    -> decltype(f(static_cast<CRTSPManager *>(nullptr)))
{
    QSharedPointer<CRTSPManager> playback;
    {
        QMutexLocker locker(&lock);
        playback = field;
    }
    if (!playback || (needOpened && !playback->IsOpened()))
        return {};
    return f(playback.data());
}

} // namespace

bool CSearchManager::CloseStream()
{
    return WithPlayback(m_lock, m_pPlayback, false, [](CRTSPManager *p) {
        p->Close();
        return true;
    });
}

bool CSearchManager::IsConnectedStream() const
{
    return WithPlayback(m_lock, m_pPlayback, false, [](CRTSPManager *p) { return p->IsConnected(); });
}

bool CSearchManager::SetPlayDateTime(const QDateTime &time)
{
    return WithPlayback(m_lock, m_pPlayback, false, [&](CRTSPManager *p) {
        p->SetPlayDateTime(time);
        return true;
    });
}

int CSearchManager::GetPBStatus() const
{
    return WithPlayback(m_lock, m_pPlayback, false, [](CRTSPManager *p) { return p->GetPbStatus(); });
}

bool CSearchManager::ExportPlay(const QDateTime &start, const QDateTime &end)
{
    return WithPlayback(m_lock, m_pPlayback, true, [&](CRTSPManager *p) { return p->ExportPlay(start, end); });
}

bool CSearchManager::ExportStop()
{
    return WithPlayback(m_lock, m_pPlayback, true, [](CRTSPManager *p) { return p->ExportStop(); });
}

bool CSearchManager::ForwardPlay(int speed)
{
    return WithPlayback(m_lock, m_pPlayback, true, [&](CRTSPManager *p) { return p->ForwardPlay(speed); });
}

bool CSearchManager::BackwardPlay(int speed)
{
    return WithPlayback(m_lock, m_pPlayback, true, [&](CRTSPManager *p) { return p->BackwardPlay(speed); });
}

bool CSearchManager::Pause(QDateTime *at, bool keepPosition)
{
    return WithPlayback(m_lock, m_pPlayback, true, [&](CRTSPManager *p) { return p->Pause(at, keepPosition); });
}

bool CSearchManager::StepFowardPlay(const QDateTime &at)
{
    return WithPlayback(m_lock, m_pPlayback, true, [&](CRTSPManager *p) { return p->StepFowardPlay(at); });
}

bool CSearchManager::StepBackwardPlay(const QDateTime &at)
{
    return WithPlayback(m_lock, m_pPlayback, true, [&](CRTSPManager *p) { return p->StepBackwardPlay(at); });
}

bool CSearchManager::TimeJump()
{
    return WithPlayback(m_lock, m_pPlayback, true, [](CRTSPManager *p) { return p->TimeJump(); });
}

// --- Owner ----------------------------------------------------------------------------------

CCameraHandlerManager *CSearchManager::Owner() const
{
    if (m_bExport)
        return m_pExport;
    return m_pSearch;
}

unsigned long long CSearchManager::OwnerHandle() const
{
    if (m_bExport)
        return reinterpret_cast<unsigned long long>(static_cast<CXDIBase *>(m_pExport));
    return reinterpret_cast<unsigned long long>(static_cast<CXDIBase *>(m_pSearch));
}

void CSearchManager::NotifyOwner(unsigned int type, unsigned long long param1)
{
    CCameraHandlerManager *owner = Owner();
    if (!owner)
        return;
    _XDINOTIFYMSG message;
    message.type = type;
    message.param1 = param1;
    owner->NotifyMessage(OwnerHandle(), &message);
}

void CSearchManager::OnNotifyMessage(unsigned int code, unsigned long long)
{
    NotifyOwner(code, 0);
}

void CSearchManager::OnNotifyStream(_XDISTREAMDATA *data)
{
    CCameraHandlerManager *owner = Owner();
    if (data && owner)
        owner->NotifyStream(OwnerHandle(), data);
}
