#include "vistaro/Decoder.h"
#include "vistaro/MediaApi.h"
#include "vistaro/PlaneReduction.h"
#include "vistaro/TileConverter.h"
#include "vistaro/Vistaro.h"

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

extern "C" {
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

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
    void shrinkLinesAveragesWhatEachLineCovers_data();
    void shrinkLinesAveragesWhatEachLineCovers();
    void narrowingInterpolatesAroundEachPixelCentre_data();
    void narrowingInterpolatesAroundEachPixelCentre();
    void tilePictureMatchesTheBicubicTile_data();
    void tilePictureMatchesTheBicubicTile();
    void largePictureFillsItsSmallTile();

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
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                  {"-v",
                   "error",
                   "-y",
                   "-f",
                   "lavfi",
                   "-i",
                   "color=c=red:size=64x48",
                   "-vf",
                   "drawbox=x=0:y=24:w=64:h=24:color=blue:t=fill",
                   "-frames:v",
                   "1",
                   "-c:v",
                   "libx264",
                   "-tune",
                   "zerolatency",
                   "-pix_fmt",
                   "yuv420p",
                   "-f",
                   "h264",
                   clip});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QFile file(clip);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray frame = file.readAll();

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

void tst_VistaroDisplay::shrinkLinesAveragesWhatEachLineCovers_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("sourceRows");
    QTest::addColumn<int>("targetRows");
    QTest::addColumn<int>("across");
    // Around the vector steps of 16 pixels (8 pairs or fours, or 16 where the processor has AVX2),
    // whole and broken ratios, one line for all.
    QTest::newRow("whole, no vector step") << 15 << 8 << 4 << 1;
    QTest::newRow("a step and a tail") << 35 << 9 << 4 << 1;
    QTest::newRow("1080 to a 16-tile wall's 268") << 48 << 1080 << 268 << 1;
    QTest::newRow("chroma 540 to 268") << 40 << 540 << 268 << 1;
    QTest::newRow("by one and a half") << 33 << 90 << 60 << 1;
    QTest::newRow("all lines into one") << 16 << 1080 << 1 << 1;
    QTest::newRow("pairs, no vector step") << 15 << 8 << 4 << 2;
    QTest::newRow("pairs, a step and an odd tail") << 37 << 1080 << 268 << 2;
    QTest::newRow("pairs, a wide step, a narrow one and a tail") << 54 << 1080 << 268 << 2;
    QTest::newRow("pairs, all lines into one") << 64 << 1080 << 1 << 2;
    QTest::newRow("fours, no vector step") << 30 << 8 << 4 << 4;
    QTest::newRow("fours, a wide step, a narrow one and a short tail") << 110 << 1080 << 268 << 4;
    QTest::newRow("fours, all lines into one") << 128 << 1080 << 1 << 4;
}

// The shrink of a plane to a tile's lines: every target pixel the mean of the source lines its
// line covers, each weighted by the part it covers (of the mean of `across` neighbours), to within
// rounding; nothing written past the target's width.
void tst_VistaroDisplay::shrinkLinesAveragesWhatEachLineCovers()
{
    QFETCH(int, width);
    QFETCH(int, sourceRows);
    QFETCH(int, targetRows);
    QFETCH(int, across);
    const int outWidth = width / across;
    const int stride = width + 13;
    std::vector<uint8_t> source(size_t(stride) * size_t(sourceRows));
    uint32_t seed = 12345;
    for (uint8_t &byte : source) {
        seed = seed * 1103515245u + 12345u;
        byte = uint8_t(seed >> 24);
    }
    const int outStride = outWidth + 7;
    std::vector<uint8_t> target(size_t(outStride) * size_t(targetRows), 0xa5);
    std::vector<uint16_t> sums(static_cast<size_t>(width));
    const double ratio = double(sourceRows) / targetRows;
    ShrinkLines(source.data(), stride, width, sourceRows, ratio, targetRows, across, target.data(), outStride,
                sums.data());
    for (int row = 0; row < targetRows; ++row) {
        const double top = row * ratio;
        const double bottom = std::min((row + 1) * ratio, double(sourceRows));
        for (int x = 0; x < outWidth; ++x) {
            double sum = 0;
            for (int line = int(top); line < int(std::ceil(bottom)); ++line) {
                const uint8_t *in = &source[size_t(line) * stride];
                double value = 0;
                for (int i = 0; i < across; ++i)
                    value += in[across * x + i];
                value /= across;
                sum += (std::min(bottom, line + 1.0) - std::max(top, double(line))) * value;
            }
            const double expected = sum / (bottom - top);
            const int got = target[size_t(row) * size_t(outStride) + size_t(x)];
            QVERIFY2(std::fabs(got - expected) <= 1.0,
                     qPrintable(QStringLiteral("at %1,%2: %3 for %4").arg(x).arg(row).arg(got).arg(expected)));
        }
        for (int x = outWidth; x < outStride; ++x)
            QCOMPARE(target[size_t(row) * size_t(outStride) + size_t(x)], uint8_t(0xa5));
    }
}

