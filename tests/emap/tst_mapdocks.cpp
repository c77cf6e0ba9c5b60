/*
 * Drives the widgets of the map window with real mouse events and direct slot calls, then compares
 * what they show with what the hub and the database hold. The cameras, the recorder and one map
 * are stored once at the start; a test that needs them then builds its own commander, hands it the
 * map through assigned(), and sets the access mode and the selected item, to which the docks
 * react. Item tests use separate item keys, so a save in one does not disturb another. Saves are
 * read back from the hub's record as well as from the table, since either could be stale alone.
 */
#include "MapTestHub.h"

#include "Container/XDIEventType.h"
#include "EMap/MapItemDocument.h"
#include "MapView/DevicePropertyView.h"
#include "MapView/EventDockWidget.h"
#include "MapView/MapCommander.h"
#include "MapView/MapGraphicsView.h"
#include "MapView/MapSidePanel.h"
#include "MapView/MapWidget.h"
#include "MapView/MapWidgetBars.h"
#include "MapView/PropertiesDockWidget.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaToggleBox.h"
#include "skin/SkinEntry.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardItem>
#include <QtMath>

// The map window's parts offscreen over the process's hub and a real database: the event dock's
// rows, the preview under the mouse, the properties dock's load, save (checked with xmllint),
// refusals and reset, the side panel's docks by mode and the window's bars.
class tst_MapDocks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eventDockKeepsTheNewestFiveHundred();
    void eventRowsNameKindAndRecorder_data();
    void eventRowsNameKindAndRecorder();
    void eventTimeOutlivesAFormatChange();
    void previewPointsTheCameraAtThePress_data();
    void previewPointsTheCameraAtThePress();
    void previewHandlesSetTheOpening_data();
    void previewHandlesSetTheOpening();
    void propertiesLoadKeepsUnlistedColours();
    void propertiesSaveWritesTheDocument();
    void propertiesSaveRefusesEmptyFields();
    void propertiesRefusedWriteKeepsTheStoredRecord();
    void sidePanelSwapsItsDocksWithTheMode();
    void windowBarsFollowTheLayout();

private:
    // Fills in the kind, the number and the device's unique key and leaves dtTime to the caller,
    // which sets it where order or displayed time matters. The device must not be null.
    PXDEVICE_EVENT_INFO_T event(const TySpDeviceInfo &device, int type, qint64 number = 0) const;
    // Finds the boxes by class name through the meta object. The tests that provoke a warning call
    // it last, so no box stays open as a top-level widget into the next test.
    static void closeMessageBoxes();

    TestContainer m_container;
    TySpDeviceInfo m_p, m_q, m_r;
    // A recorder with one channel as its child device; it shows how a row names a device that
    // belongs to another.
    TySpDeviceInfo m_recorder;
    // The 1000 by 500 map on which the properties tests place their items.
    tySpMap m_plant;
};

PXDEVICE_EVENT_INFO_T tst_MapDocks::event(const TySpDeviceInfo &device, int type, qint64 number) const
{
    PXDEVICE_EVENT_INFO_T evt;
    evt.nType = type;
    evt.strUniqueKey = device->GetUniqueKey();
    evt.nValue = number;
    return evt;
}

void tst_MapDocks::closeMessageBoxes()
{
    for (QWidget *box : QApplication::topLevelWidgets())
        if (box->inherits("QColorMessageBox"))
            box->close();
}

void tst_MapDocks::initTestCase()
{
    QString failure;
    QVERIFY2(MapTest::setUpHub(m_container, &failure), qPrintable(failure));
    QVERIFY(MapTest::storeCameras(&m_p, &m_q, &m_r));
    m_recorder = MapTest::makeCamera(QStringLiteral("Recorder A"), false);
    m_recorder->SetDeviceType(PX_DEVICE_DOROZE_NVR);
    TySpDeviceInfo channel = MapTest::makeCamera(QStringLiteral("Camera 1"), false);
    channel->SetDeviceType(PX_DEVICE_DOROZE_NVR_CAM);
    channel->SetDeviceChannel(0);
    // The channel is appended before CreateDevice(), so the hub receives the recorder with its
    // child in a single call and can later find the channel by its own key.
    m_recorder->childDevices.append(channel);
    QVERIFY(QGlobalConfig::GetInstance()->CreateDevice(m_recorder, true, false));
    m_plant = MapTest::storeMap(QStringLiteral("Plant"), MapTest::twoHalves(1000, 500));
    QVERIFY(m_plant);
}

