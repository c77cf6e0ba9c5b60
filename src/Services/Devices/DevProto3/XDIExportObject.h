#pragma once

// The plug-in's export object (kind 3): connects an export session, keeps the set of channels
// whose frames are wanted, sizes a window, starts and stops the export, and hands every frame of
// a wanted channel to the stream handlers as a stream record carrying the recorder's wall clock.
// The session's notifications reach the message handlers under this object's handle.
//
// The export ends whole (message 71) only when the recorder's last frame reached the window's
// end; a recorder that closes early fails it (message 2). A caller's Stop ends it with 71, and
// with 2 after it when the stop cut the open connection; a Disconnect that cuts it sends 2.
// The object detaches from its connection before it goes, so a late completion reports to
// nobody; a delivery under way holds the object until it ends.
#include "ExportContext.h"
#include "RztExportUIThread.h"

#include "Framework/CameraHandlerManager.h"
#include "Framework/XDIBase.h"

#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

class CXDIExport : public CXDIExportCamera, public CCameraHandlerManager, private IExportContext
{
public:
    CXDIExport();
    ~CXDIExport() override;

    void Initialize() override;
    void Uninitialize() override;
    bool Connect(QString xml) override;
    void Disconnect() override;
    bool IsConnected() override;
    bool OpenStream(QString xml) override;
    void CloseStream(QString xml) override;
    void CloseStreamAll(QString xml) override;
    bool IsStreamOpened(QString xml) override;
    bool Start(QString xml) override;
    void Stop() override;
    bool IsStarted() override { return m_started; }
    long long CalcDataSize(QString xml) override;
    long long CalcExportDataSize(QString) override { return 0; }

    bool IsEnableP2P() const;
    void SetP2PInfo(bool enable, const QString &a, const QString &b, const QString &c);
    void SetDXAULoginInfo(const QString &id, const QString &password);

    static void OnExportStream(unsigned long long record, unsigned long long context);
    void ExportStream(const rzt::RECEIVE_BUF &frame);

private:
    void NotifyExport(uint32_t type, uint64_t first) override;
    void ExportFrame(const rzt::RECEIVE_BUF &frame) override { ExportStream(frame); }
    void SetOverlapTable(const uint8_t *table) override;
    void ExportEnded(bool whole) override;
    unsigned long long handle() { return reinterpret_cast<unsigned long long>(static_cast<CXDIBase *>(this)); }
    void NotifyChannel(uint32_t type, int channel, uint32_t dataType);

    std::unique_ptr<CRztExportUIThread> m_session;
    std::shared_ptr<CRztExportCmdManager> m_manager;
    // Whoever clears it (Stop, the recorder's end, Disconnect, the close) owns the export's end
    // and reports it, so the end is told once when a stop and the recorder's end meet.
    std::atomic<bool> m_started {false};

    std::mutex m_overlapLock; // the table is written on the network thread, read by CalcDataSize
    std::array<uint8_t, rzt::kOverlapTableSize> m_overlapTable {};

    mutable std::mutex m_p2pLock;
    bool m_p2pEnabled = false;
    QString m_p2pTexts[3];
};
