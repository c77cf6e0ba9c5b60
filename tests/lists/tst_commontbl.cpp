// The flat-table base offscreen: the common model's rows by record (texts, identities, check
// states, export rows and their progress cells), the header's height, sort orders and titles, the
// base cell painter's fills, and the progress cell's three pictures.
#include "Config/GlobalConfig.h"
#include "Lists/CommonTblDelegate.h"
#include "Lists/CommonTblHeaderView.h"
#include "Lists/CommonTblListModel.h"
#include "Lists/ProgressItem.h"
#include "SkinLoader.h"
#include "Widgets/WidgetSkin.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTranslator>

#include <memory>

// Compares what the flat table's classes return or paint with fixed values, using one skin that
// initTestCase loads first. Qt Test runs that step before the other slots and skips them if it
// fails, so the rest may use m_skin unchecked. Model tests insert a record, look it up or update
// it through the overload for its type, and read the cells back by role. Header and delegate tests
// put their object into a QTableView on the stack, while the painting tests render into a QImage
// and compare pixels. Each test builds its own model, so no rows pass from one test to the next.
class tst_CommonTbl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sizeTexts_data();
    void sizeTexts();
    void timeTextKeepsBothBlanks();
    void exportRowsAndTheirCells();
    void rowsOwnTheirProgressCells();
    void identities();
    void logRowsAreFoundHoweverTheyComeAndGo();
    void numberedRows();
    void deviceRowsAndCheckStates();
    void bookmarkOfAGoneDevice();
    void headerHeights();
    void headerSortOrders();
    void headerTitles();
    void headerSelectAllBox();
    void cellFills();
    void progressCellPictures_data();
    void progressCellPictures();

private:
    // Set once in initTestCase and handed on as a raw pointer; this class does not delete it.
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

namespace {

// The file name follows from the id, so task(2, ...) is "clip2.mp4". Rows are matched by the id
// alone: the tests call this again with the same id but another progress, state or size to update
// or remove a row they inserted earlier.
ExportTaskInfo task(quint64 id, int progress, EXPORT_ROW_STATE state, quint64 size = 0)
{
    ExportTaskInfo info;
    info.nTaskId = id;
    info.strFileName = QStringLiteral("clip%1.mp4").arg(id);
    info.nSize = size;
    info.eStatus = state;
    info.nProgress = progress;
    return info;
}

// Answers every header title with a marked text, to see titles translated again.
class MarkingTranslator : public QTranslator
{
public:
    // The null string returned for other contexts means "no translation here", so Qt goes on to
    // the next translator and at last to the source text. Only the header's titles get the "~"
    // mark.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "QCommonTblHeaderView") != 0)
            return QString();
        return QStringLiteral("~") + QString::fromUtf8(source);
    }
    // A translator that has loaded no file reports itself empty. Qt's installTranslator then
    // returns false and sends no language change, so without this override headerTitles could not
    // see its titles translated again.
    bool isEmpty() const override { return false; }
};

} // namespace

void tst_CommonTbl::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    // The skin is set in two process-wide places, the widgets' current skin and the configuration,
    // besides being passed to the constructors in the tests.
    UI::SetCurrentSkin(m_skin);
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
    // Text formatted through a default QLocale now has a point as its decimal separator on every
    // machine, as expected texts such as "1.5GB" need.
    QLocale::setDefault(QLocale::c());
}

void tst_CommonTbl::sizeTexts_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << quint64(0) << "0.0MB";
    // One byte short of 1024 * 1024 * 1024. The unit is chosen from the byte count before
    // rounding, so 1023.999999 MB stays in MB and is rounded up to "1024.0MB" instead of turning
    // into "1.0GB".
    QTest::newRow("just below 1 GiB") << quint64(1073741823) << "1024.0MB";
    QTest::newRow("1 GiB") << quint64(1073741824) << "1.0GB";
    QTest::newRow("1.5 GiB") << quint64(1610612736) << "1.5GB";
}

