// The status tab offscreen over devices of the hub and status records of the event manager: the
// counters, the rows, the CSV file with its exact bytes, a folder that cannot be written, the
// Status right at creation and at a login, and full screen.
#include "DeviceListSupport.h"
#include "EventListSupport.h"
#include "MessageAnswer.h"
#include "SkinLoader.h"
#include "TestContainer.h"

#include "ListPanels/StatusPanel.h"
#include "Lists/CsvFile.h"
#include "Lists/DeviceTreeItemDelegate.h"
#include "Lists/DeviceTreeListModel.h"
#include "Lists/DeviceTreeView.h"
#include "MainFrame/MainFrameCallback.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/PsButton.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <thread>

#include <unistd.h>

using REZEZIVED2::StatusPanel;

namespace {

class CallbackProbe : public MainFrame_callback
{
public:
    void callFullScreen(bool on) override { requests.append(on); }
    QWidget *getSidePanelWidget() override { return nullptr; }
    QList<bool> requests;
};

} // namespace

class tst_StatusPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void countersAndRowsFollowTheStatusRecords();
    void aDeviceNotTriedYetIsNotLoggedOut();
    void aRecordsAnnouncementRefreshesTheTab();
    void theConnectedCountReadsConnectedInEnglish();
    void csvHasItsExactBytesAndDefusesFormulas();
    void csvToAFolderThatCannotBeWrittenTellsAndLeavesNoFile();
    void csvNamedWithoutItsSuffixAsksBeforeReplacingTheFile_data();
    void csvNamedWithoutItsSuffixAsksBeforeReplacingTheFile();
    void csvNamedWithoutItsSuffixInQtsDialogAsksOnce();
    void theStatusRightKeepsTheTab();
    void fullScreenGoesThroughTheMainWindow();

private:
    std::unique_ptr<StatusPanel> newPanel();

    QTemporaryDir m_dir;
    TestContainer m_container;
    CallbackProbe m_callback;
    TySpDeviceInfo m_a, m_b, m_c, m_recorder, m_decoder;
    QList<TySpDeviceInfo> m_channels;
};

void tst_StatusPanel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    m_container.m_pSkinEntry = skin;
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    QVERIFY(AddHubUser(QStringLiteral("admin"), 8191, true));
    QVERIFY(AddHubUser(QStringLiteral("watch"), 128 | 1, true));
    QVERIFY(AddHubUser(QStringLiteral("live"), 1 | 0x20, true));

    m_a = AddHubDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("A"), 1);
    m_b = AddHubDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("B"), 2);
    m_c = AddHubDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("=1+1"), 3);
    m_recorder = AddHubDevice(PX_DEVICE_NVR, QStringLiteral("R"), 4);
    m_decoder = AddHubDevice(PX_DEVICE_DOROZE_SDK_DECODER, QStringLiteral("D"), 5);
    QVERIFY(m_a && m_b && m_c && m_recorder && m_decoder);
    m_a->SetModelName(QStringLiteral("CAM-1"));
    m_a->SetMACAddress(QStringLiteral("00:0A:0B:0C:0D:0E"));
    m_a->SetFirmwareVersion(QStringLiteral("1.2"));
    for (int channel = 0; channel < 4; ++channel) {
        TySpDeviceInfo camera
            = AddHubDevice(PX_DEVICE_CHILD_CAMERA, QStringLiteral("R%1").arg(channel + 1), 10 + channel, 4);
        QVERIFY(camera);
        camera->SetDeviceChannel(channel);
        m_recorder->childDevices << camera;
        m_channels << camera;
    }
    for (int monitor = 0; monitor < 2; ++monitor) {
        TySpDeviceInfo output
            = AddHubDevice(PX_DEVICE_DOROZE_SDK_MONITOR, QStringLiteral("M%1").arg(monitor + 1), 20 + monitor, 5);
        QVERIFY(output);
        m_decoder->childDevices << output;
    }
}

void tst_StatusPanel::init()
{
    QGlobalConfig::GetInstance()->Set_LoginUser(QStringLiteral("admin"), false);
    CsvFile::SetAsker(nullptr);
    QDeviceEventManager *events = QDeviceEventManager::GetInstance();
    events->RemoveDeviceStatusAll();
    // A connected; B and the decoder never logged in; C connected with its login refused; R
    // connected and recording. The channels have no record.
    SetLiveStatus(m_a, {true, true, false, 4096, 30, QStringLiteral("1920x1080"), QStringLiteral("H264")});
    SetLiveStatus(m_b, {});
    SetLiveStatus(m_c, {true, false, false, 0, 0, QString(), QString()});
    SetLiveStatus(m_recorder, {true, true, true, 0, 0, QString(), QString()});
    SetLiveStatus(m_decoder, {});
    for (const TySpDeviceInfo &device : {m_a, m_c, m_recorder})
        device->SetDeviceStatus(TREE_CAMERA_CONNECTED);
}

