// libav's own messages through the category ruridure.ffmpeg: its levels as Qt's, the category's
// default levels, lines sent in pieces put together on their own thread, the scaler's real
// warning, a repeated message said once with its count, a JPEG stream decoded and scaled with no
// warning, and nothing on standard error.
#include "vistaro/FFmpegLog.h"
#include "vistaro/MediaApi.h"
#include "vistaro/RepeatedLines.h"
#include "vistaro/ScalerFormat.h"

#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>
#include <QVector>

#include <atomic>
#include <cstdio>
#include <thread>

#include <unistd.h>

extern "C" {
#include <libavutil/log.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

Q_DECLARE_METATYPE(QtMsgType)

namespace {

struct LoggedLine
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Guards g_lines: libav logs from the threads that call it.
QMutex g_lock;
QVector<LoggedLine> g_lines;

void Record(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    QMutexLocker locker(&g_lock);
    g_lines << LoggedLine {type, QByteArray(context.category ? context.category : ""), text};
}

QVector<LoggedLine> Lines()
{
    QMutexLocker locker(&g_lock);
    return g_lines;
}

QLoggingCategory::CategoryFilter g_previousFilter = nullptr;

// Every type of ruridure.ffmpeg on, the rest as before.
void EnableEverything(QLoggingCategory *category)
{
    if (qstrcmp(category->categoryName(), "ruridure.ffmpeg") == 0) {
        for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg})
            category->setEnabled(type, true);
    } else if (g_previousFilter) {
        g_previousFilter(category);
    }
}

// A context of libav's kind: its class names it in the line's prefix.
struct Probe
{
    Probe()
    {
        m_class.class_name = "probe";
        m_class.item_name = av_default_item_name;
        m_class.version = LIBAVUTIL_VERSION_INT;
    }
    void *context() { return &m_self; }

private:
    AVClass m_class {};
    const AVClass *m_self = &m_class;
};

} // namespace

class TestFFmpegLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void levelsBecomeQtTypes_data();
    void levelsBecomeQtTypes();
    void onlyWarningsAndWorseByDefault();
    void piecesMakeOneLineOnEachThread();
    void theScalersWarningArrives();
    void repeatsAreCountedInTheirWindow_data();
    void repeatsAreCountedInTheirWindow();
    void aRepeatedMessageIsSaidOnceWithItsCount();
    void aJpegStreamScalesWithoutWarning();
    void aScalerIsKeptWhileItsShapeStays_data();
    void aScalerIsKeptWhileItsShapeStays();

private:
    QTemporaryFile m_stderr;
    int m_savedStderr = -1;
    QtMessageHandler m_previous = nullptr;
};

void TestFFmpegLog::initTestCase()
{
    // libav's own callback writes to standard error: it goes to a file for each test.
    QVERIFY(m_stderr.open());
    m_previous = qInstallMessageHandler(Record);
    Vistaro::InstallFFmpegLog();
    Vistaro::InstallFFmpegLog();
}

void TestFFmpegLog::init()
{
    {
        QMutexLocker locker(&g_lock);
        g_lines.clear();
    }
    QVERIFY(m_stderr.resize(0));
    std::fflush(stderr);
    m_savedStderr = dup(STDERR_FILENO);
    QVERIFY(m_savedStderr >= 0);
    QVERIFY(dup2(m_stderr.handle(), STDERR_FILENO) >= 0);
}

void TestFFmpegLog::cleanup()
{
    std::fflush(stderr);
    dup2(m_savedStderr, STDERR_FILENO);
    close(m_savedStderr);
    if (g_previousFilter) {
        QLoggingCategory::installFilter(g_previousFilter);
        g_previousFilter = nullptr;
    }
    QFile written(m_stderr.fileName());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray());
}

void TestFFmpegLog::cleanupTestCase()
{
    qInstallMessageHandler(m_previous);
}

void TestFFmpegLog::levelsBecomeQtTypes_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QtMsgType>("type");
    QTest::newRow("panic") << AV_LOG_PANIC << QtCriticalMsg;
    QTest::newRow("fatal") << AV_LOG_FATAL << QtCriticalMsg;
    QTest::newRow("error") << AV_LOG_ERROR << QtWarningMsg;
    QTest::newRow("warning") << AV_LOG_WARNING << QtWarningMsg;
    QTest::newRow("info") << AV_LOG_INFO << QtInfoMsg;
    QTest::newRow("verbose") << AV_LOG_VERBOSE << QtInfoMsg;
    QTest::newRow("debug") << AV_LOG_DEBUG << QtDebugMsg;
    QTest::newRow("trace") << AV_LOG_TRACE << QtDebugMsg;
}

