// The setup table header and the check-box picking list: header height, check box and column menu;
// row keys, marks by click, Ctrl+A, the literal search filter and one row numbering under it; and
// what a skin without line 1 or the check box pictures leaves.
#include "SetupKit/Framework/MenuDialog.h"
#include "SetupKit/Views/CmnHeaderView.h"
#include "SetupKit/Views/CmnSetupItemDelegates.h"
#include "SetupKit/Views/CmnSetupTblView.h"
#include "SetupKit/Views/SetupRoles.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "TrimmedSkin.h"
#include "Widgets/FlatStyle.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionButton>
#include <QTest>

namespace {

// The record goes straight into the shared holder, so no caller deletes it. Two calls with one
// GUID still make two records, which tells keying by GUID from keying by pointer.
TySpDeviceInfo device(const QString &name, const QString &guid)
{
    TySpDeviceInfo record(new DEVICE_INFO);
    record->SetDeviceName(name);
    record->SetGuid(guid);
    return record;
}

} // namespace

// A page that records the marks its table reports.
class RecordingPage : public QMenuDialog
{
    Q_OBJECT
public:
    RecordingPage()
        : QMenuDialog(nullptr, Qt::WindowFlags())
    { }
    // In the order reported, each entry a row and its new mark. Marking row 1 and unmarking it
    // again leaves {1, true}, {1, false}.
    QList<QPair<int, bool>> clicks;

public slots:
    // Appends without filtering, so a mark reported twice or for the wrong row shows up when a
    // test compares the list.
    void slotCheckClicked(int selectRow, bool bCheck) override { clicks.append({selectRow, bCheck}); }
};

// The skin is loaded once and shared; each test builds its own table or header on the stack, so no
// marks, filters or hidden columns carry over from one test to the next.
class TestSetupTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void headerIsSkinnedAndTogglesItsCheckBox();
    void columnMenuHidesAndShowsColumns();
    void sortOrdersSkipFirstAndLastSection();
    void rowsAreKeyedByRecord_data();
    void rowsAreKeyedByRecord();
    void clickOnTheBoxMarksTheRow();
    void releaseWithoutABoxChangesNothing();
    void ctrlASelectsAll();
    void searchIsLiteralAndIgnoresCase_data();
    void searchIsLiteralAndIgnoresCase();
    void oneRowNumberingUnderAFilter();
    void tableWithoutLineOneHasNothing();
    void withoutCheckBoxPicturesThePlatformStyleStays();

private:
    // The place to click for the check box of a row, in viewport coordinates. The row is counted
    // in the table's model(), thus as shown under a filter.
    QRect boxHitArea(const QCmnSetupTblView &table, int row) const;

    // Its skin pointer is filled in by initTestCase(). Tests that need a reduced skin use a
    // container of their own and leave this one alone.
    TestContainer m_container;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

// A failure here makes QtTest skip the test functions, so they may use m_skin without checking it
// for null.
void TestSetupTables::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_container.m_pSkinEntry = m_skin;
}

QRect TestSetupTables::boxHitArea(const QCmnSetupTblView &table, int row) const
{
    QStyleOptionButton box;
    // Only the left edge moves: a cell from x 0 gives a layout that starts at x 17. The click
    // tests aim at the result, so this offset has to agree with where the table looks for its box.
    box.rect = table.visualRect(table.model()->index(row, 0)).adjusted(17, 0, 0, 0);
    box.text = QStringLiteral("Dummy");
    // The table's own style is asked, so the hit area follows the indicator size of whatever style
    // the table has installed.
    return table.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, &table);
}

