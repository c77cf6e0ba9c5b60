#include "Config/FavoriteManager.h"
#include "Policy/UserInfo.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QFile>
#include <QIODevice>
#include <QRect>
#include <QRectF>
#include <QTest>

class tst_FavoriteManager : public QObject
{
    Q_OBJECT

private slots:
    void wholeScreenFavouriteRoundTripsFieldByField();
    void layoutFavouriteRoundTrips();
    void layoutSequenceRoundTripsStepByStep();
    void textStartsWithHeaderAndCarriageReturnAndIsWellFormed();
    void damagedTextGivesEmptyRecord_data();
    void damagedTextGivesEmptyRecord();
    void rectText_data();
    void rectText();
    void absentAttributesReadAsZero();
    void writersKeepToTheirContent();
    void sequenceStepsKeepLaterIndexAndLayoutName();
    void channelSequenceReadsOnlyTheFavouriteAttributes();
    void tabKindsMapToPanelKinds_data();
    void tabKindsMapToPanelKinds();
    void panelKindsMapToTabKinds_data();
    void panelKindsMapToTabKinds();
    void tabRightsFollowTheUsersAuthority_data();
    void tabRightsFollowTheUsersAuthority();
    void panelNeedsOneGrantedTab();
};

namespace {

tagFavoriteStruct WholeScreen()
{
    tagFavoriteStruct favorite;
    favorite.login_id = QStringLiteral("op<1>");
    favorite.login_password = QStringLiteral("pa&ss\"word");
    favorite.favorite_name = QStringLiteral("Night shift");
    favorite.is_default = true;
    favorite.type = QStringLiteral("All");
    tagFavoritePanel panel;
    panel.index = 1;
    panel.select_tab = TAB_MAP1;
    panel.rect = QRect(10, 20, 300, 200);
    panel.maximized = true;
    panel.show_side_menu = true;
    panel.open_group = true;
    panel.open_map = true;
    tagFavoriteTab live;
    live.id = TAB_LIVE2;
    live.view_layout = 10004;
    live.page = 3;
    live.event_spot_channels = QStringLiteral("0,5,7");
    live.videos << tagFavoriteVideo {4, 0, 12, QStringLiteral("{aaaa}")} << tagFavoriteVideo {5, 0, 13, QString()};
    tagFavoriteTab map;
    map.id = TAB_MAP1;
    map.select_channel = 2;
    map.old_view_layout = 10001;
    map.dbl_clicked = true;
    map.maps << tagFavoriteMap {1, QStringLiteral("{map-key}"), 1, 2, true, QRect(-5, 6, 70, 80)};
    panel.tabs << live << map;
    tagFavoritePanel second;
    second.index = 0;
    favorite.panels << panel << second;
    return favorite;
}

tagFavoriteStruct::ViewLayout Layout(const QString &name, int id)
{
    tagFavoriteStruct::ViewLayout layout;
    layout.name = name;
    layout.view_layout = id;
    layout.view_count = 3;
    layout.row_count = 2;
    layout.col_count = 2;
    layout.dwell_time = 9;
    layout.views.insert(0, QRectF(0, 0, 1, 1));
    layout.views.insert(2, QRectF(1, 0, 1, 2));
    layout.views.insert(5, QRectF(0, 1, 1, 1));
    layout.videos << tagFavoriteVideo {0, 2, 7, QStringLiteral("{dev7}")} << tagFavoriteVideo {2, 5, 8, QString()};
    return layout;
}

void CompareVideos(const QList<tagFavoriteVideo> &a, const QList<tagFavoriteVideo> &b)
{
    QCOMPARE(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
        QCOMPARE(a[i].channel, b[i].channel);
        QCOMPARE(a[i].type, b[i].type);
        QCOMPARE(a[i].device_index, b[i].device_index);
        QCOMPARE(a[i].device_unique_key, b[i].device_unique_key);
    }
}

void CompareLayout(const tagFavoriteStruct::ViewLayout &read, const tagFavoriteStruct::ViewLayout &written)
{
    QCOMPARE(read.name, written.name);
    QCOMPARE(read.view_layout, written.view_layout);
    QCOMPARE(read.view_count, written.view_count);
    QCOMPARE(read.row_count, written.row_count);
    QCOMPARE(read.col_count, written.col_count);
    QCOMPARE(read.dwell_time, written.dwell_time);
    // Views are numbered by position when read: 0, 2, 5 come back as 0, 1, 2.
    QCOMPARE(read.views.keys(), QList<qint32>({0, 1, 2}));
    QCOMPARE(read.views.values(), written.views.values());
    CompareVideos(read.videos, written.videos);
}

bool XmlLintAccepts(const QString &text, QString *output)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("favorite.xml")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    file.close();
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file.fileName()});
    lint.waitForFinished();
    *output = QString::fromUtf8(lint.readAllStandardError());
    return lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
}

} // namespace

