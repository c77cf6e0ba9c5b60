/*
 * Checks the check box and the radio box, which both join a button with an optional label. The box
 * holds one set of pictures for on and one for off and hands a set to its button, so the tests
 * read the state from the colour in the middle of the grabbed button. The order of the calls
 * matters: the set given last is on show until the selection is applied again.
 */
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/OrviaToggleBox.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Five distinct pictures per set, so a grab tells which set and which state is on screen.
struct Set
{
    QPixmap p[5];
    // Red tells the set and green the state: picture 3 of Set(200) is (200, 120, 0). The base must
    // differ between two sets used in one test.
    explicit Set(int base)
    {
        for (int i = 0; i < 5; ++i) {
            p[i] = QPixmap(14, 14);
            p[i].fill(QColor(base, i * 40, 0));
        }
    }
};

// Reads the centre, (7, 7) for a 14 by 14 button, where the picture's plain colour is found away
// from the edges.
QColor shown(QOrviaToggleBox &box)
{
    QOrviaButton *button = box.GetButton();
    return button->grab().toImage().pixelColor(button->width() / 2, button->height() / 2);
}

} // namespace

class TestOrviaToggleBox : public QObject
{
    Q_OBJECT
private slots:
    void boxWithoutTextHasNoLabel();
    void clickTogglesImageAndReportsIt();
    void sameSelectionEmitsNothingAndReappliesSet();
    void lastGivenSetShowsUntilSelectionChanges();
    void radiosAreNotExclusive();
};

// Without the text attribute there is no label, and the text setters must then do nothing, even
// with null fonts. With it, the label exists from the start and takes the text.
void TestOrviaToggleBox::boxWithoutTextHasNoLabel()
{
    QOrviaCheckBox plain(nullptr, {});
    QVERIFY(!plain.GetLabel());
    plain.SetText(QStringLiteral("x"));
    plain.SetTextColor(Qt::red, Qt::red, Qt::red, Qt::red, Qt::red);
    plain.SetFont(nullptr, nullptr, nullptr, nullptr, nullptr);
    plain.SetTextMargin(QMargins(8, 0, 0, 0));
    QOrviaCheckBox withText(nullptr, QOrviaCheckBox::eCheckAttr_Text);
    QVERIFY(withText.GetLabel());
    withText.SetText(QStringLiteral("label"));
    QCOMPARE(withText.GetLabel()->text(), QStringLiteral("label"));
    QCOMPARE(withText.GetLabel()->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QOrviaRadioBox radio(nullptr, QOrviaRadioBox::eRadioAttr_Text);
    QCOMPARE(radio.sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(radio.GetLabel()->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
}

void TestOrviaToggleBox::clickTogglesImageAndReportsIt()
{
    // The sets are declared before the box, which is given pointers to their pixmaps, so they
    // outlive it.
    Set on(200), off(100);
    QOrviaCheckBox box(nullptr, QOrviaCheckBox::eCheckAttr_Text);
    box.SetOnImage(&on.p[0], &on.p[1], &on.p[2], &on.p[3], &on.p[4]);
    box.SetOffImage(&off.p[0], &off.p[1], &off.p[2], &off.p[3], &off.p[4]);
    // The button has taken its size from the pictures.
    QCOMPARE(box.GetButton()->size(), QSize(14, 14));
    QSignalSpy changes(&box, &QOrviaToggleBox::sigSelectChange);
    QCOMPARE(shown(box), off.p[0].toImage().pixelColor(0, 0));
    QTest::mouseClick(box.GetButton(), Qt::LeftButton, Qt::NoModifier, QPoint(7, 7));
    QVERIFY(box.IsSelected());
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.last().first().toBool(), true);
    // The button is selectable, so a selected box shows the on set's selected picture.
    QCOMPARE(shown(box), on.p[3].toImage().pixelColor(0, 0));
    QTest::mouseClick(box.GetButton(), Qt::LeftButton, Qt::NoModifier, QPoint(7, 7));
    QVERIFY(!box.IsSelected());
    QCOMPARE(changes.count(), 2);
    QCOMPARE(shown(box), off.p[0].toImage().pixelColor(0, 0));
    // A click on the label changes nothing.
    QTest::mouseClick(box.GetLabel(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(changes.count(), 2);
}

// The on set is given last, so it is on show although the box is not selected. SetSelect(false)
// changes no state and sends no signal, but it does put the off set back.
void TestOrviaToggleBox::sameSelectionEmitsNothingAndReappliesSet()
{
    Set on(200), off(100);
    QOrviaCheckBox box(nullptr, {});
    box.SetOffImage(&off.p[0], &off.p[1], &off.p[2], &off.p[3], &off.p[4]);
    box.SetOnImage(&on.p[0], &on.p[1], &on.p[2], &on.p[3], &on.p[4]);
    QSignalSpy changes(&box, &QOrviaToggleBox::sigSelectChange);
    box.SetSelect(false);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(shown(box), off.p[0].toImage().pixelColor(0, 0));
}

void TestOrviaToggleBox::lastGivenSetShowsUntilSelectionChanges()
{
    Set on(200), off(100);
    QOrviaCheckBox box(nullptr, {});
    box.SetOffImage(&off.p[0], &off.p[1], &off.p[2], &off.p[3], &off.p[4]);
    box.SetOnImage(&on.p[0], &on.p[1], &on.p[2], &on.p[3], &on.p[4]);
    QVERIFY(!box.IsSelected());
    QCOMPARE(shown(box), on.p[0].toImage().pixelColor(0, 0));
    // The box has to go on and off again here, as DeSelect then ends in a real change that brings
    // the off set to the button.
    box.SetSelect(true);
    box.DeSelect();
    QCOMPARE(shown(box), off.p[0].toImage().pixelColor(0, 0));
}

// Selecting one radio box leaves its sibling under the same parent selected, so a group that
// allows one choice has to clear the others itself.
void TestOrviaToggleBox::radiosAreNotExclusive()
{
    QWidget parent;
    QOrviaRadioBox first(&parent, {}), second(&parent, {});
    first.SetSelect(true);
    second.SetSelect(true);
    QVERIFY(first.IsSelected());
    QVERIFY(second.IsSelected());
}

QTEST_MAIN(TestOrviaToggleBox)
#include "tst_orviatogglebox.moc"
