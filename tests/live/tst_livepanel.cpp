#include "LivePanel.h"

#include "SkinLoader.h"
#include "TestContainer.h"

#include "Config/GlobalConfig.h"
#include "MainFrameProbe.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/PageNavi.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/PxDragData.h"
#include "vistaro/Vistaro.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QEvent>
#include <QIODevice>
#include <QLayout>
#include <QMimeData>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The live panel offscreen: what the logged-in user's record lets it show, its bar and display
// container, which stream a shown device asks for in each layout, and how a tile ends when a
// device cannot be opened on it.

using REZEZIVED2::LivePanel;

namespace {

// The main panel as a live panel sees it: a side panel to drop on and the full-screen requests.
constexpr qint64 kNoRecord = -1;
constexpr qint64 kNobody = -2;

} // namespace

class tst_LivePanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void rightsFollowTheUserRecord_data();
    void rightsFollowTheUserRecord();
    void panelWithoutSkinBuildsNothing();
    void surfaceLivesInAPlainContainer();
    void fullScreenHidesTheBarAndEscapeLeavesIt();
    void streamChoiceFollowsTheLayout_data();
    void streamChoiceFollowsTheLayout();
    void dropWithoutSourceIsRefused();
    void microphonePreferenceOffTurnsTilesOff();
    void menuButtonsActOnTheSelectedTile();
    void failedOpenAfterUnbindingEmptiesTheTile();

private:
    void logIn(qint64 authority);
    std::unique_ptr<LivePanel> makePanel();

    QTemporaryDir m_root;
    QGlobalConfig *m_hub = nullptr;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TestContainer m_container;
    CallbackProbe m_callback;
    int m_users = 0;
};

void tst_LivePanel::initTestCase()
{
    QVERIFY(m_root.isValid());
    qputenv("XDG_DATA_HOME", m_root.path().toLocal8Bit());
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_hub = QGlobalConfig::GetInstance();
    m_hub->SetSkinLibrary(m_skin);
    m_container.m_pSkinEntry = m_skin;
    GetXDIManager()->SetGlobalConfig(m_hub);
}

void tst_LivePanel::cleanup()
{
    m_hub->m_PreferenceData.osd_enable_mic = true;
    m_hub->m_PreferenceData.osd_enable_audio = true;
    m_hub->Set_LoginUser(QString(), false);
}

void tst_LivePanel::logIn(qint64 authority)
{
    if (authority == kNobody) {
        m_hub->Set_LoginUser(QString(), false);
        return;
    }
    if (authority == kNoRecord) {
        // Someone is logged in whose record is gone.
        m_hub->Set_LoginUser(QStringLiteral("ghost"), false);
        return;
    }
    TySpUserInfo user(new _PX_USER_INFO);
    user->id = QStringLiteral("user%1").arg(++m_users);
    user->password = QStringLiteral("pw");
    user->authority = quint64(authority);
    QVERIFY(m_hub->CreateUser(user, false));
    m_hub->Set_LoginUser(user->id, false);
}

std::unique_ptr<LivePanel> tst_LivePanel::makePanel()
{
    std::unique_ptr<LivePanel> panel(new LivePanel(m_hub, nullptr, &m_container, &m_callback, 0));
    panel->resize(800, 600);
    return panel;
}

void tst_LivePanel::rightsFollowTheUserRecord_data()
{
    QTest::addColumn<qint64>("authority");
    QTest::addColumn<bool>("micPreference");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("mic"); // the tiles' microphone buttons
    QTest::addColumn<bool>("audio"); // the tiles' audio buttons
    QTest::addColumn<bool>("snapshotBar"); // the bar's snapshot button
    QTest::addColumn<bool>("snapshotTile"); // the tiles' snapshot buttons

    // Without a user record the panel stays open, the microphone and audio buttons follow the
    // hub's tests (a login that names no record holds no audio right, nobody logged in holds it),
    // and the snapshot buttons keep what they had: shown in the bar, not on the tiles.
    QTest::newRow("no record") << kNoRecord << true << false << false << false << true << false;
    QTest::newRow("nobody logged in") << kNobody << true << false << true << true << true << false;
    QTest::newRow("every right") << qint64(8191) << true << false << true << true << true << true;
    QTest::newRow("every right but live") << qint64(8190) << true << true << false << false << false << false;
    QTest::newRow("no rights") << qint64(0) << true << true << false << false << false << false;
    QTest::newRow("live only") << qint64(1) << true << false << false << false << false << false;
    QTest::newRow("live and audio") << qint64(1 | 4) << true << false << true << true << false << false;
    QTest::newRow("live and snapshot") << qint64(1 | 16) << true << false << false << false << true << true;
    QTest::newRow("every right, microphone off") << qint64(8191) << false << false << false << true << true << true;
}

