#pragma once

#include "BookmarkItem.h"
#include "ThumbnailDecoder.h"
#include "XDISearchItems.h"
#include "XDISearchMessageCallback.h"

#include "Device/DeviceInfo.h"

#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QRectF>
#include <QSharedPointer>
#include <QTime>

#include <array>
#include <list>
#include <vector>

class CPBManage;
class CXDIManage;
class QGlobalConfig;
class QWidget;
class IXDIManager;
namespace Database {
class QConfigDatabase;
}
namespace GUI_SKIN {
class CSkinEntry;
}

// Recording presence of one grain (60, 1800 or 86400 seconds): per channel, one value a slot
// (0 nothing recorded, else the device's recording kind) and, at one-minute grain, one flag a slot
// for the repeated hour at the end of daylight saving time. Channels may carry vectors of
// different lengths; every look-up checks the channel's own.
struct ZUDRecInfo
{
    unsigned long long start = 0; // seconds
    unsigned long long end = 0;
    unsigned long long firstSlot = 0; // start / grain
    unsigned long long lastSlot = 0; // end / grain
    unsigned long long requestStart = 0; // the device's record, copied unchanged
    long long length = 0; // hours, or days at one-day grain
    unsigned long long reserved0 = 0;
    unsigned long long reserved1 = 0;
    std::vector<std::vector<int>> values; // [channel][slot]
    std::vector<std::vector<int>> dstFlags; // [channel][slot]; one-minute grain only
};

// The time model of one playback session and its driver: recorded range, visible range, play time,
// recording presence per channel, bookmarks and thumbnails, over the playback engine it owns.
//
// Threads: the GUI thread owns the manager and every field below. The session calls the
// XDISearchMessageCallback operations on the plug-in's threads; each copies what the device sent
// and applies it here by a queued call, so that painters see only whole ranges and records. The
// thumbnail callback decodes on the plug-in's thread into a buffer of its own for each picture,
// which lives until its queued delivery has run; receivers copy the picture in their slot.
class ZUDPlayBackCtrlManager : public QObject, public XDISearchMessageCallback
{
    Q_OBJECT

public:
    static constexpr unsigned long long kMinuteGrain = 60;
    static constexpr unsigned long long kHalfHourGrain = 1800;
    // The grain the presence of a visible span is asked at: minutes up to a day, half hours up
    // to thirty days, days beyond.
    static unsigned long long grainOf(unsigned long long span);
    static constexpr unsigned long long kDayGrain = 86400;

    ZUDPlayBackCtrlManager();
    ~ZUDPlayBackCtrlManager() override;

    // Where the manager finds devices, sessions and bookmarks; the process-wide ones by default.
    void setGlobalConfig(QGlobalConfig *config) { m_config = config; }
    void setConfigDatabase(Database::QConfigDatabase *database) { m_database = database; }
    QGlobalConfig *config() const;

    void initialize(unsigned long long start, unsigned long long end);
    void uninitialize();
    void resetRecInfo();

    // --- Engine and session ---
    CPBManage *getPBManagePtr() const { return m_engine; }
    QSharedPointer<CXDIManage> getXDIManagePtr() const { return m_session; }
    TySpDeviceInfo getDeviceInfo() const { return m_device; }
    bool changeDevice(QSharedPointer<CXDIManage> session, TySpDeviceInfo device, int tile);
    bool changeDevice(QSharedPointer<CXDIManage> session, std::list<_PLAYBACKDEVICEINFO> devices);
    void disconnectDevice();
    void closeChannelStream(int tile, bool flag);
    bool isCurrentSession(TySpDeviceInfo device);
    // The devices on the playback panel's tiles (tile, device key), as the last change gave them.
    const std::list<_PLAYBACKDEVICEINFO> &playbackDevices() const { return m_playbackDevices; }

    // --- Time model ---
    QDateTime recStartTime(Qt::TimeSpec timeSpec) const;
    QDateTime recEndTime(Qt::TimeSpec timeSpec) const;
    QDateTime dstStartTime(Qt::TimeSpec timeSpec) const;
    QDateTime dstEndTime(Qt::TimeSpec timeSpec) const;
    unsigned long long recStart() const { return m_recStart; }
    unsigned long long recEnd() const { return m_recEnd; }
    // Whether the recorded range is the device's: until its first answer (and after a change of
    // session) the range is a default hour up to now, which no recording stands behind.
    bool recRangeKnown() const { return m_recRangeKnown; }
    unsigned long long viewStart() const { return m_viewStart; }
    unsigned long long viewEnd() const { return m_viewEnd; }
    unsigned long long playTime() const { return m_playTime; }
    unsigned int rangeIndex() const { return m_rangeIndex; }
    bool viewContain(const unsigned long long &t) const;
    void shiftView(unsigned long long &&offset);
    unsigned long long nextViewRange();
    unsigned long long preViewRange();
    unsigned long long viewRange(int index);
    double timeToPos(const QRectF &rect, const unsigned long long &t) const;
    unsigned long long posToTime(const QRectF &rect, const double &x) const;
    void setEnableTimeSelect(QDateTime t);
    void setDisableTimeSelect();
    // The time the next recording range jumps to; invalid when none is pending.
    QDateTime pendingTime() const { return m_pending ? m_pendingTime : QDateTime(); }
    void setUseDst(bool use);
    bool useDst() const { return m_useDst; }