void tst_FavoriteManager::wholeScreenFavouriteRoundTripsFieldByField()
{
    QFavoriteManager codec;
    const tagFavoriteStruct written = WholeScreen();
    const TySpFavoriteInfo read = codec.ConvertFavoriteXml(codec.ConvertFavoriteStruct(written));

    QCOMPARE(read->login_id, written.login_id);
    QCOMPARE(read->login_password, written.login_password);
    QCOMPARE(read->favorite_name, written.favorite_name);
    QCOMPARE(read->is_default, true);
    QCOMPARE(read->type, written.type);
    QCOMPARE(read->panels.size(), 2);
    const tagFavoritePanel &panel = read->panels[0];
    const tagFavoritePanel &source = written.panels[0];
    QCOMPARE(panel.index, source.index);
    QCOMPARE(panel.select_tab, source.select_tab);
    QCOMPARE(panel.rect, source.rect);
    QCOMPARE(panel.full_screen, false);
    QCOMPARE(panel.maximized, true);
    QCOMPARE(panel.minimized, false);
    QCOMPARE(panel.show_side_menu, true);
    QCOMPARE(panel.open_device, false);
    QCOMPARE(panel.open_group, true);
    QCOMPARE(panel.open_favorite, false);
    QCOMPARE(panel.open_event, false);
    QCOMPARE(panel.open_map, true);
    QCOMPARE(panel.tabs.size(), 2);
    for (int t = 0; t < 2; ++t) {
        const tagFavoriteTab &tab = panel.tabs[t];
        const tagFavoriteTab &expected = source.tabs[t];
        QCOMPARE(tab.id, expected.id);
        QCOMPARE(tab.view_layout, expected.view_layout);
        QCOMPARE(tab.page, expected.page);
        QCOMPARE(tab.event_spot_channels, expected.event_spot_channels);
        QCOMPARE(tab.select_channel, expected.select_channel);
        QCOMPARE(tab.old_view_layout, expected.old_view_layout);
        QCOMPARE(tab.dbl_clicked, expected.dbl_clicked);
        CompareVideos(tab.videos, expected.videos);
        QCOMPARE(tab.maps.size(), expected.maps.size());
        for (int m = 0; m < tab.maps.size(); ++m) {
            QCOMPARE(tab.maps[m].index, expected.maps[m].index);
            QCOMPARE(tab.maps[m].key, expected.maps[m].key);
            QCOMPARE(tab.maps[m].access_mode, expected.maps[m].access_mode);
            QCOMPARE(tab.maps[m].view_mode, expected.maps[m].view_mode);
            QCOMPARE(tab.maps[m].floating, expected.maps[m].floating);
            QCOMPARE(tab.maps[m].rect, expected.maps[m].rect);
        }
    }
    // A panel without tabs comes back without tabs.
    QVERIFY(read->panels[1].tabs.isEmpty());
}

void tst_FavoriteManager::layoutFavouriteRoundTrips()
{
    QFavoriteManager codec;
    tagFavoriteStruct written;
    written.type = QStringLiteral("Live_Layout");
    written.favorite_name = QStringLiteral("Gate");
    written.login_id = QStringLiteral("admin");
    written.layout = Layout(QStringLiteral("2x2 & more"), 77);
    const TySpFavoriteInfo read = codec.ConvertFavoriteXml(codec.ConvertLayoutFavoriteStruct(written));
    QCOMPARE(read->type, written.type);
    QCOMPARE(read->favorite_name, written.favorite_name);
    QVERIFY(read->panels.isEmpty());
    CompareLayout(read->layout, written.layout);
}