void TestSetupTables::headerIsSkinnedAndTogglesItsCheckBox()
{
    QTableView view;
    QStandardItemModel model(0, 3);
    auto *header = new QCmnHeaderView(&view, &m_container, true);
    // The captions are given before a model is attached. The check of section 1 below shows that
    // they reach the model's header data once setModel() has run.
    header->SetHeaderStringList({QStringLiteral("NAME"), QStringLiteral("IP"), QStringLiteral("MAC")});
    view.setHorizontalHeader(header);
    view.setModel(&model);
    view.resize(600, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(header->height(), 44);
    QVERIFY(qobject_cast<QFlatStyle *>(header->style()));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("IP"));

    // The captions are drawn centred: the middle of the second section differs from its edges.
    const QImage picture = header->viewport()->grab().toImage();
    // The pixel checks take widget coordinates as image coordinates, which holds at a device pixel
    // ratio of 1.
    const QColor fill = *m_skin->get_define_color(11);
    const int left = header->sectionPosition(1);
    bool captionInMiddle = false;
    // A window of 16 by 20 pixels round the middle of the section: one that starts at 100 and is
    // 100 wide is searched from x 142 to 157 and y 12 to 31. One pixel off the fill colour is
    // enough.
    for (int x = left + header->sectionSize(1) / 2 - 8; x < left + header->sectionSize(1) / 2 + 8; ++x) {
        for (int y = 12; y < 32; ++y)
            captionInMiddle |= picture.pixelColor(x, y) != fill;
    }
    QVERIFY(captionInMiddle);
    // The counterpart of the search above: near the left edge the fill must be plain. A section
    // painted in another colour throughout would pass the search but fail here.
    QCOMPARE(picture.pixelColor(left + 6, 22), fill);

    QSignalSpy spy(header, &QCmnHeaderView::signalSelectAllCheckBox);
    const QRect area = header->CheckBoxArea();
    QVERIFY(area.isValid());
    // Mouse events of a header go to its viewport, and the area is in the same coordinates. Two
    // clicks on one spot must report true and then false, so the box starts unmarked.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, area.center());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, area.center());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(left + 10, 10)); // off the box
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
}

void TestSetupTables::columnMenuHidesAndShowsColumns()
{
    QTableView view;
    QStandardItemModel model(0, 4);
    auto *header = new QCmnHeaderView(&view, &m_container, false);
    // DevInfo gets no menu entry, so from there on action and section numbers part: action 2 is
    // IP, which is section 3. MAC stands before it and is number 1 in both.
    header->SetHeaderStringList(
        {QStringLiteral("Title"), QStringLiteral("MAC"), QStringLiteral("DevInfo"), QStringLiteral("IP")});
    view.setHorizontalHeader(header);
    // Set before the model is attached, to show that attaching leaves the text of the unlisted
    // section alone.
    model.setHeaderData(2, Qt::Horizontal, QStringLiteral("untouched"));
    view.setModel(&model);

    const auto actions = header->ColumnMenu()->actions();
    QCOMPARE(actions.size(), 3);
    QStringList texts;
    for (QAction *action : actions)
        texts.append(action->text());
    QCOMPARE(texts, (QStringList {QStringLiteral("Title"), QStringLiteral("MAC"), QStringLiteral("IP")}));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("untouched"));
    // The first column is marked as shown and its action is disabled, so the menu offers no way to
    // hide it.
    QVERIFY(actions.at(0)->isChecked());
    QVERIFY(!actions.at(0)->isEnabled());
    QVERIFY(actions.at(1)->isEnabled());

    // trigger() flips a checkable action as a click in the menu would, and the section follows at
    // once: hidden after the first call, shown after the second.
    actions.at(1)->trigger();
    QVERIFY(header->isSectionHidden(1));
    actions.at(1)->trigger();
    QVERIFY(!header->isSectionHidden(1));

    // A language change gives every section its text, the unlisted one too.
    QEvent change(QEvent::LanguageChange);
    // sendEvent() returns only after the header has handled the event, so the new text can be
    // checked without running the event loop.
    QCoreApplication::sendEvent(header, &change);
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("DevInfo"));
}

