// The setup device tree model, its filter, its cell painter and the state icons: the rows of a
// recorder, a camera with profiles and a decoder; marks in mode 2 carried between a recorder and its
// channels; no box and no mark where no box is drawn; the icons pixel for pixel against the skin's.
#include "SetupKit/Views/CmnSetupTreeHeaderView.h"
#include "SetupKit/Views/SetupDeviceTreeImageItem.h"
#include "SetupKit/Views/SetupDeviceTreeItemDelegate.h"
#include "SetupKit/Views/SetupDeviceTreeModel.h"
#include "SetupKit/Views/SetupRoles.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "TrimmedSkin.h"
#include "Widgets/FlatStyle.h"

#include <QIcon>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTest>
#include <QTreeView>

namespace {

int serial = 0;

TySpDeviceInfo makeDevice(PX_DEVICE_TYPE type, const QString &name, int channel = 0)
{
    TySpDeviceInfo record(new DEVICE_INFO);
    record->SetDeviceType(type);
    record->SetDeviceName(name);
    record->SetDeviceChannel(channel);
    record->SetGuid(QStringLiteral("{%1}").arg(++serial));
    return record;
}

// A recorder with its channels listed as its children.
TySpDeviceInfo makeRecorder(int channels)
{
    TySpDeviceInfo recorder = makeDevice(PX_DEVICE_DOROZE_NVR, QStringLiteral("Recorder"));
    recorder->SetAddress(QStringLiteral("10.0.0.5"));
    for (int i = 0; i < channels; ++i) {
        TySpDeviceInfo channel = makeDevice(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("Channel %1").arg(i + 1), i);
        channel->SetParentGuid(recorder->GetGuid());
        recorder->childDevices.append(channel);
    }
    return recorder;
}

void fill(QSetupDeviceTreeListModel &model, const TySpDeviceInfo &holder)
{
    model.insertItem(holder, 0);
    for (const TySpDeviceInfo &child : qAsConst(holder->childDevices))
        model.insertItem(holder, child);
}

QString caption(const QModelIndex &index)
{
    return index.data(SetupRole::ImageItem).value<QSetupDeviceTreeImageItem>().text();
}

// A harness window: the tree the way the device tree view builds it, over a proxy.
struct TreeHarness
{
    TreeHarness(VxContainer *container, unsigned char mode, int columns)
        : model(nullptr, columns, mode, QStringLiteral("All"), container)
        , proxy(nullptr)
    {
        proxy.setSourceModel(&model);
        tree.setModel(&proxy);
        painter = new QSetupDeviceTreeItemDelegate(&tree, container);
        painter->setColumeMapper(mode);
        painter->setCheckBox(mode < 3);
        tree.setItemDelegate(painter);
        GUI_SKIN::CSkinEntry *skin = container->GetSkinEntry();
        auto *style = new QFlatStyle(tree.style(), &tree);
        style->setCheckBoxImage(skin->get_button_image(79)->normal, skin->get_button_image(79)->pressed,
                                skin->get_button_image(80)->normal, skin->get_button_image(80)->pressed);
        tree.setStyle(style);
        tree.setUniformRowHeights(true);
        tree.setExpandsOnDoubleClick(false);
        tree.resize(500, 600);
    }
    QModelIndex shown(int row, const QModelIndex &parent = QModelIndex()) const { return proxy.index(row, 0, parent); }
    QPoint boxCentre(const QModelIndex &index) const
    {
        QStyleOptionViewItem option;
        option.rect = tree.visualRect(index);
        return painter->checkBoxHitArea(option).center();
    }
    int mark(const QModelIndex &index) const { return index.data(SetupRole::CheckState).toInt(); }

    QSetupDeviceTreeListModel model;
    QSetupDeviceTreeListProxyModel proxy;
    QTreeView tree;
    QSetupDeviceTreeItemDelegate *painter;
};

} // namespace

