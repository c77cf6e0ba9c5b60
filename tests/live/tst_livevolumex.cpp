#include "LivePanel.h"

#include "SkinLoader.h"
#include "TestContainer.h"
#include "TestRequire.h"
#include "XDrag.h"

#include "Config/GlobalConfig.h"
#include "MainFrameProbe.h"
#include "Session/XDIManager.h"
#include "Widgets/MicSpeakerDialog.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/WidgetFactory.h"
#include "vistaro/Vistaro.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The volume pop-ups of two live walls, each a window of its own on an X server with openbox,
// driven by the operator's mouse and keys (xdotool): where the pop-up opens (xwininfo), that it
// stays open through a drag of its handle while the window manager settles the focus, that a
// second press of the button closes it, that its mute shows the muted image on the button of
// every wall, and that Escape closes it without changing the volume.

using REZEZIVED2::LivePanel;

namespace {

UI::QMicSpeakerDialog *shownPopup()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *popup = qobject_cast<UI::QMicSpeakerDialog *>(widget))
            if (popup->isVisible())
                return popup;
    return nullptr;
}

// The skin's button image ids of the microphone button, plain and muted.
constexpr unsigned int kMicImage = 9;
constexpr unsigned int kMutedMicImage = 10;

} // namespace

class tst_LiveVolumeX : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void popupStaysOpenUntilTheSecondPress_data();
    void popupStaysOpenUntilTheSecondPress();
    void muteShowsOnEveryWallAndEscapeCloses();

private:
    // Whether the button draws as a fresh button of the skin's image `image` would.
    bool showsImage(QOrviaButton *button, unsigned int image);
    // Moves the pointer away from every button, so that none draws its hover face.
    void parkPointer();

    QTemporaryDir m_root;
    QGlobalConfig *m_hub = nullptr;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TestContainer m_container;
    CallbackProbe m_callback;
    std::unique_ptr<LivePanel> m_panels[2];
};

void tst_LiveVolumeX::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X server");
    RURIDURE_REQUIRE_TOOLS("xdotool", "xwininfo");
    QVERIFY(m_root.isValid());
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
    m_hub->m_PreferenceData.osd_enable_mic = true;
    m_hub->m_PreferenceData.osd_enable_audio = true;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (int i = 0; i < 2; ++i) {
        m_panels[i].reset(new LivePanel(m_hub, nullptr, &m_container, &m_callback, 0));
        m_panels[i]->setWindowTitle(QStringLiteral("wall %1").arg(i + 1));
        m_panels[i]->setGeometry(screen.left() + 20 + i * (screen.width() / 2), screen.top() + 40,
                                 screen.width() / 2 - 40, qMin(560, screen.height() - 80));
        m_panels[i]->applyPermition();
        m_panels[i]->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panels[i].get()));
    }
}

void tst_LiveVolumeX::cleanupTestCase()
{
    for (auto &panel : m_panels)
        panel.reset();
}

void tst_LiveVolumeX::parkPointer()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    XDrag::run({QStringLiteral("mousemove"), QString::number(screen.right() - 2), QString::number(screen.bottom() - 2),
                QStringLiteral("sleep"), QStringLiteral("0.2")});
}

bool tst_LiveVolumeX::showsImage(QOrviaButton *button, unsigned int image)
{
    std::unique_ptr<QOrviaButton> reference(CreateOrviaButton(0, QSize(36, 42), QString(), image, eImgType_ButtonImage,
                                                              nullptr, QOrviaButton::eBtnAttribute(0)));
    if (!reference)
        return false;
    reference->resize(button->size());
    // The reference has no panel behind it: only the pixels its image covers are compared.
    const QImage expected = reference->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    if (expected.size() != shown.size())
        return false;
    int covered = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb pixel = expected.pixel(x, y);
            if (qAlpha(pixel) != 255)
                continue;
            ++covered;
            if ((pixel & 0xffffff) != (shown.pixel(x, y) & 0xffffff))
                return false;
        }
    }
    return covered > expected.width() * expected.height() / 4;
}

void tst_LiveVolumeX::popupStaysOpenUntilTheSecondPress_data()
{
    QTest::addColumn<int>("wall");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("left");
    // Each round opens and closes it afresh: the focus settling after a mapped window is what
    // used to hide it, now and then.
    for (int round = 0; round < 3; ++round) {
        QTest::newRow(qPrintable(QStringLiteral("microphone %1").arg(round)))
            << round % 2 << int(LivePanel::BtnMicVolume) << 5;
        QTest::newRow(qPrintable(QStringLiteral("speaker %1").arg(round)))
            << (round + 1) % 2 << int(LivePanel::BtnAudioVolume) << 50;
    }
}

