/*
 * Runs a live panel whose connects are recorded rather than opened, and whose clock moves when a
 * test says so. The set-up at the start logs a user in and shares the configuration and skin with
 * every test, while each test gets a fresh panel and leaves its devices to the clean-up. Sequence
 * tests start a rotation, move the clock, call the timer slot by hand and read the number of views
 * shown. Drop tests put a camera on a tile, hand the panel a target widget, then compare both
 * ends. The clock is not reset between tests, so they depend on elapsed seconds and not on the
 * time itself.
 */
#include "LivePanel.h"

#include "SkinLoader.h"
#include "TestContainer.h"

#include "Config/GlobalConfig.h"
#include "MainFrameProbe.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "vistaro/Vistaro.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Favourites on a live panel offscreen: which cameras a layout favourite connects to which tiles,
// the sequence rotation's timing on the panel's clock, what minimising and restoring do to a
// running sequence, and where a tile's video goes when it is dropped on another panel.

using REZEZIVED2::LivePanel;

namespace REZEZIVED2 {
// Stands for the playback panel, which this layer may not link: it keeps what is posted to it.
class PlaybackPanel : public QWidget
{
    Q_OBJECT
public:
    QStringList dropped;

protected:
    void customEvent(QEvent *event) override
    {
        // The cast below relies on this check, as other custom events may reach the same handler.
        if (event->type() == V9VideoDropEvent::type())
            dropped << static_cast<V9VideoDropEvent *>(event)->GetDeviceKey();
    }
};
} // namespace REZEZIVED2

namespace {

// StartTimer hands out a new id but schedules nothing, so no rotation tick arrives by itself.
// Tests must call slotSeqlayoutTimer, which keeps each result independent of how fast the machine
// runs.
class ManualClock : public REZEZIVED2::IPanelClock
{
public:
    ManualClock() { now.time = 1800000000; }
    __timeb64 Now() override { return now; }
    int StartTimer(QObject *, int) override { return ++lastId; }
    void KillTimer(QObject *, int) override { }
    void advance(int seconds) { now.time += seconds; }
    __timeb64 now;
    int lastId = 7000;
};

// The panel with its connects recorded instead of opened: (tile, device key, stop flag).
class FavoritePanel : public LivePanel
{
public:
    using LivePanel::LivePanel;
    struct Connect
    {
        int tile;
        QString key;
        bool stop;
    };
    // `tile` goes in and out: on success it ends one higher, so a caller connecting several
    // cameras continues with the next tile. A tile at or beyond m_nTileCount is refused with
    // nothing recorded and `tile` unchanged.
    bool DeviceConnectStream(int &tile, QSharedPointer<DEVICE_INFO> &device, bool stop) override
    {
        if (tile >= m_nTileCount)
            return false;
        // Recorded before the increment, so the entry names the tile that took the camera. The
        // SetDeviceID after it lets GetDeviceID answer as for a connected tile.
        connects.append({tile, device->GetGuid(), stop});
        SetDeviceID(tile, device->GetGuid());
        ++tile;
        return true;
    }
    // Counts from zero: it is 1 while the second step of a sequence is shown.
    qint64 seqIndex() const { return m_nSeqIndex; }
    QList<Connect> connects;
};

// Builds a square layout of unit cells numbered row by row from the top left. With side 2, view 3
// lies at column 3 % 2 = 1 and row 3 / 2 = 1. The view count (1, 4 or 9 for sides 1 to 3) is what
// tells the steps apart in the tests.
tagFavoriteStruct::ViewLayout grid(int side, int dwell)
{
    tagFavoriteStruct::ViewLayout layout;
    layout.view_count = quint64(side * side);
    layout.row_count = side;
    layout.col_count = side;
    for (int i = 0; i < side * side; ++i)
        layout.views.insert(i, QRectF(i % side, i / side, 1, 1));
    layout.dwell_time = dwell;
    return layout;
}

// Each pair is a grid side and its dwell in seconds, in the order the steps should be shown.
// Numbers run from the size down to 1 while the list is walked backwards, so for {{1, 5}, {2, 10},
// {3, 5}} the 3x3 grid is inserted first as number 3 and the single view last as number 1.
tagFavoriteStruct sequence(const QList<QPair<int, int>> &steps, const QString &key)
{
    tagFavoriteStruct favourite;
    favourite.type = QStringLiteral("Live_Layout_Seq");
    favourite.favorite_key = key;
    int number = steps.size();
    // Stored out of order: the rotation follows the step numbers.
    for (auto it = steps.crbegin(); it != steps.crend(); ++it) {
        TySpFavoriteInfo step(new tagFavoriteStruct);
        step->type = QStringLiteral("Live_Layout_Seq_Child");
        step->layout = grid(it->first, it->second);
        favourite.steps.insert(number--, step);
    }
    return favourite;
}

} // namespace

