#include "DispPanel.h"

#include "vistaro/Vistaro.h"

#include <QtTest>

#include <vector>

// The display panel in its least form: it owns a display object whose surface covers it, and
// a picture rendered into a tile shows on the panel.
class tst_DispPanel : public QObject
{
    Q_OBJECT

private slots:
    void panelShowsWhatItsDisplayRenders();
};

void tst_DispPanel::panelShowsWhatItsDisplayRenders()
{
    REZEZIVED2::DispPanel panel(nullptr, nullptr, nullptr, nullptr, 0);
    QCOMPARE(panel.GetPrimaryClassification(), 0);
    panel.SetPrimaryClassification(2);
    QCOMPARE(panel.GetPrimaryClassification(), 2);
    QVERIFY(panel.m_pDisplay);
    QCOMPARE(panel.m_pDisplay->GetTileCount(), 64);
    QCOMPARE(panel.m_pDisplay->GetViewLayout(), 10003);

    panel.resize(400, 300);
    panel.show(); // a hidden widget gets its resize event when it is shown
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(panel.m_pDisplay->GetSurface()->geometry(), QRect(0, 0, 400, 300));
    QRect tile(-1, -1, -1, -1);
    QVERIFY(panel.m_pDisplay->GetRect(0, tile));
    QCOMPARE(tile, QRect(0, 0, 100, 75));

    // An 8 x 8 green picture in RGB32, as a decoder describes it.
    std::vector<uint32_t> pixels(64, 0xFF00C000u);
    _MEDIA_INFO_T media {};
    media.tile = 0;
    media.mediaType = AV_CODEC_H264;
    media.planes[0] = reinterpret_cast<uint8_t *>(pixels.data());
    media.stride0 = 32;
    media.width = 8;
    media.height = 8;
    media.format = DISP_VIDEO_OUTPUT_RGB32;
    media.pictureSize = 256;
    QVERIFY(panel.m_pDisplay->MediaRender(&media, false));
    QCoreApplication::processEvents();
    const QImage shot = panel.grab().toImage();
    QCOMPARE(QColor(shot.pixel(50, 37)).green(), 0xC0);
    QVERIFY(QColor(shot.pixel(150, 37)).green() < 0x40);
}

QTEST_MAIN(tst_DispPanel)
#include "tst_disppanel.moc"
