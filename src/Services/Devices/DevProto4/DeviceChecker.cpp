#include "DeviceChecker.h"
#include "DevProto4Log.h"

#include "LiveManager.h"
#include "XDILive.h"

#include "onvif/Onvif.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QTcpSocket>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <sstream>
#include <system_error>

Q_LOGGING_CATEGORY(lcDp4Checker, "ruridure.devproto4.checker", QtInfoMsg)

namespace {

QString threadId()
{
    std::ostringstream out;
    out << std::this_thread::get_id();
    return QString::fromStdString(out.str());
}

// A fixed-size text of the status record, which the library ends with a zero byte; read no
// further than the field even if it did not.
QString fieldText(const char *field, size_t size)
{
    return QString::fromUtf8(field, int(strnlen(field, size)));
}

constexpr int kProbeConnectMs = 1000;
// A camera may take as long to answer as a stream's set-up is allowed.
constexpr int kProbeAnswerMs = CLiveManager::kFirstPictureMsec;
// How often a probe under way looks whether the checker is stopped.
constexpr int kProbeStepMs = 50;

// Whether the camera's RTSP server answers an OPTIONS request: a camera without an ONVIF service
// and with no stream open (nobody watches it) is reached all the same. Any status line counts,
// a demand for credentials too: the server is there. Given up at once when `stopped` holds.
bool RtspServerAnswers(const QString &host, quint16 port, const QString &path, const std::function<bool()> &stopped)
{
    if (host.isEmpty() || port == 0)
        return false;
    QTcpSocket socket;
    socket.connectToHost(host, port);
    QElapsedTimer connecting;
    connecting.start();
    while (!socket.waitForConnected(kProbeStepMs)) {
        if (stopped() || connecting.elapsed() >= kProbeConnectMs || socket.state() == QAbstractSocket::UnconnectedState)
            return false;
    }
    const QString target = QStringLiteral("rtsp://%1:%2%3")
                               .arg(host)
                               .arg(port)
                               .arg(path.startsWith(QLatin1Char('/')) ? path : QStringLiteral("/") + path);
    socket.write(QStringLiteral("OPTIONS %1 RTSP/1.0\r\nCSeq: 1\r\n\r\n").arg(target).toUtf8());
    QByteArray answer;
    QElapsedTimer waited;
    waited.start();
    while (answer.size() < 9 && !stopped()) {
        const int step = CDeviceChecker::ProbeStepMsec(waited.elapsed(), kProbeAnswerMs);
        if (step == 0)
            break;
        if (socket.waitForReadyRead(step))
            answer += socket.readAll();
        else if (socket.state() != QAbstractSocket::ConnectedState)
            break;
    }
    socket.abort();
    return answer.startsWith("RTSP/1.0 ") || answer.startsWith("RTSP/1.1 ");
}

bool IsPictureLost(const CLiveManager::PictureWatch &picture, qint64 now)
{
    // The silence counts from the last frame's arrival, or from the open for a stream that has
    // brought none since (whatever the checks saw), except while a stream waits for its first
    // frame.
    return picture.watched && (picture.pictured || !picture.awaiting) && now >= picture.lostAt;
}

std::future<int> LaunchOnThread(std::function<int()> request)
{
    return std::async(std::launch::async, std::move(request));
}

} // namespace

CDeviceChecker::SpinGuard::SpinGuard(std::atomic_flag &lock)
    : m_lock(lock)
{
    while (m_lock.test_and_set(std::memory_order_acquire))
        std::this_thread::yield();
}

CDeviceChecker::SpinGuard::~SpinGuard()
{
    m_lock.clear(std::memory_order_release);
}

CDeviceChecker::CDeviceChecker(CLiveManager *manager)
    : m_pManager(manager)
    , m_launchRequest(LaunchOnThread)
{ }

CDeviceChecker::~CDeviceChecker()
{
    setPause(true);
    setStop(true);
    // The owner joins through stop_wait; a thread still running here would use a freed object.
    if (m_thread.joinable())
        m_thread.join();
}

void CDeviceChecker::start()
{
    if (m_thread.joinable())
        return;
    setStop(false);
    setConnected(false);
    m_thread = std::thread(&CDeviceChecker::work, this);
}

void CDeviceChecker::stop_wait()
{
    setPause(true);
    setStop(true);
    setConnected(false);
    if (m_thread.joinable())
        m_thread.join();
}

