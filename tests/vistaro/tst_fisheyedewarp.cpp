/*
 * Scores CFisheyeRemap's output by PSNR against pictures that the ffmpeg program renders, and
 * checks CFisheyeDewarp's view steering by comparing values. initTestCase runs first and leaves
 * one fisheye picture behind, both as a PNG for ffmpeg to read and in memory for the remaps, so
 * both sides start from the same pixels. Each comparison then has ffmpeg write its reference into
 * the same temporary directory, loads it and remaps the picture with matching angles. The lens
 * table and the steering test need no reference, though steering still renders from the shared
 * picture.
 */
#include "vistaro/FisheyeDewarp.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// The dewarp against FFmpeg's v360 filter: a fisheye picture made from an equirectangular test
// pattern, and v360's own flat views and panorama of it as references.

namespace {

const QSize FisheyeSize(800, 800);
const QSize ViewSize(320, 240);

// Takes the mean squared error over red, green and blue together, leaving alpha out. Both images
// must have 32-bit pixels, as the lines are read as QRgb; hence the conversions to RGB32 on
// loading. An error of 65 gives about 30 dB, roughly 8 levels of 255 per channel.
double psnr(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 0.0;
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const double dr = qRed(pa[x]) - qRed(pb[x]), dg = qGreen(pa[x]) - qGreen(pb[x]),
                         db = qBlue(pa[x]) - qBlue(pb[x]);
            sum += dr * dr + dg * dg + db * db;
        }
    }
    const double mse = sum / (3.0 * a.width() * a.height());
    // Identical pictures would divide by zero, so they score a fixed 99.
    return mse <= 0.0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

} // namespace

