/*
 * Each test stores a map of its own, builds a MapCommander and a MapGraphicsView over it, drives
 * them through the slots and setters that the menu, the mouse and the hub's events lead to, and
 * compares menu texts, pop-up state and stored rows with what is expected. The commander holds the
 * current map and the mode; the view is created first and takes its items when assigned()
 * announces the map. The hub, its preferences and its logged-in user belong to the whole process,
 * so a test that changes them puts them back. The devices are stored once, by initTestCase, and
 * shared by the tests.
 */
#include "MapTestHub.h"

#include "Container/XDIEventType.h"
#include "EMap/MapItemDocument.h"
#include "Live/QuickViewDlg.h"
#include "MapView/EventDockWidget.h"
#include "MapView/MapCommander.h"
#include "MapView/MapGraphicsItems.h"
#include "MapView/MapGraphicsView.h"
#include "MapView/MapQuickViews.h"
#include "MapView/MapWidget.h"
#include "MapView/MapWidgetBars.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/PxMenu.h"

#include <QAction>
#include <QApplication>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>

// The map view's menu, actions and event alerts offscreen over the process's hub and a real
// database: the three forms of the menu by selection and mode, the group actions and deletion as
// stored rows, links followed, and when an event opens, re-arms or refuses an alert window.
class tst_MapActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void menuFormsFollowSelectionAndMode_data();
    void menuFormsFollowSelectionAndMode();
    void groupActionsAndDeletionReachTheDatabase();
    void linksAreFollowedWhileTheirMapExists();
    void eventAlertsOpenOnlyWhenAllowed_data();
    void eventAlertsOpenOnlyWhenAllowed();
    void alertWindowIsReArmedAndCloses();
    void viewerWithoutRightsIsOfferedNeither();

private:
    static QStringList entries(QPxMenu *menu);
    static PXDEVICE_EVENT_INFO_T motionOf(const TySpDeviceInfo &device);
    tySpMap freshMap(const QString &name);

    // Filled by setUpHub and kept as a member, so it lasts as long as the tests that work on the
    // hub.
    TestContainer m_container;
    // P has PTZ, Q and R have not; the recorder stands for a device that can be placed on a map
    // but has no quick view.
    TySpDeviceInfo m_p, m_q, m_r, m_recorder;
};

