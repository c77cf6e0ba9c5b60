// Custom layouts in the real program under Xvfb and openbox: drawn on the live display ("Add
// Layout" in the picker, cells merged by a drag, "Save Layout"), named in the save dialog, whose
// refusals are read from its warning boxes, stored (sqlite3 and xmllint read the row), seen in a
// panel of a detached window, kept over a restart and deleted again.
#include "ProgramScreen.h"
#include "SkinLoader.h"
#include "WidgetLayout.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

const QString kId = QStringLiteral("chief");
const QString kPassword = QStringLiteral("Gate-42");
const QString kDatabase = QStringLiteral("configDatabase.db3");
// The picker's title-bar buttons and the first two rows of its list, in its own coordinates.
const QPoint kAddLayout(79, 34);
const QPoint kListRow[2] = {QPoint(150, 72), QPoint(150, 102)};
// The save dialog's name field, in its own coordinates; its buttons are found from its bottom.
constexpr int kNameFieldY = 73;

// A cell of the 4x4 grid.
struct Cell
{
    int row, column;
};

// The tiles of the 4x4 grid's cells, numbered row by row: the top-left and the bottom-right
// 2x2 cells merged.
const QString kTopLeft = QStringLiteral("0 0 1 2 / 0 0 3 4 / 5 6 7 8 / 9 10 11 12");
const QString kBottomRight = QStringLiteral("0 1 2 3 / 4 5 6 7 / 8 9 10 10 / 11 12 10 10");
const QString kFullGrid = QStringLiteral("0 1 2 3 / 4 5 6 7 / 8 9 10 11 / 12 13 14 15");

} // namespace

class TestCustomLayoutProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layoutIsNamedStoredSpreadKeptAndDeleted();

private:
    // Closes the playback tab the administrator's default tabs open right of the live one.
    void closeDefaultPlaybackTab();
    // The current tab of the main window's bar in a new screenshot; null when none is seen.
    QRect currentTab(const QString &shotName);
    // "Add Live" from the tab menu and its tab dragged out of the bar: the new window.
    QString detachNewLive();
    // A window of the program that is not among `before`, waited for; empty when none comes.
    QString newWindow(const QStringList &before, int timeoutMs = 10000);
    // The display of the main window, or of a detached one (its side panel on the left, no tabs).
    QRect wallOf(const QString &window) const;
    // The layout on `wall` once it has 13 or 16 tiles (or the last one seen after a while).
    ProgramScreen::Tiling waitForTiling(const QRect &wall, const QString &shotName);
    // The tile of each cell, row by row, as kTopLeft shows them.
    static QString cells(const ProgramScreen::Tiling &tiling);
    void parkPointer() const;
    // Activates a detached window, or the main window for an empty one.
    void raise(const QString &window);
    // The cells of the layout on the display of the window (empty: the main window), raised, once
    // it has 13 or 16 tiles.
    QString tiles(const QString &window, const QString &shotName);
    // Chooses the stored layout of that row in the picker of the window by a double click.
    void chooseListed(const QString &window, int row);
    // "Add Layout" in the picker of the window (empty: the main window), the cells from `from` to
    // `to` of its 4x4 grid marked by a drag and merged from the editing menu.
    void drawLayout(const QString &window, Cell from, Cell to);
    // "Save Layout" from the editing menu opened at `at`: the save dialog.
    QString openSaveDialog(QPoint at);
    // Types `name` into the save dialog and presses "Save".
    void saveAs(const QString &dialog, const QString &name);
    // Closes the warning box over the save dialog with its OK button: the box's width (it grows
    // with its text), 0 when no box came and -1 when it stayed.
    int closeWarning();
    QStringList storedNames();

    ProgramDriver *m_driver = nullptr;
    std::unique_ptr<ProgramScreen> m_screen;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    QRgb m_currentTab = 0;
    QProcess m_program;
    WindowGeometry m_main;
};

void TestCustomLayoutProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"),
                           QStringLiteral("xmllint"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    GUI_SKIN::ButtonImages *header = m_skin->get_button_image(0);
    QVERIFY(header && header->colors);
    m_currentTab = header->colors->selected.rgb();
}

