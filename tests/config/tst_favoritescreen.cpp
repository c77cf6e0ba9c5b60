// Favourites on screen, offscreen against a hub on real SQLite files: what a live tab keeps of its
// panel (layout, page, event spots, the devices of its tiles) and how a fresh panel gets it back,
// with the entries a favourite can no longer use skipped and logged; the same for a playback tab.
#include "Favorites/FavoriteScreen.h"

#include "HubTestSupport.h"
#include "SkinLoader.h"
#include "TestContainer.h"

#include "Config/GlobalConfig.h"
#include "Live/LivePanel.h"
#include "MainFrameProbe.h"
#include "Playback/PlayBackCtrlManager.h"
#include "PlaybackView/PlaybackPanel.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/PageNavi.h"
#include "vistaro/Vistaro.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

using REZEZIVED2::LivePanel;

namespace {

// A live panel that takes a device onto a tile without a stream: it names the device on the tile
// and moves on, as a connect that succeeded does, so the tests see where each device went.
class TileRecordingPanel : public LivePanel
{
public:
    using LivePanel::LivePanel;
    // The tile number goes in and out. On success it moves on by one, so a caller that passes the
    // same variable for several devices in turn puts them on neighbouring tiles. A refused call
    // leaves it unchanged.
    bool DeviceConnectStream(int &tile, QSharedPointer<DEVICE_INFO> &device, bool) override
    {
        // Accepts tiles from 0 to GetTileCount() - 1 and a device that is set. The tile is counted
        // over all pages, not within the page shown.
        if (!device || tile < 0 || tile >= GetTileCount())
            return false;
        SetDeviceID(tile, device->GetGuid());
        ++tile;
        return true;
    }
};

// Pages and tiles count from 0, so with nine tiles a page tile 4 lies on page 0 and tiles 9 to 17
// on page 1. The tests below mix tiles of both pages to show that a tab is captured whole.
constexpr int kLayout3x3 = 10002; // nine tiles a page
// The layout a new panel starts with here, so finding it after AssignTabInfo means that no layout
// was applied.
constexpr int kLayout4x4 = 10003;

} // namespace

// The hub, the skin and the cameras are set up once and shared by the tests. A test that logs in
// somebody else is undone by cleanup(), but one that adds a camera through addCamera() has to take
// it out of m_cameras again itself.
class tst_FavoriteScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void liveTabKeepsLayoutPageSpotsAndTiles();
    void liveTabComesBackOnAFreshPanel();
    void unusableEntriesAreSkippedAndLogged();
    void devicesTheUserMayNotUseStayOut();
    void recorderChannelsFillTilesFromTheEntry();
    void kindsAFavouriteDoesNotKeepAreLeftOut_data();
    void kindsAFavouriteDoesNotKeepAreLeftOut();
    void nobodyLoggedInFillsNothing();
    void playbackTabPlaysItsDevicesOnTheirTiles();

private:
    // Gives a null pointer when the hub refuses the device, so callers check the result.
    TySpDeviceInfo addCamera(const QString &name);
    std::unique_ptr<LivePanel> makePanel(int kind);

    // Built with the test object, and so already there when initTestCase() first asks for the hub
    // and lets it open its files.
    CWorkFolder m_folder;
    QGlobalConfig *m_hub = nullptr;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TestContainer m_container;
    CallbackProbe m_callback;
    // Used by position: 0 is "gate", 1 is "yard" and 2 is "hall". Cameras added later go behind
    // them and must be removed again once they are deleted from the hub.
    QList<TySpDeviceInfo> m_cameras;
};

// The order matters: the hub must have opened its database before the cameras can be stored, and
// the container needs its skin before the first panel is built on it.
void tst_FavoriteScreen::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_hub = QGlobalConfig::GetInstance();
    QVERIFY2(m_hub->init(), qPrintable(m_hub->GetInitError()));
    m_hub->SetSkinLibrary(m_skin);
    m_container.m_pSkinEntry = m_skin;
    for (const char *name : {"gate", "yard", "hall"})
        QVERIFY(addCamera(QString::fromLatin1(name)));
}

