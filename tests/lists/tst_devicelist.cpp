// The device status list offscreen: its model and filter, its cells and status images, its header
// and the tree view's widths, grid, models by name and CSV lines, over devices of the hub and
// status records of the event manager.
#include "DeviceListSupport.h"
#include "EventListSupport.h"
#include "SkinLoader.h"
#include "TestContainer.h"

#include "Lists/CommonTreeHeaderView.h"
#include "Lists/DeviceTreeItemDelegate.h"
#include "Lists/DeviceTreeListModel.h"
#include "Lists/DeviceTreeView.h"
#include "skin/SkinEntry.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

namespace {

// Null if the hub refuses the device; the channel is then left unset, and the caller has to check.
// The channel counts from 0, so 4 is shown as "CH #5". Tests take their indexes from m_nextIndex
// so that two devices never share one.
TySpDeviceInfo Device(PX_DEVICE_TYPE type, const QString &name, qint64 index, qint64 parent = 0, int channel = 0)
{
    TySpDeviceInfo device = AddHubDevice(type, name, index, parent);
    if (device)
        device->SetDeviceChannel(channel);
    return device;
}

// As a window system delivers it: press, release, double click, release.
void DoubleClick(QWidget *widget, const QPoint &at)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
    // The double-click event takes the place of the second press, so the widget sees one press and
    // one double click, not two presses. sendEvent delivers it before returning, which keeps the
    // order of the four events.
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &twice);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// A missing cell gives an invalid QVariant, which reads as false or 0, so comparing it fails
// normally instead of crashing the test.
QVariant Role(QStandardItem *item, int role)
{
    return item ? item->data(role) : QVariant();
}

// The record cell a walk from the top meets first: top-level rows in order, each before the rows
// under its first cell; the rows under a row without a record are not looked at.
QStandardItem *WalkedCell(QStandardItemModel &model, const TySpDeviceInfo &device)
{
    // Devices are compared by GUID, not by name or pointer, because the look-up test uses two
    // cameras with the same name. A cell without a record matches nothing.
    const auto holds = [&device](QStandardItem *cell) {
        const TySpDeviceInfo record = QDeviceTreeListModel::RecordOf(cell);
        return record && record->GetGuid() == device->GetGuid();
    };
    for (int row = 0; row < model.rowCount(); ++row) {
        // Column 3 holds the record. A top-level row without one is passed over together with its
        // channels, and this is what the model's own look-ups are measured against.
        if (!QDeviceTreeListModel::RecordOf(model.item(row, 3)))
            continue;
        if (holds(model.item(row, 3)))
            return model.item(row, 3);
        // Channels are children of the row's first cell, while their records lie in column 3 of
        // the child rows.
        QStandardItem *first = model.item(row, 0);
        for (int child = 0; first && child < first->rowCount(); ++child) {
            if (holds(first->child(child, 3)))
                return first->child(child, 3);
        }
    }
    return nullptr;
}

// The names of the top-level rows, each followed by its channels' names in brackets.
QString Layout(QStandardItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        // The names come from column 1, so a changed record alone does not alter this text. A
        // recorder A with two channels, followed by a camera, gives "A[a1 a2] twin"; a row without
        // channels gets no brackets.
        QString text = model.item(row, 1)->text();
        QStandardItem *first = model.item(row, 0);
        QStringList children;
        for (int child = 0; child < first->rowCount(); ++child)
            children << first->child(child, 1)->text();
        if (!children.isEmpty())
            text += QLatin1Char('[') + children.join(QLatin1Char(' ')) + QLatin1Char(']');
        rows << text;
    }
    return rows.join(QLatin1Char(' '));
}

} // namespace

// Fills device models and tree views with devices of the process-wide hub and checks rows, images,
// sizes, mouse handling, CSV lines and look-ups. initTestCase loads the skin into the shared
// container and then creates one recorder with two channels, which many tests insert again into a
// model or view of their own. Live figures do not pass through the model's insertion:
// SetLiveStatus puts them into the event manager, and the model reads them when a row is inserted
// or refreshed. As hub and event manager outlive each test, init() empties the status records, and
// tests take new devices from a rising index.
class tst_DeviceList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void channelWithoutItsRecorderIsATopLevelRowUnmarked();
    void imageStatesFollowTheTreeStatusAndTheLiveRecord_data();
    void imageStatesFollowTheTreeStatusAndTheLiveRecord();
    void placeholdersStayInTheCellsAndFiguresTestTheirOwnValue();
    void resolutionNames_data();
    void resolutionNames();
    void aFilterKeepsOrHidesARecorderWithItsChannels();
    void statusImagesTakeTheSkinsIconsOfTheirRowAndState();
    void columnsRowsAndHeaderHaveTheirSizes();
    void theArrowAreaConsumesAReleaseAndADoubleClickTogglesTheRow();
    void theSortArrowBelongsToTheLastSortedMiddleSection();
    void csvLinesQuoteAndDefuseCellsChannelsAfterTheirRecorder();
    void removingTheCurrentModelMovesTheViewOnFirst();
    void aLogoutEmptiesEveryModel();
    void lookUpsAndRefreshesFollowEveryChangeOfTheRows_data();
    void lookUpsAndRefreshesFollowEveryChangeOfTheRows();

