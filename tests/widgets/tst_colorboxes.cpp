// The colour check box and combo box with the skin plug-in as the program loads it.
#include "Widgets/WidgetSkin.h"
#include "SkinLoader.h"
#include "Widgets/ColorBoxes.h"
#include "Widgets/FlatStyle.h"
#include "TestContainer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace UI;

namespace {

using Container = TestContainer;

// Finds the list by type, since Qt's popup container is a private class derived from QFrame. The
// result is null while the box has no frame child, so tests that expect no list to open accept
// null as well.
QFrame *popupOf(QComboBox &box)
{
    return box.findChild<QFrame *>();
}

} // namespace

// The tests share one skin, reached through m_container, which initTestCase has to fill before the
// first box is built.
class TestColorBoxes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void checkBoxDrawsFlat();
    void listOpensOverTheBox();
    void shortListKeepsQtPlacement();
    void listMovesUpByTheOverflow();
    void addMorePressOpensNothing();
    void rightPressOnlyReportsTheClick();
    void forceSelectedPaintsSelectedColour();

private:
    void fill(QColorComboBox &box, int items);
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    Container m_container;
};

void TestColorBoxes::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    UI::SetCurrentSkin(m_skin);
    m_container.m_pSkinEntry = m_skin;
}

// Runs after each test function. The container class is private to Qt, so it is recognised by its
// class name and not by a cast.
void TestColorBoxes::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QComboBoxPrivateContainer"))
            w->hide();
}

// The first background, white, and the fourth, (0, 0, 200), are the plain and selected colours
// that forceSelectedPaintsSelectedColour expects, so changing them here breaks that test.
void TestColorBoxes::fill(QColorComboBox &box, int items)
{
    for (int i = 0; i < items; ++i)
        box.addItem(QStringLiteral("entry %1").arg(i));
    box.setBackgroundColors(Qt::white, Qt::lightGray, Qt::gray, QColor(0, 0, 200), Qt::darkGray, Qt::white);
    box.setTextColors(Qt::black, Qt::black, Qt::black, Qt::white, Qt::gray);
}

void TestColorBoxes::checkBoxDrawsFlat()
{
    QColorCheckBox box(nullptr, &m_container);
    QVERIFY(box.flatStyle());
    QCOMPARE(box.style(), static_cast<QStyle *>(box.flatStyle()));
    QCOMPARE(box.flatStyle()->parent(), &box);
    // The flat style belongs to the box alone. Wrapping the application's style in a proxy style
    // would change what its proxy() returns, so this shows that it was left untouched.
    QCOMPARE(QApplication::style()->proxy(), QApplication::style());
    const QPixmap *off = m_skin->get_button_image(79)->normal;
    QCOMPARE(box.style()->pixelMetric(QStyle::PM_IndicatorWidth), off->width());
}

void TestColorBoxes::listOpensOverTheBox()
{
    QColorComboBox box(nullptr, &m_container);
    // Eight entries are one more than the seven visible rows, which is what brings in the special
    // placement.
    fill(box, 8);
    QCOMPARE(box.maxVisibleItems(), 7);
    box.setGeometry(100, 100, 150, 30);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    QFrame *popup = popupOf(box);
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    // The list starts at the box's own top left corner, not below it, and is 7 * 30 = 210 pixels
    // high for the seven visible rows.
    QCOMPARE(popup->geometry(), QRect(box.mapToGlobal(QPoint(0, 0)), QSize(150, 7 * 30)));
    box.hidePopup();
}

// Seven entries just fit the visible rows, so the list must not get the fixed height of 210 that
// the eight-entry list has.
void TestColorBoxes::shortListKeepsQtPlacement()
{
    QColorComboBox box(nullptr, &m_container);
    fill(box, 7);
    box.setGeometry(100, 100, 150, 30);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    QFrame *popup = popupOf(box);
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(popup->height() != 7 * 30);
    box.hidePopup();
}

