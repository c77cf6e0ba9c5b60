// The own-format clip writer, fed with the frames of two channels; every clip is read back byte
// by byte by clip_validator.py.

#include "NVRExport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <thread>

namespace {

const QString kPlayerName = QStringLiteral("tst_nvrexport-player.exe");
// The length matters: initTestCase expects 16 bytes written, twoChannelClipReadsBack reads 16
// back, and validate passes the size on to the validator.
const QByteArray kPlayer = QByteArrayLiteral("PLAYER-16-BYTES!");

// A frame of a channel at a time (milliseconds since the clip's first second).
struct Frame
{
    // The channel's own number, as in channels(), not its position in that list. The number 9
    // stands for a channel that is not exported.
    int channel;
    uint32_t kind;
    bool key;
    // May run past 1000; Record carries whole seconds over into the record's time.
    qint64 ms;
    QByteArray payload;
};

// Turns a frame into the writer's record, with `base` as the Unix second that the frame's
// milliseconds count from. Any kind other than video is filled in as audio.
MCX_CAP_DATA Record(const Frame &frame, qint64 base)
{
    MCX_CAP_DATA record;
    std::memset(&record, 0, sizeof record);
    // With base 1000000 and ms 1040 this is 1000001040, which gives 1000001 seconds and 40
    // milliseconds below.
    const qint64 at = base * 1000 + frame.ms;
    // UTC keeps the calendar fields and the Unix seconds of the record in step, whatever the time
    // zone of the machine.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(at, Qt::UTC);
    record.kind = frame.kind;
    record.channel = frame.channel;
    record.year = uint16_t(time.date().year());
    record.month = uint16_t(time.date().month());
    record.day = uint16_t(time.date().day());
    record.hour = uint16_t(time.time().hour());
    record.minute = uint16_t(time.time().minute());
    record.second = uint16_t(time.time().second());
    record.seconds = uint64_t(at / 1000);
    record.milliseconds = uint64_t(at % 1000);
    // A borrowed pointer: the record does not own these bytes, so the frame's payload has to
    // outlive its use.
    record.payload = reinterpret_cast<const uint8_t *>(frame.payload.constData());
    record.payloadSize = frame.payload.size();
    if (frame.kind == MCX_CAP_VIDEO) {
        record.format = VIDEO_FORMAT_H264;
        record.width = 640;
        record.height = 360;
        record.video.keyFrame = frame.key ? 1 : 0;
    } else {
        record.format = AUDIO_FORMAT_G711U;
        // At 8000 samples a second this is one byte a sample, so the 160-byte audio payloads of
        // TwoChannels last 20 ms.
        record.bitRate = 64000;
        record.audio.sampleRate = 8000;
    }
    return record;
}

// `seconds` of 25 fps video (a key frame each second) and 8 audio frames a second on channels
// 3 and 7; both channels' video frames share their times.
QVector<Frame> TwoChannels(int seconds, int payloadSize)
{
    QVector<Frame> frames;
    for (int n = 0; n < seconds * 25; ++n) {
        // The list is not in time order: for one n, channel 3's audio at n * 40 + 5 comes before
        // channel 7's video at n * 40. Tests that check order depend on the writer's merge.
        for (int channel : {3, 7}) {
            // The fill byte follows the frame number and byte 0 names the channel, so neighbouring
            // frames and the two channels differ. payloadSize must be at least 1.
            QByteArray payload(payloadSize, char(n));
            payload[0] = char(channel);
            frames.append({channel, MCX_CAP_VIDEO, n % 25 == 0, n * 40, payload});
            // Every third video frame brings an audio frame, and the second condition caps them.
            // For 3 seconds n reaches 72 in 25 steps of three, and n / 3 = 24 is refused, which
            // leaves 24 per channel.
            if (n % 3 == 0 && n / 3 < seconds * 8)
                frames.append({channel, MCX_CAP_AUDIO, false, n * 40 + 5, QByteArray(160, char(0x7f))});
        }
    }
    return frames;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with initTestCase first and
// cleanupTestCase last. Each test builds its own writer; the tests share the temporary folder and
// the placeholder player.
class tst_NVRExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void twoChannelClipReadsBack();
    void silentChannelDoesNotHoldBackTheOther();
    void horizon_data();
    void horizon();
    void channelInARecordingGapDoesNotHoldTheOther();
    void producersOnTwoThreadsMeetTheWorker();
    void longerOldFileIsTruncated();
    void clipOnFullDeviceFails();
    void diskFullMidwayRemovesTheClip();
    void channelListOutsideLimitsFails_data();
    void channelListOutsideLimitsFails();
    void playerComesOnlyFromTheProgramFolder_data();
    void playerComesOnlyFromTheProgramFolder();
    void passwordHashTakesHalfThePassword_data();
    void passwordHashTakesHalfThePassword();

private:
    // With `hold`, nothing is written before the end notice, so that the merge sees every frame.
    bool writeClip(CNVRExport &writer, const QString &path, const QVector<Frame> &frames, bool hold = false);
    // An empty object means that the validator refused the clip or did not finish, so tests check
    // isEmpty() for both outcomes.
    QJsonObject validate(const QString &path, const QString &password, bool hashed);
    std::vector<_EXPORTCHANNELINFO> channels() const;

    // Removes itself with all clips when the test object is destroyed.
    QTemporaryDir m_dir;
    // Set in initTestCase, before the data functions run; one of them uses it as a row.
    QString m_playerPath;
};

void tst_NVRExport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The player is taken from the program's folder only: the test's own placeholder goes there.
    m_playerPath = QDir(QCoreApplication::applicationDirPath()).filePath(kPlayerName);
    QFile player(m_playerPath);
    QVERIFY(player.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is flushed and closed when `player` goes out of scope, before a writer looks for
    // it.
    QCOMPARE(player.write(kPlayer), qint64(16));
}

void tst_NVRExport::cleanupTestCase()
{
    // The program's folder lies outside m_dir, so the placeholder has to be removed by hand.
    QFile::remove(m_playerPath);
}

// The order counts: validate passes the names in this order. The second name holds a space, an
// underscore and Hangul, so its text has to survive the clip's encoding.
std::vector<_EXPORTCHANNELINFO> tst_NVRExport::channels() const
{
    return {{3, QStringLiteral("Cam 1")}, {7, QStringLiteral("NVR A_카메라 2")}};
}

// Runs a whole export in the order that the writer needs: settings, Initailize, the clip file, the
// frames, the end notice, Uninitialize. False can mean a refused setup as well as a clip that did
// not complete.
bool tst_NVRExport::writeClip(CNVRExport &writer, const QString &path, const QVector<Frame> &frames, bool hold)
{
    writer.m_waitForSyncFlag = hold;
    writer.SetSelectedCh(channels());
    writer.SetTotalBackupSec(3600);
    if (!writer.SetPlayerName(kPlayerName) || !writer.Initailize() || !writer.CreateOpenClipFile(path))
        return false;
    const qint64 base = QDateTime(QDate(2026, 5, 3), QTime(9, 5, 7), Qt::UTC).toSecsSinceEpoch();
    for (const Frame &frame : frames) {
        MCX_CAP_DATA record = Record(frame, base);
        writer.AddQueue(&record);
    }
    MCX_CAP_DATA last;
    std::memset(&last, 0, sizeof last);
    last.kind = MCX_CAP_END;
    // The end notice lies 60 s after the base, later than the last frame of the clips written
    // here, which are at most 3 s long.
    last.seconds = uint64_t(base + 60);
    writer.AddQueue(&last);
    // Complete() is asked after this call, when the writer has been shut down.
    writer.Uninitialize();
    return writer.Complete();
}

// Runs the validator as a process of its own and returns the JSON summary that it prints. `hashed`
// matches the flag given to the writer's constructor in each test.
QJsonObject tst_NVRExport::validate(const QString &path, const QString &password, bool hashed)
{
    QStringList arguments {QStringLiteral(TEST_SOURCE_DIR "/clip_validator.py"),
                           path,
                           QStringLiteral("--player-size"),
                           QString::number(kPlayer.size()),
                           QStringLiteral("--names"),
                           channels()[0].name + QLatin1Char(',') + channels()[1].name};
    // An empty password leaves the option out altogether instead of passing an empty argument.
    if (!password.isEmpty())
        arguments << QStringLiteral("--password") << password;
    if (hashed)
        arguments << QStringLiteral("--hash");
    QProcess validator;
    validator.start(QStringLiteral("/usr/bin/python3"), arguments);
    // Also false when the process could not be started, so a missing interpreter ends here too.
    if (!validator.waitForFinished(60000))
        return QJsonObject();
    const QByteArray out = validator.readAllStandardOutput();
    if (validator.exitCode() != 0) {
        qWarning("%s%s", out.constData(), validator.readAllStandardError().constData());
        return QJsonObject();
    }
    // Output that is not a JSON object gives an empty object as well, and so counts as a refusal.
    return QJsonDocument::fromJson(out).object();
}

void tst_NVRExport::twoChannelClipReadsBack()
{
    const QString path = m_dir.filePath(QStringLiteral("two.exe"));
    QVector<Frame> frames = TwoChannels(3, 900);
    // A channel the clip does not hold: dropped, not filed as the first channel.
    frames.insert(10, {9, MCX_CAP_VIDEO, true, 400, QByteArray(50, 'x')});
    CNVRExport writer(true);
    writer.m_password = QStringLiteral("abc");
    // Held back until the end notice, the merge sees all frames at once, so the exact order and
    // the block count below do not depend on thread timing.
    QVERIFY(writeClip(writer, path, frames, true));

    QFile clip(path);
    QVERIFY(clip.open(QIODevice::ReadOnly));
    // The clip begins with the player's bytes, and the recorded data comes after them.
    QCOMPARE(clip.read(16), kPlayer);
    clip.close();
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("two.hash"))));

    const QJsonObject summary = validate(path, QStringLiteral("abc"), true);
    QVERIFY(!summary.isEmpty());
    QCOMPARE(summary.value(QStringLiteral("channels")).toInt(), 2);
    const QJsonArray written = summary.value(QStringLiteral("frames")).toArray();
    // Each channel has 75 video and 24 audio frames, so 198 are expected; the inserted frame of
    // channel 9 makes 199 and is taken off again.
    QCOMPARE(written.size(), frames.size() - 1);
    // Block 1 holds the first frame alone; the other three first streams (a video and two audio)
    // open a block each within the first second, and the next two seconds one each.
    QCOMPARE(summary.value(QStringLiteral("blocks")).toInt(), 1 + 3 + 2);
    // Time order across the channels; at equal times the later channel first.
    for (int i = 1; i < written.size(); ++i) {
        const QJsonArray before = written.at(i - 1).toArray();
        const QJsonArray now = written.at(i).toArray();
        // Entries 3 and 4 are seconds and nanoseconds. Each fits a double exactly, but their sum
        // of about 1.8e18 would not, so it is formed in 64-bit integers.
        const qint64 t0 = qint64(before.at(3).toDouble()) * 1000000000LL + qint64(before.at(4).toDouble());
        const qint64 t1 = qint64(now.at(3).toDouble()) * 1000000000LL + qint64(now.at(4).toDouble());
        QVERIFY2(t0 <= t1, qPrintable(QStringLiteral("frame %1 out of order").arg(i)));
        // The strict comparison also fails if one channel turns up twice at the same time.
        if (t0 == t1)
            QVERIFY(before.at(0).toInt() > now.at(0).toInt());
    }

    // The validator itself refuses a clip whose index list differs from the headers in place.
    const QString damaged = m_dir.filePath(QStringLiteral("damaged.exe"));
    // A copy is damaged, so the intact clip has already shown that the validator accepts these
    // bytes with this password.
    QVERIFY(QFile::copy(path, damaged));
    QFile bad(damaged);
    QVERIFY(bad.open(QIODevice::ReadWrite));
    // Two channels with a key frame in each of three seconds give 6; channel 9's key frame is not
    // in the clip and must not be counted.
    int keyFrames = 0;
    for (const Frame &frame : qAsConst(frames))
        keyFrames += frame.key && frame.channel != 9 ? 1 : 0;
    // With 6 key frames the position is 36 * 6 + 20 = 236 bytes before the end. A change to the
    // layout of the clip's tail has to be followed here.
    QVERIFY(bad.seek(bad.size() - 36 * keyFrames - 20));
    QVERIFY(bad.write("\x5a", 1) == 1);
    // Closing flushes the changed byte before the validator opens the file from another process.
    bad.close();
    QVERIFY(validate(damaged, QStringLiteral("abc"), true).isEmpty());
}

