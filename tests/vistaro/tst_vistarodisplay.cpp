#include "vistaro/Decoder.h"
#include "vistaro/MediaApi.h"
#include "vistaro/TileConverter.h"
#include "vistaro/Vistaro.h"

extern "C" {
#include <libavutil/cpu.h>
}

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

// The display object's tiles on the offscreen platform: pictures decoded by the library's own
// decoder are handed to MediaRender from another thread, as a stream's worker does, and the
// surface is grabbed to see where they landed.

namespace {

constexpr int Layout4x4 = 10003;
constexpr int LayoutCustom1 = 10008; // 3 x 3 grid: one 2 x 2 view and five single cells
const QSize SurfaceSize(400, 300);

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 180 && qRed(pixel) < 80 && qGreen(pixel) < 80;
}

// A decoded picture and the decoder instance that owns its planes.
struct DecodedPicture
{
    ~DecodedPicture() { DECODER_Release(&decoder); }
    void *decoder = nullptr;
    _MEDIA_INFO_T info {};
};

// Hands the record to the display from a thread of its own and waits for it.
bool renderFromWorker(CVistaro &display, _MEDIA_INFO_T media)
{
    bool accepted = false;
    std::thread worker([&] { accepted = display.MediaRender(&media, false); });
    worker.join();
    return accepted;
}

// Runs ffmpeg quietly with `arguments`, writing `clip`, and reads the clip back into `bytes`.
bool encodedByFfmpeg(const QStringList &arguments, const QString &clip, QByteArray *bytes)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                  QStringList {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} + arguments
                      + QStringList {clip});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return false;
    QFile file(clip);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return true;
}

} // namespace

class tst_VistaroDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pictureLandsInItsTileOnly();
    void tileRectFollowsLayoutAndPage_data();
    void tileRectFollowsLayoutAndPage();
    void clearVideoEmptiesTheTile();
    void pictureOnAnotherPageIsNotPainted();
    void refusesDescriptionsOutOfBounds_data();
    void refusesDescriptionsOutOfBounds();
    void showChannelFollowsThePage();
    void tileStatesAreKeptPerTile();
    void motionVectorRecords();
    void pictureOfTheTileSizeStaysInItsBuffers();
    void codecPlanesGoStraightIntoTheTile();
    void clockReadsThePictureTimeWhenAsked();
    void timeOfDayFollowsTheClockAndTheFormat();
    void largePictureFillsItsSmallTile();
    void bandsShrunkWhileDecodingGiveTheSameTile_data();
    void bandsShrunkWhileDecodingGiveTheSameTile();

private:
    QImage grabSurface();

    QTemporaryDir m_dir;
    DecodedPicture m_picture; // top half red, bottom half blue, 64 x 48
    QWidget *m_parent = nullptr;
    CVistaro *m_display = nullptr;
};

void tst_VistaroDisplay::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    QVERIFY2(!ffmpeg.isEmpty(), "ffmpeg is not installed");
    const QString jpeg = m_dir.filePath(QStringLiteral("halves.jpg"));
    QProcess process;
    process.start(ffmpeg,
                  {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=red:size=64x48", "-vf",
                   "drawbox=x=0:y=24:w=64:h=24:color=blue:t=fill", "-frames:v", "1", "-f", "mjpeg", jpeg});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QFile file(jpeg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray frame = file.readAll();

    m_picture.decoder = DECODER_Create();
    QVERIFY(m_picture.decoder);
    _MEDIA_BUFFER_T buffer {};
    buffer.codec = AV_CODEC_MJPEG;
    buffer.frameType = DISP_FRAME_KEY;
    buffer.width = 64;
    buffer.height = 48;
    buffer.data = reinterpret_cast<const uint8_t *>(frame.constData());
    buffer.length = static_cast<uint32_t>(frame.size());
    buffer.keyFrame = 1;
    QVERIFY(DECODER_Decode(m_picture.decoder, &buffer, &m_picture.info, nullptr));
    QCOMPARE(m_picture.info.width, 64);
    QCOMPARE(m_picture.info.format, int(DISP_VIDEO_OUTPUT_I420));
}

