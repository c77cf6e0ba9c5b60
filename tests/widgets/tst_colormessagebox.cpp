/*
 * Builds message boxes on the loaded skin, presses their buttons or keys while exec() blocks, and
 * checks the three ways an answer comes back: the return value, the code in the clicked signal
 * and, for event notices, a result variant. Tables supply the button roles, the icons and the
 * event kinds, including values outside the named ones. The skin is loaded once before the tests
 * and handed to the boxes by pointer; one test passes null instead.
 */
#include "Widgets/WidgetSkin.h"
#include "SkinLoader.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/TextColorButton.h"

#include <QLabel>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Runs exec() while a queued action presses what the user would press.
int execWith(QDialog *box, std::function<void()> action, int *result)
{
    // The zero timer cannot fire until exec() starts its event loop, so it has to be queued first.
    // The action then waits until the box is visible. With the box as context object, the call is
    // dropped if the box is destroyed earlier.
    QTimer::singleShot(0, box, [box, action] {
        QTRY_VERIFY(box->isVisible());
        action();
    });
    *result = box->exec();
    return *result;
}

} // namespace

class TestColorMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roles_data();
    void roles();
    void escapeGivesZero();
    void otherRoleShowsTwoSilentButtons();
    void icons_data();
    void icons();
    void messageIsPlainTextAndWideEnough();
    void withoutSkinBuildsNothing();
    void eventNoticeResult_data();
    void eventNoticeResult();
    void eventNoticeEscapeLeavesResultInvalid();

private:
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

// Loads the skin once for the whole run. If that fails, the loader's error text becomes the
// failure message and the tests do not run.
void TestColorMessageBox::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    UI::SetCurrentSkin(m_skin);
}

// The button column is 0 for the first button and 1 for the second. The code and execValue columns
// are separate because they do not follow each other: OK reports code 0 but makes exec() return 1,
// while Done reports code 4 and returns 0.
void TestColorMessageBox::roles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("execValue");
    QTest::newRow("OK") << 0 << 0 << "OK" << 0 << 1;
    QTest::newRow("Cancel") << 0 << 1 << "Cancel" << 1 << 0;
    QTest::newRow("Yes") << 1 << 0 << "Yes" << 2 << 1;
    QTest::newRow("No") << 1 << 1 << "No" << 3 << 0;
    QTest::newRow("Done") << 2 << 0 << "Done" << 4 << 0;
}

void TestColorMessageBox::roles()
{
    QFETCH(int, role);
    QFETCH(int, button);
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(int, execValue);
    // The scoped pointer owns the box, and the box is read again after exec() returns, so closing
    // it must not delete it.
    QScopedPointer<QColorMessageBox> box(new QColorMessageBox(QColorMessageBox::Question, QStringLiteral("caption"),
                                                              QStringLiteral("Are you sure?"),
                                                              QColorMessageBox::ButtonRole(role), nullptr, m_skin));
    QSignalSpy clicked(box.data(), &QColorMessageBox::clicked);
    QOrviaButton *target = button == 0 ? box->firstButton() : box->secondButton();
    QCOMPARE(target->text(), text);
    QCOMPARE(target->size(), QSize(140, 34));
    int result = -1;
    execWith(box.data(), [target] { QTest::mouseClick(target, Qt::LeftButton); }, &result);
    QCOMPARE(result, execValue);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), code);
    QVERIFY(!box->isVisible());
    if (role == 2) {
        // The box is already closed here, which makes isVisible() false for both buttons;
        // isHidden() tells whether this one was hidden on its own account.
        QVERIFY(box->secondButton()->isHidden());
        // A lone Done sits at the right edge.
        QVERIFY(box->firstButton()->geometry().right() > box->width() - 30);
    }
}

void TestColorMessageBox::escapeGivesZero()
{
    QScopedPointer<QColorMessageBox> box(new QColorMessageBox(
        QColorMessageBox::Information, QString(), QStringLiteral("m"), QColorMessageBox::OkCancel, nullptr, m_skin));
    int result = -1;
    execWith(box.data(), [&box] { QTest::keyClick(box.data(), Qt::Key_Escape); }, &result);
    QCOMPARE(result, 0);
    // Cancel makes exec() return 0 as well, so only the code shows that no button was pressed.
    QCOMPARE(box->clickedCode(), int(QColorMessageBox::NoButtonCode));
}

void TestColorMessageBox::otherRoleShowsTwoSilentButtons()
{
    // The role 7 matches none of the three known roles, so the buttons get neither a caption nor
    // an answer to give. The box is opened with show() because no button would end exec().
    QScopedPointer<QColorMessageBox> box(new QColorMessageBox(
        QColorMessageBox::Information, QString(), QStringLiteral("m"), QColorMessageBox::ButtonRole(7), nullptr, m_skin));
    QSignalSpy clicked(box.data(), &QColorMessageBox::clicked);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.data()));
    QVERIFY(box->firstButton()->text().isEmpty());
    QVERIFY(box->secondButton()->isVisible());
    QTest::mouseClick(box->firstButton(), Qt::LeftButton);
    QTest::mouseClick(box->secondButton(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(box->isVisible());
}

// The pixmap column is the index passed to get_pixmap_image. Warning and critical share 38,
// question has 39, and the rest, including the unlisted value 7, fall back to 22.
void TestColorMessageBox::icons_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<unsigned int>("pixmap");
    QTest::newRow("none") << 0 << 22u;
    QTest::newRow("information") << 1 << 22u;
    QTest::newRow("warning") << 2 << 38u;
    QTest::newRow("critical") << 3 << 38u;
    QTest::newRow("question") << 4 << 39u;
    QTest::newRow("other") << 7 << 22u;
}