class tst_LiveFavorites : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layoutFavouriteConnectsItsCameras();
    void sequenceShowsEachStepForItsDwell();
    void dwellZeroSwitchesOnEveryTick();
    void aNewSequenceRestartsItsTiming();
    void minimisedSequencePausesOnTheSameStep();
    void logoutEndsTheSequence();
    void videoDroppedOnAnotherLivePanelMoves();
    void videoDroppedOnAnotherLivePanelsDisplayMoves();
    void videoDroppedOnThePlaybackPanelStays();

private:
    // Returns null if the configuration refuses the device, so callers can test the result.
    // Accepted devices are kept in m_devices, from which cleanup() deletes them.
    TySpDeviceInfo addDevice(PX_DEVICE_TYPE kind);
    int shownViews() { return m_panel->m_pDisplay->GetViewCount(m_panel->m_pDisplay->GetViewLayout()); }

    QTemporaryDir m_root;
    QGlobalConfig *m_hub = nullptr;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TestContainer m_container;
    CallbackProbe m_callback;
    ManualClock m_clock;
    // Declared after the container, callback and clock it is given by pointer, so it is destroyed
    // before them.
    std::unique_ptr<FavoritePanel> m_panel;
    QList<TySpDeviceInfo> m_devices;
};

void tst_LiveFavorites::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Set before the configuration is first fetched, so that whatever is looked up under this
    // variable lands in the temporary directory and not in the user's own data.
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
    user->all_devices = true;
    QVERIFY(m_hub->CreateUser(user, false));
    m_hub->Set_LoginUser(user->id, false);
}

void tst_LiveFavorites::init()
{
    m_panel.reset(new FavoritePanel(m_hub, nullptr, &m_container, &m_callback, 0));
    m_panel->SetClock(&m_clock);
    m_panel->resize(800, 600);
}

// The panel goes first, while the devices its tiles refer to still exist. Emptying m_devices then
// lets the next test number its devices from 9000 again.
void tst_LiveFavorites::cleanup()
{
    m_panel.reset();
    for (TySpDeviceInfo &device : m_devices)
        m_hub->DeleteDevice(device, false);
    m_devices.clear();
    GetXDIManager()->DeleteAll();
}

TySpDeviceInfo tst_LiveFavorites::addDevice(PX_DEVICE_TYPE kind)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(kind);
    device->SetUniqueKey(QGlobalConfig::CreateGUID());
    // Distinct within a test because the list grows with each accepted device: 9000, then 9001.
    device->SetDeviceIndex(9000 + m_devices.size());
    if (!m_hub->CreateDevice(device, false, false))
        return {};
    m_devices << device;
    return device;
}

// Covers both ways a layout entry can name its camera: by unique key, or by device index when the
// key is empty. The unknown key sits on the same tile 3 as the valid entry after it, so two
// recorded connects prove that it was passed over without blocking that tile.
void tst_LiveFavorites::layoutFavouriteConnectsItsCameras()
{
    const TySpDeviceInfo a = addDevice(PX_DEVICE_DOROZE_CAMERA);
    const TySpDeviceInfo b = addDevice(PX_DEVICE_DOROZE_CAMERA);
    QVERIFY(a && b);
    QVERIFY(!a->GetUniqueKey().isEmpty());
    QCOMPARE(m_hub->GetDevice(int(b->GetDeviceIndex())), b);
    tagFavoriteStruct::ViewLayout layout = grid(2, 0);
    layout.videos.append({0, 0, 0, a->GetUniqueKey()});
    layout.videos.append({3, 0, 0, QStringLiteral("{no such device}")}); // skipped
    layout.videos.append({3, 0, b->GetDeviceIndex(), QString()}); // found by its index
    m_panel->ExecuteFavoriteLayout(layout, true);
    QCOMPARE(m_panel->GetViewLayout(), -1);
    QCOMPARE(shownViews(), 4);
    QCOMPARE(m_panel->connects.size(), 2);
    QCOMPARE(m_panel->connects.at(0).tile, 0);
    QCOMPARE(m_panel->connects.at(0).key, a->GetGuid());
    QCOMPARE(m_panel->connects.at(1).tile, 3);
    QCOMPARE(m_panel->connects.at(1).key, b->GetGuid());
    QVERIFY(m_panel->connects.at(0).stop);
}

