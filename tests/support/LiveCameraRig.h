#pragma once

// One maker camera for the live panel tests: stored in a real configuration, probed on lighttpd
// (its configuration file says so) and streamed by the real RTSP server from the mounts the test
// names, its high stream "/h264" unless told otherwise; its registry session connected, the
// multimedia timer running and a user with every right logged in. A peer that cannot start is
// said in peerError(), for the test to require or skip.
#include "LighttpdPeer.h"
#include "MainFrameProbe.h"
#include "RtspPeer.h"
#include "SkinLoader.h"
#include "TestContainer.h"

#include "Config/GlobalConfig.h"
#include "Events/DeviceEventManager.h"
#include "Session/AppServices.h"
#include "Session/MMTimer.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class LiveCameraRig
{
public:
    static constexpr int kCameraModel = 6; // the catalogue's maker camera, served by the camera plug-in

    struct Options
    {
        QString lowMount;
        QString highMount = QStringLiteral("h264");
        // The camera's status record, which the session's checks fill: without it the camera's
        // own state is never reported connected.
        bool statusRecord = false;
        // The port the camera's streams and checks reach, given the RTSP server's: a proxy's in
        // front of it. The server's own when unset.
        std::function<quint16(quint16)> streamPort;
    };

    bool start(const QString &lowMount, QString *error)
    {
        Options options;
        options.lowMount = lowMount;
        return start(options, error);
    }

    // False with `error` set on a fault of the rig; a peer that did not start leaves peerError()
    // and returns true.
    bool start(const Options &options, QString *error)
    {
        if (!m_root.isValid() || !m_web.isValid())
            return fail(error, QStringLiteral("no temporary folder"));
        qputenv("XDG_DATA_HOME", m_root.path().toLocal8Bit());
        if (!QDir().mkpath(m_web.filePath(QStringLiteral("docroot"))))
            return fail(error, QStringLiteral("no docroot"));
        QFile config(m_web.filePath(QStringLiteral("docroot/config.txt")));
        if (!config.open(QIODevice::WriteOnly) || config.write("model=gate\nhttps_mode=HTTP\n") < 0)
            return fail(error, QStringLiteral("no config.txt"));
        config.close();
        QString peer;
        if (!m_lighttpd.start(QStringLiteral("lighttpd-device.sh"), m_web.path(), 1, &peer)
            || !m_rtsp.start({}, &peer)) {
            m_peerError = peer;
            return true;
        }

        const quint16 streamPort
            = options.streamPort ? options.streamPort(quint16(m_rtsp.port())) : quint16(m_rtsp.port());
        if (streamPort == 0)
            return fail(error, QStringLiteral("no port for the camera's streams"));

        m_skin = loadSkin(0, error);
        if (!m_skin)
            return false;
        m_hub = QGlobalConfig::GetInstance();
        m_hub->init();
        m_hub->SetSkinLibrary(m_skin);
        container.m_pSkinEntry = m_skin;

        TySpDeviceInfo camera(new DEVICE_INFO);
        camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
        camera->SetXDIModelID(kCameraModel);
        camera->SetDeviceName(QStringLiteral("gate camera"));
        camera->SetAddress(QStringLiteral("127.0.0.1"));
        camera->SetHTTPPort(unsigned(m_lighttpd.port()));
        camera->SetStreamPort(unsigned(streamPort));
        camera->SetEnableSSL(false);
        camera->SetLoginID(QStringLiteral("admin"));
        camera->SetLoginPassword(QStringLiteral("secret"));
        camera->SetProtocolType(2);
        _DEVICE_STREAM_INFO high;
        high.strUrl = QStringLiteral("rtsp://127.0.0.1:%1/%2").arg(streamPort).arg(options.highMount);
        _DEVICE_STREAM_INFO low;
        low.strUrl = QStringLiteral("rtsp://127.0.0.1:%1/%2").arg(streamPort).arg(options.lowMount);
        camera->streamProfiles.insert(0, high);
        camera->streamProfiles.insert(1, low);
        camera->SetHighStream(0);
        camera->SetLowStream(1);
        if (!m_hub->CreateDevice(camera, true, false))
            return fail(error, QStringLiteral("the camera was not stored"));
        m_key = camera->GetGuid();

        CXDIManager *registry = GetXDIManager();
        registry->SetGlobalConfig(m_hub);
        m_hub->SetXDIManager(registry->GetHubInterface());
        m_session = registry->Add(PX_DEVICE_DOROZE_CAMERA, m_key, kCameraModel, false);
        if (!m_session)
            return fail(error, QStringLiteral("no session"));
        camera->SetManagerID(unsigned(m_session->GetManagerID()));
        if (!m_session->Connect(camera->GetAddress(), streamPort, m_lighttpd.port(), camera->GetLoginID(),
                                camera->GetLoginPassword(), LIVE_PROTOCOL_DEFAULT, false))
            return fail(error, QStringLiteral("the session did not connect"));
        m_statusRecord = options.statusRecord;
        if (m_statusRecord)
            QDeviceEventManager::GetInstance()->AddDeviceStatus(camera);
        CAppServices::GetInstance()->GetMMTimer()->Start();

        // Every right: a tile's controls follow them, and nothing here is about rights.
        TySpUserInfo user(new _PX_USER_INFO);
        user->id = QStringLiteral("operator");
        user->password = QStringLiteral("pw");
        user->authority = 8191;
        if (!m_hub->CreateUser(user, false))
            return fail(error, QStringLiteral("no user"));
        m_hub->Set_LoginUser(user->id, false);
        return true;
    }

    void stop()
    {
        if (m_hub) {
            GetXDIManager()->DeleteAll();
            m_hub->SetXDIManager(nullptr);
        }
        if (m_statusRecord)
            QDeviceEventManager::DestroyInstance();
        CAppServices::ReleaseInstance();
        m_rtsp.stop();
        m_lighttpd.stop();
    }

    const QString &peerError() const { return m_peerError; }
    QGlobalConfig *hub() const { return m_hub; }
    const QString &key() const { return m_key; }
    CXDIManage *session() const { return m_session; }
    RtspPeer &rtsp() { return m_rtsp; }

    TestContainer container;
    CallbackProbe callback;

private:
    static bool fail(QString *error, const QString &why)
    {
        if (error)
            *error = why;
        return false;
    }

    QTemporaryDir m_root;
    QTemporaryDir m_web;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    QGlobalConfig *m_hub = nullptr;
    RtspPeer m_rtsp;
    LighttpdPeer m_lighttpd;
    QString m_key;
    CXDIManage *m_session = nullptr;
    QString m_peerError;
    bool m_statusRecord = false;
};
