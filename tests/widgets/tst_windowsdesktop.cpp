// Frameless windows, title bars, message boxes and the second-user login on a real X
// server with openbox, driven by xdotool and read back with xwininfo and ImageMagick's import.
// Xvfb has no compositor: only opaque fills are compared here.
#include "Widgets/WidgetSkin.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "TestRequire.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/DXAULogInDlg.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/PxFramelessHelper.h"
#include "Widgets/PxMenu.h"
#include "Widgets/Titlebar.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QRubberBand>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QRect>

namespace {

using Container = TestContainer;

// A frameless main window with a title bar, moved by the bar's displacements.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    // Stays null when the window is built without a bar, so setWindowMode() may be called only on
    // one built with it.
    UI::Titlebar *bar = nullptr;
    MainWindow(VxContainer *container, bool withBar)
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        // cornerDragAndMinimumWidth() drags past this minimum width of 200.
        setMinimumSize(200, 150);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        if (withBar) {
            bar = new UI::Titlebar(this, container, 36);
            layout->addWidget(bar);
            // The bar reports how far to move and not where to, so the displacement is added to
            // the current position.
            connect(bar, &UI::Titlebar::movePosition, this, [this](QPoint d) { move(pos() + d); });
        }
        layout->addStretch();
        QPalette p = palette();
        // An opaque colour that the tests look for in screenshots to tell the window from the band
        // and the bare screen.
        p.setColor(QPalette::Window, QColor(40, 160, 40));
        setPalette(p);
        setAutoFillBackground(true);
    }
public slots:
    void closeWindow() { }
    void setWindowMode(int mode) { bar->setWindowButton(mode); }
};

// Returns true only if the program finished within 20 seconds, normally and with exit code 0. The
// output argument is optional and is written only in that case.
bool run(const QString &program, const QStringList &args, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s %s failed: %s", qPrintable(program), qPrintable(args.join(' ')),
                 process.readAllStandardError().constData());
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

bool xdo(const QStringList &args)
{
    return run(QStringLiteral("xdotool"), args);
}

QString num(int v)
{
    return QString::number(v);
}

// The window's outer geometry as the X server has it.
QRect xGeometry(QWidget *w)
{
    QByteArray out;
    // An invalid rectangle stands for a failed query, so comparing it with an expected geometry
    // fails.
    if (!run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), num(int(w->winId()))}, &out))
        return QRect();
    auto field = [&out](const char *name) {
        // Picks the number after a label: from "Width: 400" it takes 400, and a minus sign is
        // accepted for windows that reach off the screen. A label that is not found gives 0.
        const QRegularExpression re(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name)));
        return re.match(QString::fromLatin1(out)).captured(1).toInt();
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
}

QColor definedColor(int id)
{
    return *UI::CurrentSkin()->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id));
}

// The band is looked up among the application's top-level widgets, since the helper is not asked
// for it. The result is null when none is showing, so callers test it before reading its geometry.
QRubberBand *visibleBand()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto band = qobject_cast<QRubberBand *>(w))
            if (band->isVisible())
                return band;
    return nullptr;
}

// Lets queued X events reach the widgets.
void settle()
{
    // Runs the event loop for a fixed 100 milliseconds. It is meant for checks that something did
    // not happen, where there is no condition to poll for.
    QTest::qWait(100);
}

} // namespace

// Each test function gets a new helper from init() and, where it needs one, a new main window from
// showMain(); cleanup() deletes both. Mouse input is given in screen coordinates that follow from
// the window's start at (100, 100) with a size of 400 by 300. Geometry is read back from the X
// server through xGeometry(), so a test sees what was really applied.
class TestWindowsDesktop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void resizeCursors_data();
    void resizeCursors();
    void rightEdgeDragShowsBandAndAppliesOnRelease();
    void cornerDragAndMinimumWidth();
    void movableWithAndWithoutBand();
    void maximisedByTheWindowManagerDoesNotResize();
    void titleBarMovesByTheDrag();
    void titleBarFillFollowsActivation();
    void messageBoxClicks_data();
    void messageBoxClicks();
    void messageBoxEscape();
    void secondUserLoginTyped();
    void secondUserLoginEmptyFieldStays();
    void hoveredSubMenuItemOpensItsMenu();

