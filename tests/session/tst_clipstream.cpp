// The clip stream and the export session's bookkeeping against the skeleton plug-in: what the
// session tells the export's owner, how the clip stream measures progress, what it opens for
// each format, how the MP4 writer names and starts its files, which registration-service
// answers a connect uses, and that an export is called finished only when its clip stands
// complete (read back with ffmpeg, the activity log with sqlite3).
#include "ClipTestSupport.h"
#include "SessionTestSupport.h"
#include "XDIClipStream.h"
#include "XDIManage.h"

#include "FFFileWriter.h"
#include "Mp4Export.h"

#include "Database/ActiveLogDatabase.h"
#include "Framework/XDIRecords.h"
#include "Session/AppServices.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

namespace {

// What a message channel delivered.
struct Delivered
{
    // Guards both lists, since a message may arrive on another thread than the one that checks it.
    // The lists run in parallel: entry i of values belongs to entry i of ids, so both are appended
    // under one lock.
    QMutex mutex;
    QList<unsigned> ids;
    QList<unsigned long long> values;

    // A plain function is registered, so the receiving object travels as a number in the last
    // argument and must stay alive while messages can still come. Of the two message values the
    // second is kept.
    static void OnMessage(unsigned int id, unsigned long long, unsigned long long second, unsigned long long user)
    {
        auto *self = reinterpret_cast<Delivered *>(quintptr(user));
        QMutexLocker locker(&self->mutex);
        self->ids << id;
        self->values << second;
    }
    QList<unsigned long long> valuesOf(unsigned id)
    {
        QMutexLocker locker(&mutex);
        QList<unsigned long long> found;
        for (int i = 0; i < ids.size(); ++i) {
            if (ids.at(i) == id)
                found << values.at(i);
        }
        return found;
    }
};

// Takes int because values such as 0xce do not fit a signed char and would be refused as narrowing
// inside braces. The length comes from the list, so zero bytes are kept.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray data;
    for (int value : values)
        data.append(char(value));
    return data;
}

} // namespace

// The tests share one hub, one activity log and one set of encoded pictures. Cameras added by one
// test stay in the hub for the next, and log rows pile up, so the tests compare row counts with
// those taken before their own export.
class tst_ClipStream : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void exportSizeIsHandedOnAsTheSize();
    void refusedSecondLoginFailsTheExport();
    void exportStreamsMergeTheirKinds();
    void streamMaskOfKinds_data();
    void streamMaskOfKinds();
    void progressFollowsTheFirstFrame();
    void pluginWrittenFormatOpensNoClip();
    void unknownFormatInitializesNothing();
    void parameterSetsOfKeyFrames_data();
    void parameterSetsOfKeyFrames();
    void clipNamesFollowTheChannel_data();
    void clipNamesFollowTheChannel();
    void deviceNamesStayInsideTheFolder_data();
    void deviceNamesStayInsideTheFolder();
    void writerWithoutKeyFrameLeavesNoFile();
    void startWithoutAPlaceForTheClipsFails_data();
    void startWithoutAPlaceForTheClipsFails();
    void ownClipOfTwoChannels_data();
    void ownClipOfTwoChannels();
    void exportIsFinishedOnlyWithItsClip_data();
    void exportIsFinishedOnlyWithItsClip();
    void pluginWrittenExportNeedsItsFile_data();
    void pluginWrittenExportNeedsItsFile();
    void zoveroAnswersInUse_data();
    void zoveroAnswersInUse();

private:
    // Returns an empty pointer when the hub refuses the device, as QVERIFY cannot be used in a
    // function that returns a value; callers check the result.
    TySpDeviceInfo addCamera(int channel);
    int deviceLogRows(int kind);

    QTemporaryDir m_dir;
    QScopedPointer<CCatalogueHub> m_hub;
    QString m_logFile;
    // One encoded picture per entry, with a flag that is true for a key frame. Its order is the
    // order of sending.
    QList<QPair<QByteArray, bool>> m_h264;
    QList<QPair<QByteArray, bool>> m_jpeg;
};

void tst_ClipStream::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_hub.reset(new CCatalogueHub(m_dir.path()));
    m_logFile = m_dir.filePath(QStringLiteral("activeLog.db3"));
    Database::QActiveLogDatabase *log = Database::QActiveLogDatabase::GetInstance();
    QVERIFY(log->initLedgerix(m_logFile, QStringLiteral("QSQLITE"), {}, {}, {}, {}));
    log->createTable();
    QString errors;
    // Encoded once for the whole class, because the export tests send the same pictures in each of
    // their rows.
    QVERIFY2(MakeTestPictures(m_dir.filePath(QStringLiteral("pictures.h264")), false, 2, &m_h264, &errors),
             qPrintable(errors));
    QVERIFY2(MakeTestPictures(m_dir.filePath(QStringLiteral("pictures.mjpeg")), true, 2, &m_jpeg, &errors),
             qPrintable(errors));
}