// Sends 501 events one second apart, numbered 0 to 500. With room for 500 rows and the newest on
// top, row 0 must be second 500 and row 499 second 1.
void tst_MapDocks::eventDockKeepsTheNewestFiveHundred()
{
    DockEventTableView table(nullptr, nullptr);
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    for (int i = 0; i < 501; ++i) {
        PXDEVICE_EVENT_INFO_T evt = event(m_p, XDI_EVENT_MOTION);
        // Distinct times serve as labels: they tell which event sits in a row, although device and
        // kind are the same throughout.
        evt.dtTime = start.addSecs(i);
        table.sltEventOccur(QString(), evt);
    }
    QStandardItemModel *model = table.GetModel();
    QCOMPARE(model->rowCount(), 500);
    QCOMPARE(model->index(0, 2).data(DockEventTableView::EventTimeRole).toDateTime(), start.addSecs(500));
    // The first event was the oldest and is the one gone.
    QCOMPARE(model->index(499, 2).data(DockEventTableView::EventTimeRole).toDateTime(), start.addSecs(1));
    // An event of a device the hub does not know makes no row.
    PXDEVICE_EVENT_INFO_T stray = event(m_p, XDI_EVENT_MOTION);
    stray.strUniqueKey = QStringLiteral("no such device");
    table.sltEventOccur(QString(), stray);
    // The row count can't show the stray event, because a full list stays at 500 either way. The
    // top row can: a new row would have taken its place.
    QCOMPARE(model->index(0, 2).data(DockEventTableView::EventTimeRole).toDateTime(), start.addSecs(500));
}

void tst_MapDocks::eventRowsNameKindAndRecorder_data()
{
    QTest::addColumn<int>("device"); // 0 camera P, 1 the recorder's channel
    QTest::addColumn<int>("type");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("deviceText");
    QTest::newRow("alarm 3") << 0 << int(XDI_EVENT_ALARM) << qint64(3) << "Alarm 3" << 39 << "P";
    // A kind without a name still gets a row, with "Unknown" as its text and icon 0, which the
    // test takes to mean no picture in the first cell.
    QTest::newRow("kind 8") << 0 << 8 << qint64(0) << "Unknown" << 0 << "P";
    QTest::newRow("tamper") << 0 << int(XDI_EVENT_TAMPERING) << qint64(0) << "Tamper" << 43 << "P";
    QTest::newRow("recorder channel") << 1 << int(XDI_EVENT_MOTION) << qint64(0) << "Motion" << 41
                                      << "Camera 1 (Recorder A)";
}

// Checks the naming function first and then the row made from the same values, so a failure tells
// whether the lookup or the table is at fault.
void tst_MapDocks::eventRowsNameKindAndRecorder()
{
    QFETCH(int, device);
    QFETCH(int, type);
    QFETCH(qint64, number);
    QFETCH(QString, name);
    QFETCH(int, icon);
    QFETCH(QString, deviceText);
    // Starts at -1, which no row expects, so the comparison fails if EventName() leaves the icon
    // unset.
    int iconId = -1;
    QCOMPARE(DockEventTableView::EventName(type, number, &iconId), name);
    QCOMPARE(iconId, icon);
    DockEventTableView table(nullptr, nullptr);
    const TySpDeviceInfo source = device == 0 ? m_p : m_recorder->childDevices.constFirst();
    table.sltEventOccur(QString(), event(source, type, number));
    const QModelIndex cell = table.GetModel()->index(0, 1);
    QCOMPARE(cell.data().toString(), deviceText);
    // The event carried only the unique key. Equal pointers therefore mean that the table looked
    // the device up in the hub and keeps the hub's own object in the cell.
    QCOMPARE(cell.data(Qt::UserRole + 1).value<TySpDeviceInfo>(), source);
    QCOMPARE(table.GetModel()->index(0, 0).data(Qt::DecorationRole).isNull(), icon == 0);
    QVERIFY(cell.data(Qt::ToolTipRole).toString().contains(QStringLiteral("Type : ") + name));
    QCOMPARE(table.GetModel()->index(0, 2).data(Qt::UserRole + 4).toInt(), 16);
}

