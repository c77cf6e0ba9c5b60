/*
 * Builds skinned controls through the factory functions and compares their colours, fonts,
 * pictures and painted pixels with the entries of the loaded skin. The slots run in the order of
 * their declaration and depend on it: the early ones work without a skin, the loadSkin slot then
 * stores one, and the later ones read it through m_skin. A message handler installed at the start
 * collects the widget warnings, so two of the tests can check that a missing skin or picture is
 * reported once and not at each use.
 */
#include "Widgets/WidgetSkin.h"
#include "GlyphShape.h"
#include "SkinLoader.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/PxScrollBar.h"
#include "Widgets/WidgetFactory.h"

#include <QPointer>
#include <QScopedPointer>
#include <QScrollArea>
#include <QTest>

namespace {

// Shared by the whole run, so a test that counts warnings has to clear it first.
QStringList g_warnings;
// The handler that was active before this one. Messages that are not collected go on to it, so
// they still reach the test output.
QtMessageHandler g_previous = nullptr;

void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Collected warnings are not passed on. A message may carry no category, so the pointer is
    // tested before it is compared.
    if (type == QtWarningMsg && context.category && QByteArray(context.category) == "ruridure.widgets")
        g_warnings << message;
    else if (g_previous)
        g_previous(type, context, message);
}

QColor defined(GUI_SKIN::CSkinEntry *skin, int id)
{
    // Dereferences the result, so the id has to exist in the given skin.
    return *skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id));
}

} // namespace

class TestWidgetFactory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void nullOutsideRanges();
    void noStoredSkinLeavesValuesUnsetAndWarnsOnce();
    void loadSkin();
    void missingIdLeavesImageUnsetAndWarnsOnce();
    void buttonKinds();
    void imageButtonsShowTheirPictureWhole_data();
    void imageButtonsShowTheirPictureWhole();
    void fixedSizeOnlyWhenGiven();
    void pixmapImagesPerKind();
    void lineEditKinds();
    void checkAndRadioBoxes();
    void comboBoxFaceAndArrows();
    void comboBoxListHasSkinnedScrollBar();
    void lineFrames();

private:
    // Null until the loadSkin slot has run. To run a later test by name, name loadSkin before it.
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

void TestWidgetFactory::initTestCase()
{
    // The return value is the handler being replaced, which recordWarnings needs for passing
    // messages on.
    g_previous = qInstallMessageHandler(recordWarnings);
}

// Tries the first number past each range: kinds run 0 to 8 for buttons, 0 to 4 for line edits, 0
// to 2 for check boxes and 0 to 1 for radio boxes. A combo box has two ranges, 0 to 6 and 0 to 4,
// tested one at a time with the other value valid. The result is null, so callers have to test for
// it when the kind is not fixed.
void TestWidgetFactory::nullOutsideRanges()
{
    QVERIFY(!CreateOrviaButton(9, QSize(-1, -1), QString(), 0, eImgType_Pixmap, nullptr));
    QVERIFY(!CreateOrviaButton(-1, QSize(-1, -1), QString(), 0, eImgType_Pixmap, nullptr));
    QVERIFY(!CreateOrviaLineEdit(5, QString(), nullptr));
    QVERIFY(!CreateOrviaCheckBox(3, QString(), 15, nullptr));
    QVERIFY(!CreateOrviaCheckBox(3, QString(), QColor(Qt::red), nullptr));
    QVERIFY(!CreateOrviaRadioBox(2, QString(), nullptr));
    QVERIFY(!CreateOrviaComboBox(7, 0, nullptr));
    QVERIFY(!CreateOrviaComboBox(0, 5, nullptr));
}

