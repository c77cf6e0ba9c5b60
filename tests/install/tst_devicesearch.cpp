// The Device Search table and the window around it, offscreen with the delivered skin: rows and
// their matching, column widths, the device menu, select-all, the sort arrow's state, the address
// range, the registered marks and the sizes of the windows. No window is shown: every show starts
// a search, which belongs in a network namespace.
#include "Install/AddDeviceDlg.h"
#include "Install/AssignIpDlg.h"
#include "Install/DeviceListModel.h"
#include "Install/DeviceTblPainters.h"
#include "Install/DeviceTblView.h"
#include "Install/DiscoveryDlg.h"
#include "Install/DiscoveryHost.h"
#include "SetupKit/LoginQuestionDlg.h"

#include "SkinLoader.h"
#include "TestContainer.h"

#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorBoxes.h"
#include "Widgets/ColorLineEdit.h"
#include "Widgets/PxMenu.h"
#include "Widgets/WidgetSkin.h"
#include "devfinder/DevFinder.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace DevFinderRecords;

namespace {

// Makes a report that slotDiscovery turns into a new row: valid, with status 1 and a model name
// that is not left out. Tests change one field at a time from here, so a row that fails to appear
// has a single cause.
_DEVICE_INFO_T record(const char *mac, const char *address, const char *zeroConf = "", bool registered = false)
{
    _DEVICE_INFO_T r;
    CopyText(r.macAddress, QByteArray(mac));
    CopyText(r.ipAddress, QByteArray(address));
    CopyText(r.zeroConfAddress, QByteArray(zeroConf));
    CopyText(r.modelName, QByteArrayLiteral("DRC-2120B"));
    CopyText(r.deviceName, QByteArrayLiteral("cam"));
    r.registered = registered ? 1 : 0;
    r.valid = 1;
    r.status = 1;
    return r;
}

// Stands in for the window's owner. It gives the same addresses whatever the argument, and the
// window marks a found device as registered when its address is among them.
class Host : public IDiscoveryHost
{
public:
    QStringList addresses;
    QStringList GetRegisterIPList(QString) override { return addresses; }
};

} // namespace

// The tests climb in layers: the model alone, then the table with its header and delegate, then
// the discovery window with its range filter and registration, and the small dialogs. Each test
// builds its own objects and feeds them from record(), so no rows carry over. Shared are the skin,
// the container and the default account set in initTestCase. Where RegisterDevice opens windows
// and waits for them, a timer started beforehand answers in the user's place.
class tst_DeviceSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void addressText();
    void emptyMacIsADashAndMatchedByScope();
    void macsMatchWithoutCase();
    void registeredRowsAreDisabledAndNeverChecked();
    void columnWidthsFollowTheWidth();
    void restartEmitsTwelve();
    void selectAllSkipsDisabledRows();
    void newSearchClearsTheSelectAllBox();
    void checkedRowsWinOverSelection();
    void sortOrderSkipsTheCheckColumn();
    void releaseOnTheBoxToggles();
    void rangeRaisesTheEnd_data();
    void rangeRaisesTheEnd();
    void rangeTest_data();
    void rangeTest();
    void rangeFieldsKeepAndShowWhatIsTyped();
    void discoveryMarksRegisteredDevices();
    void discoveryKeepsItsKindAndStatus();
    void windowSizes();
    void promptKeepsTheDefaultUnlessAccepted();
    void ipDialogShowsTheDevice();
    void cancelledPromptRegistersNothing();
    void skippedRegisteredRowDecidesNoPrompt();

private:
    // Handed by address to the models, the tables and the VxSetupContainer singleton, so it lives
    // as long as the test object.
    TestContainer m_container;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

void tst_DeviceSearch::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    // The same skin goes to the container, to the UI and to the VxSetupContainer singleton, all
    // before the first test builds a widget.
    m_container.m_pSkinEntry = m_skin;
    UI::SetCurrentSkin(m_skin);
    VxSetupContainer::instance()->m_pContainer = &m_container;
    VxSetupContainer::instance()->m_pSkinEntry = m_skin;
    // promptKeepsTheDefaultUnlessAccepted expects exactly this account.
    SetDefaultAccount(QStringLiteral("admin"), QStringLiteral("secret"));
}

