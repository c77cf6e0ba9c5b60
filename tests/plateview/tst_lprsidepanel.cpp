// The plate-recognition search side panel offscreen with the real skin, against a MariaDB of the
// test's own: what it searches and lists, what it refuses, its choices and enabling from the
// settings file, and what the setup dialog's answers do to its hits.
#include "PlateView/LPRSidePanel.h"

#include "Config/GlobalConfig.h"
#include "Database/VortaDatabase.h"
#include "Lists/LPRTblView.h"
#include "Pickers/NvDateTimePickWidget.h"
#include "PlateView/LPRSetupDlg.h"
#include "PlateView/VortaSettingsFile.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/WidgetSkin.h"

#include "BoxAnswerer.h"
#include "MariaDbPeer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "TestRequire.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Both the server's password at start and the default in the settings file, so a panel can log in
// unless a test passes another one.
const QString kPassword = QStringLiteral("gate-pass");

// Times are built as UTC, so the time zone of the machine running the tests cannot shift them:
// wall(10, 20) is 10:20 everywhere.
QDateTime wall(int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 3, 2), QTime(hour, minute), Qt::UTC);
}

// Walks the rows from top to bottom and takes each record through column 0, so comparing the
// result checks the order of the hits as well as their content.
QStringList carNumbers(LPRTblView *table)
{
    QStringList numbers;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        numbers << table->GetSelectItem(table->model()->index(row, 0)).value<_VortaExEnInfo>().CarNo;
    return numbers;
}

QStringList choiceTexts(QOrviaCombobox *combo)
{
    QStringList texts;
    for (QOrviaDroplistItemData *item : combo->getStyleItemList(DropListItem_Text))
        texts << item->text;
    return texts;
}

// Counts how often the text occurs in the server's general log. The count grows over the whole
// run, so a test compares it before and after a step to see whether a query was sent.
int enexinfoStatements(const MariaDbPeer &server)
{
    return server.generalLog().count("FROM enexinfo");
}

// Answers the setup dialog, once it is shown, with "Ok" or "Cancel".
void answerSetup(bool ok)
{
    // Must be called before the click that opens the dialog, because the test goes on only once
    // the dialog has closed. The zero timer fires from the event loop that runs meanwhile.
    QTimer::singleShot(0, [ok] {
        auto *dialog = qobject_cast<LPRSetupDlg *>(QApplication::activeModalWidget());
        // No setup dialog is the active modal window yet, so the same answer is queued again for a
        // later pass of the event loop.
        if (!dialog) {
            answerSetup(ok);
            return;
        }
        (ok ? dialog->okButton() : dialog->cancelButton())->click();
    });
}

} // namespace

// The tests share one server, one data folder and one settings file, which each test rewrites
// before it builds a panel. Qt Test runs the slots in the order declared here, and that matters:
// failuresAreReported drops the passage table, so tests that expect hits have to stand before it.
class TestLPRSidePanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void choicesAndEnablingFollowTheFile();
    void searchListsMatchingPassagesOldestFirst();
    void startAfterEndQueriesNothing();
    void setupOkEmptiesHitsCancelKeepsThem();
    void failuresAreReported();
    void aSilentServerLeavesTheWindowResponsive();

private:
    // A port of 0 stands for the test server's own port; the silent-server test passes a different
    // one.
    void writeSettings(const QByteArray &gatesAndKinds, const QString &password = kPassword, bool used = true,
                       int port = 0);
    static void searchNow(LPRSidePanel &panel);
    void searchDay(LPRSidePanel &panel, const QString &carNo);

    // Declared before the server that runs inside it: members are destroyed in reverse order, so
    // the folder outlives the server.
    QTemporaryDir m_dir;
    MariaDbPeer m_server;
    TestContainer m_container;
};

// The data folder is redirected before anything asks for the settings path, which keeps the user's
// own settings file out of the tests. Skin and container are registered here because the panels
// built later rely on the global configuration.
void TestLPRSidePanel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    UI::SetCurrentSkin(skin);
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    m_container.m_pSkinEntry = skin;
    QGlobalConfig::GetInstance()->SetVxContainer(&m_container);
    const bool started = m_server.start(
        m_dir.path(), QStringLiteral(TEST_SOURCE_DIR "/../database/fixtures/vorta_pms.sql"), kPassword, &error);
    RURIDURE_REQUIRE(started, error);
}