void tst_ClipStream::cleanupTestCase()
{
    Database::QActiveLogDatabase::ReleaseInstance();
    CAppServices::ReleaseInstance();
}

int tst_ClipStream::deviceLogRows(int kind)
{
    // The rows are counted in the database file itself, so writes still under way must be finished
    // first, or the row of an export that has just ended could be missed.
    Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(-1);
    return DeviceLogRows(m_logFile, kind, int(Database::QActiveLogDatabase::CATEGORY_DEVICE));
}

TySpDeviceInfo tst_ClipStream::addCamera(int channel)
{
    TySpDeviceInfo device = MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100);
    device->SetDeviceChannel(channel);
    if (!m_hub->CreateDevice(device, false, false))
        return {};
    return device;
}

void tst_ClipStream::exportSizeIsHandedOnAsTheSize()
{
    const TySpDeviceInfo device = addCamera(0);
    QVERIFY(device);
    Delivered delivered;
    CXDIManage session(3, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    session.RegisterHandler(&Delivered::OnMessage, reinterpret_cast<quintptr>(&delivered));
    QVERIFY(session.ConnectExportSession(false));
    {
        // The plug-in's record lives during its delivery only.
        uint64_t size = 987654321;
        _XDINOTIFYMSG message;
        message.type = XDI_MSG_EXPORT_SIZE;
        message.param1 = reinterpret_cast<quintptr>(&size);
        session.OnXDIExportMessageCore(session.GetExportAdapter()->GetHandle(), &message);
        size = 0;
    }
    QTRY_COMPARE_WITH_TIMEOUT(delivered.valuesOf(7), QList<unsigned long long> {987654321ULL}, 10000);
    session.DisconnectExportSession();
}

void tst_ClipStream::refusedSecondLoginFailsTheExport()
{
    const TySpDeviceInfo device = addCamera(0);
    QVERIFY(device);
    Delivered delivered;
    CXDIManage session(4, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    session.RegisterHandler(&Delivered::OnMessage, reinterpret_cast<quintptr>(&delivered));
    // The second pair of credentials has to be set before the plug-in asks for it. The first
    // request is answered with them and reports nothing to the owner.
    session.setExportDXAULoginInfo(QStringLiteral("second"), QStringLiteral("word"));
    QVERIFY(session.ConnectExportSession(false));
    _XDINOTIFYMSG message;
    message.type = XDI_MSG_SECOND_LOGIN;
    const unsigned long long handle = session.GetExportAdapter()->GetHandle();
    session.OnXDIExportMessageCore(handle, &message);
    QCOMPARE(delivered.valuesOf(5).size(), 0);
    // Asked again: the login was refused, and sending it again would be refused again.
    session.OnXDIExportMessageCore(handle, &message);
    QCOMPARE(delivered.valuesOf(5).size(), 1);

    // A new export session may log in again.
    QVERIFY(session.ConnectExportSession(false));
    // The handle is asked for again, not reused, because connecting anew may have replaced the
    // adapter. The count stays at 1: the new session has its one login attempt back.
    session.OnXDIExportMessageCore(session.GetExportAdapter()->GetHandle(), &message);
    QCOMPARE(delivered.valuesOf(5).size(), 1);
    session.DisconnectExportSession();
}

void tst_ClipStream::exportStreamsMergeTheirKinds()
{
    const TySpDeviceInfo first = addCamera(0);
    const TySpDeviceInfo second = addCamera(1);
    QVERIFY(first && second);
    CXDIManage session(5, PX_DEVICE_ONVIF_CAMERA, first->GetGuid(), 100, m_hub.data(), false);
    QVERIFY(session.ConnectExportSession(false));
    const QDateTime at = QDateTime::currentDateTimeUtc();
    // The kinds are bits, and one camera keeps one entry: opening 1 and then 2 gives 3, and
    // closing 1 leaves 2. Closing the last kind takes the entry off the list.
    session.OpenExportStream(first->GetGuid(), at, 1);
    session.OpenExportStream(first->GetGuid(), at, 2);
    session.OpenExportStream(second->GetGuid(), at, 4);
    using Entries = QList<QPair<QString, unsigned int>>;
    QCOMPARE(session.GetExportStreams(), (Entries {{first->GetGuid(), 3u}, {second->GetGuid(), 4u}}));
    session.CloseExportStream(first->GetGuid(), 1);
    QCOMPARE(session.GetExportStreams(), (Entries {{first->GetGuid(), 2u}, {second->GetGuid(), 4u}}));
    session.CloseExportStream(first->GetGuid(), 2);
    QCOMPARE(session.GetExportStreams(), (Entries {{second->GetGuid(), 4u}}));
    // This call does not merge. The same camera listed twice gives two entries, which with the
    // second camera's makes three.
    session.OpenExportStreamEx({first->GetGuid(), first->GetGuid()}, at, 1);
    QCOMPARE(session.GetExportStreams().size(), 3);
    // Clears the whole list, including the second camera's entry of kind 4, although the argument
    // is 1.
    session.CloseExportStreamAll(1);
    QCOMPARE(session.GetExportStreams(), Entries());
    session.DisconnectExportSession();
    QVERIFY(!session.IsExportInitialized());
}

void tst_ClipStream::streamMaskOfKinds_data()
{
    QTest::addColumn<unsigned>("kinds");
    QTest::addColumn<unsigned>("mask");
    QTest::newRow("video") << 1u << 5u;
    QTest::newRow("audio") << 2u << 6u;
    QTest::newRow("third") << 4u << 12u;
    // The masks of the single kinds combine by OR: 5, 6 and 12 together give 15.
    QTest::newRow("all") << 7u << 15u;
}

void tst_ClipStream::streamMaskOfKinds()
{
    QFETCH(unsigned, kinds);
    QFETCH(unsigned, mask);
    QCOMPARE(CXDIManage::ExportStreamMask(kinds), mask);
}

void tst_ClipStream::progressFollowsTheFirstFrame()
{
    CXDIManage session(6, PX_DEVICE_ONVIF_CAMERA, QString(), 100, m_hub.data(), false);
    CXDIClipStream clip(session, 6, 100, nullptr, false);
    Delivered delivered;
    clip.RegisterHandler(&Delivered::OnMessage, reinterpret_cast<quintptr>(&delivered));
    const QDateTime start(QDate(2021, 3, 4), QTime(5, 6, 0), Qt::UTC);
    // The range is set by hand, as no export is started here; the 60 seconds below are what the
    // percentage is measured against.
    clip.m_startTime = start;
    clip.m_endTime = start.addSecs(60);
    clip.setTotalBackupTime(60);
    _XDIDATAVIDEO header;
    header.codec = XDI_VIDEO_CODEC_H264;
    header.frameType = XDI_FRAME_I;
    const QByteArray payload(16, '\1');
    // Sends one key frame at the given number of seconds after the asked start. Header and payload
    // belong to the test and outlive each call, since the frame just points to them.
    const auto frameAt = [&](qint64 seconds) {
        _XDISTREAMDATA frame;
        frame.dataType = XDI_STREAM_DATA_VIDEO;
        frame.channel = 0;
        frame.data = reinterpret_cast<const uint8_t *>(payload.constData());
        frame.length = uint32_t(payload.size());
        frame.header = &header;
        frame.mediaSec = start.toSecsSinceEpoch() + seconds;
        clip.OnReceive(&frame);
    };
    // The device's first frame comes 2 s after the asked start: the range moves with it.
    frameAt(2);
    QCOMPARE(clip.GetStartTime(), start.addSecs(2));
    QCOMPARE(clip.GetEndTime(), start.addSecs(62));
    // Measured from the moved start: (32 - 2) of 60 seconds is 50 percent. The first frame stands
    // at 0 percent, and the list holding just 50 shows that it brought no message.
    frameAt(32);
    QTRY_COMPARE_WITH_TIMEOUT(delivered.valuesOf(2), QList<unsigned long long> {50ULL}, 10000);
    // The same percent again, and an earlier frame, report nothing.
    frameAt(32);
    // This is (10 - 2) of 60 seconds, about 13 percent. Reporting it would make the owner's
    // progress run backwards after 50.
    frameAt(10);
    frameAt(62);
    QTRY_COMPARE_WITH_TIMEOUT(delivered.valuesOf(2), (QList<unsigned long long> {50ULL, 100ULL}), 10000);
}

void tst_ClipStream::pluginWrittenFormatOpensNoClip()
{
    CXDIManage session(7, PX_DEVICE_ONVIF_CAMERA, QString(), 100, m_hub.data(), false);
    CXDIClipStream clip(session, 7, 100, nullptr, false);
    // With format 2 the plug-in writes the file, so Initialize succeeds without creating one. The
    // pattern below also catches a file made under the same name with an extension added.
    clip.m_nFormat = 2;
    clip.m_strFilePath = m_dir.filePath(QStringLiteral("written by the device"));
    QVERIFY(clip.Initialize());
    QVERIFY(!QFileInfo::exists(clip.m_strFilePath));
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("written*")}, QDir::Files), QStringList());
}