// The menu's texts in the order shown, without separators, so an expected list fixes both the
// choice of entries and their order.
QStringList tst_MapActions::entries(QPxMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

// Sets only the kind and the device's key. The map item the event belongs to is not part of it:
// sltEventOccur gets that key as its own argument.
PXDEVICE_EVENT_INFO_T tst_MapActions::motionOf(const TySpDeviceInfo &device)
{
    PXDEVICE_EVENT_INFO_T evt;
    evt.nType = XDI_EVENT_MOTION;
    evt.strUniqueKey = device->GetUniqueKey();
    return evt;
}

// The picture has the 1000 x 500 size most views here are resized to. The result is null when the
// hub refuses the map.
tySpMap tst_MapActions::freshMap(const QString &name)
{
    return MapTest::storeMap(name, MapTest::twoHalves(1000, 500));
}

// Qt Test calls this before the other functions and runs none of them when it fails, so they can
// rely on the four stored devices without checking again.
void tst_MapActions::initTestCase()
{
    QString failure;
    QVERIFY2(MapTest::setUpHub(m_container, &failure), qPrintable(failure));
    QVERIFY(MapTest::storeCameras(&m_p, &m_q, &m_r));
    m_recorder = MapTest::makeCamera(QStringLiteral("N"), false);
    // The type is changed before CreateDevice, so the hub stores the device as a recorder from the
    // start.
    m_recorder->SetDeviceType(PX_DEVICE_DOROZE_NVR); // a kind without a quick view
    QVERIFY(QGlobalConfig::GetInstance()->CreateDevice(m_recorder, true, false));
}

// An expected menu is built from up to four blocks: entries for the selection, the common tail,
// the switch to the other mode, and Close Map. Only the row without a map falls outside this and
// keeps two entries of the tail.
void tst_MapActions::menuFormsFollowSelectionAndMode_data()
{
    QTest::addColumn<bool>("withMap");
    QTest::addColumn<QStringList>("selected"); // keys of items placed: p, n (no quick view), link
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QStringList>("expected");
    const QStringList tail = {"SnapShot", "Show Group Color", "Show Device Name", "Show Side Menu", "Full Screen"};
    QTest::newRow("nothing, no map") << false << QStringList() << false << QStringList {"SnapShot", "Full Screen"};
    QTest::newRow("nothing, view mode") << true << QStringList() << false
                                        << tail + QStringList {"Go To Edit Mode", "Close Map"};
    QTest::newRow("one camera, edit mode")
        << true << QStringList {"p"} << true
        << QStringList {"Delete Item(s)", "Set Group", "Remove Group(s)", "Quick View", "Multi View"} + tail
            + QStringList {"Go To View Mode", "Close Map"};
    // The selection adds nothing here: a device without quick view offers no Quick View, and view
    // mode offers no deletion or grouping.
    QTest::newRow("one camera without quick view")
        << true << QStringList {"n"} << false << tail + QStringList {"Go To Edit Mode", "Close Map"};
    QTest::newRow("one link") << true << QStringList {"link"} << false
                              << QStringList {"Go To Link Map"} + tail + QStringList {"Go To Edit Mode", "Close Map"};
    // One selected camera with a quick view is enough for Multi View, while Quick View itself is
    // left out as soon as several items are selected.
    QTest::newRow("several, one with quick view")
        << true << QStringList {"n", "p"} << true
        << QStringList {"Delete Item(s)", "Set Group", "Remove Group(s)", "Multi View"} + tail
            + QStringList {"Go To View Mode", "Close Map"};
}

void tst_MapActions::menuFormsFollowSelectionAndMode()
{
    QFETCH(bool, withMap);
    QFETCH(QStringList, selected);
    QFETCH(bool, edit);
    QFETCH(QStringList, expected);
    // The rows of this test reuse the item keys p and n. storeCameraItem writes the new map's key
    // into the item, so each row finds them on its own map.
    const tySpMap map = freshMap(QStringLiteral("Menu"));
    const tySpMap other = freshMap(QStringLiteral("Other"));
    QVERIFY(MapTest::storeCameraItem(map, QStringLiteral("p"), m_p, QPointF(100, 100)));
    QVERIFY(MapTest::storeCameraItem(map, QStringLiteral("n"), m_recorder, QPointF(400, 100)));
    MapCommander commander;
    MapGraphicsView view(&commander);
    view.resize(1000, 500);
    view.show();
    if (withMap) {
        // The view exists already, so it receives the map through the commander's notice and
        // builds its items from it.
        commander.assigned({map});
        commander.setAccessMode(MAP_ACCESS_EDIT);
        commander.addMapLinkDevice(other, QPointF(700, 300));
        // Two stored cameras plus the link. The link was placed last, so its key is the last of
        // the list.
        QCOMPARE(map->_item_keys.size(), 3);
        const tySpMapItem link = QGlobalConfig::GetInstance()->GetMapItem(map->_item_keys.last());
        for (const QString &key : selected) {
            // The commander makes the link's key while placing it, so the data rows can only name
            // it by the word "link"; p and n are real keys.
            MapGraphicsBaseItem *item = view.itemOf(key == QLatin1String("link") ? link->_key : key);
            QVERIFY(item);
            item->SetSelected(true);
        }
        // The mode is set after selecting, so the selection has to survive the switch; the count
        // below checks that before the menu is read.
        commander.setAccessMode(edit ? MAP_ACCESS_EDIT : MAP_ACCESS_VIEW);
    }
    QCOMPARE(view.GetSelectItemKeys().size(), selected.size());
    // Fills the menu without opening it, so no menu loop blocks the test and the entries can be
    // read directly.
    view.buildContextMenu();
    QCOMPARE(entries(view.contextMenu()), expected);
}

void tst_MapActions::groupActionsAndDeletionReachTheDatabase()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    const tySpMap map = freshMap(QStringLiteral("Groups"));
    // The centres are only 4 and 2 px apart from one camera to the next, far less than the 25.2 px
    // square drawn for each, so view mode merges the three into one badge.
    QVERIFY(MapTest::storeCameraItem(map, QStringLiteral("g-p"), m_p, QPointF(100, 100)));
    QVERIFY(MapTest::storeCameraItem(map, QStringLiteral("g-q"), m_q, QPointF(104, 102)));
    QVERIFY(MapTest::storeCameraItem(map, QStringLiteral("g-r"), m_r, QPointF(108, 104)));
    MapCommander commander;
    MapGraphicsView view(&commander);
    view.resize(1000, 500);
    view.show();
    commander.assigned({map});
    // The three overlap: a selected badge stands for its members.
    QCOMPARE(view.clusters().size(), 1);
    view.clusters().constFirst()->SetSelected(true);
    QCOMPARE(view.GetSelectItemKeys(), QStringList({"g-p", "g-q", "g-r"}));
    view.buildContextMenu();
    QVERIFY(entries(view.contextMenu()).contains(QStringLiteral("Multi View")));
    // Unselected before the mode changes, so that the group actions below meet exactly the two
    // items selected by hand.
    view.clusters().constFirst()->SetSelected(false);

    // Edit mode takes the badges apart, because there each item must be reachable by itself.
    commander.setAccessMode(MAP_ACCESS_EDIT);
    QVERIFY(view.clusters().isEmpty());
    view.itemOf(QStringLiteral("g-p"))->SetSelected(true);
    view.itemOf(QStringLiteral("g-q"))->SetSelected(true);
    QVERIFY(commander.createMapItemGroup(QStringLiteral("Lobby"), QColor(0, 184, 248)));
    // value(0) gives an empty key when the map has no group, so a missing group ends in the check
    // below and not in an access past the end of the list.
    const tySpMapItemGroup lobby = hub->GetMapItemGroup(map->_item_group_keys.value(0));
    QVERIFY(lobby);
    view.sltSetMapItemGroup(lobby);
    view.sltSetMapItemGroup(lobby); // no member twice
    QCOMPARE(lobby->_item_keys, QStringList({"g-p", "g-q"}));
    // Reads the rows through a separate sqlite3 process, so it sees what was written to the file
    // and not the hub's memory. The rows come one per line, and ORDER BY makes their order
    // certain.
    QCOMPARE(MapTest::sql(
                 QStringLiteral("SELECT _key FROM tbl_map_item WHERE _group_key='%1' ORDER BY _key;").arg(lobby->_key)),
             QStringLiteral("g-p\ng-q"));

    // Acts on the same two selected items. They lose their group, while the group itself stays in
    // the hub with an empty member list.
    view.sltActRemoveGroup();
    QCOMPARE(MapTest::sql(QStringLiteral("SELECT count(*) FROM tbl_map_item WHERE _group_key='%1';").arg(lobby->_key)),
             QStringLiteral("0"));
    QVERIFY(hub->GetMapItemGroup(lobby->_key)->_item_keys.isEmpty());

    // The selection still holds g-p and g-q, so g-r is the one row left on this map.
    view.sltActDeleteItem();
    QCOMPARE(MapTest::sql(QStringLiteral("SELECT _key FROM tbl_map_item WHERE _map_key='%1';").arg(map->_key)),
             QStringLiteral("g-r"));
    QVERIFY(!view.itemOf(QStringLiteral("g-p")));
}