std::unique_ptr<StatusPanel> tst_StatusPanel::newPanel()
{
    auto panel = std::make_unique<StatusPanel>(QGlobalConfig::GetInstance(), nullptr, &m_container, &m_callback, 0);
    panel->resize(1300, 700);
    panel->show();
    return panel;
}

void tst_StatusPanel::countersAndRowsFollowTheStatusRecords()
{
    auto panel = newPanel();
    QCOMPARE(panel->counterText(StatusPanel::AllDevices), QStringLiteral("5"));
    QCOMPARE(panel->counterText(StatusPanel::Disconnected), QStringLiteral("0"));
    QCOMPARE(panel->counterText(StatusPanel::Connected), QStringLiteral("2"));
    QCOMPARE(panel->counterText(StatusPanel::LoggedOut), QStringLiteral("3"));
    QCOMPARE(panel->counterText(StatusPanel::Recording), QStringLiteral("1"));
    QDeviceTreeListModel *model = panel->statusList()->GetSelectModel();
    QCOMPARE(model->rowCount(), 5); // no channel and no monitor at the top
    QCOMPARE(model->item(3, 1)->text(), QStringLiteral("R"));
    QCOMPARE(model->item(3, 0)->rowCount(), 4);
    QCOMPARE(model->item(4, 0)->rowCount(), 0);
    // The first pass makes the rows; the poller's next pass refreshes them.
    QCOMPARE(model->item(3, 8)->text(), QStringLiteral("-"));
    panel->ChangeDeviceInfo(false);
    QCOMPARE(model->item(3, 8)->text(), QStringLiteral("Yes"));
    QCOMPARE(model->item(3, 0)->data(DeviceTreeRole::ImageState).toInt(), 4);
    QCOMPARE(model->item(2, 0)->data(DeviceTreeRole::ImageState).toInt(), 2);

    // A disconnects after its login, the recorder stops recording, B loses its record: the next
    // pass counts B as disconnected, not in no box at all.
    SetLiveStatus(m_a, {false, true, false, 0, 0, QString(), QString()});
    SetLiveStatus(m_recorder, {true, true, false, 0, 0, QString(), QString()});
    QDeviceEventManager::GetInstance()->RemoveDeviceStatus(m_b->GetGuid());
    panel->ChangeDeviceInfo(false);
    QCOMPARE(panel->counterText(StatusPanel::AllDevices), QStringLiteral("5"));
    QCOMPARE(panel->counterText(StatusPanel::Disconnected), QStringLiteral("2"));
    QCOMPARE(panel->counterText(StatusPanel::Connected), QStringLiteral("1"));
    QCOMPARE(panel->counterText(StatusPanel::LoggedOut), QStringLiteral("2"));
    QCOMPARE(panel->counterText(StatusPanel::Recording), QStringLiteral("0"));
    QCOMPARE(model->rowCount(), 5);
    QCOMPARE(model->item(3, 0)->rowCount(), 4);
    QCOMPARE(model->item(3, 8)->text(), QStringLiteral("No"));
}

void tst_StatusPanel::aDeviceNotTriedYetIsNotLoggedOut()
{
    // The records a login makes for every device, before the first status pass: nothing is
    // connected and nothing has refused a login yet.
    QDeviceEventManager *events = QDeviceEventManager::GetInstance();
    events->RemoveDeviceStatusAll();
    for (TySpDeviceInfo device : {m_a, m_b, m_c, m_recorder, m_decoder})
        QVERIFY(events->AddDeviceStatus(device));
    auto panel = newPanel();
    QCOMPARE(panel->counterText(StatusPanel::AllDevices), QStringLiteral("5"));
    QCOMPARE(panel->counterText(StatusPanel::Disconnected), QStringLiteral("5"));
    QCOMPARE(panel->counterText(StatusPanel::Connected), QStringLiteral("0"));
    QCOMPARE(panel->counterText(StatusPanel::LoggedOut), QStringLiteral("0"));
    panel->ChangeDeviceInfo(false);
    QDeviceTreeListModel *model = panel->statusList()->GetSelectModel();
    QCOMPARE(model->item(1, 0)->data(DeviceTreeRole::ImageState).toInt(), 0);
}

