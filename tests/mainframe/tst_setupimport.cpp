// The Setup copy's imports of configuration rows as SQL text reach the live configuration
// database through the main panel: a good text is stored, a text outside the configuration's row
// writes stores nothing, and the event import binds its three byte arrays.
#include "MainWindowTest.h"
#include "TestContainer.h"

#include "Config/GlobalConfig.h"
#include "Database/ConfigDatabase.h"
#include "MainFrame/MainPanel.h"
#include "Policy/EventPolicyStruct.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTest>

// A window in place of the Setup window: the main panel connects to its close signal.
class PlainSetupWindow : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

signals:
    void signalClose();
};

namespace {

// The container and the configuration that the main panel hands over are ignored: the test reaches
// the Setup copy through setupConfig() instead of through this window.
QDialog *PlainWindow(QWidget *parent, VxContainer *, QGlobalConfig *)
{
    return new PlainSetupWindow(parent);
}

} // namespace

class TestSetupImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void importsOfTheSetupCopyReachTheLiveDatabase();

private:
    TestContainer m_container;
};

void TestSetupImport::initTestCase()
{
    // The factory has to be in place before slotSetupDlg() runs, since that call makes the Setup
    // window. setUpHub returns the skin, or null with the reason in error.
    QString error;
    GUI_SKIN::CSkinEntry *skin = MainWindowTest::setUpHub(&error);
    QVERIFY2(skin, qPrintable(error));
    m_container.m_pSkinEntry = skin;
    REZEZIVED2::MainPanel::SetSetupWindowFactory(&PlainWindow);
}

void TestSetupImport::importsOfTheSetupCopyReachTheLiveDatabase()
{
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    panel.slotSetupDlg();
    QGlobalConfig *copy = panel.setupConfig();
    QVERIFY(copy);
    Database::QConfigDatabase *live = Database::QConfigDatabase::GetInstance();

    QSignalSpy imports(copy, &QGlobalConfig::signalImportDatabase);
    // The doubled quote is SQL's escape for one quote inside a literal, so the semicolon and the
    // DROP are part of the value: x''; in the text is stored as x'; and no second statement
    // exists.
    copy->ImportDatabase(
        QStringLiteral("INSERT INTO tbl_informations VALUES ('IMPORTED', 'x''; DROP TABLE tbl_users')"));
    QCOMPARE(imports.count(), 1);
    // Read with no wait, so the row must be in the live database by the time ImportDatabase()
    // returns. A queued hand-over would fail here.
    QCOMPARE(live->selectTblInformationsByKey(QStringLiteral("IMPORTED")), QStringLiteral("x'; DROP TABLE tbl_users"));

    // Here the literal closes after 1, so a real second statement follows. The refusal covers the
    // whole text: the INSERT in front of it is valid alone, yet SECOND must not appear.
    copy->ImportDatabase(QStringLiteral("INSERT INTO tbl_informations VALUES ('SECOND', '1'); DROP TABLE tbl_users"));
    QVERIFY(live->lastImportError().contains(QLatin1String("only INSERT")));
    QVERIFY(live->selectTblInformationsByKey(QStringLiteral("SECOND")).isEmpty());
    QVERIFY(live->selectAllTableName().contains(QStringLiteral("tbl_users")));

    const QByteArray schedule(168, '\x01');
    // The three placeholders take the three byte arrays in order: eventin_values, eventout_values,
    // event_schedule. The types 1 and 2 and the key stand in the text itself.
    copy->ImportEventDatabase(
        QStringLiteral("INSERT INTO tbl_eventpolicy (eventin_type, eventin_values, eventout_type, "
                       "eventout_values, event_schedule, unique_key) VALUES (1, ?, 2, ?, ?, "
                       "'imported-policy')"),
        QByteArray("in\0", 3), QByteArray("out"), schedule);
    // The refusal above left its message here, so an empty text also shows that a good import
    // clears the last error.
    QVERIFY2(live->lastImportError().isEmpty(), qPrintable(live->lastImportError()));
    QList<QSharedPointer<tagEventPolicyStruct>> policies;
    QVERIFY(live->selectTblEventPolicy(policies));
    QSharedPointer<tagEventPolicyStruct> imported;
    for (const auto &policy : policies) {
        if (policy->unique_key == QLatin1String("imported-policy"))
            imported = policy;
    }
    QVERIFY(imported);
    // The explicit length 3 keeps the trailing zero byte. Built from the literal alone, the array
    // would stop at 2 bytes and a binding that cuts at the zero would go unnoticed.
    QCOMPARE(imported->eventin_values_blob, QByteArray("in\0", 3));
    QCOMPARE(imported->eventout_values_blob, QByteArray("out"));
    QCOMPARE(imported->event_schedule.blob, schedule);

    panel.slotSetupDlgClose();
    // The copy may go only after control returns to the event loop, hence the polling.
    QTRY_VERIFY(!panel.setupConfig());
}

int main(int argc, char *argv[])
{
    return MainWindowTest::run<TestSetupImport>(argc, argv, "tst_setupimport");
}

#include "tst_setupimport.moc"