void CDeviceChecker::setPause(bool pause)
{
    SpinGuard guard(m_lock);
    m_pause = pause;
}

bool CDeviceChecker::isPause() const
{
    SpinGuard guard(m_lock);
    return m_pause;
}

void CDeviceChecker::setStop(bool stop)
{
    {
        std::lock_guard<std::mutex> wait(m_waitLock);
        SpinGuard guard(m_lock);
        m_stop = stop;
    }
    m_wake.notify_all();
}

void CDeviceChecker::SetCheckInterval(int msec)
{
    {
        std::lock_guard<std::mutex> wait(m_waitLock);
        m_intervalMsec = msec;
    }
    m_wake.notify_all();
}

int CDeviceChecker::ProbeStepMsec(qint64 waitedMsec, int limitMsec)
{
    if (waitedMsec >= limitMsec)
        return 0;
    return int(std::clamp<qint64>(limitMsec - waitedMsec, 1, kProbeStepMs));
}

void CDeviceChecker::LookForFirstPictures()
{
    {
        std::lock_guard<std::mutex> wait(m_waitLock);
        if (m_returnDue == 0)
            m_returnDue = CLiveManager::SteadyMsec() + kReturnLookMsec;
    }
    m_wake.notify_all();
}

void CDeviceChecker::SetRequestLauncher(RequestLauncher launcher)
{
    std::lock_guard<std::mutex> wait(m_waitLock);
    m_launchRequest = launcher ? std::move(launcher) : RequestLauncher(LaunchOnThread);
}

CDeviceChecker::Wake CDeviceChecker::WaitCycle(std::chrono::steady_clock::time_point start)
{
    // One sleep per cycle instead of a look every 10 ms: sixteen cameras' checkers would wake
    // the machine 1600 times a second for nothing. A picture that flowed at the last check is
    // looked at again when it would have been silent for its loss bound, so that every
    // silence that long is told while it lasts, not only one that spans a whole cycle.
    std::unique_lock<std::mutex> wait(m_waitLock);
    while (!isStop()) {
        auto due = start + std::chrono::milliseconds(m_intervalMsec.load());
        const auto now = std::chrono::steady_clock::now();
        if (m_pictureDue != 0) {
            const auto pictureDue = now + std::chrono::milliseconds(m_pictureDue - CLiveManager::SteadyMsec());
            if (pictureDue <= now) {
                if (LookAtDuePicture(wait) == PictureLost)
                    return WakePictureLost;
                continue;
            }
            due = std::min(due, pictureDue);
        }
        if (m_returnDue != 0) {
            const auto returnDue = now + std::chrono::milliseconds(m_returnDue - CLiveManager::SteadyMsec());
            if (returnDue <= now) {
                if (LookForReturn(wait))
                    return WakePictureBack;
                continue;
            }
            due = std::min(due, returnDue);
        }
        if (now >= due)
            return WakeCycle;
        m_wake.wait_until(wait, due);
    }
    return WakeCycle;
}

CDeviceChecker::PictureLook CDeviceChecker::LookAtDuePicture(std::unique_lock<std::mutex> &wait)
{
    // The manager is asked without the wait's lock, which setStop takes.
    wait.unlock();
    CLiveManager *manager = getLiveManager();
    const CLiveManager::PictureWatch picture = manager ? manager->WatchPicture() : CLiveManager::PictureWatch();
    wait.lock();
    const qint64 now = CLiveManager::SteadyMsec();
    if (IsPictureLost(picture, now)) {
        m_pictureDue = 0; // the check sets it again
        return PictureLost;
    }
    // Frames that came since move the look on.
    const qint64 next = picture.lostAt;
    m_pictureDue = picture.watched && picture.pictured && next > now ? next : 0;
    return m_pictureDue != 0 ? PictureFlowing : PictureUnjudged;
}

bool CDeviceChecker::LookForReturn(std::unique_lock<std::mutex> &wait)
{
    wait.unlock();
    CLiveManager *manager = getLiveManager();
    const CLiveManager::PictureWatch picture = manager ? manager->WatchPicture() : CLiveManager::PictureWatch();
    wait.lock();
    const qint64 now = CLiveManager::SteadyMsec();
    // Lost or not come at the last look, so a picture not lost now has brought a frame since.
    if (picture.watched && picture.pictured && !IsPictureLost(picture, now)) {
        m_returnDue = 0;
        m_pictureDue = picture.lostAt;
        return true;
    }
    // A stream closed meanwhile leaves the camera to the cycle's check.
    m_returnDue = picture.watched ? now + kReturnLookMsec : 0;
    return false;
}

