// The plate-recognition setup dialog offscreen with the real skin, against a MariaDB of the
// test's own: its state without a settings file, "Connect", "Ok" and "Cancel" and what each leaves
// in the settings file, the gate links, and its messages.
#include "PlateView/LPRSetupDlg.h"

#include "Config/GlobalConfig.h"
#include "Database/VortaDatabase.h"
#include "Lists/LPRSetupTblView.h"
#include "Lists/SelectDeviceTblView.h"
#include "Pickers/SelectDeviceDialog.h"
#include "PlateView/VortaSettingsFile.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/WidgetSkin.h"

#include "BoxAnswerer.h"
#include "MariaDbPeer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "TestRequire.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QString kPassword = QStringLiteral("gate-pass");
const QString kRecorderMac = QStringLiteral("00:1A:2B:3C:4D:5E");

// Gives an empty text both when there is no file and when the path cannot be opened for reading,
// so an empty result means that no settings were stored.
QByteArray settingsText()
{
    QFile file(CVortaSettingsFile::Path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed on return, so its text is complete on disk before a dialog is constructed and
// reads it.
void writeSettings(const QByteArray &text)
{
    QFile file(CVortaSettingsFile::Path());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Picks the row of the device list dialog whose MAC address is `mac`, once it is shown.
void pickInDeviceList(const QString &mac)
{
    // The zero timer fires inside the event loop of the modal dialog, which the caller opens only
    // afterwards. If it fires too early, it queues itself again until a device list is the active
    // modal window.
    QTimer::singleShot(0, [mac] {
        auto *dialog = qobject_cast<SelectDeviceDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            pickInDeviceList(mac);
            return;
        }
        QAbstractItemModel *model = dialog->table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const TySpDeviceInfo device
                = model->index(row, 0).data(SelectDeviceTblView::kDeviceRole).value<TySpDeviceInfo>();
            // Rows without a device are passed over. If no address matches, the dialog keeps the
            // selection it opened with, and "ok" is clicked all the same.
            if (device && device->GetMACAddress() == mac)
                dialog->table()->selectRow(row);
        }
        dialog->findChild<QOrviaButton *>(QStringLiteral("ok"))->click();
    });
}

} // namespace

// The database server, the logged-in user and one registered recorder serve all tests. What a test
// can change for the next one is the settings file and the gate cache of the QVortaDatabase
// singleton, and init() resets both.
class TestLPRSetupDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void withoutFileEverythingIsEmptyAndLocked();
    void connectSavesAtOnceAndCancelKeepsIt();
    void linkButtonLinksARecorderAndNoneUnlinks();
    void refusedLoginAndUnwritableFileAreReported();

private:
    void fillLogin(LPRSetupDlg &dialog, const QString &password);

    QTemporaryDir m_dir;
    MariaDbPeer m_server;
    TestContainer m_container;
    bool m_started = false;
};

void TestLPRSetupDlg::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Has to come before anything asks for the settings path, because init() deletes whatever
    // stands there.
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    UI::SetCurrentSkin(skin);
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    config->SetSkinLibrary(skin);
    m_container.m_pSkinEntry = skin;
    config->SetVxContainer(&m_container);
    QSharedPointer<_PX_USER_INFO> user(new _PX_USER_INFO);
    user->id = QStringLiteral("chief");
    user->user_name = user->id;
    user->permission_level = 999;
    // With every right granted, a missing permission cannot be the reason why the recorder is
    // absent from the device list.
    user->authority = QGlobalConfig::kAllRights;
    QVERIFY(config->CreateUser(user, false));
    config->Set_LoginUser(QStringLiteral("chief"), false);
    TySpDeviceInfo recorder(new DEVICE_INFO);
    recorder->SetDeviceType(PX_DEVICE_DOROZE_NVR);
    recorder->SetDeviceName(QStringLiteral("Gate recorder"));
    recorder->SetAddress(QStringLiteral("10.0.0.5"));
    recorder->SetMACAddress(kRecorderMac);
    recorder->SetGuid(QGlobalConfig::CreateGUID());
    QVERIFY(config->CreateDevice(recorder, false, false));

    m_started = m_server.start(m_dir.path(), QStringLiteral(TEST_SOURCE_DIR "/../database/fixtures/vorta_pms.sql"),
                               kPassword, &error);
    RURIDURE_REQUIRE(m_started, error);
}

