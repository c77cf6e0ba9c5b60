/*
 * Builds TListPanel from lists of FrameStruct pointers and checks the placing, selection, removal
 * and painting of its cards. The order of calls is the same throughout: setList hands over the
 * records, createItems makes a card for each, and adjustItems puts the cards in a row. The tests
 * keep the records as locals, so the panel may drop its pointers to them but must not delete them.
 */
#include "Widgets/ListPanel.h"

#include <QDir>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace UI;

namespace {

QPixmap solid(QColor color)
{
    QPixmap p(120, 80);
    p.fill(color);
    return p;
}

// mapFromScene gives viewport coordinates, so the click goes to the viewport and not to the panel
// around it. The panel is shown first so that the mapping rests on its final layout.
void press(TListPanel &panel, TFrameItem *card)
{
    panel.show();
    const QPoint at = panel.mapFromScene(card->mapToScene(card->boundingRect().center()));
    QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestListPanel : public QObject
{
    Q_OBJECT
private slots:
    void cardsStandInARow();
    void pressingSelects();
    void deleteRelaysOut();
    void brushIsOurOwnResource();
    void cardWithoutImageIsEmpty();
    void missingPathGivesNullPixmap();
    void removeAllLeavesNothing();

private:
    // A QPixmap needs the application object, which QTEST_MAIN creates before it makes this class.
    QPixmap m_red = solid(Qt::red);
};

void TestListPanel::cardsStandInARow()
{
    TListPanel panel;
    auto *list = new QList<FrameStruct *>;
    FrameStruct records[3];
    for (FrameStruct &r : records) {
        r.pixmap = &m_red;
        list->append(&r);
    }
    panel.setList(list);
    panel.createItems();
    panel.adjustItems();
    QCOMPARE(panel.items().size(), 3);
    QList<QPointF> positions;
    for (TFrameItem *card : panel.items()) {
        QCOMPARE(card->boundingRect(), QRectF(0, 0, 90, 60));
        positions << card->pos();
    }
    // Each card is 90 wide with a gap of 6, so they stand 96 apart, 10 below the top.
    QCOMPARE(positions, (QList<QPointF> {{0, 10}, {96, 10}, {192, 10}}));
}

void TestListPanel::pressingSelects()
{
    TListPanel panel;
    auto *list = new QList<FrameStruct *>;
    FrameStruct records[3];
    for (FrameStruct &r : records)
        list->append(&r);
    panel.setList(list);
    panel.createItems();
    panel.adjustItems();
    // The third card ends at 192 + 90 = 282, so all three are in view without scrolling and can be
    // clicked.
    panel.resize(400, 100);
    QSignalSpy change(&panel, &TListPanel::changeItem);
    int selected = 0;
    connect(panel.items().at(1), &TFrameItem::onSelectItem, this, [&selected](TFrameItem &) { ++selected; });
    panel.items().at(0)->select();
    QCOMPARE(change.last().at(0).toInt(), 0);
    press(panel, panel.items().at(1));
    QCOMPARE(selected, 1);
    QCOMPARE(change.last().at(0).toInt(), 1);
    // Selecting one card takes the selection from the other.
    QVERIFY(!panel.items().at(0)->isSelected());
    // Pressing the selected card again does not emit onSelectItem a second time.
    press(panel, panel.items().at(1));
    QCOMPARE(selected, 1);
}

void TestListPanel::deleteRelaysOut()
{
    TListPanel panel;
    auto *list = new QList<FrameStruct *>;
    FrameStruct records[3];
    for (FrameStruct &r : records)
        list->append(&r);
    panel.setList(list);
    panel.createItems();
    panel.adjustItems();
    // Selects the last card, so that the deletion happens in front of the selection.
    panel.items().at(2)->select();
    panel.deleteItem(1);
    // An index past the end is ignored.
    panel.deleteItem(7);
    QCOMPARE(panel.items().size(), 2);
    QCOMPARE(panel.items().at(0)->pos(), QPointF(0, 10));
    // The former third card closes the gap without another adjustItems call: deleteItem lays the
    // row out itself.
    QCOMPARE(panel.items().at(1)->pos(), QPointF(96, 10));
    // After the deletion the current index is 0, although the card selected before now stands at
    // 1.
    QCOMPARE(panel.getCurrentIndex(), 0);
}

// The brush was read from "TListPanel/brush.png" in whatever folder the program ran from.
void TestListPanel::brushIsOurOwnResource()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("TListPanel")));
    QImage planted(8, 8, QImage::Format_RGB32);
    // A colour that gives the planted file away if the panel picks it up.
    planted.fill(Qt::magenta);
    QVERIFY(planted.save(dir.filePath(QStringLiteral("TListPanel/brush.png"))));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    TListPanel panel;
    // Put back right after the constructor, before a failing check can leave the function with the
    // folder still changed.
    QDir::setCurrent(previous);
    const QImage texture = panel.backgroundBrush().textureImage().isNull() ? panel.backgroundBrush().texture().toImage()
                                                                           : panel.backgroundBrush().textureImage();
    QVERIFY(!texture.isNull());
    // Images in different formats compare as unequal, so both are brought to one format first.
    QCOMPARE(texture.convertToFormat(QImage::Format_ARGB32),
             QImage(QStringLiteral(":/Widgets/TListPanel/brush.png")).convertToFormat(QImage::Format_ARGB32));
    QVERIFY(texture.pixelColor(0, 0) != QColor(Qt::magenta));
}