void tst_VistaroDisplay::init()
{
    m_parent = new QWidget;
    m_parent->resize(SurfaceSize);
    m_display = CVistaro::CreateVistaro();
    m_display->SetViewLayout(Layout4x4);
    QVERIFY(m_display->Create(64, QRect(QPoint(0, 0), SurfaceSize), false, m_parent));
}

void tst_VistaroDisplay::cleanup()
{
    CVistaro::DestroyVistaro(m_display);
    m_display = nullptr;
    delete m_parent;
    m_parent = nullptr;
}

QImage tst_VistaroDisplay::grabSurface()
{
    // The repaint a render posts arrives through the event loop.
    QCoreApplication::processEvents();
    return m_display->GetSurface()->grab().toImage();
}

void tst_VistaroDisplay::pictureLandsInItsTileOnly()
{
    _MEDIA_INFO_T media = m_picture.info;
    media.tile = 5; // second row, second column of 4 x 4
    QVERIFY(renderFromWorker(*m_display, media));
    const QImage shot = grabSurface();
    QCOMPARE(shot.size(), SurfaceSize);

    QRect tile(-1, -1, -1, -1);
    QVERIFY(m_display->GetRect(5, tile));
    QCOMPARE(tile, QRect(QPoint(100, 75), QPoint(199, 149)));
    // Away from the scaled edges: the upper half of the tile red, the lower half blue.
    QVERIFY(isRed(shot.pixel(150, 85)));
    QVERIFY(isRed(shot.pixel(110, 105)));
    QVERIFY(isBlue(shot.pixel(150, 140)));
    QVERIFY(isBlue(shot.pixel(190, 120)));
    int outside = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            if (!tile.contains(x, y) && (isRed(pixel) || isBlue(pixel) || qGray(pixel) > 100))
                ++outside;
        }
    }
    QCOMPARE(outside, 0);
}

void tst_VistaroDisplay::tileRectFollowsLayoutAndPage_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tile");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("4x4, first tile") << Layout4x4 << 0 << true << QRect(QPoint(0, 0), QPoint(99, 74));
    QTest::newRow("4x4, last tile of page 1") << Layout4x4 << 15 << true << QRect(QPoint(300, 225), QPoint(399, 299));
    QTest::newRow("4x4, page 2 takes page 1's places")
        << Layout4x4 << 21 << true << QRect(QPoint(100, 75), QPoint(199, 149));
    QTest::newRow("custom, the large view") << LayoutCustom1 << 0 << true << QRect(QPoint(0, 0), QPoint(266, 199));
    QTest::newRow("custom, a cell beside it")
        << LayoutCustom1 << 2 << true << QRect(QPoint(267, 100), QPoint(399, 199));
    QTest::newRow("custom, page 2") << LayoutCustom1 << 6 << true << QRect(QPoint(0, 0), QPoint(266, 199));
    QTest::newRow("past the last tile") << Layout4x4 << 64 << false << QRect(-1, -1, -1, -1);
    QTest::newRow("negative tile") << Layout4x4 << -1 << false << QRect(-1, -1, -1, -1);
}

void tst_VistaroDisplay::tileRectFollowsLayoutAndPage()
{
    QFETCH(int, layout);
    QFETCH(int, tile);
    QFETCH(bool, known);
    QFETCH(QRect, rect);
    m_display->SetViewLayout(layout);
    QRect got(-1, -1, -1, -1);
    QCOMPARE(m_display->GetRect(tile, got), known);
    QCOMPARE(got, rect);
}

