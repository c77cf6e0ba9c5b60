// The map, map-group and item-group dialogs offscreen over the process's hub and a real database:
// what each refuses (the operator's message, the dialog kept open, nothing made), the records they
// make, the picture taken from a drop, and the map tree running them through the program's editor.
#include "MapTestHub.h"

#include "MapView/MapCommander.h"
#include "MapView/MapDialogEditor.h"
#include "MapView/MapDialogs.h"
#include "MapView/MapItemGroupDialog.h"
#include "Trees/MapTreeView.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLineEdit.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace {

// Answers every skinned box that opens while it lives, keeping the texts.
class BoxAnswerer
{
public:
    // A refusal can open a box that blocks its caller in a nested event loop, so the answer has to
    // come from a timer, which still fires inside that loop. The polling starts with construction,
    // so the object must exist before the click that may be refused. The timer is a member and
    // dies with the object, so the lambda can't run on a dangling this.
    BoxAnswerer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QColorMessageBox *>(widget); box && box->isVisible()) {
                    // The text is read before done(), because closing may end the box's life.
                    // done() also hides the box, so the isVisible() test skips it on the next tick
                    // and one refusal leaves one text.
                    m_texts << box->messageLabel()->text();
                    box->done(0);
                }
        });
        m_timer.start(20);
    }
    // The texts gather over the whole life of the object, in the order the boxes were answered; a
    // test with two refusals therefore finds both here.
    QStringList m_texts;

private:
    QTimer m_timer;
};

// Runs `fill` on the first visible dialog of type D once it is shown modally.
template<class D>
void whenShown(std::function<void(D *)> fill)
{
    // Call this before the action that opens the dialog: that action returns when the dialog
    // closes, so nothing placed after it could fill the form in. The timer has no parent and is
    // owned by its own callback, which frees it once a dialog was found.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, fill] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<D *>(widget); dialog && dialog->isVisible()) {
                // The timer stops before fill runs, since fill may open an event loop of its own
                // and a second tick there would fill the same dialog again. deleteLater() is used
                // because the timer is still emitting the signal that runs this lambda, and the
                // captured fill lives in that connection.
                timer->stop();
                timer->deleteLater();
                fill(dialog);
                return;
            }
    });
    timer->start(20);
}

} // namespace

// Qt Test runs initTestCase first and then the slots in the order they are declared, with a slot
// ending in _data feeding the rows of its namesake. The tests share one hub and one database, and
// what one stores is there for the next, so they look records up by key or name and compare counts
// with a value read beforehand.
class tst_MapDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mapDialogRefusesOrMakes_data();
    void mapDialogRefusesOrMakes();
    void groupListSelectsByKey();
    void droppedFilesShowTheFirstPicture();
    void mapGroupDialog();
    void itemGroupDialog();
    void setGroupDialogAsksForAGroup();
    void setGroupDialogStoresTheColourAndAddsGroups();
    void treeMenusOfferTheAddsOnlyWithAnEditor();
    void treeAddsMapAndGroupThroughTheDialogs();

private:
    // Returns the full path, or an empty string if the file can't be opened or is written short.
    // applyImagePath() takes an empty path as no picture, so a failed write shows up as a failed
    // check in the calling test.
    QString writeFile(const QString &name, const QByteArray &bytes);

    TestContainer m_container;
    // Holds the pictures the tests write and is removed with the test object. Its path is also
    // what a made map must carry in _filepath.
    QTemporaryDir m_files;
    QByteArray m_png;
    // Two groups without a parent, stored once in initTestCase. G2 serves as the preselected group
    // for new maps, G1 as the parent for new groups, so a mix-up of the two would show.
    tySpMapGroup m_g1, m_g2;
};

// Builds what the tests stand on: the hub with its database, one 64 by 32 picture in two coloured
// halves, and the two groups. A failed check here makes Qt Test skip the remaining tests, so they
// can rely on m_g1 and m_g2 being set.
void tst_MapDialogs::initTestCase()
{
    QString failure;
    QVERIFY2(MapTest::setUpHub(m_container, &failure), qPrintable(failure));
    m_png = MapTest::twoHalves(64, 32);
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    // The loop goes over the addresses of the members, so reset() fills m_g1 and m_g2 themselves
    // and not copies of the pointers.
    for (tySpMapGroup *group : {&m_g1, &m_g2}) {
        group->reset(new _st_map_group);
        (*group)->_key = QGlobalConfig::CreateGUID();
        (*group)->_name = group == &m_g1 ? QStringLiteral("G1") : QStringLiteral("G2");
        QVERIFY(hub->UpsertMapGroup(*group, true));
    }
}

