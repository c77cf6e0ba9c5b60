#include "ActivityLogFile.h"
#include "EventListSupport.h"
#include "SkinLoader.h"
#include "TestContainer.h"

#include "ListPanels/LogPanel.h"
#include "Lists/CsvFile.h"
#include "Lists/SearchTblView.h"
#include "MainFrame/MainFrameCallback.h"
#include "MessageAnswer.h"
#include "Playback/QPXTDateTimePickWidget.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaToggleBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <unistd.h>

// The log tab offscreen over an activity log file of the test's own.

using Database::QActiveLogDatabase;

namespace {

class CallbackProbe : public MainFrame_callback
{
public:
    void callFullScreen(bool on) override { requests.append(on); }
    QWidget *getSidePanelWidget() override { return nullptr; }
    QList<bool> requests;
};

tagActiveLogStruct Entry(int category, int code, const QDateTime &when, const QString &etc,
                         const QString &device = QString(), const QString &user = QString())
{
    tagActiveLogStruct entry;
    entry.category = category;
    entry.log = code;
    entry.dt = when;
    entry.etc = etc;
    entry.device_name = device;
    entry.user = user;
    return entry;
}

// Answers every message box that comes up while it lives, and keeps their texts in order.
class MessageCollector
{
public:
    MessageCollector()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QColorMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            QString text;
            for (QLabel *label : box->findChildren<QLabel *>())
                text += label->text();
            texts << text;
            box->done(0);
        });
        m_timer.start();
    }
    QStringList texts;

private:
    QTimer m_timer;
};

// The panel's debug lines that open a query ("Log searchtime"), counted while a test asks for them.
int g_queries = 0;
QtMessageHandler g_previousHandler = nullptr;

void CountQueries(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (context.category && qstrcmp(context.category, "ruridure.lists.log") == 0
        && text.startsWith(QLatin1String("Log searchtime")))
        ++g_queries;
    if (type != QtDebugMsg && g_previousHandler)
        g_previousHandler(type, context, text);
}

// One statement on the log file through a connection of its own, beside the log's.
bool ExecOnLog(const QString &file, const QString &statement)
{
    bool done = false;
    {
        QSqlDatabase side = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("side"));
        side.setDatabaseName(file);
        done = side.open() && QSqlQuery(side).exec(statement);
        side.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("side"));
    return done;
}

// The log's table renamed from the side, so that every query fails until it is put back.
bool RenameLogTable(const QString &file, const QString &from, const QString &to)
{
    return ExecOnLog(file, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(from, to));
}

} // namespace

class tst_LogPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void aNewPanelListsTheLastDaysSystemEntriesNewestFirst();
    void kindsShowTheirColumnsAndSubKinds();
    void theRowCapKeepsTheNewest();
    void anEndBeforeTheStartIsRefused();
    void theTabShowsTheCurrentLogWhenOpened();
    void aFailedSearchTellsTheOperator();
    void nothingTickedListsNothing();
    void csvHoldsTheShownRowsAndDefusesFormulas();
    void csvToAFolderThatCannotBeWrittenTellsAndLeavesNoFile();
    void rightsKeepTheTabAndTheCsvButton();
    void aRestoredScreenReadsAsWhatItIs();
    void thePlaybackSessionsConnectionReadsInTheLanguage_data();
    void thePlaybackSessionsConnectionReadsInTheLanguage();

private:
    std::unique_ptr<REZEZIVED2::LogPanel> newPanel();
    QStringList column(REZEZIVED2::LogPanel &panel, int column) const;
    void setLimit(int limit);

    QTemporaryDir m_dir;
    TestContainer m_container;
    CallbackProbe m_callback;
    QDateTime m_now;
};

