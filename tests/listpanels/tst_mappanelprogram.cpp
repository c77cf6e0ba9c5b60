// The map tab of the real program under Xvfb and openbox, driven as an operator does: the layout
// picker of the tab's bottom bar at 3 x 3 gives nine map windows; a double click on a window's title
// bar shows it alone and a second one brings the nine back; the next-page button; the full-screen
// button hides the bar and the windows' title bars, Escape brings them back; the snapshot button
// saves the tab as a JPEG and as a BMP through Qt's own save dialog; the program's capture at its
// close keeps the tab in 3 x 3 on its second page, and the next run, asked to restore the last
// session, shows it so again (and captures the same at its close).
//
// Map windows are counted from their title bars (28 px of the skin's title colour; a window's bottom
// bar has its colour too, but not that height): down the tab's left edge for the rows, along each
// row's top line for its windows.
#include "ProgramDriver.h"
#include "ProgramScreen.h"
#include "ProgramTabs.h"
#include "SkinLoader.h"
#include "TestRequire.h"
#include "WaitFor.h"

#include <QDeadlineTimer>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QThread>

#include <functional>

namespace {

const QString kId = QStringLiteral("chief");
const QString kPassword = QStringLiteral("Gate-42");
const QString kConfig = QStringLiteral("configDatabase.db3");
const QString kRestoreQuestion = QStringLiteral("^Do you want to restore the last session\\?$");
constexpr unsigned int kSnapshotImage = 13;
constexpr unsigned int kFullScreenImage = 17;
constexpr int kTabMap1 = 8;
constexpr int kLayout3x3 = 10002;

// A map window's title bar colour.
bool isTitle(const QImage &shot, int x, int y)
{
    const QRgb p = shot.pixel(x, y);
    return qAbs(qRed(p) - 5) <= 3 && qAbs(qGreen(p) - 16) <= 3 && qAbs(qBlue(p) - 25) <= 3;
}

// The map windows whose title bars show in `area` of `shot`.
int mapCells(const QImage &shot, const QRect &area)
{
    const QRect inside = area.intersected(shot.rect());
    int cells = 0;
    const int x = inside.left() + 3;
    for (int y = inside.top(); y < inside.bottom();) {
        int end = y;
        while (end < inside.bottom() && isTitle(shot, x, end))
            ++end;
        if (end - y >= 26 && end - y <= 30) {
            for (int across = inside.left(); across < inside.right();) {
                int stop = across;
                while (stop < inside.right() && isTitle(shot, stop, y + 1))
                    ++stop;
                cells += stop - across >= 40 ? 1 : 0;
                across = stop + 1;
            }
        }
        y = end + 1;
    }
    return cells;
}

// The map tab's captured tab in the restore favourite the program stored at its close:
// "layout page maps", or what went wrong.
QString capturedMapTab(const QString &xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return QStringLiteral("no document: ") + xml.left(200);
    const QDomNodeList tabs = document.elementsByTagName(QStringLiteral("Tab"));
    for (int i = 0; i < tabs.size(); ++i) {
        const QDomElement tab = tabs.at(i).toElement();
        if (tab.attribute(QStringLiteral("id")).toInt() != kTabMap1)
            continue;
        return QStringLiteral("%1 %2 %3")
            .arg(tab.attribute(QStringLiteral("ViewLayout")), tab.attribute(QStringLiteral("page")))
            .arg(tab.elementsByTagName(QStringLiteral("Map")).size());
    }
    return QStringLiteral("no map tab");
}

} // namespace

class TestMapPanelProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void mapTabLayoutsFullScreenSnapshotsAndRestore();

