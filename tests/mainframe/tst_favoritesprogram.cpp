// Screen favourites through the real program on an X server of its own with openbox. The first
// login opens the default tabs; a stored default favourite opens two main panels (the embedded one
// and a detached window) with their layouts and event spots; the program captures the screen when
// it closes, a window moved meanwhile included, and the next run brings it back on Yes to the
// restore question and not on No; a user without the live right gets none of its tabs; broken
// entries of a favourite are skipped and logged and the rest still opens; favourites made through
// the side panel's favourite section and its dialogs, their name rules, the startup default applied
// at the next start; the tiles a user left at his logout playing again at his next login, and the
// close after that keeping them for the next run. A camera stored in the configuration database
// streams from the tests' RTSP server onto the favourites' tiles.
//
// What the program shows is read from outside: windows with xdotool, the activity log with
// sqlite3, and the tabs, layouts and spots from the restore favourite the program itself stores
// when it closes.
#include "ProgramCamera.h"
#include "ProgramDriver.h"
#include "ProgramScreen.h"
#include "Settled.h"
#include "SkinLoader.h"

#include <QDeadlineTimer>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

constexpr int kLayout2x2 = 10001;
constexpr int kLayout3x3 = 10002;
constexpr int kLayout4x4 = 10003;

const QString kConfig = QStringLiteral("configDatabase.db3");
const QString kActivity = QStringLiteral("activeLogDatabase.db3");
const QString kRestoreQuestion = QStringLiteral("^Do you want to restore the last session\\?$");

enum class Answer { None, Yes, No };

// The helpers check with QVERIFY; a failure there ends the test function too.
#define STEP(call) \
    do { \
        call; \
        if (QTest::currentTestFailed()) \
            return; \
    } while (false)

// A favourite text as the program stores it: the fixed header, a carriage return, the tree.
QString FavouriteXml(const QString &name, bool isDefault, const QString &panels)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r<PXFavorite>\n"
                          " <Favorite loginID=\"chief\" loginPW=\"\" name=\"%1\" default=\"%2\" type=\"All\">\n"
                          "%3 </Favorite>\n</PXFavorite>\n")
        .arg(name, isDefault ? QStringLiteral("1") : QStringLiteral("0"), panels);
}

QString PanelXml(int index, int selectTab, const QRect &rect, bool maximized, bool openDevice, const QString &tabs)
{
    return QStringLiteral("  <Panel index=\"%1\" SelectTabId=\"%2\" Rect=\"%3,%4,%5,%6\" IsFullScreen=\"0\" "
                          "IsMaximized=\"%7\" IsMinimized=\"0\" IsShowSideMenu=\"1\" IsOpenDevice=\"%8\" "
                          "IsOpenGroup=\"0\" IsOpenFavorite=\"0\" IsOpenEvent=\"0\" IsOpenMap=\"0\">\n%9  </Panel>\n")
        .arg(index)
        .arg(selectTab)
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .arg(maximized ? 1 : 0)
        .arg(openDevice ? 1 : 0)
        .arg(tabs);
}

// `videos`: the "Video" elements of the tab.
QString TabXml(int id, int viewLayout, const QString &spots, const QString &videos = QString())
{
    return QStringLiteral(
               "   <Tab id=\"%1\" ViewLayout=\"%2\" page=\"0\" EventSpotChannels=\"%3\" nSelectChannel=\"0\" "
               "oldViewLayout=\"%2\" bDblClicked=\"0\">\n%4   </Tab>\n")
        .arg(id)
        .arg(viewLayout)
        .arg(spots, videos);
}

QString VideoXml(int channel, qint64 deviceIndex, const QString &uniqueKey)
{
    return QStringLiteral("    <Video ch=\"%1\" type=\"0\" deviceIndex=\"%2\" deviceUniqueID=\"%3\"/>\n")
        .arg(channel)
        .arg(deviceIndex)
        .arg(uniqueKey);
}