void TestFFmpegLog::levelsBecomeQtTypes()
{
    QFETCH(int, level);
    QFETCH(QtMsgType, type);
    // A filter, not rules: the test's environment sets rules of its own, and they win over rules.
    g_previousFilter = QLoggingCategory::installFilter(EnableEverything);
    Probe probe;
    av_log(probe.context(), level, "message at %d\n", level);
    const QVector<LoggedLine> lines = Lines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].category, QByteArray("ruridure.ffmpeg"));
    QCOMPARE(int(lines[0].type), int(type));
    QVERIFY2(lines[0].text.startsWith(QLatin1String("[probe @ 0x")), qPrintable(lines[0].text));
    QVERIFY2(lines[0].text.endsWith(QStringLiteral("] message at %1").arg(level)), qPrintable(lines[0].text));
}

void TestFFmpegLog::onlyWarningsAndWorseByDefault()
{
    Probe probe;
    av_log(probe.context(), AV_LOG_DEBUG, "a debug line\n");
    av_log(probe.context(), AV_LOG_VERBOSE, "a verbose line\n");
    av_log(probe.context(), AV_LOG_INFO, "an info line\n");
    av_log(probe.context(), AV_LOG_WARNING, "a warning line\n");
    av_log(probe.context(), AV_LOG_ERROR, "an error line\n");
    // A line begun at a level that is on and ended at one that is off comes out as far as it went.
    av_log(probe.context(), AV_LOG_WARNING, "a warning begun");
    av_log(probe.context(), AV_LOG_DEBUG, " and ended in debug\n");
    const QVector<LoggedLine> lines = Lines();
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].text.endsWith(QLatin1String("a warning line")));
    QVERIFY(lines[1].text.endsWith(QLatin1String("an error line")));
    QVERIFY2(lines[2].text.endsWith(QLatin1String("] a warning begun")), qPrintable(lines[2].text));
}

// Two threads send their lines in pieces, taking turns: each line comes out whole, once, with
// one prefix, and a piece without its end stays back until the end comes.
void TestFFmpegLog::piecesMakeOneLineOnEachThread()
{
    Probe probe;
    std::atomic<int> turn {0};
    const auto waitTurn = [&](int mine) {
        QDeadlineTimer deadline(20000);
        while (turn != mine && !deadline.hasExpired())
            QThread::yieldCurrentThread();
    };
    // Turns: alpha 0, 2 and 5; beta 1, 3 and 6; the check between them at 4.
    const auto sender = [&](int first, const char *name, const char *end) {
        waitTurn(first);
        av_log(probe.context(), AV_LOG_WARNING, "%s", name);
        ++turn;
        waitTurn(first + 2);
        av_log(probe.context(), AV_LOG_WARNING, " and ");
        ++turn;
        waitTurn(first + 5);
        av_log(probe.context(), AV_LOG_WARNING, "%s\n", end);
        ++turn;
    };
    std::thread alpha(sender, 0, "alpha", "one");
    std::thread beta(sender, 1, "beta", "two");
    waitTurn(4);
    const int early = Lines().size();
    ++turn;
    alpha.join();
    beta.join();
    QCOMPARE(early, 0);
    const QVector<LoggedLine> lines = Lines();
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].text.startsWith(QLatin1String("[probe @ ")), qPrintable(lines[0].text));
    QVERIFY2(lines[0].text.endsWith(QLatin1String("] alpha and one")), qPrintable(lines[0].text));
    QVERIFY2(lines[1].text.endsWith(QLatin1String("] beta and two")), qPrintable(lines[1].text));
    QCOMPARE(lines[0].text.count(QLatin1Char('[')), 1);
}

// The scaler warns of a full-range pixel format as it sets up: the warning is the category's.
void TestFFmpegLog::theScalersWarningArrives()
{
    SwsContext *scaler = sws_getContext(64, 64, AV_PIX_FMT_YUVJ420P, 32, 32, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr,
                                        nullptr, nullptr);
    QVERIFY(scaler);
    sws_freeContext(scaler);
    bool found = false;
    for (const LoggedLine &line : Lines()) {
        found = found
            || (line.category == "ruridure.ffmpeg" && line.type == QtWarningMsg
                && line.text.contains(QLatin1String("[swscaler @ "))
                && line.text.contains(QLatin1String("deprecated pixel format used")));
    }
    QVERIFY(found);
}

