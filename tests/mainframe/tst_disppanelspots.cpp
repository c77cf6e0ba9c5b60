#include "DispPanel.h"

#include "Config/GlobalConfig.h"
#include "LayoutPicker.h"
#include "MainPanel.h"
#include "SidePanel.h"
#include "SidePanelSections.h"
#include "Widgets/PxToolBox.h"
#include "vistaro/Vistaro.h"

#include <QSet>
#include <QCoreApplication>
#include <QPoint>
#include <QTest>
#include <QTimerEvent>

// The display panel base's event spots (hold countdown and release by a clock the test moves),
// its sequence state, the on-screen display taken from the preferences, the side panel's
// sections for the panel's kind and the layout picker.

namespace {

// Time and timers the test moves by hand.
class ManualClock : public REZEZIVED2::IPanelClock
{
public:
    ManualClock() { now.time = 1700000000; }
    __timeb64 Now() override { return now; }
    // Starts nothing real: the receiver and the interval are ignored and the id is only noted. The
    // first id is 5001, so no started timer gets 0, which tick() reads as "no timer".
    int StartTimer(QObject *, int) override
    {
        running.insert(++lastId);
        return lastId;
    }
    // Dropping the id lets a test check that a hold's timer was really stopped, by asking whether
    // `running` still contains it.
    void KillTimer(QObject *, int id) override { running.remove(id); }
    void advance(int ms)
    {
        // Carries whole seconds over so that millitm stays below 1000 for non-negative steps: at
        // 900 ms, advance(1200) gives 2100, which adds 2 s and leaves 100 ms.
        const qint64 total = qint64(now.millitm) + ms;
        now.time += total / 1000;
        now.millitm = quint16(total % 1000);
    }

    __timeb64 now;
    QSet<int> running;
    int lastId = 5000;
};

// Stands in for the live panel: records the tiles it is asked to close.
class SpotPanel : public REZEZIVED2::DispPanel
{
public:
    explicit SpotPanel(QGlobalConfig *config = nullptr)
        : DispPanel(config, nullptr, nullptr, nullptr, 0)
    {
        // The clock is a member and so is already constructed when this body runs; the base
        // constructor runs before that and could not be given it.
        SetClock(&clock);
    }
    // Only notes the tile. The emptied record that the tests find after a release is therefore the
    // base's own work, not a result of closing the stream.
    void CloseStream(int tile) override { closed.append(tile); }
    void OnUpDatePreference() override { ++preferenceUpdates; }

    // What the live panel does when an event shows `key` on a spot.
    int show(const QString &key, int hold)
    {
        QSharedPointer<_CH_EVT_INFO> record;
        // The base picks the spot: the one already showing the key, else one that is free or has
        // counted down. If there is none, -1 tells the test that the event was turned away.
        if (!GetEventChannelInfo(key, record))
            return -1;
        const __timeb64 now = Now();
        // Stamped for a repeated event too, because the release also waits for a time without
        // events. A repetition thus puts off the release without restarting the countdown.
        record->nLastEventSec = now.time;
        record->nLastEventMs = now.millitm;
        // Only a new key sets the hold. A hold of -1 gets a countdown of 3600 while nHold keeps
        // the -1, which is how the two cases stay distinguishable.
        if (record->strDeviceKey != key) {
            record->strDeviceKey = key;
            record->nHold = hold;
            record->nRemaining = record->nInitial = hold == -1 ? 3600 : hold;
        }
        // A spot whose hold already runs keeps its timer, so repetitions do not start a second one
        // for the same tile.
        if (!record->bHoldRunning) {
            record->bHoldRunning = record->bShowing = true;
            StartHoldTimer(record->nChannel);
        }
        return record->nChannel;
    }
    // One second passes and the spot's timer ticks.
    void tick(int tile)
    {
        // The clock moves before the event is sent, so the handler sees the new second. Time
        // passes even when the tile has no timer, and other spots' timers are not ticked.
        clock.advance(1000);
        const int id = GetHoldTimerId(tile);
        if (!id)
            return;
        QTimerEvent event(id);
        QCoreApplication::sendEvent(this, &event);
    }

