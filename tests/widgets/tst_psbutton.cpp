/*
 * Checks how UI::PsButton gets its state images, from one strip file cut into equal parts or from
 * pixmaps the caller owns, and what it paints from them. Images are indexed 0 normal, 1 pressed, 2
 * hover, 3 disabled and 4 selected, while the pixmap calls take them in the order normal, hover,
 * pressed, selected, disabled. Further tests cover selection, the overlay, animation frames that
 * replace the state image, and plain colours. The buttons are never shown; grab() renders them for
 * pixel checks.
 */
#include "Widgets/AnimateImage.h"
#include "Widgets/PsButton.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using UI::PsButton;

namespace {

// One flat colour per pixmap, so any pixel inside it identifies the image that was drawn.
QPixmap solid(QSize size, QColor color)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// Colours of the four parts of the strip, from left to right, which is also the order of image
// indexes 0 to 3.
const QColor kQuarter[4] = {QColor(10, 0, 0), QColor(0, 20, 0), QColor(0, 0, 30), QColor(40, 40, 0)};

} // namespace

class TestPsButton : public QObject
{
    Q_OBJECT
private slots:
    void stripCutInFour();
    void countOutsideRangeFailsAndStillSetsBackground();
    void pixmapFormChecks_data();
    void pixmapFormChecks();
    void replacingFileImagesLeavesTheCallersAlone();
    void selectedShowsOnlyWhenSelectable();
    void rightPressIsLeftToTheParent();
    void overlayInTheBottomRightCorner();
    void animationFrameIsCentred();
    void animatedImageDrivesTheButton();
    void backgroundAndText();

private:
    // Shared by the tests and removed with the test object; each test writes a file name of its
    // own.
    QTemporaryDir m_dir;
};

void TestPsButton::stripCutInFour()
{
    // 200 pixels cut in four give parts 50 wide; part 2, for example, covers columns 100 to 149.
    QImage strip(200, 30, QImage::Format_RGB32);
    for (int i = 0; i < 4; ++i)
        for (int x = i * 50; x < (i + 1) * 50; ++x)
            for (int y = 0; y < 30; ++y)
                strip.setPixelColor(x, y, kQuarter[i]);
    const QString path = m_dir.filePath(QStringLiteral("strip.png"));
    QVERIFY(strip.save(path));

    PsButton button(nullptr, 0, QStringLiteral("strip"));
    QCOMPARE(button.objectName(), QStringLiteral("strip"));
    QVERIFY(button.LoadImageEx(path, 4));
    for (int state = 0; state < 4; ++state) {
        QVERIFY(button.image(state));
        QCOMPARE(button.image(state)->size(), QSize(50, 30));
        QCOMPARE(button.image(state)->toImage().pixelColor(25, 15), kQuarter[state]);
    }
    // Four parts fill the indexes up to disabled, so there is no selected image.
    QVERIFY(!button.image(4));
    QCOMPARE(button.GetSize(), QSize(50, 30));
    // Loading fixes the button to the size of one part, so a layout can neither stretch nor shrink
    // it.
    QCOMPARE(button.minimumSize(), QSize(50, 30));
    QCOMPARE(button.maximumSize(), QSize(50, 30));
    QCOMPARE(button.grab().toImage().pixelColor(25, 15), kQuarter[0]);
    button.setEnabled(false);
    QCOMPARE(button.grab().toImage().pixelColor(25, 15), kQuarter[3]);
}

void TestPsButton::countOutsideRangeFailsAndStillSetsBackground()
{
    // 70 pixels divide evenly by 7, so the load is refused for the count and not for the width.
    QImage strip(70, 10, QImage::Format_RGB32);
    strip.fill(Qt::red);
    const QString path = m_dir.filePath(QStringLiteral("seven.png"));
    QVERIFY(strip.save(path));
    PsButton button(nullptr, PsButton::PsStyle_Selectable | PsButton::PsStyle_Overlay, QStringLiteral("b"));
    QVERIFY(!button.LoadImageEx(path, 7));
    // The failed load replaces the style instead of adding to it: the two bits given to the
    // constructor are gone.
    QCOMPARE(button.styleBits(), unsigned(PsButton::PsStyle_Background));
    QVERIFY(!button.LoadImageEx(m_dir.filePath(QStringLiteral("missing.png")), 4));
    QVERIFY(!button.image(0));
}