// The dwells are 5, 10 and 5 s, so changes are due at 5, 15 and 20 s. The ticks fall at 0, 4, 5,
// 14, 15, 19, 20 and 25 s: one second before a change the old step must remain, on the second the
// new one must show, and at 20 s the rotation wraps to its first step.
void tst_LiveFavorites::sequenceShowsEachStepForItsDwell()
{
    m_panel->ExecuteFavoriteLayoutSeq(sequence({{1, 5}, {2, 10}, {3, 5}}, QStringLiteral("{seq}")));
    QVERIFY(m_panel->IsEnableSeqLayout());
    // Each row: seconds on, then the views shown after that tick.
    const QList<QPair<int, int>> ticks {{0, 1}, {4, 1}, {1, 4}, {9, 4}, {1, 9}, {4, 9}, {1, 1}, {5, 4}};
    int at = 0;
    for (const auto &tick : ticks) {
        // The clock moves before the tick, so the slot compares against the new time.
        m_clock.advance(tick.first);
        at += tick.first;
        m_panel->slotSeqlayoutTimer();
        QVERIFY2(shownViews() == tick.second,
                 qPrintable(QStringLiteral("at %1 s: %2 views").arg(at).arg(shownViews())));
    }
    // The rotation connects without stopping itself.
    QVERIFY(m_panel->IsEnableSeqLayout());
}

// The clock stands still throughout, so the four changes come from the ticks alone.
void tst_LiveFavorites::dwellZeroSwitchesOnEveryTick()
{
    m_panel->ExecuteFavoriteLayoutSeq(sequence({{1, 0}, {2, 0}}, QStringLiteral("{seq}")));
    QList<int> shown;
    for (int i = 0; i < 4; ++i) {
        m_panel->slotSeqlayoutTimer();
        shown << shownViews();
    }
    QCOMPARE(shown, (QList<int> {1, 4, 1, 4}));
}

void tst_LiveFavorites::aNewSequenceRestartsItsTiming()
{
    m_panel->ExecuteFavoriteLayoutSeq(sequence({{1, 30}, {2, 30}}, QStringLiteral("{first}")));
    m_panel->slotSeqlayoutTimer();
    QCOMPARE(shownViews(), 1);
    m_clock.advance(2);
    // Starts with a 3x3 grid, which the first sequence lacks, so 9 views can come from this
    // sequence alone.
    m_panel->ExecuteFavoriteLayoutSeq(sequence({{3, 30}, {2, 30}}, QStringLiteral("{second}")));
    m_panel->slotSeqlayoutTimer();
    QCOMPARE(shownViews(), 9); // its first step at once, not 28 s later
    // Only a layout-sequence favourite with steps starts a rotation.
    tagFavoriteStruct other = sequence({{2, 5}}, QStringLiteral("{other}"));
    other.type = QStringLiteral("Live_Layout");
    // Had this favourite been accepted, its 2x2 step would show 4 views at the next tick; 9 means
    // the running sequence was left in place.
    m_panel->ExecuteFavoriteLayoutSeq(other);
    m_panel->slotSeqlayoutTimer();
    QCOMPARE(shownViews(), 9);
}

// Hiding must hold the rotation on its current step, and showing must let it go on from there
// rather than from the start.
void tst_LiveFavorites::minimisedSequencePausesOnTheSameStep()
{
    m_panel->ExecuteFavoriteLayoutSeq(sequence({{1, 5}, {2, 5}}, QStringLiteral("{seq}")));
    m_panel->slotSeqlayoutTimer();
    m_clock.advance(5);
    m_panel->slotSeqlayoutTimer();
    QCOMPARE(shownViews(), 4);
    m_panel->ExecuteHideAction();
    QVERIFY(m_panel->IsPausedSeqLayout());
    // 25 s pass in five ticks, each a full dwell, so an unpaused rotation would have moved five
    // times.
    for (int i = 0; i < 5; ++i) {
        m_clock.advance(5);
        m_panel->slotSeqlayoutTimer();
    }
    QCOMPARE(shownViews(), 4);
    QCOMPARE(m_panel->seqIndex(), 1);
    m_panel->ExecuteShowAction();
    QVERIFY(!m_panel->IsPausedSeqLayout());
    QCOMPARE(m_panel->seqIndex(), 1);
    // Restoring leaves the step index alone; the change comes with this tick, since the dwell ran
    // out long ago, and wraps from the second step to the first.
    m_panel->slotSeqlayoutTimer();
    QCOMPARE(shownViews(), 1);
}

