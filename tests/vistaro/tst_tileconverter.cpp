// The conversion of decoded pictures into tiles' pictures: the planes' shrinking and narrowing,
// the colour conversion of a line, and whole tiles against the scaler's bicubic tile.
#include "vistaro/ColourConversion.h"
#include "vistaro/PlaneReduction.h"
#include "vistaro/TileConverter.h"

#include <QSize>
#include <QTest>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

extern "C" {
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

class tst_TileConverter : public QObject
{
    Q_OBJECT

private slots:
    void shrinkLinesAveragesWhatEachLineCovers_data();
    void shrinkLinesAveragesWhatEachLineCovers();
    void narrowingInterpolatesAroundEachPixelCentre_data();
    void narrowingInterpolatesAroundEachPixelCentre();
    void colourLineIsTheScalersConversion_data();
    void colourLineIsTheScalersConversion();
    void tilePictureMatchesTheBicubicTile_data();
    void tilePictureMatchesTheBicubicTile();
    void bandsShrunkAheadGiveTheSameTile_data();
    void bandsShrunkAheadGiveTheSameTile();
    void picturesNotShownLeaveNoPlaceBehind();
};

void tst_TileConverter::shrinkLinesAveragesWhatEachLineCovers_data()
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
void tst_TileConverter::shrinkLinesAveragesWhatEachLineCovers()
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

void tst_TileConverter::narrowingInterpolatesAroundEachPixelCentre_data()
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
void tst_TileConverter::narrowingInterpolatesAroundEachPixelCentre()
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

void tst_TileConverter::colourLineIsTheScalersConversion_data()
{
    QTest::addColumn<int>("width");
    // A pixel alone, less than a vector's eight, exactly eight, and a 16-tile wall's odd tile.
    QTest::newRow("one pixel") << 1;
    QTest::newRow("seven") << 7;
    QTest::newRow("eight") << 8;
    QTest::newRow("477") << 477;
}

// A line of 4:4:4 YUV becomes the BGRA of ITU-R BT.601's limited range to within a step of
// rounding, saturated where the values lie outside what RGB holds, and for legal values the BGRA
// the scaler makes of them; alpha opaque, and exactly the line's pixels written.
void tst_TileConverter::colourLineIsTheScalersConversion()
{
    QFETCH(int, width);
    std::vector<uint8_t> planes[3];
    uint32_t seed = 4242;
    for (int plane = 0; plane < 3; ++plane) {
        planes[plane].resize(size_t(width));
        for (uint8_t &value : planes[plane]) {
            seed = seed * 1103515245u + 12345u;
            value = uint8_t(plane == 0 ? 16 + (seed >> 24) % 220 : 16 + (seed >> 24) % 225);
        }
    }
    // Past the legal values at the start: below black, above white, saturated chroma both ways.
    const uint8_t extremes[][3] = {{0, 0, 0}, {255, 255, 255}, {235, 16, 240}, {128, 255, 0}};
    const int outside = std::min(width, 4);
    for (int x = 0; x < outside; ++x)
        for (int plane = 0; plane < 3; ++plane)
            planes[plane][size_t(x)] = extremes[x][plane];
    std::vector<uint8_t> got(size_t(width) * 4 + 16, 0xa5);
    ColourConversion::Yuv444LineToBgra(planes[0].data(), planes[1].data(), planes[2].data(), got.data(), width);

    SwsContext *scaler = sws_getContext(width, 1, AV_PIX_FMT_YUV444P, width, 1, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr,
                                        nullptr, nullptr);
    QVERIFY(scaler);
    const uint8_t *in[4] = {planes[0].data(), planes[1].data(), planes[2].data(), nullptr};
    const int inStrides[4] = {width, width, width, 0};
    std::vector<uint8_t> scaled(size_t(width) * 4 + 64);
    uint8_t *out[4] = {scaled.data(), nullptr, nullptr, nullptr};
    const int outStrides[4] = {int(scaled.size()), 0, 0, 0};
    sws_scale(scaler, in, inStrides, 0, 1, out, outStrides);
    sws_freeContext(scaler);
    for (int x = 0; x < width; ++x) {
        const double y = 1.164383 * (planes[0][size_t(x)] - 16);
        const double u = planes[1][size_t(x)] - 128;
        const double v = planes[2][size_t(x)] - 128;
        const double bgr[3] = {y + 2.017232 * u, y - 0.391762 * u - 0.812968 * v, y + 1.596027 * v};
        for (int c = 0; c < 4; ++c) {
            const int value = got[size_t(x) * 4 + size_t(c)];
            const int expected = c == 3 ? 255 : int(std::lround(std::min(std::max(bgr[c], 0.0), 255.0)));
            const int byScaler = scaled[size_t(x) * 4 + size_t(c)];
            QVERIFY2(std::abs(value - expected) <= (c == 3 ? 0 : 1) && (x < outside || std::abs(value - byScaler) <= 1),
                     qPrintable(QStringLiteral("pixel %1, byte %2: %3 against %4 (the scaler's %5)")
                                    .arg(x)
                                    .arg(c)
                                    .arg(value)
                                    .arg(expected)
                                    .arg(byScaler)));
        }
    }
    for (size_t x = size_t(width) * 4; x < got.size(); ++x)
        QCOMPARE(got[x], uint8_t(0xa5));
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

void tst_TileConverter::tilePictureMatchesTheBicubicTile_data()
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
void tst_TileConverter::tilePictureMatchesTheBicubicTile()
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

void tst_TileConverter::bandsShrunkAheadGiveTheSameTile_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("tile");
    // How the bands come: "decoder" as H.264 leaves them (12 lines, then 16 each, the rest last);
    // "gap" skips one; "other" hands over another picture's; "errors" gives the picture out as
    // concealed; "late" gives out the picture, then another Convert comes first.
    QTest::addColumn<QString>("bands");
    QTest::addColumn<bool>("ahead"); // the lines shrunk ahead serve the tile
    QTest::newRow("16-tile wall, odd tile") << QSize(1920, 1080) << QSize(477, 268) << "decoder" << true;
    QTest::newRow("16-tile wall") << QSize(1920, 1080) << QSize(478, 268) << "decoder" << true;
    QTest::newRow("odd height") << QSize(1920, 1080) << QSize(478, 267) << "decoder" << true;
    QTest::newRow("9-tile wall, 720p") << QSize(1280, 720) << QSize(425, 238) << "decoder" << true;
    QTest::newRow("odd sides") << QSize(642, 362) << QSize(97, 73) << "decoder" << true;
    QTest::newRow("a band missing") << QSize(1920, 1080) << QSize(477, 268) << "gap" << false;
    QTest::newRow("another picture's bands") << QSize(1920, 1080) << QSize(477, 268) << "other" << false;
    QTest::newRow("concealed") << QSize(1920, 1080) << QSize(477, 268) << "errors" << false;
    QTest::newRow("another Convert first") << QSize(1920, 1080) << QSize(477, 268) << "late" << false;
}

// Lines shrunk band by band while a picture is decoded make the very tile that the whole picture
// shrunk afterwards makes; bands that do not make the whole picture leave the shrinking to Convert.
void tst_TileConverter::bandsShrunkAheadGiveTheSameTile()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, tile);
    QFETCH(QString, bands);
    QFETCH(bool, ahead);
    const TestPicture first(AV_PIX_FMT_YUV420P, picture.width(), picture.height());
    TestPicture second(AV_PIX_FMT_YUV420P, picture.width(), picture.height());
    // The second picture differs from the first everywhere, so that lines of the wrong one show.
    for (int plane = 0; plane < 3; ++plane)
        for (int y = 0; y < (plane ? (picture.height() + 1) / 2 : picture.height()); ++y)
            for (int x = 0; x < (plane ? (picture.width() + 1) / 2 : picture.width()); ++x)
                second.planes[plane][size_t(y) * size_t(second.strides[plane]) + size_t(x)] ^= 0x5a;
    const int stride = (tile.width() * 4 + 63) / 64 * 64;
    const size_t bytes = size_t(stride) * size_t(tile.height());
    std::vector<uint8_t> expected(bytes), got(bytes), other(bytes);
    CTileConverter reference;
    QVERIFY(reference.Convert(second.source(), expected.data(), stride, tile.width(), tile.height()));

    CTileConverter converter;
    // The first Convert sets the size that bands are shrunk for.
    QVERIFY(converter.Convert(first.source(), other.data(), stride, tile.width(), tile.height()));
    const TestPicture &banded = bands == "other" ? first : second;
    const uint8_t *planes[3] = {banded.planes[0], banded.planes[1], banded.planes[2]};
    const int strides[3] = {banded.strides[0], banded.strides[1], banded.strides[2]};
    int row = 0;
    for (int band = 0; row < picture.height(); ++band) {
        const int rows = std::min(band == 0 ? 12 : 16, picture.height() - row);
        if (!(bands == "gap" && band == 5))
            converter.Band(planes, strides, picture.width(), picture.height(), AV_PIX_FMT_YUV420P, row, rows);
        row += rows;
    }
    const uint8_t *given[3] = {second.planes[0], second.planes[1], second.planes[2]};
    converter.GivenOut(given, bands != "errors");
    if (bands == "late")
        QVERIFY(converter.Convert(first.source(), other.data(), stride, tile.width(), tile.height()));
    if (!ahead) {
        // Convert shrinks the picture itself, as it is now: lines painted over after the bands (as
        // concealment paints) show.
        for (int y = picture.height() / 3; y < picture.height() / 2; ++y)
            std::memset(second.planes[0] + size_t(y) * size_t(second.strides[0]), 16, size_t(picture.width()));
        CTileConverter painted;
        QVERIFY(painted.Convert(second.source(), expected.data(), stride, tile.width(), tile.height()));
        QVERIFY(converter.Convert(second.source(), got.data(), stride, tile.width(), tile.height()));
        QVERIFY(got == expected);
        return;
    }
    QVERIFY(converter.Convert(second.source(), got.data(), stride, tile.width(), tile.height()));
    QVERIFY(got == expected);
    // Taken from the lines shrunk ahead: a picture whose planes changed after its bands (as
    // concealment would change them) still shows its bands' lines, so they are not read again.
    for (int again = 0; again < 2; ++again) {
        row = 0;
        for (int band = 0; row < picture.height(); ++band) {
            const int rows = std::min(band == 0 ? 12 : 16, picture.height() - row);
            converter.Band(planes, strides, picture.width(), picture.height(), AV_PIX_FMT_YUV420P, row, rows);
            row += rows;
        }
        converter.GivenOut(given, true);
    }
    std::memset(second.planes[0], 0, size_t(second.strides[0]) * size_t(picture.height()));
    QVERIFY(converter.Convert(second.source(), got.data(), stride, tile.width(), tile.height()));
    QVERIFY(got == expected);
    // Taken once only: the next Convert reads the planes.
    QVERIFY(converter.Convert(second.source(), got.data(), stride, tile.width(), tile.height()));
    QVERIFY(got != expected);
}

