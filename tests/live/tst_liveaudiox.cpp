#include "LivePanel.h"

#include "SkinLoader.h"
#include "TestContainer.h"
#include "TestRequire.h"
#include "XDrag.h"

#include "Config/GlobalConfig.h"
#include "MainFrame/MainFrameCallback.h"
#include "Session/XDIManager.h"
#include "Widgets/MicSpeakerDialog.h"
#include "Widgets/OrviaButton.h"
#include "skin/SkinEntry.h"
#include "vistaro/Vistaro.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The microphone pop-up of two live panels in windows of an X server with openbox, driven by
// xdotool: where the window system puts it (xwininfo), the second press closing it, the handle
// dragged to the top, and the mute of one panel shown by the other panel's pop-up as the skin's
// muted image (a screenshot of the root window).

using REZEZIVED2::LivePanel;

namespace {

class CallbackProbe : public MainFrame_callback
{
public:
    void callFullScreen(bool) override { }
    QWidget *getSidePanelWidget() override { return &side; }
    QWidget side;
};

UI::QMicSpeakerDialog *shownPopup()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *popup = qobject_cast<UI::QMicSpeakerDialog *>(widget))
            if (popup->isVisible())
                return popup;
    return nullptr;
}

// Mean per-channel difference of two pictures of one size.
double difference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size() || x.isNull())
        return 1e9;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

} // namespace

class tst_LiveAudioX : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void popupSitsInsideTheDisplaysBottomLeft();
    void handleDraggedToTheTopGivesAHundred();
    void muteShowsTheMutedImageInTheOtherWindow();

private:
    // Where the X server has a widget's top-left, from its window's place there.
    QPoint serverPos(QWidget *widget, QPoint local = QPoint()) const
    {
        const QRect window = XDrag::windowGeometry(widget->window()->winId());
        return window.topLeft() + widget->mapTo(widget->window(), local);
    }
    bool clickButton(QWidget *button) { return XDrag::run(XDrag::clickArgs(button)); }
    QImage rootShot();

    QTemporaryDir m_root;
    QGlobalConfig *m_hub = nullptr;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TestContainer m_container;
    CallbackProbe m_callback;
    std::unique_ptr<LivePanel> m_panels[2];
};

void tst_LiveAudioX::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X server");
    RURIDURE_REQUIRE_TOOLS("xdotool", "xwininfo", "import");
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
    int left = 20;
    for (auto &panel : m_panels) {
        panel.reset(new LivePanel(m_hub, nullptr, &m_container, &m_callback, 0));
        panel->setGeometry(left, 40, 800, 600);
        panel->applyPermition();
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        left += 860;
    }
    // Where the window manager put the windows.
    QTRY_VERIFY_WITH_TIMEOUT(XDrag::windowGeometry(m_panels[1]->winId()).isValid(), 10000);
}

void tst_LiveAudioX::cleanupTestCase()
{
    for (auto &panel : m_panels)
        panel.reset();
}

QImage tst_LiveAudioX::rootShot()
{
    const QString file = m_root.filePath(QStringLiteral("root.png"));
    QProcess import;
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
    if (!import.waitForFinished(30000) || import.exitCode() != 0)
        return QImage();
    return QImage(file);
}

void tst_LiveAudioX::popupSitsInsideTheDisplaysBottomLeft()
{
    LivePanel &panel = *m_panels[0];
    QOrviaButton *mic = panel.GetBottomButton(LivePanel::BtnMicVolume);
    QVERIFY(mic && mic->isVisible());
    QVERIFY(clickButton(mic));
    QTRY_VERIFY_WITH_TIMEOUT(shownPopup(), 10000);
    UI::QMicSpeakerDialog *popup = shownPopup();
    QTRY_VERIFY_WITH_TIMEOUT(XDrag::windowGeometry(popup->winId()).isValid(), 10000);
    QWidget *area = panel.GetDisplayArea();
    QVERIFY(area);
    const QPoint bottomLeft = serverPos(area, QPoint(0, area->height()));
    const QRect placed = XDrag::windowGeometry(popup->winId());
    QCOMPARE(placed.size(), QSize(40, 200));
    QCOMPARE(placed.topLeft(), QPoint(bottomLeft.x() + 5, bottomLeft.y() - 5 - 200));
    // The second press closes it.
    QVERIFY(clickButton(mic));
    QTRY_VERIFY_WITH_TIMEOUT(!shownPopup(), 10000);
}

