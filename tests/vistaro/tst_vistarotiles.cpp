#include "vistaro/DecoderInterface.h"
#include "vistaro/Vistaro.h"
#include "vistaro/VistaroSurface.h"
#include "vistaro/VistaroText.h"

#include <QBackingStore>
#include <QImage>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QSignalSpy>
#include <QWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSignalSpy>
#include <QSize>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

// The display object's tile controls and marks on the offscreen platform: what the surface draws
// for each state, and which signals the operator's gestures on a tile raise.

namespace {

constexpr int Layout1x1 = 10000;
// The texts a tile draws over its picture.
enum OverlayText { TextDisconnect, TextVideoLoss, TextClock };
constexpr int Layout4x4 = 10003;
const QSize SurfaceSize(400, 300);
// Tile 5 of 4 x 4 on 400 x 300: second row, second column.
const QRect Tile5(QPoint(100, 75), QPoint(199, 149));

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 180 && qRed(pixel) < 80 && qGreen(pixel) < 80;
}

// A 64 x 48 RGB32 picture, the upper half red and the lower half blue, as a decoder hands it on.
struct Halves
{
    Halves()
        : pixels(64 * 48)
    {
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                pixels[static_cast<size_t>(y * 64 + x)] = y < 24 ? 0xFFFF0000u : 0xFF0000FFu;
    }
    _MEDIA_INFO_T media(int tile)
    {
        _MEDIA_INFO_T info {};
        info.tile = tile;
        info.mediaType = AV_CODEC_H264;
        info.planes[0] = reinterpret_cast<uint8_t *>(pixels.data());
        info.stride0 = 64 * 4;
        info.width = 64;
        info.height = 48;
        info.format = DISP_VIDEO_OUTPUT_RGB32;
        info.pictureSize = 64 * 48 * 4;
        return info;
    }
    std::vector<uint32_t> pixels;
};

// A decoder that answers GetImage with a picture of its own size, or with the size it claims
// while holding fewer bytes.
class FakeDecoder : public CDecoderInterface
{
public:
    FakeDecoder(QSize size, int bytes)
        : m_size(size)
        , m_bytes(static_cast<size_t>(bytes / 4), 0xFF00FF00u)
    {
    }
    void LockPicture() override { ++locks; }
    void UnlockPicture() override { ++unlocks; }
    bool GetPicture(unsigned char **, int *, _DISP_VIDEO_OUTPUT *) override { return false; }
    int Width() override { return m_size.width(); }
    int Height() override { return m_size.height(); }
    void EnableHW(bool) override {}
    bool IsEnabledHW() override { return false; }
    bool GetImage(int &format, unsigned char **data, int *size, bool original, QSize *imageSize) override
    {
        originalAsked = original;
        format = DISP_VIDEO_OUTPUT_RGB32;
        *data = reinterpret_cast<unsigned char *>(m_bytes.data());
        *size = static_cast<int>(m_bytes.size() * 4);
        *imageSize = m_size;
        return true;
    }
    int locks = 0, unlocks = 0;
    bool originalAsked = false;

private:
    QSize m_size;
    std::vector<uint32_t> m_bytes;
};

// Qt's event dispatch hands a drop only to the widget the window system's drag entered, so the
// test delivers it to the surface's own event handler.
void deliverDrop(QWidget *widget, QDropEvent *event)
{
    static_cast<QObject *>(widget)->event(event);
}

// Collects the regions the widget is asked to paint.
class PaintRegions : public QObject
{
public:
    explicit PaintRegions(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
    QRegion painted;
};

void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class tst_VistaroTiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void settersIgnoreTilesOutOfRange();
    void modesExcludeEachOther();
    void frameTakesTheStateColour_data();
    void frameTakesTheStateColour();
    void frameLinesRunRoundTheWholeTile_data();
    void frameLinesRunRoundTheWholeTile();
    void pictureRepaintsInsideTheFrameLine();
    void captionBarFollowsControls();
    void keptTextDrawsAsDrawTextDoes_data();
    void keptTextDrawsAsDrawTextDoes();
    void marksFollowTheirSwitches();
    void stateTextReadsOverALightPicture_data();
    void stateTextReadsOverALightPicture();
    void buttonsAnswerOnlyWhenShown_data();
    void buttonsAnswerOnlyWhenShown();
    void skinPictureDrawsTheButton();
    void rightClickReportsTheTileMode_data();
    void rightClickReportsTheTileMode();
    void lockedSurfaceAnswersNothing();
    void ptzDragReportsOffsetAndStop();
    void lensButtonPressesAndReleaseStops();
    void digitalZoomShowsAPartOfThePicture();
    void rotationTurnsThePicture();
    void aspectRatioKeepsThePictureShape();
    void imageComesFromTheDecoderAtItsSize();
    void imageRefusedWhenTheDecoderIsShort();
    void dropCarriesItsOwnCopyOfTheData();
    void videoDraggedOntoAnotherTileExchanges();
    void videoDropSlotNamesTheTile();
    void viewCountsAndVolumes();

private:
    QImage grabSurface();
    CVistaroSurface *surface() { return static_cast<CVistaroSurface *>(m_display->GetSurface()); }

    Halves m_halves;
    QWidget *m_parent = nullptr;
    CVistaro *m_display = nullptr;
};