QString tst_MapDialogs::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_files.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

void tst_MapDialogs::mapDialogRefusesOrMakes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file"); // in the test folder; "" none, "-" a file that is not there
    QTest::addColumn<QString>("message"); // empty: the map is made
    // Both fields are missing in this row, yet one message is expected: the name check comes first
    // and ends the attempt.
    QTest::newRow("nothing: the name is asked first") << ""
                                                      << ""
                                                      << "Please insert map name";
    QTest::newRow("no image") << "Hall"
                              << ""
                              << "Please select map image";
    // The name ends in .png but the content is text, so the refusal has to come from reading the
    // file and not from its suffix.
    QTest::newRow("text named x.png") << "Hall"
                                      << "x.png"
                                      << "The map image file is not a picture the map can show.";
    QTest::newRow("missing file") << "Hall"
                                  << "-"
                                  << "The map image file cannot be found.";
    QTest::newRow("picture") << "Hall"
                             << "hall.png"
                             << "";
}

// One body serves refusals and success. An empty message column means a map is made; otherwise the
// test ends early, after checking that one box opened, no signal went out and the dialog result
// stayed 0.
void tst_MapDialogs::mapDialogRefusesOrMakes()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(QString, message);
    QString path;
    if (file == QLatin1String("x.png"))
        path = writeFile(file, "not a picture\n");
    else if (file == QLatin1String("-"))
        path = m_files.filePath(QStringLiteral("gone.png"));
    else if (!file.isEmpty())
        path = writeFile(file, m_png);

    UI::AddMapDialog dialog(tySpMap(), nullptr);
    // The second argument is the key to preselect. The test never touches the combo, so finding
    // G2's key in the made map shows that the preselection alone decides the group.
    dialog.setMapGroupList(QGlobalConfig::GetInstance()->GetAllMapGroup(), m_g2->_key);
    dialog.nameEdit()->setText(name);
    dialog.applyImagePath(path);
    QSignalSpy made(&dialog, &UI::AddMapDialog::sigCreateMap);
    BoxAnswerer answerer;
    dialog.slotClickedBtnOk();
    if (!message.isEmpty()) {
        QCOMPARE(answerer.m_texts, QStringList {message});
        QCOMPARE(made.count(), 0);
        // A new QDialog has result 0 and accepting sets 1, so 0 here means that OK did not accept
        // the dialog.
        QCOMPARE(dialog.result(), 0);
        return;
    }
    QVERIFY(answerer.m_texts.isEmpty());
    QCOMPARE(made.count(), 1);
    QCOMPARE(dialog.result(), 1);
    const tySpMap map = made.at(0).at(0).value<tySpMap>();
    QVERIFY(map && !map->_key.isEmpty());
    QCOMPARE(map->_name, name);
    // The path is split in two: _filename has the bare name and _filepath the folder. _filedata
    // holds the file's bytes unchanged, not a re-encoded picture.
    QCOMPARE(map->_filename, QStringLiteral("hall.png"));
    QCOMPARE(map->_filepath, m_files.path());
    QCOMPARE(map->_filedata, m_png);
    QCOMPARE(map->_map_group_keys, QStringList {m_g2->_key});
    QVERIFY(map->_parent_key.isEmpty());
}

