// Every window and dialog a newcomer opens in the program itself (a fresh home, 1920 x 1080,
// openbox), looked at as that newcomer would: the widget probe reports each window's widgets, and
// none may reach outside its parent, overlap another control, cut its text or cover a header's
// caption; each text must read on its ground (4.5:1, measured in the screenshot). The screenshots
// stay in the build folder, tst_programwindows-shots, one of the window and one of the screen.
#include "ManualRegisterDriver.h"
#include "ProgramDriver.h"
#include "ProgramScreen.h"
#include "SkinLoader.h"
#include "TestRequire.h"
#include "WidgetLayout.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>

class TestProgramWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void everyWindowReadsWhole();

private:
    // The probe's report of the shown window `title` (a regular expression; by its class when
    // `byClass`), placed where the X server has it; empty when it did not come.
    QJsonObject find(const QString &title, bool byClass = false);
    // Whether a window of the program's class `className` is shown now (no waiting for one).
    bool shownOfClass(const QString &className);
    // Looks at `window`: its screenshots kept as `name`, its faults added to the list.
    void look(QJsonObject window, const QString &name);
    QJsonObject lookAt(const QString &title, const QString &name, bool byClass = false);
    QPoint centreOf(const QJsonObject &window, const QJsonObject &widget) const
    {
        return WidgetProbe::globalRect(window, widget).center();
    }
    void clickWidget(const QJsonObject &window, const QJsonObject &widget)
    {
        const QPoint at = centreOf(window, widget);
        m_driver.click(at.x(), at.y());
    }
    bool clickText(const QJsonObject &window, const QString &text)
    {
        const QJsonObject widget = WidgetProbe::widget(window, text);
        if (widget.isEmpty())
            return false;
        clickWidget(window, widget);
        return true;
    }

    // Setup's device list header paints its check box itself, out of the probe's sight: the box's
    // picture is found whole in the header's first section, and no pixel of the caption is in it.
    void headerBoxClearOfCaption(const QJsonObject &setup);

    ProgramDriver m_driver {QStringLiteral("tst_programwindows")};
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    WidgetProbe m_probe {m_driver};
    QString m_shots;
    int m_shotCount = 0;
    QStringList m_faults;
    QStringList m_looked;
};

void TestProgramWindows::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("xwininfo"),
                           QStringLiteral("xprop"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/probe/generic/libwidgetprobe.so")));
    QVERIFY(m_driver.prepareHome(QStringLiteral("chief"), QStringLiteral("Gate-42")));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_shots = QDir::cleanPath(QStringLiteral(TEST_BIN_DIR "/../tst_programwindows-shots"));
    QDir(m_shots).removeRecursively();
    QVERIFY(QDir().mkpath(m_shots));
}

void TestProgramWindows::cleanupTestCase()
{
    if (m_skin)
        m_skin->unloadGui();
}

void TestProgramWindows::headerBoxClearOfCaption(const QJsonObject &setup)
{
    QJsonObject header;
    for (const QJsonValue &value : setup.value(QStringLiteral("widgets")).toArray()) {
        const QJsonArray sections = value.toObject().value(QStringLiteral("sections")).toArray();
        if (!sections.isEmpty() && sections.at(0).toObject().value(QStringLiteral("text")) == QLatin1String("MODEL"))
            header = value.toObject();
    }
    QVERIFY2(!header.isEmpty(), "no device list header");
    const QRect first
        = jsonRect(header.value(QStringLiteral("sections")).toArray().at(0).toObject().value(QStringLiteral("rect")))
              .translated(WidgetProbe::globalRect(setup, header).topLeft());
    GUI_SKIN::ButtonImages *box = m_skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(79));
    QVERIFY(box && box->normal);
    const QImage needle = box->normal->toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage shot = m_driver.shot(QStringLiteral("setup-header")).convertToFormat(QImage::Format_RGB32);
    const QList<QPoint> places = findImage(shot, needle, first);
    QVERIFY2(!places.isEmpty(), "the header's check box is not seen whole");
    const QRect boxRect(places.first(), needle.size());
    // The caption: what stands out from the header's ground outside the box.
    // A few pixels in from the section's edges, clear of its separator lines.
    const QRect inside = first.adjusted(3, 3, -6, -3);
    const QRgb ground = shot.pixel(inside.right(), inside.center().y());
    QRect caption;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (!boxRect.contains(x, y) && contrastRatio(shot.pixel(x, y), ground) > 2)
                caption |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(!caption.isNull(), "no caption in the header's first section");
    QVERIFY2(caption.left() > boxRect.right(),
             qPrintable(QStringLiteral("caption from x %1, box to x %2").arg(caption.left()).arg(boxRect.right())));
}

