/*
 * Tests a line edit that reports Shift+Return, Escape and double clicks as signals, hands mouse
 * and focus events to its parent, and chooses its text colour by focus and content. Keys and
 * clicks are simulated with QTest, while focus changes are sent as hand-made events, so they do
 * not depend on the window system giving the focus. Parent counts what arrives above the field.
 * Only the last case shows a window, because it checks pixels.
 */
#include "Widgets/SearchLineEdit.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Counts what the field hands its parent.
class Parent : public QWidget
{
public:
    int presses = 0, releases = 0, moves = 0, focusIns = 0, focusOuts = 0;

protected:
    // event() sees an event before QWidget passes it to a handler, so the counting needs no
    // handler of its own.
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            ++presses;
            break;
        case QEvent::MouseButtonRelease:
            ++releases;
            break;
        case QEvent::MouseMove:
            ++moves;
            break;
        case QEvent::FocusIn:
            ++focusIns;
            break;
        case QEvent::FocusOut:
            ++focusOuts;
            break;
        default:
            break;
        }
        // The base call keeps the normal handling, so counting changes nothing.
        return QWidget::event(event);
    }
};

} // namespace

class TestSearchLineEdit : public QObject
{
    Q_OBJECT
private slots:
    void frameless();
    void keys_data();
    void keys();
    void doubleClickOnlySignals();
    void mouseAndFocusReachTheParent();
    void hintColourOnlyWhenEmptyWithoutFocus();
    void backgroundImageStretched();
};

void TestSearchLineEdit::frameless()
{
    UI::SearchLineEdit edit(nullptr);
    QVERIFY(!edit.hasFrame());
    QVERIFY(edit.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(edit.testAttribute(Qt::WA_NoSystemBackground));
}

// The last three columns are the signal counts expected from one key click. Shift+Return must give
// shiftReturnPressed alone, so that a listener to both signals acts once.
void TestSearchLineEdit::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("returns");
    QTest::addColumn<int>("shiftReturns");
    QTest::addColumn<int>("escapes");
    QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1 << 0 << 0;
    QTest::newRow("shift return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 0 << 1 << 0;
    QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << 0 << 0 << 1;
    // The keypad's Enter has its own key code and carries KeypadModifier, yet must count as a
    // plain Return.
    QTest::newRow("keypad enter, standard") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1 << 0 << 0;
}

void TestSearchLineEdit::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, returns);
    QFETCH(int, shiftReturns);
    QFETCH(int, escapes);
    UI::SearchLineEdit edit(nullptr);
    // The text is set so that the last check can show that no key, Escape included, clears or
    // changes it.
    edit.setText(QStringLiteral("12"));
    QSignalSpy returned(&edit, &QLineEdit::returnPressed);
    QSignalSpy shiftReturned(&edit, &UI::SearchLineEdit::shiftReturnPressed);
    QSignalSpy escaped(&edit, &UI::SearchLineEdit::escPressed);
    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(returned.count(), returns);
    QCOMPARE(shiftReturned.count(), shiftReturns);
    QCOMPARE(escaped.count(), escapes);
    QCOMPARE(edit.text(), QStringLiteral("12"));
}

void TestSearchLineEdit::doubleClickOnlySignals()
{
    UI::SearchLineEdit edit(nullptr);
    edit.setText(QStringLiteral("word"));
    edit.deselect();
    QSignalSpy doubles(&edit, &UI::SearchLineEdit::doubleClicked);
    // mouseDClick sends a press and a release besides the double click itself. The whole sequence
    // must give a single signal.
    QTest::mouseDClick(&edit, Qt::LeftButton);
    QCOMPARE(doubles.count(), 1);
}

void TestSearchLineEdit::mouseAndFocusReachTheParent()
{
    Parent parent;
    auto *edit = new UI::SearchLineEdit(&parent);
    edit->resize(80, 20);
    QTest::mousePress(edit, Qt::LeftButton);
    QTest::mouseMove(edit, QPoint(10, 10));
    QTest::mouseRelease(edit, Qt::LeftButton);
    // Exactly one of each: a field that forwarded the event and also left it ignored would let Qt
    // pass it up a second time.
    QCOMPARE(parent.presses, 1);
    QCOMPARE(parent.releases, 1);
    // Qt does not pass focus events up to the parent by itself, so what Parent counts here comes
    // from the field.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(edit, &in);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(edit, &out);
    QCOMPARE(parent.focusIns, 1);
    QCOMPARE(parent.focusOuts, 1);
}

void TestSearchLineEdit::hintColourOnlyWhenEmptyWithoutFocus()
{
    const QColor text(200, 10, 10), hint(90, 90, 90);
    UI::SearchLineEdit edit(nullptr);
    edit.setTextColor(text);
    QCOMPARE(edit.palette().color(QPalette::Text), text);
    // The field is empty and has no focus, so the hint colour takes effect at once.
    edit.setHintTextColor(hint);
    QCOMPARE(edit.palette().color(QPalette::Text), hint);
    edit.setTextColor(text); // a hint is set: the role stays
    QCOMPARE(edit.palette().color(QPalette::Text), hint);

    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(&edit, &in);
    QCOMPARE(edit.palette().color(QPalette::Text), text);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(&edit, &out);
    QCOMPARE(edit.palette().color(QPalette::Text), hint);

    // The same way in and out of focus, but now with text in the field: losing the focus must keep
    // the text colour.
    QCoreApplication::sendEvent(&edit, &in);
    edit.setText(QStringLiteral("typed"));
    QCoreApplication::sendEvent(&edit, &out);
    QCOMPARE(edit.palette().color(QPalette::Text), text);
}

void TestSearchLineEdit::backgroundImageStretched()
{
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    auto *edit = new UI::SearchLineEdit(&window);
    edit->setGeometry(0, 0, 60, 20);
    edit->setBackGroundColor(Qt::transparent);
    // The picture is far smaller than the 60 x 20 field. Drawn unscaled it would cover 3 x 2
    // pixels, and the point (58, 18) near the far corner would stay white.
    QPixmap picture(3, 2);
    picture.fill(QColor(0, 128, 255));
    edit->setBackImagePixmap(&picture);
    window.resize(60, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shot = window.grab().toImage();
    QCOMPARE(shot.pixelColor(1, 1), QColor(0, 128, 255));
    QCOMPARE(shot.pixelColor(58, 18), QColor(0, 128, 255));
}

QTEST_MAIN(TestSearchLineEdit)
#include "tst_searchlineedit.moc"