void tst_MapActions::linksAreFollowedWhileTheirMapExists()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    const tySpMap hall = freshMap(QStringLiteral("Hall"));
    const tySpMap yard = freshMap(QStringLiteral("Yard"));
    const tySpMap gone = freshMap(QStringLiteral("Gone"));
    MapCommander commander;
    MapGraphicsView view(&commander);
    view.resize(1000, 500);
    view.show();
    commander.assigned({hall});
    commander.setAccessMode(MAP_ACCESS_EDIT);
    commander.addMapLinkDevice(yard, QPointF(100, 100));
    commander.addMapLinkDevice(gone, QPointF(500, 100));
    QCOMPARE(hall->_item_keys.size(), 2);
    // The keys stand in the order of placing: first the link to Yard, then the one to Gone.
    const QString toYard = hall->_item_keys.at(0);
    const QString toGone = hall->_item_keys.at(1);
    commander.setAccessMode(MAP_ACCESS_VIEW);

    // Deleting the target map leaves the link item on Hall. The menu still offers to follow it,
    // but following it keeps the current map.
    QVERIFY(hub->DeleteMap(gone, true));
    view.itemOf(toGone)->SetSelected(true);
    view.buildContextMenu();
    QVERIFY(entries(view.contextMenu()).contains(QStringLiteral("Go To Link Map")));
    view.sltActGoToLinkMap();
    QCOMPARE(commander.getCurrentMap(), hall);

    // A double-click on a link goes the same way as the menu entry, but takes the item by its key
    // and needs no selection.
    view.sltItemDblClicked(toYard);
    QCOMPARE(commander.getCurrentMap(), yard);
    view.sltActCloseMap();
    QVERIFY(!commander.getCurrentMap());
}

