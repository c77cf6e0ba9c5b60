/*
 * Checks the tile menu's rules on plain values: a LiveTileMenuState goes in and the ordered
 * entries, their checks and their enabled flags come out. The menu rows start from one ordinary
 * tile showing video and change just the fields under test, so a differing list points at that
 * change. The rights test and the web page test call LiveUserGrants and LiveDeviceWebPage
 * directly, with their own tables. No state is shared between the tests, so they can run in any
 * order.
 */
#include "LiveTileMenuModel.h"

#include <QTest>

using namespace REZEZIVED2;
using E = LiveTileEntry;

// Lets a whole state travel through a QTest column. It has to stand at global scope and before the
// first addColumn or QFETCH that names the type.
Q_DECLARE_METATYPE(REZEZIVED2::LiveTileMenuState)

namespace {

TySpUserInfo userWith(quint64 authority)
{
    TySpUserInfo user(new _PX_USER_INFO);
    user->id = QStringLiteral("operator");
    user->authority = authority;
    return user;
}

// A logged-in user with `authority` right-clicks a tile showing video of a plain camera.
LiveTileMenuState videoTile(quint64 authority)
{
    // Fields not set here keep the defaults of LiveTileMenuState. The expected lists count on
    // that: the first row, for instance, has no PtzControl, FisheyeFilter or CloseFullscreen.
    LiveTileMenuState state;
    state.loggedIn = true;
    state.user = userWith(authority);
    state.tileHasDevice = true;
    state.deviceConfigured = true;
    state.videoOn = true;
    state.micFunc = true;
    state.audioFunc = true;
    return state;
}

// Keeps the order and the separators, so a comparison also fails on a moved entry or a doubled
// separator.
QList<int> entries(const QVector<LiveTileMenuItem> &items)
{
    QList<int> list;
    for (const LiveTileMenuItem &item : items)
        list << int(item.entry);
    return list;
}

// Builds the expected side in the same form as entries(), so that rows can join pieces with +.
QList<int> list(std::initializer_list<E> values)
{
    QList<int> result;
    for (E value : values)
        result << int(value);
    return result;
}

// The result points into `items` and is valid only as long as that vector is. An entry that is not
// there gives nullptr; for Separator, which can occur several times, it would be the first one.
const LiveTileMenuItem *find(const QVector<LiveTileMenuItem> &items, E entry)
{
    for (const LiveTileMenuItem &item : items) {
        if (item.entry == entry)
            return &item;
    }
    return nullptr;
}

} // namespace

// Which entries the tile menu shows for which tile, device and user.
class TestLiveTileMenuModel : public QObject
{
    Q_OBJECT
private slots:
    void entriesFollowTheAuthority_data();
    void entriesFollowTheAuthority();
    void checksAndTheRotatedAspectRatio();
    void rights_data();
    void rights();
    void webPageAcceptsOnlyHosts_data();
    void webPageAcceptsOnlyHosts();
};