void tst_ClipStream::unknownFormatInitializesNothing()
{
    CXDIManage session(8, PX_DEVICE_ONVIF_CAMERA, QString(), 100, m_hub.data(), false);
    CXDIClipStream clip(session, 8, 100, nullptr, false);
    // The other tests initialize formats 1, 2 and 4; a number in between must be refused, not
    // treated as one of its neighbours.
    clip.m_nFormat = 3;
    QVERIFY(!clip.Initialize());
}

void tst_ClipStream::parameterSetsOfKeyFrames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("hevc");
    QTest::addColumn<QByteArray>("sets");
    // The type of a unit is read from its first byte, and H.264 and H.265 keep it in different
    // bits. That is why the reader has to be told which of the two it is given.
    const QByteArray sps = bytes({0x67, 0x42, 0xc0, 0x15});
    const QByteArray pps = bytes({0x68, 0xce, 0x3c, 0x80});
    const QByteArray idr = bytes({0x65, 0x88, 0x84, 0x00, 0x10});
    const QByteArray four = bytes({0, 0, 0, 1});
    const QByteArray three = bytes({0, 0, 1});
    QTest::newRow("four-byte codes") << four + sps + four + pps + four + idr << false << four + sps + four + pps;
    // Short start codes are accepted, but the sets come out behind four-byte codes, so the result
    // looks the same whichever form the device sends.
    QTest::newRow("three-byte codes") << three + sps + three + pps + three + idr << false << four + sps + four + pps;
    // A unit that is neither a parameter set nor the picture is left out, and the sets around it
    // are still found.
    QTest::newRow("SEI between") << four + sps + four + pps + four + bytes({0x06, 0x05, 0x01}) + four + idr << false
                                 << four + sps + four + pps;
    QTest::newRow("picture only") << four + idr << false << QByteArray();
    QTest::newRow("no start code") << idr + idr << false << QByteArray();
    // The start code is the last thing in the buffer, so there is no unit byte to read; the reader
    // must stop there and return nothing.
    QTest::newRow("cut after the code") << four << false << QByteArray();
    const QByteArray vps = bytes({0x40, 0x01, 0x0c});
    const QByteArray hsps = bytes({0x42, 0x01, 0x01});
    const QByteArray hpps = bytes({0x44, 0x01, 0xc1});
    const QByteArray hidr = bytes({0x26, 0x01, 0xaf});
    QTest::newRow("H.265") << four + vps + four + hsps + four + hpps + four + hidr << true
                           << four + vps + four + hsps + four + hpps;
}