void TestPsButton::pixmapFormChecks_data()
{
    QTest::addColumn<bool>("nullSelected");
    QTest::addColumn<bool>("nullDisabled");
    QTest::addColumn<bool>("loads");
    QTest::newRow("null selected is skipped") << true << false << true;
    QTest::newRow("null disabled fails") << false << true << false;
    QTest::newRow("all given") << false << false << true;
}

void TestPsButton::pixmapFormChecks()
{
    QFETCH(bool, nullSelected);
    QFETCH(bool, nullDisabled);
    QFETCH(bool, loads);
    // Declared before the button so that they outlive it: the button keeps these pointers, as the
    // address comparisons below show.
    QPixmap n = solid(QSize(12, 8), Qt::red), h = solid(QSize(12, 8), Qt::green), p = solid(QSize(12, 8), Qt::blue),
            s = solid(QSize(12, 8), Qt::yellow), d = solid(QSize(12, 8), Qt::gray);
    PsButton button(nullptr, 0, QStringLiteral("b"));
    // Only the selected image may be missing. A null disabled image makes the call fail even with
    // the same count.
    QCOMPARE(button.LoadImageEx(&n, &h, &p, nullSelected ? nullptr : &s, nullDisabled ? nullptr : &d, 5), loads);
    // The first three images are stored even when the call fails, so a false result does not mean
    // that nothing changed.
    QCOMPARE(button.image(0), &n);
    QCOMPARE(button.image(2), &h);
    QCOMPARE(button.image(1), &p);
    QCOMPARE(button.image(4), nullSelected ? nullptr : &s);
    if (loads) {
        QCOMPARE(button.image(3), &d);
        QCOMPARE(button.GetSize(), QSize(12, 8));
    }
    // Unlike the form that loads from a file, a failure here leaves the style bits as they were.
    QCOMPARE(button.styleBits(), 0u);
}

// The button freed its images at destruction whenever it had once loaded them from a file, even
// after the caller's own pixmaps had replaced them.
void TestPsButton::replacingFileImagesLeavesTheCallersAlone()
{
    QImage strip(30, 10, QImage::Format_RGB32);
    strip.fill(Qt::red);
    const QString path = m_dir.filePath(QStringLiteral("three.png"));
    QVERIFY(strip.save(path));
    QPixmap n = solid(QSize(10, 10), Qt::green);
    {
        // The inner scope destroys the button before n is examined. As n lives on the stack, a
        // button that tried to free it would corrupt memory.
        PsButton button(nullptr, 0, QStringLiteral("b"));
        QVERIFY(button.LoadImageEx(path, 3));
        QVERIFY(button.ReplacePixmap(&n, &n, &n, nullptr, &n));
        QCOMPARE(button.image(0), &n);
    }
    {
        // The same check for the second way of replacing file images, a LoadImageEx call with
        // pixmaps.
        PsButton button(nullptr, 0, QStringLiteral("b"));
        QVERIFY(button.LoadImageEx(path, 3));
        QVERIFY(button.LoadImageEx(&n, &n, &n, &n, &n, 3));
    }
    QCOMPARE(n.toImage().pixelColor(5, 5), QColor(Qt::green));
}

// Without the selectable style a click still flips isSelected(), but the button goes on painting
// the normal image and sends no signal.
void TestPsButton::selectedShowsOnlyWhenSelectable()
{
    QPixmap n = solid(QSize(20, 20), Qt::red), s = solid(QSize(20, 20), Qt::yellow);
    for (unsigned int style : {0u, unsigned(PsButton::PsStyle_Selectable)}) {
        PsButton button(nullptr, style, QStringLiteral("b"));
        QVERIFY(button.LoadImageEx(&n, &n, &n, &s, &n, 5));
        QSignalSpy changes(&button, &PsButton::signalSelectChange);
        QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(button.isSelected());
        const QColor shown = button.grab().toImage().pixelColor(10, 10);
        QCOMPARE(shown, style ? QColor(Qt::yellow) : QColor(Qt::red));
        // Read after the first click only; the second click, which clears the selection again,
        // comes later.
        QCOMPARE(changes.count(), style ? 1 : 0);
        QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(!button.isSelected());
    }
}

void TestPsButton::rightPressIsLeftToTheParent()
{
    PsButton button(nullptr, PsButton::PsStyle_Selectable, QStringLiteral("b"));
    // No image is loaded that would set a size, so the button is resized to make sure the click
    // position lies inside it.
    button.resize(20, 20);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!button.isSelected());
    QCOMPARE(clicked.count(), 0);
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(clicked.count(), 1);
}

