/*
 * Drives UI::Titlebar with simulated mouse input and checks its buttons, signals and painted
 * pixels. The first slot loads a skin and stores it twice, as the global current skin and in a
 * container that most of the bars here are built from. A small owner window sits at the other end:
 * it records close and mode requests and hands a requested mode back to its bar. The option number
 * given to the constructor decides which parts a bar has, so each test picks an option that
 * carries the parts it needs.
 */
#include "Widgets/WidgetSkin.h"
#include "SkinLoader.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/PxFramelessHelper.h"
#include "Widgets/Titlebar.h"
#include "TestContainer.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

namespace {

using Container = TestContainer;

// An owner window as the setup window and the dialogs provide it.
class Owner : public QWidget
{
    Q_OBJECT
public:
    // A count rather than a flag, so a test can tell a delayed close from a missing or repeated
    // one.
    int closes = 0;
    // Requests in order of arrival. Comparing the whole list also catches an extra or repeated
    // request.
    QList<int> modes;
    // Has to point at the bar before the first mode request arrives, since setWindowMode
    // dereferences it.
    UI::Titlebar *bar = nullptr;

public slots:
    void closeWindow() { ++closes; }
    void setWindowMode(int mode)
    {
        modes << mode;
        // Closes the loop: the bar gets the mode back as its current one, and its next double
        // click depends on it.
        bar->setWindowButton(mode);
    }
    // The argument is a displacement, not a target: a bar reporting (30, 15) shifts the window by
    // that much from where it is now.
    void moveBy(QPoint d) { move(pos() + d); }
};

// Needs a current skin that defines the id, because the returned pointer is dereferenced at once.
QColor defined(int id)
{
    return *UI::CurrentSkin()->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id));
}

} // namespace

class TestTitlebar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void withoutSkinBuildsNothing();
    void options_data();
    void options();
    void windowButtonsAndMapper();
    void dialogBarIgnoresWindowButton();
    void closeIsQueued();
    void screenLockKeepsSystemMenu();
    void dragEmitsDisplacement();
    void rightPressTakesItsOwnStart();
    void fillFollowsActivation();
    void clonedBarDrawsNoBorder();
    void framelessHelperRegistersWindow();

private:
    // Carries the skin from initTestCase to the later tests. Tests that need a different setup
    // build a container of their own.
    Container m_container;
};

void TestTitlebar::initTestCase()
{
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    // A failure in initTestCase makes QtTest skip the remaining tests, so they can rely on the
    // skin being there.
    QVERIFY2(skin, qPrintable(error));
    UI::SetCurrentSkin(skin);
    m_container.m_pSkinEntry = skin;
}

void TestTitlebar::withoutSkinBuildsNothing()
{
    Container empty;
    Owner owner;
    UI::Titlebar bar(&owner, &empty, 36);
    QVERIFY(!bar.Initialize());
    QVERIFY(!bar.closeButton());
    QVERIFY(!bar.layout());
    // With no buttons or layout built, these setters must still be harmless, and the title must be
    // kept although no label shows it.
    bar.setWindowButton(2);
    bar.setScreenLock(true);
    bar.setTitleName(QStringLiteral("kept"));
    QCOMPARE(bar.titleName(), QStringLiteral("kept"));
    UI::Titlebar none(&owner, nullptr, 9);
    QVERIFY(!none.closeButton());
}

void TestTitlebar::options_data()
{
    QTest::addColumn<unsigned int>("option");
    QTest::addColumn<QString>("parts"); // c close, n minimise, x maximise, r restore, s system menu, f flip, l label
    QTest::newRow("dialog 36") << 36u << "cl";
    QTest::newRow("setup 64") << 64u << "cxrl";
    QTest::newRow("main 9") << 9u << "cnxrsf";
    QTest::newRow("main 12") << 12u << "cnxrfl";
}

