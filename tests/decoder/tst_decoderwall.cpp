// The decoder panel end to end under Xvfb and openbox: a harness window with a tree of the views'
// kind beside a decoder panel; a real configuration database holding a decoder (played by the
// skeleton plug-in from a clip ffmpeg made) with two monitors of four windows, a camera reached
// directly and two channels of an SDK recorder. xdotool drags and clicks, the test reads the
// screen from the X server, and the skeleton's call log is what the decoder received.
#include "DecoderChannelAssignDlg.h"
#include "DecoderFixture.h"
#include "DecoderPanel.h"

#include "SessionRegistry.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "TestUsers.h"
#include "WallHarness.h"
#include "XDrag.h"

#include "Database/ActiveLogDatabase.h"
#include "Events/DeviceEventManager.h"
#include "Events/ReconnectManager.h"
#include "Session/AppServices.h"
#include "Session/MMTimer.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/DropList.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "vistaro/Vistaro.h"
#include "vistaro/VistaroSurface.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QModelIndex>
#include <QPoint>
#include <QRect>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using REZEZIVED2::DecoderPanel;

namespace {

using HarnessWindow = WallHarness<DecoderPanel>;

QPointer<QWidget> g_lastClicked; // what click() aimed at last

// Clicks the middle of the widget where the X server shows its window: the question and the
// dialog are placed by openbox, and Qt may keep 0,0 as their position (seen: a dialog at 352,283
// on the server), so a click aimed through mapToGlobal lands on the harness behind them.
void click(QWidget *widget)
{
    g_lastClicked = widget;
    XDrag::start(XDrag::clickArgs(widget));
}

// Steps that wait for a condition, act, and wait for the act to take: run from a timer so that
// they go on inside the modal loops the panel's question and dialog turn. A step acts once its
// condition has held for 300 ms (the window manager may still be placing the window) and acts
// again when nothing happened for two seconds (a click that landed while the window moved). After
// a minute every modal window is closed, so that a lost click fails the test instead of hanging it.
class Script : public QObject
{
public:
    struct Step
    {
        std::function<bool()> ready;
        std::function<void()> act;
        std::function<bool()> done;
        int retryMs;
    };
    void add(std::function<bool()> ready, std::function<void()> act, std::function<bool()> done, int retryMs = 2000)
    {
        m_steps.append({ready, act, done, retryMs});
    }
    void start()
    {
        m_clock.start();
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start(50);
    }
    bool done() const { return m_at >= m_steps.size(); }
    int at() const { return m_at; }

private:
    void tick()
    {
        if (m_at >= m_steps.size()) {
            m_timer.stop();
            return;
        }
        if (m_clock.elapsed() > 60000) {
            m_timer.stop();
            while (QWidget *open = QApplication::activeModalWidget())
                open->close();
            return;
        }
        Step &step = m_steps[m_at];
        if (m_actedAt >= 0 && step.done()) {
            m_attempts = 0;
            ++m_at;
            m_readySince = -1;
            m_actedAt = -1;
            return;
        }
        if (!step.ready()) {
            m_readySince = -1;
            return;
        }
        const qint64 now = m_clock.elapsed();
        if (m_readySince < 0)
            m_readySince = now;
        if (now - m_readySince < 300)
            return;
        if (m_actedAt < 0 || now - m_actedAt > step.retryMs) {
            // A window that openbox keeps moving may take the click elsewhere three times over:
            // then the widget gets it from Qt itself, and the log says so.
            if (++m_attempts > 3 && m_fallback) {
                qWarning("step %d: the X click did not take; clicking through Qt", m_at);
                m_fallback();
            } else {
                step.act();
            }
            m_actedAt = now;
        }
    }