void tst_ClipStream::parameterSetsOfKeyFrames()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, hevc);
    QFETCH(QByteArray, sets);
    QCOMPARE(FFFileWriter::ParameterSets(reinterpret_cast<const uint8_t *>(frame.constData()), frame.size(), hevc),
             sets);
}

void tst_ClipStream::clipNamesFollowTheChannel_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("perChannel");
    QTest::addColumn<QString>("name");
    QTest::newRow("marker") << "/x/clip[CH]" << 0 << true << "/x/clip[1].mp4";
    // The name is cut at the marker, so the tail is lost, and the channel is written counted from
    // one: channel 2 gives [3].
    QTest::newRow("text after the marker") << "/x/clip[CH]_tail" << 2 << true << "/x/clip[3].mp4";
    QTest::newRow("no marker") << "/x/clip" << 4 << true << "/x/clip_[5].mp4";
    // The given extension is recognized in capitals too and taken off before the channel is added;
    // otherwise the name would carry two.
    QTest::newRow("no marker, an extension") << "/x/a.MP4" << 0 << true << "/x/a_[1].mp4";
    // With a single file for all channels the number plays no part in the name.
    QTest::newRow("one file") << "/x/rec" << 4 << false << "/x/rec.mp4";
}

void tst_ClipStream::clipNamesFollowTheChannel()
{
    QFETCH(QString, path);
    QFETCH(int, channel);
    QFETCH(bool, perChannel);
    QFETCH(QString, name);
    QCOMPARE(Mp4Export::ClipName(path, channel, perChannel), name);
}

void tst_ClipStream::deviceNamesStayInsideTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    QTest::newRow("plain") << "NVR A_Cam 1"
                           << "NVR A_Cam 1";
    // Once the slashes are gone, the two dots are plain characters inside a name and no longer a
    // step up, so they may stay.
    QTest::newRow("climbs out") << "A/../B"
                                << "A..B";
    // The order matters. Taking out the slash leaves "....Cam", and then the leading dots go.
    // Stripping dots first would stop at the slash and leave "..Cam".
    QTest::newRow("leading dots") << "../..Cam"
                                  << "Cam";
    QTest::newRow("refused characters") << "a\\b:c?d*e<f>g|h"
                                        << "abcdefgh";
    QTest::newRow("only dots") << "..."
                               << "";
}