void TestListPanel::cardWithoutImageIsEmpty()
{
    TListPanel panel;
    auto *list = new QList<FrameStruct *>;
    FrameStruct none;
    // Loading a missing file gives a null pixmap, so this record has a pointer but no picture
    // behind it. Together with the untouched record and the null entry, that makes three ways for
    // a card to lack an image.
    QPixmap broken(QStringLiteral("/nonexistent/frame.png"));
    FrameStruct unloaded;
    unloaded.pixmap = &broken;
    list->append(&none);
    list->append(&unloaded);
    list->append(nullptr);
    panel.setList(list);
    panel.createItems();
    panel.adjustItems();
    panel.resize(400, 100);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The samples are the middles of the first two cards: x = 45 and 96 + 45 = 141, at y = 10 + 30
    // = 40.
    const QImage image = panel.viewport()->grab().toImage();
    // The face of each card shows, without a picture.
    QCOMPARE(image.pixelColor(45, 40), image.pixelColor(141, 40));
    QVERIFY(image.pixelColor(45, 40).red() > 200);
}

void TestListPanel::missingPathGivesNullPixmap()
{
    TFrameStruct frames;
    // The entry is kept although its file cannot be loaded, and reading it gives a null pixmap,
    // just as an index past the end does.
    frames.addItem(QStringLiteral("/nonexistent/frame.png"));
    QVERIFY(frames.getItem(0).isNull());
    QVERIFY(frames.getItem(5).isNull());
    // An index outside the list is ignored; the next call removes the one real entry, and reading
    // an empty list still gives a null pixmap.
    frames.removeItem(3);
    frames.removeItem(0);
    QVERIFY(frames.getItem(0).isNull());
}

void TestListPanel::removeAllLeavesNothing()
{
    TListPanel panel;
    auto *list = new QList<FrameStruct *>;
    FrameStruct record;
    list->append(&record);
    panel.setList(list);
    panel.createItems();
    panel.removeAll();
    // Were removeAll to clear the cards alone, this call would build the card again from its
    // record; the list of records has to be emptied too.
    panel.createItems();
    panel.adjustItems();
    panel.deleteItem(0);
    QVERIFY(panel.items().isEmpty());
}

QTEST_MAIN(TestListPanel)
#include "tst_listpanel.moc"