class TestSetupTrees : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void skinHoldsWhatTheTreesUse();
    void recorderCameraAndDecoderRows();
    void placeholdersAreShownNotStored();
    void childBeforeParentStandsAlone();
    void checkedRowsListChildrenUnderUncheckedParents();
    void filterIsLiteralOnTopLevelRows();
    void modeTwoCarriesMarks();
    void doubleClickOpensOffTheBox();
    void noBoxNoMark_data();
    void noBoxNoMark();
    void stateIconsMatchTheSkin_data();
    void stateIconsMatchTheSkin();
    void treeHeaderBoxAndSortOrders();
    void treeHeaderBoxClearOfItsCaption();
    void withoutSkinThereIsNoIcon();

private:
    TestContainer m_container;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

void TestSetupTrees::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_container.m_pSkinEntry = m_skin;
}

void TestSetupTrees::skinHoldsWhatTheTreesUse()
{
    for (unsigned short id : {5, 6, 14, 25, 33, 55, 62})
        QVERIFY2(m_skin->get_icon_image(id) && m_skin->get_icon_image(id)->icon, qPrintable(QString::number(id)));
    for (unsigned int id : {37u, 40u, 79u, 80u})
        QVERIFY2(m_skin->get_button_image(id), qPrintable(QString::number(id)));
    for (unsigned short id : {1, 2, 3, 4})
        QVERIFY2(m_skin->get_skin_line_info(id), qPrintable(QString::number(id)));
    for (unsigned int id : {2u, 7u, 8u})
        QVERIFY2(m_skin->get_text_button_info(id), qPrintable(QString::number(id)));
}

void TestSetupTrees::recorderCameraAndDecoderRows()
{
    QSetupDeviceTreeListModel model(nullptr, 5, 0, QStringLiteral("All"), &m_container);
    const TySpDeviceInfo recorder = makeRecorder(8);
    fill(model, recorder);
    fill(model, recorder); // twice: still one row each

    TySpDeviceInfo camera = makeDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Lobby"));
    model.insertItem(camera, 0);
    for (int codec : {1, 3, 5}) {
        _DEVICE_STREAM_INFO stream;
        stream.nCodecID = codec;
        stream.nStreamID = quint8(model.findItem(camera)->rowCount());
        stream.strResolution = QStringLiteral("1920x1080");
        stream.nFps = 30;
        model.insertItem(camera, stream);
    }

    TySpDeviceInfo decoder = makeDevice(PX_DEVICE_DOROZE_SDK_DECODER, QStringLiteral("Decoder"));
    for (int i = 0; i < 4; ++i)
        decoder->childDevices.append(makeDevice(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("In %1").arg(i), i));
    for (int i = 0; i < 2; ++i)
        decoder->childDevices.append(makeDevice(PX_DEVICE_DOROZE_SDK_MONITOR, QStringLiteral("Out %1").arg(i), i));
    fill(model, decoder);

    QCOMPARE(model.rowCount(), 3);
    const QModelIndex recorderRow = model.index(0, 0);
    QCOMPARE(model.rowCount(recorderRow), 8);
    for (int i = 0; i < 8; ++i) {
        const QModelIndex channel = model.index(i, 0, recorderRow);
        QCOMPARE(caption(channel), QStringLiteral("- CH #%1").arg(i + 1));
        QCOMPARE(channel.data(SetupRole::Marked).toBool(), true);
        QCOMPARE(channel.data(SetupRole::CheckState).toInt(), 2);
        QVERIFY(!channel.data(SetupRole::DrawCheckBox).toBool());
    }
    QCOMPARE(recorderRow.data(SetupRole::ImageItem).value<QSetupDeviceTreeImageItem>().kind(),
             QSetupDeviceTreeImageItem::Recorder);
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("10.0.0.5"));

    const QModelIndex cameraRow = model.index(1, 0);
    QCOMPARE(caption(model.index(0, 0, cameraRow)), QStringLiteral("Ch #0 - Strm #1"));
    QCOMPARE(model.index(0, 1, cameraRow).data().toString(), QStringLiteral("Stream1"));
    QCOMPARE(model.index(0, 2, cameraRow).data().toString(), QStringLiteral("MJPEG"));
    QCOMPARE(model.index(1, 2, cameraRow).data().toString(), QStringLiteral("H264"));
    QCOMPARE(model.index(2, 2, cameraRow).data().toString(), QString());
    QCOMPARE(model.index(0, 3, cameraRow).data().toString(), QStringLiteral("1920x1080 @ 30 fps"));
    _DEVICE_STREAM_INFO second;
    second.nStreamID = 1;
    QVERIFY(model.isExistItem(camera, second));
    second.nStreamID = 7;
    QVERIFY(!model.isExistItem(camera, second));

    const QModelIndex decoderRow = model.index(2, 0);
    QStringList captions;
    for (int i = 0; i < model.rowCount(decoderRow); ++i)
        captions.append(caption(model.index(i, 0, decoderRow)));
    QCOMPARE(captions, (QStringList {"- CH #1", "- CH #2", "- CH #3", "- CH #4", "- Monitor #1", "- Monitor #2"}));

    // A channel is found at its device column; a profile for it hangs there.
    const TySpDeviceInfo third = recorder->childDevices.at(2);
    QStandardItem *found = model.findItem(third);
    QVERIFY(found);
    QCOMPARE(found->column(), 3);
    QCOMPARE(found->index().parent(), recorderRow);
    QCOMPARE(model.findItemEx(recorder)->column(), 3);
    QCOMPARE(model.findItem(recorder)->column(), 0);
    QCOMPARE(model.getExistItemCount(recorder), 1);
    QCOMPARE(model.getExistItemCount(third), 0);

    // After a removal the others are still found.
    model.removeItem(camera);
    QVERIFY(!model.isExistItem(camera));
    QVERIFY(model.isExistItem(decoder->childDevices.at(5)));
    QCOMPARE(model.findItem(decoder)->row(), 1);
}

