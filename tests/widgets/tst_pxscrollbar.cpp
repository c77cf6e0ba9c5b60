/*
 * Checks which pixmap a QPxScrollBar paints for its groove and slider, where it puts the slider,
 * and what a press does to the bar and its parent. The pixmaps are solid colours, so a single
 * pixel of grab() tells which one is in use. init() builds a fresh bar, style and parent for each
 * test and cleanup() deletes them, while the pixmaps are made once and shared. Hovering is steered
 * by moving the real cursor with QCursor::setPos(), pressing by QTest mouse events, and several
 * tests need both.
 */
#include "Widgets/PxScrollBar.h"

#include <QApplication>
#include <QCursor>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>

using UI::QPxScrollBar;
using UI::QPxScrollBarStyle;

namespace {

QPixmap solid(QColor color)
{
    QPixmap pixmap(4, 4);
    pixmap.fill(color);
    return pixmap;
}

// Counts the presses that arrive from the child. Qt passes a mouse press on to the parent widget
// when the child leaves it ignored.
class PressCounter : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

// A place well away from the bar, where the cursor is parked so that it hovers nothing.
const QPoint kFar(5000, 5000);

} // namespace

class TestPxScrollBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void heldOffTheSliderPressesOnlyTheGroove();
    void hoveringTheSliderShowsItsHoverLook();
    void grabbedSliderStaysPressedOffIt();
    void withoutPixmapsNothingIsPainted();
    void defaultMarginsNarrowTheSlider();
    void styleSetsOnlyTheExtent();
    void pressesReachTheBarAndTheParent();

private:
    // The slider as the style places it, before the bar applies its own margins.
    QRect styleSlider() const;

    // Index 0 is the normal look, 1 the hover look and 2 the pressed look, in the order in which
    // init() passes the pixmaps.
    const QColor m_groove[3] = {QColor(10, 10, 10), QColor(20, 20, 20), QColor(30, 30, 30)};
    const QColor m_handle[3] = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200)};
    QPixmap m_groovePm[3];
    QPixmap m_handlePm[3];
    PressCounter *m_parent = nullptr;
    QPxScrollBar *m_bar = nullptr;
    QPxScrollBarStyle *m_style = nullptr;
};

void TestPxScrollBar::initTestCase()
{
    // A fixed style keeps the slider's geometry independent of the platform's default.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    for (int i = 0; i < 3; ++i) {
        m_groovePm[i] = solid(m_groove[i]);
        m_handlePm[i] = solid(m_handle[i]);
    }
}

void TestPxScrollBar::init()
{
    m_parent = new PressCounter;
    m_parent->resize(100, 240);
    m_bar = new QPxScrollBar(Qt::Vertical, m_parent);
    m_style = new QPxScrollBarStyle;
    // QWidget::setStyle() does not take ownership, so the style is made a child of the bar and
    // goes away with it.
    m_style->setParent(m_bar);
    m_style->setPM_ScrollBarExtent(14);
    m_bar->setStyle(m_style);
    m_bar->setGeometry(0, 0, 14, 200);
    m_bar->setRange(0, 100);
    m_bar->setPageStep(10);
    // The bar is given pointers to pixmaps held by the test object, which outlives every bar.
    m_bar->setPixmapBG(&m_groovePm[0], &m_groovePm[1], &m_groovePm[2]);
    m_bar->setPixmapSlider(&m_handlePm[0], &m_handlePm[1], &m_handlePm[2]);
    m_parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parent));
    // Parked after the window is up, so a test starts without hover wherever the pointer was.
    QCursor::setPos(kFar);
}

void TestPxScrollBar::cleanup()
{
    // Takes the bar and its style along as children.
    delete m_parent;
}

QRect TestPxScrollBar::styleSlider() const
{
    // The option is filled by hand from the bar's public getters, because initStyleOption() is
    // protected. The slider's place depends on range, position and page step, so these must match
    // the bar.
    QStyleOptionSlider option;
    option.initFrom(m_bar);
    option.subControls = QStyle::SC_All;
    option.orientation = m_bar->orientation();
    option.minimum = m_bar->minimum();
    option.maximum = m_bar->maximum();
    option.sliderPosition = m_bar->sliderPosition();
    option.sliderValue = m_bar->value();
    option.singleStep = m_bar->singleStep();
    option.pageStep = m_bar->pageStep();
    return m_bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, m_bar);
}

void TestPxScrollBar::heldOffTheSliderPressesOnlyTheGroove()
{
    QTest::mousePress(m_bar, Qt::LeftButton, Qt::NoModifier, QPoint(7, 195));
    QCursor::setPos(m_bar->mapToGlobal(QPoint(7, 195)));
    const QRect slider = m_bar->drawnSliderRect();
    // Guards the test itself: the point must be off the slider for the colours below to mean
    // anything.
    QVERIFY(!slider.contains(QPoint(7, 195)));
    const QImage shot = m_bar->grab().toImage();
    QCOMPARE(shot.pixelColor(7, 195), m_groove[2]);
    QCOMPARE(shot.pixelColor(slider.center()), m_handle[0]);
    QTest::mouseRelease(m_bar, Qt::LeftButton, Qt::NoModifier, QPoint(7, 195));
    // The cursor still rests on this point, yet after the release the groove has its normal look
    // and not the hover one.
    QCOMPARE(m_bar->grab().toImage().pixelColor(7, 195), m_groove[0]);
}