void tst_CommonTbl::sizeTexts()
{
    QFETCH(quint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(QCommonTblListModel::SizeText(bytes), text);
}

void tst_CommonTbl::timeTextKeepsBothBlanks()
{
    QCommonTblListModel model(nullptr, 3, 3, m_skin);
    const QDateTime when(QDate(2026, 4, 5), QTime(6, 7, 8), Qt::UTC);
    // With neither format set both parts are empty, and just the blank that joins date and time is
    // left.
    QCOMPARE(model.dateTimeToAppFormatString(when), QStringLiteral(" "));
    // This format ends in a blank of its own. The joining blank is added to it and not merged with
    // it, hence the two blanks in the text expected below.
    model.setDateStringFormat(QStringLiteral("yyyy-MM-dd "));
    model.setTimeStringFormat(QStringLiteral("hh:mm:ss"));
    QCOMPARE(model.dateTimeToAppFormatString(when), QStringLiteral("2026-04-05  06:07:08"));
}

void tst_CommonTbl::exportRowsAndTheirCells()
{
    QCommonTblListModel model(nullptr, 4, 1, m_skin);
    QVERIFY(model.InsertItem(0, task(1, 100, EXPORT_ROW_COMPLETED, 1073741824)));
    QVERIFY(model.InsertItem(1, task(2, 99, EXPORT_ROW_RUNNING)));
    QVERIFY(model.InsertItem(2, task(3, 40, EXPORT_ROW_FAILED)));
    // Row 9 lies beyond the end of a model with three rows. The insertion is refused, not moved to
    // the end, and the count below stays 3.
    QVERIFY(!model.InsertItem(9, task(4, 0, EXPORT_ROW_QUEUED)));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("1.0GB"));
    QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("Open"));
    QCOMPARE(model.index(1, 3).data().toString(), QStringLiteral("Cancel"));
    QCOMPARE(model.index(2, 3).data().toString(), QStringLiteral("Retry"));
    // A state without an action gives an empty text.
    QCOMPARE(QCommonTblListModel::ActionText(7), QString());
    // The progress column hands out a pointer to its cell object instead of a text. It is kept
    // here to show further down that an update changes this object and does not replace it.
    QProgressItem *progress = model.index(1, 2).data().value<QProgressItem *>();
    QVERIFY(progress);
    QCOMPARE(progress->progress(), 99);

    // 100 counts as done, 99 does not; last row first.
    QCOMPARE(model.FindCompleteItem(), QList<QModelIndex>({model.index(0, 0)}));
    // Same id as row 1 but with another name, size, progress and state. The update takes over all
    // of them except the name.
    ExportTaskInfo done = task(2, 100, EXPORT_ROW_COMPLETED, 1610612736);
    done.strFileName = QStringLiteral("renamed.mp4");
    QVERIFY(model.UpdateItem(done));
    QCOMPARE(model.FindCompleteItem(), QList<QModelIndex>({model.index(1, 0), model.index(0, 0)}));
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("clip2.mp4")); // the name stays
    QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("1.5GB"));
    QCOMPARE(model.index(1, 3).data().toString(), QStringLiteral("Open"));
    QCOMPARE(model.index(1, 2).data().value<QProgressItem *>(), progress);
    QCOMPARE(progress->status(), int(EXPORT_ROW_COMPLETED));
    // No row has id 9, and an update does not insert one.
    QVERIFY(!model.UpdateItem(task(9, 1, EXPORT_ROW_RUNNING)));

    // Items: last row first; removing in that order removes all.
    const QList<QModelIndex> items = model.Items();
    QCOMPARE(items, QList<QModelIndex>({model.index(2, 0), model.index(1, 0), model.index(0, 0)}));
    // Removing a row shifts the rows below it, and a plain QModelIndex does not follow. Going from
    // row 2 down to row 0 keeps the remaining indexes right; starting with row 0 would leave the
    // others pointing one row too far.
    for (const QModelIndex &index : items)
        QVERIFY(model.RemoveItem(index));
    QCOMPARE(model.rowCount(), 0);
}