// Runs after each test, also a failed one, and brings the administrator back after tests that
// logged in a restricted user or nobody.
void tst_FavoriteScreen::cleanup()
{
    m_hub->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
}

TySpDeviceInfo tst_FavoriteScreen::addCamera(const QString &name)
{
    // Stored with a database row, because the favourite entries in these tests name a camera by
    // its row index and unique key.
    TySpDeviceInfo camera = MakeDevice(PX_DEVICE_DOROZE_CAMERA, name);
    if (!m_hub->CreateDevice(camera, true, false))
        return TySpDeviceInfo();
    m_cameras << camera;
    return camera;
}

// The kind decides which tab the panel is captured as: kind 2 comes out as TAB_LIVE3 in the first
// test. Everything else about the panel is as new, with no device on a tile.
std::unique_ptr<LivePanel> tst_FavoriteScreen::makePanel(int kind)
{
    // This login replaces whoever was logged in. A test that needs another user, or none,
    // therefore has to switch after it has made its panel.
    m_hub->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    std::unique_ptr<LivePanel> panel(new TileRecordingPanel(m_hub, nullptr, &m_container, &m_callback, 0));
    panel->SetPrimaryClassification(kind);
    panel->resize(800, 600);
    return panel;
}

// Fills a panel by hand and checks each field of the captured tab. Three tiles get a device but
// two entries come out, as the third names a GUID unknown to the hub.
void tst_FavoriteScreen::liveTabKeepsLayoutPageSpotsAndTiles()
{
    std::unique_ptr<LivePanel> panel = makePanel(2);
    panel->ChangeLayout(kLayout3x3);
    panel->currentPage(1);
    // Spot 4 is on page 0 and spot 11 on page 1, while page 1 is shown. Both must be in the
    // result, joined in rising order as "4,11".
    QVERIFY(panel->SetEventChannel(4, true));
    QVERIFY(panel->SetEventChannel(11, true));
    QVERIFY(panel->SetDeviceID(0, m_cameras.at(0)->GetGuid()));
    // Tile 10 is the second tile of page 1. It must be stored as 10, counted over all pages, and
    // not as 1.
    QVERIFY(panel->SetDeviceID(10, m_cameras.at(1)->GetGuid()));
    // A tile naming a device the hub no longer has is not kept.
    QVERIFY(panel->SetDeviceID(12, QGlobalConfig::CreateGUID()));

    CFavoriteScreen manager;
    tagFavoriteTab tab;
    QVERIFY(manager.MakeTabInfo(panel.get(), tab));
    QCOMPARE(tab.id, int(TAB_LIVE3));
    QCOMPARE(tab.view_layout, kLayout3x3);
    QCOMPARE(tab.page, 1);
    QCOMPARE(tab.event_spot_channels, QStringLiteral("4,11"));
    QCOMPARE(tab.videos.size(), 2);
    QCOMPARE(tab.videos.at(0).channel, qint64(0));
    QCOMPARE(tab.videos.at(0).type, qint64(0));
    QCOMPARE(tab.videos.at(0).device_index, m_cameras.at(0)->GetDeviceIndex());
    // Index and key are both recorded. When the tab is read back, the key can be missing and the
    // index alone still finds the device, as a later test shows.
    QCOMPARE(tab.videos.at(0).device_unique_key, m_cameras.at(0)->GetUniqueKey());
    QCOMPARE(tab.videos.at(1).channel, qint64(10));
    QCOMPARE(tab.videos.at(1).device_unique_key, m_cameras.at(1)->GetUniqueKey());
    QVERIFY(tab.maps.isEmpty());
}

