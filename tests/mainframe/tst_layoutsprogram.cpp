// The side panel, the layout picker and custom layouts in the program itself, on an X server of
// its own with openbox: driven with xdotool, seen with import (the skin's own images found in the
// screenshots), the stored layouts read with sqlite3 and xmllint.
#include "Shell/AppCommon.h"
#include "skin/SkinEntry.h"

#include "ProgramScreen.h"

#include <QtTest>

#include <algorithm>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The program with its standard error appended to a file, to read what it logged.
class LoggedProgram : public QProcess
{
public:
    explicit LoggedProgram(const QString &logFile)
        : m_logFile(QFile::encodeName(logFile))
    { }

protected:
    void setupChildProcess() override
    {
        const int fd = ::open(m_logFile.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd >= 0) {
            ::dup2(fd, STDERR_FILENO);
            ::close(fd);
        }
    }

private:
    QByteArray m_logFile;
};

// The title bar's system menu button, from the main window's top-left corner.
constexpr int kSysMenuX = 69;
constexpr int kSysMenuY = 22;

const char *const kSections[] = {"Devices", "Group", "Map", "Favorite", "Event"};

} // namespace

class TestLayoutsProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sidePanelSectionsFoldAndMove();
    void unreadableStoredLayoutIsSkipped();
    void pickerShowsNineTiles();

private:
    // The top-left corners of the side panel's section icons found in a new screenshot, by section
    // (a null point for a section not shown).
    QVector<QPoint> sections(const QString &shotName);
    // Logs out from the title bar's system menu and in again.
    void logOutAndIn(const WindowGeometry &main);
    void verifyFolded(const QVector<QPoint> &at, const QRect &side);
    void exitProgram(QProcess &program, const WindowGeometry &main);
    // A first start that makes the databases, ended at the login dialog.
    void makeDatabases();
    void parkPointer(const WindowGeometry &main) { m_screen->parkPointer(main); }

    ProgramDriver m_driver {QStringLiteral("tst_layoutsprogram")};
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    std::unique_ptr<ProgramScreen> m_screen;
};