void tst_CommonTbl::rowsOwnTheirProgressCells()
{
    // The fault: progress cells outlived their rows at removal, clearing and refused inserts.
    const int before = QProgressItem::liveCount();
    {
        // The counter covers the whole process, so the checks compare with the value taken before
        // this block. The block's end destroys the model while the counter can still be read
        // afterwards.
        QCommonTblListModel model(nullptr, 4, 1, m_skin);
        for (quint64 id = 1; id <= 3; ++id)
            QVERIFY(model.InsertItem(model.rowCount(), task(id, 10, EXPORT_ROW_RUNNING)));
        QCOMPARE(QProgressItem::liveCount(), before + 3);
        // The id 2 is enough to find the row, although progress and state differ from those it was
        // inserted with.
        QVERIFY(model.RemoveItem(task(2, 0, EXPORT_ROW_QUEUED)));
        QCOMPARE(QProgressItem::liveCount(), before + 2);
        QVERIFY(!model.InsertItem(-1, task(7, 0, EXPORT_ROW_QUEUED)));
        QCOMPARE(QProgressItem::liveCount(), before + 2);
        model.Clear();
        QCOMPARE(QProgressItem::liveCount(), before);
        // This row is left in place on purpose: the model's destructor has to release its cell for
        // the last comparison to hold.
        QVERIFY(model.InsertItem(0, task(8, 0, EXPORT_ROW_QUEUED)));
    }
    QCOMPARE(QProgressItem::liveCount(), before);
}

void tst_CommonTbl::identities()
{
    QCommonTblListModel model(nullptr, 3, 3, m_skin);
    const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
    EventSearchData event {3, 0, 1, QStringLiteral("cam 1"), QStringLiteral("Motion"), when};
    QVERIFY(model.InsertItem(0, event));
    EventSearchData renamed = event;
    // The device name is not part of an event's identity, but the time is: one second more, set
    // below, and the event is no longer found.
    renamed.strDevice = QStringLiteral("other name");
    QVERIFY(model.IsExistItem(renamed));
    renamed.dtTime = when.addSecs(1);
    QVERIFY(!model.IsExistItem(renamed));
    QCOMPARE(model.index(0, 0).data(QCommonTblListModel::PressedRole).toInt(), 0);

    BookmarkSearchData mark {2, 0, 17, QStringLiteral("door"), 1, when};
    QVERIFY(model.InsertItem(1, mark));
    // A bookmark is still the same one under a new name. The removal near the end uses this
    // changed record and takes out the row that was inserted as "door".
    mark.strName = QStringLiteral("window");
    QVERIFY(model.IsExistItem(mark));

    PosEventSearchtData pos {4, 0, 0, QStringLiteral("till"), QStringLiteral("bill 1"), when};
    QVERIFY(model.InsertItem(2, pos));
    QModelIndex found;
    QVERIFY(model.FindItem(pos, found));
    QCOMPARE(found.row(), 2);

    ActiveTblLogData log;
    log.nSequence = 41;
    log.strLog = QStringLiteral("Login");
    QVERIFY(model.InsertItem(3, log));
    // Only the sequence is set. The log text stays empty, and the row is found all the same.
    ActiveTblLogData other;
    other.nSequence = 41;
    QVERIFY(model.FindItem(other, found));
    QCOMPARE(found.row(), 3);
    // Records of one kind never match rows of another.
    other.nSequence = 17;
    // 17 is also a number in the bookmark inserted above, so a look-up that compared bare numbers
    // across kinds would wrongly succeed here.
    QVERIFY(!model.IsExistItem(other));
    QVERIFY(model.RemoveItem(mark));
    QCOMPARE(model.rowCount(), 3);
}