void tst_LivePanel::rightsFollowTheUserRecord()
{
    QFETCH(qint64, authority);
    QFETCH(bool, micPreference);
    QFETCH(bool, closed);
    QFETCH(bool, mic);
    QFETCH(bool, audio);
    QFETCH(bool, snapshotBar);
    QFETCH(bool, snapshotTile);
    m_hub->m_PreferenceData.osd_enable_mic = micPreference;
    logIn(authority);

    QPointer<LivePanel> panel(new LivePanel(m_hub, false, nullptr, &m_container, &m_callback, 0));
    QSignalSpy closes(panel.data(), &LivePanel::signalChangeLiveClose);
    QVERIFY(panel->Initialize());
    panel->applyPermition();
    QCOMPARE(closes.count(), closed ? 1 : 0);
    // The factory that made the panel may still use it until the event loop runs.
    QVERIFY(panel);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(panel.isNull(), closed);
    if (closed)
        return;

    // A preference change redraws the on-screen display; the tiles' buttons keep the one rule.
    for (const char *moment : {"after the rights", "after a preference change"}) {
        if (QByteArray(moment) == "after a preference change")
            panel->slotPreferenceChange();
        // The volume buttons follow the same rights as the tiles' buttons.
        QCOMPARE(!panel->GetBottomButton(LivePanel::BtnMicVolume)->isHidden(), mic);
        QCOMPARE(!panel->GetBottomButton(LivePanel::BtnAudioVolume)->isHidden(), audio);
        QCOMPARE(!panel->GetBottomButton(LivePanel::BtnSnapshot)->isHidden(), snapshotBar);
        for (int tile : {0, 63}) {
            QCOMPARE(panel->m_pDisplay->IsShowControlBtn(tile, DISP_BTN_MIC), mic);
            QCOMPARE(panel->m_pDisplay->IsShowControlBtn(tile, DISP_BTN_AUDIO), audio);
            QCOMPARE(panel->m_pDisplay->IsShowControlBtn(tile, DISP_BTN_SNAPSHOT), snapshotTile);
            QCOMPARE(panel->m_pDisplay->IsShowControlBtn(tile, DISP_BTN_BAR_SNAPSHOT), snapshotTile);
        }
    }
    // The buttons no right governs are always there.
    for (int index :
         {LivePanel::BtnEventSpot, LivePanel::BtnLayout, LivePanel::BtnFullscreen, LivePanel::BtnDisconnectAll})
        QVERIFY(!panel->GetBottomButton(index)->isHidden());
    delete panel.data();
}

void tst_LivePanel::panelWithoutSkinBuildsNothing()
{
    TestContainer bare;
    LivePanel panel(m_hub, false, nullptr, &bare, &m_callback, 0);
    QVERIFY(!panel.Initialize());
    QVERIFY(!panel.GetButtonBar());
    QVERIFY(!panel.GetDisplayWindowContainer());
    QVERIFY(!panel.GetPageNavi());
    // The panel without a surface of its own still closes cleanly.
    panel.CloseStreamAll();
}

