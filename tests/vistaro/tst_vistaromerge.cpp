#include "vistaro/Vistaro.h"
#include "vistaro/VistaroSurface.h"

#include <QSignalSpy>
#include <QWidget>
#include <QEvent>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSignalSpy>
#include <QSize>
#include <QTest>

#include <memory>

// Layout editing on the display object: cells marked by a drag, joined and split, and the
// rotation face's handle and leave button.

namespace {

constexpr int Layout1x1 = 10000;
constexpr int Layout4x4 = 10003;
const QSize SurfaceSize(400, 400); // 4 x 4 cells of 100 x 100

void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QPoint cellCentre(int column, int row)
{
    return QPoint(column * 100 + 50, row * 100 + 50);
}

// A 64 x 64 RGB32 picture, as a decoder hands one on.
struct Picture
{
    std::vector<uint32_t> pixels = std::vector<uint32_t>(64 * 64, 0xFF808080u);
    _MEDIA_INFO_T media(int tile)
    {
        _MEDIA_INFO_T info {};
        info.tile = tile;
        info.mediaType = AV_CODEC_H264;
        info.planes[0] = reinterpret_cast<uint8_t *>(pixels.data());
        info.stride0 = 64 * 4;
        info.width = 64;
        info.height = 64;
        info.format = DISP_VIDEO_OUTPUT_RGB32;
        info.pictureSize = 64 * 64 * 4;
        return info;
    }
};

} // namespace

class tst_VistaroMerge : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mergeAndSplitMarkedCells_data();
    void mergeAndSplitMarkedCells();
    void dragAcrossCellsMarksThem();
    void nothingHappensOutsideEditing();
    void savedMergeBecomesALayout();
    void handleDragTurnsThePicture_data();
    void handleDragTurnsThePicture();
    void leaveButtonEndsRotationKeepingTheAngle();

private:
    CVistaroSurface *surface() { return static_cast<CVistaroSurface *>(m_display->GetSurface()); }

    std::unique_ptr<QWidget> m_parent;
    CVistaro *m_display = nullptr;
};

void tst_VistaroMerge::init()
{
    m_parent.reset(new QWidget);
    m_parent->resize(SurfaceSize);
    m_display = CVistaro::CreateVistaro();
    m_display->SetViewLayout(Layout4x4);
    QVERIFY(m_display->Create(64, QRect(QPoint(0, 0), SurfaceSize), false, m_parent.get()));
}

void tst_VistaroMerge::cleanup()
{
    m_display->Destroy();
    CVistaro::DestroyVistaro(m_display);
    m_display = nullptr;
    m_parent.reset();
}

using Rects = QList<QRectF>;
Q_DECLARE_METATYPE(QList<QRectF>)

void tst_VistaroMerge::mergeAndSplitMarkedCells_data()
{
    QTest::addColumn<QRect>("firstMark");
    QTest::addColumn<QRect>("secondMark"); // applied after merging the first; invalid: none
    QTest::addColumn<bool>("secondMerges");
    QTest::addColumn<QRect>("widenedTo");
    QTest::addColumn<int>("views");
    QTest::addColumn<Rects>("firstViews"); // the first views in reading order

    QTest::newRow("2x2 in the corner") << QRect(0, 0, 2, 2) << QRect() << true << QRect() << 13
                                       << Rects {QRectF(0, 0, 2, 2), QRectF(2, 0, 1, 1), QRectF(3, 0, 1, 1),
                                                 QRectF(2, 1, 1, 1), QRectF(3, 1, 1, 1), QRectF(0, 2, 1, 1)};
    QTest::newRow("a row in the middle") << QRect(0, 1, 4, 1) << QRect() << true << QRect() << 13
                                         << Rects {QRectF(0, 0, 1, 1), QRectF(1, 0, 1, 1), QRectF(2, 0, 1, 1),
                                                   QRectF(3, 0, 1, 1), QRectF(0, 1, 4, 1), QRectF(0, 2, 1, 1)};
    QTest::newRow("a mark touching a joined view widens over it")
        << QRect(0, 0, 2, 2) << QRect(1, 1, 2, 1) << true << QRect(0, 0, 3, 2) << 11
        << Rects {QRectF(0, 0, 3, 2), QRectF(3, 0, 1, 1), QRectF(3, 1, 1, 1), QRectF(0, 2, 1, 1)};
    QTest::newRow("splitting gives single cells back")
        << QRect(1, 1, 3, 3) << QRect(2, 2, 1, 1) << false << QRect(1, 1, 3, 3) << 16
        << Rects {QRectF(0, 0, 1, 1), QRectF(1, 0, 1, 1)};
    QTest::newRow("one cell joins nothing")
        << QRect(2, 2, 1, 1) << QRect() << true << QRect() << 16 << Rects {QRectF(0, 0, 1, 1)};
}

