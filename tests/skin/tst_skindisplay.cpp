// The skin's hand-over to a display object of libVistaro: the calls in order with their numbers,
// pictures, font and colours, and the logo in the empty tiles of a real display surface.
#include "SkinLoader.h"
#include "SkinTables.h"

#include "vistaro/Vistaro.h"

#include <QApplication>
#include <QWidget>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTest>

using namespace SkinTables;

namespace {

// Compares the setter calls that load_display_lib_images makes on a display with the rows of
// displayCalls(), then checks what a plain display keeps and paints. A recording subclass of
// CVistaro notes the calls in the order they arrive, so call i can be held against row i. Each
// test loads its own skin and hands it over to a display. Two of them unload the skin before
// reading or painting, so that the display has to answer from its own data.
struct Recorded
{
    QString setter;
    int type = 0;
    unsigned int state = 0;
    QImage image;
    const QFont *font = nullptr;
    QColor colour;
};

// Records what it is given and passes it on, so the copies it keeps can be read back too.
class CRecordingVistaro : public CVistaro
{
public:
    // Arrival order matters here: handOverCalls matches by index, and clears the list itself
    // between rounds.
    QVector<Recorded> calls;

    void SetBgImage(QImage &image) override
    {
        image_(QStringLiteral("SetBgImage"), image);
        CVistaro::SetBgImage(image);
    }
    // The enum and the state are stored as plain numbers, so they compare directly with the type
    // and state of a DisplayCall.
    void SetButtonImage(DisplayButtonType type, VistaroBtnState state, QImage &image) override
    {
        Recorded call;
        call.setter = QStringLiteral("SetButtonImage");
        call.type = type;
        call.state = state;
        call.image = image;
        calls << call;
        CVistaro::SetButtonImage(type, state, image);
    }
    // From here to SetFingerClickImage the setters record without calling CVistaro, so the
    // pictures they take can be read back from calls, not from the display's own getters.
    void SetRotInfoBgImage(QImage &image) override { image_(QStringLiteral("SetRotInfoBgImage"), image); }
    void SetPtzBgImage(QImage &image) override { image_(QStringLiteral("SetPtzBgImage"), image); }
    void SetFlameObjectTagImage(QImage &image) override { image_(QStringLiteral("SetFlameObjectTagImage"), image); }
    void SetPtzCenterArrowImage(QImage &image) override { image_(QStringLiteral("SetPtzCenterArrowImage"), image); }
    void SetHandleOverImage(QImage &image) override { image_(QStringLiteral("SetHandleOverImage"), image); }
    void SetHandleClickImage(QImage &image) override { image_(QStringLiteral("SetHandleClickImage"), image); }
    void SetFingerOverImage(QImage &image) override { image_(QStringLiteral("SetFingerOverImage"), image); }
    void SetFingerClickImage(QImage &image) override { image_(QStringLiteral("SetFingerClickImage"), image); }
    // Keeps the pointer itself, so the test can tell that the skin lent its own font. It must be
    // read before the skin is unloaded.
    void SetFont(QFont *font) override
    {
        Recorded call;
        call.setter = QStringLiteral("SetFont");
        call.font = font;
        calls << call;
        CVistaro::SetFont(font);
    }
    void setStrokeClr(QColor colour) override
    {
        colour_(QStringLiteral("setStrokeClr"), colour);
        CVistaro::setStrokeClr(colour);
    }
    void setTransparentBgClr(QColor colour) override
    {
        colour_(QStringLiteral("setTransparentBgClr"), colour);
        CVistaro::setTransparentBgClr(colour);
    }

private:
    // Type and state stay 0, which is also what the expected rows must hold for setters other than
    // SetButtonImage. Copying a QImage shares its pixels until one side changes, so keeping every
    // picture is cheap.
    void image_(const QString &setter, const QImage &image)
    {
        Recorded call;
        call.setter = setter;
        call.image = image;
        calls << call;
    }
    void colour_(const QString &setter, const QColor &colour)
    {
        Recorded call;
        call.setter = setter;
        call.colour = colour;
        calls << call;
    }
};

} // namespace

class tst_SkinDisplay : public QObject
{
    Q_OBJECT

private slots:
    void handOverCalls_data();
    void handOverCalls();
    void displayKeepsCopies();
    void emptyTileShowsTheLogo_data();
    void emptyTileShowsTheLogo();
};