void tst_VistaroDisplay::narrowingInterpolatesAroundEachPixelCentre_data()
{
    QTest::addColumn<int>("sourceWidth");
    QTest::addColumn<int>("targetWidth");
    // The walls' shrunk lines and their chroma, a line shorter than a block of eight, one with a
    // tail after whole blocks, and the widest source the narrowing takes.
    QTest::newRow("16-tile wall, 480 to 478") << 480 << 478;
    QTest::newRow("its chroma, 240 to 239") << 240 << 239;
    QTest::newRow("aspect kept, 480 to 476") << 480 << 476;
    QTest::newRow("4-tile wall, 960 to 958") << 960 << 958;
    QTest::newRow("no whole block") << 8 << 7;
    QTest::newRow("a quarter wider, with a tail") << 125 << 100;
}

// The narrowing of a line: each target pixel between the two source pixels around its centre,
// linearly, to within the weights' 64ths; exactly the target's width written; lines that differ by
// more than a quarter refused.
void tst_VistaroDisplay::narrowingInterpolatesAroundEachPixelCentre()
{
    QFETCH(int, sourceWidth);
    QFETCH(int, targetWidth);
    // Read up to 15 bytes past the line's end: they are there, and none of them is used.
    std::vector<uint8_t> source(size_t(sourceWidth) + 15);
    uint32_t seed = 777;
    for (uint8_t &byte : source) {
        seed = seed * 1103515245u + 12345u;
        byte = uint8_t(seed >> 24);
    }
    std::vector<uint8_t> target(size_t(targetWidth) + 16, 0xa5);
    CLineNarrowing narrowing;
    QVERIFY(narrowing.Plan(sourceWidth, targetWidth));
    narrowing.Apply(source.data(), target.data());
    const double ratio = double(sourceWidth) / targetWidth;
    for (int x = 0; x < targetWidth; ++x) {
        const double at = std::min(std::max(0.0, (x + 0.5) * ratio - 0.5), double(sourceWidth - 1));
        const int left = int(at);
        const int right = std::min(left + 1, sourceWidth - 1);
        const double expected = source[size_t(left)] + (at - left) * (source[size_t(right)] - source[size_t(left)]);
        const double allowed = 0.5 + std::abs(source[size_t(right)] - source[size_t(left)]) / 128.0 + 1e-9;
        QVERIFY2(std::fabs(target[size_t(x)] - expected) <= allowed,
                 qPrintable(QStringLiteral("at %1: %2 for %3").arg(x).arg(target[size_t(x)]).arg(expected)));
    }
    for (size_t x = size_t(targetWidth); x < target.size(); ++x)
        QCOMPARE(target[x], uint8_t(0xa5));

    QVERIFY(!narrowing.Plan(targetWidth * 5 / 4 + 1, targetWidth));
    QVERIFY(!narrowing.Plan(targetWidth, targetWidth));
}

namespace {

// A picture with what a camera shows: smooth shading, stripes, sharp coloured edges. (Detail near
// the finest a tile can show is bench_tilescale's business: there the filters differ.)
struct TestPicture
{
    TestPicture(AVPixelFormat format, int width, int height)
        : format(format)
        , width(width)
        , height(height)
    {
        av_image_alloc(planes, strides, width, height, format, 64);
        std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint8_t *pixel = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 4];
                const bool stripes = x < width / 3 && (y / 8) % 2;
                const double shade = 0.5 + 0.5 * std::sin(x * 0.05) * std::cos(y * 0.07);
                pixel[0] = uint8_t(y < height / 2 ? 40 : 220); // blue
                pixel[1] = uint8_t(stripes ? 230 : 255 * shade); // green
                pixel[2] = uint8_t(x > width * 2 / 3 ? 230 : 30); // red
                pixel[3] = 255;
            }
        }
        SwsContext *context = sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, format, SWS_POINT, nullptr,
                                             nullptr, nullptr);
        const uint8_t *in[4] = {rgb.data(), nullptr, nullptr, nullptr};
        const int inStrides[4] = {width * 4, 0, 0, 0};
        sws_scale(context, in, inStrides, 0, height, planes, strides);
        sws_freeContext(context);
    }
    ~TestPicture() { av_freep(&planes[0]); }
    CTileConverter::Source source() const
    {
        CTileConverter::Source picture;
        picture.format = format;
        for (int plane = 0; plane < 4; ++plane) {
            picture.planes[plane] = planes[plane];
            picture.strides[plane] = strides[plane];
        }
        picture.width = width;
        picture.height = height;
        return picture;
    }
    AVPixelFormat format;
    int width, height;
    uint8_t *planes[4] = {};
    int strides[4] = {};
};

} // namespace

