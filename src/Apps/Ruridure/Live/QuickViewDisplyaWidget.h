#pragma once

// The video area of the quick-view pop-up: a live panel cut down to one tile for one device, with
// a device session of its own that is never entered in the session registry, so the pop-up's
// stream neither shares nor disturbs the display panels' streams; that session lives while the
// tile shows the device and ends when the tile closes. It starts live or in instant
// playback at a given time (through the same session). No button bar, pages, custom layouts,
// sequences, event channels or emergency recording; keys, layout and preference changes and the
// favourites' hide and show do nothing.
#include "LivePanel.h"

class CXDIManager;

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
    // Replaces the shown device; true when an own session exists afterwards.
    bool changeDevice(QSharedPointer<DEVICE_INFO> device, int = 0, QDateTime = QDateTime());
    // The own session, null before the first connection and once the tile closed. Owned.
    CXDIManage *ownSession() const { return m_pOwnSession; }
    QDateTime startTime() const { return m_dtStart; }
    // Lets go of the instant playback and the own session (the tile keeps its last picture).
    void releaseSessions();

    // The tile menu's, the microphone's and PTZ's session: the own one, never the registry's,
    // whose stream belongs to the display panels.
    CXDIManage *SessionOf(const QSharedPointer<DEVICE_INFO> &device) const override;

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

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Disconnects and deletes the own session.
    void dropOwnSession();
    // Ends the talk-back the tile's microphone started on the own session.
    void stopMicrophone(int tile);
    // The playback engine of tile 0 with its session disconnected and deleted (the own session
    // forgotten when it is that one), as a device change and destruction do.
    void dropPlayback();
    void placePlayback(const CXDIManage *session, QDateTime barStart, QDateTime current);

    QSharedPointer<DEVICE_INFO> m_spDevice;
    CXDIManage *m_pOwnSession = nullptr;
    int m_nPlayMode = Live;
    QDateTime m_dtStart;
    CXDIManager *m_pRegistry = nullptr;
};

} // namespace REZEZIVED2