private:
    // Models, views and status images get its address, so it has to outlive them; as a member it
    // does.
    TestContainer m_container;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    // This recorder and its channels are shared by the tests, so a test that changes their status
    // must put it back.
    TySpDeviceInfo m_recorder;
    QList<TySpDeviceInfo> m_channels;
    // Starts well above the indexes 1 to 3 of the shared recorder and its channels, so new devices
    // do not collide with them.
    qint64 m_nextIndex = 100;
};

void tst_DeviceList::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    // The container must have its skin before the first model or view is built on it, since that
    // is where their icons and colours come from.
    m_container.m_pSkinEntry = m_skin;
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
    m_recorder = Device(PX_DEVICE_NVR, QStringLiteral("R"), 1);
    QVERIFY(m_recorder);
    for (int channel = 0; channel < 2; ++channel) {
        // Channel 0 becomes "R ch1" with index 2 and channel 1 "R ch2" with index 3; both name the
        // recorder's index 1 as their parent.
        m_channels << Device(PX_DEVICE_CHILD_CAMERA, QStringLiteral("R ch%1").arg(channel + 1), 2 + channel, 1,
                             channel);
        QVERIFY(m_channels.last());
        // The hub device knows its parent just by index; the recorder's own list of channels has
        // to be filled by hand.
        m_recorder->childDevices << m_channels.last();
    }
}

// Runs before each test and before each of its data rows. Without it, a live record set for the
// shared recorder in one row would decide the image state expected in the next.
void tst_DeviceList::init()
{
    QDeviceEventManager::GetInstance()->RemoveDeviceStatusAll();
}

void tst_DeviceList::channelWithoutItsRecorderIsATopLevelRowUnmarked()
{
    QDeviceTreeListModel model(nullptr, 10, 0, QStringLiteral("m"), &m_container);
    // No device has index 999, so this channel's recorder cannot be found. Channel 4 gives the
    // label " - CH #5" checked below.
    TySpDeviceInfo orphan = Device(PX_DEVICE_CHILD_CAMERA, QStringLiteral("lost"), m_nextIndex++, 999, 4);
    // The null recorder makes the channel a top-level row of its own.
    model.insertItem(TySpDeviceInfo(), orphan);
    model.insertItem(m_recorder, 0);
    model.insertItem(m_recorder, m_channels.at(0));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.item(0, 0)->text(), QStringLiteral("lost"));
    QCOMPARE(model.item(0, 0)->rowCount(), 0);
    QStandardItem *first = model.item(1, 0);
    QCOMPARE(first->rowCount(), 1);
    for (int column = 0; column < 10; ++column) {
        // Columns 4 to 8 are the live figures: bit rate, frame rate, resolution, codec and
        // recording. They are marked in the lost channel's row, while a channel under its recorder
        // is marked in all ten columns and the recorder in none.
        const bool figure = column >= 4 && column <= 8;
        QCOMPARE(Role(model.item(0, column), DeviceTreeRole::Marked).toBool(), figure);
        QCOMPARE(Role(first->child(0, column), DeviceTreeRole::Marked).toBool(), true);
        QCOMPARE(Role(model.item(1, column), DeviceTreeRole::Marked).toBool(), false);
        // 0x25 is 1 + 4 + 32: selectable, can be dragged, enabled. The editable flag is missing,
        // so the cells cannot be changed by typing.
        QCOMPARE(model.item(1, column)->flags(), Qt::ItemFlags(0x25));
    }
    QCOMPARE(model.item(0, 0)->data(DeviceTreeRole::StatusImage).value<QTreeStatusImageItem>().label(),
             QStringLiteral(" - CH #5"));
    // A second insertion adds nothing; a known channel is refreshed instead.
    model.insertItem(m_recorder, 0);
    model.insertItem(m_recorder, m_channels.at(0));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(first->rowCount(), 1);
    // "No" in the recording column comes from the refresh that the second insertion made, as there
    // is no live record for this channel.
    QCOMPARE(first->child(0, 8)->text(), QStringLiteral("No"));
    // Counts top-level rows alone, so a channel that does exist still gives 0 in the next line.
    QCOMPARE(model.getExistItemCount(m_recorder), 1);
    QCOMPARE(model.getExistItemCount(m_channels.at(0)), 0);
    // The cell returned depends on the kind of row: for a channel it is the record cell in column
    // 3, for a top-level row the first cell. findItemEx, two lines below, gives the record cell.
    QCOMPARE(model.findItem(m_channels.at(0)), first->child(0, 3));
    QCOMPARE(model.findItem(m_recorder), model.item(1, 0));
    QCOMPARE(model.findItemEx(m_recorder), model.item(1, 3));
}

