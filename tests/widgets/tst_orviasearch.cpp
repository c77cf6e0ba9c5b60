/*
 * Checks the search box that CreateOrviaSearch builds from a line edit and a button. initTestCase
 * loads a skin and makes it current before the tests run, and expected colours and pictures are
 * then taken from that same skin instead of being written out here. The tests cover the accepted
 * kinds, the parts, the colours by state, the button's picture and the relayed signals. Tests that
 * depend on focus must first wait for an active window.
 */
#include "Widgets/WidgetSkin.h"
#include "SkinLoader.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaSearch.h"

#include <QScopedPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// Takes a plain int so that ids can come from a test table, and copies the colour out of the skin.
QColor defined(GUI_SKIN::CSkinEntry *skin, int id)
{
    return *skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id));
}

// Brings pictures to one pixel format so that a comparison depends on their pixels. A null pixmap
// gives a null image, which differs from a real picture and fails the comparison without a crash.
QImage imageOf(const QPixmap *pixmap)
{
    return pixmap ? pixmap->toImage().convertToFormat(QImage::Format_ARGB32) : QImage();
}

} // namespace

class TestOrviaSearch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void onlyTwoKinds();
    void parts();
    void colours_data();
    void colours();
    void buttonImageFollowsTextAndFocus();
    void relaysSignals();

private:
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

// Qt Test calls this before the other slots and skips them if it fails. The pointer is checked
// before it becomes the current skin.
void TestOrviaSearch::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    UI::SetCurrentSkin(m_skin);
}

// Kinds 0 and 1 exist. For another value the result is null, and the parent must not be left with
// half-built children.
void TestOrviaSearch::onlyTwoKinds()
{
    QWidget parent;
    QVERIFY(!CreateOrviaSearch(2, QString(), &parent));
    QVERIFY(!CreateOrviaSearch(-1, QString(), &parent));
    QVERIFY(parent.children().isEmpty());
}

void TestOrviaSearch::parts()
{
    // With no parent given, the scoped pointer is the owner.
    QScopedPointer<QOrviaSearch> box(CreateOrviaSearch(0, QStringLiteral("Name"), nullptr));
    QVERIFY(box);
    QCOMPARE(box->objectName(), QStringLiteral("QOrviaSearch"));
    QOrviaButton *button = box->GetOrviaButton();
    QCOMPARE(button->size(), QSize(22, 22));
    QCOMPARE(button->toolTip(), QStringLiteral("Search"));
    QCOMPARE(button->toolTipDuration(), 3000);
    QCOMPARE(box->GetOrviaLineEdit()->placeholderText(), QStringLiteral("Name"));
    QCOMPARE(box->GetOrviaLineEdit()->parentWidget(), box.data());
    QCOMPARE(button->parentWidget(), box.data());
    QVERIFY(box->testAttribute(Qt::WA_TranslucentBackground));
}

// The normal and hover columns hold colour ids in the skin. Id 10 is the normal colour of kind 0
// and the hover colour of kind 1, so mixed-up kinds would fail.
void TestOrviaSearch::colours_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("normal");
    QTest::addColumn<int>("hover");
    QTest::newRow("kind 0") << 0 << 10 << 9;
    QTest::newRow("kind 1") << 1 << 11 << 10;
}

void TestOrviaSearch::colours()
{
    QFETCH(int, kind);
    QFETCH(int, normal);
    QFETCH(int, hover);
    QScopedPointer<QOrviaSearch> box(CreateOrviaSearch(kind, QString(), nullptr));
    box->resize(240, 30);
    box->show();
    // Focus reaches the field only in an active window, so exposure and activation are awaited
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(box.data()));
    box->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(box.data()));
    box->GetOrviaLineEdit()->setFocus();
    // The focused field makes the box show its focus border.
    QTRY_COMPARE(box->currentStateIndex(), 4);
    QImage shot = box->grab().toImage();
    // In a box 30 high, x = 0 at y = 15 is the left border and x = 4 is the fill. With focus the
    // border has colour 0 while the fill stays normal.
    QCOMPARE(shot.pixelColor(0, 15), defined(m_skin, 0));
    QCOMPARE(shot.pixelColor(4, 15), defined(m_skin, normal));
    box->GetOrviaLineEdit()->clearFocus();
    QTRY_COMPARE(box->currentStateIndex(), 0);
    shot = box->grab().toImage();
    // Without focus there is no border colour, as the last check confirms, so the edge shows the
    // fill.
    QCOMPARE(shot.pixelColor(0, 15), defined(m_skin, normal));
    QCOMPARE(box->getCurrentColor(), defined(m_skin, normal));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(box.data(), &enter);
    QCOMPARE(box->getCurrentColor(), defined(m_skin, hover));
    QCOMPARE(box->borderColorOf(4), defined(m_skin, 0));
    QVERIFY(!box->borderColorOf(0).isValid());
}

void TestOrviaSearch::buttonImageFollowsTextAndFocus()
{
    GUI_SKIN::ButtonImages *images = m_skin->get_button_image(21);
    QVERIFY(images && images->normal && images->pressed);
    // If the two pictures were equal, the comparisons below could not tell one state from the
    // other.
    QVERIFY(imageOf(images->normal) != imageOf(images->pressed));

    QWidget window;
    // The box has two owners, the window and the scoped pointer. It is declared after the window
    // and so destroyed first, which takes it off the window's list of children and avoids a second
    // delete.
    QScopedPointer<QOrviaSearch> box(CreateOrviaSearch(0, QString(), &window));
    auto *other = new QOrviaLineEdit(&window, QOrviaLineEdit::eLineEditAttr_None);
    other->move(0, 40);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Moves the focus away from the search field, since the first check needs it empty and
    // unfocused.
    other->setFocus();
    QOrviaButton *button = box->GetOrviaButton();
    QOrviaLineEdit *edit = box->GetOrviaLineEdit();
    // Asks the button again on each call. State 0 shows the pressed picture while the field is
    // empty and unfocused, and the normal one as soon as it has text or focus.
    const auto shown = [&] { return imageOf(button->GetDrawPixmap(QOrviaButton::eBtnState(0))); };

    QCOMPARE(shown(), imageOf(images->pressed)); // empty, no focus
    edit->setText(QStringLiteral("cam"));
    QCOMPARE(shown(), imageOf(images->normal));
    QCOMPARE(imageOf(button->GetDrawPixmap(QOrviaButton::eBtnState(2))), imageOf(images->over));
    edit->clear();
    QCOMPARE(shown(), imageOf(images->pressed));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->setText(QStringLiteral("x"));
    edit->clear(); // empty while the user types in it
    QCOMPARE(shown(), imageOf(images->normal));
}

// The keys go straight to the field, so no focus is needed. Each key sends one signal with the
// whole text so far, first "a" and then "ab".
void TestOrviaSearch::relaysSignals()
{
    QScopedPointer<QOrviaSearch> box(CreateOrviaSearch(1, QString(), nullptr));
    box->resize(240, 30);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.data()));
    QSignalSpy texts(box.data(), &QOrviaSearch::sigTextChanged);
    QSignalSpy clicks(box.data(), &QOrviaSearch::sigBtnClicked);
    QTest::keyClicks(box->GetOrviaLineEdit(), QStringLiteral("ab"));
    QCOMPARE(texts.count(), 2);
    QCOMPARE(texts.at(0).at(0).toString(), QStringLiteral("a"));
    QCOMPARE(texts.at(1).at(0).toString(), QStringLiteral("ab"));
    QTest::mouseClick(box->GetOrviaButton(), Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
}

QTEST_MAIN(TestOrviaSearch)
#include "tst_orviasearch.moc"