void tst_ClipStream::deviceNamesStayInsideTheFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, tag);
    QCOMPARE(Mp4Export::SafeFileTag(name), tag);
}

void tst_ClipStream::writerWithoutKeyFrameLeavesNoFile()
{
    const TySpDeviceInfo device = addCamera(6);
    QVERIFY(device);
    Mp4Export writer;
    std::vector<QString> keys {device->GetGuid(), QStringLiteral("no such device")};
    const QString base = m_dir.filePath(QStringLiteral("nokey[CH]"));
    // Start answers non-zero for success and zero for failure, while AddQueue answers 0 for
    // success and -1 for refusal. One known device is enough to start; the unknown key beside it
    // does no harm.
    QVERIFY(writer.Start(base, &keys, true, m_hub.data()) != 0);
    MCX_CAP_DATA record {};
    record.kind = MCX_CAP_VIDEO;
    record.channel = 6;
    record.format = VIDEO_FORMAT_H264;
    // A picture that is not a key frame. The writer accepts it for its known channel, but a file
    // cannot begin with it, so none may be left after Stop.
    const QByteArray payload = bytes({0, 0, 0, 1, 0x41, 0x9a, 0x02});
    record.payload = reinterpret_cast<const uint8_t *>(payload.constData());
    record.payloadSize = payload.size();
    QCOMPARE(writer.AddQueue(&record), 0);
    // No device among the keys has this channel, so the record is refused, not written to another
    // channel's clip.
    record.channel = 1;
    QCOMPARE(writer.AddQueue(&record), -1);
    writer.Stop();
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("nokey*")}, QDir::Files), QStringList());
}

void tst_ClipStream::startWithoutAPlaceForTheClipsFails_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("known");
    QTest::newRow("no device the hub knows") << "" << false;
    QTest::newRow("folder missing") << "missing/deeper" << true;
    QTest::newRow("folder is a file") << "a file" << true;
}

