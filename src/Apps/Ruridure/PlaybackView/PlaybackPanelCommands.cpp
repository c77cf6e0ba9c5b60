// The control bar's commands: transport, speed slider, step size and stepping, the speaker
// pop-up, the snapshot of the video area, export status, disconnect all and full screen.
#include "PlaybackPanel.h"

#include "Config/GlobalConfig.h"
#include "Config/LogoInfo.h"
#include "Live/LiveSnapshot.h"
#include "MainFrame/MainFrameCallback.h"
#include "MainFrame/MainPanel.h"
#include "Playback/PBManage.h"
#include "Playback/PlayBackCtrlManager.h"
#include "Playback/ZUDCustomSlider.h"
#include "Widgets/MicSpeakerDialog.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/PxLabel.h"
#include "Widgets/PxMenu.h"
#include "skin/SkinEntry.h"
#include "vistaro/Vistaro.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMutexLocker>

// Button presses, slider moves and keys become calls on the control manager or, for speeds and
// steps, on the engine it hands out. Transport commands and speed changes end in
// playPauseBtnImgChange(), which reads the speed back from the manager and sets slider, speed
// label and play button from it, so the widgets show the real state and not the click. Because
// that refresh moves the slider itself, m_bIgnoreSliderChange goes up before a transport command
// so that the move is not taken for a user's request. The step size is shared as m_nPlaybackStep,
// an index into kSteps that the menu writes and the label and the step buttons read. Entering full
// screen disables its button, and each way out here enables it again.
Q_LOGGING_CATEGORY(lcPlaybackCommands, "ruridure.playbackview.commands", QtInfoMsg)

namespace REZEZIVED2 {

namespace {

// The text is kept untranslated, and 0 seconds marks the step that moves by a frame instead of by
// time.
struct StepEntry
{
    const char *text;
    int seconds;
};

// The position in this table is the step's identity: it is stored in the menu actions and in
// m_nPlaybackStep, so reordering changes what a stored index means. The texts are only marked for
// translation here and go through tr() when used; the context string must stay the class name or
// tr() will not find them.
constexpr StepEntry kSteps[] = {
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "1 Frame"), 0},
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "5 Second"), 5},
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "10 Second"), 10},
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "30 Second"), 30},
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "1 Minute"), 60},
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "5 Minute"), 300},
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "10 Minute"), 600},
};
constexpr unsigned int kStepCount = sizeof(kSteps) / sizeof(kSteps[0]);

} // namespace

QString PlaybackPanel::SpeedText(int speed, unsigned int modelCode)
{
    // The top byte of the model code selects the naming. For 0x07 a speed of 3 reads "FF" and 0
    // gives an empty text; for other models the same speeds read "3x" and "0x".
    if ((modelCode >> 24) != 0x07)
        return QStringLiteral("%1x").arg(speed);
    switch (speed) {
    case 0:
        return QString();
    case 3:
        return QStringLiteral("FF");
    case 4:
        return QStringLiteral("VFF");
    case 5:
        return QStringLiteral("UFF");
    case -3:
        return QStringLiteral("FR");
    case -4:
        return QStringLiteral("VFR");
    case -5:
        return QStringLiteral("UFR");
    default:
        return QStringLiteral("%1x").arg(speed);
    }
}

int PlaybackPanel::StepSeconds(unsigned int index)
{
    // An index outside the table gives the same 0 as the frame entry, so stepMenuProc() then steps
    // by one frame.
    return index < kStepCount ? kSteps[index].seconds : 0;
}

QString PlaybackPanel::StepText(unsigned int index)
{
    return index < kStepCount ? tr(kSteps[index].text) : QString();
}