void tst_LiveVolumeX::popupStaysOpenUntilTheSecondPress()
{
    QFETCH(int, wall);
    QFETCH(int, button);
    QFETCH(int, left);
    LivePanel &panel = *m_panels[wall];
    QOrviaButton *opener = panel.GetBottomButton(button);
    QVERIFY(opener && opener->isVisible());
    QVERIFY(!shownPopup());

    QVERIFY(XDrag::run(XDrag::clickArgs(opener)));
    QTRY_VERIFY_WITH_TIMEOUT(shownPopup(), 10000);
    UI::QMicSpeakerDialog *popup = shownPopup();
    // 40 x 200, 5 px above the display's bottom edge and `left` px right of its left edge, as the
    // X server has the windows.
    QWidget *area = panel.GetDisplayArea();
    const QRect wallOnServer = XDrag::windowGeometry(panel.winId());
    QVERIFY(wallOnServer.isValid());
    const QPoint bottomLeft = wallOnServer.topLeft() + area->mapTo(&panel, QPoint(0, area->height()));
    const QRect expected(bottomLeft.x() + left, bottomLeft.y() - 5 - 200, 40, 200);
    QTRY_COMPARE_WITH_TIMEOUT(XDrag::windowGeometry(popup->winId()), expected, 10000);

    // The handle dragged to the top by the mouse: the pop-up stayed open and took the drag.
    const QPoint handle = popup->mapToGlobal(popup->handleRect().center());
    const QPoint top = popup->mapToGlobal(QPoint(popup->handleRect().center().x(), 0));
    QVERIFY(XDrag::drag(handle, top));
    QCOMPARE(shownPopup(), popup);
    QCOMPARE(popup->value(), 100);

    // The button's second press closes it and opens no other.
    QVERIFY(XDrag::run(XDrag::clickArgs(opener)));
    QTRY_VERIFY_WITH_TIMEOUT(!shownPopup(), 10000);
    QVERIFY(XDrag::run({QStringLiteral("sleep"), QStringLiteral("0.3")}));
    QVERIFY(!shownPopup());
}

void tst_LiveVolumeX::muteShowsOnEveryWallAndEscapeCloses()
{
    LivePanel &first = *m_panels[0];
    parkPointer();
    for (auto &panel : m_panels) {
        QVERIFY(showsImage(panel->GetBottomButton(LivePanel::BtnMicVolume), kMicImage));
        QVERIFY(!showsImage(panel->GetBottomButton(LivePanel::BtnMicVolume), kMutedMicImage));
    }

    QVERIFY(XDrag::run(XDrag::clickArgs(first.GetBottomButton(LivePanel::BtnMicVolume))));
    QTRY_VERIFY_WITH_TIMEOUT(shownPopup(), 10000);
    UI::QMicSpeakerDialog *popup = shownPopup();
    const int volume = popup->value();
    QVERIFY(popup->muteButton());
    QVERIFY(XDrag::run(XDrag::clickArgs(popup->muteButton())));
    QTRY_VERIFY_WITH_TIMEOUT(m_panels[1]->GetVistaro()->IsMicMute(), 10000);
    QVERIFY(first.GetVistaro()->IsMicMute());
    QVERIFY(popup->isMuted());
    QCOMPARE(shownPopup(), popup);
    parkPointer();
    for (auto &panel : m_panels)
        QTRY_VERIFY_WITH_TIMEOUT(showsImage(panel->GetBottomButton(LivePanel::BtnMicVolume), kMutedMicImage), 10000);

    // Escape closes it; the volume and the mute stay.
    QVERIFY(XDrag::run({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_VERIFY_WITH_TIMEOUT(!shownPopup(), 10000);
    QVERIFY(first.GetVistaro()->IsMicMute());
    QCOMPARE(first.GetVistaro()->GetMicVolume(), volume);

    // The other wall's pop-up opens muted; its mute clears every wall's image.
    QVERIFY(XDrag::run(XDrag::clickArgs(m_panels[1]->GetBottomButton(LivePanel::BtnMicVolume))));
    QTRY_VERIFY_WITH_TIMEOUT(shownPopup(), 10000);
    QVERIFY(shownPopup()->isMuted());
    QVERIFY(XDrag::run(XDrag::clickArgs(shownPopup()->muteButton())));
    QTRY_VERIFY_WITH_TIMEOUT(!first.GetVistaro()->IsMicMute(), 10000);
    parkPointer();
    for (auto &panel : m_panels)
        QTRY_VERIFY_WITH_TIMEOUT(showsImage(panel->GetBottomButton(LivePanel::BtnMicVolume), kMicImage), 10000);
}

QTEST_MAIN(tst_LiveVolumeX)
#include "tst_livevolumex.moc"