void tst_ClipStream::startWithoutAPlaceForTheClipsFails()
{
    // Such a start used to answer "started", and the export ran to its end without a file.
    QFETCH(QString, folder);
    QFETCH(bool, known);
    const TySpDeviceInfo device = addCamera(2);
    QVERIFY(device);
    QFile file(m_dir.filePath(QStringLiteral("a file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    std::vector<QString> keys {known ? device->GetGuid() : QStringLiteral("no such device")};
    // In the first row the folder is the existing test folder, so the unknown key alone causes the
    // failure. In the other rows the device is known and the place is at fault.
    const QString base = QDir(m_dir.filePath(folder)).filePath(QStringLiteral("clip[CH]"));
    Mp4Export writer;
    QCOMPARE(writer.Start(base, &keys, true, m_hub.data()), 0);
    MCX_CAP_DATA record {};
    record.kind = MCX_CAP_VIDEO;
    record.channel = 2;
    // The channel is that of the camera added above, so the refusal comes from the failed start
    // and not from a wrong channel.
    QCOMPARE(writer.AddQueue(&record), -1);
}

void tst_ClipStream::ownClipOfTwoChannels_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("clip") << false;
    // The clip's path leads to a full device: the export used to end without a clip as if done.
    QTest::newRow("full disk") << true;
}

void tst_ClipStream::ownClipOfTwoChannels()
{
    QFETCH(bool, fullDisk);
    const TySpDeviceInfo first = addCamera(0);
    const TySpDeviceInfo second = addCamera(1);
    QVERIFY(first && second);
    // The player opens a fisheye camera's view by the channel and lens its name carries.
    second->SetSupportFishEyeLens(true);
    // The validator is later given ",1|fisheyelens:IMV1-R360" as this camera's name: the channel
    // counted from zero, then the lens model.
    second->SetFishEyeLensModel(QStringLiteral("IMV1-R360"));
    // The player is taken from the program's folder: a placeholder of the test's own goes there.
    const QByteArray player = QByteArrayLiteral("PLAYER-16-BYTES!");
    const QString playerName = QStringLiteral("tst_clipstream-player.exe");
    const QString playerPath = QDir(QCoreApplication::applicationDirPath()).filePath(playerName);
    QFile playerFile(playerPath);
    QVERIFY(playerFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(playerFile.write(player), qint64(player.size()));
    playerFile.close();
    QVERIFY(CNVRExport::SetDefaultPlayerName(playerName));
    const QString folder = m_dir.filePath(QStringLiteral("own-%1").arg(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    const QString clipName = QDir(folder).filePath(QStringLiteral("clip.exe"));
    // Opening this path works, but each write to the device behind the link fails for lack of
    // space.
    if (fullDisk)
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), clipName));

    Delivered delivered;
    CXDIManage session(11, PX_DEVICE_ONVIF_CAMERA, first->GetGuid(), 100, m_hub.data(), false);
    session.RegisterHandler(&Delivered::OnMessage, reinterpret_cast<quintptr>(&delivered));
    CXDIClipStream *clip = session.ConnectExportSession(true);
    QVERIFY(clip);
    const QDateTime start(QDate(2016, 5, 2), QTime(12, 20, 0), Qt::UTC);
    clip->m_nFormat = 1;
    clip->m_strFilePath = clipName;
    clip->m_strPassword = QStringLiteral("abc");
    clip->m_startTime = start;
    clip->m_endTime = start.addSecs(2);
    clip->setTotalBackupTime(2);
    clip->SetDeviceKeys({first->GetGuid(), second->GetGuid()});
    // Kept in a variable because a failing check returns at once. The player's name must first be
    // put back and the placeholder deleted, or later tests would run with them.
    const bool initialized = clip->Initialize();
    CNVRExport::SetDefaultPlayerName(QStringLiteral("Framecast.exe"));
    QFile::remove(playerPath);
    QCOMPARE(initialized, !fullDisk);
    if (fullDisk) {
        // The failed start must clear away the path as well. isSymLink looks at the link itself,
        // while exists follows it to the device.
        QVERIFY(!QFileInfo(clipName).isSymLink() && !QFileInfo::exists(clipName));
        session.DisconnectExportSession();
        return;
    }
    const unsigned long long handle = session.GetExportAdapter()->GetHandle();
    _XDIDATAVIDEO video;
    video.codec = XDI_VIDEO_CODEC_H264;
    video.width = 160;
    video.height = 120;
    _XDIDATAAUDIO audio;
    audio.codec = XDI_AUDIO_CODEC_G711U;
    audio.rate = 64000;
    audio.clockRate = 8000;
    // G.711 takes one byte per sample, so 160 bytes at 8000 samples a second are 20 ms of sound.
    const QByteArray sound(160, char(0x7f));
    for (int i = 0; i < m_h264.size(); ++i) {
        video.frameType = m_h264.at(i).second ? XDI_FRAME_I : XDI_FRAME_P;
        // Pictures are 40 ms apart, 25 to the second.
        const qint64 ms = start.toMSecsSinceEpoch() + qint64(i) * 40;
        for (int channel : {0, 1}) {
            _XDISTREAMDATA frame;
            frame.dataType = XDI_STREAM_DATA_VIDEO;
            frame.channel = channel;
            frame.data = reinterpret_cast<const uint8_t *>(m_h264.at(i).first.constData());
            frame.length = uint32_t(m_h264.at(i).first.size());
            frame.header = &video;
            frame.mediaSec = ms / 1000;
            // The second channel runs 1 ms behind, so the two never share a time. The sum stays
            // below 1000: the steps of 40 reach 960 at most, plus 1.
            frame.mediaMsec = ms % 1000 + channel;
            session.OnXDIExportStreamCore(handle, &frame);
            // Every fifth picture is followed by sound for the same channel and time. The frame
            // record is reused, so data, length and header all have to be switched together.
            if (i % 5 == 0) {
                frame.dataType = XDI_STREAM_DATA_AUDIO;
                frame.data = reinterpret_cast<const uint8_t *>(sound.constData());
                frame.length = uint32_t(sound.size());
                frame.header = &audio;
                session.OnXDIExportStreamCore(handle, &frame);
            }
        }
    }
    _XDINOTIFYMSG end;
    // Despite its name, this message with param1 set to 1 marks the regular end of the export: the
    // owner is expected to get one 3 and no 5.
    end.type = XDI_MSG_EXPORT_ERROR;
    end.param1 = 1;
    session.OnXDIExportMessageCore(handle, &end);
    session.DisconnectExportSession();

    QCOMPARE(delivered.valuesOf(3).size(), 1);
    QCOMPARE(delivered.valuesOf(5).size(), 0);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList {QStringLiteral("clip.exe")});
    QProcess validator;
    validator.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(TEST_SOURCE_DIR "/../playback/clip_validator.py"), clipName,
                     QStringLiteral("--player-size"), QString::number(player.size()), QStringLiteral("--password"),
                     QStringLiteral("abc"), QStringLiteral("--hash"), QStringLiteral("--names"),
                     first->GetDeviceName(true) + QStringLiteral(",1|fisheyelens:IMV1-R360")});
    QVERIFY(validator.waitForFinished(60000));
    const QByteArray out = validator.readAllStandardOutput();
    QVERIFY2(validator.exitCode() == 0, out.constData());
    const QJsonObject summary = QJsonDocument::fromJson(out).object();
    QCOMPARE(summary.value(QStringLiteral("channels")).toInt(), 2);
    // For each channel there are all pictures plus one sound record for every fifth, rounded up
    // because picture 0 has one. With 50 pictures that is 50 + 10, or 120 for both channels.
    QCOMPARE(summary.value(QStringLiteral("frames")).toArray().size(), 2 * (m_h264.size() + (m_h264.size() + 4) / 5));
}