    ManualClock clock;
    QList<int> closed;
    int preferenceUpdates = 0;
};

// QWidget has to stand first among the bases, since moc expects the QObject-derived class there.
class Picker : public QWidget, public ILayoutPicker
{
    Q_OBJECT
public:
    explicit Picker(bool standalone)
        : standalone(standalone)
    {
        // Frameless like the real pop-up, so its corner is the widget's own.
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        resize(120, 80);
        ++alive;
    }
    ~Picker() override { --alive; }
    QWidget *widget() override { return this; }
    void SetCustomLayout(CCustomLayout &layouts, bool) override { layoutCount = layouts.Count(); }
    void SetCurLayoutItem(CLayoutItem &item) override { current = item.m_nViewLayout; }
    bool standalone;
    // -1 means the panel has not yet handed over its layouts; an empty collection would give 0.
    int layoutCount = -1;
    int current = -1;
    static int alive;
signals:
    void signalChangeLayout(CLayoutItem *item);
    void signalKeyPressEsc();
};
int Picker::alive = 0;

class LayoutPanel : public REZEZIVED2::DispPanel
{
    Q_OBJECT
public:
    LayoutPanel()
        : DispPanel(nullptr, nullptr, nullptr, nullptr, 0)
    { }
public slots:
    // A null item is recorded as -2 to tell it from -1, the value before any call.
    void slotChangeLayout(CLayoutItem *item) override { chosen = item ? item->m_nViewLayout : -2; }

public:
    int chosen = -1;
};

} // namespace

class tst_DispPanelSpots : public QObject
{
    Q_OBJECT

private slots:
    void seventeenthSpotIsRefused();
    void spotsAreListedAscending();
    void keysTakeFreeSpotsInTileOrder();
    void holdReleasesAfterItRanOutAndEventsStopped_data();
    void holdReleasesAfterItRanOutAndEventsStopped();
    void holdOfMinusOneIsNeverReleasedButTakenOver();
    void releasingASpotStopsItsHold();
    void sequenceState();
    void onScreenDisplayFollowsPreferences_data();
    void onScreenDisplayFollowsPreferences();
    void sidePanelSectionsFollowTheKind_data();
    void sidePanelSectionsFollowTheKind();
    void layoutPickerOpensAndClosesOnTheSecondCall();
};

void tst_DispPanelSpots::seventeenthSpotIsRefused()
{
    SpotPanel panel;
    // Takes the even tiles 0 to 30, which makes sixteen spots and fills the limit. Tile 40 is then
    // refused although it is a valid tile.
    for (int tile = 0; tile < 16; ++tile)
        QVERIFY(panel.SetEventChannel(tile * 2, true));
    QVERIFY(!panel.SetEventChannel(40, true));
    QVERIFY(!panel.IsEnableEventChannel(40));
    QVERIFY(!panel.m_pDisplay->IsEnableEventChannel(40));
    // Setting an existing spot again succeeds even at the limit, as it needs no further place.
    // Freeing tile 4 below makes the room that tile 40 then takes.
    QVERIFY(panel.SetEventChannel(4, true)); // already a spot
    QVERIFY(panel.SetEventChannel(4, false));
    QVERIFY(!panel.m_pDisplay->IsEnableEventChannel(4));
    QVERIFY(panel.SetEventChannel(40, true));
    QVERIFY(panel.m_pDisplay->IsEnableEventChannel(40));
    QVERIFY(!panel.SetEventChannel(64, true));
    QVERIFY(!panel.IsEnableEventChannel(64));
}

void tst_DispPanelSpots::spotsAreListedAscending()
{
    SpotPanel panel;
    // Filled beforehand to show that the list is replaced, not appended to, and that having no
    // spots still counts as success.
    QStringList tiles {QStringLiteral("stale")};
    QVERIFY(panel.GetAllEventChannel(tiles));
    QVERIFY(tiles.isEmpty());
    panel.SetEventChannel(12, true);
    panel.SetEventChannel(0, true);
    QVERIFY(panel.GetAllEventChannel(tiles));
    QCOMPARE(tiles, QStringList({QStringLiteral("0"), QStringLiteral("12")}));
}

