/*
 * Keeps a table of snapshot items in step with the configured cameras and asks each enabled one
 * for a new picture on a timer. A timer tick creates or updates an item per camera through
 * addItem, then sweeps the table, requesting pictures from the items still wanted and stopping the
 * rest. The items share one I/O context, run by a single thread that the constructor starts and
 * close() ends. Closing is final: afterwards addItem and deleteItem refuse.
 */
#include "FileDownloader.h"

#include "DownLoadItem.h"
#include "Device/SnapshotPath.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"

#include <QDir>
#include <QLoggingCategory>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(lcSnapshot)

struct FileDownloader::WorkGuard
{
    explicit WorkGuard(asio::io_context &io)
        : guard(asio::make_work_guard(io))
    { }
    asio::executor_work_guard<asio::io_context::executor_type> guard;
};

FileDownloader::FileDownloader(QObject *parent)
    : QObject(parent)
    , m_io(new asio::io_context(1))
    , m_tls(new asio::ssl::context(asio::ssl::context::tls_client))
{
    // Failures to load the system's certificates or set the options are ignored, so construction
    // goes on without them.
    std::error_code ignored;
    m_tls->set_default_verify_paths(ignored);
    // With these versions excluded, TLS 1.2 and newer remain.
    m_tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2
                           | asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1
                           | asio::ssl::context::no_tlsv1_1,
                       ignored);
    // The guard has to exist before the thread starts: run() returns as soon as it has no work,
    // and at this point there is none.
    m_work.reset(new WorkGuard(*m_io));
    m_thread = std::thread([this] {
        // An exception leaving a thread's function would terminate the whole process, so it is
        // logged here and only the thread ends.
        try {
            m_io->run();
        } catch (const std::exception &e) {
            qCWarning(lcSnapshot) << "the snapshot I/O thread stopped:" << e.what();
        }
    });
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(kRefreshMs);
    connect(m_pTimer, &QTimer::timeout, this, &FileDownloader::slotTimeout);
    // The first refresh comes after one full interval, not at once.
    m_pTimer->start();
}

FileDownloader::~FileDownloader()
{
    if (!m_bClosed)
        close();
}

void FileDownloader::SetGlobalConfig(QGlobalConfig *config)
{
    m_pConfig = config;
}

void FileDownloader::SetDataFolder(const QString &folder)
{
    m_strDataFolder = folder;
}

QString FileDownloader::DataFolder() const
{
    return m_strDataFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                     : m_strDataFolder;
}

bool FileDownloader::AddTrustedCertificates(const QString &pemFile)
{
    std::error_code error;
    m_tls->load_verify_file(QFile::encodeName(pemFile).toStdString(), error);
    return !error;
}

bool FileDownloader::addItem(const std::string &key, const std::string &host, int port, int channel,
                             const std::string &login, const std::string &password, bool ssl)
{
    if (m_bClosed)
        return false;
    const QString hostText = QString::fromStdString(host);
    const QString folder = DataFolder();
    const QString path = SnapshotPath::FilePath(folder, hostText, channel);
    // An empty path means that the host cannot be turned into a file name.
    if (path.isEmpty()) {
        qCWarning(lcSnapshot) << "a camera's address is not a host name or address; no snapshot is kept";
        return false;
    }
    QDir().mkpath(SnapshotPath::Folder(folder));
    std::string authorization;
    // The header line is built once, with its line end, ready to be placed in a request: login "a"
    // with password "b" encodes "a:b" as "YTpi". An empty login sends no header.
    if (!login.empty()) {
        const QByteArray credentials = QString::fromStdString(login + ":" + password).toUtf8().toBase64();
        authorization = "Authorization: Basic " + credentials.toStdString() + "\r\n";
    }
    QWriteLocker locker(&m_tableLock);
    const auto found = m_items.find(key);
    if (found != m_items.end()) {
        if (!found->second)
            return false;
        // A known camera is updated in place, so a changed address or password is picked up on the
        // next refresh without a new item.
        found->second->setConnectInfo(host, port, channel, login, password, authorization, false, ssl, path);
        found->second->SetEnable(true);
        return true;
    }
    auto item = std::make_shared<CDownLoadItem>(*m_io, key, m_tls.get());
    item->setConnectInfo(host, port, channel, login, password, authorization, true, ssl, path);
    m_items.emplace(key, item);
    return true;
}

