/*
 * Drives a UI::QPxLabel through its states and checks the text colour, background, selection,
 * clicks, border and identity it ends up with. colour() gives a label a separate colour for each
 * state, then a test sets the state through setters or events and reads the outcome from getters,
 * the palette or pixels of grab(). Each test builds its own label on the stack, so no state passes
 * from one test to the next.
 */
#include "Widgets/PxLabel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// No two of these colours are equal, so a comparison cannot pass with the colour of another state.
const QColor normalText(10, 20, 30), overText(40, 50, 60), selectedText(70, 80, 90);
const QColor normalBg(100, 0, 0), overBg(0, 100, 0), selectedBg(0, 0, 100), disabledBg(50, 50, 50);

// sendEvent delivers before it returns and does not take the event over, so a stack object is
// enough and the label can be examined on the next line.
void sendPlain(QWidget *widget, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class TestPxLabel : public QObject
{
    Q_OBJECT
private slots:
    void invalidColoursKeepThePalette();
    void backgroundByState_data();
    void backgroundByState();
    void disabledTakesDisabledBackgroundAndStateText();
    void textColourByState();
    void clickOnReleaseOfAnyButton();
    void selectionEndsOnFocusOut();
    void border();
    void identity();

private:
    void colour(UI::QPxLabel &label);
};

void TestPxLabel::colour(UI::QPxLabel &label)
{
    label.setNormalTextColor(normalText);
    label.setOverTextColor(overText);
    label.setSelectedTextColor(selectedText);
    label.setBackGroundColor(normalBg, overBg, selectedBg, disabledBg);
}

void TestPxLabel::invalidColoursKeepThePalette()
{
    // QColor() is an invalid colour. Both setters must ignore it, so the whole palette is compared
    // with the copy taken before the calls.
    UI::QPxLabel label(QStringLiteral("x"));
    const QPalette before = label.palette();
    label.setTextColor(QColor());
    label.setPaletteColor(QPalette::Window, QColor());
    QCOMPARE(label.palette(), before);
    label.setDrawBackGround(true);
    QVERIFY(label.autoFillBackground());
    label.setDrawBackGround(false);
    QVERIFY(!label.autoFillBackground());
}

void TestPxLabel::backgroundByState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::newRow("normal") << "normal" << normalBg << normalText;
    QTest::newRow("hover") << "hover" << overBg << overText;
    QTest::newRow("selected") << "selected" << selectedBg << selectedText;
    // Pressed has no colours of its own: it expects the pair used for selected.
    QTest::newRow("pressed") << "pressed" << selectedBg << selectedText;
}

void TestPxLabel::backgroundByState()
{
    QFETCH(QString, state);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    UI::QPxLabel label(QStringLiteral("label"));
    colour(label);
    label.setDrawBackGround(true);
    label.resize(80, 24);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    // The "normal" row matches no branch, so the label stays as it was shown.
    if (state == QLatin1String("hover"))
        sendPlain(&label, QEvent::Enter);
    else if (state == QLatin1String("selected"))
        label.setSelect(true);
    else if (state == QLatin1String("pressed"))
        QTest::mousePress(&label, Qt::LeftButton);
    QCOMPARE(label.GetCurrentBackGroundColor(), background);
    // Pixel (1, 1) lies in the corner, clear of the vertically centred text, so it shows the fill
    // alone.
    QCOMPARE(label.grab().toImage().pixelColor(1, 1), background);
    QCOMPARE(label.palette().color(QPalette::WindowText), text);
}

void TestPxLabel::disabledTakesDisabledBackgroundAndStateText()
{
    UI::QPxLabel label(QStringLiteral("label"));
    colour(label);
    label.setDrawBackGround(true);
    label.resize(80, 24);
    label.setEnabled(false);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QCOMPARE(label.grab().toImage().pixelColor(1, 1), disabledBg);
    // Only the background has a disabled variant. The text keeps the colour of the state, here
    // normal, and it is read from the Disabled group because that is the one a disabled widget
    // paints with.
    QCOMPARE(label.palette().color(QPalette::Disabled, QPalette::WindowText), normalText);
}

void TestPxLabel::textColourByState()
{
    UI::QPxLabel label(QStringLiteral("label"));
    colour(label);
    QCOMPARE(label.palette().color(QPalette::WindowText), normalText);
    label.setSelect(true);
    sendPlain(&label, QEvent::Enter); // hover does not take over a selected label
    // grab() forces a paint before the palette is read, so a text colour applied while painting
    // counts as well.
    label.grab();
    QCOMPARE(label.palette().color(QPalette::WindowText), selectedText);
    label.setSelect(false);
    sendPlain(&label, QEvent::Leave);
    label.grab();
    QCOMPARE(label.palette().color(QPalette::WindowText), normalText);
}

void TestPxLabel::clickOnReleaseOfAnyButton()
{
    UI::QPxLabel label(QStringLiteral("label"));
    label.resize(80, 24);
    QSignalSpy clicks(&label, &UI::QPxLabel::clicked);
    QTest::mouseClick(&label, Qt::LeftButton);
    QTest::mouseClick(&label, Qt::RightButton);
    // Pressed inside and released at (500, 500), far outside the 80 x 24 label. It still counts,
    // which makes three clicks with the left and the right one.
    QTest::mousePress(&label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(&label, Qt::LeftButton, Qt::NoModifier, QPoint(500, 500));
    QCOMPARE(clicks.count(), 3);
}

void TestPxLabel::selectionEndsOnFocusOut()
{
    UI::QPxLabel label(QStringLiteral("label"));
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(&label, &in);
    QVERIFY(label.isSelected());
    // The button is never released, so the label is both selected and pressed when the focus goes.
    // Were the pressed state kept, the background below would be selectedBg.
    QTest::mousePress(&label, Qt::LeftButton);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(&label, &out);
    QVERIFY(!label.isSelected());
    colour(label);
    QCOMPARE(label.GetCurrentBackGroundColor(), normalBg); // pressed is cleared too
}

void TestPxLabel::border()
{
    UI::QPxLabel label(QStringLiteral("label"));
    label.resize(60, 20);
    label.setDrawBorder(true, Qt::magenta);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    const QImage shot = label.grab().toImage();
    // The label is 60 x 20, so its last column is 59 and its last row 19. These coordinates assume
    // a device pixel ratio of 1.
    for (const QPoint &p : {QPoint(0, 0), QPoint(59, 19), QPoint(59, 0), QPoint(0, 19)})
        QCOMPARE(shot.pixelColor(p), QColor(Qt::magenta));
    // Row 2 halfway along the top edge is already free of the border colour, so the frame is at
    // most two pixels thick there.
    QVERIFY(shot.pixelColor(30, 2) != QColor(Qt::magenta));
}

void TestPxLabel::identity()
{
    UI::QPxLabel label;
    QVERIFY(label.getIdentity().isEmpty());
    label.setIdentity(QStringLiteral("camera 3"));
    QCOMPARE(label.getIdentity(), QStringLiteral("camera 3"));
}

QTEST_MAIN(TestPxLabel)
#include "tst_pxlabel.moc"
