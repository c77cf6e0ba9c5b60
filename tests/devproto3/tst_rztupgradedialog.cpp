// The firmware upgrade window offscreen over a setup session: its layout, the progress records
// it is given (the bar, the result boxes, the session disconnected), the file picker answered
// like a user, a failing upgrade and the button after a success. The boxes are answered here.
#include "DevicePeer.h"
#include "DlgUpgradeFirmware.h"
#include "RztSetupUIThread.h"

#include "Framework/IOService.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Answers every QMessageBox and file dialog that runs modally: boxes with OK, recording their
// title, text and icon; file dialogs with `file`.
class ModalAnswerer : public QObject
{
public:
    // A modal box or picker blocks the test code in its own event loop, so the answer has to come
    // from a timer that fires inside that loop. Create the answerer before the click or record
    // that opens the window, or the test hangs there. An empty file name means that pickers are
    // cancelled.
    explicit ModalAnswerer(QString file = QString())
        : m_file(std::move(file))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->isVisible()) {
                // Recorded before the click, because the click ends the box and its owner may then
                // destroy it.
                boxes << Box {box->windowTitle(), box->text(), box->icon()};
                box->button(QMessageBox::Ok)->click();
            } else if (auto *picker = qobject_cast<QFileDialog *>(modal); picker && picker->isVisible()) {
                // A picker can still be the active window at a later tick, so its title is
                // recorded once per picker while the answer may be repeated.
                if (!m_pickers.contains(picker)) {
                    m_pickers << picker;
                    pickerTitles << picker->windowTitle();
                }
                if (m_file.isEmpty()) {
                    picker->reject();
                    return;
                }
                // Typed into the picker's own name field, as a user would.
                const QFileInfo file(m_file);
                // The folder is set first, since the name typed below is relative to it. The field
                // is found by the object name it has inside Qt's own file dialog.
                picker->setDirectory(file.absolutePath());
                if (auto *name = picker->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    name->setText(file.fileName());
                // accept is protected in QFileDialog, so it is called by name through the
                // meta-object.
                QMetaObject::invokeMethod(picker, "accept");
            }
        });
        m_timer.start(20);
    }
    struct Box
    {
        QString title;
        QString text;
        QMessageBox::Icon icon;
    };
    QList<Box> boxes;
    QStringList pickerTitles;

private:
    QString m_file;
    QTimer m_timer;
    // Pointers kept for comparison and not followed, as the pickers may be gone by then.
    QList<QObject *> m_pickers;
};

// Finds a button by its exact text and gives null if there is none. The tests also use it to see
// the Upgrade button change to OK and back.
QPushButton *buttonNamed(QWidget &dialog, const QString &text)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Stands in for the session's progress report by emitting the window's own signal, so a test picks
// status and percentage freely.
void deliver(CDlgUpgradeFirmware &dialog, int status, int percent)
{
    CDlgUpgradeFirmware::ProgressRecord record;
    record.status = status;
    record.percent = percent;
    // The record lives on this stack and travels as a plain number, so the receiver must read it
    // before the emit returns. A queued connection would read a record that is gone.
    emit dialog.sendsignalUpgradeFirmwareProgress(reinterpret_cast<quintptr>(&record), 0);
}

} // namespace

// The window over a session logged in to the test recorder.
struct Connected
{
    // The window keeps a pointer to the session, so it is declared last and destroyed first, and
    // the recorder outlives both.
    DevicePeer recorder {QStringLiteral("rzt_recorder.py")};
    CRztSetupUIThread session {nullptr};
    CDlgUpgradeFirmware dialog {&session};

    bool connect()
    {
        QString error;
        if (!recorder.start({}, &error)) {
            qWarning() << error;
            return false;
        }
        // Shown without exec, so the test goes on and drives the window itself.
        dialog.show();
        return session.Connect(QStringLiteral("127.0.0.1"), recorder.port(), QStringLiteral("admin"),
                               QStringLiteral("secret"), 2, 0, 0);
    }
};