void TestTitlebar::options()
{
    QFETCH(unsigned int, option);
    QFETCH(QString, parts);
    Owner owner;
    UI::Titlebar bar(&owner, &m_container, option);
    QCOMPARE(bar.layout() != nullptr, true);
    QCOMPARE(bar.layout()->objectName(), QStringLiteral("title_layout"));
    QCOMPARE(bar.closeButton() != nullptr, parts.contains('c'));
    QCOMPARE(bar.minimizeButton() != nullptr, parts.contains('n'));
    QCOMPARE(bar.maximizeButton() != nullptr, parts.contains('x'));
    QCOMPARE(bar.restoreButton() != nullptr, parts.contains('r'));
    QCOMPARE(bar.sysMenuButton() != nullptr, parts.contains('s'));
    QCOMPARE(bar.flipButton() != nullptr, parts.contains('f'));
    QCOMPARE(bar.titleLabel() != nullptr, parts.contains('l'));
    QCOMPARE(bar.height(), int(m_container.m_pSkinEntry->get_coordinate_size(2)));
    QCOMPARE(bar.closeButton()->size(), QSize(44, 42));
    bar.setTitleName(QStringLiteral("Title"));
    // The title belongs to the bar, not to the label: option 9 has no label and must still return
    // it.
    QCOMPARE(bar.titleName(), QStringLiteral("Title"));
    if (bar.titleLabel())
        QCOMPARE(bar.titleLabel()->text(), QStringLiteral("Title"));
    if (bar.sysMenuButton())
        QCOMPARE(bar.sysMenuButton()->size(), m_container.m_pSkinEntry->get_button_image(7)->normal->size());
}

// Follows one mode through the whole loop. The test makes no connection itself, so the requests
// reach the owner through wiring the bar sets up. A click on maximise sends 2, the owner returns 2
// and the restore button replaces it; a double click then sends 0, minimise sends 1, and the last
// double click sends 2 again.
void TestTitlebar::windowButtonsAndMapper()
{
    Owner owner;
    auto *bar = new UI::Titlebar(&owner, &m_container, 12);
    owner.bar = bar;
    bar->setWindowButton(0);
    owner.show();
    // isVisible() is true only when the ancestors are shown too, so the button checks have to wait
    // for the window.
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QVERIFY(bar->maximizeButton()->isVisible());
    QVERIFY(!bar->restoreButton()->isVisible());
    QSignalSpy clicked(bar, &UI::Titlebar::clicked);
    QTest::mouseClick(bar->maximizeButton(), Qt::LeftButton);
    QCOMPARE(owner.modes, QList<int>({2}));
    QVERIFY(bar->restoreButton()->isVisible());
    QVERIFY(!bar->maximizeButton()->isVisible());
    QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(300, 10));
    QCOMPARE(owner.modes, QList<int>({2, 0}));
    QTest::mouseClick(bar->minimizeButton(), Qt::LeftButton);
    QCOMPARE(owner.modes, QList<int>({2, 0, 1}));
    QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(300, 10));
    QCOMPARE(owner.modes, QList<int>({2, 0, 1, 2})); // mode 1 is only stored: the double click maximises
    QCOMPARE(clicked.count(), 4);
}

void TestTitlebar::dialogBarIgnoresWindowButton()
{
    Owner owner;
    UI::Titlebar bar(&owner, &m_container, 36);
    // Set although no mode is expected: a request that did arrive would then be recorded instead
    // of hitting a null pointer.
    owner.bar = &bar;
    QSignalSpy clicked(&bar, &UI::Titlebar::clicked);
    bar.setWindowButton(2);
    QTest::mouseDClick(&bar, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(&bar, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicked.count(), 2);
    // Had the bar stored mode 2, a double click would ask for 0, as option 12 does. Asking for 2
    // again shows that this option keeps no mode.
    QCOMPARE(clicked.at(1).at(0).toInt(), 2);
    QVERIFY(owner.modes.isEmpty());
}

void TestTitlebar::closeIsQueued()
{
    Owner owner;
    UI::Titlebar bar(&owner, &m_container, 36);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QTest::mouseClick(bar.closeButton(), Qt::LeftButton);
    // Still zero straight after the click: closeWindow must not run inside the button's own mouse
    // handling, but when the event loop next turns.
    QCOMPARE(owner.closes, 0);
    QTRY_COMPARE(owner.closes, 1);
}

void TestTitlebar::screenLockKeepsSystemMenu()
{
    Owner owner;
    // Option 9 is the one in the options table with a system menu button, and it has the other
    // five buttons as well.
    UI::Titlebar bar(&owner, &m_container, 9);
    bar.setScreenLock(true);
    QVERIFY(bar.isScreenLock());
    for (QOrviaButton *b : {bar.closeButton(), bar.minimizeButton(), bar.maximizeButton(), bar.restoreButton(),
                            bar.flipButton()})
        QVERIFY(!b->isEnabled());
    QVERIFY(bar.sysMenuButton()->isEnabled());
    QSignalSpy menu(&bar, &UI::Titlebar::clickedSysMenuButton);
    QTest::mouseClick(bar.sysMenuButton(), Qt::LeftButton);
    QCOMPARE(menu.count(), 1);
    bar.setScreenLock(false);
    QVERIFY(bar.closeButton()->isEnabled());
}

void TestTitlebar::dragEmitsDisplacement()
{
    Owner owner;
    auto *bar = new UI::Titlebar(&owner, &m_container, 36);
    auto *layout = new QVBoxLayout(&owner);
    // Without margins the bar starts at the window's origin, so the window coordinates used below
    // are bar coordinates too.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addStretch();
    connect(bar, &UI::Titlebar::movePosition, &owner, &Owner::moveBy);
    owner.setGeometry(100, 100, 400, 300);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QSignalSpy moves(bar, &UI::Titlebar::movePosition);
    const QPoint start = owner.pos();
    QWindow *window = owner.windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(100, 10));
    QTest::mouseMove(window, QPoint(130, 25));
    QCOMPARE(moves.count(), 1);
    QCOMPARE(moves.at(0).at(0).toPoint(), QPoint(30, 15));
    // The window system may apply a move later, so the position is polled.
    QTRY_COMPARE(owner.pos(), start + QPoint(30, 15));
    // The window has followed the pointer by (30, 15), so the pointer at (130, 25) is now at (100,
    // 10) inside it.
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(100, 10));
    // No press inside: a move emits nothing.
    QTest::mouseMove(window, QPoint(150, 20));
    QCOMPARE(moves.count(), 1);
}

