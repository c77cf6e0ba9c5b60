// Cell painters and the flat style, painted offscreen and read back with grab().
#include "Widgets/FlatStyle.h"
#include "Widgets/PxItemDelegates.h"
#include "Widgets/PxTableView.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QTest>

using namespace UI;

namespace {

// Plain colours let a test find an icon or indicator by its colour alone. The fill is needed
// because a new QPixmap starts with undefined content.
QPixmap solid(QSize size, QColor color)
{
    QPixmap p(size);
    p.fill(color);
    return p;
}

// Bounding box of the pixels that differ between two pictures of the same size.
QRect difference(const QImage &a, const QImage &b)
{
    // Starts as a null rectangle, and uniting with a null rectangle yields the other one.
    // Identical pictures therefore give an empty result, which the tests use as "nothing differs".
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Bounding box of the pixels close to `color`.
QRect pixelsOf(const QImage &image, QColor color, int tolerance = 60)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Sums the three channel distances. With tolerance 60 and pure red, (235, 20, 19) adds
            // up to 59 and counts, while (235, 20, 20) adds up to 60 and does not.
            if (qAbs(c.red() - color.red()) + qAbs(c.green() - color.green()) + qAbs(c.blue() - color.blue())
                < tolerance)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

int openEditors(QAbstractItemView &view)
{
    int open = 0;
    // A closed editor can stay behind as a hidden child until its deferred deletion runs, so only
    // visible ones count as open.
    for (QLineEdit *edit : view.viewport()->findChildren<QLineEdit *>())
        open += edit->isVisible() ? 1 : 0;
    return open;
}

// A view on a proxy on a model. Indexes given to the view must come from the proxy, not from the
// model. The member order matters as well: the view is destroyed first and the model last, so
// nothing outlives what it reads from.
struct Table
{
    QPxTableViewItemModel model;
    QPxTableViewItemProxyModel proxy;
    QPxTableView view;
    Table()
    {
        proxy.setSourceModel(&model);
        view.setModel(&proxy);
        view.horizontalHeader()->hide();
        view.verticalHeader()->hide();
        QPalette p = view.palette();
        // Red text on white lets pixelsOf find the painted text by colour.
        p.setColor(QPalette::Text, Qt::red);
        p.setColor(QPalette::Base, Qt::white);
        view.setPalette(p);
        view.setAutoFillBackground(true);
        // The same white for all three colours, so that the background adds no difference between
        // two rows.
        view.setBackGroundColor(Qt::white, Qt::white, Qt::white);
    }
    QImage cell(int row, int column)
    {
        // visualRect answers in viewport coordinates, hence the grab of the viewport and not of
        // the view. Pixel positions in the result count from the cell's top left corner.
        const QRect r = view.visualRect(proxy.index(row, column));
        return view.viewport()->grab(r).toImage();
    }
};

} // namespace

// Holds no data members: each slot builds its own widgets, so the order of the slots carries no
// meaning.
class TestViewPainting : public QObject
{
    Q_OBJECT
private slots:
    void overlayTextSitsAtTwelveFifteenFromIcon();
    void overlayNeedsAnIcon();
    void rightInsetStaysFreeOfText();
    void rowHeightIsFixed();
    void generalDelegateEditsACellOnce();
    void dockDelegateNeverEdits();
    void indicatorPlacement_data();
    void indicatorPlacement();
    void checkedHoverImage();
    void plainCheckBoxKeepsApplicationLook();
    void rowSeparators();
};

// Two rows with the same icon differ just in the text stored under UserRole + 2. Subtracting one
// picture from the other leaves the overlay text alone, and its bounding box gives the offset
// directly.
void TestViewPainting::overlayTextSitsAtTwelveFifteenFromIcon()
{
    Table t;
    auto *plain = new QStandardItem(QIcon(solid(QSize(16, 16), Qt::blue)), QString());
    auto *marked = new QStandardItem(QIcon(solid(QSize(16, 16), Qt::blue)), QString());
    marked->setData(QStringLiteral("3"), Qt::UserRole + 2);
    t.model.appendRow(plain);
    t.model.appendRow(marked);
    t.view.setItemDelegate(new QPxTableViewStyledItemDelegate(&t.view, 0));
    // Sizes are set before the window is shown and grabbed, so both cells are painted at their
    // final width.
    t.view.setColumnWidth(0, 80);
    t.view.resize(120, 80);
    t.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.view));
    const QRect box = difference(t.cell(0, 0), t.cell(1, 0));
    // An empty box would mean that no overlay was painted; checking it first separates that from a
    // wrong position.
    QVERIFY(!box.isEmpty());
    // The glyph's own bearing puts its first pixels a little inside the text rectangle.
    QVERIFY2(box.left() >= 12 && box.left() <= 14, qPrintable(QString::number(box.left())));
    QVERIFY2(box.top() >= 15 && box.top() <= 18, qPrintable(QString::number(box.top())));
}