void tst_MapDocks::eventTimeOutlivesAFormatChange()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    // The preferences belong to the hub that all tests share, so a copy is taken here and stored
    // back once the formats have been tried.
    const _PREFERENCE_DATA saved = hub->GetPreferenceData();
    _PREFERENCE_DATA preference = saved;
    preference.date_format = SYSTEM_DATE_FORMAT(2);
    preference.time_format = SYSTEM_TIME_FORMAT(0);
    hub->StorePreferenceData(preference);
    DockEventTableView table(nullptr, nullptr);
    QCOMPARE(table.dateTimeFormat(), QStringLiteral("MM/dd/yyyy AP hh:mm:ss"));
    PXDEVICE_EVENT_INFO_T evt = event(m_q, XDI_EVENT_MOTION);
    // Day 21 is chosen with care: it can't be a month, so a text written month first is unreadable
    // under a day-first format.
    evt.dtTime = QDateTime(QDate(2024, 3, 21), QTime(14, 5, 9));
    table.sltEventOccur(QString(), evt);
    // The AM/PM part depends on the locale, so the full text is compared with QLocale's own output
    // and just the date part is spelled out on the next line.
    QCOMPARE(table.GetModel()->index(0, 2).data().toString(), QLocale().toString(evt.dtTime, table.dateTimeFormat()));
    QVERIFY(table.GetModel()->index(0, 2).data().toString().startsWith(QStringLiteral("03/21/2024 ")));

    // A changed format leaves the row as it was; "Playback" starts at the event's own time, which
    // the new format could not have read back from the cell.
    preference.date_format = SYSTEM_DATE_FORMAT(1);
    preference.time_format = SYSTEM_TIME_FORMAT(1);
    hub->StorePreferenceData(preference);
    table.slotPreferenceChange();
    QCOMPARE(table.dateTimeFormat(), QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    QVERIFY(table.GetModel()->index(0, 2).data().toString().startsWith(QStringLiteral("03/21/2024 ")));
    // Read as dd/MM/yyyy, "03/21/2024" would be day 3 of month 21, which gives no valid date. The
    // time therefore has to come from the cell's EventTimeRole, checked next.
    QVERIFY(!QLocale().toDateTime(table.GetModel()->index(0, 2).data().toString(), table.dateTimeFormat()).isValid());
    QCOMPARE(table.GetModel()->index(0, 2).data(DockEventTableView::EventTimeRole).toDateTime(), evt.dtTime);
    // The same event sent again makes a second row on top, now in the new format; the older row
    // moves down with its old text.
    table.sltEventOccur(QString(), evt);
    QVERIFY(table.GetModel()->index(0, 2).data().toString().startsWith(QStringLiteral("21/03/2024 14:05:09")));
    hub->StorePreferenceData(saved);

    // Every login change empties the list.
    table.slotChangeLoginStatus(true);
    QCOMPARE(table.GetModel()->rowCount(), 0);
}

void tst_MapDocks::previewPointsTheCameraAtThePress_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<double>("direction");
    // Directions run counterclockwise from the right, while screen y grows downwards, so an offset
    // of 0, -30 is straight up and means 90 degrees, and 30, 30 means 315.
    QTest::newRow("above") << QPoint(0, -30) << 90.0;
    QTest::newRow("left") << QPoint(-30, 0) << 180.0;
    QTest::newRow("below") << QPoint(0, 30) << 270.0;
    QTest::newRow("right") << QPoint(30, 0) << 0.0;
    QTest::newRow("below right") << QPoint(30, 30) << 315.0;
}

// Presses at an offset from the centre of a 140 by 140 view, which is 70, 70, and expects the
// angle of that offset as the new direction.
void tst_MapDocks::previewPointsTheCameraAtThePress()
{
    QFETCH(QPoint, offset);
    QFETCH(double, direction);
    DevicePropertyView view;
    view.resize(140, 140);
    view.show();
    // Starting at 45, which no row expects, makes each press a real change. From 0 the "right" row
    // would signal nothing. The spy is created afterwards, so this first change isn't counted.
    view.setDirection(45);
    QSignalSpy turned(&view, &DevicePropertyView::sigDirectionChange);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(70, 70) + offset);
    QCOMPARE(turned.size(), 1);
    QCOMPARE(turned.at(0).at(0).toDouble(), direction);
    // QGraphicsItem rotates clockwise but the direction counts counterclockwise, hence the
    // subtraction: 90 becomes a rotation of 270, and 0 becomes 360.
    QCOMPARE(view.propertyScene()->imageItem()->rotation(), 360 - direction);
    // The same direction again signals nothing.
    view.setDirection(direction);
    QCOMPARE(turned.size(), 1);
}