void tst_DeviceList::imageStatesFollowTheTreeStatusAndTheLiveRecord_data()
{
    QTest::addColumn<bool>("channel"); // inserted as a channel under its recorder, else top level
    QTest::addColumn<int>("treeStatus");
    QTest::addColumn<int>("live"); // 0 no record, 1 logged in, 2 logged in and recording, 3 refused and recording
    QTest::addColumn<bool>("refresh"); // the state after a refresh, else after the insertion
    QTest::addColumn<int>("state");

    // A channel shows tree status 2 or 3 as that very state, whereas a top-level row shows 0 for
    // both.
    QTest::newRow("channel, tree status 2") << true << 2 << 0 << false << 2;
    QTest::newRow("channel, tree status 3") << true << 3 << 0 << false << 3;
    QTest::newRow("top level, tree status 2") << false << 2 << 0 << false << 0;
    QTest::newRow("top level, tree status 3") << false << 3 << 0 << false << 0;
    QTest::newRow("top level, tree status 8") << false << 8 << 0 << false << 0;
    QTest::newRow("top level, tree status 6") << false << 6 << 0 << false << 1;
    QTest::newRow("top level, tree status 5") << false << 5 << 0 << false << 4;
    QTest::newRow("top level, tree status 11") << false << 11 << 0 << false << 0;
    QTest::newRow("connected and recording") << false << 1 << 2 << true << 4;
    QTest::newRow("connected, not recording") << false << 1 << 1 << true << 1;
    // At top level a refused login outranks recording: the state is 2, not 4. The next row shows
    // that this already holds at the insertion, without a refresh.
    QTest::newRow("refused login while recording") << false << 1 << 3 << true << 2;
    QTest::newRow("refused login at insertion") << false << 1 << 3 << false << 2;
    QTest::newRow("channel refresh: connected and recording") << true << 1 << 2 << true << 4;
    // A channel's refresh does not ask the login flag.
    QTest::newRow("channel refresh: refused, recording") << true << 1 << 3 << true << 4;
}

void tst_DeviceList::imageStatesFollowTheTreeStatusAndTheLiveRecord()
{
    QFETCH(bool, channel);
    QFETCH(int, treeStatus);
    QFETCH(int, live);
    QFETCH(bool, refresh);
    QFETCH(int, state);

    QDeviceTreeListModel model(nullptr, 10, 0, QStringLiteral("m"), &m_container);
    TySpDeviceInfo device = channel ? m_channels.at(1) : m_recorder;
    device->SetDeviceStatus(TREE_CAMERA_STATUS(treeStatus));
    // For live = 1 this gives connected and logged in; 2 adds recording; 3 stays connected and
    // recording but with the login refused. It has to come before the insertion, because the rows
    // without a refresh check what the insertion itself reads.
    if (live)
        SetLiveStatus(device, {true, live != 3, live >= 2, 0, 0, QString(), QString()});
    // The recorder goes in first in both cases, as a channel needs its row to stand under.
    model.insertItem(m_recorder, 0);
    if (channel)
        model.insertItem(m_recorder, device);
    if (refresh) {
        if (channel)
            QVERIFY(model.UpdateItem(m_recorder, device));
        else
            QVERIFY(model.UpdateItem(device));
    }
    QStandardItem *first = channel ? model.item(0, 0)->child(0, 0) : model.item(0, 0);
    QCOMPARE(first->data(DeviceTreeRole::ImageState).toInt(), state);
    // The device is shared with the other data rows and tests, so its tree status goes back to
    // disconnected.
    device->SetDeviceStatus(TREE_CAMERA_DISCONNECTED);
}

void tst_DeviceList::placeholdersStayInTheCellsAndFiguresTestTheirOwnValue()
{
    // An empty model, MAC and firmware show placeholders; the shared record keeps its empty texts,
    // which the database and the MAC look-ups read.
    TySpDeviceInfo camera = Device(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("bare"), m_nextIndex++);
    QDeviceTreeListModel model(nullptr, 10, 0, QStringLiteral("m"), &m_container);
    model.insertItem(camera, 0);
    // The model placeholder has three leading blanks, unlike the single dash in the other columns.
    QCOMPARE(model.item(0, 0)->text(), QStringLiteral("   -"));
    QCOMPARE(model.item(0, 3)->text(), QStringLiteral("-"));
    QCOMPARE(model.item(0, 9)->text(), QStringLiteral("-"));
    QVERIFY(camera->GetModelName().isEmpty());
    QVERIFY(camera->GetMACAddress().isEmpty());
    QVERIFY(camera->GetFirmwareVersion().isEmpty());

    // A bit rate without a frame rate shows the bit rate (the refresh tests each figure itself).
    SetLiveStatus(camera, {true, true, false, 2048, 0, QStringLiteral("1080P"), QStringLiteral("H.264")});
    // Bit rate 2048 and frame rate 0 were set: column 4 shows the number and column 5 a dash, so
    // one missing figure does not hide the other. The resolution name "1080P" is turned into its
    // size on the way.
    QVERIFY(model.UpdateItem(camera));
    QCOMPARE(model.item(0, 4)->text(), QStringLiteral("2048"));
    QCOMPARE(model.item(0, 5)->text(), QStringLiteral("-"));
    QCOMPARE(model.item(0, 6)->text(), QStringLiteral("1920X1080"));
    QCOMPARE(model.item(0, 7)->text(), QStringLiteral("H.264"));
    QCOMPARE(model.item(0, 8)->text(), QStringLiteral("No"));

    // Without a record: dashes and "No", and the tree status's state without a login override.
    QDeviceEventManager::GetInstance()->RemoveDeviceStatus(camera->GetGuid());
    camera->SetDeviceStatus(TREE_CAMERA_CONNECTED);
    QVERIFY(model.UpdateItem(camera));
    QCOMPARE(model.item(0, 4)->text(), QStringLiteral("-"));
    QCOMPARE(model.item(0, 8)->text(), QStringLiteral("No"));
    // Without a live record there is no login flag to consult, so connected gives 1.
    QCOMPARE(model.item(0, 0)->data(DeviceTreeRole::ImageState).toInt(), 1);
    QVERIFY(!model.UpdateItem(TySpDeviceInfo()));
}