void tst_NVRExport::silentChannelDoesNotHoldBackTheOther()
{
    const QString path = m_dir.filePath(QStringLiteral("silent.exe"));
    CNVRExport writer(false);
    writer.m_waitForSyncFlag = false;
    writer.SetSelectedCh(channels());
    QVERIFY(writer.SetPlayerName(kPlayerName));
    QVERIFY(writer.Initailize());
    QVERIFY(writer.CreateOpenClipFile(path));
    // The size waited for below is 16 + 4096 + 512 + 50 * 560 = 32624 bytes, so two of the three
    // seconds of video have to be on disk.
    for (const Frame &frame : TwoChannels(3, 500)) {
        if (frame.channel != 3)
            continue;
        MCX_CAP_DATA record = Record(frame, 1000000);
        // 0 means that the frame was taken; a writer that has failed returns -1.
        QCOMPARE(writer.AddQueue(&record), 0);
    }
    // Channel 7 never delivered: channel 3's frames up to its latest second are written at once.
    QTRY_VERIFY(QFileInfo(path).size() > kPlayer.size() + 4096 + 2 * 256 + 2 * 25 * (60 + 500));
    // No end notice was sent, so Uninitialize alone has to bring the clip to a complete end.
    writer.Uninitialize();
    QVERIFY(writer.Complete());
    QVERIFY(!validate(path, QString(), false).isEmpty());
}