private:
    QImage shoot(const QString &name);
    void showMain(bool withBar);

    // Handed to the main window and its title bar. The skin is set once for the run, while the
    // helper pointer is replaced for each test function.
    Container m_container;
    PxFramelessHelper *m_helper = nullptr;
    MainWindow *m_main = nullptr;
    QTemporaryDir m_shots;
    QStringList m_shotFiles;
};

void TestWindowsDesktop::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("xwininfo"), QStringLiteral("import"),
                           QStringLiteral("wmctrl"));
    QVERIFY(QGuiApplication::platformName() == QLatin1String("xcb"));
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    UI::SetCurrentSkin(skin);
    m_container.m_pSkinEntry = skin;
}

void TestWindowsDesktop::init()
{
    m_shotFiles.clear();
    // A new helper for each function keeps settings such as band or movable from carrying over.
    m_helper = new PxFramelessHelper;
    m_container.m_pFramelessHelper = m_helper;
    // Parks the pointer outside the area where showMain() puts the window, which ends at (499,
    // 399).
    QVERIFY(xdo({"mousemove", "900", "700"}));
}

void TestWindowsDesktop::cleanup()
{
    // A test that fails in the middle of a drag leaves the button held down, which would disturb
    // the next one.
    QVERIFY(xdo({"mouseup", "1"}));
    if (QTest::currentTestFailed() && !m_shotFiles.isEmpty()) {
        const QString target = QCoreApplication::applicationDirPath() + QStringLiteral("/shots");
        QDir().mkpath(target);
        for (const QString &file : qAsConst(m_shotFiles))
            QFile::copy(file, target + QLatin1Char('/') + QFileInfo(file).fileName());
        qWarning("screenshots copied to %s", qPrintable(target));
    }
    // The window is deleted before the helper that was activated on it. The container's pointer is
    // then cleared, so it does not refer to a deleted helper. Functions that never called
    // showMain() arrive with a null window, which delete accepts.
    delete m_main;
    m_main = nullptr;
    delete m_helper;
    m_helper = nullptr;
    m_container.m_pFramelessHelper = nullptr;
}

QImage TestWindowsDesktop::shoot(const QString &name)
{
    // The function's name and the given name make up the file name. A shot polled under one name
    // overwrites its file on each try, so the last picture is the one that remains.
    const QString file = m_shots.filePath(QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('_') + name
                                          + QStringLiteral(".png"));
    if (!run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}))
        return QImage();
    m_shotFiles << file;
    // This format has no alpha, so each pixel reads as opaque and can be compared with an opaque
    // QColor.
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// Registered as the main window registers itself: movable false, resizable, band on resize.
void TestWindowsDesktop::showMain(bool withBar)
{
    m_main = new MainWindow(&m_container, withBar);
    m_main->setGeometry(100, 100, 400, 300);
    m_helper->activateOn(m_main);
    m_helper->setWidgetMovable(false);
    m_helper->setWidgetResizable(true);
    m_helper->useRubberBandOnMove(false);
    // This is the starting state; tests that need live resizing or a band while moving switch it
    // after this function returns.
    m_helper->useRubberBandOnResize(true);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    // The drags use absolute screen positions, so the test must not go on before the server has
    // the window exactly here. It then covers x 100 to 499 and y 100 to 399.
    QTRY_COMPARE(xGeometry(m_main), QRect(100, 100, 400, 300));
}

void TestWindowsDesktop::resizeCursors_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("shape");
    // The window's last column is 499, so 497 lies two pixels inside the right edge and must
    // already count as the edge.
    QTest::newRow("right edge at 497") << QPoint(497, 250) << int(Qt::SizeHorCursor);
    QTest::newRow("top-left") << QPoint(102, 102) << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-right") << QPoint(497, 397) << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-right") << QPoint(497, 102) << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-left") << QPoint(102, 397) << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom edge") << QPoint(300, 398) << int(Qt::SizeVerCursor);
    QTest::newRow("inside") << QPoint(300, 250) << int(Qt::ArrowCursor);
}

void TestWindowsDesktop::resizeCursors()
{
    QFETCH(QPoint, point);
    QFETCH(int, shape);
    showMain(false);
    // The pointer first enters the middle of the window, so the next move is a motion from the
    // inside to the tested point.
    QVERIFY(xdo({"mousemove", "300", "250"}));
    QVERIFY(xdo({"mousemove", num(point.x()), num(point.y())}));
    QTRY_COMPARE(int(m_main->cursor().shape()), shape);
}

