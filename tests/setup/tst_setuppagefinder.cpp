// The Setup window's device page against the end of the discovery facade: the program's end
// releases the facade while a hidden Setup window still exists, and the page, deleted after it,
// must not reach into the freed facade. Only the sanitizers see the stray access.
#include "Config/GlobalConfig.h"
#include "Setup/Device/DeviceRegisterGroupDlg.h"
#include "SkinLoader.h"
#include "devfinder/DevFinder.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestSetupPageFinder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageOutlivesTheDiscoveryFacade();

private:
    QTemporaryDir m_home;
};

void TestSetupPageFinder::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
}

void TestSetupPageFinder::pageOutlivesTheDiscoveryFacade()
{
    auto page = std::make_unique<QDeviceRegisterGroupDlg>(nullptr, Qt::WindowFlags());
    QVERIFY(!DevFindersingleton<DevFinder>::m_single.isNull());
    DevFindersingleton<DevFinder>::m_single.reset();
    page.reset();
    // A page made afterwards gets a facade of its own and still removes its callback from it.
    page = std::make_unique<QDeviceRegisterGroupDlg>(nullptr, Qt::WindowFlags());
    QVERIFY(!DevFindersingleton<DevFinder>::m_single.isNull());
    page.reset();
    // The facade goes while the application lives, as at the program's end (its searchers' threads
    // cannot end after it).
    DevFindersingleton<DevFinder>::m_single.reset();
}

QTEST_MAIN(TestSetupPageFinder)
#include "tst_setuppagefinder.moc"
