/*
 * Tests the skinned dialogs: which state colour QSkinDialog picks, its border, picture modes and
 * closing, then the layout, buttons, keys and moving of QBaseDialog. initTestCase loads a skin and
 * makes it current before the other cases, and defined() reads the expected colours from it.
 * Painting is checked by grabbing a dialog into an image and comparing single pixels. Dialogs that
 * live on the stack have WA_DeleteOnClose switched off.
 */
#include "Widgets/WidgetSkin.h"
#include "SkinLoader.h"
#include "Widgets/BaseDialog.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/SkinDialog.h"
#include "Widgets/WidgetFactory.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {

// Needs a current skin that defines this id, as the returned pointer is dereferenced at once.
QColor defined(int id)
{
    return *UI::CurrentSkin()->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id));
}

// Gives the tests the members that subclasses fill.
class Dialog : public UI::QBaseDialog
{
public:
    explicit Dialog(QWidget *parent = nullptr)
        : UI::QBaseDialog(parent)
    {
        // The tests keep these dialogs on the stack, where a delete on close would free memory
        // that was never allocated with new.
        setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // Fills the inherited button members, each button being a child of the strip it stands in. A
    // case that needs these members unset leaves the call out.
    void addButtons()
    {
        m_pBtnClose = CreateOrviaButton(8, QSize(42, 42), QString(), 2, eImgType_ButtonImage, m_pTitleWidget);
        m_pTitleLayout->addWidget(m_pBtnClose);
        m_pBtnOk = CreateOrviaButton(1, QSize(-1, -1), QStringLiteral("OK"), 68, eImgType_ButtonImage, m_pBottomWidget);
        m_pBottomLayout->addWidget(m_pBtnOk);
    }
    QWidget *titleStrip() const { return m_pTitleWidget; }
    QWidget *content() const { return m_pContentWidget; }
};

} // namespace

class TestSkinDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void stateOrder();
    void paintsColourAndBorderOnAllSides();
    void pixmapModes();
    void closingDestroys();
    void baseDialogLookAndMinimumSize();
    void baseDialogSettersWithoutMembersDoNothing();
    void baseDialogButtonsEnable();
    void baseDialogKeys();
    void baseDialogMovesOnlyByTitleStrip();
};

// Qt Test runs this once before the other cases and skips them when it fails, so none of them runs
// without a skin.
void TestSkinDialog::initTestCase()
{
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    UI::SetCurrentSkin(skin);
}

void TestSkinDialog::stateOrder()
{
    UI::QSkinDialog dialog(nullptr, QStringLiteral("name"), {});
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    // Five different colours, so the current colour tells the state: red normal, green pressed,
    // blue hover, grey disabled, yellow selected.
    dialog.setColors(Qt::red, Qt::green, Qt::blue, Qt::gray, Qt::yellow);
    dialog.resize(100, 80);
    QCOMPARE(dialog.currentStateIndex(), 0);
    QCOMPARE(dialog.getCurrentColor(), QColor(Qt::red));

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&dialog, &enter);
    QCOMPARE(dialog.getCurrentColor(), QColor(Qt::blue));
    QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(dialog.getCurrentColor(), QColor(Qt::green)); // pressed without focus
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(&dialog, &in);
    QCOMPARE(dialog.getCurrentColor(), QColor(Qt::yellow)); // focused and pressed: selected
    dialog.setEnabled(false);
    QCOMPARE(dialog.getCurrentColor(), QColor(Qt::gray)); // disabled wins over focus
    dialog.setEnabled(true);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&dialog, &out);
    QCOMPARE(dialog.currentStateIndex(), 2); // focus-out clears pressed as well; hover stays

    // Hovering a focused dialog does not set hover.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&dialog, &leave);
    // Enter arrives while the dialog has the focus. Had it been recorded, the index would be 2
    // after the focus is lost, as it was above.
    QApplication::sendEvent(&dialog, &in);
    QApplication::sendEvent(&dialog, &enter);
    QApplication::sendEvent(&dialog, &out);
    QCOMPARE(dialog.currentStateIndex(), 0);
}

// A pen outlines rect() one pixel beyond the right and bottom edges, so the right and bottom
// border lines were never seen.
void TestSkinDialog::paintsColourAndBorderOnAllSides()
{
    UI::QSkinDialog dialog(nullptr, QString(), {});
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.setColors(QColor(10, 20, 30));
    dialog.setBorderColor(QColor(200, 100, 50));
    dialog.setBorderWidth(1);
    dialog.resize(60, 40);
    const QImage shot = dialog.grab().toImage();
    QCOMPARE(shot.pixelColor(30, 20), QColor(10, 20, 30));
    // At 60 x 40 the last column is x = 59 and the last row y = 39, so the four points lie on the
    // outermost pixels of each side.
    for (const QPoint &p : {QPoint(0, 20), QPoint(59, 20), QPoint(30, 0), QPoint(30, 39)})
        QCOMPARE(shot.pixelColor(p), QColor(200, 100, 50));
    // One pixel further in the fill colour begins again, so the border is 1 pixel wide and no
    // more.
    QCOMPARE(shot.pixelColor(1, 20), QColor(10, 20, 30));
    QCOMPARE(shot.pixelColor(58, 20), QColor(10, 20, 30));
}