void TestColorMessageBox::icons()
{
    QFETCH(int, icon);
    QFETCH(unsigned int, pixmap);
    QScopedPointer<QColorMessageBox> box(new QColorMessageBox(QColorMessageBox::Icon(icon), QString(),
                                                              QStringLiteral("m"), QColorMessageBox::OkCancel, nullptr,
                                                              m_skin));
    const QPixmap *expected = m_skin->get_pixmap_image(pixmap)->image;
    QCOMPARE(box->iconButton()->size(), expected->size());
    box->iconButton()->resize(expected->size());
    // Image equality also takes the pixel format into account, so both sides are converted to the
    // same one before they are compared.
    QCOMPARE(box->iconButton()->grab().toImage().convertToFormat(QImage::Format_ARGB32),
             expected->toImage().convertToFormat(QImage::Format_ARGB32));
}

void TestColorMessageBox::messageIsPlainTextAndWideEnough()
{
    const QString markup = QStringLiteral("<b>Camera</b>");
    QScopedPointer<QColorMessageBox> box(new QColorMessageBox(QColorMessageBox::Warning, QString(), markup,
                                                              QColorMessageBox::OkCancel, nullptr, m_skin));
    // Message text can hold markup characters, which must appear as typed and not be rendered as
    // bold.
    QCOMPARE(box->messageLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(box->messageLabel()->text(), markup);
    QCOMPARE(box->messageLabel()->minimumWidth(), 205); // a short message still gets 200 + 5

    const QString wide(120, QLatin1Char('W'));
    QScopedPointer<QColorMessageBox> wideBox(new QColorMessageBox(QColorMessageBox::Warning, QString(), wide,
                                                                  QColorMessageBox::OkCancel, nullptr, m_skin));
    // Measured with the skin's font 19, so the expected width follows the skin. The minimum is the
    // larger of the text width and 200, plus 5: a text of 1500 pixels gives 1505, one of 80 gives
    // 205.
    const int textWidth = QFontMetrics(*m_skin->get_font(19)).horizontalAdvance(wide);
    QCOMPARE(wideBox->messageLabel()->minimumWidth(), textWidth + 5);
    wideBox->show();
    QVERIFY(QTest::qWaitForWindowExposed(wideBox.data()));
    QVERIFY(wideBox->width() >= textWidth + 5);

    QScopedPointer<QColorMessageBox> empty(new QColorMessageBox(QColorMessageBox::Warning, QString(), QString(),
                                                                QColorMessageBox::OkCancel, nullptr, m_skin));
    // An empty message skips the 200 pixel floor and reserves no width.
    QCOMPARE(empty->messageLabel()->minimumWidth(), 0);
}

// Without a skin the box has no buttons and keeps its normal window frame, so it is ended through
// close(), which makes exec() return 0.
void TestColorMessageBox::withoutSkinBuildsNothing()
{
    QScopedPointer<QColorMessageBox> box(new QColorMessageBox(
        QColorMessageBox::Warning, QString(), QStringLiteral("m"), QColorMessageBox::OkCancel, nullptr, nullptr));
    QVERIFY(!box->firstButton());
    QVERIFY(!(box->windowFlags() & Qt::FramelessWindowHint));
    int result = -1;
    execWith(box.data(), [&box] { box->close(); }, &result);
    QCOMPARE(result, 0);
}

// The type of the expected variant matters as much as its value. Kinds 1 to 5 have a check box and
// yield a bool with its state; the others yield the integer 0.
void TestColorMessageBox::eventNoticeResult_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("check");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("none") << 0 << false << QVariant(0);
    QTest::newRow("hdd error, checked") << 3 << true << QVariant(true);
    QTest::newRow("network loss, unchecked") << 1 << false << QVariant(false);
    QTest::newRow("flame, checked") << 5 << true << QVariant(true);
    QTest::newRow("other kind") << 9 << false << QVariant(0);
}

void TestColorMessageBox::eventNoticeResult()
{
    QFETCH(int, type);
    QFETCH(bool, check);
    QFETCH(QVariant, expected);
    QScopedPointer<QColorEventNotiMessageBox> box(new QColorEventNotiMessageBox(
        QColorMessageBox::Critical, QString(), QStringLiteral("Networkloss - Device : cam(10.0.0.2)"),
        QColorEventNotiMessageBox::CustomType(type), QColorMessageBox::DoneOnly, nullptr, m_skin));
    QCOMPARE(box->checkBox() != nullptr, type >= 1 && type <= 5);
    // Only rows with a kind from 1 to 5 may set check, since for the other kinds checkBox() is
    // null.
    if (check)
        box->checkBox()->SetSelect(true);
    QSignalSpy finished(box.data(), &QDialog::finished);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.data()));
    QTest::mouseClick(box->firstButton(), Qt::LeftButton);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(box->result, expected);
    // Variants of different types can compare equal after conversion, such as 0 and false, so the
    // type is checked separately.
    QCOMPARE(box->result.type(), expected.type());
}

void TestColorMessageBox::eventNoticeEscapeLeavesResultInvalid()
{
    QScopedPointer<QColorEventNotiMessageBox> box(
        new QColorEventNotiMessageBox(QColorMessageBox::Critical, QString(), QStringLiteral("m"),
                                      QColorEventNotiMessageBox::NotiVideoLoss, QColorMessageBox::DoneOnly, nullptr,
                                      m_skin));
    int result = -1;
    execWith(box.data(), [&box] { QTest::keyClick(box.data(), Qt::Key_Escape); }, &result);
    QCOMPARE(result, 0);
    // An invalid variant sets a box dismissed with Escape apart from one closed with Done and an
    // unchecked box, which gives false.
    QVERIFY(!box->result.isValid());
}

QTEST_MAIN(TestColorMessageBox)
#include "tst_colormessagebox.moc"
