// The Map section in the real program on an X server of its own with openbox. Stored before the
// start: map groups G1 (holding G2 and map B) and G2 (holding map C), maps A and Plant. After the
// login the section is unfolded; outside edit mode a drag of A onto G2 stores nothing; in edit mode
// it makes A a map of G2 and renumbers every group and map in tree order; G1 dragged onto its own
// child G2 is refused and the database stays as it was; "Delete" on C removes C's row. The
// header's "Add" runs the map dialog: an empty name and a text file named like a picture are
// refused with the dialog left open; a picture chosen in the file dialog becomes a map of G2.
#include "ProgramConfigFile.h"
#include "ProgramDriver.h"
#include "ProgramScreen.h"
#include "SkinLoader.h"

#include "Database/ConfigDatabase.h"
#include "EMap/MapRecords.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTest>
#include <QThread>

#include <memory>

class TestMapTreeProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void movesInEditModeAreStoredAndDeleteRemoves();
    void headerAddMakesAMapOfTheChosenGroup();

private:
    QString sql(const QString &statement) const
    {
        return m_driver->sql(Database::QConfigDatabase::kFileName, statement);
    }
    QPoint rowCentre(const QPoint &section, int row) const
    {
        return QPoint(section.x() + 40, section.y() + m_header / 2 + m_rowHeight * (row + 1));
    }
    // Waits (bounded) until the statement answers `expected`; the last answer.
    QString waitFor(const QString &statement, const QString &expected, int ms) const
    {
        QDeadlineTimer deadline(ms);
        QString now;
        while ((now = sql(statement)) != expected && !deadline.hasExpired())
            QThread::msleep(200);
        return now;
    }

    // Waits (bounded) until the Map section shows `count` map rows; the count last seen, the
    // section icons of that screenshot in `sections`.
    int waitForMapRows(int count, QList<QPoint> *sections) const
    {
        constexpr unsigned short kMapIcon = 20; // the skin's icon of a map row
        ProgramScreen screen(*m_driver, m_skin);
        QDeadlineTimer deadline(15000);
        int seen = -1;
        do {
            *sections = screen.sectionIcons(QStringLiteral("maps"));
            if (sections->size() < 3)
                continue;
            const QPoint top = sections->at(2);
            const QRect area(top.x(), top.y() + m_header, 320, m_rowHeight * 8);
            seen = int(screen.iconRows(kMapIcon, area, m_rowHeight, QStringLiteral("maps")).size());
        } while (seen != count && !deadline.hasExpired());
        return seen;
    }

    // Starts the program, logs in and unfolds the Map section; the section icons in `at`.
    bool startWithMapSectionOpen(WindowGeometry *main, QList<QPoint> *at, QString *failure)
    {
        *main = m_driver->startAndLogIn(m_program, QStringLiteral("chief"), QStringLiteral("Gate-42"), failure);
        if (main->width <= 0)
            return false;
        *at = ProgramScreen(*m_driver, m_skin).sectionIcons(QStringLiteral("start"));
        if (at->size() < 3) {
            *failure = QStringLiteral("no map section");
            return false;
        }
        m_driver->click(at->at(2).x() + 60, at->at(2).y() + m_header / 2);
        return true;
    }

    std::unique_ptr<ProgramDriver> m_driver;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    int m_header = 0;
    int m_rowHeight = 0;
    QProcess m_program;
    QString m_g2Key;
    QString m_aKey;
};

void TestMapTreeProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_header = int(m_skin->get_coordinate_size(12));
    m_rowHeight = int(m_skin->get_coordinate_size(20));
}

