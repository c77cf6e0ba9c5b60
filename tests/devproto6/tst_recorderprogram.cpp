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
    void dropShowsFourChannels_data();
    void dropShowsFourChannels();
    void layoutsMoveTheStreams();
    void lossAndReturn();

private:
    // Starts the program, logs in, picks 2x2 and drops the recorder on tile 1; false on a failure
    // already reported.
    bool startWithRecorderOnTwoByTwo();
    // Waits (bounded) until tile i of `tiles` shows channel i's tint, for every tile; the tints
    // seen last, -1 for none.
    QList<int> waitForTints(const QList<QRect> &tiles, const QString &shotName, int timeoutMs = 30000);
    // The emulator's two stream connections, the first stream's and the second's.
    QList<int> streamConnections(int *first, int *second);
    QString changeProblem(int conn, int index);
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
    // The program connects the stored recorder after the login; the drop waits for its three
    // devices, so that the channels' names have come.
    [&] {
        QVERIFY2(m_fixture.recorder().waitForLoginAnswers(3, 30000), "the program's three logins were not answered");
    }();
    if (QTest::currentTestFailed())
        return false;
    QThread::msleep(1000);
    m_tiles = m_fixture.tileRects(QStringLiteral("2x2-grid"));
    m_fixture.driver().drag(m_fixture.rowCentre(devices, 0), m_tiles.first().center());
    const QList<int> tints = waitForTints(m_tiles, QStringLiteral("tints"));
    [&] { QCOMPARE(tints, QList<int>({0, 1, 2, 3})); }();
    return !QTest::currentTestFailed();
}

QList<int> TestRecorderProgram::streamConnections(int *first, int *second)
{
    ProgramRecorder &recorder = m_fixture.recorder();
    const QList<int> opened = recorder.streamConnections();
    *first = *second = -1;
    // The first stream is the one whose changes name stream index 0 (the second is opened too,
    // with nothing selected on it yet).
    for (int conn : opened) {
        for (const QJsonObject &r : recorder.liveRequests(conn)) {
            const QByteArray payload = payloadOf(r);
            if (word(payload, 8) == 8 && word(payload, 52) > 0 && payload.size() > 60)
                *(payload.at(60) == 0 ? first : second) = conn;
        }
    }
    if (*first >= 0 && *second < 0 && opened.size() == 2)
        *second = opened.at(opened.first() == *first ? 1 : 0);
    return opened;
}

// The newest live request of `conn` is a change (action 8) of channels 0-3 on stream index
// `index`, every entry for video and audio (mask 3); empty when so, else what differs.
QString TestRecorderProgram::changeProblem(int conn, int index)
{
    const QByteArray change = m_fixture.recorder().newestLiveRequest(conn);
    if (word(change, 8) != 8)
        return QStringLiteral("the newest request of connection %1 has action %2").arg(conn).arg(word(change, 8));
    if (word(change, 52) != 4 || change.size() != 56 + 96 * 4)
        return QStringLiteral("the change names %1 entries in %2 bytes").arg(word(change, 52)).arg(change.size());
    for (int i = 0; i < 4; ++i) {
        const int at = 56 + 96 * i;
        if (word(change, at) != uint32_t(i) || int(change.at(at + 4)) != index || word(change, at + 8) != 3)
            return QStringLiteral("entry %1: channel %2, stream index %3, mask %4")
                .arg(i)
                .arg(word(change, at))
                .arg(int(change.at(at + 4)))
                .arg(word(change, at + 8));
    }
    return QString();
}

// Dropped on tile 1 of 2x2, the recorder's channels 1-4 fill the four tiles in order, each with its
// tint, its name from the recorder as caption, and a moving picture. The recorder saw three logins
// and what each device asks for after it, the live events of four channels, both streams opened
// and the first told to stream channels 0-3.
void TestRecorderProgram::dropShowsFourChannels_data()
{
    QTest::addColumn<bool>("kind4");
    QTest::newRow("first stream kinds") << false;
    // Such a recorder (byte 200 = 1, byte 164's top bit) takes live kind 4 and names its
    // channels in its satellite state.
    QTest::newRow("kind 4 recorder") << true;
}

