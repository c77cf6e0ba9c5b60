#include "Widgets/NavBar.h"

#include <QSignalSpy>
#include <QTest>

namespace {

struct Bar
{
    NavBar bar;
    NavBarGroup *group;
    NavBarItem *first;
    NavBarItem *fourth;
    Bar()
    {
        group = bar.addGroup(QStringLiteral("Display"));
        first = group->addItem(QStringLiteral("Full screen"), 1);
        group->addItem(QStringLiteral("Split"), 2);
        fourth = group->addItem(QStringLiteral("Snapshot"), 4);
        bar.resize(160, 200);
        bar.show();
    }
};

QColor bandPixel(NavBar &bar, NavBarGroup *group, NavBarItem *item, int dy)
{
    const QImage image = bar.grab().toImage();
    return image.pixelColor(bar.width() - 2, group->y() + item->y() + dy);
}

bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
}

} // namespace

class TestNavBar : public QObject
{
    Q_OBJECT
private slots:
    void clickReportsMenuIndexOnce();
    void secondClickUnselectsSilently();
    void iconIsAtMostTwentyHigh();
    void collapseEmitsOnce();
    void bandColours();
    void darkSelectionColourStaysValid();
};

void TestNavBar::clickReportsMenuIndexOnce()
{
    Bar b;
    QVERIFY(QTest::qWaitForWindowExposed(&b.bar));
    QSignalSpy menu(&b.bar, &NavBar::menu_click);
    QTest::mouseClick(b.first, Qt::LeftButton);
    const QFont firstSelectedFont = b.first->textLabel()->font();
    const QFont fourthBefore = b.fourth->textLabel()->font();
    QTest::mouseClick(b.fourth, Qt::LeftButton);
    QCOMPARE(menu.size(), 2);
    QCOMPARE(menu.last().at(0).toUInt(), 4u);
    const QFont font = b.fourth->textLabel()->font();
    QCOMPARE(font.pixelSize(), 9);
    QCOMPARE(font.weight(), 75);
    QCOMPARE(b.fourth->textLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(b.first->textLabel()->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(b.first->textLabel()->font(), fourthBefore);
    QVERIFY(firstSelectedFont != fourthBefore);
    QVERIFY(!b.first->isSelected());
}

void TestNavBar::secondClickUnselectsSilently()
{
    Bar b;
    QVERIFY(QTest::qWaitForWindowExposed(&b.bar));
    QSignalSpy menu(&b.bar, &NavBar::menu_click);
    QTest::mouseClick(b.fourth, Qt::LeftButton);
    QTest::mouseClick(b.fourth, Qt::LeftButton);
    QCOMPARE(menu.size(), 1);
    QVERIFY(!b.fourth->isSelected());
    QTest::mouseClick(b.fourth, Qt::LeftButton);
    QCOMPARE(menu.size(), 2);
    QTest::mouseClick(b.first, Qt::RightButton);
    QCOMPARE(menu.size(), 2);
}

void TestNavBar::iconIsAtMostTwentyHigh()
{
    NavBarItem item(nullptr, 0);
    QPixmap tall(32, 32), small(16, 16);
    tall.fill(Qt::red);
    small.fill(Qt::red);
    item.setIcon(tall);
    QCOMPARE(item.icon().height(), 20);
    item.setIcon(small);
    QCOMPARE(item.icon().size(), QSize(16, 16));
}

void TestNavBar::collapseEmitsOnce()
{
    Bar b;
    QSignalSpy spy(b.group, &NavBarGroup::expanded);
    b.group->expand(false);
    b.group->expand(false);
    QCOMPARE(spy.size(), 1);
    QVERIFY(b.first->isHidden());
    b.group->expand(true);
    QCOMPARE(spy.size(), 2);
    QVERIFY(!b.first->isHidden());
}

void TestNavBar::bandColours()
{
    Bar b;
    QVERIFY(QTest::qWaitForWindowExposed(&b.bar));
    QTest::mouseClick(b.fourth, Qt::LeftButton);
    QVERIFY(near(bandPixel(b.bar, b.group, b.fourth, 0), QColor(166, 166, 166)));
    QVERIFY(near(bandPixel(b.bar, b.group, b.fourth, b.fourth->height() - 1), QColor(107, 107, 107)));
    QCOMPARE(bandPixel(b.bar, b.group, b.fourth, -1), QColor(128, 128, 128));
}

// A selection colour darker than 59 per channel gave out-of-range, invalid band colours.
void TestNavBar::darkSelectionColourStaysValid()
{
    QCOMPARE(navBarShade(QColor(20, 40, 80), 59), QColor(0, 0, 21));
    Bar b;
    b.bar.setSelectionColor(QColor(20, 40, 80));
    QVERIFY(QTest::qWaitForWindowExposed(&b.bar));
    QTest::mouseClick(b.fourth, Qt::LeftButton);
    QCOMPARE(bandPixel(b.bar, b.group, b.fourth, -1), QColor(0, 2, 42));
    QVERIFY(near(bandPixel(b.bar, b.group, b.fourth, b.fourth->height() - 1), QColor(0, 0, 21)));
}

QTEST_MAIN(TestNavBar)
#include "tst_navbar.moc"