// Before the skin is stored every factory read a null record and crashed; now the control is built
// with the skin's values unset, and the missing skin is reported once.
void TestWidgetFactory::noStoredSkinLeavesValuesUnsetAndWarnsOnce()
{
    // Set explicitly, so the test does not depend on what ran before it.
    UI::SetCurrentSkin(nullptr);
    g_warnings.clear();
    // The second round repeats each lookup, which would add warnings if they were tied to a
    // control and not to the missing skin.
    for (int round = 0; round < 2; ++round) {
        for (int kind = 0; kind <= 8; ++kind) {
            for (int type : {0, 1, 2}) {
                // Made without a parent, so the caller owns the button and the scoped pointer
                // deletes it.
                QScopedPointer<QOrviaButton> button(
                    CreateOrviaButton(kind, QSize(-1, -1), QStringLiteral("t"), 1, eImgType(type), nullptr));
                QVERIFY(button);
                QVERIFY(!button->GetDrawBGColor(QOrviaButton::eBtnState_Normal).isValid());
                QVERIFY(!button->GetDrawPixmap(QOrviaButton::eBtnState_Normal));
                button->resize(40, 20);
                // Painting is part of the check: grab() runs the paint code with colours and
                // pictures unset.
                button->grab();
            }
        }
        for (int kind = 0; kind <= 4; ++kind)
            QScopedPointer<QOrviaLineEdit>(CreateOrviaLineEdit(kind, QString(), nullptr))->grab();
        for (int kind = 0; kind <= 2; ++kind)
            QScopedPointer<QOrviaCheckBox>(CreateOrviaCheckBox(kind, QStringLiteral("c"), 15, nullptr))->grab();
        for (int kind = 0; kind <= 1; ++kind)
            QScopedPointer<QOrviaRadioBox>(CreateOrviaRadioBox(kind, QStringLiteral("r"), nullptr))->grab();
        QScopedPointer<QOrviaCombobox>(CreateOrviaComboBox(6, 4, nullptr))->grab();
    }
    // Nine kinds with three image types make 27 buttons a round, besides the other controls, and
    // all of them together may add one entry.
    QCOMPARE(g_warnings.size(), 1);
}

void TestWidgetFactory::loadSkin()
{
    QString error;
    // The leading :: is required, because inside the class the plain name means this slot.
    m_skin = ::loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    UI::SetCurrentSkin(m_skin);
}

void TestWidgetFactory::missingIdLeavesImageUnsetAndWarnsOnce()
{
    g_warnings.clear();
    // Three rounds with two buttons each make six failed lookups, but just two different missing
    // pictures.
    for (int round = 0; round < 3; ++round) {
        QScopedPointer<QOrviaButton> button(
            CreateOrviaButton(8, QSize(-1, -1), QString(), 99999, eImgType_Pixmap, nullptr));
        QVERIFY(!button->GetDrawPixmap(QOrviaButton::eBtnState_Normal));
        QScopedPointer<QOrviaButton> icon(CreateOrviaButton(8, QSize(-1, -1), QString(), 9999, eImgType_Icon, nullptr));
        QVERIFY(!icon->GetDrawPixmap(QOrviaButton::eBtnState_Normal));
    }
    // One warning for each missing picture: the pixmap and the icon are counted separately, and
    // repeats add nothing.
    QCOMPARE(g_warnings.size(), 2);
}

