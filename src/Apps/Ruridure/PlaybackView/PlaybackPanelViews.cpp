// The view operations on tiles: audio and the shared speaker, a tile's snapshot, digital zoom
// and rotation menus, fisheye view modes and fisheye PTZ, tiles dragged between panels, pausing
// when minimised and the pictures of a paused playback when back on screen, the second-user login
// and the preference reactions.
#include "PlaybackPanel.h"

#include "Config/GlobalConfig.h"
#include "Live/LiveSnapshot.h"
#include "MainFrame/MainWindowLink.h"
#include "Playback/PBManage.h"
#include "Playback/PlayBackCtrlManager.h"
#include "Session/XDIManage.h"
#include "Widgets/DXAULogInDlg.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/PxMenu.h"
#include "vistaro/Vistaro.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPointer>

Q_LOGGING_CATEGORY(lcPlaybackViews, "ruridure.playbackview.views", QtInfoMsg)

namespace REZEZIVED2 {

void PlaybackPanel::slotActAudio()
{
    int tile = -1;
    QSharedPointer<DEVICE_INFO> device;
    if (!selectedDevice(tile, device))
        return;
    const bool on = m_pDisplay->IsEnableAudio(tile);
    m_pDisplay->SetEnableAudio(tile, !on);
    if (m_pActAudio)
        m_pActAudio->setChecked(!on);
}

void PlaybackPanel::slotChangeSpeakerValue(int nValue)
{
    QMutexLocker locker(&m_mtMicSpeaker);
    m_nSpeaker = nValue;
    if (m_pDisplay)
        m_pDisplay->SetAudioVolume(nValue);
}

void PlaybackPanel::slotSpeakerClickedMute()
{
    bool mute = false;
    {
        QMutexLocker locker(&m_mtMicSpeaker);
        m_bSpeakerMute = !m_bSpeakerMute;
        mute = m_bSpeakerMute;
        setButtonImage(BtnSound, mute ? 12 : 11);
        if (m_pDisplay)
            m_pDisplay->SetAudioMute(mute);
    }
    // Every panel follows; each takes the same lock in its own EnableAudioBtn.
    if (IMainWindowLink *link = IMainWindowLink::Get()) {
        link->EnableAudioBtn(mute);
        return;
    }
    // Without a main window (a harness) the panels of the process are told directly.
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *panel = qobject_cast<DispPanel *>(widget))
            panel->EnableAudioBtn(mute);
}

void PlaybackPanel::EnableAudioBtn(bool mute)
{
    QMutexLocker locker(&m_mtMicSpeaker);
    m_bSpeakerMute = mute;
    setButtonImage(BtnSound, mute ? 12 : 11);
    if (m_pDisplay)
        m_pDisplay->SetAudioMute(mute);
}

void PlaybackPanel::slotSpeakerEscPress()
{
    slotClickMenuButtons(BtnSound);
}

void PlaybackPanel::slotActSnapShot()
{
    QImage image;
    QString name;
    if (!LiveSnapshot::SelectedTileImage(m_pDisplay, image, name))
        return;
    // The name stays Unicode, and separators or ".." in it cannot leave the folder.
    const std::optional<bool> result = LiveSnapshot::AskAndSave(
        this, m_pSkin, tr("Save As"), image, m_pConfig ? m_pConfig->m_PreferenceData.snapshot_path : QString(), name);
    if (result)
        qCDebug(lcPlaybackViews, "result = %d", int(*result));
}

void PlaybackPanel::slotRotContextMenu(QMouseEvent *event)
{
    if (!m_pConfig || !m_pConfig->IsLogined() || m_pConfig->IsProgramLocked() || !m_pDisplay || !m_pRotMenu)
        return;
    if (GetDeviceID(m_pDisplay->GetSelect()).isEmpty())
        return;
    m_pRotMenu->clear();
    m_pRotMenu->addAction(m_pActRotClock0);
    m_pRotMenu->addAction(m_pActRotClock90);
    m_pRotMenu->addAction(m_pActRotClock180);
    m_pRotMenu->addAction(m_pActRotCounterClock90);
    m_pRotMenu->addAction(m_pActRotCounterClock180);
    m_pRotMenu->addSeparator();
    m_pRotMenu->addAction(m_pActRotExit);
    m_pRotMenu->setMinimumWidth(185);
    m_pRotMenu->popup(mapToGlobal(event ? event->pos() : QPoint()));
}

