// The event-search pop-up over a camera of the recorded test plug-in, lighttpd's search CGI (its
// query log) and the RTSP server's replay mount: what each page asks the device, what it shows,
// where a picked hit moves playback, and what the CSV export writes.
#include "Config/GlobalConfig.h"
#include "Database/ConfigDatabase.h"
#include "Lists/CsvFile.h"
#include "Lists/Search/BookMarkSearchWidget.h"
#include "Lists/Search/EventSearchPopupDlg.h"
#include "Lists/Search/EventSearchWidget.h"
#include "Lists/Search/PosEventSearchWidget.h"
#include "Lists/SearchTblView.h"
#include "MessageAnswer.h"
#include "Playback/PBManage.h"
#include "Playback/PlayBackCtrlManager.h"
#include "Playback/QPXTDateTimePickWidget.h"
#include "Session/AppServices.h"
#include "Session/XDIManage.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaSearch.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/PageNavi.h"

#include "RecordedHub.h"
#include "RecordedPeers.h"
#include "SkinLoader.h"
#include "TestRequire.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

using ull = unsigned long long;

namespace {

constexpr int kModel = 302;
const RecordedModel kRecorded {kModel, QStringLiteral("recorded"), 60, 1, QString()};
constexpr int kEvents = 19;

QDateTime Utc(int h, int mi, int s = 0)
{
    return QDateTime(QDate(2016, 5, 2), QTime(h, mi, s), Qt::UTC);
}

ull Secs(const QDateTime &t)
{
    return ull(t.toSecsSinceEpoch());
}

// The CGI's event list: the test's events ten seconds apart from 12:20, and those at `later`.
QByteArray EventList(const QList<QTime> &later = {})
{
    QByteArray list = "res=0&event_list=";
    for (int i = 0; i < kEvents; ++i)
        list += (i ? "," : "") + QByteArray("4|2016-05-02|")
            + Utc(12, 20).addSecs(i * 10).toString("hh:mm:ss").toLatin1();
    for (const QTime &t : later)
        list += ",4|2016-05-02|" + t.toString("hh:mm:ss").toLatin1();
    return list;
}

// The CGI's answer to the first and last recorded time, at 12:mm of the test's day.
QByteArray RecordedEnd(const char *method, int minute)
{
    return QByteArray("res=0&year=2016&month=5&day=2&hour=12&minute=") + QByteArray::number(minute)
        + "&time_index=" + (QByteArray(method) == "gotofirst" ? "0" : "1");
}

QStringList Column(QSearchTblView *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        texts << table->model()->index(row, column).data().toString();
    return texts;
}

} // namespace

class tst_SearchPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void popupSwitchesPagesByType_data();
    void popupSwitchesPagesByType();
    void eventSearchCountsPagesAndPlays();
    void eventExportWritesEveryHitOnce();
    void failedRequestsAreToldAndWriteNoFile();
    void vaPageSendsItsKinds();
    void bookmarksArePagedLocally();
    void bookmarkBoundsApplyOnlyWhenTicked();
    void heldBoundsFollowTheRecordingAsItGrows();
    void noKnownRangeIsShownAndNotSearched();
    void posSearchFiltersByKeyword();

private:
    int queries(const QString &method) const;
    QString queryLog() const;

    QTemporaryDir m_dir;
    QScopedPointer<CRecordedHub> m_hub;
    RecordedPeers m_peers;
    TySpDeviceInfo m_camera;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    QScopedPointer<ZUDPlayBackCtrlManager> m_manager;
    QSharedPointer<CXDIManage> m_session;
    QScopedPointer<EventSearchPopupDlg> m_popup;
};