// A known name is turned into its size; other text comes back unchanged. The comparison minds the
// case: "1080P" becomes "1920X1080", but "1080p" stays as it is.
void tst_DeviceList::resolutionNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("name") << "1080P"
                          << "1920X1080";
    QTest::newRow("size") << "1920X1080"
                          << "1920X1080";
    QTest::newRow("lower-case name") << "1080p"
                                     << "1080p";
    QTest::newRow("status record's form") << "640x480"
                                          << "640x480";
    QTest::newRow("last line") << "QVGA"
                               << "320X240";
}

void tst_DeviceList::resolutionNames()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(QDeviceTreeListModel::GetResolution(text), shown);
}

void tst_DeviceList::aFilterKeepsOrHidesARecorderWithItsChannels()
{
    QDeviceTreeView view(nullptr, 0, &m_container);
    TySpDeviceInfo camera = Device(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("porch"), m_nextIndex++);
    view.insertItem(camera, 0);
    view.insertItem(m_recorder, 0);
    for (const TySpDeviceInfo &channel : m_channels)
        view.insertItem(m_recorder, channel);
    // This is the filtered model, so its row counts are what a user sees, not what was inserted.
    QAbstractItemModel *shown = view.model();
    // The slot is called by name. View and test live in one thread, so the call runs at once and
    // the count can be read in the next line.
    QMetaObject::invokeMethod(&view, "slotKeyboardSearch", Q_ARG(QString, QStringLiteral("R ch2")));
    QCOMPARE(shown->rowCount(), 0); // only a channel matches: it goes with its recorder
    // The text is a regular expression and ignores case: "^r$" matches "R" and nothing else. Both
    // channels stay visible although their own names do not match.
    QMetaObject::invokeMethod(&view, "slotKeyboardSearch", Q_ARG(QString, QStringLiteral("^r$")));
    QCOMPARE(shown->rowCount(), 1);
    QCOMPARE(shown->rowCount(shown->index(0, 0)), 2);
    // An empty search shows everything again: the camera and the recorder, whose channels count
    // beneath it and not as top-level rows.
    QMetaObject::invokeMethod(&view, "slotKeyboardSearch", Q_ARG(QString, QString()));
    QCOMPARE(shown->rowCount(), 2);
}

