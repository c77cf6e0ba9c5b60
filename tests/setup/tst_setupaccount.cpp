// "Change Account" on the Devices page against two of the maker's devices played by lighttpd
// (Digest, one users file each): server A was given the new password "n3w" on the device itself,
// server B still has "secret". A recorder with two channels and a camera registered in this
// session sit on A, a stored camera on B. Server C offers only Basic over plain HTTP and takes
// "secret": it is never sent the password. And which context-menu entries each kind of row enables.
#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "LighttpdPeer.h"
#include "Setup/Device/DeviceRegisterGroupDlg.h"
#include "Setup/Device/PollingCameraStatus.h"
#include "SetupKit/LoginQuestionDlg.h"
#include "SetupKit/Views/SetupDeviceTreeModel.h"
#include "SetupKit/Views/SetupDeviceTreeView.h"
#include "SetupKit/Views/SetupRoles.h"
#include "SetupKit/Views/SetupUxCallback.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "TestRequire.h"
#include "Widgets/ColorLineEdit.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/Titlebar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Answers the account prompt with `answer` (null: Cancel) and message boxes with their first
// button, keeping what each showed.
class PromptAnswerer : public QObject
{
public:
    explicit PromptAnswerer(std::function<void(QLoginQuestionDlg *)> answer)
        : m_answer(std::move(answer))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (!widget->isVisible())
                    continue;
                if (auto *prompt = qobject_cast<QLoginQuestionDlg *>(widget)) {
                    const auto *bar = prompt->findChild<UI::Titlebar *>();
                    titles << (bar ? bar->titleName() : QString());
                    ++prompts;
                    if (m_answer)
                        m_answer(prompt);
                    else
                        prompt->closeWindow();
                } else if (auto *box = qobject_cast<QColorMessageBox *>(widget)) {
                    notices << (box->messageLabel() ? box->messageLabel()->text() : QString());
                    if (box->firstButton())
                        box->firstButton()->click();
                }
            }
        });
        m_timer.start(20);
    }
    int prompts = 0;
    QStringList titles;
    QStringList notices;

private:
    std::function<void(QLoginQuestionDlg *)> m_answer;
    QTimer m_timer;
};

void typeAccount(QLoginQuestionDlg *prompt, const QString &id, const QString &password)
{
    prompt->loginIdEdit()->setText(id);
    prompt->passwordEdit()->setText(password);
    prompt->slotOkClicked();
}

class NoWindow : public SetupUxCallback
{
public:
    void onEnableWindow(bool) override { }
};

// Row state and record of each device row of a model, top-level and child rows, by GUID.
struct Row
{
    int state = -1;
    TySpDeviceInfo record;
};
QMap<QString, Row> rowsOf(QAbstractItemModel *model, const QModelIndex &parent = QModelIndex())
{
    QMap<QString, Row> rows;
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const TySpDeviceInfo device = model->index(r, 3, parent).data(SetupRole::Record).value<TySpDeviceInfo>();
        if (device)
            rows.insert(device->GetGuid(), {model->index(r, 0, parent).data(SetupRole::DeviceState).toInt(), device});
        const QMap<QString, Row> children = rowsOf(model, model->index(r, 0, parent));
        for (auto it = children.cbegin(); it != children.cend(); ++it)
            rows.insert(it.key(), it.value());
    }
    return rows;
}

} // namespace

class TestSetupAccount : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void accountKeptOnlyWhereRefused();
    void accountTakenUncheckedWhereOnlyBasicIsOffered();
    void cancelAtThePromptChangesNothing();
    void menuEntriesByKind_data();
    void menuEntriesByKind();

private:
    TySpDeviceInfo device(PX_DEVICE_TYPE kind, const QString &name, int port);
    std::unique_ptr<QDeviceRegisterGroupDlg> page();
    void select(QSetupDeviceTreeView *tree, const QList<QModelIndex> &rows);
    int requestCount(const QTemporaryDir &web);

    QTemporaryDir m_home;
    QTemporaryDir m_webA;
    QTemporaryDir m_webB;
    QTemporaryDir m_webC;
    TestContainer m_container;
    NoWindow m_window;
    std::unique_ptr<QGlobalConfig> m_copy;
    LighttpdPeer m_serverA;
    LighttpdPeer m_serverB;
    LighttpdPeer m_serverC;
    QString m_error;
    int m_serial = 0;
};

