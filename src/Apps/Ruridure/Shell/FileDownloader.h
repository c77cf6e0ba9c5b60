#pragma once

#include <QObject>
#include <QReadWriteLock>
#include <QString>

#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

class CDownLoadItem;
class QGlobalConfig;
class QTimer;

namespace asio {
class io_context;
namespace ssl {
class context;
}
} // namespace asio

// Keeps a still picture of every maker's IP camera (device kind 2) on disk for the trees' and
// maps' tool tips: every 10 s while a user is logged in, one snapshot request per camera on the
// downloader's own I/O thread. The GUI thread only starts exchanges; nothing on it waits for the
// network.
//
// The item table is guarded by m_tableLock (recursive); the items guard their own flags.
class FileDownloader : public QObject
{
    Q_OBJECT

public:
    static constexpr int kRefreshMs = 10000;

    explicit FileDownloader(QObject *parent);
    ~FileDownloader() override;

    // Defaults: the process's hub and the application data folder.
    void SetGlobalConfig(QGlobalConfig *config);
    void SetDataFolder(const QString &folder);
    QString DataFolder() const;
    // Certificates trusted for TLS snapshots besides the system's (a device's own CA).
    bool AddTrustedCertificates(const QString &pemFile);

    // Creates or updates the item of a device; false when closed, or when the host is not a
    // safe address or name (the file name is made of it).
    bool addItem(const std::string &key, const std::string &host, int port, int channel, const std::string &login,
                 const std::string &password, bool ssl = false);
    bool deleteItem(std::string key);
    void disconnect(std::string key);
    void CloseAll();
    void close();
    bool IsRunning() const { return !m_bClosed; }
    // The item of a key, for tests and tools; null when there is none.
    std::shared_ptr<CDownLoadItem> Item(const std::string &key);
    int ItemCount();

public slots:
    void slotTimeout();

private:
    void stopItem(const std::shared_ptr<CDownLoadItem> &item);

    std::unique_ptr<asio::io_context> m_io;
    struct WorkGuard;
    std::unique_ptr<WorkGuard> m_work;
    std::unique_ptr<asio::ssl::context> m_tls;
    std::thread m_thread;
    bool m_bClosed = false; // GUI thread only
    QReadWriteLock m_tableLock {QReadWriteLock::Recursive};
    std::unordered_map<std::string, std::shared_ptr<CDownLoadItem>> m_items; // guarded by m_tableLock
    QTimer *m_pTimer = nullptr;
    QGlobalConfig *m_pConfig = nullptr;
    QString m_strDataFolder;
};