void TestProgramWindows::cleanup()
{
    m_driver.keepShotsIfFailed();
}

bool TestProgramWindows::shownOfClass(const QString &className)
{
    for (const QJsonValue &value : m_probe.windows())
        if (value.toObject().value(QStringLiteral("class")).toString() == className)
            return true;
    return false;
}

QJsonObject TestProgramWindows::find(const QString &title, bool byClass)
{
    QJsonObject window = byClass ? m_probe.windowOfClass(title) : m_probe.window(title);
    if (window.isEmpty())
        return window;
    // Qt may not know where the window manager put a dialog; the X server does.
    const QRect at = m_driver.xwininfo(window.value(QStringLiteral("winId")).toString());
    if (!at.isNull())
        window.insert(QStringLiteral("rect"), QJsonArray {at.x(), at.y(), at.width(), at.height()});
    return window;
}

void TestProgramWindows::look(QJsonObject window, const QString &name)
{
    const QRect at = jsonRect(window.value(QStringLiteral("rect")));
    // The pointer on the screen's corner (the main window's border), where no tool tip comes up
    // over what is read.
    m_driver.xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("1079")});
    // Painted once two screenshots of it in a row are the same.
    QImage shot, last;
    for (int i = 0; i < 10; ++i) {
        shot = m_driver.shot(name).convertToFormat(QImage::Format_RGB32);
        if (!last.isNull() && shot.copy(at) == last.copy(at))
            break;
        last = shot;
    }
    const QString stem = QStringLiteral("%1/%2-%3").arg(m_shots).arg(++m_shotCount, 2, 10, QLatin1Char('0')).arg(name);
    shot.save(stem + QStringLiteral("-screen.png"));
    shot.copy(at).save(stem + QStringLiteral(".png"));
    m_looked << name;
    const QStringList faults = layoutFaults(window) + contrastFaults(window, shot);
    for (const QString &fault : faults) {
        m_faults << name + QStringLiteral(" | ") + fault;
        qInfo("%s", qPrintable(m_faults.last()));
    }
}

QJsonObject TestProgramWindows::lookAt(const QString &title, const QString &name, bool byClass)
{
    const QJsonObject window = find(title, byClass);
    if (window.isEmpty())
        m_faults << name + QStringLiteral(" | not shown");
    else
        look(window, name);
    return window;
}