// A log row is found whichever way it entered the model and is no longer found once its row
// went, by a removal, a clear or a changed record.
void tst_CommonTbl::logRowsAreFoundHoweverTheyComeAndGo()
{
    QCommonTblListModel model(nullptr, 5, 9, m_skin);
    ActiveTblLogData log;
    log.strLog = QStringLiteral("Login");
    // Each insertion at row 0 pushes the earlier rows down, so the sequences end up as 5, 4, 3, 2,
    // 1 from the top. A look-up that remembered row numbers would be wrong after the second
    // insertion, and the check on sequence 5 further down relies on this order.
    for (int sequence = 1; sequence <= 5; ++sequence) {
        log.nSequence = sequence;
        QVERIFY(model.InsertItem(0, log));
    }
    log.nSequence = 3;
    QVERIFY(model.IsExistItem(log));
    // The same sequence twice: one removal leaves the other found.
    QVERIFY(model.InsertItem(model.rowCount(), log));
    QVERIFY(model.RemoveItem(log));
    QVERIFY(model.IsExistItem(log));
    QVERIFY(model.RemoveItem(log));
    QVERIFY(!model.IsExistItem(log));

    // A row put in by hand, and one whose record is changed afterwards.
    auto *byHand = new QStandardItem(QStringLiteral("x"));
    // A plain number under the record role is what makes a row a log row.
    byHand->setData(70, QCommonTblListModel::RecordRole);
    // appendRow belongs to the base model and bypasses InsertItem, so the look-up must also notice
    // rows that arrive this way. The model takes ownership of the item.
    model.appendRow(byHand);
    log.nSequence = 70;
    QVERIFY(model.IsExistItem(log));
    // Both rows with sequence 3 are gone by now, and row 0 still holds 5. Overwriting its record
    // must make 71 findable and 5 unknown.
    model.setData(model.index(0, 0), 71, QCommonTblListModel::RecordRole);
    log.nSequence = 71;
    QModelIndex found;
    QVERIFY(model.FindItem(log, found));
    QCOMPARE(found.row(), 0);
    log.nSequence = 5; // the record the first row held before
    QVERIFY(!model.IsExistItem(log));

    model.Clear();
    log.nSequence = 70;
    QVERIFY(!model.IsExistItem(log));
    QVERIFY(model.InsertItem(0, log));
    // Clear() was tried above; clear() has to forget the records just the same.
    model.clear();
    QVERIFY(!model.IsExistItem(log));
}

void tst_CommonTbl::numberedRows()
{
    QCommonTblListModel model(nullptr, 3, 5, m_skin);
    model.m_bUseCheck = true;
    // The fields are a number, the texts of the columns, a check state and the alignments. With no
    // alignments given, the cells get no alignment role at all, which leaves the choice to whoever
    // paints them.
    commonIndexData row {5, {QStringLiteral("Motion"), QStringLiteral("2"), QStringLiteral("x")}, 2, {}};
    QVERIFY(model.InsertItem(0, row, true));
    for (int column = 0; column < 3; ++column)
        QVERIFY(!model.index(0, column).data(Qt::TextAlignmentRole).isValid());
    QCOMPARE(model.index(0, 0).data(QCommonTblListModel::CheckRole).toInt(), 2);
    // A check state of -1 together with false gives 0, where the first row's 2 together with true
    // gave 2.
    commonIndexData aligned {5, {QStringLiteral("All")}, -1, {int(Qt::AlignCenter)}};
    QVERIFY(model.InsertItem(1, aligned, false));
    QCOMPARE(model.index(1, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QCOMPARE(model.index(1, 0).data(QCommonTblListModel::CheckRole).toInt(), 0);

    // Fewer texts than the row holds: no match. No texts: refused, and never found.
    commonIndexData fewer {5, {QStringLiteral("Motion"), QStringLiteral("2")}, 0, {}};
    // The number and both texts agree with row 0, but that row holds a third text, so equal
    // leading texts are not enough.
    QVERIFY(!model.IsExistItem(fewer));
    QVERIFY(model.IsExistItem(row));
    QVERIFY(!model.InsertItem(2, commonIndexData(), true));
    QVERIFY(!model.IsExistItem(commonIndexData()));
    QCOMPARE(model.rowCount(), 2);
    // Row 0 has check state 2 and is returned; row 1 has state 0 and is left out. No view or
    // selection model is involved.
    QCOMPARE(model.selectedRowsToUser(0), QList<QModelIndex>({model.index(0, 0)}));
}

void tst_CommonTbl::deviceRowsAndCheckStates()
{
    QCommonTblListModel model(nullptr, 1, 0, m_skin);
    model.m_bUseCheck = true;
    TySpDeviceInfo a(new DEVICE_INFO);
    a->SetGuid(QStringLiteral("{a}"));
    a->SetDeviceName(QStringLiteral("gate"));
    TySpDeviceInfo b(new DEVICE_INFO);
    b->SetGuid(QStringLiteral("{b}"));
    b->SetDeviceName(QStringLiteral("yard"));
    QVERIFY(model.InsertItem(0, a));
    QVERIFY(model.InsertItem(1, b, true));
    // A null device is refused by insertion, look-up and update alike, so no row ever stands for
    // one.
    QVERIFY(!model.InsertItem(2, TySpDeviceInfo()));
    QVERIFY(!model.IsExistItem(TySpDeviceInfo()));
    QCOMPARE(model.index(0, 0).data(QCommonTblListModel::CheckRole).toInt(), 0);
    // The boolean becomes a Qt check state: true gives 2 (checked), false gives 0 (unchecked).
    QCOMPARE(model.index(1, 0).data(QCommonTblListModel::CheckRole).toInt(), 2);
    QVERIFY(model.index(0, 0).data(QCommonTblListModel::NoChildRole).toBool());
    // A row can be addressed by its index, as here, or by its device, as two lines below.
    QVERIFY(model.UpdateItem(model.index(0, 0), true));
    QCOMPARE(model.index(0, 0).data(QCommonTblListModel::CheckRole).toInt(), 2);
    QVERIFY(model.UpdateItem(b, false));
    QCOMPARE(model.index(1, 0).data(QCommonTblListModel::CheckRole).toInt(), 0);

    // Another object with the GUID of the first device. The row is found by GUID, and both its
    // text and its stored record pass to the new object; the QCOMPARE on RecordRole compares
    // pointers, not contents.
    TySpDeviceInfo renamed(new DEVICE_INFO);
    renamed->SetGuid(QStringLiteral("{a}"));
    renamed->SetDeviceName(QStringLiteral("front gate"));
    QVERIFY(model.UpdateItem(renamed));
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("front gate"));
    QCOMPARE(model.index(0, 0).data(QCommonTblListModel::RecordRole).value<TySpDeviceInfo>(), renamed);
    QVERIFY(!model.UpdateItem(TySpDeviceInfo()));
}

void tst_CommonTbl::bookmarkOfAGoneDevice()
{
    QCommonTblListModel model(nullptr, 3, 2, m_skin);
    // No test here puts a device into the hub, so index 987654 resolves to nothing. The row must
    // still go in, with an empty device column.
    BookmarkSearchData mark {2, 0, 3, QStringLiteral("door"), 987654, QDateTime::currentDateTimeUtc()};
    QVERIFY(model.InsertItem(0, mark));
    QCOMPARE(model.index(0, 2).data().toString(), QString());
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("door"));
}