    // --- Recording presence ---
    int getDevice1MinRecInfo(const int &channel, const unsigned long long &t, int *flags) const;
    bool getDevice30MinRecInfo(const int &channel, const unsigned long long &t) const;
    int getDevice1DayRecInfo(const int &channel, const unsigned long long &t) const;
    const ZUDRecInfo &getDevice1DayRecRange() const { return m_recInfo[2]; }
    const ZUDRecInfo &getRecInfo(unsigned long long grain) const;
    // Replaces the record of a grain, as the device's answers do; whole records only.
    void storeRecInfo(unsigned long long grain, unsigned long long start, long long length,
                      std::vector<std::vector<int>> values, std::vector<std::vector<int>> dstFlags = {});

    // --- Play control ---
    bool IsStop() const;
    bool GoToFirst();
    bool GoToLast();
    bool ForwardPlay();
    void FastForward();
    bool BackwardPlay();
    void FastRewind();
    int GetPlaySpeed() const;

    // --- Bookmarks ---
    bool insertBookMark(unsigned long long t, stBookMarkItem *item);
    bool findBookMark(const unsigned long long &t);
    bool deleteBookMark(unsigned long long t, int bookmarkIndex);
    void bookMarkClear();
    // Read and edited by the time line on the GUI thread; insert, find and delete take the lock.
    QMutex m_bookmarkLock;
    QMap<unsigned long long, stBookMarkItem *> m_bookmarks;

    // --- Thumbnails ---
    bool isShowThumbnail() const { return m_showThumbnail; }
    void requestThumbnail(unsigned long long start, unsigned long long end, int);
    void setThumbnailChannel(int channel) { m_thumbnailChannel = channel; }
    int thumbnailChannel() const { return m_thumbnailChannel; }

    // --- Export range, child rows, dual authorisation ---
    unsigned long long getExportStartTime() const { return m_exportStart; }
    unsigned long long getExportEndTime() const { return m_exportEnd; }
    bool isChildDeviceRecInfoShow() const { return m_showChildRecInfo; }
    void SetDXAULoginInfo(QString user, QString password);
    void GetDXAULoginInfo(QString &user, QString &password) const;

    int channelCount() const { return m_channelCount; }

    // --- XDISearchMessageCallback, on the plug-in's threads ---
    void OnXDIThumbnailDataCallback(CXDIManage *session, unsigned long long time, unsigned char *data, int length,
                                    int codec) override;
    void OnConnect(CXDIManage *session) override;
    void OnDisconnect(CXDIManage *session) override;
    void OnRecStartEndInfoCallback(CXDIManage *session, const QDateTime &recStart, const QDateTime &recEnd,
                                   const QDateTime &dstStart, const QDateTime &dstEnd) override;
    void OnDeviceRec1MinInfo(CXDIManage *session, COMMONDEFINE::REC_RANGE_1MIN_INFO_EX *info) override;
    void OnDeviceRec30MinInfo(CXDIManage *session, COMMONDEFINE::REC_RANGE_30MIN_INFO_EX *info) override;
    void OnDeviceRec1DayInfo(CXDIManage *session, COMMONDEFINE::REC_RANGE_1DAY_INFO_EX *info) override;
    void OnExportSize(CXDIManage *session, unsigned long long size) override;
    void On4EyeLogin(CXDIManage *session) override;

    // Shared state the time line and the recording bars write on the GUI thread.
    bool m_playHandleDrag = false;
    bool m_secondDrag = false;
    // Set while the operator drags the time line's scale.
    bool m_viewDrag = false;
    // Set while the play time lies in the time line's view; the view follows playback and
    // reported play times are announced only then.
    bool m_handleVisible = true;
    // Written by the time line's background from the minutes in view.
    bool m_dstOverlapVisible = false;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    QWidget *m_ownerWidget = nullptr;
    // Ruler steps of the time line: span key -> three steps, seconds.
    QMap<unsigned long long, std::array<unsigned long long, 3>> m_rulerSteps;