// Colours are written as #AARRGGBB, the form QColor::HexArgb gives: #ff112130 is the opaque
// 17,33,48.
void tst_SkinDisplay::handOverCalls_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("stroke");
    QTest::addColumn<QString>("transparent");
    QTest::addColumn<int>("fontSize");
    QTest::newRow("theme 0") << 0 << "#ff112130"
                             << "#ff081723" << 12;
    QTest::newRow("theme 1") << 1 << "#ff284870"
                             << "#ff203858" << 14;
}

void tst_SkinDisplay::handOverCalls()
{
    QFETCH(int, theme);
    QFETCH(QString, stroke);
    QFETCH(QString, transparent);
    QFETCH(int, fontSize);
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(theme, &error);
    QVERIFY2(skin, qPrintable(error));
    const QVector<DisplayCall> expected = displayCalls();
    // The loop below runs as far as this table, so a shortened table would silently check less
    // without this count.
    QCOMPARE(expected.size(), 156);

    CRecordingVistaro display;
    // The second round shows that a hand-over leaves the skin able to repeat the same sequence on
    // the same display.
    for (int round = 0; round < 2; ++round) {
        display.calls.clear();
        QVERIFY(skin->load_display_lib_images(&display));
        // Must come before the loop, which indexes calls up to the expected size.
        QCOMPARE(display.calls.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const DisplayCall &want = expected[i];
            const Recorded &got = display.calls[i];
            const QString where = QStringLiteral("call %1 (%2 %3 0x%4 %5)")
                                      .arg(i)
                                      .arg(want.setter)
                                      .arg(want.type)
                                      .arg(want.state, 0, 16)
                                      .arg(want.image);
            QVERIFY2(got.setter == want.setter, qPrintable(where + QStringLiteral(": got ") + got.setter));
            QVERIFY2(got.type == want.type && got.state == want.state, qPrintable(where));
            if (want.setter == QLatin1String("SetFont")) {
                // Compares addresses: the display receives the skin's font 27 itself, 12 pixels
                // high in theme 0 and 14 in theme 1.
                QCOMPARE(got.font, skin->get_font(27));
                QCOMPARE(got.font->pixelSize(), fontSize);
                QCOMPARE(got.font->weight(), int(QFont::Bold));
            } else if (want.setter == QLatin1String("setStrokeClr")) {
                QCOMPARE(got.colour.name(QColor::HexArgb), stroke);
            } else if (want.setter == QLatin1String("setTransparentBgClr")) {
                QCOMPARE(got.colour.name(QColor::HexArgb), transparent);
            } else {
                // As read from the file: same size, same pixels, no conversion.
                const QImage file(QStringLiteral(":/RezeziveD2/images/") + want.image + QStringLiteral(".png"));
                // Two null images compare equal, so a picture that is absent on both sides has to
                // be caught before the comparison.
                QVERIFY2(!got.image.isNull(), qPrintable(where));
                QVERIFY2(got.image.size() == want.size, qPrintable(where));
                QVERIFY2(got.image == file && got.image.format() == file.format(), qPrintable(where));
            }
        }
    }
    // Comes after the last read through got.font, which points into the skin.
    skin->unloadGui();
}

// The display keeps its own copies: the font outlives the skin that lent it.
void tst_SkinDisplay::displayKeepsCopies()
{
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(1, &error);
    QVERIFY2(skin, qPrintable(error));
    CVistaro display;
    QVERIFY(skin->load_display_lib_images(&display));
    // Unloading before the getters run is the point of the test: a display that had kept borrowed
    // pointers could not answer correctly below.
    skin->unloadGui();
    QCOMPARE(display.GetFont().pixelSize(), 14);
    QCOMPARE(display.GetFont().family(), QStringLiteral("NanumGothic"));
    // The theme 1 colours of handOverCalls_data in decimal: #ff284870 is 40,72,112.
    QCOMPARE(display.GetStrokeClr(), QColor(40, 72, 112));
    QCOMPARE(display.GetTransparentBgClr(), QColor(32, 56, 88));
    QCOMPARE(display.GetBgImage().size(), QSize(590, 346));
    QCOMPARE(display.GetButtonImage(DISP_BTN_ROTATION_BACK, VISTARO_BTN_DISABLED).size(), QSize(12, 12));
    QCOMPARE(display.GetButtonImage(DISP_BTN_PLAYBACK_PLAY_PAUSE, VISTARO_BTN_SECOND_HOVER),
             QImage(QStringLiteral(":/RezeziveD2/images/instant_playback_pause_over.png")));
    QVERIFY(display.GetButtonImage(DISP_BTN_TIMELINE_HANDLE_3, VISTARO_BTN_HOVER).isNull());
    // A null image is kept as given.
    QImage none;
    // The setter takes a non-const reference, so the null image needs a named variable.
    display.SetBgImage(none);
    QVERIFY(display.GetBgImage().isNull());
}