void tst_VistaroDisplay::clearVideoEmptiesTheTile()
{
    _MEDIA_INFO_T media = m_picture.info;
    media.tile = 0;
    QVERIFY(renderFromWorker(*m_display, media));
    QVERIFY(isRed(grabSurface().pixel(50, 10)));
    std::thread worker([this] { m_display->ClearVideo(0); });
    worker.join();
    const QImage shot = grabSurface();
    QVERIFY(!isRed(shot.pixel(50, 10)));
    QVERIFY(!isBlue(shot.pixel(50, 60)));
    QVERIFY(qGray(shot.pixel(50, 10)) < 40);
    // A new picture shows again.
    QVERIFY(renderFromWorker(*m_display, media));
    QVERIFY(isRed(grabSurface().pixel(50, 10)));
}

void tst_VistaroDisplay::pictureOnAnotherPageIsNotPainted()
{
    _MEDIA_INFO_T media = m_picture.info;
    media.tile = 16; // page 2, first place
    QVERIFY(renderFromWorker(*m_display, media));
    QVERIFY(!isRed(grabSurface().pixel(50, 10)));
    m_display->SetCurPage(2);
    QVERIFY(isRed(grabSurface().pixel(50, 10)));
}

void tst_VistaroDisplay::refusesDescriptionsOutOfBounds_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    // Offsets into the record: tile 0, media type 4, stride0 32, width 40, format 48, size 52.
    QTest::newRow("no such tile") << 0 << 64;
    QTest::newRow("negative tile") << 0 << -3;
    QTest::newRow("unknown media type") << 4 << 42;
    QTest::newRow("stride shorter than a row") << 32 << 10;
    QTest::newRow("width beyond any picture") << 40 << 100000;
    QTest::newRow("zero width") << 40 << 0;
    QTest::newRow("unknown format") << 48 << 9;
    QTest::newRow("declared size short of the planes") << 52 << 1000;
}

void tst_VistaroDisplay::refusesDescriptionsOutOfBounds()
{
    QFETCH(int, field);
    QFETCH(int, value);
    _MEDIA_INFO_T good = m_picture.info;
    good.tile = 0;
    QVERIFY(renderFromWorker(*m_display, good));
    _MEDIA_INFO_T bad = good;
    std::memcpy(reinterpret_cast<char *>(&bad) + field, &value, sizeof value);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Vistaro: (picture|media) for tile")));
    QVERIFY(!renderFromWorker(*m_display, bad));
    // The tile keeps its picture.
    QVERIFY(isRed(grabSurface().pixel(50, 10)));
}

void tst_VistaroDisplay::showChannelFollowsThePage()
{
    QVERIFY(m_display->IsShowChannel(0));
    QVERIFY(m_display->IsShowChannel(15));
    QVERIFY(!m_display->IsShowChannel(16));
    m_display->SetCurPage(2);
    QCOMPARE(m_display->GetCurPage(), 2);
    QVERIFY(!m_display->IsShowChannel(0));
    QVERIFY(m_display->IsShowChannel(16));
    // 64 tiles in pages of 16: there is no page 5.
    m_display->SetCurPage(5);
    QCOMPARE(m_display->GetCurPage(), 2);
    // A layout with more views per page brings the page back into range.
    m_display->SetCurPage(4);
    m_display->SetViewLayout(10005); // 6 x 6: two pages
    QCOMPARE(m_display->GetCurPage(), 2);
    QVERIFY(!m_display->IsShowChannel(64));
}

void tst_VistaroDisplay::tileStatesAreKeptPerTile()
{
    int marker = 0;
    auto *decoder = reinterpret_cast<CDecoderInterface *>(&marker);
    std::thread worker([&] {
        m_display->SetDecoder(3, decoder);
        m_display->SetEnableMic(3, true);
        m_display->SetEnableAudio(4, true);
    });
    worker.join();
    QCOMPARE(m_display->GetDecoder(3), decoder);
    QVERIFY(!m_display->GetDecoder(4));
    QVERIFY(m_display->IsEnableMic(3));
    QVERIFY(!m_display->IsEnableMic(4));
    QVERIFY(m_display->IsEnableAudio(4));
    QVERIFY(!m_display->IsEnableAudio(3));
    m_display->SetDecoder(3, nullptr);
    m_display->SetEnableMic(3, false);
    QVERIFY(!m_display->GetDecoder(3));
    QVERIFY(!m_display->IsEnableMic(3));
    // Out of range: ignored, answered false.
    m_display->SetEnableAudio(64, true);
    QVERIFY(!m_display->IsEnableAudio(64));
    m_display->SetAudioClear(4); // nothing waits: no effect, no fault
}