void tst_VistaroDisplay::tilePictureMatchesTheBicubicTile_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("tile");
    QTest::newRow("1080p into a 16-tile wall") << int(AV_PIX_FMT_YUV420P) << QSize(1920, 1080) << QSize(478, 268);
    QTest::newRow("1080p into a 16-tile wall, aspect kept")
        << int(AV_PIX_FMT_YUV420P) << QSize(1920, 1080) << QSize(476, 268);
    QTest::newRow("1080p into a tile of odd height") << int(AV_PIX_FMT_YUV420P) << QSize(1920, 1080) << QSize(478, 267);
    QTest::newRow("1080p into a 16-tile wall's odd tile")
        << int(AV_PIX_FMT_YUV420P) << QSize(1920, 1080) << QSize(477, 257);
    QTest::newRow("1080p into a tile of odd width") << int(AV_PIX_FMT_YUV420P) << QSize(1920, 1080) << QSize(477, 258);
    QTest::newRow("1080p into a 4-tile wall") << int(AV_PIX_FMT_YUV420P) << QSize(1920, 1080) << QSize(958, 538);
    QTest::newRow("1080p into a 9-tile wall") << int(AV_PIX_FMT_YUV420P) << QSize(1920, 1080) << QSize(638, 358);
    QTest::newRow("1080p into one tile") << int(AV_PIX_FMT_YUV420P) << QSize(1920, 1080) << QSize(1918, 1078);
    QTest::newRow("odd sides") << int(AV_PIX_FMT_YUV420P) << QSize(642, 362) << QSize(97, 73);
    QTest::newRow("enlarged") << int(AV_PIX_FMT_YUV420P) << QSize(176, 144) << QSize(478, 268);
    QTest::newRow("packed RGB32") << int(AV_PIX_FMT_BGRA) << QSize(1280, 720) << QSize(478, 268);
}

// A tile's picture has the tile's size and is the picture a bicubic scaling gives: 35 dB PSNR or
// more over the three colours, for shrunk, barely shrunk and enlarged pictures.
void tst_VistaroDisplay::tilePictureMatchesTheBicubicTile()
{
    QFETCH(int, format);
    QFETCH(QSize, picture);
    QFETCH(QSize, tile);
    const TestPicture decoded(AVPixelFormat(format), picture.width(), picture.height());
    const int stride = (tile.width() * 4 + 63) / 64 * 64;
    std::vector<uint8_t> got(size_t(stride) * size_t(tile.height()) + 64, 0xa5);
    std::vector<uint8_t> expected(size_t(stride) * size_t(tile.height()));
    CTileConverter converter;
    QVERIFY(converter.Convert(decoded.source(), got.data(), stride, tile.width(), tile.height()));
    // Twice, so that the kept scaler and lines serve a second picture as well as the first.
    QVERIFY(converter.Convert(decoded.source(), got.data(), stride, tile.width(), tile.height()));
    SwsContext *bicubic = sws_getContext(picture.width(), picture.height(), AVPixelFormat(format), tile.width(),
                                         tile.height(), AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
    QVERIFY(bicubic);
    uint8_t *out[4] = {expected.data(), nullptr, nullptr, nullptr};
    int outStrides[4] = {stride, 0, 0, 0};
    sws_scale(bicubic, decoded.planes, decoded.strides, 0, picture.height(), out, outStrides);
    sws_freeContext(bicubic);
    const auto psnrOf = [&](int firstLine, int lines) {
        double squared = 0;
        for (int y = firstLine; y < firstLine + lines; ++y)
            for (int x = 0; x < tile.width() * 4; ++x)
                if (x % 4 != 3) {
                    const double difference = double(got[size_t(y) * stride + x]) - expected[size_t(y) * stride + x];
                    squared += difference * difference;
                }
        const double mse = squared / (double(tile.width()) * lines * 3);
        return mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99;
    };
    const double psnr = psnrOf(0, tile.height());
    QVERIFY2(psnr >= 35, qPrintable(QStringLiteral("%1 dB").arg(psnr, 0, 'f', 1)));
    // The last line too, which an odd tile makes on its own.
    const double last = psnrOf(tile.height() - 1, 1);
    QVERIFY2(last >= 30, qPrintable(QStringLiteral("last line %1 dB").arg(last, 0, 'f', 1)));
    // Nothing past the tile's lines.
    QCOMPARE(got.back(), uint8_t(0xa5));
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

QTEST_MAIN(tst_VistaroDisplay)
#include "tst_vistarodisplay.moc"