void tst_SkinDisplay::emptyTileShowsTheLogo_data()
{
    QTest::addColumn<QSize>("surface");
    // A tile larger than the logo shows it whole; a wide, low one (a tile of a grid with the
    // side panel hidden) shows it shrunk, with the tile's own ground on both sides.
    QTest::newRow("larger than the logo") << QSize(800, 500);
    // The tile is lower than the logo here, so the pixel-for-pixel block is skipped and the two
    // row checks decide.
    QTest::newRow("wide and low") << QSize(1900, 240);
}

void tst_SkinDisplay::emptyTileShowsTheLogo()
{
    QFETCH(QSize, surface);
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    // Declared before the display, so that it is destroyed after it.
    QWidget parent;
    parent.resize(surface);
    CVistaro display;
    display.SetViewLayout(10000); // one tile
    QVERIFY(display.Create(1, QRect(QPoint(0, 0), surface), false, &parent));
    QVERIFY(skin->load_display_lib_images(&display));
    // The skin goes before anything is painted, so the logo has to come from the display's copy.
    skin->unloadGui();
    parent.show();
    // RGB32 pixels read back with alpha 255, which makes them comparable with qRgb values. The
    // logo is converted to ARGB32 instead, because its alpha decides where the mark is.
    const QImage shot = display.GetSurface()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage logo = QImage(QStringLiteral(":/RezeziveD2/images/logo.png")).convertToFormat(QImage::Format_ARGB32);
    QRect tile;
    QVERIFY(display.GetRect(0, tile));
    // Leaves out the outermost pixel on each side, so an edge drawn there is not taken for ground.
    const QRect inner = tile.adjusted(1, 1, -1, -1);
    // The reference for all checks below; it relies on the logo not reaching this corner.
    const QRgb ground = shot.pixel(inner.topLeft());
    // QFAIL returns from the lambda alone, so a caller that must stop has to return as well.
    const auto fail = [&](const char *why) {
        shot.save(QStringLiteral(TEST_BIN_DIR "/tst_skindisplay_emptytile.png"));
        QFAIL(qPrintable(QStringLiteral("%1; screenshot in the build's bin folder").arg(QLatin1String(why))));
    };
    if (inner.width() >= logo.width() && inner.height() >= logo.height()) {
        // Pixel for pixel: the mark where the logo is opaque, the tile's ground elsewhere.
        QRect place(QPoint(0, 0), logo.size());
        // Integer centring rounds: an inner rectangle from 1 to 798 has its centre at 399, and a
        // logo 100 wide then starts at 350. The display has to round the same way.
        place.moveCenter(inner.center());
        for (int y = 0; y < logo.height(); ++y) {
            for (int x = 0; x < logo.width(); ++x) {
                // A logo pixel with alpha below 255 is expected to show plain ground, not a blend.
                const QRgb want = qAlpha(logo.pixel(x, y)) == 255 ? logo.pixel(x, y) : ground;
                if (qRgb(qRed(want), qGreen(want), qBlue(want)) != shot.pixel(place.topLeft() + QPoint(x, y)))
                    return fail("the empty tile does not show the logo on its ground");
            }
        }
    }
    // No bars: a row above the mark is the ground from the tile's left to its right, and the
    // mark shows in the middle.
    const int above = inner.top() + inner.height() / 12;
    // QRect::right() is the last pixel inside the rectangle, hence the <=.
    for (int x = inner.left(); x <= inner.right(); ++x) {
        if (shot.pixel(x, above) != ground)
            return fail("the empty tile's ground is not one colour across");
    }
    int marked = 0;
    for (int x = inner.left(); x <= inner.right(); ++x)
        marked += shot.pixel(x, inner.center().y()) != ground ? 1 : 0;
    // The threshold follows the height because a low tile limits the logo's size: 240 rows ask for
    // at least 24 marked pixels. Without a return here, Destroy still runs after a failure.
    if (marked < inner.height() / 10)
        fail("no mark in the middle of the empty tile");
    display.Destroy();
}

// The widgets above need a QApplication, which QTEST_MAIN creates when the widgets module is in
// use.
QTEST_MAIN(tst_SkinDisplay)

#include "tst_skindisplay.moc"