void TestLiveTileMenuModel::entriesFollowTheAuthority_data()
{
    QTest::addColumn<LiveTileMenuState>("state");
    QTest::addColumn<QList<int>>("expected");
    // The common end of the menu for a tile with video. Full screen adds its own separator and
    // entry after it.
    const QList<int> tail = list({E::Separator, E::AspectRatio, E::OpenWebPage, E::Separator, E::Disconnect});

    // 5 is 1 | 4. Rows with 1 alone list Microphone and Audio as well, so bit 4 adds no entry
    // here.
    QTest::newRow("live and audio") << videoTile(5)
                                    << list({E::Microphone, E::Audio, E::ImageRotation, E::DigitalZoom}) + tail;
    // 8191 sets the low 13 bits. PtzControl needs both the right (2) and a camera that supports
    // it: the next row has 3, which includes the right, but not the camera.
    QTest::newRow("every right, PTZ camera")
        <<
        [] {
            LiveTileMenuState s = videoTile(8191);
            s.supportsPtz = true;
            return s;
        }()
        << list({E::Microphone, E::Audio, E::Snapshot, E::InstantPlayback, E::PtzControl, E::ImageRotation,
                 E::DigitalZoom, E::EmergencyRecord})
            + tail;
    QTest::newRow("PTZ right, camera without PTZ")
        << videoTile(3) << list({E::Microphone, E::Audio, E::ImageRotation, E::DigitalZoom}) + tail;
    QTest::newRow("bit 8 is not the backup right")
        << videoTile(1 | 8) << list({E::Microphone, E::Audio, E::ImageRotation, E::DigitalZoom}) + tail;
    // 64 is 0x40, the bit that the rights rows below ask LiveUserGrants about.
    QTest::newRow("backup right") << videoTile(
        1 | 64) << list({E::Microphone, E::Audio, E::ImageRotation, E::DigitalZoom, E::EmergencyRecord}) + tail;
    // 16 and 32 are given together, so this row does not tell which of them brings Snapshot and
    // which InstantPlayback.
    QTest::newRow("snapshot and playback")
        << videoTile(1 | 16 | 32)
        << list({E::Microphone, E::Audio, E::Snapshot, E::InstantPlayback, E::ImageRotation, E::DigitalZoom}) + tail;
    QTest::newRow("preferences off") << [] {
        LiveTileMenuState s = videoTile(8191);
        s.micFunc = false;
        s.audioFunc = false;
        return s;
    }() << list({E::Snapshot, E::InstantPlayback, E::ImageRotation, E::DigitalZoom, E::EmergencyRecord}) + tail;
    // PTZ support and every right are present, so it is the active view alone that takes
    // PtzControl, ImageRotation and DigitalZoom away.
    QTest::newRow("fisheye view on") <<
        [] {
            LiveTileMenuState s = videoTile(8191);
            s.supportsPtz = true;
            s.fisheyeLens = true;
            s.fisheyeMode = 2;
            return s;
        }()
                                     << list({E::Microphone, E::Audio, E::Snapshot, E::InstantPlayback,
                                              E::EmergencyRecord, E::FisheyeFilter})
            + tail;
    // With the lens but no mode set, rotation and zoom stay. FisheyeFilter and VcaOverlay appear
    // with authority 1, so they ask for no further right.
    QTest::newRow("fisheye lens, no view") << [] {
        LiveTileMenuState s = videoTile(1);
        s.fisheyeLens = true;
        s.analytics = true;
        return s;
    }() << list({E::Microphone, E::Audio, E::ImageRotation, E::DigitalZoom, E::FisheyeFilter, E::VcaOverlay}) + tail;
    QTest::newRow("full screen") << [] {
        LiveTileMenuState s = videoTile(1);
        s.fullScreen = true;
        s.micFunc = false;
        s.audioFunc = false;
        return s;
    }() << list({E::ImageRotation, E::DigitalZoom}) + tail + list({E::Separator, E::CloseFullscreen});
    // A user deleted while logged in: nothing that needs a right, the audio entries included.
    QTest::newRow("missing user record") << [] {
        LiveTileMenuState s = videoTile(0);
        // The microphone and audio preferences are still on, so the two entries are missing
        // because of the absent record, not the preferences.
        s.user.reset();
        s.supportsPtz = true;
        return s;
    }() << list({E::ImageRotation, E::DigitalZoom}) + tail;
    QTest::newRow("no video") << [] {
        LiveTileMenuState s = videoTile(8191);
        s.videoOn = false;
        return s;
    }() << list({E::Disconnect});
    QTest::newRow("no video, full screen") << [] {
        LiveTileMenuState s = videoTile(8191);
        s.videoOn = false;
        s.fullScreen = true;
        return s;
    }() << list({E::Disconnect, E::Separator, E::CloseFullscreen});
    // CloseFullscreen comes without a separator here, since nothing stands above it.
    QTest::newRow("empty tile, full screen") << [] {
        LiveTileMenuState s = videoTile(8191);
        s.tileHasDevice = false;
        s.fullScreen = true;
        return s;
    }() << list({E::CloseFullscreen});
    QTest::newRow("empty tile") << [] {
        LiveTileMenuState s = videoTile(8191);
        s.tileHasDevice = false;
        return s;
    }() << QList<int>();
    QTest::newRow("device key unknown to the configuration") << [] {
        LiveTileMenuState s = videoTile(8191);
        s.deviceConfigured = false;
        return s;
    }() << QList<int>();
    QTest::newRow("not logged in") << [] {
        LiveTileMenuState s = videoTile(8191);
        s.loggedIn = false;
        return s;
    }() << QList<int>();
    // The lock outranks full screen: even CloseFullscreen is withheld, though the user is still
    // logged in.
    QTest::newRow("program locked") << [] {
        LiveTileMenuState s = videoTile(8191);
        s.programLocked = true;
        s.fullScreen = true;
        return s;
    }() << QList<int>();
}

void TestLiveTileMenuModel::entriesFollowTheAuthority()
{
    QFETCH(LiveTileMenuState, state);
    QFETCH(QList<int>, expected);
    QCOMPARE(entries(LiveTileMenuItems(state)), expected);
}

