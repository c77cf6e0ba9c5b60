/*
 * Feeds a PxFramelessHelper presses, moves and releases at global points and checks the geometry,
 * cursor, band and flags that result. Qt Test calls init and cleanup around each test and each
 * data row, so a case starts from a fresh helper and a shown window at (100, 100), 400 x 300, with
 * resizing and its band switched on and moving switched off. Cases that need other settings change
 * them before the press. The border width is static and outlives the helper, so cleanup puts it
 * back.
 */
#include "Widgets/PxFramelessHelper.h"

#include <QDialog>
#include <QRubberBand>
#include <QScopedPointer>
#include <QTest>
#include <QScreen>
#include <QWindow>

namespace {

// A frameless 400 x 300 window at (100, 100) registered as the main window registers itself.
class Window : public QWidget
{
public:
    // Counted only for the repaint test, which zeroes it in the middle of a drag.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// The argument is unused: any visible top-level band counts, whichever window it belongs to, and a
// hidden one is passed over. Null means that no band is showing.
QRubberBand *bandOf(QWidget *)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto band = qobject_cast<QRubberBand *>(w))
            if (band->isVisible())
                return band;
    return nullptr;
}

// Mouse input goes through the window system interface, so that the application's button state
// follows the presses as it does with a real mouse.
void press(QWidget *w, QPoint global)
{
    // windowHandle() is null until the widget has a native window, so these three helpers need a
    // window that has been shown, as init ensures.
    QTest::mousePress(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapFromGlobal(global));
}
void moveTo(QWidget *w, QPoint global)
{
    // The global point is converted against the window's position at the time of the call. After a
    // live move from (100, 100) to (120, 120), global (320, 270) is local (200, 150), the same
    // local point that a press at (300, 250) had before the move.
    QTest::mouseMove(w->windowHandle(), w->mapFromGlobal(global));
}
void release(QWidget *w, QPoint global)
{
    QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapFromGlobal(global));
}

} // namespace

class TestFramelessHelper : public QObject
{
    Q_OBJECT
private slots:
    // A slot whose name ends in _data supplies the rows for the test of the same name; init and
    // cleanup are hooks rather than tests.
    void init();
    void cleanup();
    void classification_data();
    void classification();
    void cursorShapes_data();
    void cursorShapes();
    void liveResize_data();
    void liveResize();
    void rubberBandAppliesOnRelease();
    void rubberBandRepaintsOnlyOnChange();
    void movableWithAndWithoutBand();
    void notMovableChangesNothing();
    void maximisedDoesNotResize();
    void bandFlagsCreateAndDeleteBands();
    void negativeBorderWidthIgnored();
    void registrationKeepsWindowTypeOfParentedWindow();
    void unregisteringRestoresFlagsAndVisibility();
    void destroyedWidgetIsDropped();

private:
    QScopedPointer<PxFramelessHelper> m_helper;
    QScopedPointer<Window> m_window;
};

void TestFramelessHelper::init()
{
    m_helper.reset(new PxFramelessHelper);
    m_window.reset(new Window);
    // The rows of liveResize that go past the minimum rest on this size: a drag that would leave
    // less than 200 x 150 has to be refused.
    m_window->setMinimumSize(200, 150);
    m_window->setGeometry(100, 100, 400, 300);
    m_helper->activateOn(m_window.data());
    // Moving off and the resize band on are the starting point that the tests assume without
    // repeating it.
    m_helper->setWidgetMovable(false);
    m_helper->setWidgetResizable(true);
    m_helper->useRubberBandOnMove(false);
    m_helper->useRubberBandOnResize(true);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.data()));
    // Every point in the tests is worked out from this rectangle. If the window system places the
    // window elsewhere, the case stops here instead of failing later with misleading numbers.
    QCOMPARE(m_window->frameGeometry(), QRect(100, 100, 400, 300));
}

void TestFramelessHelper::cleanup()
{
    // The window is destroyed while still registered, so each test also ends with the helper
    // outliving a widget it was activated on.
    m_window.reset();
    m_helper.reset();
    m_helper.reset();
    // negativeBorderWidthIgnored leaves this at 8, and the edge points of the other tests are
    // chosen for 5.
    PxCursorPosCalculator::mBorderWidth = 5;
}

