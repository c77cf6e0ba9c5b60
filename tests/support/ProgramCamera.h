#pragma once

// One stored camera for the real program: the tests' RTSP server (moving pictures) and the camera's
// web server (lighttpd behind Digest, answering the configuration probe) on loopback ports, and
// the camera's row written with the program's own configuration database library into the
// configuration database of a ProgramDriver home, before the program starts there. After the
// login the program connects it, and the side panel's device list offers it for a tile.
//
//     ProgramCamera camera;
//     if (!camera.startPeers(&error)) RURIDURE_SKIP_OR_FAIL(error); // once, in initTestCase()
//     driver.prepareHome(...);
//     QVERIFY2(camera.store(driver, &error), qPrintable(error));
//     ... start the program, log in, drag camera.name() onto a tile ...
//     camera.rtsp().waitForLine(mark, "REQUEST PLAY", ProgramCamera::kMainPath);
//
// The test links database_core and depends on Ledgerix (the database library is loaded beside
// the test by file name). The fixture points the test process's settings and configuration
// folder at the program's home, so that the stored password is enciphered under the key the
// program reads there.
#include "LighttpdPeer.h"
#include "ProgramConfigFile.h"
#include "ProgramDriver.h"
#include "RtspPeer.h"

#include "Basis/Common/StoredPassword.h"
#include "Database/ConfigDatabase.h"
#include "Device/DeviceInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSettings>
#include <QTemporaryDir>

class ProgramCamera
{
public:
    // The catalogue's maker camera, served by the camera plug-in (probe over HTTP, video by RTSP).
    static constexpr int kModel = 6;
    static constexpr const char *kName = "gate camera";
    static constexpr const char *kLoginId = "admin"; // lighttpd-device.sh's Digest account
    static constexpr const char *kPassword = "secret";
    // The main stream (profile 0) and the second one (profile 1), paths of the RTSP server.
    static constexpr const char *kMainPath = "/h264inband"; // 640x360 H.264
    static constexpr const char *kSecondPath = "/jpeg"; // 640x480 JPEG

    // `mainPath` is the RTSP path of profile 0 ("/h264" for 1080p with AAC audio), `secondPath`
    // that of profile 1.
    explicit ProgramCamera(const char *mainPath = kMainPath, const char *secondPath = kSecondPath)
        : m_mainPath(QLatin1String(mainPath))
        , m_secondPath(QLatin1String(secondPath))
    { }

    // Before startPeers(): more arguments for the RTSP server (such as "--clip" FILE).
    void setRtspArguments(const QStringList &arguments) { m_rtspArguments = arguments; }
    // Before store(): the camera's row has fisheye support with this lens.
    void setFisheyeLens(const QString &lens) { m_fisheyeLens = lens; }
    // Before store(): the rows stored from now on carry this model type (none by default).
    void setModelType(const QString &type) { m_modelType = type; }
    // Before store(): the rows stored from now on reach their streams on `port` (a proxy in front
    // of the RTSP server), in place of the server's own port; 0 for the server's own again.
    void setStreamPort(int port) { m_streamPort = port; }
    // A page of the camera's web server (behind its Digest login), at `path` below its root.
    bool addPage(const QString &path, const QByteArray &body)
    {
        const QString file = m_web.filePath(QStringLiteral("docroot") + path);
        if (!QDir().mkpath(QFileInfo(file).path()))
            return false;
        QFile page(file);
        return page.open(QIODevice::WriteOnly | QIODevice::Truncate) && page.write(body) == body.size();
    }

    static QString name() { return QLatin1String(kName); }
    QString mainPath() const { return m_mainPath; }

    // Starts both servers; false with the reason when one of them cannot start (not installed).
    bool startPeers(QString *error)
    {
        if (!m_web.isValid()) {
            *error = QStringLiteral("no temporary folder for the web server");
            return false;
        }
        if (!QDir().mkpath(m_web.filePath(QStringLiteral("docroot")))) {
            *error = QStringLiteral("no docroot for the web server");
            return false;
        }
        QFile config(m_web.filePath(QStringLiteral("docroot/config.txt")));
        if (!config.open(QIODevice::WriteOnly) || config.write("model=gate\nhttps_mode=HTTP\n") < 0) {
            *error = QStringLiteral("cannot write the camera's config.txt");
            return false;
        }
        config.close();
        if (!m_lighttpd.start(QStringLiteral("lighttpd-device.sh"), m_web.path(), 1, error))
            return false;
        return m_rtsp.start(QStringList {QStringLiteral("--moving")} + m_rtspArguments, error);
    }

    // Writes the camera into the configuration database of `driver`'s home (prepareHome() done,
    // the program not running there). The database file is created with every table when it is
    // not there yet; the program adds its administrator and layouts on its start.
    bool store(const ProgramDriver &driver, QString *error) { return storeRow(driver, name(), kPassword, 0, error); }