// The fault: the tab counted and drew only at its creation, a login and the poller's notice (every
// 30 s by default), so a device lost for 20 s stayed "Connecting" with its row and figures as they
// were, while the tree, which follows each record's announcement, greyed it. The tab follows the
// same announcements, made on the poller's thread, at the loss and at the return.
void tst_StatusPanel::aRecordsAnnouncementRefreshesTheTab()
{
    auto panel = newPanel();
    QDeviceTreeListModel *model = panel->statusList()->GetSelectModel();
    QCOMPARE(panel->counterText(StatusPanel::Connected), QStringLiteral("2"));
    QCOMPARE(model->item(0, 4)->text(), QStringLiteral("4096"));
    const auto announce = [](const TySpDeviceInfo &device) {
        std::thread poller([device] { emit device->signalUpdate(); });
        poller.join();
    };

    // A is lost: the poller's pass marks its record and its tree state, clears its figures.
    SetLiveStatus(m_a, {false, true, false, 0, 0, QString(), QString()});
    m_a->SetDeviceStatus(TREE_CAMERA_DISCONNECTED);
    announce(m_a);
    QTRY_COMPARE(panel->counterText(StatusPanel::Disconnected), QStringLiteral("1"));
    QCOMPARE(panel->counterText(StatusPanel::Connected), QStringLiteral("1"));
    QCOMPARE(model->item(0, 0)->data(DeviceTreeRole::ImageState).toInt(), 0);
    for (int column = 4; column <= 7; ++column)
        QCOMPARE(model->item(0, column)->text(), QStringLiteral("-"));

    // And back.
    SetLiveStatus(m_a, {true, true, false, 2048, 15, QStringLiteral("1920x1080"), QStringLiteral("H264")});
    m_a->SetDeviceStatus(TREE_CAMERA_CONNECTED);
    announce(m_a);
    QTRY_COMPARE(panel->counterText(StatusPanel::Connected), QStringLiteral("2"));
    QCOMPARE(panel->counterText(StatusPanel::Disconnected), QStringLiteral("0"));
    QCOMPARE(model->item(0, 0)->data(DeviceTreeRole::ImageState).toInt(), 1);
    QCOMPARE(model->item(0, 4)->text(), QStringLiteral("2048"));

    // A recorder's channel announces for itself: the tab follows it too.
    SetLiveStatus(m_recorder, {true, true, true, 0, 0, QString(), QString()});
    SetLiveStatus(m_channels.first(), {true, true, false, 512, 5, QString(), QString()});
    announce(m_channels.first());
    QTRY_COMPARE(model->item(3, 0)->child(0, 4)->text(), QStringLiteral("512"));
}

// The count of connected devices reads "Connected" in English, as it does in German
// ("Verbunden"): the source text the catalogue of each language translates.
void tst_StatusPanel::theConnectedCountReadsConnectedInEnglish()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral("ruridure_en"), QStringLiteral(TEST_BIN_DIR "/translations")));
    QCoreApplication::installTranslator(&english);
    auto panel = newPanel();
    QCoreApplication::removeTranslator(&english);
    QStringList captions;
    for (const QLabel *label : panel->findChildren<QLabel *>())
        captions << label->text();
    QVERIFY2(captions.contains(QStringLiteral("Connected")), qPrintable(captions.join(QLatin1Char('|'))));
    QVERIFY(!captions.contains(QStringLiteral("Connecting")));
    QVERIFY(captions.contains(QStringLiteral("Disconnect")));
}