void tst_SearchPages::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(m_dir.isValid());
    QVERIFY(m_peers.prepare(m_dir.path()));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotofirst"), RecordedEnd("gotofirst", 19)));
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotolast"), RecordedEnd("gotolast", 29)));
    QVERIFY(m_peers.write(QStringLiteral("fixtures/get_event"), EventList()));
    QByteArray lines;
    for (int i = 0; i < 10; ++i)
        lines += "0;TOTAL " + QByteArray::number(i + 1) + ";2016-05-02 12:2" + QByteArray::number(i) + ":00\n";
    QVERIFY(m_peers.write(QStringLiteral("fixtures/get_pos"), lines));
    m_hub.reset(new CRecordedHub(m_dir.filePath(QStringLiteral("catalogue")), kRecorded));

    Database::QConfigDatabase *db = Database::QConfigDatabase::GetInstance();
    QVERIFY(db->initLedgerix(m_dir.filePath(QStringLiteral("config.db3")), QStringLiteral("QSQLITE"), {}, {}, {}, {}));
    db->createTable();

    QString clip = m_dir.filePath(QStringLiteral("recording.mp4"));
    QString errors;
    QVERIFY2(RecordedPeers::makeRecording(clip, 600, &errors), qPrintable(errors));
    m_peers.startWithClip(clip);
    if (m_peers.haveCgi && m_peers.haveRtsp) {
        m_camera = RecordedDevice(PX_DEVICE_ONVIF_CAMERA, kModel, QStringLiteral("Gate, north"), 0, m_peers.cgi.port(),
                                  m_peers.rtsp.port());
        QVERIFY(m_hub->CreateDevice(m_camera, false, false));
        m_camera->SetDeviceIndex(7);
        // Ten bookmarks of the camera a minute apart, one of another device.
        for (int i = 0; i < 11; ++i) {
            tagBookmarkStruct bookmark;
            bookmark.device_index = i < 10 ? 7 : 8;
            bookmark.bookmark_name = QStringLiteral("mark %1").arg(i);
            bookmark.datetime = Secs(Utc(12, 19, 30).addSecs(60 * (i % 10)));
            QVERIFY(db->insertTblBookmarks(&bookmark));
        }
    }
}

void tst_SearchPages::cleanupTestCase()
{
    m_peers.stop();
    CAppServices::ReleaseInstance();
}

void tst_SearchPages::init()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    if (!m_peers.rtsp.running())
        m_peers.haveRtsp = m_peers.startReplay();
    m_manager.reset(new ZUDPlayBackCtrlManager);
    m_manager->setGlobalConfig(m_hub.data());
    m_session.reset(new CXDIManage(0, PX_DEVICE_ONVIF_CAMERA, m_camera->GetGuid(), kModel, m_hub.data(), false));
    QVERIFY(m_manager->changeDevice(m_session, m_camera, 0));
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->recStart(), Secs(Utc(12, 19)), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->recEnd(), Secs(Utc(12, 29)), 20000);
    m_popup.reset(new EventSearchPopupDlg(m_manager.data(), m_skin, nullptr));
    m_popup->show();
    CsvFile::SetAsker(nullptr);
}

void tst_SearchPages::cleanup()
{
    m_popup.reset();
    if (m_manager)
        m_manager->disconnectDevice();
    m_manager.reset();
    m_session.clear();
}

int tst_SearchPages::queries(const QString &method) const
{
    return int(queryLog().count(QStringLiteral("method=") + method));
}

