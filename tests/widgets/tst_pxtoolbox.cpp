/*
 * Checks how a QPxToolBox divides its height among foldable sections, when its splitter handles
 * can be used, and how a QPxViewHeader sizes itself, manages named buttons and paints its picture.
 * The toolbox tests work on Sections, which builds a box from a list of fold states, shows it with
 * a chosen amount of spare height and waits for the layout to settle. The arithmetic of the
 * sharing is also tested alone through shareHeights(), with no widget involved. The header tests
 * build their widgets directly.
 */
#include "Widgets/PsButton.h"
#include "Widgets/PxToolBox.h"
#include "Widgets/PxViewHeader.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitterHandle>
#include <QTest>

using UI::PsButton;
using UI::QPxToolBox;
using UI::QPxToolBoxItem;
using UI::QPxViewHeader;

// Lets the fold states travel as a QTest data column. The macro has to stand at global scope,
// hence before the anonymous namespace.
Q_DECLARE_METATYPE(QList<bool>)

namespace {

// Position i in items and in headers is the same section. Both lists hold plain pointers and are
// not updated when a section leaves the box.
struct Sections
{
    QPxToolBox box;
    QList<QPxToolBoxItem *> items;
    QList<QPushButton *> headers;

    explicit Sections(const QList<bool> &unfolded)
    {
        for (int i = 0; i < unfolded.size(); ++i) {
            auto *header = new QPushButton(QStringLiteral("section %1").arg(i));
            header->setFixedHeight(20);
            auto *contents = new QWidget;
            contents->setMinimumHeight(10);
            auto *item = new QPxToolBoxItem(header, contents, nullptr);
            // The fold state is set before the section joins the box, so the box meets it in its
            // final state.
            item->setContentsVisible(unfolded.at(i));
            box.addToolBoxItem(item);
            items << item;
            headers << header;
        }
    }

    // Shows the box with `free` pixels beyond what the sections ask for, and lets the sharing settle
    // (the first pass also turns the filler's policy, which moves the splitter's height).
    void show(int free)
    {
        // The handles are added to the splitter's hint so that `free` is purely what the unfolded
        // sections can share.
        box.resize(200, box.splitter()->sizeHint().height() + handles() + free);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        settle();
    }

    void settle()
    {
        for (int pass = 0; pass < 2; ++pass) {
            box.slotItemContentsVisibleChanged();
            // Lets the layout requests posted by the pass take effect before the next one measures
            // again.
            QCoreApplication::processEvents();
        }
    }

    // n sections have n - 1 handles between them, so three sections need two handle widths.
    int handles() const { return (items.size() - 1) * box.splitter()->handleWidth(); }

    QList<int> hints() const
    {
        QList<int> result;
        for (QPxToolBoxItem *item : items)
            result << item->sizeHint().height();
        return result;
    }
};

// A picture of two pixels: stretched over a widget, its left half has one colour and its right
// half the other.
QPixmap leftRight(QColor left, QColor right)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, left);
    image.setPixelColor(1, 0, right);
    return QPixmap::fromImage(image);
}

} // namespace

class TestPxToolBox : public QObject
{
    Q_OBJECT
private slots:
    void shareHeights_data();
    void shareHeights();
    void unfoldedSectionsShareTheFreeHeight();
    void allFoldedLeavesTheRestToTheFiller();
    void handles_data();
    void handles();
    void headerClicksToggleAndSignal();
    void folderSectionKeepsItsHeightWhenTheHandleAboveMoves();
    void removedSectionGoesBackToTheCaller();
    void viewHeaderIs25High();
    void viewHeaderButtonsByName();
    void viewHeaderPartialRepaintMatchesFullPaint();
};

void TestPxToolBox::shareHeights_data()
{
    QTest::addColumn<QList<int>>("hints");
    QTest::addColumn<QList<bool>>("unfolded");
    QTest::addColumn<int>("free");
    QTest::addColumn<QList<int>>("sizes");
    // 101 / 2 is 50 with 1 left over, and the last unfolded section takes the remainder: 20 + 50,
    // the folded 20 unchanged, 20 + 51.
    QTest::newRow("101 over two: +50, +51") << QList<int> {20, 20, 20} << QList<bool> {true, false, true} << 101
                                            << QList<int> {70, 20, 71};
    // 100 / 3 is 33 with 1 left over: 30 + 33, 20 + 33, 20 + 34.
    QTest::newRow("100 over three") << QList<int> {30, 20, 20} << QList<bool> {true, true, true} << 100
                                    << QList<int> {63, 53, 54};
    // With nothing unfolded the 50 pixels are given to no section.
    QTest::newRow("all folded") << QList<int> {20, 25} << QList<bool> {false, false} << 50 << QList<int> {20, 25};
    // Negative free height takes nothing away: the sections stay at their hints.
    QTest::newRow("no room") << QList<int> {20, 25} << QList<bool> {true, true} << -7 << QList<int> {20, 25};
}