void tst_DeviceSearch::addressText()
{
    QCOMPARE(QDeviceListModel::AddressText(record("m", "10.0.0.1")), QStringLiteral("10.0.0.1"));
    QCOMPARE(QDeviceListModel::AddressText(record("m", "10.0.0.1", "169.254.1.2")),
             QStringLiteral("10.0.0.1 , 169.254.1.2"));
}

void tst_DeviceSearch::emptyMacIsADashAndMatchedByScope()
{
    QDeviceListModel model(nullptr, 7, 1, &m_container);
    _DEVICE_INFO_T onvif = record("", "10.0.0.5");
    // The scope text travels in reserved1 and is all that identifies a device whose MAC is
    // unknown.
    CopyText(onvif.reserved1, QByteArrayLiteral("urn:uuid:AAA"));
    model.insertDiscoveryInfo(0, onvif);
    // Among the columns the tests read, 0 holds the check mark, 3 the address, 4 the MAC and 6 the
    // registered state.
    QCOMPARE(model.item(0, 4)->text(), QStringLiteral("-"));
    QCOMPARE(model.item(0, 4)->data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    QCOMPARE(model.item(0, 5)->text(), QStringLiteral("-"));

    // The same device again, found by its scope text (any case), stored as "-".
    _DEVICE_INFO_T again = record("-", "10.0.0.6");
    CopyText(again.reserved1, QByteArrayLiteral("URN:UUID:aaa"));
    QVERIFY(model.UpdateDiscoveryItem(again));
    QCOMPARE(model.item(0, 3)->text(), QStringLiteral("10.0.0.6"));
    // Another scope, or an empty MAC text, matches nothing.
    CopyText(again.reserved1, QByteArrayLiteral("urn:uuid:BBB"));
    QVERIFY(!model.UpdateDiscoveryItem(again));
    // This record has the scope of the stored row and still finds nothing: an empty MAC does not
    // lead to the scope comparison, only "-" does.
    CopyText(onvif.macAddress, QByteArray());
    QVERIFY(!model.UpdateDiscoveryItem(onvif));
    // An update that finds no row must not add one either.
    QCOMPARE(model.rowCount(), 1);
}

void tst_DeviceSearch::macsMatchWithoutCase()
{
    QDeviceListModel model(nullptr, 7, 1, &m_container);
    model.insertDiscoveryInfo(0, record("00:1a:2b:3c:4d:5e", "10.0.0.1"));
    QModelIndex found;
    // The address "x" belongs to no row, which shows that the MAC alone decides.
    QVERIFY(model.findDiscoveryItem(record("00:1A:2B:3C:4D:5E", "x"), found));
    QCOMPARE(found.row(), 0);
    // The index found points at the MAC cell, not at the start of the row.
    QCOMPARE(found.column(), 4);
    QVERIFY(!model.findDiscoveryItem(record("00:1A:2B:3C:4D:5F", "x"), found));
}

void tst_DeviceSearch::registeredRowsAreDisabledAndNeverChecked()
{
    QDeviceListModel model(nullptr, 7, 1, &m_container);
    model.insertDiscoveryInfo(0, record("aa", "10.0.0.1", "", true));
    // 0x05 is ItemIsSelectable (1) with ItemIsDragEnabled (4). The 0x25 further down adds 0x20,
    // ItemIsEnabled, which is all that sets a free row apart.
    QCOMPARE(int(model.item(0, 1)->flags()), 0x05);
    QCOMPARE(model.item(0, 6)->text(), QStringLiteral("Registered"));
    model.updateDevice(0, 0, true);
    // The request to check a registered row is ignored: the state stays 0.
    QCOMPARE(model.item(0, 0)->data(QDeviceListModel::StateRole).toInt(), 0);
    QVERIFY(model.selectedRowsToUser(0).isEmpty());

    // Found again as not registered: enabled, unchecked.
    QVERIFY(model.UpdateDiscoveryStatus(record("aa", "10.0.0.1")));
    QCOMPARE(int(model.item(0, 1)->flags()), 0x25);
    QCOMPARE(model.item(0, 6)->text(), QStringLiteral("Not Registered"));
    model.updateDevice(0, 0, true);
    QCOMPARE(model.selectedRowsToUser(0).size(), 1);
    // The same report once more. Even an update that changes no text takes the check mark off the
    // row.
    QVERIFY(model.UpdateDiscoveryStatus(record("aa", "10.0.0.1")));
    QVERIFY(model.selectedRowsToUser(0).isEmpty());
}

void tst_DeviceSearch::columnWidthsFollowTheWidth()
{
    // The seven widths add up to the full 990: 40 + 170 + 210 + 170 + 110 + 180 + 110.
    QCOMPARE(QDeviceTblView::ColumnWidths(990), QList<int>({40, 170, 210, 170, 110, 180, 110}));
    QDeviceTblView table(nullptr, 1, &m_container);
    // A vertical scroll bar would take its width from the viewport, and the columns would be
    // shared out over less than 990.
    table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.resize(990, 300);
    table.show(); // a table, not the window: no search
    QTRY_COMPARE(table.viewport()->width(), 990);
    QList<int> widths;
    for (int c = 0; c < 7; ++c)
        widths << table.columnWidth(c);
    QCOMPARE(widths, QList<int>({40, 170, 210, 170, 110, 180, 110}));
    // A width set by hand serves as the marker: if a change of height alone shared the columns out
    // again, the 50 would be lost.
    table.setColumnWidth(1, 50);
    table.resize(990, 301); // same width: left alone
    QCoreApplication::processEvents();
    QCOMPARE(table.columnWidth(1), 50);
}

void tst_DeviceSearch::restartEmitsTwelve()
{
    QDeviceTblView table(nullptr, 1, &m_container);
    QSignalSpy spy(&table, &QDeviceTblView::signalPopupMenu);
    QAction *restart = nullptr;
    // Restart sits in a submenu, so the search goes one level down and goes by the entry's text.
    for (QAction *action : table.deviceMenu()->actions()) {
        if (QMenu *sub = action->menu()) {
            for (QAction *entry : sub->actions())
                if (entry->text() == QLatin1String("Restart"))
                    restart = entry;
        }
    }
    QVERIFY(restart);
    // trigger() acts like a click on the entry, without opening the menu.
    restart->trigger();
    QCOMPARE(spy.count(), 1);
    // The signal's argument tells the receiver which entry was chosen; for Restart it must stay
    // 12.
    QCOMPARE(spy.at(0).at(0).toInt(), 12);
    QStringList top;
    for (QAction *action : table.deviceMenu()->actions())
        top << (action->isSeparator() ? QStringLiteral("|") : action->text());
    QCOMPARE(top, QStringList({"Add Device", "|", "Assign New IP", "Maintenance", "|"}));
}

void tst_DeviceSearch::selectAllSkipsDisabledRows()
{
    QDeviceTblView table(nullptr, 1, &m_container);
    // Row -1 appends, so a, b and c become rows 0, 1 and 2.
    table.insertDiscovery(-1, record("a", "10.0.0.1"));
    table.insertDiscovery(-1, record("b", "10.0.0.2", "", true));
    table.insertDiscovery(-1, record("c", "10.0.0.3"));
    // Sent from the header, so the connection between header and table is tested along with the
    // slot.
    emit table.deviceHeader()->signalSelectAllCheckBox(true);
    QList<int> rows;
    for (const QModelIndex &index : table.selectedRowsToUser(0))
        rows << index.row();
    QCOMPARE(rows, QList<int>({0, 2}));
    table.slotSelectAllCheckBox(false);
    QVERIFY(table.deviceModel()->selectedRowsToUser(0).isEmpty());
}

void tst_DeviceSearch::newSearchClearsTheSelectAllBox()
{
    QDeviceTblView table(nullptr, 1, &m_container);
    table.insertDiscovery(-1, record("a", "10.0.0.1"));
    table.resize(990, 300);
    table.show();
    QDeviceListHeaderView *header = table.deviceHeader();
    // The area of the box is empty until the header has been laid out on screen; a click before
    // that would miss it.
    QTRY_VERIFY(!header->CheckBoxArea().isEmpty());
    // A header view is a scroll area and takes its mouse events on the viewport, so the click goes
    // there.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, header->CheckBoxArea().center());
    QVERIFY(header->IsChecked());
    QTRY_COMPARE(table.deviceModel()->selectedRowsToUser(0).size(), 1);

    table.removeAllDiscovery();
    // Had the box stayed checked over the emptied table, the next click would uncheck it and leave
    // the new rows unmarked.
    QVERIFY(!header->IsChecked());
    table.insertDiscovery(-1, record("b", "10.0.0.2"));
    table.insertDiscovery(-1, record("c", "10.0.0.3"));
    // One click over the new rows checks them all.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, header->CheckBoxArea().center());
    QVERIFY(header->IsChecked());
    QTRY_COMPARE(table.deviceModel()->selectedRowsToUser(0).size(), 2);
}

void tst_DeviceSearch::checkedRowsWinOverSelection()
{
    QDeviceTblView table(nullptr, 1, &m_container);
    // All three share one address and differ by MAC only.
    for (const char *mac : {"a", "b", "c"})
        table.insertDiscovery(-1, record(mac, "10.0.0.1"));
    table.selectRow(2);
    // Select without Clear adds row 0 to the selected row 2. The rows come back in table order,
    // {0, 2}, not in the order of selection.
    table.selectionModel()->select(table.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QList<int> rows;
    for (const QModelIndex &index : table.selectedRowsToUser(0))
        rows << index.row();
    QCOMPARE(rows, QList<int>({0, 2}));
    // One checked row is enough to put the selection aside: rows 0 and 2 are still selected, but
    // only row 1 is returned.
    table.deviceModel()->updateDevice(1, 0, true);
    rows.clear();
    for (const QModelIndex &index : table.selectedRowsToUser(0))
        rows << index.row();
    QCOMPARE(rows, QList<int>({1}));
    // Asked with a cell of column 2, so a cell other than the MAC's leads to the row's record as
    // well.
    QCOMPARE(QString::fromLatin1(FieldText(table.getSelectIndexInfo(table.model()->index(1, 2)).macAddress)),
             QStringLiteral("b"));
}

void tst_DeviceSearch::sortOrderSkipsTheCheckColumn()
{
    QDeviceTblView table(nullptr, 1, &m_container);
    QDeviceListHeaderView *header = table.deviceHeader();
    QCOMPARE(header->height(), 44);
    // Emitting the signal does what a click on the header would cause. Column 0 holds the check
    // boxes and has no order, so the section becomes -1.
    header->sortIndicatorChanged(0, Qt::AscendingOrder);
    QCOMPARE(header->SortSection(), -1);
    header->sortIndicatorChanged(2, Qt::DescendingOrder);
    QCOMPARE(header->SortSection(), 2);
    // 1 is Qt::DescendingOrder.
    QCOMPARE(header->SortOrderOf(2), 1);
}

void tst_DeviceSearch::releaseOnTheBoxToggles()
{
    QDeviceTblView table(nullptr, 1, &m_container);
    table.insertDiscovery(-1, record("a", "10.0.0.1"));
    table.insertDiscovery(-1, record("b", "10.0.0.2", "", true));
    table.resize(990, 300);
    table.show();
    QTRY_VERIFY(table.isVisible());
    // Holds only as long as the table installs a QDeviceItemDelegate; static_cast does not check
    // it.
    auto *delegate = static_cast<QDeviceItemDelegate *>(table.itemDelegate());
    for (int row : {0, 1}) {
        const QModelIndex cell = table.model()->index(row, 0);
        QStyleOptionViewItem option;
        option.rect = table.visualRect(cell);
        QStyleOptionButton box;
        box.rect = option.rect;
        // The style decides where the box sits in its cell, so the point is asked for and not
        // given in fixed pixels.
        const QPoint centre = table.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, &table).center();
        // No press comes before it: the release alone flips the mark.
        QMouseEvent release(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // The delegate returns false even when it has flipped the mark, so the result is read from
        // the model: 2 (Qt::Checked) for the free row 0, still 0 for the registered row 1.
        QVERIFY(!delegate->editorEvent(&release, table.model(), option, cell));
        QCOMPARE(cell.data(QDeviceListModel::StateRole).toInt(), row == 0 ? 2 : 0);
        // Another column never flips the mark.
        const QModelIndex name = table.model()->index(row, 2);
        option.rect = table.visualRect(name);
        QVERIFY(!delegate->editorEvent(&release, table.model(), option, name));
    }
}

void tst_DeviceSearch::rangeRaisesTheEnd_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("raised");
    // The end .50 lies below the start .100 in the same network, so its last part goes up to 255.
    QTest::newRow("same network") << "192.168.1.50"
                                  << "192.168.1.255";
    // Here the network is too low: the first three parts are taken from the start and the end
    // keeps its own last part, 200.
    QTest::newRow("lower third octet") << "192.168.0.200"
                                       << "192.168.1.200";
    QTest::newRow("lower first octet") << "10.0.0.150"
                                       << "192.168.1.150";
    QTest::newRow("above: left alone") << "192.168.1.200"
                                       << "192.168.1.200";
}

void tst_DeviceSearch::rangeRaisesTheEnd()
{
    QFETCH(QString, end);
    QDiscoveryDlg window(nullptr, {});
    // The end goes in first, because it is the change of the start that raises it.
    window.endEdit()->setText(end);
    window.startEdit()->setText(QStringLiteral("192.168.1.100"));
    QTEST(window.endEdit()->text(), "raised");
    // The numbers used for filtering have to follow the text, also where the window itself changed
    // it.
    QCOMPARE(window.rangeStart(), QDiscoveryDlg::AddressNumber(QStringLiteral("192.168.1.100")));
    QCOMPARE(window.rangeEnd(), QDiscoveryDlg::AddressNumber(window.endEdit()->text()));
}

void tst_DeviceSearch::rangeTest_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("passes");
    QTest::newRow("last address in") << true << "192.168.1.10"
                                     << "192.168.1.20"
                                     << "192.168.1.20" << true;
    QTest::newRow("first address in") << true << "192.168.1.10"
                                      << "192.168.1.20"
                                      << "192.168.1.10" << true;
    QTest::newRow("next one out") << true << "192.168.1.10"
                                  << "192.168.1.20"
                                  << "192.168.1.21" << false;
    QTest::newRow("unchecked: all in") << false << "192.168.1.10"
                                       << "192.168.1.20"
                                       << "192.168.1.21" << true;
    // Text that is not a full address has no place in the range and is left out while the box is
    // checked; "192.168.1" below fares the same.
    QTest::newRow("empty address out") << true << "192.168.1.10"
                                       << "192.168.1.20"
                                       << "" << false;
    QTest::newRow("three parts out") << true << "192.168.1.10"
                                     << "192.168.1.20"
                                     << "192.168.1" << false;
}

