/*
 * Drives one combo box through its public calls and through mouse and key events, then compares
 * what the face, the list, the change signal and the records show. Apart from the position test,
 * each test builds a Fixture, which shows a box without rows, and puts in the records it needs. A
 * click on a row takes effect once the event loop runs, so tests wait for the signal with
 * QTRY_COMPARE, while the select calls report before they return. Ownership runs two ways: a
 * record passed in stays with the caller, and a record the box makes goes with its row.
 */
#include "Widgets/OrviaCombobox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSharedPointer>
#include <QSignalSpy>
#include <QTest>

// Lets a QVariant carry the shared pointer that recordsTheBoxMadeGoWithTheirRows stores as a
// record's data.
Q_DECLARE_METATYPE(QSharedPointer<int>)

namespace {

// Fills the five state slots of each role with one colour. The tests here compare no colour of the
// box, so its states need not look different.
PaletteData palette()
{
    PaletteData p;
    for (int i = 0; i < 5; ++i) {
        p.textColors[i] = QColor(220, 220, 220);
        p.bgColors[i] = QColor(20, 30, 40);
        p.borderColors[i] = QColor(60, 60, 60);
    }
    return p;
}

// Records outlive the box, as the box's callers keep them.
struct Records
{
    QList<QOrviaDroplistItemData *> all;
    ~Records() { qDeleteAll(all); }
    // Makes a record and keeps it for the destructor to free, so a test must not delete it.
    // Records join the list in the order they are made, so a test that makes one per row can read
    // row i back as all.at(i). Without a key a record gets 0 and shares it with others made that
    // way, so give keys to records that a lookup must tell apart.
    QOrviaDroplistItemData *make(int style, const QString &text, qint64 key = 0, bool isAll = false)
    {
        auto *record = new QOrviaDroplistItemData(style);
        record->text = text;
        record->key = key;
        record->all = isAll;
        all << record;
        return record;
    }
};

class Fixture
{
public:
    // Shows a parentless 200 by 30 box with no rows, ready for clicks on its face. The expected
    // list width of 198 in listHeight depends on this 200.
    Fixture()
        : box(palette(), palette(), nullptr)
    {
        closed = QPixmap(10, 6);
        closed.fill(Qt::white);
        open = closed;
        check = QPixmap(12, 12);
        check.fill(Qt::green);
        box.setDropdownPm(&closed, &open);
        box.setSize(200, 30);
        box.move(100, 100);
        box.show();
    }
    // The box is given pointers to closed and open, and check records point to check. Members are
    // destroyed in reverse order of declaration, so the pixmaps must stay above the box to outlive
    // it.
    QPixmap closed, open, check;
    QOrviaCombobox box;
    Records records;
};

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test: it fills the table for the slot of the same name, which then runs once per row.
class TestOrviaCombobox : public QObject
{
    Q_OBJECT
private slots:
    void autoPosition_data();
    void autoPosition();
    void listHeight_data();
    void listHeight();
    void emptyBox();
    void singleChoiceClosesListAndShowsText();
    void checkEntriesKeepListOpenWithSummary();
    void checkEntriesWithoutAllShowLastClicked();
    void selectIndexRules();
    void selectRecordRules();
    void separatorClickChangesNothing();
    void queuedClickOfRemovedRowIsIgnored();
    void removedAndReplacedRowsAreDeletedRecordsKept();
    void recordsTheBoxMadeGoWithTheirRows();
    void lookupsTakeFirstMatch();
    void listClosesOnEscapeAndOutsidePressAndStaysClosed();
    void quickSecondPressOnTheFaceClosesTheList();
};

// The list goes right below the anchor if it ends within the screen, and otherwise right above it;
// x stays the anchor's. In the first row the top is 100 + 30 = 130 and the end 130 + 220 = 350,
// far inside 1080.
void TestOrviaCombobox::autoPosition_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("position");
    const QRect first(0, 0, 1920, 1080);
    const QRect second(0, 1080, 1920, 1080); // a second screen below the first
    QTest::newRow("room below") << QRect(101, 100, 198, 30) << 220 << first << QPoint(101, 130);
    // The limit itself still counts as room: 830 + 30 + 220 = 1080, the screen's height.
    QTest::newRow("exactly fits") << QRect(101, 830, 198, 30) << 220 << first << QPoint(101, 860);
    // One pixel lower gives 1081, so the list turns upward and its top is 831 - 220 = 611.
    QTest::newRow("one pixel short") << QRect(101, 831, 198, 30) << 220 << first << QPoint(101, 611);
    QTest::newRow("near the bottom") << QRect(101, 1040, 198, 30) << 231 << first << QPoint(101, 809);
    // The second screen ends at 1080 + 1080 = 2160. The list would end at 1230 + 231 = 1461, which
    // fits, although it is past the first screen's 1080.
    QTest::newRow("top of second screen opens down") << QRect(101, 1200, 198, 30) << 231 << second << QPoint(101, 1230);
    // Here 2100 + 30 + 231 = 2361 passes 2160, so the top is 2100 - 231 = 1869.
    QTest::newRow("bottom of second screen opens up")
        << QRect(101, 2100, 198, 30) << 231 << second << QPoint(101, 1869);
}