void tst_VistaroMerge::mergeAndSplitMarkedCells()
{
    QFETCH(QRect, firstMark);
    QFETCH(QRect, secondMark);
    QFETCH(bool, secondMerges);
    QFETCH(QRect, widenedTo);
    QFETCH(int, views);
    QFETCH(Rects, firstViews);

    m_display->SetEnableCustomLayout(true);
    m_display->SetMergeSelection(firstMark);
    QCOMPARE(m_display->GetMergeSelection(), firstMark);
    m_display->SetMerge(true);
    QVERIFY(!m_display->GetMergeSelection().isValid());
    if (secondMark.isValid()) {
        m_display->SetMergeSelection(secondMark);
        QCOMPARE(m_display->GetMergeSelection(), widenedTo);
        m_display->SetMerge(secondMerges);
    }
    const CLayoutItem item = m_display->GetCurrentLayoutItem();
    QCOMPARE(item.m_mapViews.size(), views);
    QCOMPARE(int(item.m_nNumberOfView), views);
    QCOMPARE(m_display->GetViewCount(Layout4x4), views);
    QCOMPARE(item.m_mapViews.firstKey(), 0);
    QCOMPARE(item.m_mapViews.lastKey(), views - 1);
    for (int view = 0; view < firstViews.size(); ++view)
        QCOMPARE(item.m_mapViews.value(view), firstViews.at(view));
    // The tiles follow the edited grid at once.
    QRect tile;
    QVERIFY(m_display->GetRect(0, tile));
    QCOMPARE(tile.topLeft(), QPoint(0, 0));
    QCOMPARE(tile.size(), (firstViews.first().size() * 100).toSize());
}