void TestProgramWindows::everyWindowReadsWhole()
{
    QProcess program;
    // Ended however the function ends.
    const std::unique_ptr<QProcess, std::function<void(QProcess *)>> stop(&program,
                                                                          [this](QProcess *p) { m_driver.stop(*p); });
    QVERIFY(m_driver.start(program));
    QVERIFY2(!m_driver.waitForWindow(QStringLiteral("^Login$"), ProgramDriver::kStartTimeoutMs).isEmpty(),
             "no login dialog");
    QVERIFY(m_driver.waitForNoWindow(QStringLiteral("^Ruridure Splash$"), 20000));
    const QString loginWindow = m_driver.waitForWindow(QStringLiteral("^Login$"), 20000);
    QVERIFY(m_driver.waitForOpaque(loginWindow));
    lookAt(QStringLiteral("^Login$"), QStringLiteral("login"));

    m_driver.typeLogin(loginWindow, QStringLiteral("chief"), QStringLiteral("Gate-42"));
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Login$"), 20000), "the login dialog stays");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    WindowGeometry main;
    QString mainWindow;
    QDeadlineTimer deadline(20000);
    while (main.width != screen.width() && !deadline.hasExpired()) {
        mainWindow = m_driver.widestWindow(QStringLiteral("^Ruridure$"));
        main = m_driver.geometry(mainWindow);
        QThread::msleep(200);
    }
    QCOMPARE(main.width, screen.width());
    QVERIFY2(m_driver.waitForOpaque(mainWindow), "the main window does not fade in");
    const QJsonObject live = lookAt(QStringLiteral("^Ruridure$"), QStringLiteral("main-live"));
    QVERIFY(!live.isEmpty());

    // The system menu, from its button right of the flip button.
    m_driver.click(main.x + 1 + 44 + 12, main.y + 21);
    lookAt(QStringLiteral("QMenu"), QStringLiteral("system-menu"), true);
    m_driver.key(QStringLiteral("Escape"));
    QVERIFY(m_driver.waitForNoWindow(QStringLiteral("^System Menu$"), 10000));

    // Setup and each of its pages.
    const QString setupWindow = m_driver.openSetup(main);
    QVERIFY2(!setupWindow.isEmpty(), "no Setup window");
    QJsonObject setup = lookAt(QStringLiteral("^Setup$"), QStringLiteral("setup-devices"));
    QVERIFY(!setup.isEmpty());
    headerBoxClearOfCaption(setup);
    if (QTest::currentTestFailed())
        return;
    QJsonObject tabBar;
    for (const QJsonValue &value : setup.value(QStringLiteral("widgets")).toArray()) {
        if (value.toObject().value(QStringLiteral("qt")).toString() == QLatin1String("QTabBar"))
            tabBar = value.toObject();
    }
    const QJsonArray pages = tabBar.value(QStringLiteral("tabs")).toArray();
    QVERIFY2(pages.size() >= 2, "Setup shows no pages");
    const auto clickTab = [&](int index) {
        const QRect tab = jsonRect(pages.at(index).toObject().value(QStringLiteral("rect")))
                              .translated(WidgetProbe::globalRect(setup, tabBar).topLeft());
        m_driver.click(tab.center().x(), tab.center().y());
    };
    for (int page = 1; page < pages.size(); ++page) {
        clickTab(page);
        const QString text = pages.at(page).toObject().value(QStringLiteral("text")).toString();
        lookAt(QStringLiteral("^Setup$"),
               QStringLiteral("setup-") + text.toLower().replace(QLatin1Char(' '), QLatin1Char('-')));
    }
    clickTab(0);
    setup = find(QStringLiteral("^Setup$"));

    // Add Device for each device type, and the recorder's channel list opened.
    const QRect setupFrame = jsonRect(setup.value(QStringLiteral("rect")));
    ManualRegisterDriver add(m_driver, program.processId(), setupFrame);
    QVERIFY2(add.open(), "no Add device window");
    const QList<QPair<ManualRegisterDriver::Type, QString>> types {
        {ManualRegisterDriver::Recorder, QStringLiteral("recorder")},
        {ManualRegisterDriver::IpCamera, QStringLiteral("ip-camera")},
        {ManualRegisterDriver::OnvifCamera, QStringLiteral("onvif-camera")},
        {ManualRegisterDriver::Rtsp, QStringLiteral("rtsp")},
        {ManualRegisterDriver::RecorderTypeB, QStringLiteral("recorder-type-b")}};
    for (const auto &type : types) {
        QVERIFY2(add.chooseType(type.first), qPrintable(type.second));
        const QJsonObject dialog
            = lookAt(QStringLiteral("QManualRegisterDlg"), QStringLiteral("add-") + type.second, true);
        if (type.first != ManualRegisterDriver::Recorder)
            continue;
        // The channel list below its field, every entry inside the list.
        QList<QJsonObject> boxes = WidgetProbe::widgetsOfClass(dialog, QStringLiteral("QOrviaCombobox"));
        std::sort(boxes.begin(), boxes.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return jsonRect(a.value(QStringLiteral("rect"))).y() < jsonRect(b.value(QStringLiteral("rect"))).y();
        });
        QVERIFY2(boxes.size() >= 2, "no channel list");
        const QStringList before = m_driver.windowsOf(program.processId());
        clickWidget(dialog, boxes.at(1));
        QVERIFY2(!m_driver.waitForNewWindowOf(program.processId(), before).isEmpty(), "the channel list does not open");
        lookAt(QStringLiteral("QOrviaDroplist"), QStringLiteral("add-recorder-channels"), true);
        m_driver.key(QStringLiteral("Escape"));
        QTRY_VERIFY_WITH_TIMEOUT(!shownOfClass(QStringLiteral("QOrviaDroplist")), 20000);
    }
    add.press(ManualRegisterDriver::Cancel);
    QVERIFY(add.waitClosed());

    // Device Search.
    QVERIFY(clickText(setup, QStringLiteral("Device Search")));
    const QJsonObject search = lookAt(QStringLiteral("QDiscoveryDlg"), QStringLiteral("device-search"), true);
    QVERIFY(!search.isEmpty());
    QVERIFY(clickText(search, QStringLiteral("Close")));
    QTRY_VERIFY_WITH_TIMEOUT(!shownOfClass(QStringLiteral("QDiscoveryDlg")), 20000);

    // Setup closed, Preferences from the system menu and each of its pages.
    QVERIFY(clickText(setup, QStringLiteral("Close")));
    QVERIFY(m_driver.waitForNoWindow(QStringLiteral("^Setup$"), 20000));
    const QString preferenceWindow = m_driver.openFromSystemMenu(main, 4, QStringLiteral("^Preference$"), 10000);
    QVERIFY2(!preferenceWindow.isEmpty(), "no Preference dialog");
    QJsonObject preference = find(QStringLiteral("^Preference$"));
    QStringList menu;
    for (const QJsonValue &value : preference.value(QStringLiteral("widgets")).toArray()) {
        if (value.toObject().value(QStringLiteral("name")).toString().startsWith(QLatin1String("menu")))
            menu << value.toObject().value(QStringLiteral("text")).toString();
    }
    QVERIFY2(menu.size() >= 2, "Preference shows no pages");
    for (const QString &page : qAsConst(menu)) {
        QVERIFY(clickText(preference, page));
        preference = lookAt(QStringLiteral("^Preference$"),
                            QStringLiteral("preference-") + page.toLower().replace(QLatin1Char(' '), QLatin1Char('-')));
    }
    QVERIFY(clickText(preference, QStringLiteral("Cancel")));
    QVERIFY(m_driver.waitForNoWindow(QStringLiteral("^Preference$"), 20000));

    // The playback tab.
    QJsonObject tabs;
    for (const QJsonValue &value : live.value(QStringLiteral("widgets")).toArray()) {
        if (value.toObject().value(QStringLiteral("qt")).toString() == QLatin1String("QTabBar"))
            tabs = value.toObject();
    }
    QRect playbackTab;
    for (const QJsonValue &value : tabs.value(QStringLiteral("tabs")).toArray()) {
        if (value.toObject().value(QStringLiteral("text")).toString().startsWith(QLatin1String("Playback")))
            playbackTab = jsonRect(value.toObject().value(QStringLiteral("rect")))
                              .translated(WidgetProbe::globalRect(live, tabs).topLeft());
    }
    QVERIFY2(!playbackTab.isNull(), "no playback tab");
    m_driver.click(playbackTab.center().x(), playbackTab.center().y());
    const auto playbackCurrent = [this] {
        for (const QJsonValue &value :
             find(QStringLiteral("^Ruridure$"), false).value(QStringLiteral("widgets")).toArray())
            for (const QJsonValue &tab : value.toObject().value(QStringLiteral("tabs")).toArray())
                if (tab.toObject().value(QStringLiteral("text")).toString().startsWith(QLatin1String("Playback")))
                    return tab.toObject().value(QStringLiteral("current")).toBool();
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(playbackCurrent(), 20000);
    lookAt(QStringLiteral("^Ruridure$"), QStringLiteral("main-playback"));

    qInfo("looked at %s; screenshots in %s", qPrintable(m_looked.join(QStringLiteral(", "))), qPrintable(m_shots));
    QVERIFY2(m_faults.isEmpty(), qPrintable(QLatin1Char('\n') + m_faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestProgramWindows)
#include "tst_programwindows.moc"
