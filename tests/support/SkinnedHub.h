#pragma once

// Tests of widgets over the process's hub share this: the test run with its data and
// configuration folders in a temporary folder, and the hub on a configuration database there,
// skinned (its pictures registered), with the administrator (permission level 0) logged in.
#include "SkinLoader.h"
#include "TestContainer.h"

#include "Config/GlobalConfig.h"
#include "Session/XDIManager.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace SkinnedHub {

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

// The skin, or null with the reason in `failure`.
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

} // namespace SkinnedHub