void TestWindowsDesktop::rightEdgeDragShowsBandAndAppliesOnRelease()
{
    showMain(false);
    QVERIFY(!m_helper->isCurrentRubberBandStatus());
    // The button is left down on purpose, so that the band can be examined before the release.
    QVERIFY(xdo({"mousemove", "497", "250", "mousedown", "1", "mousemove", "597", "250"}));
    QTRY_VERIFY(visibleBand());
    // The right edge goes to the pointer and is not shifted by the distance dragged: from x 100 to
    // 597 inclusive is 498 pixels, where adding the 100 pixels of movement to the old width would
    // give 500.
    QTRY_COMPARE(visibleBand()->geometry(), QRect(100, 100, 498, 300));
    QVERIFY(m_helper->isCurrentRubberBandStatus());
    settle();
    QCOMPARE(xGeometry(m_main), QRect(100, 100, 400, 300)); // unchanged during the drag
    // The band shows where the window is not: right of its old edge.
    // The band (opaque here: no compositor) covers the window and reaches past its old edge.
    const QImage during = shoot(QStringLiteral("band"));
    // x 700 is right of both window and band, so it shows the bare screen. x 550 lies between the
    // old edge at 499 and the new one at 597, where only the band can be.
    const QColor bare = during.pixelColor(700, 250);
    QVERIFY2(during.pixelColor(550, 250) != bare, "no band drawn beyond the window's old edge");
    QCOMPARE(during.pixelColor(550, 250), during.pixelColor(300, 250));
    QVERIFY(xdo({"mouseup", "1"}));
    QTRY_COMPARE(xGeometry(m_main).width(), 498);
    QCOMPARE(xGeometry(m_main), QRect(100, 100, 498, 300));
    QTRY_VERIFY(!m_helper->isCurrentRubberBandStatus());
    QVERIFY(!visibleBand());
    // The window's own colour at x 550 shows that the area gained by the resize is painted as
    // well.
    QTRY_COMPARE(shoot(QStringLiteral("after")).pixelColor(550, 250), QColor(40, 160, 40));
}

void TestWindowsDesktop::cornerDragAndMinimumWidth()
{
    showMain(false);
    m_helper->useRubberBandOnResize(false); // live resize: each step applies
    // QRect built from two points includes both corners, so the pointer's last position becomes
    // the window's bottom right pixel: 448 by 348 in size.
    QVERIFY(xdo({"mousemove", "497", "397", "mousedown", "1", "mousemove", "547", "447", "mouseup", "1"}));
    QTRY_COMPARE(xGeometry(m_main), QRect(QPoint(100, 100), QPoint(547, 447)));
    // Now the top left corner follows the pointer to (80, 90) while the bottom right pixel stays
    // at (547, 447).
    QVERIFY(xdo({"mousemove", "102", "102", "mousedown", "1", "mousemove", "80", "90", "mouseup", "1"}));
    QTRY_COMPARE(xGeometry(m_main), QRect(QPoint(80, 90), QPoint(547, 447)));
    // Past the minimum width the right edge stays where it was.
    QVERIFY(xdo({"mousemove", "545", "250", "mousedown", "1", "mousemove", "150", "250", "mouseup", "1"}));
    // The expected geometry equals the one before the drag, so without this pause the comparison
    // could pass before the drag had been handled at all. Following the pointer to x 150 would
    // have left 71 pixels, below the minimum of 200.
    settle();
    QTRY_COMPARE(xGeometry(m_main), QRect(QPoint(80, 90), QPoint(547, 447)));
}

void TestWindowsDesktop::movableWithAndWithoutBand()
{
    showMain(false);
    m_helper->setWidgetMovable(true);
    // Pressed well inside the window, away from its edges, so this is a move and not a resize. The
    // pointer travels by (40, 20), which takes the window from (100, 100) to (140, 120).
    QVERIFY(xdo({"mousemove", "300", "250", "mousedown", "1", "mousemove", "340", "270", "mouseup", "1"}));
    QTRY_COMPARE(xGeometry(m_main), QRect(140, 120, 400, 300));
    m_helper->useRubberBandOnMove(true);
    QVERIFY(xdo({"mousemove", "300", "250", "mousedown", "1", "mousemove", "320", "250"}));
    QTRY_VERIFY(visibleBand());
    // The band is already 20 pixels further right while the window itself must stay at (140, 120)
    // until the button is released.
    QTRY_COMPARE(visibleBand()->geometry(), QRect(160, 120, 400, 300));
    settle();
    QCOMPARE(xGeometry(m_main), QRect(140, 120, 400, 300));
    QVERIFY(xdo({"mouseup", "1"}));
    QTRY_COMPARE(xGeometry(m_main), QRect(160, 120, 400, 300));
}