void PlaybackPanel::slotDigitalZoomContextMenu(QMouseEvent *event)
{
    if (!m_pConfig || !m_pConfig->IsLogined() || m_pConfig->IsProgramLocked() || !m_pDisplay || !m_pDZoomMenu)
        return;
    if (GetDeviceID(m_pDisplay->GetSelect()).isEmpty())
        return;
    m_pDZoomMenu->clear();
    m_pDZoomMenu->addAction(m_pActDZoomExit);
    m_pDZoomMenu->setMinimumWidth(185);
    m_pDZoomMenu->popup(mapToGlobal(event ? event->pos() : QPoint()));
}

// ---- Fisheye ------------------------------------------------------------------------------------

void PlaybackPanel::fisheyeMode(int mode, bool check)
{
    int tile = -1;
    QSharedPointer<DEVICE_INFO> device;
    if (!selectedDevice(tile, device))
        return;
    m_pDisplay->ShowControlBtn(tile, DISP_BTN_DIGITAL_ZOOM, !check);
    m_pDisplay->ShowControlBtn(tile, DISP_BTN_IMAGE_ROTATION, !check);
    QByteArray lens = device->GetFishEyeLensModel().toLocal8Bit();
    m_pDisplay->SetIMVMode(tile, check ? mode : -1, lens.data());
}

void PlaybackPanel::slotFisheye1Main(bool check)
{
    fisheyeMode(0, check);
}
void PlaybackPanel::slotFisheye1MainWall(bool check)
{
    fisheyeMode(1, check);
}
void PlaybackPanel::slotFisheye1Panoramic(bool check)
{
    fisheyeMode(2, check);
}
void PlaybackPanel::slotFisheye1PanoramicWall(bool check)
{
    fisheyeMode(3, check);
}
void PlaybackPanel::slotFisheye2Panoramic(bool check)
{
    fisheyeMode(4, check);
}
void PlaybackPanel::slotFisheye2PanoramicWall(bool)
{
    // The wall mount has no double panorama: the slot exists and does nothing.
}
void PlaybackPanel::slotFisheye1Main3Pane(bool check)
{
    fisheyeMode(6, check);
}
void PlaybackPanel::slotFisheye1Main3PaneWall(bool check)
{
    fisheyeMode(7, check);
}
void PlaybackPanel::slotFisheye4Pane(bool check)
{
    fisheyeMode(8, check);
}
void PlaybackPanel::slotFisheye4PaneWall(bool check)
{
    fisheyeMode(9, check);
}
void PlaybackPanel::slotFisheye1Panoramic2Pane(bool check)
{
    fisheyeMode(10, check);
}
void PlaybackPanel::slotFisheye1Panoramic2PaneWall(bool check)
{
    fisheyeMode(11, check);
}
void PlaybackPanel::slotFisheye1Main8Pane(bool check)
{
    fisheyeMode(12, check);
}
void PlaybackPanel::slotFisheye1Main8PaneWall(bool check)
{
    fisheyeMode(13, check);
}

void PlaybackPanel::slotFisheyePtzStart()
{
    m_nFisheyePtzTile = -1;
    m_nFisheyePtzView = -1;
    m_FisheyeCtrlTimer.start(30);
    qCDebug(lcPlaybackViews) << "slotFisheyePtzStart";
}

void PlaybackPanel::slotFisheyePtzMouseMove(int nChannel, int nImvCh, QPointF pt, bool bAbsolute)
{
    if (GetDeviceID(nChannel).isEmpty() || !m_pConfig || !m_pConfig->GetDevice(GetDeviceID(nChannel)))
        return;
    m_nFisheyePtzTile = nChannel;
    m_ptFisheyePtz = QPointF(float(pt.x()), float(pt.y()));
    m_nFisheyePtzView = nImvCh;
    m_bFisheyePtzAbsolute = bAbsolute;
}

void PlaybackPanel::slotFisheyeCtrlTimer()
{
    sendFisheyeControl();
}

void PlaybackPanel::sendFisheyeControl()
{
    // The last point goes out again on every tick: the lens keeps turning while the mouse rests.
    if (m_nFisheyePtzTile >= 0 && m_nFisheyePtzView >= 0 && m_pDisplay)
        m_pDisplay->FisheyePTZMode(m_nFisheyePtzTile, m_nFisheyePtzView, m_ptFisheyePtz);
}

void PlaybackPanel::slotFisheyePtzStop()
{
    m_FisheyeCtrlTimer.stop();
    m_nFisheyePtzTile = -1;
    m_ptFisheyePtz = QPointF(0, 0);
    m_nFisheyePtzView = -1;
    qCDebug(lcPlaybackViews) << "slotFisheyePtzStop";
}

// ---- Preferences --------------------------------------------------------------------------------