void tst_LiveAudioX::handleDraggedToTheTopGivesAHundred()
{
    LivePanel &panel = *m_panels[0];
    QOrviaButton *mic = panel.GetBottomButton(LivePanel::BtnMicVolume);
    QVERIFY(clickButton(mic));
    QTRY_VERIFY_WITH_TIMEOUT(shownPopup(), 10000);
    UI::QMicSpeakerDialog *popup = shownPopup();
    QTRY_VERIFY_WITH_TIMEOUT(XDrag::windowGeometry(popup->winId()).isValid(), 10000);
    const QPoint at = XDrag::windowGeometry(popup->winId()).topLeft();
    // The handle of 50 sits at 86 (its top): press its middle, drag far above the track.
    const int handleY = popup->GetPos(popup->value()) + 10;
    QVERIFY(XDrag::drag(at + QPoint(20, handleY), at + QPoint(20, -40)));
    QTRY_COMPARE_WITH_TIMEOUT(popup->value(), 100, 10000);
    // Escape closes it and changes nothing: the other window's pop-up opens at 100.
    QVERIFY(XDrag::run({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_VERIFY_WITH_TIMEOUT(!shownPopup(), 10000);
    QVERIFY(clickButton(m_panels[1]->GetBottomButton(LivePanel::BtnMicVolume)));
    QTRY_VERIFY_WITH_TIMEOUT(shownPopup(), 10000);
    QCOMPARE(shownPopup()->value(), 100);
    QVERIFY(clickButton(m_panels[1]->GetBottomButton(LivePanel::BtnMicVolume)));
    QTRY_VERIFY_WITH_TIMEOUT(!shownPopup(), 10000);
}

void tst_LiveAudioX::muteShowsTheMutedImageInTheOtherWindow()
{
    GUI_SKIN::ButtonImages *on = m_skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(9));
    GUI_SKIN::ButtonImages *off = m_skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(10));
    QVERIFY(on && on->normal && off && off->normal);
    QVERIFY(clickButton(m_panels[0]->GetBottomButton(LivePanel::BtnMicVolume)));
    QTRY_VERIFY_WITH_TIMEOUT(shownPopup(), 10000);
    QVERIFY(clickButton(shownPopup()->muteButton()));
    QTRY_VERIFY_WITH_TIMEOUT(m_panels[1]->GetVistaro()->IsMicMute(), 10000);
    QVERIFY(m_panels[0]->GetVistaro()->IsMicMute());
    // The other window's pop-up opens with the muted image, the pointer away from it.
    QVERIFY(clickButton(m_panels[1]->GetBottomButton(LivePanel::BtnMicVolume)));
    QTRY_VERIFY_WITH_TIMEOUT(shownPopup() && shownPopup()->window() != nullptr, 10000);
    UI::QMicSpeakerDialog *popup = shownPopup();
    QVERIFY(popup->isMuted());
    QTRY_VERIFY_WITH_TIMEOUT(XDrag::windowGeometry(popup->winId()).isValid(), 10000);
    QVERIFY(XDrag::run({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")}));
    QTest::qWait(300); // a repaint of the button's face after the pointer left; the shot below is checked
    const QRect button(serverPos(popup->muteButton()), popup->muteButton()->size());
    const QImage shot = rootShot();
    QVERIFY2(!shot.isNull(), "import made no screenshot");
    const QImage face = shot.copy(button);
    const QImage muted = off->normal->toImage().scaled(button.size());
    const QImage unmuted = on->normal->toImage().scaled(button.size());
    // The skin's two faces may look alike in their normal state; the muted one must be shown.
    const double toMuted = difference(face, muted), toUnmuted = difference(face, unmuted);
    if (toMuted > 8 || toMuted > toUnmuted)
        face.save(QStringLiteral(TEST_BIN_DIR "/tst_liveaudiox-mute-face.png"));
    QVERIFY2(toMuted <= 8 && toMuted <= toUnmuted,
             qPrintable(QStringLiteral("%1 to the muted image, %2 to the other").arg(toMuted).arg(toUnmuted)));
    // Unmuted again from this window.
    QVERIFY(clickButton(popup->muteButton()));
    QTRY_VERIFY_WITH_TIMEOUT(!m_panels[0]->GetVistaro()->IsMicMute(), 10000);
}

QTEST_MAIN(tst_LiveAudioX)
#include "tst_liveaudiox.moc"
