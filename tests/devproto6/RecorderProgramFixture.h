#pragma once

// The real program with a recorder of the maker's SDK protocol: tests/peers/doroze_device.py on a
// loopback port as a recorder of four cameras named "GATE", "LOBBY", "YARD" and "DOCK", each
// streaming a tinted clip of its own (so a screenshot tells one channel's tile from another's);
// the recorder and its four channel rows written with the program's own database library into
// a fresh home; the program started there under the test's X server and logged in.
//
//     RecorderProgramFixture fixture(QStringLiteral("tst_mine"));
//     initTestCase(): QVERIFY2(fixture.initOnce(&error), ...)    // tools, skin, clips (made once)
//     init():         QVERIFY2(fixture.prepare(&error), ...)     // home, emulator, stored rows
//     test:           fixture.recorder().restartEmulator({"--info-200", "1"}, &error); // if need be
//                     const WindowGeometry main = fixture.startAndLogIn(&failure);
//                     const QPoint devices = fixture.unfoldDevices();
//                     fixture.pickLayout(RecorderProgramFixture::kPicker2x2X, "2x2");
//                     const QList<QRect> tiles = fixture.tileRects("grid");
//                     fixture.driver().drag(fixture.rowCentre(devices, 0), tiles.first().center());
//                     ProgramRecorder::tintIn(shot, tile) == channel; fixture.recorder().logins() ...
//     cleanup():      fixture.cleanup(); // a failed function keeps its shots and both logs
//
// The recorder's row keeps a configuration text, so the program does not probe a web page the
// emulator does not serve, and its channel rows keep no names (emptied with sqlite3 after the
// library stored them): the program shows the names the recorder reports. The live panel's debug
// lines are on (fixture.driver().programLog()): they carry the caption each tile is given.
//
// The test links database_core and depends on ruridure, RezeziveD2, Ledgerix, Vistaro, DevProto6,
// NVSDK and NVNetwork (the plug-in finds the device SDK beside itself): tst_recorderprogram's
// lines in this folder's CMakeLists.txt.
#include "DevicePeer.h"
#include "ProgramConfigFile.h"
#include "ProgramDriver.h"
#include "ProgramScreen.h"
#include "SkinLoader.h"
#include "TestRequire.h"

#include "Basis/Common/StoredPassword.h"
#include "Database/ConfigDatabase.h"
#include "Device/DeviceInfo.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QVector>

#include <algorithm>
#include <functional>
#include <memory>

// What the emulator logged, read the way the plug-in's requests are laid out.
namespace RecorderLog {

inline QByteArray payloadOf(const QJsonObject &record)
{
    return QByteArray::fromHex(record.value(QStringLiteral("payload_hex")).toString().toLatin1());
}

inline uint32_t word(const QByteArray &bytes, int offset)
{
    if (offset < 0 || offset + 4 > bytes.size())
        return 0;
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | uchar(bytes.at(offset + i));
    return value;
}

inline uint32_t codeOf(const QJsonObject &record)
{
    return uint32_t(record.value(QStringLiteral("words")).toArray().at(0).toDouble());
}

inline int connOf(const QJsonObject &record)
{
    return record.value(QStringLiteral("conn")).toInt();
}

inline bool isRequest(const QJsonObject &record, uint32_t code)
{
    return record.value(QStringLiteral("dir")).toString() == QLatin1String("in") && codeOf(record) == code;
}

// A login of the plug-in, not the network library's own probe before it (byte 73 set).
inline bool isLogin(const QJsonObject &record)
{
    const QByteArray payload = payloadOf(record);
    return isRequest(record, 1) && !(payload.size() > 73 && payload.at(73) == 1);
}

} // namespace RecorderLog

// The white pixels (each colour above 200) of `area` in `shot`, such as a tile's text (the tinted
// clips have none: each lacks one colour component); with `mask`, one entry per pixel, row by row.
inline int whitePixels(const QImage &shot, const QRect &area, QVector<bool> *mask = nullptr)
{
    int white = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            const bool on = qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
            white += on ? 1 : 0;
            if (mask)
                mask->append(on);
        }
    }
    return white;
}

