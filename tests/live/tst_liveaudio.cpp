/*
 * Drives two live panels with clicks, drags and key presses, then checks what arrives in the
 * pop-up, in both displays and in the audio capture. initTestCase() builds the skin, user and
 * panels once, and the test slots share them. Volume and mute therefore carry over from one slot
 * to the next, and the slots depend on their declared order: the speaker slot expects to start at
 * 50 and leaves 100 behind. Slots that mute the microphone also unmute it.
 */
#include "LivePanel.h"

#include "SentChunks.h"
#include "SkinLoader.h"
#include "TestContainer.h"

#include "Basis/Common/AudioCapture.h"
#include "Basis/Common/AudioChunker.h"
#include "Config/GlobalConfig.h"
#include "MainFrameProbe.h"
#include "Session/XDIManager.h"
#include "Widgets/MicSpeakerDialog.h"
#include "Widgets/OrviaButton.h"
#include "vistaro/Vistaro.h"

#include <QApplication>
#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Two live panels offscreen share the microphone and speaker: pop-ups from their buttons, the
// volume reaching every display, the mute state every panel.

using REZEZIVED2::LivePanel;

namespace {

// Hidden pop-ups are skipped, so one that is closed but not yet destroyed counts as gone. With two
// visible, the first in Qt's list wins, so a test closes one panel's pop-up before it looks for
// the other's.
UI::QMicSpeakerDialog *shownPopup()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *popup = qobject_cast<UI::QMicSpeakerDialog *>(widget))
            if (popup->isVisible())
                return popup;
    return nullptr;
}

} // namespace