// The full round trip: panel to tab, tab to text, text to tab and tab to a second panel, which is
// then captured once more. A field lost at one of the steps shows up as a difference at the end.
void tst_FavoriteScreen::liveTabComesBackOnAFreshPanel()
{
    std::unique_ptr<LivePanel> source = makePanel(0);
    source->ChangeLayout(kLayout3x3);
    source->currentPage(1);
    QVERIFY(source->SetEventChannel(9, true));
    QVERIFY(source->SetDeviceID(1, m_cameras.at(0)->GetGuid()));
    QVERIFY(source->SetDeviceID(13, m_cameras.at(2)->GetGuid()));

    // Through the favourite's text, as a stored favourite travels.
    CFavoriteScreen manager;
    tagFavoriteStruct favorite;
    favorite.type = QStringLiteral("All");
    tagFavoritePanel record;
    // The empty tab is added first because MakeTabInfo fills a tab that exists already, here the
    // one inside the list.
    record.tabs << tagFavoriteTab();
    QVERIFY(manager.MakeTabInfo(source.get(), record.tabs[0]));
    favorite.panels << record;
    const TySpFavoriteInfo read = manager.ConvertFavoriteXml(manager.ConvertFavoriteStruct(favorite));
    QCOMPARE(read->panels.size(), 1);
    QCOMPARE(read->panels.at(0).tabs.size(), 1);

    std::unique_ptr<LivePanel> target = makePanel(0);
    // The target starts in another layout than the source, so the 3x3 layout found afterwards can
    // come from the tab alone.
    QCOMPARE(target->GetViewLayout(), kLayout4x4);
    // The result is false although the panel is filled, as the checks below show, so false must
    // not be taken for "nothing was done".
    QVERIFY(!manager.AssignTabInfo(read->panels.at(0).tabs.at(0), target.get()));
    QCOMPARE(target->GetViewLayout(), kLayout3x3);
    // The panel and the display inside it each report a layout number, and the two have to agree.
    QCOMPARE(target->m_pDisplay->GetViewLayout(), kLayout3x3);
    QCOMPARE(target->currentPage(), 1);
    QVERIFY(target->IsEnableEventChannel(9));
    QStringList spots;
    target->GetAllEventChannel(spots);
    QCOMPARE(spots, QStringList {QStringLiteral("9")});
    // Walks all tiles and not just 1 and 13, so a device that also landed on a wrong tile is
    // noticed.
    for (int tile = 0; tile < target->GetTileCount(); ++tile) {
        const QString expected = tile == 1 ? m_cameras.at(0)->GetGuid()
            : tile == 13                   ? m_cameras.at(2)->GetGuid()
                                           : QString();
        QCOMPARE(target->GetDeviceID(tile), expected);
    }
    tagFavoriteTab again;
    QVERIFY(manager.MakeTabInfo(target.get(), again));
    QCOMPARE(again.view_layout, kLayout3x3);
    QCOMPARE(again.videos.size(), 2);
}