int CDeviceChecker::AskDeviceStatus(CLiveManager *manager, Onvif *onvif, _ONVIF_DEVICE_STATUS_INFO *status,
                                    bool *pictureJudged)
{
    _ONVIF_CONNECT_T connection;
    connection.strServiceUrl = manager->GetURL();
    connection.strUser = manager->GetID();
    connection.strPassword = manager->GetPassword();
    std::unique_lock<std::mutex> wait(m_waitLock);
    const RequestLauncher launch = m_launchRequest;
    wait.unlock();
    // Waited for here before the check goes on: the manager and its ONVIF client outlive it.
    std::future<int> answer;
    try {
        answer = launch([onvif, connection, status] { return onvif->GetDeviceStatusInfo(connection, status); });
    } catch (const std::system_error &error) {
        // No thread to be had (the process is at its limit): asked on this one, the picture
        // unwatched until the answer.
        if (!m_askedWithoutThread)
            qCWarning(lcDp4Checker) << "no thread for the status request, asked without one:" << error.what();
        m_askedWithoutThread = true;
        return onvif->GetDeviceStatusInfo(connection, status);
    }
    // The picture is looked at while the request is out, as between cycles: its loss is told
    // when its silence is long enough, and its return or its first frames as they come, not when
    // the request of a camera whose path was cut has timed out. Waited for in the looks' steps
    // even with nothing due: a stream opened meanwhile sets a look due.
    wait.lock();
    for (;;) {
        qint64 dueAt = CLiveManager::SteadyMsec() + kReturnLookMsec;
        for (const qint64 look : {m_pictureDue, m_returnDue}) {
            if (look != 0)
                dueAt = std::min(dueAt, look);
        }
        const auto due
            = std::chrono::steady_clock::now() + std::chrono::milliseconds(dueAt - CLiveManager::SteadyMsec());
        wait.unlock();
        if (answer.wait_until(due) == std::future_status::ready)
            return answer.get();
        wait.lock();
        const qint64 now = CLiveManager::SteadyMsec();
        if (m_pictureDue != 0 && m_pictureDue <= now && LookAtDuePicture(wait) == PictureLost) {
            wait.unlock();
            TellPictureLost();
            *pictureJudged = true;
            wait.lock();
        }
        if (m_returnDue != 0 && m_returnDue <= now && LookForReturn(wait)) {
            wait.unlock();
            TellConnected();
            *pictureJudged = true;
            wait.lock();
        }
    }
}

void CDeviceChecker::TellDisconnected()
{
    if (isPause())
        return;
    NotifyMsg(XDI_MSG_DISCONNECTED, 8);
    setConnected(false);
}

void CDeviceChecker::TellPictureLost()
{
    TellDisconnected();
    std::lock_guard<std::mutex> wait(m_waitLock);
    m_returnDue = CLiveManager::SteadyMsec() + kReturnLookMsec;
}

void CDeviceChecker::TellConnected()
{
    // A camera disconnected meanwhile is told nothing: it is not being watched. The pause is
    // tested where connected is set, as Disconnect sets the one and clears the other, so that a
    // disconnect between the two cannot leave the checker connected.
    if (setConnectedUnlessPaused())
        NotifyMsg(XDI_MSG_CONNECTED, 0);
}

bool CDeviceChecker::isStop() const
{
    SpinGuard guard(m_lock);
    return m_stop;
}

void CDeviceChecker::setConnected(bool connected)
{
    SpinGuard guard(m_lock);
    m_connected = connected;
}

bool CDeviceChecker::setConnectedUnlessPaused()
{
    SpinGuard guard(m_lock);
    if (m_pause || m_connected)
        return false;
    m_connected = true;
    return true;
}

void CDeviceChecker::pauseDisconnected()
{
    SpinGuard guard(m_lock);
    m_pause = true;
    m_connected = false;
}

bool CDeviceChecker::isConnected() const
{
    SpinGuard guard(m_lock);
    return m_connected;
}

void CDeviceChecker::setLiveManager(CLiveManager *manager)
{
    SpinGuard guard(m_lock);
    m_pManager = manager;
}

CLiveManager *CDeviceChecker::getLiveManager() const
{
    SpinGuard guard(m_lock);
    return m_pManager;
}