// Steps of one case: a line sent `seconds` after the start, and what is said for it ("" when
// nothing is); "flush" says what is held.
struct Step
{
    int seconds;
    std::string text;
    std::vector<std::string> said;
};
Q_DECLARE_METATYPE(std::vector<Step>)

void TestFFmpegLog::repeatsAreCountedInTheirWindow_data()
{
    QTest::addColumn<std::vector<Step>>("steps");
    const std::string a = "[swscaler @ 0x1] deprecated pixel format used";
    const std::string a2 = "[swscaler @ 0x2] deprecated pixel format used";
    const std::string b = "[mjpeg @ 0x3] EOI missing, emulating";
    QTest::newRow("repeats in the window, then the end")
        << std::vector<Step> {{0, a, {a}}, {1, a, {}}, {2, a2, {}}, {3, "flush", {a2 + " (repeated 2 more times)"}}};
    QTest::newRow("a repeat after the window says the count with it") << std::vector<Step> {
        {0, a, {a}}, {10, a, {}}, {59, a, {}}, {60, a, {a + " (repeated 2 more times)"}}, {61, "flush", {}}};
    QTest::newRow("a line alone is said again after its window")
        << std::vector<Step> {{0, a, {a}}, {70, a, {a}}, {71, "flush", {}}};
    QTest::newRow("another line after the window brings the count")
        << std::vector<Step> {{0, a, {a}},
                              {1, a, {}},
                              {30, b, {b}},
                              {61, b, {a + " (repeated 1 more time)"}},
                              {62, "flush", {b + " (repeated 1 more time)"}}};
    QTest::newRow("a line pushed out of a full table says its count")
        << std::vector<Step> {{0, a, {a}},
                              {1, a, {}},
                              {2, b, {b}},
                              {3, "[c @ 0x4] third", {a + " (repeated 1 more time)", "[c @ 0x4] third"}}};
}

void TestFFmpegLog::repeatsAreCountedInTheirWindow()
{
    QFETCH(std::vector<Step>, steps);
    // Two lines kept: the last case's third line pushes out the oldest.
    CRepeatedLines repeats(std::chrono::seconds(60), 2);
    const CRepeatedLines::Clock::time_point start;
    for (const Step &step : steps) {
        const std::vector<CRepeatedLines::Line> lines = step.text == "flush"
            ? repeats.Flush()
            : repeats.Take(AV_LOG_WARNING, step.text, start + std::chrono::seconds(step.seconds));
        std::vector<std::string> said;
        for (const CRepeatedLines::Line &line : lines) {
            QCOMPARE(line.level, AV_LOG_WARNING);
            said.push_back(line.text);
        }
        QVERIFY2(said == step.said,
                 qPrintable(QStringLiteral("at %1 s: %2 lines, the first %3")
                                .arg(step.seconds)
                                .arg(said.size())
                                .arg(said.empty() ? QString() : QString::fromStdString(said[0]))));
    }
}

// A warning libav sends for every picture is said once, and its count when the program ends.
void TestFFmpegLog::aRepeatedMessageIsSaidOnceWithItsCount()
{
    Vistaro::FlushFFmpegLog();
    {
        QMutexLocker locker(&g_lock);
        g_lines.clear();
    }
    Probe probe;
    for (int i = 0; i < 500; ++i)
        av_log(probe.context(), AV_LOG_WARNING, "the same warning for each picture\n");
    QVector<LoggedLine> lines = Lines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].text.endsWith(QLatin1String("] the same warning for each picture")), qPrintable(lines[0].text));
    Vistaro::FlushFFmpegLog();
    lines = Lines();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1].category, QByteArray("ruridure.ffmpeg"));
    QCOMPARE(lines[1].type, QtWarningMsg);
    QVERIFY2(lines[1].text.endsWith(QLatin1String("] the same warning for each picture (repeated 499 more times)")),
             qPrintable(lines[1].text));
}