void tst_DeviceList::statusImagesTakeTheSkinsIconsOfTheirRowAndState()
{
    // Each entry holds the row kind, the image state and the skin icon expected for them. States
    // 0, 1 and 3 share the kind's ordinary icon, while 2 and 4 have their own: for kind 0 these
    // are 6, 14 and 49.
    const struct
    {
        unsigned char kind;
        int state;
        unsigned short icon;
    } cases[] = {{0, 0, 6},  {0, 1, 6},  {0, 2, 14}, {0, 3, 6},  {0, 4, 49},
                 {1, 0, 25}, {1, 1, 25}, {1, 2, 33}, {1, 3, 25}, {1, 4, 48}};
    for (const auto &c : cases) {
        const QTreeStatusImageItem item(&m_container, QStringLiteral("x"), c.kind);
        // Compares the icon with the very one the skin gives out for that number.
        QCOMPARE(item.iconOf(c.state), m_skin->get_icon_image(c.icon)->icon);
    }
    QTreeStatusImageItem item(&m_container, QStringLiteral("x"), 0);
    QIcon icon;
    // One null among the ten icons makes the call fail as a whole. The nine given before it are
    // not taken over, so the skin's icon is still there in the next check.
    QVERIFY(!item.LoadImageEx(&icon, &icon, &icon, &icon, &icon, &icon, &icon, &icon, &icon, nullptr));
    QCOMPARE(item.iconOf(1), m_skin->get_icon_image(6)->icon);
    // Without a container: no icons, and painting draws the label only.
    QTreeStatusImageItem bare(nullptr, QStringLiteral("label"), 1);
    QVERIFY(!bare.iconOf(4));
    QImage canvas(200, 33, QImage::Format_ARGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.setPen(Qt::white);
    QStyleOptionViewItem option;
    option.rect = canvas.rect();
    bare.paintState(&painter, option, 0, 0, 4, Qt::AlignLeft | Qt::AlignVCenter, QApplication::font());
    // Painting has to end before the canvas is read.
    painter.end();
    // A corner pixel that is still black shows that no background was filled in; the loop below
    // then looks for the label's white pixels in the first 60 columns.
    QCOMPARE(canvas.pixelColor(1, 1), QColor(Qt::black));
    bool drawn = false;
    for (int x = 0; x < 60 && !drawn; ++x)
        for (int y = 0; y < 33 && !drawn; ++y)
            drawn = canvas.pixelColor(x, y) != QColor(Qt::black);
    QVERIFY(drawn);
}

void tst_DeviceList::columnsRowsAndHeaderHaveTheirSizes()
{
    QDeviceTreeView view(nullptr, 0, &m_container);
    // 1210 is the sum of the ten widths listed below, so the columns fit exactly without
    // stretching or scrolling.
    view.resize(1210, 400);
    view.insertItem(m_recorder, 0);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A visible scroll bar would take its width from the viewport, and the columns would come out
    // narrower than expected.
    QVERIFY(!view.verticalScrollBar()->isVisible());
    view.columnWidthResize();
    const QList<int> widths {240, 200, 130, 150, 80, 50, 100, 90, 90, 80};
    for (int column = 0; column < 9; ++column)
        QCOMPARE(view.columnWidth(column), widths.at(column));
    QVERIFY(view.columnWidth(9) >= 80); // the stretched last section takes the rest
    QCOMPARE(view.visualRect(view.model()->index(0, 0)).height(), 33);
    QCOMPARE(view.header()->height(), 44);
    QCOMPARE(view.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Model"));
    QCOMPARE(view.model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Ver"));

    // An empty list paints the background with the row grid only.
    view.removeAllItem();
    // Rows are 33 px high, so the grid lines of the first two lie at y = 32 and y = 65, even
    // though the list has no rows now.
    const QImage shot = view.viewport()->grab().toImage();
    const QColor background = *m_skin->get_define_color(10);
    const QColor line = *m_skin->get_define_color(9);
    QCOMPARE(shot.pixelColor(100, 10), background);
    QCOMPARE(shot.pixelColor(100, 32), line);
    QCOMPARE(shot.pixelColor(100, 65), line);
}

void tst_DeviceList::theArrowAreaConsumesAReleaseAndADoubleClickTogglesTheRow()
{
    QDeviceTreeView view(nullptr, 0, &m_container);
    view.resize(1210, 400);
    view.insertItem(m_recorder, 0);
    for (const TySpDeviceInfo &channel : m_channels)
        view.insertItem(m_recorder, channel);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QDeviceTreeItemDelegate *painter = view.cellPainter();
    const QModelIndex first = view.model()->index(0, 0);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    // The arrow area is worked out from this rectangle, so it must be the first cell's real place
    // in the view.
    option.rect = view.visualRect(first);
    const QRect hot = painter->hotSpot(option);
    QVERIFY(hot.isValid());

    QMouseEvent releaseIn(QEvent::MouseButtonRelease, hot.center(), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // The event goes straight to editorEvent because its result is what counts: true means the
    // release was used up, false leaves it to the view.
    QVERIFY(painter->editorEvent(&releaseIn, view.model(), option, first));
    // 60 px right of the arrow area, at the same height, so nothing but the horizontal position
    // decides.
    const QPoint outside(hot.right() + 60, hot.center().y());
    QMouseEvent releaseOut(QEvent::MouseButtonRelease, outside, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QVERIFY(!painter->editorEvent(&releaseOut, view.model(), option, first));

    // A press in the arrow area toggles and is still the view's.
    QVERIFY(!view.isExpanded(first));
    QMouseEvent press(QEvent::MouseButtonPress, hot.center(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The result is false although the row is expanded by this call: the view still gets the press
    // for its own handling.
    QVERIFY(!painter->editorEvent(&press, view.model(), option, first));
    QVERIFY(view.isExpanded(first));
    // A double click on the recorder's name toggles; one on the arrow area leaves it to the press.
    const QModelIndex name = view.model()->index(0, 1);
    // The row was expanded by the press above, so this double click closes it and the next one
    // opens it again.
    DoubleClick(view.viewport(), view.visualRect(name).center());
    QVERIFY(!view.isExpanded(first));
    QTest::qWait(QApplication::doubleClickInterval() + 50); // two double clicks, not a triple click
    DoubleClick(view.viewport(), view.visualRect(name).center());
    QVERIFY(view.isExpanded(first));
    QMouseEvent doubleInArrow(QEvent::MouseButtonDblClick, hot.center(), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
    QVERIFY(!painter->editorEvent(&doubleInArrow, view.model(), option, first));
    // Still expanded: had the double click toggled as well, it would have undone what the press
    // before it did.
    QVERIFY(view.isExpanded(first));

    // There are ten columns, so 12 is out of range; the answer falls back to type 0.
    QCOMPARE(painter->getColumeToType(12), static_cast<unsigned char>(0));
    QCOMPARE(painter->sizeHint(option, first).height(), 33);
}

void tst_DeviceList::theSortArrowBelongsToTheLastSortedMiddleSection()
{
    QDeviceTreeView view(nullptr, 0, &m_container);
    view.resize(1210, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCommonTreeHeaderView *header = view.treeHeader();
    // The first and the last section take no sort order, which leaves sortSection() at -1 here and
    // for section 9.
    header->setSortIndicator(0, Qt::AscendingOrder);
    QCOMPARE(header->sortSection(), -1);
    header->setSortIndicator(9, Qt::AscendingOrder);
    QCOMPARE(header->sortSection(), -1);
    header->setSortIndicator(3, Qt::DescendingOrder);
    QCOMPARE(header->sortSection(), 3);
    QCOMPARE(header->sortOrderOf(3), 1);
    // The newly sorted section replaces the earlier one; just one arrow is kept at a time.
    header->setSortIndicator(4, Qt::AscendingOrder);
    QCOMPARE(header->sortSection(), 4);
    // The arrow stands 9 px after the centred title.
    const int titleWidth = header->fontMetrics().horizontalAdvance(QStringLiteral("Bps"));
    // For a section of 80 px and a title of 24 px, 28 px are free on the left, so the arrow starts
    // at 28 + 24 + 9 = 61 px from the section's left edge.
    const int free = (header->sectionSize(4) - titleWidth) / 2;
    QCOMPARE(header->sortArrowRect(4).left(), header->sectionViewportPosition(4) + free + titleWidth + 9);
    // The list is not re-sorted by it, and a context menu reaches neither header nor list.
    QCOMPARE(view.model()->rowCount(), 0);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10));
    QApplication::sendEvent(header->viewport(), &menu);
    // An accepted context menu event stops here; Qt would pass an ignored one on to the parent
    // widgets, and so to the list.
    QVERIFY(menu.isAccepted());
}

void tst_DeviceList::csvLinesQuoteAndDefuseCellsChannelsAfterTheirRecorder()
{
    QDeviceTreeView view(nullptr, 0, &m_container);
    // Even an empty list gives the title line. Each line ends in a comma and a line break, so the
    // last column is followed by a comma as well.
    QCOMPARE(view.itemStringList(),
             QStringList {QStringLiteral("Model,Name,Address,Mac,Bps,Fps,Resolution,Codec,Record,Ver,\n")});
    // A spreadsheet would take a text starting with "=" for a formula, so it gets a leading
    // apostrophe, and so does the firmware version "-5". The comma in the model name calls for
    // quotes instead.
    TySpDeviceInfo formula = Device(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("=1+1"), m_nextIndex++);
    formula->SetModelName(QStringLiteral("cam, outdoor"));
    formula->SetMACAddress(QStringLiteral("00:11:22:33:44:55"));
    formula->SetFirmwareVersion(QStringLiteral("-5"));
    view.insertItem(m_recorder, 0);
    for (const TySpDeviceInfo &channel : m_channels)
        view.insertItem(m_recorder, channel);
    view.insertItem(formula, 0);
    const QStringList lines = view.itemStringList();
    // The title line, the recorder, its two channels and the camera.
    QCOMPARE(lines.size(), 5);
    // A dash that stands alone as a placeholder gets no apostrophe, unlike "-5" in the last line.
    QCOMPARE(lines.at(1), QStringLiteral("   -,R,%1,-,-,-,-,-,-,-,\n").arg(m_recorder->GetAddress()));
    // A channel's first column holds its name, so the name appears twice.
    QCOMPARE(lines.at(2), QStringLiteral("R ch1,R ch1,%1,-,-,-,-,-,-,-,\n").arg(m_channels.at(0)->GetAddress()));
    QVERIFY(lines.at(3).startsWith(QStringLiteral("R ch2,")));
    QCOMPARE(lines.at(4),
             QStringLiteral("\"cam, outdoor\",'=1+1,%1,00:11:22:33:44:55,-,-,-,-,-,'-5,\n").arg(formula->GetAddress()));
}

void tst_DeviceList::removingTheCurrentModelMovesTheViewOnFirst()
{
    QDeviceTreeView view(nullptr, 0, &m_container);
    QCOMPARE(view.SelectModelKey(), QStringLiteral("dummy_model"));
    // A name that exists is refused, and the model under it stays as it is.
    QVERIFY(!view.AddModel(QStringLiteral("dummy_model"), false));
    // The second argument makes the new model the current one, so changing to "b" right after is
    // no change and returns false.
    QVERIFY(view.AddModel(QStringLiteral("b"), true));
    QVERIFY(!view.ChangeModel(QStringLiteral("b")));
    // Goes into "b" alone: after the change to "dummy_model" the row count is 0, yet the look-ups
    // across all models still find the recorder.
    view.insertItem(m_recorder, 0);
    QCOMPARE(view.getRowCount(), 1);
    QVERIFY(view.ChangeModel(QStringLiteral("dummy_model")));
    QCOMPARE(view.getRowCount(), 0);
    QVERIFY(view.isExistItemFromGroups(m_recorder));
    QCOMPARE(view.getExistItemCountFromGroups(m_recorder), 1);

    // The last model goes: the view, the filter and the header move to the one before it.
    QVERIFY(view.ChangeModel(QStringLiteral("b")));
    QVERIFY(view.RemoveModel(QStringLiteral("b")));
    QCOMPARE(view.SelectModelKey(), QStringLiteral("dummy_model"));
    // The filter must let go of the removed model as well; otherwise the view would go on showing,
    // or reaching into, the old one.
    QCOMPARE(view.filterModel()->sourceModel(), view.GetSelectModel());
    QList<TySpDeviceInfo> all;
    // The recorder went away with "b", and the remaining model is empty, so there is nothing to
    // list.
    QVERIFY(!view.DeviceAllModelList(all));
    // The only model goes: a fresh "dummy_model" takes its place.
    QDeviceTreeListModel *old = view.GetSelectModel();
    QVERIFY(view.RemoveModel(QStringLiteral("dummy_model")));
    QVERIFY(view.GetSelectModel() && view.GetSelectModel() != old);
    QCOMPARE(view.SelectModelKey(), QStringLiteral("dummy_model"));
    view.insertItem(m_recorder, 0);
    // The row shows up in the filtered model, which proves that view, filter and new model are
    // connected again. The title below shows that the header was set up for it too.
    QCOMPARE(view.model()->rowCount(), 1);
    QCOMPARE(view.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QVERIFY(!view.RemoveModel(QStringLiteral("none")));
}

void tst_DeviceList::aLogoutEmptiesEveryModel()
{
    QDeviceTreeView view(nullptr, 0, &m_container);
    view.insertItem(m_recorder, 0);
    QVERIFY(view.AddModel(QStringLiteral("b"), false));
    view.insertItem(m_recorder, 0);
    // The signal is emitted by hand, without a real login. A login must leave the rows alone; the
    // logout that follows empties the models.
    emit QGlobalConfig::GetInstance()->ChangeLogginStatus(true);
    QCOMPARE(view.GetModel(QStringLiteral("dummy_model"))->rowCount(), 1);
    emit QGlobalConfig::GetInstance()->ChangeLogginStatus(false);
    QCOMPARE(view.GetModel(QStringLiteral("dummy_model"))->rowCount(), 0);
    QCOMPARE(view.GetModel(QStringLiteral("b"))->rowCount(), 0);
}

// Each value picks one branch of the switch in the look-up test, which changes a filled model in
// that way before all look-ups are checked again.
enum class RowChange {
    None,
    RecorderRemovedAndAddedAgain,
    ChannelMovedToAnotherRecorder,
    ChannelRowTakenAndPutUnderAnother, // through the base model's own operations
    ClearedAndRefilled,
    ResetAndRefilled, // the base model's clear(): a reset
    RowsSorted,
    OneOfTwoNamesakesRemoved,
    RecordOfARowReplaced,
    RecordCellReplaced, // the old cell is deleted
    RecordColumnRemoved,
};
// QFETCH and addColumn carry the value in a QVariant, which needs this declaration. It has to
// stand outside any namespace and after the enum.
Q_DECLARE_METATYPE(RowChange)

void tst_DeviceList::lookUpsAndRefreshesFollowEveryChangeOfTheRows_data()
{
    // Start: A[a1 a2] B[b1] twin twin (two cameras of one name, two GUIDs).
    QTest::addColumn<RowChange>("change");
    // The rows expected after the change, written the way Layout() does.
    QTest::addColumn<QString>("layout");
    QTest::newRow("as filled") << RowChange::None << "A[a1 a2] B[b1] twin twin";
    // Removing a recorder takes its channels along. It comes back at the end of the list, with
    // just the channel that is added again.
    QTest::newRow("recorder removed, added again")
        << RowChange::RecorderRemovedAndAddedAgain << "B[b1] twin twin A[a2]";
    QTest::newRow("channel moved to another recorder")
        << RowChange::ChannelMovedToAnotherRecorder << "A[a2] B[b1 a1] twin twin";
    QTest::newRow("channel row taken and put under another")
        << RowChange::ChannelRowTakenAndPutUnderAnother << "A[a2] B[b1 a1] twin twin";
    // The refill inserts only one of the two namesakes, so the other must not be found any more.
    QTest::newRow("cleared, refilled") << RowChange::ClearedAndRefilled << "B[b1] A[a2 a1] twin";
    QTest::newRow("reset, refilled") << RowChange::ResetAndRefilled << "B[b1] A[a2 a1] twin";
    // Sorted by name in descending order, "twin" comes before "B" and "B" before "A"; the channels
    // within a recorder are sorted as well.
    QTest::newRow("rows sorted") << RowChange::RowsSorted << "twin twin B[b1] A[a2 a1]";
    QTest::newRow("one of two namesakes removed") << RowChange::OneOfTwoNamesakesRemoved << "A[a1 a2] B[b1] twin";
    // The layout shows names, and the name cell is not touched, so only the look-ups can reveal
    // this change.
    QTest::newRow("record of a row replaced") << RowChange::RecordOfARowReplaced << "A[a1 a2] B[b1] twin twin";
    QTest::newRow("record cell replaced") << RowChange::RecordCellReplaced << "A[a1 a2] B[b1] twin twin";
    // The top-level rows lose their records: the walk looks at none of their channels either.
    QTest::newRow("record column removed") << RowChange::RecordColumnRemoved << "A[a1 a2] B[b1] twin twin";
}

void tst_DeviceList::lookUpsAndRefreshesFollowEveryChangeOfTheRows()
{
    QFETCH(RowChange, change);
    QFETCH(QString, layout);

    // The parent index is left at 0: which recorder a channel belongs to is decided just by the
    // insertItem call.
    const auto make = [this](PX_DEVICE_TYPE type, const QString &name, int channel = 0) {
        return Device(type, name, m_nextIndex++, 0, channel);
    };
    const TySpDeviceInfo a = make(PX_DEVICE_NVR, QStringLiteral("A"));
    const TySpDeviceInfo a1 = make(PX_DEVICE_CHILD_CAMERA, QStringLiteral("a1"), 0);
    const TySpDeviceInfo a2 = make(PX_DEVICE_CHILD_CAMERA, QStringLiteral("a2"), 1);
    const TySpDeviceInfo b = make(PX_DEVICE_NVR, QStringLiteral("B"));
    const TySpDeviceInfo b1 = make(PX_DEVICE_CHILD_CAMERA, QStringLiteral("b1"), 0);
    const TySpDeviceInfo twin = make(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("twin"));
    const TySpDeviceInfo namesake = make(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("twin"));
    // Not part of the first filling. The changes that replace a record bring it in; in the others
    // each look-up of it has to come back empty.
    const TySpDeviceInfo stranger = make(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("stranger"));
    const QList<TySpDeviceInfo> devices {a, a1, a2, b, b1, twin, namesake, stranger};
    QVERIFY(!devices.contains(TySpDeviceInfo()));
    // The namesake cases mean nothing unless the two GUIDs differ.
    QVERIFY(twin->GetGuid() != namesake->GetGuid());

    QDeviceTreeListModel model(nullptr, 10, 0, QStringLiteral("m"), &m_container);
    const auto fill = [&model](const QList<QPair<TySpDeviceInfo, QList<TySpDeviceInfo>>> &rows) {
        for (const auto &row : rows) {
            model.insertItem(row.first, 0);
            for (const TySpDeviceInfo &channel : row.second)
                model.insertItem(row.first, channel);
        }
    };
    fill({{a, {a1, a2}}, {b, {b1}}, {twin, {}}, {namesake, {}}});

    switch (change) {
    case RowChange::None:
        break;
    case RowChange::RecorderRemovedAndAddedAgain:
        model.removeItem(a);
        // Removing the recorder must also forget its channels, even though removeItem was called
        // with the recorder alone.
        QVERIFY(!model.isExistItem(a1));
        fill({{a, {a2}}});
        break;
    case RowChange::ChannelMovedToAnotherRecorder:
        model.removeItem(a1);
        model.insertItem(b, a1);
        break;
    case RowChange::ChannelRowTakenAndPutUnderAnother: {
        // takeRow hands the cells to the test without deleting them, and appendRow gives them to
        // the other recorder. The same cells live on under a new parent, without the device
        // model's own insert or remove being called.
        const QList<QStandardItem *> taken = model.findItem(a)->takeRow(0);
        model.findItem(b)->appendRow(taken);
        break;
    }
    case RowChange::ClearedAndRefilled:
        model.clear();
        QVERIFY(!model.isExistItem(a));
        fill({{b, {b1}}, {a, {a2, a1}}, {twin, {}}});
        break;
    case RowChange::ResetAndRefilled:
        // The qualified name calls the base class version past the model's own clear(). It resets
        // the model and drops the columns too, so the refill has to work from nothing.
        model.QStandardItemModel::clear();
        QVERIFY(!model.isExistItem(a));
        fill({{b, {b1}}, {a, {a2, a1}}, {twin, {}}});
        break;
    case RowChange::RowsSorted:
        model.sort(1, Qt::DescendingOrder);
        break;
    case RowChange::OneOfTwoNamesakesRemoved:
        model.removeItem(twin);
        break;
    case RowChange::RecordOfARowReplaced:
        // The row now stands for another device: the old one must no longer be found and the
        // stranger must be found here.
        model.findItemEx(twin)->setData(QVariant::fromValue(stranger), DeviceTreeRole::Record);
        break;
    case RowChange::RecordCellReplaced: {
        auto *cell = new QStandardItem;
        cell->setData(QVariant::fromValue(stranger), DeviceTreeRole::Record);
        // setChild deletes the cell that was there. A look-up that still kept a pointer to it
        // would read freed memory.
        model.findItem(b)->setChild(0, 3, cell);
        break;
    }
    case RowChange::RecordColumnRemoved:
        // Takes the column from the top-level rows only; the channels' cells belong to their
        // recorder's first cell and remain. What is now column 3 holds no records, so the walk
        // finds no device at all.
        model.removeColumn(3);
        break;
    }
    QCOMPARE(Layout(model), layout);

    // Every look-up answers as a walk of the rows would; each device's refresh, in the order the
    // status panel asks it, lands on that device's own row.
    int bitRate = 1000;
    for (const TySpDeviceInfo &device : devices) {
        QStandardItem *walked = WalkedCell(model, device);
        QStandardItem *found = model.findItemEx(device);
        QCOMPARE(found, walked);
        QCOMPARE(model.isExistItem(device), walked != nullptr);
        // Follows the rule of findItem: the first cell for a top-level row, the record cell for a
        // channel. A device that was not found stays null.
        QStandardItem *first = walked && !walked->parent() ? model.item(walked->row(), 0) : walked;
        QCOMPARE(model.findItem(device), first);
        QCOMPARE(model.getExistItemCount(device), walked && !walked->parent() ? 1 : 0);
        if (!found)
            continue;
        SetLiveStatus(device, {true, true, false, ++bitRate, 25, QString(), QString()});
        QStandardItem *recorder = found->parent();
        // A channel is refreshed by inserting it again under the recorder it has now, read from
        // the model because the change may have moved it. A top-level device goes through
        // UpdateItem.
        if (recorder)
            model.insertItem(QDeviceTreeListModel::RecordOf(model.item(recorder->row(), 3)), device);
        else
            QVERIFY(model.UpdateItem(device));
        // The invisible root is the parent of the top-level rows, so one expression reads the bit
        // rate in column 4 for both kinds of row.
        QStandardItem *under = recorder ? recorder : model.invisibleRootItem();
        QCOMPARE(under->child(found->row(), 4)->text(), QString::number(bitRate));
    }
}

QTEST_MAIN(tst_DeviceList)
#include "tst_devicelist.moc"