    // One more row for the same servers, under another name and with its own password (one the
    // web server refuses makes a camera whose login fails); `sequence` orders it among the rows.
    bool storeRow(const ProgramDriver &driver, const QString &rowName, const QString &password, int sequence,
                  QString *error)
    {
        if (!m_rtsp.running()) {
            *error = QStringLiteral("the camera's servers are not running");
            return false;
        }
        // The password is stored under the stored-password key of the program's home.
        if (!useProgramPasswordKey(driver, error))
            return false;

        TySpDeviceInfo camera(new DEVICE_INFO);
        camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
        camera->SetXDIModelID(kModel);
        if (!m_modelType.isEmpty())
            camera->SetModelType(m_modelType);
        camera->SetDeviceName(rowName);
        camera->SetAddress(QStringLiteral("127.0.0.1"));
        camera->SetHTTPPort(unsigned(m_lighttpd.port()));
        const int streamPort = m_streamPort > 0 ? m_streamPort : m_rtsp.port();
        camera->SetStreamPort(unsigned(streamPort));
        camera->SetEnableSSL(false);
        camera->SetLoginID(QLatin1String(kLoginId));
        camera->SetLoginPassword(password);
        camera->SetProtocolType(2);
        camera->SetSequence(sequence);
        _DEVICE_STREAM_INFO main;
        main.strUrl = QStringLiteral("rtsp://127.0.0.1:%1%2").arg(streamPort).arg(m_mainPath);
        _DEVICE_STREAM_INFO second;
        second.strUrl = QStringLiteral("rtsp://127.0.0.1:%1%2").arg(streamPort).arg(m_secondPath);
        camera->streamProfiles.insert(0, main);
        camera->streamProfiles.insert(1, second);
        // The row keeps the profiles as their XML (the program reads its stream paths from it);
        // without it the camera plug-in asks for its own default paths.
        camera->SetStreamUrlXml(DEVICE_INFO::StreamDataToXml(*camera));
        camera->SetHighStream(0);
        camera->SetLowStream(1);
        DEVICE_INFO::setDevicePtzInfo(*camera);
        if (!m_fisheyeLens.isEmpty()) {
            camera->SetSupportFishEyeLens(true);
            camera->SetFishEyeLensModel(m_fisheyeLens);
        }

        {
            // An object of its own: its connection is closed when it goes, before the program opens the file.
            Database::QConfigDatabase db;
            if (!openProgramConfig(driver, db, error))
                return false;
            if (!db.insertTblDevices(camera)) {
                *error = QStringLiteral("the camera was not stored: ") + db.lastError();
                return false;
            }
        }
        // Read back as the program will: one row, its password readable under the program's key.
        const QString row
            = driver.sql(Database::QConfigDatabase::kFileName,
                         QStringLiteral("SELECT password FROM tbl_devices WHERE device_name = '%1'").arg(rowName));
        CStoredPasswordSecret key;
        QString keyError;
        if (!CStoredPasswordSecret::ForFolder(
                driver.homePath(QStringLiteral("config/" RURIDURE_ORGANIZATION "/Ruridure")), &key, &keyError)) {
            *error = QStringLiteral("the program's stored-password key: ") + keyError;
            return false;
        }
        if (row.isEmpty() || row.contains(QLatin1Char('\n')) || DecryptStrBySEED(row, key) != password) {
            *error = QStringLiteral("the stored camera does not read back");
            return false;
        }
        const QString streams = driver.sql(
            Database::QConfigDatabase::kFileName,
            QStringLiteral("SELECT stream_url_xml FROM tbl_devices WHERE device_name = '%1'").arg(rowName));
        if (!streams.contains(m_mainPath) || !streams.contains(m_secondPath)) {
            *error = QStringLiteral("the stored camera has not its stream paths: ") + streams;
            return false;
        }
        return true;
    }

    RtspPeer &rtsp() { return m_rtsp; }
    int httpPort() const { return m_lighttpd.port(); }

    // The PLAY requests the RTSP server logged since `mark` (RtspPeer::mark()).
    int playsSince(int mark)
    {
        int plays = 0;
        for (const QString &line : m_rtsp.requestsSince(mark)) {
            if (line.startsWith(QLatin1String("REQUEST PLAY ")))
                ++plays;
        }
        return plays;
    }

private:
    QString m_mainPath;
    QString m_secondPath;
    QStringList m_rtspArguments;
    QString m_fisheyeLens;
    QString m_modelType;
    int m_streamPort = 0;
    QTemporaryDir m_web;
    LighttpdPeer m_lighttpd;
    RtspPeer m_rtsp;
};