void TestWidgetFactory::buttonKinds()
{
    // The image type -1 lies outside the values 0 to 2 used elsewhere, so no picture is asked for.
    QScopedPointer<QOrviaButton> zero(CreateOrviaButton(0, QSize(40, 30), QString(), 0, eImgType(-1), nullptr));
    QCOMPARE(zero->GetDrawBGColor(QOrviaButton::eBtnState_Normal), defined(m_skin, 9));
    QCOMPARE(zero->GetDrawBGColor(QOrviaButton::eBtnState_Hover), defined(m_skin, 10));
    QCOMPARE(zero->GetDrawBGColor(QOrviaButton::eBtnState_Pressed), defined(m_skin, 2));
    QCOMPARE(zero->grab().toImage().pixelColor(20, 15), defined(m_skin, 9));
    // Comparing pointers shows that the button uses the skin's own pixmap. It belongs to the kind:
    // the image argument here was 0, not 108.
    QCOMPARE(zero->GetDrawBGPixmap(QOrviaButton::eBtnState_Selected), m_skin->get_button_image(108)->selected);
    QVERIFY(!zero->GetDrawBGPixmap(QOrviaButton::eBtnState_Normal));

    QScopedPointer<QOrviaButton> two(
        CreateOrviaButton(2, QSize(80, 30), QStringLiteral("Two"), 5, eImgType_Pixmap, nullptr));
    QCOMPARE(two->text(), QStringLiteral("Two"));
    // This kind shows no picture although pixmap 5 was asked for.
    QVERIFY(!two->GetDrawPixmap(QOrviaButton::eBtnState_Normal));
    const QImage shot = two->grab().toImage();
    const QColor border = defined(m_skin, 9);
    // The middle of each edge. In a button of 80 by 30 the last column is 79 and the last row 29.
    for (const QPoint &p : {QPoint(0, 15), QPoint(40, 0), QPoint(79, 15), QPoint(40, 29)})
        QCOMPARE(shot.pixelColor(p), border);
    QCOMPARE(two->GetDrawFont(QOrviaButton::eBtnState_Normal), m_skin->get_font(33));

    QScopedPointer<QOrviaButton> eight(
        CreateOrviaButton(8, QSize(-1, -1), QStringLiteral("ignored"), 0, eImgType(-1), nullptr));
    // Kind 8 drops the text it is given.
    QVERIFY(eight->text().isEmpty());
}

void TestWidgetFactory::imageButtonsShowTheirPictureWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("image");
    // The side panel's Smart Discovery button: a picture wider than the button was cut to
    // "e asy / nstal".
    QTest::newRow("Smart Discovery") << 8 << QSize(22, 22) << 86;
    QTest::newRow("Smart Discovery, running") << 8 << QSize(22, 22) << 87;
    // The preferences' folder buttons.
    QTest::newRow("folder") << 6 << QSize(38, 34) << 94;
}

// The glyph of the button's picture, every pixel of it, centred in the button.
void TestWidgetFactory::imageButtonsShowTheirPictureWhole()
{
    QFETCH(int, kind);
    QFETCH(QSize, size);
    QFETCH(int, image);
    // Checked here because the colour lookup below would otherwise dereference a null skin.
    QVERIFY(m_skin);
    QScopedPointer<QOrviaButton> button(CreateOrviaButton(kind, size, QString(), image, eImgType_ButtonImage, nullptr));
    QVERIFY(button);
    const QPixmap *picture = button->GetDrawPixmap(QOrviaButton::eBtnState_Normal);
    QVERIFY(picture && !picture->isNull());
    const QColor glyph = defined(m_skin, 8);
    const QImage own = picture->toImage();
    // Measures the glyph in the skin's picture first, as the yardstick for the painted button.
    const GlyphShape wanted(own, own.rect(), glyph, 0);
    // With an empty glyph the later comparisons would be zero against zero and pass without
    // showing anything.
    QVERIFY(wanted.pixels() > 0);
    const QImage face = button->grab().toImage();
    QCOMPARE(face.size(), size);
    const GlyphShape shown(face, face.rect(), glyph, 0);
    // An equal pixel count shows that nothing was cut off, and an equal box size that nothing was
    // scaled.
    QCOMPARE(shown.pixels(), wanted.pixels());
    QCOMPARE(shown.box().size(), wanted.box().size());
    // QRect::right() is the last column inside the box, hence the extra 1. In a button 22 wide, a
    // glyph from column 3 to 18 has margins of 3 and 22 - 1 - 18 = 3.
    const int left = shown.box().left(), right = size.width() - 1 - shown.box().right();
    const int top = shown.box().top(), bottom = size.height() - 1 - shown.box().bottom();
    // An odd number of spare pixels cannot be split evenly, so the margins may differ by one. Left
    // and right must also be above zero, which a glyph touching the side edges would fail.
    QVERIFY2(left > 0 && right > 0 && qAbs(left - right) <= 1 && qAbs(top - bottom) <= 1,
             qPrintable(QStringLiteral("margins %1 %2 %3 %4").arg(left).arg(top).arg(right).arg(bottom)));
}

