// libav's own messages through the category ruridure.ffmpeg: its levels as Qt's, the category's
// default levels, lines sent in pieces put together on their own thread, the scaler's real
// warning, and nothing on standard error.
#include "vistaro/FFmpegLog.h"

#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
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

QTEST_GUILESS_MAIN(TestFFmpegLog)
#include "tst_ffmpeglog.moc"