void TestFramelessHelper::classification_data()
{
    // With a border of 5 both ends of a band count. The left band is x 100 to 105; the right one
    // is 495 to 500, where 500 = 100 + 400 lies one past QRect::right(), which is 499. The bottom
    // band likewise reaches y = 400.
    QTest::addColumn<QPoint>("point");
    // One letter per side, so a corner is two letters and an empty text means no edge at all.
    QTest::addColumn<QString>("where");
    QTest::newRow("left edge, first") << QPoint(100, 250) << "l";
    QTest::newRow("left edge, last") << QPoint(105, 250) << "l";
    QTest::newRow("inside, left") << QPoint(106, 250) << "";
    QTest::newRow("inside, right") << QPoint(494, 250) << "";
    QTest::newRow("right edge, first") << QPoint(495, 250) << "r";
    QTest::newRow("right edge, one outside") << QPoint(500, 250) << "r";
    QTest::newRow("two outside") << QPoint(501, 250) << "";
    QTest::newRow("top edge") << QPoint(300, 105) << "t";
    QTest::newRow("bottom edge, one outside") << QPoint(300, 400) << "b";
    QTest::newRow("top-left") << QPoint(102, 103) << "tl";
    QTest::newRow("bottom-right") << QPoint(499, 399) << "br";
    QTest::newRow("top-right") << QPoint(497, 100) << "tr";
    QTest::newRow("bottom-left") << QPoint(100, 396) << "bl";
}

void TestFramelessHelper::classification()
{
    QFETCH(QPoint, point);
    QFETCH(QString, where);
    PxCursorPosCalculator c;
    // The calculator is tested alone, with a point and a rectangle and no mouse events; only the
    // static border width comes from outside.
    c.recalculate(point, QRect(100, 100, 400, 300));
    const bool l = where.contains('l'), r = where.contains('r'), t = where.contains('t'), b = where.contains('b');
    QCOMPARE(c.mIsOnLeftEdge, l);
    QCOMPARE(c.mIsOnRightEdge, r);
    QCOMPARE(c.mIsOnTopEdge, t);
    QCOMPARE(c.mIsOnBottomEdge, b);
    // A corner does not replace its sides: at (102, 103) the top, left and top-left flags are all
    // set. Code that asks about a side must therefore rule out the corners first if it means the
    // side alone.
    QCOMPARE(c.mIsOnTopLeftEdge, t && l);
    QCOMPARE(c.mIsOnTopRightEdge, t && r);
    QCOMPARE(c.mIsOnBottomLeftEdge, b && l);
    QCOMPARE(c.mIsOnBottomRightEdge, b && r);
    QCOMPARE(c.mIsOnEdges, !where.isEmpty());
    c.reset();
    QVERIFY(!c.mIsOnEdges && !c.mIsOnLeftEdge && !c.mIsOnBottomRightEdge);
}

void TestFramelessHelper::cursorShapes_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("shape");
    // Opposite corners share a shape, since the diagonal cursors show the axis of the drag:
    // top-left and bottom-right use SizeFDiagCursor, the other two SizeBDiagCursor.
    QTest::newRow("right edge") << QPoint(497, 250) << int(Qt::SizeHorCursor);
    QTest::newRow("left edge") << QPoint(102, 250) << int(Qt::SizeHorCursor);
    QTest::newRow("top edge") << QPoint(300, 102) << int(Qt::SizeVerCursor);
    QTest::newRow("bottom edge") << QPoint(300, 397) << int(Qt::SizeVerCursor);
    QTest::newRow("top-left") << QPoint(102, 102) << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-right") << QPoint(497, 397) << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-right") << QPoint(497, 102) << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-left") << QPoint(102, 397) << int(Qt::SizeBDiagCursor);
}

void TestFramelessHelper::cursorShapes()
{
    QFETCH(QPoint, point);
    QFETCH(int, shape);
    // Starting from the middle makes the next move a real crossing onto the edge, and going back
    // there at the end shows that the arrow returns. No button is down, so this is hover alone.
    moveTo(m_window.data(), QPoint(300, 250));
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
    moveTo(m_window.data(), point);
    QCOMPARE(int(m_window->cursor().shape()), shape);
    moveTo(m_window.data(), QPoint(300, 250));
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
}

void TestFramelessHelper::liveResize_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("expected");
    // The dragged side goes to the pointer itself and does not keep the distance at which it was
    // gripped. The last column becomes 597, so the width is 597 - 100 + 1 = 498, not 500.
    QTest::newRow("right edge out") << QPoint(497, 250) << QPoint(597, 250) << QRect(100, 100, 498, 300);
    // The right side stays at 499 while the left goes to 152, which leaves 499 - 152 + 1 = 348.
    QTest::newRow("left edge in") << QPoint(102, 250) << QPoint(152, 250) << QRect(152, 100, 348, 300);
    QTest::newRow("bottom-right corner")
        << QPoint(497, 397) << QPoint(547, 447) << QRect(QPoint(100, 100), QPoint(547, 447));
    // Past the minimum width the dragged side stays where it was.
    QTest::newRow("right edge past minimum") << QPoint(497, 250) << QPoint(150, 250) << QRect(100, 100, 400, 300);
    // The left side at 450 would leave 499 - 450 + 1 = 50 columns, under the minimum of 200. The
    // window keeps its 400 and is not shrunk to 200, and above all it is not pushed to the right.
    QTest::newRow("left edge past minimum") << QPoint(102, 250) << QPoint(450, 250) << QRect(100, 100, 400, 300);
    QTest::newRow("top edge past minimum") << QPoint(300, 102) << QPoint(300, 380) << QRect(100, 100, 400, 300);
    // Turned inside out: the step does nothing.
    QTest::newRow("corner inside out") << QPoint(497, 397) << QPoint(50, 50) << QRect(100, 100, 400, 300);
}