void tst_FavoriteManager::layoutSequenceRoundTripsStepByStep()
{
    QFavoriteManager codec;
    tagFavoriteStruct written;
    written.type = QStringLiteral("Live_Layout_Seq");
    written.login_id = QStringLiteral("op");
    written.login_password = QStringLiteral("secret");
    written.is_default = true; // sequences are always written as not default
    for (int i = 0; i < 3; ++i) {
        TySpFavoriteInfo step(new tagFavoriteStruct);
        step->layout = Layout(QStringLiteral("step %1").arg(i), 10000 + i);
        written.steps.insert(i * 5, step); // written renumbered 0, 1, 2
    }
    const TySpFavoriteInfo read = codec.ConvertFavoriteXml(codec.ConvertLayoutSequenceStruct(written));
    QCOMPARE(read->is_default, false);
    QCOMPARE(read->steps.keys(), QList<qint32>({0, 1, 2}));
    for (int i = 0; i < 3; ++i) {
        const TySpFavoriteInfo step = read->steps.value(i);
        QCOMPARE(step->type, QStringLiteral("Live_Layout_Seq_Child"));
        QCOMPARE(step->login_id, QStringLiteral("op"));
        QCOMPARE(step->login_password, QStringLiteral("secret"));
        QCOMPARE(step->favorite_name, QStringLiteral("step %1").arg(i));
        QVERIFY(!step->favorite_key.isEmpty());
        CompareLayout(step->layout, written.steps.value(i * 5)->layout);
    }
}

void tst_FavoriteManager::textStartsWithHeaderAndCarriageReturnAndIsWellFormed()
{
    QFavoriteManager codec;
    tagFavoriteStruct layout;
    layout.type = QStringLiteral("Live_Layout");
    layout.layout = Layout(QStringLiteral("L"), 1);
    tagFavoriteStruct sequence;
    sequence.type = QStringLiteral("Live_Layout_Seq");
    sequence.steps.insert(0, TySpFavoriteInfo(new tagFavoriteStruct));
    const QStringList texts {codec.ConvertFavoriteStruct(WholeScreen()), codec.ConvertLayoutFavoriteStruct(layout),
                             codec.ConvertLayoutSequenceStruct(sequence)};
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        QFAIL("xmllint is not installed (libxml2-utils)");
    for (const QString &text : texts) {
        QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r<PXFavorite>")));
        QVERIFY2(text.contains(QStringLiteral("\n <Favorite ")), qPrintable(text)); // one space per level
        QString lint;
        QVERIFY2(XmlLintAccepts(text, &lint), qPrintable(lint));
    }
}

void tst_FavoriteManager::damagedTextGivesEmptyRecord_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("cut") << QStringLiteral("<PXFavorite><Favorite type=\"All\"><Panel index=\"1\"");
    QTest::newRow("not xml") << QStringLiteral("favourite");
    QTest::newRow("too long") << QStringLiteral("<a>%1</a>").arg(QString(QFavoriteManager::kMaxFavoriteXmlLength, 'x'));
}

void tst_FavoriteManager::damagedTextGivesEmptyRecord()
{
    QFETCH(QString, text);
    QFavoriteManager codec;
    const TySpFavoriteInfo read = codec.ConvertFavoriteXml(text);
    QVERIFY(read);
    QVERIFY(read->type.isEmpty());
    QVERIFY(read->panels.isEmpty());
    QVERIFY(read->steps.isEmpty());
    QVERIFY(read->login_id.isEmpty());
}

void tst_FavoriteManager::rectText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("four") << QStringLiteral("10,20,300,200") << QRect(10, 20, 300, 200);
    QTest::newRow("three") << QStringLiteral("10,20,300") << QRect();
    QTest::newRow("five") << QStringLiteral("10,20,300,200,5") << QRect();
    QTest::newRow("empty part") << QStringLiteral("10,,300,200") << QRect(10, 0, 300, 200);
    QTest::newRow("too big") << QStringLiteral("10,20,3000000000,200") << QRect(10, 20, 0, 200);
}