void tst_DispPanelSpots::keysTakeFreeSpotsInTileOrder()
{
    SpotPanel panel;
    QSharedPointer<_CH_EVT_INFO> record;
    QVERIFY(!panel.GetEventChannelInfo(QStringLiteral("a"), record));
    panel.SetEventChannel(9, true);
    panel.SetEventChannel(2, true);
    QCOMPARE(panel.show(QStringLiteral("a"), 5), 2);
    QCOMPARE(panel.show(QStringLiteral("b"), 5), 9);
    QCOMPARE(panel.show(QStringLiteral("c"), 5), -1);
    // A repetition keeps its spot.
    QCOMPARE(panel.show(QStringLiteral("a"), 5), 2);
    // Once the first has counted its hold down it may be taken over, even before release.
    for (int second = 0; second < 5; ++second)
        panel.tick(2);
    // Both outcomes are accepted: by the fifth tick the hold of 5 is used up and 5 s have passed
    // without an event, so the base may already have closed tile 2.
    QVERIFY(panel.closed.isEmpty() || panel.closed == QList<int>({2}));
    QCOMPARE(panel.show(QStringLiteral("c"), 5), 2);
    QVERIFY(panel.GetEventChannelInfo(QStringLiteral("c"), record));
    QCOMPARE(record->nChannel, 2);
    // Tile 2 now belongs to "c". Tile 9 still belongs to "b": the clock moved on by 5 s, but only
    // tile 2's timer was ticked, so b's countdown has not run.
    QCOMPARE(panel.show(QStringLiteral("a"), 5), -1);
}

void tst_DispPanelSpots::holdReleasesAfterItRanOutAndEventsStopped_data()
{
    QTest::addColumn<int>("hold");
    QTest::addColumn<QList<int>>("repeats"); // ticks after which the event comes again
    QTest::addColumn<int>("releasedAtTick");
    // The release falls on the later of two moments: the end of the hold, and 3 s after the last
    // event. With hold 10 and a repetition after tick 9 that is 9 + 3 = 12; with hold 2 and
    // repetitions after ticks 1 and 3 it is 3 + 3 = 6.
    QTest::newRow("hold 10, no repetition") << 10 << QList<int>() << 10;
    QTest::newRow("hold 10, repeated late") << 10 << QList<int>({9}) << 12;
    QTest::newRow("hold 2 waits for 3 s without events") << 2 << QList<int>() << 3;
    QTest::newRow("hold 2, repeated") << 2 << QList<int>({1, 3}) << 6;
}

void tst_DispPanelSpots::holdReleasesAfterItRanOutAndEventsStopped()
{
    QFETCH(int, hold);
    QFETCH(QList<int>, repeats);
    QFETCH(int, releasedAtTick);
    SpotPanel panel;
    panel.SetEventChannel(3, true);
    QCOMPARE(panel.show(QStringLiteral("cam"), hold), 3);
    const int timer = panel.GetHoldTimerId(3);
    QVERIFY(timer);
    QVERIFY(panel.clock.running.contains(timer));
    for (int tick = 1; tick < releasedAtTick; ++tick) {
        panel.tick(3);
        // The repetition comes after the tick, so it carries that tick's time, and the next tick
        // already counts as one second without events.
        if (repeats.contains(tick))
            QCOMPARE(panel.show(QStringLiteral("cam"), hold), 3);
        // Checked after each earlier tick, so a release that comes too soon fails here with its
        // tick number.
        QVERIFY2(panel.closed.isEmpty(), qPrintable(QStringLiteral("released at tick %1").arg(tick)));
    }
    panel.tick(3);
    QCOMPARE(panel.closed, QList<int>({3}));
    QSharedPointer<_CH_EVT_INFO> record = panel.GetEventInfo(3);
    QVERIFY(!record->bHoldRunning);
    QVERIFY(!record->bShowing);
    QVERIFY(record->strDeviceKey.isEmpty());
    QVERIFY(!panel.clock.running.contains(timer));
    QCOMPARE(panel.GetHoldTimerId(3), 0);
    // Still a spot, and one that the next key may take.
    QVERIFY(panel.IsEnableEventChannel(3));
    QCOMPARE(panel.show(QStringLiteral("other"), hold), 3);
}

void tst_DispPanelSpots::holdOfMinusOneIsNeverReleasedButTakenOver()
{
    SpotPanel panel;
    panel.SetEventChannel(0, true);
    QCOMPARE(panel.show(QStringLiteral("first"), -1), 0);
    QCOMPARE(panel.GetEventInfo(0)->nInitial, 3600);
    // Not counted yet: busy.
    QCOMPARE(panel.show(QStringLiteral("second"), 5), -1);
    for (int tick = 0; tick < 20; ++tick)
        panel.tick(0);
    // Twenty seconds without events would have released a hold of 10, yet this one stays on screen
    // until another key asks for the spot.
    QVERIFY(panel.closed.isEmpty());
    QCOMPARE(panel.show(QStringLiteral("second"), 5), 0);
    QCOMPARE(panel.GetEventInfo(0)->strDeviceKey, QStringLiteral("second"));
}