void TestPxToolBox::shareHeights()
{
    QFETCH(QList<int>, hints);
    QFETCH(QList<bool>, unfolded);
    QFETCH(int, free);
    QFETCH(QList<int>, sizes);
    QCOMPARE(QPxToolBox::shareHeights(hints, unfolded, free), sizes);
}

void TestPxToolBox::unfoldedSectionsShareTheFreeHeight()
{
    Sections s({true, false, true});
    s.show(101);
    const QList<int> hints = s.hints();
    // The same numbers as the first row of shareHeights_data(), now measured on the real splitter.
    QCOMPARE(s.box.splitter()->sizes(), (QList<int> {hints[0] + 50, hints[1], hints[2] + 51}));
}

void TestPxToolBox::allFoldedLeavesTheRestToTheFiller()
{
    Sections s({true, true, true});
    s.show(120);
    // Folds by clicking, the path that signals the box, so that the heights are shared anew.
    for (QPushButton *header : s.headers)
        QTest::mouseClick(header, Qt::LeftButton);
    s.settle();
    QCOMPARE(s.box.getVisibleItemCount(), 0);
    QCOMPARE(s.box.splitter()->sizes(), s.hints());
    QCOMPARE(s.box.topWidget()->height(), s.box.splitter()->sizeHint().height() + s.handles());
    QCOMPARE(s.box.bottomWidget()->height(), s.box.height() - s.box.topWidget()->height());
    // The filler gets the 120 spare pixels plus the height the folded contents gave up.
    QVERIFY(s.box.bottomWidget()->height() > 120);
}

void TestPxToolBox::handles_data()
{
    QTest::addColumn<QList<bool>>("unfolded");
    QTest::addColumn<bool>("handle1");
    QTest::addColumn<bool>("handle2");
    // Handle i lies above section i. It is enabled when the section directly above it, i - 1, is
    // unfolded and at least one section below it is too. Here handle 1 has section 0 above and
    // section 2 below, while handle 2 lies under the folded section 1.
    QTest::newRow("under a folded section") << QList<bool> {true, false, true} << true << false;
    QTest::newRow("above folded ones to the end") << QList<bool> {true, false, false} << false << false;
    QTest::newRow("all unfolded") << QList<bool> {true, true, true} << true << true;
    QTest::newRow("first folded") << QList<bool> {false, true, true} << false << true;
}

void TestPxToolBox::handles()
{
    QFETCH(QList<bool>, unfolded);
    QFETCH(bool, handle1);
    QFETCH(bool, handle2);
    Sections s(unfolded);
    s.show(60);
    QCOMPARE(s.box.splitter()->handle(1)->isEnabled(), handle1);
    QCOMPARE(s.box.splitter()->handle(2)->isEnabled(), handle2);
}

void TestPxToolBox::headerClicksToggleAndSignal()
{
    Sections s({false, true});
    s.show(80);
    QSignalSpy toggled(s.items[0], &QPxToolBoxItem::signalToggleContents);
    QTest::mouseClick(s.headers[0], Qt::LeftButton);
    QVERIFY(s.items[0]->getContentsVisible());
    QTest::mouseClick(s.headers[0], Qt::LeftButton);
    QVERIFY(!s.items[0]->getContentsVisible());
    QCOMPARE(toggled.count(), 2);

    const QList<int> before = s.box.splitter()->sizes();
    // Folding from code emits no signal, unlike a click. The visible count changes at once, but
    // the heights are not shared again.
    s.items[1]->setContentsVisible(false);
    QCOMPARE(toggled.count(), 2);
    QCOMPARE(s.box.getVisibleItemCount(), 0);
    QCOMPARE(s.box.splitter()->sizes(), before);
}

