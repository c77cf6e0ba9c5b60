#include "LivePanel.h"

#include "LivePanelRegistry.h"

#include "Basis/Common/AudioCapture.h"
#include "Config/GlobalConfig.h"
#include "MainFrame/DispPanelVolume.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/MicSpeakerDialog.h"
#include "vistaro/Vistaro.h"

#include <QMutexLocker>

// Microphone and speaker of the live wall: the shared volumes and mute switches, their pop-ups
// and buttons, and the live stream preference handed to the tiles' sessions.

namespace REZEZIVED2 {

namespace {

constexpr unsigned int kMicImage = 9;
constexpr unsigned int kMutedMicImage = 10;
constexpr unsigned int kSpeakerImage = 11;
constexpr unsigned int kMutedSpeakerImage = 12;
// Left offsets of the pop-ups inside the display's bottom-left corner.
constexpr int kMicPopupLeft = 5;
constexpr int kSpeakerPopupLeft = 50;

} // namespace

void LivePanel::openVolumeDialog(bool speaker)
{
    int value = 50;
    bool mute = false;
    {
        QMutexLocker locker(&m_mtMicSpeaker);
        value = speaker ? m_nSpeaker : m_nMic;
        mute = speaker ? m_bSpeakerMute : m_bMicMute;
    }
    UI::QMicSpeakerDialog *dialog
        = UI::QMicSpeakerDialog::Toggle(speaker ? m_pSpeakerDialog : m_pMicDialog, speaker ? 1 : 0, value, mute);
    if (!dialog)
        return;
    if (speaker) {
        connect(dialog, &UI::QMicSpeakerDialog::signalChangeSpeakerValue, this, &LivePanel::slotChangeSpeakerValue);
        connect(dialog, &UI::QMicSpeakerDialog::signalSpeakerClickedMute, this, &LivePanel::slotSpeakerClickedMute,
                Qt::QueuedConnection);
        connect(dialog, &UI::QMicSpeakerDialog::signalKeyPressEsc, this, &LivePanel::slotSpeakerEscPress,
                Qt::QueuedConnection);
    } else {
        connect(dialog, &UI::QMicSpeakerDialog::signalChangeMicValue, this, &LivePanel::slotChangeMicValue);
        connect(dialog, &UI::QMicSpeakerDialog::signalMicClickedMute, this, &LivePanel::slotMicClickedMute,
                Qt::QueuedConnection);
        connect(dialog, &UI::QMicSpeakerDialog::signalKeyPressEsc, this, &LivePanel::slotMicEscPress,
                Qt::QueuedConnection);
    }
    dialog->Popup(m_pDisplayArea, speaker ? kSpeakerPopupLeft : kMicPopupLeft);
}

void LivePanel::slotChangeMicValue(int nValue)
{
    QMutexLocker locker(&m_mtMicSpeaker);
    m_nMic = nValue;
    if (m_pDisplay)
        m_pDisplay->SetMicVolume(nValue);
    // The display only keeps the value: the talking streams' capture reads the shared one.
    CAudioCapture::SetSharedVolume(nValue);
}

void LivePanel::slotChangeSpeakerValue(int nValue)
{
    {
        QMutexLocker locker(&m_mtMicSpeaker);
        m_nSpeaker = nValue;
    }
    // The volume is the process's: every display plays at it, not only this panel's.
    SpreadSpeakerVolume(this, nValue, LivePanelsOfProcess());
}

void LivePanel::slotMicClickedMute()
{
    bool mute = false;
    {
        QMutexLocker locker(&m_mtMicSpeaker);
        m_bMicMute = !m_bMicMute;
        mute = m_bMicMute;
        setButtonImage(BtnMicVolume, mute ? kMutedMicImage : kMicImage);
        if (m_pDisplay)
            m_pDisplay->SetMicMute(mute);
    }
    CAudioCapture::SetSharedMute(mute);
    // Released first: every panel, this one too, takes the lock again.
    SpreadMicMute(this, mute, LivePanelsOfProcess());
}

void LivePanel::slotSpeakerClickedMute()
{
    bool mute = false;
    {
        QMutexLocker locker(&m_mtMicSpeaker);
        m_bSpeakerMute = !m_bSpeakerMute;
        mute = m_bSpeakerMute;
        setButtonImage(BtnAudioVolume, mute ? kMutedSpeakerImage : kSpeakerImage);
        if (m_pDisplay)
            m_pDisplay->SetAudioMute(mute);
    }
    SpreadSpeakerMute(this, mute, LivePanelsOfProcess());
}

void LivePanel::slotMicEscPress()
{
    slotClickMenuButtons(BtnMicVolume);
}

void LivePanel::slotSpeakerEscPress()
{
    slotClickMenuButtons(BtnAudioVolume);
}

void LivePanel::EnableMicBtn(bool mute)
{
    QMutexLocker locker(&m_mtMicSpeaker);
    m_bMicMute = mute;
    setButtonImage(BtnMicVolume, mute ? kMutedMicImage : kMicImage);
    if (m_pDisplay)
        m_pDisplay->SetMicMute(mute);
    CAudioCapture::SetSharedMute(mute);
}

void LivePanel::EnableAudioBtn(bool mute)
{
    QMutexLocker locker(&m_mtMicSpeaker);
    m_bSpeakerMute = mute;
    setButtonImage(BtnAudioVolume, mute ? kMutedSpeakerImage : kSpeakerImage);
    if (m_pDisplay)
        m_pDisplay->SetAudioMute(mute);
}

void LivePanel::OnUpDatePreference()
{
    if (!m_pConfig)
        return;
    ChangeAllStreamType(XDI_LIVE_STREAM_TYPE(m_pConfig->GetLiveStreamType()));
}

void LivePanel::ChangeAllStreamType(XDI_LIVE_STREAM_TYPE type)
{
    if (!m_pConfig)
        return;
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        const QString key = GetDeviceID(tile);
        if (key.isEmpty())
            continue;
        const TySpDeviceInfo device = m_pConfig->GetDevice(key);
        if (CXDIManage *session = SessionOf(device))
            session->SetStreamType(type);
    }
}

} // namespace REZEZIVED2