void tst_CommonTbl::headerHeights()
{
    QTableView table;
    auto *header = new QCommonTblHeaderView(&table, nullptr, false, 3);
    // A line height up to 24 px gives the 30 px minimum; a taller one 1.25 times its height.
    QFont small;
    small.setPixelSize(12);
    // Checks that the font suits the case, since metrics differ between machines: 24 * 1.25 is
    // just 30, so any height up to 24 ends at the minimum.
    QVERIFY(QFontMetrics(small).height() <= 24);
    header->SetFontEx(&small, nullptr, nullptr);
    QCOMPARE(header->minimumHeight(), 30);
    QCOMPARE(header->maximumHeight(), 30);
    QFont large;
    large.setPixelSize(40);
    const int tall = QFontMetrics(large).height();
    QVERIFY(tall > 24);
    header->SetFontEx(&large, nullptr, nullptr);
    // The product is cut to a whole number, not rounded: a height of 47 gives 58.75 and thus 58.
    QCOMPARE(header->minimumHeight(), int(tall * 1.25));
    // With a skin the height is a fixed 44, and no font has to be set first.
    QCommonTblHeaderView skinned(&table, m_skin, false, 3);
    QCOMPARE(skinned.minimumHeight(), 44);
    QCOMPARE(skinned.maximumHeight(), 44);
}