void TestMapTreeProgram::init()
{
    m_driver = std::make_unique<ProgramDriver>(QStringLiteral("tst_maptreeprogram"));
    QVERIFY(m_driver->prepareHome(QStringLiteral("chief"), QStringLiteral("Gate-42")));
    QVERIFY(QDir().mkpath(m_driver->dataDir()));
    Database::QConfigDatabase db;
    QString error;
    QVERIFY2(openProgramConfig(*m_driver, db, &error), qPrintable(error));
    auto group = [](const QString &key, const QString &name, const QString &parent) {
        tySpMapGroup g(new _st_map_group);
        g->_key = key;
        g->_name = name;
        g->_parent_key = parent;
        return g;
    };
    auto map = [](const QString &key, const QString &name, const QString &group) {
        tySpMap m(new _st_map);
        m->_key = key;
        m->_name = name;
        if (!group.isEmpty())
            m->_map_group_keys << group;
        return m;
    };
    const tySpMapGroup g1 = group(QStringLiteral("{g1}"), QStringLiteral("G1"), QString());
    const tySpMapGroup g2 = group(QStringLiteral("{g2}"), QStringLiteral("G2"), g1->_key);
    g1->_child_keys << g2->_key;
    g1->_map_keys << QStringLiteral("{b}");
    g2->_map_keys << QStringLiteral("{c}");
    for (const tySpMapGroup &g : {g1, g2})
        QVERIFY2(db.upsertTblMapGroup(g), qPrintable(db.lastError()));
    for (const tySpMap &m : {map(QStringLiteral("{c}"), QStringLiteral("C"), g2->_key),
                             map(QStringLiteral("{b}"), QStringLiteral("B"), g1->_key),
                             map(QStringLiteral("{a}"), QStringLiteral("A"), QString()),
                             map(QStringLiteral("{plant}"), QStringLiteral("Plant"), QString())})
        QVERIFY2(db.upsertTblMap(m), qPrintable(db.lastError()));
    m_g2Key = g2->_key;
    m_aKey = QStringLiteral("{a}");
}

void TestMapTreeProgram::cleanup()
{
    m_driver->keepShotsIfFailed();
    m_driver->stop(m_program);
}

void TestMapTreeProgram::movesInEditModeAreStoredAndDeleteRemoves()
{
    WindowGeometry main;
    QList<QPoint> at;
    QString failure;
    QVERIFY2(startWithMapSectionOpen(&main, &at, &failure), qPrintable(failure));
    ProgramScreen screen(*m_driver, m_skin);
    // Closed, the tree shows G1, A and Plant.
    QCOMPARE(waitForMapRows(2, &at), 2);
    const QPoint section = at.at(2);
    // G1 selected, "*" opens it and every group below it: G1, G2, C, B, then A and Plant.
    const QPoint g1Row = rowCentre(section, 0);
    m_driver->click(g1Row.x(), g1Row.y());
    m_driver->key(QStringLiteral("asterisk"));
    QCOMPARE(waitForMapRows(4, &at), 4);
    const QPoint g2Row = rowCentre(section, 1) + QPoint(30, 0);
    const QPoint aRow = rowCentre(section, 4);
    const QPoint plantRow = rowCentre(section, 5);
    const QString relation = QStringLiteral("SELECT _group_key FROM tbl_relation_map_to_group WHERE _map_key = '%1';");

    // Outside edit mode the drag of Plant onto G2 changes nothing; the move of A in edit mode,
    // stored below, comes after it.
    m_driver->drag(plantRow, g2Row);

    const QPoint edit = screen.findButton(126, QRect(main.x, main.y, main.width / 4, 120), QStringLiteral("edit"));
    QVERIFY2(!edit.isNull(), "no edit button");
    m_driver->click(edit.x(), edit.y());
    QString now;
    for (int attempt = 0; attempt < 4 && now != m_g2Key; ++attempt) {
        m_driver->click(aRow.x(), aRow.y());
        m_driver->drag(aRow, g2Row);
        now = waitFor(relation.arg(m_aKey), m_g2Key, 5000);
    }
    m_driver->shot(QStringLiteral("A in G2"));
    QCOMPARE(now, m_g2Key);
    QCOMPARE(sql(relation.arg(QStringLiteral("{plant}"))), QString());
    // Tree order now: G1, G2, C, A, B, Plant; the orders run 1..n for groups and for maps.
    QCOMPARE(waitFor(QStringLiteral("SELECT group_concat(_name || _order, ' ') FROM (SELECT _name, _order FROM "
                                    "tbl_map ORDER BY _order);"),
                     QStringLiteral("C1 A2 B3 Plant4"), 5000),
             QStringLiteral("C1 A2 B3 Plant4"));
    const QString groups = QStringLiteral("SELECT group_concat(_name || _order || '<' || IFNULL(_parent_key, ''), ' ') "
                                          "FROM (SELECT * FROM tbl_map_group ORDER BY _order);");
    QCOMPARE(sql(groups), QStringLiteral("G11< G22<{g1}"));

    // G1 onto its own child G2: refused, nothing written (the deletion below comes after it).
    m_driver->click(g1Row.x(), g1Row.y());
    m_driver->drag(g1Row, g2Row);

    // "Delete", the second of the map row's entries ("Add Map", "Delete"), on C (the third row).
    const QPoint cRow = rowCentre(section, 2) + QPoint(50, 0);
    QString left;
    for (int attempt = 0; attempt < 4 && left != QStringLiteral("0"); ++attempt) {
        m_driver->click(cRow.x(), cRow.y());
        const QStringList before = m_driver->windowsOf(m_program.processId());
        m_driver->xdotool({QStringLiteral("mousemove"), QString::number(cRow.x()), QString::number(cRow.y()),
                           QStringLiteral("click"), QStringLiteral("3")});
        const QString menu = m_driver->waitForNewWindowOf(m_program.processId(), before, 5000);
        if (menu.isEmpty())
            continue;
        const QRect box = m_driver->xwininfo(menu);
        const QPoint entry(box.center().x(), box.top() + box.height() * 3 / 4);
        m_driver->xdotool({QStringLiteral("mousemove"), QString::number(entry.x()), QString::number(entry.y()),
                           QStringLiteral("click"), QStringLiteral("1")});
        left = waitFor(QStringLiteral("SELECT COUNT(*) FROM tbl_map WHERE _key = '{c}';"), QStringLiteral("0"), 4000);
    }
    m_driver->shot(QStringLiteral("C deleted"));
    QCOMPARE(left, QStringLiteral("0"));
    QCOMPARE(sql(QStringLiteral("SELECT group_concat(_name, ' ') FROM (SELECT _name FROM tbl_map ORDER BY _order);")),
             QStringLiteral("A B Plant"));
    QCOMPARE(sql(groups), QStringLiteral("G11< G22<{g1}"));
    QCOMPARE(sql(relation.arg(m_aKey)), m_g2Key);
}

