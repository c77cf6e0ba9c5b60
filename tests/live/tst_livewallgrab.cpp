#include "LiveSnapshot.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <utility>

using namespace REZEZIVED2;

namespace {

// A window painted in one colour, so that any grab of it is easy to recognise.
class CFilled : public QWidget
{
public:
    explicit CFilled(QColor colour)
        : m_colour(colour)
    {
        setWindowFlags(Qt::FramelessWindowHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_colour);
    }

private:
    QColor m_colour;
};

bool mostlyColoured(const QImage &image, QColor colour)
{
    if (image.isNull())
        return false;
    int matching = 0;
    int total = 0;
    for (int y = 2; y < image.height() - 2; y += 7) {
        for (int x = 2; x < image.width() - 2; x += 7) {
            const QColor pixel = image.pixelColor(x, y);
            ++total;
            if (qAbs(pixel.red() - colour.red()) < 8 && qAbs(pixel.green() - colour.green()) < 8
                && qAbs(pixel.blue() - colour.blue()) < 8)
                ++matching;
        }
    }
    return total > 0 && matching * 10 >= total * 9;
}

} // namespace

// The wall snapshot takes what the wall shows from the screen its window is on. A wall on the
// second screen used to be grabbed from the primary screen, which shows something else there.
class TestLiveWallGrab : public QObject
{
    Q_OBJECT
private slots:
    void grabsFromTheWindowsOwnScreen_data();
    void grabsFromTheWindowsOwnScreen();
};

void TestLiveWallGrab::grabsFromTheWindowsOwnScreen_data()
{
    QTest::addColumn<int>("screenIndex");
    QTest::newRow("primary screen") << 0;
    QTest::newRow("second screen") << 1;
}

void TestLiveWallGrab::grabsFromTheWindowsOwnScreen()
{
    QFETCH(int, screenIndex);
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QFAIL(qPrintable(QStringLiteral("the X server shows %1 screen(s), two were asked for").arg(screens.size())));
    QScreen *screen = screens.at(screenIndex);

    // The wall and a second, differently coloured window on the other screen at the same place
    // relative to its corner: a grab from the wrong screen sees that one.
    const QColor wallColour(30, 160, 60);
    const QColor otherColour(200, 40, 40);
    CFilled wall(wallColour);
    CFilled other(otherColour);
    QScreen *otherScreen = screens.at(1 - screenIndex);
    const QPoint offset(120, 90);
    for (auto [widget, on] : {std::pair<QWidget *, QScreen *>(&wall, screen), {&other, otherScreen}}) {
        widget->createWinId();
        widget->windowHandle()->setScreen(on);
        widget->setGeometry(QRect(on->geometry().topLeft() + offset, QSize(300, 200)));
    }
    other.show();
    wall.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wall));
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QTRY_COMPARE_WITH_TIMEOUT(LiveSnapshot::ScreenOf(&wall), screen, 10000);

    QImage picture;
    QTRY_VERIFY_WITH_TIMEOUT(mostlyColoured(picture = LiveSnapshot::GrabWidgetFromScreen(&wall, 1.0), wallColour),
                             10000);
    QCOMPARE(picture.size(), QSize(300, 200));
}

QTEST_MAIN(TestLiveWallGrab)
#include "tst_livewallgrab.moc"
