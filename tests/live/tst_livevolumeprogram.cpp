// The microphone's volume pop-up in the program itself, on an X server of its own with openbox,
// driven with xdotool and seen with xwininfo and import: the live panel's "Mic Volume" button (found
// on the screen by its skin image) opens the 40 x 200 pop-up above the bottom bar at the display's
// left; the handle dragged to the top fills the level bar from there; a second press closes it;
// its mute shows the muted image on the button; Escape closes it and the level stays. With a second
// live panel in a window of its own, the mute shows on the buttons of both windows.
#include "ProgramDriver.h"
#include "ProgramScreen.h"
#include "ProgramTabs.h"
#include "SkinLoader.h"
#include "TestRequire.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

namespace {

const QString kId = QStringLiteral("chief");
const QString kPassword = QStringLiteral("Gate-42");
constexpr unsigned int kMicImage = 9;
constexpr unsigned int kMutedMicImage = 10;
// The pop-up's painting: its track, and the level below the handle.
const QRgb kTrack = qRgb(40, 55, 76);
const QRgb kLevel = qRgb(10, 133, 235);

} // namespace

class TestLiveVolumeProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void micVolumePopup();
    void muteShowsInEveryWindow();

private:
    // Presses the button at `at` and waits for a window of the program that was not there.
    QString openPopup(const QPoint &at);
    QRgb pixelOf(const QRect &popup, QPoint at, const QString &name);

    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    ProgramDriver m_driver {QStringLiteral("tst_livevolumeprogram")};
    QProcess m_program;
};

void TestLiveVolumeProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("xwininfo"),
                           QStringLiteral("xprop"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    QVERIFY(m_driver.prepareHome(kId, kPassword));
}

void TestLiveVolumeProgram::cleanup()
{
    m_driver.keepShotsIfFailed();
    m_driver.stop(m_program);
}

QString TestLiveVolumeProgram::openPopup(const QPoint &at)
{
    const QStringList before = m_driver.windowsOf(m_program.processId());
    m_driver.click(at.x(), at.y());
    return m_driver.waitForNewWindowOf(m_program.processId(), before, 10000);
}

QRgb TestLiveVolumeProgram::pixelOf(const QRect &popup, QPoint at, const QString &name)
{
    return m_driver.shot(name).pixel(popup.topLeft() + at) | 0xff000000u;
}