void tst_FavoriteScreen::unusableEntriesAreSkippedAndLogged()
{
    // The entries a favourite may hold after devices, layouts or panels changed: each is left out
    // with a warning, and the rest of the tab still comes back.
    TySpDeviceInfo gone = addCamera(QStringLiteral("gone"));
    // Created and deleted again to get an index and a key that were once valid but lead to no
    // device any more.
    QVERIFY(gone);
    const qint64 goneIndex = gone->GetDeviceIndex();
    const QString goneKey = gone->GetUniqueKey();
    QVERIFY(m_hub->DeleteDevice(gone, true));
    // Keeps the list at the three cameras which the other tests address by position.
    m_cameras.removeAll(gone);

    tagFavoriteTab tab;
    tab.id = TAB_LIVE1;
    tab.view_layout = 424242; // no such layout
    tab.page = 0;
    // Of the four pieces only 3 is taken. The empty piece has no warning expected for it, 64 is
    // beyond the last tile and x is not a number.
    tab.event_spot_channels = QStringLiteral("3,,64,x");
    tab.videos << tagFavoriteVideo {2, 0, m_cameras.at(0)->GetDeviceIndex(), m_cameras.at(0)->GetUniqueKey()};
    // This entry and the next name a camera that exists, so they can be refused for their tile
    // number alone: one too high, one negative.
    tab.videos << tagFavoriteVideo {64, 0, m_cameras.at(1)->GetDeviceIndex(), m_cameras.at(1)->GetUniqueKey()};
    tab.videos << tagFavoriteVideo {-1, 0, m_cameras.at(1)->GetDeviceIndex(), QString()};
    // The deleted camera is named twice, first with its key and then by index only. Neither way
    // may find a device, and each attempt logs its own warning.
    tab.videos << tagFavoriteVideo {5, 0, goneIndex, goneKey};
    tab.videos << tagFavoriteVideo {6, 0, goneIndex, QString()};
    // Found by its index when the entry has no key.
    tab.videos << tagFavoriteVideo {7, 0, m_cameras.at(2)->GetDeviceIndex(), QString()};

    std::unique_ptr<LivePanel> panel = makePanel(0);
    // An expected message that does not arrive fails the test, so these calls check that the
    // warnings are given as well as hiding them. One call stands for one message, hence the same
    // pattern twice for the deleted camera.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^favorite layout 424242 not known"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^favorite event spot 64 skipped"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^favorite event spot x skipped"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^favorite tile 64 skipped"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^favorite tile -1 skipped"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^favorite device not exist"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^favorite device not exist"));
    CFavoriteScreen().AssignTabInfo(tab, panel.get());

    // The unknown layout number leaves the panel in the layout it had.
    QCOMPARE(panel->GetViewLayout(), kLayout4x4);
    QStringList spots;
    panel->GetAllEventChannel(spots);
    QCOMPARE(spots, QStringList {QStringLiteral("3")});
    QStringList shown;
    for (int tile = 0; tile < panel->GetTileCount(); ++tile)
        if (!panel->GetDeviceID(tile).isEmpty())
            shown << QStringLiteral("%1=%2").arg(tile).arg(m_hub->GetDevice(panel->GetDeviceID(tile))->GetDeviceName());
    QCOMPARE(shown, QStringList({QStringLiteral("2=gate"), QStringLiteral("7=hall")}));
}

void tst_FavoriteScreen::devicesTheUserMayNotUseStayOut()
{
    TySpUserInfo user(new _PX_USER_INFO);
    user->id = QStringLiteral("yard-only");
    user->password = QStringLiteral("pw");
    user->authority = 1;
    // The user may use "yard" only. The test fills the map itself, since access is looked up
    // there.
    user->device_map.insert(m_cameras.at(1)->GetGuid(), m_cameras.at(1));
    QVERIFY(m_hub->CreateUser(user, false));

    tagFavoriteTab tab;
    tab.id = TAB_LIVE2;
    for (int i = 0; i < 3; ++i)
        tab.videos << tagFavoriteVideo {i, 0, m_cameras.at(i)->GetDeviceIndex(), m_cameras.at(i)->GetUniqueKey()};
    // The panel has to come first: makePanel() logs in the administrator and would undo the
    // restricted login.
    std::unique_ptr<LivePanel> panel = makePanel(1);
    m_hub->Set_LoginUser(user->id, false);
    // Makes sure that the restriction holds in the hub before the panel is judged by it.
    QVERIFY(!m_hub->IsUserDevice(user->id, m_cameras.at(0)->GetGuid()));
    QVERIFY(m_hub->IsUserDevice(user->id, m_cameras.at(1)->GetGuid()));
    CFavoriteScreen().AssignTabInfo(tab, panel.get());
    // The refused cameras leave gaps. "yard" stays on its own tile 1 and does not move up to tile
    // 0.
    QCOMPARE(panel->GetDeviceID(0), QString());
    QCOMPARE(panel->GetDeviceID(1), m_cameras.at(1)->GetGuid());
    QCOMPARE(panel->GetDeviceID(2), QString());
}