void tst_MapDocks::previewHandlesSetTheOpening_data()
{
    // Offsets from the centre at (about) 30 and 190 degrees from the direction 0.
    QTest::addColumn<QPoint>("away");
    QTest::addColumn<double>("opening");
    // The opening is twice the handle's angular distance from the direction. The offset 52, -30
    // lies at about 30 degrees and gives 60.
    QTest::newRow("30 degrees") << QPoint(52, -30) << 60.0;
    // At about 190 degrees the shorter way round to the direction is 170, so the opening is 340
    // and not 380; it never needs more than a full circle.
    QTest::newRow("190 degrees") << QPoint(-57, 10) << 340.0;
}

// Plays a whole drag: press on a handle, one move to the target, release there. The press has to
// hit the handle, so its position is calculated from the radius and opening checked just before.
void tst_MapDocks::previewHandlesSetTheOpening()
{
    QFETCH(QPoint, away);
    QFETCH(double, opening);
    DevicePropertyView view;
    view.resize(140, 140);
    view.setEnableMouseHandle(true);
    view.show();
    view.grab(); // the first paint fixes the radius and the handles
    DeviceRangeItem *range = view.propertyScene()->rangeItem();
    QCOMPARE(range->getRadius(), 60.0);
    QCOMPARE(range->getPreAngle(), 45.0);
    // The first handle stands at direction + 22.5 degrees (direction 0) on the disc's edge.
    const auto onDisc = [](double degrees) {
        // Turns an angle into a pixel, with y subtracted because the screen's y axis points down.
        // For 22.5 degrees this is 70 + 55.4 and 70 - 23.0, so the press lands on 125, 47.
        return QPoint(qRound(70 + 60 * qCos(qDegreesToRadians(degrees))),
                      qRound(70 - 60 * qSin(qDegreesToRadians(degrees))));
    };
    QSignalSpy widened(&view, &DevicePropertyView::sigAngleChange);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, onDisc(22.5));
    // QTest's move only sets the cursor: the drag's move is sent as the window system would.
    const QPoint to = QPoint(70, 70) + away;
    // A move event reports no button as its cause but the left one as held down; the held button
    // is what marks it as part of a drag.
    QMouseEvent move(QEvent::MouseMove, to, view.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, to);
    QVERIFY(!widened.isEmpty());
    // Compared with the last signal, because a drag may report more than one opening on its way.
    QCOMPARE(widened.last().at(0).toDouble(), opening);
    QCOMPARE(view.getAngle(), opening);
    // Typing an angle moves the sector, not the handles.
    view.setAngle(90);
    QCOMPARE(range->getAngle(), 90.0);
    QCOMPARE(view.getAngle(), opening);
}

void tst_MapDocks::propertiesLoadKeepsUnlistedColours()
{
    const tySpMapItem item = MapTest::storeCameraItem(m_plant, QStringLiteral("load-p"), m_p, QPointF(40, 40));
    QVERIFY(item);
    MapCommander commander;
    commander.assigned({m_plant});
    PropertiesDockWidget dock(&commander, QStringLiteral("Properties"), nullptr, Qt::WindowFlags());
    commander.setAccessMode(MAP_ACCESS_EDIT);
    commander.setSelectMapItem(item);
    // The form works on its own copy of the item, so edits can be dropped on reset and reach the
    // shared record through Save alone.
    QVERIFY(dock.itemCopy());
    QVERIFY(dock.isEnabled());
    // The default document's colours are none of the nine: the lists stay on "Red", the copy keeps them.
    for (QOrviaCombobox *combo : {dock.textColorCombo(), dock.textAreaColorCombo(), dock.deviceColorCombo()})
        QCOMPARE(combo->currentData()->text, QStringLiteral("Red"));
    // The combo shows "Red" merely as a resting position. If the load wrote that back into the
    // copy, saving an untouched item would change its colours.
    QCOMPARE(MapTest::xpath(dock.itemCopy()->_ext_info, QStringLiteral("string(/cam/bg/rect/@rgba)")),
             MapTest::xpath(item->_ext_info, QStringLiteral("string(/cam/bg/rect/@rgba)")));
    QCOMPARE(dock.alertEdit()->text(), QStringLiteral("10"));
    // Without a group there is no group colour to choose.
    QCOMPARE(dock.groupCombo()->currentData()->text, QStringLiteral("None"));
    QVERIFY(!dock.groupColorCombo()->isEnabled());
    QCOMPARE(dock.modelLabel()->text(), QStringLiteral("Model : ") + m_p->GetModelName());
    QCOMPARE(dock.ipLabel()->text(), QStringLiteral("IP : 127.0.0.1"));
    QCOMPARE(dock.nameEdit()->text(), QStringLiteral("P"));
    // View mode shows only the five information labels.
    commander.setAccessMode(MAP_ACCESS_VIEW);
    // The dock was never shown, so isVisible() would be false for all its children. isVisibleTo()
    // tells whether a child would appear if the dock did.
    QVERIFY(!dock.nameEdit()->isVisibleTo(&dock));
    QVERIFY(!dock.saveButton()->isVisibleTo(&dock));
    QVERIFY(dock.groupLabel()->isVisibleTo(&dock));
    QCOMPARE(dock.groupLabel()->text(), QStringLiteral("Device Group : -"));
}