// The recorder: its emulator, its tinted clips and its rows in the program's database.
class ProgramRecorder
{
public:
    // The catalogue's SDK device (protocol 6, DevProto6).
    static constexpr int kModel = 11;
    static constexpr int kProtocol = 6;
    static constexpr int kChannels = 4;
    static constexpr const char *kName = "sdk recorder";
    static constexpr const char *kLoginId = "admin"; // the emulator's account
    static constexpr const char *kPassword = "secret";

    static QStringList channelNames()
    {
        return {QStringLiteral("GATE"), QStringLiteral("LOBBY"), QStringLiteral("YARD"), QStringLiteral("DOCK")};
    }
    static QString name() { return QLatin1String(kName); }

    // The recorder's camera count (before prepare(); kChannels unless set): channel i streams clip
    // i modulo kChannels, so its tint is tint(i).
    void setCameras(int cameras) { m_cameras = cameras; }
    int cameras() const { return m_cameras; }
    // The names the recorder reports: channelNames() first, then "CAM5", "CAM6" ...
    QStringList cameraNames() const
    {
        QStringList names = channelNames();
        for (int channel = names.size(); channel < m_cameras; ++channel)
            names << QStringLiteral("CAM%1").arg(channel + 1);
        return names.mid(0, m_cameras);
    }