void TestLiveTileMenuModel::checksAndTheRotatedAspectRatio()
{
    LiveTileMenuState state = videoTile(8191);
    state.micOn = true;
    state.recording = true;
    state.aspectRatio = true;
    state.rotation = 90.0f;
    // Kept in a variable because `aspect` below points into it.
    const QVector<LiveTileMenuItem> items = LiveTileMenuItems(state);
    QVERIFY(find(items, E::Microphone)->checked);
    QVERIFY(!find(items, E::Audio)->checked);
    QVERIFY(find(items, E::EmergencyRecord)->checked);
    const LiveTileMenuItem *aspect = find(items, E::AspectRatio);
    QVERIFY(aspect->checked);
    // A turned picture greys the entry out but keeps its check; back at 0 degrees it can be used
    // again.
    QVERIFY(!aspect->enabled);
    state.rotation = 0.0f;
    QVERIFY(find(LiveTileMenuItems(state), E::AspectRatio)->enabled);
}

// The numbers carry the ull suffix because QTest requires a value's type to match its column
// exactly. Worked through: 8190 is 8191 without bit 1, so it fails for 0x1 and passes for 0x2; 9
// is 8 | 1 and shares no bit with 0x40.
void TestLiveTileMenuModel::rights_data()
{
    QTest::addColumn<bool>("hasUser");
    QTest::addColumn<qulonglong>("authority");
    QTest::addColumn<qulonglong>("right");
    QTest::addColumn<bool>("granted");
    QTest::newRow("every right") << true << 8191ull << 0x40ull << true;
    QTest::newRow("8190 lacks live") << true << 8190ull << 0x1ull << false;
    QTest::newRow("8190 has PTZ") << true << 8190ull << 0x2ull << true;
    QTest::newRow("live and PTZ") << true << 3ull << 0x2ull << true;
    QTest::newRow("bit 8 is not backup") << true << 9ull << 0x40ull << false;
    QTest::newRow("no record, any right") << false << 8191ull << 0x1ull << false;
}

void TestLiveTileMenuModel::rights()
{
    QFETCH(bool, hasUser);
    QFETCH(qulonglong, authority);
    QFETCH(qulonglong, right);
    QFETCH(bool, granted);
    // Without a record a null pointer is passed, and the answer must be no whatever the authority
    // column says.
    QCOMPARE(LiveUserGrants(hasUser ? userWith(authority) : TySpUserInfo(), right), granted);
}

// An empty url column means the address or port must be refused. Accepted addresses are trimmed,
// and an IPv6 address gets brackets so that its colons stay apart from the port's.
void TestLiveTileMenuModel::webPageAcceptsOnlyHosts_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("url");
    QTest::newRow("IPv4") << "192.168.1.20" << 8080 << "http://192.168.1.20:8080";
    QTest::newRow("IPv6") << "fe80::1" << 80 << "http://[fe80::1]:80";
    QTest::newRow("host name") << "cam-01.example.net" << 81 << "http://cam-01.example.net:81";
    QTest::newRow("surrounding blanks") << " 10.0.0.7 " << 80 << "http://10.0.0.7:80";
    // A failed name-service look-up leaves the address empty: no "http://:port".
    QTest::newRow("empty address") << "" << 80 << "";
    QTest::newRow("address with a path") << "10.0.0.7/evil" << 80 << "";
    QTest::newRow("address with user info") << "me@10.0.0.7" << 80 << "";
    QTest::newRow("address with a port") << "10.0.0.7:99" << 80 << "";
    QTest::newRow("address with a query") << "host?x=1" << 80 << "";
    QTest::newRow("script") << "javascript:alert(1)" << 80 << "";
    QTest::newRow("blank inside") << "my camera" << 80 << "";
    // Made of digits and dots only, so a check of the characters alone would let it through.
    QTest::newRow("bad dotted number") << "999.1.1.1" << 80 << "";
    QTest::newRow("hyphen at a label's end") << "cam-.local" << 80 << "";
    QTest::newRow("port 0") << "10.0.0.7" << 0 << "";
    // One above 65535, the highest port number.
    QTest::newRow("port too large") << "10.0.0.7" << 65536 << "";
}

void TestLiveTileMenuModel::webPageAcceptsOnlyHosts()
{
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(QString, url);
    const QUrl page = LiveDeviceWebPage(address, port);
    if (url.isEmpty()) {
        // Either an invalid or an empty URL counts as refused.
        QVERIFY2(!page.isValid() || page.isEmpty(), qPrintable(page.toString()));
    } else {
        QVERIFY(page.isValid());
        // Compares the exact text, so the port must be written out even when it is 80, the default
        // for http.
        QCOMPARE(page.toString(), url);
    }
}

// Runs without an application object, so the functions tested here must not come to need one.
QTEST_APPLESS_MAIN(TestLiveTileMenuModel)
#include "tst_livetilemenumodel.moc"
