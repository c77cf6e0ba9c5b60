#include "Widgets/OrviaButton.h"

#include <QApplication>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>
#include <functional>

using Btn = QOrviaButton;

namespace {

QPixmap solid(int w, int h, QColor color)
{
    QPixmap pixmap(w, h);
    pixmap.fill(color);
    return pixmap;
}

QRect rectOf(const QList<Btn::LayoutEntry> &entries, int type)
{
    for (const Btn::LayoutEntry &entry : entries)
        if (entry.type == type)
            return entry.rect;
    return QRect(-100, -100, 1, 1);
}

void hover(QWidget *widget, bool on)
{
    QEvent event(on ? QEvent::Enter : QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestOrviaButton : public QObject
{
    Q_OBJECT
private slots:
    void imageThenFilledTextKeepsSpacingAndMargins();
    void fittedContentIsCentredByEqualWeights();
    void stateImageWithoutNormalImageLaysOutNothing();
    void statePrecedence_data();
    void statePrecedence();
    void fiveValueSettersTakeNormalHoverPressedSelectedDisabled_data();
    void fiveValueSettersTakeNormalHoverPressedSelectedDisabled();
    void rightPressNeverToggles();
    void leftPressTogglesBeforeClick();
    void setSelectSignalsOnlyOnChange();
    void paintsStateBackgroundAndBorders();
    void unsetColoursPaintNothing();
};

void TestOrviaButton::imageThenFilledTextKeepsSpacingAndMargins()
{
    Btn button(nullptr, Btn::eBtnAttr_Image | Btn::eBtnAttr_Text);
    button.SetDrawImageScale(Btn::eBtnScale_Original);
    QPixmap image = solid(16, 16, Qt::red);
    button.SetImage(&image, &image, &image, &image, &image);
    button.setText(QStringLiteral("Text"));
    button.SetSpacing(8);
    button.SetContentsMargins(QMargins(12, 0, 12, 0));
    button.resize(150, 30);

    const auto entries = button.GetPriorityDrawRect(Btn::eBtnState_Normal);
    const QRect imageRect = rectOf(entries, Btn::eLayout_Image);
    const QRect textRect = rectOf(entries, Btn::eLayout_Text);
    QCOMPARE(imageRect, QRect(12, 0, 16, 30));
    QCOMPARE(textRect.left(), imageRect.right() + 1 + 8);
    QCOMPARE(textRect.right(), 150 - 13);
    QCOMPARE(rectOf(entries, Btn::eLayout_Spacer), QRect(28, 0, 8, 30));
}

void TestOrviaButton::fittedContentIsCentredByEqualWeights()
{
    // A 20-px image and a fitted text leave 40 px free, shared 20 and 20 between the two sides: in a
    // 100-px button with a 40-px text the parts lie at 20..39 and 40..79.
    Btn button(nullptr, Btn::eBtnAttr_Image | Btn::eBtnAttr_Text);
    QFont font;
    font.setPixelSize(12);
    button.SetFont(&font);
    button.setText(QStringLiteral("Fitted"));
    const int textWidth = QFontMetrics(font).horizontalAdvance(button.text());
    QPixmap image = solid(20, 10, Qt::red);
    button.SetImage(&image, &image, &image, &image, &image);
    button.SetTextWidthType(Btn::eBtnTextWidth_Fit);
    button.SetMarginType(Btn::eBtnMargin_Weighted);
    button.SetMarginWeight(1.0, 1.0);
    button.resize(60 + textWidth, 20);

    const auto entries = button.GetPriorityDrawRect(Btn::eBtnState_Normal);
    QCOMPARE(entries.size(), 2);
    QCOMPARE(rectOf(entries, Btn::eLayout_Image), QRect(QPoint(20, 0), QPoint(39, 19)));
    QCOMPARE(rectOf(entries, Btn::eLayout_Text), QRect(QPoint(40, 0), QPoint(39 + textWidth, 19)));
}

void TestOrviaButton::stateImageWithoutNormalImageLaysOutNothing()
{
    Btn button(nullptr, Btn::eBtnAttr_Image | Btn::eBtnAttr_BgColor);
    QPixmap image = solid(10, 10, Qt::red);
    button.SetImage(nullptr, &image, nullptr, nullptr, nullptr);
    button.SetBackgroundColors(Qt::blue, Qt::blue, Qt::blue, Qt::blue, Qt::blue);
    button.resize(40, 20);
    hover(&button, true);
    QCOMPARE(button.GetCurState(), Btn::eBtnState_Hover);
    const auto entries = button.GetPriorityDrawRect(Btn::eBtnState_Hover);
    QCOMPARE(entries.size(), 1);
    QVERIFY(entries.first().rect.isEmpty());
    // Nothing but the background is painted.
    const QImage shot = button.grab().toImage();
    QCOMPARE(shot.pixelColor(20, 10), QColor(Qt::blue));
}

void TestOrviaButton::statePrecedence_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("selectable");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<int>("state");
    QTest::newRow("disabled wins over all") << false << true << true << true << true << int(Btn::eBtnState_Disabled);
    QTest::newRow("pressed wins over selected") << true << true << true << true << true << int(Btn::eBtnState_Pressed);
    QTest::newRow("selected wins over hover") << true << false << true << true << true << int(Btn::eBtnState_Selected);
    QTest::newRow("selected unseen without selectable")
        << true << false << false << true << false << int(Btn::eBtnState_Normal);
    QTest::newRow("hover") << true << false << false << true << true << int(Btn::eBtnState_Hover);
    QTest::newRow("normal") << true << false << true << false << false << int(Btn::eBtnState_Normal);
}

void TestOrviaButton::statePrecedence()
{
    QFETCH(bool, enabled);
    QFETCH(bool, down);
    QFETCH(bool, selectable);
    QFETCH(bool, selected);
    QFETCH(bool, hovered);
    QFETCH(int, state);
    Btn button(nullptr, selectable ? Btn::eBtnAttr_Selectable | Btn::eBtnAttr_BgColor : Btn::eBtnAttr_BgColor);
    button.SetSelect(selected);
    hover(&button, hovered);
    button.setDown(down);
    button.setEnabled(enabled);
    QCOMPARE(int(button.GetCurState()), state);
}

using Check = std::function<bool(Btn &)>;
Q_DECLARE_METATYPE(Check)

void TestOrviaButton::fiveValueSettersTakeNormalHoverPressedSelectedDisabled_data()
{
    QTest::addColumn<Check>("check");
    static const QColor c[5] = {QColor(1, 0, 0), QColor(2, 0, 0), QColor(3, 0, 0), QColor(4, 0, 0), QColor(5, 0, 0)};
    static QPixmap p[5];
    static QFont f[5];
    // Stored by state index: normal 0, pressed 1, hover 2, disabled 3, selected 4.
    auto colours = [](std::function<QColor(Btn &, Btn::eBtnState)> get) {
        return [get](Btn &b) {
            return get(b, Btn::eBtnState_Normal) == c[0] && get(b, Btn::eBtnState_Hover) == c[1]
                && get(b, Btn::eBtnState_Pressed) == c[2] && get(b, Btn::eBtnState_Selected) == c[3]
                && get(b, Btn::eBtnState_Disabled) == c[4];
        };
    };
    auto pointers = [](auto get, auto *values) {
        return [get, values](Btn &b) {
            return get(b, Btn::eBtnState_Normal) == &values[0] && get(b, Btn::eBtnState_Hover) == &values[1]
                && get(b, Btn::eBtnState_Pressed) == &values[2] && get(b, Btn::eBtnState_Selected) == &values[3]
                && get(b, Btn::eBtnState_Disabled) == &values[4];
        };
    };
    QTest::newRow("text colour") << Check([colours](Btn &b) {
        b.SetTextColor(c[0], c[1], c[2], c[3], c[4]);
        return colours([](Btn &x, Btn::eBtnState s) { return x.GetDrawTextColor(s); })(b)
            && b.palette().color(QPalette::ButtonText) == c[0];
    });
    QTest::newRow("background colour") << Check([colours](Btn &b) {
        b.SetBackgroundColors(c[0], c[1], c[2], c[3], c[4]);
        return colours([](Btn &x, Btn::eBtnState s) { return x.GetDrawBGColor(s); })(b);
    });
    QTest::newRow("border colour") << Check([colours](Btn &b) {
        b.SetBorderColors(c[0], c[1], c[2], c[3], c[4]);
        return colours([](Btn &x, Btn::eBtnState s) { return x.GetDrawBorderColor(s); })(b);
    });
    QTest::newRow("overlay text colour") << Check([colours](Btn &b) {
        b.SetOverlayTextColor(c[0], c[1], c[2], c[3], c[4]);
        return colours([](Btn &x, Btn::eBtnState s) { return x.GetDrawOverlayTextColor(s); })(b);
    });
    QTest::newRow("image") << Check([pointers](Btn &b) {
        b.SetImage(&p[0], &p[1], &p[2], &p[3], &p[4]);
        return pointers([](Btn &x, Btn::eBtnState s) { return x.GetDrawPixmap(s); }, p)(b);
    });
    QTest::newRow("overlay image") << Check([pointers](Btn &b) {
        b.SetOverlayImage(&p[0], &p[1], &p[2], &p[3], &p[4]);
        return pointers([](Btn &x, Btn::eBtnState s) { return x.GetDrawOverlayPixmap(s); }, p)(b);
    });
    QTest::newRow("background image") << Check([pointers](Btn &b) {
        b.SetBackgroundImage(&p[0], &p[1], &p[2], &p[3], &p[4]);
        return pointers([](Btn &x, Btn::eBtnState s) { return x.GetDrawBGPixmap(s); }, p)(b);
    });
    QTest::newRow("font") << Check([pointers](Btn &b) {
        b.SetFont(&f[0], &f[1], &f[2], &f[3], &f[4]);
        return pointers([](Btn &x, Btn::eBtnState s) { return x.GetDrawFont(s); }, f)(b);
    });
    QTest::newRow("overlay font") << Check([pointers](Btn &b) {
        b.SetOverlayFont(&f[0], &f[1], &f[2], &f[3], &f[4]);
        return pointers([](Btn &x, Btn::eBtnState s) { return x.GetDrawOverlayFont(s); }, f)(b);
    });
}

void TestOrviaButton::fiveValueSettersTakeNormalHoverPressedSelectedDisabled()
{
    QFETCH(Check, check);
    Btn button(nullptr, Btn::eBtnAttr_BgColor);
    QVERIFY(check(button));
}

void TestOrviaButton::rightPressNeverToggles()
{
    Btn button(nullptr, Btn::eBtnAttr_Selectable);
    button.resize(40, 20);
    QSignalSpy pressed(&button, &QAbstractButton::pressed);
    QSignalSpy select(&button, &Btn::signalSelectChange);
    QTest::mousePress(&button, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(&button, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(!button.IsSelected());
    QCOMPARE(pressed.count(), 0);
    QCOMPARE(select.count(), 0);
    QVERIFY(!button.isDown());
}

void TestOrviaButton::leftPressTogglesBeforeClick()
{
    Btn button(nullptr, Btn::eBtnAttr_Selectable);
    button.resize(40, 20);
    QStringList order;
    connect(&button, &Btn::signalSelectChange, [&](bool on) { order << QStringLiteral("select %1").arg(on); });
    connect(&button, &QAbstractButton::pressed, [&] { order << QStringLiteral("pressed"); });
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(order, QStringList({QStringLiteral("select 1"), QStringLiteral("pressed")}));
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(button.IsSelected());
}

void TestOrviaButton::setSelectSignalsOnlyOnChange()
{
    Btn button(nullptr, Btn::eBtnAttr_Selectable);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QSignalSpy select(&button, &Btn::signalSelectChange);
    button.SetSelect(false);
    QCOMPARE(select.count(), 0);
    button.SetSelect(true);
    button.SetSelect(true);
    QCOMPARE(select.count(), 1);
    QCOMPARE(clicked.count(), 1);
    button.DeSelect();
    QCOMPARE(select.count(), 2);
    QCOMPARE(select.last().first().toBool(), false);
    hover(&button, true);
    button.DeSelect();
    QCOMPARE(select.count(), 2);
    QCOMPARE(button.GetCurState(), Btn::eBtnState_Normal);
}

void TestOrviaButton::paintsStateBackgroundAndBorders()
{
    Btn button(nullptr,
               Btn::eBtnAttr_BgColor | Btn::eBtnAttr_BorderLeft | Btn::eBtnAttr_BorderTop | Btn::eBtnAttr_BorderRight
                   | Btn::eBtnAttr_BorderBottom);
    button.SetBackgroundColors(QColor(10, 10, 10), QColor(20, 20, 20), QColor(30, 30, 30), QColor(40, 40, 40),
                               QColor(50, 50, 50));
    const QColor border(200, 0, 0);
    button.SetBorderColors(border, border, border, border, border);
    button.resize(40, 20);
    QImage shot = button.grab().toImage();
    QCOMPARE(shot.pixelColor(20, 10), QColor(10, 10, 10));
    for (const QPoint &p : {QPoint(0, 10), QPoint(20, 0), QPoint(39, 10), QPoint(20, 19)})
        QCOMPARE(shot.pixelColor(p), border);
    hover(&button, true);
    QCOMPARE(button.grab().toImage().pixelColor(20, 10), QColor(20, 20, 20));
    button.setDown(true);
    QCOMPARE(button.grab().toImage().pixelColor(20, 10), QColor(30, 30, 30));
    button.setEnabled(false);
    QCOMPARE(button.grab().toImage().pixelColor(20, 10), QColor(50, 50, 50));
}

void TestOrviaButton::unsetColoursPaintNothing()
{
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    parent.setPalette(palette);
    parent.resize(40, 20);
    Btn button(&parent, Btn::eBtnAttr_BgColor | Btn::eBtnAttr_BorderLeft);
    button.SetBackgroundColors(QColor(), QColor(), QColor(), QColor(), QColor());
    button.resize(40, 20);
    const QImage shot = parent.grab().toImage();
    QCOMPARE(shot.pixelColor(20, 10), QColor(0, 128, 0));
    QCOMPARE(shot.pixelColor(0, 10), QColor(0, 128, 0));
}

QTEST_MAIN(TestOrviaButton)
#include "tst_orviabutton.moc"