    QList<Step> m_steps;
    int m_at = 0;
    qint64 m_readySince = -1;
    qint64 m_actedAt = -1;
    int m_attempts = 0;
    QElapsedTimer m_clock;

public:
    // The widget the last X click aimed at, clicked through Qt.
    std::function<void()> m_fallback = [] {
        if (g_lastClicked && g_lastClicked->isVisible())
            QTest::mouseClick(g_lastClicked, Qt::LeftButton);
    };
    QTimer m_timer;
};

template<class T>
T *modal()
{
    T *widget = qobject_cast<T *>(QApplication::activeModalWidget());
    return widget && widget->isVisible() ? widget : nullptr;
}

QOrviaDroplistItem *openListItem(const QString &text)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *list = qobject_cast<QOrviaDroplist *>(top);
        if (!list || !list->isVisible())
            continue;
        for (QOrviaDroplistItem *item : list->findChildren<QOrviaDroplistItem *>())
            if (item->isVisible() && item->record() && item->record()->text == text)
                return item;
    }
    return nullptr;
}

} // namespace

class tst_DecoderWall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void dragTheDecoderShowsItsMonitors();
    void dragCamerasOnAMonitorAssignsThem();
    void cancellingEitherQuestionSendsNothing_data();
    void cancellingEitherQuestionSendsNothing();
    void dropFromAnotherProgramIsRefused();

private:
    QImage screenshot(const QRect &globalRect, const QString &name);
    QRect tileOnScreen(int tile, bool caption);
    bool showsPicture(int tile, const QString &name);
    // Selects the camera rows and drags them onto tile 0 (the first monitor).
    void dragCameras();

    QTemporaryDir m_root;
    std::unique_ptr<CCatalogueHub> m_hub;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TestContainer m_container;
    DecoderDevices m_d;
    std::unique_ptr<HarnessWindow> m_window;
};

void tst_DecoderWall::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X server");
    for (const char *tool : {"xdotool", "import", "ffmpeg"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
    QVERIFY(m_root.isValid());
    qputenv("XDG_DATA_HOME", m_root.path().toLocal8Bit());
    RecordSkeletonCalls(m_root.filePath(QStringLiteral("skeleton-calls.log")));
    // The monitors stream at 25 frames a second, as a decoder's outputs would.
    qputenv("SKELETON_FRAME_MS", "40");

    // The decoder's "device": a clip of ffmpeg's test picture that its monitors stream, a key frame
    // every second: a tile bound after the first frame starts at the next key frame.
    const QString clip = m_root.filePath(QStringLiteral("monitor.h264"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25", "-frames:v", "250",
                  "-c:v", "libx264", "-g", "25", "-pix_fmt", "yuv420p", "-f", "h264", clip});
    QVERIFY(ffmpeg.waitForFinished(120000));
    QCOMPARE(ffmpeg.exitCode(), 0);

    QString skinError;
    m_skin = loadSkin(0, &skinError);
    QVERIFY2(m_skin, qPrintable(skinError));
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("catalogue"))));
    m_hub.reset(new CCatalogueHub(m_root.filePath(QStringLiteral("catalogue"))));
    QVERIFY2(m_hub->init(), qPrintable(m_hub->GetInitError()));
    m_hub->SetSkinLibrary(m_skin);
    // The widget set takes its skin from the process's hub.
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
    m_container.m_pSkinEntry = m_skin;

    JoinSessionRegistry(m_hub.get());
    QVERIFY(makeDecoderDevices(m_hub.get(), clip, m_d, true));
    QTRY_VERIFY_WITH_TIMEOUT(m_d.session->IsConnected(), 10000);
    CAppServices::GetInstance()->GetMMTimer()->Start();

    TySpUserInfo user = NewTestUser(QStringLiteral("operator"), QStringLiteral("operator-pw"));
    user->all_devices = true;
    QVERIFY(m_hub->CreateUser(user, true));
    m_hub->Set_LoginUser(user->id, false);

    // The tree has the views' rows: the decoder and the camera as devices, the recorder's
    // channels as channels.
    m_window.reset(new HarnessWindow(QStringLiteral("decoder wall harness"),
                                     [this](QWidget *parent, MainFrame_callback *callback) {
                                         return new DecoderPanel(m_hub.get(), parent, &m_container, callback, 17);
                                     }));
    m_window->addRow(m_d.decoder, 1);
    m_window->addRow(m_d.camera, 1);
    m_window->addRow(m_d.channel1, 2);
    m_window->addRow(m_d.channel2, 2);
    m_window->tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QVERIFY(m_window->showPlaced());
    QCOMPARE(m_window->panel->m_pDisplay->GetViewCount(m_window->panel->GetViewLayout()), 4);
}