void tst_DeviceSearch::rangeTest()
{
    QFETCH(bool, checked);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, address);
    QDiscoveryDlg window(nullptr, {});
    window.rangeBox()->setChecked(checked);
    // The box also switches the address fields, so they can be edited only while the range counts.
    QCOMPARE(window.startEdit()->isEnabled(), checked);
    window.SetIpFilter(start, end);
    QTEST(window.IsIpFilterValidate(address), "passes");
}

namespace {

// The contrast ratio of two colours by their relative luminance (as WCAG 2 defines both).
double contrast(QRgb a, QRgb b)
{
    // Each channel is scaled to 0..1 and made linear, then weighted. The weights add up to 1, so
    // white gives 1 and black 0.
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking the larger value on top makes the order of the arguments irrelevant. White on black
    // gives 1.05 / 0.05 = 21, two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

void tst_DeviceSearch::rangeFieldsKeepAndShowWhatIsTyped()
{
    QDiscoveryDlg window(nullptr, {});
    // A desktop whose own text colour is dark: the fields bring a colour of their own.
    QPalette desktop = window.palette();
    desktop.setColor(QPalette::Text, Qt::black);
    window.setPalette(desktop);
    window.show();
    // Clicks and keyboard focus need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.rangeBox()->setChecked(true);
    // Typed as a user does: a click into each field, then the address. The start raises the end
    // to an address of its own ("127.0.0.255") before the end is typed over it.
    const auto type = [&](QColorIpEdit *edit, const QString &text) {
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        QTRY_VERIFY(edit->hasFocus());
        QCoreApplication::processEvents(); // what the click left queued
        QTest::keyClicks(edit, text);
    };
    type(window.startEdit(), QStringLiteral("127.0.0.1"));
    QCOMPARE(window.startEdit()->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(window.endEdit()->text(), QStringLiteral("127.0.0.255"));
    type(window.endEdit(), QStringLiteral("127.0.0.200"));
    QCOMPARE(window.endEdit()->text(), QStringLiteral("127.0.0.200"));
    QCOMPARE(window.rangeEnd(), QDiscoveryDlg::AddressNumber(QStringLiteral("127.0.0.200")));
    // Both addresses read on the field's ground (the focus elsewhere, no caret drawn).
    window.rangeBox()->setFocus();
    QTRY_VERIFY(!window.endEdit()->hasFocus());
    for (QColorIpEdit *edit : {window.endEdit(), window.startEdit()}) {
        // RGB32 gives pixel() plain opaque colours, whatever format the grab came in.
        const QImage face = edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A point near the left edge at half height is taken as the ground that the other pixels
        // are compared with.
        const QRgb ground = face.pixel(4, face.height() / 2);
        // 1.0 is the ratio of two equal colours, so a field whose text cannot be seen stays there
        // and fails.
        double best = 1.0;
        // Inside the field's border.
        for (int y = 2; y < face.height() - 2; ++y) {
            for (int x = 2; x < face.width() - 2; ++x)
                best = std::max(best, contrast(face.pixel(x, y), ground));
        }
        // 4.5 is the WCAG minimum for text of normal size. The strongest pixel counts, since the
        // smoothed edges of the letters lie between the two colours.
        QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(edit->text()).arg(best)));
    }
}

void tst_DeviceSearch::discoveryMarksRegisteredDevices()
{
    QDiscoveryDlg window(nullptr, {});
    Host host;
    host.addresses << QStringLiteral("10.0.0.9");
    window.setParentDlg(&host);
    // Registration is known in two ways: by MAC from this list and by address from the host.
    window.SetRegisterDeviceList({QStringLiteral("00:11:22:33:44:55")});
    window.rangeBox()->setChecked(true);
    window.SetIpFilter(QStringLiteral("192.168.1.10"), QStringLiteral("192.168.1.20"));

    window.slotDiscovery(record("00:11:22:33:44:55", "192.168.1.11"));
    // Out of the range, unless its zero-configuration address is in it.
    window.slotDiscovery(record("aa", "192.168.1.21"));
    // Its own address .21 is out, but .15 lies in the range from .10 to .20, so it becomes row 1.
    window.slotDiscovery(record("bb", "192.168.1.21", "192.168.1.15"));
    window.slotDiscovery(record("", "10.0.0.9", "192.168.1.12"));
    window.slotDiscovery(record("cc", "192.168.1.13"));
    QCOMPARE(window.table()->getRowCount(), 4);
    QCOMPARE(window.foundLabel()->text(), QStringLiteral("4 items found."));
    QDeviceListModel *model = window.table()->deviceModel();
    QStringList states;
    for (int row = 0; row < model->rowCount(); ++row)
        states << model->item(row, 6)->text();
    // In order: known by MAC, bb unknown, known by address, cc unknown. The device "aa" left no
    // row.
    QCOMPARE(states, QStringList({"Registered", "Not Registered", "Registered", "Not Registered"}));

    // Status 2 updates its row and keeps the count.
    _DEVICE_INFO_T changed = record("cc", "192.168.1.14");
    changed.status = 2;
    // Found by its MAC "cc", row 3 takes the new address; it is not a fifth item.
    window.slotDiscovery(changed);
    QCOMPARE(window.table()->getRowCount(), 4);
    QCOMPARE(model->item(3, 3)->text(), QStringLiteral("192.168.1.14"));
    QCOMPARE(window.foundLabel()->text(), QStringLiteral("4 items found."));

    // A new search empties the table and counts afresh.
    window.StartIpFilterSearch();
    QCOMPARE(window.table()->getRowCount(), 0);
    QCOMPARE(window.foundLabel()->text(), QStringLiteral("0 items found."));
}

void tst_DeviceSearch::discoveryKeepsItsKindAndStatus()
{
    QDiscoveryDlg window(nullptr, {});
    _DEVICE_INFO_T other = record("a", "10.0.0.1");
    // Each of the four records here is held back by one field alone, so the single row count at
    // the end covers all four.
    other.vendor = DEVICE_VENDOR_ONVIF; // a late answer of another kind
    window.slotDiscovery(other);
    _DEVICE_INFO_T invalid = record("b", "10.0.0.2");
    invalid.valid = 0;
    window.slotDiscovery(invalid);
    _DEVICE_INFO_T status = record("c", "10.0.0.3");
    status.status = 3;
    window.slotDiscovery(status);
    _DEVICE_INFO_T pti = record("d", "10.0.0.4");
    // The model name keeps this one out; the name record() gives by default passes.
    CopyText(pti.modelName, QByteArrayLiteral("XRSK-1"));
    window.slotDiscovery(pti);
    QCOMPARE(window.table()->getRowCount(), 0);
    QCOMPARE(window.offeredKinds(), QList<int>({0, 1})); // no facade: no SDK search
}

void tst_DeviceSearch::windowSizes()
{
    QDiscoveryDlg window(nullptr, {});
    QCOMPARE(window.size(), QSize(1258, 636));
    QLoginQuestionDlg prompt(nullptr, {});
    QCOMPARE(prompt.size(), QSize(436, 223));
    _DEVICE_INFO_T device = record("a", "10.0.0.1");
    QAssignIpDlg one(nullptr, {}, &device, 0);
    QCOMPARE(one.size(), QSize(378, 460));
    QAssignIpDlg several(nullptr, {}, &device, 0);
    several.setMultiSelect(true);
    // Multi-select makes the same dialog 85 pixels lower, 375 in place of 460.
    QCOMPARE(several.size(), QSize(378, 375));
    QAddDeviceDlg wizard(nullptr, {});
    QCOMPARE(wizard.size(), QSize(486, 266));
}

void tst_DeviceSearch::promptKeepsTheDefaultUnlessAccepted()
{
    QLoginQuestionDlg prompt(nullptr, {});
    // Until the prompt is accepted, it reports the account set in initTestCase.
    QCOMPARE(prompt.loginId(), QStringLiteral("admin"));
    QCOMPARE(prompt.password(), QStringLiteral("secret"));
    QCOMPARE(prompt.passwordEdit()->echoMode(), QLineEdit::Password);
    prompt.slotOkClicked();
    // The reported default does not stand in the field: OK on an empty login ID is refused with a
    // message.
    QVERIFY(!prompt.isAccepted());
    QCOMPARE(prompt.messageLabel()->text(), QStringLiteral("Please enter your Login ID"));
    prompt.loginIdEdit()->setText(QStringLiteral("operator"));
    prompt.slotOkClicked();
    QVERIFY(prompt.isAccepted());
    QCOMPARE(prompt.loginId(), QStringLiteral("operator"));
    // Once accepted, what was typed counts, even an empty password; the default "secret" must not
    // come back.
    QCOMPARE(prompt.password(), QString());
}

void tst_DeviceSearch::ipDialogShowsTheDevice()
{
    _DEVICE_INFO_T device = record("00:11:22:33:44:55", "192.168.1.7");
    CopyText(device.netmask, QByteArrayLiteral("255.255.255.0"));
    QAssignIpDlg dialog(nullptr, {}, &device, 0);
    dialog.LoadToDlgItems();
    QCOMPARE(dialog.ipEdit()->text(), QStringLiteral("192.168.1.7"));
    QCOMPARE(dialog.subnetEdit()->text(), QStringLiteral("255.255.255.0"));
    // record() sets no gateway, so the field stays empty and is not filled with a placeholder
    // address.
    QCOMPARE(dialog.gatewayEdit()->text(), QString());
    QCOMPARE(dialog.valueLabels().at(3)->text(), QStringLiteral("00:11:22:33:44:55"));
    dialog.slotCancel();
    QCOMPARE(dialog.ipAddress(), QString());
    dialog.slotOk();
    QCOMPARE(dialog.ipAddress(), QStringLiteral("192.168.1.7"));
    QCOMPARE(dialog.gateway(), QString());
}

void tst_DeviceSearch::cancelledPromptRegistersNothing()
{
    // The first device is an ONVIF camera: its prompt is cancelled, so nothing is read, nothing
    // registered, and no wizard opens.
    DevFinder finder(nullptr, nullptr);
    QDiscoveryDlg window(nullptr, {});
    // The window lives on the stack, so closing it must not delete it.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.setDevFinder(&finder);
    _DEVICE_INFO_T onvif = record("aa", "127.0.0.1");
    onvif.vendor = DEVICE_VENDOR_ONVIF;
    window.table()->insertDiscovery(-1, onvif);
    window.table()->insertDiscovery(-1, record("bb", "127.0.0.1"));
    // Both rows are checked, with the ONVIF camera first.
    window.table()->slotSelectAllCheckBox(true);
    QSignalSpy registered(&window, &QDiscoveryDlg::signalDeviceRegister);
    int prompts = 0;
    QStringList others;
    QTimer watcher;
    watcher.setInterval(20);
    // RegisterDevice waits inside its prompt, so the test cannot answer from the next line; the
    // timer fires in the prompt's event loop and does it there.
    connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            if (auto *prompt = qobject_cast<QLoginQuestionDlg *>(widget)) {
                ++prompts;
                prompt->closeWindow();
            } else if (widget != &window) {
                // Keeps the class name, so that a failure tells which window opened, and closes
                // it, so that the test does not hang.
                others << QString::fromLatin1(widget->metaObject()->className());
                widget->close();
            }
        }
    });
    watcher.start();
    window.RegisterDevice();
    watcher.stop();
    // Exactly one: after the cancel, the second device must not bring up the prompt again.
    QCOMPARE(prompts, 1);
    QCOMPARE(others, QStringList());
    QCOMPARE(registered.count(), 0);
}

