// The setup table and device tree in a harness window under X with openbox, driven by xdotool:
// a click on a row's box marks it and reaches the page, Ctrl+A, the recorder's box carrying its
// mark to the channels and back in mode 2, double clicks on and off the box, and no mark where no
// box is drawn.
#include "SetupKit/Framework/MenuDialog.h"
#include "SetupKit/Views/CmnSetupTblView.h"
#include "SetupKit/Views/SetupDeviceTreeItemDelegate.h"
#include "SetupKit/Views/SetupDeviceTreeModel.h"
#include "SetupKit/Views/SetupRoles.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "Widgets/FlatStyle.h"
#include "XDrag.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTest>
#include <QTreeView>

namespace {

// Numbers the guids across all tests of the process, so no two records share one. The three
// cameras of the first test get {1} to {3}, the recorder of the next {4} and its eight channels
// {5} to {12}.
int serial = 0;

// The record is filled in by hand and not registered with any hub; the views get it directly.
TySpDeviceInfo makeDevice(PX_DEVICE_TYPE type, const QString &name, int channel = 0)
{
    TySpDeviceInfo record(new DEVICE_INFO);
    record->SetDeviceType(type);
    record->SetDeviceName(name);
    record->SetDeviceChannel(channel);
    record->SetGuid(QStringLiteral("{%1}").arg(++serial));
    return record;
}

// Links both ways: each channel carries the recorder's guid, and the recorder lists its channels
// in childDevices. Names count from 1 and channels from 0.
TySpDeviceInfo makeRecorder(int channels)
{
    TySpDeviceInfo recorder = makeDevice(PX_DEVICE_DOROZE_NVR, QStringLiteral("Recorder"));
    for (int i = 0; i < channels; ++i) {
        TySpDeviceInfo channel = makeDevice(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("Channel %1").arg(i + 1), i);
        channel->SetParentGuid(recorder->GetGuid());
        recorder->childDevices.append(channel);
    }
    return recorder;
}

// xdotool at a point of a widget, relative to its top-level window.
QStringList at(QWidget *widget, QPoint point)
{
    // The position is given relative to the top-level window, which has an X window of its own; a
    // child widget often has none, and asking for its winId() would create one.
    QWidget *top = widget->window();
    const QPoint p = widget->mapTo(top, point);
    // The callers append their click to these arguments, so moving, a pause of a tenth of a second
    // and clicking run as one xdotool command.
    return {"mousemove", "--window", QString::number(top->winId()), QString::number(p.x()), QString::number(p.y()),
            "sleep",     "0.1"};
}

// Single clicks, spaced so that two at one place are not taken for a double click.
bool click(QWidget *widget, QPoint point)
{
    // Waits before the click, so it also keeps clear of whatever click came last: an interval of
    // 400 ms gives a wait of 600 ms. qWait() keeps the event loop running meanwhile.
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    return XDrag::run(at(widget, point) << "click"
                                        << "1");
}

// Both clicks come from one xdotool command, 80 ms apart, which has to stay below the double click
// interval. The events arrive through the X server, so callers must still wait for the effect.
bool doubleClick(QWidget *widget, QPoint point)
{
    return XDrag::run(at(widget, point) << "click"
                                        << "--repeat"
                                        << "2"
                                        << "--delay"
                                        << "80"
                                        << "1");
}

} // namespace

// The page around the table, which does nothing but note the calls it gets. The test connects
// nothing itself: the calls come from the table, which is given the page on construction.
class HarnessPage : public QMenuDialog
{
    Q_OBJECT
public:
    HarnessPage()
        : QMenuDialog(nullptr, Qt::WindowFlags())
    { }
    // Row and new mark, in the order of the calls.
    QList<QPair<int, bool>> clicks;

public slots:
    void slotCheckClicked(int selectRow, bool bCheck) override { clicks.append({selectRow, bCheck}); }
};

// Each test builds its own window on the stack, and its widgets and models go with it; only the
// skin and the container are shared. Expected changes are awaited with the QTRY macros. Where
// nothing should happen there is no event to wait for, so a fixed pause comes before the check.
class TestSetupDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tableBoxAndCtrlA();
    void recorderBoxCarriesItsMark();
    void doubleClicksOnAndOffTheBox();
    void singlePickerHasNoMark();