void TestSetupTables::sortOrdersSkipFirstAndLastSection()
{
    QTableView view;
    QStandardItemModel model(0, 3);
    auto *header = new QCmnHeaderView(&view, &m_container, false);
    header->SetHeaderStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    view.setHorizontalHeader(header);
    view.setModel(&model);
    // Calling the signal emits it as a click on a caption would, without needing the pointer or a
    // visible view. Sections 0 and 2 are the first and last of three, so both requests must leave
    // the sort section at -1.
    header->sortIndicatorChanged(0, Qt::DescendingOrder);
    header->sortIndicatorChanged(2, Qt::DescendingOrder);
    QCOMPARE(header->SortSection(), -1);
    header->sortIndicatorChanged(1, Qt::DescendingOrder);
    QCOMPARE(header->SortSection(), 1);
    // 1 is the value of Qt::DescendingOrder.
    QCOMPARE(header->SortOrderOf(1), 1);

    // The arrow shows over the sorted middle section only while the pointer is on it, 4 pixels right
    // of where the centred caption starts.
    view.resize(600, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Moves the real pointer and then renders the header at once. The pictures differ only by what
    // the header draws for that pointer position, so they can be compared pixel by pixel.
    const auto grabAt = [&](QPoint global) {
        QCursor::setPos(global);
        return header->viewport()->grab().toImage();
    };
    // The view is 200 pixels high, so a point at y 250 lies below it: this is the picture without
    // an arrow that the others are held against.
    const QImage away = grabAt(view.mapToGlobal(QPoint(5, 250)));
    const auto pointerOn = [&](int section) {
        // Five pixels inside the section's right edge, at mid-height: a section from 100 to 200 is
        // pointed at in x 195. The arrow must appear though the pointer is not on the caption.
        return header->viewport()->mapToGlobal(
            QPoint(header->sectionPosition(section) + header->sectionSize(section) - 5, header->height() / 2));
    };
    const QImage onMiddle = grabAt(pointerOn(1));
    QVERIFY(onMiddle != away);
    // Only the arrow's box changed: 4 pixels right of the centred caption's start, s pixels wide.
    const int side = int(header->height() * 0.3);
    // With a section at 100, 100 wide, and a caption 8 wide, the caption starts at 146 and the
    // arrow's box covers x 150 to 162. The width comes from the header's own font, so the sum
    // holds for other fonts.
    const int captionLeft = header->sectionPosition(1)
        + (header->sectionSize(1) - header->fontMetrics().horizontalAdvance(QStringLiteral("B"))) / 2;
    const QRect box(captionLeft + 4, 0, side, header->height());
    for (int x = 0; x < away.width(); ++x) {
        for (int y = 0; y < away.height(); ++y) {
            if (away.pixel(x, y) != onMiddle.pixel(x, y))
                QVERIFY2(box.contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    // Over the first and the last section nothing is drawn, whatever was asked.
    QCOMPARE(grabAt(pointerOn(0)), away);
    QCOMPARE(grabAt(pointerOn(2)), away);
    // The views never sort: the header only records.
    QVERIFY(!view.isSortingEnabled());
}

void TestSetupTables::rowsAreKeyedByRecord_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("macs");
    QTest::addColumn<int>("rows");
    // Discovered devices: keyed by MAC, by name only without one.
    QTest::newRow("one device twice") << QStringList {"Cam", "Cam"} << QStringList {"00:11", "00:11"} << 1;
    // The MAC decides where there is one, so the equal names do not merge these two.
    QTest::newRow("one name, two MACs") << QStringList {"Cam", "Cam"} << QStringList {"00:11", "00:22"} << 2;
    // Without a MAC both fall back to the key "Cam", and the second insertion adds no row.
    QTest::newRow("one name, no MAC") << QStringList {"Cam", "Cam"} << QStringList {"", ""} << 1;
    // One is keyed by "00:11", the other by "Cam": the same name does not join a record with a MAC
    // to one without.
    QTest::newRow("a MAC and none") << QStringList {"Cam", "Cam"} << QStringList {"00:11", ""} << 2;
}

void TestSetupTables::rowsAreKeyedByRecord()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, macs);
    QFETCH(int, rows);
    QCmnSetupTblView table(nullptr, &m_container, true);
    // The test owns these records, also one whose insertion made no row, and so deletes them
    // itself.
    QList<QDeviceInfo *> infos;
    for (int i = 0; i < names.size(); ++i) {
        auto *info = new QDeviceInfo;
        info->deviceName = names.at(i);
        info->macAddress = macs.at(i);
        infos.append(info);
        table.insertItem(-1, info);
    }
    QCOMPARE(table.getRowCount(), rows);
    table.clear();
    qDeleteAll(infos); // rows go before their records

    // Registered devices: by GUID; one record twice is one row, one name under two GUIDs two.
    const TySpDeviceInfo first = device(QStringLiteral("Lobby"), QStringLiteral("{1}"));
    table.insertItem(-1, first);
    table.insertItem(-1, first);
    table.insertItem(0, device(QStringLiteral("Lobby"), QStringLiteral("{2}")));
    QCOMPARE(table.getRowCount(), 2);
    // Inserting at 0 put {2} in front of {1}, so the row order is {2}, {1}.
    QCOMPARE(table.getSelectIndexInfoEx(0)->GetGuid(), QStringLiteral("{2}"));
    QCOMPARE(table.getSelectIndexInfo(0), nullptr); // another kind
    table.updateItem(device(QStringLiteral("Lobby"), QStringLiteral("{9}")), true); // no row: nothing
    QCOMPARE(table.getChecked(0) || table.getChecked(1), false);
}

void TestSetupTables::clickOnTheBoxMarksTheRow()
{
    RecordingPage page;
    auto *table = new QCmnSetupTblView(&page, &m_container, true);
    page.resize(300, 200);
    table->resize(300, 200);
    table->insertItem(-1, device(QStringLiteral("Camera 1"), QStringLiteral("{1}")));
    table->insertItem(-1, device(QStringLiteral("Camera 2"), QStringLiteral("{2}")));
    page.ShowWindow(true);
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // Taken once the page is exposed, when the rows have their final place, and used for the whole
    // sequence of clicks.
    const QPoint box = boxHitArea(*table, 1).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, box);
    // The role holds Qt::CheckState values as numbers: 2 is checked, 0 is unchecked.
    QCOMPARE(table->model()->index(1, 0).data(SetupRole::CheckState).toInt(), 2);
    QCOMPARE(table->getChecked(1), true);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, box);
    QCOMPARE(table->model()->index(1, 0).data(SetupRole::CheckState).toInt(), 0);
    // A press alone changes nothing.
    QTest::mousePress(table->viewport(), Qt::LeftButton, {}, box);
    QCOMPARE(table->getChecked(1), false);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, box);
    // The lone press added no entry; its release made the third. The extra parentheses keep the
    // commas of the template arguments and the braces from splitting the macro's arguments.
    QCOMPARE((page.clicks), (QList<QPair<int, bool>> {{1, true}, {1, false}, {1, true}}));
    // Off the box, on the row's text: no mark.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, box + QPoint(120, 0));
    QCOMPARE(page.clicks.size(), 3);
}