// Callers hold m_tableLock for writing. Disabling comes first, so that the item no longer counts
// as one to request.
void FileDownloader::stopItem(const std::shared_ptr<CDownLoadItem> &item)
{
    if (!item)
        return;
    item->SetEnable(false);
    item->Disconnect();
    item->Close();
}

// An unknown key also answers true; false means only that the downloader is closed. Erasing drops
// the table's reference, so a pointer obtained from Item() stays valid.
bool FileDownloader::deleteItem(std::string key)
{
    if (m_bClosed)
        return false;
    QWriteLocker locker(&m_tableLock);
    const auto found = m_items.find(key);
    if (found != m_items.end()) {
        stopItem(found->second);
        m_items.erase(found);
    }
    return true;
}

// The item stays in the table and enabled state is not touched here, so a later refresh may
// request it again.
void FileDownloader::disconnect(std::string key)
{
    QReadLocker locker(&m_tableLock);
    const auto found = m_items.find(key);
    if (found != m_items.end() && found->second)
        found->second->Disconnect();
}

void FileDownloader::CloseAll()
{
    QWriteLocker locker(&m_tableLock);
    for (auto &entry : m_items)
        stopItem(entry.second);
    m_items.clear();
}

std::shared_ptr<CDownLoadItem> FileDownloader::Item(const std::string &key)
{
    QReadLocker locker(&m_tableLock);
    const auto found = m_items.find(key);
    return found == m_items.end() ? nullptr : found->second;
}

int FileDownloader::ItemCount()
{
    QReadLocker locker(&m_tableLock);
    return int(m_items.size());
}

// The order matters. The flag and the timer go first so that no new items or requests appear, then
// the items are stopped, and only then the I/O context. The join must come before the members are
// destroyed, because the thread uses m_io and destroying a joinable std::thread terminates the
// process.
void FileDownloader::close()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    if (m_pTimer) {
        m_pTimer->stop();
        delete m_pTimer;
        m_pTimer = nullptr;
    }
    CloseAll();
    m_work.reset();
    m_io->stop();
    if (m_thread.joinable())
        m_thread.join();
}

void FileDownloader::slotTimeout()
{
    QGlobalConfig *hub = m_pConfig ? m_pConfig : QGlobalConfig::GetInstance();
    // While nobody is logged in the sweep is skipped too: items stay in the table but get no
    // requests.
    if (m_bClosed || hub->Get_LoginUser().isEmpty())
        return;
    const QList<TySpDeviceInfo> devices = hub->GetAllDevice(false);
    QDir().mkpath(DataFolder());
    QSet<QString> cameras;
    for (const TySpDeviceInfo &device : devices) {
        if (m_bClosed)
            return;
        if (!device || device->GetDeviceType() != PX_DEVICE_DOROZE_CAMERA || device->GetGuid().isEmpty())
            continue;
        // A camera that addItem refuses is left out of the set, so the sweep below removes the
        // item it may have had from an earlier, valid address.
        if (addItem(device->GetGuid().toStdString(), device->GetAddress().toStdString(), int(device->GetWebPort()),
                    int(device->GetDeviceChannel()), device->GetLoginID().toStdString(),
                    device->GetLoginPassword().toStdString(), device->GetEnableSSL()))
            cameras.insert(device->GetGuid());
    }
    QWriteLocker locker(&m_tableLock);
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (m_bClosed)
            return;
        if (it->second && cameras.contains(QString::fromStdString(it->first))) {
            if (it->second->IsEnabled())
                it->second->request();
            ++it;
        } else {
            stopItem(it->second);
            // Erasing invalidates the current iterator; the returned one continues the loop.
            it = m_items.erase(it);
        }
    }
}