class tst_RztUpgradeDialog : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_firmware;

private slots:
    // The firmware's content does not matter to the window; the tests need a file that exists and
    // can be picked.
    void initTestCase()
    {
        QVERIFY(IOService::Start());
        SetSessionWaits({4, 4, 4000});
        QFile file(m_folder.filePath(QStringLiteral("fw.img")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(3000, 'f'));
        m_firmware = file.fileName();
    }
    void cleanupTestCase() { IOService::Stop(); }

    void layout();
    void progressAndFailures();
    void failingUpgrade();
    void successThenANewFile();
};

// Needs no recorder: the session stays unconnected, and the window must still build and show
// itself.
void tst_RztUpgradeDialog::layout()
{
    CRztSetupUIThread session(nullptr);
    CDlgUpgradeFirmware dialog(&session);
    dialog.show();
    QCOMPARE(dialog.size(), QSize(460, 130));
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    const auto groups = dialog.findChildren<QGroupBox *>();
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.first()->title(), QStringLiteral("Upgrade"));
    QCOMPARE(dialog.findChildren<QLineEdit *>().size(), 1);
    QVERIFY(buttonNamed(dialog, QStringLiteral("...")));
    const auto bars = dialog.findChildren<QProgressBar *>();
    QCOMPARE(bars.size(), 1);
    QCOMPARE(bars.first()->minimum(), 0);
    QCOMPARE(bars.first()->maximum(), 100);
    QCOMPARE(bars.first()->value(), 0);
    auto *box = dialog.findChild<QDialogButtonBox *>();
    QVERIFY(box);
    QCOMPARE(box->buttonRole(buttonNamed(dialog, QStringLiteral("Upgrade"))), QDialogButtonBox::AcceptRole);
    QCOMPARE(box->buttonRole(buttonNamed(dialog, QStringLiteral("Cancel"))), QDialogButtonBox::RejectRole);
    // Without a file, Upgrade does nothing.
    QSignalSpy results(&dialog, &CDlgUpgradeFirmware::postsignalUpgradeFirmwareResult);
    buttonNamed(dialog, QStringLiteral("Upgrade"))->click();
    QCOMPARE(results.count(), 0);
    QVERIFY(buttonNamed(dialog, QStringLiteral("Upgrade"))->isEnabled());
}

void tst_RztUpgradeDialog::progressAndFailures()
{
    Connected c;
    QVERIFY(c.connect());
    CRztSetupUIThread &session = c.session;
    CDlgUpgradeFirmware &dialog = c.dialog;
    // Created once for the whole test: its list of boxes keeps growing, which is why the second
    // box is found at index 1.
    ModalAnswerer answerer(m_firmware);
    QSignalSpy results(&dialog, &CDlgUpgradeFirmware::postsignalUpgradeFirmwareResult);

    // Status 0 at 50: the bar moves, nothing else.
    deliver(dialog, 0, 50);
    // No wait is needed: the bar is updated before deliver returns.
    QCOMPARE(dialog.findChild<QProgressBar *>()->value(), 50);
    QCOMPARE(results.count(), 0);
    QVERIFY(session.IsConnected());

    // Status 3: the critical box through the queued result, the session disconnected.
    deliver(dialog, 3, 0);
    // The box opens from a queued result after deliver has returned, so this has to wait with the
    // event loop running.
    QTRY_COMPARE(answerer.boxes.size(), 1);
    QCOMPARE(answerer.boxes.at(0).title, QStringLiteral("Firmware upgrade message"));
    QCOMPARE(answerer.boxes.at(0).text, QStringLiteral("Upgrade Fail : Not Enough Space"));
    QCOMPARE(answerer.boxes.at(0).icon, QMessageBox::Critical);
    QVERIFY(!session.IsConnected());

    // A file chosen, then status 5: the box keeps the text of the choice.
    buttonNamed(dialog, QStringLiteral("..."))->click();
    QCOMPARE(answerer.pickerTitles, QStringList {QStringLiteral("Select Firmware file")});
    QCOMPARE(dialog.findChild<QLineEdit *>()->text(), m_firmware);
    deliver(dialog, 5, 0);
    QTRY_COMPARE(answerer.boxes.size(), 2);
    QCOMPARE(answerer.boxes.at(1).text, QStringLiteral("Ready"));
    QCOMPARE(answerer.boxes.at(1).icon, QMessageBox::Critical);
}

