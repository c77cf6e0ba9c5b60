/*
 * Checks how a label and a line edit turn events into a state, and the state into colours and
 * pictures. Events are sent straight to the widgets, mostly without showing them, and the result
 * is read from the state getters, the palette or a grabbed image. The setters take five values by
 * position, and two tests pin down which state each position means, as the label and the line edit
 * differ there. The Recorder parent shows which events leave the line edit.
 */
#include "Widgets/OrviaLabel.h"
#include "Widgets/OrviaLineEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// Delivers the event at once and returns after it is handled. Focus events need their own class
// because Qt's handlers cast to QFocusEvent. The real keyboard focus does not move, so hasFocus()
// says nothing about what was sent here.
void send(QWidget *widget, QEvent::Type type)
{
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        QFocusEvent event(type);
        QApplication::sendEvent(widget, &event);
    } else {
        QEvent event(type);
        QApplication::sendEvent(widget, &event);
    }
}

// Counts what reaches it: the keys a child left unaccepted, and the events a child hands on.
class Recorder : public QWidget
{
public:
    // Qt passes a key press to the parent if the child does not accept it, so 0 means the field
    // kept it.
    int keys = 0;
    int mouse = 0;
    // Qt does not pass focus events up to a parent, so a count here comes from the child handing
    // them on.
    int focus = 0;

protected:
    bool event(QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress: {
            // A modifier of its own (the Shift that QTest presses first) is not the field's to keep.
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
                ++keys;
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            ++mouse;
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            ++focus;
            break;
        default:
            break;
        }
        // Counting leaves the event untouched, and the base class handles it as for an ordinary
        // widget.
        return QWidget::event(e);
    }
};

// The red part numbers the position from 1 to 5, so a value that lands in the wrong slot shows up
// in the comparison.
const QColor kC[5] = {QColor(1, 0, 0), QColor(2, 0, 0), QColor(3, 0, 0), QColor(4, 0, 0), QColor(5, 0, 0)};

} // namespace

class TestOrviaLabel : public QObject
{
    Q_OBJECT
private slots:
    void plainLabelIsNeverSelected();
    void selectableLabelTogglesBeforeClicked_data();
    void selectableLabelTogglesBeforeClicked();
    void invalidStateTextColourKeepsPalette();
    void labelFiveValueOrder();
    void lineEditStates();
    void lineEditFiveValueOrder();
    void lineEditKeys_data();
    void lineEditKeys();
    void lineEditHandsEventsOnOnlyWhenAsked_data();
    void lineEditHandsEventsOnOnlyWhenAsked();
    void lineEditPaintsStateBorder();
    void lineEditStyleBelongsToTheField();
};

// Without the selectable attribute, SetSelect(true) has no effect on the state. Asking for the
// selected colour alone does not bring it out either: the text keeps the normal colour.
void TestOrviaLabel::plainLabelIsNeverSelected()
{
    QOrviaLabel label(QStringLiteral("text"), nullptr, QOrviaLabel::eLabelAttr_None);
    label.SetTextColor(kC[0], kC[1], kC[2], kC[3], kC[4]);
    label.SetSelect(true);
    label.SetShowOnlySelectStatusTextColor(true);
    QCOMPARE(label.GetCurState(), QOrviaLabel::eLabelState_Normal);
    // The grab forces a paint, so a colour that painting sets is in the palette before it is read.
    label.grab();
    QCOMPARE(label.palette().color(QPalette::WindowText), kC[0]);
}

// The attributes travel as int, which a test table can hold without registering the flag type.
void TestOrviaLabel::selectableLabelTogglesBeforeClicked_data()
{
    QTest::addColumn<int>("attributes");
    QTest::addColumn<QList<bool>>("seen");
    QTest::newRow("selectable") << int(QOrviaLabel::eLabelAttr_None | QOrviaLabel::eLabelAttr_Selectable)
                                << QList<bool>({true, false, true});
    QTest::newRow("plain") << int(QOrviaLabel::eLabelAttr_None) << QList<bool>({false, false, false});
}

void TestOrviaLabel::selectableLabelTogglesBeforeClicked()
{
    QFETCH(int, attributes);
    QFETCH(QList<bool>, seen);
    QOrviaLabel label(QStringLiteral("text"), nullptr, QFlags<QOrviaLabel::eLabelAttribute>(attributes));
    label.resize(50, 20);
    QList<bool> selectedAtClick;
    // The state is read inside the signal, which shows the order: a selectable label has already
    // toggled when it reports, giving true, false, true. A plain label reports its clicks too, but
    // stays unselected.
    connect(&label, &QOrviaLabel::sigClicked, [&] { selectedAtClick << label.IsSelected(); });
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(selectedAtClick, seen);
}