void tst_NVRExport::horizon_data()
{
    // The latest second received from each channel, where 0 stands for a channel that has sent
    // nothing yet.
    QTest::addColumn<QVector<uint>>("latest");
    // How long each channel has been silent, at the same index as `latest`.
    QTest::addColumn<QVector<qint64>>("quietMs");
    QTest::addColumn<qulonglong>("horizon");
    const uint t = 1000000;
    // A single channel sets the horizon itself, even after 60 s of silence.
    QTest::newRow("one channel") << QVector<uint> {t} << QVector<qint64> {60000} << qulonglong(t);
    QTest::newRow("the oldest second both reached")
        << QVector<uint> {t + 3, t + 5} << QVector<qint64> {0, 0} << qulonglong(t + 3);
    QTest::newRow("a channel not begun") << QVector<uint> {0, t + 5} << QVector<qint64> {0, 0} << qulonglong(t + 5);
    // The slower channel is exactly 10 s behind, so the bound and the older second agree on t.
    QTest::newRow("lag bound") << QVector<uint> {t, t + 10} << QVector<qint64> {0, 0} << qulonglong(t);
    // The lag is cut at 10 s behind the newest channel: t + 1800 - 10 = t + 1790.
    QTest::newRow("a channel in a recording gap")
        << QVector<uint> {t, t + 1800} << QVector<qint64> {0, 0} << qulonglong(t + 1790);
    // Above 5000 ms of silence a channel no longer holds the others back; the next row shows that
    // 5000 itself still counts.
    QTest::newRow("a quiet channel") << QVector<uint> {t, t + 5} << QVector<qint64> {5001, 0} << qulonglong(t + 5);
    QTest::newRow("quiet at the bound") << QVector<uint> {t, t + 5} << QVector<qint64> {5000, 0} << qulonglong(t);
    // With no channel left to wait for, the newest second is taken.
    QTest::newRow("all quiet") << QVector<uint> {t, t + 5} << QVector<qint64> {9000, 9000} << qulonglong(t + 5);
    QTest::newRow("none yet") << QVector<uint> {0, 0} << QVector<qint64> {0, 0} << qulonglong(0);
}