void TestMapTreeProgram::headerAddMakesAMapOfTheChosenGroup()
{
    const QString picture = m_driver->homePath(QStringLiteral("hall.png"));
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QVERIFY(image.save(picture));
    const QString text = m_driver->homePath(QStringLiteral("x.png"));
    {
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a picture\n") > 0);
    }
    m_driver->setLoggingRules(QStringLiteral("ruridure.map.info=true"));
    WindowGeometry main;
    QList<QPoint> at;
    QString failure;
    QVERIFY2(startWithMapSectionOpen(&main, &at, &failure), qPrintable(failure));
    ProgramScreen screen(*m_driver, m_skin);
    QCOMPARE(waitForMapRows(2, &at), 2);
    // G1 opened with "*"; G2, its first child, selected: the dialog preselects it.
    const QPoint g1Row = rowCentre(at.at(2), 0);
    m_driver->click(g1Row.x(), g1Row.y());
    m_driver->key(QStringLiteral("asterisk"));
    QCOMPARE(waitForMapRows(4, &at), 4);
    const QPoint g2Row = rowCentre(at.at(2), 1) + QPoint(30, 0);
    m_driver->click(g2Row.x(), g2Row.y());
    const QString maps = QStringLiteral("SELECT count(*) FROM tbl_map;");
    const QString before = sql(maps);

    // The map header's "Add" (image 22), then its menu's second entry, "Add Map".
    const QPoint add = screen.findButton(22, QRect(main.x, at.at(2).y() - m_header / 2, main.width / 3, m_header * 2),
                                         QStringLiteral("map header"));
    QVERIFY2(!add.isNull(), "no Add on the map header");
    QString dialog;
    for (int attempt = 0; attempt < 3 && dialog.isEmpty(); ++attempt) {
        const QStringList windows = m_driver->windowsOf(m_program.processId());
        m_driver->click(add.x(), add.y());
        const QString menu = m_driver->waitForNewWindowOf(m_program.processId(), windows, 5000);
        if (menu.isEmpty())
            continue;
        const QRect box = m_driver->xwininfo(menu);
        m_driver->click(box.center().x(), box.top() + box.height() * 3 / 4);
        dialog = m_driver->waitForWindow(QStringLiteral("^Add Map$"), 5000);
    }
    QVERIFY2(!dialog.isEmpty(), "no Add Map dialog");
    const QRect frame = m_driver->xwininfo(dialog);
    m_driver->shot(QStringLiteral("add map"));
    // The dialog's rows: title strip (43 px), then 16 px, the group and name row, 6 px, the image row.
    const int groupRowY = frame.top() + 43 + 16 + 14;
    const int imageRowY = groupRowY + 34;
    const QPoint ok(frame.left() + frame.width() / 4, frame.bottom() - 24);
    const auto pressOk = [&] {
        const QStringList windows = m_driver->windowsOf(m_program.processId());
        m_driver->click(ok.x(), ok.y());
        const QString box = m_driver->waitForNewWindowOf(m_program.processId(), windows, 5000);
        if (box.isEmpty())
            return box;
        m_driver->shot(QStringLiteral("message"));
        // Its one button, "Done", in the right half of the bottom row.
        const QRect area = m_driver->xwininfo(box);
        m_driver->click(area.left() + area.width() * 3 / 4, area.bottom() - 24);
        return m_driver->waitForWindowGone(m_program.processId(), box, 10000) ? box : QString();
    };

    // OK with nothing typed: the name is asked for, the dialog stays.
    QVERIFY2(!pressOk().isEmpty(), "no message box");
    QTRY_VERIFY_WITH_TIMEOUT(m_driver->programLog().contains(QStringLiteral("Please insert map name")), 10000);

    m_driver->click(frame.right() - 20 - 100, groupRowY);
    m_driver->typeText(QStringLiteral("Hall"));

    // A text file named x.png, typed into the file dialog: refused, nothing stored.
    const auto choose = [&](const QString &path) {
        m_driver->click(frame.right() - 20 - 14, imageRowY);
        const QString files = m_driver->waitForWindow(QStringLiteral("Map Image File"), 10000);
        if (files.isEmpty()) {
            m_driver->shot(QStringLiteral("no file dialog"));
            return false;
        }
        m_driver->activate(files);
        m_driver->typeText(path);
        m_driver->shot(QStringLiteral("file typed"));
        m_driver->key(QStringLiteral("Return"));
        return m_driver->waitForNoWindow(QStringLiteral("Map Image File"), 10000);
    };
    QVERIFY2(choose(text), "the file dialog did not take x.png");
    QVERIFY2(!pressOk().isEmpty(), "no message box for x.png");
    QTRY_VERIFY_WITH_TIMEOUT(m_driver->programLog().contains(QStringLiteral("not a picture")), 10000);
    QCOMPARE(sql(maps), before);
    QVERIFY(!m_driver->findWindows(QStringLiteral("^Add Map$")).isEmpty());

    QVERIFY2(choose(picture), "the file dialog did not take hall.png");
    m_driver->shot(QStringLiteral("hall chosen"));
    m_driver->click(ok.x(), ok.y());
    QVERIFY(m_driver->waitForNoWindow(QStringLiteral("^Add Map$"), 10000));
    const QString stored = QStringLiteral("SELECT _filename || '|' || _filepath || '|' || length(_filedata) || '|' || "
                                          "(SELECT _group_key FROM tbl_relation_map_to_group r WHERE r._map_key = "
                                          "m._key) FROM tbl_map m WHERE _name = 'Hall';");
    const QString expected = QStringLiteral("hall.png|%1|%2|%3")
                                 .arg(QFileInfo(picture).path())
                                 .arg(QFileInfo(picture).size())
                                 .arg(m_g2Key);
    QCOMPARE(waitFor(stored, expected, 10000), expected);
    QCOMPARE(sql(maps).toInt(), before.toInt() + 1);
}

QTEST_MAIN(TestMapTreeProgram)
#include "tst_maptreeprogram.moc"