// Edits through three routes, a list, a typed field and a press in the preview, then saves and
// reads the document back with XPath.
void tst_MapDocks::propertiesSaveWritesTheDocument()
{
    const tySpMapItem item = MapTest::storeCameraItem(m_plant, QStringLiteral("save-q"), m_q, QPointF(80, 40));
    QVERIFY(item);
    MapCommander commander;
    commander.assigned({m_plant});
    commander.setAccessMode(MAP_ACCESS_EDIT);
    PropertiesDockWidget dock(&commander, QStringLiteral("Properties"), nullptr, Qt::WindowFlags());
    dock.resize(268, 800);
    // The preview needs its final geometry before the press below, so the dock is sized and shown
    // first.
    dock.show();
    commander.setSelectMapItem(item);
    QVERIFY(dock.preview()->isVisible());
    const QString storedBefore = item->_ext_info;

    dock.deviceColorCombo()->selectItem(2); // "Green"
    QCOMPARE(dock.deviceColorCombo()->currentData()->text, QStringLiteral("Green"));
    dock.alertEdit()->setText(QStringLiteral("3"));
    // A press 30 px above the preview's centre points the camera up.
    const QPoint centre = dock.preview()->viewport()->rect().center() + QPoint(1, 1);
    QTest::mousePress(dock.preview()->viewport(), Qt::LeftButton, {}, centre - QPoint(0, 30));
    QCOMPARE(dock.directionEdit()->text(), QStringLiteral("90"));
    QCOMPARE(item->_ext_info, storedBefore); // nothing reaches the hub before Save

    QTest::mouseClick(dock.saveButton(), Qt::LeftButton);
    const tySpMapItem stored = QGlobalConfig::GetInstance()->GetMapItem(item->_key);
    const QString row = MapTest::sql(QStringLiteral("SELECT _ext_info FROM tbl_map_item WHERE _key='save-q';"));
    // The hub's record and the table row go through the same checks, so a save that reached just
    // one of them fails.
    for (const QString &document : {stored->_ext_info, row}) {
        // One colour choice sets three values. Green is 8, 184, 0, and with alpha 255 this is
        // 0xFF08B800 or 4278761472. The range and the pie below have the same colour with alpha 51
        // and 102.
        QCOMPARE(MapTest::xpath(document, QStringLiteral("string(/cam/bg/rect/@rgba)")), QStringLiteral("4278761472"));
        QCOMPARE(MapTest::xpath(document, QStringLiteral("string(/cam/device/@range_rgba)")),
                 QStringLiteral("856209408"));
        QCOMPARE(MapTest::xpath(document, QStringLiteral("string(/cam/device/@pie_rgba)")),
                 QStringLiteral("1711847424"));
        QCOMPARE(MapTest::xpath(document, QStringLiteral("string(/cam/device/@direction)")), QStringLiteral("90"));
        QCOMPARE(MapTest::xpath(document, QStringLiteral("string(/cam/event/@alert_sec)")), QStringLiteral("3"));
    }

    // Reset after edits brings every control back to what is stored.
    dock.deviceColorCombo()->selectItem(1);
    dock.directionEdit()->setText(QStringLiteral("12"));
    dock.nameEdit()->setText(QStringLiteral("renamed"));
    QTest::mouseClick(dock.resetButton(), Qt::LeftButton);
    QCOMPARE(dock.deviceColorCombo()->currentData()->text, QStringLiteral("Green"));
    QCOMPARE(dock.directionEdit()->text(), QStringLiteral("90"));
    QCOMPARE(dock.alertEdit()->text(), QStringLiteral("3"));
    QCOMPARE(dock.nameEdit()->text(), QStringLiteral("Q"));
}