void tst_NVRExport::horizon()
{
    QFETCH(QVector<uint>, latest);
    QFETCH(QVector<qint64>, quietMs);
    QFETCH(qulonglong, horizon);
    // The test table carries Qt vectors, whereas the function is called with standard ones.
    const std::vector<uint32_t> seconds(latest.begin(), latest.end());
    const std::vector<qint64> quiet(quietMs.begin(), quietMs.end());
    QCOMPARE(qulonglong(CNVRExport::HorizonOf(seconds, quiet)), horizon);
}

void tst_NVRExport::channelInARecordingGapDoesNotHoldTheOther()
{
    // Channel 7 recorded the first two seconds only; channel 3 goes on for a minute. The writer
    // used to keep every frame of channel 3 in memory until the end (some 900 MB for half an hour
    // at 4 Mbit/s); now they reach the file while the export still runs.
    const QString path = m_dir.filePath(QStringLiteral("gap.exe"));
    CNVRExport writer(false);
    writer.m_waitForSyncFlag = false;
    writer.SetSelectedCh(channels());
    QVERIFY(writer.SetPlayerName(kPlayerName));
    QVERIFY(writer.Initailize());
    QVERIFY(writer.CreateOpenClipFile(path));
    const int payload = 2000;
    const QVector<Frame> frames = TwoChannels(60, payload);
    int written = 0;
    for (const Frame &frame : frames) {
        // Channel 7's last second is 1000001 while channel 3 goes on to 1000059. The 10 s bound of
        // the horizon then lets everything up to 1000049 out, well past the 40 s asked for below.
        if (frame.channel == 7 && frame.ms >= 2000)
            continue;
        MCX_CAP_DATA record = Record(frame, 1000000);
        QCOMPARE(writer.AddQueue(&record), 0);
        // Counts 40 * 25 = 1000 video frames, so the file has to exceed 2,000,000 bytes. Audio and
        // headers are left out of the count and only add to the size.
        written += frame.channel == 3 && frame.kind == MCX_CAP_VIDEO && frame.ms < 40000 ? 1 : 0;
    }
    // At least channel 3's first 40 s, with no end notice sent.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > qint64(written) * payload, 30000);
    writer.Uninitialize();
    QVERIFY(writer.Complete());
    QVERIFY(!validate(path, QString(), false).isEmpty());
}