private:
    QTreeView *makeTree(QWidget *parent, unsigned char mode, QSetupDeviceTreeListModel **model,
                        QSetupDeviceTreeItemDelegate **painter);
    QPoint boxCentre(QTreeView *tree, QSetupDeviceTreeItemDelegate *painter, const QModelIndex &index) const;

    TestContainer m_container;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

void TestSetupDesktop::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_container.m_pSkinEntry = m_skin;
}

// Model and painter are handed back through the pointers and belong to the tree, so callers must
// not delete them. Modes below 3 get check boxes: mode 2 has them, mode 3 has not.
QTreeView *TestSetupDesktop::makeTree(QWidget *parent, unsigned char mode, QSetupDeviceTreeListModel **model,
                                      QSetupDeviceTreeItemDelegate **painter)
{
    auto *tree = new QTreeView(parent);
    *model = new QSetupDeviceTreeListModel(tree, mode <= 1 ? 5 : 1, mode, QStringLiteral("All"), &m_container);
    auto *proxy = new QSetupDeviceTreeListProxyModel(tree);
    // Records are inserted into the source model, but the indexes the tests use come from
    // tree->model(), which is this proxy. The two kinds must not be mixed.
    proxy->setSourceModel(*model);
    tree->setModel(proxy);
    *painter = new QSetupDeviceTreeItemDelegate(tree, &m_container);
    (*painter)->setColumeMapper(mode);
    (*painter)->setCheckBox(mode < 3);
    tree->setItemDelegate(*painter);
    // The view's own expanding is switched off, so when a double click opens a row, the device
    // tree's classes have done it.
    tree->setExpandsOnDoubleClick(false);
    tree->setUniformRowHeights(true);
    // setStyle() doesn't take ownership; the tree as parent keeps the style alive for as long as
    // it is used.
    auto *style = new QFlatStyle(tree->style(), tree);
    style->setCheckBoxImage(m_skin->get_button_image(79)->normal, m_skin->get_button_image(79)->pressed,
                            m_skin->get_button_image(80)->normal, m_skin->get_button_image(80)->pressed);
    tree->setStyle(style);
    return tree;
}

// Asks the painter for its box area instead of assuming a position. The result is in viewport
// coordinates, so clicks must go to tree->viewport(). The row has to be laid out and its parents
// expanded, since visualRect() is empty for a hidden row.
QPoint TestSetupDesktop::boxCentre(QTreeView *tree, QSetupDeviceTreeItemDelegate *painter,
                                   const QModelIndex &index) const
{
    QStyleOptionViewItem option;
    option.rect = tree->visualRect(index);
    return painter->checkBoxHitArea(option).center();
}

void TestSetupDesktop::tableBoxAndCtrlA()
{
    HarnessPage page;
    page.setWindowTitle(QStringLiteral("setup table harness"));
    auto *layout = new QHBoxLayout(&page);
    auto *table = new QCmnSetupTblView(&page, &m_container, true);
    layout->addWidget(table);
    for (int i = 0; i < 3; ++i)
        table->insertItem(-1, makeDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Camera %1").arg(i)));
    page.resize(360, 300);
    page.ShowWindow(true);
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QStyleOptionButton box;
    // Works out the box from the row's rectangle with its left edge moved in by 17 pixels: a row
    // from x = 0 with a width of 300 leaves 283 pixels from x = 17. This has to agree with where
    // the table draws its box, or the click misses.
    box.rect = table->visualRect(table->model()->index(1, 0)).adjusted(17, 0, 0, 0);
    box.text = QStringLiteral("Dummy");
    const QPoint centre = table->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, table).center();
    QVERIFY(click(table->viewport(), centre));
    QTRY_COMPARE(table->model()->index(1, 0).data(SetupRole::CheckState).toInt(), 2);
    QVERIFY(click(table->viewport(), centre));
    QTRY_COMPARE(table->model()->index(1, 0).data(SetupRole::CheckState).toInt(), 0);
    // Each click must have reached the page exactly once, with the row and the new mark. The extra
    // parentheses keep the macro from splitting the list at its commas.
    QCOMPARE(page.clicks, (QList<QPair<int, bool>> {{1, true}, {1, false}}));

    QSignalSpy all(table, &QCmnSetupTblView::selectionAll);
    page.activateWindow();
    table->setFocus();
    // Qt passes key events to the widget with the focus, so Ctrl+A may be sent only once the table
    // has it.
    QTRY_VERIFY(table->hasFocus());
    QVERIFY(XDrag::run({"key", "--window", QString::number(page.winId()), "ctrl+a"}));
    QTRY_COMPARE(all.size(), 1);
    QTRY_COMPARE(table->selectionModel()->selectedRows().size(), 3);
}