void tst_StatusPanel::csvHasItsExactBytesAndDefusesFormulas()
{
    auto panel = newPanel();
    // The name typed without a suffix gets the filter's ".csv", as Qt's default suffix gives it.
    const QString path = m_dir.filePath(QStringLiteral("status.csv"));
    QString offered;
    CsvFile::SetAsker([&](QWidget *, const QString &, const QString &start, const QString &) {
        offered = start;
        return m_dir.filePath(QStringLiteral("status"));
    });
    panel->ChangeDeviceInfo(false); // the poller's pass after the panel's own
    panel->csvButton()->click();
    QCOMPARE(offered, CsvFile::DefaultFolder());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString a = m_a->GetAddress(), b = m_b->GetAddress(), c = m_c->GetAddress();
    const QString r = m_recorder->GetAddress(), d = m_decoder->GetAddress();
    QString expected = QStringLiteral("Model,Name,Address,Mac,Bps,Fps,Resolution,Codec,Record,Ver,\n");
    expected += QStringLiteral("CAM-1,A,%1,00:0A:0B:0C:0D:0E,4096,30,1920x1080,H264,No,1.2,\n").arg(a);
    expected += QStringLiteral("   -,B,%1,-,-,-,-,-,No,-,\n").arg(b);
    expected += QStringLiteral("   -,'=1+1,%1,-,-,-,-,-,No,-,\n").arg(c);
    expected += QStringLiteral("   -,R,%1,-,-,-,-,-,Yes,-,\n").arg(r);
    for (int channel = 0; channel < 4; ++channel)
        expected += QStringLiteral("R%1,R%1,,,-,-,-,-,No,,\n").arg(channel + 1);
    expected += QStringLiteral("   -,D,%1,-,-,-,-,-,No,-,\n").arg(d);
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("status"))));
    QCOMPARE(file.read(3), QByteArray("\xEF\xBB\xBF")); // the header right after the byte-order mark
    QCOMPARE(QString::fromUtf8(file.readAll()), expected);

    // The next dialog opens in this file's folder; a cancelled one writes nothing.
    QFile::remove(path);
    panel->csvButton()->click();
    QCOMPARE(offered, m_dir.path());
    QFile::remove(path);
    CsvFile::SetAsker([](QWidget *, const QString &, const QString &, const QString &) { return QString(); });
    panel->csvButton()->click();
    QVERIFY(!QFile::exists(path));
    QCOMPARE(panel->exportFolder(), m_dir.path());
}

void tst_StatusPanel::csvToAFolderThatCannotBeWrittenTellsAndLeavesNoFile()
{
    const QString folder = m_dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QFile plain(m_dir.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Root writes into a read-only folder: a plain file in the path fails for it alike.
    const QString path
        = ::geteuid() == 0 ? plain.fileName() + QStringLiteral("/status.csv") : folder + QStringLiteral("/status.csv");
    auto panel = newPanel();
    CsvFile::SetAsker([&](QWidget *, const QString &, const QString &, const QString &) { return path; });
    QString text;
    AnswerNextMessage(&text);
    panel->csvButton()->click();
    QVERIFY2(text.contains(QStringLiteral("could not be saved")), qPrintable(text));
    QVERIFY(!QFile::exists(path));
    QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

namespace {

// The question a modal skin box asks, answered with its first (Yes) or second (No) button.
void AnswerQuestion(QStringList *questions, bool yes)
{
    if (auto *box = qobject_cast<QColorMessageBox *>(QApplication::activeModalWidget())) {
        if (!box->isVisible() || !box->secondButton())
            return;
        *questions << box->messageLabel()->text();
        (yes ? box->firstButton() : box->secondButton())->click();
    }
}

// Yesterday's file: `bytes` written whole to `path`.
bool WriteWhole(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

void tst_StatusPanel::csvNamedWithoutItsSuffixAsksBeforeReplacingTheFile_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps yesterday's file") << "" << false;
    QTest::newRow("Yes replaces it") << "" << true;
    QTest::newRow("a dot in the folder's name") << "sub.dir" << false;
}

// Any dialog that asks about the name as typed (GTK's, which Debian's Qt takes on GNOME, or Qt's own
// when a folder of the name holds a dot): "status" typed over yesterday's "status.csv" was asked
// nothing, and the ".csv" added after it replaced yesterday's file.
void tst_StatusPanel::csvNamedWithoutItsSuffixAsksBeforeReplacingTheFile()
{
    QFETCH(QString, folder);
    QFETCH(bool, yes);
    QVERIFY(QDir(m_dir.path()).mkpath(folder.isEmpty() ? QStringLiteral(".") : folder));
    const QString bare = QDir(m_dir.filePath(folder)).filePath(QStringLiteral("status"));
    const QString path = bare + QStringLiteral(".csv");
    const QByteArray yesterday("yesterday's rows\n");
    QVERIFY(WriteWhole(path, yesterday));
    QFile old(path);
    auto panel = newPanel();
    // The name as typed, then, asked again, cancelled.
    QStringList offered;
    CsvFile::SetAsker([&](QWidget *, const QString &, const QString &start, const QString &) {
        offered << start;
        return offered.size() == 1 ? bare : QString();
    });
    QStringList questions;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] { AnswerQuestion(&questions, yes); });
    answer.start(20);
    panel->csvButton()->click();
    answer.stop();
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions.first().startsWith(QStringLiteral("status.csv already exists")), qPrintable(questions.first()));
    // No: the dialog comes again with the name chosen.
    QCOMPARE(offered.size(), yes ? 1 : 2);
    if (!yes)
        QCOMPARE(offered.last(), bare);
    QVERIFY(old.open(QIODevice::ReadOnly));
    const QByteArray now = old.readAll();
    old.close();
    if (yes)
        QVERIFY(now.startsWith("\xEF\xBB\xBFModel,Name,"));
    else
        QCOMPARE(now, yesterday);
    QVERIFY(!QFile::exists(bare));
    QFile::remove(path);
}