// A key that isn't in the list falls back to "None" and does not leave the combo without a
// selection. Calling setMapGroupList() again on the same dialog replaces the list and the
// selection, which the three steps rely on.
void tst_MapDialogs::groupListSelectsByKey()
{
    UI::AddMapDialog dialog(tySpMap(), nullptr);
    dialog.setMapGroupList({m_g1, m_g2}, QStringLiteral("no such key"));
    QCOMPARE(dialog.groupCombo()->currentData()->text, QStringLiteral("None"));
    dialog.setMapGroupList({m_g1, m_g2}, m_g1->_key);
    QCOMPARE(dialog.groupCombo()->currentData()->data.toString(), m_g1->_key);

    // "None" makes a map of no group.
    dialog.setMapGroupList({m_g1, m_g2}, QString());
    dialog.nameEdit()->setText(QStringLiteral("Loose"));
    dialog.applyImagePath(writeFile(QStringLiteral("loose.png"), m_png));
    QSignalSpy made(&dialog, &UI::AddMapDialog::sigCreateMap);
    dialog.slotClickedBtnOk();
    QCOMPARE(made.count(), 1);
    QVERIFY(made.at(0).at(0).value<tySpMap>()->_map_group_keys.isEmpty());
}

void tst_MapDialogs::droppedFilesShowTheFirstPicture()
{
    UI::AddMapDialog dialog(tySpMap(), nullptr);
    dialog.resize(700, 560);
    dialog.show();
    // The window has to be on screen first: isVisible() on the hint and the later grab of the drop
    // area depend on a shown, laid-out dialog.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.dropHint()->isVisible());
    const QString first = writeFile(QStringLiteral("first.png"), m_png);
    // The events keep a pointer to the mime data, so it must outlive both sendEvent() calls.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(writeFile(QStringLiteral("second.png"), m_png)),
                  QUrl::fromLocalFile(writeFile(QStringLiteral("third.png"), m_png))});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.dropArea(), &enter);
    // Under Qt's drag and drop a widget that does not accept the enter event gets no drop, so this
    // is checked apart from the drop itself, which the test sends either way.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.dropArea(), &drop);
    // The path may be taken over after the drop event has returned, so the check polls for up to
    // ten seconds. Three files were dropped and the first in the list must win.
    QTRY_COMPARE_WITH_TIMEOUT(dialog.imagePathEdit()->text(), first, 10000);
    QCOMPARE(dialog.image().size(), QSize(64, 32));
    QVERIFY(!dialog.dropHint()->isVisible());
    // The preview fills the drop area's picture, left half yellow.
    const QImage shot = dialog.dropArea()->grab().toImage();
    // The sample lies 20 pixels left of the middle. Even if the 64 pixel wide picture were drawn
    // unscaled and centred, its left half would reach 32 pixels out, so the point falls on yellow.
    // The tolerance of 12 allows for changes by scaling.
    const QColor left = shot.pixelColor(shot.width() / 2 - 20, shot.height() / 2);
    QVERIFY2(qAbs(left.red() - 0xe0) < 12 && qAbs(left.green() - 0xc0) < 12, qPrintable(left.name()));

    // A drop from outside the machine is passed over; an empty path brings the hint back.
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("http://127.0.0.1/map.png"))});
    QDropEvent remoteDrop(QPointF(20, 20), Qt::CopyAction, &remote, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.dropArea(), &remoteDrop);
    // Work queued by the remote drop gets its chance to run here; without this the comparison
    // below could pass simply by coming too early.
    QCoreApplication::processEvents();
    QCOMPARE(dialog.imagePathEdit()->text(), first);
    dialog.applyImagePath(QString());
    QVERIFY(dialog.image().isNull());
    QVERIFY(dialog.dropHint()->isVisible());
}

void tst_MapDialogs::mapGroupDialog()
{
    BoxAnswerer answerer;
    UI::AddMapGroupDialog top(tySpMapGroup(), nullptr);
    QSignalSpy topMade(&top, &UI::AddMapGroupDialog::sigCreateMapGroup);
    top.slotClickedBtnOk();
    QCOMPARE(answerer.m_texts, QStringList {QStringLiteral("Please insert map-group name")});
    QCOMPARE(topMade.count(), 0);
    // The refused dialog object is used again: after the message it must still accept a name and
    // make its group on the second OK.
    top.nameEdit()->setText(QStringLiteral("Top"));
    top.slotClickedBtnOk();
    QCOMPARE(topMade.count(), 1);
    QVERIFY(topMade.at(0).at(0).value<tySpMapGroup>()->_parent_key.isEmpty());

    UI::AddMapGroupDialog under(m_g1, nullptr);
    QSignalSpy made(&under, &UI::AddMapGroupDialog::sigCreateMapGroup);
    under.nameEdit()->setText(QStringLiteral("Wing"));
    under.slotClickedBtnOk();
    QCOMPARE(made.count(), 1);
    const tySpMapGroup group = made.at(0).at(0).value<tySpMapGroup>();
    // The group given to the constructor becomes the parent, while the null pointer used for the
    // first dialog gives an empty parent key.
    QCOMPARE(group->_parent_key, m_g1->_key);
    QCOMPARE(group->_name, QStringLiteral("Wing"));
    QCOMPARE(group->_order, -1);
    QVERIFY(!group->_key.isEmpty() && group->_key != m_g1->_key);
}