void PlaybackPanel::slotClickMenuButtons(int index)
{
    ZUDPlayBackCtrlManager *manager = m_pPBCtrlManager;
    // These commands need no control manager and return at once, without the refresh at the end.
    // The transport commands follow in the second switch, after the null check.
    switch (index) {
    case BtnSound:
        toggleSpeaker();
        return;
    case BtnSnapshot:
        snapshotArea();
        return;
    case BtnExportStatus:
        qCDebug(lcPlaybackCommands) << "PLAYBACK_EM_EXPORT_STATUS";
        emit showExportStatus();
        return;
    case BtnLayout:
        CreateSelectChView(0);
        return;
    case BtnFullscreen:
        if (m_pContainer && m_pCallback) {
            m_pCallback->callFullScreen(true);
            // The button stays disabled while full screen lasts; a new way out must enable it
            // again, as the key and menu slots below do.
            if (QOrviaButton *button = GetMenuButton(BtnFullscreen))
                button->setEnabled(false);
        }
        return;
    case BtnDisconnectAll:
        qCDebug(lcPlaybackCommands) << "PLAYBACK_EM_CAMERASTOP";
        disconnectAll();
        return;
    default:
        break;
    }
    if (!manager)
        return;
    switch (index) {
    case BtnMoveFirst:
        qCDebug(lcPlaybackCommands) << "PLAYBACK_EM_MOVE_FIRST";
        // Raised before the call, here and in the cases below, because the command may change the
        // speed and the slider then follows it by program.
        m_bIgnoreSliderChange = true;
        manager->GoToFirst();
        break;
    case BtnFastRewind:
        qCDebug(lcPlaybackCommands) << "PLAYBACK_EM_FAST_REW";
        m_bIgnoreSliderChange = true;
        manager->FastRewind();
        break;
    case BtnPlay:
        qCDebug(lcPlaybackCommands) << "PLAYBACK_EM_PLAY";
        m_bIgnoreSliderChange = true;
        manager->ForwardPlay();
        break;
    case BtnFastForward:
        qCDebug(lcPlaybackCommands) << "PLAYBACK_EM_FAST_FORWARD";
        m_bIgnoreSliderChange = true;
        manager->FastForward();
        break;
    case BtnMoveLast:
        m_bIgnoreSliderChange = true;
        manager->GoToLast();
        qCDebug(lcPlaybackCommands) << "PLAYBACK_EM_MOVE_LAST";
        break;
    case BtnStepBackward:
        m_bIgnoreSliderChange = true;
        qCDebug(lcPlaybackCommands) << "PLAYBACK_EM_STEP_BACKWARD";
        stepMenuProc(false);
        break;
    case BtnStepForward:
        m_bIgnoreSliderChange = true;
        qCDebug(lcPlaybackCommands) << "PLAYBACK_EM_STEP_FORWARD";
        stepMenuProc(true);
        break;
    default:
        // Indices without a command here, such as the page navigator or the step label, leave
        // without touching the flag or the widgets.
        return;
    }
    playPauseBtnImgChange();
}

void PlaybackPanel::playPauseBtnImgChange()
{
    const int speed = m_pPBCtrlManager ? m_pPBCtrlManager->GetPlaySpeed() : 0;
    // Any speed but 0 counts as playing, reverse included: -3 shows image 59 with the "pause" tip,
    // 0 shows 58 with "play".
    const unsigned int image = speed != 0 ? 59 : 58;
    // setValue() is called only for a differing value. Once slider and speed agree the flag is
    // dropped, even if nothing moved and no change slot consumed it; left up, it would swallow the
    // user's next move of the slider.
    if (m_pSpeedSlider && m_pSpeedSlider->value() != speed)
        m_pSpeedSlider->setValue(speed);
    // A value that did not change leaves the flag for the next real change.
    if (m_pSpeedSlider && m_pSpeedSlider->value() == speed)
        m_bIgnoreSliderChange = false;
    // Without a configuration or logo info the model is 0, which gives the plain "3x" style of
    // label.
    const unsigned int model = m_pConfig && m_pConfig->GetLogoInfo() ? m_pConfig->GetLogoInfo()->model_code : 0;
    if (m_pSpeedLabel) {
        const QString text = SpeedText(speed, model);
        if (m_pSpeedLabel->text() != text)
            qCDebug(lcPlaybackCommands).noquote() << "speed label" << text;
        m_pSpeedLabel->setText(text);
    }
    setButtonImage(BtnPlay, image);
    if (QOrviaButton *button = GetMenuButton(BtnPlay)) {
        GUI_SKIN::ButtonImages *images = m_pSkin ? m_pSkin->get_button_image(image) : nullptr;
        // The skin's label is the untranslated "play" or "pause" of the picture shown.
        const QString tip = images && images->label ? tr(images->label->toUtf8().constData())
                                                    : (speed != 0 ? tr("pause") : tr("play"));
        button->SetTooltip(tip, 3000);
        button->update();
    }
}

void PlaybackPanel::slotPlaybackSpeedSliderValueChange()
{
    // The flag covers a single change: it is taken down here, and the next change reaches
    // slotPlaybackSpeedChange().
    if (m_bIgnoreSliderChange) {
        m_bIgnoreSliderChange = false;
        return;
    }
    slotPlaybackSpeedChange();
}

void PlaybackPanel::slotPlaybackSpeedChange()
{
    if (!m_pPBCtrlManager || !m_pSpeedSlider)
        return;
    const int value = m_pSpeedSlider->value();
    CPBManage *engine = m_pPBCtrlManager->getPBManagePtr();
    m_pPBCtrlManager->pause();
    if (value != 0 && engine) {
        const int current = engine->m_nSpeed.load();
        // The sign picks the direction and the size is passed separately: a slider at -3 calls
        // Backward() and then Speed(3).
        if (value > 0)
            engine->Forward(current);
        else
            engine->Backward(current);
        engine->Speed(qAbs(value));
        qCDebug(lcPlaybackCommands) << "speed" << value << "playback speed" << engine->m_nSpeed.load();
        // The refresh below sets the slider to what it already shows: no further change.
        playPauseBtnImgChange();
        return;
    }
    m_pPBCtrlManager->pause();
    // Reached with the slider at 0 or without an engine. The refresh may move the slider back to
    // the manager's speed, and the flag keeps that from starting another speed change.
    m_bIgnoreSliderChange = true;
    playPauseBtnImgChange();
}