void PlaybackPanel::slotPreferenceChange()
{
    DispPanel::slotPreferenceChange();
    const bool audio = m_pConfig && m_pConfig->IsEnableAudioFunc();
    if (QOrviaButton *sound = GetMenuButton(BtnSound))
        sound->setVisible(audio);
    if (!audio && m_pDisplay)
        for (int tile = 0; tile < m_nTileCount; ++tile)
            if (!GetDeviceID(tile).isEmpty())
                m_pDisplay->SetEnableAudio(tile, false);
}

void PlaybackPanel::OnUpDatePreference()
{
    if (!m_pConfig)
        return;
    int type = 2;
    if (m_pConfig->m_PreferenceData.live_stream == LIVE_STREAM_SECOND)
        type = 1;
    else if (m_pConfig->m_PreferenceData.live_stream == LIVE_STREAM_FIRST)
        type = 0;
    ChangeAllStreamType(type);
}

void PlaybackPanel::ChangeAllStreamType(int type)
{
    const QSharedPointer<CXDIManage> session
        = m_pPBCtrlManager ? m_pPBCtrlManager->getXDIManagePtr() : QSharedPointer<CXDIManage>();
    if (session)
        session->SetPlaybackStreamType(XDI_PLAYBACK_STREAM_TYPE(type));
}

// ---- Tiles between panels -----------------------------------------------------------------------

void PlaybackPanel::slotVideoDropOtherPanel(QObject *target, QPoint point, int nChannel)
{
    const QString key = GetDeviceID(nChannel);
    if (!target || key.isEmpty())
        return;
    QCoreApplication::postEvent(target, new V9VideoDropEvent(point, key), Qt::NormalEventPriority);
}

void PlaybackPanel::VideoDropFromOtherPanel(int, QString deviceKey)
{
    const TySpDeviceInfo device = m_pConfig ? m_pConfig->GetDevice(deviceKey) : TySpDeviceInfo();
    if (device)
        slotNeedConnectDevice(QList<TySpDeviceGroupInfo>(), QList<TySpDeviceInfo> {device}, -1);
}

void PlaybackPanel::ExecuteHideAction()
{
    if (m_pPBCtrlManager)
        m_pPBCtrlManager->pause();
    playPauseBtnImgChange();
}

void PlaybackPanel::ExecuteShowAction()
{
    // Playback stays paused until the operator resumes it.
}

void PlaybackPanel::returnedOnScreen()
{
    // Paused, a tile shows only what a seek brought, and what one brought while the panel was away
    // (a tab filled behind another, as a restored screen's are) was dropped: the tile would show
    // the logo until Play. The same seek again brings the pictures at the play time. Tiles that
    // kept their pictures ask for nothing.
    if (!m_pDisplay || !m_pPBCtrlManager || !m_pPBCtrlManager->getXDIManagePtr())
        return;
    CPBManage *engine = m_pPBCtrlManager->getPBManagePtr();
    if (!engine || !(engine->GetPBState() & CPBManage::kPaused))
        return;
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        if (!GetDeviceID(tile).isEmpty() && m_pDisplay->IsShowChannel(tile) && !m_pDisplay->IsVideoOn(tile)) {
            qCDebug(lcPlaybackViews) << "back on screen paused without pictures: seek again";
            engine->JumpToPlayTime();
            return;
        }
    }
}

// ---- Second-user login --------------------------------------------------------------------------

void PlaybackPanel::slotDXAULogin(CXDIManage *caller)
{
    // The asking session only by its address: it may be gone by now. The panel's own session,
    // held weakly, is the one the answer goes to; the dialog's loop may delete it, the manager or
    // this panel, so each is checked once the dialog is answered.
    const QPointer<PlaybackPanel> self(this);
    const QPointer<ZUDPlayBackCtrlManager> manager(m_pPBCtrlManager);
    QWeakPointer<CXDIManage> session;
    {
        const QSharedPointer<CXDIManage> current = manager ? manager->getXDIManagePtr() : nullptr;
        if (!caller || current.data() != caller)
            return;
        session = current;
    }
    const QPointer<UI::DXAULogInDlg> dialog = new UI::DXAULogInDlg(this, QString(), QString());
    const int answer = dialog->exec();
    if (!self || !dialog)
        return;
    // Held in memory only: neither a log line nor the database sees them.
    const QString id = dialog->GetLoginID();
    const QString password = dialog->GetPassword();
    delete dialog.data();
    if (answer != QDialog::Accepted)
        return;
    if (manager && keepsSecondUserLoginInManager())
        manager->SetDXAULoginInfo(id, password);
    if (const QSharedPointer<CXDIManage> asked = session.toStrongRef())
        asked->setSearchDXAULoginInfo(id, password);
}

} // namespace REZEZIVED2