void tst_MapDialogs::itemGroupDialog()
{
    UI::AddMapItemGroupDialog dialog(nullptr);
    const QList<QOrviaDroplistItemData *> entries = dialog.colorCombo()->getStyleItemList(DropListItem_Color);
    QStringList names;
    for (QOrviaDroplistItemData *entry : entries)
        names << entry->text;
    QCOMPARE(names, (QStringList {"Red", "Green", "Blue", "Magenta", "Yellow", "Cyan", "Gray", "Black", "White"}));
    QCOMPARE(dialog.colorCombo()->currentData()->text, QStringLiteral("Red"));

    BoxAnswerer answerer;
    QSignalSpy made(&dialog, &UI::AddMapItemGroupDialog::sigCreateMapItemGroup);
    dialog.slotClickedBtnOk();
    QCOMPARE(answerer.m_texts, QStringList {QStringLiteral("Please insert group name")});
    dialog.nameEdit()->setText(QStringLiteral("Lobby"));
    // Indexes count from 0 in the order checked above, so 5 is "Cyan", which the signal must
    // deliver as the colour 0, 184, 248.
    dialog.colorCombo()->selectIndex(5);
    dialog.slotClickedBtnOk();
    QCOMPARE(made.count(), 1);
    QCOMPARE(made.at(0).at(0).toString(), QStringLiteral("Lobby"));
    QCOMPARE(made.at(0).at(1).value<QColor>(), QColor(0, 184, 248));
}

void tst_MapDialogs::setGroupDialogAsksForAGroup()
{
    BoxAnswerer answerer;
    MapCommander noMap;
    UI::SetMapItemGroupDialog empty(&noMap, nullptr);
    // Without a current map the list lacks even "None", whereas a map without groups offers "None"
    // as its one choice. Both states must be refused with the same request to select a group.
    QVERIFY(empty.groupCombo()->getStyleItemList(DropListItem_Text).isEmpty());
    QCOMPARE(empty.colorCombo()->currentData()->text, QStringLiteral("Red"));
    QSignalSpy none(&empty, &UI::SetMapItemGroupDialog::sigSetMapItemGroup);
    empty.slotClickedBtnOk();
    QCOMPARE(answerer.m_texts, QStringList {QStringLiteral("Please select group")});

    MapCommander commander;
    commander.assigned({MapTest::storeMap(QStringLiteral("Lobbies"), m_png)});
    UI::SetMapItemGroupDialog dialog(&commander, nullptr);
    QCOMPARE(dialog.groupCombo()->currentData()->text, QStringLiteral("None"));
    dialog.slotClickedBtnOk();
    // The answerer has been collecting since the first dialog, so the second refusal brings the
    // total to two.
    QCOMPARE(answerer.m_texts.size(), 2);
    QCOMPARE(none.count(), 0);
    QCOMPARE(dialog.result(), 0);
}