void CDeviceChecker::NotifyMsg(int type, int param)
{
    CLiveManager *manager = getLiveManager();
    if (!manager)
        return;
    CXDILive *live = manager->GetXDILive();
    if (!live)
        return;
    live->NotifyMessage(live->Handle(), XDI_MESSAGE_TYPE(type), 0, param);
}

void CDeviceChecker::work()
{
    qCDebug(lcDp4Checker).noquote() << "====================[ DEVPROTO4 ][ CHECKER THREAD START ]" << threadId();
    while (!isStop()) {
        const Wake wake = WaitCycle(std::chrono::steady_clock::now());
        if (isStop())
            break;
        if (isPause())
            continue;
        CLiveManager *manager = getLiveManager();
        if (!manager)
            break;
        manager->DoCheckConnection();
        CheckDevice(wake);
    }
    qCDebug(lcDp4Checker).noquote() << "====================[ DEVPROTO4 ][ CHECKER THREAD END ]" << threadId();
}

void CDeviceChecker::CheckDevice(Wake wake)
{
    CLiveManager *manager = getLiveManager();
    if (!manager)
        return;
    // Told with its first frames, not a cycle on; the sessions are judged by the cycle's check,
    // against the previous one.
    if (wake == WakePictureBack) {
        TellConnected();
        return;
    }

    // Taken on every check, so that each one compares with the previous check only.
    std::vector<QSharedPointer<CRTSPManager>> silent;
    const bool streamed = manager->CheckStreamActivity(&silent);
    // A session that stays connected and sends nothing is set up again by the next cycle,
    // whatever the camera's other stream or its ONVIF service do: only the sessions that went
    // quiet are given up, and one still starting is left to finish.
    for (const auto &session : silent)
        session->SetConnected(false);
    // A stream the program keeps open that has brought nothing for a while: the picture is gone,
    // and it is told before the camera is asked anything. A camera whose network path is cut
    // answers no ONVIF request either, and the request's time-out would hold the news back for
    // longer than many outages last. A stream that has brought nothing yet makes the camera
    // neither connected nor lost.
    const CLiveManager::PictureWatch picture = manager->WatchPicture();
    const bool pictureLost = IsPictureLost(picture, CLiveManager::SteadyMsec());
    // A stream that waits for its first frame is looked at as a lost one is, so that the camera
    // is told connected with its first pictures, not a cycle later.
    const bool firstAwaited = picture.watched && !picture.pictured && !pictureLost;
    {
        std::lock_guard<std::mutex> wait(m_waitLock);
        m_pictureDue = picture.watched && picture.pictured && !pictureLost ? picture.lostAt : 0;
        m_returnDue = firstAwaited ? CLiveManager::SteadyMsec() + kReturnLookMsec : 0;
    }
    if (pictureLost) {
        TellPictureLost();
        return;
    }
    // A look at the picture between cycles asks the camera nothing.
    if ((picture.watched && !picture.pictured) || wake != WakeCycle)
        return;

    int result = ONVIF_ERROR_STATE;
    _ONVIF_DEVICE_STATUS_INFO status;
    std::memset(&status, 0, sizeof(status));
    bool pictureJudged = false;
    if (Onvif *onvif = manager->GetOnvifManager())
        result = AskDeviceStatus(manager, onvif, &status, &pictureJudged);
    if (result == ONVIF_OK) {
        CDeviceInfo info;
        info.strField1 = fieldText(status.szCodec, sizeof(status.szCodec));
        info.strField2 = fieldText(status.szResolution, sizeof(status.szResolution));
        info.strField3 = QString::number(status.nFrameRate);
        info.strField4 = QString::number(status.nBitRate);
        info.strField9 = fieldText(status.szFirmware, sizeof(status.szFirmware));
        manager->OnUpdateDeviceInfo(info);
    }
    // The picture's loss (and its return) told while the request was out say what the camera
    // is: a late answer only updates its figures.
    if (pictureJudged)
        return;

    bool answers = false;
    if (result != ONVIF_OK && !streamed) {
        if (CXDILive *live = manager->GetXDILive()) {
            const CXDILiveConnParam conn = live->GetConnParam();
            // A disconnect ends the probe as a stop does.
            answers = RtspServerAnswers(manager->GetAddress(), quint16(conn.Port), conn.StreamUri1,
                                        [this] { return isStop() || isPause(); });
        }
    }

    if (result == ONVIF_OK || streamed || answers)
        TellConnected();
    else
        TellDisconnected();
}