private:
    // The tabs' current tab; the page of the map tab below it.
    QRect currentTab(const WindowGeometry &main) const
    {
        GUI_SKIN::ButtonImages *header = m_skin->get_button_image(0);
        return currentTabIn(m_driver.shot(QStringLiteral("tabs")), main.rect(),
                            header->colors->selected.rgb() | 0xff000000u);
    }
    QRect page(const WindowGeometry &main, const QRect &tab) const
    {
        return QRect(main.x + main.width / 5 + 8, tab.bottom() + 1, main.width * 4 / 5 - 16,
                     main.y + main.height - tab.bottom() - 9);
    }
    int shownCells(const QRect &area, const QString &name) const { return mapCells(m_driver.shot(name), area); }
    // Waits until `count` windows show in `area`; the last count.
    int waitForCells(const QRect &area, int count, const QString &name) const;
    // The skin's button `image` in the bottom 80 px of the main window; null when not there.
    QPoint barButton(const WindowGeometry &main, unsigned int image, const QString &name) const
    {
        ProgramScreen screen(m_driver, m_skin);
        return screen.findButton(image, QRect(main.x, main.y + main.height - 80, main.width, 80), name);
    }
    void snapshotAs(const WindowGeometry &main, const QString &path, const QByteArray &format, QSize *size);
    void setAutoRestore();
    QString capturedAtClose() const
    {
        return capturedMapTab(
            m_driver.sql(kConfig, QStringLiteral("SELECT _value FROM tbl_informations WHERE _key='RESTORE_FAVORITE'")));
    }

    // Screenshots number themselves.
    mutable ProgramDriver m_driver {QStringLiteral("tst_mappanelprogram")};
    QProcess m_program;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

void TestMapPanelProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("xwininfo"),
                           QStringLiteral("sqlite3"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
}

void TestMapPanelProgram::cleanup()
{
    m_driver.keepShotsIfFailed();
    m_driver.stop(m_program);
}

int TestMapPanelProgram::waitForCells(const QRect &area, int count, const QString &name) const
{
    int seen = -1;
    WaitFor(
        [&] {
            seen = shownCells(area, name);
            return seen == count;
        },
        15000);
    return seen;
}

void TestMapPanelProgram::snapshotAs(const WindowGeometry &main, const QString &path, const QByteArray &format,
                                     QSize *size)
{
    const QPoint button = barButton(main, kSnapshotImage, QStringLiteral("snapshot button"));
    QVERIFY2(!button.isNull(), "no snapshot button");
    m_driver.click(button.x(), button.y());
    const QString dialog = m_driver.waitForWindow(QStringLiteral("^Save As$"), 20000);
    QVERIFY2(!dialog.isEmpty(), "no save dialog");
    QThread::msleep(500);
    m_driver.clearField();
    m_driver.typeText(path);
    m_driver.key(QStringLiteral("Return"));
    QVERIFY(m_driver.waitForNoWindow(QStringLiteral("^Save As$"), 20000));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), 10000);
    QImageReader reader(path);
    QCOMPARE(reader.format(), format);
    *size = reader.size();
}