void tst_MapDialogs::setGroupDialogStoresTheColourAndAddsGroups()
{
    MapCommander commander;
    const tySpMap map = MapTest::storeMap(QStringLiteral("Groups"), m_png);
    commander.assigned({map});
    QVERIFY(commander.createMapItemGroup(QStringLiteral("Lobby"), QColor(0, 184, 248)));
    QVERIFY(commander.createMapItemGroup(QStringLiteral("Yard"), QColor(8, 8, 8)));
    UI::SetMapItemGroupDialog dialog(&commander, nullptr);
    QStringList names;
    for (QOrviaDroplistItemData *entry : dialog.groupCombo()->getStyleItemList(DropListItem_Text))
        names << entry->text;
    QCOMPARE(names, (QStringList {"None", "Lobby", "Yard"}));

    // Lobby chosen: its colour, Cyan, is selected; OK keeps it and stores it.
    dialog.groupCombo()->selectIndex(1);
    QCOMPARE(dialog.colorCombo()->currentData()->text, QStringLiteral("Cyan"));
    QSignalSpy set(&dialog, &UI::SetMapItemGroupDialog::sigSetMapItemGroup);
    dialog.slotClickedBtnOk();
    QCOMPARE(set.count(), 1);
    const tySpMapItemGroup lobby = set.at(0).at(0).value<tySpMapItemGroup>();
    QCOMPARE(lobby->_name, QStringLiteral("Lobby"));
    // The colour is stored as an unsigned decimal with full alpha: 0, 184, 248 is 0xFF00B8F8,
    // which is 4278190080 + 184 * 256 + 248 = 4278237432.
    QCOMPARE(MapTest::sql(QStringLiteral("SELECT _rgba FROM tbl_map_item_group WHERE _key = '%1';").arg(lobby->_key)),
             QStringLiteral("4278237432"));

    // Another colour recolours the group.
    dialog.groupCombo()->selectIndex(1);
    dialog.colorCombo()->selectIndex(1);
    dialog.slotClickedBtnOk();
    QCOMPARE(set.count(), 2);
    QCOMPARE(QGlobalConfig::GetInstance()->GetMapItemGroup(lobby->_key)->_rgba, QColor(8, 184, 0).rgba());

    // "Group Add": the new group is stored on the map and selected at once with its colour.
    whenShown<UI::AddMapItemGroupDialog>([](UI::AddMapItemGroupDialog *add) {
        add->nameEdit()->setText(QStringLiteral("Gate"));
        add->colorCombo()->selectIndex(2);
        add->slotClickedBtnOk();
    });
    dialog.groupAddButton()->click();
    QCOMPARE(dialog.groupCombo()->currentData()->text, QStringLiteral("Gate"));
    QCOMPARE(dialog.colorCombo()->currentData()->text, QStringLiteral("Blue"));
    const QString gate = dialog.groupCombo()->currentData()->data.toString();
    // Name and colour are joined in one column so that a single comparison covers both. Blue is 0,
    // 72, 184, so the row reads "Gate 4278208696".
    QCOMPARE(MapTest::sql(
                 QStringLiteral("SELECT _name || ' ' || _rgba FROM tbl_map_item_group WHERE _key = '%1';").arg(gate)),
             QStringLiteral("Gate %1").arg(QColor(0, 72, 184).rgba()));
    // The test's own map pointer sees the new key, so the add updated this shared record and not
    // just the table.
    QVERIFY(map->_item_group_keys.contains(gate));
}

void tst_MapDialogs::treeMenusOfferTheAddsOnlyWithAnEditor()
{
    // The editor is a static setting shared by all trees, so the test sets its starting state
    // itself and clears it again at the end, when the local editor is about to be destroyed.
    UI::PxMapTreeView::SetMapEditor(nullptr);
    UI::PxMapTreeView tree(nullptr, nullptr);
    QStandardItem *group = tree.findItem(m_g1->_key);
    QVERIFY(group);
    QCOMPARE(tree.menuActions(group), QList<QAction *> {tree.deleteAction()});
    QVERIFY(tree.menuActions(nullptr).isEmpty());

    UI::CMapDialogEditor editor;
    UI::PxMapTreeView::SetMapEditor(&editor);
    // The tree was built before the editor was set, yet it offers the adds now: the menu is worked
    // out at each call and not fixed at construction.
    QCOMPARE(tree.menuActions(group),
             (QList<QAction *> {tree.addMapGroupAction(), tree.addMapAction(), tree.deleteAction()}));
    QCOMPARE(tree.menuActions(nullptr), (QList<QAction *> {tree.addMapGroupAction(), tree.addMapAction()}));
    const tySpMap stored = MapTest::storeMap(QStringLiteral("Menu"), m_png);
    // The map went into the store after the tree had loaded, so the model is reloaded before its
    // row is looked up.
    tree.loadModelData();
    QCOMPARE(tree.menuActions(tree.findItem(stored->_key)),
             (QList<QAction *> {tree.addMapAction(), tree.deleteAction()}));
    UI::PxMapTreeView::SetMapEditor(nullptr);
}