void tst_NVRExport::producersOnTwoThreadsMeetTheWorker()
{
    // Each channel's frames come on a thread of their own while the worker writes.
    const QString path = m_dir.filePath(QStringLiteral("threads.exe"));
    CNVRExport writer(true);
    writer.m_waitForSyncFlag = false;
    writer.SetSelectedCh(channels());
    QVERIFY(writer.SetPlayerName(kPlayerName));
    QVERIFY(writer.Initailize());
    QVERIFY(writer.CreateOpenClipFile(path));
    const QVector<Frame> frames = TwoChannels(4, 300);
    // Both threads read the same constant list and copy nothing out of it; the writer's queue is
    // where they meet.
    const auto produce = [&](int channel) {
        for (const Frame &frame : frames) {
            if (frame.channel != channel)
                continue;
            MCX_CAP_DATA record = Record(frame, 1000000);
            writer.AddQueue(&record);
        }
    };
    std::thread first(produce, 3);
    std::thread second(produce, 7);
    // Both producers have to be done before the end notice, or frames could arrive after it.
    first.join();
    second.join();
    MCX_CAP_DATA last;
    std::memset(&last, 0, sizeof last);
    last.kind = MCX_CAP_END;
    writer.AddQueue(&last);
    writer.Uninitialize();
    QVERIFY(writer.Complete());
    const QJsonObject summary = validate(path, QString(), true);
    QVERIFY(!summary.isEmpty());
    // Four seconds give 100 video and 32 audio frames a channel, 264 in all. A frame lost between
    // the threads shows up here.
    QCOMPARE(summary.value(QStringLiteral("frames")).toArray().size(), frames.size());
}

void tst_NVRExport::longerOldFileIsTruncated()
{
    const QString path = m_dir.filePath(QStringLiteral("old.exe"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // 2 MiB of old data, against about 7.5 kB of payload in the new clip. If the old tail stayed,
    // the size check below would fail.
    QVERIFY(old.write(QByteArray(2 << 20, 'o')) == (2 << 20));
    old.close();
    CNVRExport writer(false);
    QVERIFY(writeClip(writer, path, TwoChannels(1, 100)));
    QVERIFY(QFileInfo(path).size() < (1 << 20));
    QVERIFY(!validate(path, QString(), false).isEmpty());
}

void tst_NVRExport::clipOnFullDeviceFails()
{
    // A clip whose writes all fail (a full disk) used to end as if it had been written.
    const QString path = m_dir.filePath(QStringLiteral("full.exe"));
    // The clip's path is a link to a device on which every write fails for lack of space, so no
    // real disk has to be filled.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), path));
    CNVRExport writer(false);
    QVERIFY(!writeClip(writer, path, TwoChannels(1, 100)));
    // exists() follows links, so the link itself is tested for separately.
    QVERIFY(!QFileInfo(path).isSymLink());
    QVERIFY(!QFileInfo::exists(path));
}

void tst_NVRExport::diskFullMidwayRemovesTheClip()
{
    // The disk fills up after the player and some frames: the clip used to be cut silently.
    const QString path = m_dir.filePath(QStringLiteral("midway.exe"));
    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises this signal, which by default ends the process. Ignored, it
    // lets the write return an error that the writer can handle.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered; the hard one stays, so the process may raise it again. 64
    // KiB hold the player and some frames, but not the 200,000 bytes of video.
    small.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    CNVRExport writer(true);
    // The result is kept for later: a failing QVERIFY returns at once, and would leave the limit
    // in force for the tests that follow.
    const bool complete = writeClip(writer, path, TwoChannels(2, 2000));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    QVERIFY(!complete);
    QVERIFY(writer.Failed());
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("midway.hash"))));
    MCX_CAP_DATA record = Record(TwoChannels(1, 10).first(), 0);
    QCOMPARE(writer.AddQueue(&record), -1);
}