void tst_DecoderWall::cleanupTestCase()
{
    m_window.reset();
    LeaveSessionRegistry(m_hub.get());
}

QImage tst_DecoderWall::screenshot(const QRect &rect, const QString &name)
{
    return ScreenPart(rect, m_root.filePath(name + QStringLiteral(".png")));
}

QRect tst_DecoderWall::tileOnScreen(int tile, bool caption)
{
    QRect rect;
    if (!m_window->panel->m_pDisplay->GetRect(tile, rect))
        return QRect();
    QWidget *surface = m_window->panel->m_pDisplay->GetSurface();
    // The picture inside the tile's frame, or the caption strip at its top.
    const QRect inner = caption ? QRect(rect.left() + 4, rect.top() + 2, rect.width() - 8, 22)
                                : rect.adjusted(8, 30, -8, -8);
    return QRect(surface->mapToGlobal(inner.topLeft()), inner.size());
}

bool tst_DecoderWall::showsPicture(int tile, const QString &name)
{
    // ffmpeg's test picture has its colour bars and gradient: many colours, where an empty tile
    // has its background and a video-loss picture a few.
    const QImage picture = screenshot(tileOnScreen(tile, false), name);
    const QImage caption = screenshot(tileOnScreen(tile, true), name + QStringLiteral("-caption"));
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            colours.insert(picture.pixel(x, y));
    QSet<QRgb> captionColours;
    for (int y = 0; y < caption.height(); ++y)
        for (int x = 0; x < caption.width(); ++x)
            captionColours.insert(caption.pixel(x, y));
    const bool ok = colours.size() > 100 && captionColours.size() > 2;
    if (!ok) {
        QFile::copy(m_root.filePath(name + QStringLiteral(".png")), QStringLiteral(TEST_BIN_DIR "/") + name
                                                                          + QStringLiteral(".png"));
        qWarning("%s: %d colours in the picture, %d in the caption", qPrintable(name), int(colours.size()),
                 int(captionColours.size()));
    }
    return ok;
}

void tst_DecoderWall::dragTheDecoderShowsItsMonitors()
{
    DecoderPanel *panel = m_window->panel;
    const QModelIndex row = m_window->model->index(0, 0);
    const QPoint from = m_window->tree->viewport()->mapToGlobal(m_window->tree->visualRect(row).center());
    QRect tile0;
    QVERIFY(panel->m_pDisplay->GetRect(0, tile0));
    QProcess *process
        = XDrag::start(XDrag::dragArgs(from, panel->m_pDisplay->GetSurface()->mapToGlobal(tile0.center())));
    QVERIFY2(process->waitForStarted(5000), "xdotool did not start");

    QVERIFY2(WaitWithEvents([&] { return panel->GetDeviceID(1) == m_d.monitor2->GetGuid(); }, 20000),
             "the drop did not put the decoder's monitors on tiles 1 and 2");
    QCOMPARE(panel->GetDeviceID(0), m_d.monitor1->GetGuid());
    QCOMPARE(panel->GetDeviceID(2), QString());
    QCOMPARE(panel->m_pDisplay->GetCaption(0), QStringLiteral("Monitor 1"));
    QCOMPARE(panel->m_pDisplay->GetCaption(1), QStringLiteral("Monitor 2"));
    // The skeleton plays one stream after the other: each tile shows its picture in turn.
    for (int tile = 0; tile < 2; ++tile) {
        const bool on = WaitWithEvents([&] { return panel->m_pDisplay->IsVideoOn(tile); }, 30000);
        if (!on)
            qWarning() << "calls:" << TakeSkeletonCalls();
        QVERIFY2(on, "no picture");
        QVERIFY(WaitWithEvents([&] { return showsPicture(tile, QStringLiteral("monitor-%1").arg(tile + 1)); }, 15000));
    }
}