// Leaves one field empty and sets another to zero. Both count as missing and are named together in
// one warning, while the filled direction is not mentioned and the stored document stays as it
// was.
void tst_MapDocks::propertiesSaveRefusesEmptyFields()
{
    const tySpMapItem item = MapTest::storeCameraItem(m_plant, QStringLiteral("empty-r"), m_r, QPointF(120, 40));
    QVERIFY(item);
    MapCommander commander;
    commander.assigned({m_plant});
    commander.setAccessMode(MAP_ACCESS_EDIT);
    PropertiesDockWidget dock(&commander, QStringLiteral("Properties"), nullptr, Qt::WindowFlags());
    commander.setSelectMapItem(item);
    const QString before = item->_ext_info;
    QSignalSpy warned(&dock, &PropertiesDockWidget::sigOperatorWarned);
    dock.radiusEdit()->clear();
    dock.alertEdit()->setText(QStringLiteral("0"));
    QTest::mouseClick(dock.saveButton(), Qt::LeftButton);
    QCOMPARE(warned.size(), 1);
    const QString text = warned.at(0).at(0).toString();
    QVERIFY2(text.contains(QStringLiteral("Radius")) && text.contains(QStringLiteral("Event Time (s)")),
             qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Direction")));
    QCOMPARE(QGlobalConfig::GetInstance()->GetMapItem(item->_key)->_ext_info, before);
    closeMessageBoxes();
}

void tst_MapDocks::propertiesRefusedWriteKeepsTheStoredRecord()
{
    const tySpMapItem item = MapTest::storeCameraItem(m_plant, QStringLiteral("refused-p"), m_p, QPointF(160, 40));
    QVERIFY(item);
    MapCommander commander;
    commander.assigned({m_plant});
    commander.setAccessMode(MAP_ACCESS_EDIT);
    PropertiesDockWidget dock(&commander, QStringLiteral("Properties"), nullptr, Qt::WindowFlags());
    commander.setSelectMapItem(item);
    // Copies the record by value, because item may point to the very object a save would change;
    // comparing through the pointer would then compare the object with itself.
    const _st_map_item before = *item;
    dock.nameEdit()->setText(QStringLiteral("never stored"));
    dock.deviceColorCombo()->selectItem(3);
    QSignalSpy warned(&dock, &PropertiesDockWidget::sigOperatorWarned);
    // With its table renamed away the database must refuse the write. A statement that succeeds
    // without rows gives an empty string here.
    QCOMPARE(MapTest::sql(QStringLiteral("ALTER TABLE tbl_map_item RENAME TO tbl_map_item_away;")), QString());
    QTest::mouseClick(dock.saveButton(), Qt::LeftButton);
    // The table gets its name back before the outcome is checked: a failing comparison returns
    // from the test at once and would leave the later tests without the table.
    QCOMPARE(MapTest::sql(QStringLiteral("ALTER TABLE tbl_map_item_away RENAME TO tbl_map_item;")), QString());
    QCOMPARE(warned.size(), 1);
    const tySpMapItem cached = QGlobalConfig::GetInstance()->GetMapItem(item->_key);
    // The hub's cached record must not run ahead of the database: after a failed write it still
    // has the old name and document.
    QCOMPARE(cached->_name, before._name);
    QCOMPARE(cached->_ext_info, before._ext_info);
    // The edits stay in the form for another try.
    QCOMPARE(dock.nameEdit()->text(), QStringLiteral("never stored"));
    closeMessageBoxes();
}

void tst_MapDocks::sidePanelSwapsItsDocksWithTheMode()
{
    MapCommander commander;
    commander.assigned({m_plant});
    MapSidePanel panel(&commander, nullptr);
    panel.resize(400, 700);
    panel.show();
    // The resize asked for 400, so a width of at most 268 shows that the panel limits itself.
    QVERIFY(panel.width() <= 268);
    QVERIFY(panel.eventDock()->isVisible());
    commander.setAccessMode(MAP_ACCESS_EDIT);
    QVERIFY(!panel.eventDock()->isVisible());
    // With the event dock hidden, the properties take up the free height. Back in view mode the
    // policy returns to Minimum and leaves room for the event rows.
    QCOMPARE(panel.propertiesDock()->scrollArea()->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    commander.setAccessMode(MAP_ACCESS_VIEW);
    QVERIFY(panel.eventDock()->isVisible());
    QCOMPARE(panel.propertiesDock()->scrollArea()->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
}

void tst_MapDocks::windowBarsFollowTheLayout()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    tySpMap yard = MapTest::storeMap(QStringLiteral("Yard"), MapTest::twoHalves(600, 300));
    QVERIFY(yard);
    MapWidget window;
    window.resize(900, 600);
    window.show();
    MapCommander *commander = window.getCommander();
    // A new window: the title bar only.
    QVERIFY(window.title()->isVisible());
    QVERIFY(!window.bottom()->isVisible());
    QVERIFY(!window.sidePanel()->isVisible());
    // The edit switch does nothing without a map.
    QTest::mouseClick(window.title()->editSwitch(), Qt::LeftButton);
    QCOMPARE(commander->accessMode(), MAP_ACCESS_VIEW);

    window.sltMapViewModeChange(0, MAP_VIEW_SINGLE);
    QVERIFY(window.bottom()->isVisible());
    // Full mode hides the title and the bottom bar together, and leaving it must bring the bottom
    // bar back without another layout change.
    window.sltFullModeChange(true);
    QVERIFY(!window.bottom()->isVisible());
    QVERIFY(!window.title()->isVisible());
    window.sltFullModeChange(false);
    QVERIFY(window.bottom()->isVisible());

    commander->assigned({yard});
    QVERIFY(commander->createMapItemGroup(QStringLiteral("Lobby"), QColor(0, 184, 248)));
    // value(0) gives an empty string for an empty list, so a failed creation leads to a failed
    // check further down and not to an out-of-range access. This is also why lobby is tested for
    // null before use.
    const tySpMapItemGroup lobby = hub->GetMapItemGroup(yard->_item_group_keys.value(0));
    QCOMPARE(window.title()->titleText(), QStringLiteral("Yard"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Yard"));
    QOrviaCombobox *combo = window.bottom()->groupCombo();
    QCOMPARE(combo->currentData()->text, QStringLiteral("All"));
    // The pin shows the side panel.
    QTest::mouseClick(window.bottom()->sideToggle(), Qt::LeftButton);
    QVERIFY(window.sidePanel()->isVisible());
    QVERIFY(window.sidePanel()->width() <= 268);

    // A group picked in the combo filters; deleting it falls back to "All" (an empty filter).
    combo->selectIndex(1);
    QCOMPARE(commander->getShowItemGroupFilter(), QStringList {lobby ? lobby->_key : QString()});
    QVERIFY(lobby && hub->DeleteMapItemGroup(lobby, true));
    // The combo may be refilled after the delete call has returned, so the check polls. While the
    // list is being rebuilt there may be no current entry, hence the test for null.
    QTRY_COMPARE(combo->currentData() ? combo->currentData()->text : QString(), QStringLiteral("All"));
    QCOMPARE(commander->getShowItemGroupFilter(), QStringList());

    // Clearing the map unticks both boxes and turns both display switches off.
    window.bottom()->groupColorBox()->SetSelect(true);
    window.bottom()->deviceNameBox()->SetSelect(true);
    QVERIFY(commander->getShowGroupColor() && commander->getShowName());
    // This button takes the map out of the window; the window itself stays and its controls can
    // still be examined.
    QTest::mouseClick(window.title()->closeButton(), Qt::LeftButton);
    QVERIFY(!commander->getCurrentMap());
    // The empty title is a single space and not an empty string.
    QCOMPARE(window.title()->titleText(), QStringLiteral(" "));
    QVERIFY(!window.bottom()->groupColorBox()->IsSelected());
    QVERIFY(!commander->getShowGroupColor() && !commander->getShowName());
}

// Supplies main() with an application object, which must exist before the tests create their
// widgets.
QTEST_MAIN(tst_MapDocks)
#include "tst_mapdocks.moc"