void TestLPRSetupDlg::init()
{
    // Both removals are needed: a test may leave a file or a folder at this path, and
    // QFile::remove() does not delete a folder.
    QFile::remove(CVortaSettingsFile::Path());
    QDir(CVortaSettingsFile::Path()).removeRecursively();
    Database::QVortaDatabase::GetInstance()->ClearVortaEqInfo();
    Database::QVortaDatabase::GetInstance()->ClearVortaEnExType();
}

// Only fills the fields. setText() also works on a disabled edit, so ticking the use box remains
// the caller's task.
void TestLPRSetupDlg::fillLogin(LPRSetupDlg &dialog, const QString &password)
{
    dialog.loginEdit()->setText(QStringLiteral("vorta"));
    dialog.passwordEdit()->setText(password);
    dialog.serverIpEdit()->setText(QStringLiteral("127.0.0.1"));
    dialog.serverPortEdit()->setText(QString::number(m_server.port()));
}

void TestLPRSetupDlg::withoutFileEverythingIsEmptyAndLocked()
{
    LPRSetupDlg dialog(nullptr);
    // The dialog lives on the stack, so it must not delete itself when it closes.
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(dialog.loginEdit()->text().isEmpty());
    QVERIFY(dialog.serverPortEdit()->text().isEmpty());
    QCOMPARE(dialog.loginEdit()->placeholderText(), QStringLiteral("-"));
    QVERIFY(!dialog.useBox()->IsSelected());
    QVERIFY(!dialog.loginEdit()->isEnabled());
    QVERIFY(!dialog.passwordEdit()->isEnabled());
    QVERIFY(!dialog.connectButton()->isEnabled());
    // "Ok" stays available while the login is locked, so the dialog can be confirmed with the link
    // switched off.
    QVERIFY(dialog.okButton()->isEnabled());
    QCOMPARE(dialog.gateTable()->model()->rowCount(), 0);
    QCOMPARE(dialog.passwordEdit()->echoMode(), QLineEdit::Password);
    dialog.show();
    // A real click on the inner button, so that the fields are unlocked by the box's own signal
    // and not by a state set from the test.
    QTest::mouseClick(dialog.useBox()->GetButton(), Qt::LeftButton);
    QVERIFY(dialog.useBox()->IsSelected());
    QVERIFY(dialog.loginEdit()->isEnabled());
    QVERIFY(dialog.serverPortEdit()->isEnabled());
    QVERIFY(dialog.connectButton()->isEnabled());
}

// The file names gate 1 with its recorder and gate 7, which the gate database no longer has.
void TestLPRSetupDlg::connectSavesAtOnceAndCancelKeepsIt()
{
    writeSettings(
        "<info><server use=\"1\" ip=\"\" port=\"\" id=\"\"/><List>"
        "<lpr no=\"1\" name=\"North\" nvr_key=\"00:1A:2B:3C:4D:5E\" nvr_name=\"10.0.0.5\" type=\"5\" used=\"1\"/>"
        "<lpr no=\"7\" name=\"Old\" nvr_key=\"AA:AA:AA:AA:AA:AA\" nvr_name=\"10.9.9.9\" type=\"1\" used=\"1\"/>"
        "</List></info>");
    // This dialog keeps its delete-on-close behaviour, unlike those on the stack. The QPointer
    // turns null if it deletes itself, which is why the wait after "Cancel" accepts either outcome
    // and the final delete is harmless.
    QPointer<LPRSetupDlg> dialog = new LPRSetupDlg(nullptr);
    QCOMPARE(dialog->gateTable()->model()->rowCount(), 2);
    // Gate 7's recorder is not a registered device: drawn dimmed.
    QVERIFY(dialog->gateTable()->model()->index(0, 2).data(LPRSetupTblView::NormalTextRole).toBool());
    QVERIFY(!dialog->gateTable()->model()->index(1, 2).data(LPRSetupTblView::NormalTextRole).toBool());
    fillLogin(*dialog, kPassword);
    dialog->show();
    BoxAnswerer boxes;
    dialog->connectButton()->click();
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));

    // Connecting replaces the list with the database's gates and carries the links over by gate
    // number: gate 1 keeps its recorder, gate 2 is new and has none, and gate 7 is dropped.
    const QList<_VortaEqInfo> gates = dialog->gateTable()->GetVortaList();
    QCOMPARE(gates.size(), 2);
    QCOMPARE(gates.at(0).EqNo, QStringLiteral("1"));
    QCOMPARE(gates.at(0).strNvrKey, kRecorderMac);
    QCOMPARE(gates.at(1).EqNo, QStringLiteral("2"));
    QVERIFY(gates.at(1).strNvrKey.isEmpty());
    // Read before any button closes the dialog, so this is what "Connect" wrote by itself. The
    // type list was not in the file above, so it was added by connecting, and the password may
    // appear only in its enciphered form.
    const QByteArray saved = settingsText();
    QVERIFY(saved.contains("nvr_key=\"00:1A:2B:3C:4D:5E\""));
    QVERIFY(!saved.contains("no=\"7\""));
    QVERIFY(saved.contains("<TypeList>"));
    QVERIFY(saved.contains("enc_pwd="));
    QVERIFY(!saved.contains(kPassword.toUtf8()));

    dialog->cancelButton()->click();
    QTRY_VERIFY(dialog.isNull() || !dialog->isVisible());
    // Compared byte for byte: "Cancel" neither restores the earlier file nor writes a new one.
    QCOMPARE(settingsText(), saved);
    delete dialog.data();
}