void tst_DecoderWall::dragCameras()
{
    m_window->raise();
    m_window->activateWindow();
    QItemSelectionModel *selection = m_window->tree->selectionModel();
    selection->clearSelection();
    for (int row = 1; row <= 3; ++row)
        selection->select(m_window->model->index(row, 0), QItemSelectionModel::Select);
    const QModelIndex first = m_window->model->index(1, 0);
    const QPoint from = m_window->tree->viewport()->mapToGlobal(m_window->tree->visualRect(first).center());
    QRect tile0;
    QVERIFY(m_window->panel->m_pDisplay->GetRect(0, tile0));
    QProcess *process
        = XDrag::start(XDrag::dragArgs(from, m_window->panel->m_pDisplay->GetSurface()->mapToGlobal(tile0.center())));
    QVERIFY2(process->waitForStarted(5000), "xdotool did not start");
}

void tst_DecoderWall::dragCamerasOnAMonitorAssignsThem()
{
    DecoderPanel *panel = m_window->panel;
    QCOMPARE(panel->GetDeviceID(0), m_d.monitor1->GetGuid());
    TakeSkeletonCalls();

    Script script;
    // The drag itself is the first step, made again when no question came up.
    script.add([] { return true; }, [this] { dragCameras(); },
               [] { return modal<QColorMessageBox>() != nullptr; }, 8000);
    script.add([] { return modal<QColorMessageBox>() != nullptr; },
               [] { click(modal<QColorMessageBox>()->firstButton()); }, // Yes
               [] { return modal<QColorMessageBox>() == nullptr; });
    script.add([] { return modal<DecoderChannelAssignDlg>() != nullptr; },
               [] { click(modal<DecoderChannelAssignDlg>()->channelBox()); },
               [] { return openListItem(QStringLiteral("Ch 3")) != nullptr; });
    script.add([] { return openListItem(QStringLiteral("Ch 3")) != nullptr; },
               [] { click(openListItem(QStringLiteral("Ch 3"))); },
               [] {
                   DecoderChannelAssignDlg *dialog = modal<DecoderChannelAssignDlg>();
                   return dialog && dialog->GetAssignChannel() == 2 && !openListItem(QStringLiteral("Ch 3"));
               });
    script.add([] { return modal<DecoderChannelAssignDlg>() != nullptr; },
               [] { click(modal<DecoderChannelAssignDlg>()->okButton()); },
               [] { return modal<DecoderChannelAssignDlg>() == nullptr; });
    script.start();

    QStringList configs;
    QVERIFY2(WaitWithEvents(
                 [&] {
                     configs << CallsOf(TakeSkeletonCalls(), QStringLiteral("SetChannelConfig"));
                     return !configs.isEmpty() && !panel->IsDialogOpen();
                 },
                 40000),
             qPrintable(QStringLiteral("no channel configuration; the script stopped at step %1").arg(script.at())));
    QTest::qWait(500);
    configs << CallsOf(TakeSkeletonCalls(), QStringLiteral("SetChannelConfig"));
    QCOMPARE(configs.size(), 1);
    // On the first monitor's channel (0) of the decoder's session.
    QVERIFY2(configs.first().startsWith(QStringLiteral("SetChannelConfig 1 0 0 0 records=3")),
             qPrintable(configs.first().section(QLatin1Char('\n'), 0, 0)));
    const QList<QByteArray> records = channelRecords(configs.first());
    QCOMPARE(records.size(), 3);
    QCOMPARE(recordU16(records.at(0), 4), quint16(2));
    QCOMPARE(recordU16(records.at(1), 4), quint16(3));
    QCOMPARE(recordU16(records.at(2), 4), quint16(0));
    QCOMPARE(recordI32(records.at(0), 0), 2);
    QCOMPARE(recordText(records.at(0), 96, 128), QByteArray("rtsp://127.0.0.1:8554/high"));
    QCOMPARE(recordText(records.at(0), 224, 128), QByteArray("rtsp://127.0.0.1:8554/low"));
    for (const QByteArray &record : records)
        QCOMPARE(record.mid(8, 4), QByteArray("\x7F\x00\x00\x01", 4));
    QCOMPARE(recordI32(records.at(1), 0), 1);
    QCOMPARE(recordU16(records.at(1), 26), quint16(1));
    QCOMPARE(recordI32(records.at(2), 0), 1);
    QCOMPARE(recordU16(records.at(2), 26), quint16(2));
    QCOMPARE(records.at(1).mid(96, 256), QByteArray(256, '\0'));
    // The tile keeps showing the monitor.
    QCOMPARE(panel->GetDeviceID(0), m_d.monitor1->GetGuid());
}