void TestSkinDialog::pixmapModes()
{
    UI::QSkinDialog dialog(nullptr, QString(), {});
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.resize(60, 40);
    QCOMPARE(dialog.GetSize(), QSize(0, 0));
    QPixmap pixmap(10, 8);
    pixmap.fill(Qt::magenta);
    dialog.setColors(Qt::black);
    // Mode 0 keeps the picture's size: 10 x 8 centred in 60 x 40 covers x 25 to 34 and y 16 to 23,
    // so (30, 20) is inside and (5, 5) is not.
    dialog.setPixmap(&pixmap, 0);
    QCOMPARE(dialog.GetSize(), QSize(10, 8));
    QImage shot = dialog.grab().toImage();
    QCOMPARE(shot.pixelColor(30, 20), QColor(Qt::magenta)); // centred
    QCOMPARE(shot.pixelColor(5, 5), QColor(Qt::black));
    // Mode 1 fills the dialog, and GetSize then reports the dialog's size instead of the
    // picture's.
    dialog.setPixmap(&pixmap, 1);
    QCOMPARE(dialog.GetSize(), QSize(60, 40));
    QCOMPARE(dialog.grab().toImage().pixelColor(5, 5), QColor(Qt::magenta)); // stretched
    // With mode 5 the picture is not drawn, and the size is 0 x 0 as if none were set.
    dialog.setPixmap(&pixmap, 5);
    QCOMPARE(dialog.GetSize(), QSize(0, 0));
    QCOMPARE(dialog.grab().toImage().pixelColor(30, 20), QColor(Qt::black));
}

void TestSkinDialog::closingDestroys()
{
    // Created with new and with WA_DeleteOnClose left as the constructor sets it, since this
    // deletion is what the case checks.
    QPointer<UI::QSkinDialog> dialog = new UI::QSkinDialog(nullptr, QString(), {});
    dialog->show();
    dialog->close();
    // The deletion waits for the event loop, so QTRY_VERIFY keeps that running until the QPointer
    // turns null.
    QTRY_VERIFY(!dialog);
}

void TestSkinDialog::baseDialogLookAndMinimumSize()
{
    Dialog dialog;
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(dialog.minimumSize(), QSize(316, 142));
    QCOMPARE(dialog.minimumSizeHint().height(), 142); // 43 + 48 + 1 + 50
    // At the minimum height the bands have fixed places: title strip y 0 to 42, content 43 to 90,
    // separator 91, bottom strip 92 to 141.
    dialog.resize(dialog.minimumSize());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.titleStrip()->geometry(), QRect(0, 0, 316, 43));
    const QImage shot = dialog.grab().toImage();
    QCOMPARE(shot.pixelColor(0, 20), defined(4)); // border, under the strip's inset
    QCOMPARE(shot.pixelColor(315, 20), defined(4));
    QCOMPARE(shot.pixelColor(150, 20), defined(11)); // title strip
    QCOMPARE(shot.pixelColor(150, 70), defined(9)); // content
    // The separator's colour may be translucent, so the expected value is made by painting it over
    // one pixel of the content colour.
    QImage line(1, 1, QImage::Format_ARGB32_Premultiplied);
    line.fill(defined(9));
    // The painter is a temporary that ends with this statement, so the pixel is finished before it
    // is read.
    QPainter(&line).fillRect(0, 0, 1, 1, defined(5));
    QCOMPARE(shot.pixelColor(150, 43 + 48), line.pixelColor(0, 0)); // separator over the dialog's fill
    QCOMPARE(shot.pixelColor(150, 141), defined(4));
}

// addButtons is not called here. The case has no check of its own: it passes when every setter
// returns.
void TestSkinDialog::baseDialogSettersWithoutMembersDoNothing()
{
    Dialog dialog;
    dialog.setErrorMessage(QStringLiteral("e"));
    dialog.setTitleText(QStringLiteral("t"));
    dialog.setId(QStringLiteral("i"));
    dialog.setPassword(QStringLiteral("p"));
    dialog.setAllBtnEnable(false);
}

void TestSkinDialog::baseDialogButtonsEnable()
{
    Dialog dialog;
    dialog.addButtons();
    dialog.setAllBtnEnable(false);
    // findChildren searches all levels, so it also finds the buttons that are children of the
    // strips.
    for (auto *button : dialog.findChildren<QOrviaButton *>())
        QVERIFY(!button->isEnabled());
    dialog.setAllBtnEnable(true);
    for (auto *button : dialog.findChildren<QOrviaButton *>())
        QVERIFY(button->isEnabled());
}

// A plain QDialog closes on Escape. Here Escape must only send its signal, Return and Enter must
// not finish the dialog, and it stays visible.
void TestSkinDialog::baseDialogKeys()
{
    Dialog dialog;
    dialog.addButtons();
    QSignalSpy esc(&dialog, &UI::QBaseDialog::signalKeyPressEsc);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Enter);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(esc.count(), 1);
    QCOMPARE(finished.count(), 0);
    QVERIFY(dialog.isVisible());
}

void TestSkinDialog::baseDialogMovesOnlyByTitleStrip()
{
    Dialog dialog;
    dialog.addButtons();
    dialog.setAllBtnEnable(false); // moving still works with the buttons off
    dialog.setGeometry(200, 200, 316, 142);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The events go to the window and not to a widget, so Qt itself finds the child under the
    // point, as with a real mouse.
    QWindow *window = dialog.windowHandle();
    // A press in the content area followed by a drag does not move the window.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(100, 80));
    QTest::mouseMove(window, QPoint(150, 120));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(150, 120));
    QCOMPARE(dialog.pos(), QPoint(200, 200));
    // A press on the strip does, and the grabbed point stays under the cursor.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(100, 20));
    // From (100, 20) to (130, 60) is 30 right and 40 down, so the dialog goes from (200, 200) to
    // (230, 240).
    QTest::mouseMove(window, QPoint(130, 60));
    // The window system may carry out the move later, hence the retrying compare.
    QTRY_COMPARE(dialog.pos(), QPoint(230, 240));
    // The window has followed the cursor, so the release is again at (100, 20) in window
    // coordinates.
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(100, 20));
}

QTEST_MAIN(TestSkinDialog)
#include "tst_skindialog.moc"