// A JPEG camera's pictures come in a full-range format (yuvj420p): decoded, scaled to a tile's
// size and taken as an image, they raise no warning (the scaler warned of the format for each
// context it made), and their levels stay: a dark grey of 32 is 32 in the image and 16 + 32 *
// 219 / 255 in the limited-range picture.
void TestFFmpegLog::aJpegStreamScalesWithoutWarning()
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    QVERIFY2(!ffmpeg.isEmpty(), "ffmpeg is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString jpeg = dir.filePath(QStringLiteral("grey.jpg"));
    QProcess process;
    process.start(ffmpeg,
                  {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=0x202020:size=64x48", "-frames:v", "1",
                   "-pix_fmt", "yuvj420p", "-f", "mjpeg", jpeg});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QFile file(jpeg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray frame = file.readAll();

    void *decoder = DECODER_Create();
    QVERIFY(decoder);
    _MEDIA_BUFFER_T buffer {};
    buffer.codec = AV_CODEC_MJPEG;
    buffer.frameType = DISP_FRAME_KEY;
    buffer.width = 64;
    buffer.height = 48;
    buffer.data = reinterpret_cast<const uint8_t *>(frame.constData());
    buffer.length = static_cast<uint32_t>(frame.size());
    buffer.keyFrame = 1;
    // Tiles of changing sizes, as a wall being laid out asks for.
    for (const QSize size : {QSize(32, 24), QSize(50, 30), QSize(32, 24), QSize(64, 48)}) {
        _MEDIA_INFO_T info {};
        info.requestWidth = size.width();
        info.requestHeight = size.height();
        QVERIFY(DECODER_Decode(decoder, &buffer, &info, nullptr));
        QCOMPARE(QSize(info.width, info.height), size);
        QVERIFY(info.planes[0]);
        QVERIFY2(qAbs(int(info.planes[0][0]) - 43) <= 2, qPrintable(QString::number(info.planes[0][0])));
        int format = 0;
        unsigned char *image = nullptr;
        int bytes = 0;
        QSize imageSize;
        QVERIFY(DECODER_GetImage(decoder, format, &image, &bytes, false, &imageSize));
        QCOMPARE(imageSize, size);
        QVERIFY(image && bytes >= 4);
        for (int channel = 0; channel < 3; ++channel)
            QVERIFY2(qAbs(int(image[channel]) - 32) <= 3, qPrintable(QString::number(image[channel])));
    }
    DECODER_Release(&decoder);
    for (const LoggedLine &line : Lines())
        QVERIFY2(line.category != "ruridure.ffmpeg", qPrintable(line.text));
}

// A decoder asks for its scaler with every picture: the one it has serves while the sizes and
// formats stay (made anew each time, a JPEG stream warned for every picture), and goes when they
// change.
void TestFFmpegLog::aScalerIsKeptWhileItsShapeStays_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("outFormat");
    QTest::newRow("JPEG range to RGB") << int(AV_PIX_FMT_YUVJ420P) << int(AV_PIX_FMT_BGRA);
    QTest::newRow("JPEG range to I420") << int(AV_PIX_FMT_YUVJ422P) << int(AV_PIX_FMT_YUV420P);
    QTest::newRow("I420 to RGB") << int(AV_PIX_FMT_YUV420P) << int(AV_PIX_FMT_BGRA);
}

void TestFFmpegLog::aScalerIsKeptWhileItsShapeStays()
{
    QFETCH(int, format);
    QFETCH(int, outFormat);
    const auto source = AVPixelFormat(format);
    const auto target = AVPixelFormat(outFormat);
    SwsContext *scaler = Vistaro::CachedScaler(nullptr, 64, 48, source, 32, 24, target, SWS_BILINEAR);
    QVERIFY(scaler);
    QCOMPARE(Vistaro::CachedScaler(scaler, 64, 48, source, 32, 24, target, SWS_BILINEAR), scaler);
    // A new size: a new scaler (the old one freed), itself kept after.
    SwsContext *resized = Vistaro::CachedScaler(scaler, 64, 48, source, 48, 36, target, SWS_BILINEAR);
    QVERIFY(resized);
    QCOMPARE(Vistaro::CachedScaler(resized, 64, 48, source, 48, 36, target, SWS_BILINEAR), resized);
    sws_freeContext(resized);
    for (const LoggedLine &line : Lines())
        QVERIFY2(line.category != "ruridure.ffmpeg", qPrintable(line.text));
}

QTEST_GUILESS_MAIN(TestFFmpegLog)
#include "tst_ffmpeglog.moc"