void tst_VistaroTiles::init()
{
    m_parent = new QWidget;
    m_parent->resize(SurfaceSize);
    m_display = CVistaro::CreateVistaro();
    m_display->SetViewLayout(Layout4x4);
    QVERIFY(m_display->Create(64, QRect(QPoint(0, 0), SurfaceSize), false, m_parent));
    QVERIFY(qobject_cast<CVistaroSurface *>(m_display->GetSurface()));
}

void tst_VistaroTiles::cleanup()
{
    CVistaro::DestroyVistaro(m_display);
    m_display = nullptr;
    delete m_parent;
    m_parent = nullptr;
}

QImage tst_VistaroTiles::grabSurface()
{
    QCoreApplication::processEvents();
    return m_display->GetSurface()->grab().toImage();
}

void tst_VistaroTiles::settersIgnoreTilesOutOfRange()
{
    for (int tile : {-1, 64}) {
        m_display->EnableControl(tile, true);
        m_display->SetCaption(tile, QStringLiteral("x"));
        m_display->SetEnablePTZ(tile, true);
        m_display->SetEventState(tile, 3);
        QVERIFY(!m_display->IsEnableControl(tile));
        QVERIFY(m_display->GetCaption(tile).isEmpty());
        QVERIFY(!m_display->IsEnablePTZ(tile));
        QCOMPARE(m_display->GetEventState(tile), 1);
        QCOMPARE(m_display->GetIMVMode(tile), -1);
    }
    m_display->SetSelect(7);
    QCOMPARE(m_display->GetSelect(), 7);
    m_display->SetSelect(64); // out of range clears the selection
    QCOMPARE(m_display->GetSelect(), -1);
    m_display->SetEventState(2, 5); // no such state
    QCOMPARE(m_display->GetEventState(2), 1);
    m_display->SetEventState(2, 4);
    QCOMPARE(m_display->GetEventState(2), 4);
}

void tst_VistaroTiles::modesExcludeEachOther()
{
    m_display->SetEnableDigitalZoom(3, true);
    m_display->SetEnableRotation(3, true, 90.0f);
    m_display->SetEnablePTZ(3, true);
    QVERIFY(m_display->IsEnablePTZ(3));
    QVERIFY(!m_display->IsEnableDigitalZoom(3));
    QVERIFY(!m_display->IsEnableRotation(3));
    QCOMPARE(m_display->GetRotationAngle(3), 90.0f); // the angle outlives the mode
    m_display->SetEnableDigitalZoom(3, true);
    QVERIFY(!m_display->IsEnablePTZ(3));
    m_display->SetEnableRotation(3, false, 180.0f);
    QVERIFY(!m_display->IsEnableRotation(3));
    QCOMPARE(m_display->GetRotationAngle(3), 180.0f);
}

void tst_VistaroTiles::frameTakesTheStateColour_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("normal") << 1 << QColor(64, 64, 64);
    QTest::newRow("event") << 2 << QColor(255, 165, 0);
    QTest::newRow("event with alarm") << 3 << QColor(230, 30, 30);
    QTest::newRow("emergency recording") << 4 << QColor(200, 0, 200);
}

void tst_VistaroTiles::frameTakesTheStateColour()
{
    QFETCH(int, state);
    QFETCH(QColor, colour);
    m_display->SetEventState(5, state);
    const QImage shot = grabSurface();
    // The frame's second pixel inside the tile's left edge, halfway down.
    QCOMPARE(QColor(shot.pixel(Tile5.left() + 1, Tile5.center().y())), state == 1 ? QColor(16, 16, 16) : colour);
    if (state == 1)
        QCOMPARE(QColor(shot.pixel(Tile5.left(), Tile5.center().y())), colour);
    // The neighbour keeps its normal frame.
    QCOMPARE(QColor(shot.pixel(Tile5.right() + 2, Tile5.center().y())), QColor(16, 16, 16));
}

void tst_VistaroTiles::frameLinesRunRoundTheWholeTile_data()
{
    QTest::addColumn<bool>("selected");
    QTest::newRow("normal") << false;
    QTest::newRow("selected") << true;
}

// The one-pixel frame covers every pixel of the tile's outer row and column on each side, corners
// included, and nothing inside: the pixels a one-pixel pen's rectangle gives.
void tst_VistaroTiles::frameLinesRunRoundTheWholeTile()
{
    QFETCH(bool, selected);
    m_display->SetSelect(selected ? 5 : -1);
    const QColor colour = selected ? QColor(0, 160, 255) : QColor(64, 64, 64);
    const QColor inside(16, 16, 16);
    const QImage shot = grabSurface();
    for (int x = Tile5.left(); x <= Tile5.right(); ++x) {
        QCOMPARE(QColor(shot.pixel(x, Tile5.top())), colour);
        QCOMPARE(QColor(shot.pixel(x, Tile5.bottom())), colour);
        if (x > Tile5.left() && x < Tile5.right()) {
            QCOMPARE(QColor(shot.pixel(x, Tile5.top() + 1)), inside);
            QCOMPARE(QColor(shot.pixel(x, Tile5.bottom() - 1)), inside);
        }
    }
    for (int y = Tile5.top(); y <= Tile5.bottom(); ++y) {
        QCOMPARE(QColor(shot.pixel(Tile5.left(), y)), colour);
        QCOMPARE(QColor(shot.pixel(Tile5.right(), y)), colour);
        if (y > Tile5.top() && y < Tile5.bottom()) {
            QCOMPARE(QColor(shot.pixel(Tile5.left() + 1, y)), inside);
            QCOMPARE(QColor(shot.pixel(Tile5.right() - 1, y)), inside);
        }
    }
}

