#pragma once

// The video area of the quick-view pop-up: a live panel cut down to one tile for one device. Its
// stream goes through the device's own session when the registry holds one that is logged in, as a
// live tile's does, and the tile's close ends only that stream: every pop-up of a recorder would
// otherwise log in to it once more. Without one (a device not connected, the Setup copy's devices)
// the widget makes a session of its own, never entered in the registry, which lives while the
// tile shows the device and ends when the tile closes. It starts live or in instant
// playback at a given time (through the same session). No button bar, pages, custom layouts,
// sequences, event channels or emergency recording; keys, layout and preference changes and the
// favourites' hide and show do nothing.
#include "LivePanel.h"

#include <QPointer>

class CXDIManager;
class CXDIManagerNotices;

namespace REZEZIVED2 {

class QuickViewDisplyaWidget : public LivePanel
{
    Q_OBJECT

public:
    enum PlayMode { Live = 0, InstantPlayback = 1 };

    QuickViewDisplyaWidget(QGlobalConfig *config, QSharedPointer<DEVICE_INFO> device, VxContainer *container,
                           CXDIManager *registry, int playMode, QDateTime start, QWidget *parent);
    ~QuickViewDisplyaWidget() override;

    int GetPlayMode() const { return m_nPlayMode; }
    // Replaces the shown device; true when the tile has a session afterwards.
    bool changeDevice(QSharedPointer<DEVICE_INFO> device, int = 0, QDateTime = QDateTime());
    // The own session, null before the first connection and once the tile closed, and while the
    // live stream goes through the device's session and no instant playback made one. Owned.
    CXDIManage *ownSession() const { return m_pOwnSession; }
    // The session the tile's live stream goes through: the device's registry session it was opened
    // on while the registry lists that one, else the own session; null for an empty tile. GUI
    // thread; valid until the tile's session changes.
    CXDIManage *liveSession() const;
    // True while the live stream goes through the device's registry session.
    bool sharesDeviceSession() const { return m_spDeviceSession && liveSession() == m_spDeviceSession.data(); }
    QDateTime startTime() const { return m_dtStart; }
    // Lets go of the instant playback and the own session, and of the stream of a tile on the
    // device's session (the tile keeps its last picture).
    void releaseSessions();

    // The tile menu's, the microphone's and PTZ's session: the one the tile's stream goes through.
    CXDIManage *SessionOf(const QSharedPointer<DEVICE_INFO> &device) const override;
    // The tile wants its channel sent while it shows it, on the stream the pop-up's selector
    // picked: the session weighs that with the live tiles of the same stream.
    CChannelWant ChannelWant(int tile) override;
    // The selector's choice (the second stream until it picks the main one), for this device and
    // the next; the session decides the shown channel again at once.
    void setMainStreamWanted(bool on);
    bool wantsMainStream() const { return m_bMainStream; }

    void VideoDropFromOtherPanel(int tile, QString deviceKey) override;
    void ExecuteHideAction() override { }
    void ExecuteShowAction() override { }
    bool Initialize() override;
    void CloseStream(int tile) override;
    void processPreChangeMainPanel() override { }
    void processPostChangeMainPanel() override { }
    void OnUpDatePreference() override { }
    void OnRecStartEndInfoCallback(CXDIManage *session, const QDateTime &start, const QDateTime &end,
                                   const QDateTime &third, const QDateTime &fourth) override;
    void RelayViewLayout(int viewCount) override;
    void CloseStreamAll() override;
    void DeletePBManage(int tile) override;
    bool DeviceConnectStream(int &tile, QSharedPointer<DEVICE_INFO> &device, bool stopSequence) override;

    // Where instant playback starts for a recorded range [recordStart, recordEnd]: the time bar's
    // start and the current time, for a wanted start time. False, nothing set, for a range that
    // holds no recording (zero or invalid times, or a start after the end).
    static bool PositionInstantPlayback(const QDateTime &wanted, const QDateTime &recordStart,
                                        const QDateTime &recordEnd, QDateTime &barStart, QDateTime &current);

public slots:
    void slotNeedConnectDevices(const QList<TySpDeviceGroupInfo> &groups, const QList<TySpDeviceInfo> &devices,
                                int tile);
    void slotInstantPlayback(int tile);
    void slotCloseInstantPlayback(int tile);
    void slotActInstPlayExit();
    void slotVideoDropOtherPanel(QObject *target, QPoint point, int tile) override;
    void slotKeyPress(QKeyEvent *) { }
    void slotChangeLayout(CLayoutItem *) { }
    // The registry let go of the session of `deviceKey`: a tile of that device opens it again as
    // the device now reads (its stream went with a shared session, and an own one holds the old
    // connection), or, for a device no longer configured, the pop-up closes.
    void slotDeviceSessionRemoved(const QString &deviceKey);
    // The channel `deviceKey` left the configuration while its recorder's session stays: a tile
    // that shows it closes with the pop-up, as for a removed recorder.
    void slotDeviceChannelRemoved(const QString &deviceKey);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The tile's device is no longer configured: its stream ends and the pop-up closes.
    void closeGoneDevice();
    // Disconnects and deletes the own session.
    void dropOwnSession();
    // The given registry's session of `connection` (a device, or a channel's recorder) when it is
    // logged in; null otherwise (the Setup copy's registry connects none).
    QSharedPointer<CXDIManage> loggedInDeviceSession(const QSharedPointer<DEVICE_INFO> &connection) const;
    // The tile lets go of its microphone as a closing live tile does (releaseTileMicrophone).
    void stopMicrophone(int tile);
    // The playback engine of tile 0 with its session disconnected and deleted (the own session
    // forgotten when it is that one), as a device change and destruction do.
    void dropPlayback();
    void placePlayback(const CXDIManage *session, QDateTime barStart, QDateTime current);

    QSharedPointer<DEVICE_INFO> m_spDevice;
    CXDIManage *m_pOwnSession = nullptr;
    // The registry's session the live stream was opened on, and the record of the device it
    // connects. Held by a strong reference: the registry deletes a session on the GUI thread, but
    // the status poller's pass or the reconnection manager's snapshot may hold the last other
    // reference on their own threads, and the session would be destroyed there during the tile's
    // calls. Followed only while the registry lists it: one it deleted took the stream with it.
    // GUI thread only.
    QSharedPointer<CXDIManage> m_spDeviceSession;
    QSharedPointer<DEVICE_INFO> m_spConnection;
    // The registry's notices, null once the registry is gone.
    QPointer<CXDIManagerNotices> m_registryNotices;
    int m_nPlayMode = Live;
    bool m_bMainStream = false; // see setMainStreamWanted
    QDateTime m_dtStart;
    CXDIManager *m_pRegistry = nullptr;
};

} // namespace REZEZIVED2
