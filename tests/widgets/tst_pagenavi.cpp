/*
 * Runs two page pickers, QOrviaPageNavi and the older UI::PageNumWidget, through paging, stepping,
 * typed page numbers and drawing. Pages are counted from 0 in the API and from 1 in the text
 * fields, so most checks compare a field with page + 1. The skin is loaded and made current once,
 * before any test builds a widget, and the two look tests read their expected values from it.
 * Functions ending in _data supply the rows for the test of the same name.
 */
#include "Widgets/WidgetSkin.h"
#include "SkinLoader.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/PageNavi.h"
#include "Widgets/SearchLineEdit.h"

#include <QScopedPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// The lookup result is dereferenced unchecked, so id has to be a colour that the loaded skin
// defines.
QColor defined(GUI_SKIN::CSkinEntry *skin, int id)
{
    return *skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id));
}

// Double click, type, Return: the way a user picks a page.
template<typename Field>
void typePage(Field *field, const QString &text)
{
    // The field is read-only until it is double-clicked, so keys sent without this step would
    // change nothing.
    QTest::mouseDClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
    // An empty text sends no keys, so Return then follows the double click directly; the "nothing
    // typed" row relies on that.
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// A display panel's stand-in: the old box reports a typed page to this slot of its parent.
class Owner : public QWidget
{
    Q_OBJECT
public:
    // A counter rather than a flag, so a page reported twice would fail the test as well.
    int updates = 0;
public slots:
    void slotUpdateCurrentPage() { ++updates; }
};

} // namespace

// Qt Test runs the private slots in the order of declaration, and a slot with a _data partner once
// for each row.
class TestPageNavi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pageCount_data();
    void pageCount();
    void stepping_data();
    void stepping();
    void buttonsStepBeforeOwnersHear();
    void outOfRangePageIsIgnored();
    void fieldTexts_data();
    void fieldTexts();
    void typedPage_data();
    void typedPage();
    void look();
    void oldBoxPaging_data();
    void oldBoxPaging();
    void oldBoxTellsItsParent();
    void oldBoxLook();

private:
    // Set by initTestCase and kept for the whole run, as it stays installed as the current skin.
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

void TestPageNavi::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    // A failure here stops the whole run: Qt Test calls no test function after initTestCase has
    // failed.
    QVERIFY2(m_skin, qPrintable(error));
    UI::SetCurrentSkin(m_skin);
}

// The count rounds up, so a partly filled last page still counts: 64 items by 9 give 7 full pages
// and one with a single item, hence 8.
void TestPageNavi::pageCount_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("pages");
    QTest::newRow("64 by 9") << 64 << 9 << 8;
    QTest::newRow("64 by 16") << 64 << 16 << 4;
    QTest::newRow("10 by 4") << 10 << 4 << 3;
    QTest::newRow("64 by 1") << 64 << 1 << 64;
    // Dividing by 0 is avoided by leaving the count alone, so the initial 64 pages remain even
    // though there are only 10 items.
    QTest::newRow("0 per page keeps 64") << 10 << 0 << 64;
}

void TestPageNavi::pageCount()
{
    QFETCH(int, items);
    QFETCH(int, perPage);
    QFETCH(int, pages);
    QOrviaPageNavi navi(nullptr, items);
    // Before a layout is set the count is 64 whatever the number of items; the rows with 10 items
    // check this too.
    QCOMPARE(navi.MaxPage(), 64);
    navi.SetViewLayout(perPage);
    QCOMPARE(navi.MaxPage(), pages);
    QCOMPARE(navi.pageCountField()->text().trimmed().toInt(), pages);
}

// Stepping is circular: with 8 pages, previous from 0 gives 7 and next from 7 gives 0. With one
// page or none, both directions stay on page 0.
void TestPageNavi::stepping_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("page");
    QTest::newRow("previous from the first wraps") << 8 << 0 << false << 7;
    QTest::newRow("next from the last wraps") << 8 << 7 << true << 0;
    QTest::newRow("previous") << 8 << 3 << false << 2;
    QTest::newRow("next") << 8 << 3 << true << 4;
    QTest::newRow("one page, previous") << 1 << 0 << false << 0;
    QTest::newRow("one page, next") << 1 << 0 << true << 0;
    // With no pages the previous step went to page -1.
    QTest::newRow("no pages, previous") << 0 << 0 << false << 0;
    QTest::newRow("no pages, next") << 0 << 0 << true << 0;
}

