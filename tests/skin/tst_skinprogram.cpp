// The skin's art where the real program shows it to a newcomer (a fresh home, 1920 x 1080, openbox),
// read from screenshots: the login dialog's logo, the preferences' lists and folder buttons, and the
// empty tiles with the side panel hidden.
#include "GlyphShape.h"
#include "ProgramDriver.h"
#include "ProgramScreen.h"
#include "SkinLoader.h"
#include "TestRequire.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QTest>
#include <QThread>

class TestSkinProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void newcomerSeesTheSkinsArt();

private:
    QImage picture(unsigned int buttonImage) const;

    ProgramDriver m_driver {QStringLiteral("tst_skinprogram")};
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

void TestSkinProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    QVERIFY(m_driver.prepareHome(QStringLiteral("chief"), QStringLiteral("Gate-42")));
}

void TestSkinProgram::cleanupTestCase()
{
    if (m_skin)
        m_skin->unloadGui();
}

void TestSkinProgram::cleanup()
{
    m_driver.keepShotsIfFailed();
}

QImage TestSkinProgram::picture(unsigned int buttonImage) const
{
    GUI_SKIN::ButtonImages *images = m_skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(buttonImage));
    return images && images->normal ? images->normal->toImage().convertToFormat(QImage::Format_ARGB32) : QImage();
}

void TestSkinProgram::newcomerSeesTheSkinsArt()
{
    const QColor glyph = *m_skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(8));
    QProcess program;
    QVERIFY(m_driver.start(program));
    const QString login = m_driver.waitForWindow(QStringLiteral("^Login$"), ProgramDriver::kStartTimeoutMs);
    QVERIFY2(!login.isEmpty(), "no login dialog");
    QVERIFY(m_driver.waitForNoWindow(QStringLiteral("^Ruridure Splash$"), 20000));

    // The login dialog's logo (the skin's pixmap 19), not an empty panel; the branding that comes
    // with the program leaves it as it is.
    const WindowGeometry dialog = m_driver.geometry(login);
    QImage shot;
    GUI_SKIN::PixmapImages *logo = m_skin->get_pixmap_image(19);
    QVERIFY(logo && logo->image);
    const QImage logoImage = logo->image->toImage().convertToFormat(QImage::Format_ARGB32);
    const auto logoShown = [&] {
        shot = m_driver.shot(QStringLiteral("login")).convertToFormat(QImage::Format_RGB32);
        return !findImage(shot, logoImage, dialog.rect()).isEmpty();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(logoShown(), "no logo on the login dialog", 20000);

    m_driver.typeLogin(login, QStringLiteral("chief"), QStringLiteral("Gate-42"));
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Login$"), 20000), "the login dialog stays");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    WindowGeometry main;
    QString mainWindow;
    QDeadlineTimer deadline(20000);
    while (main.width != screen.width() && !deadline.hasExpired()) {
        mainWindow = m_driver.widestWindow(QStringLiteral("^Ruridure$"));
        main = m_driver.geometry(mainWindow);
        QThread::msleep(200);
    }
    QCOMPARE(main.width, screen.width());
    QVERIFY2(m_driver.waitForOpaque(mainWindow), "the main window does not fade in");

    // Preferences, System page: its three lists show the drop-down arrow (button image 43), its
    // two folder buttons a folder (94). The system menu sits right of the flip button; its fourth
    // entry is Preference.
    const QString preference = m_driver.openFromSystemMenu(main, 4, QStringLiteral("^Preference$"), 10000);
    QVERIFY2(!preference.isEmpty(), "no preferences dialog");
    const WindowGeometry pd = m_driver.geometry(preference);
    // The page drawn: its three list arrows seen.
    QTRY_COMPARE_WITH_TIMEOUT((shot = m_driver.shot(QStringLiteral("preference")).convertToFormat(QImage::Format_RGB32),
                               findImage(shot, picture(43), pd.rect()).size()),
                              3, 20000);
    const auto check = [&](unsigned int image, int count, bool (GlyphShape::*kind)() const, const char *what) {
        const QImage needle = picture(image);
        const QList<QPoint> places = findImage(shot, needle, pd.rect());
        QVERIFY2(places.size() == count, qPrintable(QStringLiteral("%1 %2 seen").arg(places.size()).arg(what)));
        for (const QPoint &at : places)
            QVERIFY2((GlyphShape(shot, QRect(at, needle.size()), glyph).*kind)(), what);
    };
    check(43, 3, &GlyphShape::isDownArrow, "list arrows");
    check(94, 2, &GlyphShape::isFolder, "folder buttons");
    if (QTest::currentTestFailed())
        return m_driver.stop(program);
    // Cancel, 20 pixels in from the right edge of the bottom strip.
    m_driver.click(pd.x + pd.width - 20 - 67, pd.y + pd.height - 25);
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Preference$"), 20000), "the dialog stays");

    // The side panel hidden by the flip button: every empty tile of the 4 x 4 grid is one ground
    // from its left to its right above the logo, no bars at its sides.
    // The panel's Group button, at the bottom of the side panel, gone once it is hidden.
    const QRect sideButtons(main.x, main.y + main.height - 160, 200, 160);
    const auto sidePanelGone = [&] {
        const QImage picture = m_driver.shot(QStringLiteral("side-panel")).convertToFormat(QImage::Format_RGB32);
        return picture.copy(sideButtons) != shot.copy(sideButtons);
    };
    shot = m_driver.shot(QStringLiteral("with-side-panel")).convertToFormat(QImage::Format_RGB32);
    m_driver.click(main.x + 22, main.y + 21);
    QTRY_VERIFY_WITH_TIMEOUT(sidePanelGone(), 20000);
    ProgramScreen looks(m_driver, m_skin);
    looks.parkPointer(main);
    const QRect display(main.x + 16, main.y + 100, main.width - 32, main.height - 180);
    ProgramScreen::Tiling tiling;
    QTRY_COMPARE_WITH_TIMEOUT((tiling = looks.tiling(display, QStringLiteral("no-side-panel"))).tiles, 16, 20000);
    // Read once the display is drawn still: two screenshots in a row alike.
    QImage previous;
    const auto drawnStill = [&] {
        shot = m_driver.shot(QStringLiteral("tiles")).convertToFormat(QImage::Format_RGB32);
        const bool same = shot.copy(display) == previous.copy(display);
        previous = shot;
        return same;
    };
    QTRY_VERIFY_WITH_TIMEOUT(drawnStill(), 20000);
    const int row = display.top() + 4;
    const QList<int> edges = QList<int> {-3} + tiling.vertical + QList<int> {display.width() + 2};
    for (int tile = 0; tile + 1 < edges.size(); ++tile) {
        const int from = display.left() + edges[tile] + 6, to = display.left() + edges[tile + 1] - 4;
        const QRgb ground = shot.pixel(from, row);
        for (int x = from; x <= to; ++x)
            QVERIFY2(shot.pixel(x, row) == ground,
                     qPrintable(QStringLiteral("tile %1 changes at x %2").arg(tile).arg(x)));
    }
    m_driver.stop(program);
}

QTEST_MAIN(TestSkinProgram)
#include "tst_skinprogram.moc"