class tst_FisheyeDewarp : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_ffmpeg;
    QImage m_fisheye;

    // Blocks until the program ends. A failed start, two minutes without an end and a non-zero
    // exit code all give false. The "-y" matters because every row of the flat view test writes
    // the same flat.png.
    bool ffmpeg(const QStringList &arguments)
    {
        QProcess p;
        p.start(m_ffmpeg, QStringList {"-hide_banner", "-loglevel", "error", "-y"} + arguments);
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            qWarning() << p.readAllStandardError();
            return false;
        }
        return true;
    }

    // A failed run yields a null image, so callers compare the size first and stop there, before
    // any score is taken.
    QImage reference(const QString &name, const QString &filter)
    {
        const QString path = m_dir.filePath(name + QStringLiteral(".png"));
        if (!ffmpeg({"-i", m_dir.filePath("fisheye.png"), "-vf", filter, "-frames:v", "1", path}))
            return QImage();
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void initTestCase()
    {
        m_ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        QVERIFY2(!m_ffmpeg.isEmpty(), "ffmpeg is needed");
        QVERIFY(m_dir.isValid());
        // The 2:1 pattern covers the full 360 by 180 degrees, and 180 degrees both ways in a
        // square output make a round fisheye. testsrc never ends by itself; "-frames:v 1" stops it
        // after one picture.
        QVERIFY(ffmpeg({"-f", "lavfi", "-i", "testsrc=size=1024x512:rate=1", "-vf",
                        QStringLiteral("gblur=sigma=1,v360=input=equirect:output=fisheye:h_fov=180:v_fov=180:w=%1:h=%2")
                            .arg(FisheyeSize.width())
                            .arg(FisheyeSize.height()),
                        "-frames:v", "1", m_dir.filePath("fisheye.png")}));
        m_fisheye = QImage(m_dir.filePath("fisheye.png")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(m_fisheye.size(), FisheyeSize);
    }

    void flatViewsMatchV360_data()
    {
        QTest::addColumn<double>("pan");
        QTest::addColumn<double>("tilt");
        QTest::addColumn<double>("fov");
        QTest::newRow("ahead") << 0.0 << 0.0 << 90.0;
        QTest::newRow("right and down") << 30.0 << 20.0 << 90.0;
        QTest::newRow("left and up, narrow") << -40.0 << -25.0 << 60.0;
    }

    void flatViewsMatchV360()
    {
        QFETCH(double, pan);
        QFETCH(double, tilt);
        QFETCH(double, fov);
        // The vertical angle follows from the horizontal one through the tangents of the half
        // angles, since a flat view is linear in the tangent and not in the angle. For 90 degrees
        // at 320x240: tan 45 = 1, times 0.75, gives 2 * 36.87 = 73.74 degrees, where plain scaling
        // would give 67.5.
        const double vfov
            = 2.0 * std::atan(std::tan(fov * M_PI / 360.0) * ViewSize.height() / ViewSize.width()) * 180.0 / M_PI;
        const QImage ref = reference(
            QStringLiteral("flat"),
            QStringLiteral("v360=input=fisheye:ih_fov=180:iv_fov=180:output=flat:h_fov=%1:v_fov=%2:w=%3:h=%4:yaw=%5:"
                           "pitch=%6")
                .arg(fov)
                .arg(vfov, 0, 'f', 4)
                .arg(ViewSize.width())
                .arg(ViewSize.height())
                .arg(pan)
                .arg(-tilt));
        QCOMPARE(ref.size(), ViewSize);
        CFisheyeDirection direction;
        direction.pan = pan;
        direction.tilt = tilt;
        direction.fov = fov;
        const CFisheyeRemap remap(FisheyeSize, ViewSize, CFisheyeLens::FromModel("IMV1-1/3"), direction);
        QImage view(ViewSize, QImage::Format_RGB32);
        // Pixels that Apply left unwritten would stay white and pull the score down.
        view.fill(Qt::white);
        remap.Apply(m_fisheye, &view, QPoint());
        const double db = psnr(view, ref);
        qInfo() << "PSNR" << db;
        QVERIFY2(db >= 30.0, qPrintable(QString::number(db)));
        // Looking elsewhere is told apart.
        CFisheyeDirection other = direction;
        other.pan += 25.0;
        const CFisheyeRemap wrong(FisheyeSize, ViewSize, CFisheyeLens(), other);
        wrong.Apply(m_fisheye, &view, QPoint());
        // An upper bound, so that the 30 dB above cannot be reached by just any view of this
        // pattern.
        QVERIFY(psnr(view, ref) < 25.0);
    }

    void ceilingPanoramaMatchesV360()
    {
        // v360 turns the axis to the pole; the picture's hemisphere is the lower half.
        const QImage ref = reference(QStringLiteral("pano"),
                                     QStringLiteral("v360=input=fisheye:ih_fov=180:iv_fov=180:output=equirect:pitch=90:"
                                                    "w=1440:h=480,crop=1440:240:0:240"));
        QCOMPARE(ref.size(), QSize(1440, 240));
        CFisheyeDirection direction;
        direction.kind = CFisheyeDirection::CeilingPanorama;
        // v360's longitude -180 lies towards the picture's bottom, a quarter turn on from our zero.
        direction.pan = 90.0;
        direction.fov = 360.0;
        // The reference's top line is the horizon, 90 degrees off the lens axis, and its bottom
        // line the pole where the axis points, so tilt runs from 90 down to 0 over the 240 lines.
        direction.tilt = 90.0;
        direction.tiltEnd = 0.0;
        const CFisheyeRemap remap(FisheyeSize, ref.size(), CFisheyeLens(), direction);
        QImage view(ref.size(), QImage::Format_RGB32);
        remap.Apply(m_fisheye, &view, QPoint());
        const double db = psnr(view, ref);
        qInfo() << "PSNR" << db;
        QVERIFY2(db >= 30.0, qPrintable(QString::number(db)));
    }

    // 180 is also the answer for unknown and empty names, so only the 190 shows that a name is
    // really looked up, and in lower case too.
    void lensTable()
    {
        QCOMPARE(CFisheyeLens::FromModel("IMV1-1/3").fieldOfView, 180.0);
        QCOMPARE(CFisheyeLens::FromModel("imv1-1/1.8").fieldOfView, 190.0);
        QCOMPARE(CFisheyeLens::FromModel("unknown lens").fieldOfView, 180.0);
        QCOMPARE(CFisheyeLens::FromModel(QByteArray()).fieldOfView, 180.0);
    }

    void modesAndSteering()
    {
        const QSize tile(400, 300);
        QCOMPARE(CFisheyeDewarp::DefaultViews(8, tile).size(), 4);
        QCOMPARE(CFisheyeDewarp::DefaultViews(12, tile).size(), 9);
        QCOMPARE(CFisheyeDewarp::DefaultViews(5, tile).size(), 0);
        QCOMPARE(CFisheyeDewarp::DefaultViews(-1, tile).size(), 0);
        CFisheyeDewarp dewarp;
        dewarp.SetMode(9, "IMV1-1/3");
        QCOMPARE(dewarp.ViewAt(QPoint(10, 10), tile), 0);
        // With the check before it, this pins the numbering: view 0 in the top left corner, view 3
        // in the bottom right.
        QCOMPARE(dewarp.ViewAt(QPoint(390, 290), tile), 3);
        const CFisheyeDirection before = dewarp.Direction(1, tile);
        dewarp.Move(1, QPointF(0.5, 0.0));
        QVERIFY(dewarp.Direction(1, tile).pan > before.pan);
        // Steering one view must leave its neighbours at their defaults.
        QCOMPARE(dewarp.Direction(0, tile).pan, CFisheyeDewarp::DefaultViews(9, tile)[0].second.pan);
        dewarp.Zoom(1, 3);
        QVERIFY(dewarp.Direction(1, tile).fov < before.fov);
        dewarp.SetZoom(1, 0);
        QCOMPARE(dewarp.Direction(1, tile).fov, before.fov);
        // A double-click centres the view on the point it was on.
        dewarp.MoveTo(2, QPointF(0.5, 0.5), tile);
        // (0.5, 0.5) is the view's own middle, so centring on it must leave the pan of this so far
        // unmoved view as it was.
        QVERIFY(std::abs(dewarp.Direction(2, tile).pan - CFisheyeDewarp::DefaultViews(9, tile)[2].second.pan) < 0.01);
        const QImage out = dewarp.Render(m_fisheye, tile);
        QCOMPARE(out.size(), tile);
        // Another mode starts from its own defaults.
        dewarp.SetMode(8, "IMV1-1/3");
        // View 1 was panned in mode 9, so a pan carried over into mode 8 would show here.
        QCOMPARE(dewarp.Direction(1, tile).pan, CFisheyeDewarp::DefaultViews(8, tile)[1].second.pan);
        dewarp.SetMode(-1, QByteArray());
        QVERIFY(dewarp.Render(m_fisheye, tile).isNull());
    }
};

// QImage and QProcess work without a GUI application, so the test runs without a display. The moc
// file has to be included because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_FisheyeDewarp)
#include "tst_fisheyedewarp.moc"