void tst_FavoriteManager::rectText()
{
    QFETCH(QString, text);
    QFETCH(QRect, rect);
    const QRect read = QFavoriteManager::ConvertRect(text);
    QCOMPARE(read, rect);
    if (QByteArray(QTest::currentDataTag()) == "four") {
        QCOMPARE(read.right(), 309);
        QCOMPARE(QFavoriteManager::ConvertRect(read), text);
    }
}

void tst_FavoriteManager::absentAttributesReadAsZero()
{
    QFavoriteManager codec;
    const TySpFavoriteInfo read = codec.ConvertFavoriteXml(
        QStringLiteral("<Any><Favorite type=\"Unlisted\"><Panel><Tab id=\"3\" page=\"x\"/></Panel></Favorite></Any>"));
    QCOMPARE(read->type, QStringLiteral("Unlisted")); // an unknown type is read as panels
    QCOMPARE(read->panels.size(), 1);
    QCOMPARE(read->panels[0].select_tab, 0);
    QCOMPARE(read->panels[0].show_side_menu, false);
    QCOMPARE(read->panels[0].tabs.size(), 1);
    QCOMPARE(read->panels[0].tabs[0].id, 3);
    QCOMPARE(read->panels[0].tabs[0].page, 0);
    QCOMPARE(read->panels[0].tabs[0].view_layout, 0);
    QVERIFY(read->panels[0].tabs[0].videos.isEmpty());

    const TySpFavoriteInfo layout = codec.ConvertFavoriteXml(
        QStringLiteral("<PXFavorite><Favorite type=\"Live_Layout\"><Layout Name=\"a\"><View Rect=\"0,0,1,1\"/></Layout>"
                       "<AssignChannel/></Favorite></PXFavorite>"));
    QCOMPARE(layout->layout.dwell_time, 5);
    QCOMPARE(layout->layout.views.size(), 1);
}

void tst_FavoriteManager::writersKeepToTheirContent()
{
    QFavoriteManager codec;
    tagFavoriteStruct favorite = WholeScreen();
    favorite.layout = Layout(QStringLiteral("L"), 1);
    QVERIFY(!codec.ConvertFavoriteStruct(favorite).contains(QStringLiteral("<Layout")));
    QVERIFY(!codec.ConvertLayoutFavoriteStruct(favorite).contains(QStringLiteral("<Panel")));
}

void tst_FavoriteManager::sequenceStepsKeepLaterIndexAndLayoutName()
{
    QFavoriteManager codec;
    const TySpFavoriteInfo read = codec.ConvertFavoriteXml(QStringLiteral(
        "<PXFavorite><Favorite type=\"Live_Layout_Seq\">"
        "<Sequence Index=\"0\" name=\"first\"><Layout Name=\"A\"><View Rect=\"0,0,1,1\"/></Layout></Sequence>"
        "<Sequence Index=\"0\" name=\"second\"><Layout Name=\"B\"><View Rect=\"0,0,1,1\"/></Layout></Sequence>"
        "</Favorite></PXFavorite>"));
    QCOMPARE(read->steps.size(), 1);
    QCOMPARE(read->steps.value(0)->favorite_name, QStringLiteral("B"));
}

void tst_FavoriteManager::channelSequenceReadsOnlyTheFavouriteAttributes()
{
    QFavoriteManager codec;
    const TySpFavoriteInfo read = codec.ConvertFavoriteXml(
        QStringLiteral("<PXFavorite><Favorite type=\"Live_Channel_Seq\" name=\"n\" loginID=\"u\"><Panel index=\"1\"/>"
                       "</Favorite></PXFavorite>"));
    QCOMPARE(read->favorite_name, QStringLiteral("n"));
    QCOMPARE(read->login_id, QStringLiteral("u"));
    QVERIFY(read->panels.isEmpty());
}