void tst_VistaroDisplay::motionVectorRecords()
{
    _MVINFO *info = CDecoder::AllocMV(120, 68);
    QVERIFY(info && info->motion);
    QCOMPARE(info->columns * info->rows, 120 * 68);
    QCOMPARE(int(info->motion[120 * 68 - 1]), 0);
    CDecoder::FreeMV(info);
    CDecoder::FreeMV(nullptr);
    QVERIFY(!CDecoder::AllocMV(0, 10));
    QVERIFY(!CDecoder::AllocMV(100000, 10));
}

// A picture decoded at the tile's own inner size, of a width that is no multiple of eight, is
// converted without scaling: the scaler's vector code writes whole groups of pixels, and
// packed lines let it write past the image into the next heap block (a crash soon after).
void tst_VistaroDisplay::pictureOfTheTileSizeStaysInItsBuffers()
{
    QRect tile(-1, -1, -1, -1);
    QVERIFY(m_display->GetRect(5, tile));
    const QSize inner = tile.adjusted(1, 1, -1, -1).size();
    QVERIFY(inner.width() % 8 != 0);

    QFile file(m_dir.filePath(QStringLiteral("halves.jpg")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray frame = file.readAll();
    DecodedPicture picture;
    picture.decoder = DECODER_Create();
    QVERIFY(picture.decoder);
    _MEDIA_BUFFER_T buffer {};
    buffer.codec = AV_CODEC_MJPEG;
    buffer.frameType = DISP_FRAME_KEY;
    buffer.width = 64;
    buffer.height = 48;
    buffer.data = reinterpret_cast<const uint8_t *>(frame.constData());
    buffer.length = static_cast<uint32_t>(frame.size());
    buffer.keyFrame = 1;
    for (int round = 0; round < 50; ++round) {
        picture.info = _MEDIA_INFO_T {};
        picture.info.requestWidth = inner.width();
        picture.info.requestHeight = inner.height();
        QVERIFY(DECODER_Decode(picture.decoder, &buffer, &picture.info, nullptr));
        QCOMPARE(QSize(picture.info.width, picture.info.height), inner);
        // Lines padded to the scaler's alignment, and the whole picture inside its size.
        QCOMPARE(picture.info.stride0 % 32, 0);
        QVERIFY(picture.info.stride0 >= inner.width());
        QVERIFY(qint64(picture.info.pictureSize) >= qint64(picture.info.stride0) * inner.height()
                    + 2 * qint64(picture.info.stride12) * ((inner.height() + 1) / 2));
        _MEDIA_INFO_T media = picture.info;
        media.tile = 5;
        QVERIFY(renderFromWorker(*m_display, media));
    }
    const QImage shot = grabSurface();
    QVERIFY(isRed(shot.pixel(150, 85)));
    QVERIFY(isBlue(shot.pixel(150, 140)));
}

// An H.264 picture asked for at its own size in I420 is handed out in the codec's own planes,
// unconverted: the display scales those once into the tile, and GetPicture still packs them into
// one buffer for the callers that read one.
void tst_VistaroDisplay::codecPlanesGoStraightIntoTheTile()
{
    const QString clip = m_dir.filePath(QStringLiteral("halves.h264"));
    QByteArray frame;
    QVERIFY(encodedByFfmpeg({"-f", "lavfi", "-i", "color=c=red:size=64x48", "-vf",
                             "drawbox=x=0:y=24:w=64:h=24:color=blue:t=fill", "-frames:v", "1", "-c:v", "libx264",
                             "-tune", "zerolatency", "-pix_fmt", "yuv420p", "-f", "h264"},
                            clip, &frame));

    DecodedPicture picture;
    picture.decoder = DECODER_Create();
    QVERIFY(picture.decoder);
    _MEDIA_BUFFER_T buffer {};
    buffer.codec = AV_CODEC_H264;
    buffer.frameType = DISP_FRAME_KEY;
    buffer.width = 64;
    buffer.height = 48;
    buffer.data = reinterpret_cast<const uint8_t *>(frame.constData());
    buffer.length = static_cast<uint32_t>(frame.size());
    buffer.keyFrame = 1;
    QVERIFY(DECODER_Decode(picture.decoder, &buffer, &picture.info, nullptr));
    QCOMPARE(QSize(picture.info.width, picture.info.height), QSize(64, 48));
    QCOMPARE(picture.info.format, int(DISP_VIDEO_OUTPUT_I420));
    QVERIFY(picture.info.stride0 >= 64);
    QVERIFY(qint64(picture.info.pictureSize)
            >= qint64(picture.info.stride0) * 48 + 2 * qint64(picture.info.stride12) * 24);

    // Packed on request: the lines of the three planes one after the other.
    QVERIFY(DECODER_LockPicture(picture.decoder));
    unsigned char *packed = nullptr;
    int size = 0;
    _DISP_VIDEO_OUTPUT format = DISP_VIDEO_OUTPUT_RGB32;
    QVERIFY(DECODER_GetPicture(picture.decoder, &packed, &size, &format));
    QCOMPARE(size, 64 * 48 * 3 / 2);
    QCOMPARE(format, DISP_VIDEO_OUTPUT_I420);
    for (int y = 0; y < 48; y += 47)
        QCOMPARE(std::memcmp(packed + y * 64, picture.info.planes[0] + y * picture.info.stride0, 64), 0);
    QCOMPARE(std::memcmp(packed + 64 * 48 + 23 * 32, picture.info.planes[1] + 23 * picture.info.stride12, 32), 0);
    DECODER_UnlockPicture(picture.decoder);

    _MEDIA_INFO_T media = picture.info;
    media.tile = 5;
    QVERIFY(renderFromWorker(*m_display, media));
    const QImage shot = grabSurface();
    QVERIFY(isRed(shot.pixel(150, 85)));
    QVERIFY(isRed(shot.pixel(110, 105)));
    QVERIFY(isBlue(shot.pixel(150, 140)));
    QVERIFY(isBlue(shot.pixel(190, 120)));

    // A smaller size asked for: the planes stay the codec's, the picture's copies have that size.
    picture.info = _MEDIA_INFO_T {};
    picture.info.requestWidth = 32;
    picture.info.requestHeight = 24;
    QVERIFY(DECODER_Decode(picture.decoder, &buffer, &picture.info, nullptr));
    QCOMPARE(QSize(picture.info.width, picture.info.height), QSize(64, 48));
    int imageFormat = 0;
    unsigned char *image = nullptr;
    int imageBytes = 0;
    QSize imageSize;
    QVERIFY(DECODER_GetImage(picture.decoder, imageFormat, &image, &imageBytes, false, &imageSize));
    QCOMPARE(imageSize, QSize(32, 24));
    QVERIFY(DECODER_LockPicture(picture.decoder));
    QVERIFY(DECODER_GetPicture(picture.decoder, &packed, &size, &format));
    DECODER_UnlockPicture(picture.decoder);
    QCOMPARE(size, 32 * 24 * 3 / 2);
    // Scaled, not cut: blue's U above 128 in the bottom chroma line, red's below in the top one.
    const unsigned char *u = packed + 32 * 24;
    QVERIFY(u[0] < 128);
    QVERIFY(u[16 * 11] > 128);
}

// A playback panel's tiles show recordings: with ShowPictureTime their clock reads each picture's
// media time (the recording's clock as UTC), and a picture without one gets no clock. Without it
// the clock is the current time, as live tiles have it. The clock is drawn at the tile's bottom
// right; with the year alone as format equal texts draw equal pixels.
void tst_VistaroDisplay::clockReadsThePictureTimeWhenAsked()
{
    m_display->SetViewLayout(10000);
    m_display->SetDateTimeFormat(QStringLiteral("yyyy"));
    m_display->ShowDateTime(true);
    m_display->ShowPictureTime(true);
    QVERIFY(m_display->IsShowPictureTime());
    const QRect corner(SurfaceSize.width() / 2, SurfaceSize.height() * 3 / 4, SurfaceSize.width() / 2,
                       SurfaceSize.height() / 4);
    auto clockAt = [this, &corner](qint64 seconds) {
        _MEDIA_INFO_T media = m_picture.info;
        media.tile = 0;
        media.mediaTimeSec = seconds;
        if (!renderFromWorker(*m_display, media))
            return QImage();
        return grabSurface().copy(corner);
    };
    auto whites = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) > 200 ? 1 : 0;
        return count;
    };
    const QImage recorded = clockAt(QDateTime(QDate(1999, 6, 1), QTime(12, 0), Qt::UTC).toSecsSinceEpoch());
    QVERIFY(!recorded.isNull());
    QVERIFY(whites(recorded) > 0);
    QCOMPARE(m_display->GetClockText(0), QStringLiteral("1999"));
    // The last hour of that year reads the same year: the seconds are not moved to a time zone.
    QCOMPARE(clockAt(QDateTime(QDate(1999, 12, 31), QTime(23, 30), Qt::UTC).toSecsSinceEpoch()), recorded);
    QVERIFY(clockAt(QDateTime(QDate(2016, 5, 2), QTime(12, 19), Qt::UTC).toSecsSinceEpoch()) != recorded);
    // No media time: no clock rather than a wrong one.
    QCOMPARE(whites(clockAt(0)), 0);
    QCOMPARE(m_display->GetClockText(0), QString());

    // Without it the tiles keep the time of day, whatever their pictures' times.
    const qint64 thisYear
        = QDateTime(QDate(QDate::currentDate().year(), 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    const QImage today = clockAt(thisYear);
    m_display->ShowPictureTime(false);
    QCOMPARE(clockAt(QDateTime(QDate(1999, 6, 1), QTime(12, 0), Qt::UTC).toSecsSinceEpoch()), today);
    QCOMPARE(clockAt(0), today);
    QCOMPARE(m_display->GetClockText(0), QString::number(QDate::currentDate().year()));
    m_display->ClearVideo(0);
    QCOMPARE(m_display->GetClockText(0), QString());
}

// The time of day a repaint draws is made once a second: repaints of a later second draw the later
// time, and a new format takes effect at the next repaint, within its second.
void tst_VistaroDisplay::timeOfDayFollowsTheClockAndTheFormat()
{
    m_display->SetViewLayout(10000);
    m_display->SetDateTimeFormat(QStringLiteral("hh:mm:ss"));
    m_display->ShowDateTime(true);
    m_display->ShowPictureTime(false);
    const QRect corner(SurfaceSize.width() / 2, SurfaceSize.height() * 3 / 4, SurfaceSize.width() / 2,
                       SurfaceSize.height() / 4);
    _MEDIA_INFO_T media = m_picture.info;
    media.tile = 0;
    QVERIFY(renderFromWorker(*m_display, media));
    const QImage first = grabSurface().copy(corner);
    QTRY_VERIFY_WITH_TIMEOUT(grabSurface().copy(corner) != first, 5000);
    m_display->SetDateTimeFormat(QStringLiteral("yyyy"));
    const QImage year = grabSurface().copy(corner);
    m_display->SetDateTimeFormat(QStringLiteral("hh:mm:ss"));
    const QImage time = grabSurface().copy(corner);
    QVERIFY(year != time);
    // The year drawn alone is the year's text drawn, as a freshly formatted one.
    m_display->SetDateTimeFormat(QStringLiteral("yyyy"));
    QCOMPARE(grabSurface().copy(corner), year);
}

// A 1080p picture in a tile a quarter its size goes the way a wall's pictures go, and the tile
// shows all of it: the top half red and the bottom blue meet at the tile's middle line, the
// colours reaching the tile's edges.
void tst_VistaroDisplay::largePictureFillsItsSmallTile()
{
    const int width = 1920, height = 1080;
    std::vector<uint8_t> planes(size_t(width) * height * 3 / 2);
    uint8_t *y = planes.data();
    uint8_t *u = y + size_t(width) * height;
    uint8_t *v = u + size_t(width) * height / 4;
    // Red is Y 81, U 90, V 240; blue Y 41, U 240, V 110 (BT.601, limited range).
    for (int row = 0; row < height; ++row)
        std::memset(y + size_t(row) * width, row < height / 2 ? 81 : 41, size_t(width));
    for (int row = 0; row < height / 2; ++row) {
        std::memset(u + size_t(row) * width / 2, row < height / 4 ? 90 : 240, size_t(width / 2));
        std::memset(v + size_t(row) * width / 2, row < height / 4 ? 240 : 110, size_t(width / 2));
    }
    _MEDIA_INFO_T media {};
    media.tile = 5;
    media.mediaType = AV_CODEC_H264;
    media.planes[0] = y;
    media.planes[1] = u;
    media.planes[2] = v;
    media.stride0 = width;
    media.stride12 = width / 2;
    media.width = width;
    media.height = height;
    media.format = DISP_VIDEO_OUTPUT_I420;
    media.pictureSize = int32_t(planes.size());
    QVERIFY(renderFromWorker(*m_display, media));
    QRect tile;
    QVERIFY(m_display->GetRect(5, tile));
    const QRect inner = tile.adjusted(1, 1, -1, -1);
    const QImage shot = grabSurface();
    const int middle = inner.top() + inner.height() / 2;
    for (int x : {inner.left(), inner.center().x(), inner.right()}) {
        QVERIFY2(isRed(shot.pixel(x, inner.top())), qPrintable(QString::number(x)));
        QVERIFY(isRed(shot.pixel(x, middle - 2)));
        QVERIFY(isBlue(shot.pixel(x, middle + 1)));
        QVERIFY(isBlue(shot.pixel(x, inner.bottom())));
    }
}

void tst_VistaroDisplay::bandsShrunkWhileDecodingGiveTheSameTile_data()
{
    QTest::addColumn<int>("mode"); // DECODER_SetDecodeMode: 0 one thread, 1 slice threads
    QTest::addColumn<int>("slices");
    QTest::addColumn<int>("bframes");
    QTest::addColumn<bool>("bandsTaken");
    QTest::newRow("one thread") << 0 << 1 << 0 << true;
    QTest::newRow("slice threads") << 1 << 1 << 0 << true;
    QTest::newRow("one thread, four slices") << 0 << 4 << 0 << true;
    // Its bands are handed over before the edges between its slices are filtered. On one
    // processor libavcodec starts no slice threads, and the bands are final.
    QTest::newRow("slice threads, four slices") << 1 << 4 << 0 << (av_cpu_count() < 2);
    QTest::newRow("one thread, B-frames") << 0 << 1 << 2 << false;
}

// An H.264 stream, decoded and rendered on one thread as a stream's worker does: the lines its
// bands were shrunk into while it was decoded make the tile that the whole picture, shrunk after
// decoding by a converter of its own, makes. A picture of several slices on slice threads, and a
// stream that reorders its pictures, leave the shrinking to the render.
void tst_VistaroDisplay::bandsShrunkWhileDecodingGiveTheSameTile()
{
    QFETCH(int, mode);
    QFETCH(int, slices);
    QFETCH(int, bframes);
    QFETCH(bool, bandsTaken);
    const QString clip = m_dir.filePath(QStringLiteral("bands%1-%2.h264").arg(slices).arg(bframes));
    QByteArray stream;
    QVERIFY(encodedByFfmpeg({"-f",           "lavfi",
                             "-i",           "testsrc2=size=400x300:rate=25",
                             "-frames:v",    "12",
                             "-c:v",         "libx264",
                             "-bf",          QString::number(bframes),
                             "-g",           "6",
                             "-x264-params", QStringLiteral("slices=%1").arg(slices),
                             "-pix_fmt",     "yuv420p",
                             "-bsf:v",       "h264_metadata=aud=insert",
                             "-f",           "h264"},
                            clip, &stream));
    // Access units from one access unit delimiter to the next.
    const QByteArray delimiter("\x00\x00\x00\x01\x09", 5);
    QList<QByteArray> units;
    for (int at = stream.indexOf(delimiter); at >= 0;) {
        const int next = stream.indexOf(delimiter, at + delimiter.size());
        units.append(stream.mid(at, next < 0 ? -1 : next - at));
        at = next;
    }
    QCOMPARE(units.size(), 12);

    QRect tile;
    QVERIFY(m_display->GetRect(5, tile));
    const QRect inner = tile.adjusted(1, 1, -1, -1);
    DecodedPicture picture;
    picture.decoder = DECODER_Create();
    QVERIFY(picture.decoder);
    DECODER_SetDecodeMode(picture.decoder, mode);
    int shown = 0;
    int placesHeld = 0;
    std::thread worker([&] {
        for (int unit = 0; unit < units.size(); ++unit) {
            _MEDIA_BUFFER_T buffer {};
            buffer.codec = AV_CODEC_H264;
            buffer.frameType = unit % 6 == 0 ? DISP_FRAME_KEY : DISP_FRAME_H264_P;
            buffer.width = 400;
            buffer.height = 300;
            buffer.data = reinterpret_cast<const uint8_t *>(units[unit].constData());
            buffer.length = static_cast<uint32_t>(units[unit].size());
            buffer.keyFrame = unit % 6 == 0;
            picture.info = _MEDIA_INFO_T {};
            if (!DECODER_Decode(picture.decoder, &buffer, &picture.info, nullptr))
                continue;
            _MEDIA_INFO_T media = picture.info;
            media.tile = 5;
            if (m_display->MediaRender(&media, false))
                ++shown;
        }
        placesHeld = ThreadTileConverter().PlacesHeld();
    });
    worker.join();
    // Whether bands were shrunk while decoding at all: the same tile either way is the point only
    // where they were.
    QCOMPARE(placesHeld > 0, bandsTaken);
    // The first picture set the size that the bands of the others were shrunk for.
    QVERIFY2(shown >= 6, qPrintable(QString::number(shown)));
    QCOMPARE(picture.info.format, int(DISP_VIDEO_OUTPUT_I420));

    CTileConverter::Source source;
    source.format = AV_PIX_FMT_YUV420P;
    for (int plane = 0; plane < 3; ++plane) {
        source.planes[plane] = picture.info.planes[plane];
        source.strides[plane] = plane == 0 ? picture.info.stride0 : picture.info.stride12;
    }
    source.width = picture.info.width;
    source.height = picture.info.height;
    const int stride = (inner.width() * 4 + 63) / 64 * 64;
    std::vector<uint8_t> expected(size_t(stride) * size_t(inner.height()));
    CTileConverter whole;
    QVERIFY(whole.Convert(source, expected.data(), stride, inner.width(), inner.height()));
    const QImage shot = grabSurface().convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < inner.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(expected.data() + size_t(y) * size_t(stride));
        for (int x = 0; x < inner.width(); ++x)
            if ((shot.pixel(inner.left() + x, inner.top() + y) & 0xffffff) != (line[x] & 0xffffff))
                ++differing;
    }
    QCOMPARE(differing, 0);
}

QTEST_MAIN(tst_VistaroDisplay)
#include "tst_vistarodisplay.moc"