void tst_LivePanel::surfaceLivesInAPlainContainer()
{
    logIn(8191);
    std::unique_ptr<LivePanel> panel = makePanel();
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    QWidget *container = panel->GetDisplayWindowContainer();
    QVERIFY(container);
    QCOMPARE(container->objectName(), QStringLiteral("DisplayWindowContainer"));
    QVERIFY(container->acceptDrops());
    // A widget, not a native window wrapped around one: drops must reach the widgets.
    QVERIFY(!container->testAttribute(Qt::WA_NativeWindow));
    QVERIFY(!container->isWindow());
    QWidget *surface = panel->m_pDisplay->GetSurface();
    QVERIFY(surface);
    QCOMPARE(surface->parentWidget(), container);
    QCOMPARE(container->parentWidget(), panel->GetDisplayArea());
    QCOMPARE(panel->GetDisplayArea()->objectName(), QStringLiteral("live panel"));
    QCOMPARE(panel->GetButtonBar()->objectName(), QStringLiteral("live controls"));
    QCOMPARE(panel->layout()->objectName(), QStringLiteral("live_layout"));
    // The surface fills the display area, 2 pixels short at the right and, while the side panel
    // is hidden, 2 more at the left; the bar sits below it.
    QTRY_COMPARE(surface->width(), panel->GetDisplayArea()->width() - 4);
    QCOMPARE(surface->height(), panel->GetDisplayArea()->height());
    m_callback.side.show();
    panel->resize(801, 600);
    QTRY_COMPARE(surface->width(), panel->GetDisplayArea()->width() - 2);
    QCOMPARE(surface->mapTo(panel->GetDisplayArea(), QPoint(0, 0)), QPoint(0, 0));
    m_callback.side.hide();
    QVERIFY(panel->GetButtonBar()->geometry().top() >= panel->GetDisplayArea()->geometry().bottom());
    QCOMPARE(panel->GetButtonBar()->height(), int(m_skin->get_coordinate_size(4)));
    QCOMPARE(panel->m_pDisplay->GetTooltip(DisplayButtonType(10)), QStringLiteral("Instant Playback"));
    QCOMPARE(panel->m_pDisplay->GetDisconnectMsg(), QStringLiteral("Disconnect"));
    // The navigator counts 16-tile pages of the 64 tiles.
    QCOMPARE(panel->GetPageNavi()->MaxPage(), 4);
    for (int index = 7; index < LivePanel::BottomButtonCount; ++index)
        QVERIFY(!panel->GetBottomButton(index));
}

void tst_LivePanel::fullScreenHidesTheBarAndEscapeLeavesIt()
{
    logIn(1 | 4); // live and audio
    std::unique_ptr<LivePanel> panel = makePanel();
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    panel->setFullScreen(true);
    QVERIFY(panel->GetButtonBar()->isHidden());
    QVERIFY(panel->GetPageNavi()->isHidden());
    for (int index = 0; index <= LivePanel::BtnDisconnectAll; ++index)
        QVERIFY(panel->GetBottomButton(index)->isHidden());
    panel->setFullScreen(false);
    QVERIFY(!panel->GetButtonBar()->isHidden());
    QVERIFY(!panel->GetPageNavi()->isHidden());
    QVERIFY(!panel->GetBottomButton(LivePanel::BtnLayout)->isHidden());
    // Leaving full screen brings back only what the user may use.
    QVERIFY(panel->GetBottomButton(LivePanel::BtnSnapshot)->isHidden());
    QCOMPARE(!panel->GetBottomButton(LivePanel::BtnMicVolume)->isHidden(), m_hub->IsEnableMicFunc());
    QCOMPARE(!panel->GetBottomButton(LivePanel::BtnAudioVolume)->isHidden(), m_hub->IsEnableAudioFunc());

    m_callback.requests.clear();
    QTest::keyClick(panel.get(), Qt::Key_Escape);
    QCOMPARE(m_callback.requests, QList<bool> {false});
    QTest::mouseClick(panel->GetBottomButton(LivePanel::BtnFullscreen), Qt::LeftButton);
    QCOMPARE(m_callback.requests, (QList<bool> {false, true}));
}

void tst_LivePanel::streamChoiceFollowsTheLayout_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tile");
    QTest::addColumn<int>("excluded");
    QTest::addColumn<int>("otherLayout"); // a second live panel showing the device at `tile`; 0: none
    QTest::addColumn<bool>("second");

    QTest::newRow("1x1") << 10000 << 0 << -1 << 0 << false;
    QTest::newRow("2x2") << 10001 << 3 << -1 << 0 << false;
    QTest::newRow("3x3") << 10002 << 0 << -1 << 0 << true;
    QTest::newRow("4x4") << 10003 << 5 << -1 << 0 << true;
    QTest::newRow("2x2, the tile left out") << 10001 << 0 << 0 << 0 << true;
    QTest::newRow("3x3 here, 2x2 in another panel") << 10002 << 0 << -1 << 10001 << false;
    QTest::newRow("3x3 here and in another panel") << 10002 << 0 << -1 << 10002 << true;
    QTest::newRow("custom 1, tile 0") << 10008 << 0 << -1 << 0 << false;
    QTest::newRow("custom 1, tile 1") << 10008 << 1 << -1 << 0 << true;
    QTest::newRow("custom 1, tile 6") << 10008 << 6 << -1 << 0 << false;
    for (int tile = 0; tile < 12; ++tile) {
        const bool main = tile % 7 == 0 || tile % 7 == 1 || tile % 7 == 4;
        QTest::addRow("custom 9, tile %d", tile) << 10016 << tile << -1 << 0 << !main;
    }
}