// A size of (-1, -1) means "none given" and leaves Qt's default minimum of (0, 0). A real size is
// set as both minimum and maximum, so a layout cannot stretch or shrink the button.
void TestWidgetFactory::fixedSizeOnlyWhenGiven()
{
    QScopedPointer<QOrviaButton> free(
        CreateOrviaButton(1, QSize(-1, -1), QStringLiteral("a"), 0, eImgType(-1), nullptr));
    QCOMPARE(free->minimumSize(), QSize(0, 0));
    QScopedPointer<QOrviaButton> fixed(
        CreateOrviaButton(1, QSize(42, 42), QStringLiteral("a"), 0, eImgType(-1), nullptr));
    QCOMPARE(fixed->minimumSize(), QSize(42, 42));
    QCOMPARE(fixed->maximumSize(), QSize(42, 42));
}

void TestWidgetFactory::pixmapImagesPerKind()
{
    // The entry itself may be missing, so it is tested before its image is read.
    QPixmap *pixmap = m_skin->get_pixmap_image(0) ? m_skin->get_pixmap_image(0)->image : nullptr;
    QVERIFY(pixmap);
    QScopedPointer<QOrviaButton> eight(CreateOrviaButton(8, QSize(-1, -1), QString(), 0, eImgType_Pixmap, nullptr));
    // Kind 8 uses one pixmap for the state values 0 to 4, while kind 3 below leaves the selected
    // state without one.
    for (int s = 0; s < 5; ++s)
        QCOMPARE(eight->GetDrawPixmap(QOrviaButton::eBtnState(s)), pixmap);
    QScopedPointer<QOrviaButton> three(
        CreateOrviaButton(3, QSize(-1, -1), QStringLiteral("x"), 0, eImgType_Pixmap, nullptr));
    QCOMPARE(three->GetDrawPixmap(QOrviaButton::eBtnState_Normal), pixmap);
    QVERIFY(!three->GetDrawPixmap(QOrviaButton::eBtnState_Selected));
    QScopedPointer<QOrviaButton> icon(CreateOrviaButton(8, QSize(-1, -1), QString(), 0, eImgType_Icon, nullptr));
    // The icon is tested for being present and not for a particular pointer.
    QVERIFY(icon->GetDrawPixmap(QOrviaButton::eBtnState_Normal));
    QVERIFY(!icon->GetDrawPixmap(QOrviaButton::eBtnState_Normal)->isNull());
}

void TestWidgetFactory::lineEditKinds()
{
    QScopedPointer<QOrviaLineEdit> zero(CreateOrviaLineEdit(0, QStringLiteral("hint"), nullptr));
    QCOMPARE(zero->placeholderText(), QStringLiteral("hint"));
    QCOMPARE(zero->GetDrawBorderColor(QOrviaLineEdit::eLineEditState_Focus), defined(m_skin, 0));
    // A state without a colour returns an invalid QColor. Code that reads these colours has to
    // test isValid(), since an unset colour is not the same as black.
    QVERIFY(!zero->GetDrawBorderColor(QOrviaLineEdit::eLineEditState_Normal).isValid());
    QCOMPARE(zero->GetDrawBGColor(QOrviaLineEdit::eLineEditState_Hover), defined(m_skin, 9));
    QCOMPARE(zero->textMargins(), QMargins(12, 0, 12, 0));
    QScopedPointer<QOrviaLineEdit> two(CreateOrviaLineEdit(2, QString(), nullptr));
    QCOMPARE(two->GetDrawFont(QOrviaLineEdit::eLineEditState_Normal), m_skin->get_font(31));
    QVERIFY(!two->GetDrawBGColor(QOrviaLineEdit::eLineEditState_Normal).isValid());
}