void TestCustomLayoutProgram::init()
{
    delete m_driver;
    m_driver = new ProgramDriver(QStringLiteral("tst_customlayoutprogram"));
    m_screen = std::make_unique<ProgramScreen>(*m_driver, m_skin);
    QVERIFY(m_driver->prepareHome(kId, kPassword));
    QString error;
    m_main = m_driver->startAndLogIn(m_program, kId, kPassword, &error);
    QVERIFY2(m_main.width > 0, qPrintable(error));
    closeDefaultPlaybackTab();
}

void TestCustomLayoutProgram::closeDefaultPlaybackTab()
{
    // The administrator's default tabs hold a playback tab right of the live one; these cases are
    // about live tabs only, so it is closed through its menu's first entry, "Close Display".
    const QRect first = currentTab(QStringLiteral("start"));
    QVERIFY2(!first.isNull(), "no tab in the main window");
    const QPoint playback(first.right() + first.width() / 2, first.center().y());
    const QStringList before = m_driver->windowsOf(m_program.processId());
    m_driver->xdotool({QStringLiteral("mousemove"), QString::number(playback.x()), QString::number(playback.y()),
                       QStringLiteral("click"), QStringLiteral("3")});
    m_driver->waitForNewWindowOf(m_program.processId(), before);
    m_driver->key(QStringLiteral("Down"));
    m_driver->key(QStringLiteral("Return"));
    QDeadlineTimer closing(10000);
    while (!m_driver->findWindows(QStringLiteral("^Playback1$")).isEmpty() && !closing.hasExpired())
        QThread::msleep(200);
    QRect now;
    do {
        now = currentTab(QStringLiteral("closed"));
        if (now.left() == first.left())
            break;
        QThread::msleep(200);
    } while (!closing.hasExpired());
    QCOMPARE(now.left(), first.left());
}

void TestCustomLayoutProgram::cleanup()
{
    m_driver->keepShotsIfFailed();
    m_driver->stop(m_program);
}

QRect TestCustomLayoutProgram::currentTab(const QString &shotName)
{
    const QImage shot = m_driver->shot(shotName);
    const QRect area = m_main.rect().adjusted(0, 0, 0, -800);
    const auto current = [&](int x, int y) { return (shot.pixel(x, y) | 0xff000000u) == m_currentTab; };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!current(x, y))
                continue;
            int end = x;
            while (end <= area.right() && current(end, y))
                ++end;
            if (end - x >= 40) {
                int bottom = y;
                while (bottom < area.bottom() && current(x + 2, bottom + 1))
                    ++bottom;
                return QRect(x, y, end - x, bottom - y + 1);
            }
            x = end;
        }
    }
    return QRect();
}

QString TestCustomLayoutProgram::newWindow(const QStringList &before, int timeoutMs)
{
    return m_driver->waitForNewWindowOf(m_program.processId(), before, timeoutMs);
}

QString TestCustomLayoutProgram::detachNewLive()
{
    const QRect first = currentTab(QStringLiteral("tabs"));
    if (first.isNull()) {
        qWarning("no current tab");
        return QString();
    }
    // The bar's menu right of the tabs (Live 1 and the first login's Event and Log) starts with
    // "Add Live"; the new tab is current.
    const QPoint bar(first.right() + 3 * first.width() + 200, first.center().y());
    const QStringList before = m_driver->windowsOf(m_program.processId());
    m_driver->xdotool({QStringLiteral("mousemove"), QString::number(bar.x()), QString::number(bar.y()),
                       QStringLiteral("click"), QStringLiteral("3")});
    newWindow(before);
    m_driver->key(QStringLiteral("Down"));
    m_driver->key(QStringLiteral("Return"));
    QRect added;
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        added = currentTab(QStringLiteral("added"));
        if (added.left() > first.right())
            break;
        QThread::msleep(300);
    }
    if (added.left() <= first.right()) {
        qWarning("no new tab");
        return QString();
    }
    m_driver->drag(added.center(), added.center() + QPoint(150, 350));
    const QString window = m_driver->waitForWindow(QStringLiteral("^Live 2$"), 10000);
    // The first login may have opened more tabs after Live 1, one of which became current when
    // Live 2 left: Live 1 is made current again.
    m_driver->click(first.center().x(), first.center().y());
    QDeadlineTimer switching(20000);
    while (currentTab(QStringLiteral("live1-again")).left() != first.left() && !switching.hasExpired())
        QThread::msleep(200);
    return window;
}

