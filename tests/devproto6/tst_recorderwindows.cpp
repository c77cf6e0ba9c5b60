// The windows a newcomer opens once a recorder is registered (tests/peers/doroze_device.py as a
// recorder of four channels), in the program itself under Xvfb and openbox: the side panel with
// the recorder's rows, a channel's live tile and its menu, the playback tab with the recorder and
// the Backup Export dialog.
// Each window is read through the widget probe (tests/support/WidgetLayout.h: no widget outside its
// parent, no overlap, every text whole, readable at 4.5:1); the screenshots stay in the build
// folder, tst_recorderwindows-shots.
#include "RecorderProgramFixture.h"
#include "WidgetLayout.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

class TestRecorderWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void playbackAndExportReadWhole();

private:
    QJsonObject find(const QString &title, bool byClass);
    QJsonObject lookAt(const QString &title, const QString &name, bool byClass = false);

    RecorderProgramFixture m_fixture {QStringLiteral("tst_recorderwindows")};
    std::unique_ptr<WidgetProbe> m_probe;
    QString m_shots;
    int m_shotCount = 0;
    QStringList m_faults;
};

void TestRecorderWindows::initTestCase()
{
    QString error;
    QVERIFY2(m_fixture.initOnce(&error), qPrintable(error));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/probe/generic/libwidgetprobe.so")));
    m_shots = QDir::cleanPath(QStringLiteral(TEST_BIN_DIR "/../tst_recorderwindows-shots"));
    QDir(m_shots).removeRecursively();
    QVERIFY(QDir().mkpath(m_shots));
}

void TestRecorderWindows::cleanup()
{
    m_fixture.cleanup();
}

QJsonObject TestRecorderWindows::find(const QString &title, bool byClass)
{
    QJsonObject window = byClass ? m_probe->windowOfClass(title) : m_probe->window(title);
    const QRect at
        = window.isEmpty() ? QRect() : m_fixture.driver().xwininfo(window.value(QStringLiteral("winId")).toString());
    if (!at.isNull())
        window.insert(QStringLiteral("rect"), QJsonArray {at.x(), at.y(), at.width(), at.height()});
    return window;
}

QJsonObject TestRecorderWindows::lookAt(const QString &title, const QString &name, bool byClass)
{
    const QJsonObject window = find(title, byClass);
    if (window.isEmpty()) {
        m_faults << name + QStringLiteral(" | not shown");
        return window;
    }
    const QRect at = jsonRect(window.value(QStringLiteral("rect")));
    // The pointer on the screen's corner (the main window's border), where no tool tip comes up
    // over what is read.
    m_fixture.driver().xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("1079")});
    // The window read once it is drawn: two screenshots in a row alike (a playing tile never is:
    // then the last of ten).
    QImage shot, last;
    for (int i = 0; i < 10; ++i) {
        shot = m_fixture.driver().shot(name).convertToFormat(QImage::Format_RGB32);
        if (!last.isNull() && shot.copy(at) == last.copy(at))
            break;
        last = shot;
    }
    const QString stem = QStringLiteral("%1/%2-%3").arg(m_shots).arg(++m_shotCount, 2, 10, QLatin1Char('0')).arg(name);
    shot.save(stem + QStringLiteral("-screen.png"));
    shot.copy(at).save(stem + QStringLiteral(".png"));
    for (const QString &fault : layoutFaults(window) + contrastFaults(window, shot)) {
        m_faults << name + QStringLiteral(" | ") + fault;
        qInfo("%s", qPrintable(m_faults.last()));
    }
    return window;
}