// Shared records reach the database when the copy is applied: the placeholders must stay on screen.
void TestSetupTrees::placeholdersAreShownNotStored()
{
    QSetupDeviceTreeListModel model(nullptr, 5, 0, QStringLiteral("All"), &m_container);
    TySpDeviceInfo camera = makeDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Gate"));
    model.insertItem(camera, 0);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("   -"));
    QCOMPARE(caption(model.index(0, 0)), QStringLiteral("   -"));
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("-"));
    QCOMPARE(model.index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("-"));
    QCOMPARE(model.index(0, 4).data().toString(), QStringLiteral("-"));
    QCOMPARE(camera->GetModelName(), QString());
    QCOMPARE(camera->GetFirmwareVersion(), QString());
    QCOMPARE(camera->GetMACAddress(), QString());
    QCOMPARE(camera->GetAddress(), QString());

    camera->SetFirmwareVersion(QStringLiteral("2.1.0"));
    camera->SetDeviceName(QStringLiteral("Gate 2"));
    QVERIFY(model.UpdateItem(camera));
    QCOMPARE(model.index(0, 4).data().toString(), QStringLiteral("2.1.0"));
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Gate 2"));
    QVERIFY(model.UpdateItem(camera, static_cast<unsigned char>(2)));
    QCOMPARE(model.index(0, 0).data(SetupRole::DeviceState).toInt(), 2);
    QVERIFY(!model.UpdateItem(makeDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Other"))));
}

void TestSetupTrees::childBeforeParentStandsAlone()
{
    QSetupDeviceTreeListModel model(nullptr, 5, 0, QStringLiteral("All"), &m_container);
    TySpDeviceInfo decoder = makeDevice(PX_DEVICE_DOROZE_SDK_DECODER, QStringLiteral("Decoder"));
    TySpDeviceInfo monitor = makeDevice(PX_DEVICE_DOROZE_SDK_MONITOR, QStringLiteral("Out"), 1);
    model.insertItem(decoder, monitor);
    model.insertItem(decoder, 0);
    model.insertItem(decoder, monitor); // has a row already
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(caption(model.index(0, 0)), QStringLiteral("- CH #2"));
    QCOMPARE(model.index(0, 0).data(SetupRole::Marked).toBool(), false);
    QCOMPARE(model.rowCount(model.index(1, 0)), 0);
}

void TestSetupTrees::checkedRowsListChildrenUnderUncheckedParents()
{
    QSetupDeviceTreeListModel model(nullptr, 1, 2, QStringLiteral("All"), &m_container);
    const TySpDeviceInfo recorder = makeRecorder(3);
    fill(model, recorder);
    QVERIFY(model.UpdateCheckItem(recorder->childDevices.at(1), true));
    QCOMPARE(model.selectedRowsToUser(false), QList<QModelIndex>());
    const QList<QModelIndex> rows = model.selectedRowsToUser(true);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().data(SetupRole::Record).value<TySpDeviceInfo>(), recorder->childDevices.at(1));
    // The single-column modes find a channel at column 0.
    QCOMPARE(model.findItem(recorder->childDevices.at(1))->column(), 0);
    QVERIFY(!model.UpdateCheckItem(TySpDeviceInfo(), true));
}