void TestFramelessHelper::liveResize()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, expected);
    // Without the band the window itself follows the pointer, so its geometry can be read before
    // the release.
    m_helper->useRubberBandOnResize(false);
    press(m_window.data(), from);
    QVERIFY(!m_helper->isCurrentRubberBandStatus());
    moveTo(m_window.data(), to);
    // The window system may report the new geometry late, hence the retry. Rows that expect no
    // change pass here at once, and the comparison after the release gives them a second look.
    QTRY_COMPARE(m_window->frameGeometry(), expected);
    release(m_window.data(), to);
    QCOMPARE(m_window->frameGeometry(), expected);
}

void TestFramelessHelper::rubberBandAppliesOnRelease()
{
    press(m_window.data(), QPoint(497, 250));
    QVERIFY(m_helper->isCurrentRubberBandStatus());
    QRubberBand *band = bandOf(m_window.data());
    QVERIFY(band);
    // The band opens on the window's own rectangle, before any movement.
    QCOMPARE(band->geometry(), QRect(100, 100, 400, 300));
    moveTo(m_window.data(), QPoint(597, 250));
    QCOMPARE(band->geometry(), QRect(100, 100, 498, 300));
    // Only the band has grown to 498; the window waits for the release.
    QCOMPARE(m_window->frameGeometry(), QRect(100, 100, 400, 300));
    QVERIFY(m_helper->isCurrentRubberBandStatus());
    release(m_window.data(), QPoint(597, 250));
    QVERIFY(!m_helper->isCurrentRubberBandStatus());
    // The band is read through the pointer taken during the drag, so the end of a drag has to hide
    // it and not delete it.
    QVERIFY(!band->isVisible());
    QTRY_COMPARE(m_window->frameGeometry(), QRect(100, 100, 498, 300));
}

// The band used to ask for a repaint of the window from a 0 ms timer, that is on every pass of the
// event loop, for as long as it showed: the GUI thread ran flat out while the user held still.
void TestFramelessHelper::rubberBandRepaintsOnlyOnChange()
{
    press(m_window.data(), QPoint(497, 250));
    QVERIFY(bandOf(m_window.data()));
    // Lets the paints caused by the press and by showing the band finish before the counter is
    // zeroed.
    QTest::qWait(50);
    m_window->paints = 0;
    QTest::qWait(300);
    // Two paints are allowed for stray expose events; a repaint on each pass of the event loop
    // would give far more in 300 ms.
    QVERIFY2(m_window->paints <= 2, qPrintable(QString::number(m_window->paints)));
    moveTo(m_window.data(), QPoint(520, 250));
    // The other half of the rule: a band that has changed must still get the window repainted.
    QTRY_VERIFY(m_window->paints >= 1);
    release(m_window.data(), QPoint(520, 250));
}

void TestFramelessHelper::movableWithAndWithoutBand()
{
    m_helper->setWidgetMovable(true);
    // The middle of the window touches no edge, so the press starts a move although resizing is on
    // as well.
    press(m_window.data(), QPoint(300, 250));
    moveTo(m_window.data(), QPoint(320, 270));
    QTRY_COMPARE(m_window->frameGeometry(), QRect(120, 120, 400, 300));
    release(m_window.data(), QPoint(320, 270));

    m_helper->useRubberBandOnMove(true);
    // The window now covers (120, 120) to (519, 419), and the same point is still well inside it.
    press(m_window.data(), QPoint(300, 250));
    QVERIFY(m_helper->isCurrentRubberBandStatus());
    moveTo(m_window.data(), QPoint(330, 250));
    QRubberBand *band = bandOf(m_window.data());
    QVERIFY(band);
    // The pointer went 30 to the right, so the band stands at 120 + 30 = 150 while the window is
    // still at 120.
    QCOMPARE(band->geometry(), QRect(150, 120, 400, 300));
    QCOMPARE(m_window->frameGeometry(), QRect(120, 120, 400, 300));
    release(m_window.data(), QPoint(330, 250));
    QTRY_COMPARE(m_window->frameGeometry(), QRect(150, 120, 400, 300));
}