void TestColorBoxes::listMovesUpByTheOverflow()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QColorComboBox box(nullptr, &m_container);
    fill(box, 9);
    const int top = screen.bottom() - 100;
    box.setGeometry(100, top, 150, 30);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    QFrame *popup = popupOf(box);
    QTRY_VERIFY(popup->isVisible());
    // Read back after showing, because a window manager may place the window elsewhere than asked.
    // With a screen bottom of 1079 and the box top at 979, the list would end at 979 + 210 - 1 =
    // 1188, an overflow of 109, so it must start at 870 and end exactly at 1079.
    const int boxTop = box.mapToGlobal(QPoint(0, 0)).y();
    const int overflow = boxTop + 7 * 30 - 1 - screen.bottom();
    QVERIFY(overflow > 0);
    QCOMPARE(popup->geometry().top(), boxTop - overflow);
    QCOMPARE(popup->geometry().bottom(), screen.bottom());
    QCOMPARE(popup->geometry().left(), box.mapToGlobal(QPoint(0, 0)).x());
    box.hidePopup();
}

void TestColorBoxes::addMorePressOpensNothing()
{
    QColorComboBox box(nullptr, &m_container);
    fill(box, 8);
    box.setDrawAddMoreButton(true);
    box.setGeometry(100, 100, 200, 34);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.grab(); // paints, and so places the add-more image
    const QRect addMore = box.addMoreRect();
    const QPixmap *image = m_skin->get_pixmap_image(31)->image;
    // QRect::right() is left + width - 1, so both checks describe an image that leaves 27 pixels
    // free at the right of the 200 pixel wide box.
    QCOMPARE(addMore.left(), 200 - 27 - image->width());
    QCOMPARE(addMore.right(), 200 - 28);
    QSignalSpy more(&box, &QColorComboBox::signalClickedAddMoreBtn);
    QSignalSpy clicked(&box, &QColorComboBox::signalComboClicked);
    QTest::mousePress(&box, Qt::LeftButton, {}, addMore.center());
    QCOMPARE(more.size(), 1);
    QCOMPARE(more.first().at(0).value<QColorComboBox *>(), &box);
    QCOMPARE(clicked.size(), 1);
    // Gives a list that opens late, through the event loop, time to appear before its absence is
    // checked.
    QTest::qWait(50);
    QFrame *popup = popupOf(box);
    QVERIFY(!popup || !popup->isVisible());
    QTest::mouseRelease(&box, Qt::LeftButton, {}, addMore.center());
}

void TestColorBoxes::rightPressOnlyReportsTheClick()
{
    QColorComboBox box(nullptr, &m_container);
    fill(box, 3);
    box.setGeometry(100, 100, 200, 34);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy clicked(&box, &QColorComboBox::signalComboClicked);
    // Unlike the add-more press, this one lands on the plain area of the box, so only the button
    // decides that no list opens.
    QTest::mousePress(&box, Qt::RightButton, {}, QPoint(20, 10));
    QCOMPARE(clicked.size(), 1);
    QFrame *popup = popupOf(box);
    QVERIFY(!popup || !popup->isVisible());
}

void TestColorBoxes::forceSelectedPaintsSelectedColour()
{
    QColorComboBox box(nullptr, &m_container);
    fill(box, 3);
    box.setDrawLine(false);
    box.resize(200, 34);
    // grab() renders the box without showing it. The same pixel is sampled before and after, so
    // the forced selection is the only difference between the two images.
    const QColor plain = box.grab().toImage().pixelColor(30, 3);
    box.setForceSelected(true);
    const QColor selected = box.grab().toImage().pixelColor(30, 3);
    QCOMPARE(plain, QColor(Qt::white));
    QCOMPARE(selected, QColor(0, 0, 200));
}

QTEST_MAIN(TestColorBoxes)
#include "tst_colorboxes.moc"
