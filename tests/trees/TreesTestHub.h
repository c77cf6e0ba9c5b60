#pragma once

// The trees' tests share this: the process's hub on a configuration database in a temporary
// data folder, skinned, with the administrator (permission level 0) logged in, and record makers.
#include "SkinLoader.h"
#include "TestContainer.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceInfo.h"
#include "Session/XDIManager.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace TreesTest {

// Runs `Test` with its data and configuration folders in a temporary folder.
template<class Test>
int run(int argc, char *argv[], const char *name)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("RuridureTest"));
    QCoreApplication::setApplicationName(QString::fromLatin1(name));
    Test test;
    return QTest::qExec(&test, argc, argv);
}

inline GUI_SKIN::CSkinEntry *setUpHub(TestContainer &container, QString *failure)
{
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, failure);
    if (!skin)
        return nullptr;
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    hub->SetSkinLibrary(skin);
    if (!hub->init()) {
        *failure = hub->GetInitError();
        return nullptr;
    }
    container.m_pSkinEntry = skin;
    hub->SetVxContainer(&container);
    GetXDIManager()->SetGlobalConfig(hub);
    hub->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    return skin;
}

inline TySpDeviceInfo makeDevice(PX_DEVICE_TYPE type, const QString &name)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(type);
    device->SetDeviceName(name);
    device->SetAddress(QStringLiteral("127.0.0.1"));
    device->SetMACAddress(QStringLiteral("00:11:22:33:44:55"));
    return device;
}

// A recorder of that kind with `channels` channel records of the channel kind.
inline TySpDeviceInfo makeRecorder(PX_DEVICE_TYPE type, PX_DEVICE_TYPE channelType, const QString &name, int channels)
{
    TySpDeviceInfo recorder = makeDevice(type, name);
    recorder->SetDeviceMaxChannel(static_cast<unsigned int>(channels));
    for (int i = 0; i < channels; ++i) {
        TySpDeviceInfo channel = makeDevice(channelType, QStringLiteral("%1 ch%2").arg(name).arg(i + 1));
        channel->SetDeviceChannel(i);
        recorder->childDevices.append(channel);
    }
    return recorder;
}

inline QString databasePath()
{
    return QGlobalConfig::GetInstance()->GetWorkDir() + QStringLiteral("/configDatabase.db3");
}

} // namespace TreesTest