    // Timer intervals, milliseconds; tests shorten them before the first tick.
    void setTimerIntervals(int fastMs, int slowMs);

public slots:
    void setViewTime(qulonglong start, qulonglong end, bool bcalander);
    void setViewTime(qulonglong start, qulonglong end) { setViewTime(start, end, false); }
    void setCurrPlayTime(qulonglong t);
    void setGotoTime(QTime t);
    bool requestDeviceRecInfo(qulonglong start, qulonglong span);
    bool requestDevice1MinRecInfo(qulonglong start, qulonglong span);
    bool requestDevice30MinRecInfo(qulonglong start, qulonglong span);
    bool requestDevice1DayRecInfo(qulonglong start, qulonglong span);
    void pause();
    void resum();
    void setShowThumbnail(bool show) { m_showThumbnail = show; }
    void setExportRange(qulonglong start, qulonglong end);
    void setChildDeviceRecInfoShow(bool show) { m_showChildRecInfo = show; }

signals:
    void changeViewRange(qulonglong start, qulonglong end);
    void changePlayTime(qulonglong time);
    void changeRangeIndex(int index);
    void requestRecInfo(qulonglong start, qulonglong span);
    void updateRecInfo(qulonglong start, qulonglong end);
    void signalDstControlShow(bool show);
    void sigExpiredPlayTime(QDateTime dt);
    void changeDevice(TySpDeviceInfo device);
    void changeExportRange(qulonglong start, qulonglong end);
    void receviceThumbnailData(qulonglong time, uchar *image, int size);
    qulonglong getThumbnailTimeoffset();
    void clearThumbnail();
    void signalExportSize(quintptr session, qulonglong size);
    void signalDXAULogin(CXDIManage *session);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    // The device a tile's device plays under: its recorder for a recorder's channel, else itself.
    TySpDeviceInfo ownerOf(const TySpDeviceInfo &device) const;
    // GUI thread: the recorded range the device sent.
    // The answer of `sender` belongs to the session the manager plays now (on the GUI thread).
    bool fromCurrentSession(quintptr sender) const;
    void applyRecRange(unsigned long long start, unsigned long long end, unsigned long long dstStart,
                       unsigned long long dstEnd);
    // GUI thread: after each change of the recorded range.
    void modifyViewRangeByDefault();
    // The engine's overlap choice for a play time.
    int overlapChoice(unsigned long long t) const;
    void updateOverlapChoice(int choice);
    void loadBookmarks();
    // A device's registry session key, empty when it has none.
    QString sessionKeyOf(const TySpDeviceInfo &device) const;
    Database::QConfigDatabase *database() const;
    int lookUp(const ZUDRecInfo &info, unsigned long long grain, int channel, unsigned long long t, int *flags) const;

    QGlobalConfig *m_config = nullptr;
    Database::QConfigDatabase *m_database = nullptr;
    QSharedPointer<CXDIManage> m_session;
    CPBManage *m_engine = nullptr;
    TySpDeviceInfo m_device;
    const std::array<unsigned long long, 4> m_presets {3600, 14400, 43200, 86400};
    unsigned int m_rangeIndex = 0;
    unsigned long long m_recStart = 0;
    unsigned long long m_recEnd = 0;
    unsigned long long m_playTime = 0;
    unsigned long long m_viewStart = 0;
    unsigned long long m_viewEnd = 0;
    unsigned long long m_exportStart = 0;
    unsigned long long m_exportEnd = 0;
    unsigned long long m_dstStart = 0;
    unsigned long long m_dstEnd = 0;
    ZUDRecInfo m_recInfo[3]; // one minute, thirty minutes, one day
    bool m_recRangeKnown = false;
    bool m_firstRangeSeen = false;
    bool m_pending = false;
    QDateTime m_pendingTime;
    bool m_useDst = false;
    int m_channelCount = 32;
    int m_thumbnailChannel = 0;
    int m_fastTimer = 0;
    int m_slowTimer = 0;
    bool m_initialised = false;
    std::list<_PLAYBACKDEVICEINFO> m_playbackDevices;
    bool m_showThumbnail = false;
    bool m_showChildRecInfo = false;
    // Used on the plug-in's threads only.
    ThumbnailDecoder m_thumbnailDecoder; // guarded by m_thumbnailLock
    QMutex m_thumbnailLock; // taken before the decoders' shared lock
    struct
    {
        unsigned long long start = 0;
        unsigned long long end = 0;
        unsigned long long step = 0;
        int channel = 0;
    } m_lastThumbnailRequest;
    QString m_dxauUser;
    QString m_dxauPassword;
};