// Each refusing row breaks a single condition, so a failure points at the check that was lost. The
// row without an event element opens, since a missing element counts as the default one.
void tst_MapActions::eventAlertsOpenOnlyWhenAllowed_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("opens");
    QTest::newRow("view mode") << "" << true;
    QTest::newRow("no event element") << "no event" << true;
    QTest::newRow("edit mode") << "edit" << false;
    QTest::newRow("event_alert off") << "preference off" << false;
    QTest::newRow("use_alert 0") << "use_alert 0" << false;
    QTest::newRow("hidden view") << "hidden" << false;
    QTest::newRow("kind without quick view") << "recorder" << false;
    QTest::newRow("not an alert kind") << "network loss" << false;
}

void tst_MapActions::eventAlertsOpenOnlyWhenAllowed()
{
    QFETCH(QString, setting);
    QFETCH(bool, opens);
    using namespace MapItemDocument;
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    const tySpMap map = freshMap(QStringLiteral("Alerts"));
    const TySpDeviceInfo device = setting == QLatin1String("recorder") ? m_recorder : m_q;
    // The setting is part of the key, for example "alert-edit", so the rows of this test do not
    // share an item.
    const tySpMapItem item
        = MapTest::storeCameraItem(map, QStringLiteral("alert-") + setting, device, QPointF(200, 200));
    QVERIFY(item);
    if (setting == QLatin1String("use_alert 0") || setting == QLatin1String("no event")) {
        QDomDocument document = Parse(item->_ext_info, CameraRoot());
        QDomElement event = GetDomElementByPath(document, QStringLiteral("cam/event"));
        // Removing the element and setting its attribute to 0 are opposite cases: the first falls
        // back to the default and opens, the second refuses.
        if (setting == QLatin1String("no event"))
            event.parentNode().removeChild(event);
        else
            event.setAttribute(QStringLiteral("use_alert"), 0);
        item->_ext_info = document.toString(1);
        // Stored before the view gets the map, so the view already meets the changed document.
        QVERIFY(hub->UpsertMapItem(item, true));
    }
    // A copy of the preferences as they were, written back right after the event.
    const _PREFERENCE_DATA saved = hub->GetPreferenceData();
    if (setting == QLatin1String("preference off")) {
        _PREFERENCE_DATA off = saved;
        off.event_alert = false;
        hub->StorePreferenceData(off);
    }
    MapCommander commander;
    MapGraphicsView view(&commander);
    view.resize(1000, 500);
    // The hidden view gets its size and its map like the others; only show() is missing.
    if (setting != QLatin1String("hidden"))
        view.show();
    commander.assigned({map});
    if (setting == QLatin1String("edit"))
        commander.setAccessMode(MAP_ACCESS_EDIT);
    PXDEVICE_EVENT_INFO_T evt = motionOf(device);
    if (setting == QLatin1String("network loss"))
        evt.nType = XDI_EVENT_NETWORK_LOSS;
    view.sltEventOccur(item->_key, evt);
    // Written back before the first comparison, because a failing QCOMPARE leaves the function at
    // once and the changed preference would reach the next rows.
    hub->StorePreferenceData(saved);
    const QSharedPointer<QuickViewDlg> popup = view.popupOf(item->_key);
    QCOMPARE(bool(popup), opens);
    // The refusing rows end here; what follows measures an open window.
    if (!popup)
        return;
    QCOMPARE(popup->size(), QSize(232, 202));
    QCOMPARE(popup->GetMapItemKey(), item->_key);
    // The window stands 25 screen pixels right of and below the item at any zoom. Dividing by the
    // scale turns pixels into scene units: at scale 0.5, 25 / 0.5 = 50 units, which mapFromScene
    // turns back into 25 pixels.
    const QPoint expected = view.viewport()->mapToGlobal(
        view.mapFromScene(view.GetItemPos(item->_key) + QPointF(25, 25) / view.transform().m11()));
    // One pixel of difference, counted over both axes together, is allowed for rounding to whole
    // pixels.
    QVERIFY2((popup->pos() - expected).manhattanLength() <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(popup->pos().x()).arg(popup->pos().y())));
    // The item's own 10 s (the preference says 7): a document without the event element is completed
    // from the default one, which carries 10.
    QCOMPARE(popup->autoCloseRemaining(), qint64(10000));
}