// Compared with the screen's height, a box anywhere on a screen below another always opened its list
// upward; the bottom of the screen's available geometry is the limit.
void TestOrviaCombobox::autoPosition()
{
    QFETCH(QRect, anchor);
    QFETCH(int, height);
    QFETCH(QRect, screen);
    QFETCH(QPoint, position);
    // The function is static and gets the screen as a rectangle, so the two-screen rows need
    // neither a box nor a second screen on the test machine.
    QCOMPARE(QOrviaCombobox::autoDropPosition(anchor, height, screen), position);
}

// An entry adds 22 pixels and a separator 2, up to a limit of 231. Ten entries give 220; eleven
// would need 242 and are cut to 231, which shows ten and a half rows, and twenty get the same
// height.
void TestOrviaCombobox::listHeight_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("separators");
    QTest::addColumn<int>("height");
    QTest::newRow("ten") << 10 << 0 << 220;
    QTest::newRow("eleven") << 11 << 0 << 231;
    QTest::newRow("twenty") << 20 << 0 << 231;
    // 9 x 22 = 198, and the separator adds the last 2.
    QTest::newRow("nine and a separator") << 9 << 1 << 200;
    QTest::newRow("eleven and separators") << 11 << 3 << 231;
}

void TestOrviaCombobox::listHeight()
{
    QFETCH(int, entries);
    QFETCH(int, separators);
    QFETCH(int, height);
    Fixture f;
    for (int i = 0; i < entries; ++i) {
        f.box.insertitem(f.records.make(DropListItem_Text, QStringLiteral("entry %1").arg(i), i));
        // A separator follows each of the first entries, so the table needs at least as many
        // entries as separators. With 11 and 3 the order is entry 0, separator, entry 1,
        // separator, entry 2, separator, then entries 3 to 10: 242 + 6 = 248, cut to 231.
        if (i < separators)
            f.box.insertitem(f.records.make(DropListItem_Separator, QString()));
    }
    QTest::mouseClick(f.box.face(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(f.box.dropList()->isVisible());
    QCOMPARE(f.box.dropList()->height(), height);
    QCOMPARE(f.box.dropList()->width(), 198);
    QCOMPARE(f.box.face()->comboState(), eComboState_Pressed);
}

// With no rows there is no current index and no current record, and the face still works as a
// toggle: the list opens with height 0, counts as visible and closes on the second click.
void TestOrviaCombobox::emptyBox()
{
    Fixture f;
    QCOMPARE(f.box.currentIndex(), -1);
    QVERIFY(!f.box.currentData());
    QTest::mouseClick(f.box.face(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(f.box.dropList()->isVisible());
    QCOMPARE(f.box.dropList()->height(), 0);
    // The face toggles the list closed again.
    QTest::mouseClick(f.box.face(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(!f.box.dropList()->isVisible());
    QCOMPARE(f.box.face()->comboState(), eComboState_Normal);
}

// Choosing a text row does four things: it closes the list, sets the index, copies the row's text
// to the face and marks the row's record as checked. Rows not chosen stay unchecked.
void TestOrviaCombobox::singleChoiceClosesListAndShowsText()
{
    Fixture f;
    for (int i = 0; i < 3; ++i)
        f.box.insertitem(f.records.make(DropListItem_Text, QStringLiteral("entry %1").arg(i), i));
    QSignalSpy changes(&f.box, &QOrviaCombobox::itemChange);
    QTest::mouseClick(f.box.face(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QOrviaDroplistItem *row = f.box.dropList()->rows().at(1);
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // The wait runs the event loop, which the click needs before the choice is made. The checks
    // below would come too early without it.
    QTRY_COMPARE(changes.count(), 1);
    QVERIFY(!f.box.dropList()->isVisible());
    QCOMPARE(f.box.currentIndex(), 1);
    QCOMPARE(f.box.face()->text(), QStringLiteral("entry 1"));
    QVERIFY(f.records.all.at(1)->checked);
    QVERIFY(!f.records.all.at(0)->checked);
}

// Follows the summary through six clicks. The record made with isAll set mirrors the other three:
// it becomes checked when A, B and C are, and loses its check as soon as one of them does. The
// list stays open throughout, so one opening serves all the clicks.
void TestOrviaCombobox::checkEntriesKeepListOpenWithSummary()
{
    Fixture f;
    QList<QOrviaDroplistItemData *> made;
    made << f.records.make(DropListItem_CheckText, QStringLiteral("All"), 0, true);
    for (const char *text : {"A", "B", "C"})
        made << f.records.make(DropListItem_CheckText, QString::fromLatin1(text));
    for (QOrviaDroplistItemData *record : made) {
        record->checkImage = &f.check;
        f.box.insertitem(record);
    }
    QSignalSpy changes(&f.box, &QOrviaCombobox::itemChange);
    QTest::mouseClick(f.box.face(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // The rows stand in insertion order: 0 is the "all" entry, 1 to 3 are A, B and C.
    const auto rows = f.box.dropList()->rows();
    QTest::mouseClick(rows.at(1), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTRY_COMPARE(changes.count(), 1);
    QVERIFY(f.box.dropList()->isVisible());
    // Each checked text is followed by a comma and a space, the last one too.
    QCOMPARE(f.box.face()->summaryText(), QStringLiteral("A, "));
    QTest::mouseClick(rows.at(2), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseClick(rows.at(3), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // The two clicks above are awaited together, so the count goes from 1 to 3.
    QTRY_COMPARE(changes.count(), 3);
    // Every entry checked: the "all" entry is checked and named.
    QVERIFY(made.at(0)->checked);
    QCOMPARE(f.box.face()->summaryText(), QStringLiteral("All"));
    QTest::mouseClick(rows.at(2), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTRY_COMPARE(changes.count(), 4);
    QVERIFY(!made.at(0)->checked);
    QCOMPARE(f.box.face()->summaryText(), QStringLiteral("A, C, "));
    // The "all" entry checks and clears every entry.
    QTest::mouseClick(rows.at(0), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTRY_COMPARE(changes.count(), 5);
    // The "all" record counts as checked data as well, hence 3 + 1 = 4. The click changed several
    // records but sent one signal, from 4 to 5.
    QCOMPARE(f.box.getCheckedData().size(), 4);
    QCOMPARE(f.box.face()->summaryText(), QStringLiteral("All"));
    QTest::mouseClick(rows.at(0), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTRY_COMPARE(changes.count(), 6);
    QCOMPARE(f.box.getCheckedData().size(), 0);
    QCOMPARE(f.box.face()->summaryText(), QString());
    QVERIFY(f.box.dropList()->isVisible());
}

// Without an "all" entry the face shows the text of the last entry chosen, with no comma after it.
// B is chosen first and A second, so "A" is expected and not a list of both.
void TestOrviaCombobox::checkEntriesWithoutAllShowLastClicked()
{
    Fixture f;
    for (const char *text : {"A", "B"}) {
        QOrviaDroplistItemData *record = f.records.make(DropListItem_CheckText, QString::fromLatin1(text));
        record->checkImage = &f.check;
        f.box.insertitem(record);
    }
    f.box.selectIndex(1);
    f.box.selectIndex(0);
    QCOMPARE(f.box.face()->summaryText(), QStringLiteral("A"));
}

// One signal is sent for a real change and none for the other cases. Choosing index 2 again is
// silent. Index 7, past the three rows, drops the selection: the index becomes -1 and the old
// record loses its check, still without a signal.
void TestOrviaCombobox::selectIndexRules()
{
    Fixture f;
    for (int i = 0; i < 3; ++i)
        f.box.insertitem(f.records.make(DropListItem_Text, QStringLiteral("entry %1").arg(i), i));
    QSignalSpy changes(&f.box, &QOrviaCombobox::itemChange);
    f.box.selectIndex(2);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(f.box.currentIndex(), 2);
    f.box.selectIndex(2);
    QCOMPARE(changes.count(), 1);
    f.box.selectIndex(7);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(f.box.currentIndex(), -1);
    QVERIFY(!f.records.all.at(2)->checked);
}

// Selecting by record or by key follows similar rules. A null record sends no signal, a known key
// selects its row with one signal, and a record that has no row here clears the selection
// silently.
void TestOrviaCombobox::selectRecordRules()
{
    Fixture f;
    f.box.insertitem(f.records.make(DropListItem_Text, QStringLiteral("one"), 1));
    f.box.insertitem(f.records.make(DropListItem_Text, QStringLiteral("two"), 2));
    QSignalSpy changes(&f.box, &QOrviaCombobox::itemChange);
    // The cast picks the overload that takes a record; a bare nullptr would not say which one is
    // meant.
    f.box.selectItem(static_cast<QOrviaDroplistItemData *>(nullptr));
    QCOMPARE(changes.count(), 0);
    // An unsigned 64-bit value picks the overload that looks up the key, so this selects the
    // record with key 2 and not the row at index 2.
    f.box.selectItem(2ULL);
    QCOMPARE(f.box.currentData(), f.records.all.at(1));
    QOrviaDroplistItemData *stranger = f.records.make(DropListItem_Text, QStringLiteral("elsewhere"));
    f.box.selectItem(stranger);
    QVERIFY(!f.box.currentData());
    QCOMPARE(changes.count(), 1);
}

// The click on a separator does send itemChange, but the current record, its check and the open
// list stay as they were. A receiver must therefore not take the signal as proof of a new choice.
void TestOrviaCombobox::separatorClickChangesNothing()
{
    Fixture f;
    f.box.insertitem(f.records.make(DropListItem_Text, QStringLiteral("one"), 1));
    f.box.insertitem(f.records.make(DropListItem_Separator, QString()));
    f.box.selectIndex(0);
    // The spy starts after selectIndex, so that call's own signal is not counted.
    QSignalSpy changes(&f.box, &QOrviaCombobox::itemChange);
    QTest::mouseClick(f.box.face(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // The point is at y = 1 because a separator is just 2 pixels high.
    QTest::mouseClick(f.box.dropList()->rows().at(1), Qt::LeftButton, Qt::NoModifier, QPoint(10, 1));
    QTRY_COMPARE(changes.count(), 1);
    QCOMPARE(f.box.currentData(), f.records.all.at(0));
    QVERIFY(f.records.all.at(0)->checked);
    QVERIFY(f.box.dropList()->isVisible());
}

// The row is removed between the click and the moment the click is handled. The box must then drop
// the click, as acting on it would reach a row that is gone.
void TestOrviaCombobox::queuedClickOfRemovedRowIsIgnored()
{
    Fixture f;
    f.box.insertitem(f.records.make(DropListItem_Text, QStringLiteral("one"), 1));
    QSignalSpy changes(&f.box, &QOrviaCombobox::itemChange);
    QOrviaDroplistItem *row = f.box.dropList()->rows().first();
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    f.box.removeitemAll();
    // Gives the waiting click time to arrive; a count of 0 checked at once would prove nothing.
    QTest::qWait(50);
    QCOMPARE(changes.count(), 0);
    QVERIFY(!f.box.currentData());
}

// updateitem puts a new row in the place of the old one, so the count stays at 2. The QPointers
// turn null when the old rows are destroyed, which may happen later in the event loop, hence
// QTRY_VERIFY.
void TestOrviaCombobox::removedAndReplacedRowsAreDeletedRecordsKept()
{
    Fixture f;
    f.box.insertitem(f.records.make(DropListItem_Text, QStringLiteral("one"), 1));
    f.box.insertitem(f.records.make(DropListItem_Text, QStringLiteral("two"), 2));
    QPointer<QOrviaDroplistItem> replaced = f.box.dropList()->rows().at(0);
    f.box.updateitem(0, f.records.make(DropListItem_Text, QStringLiteral("three"), 3));
    QCOMPARE(f.box.dropList()->rows().size(), 2);
    QCOMPARE(f.box.dropList()->rows().at(0)->record()->text, QStringLiteral("three"));
    QTRY_VERIFY(replaced.isNull());
    QPointer<QOrviaDroplistItem> removed = f.box.dropList()->rows().at(1);
    f.box.removeitemAll();
    QTRY_VERIFY(removed.isNull());
    // The records are still the caller's to read (and to free, in the fixture).
    QCOMPARE(f.records.all.at(1)->text, QStringLiteral("two"));
}

// insertitem(style, text, data[, key]) makes its record itself, and no removal nor the box's end
// deleted it. A shared value in the record's data tells when the record goes.
void TestOrviaCombobox::recordsTheBoxMadeGoWithTheirRows()
{
    // Declared outside the block so that they can still be read after the fixture is gone.
    QWeakPointer<int> removed, keyed, replaced, last;
    {
        Fixture f;
        // The local pointer and the returned QVariant are both gone once the insert statement
        // ends, so the copy in the record is the last strong reference. The weak pointer then
        // turns null exactly when that record is destroyed.
        const auto track = [](QWeakPointer<int> *weak) {
            QSharedPointer<int> value(new int(0));
            *weak = value;
            return QVariant::fromValue(value);
        };
        f.box.insertitem(DropListItem_Text, QStringLiteral("one"), track(&removed));
        f.box.insertitem(DropListItem_Text, QStringLiteral("two"), track(&keyed), 2);
        QCOMPARE(f.box.itemData(2)->text, QStringLiteral("two"));
        f.box.selectIndex(1);
        QVERIFY(!removed.isNull() && !keyed.isNull());
        f.box.removeitemAll();
        QTRY_VERIFY(removed.isNull() && keyed.isNull());
        QVERIFY(!f.box.currentData()); // the face shows no record that went

        f.box.insertitem(DropListItem_Text, QStringLiteral("three"), track(&replaced));
        // The new record belongs to the caller, but the one it replaces was made by the box and
        // must go with its row.
        f.box.updateitem(0, f.records.make(DropListItem_Text, QStringLiteral("caller's")));
        QTRY_VERIFY(replaced.isNull());
        f.box.insertitem(DropListItem_Text, QStringLiteral("four"), track(&last));
        QVERIFY(!last.isNull());
    }
    // A plain QVERIFY, with no wait: the record must be gone by the time the box's destructor has
    // returned.
    QVERIFY(last.isNull());
}

// Keys need not be unique. Both lookups return the first row in order that has the key, and null
// when none has it.
void TestOrviaCombobox::lookupsTakeFirstMatch()
{
    Fixture f;
    f.box.insertitem(f.records.make(DropListItem_Text, QStringLiteral("first"), 5));
    f.box.insertitem(f.records.make(DropListItem_Text, QStringLiteral("second"), 5));
    QCOMPARE(f.box.itemData(5)->text, QStringLiteral("first"));
    QCOMPARE(f.box.item(5), f.box.dropList()->rows().at(0));
    QVERIFY(!f.box.itemData(9));
    QVERIFY(!f.box.item(9));
}

// Checks two ways to close the list, by Escape and by a press outside it. Both must also return
// the face to its normal state.
void TestOrviaCombobox::listClosesOnEscapeAndOutsidePressAndStaysClosed()
{
    Fixture f;
    f.box.insertitem(f.records.make(DropListItem_Text, QStringLiteral("one"), 1));
    QOrviaDroplist *list = f.box.dropList();
    QTest::mouseClick(f.box.face(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(list->isVisible());
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(!list->isVisible());
    QCOMPARE(f.box.face()->comboState(), eComboState_Normal);

    QTest::mouseClick(f.box.face(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(list->isVisible());
    // A press outside the list, as the pop-up receives it under its grab.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(-20, -20), QPointF(-20, -20), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(list, &press);
    QVERIFY(!list->isVisible());
    // Losing activation may follow the press that closed the list. It must not open the list
    // again, and the short wait lets any delayed work show itself.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(list, &deactivate);
    QTest::qWait(20);
    QVERIFY(!list->isVisible());
    QCOMPARE(f.box.face()->comboState(), eComboState_Normal);
}

// A press on the face soon after the one that opened the list reaches the pop-up as a double-click
// without a press; the list ignored it and stayed open.
void TestOrviaCombobox::quickSecondPressOnTheFaceClosesTheList()
{
    Fixture f;
    f.box.insertitem(f.records.make(DropListItem_Text, QStringLiteral("one"), 1));
    QOrviaDroplist *list = f.box.dropList();
    QTest::mouseClick(f.box.face(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(list->isVisible());
    // The pop-up receives the event in its own coordinates though the pointer is over the face.
    // Mapping through global coordinates gives that point, which lies outside the list.
    const QPoint onFace = f.box.face()->mapToGlobal(QPoint(10, 10));
    const QPoint local = list->mapFromGlobal(onFace);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(local), QPointF(local), QPointF(onFace), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &twice);
    QVERIFY(!list->isVisible());
    // When a pop-up closes on an outside press, Qt can replay that press to the widget below. Here
    // that is the face, which would open the list again; this attribute stops the replay.
    QVERIFY(list->testAttribute(Qt::WA_NoMouseReplay));
    QCOMPARE(f.box.face()->comboState(), eComboState_Normal);
}

QTEST_MAIN(TestOrviaCombobox)
#include "tst_orviacombobox.moc"