void tst_CommonTbl::headerSortOrders()
{
    QTableView table;
    QCommonTblListModel model(nullptr, 4, 3, m_skin);
    auto *header = new QCommonTblHeaderView(&table, m_skin, false, 3);
    table.setHorizontalHeader(header);
    table.setModel(&model);
    for (int section = 0; section < 4; ++section)
        QCOMPARE(header->sortOrderOf(section), -1);
    // The first and the last of the four sections do not take a sort order, so both calls leave
    // sortSection() at -1.
    header->setSortIndicator(0, Qt::DescendingOrder);
    header->setSortIndicator(3, Qt::DescendingOrder);
    QCOMPARE(header->sortSection(), -1);
    header->setSortIndicator(1, Qt::DescendingOrder);
    QCOMPARE(header->sortSection(), 1);
    // 1 is Qt::DescendingOrder. Sections that are not the sorted one answer -1, which cannot be
    // mistaken for ascending, as that is 0.
    QCOMPARE(header->sortOrderOf(1), 1);
    QCOMPARE(header->sortOrderOf(0), -1);
    QCOMPARE(header->sortOrderOf(3), -1);
    // Setting a model forgets the sorted section, even when it is the same model again.
    header->setModel(&model);
    QCOMPARE(header->sortOrderOf(1), -1);

    // The arrow stands 4 px after the centred title.
    header->SetHeaderStringList(
        {QStringLiteral("A"), QStringLiteral("TIME"), QStringLiteral("B"), QStringLiteral("C")});
    table.resize(800, 200);
    header->resizeSection(1, 200);
    const int titleWidth = QFontMetrics(header->font()).horizontalAdvance(QStringLiteral("TIME"));
    const QRect arrow = header->sortArrowRect(1);
    QVERIFY(arrow.isValid());
    // For a title 40 px wide, (200 - 40) / 2 = 80 px are free on its left, so the arrow starts at
    // 80 + 40 + 4 = 124 px from the section's left edge.
    QCOMPARE(arrow.left(), header->sectionViewportPosition(1) + (200 - titleWidth) / 2 + titleWidth + 4);
    // Two spare pixels cannot hold the 4 px gap, so there is no arrow, and an invalid rectangle
    // says so.
    header->resizeSection(1, titleWidth + 2);
    QVERIFY(!header->sortArrowRect(1).isValid());
}

void tst_CommonTbl::headerTitles()
{
    QTableView table;
    QCommonTblListModel model(nullptr, 3, 3, m_skin);
    // Set before the header knows the model. The header's own title for this section, "DevInfo",
    // must not overwrite it.
    model.setHeaderData(1, Qt::Horizontal, QStringLiteral("kept"));
    auto *header = new QCommonTblHeaderView(&table, m_skin, false, 3);
    table.setHorizontalHeader(header);
    header->SetHeaderStringList({QStringLiteral("TIME"), QStringLiteral("DevInfo")}); // shorter than the sections
    table.setModel(&model);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("TIME"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("kept"));

    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Installing a translator posts the language change to the top-level widgets, so it reaches
    // the header only when events are processed.
    QCoreApplication::processEvents();
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("~TIME"));
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    // The header translates from the original title, not from the shown text; otherwise the mark
    // would remain after the translator is gone.
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("TIME"));
}

void tst_CommonTbl::headerSelectAllBox()
{
    QTableView table;
    QCommonTblListModel model(nullptr, 3, 3, m_skin);
    auto *header = new QCommonTblHeaderView(&table, m_skin, true, -1);
    table.setHorizontalHeader(header);
    table.setModel(&model);
    table.resize(400, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // repaint() paints at once, so the box's place is read after a paint with the table's final
    // size.
    header->viewport()->repaint();
    const QRect box = header->checkBoxArea();
    QVERIFY(box.isValid());
    QSignalSpy spy(header, &QCommonTblHeaderView::signalSelectAllCheckBox);
    // There is no release: the press alone has to emit the signal, and the first one asks to
    // select all.
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(350, 10));
    QCOMPARE(spy.count(), 1);
}

