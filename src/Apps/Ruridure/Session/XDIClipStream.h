#pragma once

#include "Basis/Common/MessageSender.h"
#include "Mp4Export.h"
#include "StreamReceiver.h"
#include "NVRExport.h"

#include <QDateTime>
#include <QMutex>
#include <QString>

#include <atomic>
#include <vector>

class CXDIManage;
struct _XDINOTIFYMSG;
struct _XDISTREAMDATA;

// The receiving end of one export: turns the plug-in's exported frames into captured-frame
// records for the clip writer of the chosen format, measures progress against the export's
// length, and relays the plug-in's export messages as its own notifications:
//   0 connection lost (first value the sender, second the stream), 1 export finished,
//   2 progress in percent, 3 export failed, 4 export data size in bytes.
// 0, 1 and 3 are delivered at once on the notifying thread, 2 and 4 through the sender's pool.
// An export ends with 1 or 3, once: 1 only when its clips stand complete under their names.
//
// Formats: 1 the system's own clip, 2 a clip the plug-in writes itself (nothing is written
// here), 4 one MP4 file per channel. An MP4 clip is written under "<name>.part" and takes its
// name only when the plug-in reports the export finished; any other stop removes it. A writer
// that cannot make its clip (a codec the container has no place for, a file that cannot be
// written) ends the export at once with 3 and leaves no file.
//
// Threads: frames and messages on the plug-in's threads; Initialize, the stops and destruction
// on the export task's. The receive lock serialises frames against the stops; the progress lock
// guards the progress fields; the session sets the export fields before Initialize.
class CXDIClipStream : public _IStreamReceiver5, public CMessageSender
{
public:
    CXDIClipStream(CXDIManage &session, unsigned long sessionId, long long modelId, std::vector<QString> *keys,
                   bool hashOption);
    ~CXDIClipStream() override;

    void OnNotifyMessage(_LiveNotifyMsg *message) override;
    void OnReceive(_StreamData *frame) override;
    virtual void Disconnect();
    virtual void SetDeviceList(const std::vector<QString> &keys);
    void SetDeviceKeys(const std::vector<QString> &keys) { SetDeviceList(keys); }
    virtual bool Initialize();
    virtual void Uninitialize();
    // Stops the writer; `finished` keeps the clip (the export ended complete). True when the
    // clips were kept.
    virtual bool ClipExportStop(bool finished = false);

    QDateTime GetStartTime();
    QDateTime GetEndTime();
    unsigned long long getTotalBackupTime();
    void setTotalBackupTime(unsigned long long seconds);
    void UpdateProgress(const QDateTime &frameTime, bool);

    // Set by the session before Initialize.
    int m_nFormat = 1;
    QDateTime m_startTime;
    QDateTime m_endTime;
    bool m_bUseStartDst = false;
    bool m_bUseEndDst = false;
    QString m_strPassword;
    QString m_strFilePath;
    bool m_bIncludeViewer = false;

private:
    // Files one frame under the receive lock; false when the writer can no longer make the clip.
    bool Receive(_XDISTREAMDATA *frame);
    // False when the writer can no longer make the clip.
    bool Queue(MCX_CAP_DATA *record);
    void CompleteProgress();
    // Sends the export's outcome (1 finished or 3 failed) unless one was sent.
    void Conclude(bool finished);

    CXDIManage &m_session;
    const unsigned long m_nSessionId;
    const long long m_nModelId;
    std::vector<QString> m_deviceKeys;

    QMutex m_receiveLock; // frames against the stops and destruction
    bool m_bStopped = false; // guarded by m_receiveLock
    bool m_bFailed = false; // guarded by m_receiveLock: a writer failed, the clips are gone
    std::atomic<bool> m_bConcluded {false}; // 1 or 3 was sent for this export

    QMutex m_progressLock; // the fields below and the export range while progress runs
    QDateTime m_progressTime;
    unsigned long long m_nTotalBackupTime = 0;
    bool m_bProgressStarted = false;
    int m_nLastPercent = 0;

    CNVRExport m_nvrExport;
    Mp4Export m_mp4Export;
};