void TestMapPanelProgram::setAutoRestore()
{
    const QString path = m_driver.dataDir() + QStringLiteral("/Preference.xml");
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    const QRegularExpression element(QStringLiteral("<auto_restore_enable>\\d*</auto_restore_enable>"));
    QVERIFY2(text.contains(element), qPrintable(text));
    text.replace(element, QStringLiteral("<auto_restore_enable>1</auto_restore_enable>"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

void TestMapPanelProgram::mapTabLayoutsFullScreenSnapshotsAndRestore()
{
    QVERIFY(m_driver.prepareHome(kId, kPassword));
    m_driver.setLoggingRules(QStringLiteral("ruridure.mainframe.tabs.debug=true"));
    QString error;
    WindowGeometry main = m_driver.startAndLogIn(m_program, kId, kPassword, &error);
    QVERIFY2(main.width > 0, qPrintable(error));
    QVERIFY2(WaitFor([&] { return m_driver.programLog().contains(QStringLiteral("panel added 10 Map1")); }, 20000),
             qPrintable(m_driver.programLog().right(1500)));
    ProgramScreen screen(m_driver, m_skin);

    // Live 1, Playback1, Event, Map1: the fourth tab.
    const QRect first = currentTab(main);
    QVERIFY2(first.width() >= 40, "no current tab");
    m_driver.click(first.center().x() + 3 * first.width(), first.center().y());
    const QRect mapPage = page(main, first);

    // 3 x 3 from the tab's layout picker.
    const QString picker = screen.openCellPicker(m_program, main);
    QVERIFY2(!picker.isEmpty(), "no layout picker on the map tab");
    m_driver.clickInWindow(picker, QPoint(ProgramScreen::kCellPicker3x3X, m_driver.geometry(picker).height - 22));
    screen.parkPointer(main);
    QCOMPARE(waitForCells(mapPage, 9, QStringLiteral("3x3")), 9);

    // A double click on the first window's title bar shows it alone; another brings the nine back.
    const QPoint title(mapPage.left() + 60, first.bottom() + 14);
    const auto doubleClick = [&] {
        m_driver.xdotool({QStringLiteral("mousemove"), QString::number(title.x()), QString::number(title.y())});
        QThread::msleep(150);
        m_driver.xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                          QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
        screen.parkPointer(main);
    };
    doubleClick();
    QCOMPARE(waitForCells(mapPage, 1, QStringLiteral("alone")), 1);
    doubleClick();
    QCOMPARE(waitForCells(mapPage, 9, QStringLiteral("nine again")), 9);

    // The second page.
    const QPoint next = barButton(main, ProgramScreen::kNextPageImage, QStringLiteral("next page"));
    QVERIFY2(!next.isNull(), "no next-page button");
    m_driver.click(next.x(), next.y());
    screen.parkPointer(main);
    QCOMPARE(waitForCells(mapPage, 9, QStringLiteral("page 2")), 9);

    // Full screen: the bar and the windows' title bars go; Escape on a window brings them back.
    const QPoint full = barButton(main, kFullScreenImage, QStringLiteral("full-screen button"));
    QVERIFY2(!full.isNull(), "no full-screen button");
    m_driver.click(full.x(), full.y());
    screen.parkPointer(main);
    QVERIFY2(WaitFor([&] { return barButton(main, kFullScreenImage, QStringLiteral("full")).isNull(); }, 15000),
             "the bar stays in full screen");
    QCOMPARE(waitForCells(main.rect(), 0, QStringLiteral("no titles")), 0);
    m_driver.click(mapPage.left() + 200, mapPage.top() + 150);
    m_driver.key(QStringLiteral("Escape"));
    screen.parkPointer(main);
    QVERIFY2(WaitFor([&] { return !barButton(main, kFullScreenImage, QStringLiteral("framed")).isNull(); }, 15000),
             "Escape does not leave full screen");
    QCOMPARE(waitForCells(mapPage, 9, QStringLiteral("framed again")), 9);

    // Snapshots of the tab, as JPEG and as BMP, of the same size.
    QSize jpeg, bmp;
    snapshotAs(main, m_driver.homePath(QStringLiteral("m.jpg")), "jpeg", &jpeg);
    snapshotAs(main, m_driver.homePath(QStringLiteral("m.bmp")), "bmp", &bmp);
    QCOMPARE(jpeg, bmp);
    QVERIFY2(jpeg.width() > main.width / 2 && jpeg.height() > main.height / 2,
             qPrintable(QStringLiteral("%1 x %2").arg(jpeg.width()).arg(jpeg.height())));

    // The capture at the close keeps 3 x 3 on the second page (0-based 1) with its 64 windows.
    QVERIFY2(m_driver.exitFromTitleBar(m_program, main, &error), qPrintable(error));
    QCOMPARE(capturedAtClose(), QStringLiteral("%1 1 64").arg(kLayout3x3));

    // Restored at the next start: nine windows on the map tab, captured alike at the close.
    setAutoRestore();
    QVERIFY(m_driver.start(m_program, QStringLiteral(TEST_BIN_DIR "/ruridure")));
    const QString login = m_driver.waitForWindow(QStringLiteral("^Login$"), ProgramDriver::kStartTimeoutMs);
    QVERIFY2(!login.isEmpty(), "no login dialog");
    QVERIFY(m_driver.waitForNoWindow(QStringLiteral("^Ruridure Splash$"), 20000));
    m_driver.typeLogin(login, kId, kPassword);
    const QString question = m_driver.waitForWindow(kRestoreQuestion, 30000);
    QVERIFY2(!question.isEmpty(), "no restore question");
    QVERIFY(m_driver.answerBox(question, kRestoreQuestion, true));
    const QRect screenRect = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(WaitFor(
        [&] {
            for (const QString &window : m_driver.findWindows(QStringLiteral("^Ruridure$")))
                if (m_driver.geometry(window).width == screenRect.width())
                    main = m_driver.geometry(window);
            return main.width == screenRect.width();
        },
        30000));
    screen.parkPointer(main);
    QCOMPARE(waitForCells(mapPage, 9, QStringLiteral("restored")), 9);
    QVERIFY2(m_driver.exitFromTitleBar(m_program, main, &error), qPrintable(error));
    QCOMPARE(capturedAtClose(), QStringLiteral("%1 1 64").arg(kLayout3x3));
}

QTEST_MAIN(TestMapPanelProgram)
#include "tst_mappanelprogram.moc"