void tst_LogPanel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    m_container.m_pSkinEntry = skin;
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    QVERIFY(AddHubUser(QStringLiteral("admin"), _PX_USER_INFO::kAllRights, true));
    QVERIFY(AddHubUser(QStringLiteral("viewer"), 256, true));
    QVERIFY(AddHubUser(QStringLiteral("live"), 1, true));
    QGlobalConfig::GetInstance()->Set_LoginUser(QStringLiteral("admin"), false);

    QVERIFY(OpenActivityLog(m_dir.filePath(QStringLiteral("log.db3"))));
    QActiveLogDatabase *log = QActiveLogDatabase::GetInstance();
    m_now = QDateTime::currentDateTime();
    // System entries with every code, one per code and hour; the second ten are older than a day.
    for (int i = 0; i < 20; ++i)
        QVERIFY(log->insertActiveLog(Entry(QActiveLogDatabase::CATEGORY_SYSTEM, i % 10,
                                           m_now.addSecs(-3600 * (i < 10 ? i + 1 : i + 20)),
                                           QStringLiteral("system %1").arg(i))));
    for (int i = 0; i < 3; ++i)
        QVERIFY(log->insertActiveLog(Entry(QActiveLogDatabase::CATEGORY_USER, i, m_now.addSecs(-60 * (i + 1)),
                                           QStringLiteral("user %1").arg(i), QString(), QStringLiteral("admin"))));
    QVERIFY(
        log->insertActiveLog(Entry(QActiveLogDatabase::CATEGORY_DEVICE, 0, m_now.addSecs(-30),
                                   QStringLiteral("connected"), QStringLiteral("=2+3,x"), QStringLiteral("admin"))));
    // A code outside the device table.
    QVERIFY(log->insertActiveLog(Entry(QActiveLogDatabase::CATEGORY_DEVICE, 42, m_now.addSecs(-20),
                                       QStringLiteral("odd"), QStringLiteral("gate"))));
}

void tst_LogPanel::init()
{
    QGlobalConfig::GetInstance()->Set_LoginUser(QStringLiteral("admin"), false);
    setLimit(100);
    CsvFile::SetAsker(nullptr);
}

void tst_LogPanel::setLimit(int limit)
{
    _PREFERENCE_DATA data = QGlobalConfig::GetInstance()->GetPreferenceData();
    data.log_output_count = limit;
    QGlobalConfig::GetInstance()->StorePreferenceData(data);
}

std::unique_ptr<REZEZIVED2::LogPanel> tst_LogPanel::newPanel()
{
    auto panel
        = std::make_unique<REZEZIVED2::LogPanel>(QGlobalConfig::GetInstance(), nullptr, &m_container, &m_callback, 0);
    panel->resize(1200, 700);
    panel->show();
    return panel;
}

QStringList tst_LogPanel::column(REZEZIVED2::LogPanel &panel, int column) const
{
    QStringList texts;
    QAbstractItemModel *model = panel.table()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

void tst_LogPanel::aNewPanelListsTheLastDaysSystemEntriesNewestFirst()
{
    auto panel = newPanel();
    QCOMPARE(panel->currentKind(), QActiveLogDatabase::CATEGORY_SYSTEM);
    // Codes 2 and 3 are not offered, so their entries never show.
    QCOMPARE(
        column(*panel, 4),
        QStringList({"system 0", "system 1", "system 4", "system 5", "system 6", "system 7", "system 8", "system 9"}));
    QCOMPARE(column(*panel, 3).first(), QStringLiteral("SYSTEM START"));
    QVERIFY(panel->table()->isColumnHidden(1));
    QVERIFY(panel->table()->isColumnHidden(2));
    QVERIFY(!panel->subKindCombo(QActiveLogDatabase::CATEGORY_SYSTEM)->isHidden());
    QVERIFY(panel->subKindCombo(QActiveLogDatabase::CATEGORY_USER)->isHidden());

    // "Start" ticked: from the oldest entry on.
    panel->startCheck()->SetSelect(true);
    QVERIFY(!panel->startPicker()->isEnabled());
    panel->searchButton()->click();
    QCOMPARE(panel->table()->model()->rowCount(), 16);
    panel->startCheck()->SetSelect(false);
    QVERIFY(panel->startPicker()->isEnabled());
}

void tst_LogPanel::kindsShowTheirColumnsAndSubKinds()
{
    auto panel = newPanel();
    panel->kindCombo()->selectIndex(2); // "User"
    QCOMPARE(panel->currentKind(), QActiveLogDatabase::CATEGORY_USER);
    QVERIFY(panel->table()->isColumnHidden(1));
    QVERIFY(!panel->table()->isColumnHidden(2));
    QCOMPARE(column(*panel, 4), QStringList({"user 0", "user 1", "user 2"}));
    QCOMPARE(column(*panel, 3), QStringList({"USER LOGIN", "USER LOGOUT", "USER LOGIN FAILED"}));
    QVERIFY(!panel->subKindCombo(QActiveLogDatabase::CATEGORY_USER)->isHidden());

    panel->kindCombo()->selectIndex(1); // "Device"
    for (int c = 0; c < 5; ++c)
        QVERIFY(!panel->table()->isColumnHidden(c));
    // Only offered codes are asked for: the entry with code 42 stays out.
    QCOMPARE(column(*panel, 3), QStringList({"DEVICE CONNECT"}));
    QCOMPARE(column(*panel, 1), QStringList({"=2+3,x"}));
    // A code outside its table shows its number.
    QCOMPARE(REZEZIVED2::LogPanel::CodeText(QActiveLogDatabase::CATEGORY_DEVICE, 42), QStringLiteral("42"));
    QCOMPARE(REZEZIVED2::LogPanel::CodeText(QActiveLogDatabase::CATEGORY_USER, 26),
             QStringLiteral("SMART DISCOVERY STOP"));

    using P = REZEZIVED2::LogPanel;
    QCOMPARE(P::OfferedCodes(QActiveLogDatabase::CATEGORY_SYSTEM), QList<int>({0, 1, 4, 5, 6, 7, 8, 9}));
    QCOMPARE(P::OfferedCodes(QActiveLogDatabase::CATEGORY_DEVICE).size(), 15);
    QCOMPARE(P::OfferedCodes(QActiveLogDatabase::CATEGORY_USER),
             QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 18, 19, 21, 22, 23, 24, 25, 26}));
}