void tst_DispPanelSpots::releasingASpotStopsItsHold()
{
    SpotPanel panel;
    panel.SetEventChannel(5, true);
    QCOMPARE(panel.show(QStringLiteral("cam"), 10), 5);
    const int timer = panel.GetHoldTimerId(5);
    // Giving up the spot ends the hold at once, without a tick: the timer is stopped and the key
    // cleared, so the record is ready should the tile become a spot again.
    QVERIFY(panel.SetEventChannel(5, false));
    QVERIFY(!panel.clock.running.contains(timer));
    const QSharedPointer<_CH_EVT_INFO> record = panel.GetEventInfo(5);
    QVERIFY(record->strDeviceKey.isEmpty());
    QVERIFY(!record->bHoldRunning && !record->bShowing);
    QCOMPARE(record->nRemaining, 0);
    QCOMPARE(record->nInitial, 10); // kept
    QSharedPointer<_CH_EVT_INFO> found;
    QVERIFY(!panel.GetEventChannelInfo(QStringLiteral("cam"), found));
}

void tst_DispPanelSpots::sequenceState()
{
    SpotPanel panel;
    QVERIFY(!panel.IsEnableSeqLayout());
    panel.StartSeqLayout();
    QVERIFY(panel.IsEnableSeqLayout());
    panel.PauseSeqLayout();
    QVERIFY(panel.IsPausedSeqLayout());
    // Pausing leaves the sequence enabled; the two states are separate, and only stopping ends it.
    QVERIFY(panel.IsEnableSeqLayout());
    panel.ResumeSeqLayout();
    QVERIFY(!panel.IsPausedSeqLayout());
    panel.StopSeqLayout();
    QVERIFY(!panel.IsEnableSeqLayout());
}

void tst_DispPanelSpots::onScreenDisplayFollowsPreferences_data()
{
    QTest::addColumn<int>("dateFormat");
    QTest::addColumn<int>("timeFormat");
    QTest::addColumn<bool>("osd");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("shown"); // record status, name and clock, each switched on
    QTest::newRow("year first, 24 h") << 0 << 1 << true << QStringLiteral("yyyy-MM-dd hh:mm:ss") << true;
    QTest::newRow("day first, 12 h") << 1 << 0 << true << QStringLiteral("dd-MM-yyyy AP hh:mm:ss") << true;
    QTest::newRow("month first") << 2 << 1 << true << QStringLiteral("MM-dd-yyyy hh:mm:ss") << true;
    QTest::newRow("unknown date, time alone") << 5 << 1 << true << QStringLiteral("hh:mm:ss") << true;
    // The switch for the whole display overrides the three single ones, which the test turns on in
    // each row. The format string is still set while nothing is shown.
    QTest::newRow("display off hides all") << 0 << 1 << false << QStringLiteral("yyyy-MM-dd hh:mm:ss") << false;
}

void tst_DispPanelSpots::onScreenDisplayFollowsPreferences()
{
    QFETCH(int, dateFormat);
    QFETCH(int, timeFormat);
    QFETCH(bool, osd);
    QFETCH(QString, format);
    QFETCH(bool, shown);
    QGlobalConfig config;
    config.m_PreferenceData.date_format = SYSTEM_DATE_FORMAT(dateFormat);
    config.m_PreferenceData.time_format = SYSTEM_TIME_FORMAT(timeFormat);
    config.m_PreferenceData.osd_enable = osd;
    config.m_PreferenceData.osd_record_status = true;
    config.m_PreferenceData.osd_camera_name = true;
    config.m_PreferenceData.osd_datetime = true;
    config.m_PreferenceData.osd_enable_audio = true;
    config.m_PreferenceData.osd_enable_mic = false;
    SpotPanel panel(&config);
    // The preference change reaches the panel queued.
    emit config.signalPreferenceChange();
    // A queued signal is delivered by the event loop, so the test has to keep that loop running
    // until the update arrives.
    QTRY_COMPARE(panel.preferenceUpdates, 1);
    CVistaro *display = panel.m_pDisplay;
    QCOMPARE(display->GetDateTimeFormat(), format);
    QCOMPARE(display->IsShowRecordStatus(), shown);
    QCOMPARE(display->IsShowChannelName(), shown);
    QCOMPARE(display->IsShowDateTime(), shown);
    // First, middle and last tile stand for the 64. The audio and microphone buttons follow their
    // own settings, also in the row where the on-screen display is off.
    for (int tile : {0, 31, 63}) {
        QVERIFY(display->IsShowControlBtn(tile, DISP_BTN_AUDIO));
        QVERIFY(!display->IsShowControlBtn(tile, DISP_BTN_MIC));
    }
}