void TestWindowsDesktop::maximisedByTheWindowManagerDoesNotResize()
{
    showMain(false);
    QVERIFY(run(QStringLiteral("wmctrl"),
                {"-i", "-r", num(int(m_main->winId())), "-b", "add,maximized_vert,maximized_horz"}));
    QTRY_VERIFY(m_main->isMaximized());
    // The maximised state and the new size can arrive at different times, so both are awaited
    // before the geometry is measured.
    QTRY_VERIFY(xGeometry(m_main).width() > 400);
    const QRect maximised = xGeometry(m_main);
    // Two pixels inside the right edge, the same distance at which resizeCursors() expects the
    // resize cursor on a normal window.
    const QPoint edge(maximised.right() - 2, maximised.center().y());
    // Comes from 100 pixels further in, so that the pointer really moves onto the edge.
    QVERIFY(xdo({"mousemove", num(edge.x() - 100), num(edge.y()), "mousemove", num(edge.x()), num(edge.y())}));
    settle();
    QCOMPARE(m_main->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(xdo({"mousedown", "1", "mousemove", num(edge.x() - 150), num(edge.y())}));
    settle();
    QVERIFY(!visibleBand());
    QVERIFY(xdo({"mouseup", "1"}));
    settle();
    QCOMPARE(xGeometry(m_main), maximised);
}

void TestWindowsDesktop::titleBarMovesByTheDrag()
{
    showMain(true);
    // The drag starts 20 pixels below the window's top, on the title bar, and goes on in two
    // steps. The window moves under the pointer in between, so the displacements must still add up
    // to (70, 55), which gives (170, 155).
    QVERIFY(xdo({"mousemove", "300", "120", "mousedown", "1", "mousemove", "330", "140", "mousemove", "370", "175",
                 "mouseup", "1"}));
    QTRY_COMPARE(xGeometry(m_main), QRect(170, 155, 400, 300));
}

void TestWindowsDesktop::titleBarFillFollowsActivation()
{
    showMain(true);
    QVERIFY(xdo({"windowactivate", "--sync", num(int(m_main->winId()))}));
    QTRY_VERIFY(m_main->isActiveWindow());
    // The sample lies 30 pixels below the window's top, inside the bar. The fill must be colour 11
    // while the window is active and colour 10 once it is not.
    QTRY_COMPARE(shoot(QStringLiteral("active")).pixelColor(300, 130), definedColor(11));
    QWidget other;
    // Placed clear of the main window, so it takes the activation without covering the sampled
    // pixel.
    other.setGeometry(600, 500, 200, 150);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QVERIFY(xdo({"windowactivate", "--sync", num(int(other.winId()))}));
    QTRY_VERIFY(!m_main->isActiveWindow());
    QTRY_COMPARE(shoot(QStringLiteral("inactive")).pixelColor(300, 130), definedColor(10));
}

void TestWindowsDesktop::messageBoxClicks_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("execValue");
    // Role 0 offers OK and Cancel, role 1 Yes and No, and role 2 only Done. Each button has its
    // own code from 0 to 4, while exec() gives 1 for OK and Yes and 0 for the others.
    QTest::newRow("OK") << 0 << 0 << 0 << 1;
    QTest::newRow("Cancel") << 0 << 1 << 1 << 0;
    QTest::newRow("Yes") << 1 << 0 << 2 << 1;
    QTest::newRow("No") << 1 << 1 << 3 << 0;
    QTest::newRow("Done") << 2 << 0 << 4 << 0;
}

