#pragma once

// The search and playback object: one SDK device in search mode, kept in the device manager and
// looked up by id per operation. Recorded frames and thumbnails reach the stream handlers as
// records that point into the device's answer; time lines, the recorded range and the export
// estimate reach the message handlers as records that live for the call.
//
// Threads: the program calls from its own threads; OnPBStream and OnPBEvent run on the SDK's
// network threads under the device's search-slot lock, which the destructor takes to clear the
// slot, so no callback reaches a destroyed object. m_lockConnect serialises connection, channel
// changes, the view layout and destruction. The counts and settings are the caller's thread's.
#include "SDKDevice.h"

#include "Framework/CameraHandlerManager.h"
#include "Framework/XDIBase.h"
#include "Framework/XDIInterfaceTypes.h"

#include <QDateTime>
#include <QReadWriteLock>
#include <QString>

#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <vector>

class CXDISearchRecStatusParam;
class CXDISearchEventParam;

namespace SdkWire {
struct EventEntry;
}

class CXDISearch : public CXDISearchCamera, public CCameraHandlerManager
{
public:
    CXDISearch();
    ~CXDISearch() override;

    bool Connect(QString xml) override;
    void Disconnect() override;
    bool IsConnected() override;
    bool OpenStream(QString xml) override;
    void CloseStream(QString xml) override;
    void CloseStreamAll(QString xml) override;
    // Whether the record's channel is in the playback channel set.
    bool IsStreamOpened(QString xml) override;

    // The length of the record's XML written to `out`, 0 when nothing was done.
    int GetRecordStatusLength(const QString &xml, QString *out);
    int GetRecordStatus(CXDISearchRecStatusParam record, QString *out);
    bool GetRecordStatus(QString xml, QString *out) override { return GetRecordStatusLength(xml, out) != 0; }
    void DoPlayback(QString xml) override;
    int GetOverlappedInfoLength(const QString &xml, QString *out);
    bool GetOverlappedInfo(QString xml, QString *out) override { return GetOverlappedInfoLength(xml, out) != 0; }
    bool SelectOverlappedSection(QString xml) override;
    bool QueryEventCount(QString) override { return false; }
    bool QueryEvents(QString, QString *) override { return false; }
    // Reports the estimate as message 73 and answers whether it did (see the source).
    long long CalcExportDataSize(QString xml) override;

    bool GetEventCount(const QString &xml, int &count);
    bool GetEvents(const QString &xml, QString &text);
    bool GetVAEventCount(const QString &xml, int &count);
    bool GetVAEvents(const QString &xml, QString &text);
    bool GetPosEventCount(const QString &xml, int &count);
    bool GetPosEvents(const QString &xml, QString &text);

    unsigned int GetThumbnail(int channel, QDateTime time, unsigned long long interval, int count);
    QList<int> GetOverlapInfo(QDateTime time);

    void SetViewLayout(int tiles);
    void SetStreamType(XDI_PLAYBACK_STREAM_TYPE type);
    void SetChannelChange(std::list<int> channels);
    void SetChannelEnable(int channel);
    void SetChannelDisable(int channel);
    void SetDXAULoginInfo(const QString &id, const QString &password);
    void SetSupportLocrly(bool enable, const QString &address, const QString &id, const QString &spare);
    bool IsSupportLocrly() const { return m_bSupportLocrly; }
    void GetLocrlyAddress(QString &out) const { out = m_strLocrlyAddress; }
    void SetP2PInfo(bool enable, const QString &peerId, const QString &suffix, const QString &address);
    bool IsEnableP2P() const { return m_bEnableP2P; }

    static void OnPBStream(long long answer, long long context);
    static void OnPBEvent(long long answer, long long spare, long long context);
    // The readers over one delivered answer of `length` bytes (public for the tests).
    void ProcessPBStream(const uint8_t *answer, size_t length);
    void ProcessPBThumbnail(const uint8_t *answer, size_t length);
    void ProcessRecStatus(const uint8_t *answer, size_t length);
    void notifyRecordTime();

    int deviceId() const { return m_nDeviceId.load(); }

private:
    std::shared_ptr<SdkDevice> device() const;
    unsigned long long handle() { return reinterpret_cast<unsigned long long>(static_cast<CXDIBase *>(this)); }
    void notify(uint32_t type, unsigned long long param1 = 0, int param2 = 0);
    void reregisterChannels(SdkDevice &device);
    int lastOverlap(const QDateTime &time);
    // The search window of an event record: seconds of the UTC readings and the two indexes.
    struct Window
    {
        unsigned int start = 0;
        unsigned int end = 0;
        int startIndex = -1;
        int endIndex = -1;
    };
    Window windowOf(const CXDISearchEventParam &param, bool limitToDay);

    // The three recorded-event searches share one frame: a count, then a list of as many.
    enum class SearchKind { Event, VA, Pos };
    // One search as asked: its device, window, channels and filter (bits, or the POS keyword).
    struct Query
    {
        SearchKind kind = SearchKind::Event;
        std::shared_ptr<SdkDevice> device;
        Window window;
        std::list<int> channels;
        uint32_t bits = 0;
        std::string keyword;
        QString key() const; // what a list compares with its count's
    };
    int &countOf(SearchKind kind);
    QString &countKeyOf(SearchKind kind);
    bool readQuery(const QString &xml, SearchKind kind, Query &query);
    // The count (`list` false) or list request, sent and waited for; empty on any failure.
    QList<QSharedPointer<char>> ask(Query &query, bool list);
    bool countSearch(const QString &xml, SearchKind kind, int &count);
    // Appends the list's entries; counts again first when the last count asked for another window.
    bool listSearch(const QString &xml, SearchKind kind, std::vector<SdkWire::EventEntry> &entries);

    QReadWriteLock m_lockConnect;
    int m_nStreamQuality = 2;
    bool m_bSecondStream = false;
    int m_nViewLayout = 16;
    std::atomic<int> m_nDeviceId {-1};
    QReadWriteLock m_lockNotify {QReadWriteLock::Recursive};
    int m_nEventCount = -1;
    int m_nVAEventCount = -1;
    int m_nPosEventCount = -1;
    // The last counts' windows: a list whose window differs counts again first.
    QString m_eventCountKey;
    QString m_vaCountKey;
    QString m_posCountKey;
    unsigned long long m_ullExportsize = 0;
    bool m_bSupportLocrly = false;
    QString m_strLocrlyAddress;
    QString m_strLocrlyId;
    bool m_bEnableP2P = false;
    QString m_strP2PPeerId;
    QString m_strP2PSuffix;
    QString m_strP2PAddress;
    bool m_bOverlapSelected = false;
    unsigned int m_nOemCode = 0;
};