void TestLiveVolumeProgram::micVolumePopup()
{
    QString failure;
    const WindowGeometry main = m_driver.startAndLogIn(m_program, kId, kPassword, &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    ProgramScreen screen(m_driver, m_skin);
    screen.parkPointer(main);
    const QRect bar(main.x, main.y + main.height - 60, main.width / 2, 60);
    const QPoint mic = screen.findButton(kMicImage, bar, QStringLiteral("bar"));
    QVERIFY2(!mic.isNull(), "no Mic Volume button in the bottom bar");

    QString popup = openPopup(mic);
    QVERIFY2(!popup.isEmpty(), "the button opened no pop-up");
    QRect place = m_driver.xwininfo(popup);
    QCOMPARE(place.size(), QSize(40, 200));
    // Above the bar, at the display's left edge (the side panel's width from the window's left).
    QVERIFY2(place.bottom() < mic.y() - 14 && place.bottom() > mic.y() - 60,
             qPrintable(QStringLiteral("%1 over a button at %2").arg(place.bottom()).arg(mic.y())));
    QVERIFY2(place.left() > main.x + main.width / 8 && place.left() < mic.x(),
             qPrintable(QString::number(place.left())));
    // Half volume: the level starts at the middle of the track.
    QCOMPARE(pixelOf(place, QPoint(19, 50), QStringLiteral("half")), kTrack);
    QCOMPARE(pixelOf(place, QPoint(19, 150), QStringLiteral("half-low")), kLevel);

    // The handle dragged to the top by the mouse: the pop-up stays and fills the level from there.
    m_driver.drag(place.topLeft() + QPoint(18, 96), place.topLeft() + QPoint(18, -30));
    QCOMPARE(m_driver.xwininfo(popup), place);
    QCOMPARE(pixelOf(place, QPoint(19, 50), QStringLiteral("full")), kLevel);

    // The button again: closed, and no other opens.
    m_driver.click(mic.x(), mic.y());
    QVERIFY2(m_driver.waitForGeometry(popup, QRect(), 10000).isNull(), "the second press left the pop-up open");
    QTRY_VERIFY_WITH_TIMEOUT(!m_driver.windowsOf(m_program.processId()).contains(popup), 10000);

    // Opened again at the kept level; its mute shows the muted image on the bar's button.
    popup = openPopup(mic);
    QVERIFY2(!popup.isEmpty(), "the button opened no pop-up the second time");
    place = m_driver.xwininfo(popup);
    QCOMPARE(pixelOf(place, QPoint(19, 50), QStringLiteral("kept")), kLevel);
    m_driver.click(place.left() + 17, place.bottom() - 19);
    m_driver.xdotool({QStringLiteral("mousemove"), QString::number(main.x + main.width / 2),
                      QString::number(main.y + main.height / 2)});
    QTRY_VERIFY2_WITH_TIMEOUT(!screen.findButton(kMutedMicImage, bar, QStringLiteral("muted")).isNull(),
                              "the bar's button does not show the muted image", 10000);
    QVERIFY(m_driver.xwininfo(popup).isValid());

    // Escape closes it; the level and the mute stay.
    m_driver.key(QStringLiteral("Escape"));
    QVERIFY2(m_driver.waitForGeometry(popup, QRect(), 10000).isNull(), "Escape left the pop-up open");
    QVERIFY(!screen.findButton(kMutedMicImage, bar, QStringLiteral("still muted")).isNull());
    popup = openPopup(mic);
    QVERIFY2(!popup.isEmpty(), "the button opened no pop-up the third time");
    place = m_driver.xwininfo(popup);
    QCOMPARE(pixelOf(place, QPoint(19, 50), QStringLiteral("after escape")), kLevel);
    m_driver.key(QStringLiteral("Escape"));
    QVERIFY2(m_driver.waitForGeometry(popup, QRect(), 10000).isNull(), "Escape left the pop-up open");
    QVERIFY2(m_driver.exitFromTitleBar(m_program, main, &failure), qPrintable(failure));
}

// A second live panel added from the tab bar's menu and dragged out into a window of its own:
// the mute of the main window's pop-up shows the muted image on the buttons of both bars.
void TestLiveVolumeProgram::muteShowsInEveryWindow()
{
    QString failure;
    const WindowGeometry main = m_driver.startAndLogIn(m_program, kId, kPassword, &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    ProgramScreen screen(m_driver, m_skin);
    screen.parkPointer(main);
    GUI_SKIN::ButtonImages *header = m_skin->get_button_image(0);
    QVERIFY(header && header->colors);
    const QRgb current = header->colors->selected.rgb() | 0xff000000u;
    // The tab bar: below the title bar (whose menu button may show the same colour), right of the
    // side panel's left.
    const QRect tabs = main.rect().adjusted(main.width / 8, 42, 0, 0);
    const QRect first = currentTabIn(m_driver.shot(QStringLiteral("start")), tabs, current);
    QVERIFY2(!first.isNull(), "no current tab");

    // The tab bar's menu, right of the tabs, has "Add Live" as its only entry.
    const QPoint bar(main.x + main.width - 300, first.center().y());
    QStringList before = m_driver.windowsOf(m_program.processId());
    m_driver.xdotool({QStringLiteral("mousemove"), QString::number(bar.x()), QString::number(bar.y()),
                      QStringLiteral("click"), QStringLiteral("3")});
    QVERIFY2(!m_driver.waitForNewWindowOf(m_program.processId(), before).isEmpty(), "no tab bar menu");
    m_driver.key(QStringLiteral("Down"));
    m_driver.key(QStringLiteral("Return"));
    screen.parkPointer(main);
    QRect added;
    QTRY_VERIFY2_WITH_TIMEOUT((added = currentTabIn(m_driver.shot(QStringLiteral("added")), tabs, current),
                               !added.isNull() && added != first),
                              "no new live tab", 20000);
    m_driver.drag(added.center(), added.center() + QPoint(150, 350));
    const QString detached = m_driver.waitForWindow(QStringLiteral("^Live 2$"), 10000);
    QVERIFY2(!detached.isEmpty(), "Live 2 got no window");
    // Its place once the window manager has put it there: the same in two reads in a row.
    QRect window, placed;
    QTRY_VERIFY_WITH_TIMEOUT(
        (placed = window, window = m_driver.xwininfo(detached), window.isValid() && window == placed), 20000);

    // The main window shows its first live panel again: its tab, left of the one dragged out, is clicked
    // from the bar's left on until the main window's bottom bar has the button.
    const QRect mainBar(main.x, main.y + main.height - 60, main.width / 2, 60);
    const QRect windowBar(window.left(), window.bottom() - 60, window.width(), 61);
    const auto raiseDetached = [&] {
        m_driver.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), detached});
        screen.parkPointer(main);
    };
    screen.parkPointer(main);
    QPoint mic = screen.findButton(kMicImage, mainBar, QStringLiteral("main bar"));
    for (int x = main.x + main.width / 8; mic.isNull() && x < added.left(); x += 50) {
        m_driver.click(x, first.center().y());
        screen.parkPointer(main);
        mic = screen.findButton(kMicImage, mainBar, QStringLiteral("main bar"));
    }
    QVERIFY2(!mic.isNull(), "no Mic Volume button in the main window's bar");
    raiseDetached();
    QTRY_VERIFY2_WITH_TIMEOUT(!screen.findButton(kMicImage, windowBar, QStringLiteral("window bar")).isNull(),
                              "no Mic Volume button in the detached window's bar", 20000);

    const QString popup = openPopup(mic);
    QVERIFY2(!popup.isEmpty(), "the button opened no pop-up");
    const QRect place = m_driver.xwininfo(popup);
    m_driver.click(place.left() + 17, place.bottom() - 19);
    m_driver.key(QStringLiteral("Escape"));
    QVERIFY2(m_driver.waitForGeometry(popup, QRect(), 10000).isNull(), "Escape left the pop-up open");
    raiseDetached();
    QTRY_VERIFY2_WITH_TIMEOUT(!screen.findButton(kMutedMicImage, mainBar, QStringLiteral("main muted")).isNull(),
                              "the main window's button does not show the muted image", 20000);
    QTRY_VERIFY2_WITH_TIMEOUT(!screen.findButton(kMutedMicImage, windowBar, QStringLiteral("window muted")).isNull(),
                              "the detached window's button does not show the muted image", 20000);
    QVERIFY2(m_driver.exitFromTitleBar(m_program, main, &failure), qPrintable(failure));
}

QTEST_MAIN(TestLiveVolumeProgram)
#include "tst_livevolumeprogram.moc"