void tst_DeviceSearch::skippedRegisteredRowDecidesNoPrompt()
{
    // A registered ONVIF row first is skipped; the maker's device after it decides: no prompt. It
    // does not answer (a closed loopback port), so it is offered in the wizard.
    quint16 closed = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        // The system picks a free port and the probe lets it go at the end of this block, so a
        // connection to it is refused.
        closed = probe.serverPort();
    }
    DevFinder finder(nullptr, nullptr);
    QDiscoveryDlg window(nullptr, {});
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.setDevFinder(&finder);
    _DEVICE_INFO_T onvif = record("aa", "127.0.0.1", "", true);
    onvif.vendor = DEVICE_VENDOR_ONVIF;
    window.table()->insertDiscovery(-1, onvif);
    _DEVICE_INFO_T maker = record("bb", "127.0.0.1");
    maker.webPort = closed;
    window.table()->insertDiscovery(-1, maker);
    // Only the maker's row is checked; a registered row would not take the mark.
    window.table()->deviceModel()->updateDevice(1, 0, true);
    int prompts = 0;
    QStringList wizardTitles;
    QTimer watcher;
    watcher.setInterval(20);
    connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            if (auto *prompt = qobject_cast<QLoginQuestionDlg *>(widget)) {
                ++prompts;
                // No prompt is expected, but one that came up would block RegisterDevice for good
                // if left open.
                prompt->closeWindow();
            } else if (auto *wizard = qobject_cast<QAddDeviceDlg *>(widget)) {
                // The title is read before closing, since the wizard may be gone afterwards.
                wizardTitles << wizard->titleLabel()->text();
                wizard->closeWindow();
            }
        }
    });
    watcher.start();
    window.RegisterDevice();
    watcher.stop();
    QCOMPARE(prompts, 0);
    // One wizard, titled with the device name and address that record() was given.
    QCOMPARE(wizardTitles, QStringList({QStringLiteral("cam - 127.0.0.1")}));
}

QTEST_MAIN(tst_DeviceSearch)
#include "tst_devicesearch.moc"