void tst_FavoriteScreen::recorderChannelsFillTilesFromTheEntry()
{
    TySpDeviceInfo recorder = MakeDevice(PX_DEVICE_DOROZE_NVR, QStringLiteral("recorder"));
    QVERIFY(m_hub->CreateDevice(recorder, true, false));
    QList<TySpDeviceInfo> cameras;
    // The channels need the recorder's row index as their parent, so the recorder is created
    // before them.
    for (int channel = 1; channel <= 4; ++channel)
        cameras << MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("ch%1").arg(channel), recorder->GetDeviceIndex(),
                              channel);
    QVERIFY(m_hub->CreateDevice(cameras, true, true)); // links the channels to the recorder
    QStringList channels;
    for (const TySpDeviceInfo &camera : cameras)
        channels << camera->GetGuid();
    QCOMPARE(recorder->childDevices.size(), 4);

    tagFavoriteTab tab;
    tab.id = TAB_LIVE1;
    // One entry for the whole recorder, without an entry for a channel. With four channels and
    // tile 2 as the start, tiles 2 to 5 are filled.
    tab.videos << tagFavoriteVideo {2, 0, recorder->GetDeviceIndex(), recorder->GetUniqueKey()};
    std::unique_ptr<LivePanel> panel = makePanel(0);
    CFavoriteScreen().AssignTabInfo(tab, panel.get());
    QStringList shown;
    // Eight tiles cover the four filled ones and two empty ones on either side, so a channel too
    // many or a wrong start is seen.
    for (int tile = 0; tile < 8; ++tile)
        shown << panel->GetDeviceID(tile);
    QCOMPARE(shown, QStringList() << QString() << QString() << channels << QString() << QString());
}

// The rows pair a panel kind with the tab id it must be captured as. Kinds that stand for no
// definite tab, and unknown ones, must be refused.
void tst_FavoriteScreen::kindsAFavouriteDoesNotKeepAreLeftOut_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("tab"); // -2: not kept
    QTest::newRow("status") << 7 << int(TAB_STATUS);
    QTest::newRow("log") << 8 << int(TAB_LOG);
    QTest::newRow("event") << 15 << int(TAB_EVENT);
    QTest::newRow("decoder") << 17 << int(TAB_DECODER);
    QTest::newRow("first free live") << -2 << -2;
    QTest::newRow("first free playback") << 4 << -2;
    QTest::newRow("first free map") << 9 << -2;
    QTest::newRow("first free decoder") << 16 << -2;
    QTest::newRow("plate recognition") << 18 << -2;
    QTest::newRow("unknown") << 77 << -2;
}

void tst_FavoriteScreen::kindsAFavouriteDoesNotKeepAreLeftOut()
{
    QFETCH(int, kind);
    QFETCH(int, tab);
    REZEZIVED2::DispPanel panel(m_hub, nullptr, &m_container, &m_callback, 0);
    panel.SetPrimaryClassification(kind);
    // A device is put on a tile so that the empty video list at the end says something.
    QVERIFY(panel.SetDeviceID(0, m_cameras.at(0)->GetGuid()));
    tagFavoriteTab record;
    // A value that is no result of the capture: when MakeTabInfo refuses the panel, the record
    // must still hold it.
    record.id = 1234;
    const bool kept = CFavoriteScreen().MakeTabInfo(&panel, record);
    QCOMPARE(kept, tab != -2);
    QCOMPARE(record.id, kept ? tab : 1234);
    // Only live and playback tabs keep tiles.
    QVERIFY(record.videos.isEmpty());
}

void tst_FavoriteScreen::nobodyLoggedInFillsNothing()
{
    std::unique_ptr<LivePanel> panel = makePanel(0);
    // Logged out after the panel was made, since makePanel() logs in. Without a user not even the
    // layout or the event spot is taken over, although neither of them names a device.
    m_hub->Set_LoginUser(QString(), false);
    tagFavoriteTab tab;
    tab.id = TAB_LIVE1;
    tab.view_layout = kLayout3x3;
    tab.event_spot_channels = QStringLiteral("1");
    tab.videos << tagFavoriteVideo {0, 0, m_cameras.at(0)->GetDeviceIndex(), m_cameras.at(0)->GetUniqueKey()};
    CFavoriteScreen().AssignTabInfo(tab, panel.get());
    QCOMPARE(panel->GetViewLayout(), kLayout4x4);
    QVERIFY(!panel->IsEnableEventChannel(1));
    QCOMPARE(panel->GetDeviceID(0), QString());
}

