#include "LivePanel.h"

#include "LiveCameraRig.h"
#include "TestRequire.h"

#include "vistaro/Vistaro.h"

#include <QImage>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A live tile that takes a camera's other stream once it runs, its parameter sets only in the
// session description and its first key frame gone by unshown: the real RTSP server's SDP-only
// mounts, probed on lighttpd, drawn by a real live panel offscreen. The high stream is 1920 x 1080,
// the low one 320 x 240 with sets of its own under the same ids, so the decoder cannot make do
// with the high stream's: the first key frame the tile takes of the low stream must carry them.

using REZEZIVED2::LivePanel;

namespace {

constexpr int kPictureMs = 30000;

} // namespace

class tst_LiveLateJoin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void lowStreamTakenLateDecodes();

private:
    LiveCameraRig m_rig;
};

void tst_LiveLateJoin::initTestCase()
{
    QString error;
    QVERIFY2(m_rig.start(QStringLiteral("h264sdponly"), &error), qPrintable(error));
}

void tst_LiveLateJoin::cleanupTestCase()
{
    m_rig.stop();
}

void tst_LiveLateJoin::lowStreamTakenLateDecodes()
{
    RURIDURE_REQUIRE(m_rig.peerError().isEmpty(), m_rig.peerError());
    LivePanel panel(m_rig.hub(), nullptr, &m_rig.container, &m_rig.callback, 0);
    panel.resize(1600, 1000); // tiles larger than the low stream
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    TySpDeviceInfo camera = m_rig.hub()->GetDevice(m_rig.key());
    QVERIFY(camera);
    int tile = 0;
    QVERIFY(panel.DeviceConnectStream(tile, camera, true));
    const auto pictureSize = [&panel] {
        QImage picture;
        QString name;
        return panel.m_pDisplay->GetImage(0, picture, name) ? picture.size() : QSize();
    };
    // Both streams run from the start, one shown; each switch starts at a key frame of the other,
    // whose first key frame went by unshown, and shows it at its own size.
    const struct
    {
        XDI_LIVE_STREAM_TYPE type;
        bool low;
    } switches[] = {{XDI_LIVE_STREAM_SECOND, true}, {XDI_LIVE_STREAM_FIRST, false}, {XDI_LIVE_STREAM_SECOND, true}};
    for (const auto &to : switches) {
        m_rig.session()->SetStreamType(to.type);
        const auto onStream = [&] {
            const QSize size = pictureSize();
            return to.low ? size == QSize(320, 240) : size.width() > 320;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(onStream(),
                                  qPrintable(QStringLiteral("stream %1 shows %2x%3")
                                                 .arg(int(to.type))
                                                 .arg(pictureSize().width())
                                                 .arg(pictureSize().height())),
                                  kPictureMs);
        const quint64 shown = panel.m_pDisplay->GetPictureCount(0);
        QTRY_VERIFY_WITH_TIMEOUT(panel.m_pDisplay->GetPictureCount(0) > shown + 10, kPictureMs);
        QVERIFY(onStream());
    }
    panel.CloseStreamAll();
    QTRY_COMPARE_WITH_TIMEOUT(m_rig.session()->GetStreamCount(), 0, kPictureMs);
}

QTEST_MAIN(tst_LiveLateJoin)
#include "tst_livelatejoin.moc"