void tst_MapActions::alertWindowIsReArmedAndCloses()
{
    using namespace MapItemDocument;
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    const tySpMap map = freshMap(QStringLiteral("Rearm"));
    const tySpMapItem item = MapTest::storeCameraItem(map, QStringLiteral("rearm-p"), m_p, QPointF(300, 200));
    QVERIFY(item);
    QDomDocument document = Parse(item->_ext_info, CameraRoot());
    // 3 differs from both the default document's 10 and the preference's 7, so the 3000 ms below
    // can only come from the item.
    GetDomElementByPath(document, QStringLiteral("cam/event")).setAttribute(QStringLiteral("alert_sec"), 3);
    item->_ext_info = document.toString(1);
    QVERIFY(hub->UpsertMapItem(item, true));
    MapCommander commander;
    MapGraphicsView view(&commander);
    view.resize(1000, 500);
    view.show();
    commander.assigned({map});
    view.sltEventOccur(item->_key, motionOf(m_p));
    QSharedPointer<QuickViewDlg> first = view.popupOf(item->_key);
    QVERIFY(first);
    QCOMPARE(first->autoCloseRemaining(), qint64(3000));
    // Waits until the count-down has moved. Without this the second event would find 3000 still
    // standing, and re-arming could not be told from doing nothing.
    QTRY_VERIFY(first->autoCloseRemaining() < 3000);
    // A second event of the item re-arms the same window.
    view.sltEventOccur(item->_key, motionOf(m_p));
    QCOMPARE(view.popupOf(item->_key), first);
    QCOMPARE(first->autoCloseRemaining(), qint64(3000));
    // A QPointer watches the window without keeping it alive. It has to be taken before the shared
    // pointer is cleared, or it would be null from the start and prove nothing.
    QPointer<QuickViewDlg> watched(first.data());
    // This reference would keep the window alive after the view let go of it.
    first.clear();
    // The window closes by its count-down and leaves the table; it is deleted.
    QTRY_VERIFY_WITH_TIMEOUT(!view.popupOf(item->_key), 10000);
    // Waits, since the deletion may come later in the event loop than the removal from the view's
    // table.
    QTRY_VERIFY(watched.isNull());
}