void tst_LogPanel::theRowCapKeepsTheNewest()
{
    setLimit(5);
    auto panel = newPanel();
    QCOMPARE(column(*panel, 4), QStringList({"system 0", "system 1", "system 4", "system 5", "system 6"}));
}

void tst_LogPanel::anEndBeforeTheStartIsRefused()
{
    auto panel = newPanel();
    QVERIFY(panel->table()->model()->rowCount() > 0);
    panel->endPicker()->setDateTime(panel->startPicker()->dateTime().addSecs(-60));
    QString text;
    AnswerNextMessage(&text);
    panel->searchButton()->click();
    QCOMPARE(text, QStringLiteral("Invalid search time "));
    QCOMPARE(panel->table()->model()->rowCount(), 0);

    // Refused, not searched: no query goes out, and with a log that cannot be read the one message
    // is the range's.
    QLoggingCategory::setFilterRules(QStringLiteral("ruridure.lists.log.debug=true"));
    g_queries = 0;
    g_previousHandler = qInstallMessageHandler(CountQueries);
    {
        MessageCollector messages;
        panel->searchButton()->click();
    }
    qInstallMessageHandler(g_previousHandler);
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(g_queries, 0);
    const QString file = m_dir.filePath(QStringLiteral("log.db3"));
    QVERIFY(RenameLogTable(file, QStringLiteral("tlb_log"), QStringLiteral("tlb_log_away")));
    {
        MessageCollector messages;
        panel->searchButton()->click();
        QTest::qWait(100);
        QCOMPARE(messages.texts, QStringList({QStringLiteral("Invalid search time ")}));
        // Shown again (the tab opened), an invalid range stays quiet until the next Search.
        panel->hide();
        panel->show();
        QTest::qWait(100);
        QCOMPARE(messages.texts.size(), 1);
    }
    QVERIFY(RenameLogTable(file, QStringLiteral("tlb_log_away"), QStringLiteral("tlb_log")));
}