void TestRecorderWindows::playbackAndExportReadWhole()
{
    QString error;
    QVERIFY2(m_fixture.prepare(&error), qPrintable(error));
    m_probe = std::make_unique<WidgetProbe>(m_fixture.driver());
    ProgramDriver &driver = m_fixture.driver();
    const WindowGeometry main = m_fixture.startAndLogIn(&error);
    QVERIFY2(main.width > 0, qPrintable(error));

    // The side panel with the recorder and, unfolded by its arrow, its channel rows.
    const QPoint devices = m_fixture.unfoldDevices();
    QVERIFY2(!devices.isNull(), "no Devices section in the side panel");
    const QPoint recorderRow = m_fixture.rowCentre(devices, 0);
    driver.click(devices.x() + 18, recorderRow.y());
    const QJsonObject live = lookAt(QStringLiteral("^Ruridure$"), QStringLiteral("main-live-recorder"));
    QVERIFY(!live.isEmpty());

    // The first channel on the live display and its tile's menu.
    const QPoint tile(main.x + main.width * 3 / 5, main.y + main.height * 2 / 5);
    driver.drag(m_fixture.rowCentre(devices, 1), tile);
    const QRect tileArea(tile - QPoint(80, 60), QSize(160, 120)); // wider than the clip's stripes
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.recorder().liveRequests().isEmpty(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(ProgramRecorder::tintIn(driver.shot(QStringLiteral("live-channel")), tileArea), 0, 30000);
    lookAt(QStringLiteral("^Ruridure$"), QStringLiteral("main-live-channel"));
    // The tile chosen first, as an operator does.
    driver.click(tile.x(), tile.y());
    driver.xdotool({QStringLiteral("mousemove"), QString::number(tile.x()), QString::number(tile.y()),
                    QStringLiteral("click"), QStringLiteral("3")});
    const QJsonObject menu = m_probe->waitFor(
        [](const QJsonObject &w) { return w.value(QStringLiteral("class")).toString() == QLatin1String("QPxMenu"); });
    if (menu.isEmpty()) {
        QStringList shown;
        for (const QJsonValue &value : m_probe->windows())
            shown << value.toObject().value(QStringLiteral("class")).toString();
        m_faults << QStringLiteral("tile-menu | not shown among ") + shown.join(QLatin1Char(','));
    } else
        lookAt(menu.value(QStringLiteral("class")).toString(), QStringLiteral("tile-menu"), true);
    driver.key(QStringLiteral("Escape"));
    const auto menuShown = [this] {
        for (const QJsonValue &value : m_probe->windows())
            if (value.toObject().value(QStringLiteral("class")).toString() == QLatin1String("QPxMenu"))
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!menuShown(), 20000);

    // The playback tab with the recorder dropped on its display.
    QRect playbackTab;
    for (const QJsonValue &value : live.value(QStringLiteral("widgets")).toArray()) {
        const QJsonObject w = value.toObject();
        for (const QJsonValue &tab : w.value(QStringLiteral("tabs")).toArray()) {
            if (tab.toObject().value(QStringLiteral("text")).toString().startsWith(QLatin1String("Playback")))
                playbackTab = jsonRect(tab.toObject().value(QStringLiteral("rect")))
                                  .translated(WidgetProbe::globalRect(live, w).topLeft());
        }
    }
    QVERIFY2(!playbackTab.isNull(), "no playback tab");
    driver.click(playbackTab.center().x(), playbackTab.center().y());
    const auto playbackCurrent = [this] {
        for (const QJsonValue &value :
             find(QStringLiteral("^Ruridure$"), false).value(QStringLiteral("widgets")).toArray())
            for (const QJsonValue &tab : value.toObject().value(QStringLiteral("tabs")).toArray())
                if (tab.toObject().value(QStringLiteral("text")).toString().startsWith(QLatin1String("Playback")))
                    return tab.toObject().value(QStringLiteral("current")).toBool();
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(playbackCurrent(), 20000);
    driver.drag(recorderRow, QPoint(main.x + main.width * 3 / 5, main.y + main.height * 3 / 8));
    // The export button takes the recorder once the panel has it.
    QJsonObject playback, exportButton;
    QDeadlineTimer taking(30000);
    do {
        playback = find(QStringLiteral("^Ruridure$"), false);
        for (const QJsonValue &value : playback.value(QStringLiteral("widgets")).toArray()) {
            if (value.toObject().value(QStringLiteral("name")).toString() == QLatin1String("export"))
                exportButton = value.toObject();
        }
    } while (!exportButton.value(QStringLiteral("enabled")).toBool() && !taking.hasExpired());
    QVERIFY2(!exportButton.isEmpty(), "no export button");
    lookAt(QStringLiteral("^Ruridure$"), QStringLiteral("main-playback-recorder"));

    // Backup Export from the function bar's button.
    const qint64 pid = m_fixture.program().processId();
    const QStringList before = driver.windowsOf(pid);
    const QPoint at = WidgetProbe::globalRect(playback, exportButton).center();
    driver.click(at.x(), at.y());
    QVERIFY2(!driver.waitForNewWindowOf(pid, before, 20000).isEmpty(), "Export opened no dialog");
    lookAt(QStringLiteral("ClipExportSetupDlg"), QStringLiteral("backup-export"), true);
    driver.key(QStringLiteral("Escape"));

    qInfo("screenshots in %s", qPrintable(m_shots));
    QVERIFY2(m_faults.isEmpty(), qPrintable(QLatin1Char('\n') + m_faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestRecorderWindows)
#include "tst_recorderwindows.moc"