QRect TestCustomLayoutProgram::wallOf(const QString &window) const
{
    if (window.isEmpty())
        return m_screen->displayArea(m_main);
    // Right of the side panel, below the title bar, above the bottom bar.
    const WindowGeometry g = m_driver->geometry(window);
    return QRect(g.x + 310, g.y + 70, g.width - 330, g.height - 160);
}

void TestCustomLayoutProgram::parkPointer() const
{
    // The main window's title bar, above any detached window.
    m_driver->xdotool(
        {QStringLiteral("mousemove"), QString::number(m_main.x + m_main.width / 2), QString::number(m_main.y + 8)});
    // Whatever was under the pointer has lost its highlight once the screen rests.
    m_driver->stillShot(QRect(), QStringLiteral("parked"));
}

ProgramScreen::Tiling TestCustomLayoutProgram::waitForTiling(const QRect &wall, const QString &shotName)
{
    parkPointer();
    ProgramScreen::Tiling seen;
    QDeadlineTimer deadline(8000);
    do {
        seen = m_screen->tiling(wall, shotName);
        if (seen.tiles == 13 || seen.tiles == 16)
            break;
        QThread::msleep(400);
    } while (!deadline.hasExpired());
    return seen;
}

QString TestCustomLayoutProgram::cells(const ProgramScreen::Tiling &tiling)
{
    QStringList rows;
    for (int r = 0; r < tiling.rows(); ++r) {
        QStringList row;
        for (int c = 0; c < tiling.columns(); ++c)
            row << QString::number(tiling.tile(r, c));
        rows << row.join(QLatin1Char(' '));
    }
    return rows.join(QStringLiteral(" / "));
}

QString TestCustomLayoutProgram::tiles(const QString &window, const QString &shotName)
{
    raise(window);
    return cells(waitForTiling(wallOf(window), shotName));
}

void TestCustomLayoutProgram::raise(const QString &window)
{
    const QString raised = window.isEmpty() ? m_driver->widestWindow(QStringLiteral("^Ruridure$")) : window;
    m_driver->activate(raised);
    // Its parts the others covered are painted again.
    m_driver->stillShot(m_driver->geometry(raised).rect(), QStringLiteral("raised"));
}

void TestCustomLayoutProgram::chooseListed(const QString &window, int row)
{
    raise(window);
    const QString picker = m_screen->openPicker(m_program, window.isEmpty() ? m_main : m_driver->geometry(window));
    QVERIFY2(!picker.isEmpty(), "no layout picker");
    m_driver->xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), picker,
                       QString::number(kListRow[row].x()), QString::number(kListRow[row].y()), QStringLiteral("click"),
                       QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
    QDeadlineTimer deadline(5000);
    while (m_driver->windowsOf(m_program.processId()).contains(picker) && !deadline.hasExpired())
        QThread::msleep(200);
    QVERIFY2(!m_driver->windowsOf(m_program.processId()).contains(picker), "the picker stays after the choice");
}