void TestWindowsDesktop::messageBoxClicks()
{
    QFETCH(int, role);
    QFETCH(int, button);
    QFETCH(int, code);
    QFETCH(int, execValue);
    QColorMessageBox box(QColorMessageBox::Question, QString(), QStringLiteral("Delete the selected group?"),
                         QColorMessageBox::ButtonRole(role), nullptr, UI::CurrentSkin());
    QOrviaButton *target = button == 0 ? box.firstButton() : box.secondButton();
    bool clicked = false;
    // exec() blocks in its own event loop, so the click is queued beforehand with a zero timer and
    // runs once that loop has started.
    QTimer::singleShot(0, &box, [&] {
        // A window that never closes must not hang the test.
        QTimer::singleShot(20000, &box, [&box] { box.reject(); });
        QTRY_VERIFY(box.isVisible());
        QTRY_VERIFY(QTest::qWaitForWindowExposed(&box));
        settle();
        // Relative to the window as the X server has it, wherever the window manager put it.
        const QPoint at = target->mapTo(&box, target->rect().center());
        clicked = xdo({"mousemove", "--window", num(int(box.winId())), num(at.x()), num(at.y()), "click", "1"});
    });
    QCOMPARE(box.exec(), execValue);
    // Cancel, No and Done expect 0, which the timeout's reject() would give too, so the return
    // value alone does not show that a button was clicked.
    QVERIFY(clicked);
    QCOMPARE(box.clickedCode(), code);
}

void TestWindowsDesktop::messageBoxEscape()
{
    QColorEventNotiMessageBox box(QColorMessageBox::Critical, QString(), QStringLiteral("Videoloss - Device : cam"),
                                  QColorEventNotiMessageBox::NotiVideoLoss, QColorMessageBox::DoneOnly, nullptr,
                                  UI::CurrentSkin());
    QTimer::singleShot(0, &box, [&] {
        // A window that never closes must not hang the test.
        QTimer::singleShot(20000, &box, [&box] { box.done(7); });
        QTRY_VERIFY(QTest::qWaitForWindowExposed(&box));
        // Escape is sent without naming a window, so the box must be active to receive it.
        xdo({"windowactivate", "--sync", num(int(box.winId()))});
        QTRY_VERIFY(box.isActiveWindow());
        xdo({"key", "Escape"});
    });
    // Escape ends the box with 0, while the timeout would end it with 7, so a box that ignored the
    // key fails here.
    QCOMPARE(box.exec(), 0);
    QVERIFY(!box.result.isValid());
}