void tst_DispPanelSpots::sidePanelSectionsFollowTheKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("decoder");
    QTest::newRow("live") << 0 << false;
    QTest::newRow("playback") << 5 << false;
    QTest::newRow("decoder request") << 16 << true;
    QTest::newRow("decoder") << 17 << true;
}

void tst_DispPanelSpots::sidePanelSectionsFollowTheKind()
{
    QFETCH(int, kind);
    QFETCH(bool, decoder);
    // A main panel's own side panel, made on the first request.
    REZEZIVED2::MainPanel main(1, nullptr, nullptr, true);
    UI::QPxSidePanel *sidePanel = main.getSidePanelWidget();
    QVERIFY(sidePanel);
    // isVisible() is true only if the ancestors are shown as well, so the side panel must be shown
    // before its sections can be checked.
    sidePanel->show();
    struct
    {
        QWidget *items[6];
    } side {{sidePanel->getDeviceToolBoxItem(), sidePanel->getGroupToolBoxItem(), sidePanel->getFavoriteToolBoxItem(),
             sidePanel->getEventToolBoxItem(), sidePanel->getMapToolBoxItem(), sidePanel->getDecoderToolBoxItem()}};
    // The decoder section starts opposite to what is expected: shown for live and playback, hidden
    // for the decoder kinds. A panel that changed nothing would therefore fail.
    for (QWidget *section : side.items)
        section->setVisible(!decoder);
    side.items[5]->setVisible(!decoder);
    // Declared after `main`, so it is destroyed first, while the main panel it is given below
    // still exists.
    SpotPanel panel;
    panel.SetPrimaryClassification(kind);
    panel.ChangeSidePanelContent(); // no main panel yet: nothing
    QCOMPARE(side.items[5]->isVisible(), !decoder);
    panel.SetMainPanel(&main);
    // Showing the panel under the filter does it.
    QWidget page;
    panel.setParent(&page);
    page.installEventFilter(&panel);
    page.show();
    QVERIFY(side.items[0]->isVisible());
    QCOMPARE(side.items[1]->isVisible(), !decoder);
    QCOMPARE(side.items[2]->isVisible(), !decoder);
    QCOMPARE(side.items[3]->isVisible(), !decoder);
    QCOMPARE(side.items[4]->isVisible(), !decoder);
    QCOMPARE(side.items[5]->isVisible(), decoder);
    // The page is destroyed before the panel and would delete its children. The panel lives on the
    // stack, so it must leave the page first.
    panel.setParent(nullptr);
}

void tst_DispPanelSpots::layoutPickerOpensAndClosesOnTheSecondCall()
{
    LayoutPanel panel;
    QVERIFY(!panel.CreateSelectChView(0)); // no picker offered
    // The factory is static, so it serves panels that already exist, and it stays set until the
    // end of this test clears it.
    ILayoutPicker::SetFactory([](bool standalone) { return new Picker(standalone); });
    panel.resize(400, 300);
    panel.show();
    QVERIFY(panel.CreateSelectChView(0));
    auto *picker = dynamic_cast<Picker *>(panel.GetLayoutPicker());
    QVERIFY(picker);
    QVERIFY(picker->standalone);
    QVERIFY(picker->isVisible());
    QVERIFY(picker->layoutCount > 0);
    // QRect::bottomRight() lies one pixel inside the edge, hence the added point. The 120 x 80
    // picker thus starts at (280, 220) within the 400 x 300 panel.
    QCOMPARE(picker->geometry().bottomRight() + QPoint(1, 1), panel.mapToGlobal(QPoint(400, 300)));
    emit picker->signalChangeLayout(nullptr);
    QCOMPARE(panel.chosen, -2); // the panel kind's own slot
    QVERIFY(panel.CreateSelectChView(0));
    QVERIFY(!panel.GetLayoutPicker());
    // The count is read without running the event loop, so closing has to delete the picker at
    // once; a deferred deletion would still leave 1.
    QCOMPARE(Picker::alive, 0);
    // A hidden picker is replaced by a new one.
    QVERIFY(panel.CreateSelectChView(0));
    panel.GetLayoutPicker()->widget()->hide();
    QVERIFY(panel.CreateSelectChView(0));
    QVERIFY(panel.GetLayoutPicker());
    // One living picker shows that the hidden one was deleted and not merely left behind when its
    // successor was made.
    QCOMPARE(Picker::alive, 1);
    ILayoutPicker::SetFactory(nullptr);
}

QTEST_MAIN(tst_DispPanelSpots)
#include "tst_disppanelspots.moc"
