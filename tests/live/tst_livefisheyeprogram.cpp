// Fisheye views of a live tile in the program itself, on an X server of its own with openbox: a
// stored camera with fisheye support and the lens "IMV1-1/3" plays a still 180-degree fisheye
// picture (made with ffmpeg's v360 from an equirect test pattern, black outside its circle) from
// the tests' RTSP server on /clip. Its tile shows the circle; "Fisheye Filter", "Celling",
// "4Pane" from the tile menu (xdotool) turn it into four flat views, each matching in a screenshot
// the dewarp of the clip's own picture at the layer's default directions (the dewarp itself is
// held to v360's flat views by tst_fisheyedewarp); chosen again, the circle comes back.
#include "ProgramCamera.h"
#include "ProgramScreen.h"
#include "SkinLoader.h"
#include "TestRequire.h"

#include "vistaro/FisheyeDewarp.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cmath>
#include <memory>

namespace {

const QString kId = QStringLiteral("chief");
const QString kPassword = QStringLiteral("Gate-42");
const QByteArray kLens = QByteArrayLiteral("IMV1-1/3");
constexpr int kFourPanes = 8; // the ceiling's four views
// The tile menu's rows and separators (QPxMenu's sizes).
constexpr int kMenuRow = 28;
constexpr int kMenuSeparator = 8;
// The entries below "Fisheye Filter" for a camera without analytics: aspect ratio, web page,
// disconnect (two separators).
constexpr int kRowsBelowFisheye = 3;
constexpr int kSeparatorsBelowFisheye = 2;
// The picture's scene is at least this bright in every channel's maximum; outside its circle black.
constexpr int kScene = 90;
constexpr int kDark = 30;

int brightness(QRgb pixel)
{
    return qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel)));
}

double psnr(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return 0.0;
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
            const double dr = qRed(pa) - qRed(pb), dg = qGreen(pa) - qGreen(pb), db = qBlue(pa) - qBlue(pb);
            sum += dr * dr + dg * dg + db * db;
        }
    }
    const double mse = sum / (3.0 * a.width() * a.height());
    return mse <= 0.0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

// The share of dark pixels in `area` of `image`.
double darkShare(const QImage &image, const QRect &area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            dark += brightness(image.pixel(x, y)) < kDark ? 1 : 0;
    }
    return area.isEmpty() ? 0.0 : double(dark) / (area.width() * area.height());
}

} // namespace

class TestLiveFisheyeProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void ceilingFourPanesOnTheTile();

private:
    bool ffmpeg(const QStringList &arguments);
    // Opens tile 1's menu and picks "Fisheye Filter", "Celling", "4Pane".
    void pickCeilingFourPanes();
    // Clicks row `row` of the menu window `menu` of `rows` rows without separators and waits
    // (bounded) for a window not among `before` and `menu`: the submenu it opens, or empty.
    QString clickMenuRow(const QString &menu, int rows, int row, const QStringList &before);
    // The rectangle of the tile's picture in `shot`: the rows and columns of tile 1 that are
    // mostly the scene's bright pixels.
    QRect pictureIn(const QImage &shot) const;

    QTemporaryDir m_dir;
    QString m_ffmpeg;
    QImage m_source; // the clip's picture as decoded
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    ProgramCamera m_camera {"/clip", "/clip"};
    QString m_cameraProblem;
    ProgramDriver m_driver {QStringLiteral("tst_livefisheyeprogram")};
    std::unique_ptr<ProgramScreen> m_screen;
    QProcess m_program;
    WindowGeometry m_main;
    QRect m_tile; // tile 1 on the screen
};

bool TestLiveFisheyeProgram::ffmpeg(const QStringList &arguments)
{
    QProcess process;
    process.start(m_ffmpeg,
                  QStringList {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                               QStringLiteral("-y")}
                      + arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning("ffmpeg: %s", process.readAllStandardError().constData());
        return false;
    }
    return true;
}

void TestLiveFisheyeProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("ffmpeg"),
                           QStringLiteral("xmllint"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QVERIFY(m_dir.isValid());
    m_ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    // The pattern lightened (so that only the outside of the circle is dark), turned into a
    // 180-degree fisheye picture and cut to its circle.
    const QString inside = QStringLiteral("lt(hypot(X-319.5,Y-319.5),320)");
    const QString still = m_dir.filePath(QStringLiteral("fisheye.png"));
    QVERIFY(ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    QStringLiteral("testsrc2=size=1280x640:rate=1"), QStringLiteral("-vf"),
                    QStringLiteral("lutrgb=r=val/2+100:g=val/2+100:b=val/2+100,"
                                   "v360=input=equirect:output=fisheye:h_fov=180:v_fov=180:w=640:h=640,format=gbrp,"
                                   "geq=r='if(%1,r(X,Y),0)':g='if(%1,g(X,Y),0)':b='if(%1,b(X,Y),0)'")
                        .arg(inside),
                    QStringLiteral("-frames:v"), QStringLiteral("1"), still}));
    const QString clip = m_dir.filePath(QStringLiteral("fisheye.mp4"));
    QVERIFY(ffmpeg({QStringLiteral("-loop"),    QStringLiteral("1"),          QStringLiteral("-framerate"),
                    QStringLiteral("10"),       QStringLiteral("-i"),         still,
                    QStringLiteral("-t"),       QStringLiteral("180"),        QStringLiteral("-c:v"),
                    QStringLiteral("libx264"),  QStringLiteral("-preset"),    QStringLiteral("veryfast"),
                    QStringLiteral("-tune"),    QStringLiteral("stillimage"), QStringLiteral("-crf"),
                    QStringLiteral("12"),       QStringLiteral("-g"),         QStringLiteral("10"),
                    QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),    clip}));
    const QString decoded = m_dir.filePath(QStringLiteral("decoded.png"));
    QVERIFY(ffmpeg({QStringLiteral("-i"), clip, QStringLiteral("-frames:v"), QStringLiteral("1"), decoded}));
    m_source = QImage(decoded).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(m_source.size(), QSize(640, 640));

    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_screen = std::make_unique<ProgramScreen>(m_driver, m_skin);
    // The steering ticks are counted in the program's log.
    m_driver.setLoggingRules(QStringLiteral("ruridure.live.fisheye.debug=true"));
    QVERIFY(m_driver.prepareHome(kId, kPassword));
    m_camera.setRtspArguments({QStringLiteral("--clip"), clip});
    m_camera.setFisheyeLens(QString::fromLatin1(kLens));
    if (!m_camera.startPeers(&m_cameraProblem) && TestRequire::underCi())
        QFAIL(qPrintable(m_cameraProblem));
}

void TestLiveFisheyeProgram::cleanup()
{
    m_driver.keepShotsIfFailed();
    m_driver.stop(m_program);
}

QString TestLiveFisheyeProgram::clickMenuRow(const QString &menu, int rows, int row, const QStringList &before)
{
    const WindowGeometry at = m_driver.geometry(menu);
    const int frame = (at.height - rows * kMenuRow) / 2;
    m_driver.click(at.x + at.width / 2, at.y + frame + row * kMenuRow + kMenuRow / 2);
    return m_driver.waitForNewWindowOf(m_program.processId(), before + QStringList {menu}, 8000);
}

void TestLiveFisheyeProgram::pickCeilingFourPanes()
{
    const QStringList before = m_driver.windowsOf(m_program.processId());
    QString menu;
    for (int attempt = 0; attempt < 3 && menu.isEmpty(); ++attempt) {
        m_driver.click(m_tile.center().x(), m_tile.center().y());
        m_driver.xdotool({QStringLiteral("click"), QStringLiteral("3")});
        menu = m_driver.waitForNewWindowOf(m_program.processId(), before, 8000);
    }
    QVERIFY2(!menu.isEmpty(), "no tile menu");
    QThread::msleep(500);
    // The entries above "Fisheye Filter" vary with the rights and the view; those below it do not.
    const WindowGeometry at = m_driver.geometry(menu);
    const int rows = (at.height - kSeparatorsBelowFisheye * kMenuSeparator) / kMenuRow;
    const int frame = (at.height - kSeparatorsBelowFisheye * kMenuSeparator - rows * kMenuRow) / 2;
    const int index = rows - kRowsBelowFisheye - 1;
    QVERIFY2(index >= 0, qPrintable(QStringLiteral("a tile menu of %1 px").arg(at.height)));
    m_driver.click(at.x + at.width / 2, at.y + frame + index * kMenuRow + kMenuRow / 2);
    const QString fisheye = m_driver.waitForNewWindowOf(m_program.processId(), before + QStringList {menu}, 8000);
    QVERIFY2(!fisheye.isEmpty(), "no Fisheye Filter menu");
    QThread::msleep(300);
    // "Celling" and "Wall"; the ceiling's seven arrangements, "4Pane" the fifth.
    const QString ceiling = clickMenuRow(fisheye, 2, 0, before + QStringList {menu});
    QVERIFY2(!ceiling.isEmpty(), "no Celling menu");
    QThread::msleep(300);
    clickMenuRow(ceiling, 7, 4, {});
}

