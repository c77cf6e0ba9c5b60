// The Device Search window's ONVIF search and registration against the tests' ONVIF device
// (onvif_device_runner on 127.0.1.12:8080 in the device namespace). The window is never shown.
#include "Install/DeviceTblView.h"
#include "Install/DiscoveryDlg.h"
#include "SetupKit/LoginQuestionDlg.h"

#include "DiscoveryRelay.h"
#include "PeerProcess.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "TestRequire.h"

#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorLineEdit.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/WidgetSkin.h"
#include "devfinder/DevFinder.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace DevFinderRecords;

// Runs an ONVIF device in another network namespace, lets the search window find it, and checks
// that the account prompt alone decides whether it is registered. initTestCase must come first: it
// installs the skin and container that the window code reads through global state, then waits
// until the runner listens. The test drives the window through its own methods, while a timer
// answers the prompt from inside the blocking registration call.
class tst_SearchOnvif : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void promptDecidesTheRegistration();

private:
    QProcess m_runner;
    TestContainer m_container;
};

void tst_SearchOnvif::initTestCase()
{
    RURIDURE_REQUIRE(!qEnvironmentVariable("NETNS_DEVICE").isEmpty(), "not run inside tests/peers/netns.sh");
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    // The singleton is handed the address of this member, which lives as long as the test object
    // and so outlasts each window.
    m_container.m_pSkinEntry = skin;
    UI::SetCurrentSkin(skin);
    VxSetupContainer::instance()->m_pContainer = &m_container;
    VxSetupContainer::instance()->m_pSkinEntry = skin;
    // The same account the prompt later accepts; the prompt is expected even though this default
    // is set.
    SetDefaultAccount(QStringLiteral("admin"), QStringLiteral("secret"));
    m_runner.setProcessChannelMode(QProcess::SeparateChannels);
    m_runner.start(QStringLiteral("ip"),
                   {QStringLiteral("netns"), QStringLiteral("exec"), qEnvironmentVariable("NETNS_DEVICE"),
                    QStringLiteral(TEST_BIN_DIR "/onvif_device_runner"), QStringLiteral("--address"),
                    QStringLiteral("127.0.1.12"), QStringLiteral("--port"), QStringLiteral("8080"),
                    QStringLiteral("--mac"), QStringLiteral("00:1A:2B:3C:4D:5E"), QStringLiteral("--mac-scope"),
                    QStringLiteral("001a2b3c4d5e"), QStringLiteral("--stream-uri"),
                    QStringLiteral("rtsp://127.0.1.12:8554/")});
    QByteArray out;
    QDeadlineTimer deadline(10000);
    // Ends on the word, after 10 s, or as soon as the process exits. Output is accumulated, so a
    // word split over two reads is still found.
    while (!out.contains("LISTENING") && !deadline.hasExpired() && m_runner.state() != QProcess::NotRunning) {
        m_runner.waitForReadyRead(50);
        out += m_runner.readAllStandardOutput();
    }
    RURIDURE_REQUIRE(out.contains("LISTENING"), QStringLiteral("onvif_device_runner did not start"));
}

void tst_SearchOnvif::cleanupTestCase()
{
    stopPeer(m_runner);
}

void tst_SearchOnvif::promptDecidesTheRegistration()
{
    DevFinder finder(nullptr, nullptr);
    QDiscoveryDlg window(nullptr, {});
    // The window lives on the stack, so Qt must not delete it when it closes.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.setDevFinder(&finder);
    Relay relay(&window);
    finder.SetCallback(&relay);
    window.kindBox()->selectIndex(1); // "Onvif Device" starts its search
    QTRY_COMPARE_WITH_TIMEOUT(window.currentSearchKind(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(window.table()->getRowCount(), 1, 20000);
    window.table()->slotSelectAllCheckBox(true);
    QSignalSpy registered(&window, &QDiscoveryDlg::signalDeviceRegister);

    // Cancel first: nothing is registered; then OK with the account.
    bool accept = false;
    int prompts = 0;
    QTimer watcher;
    watcher.setInterval(20);
    // RegisterDevice returns only after the prompt is answered, so the answer has to come from a
    // timer that fires in the event loop running meanwhile.
    connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *prompt = qobject_cast<QLoginQuestionDlg *>(widget);
            // A closed prompt can still be listed among the top-level widgets; without the
            // visibility test it would be counted again 20 ms later.
            if (!prompt || !prompt->isVisible())
                continue;
            ++prompts;
            if (accept) {
                prompt->loginIdEdit()->setText(QStringLiteral("admin"));
                prompt->passwordEdit()->setText(QStringLiteral("secret"));
                prompt->slotOkClicked();
            } else {
                prompt->closeWindow();
            }
        }
    });
    watcher.start();
    window.RegisterDevice();
    QCOMPARE(prompts, 1);
    QCOMPARE(registered.count(), 0);
    accept = true;
    // The row is still checked from before. The count runs on, so 2 means one more prompt.
    window.RegisterDevice();
    watcher.stop();
    QCOMPARE(prompts, 2);
    QCOMPARE(registered.count(), 1);
    // First argument of the first signal; the count compared above ensures that it exists.
    const TySpDeviceInfo device = registered.at(0).at(0).value<TySpDeviceInfo>();
    QCOMPARE(int(device->GetDeviceType()), 3);
    QCOMPARE(device->GetModelType(), QStringLiteral("ONVIF"));
    QCOMPARE(device->GetAddress(), QStringLiteral("127.0.1.12"));
    // The relay is destroyed before the finder, being declared later, so it is detached first.
    finder.RemoveCallback(&relay);
}

QTEST_MAIN(tst_SearchOnvif)
#include "tst_searchonvif.moc"
