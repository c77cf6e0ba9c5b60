// The Setup window through the real program on an X server of its own with openbox: log in, open
// "Setup" from the system menu, check its size and place with xwininfo, that the live database
// stays as it was while the window is open, that Escape and Return leave it open, and that Close
// without a change ends it without writing the activity log's setup entries.
#include "ProgramDriver.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QThread>

namespace {

QByteArray Hash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class TestSetupProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void openAndCloseUnchanged();

private:
    QString openSetup();

    ProgramDriver m_driver {QStringLiteral("tst_setupprogram")};
    WindowGeometry m_main;
};

void TestSetupProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"),
                           QStringLiteral("xwininfo"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QVERIFY(m_driver.prepareHome(QStringLiteral("chief"), QStringLiteral("Gate-42")));
}

void TestSetupProgram::cleanup()
{
    m_driver.keepShotsIfFailed();
}

QString TestSetupProgram::openSetup()
{
    // The system-menu button sits right of the 44-pixel flip button; the menu takes the keys:
    // Login, Lock, Setup.
    QString window;
    for (int attempt = 0; attempt < 3 && window.isEmpty(); ++attempt) {
        m_driver.click(m_main.x + 1 + 44 + 12, m_main.y + 21);
        for (int i = 0; i < 3; ++i) {
            m_driver.key(QStringLiteral("Down"));
            QThread::msleep(100);
        }
        m_driver.key(QStringLiteral("Return"));
        window = m_driver.waitForWindow(QStringLiteral("^Setup$"), 15000);
        if (window.isEmpty())
            m_driver.key(QStringLiteral("Escape"));
    }
    m_driver.shot(QStringLiteral("setup"));
    return window;
}

void TestSetupProgram::openAndCloseUnchanged()
{
    QProcess program;
    QString failure;
    m_main = m_driver.startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(m_main.width > 0, qPrintable(failure));
    const QString database = m_driver.dataDir() + QStringLiteral("/configDatabase.db3");
    const QByteArray before = Hash(database);
    QVERIFY(!before.isEmpty());

    const QString window = openSetup();
    QVERIFY2(!window.isEmpty(), "no Setup window");
    m_driver.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    const QRect frame = m_driver.xwininfo(window);
    QCOMPARE(frame.size(), QSize(1260, 741));
    // Centred on the screen's available area.
    const QStringList display = m_driver.xdotool({QStringLiteral("getdisplaygeometry")}).split(QLatin1Char(' '));
    QCOMPARE(display.size(), 2);
    QVERIFY2(qAbs(frame.x() + frame.width() / 2 - display.at(0).toInt() / 2) <= 2,
             qPrintable(QString::number(frame.x())));
    QVERIFY2(qAbs(frame.y() + frame.height() / 2 - display.at(1).toInt() / 2) <= 2,
             qPrintable(QString::number(frame.y())));

    for (const QString &key : {QStringLiteral("Escape"), QStringLiteral("Return")}) {
        m_driver.key(key);
        QThread::msleep(500);
        QVERIFY2(!m_driver.findWindows(QStringLiteral("^Setup$")).isEmpty(), qPrintable(key));
    }
    QCOMPARE(Hash(database), before);

    // Close: 134-pixel buttons in a 50-pixel bottom strip, 20 pixels in from the right edge.
    m_driver.click(frame.x() + frame.width() - 1 - 20 - 67, frame.y() + frame.height() - 1 - 25);
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Setup$"), 15000), "the Setup window stayed");
    QCOMPARE(Hash(database), before);
    QCOMPARE(m_driver.sql(QStringLiteral("activeLogDatabase.db3"),
                          QStringLiteral("SELECT count(*) FROM tlb_log WHERE category=1 AND log=3;")),
             QStringLiteral("0"));
    QVERIFY2(m_driver.exitFromTitleBar(program, m_main, &failure), qPrintable(failure));
}

QTEST_MAIN(TestSetupProgram)
#include "tst_setupprogram.moc"
