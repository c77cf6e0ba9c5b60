#include "vistaro/VistaroOverlay.h"

#include <QTest>

// The analytics overlays drawn into a picture: scaled from the analytics size, each part only
// when it is switched on.

namespace {

bool isBlack(QRgb pixel)
{
    return qRed(pixel) < 10 && qGreen(pixel) < 10 && qBlue(pixel) < 10;
}

int colouredPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += isBlack(image.pixel(x, y)) ? 0 : 1;
    return count;
}

CVistaroOverlay sample()
{
    CVistaroOverlay overlay;
    overlay.source = QSize(400, 200);
    overlay.objects << QPolygon(QVector<QPoint> {QPoint(100, 50), QPoint(200, 50), QPoint(200, 150), QPoint(100, 150)});
    overlay.rules << QPolygon(QVector<QPoint> {QPoint(0, 20), QPoint(400, 20)});
    overlay.flames << QPolygon(QVector<QPoint> {QPoint(300, 100), QPoint(360, 160)});
    return overlay;
}

} // namespace

class tst_VistaroOverlay : public QObject
{
    Q_OBJECT

private slots:
    void objectBoxScaledIntoThePicture()
    {
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::black);
        CVistaroOverlay overlay = sample();
        overlay.flames.clear();
        DrawVistaroOverlay(&picture, overlay, false, true, QImage());
        // The box of (100, 50)-(200, 150) at half size: edges at x 50 and 100, y 25 and 75.
        QVERIFY(!isBlack(picture.pixel(50, 50)));
        QVERIFY(!isBlack(picture.pixel(100, 50)));
        QVERIFY(!isBlack(picture.pixel(75, 25)));
        QVERIFY(!isBlack(picture.pixel(75, 75)));
        QVERIFY(isBlack(picture.pixel(75, 50)));
        // The rule line at y 10 is off.
        QVERIFY(isBlack(picture.pixel(20, 10)));
    }

    void rulesAndFlames()
    {
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QImage tag(8, 8, QImage::Format_RGB32);
        tag.fill(Qt::white);
        DrawVistaroOverlay(&picture, sample(), true, true, tag);
        QVERIFY(!isBlack(picture.pixel(20, 10)));
        QVERIFY(!isBlack(picture.pixel(150, 65)));
        QCOMPARE(picture.pixel(152, 46), qRgb(255, 255, 255)); // the tag above the flame's box
    }

    void nothingWhenOffOrUnsized()
    {
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::black);
        DrawVistaroOverlay(&picture, sample(), false, false, QImage());
        QCOMPARE(colouredPixels(picture), 0);
        CVistaroOverlay unsized = sample();
        unsized.source = QSize();
        DrawVistaroOverlay(&picture, unsized, true, true, QImage());
        QCOMPARE(colouredPixels(picture), 0);
        DrawVistaroOverlay(nullptr, sample(), true, true, QImage());
    }
};

QTEST_GUILESS_MAIN(tst_VistaroOverlay)
#include "tst_vistarooverlay.moc"