    // Channel i's tint: the colour components its clip keeps (red, green, blue, red and green).
    static QColor tint(int channel)
    {
        static const QColor tints[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        return tints[channel % kChannels];
    }

    // The tint of the picture in `area` of `shot`: the channel whose tint has the same colour
    // components on (a component is on when its mean reaches a third of the strongest one's),
    // or -1 when the area shows none of them (no picture, a grey or black tile).
    static int tintIn(const QImage &shot, const QRect &area)
    {
        const QRect inside = area.intersected(shot.rect());
        if (inside.isEmpty())
            return -1;
        double sum[3] = {0, 0, 0};
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QRgb pixel = shot.pixel(x, y);
                sum[0] += qRed(pixel);
                sum[1] += qGreen(pixel);
                sum[2] += qBlue(pixel);
            }
        }
        const double pixels = double(inside.width()) * inside.height();
        const double mean[3] = {sum[0] / pixels, sum[1] / pixels, sum[2] / pixels};
        const double strongest = std::max({mean[0], mean[1], mean[2]});
        if (strongest < 40)
            return -1;
        const bool on[3] = {mean[0] >= strongest / 3, mean[1] >= strongest / 3, mean[2] >= strongest / 3};
        for (int channel = 0; channel < kChannels; ++channel) {
            const QColor colour = tint(channel);
            if (on[0] == (colour.red() > 0) && on[1] == (colour.green() > 0) && on[2] == (colour.blue() > 0))
                return channel;
        }
        return -1;
    }

    // Makes the four clips once: 640x360 H.264 at 30 frames a second, a key frame every 30 and no
    // B-frames, each the moving test picture with only its channel's colour components.
    bool makeClips(QString *error)
    {
        if (!m_clipFolder.isValid()) {
            *error = QStringLiteral("no folder for the clips");
            return false;
        }
        m_clips.clear();
        static const char *const keep[] = {"g=0:b=0", "r=0:b=0", "r=0:g=0", "b=0"};
        for (int channel = 0; channel < kChannels; ++channel) {
            const QString clip = m_clipFolder.filePath(QStringLiteral("channel%1.h264").arg(channel + 1));
            QProcess ffmpeg;
            ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
            ffmpeg.start(
                QStringLiteral("ffmpeg"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                 QStringLiteral("lavfi"), QStringLiteral("-i"),
                 QStringLiteral("testsrc=size=640x360:rate=30,lutrgb=%1").arg(QLatin1String(keep[channel])),
                 QStringLiteral("-t"), QStringLiteral("4"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                 QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-g"), QStringLiteral("30"),
                 // No B-frames: a recorder stamps its frames in the order it sends them.
                 QStringLiteral("-bf"), QStringLiteral("0"), QStringLiteral("-bsf:v"),
                 QStringLiteral("h264_metadata=aud=insert"), QStringLiteral("-f"), QStringLiteral("h264"), clip});
            if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0
                || QFileInfo(clip).size() == 0) {
                *error = QStringLiteral("ffmpeg could not make %1: %2")
                             .arg(clip, QString::fromUtf8(ffmpeg.readAll()).trimmed());
                return false;
            }
            m_clips << clip;
        }
        return true;
    }
    QStringList clips() const { return m_clips; }

    // The emulator's options: the plug-in's answer layout, four named cameras, a clip a channel,
    // live streams that last until stopped. `extra` adds to them (such as "--info-200", "1").
    QStringList emulatorOptions() const
    {
        return QStringList {QStringLiteral("--plugin-layout"),
                            QStringLiteral("--cameras"),
                            QString::number(m_cameras),
                            QStringLiteral("--names"),
                            cameraNames().join(QLatin1Char(',')),
                            QStringLiteral("--channel-clips"),
                            m_clips.join(QLatin1Char(',')),
                            QStringLiteral("--login-id"),
                            QLatin1String(kLoginId),
                            QStringLiteral("--login-password"),
                            QLatin1String(kPassword),
                            QStringLiteral("--endless")}
        + m_extra;
    }
    void setExtraOptions(const QStringList &extra) { m_extra = extra; }

    // Starts the emulator on a free port, or again on its last ones (`samePort`: the device's port
    // and its web server's, as a recorder that comes back has them).
    bool startEmulator(QString *error, bool samePort = false)
    {
        if (samePort && m_port && m_webPort)
            return startOn(m_port, m_webPort, error);
        // Ports that stay free while the recorder is away (see freeReturningPort).
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (startOn(freeReturningPort(), freeReturningPort(), error))
                return true;
        }
        return false;
    }
    void stopEmulator() { m_device.stop(); }
    bool startOn(int port, int webPort, QString *error)
    {
        if (!m_device.start(emulatorOptions() << QStringLiteral("--web-port") << QString::number(webPort), error, port))
            return false;
        m_port = m_device.port();
        m_webPort = m_device.webPort();
        return true;
    }
    // Starts the emulator again on its port with other extra options (the stored rows stay right).
    bool restartEmulator(const QStringList &extra, QString *error)
    {
        m_device.stop();
        m_extra = extra;
        return startEmulator(error, true);
    }
    DevicePeer &device() { return m_device; }
    int port() const { return m_port; }

    // Writes the recorder (every port the emulator's) and its channels (four unless setCameras)
    // into the configuration database of `driver`'s home (prepareHome() done, the program not
    // running).
    bool store(const ProgramDriver &driver, QString *error)
    {
        if (m_port <= 0) {
            *error = QStringLiteral("the recorder's emulator is not running");
            return false;
        }
        if (!readyToStore(driver, error))
            return false;

        TySpDeviceInfo recorder(new DEVICE_INFO);
        recorder->SetDeviceType(PX_DEVICE_VAROD_SDK_NVR);
        recorder->SetXDIModelID(kModel);
        recorder->SetXDIProtocolID(kProtocol);
        recorder->SetDeviceName(name());
        recorder->SetAddress(QStringLiteral("127.0.0.1"));
        recorder->SetHTTPPort(unsigned(m_port));
        recorder->SetStreamPort(unsigned(m_port));
        recorder->SetSetupPort(unsigned(m_port));
        recorder->SetEnableSSL(false);
        recorder->SetLoginID(QLatin1String(kLoginId));
        recorder->SetLoginPassword(QLatin1String(kPassword));
        recorder->SetProtocolType(2);
        recorder->SetDeviceMaxChannel(unsigned(m_cameras));
        recorder->SetConfigTxt(QStringLiteral("model=sdk\nhttps_mode=HTTP\n"));
        recorder->SetSequence(0);

        {
            // An object of its own: its connection is closed when it goes, before the program opens the file.
            Database::QConfigDatabase db;
            if (!openProgramConfig(driver, db, error))
                return false;
            if (!db.insertTblDevices(recorder)) {
                *error = QStringLiteral("the recorder was not stored: ") + db.lastError();
                return false;
            }
            const auto sdkChannel = [](DEVICE_INFO &camera, int) {
                camera.SetDeviceType(PX_DEVICE_VAROD_SDK_NVR_CAM);
                camera.SetXDIModelID(kModel);
                camera.SetXDIProtocolID(kProtocol);
            };
            if (!storeChannels(db, recorder, m_cameras, sdkChannel, error))
                return false;
        }
        // The library stores a channel without a name under the fall-back name; the channels keep
        // none, so the program shows the names the recorder reports.
        driver.sql(Database::QConfigDatabase::kFileName,
                   QStringLiteral("UPDATE tbl_devices SET device_name = '' WHERE parent_device_index != 0"));
        const QString unnamed = driver.sql(Database::QConfigDatabase::kFileName,
                                           QStringLiteral("SELECT count(*) FROM tbl_devices WHERE device_name = ''"));
        if (unnamed != QString::number(m_cameras)) {
            *error = QStringLiteral("the channels keep a name (%1 unnamed)").arg(unnamed);
            return false;
        }
        // Read back as the program will: five rows, the recorder's password readable under its key.
        const QString rows
            = driver.sql(Database::QConfigDatabase::kFileName, QStringLiteral("SELECT count(*) FROM tbl_devices"));
        const QString stored = driver.sql(
            Database::QConfigDatabase::kFileName,
            QStringLiteral("SELECT password FROM tbl_devices WHERE device_name = '%1'").arg(QLatin1String(kName)));
        CStoredPasswordSecret key;
        QString keyError;
        if (!CStoredPasswordSecret::ForFolder(
                driver.homePath(QStringLiteral("config/" RURIDURE_ORGANIZATION "/Ruridure")), &key, &keyError)) {
            *error = QStringLiteral("the program's stored-password key: ") + keyError;
            return false;
        }
        if (rows != QString::number(1 + m_cameras) || stored.isEmpty() || stored.contains(QLatin1Char('\n'))
            || DecryptStrBySEED(stored, key) != QLatin1String(kPassword)) {
            *error = QStringLiteral("the stored recorder does not read back (%1 rows)").arg(rows);
            return false;
        }
        return true;
    }

    // The RZT form: a recorder of the control protocol (the catalogue's model 7, protocol 2) served
    // by the caller's tests/peers/rzt_recorder.py, its one port for stream, search and setup and
    // its web port, `channels` channels with events on, and the configuration text the emulator's
    // config.txt gives ("auth_api" among it), so the program logs in by the stored rule without
    // asking. Written like store() (prepareHome() done, the program not running); the channels
    // are named as Setup names a recorder's channels it was given no titles for.
    struct RztForm
    {
        QString name;
        int port = 0;
        int webPort = 0;
        int channels = 16;
        int authApi = 0;
    };
    static bool storeRzt(const ProgramDriver &driver, const RztForm &form, QString *error)
    {
        if (form.port <= 0 || form.name.isEmpty()) {
            *error = QStringLiteral("the RZT recorder has no port or name");
            return false;
        }
        if (!readyToStore(driver, error))
            return false;
        TySpDeviceInfo recorder(new DEVICE_INFO);
        recorder->SetDeviceType(PX_DEVICE_NVR);
        recorder->SetXDIModelID(7);
        recorder->SetXDIProtocolID(2);
        recorder->SetDeviceName(form.name);
        recorder->SetAddress(QStringLiteral("127.0.0.1"));
        recorder->SetHTTPPort(unsigned(form.webPort));
        recorder->SetStreamPort(unsigned(form.port));
        recorder->SetSearchPort(unsigned(form.port));
        recorder->SetSetupPort(unsigned(form.port));
        recorder->SetEnableSSL(false);
        recorder->SetLoginID(QLatin1String(kLoginId));
        recorder->SetLoginPassword(QLatin1String(kPassword));
        recorder->SetDeviceMaxChannel(unsigned(form.channels));
        recorder->SetConfigTxt(QStringLiteral("name=%1\nauth_api=%2\n").arg(form.name).arg(form.authApi));
        recorder->SetEnableEvent(true);
        recorder->SetSequence(0);
        Database::QConfigDatabase db;
        if (!openProgramConfig(driver, db, error))
            return false;
        if (!db.insertTblDevices(recorder)) {
            *error = QStringLiteral("the RZT recorder was not stored: ") + db.lastError();
            return false;
        }
        const auto rztChannel = [](DEVICE_INFO &camera, int channel) {
            camera.SetDeviceType(PX_DEVICE_CHILD_CAMERA);
            camera.SetXDIModelID(7);
            camera.SetXDIProtocolID(2);
            camera.SetDeviceName(QStringLiteral("Cam %1").arg(channel + 1, 2, 10, QLatin1Char('0')));
            camera.SetEnableEvent(true);
        };
        return storeChannels(db, recorder, form.channels, rztChannel, error);
    }

    // The data folder made and the program's settings in place, before a store.
    static bool readyToStore(const ProgramDriver &driver, QString *error)
    {
        if (!QDir().mkpath(driver.dataDir())) {
            *error = QStringLiteral("cannot make the data folder ") + driver.dataDir();
            return false;
        }
        useProgramSettings(driver);
        return true;
    }

    // `count` channel rows under the stored `recorder`, on loopback and numbered from 0; `kind`
    // gives each its type, model and what else its recorder's kind keeps.
    static bool storeChannels(Database::QConfigDatabase &db, const TySpDeviceInfo &recorder, int count,
                              const std::function<void(DEVICE_INFO &, int)> &kind, QString *error)
    {
        for (int channel = 0; channel < count; ++channel) {
            TySpDeviceInfo camera(new DEVICE_INFO);
            kind(*camera, channel);
            camera->SetAddress(QStringLiteral("127.0.0.1"));
            camera->SetParentDeviceIndex(recorder->GetDeviceIndex());
            camera->SetDeviceChannel(channel);
            camera->SetSequence(unsigned(1 + channel));
            if (!db.insertTblDevices(camera)) {
                *error = QStringLiteral("channel %1 was not stored: %2").arg(channel + 1).arg(db.lastError());
                return false;
            }
        }
        return true;
    }

    // ---- what the emulator saw ----

    // Reads what the emulator has written so far (its output reaches this process only while
    // the test waits on it).
    void refresh()
    {
        m_device.waitFor([](const QJsonObject &) { return false; }, 1, 200);
    }

    // The times the playback requests (0x3000) that set one (flag 4) asked for, in order.
    QList<qint64> seeks()
    {
        refresh();
        QList<qint64> times;
        for (const QJsonObject &record : m_device.records()) {
            if (!RecorderLog::isRequest(record, 0x3000))
                continue;
            const QByteArray payload = RecorderLog::payloadOf(record);
            if (payload.size() >= 12 && (RecorderLog::word(payload, 4) & 4))
                times << qint64(RecorderLog::word(payload, 8));
        }
        return times;
    }

    QList<QJsonObject> logins()
    {
        refresh();
        return m_device.select(RecorderLog::isLogin);
    }

    // Waits (bounded) until the recorder has answered `count` logins of the plug-in; the program
    // reads the channels' names when the plug-in reports each device connected.
    bool waitForLoginAnswers(int count, int timeoutMs)
    {
        return m_device.waitFor(RecorderLog::isLogin, count, timeoutMs)
            && m_device.waitFor(
                [](const QJsonObject &r) {
                    return r.value(QStringLiteral("label")).toString() == QLatin1String("login");
                },
                count, timeoutMs);
    }

    // The live requests (0x1000) of one connection, or of all when `conn` is 0.
    QList<QJsonObject> liveRequests(int conn = 0)
    {
        refresh();
        return m_device.select([conn](const QJsonObject &r) {
            return RecorderLog::isRequest(r, 0x1000) && (conn == 0 || RecorderLog::connOf(r) == conn);
        });
    }

    // The payload of the newest live request of `conn` (the highest sequence: the network library
    // may send two requests of one connection out of order); empty when there is none.
    QByteArray newestLiveRequest(int conn)
    {
        QByteArray found;
        for (const QJsonObject &r : liveRequests(conn)) {
            const QByteArray payload = RecorderLog::payloadOf(r);
            if (found.isEmpty() || RecorderLog::word(payload, 0) > RecorderLog::word(found, 0))
                found = payload;
        }
        return found;
    }

    // The connections that opened a live stream (action 0), in the order they did.
    QList<int> streamConnections()
    {
        QList<int> found;
        for (const QJsonObject &r : liveRequests()) {
            if (RecorderLog::word(RecorderLog::payloadOf(r), 8) == 0 && !found.contains(RecorderLog::connOf(r)))
                found << RecorderLog::connOf(r);
        }
        return found;
    }

