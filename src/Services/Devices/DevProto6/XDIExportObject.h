#pragma once

// The export object: one SDK device in export mode, kept in the device manager and looked up by
// id per operation. Start sizes the window and starts the device's backup; its frames reach the
// stream handlers as records that point into the device's answer. The device ends a finished
// backup itself (its backup answer with state 6 or progress 100), which stops it here and
// reports message 71; a caller's Stop ends the backup without 71, since no whole clip exists.
//
// Threads: the program calls from one thread at a time; frames and backup answers run on the
// SDK's network threads under the device's export-slot lock, which the destructor takes to
// clear the slot. m_bStarted is tested and cleared in one step, so a device-triggered and a
// caller's stop at once send one stop request.
#include "SDKDevice.h"

#include "Framework/CameraHandlerManager.h"
#include "Framework/XDIBase.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <list>
#include <memory>
#include <mutex>

class CXDIExportInfoParam;

class CXDIExport : public CXDIExportCamera, public CCameraHandlerManager
{
public:
    CXDIExport();
    ~CXDIExport() override;

    bool Connect(QString xml) override;
    void Disconnect() override;
    bool IsConnected() override;
    bool OpenStream(QString xml) override;
    bool OpenStreamEx(const QString &xml, std::list<int> channels);
    void CloseStream(QString xml) override;
    void CloseStreamAll(QString xml) override;
    bool IsStreamOpened(QString xml) override;
    bool Start(QString xml) override;
    void Stop() override;
    bool IsStarted() override { return m_bStarted.load(); }
    // The window's size in bytes, reported as message 73; 0 when the device gave none.
    long long CalcDataSize(QString xml) override;
    long long CalcExportDataSize(QString xml) override;

    std::list<int> GetOverlapInfo(const QDateTime &time);
    bool IsSupportLocrly() const { return m_bSupportLocrly; }
    void SetSupportLocrly(int enable, const QString &address, const QString &id, const QString &spare);
    void GetLocrlyAddress(QString &out) const { out = m_strLocrlyAddress; }
    bool IsEnableP2P() const { return m_bEnableP2P; }
    void SetP2PInfo(bool enable, const QString &peerId, const QString &suffix, const QString &address);
    void SetDXAULoginInfo(const QString &id, const QString &password);

    static void OnExportStream(long long packet, long long context);
    static void OnExportEvent(long long packet, long long spare, long long context);
    // The frame reader over one delivered answer of `length` bytes (public for the tests).
    void ExportStream(const uint8_t *packet, size_t length);
    // A backup-control answer: the device's end of the backup.
    void BackupAnswer(const uint8_t *packet, size_t length);

private:
    struct Window
    {
        unsigned int start = 0;
        unsigned int end = 0;
        int stream = 1;
        int startIndex = -1;
        int endIndex = -1;
    };
    std::shared_ptr<SdkDevice> device() const;
    unsigned long long handle() { return reinterpret_cast<unsigned long long>(static_cast<CXDIBase *>(this)); }
    Window windowOf(const CXDIExportInfoParam &param);
    // Sums the size answers; false without one. `perPacket` reports each running total.
    bool askSize(SdkDevice &device, const Window &window, bool perPacket);
    long long calcSize(const QString &xml);
    void notifySize(unsigned long long bytes);
    // Ends a started backup: the one stop request; 71 only when the device finished it.
    void finish(bool byDevice);

    std::atomic<bool> m_bStarted {false};
    std::mutex m_startLock; // held by Start from the backup request to message 70, and by a device's stop
    QDateTime m_tmExportStart;
    QDateTime m_tmExportEnd;
    std::atomic<int> m_nDeviceId {-1};
    std::list<int> m_lstExportChannels;
    unsigned long long m_ullTotalSize = 0;
    bool m_bSupportLocrly = false;
    QString m_strLocrlyAddress;
    QString m_strLocrlyId;
    bool m_bEnableP2P = false;
    QString m_strP2PPeerId;
    QString m_strP2PSuffix;
    QString m_strP2PAddress;
    std::atomic<bool> m_bExportBegun {false};
    unsigned int m_nOemCode = 0;
};