void TestSetupTables::releaseWithoutABoxChangesNothing()
{
    RecordingPage page;
    auto *table = new QCmnSetupTblView(&page, &m_container, false);
    table->resize(300, 200);
    table->insertItem(-1, device(QStringLiteral("Camera 1"), QStringLiteral("{1}")));
    page.ShowWindow(true);
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, boxHitArea(*table, 0).center());
    QVERIFY(page.clicks.isEmpty());
    // Without a check box the role has no value at all, which is not the same as 0 for unchecked.
    QVERIFY(!table->model()->index(0, 0).data(SetupRole::CheckState).isValid());
    QCOMPARE(table->getChecked(0), false);
    // A mark can still be set from code: the missing box only takes away the click and the role's
    // value.
    table->updateItem(table->getSelectIndexInfoEx(0), true);
    QCOMPARE(table->getChecked(0), true);
}

void TestSetupTables::ctrlASelectsAll()
{
    QCmnSetupTblView table(nullptr, &m_container, true);
    for (int i = 0; i < 3; ++i)
        table.insertItem(-1, device(QStringLiteral("Camera %1").arg(i), QStringLiteral("{%1}").arg(i)));
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QSignalSpy spy(&table, &QCmnSetupTblView::selectionAll);
    QTest::keyClick(&table, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(spy.size(), 1);
    // selectedRows() counts a row only when it is selected across all its columns.
    QCOMPARE(table.selectionModel()->selectedRows().size(), 3);
}

void TestSetupTables::searchIsLiteralAndIgnoresCase_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    // The same names in the same order as the test inserts them. The comparison includes the
    // order, so the two lists must be changed together.
    const QStringList all {"Camera 1", "CAM-2", "Door", "Gate v1.2", "Yard (east)"};
    QTest::newRow("cam") << "cam" << QStringList {"Camera 1", "CAM-2"};
    QTest::newRow("full stop") << "." << QStringList {"Gate v1.2"};
    QTest::newRow("open parenthesis") << "(" << QStringList {"Yard (east)"};
    // Read as a pattern this would match "Camera 1" and "CAM-2"; read literally it occurs in no
    // name.
    QTest::newRow("pattern characters") << "a.*" << QStringList {};
    QTest::newRow("empty") << "" << all;
}

void TestSetupTables::searchIsLiteralAndIgnoresCase()
{
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    QCmnSetupTblView table(nullptr, &m_container, true);
    int guid = 0;
    // The running number gives each device its own GUID, and so its own row.
    for (const char *name : {"Camera 1", "CAM-2", "Door", "Gate v1.2", "Yard (east)"})
        table.insertItem(-1, device(QString::fromLatin1(name), QString::number(++guid)));
    table.slotKeyboardSearch(search);
    QStringList names;
    for (int i = 0; i < table.getRowCount(); ++i)
        names.append(table.getSelectIndexInfoEx(i)->GetDeviceName());
    QCOMPARE(names, shown);
}