// A user with the live right only: edit mode is neither offered (title switch, bottom toggle, menu)
// nor entered however it is asked for, and the event dock offers no recorded video, which the map
// quick view would not open either.
void tst_MapActions::viewerWithoutRightsIsOfferedNeither()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    TySpUserInfo viewer(new _PX_USER_INFO);
    viewer->id = QStringLiteral("viewer");
    viewer->password = QStringLiteral("viewer-pw");
    viewer->permission_level = 1;
    viewer->authority = 1; // live only: neither maps (1024) nor playback (32)
    QVERIFY(hub->CreateUser(viewer, false));
    const QString before = hub->Get_LoginUser();
    hub->Set_LoginUser(viewer->id, false);
    // Runs on each way out, a failed check included, so later tests never inherit the viewer. It
    // is declared before the windows and so runs after they are destroyed. The login goes back
    // first, then the user is deleted.
    const auto restore = qScopeGuard([&] {
        hub->Set_LoginUser(before, false);
        hub->DeleteUser(viewer->guid, false);
    });

    const tySpMap map = freshMap(QStringLiteral("Viewer"));
    QVERIFY(MapTest::storeCameraItem(map, QStringLiteral("v-p"), m_p, QPointF(100, 100)));
    // Created after the login has changed, so the window comes up under the viewer's rights.
    MapWidget window;
    window.resize(1000, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MapCommander *commander = window.getCommander();
    // A second view on the window's own commander gives the test an object whose menu and items it
    // can reach.
    MapGraphicsView view(commander);
    view.resize(1000, 500);
    view.show();
    commander->assigned({map});
    // isHidden() asks whether the widget itself was hidden, whatever the state of its parents, so
    // a closed or covered window cannot make this pass.
    QVERIFY(window.title()->editSwitch()->isHidden());
    QVERIFY(window.bottom()->accessToggle()->isHidden());
    // click() also works on a hidden button. This and the next two calls ask for edit mode in
    // three ways, and the one comparison after them covers all three.
    window.title()->editSwitch()->click();
    // Called by name through the meta-object; the result is false when no such slot exists, so a
    // renamed slot fails here instead of being skipped.
    QVERIFY(QMetaObject::invokeMethod(window.bottom(), "sltAccessToggleChange", Q_ARG(bool, true)));
    commander->setAccessMode(MAP_ACCESS_EDIT);
    QCOMPARE(commander->accessMode(), MAP_ACCESS_VIEW);

    view.buildContextMenu();
    QVERIFY2(!entries(view.contextMenu()).contains(QStringLiteral("Go To Edit Mode")),
             qPrintable(entries(view.contextMenu()).join(QLatin1Char(','))));

    // Not among the viewer's devices: drawn as out of reach, and a double-click says so.
    MapGraphicsBaseItem *camera = view.itemOf(QStringLiteral("v-p"));
    QVERIFY(camera);
    QVERIFY(camera->opacity() < 1.0);
    QSignalSpy warned(&view, &MapGraphicsView::sigOperatorWarned);
    view.sltItemDblClicked(QStringLiteral("v-p"));
    QCOMPARE(warned.size(), 1);
    QCOMPARE(warned.first().first().toString(), QStringLiteral("You are not allowed to view this camera."));

    EventDockWidget dock(commander, QStringLiteral("Events"), nullptr, Qt::WindowFlags());
    QStringList offered;
    // Queued beforehand, because showContextMenu blocks in the menu's own loop. The timer fires
    // inside that loop, reads the entries and closes the menu, which lets the call below return.
    QTimer::singleShot(0, [&] {
        offered = entries(dock.table()->rowMenu());
        dock.table()->rowMenu()->close();
    });
    // An invalid index asks for the menu without an event row under the mouse.
    dock.table()->showContextMenu(QPoint(10, 10), QModelIndex());
    QCOMPARE(offered, QStringList {dock.table()->liveAction()->text()});
    QVERIFY(!MapQuickViews::Open(m_p, false, QDateTime::currentDateTimeUtc(), nullptr));

    // The same windows for the administrator offer both.
    hub->Set_LoginUser(before, false);
    // The counter-check: it shows that the switch is hidden because of the viewer's rights and not
    // for everybody. New windows are built, so they come up under the restored login.
    MapWidget adminWindow;
    adminWindow.show();
    MapGraphicsView adminView(adminWindow.getCommander());
    adminView.show();
    adminWindow.getCommander()->assigned({map});
    QVERIFY(!adminWindow.title()->editSwitch()->isHidden());
    adminWindow.getCommander()->setAccessMode(MAP_ACCESS_EDIT);
    QCOMPARE(adminWindow.getCommander()->accessMode(), MAP_ACCESS_EDIT);
    QVERIFY(adminView.itemOf(QStringLiteral("v-p")));
    QCOMPARE(adminView.itemOf(QStringLiteral("v-p"))->opacity(), 1.0);
}

QTEST_MAIN(tst_MapActions)
#include "tst_mapactions.moc"