void tst_FavoriteScreen::playbackTabPlaysItsDevicesOnTheirTiles()
{
    // A favourite's playback tab came back as an empty panel: only live tabs were filled.
    GetXDIManager()->SetGlobalConfig(m_hub);
    TySpDeviceInfo recorder = MakeDevice(PX_DEVICE_DOROZE_NVR, QStringLiteral("played recorder"));
    QVERIFY(m_hub->CreateDevice(recorder, true, false));
    // The recorder gets a session in the shared registry and carries its number before the
    // channels are created. The panel is later checked against this very session.
    CXDIManage *registered = GetXDIManager()->Add(PX_DEVICE_DOROZE_NVR, recorder->GetGuid(), 0, false);
    QVERIFY(registered);
    recorder->SetManagerID(unsigned(registered->GetManagerID()));
    QList<TySpDeviceInfo> channels;
    for (int channel = 1; channel <= 4; ++channel)
        channels << MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("played ch%1").arg(channel),
                               recorder->GetDeviceIndex(), channel);
    QVERIFY(m_hub->CreateDevice(channels, true, true));
    // A second deleted device, this time for the playback side, which must skip it with the same
    // warning as a live tab.
    TySpDeviceInfo gone = addCamera(QStringLiteral("gone from playback"));
    QVERIFY(gone);
    const qint64 goneIndex = gone->GetDeviceIndex();
    QVERIFY(m_hub->DeleteDevice(gone, true));
    m_cameras.removeAll(gone);

    tagFavoriteTab tab;
    tab.id = TAB_PLAYBACK2;
    tab.view_layout = kLayout3x3;
    tab.page = 0;
    // Channels 0 and 2 of the recorder go on tiles 5 and 8, with gaps between them, so filling
    // from the first free tile would be noticed.
    tab.videos << tagFavoriteVideo {5, 0, channels.at(0)->GetDeviceIndex(), channels.at(0)->GetUniqueKey()};
    tab.videos << tagFavoriteVideo {8, 0, channels.at(2)->GetDeviceIndex(), channels.at(2)->GetUniqueKey()};
    tab.videos << tagFavoriteVideo {1, 0, goneIndex, QString()};
    {
        // The inner block ends the panel's life before the registry is emptied at the end of the
        // test.
        m_hub->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
        REZEZIVED2::PlaybackPanel panel(m_hub, nullptr, &m_container, &m_callback, 0);
        panel.SetPrimaryClassification(6);
        panel.resize(1200, 800);
        QCOMPARE(panel.GetViewLayout(), kLayout4x4);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^favorite device not exist"));
        QVERIFY(!CFavoriteScreen().AssignTabInfo(tab, &panel));
        QCOMPARE(panel.GetViewLayout(), kLayout3x3);
        QCOMPARE(panel.m_pDisplay->GetViewLayout(), kLayout3x3);
        QStringList shown;
        for (int tile = 0; tile < 9; ++tile)
            shown << panel.GetDeviceID(tile);
        QCOMPARE(shown,
                 QStringList() << QString() << QString() << QString() << QString() << QString()
                               << channels.at(0)->GetGuid() << QString() << QString() << channels.at(2)->GetGuid());
        // Played on one session of its own, not the registry's.
        const QSharedPointer<CXDIManage> session = panel.GetCtrlManager()->getXDIManagePtr();
        QVERIFY(session);
        QVERIFY(session.data() != registered);
        // Two channels of one recorder count as two playback devices although they share a
        // session.
        QCOMPARE(int(panel.GetCtrlManager()->playbackDevices().size()), 2);
        // And captured again as it was.
        tagFavoriteTab again;
        QVERIFY(CFavoriteScreen().MakeTabInfo(&panel, again));
        QCOMPARE(again.id, int(TAB_PLAYBACK2));
        QCOMPARE(again.view_layout, kLayout3x3);
        QCOMPARE(again.videos.size(), 2);
    }
    // Has to come after the panel is gone. The registry is shared by the whole process, and the
    // session added above would otherwise stay in it.
    GetXDIManager()->DeleteAll();
}

// Creates the application object before the test object, as the panels are widgets and cannot
// exist without one.
QTEST_MAIN(tst_FavoriteScreen)
#include "tst_favoritescreen.moc"