void PlaybackPanel::slotPlaybackSpeedSliderMouseRelease()
{
    // Letting go of the slider runs the same sequence as the Play button: flag, ForwardPlay(),
    // refresh.
    m_bIgnoreSliderChange = true;
    if (m_pPBCtrlManager)
        m_pPBCtrlManager->ForwardPlay();
    playPauseBtnImgChange();
}

// May be called again: menu and actions are built once, and later calls only refresh the label.
// The menu is a child of the panel and the group a child of the menu, so Qt deletes both with the
// panel.
void PlaybackPanel::initPlaybackStepMenu()
{
    if (!m_pStepMenu) {
        m_pStepMenu = new QPxMenu(this);
        m_pStepMenu->setFixedSize(187, 207);
    }
    if (!m_pStepActionGroup) {
        m_pStepActionGroup = new QActionGroup(m_pStepMenu);
        m_pStepActionGroup->setExclusive(false);
        for (unsigned int i = 0; i < kStepCount; ++i) {
            QAction *action = m_pStepMenu->addAction(tr(kSteps[i].text));
            m_pStepActionGroup->addAction(action);
            // The table index travels with the action, so the choice does not depend on the
            // translated text.
            action->setData(int(i));
        }
        connect(m_pStepActionGroup, &QActionGroup::triggered, this, &PlaybackPanel::slotPlaybackStepAct);
    }
    setPalyBackStepLabelText();
}

void PlaybackPanel::slotTimeJumpSetup()
{
    qCDebug(lcPlaybackCommands) << "show timejump setup";
    if (!m_pStepMenu)
        initPlaybackStepMenu();
    const QPoint corner = m_pCtrlArea ? m_pCtrlArea->mapToGlobal(QPoint(0, 0)) : mapToGlobal(QPoint(0, 0));
    const int x = corner.x() + (m_pStepBar ? m_pStepBar->x() : 0);
    // Opens the menu upwards with its lower edge 4 pixels over the top of the control area: with
    // the area at y 800 and the fixed height of 207, y is 597. The fixed size makes the height
    // known before the first popup.
    const int y = corner.y() - m_pStepMenu->height() + 4;
    m_pStepMenu->popup(QPoint(x, y));
}

void PlaybackPanel::slotPlaybackStepAct(QAction *action)
{
    if (!action)
        return;
    // Only remembers the choice; playback moves at the next press of a step button.
    m_nPlaybackStep = action->data().toUInt();
    qCDebug(lcPlaybackCommands) << "current playback step" << m_nPlaybackStep;
    setPalyBackStepLabelText();
}

void PlaybackPanel::setPalyBackStepLabelText()
{
    // An index outside the table leaves the previous text standing.
    if (m_pStepLabel && m_nPlaybackStep < kStepCount)
        m_pStepLabel->setText(tr(kSteps[m_nPlaybackStep].text));
}

void PlaybackPanel::stepMenuProc(bool forward)
{
    if (!m_pPBCtrlManager)
        return;
    CPBManage *engine = m_pPBCtrlManager->getPBManagePtr();
    if (!engine)
        return;
    const int seconds = StepSeconds(m_nPlaybackStep);
    // A frame step goes straight to the engine and is not checked against the recording's limits
    // here.
    if (seconds == 0) {
        if (forward)
            engine->StepForward();
        else
            engine->StepBackward();
        return;
    }
    const QDateTime current = engine->GetPlaybackTime();
    QDateTime target;
    if (forward) {
        target = current.addSecs(seconds);
        const QDateTime end = m_pPBCtrlManager->recEndTime(Qt::UTC);
        // A jump past the end lands one second before it: 30 seconds forward from 10:00:50 in a
        // recording ending at 10:01:00 goes to 10:00:59. A target exactly on the end is kept.
        if (end < target)
            target = end.addSecs(-1);
        qCDebug(lcPlaybackCommands) << "step jumptime" << target;
    } else {
        target = current.addSecs(-seconds);
        const QDateTime start = m_pPBCtrlManager->recStartTime(Qt::UTC);
        // The mirror case: 30 seconds back from 10:00:10 with a start of 10:00:00 goes to
        // 10:00:01.
        if (target < start)
            target = start.addSecs(1);
    }
    engine->TimeJumpDateTime(target);
}