void TestSetupAccount::initTestCase()
{
    QVERIFY(m_home.isValid() && m_webA.isValid() && m_webB.isValid() && m_webC.isValid());
    qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &m_error);
    QVERIFY2(skin, qPrintable(m_error));
    m_container.m_pSkinEntry = skin;
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    for (QTemporaryDir *web : {&m_webA, &m_webB, &m_webC}) {
        QVERIFY(QDir().mkpath(web->filePath(QStringLiteral("docroot/system"))));
        // The maker's login pages: the recorder's and the camera's.
        for (const char *page : {"docroot/setup.php", "docroot/system/network.php"}) {
            QFile file(web->filePath(QLatin1String(page)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("ok\n");
        }
    }
    {
        QFile method(m_webC.filePath(QStringLiteral("auth-method")));
        QVERIFY(method.open(QIODevice::WriteOnly));
        method.write("basic\n");
    }
    if (!m_serverA.start(QStringLiteral("lighttpd-device.sh"), m_webA.path(), 1, &m_error)
        || !m_serverB.start(QStringLiteral("lighttpd-device.sh"), m_webB.path(), 1, &m_error)
        || !m_serverC.start(QStringLiteral("lighttpd-device.sh"), m_webC.path(), 1, &m_error))
        return;
    // lighttpd reads its users file at each login.
    QFile users(m_webA.filePath(QStringLiteral("users")));
    QVERIFY(users.open(QIODevice::WriteOnly | QIODevice::Truncate));
    users.write("admin:n3w\n");
}

void TestSetupAccount::cleanupTestCase()
{
    m_serverA.stop();
    m_serverB.stop();
    m_serverC.stop();
    DevFindersingleton<DevFinder>::m_single.clear();
}

void TestSetupAccount::init()
{
    m_copy.reset(new QGlobalConfig);
    QVERIFY(m_copy->init());
    m_copy->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    VxSetupContainer::instance()->SetWindow(&m_container, &m_window, m_copy.get());
}

void TestSetupAccount::cleanup()
{
    VxSetupContainer::instance()->ClearWindow(&m_window);
    m_copy.reset();
}

TySpDeviceInfo TestSetupAccount::device(PX_DEVICE_TYPE kind, const QString &name, int port)
{
    TySpDeviceInfo record(new DEVICE_INFO);
    record->SetDeviceType(kind);
    record->SetGuid(QStringLiteral("{account-%1}").arg(++m_serial));
    record->SetDeviceName(name);
    record->SetModelType(HasChildDevice(kind) ? QStringLiteral("KdModel") : QStringLiteral("KaModel"));
    record->SetModelName(QStringLiteral("KD-") + name);
    record->SetAddress(QStringLiteral("127.0.0.1"));
    record->SetHTTPPort(unsigned(port));
    record->SetStreamPort(unsigned(20000 + m_serial));
    record->SetSetupPort(unsigned(30000 + m_serial));
    record->SetLoginID(QStringLiteral("admin"));
    record->SetLoginPassword(QStringLiteral("secret"));
    return record;
}

std::unique_ptr<QDeviceRegisterGroupDlg> TestSetupAccount::page()
{
    auto page = std::make_unique<QDeviceRegisterGroupDlg>(nullptr, Qt::WindowFlags());
    page->setAttribute(Qt::WA_DeleteOnClose, false);
    page->resize(1400, 700);
    // The poller would set row states of its own meanwhile.
    page->poller()->StopAndWait(4000);
    page->LoadToDlgItems(m_copy.get());
    return page;
}

void TestSetupAccount::select(QSetupDeviceTreeView *tree, const QList<QModelIndex> &rows)
{
    tree->selectionModel()->clearSelection();
    for (const QModelIndex &row : rows)
        tree->selectionModel()->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

int TestSetupAccount::requestCount(const QTemporaryDir &web)
{
    QFile log(web.filePath(QStringLiteral("access.log")));
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    return log.readAll().count('\n');
}

// The operator gives the account that A's devices now have. A's recorder, its channels and the
// camera registered in this session take it (state 0); B says no (401): its row shows the refusal
// (state 2), it keeps the account it had, and it is named afterwards. The copy changes only with
// the save, and then holds the new account exactly where it was accepted.
void TestSetupAccount::accountKeptOnlyWhereRefused()
{
    RURIDURE_REQUIRE(m_error.isEmpty(), m_error);
    TySpDeviceInfo recorder = device(PX_DEVICE_DOROZE_NVR, QStringLiteral("R"), m_serverA.port());
    recorder->SetDeviceIndex(1);
    for (int i = 0; i < 2; ++i) {
        TySpDeviceInfo channel = device(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("R%1").arg(i + 1), 0);
        channel->SetParentGuid(recorder->GetGuid());
        channel->SetDeviceIndex(2 + i);
        channel->SetParentDeviceIndex(1);
        channel->SetDeviceChannel(i);
        recorder->childDevices << channel;
    }
    TySpDeviceInfo refusing = device(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("B"), m_serverB.port());
    refusing->SetDeviceIndex(4);
    QVERIFY(m_copy->CreateDevice(recorder, false, false));
    QVERIFY(m_copy->CreateDevice(refusing, false, false));
    auto shown = page();
    TySpDeviceInfo fresh = device(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("N"), m_serverA.port());
    shown->slotDeviceMenualRegister(fresh, 0);
    QVERIFY(fresh->IsTempDevice());
    const qint64 freshIndex = fresh->GetDeviceIndex();

    QSetupDeviceTreeView *tree = shown->deviceTree();
    QAbstractItemModel *view = tree->model();
    QCOMPARE(view->rowCount(), 3);
    select(tree, {view->index(0, 0), view->index(1, 0), view->index(2, 0)});
    PromptAnswerer answerer(
        [](QLoginQuestionDlg *prompt) { typeAccount(prompt, QStringLiteral("admin"), QStringLiteral("n3w")); });
    shown->ChangeAccount();
    QCOMPARE(answerer.titles, QStringList {QStringLiteral("Change Account")});
    QCOMPARE(shown->lastProgressText(), QStringLiteral("Change Account 3 / 3"));
    QCOMPARE(answerer.notices,
             QStringList {QStringLiteral("These devices refused the account and keep their own:\nB")});

    const QMap<QString, Row> rows = rowsOf(tree->GetModel(shown->allGroupId()));
    QCOMPARE(rows.size(), 5);
    for (const QString &guid : {recorder->GetGuid(), recorder->childDevices.at(0)->GetGuid(),
                                recorder->childDevices.at(1)->GetGuid(), fresh->GetGuid()}) {
        QCOMPARE(rows.value(guid).state, 0);
        QCOMPARE(rows.value(guid).record->GetLoginPassword(), QStringLiteral("n3w"));
    }
    QCOMPARE(rows.value(refusing->GetGuid()).state, 2);
    QCOMPARE(rows.value(refusing->GetGuid()).record->GetLoginPassword(), QStringLiteral("secret"));
    // The rows carry new records, which keep what the save goes by.
    const TySpDeviceInfo shownRecorder = rows.value(recorder->GetGuid()).record;
    QVERIFY(shownRecorder != recorder);
    QCOMPARE(shownRecorder->GetDeviceIndex(), qint64(1));
    QCOMPARE(shownRecorder->childDevices.size(), 2);
    QCOMPARE(shownRecorder->childDevices.at(1), rows.value(recorder->childDevices.at(1)->GetGuid()).record);
    QCOMPARE(rows.value(fresh->GetGuid()).record->GetDeviceIndex(), freshIndex);
    // Nothing reached the copy yet.
    QCOMPARE(m_copy->GetDevice(recorder->GetGuid())->GetLoginPassword(), QStringLiteral("secret"));
    QCOMPARE(m_copy->GetDevice(fresh->GetGuid())->GetLoginPassword(), QStringLiteral("secret"));

    QVERIFY(shown->SaveToDlgItems(m_copy.get(), true) > 0);
    QMap<QString, TySpDeviceInfo> stored;
    for (const TySpDeviceInfo &record : m_copy->GetAllDevice(true))
        stored.insert(record->GetGuid(), record);
    QCOMPARE(stored.size(), 5);
    QCOMPARE(stored.value(recorder->GetGuid())->GetLoginPassword(), QStringLiteral("n3w"));
    QCOMPARE(stored.value(recorder->GetGuid())->GetDeviceIndex(), qint64(1));
    for (const TySpDeviceInfo &channel : qAsConst(recorder->childDevices))
        QCOMPARE(stored.value(channel->GetGuid())->GetLoginPassword(), QStringLiteral("n3w"));
    QCOMPARE(stored.value(fresh->GetGuid())->GetLoginPassword(), QStringLiteral("n3w"));
    QCOMPARE(stored.value(refusing->GetGuid())->GetLoginPassword(), QStringLiteral("secret"));
    QCOMPARE(stored.value(refusing->GetGuid()), refusing);
}

// C asks for Basic over plain HTTP, which would carry the password in the clear: it is not sent,
// and the 401 it gets is no refusal. The account typed (C's right one) replaces the old, the row
// reads as a device not checked (state 1), and the operator is told why and what to do.
void TestSetupAccount::accountTakenUncheckedWhereOnlyBasicIsOffered()
{
    RURIDURE_REQUIRE(m_error.isEmpty(), m_error);
    TySpDeviceInfo camera = device(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("C"), m_serverC.port());
    camera->SetLoginPassword(QStringLiteral("old"));
    camera->SetDeviceIndex(1);
    QVERIFY(m_copy->CreateDevice(camera, false, false));
    auto shown = page();
    QSetupDeviceTreeView *tree = shown->deviceTree();
    select(tree, {tree->model()->index(0, 0)});
    PromptAnswerer answerer(
        [](QLoginQuestionDlg *prompt) { typeAccount(prompt, QStringLiteral("admin"), QStringLiteral("secret")); });
    shown->ChangeAccount();
    QCOMPARE(shown->lastProgressText(), QStringLiteral("Change Account 1 / 1"));
    QCOMPARE(answerer.notices,
             QStringList {QStringLiteral("These devices ask for their password without encryption, so it was not sent "
                                         "and the account was not checked. It is kept for them all the same; turn on "
                                         "SSL to have it checked:\nC")});
    const Row row = rowsOf(tree->GetModel(shown->allGroupId())).value(camera->GetGuid());
    QCOMPARE(row.state, 1);
    QVERIFY(row.record);
    QCOMPARE(row.record->GetLoginPassword(), QStringLiteral("secret"));
    QVERIFY(shown->SaveToDlgItems(m_copy.get(), true) > 0);
    QCOMPARE(m_copy->GetDevice(camera->GetGuid())->GetLoginPassword(), QStringLiteral("secret"));

    // The check reached the device (lighttpd writes its log a moment later), and nothing that
    // reached it carried a login.
    const auto logText = [this] {
        QFile log(m_webC.filePath(QStringLiteral("access.log")));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    };
    QTRY_VERIFY_WITH_TIMEOUT(logText().contains("POST /system/network.php "), 10000);
    for (const QByteArray &line : logText().split('\n'))
        QVERIFY2(line.isEmpty() || line.endsWith(" authorization=-"), line.constData());
}

void TestSetupAccount::cancelAtThePromptChangesNothing()
{
    RURIDURE_REQUIRE(m_error.isEmpty(), m_error);
    TySpDeviceInfo camera = device(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("B"), m_serverB.port());
    camera->SetDeviceIndex(1);
    QVERIFY(m_copy->CreateDevice(camera, false, false));
    auto shown = page();
    QSetupDeviceTreeView *tree = shown->deviceTree();
    select(tree, {tree->model()->index(0, 0)});
    const int before = requestCount(m_webB);
    PromptAnswerer answerer(nullptr);
    shown->ChangeAccount();
    QCOMPARE(answerer.prompts, 1);
    QVERIFY(answerer.notices.isEmpty());
    // No progress window, no request, the same record in the row.
    QCOMPARE(shown->lastProgressText(), QString());
    QCOMPARE(requestCount(m_webB), before);
    const QMap<QString, Row> rows = rowsOf(tree->GetModel(shown->allGroupId()));
    QCOMPARE(rows.value(camera->GetGuid()).record, camera);
    QCOMPARE(rows.value(camera->GetGuid()).state, 0);
    QCOMPARE(shown->SaveToDlgItems(m_copy.get(), true), 0);
}

void TestSetupAccount::menuEntriesByKind_data()
{
    // Entries: 4 the "Maintenance" submenu, 6 "Change Account", 7 "Quick View", 8 "F/W Upgrade".
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("channel"); // the row is the recorder's first channel
    QTest::addColumn<bool>("several"); // this row and a camera's
    // One character per entry: 1 enabled, 0 disabled, - left to the last pop-up.
    QTest::addColumn<QString>("enabled");
    QTest::newRow("maker camera") << int(PX_DEVICE_DOROZE_CAMERA) << false << false << QStringLiteral("1111");
    QTest::newRow("ONVIF camera") << int(PX_DEVICE_ONVIF_CAMERA) << false << false << QStringLiteral("1111");
    QTest::newRow("RTSP camera") << int(PX_DEVICE_RTSP_CAMERA) << false << false << QStringLiteral("0110");
    QTest::newRow("maker recorder") << int(PX_DEVICE_DOROZE_NVR) << false << false << QStringLiteral("1101");
    QTest::newRow("IDIS recorder") << int(PX_DEVICE_IDIS) << false << false << QStringLiteral("1100");
    QTest::newRow("3R recorder") << int(PX_DEVICE_3R_RECODER) << false << false << QStringLiteral("1100");
    QTest::newRow("recorder camera") << int(PX_DEVICE_DOROZE_NVR) << true << false << QStringLiteral("0011");
    // Several rows: the account goes to each of them; what shows one device is off.
    QTest::newRow("several rows") << int(PX_DEVICE_RTSP_CAMERA) << false << true << QStringLiteral("110-");
}

void TestSetupAccount::menuEntriesByKind()
{
    QFETCH(int, kind);
    QFETCH(bool, channel);
    QFETCH(bool, several);
    QFETCH(QString, enabled);
    TySpDeviceInfo row = device(PX_DEVICE_TYPE(kind), QStringLiteral("X"), 1);
    row->SetDeviceIndex(1);
    if (HasChildDevice(PX_DEVICE_TYPE(kind))) {
        TySpDeviceInfo child = device(PX_DEVICE_TYPE(kind + 1), QStringLiteral("X1"), 0);
        child->SetParentGuid(row->GetGuid());
        child->SetDeviceIndex(2);
        child->SetParentDeviceIndex(1);
        row->childDevices << child;
    }
    QVERIFY(m_copy->CreateDevice(row, false, false));
    TySpDeviceInfo other = device(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Y"), 1);
    other->SetDeviceIndex(10);
    QVERIFY(m_copy->CreateDevice(other, false, false));
    auto shown = page();
    QSetupDeviceTreeView *tree = shown->deviceTree();
    QAbstractItemModel *view = tree->model();
    QModelIndex chosen;
    for (int r = 0; r < view->rowCount(); ++r) {
        if (view->index(r, 3).data(SetupRole::Record).value<TySpDeviceInfo>() == row)
            chosen = view->index(r, 0);
    }
    QVERIFY(chosen.isValid());
    if (channel)
        chosen = view->index(0, 0, chosen);
    QList<QModelIndex> rows {chosen};
    if (several)
        rows << view->index(chosen.row() == 0 ? 1 : 0, 0);
    select(tree, rows);
    QVERIFY(tree->prepareContextMenu());
    const QList<int> entries {4, 6, 7, 8};
    for (int i = 0; i < entries.size(); ++i) {
        QAction *action = tree->menuAction(entries.at(i));
        QVERIFY(action);
        QVERIFY2(action->isVisible(), qPrintable(QString::number(entries.at(i))));
        if (enabled.at(i) != QLatin1Char('-'))
            QVERIFY2(action->isEnabled() == (enabled.at(i) == QLatin1Char('1')),
                     qPrintable(QString::number(entries.at(i))));
    }
}

QTEST_MAIN(TestSetupAccount)
#include "tst_setupaccount.moc"
