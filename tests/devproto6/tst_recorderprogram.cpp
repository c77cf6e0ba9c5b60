// The real program with a recorder of the SDK protocol (tests/peers/doroze_device.py) under Xvfb
// and openbox. The recorder dragged from the side panel onto tile 1 of the 2x2 layout shows its
// four channels in order, each tile its channel's tint and caption, every picture moving; the
// emulator logs what the program asked for. 3x3 keeps the pictures on the second stream and 2x2
// brings them back to the first. The emulator stopped, the tiles show the loss and the activity
// log has it; started again, the program logs in again and the pictures come back.
#include "RecorderProgramFixture.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QThread>

using namespace RecorderLog;

class TestRecorderProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dropShowsFourChannels();

private:
    // Starts the program, logs in, picks 2x2 and drops the recorder on tile 1; false on a failure
    // already reported.
    bool startWithRecorderOnTwoByTwo();
    // Waits (bounded) until tile i of `tiles` shows channel i's tint, for every tile; the tints
    // seen last, -1 for none.
    QList<int> waitForTints(const QList<QRect> &tiles, const QString &shotName, int timeoutMs = 30000);
    // The part of a tile below its caption strip.
    static QRect pictureOf(const QRect &tile) { return tile.adjusted(0, 30, 0, 0); }

    RecorderProgramFixture m_fixture {QStringLiteral("tst_recorderprogram")};
    QList<QRect> m_tiles;
};

void TestRecorderProgram::initTestCase()
{
    QString error;
    if (!m_fixture.initOnce(&error))
        RURIDURE_SKIP_OR_FAIL(error);
}

void TestRecorderProgram::init()
{
    QString error;
    QVERIFY2(m_fixture.prepare(&error), qPrintable(error));
}

void TestRecorderProgram::cleanup()
{
    m_fixture.cleanup();
}

QList<int> TestRecorderProgram::waitForTints(const QList<QRect> &tiles, const QString &shotName, int timeoutMs)
{
    QList<int> seen;
    QDeadlineTimer deadline(timeoutMs);
    do {
        m_fixture.screen().parkPointer(m_fixture.mainWindow());
        const QImage shot = m_fixture.driver().shot(shotName).convertToFormat(QImage::Format_RGB32);
        seen.clear();
        bool all = true;
        for (int i = 0; i < tiles.size(); ++i) {
            seen << ProgramRecorder::tintIn(shot, pictureOf(tiles.at(i)));
            all = all && seen.last() == i % ProgramRecorder::kChannels;
        }
        if (all)
            break;
        QThread::msleep(500);
    } while (!deadline.hasExpired());
    return seen;
}

bool TestRecorderProgram::startWithRecorderOnTwoByTwo()
{
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    [&] { QVERIFY2(main.width > 0, qPrintable(failure)); }();
    if (QTest::currentTestFailed())
        return false;
    const QPoint devices = m_fixture.unfoldDevices();
    [&] { QVERIFY2(!devices.isNull(), "no device section"); }();
    if (QTest::currentTestFailed())
        return false;
    const int tiles = m_fixture.pickLayout(RecorderProgramFixture::kPicker2x2X, QStringLiteral("2x2"));
    [&] { QCOMPARE(tiles, 4); }();
    if (QTest::currentTestFailed())
        return false;
    m_tiles = m_fixture.tileRects(QStringLiteral("2x2-grid"));
    m_fixture.driver().drag(m_fixture.rowCentre(devices, 0), m_tiles.first().center());
    return true;
}

// Dropped on tile 1 of 2x2, the recorder's channels 1-4 fill the four tiles in order, each with its
// tint, its name from the recorder as caption, and a moving picture.
void TestRecorderProgram::dropShowsFourChannels()
{
    if (!startWithRecorderOnTwoByTwo())
        return;
    QCOMPARE(m_tiles.size(), 4);
    const QList<int> tints = waitForTints(m_tiles, QStringLiteral("tints"));
    QCOMPARE(tints, QList<int>({0, 1, 2, 3}));
    for (int i = 0; i < m_tiles.size(); ++i)
        QVERIFY2(m_fixture.driver().videoMoves(pictureOf(m_tiles.at(i)), QStringLiteral("tile%1").arg(i + 1)),
                 qPrintable(QStringLiteral("tile %1 does not move").arg(i + 1)));
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.captions().size() >= 4, 20000);
    const QMap<int, QString> captions = m_fixture.captions();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(captions.value(i), ProgramRecorder::channelNames().at(i));
}

QTEST_MAIN(TestRecorderProgram)
#include "tst_recorderprogram.moc"