void TestRecorderProgram::dropShowsFourChannels()
{
    QFETCH(bool, kind4);
    if (kind4) {
        QString error;
        QVERIFY2(m_fixture.recorder().restartEmulator({QStringLiteral("--info-200"), QStringLiteral("1"),
                                                       QStringLiteral("--info-164"), QStringLiteral("128")},
                                                      &error),
                 qPrintable(error));
    }
    if (!startWithRecorderOnTwoByTwo())
        return;
    for (int i = 0; i < m_tiles.size(); ++i)
        QVERIFY2(m_fixture.driver().videoMoves(pictureOf(m_tiles.at(i)), QStringLiteral("tile%1").arg(i + 1)),
                 qPrintable(QStringLiteral("tile %1 does not move").arg(i + 1)));

    // The captions: each tile's name from the recorder, and four different strips on the screen.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.captions().size() >= 4, 20000);
    const QMap<int, QString> captions = m_fixture.captions();
    const QString prefix = kind4 ? QStringLiteral("SAT-") : QString();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(captions.value(i), prefix + ProgramRecorder::channelNames().at(i));
    m_fixture.screen().parkPointer(m_fixture.mainWindow());
    const QImage shot = m_fixture.driver().shot(QStringLiteral("captions")).convertToFormat(QImage::Format_RGB32);
    const QList<QRect> whole = m_fixture.tileRects(QStringLiteral("caption-grid"), 0);
    QCOMPARE(whole.size(), 4);
    QList<QVector<bool>> strips;
    for (const QRect &tile : whole) {
        QVector<bool> mask;
        const int white = whitePixels(shot, QRect(tile.left() + 2, tile.top() + 3, tile.width() / 2, 16), &mask);
        QVERIFY2(white > 20, qPrintable(QStringLiteral("no caption text on a tile (%1 pixels)").arg(white)));
        QVERIFY2(!strips.contains(mask), "two tiles show the same caption strip");
        strips << mask;
    }

    ProgramRecorder &recorder = m_fixture.recorder();
    // Three logins: kind 1, the id at 4, the password at 36, 96 bytes; the OEM code at 68 the same.
    const QList<QJsonObject> logins = recorder.logins();
    QCOMPARE(logins.size(), 3);
    for (const QJsonObject &login : logins) {
        const QByteArray payload = payloadOf(login);
        QCOMPARE(payload.size(), 96);
        QCOMPARE(word(payload, 0), 1u);
        QCOMPARE(payload.mid(4, 6), QByteArray("admin\0", 6));
        QCOMPARE(payload.mid(36, 7), QByteArray("secret\0", 7));
        QCOMPARE(word(payload, 68), word(payloadOf(logins.first()), 68));
    }
    // Device and media information from each device, 32 zero bytes each.
    for (uint32_t code : {2u, 3u}) {
        const QList<QJsonObject> asked
            = recorder.device().select([code](const QJsonObject &r) { return isRequest(r, code); });
        QCOMPARE(asked.size(), 3);
        for (const QJsonObject &request : asked)
            QCOMPARE(payloadOf(request), QByteArray(32, '\0'));
    }
    // Only the command device asks for the record status (64 bytes) and the live events of
    // channels 0-3 (28 bytes: 0xFFFF, 0xFFFF, 4, 0, 1, 2, 3).
    const QList<QJsonObject> status
        = recorder.device().select([](const QJsonObject &r) { return isRequest(r, 0x5002); });
    QCOMPARE(status.size(), 1);
    QCOMPARE(payloadOf(status.first()), QByteArray(64, '\0'));
    const QList<QJsonObject> events
        = recorder.device().select([](const QJsonObject &r) { return isRequest(r, 0x5000); });
    QCOMPARE(events.size(), 1);
    const QByteArray event = payloadOf(events.first());
    QCOMPARE(event.size(), 28);
    const uint32_t expected[] = {0xFFFF, 0xFFFF, 4, 0, 1, 2, 3};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(word(event, 4 * i), expected[i]);

    // Both stream devices opened their stream (56 bytes, action 0, kind 0); the first was told
    // channels 0-3 on stream index 0, the second nothing.
    int first = -1, second = -1;
    QCOMPARE(streamConnections(&first, &second).size(), 2);
    QVERIFY(first >= 0 && second >= 0 && first != second);
    for (const QJsonObject &r : recorder.liveRequests()) {
        const QByteArray payload = payloadOf(r);
        QCOMPARE(word(payload, 12), kind4 ? 4u : 0u);
        if (word(payload, 8) == 0)
            QCOMPARE(payload.size(), 56);
        if (word(payload, 8) == 8)
            QCOMPARE(connOf(r), first);
    }
    QCOMPARE(changeProblem(first, 0), QString());
}