// A picture repaints its tile inside the frame line, and the line drawn before stays on the
// screen round it; a change of the tile's state repaints the line.
void tst_VistaroTiles::pictureRepaintsInsideTheFrameLine()
{
    const QColor selected(0, 160, 255), normal(64, 64, 64);
    m_display->SetSelect(5);
    PaintRegions regions(surface());
    m_parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parent));
    QTRY_VERIFY(regions.painted.contains(Tile5));
    auto *screen = dynamic_cast<QImage *>(m_parent->backingStore()->paintDevice());
    QVERIFY(screen);
    const QPoint origin = surface()->mapTo(m_parent, QPoint(0, 0));
    const auto at = [&](int x, int y) { return QColor(screen->pixel(origin + QPoint(x, y))); };
    const auto lineIs = [&](const QColor &colour) {
        for (int x = Tile5.left(); x <= Tile5.right(); ++x) {
            if (at(x, Tile5.top()) != colour || at(x, Tile5.bottom()) != colour)
                return false;
        }
        for (int y = Tile5.top(); y <= Tile5.bottom(); ++y) {
            if (at(Tile5.left(), y) != colour || at(Tile5.right(), y) != colour)
                return false;
        }
        return true;
    };
    QVERIFY(lineIs(selected));

    const QRect inner = Tile5.adjusted(1, 1, -1, -1);
    for (int picture = 0; picture < 3; ++picture) {
        regions.painted = QRegion();
        _MEDIA_INFO_T media = m_halves.media(5);
        QVERIFY(m_display->MediaRender(&media, false));
        QTRY_VERIFY(regions.painted.intersects(inner));
        QVERIFY(regions.painted.intersected(Tile5) == QRegion(inner));
        QVERIFY(isRed(screen->pixel(origin + inner.center() - QPoint(0, 15))));
        QVERIFY(isBlue(screen->pixel(origin + inner.center() + QPoint(0, 15))));
        QVERIFY(lineIs(selected));
    }

    m_display->SetSelect(-1);
    QTRY_VERIFY(lineIs(normal));
    QVERIFY(isRed(screen->pixel(origin + inner.center() - QPoint(0, 15))));
}

void tst_VistaroTiles::captionBarFollowsControls()
{
    m_display->SetCaptionBgColor(5, QColor(0, 200, 0));
    m_display->SetCaption(5, QStringLiteral("Lobby"));
    const QPoint inBar(Tile5.left() + 60, Tile5.top() + 5); // past the caption's text, short of the buttons
    QCOMPARE(QColor(grabSurface().pixel(inBar)), QColor(16, 16, 16));
    m_display->EnableControl(5, true);
    QCOMPARE(QColor(grabSurface().pixel(inBar)).green(), 200);
    QCOMPARE(m_display->GetCaption(5), QStringLiteral("Lobby"));
    m_display->EnableControl(5, false);
    QCOMPARE(QColor(grabSurface().pixel(inBar)), QColor(16, 16, 16));
}

void tst_VistaroTiles::marksFollowTheirSwitches()
{
    // Recording mark at the bottom left, shown only while the record status is on screen.
    const QPoint record(Tile5.left() + 8, Tile5.bottom() - 6);
    m_display->SetEnableERecord(5, true);
    QVERIFY(isRed(grabSurface().pixel(record)));
    m_display->ShowRecordStatus(false);
    QVERIFY(!isRed(grabSurface().pixel(record)));
    QVERIFY(m_display->IsEnableERecord(5));

    // Event-spot mark in the bottom right corner.
    const QPoint corner(Tile5.right() - 3, Tile5.bottom() - 3);
    const QColor before(grabSurface().pixel(corner));
    m_display->SetEventChannel(5, true);
    QVERIFY(m_display->IsEnableEventChannel(5));
    const QColor spot(grabSurface().pixel(corner));
    QVERIFY(spot != before);
    QVERIFY(spot.red() > 200 && spot.green() > 150 && spot.blue() < 50);
    m_display->SetEventChannel(5, false);
    QCOMPARE(QColor(grabSurface().pixel(corner)), before);

    // Disconnect message in the middle of an empty tile.
    auto lightPixels = [&](const QImage &shot) {
        int count = 0;
        for (int y = Tile5.top() + 20; y < Tile5.bottom() - 20; ++y)
            for (int x = Tile5.left() + 5; x < Tile5.right() - 5; ++x)
                count += qGray(shot.pixel(x, y)) > 128;
        return count;
    };
    QCOMPARE(lightPixels(grabSurface()), 0);
    m_display->SetDisconnectMsg(QStringLiteral("Disconnect"));
    m_display->SetDrawDisconnect(5, true);
    QVERIFY(lightPixels(grabSurface()) > 0);
    m_display->SetDrawDisconnect(5, false);
    m_display->SetDrawVideoLoss(5, true);
    QVERIFY(lightPixels(grabSurface()) > 0);
}