// While "cam" hides Door, every numbered operation counts the rows as shown.
void TestSetupTables::oneRowNumberingUnderAFilter()
{
    QCmnSetupTblView table(nullptr, &m_container, true);
    const TySpDeviceInfo door = device(QStringLiteral("Door"), QStringLiteral("{d}"));
    table.insertItem(-1, door);
    table.insertItem(-1, device(QStringLiteral("Camera 1"), QStringLiteral("{1}")));
    table.insertItem(-1, device(QStringLiteral("CAM-2"), QStringLiteral("{2}")));
    // Door is marked before it is hidden, so a lookup that counted hidden rows would find a mark
    // at row 0, where the shown Camera 1 has none.
    table.updateItem(door, true);
    table.slotKeyboardSearch(QStringLiteral("cam"));
    // Shown row 1 is CAM-2, third in the full list. Counted there, index 1 would be Camera 1 and
    // the wrong device would be marked.
    table.updateItem(table.getSelectIndexInfoEx(1), true);

    QCOMPARE(table.getRowCount(), 2);
    for (int i = 0; i < table.getRowCount(); ++i) {
        const TySpDeviceInfo record = table.getSelectIndexInfoEx(i);
        QVERIFY(record);
        QCOMPARE(table.getChecked(i), record->GetGuid() == QStringLiteral("{2}"));
    }
    // Index 2 exists in the full list of three but not among the two shown: it gives a null record
    // and no mark.
    QVERIFY(!table.getSelectIndexInfoEx(2));
    QCOMPARE(table.getChecked(2), false);

    // Removing by a shown index removes that device, not the hidden one at the same list row.
    table.removeItem(table.model()->index(0, 0));
    table.slotKeyboardSearch(QString());
    QCOMPARE(table.getRowCount(), 2);
    QCOMPARE(table.getSelectIndexInfoEx(0), door);
    QCOMPARE(table.getSelectIndexInfoEx(1)->GetDeviceName(), QStringLiteral("CAM-2"));
    // An insertion at a shown row lands before the device shown there.
    table.slotKeyboardSearch(QStringLiteral("cam"));
    // The full list becomes Door, Cam 0, CAM-2. The new name matches the filter, so it can be read
    // back at shown row 0.
    table.insertItem(0, device(QStringLiteral("Cam 0"), QStringLiteral("{0}")));
    QCOMPARE(table.getSelectIndexInfoEx(0)->GetDeviceName(), QStringLiteral("Cam 0"));
    // Called while Door is hidden and still marked. The loop after the filter is cleared shows
    // that clearing all marks reaches hidden rows too.
    table.updateAllItem(false);
    table.slotKeyboardSearch(QString());
    for (int i = 0; i < table.getRowCount(); ++i)
        QCOMPARE(table.getChecked(i), false);
}

void TestSetupTables::tableWithoutLineOneHasNothing()
{
    TrimmedSkin trimmed(m_skin);
    // The numbers listed here are the skin lines left out. Skin, container and table are declared
    // in this order so that each is destroyed before what it points to.
    trimmed.lines = {1};
    TestContainer container;
    container.m_pSkinEntry = &trimmed;
    QCmnSetupTblView table(nullptr, &container, true);
    QCOMPARE(table.sourceModel(), nullptr);
    QCOMPARE(table.cmnHeader(), nullptr);
    QCOMPARE(table.itemPainter(), nullptr);
    // With no model behind the table, these calls must do nothing and the queries must give their
    // empty answers: no rows, no mark, a null record, false.
    table.insertItem(-1, device(QStringLiteral("Camera 1"), QStringLiteral("{1}")));
    table.slotKeyboardSearch(QStringLiteral("cam"));
    table.updateAllItem(true);
    QCOMPARE(table.getRowCount(), 0);
    QCOMPARE(table.getChecked(0), false);
    QVERIFY(!table.getSelectIndexInfoEx(0));
    QCOMPARE(table.setItemBackgroundColor(Qt::red, Qt::red, Qt::red, Qt::red), false);

    QTableView view;
    QStandardItemModel model(0, 2);
    auto *header = new QCmnHeaderView(&view, &container, true);
    view.setHorizontalHeader(header);
    view.setModel(&model);
    // 44 is the height a header gets from the full skin; here the platform's own height and style
    // remain.
    QVERIFY(header->height() != 44);
    QVERIFY(!qobject_cast<QFlatStyle *>(header->style()));
}

void TestSetupTables::withoutCheckBoxPicturesThePlatformStyleStays()
{
    TrimmedSkin trimmed(m_skin);
    trimmed.buttonImages = {79, 80};
    TestContainer container;
    container.m_pSkinEntry = &trimmed;
    QCmnSetupTblView table(nullptr, &container, true);
    QVERIFY(table.sourceModel());
    QVERIFY(!qobject_cast<QFlatStyle *>(table.style()));
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QSignalSpy spy(&table, &QCmnSetupTblView::selectionAll);
    QTest::keyClick(&table, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(spy.size(), 0);

    QCmnSetupTblView plain(nullptr, &container, false); // needs no check box pictures
    QVERIFY(qobject_cast<QFlatStyle *>(plain.style()));
}

QTEST_MAIN(TestSetupTables)
#include "tst_setuptables.moc"