// 3x3 moves every channel to the second stream (its device's last change: channels 0-3 on stream
// index 1; the first device stops) and the tiles keep their channels and keep moving; back on 2x2
// the first stream carries them again and the second stops.
void TestRecorderProgram::layoutsMoveTheStreams()
{
    if (!startWithRecorderOnTwoByTwo())
        return;
    int first = -1, second = -1;
    streamConnections(&first, &second);
    QVERIFY(first >= 0 && second >= 0);
    ProgramRecorder &recorder = m_fixture.recorder();
    struct Step
    {
        const char *name;
        int pickerX;
        int tiles;
        bool secondStream;
    };
    const Step steps[] = {{"3x3", RecorderProgramFixture::kPicker3x3X, 9, true},
                          {"2x2", RecorderProgramFixture::kPicker2x2X, 4, false}};
    for (const Step &step : steps) {
        const QString name = QLatin1String(step.name);
        QCOMPARE(m_fixture.pickLayout(step.pickerX, name), step.tiles);
        const int to = step.secondStream ? second : first;
        const int from = step.secondStream ? first : second;
        QTRY_VERIFY_WITH_TIMEOUT(changeProblem(to, step.secondStream ? 1 : 0).isEmpty()
                                     && word(recorder.newestLiveRequest(from), 8) == 1,
                                 20000);
        const QList<QRect> tiles = m_fixture.tileRects(name + QStringLiteral("-grid")).mid(0, 4);
        QCOMPARE(waitForTints(tiles, name + QStringLiteral("-tints")), QList<int>({0, 1, 2, 3}));
        for (int i = 0; i < tiles.size(); ++i)
            QVERIFY2(
                m_fixture.driver().videoMoves(pictureOf(tiles.at(i)), QStringLiteral("%1-tile%2").arg(name).arg(i + 1)),
                qPrintable(QStringLiteral("%1: tile %2 does not move").arg(name).arg(i + 1)));
    }
}

// The emulator stopped: the program hears of the loss, marks the four tiles disconnected and logs
// "Disconnect" in the activity log; started again on its port: three new logins, the first stream
// told channels 0-3 again, and the pictures move.
void TestRecorderProgram::lossAndReturn()
{
    if (!startWithRecorderOnTwoByTwo())
        return;
    ProgramRecorder &recorder = m_fixture.recorder();
    const QString activity = QStringLiteral("activeLogDatabase.db3");
    const QString disconnects = QStringLiteral("SELECT count(*) FROM tlb_log WHERE log = 2 AND device_name = '%1'")
                                    .arg(ProgramRecorder::name());
    QCOMPARE(m_fixture.driver().sql(activity, disconnects), QStringLiteral("0"));
    recorder.stopEmulator();

    // Marked: the display's disconnect text, white in the middle of every tile.
    const auto marked = [this](const QString &shotName) {
        m_fixture.screen().parkPointer(m_fixture.mainWindow());
        const QImage shot = m_fixture.driver().shot(shotName).convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (const QRect &tile : qAsConst(m_tiles)) {
            const QRect middle(tile.center() - QPoint(tile.width() / 4, 15), QSize(tile.width() / 2, 30));
            count += whitePixels(shot, middle) > 20 ? 1 : 0;
        }
        return count;
    };
    QDeadlineTimer deadline(60000);
    int shown = 0;
    while (!deadline.hasExpired() && (shown = marked(QStringLiteral("lost"))) < 4)
        QThread::msleep(1000);
    QCOMPARE(shown, 4);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.driver().sql(activity, disconnects), QStringLiteral("1"), 30000);

    QString error;
    QVERIFY2(recorder.startEmulator(&error, true), qPrintable(error));
    QVERIFY2(recorder.device().waitFor(isLogin, 3, 120000), "the program did not log in again");
    const auto reselected = [this] {
        int first = -1, second = -1;
        streamConnections(&first, &second);
        return first >= 0 && changeProblem(first, 0).isEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(reselected(), 60000);
    QCOMPARE(waitForTints(m_tiles, QStringLiteral("back")), QList<int>({0, 1, 2, 3}));
    for (int i = 0; i < m_tiles.size(); ++i)
        QVERIFY2(m_fixture.driver().videoMoves(pictureOf(m_tiles.at(i)), QStringLiteral("back-tile%1").arg(i + 1)),
                 qPrintable(QStringLiteral("tile %1 does not move again").arg(i + 1)));
    QCOMPARE(marked(QStringLiteral("back-marks")), 0);
    // Three logins, or more: on a loaded machine the program's first reconnect may give up
    // before its third device is in and log in again from the start.
    QVERIFY(recorder.logins().size() >= 3);
}

QTEST_MAIN(TestRecorderProgram)
#include "tst_recorderprogram.moc"