void TestWindowsDesktop::secondUserLoginTyped()
{
    UI::DXAULogInDlg dialog(nullptr, QString(), QString());
    QTimer::singleShot(0, &dialog, [&] {
        // A window that never closes must not hang the test.
        QTimer::singleShot(20000, &dialog, [&dialog] { dialog.done(7); });
        QTRY_VERIFY(QTest::qWaitForWindowExposed(&dialog));
        xdo({"windowactivate", "--sync", num(int(dialog.winId()))});
        QTRY_VERIFY(dialog.isActiveWindow());
        // The typed text goes to the widget with the focus, so the ID field must have it from the
        // start. Tab then has to lead to the password field, and Return has to accept the dialog.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog.idEdit()));
        xdo({"type", "--delay", "20", "second"});
        xdo({"key", "Tab"});
        xdo({"type", "--delay", "20", "pw9"});
        xdo({"key", "Return"});
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetLoginID(), QStringLiteral("second"));
    QCOMPARE(dialog.GetPassword(), QStringLiteral("pw9"));
}

void TestWindowsDesktop::secondUserLoginEmptyFieldStays()
{
    UI::DXAULogInDlg dialog(nullptr, QStringLiteral("second"), QString());
    QTimer::singleShot(0, &dialog, [&] {
        // A window that never closes must not hang the test.
        QTimer::singleShot(20000, &dialog, [&dialog] { dialog.done(7); });
        QTRY_VERIFY(QTest::qWaitForWindowExposed(&dialog));
        settle();
        const QPoint at = dialog.okButton()->mapTo(&dialog, dialog.okButton()->rect().center());
        // The position is relative to the dialog's window, so it does not matter where the window
        // manager placed it.
        xdo({"mousemove", "--window", num(int(dialog.winId())), num(at.x()), num(at.y()), "click", "1"});
        QTRY_COMPARE(dialog.errorLabel()->text(), QStringLiteral("Please Insert another user ID or Password."));
        // Leaves time for a late close before checking that the dialog is still open.
        settle();
        QVERIFY(dialog.isVisible());
        const QPoint cancel = dialog.cancelButton()->mapTo(&dialog, dialog.cancelButton()->rect().center());
        xdo({"mousemove", "--window", num(int(dialog.winId())), num(cancel.x()), num(cancel.y()), "click", "1"});
    });
    // The dialog must end through its Cancel button. If a check in the lambda fails first, the
    // button is never clicked and the timeout ends the dialog with 7, which does not match either.
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

// The pointer glides onto the sub-menu item in small steps, as a hand does; a jump straight onto
// it is not always taken as a hover by the menu.
void TestWindowsDesktop::hoveredSubMenuItemOpensItsMenu()
{
    GUI_SKIN::ButtonImages *arrows = UI::CurrentSkin()->get_button_image(78);
    // Both pictures are needed below: the hover arrow to compare with the screen and the idle one
    // to prove that the two differ.
    QVERIFY(arrows && arrows->normal && arrows->over);
    QPxMenu menu;
    QAction *first = menu.addAction(QStringLiteral("Live"));
    QPxMenu *sub = menu.addPxMenu(QStringLiteral("Layout"));
    sub->addAction(QStringLiteral("1x1"));
    sub->addAction(QStringLiteral("2x2"));
    QAction *subAction = sub->menuAction();
    // popup() returns at once, unlike exec(), so the test itself can go on to move the pointer.
    menu.popup(QPoint(200, 200));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    settle();
    QVERIFY(!sub->isVisible());

    const QString window = num(int(menu.winId()));
    const QPoint from = menu.actionGeometry(first).center();
    const QPoint to = menu.actionGeometry(subAction).center();
    const int steps = 8;
    for (int i = 0; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the target. Over a
        // distance of 24 pixels each step is 3, and the first move, with i at 0, goes to the
        // starting point itself.
        const QPoint at = from + (to - from) * i / steps;
        QVERIFY(xdo({"mousemove", "--window", window, num(at.x()), num(at.y())}));
        QTest::qWait(30);
    }
    // The menu opens its sub-menu after its pop-up delay; bound generously.
    QTRY_VERIFY_WITH_TIMEOUT(sub->isVisible(), 10000);
    QCOMPARE(menu.activeAction(), subAction);

    // The hovered item's arrow on the screen is the skin's hover arrow: compare its opaque pixels.
    const QRect r = menu.actionGeometry(subAction);
    const QPixmap &over = *arrows->over;
    // The arrow's column near the item's right end, which has to agree with where the menu paints
    // it. For an item spanning x 0 to 149 and an arrow 10 wide it starts at 149 - 11 - 10 = 128.
    const QRect box(r.right() - r.left() - 11 - over.width(), r.top(), over.width(), r.height());
    // Centres the arrow in that column, still in the menu's own coordinates.
    const QRect at = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, over.size(), box);
    // The menu's real place on the screen, which need not be the one passed to popup().
    const QRect menuOnScreen = xGeometry(&menu);
    QVERIFY(menuOnScreen.isValid());
    const QImage arrow = over.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage idle = arrows->normal->toImage().convertToFormat(QImage::Format_ARGB32);
    int opaque = 0, matching = 0, differingFromIdle = 0;
    const QImage shot = shoot(QStringLiteral("hovered"));
    for (int y = 0; y < arrow.height(); ++y)
        for (int x = 0; x < arrow.width(); ++x) {
            const QColor want = arrow.pixelColor(x, y);
            // Partly transparent pixels are blended with the background and would not match the
            // picture exactly, so they are left out.
            if (want.alpha() != 255)
                continue;
            ++opaque;
            // Adds the menu's position on the screen, the arrow's position in the menu and the
            // pixel's position in the arrow.
            const QColor got = shot.pixelColor(menuOnScreen.topLeft() + at.topLeft() + QPoint(x, y));
            if (got.rgb() == want.rgb())
                ++matching;
            if (idle.pixelColor(x, y).rgb() != want.rgb())
                ++differingFromIdle;
        }
    // With no opaque pixel the final comparison would be 0 against 0 and prove nothing.
    QVERIFY(opaque > 0);
    QVERIFY2(differingFromIdle > 0, "the hover arrow looks like the idle one; nothing would be shown");
    QCOMPARE(matching, opaque);
    menu.close();
}

QTEST_MAIN(TestWindowsDesktop)
#include "tst_windowsdesktop.moc"