void TestPageNavi::stepping()
{
    QFETCH(int, pages);
    QFETCH(int, start);
    QFETCH(bool, next);
    QFETCH(int, page);
    QOrviaPageNavi navi(nullptr, 64);
    UI::PageNumWidget box(nullptr, nullptr, QString());
    // The start goes in before the count because an out-of-range page is ignored, and with a count
    // of 0 no page is in range.
    navi.SetCurrentPage(start);
    box.setCurrentPage(start);
    navi.SetMaxPage(pages);
    box.setMaxPage(pages);
    if (next) {
        navi.SetNextPage();
        box.setNextPage();
    } else {
        navi.SetPrevPage();
        box.setPrevPage();
    }
    QCOMPARE(navi.CurrentPage(), page);
    QCOMPARE(box.currentPage(), page);
    // Without any pages the field still reads 1, as it shows page 0 plus one.
    QCOMPARE(navi.currentPageField()->text().trimmed().toInt(), page + 1);
}

void TestPageNavi::buttonsStepBeforeOwnersHear()
{
    QOrviaPageNavi navi(nullptr, 64);
    navi.SetViewLayout(16);
    navi.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navi));
    QList<int> seen;
    // The slot reads the page while the signal is being emitted, so it sees what an owner would
    // see. Signals sent before the step would record 0, 1, 2 instead of 1, 2, 1.
    connect(&navi, &QOrviaPageNavi::sigClickedNextBtn, [&] { seen << navi.CurrentPage(); });
    connect(&navi, &QOrviaPageNavi::sigClickedPrevBtn, [&] { seen << navi.CurrentPage(); });
    QTest::mouseClick(navi.GetNextButton(), Qt::LeftButton);
    QTest::mouseClick(navi.GetNextButton(), Qt::LeftButton);
    QTest::mouseClick(navi.GetPrevButton(), Qt::LeftButton);
    QCOMPARE(seen, (QList<int> {1, 2, 1}));
    QCOMPARE(navi.GetPrevButton()->size(), QSize(28, 28));
}

void TestPageNavi::outOfRangePageIsIgnored()
{
    QOrviaPageNavi navi(nullptr, 64);
    navi.SetViewLayout(9);
    navi.SetCurrentPage(5);
    // 64 items by 9 make 8 pages, numbered 0 to 7, so 8 is the first value past the end and -1 the
    // first before the start.
    for (int page : {-1, 8, 100})
        navi.SetCurrentPage(page);
    QCOMPARE(navi.CurrentPage(), 5);
}

// One-digit numbers are padded with a leading space to two characters. The other tests trim the
// text before converting it; this one compares the padding itself.
void TestPageNavi::fieldTexts_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("count");
    QTest::newRow("3 of 8") << 2 << 8 << " 3"
                            << " 8";
    QTest::newRow("12 of 12") << 11 << 12 << "12"
                              << "12";
}

void TestPageNavi::fieldTexts()
{
    QFETCH(int, page);
    QFETCH(int, pages);
    QFETCH(QString, current);
    QFETCH(QString, count);
    QOrviaPageNavi navi(nullptr, 64);
    navi.SetMaxPage(pages);
    navi.SetCurrentPage(page);
    QCOMPARE(navi.currentPageField()->text(), current);
    QCOMPARE(navi.pageCountField()->text(), count);
    // The page count is for display only, so it must not take the focus by click or Tab.
    QCOMPARE(navi.pageCountField()->focusPolicy(), Qt::NoFocus);
}

void TestPageNavi::typedPage_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("page");
    QTest::newRow("within") << 8 << 2 << "5" << 4;
    QTest::newRow("the same page") << 8 << 2 << "3" << 2;
    // Typed numbers count from 1, so "1" has to select page 0.
    QTest::newRow("first") << 8 << 2 << "1" << 0;
    // The page count itself selected nothing.
    QTest::newRow("the count is the last page") << 8 << 2 << "8" << 7;
    QTest::newRow("zero keeps the page") << 8 << 2 << "0" << 2;
    QTest::newRow("past the count keeps the page") << 8 << 2 << "9" << 2;
    QTest::newRow("nothing typed keeps the page") << 8 << 2 << "" << 2;
    QTest::newRow("no pages") << 0 << 0 << "1" << 0;
    // The constructor's 64 is no upper limit: SetMaxPage can raise the count above it, and typing
    // has to reach those pages.
    QTest::newRow("beyond 64 pages") << 100 << 0 << "80" << 79;
    // The field took numbers up to 64 only: it refused the third digit, so 150 became 15.
    QTest::newRow("three digits") << 200 << 0 << "150" << 149;
    QTest::newRow("the last of 100 pages") << 100 << 0 << "100" << 99;
}