void tst_LivePanel::streamChoiceFollowsTheLayout()
{
    QFETCH(int, layout);
    QFETCH(int, tile);
    QFETCH(int, excluded);
    QFETCH(int, otherLayout);
    QFETCH(bool, second);
    logIn(8191);
    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    QVERIFY(m_hub->CreateDevice(camera, false, false));

    auto show = [&](LivePanel &panel, int id) {
        panel.ChangeLayout(id);
        QCOMPARE(panel.GetViewLayout(), id);
        const int views = panel.m_pDisplay->GetViewCount(id);
        QVERIFY(views > 0);
        panel.m_pDisplay->SetCurPage(tile / views + 1);
        QVERIFY(panel.m_pDisplay->IsShowChannel(tile));
        QVERIFY(panel.SetDeviceID(tile, camera->GetGuid()));
    };
    std::unique_ptr<LivePanel> panel = makePanel();
    show(*panel, layout);
    std::unique_ptr<LivePanel> other;
    if (otherLayout) {
        other = makePanel();
        show(*other, otherLayout);
    }
    QCOMPARE(panel->IsSecondStreamDevice(camera, excluded), second);
    // Off the page on screen a tile asks for nothing: the device is then free for the second stream.
    if (!otherLayout) {
        const int views = panel->m_pDisplay->GetViewCount(layout);
        const int page = tile / views + 1;
        panel->m_pDisplay->SetCurPage(page == 1 ? 2 : 1);
        QVERIFY(!panel->m_pDisplay->IsShowChannel(tile));
        QVERIFY(panel->IsSecondStreamDevice(camera, -1));
        QVERIFY(!panel->IsShowDevice(camera));
    }
    QVERIFY(m_hub->DeleteDevice(camera, false));
}

void tst_LivePanel::dropWithoutSourceIsRefused()
{
    // A drop whose data names item addresses but that no widget of this process started (as
    // from another program) is not read: nothing is connected.
    logIn(8191);
    std::unique_ptr<LivePanel> panel = makePanel();
    QSignalSpy asks(panel.get(), &LivePanel::signalNeedConnectDevices);
    for (const QString &format : {UI::kPxTreeDragFormat, UI::kPxTableDragFormat}) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << qint32(1);
        const quint64 address = reinterpret_cast<quintptr>(panel.get());
        stream.writeRawData(reinterpret_cast<const char *>(&address), sizeof(address));
        QMimeData mime;
        mime.setData(format, bytes);
        auto *drop = new QDropEvent(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(!drop->source());
        panel->slotDropEvent(drop, nullptr, 0); // deletes the event
    }
    QCOMPARE(asks.count(), 0);
}

void tst_LivePanel::failedOpenAfterUnbindingEmptiesTheTile()
{
    // Tile 0 shows camera A. Camera B, whose stream cannot be opened (it has a session but is
    // not in the configuration), is connected onto tile 0: A is let go first, so the tile must
    // end empty rather than still naming A.
    logIn(8191);
    CXDIManager *registry = GetXDIManager();
    TySpDeviceInfo a(new DEVICE_INFO);
    a->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    QVERIFY(m_hub->CreateDevice(a, false, false));
    CXDIManage *sessionA = registry->Add(PX_DEVICE_DOROZE_CAMERA, a->GetGuid(), 0, false);
    a->SetManagerID(unsigned(sessionA->GetManagerID()));
    TySpDeviceInfo b(new DEVICE_INFO);
    b->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    b->SetGuid(QGlobalConfig::CreateGUID());
    CXDIManage *sessionB = registry->Add(PX_DEVICE_DOROZE_CAMERA, b->GetGuid(), 0, false);
    b->SetManagerID(unsigned(sessionB->GetManagerID()));

    std::unique_ptr<LivePanel> panel = makePanel();
    QVERIFY(panel->SetDeviceID(0, a->GetGuid()));
    panel->m_pDisplay->EnableControl(0, true);
    int tile = 0;
    QVERIFY(panel->DeviceConnectStream(tile, b, false));
    QCOMPARE(tile, 0); // the next device of the same request gets the same tile
    QCOMPARE(panel->GetDeviceID(0), QString());
    QVERIFY(!panel->m_pDisplay->IsEnableControl(0));

    // A tile whose camera could not be opened and that showed nothing stays as it was.
    QVERIFY(panel->SetDeviceID(1, QString()));
    tile = 1;
    QVERIFY(panel->DeviceConnectStream(tile, b, false));
    QCOMPARE(tile, 1);
    QCOMPARE(panel->GetDeviceID(1), QString());

    panel.reset();
    registry->DeleteAll();
    QVERIFY(m_hub->DeleteDevice(a, false));
}