void TestWidgetFactory::checkAndRadioBoxes()
{
    QScopedPointer<QOrviaCheckBox> one(CreateOrviaCheckBox(1, QStringLiteral("Label"), 15, nullptr));
    QVERIFY(one->GetLabel());
    QCOMPARE(one->GetLabel()->text(), QStringLiteral("Label"));
    QCOMPARE(one->GetLabel()->GetDrawTextColor(QOrviaLabel::eLabelState_Normal), defined(m_skin, 15));
    QCOMPARE(one->GetButton()->GetDrawPixmap(QOrviaButton::eBtnState_Normal), m_skin->get_button_image(79)->normal);
    one->SetSelect(true);
    // Selecting swaps the picture of the inner button's normal state, from skin image 79 to 80.
    // Code that reads that state therefore sees the selection without asking for another state.
    QCOMPARE(one->GetButton()->GetDrawPixmap(QOrviaButton::eBtnState_Normal), m_skin->get_button_image(80)->normal);
    QScopedPointer<QOrviaCheckBox> zero(CreateOrviaCheckBox(0, QString(), 15, nullptr));
    // Kind 0 with no text has no label at all, so GetLabel() can return null.
    QVERIFY(!zero->GetLabel());
    QScopedPointer<QOrviaRadioBox> radio(CreateOrviaRadioBox(1, QStringLiteral("R"), nullptr));
    QCOMPARE(radio->GetLabel()->GetDrawTextColor(QOrviaLabel::eLabelState_Disabled), defined(m_skin, 16));
    QCOMPARE(radio->GetButton()->GetDrawPixmap(QOrviaButton::eBtnState_Normal), m_skin->get_button_image(110)->normal);
}

void TestWidgetFactory::comboBoxFaceAndArrows()
{
    QScopedPointer<QOrviaCombobox> box(CreateOrviaComboBox(3, 0, nullptr));
    QVERIFY(box);
    // Gives the box a known size before painting, so that (100, 15) lies on its face and (0, 15)
    // on its left edge.
    box->setSize(200, 30);
    const QImage shot = box->grab().toImage();
    QCOMPARE(shot.pixelColor(100, 15), defined(m_skin, 9));
    QCOMPARE(shot.pixelColor(0, 15), defined(m_skin, 17));
}

void TestWidgetFactory::comboBoxListHasSkinnedScrollBar()
{
    // A plain pointer, because deleting the box at a chosen moment is part of the test.
    auto *box = CreateOrviaComboBox(0, 0, nullptr);
    auto *bar = qobject_cast<UI::QPxScrollBar *>(box->dropList()->scrollArea()->verticalScrollBar());
    QVERIFY(bar);
    QCOMPARE(bar->orientation(), Qt::Vertical);
    const int extent = int(m_skin->get_coordinate_size(30));
    const int k = int(m_skin->get_coordinate_size(26));
    QCOMPARE(bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent), extent);
    QCOMPARE(bar->sizeHint().width(), extent);
    // The side margins are equal and opposite. Applied to a rectangle they move it sideways by k
    // and keep its width.
    QCOMPARE(bar->sliderAdjustMargin(), QMargins(k, 0, -k, 0));

    // The bar's style is made for it alone and goes with it, not left behind at every combo box.
    QPointer<QStyle> style = bar->style();
    delete box;
    QVERIFY(style.isNull());
}

// The second argument is the thickness: it limits the height of a horizontal line and the width of
// a vertical one. The frames come without a parent, so the caller has to delete them or place them
// in a widget.
void TestWidgetFactory::lineFrames()
{
    QScopedPointer<QFrame> h(CreateHLineFrame(QColor(1, 2, 3), 1));
    QCOMPARE(h->frameShape(), QFrame::HLine);
    QCOMPARE(h->maximumHeight(), 1);
    QVERIFY(!h->parent());
    QScopedPointer<QFrame> v(CreateVLineFrame(QColor(1, 2, 3), 1));
    QCOMPARE(v->frameShape(), QFrame::VLine);
    QCOMPARE(v->maximumWidth(), 1);
}

QTEST_MAIN(TestWidgetFactory)
#include "tst_widgetfactory.moc"