void TestSetupDesktop::recorderBoxCarriesItsMark()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("setup tree harness"));
    auto *layout = new QHBoxLayout(&window);
    QSetupDeviceTreeListModel *model = nullptr;
    QSetupDeviceTreeItemDelegate *painter = nullptr;
    QTreeView *tree = makeTree(&window, 2, &model, &painter);
    layout->addWidget(tree);
    const TySpDeviceInfo recorder = makeRecorder(8);
    // The recorder goes in before its channels, which are inserted by naming it as their parent.
    model->insertItem(recorder, 0);
    for (const TySpDeviceInfo &channel : recorder->childDevices)
        model->insertItem(recorder, channel);
    window.resize(400, 420);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Comes after the inserts: a collapsed recorder would leave its channels without a rectangle
    // to click on.
    tree->expandAll();
    const QModelIndex top = tree->model()->index(0, 0);
    const auto mark = [](const QModelIndex &index) { return index.data(SetupRole::CheckState).toInt(); };

    QVERIFY(click(tree->viewport(), boxCentre(tree, painter, top)));
    QTRY_COMPARE(mark(top), 2);
    // Compared without waiting: once the recorder shows its mark, all eight channels must have
    // theirs.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(mark(tree->model()->index(i, 0, top)), 2);

    const QModelIndex third = tree->model()->index(2, 0, top);
    QVERIFY(click(tree->viewport(), boxCentre(tree, painter, third)));
    QTRY_COMPARE(mark(third), 0);
    // With seven of eight channels marked the recorder drops to 0, not to an in-between state;
    // with the eighth marked again it returns to 2.
    QCOMPARE(mark(top), 0);
    QVERIFY(click(tree->viewport(), boxCentre(tree, painter, third)));
    QTRY_COMPARE(mark(third), 2);
    QCOMPARE(mark(top), 2);
}

void TestSetupDesktop::doubleClicksOnAndOffTheBox()
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    QSetupDeviceTreeListModel *model = nullptr;
    QSetupDeviceTreeItemDelegate *painter = nullptr;
    QTreeView *tree = makeTree(&window, 2, &model, &painter);
    layout->addWidget(tree);
    const TySpDeviceInfo recorder = makeRecorder(2);
    model->insertItem(recorder, 0);
    for (const TySpDeviceInfo &channel : recorder->childDevices)
        model->insertItem(recorder, channel);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QModelIndex top = tree->model()->index(0, 0);
    const QPoint box = boxCentre(tree, painter, top);

    // 150 pixels to the right of the box is still on the recorder's row but off the box, so the
    // first double click opens the row and the second closes it.
    QVERIFY(doubleClick(tree->viewport(), box + QPoint(150, 0)));
    QTRY_VERIFY(tree->isExpanded(top));
    QVERIFY(doubleClick(tree->viewport(), box + QPoint(150, 0)));
    QTRY_VERIFY(!tree->isExpanded(top));
    // The row is closed at this point, so a double click on the box that wrongly expanded it would
    // show.
    QVERIFY(doubleClick(tree->viewport(), box));
    QTest::qWait(300);
    QVERIFY(!tree->isExpanded(top));
}

void TestSetupDesktop::singlePickerHasNoMark()
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    QSetupDeviceTreeListModel *model = nullptr;
    QSetupDeviceTreeItemDelegate *painter = nullptr;
    QTreeView *tree = makeTree(&window, 3, &model, &painter);
    layout->addWidget(tree);
    model->insertItem(makeDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Gate")), 0);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QModelIndex row = tree->model()->index(0, 0);
    // The painter still gives an area although the box is switched off, so the click lands where a
    // box would be in the other modes.
    QVERIFY(click(tree->viewport(), boxCentre(tree, painter, row)));
    QTest::qWait(300);
    QCOMPARE(row.data(SetupRole::CheckState).toInt(), 0);
    QVERIFY(tree->selectionModel()->isSelected(row)); // the click itself reached the view
}

QTEST_MAIN(TestSetupDesktop)
#include "tst_setupdesktop.moc"