// A decoder cycling its pictures through three buffers, every other picture given out and never
// converted (a late picture dropped): the shown ones still come from their bands, and the dropped
// ones' lines take no place beside the one a decoder in order needs.
void tst_TileConverter::picturesNotShownLeaveNoPlaceBehind()
{
    const QSize picture(1920, 1080), tile(477, 268);
    std::vector<std::unique_ptr<TestPicture>> buffers;
    for (int i = 0; i < 3; ++i) {
        buffers.emplace_back(new TestPicture(AV_PIX_FMT_YUV420P, picture.width(), picture.height()));
        for (int y = 0; y < picture.height(); ++y)
            std::memset(buffers.back()->planes[0] + size_t(y) * size_t(buffers.back()->strides[0]), 40 + 60 * i, 64);
    }
    const int stride = (tile.width() * 4 + 63) / 64 * 64;
    const size_t bytes = size_t(stride) * size_t(tile.height());
    std::vector<uint8_t> expected(bytes), got(bytes);
    CTileConverter converter;
    QVERIFY(converter.Convert(buffers[0]->source(), got.data(), stride, tile.width(), tile.height()));
    for (int n = 0; n < 12; ++n) {
        const TestPicture &decoded = *buffers[size_t(n % 3)];
        const uint8_t *planes[3] = {decoded.planes[0], decoded.planes[1], decoded.planes[2]};
        const int strides[3] = {decoded.strides[0], decoded.strides[1], decoded.strides[2]};
        for (int row = 0; row < picture.height(); row += 16)
            converter.Band(planes, strides, picture.width(), picture.height(), AV_PIX_FMT_YUV420P, row,
                           std::min(16, picture.height() - row));
        converter.GivenOut(planes, true);
        if (n % 2)
            continue;
        CTileConverter reference;
        QVERIFY(reference.Convert(decoded.source(), expected.data(), stride, tile.width(), tile.height()));
        QVERIFY(converter.Convert(decoded.source(), got.data(), stride, tile.width(), tile.height()));
        QVERIFY2(got == expected, qPrintable(QStringLiteral("picture %1").arg(n)));
    }
    QCOMPARE(converter.PlacesHeld(), 1);
}

QTEST_APPLESS_MAIN(tst_TileConverter)
#include "tst_tileconverter.moc"