void TestFramelessHelper::notMovableChangesNothing()
{
    m_helper->useRubberBandOnResize(false);
    press(m_window.data(), QPoint(300, 250));
    moveTo(m_window.data(), QPoint(350, 300));
    // A retrying comparison would pass at once on unchanged geometry; the wait gives a late change
    // time to show.
    QTest::qWait(20);
    QCOMPARE(m_window->frameGeometry(), QRect(100, 100, 400, 300));
    release(m_window.data(), QPoint(350, 300));
}

void TestFramelessHelper::maximisedDoesNotResize()
{
    m_helper->useRubberBandOnResize(false);
    m_window->showMaximized();
    const QRect maximised = m_window->screen()->availableGeometry();
    QTRY_COMPARE(m_window->frameGeometry(), maximised);
    QVERIFY(m_window->isMaximized());
    // Two pixels in from the last column is within the border width of 5, so on a window of normal
    // size this point would count as the right edge.
    const QPoint edge(maximised.right() - 2, maximised.center().y());
    moveTo(m_window.data(), edge);
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
    press(m_window.data(), edge);
    moveTo(m_window.data(), edge - QPoint(100, 0));
    QTest::qWait(20);
    QCOMPARE(m_window->frameGeometry(), maximised);
    release(m_window.data(), edge - QPoint(100, 0));
}

void TestFramelessHelper::bandFlagsCreateAndDeleteBands()
{
    m_helper->useRubberBandOnResize(false);
    QVERIFY(!m_helper->isUsingRubberBandOnResisze());
    press(m_window.data(), QPoint(497, 250));
    QVERIFY(!m_helper->isCurrentRubberBandStatus());
    QVERIFY(!bandOf(m_window.data()));
    release(m_window.data(), QPoint(497, 250));
    int bands = 0;
    // Hidden bands are counted too, which bandOf would miss: with both flags off, none may exist
    // at all.
    for (QWidget *w : QApplication::topLevelWidgets())
        bands += qobject_cast<QRubberBand *>(w) ? 1 : 0;
    QCOMPARE(bands, 0);
}

void TestFramelessHelper::negativeBorderWidthIgnored()
{
    m_helper->setBorderWidth(8);
    QCOMPARE(m_helper->borderWidth(), 8);
    m_helper->setBorderWidth(-1);
    QCOMPARE(m_helper->borderWidth(), 8);
    // The helper holds no width of its own apart from this one: setting it on one helper changes
    // the value that the calculator reads everywhere.
    QCOMPARE(PxCursorPosCalculator::mBorderWidth, 8);
}

// Registration used to set the flags to exactly CustomizeWindowHint | FramelessWindowHint, which
// drops the window type: a dialog with a parent became a child widget painted inside its parent.
void TestFramelessHelper::registrationKeepsWindowTypeOfParentedWindow()
{
    QWidget parent;
    QDialog dialog(&parent);
    m_helper->activateOn(&dialog);
    // A widget with a parent is a window only through its type flag, so this fails as soon as
    // registration drops Qt::Dialog.
    QVERIFY(dialog.isWindow());
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    m_helper->removeFrom(&dialog);
}

void TestFramelessHelper::unregisteringRestoresFlagsAndVisibility()
{
    QWidget other;
    other.setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    const Qt::WindowFlags before = other.windowFlags();
    m_helper->activateOn(&other);
    QVERIFY(other.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(other.hasMouseTracking());
    QVERIFY(other.testAttribute(Qt::WA_Hover));
    // Changing window flags hides a widget in Qt, so the helper has to show it again if it was
    // visible. One that was hidden, as here, must not pop up on registration.
    QVERIFY(!other.isVisible());
    other.show();
    m_helper->removeFrom(&other);
    QCOMPARE(other.windowFlags(), before);
    // Shown before the removal, so it has to be shown again after the flags are put back.
    QVERIFY(other.isVisible());
    QVERIFY(!other.hasMouseTracking());
    QVERIFY(!other.testAttribute(Qt::WA_Hover));
    m_helper->removeFrom(&other); // twice: nothing
}

// The helper did not notice destroyed widgets, and its destructor then restored each one: a write
// into freed memory.
void TestFramelessHelper::destroyedWidgetIsDropped()
{
    auto *doomed = new QWidget;
    m_helper->activateOn(doomed);
    QVERIFY(m_helper->isActivatedOn(doomed));
    delete doomed;
    QVERIFY(!m_helper->isActivatedOn(doomed));
    // Dropping one widget leaves the other registrations alone.
    QVERIFY(m_helper->isActivatedOn(m_window.data()));
}

QTEST_MAIN(TestFramelessHelper)
#include "tst_framelesshelper.moc"