// Qt's own save dialog: it asks about "status", which is not there, and the skin's box about the
// "status.csv" written.
void tst_StatusPanel::csvNamedWithoutItsSuffixInQtsDialogAsksOnce()
{
    const QString path = m_dir.filePath(QStringLiteral("status.csv"));
    const QByteArray yesterday("yesterday's rows\n");
    QVERIFY(WriteWhole(path, yesterday));
    QFile old(path);
    auto panel = newPanel();
    // The dialog, the question over it, then the dialog again, which is cancelled.
    QStringList questions;
    bool named = false;
    QTimer driver;
    connect(&driver, &QTimer::timeout, [&] {
        QWidget *active = QApplication::activeModalWidget();
        if (qobject_cast<QMessageBox *>(active)) {
            questions << QStringLiteral("Qt's own question");
            static_cast<QMessageBox *>(active)->button(QMessageBox::No)->click();
        } else if (qobject_cast<QColorMessageBox *>(active)) {
            AnswerQuestion(&questions, false);
        } else if (auto *dialog = qobject_cast<QFileDialog *>(active)) {
            if (named) {
                if (!questions.isEmpty())
                    dialog->reject();
                return;
            }
            named = true;
            dialog->setDirectory(m_dir.path());
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(QStringLiteral("status"));
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    driver.start(20);
    panel->csvButton()->click();
    driver.stop();
    QVERIFY(named);
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions.first().startsWith(QStringLiteral("status.csv already exists")), qPrintable(questions.first()));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), yesterday);
    old.close();
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("status"))));
    QFile::remove(path);
}

void tst_StatusPanel::theStatusRightKeepsTheTab()
{
    // Made for a user without the right: it leaves once the event loop runs.
    QGlobalConfig::GetInstance()->Set_LoginUser(QStringLiteral("live"), false);
    QPointer<StatusPanel> refused(new StatusPanel(QGlobalConfig::GetInstance(), nullptr, &m_container, &m_callback, 0));
    QSignalSpy refusedLeaving(refused.data(), &StatusPanel::signalChangeLiveClose);
    QTRY_COMPARE(refusedLeaving.count(), 1);
    QTRY_VERIFY(refused.isNull());

    // The right alone keeps it, and a login with it refills the emptied list.
    QGlobalConfig::GetInstance()->Set_LoginUser(QStringLiteral("watch"), false);
    QPointer<StatusPanel> kept(newPanel().release());
    QSignalSpy leaving(kept.data(), &StatusPanel::signalChangeLiveClose);
    emit QGlobalConfig::GetInstance()->ChangeLogginStatus(false);
    QCOMPARE(kept->statusList()->getRowCount(), 0);
    QGlobalConfig::GetInstance()->Set_LoginUser(QStringLiteral("admin"), false);
    emit QGlobalConfig::GetInstance()->ChangeLogginStatus(true);
    QCOMPARE(kept->statusList()->getRowCount(), 5);
    QCOMPARE(kept->counterText(StatusPanel::AllDevices), QStringLiteral("5"));

    // A login without it: the panel announces its end and goes, but not inside the signal that
    // other receivers share.
    QGlobalConfig::GetInstance()->Set_LoginUser(QStringLiteral("live"), false);
    emit QGlobalConfig::GetInstance()->ChangeLogginStatus(true);
    QVERIFY(!kept.isNull());
    QTRY_COMPARE(leaving.count(), 1);
    QTRY_VERIFY(kept.isNull());
}

void tst_StatusPanel::fullScreenGoesThroughTheMainWindow()
{
    auto panel = newPanel();
    m_callback.requests.clear();
    panel->fullScreenButton()->click();
    QCOMPARE(m_callback.requests, QList<bool> {true});
    panel->setFullScreen(true);
    QVERIFY(panel->fullScreenButton()->isHidden());
    QVERIFY(panel->statusList()->isFullScreen());
    emit panel->statusList()->signalCloseFullScreen();
    QCOMPARE(m_callback.requests, (QList<bool> {true, false}));
    panel->setFullScreen(false);
    QVERIFY(!panel->fullScreenButton()->isHidden());
}

QTEST_MAIN(tst_StatusPanel)
#include "tst_statuspanel.moc"