void tst_CommonTbl::cellFills()
{
    QTableView table;
    QCommonTblListModel model(nullptr, 1, 3, m_skin);
    for (int row = 0; row < 3; ++row)
        QVERIFY(model.InsertRow(row, {new QStandardItem(QStringLiteral("text"))}));
    // Row 1 is just active, while row 2 is active and, further down, also selected, which shows
    // which of the two fills wins.
    model.setData(model.index(1, 0), true, QCommonTblListModel::ActiveRole);
    model.setData(model.index(2, 0), true, QCommonTblListModel::ActiveRole);
    auto *delegate = new QCommonTblDelegate(&table, true, m_skin);
    const QColor ordinary(10, 20, 30), active(40, 50, 60), selected(70, 80, 90);
    delegate->SetBackgroundColors(ordinary, active, selected, ordinary);
    table.setItemDelegate(delegate);
    table.setModel(&model);
    // The table's own grid is off, so the line found at the bottom of each row comes from the
    // delegate.
    table.setShowGrid(false);
    table.verticalHeader()->hide();
    // The single column must fill the viewport, since pixels are read at x = 100 and from x = 0 to
    // 149.
    table.horizontalHeader()->setStretchLastSection(true);
    table.verticalHeader()->setDefaultSectionSize(30);
    table.resize(200, 150);
    table.selectRow(2);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const QImage image = table.viewport()->grab().toImage();
    // With rows of 30 px, row 0 covers y 0 to 29, row 1 30 to 59 and row 2 60 to 89. So 10, 40 and
    // 70 fall inside the fills, and 29 and 89 on the lowest pixel line of their rows.
    auto at = [&image](int y) { return QColor(image.pixel(100, y)); };
    QCOMPARE(at(10), ordinary);
    QCOMPARE(at(40), active);
    QCOMPARE(at(70), selected); // selected wins over the active role
    // The grid line under every row, the last (selected) one too; and no text with text off.
    const QColor grid = *m_skin->get_define_color(9);
    QCOMPARE(at(29), grid);
    QCOMPARE(at(89), grid);
    for (int x = 0; x < 150; ++x)
        QCOMPARE(QColor(image.pixel(x, 15)), ordinary);
}

void tst_CommonTbl::progressCellPictures_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("expected"); // "bar", "completed" or "failed"
    // Below 100 the bar is drawn even if the state already says completed. From 100 on, state 2
    // gives the completed picture, and the other states tried here give the failed one.
    QTest::newRow("99 completed") << 99 << 2 << "bar";
    QTest::newRow("100 completed") << 100 << 2 << "completed";
    QTest::newRow("100 running") << 100 << 1 << "failed";
    QTest::newRow("100 failed") << 100 << 3 << "failed";
    QTest::newRow("150 completed") << 150 << 2 << "completed";
}

void tst_CommonTbl::progressCellPictures()
{
    QFETCH(int, progress);
    QFETCH(int, state);
    QFETCH(QString, expected);
    QProgressItem item(m_skin);
    item.setStatus(progress, state);
    // A progress of 150 is cut to 100, so it is drawn like a finished task.
    QVERIFY(item.progress() <= 100);
    QImage image(300, 40, QImage::Format_ARGB32);
    const QColor back(0, 0, 0);
    image.fill(back);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    {
        QPainter painter(&image);
        item.paintProgress(&painter, option);
    }
    const QColor barColour(24, 113, 188);
    // The point (40, 20) lies in the left part of the cell at half its height, where the bar's
    // colour shows if a bar is drawn.
    const bool bar = QColor(image.pixel(40, 20)) == barColour;
    QCOMPARE(bar, expected == QLatin1String("bar"));
    if (expected == QLatin1String("bar"))
        return;
    const QPixmap *mark = m_skin->get_pixmap_image(expected == QLatin1String("completed") ? 20 : 21)->image;
    const QPixmap *failed = m_skin->get_pixmap_image(21)->image;
    QVERIFY(mark && !mark->isNull());
    // The top edge comes from the failed picture's height for both marks: a height of 16 gives (40
    // - 16) / 2 = 12. The copy then has the size of the expected mark.
    const QImage drawn = image.copy(30, (40 - failed->height()) / 2, mark->width(), mark->height());
    // The mark is drawn over the same background as in the cell, so half-transparent edge pixels
    // blend to equal colours and the images can be compared exactly.
    QImage reference(mark->size(), QImage::Format_ARGB32);
    reference.fill(back);
    {
        QPainter painter(&reference);
        painter.drawPixmap(0, 0, *mark);
    }
    QCOMPARE(drawn, reference);
    // And some text right of the mark.
    bool text = false;
    // The search starts 6 px past the mark, so the mark's own pixels cannot count as text, and it
    // stops at the first pixel that differs from the background.
    for (int x = 30 + mark->width() + 6; x < 270 && !text; ++x)
        for (int y = 0; y < 40 && !text; ++y)
            text = QColor(image.pixel(x, y)) != back;
    QVERIFY(text);
}

// Supplies main() with the application object that the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tst_CommonTbl)
#include "tst_commontbl.moc"
