#pragma once

// The client side of the one RZT connection that exports recorded data: logs in (purpose 127,
// or 100 for the main stream), reads the recorder's information answer, runs the second-user
// check and login, asks the overlapped sections and the size of a window, starts the export,
// tells the recorder which channels to stream and hands every frame of a wanted channel to the
// export object.
//
// States: -1 never connected, 2 connecting or waiting for the second-user login, 0 ready
// (export requests are sent), 1 closed. The recorder closes the connection after the window's
// last frame: the export is whole only when that frame reached the window's end (within a
// second), else it failed. The export object tells the stops its caller makes.
//
// Reports reach the export object without the state lock, through the delivery gate; the
// object detaches (Detach) before it goes, so a completion that comes later reports to nobody.
#include "ExportContext.h"
#include "RztConnection.h"
#include "RztExportWire.h"

#include <QString>

#include <atomic>
#include <mutex>

class CRztExportCmdManager : public CRztConnection
{
public:
    CRztExportCmdManager();
    ~CRztExportCmdManager() override;

    // Attaches the export object; null only once it detached (Detach).
    void SetContext(IExportContext *context) { m_context = context; }
    void SetOemCode(uint32_t code) { m_oemCode = code; }
    void SetPurpose(uint32_t purpose) { m_purpose = purpose; }
    uint32_t Purpose() const { return m_purpose; }

    // False, with message 2 and the state closed, when there is no address or port.
    bool Connect(QString address, int port, QString user, QString password, int loginKind, int webAuthType);
    void Disconnect();
    // Whether the connection is open or on its way (a close would cut its outstanding read).
    bool IsOpen() const;

    bool GetOverlapResult(const rzt::_DATETIME_PARAM *time);
    bool GetExportSize(const rzt::_DATETIME_PARAM *start, const rzt::_DATETIME_PARAM *end, bool startIsDst,
                       bool endIsDst, int channelMask, int overlapId);
    // The size request (unless this export asked it already), then the export request: true
    // when the export request was queued.
    bool Start(const rzt::_DATETIME_PARAM *start, const rzt::_DATETIME_PARAM *end, bool startIsDst, bool endIsDst,
               int channelMask, int overlapId);
    bool Stop();
    bool SetStreamMode(int channelMask);

    void setDxauLoginData(const QString &id, const QString &password);
    bool reqDxauLogin(const QString &id, const QString &password);
    bool reqDxauStatus();
    bool CheckVersion();

    // Bit n: frames of channel n are delivered.
    void SetStreamChannelMask(uint32_t mask) { m_streamMask = mask; }
    uint32_t StreamChannelMask() const { return m_streamMask; }
    uint32_t DeviceChannelMask() const { return m_deviceMask; }
    uint64_t ExportSize() const { return m_exportBytes; }
    bool IsExportStarted() const { return m_exportStarted; }

protected:
    QByteArray LoginRequest() override;
    bool OnLoginAnswer(const uint8_t *header) override;
    void OnFailed(const std::error_code &error) override;
    void OnFailedReport(const std::error_code &error) override;
    bool ResetsOnClose() const override { return false; }
    bool TakesMedia(uint32_t type) const override;
    void OnMedia(rzt::RECEIVE_BUF &frame) override;
    size_t OnControl(const uint8_t *packet, size_t available) override;

private:
    bool Ready() const { return GetState() == kLoggedIn; }
    // Refused for the state: the answer flag is set so a waiting session returns at once.
    bool Refuse();
    // A notification to the export object from outside a receive scan.
    void Notify(uint32_t type, uint64_t first = 0);
    // The same from inside a receive scan, without the state lock; false once it no longer delivers.
    bool Tell(uint32_t type, uint64_t first = 0);

    size_t response_information(const uint8_t *packet, size_t available);
    size_t response_dxau_status(const uint8_t *packet);
    size_t response_dxau_login(const uint8_t *packet);
    size_t response_overlap(const uint8_t *packet, size_t available);
    size_t response_size(const uint8_t *packet, size_t available);

    std::atomic<IExportContext *> m_context {nullptr};
    // What the failure path reports once the state lock is released (the strand's only).
    enum class Loss { None, Broken, EndedWhole, EndedEarly };
    Loss m_loss = Loss::None;

    // Target, written by Connect on the caller's thread before the connection starts.
    QString m_address;
    int m_port = 0;
    QByteArray m_user;
    QByteArray m_password;
    int m_loginKind = 2;
    int m_webAuthType = 0;
    std::atomic<uint32_t> m_oemCode {0};
    std::atomic<uint32_t> m_purpose {127};
    std::atomic<bool> m_loggedIn {false};

    std::mutex m_dxauLock; // guards the second-user ID and password
    QByteArray m_dxauId;
    QByteArray m_dxauPassword;

    std::atomic<uint32_t> m_deviceMask {0};
    std::atomic<uint32_t> m_streamMask {0};
    std::atomic<bool> m_unmask {false};
    std::atomic<int64_t> m_timeOffset {0};
    std::atomic<uint64_t> m_exportBytes {0};
    std::atomic<bool> m_exportStarted {false};
    std::atomic<int64_t> m_windowEnd {0}; // the started window's end, wall clock as UTC seconds
    std::atomic<int64_t> m_lastVideo {0}; // the last video frame's wall clock as UTC seconds
    uint64_t m_notifiedBytes = 0; // what message 73 points to, valid during the call
};