private:
    QTemporaryDir m_clipFolder;
    QStringList m_clips;
    QStringList m_extra;
    int m_cameras = kChannels;
    DevicePeer m_device;
    int m_port = 0;
    int m_webPort = 0; // the emulator's web server, kept when it is started again
};

// The program, its home and the recorder together, for one test function at a time.
class RecorderProgramFixture
{
public:
    static constexpr const char *kUser = "chief";
    static constexpr const char *kUserPassword = "Gate-42";
    // The layout picker's grid buttons in its bottom row, from its left.
    static constexpr int kPicker2x2X = 54;
    static constexpr int kPicker3x3X = 90;
    static constexpr int kPicker4x4X = 126;

    explicit RecorderProgramFixture(QString testName)
        : m_testName(std::move(testName))
    { }
    ~RecorderProgramFixture() { cleanup(); }

    // Once a run: the tools, the program, the skin and the clips; false with the reason.
    bool initOnce(QString *error)
    {
        const QString missing = TestRequire::missingTool(
            {QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"), QStringLiteral("ffmpeg")});
        if (!missing.isEmpty()) {
            *error = missing + QStringLiteral(" is not installed (scripts/install-deps.sh installs it)");
            return false;
        }
        if (!QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure"))) {
            *error = QStringLiteral("the program is not built");
            return false;
        }
        m_skin = loadSkin(0, error);
        if (!m_skin)
            return false;
        m_header = int(m_skin->get_coordinate_size(12));
        m_rowHeight = int(m_skin->get_coordinate_size(20));
        return m_recorder.makeClips(error);
    }

    // A fresh home with the recorder stored in it (or, with `store` false, with no device at all,
    // for a test that registers the recorder through the program's own windows), its emulator running
    // with the `extra` options of the function.
    bool prepare(QString *error, bool store = true, const QStringList &extra = {})
    {
        m_driver = std::make_unique<ProgramDriver>(m_testName);
        // The live panel's and the session's debug lines: the captions the tiles are given.
        m_driver->setLoggingRules(
            QStringLiteral("ruridure.live.panel.debug=true;ruridure.frame.streampanel.debug=true"));
        if (!m_driver->prepareHome(QLatin1String(kUser), QLatin1String(kUserPassword))) {
            *error = QStringLiteral("no home for the program");
            return false;
        }
        m_screen = std::make_unique<ProgramScreen>(*m_driver, m_skin);
        m_recorder.setExtraOptions(extra);
        return m_recorder.startEmulator(error) && (!store || m_recorder.store(*m_driver, error));
    }

    // Keeps a failed function's screenshots, stops the program and the emulator.
    void cleanup()
    {
        if (m_driver) {
            // The shots first: keeping them empties the folder the logs go to.
            m_driver->keepShotsIfFailed();
            if (QTest::currentTestFailed()) {
                // The program's log and the emulator's beside the kept screenshots.
                const QString keep = QStringLiteral(TEST_BIN_DIR "/../") + m_testName + QStringLiteral("-shots/")
                    + QTest::currentTestFunction();
                QDir().mkpath(keep);
                QFile program(keep + QStringLiteral("/program.log"));
                if (program.open(QIODevice::WriteOnly))
                    program.write(m_driver->programLog().toUtf8());
                m_recorder.refresh();
                QFile device(keep + QStringLiteral("/emulator.log"));
                if (device.open(QIODevice::WriteOnly))
                    for (const QJsonObject &record : m_recorder.device().records())
                        device.write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
            }
            m_driver->stop(m_program);
        }
        m_recorder.stopEmulator();
    }

    // Starts the program and logs in; the main window, or a zero width (the reason in `failure`).
    WindowGeometry startAndLogIn(QString *failure, const QString &path = QStringLiteral(TEST_BIN_DIR "/ruridure"))
    {
        m_main = m_driver->startAndLogIn(m_program, QLatin1String(kUser), QLatin1String(kUserPassword), failure, path);
        return m_main;
    }

    // Opens Setup from the main window; its frame, or an empty one (why in `failure`).
    QRect openSetup(QString *failure)
    {
        const QString setup = m_driver->openSetup(m_main);
        if (setup.isEmpty()) {
            *failure = QStringLiteral("no Setup window");
            return QRect();
        }
        const QRect frame = m_driver->xwininfo(setup);
        if (frame.isEmpty())
            *failure = QStringLiteral("the Setup window has no frame");
        return frame;
    }

    // In the Setup window of frame `frame` after a registration: Save, its "Save Complete" box
    // answered with the one Done button, then Close; whether Setup went away (else why in
    // `failure`).
    bool saveAndCloseSetup(const QRect &frame, QString *failure)
    {
        const qint64 pid = m_program.processId();
        const QStringList before = m_driver->windowsOf(pid);
        m_driver->click(frame.x() + frame.width() - 1 - 20 - 134 - 8 - 67, frame.y() + frame.height() - 1 - 25);
        const QString box = m_driver->waitForNewWindowOf(pid, before, 30000);
        m_driver->shot(QStringLiteral("saved"));
        if (box.isEmpty()) {
            *failure = QStringLiteral("no Save Complete");
            return false;
        }
        m_driver->answerBoxOf(box, pid, 2.0 / 3);
        m_driver->click(frame.x() + frame.width() - 1 - 20 - 67, frame.y() + frame.height() - 1 - 25);
        if (!m_driver->waitForNoWindow(QStringLiteral("^Setup$"), 15000)) {
            *failure = QStringLiteral("the Setup window stayed");
            return false;
        }
        return true;
    }

    // "Add Group" on the device page of the Setup window of frame `frame`, named `name`, OK;
    // whether its window went (else why in `failure`).
    bool addDeviceGroup(const QRect &frame, const QString &name, QString *failure)
    {
        ProgramDriver &driver = *m_driver;
        const qint64 pid = m_program.processId();
        // "Add Group", the first of the three group buttons at the left end of the device page's
        // button strip (34 wide, the page 20 in from the window's border), on the row of "Add Device".
        const QStringList before = driver.windowsOf(pid);
        QString dialog;
        for (int attempt = 0; attempt < 3 && dialog.isEmpty(); ++attempt) {
            driver.click(frame.x() + 1 + 20 + 17, frame.y() + 127);
            dialog = driver.waitForNewWindowOf(pid, before, 15000);
        }
        driver.shot(QStringLiteral("group-window"));
        if (dialog.isEmpty()) {
            *failure = QStringLiteral("no Add Group window");
            return false;
        }
        const QRect at = driver.xwininfo(dialog);
        // The name, the second row under the title bar: label 45 and 16 before the 305-wide field.
        const int title = int(m_skin->get_coordinate_size(51));
        driver.click(at.x() + 1 + 20 + 45 + 16 + 152, at.y() + 1 + title + 8 + 34 + 8 + 17);
        driver.clearField();
        driver.typeText(name);
        // OK, left of Cancel in the bottom bar.
        driver.click(at.x() + at.width() - 1 - 20 - 134 - 8 - 67, at.y() + at.height() - 1 - 25);
        if (!driver.waitForWindowGone(pid, dialog, 30000)) {
            *failure = QStringLiteral("the Add Group window stayed");
            return false;
        }
        return true;
    }

    // Unfolds the side panel's Devices section by a click on its header; the section icon's
    // top-left corner, or a null point when it is not seen.
    QPoint unfoldDevices()
    {
        const QList<QPoint> at = sections(QStringLiteral("start"));
        if (at.isEmpty())
            return QPoint();
        m_screen->toggleSection(at.first(), m_header, m_main);
        return at.first();
    }

    // The centre of row `row` (0 the first) under the section icon `section`.
    QPoint rowCentre(const QPoint &section, int row) const
    {
        return QPoint(section.x() + 40, section.y() + m_header / 2 + m_rowHeight * (row + 1));
    }

    // Picks a layout in the live panel's picker (kPicker2x2X ...); the tiles then counted.
    int pickLayout(int pickerX, const QString &shotName)
    {
        const QString picker = m_screen->openPicker(m_program, m_main);
        if (picker.isEmpty())
            return 0;
        m_driver->clickInWindow(picker, QPoint(pickerX, m_driver->geometry(picker).height - 22));
        return m_screen->tiles(m_main, shotName);
    }

    // The tiles of the regular grid now on the display, row by row, each shrunk by `margin`. The
    // grid lines are followed to the display's own edges (the display area is an inner estimate).
    QList<QRect> tileRects(const QString &shotName, int margin = 8)
    {
        const QRect display = m_screen->displayArea(m_main);
        const ProgramScreen::GridLines lines = m_screen->gridLines(m_main, shotName);
        const QImage shot = m_driver->shot(shotName + QStringLiteral("-edges")).convertToFormat(QImage::Format_RGB32);
        const auto grey = [&shot](int x, int y) {
            if (!shot.rect().contains(x, y))
                return false;
            const QRgb pixel = shot.pixel(x, y);
            return qAbs(qRed(pixel) - 64) <= 6 && qAbs(qGreen(pixel) - 64) <= 6 && qAbs(qBlue(pixel) - 64) <= 6;
        };
        QRect bounds = display;
        if (!lines.vertical.isEmpty()) {
            const int x = display.left() + lines.vertical.first();
            int top = display.top(), bottom = display.bottom();
            while (grey(x, top - 1))
                --top;
            while (grey(x, bottom + 1))
                ++bottom;
            bounds.setTop(top);
            bounds.setBottom(bottom);
        }
        if (!lines.horizontal.isEmpty()) {
            const int y = display.top() + lines.horizontal.first();
            int left = display.left(), right = display.right();
            while (grey(left - 1, y))
                --left;
            while (grey(right + 1, y))
                ++right;
            bounds.setLeft(left);
            bounds.setRight(right);
        }
        QList<int> xs {bounds.left()}, ys {bounds.top()};
        for (int v : lines.vertical)
            xs << display.left() + v;
        for (int h : lines.horizontal)
            ys << display.top() + h;
        xs << bounds.right() + 1;
        ys << bounds.bottom() + 1;
        QList<QRect> tiles;
        for (int r = 0; r + 1 < ys.size(); ++r) {
            for (int c = 0; c + 1 < xs.size(); ++c)
                tiles << QRect(QPoint(xs[c] + (c ? 2 : 0), ys[r] + (r ? 2 : 0)), QPoint(xs[c + 1] - 1, ys[r + 1] - 1))
                             .adjusted(margin, margin, -margin, -margin);
        }
        return tiles;
    }

    // The captions the live panel gave its tiles (its debug lines "caption <tile> <text>"), the
    // last one of each tile.
    QMap<int, QString> captions() const
    {
        QMap<int, QString> found;
        static const QRegularExpression line(QStringLiteral("caption (\\d+) \"([^\"]*)\""));
        QRegularExpressionMatchIterator it = line.globalMatch(m_driver->programLog());
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            found.insert(match.captured(1).toInt(), match.captured(2));
        }
        return found;
    }

    ProgramDriver &driver() { return *m_driver; }
    ProgramScreen &screen() { return *m_screen; }
    ProgramRecorder &recorder() { return m_recorder; }
    QProcess &program() { return m_program; }
    const WindowGeometry &mainWindow() const { return m_main; }
    GUI_SKIN::CSkinEntry *skin() const { return m_skin; }

private:
    // The top-left corners of the side panel's tree section icons, top to bottom.
    QList<QPoint> sections(const QString &shotName) { return m_screen->sectionIcons(shotName); }

    QString m_testName;
    ProgramRecorder m_recorder;
    std::unique_ptr<ProgramDriver> m_driver;
    std::unique_ptr<ProgramScreen> m_screen;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    int m_header = 0;
    int m_rowHeight = 0;
    QProcess m_program;
    WindowGeometry m_main;
};