// The same comparison as with icons, but neither row has one. The stored "3" must then change no
// pixel.
void TestViewPainting::overlayNeedsAnIcon()
{
    Table t;
    t.model.appendRow(new QStandardItem(QString()));
    auto *marked = new QStandardItem(QString());
    marked->setData(QStringLiteral("3"), Qt::UserRole + 2);
    t.model.appendRow(marked);
    t.view.setItemDelegate(new QPxTableViewStyledItemDelegate(&t.view, 0));
    t.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.view));
    QVERIFY(difference(t.cell(0, 0), t.cell(1, 0)).isEmpty());
}

void TestViewPainting::rightInsetStaysFreeOfText()
{
    Table t;
    // Sixty wide letters overflow the 150 pixel column, so the text runs up to whatever right
    // limit the delegate sets.
    const QString text(60, QLatin1Char('W'));
    t.model.appendRow(new QStandardItem(text));
    auto *inset = new QStandardItem(text);
    // An inset of 20 in a column of 150 must keep the text left of x = 130.
    inset->setData(20, Qt::UserRole + 4);
    t.model.appendRow(inset);
    t.view.setItemDelegate(new QDockEventViewStyledItemDelegate(&t.view));
    t.view.setColumnWidth(0, 150);
    t.view.resize(200, 80);
    t.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.view));
    const QRect full = pixelsOf(t.cell(0, 0), Qt::red);
    const QRect cut = pixelsOf(t.cell(1, 0), Qt::red);
    // The control case: without an inset the text does reach x = 130 or beyond. If it did not, the
    // check on the cut row would prove nothing.
    QVERIFY(full.right() >= 150 - 20);
    QVERIFY2(cut.right() < 150 - 20, qPrintable(QString::number(cut.right())));
}

void TestViewPainting::rowHeightIsFixed()
{
    Table t;
    t.model.appendRow(new QStandardItem(QStringLiteral("x")));
    QFont big = t.view.font();
    // A font taller than the row. A height derived from the font could not come out as 23.
    big.setPixelSize(40);
    t.view.setFont(big);
    // Not installed on the view: sizeHint is called directly, which is why the option gets its
    // font by hand.
    QPxTableViewStyledItemDelegate delegate(&t.view, 0);
    QStyleOptionViewItem option;
    option.font = big;
    QCOMPARE(delegate.sizeHint(option, t.proxy.index(0, 0)).height(), 23);
    delegate.setRowHeight(30);
    QCOMPARE(delegate.sizeHint(option, t.proxy.index(0, 0)).height(), 30);
}

// Opening the editor once also clears the item's editable flag, and that flag is what refuses the
// second attempt. The item is read from the source model, so the change is seen to pass through
// the proxy.
void TestViewPainting::generalDelegateEditsACellOnce()
{
    Table t;
    t.model.appendRow(new QStandardItem(QStringLiteral("name")));
    t.view.setItemDelegate(new QPxTableViewStyledItemDelegate(&t.view, 0));
    t.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.view));
    const QModelIndex index = t.proxy.index(0, 0);
    t.view.edit(index);
    // Item views make their editors children of the viewport, so that is where to look.
    QLineEdit *editor = t.view.viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QCOMPARE(editor->palette().brush(editor->backgroundRole()).color(), QColor(Qt::darkGray));
    QVERIFY(!t.model.item(0)->isEditable());
    QTest::keyClick(editor, Qt::Key_Escape);
    // Escape must have closed the first editor before the second attempt, or the final count could
    // be the old one.
    QTRY_COMPARE(openEditors(t.view), 0);
    t.view.edit(index);
    // Gives an editor that opened by mistake the chance to show up before counting.
    QCoreApplication::processEvents();
    QCOMPARE(openEditors(t.view), 0);
}

void TestViewPainting::dockDelegateNeverEdits()
{
    Table t;
    t.model.appendRow(new QStandardItem(QStringLiteral("name")));
    t.view.setItemDelegate(new QDockEventViewStyledItemDelegate(&t.view));
    t.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.view));
    // The same model and proxy do open an editor with the other delegate, so the refusal comes
    // from this one.
    t.view.edit(t.proxy.index(0, 0));
    QCoreApplication::processEvents();
    QCOMPARE(openEditors(t.view), 0);
}

void TestViewPainting::indicatorPlacement_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("label");
    // The box is 40 wide in this case and the image 10, so centring puts it at (40 - 10) / 2 = 15.
    QTest::newRow("no text: centred") << QString() << 15 << false;
    QTest::newRow("text: left") << "Camera" << 0 << true;
    // The literal word "empty" is a case of its own: placed like a box with text, yet drawn
    // without a label.
    QTest::newRow("\"empty\": left, no label") << "empty" << 0 << false;
}