void tst_MapDialogs::treeAddsMapAndGroupThroughTheDialogs()
{
    UI::CMapDialogEditor editor;
    UI::PxMapTreeView::SetMapEditor(&editor);
    UI::PxMapTreeView tree(nullptr, nullptr);
    // Despite the method's name, this number goes up by one when a map is added, and that is what
    // the check after the dialog uses.
    const int mapsBefore = tree.getGroupCount();
    const QString hall = writeFile(QStringLiteral("treehall.png"), m_png);

    // "Add Map" with G2 selected: the dialog preselects G2; the stored map sits under G2's row.
    tree.setCurrentIndex(tree.proxyModel()->mapFromSource(tree.findItem(m_g2->_key)->index()));
    whenShown<UI::AddMapDialog>([hall](UI::AddMapDialog *dialog) {
        dialog->nameEdit()->setText(QStringLiteral("Hall"));
        dialog->applyImagePath(hall);
        dialog->slotClickedBtnOk();
    });
    // trigger() returns once the dialog has closed, so the new row and record can be checked
    // directly afterwards.
    tree.addMapAction()->trigger();
    QCOMPARE(tree.getGroupCount(), mapsBefore + 1);
    const QString key = MapTest::sql(QStringLiteral("SELECT _key FROM tbl_map WHERE _name = 'Hall';"));
    QStandardItem *row = tree.findItem(key);
    QVERIFY2(row, qPrintable(key));
    QCOMPARE(row->parent(), tree.findItem(m_g2->_key));
    // The three columns come back joined by "|". The length of _filedata is compared with the
    // picture's size to show that the whole file was stored.
    QCOMPARE(MapTest::sql(QStringLiteral("SELECT _filename, _filepath, length(_filedata) FROM tbl_map "
                                         "WHERE _key = '%1';")
                              .arg(key)),
             QStringLiteral("treehall.png|%1|%2").arg(m_files.path()).arg(m_png.size()));
    QVERIFY(QGlobalConfig::GetInstance()->GetMapGroup(m_g2->_key)->_map_keys.contains(key));

    // "Add Map Group" with G1 selected makes a group under G1.
    tree.setCurrentIndex(tree.proxyModel()->mapFromSource(tree.findItem(m_g1->_key)->index()));
    whenShown<UI::AddMapGroupDialog>([](UI::AddMapGroupDialog *dialog) {
        dialog->nameEdit()->setText(QStringLiteral("East"));
        dialog->slotClickedBtnOk();
    });
    tree.addMapGroupAction()->trigger();
    QCOMPARE(MapTest::sql(QStringLiteral("SELECT _parent_key FROM tbl_map_group WHERE _name = 'East';")), m_g1->_key);
    const QString east = MapTest::sql(QStringLiteral("SELECT _key FROM tbl_map_group WHERE _name = 'East';"));
    QVERIFY(tree.findItem(east) && tree.findItem(east)->parent() == tree.findItem(m_g1->_key));

    // Cancel stores nothing.
    whenShown<UI::AddMapGroupDialog>([](UI::AddMapGroupDialog *dialog) { dialog->slotClickedBtnCancel(); });
    // The count is read after "East" was stored, so it already includes that group and has to stay
    // the same through the cancel.
    const QString groupsBefore = MapTest::sql(QStringLiteral("SELECT count(*) FROM tbl_map_group;"));
    tree.addMapGroupAction()->trigger();
    QCOMPARE(MapTest::sql(QStringLiteral("SELECT count(*) FROM tbl_map_group;")), groupsBefore);
    UI::PxMapTreeView::SetMapEditor(nullptr);
}

// MapTest::run stands where QTEST_MAIN would otherwise supply main(), and gets the test's name as
// text.
int main(int argc, char *argv[])
{
    return MapTest::run<tst_MapDialogs>(argc, argv, "tst_mapdialogs");
}
#include "tst_mapdialogs.moc"
