#pragma once

// What the tests of the real main window (Ruridure) share: a main() that gives the test a home
// of its own, and the process's hub on that home's databases, skinned, with the main window as
// its shared-object container.
#include "SkinLoader.h"

#include "Config/GlobalConfig.h"
#include "Session/XDIManager.h"
#include "Shell/Ruridure.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QTest>

#include <unistd.h>

namespace MainWindowTest {

enum Flag {
    NoFlag = 0,
    Use96Dpi = 1, // fonts and metrics as at 96 dpi, whatever the X server says
    ExitAtOnce = 2, // _exit() after the run: the main window's threads end with the process
};

// Runs `Test` with XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR in a temporary folder and
// the application named `name`; the run's result.
template<class Test>
int run(int argc, char *argv[], const char *name, int flags = NoFlag)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("RuridureTest"));
    QCoreApplication::setApplicationName(QString::fromLatin1(name));
    if (flags & Use96Dpi)
        app.setAttribute(Qt::AA_Use96Dpi, true);
    Test test;
    const int result = QTest::qExec(&test, argc, argv);
    if (flags & ExitAtOnce)
        _exit(result);
    return result;
}

// Initialises the process's hub with skin 0 and hands the skin to the main window, the hub's
// shared-object container. The skin, or null with the reason in `failure`.
inline GUI_SKIN::CSkinEntry *setUpHub(QString *failure)
{
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, failure);
    if (!skin)
        return nullptr;
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    if (!hub->init()) {
        *failure = hub->GetInitError();
        return nullptr;
    }
    hub->SetSkinLibrary(skin);
    Ruridure *window = Ruridure::GetInstance();
    window->m_pSkinEntry = skin;
    hub->SetVxContainer(window);
    return skin;
}

// The main window with its embedded main panel, shown at 300,200 in 1000 x 700, the sessions'
// registry serving the hub; false when the panel could not be made.
inline bool showWithEmbeddedPanel()
{
    GetXDIManager()->SetGlobalConfig(QGlobalConfig::GetInstance());
    Ruridure *window = Ruridure::GetInstance();
    if (!window->AddMainPanel(nullptr))
        return false;
    window->setGeometry(300, 200, 1000, 700);
    window->show();
    return true;
}

} // namespace MainWindowTest