// Saves the server part through the real code, then splices the given sections in as raw text. The
// settings saved here hold no gates or kinds, so the spliced sections are the only ones in the
// file.
void TestLPRSidePanel::writeSettings(const QByteArray &gatesAndKinds, const QString &password, bool used, int port)
{
    CVortaSettings settings;
    settings.bUsed = used;
    settings.strIp = QStringLiteral("127.0.0.1");
    settings.strPort = QString::number(port ? port : m_server.port());
    settings.strId = QStringLiteral("vorta");
    settings.strPassword = password;
    QString error;
    // Saving without a path writes to the default place, the one Path() returns below.
    QVERIFY(CVortaSettingsFile::Save(settings, &error));
    // The sections are written as a hand-made file would have them.
    QFile file(CVortaSettingsFile::Path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // Puts the sections just before the closing tag: "<info><server .../></info>" becomes
    // "<info><server .../><List>...</List></info>".
    text.replace("</info>", gatesAndKinds + "</info>");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Searches from 00:00:00 to 23:59:59 of the test day. The gate and kind choices stay as they were,
// so a test that narrowed them has to reset them first.
void TestLPRSidePanel::searchDay(LPRSidePanel &panel, const QString &carNo)
{
    panel.startPicker()->setDateTime(wall(0));
    panel.endPicker()->setDateTime(QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59), Qt::UTC));
    panel.carNoEdit()->setText(carNo);
    searchNow(panel);
}

// The search runs on a pool thread: the outcome is shown once it is back.
void TestLPRSidePanel::searchNow(LPRSidePanel &panel)
{
    panel.searchButton()->click();
    // The macro keeps the event loop running while it waits, which lets the outcome reach the
    // panel. If the click started no search, the condition holds at once.
    QTRY_VERIFY_WITH_TIMEOUT(!panel.isSearching(), 30000);
}

// South Gate is marked unused and is still expected among the choices. The panel puts "-" in
// front, so gate 1 sits at index 1 and gate 2 at index 2.
const QByteArray kGatesAndKinds
    = "<List><lpr no=\"1\" name=\"North Gate\" nvr_key=\"\" nvr_name=\"\" type=\"5\" used=\"1\"/>"
      "<lpr no=\"2\" name=\"South Gate\" nvr_key=\"\" nvr_name=\"\" type=\"6\" used=\"0\"/></List>"
      "<TypeList><type id=\"1\" name=\"Entry\"/><type id=\"2\" name=\"Exit\"/></TypeList>";

void TestLPRSidePanel::choicesAndEnablingFollowTheFile()
{
    writeSettings(kGatesAndKinds, kPassword, false);
    {
        // The panel takes its choices from the file when it is built, so the file has to be
        // written first. The block destroys this panel before the file changes.
        LPRSidePanel panel(nullptr);
        QCOMPARE(choiceTexts(panel.gateCombo()), (QStringList {"-", "North Gate", "South Gate"}));
        QCOMPARE(choiceTexts(panel.typeCombo()), (QStringList {"-", "Entry", "Exit"}));
        QCOMPARE(panel.gateCombo()->currentIndex(), 0);
        // The link is not used: the six controls are locked.
        for (QWidget *control :
             std::initializer_list<QWidget *> {panel.searchButton(), panel.carNoEdit(), panel.typeCombo(),
                                               panel.gateCombo(), panel.startPicker(), panel.endPicker()})
            QVERIFY(!control->isEnabled());
        QVERIFY(panel.maximumWidth() == 268);
    }
    // An empty "List" leaves the gates empty and the kinds after it are still read.
    writeSettings("<List/><TypeList><type id=\"1\" name=\"Entry\"/></TypeList>");
    LPRSidePanel panel(nullptr);
    // With no gates the list is empty altogether, without even the "-" entry that the kinds still
    // get.
    QVERIFY(choiceTexts(panel.gateCombo()).isEmpty());
    QCOMPARE(choiceTexts(panel.typeCombo()), (QStringList {"-", "Entry"}));
    QVERIFY(panel.searchButton()->isEnabled());
    QVERIFY(panel.startPicker()->isEnabled());
}

// The apostrophe in the search text would end an SQL string if it were passed on raw. Finding both
// "O'12AB" and "XO'123" shows that it is searched as text, and anywhere in the number.
void TestLPRSidePanel::searchListsMatchingPassagesOldestFirst()
{
    writeSettings(kGatesAndKinds);
    LPRSidePanel panel(nullptr);
    panel.resize(268, 700);
    panel.show();
    BoxAnswerer boxes;
    searchDay(panel, QStringLiteral("O'12"));
    QCOMPARE(carNumbers(panel.GetTable()), (QStringList {"O'12AB", "XO'123"}));
    QCOMPARE(panel.GetTable()->GetSelectItem(panel.GetTable()->model()->index(0, 0)).value<_VortaExEnInfo>().EnExDT,
             wall(10, 20));

    // The gate choice narrows to gate 2; spaces are searched as typed and find nothing.
    panel.carNoEdit()->clear();
    // Index 2 is South Gate, as "-" takes index 0. The number field was cleared and the day range
    // still stands, so the gate alone does the narrowing.
    panel.gateCombo()->selectIndex(2);
    searchNow(panel);
    QCOMPARE(carNumbers(panel.GetTable()), QStringList {"O12"});
    panel.gateCombo()->selectIndex(0);
    // Trimming would turn the two spaces into an empty text, which matches all three passages of
    // the day. The empty list and the pattern in the log show that they are kept.
    searchDay(panel, QStringLiteral("  "));
    QCOMPARE(carNumbers(panel.GetTable()), QStringList());
    QVERIFY(m_server.generalLog().contains("'%  %'"));
    // A search without hits is a normal outcome and raises no message box.
    QVERIFY(boxes.texts.isEmpty());
}