void TestPxScrollBar::hoveringTheSliderShowsItsHoverLook()
{
    const QRect slider = m_bar->drawnSliderRect();
    QCursor::setPos(m_bar->mapToGlobal(slider.center()));
    QCOMPARE(m_bar->grab().toImage().pixelColor(slider.center()), m_handle[1]);
    QCursor::setPos(kFar);
    QCOMPARE(m_bar->grab().toImage().pixelColor(slider.center()), m_handle[0]);
}

void TestPxScrollBar::grabbedSliderStaysPressedOffIt()
{
    const QPoint on = m_bar->drawnSliderRect().center();
    QCursor::setPos(m_bar->mapToGlobal(on));
    QTest::mousePress(m_bar, Qt::LeftButton, Qt::NoModifier, on);
    QCOMPARE(m_bar->grab().toImage().pixelColor(on), m_handle[2]);
    // The cursor leaves while the button is still down. The slider must keep its pressed look
    // until the release.
    QCursor::setPos(kFar);
    const QRect slider = m_bar->drawnSliderRect();
    QCOMPARE(m_bar->grab().toImage().pixelColor(slider.center()), m_handle[2]);
    QTest::mouseRelease(m_bar, Qt::LeftButton, Qt::NoModifier, on);
    // The cursor is still far off, so the slider returns to normal and not to hover.
    QCOMPARE(m_bar->grab().toImage().pixelColor(m_bar->drawnSliderRect().center()), m_handle[0]);
}

void TestPxScrollBar::withoutPixmapsNothingIsPainted()
{
    QPxScrollBar bare(Qt::Vertical);
    bare.resize(14, 100);
    bare.setRange(0, 10);
    // Full transparency everywhere also rules out that the application's style draws its own
    // groove, slider or arrows instead.
    const QImage shot = bare.grab().toImage();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            QCOMPARE(shot.pixelColor(x, y).alpha(), 0);
}

void TestPxScrollBar::defaultMarginsNarrowTheSlider()
{
    // The margins are used as offsets for QRect::adjusted(), so the negative right value moves
    // that edge inwards. A slider on columns 0 to 13 is drawn on 2 to 11: columns 1 and 12 show
    // the groove, 2 and 11 the slider.
    QCOMPARE(m_bar->sliderAdjustMargin(), QMargins(2, 0, -2, 0));
    const QRect slider = styleSlider();
    QCOMPARE(m_bar->drawnSliderRect(), slider.adjusted(2, 0, -2, 0));
    const QImage shot = m_bar->grab().toImage();
    const int y = slider.center().y();
    QCOMPARE(shot.pixelColor(slider.left() + 1, y), m_groove[0]);
    QCOMPARE(shot.pixelColor(slider.left() + 2, y), m_handle[0]);
    QCOMPARE(shot.pixelColor(slider.right() - 2, y), m_handle[0]);
    QCOMPARE(shot.pixelColor(slider.right() - 1, y), m_groove[0]);
}

void TestPxScrollBar::styleSetsOnlyTheExtent()
{
    QPxScrollBarStyle style(QStringLiteral("Fusion"));
    // The factory hands ownership to the caller. This plain Fusion style is the reference for a
    // metric that must pass through unchanged.
    QScopedPointer<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QCOMPARE(style.pixelMetric(QStyle::PM_ScrollBarExtent), 14);
    style.setPM_ScrollBarExtent(9);
    QCOMPARE(style.pixelMetric(QStyle::PM_ScrollBarExtent), 9);
    QCOMPARE(style.pixelMetric(QStyle::PM_ScrollBarSliderMin), fusion->pixelMetric(QStyle::PM_ScrollBarSliderMin));
    // The style is already installed on the bar, and a change of the extent must reach the size
    // hint without another setStyle().
    m_style->setPM_ScrollBarExtent(21);
    QCOMPARE(m_bar->sizeHint().width(), 21);
}

void TestPxScrollBar::pressesReachTheBarAndTheParent()
{
    const int before = m_bar->value();
    // On the groove below the slider, clear of the arrow at the end: one page down.
    QTest::mousePress(m_bar, Qt::LeftButton, Qt::NoModifier, QPoint(7, 150));
    // Releasing at once ends the auto-repeat that a held press starts, so the value moves by one
    // page only: from 0 to 10.
    QTest::mouseRelease(m_bar, Qt::LeftButton, Qt::NoModifier, QPoint(7, 150));
    QCOMPARE(m_bar->value(), before + m_bar->pageStep());
    // The bar acts on the press and still lets it through to its parent.
    QCOMPARE(m_parent->presses, 1);
}

QTEST_MAIN(TestPxScrollBar)
#include "tst_pxscrollbar.moc"