void tst_VistaroTiles::stateTextReadsOverALightPicture_data()
{
    QTest::addColumn<int>("text");
    QTest::newRow("disconnect") << int(TextDisconnect);
    QTest::newRow("video loss") << int(TextVideoLoss);
    QTest::newRow("clock") << int(TextClock);
}

// A lost tile keeps its last picture; over a white one the white "Disconnect" could not be read,
// nor the clock over a bright scene. The text's own pixels against the darkest ones around it, as
// WCAG measures contrast.
void tst_VistaroTiles::stateTextReadsOverALightPicture()
{
    QFETCH(int, text);
    // One tile over the whole surface, so that the text has room beside it.
    m_display->SetViewLayout(Layout1x1);
    const QRect tile(QPoint(0, 0), SurfaceSize);
    Halves white;
    std::fill(white.pixels.begin(), white.pixels.end(), 0xFFFFFFFFu);
    _MEDIA_INFO_T media = white.media(0);
    QVERIFY(m_display->MediaRender(&media, false));
    m_display->SetDisconnectMsg(QStringLiteral("Disconnect"));
    if (text == TextDisconnect)
        m_display->SetDrawDisconnect(0, true);
    else if (text == TextVideoLoss)
        m_display->SetDrawVideoLoss(0, true);
    else
        m_display->ShowDateTime(true);
    const QImage shot = grabSurface();
    const auto luminance = [](QRgb pixel) {
        const auto channel = [](int value) {
            const double c = value / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
    };
    // The state text sits in the middle band of the tile, well inside its caption and clock rows;
    // the clock's digits in the bottom right corner, their middle some 8 pixels above the edge.
    const QPoint centre = tile.center();
    const QRect band = text == TextClock ? QRect(tile.right() - 120, tile.bottom() - 12, 116, 7)
                                         : QRect(tile.left() + 10, centre.y() - 4, tile.width() - 20, 9);
    double lightest = 0, darkest = 1;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            const double l = luminance(shot.pixel(x, y));
            lightest = std::max(lightest, l);
            darkest = std::min(darkest, l);
        }
    }
    const double ratio = (lightest + 0.05) / (darkest + 0.05);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("contrast %1:1").arg(ratio, 0, 'f', 2)));
    // The plate covers only the text's surroundings: the picture still shows at the tile's sides.
    QCOMPARE(QColor(shot.pixel(tile.left() + 3, centre.y())), QColor(Qt::white));
}

void tst_VistaroTiles::buttonsAnswerOnlyWhenShown_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("exit") << int(DISP_BTN_EXIT) << QByteArray(SIGNAL(signalDisconnect(int)));
    QTest::newRow("mic") << int(DISP_BTN_MIC) << QByteArray(SIGNAL(signalMic()));
    QTest::newRow("audio") << int(DISP_BTN_AUDIO) << QByteArray(SIGNAL(signalAudio()));
    QTest::newRow("snapshot") << int(DISP_BTN_SNAPSHOT) << QByteArray(SIGNAL(signalSnapshot()));
    QTest::newRow("instant playback") << int(DISP_BTN_INSTANT_PLAYBACK)
                                      << QByteArray(SIGNAL(signalInstantPlayback(int)));
    QTest::newRow("wiper") << int(DISP_BTN_WIPER) << QByteArray(SIGNAL(signalWiper()));
    QTest::newRow("washer") << int(DISP_BTN_WASHER) << QByteArray(SIGNAL(signalWasher()));
    QTest::newRow("emergency record") << int(DISP_BTN_EMERGENCY_RECORD)
                                      << QByteArray(SIGNAL(signalEmergencyRecord(int)));
}

void tst_VistaroTiles::buttonsAnswerOnlyWhenShown()
{
    QFETCH(int, type);
    QFETCH(QByteArray, signal);
    const auto button = DisplayButtonType(type);
    QSignalSpy spy(surface(), signal.constData());
    QSignalSpy selected(surface(), SIGNAL(signalChannelSelect(int)));

    // No controls: no button, whatever the bar would show.
    m_display->ShowControlBtn(5, button, true);
    QVERIFY(!surface()->ButtonRect(5, button).isValid());
    m_display->EnableControl(5, true);
    const QRect place = surface()->ButtonRect(5, button);
    QVERIFY(place.isValid());
    QVERIFY(Tile5.contains(place));
    QTest::mouseClick(surface(), Qt::LeftButton, {}, place.center());
    QCOMPARE(spy.count(), 1);
    if (spy.at(0).size() == 1)
        QCOMPARE(spy.at(0).at(0).toInt(), 5);
    // The click selected the tile first, so that slots acting on the selection find it.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(m_display->GetSelect(), 5);

    // A press on the button and a release elsewhere clicks nothing.
    QTest::mousePress(surface(), Qt::LeftButton, {}, place.center());
    QTest::mouseRelease(surface(), Qt::LeftButton, {}, Tile5.center());
    QCOMPARE(spy.count(), 1);

    m_display->ShowControlBtn(5, button, false);
    QVERIFY(!surface()->ButtonRect(5, button).isValid());
    QVERIFY(!m_display->IsShowControlBtn(5, button));
    QTest::mouseClick(surface(), Qt::LeftButton, {}, place.center());
    QCOMPARE(spy.count(), 1);
}