// One line per panel of a favourite text: what the screen is made of, without the fields a
// live tab does not use (its selected cell, old layout, double-click flag).
QStringList Summary(const QString &xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return {QStringLiteral("not XML: ") + xml.left(200)};
    QStringList lines;
    const QDomNodeList panels = document.elementsByTagName(QStringLiteral("Panel"));
    for (int p = 0; p < panels.size(); ++p) {
        const QDomElement panel = panels.at(p).toElement();
        QString line
            = QStringLiteral("P%1 sel=%2 side=%3 dev=%4 max=%5")
                  .arg(panel.attribute(QStringLiteral("index")), panel.attribute(QStringLiteral("SelectTabId")),
                       panel.attribute(QStringLiteral("IsShowSideMenu")),
                       panel.attribute(QStringLiteral("IsOpenDevice")), panel.attribute(QStringLiteral("IsMaximized")));
        // The embedded panel's rectangle is the main window's, checked on the screen instead.
        if (panel.attribute(QStringLiteral("index")) != QLatin1String("0"))
            line += QStringLiteral(" rect=") + panel.attribute(QStringLiteral("Rect"));
        const QDomNodeList tabs = panel.elementsByTagName(QStringLiteral("Tab"));
        for (int t = 0; t < tabs.size(); ++t) {
            const QDomElement tab = tabs.at(t).toElement();
            QStringList videos;
            const QDomNodeList list = tab.elementsByTagName(QStringLiteral("Video"));
            for (int v = 0; v < list.size(); ++v)
                videos << list.at(v).toElement().attribute(QStringLiteral("ch")) + QLatin1Char(':')
                        + list.at(v).toElement().attribute(QStringLiteral("deviceUniqueID"));
            line += QStringLiteral(" | T%1 L%2 p%3 s[%4] v[%5]")
                        .arg(tab.attribute(QStringLiteral("id")), tab.attribute(QStringLiteral("ViewLayout")),
                             tab.attribute(QStringLiteral("page")), tab.attribute(QStringLiteral("EventSpotChannels")),
                             videos.join(QLatin1Char(',')));
        }
        lines << line;
    }
    return lines;
}

} // namespace

class TestFavoritesProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstLoginOpensTheDefaultTabs();
    void screenFavouriteComesBack();
    void eachUserGetsHisTilesBackAndTheExitKeepsThem();
    void brokenEntriesAreSkippedAndLogged();
    void favouritesMadeThroughTheTree();

private:
    ProgramDriver &driver() const { return *m_driver; }
    // The stored camera's row: its index and unique key, as a favourite names it.
    QString cameraVideo(int channel) const;
    QString cameraKey() const
    {
        return driver().sql(
            kConfig,
            QStringLiteral("SELECT unique_key FROM tbl_devices WHERE device_name='%1'").arg(ProgramCamera::name()));
    }
    // Starts the program (its error output kept in a file), logs in, answers the restore
    // question when it is asked for, and waits for the main window over the screen.
    void startAndLogIn(QProcess &program, const QString &id, Answer answer);
    void exitProgram(QProcess &program);
    // The camera's main and second streams are both played since `mark` of the RTSP server's log.
    void verifyBothStreamsPlay(int mark);
    // The program's windows other than the main one (the detached main panels).
    QList<QRect> detachedWindows(const QProcess &program) const;
    // The default tabs as the last session stored them, found by kind: Live 1 first and current
    // in 4x4, the event tab among the others.
    void checkDefaultTabs() const
    {
        const QStringList summary = restoreSummary();
        QCOMPARE(summary.size(), 1);
        const QString first = QStringLiteral("P0 sel=0 side=1 dev=0 max=1 | T0 L%1 p0 s[] v[]").arg(kLayout4x4);
        QVERIFY2(summary.first().startsWith(first), qPrintable(summary.first()));
        QVERIFY2(summary.first().contains(QStringLiteral(" | T13 L%1 p1 s[] v[]").arg(kLayout4x4)),
                 qPrintable(summary.first()));
        QVERIFY2(summary.first().contains(QStringLiteral(" | T4 L%1 p0 s[] v[]").arg(kLayout4x4)),
                 qPrintable(summary.first()));
    }
    QStringList restoreSummary() const
    {
        return Summary(driver().sql(kConfig,
                                    QStringLiteral("SELECT _value FROM tbl_informations WHERE "
                                                   "_key='RESTORE_FAVORITE'")));
    }
    int applyRows(const QString &user, const QString &name) const
    {
        return driver()
            .sql(kActivity,
                 QStringLiteral("SELECT count(*) FROM tlb_log WHERE category=1 AND log=24 AND user='%1' AND "
                                "etc='%2'")
                     .arg(user, name))
            .toInt();
    }
    // Stores a favourite row; the text goes through a file so that no quoting can change it.
    void storeFavourite(const QString &name, const QString &xml);
    void setAutoRestore(bool on);
    QString errorOutput() const;
    // The favourite section's header "Add", its menu's entry `entry` (1 the first: "Over All",
    // "Layout", "Layout Sequence"); the dialog's window, or empty.
    QString addThroughTheTree(const QProcess &program, int entry);
    // Puts `text` into the name field of the dialog `dialog` (its only line edit, at the top of its
    // content) and presses Return there.
    void nameAndReturn(const QString &dialog, const QString &text);
    QString favourites(const QString &what) const
    {
        return driver().sql(kConfig, QStringLiteral("SELECT %1 FROM tbl_favorites ORDER BY sequence").arg(what));
    }

    ProgramCamera m_camera;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    std::unique_ptr<ProgramDriver> m_driver;
    WindowGeometry m_main;
    int m_run = 0;
};

void TestFavoritesProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"),
                           QStringLiteral("openbox"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    if (!m_camera.startPeers(&error))
        RURIDURE_SKIP_OR_FAIL(error);
}

void TestFavoritesProgram::init()
{
    m_driver = std::make_unique<ProgramDriver>(QStringLiteral("tst_favoritesprogram"));
    QVERIFY(m_driver->prepareHome(QStringLiteral("chief"), QStringLiteral("Gate-42")));
    QString error;
    QVERIFY2(m_camera.store(*m_driver, &error), qPrintable(error));
    m_run = 0;
}

void TestFavoritesProgram::cleanup()
{
    m_driver->keepShotsIfFailed();
    m_driver.reset();
}

QString TestFavoritesProgram::cameraVideo(int channel) const
{
    const QStringList row = driver()
                                .sql(kConfig,
                                     QStringLiteral("SELECT device_index || '|' || unique_key FROM tbl_devices WHERE "
                                                    "device_name='%1'")
                                         .arg(ProgramCamera::name()))
                                .split(QLatin1Char('|'));
    return row.size() == 2 ? VideoXml(channel, row.at(0).toLongLong(), row.at(1)) : QStringLiteral("no camera");
}

void TestFavoritesProgram::startAndLogIn(QProcess &program, const QString &id, Answer answer)
{
    m_main = WindowGeometry();
    // Started here rather than by the driver, whose start forwards the error output.
    program.setProcessEnvironment(driver().environment());
    program.setStandardErrorFile(driver().homePath(QStringLiteral("stderr-%1.txt").arg(++m_run)));
    program.start(QStringLiteral(TEST_BIN_DIR "/ruridure"), QStringList());
    QVERIFY(program.waitForStarted(20000));
    const QString login = driver().waitForWindow(QStringLiteral("^Login$"), ProgramDriver::kStartTimeoutMs);
    QVERIFY2(!login.isEmpty(), "no login dialog");
    QVERIFY2(driver().waitForNoWindow(QStringLiteral("^Ruridure Splash$"), 20000), "the splash stays");
    driver().typeLogin(login, id, QStringLiteral("Gate-42"));
    QVERIFY2(driver().waitForNoWindow(QStringLiteral("^Login$"), 20000), "the login dialog stays");
    if (answer != Answer::None) {
        const QString box = driver().waitForWindow(kRestoreQuestion, 30000);
        QVERIFY2(!box.isEmpty(), "no restore question");
        driver().shot(QStringLiteral("question"));
        const WindowGeometry bg = driver().geometry(box);
        // Yes is the box's first button, No the second.
        const int x = answer == Answer::Yes ? bg.x + bg.width / 4 : bg.x + bg.width * 3 / 4;
        for (int attempt = 0; attempt < 3 && !driver().findWindows(kRestoreQuestion).isEmpty(); ++attempt) {
            driver().click(x, bg.y + bg.height - 25);
            driver().waitForNoWindow(kRestoreQuestion, 5000);
        }
        QVERIFY2(driver().waitForNoWindow(kRestoreQuestion, 10000), "the restore question stays");
    }
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QString mainWindow;
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && m_main.width != screen.width()) {
        for (const QString &window : driver().findWindows(QStringLiteral("^Ruridure$"))) {
            const WindowGeometry candidate = driver().geometry(window);
            if (candidate.width > m_main.width) {
                m_main = candidate;
                mainWindow = window;
            }
        }
        if (m_main.width != screen.width())
            QThread::msleep(200);
    }
    QCOMPARE(m_main.rect(), screen);
    QVERIFY2(driver().waitForOpaque(mainWindow), "the main window does not fade in");
    // No question was asked when none was expected.
    QVERIFY(driver().findWindows(kRestoreQuestion).isEmpty());
}

void TestFavoritesProgram::exitProgram(QProcess &program)
{
    driver().shot(QStringLiteral("before-exit"));
    QString failure;
    QVERIFY2(driver().exitFromTitleBar(program, m_main, &failure), qPrintable(failure));
}