void TestCustomLayoutProgram::drawLayout(const QString &window, Cell from, Cell to)
{
    raise(window);
    const WindowGeometry g = window.isEmpty() ? m_main : m_driver->geometry(window);
    const QRect wall = wallOf(window);
    const QString picker = m_screen->openPicker(m_program, g);
    QVERIFY2(!picker.isEmpty(), "no layout picker");
    m_driver->clickInWindow(picker, kAddLayout);
    // The full grid stays while editing; the cells are taken from its lines.
    const ProgramScreen::Tiling grid = waitForTiling(wall, QStringLiteral("editing"));
    QCOMPARE(cells(grid), kFullGrid);
    const auto centre = [&](Cell cell) {
        const QList<int> xs = QList<int> {0} + grid.vertical + QList<int> {wall.width()};
        const QList<int> ys = QList<int> {0} + grid.horizontal + QList<int> {wall.height()};
        return wall.topLeft()
            + QPoint((xs[cell.column] + xs[cell.column + 1]) / 2, (ys[cell.row] + ys[cell.row + 1]) / 2);
    };
    m_driver->drag(centre(from), centre(to));
    // The editing menu: Merge, Unmerge, Save Layout, Cancel Layout.
    const QPoint at = centre(to);
    const QStringList before = m_driver->windowsOf(m_program.processId());
    m_driver->xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                       QStringLiteral("click"), QStringLiteral("3")});
    const QString menu = newWindow(before);
    QVERIFY2(!menu.isEmpty(), "no editing menu");
    m_driver->shot(QStringLiteral("editing-menu"));
    m_driver->key(QStringLiteral("Down"));
    m_driver->key(QStringLiteral("Return"));
    // Merged once the menu is gone and the wall has repainted.
    QTRY_VERIFY_WITH_TIMEOUT(!m_driver->windowsOf(m_program.processId()).contains(menu), 20000);
    m_driver->stillShot(wall, QStringLiteral("merged"));
}

QString TestCustomLayoutProgram::openSaveDialog(QPoint at)
{
    const QStringList before = m_driver->windowsOf(m_program.processId());
    m_driver->xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                       QStringLiteral("click"), QStringLiteral("3")});
    const QString menu = newWindow(before);
    if (menu.isEmpty())
        return QString();
    for (int i = 0; i < 3; ++i)
        m_driver->key(QStringLiteral("Down"));
    m_driver->key(QStringLiteral("Return"));
    const QString dialog = newWindow(QStringList(before) << menu);
    if (!dialog.isEmpty())
        m_driver->stillShot(m_driver->geometry(dialog).rect(), QStringLiteral("save-dialog")); // painted
    return dialog;
}

void TestCustomLayoutProgram::saveAs(const QString &dialog, const QString &name)
{
    const WindowGeometry g = m_driver->geometry(dialog);
    m_driver->clickInWindow(dialog, QPoint(g.width * 3 / 5, kNameFieldY));
    m_driver->clearField();
    if (!name.isEmpty())
        m_driver->typeText(name);
    m_driver->clickInWindow(dialog, QPoint(g.width / 4 + 7, g.height - 24)); // "Save"
}

int TestCustomLayoutProgram::closeWarning()
{
    const QString box = m_driver->waitForWindow(QStringLiteral("^warning$"), 10000);
    if (box.isEmpty())
        return 0;
    const int width = m_driver->geometry(box).width;
    m_driver->stillShot(m_driver->geometry(box).rect(), QStringLiteral("warning"));
    m_driver->activate(box);
    m_driver->key(QStringLiteral("Return"));
    return m_driver->waitForNoWindow(QStringLiteral("^warning$"), 5000) ? width : -1;
}