QString tst_SearchPages::queryLog() const
{
    QFile log(m_dir.filePath(QStringLiteral("queries.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
}

void tst_SearchPages::popupSwitchesPagesByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    // Other values leave the shown page (here the POS page, shown first).
    for (int type : {0, 1, 5, 12})
        QTest::newRow(qPrintable(QStringLiteral("type %1 stays").arg(type))) << type << 3;
    QTest::newRow("events") << 3 << 0;
    QTest::newRow("VA events") << 11 << 1;
    QTest::newRow("bookmarks") << 2 << 2;
    QTest::newRow("POS") << 4 << 3;
}

void tst_SearchPages::popupSwitchesPagesByType()
{
    QFETCH(int, type);
    QFETCH(int, index);
    QCOMPARE(m_popup->size(), QSize(EventSearchPopupDlg::kWidth, EventSearchPopupDlg::kHeight));
    QCOMPARE(m_popup->stack()->currentIndex(), 0);
    m_popup->changeSearchType(4);
    m_popup->changeSearchType(type);
    QCOMPARE(m_popup->stack()->currentIndex(), index);
    QCOMPARE(m_popup->size(), QSize(686, 544));
}

void tst_SearchPages::eventSearchCountsPagesAndPlays()
{
    auto *page = qobject_cast<EventSearchWidget *>(m_popup->page(0));
    QVERIFY(page);
    const int before = queries(QStringLiteral("get_event"));
    page->searchButton()->click();
    QCOMPARE(page->hitCount(), kEvents);
    QCOMPARE(page->navigator()->MaxPage(), 3);
    QCOMPARE(page->navigator()->CurrentPage(), 0);
    // One query for the count, one for the page shown.
    QCOMPARE(queries(QStringLiteral("get_event")), before + 2);
    QCOMPARE(page->table()->model()->rowCount(), 9);
    QCOMPARE(page->searchKinds(), std::vector<int>({14, 0, 1, 2, 3, 4}));
    // A device without channels is its own channel key.
    QCOMPARE(page->channelKeys(), std::vector<QString>({m_camera->GetGuid()}));
    QCOMPARE(Column(page->table(), 2).first(), QStringLiteral("Gate, north"));

    // Each page shown asks once more.
    page->navigator()->GetNextButton()->click();
    QCOMPARE(page->navigator()->CurrentPage(), 1);
    QCOMPARE(queries(QStringLiteral("get_event")), before + 3);

    // A hit outside the view centres the view on it; inside, only the play time moves.
    m_manager->setViewTime(Secs(Utc(12, 19)), Secs(Utc(12, 21)));
    const QDateTime outside = Utc(12, 27);
    emit page->table()->signalSearchTimeSet(outside);
    QCOMPARE(m_manager->playTime(), Secs(outside));
    QVERIFY(m_manager->viewStart() <= Secs(outside) && Secs(outside) <= m_manager->viewEnd());
    const ull start = m_manager->viewStart();
    const QDateTime inside = outside.addSecs(-10);
    emit page->table()->signalSearchTimeSet(inside);
    QCOMPARE(m_manager->playTime(), Secs(inside));
    QCOMPARE(m_manager->viewStart(), start);

    // Unticked, a bound is the recording's and its picker is held there; a tick frees the picker,
    // whose value then bounds the search, and clearing it gives the recording's bound back.
    QCOMPARE(page->startPicker()->dateTime(), Utc(12, 19));
    QCOMPARE(page->endPicker()->dateTime(), Utc(12, 29));
    QVERIFY(!page->startPicker()->isEnabled() && !page->endPicker()->isEnabled());
    page->startCheck()->SetSelect(true);
    QVERIFY(page->startPicker()->isEnabled());
    page->startPicker()->setDateTime(Utc(12, 25));
    page->startCheck()->SetSelect(false);
    QCOMPARE(page->startPicker()->dateTime(), Utc(12, 19));
    QVERIFY(!page->startPicker()->isEnabled());
}

void tst_SearchPages::eventExportWritesEveryHitOnce()
{
    auto *page = qobject_cast<EventSearchWidget *>(m_popup->page(0));
    page->searchButton()->click();
    QCOMPARE(page->hitCount(), kEvents);
    QVERIFY(page->proposedFileName().startsWith(QStringLiteral("Gate, northEvent__")));

    // A cancelled dialog asks the device nothing.
    int before = queries(QStringLiteral("get_event"));
    CsvFile::SetAsker([](QWidget *, const QString &, const QString &, const QString &) { return QString(); });
    page->exportButton()->click();
    QCOMPARE(queries(QStringLiteral("get_event")), before);

    const QString path = m_dir.filePath(QStringLiteral("events.csv"));
    QString offered;
    CsvFile::SetAsker([&](QWidget *, const QString &caption, const QString &start, const QString &) {
        offered = caption + QLatin1Char('|') + start;
        return path;
    });
    page->exportButton()->click();
    QVERIFY2(offered.startsWith(QStringLiteral("CSV Export|")), qPrintable(offered));
    QCOMPARE(queries(QStringLiteral("get_event")), before + 3); // one per page
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.first(), QByteArray("Time,Device,Event"));
    QCOMPARE(lines.last(), QByteArray()); // every line ends in a line feed
    QCOMPARE(lines.size() - 2, kEvents);
    // A name with a comma stays one field; the event reads as the table names it.
    const QByteArray event = Column(page->table(), 1).first().toUtf8();
    QCOMPARE(lines.at(1), "2016-05-02 12:20:00,\"Gate, north\"," + event);
    QCOMPARE(lines.at(kEvents), "2016-05-02 12:23:00,\"Gate, north\"," + event);
}

// The device's search session goes (its requests fail) after a good search: the count, a page and
// the export each say so; the table is empty and no CSV file is written, not a part of the events.
void tst_SearchPages::failedRequestsAreToldAndWriteNoFile()
{
    auto *page = qobject_cast<EventSearchWidget *>(m_popup->page(0));
    QVERIFY(page);
    CPBManage *engine = m_manager->getPBManagePtr();
    QVERIFY(engine);
    const auto restore = qScopeGuard([&] { engine->SetMainSession(m_session.data()); });

    // A good search first: a failed count must not show its 19 hits again.
    page->searchButton()->click();
    QCOMPARE(page->hitCount(), kEvents);
    engine->SetMainSession(nullptr);
    QString told;
    AnswerNextMessage(&told);
    page->searchButton()->click();
    QCOMPARE(told, QStringLiteral("The device did not answer the event search."));
    QCOMPARE(page->hitCount(), 0);
    QCOMPARE(page->navigator()->MaxPage(), 1);
    QCOMPARE(page->table()->model()->rowCount(), 0);

    engine->SetMainSession(m_session.data());
    page->searchButton()->click();
    QCOMPARE(page->hitCount(), kEvents);
    engine->SetMainSession(nullptr);
    told.clear();
    AnswerNextMessage(&told);
    page->navigator()->GetNextButton()->click();
    QCOMPARE(told, QStringLiteral("The device did not answer the request for this page of events."));
    QCOMPARE(page->table()->model()->rowCount(), 0);

    const QString path = m_dir.filePath(QStringLiteral("failed.csv"));
    CsvFile::SetAsker([&](QWidget *, const QString &, const QString &, const QString &) { return path; });
    told.clear();
    AnswerNextMessage(&told);
    page->exportButton()->click();
    QCOMPARE(told, QStringLiteral("The device did not answer for every page of events: no file was written."));
    QVERIFY(!QFile::exists(path));
}

void tst_SearchPages::vaPageSendsItsKinds()
{
    auto *page = qobject_cast<VAEventSearchWidget *>(m_popup->page(1));
    QVERIFY(page);
    m_popup->changeSearchType(11);
    // This camera's plug-in has no VA search: the count fails, and the operator is told.
    QString told;
    AnswerNextMessage(&told);
    page->searchButton()->click();
    QCOMPARE(told, QStringLiteral("The device did not answer the event search."));
    QCOMPARE(page->hitCount(), 0);
    QCOMPARE(page->searchKinds(), std::vector<int>({14, 6, 7, 8, 9, 10, 11, 12, 13}));
    // Choosing "Event" shows the event page; this page's combo reads its own kind again.
    page->pageCombo()->selectIndex(0);
    QCOMPARE(m_popup->stack()->currentIndex(), 0);
    QCOMPARE(page->pageCombo()->currentData()->text, QStringLiteral("VA Event"));
}

void tst_SearchPages::bookmarksArePagedLocally()
{
    auto *page = qobject_cast<BookMarkSearchWidget *>(m_popup->page(2));
    QVERIFY(page);
    // The whole recording, any name: the device's ten bookmarks, two pages.
    page->startCheck()->SetSelect(true);
    page->endCheck()->SetSelect(true);
    const int asked = queries(QStringLiteral("get_"));
    page->searchBox()->GetOrviaLineEdit()->setText(QString());
    emit page->searchBox()->sigBtnClicked();
    QCOMPARE(page->hitCount(), 10);
    QCOMPARE(page->navigator()->MaxPage(), 2);
    QCOMPARE(page->table()->model()->rowCount(), 9);
    page->navigator()->GetNextButton()->click();
    QCOMPARE(Column(page->table(), 1), QStringList({"mark 9"}));
    page->navigator()->GetNextButton()->click();
    QCOMPARE(page->table()->model()->rowCount(), 9);
    QCOMPARE(queries(QStringLiteral("get_")), asked); // the device is not asked
    // A name part narrows the search.
    page->searchBox()->GetOrviaLineEdit()->setText(QStringLiteral("mark 3"));
    emit page->searchBox()->sigBtnClicked();
    QCOMPARE(page->hitCount(), 1);
    QCOMPARE(page->navigator()->MaxPage(), 1);
    QVERIFY(page->exportButton()->isHidden());
}

// A bookmark set after the recorded range the pop-up knew (the operator marked a later moment): the
// default search, Start and End unticked, finds it; a ticked End bounds the search by its picker.
void tst_SearchPages::bookmarkBoundsApplyOnlyWhenTicked()
{
    auto *page = qobject_cast<BookMarkSearchWidget *>(m_popup->page(2));
    QVERIFY(page);
    Database::QConfigDatabase *db = Database::QConfigDatabase::GetInstance();
    tagBookmarkStruct later;
    later.device_index = 7;
    later.bookmark_name = QStringLiteral("after the recording");
    later.datetime = Secs(Utc(12, 40));
    QVERIFY(db->insertTblBookmarks(&later));
    QList<tagBookmarkStruct> stored;
    QVERIFY(db->selectTblBookmarksWithTimeAndName(stored, 7, Secs(Utc(12, 40)), Secs(Utc(12, 40)), QString()));
    QCOMPARE(stored.size(), 1);

    QVERIFY(!page->startCheck()->IsSelected() && !page->endCheck()->IsSelected());
    emit page->searchBox()->sigBtnClicked();
    QCOMPARE(page->hitCount(), 11);
    QVERIFY(Column(page->table(), 1).contains(QStringLiteral("mark 0")));

    page->endCheck()->SetSelect(true);
    QVERIFY(page->endPicker()->isEnabled());
    emit page->searchBox()->sigBtnClicked();
    QCOMPARE(page->hitCount(), 10);
    QVERIFY(db->deleteTblBookmark(stored.first().bookmark_index));
}

// The recorder goes on recording while the pop-up is open: an unticked End is the recording's end
// as the session knows it when the search runs, and its picker shows it. The pop-up had read it
// once, when it opened, and the search missed the event recorded since.
void tst_SearchPages::heldBoundsFollowTheRecordingAsItGrows()
{
    auto *page = qobject_cast<EventSearchWidget *>(m_popup->page(0));
    auto *pos = qobject_cast<PosEventSearchWidget *>(m_popup->page(3));
    QVERIFY(page && pos);
    QCOMPARE(page->endPicker()->dateTime(), Utc(12, 29));
    const auto restore = qScopeGuard([this] {
        m_peers.write(QStringLiteral("fixtures/gotolast"), RecordedEnd("gotolast", 29));
        m_peers.write(QStringLiteral("fixtures/get_event"), EventList());
    });
    QVERIFY(m_peers.write(QStringLiteral("fixtures/get_event"), EventList({QTime(12, 33)})));
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotolast"), RecordedEnd("gotolast", 35)));
    // What the manager's timer does while playback is open.
    m_manager->getPBManagePtr()->UpdateRecRange();
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->recEnd(), Secs(Utc(12, 35)), 20000);

    page->searchButton()->click();
    QCOMPARE(page->hitCount(), kEvents + 1);
    QCOMPARE(page->startPicker()->dateTime(), Utc(12, 19));
    QCOMPARE(page->endPicker()->dateTime(), Utc(12, 35));
    QCOMPARE(page->endPicker()->rangeMaximum(), Utc(12, 35));
    pos->keywordBox()->GetOrviaLineEdit()->setText(QStringLiteral("TOTAL"));
    pos->slotStartSeach();
    QCOMPARE(pos->endPicker()->dateTime(), Utc(12, 35));
}