void TestFavoritesProgram::verifyBothStreamsPlay(int mark)
{
    for (const char *path : {ProgramCamera::kMainPath, ProgramCamera::kSecondPath}) {
        QVERIFY2(m_camera.rtsp().waitForLine(mark, QStringLiteral("REQUEST PLAY "), QLatin1String(path), 20000),
                 qPrintable(QStringLiteral("no PLAY of %1 in:\n").arg(QLatin1String(path))
                            + m_camera.rtsp().requestsSince(mark).join(QLatin1Char('\n'))));
    }
}

QList<QRect> TestFavoritesProgram::detachedWindows(const QProcess &program) const
{
    QList<QRect> windows;
    for (const QString &window : driver().windowsOf(program.processId())) {
        const QRect rect = driver().xwininfo(window);
        // Tool tips, menus and the section headers' pop-ups are far smaller than a main panel.
        if (rect != m_main.rect() && rect.width() >= 600 && rect.height() >= 400 && !windows.contains(rect))
            windows << rect;
    }
    return windows;
}

void TestFavoritesProgram::storeFavourite(const QString &name, const QString &xml)
{
    const QString file = driver().homePath(QStringLiteral("favourite.xml"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(xml.toUtf8());
    out.close();
    QCOMPARE(driver().sql(kConfig,
                          QStringLiteral("INSERT INTO tbl_favorites (favorite_name, favorite_xml, "
                                         "unique_key, sequence) VALUES ('%1', CAST(readfile('%2') AS TEXT), "
                                         "'', 1)")
                              .arg(name, file)),
             QString());
}

void TestFavoritesProgram::setAutoRestore(bool on)
{
    const QString path = driver().dataDir() + QStringLiteral("/Preference.xml");
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    const QRegularExpression element(QStringLiteral("<auto_restore_enable>\\d*</auto_restore_enable>"));
    QVERIFY2(text.contains(element), qPrintable(text));
    text.replace(element, QStringLiteral("<auto_restore_enable>%1</auto_restore_enable>").arg(on ? 1 : 0));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

QString TestFavoritesProgram::errorOutput() const
{
    QFile file(driver().homePath(QStringLiteral("stderr-%1.txt").arg(m_run)));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// Nothing stored, restore off: the default tabs the user's rights allow, of those whose panels
// are built; Live 1 current, in 4x4.
void TestFavoritesProgram::firstLoginOpensTheDefaultTabs()
{
    QProcess program;
    STEP(startAndLogIn(program, QStringLiteral("chief"), Answer::None));
    QCOMPARE(detachedWindows(program), QList<QRect>());
    STEP(exitProgram(program));
    STEP(checkDefaultTabs());
    QCOMPARE(applyRows(QStringLiteral("chief"), QStringLiteral("RESTORE_FAVORITE")), 0);
}

void TestFavoritesProgram::screenFavouriteComesBack()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect detachedAt(240, 160, 1100, 680);
    const QString panels = PanelXml(0, 1, screen, true, false,
                                    TabXml(0, kLayout3x3, QStringLiteral("1,4"), cameraVideo(0) + cameraVideo(5))
                                        + TabXml(1, kLayout2x2, QStringLiteral("3")))
        + PanelXml(1, 2, detachedAt, false, true,
                   TabXml(2, kLayout2x2, QString(), cameraVideo(1)) + TabXml(3, kLayout3x3, QStringLiteral("0,8")));
    const QString xml = FavouriteXml(QStringLiteral("Two windows"), true, panels);
    STEP(storeFavourite(QStringLiteral("Two windows"), xml));

    // The default favourite opens at the first login, without a question, after its pause; its
    // tiles ask the camera for video, the 3x3 tab for the second stream, the 2x2 one for the main.
    QProcess first;
    int mark = m_camera.rtsp().mark();
    STEP(startAndLogIn(first, QStringLiteral("chief"), Answer::None));
    QTRY_COMPARE_WITH_TIMEOUT(applyRows(QStringLiteral("chief"), QStringLiteral("Two windows")), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(detachedWindows(first), QList<QRect> {detachedAt}, 20000);
    STEP(verifyBothStreamsPlay(mark));
    driver().shot(QStringLiteral("applied"));

    // The operator moves the detached window; the capture at the close keeps where it went.
    const QRect movedTo(420, 300, 1000, 640);
    for (const QString &window : driver().windowsOf(first.processId())) {
        if (driver().geometry(window).rect() == detachedAt) {
            driver().xdotool({QStringLiteral("windowsize"), window, QString::number(movedTo.width()),
                              QString::number(movedTo.height())});
            driver().xdotool(
                {QStringLiteral("windowmove"), window, QString::number(movedTo.x()), QString::number(movedTo.y())});
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(detachedWindows(first), QList<QRect> {movedTo}, 10000);
    STEP(exitProgram(first));
    QStringList expected = Summary(xml);
    QCOMPARE(expected.size(), 2);
    expected[1].replace(QStringLiteral("rect=240,160,1100,680"), QStringLiteral("rect=420,300,1000,640"));
    QCOMPARE(restoreSummary(), expected);

    // The rearranged screen comes back on Yes, the default favourite gone and restore on.
    QCOMPARE(driver().sql(kConfig, QStringLiteral("DELETE FROM tbl_favorites")), QString());
    STEP(setAutoRestore(true));
    QProcess second;
    mark = m_camera.rtsp().mark();
    STEP(startAndLogIn(second, QStringLiteral("chief"), Answer::Yes));
    QTRY_COMPARE_WITH_TIMEOUT(applyRows(QStringLiteral("chief"), QStringLiteral("RESTORE_FAVORITE")), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(detachedWindows(second), QList<QRect> {movedTo}, 20000);
    STEP(verifyBothStreamsPlay(mark));
    STEP(exitProgram(second));
    QCOMPARE(restoreSummary(), expected);
    const QString restoreFile = driver().homePath(QStringLiteral("restore.txt"));
    QCOMPARE(driver().sql(kConfig,
                          QStringLiteral("SELECT writefile('%1', _value) > 0 FROM tbl_informations WHERE "
                                         "_key='RESTORE_FAVORITE'")
                              .arg(restoreFile)),
             QStringLiteral("1"));

    // A user without the live right: none of the favourite's tabs, no detached window, the apply
    // logged under that user.
    QCOMPARE(driver().sql(kConfig,
                          QStringLiteral("INSERT INTO tbl_users (id, password, user_name, user_group_index, "
                                         "permission_level, authority, allow_device, allow_favorite, "
                                         "allow_device_group, unique_key) SELECT 'watcher', password, "
                                         "'watcher', 0, 2, 32, '', '', '', '' FROM tbl_users WHERE "
                                         "id='chief'")),
             QString());
    QProcess third;
    mark = m_camera.rtsp().mark();
    STEP(startAndLogIn(third, QStringLiteral("watcher"), Answer::Yes));
    QTRY_COMPARE_WITH_TIMEOUT(applyRows(QStringLiteral("watcher"), QStringLiteral("RESTORE_FAVORITE")), 1, 30000);
    // A detached window would be shown with the main window: none comes, however late.
    QCOMPARE(settledValue([&] { return detachedWindows(third); }), QList<QRect>());
    QCOMPARE(m_camera.playsSince(mark), 0);
    STEP(exitProgram(third));
    QCOMPARE(restoreSummary(), QStringList {QStringLiteral("P0 sel=15 side=1 dev=0 max=1")});

    // No: the default tabs, nothing applied.
    QCOMPARE(driver().sql(kConfig,
                          QStringLiteral("UPDATE tbl_informations SET _value=CAST(readfile('%1') AS TEXT) "
                                         "WHERE _key='RESTORE_FAVORITE'")
                              .arg(restoreFile)),
             QString());
    QCOMPARE(restoreSummary(), expected);
    QProcess fourth;
    STEP(startAndLogIn(fourth, QStringLiteral("chief"), Answer::No));
    QCOMPARE(settledValue([&] { return detachedWindows(fourth); }), QList<QRect>());
    STEP(exitProgram(fourth));
    STEP(checkDefaultTabs());
    QCOMPARE(applyRows(QStringLiteral("chief"), QStringLiteral("RESTORE_FAVORITE")), 1);
}

// The administrator's tiles play on a default favourite; a live-only user logs in and out (each
// logout empties every tile), and the administrator's next login gives him back the tiles he left,
// both streams asked for again. The close then stores them, and the next run brings them back on
// Yes to the restore question.
void TestFavoritesProgram::eachUserGetsHisTilesBackAndTheExitKeepsThem()
{
    // A first run makes the administrator; a live-only user beside him, with his password.
    QProcess setup;
    STEP(startAndLogIn(setup, QStringLiteral("chief"), Answer::None));
    STEP(exitProgram(setup));
    QCOMPARE(driver().sql(kConfig,
                          QStringLiteral("INSERT INTO tbl_users (id, password, user_name, user_group_index, "
                                         "permission_level, authority, allow_device, allow_favorite, "
                                         "allow_device_group, unique_key) SELECT 'watcher', password, "
                                         "'watcher', 0, 2, 1, '', '', '', '' FROM tbl_users WHERE "
                                         "id='chief'")),
             QString());
    QCOMPARE(driver().sql(kConfig, QStringLiteral("SELECT count(*) FROM tbl_users WHERE id='watcher'")),
             QStringLiteral("1"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QString panels = PanelXml(0, 1, screen, true, false,
                                    TabXml(0, kLayout3x3, QString(), cameraVideo(0) + cameraVideo(5))
                                        + TabXml(1, kLayout2x2, QString(), cameraVideo(1)));
    const QString xml = FavouriteXml(QStringLiteral("Wall"), true, panels);
    STEP(storeFavourite(QStringLiteral("Wall"), xml));

    QProcess first;
    int mark = m_camera.rtsp().mark();
    STEP(startAndLogIn(first, QStringLiteral("chief"), Answer::None));
    QTRY_COMPARE_WITH_TIMEOUT(applyRows(QStringLiteral("chief"), QStringLiteral("Wall")), 1, 30000);
    STEP(verifyBothStreamsPlay(mark));

    QString failure;
    bool changed = driver().logOutAndIn(m_main, QStringLiteral("chief"), QStringLiteral("Gate-42"),
                                        QStringLiteral("watcher"), QStringLiteral("Gate-42"), &failure);
    driver().shot(QStringLiteral("watcher"));
    QVERIFY2(changed, qPrintable(failure));
    mark = m_camera.rtsp().mark();
    changed = driver().logOutAndIn(m_main, QStringLiteral("watcher"), QStringLiteral("Gate-42"),
                                   QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    driver().shot(QStringLiteral("chief-again"));
    QVERIFY2(changed, qPrintable(failure));
    STEP(verifyBothStreamsPlay(mark));
    // His own screen coming back is no favourite he chose: nothing more is logged as applied.
    QCOMPARE(applyRows(QStringLiteral("chief"), QStringLiteral("Wall")), 1);
    STEP(exitProgram(first));
    QCOMPARE(restoreSummary(), Summary(xml));

    QCOMPARE(driver().sql(kConfig, QStringLiteral("DELETE FROM tbl_favorites")), QString());
    STEP(setAutoRestore(true));
    QProcess second;
    mark = m_camera.rtsp().mark();
    STEP(startAndLogIn(second, QStringLiteral("chief"), Answer::Yes));
    QTRY_COMPARE_WITH_TIMEOUT(applyRows(QStringLiteral("chief"), QStringLiteral("RESTORE_FAVORITE")), 1, 30000);
    STEP(verifyBothStreamsPlay(mark));
    STEP(exitProgram(second));
    QCOMPARE(restoreSummary(), Summary(xml));
}

// Entries the program cannot open are skipped, each with a warning, and the rest opens as stored:
// tabs of kinds that do not exist (a detached panel made of them alone makes no window), tiles
// and event spots past the panel's count, devices that are no longer stored.
void TestFavoritesProgram::brokenEntriesAreSkippedAndLogged()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QString gone = QStringLiteral("{5d1e0c43-0000-4000-8000-00000000dead}");
    const QString panels = PanelXml(0, 0, screen, true, false,
                                    TabXml(0, kLayout3x3, QStringLiteral("2,200"),
                                           cameraVideo(0) + cameraVideo(200) + VideoXml(3, 999, gone))
                                        + TabXml(99, kLayout2x2, QString()))
        + PanelXml(5, 42, QRect(300, 200, 1000, 640), false, false, TabXml(42, kLayout2x2, QString()));
    STEP(storeFavourite(QStringLiteral("Broken"), FavouriteXml(QStringLiteral("Broken"), true, panels)));

    QProcess program;
    const int mark = m_camera.rtsp().mark();
    STEP(startAndLogIn(program, QStringLiteral("chief"), Answer::None));
    QTRY_COMPARE_WITH_TIMEOUT(applyRows(QStringLiteral("chief"), QStringLiteral("Broken")), 1, 30000);
    // The stored camera's tile opens (3x3: the second stream).
    QVERIFY(m_camera.rtsp().waitForLine(mark, QStringLiteral("REQUEST PLAY "),
                                        QLatin1String(ProgramCamera::kSecondPath), 20000));
    QCOMPARE(settledValue([&] { return detachedWindows(program); }), QList<QRect>());
    STEP(exitProgram(program));
    QCOMPARE(
        restoreSummary(),
        QStringList {
            QStringLiteral("P0 sel=0 side=1 dev=0 max=1 | T0 L%1 p0 s[2] v[0:%2]").arg(kLayout3x3).arg(cameraKey())});
    const QString errors = errorOutput();
    for (const QString &warning :
         {QStringLiteral("favorite tab of unknown kind 99 skipped"),
          QStringLiteral("favorite tab of unknown kind 42 skipped"), QStringLiteral("favorite event spot 200 skipped"),
          QStringLiteral("favorite tile 200 skipped"), QStringLiteral("favorite device not exist 999 ") + gone})
        QVERIFY2(errors.contains(warning), qPrintable(warning + QStringLiteral(" missing in:\n") + errors));
}

QString TestFavoritesProgram::addThroughTheTree(const QProcess &program, int entry)
{
    ProgramScreen screen(driver(), m_skin);
    screen.parkPointer(m_main);
    const QList<QPoint> sections = screen.sectionIcons(QStringLiteral("sections"));
    if (sections.size() < 4) {
        qWarning("no favourite section");
        return QString();
    }
    // The Favorite header (the fourth section) shows "Add" (22 x 22) at the side panel's right, on
    // the level of the section's icon.
    const QPoint add(sections.at(3).x() + 245, sections.at(3).y() + 9);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QStringList before = driver().windowsOf(program.processId());
        driver().click(add.x(), add.y());
        const QString menu = driver().waitForNewWindowOf(program.processId(), before, 5000);
        if (menu.isEmpty())
            continue;
        // The open menu takes the keys in their order.
        for (int i = 0; i < entry; ++i)
            driver().key(QStringLiteral("Down"));
        driver().key(QStringLiteral("Return"));
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            for (const QString &window : driver().windowsOf(program.processId())) {
                if (!before.contains(window) && window != menu)
                    return window;
            }
            QThread::msleep(200);
        }
    }
    qWarning("no favourite dialog");
    return QString();
}

void TestFavoritesProgram::nameAndReturn(const QString &dialog, const QString &text)
{
    const WindowGeometry at = driver().geometry(dialog);
    // Below the 42-pixel title row, right of the 68-pixel "Name" label.
    driver().click(at.x + at.width * 2 / 3, at.y + 42 + 30);
    driver().clearField();
    if (!text.isEmpty())
        driver().typeText(text);
    driver().shot(QStringLiteral("named"));
    driver().key(QStringLiteral("Return"));
}

// Favourites made through the favourite section of the side panel, by the keyboard and pointer:
// a layout and a layout sequence from the header's "Add"; then a whole-screen one, where a name of
// blanks is refused with the information box, Escape leaves the dialog, a name the user's layout
// favourite has is refused with the warning (the dialog stays, nothing stored), and "day" with
// "Run as startup default" ticked is stored as the user's only default; "Day" is another name.
// Every favourite keeps its content. After a restart "day" is applied (its run logged) and the
// other favourites still hold what they held.
void TestFavoritesProgram::favouritesMadeThroughTheTree()
{
    QProcess program;
    STEP(startAndLogIn(program, QStringLiteral("chief"), Answer::None));
    const auto made = [&](int entry, const QString &name) {
        const QString dialog = addThroughTheTree(program, entry);
        QVERIFY2(!dialog.isEmpty(), "no dialog");
        nameAndReturn(dialog, name);
        QDeadlineTimer closed(10000);
        while (driver().windowsOf(program.processId()).contains(dialog) && !closed.hasExpired())
            QThread::msleep(200);
        QVERIFY2(!driver().windowsOf(program.processId()).contains(dialog), "the dialog stays");
    };
    STEP(made(2, QStringLiteral("lay")));
    STEP(made(3, QStringLiteral("seq")));
    QCOMPARE(favourites(QStringLiteral("favorite_name")), QStringLiteral("lay\nseq"));
    const QString contentBefore = favourites(QStringLiteral("favorite_xml"));
    QVERIFY2(contentBefore.contains(QStringLiteral("Live_Layout")), qPrintable(contentBefore));

    const QString dialog = addThroughTheTree(program, 1);
    QVERIFY2(!dialog.isEmpty(), "no Add Favorite dialog");
    const qint64 pid = program.processId();
    const auto stays = [&] { return driver().windowsOf(pid).contains(dialog); };
    // Blanks: the information box, named by its title.
    nameAndReturn(dialog, QStringLiteral("  "));
    const QString info = driver().waitForWindow(QStringLiteral("^insert favorite name$"), 10000);
    QVERIFY2(!info.isEmpty(), "no information box for a name of blanks");
    driver().key(QStringLiteral("Return"));
    QVERIFY(driver().waitForNoWindow(QStringLiteral("^insert favorite name$"), 10000));
    QVERIFY(stays());
    // Escape does nothing.
    driver().key(QStringLiteral("Escape"));
    QVERIFY(driver().settledWindowsOf(pid).contains(dialog));
    // The layout favourite's name: the warning box, a window of its own; its "done" by Return.
    const QStringList before = driver().windowsOf(pid);
    nameAndReturn(dialog, QStringLiteral("lay"));
    const QString warning = driver().waitForNewWindowOf(pid, before, 10000);
    QVERIFY2(!warning.isEmpty(), "no warning for a name in use");
    driver().shot(QStringLiteral("warning"));
    driver().activate(warning);
    driver().key(QStringLiteral("Return"));
    QDeadlineTimer gone(10000);
    while (driver().windowsOf(pid).contains(warning) && !gone.hasExpired())
        QThread::msleep(200);
    QVERIFY(!driver().windowsOf(pid).contains(warning));
    QVERIFY(stays());
    QCOMPARE(favourites(QStringLiteral("favorite_name")), QStringLiteral("lay\nseq"));
    // "day", the startup default: the check box sits below the name field.
    const WindowGeometry at = driver().geometry(dialog);
    driver().click(at.x + 15 + 68 + 14, at.y + 42 + 30 + 34);
    nameAndReturn(dialog, QStringLiteral("day"));
    QDeadlineTimer closed(10000);
    while (stays() && !closed.hasExpired())
        QThread::msleep(200);
    QVERIFY2(!stays(), "the dialog stays after day");
    STEP(made(1, QStringLiteral("Day")));
    QCOMPARE(favourites(QStringLiteral("favorite_name")), QStringLiteral("lay\nseq\nday\nDay"));
    const QString defaults = QStringLiteral("SELECT favorite_name FROM tbl_favorites WHERE favorite_xml LIKE "
                                            "'%default=\"1\"%' ORDER BY sequence");
    QCOMPARE(driver().sql(kConfig, defaults), QStringLiteral("day"));
    const QString content = favourites(QStringLiteral("favorite_xml"));
    QVERIFY2(content.startsWith(contentBefore), qPrintable(content.left(3000)));

    // "Rename" (the row's second entry after "Execution") of "day", the section's third row, to
    // its own name: accepted, the dialog closes and the name stays.
    ProgramScreen screen(driver(), m_skin);
    screen.parkPointer(m_main);
    const QList<QPoint> sections = screen.sectionIcons(QStringLiteral("sections"));
    QVERIFY(sections.size() >= 4);
    const int header = int(m_skin->get_coordinate_size(12));
    const int rowHeight = int(m_skin->get_coordinate_size(20));
    screen.toggleSection(sections.at(3), header, m_main);
    const QPoint day(sections.at(3).x() + 40, sections.at(3).y() + header / 2 + rowHeight * 3);
    QString rename;
    for (int attempt = 0; attempt < 3 && rename.isEmpty(); ++attempt) {
        const QStringList shown = driver().windowsOf(pid);
        driver().xdotool({QStringLiteral("mousemove"), QString::number(day.x()), QString::number(day.y()),
                          QStringLiteral("click"), QStringLiteral("3")});
        const QString menu = driver().waitForNewWindowOf(pid, shown, 5000);
        if (menu.isEmpty())
            continue;
        driver().xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Down")});
        driver().shot(QStringLiteral("row menu"));
        driver().key(QStringLiteral("Return"));
        QDeadlineTimer opened(10000);
        while (rename.isEmpty() && !opened.hasExpired()) {
            for (const QString &window : driver().windowsOf(pid))
                if (!shown.contains(window) && window != menu)
                    rename = window;
            QThread::msleep(200);
        }
    }
    QVERIFY2(!rename.isEmpty(), "no rename dialog");
    // Return presses OK only from the name field.
    nameAndReturn(rename, QStringLiteral("day"));
    QDeadlineTimer renamed(10000);
    while (driver().windowsOf(pid).contains(rename) && !renamed.hasExpired())
        QThread::msleep(200);
    QVERIFY2(!driver().windowsOf(pid).contains(rename), "renaming to its own name is refused");
    QCOMPARE(favourites(QStringLiteral("favorite_name")), QStringLiteral("lay\nseq\nday\nDay"));

    STEP(exitProgram(program));
    QProcess again;
    STEP(startAndLogIn(again, QStringLiteral("chief"), Answer::None));
    QTRY_COMPARE_WITH_TIMEOUT(applyRows(QStringLiteral("chief"), QStringLiteral("day")), 1, 30000);
    QCOMPARE(favourites(QStringLiteral("favorite_name")), QStringLiteral("lay\nseq\nday\nDay"));
    QVERIFY(favourites(QStringLiteral("favorite_xml")).startsWith(contentBefore));
    STEP(exitProgram(again));
}

QTEST_MAIN(TestFavoritesProgram)
#include "tst_favoritesprogram.moc"