void tst_DecoderWall::cancellingEitherQuestionSendsNothing_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("No") << false;
    QTest::newRow("Yes, then Cancel") << true;
}

void tst_DecoderWall::cancellingEitherQuestionSendsNothing()
{
    QFETCH(bool, confirm);
    DecoderPanel *panel = m_window->panel;
    TakeSkeletonCalls();
    Script script;
    script.add([] { return true; }, [this] { dragCameras(); },
               [] { return modal<QColorMessageBox>() != nullptr; }, 8000);
    if (confirm) {
        script.add([] { return modal<QColorMessageBox>() != nullptr; },
                   [] { click(modal<QColorMessageBox>()->firstButton()); },
                   [] { return modal<QColorMessageBox>() == nullptr; });
        script.add([] { return modal<DecoderChannelAssignDlg>() != nullptr; },
                   [] { click(modal<DecoderChannelAssignDlg>()->cancelButton()); },
                   [] { return modal<DecoderChannelAssignDlg>() == nullptr; });
    } else {
        script.add([] { return modal<QColorMessageBox>() != nullptr; },
                   [] { click(modal<QColorMessageBox>()->secondButton()); },
                   [] { return modal<QColorMessageBox>() == nullptr; });
    }
    script.start();
    QVERIFY2(WaitWithEvents([&] { return script.done() && !panel->IsDialogOpen(); }, 40000),
             qPrintable(QStringLiteral("the script stopped at step %1").arg(script.at())));
    QTest::qWait(500);
    QVERIFY(CallsOf(TakeSkeletonCalls(), QStringLiteral("SetChannelConfig")).isEmpty());
}

void tst_DecoderWall::dropFromAnotherProgramIsRefused()
{
    DecoderPanel *panel = m_window->panel;
    QSignalSpy asks(panel, &DecoderPanel::signalNeedConnectDevices);
    auto *surface = qobject_cast<CVistaroSurface *>(panel->m_pDisplay->GetSurface());
    QVERIFY(surface);
    QSignalSpy drops(surface, &CVistaroSurface::signalDropEvent);
    ForeignDragSource source;
    QPoint from;
    QString failure;
    QVERIFY2(source.start(300, 760, &from, &failure), qPrintable(failure));
    QRect tile2;
    QVERIFY(panel->m_pDisplay->GetRect(2, tile2));
    QProcess *process
        = XDrag::start(XDrag::dragArgs(from, panel->m_pDisplay->GetSurface()->mapToGlobal(tile2.center())));
    QVERIFY2(process->waitForStarted(5000), "xdotool did not start");
    QVERIFY2(source.waitForDragEnd(15000), "the other program's drag did not end");
    QTest::qWait(500);
    QCOMPARE(drops.count(), 1);
    QCOMPARE(asks.count(), 0);
    QCOMPARE(panel->GetDeviceID(2), QString());
}

QTEST_MAIN(tst_DecoderWall)
#include "tst_decoderwall.moc"
