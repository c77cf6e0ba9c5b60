/*
 * Checks how UI::PixmapWidget picks its state from enabled, press, focus, force-select and hover,
 * and what it then paints. The widgets are never shown: events are sent to them directly and
 * grab() renders them into an image whose pixels are compared. Image and widget coordinates agree
 * only at a device pixel ratio of 1. The remaining tests cover the border, the inset background
 * and the size reported for each draw mode.
 */
#include "Widgets/PixmapWidget.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

using UI::PixmapWidget;

namespace {

// Indexed by state: 0 normal, 1 pressed, 2 hover, 3 disabled, 4 selected. Each red differs, so a
// single pixel tells which state was painted.
const QColor kState[5] = {QColor(10, 0, 0), QColor(20, 0, 0), QColor(30, 0, 0), QColor(40, 0, 0), QColor(50, 0, 0)};

// sendEvent delivers at once, so the widget has changed state when this returns and the event can
// live on the stack. Focus events need their own class because QWidget passes them on as
// QFocusEvent.
void send(QWidget *widget, QEvent::Type type)
{
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        QFocusEvent event(type);
        QApplication::sendEvent(widget, &event);
    } else {
        QEvent event(type);
        QApplication::sendEvent(widget, &event);
    }
}

} // namespace

class TestPixmapWidget : public QObject
{
    Q_OBJECT
private slots:
    void stateIndex_data();
    void stateIndex();
    void enteringFocusedWidgetSetsNoHover();
    void focusLossClearsPress();
    void borderCoversEveryEdge_data();
    void borderCoversEveryEdge();
    void adjustedBackgroundRect();
    void sizeFollowsDrawMode();
};

// The rows fix the precedence: disabled, then pressed together with focus or force, pressed alone,
// focus, hover, normal. The "pressed" row is hovered as well, so it also proves that a press beats
// hover.
void TestPixmapWidget::stateIndex_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("focus");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<int>("index");
    QTest::newRow("disabled wins") << false << true << true << true << true << 3;
    QTest::newRow("pressed and focused is selected") << true << true << true << false << false << 4;
    QTest::newRow("pressed and forced is selected") << true << true << false << true << false << 4;
    QTest::newRow("pressed") << true << true << false << false << true << 1;
    QTest::newRow("focused") << true << false << true << false << false << 4;
    QTest::newRow("hover") << true << false << false << false << true << 2;
    QTest::newRow("normal") << true << false << false << false << false << 0;
}

void TestPixmapWidget::stateIndex()
{
    QFETCH(bool, enabled);
    QFETCH(bool, pressed);
    QFETCH(bool, focus);
    QFETCH(bool, force);
    QFETCH(bool, hovered);
    QFETCH(int, index);
    PixmapWidget widget(nullptr, QStringLiteral("w"));
    widget.resize(20, 10);
    widget.setColors(kState[0], kState[1], kState[2], kState[3], kState[4]);
    // Enter goes before FocusIn, as a widget that already has the focus does not take up hover.
    if (hovered)
        send(&widget, QEvent::Enter);
    if (focus)
        send(&widget, QEvent::FocusIn);
    widget.setForceSelect(force);
    if (pressed)
        QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Disabling comes last because a disabled widget receives no mouse press, and the first row
    // needs one.
    widget.setEnabled(enabled);
    QCOMPARE(widget.currentStateIndex(), index);
    QCOMPARE(widget.getCurrentColor(), kState[index]);
    QCOMPARE(widget.grab().toImage().pixelColor(10, 5), kState[index]);
}

void TestPixmapWidget::enteringFocusedWidgetSetsNoHover()
{
    PixmapWidget widget(nullptr, QStringLiteral("w"));
    send(&widget, QEvent::FocusIn);
    send(&widget, QEvent::Enter);
    // While the focus lasts, state 4 would hide a stored hover. Once it is gone, a wrongly kept
    // hover would show up as state 2.
    send(&widget, QEvent::FocusOut);
    QCOMPARE(widget.currentStateIndex(), 0);
}