void TestPsButton::overlayInTheBottomRightCorner()
{
    QPixmap face = solid(QSize(40, 40), Qt::black), overlay = solid(QSize(10, 10), Qt::white);
    PsButton button(nullptr, PsButton::PsStyle_Overlay, QStringLiteral("b"));
    QVERIFY(!button.LoadOverlayImageEx(&overlay, &overlay, &overlay, &overlay, &overlay, 3)); // no size yet
    QVERIFY(button.LoadImageEx(&face, &face, &face, &face, &face, 5));
    QVERIFY(button.LoadOverlayImageEx(&overlay, &overlay, &overlay, &overlay, &overlay, 3));
    button.SetOverlayAlign(PsButton::OverlayBottomRight);
    // The bottom right position keeps one pixel free: 40 - 10 - 1 = 29, so the overlay covers 29
    // to 38 and column 39 still shows the face. The top left position has no such gap.
    QCOMPARE(button.overlayRect(), QRect(QPoint(29, 29), QPoint(38, 38)));
    const QImage shot = button.grab().toImage();
    QCOMPARE(shot.pixelColor(29, 29), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(38, 38), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(28, 28), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(39, 39), QColor(Qt::black));
    button.SetOverlayAlign(PsButton::OverlayTopLeft);
    QCOMPARE(button.overlayRect(), QRect(QPoint(0, 0), QPoint(9, 9)));
}

void TestPsButton::animationFrameIsCentred()
{
    // An odd size makes the rounding visible: (41 - 16) / 2 is 12.5 and the frame starts at 13, so
    // it covers 13 to 28.
    QPixmap face = solid(QSize(41, 41), Qt::black);
    const QPixmap frame = solid(QSize(16, 16), Qt::white);
    PsButton button(nullptr, 0, QStringLiteral("b"));
    QVERIFY(button.LoadImageEx(&face, &face, &face, &face, &face, 5));
    button.slotAnimatePixmapChanged(frame);
    const QImage shot = button.grab().toImage();
    QCOMPARE(shot.pixelColor(13, 13), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(28, 28), QColor(Qt::white));
    // The frame stands instead of the state image, at its own size.
    QVERIFY(shot.pixelColor(12, 12) != QColor(Qt::white));
    QVERIFY(shot.pixelColor(29, 29) != QColor(Qt::white));
    // Not black either: the state image must not be painted behind the frame.
    QVERIFY(shot.pixelColor(12, 12) != QColor(Qt::black));
    // Dropping the frame brings the state image back, so the pixel is black again.
    button.deleteMovieAndAnimatePixmap();
    QCOMPARE(button.grab().toImage().pixelColor(13, 13), QColor(Qt::black));
}

void TestPsButton::animatedImageDrivesTheButton()
{
    // The list holds a pointer to this pixmap, so it is declared before the animation and outlives
    // it.
    QPixmap frame = solid(QSize(8, 8), Qt::green);
    QList<QPixmap *> frames {&frame};
    UI::QAnimateImage animation;
    animation.setPixmapList(frames);
    animation.setTimerSec(0.01);
    PsButton button(nullptr, 0, QStringLiteral("b"));
    button.resize(20, 20);
    connect(&animation, &UI::QAnimateImage::frameChanged, &button, &PsButton::slotAnimatePixmapChanged);
    animation.start();
    // The frame arrives from a timer, so the check is repeated while the event loop runs. The
    // centred 8 by 8 frame covers 6 to 13 of the 20-pixel button, which includes the sampled
    // pixel.
    QTRY_COMPARE(button.grab().toImage().pixelColor(10, 10), QColor(Qt::green));
    animation.stop();
}

void TestPsButton::backgroundAndText()
{
    // The second style bit suppresses only the normal colour: red must not appear, yet the
    // disabled grey is still painted.
    PsButton button(nullptr, PsButton::PsStyle_Background | PsButton::PsStyle_NoNormalBackground,
                    QStringLiteral("b"));
    button.resize(30, 20);
    button.setBackgroundColors(Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::gray);
    QVERIFY(button.grab().toImage().pixelColor(15, 10) != QColor(Qt::red));
    button.setEnabled(false);
    QCOMPARE(button.grab().toImage().pixelColor(15, 10), QColor(Qt::gray));
    // The disabled colour comes last in both colour calls. The button is still disabled here, so
    // cyan is the current text colour.
    button.SetTextColor(Qt::white, Qt::white, Qt::white, Qt::white, Qt::cyan);
    QCOMPARE(button.GetCurrentTextColor(), QColor(Qt::cyan));
}

QTEST_MAIN(TestPsButton)
#include "tst_psbutton.moc"