QStringList TestCustomLayoutProgram::storedNames()
{
    return m_driver
        ->sql(kDatabase,
              QStringLiteral("SELECT layout_name FROM tbl_layouts WHERE view_layout < 10000 ORDER BY view_layout"))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestCustomLayoutProgram::layoutIsNamedStoredSpreadKeptAndDeleted()
{
    // A second main window first, so that the new layout is spread to a panel that exists.
    const QString live2 = detachNewLive();
    QVERIFY2(!live2.isEmpty(), "no detached Live 2");
    const QRect mainWall = wallOf(QString());

    drawLayout(QString(), Cell {0, 0}, Cell {1, 1});
    if (QTest::currentTestFailed())
        return;
    // Merged while editing, before it is saved.
    QCOMPARE(tiles(QString(), QStringLiteral("merged")), kTopLeft);
    QString dialog = openSaveDialog(mainWall.topLeft() + QPoint(mainWall.width() / 4, mainWall.height() / 4));
    QVERIFY2(!dialog.isEmpty(), "no save dialog");

    // An empty name and the name of another layout (a built-in one here) are refused, each with
    // its warning ("Please input name", "The inputed name already exists. Please re-input name":
    // the box of the longer text is wider); the dialog stays.
    saveAs(dialog, QString());
    const int emptyName = closeWarning();
    QVERIFY2(emptyName > 0, "no warning for an empty name");
    QVERIFY(m_driver->windowsOf(m_program.processId()).contains(dialog));
    saveAs(dialog, QStringLiteral("VIEW 4X4"));
    const int takenName = closeWarning();
    QVERIFY2(takenName > emptyName + 100,
             qPrintable(QStringLiteral("warning boxes %1 and %2 px wide").arg(emptyName).arg(takenName)));
    QVERIFY(m_driver->windowsOf(m_program.processId()).contains(dialog));
    QCOMPARE(storedNames(), QStringList());

    saveAs(dialog, QStringLiteral("L1"));
    QVERIFY2(m_driver->waitForNoWindow(QStringLiteral("^warning$"), 1500), "L1 was refused");
    QTRY_VERIFY_WITH_TIMEOUT(!m_driver->windowsOf(m_program.processId()).contains(dialog), 10000);
    // The row may land a moment after the dialog went, later on a loaded machine.
    QTRY_COMPARE_WITH_TIMEOUT(storedNames(), QStringList {QStringLiteral("L1")}, 10000);
    // Its XML: sixteen cells, four of them one view at the top left, under its name and id.
    const QString id
        = m_driver->sql(kDatabase, QStringLiteral("SELECT view_layout FROM tbl_layouts WHERE layout_name = 'L1'"));
    QVERIFY2(id.toInt() >= 1 && id.toInt() < 10000, qPrintable(id));
    const QString xmlFile = m_driver->homePath(QStringLiteral("L1.xml"));
    {
        QFile file(xmlFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            m_driver->sql(kDatabase, QStringLiteral("SELECT layout_xml FROM tbl_layouts WHERE layout_name = 'L1'"))
                .toUtf8());
    }
    const auto xpath = [&](const QString &path) {
        return m_driver->tool(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), path, xmlFile});
    };
    QCOMPARE(xpath(QStringLiteral("string(/Layout/@Name)")), QStringLiteral("L1"));
    QCOMPARE(xpath(QStringLiteral("string(/Layout/@ViewLayout)")), id);
    QCOMPARE(xpath(QStringLiteral("count(/Layout/View)")), QStringLiteral("13"));
    QCOMPARE(xpath(QStringLiteral("count(/Layout/View[@Rect = '0, 0, 2, 2'])")), QStringLiteral("1"));
    // On the display: editing is over and the tiles are as saved.
    QCOMPARE(tiles(QString(), QStringLiteral("L1")), kTopLeft);

    // The detached window's panel got it: a layout drawn there may not take its name, but may take
    // it in other letters.
    drawLayout(live2, Cell {2, 2}, Cell {3, 3});
    if (QTest::currentTestFailed())
        return;
    const QRect wall2 = wallOf(live2);
    dialog = openSaveDialog(wall2.bottomRight() - QPoint(wall2.width() / 4, wall2.height() / 4));
    QVERIFY2(!dialog.isEmpty(), "no save dialog in the detached window");
    saveAs(dialog, QStringLiteral("L1"));
    QVERIFY2(closeWarning() > emptyName + 100, "L1 taken again");
    saveAs(dialog, QStringLiteral("l1"));
    QVERIFY2(m_driver->waitForNoWindow(QStringLiteral("^warning$"), 1500), "l1 was refused");
    QTRY_VERIFY_WITH_TIMEOUT(!m_driver->windowsOf(m_program.processId()).contains(dialog), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(storedNames(), (QStringList {QStringLiteral("L1"), QStringLiteral("l1")}), 10000);
    QCOMPARE(tiles(live2, QStringLiteral("l1")), kBottomRight);
    // L1 is listed first in its picker, and shown when chosen.
    chooseListed(live2, 0);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(tiles(live2, QStringLiteral("L1-detached")), kTopLeft);

    // After a restart.
    QString failure;
    QVERIFY2(m_driver->exitFromTitleBar(m_program, m_main, &failure), qPrintable(failure));
    m_main = m_driver->startAndLogIn(m_program, kId, kPassword, &failure);
    QVERIFY2(m_main.width > 0, qPrintable(failure));
    closeDefaultPlaybackTab();
    QCOMPARE(tiles(QString(), QStringLiteral("restarted")), kFullGrid);
    // Listed and shown in the main window and in a new detached one.
    const QString again = detachNewLive();
    QVERIFY2(!again.isEmpty(), "no detached Live 2 after the restart");
    for (const QString &window : {QString(), again}) {
        chooseListed(window, 0);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(tiles(window, QStringLiteral("L1-again")), kTopLeft);
    }

    // Deleted from the main window's picker: asked first (the question takes the focus, and the
    // picker goes), Cancel keeps it; OK deletes the row and both panels showing it go back to the
    // full grid.
    for (const bool ok : {false, true}) {
        const QString picker = m_screen->openPicker(m_program, m_main);
        QVERIFY2(!picker.isEmpty(), "no layout picker for the delete");
        m_driver->clickInWindow(picker, kListRow[0]); // the row enables "Delete"
        const QStringList before = m_driver->windowsOf(m_program.processId());
        // "Delete", the third button of the picker's title row, where the row laid it out: its
        // buttons take the room their captions need.
        QRect remove;
        WidgetProbe probe(*m_driver);
        for (const QJsonValue &value : probe.windows()) {
            const QJsonObject window = value.toObject();
            const QJsonObject button = WidgetProbe::widget(window, QStringLiteral("Delete"));
            if (!button.isEmpty() && !WidgetProbe::widget(window, QStringLiteral("Add Layout")).isEmpty())
                remove = WidgetProbe::globalRect(window, button);
        }
        QVERIFY2(!remove.isNull(), "no Delete button in the layout picker");
        m_driver->click(remove.center().x(), remove.center().y());
        const QString question = newWindow(before);
        QVERIFY2(!question.isEmpty(), "no question before the delete");
        m_driver->stillShot(m_driver->geometry(question).rect(),
                            ok ? QStringLiteral("delete-ok") : QStringLiteral("delete-cancel"));
        QCOMPARE(storedNames(), (QStringList {QStringLiteral("L1"), QStringLiteral("l1")}));
        const WindowGeometry q = m_driver->geometry(question);
        // OK and Cancel side by side, 140 px wide, 8 px apart around the middle.
        m_driver->clickInWindow(question, QPoint(q.width / 2 + (ok ? -74 : 74), q.height - 25));
        QTRY_VERIFY_WITH_TIMEOUT(!m_driver->windowsOf(m_program.processId()).contains(question), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_driver->windowsOf(m_program.processId()).contains(picker), 5000);
        if (!ok) {
            QCOMPARE(storedNames(), (QStringList {QStringLiteral("L1"), QStringLiteral("l1")}));
            QCOMPARE(tiles(QString(), QStringLiteral("kept")), kTopLeft);
            QCOMPARE(tiles(again, QStringLiteral("kept-detached")), kTopLeft);
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(storedNames(), QStringList {QStringLiteral("l1")}, 10000);
    QCOMPARE(tiles(QString(), QStringLiteral("deleted")), kFullGrid);
    QCOMPARE(tiles(again, QStringLiteral("deleted-detached")), kFullGrid);
    QCOMPARE(m_driver->sql(kDatabase, QStringLiteral("SELECT count(*) FROM tbl_layouts WHERE layout_name = 'L1'")),
             QStringLiteral("0"));
}

QTEST_MAIN(TestCustomLayoutProgram)
#include "tst_customlayoutprogram.moc"