void tst_VistaroTiles::skinPictureDrawsTheButton()
{
    m_display->EnableControl(5, true);
    m_display->ShowControlBtn(5, DISP_BTN_MIC, true);
    QImage off(8, 8, QImage::Format_RGB32);
    off.fill(QColor(0, 255, 0));
    QImage on(8, 8, QImage::Format_RGB32);
    on.fill(QColor(255, 0, 255));
    m_display->SetButtonImage(DISP_BTN_MIC, VISTARO_BTN_NORMAL, off);
    m_display->SetButtonImage(DISP_BTN_MIC, VISTARO_BTN_SECOND_NORMAL, on);
    const QRect place = surface()->ButtonRect(5, DISP_BTN_MIC);
    QVERIFY(place.isValid());
    QCOMPARE(QColor(grabSurface().pixel(place.center())), QColor(0, 255, 0));
    m_display->SetEnableMic(5, true); // the toggle's second face
    QCOMPARE(QColor(grabSurface().pixel(place.center())), QColor(255, 0, 255));
}

void tst_VistaroTiles::rightClickReportsTheTileMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("plain") << "plain" << QByteArray(SIGNAL(signalContextMenu(QMouseEvent *)));
    QTest::newRow("ptz") << "ptz" << QByteArray(SIGNAL(signalPtzContextMenu(QMouseEvent *)));
    QTest::newRow("zoom") << "zoom" << QByteArray(SIGNAL(signalDigitalZoomContextMenu(QMouseEvent *)));
    QTest::newRow("rotation") << "rotation" << QByteArray(SIGNAL(signalRotContextMenu(QMouseEvent *)));
    QTest::newRow("instant playback") << "inst" << QByteArray(SIGNAL(signalInstPlayContextMenu(QMouseEvent *)));
}

void tst_VistaroTiles::rightClickReportsTheTileMode()
{
    QFETCH(QString, mode);
    QFETCH(QByteArray, signal);
    if (mode == "ptz")
        m_display->SetEnablePTZ(5, true);
    else if (mode == "zoom")
        m_display->SetEnableDigitalZoom(5, true);
    else if (mode == "rotation")
        m_display->SetEnableRotation(5, true, 90.0f);
    else if (mode == "inst")
        m_display->SetEnableInstPlay(5, true);
    QSignalSpy menu(surface(), signal.constData());
    QSignalSpy plain(surface(), SIGNAL(signalContextMenu(QMouseEvent *)));
    QSignalSpy selected(surface(), SIGNAL(signalChannelSelect(int)));
    QTest::mousePress(surface(), Qt::RightButton, {}, Tile5.center());
    QCOMPARE(menu.count(), 1);
    if (mode != "plain")
        QCOMPARE(plain.count(), 0);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 5);
}