// No record is delivered by hand here: the window itself must report the failure. The picker is
// answered first, because Upgrade does nothing without a file.
void tst_RztUpgradeDialog::failingUpgrade()
{
    // A session that cannot connect: the upgrade fails at once.
    CRztSetupUIThread session(nullptr);
    CDlgUpgradeFirmware dialog(&session);
    dialog.show();
    ModalAnswerer answerer(m_firmware);
    buttonNamed(dialog, QStringLiteral("..."))->click();
    buttonNamed(dialog, QStringLiteral("Upgrade"))->click();
    QTRY_COMPARE(answerer.boxes.size(), 1);
    QCOMPARE(answerer.boxes.at(0).text, QStringLiteral("Upgrade Fail : Disconnect"));
    // After a failure Upgrade stays off and the picker is on again, so the way on leads through
    // choosing a file.
    QVERIFY(!buttonNamed(dialog, QStringLiteral("Upgrade"))->isEnabled());
    QVERIFY(buttonNamed(dialog, QStringLiteral("..."))->isEnabled());
}

// Follows the button through its states: disabled during the upload, OK after the success, Upgrade
// again once a file is chosen, and OK closing the window.
void tst_RztUpgradeDialog::successThenANewFile()
{
    Connected c;
    QVERIFY(c.connect());
    DevicePeer &recorder = c.recorder;
    CRztSetupUIThread &session = c.session;
    CDlgUpgradeFirmware &dialog = c.dialog;
    ModalAnswerer answerer(m_firmware);
    buttonNamed(dialog, QStringLiteral("..."))->click();
    buttonNamed(dialog, QStringLiteral("Upgrade"))->click();
    // Started: the picker and Upgrade wait for the result.
    QVERIFY(!buttonNamed(dialog, QStringLiteral("..."))->isEnabled());
    QVERIFY(!buttonNamed(dialog, QStringLiteral("Upgrade"))->isEnabled());
    // Shows that the click reached the recorder and did not merely disable the buttons.
    QVERIFY(recorder.waitFor([](const QJsonObject &r) {
        return r.value(QStringLiteral("event")).toString() == QLatin1String("upgrade")
            && r.value(QStringLiteral("code")).toInt() == 256;
    }));
    // The success is delivered by hand, so the test need not follow the upload to its end.
    deliver(dialog, 0, 100);
    QTRY_COMPARE(answerer.boxes.size(), 1);
    QCOMPARE(answerer.boxes.at(0).text, QStringLiteral("Upgrade Success"));
    QCOMPARE(answerer.boxes.at(0).icon, QMessageBox::NoIcon);
    // The answerer records a box before it closes it, so the count can reach 1 while the code
    // behind the box has yet to run. The button's change is therefore waited for.
    QTRY_VERIFY(buttonNamed(dialog, QStringLiteral("OK")));
    QVERIFY(!session.IsConnected());
    // A new choice must take the finished state back, or a second upload could not be started from
    // the same window.
    buttonNamed(dialog, QStringLiteral("..."))->click();
    QVERIFY(buttonNamed(dialog, QStringLiteral("Upgrade")));
    QVERIFY(!buttonNamed(dialog, QStringLiteral("OK")));
    // "OK" closes the window.
    deliver(dialog, 0, 100);
    QTRY_VERIFY(buttonNamed(dialog, QStringLiteral("OK")));
    buttonNamed(dialog, QStringLiteral("OK"))->click();
    QVERIFY(!dialog.isVisible());
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(tst_RztUpgradeDialog)
#include "tst_rztupgradedialog.moc"