void tst_NVRExport::channelListOutsideLimitsFails_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("taken");
    QTest::newRow("none") << 0 << false;
    QTest::newRow("one") << 1 << true;
    QTest::newRow("128") << 128 << true;
    QTest::newRow("129") << 129 << false;
}

void tst_NVRExport::channelListOutsideLimitsFails()
{
    QFETCH(int, count);
    QFETCH(bool, taken);
    std::vector<_EXPORTCHANNELINFO> list;
    // Numbers run from 0 to count - 1, so they are distinct and only the length of the list
    // decides.
    for (int i = 0; i < count; ++i)
        list.push_back({i, QString::number(i)});
    CNVRExport writer(false);
    writer.SetSelectedCh(list);
    QCOMPARE(writer.Initailize(), taken);
    // Also called after a refused Initailize, which it has to bear.
    writer.Uninitialize();
}

void tst_NVRExport::playerComesOnlyFromTheProgramFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("named");
    QTest::newRow("climbs out") << "../" + kPlayerName << false;
    // This file exists, so the refusal is due to the path in the name and not to a missing player.
    QTest::newRow("absolute") << m_playerPath << false;
    QTest::newRow("dot dot") << ".." << false;
    // A plain name is accepted without looking for the file; its absence shows when the clip is
    // created.
    QTest::newRow("missing") << "no-such-player.exe" << true;
}

void tst_NVRExport::playerComesOnlyFromTheProgramFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, named);
    CNVRExport writer(false);
    QCOMPARE(writer.SetPlayerName(name), named);
    // A refused name changes nothing: the default name stays.
    QCOMPARE(writer.PlayerName(), named ? name : QStringLiteral("Framecast.exe"));
    if (!named)
        return;
    const QString path = m_dir.filePath(QStringLiteral("noplayer.exe"));
    writer.SetSelectedCh(channels());
    QVERIFY(writer.Initailize());
    QVERIFY(!writer.CreateOpenClipFile(path));
    QVERIFY(!QFileInfo::exists(path));
}

void tst_NVRExport::passwordHashTakesHalfThePassword_data()
{
    QTest::addColumn<QString>("password");
    // The bytes expected to go into the digest, written out by hand so that the test does not
    // repeat the conversion.
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("empty") << QString() << QByteArray();
    // Three characters: the first as four bytes and the two low bytes of the second.
    QTest::newRow("abc") << "abc" << QByteArray("a\0\0\0b\0", 6);
    // Four characters give 4 * 2 = 8 bytes, which are the first two characters at four bytes each.
    QTest::newRow("four") << "abcd" << QByteArray("a\0\0\0b\0\0\0", 8);
}

void tst_NVRExport::passwordHashTakesHalfThePassword()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, input);
    // An empty password yields an empty result, not the digest of no bytes, which would be 32 hex
    // digits.
    const QByteArray expected
        = password.isEmpty() ? QByteArray() : QCryptographicHash::hash(input, QCryptographicHash::Md5).toHex();
    QCOMPARE(CNVRExport::PasswordToHash(password), expected);
}

// No window system is needed, but the application object is: applicationDirPath() depends on it.
QTEST_GUILESS_MAIN(tst_NVRExport)
#include "tst_nvrexport.moc"