void tst_VistaroMerge::dragAcrossCellsMarksThem()
{
    m_display->SetEnableCustomLayout(true);
    sendMouse(surface(), QEvent::MouseButtonPress, cellCentre(2, 1), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(m_display->GetMergeSelection(), QRect(2, 1, 1, 1));
    // Backwards and upwards: the mark spans both corners.
    sendMouse(surface(), QEvent::MouseMove, cellCentre(1, 0), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(m_display->GetMergeSelection(), QRect(1, 0, 2, 2));
    sendMouse(surface(), QEvent::MouseMove, cellCentre(0, 3), Qt::NoButton, Qt::LeftButton);
    sendMouse(surface(), QEvent::MouseButtonRelease, cellCentre(0, 3), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(m_display->GetMergeSelection(), QRect(0, 1, 3, 3));

    // The mark is drawn over the cells.
    const QImage shot = surface()->grab().toImage();
    const QRgb marked = shot.pixel(cellCentre(1, 2));
    const QRgb plain = shot.pixel(cellCentre(3, 0));
    QVERIFY2(marked != plain, "the marked cells look like the others");

    m_display->SetMerge(true);
    QCOMPARE(m_display->GetViewCount(Layout4x4), 16 - 9 + 1);
    // A right-click while editing asks for the layout menu, not the tile menu.
    QSignalSpy layoutMenu(surface(), SIGNAL(signalCustomLayoutContextMenu(QMouseEvent *)));
    QSignalSpy tileMenu(surface(), SIGNAL(signalContextMenu(QMouseEvent *)));
    sendMouse(surface(), QEvent::MouseButtonPress, cellCentre(1, 2), Qt::RightButton, Qt::RightButton);
    QCOMPARE(layoutMenu.count(), 1);
    QCOMPARE(tileMenu.count(), 0);
}

void tst_VistaroMerge::nothingHappensOutsideEditing()
{
    m_display->SetMergeSelection(QRect(0, 0, 2, 2));
    QVERIFY(!m_display->GetMergeSelection().isValid());
    m_display->SetMerge(true);
    QCOMPARE(m_display->GetViewCount(Layout4x4), 16);

    // Marks outside the grid are refused; leaving editing forgets the mark and the edit.
    m_display->SetEnableCustomLayout(true);
    m_display->SetMergeSelection(QRect(3, 3, 2, 1));
    QVERIFY(!m_display->GetMergeSelection().isValid());
    m_display->SetMergeSelection(QRect(0, 0, 2, 1));
    m_display->SetMerge(true);
    QCOMPARE(m_display->GetViewCount(Layout4x4), 15);
    m_display->SetMergeSelection(QRect(2, 2, 2, 2));
    m_display->SetEnableCustomLayout(false);
    QCOMPARE(m_display->GetViewCount(Layout4x4), 16);
    QVERIFY(!m_display->GetMergeSelection().isValid());
    // A new edit starts without the old mark.
    m_display->SetEnableCustomLayout(true);
    QVERIFY(!m_display->GetMergeSelection().isValid());
    m_display->SetMerge(true);
    QCOMPARE(m_display->GetViewCount(Layout4x4), 16);
}

void tst_VistaroMerge::savedMergeBecomesALayout()
{
    m_display->SetEnableCustomLayout(true);
    m_display->SetMergeSelection(QRect(0, 0, 3, 3));
    m_display->SetMerge(true);
    QVERIFY(m_display->SaveLayout(Layout4x4, QStringLiteral("big corner"), true));
    m_display->SetEnableCustomLayout(false);
    const int id = m_display->GetViewLayout();
    QVERIFY(id >= CLayoutItem::FirstCustomLayoutId && id <= CLayoutItem::LastCustomLayoutId);
    CLayoutItem stored;
    QVERIFY(m_display->GetLayout(id, stored));
    QCOMPARE(stored.m_strName, QStringLiteral("big corner"));
    QCOMPARE(stored.m_mapViews.size(), 8);
    QCOMPARE(stored.m_mapViews.value(0), QRectF(0, 0, 3, 3));
    QString xml;
    QVERIFY(m_display->GetLayoutXml(id, xml));
    CLayoutItem reread;
    QVERIFY(reread.Xml2Layout(xml));
    QCOMPARE(reread.m_mapViews, stored.m_mapViews);
    // The built-in grid is untouched.
    CLayoutItem builtIn;
    QVERIFY(m_display->GetLayout(Layout4x4, builtIn));
    QCOMPARE(builtIn.m_mapViews.size(), 16);
}

void tst_VistaroMerge::handleDragTurnsThePicture_data()
{
    QTest::addColumn<QPoint>("towards"); // from the tile's centre
    QTest::addColumn<float>("angle");
    QTest::newRow("right") << QPoint(120, 0) << 90.0f;
    QTest::newRow("below") << QPoint(0, 120) << 180.0f;
    QTest::newRow("left") << QPoint(-120, 0) << -90.0f;
    QTest::newRow("up and right") << QPoint(100, -100) << 45.0f;
}

void tst_VistaroMerge::handleDragTurnsThePicture()
{
    QFETCH(QPoint, towards);
    QFETCH(float, angle);
    m_display->SetViewLayout(Layout1x1);
    Picture picture;
    _MEDIA_INFO_T media = picture.media(0);
    QVERIFY(m_display->MediaRender(&media, false));
    QVERIFY(!surface()->RotationHandleRect(0).isValid());
    m_display->SetEnableRotation(0, true, 0.0f);
    const QRect handle = surface()->RotationHandleRect(0);
    QVERIFY(handle.isValid());
    QVERIFY2(handle.center().y() < 200 && qAbs(handle.center().x() - 200) <= 1, "the handle is not above the centre");

    QSignalSpy drags(surface(), SIGNAL(signalExchangeChannel(int, int)));
    sendMouse(surface(), QEvent::MouseButtonPress, handle.center(), Qt::LeftButton, Qt::LeftButton);
    sendMouse(surface(), QEvent::MouseMove, QPoint(200, 200) + towards, Qt::NoButton, Qt::LeftButton);
    sendMouse(surface(), QEvent::MouseButtonRelease, QPoint(200, 200) + towards, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(m_display->GetRotationAngle(0), angle);
    QVERIFY(m_display->IsEnableRotation(0));
    QCOMPARE(drags.count(), 0);
    // The handle follows the angle.
    const QPoint moved = surface()->RotationHandleRect(0).center() - QPoint(200, 200);
    QVERIFY2(QPoint::dotProduct(moved, towards) > 0, "the handle did not move with the picture");
}

void tst_VistaroMerge::leaveButtonEndsRotationKeepingTheAngle()
{
    m_display->SetViewLayout(Layout1x1);
    m_display->SetEnableRotation(0, true, 90.0f);
    const QRect back = surface()->RotationBackRect(0);
    QVERIFY(back.isValid());
    QSignalSpy exits(surface(), SIGNAL(signalExitRotation(int, float)));
    // Let go elsewhere: nothing.
    sendMouse(surface(), QEvent::MouseButtonPress, back.center(), Qt::LeftButton, Qt::LeftButton);
    sendMouse(surface(), QEvent::MouseButtonRelease, QPoint(300, 300), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(exits.count(), 0);
    QTest::mouseClick(surface(), Qt::LeftButton, {}, back.center());
    QCOMPARE(exits.count(), 1);
    QCOMPARE(exits.first().at(0).toInt(), 0);
    QCOMPARE(exits.first().at(1).toFloat(), 90.0f);
    QVERIFY(!m_display->IsEnableRotation(0));
    QCOMPARE(m_display->GetRotationAngle(0), 90.0f);
    QVERIFY(!surface()->RotationBackRect(0).isValid());
}

QTEST_MAIN(tst_VistaroMerge)
#include "tst_vistaromerge.moc"