void tst_ClipStream::exportIsFinishedOnlyWithItsClip_data()
{
    QTest::addColumn<bool>("jpeg");
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<bool>("silentChannel");
    QTest::addColumn<bool>("finished");
    QTest::newRow("H.264 pictures") << false << false << false << true;
    // The MP4 writer has no place for MJPEG pictures: this used to end "finished" with no file.
    QTest::newRow("MJPEG pictures") << true << false << false << false;
    // The clip's writes fail: this used to name the broken file as the clip.
    QTest::newRow("full disk") << false << true << false << false;
    // A second listed channel sends nothing: this used to log a success and leave one clip.
    QTest::newRow("a channel without its clip") << false << false << true << false;
}

void tst_ClipStream::exportIsFinishedOnlyWithItsClip()
{
    QFETCH(bool, jpeg);
    QFETCH(bool, fullDisk);
    QFETCH(bool, silentChannel);
    QFETCH(bool, finished);
    const TySpDeviceInfo device = addCamera(0);
    QVERIFY(device);
    std::vector<QString> keys {device->GetGuid()};
    if (silentChannel) {
        const TySpDeviceInfo silent = addCamera(1);
        QVERIFY(silent);
        keys.push_back(silent->GetGuid());
    }
    const QString folder = m_dir.filePath(QStringLiteral("outcome-%1").arg(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    // The name the MP4 writer makes of "clip[CH]" for channel 0.
    const QString clipName = QDir(folder).filePath(QStringLiteral("clip[1].mp4"));
    // The writer fills a file with this added ending and gives it the final name once it is
    // complete, so the full device has to stand here and not at the clip's own name.
    if (fullDisk)
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), clipName + QStringLiteral(".part")));
    const int successes = deviceLogRows(DEVICE_LOG_EXPORT_SUCCESS);
    const int failures = deviceLogRows(DEVICE_LOG_EXPORT_FAILED);
    // A count that could not be read would be the same before and after the export, and would then
    // pass for "no new row".
    QVERIFY(successes >= 0 && failures >= 0);

    Delivered delivered;
    CXDIManage session(9, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    session.RegisterHandler(&Delivered::OnMessage, reinterpret_cast<quintptr>(&delivered));
    CXDIClipStream *clip = session.ConnectExportSession(false);
    QVERIFY(clip);
    // What Export hands the clip stream; the skeleton plug-in starts no export of its own, so
    // the test delivers the frames and the end as the plug-in's threads would.
    const QDateTime start(QDate(2016, 5, 2), QTime(12, 20, 0), Qt::UTC);
    clip->m_nFormat = 4;
    clip->m_strFilePath = QDir(folder).filePath(QStringLiteral("clip[CH]"));
    clip->m_startTime = start;
    clip->m_endTime = start.addSecs(2);
    clip->setTotalBackupTime(2);
    clip->SetDeviceKeys(keys);
    // Succeeds in all rows, the full disk included. With this format the failed writes show at the
    // end of the export, whereas the format in ownClipOfTwoChannels already fails here.
    QVERIFY(clip->Initialize());
    const unsigned long long handle = session.GetExportAdapter()->GetHandle();
    const QList<QPair<QByteArray, bool>> &units = jpeg ? m_jpeg : m_h264;
    _XDIDATAVIDEO header;
    header.codec = jpeg ? XDI_VIDEO_CODEC_MJPEG : XDI_VIDEO_CODEC_H264;
    header.width = 160;
    header.height = 120;
    for (int i = 0; i < units.size(); ++i) {
        header.frameType = units.at(i).second ? XDI_FRAME_I : XDI_FRAME_P;
        // Split below into whole seconds and the rest: picture 30 lies at 1200 ms and is sent as
        // second 1 with 200 ms.
        const qint64 ms = start.toMSecsSinceEpoch() + qint64(i) * 40;
        _XDISTREAMDATA frame;
        frame.dataType = XDI_STREAM_DATA_VIDEO;
        frame.channel = 0;
        frame.data = reinterpret_cast<const uint8_t *>(units.at(i).first.constData());
        frame.length = uint32_t(units.at(i).first.size());
        frame.header = &header;
        frame.mediaSec = ms / 1000;
        frame.mediaMsec = ms % 1000;
        session.OnXDIExportStreamCore(handle, &frame);
    }
    _XDINOTIFYMSG end;
    end.type = XDI_MSG_EXPORT_ERROR;
    end.param1 = 1;
    session.OnXDIExportMessageCore(handle, &end);
    // Comes before the checks, so that the session is done with the files when the folder is read.
    session.DisconnectExportSession();

    // One outcome, at once on the delivering thread: 3 finished or 5 failed.
    QCOMPARE(delivered.valuesOf(3).size(), finished ? 1 : 0);
    QCOMPARE(delivered.valuesOf(5).size(), finished ? 0 : 1);
    QCOMPARE(deviceLogRows(DEVICE_LOG_EXPORT_SUCCESS), successes + (finished ? 1 : 0));
    QCOMPARE(deviceLogRows(DEVICE_LOG_EXPORT_FAILED), failures + (finished ? 0 : 1));
    // A link to a device is not listed under Files. System is added so that a leftover ".part"
    // link would be seen.
    const QStringList left = QDir(folder).entryList(QDir::Files | QDir::System);
    // A failed export leaves nothing behind. This covers the silent channel too: the pictures of
    // channel 0 arrived in full, but its clip goes as well, because the export as a whole did not
    // succeed.
    if (!finished) {
        QCOMPARE(left, QStringList());
        return;
    }
    QCOMPARE(left, QStringList {QStringLiteral("clip[1].mp4")});
    QString errors;
    QVERIFY2(DecodesCleanly(clipName, &errors), qPrintable(errors));
}