// A device whose recorded range has not come (its recorder does not answer for it): the held
// pickers say it is not known, where they showed the hour up to now as if it were the recording,
// and a search with an unticked bound is refused with a message, asking nothing of the device.
// Ticked, each picker is free over any time, and the operator's period is searched.
void tst_SearchPages::noKnownRangeIsShownAndNotSearched()
{
    QVERIFY(QFile::remove(m_dir.filePath(QStringLiteral("fixtures/gotofirst"))));
    QVERIFY(QFile::remove(m_dir.filePath(QStringLiteral("fixtures/gotolast"))));
    const auto restore = qScopeGuard([this] {
        m_peers.write(QStringLiteral("fixtures/gotofirst"), RecordedEnd("gotofirst", 19));
        m_peers.write(QStringLiteral("fixtures/gotolast"), RecordedEnd("gotolast", 29));
    });
    // As after a change of session, before the device's answer.
    m_manager->resetRecInfo();
    QVERIFY(!m_manager->recRangeKnown());
    m_popup.reset(new EventSearchPopupDlg(m_manager.data(), m_skin, nullptr));
    m_popup->show();
    auto *page = qobject_cast<EventSearchWidget *>(m_popup->page(0));
    QVERIFY(page);
    for (QPXTDateTimePickWidget *picker : {page->startPicker(), page->endPicker()}) {
        QVERIFY(!picker->dateTime().isValid());
        QCOMPARE(picker->dateEdit()->text(), QStringLiteral("Unknown"));
        QCOMPARE(picker->timeEdit()->text(), QStringLiteral("--:--:--"));
    }
    const int before = queries(QStringLiteral("get_event"));
    QString text;
    AnswerNextMessage(&text);
    page->searchButton()->click();
    QVERIFY2(text.contains(QStringLiteral("not known")), qPrintable(text));
    QCOMPARE(queries(QStringLiteral("get_event")), before);
    QCOMPARE(page->hitCount(), 0);

    page->startCheck()->SetSelect(true);
    page->endCheck()->SetSelect(true);
    QVERIFY(page->startPicker()->isEnabled() && page->startPicker()->dateTime().isValid());
    page->startPicker()->setDateTime(Utc(12, 19));
    page->endPicker()->setDateTime(Utc(12, 29));
    QCOMPARE(page->startPicker()->dateTime(), Utc(12, 19));
    QCOMPARE(page->endPicker()->dateTime(), Utc(12, 29));
    page->searchButton()->click();
    QCOMPARE(page->hitCount(), kEvents);
    page->endCheck()->SetSelect(false);
    QVERIFY(!page->endPicker()->dateTime().isValid());
    QCOMPARE(page->endPicker()->dateEdit()->text(), QStringLiteral("Unknown"));
}

