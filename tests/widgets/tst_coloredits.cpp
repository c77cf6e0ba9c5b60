/*
 * Sends keys, clicks and focus changes to the colour line edit and the address edit and reads back
 * signals, text and current background. The background serves as the visible sign of a field's
 * state, since each state is given its own grey. The address cases come from a table and are typed
 * key by key, so characters are refused in the middle of the input.
 */
#include "Widgets/ColorLineEdit.h"

#include "Widgets/PsButton.h"
#include <QSignalSpy>
#include <QTest>

namespace {

QPixmap solid(QSize size, QColor color)
{
    QPixmap p(size);
    p.fill(color);
    return p;
}

// Listed in the argument order of setBackGroundColor. All four differ, so a match identifies
// exactly one state.
const QColor kNormal(10, 10, 10), kHover(20, 20, 20), kFocus(30, 30, 30), kDisabled(40, 40, 40);

} // namespace

class TestColorEdits : public QObject
{
    Q_OBJECT
private slots:
    void keys();
    void disabledUsesDisabledColours();
    void focusOutClearsPressedFlag();
    void hoverNeedsNoFocus();
    void embeddedButtonPlacedAndReplaced();
    void ipTextIsPlainDottedQuad_data();
    void ipTextIsPlainDottedQuad();
    void ipDoubleClick();
};

void TestColorEdits::keys()
{
    QColorLineEdit edit;
    edit.setText(QStringLiteral("abc"));
    QSignalSpy ret(&edit, &QLineEdit::returnPressed);
    QSignalSpy shiftRet(&edit, &QColorEditBase::shiftReturnPressed);
    QSignalSpy esc(&edit, &QColorEditBase::escPressed);
    // Shift+Return has a signal of its own and must not raise returnPressed too, or a listener to
    // both would act twice. The keypad's Enter below counts as a plain Return.
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(shiftRet.size(), 1);
    QCOMPARE(ret.size(), 0);
    QTest::keyClick(&edit, Qt::Key_Enter);
    QCOMPARE(ret.size(), 1);
    QTest::keyClick(&edit, Qt::Key_Escape);
    QCOMPARE(esc.size(), 1);
    QCOMPARE(edit.text(), QStringLiteral("abc"));
}

void TestColorEdits::disabledUsesDisabledColours()
{
    QColorIpEdit edit;
    edit.setBackGroundColor(kNormal, kHover, kFocus, kDisabled);
    edit.setEnabled(false);
    // Qt withholds mouse events from a disabled widget, so the click must not bring in the focus
    // colours.
    QTest::mouseClick(&edit, Qt::LeftButton);
    QCOMPARE(edit.GetCurrentBackGroundColor(), kDisabled);
}

// A field pressed once and then left kept its focus colours until the next press; now leaving it
// returns it to its normal colours, as the skinned dialog's fields do.
void TestColorEdits::focusOutClearsPressedFlag()
{
    QWidget host;
    auto *edit = new QColorLineEdit(&host);
    auto *other = new QColorLineEdit(&host);
    other->move(0, 40);
    edit->setBackGroundColor(kNormal, kHover, kFocus, kDisabled);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->setFocus();
    QCOMPARE(edit->GetCurrentBackGroundColor(), kFocus);
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->GetCurrentBackGroundColor(), kFocus); // still focused
    // This last press comes right before the focus moves, so the pressed state is fresh when the
    // field is left.
    QTest::mouseClick(edit, Qt::LeftButton);
    other->setFocus();
    QTRY_VERIFY(!edit->hasFocus());
    QCOMPARE(edit->GetCurrentBackGroundColor(), kNormal);
}

void TestColorEdits::hoverNeedsNoFocus()
{
    QColorLineEdit edit;
    edit.setBackGroundColor(kNormal, kHover, kFocus, kDisabled);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setFocus();
    // The enter and leave events are sent directly and handled before sendEvent returns, so the
    // test needs no real pointer movement. Once the pointer and the focus are both gone, neither
    // may leave its colour behind.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&edit, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&edit, &leave);
    edit.clearFocus();
    QCOMPARE(edit.GetCurrentBackGroundColor(), kNormal);
}

// Each call added one more button on top of the last.
void TestColorEdits::embeddedButtonPlacedAndReplaced()
{
    QColorLineEdit edit;
    QPixmap p = solid(QSize(20, 20), Qt::red);
    edit.setButtonImages(&p, &p, &p, &p, &p);
    // The second call must replace the first button, not stack another over it.
    edit.setButtonImages(&p, &p, &p, &p, &p);
    QCOMPARE(edit.findChildren<UI::PsButton *>().size(), 1);
    edit.resize(200, 30);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // The 20 pixel button in a 200 by 30 field sits at x = 200 - 20 - 6 = 174 and is centred at y
    // = (30 - 20) / 2 = 5.
    QCOMPARE(edit.embeddedButton()->pos(), QPoint(174, 5));
    QCOMPARE(edit.embeddedButton()->objectName(), QStringLiteral("Edit tool button"));
    QSignalSpy search(&edit, &QColorLineEdit::signalSearchStart);
    QTest::mouseClick(edit.embeddedButton(), Qt::LeftButton);
    QCOMPARE(search.size(), 1);
}

// The text column is what remains after refused keys are dropped, and acceptable tells whether
// that remainder is a complete address.
void TestColorEdits::ipTextIsPlainDottedQuad_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("address") << "192.168.1.10"
                             << "192.168.1.10" << true;
    QTest::newRow("octet 300 refused at its third digit") << "10.0.0.300"
                                                          << "10.0.0.30" << true;
    // The fourth digit is dropped and typing goes on in the same group, so the following dot still
    // closes 192.
    QTest::newRow("four digits") << "1921.1.1.1"
                                 << "192.1.1.1" << true;
    QTest::newRow("letters") << "1a.2b.3c.4d"
                             << "1.2.3.4" << true;
    QTest::newRow("incomplete") << "10.0"
                                << "10.0" << false;
    // A fourth dot has no group to open and is refused; the 5 then joins the last group, turning 4
    // into 45.
    QTest::newRow("fifth group") << "1.2.3.4.5"
                                 << "1.2.3.45" << true;
}

// The masked text carried the mask's blanks into the dialogs' addresses, a dot after a full group
// skipped a group ("192.168.1.10" gave " 192 .  . 168 . 110") and no octet was range-checked.
void TestColorEdits::ipTextIsPlainDottedQuad()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    QColorIpEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.hasAcceptableInput(), acceptable);
}

void TestColorEdits::ipDoubleClick()
{
    QColorIpEdit edit;
    edit.setText(QStringLiteral("10.1.2.3"));
    QSignalSpy spy(&edit, &QColorIpEdit::doubleClicked);
    QTest::mouseDClick(&edit, Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    // A plain QLineEdit selects a word on a double click; here the signal takes the place of that
    // selection.
    QVERIFY(!edit.hasSelectedText());
}

QTEST_MAIN(TestColorEdits)
#include "tst_coloredits.moc"