void tst_LogPanel::theTabShowsTheCurrentLogWhenOpened()
{
    QActiveLogDatabase *log = QActiveLogDatabase::GetInstance();
    auto panel = newPanel();
    panel->kindCombo()->selectIndex(1); // "Device"
    const int before = panel->table()->model()->rowCount();
    // Entries that come after the panel was made, a second later at least: a search lists them
    // without the operator touching the range.
    QTest::qWait(1100);
    QVERIFY(log->insertActiveLog(Entry(QActiveLogDatabase::CATEGORY_DEVICE, 2, QDateTime::currentDateTime(),
                                       QStringLiteral("lost"), QStringLiteral("gate"))));
    panel->searchButton()->click();
    QCOMPARE(panel->table()->model()->rowCount(), before + 1);
    QCOMPARE(column(*panel, 4).first(), QStringLiteral("lost"));

    // Opening the tab again shows what came meanwhile, without a Search.
    panel->hide();
    QTest::qWait(1100);
    QVERIFY(log->insertActiveLog(Entry(QActiveLogDatabase::CATEGORY_DEVICE, 0, QDateTime::currentDateTime(),
                                       QStringLiteral("back"), QStringLiteral("gate"))));
    panel->show();
    QCOMPARE(panel->table()->model()->rowCount(), before + 2);
    QCOMPARE(column(*panel, 4).first(), QStringLiteral("back"));

    // An end the operator set stays where he set it.
    const QDateTime chosen = panel->endPicker()->dateTime().addSecs(-3600);
    panel->endPicker()->setDateTime(chosen);
    panel->searchButton()->click();
    QCOMPARE(panel->table()->model()->rowCount(), 0);
    panel->hide();
    panel->show();
    QCOMPARE(panel->endPicker()->dateTime(), chosen);
    QVERIFY(!column(*panel, 4).contains(QStringLiteral("back")));
    // The later tests count the fixture's device entries.
    QVERIFY(ExecOnLog(m_dir.filePath(QStringLiteral("log.db3")),
                      QStringLiteral("DELETE FROM tlb_log WHERE etc IN ('lost', 'back')")));
}

void tst_LogPanel::aFailedSearchTellsTheOperator()
{
    auto panel = newPanel();
    QVERIFY(panel->table()->model()->rowCount() > 0);
    const QString file = m_dir.filePath(QStringLiteral("log.db3"));
    QVERIFY(RenameLogTable(file, QStringLiteral("tlb_log"), QStringLiteral("tlb_log_away")));
    QStringList texts;
    {
        MessageCollector messages;
        panel->searchButton()->click();
        QTest::qWait(100);
        texts = messages.texts;
    }
    QVERIFY(RenameLogTable(file, QStringLiteral("tlb_log_away"), QStringLiteral("tlb_log")));
    QCOMPARE(texts, QStringList({QStringLiteral("The log could not be read.")}));
    QCOMPARE(panel->table()->model()->rowCount(), 0);
    panel->searchButton()->click();
    QVERIFY(panel->table()->model()->rowCount() > 0);
}

void tst_LogPanel::nothingTickedListsNothing()
{
    auto panel = newPanel();
    QOrviaCombobox *combo = panel->subKindCombo(QActiveLogDatabase::CATEGORY_SYSTEM);
    combo->selectItem(combo->dropList()->rows().first()); // the select-all item clears every sub-kind
    QVERIFY(combo->getCheckedData().isEmpty());
    panel->searchButton()->click();
    QCOMPARE(panel->table()->model()->rowCount(), 0);
}

void tst_LogPanel::csvHoldsTheShownRowsAndDefusesFormulas()
{
    auto panel = newPanel();
    panel->kindCombo()->selectIndex(1); // "Device"
    QString offered;
    const QString path = m_dir.filePath(QStringLiteral("device.csv"));
    CsvFile::SetAsker([&](QWidget *, const QString &, const QString &start, const QString &) {
        offered = start;
        return path;
    });
    QVERIFY(!panel->csvButton()->isHidden());
    panel->csvButton()->click();
    QCOMPARE(offered, CsvFile::DefaultFolder());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"
                             "DATE TIME,NAME,USER,LOG,ABOUT,\n"));
    const QList<QByteArray> lines = bytes.mid(3).split('\n');
    QCOMPARE(lines.size(), 3); // header, the row, the empty rest after the last line feed
    QVERIFY2(lines.at(1).contains(",\"'=2+3,x\",admin,DEVICE CONNECT,connected,"), lines.at(1).constData());
    // The next dialog starts in the folder of this file.
    panel->csvButton()->click();
    QCOMPARE(offered, m_dir.path());

    // A cancelled dialog writes nothing.
    QFile::remove(path);
    CsvFile::SetAsker([](QWidget *, const QString &, const QString &, const QString &) { return QString(); });
    panel->csvButton()->click();
    QVERIFY(!QFile::exists(path));
}