void TestLPRSetupDlg::linkButtonLinksARecorderAndNoneUnlinks()
{
    writeSettings("<info><server use=\"1\"/><List><lpr no=\"1\" name=\"North\"/></List></info>");
    LPRSetupDlg dialog(nullptr);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.show();
    const QModelIndex cell = dialog.gateTable()->model()->index(0, 2);
    QVERIFY(!cell.data(LPRSetupTblView::NormalTextRole).toBool());

    // Queued before the slot is called, since the slot does not return until the device list is
    // closed.
    pickInDeviceList(kRecorderMac);
    dialog.slotExtButtonClicked(cell);
    QCOMPARE(dialog.gateTable()->GetVortaList().at(0).strNvrKey, kRecorderMac);
    QCOMPARE(dialog.gateTable()->GetVortaList().at(0).strNvrName, QStringLiteral("10.0.0.5"));
    QVERIFY(cell.data(LPRSetupTblView::NormalTextRole).toBool());
    // The link reaches the shared gate cache at once, before "Ok" has written anything to the
    // file.
    _VortaEqInfo cached;
    QVERIFY(Database::QVortaDatabase::GetInstance()->GetEqInfo(QStringLiteral("1"), cached));
    QCOMPARE(cached.strNvrKey, kRecorderMac);

    // "NONE" is matched against the rows' MAC addresses like a real one. Unlinking has to clear
    // both the key and the name, or the gate would still show a recorder it no longer has.
    pickInDeviceList(QStringLiteral("NONE"));
    dialog.slotExtButtonClicked(cell);
    QVERIFY(dialog.gateTable()->GetVortaList().at(0).strNvrKey.isEmpty());
    QVERIFY(dialog.gateTable()->GetVortaList().at(0).strNvrName.isEmpty());

    // "Ok" takes the links to the file.
    BoxAnswerer boxes;
    dialog.okButton()->click();
    // 1 is QDialog::Accepted. The unlinked gate is still written, with an empty key, so the
    // removal replaces the link in the file.
    QCOMPARE(dialog.result(), 1);
    QVERIFY(settingsText().contains("nvr_key=\"\""));
}

void TestLPRSetupDlg::refusedLoginAndUnwritableFileAreReported()
{
    LPRSetupDlg dialog(nullptr);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.show();
    QTest::mouseClick(dialog.useBox()->GetButton(), Qt::LeftButton);
    // Only the password is wrong, so the server is reached and refuses the login. A failed
    // connection leaves the table empty and writes no file: saving happens only after a successful
    // one.
    fillLogin(dialog, QStringLiteral("wrong"));
    BoxAnswerer boxes;
    dialog.connectButton()->click();
    QCOMPARE(boxes.texts, QStringList {QStringLiteral("The LPR server connection failed")});
    QCOMPARE(dialog.gateTable()->model()->rowCount(), 0);
    QVERIFY(settingsText().isEmpty());

    // A folder in the file's place: "Ok" says so and the dialog stays.
    QVERIFY(QDir().mkpath(CVortaSettingsFile::Path()));
    dialog.okButton()->click();
    QCOMPARE(boxes.texts.size(), 2);
    QCOMPARE(boxes.texts.at(1), QStringLiteral("Failed to save the settings"));
    // The dialog stays open after the failed save, so what was typed is not lost and "Ok" can be
    // tried again.
    QVERIFY(dialog.isVisible());
}

QTEST_MAIN(TestLPRSetupDlg)
#include "tst_lprsetupdlg.moc"