QRect TestLiveFisheyeProgram::pictureIn(const QImage &shot) const
{
    QList<int> rows, columns;
    for (int y = m_tile.top(); y <= m_tile.bottom(); ++y) {
        int bright = 0;
        for (int x = m_tile.left(); x <= m_tile.right(); ++x)
            bright += brightness(shot.pixel(x, y)) >= kScene ? 1 : 0;
        // Half: the time stamp's dark plate covers a third of the picture's lowest rows.
        if (bright > m_tile.width() / 2)
            rows << y;
    }
    for (int x = m_tile.left(); x <= m_tile.right(); ++x) {
        int bright = 0;
        for (int y = m_tile.top(); y <= m_tile.bottom(); ++y)
            bright += brightness(shot.pixel(x, y)) >= kScene ? 1 : 0;
        if (bright > m_tile.height() * 3 / 4)
            columns << x;
    }
    if (rows.isEmpty() || columns.isEmpty())
        return QRect();
    return QRect(QPoint(columns.first(), rows.first()), QPoint(columns.last(), rows.last()));
}

void TestLiveFisheyeProgram::ceilingFourPanesOnTheTile()
{
    if (!m_cameraProblem.isEmpty())
        RURIDURE_SKIP_OR_FAIL(m_cameraProblem);
    QString failure;
    QVERIFY2(m_camera.store(m_driver, &failure), qPrintable(failure));
    m_main = m_driver.startAndLogIn(m_program, kId, kPassword, &failure);
    QVERIFY2(m_main.width > 0, qPrintable(failure));
    m_screen->parkPointer(m_main);
    // The device section's header is the topmost of the trees' section icons.
    const QImage start = m_driver.shot(QStringLiteral("start")).convertToFormat(QImage::Format_RGB32);
    GUI_SKIN::ButtonImages *images = m_skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(26));
    QPoint header;
    for (QPixmap *pixmap : {images ? images->normal : nullptr, images ? images->selected : nullptr}) {
        if (!pixmap)
            continue;
        for (const QPoint &place :
             findImage(start, pixmap->toImage().convertToFormat(QImage::Format_ARGB32), start.rect())) {
            if (header.isNull() || place.y() < header.y())
                header = place;
        }
    }
    QVERIFY2(!header.isNull(), "no device section");
    const int headerHeight = int(m_skin->get_coordinate_size(GUI_SKIN::CSkinEntry::COORDINATE_ID(12)));
    m_driver.click(header.x() + 60, header.y() + headerHeight / 2);
    const ProgramScreen::GridLines lines = m_screen->gridLines(m_main, QStringLiteral("grid"));
    QVERIFY2(lines.vertical.size() >= 2 && lines.horizontal.size() >= 2, "no 4x4 tiles");
    // Tile 1 ends at the first grid lines and is as large as the next tile.
    const QRect display = m_screen->displayArea(m_main);
    const int width = lines.vertical.at(1) - lines.vertical.at(0);
    const int height = lines.horizontal.at(1) - lines.horizontal.at(0);
    m_tile = QRect(display.left() + lines.vertical.first() - width, display.top() + lines.horizontal.first() - height,
                   width, height)
                 .adjusted(1, 1, -1, -1);
    const int mark = m_camera.rtsp().mark();
    m_driver.drag(QPoint(header.x() + 40, header.y() + headerHeight / 2 + 22), m_tile.center());
    QVERIFY2(m_camera.rtsp().waitForLine(mark, QStringLiteral("REQUEST PLAY"), QStringLiteral("/clip"), 30000),
             "the dropped camera was not played");

    // The circle: its middle is the scene, the corners of the tile's picture are dark.
    QImage raw;
    QDeadlineTimer deadline(20000);
    do {
        m_screen->parkPointer(m_main);
        raw = m_driver.shot(QStringLiteral("circle")).convertToFormat(QImage::Format_RGB32);
    } while (brightness(raw.pixel(m_tile.center())) < kScene && !deadline.hasExpired());
    QVERIFY2(brightness(raw.pixel(m_tile.center())) >= kScene, "the tile shows no picture");

    pickCeilingFourPanes();
    if (QTest::currentTestFailed())
        return;
    m_screen->parkPointer(m_main);
    const QImage panes = m_driver.shot(QStringLiteral("4pane")).convertToFormat(QImage::Format_RGB32);
    const QRect picture = pictureIn(panes);
    QVERIFY2(picture.width() > m_tile.width() / 2 && picture.height() > m_tile.height() / 2,
             "the four views do not fill the tile");
    // Three corners of the picture (the fourth carries the time stamp).
    const QSize eighth = picture.size() / 8;
    const QVector<QRect> corners {QRect(picture.topLeft(), eighth),
                                  QRect(picture.topRight() - QPoint(eighth.width() - 1, 0), eighth),
                                  QRect(picture.bottomLeft() - QPoint(0, eighth.height() - 1), eighth)};
    const auto circle = [&corners](const QImage &shot) {
        for (const QRect &corner : corners) {
            if (darkShare(shot, corner) < 0.9)
                return false;
        }
        return true;
    };
    QVERIFY2(circle(raw), "the tile does not show the circle");
    QVERIFY2(darkShare(panes, picture) < 0.01, qPrintable(QString::number(darkShare(panes, picture))));

    // Each view against the dewarp of the clip's picture at the layer's default direction, where
    // it is seen: the tile's caption covers the picture's top, the time stamp its bottom. The
    // picture's top lies under the caption: the place where the views match best, within a few
    // pixels of the tile's.
    const QRect seen = picture.adjusted(0, 0, 0, -22);
    const CFisheyeLens lens = CFisheyeLens::FromModel(kLens);
    double best = 0.0;
    int bestTop = 0;
    QStringList bestViews;
    for (int top = m_tile.top() - 2; top <= m_tile.top() + 4; ++top) {
        const QRect whole(picture.left(), top, picture.width(), picture.bottom() - top + 1);
        double worst = 99.0;
        QStringList views;
        for (const auto &view : CFisheyeDewarp::DefaultViews(kFourPanes, whole.size())) {
            const CFisheyeRemap remap(m_source.size(), view.first.size(), lens, view.second);
            QImage reference(view.first.size(), QImage::Format_RGB32);
            reference.fill(Qt::white);
            remap.Apply(m_source, &reference, QPoint());
            const QRect place = view.first.translated(whole.topLeft()) & seen;
            const double db
                = psnr(panes.copy(place), reference.copy(place.translated(-view.first.topLeft() - whole.topLeft())));
            worst = qMin(worst, db);
            views << QStringLiteral("%1,%2: %3 dB").arg(view.first.x()).arg(view.first.y()).arg(db, 0, 'f', 1);
        }
        if (worst > best) {
            best = worst;
            bestTop = top;
            bestViews = views;
        }
    }
    qInfo() << "picture top" << bestTop << "views" << bestViews;
    QVERIFY2(best >= 25.0, qPrintable(bestViews.join(QStringLiteral("; "))));

    // A drag in the first view held 300 ms steers it about every 30 ms, and the view turns.
    const QRect firstView(picture.topLeft(), picture.size() / 2);
    const int logged = m_driver.programLog().size();
    const QPoint grip = firstView.center();
    m_driver.xdotool({QStringLiteral("mousemove"), QString::number(grip.x()), QString::number(grip.y()),
                      QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove_relative"),
                      QStringLiteral("--"), QStringLiteral("20"), QStringLiteral("0"), QStringLiteral("sleep"),
                      QStringLiteral("0.3"), QStringLiteral("mouseup"), QStringLiteral("1")});
    QThread::msleep(500);
    const QString steering = m_driver.programLog().mid(logged);
    const int ticks = steering.count(QStringLiteral("FisheyePTZMode"));
    qInfo() << ticks << "steering calls";
    QVERIFY2(steering.contains(QStringLiteral("slotFisheyePtzStop")), qPrintable(steering.right(2000)));
    QVERIFY2(ticks >= 6 && ticks <= 20, qPrintable(QStringLiteral("%1 steering calls").arg(ticks)));
    m_screen->parkPointer(m_main);
    const QImage turned = m_driver.shot(QStringLiteral("turned")).convertToFormat(QImage::Format_RGB32);
    const QRect inner = firstView.adjusted(8, 24, -8, -8);
    QVERIFY2(psnr(turned.copy(inner), panes.copy(inner)) < 30.0, "the first view did not turn");

    // "4Pane" again takes the views away: the circle is back.
    pickCeilingFourPanes();
    if (QTest::currentTestFailed())
        return;
    m_screen->parkPointer(m_main);
    const QImage back = m_driver.shot(QStringLiteral("circle-again")).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(circle(back), "the circle did not come back");
    QVERIFY(brightness(back.pixel(m_tile.center())) >= kScene);
    QVERIFY2(m_driver.exitFromTitleBar(m_program, m_main, &failure), qPrintable(failure));
}

QTEST_MAIN(TestLiveFisheyeProgram)
#include "tst_livefisheyeprogram.moc"
