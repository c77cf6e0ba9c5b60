// The shell's process-level pieces: resource limits, the single-instance lock, the paced pauses
// of the start-up and the skin loader.
#include "Shell/AppCommon.h"
#include "Shell/ResourceLimit.h"
#include "Shell/SingleInstance.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>

class TestShellBasics : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void resourceLimitRaisesSoftLimit();
    void resourceLimitNeverLowers();
    void resourceLimitStopsAtHardLimit();
    void secondGuardIsRefusedUntilTheFirstDetaches();
    void killedHolderReleasesTheLock();
    void lockFileIsInTheRuntimeFolder();
    void sleepSteps_data();
    void sleepSteps();
    void missingSkinLibraryIsNamed();
    void skinLoadsOnceWhateverTheThemes();

private:
    QTemporaryDir m_dir;
    struct rlimit m_saved = {};
};

void TestShellBasics::init()
{
    QVERIFY(m_dir.isValid());
    qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    QCOMPARE(getrlimit(RLIMIT_NOFILE, &m_saved), 0);
}

void TestShellBasics::cleanup()
{
    setrlimit(RLIMIT_NOFILE, &m_saved);
}

void TestShellBasics::resourceLimitRaisesSoftLimit()
{
    struct rlimit limits = m_saved;
    if (limits.rlim_max != RLIM_INFINITY && limits.rlim_max < 600)
        QSKIP("the hard limit of open files is too low here");
    limits.rlim_cur = 256;
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &limits), 0);
    QCOMPARE(SetResourceLimit(RLIMIT_NOFILE, 512), 512ULL);
    QCOMPARE(getrlimit(RLIMIT_NOFILE, &limits), 0);
    QCOMPARE(quint64(limits.rlim_cur), 512ULL);
}

// The start-up asked for 2048 open files and set the soft limit to exactly that, so a session
// started with a higher limit lost most of it.
void TestShellBasics::resourceLimitNeverLowers()
{
    struct rlimit limits = m_saved;
    if (limits.rlim_max != RLIM_INFINITY && limits.rlim_max < 4096)
        QSKIP("the hard limit of open files is too low here");
    limits.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &limits), 0);
    QCOMPARE(SetResourceLimit(RLIMIT_NOFILE, 2048), 4096ULL);
    QCOMPARE(getrlimit(RLIMIT_NOFILE, &limits), 0);
    QCOMPARE(quint64(limits.rlim_cur), 4096ULL);
}

void TestShellBasics::resourceLimitStopsAtHardLimit()
{
    struct rlimit limits = m_saved;
    if (limits.rlim_max == RLIM_INFINITY)
        QSKIP("no hard limit of open files here");
    limits.rlim_cur = limits.rlim_max / 2;
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &limits), 0);
    QCOMPARE(SetResourceLimit(RLIMIT_NOFILE, quint64(limits.rlim_max) * 4), quint64(limits.rlim_max));
}

void TestShellBasics::secondGuardIsRefusedUntilTheFirstDetaches()
{
    CSingleInstanceGuard first(QStringLiteral("guardtest"));
    CSingleInstanceGuard second(QStringLiteral("guardtest"));
    QVERIFY(first.tryAcquire());
    QVERIFY(!second.tryAcquire());
    QVERIFY(!second.isAttached());
    first.detach();
    first.detach(); // a second detach does nothing
    QVERIFY(second.tryAcquire());
}

// A System V segment stays after the holder is killed, so no instance could start again; the
// kernel drops a flock with its holder.
void TestShellBasics::killedHolderReleasesTheLock()
{
    CSingleInstanceGuard guard(QStringLiteral("killtest"));
    // -o: the lock stays with flock itself, not with the command it runs.
    QProcess holder;
    holder.start(
        QStringLiteral("flock"),
        {QStringLiteral("-n"), QStringLiteral("-o"), guard.fileName(), QStringLiteral("sleep"), QStringLiteral("60")});
    if (!holder.waitForStarted(10000))
        QSKIP("flock(1) is not available");
    QDeadlineTimer deadline(20000);
    while (guard.tryAcquire() && !deadline.hasExpired()) {
        guard.detach(); // the holder has not taken it yet
        QThread::msleep(20);
    }
    QVERIFY(!guard.isAttached());
    holder.kill();
    QVERIFY(holder.waitForFinished(10000));
    QTRY_VERIFY_WITH_TIMEOUT(guard.tryAcquire(), 10000);
}

void TestShellBasics::lockFileIsInTheRuntimeFolder()
{
    CSingleInstanceGuard guard(QStringLiteral("ZovivevoApplication"));
    QCOMPARE(guard.fileName(), m_dir.path() + QStringLiteral("/ZovivevoApplication.lock"));
    QVERIFY(guard.tryAcquire());
    QCOMPARE(QFileInfo(guard.fileName()).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
}

void TestShellBasics::sleepSteps_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<qint64>("steps");
    QTest::newRow("below ten") << qint64(9) << qint64(0);
    QTest::newRow("ten") << qint64(10) << qint64(1);
    QTest::newRow("fifteen") << qint64(15) << qint64(1);
    QTest::newRow("twenty-five") << qint64(25) << qint64(2);
    QTest::newRow("phase pause") << qint64(1500) << qint64(150);
}

void TestShellBasics::sleepSteps()
{
    QFETCH(qint64, ms);
    QFETCH(qint64, steps);
    QCOMPARE(SleepSteps(ms), steps);
    // Queued work is served during the pause when there is one.
    bool served = false;
    QTimer::singleShot(0, this, [&served] { served = true; });
    mSleepAndProceeEvent(ms);
    QCOMPARE(served, steps > 0);
    QCoreApplication::processEvents();
}

void TestShellBasics::missingSkinLibraryIsNamed()
{
    const QString missing = m_dir.filePath(QStringLiteral("libNoSuchSkin.so"));
    QVERIFY(!GetSkinLibrary(missing, GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0));
    QVERIFY2(GetSkinLoadError().contains(QStringLiteral("libNoSuchSkin.so")), qPrintable(GetSkinLoadError()));
}

void TestShellBasics::skinLoadsOnceWhateverTheThemes()
{
    GUI_SKIN::CSkinEntry *first
        = GetSkinLibrary(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0);
    QVERIFY2(first, qPrintable(GetSkinLoadError()));
    QVERIFY(first->is_loaded());
    QCOMPARE(GetSkinLibrary(GUI_SKIN::CSkinEntry::THEME_COLOR_1, GUI_SKIN::CSkinEntry::THEME_FONT_1), first);
    // Once loaded, even a wrong file name answers the cached skin.
    QCOMPARE(GetSkinLibrary(m_dir.filePath(QStringLiteral("none.so")), GUI_SKIN::CSkinEntry::THEME_COLOR_0,
                            GUI_SKIN::CSkinEntry::THEME_FONT_0),
             first);
}

QTEST_MAIN(TestShellBasics)
#include "tst_shellbasics.moc"
