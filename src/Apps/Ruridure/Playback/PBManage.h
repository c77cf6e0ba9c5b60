#pragma once

#include "XDISearchItems.h"

#include "Basis/Common/MessageSender.h"

#include <QDateTime>
#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <list>
#include <memory>
#include <vector>

class CPBManage;
class CXDIManage;
class IRenderTarget;
class XDISearchMessageCallback;

enum PLAYBACK_MANAGE_TYPE : int { PLAYBACK_MANAGE_DEFAULT = 1 };

// An event type number of the event search, 0 to 29; MatchingEventType gives its event bit.
enum EVENTTYPE : int {};

namespace COMMONDEFINE {
// One event bit (or none, 0) of a recorded event; MatchingFrameType names it.
enum _FRAME_TYPE : unsigned int {
    FRAME_TYPE_UNKNOWN = 0,
    FRAME_TYPE_TEXT_EVENT = 0x80000000u,
};
} // namespace COMMONDEFINE

// What a recorded stream holds of its engine. The stream may outlive the engine (the session
// keeps a stream after its playback ended), and its decode, timer and plug-in threads use the
// engine while the GUI thread may destroy it: the engine empties the link as it goes and waits
// for the uses that had begun. A use that begins after that finds no engine; it never waits, so a
// thread inside a use may wait for another thread that begins one.
struct CPBManageLink
{
    QMutex lock;
    QWaitCondition idle; // signalled when the last use ends
    CPBManage *engine = nullptr; // guarded by lock; null once the engine began to go
    int users = 0; // guarded by lock
};

// The engine behind a link, kept alive for the scope of this object; null once it has gone.
// Nothing inside the scope may wait for the thread that destroys the engine (the GUI thread).
class CPBManageUse
{
public:
    explicit CPBManageUse(const std::shared_ptr<CPBManageLink> &link)
        : m_link(link.get())
    {
        if (!m_link)
            return;
        QMutexLocker locker(&m_link->lock);
        m_engine = m_link->engine;
        if (m_engine)
            ++m_link->users;
    }
    ~CPBManageUse()
    {
        if (!m_engine)
            return;
        QMutexLocker locker(&m_link->lock);
        if (--m_link->users == 0)
            m_link->idle.wakeAll();
    }
    CPBManageUse(const CPBManageUse &) = delete;
    CPBManageUse &operator=(const CPBManageUse &) = delete;

    CPBManage *get() const { return m_engine; }
    CPBManage *operator->() const { return m_engine; }
    explicit operator bool() const { return m_engine != nullptr; }

private:
    CPBManageLink *const m_link;
    CPBManage *m_engine = nullptr;
};

// The engine of one playback of recorded video: it keeps the play state, speed, direction and
// play time, turns play commands into calls on its main device session and announces every
// change through its own message sender (value 1 is the engine):
//   0 play time, 1 play state, 2 speed, 3 overlap id, 4 direction, 5 step coming,
//   6 time jump coming, 7 redraw a tile (queued; value 2 the tile), 8 recording index reset,
//   9 engine going away, 10 main session replaced.
// Every date-time is marked as UTC in Qt while its fields read as the recorder's wall clock.
//
// Locks: the state lock guards the play state, the time lock the play time; no lock is held
// while a notification is delivered, so handlers may call back.
class CPBManage : public CMessageSender
{
public:
    explicit CPBManage(PLAYBACK_MANAGE_TYPE kind = PLAYBACK_MANAGE_DEFAULT);
    ~CPBManage() override;

    static constexpr int kPaused = 0x10000;
    static constexpr int kStateBackward = 2;
    static constexpr int kStateForward = 4;

    // Shared with every stream made for this engine; emptied when the engine is destroyed.
    std::shared_ptr<CPBManageLink> Link() const { return m_link; }

    void SetMainSession(CXDIManage *session);
    CXDIManage *GetMainSession() const { return m_pMainSession.load(); }
    void SetPBCallbackInterface(XDISearchMessageCallback *callback) { m_pCallback = callback; }
    XDISearchMessageCallback *GetPBCallbackInterface() const { return m_pCallback; }
    void SetDisplayControl(IRenderTarget *panel) { m_pDisplayPanel = panel; }
    IRenderTarget *GetDisplayControl() const { return m_pDisplayPanel; }

    int GetPBState();
    void SetPBState(int state);
    bool GetDirection() const { return m_bDirection.load(); }

    bool Connect(QDateTime start, IRenderTarget *panel, PLAYBACK_DIRECTION direction);
    bool ConnectAtPlayTime(PLAYBACK_DIRECTION direction);
    void Disconnect();
    bool Forward(int speed);
    bool Backward(int speed);
    bool DoPlay(bool forward, int speed);
    bool Pause(bool flag);
    bool Resume();
    void Speed(int step);
    void StepForward();
    void StepBackward();
    void TimeJump(int year, int month, int day, int hour, int minute, int second);
    void TimeJumpDateTime(const QDateTime &time);
    // Seeks again to where the engine stands (the stream came back, or its choice changed). A
    // jump made meanwhile on another thread is never undone by a seek to the time before it.
    void JumpToPlayTime();
    void GoToFirst(QDateTime time) { TimeJumpDateTime(time); }
    void GoToLast(QDateTime time) { TimeJumpDateTime(time); }
    void SetPlaybackTimeCore(QDateTime time, bool filter);
    // The play generation: raised by every jump before its notice and by every clear of the
    // playback stream. A frame is stamped with the generation it was queued in; one decoded for an
    // earlier generation (queued, or on its way to the screen, when the place changed) no longer
    // moves the play time: SetPlaybackTimeOfFrame refuses it, atomically with the raise.
    unsigned int PlayGeneration();
    void NewPlayGeneration();
    // SetPlaybackTimeCore(time, true) for a frame of `generation`; false (and nothing changed)
    // when that generation is over.
    bool SetPlaybackTimeOfFrame(QDateTime time, unsigned int generation);
    QDateTime GetPlaybackTime();
    void Preview();
    void RemovePlaybackDevice(unsigned long tile, bool keep);
    void RemovePlaybackDeviceAll();
    int GetFrameQueueSize();
    void Refresh(int tile);

