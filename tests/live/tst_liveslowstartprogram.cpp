// The program started with a default favourite whose live tile holds a stored camera, on an X server
// of its own with openbox; a loopback proxy in front of the tests' RTSP server holds the server's
// first answer on each connection, so that the camera's stream takes seconds to set up, or never
// answers. The camera reads disconnected after the start, as every device does until its checks
// tell otherwise. What the tile shows is read from screenshots, as the operator sees it: the skin's
// logo while it waits, the "Disconnect" text on its dark plate, or the camera's colour bars.
// - The fault: the slow camera's tile said "Disconnect" from the start until its first picture.
//   It waits without a word, and its picture comes.
// - Kept: the tile of a camera that never answers says "Disconnect" once its stream's set-up is
//   past the time the camera plug-in allows it, and not before.
#include "HoldingProxy.h"
#include "ProgramCamera.h"
#include "ProgramScreen.h"
#include "SkinLoader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QProcess>
#include <QTest>

#include <memory>

namespace {

// The proxy's hold on a slow camera's first answers, and how long a stream's set-up may run before
// its tile tells what the device's status says (the live panel's and the camera plug-in's 10 s).
constexpr int kHoldMs = 5500;
constexpr int kSetUpMs = 10000;
// How late a screenshot may see the tile take the camera after its stream started (the shots' pace,
// the repaint, a loaded machine), and see the once-a-second state pass's "Disconnect".
// Generous: on two loaded cores a screenshot of the whole screen can take seconds, and the old
// fault showed "Disconnect" within a second of the tile's start.
constexpr int kSeenLateMs = 4000;
// The picture or the "Disconnect" comes within this of the stream's start.
constexpr int kOutcomeMs = 30000;

const QString kId = QStringLiteral("chief");
const QString kPassword = QStringLiteral("Gate-42");
const QString kConfig = QStringLiteral("configDatabase.db3");
constexpr int kLayout2x2 = 10001;

} // namespace

class TestLiveSlowStartProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void tileWaitsThroughItsSetUpAtTheStart_data();
    void tileWaitsThroughItsSetUpAtTheStart();

private:
    // What a screenshot shows of tile 1 of the favourite's 2x2 layout.
    struct TileLook
    {
        bool shown = false; // the 2x2 layout is on the display
        bool holdsCamera = false; // the tile has its caption bar
        bool picture = false; // the camera's colour bars
        bool disconnect = false; // the "Disconnect" text
    };
    TileLook lookAt(const QImage &shot) const;
    // Stores a default favourite: Live 1 in 2x2 with the camera on its first tile, which the first
    // login opens.
    void storeDefaultFavourite();

    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    ProgramCamera m_camera;
    std::unique_ptr<HoldingProxy> m_proxy;
    quint16 m_proxyPort = 0;
    std::unique_ptr<ProgramDriver> m_driver;
    QProcess m_program;
    QRect m_display; // the live display's area, clear of its edges
};

void TestLiveSlowStartProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"),
                           QStringLiteral("xmllint"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    if (!m_camera.startPeers(&error))
        RURIDURE_SKIP_OR_FAIL(error);
    m_proxy = std::make_unique<HoldingProxy>(quint16(m_camera.rtsp().port()), -1);
    m_proxyPort = m_proxy->start();
    QVERIFY(m_proxyPort != 0);
    m_camera.setStreamPort(m_proxyPort);
}

void TestLiveSlowStartProgram::cleanup()
{
    if (!m_driver)
        return;
    m_driver->keepShotsIfFailed();
    m_driver->stop(m_program);
    m_driver.reset();
}