void tst_VistaroTiles::lockedSurfaceAnswersNothing()
{
    m_display->SetLock(true);
    QVERIFY(m_display->IsLock());
    QSignalSpy menu(surface(), SIGNAL(signalContextMenu(QMouseEvent *)));
    QSignalSpy selected(surface(), SIGNAL(signalChannelSelect(int)));
    QSignalSpy drops(surface(), SIGNAL(signalDropEvent(QDropEvent *, QObject *, int)));
    QTest::mousePress(surface(), Qt::RightButton, {}, Tile5.center());
    QMimeData data;
    data.setData(QStringLiteral("QPxTreeItemModel/data"), QByteArray(12, '\0'));
    QDropEvent drop(Tile5.center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    deliverDrop(surface(), &drop);
    QCOMPARE(menu.count(), 0);
    QCOMPARE(selected.count(), 0);
    QCOMPARE(drops.count(), 0);
    QCOMPARE(m_display->GetSelect(), -1);
    m_display->SetLock(false);
    QTest::mousePress(surface(), Qt::RightButton, {}, Tile5.center());
    QCOMPARE(menu.count(), 1);
}

// Answers the pad's offsets as a live panel would: speeds from the offset, written back.
class PtzReceiver : public QObject
{
    Q_OBJECT
public slots:
    void move(QRectF rect, QPoint fromCentre, int &pan, int &tilt)
    {
        rects.append(rect);
        offsets.append(fromCentre);
        pan = 3;
        tilt = 1;
    }

public:
    QList<QRectF> rects;
    QList<QPoint> offsets;
};

void tst_VistaroTiles::ptzDragReportsOffsetAndStop()
{
    m_display->EnableControl(5, true);
    PtzReceiver receiver;
    QVERIFY(connect(surface(), &CVistaroSurface::signalPtzMouseMove, &receiver, &PtzReceiver::move,
                    Qt::DirectConnection));
    QSignalSpy down(surface(), SIGNAL(signalPtzMouseLButtonDown(int)));
    QSignalSpy up(surface(), SIGNAL(signalPtzMouseLButtonUp()));
    const QPoint centre = Tile5.adjusted(1, 1, -1, -1).center();

    // Without the PTZ face a drag on an empty tile steers nothing.
    sendMouse(surface(), QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    sendMouse(surface(), QEvent::MouseMove, centre + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    sendMouse(surface(), QEvent::MouseButtonRelease, centre + QPoint(30, 0), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(down.count() + up.count() + receiver.offsets.size(), 0);

    m_display->SetEnablePTZ(5, true);
    sendMouse(surface(), QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(down.count(), 1);
    QCOMPARE(down.at(0).at(0).toInt(), 5);
    sendMouse(surface(), QEvent::MouseMove, centre + QPoint(30, -20), Qt::NoButton, Qt::LeftButton);
    sendMouse(surface(), QEvent::MouseMove, centre + QPoint(-40, 10), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(receiver.offsets, QList<QPoint>({QPoint(30, -20), QPoint(-40, 10)}));
    QCOMPARE(receiver.rects.at(0), QRectF(Tile5.adjusted(1, 1, -1, -1)));
    QCOMPARE(up.count(), 0);
    sendMouse(surface(), QEvent::MouseButtonRelease, centre + QPoint(-40, 10), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(up.count(), 1);
}

void tst_VistaroTiles::lensButtonPressesAndReleaseStops()
{
    m_display->EnableControl(5, true);
    QVERIFY(!surface()->ButtonRect(5, DISP_BTN_ZOOM_IN).isValid());
    m_display->SetEnablePTZ(5, true);
    const QRect zoomIn = surface()->ButtonRect(5, DISP_BTN_ZOOM_IN);
    const QRect autoFocus = surface()->ButtonRect(5, DISP_BTN_AUTO_FOCUS);
    QVERIFY(zoomIn.isValid());
    QVERIFY(autoFocus.isValid());
    QSignalSpy zoom(surface(), SIGNAL(signalPtzZoomIn(int)));
    QSignalSpy focus(surface(), SIGNAL(signalAutoFocus(int)));
    QSignalSpy down(surface(), SIGNAL(signalPtzMouseLButtonDown(int)));
    QSignalSpy up(surface(), SIGNAL(signalPtzMouseLButtonUp()));
    QTest::mousePress(surface(), Qt::LeftButton, {}, zoomIn.center());
    QCOMPARE(zoom.count(), 1); // on the press: the lens moves while the button is held
    QCOMPARE(zoom.at(0).at(0).toInt(), 5);
    QCOMPARE(up.count(), 0);
    QTest::mouseRelease(surface(), Qt::LeftButton, {}, zoomIn.center());
    QCOMPARE(up.count(), 1);
    QCOMPARE(down.count(), 0);

    QVERIFY(!m_display->IsEnableAutoFocus(5));
    QTest::mouseClick(surface(), Qt::LeftButton, {}, autoFocus.center());
    QCOMPARE(focus.count(), 1);
    QVERIFY(m_display->IsEnableAutoFocus(5));
}

void tst_VistaroTiles::digitalZoomShowsAPartOfThePicture()
{
    _MEDIA_INFO_T media = m_halves.media(5);
    QVERIFY(m_display->MediaRender(&media, false));
    QImage shot = grabSurface();
    QVERIFY(isRed(shot.pixel(150, 80)));
    m_display->SetEnableDigitalZoom(5, true);
    // Four notches towards the lower half, near the tile's bottom edge.
    const QPoint low(150, 145);
    for (int notch = 0; notch < 4; ++notch) {
        QWheelEvent wheel(QPointF(low), QPointF(surface()->mapToGlobal(low)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface(), &wheel);
    }
    const QRectF zoom = m_display->GetDigitalZoomRect(5);
    QVERIFY(zoom.width() < 0.6);
    QVERIFY(zoom.top() > 0.5);
    shot = grabSurface();
    QVERIFY(isBlue(shot.pixel(150, 80))); // the upper edge of the tile now shows the lower half
    m_display->SetEnableDigitalZoom(5, false);
    QCOMPARE(m_display->GetDigitalZoomRect(5), QRectF(0, 0, 1, 1));
    QVERIFY(isRed(grabSurface().pixel(150, 80)));
}

void tst_VistaroTiles::rotationTurnsThePicture()
{
    _MEDIA_INFO_T media = m_halves.media(5);
    QVERIFY(m_display->MediaRender(&media, false));
    m_display->SetEnableRotation(5, true, 180.0f);
    QImage shot = grabSurface();
    QVERIFY(isBlue(shot.pixel(150, 80)));
    QVERIFY(isRed(shot.pixel(150, 145)));
    m_display->SetEnableRotation(5, true, 90.0f); // red half on the right
    shot = grabSurface();
    QVERIFY(isRed(shot.pixel(190, 112)));
    QVERIFY(isBlue(shot.pixel(110, 112)));
    // Leaving rotation mode keeps the picture turned; a reset to 0 degrees turns it back.
    m_display->SetEnableRotation(5, false, 90.0f);
    shot = grabSurface();
    QVERIFY(isRed(shot.pixel(190, 112)));
    QVERIFY(isBlue(shot.pixel(110, 112)));
    m_display->SetEnableRotation(5, false, 0.0f);
    QVERIFY(isRed(grabSurface().pixel(150, 80)));
}

void tst_VistaroTiles::aspectRatioKeepsThePictureShape()
{
    m_display->Destroy();
    m_display->SetViewLayout(Layout1x1);
    QVERIFY(m_display->Create(64, QRect(0, 0, 400, 100), false, m_parent));
    _MEDIA_INFO_T media = m_halves.media(0);
    QVERIFY(m_display->MediaRender(&media, false));
    QVERIFY(isRed(grabSurface().pixel(20, 20)));
    m_display->SetEnableAspectRatio(0, true, DISP_ASPECT_RATIO_ORIGINAL);
    QVERIFY(m_display->IsEnableAspectRatio(0));
    const QImage shot = grabSurface();
    // 4:3 in 398 x 98: about 131 pixels wide, centred, the background on both sides.
    QCOMPARE(QColor(shot.pixel(20, 20)), QColor(16, 16, 16));
    QCOMPARE(QColor(shot.pixel(380, 80)), QColor(16, 16, 16));
    QVERIFY(isRed(shot.pixel(200, 20)));
    QVERIFY(isBlue(shot.pixel(200, 80)));
}

void tst_VistaroTiles::imageComesFromTheDecoderAtItsSize()
{
    QImage image;
    QString name;
    QVERIFY(!m_display->GetImage(5, image, name)); // nothing bound, nothing shown

    FakeDecoder decoder(QSize(320, 240), 320 * 240 * 4);
    m_display->SetDecoder(5, &decoder);
    QVERIFY(!m_display->GetImage(5, image, name)); // bound, but no picture yet
    _MEDIA_INFO_T media = m_halves.media(5);
    QVERIFY(m_display->MediaRender(&media, false));
    QVERIFY(m_display->IsVideoOn(5));
    m_display->SetCaption(5, QStringLiteral("Lobby"));
    QVERIFY(m_display->GetImage(5, image, name));
    QCOMPARE(image.size(), QSize(320, 240)); // the stream's size, not the tile's
    QCOMPARE(QColor(image.pixel(10, 10)), QColor(0, 255, 0));
    QCOMPARE(name, QStringLiteral("Lobby"));
    QVERIFY(decoder.originalAsked);
    QCOMPARE(decoder.locks, decoder.unlocks);
    QVERIFY(decoder.locks > 0);

    m_display->ClearVideo(5);
    QVERIFY(!m_display->IsVideoOn(5));
    QVERIFY(!m_display->GetImage(5, image, name));
    m_display->SetDecoder(5, nullptr);
}

void tst_VistaroTiles::imageRefusedWhenTheDecoderIsShort()
{
    FakeDecoder decoder(QSize(1920, 1080), 64 * 64 * 4); // claims far more than it holds
    m_display->SetDecoder(5, &decoder);
    _MEDIA_INFO_T media = m_halves.media(5);
    QVERIFY(m_display->MediaRender(&media, false));
    QImage image;
    QString name = QStringLiteral("kept");
    QVERIFY(!m_display->GetImage(5, image, name));
    QVERIFY(image.isNull());
    QCOMPARE(name, QStringLiteral("kept"));
    QCOMPARE(decoder.locks, decoder.unlocks);
    m_display->SetDecoder(5, nullptr);
}

void tst_VistaroTiles::dropCarriesItsOwnCopyOfTheData()
{
    QList<QDropEvent *> received;
    QList<int> tiles;
    QList<QObject *> sources;
    connect(surface(), &CVistaroSurface::signalDropEvent, this,
            [&](QDropEvent *event, QObject *source, int tile) {
                received.append(event);
                sources.append(source);
                tiles.append(tile);
            });
    const QByteArray payload("\x00\x00\x00\x01" "12345678", 12);
    {
        auto *data = new QMimeData;
        data->setData(QStringLiteral("QPxTreeItemModel/data"), payload);
        QDropEvent drop(Tile5.center(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        deliverDrop(surface(), &drop);
        QCOMPARE(received.size(), 1);
        delete data; // the drag ends and takes its data with it
    }
    QCOMPARE(received.size(), 1);
    QCOMPARE(tiles.at(0), 5);
    QVERIFY(!sources.at(0)); // no drag of this process: no source
    QVERIFY(received.at(0)->mimeData());
    QCOMPARE(received.at(0)->mimeData()->data(QStringLiteral("QPxTreeItemModel/data")), payload);
    QCOMPARE(received.at(0)->pos(), Tile5.center());
    delete received.at(0);

    // A drop between the tiles' area and the surface's edge lands nowhere.
    m_display->SetViewLayout(10008);
    QMimeData outside;
    QDropEvent miss(QPoint(-5, -5), Qt::CopyAction, &outside, Qt::LeftButton, Qt::NoModifier);
    deliverDrop(surface(), &miss);
    QCOMPARE(received.size(), 1);
}

void tst_VistaroTiles::videoDraggedOntoAnotherTileExchanges()
{
    _MEDIA_INFO_T media = m_halves.media(5);
    QVERIFY(m_display->MediaRender(&media, false));
    QCoreApplication::processEvents();
    QSignalSpy exchange(surface(), SIGNAL(signalExchangeChannel(int, int)));
    const QPoint target(350, 260); // tile 15
    sendMouse(surface(), QEvent::MouseButtonPress, Tile5.center(), Qt::LeftButton, Qt::LeftButton);
    sendMouse(surface(), QEvent::MouseMove, target, Qt::NoButton, Qt::LeftButton);
    sendMouse(surface(), QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(exchange.count(), 1);
    QCOMPARE(exchange.at(0).at(0).toInt(), 5);
    QCOMPARE(exchange.at(0).at(1).toInt(), 15);

    // An empty tile has no video to drag.
    sendMouse(surface(), QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
    sendMouse(surface(), QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(exchange.count(), 1);
}

void tst_VistaroTiles::videoDropSlotNamesTheTile()
{
    m_parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parent));
    QCOMPARE(surface()->slotVideoDrop(surface()->mapToGlobal(Tile5.center())), 5);
    QCOMPARE(surface()->slotVideoDrop(surface()->mapToGlobal(QPoint(350, 260))), 15);
    QCOMPARE(surface()->slotVideoDrop(surface()->mapToGlobal(QPoint(-50, -50))), 0);
}

void tst_VistaroTiles::viewCountsAndVolumes()
{
    QCOMPARE(m_display->GetViewCount(Layout1x1), 1);
    QCOMPARE(m_display->GetViewCount(Layout4x4), 16);
    QCOMPARE(m_display->GetViewCount(10007), 64);
    QCOMPARE(m_display->GetViewCount(4321), 0);
    QCOMPARE(m_display->GetAudioVolume(), 50);
    m_display->SetAudioVolume(0);
    QCOMPARE(m_display->GetAudioVolume(), 1);
    m_display->SetMicVolume(250);
    QCOMPARE(m_display->GetMicVolume(), 100);
    m_display->SetAudioMute(true);
    QVERIFY(m_display->IsAudioMute());
    QVERIFY(m_display->GetContext());
    QCOMPARE(m_display->GetDevicePixelRatio(), 1.0);
    m_display->Destroy();
    QVERIFY(!m_display->GetContext());
}

// A tile's kept line paints the pixels drawText paints for the same rectangle, flags and text, over a
// background that shows every pixel; then again after its text, its place, its size or the font
// changed, and where the text reaches out of its rectangle (clipped, as drawText clips it).
void tst_VistaroTiles::keptTextDrawsAsDrawTextDoes_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    const int leftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
    const int rightBottom = Qt::AlignRight | Qt::AlignBottom;
    QTest::newRow("caption") << QRect(7, 3, 117, 19) << leftMiddle << QStringLiteral("camera 12");
    QTest::newRow("clock") << QRect(2, 30, 233, 71) << rightBottom << QStringLiteral("2026-12-30 00:15:45");
    QTest::newRow("record mark") << QRect(5, 11, 38, 15) << int(Qt::AlignCenter) << QStringLiteral("REC");
    QTest::newRow("odd rectangle") << QRect(3, 5, 61, 21) << int(Qt::AlignCenter) << QStringLiteral("Ünïcode ÆØ 測試");
    QTest::newRow("longer than its place") << QRect(4, 4, 40, 12) << leftMiddle
                                           << QStringLiteral("a caption far longer than its bar");
    QTest::newRow("right-aligned, too long") << QRect(20, 40, 50, 30) << rightBottom
                                             << QStringLiteral("2026-12-30 00:15:45");
    QTest::newRow("inner spaces") << QRect(6, 6, 150, 20) << leftMiddle << QStringLiteral("lobby  east   door");
    // These go to drawText as they are.
    QTest::newRow("two lines") << QRect(4, 4, 120, 60) << int(Qt::AlignCenter) << QStringLiteral("first\nsecond");
    QTest::newRow("trailing space") << QRect(4, 4, 120, 20) << rightBottom << QStringLiteral("camera ");
    QTest::newRow("word wrap") << QRect(4, 4, 60, 60) << int(Qt::AlignLeft | Qt::TextWordWrap)
                               << QStringLiteral("words that wrap in a narrow place");
}

void tst_VistaroTiles::keptTextDrawsAsDrawTextDoes()
{
    QFETCH(QRect, rect);
    QFETCH(int, flags);
    QFETCH(QString, text);
    QImage background(260, 120, QImage::Format_RGB32);
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x)
            background.setPixel(x, y, qRgb(x % 256, (y * 2) % 256, (x + y) % 256));
    QFont small;
    small.setPixelSize(12);
    QFont large;
    large.setPixelSize(17);
    large.setBold(true);
    CVistaroText kept;
    const auto compare = [&](const QRect &place, const QString &line, const QFont &font) {
        QImage expected = background.copy();
        QImage drawn = background.copy();
        {
            QPainter painter(&expected);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(place, flags, line);
        }
        {
            QPainter painter(&drawn);
            painter.setFont(font);
            painter.setPen(Qt::white);
            // Twice, as repaints draw it: the second from what the first laid out.
            kept.draw(painter, place, flags, line);
            painter.end();
            drawn = background.copy();
            painter.begin(&drawn);
            painter.setFont(font);
            painter.setPen(Qt::white);
            kept.draw(painter, place, flags, line);
        }
        return expected != background && drawn == expected;
    };
    QVERIFY(compare(rect, text, small));
    QVERIFY2(compare(rect.translated(9, 5), text, small), "moved");
    QVERIFY2(compare(rect.adjusted(0, 0, 13, 7), text, small), "resized");
    QVERIFY2(compare(rect, text + QStringLiteral("9"), small), "another text");
    QVERIFY2(compare(rect, text, large), "another font");
}

QTEST_MAIN(tst_VistaroTiles)
#include "tst_vistarotiles.moc"