// The fault: the rotation went on after a log-out and showed the last user's sequence to the next.
void tst_LiveFavorites::logoutEndsTheSequence()
{
    // With a dwell of zero a rotation still running would change at the very next tick, so a view
    // count that stays at 1 shows it has ended.
    m_panel->ExecuteFavoriteLayoutSeq(sequence({{1, 0}, {2, 0}}, QStringLiteral("{seq}")));
    m_panel->slotSeqlayoutTimer();
    QCOMPARE(shownViews(), 1);
    m_panel->slotChangeLoginStatus(false);
    QVERIFY(!m_panel->IsEnableSeqLayout());
    m_panel->slotSeqlayoutTimer();
    QCOMPARE(shownViews(), 1);
    // Logging in again must not revive the old sequence.
    m_panel->slotChangeLoginStatus(true);
    m_panel->slotSeqlayoutTimer();
    QCOMPARE(shownViews(), 1);
    QVERIFY(!m_panel->IsEnableSeqLayout());
}

void tst_LiveFavorites::videoDroppedOnAnotherLivePanelMoves()
{
    const TySpDeviceInfo camera = addDevice(PX_DEVICE_DOROZE_CAMERA);
    FavoritePanel other(m_hub, nullptr, &m_container, &m_callback, 1);
    // Sets the tile's camera directly, without a connect, so the source tile is occupied before
    // the drop.
    QVERIFY(m_panel->SetDeviceID(2, camera->GetGuid()));
    m_panel->slotVideoDropOtherPanel(&other, QPoint(5, 5), 2);
    QCOMPARE(other.connects.size(), 1);
    QCOMPARE(other.connects.at(0).key, camera->GetGuid());
    QVERIFY(m_panel->GetDeviceID(2).isEmpty());
    // An empty tile drops nothing.
    m_panel->slotVideoDropOtherPanel(&other, QPoint(5, 5), 2);
    QCOMPARE(other.connects.size(), 1);
}

// The surface names the widget under the pointer: the other panel's display, inside the panel.
void tst_LiveFavorites::videoDroppedOnAnotherLivePanelsDisplayMoves()
{
    const TySpDeviceInfo camera = addDevice(PX_DEVICE_DOROZE_CAMERA);
    FavoritePanel other(m_hub, nullptr, &m_container, &m_callback, 1);
    // The target panel has to be found by going up the parents, from `inside` through `display` to
    // `other`. Declaration order matters too: children on the stack must be destroyed before their
    // parent, which would otherwise delete them itself.
    QWidget display(&other);
    QWidget inside(&display);
    QVERIFY(m_panel->SetDeviceID(2, camera->GetGuid()));
    m_panel->slotVideoDropOtherPanel(&inside, QPoint(5, 5), 2);
    QCOMPARE(other.connects.size(), 1);
    QCOMPARE(other.connects.at(0).key, camera->GetGuid());
    QVERIFY(m_panel->GetDeviceID(2).isEmpty());
}

// Unlike a drop on a live panel, this one passes the device key on and leaves the camera on its
// tile. The second drop, on a widget with neither kind of panel above it, must change nothing.
void tst_LiveFavorites::videoDroppedOnThePlaybackPanelStays()
{
    const TySpDeviceInfo camera = addDevice(PX_DEVICE_DOROZE_CAMERA);
    REZEZIVED2::PlaybackPanel playback;
    QWidget area(&playback);
    QWidget elsewhere;
    QVERIFY(m_panel->SetDeviceID(1, camera->GetGuid()));
    m_panel->slotVideoDropOtherPanel(&area, QPoint(5, 5), 1);
    m_panel->slotVideoDropOtherPanel(&elsewhere, QPoint(5, 5), 1);
    // The event is posted, so the key arrives once the event loop runs, which this macro does
    // while it waits.
    QTRY_COMPARE_WITH_TIMEOUT(playback.dropped, QStringList {camera->GetGuid()}, 5000);
    QCOMPARE(m_panel->GetDeviceID(1), camera->GetGuid());
}

// The moc output is included below because the Q_OBJECT classes are declared in this source file
// and not in a header.
QTEST_MAIN(tst_LiveFavorites)
#include "tst_livefavorites.moc"