void TestPxToolBox::folderSectionKeepsItsHeightWhenTheHandleAboveMoves()
{
    Sections s({true, false, true});
    s.show(101);
    const int folded = s.box.splitter()->sizes().at(1);
    // The first section has 50 pixels above its hint, so moving the handle up by 30 fits. With
    // this fold pattern handle 1 is enabled.
    const int pos = s.box.splitter()->handle(1)->y() - 30;
    s.box.splitter()->moveSplitterEx(pos, 1);
    const QList<int> sizes = s.box.splitter()->sizes();
    // Without this check the next one would also pass if nothing had moved.
    QVERIFY2(sizes.at(0) < s.hints()[0] + 50, "the handle did not move");
    QCOMPARE(sizes.at(1), folded);
}

void TestPxToolBox::removedSectionGoesBackToTheCaller()
{
    Sections s({true, true});
    QPxToolBoxItem *item = s.items[1];
    s.box.removeTollBoxItem(item);
    // A removed section has no parent, so the box will not delete it and the test has to.
    QVERIFY(!item->parent());
    QCOMPARE(s.box.splitter()->count(), 1);
    s.box.removeTollBoxItem(item); // not held any more: nothing happens
    delete item;
}

void TestPxToolBox::viewHeaderIs25High()
{
    QPxViewHeader header;
    QCOMPARE(header.sizeHint().height(), 25);
    // A 60 pixel font and a 40 x 40 button both ask for more than 25. Only the width of the hint
    // may follow them.
    QFont big = header.font();
    big.setPixelSize(60);
    header.headerLabel()->setFont(big);
    header.setHeaderLabelText(QStringLiteral("Devices"));
    auto *button = new PsButton(nullptr, 0, QStringLiteral("add"));
    button->SetSize(QSize(40, 40));
    header.addButton(QStringLiteral("add"), button);
    QCOMPARE(header.sizeHint().height(), 25);
    QVERIFY(header.sizeHint().width() > 40);
}

void TestPxToolBox::viewHeaderButtonsByName()
{
    QPxViewHeader header;
    auto *first = new PsButton(nullptr, 0, QStringLiteral("first"));
    auto *second = new PsButton(nullptr, 0, QStringLiteral("second"));
    QVERIFY(header.addButton(QStringLiteral("add"), first));
    // A name can be taken once. The refused call must leave the first button registered, as the
    // next line checks.
    QVERIFY(!header.addButton(QStringLiteral("add"), second));
    QCOMPARE(header.button(QStringLiteral("add")), first);
    QVERIFY(!header.removeButton(QStringLiteral("none")));

    header.resize(200, 25);
    header.show();
    QVERIFY(QTest::qWaitForWindowExposed(&header));
    QSignalSpy clicked(&header, &QPxViewHeader::clicked);
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("add"));

    QVERIFY(header.removeButton(QStringLiteral("add")));
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(clicked.count(), 1);
    // Removing only ends the registration: clicks are no longer reported, but the button stays a
    // child of the header, which deletes it.
    QCOMPARE(first->parent(), &header);
    QVERIFY(header.addButton(QStringLiteral("add"), second));
    // The button is deleted while still registered, so the header outlives it until the end of the
    // test.
    delete second;
}

// A partial repaint, as under a button that changes its look, drew the whole picture squeezed
// into the repainted rectangle; it shows the same part of the picture as a full paint now.
void TestPxToolBox::viewHeaderPartialRepaintMatchesFullPaint()
{
    QPxViewHeader header;
    const QPixmap background = leftRight(QColor(200, 0, 0), QColor(0, 0, 200));
    header.setBackImagePixmap(const_cast<QPixmap *>(&background));
    header.resize(200, 25);
    const QImage full = header.grab().toImage();
    // The two-pixel picture is stretched over 200 columns, so column 180 lies deep in the right
    // half.
    QCOMPARE(full.pixelColor(180, 12), QColor(0, 0, 200));

    QImage part(200, 25, QImage::Format_ARGB32_Premultiplied);
    part.fill(Qt::transparent);
    header.render(&part, QPoint(), QRegion(150, 0, 50, 25)); // lands at the target's left
    // Header column x lands at x - 150 in the target, so 150, 160 and 199 are read at 0, 10 and
    // 49. All belong to the right half; a picture squeezed into the 50 columns would show its left
    // colour at 0 and 10.
    for (int x : {150, 160, 199})
        QCOMPARE(part.pixelColor(x - 150, 12), full.pixelColor(x, 12));
}

QTEST_MAIN(TestPxToolBox)
#include "tst_pxtoolbox.moc"