void TestPixmapWidget::focusLossClearsPress()
{
    PixmapWidget widget(nullptr, QStringLiteral("w"));
    widget.resize(20, 10);
    // The button is never released, so only the loss of focus can end the press.
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(widget.currentStateIndex(), 1);
    send(&widget, QEvent::FocusOut);
    QCOMPARE(widget.currentStateIndex(), 0);
}

void TestPixmapWidget::borderCoversEveryEdge_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("1 px") << 1;
    QTest::newRow("3 px") << 3;
}

// Outlining rect() with the pen strokes the right and bottom sides one pixel outside the widget, so
// a 1-px border lost those two sides; the border lies inside on all four.
void TestPixmapWidget::borderCoversEveryEdge()
{
    QFETCH(int, width);
    PixmapWidget widget(nullptr, QStringLiteral("w"));
    widget.resize(30, 20);
    widget.setColors(QColor(0, 0, 200));
    const QColor border(200, 0, 0);
    widget.setBorderColor(border);
    widget.setBorderWidth(width);
    const QImage shot = widget.grab().toImage();
    // For a width of 3 this samples columns 0 to 2 and 27 to 29, and rows 0 to 2 and 17 to 19, of
    // the 30 by 20 widget.
    for (int i = 0; i < width; ++i) {
        QCOMPARE(shot.pixelColor(i, 10), border);
        QCOMPARE(shot.pixelColor(29 - i, 10), border);
        QCOMPARE(shot.pixelColor(15, i), border);
        QCOMPARE(shot.pixelColor(15, 19 - i), border);
    }
    // The next pixel inwards must be background again, or the border is too thick: with width 3
    // these are columns 3 and 26 and row 16.
    QCOMPARE(shot.pixelColor(width, 10), QColor(0, 0, 200));
    QCOMPARE(shot.pixelColor(29 - width, 10), QColor(0, 0, 200));
    QCOMPARE(shot.pixelColor(15, 19 - width), QColor(0, 0, 200));
}

void TestPixmapWidget::adjustedBackgroundRect()
{
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    // The parent is green so that the strip the widget leaves unpainted can be told from its own
    // blue.
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    parent.setPalette(palette);
    parent.resize(100, 30);
    PixmapWidget widget(&parent, QStringLiteral("w"));
    widget.resize(100, 30);
    widget.setColors(QColor(0, 0, 200));
    widget.setBGRectAdjusted(2, 2, -2, -2);
    const QImage shot = parent.grab().toImage();
    // The offsets are added to the inclusive corners (0, 0) and (99, 29) of the widget, which
    // gives (2, 2) and (97, 27).
    QCOMPARE(widget.backgroundRect(), QRect(QPoint(2, 2), QPoint(97, 27)));
    QCOMPARE(shot.pixelColor(2, 2), QColor(0, 0, 200));
    QCOMPARE(shot.pixelColor(97, 27), QColor(0, 0, 200));
    QCOMPARE(shot.pixelColor(1, 1), QColor(0, 128, 0));
    QCOMPARE(shot.pixelColor(98, 28), QColor(0, 128, 0));
}

// Mode 1 reports the widget's own size, mode 0 the pixmap's, and mode 2 an empty size. The widget
// is 40 by 20 and the picture 200 by 100, so the results cannot be confused.
void TestPixmapWidget::sizeFollowsDrawMode()
{
    PixmapWidget widget(nullptr, QStringLiteral("w"));
    widget.resize(40, 20);
    QPixmap big(200, 100);
    big.fill(Qt::red);
    widget.setPixmap(&big, 1);
    QCOMPARE(widget.GetSize(), QSize(40, 20));
    widget.setPixmap(&big, 0);
    QCOMPARE(widget.GetSize(), QSize(200, 100));
    widget.setPixmap(&big, 2);
    QCOMPARE(widget.GetSize(), QSize(0, 0));
    // Mode 0 would report the picture's size, so a null pointer has to give an empty size rather
    // than the earlier 200 by 100.
    widget.setPixmap(nullptr, 0);
    QCOMPARE(widget.GetSize(), QSize(0, 0));
}

QTEST_MAIN(TestPixmapWidget)
#include "tst_pixmapwidget.moc"