void TestSetupTrees::filterIsLiteralOnTopLevelRows()
{
    QSetupDeviceTreeListModel model(nullptr, 5, 0, QStringLiteral("All"), &m_container);
    QSetupDeviceTreeListProxyModel proxy(nullptr);
    proxy.setSourceModel(&model);
    for (const char *name : {"Camera (east)", "CAM.2", "Door"})
        model.insertItem(makeDevice(PX_DEVICE_DOROZE_CAMERA, QString::fromLatin1(name)), 0);
    fill(model, makeRecorder(2));
    const auto shown = [&proxy](const QString &text) {
        proxy.setSearchText(text);
        QStringList names;
        for (int i = 0; i < proxy.rowCount(); ++i)
            names.append(proxy.index(i, 1).data().toString());
        return names;
    };
    QCOMPARE(shown(QStringLiteral("cam")), (QStringList {"Camera (east)", "CAM.2"}));
    QCOMPARE(shown(QStringLiteral("(")), (QStringList {"Camera (east)"}));
    QCOMPARE(shown(QStringLiteral(".")), (QStringList {"CAM.2", "Recorder"})); // the recorder's address
    QCOMPARE(shown(QStringLiteral("Channel 1")), QStringList()); // children are never tested
    QSignalSpy expand(&proxy, &QSetupDeviceTreeListProxyModel::signalExpandIndex);
    QCOMPARE(shown(QString()).size(), 4);
    QVERIFY(expand.size() >= 4);
    QCOMPARE(proxy.rowCount(proxy.index(3, 0)), 2);
}

void TestSetupTrees::modeTwoCarriesMarks()
{
    TreeHarness harness(&m_container, 2, 1);
    const TySpDeviceInfo recorder = makeRecorder(8);
    fill(harness.model, recorder);
    harness.tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&harness.tree));
    harness.tree.expandAll();
    const QModelIndex recorderRow = harness.shown(0);
    QCOMPARE(harness.tree.visualRect(recorderRow).height(), QSetupDeviceTreeItemDelegate::RowHeight);

    QTest::mouseClick(harness.tree.viewport(), Qt::LeftButton, {}, harness.boxCentre(recorderRow));
    QCOMPARE(harness.mark(recorderRow), 2);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(harness.mark(harness.shown(i, recorderRow)), 2);

    const QModelIndex fifth = harness.shown(4, recorderRow);
    QTest::mouseClick(harness.tree.viewport(), Qt::LeftButton, {}, harness.boxCentre(fifth));
    QCOMPARE(harness.mark(fifth), 0);
    QCOMPARE(harness.mark(recorderRow), 0);
    QTest::mouseClick(harness.tree.viewport(), Qt::LeftButton, {}, harness.boxCentre(fifth));
    QCOMPARE(harness.mark(fifth), 2);
    QCOMPARE(harness.mark(recorderRow), 2);

    QTest::mouseClick(harness.tree.viewport(), Qt::LeftButton, {}, harness.boxCentre(recorderRow));
    for (int i = 0; i < 8; ++i)
        QCOMPARE(harness.mark(harness.shown(i, recorderRow)), 0);
}

void TestSetupTrees::doubleClickOpensOffTheBox()
{
    TreeHarness harness(&m_container, 2, 1);
    fill(harness.model, makeRecorder(2));
    harness.tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&harness.tree));
    const QModelIndex row = harness.shown(0);
    QVERIFY(!harness.tree.isExpanded(row));
    QTest::mouseDClick(harness.tree.viewport(), Qt::LeftButton, {}, harness.boxCentre(row) + QPoint(150, 0));
    QVERIFY(harness.tree.isExpanded(row));
    QTest::mouseDClick(harness.tree.viewport(), Qt::LeftButton, {}, harness.boxCentre(row) + QPoint(150, 0));
    QVERIFY(!harness.tree.isExpanded(row));
    // On the box a double click neither opens nor closes the row.
    QTest::mouseDClick(harness.tree.viewport(), Qt::LeftButton, {}, harness.boxCentre(row));
    QVERIFY(!harness.tree.isExpanded(row));
}