void TestPageNavi::typedPage()
{
    QFETCH(int, pages);
    QFETCH(int, start);
    QFETCH(QString, typed);
    QFETCH(int, page);

    QOrviaPageNavi navi(nullptr, 64);
    navi.SetMaxPage(pages);
    navi.SetCurrentPage(start);
    navi.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navi));
    QOrviaLineEdit *field = navi.currentPageField();
    QVERIFY(field->isReadOnly());
    // The spy is attached after the start page is set, so only the typed entry is counted.
    QSignalSpy updates(&navi, &QOrviaPageNavi::sigCurPageUpdate);
    typePage(field, typed);
    QCOMPARE(navi.CurrentPage(), page);
    // One update is expected in every row, also when the entry is refused or names the current
    // page.
    QCOMPARE(updates.count(), 1);
    QVERIFY(field->isReadOnly());
    QVERIFY(!field->hasSelectedText());
    // A refused entry must not stay visible: "9" typed with 8 pages puts the field back to 3 when
    // page 2 was current.
    QCOMPARE(field->text().trimmed().toInt(), page + 1);

    // The older widget gets the same row, so both must agree on which entries they accept.
    UI::PageNumWidget box(nullptr, nullptr, QString());
    box.setMaxPage(pages);
    box.setCurrentPage(start);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy boxUpdates(&box, &UI::PageNumWidget::signalUpdateCurrentPage);
    typePage(box.currentPageField(), typed);
    QCOMPARE(box.currentPage(), page);
    QCOMPARE(boxUpdates.count(), 1);
    QVERIFY(box.currentPageField()->isReadOnly());
}

void TestPageNavi::look()
{
    QOrviaPageNavi navi(nullptr, 64);
    navi.SetViewLayout(9);
    QCOMPARE(navi.objectName(), QStringLiteral("QOrviaPageNavi"));
    // The width is two 28-pixel buttons plus the 86-pixel number frame between them: 28 + 86 + 28
    // = 142.
    QCOMPARE(navi.size(), QSize(142, 28));
    navi.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navi));
    const QImage shot = navi.grab().toImage();
    // The number frame between the buttons, in its margin beside the first field.
    QCOMPARE(shot.pixelColor(28 + 3, 14), defined(m_skin, 11));
    QCOMPARE(navi.currentPageField()->geometry().left(), 8);
    // QRect::right() is the last column inside the rectangle, so an 8-pixel margin in an 86-pixel
    // frame ends the field at 77.
    QCOMPARE(navi.pageCountField()->geometry().right(), 86 - 8 - 1);
}

// This constructor takes no item count; the expected pages are those of 64 items, rounded up as in
// pageCount.
void TestPageNavi::oldBoxPaging_data()
{
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("pages");
    QTest::newRow("9") << 9 << 8;
    QTest::newRow("16") << 16 << 4;
    QTest::newRow("0 keeps 64") << 0 << 64;
}

void TestPageNavi::oldBoxPaging()
{
    QFETCH(int, perPage);
    QFETCH(int, pages);
    UI::PageNumWidget box(nullptr, nullptr, QString());
    box.SetViewLayout(perPage);
    QCOMPARE(box.maxPage(), pages);
    QCOMPARE(box.pageCountField()->text().trimmed().toInt(), pages);
}

void TestPageNavi::oldBoxTellsItsParent()
{
    Owner owner;
    // The box belongs to owner, which deletes it. It is created before owner is shown, as a child
    // added later would stay hidden.
    auto *box = new UI::PageNumWidget(&owner, nullptr, QString());
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    typePage(box->currentPageField(), QStringLiteral("4"));
    QCOMPARE(box->currentPage(), 3);
    // Nothing is connected here, so the count can rise only if the box itself calls the slot on
    // its parent.
    QCOMPARE(owner.updates, 1);
}

void TestPageNavi::oldBoxLook()
{
    UI::PageNumWidget box(nullptr, nullptr, QString());
    QCOMPARE(box.size(), QSize(int(m_skin->get_coordinate_size(6)), int(m_skin->get_coordinate_size(7))));
    // GetSize reports the size of the picture, not of the widget, so it is empty until setPixmap
    // is called.
    QCOMPARE(box.GetSize(), QSize(0, 0));
    QCOMPARE(box.currentPageField()->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.grab().toImage().pixelColor(2, box.height() / 2), defined(m_skin, 11));
    QPixmap picture(10, 6);
    picture.fill(Qt::red);
    box.setPixmap(&picture);
    QCOMPARE(box.GetSize(), QSize(10, 6));
}

// The Q_OBJECT classes are declared in a .cpp, so their moc output has to be included after them.
QTEST_MAIN(TestPageNavi)
#include "tst_pagenavi.moc"