class tst_LiveAudio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // Set before the hub is first requested, so that data paths derived from this variable
        // fall inside the temporary directory.
        qputenv("XDG_DATA_HOME", m_root.path().toLocal8Bit());
        QString error;
        m_skin = loadSkin(0, &error);
        QVERIFY2(m_skin, qPrintable(error));
        m_hub = QGlobalConfig::GetInstance();
        m_hub->SetSkinLibrary(m_skin);
        m_container.m_pSkinEntry = m_skin;
        GetXDIManager()->SetGlobalConfig(m_hub);
        TySpUserInfo user(new _PX_USER_INFO);
        user->id = QStringLiteral("operator");
        user->password = QStringLiteral("pw");
        user->authority = 8191;
        QVERIFY(m_hub->CreateUser(user, false));
        m_hub->Set_LoginUser(user->id, false);
        // Login and both preference flags are in place before the panels are built and
        // applyPermition() runs on them.
        m_hub->m_PreferenceData.osd_enable_mic = true;
        m_hub->m_PreferenceData.osd_enable_audio = true;
        for (auto &panel : m_panels) {
            panel.reset(new LivePanel(m_hub, nullptr, &m_container, &m_callback, 0));
            panel->resize(800, 600);
            panel->applyPermition();
            panel->show();
            // The tests read visibility, sizes and global positions, so each window must be
            // exposed first. A failure here makes Qt Test skip the test slots.
            QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        }
    }

    void cleanupTestCase()
    {
        for (auto &panel : m_panels)
            panel.reset();
    }

    void popupOpensInsideTheDisplayAndClosesOnTheSecondPress()
    {
        LivePanel &panel = *m_panels[0];
        QOrviaButton *mic = panel.GetBottomButton(LivePanel::BtnMicVolume);
        QVERIFY(mic && mic->isVisible());
        QVERIFY(!shownPopup());
        mic->click();
        UI::QMicSpeakerDialog *popup = shownPopup();
        QVERIFY(popup);
        QCOMPARE(popup->size(), QSize(40, 200));
        QCOMPARE(popup->kind(), 0);
        QWidget *area = panel.GetDisplayArea();
        QVERIFY(area);
        const QPoint bottomLeft = area->mapToGlobal(QPoint(0, area->height()));
        // The pop-up sits 5 pixels in from the left and 5 above the bottom edge. With the area's
        // bottom left at (100, 700), the 200 high pop-up has its top left at (105, 495).
        QCOMPARE(popup->pos(), QPoint(bottomLeft.x() + 5, bottomLeft.y() - 5 - 200));
        mic->click();
        QVERIFY(!shownPopup());
    }

    void speakerVolumeReachesEveryDisplay()
    {
        LivePanel &panel = *m_panels[0];
        QTest::mouseClick(panel.GetBottomButton(LivePanel::BtnAudioVolume), Qt::LeftButton);
        UI::QMicSpeakerDialog *popup = shownPopup();
        QVERIFY(popup);
        QCOMPARE(popup->kind(), 1);
        // Holds only while no earlier slot has changed the speaker volume.
        QCOMPARE(popup->value(), 50);
        // The handle dragged to the top.
        QTest::mousePress(popup, Qt::LeftButton, {}, QPoint(18, 96));
        // Built by hand so that the move reports the left button as held: button() is NoButton for
        // a move, while buttons() carries LeftButton.
        QMouseEvent move(QEvent::MouseMove, QPointF(18, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(popup, &move);
        QTest::mouseRelease(popup, Qt::LeftButton, {}, QPoint(18, 0));
        QCOMPARE(popup->value(), 100);
        for (auto &each : m_panels)
            QCOMPARE(each->GetVistaro()->GetAudioVolume(), 100);
        // Escape closes it and changes nothing.
        QTest::keyClick(popup, Qt::Key_Escape);
        // Polling runs the event loop until the pop-up is gone. The old pointer is not used after
        // this; later checks call shownPopup() again.
        QTRY_VERIFY_WITH_TIMEOUT(!shownPopup(), 10000);
        for (auto &each : m_panels)
            QCOMPARE(each->GetVistaro()->GetAudioVolume(), 100);
        // The next pop-up, of any panel, opens with the shared value.
        QTest::mouseClick(m_panels[1]->GetBottomButton(LivePanel::BtnAudioVolume), Qt::LeftButton);
        QVERIFY(shownPopup());
        QCOMPARE(shownPopup()->value(), 100);
        QTest::mouseClick(m_panels[1]->GetBottomButton(LivePanel::BtnAudioVolume), Qt::LeftButton);
        QVERIFY(!shownPopup());
    }

    // The fault: the panels' microphone mute and volume stayed in the display and never reached
    // the capture that sends the operator's voice.
    void micMuteAndVolumeReachTheSamplesSent()
    {
        LivePanel &panel = *m_panels[0];
        SentChunks chunks;
        // Baseline with the microphone open. The same call must give 0 while muted and 256 again
        // after unmuting, so this needs to run before the volume is changed to 30.
        QCOMPARE(chunks.capture(), 256);
        QTest::mouseClick(panel.GetBottomButton(LivePanel::BtnMicVolume), Qt::LeftButton);
        UI::QMicSpeakerDialog *popup = shownPopup();
        QVERIFY(popup && popup->muteButton());
        QTest::mouseClick(popup->muteButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(CAudioCapture::IsMuted(), 10000);
        QCOMPARE(chunks.capture(), 0);
        QTest::mouseClick(popup->muteButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!CAudioCapture::IsMuted(), 10000);
        QCOMPARE(chunks.capture(), 256);
        // The slot is called directly, without a drag. The volume stays at 30 for the slots that
        // follow.
        panel.slotChangeMicValue(30);
        QCOMPARE(CAudioCapture::GetVolume(), 30);
        QTest::mouseClick(panel.GetBottomButton(LivePanel::BtnMicVolume), Qt::LeftButton);
        QVERIFY(!shownPopup());
    }

    void muteSpreadsToEveryPanel()
    {
        LivePanel &panel = *m_panels[0];
        QTest::mouseClick(panel.GetBottomButton(LivePanel::BtnMicVolume), Qt::LeftButton);
        UI::QMicSpeakerDialog *popup = shownPopup();
        QVERIFY(popup && popup->muteButton());
        // Taken before muting, to show that the button keeps its size when its state changes.
        const QSize before = panel.GetBottomButton(LivePanel::BtnMicVolume)->size();
        QTest::mouseClick(popup->muteButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_panels[1]->GetVistaro()->IsMicMute(), 10000);
        QVERIFY(m_panels[0]->GetVistaro()->IsMicMute());
        QCOMPARE(panel.GetBottomButton(LivePanel::BtnMicVolume)->size(), before);
        // The other panel's pop-up opens muted.
        QTest::mouseClick(panel.GetBottomButton(LivePanel::BtnMicVolume), Qt::LeftButton);
        // Panel 0's pop-up was closed by the press just before, so shownPopup() can only find the
        // one opened here.
        QTest::mouseClick(m_panels[1]->GetBottomButton(LivePanel::BtnMicVolume), Qt::LeftButton);
        QVERIFY(shownPopup());
        QVERIFY(shownPopup()->isMuted());
        // Unmuting from panel 1 tests the opposite direction and leaves both panels unmuted.
        QTest::mouseClick(shownPopup()->muteButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_panels[0]->GetVistaro()->IsMicMute(), 10000);
        QVERIFY(!m_panels[1]->GetVistaro()->IsMicMute());
    }

private:
    // Declared first and so destroyed last: the directory is removed only after the other members
    // are gone.
    QTemporaryDir m_root;
    QGlobalConfig *m_hub = nullptr;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TestContainer m_container;
    CallbackProbe m_callback;
    // The panels hold pointers to the container and callback above, so they must be destroyed
    // before them.
    std::unique_ptr<LivePanel> m_panels[2];
};

QTEST_MAIN(tst_LiveAudio)
#include "tst_liveaudio.moc"