void TestSetupTrees::noBoxNoMark_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("columns");
    for (int mode = 3; mode <= 6; ++mode)
        QTest::addRow("mode %d", mode) << mode << 1;
    QTest::newRow("mode 0 channel") << 0 << 5;
}

// Modes 3 to 6 draw no box, nor does a channel row in mode 0: a release there must keep the mark.
void TestSetupTrees::noBoxNoMark()
{
    QFETCH(int, mode);
    QFETCH(int, columns);
    TreeHarness harness(&m_container, static_cast<unsigned char>(mode), columns);
    fill(harness.model, makeRecorder(2));
    harness.tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&harness.tree));
    harness.tree.expandAll();
    const QModelIndex target = mode == 0 ? harness.shown(0, harness.shown(0)) : harness.shown(0);
    const int before = harness.mark(target);
    QTest::mouseClick(harness.tree.viewport(), Qt::LeftButton, {}, harness.boxCentre(target));
    QCOMPARE(harness.mark(target), before);
}

void TestSetupTrees::stateIconsMatchTheSkin_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("greyed");
    const int icons[3][3] = {{6, 6, 14}, {25, 25, 33}, {55, 55, 62}};
    const char *kinds[] = {"camera", "recorder", "PTZ camera"};
    for (int kind = 0; kind < 3; ++kind) {
        for (int state = 0; state < 3; ++state)
            QTest::addRow("%s state %d", kinds[kind], state) << kind << state << icons[kind][state] << (state == 1);
    }
}

void TestSetupTrees::stateIconsMatchTheSkin()
{
    QFETCH(int, kind);
    QFETCH(int, state);
    QFETCH(int, icon);
    QFETCH(bool, greyed);
    QSetupDeviceTreeImageItem item(&m_container, QStringLiteral("A rather long device name that will not fit"),
                                   static_cast<unsigned char>(kind));
    const QSize size = m_skin->get_icon_image(6)->size;
    QCOMPARE(item.imageSize(), size);
    QImage cell(200, QSetupDeviceTreeItemDelegate::RowHeight, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::black);
    QImage expected = cell;
    QStyleOptionViewItem option;
    option.rect = cell.rect();
    option.textElideMode = Qt::ElideRight;
    QFont font = *m_skin->get_font(19);
    {
        QPainter painter(&cell);
        painter.setPen(Qt::white);
        item.paintState(&painter, option, 0, 0, state, Qt::AlignLeft | Qt::AlignVCenter, font);
    }
    const QPixmap pixmap = m_skin->get_icon_image(static_cast<unsigned short>(icon))
                               ->icon->pixmap(size, greyed ? QIcon::Disabled : QIcon::Normal);
    const QPoint at(0, (cell.height() - pixmap.height()) / 2);
    {
        QPainter painter(&expected);
        painter.drawPixmap(at, pixmap);
    }
    const QRect picture(at, pixmap.size());
    QCOMPARE(cell.copy(picture), expected.copy(picture));
    // The name follows, elided.
    bool text = false;
    for (int x = size.width() + 16; x < cell.width() && !text; ++x) {
        for (int y = 0; y < cell.height() && !text; ++y)
            text = cell.pixelColor(x, y) != QColor(Qt::black);
    }
    QVERIFY(text);
    // States 1 and 0 differ (greyed), and 2 is its own icon.
    if (state == 1) {
        const QPixmap normal = m_skin->get_icon_image(static_cast<unsigned short>(icon))->icon->pixmap(size);
        QVERIFY(normal.toImage() != pixmap.toImage());
    }
}