void TestLayoutsProgram::initTestCase()
{
    const QString missing = ProgramDriver::missingTool(
        {QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"), QStringLiteral("xmllint")});
    if (!missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(missing)));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    m_skin = GetSkinLibrary(QStringLiteral(TEST_BIN_DIR "/libRezeziveD2.so"), GUI_SKIN::CSkinEntry::THEME_COLOR_0,
                            GUI_SKIN::CSkinEntry::THEME_FONT_0);
    QVERIFY(m_skin);
    m_screen = std::make_unique<ProgramScreen>(m_driver, m_skin);
}

void TestLayoutsProgram::init()
{
    QVERIFY(m_driver.prepareHome(QStringLiteral("chief"), QStringLiteral("Gate-42")));
}

void TestLayoutsProgram::cleanup()
{
    m_driver.keepShotsIfFailed();
}

QVector<QPoint> TestLayoutsProgram::sections(const QString &shotName)
{
    const QImage shot = m_driver.shot(shotName).convertToFormat(QImage::Format_RGB32);
    // The trees' sections share one icon; the event list has its own.
    QList<QPoint> trees, events;
    for (unsigned int icon : {26u, 23u}) {
        GUI_SKIN::ButtonImages *images = m_skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(icon));
        // The normal image, or the selected one under the pointer.
        for (QPixmap *pixmap : {images ? images->normal : nullptr, images ? images->selected : nullptr}) {
            QList<QPoint> &list = icon == 26 ? trees : events;
            const QList<QPoint> places = pixmap
                ? findImage(shot, pixmap->toImage().convertToFormat(QImage::Format_ARGB32), shot.rect())
                : QList<QPoint>();
            for (const QPoint &place : places) {
                if (!list.contains(place))
                    list.append(place);
            }
        }
    }
    std::sort(trees.begin(), trees.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
    QVector<QPoint> found(trees.begin(), trees.end());
    // The live panel's bar has a button with the event list's icon.
    for (const QPoint &event : qAsConst(events)) {
        if (!found.isEmpty() && event.x() == found.first().x() && event.y() > found.last().y())
            found.append(event);
    }
    return found;
}

// Four tree sections (devices, groups, maps, favourites) and the event list below them, each header
// right below the one before at one x: none is unfolded. The live panel has no decoder section.
void TestLayoutsProgram::verifyFolded(const QVector<QPoint> &at, const QRect &side)
{
    QString places;
    for (const QPoint &point : at)
        places += QStringLiteral(" %1,%2").arg(point.x()).arg(point.y());
    QVERIFY2(at.size() == 5, qPrintable(QStringLiteral("section icons at") + places));
    const int header = int(m_skin->get_coordinate_size(GUI_SKIN::CSkinEntry::COORDINATE_ID(12)));
    for (int i = 0; i < at.size(); ++i) {
        QVERIFY2(side.contains(at.at(i)), kSections[i]);
        if (i > 0) {
            QCOMPARE(at.at(i).x(), at.at(0).x());
            const int step = at.at(i).y() - at.at(i - 1).y();
            QVERIFY2(step >= header && step <= header + 2,
                     qPrintable(QStringLiteral("%1 %2 px below %3").arg(kSections[i]).arg(step).arg(kSections[i - 1])));
        }
    }
}

void TestLayoutsProgram::sidePanelSectionsFoldAndMove()
{
    QProcess program;
    QString failure;
    WindowGeometry main = m_driver.startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    const QRect left(main.x, main.y, main.width / 4, main.height);
    const QRect right(main.x + main.width * 3 / 4, main.y, main.width / 4, main.height);

    // Devices, Group, Map, Favorite, Event in this order on the left, all folded; the live panel
    // has no use for the decoder section.
    parkPointer(main);
    QVector<QPoint> at = sections(QStringLiteral("start"));
    verifyFolded(at, left);
    if (QTest::currentTestFailed())
        return;

    // Devices and Map unfolded by clicks on their headers.
    const int header = int(m_skin->get_coordinate_size(GUI_SKIN::CSkinEntry::COORDINATE_ID(12)));
    m_driver.click(at.at(0).x() + 60, at.at(0).y() + header / 2);
    parkPointer(main);
    at = sections(QStringLiteral("devices-open"));
    QVERIFY(at.size() == 5 && at.at(1).y() - at.at(0).y() > 2 * header);
    m_driver.click(at.at(2).x() + 60, at.at(2).y() + header / 2);
    parkPointer(main);
    at = sections(QStringLiteral("map-open"));
    QVERIFY(at.size() == 5 && at.at(3).y() - at.at(2).y() > 2 * header);

    // A logout folds them; they stay folded for the next login.
    logOutAndIn(main);
    if (QTest::currentTestFailed())
        return;
    parkPointer(main);
    verifyFolded(sections(QStringLiteral("logged-in-again")), left);
    exitProgram(program, main);

    // The preference in the user's preferences file puts the side panel on the right.
    const QString preference = m_driver.dataDir() + QStringLiteral("/Preference.xml");
    QCOMPARE(m_driver.xpath(QStringLiteral("Preference.xml"), QStringLiteral("/PREFERENCE/USER/side_panel_pos")),
             QStringLiteral("0"));
    QFile file(preference);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    text.replace("<side_panel_pos>0</side_panel_pos>", "<side_panel_pos>1</side_panel_pos>");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), qint64(text.size()));
    file.close();
    QCOMPARE(m_driver.xpath(QStringLiteral("Preference.xml"), QStringLiteral("/PREFERENCE/USER/side_panel_pos")),
             QStringLiteral("1"));

    QProcess again;
    main = m_driver.startAndLogIn(again, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    parkPointer(main);
    verifyFolded(sections(QStringLiteral("right")), right);
    exitProgram(again, main);
}

void TestLayoutsProgram::logOutAndIn(const WindowGeometry &main)
{
    // The system menu: its first entry is "Logout".
    QString menu;
    for (int attempt = 0; attempt < 3 && menu.isEmpty(); ++attempt) {
        m_driver.click(main.x + kSysMenuX, main.y + kSysMenuY);
        menu = m_driver.waitForWindow(QStringLiteral("^System Menu$"), 5000);
    }
    QVERIFY2(!menu.isEmpty(), "no system menu");
    m_driver.key(QStringLiteral("Down"));
    m_driver.key(QStringLiteral("Return"));
    const QString logout = m_driver.waitForWindow(QStringLiteral("^Logout$"), 10000);
    QVERIFY2(!logout.isEmpty(), "no logout dialog");
    m_driver.typeLogin(logout, QStringLiteral("chief"), QStringLiteral("Gate-42"));
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Logout$"), 10000), "the logout dialog stays");
    const QString login = m_driver.waitForWindow(QStringLiteral("^Login$"), 20000);
    QVERIFY2(!login.isEmpty(), "no login dialog after the logout");
    QThread::msleep(2500); // its fade-in
    m_driver.typeLogin(login, QStringLiteral("chief"), QStringLiteral("Gate-42"));
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Login$"), 20000), "the login dialog stays");
}