    static void OnKrsNotification(unsigned int id, unsigned long long value, unsigned long long user);

    // Searches of the main session; without one they return false or 0 (the text-in count -1) and
    // leave the lists as they are. The lists and counts belong to the GUI thread, which runs the
    // searches and reads their results.
    int GetReqEventCnt(std::vector<QString> *devices, const QDateTime &from, const QDateTime &to,
                       std::vector<int> &codes, int option, bool fromDst, bool toDst);
    int GetReqEventCnt(const QDateTime &from, const QDateTime &to, std::vector<int> &codes, int option, bool fromDst,
                       bool toDst);
    bool GetReqEventSearch(std::vector<QString> *devices, const QDateTime &from, const QDateTime &to, int first,
                           int last, std::vector<int> &codes, int option, bool fromDst, bool toDst);
    bool GetReqEventSearch(const QDateTime &from, const QDateTime &to, int first, int last, std::vector<int> &codes,
                           int option, bool fromDst, bool toDst);
    int GetReqVAEventCnt(std::vector<QString> *devices, const QDateTime &from, const QDateTime &to,
                         std::vector<int> &codes, int option, bool fromDst, bool toDst);
    bool GetReqVAEventSearch(std::vector<QString> *devices, const QDateTime &from, const QDateTime &to, int first,
                             int last, std::vector<int> &codes, int option, bool fromDst, bool toDst);
    int GetReqTextInCnt(QDateTime from, QDateTime to, bool fromDst, bool toDst,
                        std::vector<_TEXTIN_FILTER_ITEM> *filters, int pageSize);
    bool GetReqTextInSearch(int page, QDateTime from, QDateTime to, bool fromDst, bool toDst,
                            std::vector<_TEXTIN_FILTER_ITEM> *filters, std::vector<_EventItem> *out, int pageSize);
    bool GetReqTextInDetail(_EventItem item, std::vector<QString> *lines);

    void GetEventList(std::vector<_EventItem> &out);
    void GetEventList(std::vector<_EventItem> &out, int first, int last);
    void GetVAEventList(std::vector<_EventItem> &out);
    void GetVAEventList(std::vector<_EventItem> &out, int first, int last);
    void GetPosList(std::vector<_EventItem> &out);
    int GetPosList(std::vector<_EventItem> &out, int first, int last);
    void GetResEventCnt(int &count) const { count = m_nEventCount; }
    void GetResVAEventCnt(int &count) const { count = m_nVAEventCount; }

    // Requests whose answers come later through the callback interface.
    bool UpdateRecRange();
    bool UpdateRangeRec1Min(const QDateTime &start, int units);
    bool UpdateRangeRec30Min(const QDateTime &start, int units);
    bool UpdateRangeRec1Day(const QDateTime &start, int units);
    bool GetOverlapIDs(const QDateTime &time, std::vector<int> *ids);
    unsigned long long GetExportEstimate(std::list<int> &channels, const QDateTime &from, const QDateTime &to,
                                         bool fromDst, bool toDst, unsigned int formats, bool stream1);
    bool requestThumbnail(int channel, QDateTime start, unsigned long long gap, int count);
    void ResetIndex();

    // Event names.
    static unsigned int MatchingEventType(EVENTTYPE type);
    static QString MatchingFrameType(COMMONDEFINE::_FRAME_TYPE bit, int level, QString value);
    static QString MatchingFrameTypeToString(int code, int level = 0, QString value = QString());

    // The speed step last commanded; read without a lock by the session and the stream.
    std::atomic<int> m_nSpeed {0};
    // Which of two recordings of one wall-clock hour is meant; -1 none.
    int m_nOverlapID = -1;
    bool m_bOverlapReset = false;

private:
    void Notify(unsigned int id, unsigned long long value = 0, bool queued = false);
    // Stores the state; true when it changed (notification 1 then sent).
    bool ChangeState(int state);
    void AddPauseBit();
    void SetDirectionNotify(bool forward);
    // SetPlaybackTimeCore, refused when `generation` is given and over.
    bool SetPlaybackTime(QDateTime time, bool filter, const unsigned int *generation);
    void SetSpeedNotify(int speed);

    const PLAYBACK_MANAGE_TYPE m_eKind;
    QMutex m_stateLock;
    int m_nState = 0; // guarded by m_stateLock
    std::atomic<bool> m_bDirection {false};
    const std::shared_ptr<CPBManageLink> m_link;
    QMutex m_timeLock;
    QDateTime m_playTime; // guarded by m_timeLock
    unsigned int m_playGeneration = 0; // guarded by m_timeLock
    // Held from a jump's time to its request, so that requests reach the device in the order the
    // times were set (the GUI's jumps, the session thread's seek again). Recursive: a jump that
    // connects may be told of its own connection on the same thread.
    QRecursiveMutex m_jumpLock;
    std::atomic<CXDIManage *> m_pMainSession {nullptr};
    XDISearchMessageCallback *m_pCallback = nullptr;
    IRenderTarget *m_pDisplayPanel = nullptr;

    // Search results; GUI thread only.
    std::vector<_EventItem> m_vecEvents;
    std::vector<_EventItem> m_vecVAEvents;
    std::vector<_EventItem> m_vecTextIn;
    int m_nEventCount = 0;
    int m_nVAEventCount = 0;
};