void tst_FavoriteManager::tabKindsMapToPanelKinds_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("panel");
    const int expected[] = {0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 17};
    for (int tab = 0; tab <= 14; ++tab)
        QTest::addRow("tab %d", tab) << tab << expected[tab];
    QTest::newRow("none") << int(TAB_NONE) << -1;
    QTest::newRow("negative") << -1 << -1;
    QTest::newRow("past the kinds") << 99 << -1;
}

void tst_FavoriteManager::tabKindsMapToPanelKinds()
{
    QFETCH(int, tab);
    QFETCH(int, panel);
    QCOMPARE(QFavoriteManager::TabToClassification(tab), panel);
    if (panel >= 0)
        QCOMPARE(QFavoriteManager::ClassificationToTab(panel), tab);
}

void tst_FavoriteManager::panelKindsMapToTabKinds_data()
{
    QTest::addColumn<int>("panel");
    // The first-free requests, the plate-recognition panel and unknown kinds are kept as none.
    for (int panel : {-2, -1, 4, 9, 16, 18, 19, 1000})
        QTest::addRow("panel %d", panel) << panel;
}

void tst_FavoriteManager::panelKindsMapToTabKinds()
{
    QFETCH(int, panel);
    QCOMPARE(QFavoriteManager::ClassificationToTab(panel), int(TAB_NONE));
}

void tst_FavoriteManager::tabRightsFollowTheUsersAuthority_data()
{
    QTest::addColumn<quint64>("authority");
    QTest::addColumn<QString>("granted"); // one letter per tab kind 0..15: y or n
    // Map (1024), event (2048) and decoder (4096) are held by every user: the hub's lookups
    // grant them, so a live-only user gets those tabs too.
    QTest::newRow("live only") << quint64(1) << QStringLiteral("yyyynnnnyyyyyyyy");
    QTest::newRow("playback only") << quint64(32) << QStringLiteral("nnnnyynnyyyyyyyy");
    QTest::newRow("status and log") << quint64(128 | 256) << QStringLiteral("nnnnnnyyyyyyyyyy");
    QTest::newRow("no stored right") << quint64(0) << QStringLiteral("nnnnnnnnyyyyyyyy");
    QTest::newRow("every right") << quint64(8191) << QStringLiteral("yyyyyyyyyyyyyyyy");
}

void tst_FavoriteManager::tabRightsFollowTheUsersAuthority()
{
    QFETCH(quint64, authority);
    QFETCH(QString, granted);
    QFavoriteManager manager;
    QSharedPointer<_PX_USER_INFO> user(new _PX_USER_INFO);
    user->authority = authority;
    for (int kind = 0; kind < granted.size(); ++kind) {
        tagFavoriteTab tab;
        tab.id = kind;
        QCOMPARE(manager.IsAllowTab(user, tab), granted.at(kind) == QLatin1Char('y'));
    }
    tagFavoriteTab live;
    live.id = TAB_LIVE1;
    QVERIFY(!manager.IsAllowTab(QSharedPointer<_PX_USER_INFO>(), live));
}

void tst_FavoriteManager::panelNeedsOneGrantedTab()
{
    QFavoriteManager manager;
    QSharedPointer<_PX_USER_INFO> all(new _PX_USER_INFO);
    all->authority = 8191;
    QSharedPointer<_PX_USER_INFO> live(new _PX_USER_INFO);
    live->authority = 1;
    tagFavoritePanel empty;
    QVERIFY(!manager.IsAllowPanel(all, empty));
    tagFavoritePanel playback;
    tagFavoriteTab tab;
    tab.id = TAB_PLAYBACK1;
    playback.tabs << tab;
    tab.id = TAB_LOG;
    playback.tabs << tab;
    QVERIFY(!manager.IsAllowPanel(live, playback));
    QVERIFY(manager.IsAllowPanel(all, playback));
    tab.id = TAB_LIVE3;
    playback.tabs << tab;
    QVERIFY(manager.IsAllowPanel(live, playback));
}

QTEST_GUILESS_MAIN(tst_FavoriteManager)
#include "tst_favoritemanager.moc"