// A right press marked the bar as pressed but kept the last left position, so the first step of
// the next drag jumped by the distance between the two presses.
void TestTitlebar::rightPressTakesItsOwnStart()
{
    Owner owner;
    UI::Titlebar bar(&owner, &m_container, 36);
    bar.resize(400, 42);
    QSignalSpy moves(&bar, &UI::Titlebar::movePosition);
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mousePress(&bar, Qt::RightButton, {}, QPoint(200, 10));
    // The move is built by hand to state that the right button is held. Measured from the right
    // press at (200, 10) it gives (5, 2); measured from the earlier left press it would give (195,
    // 2).
    QMouseEvent move(QEvent::MouseMove, QPointF(205, 12), bar.mapToGlobal(QPoint(205, 12)), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &move);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(moves.at(0).at(0).toPoint(), QPoint(5, 2));
}

void TestTitlebar::fillFollowsActivation()
{
    Owner owner;
    auto *bar = new UI::Titlebar(&owner, &m_container, 36);
    // The owner has no layout here, so the bar needs an explicit size before a pixel at (200, 30)
    // exists.
    bar->setGeometry(0, 0, 400, 42);
    owner.resize(400, 200);
    owner.show();
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    QCOMPARE(bar->grab().toImage().pixelColor(200, 30), defined(11));
    QWidget other;
    other.show();
    // Activating a second window takes activation away from the owner, which must switch the fill
    // from colour 11 to colour 10.
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(bar->grab().toImage().pixelColor(200, 30), defined(10));
}

void TestTitlebar::clonedBarDrawsNoBorder()
{
    Owner owner;
    UI::Titlebar bar(&owner, &m_container, 36);
    bar.setBorderColor(QColor(255, 0, 0));
    bar.resize(400, 42);
    QCOMPARE(bar.grab().toImage().pixelColor(0, 20), QColor(255, 0, 0));
    QCOMPARE(bar.grab().toImage().pixelColor(200, 0), QColor(255, 0, 0));
    // The bar is 42 pixels high, so y = 41 is its last row.
    QVERIFY(bar.grab().toImage().pixelColor(200, 41) != QColor(255, 0, 0)); // no bottom line
    bar.setCloned(true);
    QVERIFY(bar.isCloned());
    QVERIFY(bar.grab().toImage().pixelColor(0, 20) != QColor(255, 0, 0));
}

// The bar registered itself, a child, so the window it sits in never got border resizing.
void TestTitlebar::framelessHelperRegistersWindow()
{
    // Declared before the owner and therefore destroyed after it.
    PxFramelessHelper helper;
    Container container;
    container.m_pSkinEntry = m_container.m_pSkinEntry;
    container.m_pFramelessHelper = &helper;
    Owner owner;
    UI::Titlebar bar(&owner, &container, 36);
    bar.setFramelessHelper();
    QVERIFY(helper.isActivatedOn(&owner));
    QVERIFY(!helper.isActivatedOn(&bar));
    QVERIFY(!helper.isWidgetMovable());
    QVERIFY(helper.isWidgetResizable());
    QVERIFY(!helper.isUsingRubberBandOnMove());
    QVERIFY(helper.isUsingRubberBandOnResisze());
    // Ends the registration while both the window and the helper still exist.
    helper.removeFrom(&owner);
}

// Runs the slots in the order they are declared. The include that follows is needed because
// classes with Q_OBJECT are defined in this .cpp.
QTEST_MAIN(TestTitlebar)
#include "tst_titlebar.moc"