void TestLiveSlowStartProgram::storeDefaultFavourite()
{
    const QStringList row = m_driver
                                ->sql(kConfig,
                                      QStringLiteral("SELECT device_index || '|' || unique_key FROM tbl_devices WHERE "
                                                     "device_name='%1'")
                                          .arg(ProgramCamera::name()))
                                .split(QLatin1Char('|'));
    QCOMPARE(row.size(), 2);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QString xml
        = QStringLiteral(
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r<PXFavorite>\n"
              " <Favorite loginID=\"%1\" loginPW=\"\" name=\"Gate\" default=\"1\" type=\"All\">\n"
              "  <Panel index=\"0\" SelectTabId=\"0\" Rect=\"%2,%3,%4,%5\" IsFullScreen=\"0\" IsMaximized=\"1\" "
              "IsMinimized=\"0\" IsShowSideMenu=\"1\" IsOpenDevice=\"0\" IsOpenGroup=\"0\" IsOpenFavorite=\"0\" "
              "IsOpenEvent=\"0\" IsOpenMap=\"0\">\n"
              "   <Tab id=\"0\" ViewLayout=\"%6\" page=\"0\" EventSpotChannels=\"\" nSelectChannel=\"0\" "
              "oldViewLayout=\"%6\" bDblClicked=\"0\">\n"
              "    <Video ch=\"0\" type=\"0\" deviceIndex=\"%7\" deviceUniqueID=\"%8\"/>\n"
              "   </Tab>\n  </Panel>\n </Favorite>\n</PXFavorite>\n")
              .arg(kId)
              .arg(screen.x())
              .arg(screen.y())
              .arg(screen.width())
              .arg(screen.height())
              .arg(kLayout2x2)
              .arg(row.at(0), row.at(1));
    // Through a file, so that no quoting changes the text.
    const QString file = m_driver->homePath(QStringLiteral("favourite.xml"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(out.write(xml.toUtf8()), qint64(xml.toUtf8().size()));
    out.close();
    QCOMPARE(m_driver->sql(kConfig,
                           QStringLiteral("INSERT INTO tbl_favorites (favorite_name, favorite_xml, unique_key, "
                                          "sequence) VALUES ('Gate', CAST(readfile('%1') AS TEXT), '', 1)")
                               .arg(file)),
             QString());
}

TestLiveSlowStartProgram::TileLook TestLiveSlowStartProgram::lookAt(const QImage &shot) const
{
    TileLook look;
    const QImage pixels = shot.convertToFormat(QImage::Format_RGB32);
    const ProgramScreen::GridLines lines = ProgramScreen::gridLinesIn(pixels, m_display);
    if (lines.vertical.size() != 1 || lines.horizontal.size() != 1)
        return look;
    look.shown = true;
    // The tile inside the display's outer edge and the grid lines.
    const int right = m_display.left() + lines.vertical.first() - 1;
    const int bottom = m_display.top() + lines.horizontal.first() - 1;
    int left = m_display.left();
    while (left > 0 && !ProgramScreen::isGridLine(pixels, left - 1, (m_display.top() + bottom) / 2))
        --left;
    int top = m_display.top();
    while (top > 0 && !ProgramScreen::isGridLine(pixels, (left + right) / 2, top - 1))
        --top;
    const QRect tile(QPoint(left, top), QPoint(right, bottom));
    if (tile.width() < 200 || tile.height() < 200)
        return look;
    const auto brightest = [](QRgb p) { return qMax(qRed(p), qMax(qGreen(p), qBlue(p))); };
    const auto darkest = [](QRgb p) { return qMin(qRed(p), qMin(qGreen(p), qBlue(p))); };
    // The caption bar across the tile's top, in its middle third (between the name and the
    // buttons), against the empty tile's grey.
    const QRgb empty = qRgb(16, 16, 16);
    int bar = 0;
    const int barRow = tile.top() + 4;
    for (int x = tile.left() + tile.width() / 3; x < tile.left() + tile.width() * 2 / 3; ++x)
        bar += pixels.pixel(x, barRow) != empty ? 1 : 0;
    look.holdsCamera = bar > tile.width() / 3 * 9 / 10;
    // The colour bars fill the upper half of the picture, each bright in one colour at least; the
    // logo and the empty tile are dark.
    const QRect upper(tile.left(), tile.top() + 30, tile.width(), tile.height() / 2 - 30);
    int bright = 0;
    for (int y = upper.top(); y <= upper.bottom(); y += 2) {
        for (int x = upper.left(); x <= upper.right(); x += 2)
            bright += brightest(pixels.pixel(x, y)) >= 150 ? 1 : 0;
    }
    look.picture = bright > (upper.width() / 2) * (upper.height() / 2) / 2;
    // The state text stands white in the tile's middle; the logo there has no white.
    QRect middle(0, 0, 200, 40);
    middle.moveCenter(tile.center());
    int white = 0;
    for (int y = middle.top(); y <= middle.bottom(); ++y) {
        for (int x = middle.left(); x <= middle.right(); ++x)
            white += darkest(pixels.pixel(x, y)) >= 200 ? 1 : 0;
    }
    look.disconnect = !look.picture && white >= 20;
    return look;
}

void TestLiveSlowStartProgram::tileWaitsThroughItsSetUpAtTheStart_data()
{
    QTest::addColumn<int>("holdMs");
    QTest::newRow("slow camera") << kHoldMs;
    QTest::newRow("camera that never answers") << -1;
}

void TestLiveSlowStartProgram::tileWaitsThroughItsSetUpAtTheStart()
{
    QFETCH(int, holdMs);
    const bool answers = holdMs >= 0;
    m_proxy->setHold(holdMs);
    // A folder of its own for each row's kept screenshots.
    m_driver = std::make_unique<ProgramDriver>(QStringLiteral("tst_liveslowstartprogram-")
                                               + (answers ? QStringLiteral("slow") : QStringLiteral("silent")));
    QVERIFY(m_driver->prepareHome(kId, kPassword));
    QString error;
    QVERIFY2(m_camera.store(*m_driver, &error), qPrintable(error));
    storeDefaultFavourite();
    if (QTest::currentTestFailed())
        return;
    // What the server logged for an earlier row reaches this process by the event loop.
    QTest::qWait(200);
    const int mark = m_camera.rtsp().mark();
    const WindowGeometry main = m_driver->startAndLogIn(m_program, kId, kPassword, &error);
    QVERIFY2(main.width > 0, qPrintable(error));
    QElapsedTimer clock;
    clock.start();
    ProgramScreen screen(*m_driver, m_skin);
    m_display = screen.displayArea(main);
    // Below the side panel's sections, away from every tile and its tool tips.
    m_driver->xdotool(
        {QStringLiteral("mousemove"), QString::number(main.x + 40), QString::number(main.y + main.height - 200)});

    // From the start on, a look every few hundred milliseconds (the shots' own pace), until the
    // picture, the "Disconnect" or the time is up.
    qint64 startedAt = -1; // the first look at the tile holding the camera
    qint64 pictureAt = -1;
    qint64 disconnectAt = -1;
    QString seen;
    while (clock.elapsed() < (startedAt < 0 ? qint64(ProgramDriver::kStartTimeoutMs) : startedAt + kOutcomeMs)) {
        // The RTSP server's log is read meanwhile; the shots keep their own pace.
        QTest::qWait(50);
        const QImage shot = m_driver->shot(QStringLiteral("tile"));
        const qint64 at = clock.elapsed();
        const TileLook look = lookAt(shot);
        seen += QStringLiteral(" %1:%2").arg(at).arg(!look.shown             ? QLatin1Char('-')
                                                         : !look.holdsCamera ? QLatin1Char('e')
                                                         : look.picture      ? QLatin1Char('P')
                                                         : look.disconnect   ? QLatin1Char('D')
                                                                             : QLatin1Char('w'));
        if (!look.holdsCamera) {
            QVERIFY2(startedAt < 0, qPrintable(QStringLiteral("the tile let the camera go:") + seen));
            continue;
        }
        if (startedAt < 0)
            startedAt = at;
        if (look.picture) {
            pictureAt = at;
            break;
        }
        if (look.disconnect) {
            disconnectAt = at;
            break;
        }
    }
    QTest::qWait(200);
    const QString requests = m_camera.rtsp().requestsSince(mark).join(QLatin1Char('\n'));
    const QString story = QStringLiteral("looks (ms since the login: - no 2x2, e empty, w waiting, D Disconnect, P "
                                         "picture):")
        + seen + QStringLiteral("\nRTSP requests:\n") + requests;
    QVERIFY2(startedAt >= 0, qPrintable(QStringLiteral("the favourite's tile never held the camera; ") + story));
    if (answers) {
        QVERIFY2(disconnectAt < 0,
                 qPrintable(QStringLiteral("the slow camera's tile said \"Disconnect\" %1 ms after it took the "
                                           "camera, before its first picture; ")
                                .arg(disconnectAt - startedAt)
                            + story));
        QVERIFY2(pictureAt >= 0, qPrintable(QStringLiteral("the slow camera's picture never came; ") + story));
        // The proxy held the set-up: the tile waited.
        QVERIFY2(
            pictureAt - startedAt >= kHoldMs - kSeenLateMs,
            qPrintable(
                QStringLiteral("the picture came %1 ms after the start, within the hold; ").arg(pictureAt - startedAt)
                + story));
    } else {
        QVERIFY2(pictureAt < 0, qPrintable(QStringLiteral("a picture from a camera that never answers; ") + story));
        QVERIFY2(
            disconnectAt >= 0,
            qPrintable(QStringLiteral("the tile of a camera that never answers never said \"Disconnect\"; ") + story));
        QVERIFY2(disconnectAt - startedAt >= kSetUpMs - kSeenLateMs,
                 qPrintable(QStringLiteral("\"Disconnect\" %1 ms after the tile took the camera, within the "
                                           "set-up's allowance; ")
                                .arg(disconnectAt - startedAt)
                            + story));
    }
}

QTEST_MAIN(TestLiveSlowStartProgram)
#include "tst_liveslowstartprogram.moc"