// An invalid colour means no change of text colour for that state. The label does enter hover, yet
// the palette still holds the normal colour from the first grab.
void TestOrviaLabel::invalidStateTextColourKeepsPalette()
{
    QOrviaLabel label(QStringLiteral("text"), nullptr, QOrviaLabel::eLabelAttr_None);
    label.SetTextColor(kC[0], QColor(), kC[2], kC[3], kC[4]);
    label.grab();
    QCOMPARE(label.palette().color(QPalette::WindowText), kC[0]);
    send(&label, QEvent::Enter);
    QCOMPARE(label.GetCurState(), QOrviaLabel::eLabelState_Hover);
    label.grab();
    QCOMPARE(label.palette().color(QPalette::WindowText), kC[0]);
}

// For the label the five positions mean normal, hover, pressed, selected and disabled.
void TestOrviaLabel::labelFiveValueOrder()
{
    QOrviaLabel label(nullptr, QOrviaLabel::eLabelAttr_None);
    label.SetBorderColors(kC[0], kC[1], kC[2], kC[3], kC[4]);
    label.SetBackgroundColors(kC[0], kC[1], kC[2], kC[3], kC[4]);
    const QOrviaLabel::eLabelState order[5]
        = {QOrviaLabel::eLabelState_Normal, QOrviaLabel::eLabelState_Hover, QOrviaLabel::eLabelState_Pressed,
           QOrviaLabel::eLabelState_Selected, QOrviaLabel::eLabelState_Disabled};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(label.GetDrawBorderColor(order[i]), kC[i]);
        QCOMPARE(label.GetDrawBGColor(order[i]), kC[i]);
    }
}

// Walks one field through its states. Focus wins over empty, and disabled wins over hover. When
// focus leaves, the text decides: with "x" in the field the state is normal.
void TestOrviaLabel::lineEditStates()
{
    QOrviaLineEdit edit(nullptr, QOrviaLineEdit::eLineEditAttr_None);
    QCOMPARE(edit.GetCurState(), QOrviaLineEdit::eLineEditState_Empty);
    send(&edit, QEvent::FocusIn);
    QCOMPARE(edit.GetCurState(), QOrviaLineEdit::eLineEditState_Focus);
    // Entering while focused is not remembered: after FocusOut the state is normal and not hover,
    // until a new Enter arrives.
    send(&edit, QEvent::Enter);
    edit.setText(QStringLiteral("x"));
    send(&edit, QEvent::FocusOut);
    QCOMPARE(edit.GetCurState(), QOrviaLineEdit::eLineEditState_Normal);
    send(&edit, QEvent::Enter);
    QCOMPARE(edit.GetCurState(), QOrviaLineEdit::eLineEditState_Hover);
    edit.setEnabled(false);
    QCOMPARE(edit.GetCurState(), QOrviaLineEdit::eLineEditState_Disabled);
}

// For the line edit the third position means empty and the fourth focus, unlike the label's
// pressed and selected. Calls copied from one widget to the other would put these values in the
// wrong states.
void TestOrviaLabel::lineEditFiveValueOrder()
{
    QOrviaLineEdit edit(nullptr, QOrviaLineEdit::eLineEditAttr_None);
    edit.SetTextColor(kC[0], kC[1], kC[2], kC[3], kC[4]);
    edit.SetBorderColors(kC[0], kC[1], kC[2], kC[3], kC[4]);
    QPixmap p[5];
    edit.SetBackgroundImage(&p[0], &p[1], &p[2], &p[3], &p[4]);
    const QOrviaLineEdit::eLineEditState order[5]
        = {QOrviaLineEdit::eLineEditState_Normal, QOrviaLineEdit::eLineEditState_Hover,
           QOrviaLineEdit::eLineEditState_Empty, QOrviaLineEdit::eLineEditState_Focus,
           QOrviaLineEdit::eLineEditState_Disabled};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(edit.GetDrawTextColor(order[i]), kC[i]);
        QCOMPARE(edit.GetDrawBorderColor(order[i]), kC[i]);
        QCOMPARE(edit.GetDrawBGPixmap(order[i]), &p[i]);
    }
    // The field has no text at this point, so its state is empty, but the palette gets the normal
    // colour and not the one for empty, kC[2].
    QCOMPARE(edit.palette().color(QPalette::Text), kC[0]);
}