void TestLPRSidePanel::startAfterEndQueriesNothing()
{
    writeSettings(kGatesAndKinds);
    LPRSidePanel panel(nullptr);
    BoxAnswerer boxes;
    // An empty number lists all three passages first, so that the refused search below has
    // something to clear.
    searchDay(panel, QString());
    QCOMPARE(panel.GetTable()->model()->rowCount(), 3);
    const int before = enexinfoStatements(m_server);
    panel.startPicker()->setDateTime(wall(12));
    panel.endPicker()->setDateTime(wall(10));
    searchNow(panel);
    QCOMPARE(panel.GetTable()->model()->rowCount(), 0);
    // The list was emptied without asking the server: the count of logged statements has not
    // moved.
    QCOMPARE(enexinfoStatements(m_server), before);
    QVERIFY(boxes.texts.isEmpty());
}

void TestLPRSidePanel::setupOkEmptiesHitsCancelKeepsThem()
{
    writeSettings(kGatesAndKinds);
    LPRSidePanel panel(nullptr);
    panel.show();
    searchDay(panel, QStringLiteral("O'12"));
    QCOMPARE(panel.GetTable()->model()->rowCount(), 2);
    // The answer is armed before the click, which returns only when the dialog has been closed.
    answerSetup(false);
    panel.header()->setupButton()->click();
    QCOMPARE(panel.GetTable()->model()->rowCount(), 2);
    answerSetup(true);
    panel.header()->setupButton()->click();
    QCOMPARE(panel.GetTable()->model()->rowCount(), 0);
    // Both reload the file: still used, the gates still offered.
    QVERIFY(panel.searchButton()->isEnabled());
    // Three entries: "-", North Gate and South Gate.
    QCOMPARE(choiceTexts(panel.gateCombo()).size(), 3);
}

void TestLPRSidePanel::failuresAreReported()
{
    // A wrong password makes the connection itself fail, which has its own message, distinct from
    // that of a failed query.
    writeSettings(kGatesAndKinds, QStringLiteral("wrong"));
    {
        LPRSidePanel panel(nullptr);
        BoxAnswerer boxes;
        searchDay(panel, QString());
        QCOMPARE(boxes.texts, QStringList {QStringLiteral("The LPR server connection failed")});
        QCOMPARE(panel.GetTable()->model()->rowCount(), 0);
    }
    writeSettings(kGatesAndKinds);
    // The login now succeeds and the query fails for want of its table. The table is not restored,
    // so no later test can search this server.
    QVERIFY(m_server.runAsRoot(QStringLiteral("DROP TABLE PMS.enexinfo")));
    LPRSidePanel panel(nullptr);
    BoxAnswerer boxes;
    searchDay(panel, QString());
    QCOMPARE(boxes.texts, QStringList {QStringLiteral("Failed to load data")});
    QCOMPARE(panel.GetTable()->model()->rowCount(), 0);
}

// A gate server that accepts the connection and never answers (the system's backlog takes it): the
// window goes on handling events while the search waits, the search button stays off meanwhile,
// and the operator is told the server did not answer.
void TestLPRSidePanel::aSilentServerLeavesTheWindowResponsive()
{
    QTcpServer silent;
    // Without a port given, the system picks a free one, which is then written to the settings
    // file.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    writeSettings(kGatesAndKinds, kPassword, true, silent.serverPort());
    LPRSidePanel panel(nullptr);
    panel.show();
    BoxAnswerer boxes;
    int ticks = 0;
    QTimer ticker;
    // The ticks count only while the window's thread handles events: ten of them at 50 ms take
    // about half a second, and a blocked thread would give none.
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(50);
    panel.startPicker()->setDateTime(wall(0));
    panel.endPicker()->setDateTime(wall(23));
    // Clicked directly instead of through searchNow, which would wait for the end of the search
    // and miss the state in between.
    panel.searchButton()->click();
    QVERIFY(panel.isSearching());
    QVERIFY(!panel.searchButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 10, 5000);
    // Still searching after ten ticks, so the ticks fell within the wait and not after it.
    QVERIFY(panel.isSearching());
    QTRY_VERIFY_WITH_TIMEOUT(!panel.isSearching(), 60000);
    // Retried, because the box may come up slightly after the search has ended.
    QTRY_COMPARE(boxes.texts, QStringList {QStringLiteral("The LPR server did not answer")});
    QVERIFY(panel.searchButton()->isEnabled());
    QCOMPARE(panel.GetTable()->model()->rowCount(), 0);
}

// The panels are widgets, so this needs the main function that creates a full QApplication.
QTEST_MAIN(TestLPRSidePanel)
#include "tst_lprsidepanel.moc"
