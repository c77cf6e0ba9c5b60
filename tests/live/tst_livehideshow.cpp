/*
 * Runs both cases against one rig shared by the class: shownPanel puts a LivePanel on screen,
 * connectCamera starts the camera in one of its tiles, and the test then calls ExecuteHideAction
 * and ExecuteShowAction. The outcome is read from the RTSP server's log, the session's counts and
 * the display's picture state. The log is searched from a mark taken before the action, so a line
 * left by an earlier step or test can't satisfy a wait.
 */
#include "LivePanel.h"

#include "LiveCameraRig.h"
#include "TestRequire.h"

#include "vistaro/Vistaro.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Minimising and restoring a live panel end to end, without a sequence: a camera stored in a real
// configuration, probed on lighttpd and streamed by the real RTSP server. A minimised panel lets
// its stream go unless another panel still shows the camera; restored, it plays again.

using REZEZIVED2::LivePanel;

namespace {

// Upper bound in milliseconds for a wait on pictures or on a server line. The waits end as soon as
// their condition holds, so the large value costs time only when something fails.
constexpr int kPictureMs = 30000;

} // namespace

class tst_LiveHideShow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void hiddenAloneTheStreamGoesAndComesBack();
    void hiddenBesideAnotherPanelTheStreamStays();

private:
    std::unique_ptr<LivePanel> shownPanel(int tabIndex);
    bool connectCamera(LivePanel &panel, int tile);

    // Panels are built with pointers into the rig, so it has to outlive them. They are locals of
    // the tests and are gone before cleanupTestCase stops it.
    LiveCameraRig m_rig;
};

void tst_LiveHideShow::initTestCase()
{
    QString error;
    QVERIFY2(m_rig.start(QStringLiteral("h264inband"), &error), qPrintable(error));
}

void tst_LiveHideShow::cleanupTestCase()
{
    m_rig.stop();
}

std::unique_ptr<LivePanel> tst_LiveHideShow::shownPanel(int tabIndex)
{
    std::unique_ptr<LivePanel> panel(new LivePanel(m_rig.hub(), nullptr, &m_rig.container, &m_rig.callback, tabIndex));
    panel->resize(640, 480);
    panel->show();
    // Null tells the caller that the window never came up, so the test stops at its QVERIFY
    // instead of going on with an unexposed panel.
    if (!QTest::qWaitForWindowExposed(panel.get()))
        return {};
    return panel;
}

bool tst_LiveHideShow::connectCamera(LivePanel &panel, int tile)
{
    TySpDeviceInfo camera = m_rig.hub()->GetDevice(m_rig.key());
    return camera && panel.DeviceConnectStream(tile, camera, true);
}

void tst_LiveHideShow::hiddenAloneTheStreamGoesAndComesBack()
{
    RURIDURE_REQUIRE(m_rig.peerError().isEmpty(), m_rig.peerError());
    std::unique_ptr<LivePanel> panel = shownPanel(0);
    QVERIFY(panel);
    QVERIFY(connectCamera(*panel, 0));
    QTRY_VERIFY_WITH_TIMEOUT(panel->m_pDisplay->IsVideoOn(0), kPictureMs);

    int mark = m_rig.rtsp().mark();
    panel->ExecuteHideAction();
    // The camera plug-in ends a stream by closing its connection.
    QVERIFY2(m_rig.rtsp().waitForLine(mark, QStringLiteral("CLOSED"), QString(), kPictureMs),
             qPrintable(m_rig.rtsp().linesSince(mark, QString()).join(QLatin1Char('\n')).right(800)));
    QCOMPARE(panel->GetDeviceID(0), m_rig.key()); // the tile keeps its camera
    QCOMPARE(m_rig.session()->GetStreamDisplayCount(m_rig.key()), 0);
    QCOMPARE(m_rig.session()->GetStreamCount(), 0);
    QVERIFY(!panel->m_pDisplay->IsVideoOn(0));

    mark = m_rig.rtsp().mark();
    panel->ExecuteShowAction();
    QVERIFY2(m_rig.rtsp().waitForLine(mark, QStringLiteral("REQUEST PLAY"), QString(), kPictureMs),
             qPrintable(m_rig.rtsp().linesSince(mark, QString()).join(QLatin1Char('\n')).right(800)));
    QCOMPARE(m_rig.session()->GetStreamDisplayCount(m_rig.key()), 1);
    QTRY_VERIFY_WITH_TIMEOUT(panel->m_pDisplay->IsVideoOn(0), kPictureMs);
    panel->CloseStreamAll();
}

void tst_LiveHideShow::hiddenBesideAnotherPanelTheStreamStays()
{
    RURIDURE_REQUIRE(m_rig.peerError().isEmpty(), m_rig.peerError());
    std::unique_ptr<LivePanel> hidden = shownPanel(0);
    std::unique_ptr<LivePanel> other = shownPanel(1);
    QVERIFY(hidden && other);
    QVERIFY(connectCamera(*hidden, 0));
    QVERIFY(connectCamera(*other, 2));
    QTRY_VERIFY_WITH_TIMEOUT(hidden->m_pDisplay->IsVideoOn(0) && other->m_pDisplay->IsVideoOn(2), kPictureMs);
    QCOMPARE(m_rig.session()->GetStreamDisplayCount(m_rig.key()), 2);

    hidden->ExecuteHideAction();
    QCOMPARE(m_rig.session()->GetStreamDisplayCount(m_rig.key()), 1);
    // The two counts measure different things: two tiles shared one stream, so hiding one panel
    // takes the displays from 2 to 1 and leaves the stream count at 1.
    QCOMPARE(m_rig.session()->GetStreamCount(), 1);
    // The other panel keeps getting pictures from the same stream.
    const quint64 before = other->m_pDisplay->GetPictureCount(2);
    // More than ten further pictures are asked for, so that one already on its way when the first
    // panel was hidden doesn't pass for a running stream.
    QTRY_VERIFY_WITH_TIMEOUT(other->m_pDisplay->GetPictureCount(2) > before + 10, kPictureMs);
    QVERIFY(!hidden->m_pDisplay->IsVideoOn(0));

    hidden->ExecuteShowAction();
    QCOMPARE(m_rig.session()->GetStreamDisplayCount(m_rig.key()), 2);
    QTRY_VERIFY_WITH_TIMEOUT(hidden->m_pDisplay->IsVideoOn(0), kPictureMs);
    hidden->CloseStreamAll();
    other->CloseStreamAll();
}

QTEST_MAIN(tst_LiveHideShow)
#include "tst_livehideshow.moc"