void TestOrviaLabel::lineEditKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("signal");
    QTest::newRow("shift return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "shift";
    QTest::newRow("shift enter") << int(Qt::Key_Enter) << int(Qt::ShiftModifier) << "shift";
    QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier) << "return";
    QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "escape";
}

// One key press must give exactly one signal. Comparing the whole list also catches an extra one,
// such as returnPressed sent along with the shift signal. The parent must see none of these keys,
// so that a surrounding dialog does not react to them as well.
void TestOrviaLabel::lineEditKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, signal);
    Recorder parent;
    QOrviaLineEdit edit(&parent, QOrviaLineEdit::eLineEditAttr_None);
    QStringList seen;
    connect(&edit, &QOrviaLineEdit::sigShiftReturnPressed, [&] { seen << QStringLiteral("shift"); });
    connect(&edit, &QLineEdit::returnPressed, [&] { seen << QStringLiteral("return"); });
    connect(&edit, &QOrviaLineEdit::sigEscPressed, [&] { seen << QStringLiteral("escape"); });
    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(seen, QStringList(signal));
    QCOMPARE(parent.keys, 0);
}

void TestOrviaLabel::lineEditHandsEventsOnOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("send");
    QTest::newRow("handed on") << true;
    QTest::newRow("kept") << false;
}

void TestOrviaLabel::lineEditHandsEventsOnOnlyWhenAsked()
{
    // This variable hides the helper function of the same name, so the calls below need the
    // leading colons.
    QFETCH(bool, send);
    Recorder parent;
    QOrviaLineEdit edit(&parent, QOrviaLineEdit::eLineEditAttr_None);
    edit.resize(80, 20);
    edit.SetSendEvtToParent(send);
    QSignalSpy doubleClicked(&edit, &QOrviaLineEdit::sigDoubleClicked);
    QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseDClick(&edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ::send(&edit, QEvent::FocusIn);
    ::send(&edit, QEvent::FocusOut);
    // The field's own signal does not depend on the setting.
    QCOMPARE(doubleClicked.count(), 1);
    // The comparison asks whether mouse events arrived, not how many; the focus events below are
    // counted exactly, one in and one out.
    QCOMPARE(parent.mouse > 0, send);
    QCOMPARE(parent.focus, send ? 2 : 0);
}

// Samples the left edge at half height, and later the top edge at half width, to see the border
// away from the corners. The field is empty before the focus event, so the first shot uses the
// third border colour, and the second uses the fourth.
void TestOrviaLabel::lineEditPaintsStateBorder()
{
    QOrviaLineEdit edit(nullptr, QOrviaLineEdit::eLineEditAttribute(0x7b));
    edit.resize(60, 20);
    const QColor normal(0, 0, 200), focus(200, 0, 0);
    edit.SetBackgroundColors(QColor(10, 10, 10), QColor(10, 10, 10), QColor(10, 10, 10), QColor(10, 10, 10),
                             QColor(10, 10, 10));
    edit.SetBorderColors(normal, normal, normal, focus, normal);
    QCOMPARE(edit.grab().toImage().pixelColor(0, 10), normal);
    send(&edit, QEvent::FocusIn);
    const QImage shot = edit.grab().toImage();
    QCOMPARE(shot.pixelColor(0, 10), focus);
    QCOMPARE(shot.pixelColor(30, 0), focus);
}

void TestOrviaLabel::lineEditStyleBelongsToTheField()
{
    // QWidget::setStyle does not take ownership, so the field itself has to see to it that its
    // style is destroyed. The QPointer turns null when that happens, which must be by the end of
    // the block. The cursor width is read from the style because the field sets it there.
    QPointer<QStyle> style;
    {
        QOrviaLineEdit edit(nullptr, QOrviaLineEdit::eLineEditAttr_None);
        style = edit.style();
        QVERIFY(qobject_cast<QOrviaLineEditStyle *>(style.data()));
        edit.SetTextCursorWidth(3);
        QCOMPARE(style->pixelMetric(QStyle::PM_TextCursorWidth), 3);
    }
    QVERIFY(style.isNull());
}

QTEST_MAIN(TestOrviaLabel)
#include "tst_orvialabel.moc"