void TestViewPainting::indicatorPlacement()
{
    QFETCH(QString, text);
    QFETCH(int, left);
    QFETCH(bool, label);
    // Hover images share the colour of their normal ones, so the mouse pointer's position cannot
    // affect the result. They are handed over by address and declared before the host, so they
    // outlive the box that uses them.
    QPixmap off = solid(QSize(10, 10), Qt::red), offHover = solid(QSize(10, 10), Qt::red);
    QPixmap on = solid(QSize(10, 10), Qt::green), onHover = solid(QSize(10, 10), Qt::green);
    QWidget host;
    auto *box = new QCheckBox(text, &host);
    auto *style = new QFlatStyle(box->style(), box);
    style->setCheckBoxImage(&off, &offHover, &on, &onHover);
    box->setStyle(style);
    QPalette p = box->palette();
    // Blue for the label on a white ground keeps label, indicator and background apart by colour.
    p.setColor(QPalette::WindowText, Qt::blue);
    p.setColor(QPalette::Window, Qt::white);
    box->setPalette(p);
    box->setAutoFillBackground(true);
    box->setGeometry(0, 0, 120, 20);
    if (text.isEmpty())
        box->setGeometry(0, 0, 40, 20);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QImage image = box->grab().toImage();
    // The box is unchecked, so the red image is expected, at its own size and centred vertically:
    // (20 - 10) / 2 = 5.
    QCOMPARE(pixelsOf(image, Qt::red, 30), QRect(left, 5, 10, 10));
    // Smoothed glyph edges are rarely pure blue, hence the wide tolerance. White and red are both
    // 510 away from blue and still do not match.
    QCOMPARE(!pixelsOf(image, Qt::blue, 200).isEmpty(), label);
}

void TestViewPainting::checkedHoverImage()
{
    // Four different colours, so the sampled pixel tells which image was chosen.
    QPixmap off = solid(QSize(10, 10), Qt::red), offHover = solid(QSize(10, 10), Qt::yellow);
    QPixmap on = solid(QSize(10, 10), Qt::green), onHover = solid(QSize(10, 10), Qt::cyan);
    QFlatStyle style;
    style.setCheckBoxImage(&off, &offHover, &on, &onHover);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 20, 20);
    option.state = QStyle::State_Enabled | QStyle::State_On | QStyle::State_MouseOver;
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is read or painted on again.
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    }
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::cyan));
    // Clears the hover flag and keeps State_On, so the result must change from cyan to green, not
    // to an unchecked image.
    option.state &= ~QStyle::State_MouseOver;
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    }
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::green));
}

// A flat style made over a widget's style() took the application style as its own base and
// became its proxy: every plain widget then drew through it, and deleting the flat style deleted
// the application style. Now each flat style draws on a base of its own.
void TestViewPainting::plainCheckBoxKeepsApplicationLook()
{
    QStyle *appStyle = QApplication::style();
    QCheckBox reference(QStringLiteral("plain"));
    reference.resize(100, 24);
    // Taken before any flat style exists in this test, as the picture to compare with afterwards.
    // The common format makes the images comparable.
    const QImage before = reference.grab().toImage().convertToFormat(QImage::Format_RGB32);

    QPixmap off = solid(QSize(13, 13), Qt::red);
    auto *flat = new QCheckBox(QStringLiteral("flat"));
    auto *style = new QFlatStyle(flat->style(), flat);
    style->setCheckBoxImage(&off, &off, &off, &off);
    flat->setStyle(style);
    // Created after the flat style, while the reference was created before it: both new and
    // existing widgets must look the same.
    QScopedPointer<QCheckBox> plain(new QCheckBox(QStringLiteral("plain")));
    plain->resize(100, 24);

    QVERIFY(style->baseStyle() != appStyle);
    // A style that no proxy style wraps is its own proxy.
    QCOMPARE(appStyle->proxy(), appStyle);
    QCOMPARE(QApplication::style(), appStyle);
    QCOMPARE(plain->grab().toImage().convertToFormat(QImage::Format_RGB32), before);
    QCOMPARE(reference.grab().toImage().convertToFormat(QImage::Format_RGB32), before);

    // A second flat style and the deletion of the first leave the application style alone.
    QFlatStyle second(plain->style());
    // The style is a child of the box and is deleted with it. The reference is painted once more
    // afterwards, which needs an intact application style.
    delete flat;
    QCOMPARE(appStyle->proxy(), appStyle);
    QCOMPARE(reference.grab().toImage().convertToFormat(QImage::Format_RGB32), before);
}

void TestViewPainting::rowSeparators()
{
    QStringListModel model({"a", "b", "c"});
    QListView view;
    auto *style = new QFlatStyle(view.style(), &view);
    view.setStyle(style);
    view.setModel(&model);
    QPalette p = view.palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Window, Qt::white);
    view.setPalette(p);
    view.setFrameShape(QFrame::NoFrame);
    view.resize(100, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage image = view.viewport()->grab().toImage();
    const QRect first = view.visualRect(model.index(0, 0));
    const QRect second = view.visualRect(model.index(1, 0));
    const QColor line(28, 45, 63);
    QCOMPARE(image.pixelColor(5, 0), line);
    QCOMPARE(image.pixelColor(5, first.bottom()), line);
    QCOMPARE(image.pixelColor(5, second.bottom()), line);
    // The first row has a line at its top and bottom, later rows just at the bottom. Neighbours
    // thus share one line instead of showing two next to each other.
    QVERIFY(image.pixelColor(5, second.top()) != line);
}

QTEST_MAIN(TestViewPainting)
#include "tst_viewpainting.moc"