void tst_ClipStream::pluginWrittenExportNeedsItsFile_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("finished");
    QTest::newRow("file written") << QByteArray("clip") << true;
    // The plug-in said it ended and wrote nothing: this used to log a success.
    QTest::newRow("no file") << QByteArray() << false;
}

// An export the plug-in writes itself (format 2) ends finished only with its file in place.
void tst_ClipStream::pluginWrittenExportNeedsItsFile()
{
    QFETCH(QByteArray, written);
    QFETCH(bool, finished);
    const TySpDeviceInfo device = addCamera(0);
    QVERIFY(device);
    // The row's name is part of the path, so the file written in one row cannot stand in for the
    // missing one in the other.
    const QString path = m_dir.filePath(QStringLiteral("device-%1.exe").arg(QTest::currentDataTag()));
    // The file is in place before Initialize, which therefore must not remove or empty what stands
    // at the path.
    if (!written.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(written);
    }
    const int successes = deviceLogRows(DEVICE_LOG_EXPORT_SUCCESS);
    Delivered delivered;
    CXDIManage session(11, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    session.RegisterHandler(&Delivered::OnMessage, reinterpret_cast<quintptr>(&delivered));
    CXDIClipStream *clip = session.ConnectExportSession(false);
    QVERIFY(clip);
    clip->m_nFormat = 2;
    clip->m_strFilePath = path;
    QVERIFY(clip->Initialize());
    _XDINOTIFYMSG end;
    end.type = XDI_MSG_EXPORT_ERROR;
    end.param1 = 1;
    session.OnXDIExportMessageCore(session.GetExportAdapter()->GetHandle(), &end);
    session.DisconnectExportSession();
    QCOMPARE(delivered.valuesOf(3).size(), finished ? 1 : 0);
    QCOMPARE(delivered.valuesOf(5).size(), finished ? 0 : 1);
    // The log has to agree with the message to the owner: a success row is added just when the
    // file is there.
    QCOMPARE(deviceLogRows(DEVICE_LOG_EXPORT_SUCCESS), successes + (finished ? 1 : 0));
}

void tst_ClipStream::zoveroAnswersInUse_data()
{
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("used");
    QTest::newRow("address") << true << "192.168.0.10" << true;
    QTest::newRow("short address") << true << "1.2.3.4" << true;
    // The address alone would do, so this row shows that a failed look-up outweighs it.
    QTest::newRow("failed look-up") << false << "192.168.0.10" << false;
    QTest::newRow("failed, nothing") << false << "" << false;
    QTest::newRow("no address") << true << "" << false;
    // An answer counts when it is an IPv4 address in dotted form; a host name and the IPv6 address
    // in the next row are both turned down.
    QTest::newRow("host name") << true << "camera.example" << false;
    QTest::newRow("IPv6") << true << "::1" << false;
}

void tst_ClipStream::zoveroAnswersInUse()
{
    QFETCH(bool, found);
    QFETCH(QString, address);
    QFETCH(bool, used);
    QCOMPARE(XDIManageSettings::UseZoveroAnswer(found, address), used);
}

// Creates a QCoreApplication without a window system. The tests need it for applicationDirPath and
// for events while they wait.
QTEST_GUILESS_MAIN(tst_ClipStream)
#include "tst_clipstream.moc"