void tst_SearchPages::posSearchFiltersByKeyword()
{
    auto *page = qobject_cast<PosEventSearchWidget *>(m_popup->page(3));
    QVERIFY(page);
    const std::vector<_TEXTIN_FILTER_ITEM> items = PosEventSearchWidget::FilterItems(QStringLiteral("TOTAL"));
    QCOMPARE(int(items.size()), 3);
    QCOMPARE(items[0].keyword, QStringLiteral("TOTAL"));
    QVERIFY(items[1].caseSensitive && items[2].wholeWord);

    // A keyword that would add keys to the filter is refused, and nothing is asked.
    const int before = queries(QStringLiteral("get_pos"));
    page->keywordBox()->GetOrviaLineEdit()->setText(QStringLiteral("TOTAL,WholeWord=0"));
    QString text;
    AnswerNextMessage(&text);
    page->slotStartSeach();
    QVERIFY2(text.contains(QStringLiteral("cannot hold")), qPrintable(text));
    QCOMPARE(queries(QStringLiteral("get_pos")), before);

    page->keywordBox()->GetOrviaLineEdit()->setText(QStringLiteral("TOTAL"));
    page->slotStartSeach();
    QVERIFY(queries(QStringLiteral("get_pos")) > before);
    QCOMPARE(page->keyword(), QStringLiteral("TOTAL"));
    QCOMPARE(page->hitCount(), 10);
    QCOMPARE(page->navigator()->MaxPage(), 2);
    QCOMPARE(page->table()->model()->rowCount(), 9);
    QCOMPARE(Column(page->table(), 2).first(), QStringLiteral("TOTAL 1"));
    // A keyword typed later leaves the stored one to paging; the second page holds the tenth.
    page->keywordBox()->GetOrviaLineEdit()->setText(QStringLiteral("OTHER"));
    page->navigator()->GetNextButton()->click();
    QCOMPARE(page->keyword(), QStringLiteral("TOTAL"));
    QCOMPARE(Column(page->table(), 2), QStringList({"TOTAL 10"}));
    QVERIFY(page->exportButton()->isHidden());
}

QTEST_MAIN(tst_SearchPages)
#include "tst_searchpages.moc"