void TestSetupTrees::treeHeaderBoxAndSortOrders()
{
    QTreeView view;
    QStandardItemModel model(0, 3);
    auto *header = new QCmnSetupTreeHeaderView(&view, &m_container, true);
    header->SetHeaderStringList({QStringLiteral("DEVICE"), QStringLiteral("NAME"), QStringLiteral("MAC")});
    view.setHeader(header);
    view.setModel(&model);
    view.resize(500, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(header->height(), 44);
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("MAC"));
    header->viewport()->repaint();
    QSignalSpy spy(header, &QCmnSetupTreeHeaderView::signalSelectAllCheckBox);
    QVERIFY(header->CheckBoxArea().isValid());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->CheckBoxArea().center());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->CheckBoxArea().center());
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    QCOMPARE(header->SortSection(), -1); // the box press goes no further
    header->CheckAll(false);
    QCOMPARE(spy.size(), 3);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionPosition(1) + header->sectionSize(1) / 2, 20));
    QCOMPARE(header->SortSection(), 1);
    QVERIFY(header->SortOrderOf(1) >= 0);
    QVERIFY(!view.isSortingEnabled());
}

void TestSetupTrees::treeHeaderBoxClearOfItsCaption()
{
    for (int width : {160, 300}) {
        QTreeView view;
        QStandardItemModel model(0, 2);
        auto *header = new QCmnSetupTreeHeaderView(&view, &m_container, true);
        header->SetHeaderStringList({QStringLiteral("MODEL"), QStringLiteral("NAME")});
        view.setHeader(header);
        view.setModel(&model);
        header->resizeSection(0, width);
        view.resize(width + 200, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        header->viewport()->repaint();
        const QRect box = header->CheckBoxArea();
        QVERIFY(box.isValid());
        const QImage shot = header->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The box's own picture is there, whole: nothing is drawn over it.
        const QImage picture = m_skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(79))
                                   ->normal->toImage()
                                   .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.copy(box.intersected(shot.rect())), picture.copy(QRect(QPoint(0, 0), box.size())));
        // The caption's pixels, everything in the first section that is neither the ground nor
        // the box, lie to the right of the box.
        const QRgb ground = shot.pixel(2, 2);
        QRect caption;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < width; ++x) {
                if (!box.contains(x, y) && shot.pixel(x, y) != ground)
                    caption |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY2(caption.isValid(), "no caption drawn");
        QVERIFY2(caption.left() > box.right(),
                 qPrintable(QStringLiteral("width %1: caption from %2, box to %3")
                                .arg(width)
                                .arg(caption.left())
                                .arg(box.right())));
    }
}

void TestSetupTrees::withoutSkinThereIsNoIcon()
{
    QSetupDeviceTreeListModel bare(nullptr, 5, 0, QStringLiteral("All"), nullptr);
    QVERIFY(!bare.initialize());
    bare.insertItem(makeDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Bare")), 0);
    QVERIFY(!bare.index(0, 0).data(Qt::DecorationRole).isValid());

    TrimmedSkin trimmed(m_skin);
    trimmed.icons = {25};
    TestContainer container;
    container.m_pSkinEntry = &trimmed;
    QSetupDeviceTreeImageItem item(&container, QStringLiteral("Cam"), QSetupDeviceTreeImageItem::Camera);
    QCOMPARE(item.icon(QSetupDeviceTreeImageItem::Camera, 0), nullptr); // the set is taken whole or not at all
    QImage cell(120, 33, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::black);
    QStyleOptionViewItem option;
    option.rect = cell.rect();
    QPainter painter(&cell);
    item.paintState(&painter, option, 0, 0, 0, Qt::AlignLeft | Qt::AlignVCenter, QFont());
    painter.end();
    QCOMPARE(cell.pixelColor(item.imageSize().width() / 2, 16), QColor(Qt::black));

    QTreeView view;
    QStandardItemModel model(0, 2);
    trimmed.lines = {1};
    auto *header = new QCmnSetupTreeHeaderView(&view, &container, true);
    view.setHeader(header);
    view.setModel(&model);
    QVERIFY(!qobject_cast<QFlatStyle *>(header->style()));
    QVERIFY(header->height() != 44 || header->maximumHeight() != 44);
}

QTEST_MAIN(TestSetupTrees)
#include "tst_setuptrees.moc"