void tst_LivePanel::microphonePreferenceOffTurnsTilesOff()
{
    logIn(8191);
    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    QVERIFY(m_hub->CreateDevice(camera, false, false));
    CXDIManage *session = GetXDIManager()->Add(PX_DEVICE_DOROZE_CAMERA, camera->GetGuid(), 0, false);
    camera->SetManagerID(unsigned(session->GetManagerID()));
    std::unique_ptr<LivePanel> panel = makePanel();
    QVERIFY(panel->SetDeviceID(2, camera->GetGuid()));
    panel->m_pDisplay->SetEnableMic(2, true);
    panel->m_pDisplay->SetEnableMic(5, true); // a free tile is left alone
    panel->m_pDisplay->SetEnableAudio(2, true);

    m_hub->m_PreferenceData.osd_enable_mic = false;
    panel->slotPreferenceChange();
    QVERIFY(!panel->m_pDisplay->IsEnableMic(2));
    QVERIFY(panel->m_pDisplay->IsEnableMic(5));
    QVERIFY(panel->m_pDisplay->IsEnableAudio(2));
    QVERIFY(!panel->m_pDisplay->IsShowControlBtn(2, DISP_BTN_MIC));
    QVERIFY(panel->m_pDisplay->IsShowControlBtn(2, DISP_BTN_AUDIO));

    m_hub->m_PreferenceData.osd_enable_audio = false;
    m_hub->m_PreferenceData.osd_enable_mic = true;
    panel->slotPreferenceChange();
    QVERIFY(!panel->m_pDisplay->IsEnableAudio(2));
    QVERIFY(panel->m_pDisplay->IsShowControlBtn(2, DISP_BTN_MIC));
    QVERIFY(!panel->m_pDisplay->IsShowControlBtn(2, DISP_BTN_AUDIO));
    // The volume buttons follow the preferences too.
    QVERIFY(!panel->GetBottomButton(LivePanel::BtnMicVolume)->isHidden());
    QVERIFY(panel->GetBottomButton(LivePanel::BtnAudioVolume)->isHidden());

    panel->SetDeviceID(2, QString());
    panel.reset();
    GetXDIManager()->DeleteAll();
    QVERIFY(m_hub->DeleteDevice(camera, false));
}

void tst_LivePanel::menuButtonsActOnTheSelectedTile()
{
    logIn(8191);
    std::unique_ptr<LivePanel> panel = makePanel();
    panel->m_pDisplay->SetSelect(3);
    QTest::mouseClick(panel->GetBottomButton(LivePanel::BtnEventSpot), Qt::LeftButton);
    QVERIFY(panel->IsEnableEventChannel(3));
    // The same button on a tile that is an event spot already releases it.
    panel->slotClickMenuButtons(LivePanel::BtnEventSpot);
    QVERIFY(!panel->IsEnableEventChannel(3));

    // The navigator's place and indexes past the last change nothing.
    const int page = panel->currentPage();
    for (int index : {int(LivePanel::BtnPageNavi), 10, 11, 42}) {
        panel->slotClickMenuButtons(index);
        QCOMPARE(panel->currentPage(), page);
        QCOMPARE(panel->m_pDisplay->GetCurPage(), page + 1);
    }
    // Next and previous page move the navigator and the display together, wrapping around.
    panel->slotClickMenuButtons(LivePanel::BtnNextPage);
    QCOMPARE(panel->currentPage(), 1);
    QCOMPARE(panel->m_pDisplay->GetCurPage(), 2);
    panel->slotClickMenuButtons(LivePanel::BtnPrevPage);
    panel->slotClickMenuButtons(LivePanel::BtnPrevPage);
    QCOMPARE(panel->currentPage(), 3);
    QCOMPARE(panel->m_pDisplay->GetCurPage(), 4);

    // Disconnect all empties every tile.
    QVERIFY(panel->SetDeviceID(0, QStringLiteral("{gone}")));
    QVERIFY(panel->SetDeviceID(9, QStringLiteral("{gone}")));
    panel->slotClickMenuButtons(LivePanel::BtnDisconnectAll);
    QCOMPARE(panel->GetDeviceID(0), QString());
    QCOMPARE(panel->GetDeviceID(9), QString());
}

QTEST_MAIN(tst_LivePanel)
#include "tst_livepanel.moc"
