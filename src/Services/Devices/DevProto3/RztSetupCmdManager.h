#pragma once

// The setup connection of one recorder and the firmware upload over it: logs in like the event
// connection (purpose 127), then runs the upgrade exchange of packet type 17 (information, file
// name, file size, data chunks acknowledged one by one, end of data), reporting each step to
// the upgrade observer as a status and a progress.
//
// States: -1 new (and just before the plain login that follows a refused scrambled one), 0
// logged in, 1 closed after a failure or Disconnect. Only one chunk is in flight. An upgrade
// answer that comes outside its step of a running upload is ignored; a file that reads short
// ends the upload as a failure (XDI_FWUPGRADE_REASON_FILE_UNREADABLE), and a refusal of the
// file's name is reported in the recorder's own code (XdiFwUpgradeDeviceRefusal). Reports reach
// the observer without the state lock; it detaches (Detach) before it goes, so a late completion
// reports to nobody.
#include "RztConnection.h"

#include "Framework/XdiFwUpgradeStatus.h"

#include <QFile>
#include <QString>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

class QWidget;

class CRztSetupCmdManager : public CRztConnection
{
public:
    explicit CRztSetupCmdManager(QXDIFWUpgradeStatusCallback *callback);
    ~CRztSetupCmdManager() override;

    // Null only once the observer detached (Detach).
    void SetCallback(QXDIFWUpgradeStatusCallback *callback) { m_callback = callback; }
    void SetOemCode(uint32_t code) { m_oemCode = code; }

    // False when there is no address or port: nothing is started.
    bool Connect(QString address, int port, QString user, QString password, int loginKind, int authOption);
    void Disconnect();
    // Whether the last login answer accepted the login.
    bool LoginAccepted() const { return m_loginAccepted; }
    int LoginKind() const { return m_loginKind; }
    int AuthOption() const { return m_authOption; }
    int Port() const { return m_port; }

    // Opens the file and asks the recorder for the upgrade; false before the login, for a path
    // without a file name or a file that does not open (no file is left open).
    bool UpgradeFirmware(QWidget *parent, unsigned int value, QString path);

protected:
    QByteArray LoginRequest() override;
    bool OnLoginAnswer(const uint8_t *header) override;
    void OnFailed(const std::error_code &error) override;
    void OnFailedReport(const std::error_code &error) override;
    bool TakesMedia(uint32_t) const override { return false; }
    void OnMedia(rzt::RECEIVE_BUF &) override { }
    size_t OnControl(const uint8_t *, size_t) override { return rzt::kHeaderSize; }
    void OnHeaderOnly(const uint8_t *packet) override;

private:
    // The step of the upload the next answer belongs to.
    enum class Step { Idle, Info, Name, Size, Data, End };
    using Reports = std::vector<std::pair<int, int>>; // (status, progress); progress -1: none

    // Under m_uploadLock: reads and sends the next chunk; false when the file read short.
    bool SendChunkLocked();
    void CloseFileLocked();
    void Report(const Reports &reports);
    void Status(int status);

    // Reports reach it without the state lock, through the delivery gate.
    std::atomic<QXDIFWUpgradeStatusCallback *> m_callback {nullptr};

    // Target, written by Connect on the caller's thread before the connection starts.
    QString m_address;
    int m_port = 0;
    QByteArray m_user;
    QByteArray m_password;
    int m_loginKind = 2;
    int m_authOption = 0;
    std::atomic<uint32_t> m_oemCode {0};
    std::atomic<bool> m_loginAccepted {false};

    std::mutex m_uploadLock; // guards the file and the counters below
    QString m_path;
    QString m_fileName;
    QFile m_file;
    qint64 m_fileSize = 0;
    qint64 m_sent = 0;
    int m_chunkSize = 0;
    uint32_t m_sequence = 0;
    unsigned int m_value = 0;
    Step m_step = Step::Idle;
};