void tst_LogPanel::csvToAFolderThatCannotBeWrittenTellsAndLeavesNoFile()
{
    // A folder that cannot be written: read-only for a user, and a plain file in the path for root.
    const QString folder = m_dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QFile plain(m_dir.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString path
        = ::geteuid() == 0 ? plain.fileName() + QStringLiteral("/log.csv") : folder + QStringLiteral("/log.csv");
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

void tst_LogPanel::rightsKeepTheTabAndTheCsvButton()
{
    // The Log right without Log Backup: the tab stays, its CSV button does not show.
    QGlobalConfig::GetInstance()->Set_LoginUser(QStringLiteral("viewer"), false);
    auto panel = newPanel();
    QVERIFY(panel->csvButton()->isHidden());

    // Without the Log right the tab leaves, also when that user logs in later.
    QGlobalConfig::GetInstance()->Set_LoginUser(QStringLiteral("live"), false);
    QPointer<REZEZIVED2::LogPanel> refused(
        new REZEZIVED2::LogPanel(QGlobalConfig::GetInstance(), nullptr, &m_container, &m_callback, 0));
    QSignalSpy leaving(refused.data(), &REZEZIVED2::LogPanel::signalChangeLiveClose);
    QTRY_COMPARE(leaving.count(), 1);
    QTRY_VERIFY(refused.isNull());

    QPointer<REZEZIVED2::LogPanel> kept(panel.release());
    QSignalSpy keptLeaving(kept.data(), &REZEZIVED2::LogPanel::signalChangeLiveClose);
    emit QGlobalConfig::GetInstance()->ChangeLogginStatus(true);
    QTRY_COMPARE(keptLeaving.count(), 1);
    QTRY_VERIFY(kept.isNull());
}

// The fault: the apply of the screen saved at exit, written under that favourite's storage name,
// showed "RESTORE_FAVORITE" in the ABOUT column; a favourite the operator named shows its name.
void tst_LogPanel::aRestoredScreenReadsAsWhatItIs()
{
    QActiveLogDatabase *log = QActiveLogDatabase::GetInstance();
    log->addUserLog(USER_LOG_FAVORITE_APPLY, QStringLiteral("admin"), QString(), QStringLiteral("RESTORE_FAVORITE"));
    log->addUserLog(USER_LOG_FAVORITE_APPLY, QStringLiteral("admin"), QString(), QStringLiteral("Night wall"));
    log->waitForAllLogWrite(-1);
    auto panel = newPanel();
    panel->kindCombo()->selectIndex(2); // "User"
    const QStringList abouts = column(*panel, 4);
    QVERIFY2(abouts.contains(QStringLiteral("Screen of the last session")), qPrintable(abouts.join(QLatin1Char('|'))));
    QVERIFY2(abouts.contains(QStringLiteral("Night wall")), qPrintable(abouts.join(QLatin1Char('|'))));
    QVERIFY(!abouts.contains(QStringLiteral("RESTORE_FAVORITE")));
    QCOMPARE(column(*panel, 3).count(QStringLiteral("FAVORITE APPLY")), 2);
}

void tst_LogPanel::thePlaybackSessionsConnectionReadsInTheLanguage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    const int device = QActiveLogDatabase::CATEGORY_DEVICE;
    QTest::newRow("connect") << device << int(DEVICE_LOG_PLAYBACK_CONTROL) << "Connect"
                             << "Verbunden";
    QTest::newRow("disconnect") << device << int(DEVICE_LOG_PLAYBACK_CONTROL) << "Disconnect"
                                << "Getrennt";
    QTest::newRow("another control") << device << int(DEVICE_LOG_PLAYBACK_CONTROL) << "Play"
                                     << "Play";
    QTest::newRow("another kind's text") << device << int(DEVICE_LOG_CONNECT) << "Connect"
                                         << "Connect";
}

// The fault: the German Device log's INFO column read "Connect" in English, the text the playback
// session stores for its connection; it is the system's own word, and the column translates it.
void tst_LogPanel::thePlaybackSessionsConnectionReadsInTheLanguage()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QTranslator german;
    QVERIFY(german.load(QStringLiteral("ruridure_de"), QStringLiteral(TEST_BIN_DIR "/translations")));
    QCoreApplication::installTranslator(&german);
    const QString about = REZEZIVED2::LogPanel::AboutText(QActiveLogDatabase::ActiveLogCategory(kind), code, stored);
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(about, shown);
}

QTEST_MAIN(tst_LogPanel)
#include "tst_logpanel.moc"