void PlaybackPanel::toggleSpeaker()
{
    if (m_pSpeakerDialog) {
        // Visibility is read before the delete. An open pop-up is just closed, while one that was
        // already hidden is replaced by a new one, so a single press is enough to see it again.
        const bool visible = m_pSpeakerDialog->isVisible();
        delete m_pSpeakerDialog;
        m_pSpeakerDialog = nullptr;
        if (visible)
            return;
    }
    int volume = 50;
    bool muted = false;
    {
        // Volume and mute are copied under one lock so that they belong together, and the lock is
        // released before the dialog is built.
        QMutexLocker locker(&m_mtMicSpeaker);
        volume = m_nSpeaker;
        muted = m_bSpeakerMute;
    }
    m_pSpeakerDialog = new UI::QMicSpeakerDialog(nullptr, 1, 1, 100, volume, muted);
    connect(m_pSpeakerDialog, &UI::QMicSpeakerDialog::signalChangeSpeakerValue, this,
            &PlaybackPanel::slotChangeSpeakerValue);
    // Queued, as is the Escape connection below: the slots run from the event loop after the
    // dialog's own handler has returned, so deleting the dialog there would not pull it away from
    // running code.
    connect(m_pSpeakerDialog, &UI::QMicSpeakerDialog::signalSpeakerClickedMute, this,
            &PlaybackPanel::slotSpeakerClickedMute, Qt::QueuedConnection);
    connect(m_pSpeakerDialog, &UI::QMicSpeakerDialog::signalKeyPressEsc, this, &PlaybackPanel::slotSpeakerEscPress,
            Qt::QueuedConnection);
    if (m_pDisplayHost) {
        const QRect host = m_pDisplayHost->geometry();
        // The dialog has no parent, so move() takes screen coordinates. Its height is subtracted
        // to make it stand on this point instead of hanging from it.
        const QPoint bottomLeft = mapToGlobal(QPoint(host.left() + 5, host.bottom() - 5));
        m_pSpeakerDialog->move(bottomLeft.x(), bottomLeft.y() - m_pSpeakerDialog->height());
    }
    m_pSpeakerDialog->show();
    m_pSpeakerDialog->setFocus();
}

void PlaybackPanel::snapshotArea()
{
    QWidget *area = m_pDisplayWindowContainer ? m_pDisplayWindowContainer : m_pDisplayHost;
    if (!area)
        return;
    const double ratio = m_pDisplay ? m_pDisplay->GetDevicePixelRatio() : 1.0;
    // The screen the panel is on, which need not be the primary one.
    const QImage image = LiveSnapshot::GrabWidgetFromScreen(area, ratio);
    const std::optional<bool> result = LiveSnapshot::AskAndSave(
        this, m_pSkin, tr("Save As"), image, m_pConfig ? m_pConfig->m_PreferenceData.snapshot_path : QString());
    if (result)
        qCDebug(lcPlaybackCommands, "result = %d", int(*result));
}

void PlaybackPanel::keyPressEvent(QKeyEvent *event)
{
    // Escape asks to leave full screen without looking at m_bFullScreen, and the base class
    // receives the event in either case.
    if (event->key() == Qt::Key_Escape) {
        if (m_pCallback)
            m_pCallback->callFullScreen(false);
        if (QOrviaButton *button = GetMenuButton(BtnFullscreen))
            button->setEnabled(true);
    }
    DispPanel::keyPressEvent(event);
}

void PlaybackPanel::slotKeyPress(QKeyEvent *event)
{
    // Unlike keyPressEvent(), this acts only while m_bFullScreen is set, and it prefers the main
    // panel to the callback.
    if (!event || event->key() != Qt::Key_Escape || !m_bFullScreen)
        return;
    if (m_pMainPanel)
        m_pMainPanel->callFullScreen(false);
    else if (m_pCallback)
        m_pCallback->callFullScreen(false);
    if (QOrviaButton *button = GetMenuButton(BtnFullscreen))
        button->setEnabled(true);
}

void PlaybackPanel::slotActCloseFullscreen()
{
    if (m_pMainPanel)
        m_pMainPanel->callFullScreen(false);
    else if (m_pCallback)
        m_pCallback->callFullScreen(false);
    if (QOrviaButton *button = GetMenuButton(BtnFullscreen))
        button->setEnabled(true);
}

void PlaybackPanel::slotKeyPressChildWidget()
{
    // Receives no key to test, so each call that passes this check leaves full screen.
    if (!m_pContainer || !m_pCallback)
        return;
    m_pCallback->callFullScreen(false);
    if (QOrviaButton *button = GetMenuButton(BtnFullscreen))
        button->setEnabled(true);
}

} // namespace REZEZIVED2