void TestLayoutsProgram::makeDatabases()
{
    QProcess first;
    QVERIFY(m_driver.start(first));
    QVERIFY2(!m_driver.waitForWindow(QStringLiteral("^Login$"), ProgramDriver::kStartTimeoutMs).isEmpty(),
             "no login dialog");
    m_driver.stop(first);
    QVERIFY(m_driver.waitForNoWindow(QStringLiteral("^Login$"), 20000));
    QCOMPARE(m_driver.sql(QStringLiteral("configDatabase.db3"),
                          QStringLiteral("SELECT count(*) FROM tbl_layouts WHERE view_layout < 10000")),
             QStringLiteral("0"));
}

void TestLayoutsProgram::exitProgram(QProcess &program, const WindowGeometry &main)
{
    QString failure;
    QVERIFY2(m_driver.exitFromTitleBar(program, main, &failure), qPrintable(failure));
}

// A stored layout whose XML does not read is left out and logged at start; the program starts and
// ends as usual, and the row, like the readable one beside it, stays as it was.
void TestLayoutsProgram::unreadableStoredLayoutIsSkipped()
{
    makeDatabases();
    const QString database = QStringLiteral("configDatabase.db3");
    const QString readable = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Layout Name = \"Kept\" ViewLayout = \"1\" NumberOfView = \"2\" "
        "RowCount = \"1\" ColCount = \"2\"><View Index = \"0\" Rect = \"0, 0, 1, 1\"/><View Index = \"1\" Rect = "
        "\"1, 0, 1, 1\"/></Layout>");
    const QString unreadable = QStringLiteral("<Layout Name = \"Broken\" ViewLayout = \"2\" NumberOfView");
    QCOMPARE(m_driver.sql(database,
                          QStringLiteral("INSERT INTO tbl_layouts (view_layout, layout_name, layout_xml, unique_key) "
                                         "VALUES (1, 'Kept', '%1', 'kept-key'), (2, 'Broken', '%2', 'broken-key')")
                              .arg(readable, unreadable)),
             QString());
    const QString rows = QStringLiteral("SELECT layout_index || '|' || view_layout || '|' || layout_name || '|' || "
                                        "unique_key || '|' || layout_xml FROM tbl_layouts ORDER BY layout_index");
    const QString before = m_driver.sql(database, rows);
    const QString brokenIndex
        = m_driver.sql(database, QStringLiteral("SELECT layout_index FROM tbl_layouts WHERE layout_name='Broken'"));
    QVERIFY(!brokenIndex.isEmpty());

    const QString log = m_driver.homePath(QStringLiteral("stderr.log"));
    LoggedProgram program(log);
    QString failure;
    const WindowGeometry main
        = m_driver.startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(file.readAll());
    QVERIFY2(logged.contains(QStringLiteral("stored layout %1 is skipped").arg(brokenIndex)), qPrintable(logged));
    // The readable row beside it is not.
    QCOMPARE(logged.count(QStringLiteral("is skipped: its layout XML does not read")), 1);
    exitProgram(program, main);
    QCOMPARE(m_driver.sql(database, rows), before);
}

// The picker opened from the bottom bar over the 4x4 display and 3x3 chosen in it: nine tiles.
void TestLayoutsProgram::pickerShowsNineTiles()
{
    QProcess program;
    QString failure;
    const WindowGeometry main
        = m_driver.startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    QCOMPARE(m_screen->tiles(main, QStringLiteral("start")), 16);
    const QString picker = m_screen->openPicker(program, main);
    QVERIFY2(!picker.isEmpty(), "no layout picker seen");
    const WindowGeometry at = m_driver.geometry(picker);
    // 3x3 is the second button of its bottom row.
    m_driver.clickInWindow(picker, QPoint(90, at.height - 22));
    QCOMPARE(m_screen->tiles(main, QStringLiteral("3x3")), 9);
    exitProgram(program, main);
}

QTEST_MAIN(TestLayoutsProgram)
#include "tst_layoutsprogram.moc"
