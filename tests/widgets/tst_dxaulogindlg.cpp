/*
 * Runs the login dialog modally while a queued zero timer types, clicks or presses Return, then
 * checks whether it was accepted and which texts it hands back. The skin is made current once,
 * before the first dialog is built. For the password test a message handler gathers what is logged
 * during the dialog's whole life, and the typed password must not occur in it.
 */
#include "Widgets/WidgetSkin.h"
#include "SkinLoader.h"
#include "Widgets/DXAULogInDlg.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/OrviaLineEdit.h"

#include <QLoggingCategory>
#include <QTest>
#include <QTimer>

namespace {

QStringList g_messages;
// The handler that was active before, to which recordMessages passes its messages on.
QtMessageHandler g_previous = nullptr;

void recordMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_messages << message;
    // Forwarding keeps messages visible in the test output. The pointer is still null if a message
    // arrives before qInstallMessageHandler has returned, hence the check.
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

class TestDXAULogInDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void acceptsOnlyWithBothTexts_data();
    void acceptsOnlyWithBothTexts();
    void cancelAndCloseReject();
    void returnInPasswordFieldAccepts();
    void constructorTextsAndFocus();
    void passwordMaskedAndNeverLogged();
};

void TestDXAULogInDlg::initTestCase()
{
    QString error;
    // A local is enough, because the dialogs take no skin argument and the skin is set as the
    // current one here.
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    UI::SetCurrentSkin(skin);
}

// The accepted column says whether the first press of OK is enough. Blanks are not trimmed, so a
// single space passes as an id or a password.
void TestDXAULogInDlg::acceptsOnlyWithBothTexts_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("both, one character each") << "a"
                                              << "b" << true;
    QTest::newRow("blanks count as text") << " "
                                          << " " << true;
    QTest::newRow("no id") << ""
                           << "secret" << false;
    QTest::newRow("no password") << "second"
                                 << "" << false;
    QTest::newRow("neither") << ""
                             << "" << false;
}

void TestDXAULogInDlg::acceptsOnlyWithBothTexts()
{
    QFETCH(QString, id);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    // On the stack, as the panels create it: it must not delete itself when it closes.
    UI::DXAULogInDlg dialog(nullptr, id, password);
    bool stillOpen = false;
    QTimer::singleShot(0, &dialog, [&] {
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        // A dialog still visible after the press has refused the input. It must show the error and
        // stay usable, so filling both fields and pressing OK again ends exec().
        if (dialog.isVisible()) {
            stillOpen = true;
            QCOMPARE(dialog.errorLabel()->text(), QStringLiteral("Please Insert another user ID or Password."));
            dialog.idEdit()->setText(QStringLiteral("x"));
            dialog.passwordEdit()->setText(QStringLiteral("y"));
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        }
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(stillOpen, !accepted);
    // The row without an id is refused at first, so the getters return the x and y typed for the
    // second attempt, not the constructor's texts.
    QCOMPARE(dialog.GetLoginID(), accepted ? id : QStringLiteral("x"));
    QCOMPARE(dialog.GetPassword(), accepted ? password : QStringLiteral("y"));
}

void TestDXAULogInDlg::cancelAndCloseReject()
{
    for (int which = 0; which < 2; ++which) {
        // Both fields are filled, so OK would succeed and the rejection can only come from the
        // button pressed: Cancel in the first pass, the close button in the second.
        UI::DXAULogInDlg dialog(nullptr, QStringLiteral("a"), QStringLiteral("b"));
        QTimer::singleShot(0, &dialog, [&] {
            QTest::mouseClick(which == 0 ? dialog.cancelButton() : dialog.closeButton(), Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    }
}

void TestDXAULogInDlg::returnInPasswordFieldAccepts()
{
    UI::DXAULogInDlg dialog(nullptr, QStringLiteral("second"), QString());
    QTimer::singleShot(0, &dialog, [&] {
        dialog.passwordEdit()->setFocus();
        QTest::keyClicks(dialog.passwordEdit(), QStringLiteral("pw"));
        // The id is already filled in, so Return in the password field has both texts and acts
        // like OK.
        QTest::keyClick(dialog.passwordEdit(), Qt::Key_Return);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetPassword(), QStringLiteral("pw"));
}

void TestDXAULogInDlg::constructorTextsAndFocus()
{
    UI::DXAULogInDlg dialog(nullptr, QStringLiteral("id"), QStringLiteral("pw"));
    QCOMPARE(dialog.idEdit()->text(), QStringLiteral("id"));
    QCOMPARE(dialog.passwordEdit()->text(), QStringLiteral("pw"));
    // The getters stay empty until the dialog is accepted, even though the fields already hold the
    // constructor's texts.
    QVERIFY(dialog.GetLoginID().isEmpty());
    dialog.show();
    // A widget gets the keyboard focus only in an active window, so waiting for exposure would not
    // be enough.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog.idEdit()));
    QVERIFY(!dialog.testAttribute(Qt::WA_DeleteOnClose));
}

void TestDXAULogInDlg::passwordMaskedAndNeverLogged()
{
    const QString password = QStringLiteral("Zq7-unique-secret");
    g_messages.clear();
    // The handler and the debug output are switched on before the dialog exists, so messages from
    // its constructor are caught too. The inner scope likewise destroys the dialog before the
    // handler is removed.
    g_previous = qInstallMessageHandler(recordMessages);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    {
        UI::DXAULogInDlg dialog(nullptr, QStringLiteral("second"), QString());
        QCOMPARE(dialog.passwordEdit()->echoMode(), QLineEdit::Password);
        QTimer::singleShot(0, &dialog, [&] {
            QTest::keyClicks(dialog.passwordEdit(), password);
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    // Put back before the loop, so no new message is appended to the list while it is being
    // walked.
    qInstallMessageHandler(g_previous);
    for (const QString &message : qAsConst(g_messages))
        QVERIFY2(!message.contains(password), qPrintable(message));
}

QTEST_MAIN(TestDXAULogInDlg)
#include "tst_dxaulogindlg.moc"
